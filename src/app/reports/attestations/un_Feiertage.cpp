/*
 * Reads regions, holidays and holiday names with SQL queries and writes them through table objects
 * that are created for each call on one shared connection. The list methods return plain
 * structures and give an empty list when the query does not open, so no rows and a failed query
 * look alike to the caller. The saving and deleting methods return false on failure and hand out
 * the table's error text. Only the connection pointer is kept between calls, so the calls need no
 * order. Saving does not run check by itself; a caller who wants those rules calls it before.
 */
#include "un_Feiertage.h"

#include "HvbMain.h"
#include "tu_Region.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDate>

namespace {

// The out parameter is optional: with a null pointer the text is dropped and only the return value
// tells of the failure.
void fehlerText(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

} // namespace

HolidayManager::HolidayManager(THvbConnection *connection) : m_connection(connection) {}
HolidayManager::~HolidayManager() = default;

std::vector<HolidayManager::Region> HolidayManager::Baum(int sprache, int aktivVon,
                                                         int aktivBis) const
{
    std::vector<Region> regionen;
    THvbQuery q;
    q.SetConnection(m_connection);
    // The test on f.Jahr stands in the join and not in the where part, so a region without movable
    // holidays still gives a row. The grouping folds the many holidays of one year into a single
    // row.
    q.SetSQL(QStringLiteral(
        "Select r.ID, r.Region, f.Jahr from REGION r left join REGIONFEIERTAGE f on "
        "f.ID_Region = r.ID and f.Jahr > 0 where r.Sprachcode = :Sprachcode and r.Aktiv between "
        ":AktivVon and :AktivBis group by r.ID, r.Region, f.Jahr order by r.Region, f.Jahr desc"));
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    q.ParamByName(QStringLiteral("AktivVon")).SetAsInteger(aktivVon);
    q.ParamByName(QStringLiteral("AktivBis")).SetAsInteger(aktivBis);
    if (!q.Open())
        return regionen;
    for (; !q.Eof(); q.Next()) {
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        // Compares with the last region only, which relies on the rows of a region standing
        // together in the sort. The rows (5, 2024) and (5, 2023) give one region 5 with the years
        // 2024 and 2023.
        if (regionen.empty() || regionen.back().ID != id)
            regionen.push_back({id, q.FieldByName(QStringLiteral("Region")).AsString(), {}});
        const int jahr = q.FieldByName(QStringLiteral("Jahr")).AsInteger();
        if (jahr > 0 && (regionen.back().Jahre.empty() || regionen.back().Jahre.back() != jahr))
            regionen.back().Jahre.push_back(jahr);
    }
    return regionen;
}

std::vector<HolidayManager::Zeile> HolidayManager::Feiertage(int idRegion, int jahr, int filter,
                                                             int sprache) const
{
    std::vector<Zeile> zeilen;
    // Fixed holidays are stored with year 0 and movable ones with their real year, so the
    // unfiltered list has to ask for both.
    QString jahrBedingung =
        QStringLiteral("((REGIONFEIERTAGE.Jahr = :Jahr) or (REGIONFEIERTAGE.Jahr = 0))");
    if (filter == 1)
        jahrBedingung = QStringLiteral("(REGIONFEIERTAGE.Jahr = 0)");
    else if (filter == 2)
        jahrBedingung = QStringLiteral("(REGIONFEIERTAGE.Jahr = :Jahr)");
    // Table names in upper case, as created: MariaDB on Linux tells their case apart.
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
                 "select REGIONFEIERTAGE.*, REGIONFEIERTAGEBEZ.Bez from REGIONFEIERTAGE, "
                 "REGIONFEIERTAGEBEZ where REGIONFEIERTAGE.id_feiertagbez = REGIONFEIERTAGEBEZ.id "
                 "and REGIONFEIERTAGE.id_region = :id_region and %1 and (REGIONFEIERTAGE.Typ "
                 "between :TypVon and :TypBis) and (REGIONFEIERTAGEBEZ.sprachcode = :Sprachcode) "
                 "order by REGIONFEIERTAGE.Monat, REGIONFEIERTAGE.Tag ")
                 .arg(jahrBedingung));
    q.ParamByName(QStringLiteral("id_region")).SetAsInteger(idRegion);
    // With filter 1 the statement holds no :Jahr, so there is nothing to bind.
    if (filter != 1)
        q.ParamByName(QStringLiteral("Jahr")).SetAsInteger(jahr);
    // The type range follows the filter: 0 to 1 for all, 0 to 0 for fixed, 1 to 1 for movable.
    q.ParamByName(QStringLiteral("TypVon")).SetAsInteger(filter == 2 ? 1 : 0);
    q.ParamByName(QStringLiteral("TypBis")).SetAsInteger(filter == 1 ? 0 : 1);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    if (!q.Open())
        return zeilen;
    static const char *const tage[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (; !q.Eof(); q.Next()) {
        Zeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        z.Jahr = q.FieldByName(QStringLiteral("Jahr")).AsInteger();
        z.Monat = q.FieldByName(QStringLiteral("Monat")).AsInteger();
        z.Tag = q.FieldByName(QStringLiteral("Tag")).AsInteger();
        // A stored day that does not exist in the selected year (31 April, a fixed 29 February
        // in a common year) is listed without a weekday.
        const QDate datum(jahr, z.Monat, z.Tag);
        // The date is built with the selected year because a fixed holiday carries year 0. QDate
        // counts Monday as 1, hence the minus one: 1 May 2024 is a Wednesday, day 3, and takes
        // tage[2], "Mi". An invalid date would give day 0 and an index of -1, so validity is asked
        // first.
        z.Wochentag = datum.isValid() ? TranslateText(tage[datum.dayOfWeek() - 1]) : QString();
        z.Datum = QStringLiteral("%1.%2.")
                      .arg(z.Tag, 2, 10, QLatin1Char('0'))
                      .arg(z.Monat, 2, 10, QLatin1Char('0'));
        z.Bezeichnung = q.FieldByName(QStringLiteral("Bez")).AsString();
        z.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger() == 0 ? TranslateText("F")
                                                                      : TranslateText("B");
        z.Aktiv = q.FieldByName(QStringLiteral("Aktiv")).AsInteger() == 1 ? TranslateText("Ja")
                                                                          : TranslateText("Nein");
        zeilen.push_back(z);
    }
    return zeilen;
}

