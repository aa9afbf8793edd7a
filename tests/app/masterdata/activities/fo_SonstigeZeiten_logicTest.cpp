// The other times of a card and day: the list's overlap rule, the save of a whole day with its
// day row in one transaction on every engine, the edit dialog's checks against the list, the
// card's chart discs and its tachograph days, and the copy of a day to a range of days.

#include "fo_SonstigeZeiten_logic.h"

#include "TestSupport.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_SonstigeZeiten.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace TestEngines;

namespace {

// A time of day alone, as a fraction of a day: Uhr(8, 30) is 510 / 1440. A point in time needs the
// day added, which Eintrag does for both ends, so stored values are compared with the day plus
// Uhr.
TDateTime Uhr(int stunde, int minute = 0)
{
    return (stunde * 60 + minute) / 1440.0;
}

TRecSonstigeZeiten Eintrag(TDateTime tag, TDateTime von, TDateTime bis, int gruppe = 1)
{
    TRecSonstigeZeiten rec;
    rec.Mandant = 1;
    rec.ID_Karte = 7;
    rec.Datum = tag;
    rec.Beginn = tag + von;
    rec.Ende = tag + bis;
    rec.Zeitgruppe = gruppe;
    return rec;
}

TRecZeitGruppen Gruppen()
{
    TRecZeitGruppen g;
    g.Gruppen[1].Name = QStringLiteral("Urlaub");
    g.Gruppen[1].Kuerzel = QStringLiteral("U");
    g.Gruppen[1].Art = 1;
    return g;
}

int Nummern(const std::vector<SonstigeZeitMeldung> &meldungen)
{
    // The numbers in order as one figure: (084) then (156) gives 84156.
    int n = 0;
    // Each step shifts by three digits, so the figure shows both the numbers and their order, and
    // no message at all gives 0. Up to three messages of three digits fit an int.
    for (const SonstigeZeitMeldung &m : meldungen)
        n = n * 1000 + m.Nummer;
    return n;
}

} // namespace

TEST(SonstigeZeitenListe, PeriodsOverlapWhenEachBeginsBeforeTheOtherEnds)
{
    struct Fall
    {
        int vonH, vonM, bisH, bisM; // the listed item
        int neuVonH, neuVonM, neuBisH, neuBisM;
        bool ueber;
    };
    // The comparison is strict at the edges: 11:00-12:00 against 10:00-11:00 is free because 11:00
    // is not before 11:00. By that rule alone two empty periods at 10:00 would be free as well, so
    // an equal begin minute counts as an overlap by itself.
    const Fall faelle[] = {
        {11, 0, 12, 0, 10, 0, 11, 0, false}, // touching at 11:00
        {10, 30, 12, 0, 10, 0, 11, 0, true},
        {10, 15, 10, 45, 10, 0, 11, 0, true}, // enclosed
        {10, 0, 11, 0, 10, 0, 11, 0, true},   // identical
        {10, 0, 12, 0, 9, 0, 12, 0, true},    // same end, earlier begin
        {10, 0, 10, 0, 10, 0, 10, 0, true},   // same begin minute, empty periods
        {12, 0, 13, 0, 10, 0, 12, 0, false},
        {0, 0, 23, 59, 10, 0, 12, 0, true}, // a full day beside any entry
    };
    const TDateTime tag = EncodeDateTime(2024, 3, 4);
    for (const Fall &f : faelle) {
        TObjSonstigeZeiten liste(nullptr);
        liste.Hinzufuegen(Eintrag(tag, Uhr(f.vonH, f.vonM), Uhr(f.bisH, f.bisM)));
        // An index of -1 skips no item. Index 0 below leaves out the listed one, as is needed when
        // an item is edited and must not collide with its own old times.
        EXPECT_EQ(liste.Ueberschneidung(-1, tag + Uhr(f.neuVonH, f.neuVonM),
                                        tag + Uhr(f.neuBisH, f.neuBisM)),
                  f.ueber)
            << f.vonH << ":" << f.vonM << " against " << f.neuVonH << ":" << f.neuVonM;
        EXPECT_FALSE(liste.Ueberschneidung(0, tag + Uhr(f.neuVonH, f.neuVonM),
                                           tag + Uhr(f.neuBisH, f.neuBisM)))
            << "the skipped item is not compared";
    }
}

