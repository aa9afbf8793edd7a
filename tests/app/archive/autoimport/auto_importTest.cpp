/*
 * Tests the automatic file import from its file helpers up to a whole cycle with the real batch
 * import. The helpers are checked on temporary folders and tables of cases, without a database.
 * The engine tests replace the batch import by a hook that reports chosen counts, so that claim,
 * parking of files, timer and label can be checked by themselves. A cycle is started by
 * SetAutoImportAktiv(), which needs the settings to be handed over first and reports its outcome
 * both as a return value and through the hooks. The claim is a row in EINSTELLUNGEN that keeps two
 * stations from importing at the same time.
 */
#include "auto_import.h"

#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <unistd.h>

using namespace TestEngines;

namespace {

// Creates each file with a single byte, since the tests using it care about names and not content.
// A file that exists already is truncated, so the same name can be laid out again in a loop.
void Dateien(const QDir &dir, const QStringList &namen)
{
    for (const QString &n : namen) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
        f.write("x");
    }
}

// Sorted by name, so that the result can be compared with a fixed list whatever order the file
// system returns. Subfolders are left out.
QStringList Inhalt(const QString &verzeichnis)
{
    return QDir(verzeichnis).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(AutoImportFiles, TakesTheFirstPatternWithAMatch)
{
    // The result holds the matches of one pattern and not of all: with y.dtg and x.DDD present,
    // x.DDD alone is returned and y.dtg has to wait for a later run. Upper and lower case make no
    // difference.
    const struct
    {
        const char *why;
        QStringList dateien;
        QStringList ordner;
        QStringList erwartet;
    } cases[] = {
        {"text files only", {"a.txt", "b.csv"}, {}, {}},
        {"card file beats vehicle file of a later pattern", {"y.dtg", "x.DDD"}, {}, {"x.DDD"}},
        {"vehicle file before the c1b pattern", {"r.c1b", "y.dtg"}, {}, {"y.dtg"}},
        {"hvc before RFID lists", {"RFID_1.csv", "t.hvc"}, {}, {"t.hvc"}},
        {"RFID list without case", {"rfid_2.CSV", "other.csv"}, {}, {"rfid_2.CSV"}},
        {"a folder named like a download file is no file", {}, {"z.ddd"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder per case, so that the files of one case cannot match in the next.
        QTemporaryDir tmp;
        Dateien(QDir(tmp.path()), c.dateien);
        for (const QString &o : c.ordner)
            QDir(tmp.path()).mkdir(o);
        EXPECT_EQ(FindAutoImportFiles(tmp.path()), c.erwartet);
    }
    // A folder that does not exist counts as empty and raises no error.
    EXPECT_TRUE(FindAutoImportFiles(QStringLiteral("/nonexistent/autoimport")).isEmpty());
}

TEST(AutoImportFiles, ParksLooseFilesButNeverOverwrites)
{
    QTemporaryDir tmp;
    const QString quelle = QDir(tmp.path()).filePath(QStringLiteral("AutoImport"));
    const QString ziel = QDir(tmp.path()).filePath(QStringLiteral("import"));
    QDir().mkpath(quelle);
    QDir().mkpath(ziel);
    Dateien(QDir(quelle),
            {QStringLiteral("_a.ddd"), QStringLiteral("b.ddd"), QStringLiteral("c.V1B"),
             QStringLiteral("d.hvc"), QStringLiteral("e.txt"), QStringLiteral("schon.dtg")});
    // The target already holds a schon.dtg with other content than the "x" of the source file, so
    // an overwrite would show in the bytes and not just in the names.
    QFile alt(QDir(ziel).filePath(QStringLiteral("schon.dtg")));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("earlier");
    alt.close();

    // Of the six files b.ddd and c.V1B are moved. _a.ddd stays because of its leading underscore,
    // d.hvc and e.txt because of their type, and schon.dtg because its name is taken in the
    // target.
    EXPECT_EQ(ParkeLoseDateien(quelle, ziel), 2);
    EXPECT_EQ(Inhalt(quelle), QStringList({"_a.ddd", "d.hvc", "e.txt", "schon.dtg"}));
    EXPECT_EQ(Inhalt(ziel), QStringList({"b.ddd", "c.V1B", "schon.dtg"}));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("earlier")) << "the parked file stays untouched";
}

TEST(AutoImportFiles, ProbesTheFolder)
{
    QTemporaryDir tmp;
    EXPECT_TRUE(PruefeVerzeichnis(tmp.path()));
    // Lays out the probe file as an interrupted check would leave it. The next check must still
    // succeed and must remove the file afterwards.
    Dateien(QDir(tmp.path()), {QStringLiteral("__Dummy__.DDD")});
    EXPECT_TRUE(PruefeVerzeichnis(tmp.path())) << "a probe left behind is replaced";
    EXPECT_FALSE(QFileInfo::exists(QDir(tmp.path()).filePath(QStringLiteral("__Dummy__.DDD"))));
    EXPECT_FALSE(PruefeVerzeichnis(QDir(tmp.path()).filePath(QStringLiteral("missing"))));
    // Root may write in spite of the permission bits, so the folder without write access can be
    // tested under an ordinary user alone.
    if (::geteuid() != 0) {
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(PruefeVerzeichnis(tmp.path())) << "a folder without write access";
        // Gives the write access back before the temporary folder is cleaned up.
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(AutoImportFiles, IntervalOfTheNextCheckDisplay)
{
    // Zero and less become one second, values under a minute become 0, and from 60 on the value is
    // cut to whole minutes: 119 gives 60 and 3601 gives 3600.
    const struct
    {
        int sekunden;
        int erwartetSekunden;
    } cases[] = {{-5, 1}, {0, 1}, {30, 0}, {59, 0}, {60, 60}, {119, 60}, {180, 180}, {3601, 3600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sekunden);
        // The function returns a fraction of a day, so it is multiplied by the 86400 seconds of a
        // day. The tolerance takes up the rounding, as most such fractions have no exact double.
        EXPECT_NEAR(IntervallAlsZeit(c.sekunden) * 86400.0, c.erwartetSekunden, 1e-6);
    }
}

TEST(AutoImportStatusText, TextsAndColours)
{
    // The count appears in the text for imported data and is 0 in the other cases. Red is expected
    // just for the claim of another station.
    const struct
    {
        TAutoImportStatus status;
        int anzahl;
        const char *text;
        bool rot;
    } cases[] = {
        {TAutoImportStatus::Aus, 0, "", false},
        {TAutoImportStatus::Warten, 0, "Automatischer Dateiimport: Warten auf Prüfung", false},
        {TAutoImportStatus::PruefungAktiv, 0, "Automatischer Dateiimport: Prüfung aktiv", false},
        {TAutoImportStatus::Importiert, 4,
         "Automatischer Dateiimport: Daten wurden importiert: 4 Datei(en) fehlerfrei importiert",
         false},
        {TAutoImportStatus::KeineDaten, 0, "Automatischer Dateiimport: Keine Daten zu importieren",
         false},
        {TAutoImportStatus::AndererArbeitsplatz, 0,
         "Automatischer Dateiimport: AKTIV. Warten auf Prüfung", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AutoImportStatusText(c.status, c.anzahl), QString::fromUtf8(c.text));
        EXPECT_EQ(AutoImportStatusRot(c.status), c.rot);
    }
}

// ---------------------------------------------------------------------------------------------

class AutoImportEngine : public TTabellenTest
{
protected:
    // Creates the two tables a cycle writes to: the settings, which also hold the claim, and the
    // logbook.
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        if (Stopped())
            return;
        m_auto = QDir(m_dir.path()).filePath(QStringLiteral("AutoImport"));
        m_import = QDir(m_dir.path()).filePath(QStringLiteral("import"));
        // Only the source folder is made here. The import folder is left out on purpose of the
        // layout, so a cycle that parks a file has to create it.
        QDir().mkpath(m_auto);
    }

    /** An import on m_connection whose batch import counts its runs. */
    std::unique_ptr<AutoImport> NeuerImport(int archiviert = 1, int nichtImportiert = 0,
                                            int vorhanden = 0)
    {
        // The hooks write into the fixture through this, so the import must not outlive the test.
        AutoImport::Hooks h;
        h.status = [this](const QString &text, bool rot) {
            m_status = text;
            m_rot = rot;
        };
        h.panel = [this](int panel, const QString &text) { m_panels[panel] = text; };
        h.trace = [this](const QString &t) { m_trace << t; };
        // The counts are captured by value because the hook runs long after this function has
        // returned. m_werfen is read at the time of the call, so a test can still set it once the
        // import exists.
        h.serienimport = [this, archiviert, nichtImportiert,
                          vorhanden](bool) -> std::optional<TSerienimportZaehler> {
            // Counted before the possible exception, so a failing run counts as a run too.
            ++m_laeufe;
            if (m_werfen)
                throw std::runtime_error("broken import");
            TSerienimportZaehler z;
            z.Archiviert = archiviert;
            // The batch import counts a file archived before among those not archived.
            z.Fehlerhaft = nichtImportiert + vorhanden;
            // With one file refused and one archived before, Fehlerhaft is 2 and Vorhanden 1; the
            // label must then speak of 2 - 1 = 1 file not imported.
            z.Vorhanden = vorhanden;
            return z;
        };
        auto a = std::make_unique<AutoImport>(&m_connection, QStringLiteral("TEST"), h);
        TAutoImportEinstellungen e;
        e.Aktiv = true;
        e.Verzeichnis = m_auto;
        e.ImportVerzeichnis = m_import;
        e.IntervallSekunden = 180;
        a->SetEinstellungen(e);
        return a;
    }

    // The two folders and the text last passed to the status hook.
    QString m_auto, m_import, m_status;
    bool m_rot = false;
    bool m_werfen = false;
    int m_laeufe = 0;
    // The last text per panel number; earlier texts for the same panel are replaced.
    QMap<int, QString> m_panels;
    QStringList m_trace;
};

INSTANTIATE_TEST_SUITE_P(Engines, AutoImportEngine, AllEngines, PrintEngine);

TEST_P(AutoImportEngine, CycleWithTextFilesOnlyImportsNothing)
{
    Dateien(QDir(m_auto), {QStringLiteral("notiz.txt"), QStringLiteral("liste.csv")});
    auto a = NeuerImport();
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::KeineDateien);
    EXPECT_EQ(m_status, QStringLiteral("Automatischer Dateiimport: Keine Daten zu importieren"));
    // Text files match none of the patterns, so the batch import is not even started.
    EXPECT_EQ(m_laeufe, 0);
    EXPECT_EQ(Inhalt(m_auto), QStringList({"liste.csv", "notiz.txt"}));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                    "Schluessel = 'AUTOIMPORT.AKTIV'")),
              0)
        << "the claim is given up at the end of the cycle";
}

