// The overview and the editor of the rule sets, offscreen, on the delivered rule sets.
#include "fo_UAUebersicht.h"
#include "C1050C.h"
#include "C1080C.h"
#include "RuleSetWindowFixture.h"
#include "c0150c.h"
#include "c1010c.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Drucken.h"
#include "fo_EditVorschriften.h"
#include "fo_EditVorschriftenParameter.h"
#include "ruleset_edit.h"
#include "settings_file.h"
#include "tu_Registry.h"
#include "window_test_kit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace TestEngines;

using TestKit::control;

namespace {

// Drives the rule set list and the rule set editor through their real controls, then checks the
// grid, the messages and the rows left in UAKOPF and UAPOSITION. An editor is opened either
// directly through the nested Editor, whose form stays open after Execute has returned, or modally
// from the window under test. In the second case a ModalAnswer has to exist before the call that
// opens the dialog, because that call returns after the dialog has closed. Tests that prepare rows
// by SQL do so before they open the window that reads them.
class RuleSetOverview : public TRuleSetWindows
{
protected:
    /** The UANr column of the list, top to bottom. */
    static QStringList Nummern(TfoUAUebersicht &o)
    {
        // Keeps the row order of the model, as the tests compare this list to check sorting as
        // well as content. The cells are trimmed, so padding in the number column does not matter.
        QStringList nr;
        for (int r = 0; r < o.dsDaten->rowCount(); ++r)
            nr << o.dsDaten->data(o.dsDaten->index(r, 1), Qt::DisplayRole).toString().trimmed();
        return nr;
    }

    /** An editor opened on a stored rule set in a mode, shown without a modal loop. */
    struct Editor
    {
        // Keeps the real form and its constructors and replaces just the modal run, so that a test
        // can go on to operate the controls and look at the result.
        class Form final : public TfoEditVorschriften
        {
        public:
            using TfoEditVorschriften::TfoEditVorschriften;

        protected:
            int RunModal() override
            {
                // The 0 comes back while the form is still open, so it says nothing about a save.
                // Whether a save or a deletion went through is seen from isVisible() and the
                // stored rows.
                show();
                return 0;
            }
        };
        Form form;
        // The level defaults to 9000, which gives full rights; the tests of the read-only view
        // pass 100. The mode is set before Execute opens the form. ID 0 goes with smNew, where
        // there is no stored head yet.
        Editor(THvbConnection *c, std::uint8_t modus, int id, int stufe = 9000)
            : form(Anmelden(stufe), nullptr, c)
        {
            form.SetModus(modus);
            form.Execute(id);
        }
        // Looks the parameter number up in column 0. Row 0 holds the titles and is skipped, so a
        // hit is 1 or more and -1 means that the grid does not list the parameter.
        int Zeile(int parameterNr) const
        {
            for (int r = 1; r < form.Daten()->RowCount(); ++r)
                if (form.Daten()->Cells(0, r) == QString::number(parameterNr))
                    return r;
            return -1;
        }
        // For a parameter the grid lists. In the tests column 2 is the value and column 6 the
        // active flag. Values are padded on the left, so "  0:15" comes back as "0:15".
        QString Zelle(int parameterNr, int spalte) const
        {
            return form.Daten()->Cells(spalte, Zeile(parameterNr)).trimmed();
        }
        /** Selects the entry of the ID as the user does. */
        static void WaehleTyp(THValComboBox *box, int id)
        {
            // Goes by the ID value because the position in the box differs from it: a new rule set
            // is offered the IDs 2 and 1 at the positions 0 and 1.
            for (int i = 0; i < box->count(); ++i)
                if (box->GetValueAt(QStringLiteral("ID"), i).GetAsInteger() == id) {
                    // A changed index sends the box's change signal, so the form reacts as to a
                    // choice by hand. Choosing the entry that is already current sends nothing.
                    box->setCurrentIndex(i);
                    return;
                }
            // Reached when no entry has the ID. The failure is recorded without ending the test,
            // so the checks that follow still report.
            ADD_FAILURE() << "no entry " << id;
        }
    };
};

} // namespace

