// Scanning through the scanner access library's own "test" device, enabled by a configuration
// folder of the test's own; the pictures are compared with what the library's command-line
// scanner (scanimage) reads from the same device with the same settings.
#include "sanescan.h"
#include "SaneTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DiscEval;

namespace {

// The library reads the name of its configuration folder once a process, so the folder is
// written once and kept until the program ends.
class SaneScan : public ::testing::Test
{
protected:
    // Runs once per process before the first test of the suite. A child started by Isolated() runs
    // it again and so gets a folder of its own in place of the inherited one.
    static void SetUpTestSuite()
    {
        static QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        const QDir dir(config.path());
        // dll.conf names the test device as the only driver, so scanners attached to the machine
        // cannot change the results. The empty test.conf leaves that device at its built-in
        // settings.
        for (const auto &[name, text] : {std::pair{"dll.conf", "test\n"}, {"test.conf", ""}}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()));
    }
};

// Both devices offered by the test driver carry this product name, so it selects the second one,
// test:1.
const QString TestDevice = QStringLiteral("Noname frontend-tester");

} // namespace

TEST(SaneScanChoice, MatchingNameElseFirstDevice)
{
    const std::vector<ScannerDevice> devices{
        {QStringLiteral("a:0"), QStringLiteral("Acme"), QStringLiteral("Flat 1")},
        {QStringLiteral("b:0"), QStringLiteral("Acme"), QStringLiteral("Flat 2")},
        {QStringLiteral("b:1"), QStringLiteral("Acme"), QStringLiteral("Flat 2")}};
    // A product name shared by several devices gives the last of them, here 2 and not 1. The
    // device name b:0 picks exactly one, and an unknown or empty name falls back to index 0. Only
    // an empty device list gives -1.
    const struct
    {
        QString name;
        int index;
    } cases[] = {{QStringLiteral("Acme Flat 1"), 0},
                 {QStringLiteral("Acme Flat 2"), 2},
                 {QStringLiteral("b:0"), 1},
                 {QStringLiteral("Acme Flat 3"), 0},
                 {QString(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ChooseScanner(devices, c.name), c.index);
    }
    EXPECT_EQ(ChooseScanner({}, QStringLiteral("Acme Flat 1")), -1);
    EXPECT_EQ(ScanErrorText(9, 0), QStringLiteral("Fehler beim Scannen: Error-Code: 9 (0)"));
}

TEST_F(SaneScan, ADeviceThatCannotBeOpenedIsNamedWithTheReason)
{
    // The block runs only in the child process; the parent sees its result as the exit code. The
    // checks after the block need no scanner and run in both processes.
    SaneTest::Isolated([] {
        ScanSettings settings;
        settings.DeviceName = QStringLiteral("test:nosuchdevice");
        const ScanOutcome outcome = RunScan(settings);
        ASSERT_EQ(outcome.Status, ScanOutcome::Failed);
        // The message is put together from the error code, the text for the status and the name of
        // the device, so the user can tell which one failed.
        EXPECT_EQ(outcome.Error, ScanErrorText(outcome.SaneStatus, 0) + QStringLiteral(": ") +
                                     ScanStatusText(outcome.SaneStatus) +
                                     QStringLiteral(" - test:nosuchdevice"));
    });
    // The library's numbers (sane.h): 3 busy, 4 invalid, 9 input/output error.
    EXPECT_EQ(ScanStatusText(3), QStringLiteral("Scanner ist belegt"));
    EXPECT_EQ(ScanStatusText(4), QStringLiteral("Scanner nicht nutzbar oder Einstellung ungültig"));
    EXPECT_EQ(ScanStatusText(9), QStringLiteral("Fehler bei der Übertragung vom Scanner"));
}

TEST_F(SaneScan, GreyScanOfTheWholeGlassBecomesAnEightBitBitmap)
{
    SaneTest::Isolated([] {
        ScanSettings settings;
        settings.ScannerName = QStringLiteral("test:0");
        settings.ExtraOptions = {QStringLiteral("test-picture=Color pattern")};
        int lastLine = 0;
        // The callback comes once per line, counted from 1 without gaps, and returning true lets
        // the scan go on. lastLine therefore has to end at the full height.
        const ScanOutcome outcome = RunScan(settings, [&](const QImage &, int line, int lines) {
            EXPECT_EQ(line, lastLine + 1);
            EXPECT_EQ(lines, 2362);
            lastLine = line;
            return true;
        });
        ASSERT_EQ(outcome.Status, ScanOutcome::Done) << outcome.Error.toStdString();
        // 200 mm of glass at 300 dots per inch: 200 / 25.4 * 300 = 2362.2 pixels.
        EXPECT_EQ(outcome.Picture.size(), QSize(2362, 2362));
        EXPECT_EQ(lastLine, 2362);

        QTemporaryDir work;
        const QString path = QDir(work.path()).filePath(QStringLiteral("scan.bmp"));
        ASSERT_TRUE(SaveGreyBitmap(outcome.Picture, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bits per pixel of a bitmap file stand at offset 28: 14 bytes of file header and 14
        // bytes into the information header. Reading 30 bytes covers this two-byte field, whose
        // low byte comes first.
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(header[28]), 8); // bits per pixel
        const QImage saved(path);
        EXPECT_EQ(saved.size(), QSize(2362, 2362));
        EXPECT_TRUE(saved.isGrayscale());

        const QString scanimage = QStandardPaths::findExecutable(QStringLiteral("scanimage"));
        // The skip leaves only the comparison out; the checks of size, progress and file format
        // above have already run.
        if (scanimage.isEmpty())
            GTEST_SKIP() << "scanimage is not installed";
        QProcess process;
        process.start(scanimage,
                      {QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--mode"),
                       QStringLiteral("Gray"), QStringLiteral("--resolution"),
                       QStringLiteral("300"), QStringLiteral("--test-picture"),
                       QStringLiteral("Color pattern"), QStringLiteral("-l"), QStringLiteral("0"),
                       QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-x"),
                       QStringLiteral("200"), QStringLiteral("-y"), QStringLiteral("200"),
                       QStringLiteral("--format=pnm")});
        ASSERT_TRUE(process.waitForFinished(60000));
        QImage reference;
        ASSERT_TRUE(reference.loadFromData(process.readAllStandardOutput(), "PGM"));
        ASSERT_EQ(reference.size(), outcome.Picture.size());
        // Images of different formats do not compare equal even with the same greys, so the
        // reference is first brought to the format of the scan.
        EXPECT_EQ(reference.convertToFormat(QImage::Format_Grayscale8), outcome.Picture);
    });
}

TEST_F(SaneScan, DeviceFailingMidScanGivesTheErrorText)
{
    SaneTest::Isolated([] {
        ScanSettings settings;
        settings.ScannerName = TestDevice;
        // The first option switches the device's test options on, and the second, which makes
        // reading fail, is one of them, so their order matters.
        settings.ExtraOptions = {QStringLiteral("enable-test-options=yes"),
                                 QStringLiteral("read-return-value=SANE_STATUS_IO_ERROR")};
        const ScanOutcome outcome = RunScan(settings);
        ASSERT_EQ(outcome.Status, ScanOutcome::Failed);
        EXPECT_EQ(outcome.SaneStatus, 9); // the library's input/output error
        // Only the beginning is compared; the number in the brackets and the text after it are
        // left open.
        EXPECT_TRUE(
            outcome.Error.startsWith(QStringLiteral("Fehler beim Scannen: Error-Code: 9 (")))
            << outcome.Error.toStdString();
        EXPECT_TRUE(outcome.Picture.isNull());
    });
}

TEST_F(SaneScan, DeviceIsChosenByNameElseTheFirst)
{
    SaneTest::Isolated([] {
        const std::vector<ScannerDevice> devices = ListScanners();
        ASSERT_EQ(devices.size(), 2U);
        EXPECT_EQ(devices[0].ProductName(), TestDevice);
        ScanSettings settings;
        // Ten millimetres are enough to see which device was used and keep the three scans short:
        // 10 / 25.4 * 300 = 118.1, so 118 lines.
        settings.ExtraOptions = {QStringLiteral("tl-y=0"), QStringLiteral("br-y=10")};
        const struct
        {
            QString name;
            QString device;
        } cases[] = {{QStringLiteral("Kein solcher Scanner"), QStringLiteral("test:0")},
                     {TestDevice, QStringLiteral("test:1")}, // the last match wins
                     {QStringLiteral("test:1"), QStringLiteral("test:1")}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            settings.ScannerName = c.name;
            const ScanOutcome outcome = RunScan(settings);
            ASSERT_EQ(outcome.Status, ScanOutcome::Done) << outcome.Error.toStdString();
            EXPECT_EQ(outcome.Device, c.device);
            EXPECT_EQ(outcome.Picture.height(), 118); // 10 mm at 300 dots per inch
        }
    });
}

TEST_F(SaneScan, CancelledScanEndsWithoutPicture)
{
    SaneTest::Isolated([] {
        ScanSettings settings;
        int calls = 0;
        const ScanOutcome outcome = RunScan(settings, [&](const QImage &, int line, int) {
            ++calls;
            return line < 10;
        });
        EXPECT_EQ(outcome.Status, ScanOutcome::Cancelled);
        EXPECT_EQ(calls, 10);
        EXPECT_TRUE(outcome.Picture.isNull());
    });
}
