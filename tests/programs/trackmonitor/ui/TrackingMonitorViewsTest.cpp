// The tracking monitor's lists, menus and panel offscreen on an embedded database: groups and
// view styles of both lists, the symbol submenu, the marker colour dialog, the auto-hidden
// control panel and the side bar of the tray menu. TM_PICTURES names a folder for pictures.
#include "DebugOutput.h"
#include "TestSupport.h"
#include "XPMenuBar.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_TrackingBase.h"
#include "fo_TrackingMonitorMain.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tm_symbols.h"
#include "tracking_test_database.h"
#include "tu_Benutzer.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "un_MonitorData.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Without the variable no picture is grabbed at all. The result of save() is dropped, so a folder
// that can't be written costs the pictures but fails no test.
void Picture(QWidget *w, const QString &name)
{
    if (qEnvironmentVariableIsSet("TM_PICTURES"))
        w->grab().save(QDir(qEnvironmentVariable("TM_PICTURES")).filePath(name + ".png"));
}

// Column 0 of the direct children, in their order. A null parent gives an empty list, so a missing
// group shows up as a failed comparison instead of a crash.
QStringList Texts(QTreeWidgetItem *parent)
{
    QStringList t;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        t << parent->child(i)->text(0);
    return t;
}

// Gives each test a database of its own with five assignments. A test stores a monitor with
// Monitor(), opens the program with Start(), works through First() or Ready(), and can close it
// with CloseAll() to look at what was stored or start again.
class TrackingViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first: every insert below runs over DM's connection. The ASSERT ends SetUp
        // here, so nothing dereferences a DM that was not made.
        ASSERT_TRUE(MakeTrackingDatabase(m_dir, DM, AdminID));
        // Vehicles 1 to 3, drivers 4 and 5.
        for (int i = 1; i <= 3; ++i) {
            // The number i is used for the record, its plate and its assignment alike, so
            // assignment 2 is the vehicle "F-TM 2" throughout the tests.
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                                "(%1, 1, 1, 'F-TM %1', 'VIN%1')")
                     .arg(i));
            // Bereich 0 marks a vehicle. The lists show these under GroupHeader(1), one number
            // higher.
            Zuweisung(i, 0, i);
        }
        for (int i = 4; i <= 5; ++i) {
            // Drivers continue the numbering at 4, so an assignment's number alone tells its kind.
            // The lists show them as "Fahrer4, Eva", last name first.
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Nachname, Vorname, Kartentyp, "
                                "Mitgliedsstaat, Kartennummer, Identnummer) values (%1, 1, "
                                "'Fahrer%1', 'Eva', 1, 1, 'DF0000000000000%1', 'DF00000000000%1')")
                     .arg(i));
            // Bereich 1 marks a driver, shown under GroupHeader(2).
            Zuweisung(i, 1, i);
        }
    }

    void TearDown() override
    {
        // The window works on a plain pointer to DM, so it has to go before DM does.
        m_window.reset();
        // Done by hand because m_dir is declared after DM and would otherwise be destroyed first,
        // taking the directory away from under an open database.
        DM.reset();
        // These three settings belong to no member of the fixture and would outlast it, so they
        // are put back for the next test in the same process.
        SetUserMessageHandler({});
        SetIniFileName(QString());
        SetUnattendedMode(true);
    }

    // The ASSERT leaves only this method. The calling test goes on after a failed statement but is
    // marked as failed, with the database's error text.
    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Inserts one assignment. QString::arg replaces every occurrence of the lowest marker, so the
    // first arg fills both the ID and the name: Zuweisung(4, 1, 4) gives ID 4, "Zuweisung 4",
    // Bereich 1, record 4 and device 104. The device number differs for each assignment.
    void Zuweisung(int id, int bereich, int stamm)
    {
        Exec(QStringLiteral("insert into ZUWEISUNGEN (ID, Mandant, Bereich, Bezeichnung, "
                            "ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) values (%1, 1, %2, "
                            "'Zuweisung %1', %3, %4, 46000, 46001)")
                 .arg(id)
                 .arg(bereich)
                 .arg(stamm)
                 .arg(100 + id));
    }

    /** A stored monitor of the admin with these assignments in order. */
    void Monitor(const QString &name, std::initializer_list<int> zuweisungen, bool autoHide,
                 int viewStyle = 3)
    {
        // Written straight to the store without any window, so it must happen before Start(),
        // which opens the monitors it finds there.
        TObjMonitor m;
        m.Benutzer = AdminID;
        m.Mandant = 1;
        m.Name = name;
        m.MapType = QStringLiteral("OSM");
        m.AutoHide = autoHide;
        m.ViewStyle = viewStyle;
        // The auto-hide test expects the panel to open at exactly this width.
        m.PanelWidth = 400;
        // Left, top, right and bottom make a window of 900 by 600, wide enough to leave room for
        // the map beside the panel of 400.
        m.Left = 50;
        m.Top = 50;
        m.Right = 950;
        m.Bottom = 650;
        int i = 0;
        for (const int z : zuweisungen) {
            auto item = std::make_unique<TMonitorItem>();
            item->Zuweisung = z;
            // The index keeps the order of the argument: with {4, 1, 5, 2} assignment 4 gets 0, 1
            // gets 1, 5 gets 2 and 2 gets 3.
            item->ItemIndex = i++;
            // Items takes over the ownership; a unique_ptr can only be moved into it.
            m.Items.push_back(std::move(item));
        }
        tuMonitore t(DM->Connection());
        ASSERT_TRUE(t.SaveMonitor(m));
    }

    // Reads the monitor back from the database instead of asking the open window, so it shows what
    // was really saved. EXPECT is used because ASSERT can't stand in a method that returns a
    // value; after a failed load the caller compares against an unfilled object.
    TObjMonitor Stored(const QString &name)
    {
        tuMonitore t(DM->Connection());
        TObjMonitor m;
        EXPECT_TRUE(t.LoadMonitor(m, AdminID, name, 1, QSize(1280, 1024)));
        return m;
    }

    // Builds the main window, logs in and opens the stored monitors. A test that starts a second
    // time calls CloseAll() first, so that the second window finds the saved state.
    TfoTrackingMonitorMain *Start()
    {
        TfoTrackingMonitorMain::Options o;
        o.mapKind = 5; // no web map offscreen
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=ADMIN"),
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        // QBuffer::setData does nothing on an open buffer, and a second Start() may find it still
        // open from the first login. Closing it also makes the next reading begin at the front.
        m_input.close();
        m_input.setData("x\n");
        // Only the address is handed over, which is why the buffer is a member and not a local of
        // this method.
        o.login.standardInput = &m_input;
        m_window = std::make_unique<TfoTrackingMonitorMain>(DM.get(), o);
        // The tests take -1 as the result of a start that succeeded.
        EXPECT_EQ(m_window->FormCreate(), -1);
        // Works off whatever the start has queued, so that a test later finds only its own
        // commands in the queue.
        for (const auto &m : m_window->Monitors())
            m->RunCommands();
        return m_window.get();
    }

    // Needs at least one stored monitor, as front() of an empty list is undefined. After a restart
    // the tests call it again, because the monitors are new objects then.
    TfoTrackingMonitor *First() { return m_window->Monitors().front(); }

    /** Shows the first monitor until its map is up and its tool bar enabled. */
    TfoTrackingMonitor *Ready()
    {
        TfoTrackingMonitor *m = First();
        m->show();
        m->activateWindow();
        auto *leiste = Child<QWidget>(m, "fpMain");
        // The tool bar is enabled only some time after showing. Its buttons are disabled along
        // with it, and click() on a disabled button does nothing, so the tests have to wait here.
        EXPECT_TRUE(QTest::qWaitFor([leiste] { return leiste->isEnabled(); }, 5000));
        // Runs what was queued while the window was being shown; several tests compare the whole
        // queue afterwards.
        m->RunCommands();
        return m;
    }

    /** Closes every monitor as the program's end does: each saves itself. */
    void CloseAll()
    {
        bool beendet = false;
        QObject::connect(m_window.get(), &TfoTrackingMonitorMain::ProgrammEnde,
                         [&beendet] { beendet = true; });
        // Only asks for the end. The closing goes through the monitors' command queues and the
        // event loop, which the loop below drives by hand.
        m_window->CloseRequest();
        // At most 50 rounds of 20 ms each, so a program that never ends fails the test after about
        // a second instead of hanging it.
        for (int i = 0; i < 50 && !beendet; ++i) {
            // An entry can be empty while the monitors are closing, hence the check before each
            // use.
            for (const auto &m : m_window->Monitors())
                if (m)
                    m->RunCommands();
            // Objects given to deleteLater() normally wait for control to return to the event
            // loop; this deletes them within the round.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(20);
        }
        ASSERT_TRUE(beendet);
        // With the window gone, the next Start() can take its state only from the database.
        m_window.reset();
    }

    // Searches the whole tree below the parent by object name and type. A control of another type
    // counts as not found too. The exception makes the test fail with the control's name, where a
    // null pointer would crash the whole program.
    template <typename T> static T *Child(QObject *parent, const char *name)
    {
        T *c = parent->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            throw std::runtime_error(std::string("no control ") + name);
        return c;
    }

    // Lists the waiting commands in order without running them, so a test can check what an action
    // queued before RunCommands() carries it out.
    static std::vector<TMonitorCommand> Commands(const TfoTrackingBase *m)
    {
        std::vector<TMonitorCommand> c;
        for (const TQueuedCommand &q : m->Queue().Commands())
            c.push_back(q.Command);
        return c;
    }

    int AdminID = 0;
    std::unique_ptr<TfoDM> DM;
    // Declared after DM, on which it depends, as members are destroyed in reverse order.
    std::unique_ptr<TfoTrackingMonitorMain> m_window;
    QTemporaryDir m_dir;
    QBuffer m_input;
};

} // namespace

