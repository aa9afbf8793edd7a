// The FTP-server recall against pyftpdlib through the real FTP service: the server folder is
// emptied into containers in the auto-import folder.
#include "transftpserver.h"

#include "ftp_server.h"
#include "upContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the program around the job. It keeps what the job logs and stores, so the tests
// can check both afterwards. Archivkarten is left to the base class, since no test here sends a
// whitelist.
class Umgebung final : public ITransUmgebung
{
public:
    QString Autoimport;
    QStringList Lines;
    std::vector<TRecTerminal> Stored;

    // The 3 comes back as the prefix "0003_" of the containers.
    int Mandant() const override { return 3; }
    // The level goes in front of the line, so one string comparison covers both: "10 " for
    // ordinary lines, "20 " for the heading of the hints.
    void Protokoll(const QString &line, int level) override
    {
        Lines << QStringLiteral("%1 %2").arg(level).arg(line);
    }
    // Keeps a copy, so the test sees the row as it was when the job stored it.
    void saveTerminal(const TRecTerminal &terminal) override { Stored.push_back(terminal); }
    QString AutoimportVerzeichnis() override { return Autoimport; }
};

// One server, one auto-import folder and one work folder for each recall. A job made by Job()
// holds a pointer to Env, so this object has to live longer than the job.
struct Recall
{
    FtpServerProcess Server;
    QTemporaryDir Autoimport, WorkBase;
    Umgebung Env;
    TRecTerminal Row;

    // The fault is handed to the server process when it starts and cannot be changed later, so
    // each kind of fault needs a Recall of its own.
    explicit Recall(FtpServerProcess::Fault fault = FtpServerProcess::Fault::None)
        : Server(false, fault)
    {
        Env.Autoimport = Autoimport.path() + u'/';
        Row.Terminal = QStringLiteral("FTP1");
        Row.TerminalBez = QStringLiteral("Hof Nord");
        Row.TerminalTyp = 49;
        Row.IPAdresse = QStringLiteral("127.000.000.001");
        Row.FTPPort = Server.Port();
        Row.FTPBenutzer = QString::fromLatin1(FtpServerProcess::User);
        Row.FTPPasswort = QString::fromLatin1(FtpServerProcess::Password);
        // The server shows its root folder as "/", so this path is the folder made on disk at the
        // end of the constructor.
        Row.FTPPfad = QStringLiteral("/inbox");
        Row.TAFLAGS = 0;
        QDir(Server.Root()).mkpath(QStringLiteral("inbox"));
    }
    // Writes straight to the disk under the server and not over FTP, so the setup does not depend
    // on the service being tested.
    void Put(const char *name, const QByteArray &bytes)
    {
        QFile file(
            QDir(Server.Root()).filePath(QStringLiteral("inbox/") + QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // Lists files only. A folder with the name of a tachograph file does not appear here, and the
    // test of the failed fetch has to look for it separately.
    QStringList OnServer() const
    {
        return QDir(QDir(Server.Root()).filePath(QStringLiteral("inbox")))
            .entryList(QDir::Files, QDir::Name);
    }
    // Row has to be complete before this call; a test that changes it afterwards makes a new job.
    std::unique_ptr<TTransFTPServer> Job()
    {
        auto job = std::make_unique<TTransFTPServer>(Row, &Env);
        job->SetServiceCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVFTP_PATH)));
        job->SetArbeitsBasis(WorkBase.path());
        job->SetLoeschPause(10);
        job->SetArchiv(true);
        return job;
    }
};

} // namespace

