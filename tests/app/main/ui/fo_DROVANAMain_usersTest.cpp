#include "MainWindowFixture.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_BenutzerUebersicht.h"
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