TEST_F(TrackingViews, TheObjectListGroupsByKindKeepsItsOrderAndStoresItsStyle)
{
    Monitor(QStringLiteral("Nord"), {4, 1, 5, 2}, false);
    // The start's trace names its checks in order.
    QStringList spur;
    // The sink writes into a local list, so it has to be taken off again before this test returns.
    DebugOutput::SetSystemSink([&spur](const QString &line) { spur << line; });
    Start();
    DebugOutput::SetSystemSink({});
    QStringList schritte;
    for (const char *s : {"CheckKeineWartungAktiv", "CheckStrukturverwaltungAktiv",
                          "Strukturverwaltung ist aktiv", "procedure InitMainForm"}) {
        // The colon makes the name match as the whole last part of a line and not as the tail of a
        // longer name. The first match counts, and its position is stored in front of the name, as
        // in "12 InitMainForm".
        const auto it = std::find_if(spur.begin(), spur.end(), [s](const QString &z) {
            return z.endsWith(QLatin1Char(':') + QString::fromLatin1(s));
        });
        if (it != spur.end())
            schritte << QString::number(it - spur.begin()) + QLatin1Char(' ') + QLatin1String(s);
    }
    // A step that is missing from the trace was left out above, so the count shows it; the message
    // then prints the whole trace.
    ASSERT_EQ(schritte.size(), 4) << spur.join(u'\n').toStdString();
    // The positions are compared as numbers, because as text "10" would come before "9".
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(schritte[i - 1].section(u' ', 0, 0).toInt(),
                  schritte[i].section(u' ', 0, 0).toInt())
            << schritte.join(u'|').toStdString();
    TfoTrackingMonitor *m = Ready();
    // The control panel lies beside the map on a splitter that folds it away.
    auto *teiler = Child<QSplitter>(m, "spMap");
    EXPECT_TRUE(teiler->childrenCollapsible());
    // Being widget 0, the panel's width is the first entry of the splitter's sizes(), which the
    // auto-hide test reads.
    EXPECT_EQ(teiler->widget(0), Child<QWidget>(m, "paControl"));
    TrackingListView *liste = m->ObjectList();
    EXPECT_EQ(m->Assignments(), (QList<int>{4, 1, 5, 2}));
    // Grouped: the vehicles under "Fahrzeuge", the drivers under "Fahrer", empty groups hidden.
    ASSERT_TRUE(liste->Grouped());
    // Header numbers are fixed per kind and exist for empty groups too: 1 for vehicles, 2 for
    // drivers, with 0 and 3 hidden here.
    QTreeWidgetItem *fahrzeuge = liste->GroupHeader(1);
    QTreeWidgetItem *fahrer = liste->GroupHeader(2);
    ASSERT_TRUE(fahrzeuge && fahrer);
    EXPECT_EQ(fahrzeuge->text(0), QStringLiteral("Fahrzeuge"));
    EXPECT_EQ(fahrer->text(0), QStringLiteral("Fahrer"));
    // Within a group the list's order holds: {4, 1, 5, 2} splits into vehicles 1, 2 and drivers 4,
    // 5. The ASSERT guards the child() calls below, which return null beyond the end.
    ASSERT_EQ(fahrzeuge->childCount(), 2);
    EXPECT_TRUE(fahrzeuge->child(0)->text(0) == QStringLiteral("F-TM 1"));
    EXPECT_TRUE(fahrzeuge->child(1)->text(0) == QStringLiteral("F-TM 2"));
    EXPECT_EQ(Texts(fahrer),
              (QStringList{QStringLiteral("Fahrer4, Eva"), QStringLiteral("Fahrer5, Eva")}));
    EXPECT_FALSE(fahrzeuge->isHidden());
    EXPECT_TRUE(liste->GroupHeader(0)->isHidden());
    EXPECT_TRUE(liste->GroupHeader(3)->isHidden());
    // A header that can't be selected keeps the selection to real objects.
    EXPECT_FALSE(fahrer->flags() & Qt::ItemIsSelectable);
    // The group titles show the first symbol of their group.
    EXPECT_EQ(fahrer->icon(0).pixmap(20).toImage(),
              TrackingSymbols::Image(TrackingSymbols::GroupBase(2)).pixmap(20).toImage());
    Picture(m, QStringLiteral("monitor_grouped"));

    // A vehicle dropped from the configurator ends the list and its group.
    TrackingListView *zuweisungen = m_window->AssignmentList();
    zuweisungen->clearSelection();
    // The third row of the configurator is assignment 3, the one vehicle that "Nord" does not have
    // yet.
    zuweisungen->Row(2)->setSelected(true);
    // The point (-1, -1) lies on no row, so the object goes to the end of the list instead of
    // before another one.
    m->HandleDrop(zuweisungen, QPoint(-1, -1), false);
    m->RunCommands();
    EXPECT_EQ(m->Assignments(), (QList<int>{4, 1, 5, 2, 3}));
    // The header pointers taken before the drop are used again: adding an object keeps the group
    // items.
    ASSERT_EQ(fahrzeuge->childCount(), 3);
    EXPECT_TRUE(fahrzeuge->child(2)->text(0) == QStringLiteral("F-TM 3"));
    EXPECT_EQ(fahrer->childCount(), 2);

    // Ungrouped the rows stand in list order.
    Child<QToolButton>(m, "btnGroupView")->click();
    EXPECT_FALSE(liste->Grouped());
    ASSERT_EQ(liste->topLevelItemCount(), 5);
    // Row(i) counts objects in list order whether grouped or not. Only ungrouped does it agree
    // with the tree's top level.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(liste->topLevelItem(i), liste->Row(i));
    EXPECT_EQ(liste->Row(0)->text(0), QStringLiteral("Fahrer4, Eva"));

    // The view styles: the symbol views show the object alone, the detailed one every column.
    auto *stile = Child<QMenu>(m, "pmViewStyle");
    ASSERT_EQ(Child<QToolButton>(m, "btnDetail")->menu(), stile);
    QStringList captions;
    for (QAction *a : stile->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("große Symbole"), QStringLiteral("kleine Symbole"),
                           QStringLiteral("kurze Liste"), QStringLiteral("detaillierte Liste")}));
    EXPECT_TRUE(Child<QAction>(m, "acViewStyle3")->isChecked());
    EXPECT_FALSE(liste->isHeaderHidden());
    Child<QAction>(m, "acViewStyle0")->trigger();
    EXPECT_EQ(liste->ViewStyle(), 0);
    // The symbol styles are shown by a QListView of its own on the same model, so indexes made by
    // the tree are valid in it.
    auto *symbole = qobject_cast<QListView *>(liste->ActiveView());
    ASSERT_NE(symbole, nullptr);
    EXPECT_TRUE(symbole->isVisible());
    EXPECT_EQ(symbole->viewMode(), QListView::IconMode);
    EXPECT_EQ(symbole->iconSize(), QSize(40, 40));
    // Side by side: the second object right of the first.
    const QRect erstes = symbole->visualRect(liste->indexFromItem(liste->Row(0)));
    const QRect zweites = symbole->visualRect(liste->indexFromItem(liste->Row(1)));
    EXPECT_EQ(erstes.top(), zweites.top());
    EXPECT_GT(zweites.left(), erstes.right());
    // RowAt() takes a point of the view that is active, here the symbol view and not the tree.
    EXPECT_EQ(liste->RowAt(zweites.center()), liste->Row(1));
    // Grouped, each group's header takes a line of its own above its objects.
    Child<QToolButton>(m, "btnGroupView")->click();
    ASSERT_TRUE(liste->Grouped());
    Picture(m, QStringLiteral("monitor_large_symbols"));
    const QModelIndex kopf = liste->indexFromItem(liste->GroupHeader(1));
    // The list view hides rows by itself, so the empty groups must be hidden here as well as in
    // the tree.
    EXPECT_FALSE(symbole->isRowHidden(kopf.row()));
    EXPECT_TRUE(symbole->isRowHidden(liste->indexFromItem(liste->GroupHeader(0)).row()));
    const QRect kopfRect = symbole->visualRect(kopf);
    // In the list {4, 1, 5, 2, 3} the rows 1 and 3 are the vehicles 1 and 2, which stand next to
    // each other once they are grouped.
    const QRect f1 = symbole->visualRect(liste->indexFromItem(liste->Row(1)));
    const QRect f2 = symbole->visualRect(liste->indexFromItem(liste->Row(3)));
    EXPECT_GT(f1.top(), kopfRect.bottom());
    EXPECT_EQ(f1.top(), f2.top());
    // A header is no object, so a point on it yields null and callers of RowAt() have to expect
    // that.
    EXPECT_EQ(liste->RowAt(kopfRect.center()), nullptr);
    EXPECT_EQ(liste->RowAt(f2.center()), liste->Row(3));
    EXPECT_EQ(m->Assignments(), (QList<int>{4, 1, 5, 2, 3}));
    // The selection is the list's in either view.
    m->SelectAssignments({2});
    // Assignment 2 is row 3. Both views must share one selection, or commands would act on other
    // objects than those shown as selected.
    EXPECT_TRUE(symbole->selectionModel()->isSelected(liste->indexFromItem(liste->Row(3))));
    Child<QAction>(m, "acViewStyle1")->trigger();
    // Small symbols reuse the same QListView in another mode, so the pointer taken for style 0
    // stays valid.
    EXPECT_EQ(symbole->viewMode(), QListView::ListMode);
    // ListMode by default runs from top to bottom; the small symbols are to fill the lines from
    // left to right.
    EXPECT_EQ(symbole->flow(), QListView::LeftToRight);
    Picture(m, QStringLiteral("monitor_small_symbols"));
    Child<QToolButton>(m, "btnGroupView")->click();
    Child<QAction>(m, "acViewStyle2")->trigger();
    // The list styles go back to the tree itself, and the selection made in the symbol view is
    // still there below.
    EXPECT_EQ(liste->ActiveView(), liste);
    EXPECT_FALSE(symbole->isVisible());
    EXPECT_TRUE(liste->isHeaderHidden());
    EXPECT_TRUE(liste->isColumnHidden(4));
    EXPECT_EQ(liste->SelectedRows(), QList<QTreeWidgetItem *>{liste->Row(3)});

    // Style and grouping go to the store and come back.
    CloseAll();
    const TObjMonitor gespeichert = Stored(QStringLiteral("Nord"));
    // Monitor() stored style 3, so a 2 can only come from the saving on close. The grouping was
    // switched three times and ends up off.
    EXPECT_EQ(gespeichert.ViewStyle, 2);
    EXPECT_FALSE(gespeichert.Grouped);
    Start();
    EXPECT_EQ(First()->ObjectList()->ViewStyle(), 2);
    EXPECT_TRUE(Child<QAction>(First(), "acViewStyle2")->isChecked());
    EXPECT_FALSE(First()->ObjectList()->Grouped());
    EXPECT_FALSE(Child<QToolButton>(First(), "btnGroupView")->isChecked());
    EXPECT_EQ(First()->Assignments(), (QList<int>{4, 1, 5, 2, 3}));
}

