// The speed diagram control, the speed list, the speed data and the accident evaluation
// windows offscreen: mouse gestures, buttons, status texts, and prints read back from PDF.
#include "fo_AnzeigeFEGeschwindigkeiten.h"
#include "fo_DTCOGeschwindigkeitsListe.h"
#include "fo_DTCOUnfallauswertungGrafik.h"
#include "fr_FEDateiLesen.h"
#include "upcrashviewer.h"
#include "upspeedviewer.h"

#include "TestSupport.h"
#include "c1030c.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// TDateTime counts in days, so one second is 1/86400. Differences are divided by Sec to get
// seconds back and compared with a tolerance, because such fractions are not exact in floating
// point.
constexpr TDateTime Sec = 1.0 / 86400;
const TDateTime T0 = EncodeDateTime(2023, 3, 10, 10, 0, 0);

// Builds a run list from tuples of speed, begin and end, both in seconds after T0. For example
// {95, 0, 10} becomes a run at 95 km/h from 10:00:00 to 10:00:10.
TGeschwLaufListe Laeufe(std::initializer_list<std::tuple<int, int, int>> l)
{
    TGeschwLaufListe r;
    for (const auto &[v, a, b] : l) {
        TGeschwObj o;
        o.Start = T0 + a * Sec;
        o.Ende = T0 + b * Sec;
        o.Dauer = o.Ende - o.Start;
        o.Wert = v;
        // Each run is stored under the stamp text of its own start. Runs are appended as given,
        // with no sorting or merging, so callers list them in time order.
        r.emplace_back(DateTimeToStampStr(o.Start), o);
    }
    return r;
}

// Reads a printed PDF back as plain text through the external program pdftotext; "-" sends the
// text to standard output and -layout keeps the columns in place. The ligature characters for "fi"
// and "fl" are spelled out, so a search for ordinary words still matches. If the program cannot be
// started the text is empty and the callers' contains checks fail.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// Returns what pdfinfo prints about the document, such as page count and page size. As with
// PdfText, a missing program gives an empty string, which fails the patterns matched against it.
QString PdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/**
 * The answer to a print dialog: an empty file name cancels it, any other chooses the printer
 * that writes PDF into that file.
 */
std::function<void(QPrintDialog *)> PrintDialogAnswer(const QString &pdf)
{
    // The name is captured by value because the returned function runs later, when the dialog is
    // open, and the argument may be a temporary that is gone by then.
    return [pdf](QPrintDialog *dialog) {
        if (pdf.isEmpty()) {
            dialog->reject();
            return;
        }
        control<QLineEdit>(dialog, QStringLiteral("filename"))->setText(pdf);
        dialog->accept();
    };
}

/**
 * The PDF holds one landscape A4 page (297 x 210 mm) with one picture of the window's size,
 * scaled alike in both directions to fill the page's width or height.
 */
void ExpectHardcopy(const QString &pdf, const QSize &fenster)
{
    // The newline in the pattern closes the number, so 10 pages would not pass as 1.
    const QString info = PdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // pdfinfo gives the size in points, 72 to the inch: 297 mm is about 841.9 and 210 mm about
    // 595.3. The pattern accepts 841 or 842 with optional decimals, and having the long side first
    // proves landscape.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))))
        << info.toStdString();
    // pdfimages prints two heading lines and then one line per picture, so exactly three lines
    // mean exactly one picture. The assertion also guards the access to zeilen[2]; when it fails
    // it leaves only this helper, and the calling test goes on.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    const QStringList zeilen =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('\n')).toStdString();
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const QStringList bild = zeilen[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The heading "object ID" covers two values, which puts x-ppi at index 12 and y-ppi at index
    // 13. At least 14 fields are therefore needed before they are read.
    ASSERT_GE(bild.size(), 14);
    EXPECT_EQ(bild[3].toInt(), fenster.width());
    EXPECT_EQ(bild[4].toInt(), fenster.height());
    const double xppi = bild[12].toDouble();
    const double yppi = bild[13].toDouble();
    // Equal resolution in both directions means the picture was not stretched; the tolerance of 1
    // allows for rounding in the listing.
    EXPECT_NEAR(xppi, yppi, 1);
    // In inches on the page: within 11.69 x 8.27 and filling one of them to its margins.
    const double breite = fenster.width() / xppi;
    // Pixels divided by pixels per inch give the printed size. A 1600 x 1000 window printed 11
    // inches wide has about 145 ppi and is about 6.9 inches high: it fills the width but not the
    // height, which is why one of the two limits below is enough.
    const double hoehe = fenster.height() / yppi;
    EXPECT_LE(breite, 11.7);
    EXPECT_LE(hoehe, 8.3);
    EXPECT_TRUE(breite > 10.5 || hoehe > 7.2) << breite << " x " << hoehe;
}

} // namespace

