// The clients of the service programs, each against its real service program as a child and
// the service's test peer: pyftpdlib, the station simulator, the terminal simulator.
#include "dsctrlclient.h"
#include "ftpclient.h"
#include "vdodtclient.h"

#include "Errcode.h"
#include "ftp_server.h"
#include "station_simulator.h"
#include "vdo_terminal_simulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SetCommandLine takes a whole command line, so the path is quoted to stay one word if it contains
// blanks.
QString Quoted(const char *path)
{
    return QStringLiteral("\"%1\"").arg(QString::fromLatin1(path));
}

// Command line and timeout are set before the program starts. If the start fails, no connection is
// tried.
bool Start(TRemoteProcedureCall &client, const char *path)
{
    client.SetCommandLine(Quoted(path));
    client.SetReadTimeout(30000);
    return client.StartServer() && client.Connect();
}

// The same size always gives the same bytes, so a transferred file can be compared with a second
// call. Letters run in a cycle of 23 and line feeds in one of 97, so the pattern repeats only
// after 2231 bytes and a swapped or doubled block shows. The line feeds would reveal a transfer
// that converts line ends.
QByteArray Content(int size)
{
    QByteArray data(size, '\0');
    for (int k = 0; k < size; ++k)
        data[k] = char(k % 97 == 0 ? '\n' : 'A' + k % 23);
    return data;
}

} // namespace

TEST(ServiceCommandLine, NamesTheProgramBesideTheRunningOne)
{
    const QString line = ServiceCommandLine(ServiceProgram::VdoDt);
    EXPECT_TRUE(line.startsWith(u'"'));
    // The closing quote is part of the comparison: the program name ends the line, with no
    // arguments after it.
    EXPECT_TRUE(line.endsWith(QStringLiteral("/hvvdodt\"")));
}

