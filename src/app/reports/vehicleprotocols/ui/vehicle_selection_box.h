#pragma once

// The vehicle selection controls that the vehicle protocol windows share: the registration,
// VIN and search-field ranges with their picker and copy buttons, the three group ranges and
// the vehicle check-list row.

#include "selection_box_parts.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

struct VehicleRangeSelection;
struct VehicleSelectionLists;

/**
 * Builds the vehicle selection controls into a window's selection group, keeps their enabling
 * (a ticked box enables its range, "Auswahl" its check-list button), fills them from the
 * vehicle table and hands their values to the window. The controls carry the names the windows
 * and their saved values use. The box is a child of its parent and lives as long as it.
 */
class VehicleSelectionBox final : public QObject
{
public:
    /** Creates the controls as children of `parent`; the search-field row only `mitSuchfeld`. */
    VehicleSelectionBox(QWidget *parent, bool mitSuchfeld);

    /** Called when any control of the box changed its value, or the vehicle list changed. */
    std::function<void()> Changed;
    /**
     * The vehicle overview as a picker: gets the search column ("Kennzeichen",
     * "Fahrzeugkennung", "Suchfeld"), gives the chosen vehicle's ID or 0. Unset: the pickers
     * stay disabled.
     */
    std::function<int(const QString &suchfeld)> PickVehicle;
    /**
     * The check-list of vehicles: gets the current list and whether it starts with every entry
     * ticked, gives true on OK with the new list in `ids`. Unset: "Auswahl" has no button.
     */
    std::function<bool(QString &ids, bool alleAuswaehlen)> ChooseVehicles;

    /**
     * The picker and the check-list every box starts with, given the window the box lives in.
     * The area that owns the vehicle overview and the selection window sets them once at
     * start-up; unset, a box has neither of its own.
     */
    using VehiclePicker = std::function<int(TfoAbsBasis *window, const QString &suchfeld)>;
    using VehicleChooser =
        std::function<bool(TfoAbsBasis *window, QString &ids, bool alleAuswaehlen)>;
    static void SetDefaultPicker(VehiclePicker picker);
    static void SetDefaultChooser(VehicleChooser chooser);
    /** The picker set at start-up (unset when no area set one), for windows without a box. */
    static VehiclePicker DefaultPicker();

    /** Adds the rows "Kennzeichen", "FE-Kennung" (and "Suchfeld") at `row` (columns 0 to 3). */
    void AddRangeRows(QGridLayout *grid, int &row);
    /** Adds the rows "Gruppe 1" to "Gruppe 3". */
    void AddGroupRows(QGridLayout *grid, int &row);
    /** Adds the vehicle check-list row "Auswahl". */
    void AddListRow(QGridLayout *grid, int &row);

    /** Fills the range and group combos; every "bis" combo gets the entries of its "von". */
    void Fill(const VehicleSelectionLists &lists);

    /** Reads the stored list (property "fSelectedFEIDs"); a list of anything but IDs is dropped. */
    void LoadSelectedIDs(TfoAbsBasis &form);
    /** Stores the list for the user and form once the window was shown. */
    void SaveSelectedIDs(TfoAbsBasis &form) const;
    const QString &SelectedIDs() const { return m_ids; }

    /** Hands the registration and VIN ranges, the list and the group ranges to `auswahl`. */
    void FillSelection(VehicleRangeSelection &auswahl) const;
    /** Fills a sort box with the three vehicle orders and selects the first, without signals. */
    static void FillSortOrders(QComboBox *box);

    /** The list row takes part (shown, ticked, "laut Auswahl"). */
    bool ListeAktiv() const;
    bool RegNrAktiv() const;
    bool VINAktiv() const;
    bool MatchcodeAktiv() const;
    QString RegNrVon() const;
    QString RegNrBis() const;
    QString VINVon() const;
    QString VINBis() const;
    QString MatchcodeVon() const;
    QString MatchcodeBis() const;
    bool GruppeAktiv(int i) const;
    /** The text of a group combo as the queries compare it: upper case, at most 20 letters. */
    QString GruppeVon(int i) const;
    QString GruppeBis(int i) const;
    /** The texts the print shows: "von - bis" of a range; empty when the box is not ticked. */
    QString RangeText(int range) const;
    QString GruppeText(int i) const;
    QString ListText() const;
    QString Caption(int range) const;
    QString GruppeCaption(int i) const;
    QString ListCaption() const;

    /** Makes every range follow its check box; the window calls it after restoring values. */
    void UpdateEnabled();
    /**
     * A preset of one vehicle: only the range (0 registration, 1 VIN, 2 search field) is
     * checked, the groups and the list are not; both boxes select the vehicle with the ID. A
     * vehicle that is not listed leaves the boxes on their first record.
     */
    void PresetVehicle(int range, int id);

private:
    void pick(int tag);
    void copyVonBis(int range);
    void chooseList();
    void showList();
    void changed() const;

    bool m_suchfeld = false;
    QString m_ids;
    std::array<QCheckBox *, 3> m_check{};        ///< cbRegNr, cbVIN, cbMatchcode
    std::array<QComboBox *, 3> m_von{}, m_bis{}; ///< the three ranges
    std::array<QToolButton *, 6> m_picker{};     ///< tags 1 to 6
    std::array<QToolButton *, 3> m_copy{};       ///< "bis" takes "von"
    SelectionGroupRanges m_gruppen;
    SelectionListRow m_liste;
};
