// The selection pages of the time-recording protocol (tenant list) and of the mileage export
// (vehicle ranges, month and sources) in the export program's main window.
#include "fo_DROVANA_EXP_Main.h"
#include "fo_DROVANA_EXP_Seiten_util.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "c1010c.h"
#include "c1070c.h"
#include "driver_selection_box.h"
#include "fo_AbsDMBasis.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_KartenUebersicht.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpAuswahlRegeln.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpProtokoll.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using namespace ExpSeiten;

// Builds the page in three grid rows: sorting, tenant list and options. The tenant list is created
// without entries, and its menu actions work on whatever it holds at the time of the click. Two
// check boxes act as switches: one enables the list, the other the two date fields.
void TfoDROVANA_EXP_Main::BuildTervoPage()
{
    auto *seite = new QGridLayout(rsAuswahlTERVO);
    seite->addWidget(new QLabel(Tr("Sortierung"), rsAuswahlTERVO), 0, 0);
    cbAuswahlTERVOSortierung = new THValComboBox(rsAuswahlTERVO);
    cbAuswahlTERVOSortierung->setObjectName(QStringLiteral("cbAuswahlTERVOSortierung"));
    cbAuswahlTERVOSortierung->SetSaveProperty(true);
    seite->addWidget(cbAuswahlTERVOSortierung, 0, 1);
    cbAuswahlTERVOMandanten = new QCheckBox(Tr("Mandanten"), rsAuswahlTERVO);
    cbAuswahlTERVOMandanten->setObjectName(QStringLiteral("cbAuswahlTERVOMandanten"));
    seite->addWidget(cbAuswahlTERVOMandanten, 1, 0);
    clbAuswahlTERVOMandanten = new QListWidget(rsAuswahlTERVO);
    clbAuswahlTERVOMandanten->setObjectName(QStringLiteral("clbAuswahlTERVOMandanten"));
    clbAuswahlTERVOMandanten->setEnabled(false);
    // With this policy Qt shows the widget's own actions as its context menu, so addAction below
    // is all that is needed to make the two entries appear.
    clbAuswahlTERVOMandanten->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Tag 0 ticks all tenants and tag 1 unticks them; the tag also selects the object name of the
    // action.
    for (const auto &[tag, text] : {std::pair{0, "Alle an"}, std::pair{1, "Alle aus"}}) {
        auto *a = new QAction(Tr(text), clbAuswahlTERVOMandanten);
        a->setObjectName(tag == 0 ? QStringLiteral("pmAuswahlTERVOAlleAn")
                                  : QStringLiteral("pmAuswahlTERVOAlleAus"));
        connect(a, &QAction::triggered, this, [this, tag = tag] {
            // The count is read at each click, so entries added after this page was built are
            // included. With an empty list the loop does nothing.
            for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
                clbAuswahlTERVOMandanten->item(i)->setCheckState(tag == 0 ? Qt::Checked
                                                                          : Qt::Unchecked);
            // Stands after the loop so that one menu click reports one change, however many
            // tenants are in the list.
            AuswahlGeaendert();
        });
        clbAuswahlTERVOMandanten->addAction(a);
    }
    seite->addWidget(clbAuswahlTERVOMandanten, 1, 1, 1, 3);
    auto *gb = new QGroupBox(Tr("Optionen"), rsAuswahlTERVO);
    auto *opt = new QGridLayout(gb);
    cbAuswahlTERVODatum = new QCheckBox(Tr("Datum"), gb);
    cbAuswahlTERVODatum->setObjectName(QStringLiteral("cbAuswahlTERVODatum"));
    edAuswahlTERVODatumVon = new TDatumEdit(gb);
    edAuswahlTERVODatumVon->setObjectName(QStringLiteral("edAuswahlTERVODatumVon"));
    edAuswahlTERVODatumBis = new TDatumEdit(gb);
    edAuswahlTERVODatumBis->setObjectName(QStringLiteral("edAuswahlTERVODatumBis"));
    opt->addWidget(cbAuswahlTERVODatum, 0, 0);
    opt->addWidget(new QLabel(Tr("von"), gb), 0, 1);
    opt->addWidget(edAuswahlTERVODatumVon, 0, 2);
    opt->addWidget(new QLabel(Tr("bis"), gb), 0, 3);
    opt->addWidget(edAuswahlTERVODatumBis, 0, 4);
    cbAuswahlTERVOAuswertungInLokalerZeit =
        new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), gb);
    cbAuswahlTERVOAuswertungInLokalerZeit->setObjectName(
        QStringLiteral("cbAuswahlTERVOAuswertungInLokalerZeit"));
    cbAuswahlTERVOShowEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), gb);
    cbAuswahlTERVOShowEditDDD->setObjectName(QStringLiteral("cbAuswahlTERVOShowEditDDD"));
    cbAuswahlTERVOTestAusgabe =
        new QCheckBox(Tr("vorläufige Ausgabe (für Test ohne Exportkennzeichnung)"), gb);
    cbAuswahlTERVOTestAusgabe->setObjectName(QStringLiteral("cbAuswahlTERVOTestAusgabe"));
    // The local time box is not handed over here, unlike the other four check boxes of the page.
    KeepPerUser({cbAuswahlTERVOMandanten, cbAuswahlTERVODatum, cbAuswahlTERVOShowEditDDD,
                 cbAuswahlTERVOTestAusgabe});
    opt->addWidget(cbAuswahlTERVOAuswertungInLokalerZeit, 1, 0, 1, 5);
    opt->addWidget(cbAuswahlTERVOShowEditDDD, 2, 0, 1, 5);
    opt->addWidget(cbAuswahlTERVOTestAusgabe, 3, 0, 1, 5);
    seite->addWidget(gb, 2, 0, 1, 4);
    // Row 1 holds the tenant list, which thereby takes up the extra height when the window grows.
    seite->setRowStretch(1, 1);
    // One lambda sets all three controls from both switches, so it can serve either signal and
    // give the right state whichever box changed. Qt lets it ignore the bool that toggled
    // delivers.
    const auto schalten = [this] {
        edAuswahlTERVODatumVon->setEnabled(cbAuswahlTERVODatum->isChecked());
        edAuswahlTERVODatumBis->setEnabled(cbAuswahlTERVODatum->isChecked());
        clbAuswahlTERVOMandanten->setEnabled(cbAuswahlTERVOMandanten->isChecked());
    };
    // Brings the controls into line with the boxes before any signal has come.
    schalten();
    connect(cbAuswahlTERVODatum, &QCheckBox::toggled, this, schalten);
    connect(cbAuswahlTERVOMandanten, &QCheckBox::toggled, this, schalten);
    // Enabling and reporting use different signals on purpose of effect: toggled above also reacts
    // to setChecked, clicked reacts to the user alone. Setting a box from code therefore enables
    // its fields without calling AuswahlGeaendert.
    for (QCheckBox *c : {cbAuswahlTERVODatum, cbAuswahlTERVOMandanten, cbAuswahlTERVOShowEditDDD,
                         cbAuswahlTERVOTestAusgabe})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    // LokaleZeit is one member for all pages, so a click here also replaces what was set on
    // another page.
    connect(cbAuswahlTERVOAuswertungInLokalerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswahlTERVOAuswertungInLokalerZeit->isChecked();
    });
}

