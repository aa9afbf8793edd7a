// The database window changes the database kind through the database administration program:
// a stub program gets the arguments, rewrites the settings file and ends with its exit code;
// only an exit code 0 with another kind changes the window.

#include "fo_Datenbank.h"

#include "HvbDBTy.h"
#include "message_answers.h"
#include "settings_file.h"
#include "window_test_kit.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Every test works on its own settings file in a temporary folder. The settings file name is
// global to the process, so the earlier one is kept and put back in TearDown.
class DatabaseWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = GetIniFileName();
        m_ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        Write(m_ini, "[System]\nDB=1\nDBName=" + m_dir.filePath("drovana.sqlite").toUtf8() + "\n");
        SetIniFileName(m_ini);
        m_program = m_dir.filePath(QStringLiteral("drovana_db"));
    }
    void TearDown() override { SetIniFileName(m_previous); }
    static void Write(const QString &file, const QByteArray &text)
    {
        // WriteOnly without Append truncates, so each call replaces the whole file.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    /** The stub: keeps its arguments, sets the kind in the settings file, ends with the code. */
    void Stub(int kind, int exitCode)
    {
        // The script stores its arguments one per line, then overwrites the whole settings file,
        // so only DB is left in it.
        Write(m_program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_dir.filePath("args").toUtf8() +
                             "'\nprintf '[System]\\nDB=" + QByteArray::number(kind) + "\\n' > '" +
                             m_ini.toUtf8() + "'\nexit " + QByteArray::number(exitCode) + "\n");
        // The stub is started as a program of its own, which needs the execute bit.
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray Args() const
    {
        QFile f(m_dir.filePath(QStringLiteral("args")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_previous, m_ini, m_program;
};

TEST_F(DatabaseWindowTest, ChangeButtonOnlyFromTheMenu)
{
    for (int mode : {2, 3}) {
        TfoDatenbank window(nullptr, mode);
        window.ZeigeModus();
        // isHidden tells whether the button itself was hidden, even if the window is not on
        // screen; isVisible would then be false in both modes.
        EXPECT_EQ(!control<QPushButton>(&window, QStringLiteral("bbChangeDatabase"))->isHidden(),
                  mode == 3)
            << mode;
    }
}

TEST_F(DatabaseWindowTest, AdministrationProgramChangesTheKind)
{
    TestKit::MessageAnswers answers(mrYes);
    struct Case
    {
        int kind, exitCode;
        // Kind 2 with exit code 1 is ignored and the window stays at 1; kind 1 with code 0 is no
        // change; only kind 2 with code 0 counts.
        bool changed;
    } cases[] = {{2, 1, false}, {1, 0, false}, {2, 0, true}};
    for (const Case &c : cases) {
        // The stub of the round before left its own kind in the file, so each round starts again
        // from kind 1.
        Write(m_ini, "[System]\nDB=1\n");
        Stub(c.kind, c.exitCode);
        TfoDatenbank window(nullptr, 3);
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        window.SetSystemEinstellungen(s);
        window.Program = m_program;
        window.Skin = 4;
        window.bbChangeDatabaseClick();
        EXPECT_EQ(window.Changed(), c.changed) << c.kind << ' ' << c.exitCode;
        EXPECT_EQ(window.GetSystemEinstellungen().DBParam.DB, c.exitCode == 0 ? c.kind : 1);
        EXPECT_EQ(Args(), QByteArray("/NeueDB=1\n/Skin=4\n/Saturation=0\n/HUEOffset=0\n"));
    }
    // The answers object outlives the loop and collects the texts of all rounds; the last one
    // belongs to the successful change.
    EXPECT_TRUE(
        answers.texts().last().startsWith(QStringLiteral("Datenbank erfolgreich gewechselt: ")));
}

} // namespace
