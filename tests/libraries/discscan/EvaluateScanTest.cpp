// The evaluation window scanning through the scanner access library, each test in a process of
// its own with a configuration folder of its own: the library's "test" device for the picture,
// a failing device and a scan closed while it runs, and its "pnm" device, which hands a
// generated A4 scan of three discs to the window as a scanner would.
#include "EvaluateWindowSupport.h"
#include "SaneTestSupport.h"
#include "frmevaluatemain.h"
#include "message_answers.h"
#include "tu_Registry.h"
#include "window_test_kit.h"

#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

using WindowSupport::Call;

namespace {

/**
 * The library's configuration folder with the given backends, and the module's registry with
 * the scanner options; both for the rest of this (child) process.
 */
void UseScanner(const QString &folder, const char *backends, const QString &scannerOptions)
{
    const QDir dir(folder);
    dir.mkpath(QStringLiteral("sane"));
    for (const auto &[name, text] : {std::pair{"dll.conf", QByteArray(backends)},
                                     {"test.conf", QByteArray()},
                                     {"pnm.conf", QByteArray()}}) {
        QFile file(dir.filePath(QStringLiteral("sane/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("sane"))));
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    TRegistryIni registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("SOFTWARE\\HVB\\DROVANA\\DiscReader"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("ScannerOptions"), scannerOptions));
}

std::unique_ptr<TfrmEvaluateMain> ScanInto(Call &call, const QString &scannerName)
{
    call.Set(call.info->CaptionSuffix, call.captionText, scannerName);
    auto window =
        std::make_unique<TfrmEvaluateMain>(*call.info, *call.results, *call.options, nullptr);
    window->SetStartAction(window->StartActionFor());
    window->resize(1100, 800);
    window->show();
    // The scan runs from the queued start; the discs are found from the call queued after it.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    return window;
}

QAction *ScanAction(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QAction>(window.get(), QLatin1String(name));
}

} // namespace

TEST(EvaluateScan, GreyScanOfTheTestDeviceBecomesAnEightBitScanBitmap)
{
    SaneTest::Isolated([] {
        Call call(1, 0);
        UseScanner(call.folder.path(), "test\n", QStringLiteral("test-picture=Color pattern"));
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Noname frontend-tester"));
        const QString path = QDir(call.work).filePath(QStringLiteral("scan.bmp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(header[28]), 8); // bits per pixel
        // 200 mm of glass at 300 dots per inch.
        EXPECT_EQ(QImage(path).size(), QSize(2362, 2362));
        // The caption names the device that scanned: the last of the two test devices.
        EXPECT_TRUE(
            window->windowTitle().endsWith(QStringLiteral(" - Noname frontend-tester (test:1)")))
            << window->windowTitle().toStdString();
        EXPECT_TRUE(ScanAction(window, "actCloseCancel")->isEnabled());
    });
}

TEST(EvaluateScan, FailingDeviceShowsTheErrorTextAndTheWindowStaysUsable)
{
    SaneTest::Isolated([] {
        Call call(1, 0);
        UseScanner(
            call.folder.path(), "test\n",
            QStringLiteral("enable-test-options=yes;read-return-value=SANE_STATUS_IO_ERROR"));
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Noname frontend-tester"));
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(
            answers.texts()[0].startsWith(QStringLiteral("Fehler beim Scannen: Error-Code: 9 (")))
            << answers.texts()[0].toStdString();
        EXPECT_FALSE(QFile::exists(QDir(call.work).filePath(QStringLiteral("scan.bmp"))));
        EXPECT_TRUE(ScanAction(window, "actScan")->isEnabled());
        EXPECT_TRUE(ScanAction(window, "actCloseCancel")->isEnabled());
        ScanAction(window, "actCloseCancel")->trigger();
        EXPECT_EQ(window->result(), 2);
    });
}

TEST(EvaluateScan, ClosingWhileScanningAsksAndCancelsTheScan)
{
    SaneTest::Isolated([] {
        Call call(1, 0);
        // A slow device: a line each two milliseconds.
        UseScanner(call.folder.path(), "test\n",
                   QStringLiteral("enable-test-options=yes;read-limit=yes;read-limit-size=2362;"
                                  "read-delay=yes;read-delay-duration=2000"));
        TestKit::MessageAnswers answers(mrYes);
        // Closed once the scan runs and its lines arrive.
        TfrmEvaluateMain *closing = nullptr;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!closing)
                return;
            auto *cancel = closing->findChild<QAction *>(QStringLiteral("actCloseCancel"));
            auto *progress = closing->findChild<QProgressBar *>(QStringLiteral("pbStatus"));
            if (cancel->isEnabled() || progress->value() < 2)
                return; // no scan yet, or its first lines are still to come
            closer.stop();
            closing->close();
        });
        closer.start();
        call.Set(call.info->CaptionSuffix, call.captionText,
                 QStringLiteral("Noname frontend-tester"));
        auto window =
            std::make_unique<TfrmEvaluateMain>(*call.info, *call.results, *call.options, nullptr);
        closing = window.get();
        window->SetStartAction(window->StartActionFor());
        window->show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(closer.isActive());
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(
            answers.texts()[0].startsWith(QStringLiteral("Scanvorgang ist immer noch aktiv")));
        EXPECT_EQ(window->result(), 2);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(QFile::exists(QDir(call.work).filePath(QStringLiteral("scan.bmp"))));
    });
}

TEST(EvaluateScan, GeneratedA4ScanThroughThePnmDeviceIsFoundCalibratedAndEvaluated)
{
    SaneTest::Isolated([] {
        Call call(3, 0);
        const QString pgm = QDir(call.folder.path()).filePath(QStringLiteral("a4.pgm"));
        ASSERT_TRUE(DiscPictures::A4Scan(true, 3, 7).save(pgm, "PGM"));
        UseScanner(call.folder.path(), "pnm\n", QStringLiteral("filename=") + pgm);
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Noname PNM file reader virtual device"));
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(
                QFile::exists(QDir(call.work).filePath(QStringLiteral("part%1.bmp").arg(n))));
        ASSERT_TRUE(ScanAction(window, "actBlatt01")->isChecked());
        EXPECT_FALSE(ScanAction(window, "actCloseOK")->isEnabled());
        ScanAction(window, "actEvaluateAll")->trigger();
        ASSERT_TRUE(ScanAction(window, "actCloseOK")->isEnabled());
        ScanAction(window, "actCloseOK")->trigger();
        EXPECT_EQ(window->result(), 1);
        EXPECT_EQ(call.results->DiscCount, 3);
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n + 1);
            const TRecDiscResultBuffer &buffer = *call.buffers[static_cast<std::size_t>(n)];
            EXPECT_EQ(buffer.Evaluated, 1);
            EXPECT_GT(buffer.ActivityCount, 0);
            EXPECT_GT(buffer.HandBack, 0.0);
        }
    });
}

