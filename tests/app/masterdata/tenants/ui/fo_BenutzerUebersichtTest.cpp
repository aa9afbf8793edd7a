#include "fo_BenutzerUebersicht.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_BenutzerStati.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace TestEngines;
using TestKit::control;

namespace {

/** An administrator, a dispatcher and three tenants. */
class BenutzerFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("BENUTZERSTATI"), QStringLiteral("MANDANT"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        for (const auto &[name, stufe] : {std::pair{"ADMIN", 9000}, std::pair{"DISPO", 100}}) {
            tuBenutzer b(&m_connection);
            b.InitSatz();
            b.Rec.Benutzer = QString::fromLatin1(name);
            b.Rec.Nachname = QString::fromLatin1(name);
            b.Rec.Stufe = stufe;
            b.InsertSatz();
            ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
            m_ids << b.ID;
        }
        for (int n = 1; n <= 3; ++n) {
            tuMandant m(&m_connection);
            m.SetzeStandardwerte();
            m.Rec.Mandant = n;
            m.Rec.Name = QStringLiteral("M%1").arg(n);
            m.InsertSatz();
            ASSERT_EQ(m.GetFehlercode(), 0);
        }
    }

    std::unique_ptr<TfoBenutzerUebersicht> Fenster(int index, int stufe)
    {
        WindowSession session;
        session.RecBenutzer.ID = m_ids.value(index);
        session.RecBenutzer.Benutzer =
            index == 0 ? QStringLiteral("ADMIN") : QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoBenutzerUebersicht>(session, nullptr, &m_connection);
        return w;
    }

    QList<int> m_ids;
};

} // namespace