TEST_P(AutoImportEngine, CycleRunsTheBatchImportAndParksTheRest)
{
    Dateien(QDir(m_auto), {QStringLiteral("_a.ddd"), QStringLiteral("b.ddd")});
    // The hook reports two archived files without touching the folder. That b.ddd ends up in the
    // import folder is therefore the work of the cycle itself, and _a.ddd stays where it was.
    auto a = NeuerImport(2);
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::Importiert);
    EXPECT_EQ(m_laeufe, 1);
    EXPECT_EQ(Inhalt(m_auto), QStringList({"_a.ddd"}));
    EXPECT_EQ(Inhalt(m_import), QStringList({"b.ddd"}));
    // The move the program made by itself is told: in the trace and in the logbook.
    const QString gemeldet =
        QStringLiteral(
            "Automatischer Dateiimport: Datei b.ddd nicht archiviert, nach %1 verschoben")
            .arg(m_import);
    EXPECT_TRUE(m_trace.contains(gemeldet)) << m_trace.join(u'\n').toStdString();
    // The text is bound as a parameter, as it contains a path. Exactly one row is expected, so the
    // message must not be logged twice.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'ALLGEMEIN' "
                                    "AND Benutzer = 'TEST' AND Meldung = :M"),
                     {gemeldet}),
              1);
    EXPECT_EQ(m_status, QStringLiteral("Automatischer Dateiimport: Daten wurden importiert: 2 "
                                       "Datei(en) fehlerfrei importiert"));
    EXPECT_TRUE(a->TimerAktiv()) << "the timer is armed again after the import";
    // The 180 seconds of the settings, expressed in the milliseconds of the timer.
    EXPECT_EQ(a->TimerIntervall(), 180000);
    EXPECT_FALSE(m_panels.value(3).isEmpty()) << "the next check time is shown";
}

