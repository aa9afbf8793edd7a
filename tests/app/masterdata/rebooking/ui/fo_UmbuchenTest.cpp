// The rebooking windows on every engine over the sample card archived as an import does: the
// candidates of a merge, the checks before a run, a committed run and a failed one with (268).
#include "fo_UmbuchenFahrer.h"
#include "fo_UmbuchenMandant.h"

#include "ArchivFixture.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

using TestKit::control;

namespace {

// Provides one archived driver card with its days, four further cards to choose from and a user of
// level 9000. The rebooking tests start from this state and change the tables through the windows.
class UmbuchenFenster : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or a skip in the base set-up only leaves that function, so it has to be
        // asked for here before more tables are created.
        if (HasFatalFailure() || IsSkipped())
            return;
        SetUnattendedMode(false);
        for (const char *t : {"SONSTIGEZEITEN", "SBKOPF", "PROPERTIES"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
        TEngineTest::Exec(findTable(QStringLiteral("BENUTZER"))->CreateSQL);
        auto h = Halter();
        // The card goes through the same loading and archiving as an imported file, so that its
        // days and its archive file exist for the runs to move.
        ASSERT_TRUE(
            loadCard(*h, writeOut(QStringLiteral("karte.ddd"), ArchivTestdaten::Kartendatei())));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        // The query has no condition and relies on the archived card being the only one in the
        // table, so it must run before the candidates are inserted.
        m_karte = Anzahl(QStringLiteral("SELECT ID FROM KARTEN"));
        // Candidates: a driver card of the tenant, a public one of the other tenant, a workshop
        // card and a non-public card of the other tenant (neither offered).
        const char *const karten[] = {"(801, 1, 1, 'D801', 'D801', 'Berg', 'Anna', 0, 1)",
                                      "(802, 2, 1, 'D802', 'D802', 'Adler', 'Ben', 1, 1)",
                                      "(803, 1, 2, 'W803', 'W803', 'Werk', 'Statt', 0, 1)",
                                      "(804, 2, 1, 'D804', 'D804', 'Fremd', 'Fritz', 0, 1)"};
        for (const char *k : karten)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                                "Identnummer, Nachname, Vorname, PublicKarte, Mitgliedsstaat) "
                                "values %1")
                     .arg(QString::fromLatin1(k)));
        m_benutzerObj->Rec.Stufe = 9000;
    }

    void TearDown() override
    {
        SetUnattendedMode(true);
        TArchivTest::TearDown();
    }

    // Makes either rebooking window for the archived card. Vorbereiten is left to the caller,
    // because the merge window needs its Kartentyp before it fills the list. The tenant and user
    // objects are passed as pointers and stay with the fixture, which outlives the window.
    template <typename W> std::unique_ptr<W> Fenster()
    {
        WindowSession session;
        session.Mandant = m_mandantObj.get();
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<W>(session, nullptr, &m_connection);
        w->BenutzerTabelle = m_benutzerObj.get();
        w->KartenID = m_karte;
        return w;
    }

    // ID of the archived card, the one that is moved or merged; it stays 0 until SetUp has
    // archived the card.
    int m_karte = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, UmbuchenFenster, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// Esc presses "&Abbrechen", the cancel button of the rebooking windows, while it is enabled (a
// run); otherwise it does nothing and the window stays.
TEST_P(UmbuchenFenster, EscPressesAbbrechenWhileARunCanBeCancelled)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoUmbuchenMandant>();
    w->show();
    // The pair holds the presses counted while the button is disabled and while it is enabled:
    // none, then one.
    EXPECT_EQ(TestKit::escPresses(w.get(), control<QPushButton>(w, QStringLiteral("bbAbbrechen"))),
              std::make_pair(0, 1));
    EXPECT_TRUE(w->isVisible());
}

