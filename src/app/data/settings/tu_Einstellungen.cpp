/*
 * Stores and reads program settings as rows of the table EINSTELLUNGEN, each found by tenant and
 * key, and keeps a few values in the registry instead. A getter loads one row into the shared
 * record Rec and unpacks it into a settings structure, and a setter packs the structure back into
 * Rec and saves it. Many rows hold a separated list in Wert_Char whose values have no names, so
 * getter and setter must keep the same order. Rec is overwritten by the next read or by Neu, so
 * its values have to be taken before that. Registry access goes through two helpers that open and
 * close one shared registry object.
 */
#include "tu_Einstellungen.h"

#include "db_params.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

const QString Sep = QStringLiteral(";");
const QString Tab = QStringLiteral("\t");

/** Takes the values of a packed list in order; a missing value reads as empty. */
class TWerteLeser
{
public:
    // Takes the text by value because reading eats it up from the front; the record it came from
    // stays unchanged.
    explicit TWerteLeser(QString text, bool escaped = false)
        : m_rest(std::move(text)), m_escaped(escaped)
    {
    }

    // Each call removes one value, so the order of calls is the order of storage. Keep the calls
    // in separate statements: as arguments of one call their order would not be fixed.
    QString Text()
    {
        return m_escaped ? ExtractTokenEsc(m_rest, Sep, true) : ExtractToken(m_rest, Sep);
    }
    int Int(int def = 0) { return StrToIntDefTrim(Text(), def); }
    // The default applies when the list ends early, which lets a value appended later be on for
    // older rows: Flag(1) on a missing value gives true, on a stored 0 false.
    bool Flag(int def = 0) { return Int(def) != 0; }
    double Zahl(double def = 0) { return StrToFloatDefSep(Text(), false, def); }

private:
    QString m_rest;
    bool m_escaped;
};

struct TStandardEbene
{
    const char *name;
};
// The index is the level number; StandardEbenenname relies on exactly ten entries.
const char *const Ebenennamen[10] = {"Unternehmen",
                                     "Standort",
                                     "Fuhrparkhauptgruppe",
                                     "Fuhrparkuntergruppe",
                                     "Kostenstelle",
                                     "Gruppe 1",
                                     "Gruppe 2",
                                     "Gruppe 3",
                                     "Ebene 8",
                                     "Ebene 9"};

struct TScanner
{
    int typ;
    const char *name;
};
// The type numbers have gaps, for example from 0 to 5 and from 8 to 11, so the table is searched
// by number and never indexed with it.
const TScanner Scannertabelle[] = {
    {0, "Plustek Mobile OpticSlim M12"}, {5, "Plustek OpticSlim 2400+"},
    {6, "Plustek OpticSlim 2420"},       {7, "Plustek OpticSlim 2420+"},
    {8, "Plustek Unicsan T5"},           {11, "Plustek PL806"},
    {12, "Plustek OpticSlim 2600"},
};

// The language is padded with blanks to three places and the group with zeros to two: language 7
// and group 3 give "SONSTIGEZEIT_  7_03". The blanks are part of the stored key, so another
// padding would no longer find existing rows.
QString ZeitGruppenSchluessel(int sprache, int gruppe)
{
    return QStringLiteral("SONSTIGEZEIT_%1_%2")
        .arg(sprache, 3)
        .arg(gruppe, 2, 10, QLatin1Char('0'));
}

// The form of key without a language, which GetZeitGruppen tries second; group 3 gives
// "SONSTIGEZEIT_03".
QString ZeitGruppenSchluesselOhneSprache(int gruppe)
{
    return QStringLiteral("SONSTIGEZEIT_%1").arg(gruppe, 2, 10, QLatin1Char('0'));
}

// A margin of 0 counts as not set and becomes 10. This also covers lists that end before the
// margins, but it means that a stored 0 cannot be read back as 0.
int Margin(int value)
{
    return value == 0 ? 10 : value;
}

} // namespace

void InitParamDiscReader(TRecParamDiscReader &rec)
{
    rec = TRecParamDiscReader();
    // The template and the pattern database are written by the scan module: they belong in
    // the writable application data folder, not beside the program.
    rec.Bibliotheksordner = ProgramDataDir() + QStringLiteral("discreader");
}

// For an unknown type the result is false and the name is left as the caller set it.
bool ScannernameVonTyp(int typ, QString &name)
{
    for (const TScanner &s : Scannertabelle)
        if (s.typ == typ) {
            name = QString::fromLatin1(s.name);
            return true;
        }
    return false;
}

// The fallback for when no import directory is stored for the tenant.
QString GetAutoImportVerzeichnis()
{
    return AddBackslash(ProgramDataDir() + QStringLiteral("AutoImport"));
}

