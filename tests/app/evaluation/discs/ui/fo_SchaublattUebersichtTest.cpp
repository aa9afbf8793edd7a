// The disposition overview window offscreen: openers and their messages, the day rows with
// their values and colours (pixel probes), the options, the disposition pages by language and
// the screen print read back from the PDF.

#include "fo_SchaublattUebersicht.h"

#include "RuleSetWindowFixture.h"

#include "C0201C.h"
#include "C2000C_paint.h"
#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "fo_AZPruefungFahrer.h"
#include "fo_AbsDatenExport.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "fr_SchaublattUebersicht.h"
#include "fr_ShowZeitdisposition.h"
#include "qr_AbsBasis.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

/** 2025-03-dd hh:mm; 10.03.2025 is a Monday. */
TDateTime M(int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(2025, 3, 1, hour, minute) + (day - 1);
}

// The card number, the name and origin 3 are fixed because the window takes its header and the
// origin column from the events; several tests compare these texts. The day is the begin without
// its time, also for a rest that runs past midnight.
TObjUniEreignis Ev(int typ, TDateTime from, TDateTime to)
{
    TRecUniEreignis r;
    r.Kartennummer = QStringLiteral("DF00000012345600");
    r.Nachname = QStringLiteral("Muster");
    r.Vorname = QStringLiteral("Max");
    r.Typ = typ;
    r.Beginn = from;
    r.Ende = to;
    r.Datum = std::floor(from);
    r.Herkunft = 3;
    TObjUniEreignis e;
    e.AssignRec(r);
    return e;
}

/** Monday 10.03.2025 to the day `letzter` of March with 9:30 driving each, rest between. */
std::vector<TObjUniEreignis> FahrTage(int letzter)
{
    std::vector<TObjUniEreignis> events;
    // Each rest runs to 06:00 of the following day, but the last one stops at 23:00 so that no
    // further day is touched. With `letzter` 12 this gives three days, six events and 3 * 9:30 =
    // 28:30 of driving.
    for (int d = 10; d <= letzter; ++d) {
        events.push_back(Ev(3, M(d, 6), M(d, 15, 30)));
        events.push_back(Ev(0, M(d, 15, 30), d < letzter ? M(d + 1, 6) : M(d, 23)));
    }
    return events;
}

/** Monday to Wednesday of week 11 with 9:30 driving each, rest between. */
std::vector<TObjUniEreignis> DreiTage()
{
    return FahrTage(12);
}

/**
 * How many pixels of the image are close to the colour (the bars draw their colours slightly
 * transparent over white, hence the tolerance).
 */
int Pixel(const QImage &image, QColor colour, int toleranz = 40)
{
    // A channel has to differ by less than the tolerance: for QColor(0, 128, 0) and 40, green may
    // run from 89 to 167 while red and blue stay below 40. Red and green probes therefore cannot
    // count the same pixel.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < toleranz &&
                std::abs(c.green() - colour.green()) < toleranz &&
                std::abs(c.blue() - colour.blue()) < toleranz)
                ++n;
        }
    return n;
}

// Gives each test a window without a database, a temporary folder for its settings and a stand-by
// answer to message boxes. Most tests then push events in through loadData instead of reading
// them, which keeps the expected sums independent of stored data.
class SchaublattUebersichtWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved window states go to throw-away files.
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        // Both file names and the message answers are in place before the window is built, so
        // whatever it loads, saves or asks from its construction on stays inside the test. Answers
        // are "Yes" unless a test changes them.
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
        NeuesFenster();
    }
    /** The window of the fixture, made anew on a database and in a start mode. */
    void NeuesFenster(THvbConnection *verbindung = nullptr, bool automatischerStart = false)
    {
        // The new window is fully built before the assignment destroys the old one, so both exist
        // for a moment. The user in the session matters because the selection is stored per user,
        // and the fixed size gives the pixel probes the same layout in each run.
        WindowSession fensterSession;
        fensterSession.RecBenutzer.Benutzer = QStringLiteral("disponent");
        fensterSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        m_fenster = std::make_unique<TfoSchaublattUebersicht>(fensterSession, verbindung,
                                                              automatischerStart);
        m_fenster->resize(1200, 800);
    }
    void TearDown() override
    {
        // The window goes first, while the message answers and the temporary settings files are
        // still in force. Resetting the file names earlier would let a state saved on closing land
        // outside the test folder.
        m_fenster.reset();
        m_answers.reset();
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    // The order counts: the language is set before the selection is prepared because it decides
    // which disposition page is offered, and the window is shown before the events arrive so that
    // visibility and painted colours can be checked. The events are taken by value, so a caller
    // that passes a named list keeps its own.
    void loadData(std::vector<TObjUniEreignis> events, bool deutsch = true)
    {
        m_fenster->Deutsch = deutsch;
        m_fenster->VorbereitenAuswahl(false);
        m_fenster->show();
        m_fenster->SetEreignisse(std::move(events));
        QApplication::processEvents();
    }

    // Declared before the window, so the folder is also destroyed after it and the settings files
    // do not vanish under a living window.
    QTemporaryDir m_dir;
    std::unique_ptr<TfoSchaublattUebersicht> m_fenster;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

// Walks one window through its ways of being opened: preset, free selection, archive file and an
// empty load. The steps build on each other, since dates, recorded messages and the visible page
// carry over from one to the next.
TEST_F(SchaublattUebersichtWindow, OpenersAndTheirMessages)
{
    TfoSchaublattUebersicht &f = *m_fenster;
    // A preset from the archive views: card and 28 days, nothing read.
    f.SetVorgabe(QStringLiteral("DF00000012345600"), M(10) - 28, M(10, 14));
    // The argument true keeps the preset card and period; false starts the free selection. In both
    // cases preparing does not read by itself when the window was built without the automatic
    // start.
    f.VorbereitenAuswahl(true);
    // Without a database the lists are empty: the preset card is offered by its number.
    EXPECT_TRUE(TestKit::control<QRadioButton>(&f, QStringLiteral("cbKartenNr"))->isChecked());
    EXPECT_EQ(f.GewaehlteKartennummer(), QStringLiteral("DF00000012345600"));
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->date(),
              QDate(2025, 2, 10));
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->date(),
              QDate(2025, 3, 10));
    // From 10 February to 10 March are 29 dates when both ends count, yet the preset keeps the
    // limit at 28 day rows. A selection that has been read counts both ends instead, as the
    // archive tests show.
    EXPECT_EQ(f.TageLimit, 28);
    EXPECT_TRUE(f.Ereignisliste().empty());
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));

    // "- 28" and "+ 28".
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->setDate(QDate(2025, 3, 10));
    // Before each click the date that stays fixed is set: the end for "- 28", the begin for "+
    // 28". February 2025 has 28 days, so the other end falls on the same day number, 10 February
    // and 10 March.
    f.bbSub28Click();
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->date(),
              QDate(2025, 2, 10));
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2025, 2, 10));
    f.bbAdd28Click();
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->date(),
              QDate(2025, 3, 10));

    // Date to before date from.
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2025, 3, 11));
    // 11 March lies after the end of 10 March, so the check fails with exactly one text. With the
    // date box unticked the same two dates are no longer compared, and the check also drops the
    // earlier text.
    EXPECT_FALSE(f.CheckPlausibilitaet());
    EXPECT_EQ(f.Fehlertexte(), QStringList{MessageText(50)});
    TestKit::control<QCheckBox>(&f, QStringLiteral("cbDatum"))->setChecked(false);
    EXPECT_TRUE(f.CheckPlausibilitaet());

    // An archive file that is missing: (068), the record is kept, the time line stays empty.
    QTemporaryDir dir;
    // The record describes a card file by kind 3, its path and its time. The time supplies the
    // period when the file page is prepared: the end is its day, 31 May 2025, and the begin the
    // same day one year earlier.
    DispositionArchiveFile datei;
    datei.Satzart = 3;
    datei.Dateiname = dir.filePath(QStringLiteral("fehlt.DDD"));
    datei.Zeit = EncodeDateTime(2025, 5, 31, 10, 0);
    f.SetDTGDaten(datei);
    // The message comes from handing the record over, not from showing it, and the record is
    // stored in spite of it. Preparing the file page afterwards therefore still has a time to work
    // with.
    EXPECT_EQ(m_answers->texts(), QStringList{MessageText(68)});
    EXPECT_EQ(f.DTGDaten().Dateiname, datei.Dateiname);
    f.VorbereitenDatei();
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->date(),
              QDate(2024, 5, 31));
    EXPECT_EQ(TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->date(),
              QDate(2025, 5, 31));
    EXPECT_EQ(f.TageLimit, 28);
    EXPECT_FALSE(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                     ->isTabVisible(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                                        ->indexOf(TestKit::control<QWidget>(
                                            &f, QStringLiteral("tsAuswahl")))));
    // In file mode there is nothing to select, so the selection page is hidden and the time line
    // is in front even without a day row.
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));
    EXPECT_TRUE(f.Tageszeilen().empty());

    // Nothing loaded in the selection mode: (111) and the selection page.
    f.VorbereitenAuswahl(false);
    // An empty list in selection mode is an answer the user can act on, so the window goes back to
    // the selection page. In file mode the empty time line stayed in front.
    f.SetEreignisse({});
    EXPECT_TRUE(f.Fehlertexte().contains(MessageText(111)));
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));

    // "Abbrechen" asks (137); the next load starts with the cancel flag cleared.
    m_answers->clear();
    // The list of message texts is emptied first, so the two entries expected below can stem from
    // the two clicks alone. The answer stays set until it is changed: "No" leaves the flag as it
    // is, "Yes" raises it.
    m_answers->setAnswer(mrNo);
    f.bbAbbruchClick();
    EXPECT_FALSE(f.Abbruch());
    m_answers->setAnswer(mrYes);
    f.bbAbbruchClick();
    EXPECT_EQ(m_answers->texts(), (QStringList{MessageText(137), MessageText(137)}));
    EXPECT_TRUE(f.Abbruch());
    // The flag raised by the cancel must not outlive its load; otherwise the following one would
    // count as cancelled from the start.
    f.SetEreignisse(DreiTage());
    EXPECT_FALSE(f.Abbruch());
}

