#include "fo_DROVANA_IMP_Main.h"

#include "TimedMessageBox.h"
#include "databasewindows.h"
#include "fo_DM.h"
#include "fo_Info.h"
#include "message_answers.h"
#include "settings_file.h"
#include "side_program_start.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QString Stamp(TDateTime t)
{
    return DateTimeToStampStr(t);
}

class Importfenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        Schreibe(m_ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\n").arg(m_dir.path()).toUtf8());
        SetIniFileName(m_ini);
        DatabaseWindows windows;
        windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) {
            return true;
        };
        SetDatabaseWindows(std::move(windows));
        Schreibe(m_dir.filePath(QStringLiteral("drovana")), "#!/bin/sh\n");
        m_import = m_dir.filePath(QStringLiteral("import"));
        ASSERT_TRUE(QDir().mkpath(m_import));
        // The database with an administrator, a driver and a card.
        TfoDM dm;
        TRecSystemEinstellungen system = ReadSideProgramSettings();
        ASSERT_TRUE(CheckSideProgramDatabase(dm, system, true));
        for (const auto &[name, stufe] : {std::pair{"CHEF", 9000}, std::pair{"FAHRER", 10}}) {
            tuBenutzer b(dm.Connection());
            b.InitSatz();
            b.Rec.Benutzer = QString::fromLatin1(name);
            b.Rec.Passwort = QStringLiteral("GEHEIM1");
            b.Rec.Stufe = stufe;
            b.InsertSatz();
            ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        }
        tuKarten k(dm.Connection());
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = QStringLiteral("DF00000000000100");
        k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0);
        m_karte = k.ID;
    }

    void TearDown() override
    {
        SetDatabaseWindows({});
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    void Einstellungen(const TRecImpEinstellungen &e)
    {
        ASSERT_TRUE(SpeichereImpEinstellungen(ImpEinstellungenDatei(m_dir.path()), e));
    }

    TRecImpEinstellungen Ordnerimport() const
    {
        TRecImpEinstellungen e;
        e.Variante = 1;
        e.Typ = 0;
        e.Verzeichnis = m_import;
        e.Status = 1;
        return e;
    }

    std::unique_ptr<TfoDROVANA_IMP_Main> Fenster(const char *benutzer = "CHEF",
                                                 const char *passwort = "-")
    {
        TfoDROVANA_IMP_Main::Umgebung u;
        u.Programmordner = m_dir.path();
        u.Argumente = QStringList{QStringLiteral("drovana_imp"),
                                  QStringLiteral("/Benutzer=%1").arg(QLatin1String(benutzer)),
                                  QStringLiteral("/Passwort=%1").arg(QLatin1String(passwort))};
        // Each login reads its own line: the buffer is the program's standard input.
        auto &eingabe = m_eingaben.emplace_back(std::make_unique<QBuffer>());
        eingabe->setData("GEHEIM1\n");
        eingabe->open(QIODevice::ReadOnly);
        u.StandardEingabe = eingabe.get();
        u.Uhr = [this] { return m_jetzt; };
        u.Countdowntakt = 10;
        // The suites of other processes run beside this one: each keeps its own instance.
        u.Instanzname =
            QStringLiteral("DROVANA_IMP_Test_%1").arg(QCoreApplication::applicationPid());
        WindowSession session;
        session.RecSystemEinstellungen.Unbeaufsichtigt = true;
        auto w = std::make_unique<TfoDROVANA_IMP_Main>(session, &m_dm, u);
        w->LoadPropertiesAktiv = false;
        w->SavePropertiesAktiv = false;
        w->OnExitProgramm = [this](QWidget *, bool, int) { ++m_beendet; };
        return w;
    }

    // An exchange file of one other time and one day of the card on the given day.
    void Austauschdatei(const QString &name, int tag)
    {
        const TDateTime von = EncodeDateTime(2024, 3, tag, 0, 0, 0);
        const TDateTime bis = EncodeDateTime(2024, 3, tag, 23, 59, 59);
        const QString erf = Stamp(EncodeDateTime(2024, 3, 28, 0, 0, 0));
        const QStringList zeilen = {
            QStringLiteral("000;DROVANA;"),
            QStringLiteral("120;1;1;%1;%2;%2;%3;3;;;%4;x;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")
                .arg(m_karte)
                .arg(Stamp(von), Stamp(bis), erf),
            QStringLiteral("140;2;1;400;%1;-1;%2;%2;%3;0;0;0;-1;%4;x;%5;;%5;;"
                           "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")
                .arg(m_karte)
                .arg(Stamp(von), Stamp(bis), erf, Stamp(0))};
        Schreibe(QDir(m_import).filePath(name),
                 (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    int Zeilen(const char *tabelle)
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("Select count(ID) Anzahl from %1").arg(QLatin1String(tabelle)));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("Anzahl")).AsInteger() : -1;
    }

    /** The logs written, in the import folder or (a second one of the same second) beside. */
    QStringList Logs() const
    {
        QStringList logs;
        for (const QString &ordner : {m_import, m_dir.path()})
            for (const QString &name :
                 QDir(ordner).entryList({QStringLiteral("DROVANA_IMP_*.LOG")}, QDir::Files))
                logs << QDir(ordner).filePath(name);
        return logs;
    }

    static QString Feld(const std::unique_ptr<TfoDROVANA_IMP_Main> &w, const char *name)
    {
        return TestKit::control<QLineEdit>(w, QString::fromLatin1(name))->text();
    }

    QTemporaryDir m_dir;
    QString m_ini;
    QString m_import;
    int m_karte = 0;
    TfoDM m_dm;
    TDateTime m_jetzt = EncodeDateTime(2024, 4, 2, 9, 0, 0);
    int m_beendet = 0;
    std::vector<std::unique_ptr<QBuffer>> m_eingaben;
};

} // namespace

