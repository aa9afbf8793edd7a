/*
 * Checks the overviews of status texts and text modules, their edit windows and the frame in which
 * a status is chosen. The fixture fills the tables and builds either overview from one template;
 * the edit windows are obtained from the overview through Edit. Modal windows are driven by a
 * ModalAnswer registered before Execute, while the frame is used directly without a window around
 * it. The columns are read from the data model behind the grid.
 */
#include "fo_KfzStatusUebersicht.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fr_KfzStatusAuswahl.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Status texts of German (one inactive) and of another language, and two text modules. */
class StatusFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("BAUSTEIN"),
                 QStringLiteral("BAUSTEINTEXTE"), QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        // Rows 1 and 2 differ in the active flag and row 3 in the language, so a list that ignores
        // either filter can be told from a correct one.
        const struct
        {
            int id, sprache, aktiv;
            const char *kuerzel, *bez;
        } texte[] = {
            {1, 0, 1, "TUER", "Tür"}, {2, 0, 0, "ALT", "Inaktiv"}, {3, 44, 1, "DOOR", "Door"}};
        // The description is decoded as UTF-8 because "Tür" has an umlaut that takes two bytes;
        // read as Latin-1 it would become two wrong characters. The short names are plain ASCII.
        for (const auto &t : texte)
            Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                                "KZAktiv) values (%1, %2, '%3', '%4', %5)")
                     .arg(t.id)
                     .arg(t.sprache)
                     .arg(QString::fromLatin1(t.kuerzel), QString::fromUtf8(t.bez))
                     .arg(t.aktiv));
        // KOPF is inserted before ENDE, so the expected order ENDE, KOPF can only come from
        // sorting and not from the IDs.
        for (const auto &[id, kuerzel] : {std::pair{1, "KOPF"}, std::pair{2, "ENDE"}})
            Exec(QStringLiteral("insert into BAUSTEIN (ID, Bereich, Sprachcode, Kuerzel, KZAktiv) "
                                "values (%1, 0, 0, '%2', 1)")
                     .arg(id)
                     .arg(QString::fromLatin1(kuerzel)));
    }

    // W needs a constructor taking session, parent and connection. No tenant is set in the
    // session; the user level is what the tests vary.
    template <class W> std::unique_ptr<W> Fenster(int stufe)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("PFLEGER");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<W>(session, nullptr, &m_connection);
        return w;
    }

    // Finds the column by its field name in the grid and reads the values from the model, which
    // requires grid and model to number their columns alike. Case is ignored, so "Kuerzel" also
    // matches KUERZEL, and padding blanks are trimmed. An unknown field gives an empty list.
    static QStringList Spalte(TfoAbsUebersichtBasis *w, const QString &feld)
    {
        QStringList werte;
        for (int c = 0; c < w->dsDaten->columnCount(); ++c)
            if (control<THDBGrid>(w, QStringLiteral("dgDaten"))
                    ->FieldName(c)
                    .compare(feld, Qt::CaseInsensitive) == 0)
                for (int r = 0; r < w->dsDaten->rowCount(); ++r)
                    werte << w->dsDaten->data(w->dsDaten->index(r, c), Qt::DisplayRole)
                                 .toString()
                                 .trimmed();
        return werte;
    }
};

} // namespace

TEST_P(StatusFenster, ListsTheLanguagesTextsAndTheFrameOffersTheActiveOnes)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoKfzStatusUebersicht>(9000);
    QStringList kuerzel;
    {
        TestKit::ModalAnswer<TfoKfzStatusUebersicht> antwort([&](TfoKfzStatusUebersicht *f) {
            kuerzel = Spalte(f, QStringLiteral("Kuerzel"));
            f->reject();
        });
        w->Execute();
    }
    // The overview keeps the inactive ALT and drops DOOR, which has language 44. The frame below
    // is stricter and leaves out ALT too.
    EXPECT_EQ(kuerzel, (QStringList{QStringLiteral("ALT"), QStringLiteral("TUER")}));

    TfrKfzStatusAuswahl frame(nullptr, &m_connection);
    // The tag is the number of the input: GetStatus returns it as StatusNr 2 further down,
    // although the record handed in never sets that field. The texts have to be read before a
    // status is set, because SetStatus selects among them.
    frame.Tag = 2;
    frame.LeseStatusTexte();
    auto *liste = control<QComboBox>(&frame, QStringLiteral("cbKfzStatus"));
    ASSERT_EQ(liste->count(), 2) << "\"Keine Auswahl\" and the one active German text";
    // Text 2 is the inactive ALT. It has no entry in the list, so the selection falls back to
    // index 0.
    TRecKfzStatusRef inaktiv;
    inaktiv.Typ = 1;
    inaktiv.ID_KfzStatus = 2;
    frame.SetStatus(inaktiv);
    EXPECT_EQ(liste->currentIndex(), 0) << "an inactive text shows \"Keine Auswahl\"";
    // With type 2 the litres take the place of the text: the spin box is enabled and the text list
    // is locked.
    TRecKfzStatusRef kraftstoff;
    kraftstoff.Typ = 2;
    kraftstoff.Liter = 15;
    frame.SetStatus(kraftstoff);
    EXPECT_TRUE(control<QRadioButton>(&frame, QStringLiteral("rbKraftstoff"))->isChecked());
    EXPECT_TRUE(control<QSpinBox>(&frame, QStringLiteral("edLiter"))->isEnabled());
    EXPECT_EQ(control<QSpinBox>(&frame, QStringLiteral("edLiter"))->value(), 15);
    EXPECT_FALSE(liste->isEnabled());
    const TRecKfzStatusRef zurueck = frame.GetStatus();
    EXPECT_EQ(zurueck.Typ, 2);
    // KZAktiv was not set in the record passed in; the frame derives it from the choice of an
    // input type.
    EXPECT_EQ(zurueck.KZAktiv, 1);
    EXPECT_EQ(zurueck.Liter, 15);
    EXPECT_EQ(zurueck.StatusNr, 2);
}