TEST(TTransFTPServer, EmptiesTheServerFolderIntoContainers)
{
    for (const bool fetchOther : {true, false}) {
        SCOPED_TRACE(fetchOther ? "all kinds" : "TAFLAGS bit 16");
        // A fresh server for each round, because the recall empties the folder it works on.
        Recall r;
        ASSERT_NE(r.Server.Port(), 0) << "pyftpdlib did not start";
        r.Row.TAFLAGS = fetchOther ? 0 : 0x10000;
        r.Put("C_1.DDD", "card one");
        r.Put("M_2.DDD", "vehicle");
        r.Put("S_3.TGD", "other");
        r.Put("RFID_1.CSV", "uid");
        r.Put("notes.txt", "not ours");
        auto job = r.Job();
        // The status window sees the target first, then each received file.
        std::vector<std::pair<int, int>> gemeldet;
        // Has to be set before Execute, or the first report with the target and 0 received files
        // would be missed.
        job->SetOnZaehler([&](const TTransZaehler &z) {
            gemeldet.emplace_back(z.SollArchivdateien, z.EmpfangeneArchivdateien);
        });
        ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
        ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
        job->Finish();
        EXPECT_EQ(job->Ergebnis(), 0);
        EXPECT_TRUE(job->Hinweise().isEmpty()) << job->Hinweise().join(u'\n').toStdString();
        // C_1, M_2 and RFID_1 are fetched in both rounds, S_3 only without the flag. notes.txt is
        // of no kind and is not even part of the target.
        const int fetched = fetchOther ? 4 : 3;
        std::vector<std::pair<int, int>> erwartet;
        // One more report than files: with 3 files these are (3,0), (3,1), (3,2) and (3,3). A
        // target that is still growing or a report sent twice breaks the comparison.
        for (int i = 0; i <= fetched; ++i)
            erwartet.emplace_back(fetched, i);
        EXPECT_EQ(gemeldet, erwartet);
        EXPECT_EQ(job->Zaehler().SollArchivdateien, fetched);
        EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, fetched);

        // Built in the order of the sorted listing, which is why the S_ container goes in before
        // the CSV file and not at the end.
        QStringList expected{QStringLiteral("0003_C_1.hvc"), QStringLiteral("0003_M_2.hvc")};
        if (fetchOther)
            expected << QStringLiteral("0003_S_3.hvc");
        expected << QStringLiteral("RFID_1.CSV");
        EXPECT_EQ(QDir(r.Autoimport.path()).entryList(QDir::Files, QDir::Name), expected);
        // Kind 2 files that are not fetched stay on the server with the files of no kind.
        EXPECT_EQ(r.OnServer(), fetchOther ? QStringList{QStringLiteral("notes.txt")}
                                           : (QStringList{QStringLiteral("S_3.TGD"),
                                                          QStringLiteral("notes.txt")}));
        thContainer container(r.Autoimport.filePath(QStringLiteral("0003_C_1.hvc")),
                              thContainer::TOpenMode::ReadOnly);
        ASSERT_TRUE(container.IsOpen());
        const int index = container.IndexOf(QStringLiteral("0003_C_1.DDD"));
        // A negative index means that the member is missing, and Items() must not be asked for it.
        ASSERT_GE(index, 0);
        // The member is filed as type 1, the number DateiTyp gives to card files.
        EXPECT_EQ(int(container.Items(index)->FileType), 1);

        // The row is stored once for the whole recall, not once for each file.
        ASSERT_EQ(r.Env.Stored.size(), 1u);
        EXPECT_EQ(r.Env.Stored[0].Status1, 1);
        EXPECT_GT(r.Env.Stored[0].LtzAbruf, 0);
        ASSERT_GE(r.Env.Lines.size(), 5);
        // The name of the terminal is filled up to ten characters, so the colons of all log lines
        // stand below each other.
        EXPECT_EQ(r.Env.Lines.first(), QStringLiteral("10 FTP1      : START ABRUF 'Hof Nord'"));
        // A single arg() fills both places marked %1, so target and received count have to be
        // equal. Four files are written as 0004.
        EXPECT_TRUE(r.Env.Lines.contains(
            QStringLiteral("10 FTP1      :   Archivdateien   Soll: %1  Ist: %1")
                .arg(fetched, 4, 10, QLatin1Char('0'))));
        // The closing line has to be the last one, so anything the job logs must come before it.
        EXPECT_EQ(r.Env.Lines.last(), QStringLiteral("10 FTP1      : ENDE  ABRUF 'Hof Nord'"));
    }
}