TEST_F(TrackingViews, TheConfiguratorsViewMenuGroupsAndStylesTheAssignments)
{
    Monitor(QStringLiteral("Nord"), {1}, false);
    TfoTrackingMonitorMain *w = Start();
    TrackingListView *liste = w->AssignmentList();
    auto *ansicht = Child<QMenu>(w, "mmAnsicht");
    QStringList captions;
    // Separators have no text of their own worth comparing, so a dash stands for them and their
    // position is checked too.
    for (QAction *a : ansicht->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("große Symbole"), QStringLiteral("kleine Symbole"),
                           QStringLiteral("kurze Liste"), QStringLiteral("detaillierte Liste"),
                           QStringLiteral("-"), QStringLiteral("Liste gruppiert anzeigen")}));
    EXPECT_TRUE(Child<QAction>(w, "acAnsicht3")->isChecked());
    EXPECT_TRUE(Child<QAction>(w, "acGruppiert")->isChecked());
    ASSERT_TRUE(liste->Grouped());
    // The configurator lists all five assignments, though the monitor holds only one.
    EXPECT_EQ(liste->GroupHeader(1)->childCount(), 3);
    EXPECT_EQ(liste->GroupHeader(2)->childCount(), 2);
    EXPECT_EQ(liste->GroupHeader(2)->child(0)->text(1), QStringLiteral("Zuweisung 4"));
    w->ShowConfigurator();
    Picture(w, QStringLiteral("configurator"));

    // A renamed assignment is updated in its group, in place.
    QTreeWidgetItem *zeile = liste->GroupHeader(2)->child(1);
    Exec(QStringLiteral("update ZUWEISUNGEN set Bezeichnung = 'Spät' where ID = 5"));
    w->LadeZuweisungen();
    // Compares pointers, not texts: reloading must reuse the item of a known assignment instead of
    // building a new one.
    EXPECT_EQ(liste->GroupHeader(2)->child(1), zeile);
    EXPECT_EQ(zeile->text(1), QStringLiteral("Spät"));

    Child<QAction>(w, "acGruppiert")->trigger();
    EXPECT_FALSE(liste->Grouped());
    EXPECT_EQ(liste->topLevelItemCount(), 5);
    // Ungrouping moves the same items to the top level; assignment 5 is the last of five, at index
    // 4.
    EXPECT_EQ(liste->topLevelItem(4), zeile);
    Child<QAction>(w, "acAnsicht1")->trigger();
    EXPECT_EQ(liste->ViewStyle(), 1);
    EXPECT_NE(liste->ActiveView(), liste);
    // The styles exclude each other, so choosing one must uncheck the one before.
    EXPECT_FALSE(Child<QAction>(w, "acAnsicht3")->isChecked());
}

