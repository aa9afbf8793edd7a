#include "un_ArchivHilfen.h"

#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_Registry.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace TestEngines;

namespace {

/** The stand-in volume list: real folders in a temporary directory, with labels. */
class TTestLaufwerke final : public TLaufwerksliste
{
public:
    std::vector<TLaufwerk> liste;
    std::vector<TLaufwerk> Laufwerke() const override { return liste; }
};

void LegeAn(const QString &pfad, bool datei = false)
{
    if (datei) {
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    } else {
        ASSERT_TRUE(QDir().mkpath(pfad));
    }
}

} // namespace

TEST(FindeDownloadKey, FirstMatchingRemovableVolumeWins)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const auto wurzel = [&](const char *n) { return tmp.filePath(QString::fromLatin1(n)); };
    LegeAn(wurzel("d/download"));
    LegeAn(wurzel("e/download"));
    LegeAn(wurzel("f/DIGIDOWN/VU"));
    LegeAn(wurzel("g/DSCollect"));
    LegeAn(wurzel("g/DSEXPORT.TXT"), true);
    LegeAn(wurzel("h/DSCollect"));
    LegeAn(wurzel("c/download"));

    const struct
    {
        const char *why;
        std::vector<TLaufwerk> laufwerke;
        int modus;
        QString erwartet; // empty: not found, directory unchanged
    } cases[] = {
        {"two DOWNLOADKEY volumes: the lower root wins",
         {{wurzel("e"), QStringLiteral("DOWNLOADKEY"), true},
          {wurzel("d"), QStringLiteral("downloadkey"), true}},
         0,
         wurzel("d/download/")},
        {"a fixed disk with the label does not count",
         {{wurzel("c"), QStringLiteral("DOWNLOADKEY"), false}},
         0,
         QString()},
        {"OPTAC gives the root", {{wurzel("e"), QStringLiteral("OPTAC"), true}}, 0, wurzel("e/")},
        {"DIGIDOWN mode 0 falls back to VU",
         {{wurzel("f"), QStringLiteral("DIGIDOWN"), true}},
         0,
         wurzel("f/DIGIDOWN/VU/")},
        {"DIGIDOWN mode 1 needs CARD",
         {{wurzel("f"), QStringLiteral("DIGIDOWN"), true}},
         1,
         QString()},
        {"DIGIDOWN without CARD does not count, the next volume is asked",
         {{wurzel("f"), QStringLiteral("DIGIDOWN"), true},
          {wurzel("g"), QStringLiteral("TACHODRIVE"), true}},
         1,
         QString()},
        {"unlabelled volume with DSEXPORT.TXT",
         {{wurzel("g"), QString(), true}},
         0,
         wurzel("g/DSCollect/")},
        {"unlabelled volume without DSEXPORT.TXT", {{wurzel("h"), QString(), true}}, 0, QString()},
        {"other labels are ignored",
         {{wurzel("d"), QStringLiteral("USBSTICK"), true}},
         0,
         QString()},
    };
    auto liste = std::make_shared<TTestLaufwerke>();
    SetLaufwerksliste(liste);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        liste->liste = c.laufwerke;
        QString dir = QStringLiteral("/unveraendert/");
        const bool gefunden = FindeDownloadKey(dir, c.modus);
        EXPECT_EQ(gefunden, !c.erwartet.isEmpty());
        EXPECT_EQ(dir, c.erwartet.isEmpty() ? QStringLiteral("/unveraendert/") : c.erwartet);
    }
    SetLaufwerksliste(nullptr);
}

TEST(WindowsRoutinen, AnswerEmpty)
{
    EXPECT_EQ(GetLaufwerksname(QLatin1Char('c')), QString());
    EXPECT_EQ(GetFirebirdVerzeichnis(0), QString());
    EXPECT_EQ(GetFirebirdVerzeichnis(1), QString());
    EXPECT_EQ(GetFirebirdClientVersion(), QString());
}