// Returns an empty list when nothing speaks against saving. The region lookup runs only for a text
// that is not empty, so at most one message comes back.
QStringList HolidayManager::check(bool namesTab, int modus, const QString &text, int sprache) const
{
    QStringList fehler;
    if (!namesTab) {
        if (modus == 3)
            return fehler;
        if (text.trimmed().isEmpty())
            fehler << TranslateText("(370) Region leer");
        else if (modus == 1 && tuRegion(m_connection).GetIDByName(sprache, text) > 0)
            fehler << TranslateText("(371) Region bereits vorhanden");
    } else if (modus == 1 && text.trimmed().isEmpty()) {
        fehler << TranslateText("(373) Feiertagsbezeichnung leer");
    }
    return fehler;
}

// An update reads the stored record first, so that fields not set here, such as the creation
// stamps, keep their values. The parameter id is written only after success and stays as it was on
// failure.
bool HolidayManager::saveRegion(int &id, int modus, int sprache, const QString &kuerzel,
                                const QString &bez, bool aktiv, const QString &benutzer,
                                QString *fehler)
{
    tuRegion region(m_connection);
    const double jetzt = Now();
    // Mode 1 wins over a given id: id 7 with mode 1 inserts a new record instead of changing
    // record 7.
    const bool neu = id == 0 || modus == 1;
    if (!neu) {
        region.ID = id;
        region.ReadSatz();
        if (region.GetFehlercode() != 0) {
            fehlerText(fehler, region.GetFehlertext());
            return false;
        }
    } else {
        region.InitSatz();
        region.Rec.ErfDatum = jetzt;
        region.Rec.ErfBenutzer = benutzer;
    }
    region.Rec.Sprachcode = sprache;
    // Upper case comes before the cut because it can lengthen a text: "Großbezirk" has 10
    // characters, "GROSSBEZIRK" has 11 and is stored as "GROSSBEZIR".
    region.Rec.Region = kuerzel.toUpper().left(10);
    region.Rec.RegionBez = bez.left(50);
    region.Rec.Aktiv = aktiv ? 1 : 0;
    if (neu) {
        region.InsertSatz();
    } else {
        region.Rec.UpdDatum = jetzt;
        region.Rec.UpdBenutzer = benutzer;
        region.UpdateSatz();
    }
    if (region.GetFehlercode() != 0) {
        fehlerText(fehler, region.GetFehlertext());
        return false;
    }
    id = region.ID;
    return true;
}

