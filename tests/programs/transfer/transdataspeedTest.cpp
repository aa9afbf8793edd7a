// The recall of a DataSpeed station through the real control and FTP services, against the
// station simulator's control port and pyftpdlib with a Windows-style listing as its FTP side.
#include "transdataspeed.h"

#include "dsrecords.h"
#include "ftp_server.h"
#include "station_simulator.h"
#include "transtexts.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// These paths are relative to the root of the FTP server. The tests use them through Root() to lay
// out files on disk, and the recall has to find the same places over FTP. The collect folder lies
// inside the export folder.
const QString Collect = QStringLiteral("DiskC/SiteController/Public/ExportStore/DSCOLLECT");
const QString Export = QStringLiteral("DiskC/SiteController/Public/ExportStore");
const QString Import = QStringLiteral("DiskC/SiteController/Public/ImportStore");
// The name is fixed, so a new list has to replace the old one. The tests put a file "old" there
// first to see that it goes.
const QString Whitelist = QStringLiteral("DSWHITELIST0000000000000.TXT");

// Stands in for the program around the job: the tenant is 2, log lines are collected with their
// level in front, and the archive cards are whatever the test puts into Karten. Stored rows are
// dropped, since no test here looks at them.
class StationUmgebung final : public ITransUmgebung
{
public:
    QString Autoimport;
    QStringList Lines;
    std::vector<TWhitelistKarte> Karten;

    int Mandant() const override { return 2; }
    void Protokoll(const QString &line, int level) override
    {
        Lines << QStringLiteral("%1 %2").arg(level).arg(line);
    }
    void saveTerminal(const TRecTerminal &) override {}
    QString AutoimportVerzeichnis() override { return Autoimport; }
    // True also with no cards at all: an empty archive is a valid answer and leads to an empty
    // whitelist, not to a failure.
    bool Archivkarten(std::vector<TWhitelistKarte> &karten) override
    {
        karten = Karten;
        return true;
    }
};

// Makes the folders on the way first, so a test can name a company folder that does not exist yet.
// It returns nothing because ASSERT_TRUE can only be used in a void function; a failure ends this
// helper, not the test that called it.
void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// An absent file reads as empty, so a comparison with real content also proves that the file is
// there.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the five bytes of a job reply: the state, then the error as 32 bits with the low byte
// first. Job(255, 0x1234) gives FF 34 12 00 00. In the scripts below 1 is a job still running, 2 a
// finished one and 255 a failed one.
QByteArray Job(quint8 state, qint32 error = 0)
{
    QByteArray b(5, '\0');
    b[0] = char(state);
    qToLittleEndian(error, b.data() + 1);
    return b;
}

// Wraps the data in one frame with code 0, which the recall takes as success. Without data the
// frame is a bare confirmation.
StationSimulator::Reply Ok(const QByteArray &data = {})
{
    return {{StationSimulator::Frame(0, data)}, 0};
}

// The country is kept as plain text without leading zeros, so 13 is "13" here and only the
// whitelist record pads it to "013".
TWhitelistKarte Karte(int typ, int staat, const char *nummer, TDateTime fe, TDateTime fk,
                      const char *ident, int tresor)
{
    TWhitelistKarte k;
    k.Kartentyp = typ;
    k.Mitgliedsstaat = QString::number(staat);
    k.Kartennummer = QString::fromLatin1(nummer);
    k.LtzAusleseDatumFE = fe;
    k.LtzAusleseDatumFK = fk;
    k.IdentKennung = QString::fromLatin1(ident);
    k.TresorDataSpeed = tresor;
    return k;
}

// Each test gets its own station, FTP server and folders, so nothing is left over from the test
// before. The jobs made here hold a pointer to Env, so this object has to outlive them; the tests
// declare it first and the job after it.
struct StationRecall
{
    StationSimulator Station;
    FtpServerProcess Ftp{true};
    QTemporaryDir Autoimport, WorkBase, Program;
    StationUmgebung Env;
    TRecTerminal Row;

