#pragma once

// The parts the driver and the vehicle selection boxes share: the three group ranges, the row
// of the chosen list and the stored list of chosen IDs.

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class TfoAbsBasis;

/**
 * The ranges "Gruppe 1" to "Gruppe 3" of a selection box: a check box (cbGruppeN) and two
 * editable combos (edGruppeNVon, edGruppeNBis) each, their values kept per user and form.
 */
struct SelectionGroupRanges
{
    /** Creates the controls as children of `parent` (where the box's order wants them). */
    void Create(QWidget *parent);

    /** Adds the three rows at `row` of `grid` (columns 0 to 2). */
    void AddRows(QGridLayout *grid, int &row) const;
    /** Offers each group's values; a text the user typed stays. */
    void Fill(const std::array<QStringList, 3> &gruppen);
    /** A range's text as the queries compare it: upper case, at most 20 letters. */
    QString VonText(int i) const;
    QString BisText(int i) const;
    /** Each range follows its check box. */
    void UpdateEnabled();

    std::array<QCheckBox *, 3> Check{};
    std::array<QComboBox *, 3> Von{}, Bis{};
};

/**
 * The row of the chosen list: the check box "Auswahl", the read-only text ("Alle" or "laut
 * Auswahl") and the button that opens the check-list, named cb<name>, ed<name> and sb<name>.
 */
struct SelectionListRow
{
    /** Creates the controls as children of `parent`: check box, display and button. */
    void Create(QWidget *parent, const QString &checkName, const QString &textName,
                const QString &buttonName);

    /** Adds the row at `row` of `grid` (columns 0 to 2). */
    void AddRow(QGridLayout *grid, int &row) const;

    QCheckBox *Check = nullptr;
    QLineEdit *Text = nullptr;
    QToolButton *Button = nullptr;
};

/** The stored list of chosen IDs (`property` of the user and form), or `current` without one. */
QString ReadSelectedIDs(TfoAbsBasis &form, const QString &property, const QString &current);
/** Stores the list for the user and form once the window was shown. */
void WriteSelectedIDs(TfoAbsBasis &form, const QString &property, const QString &ids);
