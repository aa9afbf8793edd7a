/*
 * Drives the driver protocol windows through their real controls and compares what they show,
 * print, export and save with one known chart disc. The fixture opens the database, inserts that
 * disc and sets up the automatic answers to messages before a test body builds its window. Two
 * helpers build the windows: zeige selects the disc source in the window, while alsDisponent
 * leaves the source as it is and suits the checks of saved state. From there a test sets controls,
 * starts a reading by turning to page 1 or by calling LeseDaten, and looks at the grid, the error
 * texts, the recorded messages and the print button. Expected times such as 1:30 and 1:00 follow
 * from the event inserted in SetUp, so changing that event changes them.
 */
#include "fo_TagesprotokollFahrer.h"
#include "fo_BescheinigungFahrer.h"
#include "fo_NachtstundenprotokollFahrer.h"
#include "fo_TaetigkeitsprotokollFahrer.h"
#include "fo_WochenprotokollFahrer.h"

#include "HvbMain.h"
#include "ProgramDatabaseFixture.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_DM_tables.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "qr_Fahrerprotokolle.h"
#include "reportdocument.h"
#include "settings_file.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using TestKit::control;

namespace {

/** A SQLite database registered as the program's connection, with one driver's chart disc. */
class ProtokollFenster : public ProgramDatabaseTest
{
protected:
    void SetUp() override
    {
        // The tables have to exist before the inserts below and before a window is built on this
        // connection.
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES"});
        // A failed ASSERT in a called function leaves just that function. Without this check SetUp
        // would go on to insert into a database that was not opened properly.
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        // A TDateTime counts in days, so hours are added as fractions: tag + 21.0 / 24 is 21:00 on
        // 2 March 2026 and tag + 21.5 / 24 is 21:30.
        const TDateTime tag = EncodeDateTime(2026, 3, 2);
        // The head record spans 21:00 to 23:00. Its ID 7 is what the event below refers to in
        // ID_SBKopf, so the two values must stay equal.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 21.0 / 24, tag + 23.0 / 24});
        // One event from 21:30 to 23:00, 1.5 hours long. The day report shows it as 1:30 in column
        // 11, and the night report counts the part from 22:00 on, which is 1:00. No event is
        // inserted for the half hour from 21:00 to 21:30.
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(1, 7, :B, :E, 3)"),
             {tag + 21.5 / 24, tag + 23.0 / 24});
        // Messages are answered with Yes from here on, so a question raised in the middle of a
        // reading does not leave the test waiting for a user. The texts stay available to the
        // tests through m_answers.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        // The answering ends before the base class takes down its part. If SetUp stopped early the
        // pointer is still null, and reset() does nothing.
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    /** Shows the window as Execute would, without its modal loop. */
    /** The window shown; with a serial number its state is saved under it. */
    template <typename T> std::unique_ptr<T> zeige(const QString &seriennummer = QString())
    {
        // The user name is fixed while the serial number comes from the caller. Passing "4711"
        // gives the same user and number as alsDisponent, so one helper can reopen what the other
        // has saved.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = seriennummer;
        auto w = std::make_unique<T>(session);
        w->show();
        QApplication::processEvents();
        // Five entries are appended so that index 3 exists even if the box was empty. Without an
        // entry at that position the selection would not become 3.
        control<QComboBox>(w, QStringLiteral("cbHerkunft"))->addItems({"a", "b", "c", "d", "e"});
        control<QComboBox>(w, QStringLiteral("cbHerkunft"))->setCurrentIndex(3); // chart discs
        return w;
    }