TEST_F(TrackingViews, TheSymbolSubmenuOffersTheSymbolsOfTheSelectedKindInColumnsOfFive)
{
    Monitor(QStringLiteral("Nord"), {1, 2, 4}, false);
    Start();
    TfoTrackingMonitor *m = Ready();
    TrackingListView *liste = m->ObjectList();
    m->SelectAssignments({1, 2});
    auto *knopf = Child<QToolButton>(m, "btnChangeSymbol");
    EXPECT_TRUE(knopf->isEnabled());
    // The list's menu at the first vehicle row.
    const QPoint punkt = liste->visualItemRect(liste->Row(0)).center();
    // The signal is raised directly with a point of the viewport, the coordinates visualItemRect()
    // delivers. The menu opens without blocking, so the test goes on while it is visible.
    Q_EMIT liste->customContextMenuRequested(punkt);
    auto *menue = Child<QMenu>(m, "pmItems");
    auto *symbole = Child<QMenu>(m, "mmSymbolzuordnung");
    EXPECT_TRUE(symbole->menuAction()->isEnabled());
    EXPECT_TRUE(Child<QAction>(m, "acDetails")->isEnabled());
    EXPECT_FALSE(Child<QAction>(m, "acVerfolgung")->isChecked());
    QStringList texte;
    for (QAction *a : menue->actions())
        texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texte,
              (QStringList{
                  QStringLiteral("Symbolzuordnung ändern"),
                  QStringLiteral("Farbe des Positionszeigers in der Karte ändern ..."),
                  QStringLiteral("-"), QStringLiteral("ausgewählte Objekte aus der Liste löschen"),
                  QStringLiteral("-"), QStringLiteral("Detailinformationen des Objektes anzeigen"),
                  QStringLiteral("automatische Verfolgung des Objekts")}));
    // Six vehicle symbols: five in the first column, the sixth starts the second.
    auto *feld = Child<QWidget>(symbole, "Symbole");
    auto *raster = qobject_cast<QGridLayout *>(feld->layout());
    ASSERT_NE(raster, nullptr);
    ASSERT_EQ(raster->count(), TrackingSymbols::SymbolCount(1));
    int zeile = 0, spalte = 0, hoehe = 0, breite = 0;
    // Symbol n stands in row n % 5 and column n / 5: number 5 gives row 0, column 1, and number 4
    // gives row 4, column 0.
    raster->getItemPosition(5, &zeile, &spalte, &hoehe, &breite);
    EXPECT_EQ(zeile, 0);
    EXPECT_EQ(spalte, 1);
    raster->getItemPosition(4, &zeile, &spalte, &hoehe, &breite);
    EXPECT_EQ(zeile, 4);
    EXPECT_EQ(spalte, 0);
    symbole->popup(QPoint(100, 100));
    Picture(symbole, QStringLiteral("symbol_submenu"));
    // The third symbol for both selected vehicles.
    const int basis = TrackingSymbols::GroupBase(1);
    // Action names count through all kinds, from the kind's GroupBase on, so the third vehicle
    // symbol is basis + 2.
    Child<QAction>(symbole, QStringLiteral("acSymbol%1").arg(basis + 2).toLatin1().constData())
        ->trigger();
    EXPECT_FALSE(symbole->isVisible());
    // One command serves the whole selection, and nothing has changed until the queue is run.
    ASSERT_EQ(Commands(m), std::vector<TMonitorCommand>{cmdChangeSymbols});
    m->RunCommands();
    // The row keeps the index within its kind, 2, and not the number basis + 2 from the action's
    // name.
    EXPECT_EQ(m->RowData(1)->AvatarIndex, 2);
    EXPECT_EQ(m->RowData(2)->AvatarIndex, 2);
    EXPECT_EQ(liste->Row(0)->icon(0).pixmap(20).toImage(),
              TrackingSymbols::Image(basis + 2).pixmap(20).toImage());

    // A driver gets the drivers' symbols, numbered after the vehicles'.
    m->SelectAssignments({4});
    Q_EMIT liste->customContextMenuRequested(liste->visualItemRect(liste->Row(2)).center());
    const int fahrer = TrackingSymbols::GroupBase(2);
    Child<QAction>(symbole, QStringLiteral("acSymbol%1").arg(fahrer + 5).toLatin1().constData())
        ->trigger();
    m->RunCommands();
    EXPECT_EQ(m->RowData(4)->AvatarIndex, 5);
    // The info windows show each row's own symbol, the kinds' symbols kept apart.
    EXPECT_TRUE(m->InfoHtml(1).contains(QStringLiteral("Avatar_Icon%1.png").arg(basis + 2)));
    EXPECT_TRUE(m->InfoHtml(4).contains(QStringLiteral("Avatar_Icon%1.png").arg(fahrer + 5)));
    // The submenu was filled anew for the driver, and the vehicle symbols of its first opening
    // must be gone.
    EXPECT_EQ(symbole->findChild<QAction *>(QStringLiteral("acSymbol%1").arg(basis)), nullptr);
    menue->close();
    // The symbol button's popup offers the same symbols and the deletion.
    knopf->click();
    auto *popup = Child<QMenu>(m, "pmChangeSymbol");
    EXPECT_TRUE(popup->isVisible());
    auto *aendern = Child<QMenu>(m, "mmSymbolAendern");
    EXPECT_EQ(aendern->title(), QStringLiteral("Symbol ändern"));
    EXPECT_NE(aendern->findChild<QAction *>(QStringLiteral("acSymbol%1").arg(fahrer + 5)), nullptr);
    EXPECT_EQ(popup->actions().last()->text(), QStringLiteral("Löschen"));
    popup->close();

    // A mixed selection offers no symbols; the colour and the deletion stay.
    m->SelectAssignments({1, 4});
    // Symbols belong to one kind, so a vehicle together with a driver leaves no set to choose
    // from.
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_FALSE(symbole->menuAction()->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(m, "btnIconColor")->isEnabled());
    EXPECT_TRUE(Child<QAction>(m, "acLoeschen")->isEnabled());
    // Free space under the rows: nothing to show details of.
    Q_EMIT liste->customContextMenuRequested(QPoint(5, liste->viewport()->height() - 2));
    EXPECT_FALSE(Child<QAction>(m, "acDetails")->isEnabled());
    EXPECT_FALSE(Child<QAction>(m, "acVerfolgung")->isEnabled());
    menue->close();

    // The symbols survive a restart.
    CloseAll();
    Start();
    EXPECT_EQ(First()->RowData(1)->AvatarIndex, 2);
    EXPECT_EQ(First()->RowData(4)->AvatarIndex, 5);
}

