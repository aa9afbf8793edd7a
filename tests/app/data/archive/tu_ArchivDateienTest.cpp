/*
 * Checks how archive files and log book messages survive a round trip through the database, and
 * how the import and PDA folders are found. The table tests share one fixture and run once for
 * each engine of the suite at the end, while the folder test needs no database. Rows are written
 * through one record object and read back through a second object or plain SQL, so a value still
 * held by the writer cannot pass for a stored one.
 */
#include "tu_ArchivDateien.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Logbuch.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>

using namespace TestEngines;

namespace {

class ArchivEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("LOGBUCH")}); }
};

} // namespace

TEST_P(ArchivEngine, FileContentFollowsTheRowRead)
{
    tuArchivDateien a;
    EXPECT_EQ(a.Rec.ID_Karte, -1);
    EXPECT_EQ(a.Rec.ID_Fahrzeug, -1);
    EXPECT_EQ(a.Rec.KZSignatur, -1);

    // The product passes 255 from index 37 on (37 * 7 = 259, stored as 3), so the content mixes
    // bytes above 127 with the zero at index 0; code that treats it as text would shorten or
    // change it.
    QByteArray gross(100, '\0');
    for (int i = 0; i < gross.size(); ++i)
        gross[i] = char(i * 7); // every byte value class, zero bytes included
    const QString quelle = m_dir.filePath(QStringLiteral("quelle.ddd"));
    QFile f(quelle);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gross);
    // Closing writes out the buffered bytes before LadeDatei opens the same path.
    f.close();

    a.Rec.Mandant = 1;
    a.Rec.Dateiname = QStringLiteral("M_100.DDD");
    a.Rec.ArchivBenutzer = QStringLiteral("BENUTZER12");
    ASSERT_TRUE(a.LadeDatei(quelle));
    a.InsertSatz();
    ASSERT_EQ(a.GetFehlercode(), 0) << a.GetFehlertext().toStdString();
    // The key is kept here because the next insert through the same object replaces a.ID.
    const int idGross = a.ID;
    a.InitSatz();
    a.Rec.Mandant = 1;
    a.Rec.Dateiname = QStringLiteral("M_10.DDD");
    a.DTCODatei = QByteArray("0123456789");
    a.InsertSatz();
    const int idKlein = a.ID;
    // The third row is expected to come back empty, so InitSatz has to drop the ten bytes assigned
    // for the second row.
    a.InitSatz();
    a.Rec.Mandant = 1;
    a.Rec.Dateiname = QStringLiteral("M_LEER.DDD");
    a.InsertSatz();
    const int idLeer = a.ID;
    ASSERT_EQ(a.GetFehlercode(), 0);

    // One object reads the rows from the longest content to the empty one, so bytes left from the
    // read before would show as a wrong length.
    tuArchivDateien b;
    b.ID = idGross;
    b.ReadSatz();
    EXPECT_EQ(b.DTCODatei, gross);
    EXPECT_EQ(b.Rec.ArchivBenutzer, QStringLiteral("BENUTZER")) << "cut to 8";
    EXPECT_EQ(b.Rec.ID_Karte, -1);
    b.ID = idKlein;
    b.ReadSatz();
    EXPECT_EQ(b.DTCODatei, QByteArray("0123456789")) << "exactly the 10 bytes";
    const QString ziel = m_dir.filePath(QStringLiteral("ziel.ddd"));
    ASSERT_TRUE(b.saveFile(ziel));
    EXPECT_EQ(QFileInfo(ziel).size(), 10);
    b.ID = idLeer;
    b.ReadSatz();
    EXPECT_TRUE(b.DTCODatei.isEmpty());

    // A second file of the same name in one tenant fails through the unique index.
    a.InitSatz();
    a.Rec.Mandant = 1;
    a.Rec.Dateiname = QStringLiteral("M_10.DDD");
    a.InsertSatz();
    EXPECT_NE(a.GetFehlercode(), 0);
}

