// The recall of a VDO download terminal through the real terminal service, against the
// terminal simulator over TCP and over a pty pair: files into containers, clock, configuration
// by firmware version, the address takeover and the terminal's error texts.
#include "transvdodt.h"

#include "PtyPair.h"
#include "transtexts.h"
#include "vdo_terminal_simulator.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Takes the place of the database in these tests. Log lines and saved rows are kept in memory in
// the order they arrive, so a test can look at each save and not just the final state.
class VdoUmgebung final : public ITransUmgebung
{
public:
    QString Autoimport;
    QStringList Lines;
    std::vector<TRecTerminal> Stored;

    // Comes back as the "0003_" at the front of the container names in the import folder.
    int Mandant() const override { return 3; }
    void Protokoll(const QString &line, int level) override
    {
        // The level is put in front of the text, so one comparison such as "10 VDO1      : ..."
        // checks both.
        Lines << QStringLiteral("%1 %2").arg(level).arg(line);
    }
    void saveTerminal(const TRecTerminal &terminal) override { Stored.push_back(terminal); }
    QString AutoimportVerzeichnis() override { return Autoimport; }
};

// Makes content that depends on seed and position. The sum is cut to one byte, and as 7 is odd the
// pattern runs through all 256 byte values before it repeats.
QByteArray Bytes(int size, char seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

// Reads a little-endian number at any offset, aligned or not. The length is not checked, so offset
// + 4 must lie within b.
qint32 Le32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

// Holds the simulated terminal, the temporary folders and the terminal row of one recall. A test
// changes Row, ServiceArgs or Sim first and then calls Job(). The job keeps a pointer to Env, so
// this object must outlive it; the tests declare the job after it for that reason.
struct VdoRecall
{
    VdoTerminalSimulator Sim;
    QTemporaryDir Autoimport, WorkBase, Program;
    VdoUmgebung Env;
    TRecTerminal Row;
    QString ServiceArgs;

    explicit VdoRecall(VdoTerminalSimulator::Line line = VdoTerminalSimulator::Line::Tcp,
                       const QString &device = {})
        : Sim(line, device)
    {
        // Ends in a separator, as the database environment also delivers it.
        Env.Autoimport = Autoimport.path() + u'/';
        Row.Terminal = QStringLiteral("VDO1");
        Row.TerminalBez = QStringLiteral("Werkstatt");
        Row.TerminalTyp = 17;
        Row.IndoorAbrufMethode = 2;
        Row.IPAdresse = QStringLiteral("127.000.000.001");
        Row.CtrlPort = Sim.Port();
        Row.IndoorSprachKz = QStringLiteral("DEU");
        QDir(Program.path()).mkpath(QStringLiteral("lng/VDODT"));
        QFile lang(Program.filePath(QStringLiteral("lng/VDODT/Language.DEU")));
        lang.open(QIODevice::WriteOnly);
        // The configuration sends this file to the terminal, chosen by the language code DEU. It
        // is closed when the constructor ends, so its content is on disk before a job can start.
        lang.write("Sprache=Deutsch\r\n");
    }
    std::unique_ptr<TTransVDODT> Job()
    {
        auto job = std::make_unique<TTransVDODT>(Row, &Env);
        // ServiceArgs follows the quoted path directly and must therefore bring its own leading
        // space.
        job->SetServiceCommandLine(
            QStringLiteral("\"%1\"%2").arg(QStringLiteral(HVVDODT_PATH), ServiceArgs));
        job->SetArbeitsBasis(WorkBase.path());
        job->SetProgrammVerzeichnis(Program.path());
        // Archive recall is the default here. The configuration tests switch it off and the system
        // parameters on.
        job->SetArchiv(true);
        return job;
    }
    // Sorted by name, so the lists can be compared whatever order the files were packed in.
    QStringList Imported() const
    {
        return QDir(Autoimport.path()).entryList(QDir::Files, QDir::Name);
    }
    /** Commands the terminal received, in order. */
    QList<int> Commands() const
    {
        QList<int> c;
        for (const auto &r : Sim.Requests())
            c << r.Command;
        return c;
    }
};

} // namespace

