// The records window offscreen: what a user who is no administrator sees, late acceptance,
// assigning a card to a tag, deleting the marked rows, the logbook, the closing questions.

#include "fo_EditFS_Vorlage.h"
#include "FSFensterFixture.h"
#include "message_answers.h"
#include "un_FSEinstellungen.h"
#include "window_test_kit.h"

#include "tu_hlib.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

using TestKit::control;

namespace {

// Fills the records table with known rows, works the window as a user would and then reads both
// the visible list and the database to see what really changed. SetUp writes five records through
// Zeile, Fenster builds a window for one user, level and record code, and Ausfuehren runs it while
// a timer plays the user's steps. Spalte reads the list back by column. The IDs and counts the
// tests expect rest on those five records, so a record added to SetUp can change several
// expectations.
class EditFSVorlage : public FSFensterTest
{
protected:
    void SetUp() override
    {
        FSFensterTest::SetUp();
        // Tenant 1: two rejected checks of ADMIN, one of KONTROLLE, one tag without driver;
        // tenant 2: a rejected check.
        Zeile(1, 1, 9001, "04A1B2C3", 2, "ADMIN", "Manuell abgelehnt|");
        // The one record of KONTROLLE, and therefore the single row this user finds at level 8999.
        Zeile(2, 1, 9001, "04A1B2C3", 2, "KONTROLLE", "Manuell abgelehnt|");
        Zeile(3, 1, 9001, "04A1B2C3", 2, "ADMIN", "Manuell abgelehnt|");
        Zeile(4, 1, -1, "CAFE0001", 1, "ADMIN",
              "RFID-Zuordnung fehlt|Fahrer konnte nicht zugewiesen werden!|");
        // Matches row 1 in card, tag, code and user and differs in the tenant, so ID 5 would turn
        // up in the expected lists if the window did not filter by tenant.
        Zeile(5, 2, 9001, "04A1B2C3", 2, "ADMIN", "Manuell abgelehnt|");
        DM->CloseDatabase();
    }

    // The ID also serves as the minute of ErfDatum, so ID 4 is recorded at 08:04:00. It must stay
    // a single digit, as 10 would give the malformed time 08:010:00. KZ_Akzeptiert follows from
    // the code: 1 for codes 0 and 4, otherwise 0. The values are put in by chained arg calls, so a
    // remark must not contain a place marker such as %7 or an apostrophe.
    void Zeile(int id, int mandant, int karte, const char *rfid, int vorgang, const char *benutzer,
               const char *bemerkung)
    {
        Exec(QStringLiteral("INSERT INTO EDITFSSICHTKONTROLLE (ID, ID_Karte, Mandant, RFID, "
                            "Datum, Vorgang, Bemerkung, KZ_Akzeptiert, Ident_Station, ErfDatum, "
                            "ErfBenutzer) VALUES (%1, %2, %3, '%4', '2026-12-18 00:00:00', %5, "
                            "'%6', %7, 'PFORTE', '2026-12-18 08:0%1:00', '%8')")
                 .arg(id)
                 .arg(karte)
                 .arg(mandant)
                 .arg(QLatin1String(rfid))
                 .arg(vorgang)
                 .arg(QString::fromUtf8(bemerkung))
                 .arg(vorgang == 0 || vorgang == 4 ? 1 : 0)
                 .arg(QLatin1String(benutzer)));
    }

    // The code becomes the VorgangIndex of otherwise default settings and so decides which records
    // the list loads. The administrator flag is derived from the level with the limit at 9000:
    // 8999 is still an ordinary user, 9999 an administrator.
    std::unique_ptr<TfoEditFS_Vorlage> Fenster(const QString &benutzer, int stufe, int code)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = benutzer;
        session.RecBenutzer.Stufe = stufe;
        auto w = std::make_unique<TfoEditFS_Vorlage>(session, DM.get());
        TEinstellRec e = StandardEinstellungen(benutzer, Now());
        e.VorgangIndex = code;
        w->SetEinstellungen(e);
        w->SetMandant(1);
        w->SetAdministrator(stufe >= 9000);
        w->SetSeite(0);
        return w;
    }