TEST_F(SchaublattUebersichtWindow, DayRowsShowValuesAndColours)
{
    // Distinct activity colours, so the probes cannot mistake a frame line for a bar.
    m_fenster->Farben = {qRgb(20, 160, 20), qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(230, 0, 0),
                         qRgb(0, 255, 0)};
    std::vector<TObjUniEreignis> events = DreiTage();
    // Thursday and Friday rest only.
    events.back().Ende = M(13, 0);
    // Together with the six events of the three driving days this makes the seven grid rows
    // counted below. The rest is cut at Thursday 00:00, so the latest event begins at midnight and
    // Thursday and Friday hold no driving.
    events.push_back(Ev(0, M(13, 0), M(14, 23)));
    loadData(events);
    TfoSchaublattUebersicht &f = *m_fenster;
    // Rows come latest day first: index 0 is Friday 14 March, 1 Thursday, 2 Wednesday and 4
    // Monday. The indexes used further down depend on this default order.
    const auto zeilen = f.Tageszeilen();
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[0]->objectName(), QStringLiteral("frZeitstrahl_0001"));
    EXPECT_EQ(TestKit::control<QLabel>(zeilen[0], QStringLiteral("laDatum"))->text(),
              QStringLiteral("14.03.2025"));
    EXPECT_EQ(TestKit::control<QLabel>(zeilen[4], QStringLiteral("laDatum"))->text(),
              QStringLiteral("10.03.2025"));
    EXPECT_EQ(TestKit::control<QLabel>(zeilen[4], QStringLiteral("laWoche"))->text(),
              QStringLiteral("11"));
    EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laFahrername"))->text(),
              QStringLiteral("Muster, Max"));
    EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laKartenNr"))->text(),
              QStringLiteral("DF00000012345600"));

    // Wednesday and Tuesday take the two extensions; Monday's 9:30 is over its 9:00.
    TfrSchaublattUebersicht *montag = zeilen[4];
    TfrSchaublattUebersicht *mittwoch = zeilen[2];
    // The first index picks the line, 0 for driving, 1 for working and 2 for rest; the second
    // picks the cell, 0 for the actual value, 1 for the target, 2 for the difference and 3 for the
    // week's sum so far.
    EXPECT_EQ(montag->Werteanzeige[0][0]->text(), QStringLiteral("9:30"));
    EXPECT_EQ(montag->Werteanzeige[0][1]->text(), QStringLiteral("9:00"));
    EXPECT_EQ(montag->Werteanzeige[0][2]->text(), QStringLiteral("0:30"));
    EXPECT_EQ(mittwoch->Werteanzeige[0][1]->text(), QStringLiteral("10:00"));
    // The week's sum grows in calendar order although the rows are shown backwards: Wednesday
    // carries Monday to Wednesday, 3 * 9:30 = 28:30.
    EXPECT_EQ(mittwoch->Werteanzeige[0][3]->text(), QStringLiteral("28:30"));
    // Both cells read 0:30, so only the colour tells them apart: Monday is 0:30 over 9:00 and red,
    // Wednesday 0:30 under 10:00 and green. Checking that the other colour is absent catches a
    // cell that paints both.
    const QImage rot = montag->Werteanzeige[0][2]->grab().toImage();
    const QImage gruen = mittwoch->Werteanzeige[0][2]->grab().toImage();
    EXPECT_GT(Pixel(rot, QColor(255, 0, 0)), 0);
    EXPECT_EQ(Pixel(rot, QColor(0, 128, 0)), 0);
    EXPECT_GT(Pixel(gruen, QColor(0, 128, 0)), 0);
    EXPECT_EQ(Pixel(gruen, QColor(255, 0, 0)), 0);
    // Working 9:30 lies between 8 and 10 hours: yellow.
    EXPECT_GT(Pixel(montag->Werteanzeige[1][2]->grab().toImage(), QColor(255, 255, 0)), 0);

    // The bars: driving on Monday, rest only on Thursday.
    const QImage barMontag =
        TestKit::control<TZeitStrahl>(montag, QStringLiteral("zsZeitstrahl"))->Render();
    const QImage barDonnerstag =
        TestKit::control<TZeitStrahl>(zeilen[1], QStringLiteral("zsZeitstrahl"))->Render();
    // The wide tolerance of 70 allows for colours blended over white. It still separates the two:
    // the red probe needs a red channel above 160, the green probe one below 90. Asking for more
    // than 100 pixels keeps a thin line from passing as a bar.
    EXPECT_GT(Pixel(barMontag, QColor(230, 0, 0), 70), 100);
    EXPECT_GT(Pixel(barMontag, QColor(20, 160, 20), 70), 100);
    EXPECT_EQ(Pixel(barDonnerstag, QColor(230, 0, 0), 70), 0);
    EXPECT_GT(Pixel(barDonnerstag, QColor(20, 160, 20), 70), 100);
    // Monday's bar: driving from 06:00 to 15:30 of its 24 hours, rest after it.
    const int x10 = barMontag.width() * 10 / 24;
    // The two columns stand for 10:00, inside Monday's driving, and 20:00, inside the rest. The
    // loop goes down the first column until it meets a red pixel; yRot stays at -1 when there is
    // none. The second column is then searched over its full height and must hold no red.
    const int x20 = barMontag.width() * 20 / 24;
    int yRot = -1;
    for (int y = 0; y < barMontag.height() && yRot < 0; ++y)
        if (Pixel(barMontag.copy(x10, y, 1, 1), QColor(230, 0, 0), 70))
            yRot = y;
    ASSERT_GE(yRot, 0);
    EXPECT_EQ(Pixel(barMontag.copy(x20, 0, 1, barMontag.height()), QColor(230, 0, 0), 70), 0);

    // The activity grid, latest first.
    ASSERT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->rowCount(), 7);
    // Row 0 is the rest added from Thursday 00:00 and row 6 Monday's driving from 06:00 to 15:30.
    // Column 9 holds the begin, 11 the duration, 3 the origin and 8 the activity.
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(0, 9)->text(),
              QStringLiteral("00:00"));
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(6, 9)->text(),
              QStringLiteral("06:00"));
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(6, 11)->text(),
              QStringLiteral("9:30"));
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(6, 3)->text(),
              QStringLiteral("DTG")); // origin 3: card
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(6, 8)->text(),
              QStringLiteral("LZ"));
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(0, 8)->text(),
              QStringLiteral("RZ"));
}

TEST_F(SchaublattUebersichtWindow, TheGridsAreExportedThroughTheExportWindow)
{
    loadData(DreiTage());
    TfoSchaublattUebersicht &f = *m_fenster;
    EXPECT_TRUE(f.HatExportRecht());
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::CustomContextMenu);
    QString bereich, name;
    int zeilen = -1;
    // The export window is modal, so the handler has to be in place before the click that opens
    // it. It copies what the test needs and closes the window, because the click does not return
    // before that and the window is gone afterwards.
    TestKit::ModalAnswer<TfoAbsDatenExport> offen([&](TfoAbsDatenExport *w) {
        bereich = w->Rules().Bereich;
        name = w->Rules().DefaultName;
        zeilen = w->Rules().RecordCount();
        w->close();
    });
    f.pmDatenexportClick(TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten")));
    EXPECT_TRUE(offen.came());
    EXPECT_EQ(bereich, QStringLiteral("Disposition [04044]"));
    EXPECT_EQ(name, QStringLiteral("SchaublattUebersicht"));
    // The six activities below the header row of the string grid.
    EXPECT_EQ(zeilen, 1 + 6);
}