TEST(TTransVDODT, FetchesArchivesAndSetsTheClockOverTcp)
{
    VdoRecall r;
    ASSERT_TRUE(r.Sim.Ok());
    r.Sim.SetDeviceId("DT-4711", 302);
    r.Sim.AddFile(QStringLiteral("C_1001.DDD"), {Bytes(3000, 'c'), 0, 0});
    r.Sim.AddFile(QStringLiteral("M_2002.DDD"), {Bytes(1500, 'm'), 0, 0});
    r.Sim.AddFile(QStringLiteral("S_3003.DDD"), {Bytes(100, 's'), 0, 0});
    // Lies on the terminal but is no archive file: it must be neither counted, fetched nor
    // archived, so the counters below stay at 3.
    r.Sim.AddFile(QStringLiteral("readme.txt"), {Bytes(10, 'r'), 0, 0});
    auto job = r.Job();
    QStringList status;
    job->SetOnStatus([&](const QString &s) { status << s; });
    ASSERT_TRUE(job->Prepare()) << job->Meldung().toStdString();
    ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
    EXPECT_EQ(job->Ergebnis(), 0);
    // Finish has to run before the import folder is examined, as the containers are expected there
    // only after it.
    job->Finish();

    EXPECT_EQ(job->GeraeteId(), QStringLiteral("DT-4711"));
    EXPECT_EQ(job->VersionAngezeigt(), 302);
    EXPECT_EQ(job->Zaehler().SollArchivdateien, 3);
    EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, 3);
    // A file is archived on the terminal once it has been received, so this list shows what will
    // not be offered again.
    EXPECT_EQ(r.Sim.Archived(),
              (QList<QString>{QStringLiteral("C_1001.DDD"), QStringLiteral("M_2002.DDD"),
                              QStringLiteral("S_3003.DDD")}));
    // The name is built from the tenant in four digits, the file's base name and the terminal:
    // tenant 3, C_1001.DDD and VDO1 give 0003_C_1001.VDO1.hvc.
    EXPECT_EQ(r.Imported(), (QStringList{QStringLiteral("0003_C_1001.VDO1.hvc"),
                                         QStringLiteral("0003_M_2002.VDO1.hvc"),
                                         QStringLiteral("0003_S_3003.VDO1.hvc")}));
    // The clock is set (command 5) and nothing is configured.
    EXPECT_TRUE(r.Commands().contains(5));
    EXPECT_FALSE(r.Sim.Files().contains(QStringLiteral("/UPDATE/Nut.CFG")));
    EXPECT_TRUE(r.Env.Stored.size() == 1) << "only the recall stamp is stored";
    // The terminal's name is padded to ten characters before the colon, and version 302 is written
    // as 3.02.
    EXPECT_TRUE(r.Env.Lines.contains(QStringLiteral("10 VDO1      :   aktuelle Version: 3.02")))
        << r.Env.Lines.join(u'\n').toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Transfer Archivdateien (100%)")))
        << status.join(u'|').toStdString();
}

