// The whitelist overview and its edit window, offscreen, on every engine.
#include "WhitelistFixture.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditWhitelist.h"
#include "fo_WhitelistUebersicht.h"
#include "un_Fehlertexte.h"
#include "window_test_kit.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace TestEngines;

using TestKit::control;

namespace {

class WhitelistFenster : public TWhitelistTest
{
protected:
    // The session carries only a plain pointer to the tenant, so the fixture member has to own the
    // object beyond this call.
    WindowSession Anmelden(int stufe)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecBenutzer.Stufe = stufe;
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->LeseMandant(1);
        session.Mandant = m_mandant.get();
        // The session's number follows the engine the test is running on: 1 for SQLite, 2 for
        // Firebird, 5 for any other.
        session.RecSystemEinstellungen.DBParam.DB =
            GetParam() == TEngine::SQLite ? 1 : (GetParam() == TEngine::Firebird ? 2 : 5);
        return session;
    }

    // Works on the selection model instead of mouse clicks, so it needs no visible grid.
    // Afterwards exactly the given rows are selected.
    static void choose(TfoWhitelistUebersicht *w, const QList<int> &zeilen)
    {
        QItemSelectionModel *sel =
            control<THDBGrid>(w, QStringLiteral("dgDaten"))->selectionModel();
        sel->clearSelection();
        // Select adds to what is already chosen, which is why the selection is cleared first; Rows
        // widens the cell in column 0 to its whole row.
        for (const int z : zeilen)
            sel->select(w->dsDaten->index(z, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Owns the tenant that the session points to.
    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, WhitelistFenster, AllEngines, PrintEngine);

} // namespace

// On a server database a user of level 5000 selects several rows: one with a tenant gives
// (401) and no series assignment; rows without a tenant get one in a series run. The embedded
// database offers neither multi-select nor the series assignment.
TEST_P(WhitelistFenster, SeriesAssignmentFromTheOverview)
{
    // Four vehicle entries, one of them with a tenant, and a card entry that must not show up in
    // the vehicle overview.
    Eintrag(1, QStringLiteral("B-AA 1"), 0);
    Eintrag(1, QStringLiteral("B-AA 2"), 0);
    Eintrag(1, QStringLiteral("B-AA 3"), 1);
    Eintrag(1, QStringLiteral("B-AA 4"), 0);
    Eintrag(0, QStringLiteral("DF00000000000100"), 0);
    TfoWhitelistUebersicht o(Anmelden(5000), nullptr, &m_connection);
    o.SetBereich(1);
    const bool server = GetParam() != TEngine::SQLite;
    // The starting values are the opposite of what is expected later, so the checks fail if the
    // handler never runs.
    int zeilen = -1;
    QStringList fehler401, fehlerOk;
    bool itemMit = true, itemOhne = false, sichtbar = !server;
    // The handler must be registered before Execute, which returns only after the window has
    // closed. It stores most results in the captured variables, and these are checked afterwards.
    TestKit::ModalAnswer<TfoWhitelistUebersicht> offen([&](TfoWhitelistUebersicht *w) {
        zeilen = w->dsDaten->rowCount();
        EXPECT_EQ(control<THDBGrid>(w, QStringLiteral("dgDaten"))->MultiSelect(), server);
        sichtbar = control<QAction>(w, QStringLiteral("pmSerienzuweisungMandant"))->isVisible();
        if (server) {
            // Sorted by tenant: rows 0..2 have none, row 3 has tenant 1.
            choose(w, {0, 1, 3});
            // Called directly in place of opening the menu: it sets the enabled state of the
            // actions and collects the error texts for the current selection.
            w->pmBearbeitenPopup();
            itemMit = control<QAction>(w, QStringLiteral("pmSerienzuweisungMandant"))->isEnabled();
            fehler401 = w->Fehlertexte();
            // Without this the (401) of the first selection would still be in the list read after
            // the second one.
            w->ClearFehler();
            choose(w, {0, 1, 2});
            w->pmBearbeitenPopup();
            itemOhne = control<QAction>(w, QStringLiteral("pmSerienzuweisungMandant"))->isEnabled();
            fehlerOk = w->Fehlertexte();
            // The edit window opens from within the overview's handler, so it needs a handler of
            // its own, in place before the click that opens it.
            TestKit::ModalAnswer<TfoEditWhitelist> serie([](TfoEditWhitelist *e) {
                // One heading row plus the three selected entries make four rows.
                EXPECT_EQ(control<QTableWidget>(e, QStringLiteral("sgDaten"))->rowCount(), 4);
                EXPECT_EQ(control<QTableWidget>(e, QStringLiteral("sgDaten"))->item(0, 1)->text(),
                          QStringLiteral("Kennzeichen"));
                control<QLineEdit>(e, QStringLiteral("edMandant"))->setText(QStringLiteral("2"));
                control<QPushButton>(e, QStringLiteral("bbAktion"))->click();
            });
            w->pmSerienzuweisungMandantClick();
            EXPECT_TRUE(serie.came());
        }
        // Ends the Execute call below.
        w->close();
    });
    o.Execute();
    ASSERT_TRUE(offen.came());
    EXPECT_EQ(zeilen, 4) << "vehicle entries only, across all tenants";
    EXPECT_EQ(sichtbar, server);
    // The embedded database never entered the server branch, so the remaining values were not set
    // for it.
    if (!server)
        return;
    EXPECT_FALSE(itemMit);
    EXPECT_EQ(fehler401, QStringList{MessageText(401)});
    EXPECT_TRUE(itemOhne);
    EXPECT_TRUE(fehlerOk.isEmpty());
    // The three selected entries now carry tenant 2 and the session's user; the entry that already
    // had tenant 1 is not among them.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT WHERE Bereich = 1 "
                                    "AND Mandant = 2 AND UpdBenutzer = 'TESTER'")),
              3);
}

