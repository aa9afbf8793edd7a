/*
 * Creates the selection widgets in a grid and later reads them back as plain values for the
 * protocol and its print. Build has to run before the other three methods, because they use the
 * pointers it sets without checking them. The vehicle criteria are left to a VehicleSelectionBox,
 * which puts its own rows between the ones made here. Nothing is cached, so a call to Fill or
 * FillPrintTexts reports what the widgets hold at that moment.
 */
#include "vehicle_day_controls.h"

#include "fo_TagesprotokollFahrzeug_logic.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_selection_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

void VehicleDayControls::Build(QGroupBox *group, QGridLayout *grid, int &row)
{
    laSortierung = new QLabel(TranslateText("Sortierung"), group);
    laSortierung->setObjectName(QStringLiteral("laSortierung"));
    grid->addWidget(laSortierung, row, 0);
    cbSortierung = new QComboBox(group);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    // Only the last widget of a grid line moves `row` on, so label and box share a line. On return
    // `row` is the first free line, where the caller can go on.
    grid->addWidget(cbSortierung, row++, 1, 1, 2);
    grid->addWidget(new QLabel(TranslateText("von"), group), row, 1);
    grid->addWidget(new QLabel(TranslateText("bis"), group), row++, 2);
    Fahrzeuge = new VehicleSelectionBox(group, true);
    Fahrzeuge->AddRangeRows(grid, row);
    cbDatum = new QCheckBox(TranslateText("Datum"), group);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), group);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), group);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    grid->addWidget(cbDatum, row, 0);
    grid->addWidget(edDatumVon, row, 1);
    grid->addWidget(edDatumBis, row++, 2);
    Fahrzeuge->AddGroupRows(grid, row);
    Fahrzeuge->AddListRow(grid, row);
    laUmfang = new QLabel(TranslateText("Umfang"), group);
    laUmfang->setObjectName(QStringLiteral("laUmfang"));
    grid->addWidget(laUmfang, row, 0);
    cbMitKarten = new QComboBox(group);
    cbMitKarten->setObjectName(QStringLiteral("cbMitKarten"));
    // The position of an entry is its value: Fill passes the index on as MitKarten, 0 for all
    // times, 1 for card inserted, 2 for card not inserted. Reordering the texts would change what
    // a selection means.
    cbMitKarten->addItems({TranslateText("Alle Zeiten"),
                           TranslateText("nur Zeiten mit gesteckter Karte"),
                           TranslateText("nur Zeiten mit nicht gesteckter Karte")});
    grid->addWidget(cbMitKarten, row++, 1, 1, 2);
    cbMitBeifahrer = new QCheckBox(TranslateText("mit Beifahrer"), group);
    cbMitBeifahrer->setObjectName(QStringLiteral("cbMitBeifahrer"));
    grid->addWidget(cbMitBeifahrer, row++, 1, 1, 2);
    grid->addWidget(new QLabel(TranslateText("Drucken"), group), row, 0);
    rbOptionVIN = new QRadioButton(TranslateText("FE-Kennung"), group);
    rbOptionVIN->setObjectName(QStringLiteral("rbOptionVIN"));
    // Radio buttons under one parent exclude each other, so checking this one gives the pair a
    // definite start and lets Fill read rbOptionMatchcode alone.
    rbOptionVIN->setChecked(true);
    rbOptionMatchcode = new QRadioButton(TranslateText("Suchfeld"), group);
    rbOptionMatchcode->setObjectName(QStringLiteral("rbOptionMatchcode"));
    grid->addWidget(rbOptionVIN, row, 1);
    grid->addWidget(rbOptionMatchcode, row++, 2);
}

void VehicleDayControls::Fill(VehicleDaySelection &a) const
{
    // A combo box without a current entry reports index -1; this turns it into 0, the first sort
    // order.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    Fahrzeuge->FillSelection(a);
    // FillSelection does not cover the search field range, so its flag and both ends are copied
    // separately.
    a.Matchcode = Fahrzeuge->MatchcodeAktiv();
    a.MatchcodeVon = Fahrzeuge->MatchcodeVon();
    a.MatchcodeBis = Fahrzeuge->MatchcodeBis();
    a.Datum = cbDatum->isChecked();
    // Both ends are the start of their day. Choosing 05.03. to 05.03. therefore gives two equal
    // values, and DatumBis does not carry the end of the last day.
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.MitKarten = std::max(0, cbMitKarten->currentIndex());
    a.MitBeifahrer = cbMitBeifahrer->isChecked();
    a.OptionMatchcode = rbOptionMatchcode->isChecked();
}

void VehicleDayControls::FillPrintTexts(VehiclePrintTexts &texte) const
{
    // RangeText and GruppeText return an empty text for a criterion that is switched off. The date
    // text below is built without looking at cbDatum.
    for (int r = 0; r < 3; ++r)
        texte.Bereich[std::size_t(r)] = Fahrzeuge->RangeText(r);
    for (int i = 0; i < 3; ++i)
        texte.Gruppe[std::size_t(i)] = Fahrzeuge->GruppeText(i);
    texte.Datum = edDatumVon->text() + QStringLiteral(" - ") + edDatumBis->text();
    texte.Umfang = cbMitKarten->currentText();
    texte.Liste = Fahrzeuge->ListText();
}

QStringList VehicleDayControls::PrintCaptions() const
{
    // The position in the list is the criterion's number, so the empty entries must stay as
    // placeholders. Counting from 0, the ranges are at 4 to 6, the groups at 7 to 9 and the date
    // at 14.
    return {QString(),
            laSortierung->text(),
            QString(),
            QString(),
            Fahrzeuge->Caption(0),
            Fahrzeuge->Caption(1),
            Fahrzeuge->Caption(2),
            Fahrzeuge->GruppeCaption(0),
            Fahrzeuge->GruppeCaption(1),
            Fahrzeuge->GruppeCaption(2),
            QString(),
            QString(),
            QString(),
            QString(),
            cbDatum->text(),
            laUmfang->text(),
            cbMitBeifahrer->text(),
            Fahrzeuge->ListCaption()};
}