TEST(SonstigeZeitenListe, AddReplaceAndRemoveKeepOneItemPerBegin)
{
    const TDateTime tag = EncodeDateTime(2024, 3, 4);
    TObjSonstigeZeiten liste(nullptr);
    EXPECT_TRUE(liste.Hinzufuegen(Eintrag(tag, Uhr(8), Uhr(9))));
    EXPECT_TRUE(liste.Hinzufuegen(Eintrag(tag, Uhr(10), Uhr(11))));
    EXPECT_FALSE(liste.Hinzufuegen(Eintrag(tag, Uhr(8), Uhr(8, 30))));
    ASSERT_EQ(liste.GetListe().size(), 2U);
    EXPECT_DOUBLE_EQ(liste.GetListe()[0]->Rec.Ende, tag + Uhr(9)) << "the first stays unchanged";

    // Replacing moves the item to the end; a begin taken by another item is refused.
    EXPECT_TRUE(liste.Ersetzen(0, Eintrag(tag, Uhr(7), Uhr(9))));
    EXPECT_DOUBLE_EQ(liste.GetListe()[1]->Rec.Beginn, tag + Uhr(7));
    EXPECT_FALSE(liste.Ersetzen(1, Eintrag(tag, Uhr(10), Uhr(12))));
    ASSERT_EQ(liste.GetListe().size(), 2U);
    EXPECT_DOUBLE_EQ(liste.GetListe()[1]->Rec.Beginn, tag + Uhr(7)) << "the old item stays";

    // Index 5 does not exist and is ignored. The list is not kept in order of begin: after the
    // replacement it holds 10:00 and then 07:00, so index 0 removes the 10:00 item.
    liste.Loeschen(5);
    EXPECT_EQ(liste.GetListe().size(), 2U);
    liste.Loeschen(0);
    ASSERT_EQ(liste.GetListe().size(), 1U);
    EXPECT_DOUBLE_EQ(liste.GetListe()[0]->Rec.Beginn, tag + Uhr(7));
}

TEST(SonstigeZeitenEingabe, EndOfDayRuleAndBeginAfterEnd)
{
    // An end of 00:00 stands for 23:59, minute 1439, and seconds are cut off: 16:30:30 becomes
    // 16:30. A begin after the end gives a negative duration and is not carried over midnight.
    EXPECT_EQ(DateTimeToMinutes(SonstigeZeitEnde(Uhr(0))), 23 * 60 + 59);
    EXPECT_EQ(DateTimeToMinutes(SonstigeZeitEnde(Uhr(16, 30) + 30.0 / 86400)), 16 * 60 + 30);
    EXPECT_EQ(DateTimeToMinutes(SonstigeZeitDauer(Uhr(8), Uhr(16, 30))), 8 * 60 + 30);
    EXPECT_LT(SonstigeZeitDauer(Uhr(9), Uhr(8)), 0);

    TObjSonstigeZeiten liste(nullptr);
    const TDateTime tag = EncodeDateTime(2024, 3, 4);
    // In the check an end of 00:00 means the end of the day only beside a begin of 00:00:
    // 08:00-00:00 is reported with 84, while 00:00-00:00 passes and makeOtherTime stores it until
    // 23:59. With a null connection the entry is still checked by itself and against the list.
    SonstigeZeitEingabe e{tag, Uhr(8), Uhr(0), 1, {}, {}};
    EXPECT_EQ(Nummern(checkOtherTime(nullptr, liste, -1, 1, 7, e)), 84);
    e.Beginn = Uhr(0);
    EXPECT_EQ(Nummern(checkOtherTime(nullptr, liste, -1, 1, 7, e)), 0);
    const TRecSonstigeZeiten rec = makeOtherTime(Eintrag(tag, 0, 0), e, QStringLiteral("ANNA"));
    EXPECT_EQ(DateTimeToMinutes(rec.Ende - tag), 23 * 60 + 59) << "00:00-00:00 is the whole day";
    // Two inputs are wrong now. The check goes on after the first error and returns a message for
    // each, 84 and then 156, together with the name of the dialog field it belongs to.
    e.Beginn = Uhr(9);
    e.Ende = Uhr(8);
    e.Zeitgruppe = -1;
    const auto m = checkOtherTime(nullptr, liste, -1, 1, 7, e);
    EXPECT_EQ(Nummern(m), 84156) << "no group is reported besides the other error";
    ASSERT_EQ(m.size(), 2U);
    EXPECT_EQ(m[0].Feld, QStringLiteral("edBeginn"));
    EXPECT_EQ(m[1].Feld, QStringLiteral("cbZeitgruppe"));
    EXPECT_EQ(m[1].Text, MessageText(156));
}