TEST_F(Importfenster, TheStartEndsWithoutInstallationAdministratorOrWhenRunningAlready)
{
    TestKit::MessageAnswers antworten;
    Einstellungen(Ordnerimport());
    {
        QFile::rename(m_dir.filePath(QStringLiteral("drovana")),
                      m_dir.filePath(QStringLiteral("anderes")));
        auto w = Fenster();
        EXPECT_FALSE(w->FormCreate());
        EXPECT_EQ(antworten.texts(),
                  QStringList{QStringLiteral("Keine gültige Installation ! Programmstart nicht "
                                             "möglich !!")});
        QFile::rename(m_dir.filePath(QStringLiteral("anderes")),
                      m_dir.filePath(QStringLiteral("drovana")));
    }
    {
        auto w = Fenster("FAHRER");
        EXPECT_FALSE(w->FormCreate()) << "not a system administrator";
        EXPECT_FALSE(w->Angemeldet());
    }
    {
        auto w = Fenster("CHEF", "GEHEIM1");
        EXPECT_FALSE(w->FormCreate()) << "a password in the command line is not used";
    }
    antworten.clear();
    auto erstes = Fenster();
    ASSERT_TRUE(erstes->FormCreate());
    EXPECT_TRUE(erstes->Angemeldet());
    auto zweites = Fenster();
    EXPECT_FALSE(zweites->FormCreate());
    EXPECT_EQ(antworten.texts(),
              QStringList{QStringLiteral("Programm DROVANA/Import kann nur einmal gestartet "
                                         "werden !")});
}

TEST_F(Importfenster, CheckAndImportFillTheGridTheProtocolAndTheLogs)
{
    TestKit::MessageAnswers antworten;
    Einstellungen(Ordnerimport());
    Austauschdatei(QStringLiteral("a.txt"), 5);
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->show();
    auto *pruefen = TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"));
    auto *import = TestKit::control<QPushButton>(w, QStringLiteral("bbImport"));
    pruefen->click();
    EXPECT_EQ(Feld(w, "edSZTageNeu"), QStringLiteral("1"));
    EXPECT_EQ(Feld(w, "edTageNeu"), QStringLiteral("1"));
    EXPECT_EQ(Feld(w, "edGesamt"), QStringLiteral("2"));
    EXPECT_EQ(Feld(w, "edGesamtErr"), QStringLiteral("0"));
    EXPECT_TRUE(import->isEnabled());
    ASSERT_FALSE(w->Protokoll().isEmpty());
    EXPECT_TRUE(w->Protokoll().first().startsWith(w->windowTitle() + QStringLiteral(" vom ")));
    EXPECT_EQ(Logs().size(), 1);
    EXPECT_EQ(Zeilen("TAGE"), 0);

    m_jetzt += 1.0 / 86400;
    import->click();
    EXPECT_EQ(Zeilen("TAGE"), 1);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 1);
    EXPECT_TRUE(w->Protokoll().contains(QStringLiteral("=> Folgende Dateien wurden umbenannt:")));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("a.AAA"))));
    EXPECT_EQ(Logs().size(), 2) << "a check followed by an import leaves two logs";
    EXPECT_TRUE(pruefen->isEnabled());
    EXPECT_EQ(m_beendet, 0);
    w->close();
    // Closing stores the settings and logs the user out.
    EXPECT_TRUE(QFileInfo::exists(ImpEinstellungenDatei(m_dir.path())));
}