    /** Runs the window; `schritt` acts while it is open, then it closes as a user would. */
    int Ausfuehren(TfoEditFS_Vorlage &w, const std::function<void()> &schritt)
    {
        // The timer is set before Execute because that call returns only after the window has
        // closed; the step runs once its event loop is turning. A failed ASSERT inside the step
        // leaves the step alone, so done is still reached and the test cannot hang.
        QTimer::singleShot(0, &w, [&w, schritt] {
            schritt();
            w.done(0);
        });
        // The result is the window's own and not the 0 given to done: the settings page below
        // answers 7 or 1.
        return w.Execute(0);
    }

    // A cell without an item counts as an empty text, so the result has one entry for each row and
    // an empty list gives an empty result.
    static QStringList Spalte(TfoEditFS_Vorlage &w, int spalte)
    {
        auto *g = control<QTableWidget>(&w, QStringLiteral("sgVorgang"));
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << (g->item(r, spalte) ? g->item(r, spalte)->text() : QString());
        return l;
    }
};

// Both cases load code 2 for tenant 1, which leaves rows 1 to 3. KONTROLLE gets row 2 alone and
// finds the user checkbox disabled; ADMIN gets all three and may change it.
TEST_F(EditFSVorlage, AUserBelowTheAdministratorLevelSeesOnlyHisOwnRows)
{
    for (const auto &[benutzer, stufeDesFalls, erwartetImFall] :
         {std::tuple{"KONTROLLE", 8999, QStringList{QStringLiteral("2")}},
          std::tuple{"ADMIN", 9999,
                     QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}}) {
        SCOPED_TRACE(benutzer);
        // Named anew: a lambda may not capture the names of a structured binding (C++17).
        const int stufe = stufeDesFalls;
        const QStringList erwartet = erwartetImFall;
        auto w = Fenster(QLatin1String(benutzer), stufe, 2);
        Ausfuehren(*w, [&] {
            EXPECT_EQ(control<QCheckBox>(w, QStringLiteral("cbBenutzer"))->isEnabled(),
                      stufe >= 9000);
            w->acSQlStartExecute();
            EXPECT_EQ(Spalte(*w, 0), erwartet);
            EXPECT_EQ(Spalte(*w, 5).first(), QStringLiteral("Muster, Max"));
            const QListWidget *zaehler = control<QListWidget>(w, QStringLiteral("ListBox1"));
            ASSERT_GE(zaehler->count(), 1);
            // The last counter entry holds the number of listed rows, padded to four digits: "0001
            // Manuell abgelehnt" for KONTROLLE and "0003 Manuell abgelehnt" for ADMIN.
            EXPECT_EQ(zaehler->item(zaehler->count() - 1)->text(),
                      QStringLiteral("%1 Manuell abgelehnt")
                          .arg(erwartet.size(), 4, 10, QLatin1Char('0')));
        });
    }
}

