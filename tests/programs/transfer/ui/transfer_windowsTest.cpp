// The status window of a recall, the progress window of a countdown and the protocol viewer.
#include "Upproxgg.h"
#include "fo_DROVANA_TALogEntryViewer.h"
#include "fo_DROVANA_TATransStatus.h"
#include "transmain.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Finds a label by its object name anywhere below the window. A missing label yields "<missing>",
// so the comparison fails with a readable text instead of dereferencing a null pointer.
QString PanelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Does nothing unless DROVANA_TEST_PICTURES names a folder; the image format follows from the
// suffix in name. The folder has to exist beforehand, since saving a pixmap does not create it.
void Grab(QWidget &window, const QString &name)
{
    if (const QByteArray dir = qgetenv("DROVANA_TEST_PICTURES"); !dir.isEmpty())
        window.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

} // namespace

TEST(TransferStatusWindow, CountersShowOnlyOnChangeTextsAlways)
{
    TfoDROVANA_TATransStatus status;
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Status [80002]"));
    EXPECT_FALSE(status.isVisible());
    // Both counters already stand at zero, so neither call is a change and the window has to stay
    // hidden.
    status.SetSollArchivdateien(0);
    status.AddEmpfangeneArchivdateien(0);
    EXPECT_FALSE(status.isVisible()) << "an equal value shows nothing";

    status.SetSollArchivdateien(12);
    EXPECT_TRUE(status.isVisible());
    // Received files are added up, not replaced: 3 and then 4 give the 7 that the getter and the
    // panel must both show.
    status.AddEmpfangeneArchivdateien(3);
    status.AddEmpfangeneArchivdateien(4);
    // 250 and 249 differ on purpose from each other and from the file counters, so a value landing
    // in the wrong panel is noticed.
    status.SetSollZulassungen(250);
    status.AddGesendeteZulassungen(249);
    EXPECT_EQ(status.GetEmpfangeneArchivdateien(), 7);
    EXPECT_EQ(PanelText(status, "paRcvArchiveFiles"), QStringLiteral("7"));
    EXPECT_EQ(PanelText(status, "paTgtArchiveFiles"), QStringLiteral("12"));
    EXPECT_EQ(PanelText(status, "paSndWhitelist"), QStringLiteral("249"));
    EXPECT_EQ(PanelText(status, "paTgtWhitelist"), QStringLiteral("250"));

    // The counters have already shown the window. Without hiding it here, the next visibility
    // check would pass whatever SetTerminal does.
    status.hide();
    status.SetTerminal(QStringLiteral("4711"));
    EXPECT_TRUE(status.isVisible()) << "a text always shows the window";
    status.SetTerminalBez(QStringLiteral("Halle Nord"));
    status.SetStatus(QStringLiteral("(T02/0000) Login: OK"));
    EXPECT_EQ(PanelText(status, "paTerminalDesc"), QStringLiteral("Halle Nord"));
    EXPECT_EQ(PanelText(status, "paStatus"), QStringLiteral("(T02/0000) Login: OK"));
    Grab(status, QStringLiteral("transfer_status.png"));
}