// The steps build on each other on one window: by number ascending, by number descending, by
// designation, and last a search on the designation. A step moved to another place starts from a
// different sort order and search field.
TEST_P(RuleSetOverview, ListsTheStandardSetsAndSortsByTheColumnTitles)
{
    TfoUAUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.InitAnzeige();
    // Field 0 is the number. The field decides the sort column of the statement, and it also
    // decides which column a search term is compared with.
    o.SetSuchfeld(0);
    EXPECT_EQ(o.GetSQL(), QStringLiteral("Select ID, UANr, KZAktiv, Bez, Kommentar from UAKOPF  "
                                         "order by UANr "));
    ASSERT_TRUE(o.Suche(false));
    // The numbers sort as text; their leading zeros keep "0080" ahead of "0150", as a numeric
    // order would.
    EXPECT_EQ(Nummern(o), (QStringList{QStringLiteral("0050"), QStringLiteral("0055"),
                                       QStringLiteral("0080"), QStringLiteral("0150"),
                                       QStringLiteral("0155"), QStringLiteral("0180")}));
    // The active flag reads "Ja" and shows as the last column.
    const QModelIndex aktiv = o.dsDaten->index(0, 2);
    // The readable text comes from the delegate of the column and not from the model, so the
    // model's value is passed through displayText by hand.
    auto *delegate = qobject_cast<QStyledItemDelegate *>(
        control<THDBGrid>(&o, QStringLiteral("dgDaten"))->itemDelegateForColumn(2));
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(aktiv.data(), QLocale()), QStringLiteral("Ja"));
    // visualIndex gives the place on screen of model column 2. Five columns are selected, so place
    // 4, counted from 0, is the last one, although KZAktiv is third in the statement.
    EXPECT_EQ(control<THDBGrid>(&o, QStringLiteral("dgDaten"))->horizontalHeader()->visualIndex(2),
              4);
    // Column 0 is the ID: it is part of the result but hidden from the user.
    EXPECT_TRUE(control<THDBGrid>(&o, QStringLiteral("dgDaten"))->isColumnHidden(0));

    // The same title again sorts the other way; another title sorts by its column.
    control<THDBGrid>(&o, QStringLiteral("dgDaten"))
        ->OnTitleBtnClick(control<THDBGrid>(&o, QStringLiteral("dgDaten")), 1,
                          QStringLiteral("UANR"));
    // The list was already sorted by number, so the click on that title turns the order round and
    // the highest number comes first.
    EXPECT_EQ(Nummern(o).first(), QStringLiteral("0180"));
    EXPECT_TRUE(o.GetSQL().endsWith(QStringLiteral(" desc ")));
    control<THDBGrid>(&o, QStringLiteral("dgDaten"))
        ->OnTitleBtnClick(control<THDBGrid>(&o, QStringLiteral("dgDaten")), 3,
                          QStringLiteral("BEZ"));
    // A different title starts ascending again instead of taking over the descending order: "AETR
    // Standard" then stands before "EG Standard 561/2006 (Österreich)".
    EXPECT_EQ(Nummern(o).first(), QStringLiteral("0080")) << "AETR Standard comes first";
    // The click on the title also makes the designation the search field. The label and the
    // permitted input length have to follow, or the term typed next would be meant for the number.
    EXPECT_EQ(control<QLabel>(&o, QStringLiteral("laSuchfeld"))->text(),
              QStringLiteral("Bezeichnung"));
    EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edSuchbegriff"))->maxLength(), 50);

    // A search term on the designation.
    control<QLineEdit>(&o, QStringLiteral("edSuchbegriff"))
        ->setText(QStringLiteral("*Österreich*"));
    ASSERT_TRUE(o.Suche(false));
    // The asterisks stand for any text on either side. Both are needed, as the word is found
    // inside the name: "EG Standard 561/2006 (Österreich)".
    EXPECT_EQ(Nummern(o), (QStringList{QStringLiteral("0055"), QStringLiteral("0155")}));
}

