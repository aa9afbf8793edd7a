#pragma once

// A window of the reduced reader against the emulated vehicle unit on a pty pair: COM1 of the
// settings file names the program's end, the unit serves the sample download, and the local
// archive and the server folder lie in a folder of the test's own.

#include "PtyPair.h"
#include "TestSupport.h"
#include "VuSimulator.h"
#include "message_answers.h"
#include "settings_file.h"
#include "un_DTGDaten.h"
#include "window_test_kit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

template <typename Window> class ReaderVuLineFixture : public ::testing::Test
{
protected:
    /** The settings file, the unit, the folders and the user; SetUp then makes m_w. */
    void SetUpLine()
    {
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        const QString ini = m_ordner.filePath(QStringLiteral("drovana.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[COMPorts]\nCOM1=%1\n").arg(m_pty.ProgramEnd()).toUtf8());
        f.close();
        SetIniFileName(ini);
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
        QDir(m_ordner.path()).mkpath(QStringLiteral("VPN_ARCHIV"));
        QDir(m_ordner.path()).mkpath(QStringLiteral("SERVER"));
        m_e.ArchivVerzeichnis = m_ordner.filePath(QStringLiteral("VPN_ARCHIV"));
        m_e.ServerVerzeichnis = m_ordner.filePath(QStringLiteral("SERVER"));
        m_e.ServerKopieren = 1;
        m_e.FEPort = 1;
        m_benutzer.Benutzer = QStringLiteral("0001");
    }
    void TearDown() override
    {
        if (m_w) {
            TestKit::MessageAnswers ja(mrYes);
            m_w->close();
        }
        m_w.reset();
        if (m_vu)
            m_vu->Stop();
        SetIniFileName(QString());
    }
    template <typename T> T *c(const char *name)
    {
        return TestKit::control<T>(m_w.get(), QString::fromLatin1(name));
    }
    /** The files of the local archive, by name. */
    QStringList Archiv() const
    {
        return QDir(m_e.ArchivVerzeichnis).entryList(QDir::Files, QDir::Name);
    }
    void Oeffne()
    {
        m_w->Vorbereiten(m_e, m_benutzer);
        m_w->show();
    }

    QTemporaryDir m_ordner;
    PtyPair m_pty;
    std::unique_ptr<VuSimulator> m_vu;
    TDTGDaten m_daten;
    TEinstellungen m_e;
    TRecBenutzer m_benutzer;
    std::unique_ptr<Window> m_w;
};
