// The GPS logger's progress lines, the two gpsbabel calls through a stand-in, the file source
// and the storage of what was read.
#include "table_fixture.h"
#include "tu_Geraete.h"
#include "upGPSData.h"
#include "upImportNMEA.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace TestEngines;

namespace {

const QString Verzeichnis = QStringLiteral(GPS_TEST_DIR);

QStringList Zeilen(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// A percentage counts only on a "Read params" line, with upper or lower case alike. Such a line
// without a readable number reports -1, and other lines report nothing. A device name needs its
// quotes, and a doubled quote inside stands for a single one.
TEST(GPSProgress, LinesAsTheLoggerWritesThem)
{
    struct Fall
    {
        const char *zeile;
        std::vector<double> werte;
        const char *geraet;
    } faelle[] = {
        {"Read params: 25% 50%", {25, 50}, ""},
        {"READ PARAMS 12.5%", {12.5}, ""},
        {"Read params %", {-1}, ""},
        {"%50", {}, ""},
        {"Read params x%", {-1}, ""},
        {"Reading device 'WBT201-0815'", {}, "WBT201-0815"},
        {"Reading device \"Q1000X \"\"7\"\"\"", {}, "Q1000X \"7\""},
        {"Reading device  ab", {}, ""},
        {"Erasing", {-100.0 / 3}, ""},
        {"\b|", {-100.0 / 3}, ""},
        {"\bx", {}, ""},
        {"gpsbabel: other text 50%", {}, ""},
    };
    for (const Fall &f : faelle) {
        // The parser keeps its spinner count from line to line, so each case needs a fresh one to
        // start at -100 / 3.
        TGPSProgressParser p;
        p.Line(QString::fromUtf8(f.zeile));
        EXPECT_EQ(p.Werte, f.werte) << f.zeile;
        EXPECT_EQ(p.Geraetetext, QString::fromUtf8(f.geraet)) << f.zeile;
    }
    // A spinner creeps toward -100; "Erasing" starts the count again.
    TGPSProgressParser p;
    // The chunk ends in the middle of "Read params", so the parser must hold the unfinished rest
    // until the next call. The two spinner steps before it give -33.3 and -50.
    p.Feed(QByteArray("\b-\b/Read par"));
    p.Feed(QByteArray("ams 40%\nErasing\n"));
    EXPECT_EQ(p.Werte, (std::vector<double>{-100.0 / 3, -50, 40, -100.0 / 3}));
}

// Runs the real process handling against a script that logs its arguments and delivers a sample
// track, so no logger is needed.
TEST(GPSData, ReadsAndErasesThroughTheStandIn)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("args.txt"));
    // The script is controlled by environment variables, which a child process inherits, so they
    // must be set before the call that starts it.
    qputenv("GPSBABEL_STANDIN_LOG", log.toLocal8Bit());
    qputenv("GPSBABEL_STANDIN_NMEA",
            (Verzeichnis + QStringLiteral("/logger_track.nmea")).toLocal8Bit());
    qputenv("GPSBABEL_STANDIN_MODE", "normal");
    TGPSData gps;
    gps.Programm = Verzeichnis + QStringLiteral("/gpsbabel_standin.sh");
    std::vector<double> werte;
    gps.SetProgress([&](TGPSData *, double v) { werte.push_back(v); });
    QByteArray daten;
    // The 5000 is a time limit in milliseconds, and `false` leaves the logger's memory alone; the
    // erase variant follows below.
    ASSERT_TRUE(
        gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("/dev/ttyUSB0"), 5000, false, daten))
        << gps.Fehlertext().toStdString();
    EXPECT_EQ(gps.Geraetetext(), QStringLiteral("WBT201-0815"));
    EXPECT_EQ(daten.count("$GPRMC"), 5);
    // Besides the parsed percentages and spinner steps the callback receives a 0 at the start and
    // a 100 at the end.
    EXPECT_EQ(werte, (std::vector<double>{0, 25, 50, -100.0 / 3, -50, 100, 100}));
    const QStringList args = Zeilen(log);
    // The exact number is checked first because args[12] is read directly afterwards.
    ASSERT_EQ(args.size(), 13);
    // Only the first twelve are compared as a whole, since the last one is a temporary file name
    // that cannot be foreseen.
    EXPECT_EQ(args.mid(0, 12), (QStringList{"-r", "-t", "-w", "-D", "2", "-i", "wbt", "-f",
                                            "/dev/ttyUSB0", "-o", "nmea,date", "-F"}));
    EXPECT_TRUE(args[12].contains(QStringLiteral("GPSData_")));
    EXPECT_FALSE(QFile::exists(args[12])) << "the temporary file is gone";

    ASSERT_TRUE(gps.EraseLogger(QStringLiteral("mtk"), QStringLiteral("/dev/ttyACM0"), 5000));
    EXPECT_EQ(Zeilen(log), (QStringList{"-D", "2", "-i", "mtk,erase_only", "-f", "/dev/ttyACM0"}));

    // A port name with blanks and shell characters stays one argument.
    QByteArray mehr;
    // With `true` the format option becomes "wbt,erase", so reading and erasing happen in one
    // call.
    ASSERT_TRUE(
        gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("a b;rm -rf x"), 5000, true, mehr));
    EXPECT_EQ(Zeilen(log).value(6), QStringLiteral("wbt,erase"));
    // Index 8 is the value after "-f". Had a shell split the name, only "a" would stand here.
    EXPECT_EQ(Zeilen(log).value(8), QStringLiteral("a b;rm -rf x"));
}

