/*
 * Tests the driver selection box against a small SQLite card table: loading its lists, enabling
 * its controls, copying its values into a selection record and calling the choosers a window
 * supplies. The fixture fills KARTEN, LoadDriverSelectionLists turns the cards into lists for one
 * tenant, and Fill puts those into the combos. The tests then tick, click or edit widgets directly
 * and read the outcome from the widgets, the bound ID string or an Auswahl filled by CopyTo. After
 * a chooser callback is assigned, UpdateEnabled brings the buttons up to date.
 */
#include "driver_selection_box.h"

#include "HvbMain.h"
#include "driver_selection_lists.h"
#include "fo_AbsBasis.h"
#include "fo_DM_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <array>

#include <gtest/gtest.h>

namespace {

/** The fields a protocol or check selection takes from the box. */
struct Auswahl
{
    bool Name = false;
    QString NameVonNachname, NameVonVorname, NameBisNachname, NameBisVorname;
    bool KartenNr = false;
    QString KartenNrVon, KartenNrBis;
    std::array<bool, 3> Gruppe{};
    std::array<QString, 3> GruppeVon, GruppeBis;
    bool KartenAuswahl = false;
    QString SelectedFahrerIDs;
};

class DriverSelectionBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database file lives in the temporary directory, so each test starts with a new one.
        // The order has to stay: create the file, connect, create the table, insert.
        ASSERT_TRUE(m_dir.isValid());
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        exec(findTable(QStringLiteral("KARTEN"))->CreateSQL);
        // Two cards of tenant 1, one public card of tenant 2, one private card of tenant 2.
        exec("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Identnummer, "
             "Kartennummer, Nachname, Vorname, "
             "NachVorname, PublicKarte, Gruppe1, Gruppe3) values "
             "(1, 1, 1, 13, 'D200', 'D200', 'Berg', 'Bert', 'BERGBERT', 0, 'NORD', 'X'), "
             "(2, 1, 1, 13, 'D100', 'D100', 'Adler', 'Anna', 'ADLERANNA', 0, 'SUED', 'X'), "
             "(3, 2, 1, 13, 'D300', 'D300', 'Zander', 'Zoe', 'ZANDERZOE', 1, 'WEST', NULL), "
             "(4, 2, 1, 13, 'D050', 'D050', 'Fremd', 'Fritz', 'FREMDFRITZ', 0, 'OST', NULL)");
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        // A failed ASSERT returns from this helper and not from its caller, so SetUp goes on to
        // the next statement after a failure.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    void exec(const char *sql) { exec(QString::fromLatin1(sql)); }

    // Declared before m_db: members are destroyed in reverse order, so the connection goes before
    // the directory with its file is removed.
    QTemporaryDir m_dir;
    THvbConnection m_db;
};

} // namespace

TEST_F(DriverSelectionBoxTest, ListsHoldTheTenantsAndThePublicCards)
{
    const DriverSelectionLists lists = LoadDriverSelectionLists(&m_db, 1);
    QStringList namen, nummern;
    for (const DriverListEntry &e : lists.NachName)
        namen << e.Nachname;
    for (const DriverListEntry &e : lists.NachKartennummer)
        nummern << e.Kartennummer;
    // Fremd is missing because card 4 belongs to tenant 2 and is not public. The rows went in as
    // Berg, Adler, Zander, so the expected order cannot come from the insert order.
    EXPECT_EQ(namen, (QStringList{"Adler", "Berg", "Zander"}));
    EXPECT_EQ(nummern, (QStringList{"D100", "D200", "D300"}));
    // Groups come from the tenant's own cards only, distinct and without empty values.
    EXPECT_EQ(lists.Gruppen[0], (QStringList{"NORD", "SUED"}));
    EXPECT_TRUE(lists.Gruppen[1].isEmpty());
    EXPECT_EQ(lists.Gruppen[2], (QStringList{"X"}));
    EXPECT_TRUE(LoadDriverSelectionLists(nullptr, 1).NachName.empty());
}