TEST_P(RuleSetOverview, ImportAndExportAreOfferedToAdministratorsOnly)
{
    // The two levels on either side of the limit, so a comparison that is off by one fails in one
    // of the two runs.
    for (const int stufe : {8999, 9000}) {
        SCOPED_TRACE(stufe);
        TfoUAUebersicht o(Anmelden(stufe), nullptr, &m_connection);
        o.InitAnzeige();
        EXPECT_EQ(control<QAction>(&o, QStringLiteral("pmImportVorschriften"))->isVisible(),
                  stufe >= 9000);
        EXPECT_EQ(control<QAction>(&o, QStringLiteral("pmExportVorschriften"))->isVisible(),
                  stufe >= 9000);
    }
}

TEST_P(RuleSetOverview, ANewRuleSetFromTheOverviewStoresEveryCatalogueParameter)
{
    TfoUAUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.InitAnzeige();
    o.SetSuchfeld(0);
    ASSERT_TRUE(o.Suche(false));
    QList<int> typen;
    int zeilen = 0;
    // Set up before Neu(), which does not return until the editor has closed. The lists are copied
    // into locals here because the editor can be looked at just while it runs.
    TestKit::ModalAnswer<TfoEditVorschriften> editor([&](TfoEditVorschriften *e) {
        for (int i = 0; i < control<THValComboBox>(e, QStringLiteral("cbUATyp"))->count(); ++i)
            typen << control<THValComboBox>(e, QStringLiteral("cbUATyp"))
                         ->GetValueAt(QStringLiteral("ID"), i)
                         .GetAsInteger();
        // Without the title row: 36 grid rows mean 35 parameters.
        zeilen = e->Daten()->RowCount() - 1;
        control<QLineEdit>(e, QStringLiteral("edUANr"))->setText(QStringLiteral("T1"));
        control<QLineEdit>(e, QStringLiteral("edBez"))->setText(QStringLiteral("Test"));
        control<QPushButton>(e, QStringLiteral("bbAktion"))->click();
    });
    o.Neu();
    // Fatal, because without the editor the locals would still hold their start values and the
    // checks below would report misleading differences.
    ASSERT_TRUE(editor.came());
    EXPECT_EQ(typen, (QList<int>{2, 1})) << "a new rule set is offered no outdated kind";
    EXPECT_EQ(zeilen, 35);
    // Nothing was entered in the grid, yet saving the head stores one position for each listed
    // parameter.
    EXPECT_EQ(Positionen(QStringLiteral("T1")), 35);
    // Six delivered rule sets and T1.
    EXPECT_EQ(Nummern(o).size(), 7) << "the overview lists again after a save";
}

