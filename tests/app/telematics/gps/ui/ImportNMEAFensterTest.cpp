// The GPS data import window offscreen with the map kind that needs no browser: a file source
// and a logger played by the gpsbabel stand-in.
#include "fo_GeraeteUebersicht.h"
#include "fo_ImportNMEA.h"
#include "fo_ZuweisungsUebersicht.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Geraete.h"
#include "window_test_kit.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TestEngines;
using TestKit::control;

namespace {

// GPS_TEST_DIR comes from the build and must expand to a string literal, since QStringLiteral
// takes nothing else.
const QString GpsVerzeichnis = QStringLiteral(GPS_TEST_DIR);

class ImportFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("GERAETE"), QStringLiteral("ZUWEISUNGEN"),
                 QStringLiteral("GEODATEN"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("PROPERTIES")});
        // A return here leaves only SetUp, so the tests that go on to use the tables ask Stopped()
        // again themselves.
        if (Stopped())
            return;
        SetUnattendedMode(false);
        QFile ini(m_dir.filePath(QStringLiteral("drovana.ini")));
        // Append keeps the settings already in the file; opening it with WriteOnly alone would
        // truncate them.
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[GPS]\nGPSBabel=%1/gpsbabel_standin.sh\n")
                      .arg(GpsVerzeichnis)
                      .toUtf8());
        ini.close();
        m_log = m_dir.filePath(QStringLiteral("args.txt"));
        qputenv("GPSBABEL_STANDIN_LOG", m_log.toLocal8Bit());
        qputenv("GPSBABEL_STANDIN_NMEA",
                (GpsVerzeichnis + QStringLiteral("/logger_track.nmea")).toLocal8Bit());
        qputenv("GPSBABEL_STANDIN_MODE", "normal");
    }

    // Builds and shows the window and returns it once reading can start. With logger set, the port
    // source reports one USB serial port, otherwise none, so no test depends on the ports of the
    // machine.
    std::unique_ptr<TfoImportNMEA> Fenster(bool logger)
    {
        // The flag is captured by value, so the port source stays valid when the window calls it
        // after this function has returned.
        TfoImportNMEA::TPortQuelle ports = [logger] {
            std::vector<TComPortInfos> p;
            if (logger) {
                TComPortInfos wbt;
                wbt.PortName = QStringLiteral("/dev/ttyUSB0");
                wbt.DeviceName = wbt.PortName;
                wbt.HardwareID = QStringLiteral("USB\\VID_10C4&PID_EA60");
                p.push_back(wbt);
            }
            return p;
        };
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        session.RecSystemEinstellungen.MapKind = 5;
        auto w = std::make_unique<TfoImportNMEA>(session, nullptr, &m_connection, ports);
        w->show();
        w->activateWindow();
        auto *einlesen = control<QPushButton>(w, QStringLiteral("bbEinlesen"));
        // The map gets ready through the event loop, which qWait keeps running. The wait ends as
        // soon as the button is enabled, at the latest after 500 rounds of 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !einlesen->isEnabled(); ++i)
            QTest::qWait(10);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns the window.
        EXPECT_TRUE(einlesen->isEnabled()) << "the map is ready";
        return w;
    }

    QString m_log;
};

} // namespace

