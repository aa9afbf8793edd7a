/*
 * Tests the tenant list and its edit dialog on each of the database engines, from the controls
 * down to the stored rows and the archive folders on disk. The fixture makes two tenants with
 * different belongings and builds the window with a session whose working tenant is tenant 1. A
 * test installs a handler for the modal form, sets the mode, and calls Execute, which returns when
 * the handler has saved or rejected. Where saving may be refused, the handler rejects a form that
 * is still visible, so that Execute always comes to an end. Results are then read with separate
 * records or plain SQL.
 */
#include "fo_MandantUebersicht.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Tenant 1 with a card and a vehicle, tenant 2 with two archive files, an archive root. */
class MandantFenster : public TTabellenTest
{
protected:
    // Leaves early when Stopped() is true, with no tenants made. That is why each test asks the
    // same question before it touches them.
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("PROPERTIES"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("KFZSTATUSTEXTE")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        m_root = m_dir.filePath(QStringLiteral("db"));
        // Only tenant 2 gets its folder. A test that needs the folder of another tenant makes it
        // itself, or checks that it is made.
        ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/archiv/m0002")));
        {
            // The block ends the life of the settings object, which writes the path to the file;
            // the code under test reads it from there. Relative archive directories are taken
            // below this root.
            QSettings ini(GetIniFileName(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("System/DBPfad"), m_root);
        }
        for (int n : {1, 2}) {
            tuMandant m(&m_connection);
            m.SetzeStandardwerte();
            m.Rec.Mandant = n;
            m.Rec.Name = QStringLiteral("M%1").arg(n);
            m.Rec.ArchivVerzeichnis = QStringLiteral("archiv/m000%1").arg(n);
            m.InsertSatz();
            ASSERT_EQ(m.GetFehlercode(), 0);
            // The record IDs, in the order of the tenant numbers: m_ids[0] for tenant 1, m_ids[1]
            // for tenant 2. The dialog is opened by ID, which need not equal the number.
            m_ids << m.ID;
        }
        // The card and the vehicle are the master data that keep tenant 1 from being deleted.
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer) values (1, 1, 1, 13, 'K1', 'K1')"));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                            "(1, 1, 13, 'HH-1', 'VIN1')"));
        // Both files point to the present directory of tenant 2; the test of a new directory
        // counts how many have moved. The placeholder occurs twice and is replaced in both places,
        // giving ID 1 with F1 and ID 2 with F2.
        for (int i = 1; i <= 2; ++i)
            Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad) "
                                "values (%1, 2, 'F%1', 'archiv/m0002')")
                     .arg(i));
        // Tenant 1 is the tenant the session works with.
        m_mandant.LeseMandant(1);
    }

    // Builds the window for a user of the given level, by default the administrator's 9000. The
    // session points to the fixture's tenant record, which outlives the window as a member.
    std::unique_ptr<TfoMandantUebersicht> Fenster(int stufe = 9000)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoMandantUebersicht>(session, nullptr, &m_connection);
        return w;
    }

    QString m_root;
    QList<int> m_ids;
    tuMandant m_mandant{&m_connection};
};

} // namespace

// A new tenant number fills in the directory, and a button fills in a set of file name templates.
// The number of an existing tenant is refused on saving.
TEST_P(MandantFenster, ANewTenantGetsItsDirectoryAndTheTemplatesOfASet)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    QString verzeichnis, maske, hinweis;
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            control<QSpinBox>(f, QStringLiteral("edMandant"))->setValue(7);
            // Setting the value from code does not move the focus, so the handler for leaving the
            // field is called directly. It derives the directory from the number: 7 becomes
            // archiv/m0007.
            f->edMandantExit();
            verzeichnis = control<QLineEdit>(f, QStringLiteral("edArchivVerzeichnis"))->text();
            control<QToolButton>(f, QStringLiteral("sbFormatE"))->click();
            maske = control<QLineEdit>(f, QStringLiteral("edDateimaske_FEDownload"))->text();
            hinweis = control<QLineEdit>(f, QStringLiteral("edDateimaske_FEDownload"))->toolTip();
            // Number 2 is taken, so saving is refused with message 014 and the dialog stays open
            // for the errors to be read.
            control<QSpinBox>(f, QStringLiteral("edMandant"))->setValue(2);
            control<QLineEdit>(f, QStringLiteral("edName"))->setText(QStringLiteral("Neu"));
            f->AktionAusfuehren();
            fehler = f->Fehlertexte();
            // The form has unsaved input, so closing it may ask; this answer holds only until the
            // end of the handler.
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        // The mode is set before Execute. A new tenant has no record yet, hence the 0 in place of
        // an ID.
        e->SetModus(smNew);
        e->Execute(0);
    }
    // The field shows the separators of the platform, so they are brought to one form before
    // comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(verzeichnis), QStringLiteral("archiv/m0007"));
    EXPECT_EQ(maske, QStringLiteral("V_<VRN2>_<LAND2>_<DATUM>.TGD"));
    // The tool tip shows an example name made from the template, with the placeholders filled in.
    // Only its start and its extension are checked.
    EXPECT_TRUE(hinweis.contains(QStringLiteral("V_AA")) &&
                hinweis.endsWith(QStringLiteral(".TGD")))
        << hinweis.toStdString();
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(014)"))) << fehler.join('|').toStdString();
}