namespace {

class SonstigeZeitenEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("TAGE"),
                 QStringLiteral("TAGEDATEIENREF"), QStringLiteral("SBKOPF")});
    }

    // The list starts empty; LeseSaetze has to be called to load a stored day. Mandant, ID_Karte
    // and Datum choose the day that is read and replaced, and the tenant and card match those
    // Eintrag puts into its records.
    std::unique_ptr<TObjSonstigeZeiten> Liste(TDateTime tag)
    {
        auto liste = std::make_unique<TObjSonstigeZeiten>(&m_connection);
        liste->SetGruppen(Gruppen());
        liste->Mandant = 1;
        liste->ID_Karte = 7;
        liste->Datum = tag;
        liste->Benutzer = QStringLiteral("DISPONENT1");
        return liste;
    }

    TDateTime Zeit(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(q.GetFieldNames().value(0)).AsDateTime();
    }

    // Writes a day row directly and without conversion, so callers pass UTC times; Datum is taken
    // from the begin. The tests use Satzart 300 for card-reader days and 100 for vehicle-unit
    // days, while the day row of the other times has 400.
    void Tag(int id, int mandant, int karte, int satzart, TDateTime beginn, TDateTime ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO TAGE (ID, Mandant, ID_Karte, ID_Fahrzeug, Satzart, "
                                "Datum, Beginn, Ende) VALUES (:ID, :M, :K, 3, :S, :D, :B, :E)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(satzart);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(DateOnly(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Makes the engine refuse the given operation on the table, whatever the row holds. Firebird
    // names the table before the operation, so its text has %2 ahead of %1 and the arguments keep
    // the same order for all engines.
    void Verweigere(const char *tabelle, const char *vorgang)
    {
        const QString t = QString::fromLatin1(tabelle), v = QString::fromLatin1(vorgang);
        QStringList sql;
        switch (GetParam()) {
        case TEngine::SQLite:
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE %1 ON %2 BEGIN SELECT "
                                  "RAISE(ABORT, 'verweigert'); END")
                       .arg(v, t);
            break;
        case TEngine::Firebird:
            sql << QStringLiteral("CREATE EXCEPTION verweigert 'verweigert'")
                << QStringLiteral("CREATE TRIGGER verweigert FOR %2 BEFORE %1 AS BEGIN "
                                  "EXCEPTION verweigert; END")
                       .arg(v, t);
            break;
        case TEngine::MariaDB:
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE %1 ON %2 FOR EACH ROW SIGNAL "
                                  "SQLSTATE '45000' SET MESSAGE_TEXT = 'verweigert'")
                       .arg(v, t);
            break;
        }
        QSqlQuery q(m_connection.SqlDatabase());
        for (const QString &s : sql)
            ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
    }

    const TDateTime m_tag = EncodeDateTime(2024, 3, 4); // a Monday
};

} // namespace