TEST_F(Importfenster, TheDailyImportRunsWhenDueAndThenTheNextDay)
{
    TestKit::MessageAnswers antworten;
    TRecImpEinstellungen e = Ordnerimport();
    e.Modus = 2;
    e.ModusUhrzeit = 6.0 / 24;
    Einstellungen(e);
    Austauschdatei(QStringLiteral("a.txt"), 5);
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->show();
    EXPECT_FALSE(TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbAbbruch"))->isEnabled());
    // Started at 09:00 with the time 06:00: the run is due at once.
    w->tiAutoImportTimer();
    EXPECT_EQ(Zeilen("TAGE"), 1);
    EXPECT_EQ(Logs().size(), 1) << "one run, one log";
    EXPECT_DOUBLE_EQ(w->Einstellungen().NaechsterTermin, std::floor(m_jetzt) + 1);
    // The next tick of the same day waits for tomorrow 06:00.
    Austauschdatei(QStringLiteral("b.txt"), 6);
    m_jetzt += 1.0 / 86400;
    w->tiAutoImportTimer();
    EXPECT_EQ(Zeilen("TAGE"), 1);
    EXPECT_TRUE(TestKit::control<QLabel>(w, QStringLiteral("paStatus"))
                    ->text()
                    .contains(QStringLiteral("Nächster Import um")));
    // Tomorrow at 06:00 the second file goes in.
    m_jetzt = std::floor(m_jetzt) + 1 + 6.0 / 24;
    w->tiAutoImportTimer();
    EXPECT_EQ(Zeilen("TAGE"), 2);
    w->close();
}

TEST_F(Importfenster, TheAutomaticStartAsksFirstWhenTheProgramIsToEndAfterwards)
{
    TestKit::MessageAnswers antworten;
    TRecImpEinstellungen e = Ordnerimport();
    e.Modus = 1;
    e.ModusClose = 1;
    Einstellungen(e);
    Austauschdatei(QStringLiteral("a.txt"), 5);
    {
        // Cancel in the question: nothing runs, the program stays open.
        auto w = Fenster();
        ASSERT_TRUE(w->FormCreate());
        TestKit::ModalAnswer<TimedMessageBox> abbrechen(
            [](TimedMessageBox *box) { box->button(QMessageBox::Cancel)->click(); });
        w->tiAutoImportTimerOnce();
        EXPECT_TRUE(abbrechen.came());
        EXPECT_EQ(Zeilen("TAGE"), 0);
        EXPECT_EQ(m_beendet, 0);
        w->close();
    }
    // Counted down: check and import run, then the program ends.
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->tiAutoImportTimerOnce();
    EXPECT_EQ(Zeilen("TAGE"), 1);
    EXPECT_EQ(m_beendet, 1);
    // One run, one log: the check's lines and the import's.
    ASSERT_EQ(Logs().size(), 1) << Logs().join(u' ').toStdString();
    QFile log(Logs().first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nPrüfen\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Import erfolgreich durchgeführt")))
        << text.toStdString();
}

TEST_F(Importfenster, CancellingARunRollsItBackAfterTheQuestion)
{
    TestKit::MessageAnswers antworten(mrYes);
    TRecImpEinstellungen e = Ordnerimport();
    Einstellungen(e);
    for (int i = 0; i < 5; ++i)
        Austauschdatei(QStringLiteral("%1.txt").arg(i), 5 + i);
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->show();
    // Abbrechen is pressed while the run serves the window's events.
    QTimer::singleShot(0, w.get(), [&] {
        TestKit::control<QPushButton>(w, QStringLiteral("bbAbbruch"))->click();
    });
    w->bbImportClick();
    EXPECT_TRUE(
        antworten.texts().contains(QStringLiteral("(137) Verarbeitung wirklich abbrechen?")));
    EXPECT_EQ(Zeilen("TAGE"), 0);
    EXPECT_TRUE(
        w->Protokoll().join(u'\n').contains(QStringLiteral("Import vom Benutzer abgebrochen")));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("0.txt"))))
        << "a cancelled import renames nothing";
}

// "&Info..." shows the suite's about box with the program's and the database's versions, as the
// other programs do, not a message.
// Esc presses "&Abbrechen", the cancel button, while a run can be cancelled; otherwise it does
// nothing.
TEST_F(Importfenster, EscPressesAbbrechenWhileARunCanBeCancelled)
{
    TestKit::MessageAnswers antworten(mrNo);
    Einstellungen(Ordnerimport());
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->show();
    EXPECT_EQ(
        TestKit::escPresses(w.get(), TestKit::control<QPushButton>(w, QStringLiteral("bbAbbruch"))),
        std::make_pair(0, 1));
}

TEST_F(Importfenster, InfoShowsTheAboutBoxOfThePrograms)
{
    TestKit::MessageAnswers antworten;
    Einstellungen(Ordnerimport());
    auto w = Fenster();
    ASSERT_TRUE(w->FormCreate());
    w->show();
    QString titel, version;
    TestKit::ModalAnswer<TfoInfo> info([&](TfoInfo *i) {
        titel = i->windowTitle();
        version = TestKit::control<QLabel>(i, QStringLiteral("paVersion"))->text();
        i->reject();
    });
    TestKit::control<QAction>(w, QStringLiteral("mmHilfeInfo"))->trigger();
    EXPECT_TRUE(info.came());
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Info [06010]"));
    EXPECT_TRUE(version.contains(TfoDROVANA_IMP_Main::Programmversion())) << version.toStdString();
    EXPECT_TRUE(antworten.texts().isEmpty()) << antworten.texts().join('\n').toStdString();
    w->close();
}
