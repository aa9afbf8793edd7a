/*
 * Holds the rules and database access behind the card windows, free of any widget: how cards are
 * searched and listed, how a card number is taken apart or newly drawn, and what must hold before
 * a card is added, changed or deleted. The checks return a code, with 0 for no objection, and
 * leave the message to the caller. Card types count from 1 to 4, and tables and setting keys use
 * the type minus one. New manual numbers are built to the same 16 characters that checkNewCard
 * demands and KartenIndizesAus splits.
 */
#include "fo_Karten_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <iterator>

namespace {

// Half a millisecond in days: stored change times come back with the engine's rounding.
constexpr double Toleranz = 0.5 / 86400000.0;

// The position is the search field's index: KartenStartSuchfeld returns 1 and 3, and
// GetKartenSuchfeld falls back to 1, so reordering means changing both. The order clauses are
// appended directly to the SQL and need their surrounding spaces.
constexpr KartenSuchfeld Suchfelder[] = {
    {"Mitgliedsstaat", 4, false, true, "MITGLIEDSSTAAT", " order by Mitgliedsstaat "},
    {"Kartennummer", 17, false, false, "KARTENNUMMER", " order by Kartennummer "},
    {"Name", 37, true, false, "NAME", " order by Name "},
    {"Nachname", 36, true, false, "NACHNAME", " order by NachVorname "},
};

// Sets the connection and the SQL together; the callers bind the parameters afterwards.
THvbQuery *Abfrage(THvbQuery &q, THvbConnection *connection, const QString &sql)
{
    q.SetConnection(connection);
    q.SetSQL(sql);
    return &q;
}

} // namespace

// Type 1 reads element 0 and type 4 element 3; any other type gives an empty string.
QString KartentypName(int kartentyp)
{
    static const char *const namen[] = {"Fahrerkarte", "Werkstattkarte", "Kontrollkarte",
                                        "Unternehmenskarte"};
    if (kartentyp < 1 || kartentyp > 4)
        return QString();
    return QString::fromUtf8(namen[kartentyp - 1]);
}

QString KartenUebersichtCaption(int kartentyp)
{
    return QStringLiteral("DRO|VANA ") + TranslateText(QStringLiteral("Übersicht")) +
           QLatin1Char(' ') + TranslateText(KartentypName(kartentyp)) + QStringLiteral(" [03010]");
}

// An index outside the table yields the card number field, so the returned reference is always
// valid.
const KartenSuchfeld &GetKartenSuchfeld(int index)
{
    return Suchfelder[index >= 0 && index < int(std::size(Suchfelder)) ? index : 1];
}

// Driver cards start with the search by surname, all other types with the card number.
int KartenStartSuchfeld(int kartentyp)
{
    return kartentyp == Kartenart::Fahrer ? 3 : 1;
}

void chooseCardSearchField(OverviewSearch &suche, int index)
{
    chooseOverviewSearchColumn(suche, index, GetKartenSuchfeld(index), 1);
}

// The text in where follows finished conditions, so it must be empty or begin with its own "and".
// Card type and archive flag have two parameters each: the caller binds the same value twice to
// narrow the list or two values to widen it.
QString KartenUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                            const AccessListFilter &acl)
{
    QString sql =
        QStringLiteral("Select KARTEN.ID, KARTEN.Mitgliedsstaat, KARTEN.Kartentyp, "
                       "KARTEN.Kartennummer, KARTEN.Name, KARTEN.Nachname, KARTEN.Vorname, "
                       "KARTEN.NachVorname from KARTEN {FROMACL} "
                       "where ( KARTEN.Mandant = :Mandant or KARTEN.PublicKarte = 1 ) "
                       "and ( KARTEN.Kartentyp = :Kartentyp or KARTEN.Kartentyp = :Kartentyp2 ) "
                       "and ( KARTEN.ArchivKarte = :ArchivKarte1 or KARTEN.ArchivKarte = "
                       ":ArchivKarte2 ) {WHEREACL} ") +
        where + QLatin1String(GetKartenSuchfeld(suchfeld).Order);
    // Works because each order clause names a single column and stands at the end of the
    // statement.
    if (absteigend)
        sql += QStringLiteral(" desc ");
    // The access filter gets the complete statement, with {FROMACL} and {WHEREACL} still in it, so
    // this has to be the last step.
    return acl.Cards(sql);
}

// Gives "Nachname, Vorname", or the surname alone without a comma when the first name is blank.
QString KartenAnzeigename(const QString &nachname, const QString &vorname)
{
    const QString n = nachname.trimmed();
    const QString v = vorname.trimmed();
    return v.isEmpty() ? n : n + QStringLiteral(", ") + v;
}

// Positions count from 0, so "1234567890123ABC" gives Cons "A", Repl "B" and Renew "C". On a
// driver card the character at 13 belongs to the number itself, and Cons stays empty. A number
// that is too short leaves the missing parts empty.
KartenIndizes KartenIndizesAus(const QString &kartennummer, int kartentyp)
{
    KartenIndizes i;
    if (kartentyp != Kartenart::Fahrer)
        i.Cons = kartennummer.mid(13, 1);
    i.Repl = kartennummer.mid(14, 1);
    i.Renew = kartennummer.mid(15, 1);
    return i;
}