TEST_P(SonstigeZeitenEngine, SavingWritesTheDayAndItsDayRowAndAnEmptyListDeletesBoth)
{
    auto liste = Liste(m_tag);
    TRecSonstigeZeiten vormittag = Eintrag(m_tag, Uhr(8), Uhr(12));
    vormittag.Bemerkung1 = QString(300, QLatin1Char('x'));
    // The afternoon is added first, so a correct day row and the reading in begin order cannot
    // come from the order of the list. The day row runs from the earliest begin to the latest end,
    // 08:00 to 15:30, across the gap at 12:00-13:00.
    liste->Hinzufuegen(Eintrag(m_tag, Uhr(13), Uhr(15, 30)));
    liste->Hinzufuegen(vormittag);
    ASSERT_TRUE(liste->Speichern()) << liste->Fehler().toStdString();

    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where Satzart = 400 and "
                                    "ID_Karte = 7 and ID_Fahrzeug = -1")),
              1);
    EXPECT_NEAR(Zeit(QStringLiteral("Select Beginn from TAGE")), m_tag + Uhr(8), 1e-7);
    EXPECT_NEAR(Zeit(QStringLiteral("Select Ende from TAGE")), m_tag + Uhr(15, 30), 1e-7);
    EXPECT_EQ(Wert(QStringLiteral("Select ErfBenutzer from SONSTIGEZEITEN where Zeitgruppe = 1 "
                                  "order by Beginn")),
              QStringLiteral("DISPONEN"));
    // Bemerkung1 is cut to 256 of its 300 characters; the save does not fail on the longer text.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where Bemerkung1 = :B"),
                     {QString(256, QLatin1Char('x'))}),
              1);

    // Read back in begin order; a second save keeps one day row and updates it.
    auto wieder = Liste(m_tag);
    ASSERT_TRUE(wieder->LeseSaetze());
    ASSERT_EQ(wieder->GetListe().size(), 2U);
    EXPECT_NEAR(wieder->GetListe()[0]->Rec.Beginn, m_tag + Uhr(8), 1e-7);
    // Item 0 is the 08:00 entry, so only 13:00-15:30 remains and the day row's begin moves to
    // 13:00. The filled UpdBenutzer shows that the existing row was updated and not written anew.
    wieder->Loeschen(0);
    ASSERT_TRUE(wieder->Speichern());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 1);
    EXPECT_NEAR(Zeit(QStringLiteral("Select Beginn from TAGE")), m_tag + Uhr(13), 1e-7);
    EXPECT_EQ(Wert(QStringLiteral("Select UpdBenutzer from TAGE")), QStringLiteral("DISPONEN"));

    wieder->Loeschen(0);
    ASSERT_TRUE(wieder->Speichern());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 0);
}

TEST_P(SonstigeZeitenEngine, AFailedInsertUndoesTheWholeSave)
{
    auto liste = Liste(m_tag);
    liste->Hinzufuegen(Eintrag(m_tag, Uhr(8), Uhr(12)));
    ASSERT_TRUE(liste->Speichern());
    // The first save runs before the trigger exists. The second deletes the stored day before it
    // inserts the list again, so the old row is already gone when the insert fails. Without the
    // rollback the count would be 0, and a day row for the new list would end at 14:00.
    Verweigere("SONSTIGEZEITEN", "INSERT");
    liste->Hinzufuegen(Eintrag(m_tag, Uhr(13), Uhr(14)));
    EXPECT_FALSE(liste->Speichern());
    EXPECT_FALSE(liste->Fehler().isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN")), 1)
        << "the delete of the day is rolled back";
    EXPECT_NEAR(Zeit(QStringLiteral("Select Ende from TAGE")), m_tag + Uhr(12), 1e-7);
}

TEST_P(SonstigeZeitenEngine, EntriesAreCheckedAgainstChartDiscsInUtcAndTachographDays)
{
    // The disc and the tachograph day are stored in UTC while entries are typed in local time; the
    // fixed zone makes the difference one hour on these March days.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // A disc of card 7, 09:00-10:00 UTC = 10:00-11:00 local in winter.
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Satzart, "
                            "Datum, Beginn, Ende) VALUES (1, 1, 7, 3, 1000, :D, :B, :E)"));
    q.ParamByName(QStringLiteral("D")).SetAsDateTime(m_tag);
    q.ParamByName(QStringLiteral("B")).SetAsDateTime(m_tag + Uhr(9));
    q.ParamByName(QStringLiteral("E")).SetAsDateTime(m_tag + Uhr(10));
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    // A card-reader day of card 7 the next day, 06:00-14:00 UTC, and one of card 8.
    Tag(1, 1, 7, 300, m_tag + 1 + Uhr(6), m_tag + 1 + Uhr(14));
    Tag(2, 1, 8, 300, m_tag + 2 + Uhr(6), m_tag + 2 + Uhr(14));

    TObjSonstigeZeiten liste(&m_connection);
    struct Fall
    {
        int tag, von, bis;
        int meldung;
    };
    // The first case shows that the entry is converted: compared as typed, 09:00-10:00 would
    // coincide with the stored disc and give 157. The other way round, 14:00-16:00 on day 1 would
    // as typed only touch the end at 14:00, but as 13:00-15:00 UTC it overlaps by an hour.
    const Fall faelle[] = {
        {0, 9, 10, 0},    // 08:00-09:00 UTC, touching the disc
        {0, 9, 11, 157},  // 08:00-10:00 UTC: over the disc, entered in local time
        {0, 11, 12, 0},   // after it
        {0, 10, 11, 157}, // exactly the disc
        {1, 15, 16, 0},   // 14:00-15:00 UTC, touching the end of the tachograph day
        {1, 6, 7, 0},     // 05:00-06:00 UTC, touching its begin
        {1, 8, 9, 157},   // 07:00-08:00 UTC, inside it
        {1, 14, 16, 157}, // 13:00-15:00 UTC, over its end
        {2, 8, 9, 0},     // only card 8 has data that day
    };
    for (const Fall &f : faelle) {
        SonstigeZeitEingabe e{m_tag + f.tag, Uhr(f.von), Uhr(f.bis), 1, {}, {}};
        const auto m = checkOtherTime(&m_connection, liste, -1, 1, 7, e);
        EXPECT_EQ(Nummern(m), f.meldung) << "day " << f.tag << " " << f.von << "-" << f.bis;
    }
}