// Files the batch import did not archive (a signature error, a damaged file) are told in red;
// the label never says there was nothing to import.
TEST_P(AutoImportEngine, FilesNotArchivedAreToldInRed)
{
    // The second case shows that one refused file turns the label red even if others were
    // archived.
    const struct
    {
        int archiviert, nicht;
        const char *text;
    } cases[] = {
        {0, 1, "Automatischer Dateiimport: 1 Datei(en) nicht importiert"},
        {2, 1,
         "Automatischer Dateiimport: Daten wurden importiert: 2 Datei(en) fehlerfrei importiert, "
         "1 Datei(en) nicht importiert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The leading underscore keeps the file from being parked, so it is there to start the
        // cycle. Each case gets its own import object with its own counts.
        Dateien(QDir(m_auto), {QStringLiteral("_a.ddd")});
        auto a = NeuerImport(c.archiviert, c.nicht);
        a->SetAutoImportAktiv();
        EXPECT_EQ(m_status, QString::fromUtf8(c.text));
        EXPECT_TRUE(m_rot);
    }
}

// A file archived before is moved aside, not archived again; the label says so in blue.
TEST_P(AutoImportEngine, FilesArchivedBeforeAreTold)
{
    // Files already present do not make the label red by themselves; the third case is red because
    // of the one file that was really refused.
    const struct
    {
        int archiviert, nicht, vorhanden;
        const char *text;
        bool rot;
    } cases[] = {
        {0, 0, 1,
         "Automatischer Dateiimport: Keine Daten zu importieren: 1 Datei(en) bereits vorhanden",
         false},
        {2, 0, 3,
         "Automatischer Dateiimport: Daten wurden importiert: 2 Datei(en) fehlerfrei importiert, "
         "3 Datei(en) bereits vorhanden",
         false},
        {0, 1, 1,
         "Automatischer Dateiimport: 1 Datei(en) nicht importiert, 1 Datei(en) bereits vorhanden",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Dateien(QDir(m_auto), {QStringLiteral("_a.ddd")});
        auto a = NeuerImport(c.archiviert, c.nicht, c.vorhanden);
        a->SetAutoImportAktiv();
        EXPECT_EQ(m_status, QString::fromUtf8(c.text));
        EXPECT_EQ(m_rot, c.rot);
    }
}

TEST_P(AutoImportEngine, AnotherStationsClaimWaitsUnderOneHour)
{
    Dateien(QDir(m_auto), {QStringLiteral("b.ddd")});
    // A second connection with a name of its own plays the other station. It sets the claim before
    // the import under test starts its first cycle.
    THvbConnection andere;
    m_db->Configure(andere);
    andere.SetDatabaseName(QStringLiteral("dbAndere"));
    ASSERT_TRUE(andere.Connect()) << andere.LastErrorText().toStdString();
    int id = 4711;
    ASSERT_TRUE(BelegeAutoImport(&andere, id, QStringLiteral("ANDERER")));

    auto a = NeuerImport();
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::AndererArbeitsplatz);
    EXPECT_EQ(m_status, QStringLiteral("Automatischer Dateiimport: AKTIV. Warten auf Prüfung"));
    EXPECT_TRUE(m_rot);
    EXPECT_EQ(m_laeufe, 0);
    // While the claim of the other station holds, the cycle neither imports nor parks anything.
    EXPECT_EQ(Inhalt(m_auto), QStringList({"b.ddd"}));

    // An hour and more later the claim is stale and taken over.
    THvbQuery q;
    q.SetConnection(&andere);
    q.SetSQL(QStringLiteral("UPDATE EINSTELLUNGEN SET Wert_Datum = :D WHERE Mandant = 0 AND "
                            "Schluessel = 'AUTOIMPORT.AKTIV'"));
    // Date values count in days and a day has 1440 minutes, so this sets the claim 61 minutes
    // back, just past the limit of one hour.
    q.ParamByName(QStringLiteral("D")).SetAsDateTime(Now() - 61.0 / 1440);
    ASSERT_TRUE(q.ExecSQL());
    // The same object tries again, which shows that the refused cycle left nothing behind that
    // blocks it. The red label is cleared as well.
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::Importiert);
    EXPECT_EQ(m_laeufe, 1);
    EXPECT_FALSE(m_rot);
}

