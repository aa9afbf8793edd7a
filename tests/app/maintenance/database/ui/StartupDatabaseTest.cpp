// The start with no usable database: the program's data module opens the database window in
// its start-up display. The user chooses the kind, the window proposes its database, saving
// ends the window and the start-up check creates and opens what was saved. Closing the window
// ends the start and leaves the settings file as it was; a configured server that cannot be
// reached is reported and may be replaced.

#include "fo_Datenbank.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "databasewindows.h"
#include "databasewindows_ui.h"
#include "db_params.h"
#include "fo_DM.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hcomplib.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestEngines::TEngine;
using TestKit::control;

namespace {

class StartupDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = GetIniFileName();
        m_ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        SetIniFileName(m_ini);
        InstallDatabaseWindows();
        InstallStartupDatabaseChoice();
    }
    void TearDown() override
    {
        SetDatabaseWindows({});
        SetIniFileName(m_previous);
    }

    void WriteIni(const QString &text)
    {
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    QByteArray IniBytes() const
    {
        QFile f(m_ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    /** The main program's start-up check on the settings file. */
    static bool Start(TfoDM &dm)
    {
        TRecSystemEinstellungen s;
        s.DBPfad = GetDBPfad();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        return dm.CheckDatenbank(true, true);
    }

    /** Answers the question of the closing window with No. */
    struct DeclineSaving
    {
        TestKit::ModalAnswer<THMessageForm> answer{[this](THMessageForm *form) {
            text = form->MessageLabel()->text();
            control<QPushButton>(form, QStringLiteral("No"))->click();
        }};
        QString text;
    };

    QTemporaryDir m_dir;
    QString m_previous, m_ini;
};

// The settings name only the folder: the window proposes the embedded database there; each
// engine is chosen and set up as a user would, and the check makes the database and opens it.
class StartupDatabaseEngineTest : public StartupDatabaseTest,
                                  public ::testing::WithParamInterface<TEngine>
{
};

TEST_P(StartupDatabaseEngineTest, NothingConfiguredSetsTheChosenDatabaseUp)
{
    TestEngines::TTestDatabase db(GetParam());
    DROVANA_REQUIRE_ENGINE(db);
    THvbConnection target;
    db.Configure(target);
    WriteIni(QStringLiteral("[System]\nDBPfad=%1\n").arg(m_dir.path()));
    TestKit::MessageAnswers messages(mrOk);

    QString proposed, proposedFolder, proposedServer, proposedUser;
    bool kindEditable = false, saveEnabled = false, changeHidden = false, endedOnSave = false;
    QString saveText;
    TestKit::ModalAnswer<TfoDatenbank> user([&](TfoDatenbank *window) {
        auto *kind = control<QComboBox>(window, QStringLiteral("cbDatenbank"));
        auto *file = control<QLineEdit>(window, QStringLiteral("edDatenbank"));
        auto *folder = control<QLineEdit>(window, QStringLiteral("edArchiv"));
        auto *server = control<QLineEdit>(window, QStringLiteral("edServer"));
        auto *name = control<QComboBox>(window, QStringLiteral("cbServerDatenbank"));
        auto *account = control<QLineEdit>(window, QStringLiteral("edBenutzer"));
        auto *password = control<QLineEdit>(window, QStringLiteral("edPasswort"));
        auto *save = control<QPushButton>(window, QStringLiteral("bbSpeichern"));
        kindEditable = kind->isEnabled() && kind->currentData().toInt() == HvbDBTy::DBKindEmbedded;
        saveEnabled = save->isEnabled();
        saveText = save->text();
        changeHidden = control<QPushButton>(window, QStringLiteral("bbChangeDatabase"))->isHidden();
        const QString embedded = file->text();
        EXPECT_EQ(embedded, Path("drovana.sqlite"));
        EXPECT_EQ(folder->text(), m_dir.path());
        kind->setCurrentIndex(kind->findData(int(db.Kind())));
        proposed = GetParam() == TEngine::MariaDB ? name->currentText() : file->text();
        proposedFolder = folder->text();
        proposedServer = server->text();
        proposedUser = account->text();
        const auto &c = db.Config();
        switch (GetParam()) {
        case TEngine::SQLite:
            file->setText(target.Database());
            break;
        case TEngine::Firebird:
            file->setText(target.Database());
            break;
        case TEngine::MariaDB:
            name->setEditText(target.Database());
            break;
        }
        if (GetParam() != TEngine::SQLite) {
            server->setText(c.value(QStringLiteral("server")) + QLatin1Char(':') +
                            c.value(QStringLiteral("port")));
            account->setText(c.value(QStringLiteral("user")));
            password->setText(c.value(QStringLiteral("password")));
        }
        save->click();
        endedOnSave = !window->isVisible();
        if (!endedOnSave)
            window->close();
    });

    TfoDM dm;
    const bool started = Start(dm);
    db.SetCreated(); // whatever the check made goes at the end
    ASSERT_TRUE(user.came());
    EXPECT_TRUE(started) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kindEditable);
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(saveText, QStringLiteral("Speichern"));
    EXPECT_TRUE(changeHidden);
    EXPECT_TRUE(endedOnSave);
    // What choosing the kind proposed.
    switch (GetParam()) {
    case TEngine::SQLite:
        EXPECT_EQ(proposed, Path("drovana.sqlite"));
        EXPECT_TRUE(proposedUser.isEmpty());
        break;
    case TEngine::Firebird:
        EXPECT_EQ(proposed, Path("drovana.fdb"));
        EXPECT_EQ(proposedServer, QStringLiteral("localhost"));
        EXPECT_EQ(proposedUser, GetDBAccountDefaults().AdminUser);
        break;
    case TEngine::MariaDB:
        EXPECT_EQ(proposed, QStringLiteral("DROVANA"));
        EXPECT_EQ(proposedUser, GetDBAccountDefaults().OwnUser);
        break;
    }
    EXPECT_EQ(proposedFolder, m_dir.path());

    // The choice is stored, and the database is open and current.
    QSettings ini(m_ini, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("System/DB")).toInt(), int(db.Kind()));
    EXPECT_EQ(ini.value(QStringLiteral("System/DBName")).toString(), target.Database());
    EXPECT_TRUE(dm.Connection()->Connected());
    EXPECT_EQ(dm.GetDBVersion(), dm.GetAnzahlUpdateScripts());
    EXPECT_EQ(dm.GetSystemEinstellungen().DBParam.DB, db.Kind());
    EXPECT_TRUE(dm.createdDatabase());
    if (GetParam() == TEngine::SQLite)
        EXPECT_TRUE(QFileInfo::exists(target.Database()));
    dm.CloseDatabase();
}