TEST(THFtpClient, DrivesTheFtpServiceAndKeepsTheListing)
{
    FtpServerProcess server;
    ASSERT_NE(server.Port(), 0) << "pyftpdlib did not start";
    for (const char *name : {"a.ddd", "b.ddd", "c.esm"}) {
        QFile file(QDir(server.Root()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content(2500));
    }
    QTemporaryDir local;
    THFtpClient ftp;
    ASSERT_TRUE(Start(ftp, HVFTP_PATH));
    // Port, user, password and folder are handed over before Verbinden. The address is left at its
    // default, which the check below expects to be the local machine.
    ftp.SetPort(QString::number(server.Port()));
    ftp.SetBenutzer(QString::fromLatin1(FtpServerProcess::User));
    ftp.SetPasswort(QString::fromLatin1(FtpServerProcess::Password));
    ftp.SetPfad(local.path());
    ftp.SetPassiv(true);
    EXPECT_EQ(ftp.GetAdresse(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(ftp.Verbinden()); // its INFO calls find no handler yet and change nothing
    ASSERT_TRUE(ftp.Anmelden());

    ASSERT_TRUE(ftp.HolListe());
    ASSERT_EQ(ftp.GetDateiListeCount(), 3);
    // Entries are fetched singly when asked for, here 2 before 0 and never 1. The end of the test
    // depends on this choice.
    const THFtpListeElem *third = ftp.GetDateiListeElem(2);
    const THFtpListeElem *first = ftp.GetDateiListeElem(0);
    ASSERT_TRUE(third && first);
    EXPECT_EQ(third->Name, QStringLiteral("c.esm"));
    EXPECT_EQ(first->Size, 2500);
    // The search by name does not store the entry it finds: index 1 is still unknown to the client
    // after the service has ended.
    EXPECT_EQ(ftp.DateiListeIndexOf(QStringLiteral("b.ddd")), 1);
    EXPECT_EQ(ftp.DateiListeIndexOf(QStringLiteral("x.ddd")), -1);

    std::vector<THFtpInfo> infos;
    // The handler is set after the listing, so the collected messages start with those of
    // HolDatei.
    ftp.SetOnInfo([&](const THFtpInfo &info) { infos.push_back(info); });
    ASSERT_TRUE(ftp.HolDatei(QStringLiteral("b.ddd")));
    QFile fetched(local.filePath(QStringLiteral("b.ddd")));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), Content(2500));
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.front().Status, FtpEvent::Get);
    EXPECT_EQ(infos.front().Untermeldung, QStringLiteral("hole Dateigröße"));
    // Messages with a text announce a step, those without one carry byte counts. Searching from
    // the back finds the final count, which must equal the file size.
    const auto last = std::find_if(infos.rbegin(), infos.rend(),
                                   [](const THFtpInfo &i) { return i.Untermeldung.isEmpty(); });
    ASSERT_NE(last, infos.rend());
    EXPECT_EQ(last->AnzBytes, 2500);
    EXPECT_EQ(last->AnzGesamtBytes, 2500);

    EXPECT_TRUE(ftp.UmbenennDatei(QStringLiteral("a.ddd"), QStringLiteral("a.old")));
    // Deleting under the new name works only if the rename reached the server; the check on the
    // server's folder then confirms the deletion.
    EXPECT_TRUE(ftp.LoeschDatei(QStringLiteral("a.old")));
    EXPECT_FALSE(QFile::exists(QDir(server.Root()).filePath(QStringLiteral("a.old"))));
    // The local b.ddd exists because HolDatei fetched it above. The server still has its own copy,
    // so sending succeeds with the overwrite flag and is refused without it.
    EXPECT_TRUE(ftp.SendeDatei(QStringLiteral("b.ddd"), true));
    EXPECT_FALSE(ftp.SendeDatei(QStringLiteral("b.ddd"), false)) << "already there";
    EXPECT_TRUE(ftp.WechselVerzeichnis(QStringLiteral("/")));
    EXPECT_TRUE(ftp.Abmelden());
    ftp.Auflegen();
    ftp.EndServer();
    // Waiting for the exit makes sure the process is really gone, so the checks below cannot be
    // answered by it.
    EXPECT_TRUE(ftp.WaitForPartnerExit(10000));

    // The entries asked for are kept: no call is needed for them (the service is gone now).
    EXPECT_EQ(ftp.GetDateiListeElem(2), third);
    // Pointers are compared, not contents: a kept entry stays at its address as further entries
    // are added.
    EXPECT_EQ(ftp.GetDateiListeElem(0), first);
    EXPECT_EQ(ftp.GetDateiListeElem(1), nullptr) << "never fetched, and nobody to ask";
    EXPECT_FALSE(ftp.HolDatei(QStringLiteral("b.ddd"))) << "a call without service fails";
}