TEST_P(RuleSetOverview, EmptyAndTakenNumbersAreRefused)
{
    const struct
    {
        const char *nr;
        const char *meldung;
    } cases[] = {{"", "(233) Nummer darf nicht leer sein"},
                 {"0050", "(232) Vorschrift ist bereits vorhanden"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        // A new editor for each case, so that the message of the first case cannot appear in the
        // error list of the second.
        Editor e(&m_connection, smNew, 0);
        control<QLineEdit>(&e.form, QStringLiteral("edUANr"))->setText(QString::fromLatin1(c.nr));
        // The designation is filled in so that the number is the one thing left to refuse.
        control<QLineEdit>(&e.form, QStringLiteral("edBez"))->setText(QStringLiteral("Test"));
        control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
        EXPECT_TRUE(e.form.isVisible());
        // Comparing the whole list also rules out a second message. It is fatal because the next
        // line asks for the control of entry 0.
        ASSERT_EQ(e.form.Fehlertexte(), QStringList{QString::fromUtf8(c.meldung)});
        EXPECT_EQ(e.form.FehlerControl(0), control<QLineEdit>(&e.form, QStringLiteral("edUANr")));
    }
}

TEST_P(RuleSetOverview, KindAndLawChangesSetTheirFixedLimits)
{
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")));
    EXPECT_EQ(control<THValComboBox>(&e.form, QStringLiteral("cbUATyp"))->count(), 3)
        << "editing may keep the outdated kind";
    // Filling the controls on opening must not count as a change; the button becomes available
    // with the first choice by the user, as the next steps show.
    EXPECT_FALSE(control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->isEnabled());
    e.WaehleTyp(control<THValComboBox>(&e.form, QStringLiteral("cbUATyp")), 1); // AETR
    EXPECT_TRUE(control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&e.form, QStringLiteral("bbKopieren"))->isEnabled())
        << "a changed rule set is saved before a copy";
    // Expected value and active flag for each kind and law. Kind 1 sets parameter 5000 to 0:00 and
    // inactive, kind 2 sets it to 56:00 and active. Parameter 2050 follows the law instead: within
    // kind 2 it is 0:10 under law 2 and 0:15 under law 0.
    const struct
    {
        int typ;
        int law;
        int parameter;
        const char *wert;
        const char *aktiv;
    } cases[] = {
        {1, 1, 5000, "0:00", "Nein"}, {1, 1, 2030, "1:00", "Ja"},  {1, 1, 3010, "8:00", "Ja"},
        {1, 1, 4010, "36:00", "Ja"},  {2, 1, 5000, "56:00", "Ja"}, {2, 1, 2030, "3:00", "Ja"},
        {2, 1, 3010, "9:00", "Ja"},   {2, 1, 4010, "24:00", "Ja"}, {2, 2, 2050, "0:10", "Ja"},
        {2, 0, 2050, "0:15", "Ja"},
    };
    // One editor runs through all cases, so each starts from the limits the previous one left.
    // This also checks that going from kind 1 to kind 2 replaces the limits and switches 5000 back
    // on.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << "/" << c.law << " " << c.parameter);
        e.WaehleTyp(control<THValComboBox>(&e.form, QStringLiteral("cbUATyp")), c.typ);
        e.WaehleTyp(control<THValComboBox>(&e.form, QStringLiteral("cbKZAZG")), c.law);
        EXPECT_EQ(e.Zelle(c.parameter, 2), QString::fromLatin1(c.wert));
        EXPECT_EQ(e.Zelle(c.parameter, 6), QString::fromLatin1(c.aktiv));
    }
    // Hours right-aligned in three places.
    EXPECT_EQ(e.form.Daten()->Cells(2, e.Zeile(2050)), QStringLiteral("  0:15"));
}