// Each option click lays the day rows out anew from the events already loaded. No event is loaded
// a second time in this test.
TEST_F(SchaublattUebersichtWindow, OptionsRebuildTheTimeLine)
{
    loadData(DreiTage());
    TfoSchaublattUebersicht &f = *m_fenster;
    TestKit::control<QButtonGroup>(&f, QStringLiteral("rgSortierung"))->button(1)->click();
    // The row list is fetched again after each change of an option, because the rows are rebuilt
    // and pointers from before the click may lead to deleted ones.
    auto zeilen = f.Tageszeilen();
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(TestKit::control<QLabel>(zeilen[0], QStringLiteral("laDatum"))->text(),
              QStringLiteral("10.03.2025"));
    // In ascending order the two earliest days take the extensions.
    EXPECT_EQ(zeilen[0]->Werteanzeige[0][1]->text(), QStringLiteral("10:00"));
    EXPECT_EQ(zeilen[2]->Werteanzeige[0][1]->text(), QStringLiteral("9:00"));

    // By default driving counts as working time, so a day of 9:30 driving shows 9:30 in both
    // lines. Button 1 leaves driving out, and as these days hold no other work, 0:00 remains.
    EXPECT_EQ(zeilen[0]->Werteanzeige[1][0]->text(), QStringLiteral("9:30"));
    TestKit::control<QButtonGroup>(&f, QStringLiteral("rgArbeitszeit"))->button(1)->click();
    zeilen = f.Tageszeilen();
    EXPECT_EQ(zeilen[0]->Werteanzeige[1][0]->text(), QStringLiteral("0:00"));

    // Day begin 06:00: each window runs to 05:59 of the next day.
    TestKit::control<QButtonGroup>(&f, QStringLiteral("rgArbeitszeit"))->button(0)->click();
    // Sorting and working time go back to their defaults first, so the values below change through
    // the day begin alone. Monday is therefore at index 2 again.
    TestKit::control<QButtonGroup>(&f, QStringLiteral("rgSortierung"))->button(0)->click();
    TestKit::control<QTimeEdit>(&f, QStringLiteral("edBeginn"))->setTime(QTime(6, 0));
    EXPECT_EQ(TestKit::control<QTimeEdit>(&f, QStringLiteral("edEnde"))->time(), QTime(5, 59));
    // Setting the begin moves the end along and rebuilds the rows. Monday's rest runs from 15:30
    // to the end of Tuesday 05:59, a moment short of 14:30, and the started minute is cut off:
    // 14:29.
    zeilen = f.Tageszeilen();
    ASSERT_EQ(zeilen.size(), 3u);
    // Monday 06:00 to Tuesday 05:59: 9:30 driving and 14:29 rest.
    EXPECT_EQ(zeilen[2]->Werteanzeige[2][0]->text(), QStringLiteral("14:29"));
}

TEST_F(SchaublattUebersichtWindow, DispositionPagesFollowTheLanguage)
{
    const struct
    {
        bool deutsch;
    } sprachen[] = {{true}, {false}};
    // The fixture is taken down and set up again for each language, which gives every pass a new
    // window. The framework's own set-up and tear-down around the test stay paired, since each
    // pass ends with the fixture standing.
    for (const auto &s : sprachen) {
        SCOPED_TRACE(s.deutsch);
        TearDown();
        SetUp();
        // Work to 20:00, nothing until 07:00, driving to 16:00.
        loadData({Ev(2, M(10, 12), M(10, 20)), Ev(3, M(11, 7), M(11, 16))}, s.deutsch);
        TfoSchaublattUebersicht &f = *m_fenster;
        // Both disposition pages exist in both languages and differ only in whether their tab is
        // visible. The index lookup works for a hidden page too.
        const int hilfe = TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                              ->indexOf(TestKit::control<QWidget>(&f, QStringLiteral("tsDispo")));
        const int zeitDispo =
            TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                ->indexOf(TestKit::control<QWidget>(&f, QStringLiteral("tsZeitDispo")));
        EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->isTabVisible(hilfe),
                  !s.deutsch);
        EXPECT_EQ(
            TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->isTabVisible(zeitDispo),
            s.deutsch);
        // One call serves both languages and brings the page that belongs to the language to the
        // front: the disposition report in German, the help page with its gauges otherwise.
        f.ZeigeDisposition();
        EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
                  s.deutsch ? TestKit::control<QWidget>(&f, QStringLiteral("tsZeitDispo"))
                            : TestKit::control<QWidget>(&f, QStringLiteral("tsDispo")));
        // The help values are computed in every language.
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagLtzRuhezeitDauer"))->text(),
                  QStringLiteral("11:00"));
        // The gap between work until 20:00 and driving from 07:00 counts as 11:00 of rest. A
        // 24-hour period from 07:00 that must end with 11 hours of rest leaves duty until 20:00,
        // which is 4:00 after the driving ended at 16:00.
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagRuhezeit11DiffAZ"))->text(),
                  QStringLiteral("4:00"));
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagRuhezeit12Bez"))->text(),
                  QStringLiteral("12 Std."));
        // The same reckoning with 12 hours of rest: 07:00 plus 24 less 12 hours is 19:00 on the
        // same day.
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagRuhezeit12"))->text(),
                  QStringLiteral("11.03.2025 19:00"));
        // 9:00 of driving reaches the daily limit without passing it, so neither of the two
        // extensions of the week is used up.
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagIstLZ"))->text(), QStringLiteral("9:00"));
        EXPECT_EQ(f.DispoLabel(QStringLiteral("laDispoTagAnzLZ"))->text(),
                  QStringLiteral("0 von 2"));
        if (s.deutsch) {
            TfrShowZeitdisposition *frame = f.GetZeitdispositionFrame();
            EXPECT_EQ(frame->Control(QStringLiteral("paKartenNr"))->text(),
                      QStringLiteral("DF00000012345600"));
            EXPECT_FALSE(f.ZeitdispositionZeilen().isEmpty());
            // The page is printed as report 22 through the print window.
            QString report;
            // The print window is modal and is answered from the handler. Aktivieren is called
            // before the report is asked for, the pointer is checked because there may be none,
            // and the class name is copied before the window closes.
            TestKit::ModalAnswer<TfoDrucken> drucken([&report](TfoDrucken *w) {
                w->Aktivieren();
                if (w->Report())
                    report = w->Report()->ClassName();
                w->close();
            });
            f.bbDruckenClick();
            EXPECT_TRUE(drucken.came());
            EXPECT_EQ(report, QStringLiteral("TqrAZPruefungDispo"));
        }
    }
}

// The activity grid shows each event's symbol in column 7: the activity, the symbol of times
// entered by hand for codes 5 to 14, the unknown one otherwise; the first day row draws the
// colour legend.
TEST_F(SchaublattUebersichtWindow, ActivityGridSymbolsAndTheLegend)
{
    // The codes cover the edges of the ranges: 4 is the last one with its own number, 5 and 14 are
    // the first and last entered by hand, and 15 lies just past them and falls back to the unknown
    // symbol.
    const struct
    {
        int typ;
        int symbol; // code of the time bar's symbol set: 0-3 activities, 4 unknown, 8 by hand
    } faelle[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 8}, {14, 8}, {15, 4}};
    std::vector<TObjUniEreignis> events;
    int stunde = 0;
    for (const auto &f : faelle) {
        // Every case gets its own hour, case 0 from 00:00 to 01:00 and case 7 from 07:00 to 08:00.
        // In ascending order the grid row number then equals the case number.
        events.push_back(Ev(f.typ, M(10, stunde), M(10, stunde + 1)));
        ++stunde;
    }
    loadData(events);
    TfoSchaublattUebersicht &f = *m_fenster;
    // The default order is descending and would pair row 0 with the last case, so ascending order
    // is chosen before the rows are compared.
    TestKit::control<QButtonGroup>(&f, QStringLiteral("rgSortierung"))->button(1)->click();
    auto *grid = TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"));
    ASSERT_EQ(grid->rowCount(), int(std::size(faelle)));
    for (int r = 0; r < grid->rowCount(); ++r) {
        SCOPED_TRACE(faelle[r].typ);
        const QVariant bild = grid->item(r, 7)->data(Qt::DecorationRole);
        // Tested before the conversion, because a cell without a picture would otherwise yield an
        // empty image and a less clear failure. The comparison is pixel by pixel with a freshly
        // drawn symbol of the same size.
        ASSERT_TRUE(bild.canConvert<QImage>());
        EXPECT_EQ(bild.value<QImage>(), DrawActivitySymbol(faelle[r].symbol, QSize(16, 16)));
    }
    auto *legende = TestKit::control<QLabel>(&f, QStringLiteral("imLegende"));
    EXPECT_FALSE(legende->pixmap().isNull());
}

