// The tracking monitor's configurator and monitor windows on an embedded database made by the
// data module: a failed start loads nothing, drops queue their commands, moves and copies between
// monitors, positions and speeds of a refresh, the store after closing, and the program itself.
#include "TestSupport.h"
#include "TrackingMonitorTx.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_TrackingBase.h"
#include "fo_TrackingMonitorMain.h"
#include "message_answers.h"
#include "settings_file.h"
#include "single_instance.h"
#include "tracking_monitor_start.h"
#include "tracking_test_database.h"
#include "tu_Benutzer.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "un_MonitorData.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using TestKit::control;

namespace {

// Four vehicles with assignments 1 to 4 on devices 101 to 104, and one driver with assignment 5 on
// device 105. Tests first store their monitors and fixes and then start the configurator, which
// loads what it finds.
class TrackingMonitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeTrackingDatabase(m_dir, DM, AdminID));
        // The settings path inside the temporary directory. The program test passes it on the
        // command line, and the instance probe needs the same path.
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        for (int i = 1; i <= 4; ++i) {
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                                "(%1, 1, 1, 'F-TM %1', 'VIN%1')")
                     .arg(i));
            Zuweisung(i, 0, i, 100 + i);
        }
        // The surname consists of characters with a meaning in HTML, for the check that the info
        // window escapes them.
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Nachname, Vorname, Kartentyp, "
                            "Mitgliedsstaat, Kartennummer, Identnummer) values (9, 1, '<b>&', '', "
                            "1, 1, 'DF00000000000001', 'DF000000000000')"));
        // With Bereich 1 the fourth column's value refers to a card, here KARTEN 9; with 0, as in
        // the loop above, it refers to a vehicle.
        Zuweisung(5, 1, 9, 105);
    }

    void TearDown() override
    {
        // The windows are local to the tests and already gone here. The data module has to go
        // before m_dir is destroyed, so that the database is closed when its directory is removed.
        DM.reset();
        SetUserMessageHandler({});
        SetIniFileName(QString());
        SetUnattendedMode(true);
    }

    bool Exec(const QString &sql, const QVariantList &werte = {})
    {
        // Opens the database on first use, so a test or SetUp need not care whether the data
        // module is connected yet.
        if (!DM->IstVerbunden())
            DM->OpenDatabase();
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < werte.size() && i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.at(i));
        const bool ok = q.ExecSQL();
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(ok) << q.LastErrorText().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    // Every assignment is valid from one day before Beginn to one day after it. Fixes outside that
    // span must not reach a row.
    void Zuweisung(int id, int bereich, int stamm, int geraet)
    {
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(QStringLiteral("insert into ZUWEISUNGEN (ID, Mandant, Bereich, Bezeichnung, "
                                "ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) values (:ID, 1, :B, "
                                ":N, :S, :G, :Ab, :Bis)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("B")).SetAsInteger(bereich);
        q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("Zuweisung %1").arg(id));
        q.ParamByName(QStringLiteral("S")).SetAsInteger(stamm);
        q.ParamByName(QStringLiteral("G")).SetAsInteger(geraet);
        q.ParamByName(QStringLiteral("Ab")).SetAsDateTime(Beginn - 1);
        q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(Beginn + 1);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Stores a fix with its own speed 0, so that any other speed a row shows was computed from two
    // fixes. The IDs count up across all devices.
    void Position(int geraet, TDateTime t, double lat, double lon)
    {
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(QStringLiteral("insert into TMGPSDATEN (ID, ID_Geraete, Datum, gpsLat, gpsLng, "
                                "gpsAlt, gpsDatum, gpsGeschw, gpsRC) values (:ID, :G, :T, :La, "
                                ":Lo, 100, :T2, 0, 1)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(++m_gpsID);
        q.ParamByName(QStringLiteral("G")).SetAsInteger(geraet);
        q.ParamByName(QStringLiteral("T")).SetAsDateTime(t);
        q.ParamByName(QStringLiteral("La")).SetAsFloat(lat);
        q.ParamByName(QStringLiteral("Lo")).SetAsFloat(lon);
        q.ParamByName(QStringLiteral("T2")).SetAsDateTime(t);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Saves a monitor for the administrator. The order of the list becomes the ItemIndex, from 0
    // on, and with it the order of the rows: {1, 5} puts assignment 1 first.
    void Monitor(const QString &name, std::initializer_list<int> zuweisungen)
    {
        TObjMonitor m;
        m.Benutzer = AdminID;
        m.Mandant = 1;
        m.Name = name;
        m.MapType = QStringLiteral("OSM");
        int i = 0;
        for (const int z : zuweisungen) {
            auto item = std::make_unique<TMonitorItem>();
            item->Zuweisung = z;
            item->ItemIndex = i++;
            m.Items.push_back(std::move(item));
        }
        tuMonitore t(DM->Connection());
        ASSERT_TRUE(t.SaveMonitor(m));
    }

    // Returns the window even when the start failed, so a test can check that nothing was loaded.
    // The outcome is in code: -1 to go on, otherwise the exit code.
    std::unique_ptr<TfoTrackingMonitorMain> Konfigurator(int &code, const QString &passwort)
    {
        TfoTrackingMonitorMain::Options o;
        o.mapKind = 5; // no web map offscreen
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=ADMIN"),
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        // A test may start more than one configurator, and QBuffer takes new data only while it is
        // closed.
        m_eingabe.close();
        m_eingabe.setData(passwort.toUtf8() + '\n');
        o.login.standardInput = &m_eingabe;
        auto w = std::make_unique<TfoTrackingMonitorMain>(DM.get(), o);
        code = w->FormCreate();
        return w;
    }

    static constexpr TDateTime Beginn = 46000.5;
    QString Ini;
    int AdminID = 0;
    std::unique_ptr<TfoDM> DM;
    QTemporaryDir m_dir;
    QBuffer m_eingabe;
    int m_gpsID = 0;
};

} // namespace

TEST_F(TrackingMonitor, AFailedStartCheckEndsAndLoadsNothing)
{
    // A monitor is stored, so finding none further down means that it wasn't loaded and not that
    // there was none.
    Monitor(QStringLiteral("Nord"), {1});
    // A maintenance run marked beside the database.
    QFile marker(QDir(m_dir.path()).filePath(QStringLiteral("drovana.Backup")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("Backup\n");
    // The marker must be complete on disk before the start below looks for it.
    marker.close();
    int code = 0;
    auto w = Konfigurator(code, QStringLiteral("x"));
    // 5 is the exit code for a start refused by this marker. The window object exists, but its
    // list and monitors stay empty.
    EXPECT_EQ(code, 5);
    EXPECT_EQ(w->AssignmentList()->RowCount(), 0);
    EXPECT_TRUE(w->Monitors().empty());
}

TEST_F(TrackingMonitor, DropsQueueAddsMovesAndCopiesAndTheStoreKeepsTheOrder)
{
    Monitor(QStringLiteral("Nord"), {4});
    Monitor(QStringLiteral("Süd"), {5});
    int code = 0;
    auto w = Konfigurator(code, QStringLiteral("x"));
    ASSERT_EQ(code, -1);
    ASSERT_EQ(w->AssignmentList()->RowCount(), 5);
    ASSERT_EQ(w->Monitors().size(), 2u);
    TfoTrackingMonitor *nord = nullptr;
    TfoTrackingMonitor *sued = nullptr;
    // The windows are told apart by name, so the order in which they were opened doesn't matter.
    for (const auto &m : w->Monitors())
        (m->MonitorName() == QStringLiteral("Nord") ? nord : sued) = m;
    ASSERT_TRUE(nord && sued);
    // The rows come through each monitor's command queue; before this the lists are not filled.
    nord->RunCommands();
    sued->RunCommands();
    EXPECT_EQ(nord->Assignments(), QList<int>{4});

    // Three assignments dropped from the configurator: three adds and one refresh.
    w->AssignmentList()->clearSelection();
    for (int i = 0; i < 3; ++i)
        w->AssignmentList()->Row(i)->setSelected(true);
    // The point (-1, -1) lies on no row, so the rows go to the end of the list. The last argument
    // says whether Ctrl is held.
    nord->HandleDrop(w->AssignmentList(), QPoint(-1, -1), false);
    // Runs just one command. The drop is queued like the rest and queues its own commands in turn,
    // which are then still waiting to be looked at.
    nord->RunCommands(1); // the drop itself
    std::vector<TMonitorCommand> befehle;
    for (const TQueuedCommand &c : nord->Queue().Commands())
        befehle.push_back(c.Command);
    // The refresh comes last and once for all three, so that it covers every row added.
    EXPECT_EQ(befehle, (std::vector<TMonitorCommand>{cmdAddItem, cmdAddItem, cmdAddItem,
                                                     cmdRefreshDisplay}));
    nord->RunCommands();
    EXPECT_EQ(nord->Assignments(), (QList<int>{4, 1, 2, 3}));
    EXPECT_EQ(nord->RowData(1)->IconColor, 255);
    // The same again adds nothing and queues no refresh.
    nord->HandleDrop(w->AssignmentList(), QPoint(-1, -1), false);
    nord->RunCommands(1);
    // All three are in the list already, so even the refresh is left out.
    EXPECT_EQ(nord->Queue().Count(), 0);

    // Move two rows to the other monitor: it adds them, then the source lets them go.
    nord->SelectAssignments({1, 2});
    sued->HandleDrop(nord->ObjectList(), QPoint(-1, -1), false);
    // The target runs first and the source second: a row is given up only after the other monitor
    // has taken it, so a move can't lose it in between.
    sued->RunCommands();
    nord->RunCommands();
    EXPECT_EQ(sued->Assignments(), (QList<int>{5, 1, 2}));
    EXPECT_EQ(nord->Assignments(), (QList<int>{4, 3}));
    // With Ctrl the source keeps its row.
    nord->SelectAssignments({3});
    sued->HandleDrop(nord->ObjectList(), QPoint(-1, -1), true);
    sued->RunCommands();
    nord->RunCommands();
    EXPECT_EQ(sued->Assignments(), (QList<int>{5, 1, 2, 3}));
    EXPECT_EQ(nord->Assignments(), (QList<int>{4, 3}));
    // Moving inside a list: before the anchor row.
    sued->SelectAssignments({3});
    // The drop point is the middle of the first row, in the coordinates of the view that is
    // showing. That row, assignment 5, becomes the anchor, and 5, 1, 2, 3 turns into 3, 5, 1, 2.
    TrackingListView *liste = sued->ObjectList();
    sued->HandleDrop(liste,
                     liste->ActiveView()->visualRect(liste->indexFromItem(liste->Row(0))).center(),
                     false);
    sued->RunCommands();
    EXPECT_EQ(sued->Assignments(), (QList<int>{3, 5, 1, 2}));

    // Closing saves every monitor; the order comes back at the next start.
    bool beendet = false;
    QObject::connect(w.get(), &TfoTrackingMonitorMain::ProgrammEnde,
                     [&beendet] { beendet = true; });
    w->CloseRequest();
    // Closing takes several turns, as each monitor saves through its own queue. With no event loop
    // running here, the test runs the queues itself and has deferred deletions delivered
    // explicitly, because processing events alone would leave them pending. It gives up after 50
    // turns.
    for (int i = 0; i < 50 && !beendet; ++i) {
        for (const auto &m : w->Monitors())
            if (m)
                m->RunCommands();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
    }
    ASSERT_TRUE(beendet);
    // The window is destroyed before the monitor is loaded, so what comes back was read from the
    // database.
    w.reset();
    tuMonitore t(DM->Connection());
    TObjMonitor geladen;
    ASSERT_TRUE(t.LoadMonitor(geladen, AdminID, QStringLiteral("Süd"), 1, QSize(1280, 1024)));
    std::vector<std::pair<int, int>> reihe;
    for (const auto &i : geladen.Items)
        reihe.emplace_back(i->ItemIndex, i->Zuweisung);
    // Sorting the pairs orders them by ItemIndex, so the check doesn't depend on the order in
    // which the items were loaded.
    std::sort(reihe.begin(), reihe.end());
    ASSERT_EQ(reihe.size(), 4u);
    // First and last of 3, 5, 1, 2, the order after the move inside the list.
    EXPECT_EQ(reihe[0].second, 3);
    EXPECT_EQ(reihe[3].second, 2);
}

// The object list centres the last fix and the waiting time (header and rows) and keeps the
// object and the address at the left; the driver panel centres its heads, activities and
// driving-time states and keeps the names and the row heads at the left.
TEST_F(TrackingMonitor, ListAndDriverPanelAlignTheirColumns)
{
    Monitor(QStringLiteral("Nord"), {4});
    int code = 0;
    auto w = Konfigurator(code, QStringLiteral("x"));
    ASSERT_EQ(code, -1);
    ASSERT_EQ(w->Monitors().size(), 1u);
    TfoTrackingMonitor *nord = w->Monitors().front().data();
    ASSERT_NE(nord, nullptr);
    nord->RunCommands();
    TrackingListView *liste = nord->ObjectList();
    ASSERT_NE(liste->Row(0), nullptr);
    // An alignment holds vertical flags too; only the horizontal part is compared.
    const auto waagrecht = [](int a) { return Qt::Alignment(a) & Qt::AlignHorizontal_Mask; };
    const Qt::Alignment mitte = Qt::AlignHCenter;
    for (int c : {2, 3}) {
        EXPECT_EQ(waagrecht(liste->headerItem()->textAlignment(c)), mitte) << c;
        EXPECT_EQ(waagrecht(liste->Row(0)->textAlignment(c)), mitte) << c;
    }
    EXPECT_NE(waagrecht(liste->Row(0)->textAlignment(4)), mitte);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        // The labels are found by object name, made of panel row and column: gpDriver_0_1 is the
        // activity of the first driver.
        const auto zelle = [&](int c) {
            return control<QLabel>(nord, QStringLiteral("gpDriver_%1_%2").arg(r).arg(c))
                ->alignment();
        };
        EXPECT_FALSE(zelle(0) & Qt::AlignHCenter) << "the name";
        EXPECT_TRUE(zelle(1) & Qt::AlignHCenter) << "the activity";
        EXPECT_TRUE(zelle(2) & Qt::AlignHCenter) << "the driving-time status";
    }
}

// The machine's locale is "C" (English); the monitor names months in its language, German
// without a language code, and shows the time without a time zone.
TEST_F(TrackingMonitor, MonthsAreNamedInTheProgramsLanguage)
{
    // Fixes the default locale before the start, so a German month can only come from the program
    // and not from the machine.
    QLocale::setDefault(QLocale::c());
    Monitor(QStringLiteral("Nord"), {1});
    int code = 0;
    auto w = Konfigurator(code, QStringLiteral("x"));
    ASSERT_EQ(code, -1);
    // Builds the day number from its epoch, 30 December 1899. That gives 46375 days, plus 15:30:05
    // as 55805 of 86400 seconds.
    const TDateTime moment =
        QDate(1899, 12, 30).daysTo(QDate(2026, 12, 19)) + (15 * 3600 + 30 * 60 + 5) / 86400.0;
    EXPECT_EQ(ValidityText(moment), QStringLiteral("19. Dez. 2026 15:30:05"));
    TMonitorData zeile;
    zeile.PositionTime = moment;
    zeile.LastMovement = moment;
    // The list leaves out the year that the validity text shows.
    EXPECT_EQ(RowTexts(zeile, 0, moment + 1).LastFix, QStringLiteral("19. Dez. 15:30:05"));
    // Puts the default back, as it applies to the whole process and would reach the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(TrackingMonitor, WithoutANotificationAreaClosingTheLastWindowEndsTheProgram)
{
    // With a notification area the program could live on behind its icon, so the end expected here
    // holds only without one.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area for the tray icon";
    Monitor(QStringLiteral("Nord"), {1});
    // Either window may be the last one closed.
    for (const bool monitorZuletzt : {true, false}) {
        SCOPED_TRACE(monitorZuletzt ? "monitor last" : "configurator last");
        int code = 0;
        auto w = Konfigurator(code, QStringLiteral("x"));
        ASSERT_EQ(code, -1);
        ASSERT_EQ(w->Monitors().size(), 1u);
        TfoTrackingMonitor *nord = w->Monitors().front().data();
        ASSERT_NE(nord, nullptr);
        ASSERT_TRUE(nord && nord->isVisible());
        ASSERT_TRUE(w->isVisible());
        bool beendet = false;
        QObject::connect(w.get(), &TfoTrackingMonitorMain::ProgrammEnde,
                         [&beendet] { beendet = true; });
        // Runs the queues and the deferred deletions by hand, for at most 25 turns. After the
        // first close nothing may end, so all turns are used; after the second it stops as soon as
        // the end is signalled.
        const auto warten = [&] {
            for (int i = 0; i < 25 && !beendet; ++i) {
                for (const auto &m : w->Monitors())
                    if (m)
                        m->RunCommands();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QTest::qWait(20);
            }
        };
        // The casts give both branches a common type, since the two window classes are different.
        QWidget *erstes = monitorZuletzt ? static_cast<QWidget *>(w.get()) : nord;
        QWidget *letztes = monitorZuletzt ? static_cast<QWidget *>(nord) : w.get();
        erstes->close();
        warten();
        EXPECT_FALSE(erstes->isVisible());
        EXPECT_FALSE(beendet) << "a window is still shown";
        letztes->close();
        warten();
        EXPECT_TRUE(beendet);
        // The second round starts a new configurator on the same data module, so this one has to
        // be gone. That round also opens the monitor as the first one saved it.
        w.reset();
        // The monitor was saved on the way out.
        tuMonitore t(DM->Connection());
        TObjMonitor geladen;
        ASSERT_TRUE(t.LoadMonitor(geladen, AdminID, QStringLiteral("Nord"), 1, QSize(1280, 1024)));
        EXPECT_EQ(geladen.Items.size(), 1u);
    }
}

TEST_F(TrackingMonitor, ARefreshTakesPositionsWithinTheValidityAndComputesTheSpeed)
{
    Monitor(QStringLiteral("Nord"), {1, 5});
    // One kilometre as an angle on a sphere of 6378 km radius, in degrees: about 0.00898.
    const double dLat = 1.0 / 6378.0 * 180.0 / M_PI; // 1 km north
    Position(101, Beginn, 50.0, 8.0);
    // Five days on, while the validity ends one day after Beginn. Being the newest fix, it would
    // win if only the time counted.
    Position(101, Beginn + 5, 10.0, 10.0); // after the validity: never taken
    int code = 0;
    auto w = Konfigurator(code, QStringLiteral("x"));
    ASSERT_EQ(code, -1);
    TfoTrackingMonitor *m = w->Monitors().front();
    m->RunCommands();
    m->CloseMonitor(false); // the queue empties; the refresh below runs by hand
    // A refresh through the window's command.
    auto refresh = [m] {
        // Clears whatever is queued, so that exactly one refresh runs and the speed below rests on
        // the two known fixes.
        const_cast<MonitorCommandQueue &>(m->Queue()).Clear();
        const_cast<MonitorCommandQueue &>(m->Queue()).AddCommand(cmdRefreshDisplay, {false});
        m->RunCommands();
    };
    refresh();
    ASSERT_NE(m->RowData(1), nullptr);
    EXPECT_DOUBLE_EQ(m->RowData(1)->Latitude, 50.0);
    EXPECT_EQ(m->RowData(1)->Speed, 0); // the fix's own speed, until a second fix arrives
    // Two minutes later and one kilometre further north: 1 km in 1/30 of an hour is 30 km/h.
    Position(101, Beginn + 2.0 / 1440.0, 50.0 + dLat, 8.0);
    refresh();
    EXPECT_NEAR(m->RowData(1)->Speed, 30.0, 1e-6);
    EXPECT_EQ(GetMovingStatus(*m->RowData(1)), 1);
    // A new position makes the address of the old one invalid.
    EXPECT_FALSE(m->RowData(1)->AddressValid);
    // The driver named "<b>&" shows as text in the info window.
    const QString html = m->InfoHtml(5);
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
    // Device 105 has no fix. Its row is listed all the same, with a position time of 0.
    EXPECT_EQ(m->RowData(5)->PositionTime, 0);
}

TEST_F(TrackingMonitor, TheProgramRunsOnceShowsAndClosesOnRequest)
{
    Monitor(QStringLiteral("Nord"), {1});
    // Closes the test's own connection, as the program started below opens the same embedded
    // database.
    DM.reset();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString exe = TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_tm"));
    QProcess erste;
    erste.setProcessEnvironment(env);
    // Error output joins the normal output, so the failure messages below, which use readAll, show
    // both.
    erste.setProcessChannelMode(QProcess::MergedChannels);
    // The password comes through standard input, never in the command line.
    erste.start(exe, {QStringLiteral("/INI=") + Ini, QStringLiteral("/Benutzer=admin"),
                      QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1"),
                      QStringLiteral("/Passthrough=True")});
    ASSERT_TRUE(erste.waitForStarted());
    erste.write("x\n");
    // Ends the program's standard input after the one line, so a further read gets end of file
    // instead of waiting.
    erste.closeWriteChannel();
    // Built with the same name and settings path as the running program, so its requests reach
    // that one. It only sends requests and never takes the instance.
    TSingleInstance probe(TrackingMonitorInstanzName, Ini);
    // Whether the program runs is asked through its request channel, for up to a minute: taking
    // the instance here, even for a moment, made a program starting just then end as a second
    // one.
    bool laeuft = false;
    for (int i = 0; i < 1200 && !laeuft; ++i) {
        // Succeeds only when a running program takes the request, so true means that it is up.
        laeuft = probe.requestShowMain();
        if (!laeuft)
            QThread::msleep(50);
    }
    ASSERT_TRUE(laeuft) << erste.readAll().toStdString();
    QThread::msleep(500);
    QProcess zweite;
    zweite.setProcessEnvironment(env);
    // Started with the same settings file and without login data: it must find the first one
    // running and end with 4 before it would need a password.
    zweite.start(exe, {QStringLiteral("/INI=") + Ini});
    ASSERT_TRUE(zweite.waitForFinished(30000));
    EXPECT_EQ(zweite.exitCode(), 4);
    // The running program takes requests once its window is up: ask until it answers (a
    // loaded machine may take a while to get there).
    const auto delivered = [](const std::function<bool()> &request) {
        // Repeats a request for at least ten seconds, 200 tries with 50 ms between them, and stops
        // at the first that is taken, so a close request is not sent twice.
        for (int i = 0; i < 200; ++i) {
            if (request())
                return true;
            QThread::msleep(50);
        }
        return false;
    };
    EXPECT_TRUE(delivered([&probe] { return probe.requestShowMain(); }));
    QThread::msleep(300);
    EXPECT_TRUE(delivered([&probe] { return probe.requestCloseMain(); }));
    ASSERT_TRUE(erste.waitForFinished(30000)) << erste.readAll().toStdString();
    // The request to close must lead to an orderly end with exit code 0.
    EXPECT_EQ(erste.exitCode(), 0) << erste.readAll().toStdString();
}