// The general page: the default directory of the tenant number at a click, the set that puts
// back the standard templates says so, and the day counts stand in their groups.
TEST_P(MandantFenster, TheDefaultDirectoryButtonTheStandardSetAndTheDayGroups)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    QString verzeichnis, hinweis;
    QStringList gruppen;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            // A different directory first, so that the expected one can only come from the click.
            control<QLineEdit>(f, QStringLiteral("edArchivVerzeichnis"))
                ->setText(QStringLiteral("anderswo"));
            control<QPushButton>(f, QStringLiteral("bbStandardverzeichnis"))->click();
            verzeichnis = control<QLineEdit>(f, QStringLiteral("edArchivVerzeichnis"))->text();
            hinweis = control<QToolButton>(f, QStringLiteral("sbFormatEUR"))->toolTip();
            for (const auto &[gruppe, feld] :
                 {std::pair{"gbArchivierungsintervalle", "edIntervalFE"},
                  std::pair{"gbArchivierungsintervalle", "edIntervalFK"},
                  std::pair{"gbVorlauftage", "edVorlaufNeukalibrierung"},
                  std::pair{"gbVorlauftage", "edVorlaufKartenablauf"}}) {
                // The spin box is looked up below the group box and not in the whole form, so
                // finding it shows that the field stands in that group.
                auto *box = control<QGroupBox>(f, QString::fromLatin1(gruppe));
                gruppen << box->title() + QLatin1Char('/') +
                               control<QSpinBox>(box, QString::fromLatin1(feld))->objectName();
            }
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        e->SetModus(smEdit);
        // Opened for tenant 2, so the standard directory is archiv/m0002.
        e->Execute(m_ids[1]);
    }
    EXPECT_EQ(QDir::fromNativeSeparators(verzeichnis), QStringLiteral("archiv/m0002"));
    EXPECT_EQ(hinweis, QStringLiteral("auf Standard zurücksetzen"));
    EXPECT_EQ(gruppen,
              (QStringList{QStringLiteral("Archivierungsintervalle/edIntervalFE"),
                           QStringLiteral("Archivierungsintervalle/edIntervalFK"),
                           QStringLiteral("Vorlauftage für Termin/edVorlaufNeukalibrierung"),
                           QStringLiteral("Vorlauftage für Termin/edVorlaufKartenablauf")}));
}

// A new tenant's archive folder, made when the user agrees, holds downloads of drivers: like
// the first tenant's, it is its owner's alone (mode 0700, whatever the process's umask allows).
TEST_P(MandantFenster, ANewTenantsArchiveFolderIsItsOwnersAlone)
{
    if (Stopped())
        return;
    const QString ordner = m_root + QStringLiteral("/archiv/m0007");
    // If the folder already existed, its mode would say nothing about how the dialog makes it.
    ASSERT_FALSE(QFileInfo::exists(ordner));
    // Agrees to the question whether the folder is to be made, and to others that may come.
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            control<QSpinBox>(f, QStringLiteral("edMandant"))->setValue(7);
            f->edMandantExit();
            control<QLineEdit>(f, QStringLiteral("edName"))->setText(QStringLiteral("Neu"));
            f->AktionAusfuehren();
            fehler = f->Fehlertexte();
            // After a successful save the form has closed itself. If saving was refused it is
            // still open, and without the reject Execute would wait without end.
            if (f->isVisible())
                f->reject();
        });
        e->SetModus(smNew);
        e->Execute(0);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
    ASSERT_TRUE(QFileInfo(ordner).isDir());
    const QFileDevice::Permissions rechte = QFileInfo(ordner).permissions();
    const QFileDevice::Permissions eigner =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Two checks on masked bits: the owner has all three rights, and group and others have none.
    // The whole value is not compared, because Qt also reports the rights of the current user in
    // bits of their own.
    EXPECT_EQ(rechte & eigner, eigner);
    EXPECT_EQ(rechte & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions())
        << std::hex << int(rechte);
}