TEST_P(RuleSetOverview, TheParameterDialogStoresMinutesAsHours)
{
    // 9.5 hours show as 9:30 and as 570 minutes; 10 minutes are stored as 1/6 hour.
    Exec(QStringLiteral("update UAPOSITION set Sollwert = 9.5 where UANr = '0050' and "
                        "ParameterNr = 3010"));
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")));
    const int zeile = e.Zeile(3010);
    // Fatal, because -1 for a parameter that is not listed would leave no row to select for the
    // double-click.
    ASSERT_GT(zeile, 0);
    EXPECT_EQ(e.Zelle(3010, 2), QStringLiteral("9:30"));
    // No duration loads as -1, so this value in a failure message shows that the dialog's field
    // was not read.
    int minuten = -1;
    TestKit::ModalAnswer<TfoEditVorschriftenParameter> dialog([&](TfoEditVorschriftenParameter *d) {
        minuten = control<TZeitDauerEdit>(d, QStringLiteral("edSollwert"))->Value();
        // The dialog has one field for durations and one for counts. Parameter 3010 is a duration,
        // so just the first of them may be offered.
        EXPECT_TRUE(control<TZeitDauerEdit>(d, QStringLiteral("edSollwert"))->isVisibleTo(d));
        EXPECT_FALSE(control<TGanzzahlEdit>(d, QStringLiteral("edAnzSollwert"))->isVisibleTo(d));
        control<TZeitDauerEdit>(d, QStringLiteral("edSollwert"))->SetValue(10);
        // The change is reported before the click, since click() has no effect on a button that is
        // disabled.
        d->SatzGeaendert();
        control<QPushButton>(d, QStringLiteral("bbAktion"))->click();
    });
    // The handler is called without a position, so the row to edit has to be the current one in
    // the grid beforehand.
    control<THStringGridView>(&e.form, QStringLiteral("sgDaten"))
        ->setCurrentIndex(e.form.Daten()->index(zeile, 1));
    e.form.sgDatenDblClick();
    ASSERT_TRUE(dialog.came());
    EXPECT_EQ(minuten, 570);
    // The open editor has to show the new value without being loaded again.
    EXPECT_EQ(e.Zelle(3010, 2), QStringLiteral("0:10"));
    // 10/60 has no exact binary form, so the stored value is compared with a tolerance.
    EXPECT_NEAR(Wert(QStringLiteral("select Sollwert from UAPOSITION where UANr = '0050' and "
                                    "ParameterNr = 3010"))
                    .toDouble(),
                10.0 / 60.0, 1e-9);
}

// The grid of a new rule set lists its parameters before anything is stored. A double-click on one
// of them therefore has to end in the message and must not open the dialog.
TEST_P(RuleSetOverview, AnUnsavedRuleSetOpensNoParameterDialog)
{
    Editor e(&m_connection, smNew, 0);
    control<THStringGridView>(&e.form, QStringLiteral("sgDaten"))
        ->setCurrentIndex(e.form.Daten()->index(1, 1));
    e.form.sgDatenDblClick();
    EXPECT_EQ(m_answers->texts(),
              QStringList{QStringLiteral("(235) Bitte neue Vorschrift erst speichern")});
}

TEST_P(RuleSetOverview, RenumberingMovesThePositionsAndATakenNumberChangesNothing)
{
    const int vorher = Positionen(QStringLiteral("0050"));
    // With no positions at the start, the comparisons below would hold even if nothing had been
    // moved.
    ASSERT_GT(vorher, 0);
    {
        // The block ends the first editor before the same rule set is opened again, so its refused
        // input is gone by then.
        Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")));
        EXPECT_TRUE(control<QFrame>(&e.form, QStringLiteral("paKopfDaten"))->isEnabled())
            << "the number stays editable";
        control<QLineEdit>(&e.form, QStringLiteral("edUANr"))->setText(QStringLiteral("0150"));
        e.form.SatzGeaendert();
        control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
        EXPECT_TRUE(e.form.isVisible()) << "a number in use keeps the dialog open";
        // The refusal has to come before any position is renumbered, so the old number still owns
        // all of them.
        EXPECT_EQ(Positionen(QStringLiteral("0050")), vorher);
    }
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")));
    control<QLineEdit>(&e.form, QStringLiteral("edUANr"))->setText(QStringLiteral("0051"));
    e.form.SatzGeaendert();
    control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
    EXPECT_FALSE(e.form.isVisible());
    // Positions are tied to their rule set by UANr. A new number in the head alone would leave
    // them behind under 0050, so both counts are checked: all under 0051 and none under 0050.
    EXPECT_EQ(Positionen(QStringLiteral("0051")), vorher);
    EXPECT_EQ(Positionen(QStringLiteral("0050")), 0);
}

