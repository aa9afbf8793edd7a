// The database copy of a backup and its way back on every engine: the rows written before the
// copy come back, rows written after it go, and the swap can be undone. The engine tools get the
// credentials in their environment only.

#include "database_backup.h"

#include "HvbMain.h"
#include "TestEngines.h"
#include "backup_zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Takes a database through copy, zip, restore, swap and undo on the engines under test, and checks
// the calls to the engine tools with a recording script. The fixture fills one table with three
// rows, which Rows turns into text for comparison. The order matters in the round trip: the copy
// is restored into a database of its own, the swap then gives it the live name and parks the old
// one under OldName, and the undo needs that same name. The tests without the fixture need no
// engine, as they work with a script or expect a refusal.
class DatabaseBackupTest : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        if (Stopped())
            return;
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_KARTEN (ID INTEGER NOT NULL PRIMARY KEY, "
                                        "NAME VARCHAR(40))")))
            << m_lastError.toStdString();
        // The rows hold what a dump can damage: letters outside ASCII, a semicolon and a quote
        // inside a text, and a null.
        for (const QString &sql :
             {QStringLiteral("INSERT INTO T_KARTEN VALUES (1, 'Müller')"),
              QStringLiteral("INSERT INTO T_KARTEN VALUES (2, 'Ødegård; O''Brien')"),
              QStringLiteral("INSERT INTO T_KARTEN VALUES (3, NULL)")})
            ASSERT_TRUE(Exec(sql)) << m_lastError.toStdString();
    }

    QStringList Rows()
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT ID, NAME FROM T_KARTEN ORDER BY ID"));
        QStringList rows;
        // A failed query comes back as a single row with the error text, so a comparison fails
        // with the reason in its output.
        if (!q.Open())
            return {QStringLiteral("query failed: ") + q.LastErrorText()};
        for (; !q.Eof(); q.Next())
            rows << q.FieldByName(QStringLiteral("ID")).AsString() + QLatin1Char('|') +
                        q.FieldByName(QStringLiteral("NAME")).AsString();
        return rows;
    }

    // On MySQL the location holds a database name, which gets _old; on the other engines the
    // suffix is .old.
    QString OldName() const
    {
        const DatabaseLocation location = DatabaseLocation::FromConnection(m_connection);
        return location.Kind == HvbDBTy::DBKindMySQL ? location.Database + QStringLiteral("_old")
                                                     : location.Database + QStringLiteral(".old");
    }

    QTemporaryDir m_work;
};