// ---------------------------------------------------------------------------------------------
tuEinstellungen::tuEinstellungen(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuEinstellungen::~tuEinstellungen() = default;

QString tuEinstellungen::GetSelectSQL()
{
    return QStringLiteral(
        "Select * from EINSTELLUNGEN where Mandant = :Mandant and Schluessel = :Schluessel ");
}

// Lists only the value columns. The update statement builds its SET part from this list, so tenant
// and key stay out of it and are handled through extraColumnNames, GetSatz and SetPrimary.
const Columns<TRecEinstellungen> &tuEinstellungen::columns() const
{
    using C = Column<TRecEinstellungen>;
    using R = TRecEinstellungen;
    // Built on the first call and then shared by all objects of the class, which is why a
    // reference to it can be returned.
    static const Columns<R> list = {
        C::text("Wert_Char", &R::Wert_Char, 128), C::integer("Wert_Int", &R::Wert_Int),
        C::integer("Wert_Bool", &R::Wert_Bool),   C::dateTime("Wert_Datum", &R::Wert_Datum),
        C::number("Wert_Zahl", &R::Wert_Zahl),
    };
    return list;
}

QStringList tuEinstellungen::extraColumnNames() const
{
    return {QStringLiteral("Mandant"), QStringLiteral("Schluessel")};
}

QString tuEinstellungen::GetUpdateSQL()
{
    // A row is found by tenant and key.
    return QStringLiteral("UPDATE EINSTELLUNGEN SET %1 WHERE Mandant = :Mandant and Schluessel = "
                          ":Schluessel ")
        .arg(assignmentList(columnNames(columns())));
}

QString tuEinstellungen::GetDeleteSQL()
{
    return QStringLiteral(
        "Delete from EINSTELLUNGEN where Mandant = :Mandant and Schluessel = :Schluessel ");
}

// Keys are compared and stored in upper case, so "LOGBUCH01.abc" and "LOGBUCH01.ABC" mean the same
// row. User names that differ only in case therefore share their settings.
QString tuEinstellungen::Schluesseltext(const QString &schluessel)
{
    return ParamString(schluessel, 50).toUpper();
}

void tuEinstellungen::GetSatz(THvbQuery &query)
{
    // A result without the key column cannot be assigned to a setting, so it is reported as an SQL
    // error before any field of Rec is changed.
    if (!query.FieldByName(QStringLiteral("Schluessel")).IsValid()) {
        SetFehlercode(TuFehler::SQLFehler);
        LogSQLFehler(QStringLiteral("tuEinstellungen.GetSatz:"), &query,
                     QStringLiteral("Schluessel"), 3);
        return;
    }
    ColumnTable::GetSatz(query);
    // Tenant and key are not in columns(), so the base class does not fill them from that list and
    // they are read here.
    Rec.Mandant = GetFeldInteger(query, QStringLiteral("Mandant"));
    Rec.Schluessel = GetFeldString(query, QStringLiteral("Schluessel")).toUpper();
}

// Binds the values first and the key last; the update statement needs both, as its WHERE uses the
// tenant and key parameters.
void tuEinstellungen::SetSatz(THvbQuery &query)
{
    ColumnTable::SetSatz(query);
    SetPrimary(query);
}

void tuEinstellungen::SetPrimary(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    query.ParamByName(QStringLiteral("Schluessel")).SetAsString(Schluesseltext(Rec.Schluessel));
    // Clears the code of an earlier operation, so that a later check does not see an old error.
    SetFehlercode(0);
}

// On success the row stays in Rec, where the caller can take its values.
bool tuEinstellungen::LeseSchluessel(int mandant, const QString &schluessel)
{
    return readValue(mandant, schluessel);
}

// Also stamps Wert_Datum with the current time, which writeCharValue does not do. The other
// columns of an existing row keep their values.
bool tuEinstellungen::writeIntValue(int mandant, const QString &schluessel, int wert)
{
    return writeValue(mandant, schluessel, [&] {
        Rec.Wert_Int = wert;
        Rec.Wert_Datum = Now();
    });
}

bool tuEinstellungen::writeCharValue(int mandant, const QString &schluessel, const QString &wert)
{
    return writeValue(mandant, schluessel, [&] { Rec.Wert_Char = wert; });
}

// Changes single columns of a row: it reads the row first, lets the callback set its fields and
// saves the result. The setters that begin with Neu work differently, as they start from a fresh
// record and replace the whole row.
bool tuEinstellungen::writeValue(int mandant, const QString &schluessel,
                                 const std::function<void()> &setzen)
{
    // A missing row is fine and leads to a new one. After any other read error nothing is saved,
    // because the record would lack the stored values of the columns that the callback does not
    // set.
    const bool vorhanden = readValue(mandant, schluessel);
    if (!vorhanden && GetFehlercode() != TuFehler::NichtVorhanden)
        return false;
    // Set again after the read, because GetSatz replaces the key with the upper-case value from
    // the table.
    Rec.Mandant = mandant;
    Rec.Schluessel = schluessel;
    setzen();
    Speichere();
    return GetFehlercode() == 0;
}

// The result is false both for a missing row and for a failed read; only the error code tells them
// apart, as writeValue does. Most getters treat the two alike and keep their defaults.
bool tuEinstellungen::readValue(int mandant, const QString &schluessel)
{
    Neu(mandant, schluessel);
    ReadSatz();
    return GetFehlercode() == 0;
}

// Resets the record before the key is set, so that no value of the row handled before gets into
// the new one.
void tuEinstellungen::Neu(int mandant, const QString &schluessel)
{
    InitSatz();
    Rec.Mandant = mandant;
    Rec.Schluessel = schluessel;
}

// ---------------------------------------------------------------------------------------------
// General settings and the per-user overrides
TRecEinstellungenAllgemein tuEinstellungen::GetEinstellungenAllgemein(int mandant,
                                                                      const QString &benutzer)
{
    // The values come in layers: the tenant's row, then directory and active flag from the
    // registry, then the user's own rows, which override part of both.
    TRecEinstellungenAllgemein rec;
    rec.Mandant = mandant;
    rec.Benutzer = benutzer;
    if (!readValue(mandant, QStringLiteral("ALLGEMEIN01"))) {
        LogText(QStringLiteral("tuEinstellungen.GetEinstellungenAllgemein: GetFehlercode = %1")
                    .arg(GetFehlercode()),
                3);
        rec.Gefunden = false;
    } else {
        // A row with a blank text counts as not found, although its values are still read and then
        // take their defaults.
        rec.Gefunden = !Rec.Wert_Char.trimmed().isEmpty();
        // The fourteen values must be taken in the order in which SetEinstellungenAllgemein writes
        // them; a new one belongs at the end, or the older rows would be read shifted.
        TWerteLeser w(Rec.Wert_Char);
        rec.OhneKarteAnzeigen = w.Flag();
        rec.Ortszeit = w.Flag();
        rec.ImportDateienLoeschen = w.Flag();
        rec.LoeschenNachTagen = w.Int();
        rec.PruefintervallSekunden = w.Int();
        rec.MandantArchivierung = w.Int();
        rec.FormularAnzeigen = w.Flag();
        rec.Archivierungsziel = w.Int();
        rec.Serienbriefpapier = w.Int();
        rec.ArchivInfoAnzeigen = w.Flag();
        rec.RandOben = Margin(w.Int());
        rec.RandUnten = Margin(w.Int());
        rec.KartenstammAusFE = w.Flag();
        rec.Hintergrund = w.Int();
    }
    QString verzeichnis = GetAutoimportDir(mandant);
    if (verzeichnis.isEmpty())
        verzeichnis = GetAutoImportVerzeichnis();
    rec.AutoimportVerzeichnis = verzeichnis;
    // An import switched on in the registry counts as active only while its directory exists.
    rec.AutoimportAktiv = GetAutoimportAktiv(mandant) && DirExists(verzeichnis);
    // Without a user the tenant's values are the result, and no user rows are read or created.
    if (benutzer.trimmed().isEmpty())
        return rec;

    // The first read for a user also writes: the values gathered so far are saved as the user's
    // own rows, and the tenant's row and the registry values are written again with them. From
    // then on the user's rows take precedence.
    if (!readValue(0, QStringLiteral("AUTOIMPORT01.") + benutzer)) {
        SetEinstellungenAllgemein(rec);
        return rec;
    }
    // Only these eight values exist per user; the others, such as the margins and the archive
    // target, stay those of the tenant.
    TWerteLeser w(Rec.Wert_Char);
    rec.ImportDateienLoeschen = w.Flag();
    rec.LoeschenNachTagen = w.Int();
    rec.PruefintervallSekunden = w.Int();
    rec.FormularAnzeigen = w.Flag();
    rec.AutoimportAktiv = w.Flag();
    rec.ArchivInfoAnzeigen = w.Flag();
    rec.KartenstammAusFE = w.Flag();
    rec.Hintergrund = w.Int();

    if (!readValue(0, QStringLiteral("AUTOIMPORT02.") + benutzer))
        return rec;
    QString rest = Rec.Wert_Char;
    const QString dir = ExtractToken(rest, Sep);
    // An empty directory in the user's row means the tenant's directory found above, not no
    // directory.
    rec.AutoimportVerzeichnis = dir.isEmpty() ? verzeichnis : dir;
    return rec;
}

// Writes to three places: the tenant's row, the registry and the user's two rows. The values kept
// for both tenant and user are thus saved twice, and the last user to save sets what a user
// without own rows starts with.
void tuEinstellungen::SetEinstellungenAllgemein(const TRecEinstellungenAllgemein &rec)
{
    Neu(rec.Mandant, QStringLiteral("ALLGEMEIN01"));
    Rec.Wert_Char = JoinValues(
        {rec.OhneKarteAnzeigen, rec.Ortszeit, rec.ImportDateienLoeschen, rec.LoeschenNachTagen,
         rec.PruefintervallSekunden, rec.MandantArchivierung, rec.FormularAnzeigen,
         rec.Archivierungsziel, rec.Serienbriefpapier, rec.ArchivInfoAnzeigen, rec.RandOben,
         rec.RandUnten, rec.KartenstammAusFE, rec.Hintergrund},
        Sep, true);
    Speichere();
    SetAutoimportAktiv(rec.Mandant, rec.AutoimportAktiv);
    SetAutoimportDir(rec.Mandant, rec.AutoimportVerzeichnis);

    Neu(0, QStringLiteral("AUTOIMPORT01.") + rec.Benutzer);
    Rec.Wert_Char =
        JoinValues({rec.ImportDateienLoeschen, rec.LoeschenNachTagen, rec.PruefintervallSekunden,
                    rec.FormularAnzeigen, rec.AutoimportAktiv, rec.ArchivInfoAnzeigen,
                    rec.KartenstammAusFE, rec.Hintergrund},
                   Sep, true);
    Speichere();
    Neu(0, QStringLiteral("AUTOIMPORT02.") + rec.Benutzer);
    Rec.Wert_Char = rec.AutoimportVerzeichnis;
    Speichere();
}

// ---------------------------------------------------------------------------------------------
void tuEinstellungen::GetZeitGruppen(int mandant, int sprache, TRecZeitGruppen &rec)
{
    rec.ManuellUTC = false;
    for (int i = 0; i < 10; ++i) {
        TRecZeitGruppe &g = rec.Gruppen[size_t(i)];
        // The row of the language is tried first and the one without a language second. The second
        // read runs only if the first fails, so Rec holds whichever row was found.
        if (!readValue(mandant, ZeitGruppenSchluessel(sprache, i)) &&
            !readValue(mandant, ZeitGruppenSchluesselOhneSprache(i))) {
            g = TRecZeitGruppe();
            continue;
        }
        QString rest = Rec.Wert_Char;
        g.Name = ExtractToken(rest, Tab);
        g.Kuerzel = ExtractToken(rest, Tab);
        // Only group 0 carries the UTC flag, between the short name and the symbol. It must be
        // taken before the symbol: with 1 and 5 after the short name, group 0 reads UTC on and
        // symbol 5, while any other group would read symbol 1 and kind 5.
        if (i == 0)
            rec.ManuellUTC = StrToIntDefTrim(ExtractToken(rest, Tab), 0) != 0;
        g.Symbol = StrToIntDefTrim(ExtractToken(rest, Tab), 0);
        g.Art = StrToIntDefTrim(ExtractToken(rest, Tab), 0); // absent in older rows: none
    }
}

void tuEinstellungen::SetZeitGruppen(int mandant, int sprache, const TRecZeitGruppen &rec)
{
    for (int i = 0; i < 10; ++i) {
        const TRecZeitGruppe &g = rec.Gruppen[size_t(i)];
        Neu(mandant, ZeitGruppenSchluessel(sprache, i));
        QString text = g.Name + Tab + g.Kuerzel + Tab;
        // The flag applies to all groups but is stored once, in the row of group 0, at the place
        // where GetZeitGruppen expects it.
        if (i == 0)
            text += QString::number(rec.ManuellUTC ? 1 : 0) + Tab;
        text += QString::number(g.Symbol) + Tab;
        if (g.Art != 0) // the kind follows the symbol; rows without one read as none
            text += QString::number(g.Art) + Tab;
        Rec.Wert_Char = text;
        Speichere();
    }
}

void tuEinstellungen::GetSerienimportFE(int mandant, TRecEinstellungenSerienimportFE &rec)
{
    rec = TRecEinstellungenSerienimportFE();
    if (!readValue(mandant, QStringLiteral("SERIENIMPORTFE")))
        return;
    TWerteLeser w(Rec.Wert_Char);
    rec.AbrufFahrzeugeinheit = w.Flag();
    rec.Block2 = w.Flag();
    rec.Zeitraum = w.Int();
    rec.Tage = w.Int();
    rec.Block3 = w.Flag();
    rec.Block4 = w.Flag();
    rec.Block5 = w.Flag();
    rec.AbrufFahrerkarte = w.Flag();
    rec.Kanaele = w.Int();
    // A missing or zero value becomes 1, so the caller never gets 0 here from a stored row.
    if (rec.Kanaele == 0)
        rec.Kanaele = 1;
    rec.BeiSignaturfehler = w.Int();
}

void tuEinstellungen::SetSerienimportFE(int mandant, const TRecEinstellungenSerienimportFE &rec)
{
    Neu(mandant, QStringLiteral("SERIENIMPORTFE"));
    Rec.Wert_Char = JoinValues({rec.AbrufFahrzeugeinheit, rec.Block2, rec.Zeitraum, rec.Tage,
                                rec.Block3, rec.Block4, rec.Block5, rec.AbrufFahrerkarte,
                                rec.Kanaele, rec.BeiSignaturfehler},
                               Sep, true);
    Speichere();
}

// Uses the typed columns of the row instead of a packed text, so each value has its fixed column
// and SetTerminlisteAutostart must fill the same ones.
void tuEinstellungen::GetTerminlisteAutostart(int mandant, TRecEinstellungenTerminliste &rec)
{
    rec = TRecEinstellungenTerminliste();
    if (!readValue(mandant, QStringLiteral("TERMINLISTE_AUTOSTART")))
        return;
    rec.Anzeigen = Rec.Wert_Bool != 0;
    rec.TageZurueck = Rec.Wert_Int;
    // Wert_Zahl is a floating-point column; the fraction is cut off, so 7.9 gives 7 days.
    rec.TageVoraus = int(std::trunc(Rec.Wert_Zahl));
    // The date column serves as a switch here: the setter stores 1.0 or 0.0, and any value whose
    // whole part is not 0 reads as true.
    rec.GanzeMonate = int(std::trunc(Rec.Wert_Datum)) != 0;
}

void tuEinstellungen::SetTerminlisteAutostart(int mandant, const TRecEinstellungenTerminliste &rec)
{
    Neu(mandant, QStringLiteral("TERMINLISTE_AUTOSTART"));
    Rec.Wert_Bool = rec.Anzeigen ? 1 : 0;
    Rec.Wert_Int = rec.TageZurueck;
    Rec.Wert_Zahl = rec.TageVoraus;
    Rec.Wert_Datum = rec.GanzeMonate ? 1.0 : 0.0;
    Speichere();
}

void tuEinstellungen::GetTMServer(int mandant, TRecEinstellungenTM &rec)
{
    rec = TRecEinstellungenTM();
    // Without a row the local computer and a fixed port are returned, and Gefunden stays unset so
    // that the caller can tell these defaults from stored values.
    if (!readValue(mandant, QStringLiteral("TM_SERVER"))) {
        rec.Host = QStringLiteral("127.0.0.1");
        rec.Port = 9001;
        return;
    }
    rec.Gefunden = true;
    rec.Host = Rec.Wert_Char;
    rec.Port = Rec.Wert_Int;
}

void tuEinstellungen::SetTMServer(int mandant, const TRecEinstellungenTM &rec)
{
    Neu(mandant, QStringLiteral("TM_SERVER"));
    Rec.Wert_Char = rec.Host;
    Rec.Wert_Int = rec.Port;
    Speichere();
}

void tuEinstellungen::GetParamDiscReader(int mandant, TRecParamDiscReader &rec)
{
    InitParamDiscReader(rec);
    // The scanner type comes from the registry and not from the tenant's row. It is set before the
    // row is read, so it is also valid when the row is missing.
    rec.Scannertyp = GetScannertyp();
    ScannernameVonTyp(rec.Scannertyp, rec.Scannername);
    if (!readValue(mandant, QStringLiteral("PARAM_DISCREADER")))
        return;
    TWerteLeser w(Rec.Wert_Char);
    // Once a row exists, each value missing from its text becomes 0 and no longer the default from
    // InitParamDiscReader.
    for (int &p : rec.Parameter)
        p = w.Int();
    // The switch with index 6 is on when the text does not contain it; the others are off.
    for (size_t i = 0; i < rec.Schalter.size(); ++i)
        rec.Schalter[i] = w.Int(i == 6 ? 1 : 0);
    rec.WeitererParameter = w.Int(1);
    rec.WeitererSchalter = w.Int();
}

// The text is made of all parameters, then all switches, then the two further values. Changing the
// size of either array would shift everything behind it in rows already stored. The scanner type
// is not part of it and is saved with SetScannertyp.
void tuEinstellungen::SetParamDiscReader(int mandant, const TRecParamDiscReader &rec)
{
    Neu(mandant, QStringLiteral("PARAM_DISCREADER"));
    QString text;
    for (int p : rec.Parameter)
        text += QString::number(p) + Sep;
    for (int s : rec.Schalter)
        text += QString::number(s) + Sep;
    text +=
        QString::number(rec.WeitererParameter) + Sep + QString::number(rec.WeitererSchalter) + Sep;
    Rec.Wert_Char = text;
    Speichere();
}

void tuEinstellungen::GetTerminalEinstellungen(int mandant, TRecEinstellungenTerminal &rec)
{
    rec = TRecEinstellungenTerminal();
    rec.Mandant = mandant;
    if (!readValue(mandant, QStringLiteral("TERMINAL01")))
        return;
    TWerteLeser w(Rec.Wert_Char);
    rec.Wartezeit = w.Int();
    rec.RASTrennenNach = w.Int();
    rec.RASMaxVerbindung = w.Int();
    rec.Uebertragungsversuche = w.Int();
    rec.WartezeitVersuch = w.Int();
    // Only exactly 1 means on for these three; a 2 reads as off, unlike with Flag, where anything
    // but 0 is on.
    rec.DataSpeed = w.Int() == 1;
    rec.FTPServer = w.Int() == 1;
    rec.IndoorTerminal = w.Int() == 1;
}

void tuEinstellungen::SetTerminalEinstellungen(const TRecEinstellungenTerminal &rec)
{
    Neu(rec.Mandant, QStringLiteral("TERMINAL01"));
    Rec.Wert_Char =
        JoinValues({rec.Wartezeit, rec.RASTrennenNach, rec.RASMaxVerbindung,
                    rec.Uebertragungsversuche, rec.WartezeitVersuch, int(rec.DataSpeed ? 1 : 0),
                    int(rec.FTPServer ? 1 : 0), int(rec.IndoorTerminal ? 1 : 0)},
                   Sep, true);
    Speichere();
}

TRecEinstellungenLogbuch tuEinstellungen::GetLogbuchEinstellungen(int mandant, bool administrator,
                                                                  const QString &benutzer)
{
    TRecEinstellungenLogbuch rec;
    rec.Mandant = mandant;
    rec.Benutzer = benutzer;
    // Without a stored row, administrators may reorganise and others may not. Once the user has a
    // row, its values replace these two and the administrator argument has no more effect.
    rec.ManuelleReorganisation = administrator;
    rec.AutomatischeReorganisation = administrator;
    if (!readValue(mandant, QStringLiteral("LOGBUCH01.") + benutzer))
        return rec;
    TWerteLeser w(Rec.Wert_Char);
    rec.AnzeigeErlaubt = w.Flag();
    rec.ManuelleReorganisation = w.Flag();
    rec.AutomatischeReorganisation = w.Flag();
    rec.IntervallTage = w.Int();
    rec.Zeitpunkt = w.Int();
    rec.Umfang = w.Int();
    rec.TageBehalten = w.Int();
    rec.LetzteReorganisation = w.Zahl();
    rec.PruefenBeiStart = w.Flag();
    // The end time lies in the date column of the row, outside the packed text, while the time of
    // the last reorganisation is a number within the text.
    rec.EndeLetzteReorganisation = Rec.Wert_Datum;
    return rec;
}

void tuEinstellungen::SetLogbuchEinstellungen(const TRecEinstellungenLogbuch &rec)
{
    Neu(rec.Mandant, QStringLiteral("LOGBUCH01.") + rec.Benutzer);
    Rec.Wert_Char =
        JoinValues({rec.AnzeigeErlaubt, rec.ManuelleReorganisation, rec.AutomatischeReorganisation,
                    rec.IntervallTage, rec.Zeitpunkt, rec.Umfang, rec.TageBehalten,
                    rec.LetzteReorganisation, rec.PruefenBeiStart},
                   Sep, true);
    Rec.Wert_Datum = rec.EndeLetzteReorganisation;
    Speichere();
}

void tuEinstellungen::GetEinstellungenMarvenna(int mandant, TRecEinstellungenMarvenna &rec)
{
    // The two rows are independent: if one is missing, its values keep their defaults while the
    // other row is still read.
    const TRecEinstellungenMarvenna defaults;
    rec = defaults;
    rec.Mandant = mandant;
    if (readValue(mandant, QStringLiteral("MAR_VENNA01"))) {
        TWerteLeser w(Rec.Wert_Char);
        rec.Amplitude = w.Zahl();
        rec.AmplitudeStunden = w.Zahl();
        rec.ZusatzAmplitude = w.Zahl();
        rec.KuerzungenProWoche = w.Int();
        rec.MaxKuerzung = w.Zahl();
        rec.MinZusatzAmplitude = w.Zahl();
        rec.NachtVon = w.Zahl();
        rec.NachtBis = w.Zahl();
    }
    if (readValue(mandant, QStringLiteral("MAR_VENNA02"))) {
        // The codes are texts of the user: written with escaping, read back without it.
        TWerteLeser w(Rec.Wert_Char, true);
        rec.StundenKrank = w.Zahl();
        rec.KuerzelKrank = w.Text();
        rec.StundenUrlaub = w.Zahl();
        rec.KuerzelUrlaub1 = w.Text();
        rec.KuerzelUrlaub2 = w.Text();
        rec.StundenFeiertag = w.Zahl();
        rec.KuerzelFeiertag = w.Text();
        rec.KuerzelNormal = w.Text();
        rec.KuerzelRuhe = w.Text();
        rec.StreckenkostenAb = w.Zahl();
        rec.Streckenkosten = w.Zahl();
        rec.Bonus1Ab = w.Zahl();
        rec.Bonus1 = w.Zahl();
        rec.Bonus2Ab = w.Zahl();
        rec.Bonus2 = w.Zahl();
    }
}

void tuEinstellungen::SetEinstellungenMarvenna(const TRecEinstellungenMarvenna &rec)
{
    Neu(0, QStringLiteral("MAR_VENNA01"));
    Rec.Wert_Char = JoinValues({rec.Amplitude, rec.AmplitudeStunden, rec.ZusatzAmplitude,
                                rec.KuerzungenProWoche, rec.MaxKuerzung, rec.MinZusatzAmplitude,
                                rec.NachtVon, rec.NachtBis},
                               Sep, true);
    Speichere();
    Neu(0, QStringLiteral("MAR_VENNA02"));
    Rec.Wert_Char =
        JoinValues({rec.StundenKrank, rec.KuerzelKrank, rec.StundenUrlaub, rec.KuerzelUrlaub1,
                    rec.KuerzelUrlaub2, rec.StundenFeiertag, rec.KuerzelFeiertag, rec.KuerzelNormal,
                    rec.KuerzelRuhe, rec.StreckenkostenAb, rec.Streckenkosten, rec.Bonus1Ab,
                    rec.Bonus1, rec.Bonus2Ab, rec.Bonus2},
                   Sep, true);
    Speichere();
}

void tuEinstellungen::GetSBEinstellungen(int mandant, TRecSBEinstellungen &rec)
{
    rec = TRecSBEinstellungen();
    // Set before the read, so that without a row the offset reaches to the end of the day and not
    // just to 0.
    rec.OffsetBis = EndOfDayTime();
    if (!readValue(mandant, QStringLiteral("SBEINSTELLUNGEN01")))
        return;
    rec.BildSpeichern = Rec.Wert_Bool != 0;
    TWerteLeser w(Rec.Wert_Char);
    rec.OffsetSichtbar = w.Flag();
    rec.OffsetAktiv = w.Flag();
    rec.Offset = w.Zahl();
    rec.OffsetVon = w.Zahl();
    // A text that ends before this value gives the end of the day, but a stored 0 remains 0.
    rec.OffsetBis = w.Zahl(EndOfDayTime());
    rec.OffsetDialog = w.Flag(1);
}

void tuEinstellungen::SetSBEinstellungen(int mandant, const TRecSBEinstellungen &rec)
{
    Neu(mandant, QStringLiteral("SBEINSTELLUNGEN01"));
    Rec.Wert_Bool = rec.BildSpeichern ? 1 : 0;
    Rec.Wert_Char = JoinValues({rec.OffsetSichtbar, rec.OffsetAktiv, rec.Offset, rec.OffsetVon,
                                rec.OffsetBis, rec.OffsetDialog},
                               Sep, true);
    Speichere();
}

// The mail server is stored under tenant 0 and so is shared by all tenants of the database.
void tuEinstellungen::GetEMailServer(TRecEinstellungenEMail &rec)
{
    rec = TRecEinstellungenEMail();
    if (!readValue(0, QStringLiteral("EMAIL.SERVER")))
        return;
    rec.Gefunden = true;
    rec.Typ = Rec.Wert_Int;
    rec.Server = Rec.Wert_Char;
}

void tuEinstellungen::SetEMailServer(const TRecEinstellungenEMail &rec)
{
    Neu(0, QStringLiteral("EMAIL.SERVER"));
    Rec.Wert_Int = rec.Typ;
    Rec.Wert_Char = rec.Server;
    Speichere();
}

// A level outside 0 to 9 gives an empty name instead of reading past the table.
QString tuEinstellungen::StandardEbenenname(int ebene)
{
    return ebene >= 0 && ebene < 10 ? QString::fromUtf8(Ebenennamen[ebene]) : QString();
}

void tuEinstellungen::GetSVEinstellungen(int mandant, TRecEinstellungenSV &rec)
{
    rec = TRecEinstellungenSV();
    if (readValue(mandant, QStringLiteral("SV_ALLGEMEIN01"))) {
        rec.Gefunden = true;
        TWerteLeser w(Rec.Wert_Char, true);
        rec.Aktiv = w.Flag();
        rec.Ebenen = w.Int();
    }
    // Each level name has its own row, such as "SV_BEZEBENE03" for level 3. The standard name is
    // used only when the row cannot be read; a name stored as empty stays empty.
    for (int i = 0; i < 10; ++i)
        rec.Bezeichnungen[size_t(i)] =
            readValue(mandant, QStringLiteral("SV_BEZEBENE%1").arg(i, 2, 10, QLatin1Char('0')))
                ? Rec.Wert_Char
                : StandardEbenenname(i);
}

void tuEinstellungen::SetSVEinstellungen(int mandant, const TRecEinstellungenSV &rec)
{
    Neu(mandant, QStringLiteral("SV_ALLGEMEIN01"));
    Rec.Wert_Char = JoinValues({rec.Aktiv, rec.Ebenen}, Sep, true);
    Speichere();
    // Saves all ten names, including unchanged standard names, which are then read from their rows
    // and no longer from the table in the code.
    for (int i = 0; i < 10; ++i) {
        Neu(mandant, QStringLiteral("SV_BEZEBENE%1").arg(i, 2, 10, QLatin1Char('0')));
        Rec.Wert_Char = rec.Bezeichnungen[size_t(i)];
        Speichere();
    }
}

// ---------------------------------------------------------------------------------------------
bool tuEinstellungen::IstTexteSprachenUpdateNoetig()
{
    // An explicit request from SetUpdateTexteSprachen wins, whatever language is stored.
    if (readValue(0, QStringLiteral("UPDATE_TEXTE_SPRACHEN")) && Rec.Wert_Int == 1)
        return true;
    const int sprache = GetLanguageNumber();
    // With language 1 stored and 2 in use the answer is true, and it stays so on each call until
    // QuittiereTexteSprachenUpdate stores the new language.
    if (readValue(0, QStringLiteral("AKTUELLE_SPRACHE")))
        return sprache != Rec.Wert_Int;
    // With no language on record there is nothing to compare, so the current one is noted as the
    // starting point and no update is asked for.
    Neu(0, QStringLiteral("AKTUELLE_SPRACHE"));
    Rec.Wert_Int = sprache;
    Speichere();
    return false;
}

void tuEinstellungen::SetUpdateTexteSprachen()
{
    Neu(0, QStringLiteral("UPDATE_TEXTE_SPRACHEN"));
    Rec.Wert_Int = 1;
    Speichere();
}

// To be called after the texts have been renewed, as it ends both reasons for an update: the
// request and the changed language.
void tuEinstellungen::QuittiereTexteSprachenUpdate()
{
    Neu(0, QStringLiteral("UPDATE_TEXTE_SPRACHEN"));
    DeleteSatz();
    // If the request could not be removed, the language is not recorded either, so a change of
    // language stays pending.
    if (GetFehlercode() != 0)
        return;
    Neu(0, QStringLiteral("AKTUELLE_SPRACHE"));
    Rec.Wert_Int = GetLanguageNumber();
    Speichere();
}

// ---------------------------------------------------------------------------------------------
TRegistryIni &tuEinstellungen::GetRegistry()
{
    // Created on first use and then kept, so reads, writes and a running collection all work on
    // the same object and its one open key.
    if (!m_registry)
        m_registry = std::make_unique<TRegistryIni>();
    return *m_registry;
}

// Opens the key, runs the callback and closes the key again in every case. The result is false if
// the key could not be opened or the callback returned false. Because it closes the shared key, it
// does not belong between BeginneRegistrySammeln and endRegistryCollection.
bool tuEinstellungen::imRegistry(const std::function<bool(TRegistryIni &)> &lauf)
{
    TRegistryIni &r = GetRegistry();
    const bool ok = r.OpenKey(RegistrySchluessel(), true) && lauf(r);
    r.CloseKey();
    return ok;
}

// For writes that may be grouped: during a collection the key is already open and stays open,
// otherwise it is opened and closed for this one write.
void tuEinstellungen::imSammelRegistry(const std::function<void(TRegistryIni &)> &schreiben)
{
    TRegistryIni &r = GetRegistry();
    // During a collection the result of the first opening decides. If that failed, the writes are
    // skipped without another attempt and without a message to the caller.
    if (m_registrySammeln ? m_registryOffen : r.OpenKey(RegistrySchluessel(), true))
        schreiben(r);
    if (!m_registrySammeln)
        r.CloseKey();
}

void tuEinstellungen::GetVUPort(TRecVUPort &rec)
{
    rec = TRecVUPort();
    // The callback passes on whether the value was found, so a key that cannot be opened and a
    // missing value both end with port 0.
    if (!imRegistry([&](TRegistryIni &r) {
            rec.Gefunden = r.ReadInteger(QStringLiteral("VU_PORT"), rec.Port);
            return rec.Gefunden;
        }))
        rec.Port = 0;
}

void tuEinstellungen::SetVUPort(const TRecVUPort &rec)
{
    imRegistry([&](TRegistryIni &r) {
        r.WriteInteger(QStringLiteral("VU_PORT"), rec.Port);
        return true;
    });
}

void tuEinstellungen::GetLeserEinstellungen(TRecLeserEinstellungen &rec)
{
    rec = TRecLeserEinstellungen();
    imRegistry([&](TRegistryIni &r) { return r.ReadString(QStringLiteral("CR_Name"), rec.Name); });
}

void tuEinstellungen::SetLeserEinstellungen(const TRecLeserEinstellungen &rec)
{
    imRegistry([&](TRegistryIni &r) {
        r.WriteString(QStringLiteral("CR_Name"), rec.Name);
        return true;
    });
}

int tuEinstellungen::GetScannertyp()
{
    int typ = 6;
    // Type 6 is the default. It is set again after a failure, so the result does not depend on
    // what the failed read left in the variable.
    if (!imRegistry(
            [&](TRegistryIni &r) { return r.ReadInteger(QStringLiteral("Scannertyp"), typ); }))
        typ = 6;
    return typ;
}

void tuEinstellungen::SetScannertyp(int typ)
{
    imRegistry([&](TRegistryIni &r) {
        r.WriteInteger(QStringLiteral("Scannertyp"), typ);
        return true;
    });
}

bool tuEinstellungen::GetAutoimportAktiv(int mandant)
{
    int wert = 0;
    // The tenant is part of the value name, for example "Autoimport_Aktiv_3", so all tenants share
    // one registry key. A failed read counts as switched off.
    if (!imRegistry([&](TRegistryIni &r) {
            return r.ReadInteger(QStringLiteral("Autoimport_Aktiv_%1").arg(mandant), wert);
        }))
        wert = 0;
    return wert != 0;
}

void tuEinstellungen::SetAutoimportAktiv(int mandant, bool aktiv)
{
    imSammelRegistry([&](TRegistryIni &r) {
        r.WriteInteger(QStringLiteral("Autoimport_Aktiv_%1").arg(mandant), aktiv ? 1 : 0);
    });
}

// Keeps the registry key open for a series of SetAutoimportAktiv and SetAutoimportDir calls, until
// endRegistryCollection. Calls do not nest: a second start does nothing, and the first end closes
// the key.
void tuEinstellungen::BeginneRegistrySammeln()
{
    if (m_registrySammeln)
        return;
    m_registrySammeln = true;
    m_registryOffen = GetRegistry().OpenKey(RegistrySchluessel(), true);
}

// Must follow every start, or the key stays open and later writes keep relying on it. Without a
// running collection it does nothing.
void tuEinstellungen::endRegistryCollection()
{
    if (!m_registrySammeln)
        return;
    m_registrySammeln = false;
    m_registryOffen = false;
    GetRegistry().CloseKey();
}

QString tuEinstellungen::GetAutoimportDir(int mandant)
{
    QString dir;
    // An empty result stands for no directory, which makes GetEinstellungenAllgemein use its
    // fallback.
    if (!imRegistry([&](TRegistryIni &r) {
            return r.ReadString(QStringLiteral("Autoimport_Dir_%1").arg(mandant), dir);
        }))
        dir.clear();
    return dir;
}

void tuEinstellungen::SetAutoimportDir(int mandant, const QString &verzeichnis)
{
    imSammelRegistry([&](TRegistryIni &r) {
        r.WriteString(QStringLiteral("Autoimport_Dir_%1").arg(mandant), verzeichnis);
    });
}

namespace {

/** A LIKE pattern for keys beginning with the prefix: its own "_" and "%" match themselves. */
QString PraefixMuster(const QString &praefix)
{
    QString muster = praefix;
    // The escape character itself has to be doubled first; done last, it would also double the
    // ones put before "_" and "%". The prefix "SV_BEZ" becomes "SV!_BEZ%".
    muster.replace(u'!', QStringLiteral("!!"));
    muster.replace(u'_', QStringLiteral("!_"));
    muster.replace(u'%', QStringLiteral("!%"));
    // An empty prefix gives "%" alone, which fits every key of the tenant.
    return muster + u'%';
}

} // namespace

// Works with its own query and leaves Rec alone. The prefix must be in upper case like the stored
// keys, since it is not converted here and the comparison below respects case.
QStringList tuEinstellungen::readTextValuesWithPrefix(int mandant, const QString &praefix)
{
    QStringList werte;
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("SELECT SCHLUESSEL, WERT_CHAR FROM EINSTELLUNGEN WHERE "
                            "MANDANT=:PMANDANT AND SCHLUESSEL LIKE :PSCHLUESSEL ESCAPE '!'"));
    q.ParamByName(QStringLiteral("PMANDANT")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("PSCHLUESSEL")).SetAsString(PraefixMuster(praefix));
    // After an error the list is empty, just as when no key fits; the error text is what tells the
    // two apart.
    if (!q.Open()) {
        SetFehlertext(q.LastErrorText());
        return werte;
    }
    for (; !q.Eof(); q.Next())
        if (GetFeldString(q, QStringLiteral("SCHLUESSEL"), false).startsWith(praefix))
            werte << GetFeldString(q, QStringLiteral("WERT_CHAR"), false);
    return werte;
}

// Removes all matching rows of one tenant with a single statement. The result says whether the
// statement ran, not how many rows were deleted.
bool tuEinstellungen::deleteWithPrefix(int mandant, const QString &praefix)
{
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral(
        "DELETE FROM EINSTELLUNGEN WHERE MANDANT=:PMANDANT AND SCHLUESSEL LIKE :PSCHLUESSEL "
        "ESCAPE '!'"));
    q.ParamByName(QStringLiteral("PMANDANT")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("PSCHLUESSEL")).SetAsString(PraefixMuster(praefix));
    if (!q.ExecSQL()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    return true;
}