// Sends real mouse events through the widget, where the core's own tests call its mouse methods
// directly. It checks that a drag reaches the zoom, that ZoomBack undoes it, and that the curve is
// really painted.
TEST(THSpeedViewerClassWidget, MouseZoomAndBack)
{
    THSpeedViewerClass w;
    w.resize(1061, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.AddSample(60, T0, T0 + 1000 * Sec);
    w.ShowAll();
    // The plot begins at x = 40 and is 1000 columns wide for 1000 s, so one column is one second.
    // Dragging from 240 to 740 selects columns 200 to 700, hence the range from 200 s to 700 s.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(240, 100));
    QTest::mouseMove(&w, QPoint(740, 100));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(740, 100));
    EXPECT_NEAR((w.GetViewStart() - T0) / Sec, 200, 1e-3);
    EXPECT_NEAR((w.GetViewEnd() - T0) / Sec, 700, 1e-3);
    w.ZoomBack();
    EXPECT_NEAR((w.GetViewEnd() - T0) / Sec, 1000, 1e-3);
    const QImage bild = w.grab().toImage();
    // Counts pure red pixels in 800 columns of the plot. One run at constant speed gives a level
    // curve with at least one red pixel per column, so more than 700 means it spans nearly the
    // whole probed width.
    int rot = 0;
    for (int x = 100; x < 900; ++x)
        for (int y = 0; y < bild.height(); ++y)
            rot += bild.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(rot, 700);
}