    StationRecall()
    {
        Env.Autoimport = Autoimport.path() + u'/';
        Row.Mandant = 2;
        Row.Terminal = QStringLiteral("DS 1");
        Row.TerminalTyp = 16;
        // This is the loopback address with each part padded to three digits, and the job has to
        // cope with that form.
        Row.IPAdresse = QStringLiteral("127.000.000.001");
        // Both ports come from the running servers and are not fixed numbers, so several tests can
        // run side by side.
        Row.CtrlPort = Station.Port();
        Row.FTPPort = Ftp.Port();
        Row.FTPBenutzer = QString::fromLatin1(FtpServerProcess::User);
        Row.FTPPasswort = QString::fromLatin1(FtpServerProcess::Password);
        // Bit 0 lets the recall send a new whitelist. A test that clears it sees the old list
        // deleted and no new one sent.
        Row.TAFLAGS = 1;
        QDir root(Ftp.Root());
        root.mkpath(Collect);
        root.mkpath(Export);
        root.mkpath(Import);
    }
    QString Root(const QString &path) const { return QDir(Ftp.Root()).filePath(path); }
    // Row and Env go into the job here, so a test has to change them before this call. The program
    // paths are put in quotes so that a path with spaces stays one argument.
    std::unique_ptr<TTransDataSpeed> Make()
    {
        auto job = std::make_unique<TTransDataSpeed>(Row, &Env);
        job->SetFtpCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVFTP_PATH)));
        job->SetCtrlCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVDSCTRL_PATH)));
        job->SetArbeitsBasis(WorkBase.path());
        job->SetProgrammVerzeichnis(Program.path());
        // A short pause between the polls, because some scripts let the job ask dozens of times.
        job->SetPause(5);
        return job;
    }
    // The first byte of a request is its command code. The cast to quint8 keeps codes above 0x7F
    // from turning negative.
    QList<int> Commands() const
    {
        QList<int> c;
        for (const QByteArray &r : Station.Requests())
            c << quint8(r[0]);
        return c;
    }
};

} // namespace