// Two different refusals: the list does not delete the tenant the session works with, and the edit
// dialog does not delete a tenant that still has a card or a vehicle.
TEST_P(MandantFenster, RefusesDeletingTheWorkingTenantAndTenantsWithMasterData)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrOk);
    auto w = Fenster();
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoMandantUebersicht> antwort([&](TfoMandantUebersicht *f) {
            f->Loeschen(); // the current row is tenant 1, the working tenant
            f->reject();
        });
        w->Execute();
    }
    // Exactly one message came, number 45, so there was no question about deleting before it.
    EXPECT_EQ(antworten.numbers(), QList<int>{45});
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            // Read before anything is pressed: in delete mode the check runs as the dialog opens,
            // and the reason is already shown.
            fehler = f->Fehlertexte();
            f->reject();
        });
        TfoEditMandant *e = w->Edit();
        e->SetModus(smDelete);
        e->Execute(m_ids[0]);
    }
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(214)")));
}

// Changing a tenant's directory is saved together with the path of its archive files, after
// message 78.
TEST_P(MandantFenster, ANewArchiveDirectoryRewritesTheTenantsArchiveFiles)
{
    if (Stopped())
        return;
    // The target is made beforehand, so the dialog finds an existing directory.
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/archiv/neu")));
    TestKit::MessageAnswers antworten(mrOk);
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            control<QLineEdit>(f, QStringLiteral("edArchivVerzeichnis"))
                ->setText(QStringLiteral("archiv/neu"));
            // Setting a text from code does not count as an edit by the user in Qt, so the test
            // tells the form itself that the record has changed.
            f->SatzGeaendert();
            f->AktionAusfuehren();
            if (f->isVisible())
                f->reject();
        });
        e->SetModus(smEdit);
        ergebnis = e->Execute(m_ids[1]);
    }
    // Execute gives 1 for a saved record.
    EXPECT_EQ(ergebnis, 1);
    EXPECT_TRUE(antworten.numbers().contains(78));
    // Both files that SetUp gave to tenant 2 carry the new path.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ARCHIVDATEIEN where DateiPfad = "
                                    "'archiv/neu'")),
              2);
}

// The folder of the tenant a new database makes is stored as "archiv\\m0001": the dialog shows it
// with this system's separators, and saving another change neither stores the shown form nor
// moves the tenant's archive files.
TEST_P(MandantFenster, TheStoredArchiveFolderShowsWithThisSystemsSeparators)
{
    if (Stopped())
        return;
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/archiv/m0001")));
    {
        // Puts the Windows form into the record; the doubled character in the literal is a single
        // backslash in the database.
        tuMandant m(&m_connection);
        m.LeseMandant(1);
        m.Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m0001");
        m.UpdateSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    }
    TestKit::MessageAnswers antworten(mrOk);
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    QString gezeigt;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            // Read before the other change is made, so this is the form in which the dialog loaded
            // the path.
            gezeigt = control<QLineEdit>(f, QStringLiteral("edArchivVerzeichnis"))->text();
            control<QLineEdit>(f, QStringLiteral("edName"))->setText(QStringLiteral("Eins"));
            f->SatzGeaendert();
            f->AktionAusfuehren();
            if (f->isVisible())
                f->reject();
        });
        e->SetModus(smEdit);
        ergebnis = e->Execute(m_ids[0]);
    }
    EXPECT_EQ(gezeigt, QStringLiteral("archiv/m0001"));
    EXPECT_EQ(ergebnis, 1);
    // Message 78 belongs to a changed directory. Its absence shows that the dialog did not take
    // the different separators for a new path.
    EXPECT_FALSE(antworten.numbers().contains(78));
    tuMandant gespeichert(&m_connection);
    gespeichert.LeseMandant(1);
    EXPECT_EQ(gespeichert.Rec.Name.trimmed(), QStringLiteral("Eins"));
    // The name was saved, while the path still has its backslash: the shown form was not written
    // back.
    EXPECT_EQ(gespeichert.Rec.ArchivVerzeichnis.trimmed(), QStringLiteral("archiv\\m0001"));
}

