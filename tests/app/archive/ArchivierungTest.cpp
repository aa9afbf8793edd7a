#include "ArchivFixture.h"

#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_ArchivierungFK.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

/** The archive name of the sample card by the card-reader template, download time of 2023. */
QString KartenArchivname(const char *zeit)
{
    return QStringLiteral("CR_%1_T_TEST_SURNAME_%2.DDD").arg(QLatin1String(zeit), Kartennummer);
}

class ArchivEngine : public TArchivTest
{
};

/** One plugged download key (a folder of the test) for as long as it lives. */
class GesteckterDownloadKey final : public TLaufwerksliste
{
public:
    explicit GesteckterDownloadKey(const QString &wurzel) : m_wurzel(wurzel) {}
    std::vector<TLaufwerk> Laufwerke() const override
    {
        return {{m_wurzel, QStringLiteral("DOWNLOADKEY"), true}};
    }

private:
    QString m_wurzel;
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivEngine, AllEngines, PrintEngine);

} // namespace

// The real vehicle-unit download and a card file made of the real card's files, archived: each
// file lies under its tenant's template name, with linked rows.
TEST_P(ArchivEngine, ArchivesTheSampleDownloads)
{
    const QByteArray fe = Datei(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_EQ(fe.size(), 103348);
    const QString feQuelle = writeOut(QStringLiteral("download.ddd"), fe);
    const QByteArray karte = Kartendatei();
    const QString kQuelle = writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), karte);

    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, feQuelle));
    ASSERT_TRUE(loadCard(*h, kQuelle));
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(h->StatusFE.Archiviert);
    EXPECT_FALSE(h->StatusFK.Archiviert) << "one call archives the vehicle unit only";
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(h->StatusFK.Archiviert);

    // Vehicle unit: download time 2022-09-07 10:09:25, Spain (E) 5104JNL, its VIN.
    const QString feName = QStringLiteral("M_20220907_100925_E-5104JNL_LZYTCTE60F1047099.DDD");
    QFile feArchiv(QDir(Archiv()).filePath(feName));
    ASSERT_TRUE(feArchiv.open(QIODevice::ReadOnly))
        << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(feArchiv.readAll(), fe);
    EXPECT_FALSE(QFileInfo::exists(feQuelle));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("download.AAA"))));

    const int idFahrzeug = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE WHERE VIN = :V"),
                                  {QStringLiteral("LZYTCTE60F1047099")});
    EXPECT_GT(idFahrzeug, 0);
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT RegNr FROM FAHRZEUGE WHERE ID = :I"), {idFahrzeug}).trimmed(),
        QStringLiteral("5104JNL"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT RegLand FROM FAHRZEUGE WHERE ID = :I"), {idFahrzeug}),
              15);
    const int idFe =
        Anzahl(QStringLiteral("SELECT ID FROM ARCHIVDATEIEN WHERE Dateiname = :N"), {feName});
    EXPECT_GT(idFe, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT ID_Fahrzeug FROM ARCHIVDATEIEN WHERE ID = :I"), {idFe}),
              idFahrzeug);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Herkunft FROM ARCHIVDATEIEN WHERE ID = :I"), {idFe}),
              8);
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT Dateipfad FROM ARCHIVDATEIEN WHERE ID = :I"), {idFe}).trimmed(),
        QStringLiteral("archiv/m0001"));
    // 30 activity days, 31 July to 29 August 2022, each linked to the file.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Satzart = 100 AND "
                                    "ID_Fahrzeug = :F AND ID_ArchivDatei = :A"),
                     {idFahrzeug, idFe}),
              30);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Satzart = 100 AND Datum >= :V "
                                    "AND Datum <= :B"),
                     {DateTimeToQDateTime(EncodeDateTime(2022, 7, 31)),
                      DateTimeToQDateTime(EncodeDateTime(2022, 8, 29))}),
              30);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF WHERE ID_ArchivDateien = :A"),
               {idFe}),
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_ArchivDatei = :A"), {idFe}));
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Satzart = 210")), 0)
        << "the cards of the download have their days";

    // Card: download time from the file name, holder's initial and surname, card number.
    const QString kName = KartenArchivname("20230101_120000");
    QFile kArchiv(QDir(Archiv()).filePath(kName));
    ASSERT_TRUE(kArchiv.open(QIODevice::ReadOnly))
        << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(kArchiv.readAll(), karte);
    EXPECT_TRUE(QFileInfo::exists(
        QDir(m_import).filePath(QStringLiteral("CR_20230101_120000_import.AAA"))));
    const int idKarte = Anzahl(QStringLiteral("SELECT ID FROM KARTEN WHERE Kartennummer = :K AND "
                                              "Mitgliedsstaat = :M"),
                               {Kartennummer, Finnland});
    EXPECT_GT(idKarte, 0);
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT Nachname FROM KARTEN WHERE ID = :I"), {idKarte}).trimmed(),
        QStringLiteral("TEST_SURNAME"));
    const int idK =
        Anzahl(QStringLiteral("SELECT ID FROM ARCHIVDATEIEN WHERE Dateiname = :N"), {kName});
    EXPECT_GT(idK, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT ID_Karte FROM ARCHIVDATEIEN WHERE ID = :I"), {idK}),
              idKarte);
    const int tage = Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Satzart = 300 AND "
                                           "ID_Karte = :K AND ID_ArchivDatei = :A"),
                            {idKarte, idK});
    EXPECT_GT(tage, 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF WHERE ID_ArchivDateien = :A"),
               {idK}),
        tage);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Satzart = 300 AND Ende < Beginn")),
        0);

    // Each run names its archive file once, and before it reports the renamed source.
    for (const QString &name : {feName, kName}) {
        SCOPED_TRACE(name.toStdString());
        const QString zeile = QStringLiteral("Archivdatei: ") + QDir(Archiv()).filePath(name);
        EXPECT_EQ(m_status.count(zeile), 1) << m_status.join(QLatin1Char('\n')).toStdString();
        const qsizetype umbenannt = m_status.indexOf(QRegularExpression(
            QStringLiteral("\\(113\\) .*%1.*")
                .arg(name == feName ? QStringLiteral("download") : QStringLiteral("CR_2023"))));
        EXPECT_LT(m_status.indexOf(zeile), umbenannt)
            << m_status.join(QLatin1Char('\n')).toStdString();
    }
}