TEST_P(BenutzerFenster, BelowNineThousandOnlyTheOwnRowAndNoNewOrDelete)
{
    if (Stopped())
        return;
    auto w = Fenster(1, 100);
    int zeilen = -1;
    bool neu = true, loeschen = true;
    {
        TestKit::ModalAnswer<TfoBenutzerUebersicht> antwort([&](TfoBenutzerUebersicht *f) {
            zeilen = f->dsDaten->rowCount();
            neu = control<QAction>(f, QStringLiteral("pmNeu"))->isVisible() || f->Menu().Neu;
            loeschen = control<QAction>(f, QStringLiteral("pmLoeschen"))->isVisible() ||
                       f->Menu().Loeschen;
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(zeilen, 1);
    EXPECT_FALSE(neu);
    EXPECT_FALSE(loeschen);
}

TEST_P(BenutzerFenster, NamesShowWhole)
{
    if (Stopped())
        return;
    const QString lang = QStringLiteral("Systemadministratorin Süd-Ost"); // 29 of 30
    Exec(QStringLiteral("update BENUTZER set Nachname = '%1' where Benutzer = 'DISPO'").arg(lang));
    auto w = Fenster(0, 9000);
    int breite = 0, bedarf = 0;
    {
        TestKit::ModalAnswer<TfoBenutzerUebersicht> antwort([&](TfoBenutzerUebersicht *f) {
            auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
            for (int c = 0; c < f->dsDaten->columnCount(); ++c)
                if (grid->FieldName(c).compare(QLatin1String("NACHNAME"), Qt::CaseInsensitive) == 0)
                    breite = grid->columnWidth(c);
            bedarf = grid->fontMetrics().horizontalAdvance(lang);
            f->reject();
        });
        w->Execute();
    }
    EXPECT_GT(breite, bedarf);
}

// The three activity filters list all, only logged-in and only logged-out users and name the
// filter in the status bar; changing the own row hands it to the opener.
TEST_P(BenutzerFenster, TheActivityFiltersAndTheOwnRecordGoBackToTheOpener)
{
    if (Stopped())
        return;
    Exec(QStringLiteral("update BENUTZER set Aktiv = 1 where Benutzer = 'DISPO'"));
    auto w = Fenster(0, 9000);
    QList<int> zeilen;
    QString status;
    bool geaendert = true;
    {
        TestKit::ModalAnswer<TfoBenutzerUebersicht> antwort([&](TfoBenutzerUebersicht *f) {
            geaendert = f->EigenerSatzGeaendert();
            zeilen << f->dsDaten->rowCount();
            control<QAction>(f, QStringLiteral("pmAngemeldeteBenutzer"))->trigger();
            zeilen << f->dsDaten->rowCount();
            control<QAction>(f, QStringLiteral("pmNichtAngemeldeteBenutzer"))->trigger();
            zeilen << f->dsDaten->rowCount();
            status = f->StatusText(2);
            // The only row left is the administrator's own.
            TestKit::ModalAnswer<TfoEditBenutzer> edit([&](TfoEditBenutzer *e) {
                control<QLineEdit>(e, QStringLiteral("edNachname"))
                    ->setText(QStringLiteral("Neuer Name"));
                e->AktionAusfuehren();
                if (e->isVisible())
                    e->reject();
            });
            f->Eigenschaften();
            f->reject();
        });
        w->Execute();
    }
    EXPECT_FALSE(geaendert);
    EXPECT_EQ(zeilen, (QList<int>{2, 1, 1}));
    EXPECT_EQ(status, QStringLiteral("nur nicht angemeldete Benutzer"));
    EXPECT_TRUE(w->EigenerSatzGeaendert());
    EXPECT_EQ(w->RecBenutzer.Nachname.trimmed(), QStringLiteral("Neuer Name"));
}

// The edit dialog shows a logged-in user's state and the work areas he is registered in;
// deleting his login ends them.
TEST_P(BenutzerFenster, ShowsTheWorkAreasOfALoggedInUserUntilHisLoginIsDeleted)
{
    if (Stopped())
        return;
    Exec(QStringLiteral("update BENUTZER set Aktiv = 1, LtzAnmeldung = '2026-12-28 07:15:00' "
                        "where Benutzer = 'DISPO'"));
    tuBenutzerStati stati(&m_connection);
    ASSERT_TRUE(stati.Melde(QStringLiteral("DISPO"), 2));
    ASSERT_TRUE(stati.Melde(QStringLiteral("DISPO"), 1));
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster(0, 9000);
    TfoEditBenutzer *e = w->Edit();
    QStringList vorher, nachher;
    QString status, zeit;
    {
        TestKit::ModalAnswer<TfoEditBenutzer> antwort([&](TfoEditBenutzer *f) {
            const auto bereiche = [f] {
                QStringList texte;
                auto *liste = control<QListWidget>(f, QStringLiteral("lbAktiveModule"));
                for (int i = 0; i < liste->count(); ++i)
                    texte << liste->item(i)->text();
                return texte;
            };
            vorher = bereiche();
            status = control<QComboBox>(f, QStringLiteral("cbAktiv"))->currentText();
            zeit = control<QLineEdit>(f, QStringLiteral("edLtzAnmeldung"))->text();
            control<QPushButton>(f, QStringLiteral("bbAnmeldungLoeschen"))->click();
            nachher = bereiche();
            f->reject();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
    }
    EXPECT_EQ(vorher,
              (QStringList{QStringLiteral("Archivierung"), QStringLiteral("Archivexport")}));
    EXPECT_EQ(status, QStringLiteral("angemeldet"));
    EXPECT_EQ(zeit, QStringLiteral("28.12.2026 07:15"));
    EXPECT_TRUE(nachher.isEmpty());
    EXPECT_TRUE(stati.Bereiche(QStringLiteral("DISPO")).isEmpty());
}

// The preset groupings stand in their group box: a column for driver cards, one for vehicles,
// a row per group.
TEST_P(BenutzerFenster, ThePresetGroupingsStandInTheirColumns)
{
    if (Stopped())
        return;
    auto w = Fenster(0, 9000);
    TfoEditBenutzer *e = w->Edit();
    QStringList zeilen;
    {
        TestKit::ModalAnswer<TfoEditBenutzer> antwort([&](TfoEditBenutzer *f) {
            auto *box = control<QGroupBox>(f, QStringLiteral("gbGruppierungen"));
            zeilen << box->title();
            auto *raster = qobject_cast<QGridLayout *>(box->layout());
            ASSERT_NE(raster, nullptr);
            const auto text = [raster](int r, int c) {
                QLayoutItem *item = raster->itemAtPosition(r, c);
                if (!item || !item->widget())
                    return QString();
                if (auto *l = qobject_cast<QLabel *>(item->widget()))
                    return l->text();
                return item->widget()->objectName();
            };
            for (int r = 0; r < 4; ++r)
                zeilen << QStringList{text(r, 0), text(r, 1), text(r, 2)}.join(u'|');
            f->reject();
        });
        e->SetModus(smEdit);
        e->Execute(m_ids[1]);
    }
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Voreingestellte Gruppierungen"),
                                   QStringLiteral("|für Fahrerkarten|für Fahrzeuge"),
                                   QStringLiteral("Gruppe 1|edCGruppe1|edMGruppe1"),
                                   QStringLiteral("Gruppe 2|edCGruppe2|edMGruppe2"),
                                   QStringLiteral("Gruppe 3|edCGruppe3|edMGruppe3")}));
}

TEST_P(BenutzerFenster, TheLoggedInUserIsRefusedBeforeAnyQuestion)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster(0, 9000);
    TfoEditBenutzer *e = w->Edit();
    QStringList fehler;
    bool aktion = true;
    {
        TestKit::ModalAnswer<TfoEditBenutzer> antwort([&](TfoEditBenutzer *f) {
            fehler = f->Fehlertexte();
            aktion = control<QPushButton>(f, QStringLiteral("bbAktion"))->isEnabled();
            f->reject();
        });
        e->SetModus(smDelete);
        e->Execute(m_ids[0]);
    }
    EXPECT_FALSE(aktion);
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(182)")));
    EXPECT_TRUE(antworten.texts().isEmpty()) << "no question was asked";
}

TEST_P(BenutzerFenster, TenantAssignmentsNeedOneAndAllMarkedStoreTheEmptyText)
{
    if (Stopped())
        return;
    TfoEditBenutzerMandantenReferenzen d(WindowSession{}, nullptr, &m_connection);
    d.SetReferenzen(QStringLiteral(";2|2;"));
    QStringList markiert, fehler;
    QString alle;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoEditBenutzerMandantenReferenzen> antwort(
            [&](TfoEditBenutzerMandantenReferenzen *f) {
                auto *liste = control<QListWidget>(f, QStringLiteral("lbMandanten"));
                for (int i = 0; i < liste->count(); ++i)
                    if (liste->item(i)->checkState() == Qt::Checked)
                        markiert << liste->item(i)->text();
                f->Markieren(false);
                control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
                fehler = f->Fehlertexte();
                f->Markieren(true);
                alle = f->GetReferenzen();
                control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
            });
        ergebnis = d.Execute();
    }
    EXPECT_EQ(markiert, QStringList{QStringLiteral("(0002) M2")});
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(183)")));
    EXPECT_EQ(ergebnis, mrOk);
    EXPECT_EQ(alle, QString());
}