// The gauges, warning symbols, header copies, legend and status of the disposition help page.
TEST_F(SchaublattUebersichtWindow, DispositionHelpGaugesSymbolsAndHeader)
{
    const QColor navy(0, 0, 128), silver(192, 192, 192);
    // The flag for the weekly warning serves the daily warning as well: in these cases the one
    // with more than 56 hours in the week is also the one whose latest day passes 9 hours.
    const struct
    {
        const char *why;
        std::vector<TObjUniEreignis> events;
        bool nurArbeitszeit;
        int lz56;           // progress of the 56-hour gauge
        bool warnung56;     // the weekly driving is over 56 hours
        bool verlaengerung; // an extension of the day's driving is left
        QString von, bis;
    } cases[] = {
        // 57:00 against 56 hours: a full bar, the warning; six days over 9 hours, no extension.
        {"six days of 9:30 driving", FahrTage(15), false, 3360, true, false,
         QStringLiteral("10.03.2025"), QStringLiteral("15.03.2025")},
        // Work to 20:00, driving 07:00 to 16:00: 9 hours of 56, both extensions left.
        {"one day of driving",
         {Ev(2, M(10, 12), M(10, 20)), Ev(3, M(11, 7), M(11, 16))},
         false,
         540,
         false,
         true,
         QStringLiteral("10.03.2025"),
         QStringLiteral("11.03.2025")},
        {"working time only",
         {Ev(2, M(10, 12), M(10, 20)), Ev(3, M(11, 7), M(11, 16))},
         true,
         540,
         false,
         true,
         QStringLiteral("10.03.2025"),
         QStringLiteral("11.03.2025")},
    };
    // The speed panel's buttons sit in their panels.
    for (const auto &[panel, knopf] :
         {std::pair{"paAnzeigen", "bbAuswahl"}, std::pair{"paAnzeigen", "bbAbbruch"},
          std::pair{"paFilename", "bbAnzeigen"}, std::pair{"paPruefen", "bbPruefen"}})
        EXPECT_NO_THROW(TestKit::control<QPushButton>(
            TestKit::control<QWidget>(m_fenster.get(), QString::fromLatin1(panel)),
            QString::fromLatin1(knopf)))
            << knopf;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh window for each case, so the working-time choice of one case does not reach the
        // next. The language is not German here because the help page is shown in that mode, and
        // hidden controls would fail the visibility and colour checks.
        TearDown();
        SetUp();
        loadData(c.events, false);
        TfoSchaublattUebersicht &f = *m_fenster;
        if (c.nurArbeitszeit)
            TestKit::control<QButtonGroup>(&f, QStringLiteral("rgArbeitszeit"))->button(1)->click();
        auto *status = TestKit::control<QLabel>(&f, QStringLiteral("paStatus"));
        QStringList statusTexte;
        {
            // The status text is set and cleared again within the call, so reading the label
            // afterwards finds it empty. The recorder notes what the label paints meanwhile; its
            // texts are copied out before it goes out of scope.
            TestKit::PaintedTexts gemalt(status);
            f.ZeigeDisposition();
            QApplication::processEvents();
            statusTexte = gemalt.texts();
        }
        EXPECT_TRUE(statusTexte.contains(
            QStringLiteral("Dispositionsübersicht wird erstellt. Bitte warten...")))
            << statusTexte.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(status->text(), QString());

        // The header of the time line, repeated.
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("paDispoFahrername"))->text(),
                  QStringLiteral("Muster, Max"));
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("paDispoKartenNr"))->text(),
                  QStringLiteral("DF00000012345600"));
        // The period is that of the loaded events, first to last day, not the one set on the
        // selection page.
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("paDispoZeitraumVon"))->text(),
                  c.von);
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("paDispoZeitraumBis"))->text(),
                  c.bis);
        EXPECT_FALSE(TestKit::control<QWidget>(&f, QStringLiteral("paDispoDatum"))->isEnabled());

        // The gauges take the limits of the rule set as maxima (minutes).
        const struct
        {
            const char *name;
            int maximum;
        } maxima[] = {{"gaDispoTagSollLZ9", 540},     {"gaDispoTagSollLZ10", 600},
                      {"gaDispoTagSollLZ4_5", 270},   {"gaDispoTagSollAZ8", 480},
                      {"gaDispoTagSollAZ10", 600},    {"gaDispoWocheSollLZ56", 3360},
                      {"gaDispoWocheSollLZ90", 5400}, {"gaDispoWocheSollAZ48", 2880},
                      {"gaDispoWocheSollAZ60", 3600}};
        // The limits arrive in hours and the gauges count minutes: 4.5 hours become 270, 56 hours
        // 3360 and 90 hours 5400.
        for (const auto &m : maxima) {
            auto *g = TestKit::control<QProgressBar>(&f, QString::fromLatin1(m.name));
            EXPECT_EQ(g->maximum(), m.maximum) << m.name;
            EXPECT_FALSE(g->isTextVisible()) << m.name;
        }
        auto *lz56 = TestKit::control<QProgressBar>(&f, QStringLiteral("gaDispoWocheSollLZ56"));
        // Six days of 9:30 are 3420 minutes, more than the gauge holds, so the value stops at 3360
        // and the bar is full. The single day of 9 hours gives 540.
        EXPECT_EQ(lz56->value(), c.lz56);
        EXPECT_GT(Pixel(lz56->grab().toImage(), navy, 20), 0);
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("imDispoWocheErrLZ56"))->isVisible(),
                  c.warnung56);
        // The percentage is not held at the gauge's end and its fraction is cut off: 3420 of 3360
        // minutes is 101.8, shown as 101%, and 540 of 3360 is 16.1, shown as 16%.
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laDispoWocheProzentLZ56"))->text(),
                  c.warnung56 ? QStringLiteral("101%") : QStringLiteral("16%"));
        // Even the 57:00 of the long week stay well below the 90 hours of the fortnight, so this
        // warning is hidden in each case.
        EXPECT_FALSE(
            TestKit::control<QLabel>(&f, QStringLiteral("imDispoWocheErrLZ90"))->isVisible());
        // The latest day's 9:30 driving is over the 9 hours; 9:00 is not.
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("imDispoTagErrLZ9"))->isVisible(),
                  c.warnung56);

        // No extension left: the 10-hour gauge is silver and its caption greyed.
        auto *lz10 = TestKit::control<QProgressBar>(&f, QStringLiteral("gaDispoTagSollLZ10"));
        // Six days over 9 hours have used up both extensions, so a day of 10 hours is no longer
        // open to the driver. The small tolerances matter here: with 12, only greys from 181 to
        // 203 count as silver. Exactly one of the two colours has to be present.
        const QImage bild10 = lz10->grab().toImage();
        EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laSollLZ10"))->isEnabled(),
                  c.verlaengerung);
        EXPECT_EQ(Pixel(bild10, navy, 20) > 0, c.verlaengerung);
        EXPECT_EQ(Pixel(bild10, silver, 12) > 0, !c.verlaengerung);

        // "+" and the driving symbol only when the working values include driving.
        for (const char *name : {"laTagPlus", "imTagLZ", "laWochePlus", "imWocheLZ"})
            EXPECT_EQ(TestKit::control<QLabel>(&f, QString::fromLatin1(name))->isVisible(),
                      !c.nurArbeitszeit)
                << name;
        // The symbol for other work stays in either mode; it is the driving part that comes and
        // goes with the option.
        for (const char *name : {"imTagAZ", "imWocheAZ"})
            EXPECT_TRUE(TestKit::control<QLabel>(&f, QString::fromLatin1(name))->isVisible())
                << name;

        // Captions of the page and its legend.
        QStringList texte;
        // The captions are looked for by their text among all labels of the page. They are read as
        // UTF-8 because some contain umlauts.
        for (QLabel *l :
             TestKit::control<QWidget>(&f, QStringLiteral("tsDispo"))->findChildren<QLabel *>())
            texte << l->text();
        for (const char *text :
             {"Beginn der nächsten Ruhezeit nach 24-Stunden-Zeitraum", "Ist-Dauer",
              "Warnung auf überschrittene Dispositionszeit", "45%", "Prozentualer Anteil Ist/Soll"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(TestKit::control<QWidget>(&f, QStringLiteral("paLegendeU"))
                      ->findChildren<QProgressBar *>()
                      .size(),
                  2);
    }
}

// Prints into a real PDF and lets the external programs pdfinfo and pdftotext read it back, so
// both must be installed where the test runs. Without them the waits fail and the test stops
// there.
TEST_F(SchaublattUebersichtWindow, ScreenPrintOfTheTimeLine)
{
    loadData(DreiTage());
    TfoSchaublattUebersicht &f = *m_fenster;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("zeitstrahl.pdf"));
    {
        // The block ends the writer's life before the file is read; the PDF is complete only once
        // the writer has been destroyed.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        ASSERT_TRUE(f.printPage(writer));
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // The page count must be exactly 1: the time line is scaled onto a single sheet, however many
    // day rows it has here.
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << infoText.toStdString();
    // A4 landscape: 842 x 595 points.
    EXPECT_TRUE(
        infoText.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))))
        << infoText.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    // Four samples from different places stand for the whole page: the caption, the driver in the
    // header, the latest day and its weekly driving sum.
    EXPECT_TRUE(inhalt.contains(QStringLiteral("DRO|VANA Disposition [04044]")))
        << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Muster, Max"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("12.03.2025"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("28:30"))) << inhalt.toStdString();

    // Another page is not printed this way.
    TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
        ->setCurrentWidget(TestKit::control<QWidget>(&f, QStringLiteral("tsDaten")));
    // The data page is in front now, and printPage reports false for it without a message. The
    // writer is valid, so the refusal comes from the page and not from the device.
    QPdfWriter writer(dir.filePath(QStringLiteral("daten.pdf")));
    EXPECT_FALSE(f.printPage(writer));
}

// "Drucken" on the pages "Zeitstrahl" and "Dispositionshilfe" prints the page shown on the
// printer chosen in the print dialog, scaled to one page with the window caption.
TEST_F(SchaublattUebersichtWindow, DruckenPrintsTheTimeLineAndTheDispositionHelp)
{
    loadData(DreiTage(), false); // outside German the disposition help is shown
    TfoSchaublattUebersicht &f = *m_fenster;
    // Fills the help page, which would otherwise be printed without its values. Both pages can
    // then be brought to the front one after the other without loading again.
    f.ZeigeDisposition();
    auto *seiten = TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"));
    for (const char *seite : {"tsZeitstrahl", "tsDispo"}) {
        SCOPED_TRACE(seite);
        seiten->setCurrentWidget(TestKit::control<QWidget>(&f, QString::fromLatin1(seite)));
        auto *drucken = TestKit::control<QPushButton>(&f, QStringLiteral("bbDrucken"));
        ASSERT_TRUE(drucken->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
        // The test steers the dialog's own printer to a PDF file and accepts. Anything the window
        // prints afterwards through that printer ends up in the file instead of on paper.
        TestKit::ModalAnswer<QPrintDialog> dialog([&pdf](QPrintDialog *d) {
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            d->done(QDialog::Accepted); // confirmed with the printer as set here
        });
        // The click returns after the dialog has been answered and the page printed, so the file
        // can be read straight away. Each page has its own folder and cannot pass on the output of
        // the page before.
        drucken->click();
        ASSERT_TRUE(dialog.came());
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                        .contains(QStringLiteral("DRO|VANA Disposition [04044]")));
    }
}