TEST_P(StatusFenster, RefusesEmptyInputAndShowsTheDatabasesDuplicateText)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoKfzStatusUebersicht>(9000);
    TfoEditKfzStatusTexte *e = w->Edit();
    QStringList leer, doppelt;
    {
        TestKit::ModalAnswer<TfoEditKfzStatusTexte> antwort([&](TfoEditKfzStatusTexte *f) {
            // Both fields are still empty, which gives two messages in a fixed order. The window
            // stays open after a refusal, so the same callback can try again.
            f->AktionAusfuehren();
            leer = f->Fehlertexte();
            // TUER is already the short name of row 1, so this attempt passes the check for empty
            // fields and is refused by the database.
            control<QLineEdit>(f, QStringLiteral("edKuerzel"))->setText(QStringLiteral("TUER"));
            control<QLineEdit>(f, QStringLiteral("edStatusBez"))->setText(QStringLiteral("Tür"));
            f->AktionAusfuehren();
            doppelt = f->Fehlertexte();
            // The refused text is still in the fields, so a question on closing is answered with
            // yes.
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        e->SetModus(smNew);
        e->Execute(0);
    }
    ASSERT_EQ(leer.size(), 2);
    EXPECT_TRUE(leer[0].startsWith(QStringLiteral("(297)")));
    EXPECT_TRUE(leer[1].startsWith(QStringLiteral("(234)")));
    // One message after the earlier two shows that a new attempt replaces the old messages instead
    // of adding to them.
    ASSERT_EQ(doppelt.size(), 1);
    EXPECT_TRUE(doppelt[0].startsWith(QStringLiteral("(125)")));
    // The number "(125)" takes five characters, so a length above 30 needs a real text behind it.
    EXPECT_GT(doppelt[0].size(), 30) << "with the database's text: " << doppelt[0].toStdString();
}

TEST_P(StatusFenster, TextModulesBelowNineThousandAreReadOnlyAndSearchable)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoBausteinUebersicht>(100);
    // Both start as true, so the expected false has to come from the window's menu.
    bool neu = true, loeschen = true;
    QStringList alle, k;
    {
        TestKit::ModalAnswer<TfoBausteinUebersicht> antwort([&](TfoBausteinUebersicht *f) {
            alle = Spalte(f, QStringLiteral("Kuerzel"));
            neu = f->Menu().Neu;
            loeschen = f->Menu().Loeschen;
            // The star stands for any ending: "K*" keeps KOPF and drops ENDE.
            control<QLineEdit>(f, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("K*"));
            f->Suche(false);
            k = Spalte(f, QStringLiteral("Kuerzel"));
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(alle, (QStringList{QStringLiteral("ENDE"), QStringLiteral("KOPF")}));
    EXPECT_EQ(k, QStringList{QStringLiteral("KOPF")});
    EXPECT_FALSE(neu);
    EXPECT_FALSE(loeschen);

    bool aktion = true, daten = true;
    {
        TestKit::ModalAnswer<TfoEditBaustein> antwort([&](TfoEditBaustein *f) {
            aktion = control<QPushButton>(f, QStringLiteral("bbAktion"))->isVisible();
            daten = control<QFrame>(f, QStringLiteral("paSatzDaten"))->isEnabled();
            f->reject();
        });
        // The overview has been closed by now but still has to exist, as the edit window is
        // fetched from it. SetModus comes before Execute; even in edit mode, level 100 gets module
        // 1 with its data locked and without the action button.
        TfoEditBaustein *e = w->Edit();
        e->SetModus(smEdit);
        e->Execute(1);
    }
    EXPECT_FALSE(aktion);
    EXPECT_FALSE(daten);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StatusFenster, AllEngines, PrintEngine);
