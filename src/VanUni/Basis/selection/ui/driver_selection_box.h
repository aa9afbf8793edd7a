#pragma once

// The driver selection controls that protocol and check windows share: the name and card-number
// ranges with their picker buttons, the three group ranges and the card check-list row.

#include "selection_box_parts.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

struct DriverSelectionLists;

/**
 * Builds the driver selection controls into a window's selection group, keeps their enabling
 * (a ticked box enables its range, "Auswahl" its check-list button), fills them from the card
 * table and copies their values into a selection record. The controls carry the names the
 * windows and their saved values use; the window places the rows where it wants them. The box
 * is a child of its parent and lives as long as its controls.
 */
class DriverSelectionBox final : public QObject
{
    // Without a meta-object: the box has no signals of its own; it reports through Changed.
public:
    /** Creates every control as a child of `parent` (the selection group). */
    explicit DriverSelectionBox(QWidget *parent);

    /** Called when any control of the box changed its value, or the card list changed. */
    std::function<void()> Changed;

    /** Adds the rows "Name" and "Kartennummer" at `row` of `grid` (columns 0 to 3). */
    void AddRangeRows(QGridLayout *grid, int &row);
    /** Adds the rows "Gruppe 1" to "Gruppe 3". */
    void AddGroupRows(QGridLayout *grid, int &row);
    /** Adds the card check-list row "Auswahl". */
    void AddCardListRow(QGridLayout *grid, int &row);

    /** Fills the name, card-number and group combos; the "bis" combos get the same entries. */
    void Fill(const DriverSelectionLists &lists);
    /** Fills a sort box with the three driver orders and selects the first, without signals. */
    static void FillSortOrders(QComboBox *box);

    /**
     * The text of the chosen card IDs (";12;7;", empty for all) lives in the window; the box
     * reads and changes it there and shows "laut Auswahl" or "Alle" for it.
     */
    void BindSelectedIDs(QString *ids);
    /** Shows "laut Auswahl" when the bound list holds IDs, else "Alle". */
    void ShowSelectedIDs();
    /**
     * Reads the stored list (property "fSelectedFahrerIDs" of the user and form). A list that
     * holds anything but card IDs is dropped: the window then shows and selects all cards.
     */
    void LoadSelectedIDs(TfoAbsBasis &form);
    /** Stores the list for the user and form once the window was shown. */
    void SaveSelectedIDs(TfoAbsBasis &form) const;

    /**
     * The check-list of drivers: gets the current list and whether it starts with every entry
     * ticked, gives true on OK with the new list in `ids`. Unset, "Auswahl" has no button.
     */
    std::function<bool(QString &ids, bool alleAuswaehlen)> ChooseCards;
    /**
     * The chooser every box starts with: given the window the box lives in, the current list and
     * whether every entry starts ticked; true on OK with the new list. The area that owns the
     * selection window sets it once at start-up; unset, a box has no chooser of its own.
     */
    using CardChooser = std::function<bool(TfoAbsBasis *window, QString &ids, bool alleAuswaehlen)>;
    static void SetDefaultCardChooser(CardChooser chooser);
    /** Opens the check-list when a chooser is set; on OK the list changes and `Changed` runs. */
    void sbKartenAuswahlClick();

    /**
     * The card overview as a picker: gets the search column ("Nachname" for the name pickers,
     * "Kartennummer" for the card-number pickers), gives the chosen card's ID or 0. Unset, the
     * four pickers stay disabled.
     */
    std::function<int(const QString &suchfeld)> PickCard;
    /**
     * The picker every box starts with: given the window the box lives in and the search
     * column, the chosen card's ID or 0. The area that owns the card overview sets it once at
     * start-up; unset, a box has no picker of its own.
     */
    using CardPicker = std::function<int(TfoAbsBasis *window, const QString &suchfeld)>;
    static void SetDefaultCardPicker(CardPicker picker);
    /** The picker set at start-up (unset when no area set one), for windows without a box. */
    static CardPicker DefaultCardPicker();
    /** Like the default picker, but the overview lists workshop cards only. */
    static void SetWorkshopCardPicker(CardPicker picker);
    static CardPicker WorkshopCardPicker();
    /**
     * A picker (tags 1 and 2 name "von" and "bis", 3 and 4 card number "von" and "bis"): the
     * combo takes the driver (surname and first names) or the card number of the chosen card.
     */
    void pick(int tag);

    /** The card-list row takes part (visible, ticked, a list chosen). */
    bool KartenAuswahlAktiv() const;
    /** The name keys (NachVorname) of the cards chosen in the two name combos. */
    QString NameKeyVon() const;
    QString NameKeyBis() const;
    /** The text of a group combo as the queries compare it: upper case, at most 20 letters. */
    QString GruppeVon(int i) const;
    QString GruppeBis(int i) const;

