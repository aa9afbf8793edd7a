// The gathering of archived driver activities into one keyed, merged event list: card files
// whose activity records are written here by the encoding of Annex IB (CardActivityDailyRecord,
// ActivityChangeInfo), archived as card-reader and vehicle-unit card downloads; other times,
// chart discs and corrections in their tables; on every engine.

#include "ActivityCardFile.h"
#include "TestSupport.h"
#include "activity_gathering.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using TestEngines::AllEngines;
using TestEngines::PrintEngine;

// TDateTime counts days, so a time of day is a fraction: 06:30 is (6 * 60 + 30) / 1440 = 0.2708 of
// a day. Without hours and minutes the result is midnight.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d) + (h * 60 + mi) / 1440.0;
}

using Wechsel = ActivityCardFile::Change;
using KartenTag = ActivityCardFile::Day;

QByteArray kartendatei(const std::vector<KartenTag> &tage)
{
    return ActivityCardFile::CardFile(tage);
}

/** 10 March 2026: rest, driving, break, driving, work, rest (minutes of the day, UTC). */
const KartenTag kTag10{QDate(2026, 3, 10),
                       {{0, 0}, {360, 3}, {630, 0}, {675, 3}, {840, 2}, {960, 0}}};
/** 11 March: unknown without card to 08:00, driving to 09:00, work entered by hand to 12:00. */
const KartenTag kTag11{QDate(2026, 3, 11), {{0, 0, 1, 0}, {480, 3}, {540, 2, 1, 1}, {720, 0}}};
// A day lists the minute at which each activity starts and gives no ends: an entry runs to the
// next one or to midnight. So {360, 3} followed by {630, 0} on 10 March is driving from 06:00 to
// 10:30, and the single entry here is rest for the whole of 12 March.
const KartenTag kTag12{QDate(2026, 3, 12), {{0, 0}}};

struct Erwartet
{
    TDateTime beginn, ende;
    int typ;
};

// Gives each engine test its tables and an archive directory. The helpers build the chain a
// reading follows: a card in KARTEN, a day row in TAGE that names the card, and an archive row
// whose path and name lead to the card file on disk.
class ActivityGatheringEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"), QStringLiteral("TAGE"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("SBKOPF"),
                 QStringLiteral("SBEREIGNISSE"), QStringLiteral("EDITDIGITALEDATEN")});
        // A skip or fatal failure inside Anlegen returns from Anlegen alone, so SetUp has to ask
        // before it goes on.
        if (Stopped())
            return;
        m_archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(m_archiv));
    }

    // Two columns are derived from the arguments: NachVorname is the joined names in capitals,
    // such as MUSTERMAX, and Identnummer the first 14 characters of the number, so
    // DRIVER0000000100 gives DRIVER00000001.
    void karte(int id, const QString &nummer, const QString &nachname, const QString &vorname)
    {
        ASSERT_TRUE(Exec(
            QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                           "Nachname, Vorname, NachVorname, Mitgliedsstaat, "
                           "Identnummer) values (%1, 1, 1, '%2', '%3', '%4', '%5', "
                           "18, '%6')")
                .arg(id)
                .arg(nummer, nachname, vorname, (nachname + vorname).toUpper(), nummer.left(14))));
    }

    /** An archive file row (and the file unless `schreiben` is false). */
    void archivdatei(int id, const QString &name, const QByteArray &inhalt, bool schreiben = true)
    {
        if (schreiben) {
            QFile f(QDir(m_archiv).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        // The row is written in both cases. Without the file it points at nothing, which is how a
        // test gets a missing archive file.
        ASSERT_TRUE(Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                        "Dateipfad) values (%1, 1, '%2', '%3')")
                             .arg(id)
                             .arg(name, m_archiv)));
    }

    // Ties a card to an archive file for one day. The tests pass -1 where a row has no vehicle or
    // no archive file.
    void tag(int id, int satzart, int karte, TDateTime datum, int archivdatei, int fahrzeug = -1)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        // The numbers, not the positions, decide which argument lands where: archivdatei is the
        // fourth arg and fills %4 at the end, fahrzeug is the fifth and fills %5 before the date.
        // Swapping the arg calls would swap the columns.
        q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, ID_ArchivDatei) values (%1, 1, %2, %3, %5, :D, %4)")
                     .arg(id)
                     .arg(satzart)
                     .arg(karte)
                     .arg(archivdatei)
                     .arg(fahrzeug));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Selects the single day 10 March: both ends of the period name the same day, so the end day
    // counts as included. The array has four places, and a test that wants fewer kinds of row
    // repeats one, as in {200, 300, 300, 300}.
    GatheringSelection auswahl(std::array<int, 4> satzart)
    {
        GatheringSelection a;
        a.Satzart = satzart;
        a.Datum = true;
        a.DatumVon = at(2026, 3, 10);
        a.DatumBis = at(2026, 3, 10);
        a.Sprache = 0;
        return a;
    }

    QString m_archiv;
};