TEST(TTransDataSpeed, RecallsArchivesLogbooksWhitelistAndParameters)
{
    StationRecall r;
    // Port 0 means that the server is not running, and every later check would then fail for a
    // misleading reason.
    ASSERT_NE(r.Ftp.Port(), 0) << "pyftpdlib did not start";
    // Three cards make three whitelist records, even the one without dates and company. Two of
    // them share a company, which must give only one company turn.
    r.Env.Karten = {
        Karte(1, 13, "DF000000123456", EncodeDateTime(2026, 3, 1), EncodeDateTime(2026, 3, 15),
              "ACME", 10),
        Karte(1, 13, "DF000000999999", 0, 0, "", 0),
        Karte(2, 5, "W0000077", EncodeDateTime(2026, 1, 10), 0, "ACME", 0),
    };
    r.Row.TAFLAGS = 1 | 0x10000; // whitelist sent, other tachograph files not fetched
    r.Row.TALandID = 0x0102;
    const QByteArray payload(3000, 'c');
    Write(r.Root(Collect + QStringLiteral("/C_1001.DDD")), payload);
    Write(r.Root(Collect + QStringLiteral("/M_2002.DDD")), QByteArray(1200, 'm'));
    Write(r.Root(Collect + QStringLiteral("/S_3003.DDD")), QByteArray(100, 's'));
    Write(r.Root(Collect + QStringLiteral("/notes.xyz")), "keep");
    // A company folder is named by the name filled up to 13 characters: ACME and nine spaces.
    Write(r.Root(Collect + QStringLiteral("/ACME         /C_4004.DDD")), QByteArray(500, 'a'));
    // The underscores in front tell the state of a logbook: one for a closed log, two for one
    // ready to be fetched, none for the log still being written.
    const QString offen = QStringLiteral("_DSLog000000000001-20260101.txt");
    const QString fertig = QStringLiteral("__DSLog000000000002-20260102.txt");
    const QString laufend = QStringLiteral("DSLog000000000003-20260103.txt");
    Write(r.Root(Export + u'/' + offen), "log one\r\n");
    Write(r.Root(Export + u'/' + fertig), "log two\r\n");
    Write(r.Root(Export + u'/' + laufend), "log three\r\n");
    Write(r.Root(Import + u'/' + Whitelist), "old");

    QByteArray zustand(128, '\0');
    zustand[2] = 0x01;
    zustand[125] = 1;
    zustand[127] = 1;
    // The station answers in this order, whatever it is asked, so the script has to match the
    // expected commands further down one by one. Job(1) as the answer to the first export makes
    // the job poll with 0x16, and the second export is answered with Job(2) and needs no poll.
    r.Station.Script({Ok(QByteArray(37, '\0')), Ok(zustand),
                      // export: the first turn runs one poll, the tenant's turn ends at once
                      Ok(Job(1)), Ok(Job(2)), Ok(Job(2)),
                      // import of the whitelist
                      Ok(Job(1)), Ok(Job(2)),
                      // parameter record read and written, then imported
                      Ok(QByteArray(401, '\xAB')), Ok(), Ok(Job(2))});

    auto job = r.Make();
    job->SetArchiv(true);
    job->SetWhitelist(true);
    job->SetSystemparameter(true);
    QStringList status;
    job->SetOnStatus([&](const QString &s) { status << s; });
    // The order is Prepare, Execute, Finish. Prepare already reads the archive cards, so the
    // company names are known before the station is contacted.
    ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
    EXPECT_EQ(job->Identitaeten(), QStringList{QStringLiteral("ACME         ")});
    ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
    // The recall counts as good although it has hints, which are checked at the end.
    EXPECT_EQ(job->Ergebnis(), 0) << job->Meldung().toStdString();
    job->Finish();

    // Control calls: time, state, export per turn, import, parameter record, import again.
    EXPECT_EQ(r.Commands(),
              (QList<int>{0x11, 0x14, 0x25, 0x16, 0x25, 0x17, 0x18, 0x40, 0x41, 0x17}));
    const QList<QByteArray> req = r.Station.Requests();
    ASSERT_EQ(req.size(), 10);
    // A request has 16 bytes in front of its data and 2 behind it, so the size less 18 is the data
    // alone.
    EXPECT_EQ(req[2].mid(16, req[2].size() - 18), QByteArray()) << "first turn: no company";
    // The company goes out as its 13 padded characters and a closing zero byte, 14 bytes in all.
    EXPECT_EQ(req[4].mid(16, 14), QByteArray("ACME         \0", 14));
    // The station sent this record filled with 0xAB, so each byte the job sets stands out from
    // those it must hand back as read.
    const QByteArray update = req[8].mid(16, 401);
    EXPECT_EQ(quint8(update[0]), 1);
    // TALandID 0x0102 is written with the low byte first: 02, then 01.
    EXPECT_EQ(quint8(update[1]), 0x02);
    EXPECT_EQ(quint8(update[2]), 0x01);
    EXPECT_EQ(quint8(update[60]), 0xAB) << "a byte not set stays as read";

    // Archive files: fetched from the collect folder and the tenant's folder, removed there;
    // the other tachograph file is only deleted, an unknown file stays.
    EXPECT_EQ(QDir(r.Root(Collect)).entryList(QDir::Files), QStringList{"notes.xyz"});
    EXPECT_FALSE(QFile::exists(r.Root(Collect + QStringLiteral("/ACME         /C_4004.DDD"))));
    const QStringList imported = QDir(r.Autoimport.path()).entryList(QDir::Files, QDir::Name);
    // Only parts of the names are compared below, because the local names carry more than the name
    // on the station.
    ASSERT_EQ(imported.size(), 3) << imported.join(u',').toStdString();
    EXPECT_TRUE(imported.filter(QStringLiteral("C_1001")).size() == 1);
    EXPECT_TRUE(imported.filter(QStringLiteral("C_4004")).size() == 1);
    EXPECT_TRUE(imported.filter(QStringLiteral("M_2002")).size() == 1);
    // The count covers C_1001, M_2002 and C_4004. The S_ file is removed from the station but
    // belongs to neither number.
    EXPECT_EQ(job->Zaehler().SollArchivdateien, 3);
    EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, 3);

    // Logbooks: the closed one renamed and fetched with the finished one; the open one stays.
    const QDir logs(QDir(r.Program.path()).filePath(QStringLiteral("DSLOGS")));
    EXPECT_EQ(logs.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("DS!201!00__DSLog000000000001-20260101.txt"),
                           QStringLiteral("DS!201!00__DSLog000000000002-20260102.txt")}));
    // The underscore at the end of the literal and the one that starts the old name make the
    // double underscore of the renamed log.
    EXPECT_EQ(Read(logs.filePath(QStringLiteral("DS!201!00_") + offen)), "log one\r\n");
    EXPECT_EQ(QDir(r.Root(Export)).entryList(QDir::Files), QStringList{laufend});

    // Whitelist: the old one replaced by one record per archive card.
    const QByteArray liste = Read(r.Root(Import + u'/' + Whitelist));
    // Each record has 76 bytes including its line end, and the file has nothing before or after
    // the records.
    ASSERT_EQ(liste.size(), 3 * 76);
    // Every field has a fixed width, so short values are filled up: the card number to 17
    // characters, the country to 013. The 10 given for TresorDataSpeed appears in hex as 0A. The
    // dates are the second read date of the card, 15 March, and the day 28 days later, 12 April.
    EXPECT_EQ(liste.left(76), QByteArray("10"
                                         "1"
                                         "013"
                                         "DF000000123456   "
                                         "              "
                                         "013"
                                         "ACME         000"
                                         "0A"
                                         "20260315"
                                         "20260412\r\n"));
    EXPECT_EQ(job->Zaehler().SollZulassungen, 3);
    EXPECT_EQ(job->Zaehler().GesendeteZulassungen, 3);

    const QStringList hints = job->Hinweise();
    EXPECT_TRUE(
        hints.contains(QStringLiteral("[ErrDISKSPACE] Terminal-Plattenplatz erreicht minimum")));
    EXPECT_EQ(hints.filter(QStringLiteral("(T02/0220)")).size(), 1)
        << hints.join(u'|').toStdString();
    // The numbers are where the countdowns start: up to 60 polls for an export, 30 for an import.
    EXPECT_TRUE(status.contains(QStringLiteral("Warten auf Exportbestätigung (60)")));
    EXPECT_TRUE(status.contains(QStringLiteral("Warten auf Importbestätigung (30)")));
    // Only the log with one underscore had to be renamed, so the total is 1 although two logs were
    // fetched.
    EXPECT_TRUE(status.contains(QStringLiteral("Umbenennen Logdateien (1/1)")));
}