    /** Copies ranges, groups and card list into a selection record with the usual field names. */
    template <class Selection> void CopyTo(Selection &a) const;

    /**
     * Hands the box's controls to the window's members of the same names (cbName, cbNameVon,
     * ..., cbGruppe1, edGruppe1Von, ..., sbKartenAuswahl). The picker buttons, the group
     * controls and the card-list edit and button go only to a window that declares them. The
     * "bis takes von" buttons are never handed over: a window that has them makes its own.
     */
    template <class Window> void CopyControlsTo(Window &w) const;

    /** Both card-number combos show the card with this ID; false when it is not listed. */
    bool SelectCard(int kartenId);

    /** "bis" takes the driver (by surname and first name) or the card number of "von". */
    void sbNameVonBisClick();
    void sbKartenNrVonBisClick();

    /** Makes every range follow its check box; the window calls it after restoring values. */
    void UpdateEnabled();

    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QToolButton *sbNameVon = nullptr;
    QToolButton *sbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QToolButton *sbKartenNrVon = nullptr;
    QToolButton *sbKartenNrBis = nullptr;
    QToolButton *sbNameVonBis = nullptr;     ///< "bis" takes the driver of "von"
    QToolButton *sbKartenNrVonBis = nullptr; ///< "bis" takes the card of "von"
    std::array<QCheckBox *, 3> cbGruppe{};
    std::array<QComboBox *, 3> edGruppeVon{};
    std::array<QComboBox *, 3> edGruppeBis{};
    QCheckBox *cbKartenAuswahl = nullptr;
    QLineEdit *edKartenAuswahl = nullptr;
    QToolButton *sbKartenAuswahl = nullptr;

private:
    static bool isChecked(const QCheckBox *box);
    static QVariant currentData(const QComboBox *box);

    void changed() const;

    SelectionGroupRanges m_gruppen;
    QString *m_ids = nullptr;
    QString m_ownIds;
};

template <class Selection> void DriverSelectionBox::CopyTo(Selection &a) const
{
    a.Name = isChecked(cbName);
    const QStringList nameVon = currentData(cbNameVon).toStringList();
    const QStringList nameBis = currentData(cbNameBis).toStringList();
    a.NameVonNachname = nameVon.value(0);
    a.NameVonVorname = nameVon.value(1);
    a.NameBisNachname = nameBis.value(0);
    a.NameBisVorname = nameBis.value(1);
    a.KartenNr = isChecked(cbKartenNr);
    a.KartenNrVon = currentData(cbKartenNrVon).toString();
    a.KartenNrBis = currentData(cbKartenNrBis).toString();
    for (std::size_t i = 0; i < 3; ++i) {
        a.Gruppe[i] = isChecked(cbGruppe[i]);
        a.GruppeVon[i] = GruppeVon(int(i));
        a.GruppeBis[i] = GruppeBis(int(i));
    }
    a.KartenAuswahl = KartenAuswahlAktiv();
    a.SelectedFahrerIDs = m_ids ? *m_ids : QString();
}

template <class Window> void DriverSelectionBox::CopyControlsTo(Window &w) const
{
    w.cbName = cbName;
    w.cbNameVon = cbNameVon;
    w.cbNameBis = cbNameBis;
    w.cbKartenNr = cbKartenNr;
    w.cbKartenNrVon = cbKartenNrVon;
    w.cbKartenNrBis = cbKartenNrBis;
    w.cbKartenAuswahl = cbKartenAuswahl;
    if constexpr (requires { w.sbNameVon; }) {
        w.sbNameVon = sbNameVon;
        w.sbNameBis = sbNameBis;
        w.sbKartenNrVon = sbKartenNrVon;
        w.sbKartenNrBis = sbKartenNrBis;
    }
    if constexpr (requires { w.cbGruppe1; }) {
        w.cbGruppe1 = cbGruppe[0];
        w.cbGruppe2 = cbGruppe[1];
        w.cbGruppe3 = cbGruppe[2];
        w.edGruppe1Von = edGruppeVon[0];
        w.edGruppe2Von = edGruppeVon[1];
        w.edGruppe3Von = edGruppeVon[2];
        w.edGruppe1Bis = edGruppeBis[0];
        w.edGruppe2Bis = edGruppeBis[1];
        w.edGruppe3Bis = edGruppeBis[2];
    }
    if constexpr (requires { w.edKartenAuswahl; }) {
        w.edKartenAuswahl = edKartenAuswahl;
        w.sbKartenAuswahl = sbKartenAuswahl;
    }
}
