/*
 * Drives the logbook window over small, freshly created tables and checks what it lists, prints,
 * exports, deletes and accepts. The fixture creates the tables, writes five entries that differ in
 * time, tenant, user, area and level, and hands out prepared windows for a login and a user level.
 * A test sets the window's controls, lets CheckPlausibilitaet take the selection, then calls
 * LeseDaten and looks at the grid, the error texts or the table itself. Message boxes and modal
 * windows are answered by helper objects, which have to exist before the call that opens them. The
 * general tests run once per engine, the heap measurement on SQLite alone.
 */
#include "fo_Logbuch.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "check_list_popup.h"
#include "message_answers.h"
#include "print_export_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <malloc.h>

using namespace TestEngines;
using TestKit::control;

namespace {

// Holds the tables, the tenant record and the helpers shared by the tests. Window pointers live in
// the test bodies, so a window is gone before TearDown runs and before the connection and
// m_mandant it uses go away.
class LogbuchFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("LOGBUCH"), QStringLiteral("MANDANT"), QStringLiteral("BENUTZER"),
                 QStringLiteral("PROPERTIES")});
        // Without its tables the rest of the set-up would only pile up failing statements, so it
        // ends here and the unattended mode stays untouched.
        if (Stopped())
            return;
        // The tests answer the window's questions themselves through MessageAnswers, so the mode
        // has to be off while they run; TearDown switches it on again.
        SetUnattendedMode(false);
        // Fenster hands this record to every window, so all of them work in tenant 1, whichever
        // user is logged in.
        m_mandant.Rec.Mandant = 1;
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Nord')"));
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (2, 2, 'Sued')"));
        // Level 9000 for ADMIN and 100 for OTTO lie on either side of the limit of 5000 that the
        // expectations below name for reorganisation and export.
        Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Nachname, Stufe) "
                            "values (1, 'ADMIN', 'x', 'Chef', 9000)"));
        Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Nachname, Stufe) "
                            "values (2, 'OTTO', 'x', 'Otto', 100)"));
        // Times count in days, so 0.1 is 2 hours 24 minutes: "c" lies at 14:24, "d" at 16:48 and
        // "e" at 19:12. "a" and "b" share 12:00 on purpose, so that a deletion going by time alone
        // would be noticed. "d" is the one entry of tenant 2, and EIGENES is an area the window
        // has no display text for.
        const double t = EncodeDateTime(2024, 3, 15, 12);
        Zeile(t, 1, "ADMIN", "LOGIN", 10, "a");
        Zeile(t, 1, "ADMIN", "DBREORG", 40, "b");
        Zeile(t + 0.1, 1, "OTTO", "LOGIN", 150, "c");
        Zeile(t + 0.2, 2, "OTTO", "CONTAINER", 35, "d");
        Zeile(t + 0.3, 1, "OTTO", "EIGENES", 5, "e");
    }

    // GoogleTest calls this after a failed or skipped set-up too, so the unattended mode is on
    // again for whatever test comes next.
    void TearDown() override
    {
        SetUnattendedMode(true);
        TTabellenTest::TearDown();
    }

    // Writes one open entry: Akzeptiert is 0, without a name and with a zero date of acceptance.
    // The function returns void because ASSERT_TRUE needs that; a failed insert ends this helper
    // but not the caller, which goes on with its next line.
    void Zeile(double wann, int mandant, const char *benutzer, const char *bereich, int stufe,
               const char *meldung)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum) VALUES (:D, "
                                ":M, :B, :R, :T, :S, 0, '', :Z)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(wann);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        q.ParamByName(QStringLiteral("R")).SetAsString(QString::fromLatin1(bereich));
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(meldung));
        q.ParamByName(QStringLiteral("S")).SetAsInteger(stufe);
        q.ParamByName(QStringLiteral("Z")).SetAsDateTime(0);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Builds a window on the fixture's connection as the given user would get it. The caller
    // chooses login and level, since these decide which controls are enabled and which rows are
    // listed.
    std::unique_ptr<TfoLogbuch> Fenster(const char *login, int stufe)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QString::fromLatin1(login);
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoLogbuch>(session, nullptr, &m_connection);
        // Both settings are made before Vorbereiten, so that the window is prepared with display
        // and manual reorganisation allowed.
        w->Einstellungen.AnzeigeErlaubt = true;
        w->Einstellungen.ManuelleReorganisation = true;
        w->Vorbereiten();
        return w;
    }

    // Collects one grid column from top to bottom, so that a single comparison covers the number
    // of rows, their order and their text. The tests use column 3 for the area, 4 for the level
    // and 5 for the message.
    QStringList Spalte(const TfoLogbuch &w, int spalte)
    {
        QStringList l;
        for (int r = 0; r < w.Zeilen(); ++r)
            l << w.Zelle(r, spalte);
        return l;
    }

    // The session holds a pointer to this record, which is why it is a member and not a local of
    // Fenster.
    tuMandant m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, LogbuchFenster, AllEngines, PrintEngine);

} // namespace

