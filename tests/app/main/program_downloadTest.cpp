/*
 * Covers the way to a program update over the network: parsing the version file, comparing
 * versions, checking the address, and downloading the setup with its signature. The first three
 * are plain functions checked with tables. The ProgramDownloader tests run against a local
 * Webserver whose Dateien map holds the files it serves, and write into a temporary folder. They
 * then look at the return value, at Status() and at what is left on disk, since a failed download
 * must leave nothing behind.
 */
#include "program_download.h"

#include "TestReleaseKey.h"
#include "TestWebServer.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

TEST(readVersionFile, FieldsAndDefaults)
{
    // Missing fields become empty text or 0, and a database version that is negative or not a
    // number also becomes 0. The two rows with an explicit length need it: the NUL would otherwise
    // cut the literal short at \"4.3;8\". The binary row expects each byte to be read as one
    // Latin-1 character, so 0xFF comes back as the two UTF-8 bytes C3 BF.
    const struct
    {
        const char *why;
        QByteArray inhalt;
        const char *version, *revision;
        int db;
    } cases[] = {
        {"complete line", "4.10;1234;47;\r\n", "4.10", "1234", 47},
        {"database version no number", "4.10;1234;abc;", "4.10", "1234", 0},
        {"negative database version", "4.10;1234;-3;", "4.10", "1234", 0},
        {"version only", "4.10", "4.10", "", 0},
        {"empty file", "", "", "", 0},
        {"only the first line counts", "4.2;7;40;\n9.9;9;99;", "4.2", "7", 40},
        {"NUL ends the line", QByteArray("4.3;8\0;99;", 10), "4.3", "8", 0},
        {"binary bytes", QByteArray("\xff\xfe\x01;;", 5), "\xc3\xbf\xc3\xbe\x01", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const TDownloadVersion v = readVersionFile(c.inhalt);
        EXPECT_EQ(v.Version, QString::fromUtf8(c.version));
        EXPECT_EQ(v.Revision, QString::fromUtf8(c.revision));
        EXPECT_EQ(v.DBVersion, c.db);
    }
}

TEST(compareVersion, PartsAreComparedAsNumbers)
{
    // Parts compare as numbers, so 4.10 is newer than 4.9 although it sorts lower as text. A
    // higher database version makes the offer newer even when the program version is lower (4.8
    // with 48 against 4.9 with 47). A lower database version does not make it older: 4.9 with 46
    // still counts as equal. A text suffix such as \" beta\" is ignored.
    const struct
    {
        const char *angeboten;
        int angebotenDB;
        const char *laufend;
        int laufendDB;
        TVersionsvergleich erwartet;
    } cases[] = {
        {"4.10", 47, "4.9", 47, TVersionsvergleich::Neuer},
        {"4.9", 47, "4.10", 47, TVersionsvergleich::Aelter},
        {"4.9", 47, "4.9", 47, TVersionsvergleich::Gleich},
        {"4.9 beta", 47, "4.9", 47, TVersionsvergleich::Gleich},
        {"2.1.10", 1, "2.1.9", 1, TVersionsvergleich::Neuer},
        {"4.8", 48, "4.9", 47, TVersionsvergleich::Neuer},
        {"4.9", 46, "4.9", 47, TVersionsvergleich::Gleich},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.angeboten) + " against " + c.laufend);
        TDownloadVersion v;
        v.Version = QString::fromLatin1(c.angeboten);
        v.DBVersion = c.angebotenDB;
        EXPECT_EQ(compareVersion(v, QString::fromLatin1(c.laufend), c.laufendDB), c.erwartet);
    }
}

TEST(DownloadAdresseErlaubt, HttpsOrTheLoopbackOnly)
{
    const struct
    {
        const char *adresse;
        bool erlaubt;
    } cases[] = {
        {"https://download.example.com/drovana/", true},
        {"http://download.example.com/drovana/", false},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]/", true},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://download.example.com/", false},
        {"file:///tmp/", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.adresse);
        EXPECT_EQ(DownloadAdresseErlaubt(QUrl(QString::fromLatin1(c.adresse))), c.erlaubt);
    }
}

TEST(ProgramDownloader, OffersTheNewerVersionFromTheServer)
{
    Webserver server;
    server.Dateien["DrovanaVersion.txt"] = "4.10;1234;47;\r\n";
    QTemporaryDir dir;
    // The downloader gets the server's base address and the target folder; file names are added to
    // both.
    ProgramDownloader d(server.Basis(), dir.path());
    TDownloadVersion angeboten;
    bool gelesen = false;
    EXPECT_EQ(d.Versionspruefung(QStringLiteral("4.9"), 47, angeboten, gelesen),
              TVersionsvergleich::Neuer);
    EXPECT_TRUE(gelesen);
    EXPECT_EQ(angeboten.Version, QStringLiteral("4.10"));
    EXPECT_EQ(d.Status().Text, QStringLiteral("Neue Download-Version verfügbar"));
    EXPECT_EQ(d.Status().Stil, 0);
    // Looks for a leftover, because an old version file in the folder could be mistaken for a
    // fresh answer.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DrovanaVersion.txt"))))
        << "the version file is deleted after reading";

    // The same downloader is used again, so this also shows that the second check replaces the
    // status text and style of the first.
    server.Dateien["DrovanaVersion.txt"] = "4.9;1234;47;";
    EXPECT_EQ(d.Versionspruefung(QStringLiteral("4.9"), 47, angeboten, gelesen),
              TVersionsvergleich::Gleich);
    EXPECT_EQ(d.Status().Text, QStringLiteral("Ihr Programm ist auf dem neuesten Stand"));
    EXPECT_EQ(d.Status().Stil, 2);
}

