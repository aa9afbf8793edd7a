#include "fo_ProgrammDownload.h"

#include "../TestWebServer.h"
#include "tu_hcomplib_text.h"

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
    server.Dateien["DrovanaVersion.txt"] = "4.10;1234;47;\r\n";
    QString frei;
    {
        QTcpServer belegt;
        belegt.listen(QHostAddress::LocalHost);
        frei = QStringLiteral("http://127.0.0.1:%1/").arg(belegt.serverPort());
    }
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
        TfoProgrammDownload w;
        w.BasisAdresse = c.basis;
        w.Version = QStringLiteral("4.9");
        w.Revision = QStringLiteral("1200");
        w.DBVersion = 47;
        w.edDownloadVerz->setText(dir.path());
        w.Versionspruefung();
        EXPECT_EQ(w.paStatus->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(w.paStatus->property("stil").toInt(), c.stil);
        EXPECT_EQ(w.bbDownload->isEnabled(), c.downloadFrei);
        EXPECT_EQ(w.Fehlertexte(), c.fehler);
        EXPECT_FALSE(w.rbDownloadInstall->isEnabled()) << "the program never installs by itself";
        if (c.stil == 9)
            EXPECT_TRUE(w.paStatus->styleSheet().contains(QStringLiteral("background: red")));
        else
            EXPECT_EQ(w.paDownloadVersion->text(),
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
    f.close();
    TfoUpdateInformationen w;
    w.Datei = datei;
    ASSERT_TRUE(w.Laden());
    EXPECT_EQ(w.reInfo->toPlainText(), QString::fromUtf8("Neu in 4.10\nGrüße"));
    EXPECT_TRUE(w.reInfo->isReadOnly());
    w.Datei = dir.filePath(QStringLiteral("fehlt.rtf"));
    EXPECT_FALSE(w.Laden());
    EXPECT_TRUE(w.reInfo->toPlainText().isEmpty());
}