TEST_F(EditFSVorlage, LateAcceptanceOfARejectedCheckGivesCodeFourAndANewDueDate)
{
    auto w = Fenster(QStringLiteral("ADMIN"), 9999, 2);
    Ausfuehren(*w, [&] {
        w->acSQlStartExecute();
        // SetZeile counts from 1 while the table widget's rows count from 0, so this selects the
        // record with ID 1. The popup handler runs next, before the states of the actions are
        // checked.
        w->SetZeile(1);
        w->ppmVorgangPopup();
        EXPECT_TRUE(control<QAction>(w, QStringLiteral("acAkzeptieren"))->isEnabled());
        EXPECT_FALSE(control<QAction>(w, QStringLiteral("acKarten"))->isEnabled());
        w->acAkzeptierenExecute();
        // The accepted record now has code 4 and no longer fits the list of code 2, so it drops
        // out without another call of acSQlStartExecute.
        EXPECT_EQ(Spalte(*w, 0), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    });
    EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang || '/' || KZ_Akzeptiert || '/' || UpdBenutzer "
                                  "FROM EDITFSSICHTKONTROLLE WHERE ID = 1")),
              QStringLiteral("4/1/ADMIN"));
    const double faellig =
        Wert(QStringLiteral("SELECT julianday(FSSKDatum) - julianday('now', 'localtime') FROM "
                            "KARTEN WHERE ID = 9001"))
            .toDouble();
    // The tolerance is in days: 0.01 is a little over 14 minutes, enough for the time that passes
    // between the acceptance and this query.
    EXPECT_NEAR(faellig, 90, 0.01);
}

// Card 9003 already carries another tag, so the window asks once: No leaves code 1 and the old
// tag, Yes gives code 4 and the tag CAFE0001. Card 9002 has no tag and is assigned without a
// question, which is why its prepared answer No has no effect.
TEST_F(EditFSVorlage, ACardWithAnotherTagAsksAndNoChangesNothing)
{
    struct TFall
    {
        int Karte;
        int Antwort;
        const char *Vorgang;
        const char *KartenRFID;
        int Fragen;
    };
    for (const TFall &f :
         {TFall{9003, mrNo, "1", "99999999", 1}, TFall{9003, mrYes, "4", "CAFE0001", 1},
          TFall{9002, mrNo, "4", "CAFE0001", 0}}) {
        SCOPED_TRACE(f.Karte * 10 + f.Antwort);
        // The Yes case changes both the record and the card, so the record and both cards are put
        // back before each case; otherwise the next one would find no row of code 1.
        Exec(QStringLiteral("UPDATE EDITFSSICHTKONTROLLE SET Vorgang = 1, KZ_Akzeptiert = 0, "
                            "ID_Karte = -1 WHERE ID = 4"));
        Exec(QStringLiteral("UPDATE KARTEN SET FSSKRFID = NULL WHERE ID = 9002"));
        Exec(QStringLiteral("UPDATE KARTEN SET FSSKRFID = '99999999' WHERE ID = 9003"));
        DM->CloseDatabase();
        auto w = Fenster(QStringLiteral("ADMIN"), 9999, 1);
        // Takes the place of the card selection: it hands back the card's ID and its present tag,
        // and true means that a card was chosen. The tag must agree with what was just written to
        // KARTEN.
        w->OnKarteWaehlen = [&f](int &id, QString &rfid) {
            id = f.Karte;
            rfid = f.Karte == 9003 ? QStringLiteral("99999999") : QString();
            return true;
        };
        TestKit::MessageAnswers antwort(f.Antwort);
        Ausfuehren(*w, [&] {
            w->acSQlStartExecute();
            w->SetZeile(1);
            w->ppmVorgangPopup();
            EXPECT_TRUE(control<QAction>(w, QStringLiteral("acKarten"))->isEnabled());
            w->acKartenExecute();
        });
        EXPECT_EQ(antwort.texts().size(), f.Fragen);
        EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang FROM EDITFSSICHTKONTROLLE WHERE ID = 4")),
                  QLatin1String(f.Vorgang));
        EXPECT_EQ(Wert(QStringLiteral("SELECT FSSKRFID FROM KARTEN WHERE ID = %1").arg(f.Karte)),
                  QLatin1String(f.KartenRFID));
    }
}

