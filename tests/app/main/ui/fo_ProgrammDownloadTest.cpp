/*
 * Tests the version check against a local web server and the release-notes window against a
 * temporary RTF file. For the check, the base address and download directory are set first, then
 * Versionspruefung() runs and its result is read from the status label, the button and the list of
 * error texts. No case leaves this machine.
 */
#include "fo_ProgrammDownload.h"

#include "../TestWebServer.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(TfoProgrammDownload, OffersTheNewerVersionOrShowsTheFailureInRed)
{
    SetUnattendedMode(true);
    Webserver server;
    // The fields are version, revision and database version; they come back in paDownloadVersion
    // as "4.10 (Rev. 1234)" and "Datenbank: 47".
    server.Dateien["DrovanaVersion.txt"] = "4.10;1234;47;\r\n";
    QString frei;
    {
        // Listening without a port number lets the system pick a free one. When the block ends the
        // socket is closed, so frei names a port where nobody should answer and the connection
        // fails quickly.
        QTcpServer belegt;
        belegt.listen(QHostAddress::LocalHost);
        frei = QStringLiteral("http://127.0.0.1:%1/").arg(belegt.serverPort());
    }
    // stil is the number the window stores as a property on the status label: 0 for the normal
    // look, 9 for the failure that is also painted red.
    const struct
    {
        const char *why;
        QString basis;
        int stil;
        const char *status;
        bool downloadFrei;
        QStringList fehler;
    } cases[] = {
        {"newer version on the server",
         server.Basis(),
         0,
         "Neue Download-Version verfügbar",
         true,
         {}},
        {"no server",
         frei,
         9,
         "Internet-Verbindung konnte nicht hergestellt werden!",
         false,
         {QStringLiteral("(445) Fehler beim Programm-Download: Internet-Verbindung konnte nicht "
                         "hergestellt werden!")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        // The program counts as 4.9, revision 1200, against 4.10, revision 1234, on the server.
        // Compared as plain text, "4.10" would sort before "4.9".
        TfoProgrammDownload w(WindowSession{}, QStringLiteral("4.9"), QStringLiteral("1200"), 47);
        // Must be set before Versionspruefung(), which would otherwise not ask the test's address.
        w.BasisAdresse = c.basis;
        TestKit::control<QLineEdit>(&w, QStringLiteral("edDownloadVerz"))->setText(dir.path());
        w.Versionspruefung();
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paStatus"))->text(),
                  QString::fromUtf8(c.status));
        EXPECT_EQ(
            TestKit::control<QLabel>(&w, QStringLiteral("paStatus"))->property("stil").toInt(),
            c.stil);
        EXPECT_EQ(TestKit::control<QPushButton>(&w, QStringLiteral("bbDownload"))->isEnabled(),
                  c.downloadFrei);
        // The failure has to reach the error list as well as the label, there with its number and
        // context in front; a successful check leaves the list empty.
        EXPECT_EQ(w.Fehlertexte(), c.fehler);
        EXPECT_FALSE(
            TestKit::control<QRadioButton>(&w, QStringLiteral("rbDownloadInstall"))->isEnabled())
            << "the program never installs by itself";
        if (c.stil == 9)
            EXPECT_TRUE(TestKit::control<QLabel>(&w, QStringLiteral("paStatus"))
                            ->styleSheet()
                            .contains(QStringLiteral("background: red")));
        else
            EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paDownloadVersion"))->text(),
                      QStringLiteral("Version: Programm: 4.10 (Rev. 1234)  -  Datenbank: 47"));
    }
}

TEST(TfoUpdateInformationen, ShowsTheReleaseNotesAsText)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("DrovanaInfo.rtf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Neu in 4.10\\b0\\par Gr\\'fc\\'dfe}");
    // Closing writes out the buffered text; f stays in scope, so without this loadData() could
    // read an empty file.
    f.close();
    TfoUpdateInformationen w(WindowSession{}, datei);
    QTextBrowser *const info = TestKit::control<QTextBrowser>(&w, QStringLiteral("reInfo"));
    ASSERT_TRUE(w.loadData());
    // The RTF escapes \'fc and \'df are character bytes in hex, here ü and ß, so "Gr\'fc\'dfe"
    // must arrive as "Grüße".
    EXPECT_EQ(info->toPlainText(), QString::fromUtf8("Neu in 4.10\nGrüße"));
    EXPECT_TRUE(info->isReadOnly());
    // The file gone: a new load fails and leaves no old text behind.
    ASSERT_TRUE(QFile::remove(datei));
    // The same window loads again, so an early return on the missing file must still clear the
    // browser.
    EXPECT_FALSE(w.loadData());
    EXPECT_TRUE(info->toPlainText().isEmpty());
}
