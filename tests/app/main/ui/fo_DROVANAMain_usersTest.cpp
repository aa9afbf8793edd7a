#include "MainWindowFixture.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_MandantUebersicht.h"
#include "window_test_kit.h"

#include <QAction>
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