// Four ways to fail: no output at all while reading or erasing, a program reporting failure, and
// one that cannot be started. Each must return false.
TEST(GPSData, ASilentOrFailingLoggerFails)
{
    qputenv("GPSBABEL_STANDIN_LOG", "/dev/null");
    qputenv("GPSBABEL_STANDIN_NMEA",
            (Verzeichnis + QStringLiteral("/logger_track.nmea")).toLocal8Bit());
    TGPSData gps;
    gps.Programm = Verzeichnis + QStringLiteral("/gpsbabel_standin.sh");
    QByteArray daten;
    qputenv("GPSBABEL_STANDIN_MODE", "silent");
    QElapsedTimer uhr;
    uhr.start();
    // The limit of 300 ms is kept short because this call has to wait it out.
    EXPECT_FALSE(gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("p"), 300, false, daten));
    // The bound is far above the 300 ms so that a slow machine does not fail the test, yet it
    // still exposes a call that ignores the limit.
    EXPECT_LT(uhr.elapsed(), 5000) << "silence ends the read after the time-out";
    EXPECT_TRUE(daten.isEmpty());
    EXPECT_FALSE(gps.EraseLogger(QStringLiteral("wbt"), QStringLiteral("p"), 300));
    qputenv("GPSBABEL_STANDIN_MODE", "fail");
    EXPECT_FALSE(gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("p"), 2000, false, daten));
    // A program that does not exist must be reported through the error text too, not only by the
    // return value.
    gps.Programm = Verzeichnis + QStringLiteral("/missing-gpsbabel");
    EXPECT_FALSE(gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("p"), 300, false, daten));
    EXPECT_FALSE(gps.Fehlertext().isEmpty());
    // The environment belongs to the whole process, so the failing mode would otherwise reach
    // tests that run later.
    qunsetenv("GPSBABEL_STANDIN_MODE");
}

// Step numbers count from 0 in the code and from 1 in the title, so 5 is the last of six. The
// identification is the file name without folder and extension, cut at the first "-" or "_";
// without either the whole name remains.
TEST(GPSImport, StepsAndFileIdentification)
{
    EXPECT_EQ(ImportSchrittTitel(0), QStringLiteral("Schritt 1 von 6:"));
    EXPECT_EQ(ImportSchrittText(5), QStringLiteral("Leeren des Loggers"));
    EXPECT_EQ(DateiIdentifikation(QStringLiteral("/data/Tour0815-2009.nmea")),
              QStringLiteral("Tour0815"));
    EXPECT_EQ(DateiIdentifikation(QStringLiteral("/data/LKW_12 a.nmea")), QStringLiteral("LKW"));
    EXPECT_EQ(DateiIdentifikation(QStringLiteral("/data/Logger4711")),
              QStringLiteral("Logger4711"));
}

