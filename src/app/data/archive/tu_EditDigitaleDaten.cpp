/*
 * Finds, counts and deletes the rows of EDITDIGITALEDATEN that belong to a card, a vehicle and a
 * day, and tells whether a period holds such rows at all. LfdNr splits the rows: FindKorrektur
 * looks for the one with 0, while counting and deleting take those above 0. The two period checks
 * differ only in record kind, joined table and range columns, and share HatKorrekturen, which
 * builds its statement from the limits that are filled in.
 */
#include "tu_EditDigitaleDaten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <QRegularExpression>

namespace {

using E = TRecEditDigitaleDaten;

// The list is a local static, so it is built on the first call and exists whenever a constructor
// asks for it, even during static initialisation.
const Columns<E> &Spalten()
{
    using C = Column<E>;
    static const Columns<E> spalten = {
        C::integer("Mandant", &E::Mandant),
        C::integer("Satzart", &E::Satzart),
        C::integer("ID_Karte", &E::ID_Karte),
        C::integer("ID_Fahrzeug", &E::ID_Fahrzeug),
        C::dateTime("Datum", &E::Datum),
        C::dateTime("Beginn", &E::Beginn),
        C::dateTime("Ende", &E::Ende),
        C::integer("LfdNr", &E::LfdNr),
        C::integer("Typ", &E::Typ),
        C::integer("TypEdit", &E::TypEdit),
        C::dateTime("TypBeginn", &E::TypBeginn),
        C::dateTime("TypEnde", &E::TypEnde),
        C::integer("Herkunft", &E::Herkunft),
        C::text("Bemerkung", &E::Bemerkung, 255),
        C::dateTime("ErfDatum", &E::ErfDatum),
        C::text("ErfBenutzer", &E::ErfBenutzer, 8),
        C::dateTime("UpdDatum", &E::UpdDatum),
        C::text("UpdBenutzer", &E::UpdBenutzer, 8),
        C::integer("Export1", &E::Export1),
        C::integer("Export2", &E::Export2),
        C::integer("Export3", &E::Export3),
        C::integer("Export4", &E::Export4),
        C::integer("Export5", &E::Export5),
        C::integer("Export6", &E::Export6),
        C::integer("Export7", &E::Export7),
        C::integer("Export8", &E::Export8),
        C::integer("Export9", &E::Export9),
        C::integer("Export10", &E::Export10),
        C::integer("Export11", &E::Export11),
        C::integer("Export12", &E::Export12),
        C::integer("Export13", &E::Export13),
        C::integer("Export14", &E::Export14),
        C::integer("Export15", &E::Export15),
    };
    return spalten;
}

// Binds the five key parameters that FindKorrektur and ZaehleKorrekturen share; a statement passed
// here must contain all five names. Datum is bound with any time of day it carries, so the key
// must hold the day as stored.
void bindKey(THvbQuery &q, const E &key)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(key.Mandant);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(key.Satzart);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(key.ID_Karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(key.ID_Fahrzeug);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(key.Datum);
}

} // namespace

const Columns<TRecEditDigitaleDaten> &tuEditDigitaleDaten::columns() const
{
    return Spalten();
}

tuEditDigitaleDaten::tuEditDigitaleDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Looks for the row with exactly this Beginn and Ende and LfdNr 0, loads it into this object and
// returns its ID. The result is 0 both when no row matches and when the query fails, and the
// loaded record is then left alone.
int tuEditDigitaleDaten::FindKorrektur(const TRecEditDigitaleDaten &key)
{
    TableQuery a(
        *this, QStringLiteral(
                   "Select * from EDITDIGITALEDATEN where Mandant = :Mandant and Satzart = :Satzart"
                   " and ID_Karte = :ID_Karte and ID_Fahrzeug = :ID_Fahrzeug and Datum = :Datum"
                   " and Beginn = :Beginn and Ende = :Ende and LfdNr = 0"));
    bindKey(a.q, key);
    a.q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(key.Beginn);
    a.q.ParamByName(QStringLiteral("Ende")).SetAsDateTime(key.Ende);
    if (!a.q.Open() || a.q.Eof())
        return 0;
    const int id = GetFeldInteger(a.q, QStringLiteral("ID"));
    if (id > 0)
        GetSatz(a.q);
    return id;
}