TEST_F(DriverSelectionBoxTest, EachBoxEnablesItsOwnRange)
{
    QGroupBox group;
    DriverSelectionBox box(&group);
    auto *grid = new QGridLayout(&group);
    int row = 0;
    box.AddRangeRows(grid, row);
    box.AddGroupRows(grid, row);
    box.AddCardListRow(grid, row);
    const struct
    {
        const char *why;
        QCheckBox *check;
        std::vector<QWidget *> controls;
    } faelle[] = {
        {"name", box.cbName, {box.cbNameVon, box.cbNameBis, box.sbNameVonBis}},
        {"card number",
         box.cbKartenNr,
         {box.cbKartenNrVon, box.cbKartenNrBis, box.sbKartenNrVonBis}},
        {"group 1", box.cbGruppe[0], {box.edGruppeVon[0], box.edGruppeBis[0]}},
        {"group 2", box.cbGruppe[1], {box.edGruppeVon[1], box.edGruppeBis[1]}},
        {"group 3", box.cbGruppe[2], {box.edGruppeVon[2], box.edGruppeBis[2]}},
    };
    int changed = 0;
    box.Changed = [&changed] { ++changed; };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        for (QWidget *w : f.controls)
            EXPECT_FALSE(w->isEnabled());
        f.check->setChecked(true);
        for (QWidget *w : f.controls)
            EXPECT_TRUE(w->isEnabled());
        // The other ranges keep their state.
        for (const auto &g : faelle) {
            // Each range is unticked at the end of its pass, so the others should be off here. The
            // first control speaks for its whole range.
            if (g.check != f.check) {
                EXPECT_EQ(g.controls.front()->isEnabled(), g.check->isChecked());
            }
        }
        f.check->setChecked(false);
        for (QWidget *w : f.controls)
            EXPECT_FALSE(w->isEnabled());
    }
    // Five ranges, ticked and unticked once each, give 5 * 2 = 10 calls, one for each toggle.
    EXPECT_EQ(changed, 10);
    // The check-list button needs a chooser as well as the ticked box.
    box.cbKartenAuswahl->setChecked(true);
    EXPECT_FALSE(box.sbKartenAuswahl->isEnabled());
    box.ChooseCards = [](QString &, bool) { return false; };
    // Assigning the callback does not refresh the button, so this call has to follow; ticking and
    // unticking the box refresh the state on their own.
    box.UpdateEnabled();
    EXPECT_TRUE(box.sbKartenAuswahl->isEnabled());
    box.cbKartenAuswahl->setChecked(false);
    EXPECT_FALSE(box.sbKartenAuswahl->isEnabled());
}