TEST_P(MandantFenster, AChangedPublicCardSwitchUpdatesTheCardsOnlyWhenAsked)
{
    if (Stopped())
        return;
    // A card of tenant 2, which must keep its value whatever is answered for tenant 1.
    Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer) values (2, 2, 1, 13, 'K2', 'K2')"));
    const struct
    {
        int antwort;
        int publicKarte;
    } cases[] = {{mrNo, 1}, {mrYes, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.antwort);
        // Both tables go back to 1 in each round. The round before has already cleared the
        // tenant's switch, and without the reset unticking the box would change nothing and raise
        // no question.
        Exec(QStringLiteral("update MANDANT set PublicKartenstamm = 1"));
        Exec(QStringLiteral("update KARTEN set PublicKarte = 1"));
        // (238) as the case says; any other question (discarding on close) Yes.
        TestKit::MessageAnswers antworten([&c](const QString &text, int, const TMsgDlgButtons &) {
            // The cast gives both branches the type int, which the handler returns.
            return text.startsWith(QStringLiteral("(238)")) ? c.antwort : int(mrYes);
        });
        auto w = Fenster();
        TfoEditMandant *e = w->Edit();
        {
            TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
                control<QCheckBox>(f, QStringLiteral("cbPublicKartenstamm"))->setChecked(false);
                f->AktionAusfuehren();
                if (f->isVisible())
                    f->reject();
            });
            e->SetModus(smEdit);
            e->Execute(m_ids[0]);
        }
        EXPECT_TRUE(antworten.numbers().contains(238)) << antworten.texts().join('|').toStdString();
        // The tenant's own switch is stored in both cases; the question decides only about the
        // cards.
        EXPECT_EQ(Anzahl(QStringLiteral("select PublicKartenstamm from MANDANT where Mandant = 1")),
                  0);
        EXPECT_EQ(Anzahl(QStringLiteral("select PublicKarte from KARTEN where ID = 1")),
                  c.publicKarte);
        EXPECT_EQ(Anzahl(QStringLiteral("select PublicKarte from KARTEN where ID = 2")), 1)
            << "another tenant's cards stay";
    }
}

TEST_P(MandantFenster, TheWebPageStoresPortAndProxyAndShowsThemAgain)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    // Each call builds a new window and loads tenant 2 again, so the second call sees what was
    // stored and not what the first form still held.
    const auto oeffne = [&](const std::function<void(TfoEditMandant *)> &tun) {
        auto w = Fenster();
        TfoEditMandant *e = w->Edit();
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            tun(f);
            if (f->isVisible())
                f->reject();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
    };
    int portHttp = 0, portHttps = 0;
    oeffne([&](TfoEditMandant *f) {
        auto *protokoll = control<QComboBox>(f, QStringLiteral("cbWebProtokoll"));
        protokoll->setCurrentIndex(1);
        // Changing the index from code does not emit activated, which Qt sends only for a choice
        // by the user. The port follows that signal, so the test emits it.
        Q_EMIT protokoll->activated(1);
        portHttp = control<QSpinBox>(f, QStringLiteral("edWebPort"))->value();
        // Back to the first protocol: the port changes from 80 to 443, and 443 is the value that
        // must be stored at the end.
        protokoll->setCurrentIndex(0);
        Q_EMIT protokoll->activated(0);
        portHttps = control<QSpinBox>(f, QStringLiteral("edWebPort"))->value();
        // The proxy address is entered in four spin boxes, numbered 1 to 4, and stored as one text
        // with dots between the parts.
        const int ip[] = {10, 0, 0, 254};
        for (int i = 0; i < 4; ++i)
            control<QSpinBox>(f, QStringLiteral("edWebProxyIPAdresse%1").arg(i + 1))
                ->setValue(ip[i]);
        control<QSpinBox>(f, QStringLiteral("edWebProxyPort"))->setValue(3128);
        control<QLineEdit>(f, QStringLiteral("edWebProxyUser"))->setText(QStringLiteral("proxy"));
        f->AktionAusfuehren();
    });
    EXPECT_EQ(portHttp, 80);
    EXPECT_EQ(portHttps, 443);
    EXPECT_EQ(
        Wert(QStringLiteral("select WebProxyIPAdresse from MANDANT where Mandant = 2")).trimmed(),
        QStringLiteral("10.0.0.254"));
    EXPECT_EQ(Anzahl(QStringLiteral("select WebProxyPort from MANDANT where Mandant = 2")), 3128);
    EXPECT_EQ(Anzahl(QStringLiteral("select WebPort from MANDANT where Mandant = 2")), 443);
    int viertes = 0;
    QString benutzer;
    oeffne([&](TfoEditMandant *f) {
        // The last part is enough to show that the stored text is split into its fields again.
        viertes = control<QSpinBox>(f, QStringLiteral("edWebProxyIPAdresse4"))->value();
        benutzer = control<QLineEdit>(f, QStringLiteral("edWebProxyUser"))->text();
    });
    EXPECT_EQ(viertes, 254);
    EXPECT_EQ(benutzer, QStringLiteral("proxy"));
}