    /** The window of the user "disponent", shown; its values are kept under licence 4711. */
    template <typename T> static std::unique_ptr<T> alsDisponent()
    {
        // Being static, this helper can be called from lambdas that do not capture the fixture. It
        // also leaves cbHerkunft alone, so the window keeps the state it opened with.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<T>(session);
        w->show();
        QApplication::processEvents();
        return w;
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

} // namespace

// Both cases run one after the other on the same window, so the second one has to undo the bad
// input of the first.
TEST_F(ProtokollFenster, BadRangesRefuseTheChangeToTheDataSheet)
{
    auto w = zeige<TfoTagesprotokollFahrer>();
    struct Fall
    {
        const char *name;
        // Brings the window into the faulty state. The lambdas hold w by reference and therefore
        // must run while the window exists.
        std::function<void()> setItemText;
        // Only the beginning of the error text is compared, that is the number in brackets, so the
        // wording after it may change.
        const char *meldung;
    };
    const Fall faelle[] = {
        {"date",
         [&] {
             // The period is switched on and runs backwards, from 3 March to 2 March.
             control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
             control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 3));
             control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 2));
         },
         "(050)"},
        {"group",
         [&] {
             // The period is switched off first. It still runs backwards, and its error would
             // otherwise compete with the one expected for the group range "ZZ" to "AA".
             control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(false);
             control<QCheckBox>(w, QStringLiteral("cbGruppe2"))->setChecked(true);
             control<QComboBox>(w, QStringLiteral("edGruppe2Von"))
                 ->setEditText(QStringLiteral("ZZ"));
             control<QComboBox>(w, QStringLiteral("edGruppe2Bis"))
                 ->setEditText(QStringLiteral("AA"));
         },
         "(122)"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        f.setItemText();
        // Turning the page is what starts the check, and the window must have gone back to page 0
        // by the time the call returns. The second case depends on this as well: a QTabWidget
        // sends no change signal when the page asked for is already current.
        control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
        EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
        // This has to be an ASSERT, because front() below must not be called on an empty list.
        ASSERT_FALSE(w->Fehlertexte().isEmpty());
        EXPECT_TRUE(w->Fehlertexte().front().startsWith(QString::fromLatin1(f.meldung)))
            << w->Fehlertexte().front().toStdString();
        EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    }
}