TEST_P(UmbuchenFenster, TheMergeOffersCardsOfTheKindOnlyAndNeedsAChoice)
{
    auto w = Fenster<TfoUmbuchenFahrer>();
    // Kind 1 is the driver card in the rows of SetUp, which keeps the workshop card 803 of kind 2
    // out of the list.
    w->Kartentyp = 1;
    w->Vorbereiten();
    auto *neu = control<QComboBox>(w, QStringLiteral("cbNeuFahrer"));
    QStringList eintraege;
    for (int i = 0; i < neu->count(); ++i)
        eintraege << neu->itemText(i);
    // The candidates follow the prompt in order of surname, not of tenant or ID: Adler (802)
    // stands before Berg (801). Adler is offered across tenants because the card is public; Fremd
    // (804) is not.
    EXPECT_EQ(eintraege,
              QStringList({"Fahrer auswählen", "2; Adler; Ben; ; D802", "1; Berg; Anna; ; D801"}))
        << "never the old card, the workshop card or another tenant's private card";
    EXPECT_EQ(neu->currentIndex(), 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbStart"))->isEnabled());
    w->bbPruefenClick();
    EXPECT_EQ(w->Fehlertexte(), QStringList({"Keine Auswahl für neuen Fahrer !"}));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbStart"))->isEnabled());
    // Called directly, past the disabled button, to show that the start makes the same check
    // itself and does not rely on the button's state.
    w->bbStartClick();
    EXPECT_EQ(w->Fehlertexte(), QStringList({"Keine Auswahl für neuen Fahrer !"}));

    neu->setCurrentIndex(2); // Berg, of the old card's tenant
    w->bbPruefenClick();
    EXPECT_TRUE(w->KeineFehler());
    // The check already lists what a run would move, here one master record, and enables the
    // start.
    EXPECT_TRUE(w->Protokoll().contains(QStringLiteral("   1 Karten-/Fahrerstamm")));
    ASSERT_TRUE(control<QPushButton>(w, QStringLiteral("bbStart"))->isEnabled());
    // Created before the start, because the run asks for confirmation and its closing message
    // needs an answer too.
    TestKit::MessageAnswers ja(mrYes);
    w->bbStartClick();
    EXPECT_TRUE(w->Ausgefuehrt) << w->Fehlertexte().join(QLatin1Char('|')).toStdString();
    // After a merge the old card is gone and its days hang on the chosen one. Equal counts with
    // and without the condition mean that no day is left on any other card.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE ID = :k"), {m_karte}), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = 801")),
              Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE")));
    EXPECT_TRUE(ja.texts().contains(QStringLiteral("Umbuchen erfolgreich durchgeführt !")));
}

TEST_P(UmbuchenFenster, TheTenantRebookingIsRefusedWhileOthersWorkAndReportsAFailedCopy)
{
    auto w = Fenster<TfoUmbuchenMandant>();
    w->Vorbereiten();
    auto *ziel = control<QComboBox>(w, QStringLiteral("cbNeuMandant"));
    ASSERT_EQ(ziel->count(), 2);
    ziel->setCurrentIndex(1);
    auto *optionen = control<QComboBox>(w, QStringLiteral("cbOptionen"));
    EXPECT_EQ(optionen->count(), 1) << "the driver variant";
    // A second user marked as active is enough to block the run; the session itself belongs to
    // TESTER.
    Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Aktiv) values (7, 'OTTO', "
                        "'x', 1)"));
    // Lives to the end of the test and so answers the messages of all three starts below.
    TestKit::MessageAnswers ja(mrYes);
    w->bbStartClick();
    EXPECT_EQ(w->Fehlertexte(), QStringList({"Es sind noch andere Benutzer angemeldet. "
                                             "Umbuchung kann nicht durchgeführt werden !"}));
    EXPECT_FALSE(w->Ausgefuehrt);
    Exec(QStringLiteral("update BENUTZER set Aktiv = 0"));

    // The target directory cannot be made: the run rolls back with (268).
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Archiv(2)).path()));
    // An empty file takes the very name the directory of tenant 2 would need, so creating the
    // directory fails on any platform.
    QFile sperre(Archiv(2));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    w->bbStartClick();
    EXPECT_FALSE(w->Ausgefuehrt);
    EXPECT_TRUE(ja.numbers().contains(268));
    // The card still belongs to tenant 1: the failed copy has taken the changes in the tables back
    // with it.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :k"), {m_karte}), 1);
    ASSERT_TRUE(QFile::remove(Archiv(2)));
    // The same window starts again once the file is out of the way, so the refusal and the failure
    // before must leave nothing behind that blocks a later run.
    w->bbStartClick();
    EXPECT_TRUE(w->Ausgefuehrt);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :k"), {m_karte}), 2);
    EXPECT_TRUE(
        w->Protokoll().last().endsWith(QStringLiteral("Umbuchen erfolgreich durchgeführt !")));
    w->grab().save(QDir::temp().filePath(QStringLiteral("umbuchen_mandant.png")));
}

