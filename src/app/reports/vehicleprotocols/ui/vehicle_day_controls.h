#pragma once

// The selection controls that the vehicle day and vehicle activity protocol windows share:
// sort, the vehicle ranges, groups and list, the date range, the card scope, the co-driver box
// and the print column choice.

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class VehicleSelectionBox;
struct VehicleDaySelection;
struct VehiclePrintTexts;

/** The shared controls, built in the order the windows show them; children of the group. */
struct VehicleDayControls
{
    QLabel *laSortierung = nullptr;
    QComboBox *cbSortierung = nullptr;
    VehicleSelectionBox *Fahrzeuge = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QLabel *laUmfang = nullptr;
    QComboBox *cbMitKarten = nullptr;
    QCheckBox *cbMitBeifahrer = nullptr;
    QRadioButton *rbOptionVIN = nullptr;
    QRadioButton *rbOptionMatchcode = nullptr;

    /** Builds the controls into `grid` of `group` from `row` on (columns 0 to 3). */
    void Build(QGroupBox *group, QGridLayout *grid, int &row);
    /** Hands the controls' values to `auswahl` (sort, vehicles, dates, groups, scope, options). */
    void Fill(VehicleDaySelection &auswahl) const;
    /** The print's texts of the ranges, groups, dates, scope and list. */
    void FillPrintTexts(VehiclePrintTexts &texte) const;
    /** The print's captions by criterion (the labels of the controls; empty: the default). */
    QStringList PrintCaptions() const;
};