TEST_F(ProtokollFenster, ReadingFillsTheGridForTheDayReport)
{
    auto w = zeige<TfoTagesprotokollFahrer>();
    // Turning to page 1 does the reading here; LeseDaten is not called directly.
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    ASSERT_EQ(w->Protokoll().Zeilen(), 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    // Row 0 holds the headers, so row 1 is the first data row. 21:30 to 23:00 gives 1:30, and the
    // padding of the cell is trimmed before the comparison.
    EXPECT_EQ(w->Grid()->Cells(11, 1).trimmed(), QStringLiteral("1:30"));
    // The grid and selection go to report type 2 as the print window hands them over.
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(2);
    // The report gets the window's own grid, not a new one, so w has to stay alive until the
    // report has been generated.
    auftrag.Grid = w->Grid();
    auftrag.Auswahl = w->Protokoll().GetAuswahl();
    auftrag.FormState = false;
    auto report = createReport(auftrag);
    ASSERT_TRUE(report);
    QStringList texte;
    // The texts are gathered without their positions, so the two checks below do not depend on the
    // layout of the page.
    for (const RecordedText &t : RecordReport(report->Generate()))
        texte << t.text.trimmed();
    EXPECT_TRUE(texte.contains(QStringLiteral("Alpha, Anna")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Gesamtsumme")));
    // A later change of the selection disables printing again.
    control<QCheckBox>(w, QStringLiteral("cbUnbekannteZeiten"))->setChecked(false);
    // The cleared box has to have been checked before, since Qt reports a toggle only when the
    // state really changes.
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
}

TEST_F(ProtokollFenster, DataExportHandsTheGridToTheExportWindow)
{
    const struct
    {
        const char *window;
        // A factory instead of a finished window: each window is built inside the loop and is gone
        // before the next one. The lambdas capture this because zeige is not static.
        std::function<std::unique_ptr<DriverProtocolWindow>()> make;
        const char *bereich, *name;
    } cases[] = {
        {"day",
         [this] {
             return std::unique_ptr<DriverProtocolWindow>(
                 zeige<TfoTagesprotokollFahrer>(QStringLiteral("4711")));
         },
         "Tagesprotokoll Fahrerkarte [04040]", "TagesprotokollFahrer"},
        {"night",
         [this] {
             return std::unique_ptr<DriverProtocolWindow>(
                 zeige<TfoNachtstundenprotokollFahrer>(QStringLiteral("4711")));
         },
         "Nachtstundenprotokoll Fahrerkarte [04045]", "NachtstundenprotokollFahrer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        auto w = c.make(); // with the serial number: the export's saved state
        // The reading comes first, so that the grid has its one data row when the export is
        // started.
        ASSERT_TRUE(w->LeseDaten());
        ASSERT_EQ(w->Protokoll().Zeilen(), 1);
        auto *eintrag = w->findChild<QAction *>(QStringLiteral("pmDatenexport"));
        ASSERT_NE(eintrag, nullptr);
        EXPECT_EQ(eintrag->text(), QStringLiteral("Daten exportieren"));
        QString bereich, datei;
        // Starts at -1 so that an export window that never came cannot be mistaken for one with an
        // empty grid.
        int zeilen = -1;
        // The handler must be in place before trigger(), which does not return while the modal
        // export window is open. It copies the texts out, because the window cannot be asked once
        // it has gone, and then calls reject() so that the modal loop ends without an export.
        TestKit::ModalAnswer<TfoAbsDatenExport> exportFenster([&](TfoAbsDatenExport *e) {
            bereich = control<QLabel>(e, QStringLiteral("paBereich"))->text();
            datei = control<QLineEdit>(e, QStringLiteral("edAusgabedatei"))->text();
            // RowCount includes the header row: 2 rows less 1 gives the one data row.
            zeilen = w->Grid()->RowCount() - 1;
            e->reject();
        });
        // Triggering the action runs its handler directly, so the popup menu does not have to be
        // opened.
        eintrag->trigger();
        EXPECT_TRUE(exportFenster.came());
        EXPECT_EQ(bereich, QString::fromUtf8(c.bereich));
        // The folder is cut off and only the start of the file name is compared, which leaves the
        // rest of the name and its extension open.
        EXPECT_TRUE(QFileInfo(datei).fileName().startsWith(QString::fromLatin1(c.name)))
            << datei.toStdString();
        EXPECT_EQ(zeilen, 1);
    }
}

TEST_F(ProtokollFenster, NoRowsAndCancelGiveTheirMessages)
{
    auto w = zeige<TfoTagesprotokollFahrer>();
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
    // A valid period, but the only disc is from 2 March 2026, so the reading finds nothing and
    // reports (111) instead of a range error.
    control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2025, 1, 1));
    control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2025, 1, 2));
    w->LeseDaten();
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    // back() is the message added last, so earlier entries in the list do not disturb the check.
    EXPECT_TRUE(w->Fehlertexte().back().startsWith(QStringLiteral("(111)")));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());

    // With the period switched off the disc is found again. The second reading needs that, because
    // the cancel is triggered from the progress callback while values are built.
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(false);
    // "Abbrechen" while the day values are built; the confirmation is answered Yes.
    w->Protokoll().Progress = [&](int, int) { w->bbAbbruchClick(); };
    // Progress calls bbAbbruchClick from inside this reading. The click asks (137), m_answers
    // replies Yes, and the reading then ends with (067) in the error list.
    w->LeseDaten();
    // Two separate records are checked: the question (137) went through the message answers, while
    // the result (067) is in the window's own Fehlertexte.
    ASSERT_FALSE(m_answers->texts().isEmpty());
    EXPECT_TRUE(m_answers->texts().back().startsWith(QStringLiteral("(137)")));
    EXPECT_TRUE(w->Fehlertexte().back().startsWith(QStringLiteral("(067)")));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
}