// The logbook keeps its switches, its sort order and its period per user.
TEST_P(LogbuchFenster, TheSwitchesTheSortAndThePeriodAreKeptPerUser)
{
    if (Stopped())
        return;
    // The helper gets a function that makes windows instead of one window, so it can open another
    // for the same user on the same connection. It returns the names of the controls that lost
    // their value, and the join puts these into the failure message.
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this]() -> std::unique_ptr<QWidget> { return Fenster("ADMIN", 9000); },
        {QStringLiteral("cbMandant"), QStringLiteral("cbSortierung"), QStringLiteral("cbBenutzer"),
         QStringLiteral("cbBereich"), QStringLiteral("cbStufe"), QStringLiteral("cbDatum"),
         QStringLiteral("edVon"), QStringLiteral("edBis")},
        [](QWidget &w) { static_cast<TfoLogbuch &>(w).Execute(); });
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

TEST_P(LogbuchFenster, AUserBelowAdministratorSeesOwnTenantAndOwnRowsOnly)
{
    // Of the five entries "a" and "b" belong to ADMIN and "d" to tenant 2, which leaves "c" and
    // "e" for OTTO in tenant 1.
    auto w = Fenster("OTTO", 100);
    EXPECT_FALSE(control<QCheckBox>(w, QStringLiteral("cbMandant"))->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(w, QStringLiteral("cbBenutzer"))->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w, QStringLiteral("rgOptionen"))->isEnabled())
        << "below 5000 no reorganisation";
    // The user list holds OTTO alone, while an administrator gets both users; the area list has
    // its 21 entries for either of them.
    EXPECT_EQ(control<QListWidget>(w, QStringLiteral("lbBenutzer"))->count(), 1);
    EXPECT_EQ(control<QListWidget>(w, QStringLiteral("lbBereich"))->count(), 21);
    ASSERT_TRUE(w->CheckPlausibilitaet());
    EXPECT_TRUE(w->LeseDaten());
    EXPECT_EQ(Spalte(*w, 5), QStringList({"c", "e"}));
    // Levels are shown as names of ranges: the 150 of "c" comes out as Sonstige and the 5 of "e"
    // as Hinweis.
    EXPECT_EQ(Spalte(*w, 4), QStringList({"Sonstige", "Hinweis"}));
    EXPECT_EQ(Spalte(*w, 3), QStringList({"Login", "EIGENES"})) << "unknown codes as stored";
    // The first row is "c", written at 12:00 plus 0.1 day, hence 14:24:00.
    EXPECT_EQ(w->Zelle(0, 0), QStringLiteral("15.03.2024 14:24:00"));
    EXPECT_EQ(control<QTableView>(w, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::NoContextMenu)
        << "below 5000 no export";
}