namespace {

// Adds nothing to the rule-set fixture but a name of its own, under which the tests below run once
// for each database engine. The connection with the delivered rule sets comes from the base class.
class SchaublattPruefung : public TRuleSetWindows
{
};

} // namespace

TEST_P(SchaublattPruefung, InfringementsInSixteenColumnsAndTheirActivity)
{
    // The fixture can stop during its set-up for an engine; the test then ends before it touches
    // the connection. All tests of this fixture begin this way.
    if (Stopped())
        return;
    TfoSchaublattUebersicht f(WindowSession{}, &m_connection);
    f.resize(1200, 800);
    // The daily rule set is named before the selection is prepared, so the check runs against 0050
    // whatever the window would choose by itself.
    f.UANrTag = QStringLiteral("0050");
    f.Deutsch = true;
    f.VorbereitenAuswahl(false);
    f.show();
    f.SetEreignisse(DreiTage());
    auto *status = TestKit::control<QLabel>(&f, QStringLiteral("paStatus"));
    auto gemalt = std::make_unique<TestKit::PaintedTexts>(status);
    // 561/2006 Art. 7: 9:30 of driving without a break breaks the 4.5-hour limit every day.
    ASSERT_TRUE(f.Pruefen()) << f.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    // The recorder is held by pointer so that it can be ended as soon as its texts are copied. The
    // message that the result is being read is painted during the check and has disappeared when
    // it returns.
    const QStringList texte = gemalt->texts();
    gemalt.reset();
    EXPECT_TRUE(texte.contains(QStringLiteral("Prüfergebnis wird eingelesen. Bitte warten...")))
        << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status->text(), QString());
    QTableWidget *const verstoesse =
        TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"));
    EXPECT_EQ(verstoesse->parentWidget()->objectName(), QStringLiteral("paVerstossliste"));
    QTabWidget *const seiten = TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"));
    // Everything below reads cells by row, and the loops would pass silently on an empty grid, so
    // the test stops here without rows.
    ASSERT_GT(verstoesse->rowCount(), 0);
    EXPECT_EQ(verstoesse->columnCount(), 16);
    // "~" breaks a grid text into lines: the header shows two lines, never the sign itself.
    EXPECT_EQ(verstoesse->horizontalHeaderItem(13)->text(), QStringLiteral("EU-Code\nArtikel"));
    EXPECT_EQ(verstoesse->horizontalHeaderItem(0)->text(), QStringLiteral("Nachname\nVorname"));
    // The result rows are built with "~" between two texts, and the grid is where it has to be
    // turned into a line break. Every header and every cell is searched, as a single missed column
    // would show the sign.
    for (int c = 0; c < verstoesse->columnCount(); ++c) {
        EXPECT_FALSE(verstoesse->horizontalHeaderItem(c)->text().contains(u'~')) << c;
        for (int r = 0; r < verstoesse->rowCount(); ++r)
            EXPECT_FALSE(verstoesse->item(r, c)->text().contains(u'~')) << r << ' ' << c;
    }
    // Only infringements are turned into rows, so each row carries the mark in column 10.
    for (int r = 0; r < verstoesse->rowCount(); ++r)
        EXPECT_EQ(verstoesse->item(r, 10)->text(), QStringLiteral("x"));
    EXPECT_TRUE(seiten->isTabEnabled(
        seiten->indexOf(TestKit::control<QWidget>(&f, QStringLiteral("tsVerstoesse")))));
    // A finished check opens the results page for use but brings the disposition page to the
    // front.
    EXPECT_EQ(seiten->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitDispo")));

    // The double click selects the activity row of the result's day.
    TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"))->setCurrentCell(0, 0);
    // The handler works on the current row of the result grid, which is why a cell is made current
    // first. It then searches the activity grid for the begin of that result and switches to the
    // data page.
    f.sgVerstoesseDblClick();
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsDaten")));
    const int row = TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->currentRow();
    ASSERT_GE(row, 0);
    // Only the first six characters, such as "10.03.", are compared: day and month are enough
    // within one week, and the comparison does not depend on how many digits the year has in
    // either grid.
    const QString tag = TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"))
                            ->item(0, 3)
                            ->text()
                            .left(6);
    EXPECT_EQ(
        TestKit::control<QTableWidget>(&f, QStringLiteral("sgDaten"))->item(row, 5)->text().left(6),
        tag);

    // No library in the program folder: the built-in engine checked, and the window says so.
    EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laModul"))->text(),
              QStringLiteral("Prüfmodul: eingebaute Prüfung"));
    // The progress window ran without its total bar and is gone.
    ASSERT_NE(f.Status(), nullptr);
    // The window object is kept after the check and merely hidden, so its parts can still be
    // examined. The bar for the total was hidden by itself, not just along with its window.
    EXPECT_TRUE(TestKit::control<QProgressBar>(f.Status(), QStringLiteral("pbGesamt"))->isHidden());
    EXPECT_FALSE(f.Status()->isVisible());

    // A library file that cannot be bound is reported, never an empty check.
    QTemporaryDir dir;
    const QString kaputt = dir.filePath(QStringLiteral("librestcheck.so"));
    {
        // The block closes the file, and with that writes its contents, before the check tries to
        // load it. A file that exists but is no library takes another path than a missing one,
        // where the built-in check steps in.
        QFile datei(kaputt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("not a library");
    }
    f.Bibliothek = kaputt;
    // The rows of the successful check from before must be gone as well. If they stayed, results
    // of the built-in check would stand under a message that nothing was checked.
    EXPECT_FALSE(f.Pruefen());
    EXPECT_FALSE(f.Fehlertexte().isEmpty());
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"))->rowCount(), 0);
    EXPECT_TRUE(TestKit::control<QLabel>(&f, QStringLiteral("laModul"))
                    ->text()
                    .startsWith(QStringLiteral("Keine Prüfung: ")))
        << TestKit::control<QLabel>(&f, QStringLiteral("laModul"))->text().toStdString();
}

TEST_P(SchaublattPruefung, TheOutsideLibraryChecksWhenItIsThere)
{
    if (Stopped())
        return;
    // The copy below belongs to the user running the test, and the window accepts the library only
    // from the administrator. Run by anybody else, the test is skipped rather than failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the library must belong to the administrator";
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("librestcheck.so"));
    // The build supplies the path of a substitute library through FAKE_RESTCHECK. It is copied
    // under the expected file name because that name appears in the module label.
    ASSERT_TRUE(QFile::copy(TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)), pfad));
    // Sets mode 755 explicitly, so the result does not depend on the permissions the copied file
    // brings along: the owner may write, everybody else may read and execute.
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    TfoSchaublattUebersicht f(WindowSession{}, &m_connection);
    f.resize(1200, 800);
    f.UANrTag = QStringLiteral("0050");
    f.Bibliothek = pfad;
    f.VorbereitenAuswahl(false);
    f.show();
    f.SetEreignisse(DreiTage());
    // The test looks at which module did the check and at the results page being enabled. It does
    // not count rows, because what the substitute library reports is its own affair.
    ASSERT_TRUE(f.Pruefen()) << f.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laModul"))->text(),
              QStringLiteral("Prüfmodul: librestcheck.so"));
    EXPECT_TRUE(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                    ->isTabEnabled(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                                       ->indexOf(TestKit::control<QWidget>(
                                           &f, QStringLiteral("tsVerstoesse")))));
}