TEST_P(RuleSetOverview, ACopyTakesTheStoredPositionsOnly)
{
    // Takes one stored position away so that grid and table differ: the editor still lists 5000,
    // but UAPOSITION has no row for it.
    Exec(QStringLiteral("delete from UAPOSITION where UANr = '0080' and ParameterNr = 5000"));
    const int gespeichert = Positionen(QStringLiteral("0080"));
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0080")));
    EXPECT_GT(e.form.Daten()->RowCount() - 1, gespeichert) << "5000 is listed without a row";
    e.form.bbKopierenClick();
    // After the copy the editor holds an unsaved rule set. It can be saved at once, without a
    // further change, but cannot be copied again before that.
    EXPECT_FALSE(control<QPushButton>(&e.form, QStringLiteral("bbKopieren"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->isEnabled());
    control<QLineEdit>(&e.form, QStringLiteral("edUANr"))->setText(QStringLiteral("K1"));
    control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
    EXPECT_FALSE(e.form.isVisible());
    // A copy made from the grid would store more positions than the source has, because the grid
    // also lists 5000.
    EXPECT_EQ(Positionen(QStringLiteral("K1")), gespeichert);
    EXPECT_EQ(Positionen(QStringLiteral("0080")), gespeichert);
}

TEST_P(RuleSetOverview, BelowAdministratorLevelTheRuleSetIsOnlyShown)
{
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")), 100);
    EXPECT_FALSE(control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->isVisibleTo(&e.form));
    EXPECT_FALSE(control<QPushButton>(&e.form, QStringLiteral("bbKopieren"))->isVisibleTo(&e.form));
    // A disabled frame disables everything inside it. The head is locked this way, while the grid
    // checked next has to stay usable.
    EXPECT_FALSE(control<QFrame>(&e.form, QStringLiteral("paKopfDaten"))->isEnabled());
    EXPECT_TRUE(control<THStringGridView>(&e.form, QStringLiteral("sgDaten"))->isEnabled())
        << "the parameters can still be looked at";
}

TEST_P(RuleSetOverview, DeletingRemovesThePositionsAndThePrintThenFindsNothing)
{
    {
        // In this mode the action button deletes, after a question that the fixture answers so
        // that the deletion goes ahead.
        Editor e(&m_connection, smDelete, KopfID(QStringLiteral("0180")));
        control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
        EXPECT_EQ(m_answers->texts(), QStringList{QStringLiteral("(012) Satz wirklich löschen")});
        EXPECT_FALSE(e.form.isVisible());
    }
    EXPECT_EQ(KopfID(QStringLiteral("0180")), 0);
    EXPECT_EQ(Positionen(QStringLiteral("0180")), 0);
    // The number is typed into a new, unsaved editor. The print goes by what is stored under that
    // number, not by the parameters in the grid, and 0180 has just been deleted.
    Editor e(&m_connection, smNew, 0);
    control<QLineEdit>(&e.form, QStringLiteral("edUANr"))->setText(QStringLiteral("0180"));
    // Not expected to act. If the print dialog did open, this would close it, so the test would
    // fail at came() instead of waiting in the dialog.
    TestKit::ModalAnswer<TfoDrucken> keinDruck([](TfoDrucken *d) { d->close(); });
    e.form.bbDruckClick();
    EXPECT_FALSE(keinDruck.came());
    EXPECT_EQ(e.form.Fehlertexte(),
              QStringList{QStringLiteral("(111) Keine Daten für Auswahl vorhanden")});
}

TEST_P(RuleSetOverview, ThePrintHandsTheStoredRuleSetToReportType25)
{
    const int anzahl = Positionen(QStringLiteral("0055"));
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0055")));
    int typ = -1;
    QStringList zeile0;
    int zeilen = 0;
    TRecAuswahl auswahl;
    // The order is copied into locals while the print dialog runs; the checks follow once the
    // dialog has closed and bbDruckClick has returned.
    TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
        typ = int(d->Order().DruckTyp);
        zeilen = d->Order().Grid->RowCount();
        for (int c = 0; c < d->Order().Grid->ColCount(); ++c)
            zeile0 << d->Order().Grid->Cells(c, 0).trimmed();
        auswahl = d->Order().Auswahl;
        d->close();
    });
    e.form.bbDruckClick();
    ASSERT_TRUE(druck.came());
    EXPECT_EQ(typ, 25);
    // This grid has no title row, unlike the one in the editor: its row 0 is already a parameter,
    // so the row count equals the number of positions without subtracting 1.
    EXPECT_EQ(zeilen, anzahl) << "every row is a parameter row";
    // Fatal, as at() below needs these columns to exist.
    ASSERT_EQ(zeile0.size(), 12);
    EXPECT_EQ(zeile0.at(0), QStringLiteral("0055"));
    EXPECT_EQ(zeile0.at(1), QStringLiteral("EG Standard 561/2006 (Österreich)"));
    EXPECT_EQ(zeile0.at(3), QStringLiteral("Ja"));
    EXPECT_EQ(zeile0.at(4), QStringLiteral("561/2006"));
    EXPECT_EQ(auswahl.Abschnitt, 1) << "one rule set, compact form";
    // The first value is the fixed place of the line in the printed selection. Places that are not
    // listed here are not checked, apart from 14, which has to stay empty.
    const struct
    {
        int zeile;
        const char *caption;
        const char *wert;
    } linien[] = {
        {0, "Nummer", "0055"},
        {1, "Bezeichnung", "EG Standard 561/2006 (Österreich)"},
        {3, "Typ", "EU 561/2006"},
        {7, "Umfang", "mit Arbeitszeitprüfung nach österreichischem Arbeitszeitrecht"},
        {8, "Aktiv", "Ja"},
        {9, "Grenzüberschreitende Personenbeförderung", "Nein"},
    };
    for (const auto &l : linien) {
        SCOPED_TRACE(l.zeile);
        EXPECT_EQ(auswahl.Kriterium(l.zeile).Caption, QString::fromUtf8(l.caption));
        EXPECT_EQ(auswahl.Kriterium(l.zeile).Wert, QString::fromUtf8(l.wert));
    }
    EXPECT_TRUE(auswahl.Kriterium(14).Caption.isEmpty());
}