TEST(TTransDataSpeed, WithoutTheWhitelistFlagTheOldListIsOnlyDeleted)
{
    StationRecall r;
    ASSERT_NE(r.Ftp.Port(), 0) << "pyftpdlib did not start";
    r.Row.TAFLAGS = 0;
    Write(r.Root(Import + u'/' + Whitelist), "old");
    // The import is reported as finished in its first reply, so no poll follows and three replies
    // are enough.
    r.Station.Script({Ok(QByteArray(37, '\0')), Ok(QByteArray(128, '\0')), Ok(Job(2))});
    auto job = r.Make();
    job->SetWhitelist(true);
    ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
    EXPECT_EQ(QFileInfo(job->WhitelistPfad()).size(), 0) << "no archive cards: an empty list";
    ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
    EXPECT_EQ(job->Ergebnis(), 0);
    job->Finish();
    EXPECT_FALSE(QFile::exists(r.Root(Import + u'/' + Whitelist)));
    EXPECT_EQ(r.Commands(), (QList<int>{0x11, 0x14, 0x17})) << "the import job still runs";
}

TEST(TTransDataSpeed, AStationWithoutCollectFolderGivesOneHintOnly)
{
    StationRecall r;
    ASSERT_NE(r.Ftp.Port(), 0) << "pyftpdlib did not start";
    // The constructor has made the folder, so it has to be taken away again for this case.
    ASSERT_TRUE(QDir(r.Root(Collect)).removeRecursively());
    r.Station.Script({Ok(QByteArray(37, '\0')), Ok(QByteArray(128, '\0')), Ok(Job(2))});
    auto job = r.Make();
    job->SetArchiv(true);
    ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
    ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
    // A missing collect folder is worth a hint but does not fail the recall.
    EXPECT_EQ(job->Ergebnis(), 0);
    job->Finish();
    // The first pass drops the missing folder silently, the second one names it.
    EXPECT_EQ(job->Hinweise(),
              QStringList{QStringLiteral(
                  "(T06/0201) Archivdatentransfer: Kann Verzeichnis nicht wechseln: DSCOLLECT")});
    // There are no archive cards and so no companies, which leaves one export turn.
    EXPECT_EQ(r.Commands(), (QList<int>{0x11, 0x14, 0x25}));
}