TEST_P(SchaublattPruefung, ACancelInTheProgressWindowLeavesTheCheckPending)
{
    if (Stopped())
        return;
    TfoSchaublattUebersicht f(WindowSession{}, &m_connection);
    f.resize(1200, 800);
    f.UANrTag = QStringLiteral("0050");
    f.VorbereitenAuswahl(false);
    f.show();
    f.SetEreignisse(DreiTage());
    // The user presses the progress window's cancel button while the check runs.
    bool gedrueckt = false;
    // Queued before the check starts, the handler runs as soon as the check handles events. A
    // failed ASSERT leaves only the handler, not the test, so the flag on its last line shows the
    // test whether the click really took place.
    QTimer::singleShot(0, &f, [&] {
        ASSERT_NE(f.Status(), nullptr);
        EXPECT_TRUE(f.Status()->isVisible());
        // The check button is disabled during the run; since events are handled meanwhile, a
        // second click could otherwise start a check within the check.
        EXPECT_FALSE(TestKit::control<QPushButton>(&f, QStringLiteral("bbPruefen"))->isEnabled());
        TestKit::control<QPushButton>(f.Status(), QStringLiteral("bbClose"))->click();
        gedrueckt = true;
    });
    // A cancelled check counts as not done: it returns false, both result pages stay disabled, the
    // grid is empty and the time line is in front again. The button is enabled once more so that
    // the user can repeat it.
    EXPECT_FALSE(f.Pruefen());
    ASSERT_TRUE(gedrueckt);
    EXPECT_TRUE(f.Abbruch());
    EXPECT_FALSE(f.Status()->isVisible());
    EXPECT_FALSE(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                     ->isTabEnabled(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                                        ->indexOf(TestKit::control<QWidget>(
                                            &f, QStringLiteral("tsVerstoesse")))));
    EXPECT_FALSE(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                     ->isTabEnabled(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
                                        ->indexOf(TestKit::control<QWidget>(
                                            &f, QStringLiteral("tsZeitDispo")))));
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));
    EXPECT_EQ(TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"))->rowCount(), 0);
    EXPECT_TRUE(TestKit::control<QPushButton>(&f, QStringLiteral("bbPruefen"))->isEnabled());
    // The next check starts with the flag cleared and shows its results.
    ASSERT_TRUE(f.Pruefen()) << f.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    // The cancel flag was raised by the first run. Had the second not cleared it at its start, it
    // would end at once as well.
    EXPECT_FALSE(f.Abbruch());
    EXPECT_GT(TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"))->rowCount(), 0);
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitDispo")));
}

TEST_P(SchaublattPruefung, TheRuleSetChoicesStartWithTheFirstOfTheRegulation)
{
    if (Stopped())
        return;
    TfoSchaublattUebersicht f(WindowSession{}, &m_connection);
    f.VorbereitenAuswahl(false);
    // The delivered rule sets in number order; 0050 (561/2006) is the first of type 2.
    ASSERT_GE(TestKit::control<QComboBox>(&f, QStringLiteral("cbUWTag"))->count(), 6);
    EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbUWTag"))->itemText(0),
              QStringLiteral("0050;EG Standard 561/2006"));
    // An entry consists of number and name joined by a semicolon, and the part before it becomes
    // the chosen number. Day and week have separate lists that both start with 0050.
    EXPECT_EQ(f.UANrTag, QStringLiteral("0050"));
    EXPECT_EQ(f.UANrWoche, QStringLiteral("0050"));
    // The entry is found by its number, so the test does not depend on its place in the list or on
    // the name behind it. Changing the week leaves the day's rule set as it was.
    TestKit::control<QComboBox>(&f, QStringLiteral("cbUWWoche"))
        ->setCurrentIndex(TestKit::control<QComboBox>(&f, QStringLiteral("cbUWWoche"))
                              ->findText(QStringLiteral("0080"), Qt::MatchStartsWith));
    EXPECT_EQ(f.UANrWoche, QStringLiteral("0080"));
    EXPECT_EQ(f.UANrTag, QStringLiteral("0050"));
}

// The result grid is read-only; its columns 6 to 8 have a red background (the text keeps its
// colour), columns 0 to 3 the window's. An outdated daily rule set (3820/85) is offered to be
// replaced before the check.
TEST_P(SchaublattPruefung, TheResultGridIsReadOnlyOnRedAndAnOutdatedRuleSetIsOffered)
{
    if (Stopped())
        return;
    // The outdated rule set has type 0 and is inserted before the window prepares its lists; added
    // later, it would not be among the choices. Its number sorts ahead of the delivered sets.
    ASSERT_TRUE(Exec(QStringLiteral("insert into UAKOPF (ID, UANr, Bez, UATyp, KZAktiv, KZAZG, "
                                    "KZPersBefoerd) values (900, '0010', 'Alt 3820/85', 0, 1, 0, "
                                    "0)")));
    TestKit::MessageAnswers antworten(mrNo);
    TfoSchaublattUebersicht f(WindowSession{}, &m_connection);
    f.resize(1200, 800);
    f.Deutsch = true;
    f.VorbereitenAuswahl(false);
    f.show();
    f.SetEreignisse(DreiTage());
    auto *tag = TestKit::control<QComboBox>(&f, QStringLiteral("cbUWTag"));
    const int alt = tag->findText(QStringLiteral("0010"), Qt::MatchStartsWith);
    ASSERT_GE(alt, 0);
    const QString frage = QStringLiteral("Eingestellte Überwachungsart ist nicht mehr gültig. Soll "
                                         "die aktuelle Überwachungsart eingestellt werden ?");
    tag->setCurrentIndex(alt);
    // Declining the offer is no error: the check of the input still succeeds and the old rule set
    // stays selected. With "Yes" the selection moves on to 0050 before the results are computed.
    EXPECT_TRUE(f.CheckPlausibilitaet());
    EXPECT_EQ(antworten.texts(), QStringList{frage});
    EXPECT_EQ(tag->currentIndex(), alt) << "No keeps the rule set";
    antworten.clear();
    antworten.setAnswer(mrYes);
    ASSERT_TRUE(f.Pruefen()) << f.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    // value(0) gives an empty text if no question was asked, so the comparison fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(antworten.texts().value(0), frage);
    EXPECT_TRUE(tag->currentText().startsWith(QStringLiteral("0050"))) << "Yes takes 561/2006";

    auto *verstoesse = TestKit::control<QTableWidget>(&f, QStringLiteral("sgVerstoesse"));
    ASSERT_GT(verstoesse->rowCount(), 0);
    EXPECT_EQ(verstoesse->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The colour is taken from the window's own palette rather than written down, as it differs
    // from one desktop theme to another.
    const QColor fenster = f.palette().color(QPalette::Window);
    for (int r = 0; r < verstoesse->rowCount(); ++r) {
        SCOPED_TRACE(r);
        for (int c : {6, 7, 8}) {
            // Columns 6 to 8 hold limit, actual value and deviation. The red belongs behind the
            // text; as a text colour too it would make the numbers vanish, hence the second
            // comparison.
            EXPECT_EQ(verstoesse->item(r, c)->background().color(), QColor(255, 0, 0)) << c;
            EXPECT_NE(verstoesse->item(r, c)->foreground().color(), QColor(255, 0, 0)) << c;
        }
        for (int c : {0, 1, 2, 3})
            EXPECT_EQ(verstoesse->item(r, c)->background().color(), fenster) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchaublattPruefung, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

TEST_F(SchaublattUebersichtWindow, ArchiveFileModeShowsTheCardFile)
{
    QTemporaryDir dir;
    const QString kartePfad = dir.filePath(QStringLiteral("karte.DDD"));
    {
        // The block closes the file so that its bytes are on disk before it is read, first by the
        // test and then by the window.
        QFile f(kartePfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CardSampleFiles::SampleCardFile());
    }
    // The card's own reading, for the period and the expected number.
    TObjDTGKarte karte;
    // The signature check is switched off because the test needs no more than the card's number,
    // its activities and its last time. Reading the file separately gives expected values that do
    // not come from the window under test.
    karte.SetSignaturPruefung(false);
    ASSERT_TRUE(karte.LoadFromFile(kartePfad, false));
    ASSERT_GT(karte.GetTaetigkeitsAnzahl(), 0);
    const TDateTime letzte = karte.LetzteZeit();

    // Replaces the fixture's window by one with the automatic start and without a database; all
    // that is shown must come from the file.
    NeuesFenster(nullptr, true); // the archiving dialog opens it to read at once
    TfoSchaublattUebersicht &f = *m_fenster;
    DispositionArchiveFile datei;
    datei.Satzart = 3;
    datei.Dateiname = kartePfad;
    // The card's last time serves as the time of the archive record, so the one-year period ends
    // on a day for which the file has data.
    datei.Zeit = letzte;
    f.SetDTGDaten(datei);
    EXPECT_TRUE(m_answers->texts().isEmpty());
    f.VorbereitenDatei();
    f.show();
    const auto zeilen = f.Tageszeilen();
    ASSERT_FALSE(zeilen.empty());
    EXPECT_LE(zeilen.size(), 28u);
    EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laKartenNr"))->text(),
              karte.GetKartennummer().trimmed());
    for (const TObjUniEreignis &e : f.Ereignisliste()) {
        // Activities read from a file carry origin 4. They lie between 365 days before the card's
        // last day and the midnight that ends it, which is why 1 is added to the whole day.
        EXPECT_EQ(e.Herkunft, 4);
        EXPECT_GE(e.Beginn, std::floor(letzte) - 365);
        EXPECT_LE(e.Ende, std::floor(letzte) + 1);
    }
    // Descending: the latest day of the file is the first row.
    EXPECT_EQ(zeilen.front()->values().Datum, std::floor(f.Ereignisliste().back().Beginn));
    EXPECT_TRUE(f.Fehlertexte().isEmpty());

    // A vehicle-unit file: an empty time line, no message.
    const QString fePfad = dir.filePath(QStringLiteral("fe.DDD"));
    {
        QFile fe(fePfad);
        ASSERT_TRUE(fe.open(QIODevice::WriteOnly));
        fe.write(TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
    }
    // Three ways to end up without a time line, told apart by how they are reported: the
    // vehicle-unit file says nothing, the unreadable card file leaves an error text in the window,
    // and the missing one brings up a message box.
    const struct
    {
        const char *why;
        int satzart;
        QString pfad;
        QByteArray inhalt;
        QStringList fehler;
    } faelle[] = {
        {"vehicle-unit file", 7, fePfad, {}, {}},
        {"unreadable card file",
         3,
         dir.filePath(QStringLiteral("kaputt.DDD")),
         QByteArray(300, '\x7f'),
         {}},
        {"missing card file", 3, dir.filePath(QStringLiteral("fehlt.DDD")), {}, {}},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        // Only the unreadable case brings contents of its own; its 300 equal bytes are written
        // here. The vehicle-unit file already exists, and the missing one must stay missing.
        if (!c.inhalt.isEmpty()) {
            QFile k(c.pfad);
            ASSERT_TRUE(k.open(QIODevice::WriteOnly));
            k.write(c.inhalt);
        }
        m_answers->clear();
        datei.Satzart = c.satzart;
        datei.Dateiname = c.pfad;
        // Handing over the record checks that the file exists, showing it reads the contents. The
        // rows and events of the card file shown before must be gone in each case.
        f.SetDTGDaten(datei);
        f.ZeigeDatei();
        EXPECT_TRUE(f.Tageszeilen().empty());
        EXPECT_TRUE(f.Ereignisliste().empty());
        // Looked up after the write above, so the unreadable file counts as present. Message box
        // and error text thus exclude each other in these cases.
        const bool fehlt = !QFileInfo::exists(c.pfad);
        EXPECT_EQ(m_answers->texts(), fehlt ? QStringList{MessageText(68)} : QStringList{});
        const bool unlesbar = !c.inhalt.isEmpty();
        EXPECT_EQ(f.Fehlertexte(),
                  unlesbar ? QStringList{MessageText(133, {c.pfad})} : QStringList{});
    }
}

namespace {

/** A SQLite archive with one driver's chart disc of 02.03.2026, 21:30 to 23:00 driving. */
class SchaublattArchiv : public SchaublattUebersichtWindow
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the folder for the database file. The
        // window it builds has no database and is replaced at the end, once the archive holds its
        // data.
        SchaublattUebersichtWindow::SetUp();
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        m_db.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const char *t :
             {"SATZZAEHLER", "KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
              "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES"}) {
            // Tables are created from the program's own definitions, so the test follows changes
            // to them. A name without a definition creates nothing and first shows up in a later
            // statement.
            if (const TRecTabellen *tabelle = findTable(QString::fromLatin1(t)))
                exec(tabelle->CreateSQL);
        }
        // The sort key for the name is computed by the program's function and spliced in between
        // the quotes that the first literal opens and the last one closes. Lists in name order
        // depend on it.
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                            "PublicKarte) values (1, 1, 1, 13, 'DF1', 'DF1', 'Alpha', 'Anna', "
                            "'") +
             GetNamensSchluessel(QStringLiteral("Alpha"), QStringLiteral("Anna")) +
             QStringLiteral("', 1)"));
        // A second driver without any data.
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                            "PublicKarte) values (2, 1, 1, 13, 'DF9', 'DF9', 'Beta', 'Berta', "
                            "'") +
             GetNamensSchluessel(QStringLiteral("Beta"), QStringLiteral("Berta")) +
             QStringLiteral("', 1)"));
        exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, "
                            "1, 'VIN5', 13, 'B-XY 5')"));
        const TDateTime tag = EncodeDateTime(2026, 3, 2);
        // The disc covers 21:00 to 23:00 and belongs to card 1 and vehicle 5 by their IDs.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 21.0 / 24, tag + 23.0 / 24});
        // Tied to disc 7 by its ID. Driving from 21:30 to 23:00 gives the 1:30 that the time line
        // has to show.
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(1, 7, :B, :E, 3)"),
             {tag + 21.5 / 24, tag + 23.0 / 24});
        NeuesFenster(&m_db);
    }

    // Values are bound by position, in the order in which the parameter names occur in the
    // statement: with :D, :B and :E the first is the day. Surplus names or values are ignored.
    void exec(const QString &sql, const QList<double> &zeiten = {})
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < zeiten.size(); ++i)
            q.ParamByName(namen[i]).SetAsDateTime(zeiten[i]);
        // A failed ASSERT leaves this helper but not its caller; the failure is recorded with the
        // database's text and the set-up goes on.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // A member of the derived class is destroyed before the base's window that uses it. TearDown
    // therefore has to release the window first, which the base version does.
    THvbConnection m_db;
};

} // namespace