TEST(TTransVDODT, ConfiguresByFirmwareVersionAndTakesTheNewAddressOver)
{
    // The length of the configuration record depends on the firmware version. The offsets read
    // below end at byte 88 at most and so lie within the shortest record of 104 bytes; they hold
    // the same values in all three lengths.
    const struct
    {
        quint16 version;
        int bytes;
    } cases[] = {{101, 104}, {302, 284}, {335, 320}};
    for (const auto &c : cases) {
        VdoRecall r;
        r.Sim.SetDeviceId("DT-CFG", c.version);
        // This is the address the terminal is to take on. The connection itself still uses
        // IPAdresse and CtrlPort, which point at the simulator.
        r.Row.IndoorIPAdresse = QStringLiteral("10.0.0.7");
        r.Row.IndoorTCPDatenport = 8100;
        // The bias is in minutes and counts the other way round: -60 becomes +3600 seconds in the
        // record.
        r.Row.ZeitzoneBias = -60;
        auto job = r.Job();
        job->SetArchiv(false);
        job->SetSystemparameter(true);
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
        job->Finish();
        const QByteArray cfg = r.Sim.Files().value(QStringLiteral("/UPDATE/Nut.CFG")).Data;
        EXPECT_EQ(cfg.size(), c.bytes) << c.version;
        EXPECT_EQ(Le32(cfg, 24), 3600) << "UTC+1 as seconds";
        // Eight characters and the closing zero, so leftovers directly after the address would
        // show.
        EXPECT_EQ(cfg.mid(36, 9), QByteArray("10.0.0.7\0", 9));
        EXPECT_EQ(Le32(cfg, 84), 8100);
        // The record carries the time; the clock is not set on its own.
        EXPECT_NEAR(Le32(cfg, 20), DateTimeToTimeReal(GetUTCDateTime(false)), 60);
        EXPECT_FALSE(r.Commands().contains(5));
        EXPECT_EQ(r.Sim.Files().value(QStringLiteral("/UPDATE/Language.DEU")).Data,
                  QByteArray("Sprache=Deutsch\r\n"));
        // 27 activates the uploaded configuration and 21 restarts the terminal.
        EXPECT_TRUE(r.Commands().contains(27) && r.Commands().contains(21))
            << "activated and restarted";
        ASSERT_FALSE(r.Env.Stored.empty());
        const TRecTerminal &row = r.Env.Stored.back();
        EXPECT_EQ(row.IPAdresse, QStringLiteral("10.0.0.7"));
        EXPECT_EQ(row.IndoorIPAdresse, QStringLiteral("0.0.0.0"));
        EXPECT_EQ(row.CtrlPort, 8100);
        EXPECT_EQ(row.IndoorTCPDatenport, 0);
    }
}

// Both failures must leave the row as it was. If the new address were taken over without an
// activated configuration, the next recall would look for the terminal where it is not.
TEST(TTransVDODT, AFailedActivationOrAMissingLanguageFileIsNoConfigurationDone)
{
    for (const bool ohneSprache : {false, true}) {
        VdoRecall r;
        r.Row.IndoorIPAdresse = QStringLiteral("10.0.0.7");
        // The constructor has already written the language file, so it is removed here before the
        // job starts.
        if (ohneSprache)
            QFile::remove(r.Program.filePath(QStringLiteral("lng/VDODT/Language.DEU")));
        else
            r.Sim.Refuse(27);
        auto job = r.Job();
        job->SetArchiv(false);
        job->SetSystemparameter(true);
        ASSERT_TRUE(job->Prepare());
        EXPECT_FALSE(job->Execute());
        EXPECT_NE(job->Ergebnis(), 0);
        EXPECT_TRUE(job->Meldung().startsWith(ohneSprache ? QStringLiteral("(T29/0219)")
                                                          : QStringLiteral("(T29/0227)")))
            << job->Meldung().toStdString();
        job->Finish();
        // Saves are allowed, but none may carry the takeover. The loop also holds when nothing was
        // stored.
        for (const TRecTerminal &row : r.Env.Stored)
            EXPECT_EQ(row.IndoorIPAdresse, QStringLiteral("10.0.0.7")) << "row keeps its address";
        EXPECT_FALSE(r.Commands().contains(21)) << "no restart";
    }
}