TEST(TTransFTPServer, ARefusedFolderEndsTheRecall)
{
    Recall r;
    ASSERT_NE(r.Server.Port(), 0) << "pyftpdlib did not start";
    r.Row.FTPPfad = QStringLiteral("/nope");
    auto job = r.Job();
    // Prepare does not look at the folder on the server; a wrong path shows only in Execute.
    ASSERT_TRUE(job->Prepare());
    EXPECT_FALSE(job->Execute());
    EXPECT_EQ(
        job->Meldung(),
        QStringLiteral("(T06/0201) Archivdatentransfer: Kann Verzeichnis nicht wechseln: /nope"));
    // A refused folder has its own code 0201 in the message, but the result is the general 0x7FFF.
    EXPECT_EQ(job->Ergebnis(), 0x7FFF);
    job->Finish();
    EXPECT_EQ(job->Zaehler().SollArchivdateien, 0);

    r.Row.FTPPfad = QStringLiteral("/inbox");
    r.Row.FTPPasswort = QStringLiteral("wrong");
    // The new password needs a new job. The path is valid again, so the login is the only thing
    // that can fail, and the step in the message is T02 instead of T06.
    auto wrong = r.Job();
    ASSERT_TRUE(wrong->Prepare());
    EXPECT_FALSE(wrong->Execute());
    EXPECT_TRUE(
        wrong->Meldung().startsWith(QStringLiteral("(T02/0200) Login: Anmeldung fehlgeschlagen")));
}

TEST(TTransFTPServer, PreparesOnlyWithAnAutoImportFolder)
{
    // No server is started, since Prepare has to refuse before one is needed.
    Umgebung env;
    TRecTerminal row;
    TTransFTPServer none(row, &env);
    // A folder that is not set and one that does not exist have codes of their own, 0213 and 0214.
    // Prepare does not make the missing folder itself.
    EXPECT_FALSE(none.Prepare());
    EXPECT_EQ(none.Meldung(),
              QStringLiteral("(T94/0213) Vorbereitung: Autoimportverzeichnis nicht gesetzt"));
    env.Autoimport = QStringLiteral("/no/such/folder/");
    TTransFTPServer missing(row, &env);
    EXPECT_FALSE(missing.Prepare());
    EXPECT_EQ(missing.Meldung(), QStringLiteral("(T94/0214) Vorbereitung: Autoimportverzeichnis "
                                                "'/no/such/folder/' nicht angelegt"));
}

TEST(TTransFTPServer, AMissingServiceProgramIsReported)
{
    Recall r;
    auto job = r.Job();
    // Replaces the command line that Job() has set. The port is not checked in this test, because
    // the service never gets as far as the server.
    job->SetServiceCommandLine(QStringLiteral("\"/no/such/hvftp\""));
    ASSERT_TRUE(job->Prepare());
    EXPECT_FALSE(job->Execute());
    // The message names the program without its path. What follows the colon is the reason given
    // for the failed start, so only the beginning is compared.
    EXPECT_TRUE(job->Meldung().startsWith(QStringLiteral(
        "(T02/0116) Login: Steuerungsprogramm 'hvftp' kann nicht gestartet werden: ")))
        << job->Meldung().toStdString();
}