// The tenant rules and the whitelist decide by result code and LetzterFehler; a second run of
// the same file is a duplicate.
TEST_P(ArchivEngine, TenantRulesWhitelistAndDuplicates)
{
    {
        tuWhitelistAutoimport w(&m_connection);
        w.ClearSatz();
        w.Rec.KartenNr = Kartennummer;
        w.Rec.Mandant = 2;
        w.InsertSatz();
        ASSERT_EQ(w.GetFehlercode(), 0);
    }
    const struct
    {
        const char *why;
        int regel, quelle;
        const char *datei;
        ArchiveResult ergebnis;
        int mandant; // tenant of the new archive row, 0: none
        int phase, code;
    } cases[] = {
        {"login rule", 0, 0, "CR_20230101_100000_a.DDD", ArchiveResult::Archived, 1, 0, 0},
        {"file-name rule is not applied by hand", 1, 0, "0002CR_20230102_100000.DDD",
         ArchiveResult::Archived, 1, 0, 0},
        {"file-name rule in a batch", 1, 1, "0002CR_20230103_100000.DDD", ArchiveResult::Archived,
         2, 0, 0},
        {"batch file without tenant: login tenant", 1, 1, "CR_20230104_100000_b.DDD",
         ArchiveResult::Archived, 1, 0, 0},
        {"automatic import without tenant: refused", 1, 2, "CR_20230105_100000_c.DDD",
         ArchiveResult::RefusedByTenantRule, 0, 0, 0},
        {"whitelist names the tenant", 2, 2, "CR_20230106_100000_d.DDD", ArchiveResult::Archived, 2,
         0, 0},
        {"the same file again", 0, 0, "CR_20230101_100000_a.DDD", ArchiveResult::CardFailed, 0, 0,
         -3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const int vorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN"));
        const QString quelle = writeOut(QString::fromLatin1(c.datei), Kartendatei());
        auto h = Halter();
        h->MandantRegel = c.regel;
        h->Quelle = c.quelle;
        ASSERT_TRUE(loadCard(*h, quelle));
        m_fehler.clear();
        EXPECT_EQ(h->Archiviere(), c.ergebnis) << m_fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m_mandantObj->Rec.Mandant, 1) << "the login tenant is restored";
        EXPECT_EQ(h->LetzterFehler.Phase, c.phase);
        EXPECT_EQ(h->LetzterFehler.Code, c.code);
        const int nachher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN"));
        EXPECT_EQ(nachher - vorher, c.mandant ? 1 : 0);
        if (c.mandant) {
            EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM ARCHIVDATEIEN WHERE ID = "
                                            "(SELECT MAX(ID) FROM ARCHIVDATEIEN)")),
                      c.mandant);
        }
        if (c.ergebnis == ArchiveResult::RefusedByTenantRule)
            EXPECT_TRUE(QFileInfo::exists(quelle)) << "a refused file stays where it is";
        if (c.ergebnis == ArchiveResult::CardFailed) {
            EXPECT_TRUE(m_fehler.contains(
                QStringLiteral("(062) Zu erzeugende Archivdatei ist bereits vorhanden!")));
            EXPECT_TRUE(h->ArchivdateiVorhanden);
        }
    }
}