TEST_F(ProtokollFenster, NightWindowOpensWithTheDefaultNightAndComputesIt)
{
    auto w = zeige<TfoNachtstundenprotokollFahrer>();
    // The three kinds have their own time fields, and all of them must start with the same night,
    // which runs past midnight from 22:00 to 06:00.
    for (QTimeEdit *von : {control<QTimeEdit>(w, QStringLiteral("edLZVon")),
                           control<QTimeEdit>(w, QStringLiteral("edAZVon")),
                           control<QTimeEdit>(w, QStringLiteral("edRZVon"))})
        EXPECT_EQ(von->time(), QTime(22, 0));
    for (QTimeEdit *bis : {control<QTimeEdit>(w, QStringLiteral("edLZBis")),
                           control<QTimeEdit>(w, QStringLiteral("edAZBis")),
                           control<QTimeEdit>(w, QStringLiteral("edRZBis"))})
        EXPECT_EQ(bis->time(), QTime(6, 0));
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbLZ"))->isChecked());
    w->LeseDaten();
    ASSERT_EQ(w->Protokoll().Zeilen(), 1);
    // These are the 15 leading columns shared with the day grid, 3 night columns and 4 further
    // ones.
    EXPECT_EQ(w->Grid()->ColCount(), 22);
    // Of the event from 21:30 to 23:00 the first half hour lies before the night and is left out.
    EXPECT_EQ(w->Grid()->Cells(17, 1).trimmed(), QStringLiteral("1:00")); // 22:00-23:00
    // The selection handed to a report carries the night as one text, so it must agree with the
    // fields checked above.
    EXPECT_EQ(w->Protokoll().GetAuswahl().Kriterium(21).Wert, QStringLiteral("22:00 - 06:00"));
}

// The activity columns' headers carry their kind's picture; the night columns those of rest,
// work and driving.
TEST_F(ProtokollFenster, ActivityHeadersShowTheirPictures)
{
    const struct
    {
        int spalte;
        const char *kopf;
        int bild; // print picture index: 0 rest … 3 driving, 4 undetermined, 5 manual
    } spalten[] = {{8, "RZ", 0},   {9, "BE", 1},  {10, "AR", 2}, {11, "LZ", 3}, {12, "??", 4},
                   {13, "Man", 5}, {15, "RZ", 0}, {16, "AR", 2}, {17, "LZ", 3}};
    // The night columns carry the night pictures of their kind.
    const auto bild = [](int spalte, int index) {
        // Column 15 is the first night column. "RZ" in columns 8 and 15 shares index 0, yet column
        // 8 is compared with TaetigkeitsBild(0) and column 15 with NachtBild(0).
        return spalte >= 15 ? Fahrerprotokoll::NachtBild(index)
                            : Fahrerprotokoll::TaetigkeitsBild(index);
    };
    // One check serves both grids. The lambda returns nothing, as ASSERT requires, and a failed
    // ASSERT leaves the lambda but not the test.
    const auto pruefe = [&](THStringGrid &grid, bool nacht) {
        for (const auto &s : spalten) {
            // The day grid has columns 15 to 17 too, but they are not night columns, so the table
            // entries after 13 are skipped for it.
            if (!nacht && s.spalte > 13)
                continue;
            SCOPED_TRACE(s.spalte);
            const THColumnInfo *kopf = grid.GetCell(s.spalte, 0);
            EXPECT_EQ(kopf->Text, QLatin1String(s.kopf));
            // The pointer is checked before the next line dereferences it. The pictures themselves
            // are compared by value, not by address.
            ASSERT_NE(kopf->Graphic, nullptr);
            EXPECT_EQ(*kopf->Graphic, bild(s.spalte, s.bild));
        }
        // Columns without an activity must have no picture at all. Column 14 lies between the
        // day's activities and the night columns.
        for (int c : {0, 7, 14})
            EXPECT_EQ(grid.GetCell(c, 0)->Graphic, nullptr) << c;
    };
    {
        SCOPED_TRACE("day protocol");
        auto w = zeige<TfoTagesprotokollFahrer>();
        w->LeseDaten();
        pruefe(*w->Grid(), false);
    }
    {
        SCOPED_TRACE("night hours protocol");
        auto w = zeige<TfoNachtstundenprotokollFahrer>();
        w->LeseDaten();
        pruefe(*w->Grid(), true);
    }
}