TEST(TTransFTPServer, AFailedFetchCountsNotAndLeavesTheFile)
{
    Recall r;
    ASSERT_NE(r.Server.Port(), 0) << "pyftpdlib did not start";
    r.Put("C_1.DDD", "card one");
    // A folder of a file's name is listed like a file, but no get can fetch it.
    ASSERT_TRUE(QDir(r.Server.Root()).mkpath(QStringLiteral("inbox/C_9.DDD")));
    auto job = r.Job();
    ASSERT_TRUE(job->Prepare());
    EXPECT_TRUE(job->Execute()) << "a failed fetch does not end the recall";
    job->Finish();
    // The folder was listed and so belongs to the target of 2. It is never received, and the gap
    // between the two numbers stays visible after the recall.
    EXPECT_EQ(job->Zaehler().SollArchivdateien, 2);
    EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, 1);
    EXPECT_EQ(job->Ergebnis(), 0x7FFF) << "the step is not green";
    ASSERT_EQ(job->Hinweise().size(), 1);
    EXPECT_EQ(job->Hinweise()[0], QStringLiteral("(T06/7FFF) Archivdatentransfer: Fehler bei "
                                                 "Übertragung aufgetreten ('C_9.DDD')"));
    EXPECT_TRUE(QFileInfo(QDir(r.Server.Root()).filePath(QStringLiteral("inbox/C_9.DDD"))).isDir())
        << "it stays on the server";
    // Only files are listed here, so an empty list means that C_1.DDD was fetched and removed in
    // spite of the failure beside it.
    EXPECT_TRUE(r.OnServer().isEmpty());
    EXPECT_EQ(QDir(r.Autoimport.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("0003_C_1.hvc")});
    EXPECT_TRUE(r.Env.Lines.contains(QStringLiteral("20 FTP1      : HINWEISE")));
}

TEST(TTransFTPServer, ABrokenServerLeavesNothingHalfWritten)
{
    // 40 000 bytes, announced as 20 000 by the listing or broken off after the first kilobyte:
    // the recall says why in its hint, the file stays on the server, and neither the work folder
    // nor the auto-import folder holds a part of it.
    const struct
    {
        FtpServerProcess::Fault fault;
        const char *why;
    } cases[] = {
        {FtpServerProcess::Fault::ListsHalfTheSize,
         "Der Ftp-Server sendet mehr als die angekündigten 20000 Bytes; die Datei wird verworfen"},
        // The server's own reply to the broken transfer.
        {FtpServerProcess::Fault::BreaksOffDownloads, "426 None; transfer aborted."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Recall r(c.fault);
        ASSERT_NE(r.Server.Port(), 0) << "pyftpdlib did not start";
        // Half of this size is the 20000 that the expected hint names, so the two have to be
        // changed together.
        QByteArray content(40000, '\0');
        // The letters A to W repeat without any line end, so even a transfer in text mode would
        // leave the size as it is.
        for (int k = 0; k < content.size(); ++k)
            content[k] = char('A' + k % 23);
        r.Put("C_1.DDD", content);
        auto job = r.Job();
        ASSERT_TRUE(job->Prepare());
        // A broken transfer concerns its one file. The recall itself goes on to its end and shows
        // the failure in the result and in the hint.
        EXPECT_TRUE(job->Execute()) << job->Meldung().toStdString();
        job->Finish();
        EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, 0);
        EXPECT_EQ(job->Ergebnis(), 0x7FFF);
        ASSERT_EQ(job->Hinweise().size(), 1);
        // The reason follows the file name within the quotes, separated by a colon.
        EXPECT_EQ(job->Hinweise()[0],
                  QStringLiteral("(T06/7FFF) Archivdatentransfer: Fehler bei Übertragung "
                                 "aufgetreten ('C_1.DDD: %1')")
                      .arg(QString::fromUtf8(c.why)))
            << job->Hinweise()[0].toStdString();
        // A file is removed from the server only after it has come in whole, so the next recall
        // can try it again.
        EXPECT_EQ(r.OnServer(), QStringList{QStringLiteral("C_1.DDD")});
        // Hidden and system files are listed as well, so a part kept under a name with a leading
        // dot would be found too.
        const auto all = QDir::Files | QDir::Hidden | QDir::System;
        EXPECT_EQ(QDir(r.Autoimport.path()).entryList(all), QStringList());
        EXPECT_EQ(QDir(job->ArbeitsVerzeichnis()).entryList(all), QStringList());
    }
}