TEST(EvaluateScan, CutScanKeepsTheCallersCentreOfTheFirstDisc)
{
    SaneTest::Isolated([] {
        Call call(3, 1);
        for (int i = 0; i < 3; ++i) {
            call.info->Discs[i].CentreX = 700.5F + i;
            call.info->Discs[i].CentreY = 710.25F;
        }
        const QString pgm = QDir(call.folder.path()).filePath(QStringLiteral("a4.pgm"));
        ASSERT_TRUE(DiscPictures::A4Scan(true, 3, 8).save(pgm, "PGM"));
        UseScanner(call.folder.path(), "pnm\n", QStringLiteral("filename=") + pgm);
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Noname PNM file reader virtual device"));
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
        ASSERT_TRUE(ScanAction(window, "actBlatt01")->isChecked());
        // The three cuts of the fixed layout; leaving disc 1 stores the centre it was shown at.
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(
                QFile::exists(QDir(call.work).filePath(QStringLiteral("part%1.bmp").arg(n))));
        ScanAction(window, "actBlatt02")->trigger();
        EXPECT_FLOAT_EQ(call.info->Discs[0].CentreX, 700.5F);
        EXPECT_FLOAT_EQ(call.info->Discs[0].CentreY, 710.25F);
    });
}

// A call that names a scanner model this machine does not have scans with the device chosen
// last, also one the library does not list (its backend loaded on demand), and the caption
// names that device, not the model.
TEST(EvaluateScan, TheDeviceChosenLastScansAndTheCaptionNamesIt)
{
    SaneTest::Isolated([] {
        Call call(1, 0);
        const QString pgm = QDir(call.folder.path()).filePath(QStringLiteral("a4.pgm"));
        ASSERT_TRUE(DiscPictures::A4Scan(true, 1, 9).save(pgm, "PGM"));
        UseScanner(call.folder.path(), "test\n", QStringLiteral("filename=") + pgm);
        ASSERT_TRUE(DiscEval::SetPreferredScanner(QStringLiteral("pnm:0")));
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Plustek OpticSlim 2420"));
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - pnm:0")))
            << window->windowTitle().toStdString();
        EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Plustek")));
        EXPECT_TRUE(QFile::exists(QDir(call.work).filePath(QStringLiteral("part1.bmp"))));
        ASSERT_TRUE(ScanAction(window, "actBlatt01")->isChecked());

        // Choosing a listed device keeps it for the next scans and names it in the caption.
        TestKit::ModalAnswer<QInputDialog> choice([](QInputDialog *d) {
            d->setTextValue(QStringLiteral("Noname frontend-tester (test:0)"));
            d->accept();
        });
        ScanAction(window, "actSelectDS")->trigger();
        ASSERT_TRUE(choice.came());
        EXPECT_EQ(DiscEval::PreferredScanner(), QStringLiteral("test:0"));
        EXPECT_TRUE(
            window->windowTitle().endsWith(QStringLiteral(" - Noname frontend-tester (test:0)")))
            << window->windowTitle().toStdString();
    });
}

// A scan that ends without a picture, or whose picture holds no disc, says so; the window
// stays usable.
void ScanSays(const char *options, const char *message)
{
    SaneTest::Isolated([&] {
        Call call(1, 0);
        UseScanner(call.folder.path(), "test\n", QString::fromLatin1(options));
        TestKit::MessageAnswers answers;
        auto window = ScanInto(call, QStringLiteral("Noname frontend-tester"));
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_TRUE(ScanAction(window, "actScan")->isEnabled());
        EXPECT_FALSE(ScanAction(window, "actCloseOK")->isEnabled());
        EXPECT_TRUE(ScanAction(window, "actCloseCancel")->isEnabled());
    });
}

TEST(EvaluateScan, ADeviceEndingBeforeItsFirstLineSaysNoPictureCame)
{
    ScanSays("enable-test-options=yes;read-return-value=SANE_STATUS_EOF",
             "Der Scanner hat kein Bild geliefert.");
}

TEST(EvaluateScan, TheTestDevicesBlackPictureSaysNoDiscWasFound)
{
    ScanSays("test-picture=Solid black", "Auf dem Scan wurde kein Schaublatt gefunden.");
}