// The edit window refuses tenant 0 and a card number that is not 16 characters, saves a new
// card entry, and the update from the master data asks first and writes its logbook row.
TEST_P(WhitelistFenster, EditWindowAndUpdateFromTheMasterData)
{
    TfoEditWhitelist e(Anmelden(5000), nullptr, &m_connection);
    e.SetBereich(0);
    e.SetModus(smNew);
    QStringList ersteFehler;
    TestKit::ModalAnswer<TfoEditWhitelist> neu([&](TfoEditWhitelist *w) {
        // isVisibleTo asks whether the panel was hidden within its window, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("paFahrer"))->isVisibleTo(w));
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("paFahrzeug"))->isVisibleTo(w));
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edMandant"))->text(), QStringLiteral("1"))
            << "the current tenant";
        EXPECT_FALSE(control<QLineEdit>(w, QStringLiteral("edIdentKennung"))->isEnabled())
            << "tenant 1 has its identification";
        // Two mistakes at once, tenant 0 and a card number that is too short: one click must
        // report both, the tenant first, and save nothing.
        control<QLineEdit>(w, QStringLiteral("edMandant"))->setText(QStringLiteral("0"));
        control<QLineEdit>(w, QStringLiteral("edKartenNr"))
            ->setText(QStringLiteral("DF0000000000010"));
        control<QPushButton>(w, QStringLiteral("bbAktion"))->click();
        // Copied before the second attempt, so that only the messages of the first click are
        // compared.
        ersteFehler = w->Fehlertexte();
        control<QLineEdit>(w, QStringLiteral("edMandant"))->setText(QStringLiteral("2"));
        // Changing the tenant number is enough to switch the field; no save or reload comes
        // between.
        EXPECT_TRUE(control<QLineEdit>(w, QStringLiteral("edIdentKennung"))->isEnabled())
            << "tenant 2 has none";
        control<QLineEdit>(w, QStringLiteral("edIdentKennung"))
            ->setText(QStringLiteral("D55555555"));
        control<QLineEdit>(w, QStringLiteral("edKartenNr"))
            ->setText(QStringLiteral("DF00000000000100"));
        control<QLineEdit>(w, QStringLiteral("edNachname"))->setText(QStringLiteral("Muster"));
        control<QPushButton>(w, QStringLiteral("bbAktion"))->click();
    });
    // The new entry has no ID yet, so 0 is passed.
    EXPECT_EQ(e.Execute(0), 1);
    EXPECT_EQ(ersteFehler, (QStringList{MessageText(13), MessageText(40)}));
    EXPECT_TRUE(e.Gespeichert);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Nachname FROM WHITELISTAUTOIMPORT WHERE KartenNr = "
                                  "'DF00000000000100' AND Mandant = 2"))
                  .trimmed(),
              QStringLiteral("Muster"));
    // The identification typed into the entry window also reaches the tenant's own row, which had
    // none.
    EXPECT_EQ(Wert(QStringLiteral("SELECT IdentKennung FROM MANDANT WHERE Mandant = 2")).trimmed(),
              QStringLiteral("D55555555"));

    // A driver card that the whitelist does not hold yet; the update has to add it, taking the
    // overview from one row to two.
    Karte(QStringLiteral("DF00000000000200"), 1, 1, QStringLiteral("Zwei"));
    TfoWhitelistUebersicht o(Anmelden(5000), nullptr, &m_connection);
    o.SetBereich(0);
    int vorher = -1, nachher = -1;
    TestKit::ModalAnswer<TfoWhitelistUebersicht> offen([&](TfoWhitelistUebersicht *w) {
        vorher = w->dsDaten->rowCount();
        // Refused first, then confirmed. Both clicks show the question, so two texts are
        // collected, but only the confirmed run may write a logbook row.
        m_answers->setAnswer(mrNo);
        control<QPushButton>(w, QStringLiteral("bbWhitelistAktualisieren"))->click();
        m_answers->setAnswer(mrYes);
        control<QPushButton>(w, QStringLiteral("bbWhitelistAktualisieren"))->click();
        // Read while the window is still open, so the button must have refreshed the grid itself.
        nachher = w->dsDaten->rowCount();
        w->close();
    });
    o.Execute();
    EXPECT_EQ(vorher, 1);
    EXPECT_EQ(nachher, 2);
    // Fatal on purpose, because the next lines read the first text by index.
    ASSERT_EQ(m_answers->texts().size(), 2);
    EXPECT_TRUE(
        m_answers->texts()[0].startsWith(QStringLiteral("Whitelist erstellen/aktualisieren ?")));
    EXPECT_TRUE(m_answers->texts()[0].contains(QStringLiteral("alle Fahrer aus den Stammdaten")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'UPDWHITELIST'")),
              1);
}