TEST_F(EditFSVorlage, AllMarkedRowsGoAsTheirIDsAndTheLogbookTellsIt)
{
    auto w = Fenster(QStringLiteral("ADMIN"), 9999, 2);
    TestKit::MessageAnswers ja(mrYes);
    Ausfuehren(*w, [&] {
        w->acSQlStartExecute();
        w->SetZeile(1);
        w->ppmVorgangPopup();
        // This marks the listed rows and deletes nothing yet; the deletion comes with the click on
        // bbAktion, after the question.
        w->acLoescheAllesExecute();
        EXPECT_EQ(w->StatusText(2), QStringLiteral("3 Vorgänge markiert"));
        auto *aktion = control<QPushButton>(w, QStringLiteral("bbAktion"));
        EXPECT_EQ(aktion->text(), QStringLiteral("&Löschen"));
        EXPECT_FALSE(w->grab().isNull());
        // Another station records a rejected check after the list was loaded.
        Zeile(6, 1, 9001, "04A1B2C3", 2, "ADMIN", "Manuell abgelehnt|");
        DM->CloseDatabase();
        aktion->click();
        // Record 6 has the same tenant, user and code as the marked rows, so a deletion by the
        // list's filter would take it too. It survives because the marked IDs are deleted, and it
        // appears because the list is loaded again.
        EXPECT_EQ(Spalte(*w, 0), QStringList{QStringLiteral("6")});
        EXPECT_EQ(w->StatusText(2), QString());
    });
    EXPECT_EQ(ja.numbers(), QList<int>{12});
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE WHERE ID IN (1, 2, "
                                  "3)")),
              QStringLiteral("0"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE WHERE ID IN (5, "
                                  "6)")),
              QStringLiteral("2"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = 'ALLGEMEIN'")),
              QStringLiteral("Vorgänge (Manuell abgelehnt) gelöscht"));
}

TEST_F(EditFSVorlage, ClosingWithMarkedRowsOrAChangedSettingAsks)
{
    {
        auto w = Fenster(QStringLiteral("ADMIN"), 9999, 2);
        TestKit::MessageAnswers antworten(mrNo);
        // Ausfuehren is not used here because the step closes the window itself, twice. The first
        // attempt is answered No and must leave it open; the second is answered Yes, without which
        // Execute would not return.
        QTimer::singleShot(0, w.get(), [&] {
            w->acSQlStartExecute();
            w->SetZeile(1);
            w->ppmVorgangPopup();
            w->acSatzMarkierenExecute();
            w->done(0);
            EXPECT_TRUE(w->isVisible());
            antworten.setAnswer(mrYes);
            w->done(0);
        });
        w->Execute(0);
        EXPECT_EQ(antworten.texts().last(),
                  QStringLiteral("Sie haben noch markierte Sätze zum löschen, trotzdem "
                                 "schliessen?"));
    }
    auto w = Fenster(QStringLiteral("ADMIN"), 9999, 2);
    w->SetSeite(1);
    TestKit::MessageAnswers ja(mrYes);
    const int ergebnis = Ausfuehren(*w, [&] {
        // The value must differ from the default, as a QSpinBox reports no change when it is set
        // to the number it already holds.
        control<QSpinBox>(w, QStringLiteral("edSek"))->setValue(5);
        EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbAktion"))->isEnabled());
    });
    // "(027) Eingaben verwerfen?" answered Yes: the inspection window keeps its settings.
    EXPECT_EQ(ja.numbers(), QList<int>{27});
    EXPECT_EQ(ergebnis, 7);
    auto gespeichert = Fenster(QStringLiteral("ADMIN"), 9999, 2);
    gespeichert->SetSeite(1);
    // The same change, this time saved with the button: the button is disabled again, closing
    // gives 1 instead of 7, and the settings handed back hold the 5 seconds.
    const int ok = Ausfuehren(*gespeichert, [&] {
        control<QSpinBox>(gespeichert, QStringLiteral("edSek"))->setValue(5);
        control<QPushButton>(gespeichert, QStringLiteral("bbAktion"))->click();
        EXPECT_FALSE(control<QPushButton>(gespeichert, QStringLiteral("bbAktion"))->isEnabled());
    });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(gespeichert->Einstellungen().Sekunden, 5);
}

} // namespace