namespace {

/** A header cell of the window's grid as the grid paints it. */
QImage kopfZelle(QWidget *window, int spalte)
{
    auto *view = control<THStringGridView>(window, QStringLiteral("sgDaten"));
    // The headers are ordinary cells in row 0 of the model, so they are found by index like data
    // cells.
    const QModelIndex index = view->model()->index(0, spalte);
    // visualRect is relative to the visible area. A column further right must be scrolled in
    // first, and the events processed, or the rectangle would lie outside the grabbed picture.
    view->scrollTo(index);
    QApplication::processEvents();
    const QRect zelle = view->visualRect(index);
    return view->viewport()->grab().toImage().copy(zelle);
}

} // namespace

// Each column is as wide as the text of its width in letters "M" in the grid font, and the
// headers of two columns with the same short name look different by their pictures: the night
// columns beside the day's, driving for another firm beside driving.
TEST_F(ProtokollFenster, ColumnsAreMeasuredInLettersAndLikeNamedHeadersDifferByPicture)
{
    // The position in the list is the column number and the value is the number of letters. The
    // length is checked too, so a new column needs an entry here.
    const std::vector<int> tag = {25, 25, 16, 8, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 15, 15, 15, 15};
    // The night grid starts with columns 0 to 14 of the day grid. Three night columns of 5 and
    // four columns of 15 follow, which makes 22.
    std::vector<int> nacht(tag.begin(), tag.begin() + 15);
    nacht.insert(nacht.end(), {5, 5, 5, 15, 15, 15, 15});
    const std::vector<int> woche = {25, 25, 16, 8, 3, 5, 5, 5, 5, 5, 5, 5, 5,
                                    5,  5,  5,  6, 6, 5, 6, 6, 4, 6, 6, 15};
    const struct
    {
        const char *fenster;
        std::function<std::unique_ptr<DriverProtocolWindow>()> zeigen;
        // A reference to one of the lists above, which must therefore outlive this table.
        const std::vector<int> &breiten;
        // For the night window 8 and 15 are both "RZ", 10 and 16 both "AR", 11 and 17 both "LZ".
        std::vector<std::pair<int, int>> gleichnamig; // columns of the same header text
    } faelle[] = {
        {"day", [&] { return zeige<TfoTagesprotokollFahrer>(); }, tag, {}},
        {"night",
         [&] { return zeige<TfoNachtstundenprotokollFahrer>(); },
         nacht,
         {{8, 15}, {10, 16}, {11, 17}}},
        {"week", [&] { return zeige<TfoWochenprotokollFahrer>(); }, woche, {{8, 9}}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto w = f.zeigen();
        // Fills the grid and also brings its page to the front, so that the header cells can be
        // grabbed as they are painted.
        control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
        QApplication::processEvents();
        THStringGrid *grid = w->Grid();
        // Stops the test on a different count, because the loop below uses the column number as an
        // index into breiten.
        ASSERT_EQ(grid->ColCount(), int(f.breiten.size()));
        const QFontMetrics fm(grid->Font());
        // The expected width is measured with the grid's own font and not fixed in pixels: a value
        // of 5 means the advance of "MMMMM".
        for (int c = 0; c < grid->ColCount(); ++c)
            EXPECT_EQ(grid->ColWidths(c),
                      fm.horizontalAdvance(QString(f.breiten[std::size_t(c)], QLatin1Char('M'))))
                << "column " << c;
        for (const auto &[a, b] : f.gleichnamig) {
            SCOPED_TRACE(testing::Message() << "columns " << a << " and " << b);
            EXPECT_EQ(grid->Cells(a, 0), grid->Cells(b, 0));
            // The columns of a pair have the same width in letters and the same text, so a
            // difference between the images has to come from what else is painted in the cell.
            const QImage links = kopfZelle(w.get(), a);
            ASSERT_FALSE(links.isNull());
            EXPECT_NE(links, kopfZelle(w.get(), b));
        }
    }
}

// The reading is told in the coloured status panel of the selection page (not in the status
// bar's hint panel), the status bar's time and count panels are 150 and 180 pixels wide and
// centred, and the jump
// list "Anzeigen ab" shows in the German interface only.
TEST_F(ProtokollFenster, TheStatusPanelTellsTheReadingAndTheJumpListIsGermanOnly)
{
    const struct
    {
        const char *fenster;
        std::function<std::unique_ptr<DriverProtocolWindow>()> zeigen;
    } faelle[] = {
        {"day", [&] { return zeige<TfoTagesprotokollFahrer>(); }},
        {"night", [&] { return zeige<TfoNachtstundenprotokollFahrer>(); }},
        {"week", [&] { return zeige<TfoWochenprotokollFahrer>(); }},
    };
    const QColor silber(192, 192, 192);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto w = f.zeigen();
        auto *status = control<QLabel>(w, QStringLiteral("paStatus"));
        // Ties the label to the selection page, so a panel of the same name elsewhere in the
        // window would not do.
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("rsAuswahl"))->isAncestorOf(status));
        ASSERT_TRUE(w->LeseDaten());
        EXPECT_EQ(status->text(), QStringLiteral("Dateneinlesen beendet!"));
        // A point close to the corner is taken so that the background colour is read and not the
        // lettering.
        EXPECT_EQ(status->grab().toImage().pixelColor(2, 2), silber);
        const QList<QLabel *> panels =
            control<QStatusBar>(w, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
        ASSERT_EQ(panels.size(), 3);
        // The first panel is the one for hints and has to stay empty even though a reading has
        // just finished.
        EXPECT_TRUE(panels[0]->text().isEmpty()) << panels[0]->text().toStdString();
        const int breiten[] = {150, 180};
        // Starts at 1 because the hint panel has no fixed width here. Panel 1 is compared with
        // breiten[0], 150, and panel 2 with breiten[1], 180.
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(panels[i]->width(), breiten[i - 1]) << "panel " << i;
            EXPECT_TRUE(panels[i]->alignment().testFlag(Qt::AlignHCenter)) << "panel " << i;
        }
        // A changed selection empties the panel.
        control<QCheckBox>(w, QStringLiteral("cbUnbekannteZeiten"))->toggle();
        // toggle() changes the box whatever its state was, so a change of the selection is certain
        // to be reported.
        EXPECT_TRUE(status->text().isEmpty());
        EXPECT_EQ(status->grab().toImage().pixelColor(2, 2), silber);
        // isHidden() looks at the widget's own state. isVisible() would also be false if merely a
        // parent page were not showing.
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("paAnzeigen"))->isHidden());
    }
    {
        SCOPED_TRACE("English interface");
        // The language has to be written before the window is built, since the window is examined
        // right after opening.
        TRegistryIni registry;
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), QStringLiteral("826"));
        auto w = zeige<TfoTagesprotokollFahrer>();
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("paAnzeigen"))->isHidden());
        // Takes the English setting back once the check is done.
        registry.WriteString(QStringLiteral("Language"), QString());
    }
}