// The web groups follow the tick; "Alle Mandanten aktualisieren" gives the other tenants the
// settings shown, passwords stored protected, and logs it; an operator sees the page read-only.
TEST_P(MandantFenster, TheWebBackupTickOpensTheGroupsAndAllTenantsTakeTheSettings)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    // Like a user at the given level opening tenant 2; the handler's work is done first, then the
    // form is closed if it is still open.
    const auto oeffne = [&](int stufe, const std::function<void(TfoEditMandant *)> &tun) {
        auto w = Fenster(stufe);
        TfoEditMandant *e = w->Edit();
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            tun(f);
            if (f->isVisible())
                f->reject();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
    };
    // Each flag starts with the opposite of what is expected, so a handler that did not run fails
    // the test.
    bool vorher = true, nachher = false, knopf = false, anzeigen = false;
    oeffne(9000, [&](TfoEditMandant *f) {
        vorher = control<QWidget>(f, QStringLiteral("gbWebProxy"))->isEnabled();
        // The tick is off in the stored tenant, so one click turns it on and opens both groups.
        control<QCheckBox>(f, QStringLiteral("cbWebBackup"))->click();
        nachher = control<QWidget>(f, QStringLiteral("gbWebVerbindung"))->isEnabled() &&
                  control<QWidget>(f, QStringLiteral("gbWebProxy"))->isEnabled();
        knopf = control<QPushButton>(f, QStringLiteral("bbAlleMandanten"))->isEnabled();
        control<QLineEdit>(f, QStringLiteral("edWebUser"))->setText(QStringLiteral("konto"));
        control<QLineEdit>(f, QStringLiteral("edWebPasswort"))->setText(QStringLiteral("Web-Pw1"));
        control<QLineEdit>(f, QStringLiteral("edWebProxyUser"))->setText(QStringLiteral("px"));
        auto *proxyPw = control<QLineEdit>(f, QStringLiteral("edWebProxyPasswort"));
        proxyPw->setText(QStringLiteral("Proxy-Pw2"));
        control<QCheckBox>(f, QStringLiteral("cbWebProxyPasswortAnzeigen"))->setChecked(true);
        anzeigen = proxyPw->echoMode() == QLineEdit::Normal;
        // Writes to the other tenants at once. The dialog's own record is not saved, as the form
        // is rejected afterwards.
        control<QPushButton>(f, QStringLiteral("bbAlleMandanten"))->click();
    });
    EXPECT_FALSE(vorher);
    EXPECT_TRUE(nachher);
    EXPECT_TRUE(knopf);
    EXPECT_TRUE(anzeigen);
    // Tenant 1 took the settings; tenant 2 itself stays as stored until it is saved.
    tuMandant eins(&m_connection);
    ASSERT_GE(eins.LeseMandant(1), 0);
    EXPECT_EQ(eins.Rec.WebBackup, 1);
    EXPECT_EQ(eins.Rec.WebUser.trimmed(), QStringLiteral("konto"));
    // The record gives the password back in clear text, while the column itself, checked below,
    // must not contain it.
    EXPECT_EQ(eins.Rec.WebPasswort, QStringLiteral("Web-Pw1"));
    EXPECT_EQ(eins.Rec.WebProxyUser.trimmed(), QStringLiteral("px"));
    EXPECT_EQ(eins.Rec.WebProxyPasswort, QStringLiteral("Proxy-Pw2"));
    EXPECT_EQ(Anzahl(QStringLiteral("select WebBackup from MANDANT where Mandant = 2")), 0);
    for (const auto &[spalte, klar] :
         {std::pair{"WebPasswort", "Web-Pw1"}, std::pair{"WebProxyPasswort", "Proxy-Pw2"}}) {
        const QString gespeichert =
            Wert(QStringLiteral("select %1 from MANDANT where Mandant = 1").arg(spalte));
        // An empty column would also not contain the password, so it is ruled out first.
        EXPECT_FALSE(gespeichert.trimmed().isEmpty()) << spalte;
        EXPECT_FALSE(gespeichert.contains(QString::fromLatin1(klar))) << spalte;
    }
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Bereich = 'EDITUSER'")), 2);
    // The log line names the tenant the settings came from, with its number filled to four digits.
    EXPECT_EQ(
        Wert(QStringLiteral("select Meldung from LOGBUCH where Meldung like '- %'")).trimmed(),
        QStringLiteral("- von Mandant: 0002 M2"));

    bool seite = true, sichtbar = true;
    // At level 8000 the page can be seen but not changed, and the switch that reveals the password
    // is hidden.
    oeffne(8000, [&](TfoEditMandant *f) {
        seite = control<QCheckBox>(f, QStringLiteral("cbWebBackup"))->isEnabled();
        // isHidden asks about this widget alone. isVisible would also be false just because its
        // page is not the one in front.
        sichtbar = !control<QCheckBox>(f, QStringLiteral("cbWebPasswortAnzeigen"))->isHidden();
    });
    EXPECT_FALSE(seite);
    EXPECT_FALSE(sichtbar);
}