TEST_P(RuleSetOverview, AnotherLanguageListsTheNamesOfThatLanguage)
{
    {
        // The language has to be in the registry before the overview is created. 826 is also the
        // Sprachcode of the first name inserted below, while the second name has 40.
        TRegistryIni registry;
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), QStringLiteral("826"));
        registry.CloseKey();
    }
    // Removes the delivered names, so that the two rows inserted next are the only ones and their
    // IDs 1 and 2 are free.
    Exec(QStringLiteral("delete from UAKOPFBEZ"));
    Exec(QStringLiteral("insert into UAKOPFBEZ (ID, ID_UAKopf, Sprachcode, Bez, Kommentar) values "
                        "(1, %1, 826, 'EU standard', 'for drivers')")
             .arg(KopfID(QStringLiteral("0050"))));
    Exec(QStringLiteral("insert into UAKOPFBEZ (ID, ID_UAKopf, Sprachcode, Bez, Kommentar) values "
                        "(2, %1, 40, 'EU-Standard', 'andere Sprache')")
             .arg(KopfID(QStringLiteral("0080"))));
    TfoUAUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.InitAnzeige();
    o.SetSuchfeld(1);
    ASSERT_TRUE(o.Suche(false)) << o.Daten().LastErrorText().toStdString();
    ASSERT_EQ(o.dsDaten->rowCount(), 6) << "a rule set without a name of the language is listed";
    // Returns the designation shown for a number. "?" stands for a number that is not listed,
    // which keeps it apart from a listed rule set with an empty name.
    const auto bez = [&o](const char *nr) {
        for (int r = 0; r < o.dsDaten->rowCount(); ++r)
            if (o.dsDaten->data(o.dsDaten->index(r, 1), Qt::DisplayRole).toString().trimmed() ==
                QLatin1String(nr))
                return o.dsDaten->data(o.dsDaten->index(r, 3), Qt::DisplayRole)
                    .toString()
                    .trimmed();
        return QStringLiteral("?");
    };
    EXPECT_EQ(bez("0050"), QStringLiteral("EU standard"));
    EXPECT_EQ(bez("0080"), QString()) << "a name of another language is not shown";
    // The designation searched is the one of the language.
    control<QLineEdit>(&o, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("EU*"));
    ASSERT_TRUE(o.Suche(false)) << o.Daten().LastErrorText().toStdString();
    // "EU-Standard" of 0080 would also fit "EU*", but it belongs to code 40. A search that ignored
    // the language would find two rows.
    ASSERT_EQ(o.dsDaten->rowCount(), 1);
    EXPECT_EQ(o.dsDaten->data(o.dsDaten->index(0, 1), Qt::DisplayRole).toString().trimmed(),
              QStringLiteral("0050"));
    EXPECT_EQ(o.dsDaten->data(o.dsDaten->index(0, 4), Qt::DisplayRole).toString().trimmed(),
              QStringLiteral("for drivers"));
}

