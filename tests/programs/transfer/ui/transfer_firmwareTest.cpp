// The firmware check window against the terminal simulator through the real terminal service:
// versions read and compared, marks, the upload with its logbook line, and the refusals.
#include "fo_DROVANA_TAFirmwareCheck.h"
#include "transfer_installation.h"

#include "HvbMain.h"
#include "TestSupport.h"
#include "Tu_AbsBasis.h"
#include "firmwarecheck.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"
#include "vdo_terminal_simulator.h"
#include "window_test_kit.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

// The four terminals stand for an older, an equal, an unread (-1) and a newer version, measured
// against 302. Only the older one may be marked.
TEST(FirmwareMarks, OnlyOlderReadVersionsAreMarkedAndDoubleClicksAreChecked)
{
    std::vector<TFirmwareTerminal> t(4);
    t[0].Version = 301;
    t[1].Version = 302;
    t[2].Version = -1;
    t[3].Version = 400;
    setFirmwareMarks(t, 302);
    EXPECT_EQ(t[0].Auswahl, 1);
    EXPECT_EQ(t[1].Auswahl, 0);
    EXPECT_EQ(t[2].Auswahl, 0);
    EXPECT_EQ(t[3].Auswahl, 0);
    // -1 as the newest version means that there is no firmware file. The mark set by the first
    // call has to be taken back, not merely left unset.
    setFirmwareMarks(t, -1);
    EXPECT_EQ(t[0].Auswahl, 0) << "no file: nothing marked";

    t[1].Terminal = QStringLiteral("A");
    // Returns the refusal as text and leaves the mark as it was; an empty text means that the mark
    // was changed.
    EXPECT_TRUE(WechsleFirmwareMarkierung(t[1], 302).startsWith(QStringLiteral("(328)")));
    EXPECT_EQ(t[1].Auswahl, 0);
    t[2].Terminal = QStringLiteral("B");
    EXPECT_EQ(WechsleFirmwareMarkierung(t[2], 302),
              QStringLiteral("(329) Bitte zuerst Firmwareversion des Terminals \"B\" ermitteln."));
    // The missing file must be tested before the versions are compared: 301 is greater than -1, so
    // this terminal would otherwise be refused as up to date with message 328.
    EXPECT_TRUE(WechsleFirmwareMarkierung(t[0], -1).startsWith(QStringLiteral("(327)")));
    EXPECT_EQ(t[0].Auswahl, 0);
    EXPECT_TRUE(WechsleFirmwareMarkierung(t[0], 302).isEmpty());
    EXPECT_EQ(t[0].Auswahl, 1);
    EXPECT_TRUE(WechsleFirmwareMarkierung(t[0], 302).isEmpty()) << "unmarking needs no message";
    EXPECT_EQ(t[0].Auswahl, 0);
}