// "FleetBoard..." hands the current row's tenant to the FleetBoard settings.
TEST_P(MandantFenster, FleetBoardOpensTheSettingsOfTheCurrentTenant)
{
    if (Stopped())
        return;
    auto w = Fenster();
    int mandant = 0;
    QString name;
    // The list only calls this function with the number and name of the tenant; what opens then is
    // up to whoever set it.
    w->OnFleetboard = [&](int m, const QString &n) {
        mandant = m;
        name = n;
    };
    bool sichtbar = false;
    {
        TestKit::ModalAnswer<TfoMandantUebersicht> antwort([&](TfoMandantUebersicht *f) {
            auto *eintrag = control<QAction>(f, QStringLiteral("pmFleetboard"));
            sichtbar = eintrag->isVisible() && eintrag->isEnabled();
            // The second row is tenant 2. Moving there first shows that the current row is passed
            // on and not the working tenant, which is tenant 1.
            control<QAbstractItemView>(f, QStringLiteral("dgDaten"))
                ->setCurrentIndex(f->dsDaten->index(1, 0));
            eintrag->trigger();
            f->reject();
        });
        w->Execute();
    }
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(mandant, 2);
    EXPECT_EQ(name, QStringLiteral("M2"));
}

// The status page keeps the tenant's two default status inputs with their switch.
TEST_P(MandantFenster, TheStatusPageStoresTheTenantsDefaultInputs)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    bool rahmenVorher = true, rahmenNachher = false;
    {
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            auto *rahmen = control<QWidget>(f, QStringLiteral("frameStatus2"));
            // Looked up below the second frame, so that the radio button and the spin box are
            // those of the second input.
            rahmenVorher = control<QWidget>(rahmen, QStringLiteral("rbKraftstoff"))->isEnabled();
            // The tick enables the controls in the frame; they are read before and after it.
            control<QCheckBox>(f, QStringLiteral("cbKfzStatusRefAktiv"))->click();
            rahmenNachher = control<QWidget>(rahmen, QStringLiteral("rbKraftstoff"))->isEnabled();
            control<QAbstractButton>(rahmen, QStringLiteral("rbKraftstoff"))->click();
            control<QSpinBox>(rahmen, QStringLiteral("edLiter"))->setValue(40);
            f->AktionAusfuehren();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
    }
    EXPECT_FALSE(rahmenVorher);
    EXPECT_TRUE(rahmenNachher);
    tuMandant zwei(&m_connection);
    ASSERT_GE(zwei.LeseMandant(2), 0);
    EXPECT_EQ(zwei.Rec.KfzStatusRefAktiv, 1);
    // The second input holds the chosen type with 40 litres, and the first one, which was not
    // touched, keeps type 0.
    EXPECT_EQ(zwei.Rec.StatusRef2.Typ, 2);
    EXPECT_EQ(zwei.Rec.StatusRef2.Liter, 40);
    EXPECT_EQ(zwei.Rec.StatusRef1.Typ, 0);
}

