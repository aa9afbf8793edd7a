#include "fo_Stammsatzauswahl.h"

#include "C1080C.h"
#include "driver_selection_box.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_FahrzeugUebersicht.h"
#include "masterdata_windows.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "vehicle_selection_box.h"
#include "vehicle_selection_lists.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Three driver cards of tenant 1, a public one of tenant 2 and a vehicle of tenant 2. */
class StammsatzauswahlFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"), QStringLiteral("MANDANT"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        const struct
        {
            int id, mandant, oeffentlich;
            const char *name;
        } karten[] = {
            {4, 1, 0, "Berg"}, {12, 1, 0, "Kurz"}, {112, 1, 0, "Lang"}, {7, 2, 1, "Public"}};
        for (const auto &k : karten)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "PublicKarte, Nachname, NachVorname, Kartennummer, Identnummer) "
                                "values (%1, %2, 1, 13, %3, '%4', '%4', 'K%1', 'K%1')")
                     .arg(k.id)
                     .arg(k.mandant)
                     .arg(k.oeffentlich)
                     .arg(QString::fromLatin1(k.name)));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                            "(30, 2, 13, 'B-X 1', 'VIN30')"));
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    std::unique_ptr<TfoStammsatzauswahl> Fenster(int typ, const QString &auswahl)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        auto w = std::make_unique<TfoStammsatzauswahl>(session, nullptr, &m_connection);
        w->SetAuswahlTyp(typ);
        w->Auswahl = auswahl;
        return w;
    }

    static QStringList Markiert(QListWidget *liste)
    {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->checkState() == Qt::Checked)
                texte << liste->item(i)->text();
        return texte;
    }

    tuMandant m_mandant;
};

} // namespace

TEST_P(StammsatzauswahlFenster, MarksWholeIdsAndDropsVanishedOnes)
{
    if (Stopped())
        return;
    auto w = Fenster(StammsatzFahrer, QStringLiteral(";12;999;"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA ") + TranslateText("Fahrer auswählen"));
    QStringList markiert;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            auto *liste = control<QListWidget>(f, QStringLiteral("lbDaten"));
            EXPECT_EQ(liste->count(), 4) << "the public card of tenant 2 is listed";
            markiert = Markiert(liste);
            EXPECT_FALSE(control<QPushButton>(f, QStringLiteral("bbUebernahme"))->isEnabled());
            liste->item(0)->setCheckState(Qt::Checked); // Berg
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        ergebnis = w->Execute();
    }
    EXPECT_EQ(markiert, QStringList{QStringLiteral("Kurz (K12)")});
    EXPECT_EQ(ergebnis, mrOk);
    EXPECT_EQ(w->GetAuswahl(), QStringLiteral(";4;12;")) << "999 is no longer listed";
}

TEST_P(StammsatzauswahlFenster, EscapeUnmarksAndTakingOverNothingIsRefused)
{
    if (Stopped())
        return;
    auto w = Fenster(StammsatzFahrer, QString());
    w->SetAlleAuswaehlen(true);
    QStringList fehler;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            auto *liste = control<QListWidget>(f, QStringLiteral("lbDaten"));
            EXPECT_EQ(Markiert(liste).size(), 4);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(f, &esc);
            EXPECT_TRUE(f->isVisible()) << "Escape does not close the window";
            EXPECT_TRUE(Markiert(liste).isEmpty());
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
            fehler = f->Fehlertexte();
            control<QPushButton>(f, QStringLiteral("bbAlleAn"))->click();
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        ergebnis = w->Execute();
    }
    EXPECT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.value(0).startsWith(QStringLiteral("(090)")));
    EXPECT_EQ(ergebnis, mrOk);
    EXPECT_EQ(w->GetAuswahl(), QString()) << "all marked: all records";
}

TEST_P(StammsatzauswahlFenster, ClosingWithChangedMarksAsksAndNoKeepsTheSelection)
{
    if (Stopped())
        return;
    const struct
    {
        const char *why;
        int antwort;
        int ergebnis;
    } cases[] = {{"No", mrNo, mrCancel}, {"Yes", mrYes, mrOk}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TestKit::MessageAnswers antworten(c.antwort);
        auto w = Fenster(StammsatzFahrer, QStringLiteral(";4;"));
        int ergebnis = 0;
        {
            TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
                control<QListWidget>(f, QStringLiteral("lbDaten"))
                    ->item(1)
                    ->setCheckState(Qt::Checked);
                f->reject();
            });
            ergebnis = w->Execute();
        }
        EXPECT_EQ(antworten.numbers(), QList<int>{89});
        EXPECT_EQ(ergebnis, c.ergebnis);
    }
}