TEST_P(LogbuchFenster, TheListedRowsArePrintedWithTheSelectionAndExported)
{
    auto w = Fenster("ADMIN", 9000);
    control<QCheckBox>(w, QStringLiteral("cbStufe"))->setChecked(true);
    auto *stufen = control<QListWidget>(w, QStringLiteral("lbStufe"));
    // Ticks the first and the fifth level, "00-09 Hinweis" and "9000  Sonstige". Every item is set
    // explicitly, so the result does not depend on what was ticked before. Of the levels 10, 40,
    // 150, 35 and 5 this leaves 150 ("c") and 5 ("e").
    for (int i = 0; i < stufen->count(); ++i)
        stufen->item(i)->setCheckState(i == 0 || i == 4 ? Qt::Checked : Qt::Unchecked);
    ASSERT_TRUE(w->CheckPlausibilitaet());
    ASSERT_TRUE(w->LeseDaten());
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
    // The click runs inside the helper, which catches the print order and returns its type, its
    // selection and the text of column 5, the message.
    const TestKit::PrintOrderSeen druck = TestKit::TakePrintOrder([&] { w->bbDruckenClick(); }, 5);
    const TRecAuswahl &auswahl = druck.auswahl;
    EXPECT_TRUE(druck.came);
    EXPECT_EQ(druck.typ, 24);
    EXPECT_EQ(druck.column, QStringList({"Meldung", "c", "e"})) << "the header and the rows shown";
    EXPECT_EQ(auswahl.Kriterium(0).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));
    EXPECT_EQ(auswahl.Kriterium(2).Wert, QStringLiteral("1 Nord"));
    // Ticked levels are joined with a comma in list order; a criterion without a choice says that
    // all data are meant, as the ones at 0 and 4 do.
    EXPECT_EQ(auswahl.Kriterium(3).Wert, QStringLiteral("00-09 Hinweis, 9000  Sonstige"));
    EXPECT_EQ(auswahl.Kriterium(4).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));

    const TestKit::ExportRulesSeen exportiert =
        TestKit::TakeExportRules([&] { w->pmExportClick(); });
    EXPECT_TRUE(exportiert.came);
    EXPECT_EQ(exportiert.bereich, QStringLiteral("Logbuch [01080]"));
    EXPECT_EQ(exportiert.name, QStringLiteral("Logbuch"));
    // The header counts as a row of the export, followed by "c" and "e".
    EXPECT_EQ(exportiert.zeilen, 1 + 2);
}

TEST_P(LogbuchFenster, AnAbortedReadShowsNoRowsAndOffersNoPrint)
{
    auto w = Fenster("ADMIN", 9000);
    // Cancelling asks for confirmation (137) first, and this object answers yes for as long as it
    // lives.
    TestKit::MessageAnswers ja(mrYes);
    auto *abbrechen = control<QPushButton>(w, QStringLiteral("bbAbbrechen"));
    EXPECT_FALSE(abbrechen->isEnabled()) << "only while reading";
    bool waehrendLesen = false;
    // A timer of zero fires when events are next processed. As the test returns to no event loop
    // of its own, the click lands inside LeseDaten, while the read lets events through. The
    // button's state is taken before the click, because it is disabled again after the abort.
    QTimer::singleShot(0, abbrechen, [&] {
        waehrendLesen = abbrechen->isEnabled();
        abbrechen->click();
    });
    ASSERT_TRUE(w->CheckPlausibilitaet());
    w->LeseDaten();
    EXPECT_TRUE(waehrendLesen);
    EXPECT_EQ(ja.numbers(), QList<int>({137}));
    EXPECT_EQ(w->Fehlertexte(), QStringList({"(067) Vorgang durch Benutzer abgebrochen!"}));
    // Rows that were read before the abort are dropped too, so that no partial list can be taken
    // for a complete one or be printed.
    EXPECT_EQ(w->Zeilen(), 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
    EXPECT_FALSE(abbrechen->isEnabled());
}

TEST_P(LogbuchFenster, ReorganisationDeletesTheSelectedRowsAndLogsSixLines)
{
    auto w = Fenster("ADMIN", 9000);
    TestKit::MessageAnswers antworten(TestKit::MessageAnswers::yesWhereOffered);
    // The option has to be chosen before the check and the read, since the button for the
    // reorganisation is expected to be enabled once the rows are listed.
    control<QComboBox>(w, QStringLiteral("rgOptionen"))->setCurrentIndex(1);
    control<QCheckBox>(w, QStringLiteral("cbBereich"))->setChecked(true);
    auto *bereiche = control<QListWidget>(w, QStringLiteral("lbBereich"));
    for (int i = 0; i < bereiche->count(); ++i)
        bereiche->item(i)->setCheckState(i == 2 ? Qt::Checked : Qt::Unchecked); // "Login"
    ASSERT_TRUE(w->CheckPlausibilitaet()) << w->Fehlertexte().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->LeseDaten());
    // LOGIN was written for "a" and "c"; "b" has the same time as "a" but the area DBREORG, and
    // must survive the deletion below.
    EXPECT_EQ(Spalte(*w, 5), QStringList({"a", "c"}));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbReorganisation"))->isEnabled());
    w->Reorganisation();
    EXPECT_TRUE(antworten.texts().contains(QStringLiteral("2 Datensätze gelöscht !")))
        << antworten.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Meldung in ('a', 'c')")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Meldung = 'b'")), 1)
        << "the row of the same instant in another area stays";
    // The run writes its own report into the table it has just cleared: six entries of level 10
    // under the session's tenant, one of them with the number of deleted rows.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Bereich = "
                                    "'DELETELOGBUCH' and Stufe = 10 and Mandant = 1")),
              6);
    EXPECT_EQ(Wert(QStringLiteral("select Meldung from LOGBUCH where Bereich = 'DELETELOGBUCH' "
                                  "and Meldung like '- 2 %'")),
              QStringLiteral("- 2 Datensätze gelöscht !"));
}

