#include "MainWindowFixture.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_MandantUebersicht.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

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
    w.AutoDownloadFleetBoard(2);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("0 Datei(en) fehlerfrei importiert"));
    t.DeleteSatz();
    w.AutoDownloadFleetBoard(2);
    EXPECT_TRUE(panel->isHidden());
}