// Follows one session: no versions known, both read, the older terminal marked, then the upload.
// The steps build on each other and cannot be reordered.
TEST_F(TransferInstallation, FirmwareWindowReadsVersionsAndUpdatesTheOlderTerminal)
{
    VdoTerminalSimulator alt, neu;
    alt.SetDeviceId("DT-ALT", 301);
    neu.SetDeviceId("DT-NEU", 302);
    std::vector<TRecTerminal> rows;
    // Runs with a connection to the installation's database. The same rows are collected for the
    // window, which is given its terminals as a list. A failed ASSERT leaves only this lambda, not
    // the test.
    Fuelle([&](THvbConnection *c) {
        for (const auto &[name, sim] : {std::pair{"ALT", &alt}, std::pair{"NEU", &neu}}) {
            tuTerminal t(c);
            t.InitSatz();
            t.Rec.Mandant = 1;
            t.Rec.Terminal = QString::fromLatin1(name);
            t.Rec.TerminalBez = QStringLiteral("Halle ") + t.Rec.Terminal;
            t.Rec.TerminalTyp = 17;
            t.Rec.IndoorAbrufMethode = 2;
            t.Rec.IPAdresse = QStringLiteral("127.0.0.1");
            // Both simulators share one address, so the port alone tells the two terminals apart.
            t.Rec.CtrlPort = sim->Port();
            t.Rec.IndoorSprachKz = QStringLiteral("DEU");
            t.InsertSatz();
            ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
            rows.push_back(t.Rec);
        }
    });
    const QDir dir(Folder());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("ETC/VDODTUPD")) &&
                dir.mkpath(QStringLiteral("lng/VDODT")));
    // The version is taken from the file name: 00302 is shown as 3.02. The file must exist before
    // the window is created, because the label is checked right after that.
    QFile firmware(dir.filePath(QStringLiteral("ETC/VDODTUPD/VDODT_00302_NUTAPP.BIN")));
    ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(3000, 'F'));
    firmware.close();
    QFile lang(dir.filePath(QStringLiteral("lng/VDODT/Language.DEU")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    // The upload also configures the terminal, and that needs the language file for the row's code
    // DEU.
    lang.write("de");
    lang.close();

    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = Folder();
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    // The last argument is the folder of the service program, not the path of the program itself.
    TfoDROVANATAFirmwareCheck w(WindowSession{}, rows, &dm, 1, QStringLiteral("DISPO"), Folder(),
                                QFileInfo(QStringLiteral(HVVDODT_PATH)).path());
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paLatestVersion"))->text(),
              QStringLiteral("3.02"));
    auto *upload =
        TestKit::control<QPushButton>(&w, QStringLiteral("bbTerminalFirmwareInitialisieren"));
    EXPECT_FALSE(upload->isEnabled());
    auto *grid = TestKit::control<QTableWidget>(&w, QStringLiteral("gdTerminal"));
    // Emitted directly in place of a real double click. The version in row 0 is still unread, so
    // marking it is refused with 329.
    Q_EMIT grid->cellDoubleClicked(0, 3);
    EXPECT_TRUE(w.Fehlertexte().value(0).startsWith(QStringLiteral("(329)")));

    // The checks follow without waiting, so both terminals must have been queried by the time
    // click() returns.
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAlleVersionenHolen"))->click();
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("3.01"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("3.02"));
    EXPECT_EQ(grid->item(0, 2)->background().color(), QColor(0, 128, 0));
    // The marks are set by the window after reading: 301 is below 302 and gets one, the equal
    // version does not.
    EXPECT_EQ(grid->item(0, 3)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, 3)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(upload->isEnabled());
    EXPECT_FALSE(alt.Files().contains(QStringLiteral("/UPDATE/Nut.CFG"))) << "a query only";
    // The up-to-date terminal cannot be marked by hand either, so the upload below reaches ALT
    // alone.
    Q_EMIT grid->cellDoubleClicked(1, 3);
    EXPECT_TRUE(w.Fehlertexte().value(0).startsWith(QStringLiteral("(328)")));
    w.grab().save(TestSupport::BinaryPath(QStringLiteral("transfer_firmware.png")));

    upload->click();
    EXPECT_EQ(alt.Files().value(QStringLiteral("/UPDATE/NutApp.Bin")).Data, QByteArray(3000, 'F'));
    EXPECT_FALSE(neu.Files().contains(QStringLiteral("/UPDATE/NutApp.Bin")));
    // The configuration record has the new firmware's length.
    EXPECT_EQ(alt.Files().value(QStringLiteral("/UPDATE/Nut.CFG")).Data.size(), 284);
    dm.ConfigDatabase();
    ASSERT_TRUE(dm.OpenDatabase());
    THvbQuery q;
    q.SetConnection(dm.Connection());
    // Filtered by text, since the window may write other lines for this area as well.
    q.SetSQL(QStringLiteral("SELECT Meldung, Stufe FROM LOGBUCH WHERE Bereich = 'TRANSFER' AND "
                            "Meldung LIKE '%FIRMWAREUPDATE%'"));
    ASSERT_TRUE(q.Open());
    ASSERT_FALSE(q.Eof());
    // The terminal's name is padded to ten characters, as in the lines of a recall.
    EXPECT_EQ(TuAbsFBasis::GetFeldString(q, QStringLiteral("Meldung")),
              QStringLiteral("ALT       : FIRMWAREUPDATE: 3.02"));
    EXPECT_EQ(TuAbsFBasis::GetFeldInteger(q, QStringLiteral("Stufe")), 20);
    dm.CloseDatabase();
}

// The installation folder has no firmware file here. The window must still open, show "-" as the
// newest version and give exactly one hint. No terminal is contacted, so the service folder can be
// any folder.
TEST_F(TransferInstallation, FirmwareWindowWithoutFileSaysSo)
{
    TRecTerminal row;
    row.Terminal = QStringLiteral("VDO1");
    row.TerminalTyp = 17;
    TfoDM dm;
    TfoDROVANATAFirmwareCheck w(WindowSession{}, {row}, &dm, 1, QStringLiteral("DISPO"), Folder(),
                                Folder());
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paLatestVersion"))->text(),
              QStringLiteral("-"));
    ASSERT_EQ(w.Fehlertexte().size(), 1);
    EXPECT_TRUE(w.Fehlertexte()[0].startsWith(
        QStringLiteral("(326) Hinweis: Keine Firmwaredateien im Verzeichnis \"")));
}