TEST_P(LogbuchFenster, AcceptanceShowsNoWindowWithoutAnOpenEntry)
{
    // The value 9 marks an entry as accepted, so no row is left open and the window has no reason
    // to appear.
    Exec(QStringLiteral("update LOGBUCH set Akzeptiert = 9"));
    auto w = Fenster("ADMIN", 9000);
    w->VorgabeBereich = QStringLiteral("CONTAINER");
    w->VorgabeBis = EncodeDateTime(2025, 1, 1);
    // Would close a modal window and note its title; the empty list shows that none came up, and
    // the test cannot hang on one.
    TestKit::ModalCloser closer;
    EXPECT_EQ(w->ExecuteAkzeptieren(), int(mrCancel));
    EXPECT_TRUE(closer.titles().isEmpty());
}

TEST_P(LogbuchFenster, AcceptanceMarksTheOpenEntriesOfTheArea)
{
    auto w = Fenster("ADMIN", 9000);
    w->VorgabeBereich = QStringLiteral("CONTAINER");
    // The end of the period lies after all five entries, so the area alone decides: CONTAINER
    // leaves just "d".
    w->VorgabeBis = EncodeDateTime(2025, 1, 1);
    TestKit::MessageAnswers antworten(TestKit::MessageAnswers::yesWhereOffered);
    // ExecuteAkzeptieren blocks in a modal window, so the work inside is handed over beforehand
    // and runs once the window is open. The reject at the end is needed to let the blocked call
    // return.
    TestKit::ModalAnswer<TfoLogbuch> akzeptieren([](TfoLogbuch *f) {
        EXPECT_EQ(f->Zeilen(), 1);
        // Column 3 is the area, which is the same in every row here.
        EXPECT_TRUE(control<QTableView>(f, QStringLiteral("sgDaten"))->isColumnHidden(3));
        f->Akzeptieren();
        EXPECT_FALSE(control<QPushButton>(f, QStringLiteral("bbAkzeptieren"))->isEnabled());
        f->reject();
    });
    w->ExecuteAkzeptieren();
    EXPECT_TRUE(akzeptieren.came());
    EXPECT_EQ(Wert(QStringLiteral("select AkzeptVon from LOGBUCH where Meldung = 'd'")),
              QStringLiteral("ADMIN"));
    // Exactly one marked entry shows that the other four stayed open.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Akzeptiert = 9")), 1);
}

