/*
 * Reads and writes settings rows, which are found by tenant and key. LeseSchluessel loads a row
 * into Rec and leaves the outcome in the error code; SchreibeWertInt builds on that code to choose
 * between update and insert. Keys are put in upper case on each of these paths, so callers may use
 * either case.
 */
#include "tu_Einstellungen.h"

#include "fo_DMTabellen.h"
#include "tu_hlib.h"

tuEinstellungen::tuEinstellungen(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuEinstellungen::GetCreateSQL()
{
    // A table that the schema list does not know gives an empty text instead of a null access.
    const TRecTabellen *t = FindeTabelle(GetTabellenname());
    return t ? t->CreateSQL : QString();
}

QString tuEinstellungen::GetUpdateSQL()
{
    return QStringLiteral("UPDATE EINSTELLUNGEN SET Mandant = :Mandant, Schluessel = :Schluessel, Wert_Char = :Wert_Char,"
                          " Wert_Int = :Wert_Int, Wert_Bool = :Wert_Bool, Wert_Datum = :Wert_Datum, Wert_Zahl = :Wert_Zahl"
                          " WHERE ID = :ID");
}

QString tuEinstellungen::GetInsertSQL()
{
    return QStringLiteral("INSERT INTO EINSTELLUNGEN ( ID, Mandant, Schluessel, Wert_Char, Wert_Int, Wert_Bool, Wert_Datum, Wert_Zahl )"
                          " VALUES ( :ID, :Mandant, :Schluessel, :Wert_Char, :Wert_Int, :Wert_Bool, :Wert_Datum, :Wert_Zahl )");
}

void tuEinstellungen::InitSatz()
{
    ID = 0;
    Rec = TRecEinstellungen();
}

void tuEinstellungen::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    Rec.Mandant = GetFeldInteger(query, QStringLiteral("Mandant"));
    Rec.Schluessel = GetFeldString(query, QStringLiteral("Schluessel"));
    Rec.Wert_Char = GetFeldString(query, QStringLiteral("Wert_Char"));
    Rec.Wert_Int = GetFeldInteger(query, QStringLiteral("Wert_Int"));
    Rec.Wert_Bool = GetFeldInteger(query, QStringLiteral("Wert_Bool"));
    Rec.Wert_Datum = GetFeldDatum(query, QStringLiteral("Wert_Datum"));
    Rec.Wert_Zahl = GetFeldZahl(query, QStringLiteral("Wert_Zahl"));
}

void tuEinstellungen::SetSatz(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    query.ParamByName(QStringLiteral("Schluessel")).SetAsString(ParamString(Rec.Schluessel.toUpper(), 50));
    query.ParamByName(QStringLiteral("Wert_Char")).SetAsString(ParamString(Rec.Wert_Char, 128));
    query.ParamByName(QStringLiteral("Wert_Int")).SetAsInteger(Rec.Wert_Int);
    query.ParamByName(QStringLiteral("Wert_Bool")).SetAsInteger(Rec.Wert_Bool);
    query.ParamByName(QStringLiteral("Wert_Datum")).SetAsDateTime(Rec.Wert_Datum);
    query.ParamByName(QStringLiteral("Wert_Zahl")).SetAsFloat(Rec.Wert_Zahl);
}

bool tuEinstellungen::LeseSchluessel(int mandant, const QString &schluessel)
{
    // Clears Rec first, so that values of a row read earlier do not pass for those of this key.
    InitSatz();
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("Schluessel")}, {mandant, schluessel.toUpper()});
    return GetFehlercode() == 0;
}

bool tuEinstellungen::SchreibeWertInt(int mandant, const QString &schluessel, int wert)
{
    // The row is read before the write so that an update keeps the other value columns: only
    // Wert_Int and Wert_Datum get new contents.
    const bool vorhanden = LeseSchluessel(mandant, schluessel);
    // Only a missing row may lead to an insert. After any other error it is unknown whether the
    // key exists, and an insert could create it twice.
    if (!vorhanden && GetFehlercode() != TuFehler::NichtVorhanden)
        return false;
    // Needed for the insert, where Rec holds no key yet. For example, tenant 0, key "abc" and
    // value 5 give a row with the key ABC, Wert_Int 5 and defaults in the other value columns.
    Rec.Mandant = mandant;
    Rec.Schluessel = schluessel.toUpper();
    Rec.Wert_Int = wert;
    Rec.Wert_Datum = Now();
    if (vorhanden)
        UpdateSatz();
    else
        InsertSatz();
    return GetFehlercode() == 0;
}