TEST(ProgramDownloader, WithoutServerReportsTheFailureInRed)
{
    // Binding a listener lets the system pick a free port. The block closes it again, which leaves
    // a port number where a connection is refused at once.
    QString port;
    {
        QTcpServer frei;
        frei.listen(QHostAddress::LocalHost);
        port = QString::number(frei.serverPort());
    } // nobody listens there any more
    QTemporaryDir dir;
    ProgramDownloader d(QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/"),
                        dir.path());
    QStringList meldungen;
    // Collects the messages instead of showing them; the exact list comparison below also proves
    // that the failure is reported once.
    d.Fehlermeldung = [&](const QString &m) { meldungen << m; };
    TDownloadVersion angeboten;
    // Starts as true so that the check below proves the call itself sets it to false.
    bool gelesen = true;
    d.Versionspruefung(QStringLiteral("4.9"), 47, angeboten, gelesen);
    EXPECT_FALSE(gelesen);
    EXPECT_EQ(meldungen, QStringList({QStringLiteral("(445) Fehler beim Programm-Download: "
                                                     "Internet-Verbindung konnte nicht "
                                                     "hergestellt werden!")}));
    EXPECT_EQ(d.Status().Stil, 9);
    EXPECT_EQ(d.Status().Text,
              QStringLiteral("Internet-Verbindung konnte nicht hergestellt werden!"));

    // A plain-HTTP server elsewhere is refused before any connection is made.
    ProgramDownloader fremd(QStringLiteral("http://download.example.com/"), dir.path());
    // Neither the folder nor the file name is at fault here; the address alone makes the download
    // fail.
    EXPECT_FALSE(fremd.Download(QStringLiteral("DrovanaVersion.txt")));
    EXPECT_EQ(fremd.Status().Stil, 9);
}

TEST(ProgramDownloader, KeepsTheSetupOnlyWithAValidSignature)
{
    // Two independent key pairs: the downloader is given the public half of maker, so a correct
    // signature made by fremder must still fail.
    Schluessel maker, fremder;
    const QByteArray setup = QByteArray(200000, 'S') + "setup";
    Webserver server;
    QTemporaryDir dir;
    ProgramDownloader d(server.Basis(), dir.path());
    const QString pfad = dir.filePath(QStringLiteral("UpdateDROVANA.exe"));
    // The rows share one folder and one downloader and run in this order. The first leaves a valid
    // setup at pfad, so the second also proves that a rejected download does not leave the earlier
    // file in place.
    const struct
    {
        const char *why;
        QByteArray signatur;
        bool mitSignatur;
        bool behalten;
    } cases[] = {
        {"signed by the maker", maker.Signiere(setup), true, true},
        {"signed by someone else", fremder.Signiere(setup), true, false},
        {"signature of other bytes", maker.Signiere(setup + "x"), true, false},
        {"no signature on the server", {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Without clearing, the last row would still be served the signature of the row before it
        // and would not test a missing one.
        server.Dateien.clear();
        server.Dateien["UpdateDROVANA.exe"] = setup;
        if (c.mitSignatur)
            server.Dateien["UpdateDROVANA.exe.sig"] = c.signatur;
        const QString ergebnis = d.loadSetup(maker.Public());
        // The path is returned only for a file that was kept; an empty string stands for every
        // rejection in the table.
        EXPECT_EQ(ergebnis, c.behalten ? pfad : QString());
        EXPECT_EQ(QFile::exists(pfad), c.behalten);
        if (!c.behalten)
            EXPECT_EQ(d.Status().Stil, 9);
    }
}

TEST(ProgramDownloader, CancelLeavesNoFile)
{
    Webserver server;
    server.Dateien["UpdateDROVANA.exe"] = QByteArray(300000, 'S');
    QTemporaryDir dir;
    ProgramDownloader d(server.Basis(), dir.path());
    // Asks for cancellation from the first query on, so the transfer is not meant to complete.
    d.Abbrechen = [] { return true; };
    // An empty result would also follow from a failed signature, so Abgebrochen() and the status
    // text are needed to tell the two apart.
    EXPECT_TRUE(d.loadSetup(QByteArray(32, '\1')).isEmpty());
    EXPECT_TRUE(d.Abgebrochen());
    EXPECT_EQ(d.Status().Text, QStringLiteral("Download von Benutzer abgebrochen"));
    // Lists the folder instead of testing one name, so a partial file saved under another name
    // would be noticed too.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