TEST(DBWartungLog, MarkerIsWrittenAndRemovedInEveryLanguage)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString db = tmp.filePath(QStringLiteral("drovana.abs"));
    // Another language than the default is active: the marker still guards the database.
    AddLanguageText(QStringLiteral("Archivierung"), QStringLiteral("Archiving"));
    for (const char *operation : {"Backup", "Restore", "DBReorg", "TerminalRecall"}) {
        SCOPED_TRACE(operation);
        ASSERT_TRUE(CreateDBWartungLog(db, QString::fromLatin1(operation)));
        EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("drovana.Backup"))));
        EXPECT_EQ(readDbMaintenanceLog(db), QString::fromLatin1(operation));
        EXPECT_TRUE(DeleteDBWartungLog(db));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("drovana.Backup"))));
    }
    EXPECT_TRUE(DeleteDBWartungLog(db)) << "no marker: nothing to remove is no failure";
    ClearLanguageTexts();
}

TEST(TObjTag, ColourFollowsTheKindsOfTheDay)
{
    const struct
    {
        const char *why;
        std::vector<int> arten;
        std::uint32_t farbe;
    } cases[] = {
        {"nothing", {}, 0xE6E6E6},
        {"one vehicle file", {100}, 0xFFFF00},
        {"card through vehicle unit", {200}, 0xFFFF00},
        {"card seen in a vehicle-unit file", {210}, 0x008080},
        {"card from a card reader", {300}, 0x808000},
        {"card reader and vehicle-unit file", {300, 210}, 0x008000},
        {"other times only", {400}, 0x00FFFF},
        {"chart disc only", {1000}, 0x808080},
        {"status file does not count a file", {120}, 0xFFFF00},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TObjTag tag;
        int n = 0;
        for (const int art : c.arten) {
            TRecTagesdaten rec;
            rec.Satzart = art;
            rec.Dateiname = QStringLiteral("f%1.DDD").arg(n++);
            rec.Dateipfad = QStringLiteral("/archiv/m0001");
            tag.AddTagesdaten(rec);
        }
        EXPECT_EQ(tag.GetFarbe(), c.farbe);
    }

    TObjTag tag;
    TRecTagesdaten rec;
    rec.Satzart = 100;
    rec.Dateipfad = QStringLiteral("/archiv/m0001");
    rec.Herkunft = 8;
    rec.Beginn = 10.25;
    rec.Ende = 10.5;
    rec.Dateiname = QStringLiteral("a.DDD");
    tag.AddTagesdaten(rec);
    tag.AddTagesdaten(rec); // the same file again is listed and counted once
    rec.Dateiname = QStringLiteral("b.DDD");
    rec.Beginn = 10.1;
    rec.Ende = 10.9;
    tag.AddTagesdaten(rec);
    EXPECT_EQ(tag.AnzahlDateien, 2);
    EXPECT_EQ(tag.Dateiliste, QStringLiteral("8~/archiv/m0001/a.DDD|8~/archiv/m0001/b.DDD|"));
    EXPECT_EQ(tag.GetFarbe(), 0x008000u);
    EXPECT_DOUBLE_EQ(tag.Beginn, 10.1);
    EXPECT_DOUBLE_EQ(tag.Ende, 10.9);
}