// The key alone is enough for the deletion, so the record is not read before.
bool HolidayManager::deleteRegion(int id, QString *fehler)
{
    tuRegion region(m_connection);
    region.ID = id;
    region.DeleteSatz();
    if (region.GetFehlercode() != 0) {
        fehlerText(fehler, region.GetFehlertext());
        return false;
    }
    return true;
}

bool HolidayManager::LoescheJahr(int idRegion, int jahr, QString *fehler)
{
    if (jahr <= 0) {
        // Year 0 holds the fixed holidays; a year node is never 0.
        fehlerText(fehler, TranslateText("Feste Feiertage werden nicht mit einem Jahr gelöscht"));
        return false;
    }
    tuRegionFeiertage feiertage(m_connection);
    feiertage.Rec.ID_Region = idRegion;
    feiertage.Rec.Jahr = jahr;
    // Success is judged by the return value here, not by the error code as after an insert, update
    // or delete.
    if (!feiertage.LoescheJahr()) {
        fehlerText(fehler, feiertage.GetFehlertext());
        return false;
    }
    return true;
}

// Inserts or updates by the same rule as saveRegion and also sets id only after success. The text
// is cut to 50 characters.
bool HolidayManager::saveName(int &id, int modus, int sprache, const QString &bez, QString *fehler)
{
    tuRegionFeiertageBez namen(m_connection);
    const bool neu = id == 0 || modus == 1;
    if (!neu) {
        namen.ID = id;
        namen.ReadSatz();
    } else {
        namen.InitSatz();
    }
    namen.Rec.Sprachcode = sprache;
    namen.Rec.Bez = bez.left(50);
    if (neu)
        namen.InsertSatz();
    else
        namen.UpdateSatz();
    if (namen.GetFehlercode() != 0) {
        fehlerText(fehler, namen.GetFehlertext());
        return false;
    }
    id = namen.ID;
    return true;
}

bool HolidayManager::deleteName(int id, QString *fehler)
{
    tuRegionFeiertageBez namen(m_connection);
    namen.ID = id;
    namen.DeleteSatz();
    if (namen.GetFehlercode() != 0) {
        fehlerText(fehler, namen.GetFehlertext());
        return false;
    }
    return true;
}

// Gives no error text; the caller learns only whether the determination succeeded.
bool HolidayManager::determine(int teil, int sprache, int jahr, int idRegion)
{
    tuRegionFeiertage feiertage(m_connection);
    return feiertage.ErmittleFeiertageRegion(teil, sprache, jahr, idRegion);
}

// An empty optional, not the value 0, asks for the names of all languages. Without a connection
// the list is empty and no query is made.
std::vector<HolidayManager::Name> HolidayManager::Namen(std::optional<int> sprache) const
{
    std::vector<Name> namen;
    if (!m_connection)
        return namen;
    THvbQuery q;
    q.SetConnection(m_connection);
    if (!sprache) {
        q.SetSQL(QStringLiteral("Select ID, Bez from REGIONFEIERTAGEBEZ Order By Bez"));
    } else {
        q.SetSQL(QStringLiteral(
            "Select * from REGIONFEIERTAGEBEZ Where Sprachcode = :Sprachcode Order By Bez"));
        q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(*sprache);
    }
    if (q.Open())
        for (; !q.Eof(); q.Next())
            namen.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                             q.FieldByName(QStringLiteral("Bez")).AsString()});
    return namen;
}