// The list's popup marks or unmarks every tenant, Ctrl+A marks them all; each enables
// "Übernehmen".
TEST_P(BenutzerFenster, TenantAssignmentsPopupAndCtrlAMarkAllOrNone)
{
    if (Stopped())
        return;
    const struct
    {
        const char *how;
        QString referenzen;
        QString action; // empty: Ctrl+A on the list
        bool alle;
    } cases[] = {
        {"popup: mark all", QStringLiteral(";2|2;"), QStringLiteral("&alle markieren"), true},
        {"popup: unmark all", QString(), QStringLiteral("alle Markierungen aufheben"), false},
        {"Ctrl+A", QStringLiteral(";2|2;"), QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TfoEditBenutzerMandantenReferenzen d(WindowSession{}, nullptr, &m_connection);
        d.SetReferenzen(c.referenzen);
        QStringList texte, markiert;
        bool vorher = true, nachher = false;
        {
            TestKit::ModalAnswer<TfoEditBenutzerMandantenReferenzen> antwort(
                [&](TfoEditBenutzerMandantenReferenzen *f) {
                    auto *liste = control<QListWidget>(f, QStringLiteral("lbMandanten"));
                    auto *uebernehmen = control<QPushButton>(f, QStringLiteral("bbUebernahme"));
                    vorher = uebernehmen->isEnabled();
                    EXPECT_EQ(liste->contextMenuPolicy(), Qt::ActionsContextMenu);
                    for (QAction *a : liste->actions())
                        texte << a->text();
                    if (c.action.isEmpty()) {
                        liste->setFocus();
                        QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
                    } else {
                        for (QAction *a : liste->actions())
                            if (a->text() == c.action)
                                a->trigger();
                    }
                    for (int i = 0; i < liste->count(); ++i)
                        if (liste->item(i)->checkState() == Qt::Checked)
                            markiert << liste->item(i)->text();
                    nachher = uebernehmen->isEnabled();
                    f->reject();
                },
                // The shortcut reaches the list only in the active window: under load the
                // dialog can be up before the window system made it active.
                [](TfoEditBenutzerMandantenReferenzen *f) { return f->isActiveWindow(); });
            TestKit::MessageAnswers nein(mrNo); // "(089) Änderungen übernehmen?"
            d.Execute();
        }
        EXPECT_EQ(texte, (QStringList{QStringLiteral("&alle markieren"),
                                      QStringLiteral("alle Markierungen aufheben")}));
        EXPECT_EQ(markiert,
                  c.alle ? (QStringList{QStringLiteral("(0001) M1"), QStringLiteral("(0002) M2"),
                                        QStringLiteral("(0003) M3")})
                         : QStringList());
        EXPECT_FALSE(vorher);
        EXPECT_TRUE(nachher);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, BenutzerFenster, AllEngines, PrintEngine);