TEST_F(TrackingViews, TheColourDialogOffersItsCustomColoursAndColoursTheSelectedMarkers)
{
    Monitor(QStringLiteral("Nord"), {1, 2, 3}, false);
    Start();
    TfoTrackingMonitor *m = Ready();
    m->SelectAssignments({1, 3});
    std::vector<QColor> angeboten;
    {
        // The click below does not return before the dialog is closed, so the answer has to be set
        // up beforehand. The colours are read while the dialog is open, as it offers them then.
        TestKit::ModalAnswer<QColorDialog> antwort([&angeboten](QColorDialog *d) {
            for (int i = 0; i < 16; ++i)
                angeboten.push_back(QColorDialog::customColor(i));
            d->setCurrentColor(QColor(0, 128, 0));
            d->accept();
        });
        Child<QToolButton>(m, "btnIconColor")->click();
        // Without this check a dialog that never appeared would leave the list empty and give a
        // misleading message.
        ASSERT_TRUE(antwort.came());
    }
    // Red in the low byte as in every colour value: 000080 is a dark red, 800000 a dark blue.
    ASSERT_EQ(angeboten.size(), 16u);
    EXPECT_EQ(angeboten[0], QColor(0x80, 0, 0));
    EXPECT_EQ(angeboten[1], QColor(0, 0, 0x80));
    EXPECT_EQ(angeboten[3], QColor(0, 0x80, 0x80));
    EXPECT_EQ(angeboten[15], QColor(0x30, 0x30, 0x30));
    ASSERT_EQ(Commands(m), std::vector<TMonitorCommand>{cmdChangeIconColor});
    // Green 128 stands in the second byte: 128 * 256 = 32768, which is 0x008000.
    EXPECT_EQ(m->Queue().Commands().front().Parameters, QStringLiteral("32768"));
    m->RunCommands();
    EXPECT_EQ(m->RowData(1)->IconColor, 0x008000);
    // The vehicle not selected keeps its 255, a pure red with red in the low byte.
    EXPECT_EQ(m->RowData(2)->IconColor, 255);
    EXPECT_EQ(m->RowData(3)->IconColor, 0x008000);

    // Cancelled from the list's menu: nothing changes.
    {
        TestKit::ModalAnswer<QColorDialog> antwort([](QColorDialog *d) {
            d->setCurrentColor(Qt::blue);
            d->reject();
        });
        Child<QAction>(m, "acFarbe")->trigger();
        ASSERT_TRUE(antwort.came());
    }
    // A cancelled dialog must not queue even a command without effect.
    EXPECT_EQ(m->Queue().Count(), 0);

    // Ctrl+A selects every row; Del queues the deletion of each, Shift+Del nothing.
    QTest::keyClick(m->ObjectList(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m->ObjectList()->SelectedRows().size(), 3);
    QTest::keyClick(m->ObjectList(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(m->Queue().Count(), 0);
    m->SelectAssignments({2});
    QTest::keyClick(m->ObjectList(), Qt::Key_Delete);
    ASSERT_EQ(Commands(m), std::vector<TMonitorCommand>{cmdDeleteItem});
    m->RunCommands();
    EXPECT_EQ(m->Assignments(), (QList<int>{1, 3}));
    CloseAll();
    int gruen = 0;
    // The loop runs over a member of the returned temporary; binding it keeps the whole object
    // alive until the loop ends. Of the three markers 1 and 3 are left, both green.
    for (const auto &i : Stored(QStringLiteral("Nord")).Items)
        gruen += i->IconColor == 0x008000;
    EXPECT_EQ(gruen, 2);
}

TEST_F(TrackingViews, TheAutoHiddenPanelOpensOnRestingAndClosesOnLeaving)
{
    Monitor(QStringLiteral("Nord"), {1}, true);
    Start();
    TfoTrackingMonitor *m = Ready();
    auto *teiler = Child<QSplitter>(m, "spMap");
    // Handle 1 lies between the panel and the map; a splitter's handle 0 is always hidden.
    auto *griff = teiler->handle(1);
    auto *panel = Child<QWidget>(m, "paControl");
    auto *knopf = Child<QToolButton>(m, "btnAutoHide");
    ASSERT_TRUE(knopf->isChecked());
    EXPECT_EQ(teiler->sizes().value(0), 0); // loaded collapsed

    // Sent straight to the handle, so the test does not depend on whether the platform reports
    // mouse movement offscreen.
    const auto enter = [griff] {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), griff->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(griff, &e);
    };
    const auto leave = [griff](const QPoint &to) {
        // A leave event carries no position. The cursor is therefore moved first, as its place is
        // what tells leaving to the panel from leaving to the map.
        QCursor::setPos(to);
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(griff, &e);
    };
    const auto offen = [teiler] { return teiler->sizes().value(0) > 0; };
    auto *zeigen = Child<QTimer>(m, "tiAutoShow");
    // A short touch of the splitter does nothing: leaving stops the wait.
    enter();
    EXPECT_TRUE(zeigen->isActive());
    leave(m->mapToGlobal(QPoint(m->width() - 20, m->height() / 2)));
    EXPECT_FALSE(zeigen->isActive());
    // Longer than the 350 ms of the waiting time, so a timer that was still running would have
    // opened the panel by now.
    QTest::qWait(400);
    EXPECT_FALSE(offen());
    // Resting opens it at its stored width, about 350 ms later.
    QElapsedTimer uhr;
    uhr.start();
    enter();
    ASSERT_TRUE(QTest::qWaitFor(offen, 5000));
    // A coarse timer may fire 5 % early: 350 ms less 17.5 is 332.5, so 330 is the safe lower
    // bound.
    EXPECT_GE(uhr.elapsed(), 330);
    EXPECT_EQ(teiler->sizes().value(0), 400);
    Picture(m, QStringLiteral("monitor_panel_open"));
    // Leaving towards the panel keeps it open.
    leave(panel->mapToGlobal(panel->rect().center()));
    // Longer than the 1500 ms after which the panel would close.
    QTest::qWait(1700);
    EXPECT_EQ(teiler->sizes().value(0), 400);
    // Leaving towards the map closes it, about 1500 ms later.
    enter();
    uhr.restart();
    leave(m->mapToGlobal(QPoint(m->width() - 20, m->height() / 2)));
    // Still open right after leaving: the closing waits for its timer.
    EXPECT_TRUE(offen());
    ASSERT_TRUE(QTest::qWaitFor([&offen] { return !offen(); }, 6000));
    EXPECT_GE(uhr.elapsed(), 1420); // a coarse timer may fire 5 % early
    Picture(m, QStringLiteral("monitor_panel_hidden"));

    // Auto-hide off: the panel opens and stays.
    knopf->click();
    // The click opens the panel at once, without the waiting time of the splitter.
    EXPECT_EQ(teiler->sizes().value(0), 400);
    enter();
    leave(m->mapToGlobal(QPoint(m->width() - 20, m->height() / 2)));
    QTest::qWait(1700);
    EXPECT_EQ(teiler->sizes().value(0), 400);
    CloseAll();
    const TObjMonitor gespeichert = Stored(QStringLiteral("Nord"));
    // The monitor was stored with auto-hide on, so this value comes from the click and the saving
    // on close.
    EXPECT_FALSE(gespeichert.AutoHide);
    EXPECT_EQ(gespeichert.PanelWidth, 400);
}

TEST_F(TrackingViews, TheTrayMenuCarriesItsSideBar)
{
    Monitor(QStringLiteral("Nord"), {1}, false);
    TfoTrackingMonitorMain *w = Start();
    auto *menue = Child<QMenu>(w, "pmTray");
    auto *leiste = Child<tXPMenuBar>(menue, "tXPMenuBar");
    EXPECT_EQ(leiste->Text(), QStringLiteral("DRO|VANA Tracking Monitor"));
    EXPECT_EQ(leiste->Font().pointSize(), 16);
    // The image of 32 pixels with its margins, and the gap.
    EXPECT_EQ(leiste->BarWidth(), 32 + 2 * 3 + 2);
    QStringList texte;
    for (QAction *a : menue->actions())
        if (!a->isSeparator())
            texte << a->text();
    EXPECT_EQ(
        texte,
        (QStringList{QStringLiteral("Beenden"), QStringLiteral("Info"),
                     QStringLiteral("Zuweisungen ..."), QStringLiteral("Alle Monitore anordnen"),
                     QStringLiteral("Alle Monitore verstecken"),
                     QStringLiteral("Alle Monitore anzeigen"), QStringLiteral("Monitor auswählen"),
                     QStringLiteral("Monitor entfernen"), QStringLiteral("Monitor umbenennen"),
                     QStringLiteral("neuer Monitor ..."), QStringLiteral("Konfigurator schließen"),
                     QStringLiteral("Konfigurator öffnen")}));
    // With the configurator hidden, opening it is offered and closing it is not, as checked below.
    w->hide();
    // popup() returns at once, while exec() would block the test until the menu is closed.
    menue->popup(QPoint(50, 50));
    QTest::qWait(50);
    // The items stand right of the bar; with a monitor the monitor items are enabled.
    for (QAction *a : menue->actions())
        EXPECT_GE(menue->actionGeometry(a).left(), leiste->BarWidth()) << a->text().toStdString();
    EXPECT_TRUE(Child<QAction>(w, "acAlleAnzeigen")->isEnabled());
    EXPECT_TRUE(Child<QAction>(w, "acKonfiguratorOeffnen")->isEnabled());
    EXPECT_FALSE(Child<QAction>(w, "acKonfiguratorSchliessen")->isEnabled());

    const QImage bild = menue->grab().toImage();
    Picture(menue, QStringLiteral("tray_menu"));
    // Width of the painted part without the gap: 40 - 2 = 38, so x = 38 is the first column of the
    // gap.
    const int bar = leiste->BarWidth() - tXPMenuBar::Gap;
    // Blue at the top, nearly black at the foot, the gap in the menu's colour.
    const QColor oben = bild.pixelColor(1, 1);
    EXPECT_GT(oben.blue(), 200);
    EXPECT_LT(oben.red() + oben.green(), 20);
    const QColor unten = bild.pixelColor(1, bild.height() - 2);
    EXPECT_LT(unten.blue(), 30);
    EXPECT_EQ(bild.pixelColor(bar, bild.height() / 2), menue->palette().color(QPalette::Window));
    // The white text runs up the bar above the image.
    int weiss = 0;
    // The lowest 40 rows are left out because the image of 32 pixels with its margins stands
    // there, and its bright pixels would be counted as text.
    for (int y = 0; y < bild.height() - 40; ++y)
        for (int x = 0; x < bar; ++x)
            weiss += bild.pixelColor(x, y).lightness() > 230;
    EXPECT_GT(weiss, 50);
    menue->close();

    // A short menu takes a smaller font for the text to fit above the image.
    EXPECT_EQ(leiste->FittedFont(2000).pointSize(), 16);
    // Of the 150 pixels of height the image takes 32 and the margins 6, which leaves 112 for the
    // length of the upright text.
    const QFont klein = leiste->FittedFont(150);
    EXPECT_LT(klein.pointSize(), 16);
    EXPECT_LE(QFontMetrics(klein).horizontalAdvance(leiste->Text()), 150 - 32 - 2 * 3);
}