// "Verbindungstest" hands the values shown to the web backup's test and tells its outcomes
// apart; without a registered test, and in delete mode, the button stays disabled.
TEST_P(MandantFenster, ConnectionTestTellsTheOutcomesApart)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    int code = 0;
    TRecMandant gesehen;
    // The registered function refers to local variables of this test: it notes the record it is
    // given and returns the code of the current case.
    SetWebBackupConnectionTest([&](const TRecMandant &r) {
        gesehen = r;
        return code;
    });
    struct Fall
    {
        int code;
        const char *meldung;
        // Whether the outcome is also put into the dialog's list of errors. Of the four cases this
        // holds only for code 13.
        bool fehlerliste;
    } faelle[] = {
        {0, "Verbindung erfolgreich !", false},
        {5, "Verbindung ins Internet fehlgeschlagen !\n\n=> URL möglicherweise falsch.", false},
        {11, "Verbindung ok, aber Benutzer nicht authentifiziert !", false},
        {13, "Verbindungsprüfung fehlgeschlagen ! Bitte Parameter überprüfen", true}};
    for (const Fall &fall : faelle) {
        code = fall.code;
        // A new window for each case, since the one before was rejected and the tick must be off
        // again for the click to turn it on.
        auto w = Fenster();
        TfoEditMandant *e = w->Edit();
        bool aktiv = false;
        QStringList fehler;
        QString meldung;
        TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
            control<QCheckBox>(f, QStringLiteral("cbWebBackup"))->click();
            control<QLineEdit>(f, QStringLiteral("edWebURL"))
                ->setText(QStringLiteral("up.example"));
            control<QLineEdit>(f, QStringLiteral("edWebUser"))->setText(QStringLiteral("konto"));
            aktiv = control<QPushButton>(f, QStringLiteral("bbVerbindungstest"))->isEnabled();
            control<QPushButton>(f, QStringLiteral("bbVerbindungstest"))->click();
            fehler = f->Fehlertexte();
            // The messages of all cases collect in one list, so the newest one is taken. value
            // gives an empty text if there is none, where at would stop the program.
            meldung = antworten.texts().value(antworten.texts().size() - 1);
            f->reject();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
        EXPECT_TRUE(aktiv);
        EXPECT_EQ(gesehen.WebURL, QStringLiteral("up.example"));
        EXPECT_EQ(gesehen.WebUser, QStringLiteral("konto"));
        EXPECT_EQ(meldung, QString::fromUtf8(fall.meldung));
        EXPECT_EQ(fehler.isEmpty(), !fall.fehlerliste);
        // The list shows the same text with the code added in brackets, which the message itself
        // does not have.
        if (fall.fehlerliste)
            EXPECT_EQ(fehler.value(0), QString::fromUtf8(fall.meldung) + QStringLiteral(" (13)"));
    }
    // Taking the function away does two things: it prepares the case without a test, and it leaves
    // nothing behind that refers to this test's variables.
    SetWebBackupConnectionTest({});
    auto w = Fenster();
    TfoEditMandant *e = w->Edit();
    bool aktiv = true;
    TestKit::ModalAnswer<TfoEditMandant> antwort([&](TfoEditMandant *f) {
        control<QCheckBox>(f, QStringLiteral("cbWebBackup"))->click();
        // The tick alone is not enough: with no function registered the button stays disabled
        // although its group is open.
        aktiv = control<QPushButton>(f, QStringLiteral("bbVerbindungstest"))->isEnabled();
        f->reject();
    });
    e->SetModus(smEdit);
    e->Execute(m_ids[1]);
    EXPECT_FALSE(aktiv);
}

// Runs each test above once for every engine in AllEngines, with the engine's name in the output.
INSTANTIATE_TEST_SUITE_P(AllEngines, MandantFenster, AllEngines, PrintEngine);