TEST_P(ArchivEngine, AcceptingAMessageAcceptsThatRowOnly)
{
    tuLogbuch log;
    // Overlong texts are shortened, not refused: the 12 characters of the user become 10 and the
    // 300 of the message become 256.
    log.Mandant = 2;
    log.Benutzer = QStringLiteral("BENUTZER1234");
    log.Bereich = QStringLiteral("LOGIN");
    log.Meldung = QString(300, QLatin1Char('m'));
    log.Stufe = 20;
    ASSERT_TRUE(log.InsertMeldung());
    EXPECT_EQ(Wert(QStringLiteral("Select Benutzer from LOGBUCH")), QStringLiteral("BENUTZER12"));
    EXPECT_EQ(Wert(QStringLiteral("Select Meldung from LOGBUCH")).size(), 256);

    // A second row with the very same time stamp, as two writers in one instant make it.
    const double stamp = log.DatumZeit;
    // Plain SQL is used because the stamp has to be set by hand to that of the first row.
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral(
        "Insert into LOGBUCH ( DatumZeit, Mandant, Benutzer, Bereich, Meldung, Stufe, Akzeptiert )"
        " values ( :D, 2, 'ANDERER', 'ALLGEMEIN', 'zweite', 30, 0 )"));
    q.ParamByName(QStringLiteral("D")).SetAsDateTime(stamp);
    ASSERT_TRUE(q.ExecSQL());
    // Both rows must match the stamp, otherwise the single accepted row below would prove nothing.
    ASSERT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where DatumZeit = :D"),
                     {HvbMain::DateTimeToQDateTime(stamp)}),
              2);

    log.Akzeptiert = 1;
    log.AkzeptVon = QStringLiteral("CHEF");
    log.AkzeptDatum = Now();
    ASSERT_TRUE(log.AkzeptiereMeldung());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Akzeptiert = 1")), 1);
    EXPECT_EQ(Wert(QStringLiteral("Select Benutzer from LOGBUCH where Akzeptiert = 1")),
              QStringLiteral("BENUTZER12"));
    EXPECT_EQ(Wert(QStringLiteral("Select AkzeptVon from LOGBUCH where Akzeptiert = 1")),
              QStringLiteral("CHEF"));
}

TEST(ArchivOrdner, ImportAndPdaFolders)
{
    // The one import folder of the program's data folder, in the case the import windows use.
    EXPECT_EQ(GetImportVerzeichnis(), ProgramDataDir() + QStringLiteral("Import/"));
    // The root is given once without and once with a closing slash; the result has exactly one
    // slash at the joint in both cases.
    EXPECT_EQ(GetPDADatVerzeichnis(QStringLiteral("/media/stick")),
              QStringLiteral("/media/stick/hvpda/dat/"));
    EXPECT_EQ(GetPDAVerzeichnis(QStringLiteral("/media/stick/")),
              QStringLiteral("/media/stick/hvpda/"));

    QTemporaryDir dir;
    const QString e = dir.filePath(QStringLiteral("E"));
    const QString f = dir.filePath(QStringLiteral("F"));
    const QString d = dir.filePath(QStringLiteral("D"));
    for (const QString &root : {e, f}) {
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/hvpda")));
        QFile exe(root + QStringLiteral("/hvpda/hvpda.exe"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(d);
    // The start text shows that a search without a hit returns false and leaves the drive as it
    // was.
    QString drive = QStringLiteral("unverändert");
    QString folder = drive;
    EXPECT_FALSE(SuchePDALaufwerk({d}, drive, folder));
    EXPECT_EQ(drive, QStringLiteral("unverändert"));
    // F and E both hold hvpda/hvpda.exe and F is listed first, yet E is the result: the first hit
    // in list order is not what counts.
    ASSERT_TRUE(SuchePDALaufwerk({f, d, e}, drive, folder));
    EXPECT_EQ(drive, e);
    EXPECT_EQ(folder, e + QStringLiteral("/hvpda/"));
}

// Without this line the TEST_P bodies have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, ArchivEngine, AllEngines, PrintEngine);
