#include "MainWindowFixture.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_Login.h"
#include "fo_MandantUebersicht.h"
#include "login_bridge.h"
#include "message_answers.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using TestKit::control;

// The user administration of the menu: a change of the own record reaches the main window and
// its user table at once, not only at the next login.
TEST_F(MainWindowTest, TheUserAdministrationHandsTheChangedOwnRecordToTheSession)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    ASSERT_EQ(w.RecBenutzer.Benutzer.trimmed(), QStringLiteral("ADMIN"));
    bool eigeneZeile = false;
    {
        TestKit::ModalAnswer<TfoBenutzerUebersicht> liste([&](TfoBenutzerUebersicht *f) {
            auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
            for (int c = 0; c < f->dsDaten->columnCount(); ++c)
                if (grid->FieldName(c).compare(QStringLiteral("Benutzer"), Qt::CaseInsensitive) ==
                    0)
                    for (int r = 0; r < f->dsDaten->rowCount(); ++r)
                        if (f->dsDaten->data(f->dsDaten->index(r, c), Qt::DisplayRole)
                                .toString()
                                .trimmed() == QStringLiteral("ADMIN")) {
                            grid->setCurrentIndex(f->dsDaten->index(r, c));
                            eigeneZeile = true;
                        }
            TestKit::ModalAnswer<TfoEditBenutzer> edit([&](TfoEditBenutzer *e) {
                control<QLineEdit>(e, QStringLiteral("edNachname"))
                    ->setText(QStringLiteral("Verwalter"));
                e->AktionAusfuehren();
                if (e->isVisible())
                    e->reject();
            });
            f->Eigenschaften();
            f->reject();
        });
        QAction *a = w.Aktion(QStringLiteral("mmExtrasBenutzer"));
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_TRUE(liste.came());
    }
    EXPECT_TRUE(eigeneZeile);
    EXPECT_EQ(w.RecBenutzer.Nachname.trimmed(), QStringLiteral("Verwalter"));
    EXPECT_EQ(w.GetBenutzer()->Rec.Nachname.trimmed(), QStringLiteral("Verwalter"));
    EXPECT_EQ(w.ModalCounter(), 0);
}

// The tenant administration of the menu opens the FleetBoard settings of the chosen tenant.
TEST_F(MainWindowTest, TheTenantAdministrationOpensTheFleetBoardSettings)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    SetUnattendedMode(false);
    TestKit::MessageAnswers antworten(mrYes); // closing the new fleet drops it
    QString titel;
    {
        TestKit::ModalAnswer<TfoMandantUebersicht> liste([&](TfoMandantUebersicht *f) {
            TestKit::ModalAnswer<QWidget> fleetboard(
                [&](QWidget *d) {
                    titel = d->windowTitle();
                    d->close();
                },
                [](QWidget *d) { return !qobject_cast<TfoMandantUebersicht *>(d); });
            control<QAction>(f, QStringLiteral("pmFleetboard"))->trigger();
            f->reject();
        });
        w.Aktion(QStringLiteral("mmExtrasMandanten"))->trigger();
        EXPECT_TRUE(liste.came());
    }
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA FleetBoard-Parameter [05036]"));
    EXPECT_EQ(w.ModalCounter(), 0);
}

// The start page's FleetBoard line: hidden at start, shown with the takeover's count once a due
// fleet row ran, hidden again when no fleet is due.
TEST_F(MainWindowTest, TheFleetBoardLineShowsTheFilesOfTheDueFleets)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    auto *panel = control<QFrame>(&w, QStringLiteral("paAutoDownloadFleetboard"));
    auto *label = control<QLabel>(&w, QStringLiteral("laAutoDownloadFleetboard"));
    EXPECT_TRUE(panel->isHidden());
    tuMandantFleetboard t(DM->Connection());
    t.InitSatz();
    t.Rec.Mandant = 1;
    t.Rec.Flottenname = QStringLiteral("Nord");
    t.Rec.Aktiv = 1;
    t.Rec.Modus = 2;
    t.Rec.ModusAutoSek = 600;
    t.Rec.WebURL = QStringLiteral("127.0.0.1");
    t.Rec.WebPort = 1;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    // Without an automatic-import folder the takeover archives nothing (logbook lines only).
    WindowPreset intervall;
    intervall.Mode = 2;
    w.RunWindow(QStringLiteral("fleetboardAutoDownload"), intervall);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("0 Datei(en) fehlerfrei importiert"));
    t.DeleteSatz();
    w.RunWindow(QStringLiteral("fleetboardAutoDownload"), intervall);
    EXPECT_TRUE(panel->isHidden());
}

// The user switch cancelled in the real login window, after the name of another user was typed:
// the session goes on as it was, the database still shows the user logged in (and the other
// one not), and the commands still run.
TEST_F(MainWindowTest, ACancelledUserSwitchLeavesTheSessionAsItWas)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    {
        tuBenutzer dispo(DM->Connection());
        dispo.ClearSatz();
        dispo.Rec.Benutzer = QStringLiteral("DISPO");
        dispo.Rec.Nachname = QStringLiteral("Disponent");
        dispo.Rec.Stufe = 100;
        dispo.InsertSatz();
        ASSERT_EQ(dispo.GetFehlercode(), 0) << dispo.GetFehlertext().toStdString();
    }
    const QString adresse = w.GetBenutzer()->Rec.IPAdresse;
    ASSERT_EQ(AnzahlAngemeldet(DM->Connection(), QStringLiteral("ADMIN"), adresse), 1);
    InstallLoginDialog(DM.get());
    TestKit::MessageAnswers meldungen(mrOk);
    Beaufsichtigt(w); // the login window is shown to the user
    bool abgebrochen = false;
    {
        TestKit::ModalAnswer<TfoLogin> login([&](TfoLogin *l) {
            abgebrochen = true;
            auto *name = control<QLineEdit>(l, QStringLiteral("edBenutzer"));
            name->setText(QStringLiteral("DISPO"));
            Q_EMIT name->editingFinished();
            control<QPushButton>(l, QStringLiteral("btCan"))->click();
        });
        w.Aktion(QStringLiteral("mmBenutzerWechsel"))->trigger();
    }
    SetLoginDialog(AdminLogin(QStringLiteral("ADMIN")));
    EXPECT_TRUE(abgebrochen);
    EXPECT_TRUE(w.Angemeldet());
    EXPECT_EQ(w.Statustext(1).trimmed().section(QLatin1Char(' '), 0, 0), QStringLiteral("ADMIN"));
    EXPECT_EQ(AnzahlAngemeldet(DM->Connection(), QStringLiteral("ADMIN"), adresse), 1);
    EXPECT_EQ(AnzahlAngemeldet(DM->Connection(), QStringLiteral("DISPO"), adresse), 0);
    EXPECT_EQ(w.GetBenutzer()->Rec.Benutzer.trimmed(), QStringLiteral("ADMIN"));
    w.SetLetzteBestaetigung(QDateTime::currentDateTime().addSecs(-61));
    EXPECT_TRUE(w.CheckStillLoggedIn());
    QCoreApplication::processEvents(); // the queued re-check
    EXPECT_TRUE(w.LetzteBestaetigung().isValid());
    EXPECT_TRUE(w.Angemeldet());
    EXPECT_TRUE(meldungen.texts().isEmpty()) << meldungen.texts().join('|').toStdString();
}