TEST_P(StammsatzauswahlFenster, NeverListsVehiclesOfOtherTenantsAndServesTheDriverBox)
{
    if (Stopped())
        return;
    auto w = Fenster(StammsatzFahrzeuge, QString());
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            EXPECT_EQ(control<QListWidget>(f, QStringLiteral("lbDaten"))->count(), 0);
            f->reject();
        });
        w->Execute();
    }

    // The registered chooser opens the selection for the box's window.
    WindowRegistry registry;
    RegisterMasterdataWindows(registry);
    WindowSession openerSession;
    openerSession.Mandant = &m_mandant;
    openerSession.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    openerSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoAbsBasis opener(openerSession);
    QWidget *gruppe = new QWidget(&opener);
    DriverSelectionBox box(gruppe);
    ASSERT_TRUE(bool(box.ChooseCards));
    QString ids = QStringLiteral(";4;");
    bool ok = false;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            control<QPushButton>(f, QStringLiteral("bbAlleAus"))->click();
            control<QListWidget>(f, QStringLiteral("lbDaten"))->item(3)->setCheckState(Qt::Checked);
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        ok = box.ChooseCards(ids, false);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(ids, QStringLiteral(";7;")) << "the public card is the fourth by name";
    DriverSelectionBox::SetDefaultCardChooser({});
}

// The vehicle protocols' selection box: its pickers open the vehicle overview in selection
// mode on the range's search column, its list button the selection of vehicles.
TEST_P(StammsatzauswahlFenster, TheVehicleBoxPicksInTheOverviewAndChoosesInTheSelection)
{
    if (Stopped())
        return;
    Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, Matchcode) "
                        "values (31, 1, 13, 'HH-A 1', 'VIN31', 'ERSTER')"));
    Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, Matchcode) "
                        "values (32, 1, 13, 'HH-B 2', 'VIN32', 'ZWEITER')"));
    WindowRegistry registry;
    RegisterMasterdataWindows(registry);
    WindowSession openerSession;
    openerSession.Mandant = &m_mandant;
    openerSession.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    openerSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoAbsBasis opener(openerSession);
    QWidget *gruppe = new QWidget(&opener);
    VehicleSelectionBox box(gruppe, true);
    VehicleSelectionLists listen;
    listen.NachRegNr = {
        {31, 13, QStringLiteral("HH-A 1"), QStringLiteral("VIN31"), QStringLiteral("ERSTER")},
        {32, 13, QStringLiteral("HH-B 2"), QStringLiteral("VIN32"), QStringLiteral("ZWEITER")}};
    listen.NachVIN = listen.NachRegNr;
    box.Fill(listen);
    control<QCheckBox>(gruppe, QStringLiteral("cbMatchcode"))->setChecked(true);
    auto *bis = control<QToolButton>(gruppe, QStringLiteral("sbMatchcodeBis"));
    ASSERT_TRUE(bis->isEnabled());
    QString titel, suchfeld;
    bool uebernahme = false, bearbeitbar = true;
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort([&](TfoFahrzeugUebersicht *f) {
            titel = f->windowTitle();
            suchfeld = control<QLabel>(f, QStringLiteral("laSuchfeld"))->text();
            uebernahme = control<QPushButton>(f, QStringLiteral("bbUebernahme"))->isVisible();
            bearbeitbar = f->MenueAktiv;
            auto *grid = control<QAbstractItemView>(f, QStringLiteral("dgDaten"));
            grid->setCurrentIndex(f->dsDaten->index(1, 0)); // by search field: ZWEITER
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        bis->click();
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Übersicht Fahrzeuge [03020]"));
    EXPECT_EQ(suchfeld, TranslateText(QStringLiteral("Suchfeld")));
    EXPECT_TRUE(uebernahme);
    EXPECT_FALSE(bearbeitbar);
    EXPECT_EQ(box.MatchcodeBis(), QStringLiteral("ZWEITER"));

    control<QCheckBox>(gruppe, QStringLiteral("cbFahrzeugAuswahl"))->setChecked(true);
    QStringList eintraege;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            auto *liste = control<QListWidget>(f, QStringLiteral("lbDaten"));
            for (int i = 0; i < liste->count(); ++i)
                eintraege << liste->item(i)->text();
            control<QPushButton>(f, QStringLiteral("bbAlleAus"))->click();
            liste->item(0)->setCheckState(Qt::Checked);
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        control<QToolButton>(gruppe, QStringLiteral("sbFahrzeugAuswahl"))->click();
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(eintraege.size(), 2) << "the other tenant's vehicle is not offered";
    EXPECT_EQ(box.SelectedIDs(), QStringLiteral(";31;"));
    VehicleSelectionBox::SetDefaultPicker({});
    VehicleSelectionBox::SetDefaultChooser({});
    DriverSelectionBox::SetDefaultCardChooser({});
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StammsatzauswahlFenster, AllEngines, PrintEngine);
