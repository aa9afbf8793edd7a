/*
 * Checks the window in which drivers or vehicles are picked by check marks, on each database
 * engine. A selection travels as text, with the IDs between semicolons such as ";4;12;": it is set
 * before Execute, turned into marks in the list, changed by a callback inside the modal loop and
 * read back with GetAuswahl. The tests cover the preselection, the refusal to take over nothing,
 * the question on closing with changed marks, and the limits between tenants. The last one also
 * goes through the chooser that the driver box uses, which lives in static state and is reset at
 * the end.
 */
#include "fo_Stammsatzauswahl.h"

#include "driver_selection_box.h"
#include "masterdata_windows.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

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
        // ID 12 is contained in 112, so a search for the bare digits would mark both cards. By
        // name the rows are Berg, Kurz, Lang, Public, and the tests address them by these
        // positions 0 to 3. By ID, card 7 would be second, so its place at row 3 also shows the
        // sort order.
        const struct
        {
            int id, mandant, oeffentlich;
            const char *name;
        } karten[] = {
            {4, 1, 0, "Berg"}, {12, 1, 0, "Kurz"}, {112, 1, 0, "Lang"}, {7, 2, 1, "Public"}};
        // arg() replaces each occurrence of its marker: one call with the ID fills %1 in the key,
        // the card number and the ident number. Card 12 thus becomes 'K12' and is listed as "Kurz
        // (K12)".
        for (const auto &k : karten)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "PublicKarte, Nachname, NachVorname, Kartennummer, Identnummer) "
                                "values (%1, %2, 1, 13, %3, '%4', '%4', 'K%1', 'K%1')")
                     .arg(k.id)
                     .arg(k.mandant)
                     .arg(k.oeffentlich)
                     .arg(QString::fromLatin1(k.name)));
        // The only vehicle belongs to tenant 2, so the list of tenant 1 has to stay empty.
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                            "(30, 2, 13, 'B-X 1', 'VIN30')"));
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    // Builds a window for tenant 1 that is not yet open. It keeps a pointer to m_mandant, so it
    // must not outlive the fixture. The preselection uses the ";4;12;" form.
    std::unique_ptr<TfoStammsatzauswahl> Fenster(int typ, const QString &auswahl)
    {
        auto w = std::make_unique<TfoStammsatzauswahl>(nullptr, &m_connection);
        w->Mandant = &m_mandant;
        w->SetAuswahlTyp(typ);
        w->Auswahl = auswahl;
        return w;
    }

    // Returns the texts of the checked rows in list order, so a comparison covers both the marks
    // and their sequence.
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
    // 12 has a row and 999 has none. Only "Kurz" may be marked at the start, not "Lang" with its
    // ID 112.
    auto w = Fenster(StammsatzFahrer, QStringLiteral(";12;999;"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA ") + TranslateText("Fahrer auswählen"));
    QStringList markiert;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            auto *liste = control<QListWidget>(f, QStringLiteral("lbDaten"));
            EXPECT_EQ(liste->count(), 4) << "the public card of tenant 2 is listed";
            markiert = Markiert(liste);
            // The button is disabled until a mark changes. The next line is therefore needed:
            // click() does nothing on a disabled button, and the modal loop would not end.
            EXPECT_FALSE(control<QPushButton>(f, QStringLiteral("bbUebernahme"))->isEnabled());
            liste->item(0)->setCheckState(Qt::Checked); // Berg
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        ergebnis = w->Execute();
    }
    EXPECT_EQ(markiert, QStringList{QStringLiteral("Kurz (K12)")});
    EXPECT_EQ(ergebnis, mrOk);
    // Berg (4) was added to the kept 12. The unknown 999 had no row that could be marked, so
    // taking over drops it from the text.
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
            // sendEvent delivers the key at once instead of queueing it, so the next lines already
            // see its effect.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(f, &esc);
            EXPECT_TRUE(f->isVisible()) << "Escape does not close the window";
            EXPECT_TRUE(Markiert(liste).isEmpty());
            // With no mark left the click is refused and the window stays open. That is why the
            // callback can read the error text and then go on with bbAlleAn and a second click,
            // which closes the window.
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
    // Both cases start with card 4 marked and add "Kurz" in row 1, so the marks differ from the
    // preselection when the window is closed. Yes takes the change over and gives mrOk; No gives
    // mrCancel.
    const struct
    {
        const char *why;
        int antwort;
        int ergebnis;
    } cases[] = {{"No", mrNo, mrCancel}, {"Yes", mrYes, mrOk}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Created before the window and inside the loop, so each case has its own answer and its
        // own list of question numbers.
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
        // Exactly one question, number 89, was asked: closing must neither skip it nor repeat it.
        EXPECT_EQ(antworten.numbers(), QList<int>{89});
        EXPECT_EQ(ergebnis, c.ergebnis);
    }
}

TEST_P(StammsatzauswahlFenster, NeverListsVehiclesOfOtherTenantsAndServesTheDriverBox)
{
    if (Stopped())
        return;
    // Unlike the public driver card of tenant 2, a vehicle of tenant 2 is not shown to tenant 1.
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
    // Comes before the box is built, whose ChooseCards is expected to be set straight after
    // construction.
    RegisterMasterdataWindows(registry);
    TfoAbsBasis opener;
    opener.Mandant = &m_mandant;
    opener.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    opener.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    // gruppe belongs to opener through its Qt parent and is deleted with it. The box is declared
    // later and so destroyed earlier, while the widget it was given still exists.
    QWidget *gruppe = new QWidget(&opener);
    DriverSelectionBox box(gruppe);
    ASSERT_TRUE(bool(box.ChooseCards));
    QString ids = QStringLiteral(";4;");
    bool ok = false;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            // The box hands in ";4;", so this mark has to be cleared first; otherwise the result
            // would hold 4 and 7.
            control<QPushButton>(f, QStringLiteral("bbAlleAus"))->click();
            control<QListWidget>(f, QStringLiteral("lbDaten"))->item(3)->setCheckState(Qt::Checked);
            control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        // ids goes in as the preselection and comes back as the new selection.
        ok = box.ChooseCards(ids, false);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(ids, QStringLiteral(";7;")) << "the public card is the fourth by name";
    // The default chooser is static and would stay set for the tests that follow in the same
    // process, so it is emptied here.
    DriverSelectionBox::SetDefaultCardChooser({});
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StammsatzauswahlFenster, AllEngines, PrintEngine);