INSTANTIATE_TEST_SUITE_P(Engines, ActivityGatheringEngine, AllEngines, PrintEngine);

TEST_P(ActivityGatheringEngine, MergesOneDayOfCardReaderAndVuCardFilesWithCounts)
{
    const QByteArray datei = kartendatei({kTag10, kTag11, kTag12});
    karte(1, QStringLiteral("DRIVER0000000100"), QStringLiteral("Muster"), QStringLiteral("Max"));
    archivdatei(1, QStringLiteral("C_leser.ddd"), datei);
    archivdatei(2, QStringLiteral("C_fe.ddd"), datei);
    archivdatei(3, QStringLiteral("C_fehlt.ddd"), {}, false);
    // Rows 1 and 2 point at two files with the same content, which must lead to one event list.
    // Rows 3 and 4 both name the file that is not on disk.
    tag(1, 300, 1, at(2026, 3, 10), 1);
    tag(2, 200, 1, at(2026, 3, 10), 2);
    tag(3, 300, 1, at(2026, 3, 10), 3, 2);
    tag(4, 200, 1, at(2026, 3, 10), 3, 2);

    ActivityGathering g(GatheringVariant::Protokoll);
    g.SetSelection(auswahl({200, 300, 300, 300}));
    // A missing archive file does not make the reading fail; it is reported through Fehler
    // instead.
    ASSERT_TRUE(g.LeseDaten(&m_connection));
    EXPECT_FALSE(g.Veraltet());
    EXPECT_EQ(g.Selektiert(), 4);

    // The activities the records encode, each found in one C and one CR file.
    const std::vector<Erwartet> erwartet = {
        {at(2026, 3, 10, 0, 0), at(2026, 3, 10, 6, 0), 0},
        {at(2026, 3, 10, 6, 0), at(2026, 3, 10, 10, 30), 3},
        {at(2026, 3, 10, 10, 30), at(2026, 3, 10, 11, 15), 0},
        {at(2026, 3, 10, 11, 15), at(2026, 3, 10, 14, 0), 3},
        {at(2026, 3, 10, 14, 0), at(2026, 3, 10, 16, 0), 2},
        {at(2026, 3, 10, 16, 0), at(2026, 3, 11, 0, 0), 0},
    };
    const auto &liste = g.Ereignisliste();
    ASSERT_EQ(liste.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        const TObjUniEreignis &e = *liste[i];
        // The tolerance is in days: 1e-6 is about 0.09 seconds, enough for rounding and far below
        // a minute.
        EXPECT_NEAR(e.Beginn, erwartet[i].beginn, 1e-6);
        EXPECT_NEAR(e.Ende, erwartet[i].ende, 1e-6);
        EXPECT_NEAR(e.Dauer, erwartet[i].ende - erwartet[i].beginn, 1e-6);
        EXPECT_EQ(e.Typ, erwartet[i].typ);
        // Merging shows in the counters: the second file raises a count and adds no second event.
        EXPECT_EQ(e.Zaehler[0], 1); // C
        EXPECT_EQ(e.Zaehler[1], 1); // CR
        EXPECT_EQ(e.Zaehler[2], 0); // M
        EXPECT_EQ(e.Herkunft, 3);
        EXPECT_EQ(e.ID_Karte, 1);
        EXPECT_EQ(e.Name, QStringLiteral("Muster, Max"));
        EXPECT_EQ(e.Datum, at(2026, 3, 10));
    }
    // The missing file: one message although two rows name it.
    ASSERT_EQ(g.Fehler().size(), 1);
    EXPECT_TRUE(g.Fehler().first().startsWith(QStringLiteral("(133)")));
    EXPECT_TRUE(g.Fehler().first().contains(QStringLiteral("C_fehlt.ddd")));
}