TEST_P(RuleSetOverview, ARuleSetOfTheOutdatedKindKeepsItWhenSaved)
{
    // The outdated kind 0 is written by SQL, as the editor does not offer it for a new rule set.
    Exec(QStringLiteral("update UAKOPF set UATyp = 0 where UANr = '0080'"));
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0080")));
    const int index = control<THValComboBox>(&e.form, QStringLiteral("cbUATyp"))->currentIndex();
    // An index of -1 would mean that the box has no entry for the stored kind, and a save could
    // then not keep it.
    ASSERT_GE(index, 0);
    EXPECT_EQ(control<THValComboBox>(&e.form, QStringLiteral("cbUATyp"))
                  ->GetValueAt(QStringLiteral("ID"), index)
                  .GetAsInteger(),
              0);
    EXPECT_EQ(control<THValComboBox>(&e.form, QStringLiteral("cbUATyp"))->TextOf(index),
              QStringLiteral("EG 3820/85 (bis 30.04.2007)"));
    // A field that has nothing to do with the kind is changed, so there is something to save and
    // the kind has to survive it.
    control<QLineEdit>(&e.form, QStringLiteral("edBez"))->setText(QStringLiteral("Alt"));
    e.form.SatzGeaendert();
    control<QPushButton>(&e.form, QStringLiteral("bbAktion"))->click();
    EXPECT_FALSE(e.form.isVisible());
    EXPECT_EQ(Wert(QStringLiteral("select UATyp from UAKOPF where UANr = '0080'")),
              QStringLiteral("0"));
}

TEST_P(RuleSetOverview, BelowAdministratorLevelTheParameterDialogOnlyShows)
{
    Editor e(&m_connection, smEdit, KopfID(QStringLiteral("0050")), 100);
    // Both start with the opposite of the expected value, so they cannot pass unless the dialog
    // was really read.
    bool aktion = true, daten = true;
    TestKit::ModalAnswer<TfoEditVorschriftenParameter> dialog([&](TfoEditVorschriftenParameter *d) {
        // Read before close(), because a closed dialog reports its button as not visible whatever
        // the level.
        aktion = control<QPushButton>(d, QStringLiteral("bbAktion"))->isVisible();
        daten = control<QFrame>(d, QStringLiteral("paSatzDaten"))->isEnabled();
        d->close();
    });
    control<THStringGridView>(&e.form, QStringLiteral("sgDaten"))
        ->setCurrentIndex(e.form.Daten()->index(1, 1));
    e.form.sgDatenDblClick();
    ASSERT_TRUE(dialog.came());
    EXPECT_FALSE(aktion);
    EXPECT_FALSE(daten);
}

// Runs on SQLite alone. PrintEngine supplies the name of the engine for the test names.
INSTANTIATE_TEST_SUITE_P(Engines, RuleSetOverview, ::testing::Values(TEngine::SQLite), PrintEngine);