TEST_P(AutoImportEngine, FailingBatchImportStillArmsTheTimer)
{
    Dateien(QDir(m_auto), {QStringLiteral("b.ddd")});
    auto a = NeuerImport();
    // Can be set after NeuerImport(), as the hook looks at the flag when it is called.
    m_werfen = true;
    // The exception does not leave the cycle. The outcome is still Importiert, the timer runs on
    // and the claim is released; without that the other stations would have to wait for it to
    // become stale.
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::Importiert);
    EXPECT_TRUE(a->TimerAktiv());
    EXPECT_EQ(m_status, QStringLiteral("Automatischer Dateiimport: Keine Daten zu importieren"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                    "Schluessel = 'AUTOIMPORT.AKTIV'")),
              0);
}

TEST_P(AutoImportEngine, CycleWaitsForOpenWindowsAndMaintenance)
{
    Dateien(QDir(m_auto), {QStringLiteral("b.ddd")});
    // The hooks hold references to these two flags, so changing them steers the next cycle of the
    // same import object.
    bool fenster = true;
    bool wartung = false;
    AutoImport::Hooks h;
    h.status = [this](const QString &text, bool) { m_status = text; };
    h.unterformularAktiv = [&] { return fenster; };
    h.keineWartungAktiv = [&] { return !wartung; };
    h.serienimport = [this](bool) -> std::optional<TSerienimportZaehler> {
        ++m_laeufe;
        return TSerienimportZaehler{};
    };
    AutoImport a(&m_connection, QStringLiteral("TEST"), h);
    TAutoImportEinstellungen e;
    e.Verzeichnis = m_auto;
    e.ImportVerzeichnis = m_import;
    a.SetEinstellungen(e);

    EXPECT_EQ(a.SetAutoImportAktiv(), TAutoImportZyklus::UnterformularAktiv);
    EXPECT_EQ(m_status, QStringLiteral("Automatischer Dateiimport: Warten auf Prüfung"));
    // The window is closed before the maintenance begins, so the second result can have no other
    // cause than the maintenance.
    fenster = false;
    wartung = true;
    EXPECT_EQ(a.SetAutoImportAktiv(), TAutoImportZyklus::WartungAktiv);
    // Neither of the two cycles reached the batch import, and b.ddd was not parked either.
    EXPECT_EQ(m_laeufe, 0);
    EXPECT_EQ(Inhalt(m_auto), QStringList({"b.ddd"}));
}