// Walks through the list window with four runs, of which 95 and 96 exceed the limit of 90. Grid
// row 0 is the heading, so the runs stand in rows 1 to 4 and the overspeeds in rows 1 and 3.
TEST(TfoDTCOGeschwindigkeitslisteWindow, StatusSearchFilterAndPrint)
{
    const auto laeufe = Laeufe({{95, 0, 10}, {50, 10, 20}, {96, 20, 30}, {50, 30, 40}});
    SpeedListState daten;
    // Only the address is stored, so the list must outlive the state and the window that work on
    // it.
    daten.Laeufe = &laeufe;
    daten.Geschwindigkeitsgrenze = 90;
    daten.Von = T0;
    daten.Bis = T0 + 60 * Sec;
    TfoDTCOGeschwindigkeitsliste f(WindowSession{}, daten);
    const auto knopf = [&f](const char *name) {
        return control<QToolButton>(&f, QString::fromLatin1(name));
    };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.StatusText(1), QStringLiteral(">> 2/4"));
    // Column 0 shows the seventh picture of the event strip, the overspeed symbol, on the rows
    // over 90 km/h only.
    for (const auto &[zeile, ueber] :
         {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(zeile);
        const THColumnInfo *symbol = f.Grid().GetCell(0, zeile);
        // An assertion rather than an expectation, because the picture is dereferenced below on
        // the overspeed rows. Rows without overspeed must have no picture at all.
        ASSERT_EQ(symbol->Graphic != nullptr, ueber);
        if (!ueber)
            continue;
        EXPECT_EQ(symbol->PictureCount, 7);
        EXPECT_EQ(symbol->PictureIndex, 6);
        // The strip holds pictures 16 pixels wide side by side, so index 6 begins at x = 96.
        // Counting pixels that are not transparent shows that this place in the strip holds a
        // drawn symbol and not an empty cell.
        const QImage siebtes = symbol->Graphic->copy(6 * 16, 0, 16, 16);
        int gemalt = 0;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                gemalt += qAlpha(siebtes.pixel(x, y)) > 0;
        EXPECT_GT(gemalt, 20);
    }
    EXPECT_EQ(f.Zeile(), 1);
    EXPECT_FALSE(knopf("sbAnfang")->isEnabled());
    // The search begins below the current row: from row 1, itself an overspeed, it skips row 2 and
    // stops at row 3.
    QTest::mouseClick(knopf("sbSearchKMH"), Qt::LeftButton);
    EXPECT_EQ(f.Zeile(), 3);
    // From the last overspeed the search wraps to the first.
    QTest::mouseClick(knopf("sbSearchKMH"), Qt::LeftButton);
    EXPECT_EQ(f.Zeile(), 1);
    QTest::mouseClick(knopf("sbEnde"), Qt::LeftButton);
    EXPECT_EQ(f.Zeile(), 4);
    EXPECT_FALSE(knopf("sbWeiter")->isEnabled());
    // Setting the tick from code does not emit the action's triggered signal, so the click handler
    // is called by hand, after the tick is in place.
    control<QAction>(&f, QStringLiteral("pmListeNurKmH"))->setChecked(true);
    f.pmListeNurKmHClick();
    // With the filter on, every remaining row is an overspeed, so there is nothing left to search
    // for. The grid shrinks to the heading and two rows, while the status text still counts all
    // four runs in the range.
    EXPECT_FALSE(knopf("sbSearchKMH")->isEnabled());
    EXPECT_EQ(f.Grid().RowCount(), 3);
    EXPECT_EQ(f.StatusText(1), QStringLiteral(">> 2/4"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    ASSERT_TRUE(f.printList(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Beginn"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("96")));
}

// Follows one accident diagram from loading through setting the zero position and reading the
// labels to the printed page. The steps build on each other: the labels checked at the end of the
// mouse part depend on the zero position set just before.
TEST(TfoDTCOUnfallauswertungGrafikWindow, ZeroPositionLabelsAndPrint)
{
    // 100 s at 36 km/h, then standing.
    const auto laeufe = Laeufe({{36, 0, 100}, {0, 100, 130}});
    AccidentState daten;
    daten.Laeufe = &laeufe;
    daten.FahrzeugZeile = QStringLiteral("Fahrzeug E/5104JNL");
    daten.DatumZeile = QStringLiteral("Fr, 10.03.2023");
    TfoDTCOUnfallauswertungGrafik f(WindowSession{});
    f.resize(900, 700);
    f.ShowDiagram(daten, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(control<QLabel>(&f, QStringLiteral("laGrafikTitelFahrzeug"))->text(),
              QStringLiteral("Fahrzeug E/5104JNL"));
    EXPECT_TRUE(control<QRadioButton>(&f, QStringLiteral("rbZoom"))->isChecked());
    // 99 s held at 10 m/s and a one-second ramp to 0: 990 m + 5 m.
    ASSERT_FALSE(
        control<THCrashViewerClass>(&f, QStringLiteral("Diagramm"))->Core().Segments().empty());
    // 36 km/h is 10 m/s, and the ramp averages 5 m/s over its one second, which makes 995 m in
    // total. The expected 99500 shows that distances are kept in centimetres, with the first
    // segment starting at the full distance.
    EXPECT_EQ(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm"))
                  ->Core()
                  .Segments()
                  .front()
                  .DistStart,
              99500);
    f.rbNullpositionClick();
    // The plot is read only after the window has been exposed, so that it reflects the final
    // layout. Its middle stands for half the total distance.
    const QRect plot = control<THCrashViewerClass>(&f, QStringLiteral("Diagramm"))->Core().Plot();
    const QPoint mitte((plot.left() + plot.right()) / 2, plot.center().y());
    QTest::mousePress(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm")), Qt::LeftButton,
                      {}, mitte);
    QTest::mouseMove(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm")), mitte);
    QTest::mouseRelease(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm")), Qt::LeftButton,
                        {}, mitte);
    // The tolerance is 497.5 cm, half a percent of the distance. In a window 900 pixels wide one
    // column covers at least about 110 cm, so the result cannot be exact and a few columns of
    // deviation are allowed.
    EXPECT_NEAR(
        double(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm"))->Core().ZeroDistance()),
        99500 / 2.0, 99500 / 200.0);
    QTest::mouseMove(control<THCrashViewerClass>(&f, QStringLiteral("Diagramm")), mitte);
    // Half way along, the vehicle is still at its constant 36 km/h, since the ramp takes up only
    // the last 5 m. The distance reads 0m because the mouse rests on the zero position just set.
    EXPECT_EQ(control<QLabel>(&f, QStringLiteral("laGeschw"))->text(), QStringLiteral("36"));
    EXPECT_EQ(control<QLabel>(&f, QStringLiteral("laMeter"))->text(), QStringLiteral("0m"));
    f.bbUnzoomClick();
    EXPECT_TRUE(control<QRadioButton>(&f, QStringLiteral("rbZoom"))->isChecked());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("u.pdf"));
    {
        // The inner block destroys the writer before the file is read back, because the PDF is
        // complete only once the writer has been closed.
        QPdfWriter writer(pdf);
        // The print time is passed in, not taken from the clock, so the footer can be compared
        // with a fixed text.
        ASSERT_TRUE(f.printGraphic(writer, EncodeDateTime(2026, 12, 17, 9, 5, 7)));
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Unfallauswertung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fahrzeug E/5104JNL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ausdruck vom 17.12.2026 09:05:07")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeit")));
}

namespace {

/** Chooses each mode of the popup's "Modus" menu and expects only that one ticked. */
void ExpectTheChosenModeTicked(QWidget *window, const QStringList &modi)
{
    // The modes are chosen in the order given, and the last one remains active when the function
    // returns. Both callers put pmZoom last, so the window ends in the mode it started in.
    for (const QString &gewaehlt : modi) {
        SCOPED_TRACE(gewaehlt.toStdString());
        // Twice: choosing the mode that holds already keeps its tick.
        for (int mal = 0; mal < 2; ++mal)
            control<QAction>(window, gewaehlt)->trigger();
        // Looks at every mode after each choice, so a tick left behind on the previous mode is
        // noticed as well as one missing on the chosen mode.
        for (const QString &m : modi) {
            QAction *a = control<QAction>(window, m);
            EXPECT_TRUE(a->isCheckable()) << m.toStdString();
            EXPECT_EQ(a->isChecked(), m == gewaehlt) << m.toStdString();
        }
    }
}

} // namespace

// The accident diagram's "Modus" menu ticks the mouse mode it is in; the start is zoom.
TEST(TfoDTCOUnfallauswertungGrafikWindow, TheModeMenuTicksTheMouseMode)
{
    const auto laeufe = Laeufe({{36, 0, 100}, {0, 100, 130}});
    AccidentState daten;
    daten.Laeufe = &laeufe;
    TfoDTCOUnfallauswertungGrafik f(WindowSession{});
    f.ShowDiagram(daten, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(control<QAction>(&f, QStringLiteral("pmZoom"))->isChecked());
    ExpectTheChosenModeTicked(&f, {QStringLiteral("pmVerschieben"),
                                   QStringLiteral("pmNullposition"), QStringLiteral("pmZoom")});
    // Resetting the zoom must leave the tick on the zoom mode.
    control<QPushButton>(&f, QStringLiteral("bbUnzoom"))->click();
    EXPECT_TRUE(control<QAction>(&f, QStringLiteral("pmZoom"))->isChecked());
}

TEST(TfoDTCOUnfallauswertungGrafikWindow, HardcopyPrintsTheWindowAsShownOnALandscapePage)
{
    const auto laeufe = Laeufe({{36, 0, 100}, {0, 100, 130}});
    AccidentState daten;
    daten.Laeufe = &laeufe;
    daten.FahrzeugZeile = QStringLiteral("Fahrzeug E/5104JNL");
    daten.DatumZeile = QStringLiteral("Fr, 10.03.2023");
    TfoDTCOUnfallauswertungGrafik f(WindowSession{});
    // Wider than a landscape page at screen resolution: the picture is scaled down to fit.
    f.resize(1600, 1000);
    f.ShowDiagram(daten, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hardcopy.pdf"));
    // Cancelled: nothing printed.
    {
        // The answer has to be set up before the click, because the print dialog is modal and the
        // click does not return until it is closed. came() then proves that the dialog really
        // appeared; without it, a print command that did nothing would look like a cancelled one.
        TestKit::ModalAnswer<QPrintDialog> cancel(PrintDialogAnswer({}));
        f.pmDruckGrafikClick(2);
        EXPECT_TRUE(cancel.came());
    }
    // The file name has not been given to any dialog yet, so this holds the baseline for the
    // second pass, where the same path must be written.
    EXPECT_FALSE(QFile::exists(pdf));
    // The PDF printer chosen in the dialog.
    {
        TestKit::ModalAnswer<QPrintDialog> choose(PrintDialogAnswer(pdf));
        f.pmDruckGrafikClick(2);
        EXPECT_TRUE(choose.came());
    }
    EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join(QLatin1Char('|')).toStdString();
    // The expected size comes from grabbing the window again. It must not be resized between the
    // print and this line, or the pixel sizes would differ.
    ExpectHardcopy(pdf, f.grab().size());
}

// Covers the window's buttons, fields and messages around the period; the values of the runs
// themselves are checked in the tests of SpeedDataState. The data object is declared before the
// window because the window is handed only its address.
TEST(TfoAnzeigeFEGeschwindigkeitenWindow, DisplaysTheLastQuarterHourAndChecksThePeriod)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    TfoAnzeigeFEGeschwindigkeiten f(WindowSession{});
    f.SetDTCO(&dtco);
    f.Vorbereiten();
    // The period offered and the period chosen stand on the header panel.
    auto *kopf = control<QWidget>(&f, QStringLiteral("paKopfdaten"));
    for (const char *feld : {"edDatumMin", "edZeitMin", "edDatumMax", "edZeitMax", "edDatumVon",
                             "edZeitVon", "edDatumBis", "edZeitBis"}) {
        SCOPED_TRACE(feld);
        EXPECT_EQ(control<QWidget>(&f, QString::fromLatin1(feld))->parentWidget(), kopf);
    }
    // Export stays disabled until a display has filled the grid, and is enabled after it.
    EXPECT_FALSE(control<QPushButton>(&f, QStringLiteral("bbExport"))->isEnabled());
    QTest::mouseClick(control<QPushButton>(&f, QStringLiteral("bbAnzeige")), Qt::LeftButton);
    EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join(QLatin1Char('|')).toStdString();
    // 439 runs plus the heading row.
    EXPECT_EQ(f.Grid().RowCount(), 440);
    EXPECT_TRUE(control<QPushButton>(&f, QStringLiteral("bbExport"))->isEnabled());
    // "from" after "to".
    control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2022, 9, 4));
    // The "to" field keeps its default date, 4 September 2022, so both ends lie on the same day
    // and only the times are reversed: 04:30 is after 04:20.
    control<QTimeEdit>(&f, QStringLiteral("edZeitVon"))->setTime(QTime(4, 30));
    control<QTimeEdit>(&f, QStringLiteral("edZeitBis"))->setTime(QTime(4, 20));
    QTest::mouseClick(control<QPushButton>(&f, QStringLiteral("bbAnzeige")), Qt::LeftButton);
    // The whole list is compared, so the reversed period must give this one message and no other.
    EXPECT_EQ(f.Fehlertexte(), QStringList{QStringLiteral(
                                   "(172) \"Datum/Zeit von\" ist größer als \"Datum/Zeit bis\"")});
}

// Uses a real data file to check how the frame switches between list and diagram, then opens the
// accident window, prints, and returns to the list. The frame must be shown first, since isVisible
// is false for children of a hidden window.
TEST(VuFrameSpeed, DayNodeShowsTheDiagramAndItsWindows)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    TfrFEDateiLesen frame;
    frame.resize(1200, 800);
    frame.SetDTCO(&dtco);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(frame.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false));
    // The first entry below the eighth section of the tree is a day with speed data; selecting it
    // brings up the diagram.
    QTreeWidgetItem *tag =
        control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(7)->child(0);
    ASSERT_NE(tag, nullptr);
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->setCurrentItem(tag);
    // Lets pending events, such as layout and show requests, run before visibility is tested.
    QApplication::processEvents();
    EXPECT_TRUE(control<QWidget>(&frame, QStringLiteral("paGrafik"))->isVisible());
    EXPECT_FALSE(control<QTreeView>(&frame, QStringLiteral("lvDaten"))->isVisible());
    EXPECT_EQ(control<QLabel>(&frame, QStringLiteral("laGrafikTitel"))->text(),
              QStringLiteral("Geschwindigkeitsprofil"));
    EXPECT_TRUE(control<QPushButton>(&frame, QStringLiteral("bbUnfall"))->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(&frame, QStringLiteral("rbVerschieben"))->isEnabled());
    // The diagram is drawn: red curve and blue limit line.
    const QImage bild =
        control<THSpeedViewerClass>(&frame, QStringLiteral("Diagramm"))->grab().toImage();
    // Only exact red and exact blue are counted, so smoothed edge pixels do not add to either sum.
    int rot = 0;
    int blau = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            rot += bild.pixel(x, y) == qRgb(255, 0, 0);
            blau += bild.pixel(x, y) == qRgb(0, 0, 255);
        }
    EXPECT_GT(rot, 100);
    EXPECT_GT(blau, 100);
    // The accident evaluation opens modelessly with the shown range.
    QTest::mouseClick(control<QPushButton>(&frame, QStringLiteral("bbCrashViewer")),
                      Qt::LeftButton);
    // The click returns while the window is still open, which is what modeless means here; a modal
    // window would hold the test at the click. The pointer is asserted because the next checks go
    // through it.
    ASSERT_NE(frame.Unfallfenster(), nullptr);
    EXPECT_TRUE(frame.Unfallfenster()->isVisible());
    EXPECT_EQ(
        control<QLabel>(frame.Unfallfenster(), QStringLiteral("laGrafikTitelFahrzeug"))->text(),
        control<QLabel>(&frame, QStringLiteral("laGrafikTitelFahrzeug"))->text());
    EXPECT_FALSE(control<THCrashViewerClass>(frame.Unfallfenster(), QStringLiteral("Diagramm"))
                     ->Core()
                     .Segments()
                     .empty());
    // Printed to PDF: title, vehicle and print date.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
    {
        // As in the accident window's test, the writer must be gone before PdfText opens the file.
        QPdfWriter writer(pdf);
        ASSERT_TRUE(frame.printGraphic(1, writer));
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Geschwindigkeitsprofil")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ausdruck vom")));
    // Another section: the list again.
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(0));
    QApplication::processEvents();
    EXPECT_FALSE(control<QWidget>(&frame, QStringLiteral("paGrafik"))->isVisible());
    EXPECT_TRUE(control<QTreeView>(&frame, QStringLiteral("lvDaten"))->isVisible());
    // The diagram's mode label and the captions of the current values; the buttons' hints.
    QStringList texte;
    // findChildren searches all levels below the panel, so the captions are found however the
    // labels are nested.
    for (const QLabel *l :
         control<QWidget>(&frame, QStringLiteral("paGrafik"))->findChildren<QLabel *>())
        texte << l->text();
    for (const char *text : {"Modus", "Aktuelle Geschwindigkeit", "Aktuelle Uhrzeit"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(text))) << text;
    const struct
    {
        const char *name, *hinweis;
    } hinweise[] = {{"rbZoom", "Grafik zoomen"},
                    {"rbVerschieben", "Grafik verschieben"},
                    {"bbDetaildaten", "Tagesliste anzeigen"},
                    {"bbUnzoom", "Vergrößerung zurücksetzen"},
                    {"bbUnfall", "Ltz. Unfall ermitteln"},
                    {"bbGrafikDrucken", "Grafik drucken"},
                    {"bbCrashViewer", "Unfallauswertung anzeigen"}};
    for (const auto &h : hinweise)
        EXPECT_EQ(control<QWidget>(&frame, QString::fromLatin1(h.name))->toolTip(),
                  QString::fromUtf8(h.hinweis))
            << h.name;
    // The diagram's "Modus" menu ticks the mouse mode it is in.
    EXPECT_TRUE(control<QAction>(&frame, QStringLiteral("pmZoom"))->isChecked());
    // This diagram offers two modes, without the zero position. pmZoom comes last, so the frame is
    // left in zoom mode.
    ExpectTheChosenModeTicked(&frame, {QStringLiteral("pmVerschieben"), QStringLiteral("pmZoom")});
}