// Counts the rows with LfdNr above 0 that lie wholly within TypBeginn to TypEnde of the key. For
// 08:00 to 10:00, a row from 08:15 to 09:00 counts and one from 09:30 to 10:30 does not. A failed
// query also gives 0.
int tuEditDigitaleDaten::ZaehleKorrekturen(const TRecEditDigitaleDaten &key)
{
    TableQuery a(
        *this,
        QStringLiteral("Select count(*) Anzahl from EDITDIGITALEDATEN where Mandant = :Mandant and "
                       "Satzart = :Satzart"
                       " and ID_Karte = :ID_Karte and ID_Fahrzeug = :ID_Fahrzeug and Datum = :Datum"
                       " and Beginn >= :TypBeginn and Ende <= :TypEnde and LfdNr > 0"));
    bindKey(a.q, key);
    a.q.ParamByName(QStringLiteral("TypBeginn")).SetAsDateTime(key.TypBeginn);
    a.q.ParamByName(QStringLiteral("TypEnde")).SetAsDateTime(key.TypEnde);
    if (!a.q.Open() || a.q.Eof())
        return 0;
    return GetFeldInteger(a.q, QStringLiteral("Anzahl"));
}

// Accepts an empty text or a bracketed chain of ID comparisons joined by "or", such as "and
// (KARTEN.ID = 5 or KARTEN.ID = 7)". The brackets are required: AND binds tighter than OR, so
// without them the second comparison would also admit rows of other tenants and periods.
bool tuEditDigitaleDaten::IstSchluesselBedingung(const QString &zusatz)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(and\\s*)?\\(\\s*(KARTEN|FAHRZEUGE)\\.ID\\s*=\\s*\\d+(\\s+or\\s+("
                       "KARTEN|FAHRZEUGE)\\.ID\\s*=\\s*\\d+)*\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return zusatz.trimmed().isEmpty() || form.match(zusatz).hasMatch();
}

bool tuEditDigitaleDaten::HatKorrekturen(
    int mandant, int satzart, double von, double bis, const QString &join,
    const QList<std::pair<QString, std::pair<QString, QString>>> &bereiche, const QString &zusatz)
{
    // The additional condition is the one text that goes into the statement as it is: only the
    // key comparisons the selection forms build get there.
    if (!IstSchluesselBedingung(zusatz)) {
        // A refusal sets the error code as well, so that the caller can tell this false from "no
        // corrections".
        LogText(QStringLiteral("HatKorrekturenImZeitraum: additional condition refused: ") + zusatz,
                3);
        SetFehlercode(TuFehler::SQLFehler);
        return false;
    }
    // Only rows lying wholly inside the period count; one that reaches over either end does not.
    // LfdNr is not restricted here.
    QStringList sql = {QStringLiteral("Select count(*) Anzahl "),
                       join,
                       QStringLiteral("Where EDITDIGITALEDATEN.Mandant = :Mandant "),
                       QStringLiteral("and   EDITDIGITALEDATEN.Satzart = :Satzart "),
                       QStringLiteral("and   EDITDIGITALEDATEN.Beginn >= :Beginn  "),
                       QStringLiteral("and   EDITDIGITALEDATEN.Ende   <= :Ende    ")};
    QList<std::pair<QString, QString>> werte;
    for (const auto &b : bereiche) {
        // A range applies only with both limits; if just one is filled in, the column is not
        // restricted at all.
        if (IsEmptyStr(b.second.first) || IsEmptyStr(b.second.second))
            continue;
        // The part after the dot names the parameters: KARTEN.PersonalNr gives :PersonalNrVon and
        // :PersonalNrBis. Two ranges in one call therefore need different column names, even
        // across tables.
        const QString param = b.first.section(QLatin1Char('.'), 1);
        sql << QStringLiteral("and %1 between :%2Von and :%2Bis ").arg(b.first, param);
        werte << std::make_pair(param + QStringLiteral("Von"), b.second.first)
              << std::make_pair(param + QStringLiteral("Bis"), b.second.second);
    }
    // The condition may come with or without its leading "and"; it is added only when absent, as
    // the text follows other conditions.
    if (!zusatz.trimmed().isEmpty())
        sql << (zusatz.trimmed().startsWith(QStringLiteral("and"), Qt::CaseInsensitive)
                    ? zusatz
                    : QStringLiteral("and ") + zusatz);
    TableQuery a(*this, sql.join(QString()));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    a.q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(satzart);
    a.q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(von);
    a.q.ParamByName(QStringLiteral("Ende")).SetAsDateTime(bis);
    // The limits were collected while the text grew, because the query that takes them exists only
    // once the statement is complete.
    for (const auto &w : werte)
        a.q.ParamByName(w.first).SetAsString(w.second);
    SetFehlercode(0);
    // A count yields a row even when nothing matches, so an empty result is treated as an error
    // like a failed Open().
    if (!a.q.Open() || a.q.Eof()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    return GetFeldInteger(a.q, QStringLiteral("Anzahl")) > 0;
}

// Checks record kind 1 and restricts it by card columns. The left join keeps rows without a card
// while no range is given; a range on a KARTEN column drops them, since a comparison with NULL is
// not true.
bool tuEditDigitaleDaten::HatKorrekturenImZeitraum(
    int mandant, double von, double bis, const QString &nameVon, const QString &nameBis,
    const QString &kartennummerVon, const QString &kartennummerBis, const QString &personalNrVon,
    const QString &personalNrBis, const QString &zusatz)
{
    return HatKorrekturen(
        mandant, 1, von, bis,
        QStringLiteral(
            "from EDITDIGITALEDATEN left join KARTEN on EDITDIGITALEDATEN.ID_Karte = KARTEN.ID "),
        {{QStringLiteral("KARTEN.NachVorname"), {nameVon, nameBis}},
         {QStringLiteral("KARTEN.Kartennummer"), {kartennummerVon, kartennummerBis}},
         {QStringLiteral("KARTEN.PersonalNr"), {personalNrVon, personalNrBis}}},
        zusatz);
}

// The counterpart for record kind 2, with the ranges on the vehicle's columns. An additional
// condition should therefore compare FAHRZEUGE.ID, as KARTEN is not joined here.
bool tuEditDigitaleDaten::HatFahrzeugKorrekturenImZeitraum(
    int mandant, double von, double bis, const QString &regNrVon, const QString &regNrBis,
    const QString &vinVon, const QString &vinBis, const QString &matchcodeVon,
    const QString &matchcodeBis, const QString &zusatz)
{
    return HatKorrekturen(mandant, 2, von, bis,
                          QStringLiteral("from EDITDIGITALEDATEN left join FAHRZEUGE on "
                                         "EDITDIGITALEDATEN.ID_Fahrzeug = FAHRZEUGE.ID "),
                          {{QStringLiteral("FAHRZEUGE.RegNr"), {regNrVon, regNrBis}},
                           {QStringLiteral("FAHRZEUGE.VIN"), {vinVon, vinBis}},
                           {QStringLiteral("FAHRZEUGE.Matchcode"), {matchcodeVon, matchcodeBis}}},
                          zusatz);
}

// Deletes the rows of one day whose TypBeginn and TypEnde lie within the period, limits included.
// The row with LfdNr 0 remains. Card and vehicle are both compared for equality, so neither can be
// left open to reach several. ZaehleKorrekturen compares Beginn and Ende instead, so its count
// need not equal the number of rows deleted here.
bool tuEditDigitaleDaten::LoescheKorrekturen(int mandant, int satzart, double tag, double von,
                                             double bis, int karte, int fahrzeug)
{
    TableQuery a(
        *this, QStringLiteral(
                   "Delete from EDITDIGITALEDATEN where Mandant = :Mandant and Satzart = :Satzart"
                   " and Datum = :Datum and ( TypBeginn >= :Von and TypEnde <= :Bis ) and LfdNr > 0"
                   " and ID_Karte = :ID_Karte and ID_Fahrzeug = :ID_Fahrzeug"));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    a.q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(satzart);
    a.q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(tag);
    a.q.ParamByName(QStringLiteral("Von")).SetAsDateTime(von);
    a.q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(bis);
    a.q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    a.q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(fahrzeug);
    return execInAutoTransaction(a.q, QStringLiteral("tuEditDigitaleDaten.LoescheKorrekturen:"));
}