TEST(ArchivHilfen, TextsAndNames)
{
    // The worked example of the thousands format.
    EXPECT_EQ(FormatTausender(1234567, true, 12), QStringLiteral("   1 234 567 km"));
    EXPECT_EQ(VerbindeText(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(VerbindeText(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a, b"));
    EXPECT_EQ(GetLandIndex(QStringLiteral("826")), 1);
    EXPECT_EQ(GetLandIndex(QStringLiteral("208")), 9);
    EXPECT_EQ(GetLandIndex(QString()), 0);
    EXPECT_EQ(GetLandIndex(QStringLiteral("276")), -1);
    EXPECT_TRUE(IsErweitertesSystemLand(QString()));
    EXPECT_FALSE(IsErweitertesSystemLand(QStringLiteral("528")));
    EXPECT_TRUE(IsSprachkombinationGueltig(QStringLiteral("00672"), QStringLiteral("442")));
    EXPECT_FALSE(IsSprachkombinationGueltig(QStringLiteral("00276"), QStringLiteral("442")));
    EXPECT_EQ(GetHerkunftKurztext(12), QStringLiteral("S-Datei"));
    EXPECT_EQ(GetHerkunftText(9), QStringLiteral("Manuelle Daten "));
    EXPECT_EQ(GetHerkunftText(99), QStringLiteral("Unbekannte Datenherkunft"));
    EXPECT_EQ(GetBackupZipName(QStringLiteral("/b"), EncodeDateTime(2011, 3, 5, 14, 7, 9)),
              QStringLiteral("/b/DROVANA_20110305_140709.zip"));
    EXPECT_TRUE(
        GetMandantBackupZipName(7, EncodeDateTime(2011, 3, 5, 14, 7, 9), EncodeDateTime(2011, 3, 4))
            .endsWith(QStringLiteral("/backup/DROVANA_M0007_20110304_20110305_140709.zip")));
    EXPECT_TRUE(GetTempVerzeichnis(QStringLiteral("../x")).endsWith(QStringLiteral("/temp/..-x/")))
        << "a user name names no other folder";
    std::uint8_t low = 0, high = 0;
    GetNibbles(0xA7, low, high);
    EXPECT_EQ(low, 0x7);
    EXPECT_EQ(high, 0xA);
}

// ---------------------------------------------------------------------------------------------
class ArchivHilfenEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("WHITELISTAUTOIMPORT"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("MANDANT")});
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivHilfenEngine, AllEngines, PrintEngine);

TEST_P(ArchivHilfenEngine, BuildOderBedingungBindsItsValues)
{
    for (const char *nr : {"DF00000000000001", "x' OR '1'='1", "DF00000000000003"}) {
        tuWhitelistAutoimport w(&m_connection);
        w.ClearSatz();
        w.Rec.KartenNr = QString::fromLatin1(nr);
        w.InsertSatz();
        ASSERT_EQ(w.GetFehlercode(), 0) << w.GetFehlertext().toStdString();
    }
    const struct
    {
        const char *why;
        QString werte;
        int anzahl;
    } cases[] = {
        {"two numbers", QStringLiteral("DF00000000000001;;DF00000000000003"), 2},
        {"a value that would be SQL is only a value", QStringLiteral("zz' OR '1'='1"), 0},
        {"the odd value matches itself", QStringLiteral("x' OR '1'='1"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QVariantList werte;
        const QString bedingung = BuildOderBedingung(QStringLiteral("KartenNr"), c.werte, werte);
        EXPECT_FALSE(bedingung.contains(QLatin1Char('\'')));
        EXPECT_EQ(
            Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT WHERE") + bedingung,
                   werte),
            c.anzahl);
    }
}

TEST_P(ArchivHilfenEngine, ComboGetsTheTenantsDistinctValuesInOrder)
{
    const struct
    {
        int mandant;
        const char *bereich;
    } zeilen[] = {{1, "TRANSFER"}, {1, "ALLGEMEIN"}, {1, "TRANSFER"}, {1, ""}, {2, "ANDERS"}};
    for (const auto &z : zeilen) {
        tuLogbuch log(&m_connection);
        log.Mandant = z.mandant;
        log.Benutzer = QStringLiteral("TEST");
        log.Bereich = QString::fromLatin1(z.bereich);
        log.Stufe = 10;
        log.Meldung = QStringLiteral("Zeile");
        log.InsertMeldung();
    }
    QStringList combo{QStringLiteral("alt")};
    FillComboAusTabelle(combo, QStringLiteral("Bereich"), QStringLiteral("LOGBUCH"), 1);
    EXPECT_EQ(combo, QStringList({QStringLiteral("ALLGEMEIN"), QStringLiteral("TRANSFER")}));
    FillComboAusTabelle(combo, QStringLiteral("Bereich"), QStringLiteral("LOGBUCH"), 3);
    EXPECT_TRUE(combo.isEmpty()) << "a tenant without rows gives an empty list";
    combo = QStringList{QStringLiteral("alt")};
    FillComboAusTabelle(combo, QStringLiteral("Bereich from LOGBUCH --"), QStringLiteral("LOGBUCH"),
                        1);
    EXPECT_TRUE(combo.isEmpty()) << "a column that is no plain name reads nothing";
}

TEST_P(ArchivHilfenEngine, AutomaticImportClaim)
{
    int id = 11;
    ASSERT_TRUE(BelegeAutoImport(&m_connection, id, QStringLiteral("STATION-A")));
    int idB = 22;
    EXPECT_FALSE(BelegeAutoImport(&m_connection, idB, QStringLiteral("STATION-B")));
    EXPECT_EQ(idB, 11) << "the loser learns the holder's id";
    id = 11;
    EXPECT_TRUE(BelegeAutoImport(&m_connection, id, QStringLiteral("STATION-A")))
        << "the holder renews its claim";

    // A claim older than one hour is taken over by any station.
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("UPDATE EINSTELLUNGEN SET Wert_Datum = :D WHERE Mandant = 0 AND "
                            "Schluessel = 'AUTOIMPORT.AKTIV'"));
    q.ParamByName(QStringLiteral("D")).SetAsDateTime(Now() - 2.0 / 24);
    ASSERT_TRUE(q.ExecSQL());
    idB = 22;
    EXPECT_TRUE(BelegeAutoImport(&m_connection, idB, QStringLiteral("STATION-B")));
    id = 11;
    EXPECT_FALSE(BelegeAutoImport(&m_connection, id, QStringLiteral("STATION-A")));
    EXPECT_EQ(id, 22);

    GibAutoImportFrei(&m_connection, QStringLiteral("STATION-B"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                    "Schluessel = 'AUTOIMPORT.AKTIV'")),
              0);
}

TEST_P(ArchivHilfenEngine, TwoStationsNeverBothWinTheClaim)
{
    // Each station has its own connection to the same database; in every round both claim at
    // once, and exactly one of them may win.
    const auto station = [&](int nr, std::atomic<int> &start, int runde, bool &gewonnen) {
        THvbConnection c;
        m_db->Configure(c);
        ASSERT_TRUE(c.Connect()) << c.LastErrorText().toStdString();
        ++start;
        while (start.load() < 2)
            std::this_thread::yield();
        int id = runde * 10 + nr;
        gewonnen = BelegeAutoImport(&c, id, QStringLiteral("STATION-%1").arg(nr));
        c.Disconnect();
    };
    for (int runde = 0; runde < 8; ++runde) {
        SCOPED_TRACE(runde);
        std::atomic<int> start{0};
        bool a = false, b = false;
        std::thread ta([&] { station(1, start, runde, a); });
        std::thread tb([&] { station(2, start, runde, b); });
        ta.join();
        tb.join();
        EXPECT_NE(a, b) << "exactly one station holds the claim";
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Mandant = 0 "
                                        "AND Schluessel = 'AUTOIMPORT.AKTIV'")),
                  1);
        GibAutoImportFrei(&m_connection, QStringLiteral("TEST"));
    }
}

TEST(ArchivHilfen, ExtendedSystemFollowsTheConfiguredLanguage)
{
    QTemporaryDir dir;
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    const struct
    {
        const char *sprache;
        bool erweitert;
    } cases[] = {{"276", true}, {"250", true}, {"208", true}, {"616", false}, {"528", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sprache);
        TRegistryIni r;
        ASSERT_TRUE(r.OpenKey(RegistryKeyDrovana(), true));
        r.WriteString(QStringLiteral("Language"), QString::fromLatin1(c.sprache));
        EXPECT_EQ(IsErweitertesSystem(), c.erweitert);
    }
    TRegistryIni::SetFileName(QString());
    SetIniFileName(QString());
}
