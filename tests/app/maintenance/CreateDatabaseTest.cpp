// The re-creation of the embedded database: every table with its rows and indexes moves into a
// new file that takes the current one's name; the old file is parked, under a numbered name when
// the parking name cannot be freed; nothing changes when the new file cannot be made.

#include "fo_CreateDatabase_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSql.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class CreateDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        for (const char *sql :
             {"CREATE TABLE KARTEN (ID INTEGER NOT NULL PRIMARY KEY, KartenNr VARCHAR(16), "
              "Name VARCHAR(40))",
              "CREATE INDEX IDX_KARTEN_NR ON KARTEN (KartenNr)",
              "INSERT INTO KARTEN VALUES (1, 'DF00000012345678', 'Müller')",
              "INSERT INTO KARTEN VALUES (2, 'DF00000087654321', NULL)"})
            ASSERT_TRUE(Exec(QString::fromUtf8(sql))) << sql;
        for (const char *tabelle : {"SATZZAEHLER", "LOGBUCH"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(tabelle))->CreateSQL)) << tabelle;
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk);
    }
    void TearDown() override
    {
        m_answers.reset();
        SetUnattendedMode(true);
    }

    /** The database file of the data module. */
    QString Datei() const { return m_dm.Connection()->Database(); }
    /** The file of that name with a number as its extension. */
    QString Nummer(int n) const
    {
        const QFileInfo f(Datei());
        return f.dir().filePath(f.completeBaseName() +
                                QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0')));
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    /** The rows of a query on a file of its own, each as "a|b|c". */
    static QStringList Zeilen(const QString &datei, const QString &sql)
    {
        THvbConnection c;
        c.SetDatabaseName(QStringLiteral("dbPruefen"));
        c.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        c.SetDatabase(datei);
        QStringList out;
        if (!c.Connect())
            return {QStringLiteral("no connection: ") + c.LastErrorText()};
        THvbQuery q;
        q.SetConnection(&c);
        q.SetSQL(sql);
        if (!q.Open())
            return {q.LastErrorText()};
        for (; !q.Eof(); q.Next()) {
            QStringList werte;
            for (const QString &f : q.GetFieldNames())
                werte << q.FieldByName(f).AsString();
            out << werte.join(QLatin1Char('|'));
        }
        q.Close();
        c.Disconnect();
        return out;
    }

    QTemporaryDir m_dir;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

} // namespace

TEST_F(CreateDatabaseTest, CopiesEveryTableIntoANewFileThatTakesTheName)
{
    // A leftover parking file is deleted first.
    const QString geparkt = m_dir.filePath(QStringLiteral("drovana_old.sqlite.tmp"));
    {
        QFile f(geparkt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // So is a new file that an earlier run left half made.
    {
        QFile f(m_dir.filePath(QStringLiteral("drovana_new.sqlite")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein SQLite");
    }
    CreateDatabaseRun lauf(m_dm);
    lauf.Caption = QStringLiteral("DRO|VANA Datenbank neu erstellen  [01070]");
    lauf.ProgrammVerzeichnis = m_dir.path();
    QList<int> gesamt;
    lauf.OnGesamt = [&](int position, int) { gesamt << position; };
    ASSERT_EQ(lauf.ErstelleDatenbank(), CreateDatabaseRun::Ergebnis::Erstellt)
        << lauf.Fehlertext().toStdString();
    EXPECT_EQ(gesamt, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(m_answers->texts(), QStringList{QStringLiteral("Datenbank erfolgreich erstellt !")});
    EXPECT_FALSE(m_dm.Connection()->Connected()) << "the caller reopens the database";

    EXPECT_EQ(Zeilen(Datei(), QStringLiteral("SELECT ID, KartenNr, Name FROM KARTEN ORDER BY ID")),
              QStringList({QStringLiteral("1|DF00000012345678|Müller"),
                           QStringLiteral("2|DF00000087654321|")}));
    EXPECT_EQ(Zeilen(Datei(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                             "'index' AND tbl_name = 'KARTEN' AND sql IS NOT "
                                             "NULL")),
              QStringList{QStringLiteral("IDX_KARTEN_NR")});
    // The old file, parked, still holds the same rows.
    EXPECT_EQ(Zeilen(geparkt, QStringLiteral("SELECT COUNT(*) FROM KARTEN")),
              QStringList{QStringLiteral("2")});
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("drovana_new.sqlite"))));

    const QStringList p = lauf.Protokoll();
    const auto ohneZeit = [](const QString &z) { return z.mid(20); }; // "dd.MM.yyyy HH:mm:ss "
    QStringList texte;
    for (const QString &z : p)
        texte << ohneZeit(z);
    EXPECT_EQ(texte.value(0), QStringLiteral("DRO|VANA Datenbank neu erstellen  [01070]"));
    const int kopieren = int(texte.indexOf(QStringLiteral("Kopieren Tabellen:")));
    ASSERT_GE(kopieren, 0);
    EXPECT_EQ(texte.mid(kopieren + 1, 3),
              QStringList({QStringLiteral("- KARTEN"), QStringLiteral("- LOGBUCH"),
                           QStringLiteral("- SATZZAEHLER")}));
    EXPECT_TRUE(texte.contains(QStringLiteral("  => Temporäre Datei gelöscht")));
    EXPECT_TRUE(texte.contains(QStringLiteral("- ") + geparkt));
    QFile log(m_dir.filePath(QStringLiteral("create_database.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(),
              p.size());
}

TEST_F(CreateDatabaseTest, ParkingNameThatCannotBeFreedGivesTheFirstFreeNumber)
{
    // A folder of the parking name cannot be deleted as a file.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("drovana_old.sqlite.tmp/x"))));
    {
        QFile f(Nummer(0));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CreateDatabaseRun lauf(m_dm);
    lauf.ProgrammVerzeichnis = m_dir.path();
    ASSERT_EQ(lauf.ErstelleDatenbank(), CreateDatabaseRun::Ergebnis::Erstellt);
    EXPECT_EQ(Zeilen(Nummer(1), QStringLiteral("SELECT COUNT(*) FROM KARTEN")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(Zeilen(Datei(), QStringLiteral("SELECT COUNT(*) FROM KARTEN")),
              QStringList{QStringLiteral("2")});
}

TEST_F(CreateDatabaseTest, NewFileThatCannotBeMadeChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("drovana_new.sqlite/x"))));
    CreateDatabaseRun lauf(m_dm);
    lauf.ProgrammVerzeichnis = m_dir.path();
    EXPECT_EQ(lauf.ErstelleDatenbank(), CreateDatabaseRun::Ergebnis::NichtsZuTun);
    EXPECT_TRUE(m_answers->texts().isEmpty());
    EXPECT_TRUE(m_dm.Connection()->Connected());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("drovana_old.sqlite.tmp"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("create_database.log"))));
}

// When the new file cannot take the current one's name, the current file goes back to its name:
// the program never ends up without its database. The failure is shown and logged.
TEST_F(CreateDatabaseTest, FailedRenameGivesTheCurrentFileItsNameBack)
{
    CreateDatabaseRun lauf(m_dm);
    lauf.ProgrammVerzeichnis = m_dir.path();
    lauf.Mandant = 1;
    lauf.Benutzer = QStringLiteral("ADMIN");
    int tabellen = 0;
    // After the last table the new file vanishes, so that its rename fails.
    lauf.OnNachrichten = [&] {
        if (++tabellen == 3)
            QFile::remove(lauf.NeueDatei());
    };
    EXPECT_EQ(lauf.ErstelleDatenbank(), CreateDatabaseRun::Ergebnis::Fehler);
    EXPECT_EQ(m_answers->texts(),
              QStringList{QStringLiteral("Fehler beim Erstellen der neuen "
                                         "Datenbank: Neue Datenbank konnte nicht "
                                         "umbenannt werden")});
    EXPECT_EQ(Zeilen(Datei(), QStringLiteral("SELECT COUNT(*) FROM KARTEN")),
              QStringList{QStringLiteral("2")});
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("drovana_old.sqlite.tmp"))));
    ASSERT_TRUE(m_dm.Connection()->Connected()) << "reopened for the logbook";
    EXPECT_EQ(Zeilen(Datei(), QStringLiteral("SELECT Bereich, Stufe, Meldung FROM LOGBUCH")),
              QStringList{QStringLiteral("DATABASE|9000|Neue Datenbank konnte nicht umbenannt "
                                         "werden")});
}