// Tests from the highest bit down, so the highest one set wins: 0x30 gives 3, not 4. The lower
// four bits have no effect, and 0x0F gives 0.
int KontrolltypIndex(int bits)
{
    if (bits & 0x80)
        return 1;
    if (bits & 0x40)
        return 2;
    if (bits & 0x20)
        return 3;
    if (bits & 0x10)
        return 4;
    return 0;
}

// A code that is not in the table gives the translated "unbekannt".
QString FahrerInfoSprache(int sprachcode)
{
    static const struct
    {
        int Code;
        const char *Name;
    } sprachen[] = {{0, "Deutsch"},          {203, "Tschechisch"}, {208, "Dänisch"},
                    {250, "Französisch"},    {348, "Ungarisch"},   {442, "Luxemburgisch"},
                    {528, "Niederländisch"}, {616, "Polnisch"},    {792, "Türkisch"},
                    {826, "Englisch"}};
    for (const auto &s : sprachen)
        if (s.Code == sprachcode)
            return TranslateText(QString::fromUtf8(s.Name));
    return TranslateText(QStringLiteral("unbekannt"));
}

// Returns 40 for a wrong length, before any query, and 41 when the card exists. Only a match in
// tenant, type, member state and number counts, so the same number may exist under another tenant.
int checkNewCard(THvbConnection *connection, int mandant, int kartentyp, int mitgliedsstaat,
                 const QString &kartennummer)
{
    if (kartennummer.size() != 16)
        return 40;
    THvbQuery q;
    Abfrage(q, connection,
            QStringLiteral("Select count(*) Anzahl from KARTEN where Mandant = :Mandant and "
                           "Kartentyp = :Kartentyp and Mitgliedsstaat = :Mitgliedsstaat and "
                           "Kartennummer = :Kartennummer"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(kartentyp);
    q.ParamByName(QStringLiteral("Mitgliedsstaat")).SetAsInteger(mitgliedsstaat);
    q.ParamByName(QStringLiteral("Kartennummer")).SetAsString(kartennummer);
    if (q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
        return 41;
    return 0;
}

// Rereads the card to find out whether someone else saved it since the caller read it. Returns 118
// when it cannot be read and 117 when the stored change time is newer. A difference of 0.2 ms
// counts as rounding, one of 1 ms as a change.
int checkCardChange(THvbConnection *connection, int id, double gelesenesUpdDatum)
{
    tuKarten karte(connection);
    karte.ID = id;
    karte.ReadSatz();
    if (karte.GetFehlercode() != 0)
        return 118;
    if (karte.Rec.UpdDatum > gelesenesUpdDatum + Toleranz)
        return 117;
    return 0;
}

int KartenLoeschSperre(tuKarten &karte)
{
    return archivedDataDeleteBlock(karte.HatTage(), karte.HatSBKopf());
}

// Raises the counter for the tenant and card type and builds a number from it. The result is empty
// on failure, with the reason in fehler if given. Once committed, the value is used up even if no
// card is saved with it.
QString NaechsteManuelleKartennummer(THvbConnection *connection, int mandant, int kartentyp,
                                     QString *fehler)
{
    // Each card type has its own counter; type 1 uses the key text ending in 0.
    const QString schluessel = tuEinstellungen::Schluesseltext(
        QStringLiteral("MANUELLEKARTENNUMMER%1").arg(kartentyp - 1));
    // A transaction that is already open belongs to the caller: it is neither committed nor rolled
    // back here, and the new number then depends on the caller's commit.
    const bool eigene = connection && !connection->InTransaction();
    const auto abbruch = [&](const QString &text) {
        if (eigene && connection->InTransaction())
            connection->Rollback();
        if (fehler)
            *fehler = text;
        return QString();
    };
    if (eigene && !connection->StartTransaction())
        return abbruch(connection->LastErrorText());
    // One statement raises the stored counter: the row stays locked until the commit, so a
    // second connection waits and then raises the value this one wrote.
    THvbQuery heben;
    Abfrage(heben, connection,
            QStringLiteral("Update EINSTELLUNGEN set Wert_Int = Wert_Int + 1, Wert_Datum = "
                           ":Jetzt where Mandant = :Mandant and Schluessel = :Schluessel"));
    heben.ParamByName(QStringLiteral("Jetzt")).SetAsDateTime(Now());
    heben.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    heben.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
    if (!heben.ExecSQL())
        return abbruch(heben.LastErrorText());
    // No row changed means this counter has never been used, so it is created with the value 1.
    if (heben.RowsAffected() <= 0) {
        tuEinstellungen einstellungen(connection);
        if (!einstellungen.writeIntValue(mandant, schluessel, 1))
            return abbruch(einstellungen.GetFehlertext());
    }
    // Read before the commit, inside the same transaction, so the value is the one raised above.
    THvbQuery lesen;
    Abfrage(lesen, connection,
            QStringLiteral("Select Wert_Int from EINSTELLUNGEN where Mandant = :Mandant and "
                           "Schluessel = :Schluessel"));
    lesen.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    lesen.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
    if (!lesen.Open() || lesen.Eof())
        return abbruch(lesen.LastErrorText());
    const qlonglong zaehler = lesen.FieldByName(QStringLiteral("Wert_Int")).AsInteger();
    // The number is handed out only after the commit succeeds.
    if (eigene && !connection->Commit())
        return abbruch(connection->LastErrorText());
    // Both forms have 16 characters. Counter 42 becomes "0000000000004200" for a driver card (14
    // digits and two index places) and "0000000000042000" for the others (13 digits and three).
    return kartentyp == Kartenart::Fahrer
               ? QStringLiteral("%1").arg(zaehler, 14, 10, QLatin1Char('0')) + QStringLiteral("00")
               : QStringLiteral("%1").arg(zaehler, 13, 10, QLatin1Char('0')) +
                     QStringLiteral("000");
}

// Gives the file name when the card's days come from exactly one archive file, otherwise the
// count, such as "3 Archivdateien". Distinct is needed because many days can share a file: 30 days
// from one file must count as 1.
QString KartenArchivdateiText(THvbConnection *connection, int mandant, int idKarte)
{
    THvbQuery q;
    Abfrage(q, connection,
            QStringLiteral("Select distinct ARCHIVDATEIEN.Dateiname from TAGE, ARCHIVDATEIEN "
                           "where TAGE.ID_ArchivDatei = ARCHIVDATEIEN.ID and TAGE.Mandant = "
                           ":Mandant and TAGE.ID_Karte = :ID_Karte and TAGE.Satzart = :Satzart"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(210);
    const int anzahl = q.Open() ? q.RecordCount() : 0;
    if (anzahl == 1)
        return q.FieldByName(QStringLiteral("Dateiname")).AsString().trimmed();
    return QStringLiteral("%1 %2").arg(anzahl).arg(TranslateText(QStringLiteral("Archivdateien")));
}

QString KartenLoeschText(const TRecKarten &rec, const QString &archivdateien)
{
    // Tenant 12 is padded to "00000012". The four texts go into one arg call, so a percent sign
    // with a digit inside a name is not taken for a placeholder.
    return QStringLiteral("%1 / %2=%3 / %4,%5 / %6")
        .arg(rec.Mandant, 8, 10, QLatin1Char('0'))
        .arg(rec.Kartentyp)
        .arg(rec.Kartennummer.trimmed(), rec.Nachname.trimmed(), rec.Vorname.trimmed(),
             archivdateien);
}

// User and time come from the caller; the clock is not read here.
void markCardNew(TRecKarten &rec, int mandant, const QString &benutzer, double jetzt)
{
    markManualRecordCreation(rec, mandant, benutzer, jetzt);
}

void markCardChanged(TRecKarten &rec, const QString &benutzer, double jetzt)
{
    markManualRecordChange(rec, benutzer, jetzt);
}

// Without a connection, with an ID of 0 or less, or when the query fails, the result is an empty
// list.
std::vector<FahrerInfoZeile> FahrerInfoZeilen(THvbConnection *connection, int idKarte)
{
    std::vector<FahrerInfoZeile> zeilen;
    if (!connection || idKarte <= 0)
        return zeilen;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select * from KARTENFAHRERINFO Where ID_Karte = :ID_Karte order by "
                            "DatumVon, DatumBis, Sprachcode"));
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
    if (!q.Open())
        return zeilen;
    // Reads from the row the query currently stands on, so it is only of use inside the loop.
    const auto feld = [&q](const char *name) { return q.FieldByName(QLatin1String(name)); };
    for (q.First(); !q.Eof(); q.Next()) {
        FahrerInfoZeile z;
        z.verstoesse = feld("AnzVerstoesse").AsInteger();
        // The values are told apart by position alone, with the record ID first and the running
        // number second. That number uses the size before push_back, so the first row gets "1.".
        z.werte = {QString::number(feld("ID").AsInteger()),
                   QStringLiteral("%1.").arg(zeilen.size() + 1),
                   DatumZeitToStrLeer(feld("DatumVon").AsDateTime()),
                   DatumZeitToStrLeer(feld("DatumBis").AsDateTime()),
                   QString::number(z.verstoesse),
                   DatumZeitToStrLeer(feld("ErfDatum").AsDateTime()),
                   feld("ErfBenutzer").AsString().trimmed(),
                   FahrerInfoSprache(feld("Sprachcode").AsInteger()),
                   QString::number(feld("AnzUpdate").AsInteger()),
                   DatumZeitToStrLeer(feld("UpdDatum").AsDateTime()),
                   feld("UpdBenutzer").AsString().trimmed()};
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}