TEST_P(DatabaseBackupTest, RoundTripBringsBackTheRowsOfTheCopyAndCanBeUndone)
{
    const QStringList before = Rows();
    // Checks the starting rows first, as later comparisons rest on them. The doubled quote of the
    // SQL is a single one in the data, and the null reads as an empty text after the bar.
    ASSERT_EQ(before, (QStringList{QStringLiteral("1|Müller"), QStringLiteral("2|Ødegård; O'Brien"),
                                   QStringLiteral("3|")}));
    const DatabaseLocation location = DatabaseLocation::FromConnection(m_connection);
    const QString member = BackupMemberName(location.Kind);
    const QString copy = m_work.filePath(member);
    const BackupOutcome backup = BackupDatabase(location, copy);
    ASSERT_TRUE(backup.Ok) << backup.Error.toStdString();
    // The unfinished copy has .part after its name; none may be left beside a finished one.
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));

    // The copy travels in the zip and comes out again.
    QFile ini(m_work.filePath(QStringLiteral("drovana.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Allgemein]\n");
    // Closing writes the buffered text to disk before the zip reads the file by its name.
    ini.close();
    const QString zip = m_work.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
    ASSERT_TRUE(
        WriteBackupZip(zip, {{copy, member}, {ini.fileName(), QStringLiteral("drovana.ini")}}).Ok);
    QStringList members;
    QString error;
    ASSERT_TRUE(ListBackupZip(zip, members, error)) << error.toStdString();
    // The list is compared with its order: the members come out as they were put in.
    EXPECT_EQ(members, (QStringList{member, QStringLiteral("drovana.ini")}));
    QTemporaryDir out;
    QStringList extracted;
    // The filter accepts the database copy alone, so the ini file stays in the zip and is missing
    // from the extracted names.
    const BackupOutcome unpacked = ExtractBackupZip(
        zip, out.path(), [&](const QString &name) { return name == member; }, extracted);
    ASSERT_TRUE(unpacked.Ok) << unpacked.Error.toStdString();
    EXPECT_EQ(extracted, QStringList{member});

    // Written after the copy: gone after the restore, back after the undo.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_KARTEN VALUES (4, 'nach der Sicherung')")));
    // The test gives up its own connection before the databases are exchanged, and connects again
    // to read the result.
    m_connection.Disconnect();
    QString restored;
    const BackupOutcome restore = RestoreIntoNewDatabase(location, out.filePath(member), restored);
    ASSERT_TRUE(restore.Ok) << restore.Error.toStdString();
    // The restore must land beside the live database; up to the swap the live name still belongs
    // to the old rows.
    EXPECT_NE(restored, location.Database);
    const BackupOutcome swap = SwapInRestoredDatabase(location, restored, OldName());
    ASSERT_TRUE(swap.Ok) << swap.Error.toStdString();
    ASSERT_TRUE(m_connection.Connect()) << m_connection.LastErrorText().toStdString();
    EXPECT_EQ(Rows(), before);
    m_connection.Disconnect();

    const BackupOutcome undo = PutBackOldDatabase(location, OldName());
    ASSERT_TRUE(undo.Ok) << undo.Error.toStdString();
    ASSERT_TRUE(m_connection.Connect()) << m_connection.LastErrorText().toStdString();
    // Row 4 was written after the copy, so its return proves that the parked database came back
    // and not the restored one.
    EXPECT_EQ(Rows(), QStringList(before) << QStringLiteral("4|nach der Sicherung"));
}

TEST_P(DatabaseBackupTest, AFailedRestoreLeavesTheLiveDatabaseAlone)
{
    const DatabaseLocation location = DatabaseLocation::FromConnection(m_connection);
    const QString foreign = m_work.filePath(QStringLiteral("foreign.bin"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 equal bytes are no backup of any engine, so the restore has to fail.
    file.write(QByteArray(4096, 'x'));
    file.close();
    m_connection.Disconnect();
    QString restored;
    EXPECT_FALSE(RestoreIntoNewDatabase(location, foreign, restored).Ok);
    // A failed restore hands out no name that a caller could swap in.
    EXPECT_TRUE(restored.isEmpty());
    ASSERT_TRUE(m_connection.Connect());
    EXPECT_EQ(Rows().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseBackupTest, AllEngines, PrintEngine);

/** A stand-in for an engine tool that records its arguments and the credentials it was given. */
class RecordingTool
{
public:
    // Writes a shell script named like the tool and registers it in the tool's place. The script
    // records next to itself, under its own path plus .args and .env, which is where Read looks.
    explicit RecordingTool(const QString &tool) : m_tool(tool)
    {
        m_script = m_dir.filePath(tool);
        QFile script(m_script);
        script.open(QIODevice::WriteOnly);
        // The last argument that names a result file gets some bytes, as the real tools write.
        script.write("#!/bin/sh\n"
                     "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                     "printf 'ISC_PASSWORD=%s MYSQL_PWD=%s\\n' \"$ISC_PASSWORD\" \"$MYSQL_PWD\" "
                     "> \"$0.env\"\n"
                     "for a in \"$@\"; do case \"$a\" in --result-file=*) echo dump > "
                     "\"${a#--result-file=}\";; *.part) echo copy > \"$a\";; esac; done\n");
        // The file must be closed before it is run: the text is still buffered until then, and
        // Linux refuses to execute a file that is open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        SetBackupToolOverride(tool, m_script);
    }
    // Takes the override back, as the script disappears with m_dir and later tests must not be
    // sent to it.
    ~RecordingTool() { SetBackupToolOverride(m_tool, QString()); }
    // Gives an empty text when the file does not exist, which is also the case when the tool was
    // never started.
    QString Read(const char *suffix) const
    {
        QFile file(m_script + QLatin1String(suffix));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QString m_tool;
    QString m_script;
};

} // namespace

TEST(DatabaseBackup, EngineCredentialsTravelOnlyInTheToolsEnvironment)
{
    struct Case
    {
        std::uint8_t Kind;
        const char *Tool;
        // The whole line the script records; the password variable of the other engine is expected
        // to be empty.
        const char *Environment;
    };
    for (const Case &c :
         {Case{HvbDBTy::DBKindFirebird, "gbak", "ISC_PASSWORD=geheim-4711 MYSQL_PWD="},
          Case{HvbDBTy::DBKindMySQL, "mariadb-dump", "ISC_PASSWORD= MYSQL_PWD=geheim-4711"}}) {
        SCOPED_TRACE(c.Tool);
        const RecordingTool tool(QString::fromLatin1(c.Tool));
        QTemporaryDir dir;
        DatabaseLocation location;
        location.Kind = c.Kind;
        location.Server = QStringLiteral("localhost");
        location.Port = 3050;
        location.Database = c.Kind == HvbDBTy::DBKindMySQL ? QStringLiteral("drovana")
                                                           : QStringLiteral("/srv/drovana.fdb");
        location.User = QStringLiteral("SYSDBA");
        location.Password = QStringLiteral("geheim-4711");
        const BackupOutcome outcome = BackupDatabase(location, dir.filePath(QStringLiteral("x")));
        EXPECT_TRUE(outcome.Ok) << outcome.Error.toStdString();
        // Without this check the next one would also pass if the tool had never run, because an
        // empty text contains no password.
        EXPECT_FALSE(tool.Read(".args").isEmpty());
        EXPECT_FALSE(tool.Read(".args").contains(QStringLiteral("geheim-4711")));
        EXPECT_EQ(tool.Read(".env").trimmed(), QString::fromLatin1(c.Environment));
    }
}

TEST(DatabaseBackup, KindsWithoutToolsAreRefused)
{
    for (const std::uint8_t kind :
         {HvbDBTy::DBKindMSSQL, HvbDBTy::DBKindOracle, HvbDBTy::DBKindDB2}) {
        // Converted to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(kind));
        DatabaseLocation location;
        location.Kind = kind;
        QTemporaryDir dir;
        const BackupOutcome outcome = BackupDatabase(location, dir.filePath(QStringLiteral("x")));
        EXPECT_FALSE(outcome.Ok);
        EXPECT_FALSE(outcome.Error.isEmpty());
        // These kinds have no member name either, so an empty name marks a kind that cannot be
        // backed up.
        EXPECT_TRUE(BackupMemberName(kind).isEmpty());
    }
}
