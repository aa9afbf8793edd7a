// The selection of archive files by scope, origin, chosen drivers and period, the checks of a
// dispatch with their messages, and the packing of attachments into a zip that opens only with
// the recipient's password and never holds the settings file.

#include "fo_AuswahlArchivdateien_logic.h"
#include "fo_EMailVersand_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSql.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

using ArchiveMail::Auswahl;
using ArchiveMail::TObjDatei;

// Midnight of the given day as a TDateTime, so the rows of the fixture and the periods of the
// tests are written in whole days with no time part. That matters for the last day of a period,
// whose bound is then the start of that day and not its end.
TDateTime Day(int y, int m, int d)
{
    return QDateTimeToDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Gives each test its own embedded database with eight rows in ARCHIVDATEIEN, and a folder holding
// the matching files for all but row 2. The tests query through ArchiveMail on this connection and
// compare with the fixed ids of the rows, so a changed row shifts the expected lists in both
// tests. The temporary directory is declared before the data module: members are destroyed in
// reverse order, so the database object goes before its folder is removed.
class ArchiveMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-built archive.
        ASSERT_TRUE(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("archiv"));
        QDir().mkpath(m_archive);
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        // The order counts: settings, configuration, creation of the database, opening. Only then
        // can Exec create the table.
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        ASSERT_TRUE(Exec(findTable(QStringLiteral("ARCHIVDATEIEN"))->CreateSQL));
        // id, origin, card, vehicle, activity from/to (0: none), archived.
        struct Row
        {
            // -1 means no card or no vehicle. Row 6 has neither, and its origin 9 belongs to none
            // of the scopes tested.
            int id, herkunft, karte, fahrzeug;
            // Row 5 has 0 for both activity dates, so only its archive date, 15 November, can
            // place it in a period.
            TDateTime von, bis, archiv;
        } rows[] = {
            {1, 3, 10, -1, Day(2026, 11, 2), Day(2026, 11, 30), Day(2026, 12, 1)},
            {2, 6, 11, -1, Day(2026, 11, 5), Day(2026, 11, 6), Day(2026, 11, 7)},
            {3, 4, 10, -1, Day(2026, 11, 5), Day(2026, 11, 6), Day(2026, 11, 7)},
            {4, 7, -1, 20, Day(2026, 11, 10), Day(2026, 11, 11), Day(2026, 11, 12)},
            {5, 8, -1, 21, 0, 0, Day(2026, 11, 15)},
            {6, 9, -1, -1, Day(2026, 11, 10), Day(2026, 11, 11), Day(2026, 11, 12)},
            {7, 3, 10, -1, Day(2026, 9, 1), Day(2026, 9, 30), Day(2026, 10, 1)},
            {8, 3, 12, -1, Day(2026, 10, 1), Day(2027, 1, 1), Day(2027, 1, 2)},
        };
        for (const Row &r : rows) {
            THvbQuery q;
            q.SetConnection(m_dm.Connection());
            q.SetSQL(QStringLiteral(
                "INSERT INTO ARCHIVDATEIEN (ID, Mandant, Herkunft, Dateiname, DateiPfad, "
                "ID_Karte, ID_Fahrzeug, AktivitaetVon, AktivitaetBis, ArchivDatum) VALUES (:ID, "
                "1, :H, :N, :P, :K, :F, :V, :B, :A)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
            q.ParamByName(QStringLiteral("H")).SetAsInteger(r.herkunft);
            // The name follows from the id, F1.DDD to F8.DDD; the tests rely on this to tell which
            // file they hold.
            q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("F%1.DDD").arg(r.id));
            q.ParamByName(QStringLiteral("P")).SetAsString(m_archive);
            q.ParamByName(QStringLiteral("K")).SetAsInteger(r.karte);
            q.ParamByName(QStringLiteral("F")).SetAsInteger(r.fahrzeug);
            q.ParamByName(QStringLiteral("V")).SetAsDateTime(r.von);
            q.ParamByName(QStringLiteral("B")).SetAsDateTime(r.bis);
            q.ParamByName(QStringLiteral("A")).SetAsDateTime(r.archiv);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            // Row 2 keeps its database row but gets no file, which is the case of a listed file
            // missing from the archive.
            if (r.id != 2) {
                QFile f(QDir(m_archive).filePath(QStringLiteral("F%1.DDD").arg(r.id)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                // The size tells the files apart: row 1 gets 100 bytes, row 8 gets 800.
                f.write(QByteArray(100 * r.id, char('a' + r.id)));
            }
        }
    }
    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }
    // Returns the ids in the order SucheDateien delivers them, so a comparison checks the sorting
    // as well as the selection.
    std::vector<int> Ids(const Auswahl &a)
    {
        std::vector<TObjDatei> files;
        QString error;
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
        // void.
        EXPECT_TRUE(ArchiveMail::SucheDateien(m_dm.Connection(), a, files, error))
            << error.toStdString();
        std::vector<int> ids;
        for (const TObjDatei &f : files)
            ids.push_back(f.ID);
        return ids;
    }

    QTemporaryDir m_dir;
    QString m_archive;
    TfoAbsDMBasis m_dm;
};

TEST_F(ArchiveMailTest, SelectionByScopeOriginPeriodAndChoice)
{
    Auswahl a;
    a.Mandant = 1;
    a.Von = Day(2026, 11, 1);
    a.Bis = Day(2026, 11, 30);
    a.ArchivVerzeichnis = m_archive;
    struct Case
    {
        // 0 takes cards and vehicles, 1 vehicles only, 2 cards only.
        int umfang;
        // Chosen ids stand between semicolons; an empty text means no restriction.
        const char *fahrer, *fahrzeuge;
        // The order is part of the expectation: origin 3 (rows 1 and 8) comes before 6 (row 2), 7
        // (row 4) and 8 (row 5).
        std::vector<int> expected;
    } cases[] = {
        // All: only the origins 3, 6, 7 and 8; 8 covers the period; 7 lies before it.
        {0, "", "", {1, 8, 2, 4, 5}},
        {1, "", "", {4, 5}},
        // Cards: origins 3 and 6 only, not 4 (within the range 3 to 6).
        {2, "", "", {1, 8, 2}},
        {2, ";10;", "", {1}},
        // The vehicle choice cannot reach card files.
        {2, "", ";20;", {1, 8, 2}},
        {0, ";11;", ";21;", {2, 5}},
        {1, ";10;", ";20;x;", {4}},
    };
    for (const Case &c : cases) {
        a.Umfang = c.umfang;
        a.FahrerIDs = QString::fromLatin1(c.fahrer);
        a.FahrzeugIDs = QString::fromLatin1(c.fahrzeuge);
        // With ";11;" and ";21;" in scope 0, card 11 leaves row 2 and vehicle 21 leaves row 5. In
        // scope 1 the driver choice ";10;" has no effect, and the "x" in ";20;x;" does not disturb
        // the match of vehicle 20, so row 4 remains.
        EXPECT_EQ(Ids(a), c.expected) << c.umfang << c.fahrer << c.fahrzeuge;
    }
    // The period's last day counts until its end.
    a.Umfang = 1;
    // The last case left ";20;x;" behind, which would keep out row 5 with its vehicle 21.
    a.FahrerIDs.clear();
    a.FahrzeugIDs.clear();
    a.Von = a.Bis = Day(2026, 11, 15);
    EXPECT_EQ(Ids(a), (std::vector<int>{5}));
}

TEST_F(ArchiveMailTest, ListedFilesWithTheirFolderAndDataArchiveCopy)
{
    Auswahl a;
    a.Mandant = 1;
    a.Von = Day(2026, 11, 1);
    a.Bis = Day(2026, 11, 30);
    a.Umfang = 2;
    a.ArchivVerzeichnis = m_archive;
    std::vector<TObjDatei> files;
    QString error;
    ASSERT_TRUE(ArchiveMail::SucheDateien(m_dm.Connection(), a, files, error));
    // Fatal, since the lines below index up to files[2]. Scope 2 gives the order 1, 8, 2, so index
    // 2 is the row without a file.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0].Vorhanden);
    EXPECT_EQ(files[0].GetDateiname(), QDir(m_archive).filePath(QStringLiteral("F1.DDD")));
    EXPECT_FALSE(files[2].Vorhanden); // F2.DDD is not in the archive
    EXPECT_EQ(ArchiveMail::HerkunftText(6), QStringLiteral("C-Datei"));
    const QString target = m_dir.filePath(QStringLiteral("Datenarchiv"));
    QDir().mkpath(target);
    EXPECT_TRUE(ArchiveMail::KopiereDatei(m_dm.Connection(), 0, files[0], target));
    // A missing source is reported by the return value.
    EXPECT_FALSE(ArchiveMail::KopiereDatei(m_dm.Connection(), 0, files[2], target));
    // 100 bytes is the size SetUp wrote for row 1, so the copy is complete.
    EXPECT_EQ(QFileInfo(QDir(target).filePath(QStringLiteral("F1.DDD"))).size(), 100);
}

TEST(EMailCheckTest, MessagesOfTheChecks)
{
    EMailMessage m;
    m.Sender = QStringLiteral("dispo@spedition.example");
    m.To = QStringLiteral("amt@behoerde.example");
    // Cuts each error down to its number and control, as in "(071)@edEMailSender". An error bound
    // to no control ends with the "@".
    const auto texts = [](const QList<EMailCheckError> &errors) {
        QStringList t;
        for (const EMailCheckError &e : errors)
            t << e.Text.left(5) + QLatin1Char('@') + e.Control;
        return t;
    };
    // The second argument chooses between sending over a server (true) and the mail program
    // (false); the last one says whether the attachments are packed.
    EXPECT_TRUE(CheckEMailMessage(m, true, QStringLiteral("smtp.example"), false).isEmpty());
    EXPECT_EQ(texts(CheckEMailMessage(m, true, QString(), false)), QStringList{"(070)@"});
    EMailMessage noSender = m;
    noSender.Sender.clear();
    noSender.To.clear();
    // Both faults come back from one call, the sender first; the check does not stop at the first
    // one.
    EXPECT_EQ(texts(CheckEMailMessage(noSender, true, QStringLiteral("s"), false)),
              (QStringList{"(071)@edEMailSender", "(072)@edEMailEmpfaenger"}));
    // The mail program: 255 attachments unpacked are allowed, 256 are not; packed any number.
    EMailMessage many = m;
    for (int i = 0; i < 255; ++i)
        many.Attachments << QStringLiteral("/tmp/f%1").arg(i);
    EXPECT_TRUE(CheckEMailMessage(many, false, QString(), false).isEmpty());
    many.Attachments << QStringLiteral("/tmp/last");
    EXPECT_EQ(texts(CheckEMailMessage(many, false, QString(), false)),
              QStringList{"(115)@cbAnhaengeGepackt"});
    EXPECT_TRUE(CheckEMailMessage(many, false, QString(), true).isEmpty());
    EMailMessage crowd = m;
    QStringList to;
    for (int i = 0; i < 200; ++i)
        to << QStringLiteral("a%1@x.example").arg(i);
    crowd.To = to.join(QLatin1Char(';'));
    crowd.CC = to.mid(0, 55).join(QLatin1Char(';'));
    // To and CC count together: 200 + 55 = 255 recipients still pass, and the one added next makes
    // 256.
    EXPECT_TRUE(CheckEMailMessage(crowd, false, QString(), false).isEmpty());
    crowd.CC += QStringLiteral(";one@more.example");
    EXPECT_EQ(texts(CheckEMailMessage(crowd, false, QString(), false)),
              QStringList{"(116)@edEMailEmpfaenger"});
    // Entries after an empty one are not counted.
    crowd.CC = to.mid(0, 55).join(QLatin1Char(';')) + QStringLiteral(";;x@y.example");
    EXPECT_TRUE(CheckEMailMessage(crowd, false, QString(), false).isEmpty());
}

TEST(EMailPackTest, PasswordZipOpensOnlyWithThePasswordAndHoldsNoSettingsFile)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("C_1.DDD"));
    const QString b = dir.filePath(QStringLiteral("M_2.DDD"));
    for (const QString &f : {a, b}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The path at the end makes the two contents differ, so the comparison at the end of the
        // test also shows which file was read.
        out.write(QByteArray(4000, 'z') + f.toUtf8());
    }
    // The settings file holds the database password: it never goes into a mailed zip.
    const QString settings = dir.filePath(QStringLiteral("drovana.ini"));
    {
        QFile ini(settings);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Datenbank]\nPasswort=geheim\n");
    }
    const QString previous = GetIniFileName();
    // The exclusion goes by the configured settings file, so the name has to be set before
    // packing.
    SetIniFileName(settings);
    const QString zip = EMailZipName(dir.path(), QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)));
    // Every part of the time is padded to two digits: 9:05:07 becomes 090507.
    EXPECT_TRUE(zip.endsWith(QStringLiteral("drovana_20261219_090507.zip")));
    QString error;
    const bool packed = PackEMailAttachments({a, settings, b, dir.filePath("missing")}, zip,
                                             QStringLiteral("Empf4nger!"), error);
    // Put back before the assertion below, which would leave the test on failure and hand the
    // changed name to later tests.
    SetIniFileName(previous);
    ASSERT_TRUE(packed) << error.toStdString();
    int zerror = 0;
    zip_t *archive = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &zerror);
    ASSERT_NE(archive, nullptr);
    // Four paths went in; the settings file and the missing one are left out without making the
    // packing fail.
    ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &st), 0);
    // The entry carries the bare file name without its folder, and the entries keep the order of
    // the list.
    EXPECT_STREQ(st.name, "C_1.DDD");
    EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
    EXPECT_EQ(zip_fopen_index(archive, 0, 0), nullptr); // no password: refused
    zip_file_t *wrong = zip_fopen_index_encrypted(archive, 0, 0, "falsch");
    EXPECT_EQ(wrong, nullptr);
    zip_file_t *f = zip_fopen_index_encrypted(archive, 0, 0, "Empf4nger!");
    ASSERT_NE(f, nullptr);
    QByteArray content(qsizetype(st.size), '\0');
    // st.size is the unpacked size, so a full read returns exactly that many bytes.
    EXPECT_EQ(zip_fread(f, content.data(), st.size), zip_int64_t(st.size));
    zip_fclose(f);
    // Closes the archive without writing anything back.
    zip_discard(archive);
    EXPECT_EQ(content, QByteArray(4000, 'z') + a.toUtf8());
}

} // namespace