namespace {

// Creates the device, assignment and position tables afresh, so the counts in the test start from
// zero.
class GPSSpeichern : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(
            {QStringLiteral("GERAETE"), QStringLiteral("ZUWEISUNGEN"), QStringLiteral("GEODATEN")});
    }
};

} // namespace

TEST_P(GPSSpeichern, StoresOnlyNewPositionsAndAsksForDeviceAndAssignment)
{
    if (Stopped())
        return;
    QByteArray daten;
    std::vector<double> fortschritt;
    ASSERT_TRUE(readNmeaFile(Verzeichnis + QStringLiteral("/logger_track.nmea"), daten,
                             [&](double v) { fortschritt.push_back(v); }));
    // A finished read must end on 100, whatever steps came before.
    EXPECT_EQ(fortschritt.back(), 100);
    QByteArray nichts;
    EXPECT_FALSE(readNmeaFile(Verzeichnis + QStringLiteral("/none.nmea"), nichts, {}));

    QList<int> nummern;
    TImportNMEADialoge d;
    // Messages begin with their number in brackets, so the three characters after the first one
    // are the number: "(388) ..." gives 388.
    d.Meldung = [&](const QString &text, int) { nummern << text.mid(1, 3).toInt(); };
    bool geraetGefragt = false;
    // Refusing the new device must end the import before anything is stored, as the -1 and the
    // empty table below confirm.
    d.NeuesGeraet = [&](const QString &ident, int typ) {
        geraetGefragt = true;
        EXPECT_EQ(ident, QStringLiteral("Tour0815"));
        EXPECT_EQ(typ, 1);
        return false;
    };
    EXPECT_EQ(storeNmea(&m_connection, 0, QStringLiteral("DISPO"), QStringLiteral("Tour0815"), 1,
                        daten, d),
              -1);
    EXPECT_TRUE(geraetGefragt);
    EXPECT_EQ(nummern, (QList<int>{388, 388})) << "(388), then (388) with (389)";
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GEODATEN")), 0);

    // This time the device is created as a user would do it in the dialog, and the answer is
    // whether the insert succeeded. The import can then find it by its identification.
    d.NeuesGeraet = [&](const QString &ident, int) {
        tuGeraete g(&m_connection);
        g.InitSatz();
        g.Rec.Typ = 100;
        g.Rec.Identifikation = ident;
        g.Rec.Bezeichnung = QStringLiteral("Tour-Logger");
        g.InsertSatz();
        return g.GetFehlercode() == 0;
    };
    bool zuweisungGefragt = false;
    // The comma expression notes the question and then answers false, so the assignment is
    // declined. Unlike a declined device, this does not stop the positions from being stored.
    d.NeueZuweisung = [&](int) { return zuweisungGefragt = true, false; };
    // Cleared so that the numbers of the refused import do not mix with those of the next one.
    nummern.clear();
    const int neu = storeNmea(&m_connection, 0, QStringLiteral("DISPO"), QStringLiteral("Tour0815"),
                              1, daten, d);
    EXPECT_GT(neu, 0);
    EXPECT_TRUE(zuweisungGefragt);
    EXPECT_EQ(nummern.mid(0, 3), (QList<int>{388, 394, 394})) << "stored without assignment";
    nummern.clear();
    // The device exists by now and the data is unchanged, so the 0 comes from recognising stored
    // positions and differs from the -1 of an import without a device.
    EXPECT_EQ(storeNmea(&m_connection, 0, QStringLiteral("DISPO"), QStringLiteral("Tour0815"), 1,
                        daten, d),
              0)
        << "a second import of the same file finds nothing new";
}

// Parameterised tests run only for the engines named here.
INSTANTIATE_TEST_SUITE_P(SQLite, GPSSpeichern, ::testing::Values(TEngine::SQLite), PrintEngine);