TEST(TTransDataSpeed, StationFailuresEndTheRecallWithTheirCode)
{
    struct Case
    {
        const char *Name;
        QList<StationSimulator::Reply> Script;
        bool Archiv;
        const char *Meldung;
    };
    QByteArray ok128(128, '\0');
    // With the first three replies and the 61 added below, the station reports a running job for
    // longer than the 60 polls the recall waits. The script therefore does not run dry before the
    // job gives up.
    QList<StationSimulator::Reply> stuck{Ok(QByteArray(37, '\0')), Ok(ok128), Ok(Job(1))};
    for (int i = 0; i < 61; ++i)
        stuck << Ok(Job(1));
    const Case cases[] = {
        {"clock refused", {{{StationSimulator::ErrorFrame(0x42, "no")}, 0}}, false, "(T02/0223)"},
        {"export never confirmed", stuck, true,
         "(T06/0205) Archivdatentransfer: Terminal exportiert keine"},
        {"export failed on the station",
         {Ok(QByteArray(37, '\0')), Ok(ok128), Ok(Job(255, 0x1234))},
         true,
         "(T06/0221)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        StationRecall r;
        ASSERT_NE(r.Ftp.Port(), 0);
        r.Station.Script(c.Script);
        auto job = r.Make();
        job->SetPause(1);
        job->SetArchiv(c.Archiv);
        // One of the two parts is always switched on, so each case has something to do after the
        // login.
        job->SetWhitelist(!c.Archiv);
        // Prepare succeeds in every case, because the station is asked for the first time in
        // Execute.
        ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
        EXPECT_FALSE(job->Execute());
        EXPECT_TRUE(job->Meldung().startsWith(QString::fromUtf8(c.Meldung)))
            << job->Meldung().toStdString();
        EXPECT_NE(job->Ergebnis(), 0);
        // Finish is called after a failed Execute as well.
        job->Finish();
    }
}

TEST(TTransDataSpeed, PrepareNeedsTheAutoimportFolder)
{
    StationRecall r;
    // Without the folder the job has to stop in Prepare with step T94, so the station needs no
    // script here.
    r.Env.Autoimport.clear();
    auto job = r.Make();
    EXPECT_FALSE(job->Prepare());
    EXPECT_TRUE(job->Meldung().startsWith(QStringLiteral("(T94/0213)")));
}