TEST_P(UmbuchenFenster, AVehicleOffersThreeVariants)
{
    Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (501, 1, "
                        "'VIN501', 1, 'B-A 501')"));
    // The session is set up by hand because Fenster would also enter the archived card, and this
    // window is to work on a vehicle alone.
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.RecBenutzer = m_benutzerObj->Rec;
    auto w = std::make_unique<TfoUmbuchenMandant>(session, nullptr, &m_connection);
    w->BenutzerTabelle = m_benutzerObj.get();
    w->FahrzeugID = 501;
    w->Vorbereiten();
    auto *optionen = control<QComboBox>(w, QStringLiteral("cbOptionen"));
    ASSERT_EQ(optionen->count(), 3);
    EXPECT_EQ(optionen->itemText(2),
              QStringLiteral("Kopieren (Stammdaten Fahrzeug/Fahrer und Archiv)"));
    EXPECT_FALSE(control<QWidget>(w, QStringLiteral("edAbDatum"))->isEnabled());
    // The third variant copies: the start date becomes available, while deleting in the current
    // tenant is not offered.
    optionen->setCurrentIndex(2);
    EXPECT_TRUE(control<QWidget>(w, QStringLiteral("edAbDatum"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(w, QStringLiteral("cbDeleteAktMandant"))->isEnabled());
    w->grab().save(QDir::temp().filePath(QStringLiteral("umbuchen_fahrzeug.png")));
}

// During a run the status panel shows the bar of the run's steps (six for a driver, moved into
// another tenant or merged onto another card) and the bar of the current step's rows; each
// ends at its maximum, the days' step over as many rows as the card has days.
TEST_P(UmbuchenFenster, TheBarsCountTheStepsOfTheRunAndTheRowsOfEachStep)
{
    const int tage =
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = :k"), {m_karte});
    // With no days at all, a bar standing at 0 of 0 would pass as the days' step.
    ASSERT_GT(tage, 0);
    // One snapshot of the status panel: whether it shows, the step bar's value and maximum, then
    // the row bar's value and maximum.
    struct Stand
    {
        bool gezeigt;
        int schritt, schritte, zeile, zeilen;
    };
    // Takes a snapshot whenever one of the two bars changes its value. It has to be connected
    // before the start, as the run is over when bbStartClick returns. The window and the vector
    // belong to the calling block, so the references are still good after this lambda has
    // returned.
    const auto beobachte = [](TfoUmbuchenBasis &w, std::vector<Stand> &staende) {
        auto *gesamt = control<QProgressBar>(&w, QStringLiteral("pbFortschrittGesamt"));
        auto *zeilen = control<QProgressBar>(&w, QStringLiteral("pbFortschritt"));
        auto *status = control<QWidget>(&w, QStringLiteral("paStatus"));
        const auto merke = [=, &w, &staende] {
            // The window is never shown in this test, so isVisible would be false throughout;
            // isHidden tells whether the panel itself was hidden.
            staende.push_back({!status->isHidden(), gesamt->value(), gesamt->maximum(),
                               zeilen->value(), zeilen->maximum()});
            // Saves one picture halfway through a step, for 7 rows at the value 3. A maximum of 1
            // is left out because its half rounds down to 0.
            if (zeilen->maximum() > 1 && zeilen->value() == zeilen->maximum() / 2)
                w.grab().save(QDir::temp().filePath(QStringLiteral("umbuchen_fortschritt.png")));
        };
        for (QProgressBar *bar : {gesamt, zeilen})
            QObject::connect(bar, &QProgressBar::valueChanged, bar, merke);
    };
    // Checks the snapshots in the order they were taken and then the state after the run. A failed
    // ASSERT leaves just this lambda, so the other case is still run.
    const auto pruefe = [&](const char *fall, TfoUmbuchenBasis &w, std::vector<Stand> &staende) {
        SCOPED_TRACE(fall);
        ASSERT_TRUE(w.Ausgefuehrt) << w.Fehlertexte().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(staende.empty());
        int vorher = 0;
        bool tageGesehen = false;
        for (const Stand &s : staende) {
            EXPECT_TRUE(s.gezeigt) << "the bars move while the status panel shows";
            EXPECT_EQ(s.schritte, 6);
            EXPECT_GE(s.schritt, vorher) << "the step bar never goes back";
            // The row bar starts anew with every step, so unlike the step bar it may go back and
            // is only held to its maximum.
            EXPECT_LE(s.zeile, s.zeilen);
            vorher = s.schritt;
            // One snapshot with value and maximum both equal to the number of days is enough;
            // other steps have other numbers of rows.
            tageGesehen = tageGesehen || (s.zeilen == tage && s.zeile == tage);
        }
        EXPECT_TRUE(tageGesehen) << "the days' step went over all " << tage << " days";
        auto *gesamt = control<QProgressBar>(&w, QStringLiteral("pbFortschrittGesamt"));
        auto *zeilen = control<QProgressBar>(&w, QStringLiteral("pbFortschritt"));
        EXPECT_EQ(gesamt->value(), 6);
        EXPECT_EQ(gesamt->maximum(), 6);
        EXPECT_EQ(zeilen->value(), zeilen->maximum());
        EXPECT_EQ(gesamt->text(), QStringLiteral("100 %"));
        EXPECT_TRUE(control<QWidget>(&w, QStringLiteral("paStatus"))->isHidden())
            << "hidden again after the run";
    };
    TestKit::MessageAnswers ja(mrYes);
    {
        auto w = Fenster<TfoUmbuchenMandant>();
        w->Vorbereiten();
        control<QComboBox>(w, QStringLiteral("cbNeuMandant"))->setCurrentIndex(1);
        std::vector<Stand> staende;
        // Connected after Vorbereiten, so that a change while the window is being prepared does
        // not count as part of the run.
        beobachte(*w, staende);
        w->bbStartClick();
        pruefe("into tenant 2", *w, staende);
    }
    {
        // Now in tenant 2, merged onto the public card of tenant 2.
        auto w = Fenster<TfoUmbuchenFahrer>();
        // The first run changed the card's tenant but not its ID or its days, so m_karte and the
        // number of days counted at the start hold for this run as well.
        w->Kartentyp = 1;
        w->Vorbereiten();
        auto *neu = control<QComboBox>(w, QStringLiteral("cbNeuFahrer"));
        // Makes sure that index 1 is the intended target before the merge, which cannot be undone.
        ASSERT_EQ(neu->itemText(1), QStringLiteral("2; Adler; Ben; ; D802"));
        neu->setCurrentIndex(1);
        w->bbPruefenClick();
        std::vector<Stand> staende;
        beobachte(*w, staende);
        w->bbStartClick();
        pruefe("merged", *w, staende);
    }
}