TEST_P(ArchivEngine, UnknownCardInTheWhitelistGoesToTheAutomaticImport)
{
    QStringList neu;
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        const QString name = QStringLiteral("CR_2023020%1_100000_w.DDD").arg(lauf + 1);
        const QString quelle = writeOut(name, Kartendatei());
        auto h = Halter();
        h->MandantRegel = TDTGDaten::RegelWhitelist;
        h->Quelle = TDTGDaten::QuelleHand;
        h->WhitelistNeu = &neu;
        ASSERT_TRUE(loadCard(*h, quelle));
        EXPECT_EQ(h->Archiviere(), ArchiveResult::Failed);
        EXPECT_EQ(h->LetzterFehler.Phase, 0);
        EXPECT_EQ(h->LetzterFehler.Code, -6);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT WHERE KartenNr "
                                        "= :K AND Mandant = 0 AND Bereich = 0"),
                         {Kartennummer}),
                  1)
            << "one row per key and run";
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 0);
        // Packed under its archive name into the automatic-import folder; the source is gone.
        EXPECT_FALSE(QFileInfo::exists(quelle));
        EXPECT_TRUE(QFileInfo::exists(
            QDir(m_autoImport)
                .filePath(KartenArchivname(lauf == 0 ? "20230201_100000" : "20230202_100000")
                              .replace(QStringLiteral(".DDD"), QStringLiteral(".hvc")))))
            << Dateien(m_autoImport).join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(neu, QStringList{Kartennummer});
}

// A template that cleans to a name meaning the folder itself or its parent archives nothing.
TEST_P(ArchivEngine, UnusableNameFailsWith063)
{
    for (const char *maske : {"..", ".", "<VRN>"}) {
        SCOPED_TRACE(maske);
        m_mandantObj->Rec.Dateimaske_KartenLeser = QString::fromLatin1(maske);
        m_mandantObj->UpdateSatz();
        const QString quelle = writeOut(QStringLiteral("CR_20230301_100000_x.DDD"), Kartendatei());
        auto h = Halter();
        ASSERT_TRUE(loadCard(*h, quelle));
        m_fehler.clear();
        EXPECT_EQ(h->Archiviere(), ArchiveResult::CardFailed);
        EXPECT_EQ(h->LetzterFehler.Phase, 0);
        EXPECT_EQ(h->LetzterFehler.Code, -7);
        EXPECT_TRUE(
            m_fehler.contains(QStringLiteral("(063) Archivdatei konnte nicht erzeugt werden!")));
        EXPECT_EQ(Zeilen(),
                  QStringLiteral("ARCHIVDATEIEN=0 KARTEN=0 FAHRZEUGE=0 TAGE=0 TAGEDATEIENREF=0"));
        EXPECT_TRUE(QFileInfo::exists(quelle));
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral("archiv/")), QStringList());
    }
}