TEST_F(ProtokollFenster, TheCardSelectionListIsKeptPerUser)
{
    {
        // The number must be the one alsDisponent uses, and the user is "disponent" in both, or
        // the second window would not find the saved list.
        auto w = zeige<TfoTagesprotokollFahrer>(QStringLiteral("4711"));
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edKartenAuswahl"))->text(),
                  QStringLiteral("Alle"));
        // The IDs are set directly, with a semicolon before and after the entry, without going
        // through a selection dialog.
        w->fSelectedFahrerIDs = QStringLiteral(";1;");
        // The list is to be kept from the close on, and the block ends here so that the first
        // window is destroyed before the second is built.
        w->close();
    }
    auto w = alsDisponent<TfoTagesprotokollFahrer>();
    EXPECT_EQ(w->fSelectedFahrerIDs, QStringLiteral(";1;"));
    // The display has to follow the restored list: "Alle" without a selection, "laut Auswahl" with
    // one.
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edKartenAuswahl"))->text(),
              QStringLiteral("laut Auswahl"));
}

// The driver protocol windows keep their selection per user: reopened, each shows the period,
// the card-list switch and its own options as they were at the close.
TEST_F(ProtokollFenster, TheDriverProtocolWindowsKeepTheirSelectionPerUser)
{
    // The argument serves as a type tag. The null pointers passed in are never dereferenced;
    // decltype takes the window class from them, and the returned factory builds a window of that
    // class.
    const auto oeffne = [](auto *muster) {
        return [muster]() -> std::unique_ptr<QWidget> {
            return alsDisponent<std::remove_pointer_t<decltype(muster)>>();
        };
    };
    // Shared by four of the five windows. The attestation lists its controls itself, without
    // cbDatum.
    const QStringList zeitraum{QStringLiteral("cbDatum"), QStringLiteral("edDatumVon"),
                               QStringLiteral("edDatumBis"), QStringLiteral("cbKartenAuswahl")};
    const struct
    {
        const char *fenster;
        std::function<std::unique_ptr<QWidget>()> oeffnen;
        // Object names of the controls to be checked; a control with a new name has to be renamed
        // here too.
        QStringList steuerelemente;
    } faelle[] = {
        {"day protocol", oeffne(static_cast<TfoTagesprotokollFahrer *>(nullptr)),
         zeitraum + QStringList{QStringLiteral("cbWochensumme")}},
        {"night hours", oeffne(static_cast<TfoNachtstundenprotokollFahrer *>(nullptr)),
         zeitraum + QStringList{QStringLiteral("edLZVon"), QStringLiteral("edLZBis"),
                                QStringLiteral("edAZVon"), QStringLiteral("edAZBis"),
                                QStringLiteral("edRZVon"), QStringLiteral("edRZBis")}},
        {"week protocol", oeffne(static_cast<TfoWochenprotokollFahrer *>(nullptr)), zeitraum},
        {"attestation",
         oeffne(static_cast<TfoBescheinigungFahrer *>(nullptr)),
         {QStringLiteral("edDatumVon"), QStringLiteral("edDatumBis"),
          QStringLiteral("cbKartenAuswahl")}},
        {"activity protocol", oeffne(static_cast<TfoTaetigkeitsprotokollFahrer *>(nullptr)),
         zeitraum},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fenster);
        // The factory is passed instead of a window, since keeping a value shows only when the
        // window is opened again. The names returned go into the failure message, so one run tells
        // which controls lost their value.
        const QStringList nichtBehalten = TestKit::controlsNotKept(f.oeffnen, f.steuerelemente);
        EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
    }
}

