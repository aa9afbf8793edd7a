// Menus keep their texts after a print preview: the preview draws the report's texts at the
// printer's resolution and leaves the fonts of the windows as they were.
#include "fo_Drucken.h"

#include "TestSupport.h"
#include "c1030c.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents();
    return condition();
}

/** The display of an X server of its own (Xvfb picks a free one), empty when none starts. */
class OwnXServer
{
public:
    OwnXServer()
    {
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x800x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(5000))
            return;
        QByteArray number;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && m_xvfb.state() == QProcess::Running &&
               !number.endsWith('\n')) {
            m_xvfb.waitForReadyRead(100);
            number += m_xvfb.readAllStandardOutput();
        }
        if (number.endsWith('\n'))
            Display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~OwnXServer()
    {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
    }
    QString Display;

private:
    QProcess m_xvfb;
};

/** A menu as the main window's menus are, shown as a popup and taken from the screen. */
QImage MenuPicture()
{
    QMenu menu;
    for (const char *text :
         {"Datenübersicht (auch der Werkstattkarte)", "Archivübersicht", "Tätigkeitsprotokoll",
          "Tagesprotokoll", "Wochenprotokoll", "Bescheinigung Sonstige Zeiten"})
        menu.addAction(QString::fromUtf8(text));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Monatsprotokoll"));
    menu.popup(QPoint(40, 40));
    waitFor([&] { return menu.isVisible(); });
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500)
        QApplication::processEvents();
    const QImage picture =
        menu.screen()->grabWindow(menu.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    menu.close();
    return picture;
}

/** The pixels of a picture much darker than its background: the letters. */
int DarkPixels(const QImage &picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 96)
                ++dark;
    return dark;
}

} // namespace

TEST(PrintPreview, MenusKeepTheirTextsAfterThePreviewCloses)
{
    // The menus draw on a real X server, as the program's do: this test runs again there, in a
    // process of its own.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            if (TestSupport::InCi())
                FAIL() << "Xvfb is not installed";
            GTEST_SKIP() << "Xvfb is not installed";
        }
        OwnXServer x;
        ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.Display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral(
                        "--gtest_filter=PrintPreview.MenusKeepTheirTextsAfterThePreviewCloses")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const QImage before = MenuPicture();
    const int letters = DarkPixels(before);
    ASSERT_GT(letters, 500) << "the menu shows its texts";
    for (const DruckTyp typ : {DruckTyp(24), DruckTyp::AttestationEu}) {
        SCOPED_TRACE(int(typ));
        // The logbook's print and the attestation of activities: pages of texts in the report
        // fonts, one of them the size of the windows' own font.
        THStringGrid grid;
        grid.SetColCount(12);
        grid.SetRowCount(41);
        for (int r = 1; r <= 40; ++r) {
            grid.SetCells(0, r, QStringLiteral("17.12.2026 10:00"));
            grid.SetCells(1, r, QStringLiteral("TEST_SURNAME"));
            grid.SetCells(2, r, QStringLiteral("TEST_FIRSTNAME"));
            grid.SetCells(5, r, QStringLiteral("Archivierung Kartendaten %1").arg(r));
        }
        TDruckAuftrag order;
        order.DruckTyp = typ;
        order.Grid = &grid;
        order.Bescheinigung.Ort = QStringLiteral("Kiel");
        WindowSession previewSession;
        previewSession.RecBenutzer.Benutzer = QStringLiteral("disponent");
        TfoDrucken preview(previewSession, order);
        preview.show();
        ASSERT_TRUE(waitFor([&] { return preview.Generiert(); }));
        // The preview shows its pages on the screen.
        auto *pages = preview.findChild<QPrintPreviewWidget *>(QStringLiteral("qrPreview"));
        ASSERT_TRUE(pages);
        pages->updatePreview();
        QApplication::processEvents();
        EXPECT_GT(DarkPixels(pages->grab().toImage()), 0);
        preview.close();
        QApplication::processEvents();
        const QImage after = MenuPicture();
        EXPECT_EQ(after.size(), before.size());
        // The same letters as before: none lost, none shrunk to dashes.
        EXPECT_EQ(DarkPixels(after), letters);
        EXPECT_TRUE(after == before);
    }
}