// A statement or the copy fails in each phase of a run: no row, no archive file, and the
// source file as it was.
TEST_P(ArchivEngine, FailureInEachPhaseLeavesNothing)
{
    const auto spalteWeg = [&](const char *tabelle, const char *spalte) {
        const QString sql = m_db->Engine() == TEngine::Firebird
                                ? QStringLiteral("ALTER TABLE %1 DROP %2")
                                : QStringLiteral("ALTER TABLE %1 DROP COLUMN %2");
        QSqlQuery q(m_connection.SqlDatabase());
        const bool ok = q.exec(sql.arg(QLatin1String(tabelle), QLatin1String(spalte)));
        if (!ok)
            ADD_FAILURE() << q.lastError().text().toStdString();
        return ok;
    };
    const auto neuAnlegen = [&](const char *tabelle) {
        QSqlQuery q(m_connection.SqlDatabase());
        q.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabelle)));
        const TRecTabellen *t = findTable(QString::fromLatin1(tabelle));
        return t && Exec(t->CreateSQL);
    };
    const struct
    {
        const char *why;
        const char *tabelle; // null: the copy fails
        const char *spalte;
        int phase;
    } cases[] = {
        {"archive-file row", "ARCHIVDATEIEN", "ArchivBenutzer", 0},
        {"card row", "KARTEN", "ErfGrund", 1},
        {"day rows", "TAGE", "Bemerkung", 3},
        {"copy into the archive (disk full)", nullptr, nullptr, -1},
    };
    const QString name = KartenArchivname("20230401_100000");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray inhalt = Kartendatei();
        const QString quelle = writeOut(QStringLiteral("CR_20230401_100000_f.DDD"), inhalt);
        if (c.tabelle) {
            ASSERT_TRUE(spalteWeg(c.tabelle, c.spalte));
        } else {
            // The temporary copy is written to a device that reports a full disk.
            ASSERT_TRUE(QDir().mkpath(Archiv()));
            ASSERT_TRUE(QFile::link(
                QStringLiteral("/dev/full"),
                QDir(Archiv()).filePath(QLatin1Char('.') + name + QStringLiteral(".tmp"))));
        }
        auto h = Halter();
        ASSERT_TRUE(loadCard(*h, quelle));
        EXPECT_EQ(h->Archiviere(), ArchiveResult::CardFailed);
        if (c.phase >= 0)
            EXPECT_EQ(h->LetzterFehler.Phase, c.phase);
        if (c.tabelle)
            ASSERT_TRUE(neuAnlegen(c.tabelle));
        EXPECT_EQ(Zeilen(),
                  QStringLiteral("ARCHIVDATEIEN=0 KARTEN=0 FAHRZEUGE=0 TAGE=0 TAGEDATEIENREF=0"));
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".DDD")), QStringList());
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".tmp")), QStringList());
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inhalt);
        EXPECT_EQ(Dateien(m_import), QStringList{QStringLiteral("CR_20230401_100000_f.DDD")});
    }
}

// A plugged download key deletes the sources that lie on it; a file imported from another folder
// at the same time is renamed as always and never deleted.
TEST_P(ArchivEngine, OnlyASourceOnThePluggedDownloadKeyIsDeleted)
{
    const QString key = m_dir.filePath(QStringLiteral("stick/download"));
    ASSERT_TRUE(QDir().mkpath(key));
    writeOut(QStringLiteral("config.xml"), "<config/>", key);
    SetLaufwerksliste(
        std::make_shared<GesteckterDownloadKey>(m_dir.filePath(QStringLiteral("stick"))));
    struct Abziehen
    {
        ~Abziehen() { SetLaufwerksliste(nullptr); }
    } abziehen;

    const QString feQuelle =
        writeOut(QStringLiteral("download.ddd"), Datei(QStringLiteral("vu-gen1-a.ddd")));
    const QString kQuelle =
        writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), Kartendatei(), key);
    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, feQuelle));
    ASSERT_TRUE(loadCard(*h, kQuelle));
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();

    EXPECT_FALSE(QFileInfo::exists(feQuelle));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("download.AAA"))))
        << "a file of the import folder is renamed, not deleted";
    EXPECT_FALSE(QFileInfo::exists(kQuelle));
    EXPECT_FALSE(
        QFileInfo::exists(QDir(key).filePath(QStringLiteral("CR_20230101_120000_import.AAA"))));
    EXPECT_TRUE(m_status.contains(QStringLiteral(
        "(269) Eingelesene Datei \"CR_20230101_120000_import.DDD\" auf Downloadkey gelöscht")))
        << m_status.join(QLatin1Char('\n')).toStdString();
}

// The archive copy of a card holds the very bytes that were loaded and checked (the rows and
// their check value describe them), owner-only from its first byte: a copy half-written by a
// dead run and left world-readable under the temporary name is replaced, and the source that
// changed on disk after loading does not leak into the archive.
TEST_P(ArchivEngine, TheCardCopyIsTheLoadedFileOwnerOnly)
{
    const QByteArray karte = Kartendatei();
    const QString kQuelle = writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), karte);
    const QString kName = KartenArchivname("20230101_120000");
    ASSERT_TRUE(QDir().mkpath(Archiv()));
    const QString rest = QDir(Archiv()).filePath(QLatin1Char('.') + kName + QStringLiteral(".tmp"));
    {
        QFile f(rest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(karte.size() * 2, 'x'));
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    auto h = Halter();
    ASSERT_TRUE(loadCard(*h, kQuelle));
    {
        QFile f(kQuelle); // changed after the loading
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(karte.size(), '\0'));
    }
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();

    const QString archivdatei = QDir(Archiv()).filePath(kName);
    QFile f(archivdatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(f.readAll(), karte);
    EXPECT_EQ(QFile::permissions(archivdatei) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(rest));
}