INSTANTIATE_TEST_SUITE_P(Engines, StartupDatabaseEngineTest, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

// Closing the window, on the question answered No, ends the start: nothing is made and the
// settings file stays as it was.
TEST_F(StartupDatabaseTest, ClosingTheWindowEndsTheStartAndChangesNothing)
{
    WriteIni(QStringLiteral("[System]\nDBPfad=%1\n").arg(m_dir.path()));
    const QByteArray before = IniBytes();
    TestKit::MessageAnswers messages(mrOk);
    DeclineSaving decline;
    TestKit::ModalAnswer<TfoDatenbank> user([](TfoDatenbank *window) { window->close(); });

    TfoDM dm;
    EXPECT_FALSE(Start(dm));
    EXPECT_TRUE(user.came());
    EXPECT_EQ(decline.text, QStringLiteral("Datenbankparameter speichern ?"));
    EXPECT_EQ(IniBytes(), before);
    EXPECT_FALSE(QFileInfo::exists(Path("drovana.sqlite")));
    EXPECT_FALSE(dm.Connection()->Connected());
}

// A configured server that does not answer: message (141), then the window with the configured
// parameters. Closing it ends the start unchanged; choosing the embedded database instead sets
// that up.
TEST_F(StartupDatabaseTest, UnreachableServerIsReportedAndMayBeReplaced)
{
    const QString ini = QStringLiteral("[System]\nDB=5\nDBServer=127.0.0.1:1\nDBName=DROVANA\n"
                                       "DBPfad=%1\n")
                            .arg(m_dir.path());
    const struct
    {
        const char *why;
        bool replace;
    } cases[] = {{"closed", false}, {"embedded database chosen", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        WriteIni(ini);
        const QByteArray before = IniBytes();
        TestKit::MessageAnswers messages(mrOk);
        DeclineSaving decline;
        int shownKind = 0;
        QString shownServer;
        TestKit::ModalAnswer<TfoDatenbank> user([&](TfoDatenbank *window) {
            auto *kind = control<QComboBox>(window, QStringLiteral("cbDatenbank"));
            shownKind = kind->currentData().toInt();
            shownServer = control<QLineEdit>(window, QStringLiteral("edServer"))->text();
            if (c.replace) {
                kind->setCurrentIndex(kind->findData(int(HvbDBTy::DBKindEmbedded)));
                control<QPushButton>(window, QStringLiteral("bbSpeichern"))->click();
            }
            if (window->isVisible())
                window->close();
        });

        TfoDM dm;
        const bool started = Start(dm);
        EXPECT_TRUE(user.came());
        ASSERT_FALSE(messages.numbers().isEmpty());
        EXPECT_EQ(messages.numbers().first(), 141);
        EXPECT_EQ(shownKind, HvbDBTy::DBKindMySQL);
        EXPECT_EQ(shownServer, QStringLiteral("127.0.0.1:1"));
        EXPECT_EQ(started, c.replace);
        EXPECT_EQ(QFileInfo::exists(Path("drovana.sqlite")), c.replace);
        if (c.replace) {
            QSettings settings(m_ini, QSettings::IniFormat);
            EXPECT_EQ(settings.value(QStringLiteral("System/DB")).toInt(), HvbDBTy::DBKindEmbedded);
            EXPECT_TRUE(dm.Connection()->Connected());
        } else {
            EXPECT_EQ(IniBytes(), before);
        }
        dm.CloseDatabase();
        QFile::remove(Path("drovana.sqlite"));
    }
}

} // namespace
