#pragma once

#include "FirstStartDatabase.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_DROVANAMain.h"
#include "program_windows.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "up_DROVANAMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/**
 * An installation folder with a new embedded database (made by the data module as at a first
 * start) and a settings file naming it; the login answers as the user would.
 */
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUnattendedMode(true);
        RegisterProgramWindows(Windows);
        ASSERT_TRUE(m_dir.isValid());
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n"
                                   "ShowIntro=0\n")
                        .arg(m_dir.path())
                        .toUtf8());
        SetIniFileName(Ini);
        {
            TfoDM dm;
            ASSERT_TRUE(CreateFirstStartDatabase(dm, m_dir.path()));
            dm.CloseDatabase();
        }
        SetDatabaseWindows({});
        SetLoginDialog(AdminLogin(QStringLiteral("ADMIN")));
    }
    void TearDown() override
    {
        Fenster.reset();
        DM.reset();
        SetLoginDialog({});
        SetUserMessageHandler({});
        SetIniFileName(QString());
        SetUnattendedMode(true);
    }

    /** A login that takes the named user for tenant 1 without a dialog. */
    static TLoginDialog AdminLogin(const QString &name, int *aufrufe = nullptr)
    {
        return [name, aufrufe](tuBenutzer &b, tuMandant &m, const TRecSystemEinstellungen &, bool,
                               std::uint8_t) {
            if (aufrufe)
                ++*aufrufe;
            b.FindSatz({QStringLiteral("Benutzer")}, {name});
            if (b.GetFehlercode() != 0)
                return -3;
            b.Anmelden(1, QStringLiteral("127.0.0.1:9999"));
            m.LeseMandant(1);
            return 0;
        };
    }

    void SchreibeIni(const QByteArray &inhalt)
    {
        QFile f(Ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    /**
     * Data module and main window, unattended unless told otherwise; the window's start-up has
     * not run yet.
     */
    TfoDROVANAMain &Neu(bool unbeaufsichtigt = true)
    {
        Fenster.reset();
        DM = std::make_unique<TfoDM>();
        WindowSession session;
        session.RecSystemEinstellungen.Unbeaufsichtigt = unbeaufsichtigt;
        Fenster = std::make_unique<TfoDROVANAMain>(session, DM.get(), Windows);
        Fenster->Argumente = {QStringLiteral("drovana")};
        Fenster->OnExitProgramm = [this](QWidget *, bool, int code) { Endcodes << code; };
        return *Fenster;
    }

    /** From now on someone sits at the screen of the started window: its dialogs show. */
    static void Beaufsichtigt(TfoDROVANAMain &w)
    {
        WindowSession session = w.session();
        session.RecSystemEinstellungen.Unbeaufsichtigt = false;
        w.RenewSession(session);
    }

    QString Pfad(const QString &name) const { return m_dir.filePath(name); }
    QString Ordner() const { return m_dir.path(); }

    QString Ini;
    QList<int> Endcodes;
    /** The windows of the program, as the program registers them. */
    WindowRegistry Windows;
    std::unique_ptr<TfoDM> DM;
    std::unique_ptr<TfoDROVANAMain> Fenster;

private:
    QTemporaryDir m_dir;
};