// Embeds the frame in a dialog to show that the hardcopy takes the surrounding window and not just
// the frame.
TEST(VuFrameSpeed, HardcopyPrintsTheHostWindowAsShown)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    QDialog host;
    auto *layout = new QVBoxLayout(&host);
    // The dialog is passed twice: as parent, which makes it delete the frame, and inside the
    // braces that describe the session. Because dtco is declared before the dialog, it is still
    // alive when the frame is destroyed.
    auto *frame = new TfrFEDateiLesen(&host, {QString(), &host, {}, {}});
    layout->addWidget(frame);
    frame->SetDTCO(&dtco);
    host.resize(1300, 900);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(frame->LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false));
    control<QTreeWidget>(frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(
            control<QTreeWidget>(frame, QStringLiteral("tvDaten"))->topLevelItem(7)->child(0));
    QApplication::processEvents();
    ASSERT_TRUE(control<QWidget>(frame, QStringLiteral("paGrafik"))->isVisible());
    // The diagram's popup offers the commands of the buttons, both prints and the export.
    for (const char *name :
         {"pmZoom", "pmVerschieben", "pmUnzoom", "pmUnfall", "pmCrashViewer", "pmDruckGrafik",
          "pmDruckHardcopy", "pmGrafikDetaildaten", "pmAktualisieren", "mmGeschwExportieren"}) {
        SCOPED_TRACE(name);
        // The actions are looked up below the popup itself and not in the whole frame, so an
        // action that exists elsewhere but is missing from this menu's children is reported.
        EXPECT_NE(control<QMenu>(frame, QStringLiteral("pmGrafik"))
                      ->findChild<QAction *>(QString::fromLatin1(name)),
                  nullptr);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hardcopy.pdf"));
    {
        TestKit::ModalAnswer<QPrintDialog> choose(PrintDialogAnswer(pdf));
        control<QAction>(frame, QStringLiteral("pmDruckHardcopy"))->trigger();
        EXPECT_TRUE(choose.came());
    }
    // The picture must have the dialog's pixel size. The frame sits inside the dialog's layout
    // margins, so printing only the frame would give a smaller picture.
    ExpectHardcopy(pdf, host.grab().size());
    // "Grafik neu anzeigen" shows the selected day again.
    control<QMenu>(frame, QStringLiteral("pmGrafik"))
        ->findChild<QAction *>(QStringLiteral("pmAktualisieren"))
        ->trigger();
    // Refreshing must end on the diagram with the same title, not fall back to the list.
    EXPECT_TRUE(control<QWidget>(frame, QStringLiteral("paGrafik"))->isVisible());
    EXPECT_EQ(control<QLabel>(frame, QStringLiteral("laGrafikTitel"))->text(),
              QStringLiteral("Geschwindigkeitsprofil"));
}