// Esc is "Abbrechen" of the driver protocol windows: while a reading runs (the button enabled)
// it asks "(137) Verarbeitung wirklich abbrechen?"; idle it does nothing; the window stays.
TEST_F(ProtokollFenster, EscAsksToCancelTheReadingOfTheDriverProtocols)
{
    // The windows are held through their common base class, and the lambdas need no capture
    // because alsDisponent is static.
    const std::function<std::unique_ptr<TfoAbsBasis>()> fenster[] = {
        [] { return alsDisponent<TfoTagesprotokollFahrer>(); },
        [] { return alsDisponent<TfoNachtstundenprotokollFahrer>(); },
        [] { return alsDisponent<TfoWochenprotokollFahrer>(); },
        [] { return alsDisponent<TfoBescheinigungFahrer>(); },
    };
    for (const auto &machen : fenster) {
        std::unique_ptr<TfoAbsBasis> w = machen();
        // Gives the actual class in a failure message, although the pointer has the type of the
        // base class.
        SCOPED_TRACE(w->metaObject()->className());
        // m_answers lives for the whole test, so the question from the window before has to be
        // removed before the idle check.
        m_answers->clear();
        TestKit::pressKey(w.get());
        EXPECT_TRUE(m_answers->texts().isEmpty());
        // Enabling the button stands in for a running reading, so no data has to be read while the
        // key is pressed.
        control<QPushButton>(w, QStringLiteral("bbAbbruch"))->setEnabled(true); // reading
        TestKit::pressKey(w.get());
        // Comparing the whole list also makes sure that the question came exactly once and with no
        // other message beside it.
        EXPECT_EQ(m_answers->numbers(), QList<int>{137});
        // The question was answered with Yes, and even so the window must not close.
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
}