TEST_P(SonstigeZeitenEngine, CopyingWritesTheWorkingDaysWithoutAnyDayRow)
{
    auto liste = Liste(m_tag - 3); // Friday 1 March
    liste->Hinzufuegen(Eintrag(m_tag - 3, Uhr(8), Uhr(16)));
    ASSERT_TRUE(liste->Speichern());
    // A vehicle-unit day of the card on Wednesday in another tenant still counts.
    Tag(50, 2, 7, 100, m_tag + 2 + Uhr(6), m_tag + 2 + Uhr(8));

    const QDate montag(2024, 3, 4), sonntag(2024, 3, 10);
    const SonstigeZeitenKopie k =
        copyOtherTimes(&m_connection, *liste, montag, sonntag, false, false, m_tag - 3);
    // Of Monday to Friday, Wednesday already has a day row and is skipped; the other four are
    // written. Saturday and Sunday are left out by the two flags and not counted, otherwise
    // Uebersprungen would be 3.
    EXPECT_EQ(k.Geschrieben, 4);
    EXPECT_EQ(k.Uebersprungen, 1);
    EXPECT_EQ(k.Fehlgeschlagen, 0);
    // The list must still stand on its own day after the copy, or a later save through it would go
    // to another date.
    EXPECT_DOUBLE_EQ(liste->Datum, m_tag - 3);
    // The saved Friday 1 March and the four copies make 5; the vehicle-unit row has another
    // Satzart and is not in this count.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where Satzart = 400")), 5);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN")), 5);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where Datum = :D"),
                     {QVariant::fromValue(DateTimeToQDateTime(m_tag + 2))}),
              0);
    EXPECT_NEAR(Zeit(QStringLiteral("Select max(Beginn) from SONSTIGEZEITEN")), m_tag + 4 + Uhr(8),
                1e-7)
        << "Friday 8 March is the last day written";

    // With the Saturday box only Saturday is new; every other day has its row now.
    const SonstigeZeitenKopie s =
        copyOtherTimes(&m_connection, *liste, montag, sonntag, true, false, m_tag - 3);
    // Monday to Friday are skipped now, four because of the first copy's rows and Wednesday
    // because of its vehicle-unit day. The Sunday flag is still off, so that day is not counted.
    EXPECT_EQ(s.Geschrieben, 1);
    EXPECT_EQ(s.Uebersprungen, 5);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, SonstigeZeitenEngine, AllEngines, PrintEngine);