TEST(TransferProgressWindow, CountsStepsAndGrowsByItsLines)
{
    TfoProxGauge gauge;
    gauge.setWindowTitle(QStringLiteral("Warte auf Router"));
    // Steps and Lines have to be in place before Start, because the size and the range of the bar
    // are checked against them right afterwards.
    gauge.Steps = 5;
    gauge.Lines = {QStringLiteral("Verbindung zum Terminal 4711 wird in 5 s aufgebaut"), QString()};
    gauge.Start();
    // The two lines add two font heights and 6 pixels to the design height, so the empty second
    // line counts as well. With a font height of 15, the window grows by 36.
    const int h = QFontMetrics(gauge.font()).height();
    EXPECT_EQ(gauge.height(), gauge.DesignSize().height() + 2 * h + 6);
    // The width has just a lower bound, as the space the text needs depends on the font of the
    // machine.
    EXPECT_GE(gauge.width(), gauge.DesignSize().width());
    auto *bar = gauge.findChild<QProgressBar *>(QStringLiteral("gaFortschritt"));
    ASSERT_NE(bar, nullptr);
    // Two steps more than announced: the bar goes 1, 2, 3, 4, 5 and then stays at 5 instead of
    // running past its end.
    for (int i = 1; i <= 7; ++i) {
        gauge.Step();
        EXPECT_EQ(bar->value(), std::min(i, 5)) << "step " << i;
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    Grab(gauge, QStringLiteral("transfer_gauge.png"));
    gauge.Finish();
    EXPECT_FALSE(gauge.isVisible());

    // In proximity mode the bar nears its end and stays short of it.
    TfoProxGauge near;
    near.Proximity = true;
    near.Steps = 4;
    near.AnimateFinish = false;
    near.Start();
    auto *nearBar = near.findChild<QProgressBar *>(QStringLiteral("gaFortschritt"));
    // Starts below the lowest bar value, so the first comparison also holds for a bar still at 0.
    int last = -1;
    // Sixty steps are fifteen times the four announced. The bar may pause but not fall back, and
    // it has to end between 91 and 99.
    for (int i = 0; i < 60; ++i) {
        near.Step();
        EXPECT_GE(nearBar->value(), last);
        last = nearBar->value();
    }
    EXPECT_GT(last, 90);
    EXPECT_LT(last, 100);
    near.Finish();
    // Finish brings the bar to its full 100 even though the window is hidden afterwards; the bar
    // can still be read because the gauge object lives on.
    EXPECT_EQ(nearBar->value(), 100);
    EXPECT_FALSE(near.isVisible());
}

TEST(TransferProtocolViewer, ShowsTheLinesReadOnlyAndPrintsThemWithItsTitle)
{
    const QStringList lines = {QStringLiteral("4711      : START ABRUF 'Halle Nord'"),
                               QStringLiteral("4711      : (T06/0201) FTP: Verzeichnis fehlt"),
                               QStringLiteral("4711      : ENDE  ABRUF 'Halle Nord'")};
    TfoDROVANA_TALogEntryViewer viewer(WindowSession{}, lines);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Anzeige Fehlerhinweise [80003]"));
    EXPECT_EQ(viewer.GetZeilen(), lines);
    const auto *edit = viewer.findChild<QTextEdit *>(QStringLiteral("meAnzeige"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // Without wrapping, each protocol entry stays on one row of the view, however long it is.
    EXPECT_EQ(edit->lineWrapMode(), QTextEdit::NoWrap);
    viewer.show();
    Grab(viewer, QStringLiteral("transfer_viewer.png"));

    // The PDF goes into a folder that disappears with the test, and the PDF format makes a real
    // printer unnecessary.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("protokoll.pdf")));
    viewer.Drucken(printer);
    // The test sets no document name itself, so this title can only have come from Drucken.
    EXPECT_EQ(printer.docName(), QStringLiteral("DRO|VANA Datentransferprotokoll"));
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Qt writes the title as UTF-16 with a byte order mark.
    QByteArray title("\xFE\xFF", 2);
    // Appends each character with its high byte first, matching the byte order mark FE FF: 'D'
    // (U+0044) becomes 00 44.
    for (const QChar c : QStringLiteral("DRO|VANA Datentransferprotokoll"))
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xFF);
    // Either form of the title is accepted, UTF-16 or plain bytes, since the PDF writer chooses
    // the encoding.
    EXPECT_TRUE(bytes.contains(title) || bytes.contains("DRO|VANA Datentransferprotokoll"));
}

// A job's router wait shown in the countdown window: its line with the seconds left above an
// empty line, the bar one step per second, the window gone at the end.
TEST(TransferProgressWindow, ShowsTheRouterCountdownOfAJob)
{
    TRecTerminal row;
    row.VerbindungsTyp = 1;
    row.RouterWarten = 1;
    TTransMain job(row, nullptr);
    // Three seconds lead to exactly three waits, hence the three entries expected below.
    job.SetRouterwartezeit(3);
    TfoProxGauge gauge;
    gauge.AnimateFinish = false;
    // From here on WarteAufRouter drives the gauge; the test itself calls neither Start, Step nor
    // Finish.
    job.SetRouterCountdown(RouterCountdownFenster(gauge));
    auto *bar = gauge.findChild<QProgressBar *>(QStringLiteral("gaFortschritt"));
    ASSERT_NE(bar, nullptr);
    QStringList gesehen;
    // Takes the place of the real wait, so the countdown runs without delay. Each call records
    // what a user would see during that second: text, bar position, bar maximum and visibility.
    // The captured locals outlive the call to WarteAufRouter.
    job.SetWarten([&](int) {
        // Looked up anew on each call rather than once beforehand, because the label need not
        // exist before the countdown has set its lines.
        const auto *zeile = gauge.findChild<QLabel *>(QStringLiteral("laZeile0"));
        gesehen << QStringLiteral("%1 %2/%3 %4")
                       .arg(zeile ? zeile->text() : QStringLiteral("<missing>"))
                       .arg(bar->value())
                       .arg(bar->maximum())
                       .arg(gauge.isVisible());
        // The second snapshot is the one pictured, with the bar at 1 of 3.
        if (gesehen.size() == 2)
            Grab(gauge, QStringLiteral("transfer_router_countdown.png"));
    });
    job.WarteAufRouter();
    // The first wait comes before the first step: 3 seconds left goes with 0/3, and 1 second left
    // with 2/3.
    EXPECT_EQ(gesehen,
              (QStringList{QStringLiteral("Datentransfer wird fortgesetzt in 3 Sekunden 0/3 1"),
                           QStringLiteral("Datentransfer wird fortgesetzt in 2 Sekunden 1/3 1"),
                           QStringLiteral("Datentransfer wird fortgesetzt in 1 Sekunden 2/3 1")}));
    // The text for 0 seconds is set after the last wait, so it appears in Lines but in none of the
    // snapshots.
    EXPECT_EQ(
        gauge.Lines,
        (QStringList{QStringLiteral("Datentransfer wird fortgesetzt in 0 Sekunden"), QString()}));
    EXPECT_EQ(gauge.windowTitle(), QString());
    // The last second is counted too, which leaves the bar full at 3 of 3 when the window closes.
    EXPECT_EQ(bar->value(), 3);
    EXPECT_FALSE(gauge.isVisible());
}