TEST_P(ActivityGatheringEngine, TimesWithoutInsertedCardFollowTheOptions)
{
    karte(1, QStringLiteral("DRIVER0000000100"), QStringLiteral("Muster"), QStringLiteral("Max"));
    archivdatei(1, QStringLiteral("C.ddd"), kartendatei({kTag10, kTag11, kTag12}));
    tag(1, 300, 1, at(2026, 3, 11), 1);
    struct Fall
    {
        GatheringVariant variant;
        bool manuell, unbekannt;
        std::vector<Erwartet> erwartet;
    };
    // In kTag11 the entry at minute 0 has activity 0, yet the span is expected as kind 4, because
    // its third value 1 and fourth value 0 mark it as unknown without a card. The work entry at
    // minute 540 has 1 in both places and keeps its own kind 2.
    const Erwartet unbekannt{at(2026, 3, 11, 0, 0), at(2026, 3, 11, 8, 0), 4};
    const Erwartet lenken{at(2026, 3, 11, 8, 0), at(2026, 3, 11, 9, 0), 3};
    const Erwartet manuell{at(2026, 3, 11, 9, 0), at(2026, 3, 11, 12, 0), 2};
    const Erwartet ruhe{at(2026, 3, 11, 12, 0), at(2026, 3, 12, 0, 0), 0};
    // Switching an option off removes just its own span: manuell the one from 09:00 to 12:00,
    // unbekannt the one from 00:00 to 08:00. The neighbours are not stretched to fill the gap. The
    // last case sets both options against its result, which shows that the check run does not
    // follow them.
    const Fall faelle[] = {
        {GatheringVariant::Protokoll, true, true, {unbekannt, lenken, manuell, ruhe}},
        {GatheringVariant::Protokoll, false, true, {unbekannt, lenken, ruhe}},
        {GatheringVariant::Protokoll, true, false, {lenken, manuell, ruhe}},
        {GatheringVariant::Protokoll, false, false, {lenken, ruhe}},
        // The check run takes manual entries, never undetermined times.
        {GatheringVariant::Pruefung, false, true, {lenken, manuell, ruhe}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(::testing::Message() << int(f.variant) << f.manuell << f.unbekannt);
        ActivityGathering g(f.variant);
        GatheringSelection a = auswahl({300, 300, 300, 300});
        a.DatumVon = a.DatumBis = at(2026, 3, 11);
        a.UngesteckteZeiten = f.manuell;
        a.UnbekannteZeiten = f.unbekannt;
        g.SetSelection(a);
        ASSERT_TRUE(g.LeseDaten(&m_connection));
        const auto &liste = g.Ereignisliste();
        ASSERT_EQ(liste.size(), f.erwartet.size());
        for (std::size_t i = 0; i < liste.size(); ++i) {
            EXPECT_NEAR(liste[i]->Beginn, f.erwartet[i].beginn, 1e-6) << i;
            EXPECT_NEAR(liste[i]->Ende, f.erwartet[i].ende, 1e-6) << i;
            EXPECT_EQ(liste[i]->Typ, f.erwartet[i].typ) << i;
        }
    }
}

TEST_P(ActivityGatheringEngine, OtherTimesChartDiscsAndTheCardList)
{
    karte(1, QStringLiteral("DF0000000000001"), QStringLiteral("Alpha"), QStringLiteral("Anna"));
    karte(2, QStringLiteral("DF0000000000002"), QStringLiteral("Beta"), QStringLiteral("Bert"));
    {
        tuEinstellungen einstellungen(&m_connection);
        // The index in Gruppen is the value the Zeitgruppe column holds. Art is one higher than
        // the event kind: 1 becomes kind 0 and 3 becomes kind 2, which leaves 0 free for a group
        // without an activity.
        TRecZeitGruppen gruppen;
        gruppen.Gruppen[0].Name = QStringLiteral("Urlaub");
        gruppen.Gruppen[0].Art = 1; // counts as rest
        gruppen.Gruppen[1].Name = QStringLiteral("Werkstatt");
        gruppen.Gruppen[1].Art = 3; // counts as work
        gruppen.Gruppen[2].Name = QStringLiteral("Notiz");
        gruppen.Gruppen[2].Art = 0; // not set: no activity
        einstellungen.SetZeitGruppen(1, 0, gruppen);
    }
    int id = 1;
    for (const auto &[gruppe, von, bis] :
         {std::tuple{1, 8, 10}, std::tuple{2, 10, 11}, std::tuple{0, 12, 13}}) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, "
                                "Beginn, Ende, Zeitgruppe) values (%1, 1, 1, :D, :B, :E, %2)")
                     .arg(id++)
                     .arg(gruppe));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(at(2026, 3, 10));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(at(2026, 3, 10, von));
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(at(2026, 3, 10, bis));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // Just card 1 gets a day row, without an archive file. Beta has none and is still expected in
    // the lists below, so a chart disc does not need one to be found.
    tag(1, 400, 1, at(2026, 3, 10), -1);
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) "
                                    "values (5, 1, 'VIN5', 13, 'B-XY 12')")));
    // Both cards get a disc for the same vehicle. The card ID doubles as the ID of the head row
    // and of its event, so ID_SBKopf below matches the head.
    for (int karteId : {1, 2}) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende, Team, Satzart) values (%1, 1, %1, 5, :D, :B, :E, 1, "
                                "1000)")
                     .arg(karteId));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(at(2026, 3, 10));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(at(2026, 3, 10, 14));
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(at(2026, 3, 10, 18));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        // The head runs to 18:00 but its one event ends at 16:30. The expected lists show 16:30,
        // so the span comes from the event.
        q.SetSQL(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) "
                                "values (%1, %1, :B, :E, 3)")
                     .arg(karteId));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(at(2026, 3, 10, 14));
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(at(2026, 3, 10, 16, 30));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    struct Fall
    {
        GatheringVariant variant;
        QString ids;
        QStringList erwartet; // "name kind begin-end text registration"
    };
    // Empty parts leave their blanks in the expected texts: an other time has no registration and
    // ends in a blank, and a chart disc in the check run has no kind text, so two blanks precede
    // the registration. The registration differs as well, D B-XY 12 in the protocol and D/B-XY 12
    // in the check run.
    const Fall faelle[] = {
        // The protocol lists every other time as kind 5 with its group's name.
        {GatheringVariant::Protokoll,
         QString(),
         {QStringLiteral("Alpha 5 08:00-10:00 Werkstatt "),
          QStringLiteral("Alpha 5 10:00-11:00 Notiz "),
          QStringLiteral("Alpha 5 12:00-13:00 Urlaub "),
          QStringLiteral("Alpha 3 14:00-16:30 LZ D B-XY 12"),
          QStringLiteral("Beta 3 14:00-16:30 LZ D B-XY 12")}},
        // The check run takes the group's activity kind and drops groups without one.
        {GatheringVariant::Pruefung,
         QString(),
         {QStringLiteral("Alpha 2 08:00-10:00 Werkstatt "),
          QStringLiteral("Alpha 0 12:00-13:00 Urlaub "),
          QStringLiteral("Alpha 3 14:00-16:30  D/B-XY 12"),
          QStringLiteral("Beta 3 14:00-16:30  D/B-XY 12")}},
        {GatheringVariant::Pruefung,
         QStringLiteral(";2;"),
         {QStringLiteral("Beta 3 14:00-16:30  D/B-XY 12")}},
        // A list that is not a list of IDs selects nothing instead of everything.
        {GatheringVariant::Pruefung, QStringLiteral(";2) or (1=1;"), {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(::testing::Message() << int(f.variant) << f.ids.toStdString());
        ActivityGathering g(f.variant);
        GatheringSelection a = auswahl({400, 400, 400, 400});
        a.Schaublatt = true;
        a.KartenAuswahl = !f.ids.isEmpty();
        a.SelectedFahrerIDs = f.ids;
        g.SetSelection(a);
        ASSERT_TRUE(g.LeseDaten(&m_connection));
        QStringList ist;
        for (const TObjUniEreignis *e : g.Ereignisliste())
            ist << QStringLiteral("%1 %2 %3-%4 %5 %6")
                       .arg(e->Nachname)
                       .arg(e->Typ)
                       .arg(DateTimeToQDateTime(e->Beginn).toString(QStringLiteral("HH:mm")),
                            DateTimeToQDateTime(e->Ende).toString(QStringLiteral("HH:mm")),
                            e->TypText, e->Uebernahmetext);
        EXPECT_EQ(ist, f.erwartet);
    }
}

TEST_P(ActivityGatheringEngine, CancelledReadingLeavesTheDataStale)
{
    karte(1, QStringLiteral("DRIVER0000000100"), QStringLiteral("Muster"), QStringLiteral("Max"));
    archivdatei(1, QStringLiteral("C.ddd"), kartendatei({kTag10, kTag11, kTag12}));
    tag(1, 300, 1, at(2026, 3, 10), 1);
    tag(2, 300, 1, at(2026, 3, 11), 1);
    ActivityGathering g(GatheringVariant::Pruefung);
    GatheringSelection a = auswahl({300, 300, 300, 300});
    a.DatumBis = at(2026, 3, 11);
    g.SetSelection(a);
    // As a click on "Abbrechen" while the first select is open.
    g.OnSelektiert = [&g](int) { g.Cancel(); };
    // A cancelled reading still returns true, so a caller has to ask Veraltet to learn that the
    // data is not up to date.
    ASSERT_TRUE(g.LeseDaten(&m_connection));
    EXPECT_EQ(g.Anzahl(), 0u);
    EXPECT_TRUE(g.Veraltet());
    // The next reading runs again and reads everything.
    g.OnSelektiert = nullptr;
    // The callback had to be cleared first, since it would cancel this run too. The selection set
    // above is still in force.
    ASSERT_TRUE(g.LeseDaten(&m_connection));
    EXPECT_FALSE(g.Veraltet());
    EXPECT_EQ(g.Anzahl(), 6u + 3u); // 11 March without its undetermined time
}

// ---------------------------------------------------------------------------------------------
// Merging without a database

TRecUniEreignis ereignis(const QString &karte, TDateTime beginn, TDateTime ende, int typ,
                         std::array<int, 3> zaehler = {}, int herkunft = 3)
{
    // The names are the same in each record, so the tests tell drivers apart by card number. The
    // counters stand for C, CR and M files, in that order.
    TRecUniEreignis e;
    e.Kartennummer = karte;
    e.Nachname = QStringLiteral("Muster");
    e.Vorname = QStringLiteral("Max");
    e.Beginn = beginn;
    e.Ende = ende;
    e.Typ = typ;
    e.Zaehler = zaehler;
    e.Herkunft = std::uint8_t(herkunft);
    return e;
}

TEST(ActivityGathering, EqualSpansMergeAndDifferentActivitiesStayApart)
{
    ActivityGathering g(GatheringVariant::Pruefung);
    const QString k = QStringLiteral("DF1");
    // These three records agree in card, span and kind, so they become one event and their
    // counters add up: {1, 0, 0} + {0, 1, 0} + {0, 0, 1} = {1, 1, 1}.
    g.AddEreignis(ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9), 3, {1, 0, 0}));
    g.AddEreignis(ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9), 3, {0, 1, 0}));
    g.AddEreignis(ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9), 3, {0, 0, 1}, 7));
    // Same minutes, another activity: kept as an event of its own.
    g.AddEreignis(ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9), 2, {1, 0, 0}));
    // Another driver's card under the same names: apart as well (card number in the key).
    g.AddEreignis(ereignis(QStringLiteral("DF2"), at(2026, 3, 10, 6), at(2026, 3, 10, 9), 3));
    const auto &l = g.Ereignisliste();
    ASSERT_EQ(l.size(), 3u);
    // Kind 2 went in after kind 3 but comes first: with card and span equal, the kind decides the
    // order. DF2 has the same span and kind as l[1] and follows by its card number.
    EXPECT_EQ(l[0]->Typ, 2);
    EXPECT_EQ(l[0]->Zaehler, (std::array<std::int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(l[1]->Typ, 3);
    EXPECT_EQ(l[1]->Zaehler, (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(l[1]->Herkunft, 7); // the origin of the file read last
    EXPECT_EQ(l[2]->Kartennummer, QStringLiteral("DF2"));
}

TEST(ActivityGathering, CorrectionsMergeIntoTheSpanTheyCorrect)
{
    ActivityGathering g(GatheringVariant::Protokoll);
    const QString k = QStringLiteral("DF1");
    TRecUniEreignis karte = ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9), 3, {0, 1, 0});
    karte.Uebernahmetext = QStringLiteral("D B-XY 12");
    g.AddEreignis(karte);
    // A first correction of that span: work instead of driving, to 09:30.
    TRecUniEreignis k1 = ereignis(k, at(2026, 3, 10, 6), at(2026, 3, 10, 9, 30), 3, {}, 3);
    // A correction carries two spans. TypBeginn and TypEnde name the recorded one, 06:00 to 09:00,
    // while Beginn and Ende hold the new one, 06:00 to 09:30. Likewise Typ stays at the recorded 3
    // and TypEdit holds the new kind 2.
    k1.Bearbeitet = 1;
    k1.LfdNr = 1;
    k1.TypEdit = 2;
    k1.TypBeginn = at(2026, 3, 10, 6);
    k1.TypEnde = at(2026, 3, 10, 9);
    k1.Bemerkung = QStringLiteral("Ladung");
    g.AddEreignis(k1);
    // Two later corrections of one other span: only the first is listed.
    for (int lfd : {2, 3}) {
        TRecUniEreignis k2 = ereignis(k, at(2026, 3, 10, 12), at(2026, 3, 10, 13), 0, {}, 3);
        k2.Bearbeitet = 1;
        k2.LfdNr = lfd;
        // The two get different kinds, 1 and 2, so the checks on l[1] can tell which of them was
        // kept.
        k2.TypEdit = lfd == 2 ? 1 : 2;
        g.AddEreignis(k2);
    }
    const auto &l = g.Ereignisliste();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Bearbeitet, 1);
    EXPECT_EQ(l[0]->TypEdit, 2);
    EXPECT_EQ(l[0]->Typ, 3);
    EXPECT_NEAR(l[0]->Beginn, at(2026, 3, 10, 6), 1e-9);
    EXPECT_NEAR(l[0]->Ende, at(2026, 3, 10, 9, 30), 1e-9);
    // Dauer follows the corrected span: 09:30 less 06:00 is 3.5 hours, or 3.5 / 24 of a day.
    EXPECT_NEAR(l[0]->Dauer, 3.5 / 24, 1e-9);
    EXPECT_EQ(l[0]->Bemerkung, QStringLiteral("Ladung"));
    EXPECT_EQ(l[0]->Uebernahmetext, QStringLiteral("D B-XY 12"));
    // The correction brought no counters and no registration text, so both must survive from the
    // card event.
    EXPECT_EQ(l[0]->Zaehler, (std::array<std::int32_t, 3>{0, 1, 0}));
    EXPECT_EQ(l[1]->TypEdit, 1);
    EXPECT_EQ(l[1]->LfdNr, 2);
}