TEST_P(AutoImportEngine, ReenteredCycleDoesNothing)
{
    Dateien(QDir(m_auto), {QStringLiteral("b.ddd")});
    // Declared before the hook, which refers to it, and filled further down. The hook is not
    // called before the cycle starts, when the pointer is set.
    std::unique_ptr<AutoImport> a;
    // Starts with a value other than the expected one, so the test fails if the inner call never
    // takes place.
    TAutoImportZyklus innen = TAutoImportZyklus::Importiert;
    // Just the batch import is given; the cycle has to run through with the remaining hooks left
    // empty.
    AutoImport::Hooks h;
    h.serienimport = [&](bool) -> std::optional<TSerienimportZaehler> {
        ++m_laeufe;
        innen = a->SetAutoImportAktiv(); // a timer tick while the batch import processes events
        return TSerienimportZaehler{};
    };
    a = std::make_unique<AutoImport>(&m_connection, QStringLiteral("TEST"), h);
    TAutoImportEinstellungen e;
    e.Verzeichnis = m_auto;
    e.ImportVerzeichnis = m_import;
    a->SetEinstellungen(e);
    EXPECT_EQ(a->SetAutoImportAktiv(), TAutoImportZyklus::Importiert);
    EXPECT_EQ(innen, TAutoImportZyklus::Uebersprungen);
    // The inner call must return before it reaches the hook. Otherwise the hook would call itself
    // again and again.
    EXPECT_EQ(m_laeufe, 1);
}