// The source, the file and both options are kept per user.
TEST_P(ImportFenster, TheSourceTheFileAndTheOptionsAreKeptPerUser)
{
    // The helper gets a factory instead of a finished window, so that it can open the window
    // itself; the list it returns names the controls that lost their value.
    const QStringList nichtBehalten =
        TestKit::controlsNotKept([this]() -> std::unique_ptr<QWidget> { return Fenster(false); },
                                 {QStringLiteral("rbFileImport"), QStringLiteral("deFileImport"),
                                  QStringLiteral("cbShowTracks"), QStringLiteral("cbAutoSave")});
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

// Esc presses "Daten &verwerfen", the window's cancel button, once data were read; before that
// it does nothing.
TEST_P(ImportFenster, EscPressesVerwerfenOnceDataWereRead)
{
    auto w = Fenster(false);
    EXPECT_EQ(TestKit::escPresses(w.get(), control<QPushButton>(w, QStringLiteral("bbVerwerfen"))),
              std::make_pair(0, 1));
}

TEST_P(ImportFenster, AFileImportStoresOnlyNewPositionsAndNeverErases)
{
    if (Stopped())
        return;
    // The device and its assignment are stored before the window opens, so saving has nothing to
    // ask and the only message is the result. The device must go in first, as the assignment takes
    // its ID.
    tuGeraete g(&m_connection);
    g.InitSatz();
    g.Rec.Typ = 100;
    g.Rec.Identifikation = QStringLiteral("Tour0815");
    g.Rec.Bezeichnung = QStringLiteral("Tour-Logger");
    g.InsertSatz();
    tuZuweisungen z(&m_connection);
    z.InitSatz();
    z.Rec.ID_Geraet = g.ID;
    z.Rec.ID_Stammsatz = 3;
    z.InsertSatz();
    const QString datei = m_dir.filePath(QStringLiteral("Tour0815-2009.nmea"));
    // The track is copied because the file is overwritten with garbage further down. The name
    // matters too: its part before the hyphen, Tour0815, is the identification of the device
    // stored above.
    ASSERT_TRUE(QFile::copy(GpsVerzeichnis + QStringLiteral("/logger_track.nmea"), datei));

    auto w = Fenster(false);
    control<QRadioButton>(w, QStringLiteral("rbFileImport"))->setChecked(true);
    control<QLineEdit>(w, QStringLiteral("deFileImport"))->setText(datei);
    TestKit::MessageAnswers antworten(mrOk);
    w->bbEinlesenClick();
    EXPECT_EQ(w->Schritte(), (std::vector<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(w->DatenGelesen());
    // The label shows the stored name and not the identification, which proves that the device was
    // found.
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laIdent"))->text(), QStringLiteral("Tour-Logger"));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    w->bbSpeichernClick();
    ASSERT_EQ(antworten.texts().size(), 1);
    EXPECT_TRUE(antworten.texts()[0].startsWith(QStringLiteral("Es wurden ")));
    EXPECT_TRUE(antworten.texts()[0].endsWith(QStringLiteral(" neue GPS-Datensätze gespeichert.")));
    EXPECT_EQ(w->Schritt(), 0);
    EXPECT_FALSE(QFile::exists(m_log)) << "the file source never erases";
    antworten.clear();
    // The same file again: its positions are all stored by now, so the second save must find
    // nothing new.
    w->bbEinlesenClick();
    w->bbSpeichernClick();
    EXPECT_EQ(antworten.texts(),
              QStringList{QStringLiteral("Es wurden keine NEUEN GPS-Datensätze gefunden.")});

    // Garbage gives no positions: the window resets.
    QFile muell(datei);
    // WriteOnly truncates, so nothing of the track remains in the file.
    ASSERT_TRUE(muell.open(QIODevice::WriteOnly));
    muell.write("$PHVB,garbage\r\n\x01\x02$GPRMC,99*00\r\n");
    // Closing flushes the buffered bytes; without it the window could read an incomplete file.
    muell.close();
    w->bbEinlesenClick();
    EXPECT_FALSE(w->DatenGelesen());
    EXPECT_EQ(w->Schritt(), 0);
}

TEST_P(ImportFenster, ALoggerReadAsksForTheDeviceStoresAndErases)
{
    if (Stopped())
        return;
    auto w = Fenster(true);
    TestKit::MessageAnswers antworten(mrOk);
    w->bbEinlesenClick();
    ASSERT_TRUE(w->DatenGelesen());
    EXPECT_EQ(w->Identifikation(), QStringLiteral("WBT201-0815"));
    EXPECT_EQ(w->Schritte(), (std::vector<int>{0, 0, 1, 2, 3, 4}));

    // (008) on closing while data are read; No keeps the window.
    antworten.setAnswer(mrNo);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(antworten.numbers().back(), 8);
    // The answer No has to go before saving, and clearing drops message 8, so that the numbers
    // checked below begin with the save.
    antworten.setRule(TestKit::MessageAnswers::yesWhereOffered);
    antworten.clear();

    bool kopfGesperrt = false;
    // Both dialog handlers are set up before the click, because the modal dialogs run inside it.
    // The state of paKopf is noted while the dialog is open and checked afterwards.
    TestKit::ModalAnswer<TfoEditGeraet> geraet([&](TfoEditGeraet *e) {
        kopfGesperrt = !control<QWidget>(e, QStringLiteral("paKopf"))->isEnabled();
        control<QLineEdit>(e, QStringLiteral("edBezeichnung"))->setText(QStringLiteral("WBT"));
        e->AktionAusfuehren();
    });
    TestKit::ModalAnswer<TfoEditZuweisung> zuweisung([&](TfoEditZuweisung *e) { e->reject(); });
    w->bbSpeichernClick();
    EXPECT_TRUE(geraet.came());
    EXPECT_TRUE(kopfGesperrt) << "identification and type come from the logger";
    EXPECT_TRUE(zuweisung.came());
    // (027) is the question of the assignment dialog closed without saving.
    EXPECT_EQ(antworten.numbers().mid(0, 4), (QList<int>{388, 394, 27, 394}));
    // The fifth message follows the four numbers above. value() gives an empty string if it is
    // missing, so the check fails instead of reading past the end.
    EXPECT_TRUE(antworten.texts().value(4).endsWith(QStringLiteral("gespeichert.")));
    // The test entered only the name, so the type in the table was filled in by the window.
    EXPECT_EQ(Wert(QStringLiteral("select Typ from GERAETE where Identifikation = 'WBT201-0815'")),
              QStringLiteral("102"));
    EXPECT_EQ(w->Schritte().back(), 0);
    // The last step is 0 again after saving, so step 5 has to be searched for in the whole
    // history.
    EXPECT_NE(std::find(w->Schritte().begin(), w->Schritte().end(), 5), w->Schritte().end())
        << "step 5 erases the logger";
    QFile log(m_log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("wbt,erase_only"));
}

// The device dialog is rejected, and without a device no position may reach the table.
TEST_P(ImportFenster, AnUnknownDeviceNotCreatedStoresNothing)
{
    if (Stopped())
        return;
    auto w = Fenster(true);
    TestKit::MessageAnswers antworten(mrOk);
    w->bbEinlesenClick();
    antworten.setRule(TestKit::MessageAnswers::yesWhereOffered);
    TestKit::ModalAnswer<TfoEditGeraet> geraet([&](TfoEditGeraet *e) { e->reject(); });
    w->bbSpeichernClick();
    EXPECT_EQ(antworten.numbers(), (QList<int>{388, 27, 388}));
    EXPECT_TRUE(antworten.texts().value(2).contains(QStringLiteral("(389)")));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GEODATEN")), 0);
    EXPECT_TRUE(w->DatenGelesen()) << "the data stay to be saved again";
    // The data are still unsaved, so closing asks again; Yes lets the window go.
    antworten.setAnswer(mrYes);
    w->close();
}

// GoogleTest combines tests and parameters only when the run is set up, so the test defined below
// this line runs with SQLite as well.
INSTANTIATE_TEST_SUITE_P(SQLite, ImportFenster, ::testing::Values(TEngine::SQLite), PrintEngine);

// A file of garbage lines: the window names them (numbers from 1, the empty line not among
// them), keeps nothing to save and stores nothing.
TEST_P(ImportFenster, AFileOfGarbageLinesNamesThemAndStoresNothing)
{
    if (Stopped())
        return;
    const QString datei = m_dir.filePath(QStringLiteral("Muell.nmea"));
    QFile muell(datei);
    ASSERT_TRUE(muell.open(QIODevice::WriteOnly));
    // Five lines with mixed endings: text, a broken GPRMC sentence, an empty line, control bytes
    // and a PHVB line. The empty third line is counted but not reported, which gives 1, 2, 4, 5
    // and a total of 4.
    muell.write("Hallo Welt\r\n$GPRMC,100000.00,A,5002.880,N*00\r\n\r\n\x01\x02\x03\n$PHVB,x\n");
    muell.close();
    auto w = Fenster(false);
    control<QRadioButton>(w, QStringLiteral("rbFileImport"))->setChecked(true);
    control<QLineEdit>(w, QStringLiteral("deFileImport"))->setText(datei);
    TestKit::MessageAnswers antworten(mrOk);
    w->bbEinlesenClick();
    // ASSERT, because the next check reads the first message and must not run on an empty list.
    ASSERT_EQ(antworten.texts().size(), 1);
    EXPECT_EQ(antworten.texts()[0],
              QStringLiteral("Die Datei \"Muell.nmea\" enthält keine GPS-Daten: die Zeilen 1, 2, "
                             "4, 5 sind keine NMEA-Datensätze (4 ungültige Zeilen)."));
    EXPECT_FALSE(w->DatenGelesen());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN")), 0);
}