// The time span's fields of date and time take a whole value typed over their text (click,
// Ctrl+A, the value, Tab), whatever they showed before (the day and the seconds shown were kept).
TEST_P(LogbuchFenster, TheTimeSpanTakesAWholeDateAndTimeTypedOverIt)
{
    if (Stopped())
        return;
    auto w = Fenster("ADMIN", 9000);
    w->show();
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
    const struct
    {
        const char *field, *typed;
        QDateTime expected;
    } cases[] = {
        {"edVon", "03.03.2015 08:05:09", QDateTime(QDate(2015, 3, 3), QTime(8, 5, 9))},
        {"edBis", "01.02.2025 00:00:00", QDateTime(QDate(2025, 2, 1), QTime(0, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        auto *feld = control<QDateTimeEdit>(w, QString::fromLatin1(c.field));
        // The starting value differs from both typed values in every part, from the year down to
        // the second, so a part that was kept instead of replaced shows up in the comparison.
        feld->setDateTime(QDateTime(QDate(2026, 12, 29), QTime(14, 59, 58)));
        TestKit::typeOverWholeText(feld, QString::fromLatin1(c.typed));
        EXPECT_EQ(feld->date(), c.expected.date()) << feld->text().toStdString();
        EXPECT_EQ(feld->time(), c.expected.time()) << feld->text().toStdString();
    }
}

// The user, area and level lists tick or untick all their items through their pop-up, and a
// list emptied so is refused by the check of the selection.
TEST_P(LogbuchFenster, TheCheckListsPopupTicksAllOrNone)
{
    if (Stopped())
        return;
    const struct
    {
        const char *box, *list;
        int count;
        const char *refused;
    } cases[] = {
        {"cbBenutzer", "lbBenutzer", 2, "(337) Keinen Benutzer ausgewählt"},
        {"cbBereich", "lbBereich", 21, "(338) Keinen Bereich ausgewählt"},
        {"cbStufe", "lbStufe", 5, "(339) Keine Stufe ausgewählt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // A new window for each case keeps the box ticked in the case before from adding its own
        // error, as exactly one text is expected.
        auto w = Fenster("ADMIN", 9000);
        auto *liste = control<QListWidget>(w, QString::fromLatin1(c.list));
        EXPECT_EQ(liste->contextMenuPolicy(), Qt::ActionsContextMenu);
        const CheckListPopup popup(liste);
        EXPECT_EQ(popup.aus->text(), QStringLiteral("Alle aus"));
        EXPECT_EQ(popup.an->text(), QStringLiteral("Alle an"));
        ASSERT_EQ(popup.Angehakt(), c.count);
        popup.aus->trigger();
        EXPECT_EQ(popup.Angehakt(), 0);
        // The box switches the selection by this list on; with nothing ticked in it the check has
        // to refuse.
        control<QCheckBox>(w, QString::fromLatin1(c.box))->setChecked(true);
        EXPECT_FALSE(w->CheckPlausibilitaet());
        EXPECT_EQ(w->Fehlertexte(), QStringList({QString::fromUtf8(c.refused)}));
        popup.an->trigger();
        EXPECT_EQ(popup.Angehakt(), c.count);
        EXPECT_TRUE(w->CheckPlausibilitaet());
    }
}

// The window keeps its rows once: the grid shows them as they are drawn, not as a table item of
// every cell (about 250 bytes each, 1.8 KB a row). 20,000 rows read cost the heap about what the
// rows themselves take (with the list's room to grow), well below a kilobyte a row.
// The heap of the window alone: the rows come alike from every engine, so the file database
// serves.
class LogbuchFensterSpeicher : public LogbuchFenster
{
};

// A suite of its own under another name keeps the measurement off the list of all engines,
// although it uses the same fixture.
INSTANTIATE_TEST_SUITE_P(SQLite, LogbuchFensterSpeicher, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

TEST_P(LogbuchFensterSpeicher, ReadRowsAreHeldOnceAndShownAsDrawn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker keeps its own heap";
#else
    constexpr int kZeilen = 20000;
    // One transaction around all the inserts spares SQLite a commit to disk for each of the 20,000
    // rows.
    m_connection.StartTransaction();
    const double t = EncodeDateTime(2024, 4, 1);
    for (int i = 0; i < kZeilen; ++i)
        Zeile(t + i / 1440.0, 1, "ADMIN", "LOGIN", 10, "Anmeldung am Arbeitsplatz");
    m_connection.Commit();
    auto w = Fenster("ADMIN", 9000);
    w->resize(800, 690);
    w->show();
    ASSERT_TRUE(w->CheckPlausibilitaet());
    // Taken after the window is built, shown and checked, so that the difference covers the read
    // and not the window itself. The field uordblks counts the bytes in use, not those the
    // allocator holds in reserve.
    const std::size_t vorher = mallinfo2().uordblks;
    ASSERT_TRUE(w->LeseDaten());
    const std::size_t belegt = mallinfo2().uordblks - vorher;
    ASSERT_EQ(w->Zeilen(), kZeilen + 5);
    // 900 bytes a row allow 18 MB for the whole list; a table item for every cell, at 1.8 KB a
    // row, would come to about 36 MB.
    EXPECT_LT(belegt / kZeilen, 900u) << belegt / kZeilen << " bytes a row";
    EXPECT_EQ(w->Zelle(kZeilen + 4, 5), QStringLiteral("Anmeldung am Arbeitsplatz"));
    const auto *grid = control<QTableView>(w, QStringLiteral("sgDaten"));
    // The model reports every row although it holds no items, and makes up the text of a cell when
    // asked, here the time of the first entry.
    EXPECT_EQ(grid->model()->rowCount(), kZeilen + 5);
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Meldung"));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0)).toString(),
              QStringLiteral("15.03.2024 12:00:00"));
#endif
}