TEST_F(SchaublattArchiv, TheSelectionReadsTheArchiveOnlyWhenAsked)
{
    const TDateTime tag = EncodeDateTime(2026, 3, 2);
    TfoSchaublattUebersicht &f = *m_fenster;
    // From the archive views: the preset is shown, nothing is read before "Auswahl".
    f.SetVorgabe(QStringLiteral("DF1"), tag - 1, tag + 1);
    // Unlike the preset in the test without a database, the card is in the archive here. Still,
    // without the automatic start nothing is read before the button is pressed.
    f.VorbereitenAuswahl(true);
    f.show();
    EXPECT_TRUE(f.Ereignisliste().empty());
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
    TestKit::control<QPushButton>(&f, QStringLiteral("bbAuswahl"))->click();
    ASSERT_EQ(f.Ereignisliste().size(), 1u);
    // The limit follows from the chosen period with both ends counted: 1, 2 and 3 March. There is
    // data for one of these days, so a single row appears.
    EXPECT_EQ(f.TageLimit, 3);
    ASSERT_EQ(f.Tageszeilen().size(), 1u);
    EXPECT_EQ(f.Tageszeilen()[0]->Werteanzeige[0][0]->text(), QStringLiteral("1:30"));
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));
    EXPECT_EQ(TestKit::control<QPushButton>(&f, QStringLiteral("bbAuswahl"))->text(),
              QStringLiteral("Aktualisieren"));

    // A changed selection disables the print and resets the days limit; coming back to the
    // time line reads again.
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 2, 27));
    // A changed date makes the shown time line outdated. The limit jumps to 365 and printing is
    // blocked, so that no page is printed which does not belong to the selection.
    EXPECT_EQ(f.TageLimit, 365);
    EXPECT_FALSE(TestKit::control<QPushButton>(&f, QStringLiteral("bbDrucken"))->isEnabled());
    TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
        ->setCurrentWidget(TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
    // Switching pages is enough to read again. The new period from 27 February to 3 March 2026 has
    // five days, hence the limit of 5, and still contains the one event.
    TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
        ->setCurrentWidget(TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));
    EXPECT_EQ(f.TageLimit, 5);
    EXPECT_EQ(f.Ereignisliste().size(), 1u);
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));

    // After a web-server takeover the same preset reads at once.
    WindowSession sofortSession;
    // The same user and archive as before; the difference is the last constructor argument, which
    // lets preparing the selection read straight away without a click.
    sofortSession.RecBenutzer.Benutzer = QStringLiteral("disponent");
    sofortSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoSchaublattUebersicht sofort(sofortSession, &m_db, true);
    sofort.SetVorgabe(QStringLiteral("DF1"), tag - 28, tag);
    sofort.VorbereitenAuswahl(true);
    EXPECT_EQ(sofort.Ereignisliste().size(), 1u);

    // Another driver: nothing, (111), the selection page.
    TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"))
        ->setCurrentIndex(TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"))
                              ->findText(QStringLiteral("DF9;"), Qt::MatchStartsWith));
    // The preset had chosen selection by card number, so the card list decides. Should the entry
    // not be found, the test stops here rather than reading for the wrong driver.
    ASSERT_EQ(f.GewaehlteKartennummer(), QStringLiteral("DF9"));
    TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
        ->setCurrentWidget(TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
    TestKit::control<QPushButton>(&f, QStringLiteral("bbAuswahl"))->click();
    EXPECT_TRUE(f.Ereignisliste().empty());
    EXPECT_TRUE(f.Fehlertexte().contains(MessageText(111)));
    EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
              TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
}