TEST_F(DriverSelectionBoxTest, ValuesReachTheSelectionRecord)
{
    QGroupBox group;
    DriverSelectionBox box(&group);
    QString ids;
    box.BindSelectedIDs(&ids);
    box.Fill(LoadDriverSelectionLists(&m_db, 1));
    // ASSERT, since the indexes 0 to 2 used below need three entries: Adler, Berg and Zander.
    ASSERT_EQ(box.cbNameVon->count(), 3);
    EXPECT_EQ(box.cbNameVon->itemText(0), QStringLiteral("Adler;Anna"));
    EXPECT_EQ(box.cbKartenNrBis->itemText(2), QStringLiteral("D300;Zander"));
    box.cbName->setChecked(true);
    box.cbNameVon->setCurrentIndex(0);
    box.cbNameBis->setCurrentIndex(1);
    box.cbKartenNr->setChecked(true);
    // Index 1 is D200 and index 2 is D300. Both differ from the first entry, so an end that was
    // not copied would show.
    box.cbKartenNrVon->setCurrentIndex(1);
    box.cbKartenNrBis->setCurrentIndex(2);
    box.cbGruppe[1]->setChecked(true);
    // Typed text, not a list entry. Of the 26 letters in the next value the copy keeps a to t, in
    // capitals.
    box.edGruppeVon[1]->setEditText(QStringLiteral("nord"));
    box.edGruppeBis[1]->setEditText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    Auswahl a;
    box.CopyTo(a);
    EXPECT_TRUE(a.Name);
    EXPECT_EQ(a.NameVonNachname, QStringLiteral("Adler"));
    EXPECT_EQ(a.NameVonVorname, QStringLiteral("Anna"));
    EXPECT_EQ(a.NameBisNachname, QStringLiteral("Berg"));
    EXPECT_EQ(a.KartenNrVon, QStringLiteral("D200"));
    EXPECT_EQ(a.KartenNrBis, QStringLiteral("D300"));
    EXPECT_FALSE(a.Gruppe[0]);
    EXPECT_TRUE(a.Gruppe[1]);
    // Group values compare in upper case and at most the column's 20 letters.
    EXPECT_EQ(a.GruppeVon[1], QStringLiteral("NORD"));
    EXPECT_EQ(a.GruppeBis[1], QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(a.KartenAuswahl);

    // The copy buttons: "bis" takes the driver and the card of "von".
    box.cbNameVon->setCurrentIndex(2);
    box.sbNameVonBis->click();
    EXPECT_EQ(box.cbNameBis->currentText(), QStringLiteral("Zander;Zoe"));
    box.cbKartenNrVon->setCurrentIndex(0);
    box.sbKartenNrVonBis->click();
    // The item text would be D100;Adler, while the item data holds the bare card number.
    EXPECT_EQ(box.cbKartenNrBis->currentData().toString(), QStringLiteral("D100"));
    // The name key of the chosen card, as the card table compares names.
    EXPECT_EQ(box.NameKeyVon(), QStringLiteral("ZANDERZOE"));
}

TEST_F(DriverSelectionBoxTest, TheCardListShowsAndDropsWhatItHolds)
{
    QGroupBox group;
    DriverSelectionBox box(&group);
    QString ids;
    box.BindSelectedIDs(&ids);
    EXPECT_EQ(box.edKartenAuswahl->text(), QStringLiteral("Alle"));
    // The chooser starts with every entry ticked while "Alle" is shown.
    bool alleBeimStart = false;
    box.ChooseCards = [&](QString &liste, bool alle) {
        alleBeimStart = alle;
        liste = QStringLiteral(";2;3;");
        return true;
    };
    box.cbKartenAuswahl->setChecked(true);
    int changed = 0;
    // Hooked up after the tick above, so the single call expected below belongs to the click
    // alone.
    box.Changed = [&changed] { ++changed; };
    box.sbKartenAuswahl->click();
    EXPECT_TRUE(alleBeimStart);
    EXPECT_EQ(ids, QStringLiteral(";2;3;"));
    EXPECT_EQ(box.edKartenAuswahl->text(), QStringLiteral("laut Auswahl"));
    EXPECT_EQ(changed, 1);
    Auswahl a;
    box.CopyTo(a);
    EXPECT_TRUE(a.KartenAuswahl);
    EXPECT_EQ(a.SelectedFahrerIDs, QStringLiteral(";2;3;"));
    // A cancelled chooser changes nothing; one that answers text that is not IDs selects all.
    box.ChooseCards = [](QString &liste, bool) {
        // The text is written before the refusal, so the box has to discard it when the answer is
        // false.
        liste = QStringLiteral(";1;x);drop table KARTEN;");
        return false;
    };
    box.sbKartenAuswahl->click();
    EXPECT_EQ(ids, QStringLiteral(";2;3;"));
    box.ChooseCards = [](QString &liste, bool) {
        liste = QStringLiteral(";1 or 1=1;");
        return true;
    };
    box.sbKartenAuswahl->click();
    // A list that is not made of IDs is dropped as a whole, and an empty list stands for every
    // driver.
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(box.edKartenAuswahl->text(), QStringLiteral("Alle"));
    box.CopyTo(a);
    // The check box is still ticked, but with no IDs left the record must not ask for a card
    // filter.
    EXPECT_FALSE(a.KartenAuswahl);
}

// The four pickers open the card overview the window hands in: the name combos take the
// chosen card's driver, the card-number combos its number; without a picker they stay off.
TEST_F(DriverSelectionBoxTest, PickersTakeTheChosenCard)
{
    QGroupBox group;
    DriverSelectionBox box(&group);
    auto *grid = new QGridLayout(&group);
    int row = 0;
    box.AddRangeRows(grid, row);
    box.Fill(LoadDriverSelectionLists(&m_db, 1));
    box.cbName->setChecked(true);
    box.cbKartenNr->setChecked(true);
    EXPECT_FALSE(box.sbNameVon->isEnabled());
    QStringList suchfelder;
    // The argument names the column to search, and the result is the ID of a card, which the box
    // looks up in its filled lists.
    box.PickCard = [&suchfelder](const QString &suchfeld) {
        suchfelder << suchfeld;
        return 1; // Berg, Bert, D200
    };
    box.UpdateEnabled();
    for (QToolButton *b : {box.sbNameVon, box.sbNameBis, box.sbKartenNrVon, box.sbKartenNrBis})
        EXPECT_TRUE(b->isEnabled());
    int changed = 0;
    box.Changed = [&changed] { ++changed; };
    box.sbNameBis->click();
    box.sbKartenNrVon->click();
    EXPECT_EQ(box.cbNameBis->currentText(), QStringLiteral("Berg;Bert"));
    // Still the first entry from Fill: a pick for the upper end leaves the lower end alone.
    EXPECT_EQ(box.cbNameVon->currentText(), QStringLiteral("Adler;Anna"));
    EXPECT_EQ(box.cbKartenNrVon->currentData().toString(), QStringLiteral("D200"));
    EXPECT_EQ(suchfelder, (QStringList{"Nachname", "Kartennummer"}));
    EXPECT_GE(changed, 2);
    // A card the lists do not hold changes nothing.
    box.PickCard = [](const QString &) { return 4; };
    box.sbKartenNrBis->click();
    // Card 4 is private to tenant 2 and so not in the lists; the combo keeps its first entry,
    // D100.
    EXPECT_EQ(box.cbKartenNrBis->currentData().toString(), QStringLiteral("D100"));
    box.cbName->setChecked(false);
    EXPECT_FALSE(box.sbNameVon->isEnabled());
}

// The picker the card area sets at start-up reaches every box made afterwards, with its window.
TEST_F(DriverSelectionBoxTest, TheDefaultPickerGetsTheWindowOfTheBox)
{
    TfoAbsBasis window;
    QStringList suchfelder;
    TfoAbsBasis *gesehen = nullptr;
    DriverSelectionBox::SetDefaultCardPicker([&](TfoAbsBasis *w, const QString &suchfeld) {
        gesehen = w;
        suchfelder << suchfeld;
        return 1;
    });
    auto *group = new QGroupBox(&window);
    DriverSelectionBox box(group);
    // The box took over the default picker when it was made, so clearing it here does not disturb
    // this box. It also keeps later boxes from calling a lambda whose captured locals are gone.
    DriverSelectionBox::SetDefaultCardPicker({});
    auto *grid = new QGridLayout(group);
    int row = 0;
    box.AddRangeRows(grid, row);
    box.Fill(LoadDriverSelectionLists(&m_db, 1));
    box.cbKartenNr->setChecked(true);
    box.UpdateEnabled();
    ASSERT_TRUE(box.sbKartenNrBis->isEnabled());
    box.sbKartenNrBis->click();
    // The box was given just the group, which was made as a child of the window, so the window has
    // to be found from there.
    EXPECT_EQ(gesehen, &window);
    EXPECT_EQ(suchfelder, QStringList{QStringLiteral("Kartennummer")});
    EXPECT_EQ(box.cbKartenNrBis->currentData().toString(), QStringLiteral("D200"));
}