TEST(ActivityGathering, PeriodTestsOfTheVariants)
{
    TestSupport::TimeZoneGuard zone(
        "Europe/Berlin"); // UTC+1 in March before the change to summer time
    struct Fall
    {
        GatheringVariant variant;
        int zeitdarstellung;
        TDateTime beginn, ende;
        bool gelistet;
        TDateTime beginnIst, endeIst, tagIst;
    };
    // Disposition cuts an event to the period: 22:00 to 02:00 becomes 00:00 to 02:00, and one that
    // runs past the last day ends at 23:59:59.999. An event that starts at the midnight after the
    // last day is outside.
    const Fall faelle[] = {
        // Local time: 09.03. 22:30-23:00 UTC is 23:30-24:00 local, a day before the period.
        {GatheringVariant::Pruefung, 1, at(2026, 3, 9, 22, 30), at(2026, 3, 9, 23), false},
        // 09.03. 23:30 UTC is 10.03. 00:30 local: inside.
        {GatheringVariant::Pruefung, 1, at(2026, 3, 9, 23, 30), at(2026, 3, 10, 1), true,
         at(2026, 3, 10, 0, 30), at(2026, 3, 10, 2), at(2026, 3, 10)},
        {GatheringVariant::Protokoll, 1, at(2026, 3, 9, 22, 30), at(2026, 3, 9, 23), false},
        // Times as stored: the same event belongs to the 09.03. but is not dropped.
        {GatheringVariant::Pruefung, 0, at(2026, 3, 9, 22, 30), at(2026, 3, 9, 23), true,
         at(2026, 3, 9, 22, 30), at(2026, 3, 9, 23), at(2026, 3, 9)},
        // Disposition: clipped to the period, day of the clipped begin.
        {GatheringVariant::Disposition, 0, at(2026, 3, 9, 22), at(2026, 3, 10, 2), true,
         at(2026, 3, 10), at(2026, 3, 10, 2), at(2026, 3, 10)},
        {GatheringVariant::Disposition, 0, at(2026, 3, 12, 23), at(2026, 3, 13, 1), true,
         at(2026, 3, 12, 23), at(2026, 3, 12, 23, 59) + 59.999 / 86400, at(2026, 3, 12)},
        {GatheringVariant::Disposition, 0, at(2026, 3, 13, 0), at(2026, 3, 13, 1), false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << int(f.variant) << " " << f.zeitdarstellung << " " << f.beginn);
        ActivityGathering g(f.variant);
        GatheringSelection a;
        a.Datum = true;
        a.DatumVon = at(2026, 3, 10);
        a.DatumBis = at(2026, 3, 12);
        a.Zeitdarstellung = f.zeitdarstellung;
        g.SetSelection(a);
        g.AddEreignis(ereignis(QStringLiteral("DF1"), f.beginn, f.ende, 3));
        ASSERT_EQ(g.Anzahl(), f.gelistet ? 1u : 0u);
        // An unlisted case leaves the list empty, and front() on it would be undefined.
        if (!f.gelistet)
            continue;
        const TObjUniEreignis &e = *g.Ereignisliste().front();
        EXPECT_NEAR(e.Beginn, f.beginnIst, 1e-7);
        EXPECT_NEAR(e.Ende, f.endeIst, 1e-7);
        // Datum is compared exactly: it has to be a whole day, taken from the begin after
        // conversion and clipping.
        EXPECT_EQ(e.Datum, f.tagIst);
    }
    // The local-time queries begin at the local midnight of the day before, as UTC.
    ActivityGathering g(GatheringVariant::Pruefung);
    GatheringSelection a;
    a.Datum = true;
    a.DatumVon = at(2026, 3, 10);
    a.DatumBis = at(2026, 3, 12);
    a.Zeitdarstellung = 1;
    g.SetSelection(a);
    TDateTime von = 0, bis = 0;
    g.GetZeitraum(von, bis);
    // Local midnight of 9 March, one day before DatumVon, is 23:00 UTC on 8 March.
    EXPECT_NEAR(von, at(2026, 3, 8, 23), 1e-7);
    // The end gets no extra day: 12 March 23:59:59.999 local is 22:59:59.999 UTC.
    EXPECT_NEAR(bis, at(2026, 3, 12, 22, 59) + 59.999 / 86400, 1e-7);
}

TEST(ActivityGathering, SelectedIdsAreIntegersOnly)
{
    struct Fall
    {
        const char *liste;
        bool ok;
        std::vector<int> ids;
    };
    // A good list keeps its order, 12 before 7. One bad entry spoils the whole list: ;12;x; yields
    // no ID, not even 12. The forms 1e3 and +5 are refused as well, although they can be read as
    // numbers.
    const Fall faelle[] = {
        {";12;7;", true, {12, 7}},   {"", true, {}},       {";12;x;", false, {}},
        {";1) or (1=1;", false, {}}, {";1e3;", false, {}}, {";+5;", false, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.liste);
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // ok untouched.
        bool ok = !f.ok;
        EXPECT_EQ(ParseSelectedIDs(QString::fromLatin1(f.liste), &ok), f.ids);
        EXPECT_EQ(ok, f.ok);
    }
}

} // namespace