TEST_F(SchaublattArchiv, TheDriverIsChosenByNameOrByCardNumber)
{
    TfoSchaublattUebersicht &f = *m_fenster;
    f.VorbereitenAuswahl(false);
    f.show();
    // Names in name order, card numbers in number order; "Name" is the designed choice.
    ASSERT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))->count(), 2);
    EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))->itemText(0),
              QStringLiteral("Alpha;Anna"));
    EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))->itemText(1),
              QStringLiteral("Beta;Berta"));
    EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"))->itemText(0),
              QStringLiteral("DF1;Alpha"));
    EXPECT_TRUE(TestKit::control<QRadioButton>(&f, QStringLiteral("cbName"))->isChecked());
    EXPECT_TRUE(TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))->isEnabled());
    EXPECT_FALSE(TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"))->isEnabled());
    // The date box is ticked and the period laid around the day of the chart disc, so a missing
    // result cannot be due to the dates.
    TestKit::control<QCheckBox>(&f, QStringLiteral("cbDatum"))->setChecked(true);
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 1));
    TestKit::control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 3));

    // Covers both ways of choosing and the empty result. The first and the last case lead to the
    // same driver, whose single event must be found through either list.
    const struct
    {
        const char *why;
        bool name;
        QString eintrag;
        std::size_t ereignisse;
    } faelle[] = {
        {"by name, the driver with the chart disc", true, QStringLiteral("Alpha;Anna"), 1},
        {"by name, the driver without data", true, QStringLiteral("Beta;Berta"), 0},
        {"by card number", false, QStringLiteral("DF1;Alpha"), 1},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))
            ->setCurrentWidget(TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
        (c.name ? TestKit::control<QRadioButton>(&f, QStringLiteral("cbName"))
                : TestKit::control<QRadioButton>(&f, QStringLiteral("cbKartenNr")))
            ->setChecked(true);
        // The two lists exclude each other: the one that belongs to the ticked choice can be used,
        // the other is disabled.
        EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))->isEnabled(),
                  c.name);
        EXPECT_EQ(TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"))->isEnabled(),
                  !c.name);
        QComboBox *combo = c.name
                               ? TestKit::control<QComboBox>(&f, QStringLiteral("cbNameVon"))
                               : TestKit::control<QComboBox>(&f, QStringLiteral("cbKartenNrVon"));
        combo->setCurrentIndex(combo->findText(c.eintrag));
        TestKit::control<QPushButton>(&f, QStringLiteral("bbAuswahl"))->click();
        EXPECT_EQ(f.Ereignisliste().size(), c.ereignisse);
        if (c.ereignisse > 0) {
            EXPECT_EQ(TestKit::control<QLabel>(&f, QStringLiteral("laFahrername"))->text(),
                      QStringLiteral("Alpha, Anna"));
            EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
                      TestKit::control<QWidget>(&f, QStringLiteral("tsZeitstrahl")));
        } else {
            EXPECT_TRUE(f.Fehlertexte().contains(MessageText(111)));
            EXPECT_EQ(TestKit::control<QTabWidget>(&f, QStringLiteral("pcSeiten"))->currentWidget(),
                      TestKit::control<QWidget>(&f, QStringLiteral("tsAuswahl")));
        }
        // Each reading animated the bar and took its animation down again.
        EXPECT_EQ(f.Animation(), nullptr);
        // After each reading, also one without a result, the bar is hidden, the selection button
        // is usable and the cancel button is not.
        EXPECT_FALSE(
            TestKit::control<QProgressBar>(&f, QStringLiteral("pbFortschrittVS"))->isVisible());
        EXPECT_TRUE(TestKit::control<QPushButton>(&f, QStringLiteral("bbAuswahl"))->isEnabled());
        EXPECT_FALSE(TestKit::control<QPushButton>(&f, QStringLiteral("bbAbbruch"))->isEnabled());
    }
    // The count goes up once per reading: three cases, three animations. It proves that there was
    // one at all, as the pointer is empty again each time.
    EXPECT_EQ(f.Animationen(), 3);
}

TEST_F(SchaublattArchiv, TheSelectionIsKeptPerUserButAPresetLeavesItAlone)
{
    // Builds a window for a given user on the same archive. Only the user differs between the
    // windows, so a difference in what they restore comes from the user.
    const auto fenster = [this](const QString &benutzer) {
        WindowSession session;
        session.RecBenutzer.Benutzer = benutzer;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoSchaublattUebersicht>(session, &m_db);
        return w;
    };
    {
        auto a = fenster(QStringLiteral("disponent"));
        a->VorbereitenAuswahl(false);
        a->show();
        TestKit::control<QRadioButton>(a, QStringLiteral("cbKartenNr"))->setChecked(true);
        TestKit::control<QComboBox>(a, QStringLiteral("cbKartenNrVon"))
            ->setCurrentIndex(TestKit::control<QComboBox>(a, QStringLiteral("cbKartenNrVon"))
                                  ->findText(QStringLiteral("DF9;Beta")));
        TestKit::control<QDateEdit>(a, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 2, 1));
        TestKit::control<QDateEdit>(a, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 2, 20));
        TestKit::control<QCheckBox>(a, QStringLiteral("cbUngesteckteZeiten"))->setChecked(false);
        TestKit::control<QButtonGroup>(a, QStringLiteral("rgArbeitszeit"))
            ->button(1)
            ->setChecked(true);
        // The selection is stored when the window closes, even with a rejecting result. Closing it
        // explicitly makes sure of that before the next window reads the values.
        a->done(QDialog::Rejected);
    }
    // A card added since then moves DF9 down the list; the stored driver is still DF9.
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                        "PublicKarte) values (3, 1, 1, 13, 'DF5', 'DF5', 'Gamma', 'Gerd', "
                        "'") +
         GetNamensSchluessel(QStringLiteral("Gamma"), QStringLiteral("Gerd")) +
         QStringLiteral("', 1)"));
    const QDate heute = QDate::currentDate();
    // The cases run in this order on purpose: the third changes the selection under a preset, and
    // the fourth looks whether the first user's stored values came through it. The second user
    // gets the defaults: choice by name, today's date and the first driver of the list.
    const struct
    {
        const char *why;
        QString benutzer;
        bool preset;
        bool kartennummer;
        QString karte;
        QDate von, bis;
        bool ungesteckt;
        int arbeitszeit;
    } faelle[] = {
        {"the same user again", QStringLiteral("disponent"), false, true, QStringLiteral("DF9"),
         QDate(2026, 2, 1), QDate(2026, 2, 20), false, 1},
        {"another user: the designed values", QStringLiteral("zweiter"), false, false,
         QStringLiteral("DF1"), heute, heute, true, 0},
        {"a preset: its driver and period", QStringLiteral("disponent"), true, true,
         QStringLiteral("DF1"), QDate(2026, 2, 3), QDate(2026, 3, 3), true, 0},
        {"after the preset: the stored values are unchanged", QStringLiteral("disponent"), false,
         true, QStringLiteral("DF9"), QDate(2026, 2, 1), QDate(2026, 2, 20), false, 1},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        auto w = fenster(c.benutzer);
        if (c.preset)
            w->SetVorgabe(QStringLiteral("DF1"), EncodeDateTime(2026, 2, 3, 12, 0),
                          EncodeDateTime(2026, 3, 3, 8, 0));
        // The times of the preset, 12:00 and 08:00, disappear in the date fields; 3 February and 3
        // March remain.
        w->VorbereitenAuswahl(c.preset);
        w->show();
        EXPECT_EQ(TestKit::control<QRadioButton>(w, QStringLiteral("cbKartenNr"))->isChecked(),
                  c.kartennummer);
        EXPECT_EQ(TestKit::control<QRadioButton>(w, QStringLiteral("cbName"))->isChecked(),
                  !c.kartennummer);
        EXPECT_EQ(w->GewaehlteKartennummer(), c.karte);
        EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date(), c.von);
        EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->date(), c.bis);
        EXPECT_EQ(
            TestKit::control<QCheckBox>(w, QStringLiteral("cbUngesteckteZeiten"))->isChecked(),
            c.ungesteckt);
        EXPECT_EQ(TestKit::control<QButtonGroup>(w, QStringLiteral("rgArbeitszeit"))->checkedId(),
                  c.arbeitszeit);
        if (c.preset) {
            // The user changes the preset selection; that is not kept either.
            TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))
                ->setDate(QDate(2025, 1, 1));
        }
        // Closing stores the selection again for the windows without a preset. The second user's
        // values go under that user's name and cannot overwrite those the last case expects.
        w->done(QDialog::Rejected);
    }
}

TEST_F(SchaublattArchiv, AWebServerTakeoverShowsTheTakenOverDriverAtOnce)
{
    // A chart disc of yesterday for the taken-over card (ID 1).
    const TDateTime gestern = std::floor(Now()) - 1;
    // The disc is dated relative to today because the takeover picks its period from today's date,
    // the last 28 days. Its driving from 08:00 to 10:00 is tied to disc 8.
    exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                        "Beginn, Ende, Satzart) values (8, 1, 1, 5, :D, :B, :E, 1000)"),
         {gestern, gestern + 8.0 / 24, gestern + 12.0 / 24});
    exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                        "(2, 8, :B, :E, 3)"),
         {gestern + 8.0 / 24, gestern + 10.0 / 24});
    WindowSession aufruferSession;
    aufruferSession.RecBenutzer.Benutzer = QStringLiteral("disponent");
    aufruferSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoAbsBasis aufrufer(aufruferSession);

    // Nothing taken over: no window.
    EXPECT_FALSE(showDispositionOverviewAfterTakeover(aufrufer, &m_db, {}));

    // The window lives only during the call that opens it, so the handler copies what it sees and
    // the comparisons follow after the call.
    struct Gesehen
    {
        QString karte;
        std::size_t ereignisse = 0;
        bool zeitstrahl = false;
        QDate von, bis;
    } gesehen;
    // Has to be set up before the call, which blocks until the window is closed. The handler
    // closes it as its last act.
    TestKit::ModalAnswer<TfoSchaublattUebersicht> ansehen([&](TfoSchaublattUebersicht *w) {
        gesehen.karte = w->GewaehlteKartennummer();
        gesehen.ereignisse = w->Ereignisliste().size();
        gesehen.zeitstrahl =
            TestKit::control<QTabWidget>(w, QStringLiteral("pcSeiten"))->currentWidget() ==
            TestKit::control<QWidget>(w, QStringLiteral("tsZeitstrahl"));
        gesehen.von = TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date();
        gesehen.bis = TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->date();
        w->done(QDialog::Rejected);
    });
    // The list holds card IDs, not card numbers: ID 1 leads to the first driver's card. The answer
    // tells whether a window was opened, and the empty list above gave false.
    EXPECT_TRUE(showDispositionOverviewAfterTakeover(aufrufer, &m_db, {1}));
    ASSERT_TRUE(ansehen.came());
    EXPECT_EQ(gesehen.karte, QStringLiteral("DF1"));
    EXPECT_EQ(gesehen.ereignisse, 1u);
    EXPECT_TRUE(gesehen.zeitstrahl);
    EXPECT_EQ(gesehen.von, QDate::currentDate().addDays(-28));
    EXPECT_EQ(gesehen.bis, QDate::currentDate());
}