TEST(TVDODownloadTerminalClient, KeepsTheDirectoryAndReportsProgress)
{
    VdoTerminalSimulator sim;
    sim.SetDeviceId("DT-CLIENT", 150);
    // The two numbers after the content come back as Value2 and Value3 of the directory entry.
    sim.AddFile(QStringLiteral("M_20261201_Fahrer.DDD"), {Content(450), 9, 10});
    sim.AddFile(QStringLiteral("V_20261201_Fahrzeug.DDD"), {Content(30), 0, 0});
    TVDODownloadTerminalClient dt;
    ASSERT_TRUE(Start(dt, HVVDODT_PATH));
    dt.SetTransferMode(2);
    dt.SetPort(QString::number(sim.Port()));
    EXPECT_EQ(dt.GetPort(), QString::number(sim.Port()));
    ASSERT_TRUE(dt.Open());
    QString id;
    quint16 version = 0;
    ASSERT_TRUE(dt.QueryDeviceId(&id, &version));
    EXPECT_EQ(id, QStringLiteral("DT-CLIENT"));
    EXPECT_EQ(version, 150);

    ASSERT_TRUE(dt.GetDirectory());
    ASSERT_EQ(dt.GetEintragCount(), 2);
    EXPECT_EQ(dt.GetEintrag(0)->Name, QStringLiteral("M_20261201_Fahrer.DDD"));
    EXPECT_EQ(dt.GetEintrag(0)->FileSize, 450u);
    EXPECT_EQ(dt.GetEintrag(0)->Value2, 9u);
    EXPECT_EQ(dt.GetEintrag(0)->Value3, 10u);
    // Two entries have the indexes 0 and 1; an index past the end gives a null pointer instead of
    // a call error.
    EXPECT_EQ(dt.GetEintrag(2), nullptr);

    std::vector<TDTProgress> progress;
    dt.SetOnProgress([&](const TDTProgress &p) { progress.push_back(p); });
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("m.ddd"));
    // The caller passes the size known from the directory along with the name.
    ASSERT_TRUE(dt.TransferFileFromDT(QStringLiteral("M_20261201_Fahrer.DDD"), 450, target));
    // The third report stands at 400 bytes and the fourth at 450: the short rest counts with its
    // real 50 bytes, and the last report equals the file size.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[2].DataTransferred, 400);
    EXPECT_EQ(progress[3].DataTransferred, 450);
    EXPECT_TRUE(dt.ArchiveFile(QStringLiteral("M_20261201_Fahrer.DDD")));
    EXPECT_TRUE(dt.TransferBufferToDT(QStringLiteral("white.lst"), "0815\r\n"));
    EXPECT_EQ(sim.Files().value(QStringLiteral("white.lst")).Data, QByteArray("0815\r\n"));
    EXPECT_TRUE(dt.SetSystemTime(46375.0));

    // A failed directory read leaves an empty list of kept entries.
    sim.SpoilNext(3);
    EXPECT_FALSE(dt.GetDirectory());
    EXPECT_EQ(dt.GetEintragCount(), 0);
    EXPECT_EQ(dt.GetErrNo(), 3);
    EXPECT_EQ(dt.GetDosErrNo(), 0);
    dt.Close();
    dt.EndServer();
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int code = -1;
    EXPECT_TRUE(dt.WaitForPartnerExit(10000, &code));
    EXPECT_EQ(code, 0);
}

TEST(THDSCtrlClient, CarriesTheStationRecordsBothWays)
{
    StationSimulator station;
    // The simulator answers in this order, so the state has to be asked for before the job status.
    station.Script({{{StationSimulator::Frame(0, QByteArray(128, 'S'))}, 0},
                    {{StationSimulator::Frame(0, QByteArray(3, 'J'))}, 0}});
    THDSCtrlClient ctrl;
    ASSERT_TRUE(Start(ctrl, HVDSCTRL_PATH));
    ctrl.SetPort(QString::number(station.Port()));
    EXPECT_EQ(ctrl.GetAdresse(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(ctrl.Verbinden());
    // Ten bytes go in and 128 come out: the record grows to the length of the answer.
    QByteArray state(10, '\xFF');
    EXPECT_EQ(ctrl.GetStateInfo(state), 0);
    EXPECT_EQ(state, QByteArray(128, 'S'));
    // Only the bytes the station sent come back over the caller's preset record.
    QByteArray job(5, '\xFF');
    EXPECT_EQ(ctrl.GetExportJobStatus(job), 0);
    // Three bytes arrived for a record of five, so the last two keep their preset value. A caller
    // can thus tell by its preset what the station left out.
    EXPECT_EQ(job, QByteArray("JJJ\xFF\xFF", 5));
    EXPECT_TRUE(ctrl.GetFehlermeldung().isEmpty());
    ctrl.Auflegen();
    ctrl.EndServer();
    EXPECT_TRUE(ctrl.WaitForPartnerExit(10000));
}

TEST(TServiceClient, AMissingProgramFileIsAFailedStart)
{
    THFtpClient ftp;
    QTemporaryDir dir;
    // The folder is new and empty, so the program cannot exist. StartServer is called directly
    // because the helper above would also connect.
    ftp.SetCommandLine(QStringLiteral("\"%1\"").arg(dir.filePath(QStringLiteral("hvftp"))));
    EXPECT_FALSE(ftp.StartServer());
    EXPECT_EQ(ftp.GetLastErrorCode(), 2) << "the code of a missing file";
    EXPECT_FALSE(ErrorCodeText(ftp.GetLastErrorCode()).isEmpty());
}