TEST(TTransVDODT, AFileThatBreaksOffStaysOnTheTerminalAndIsNotCounted)
{
    VdoRecall r;
    r.Sim.AddFile(QStringLiteral("C_1.DDD"), {Bytes(3000, 'c'), 0, 0});
    // Makes the simulator deliver less data than the file has, so the transfer ends with an
    // incomplete file.
    r.Sim.ShortenChunks(10);
    auto job = r.Job();
    ASSERT_TRUE(job->Prepare());
    // The return value is left open; what counts here is Ergebnis, the counters and the files.
    job->Execute();
    EXPECT_NE(job->Ergebnis(), 0) << "the cell turns red";
    // The expected count comes from the terminal's list, the received count from complete files.
    // The gap between 1 and 0 is what tells the user that a file is missing.
    EXPECT_EQ(job->Zaehler().SollArchivdateien, 1);
    EXPECT_EQ(job->Zaehler().EmpfangeneArchivdateien, 0);
    // Not archived means that the file stays where a later recall can fetch it.
    EXPECT_TRUE(r.Sim.Archived().isEmpty());
    job->Finish();
    EXPECT_TRUE(r.Imported().isEmpty()) << "no partial file is packed";
    // Finish has to remove the partial file from the work folder too, or a later step could take
    // it for a complete one.
    EXPECT_TRUE(QDir(job->ArbeitsVerzeichnis()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(job->Hinweise().size(), 1);
}

TEST(TTransVDODT, ErrorsCarryTheTerminalsText)
{
    {
        // Nobody listens at the port.
        VdoRecall r;
        r.Row.CtrlPort = 1;
        auto job = r.Job();
        ASSERT_TRUE(job->Prepare());
        EXPECT_FALSE(job->Execute());
        EXPECT_EQ(job->Meldung(),
                  QStringLiteral("(T02/0206) Login: Kann keine Verbindung zum Terminal mit der "
                                 "Adresse 127.0.0.1 aufbauen"));
    }
    {
        VdoRecall r;
        r.Sim.AddFile(QStringLiteral("C_1.DDD"), {Bytes(50, 'c'), 0, 0});
        // Refuses the archiving command. The file itself arrives, and the message joins the step,
        // the file name and the terminal's own reason.
        r.Sim.Refuse(9);
        auto job = r.Job();
        ASSERT_TRUE(job->Prepare());
        EXPECT_FALSE(job->Execute());
        EXPECT_EQ(job->Meldung(),
                  QStringLiteral("(T06/0208) Archivdatentransfer: Terminal kann Datei 'C_1.DDD' "
                                 "nicht archivieren: Terminal meldet: kann Funktion nicht "
                                 "ausführen"));
    }
    EXPECT_EQ(TTransVDODT::FehlerTextVDO(4, 0), QStringLiteral("Timeout"));
    EXPECT_EQ(TTransVDODT::FehlerTextVDO(1, 0), QStringLiteral("Telegrammnummer nicht korrekt"));
    // Only the start is compared, because the rest is the system's wording and depends on the
    // platform.
    EXPECT_TRUE(TTransVDODT::FehlerTextVDO(6, 2).startsWith(QStringLiteral("Kann Datei nicht "
                                                                           "öffnen: ")));
    // An unknown code gives a text that names the number, so a message never ends without a
    // reason.
    EXPECT_EQ(TTransVDODT::FehlerTextVDO(42, 0),
              QStringLiteral("Keinen Fehlertext zum Fehler 42 gefunden"));
}

TEST(TTransVDODT, RecallsOverTheSerialLine)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << "socat must be installed";
    // The simulator holds one end of the pair and the service opens the other as if it were a
    // serial port.
    VdoRecall r(VdoTerminalSimulator::Line::Device, pty.DeviceEnd());
    ASSERT_TRUE(r.Sim.Ok());
    r.Sim.AddFile(QStringLiteral("M_77.DDD"), {Bytes(5000, 'v'), 0, 0});
    const QString ini = r.Program.filePath(QStringLiteral("drovana.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Maps COM7 to the program's end of the pair. The file is closed before the job starts, since
    // the service is a process of its own and reads it from disk.
    file.write("[COMPorts]\r\nCOM7=" + pty.ProgramEnd().toLocal8Bit() + "\r\n");
    file.close();
    r.ServiceArgs = QStringLiteral(" \"/INI=%1\"").arg(ini);
    // Method 1 goes over the serial port named in IndoorComPort, where the other tests use 2 for
    // TCP.
    r.Row.IndoorAbrufMethode = 1;
    r.Row.IndoorComPort = 7;
    auto job = r.Job();
    ASSERT_TRUE(job->Prepare());
    ASSERT_TRUE(job->Execute()) << job->Meldung().toStdString();
    job->Finish();
    EXPECT_EQ(r.Imported(), QStringList{QStringLiteral("0003_M_77.VDO1.hvc")});
    EXPECT_EQ(r.Sim.Archived(), QList<QString>{QStringLiteral("M_77.DDD")});

    // A port without a device: the port and the system's text.
    r.Row.IndoorComPort = 9;
    // Port 9 has no entry in the ini file, so opening it must fail. The changed row needs a new
    // job.
    auto second = r.Job();
    ASSERT_TRUE(second->Prepare());
    EXPECT_FALSE(second->Execute());
    EXPECT_TRUE(second->Meldung().startsWith(
        QStringLiteral("(T02/0207) Login: Kann Schnittstelle Port 9 nicht öffnen: ")))
        << second->Meldung().toStdString();
}