// Builds the four vehicle ranges from a table, then the month field and the choice of mileage
// sources. The grid rows are fixed: 0 for sorting, 1 to 4 for the ranges, 5 for the month, 6 for
// the options. A further range would need the later rows moved down.
void TfoDROVANA_EXP_Main::BuildLinviaPage()
{
    auto *raster = new QGridLayout(rsAuswahlLinvia);
    raster->addWidget(new QLabel(Tr("Sortierung"), rsAuswahlLinvia), 0, 0);
    cbAuswahlLinviaSortierung = new THValComboBox(rsAuswahlLinvia);
    cbAuswahlLinviaSortierung->setObjectName(QStringLiteral("cbAuswahlLinviaSortierung"));
    cbAuswahlLinviaSortierung->SetSaveProperty(true);
    raster->addWidget(cbAuswahlLinviaSortierung, 0, 1);
    // One entry per range. The spelling of feld matters, because chooseVehicleFor compares it
    // case-sensitively; the column name for the lookup is made from it by converting it to
    // capitals.
    const struct
    {
        const char *caption, *feld;
        const char *namen[6]; ///< check box, from and to lists, their search buttons, the copy
        // Pointer to a data member: it lets the loop store each check box in its own named member
        // of the window.
        QCheckBox *TfoDROVANA_EXP_Main::*member;
    } zeilen[] = {
        {"Kennzeichen",
         "RegNr",
         {"cbRegNrAuswahlLinvia", "cbRegNrVonAuswahlLinvia", "cbRegNrBisAuswahlLinvia",
          "sbRegNrVonAuswahlLinvia", "sbRegNrBisAuswahlLinvia", "sbRegNrVonBisAuswahlLinvia"},
         &TfoDROVANA_EXP_Main::cbRegNrAuswahlLinvia},
        {"FE-Kennung",
         "VIN",
         {"cbVINAuswahlLinvia", "cbVINVonAuswahlLinvia", "cbVINBisAuswahlLinvia",
          "sbVINVonAuswahlLinvia", "sbVINBisAuswahlLinvia", "sbVINVonBisAuswahlLinvia"},
         &TfoDROVANA_EXP_Main::cbVINAuswahlLinvia},
        {"Suchfeld",
         "Matchcode",
         {"cbMatchcodeAuswahlLinvia", "cbMatchcodeVonAuswahlLinvia", "cbMatchcodeBisAuswahlLinvia",
          "sbMatchcodeVonAuswahlLinvia", "sbMatchcodeBisAuswahlLinvia",
          "sbMatchcodeVonBisAuswahlLinvia"},
         &TfoDROVANA_EXP_Main::cbMatchcodeAuswahlLinvia},
        {"Fahrzeug-Nr.",
         "FahrzeugNr",
         {"cbFahrzeugNrAuswahlLinvia", "cbFahrzeugNrVonAuswahlLinvia",
          "cbFahrzeugNrBisAuswahlLinvia", "sbFahrzeugNrVonAuswahlLinvia",
          "sbFahrzeugNrBisAuswahlLinvia", "sbFahrzeugNrVonBisAuswahlLinvia"},
         &TfoDROVANA_EXP_Main::cbFahrzeugNrAuswahlLinvia}};
    // The bound has to agree with the number of table entries, and cbLinviaVon and cbLinviaBis
    // must have room for as many.
    for (int i = 0; i < 4; ++i) {
        const auto &z = zeilen[i];
        const QString feld = QString::fromLatin1(z.feld);
        const RangeRow r =
            buildRangeRow(rsAuswahlLinvia, raster, i + 1, z.caption,
                          {QString::fromLatin1(z.namen[0]), QString::fromLatin1(z.namen[1]),
                           QString::fromLatin1(z.namen[2]), QString::fromLatin1(z.namen[3]),
                           QString::fromLatin1(z.namen[4]), QString::fromLatin1(z.namen[5])});
        this->*z.member = r.box;
        // The lists are kept by table position, unlike the check boxes: 0 is the registration, 1
        // the VIN, 2 Matchcode and 3 FahrzeugNr. Reordering the table would change what code
        // reading these arrays gets.
        cbLinviaVon[i] = r.von;
        cbLinviaBis[i] = r.bis;
        r.followBox(this, [this] { AuswahlGeaendert(); });
        // Takes the value of the from list and looks it up in the to list. For the last row Wert
        // is asked for "FahrzeugNr" and Finde searches "FAHRZEUGNR". Row and field name are
        // captured by value, as both end with the loop pass.
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r, feld] {
            Finde(r.bis, {feld.toUpper()}, {Wert(r.von, feld)});
            AuswahlGeaendert();
        });
        // Connects the from button first, then the to button; ziel is captured as a pointer value,
        // so each button keeps its own list after the loop has moved on.
        for (const bool bisBox : {false, true}) {
            QToolButton *knopf = bisBox ? r.sbBis : r.sbVon;
            THValComboBox *ziel = bisBox ? r.bis : r.von;
            // Passes the name in both spellings: "Matchcode" selects the value from the vehicle
            // record, "MATCHCODE" the column searched in the list.
            connect(knopf, &QToolButton::clicked, this,
                    [this, ziel, feld] { chooseVehicleFor(ziel, feld, feld.toUpper()); });
        }
    }
    raster->addWidget(new QLabel(Tr("Datum"), rsAuswahlLinvia), 5, 0);
    edMonatJahrAuswahlLinVia = new TMonatJahrEdit(rsAuswahlLinvia);
    edMonatJahrAuswahlLinVia->setObjectName(QStringLiteral("edMonatJahrAuswahlLinVia"));
    edMonatJahrAuswahlLinVia->SetLastDay(true);
    raster->addWidget(edMonatJahrAuswahlLinVia, 5, 1);
    // Reacts to typing alone; a month set from code does not call AuswahlGeaendert.
    connect(edMonatJahrAuswahlLinVia, &QLineEdit::textEdited, this, [this] { AuswahlGeaendert(); });
    auto *gb = new QGroupBox(Tr("Optionen"), rsAuswahlLinvia);
    auto *opt = new QGridLayout(gb);
    opt->addWidget(new QLabel(Tr("Datum/Kilometerstand aus"), gb), 0, 0);
    cbKMStandKartendatenAuswahlLinvia = new QCheckBox(Tr("Kartendaten"), gb);
    cbKMStandKartendatenAuswahlLinvia->setObjectName(
        QStringLiteral("cbKMStandKartendatenAuswahlLinvia"));
    cbKMStandMassenspeicherdatenAuswahlLinvia = new QCheckBox(Tr("Massenspeicherdaten"), gb);
    cbKMStandMassenspeicherdatenAuswahlLinvia->setObjectName(
        QStringLiteral("cbKMStandMassenspeicherdatenAuswahlLinvia"));
    cbKMStandHerkunftAuswahlLinvia = new QComboBox(gb);
    cbKMStandHerkunftAuswahlLinvia->setObjectName(QStringLiteral("cbKMStandHerkunftAuswahlLinvia"));
    KeepPerUser({cbKMStandHerkunftAuswahlLinvia});
    // The index follows this order: 0 means card insertion data, 1 the midnight values from the
    // vehicle's daily record.
    cbKMStandHerkunftAuswahlLinvia->addItems(
        {Tr("nur Kartensteckdaten"), Tr("nur Null-Uhr-Daten (Tagesprotokoll Fahrzeug)")});
    opt->addWidget(cbKMStandKartendatenAuswahlLinvia, 1, 0);
    opt->addWidget(cbKMStandMassenspeicherdatenAuswahlLinvia, 2, 0);
    opt->addWidget(cbKMStandHerkunftAuswahlLinvia, 2, 1);
    opt->addWidget(new QLabel(Tr("ermitteln"), gb), 3, 0);
    raster->addWidget(gb, 6, 0, 1, 6);
    // Row 7 is empty and takes the spare height, which keeps the rows above together at the top.
    raster->setRowStretch(7, 1);
    // The origin can be chosen only for mass memory data, so it follows that box and not the card
    // data box. As toggled also comes when code changes the box, the list is switched then too.
    connect(cbKMStandMassenspeicherdatenAuswahlLinvia, &QCheckBox::toggled, this,
            [this](bool an) { cbKMStandHerkunftAuswahlLinvia->setEnabled(an); });
    // Both source boxes report on clicked, so changing them from code stays silent.
    for (QCheckBox *c :
         {cbKMStandKartendatenAuswahlLinvia, cbKMStandMassenspeicherdatenAuswahlLinvia})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
}