// Joins the cycle to the real batch import on a newly set up SQLite database, where the other
// tests use a hook with fixed counts.
TEST(AutoSerienimport, TheCycleRunsTheBatchImportOfTheInstallation)
{
    SetUnattendedMode(true);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        // The inner block closes the file and so writes it out before its name is handed over as
        // the settings file. One arg() call fills both places marked %1.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                    .arg(dir.path())
                    .toUtf8());
    }
    SetIniFileName(ini);
    DatabaseWindows fenster;
    // Accepts the database without a window, as nobody is there to choose one. The replacement is
    // taken back once the database is open.
    fenster.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(fenster));
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = dir.path();
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    ASSERT_TRUE(dm.CheckDatenbank(true, true));
    SetDatabaseWindows({});
    tuBenutzer benutzer(dm.Connection());
    benutzer.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
    ASSERT_EQ(benutzer.GetFehlercode(), 0);
    tuMandant mandant(dm.Connection());
    mandant.LeseMandant(1);

    const QString autoDir = dir.filePath(QStringLiteral("AutoImport"));
    const QString importDir = dir.filePath(QStringLiteral("import"));
    QDir().mkpath(autoDir);
    {
        // The batch import takes its folder from the user's settings.
        tuEinstellungen einstellungen(dm.Connection());
        // Reads the existing settings, changes a few fields and writes the whole record back, so
        // the other values are kept.
        TRecEinstellungenAllgemein a =
            einstellungen.GetEinstellungenAllgemein(1, QStringLiteral("ADMIN"));
        a.Mandant = 1;
        a.Benutzer = QStringLiteral("ADMIN");
        a.AutoimportVerzeichnis = autoDir;
        // Keeps the batch import from deleting files, as the test looks at the folder afterwards.
        a.ImportDateienLoeschen = false;
        einstellungen.SetEinstellungenAllgemein(a);
    }
    // The encrypted downloads ("_") are the batch import's; neither holds a download: it reads
    // both and archives nothing. The loose file is parked, not imported.
    Dateien(QDir(autoDir),
            {QStringLiteral("_a.ddd"), QStringLiteral("_b.ddd"), QStringLiteral("c.ddd")});

    // The context holds plain pointers to the connection, the user record, the client and the
    // settings. These objects are declared earlier in the test and so outlive the run.
    TAutoSerienimportKontext k;
    k.Connection = dm.Connection();
    k.Benutzer = &benutzer.Rec;
    k.Mandant = &mandant;
    k.SystemEinstellungen = &s;
    int laeufe = 0;
    TSerienimportZaehler gezaehlt;
    AutoImport::Hooks h;
    QString status;
    // The hook needs the import object, but the object takes the hook in its constructor. The
    // pointer closes this circle: it is set right after construction and before the first cycle.
    const AutoImport *zyklus = nullptr;
    h.status = [&](const QString &text, bool) { status = text; };
    h.serienimport = [&](bool) -> std::optional<TSerienimportZaehler> {
        ++laeufe;
        // Station and identifier are taken from the running cycle, so the batch import works under
        // the same identity as the claim.
        k.Station = zyklus->Station();
        k.Kennung = zyklus->Kennung();
        gezaehlt = runAutoBatchImport(k);
        return gezaehlt;
    };
    AutoImport a(dm.Connection(), QStringLiteral("ADMIN"), h);
    zyklus = &a;
    TAutoImportEinstellungen e;
    e.Verzeichnis = autoDir;
    e.ImportVerzeichnis = importDir;
    a.SetEinstellungen(e);
    // Importiert says that the batch import ran, not that anything was archived; the counts below
    // tell that.
    EXPECT_EQ(a.SetAutoImportAktiv(), TAutoImportZyklus::Importiert);
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(gezaehlt.Archiviert, 0);
    // Two and not three: c.ddd has no underscore and is left to the parking.
    EXPECT_EQ(gezaehlt.Fehlerhaft, 2);
    // Both were read and refused: the label says so instead of "nothing to import".
    EXPECT_EQ(status, QStringLiteral("Automatischer Dateiimport: 2 Datei(en) nicht importiert"));
    EXPECT_EQ(QDir(autoDir).entryList({QStringLiteral("*.ddd")}, QDir::Files, QDir::Name),
              QStringList({QStringLiteral("_a.ddd"), QStringLiteral("_b.ddd")}));
    // The run's protocol lies beside the files.
    EXPECT_EQ(QDir(autoDir).entryList({QStringLiteral("DROVANA_IMPORT_*.log")}, QDir::Files).size(),
              1);
    EXPECT_EQ(Inhalt(importDir), QStringList({QStringLiteral("c.ddd")}));
    dm.CloseDatabase();
    // The name of the settings file applies to the whole process, so it is reset for the tests
    // that follow.
    SetIniFileName(QString());
}
