// The general and the driver selection page of the export program's main window: their
// controls and the search buttons that open the card and vehicle overviews.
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

// Creates the controls first and connects them afterwards, because the helper lambdas at the end
// read the members set here. User changes end in AuswahlGeaendert. Most connections use activated,
// clicked or textEdited, which Qt does not emit when code sets a value; the date box uses toggled
// and therefore also reports a change made by code.
void TfoDROVANA_EXP_Main::BuildGeneralPage()
{
    auto *gb = new QGroupBox(Tr("Auswahl"), rsAuswahl);
    auto *seite = new QVBoxLayout(rsAuswahl);
    seite->addWidget(gb);
    auto *raster = new QGridLayout(gb);
    raster->addWidget(new QLabel(Tr("Sortierung"), gb), 0, 0);
    // The members on this page are plain pointers. Each control has a Qt parent that deletes it,
    // so nothing here may be deleted by hand without clearing the member as well.
    cbSortierung = new THValComboBox(gb);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->SetSaveProperty(true);
    raster->addWidget(cbSortierung, 0, 1);
    raster->addWidget(new QLabel(Tr("Mandant"), gb), 0, 3);
    cbMandant = new QComboBox(gb);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    raster->addWidget(cbMandant, 0, 4, 1, 2);
    raster->addWidget(new QLabel(Tr("von"), gb), 1, 1);
    raster->addWidget(new QLabel(Tr("bis"), gb), 1, 3);

    // The six names follow a fixed order: check box, from list, to list, their two search buttons
    // and the copy button. Check box and lists are kept as members, while the buttons are reached
    // through the returned RangeRow, which the wiring below needs.
    const RangeRow name = buildRangeRow(
        gb, raster, 2, "Name",
        {QStringLiteral("cbName"), QStringLiteral("cbNameVon"), QStringLiteral("cbNameBis"),
         QStringLiteral("sbNameVon"), QStringLiteral("sbNameBis"), QStringLiteral("sbNameVonBis")});
    cbName = name.box;
    cbNameVon = name.von;
    cbNameBis = name.bis;
    const RangeRow karte =
        buildRangeRow(gb, raster, 3, "Kartennummer",
                      {QStringLiteral("cbKartenNr"), QStringLiteral("cbKartenNrVon"),
                       QStringLiteral("cbKartenNrBis"), QStringLiteral("sbKartenNrVon"),
                       QStringLiteral("sbKartenNrBis"), QStringLiteral("sbKartenNrVonBis")});
    cbKartenNr = karte.box;
    cbKartenNrVon = karte.von;
    cbKartenNrBis = karte.bis;
    const RangeRow reg =
        buildRangeRow(gb, raster, 4, "Kennzeichen",
                      {QStringLiteral("cbRegNr"), QStringLiteral("cbRegNrVon"),
                       QStringLiteral("cbRegNrBis"), QStringLiteral("sbRegNrVon"),
                       QStringLiteral("sbRegNrBis"), QStringLiteral("sbRegNrVonBis")});
    cbRegNr = reg.box;
    cbRegNrVon = reg.von;
    cbRegNrBis = reg.bis;
    cbDatum = new QCheckBox(Tr("Datum"), gb);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new TDatumEdit(gb);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new TDatumEdit(gb);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (TDatumEdit *e : {edDatumVon, edDatumBis}) {
        e->SetTrennerDatum(QLatin1Char('.'));
        e->SetZeroEmpty(true);
    }
    raster->addWidget(cbDatum, 5, 0);
    raster->addWidget(edDatumVon, 5, 1);
    raster->addWidget(edDatumBis, 5, 3);

    gbOptionen = new QGroupBox(Tr("Optionen"), rsAuswahl);
    gbOptionen->setObjectName(QStringLiteral("gbOptionen"));
    auto *opt = new QGridLayout(gbOptionen);
    opt->addWidget(new QLabel(Tr("Umfang"), gbOptionen), 0, 0);
    cbMitKarten = new QComboBox(gbOptionen);
    cbMitKarten->setObjectName(QStringLiteral("cbMitKarten"));
    // The position in this list is the index the combo box reports: 0 for all times, 1 for times
    // with the card inserted, 2 for times without. A new entry anywhere but at the end would shift
    // the meaning of the later indexes.
    cbMitKarten->addItems({Tr("Alle Zeiten"), Tr("nur Zeiten mit gesteckter Karte"),
                           Tr("nur Zeiten mit nicht gesteckter Karte")});
    opt->addWidget(cbMitKarten, 0, 1);
    cbMitBeifahrer = new QCheckBox(Tr("mit Beifahrer"), gbOptionen);
    cbMitBeifahrer->setObjectName(QStringLiteral("cbMitBeifahrer"));
    opt->addWidget(cbMitBeifahrer, 1, 1);
    cbAuswertungInLokalerZeit =
        new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), gbOptionen);
    cbAuswertungInLokalerZeit->setObjectName(QStringLiteral("cbAuswertungInLokalerZeit"));
    opt->addWidget(cbAuswertungInLokalerZeit, 2, 1);
    cbShowEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), gbOptionen);
    cbShowEditDDD->setObjectName(QStringLiteral("cbShowEditDDD"));
    KeepPerUser({cbMitKarten, cbMitBeifahrer, cbShowEditDDD});
    opt->addWidget(cbShowEditDDD, 3, 1);
    seite->addWidget(gbOptionen);
    seite->addStretch();

    // The search buttons open the card overview (names, card numbers) or the vehicle overview
    // (registrations) in selection mode.
    const auto rangeWiring = [this](const RangeRow &r, const QString &hauptfeld,
                                    const QStringList &locateFelder, bool fahrzeuge) {
        // The wiring is shared by the three range rows: hauptfeld names the field a search is
        // about, locateFelder the columns that identify an entry in the lists, and fahrzeuge
        // decides between vehicle and card search.
        r.followBox(this, [this] { AuswahlGeaendert(); });
        for (THValComboBox *c : {r.von, r.bis})
            connect(c, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
        // Copies the choice of the from list to the to list by looking up the same field values
        // there. The row is captured by value because the local RangeRow objects end with this
        // method, whereas the controls they point to live on.
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r, locateFelder] {
            QVariantList werte;
            for (const QString &f : locateFelder)
                werte << Wert(r.von, f);
            Finde(r.bis, locateFelder, werte);
            // Needed as an explicit call, since a combo box does not emit activated when its entry
            // is changed by code.
            AuswahlGeaendert();
        });
        if (!fahrzeuge) {
            // The first pass connects the from button, the second the to button. The target list
            // is worked out when the connection is made and stored in the lambda, so the click
            // handler need not know which button it serves.
            for (const bool bisBox : {false, true})
                connect(bisBox ? r.sbBis : r.sbVon, &QToolButton::clicked, this,
                        [this, ziel = bisBox ? r.bis : r.von, hauptfeld] {
                            chooseCardFor(ziel, hauptfeld);
                        });
            // Leaves before the vehicle wiring below; otherwise one click on a card row would open
            // both searches in turn.
            return;
        }
        for (const bool bisBox : {false, true}) {
            QToolButton *knopf = bisBox ? r.sbBis : r.sbVon;
            THValComboBox *ziel = bisBox ? r.bis : r.von;
            connect(knopf, &QToolButton::clicked, this,
                    [this, ziel, hauptfeld] { chooseVehicleFor(ziel, hauptfeld, hauptfeld); });
        }
    };
    // Names are looked up by last and first name together, so that two drivers with the same last
    // name are told apart. Card number and registration each need a single column.
    rangeWiring(name, QStringLiteral("Nachname"),
                {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")}, false);
    rangeWiring(karte, QStringLiteral("Kartennummer"), {QStringLiteral("KARTENNUMMER")}, false);
    rangeWiring(reg, QStringLiteral("RegNr"), {QStringLiteral("REGNR")}, true);
    // Captures nothing but this, so the copy kept in the connection below stays usable after the
    // method has returned.
    const auto datumSchalten = [this] {
        edDatumVon->setEnabled(cbDatum->isChecked());
        edDatumBis->setEnabled(cbDatum->isChecked());
    };
    // The signal comes only when the box changes, so the starting state has to be set by hand: the
    // box is unchecked and both date fields begin disabled.
    datumSchalten();
    connect(cbDatum, &QCheckBox::toggled, this, [this, datumSchalten] {
        datumSchalten();
        AuswahlGeaendert();
    });
    for (TDatumEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QLineEdit::textEdited, this, [this] { AuswahlGeaendert(); });
    connect(cbSortierung, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbMandant, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbMitKarten, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    for (QCheckBox *c : {cbMitBeifahrer, cbShowEditDDD})
        connect(c, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    // LokaleZeit is shared with the local time boxes of the other pages, so the box clicked last
    // decides. As clicked is not emitted by setChecked, code that sets this box must bring
    // LokaleZeit and the status bar into line itself.
    connect(cbAuswertungInLokalerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswertungInLokalerZeit->isChecked();
        ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
    });
}

// Lets the user pick a vehicle and selects it in the list ziel. feld chooses which value of the
// vehicle record is used, suchfeld names the list column in which that value is looked up; they
// may differ in case, as in "Matchcode" and "MATCHCODE". If the dialog is cancelled or the record
// cannot be read, list and selection stay as they were.
void TfoDROVANA_EXP_Main::chooseVehicleFor(THValComboBox *ziel, const QString &feld,
                                           const QString &suchfeld)
{
    TfoFahrzeugUebersicht auswahl(session(), this, m_dm ? m_dm->Connection() : nullptr);
    auswahl.LoadFormState(false);
    auswahl.SetUebernahme(true);
    auswahl.MenueAktiv = false;
    // Confirming the dialog is not enough: an ID of 0 or less means that no vehicle was picked.
    if (auswahl.Execute() != mrOk || auswahl.GetID() <= 0)
        return;
    // The dialog supplies just the ID, so the record is read here to get at the other fields.
    tuFahrzeuge fahrzeug(m_dm ? m_dm->Connection() : nullptr);
    fahrzeug.ID = auswahl.GetID();
    fahrzeug.ReadSatz();
    if (fahrzeug.GetFehlercode() != 0)
        return;
    // The comparison is case-sensitive and the registration is the fallback. "VIN" yields the VIN,
    // but "MATCHCODE" would match none of the three names and yield the registration, so callers
    // must pass the mixed-case spelling.
    const QString wert = feld == QStringLiteral("VIN")          ? fahrzeug.Rec.VIN
                         : feld == QStringLiteral("Matchcode")  ? fahrzeug.Rec.Matchcode
                         : feld == QStringLiteral("FahrzeugNr") ? fahrzeug.Rec.FahrzeugNr
                                                                : fahrzeug.Rec.RegNr;
    Finde(ziel, {suchfeld}, {wert});
    AuswahlGeaendert();
}

// Card counterpart of chooseVehicleFor: picks a card, reads its record and selects it in ziel.
// suchfeld both goes to the picker and decides how the entry is found afterwards. Nothing changes
// if no card is picked or reading fails.
void TfoDROVANA_EXP_Main::chooseCardFor(THValComboBox *ziel, const QString &suchfeld)
{
    // Driver and workshop cards, as the driver selections of the whole suite list them.
    THvbConnection *verbindung = m_dm ? m_dm->Connection() : nullptr;
    // The default picker may be empty. If one is set it is used and receives no connection from
    // here; otherwise chooseCard runs with the card types 1 and 2 and this window's connection,
    // which is null without a data module.
    const DriverSelectionBox::CardPicker picker = DriverSelectionBox::DefaultCardPicker();
    const int id = picker ? picker(this, suchfeld) : chooseCard(*this, 1, 2, suchfeld, verbindung);
    if (id <= 0)
        return;
    tuKarten karte(verbindung);
    karte.ID = id;
    karte.ReadSatz();
    if (karte.GetFehlercode() != 0)
        return;
    // Exactly "Nachname" leads to a lookup by both names; any other value, such as "Kartennummer",
    // leads to the card number.
    if (suchfeld == QStringLiteral("Nachname"))
        Finde(ziel, {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")},
              {karte.Rec.Nachname, karte.Rec.Vorname});
    else
        Finde(ziel, {QStringLiteral("KARTENNUMMER")}, {karte.Rec.Kartennummer});
    AuswahlGeaendert();
}

// Builds the driver page on the pattern of BuildGeneralPage, with a name and a card number range
// but no vehicle row. It fills its own set of members, so the two pages hold separate selections
// and share chooseCardFor, AuswahlGeaendert and LokaleZeit.
void TfoDROVANA_EXP_Main::BuildDriverPage()
{
    auto *gb = new QGroupBox(Tr("Auswahl"), rsAuswahlFahrer);
    auto *seite = new QVBoxLayout(rsAuswahlFahrer);
    seite->addWidget(gb);
    auto *raster = new QGridLayout(gb);
    raster->addWidget(new QLabel(Tr("Sortierung"), gb), 0, 0);
    cbAuswahlFahrerSortierung = new THValComboBox(gb);
    cbAuswahlFahrerSortierung->setObjectName(QStringLiteral("cbAuswahlFahrerSortierung"));
    cbAuswahlFahrerSortierung->SetSaveProperty(true);
    raster->addWidget(cbAuswahlFahrerSortierung, 0, 1);
    raster->addWidget(new QLabel(Tr("Mandant"), gb), 0, 3);
    cbAuswahlFahrerMandant = new QComboBox(gb);
    cbAuswahlFahrerMandant->setObjectName(QStringLiteral("cbAuswahlFahrerMandant"));
    // Index 0 stands for the tenant logged in, index 1 for all tenants, so the order of the two
    // texts matters.
    cbAuswahlFahrerMandant->addItems({Tr("nur angemeldeter Mandant"), Tr("alle Mandanten")});
    raster->addWidget(cbAuswahlFahrerMandant, 0, 4, 1, 2);
    const RangeRow name = buildRangeRow(
        gb, raster, 1, "Name",
        {QStringLiteral("cbAuswahlFahrerName"), QStringLiteral("cbAuswahlFahrerNameVon"),
         QStringLiteral("cbAuswahlFahrerNameBis"), QStringLiteral("sbAuswahlFahrerNameVon"),
         QStringLiteral("sbAuswahlFahrerNameBis"), QStringLiteral("sbAuswahlFahrerNameVonBis")});
    cbAuswahlFahrerName = name.box;
    cbAuswahlFahrerNameVon = name.von;
    cbAuswahlFahrerNameBis = name.bis;
    const RangeRow karte = buildRangeRow(
        gb, raster, 2, "Kartennummer",
        {QStringLiteral("cbAuswahlFahrerKartenNr"), QStringLiteral("cbAuswahlFahrerKartenNrVon"),
         QStringLiteral("cbAuswahlFahrerKartenNrBis"), QStringLiteral("sbAuswahlFahrerKartenNrVon"),
         QStringLiteral("sbAuswahlFahrerKartenNrBis"),
         QStringLiteral("sbAuswahlFahrerKartenNrVonBis")});
    cbAuswahlFahrerKartenNr = karte.box;
    cbAuswahlFahrerKartenNrVon = karte.von;
    cbAuswahlFahrerKartenNrBis = karte.bis;
    // Each range row is paired with the columns that identify its entries. The number of columns
    // later tells the rows apart: two for the name, one for the card number.
    for (const auto &[r, felder] :
         {std::pair{name, QStringList{QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")}},
          std::pair{karte, QStringList{QStringLiteral("KARTENNUMMER")}}}) {
        r.followBox(this, [this] { AuswahlGeaendert(); });
        // The captures r = r and felder = felder make copies of the structured bindings, which
        // before C++20 cannot be captured by their bare name. Copies are needed anyway, because
        // the pairs exist only during the loop.
        connect(r.sbVonBis, &QToolButton::clicked, this, [this, r = r, felder = felder] {
            QVariantList werte;
            // Wert gets the field in mixed case and Finde in capitals. The first letter is kept
            // and the rest lowered: "NACHNAME" becomes "Nachname". This works for names of one
            // word; a field such as "REGNR" would turn into "Regnr", not "RegNr".
            for (const QString &f : felder)
                werte << Wert(r.von, f.at(0) + f.mid(1).toLower());
            Finde(r.bis, felder, werte);
            AuswahlGeaendert();
        });
        // Must match the spelling chooseCardFor compares with, or a search from the name row would
        // be looked up by card number.
        const QString suchfeld =
            felder.size() > 1 ? QStringLiteral("Nachname") : QStringLiteral("Kartennummer");
        for (const bool bisBox : {false, true})
            connect(
                bisBox ? r.sbBis : r.sbVon, &QToolButton::clicked, this,
                [this, ziel = bisBox ? r.bis : r.von, suchfeld] { chooseCardFor(ziel, suchfeld); });
    }
    cbAuswahlFahrerDatum = new QCheckBox(Tr("Datum"), gb);
    cbAuswahlFahrerDatum->setObjectName(QStringLiteral("cbAuswahlFahrerDatum"));
    edAuswahlFahrerDatumVon = new TDatumEdit(gb);
    edAuswahlFahrerDatumVon->setObjectName(QStringLiteral("edAuswahlFahrerDatumVon"));
    edAuswahlFahrerDatumBis = new TDatumEdit(gb);
    edAuswahlFahrerDatumBis->setObjectName(QStringLiteral("edAuswahlFahrerDatumBis"));
    raster->addWidget(cbAuswahlFahrerDatum, 3, 0);
    raster->addWidget(edAuswahlFahrerDatumVon, 3, 1);
    raster->addWidget(edAuswahlFahrerDatumBis, 3, 3);
    auto *opt = new QGroupBox(Tr("Optionen"), rsAuswahlFahrer);
    auto *ol = new QVBoxLayout(opt);
    cbAuswahlFahrerZeit = new QCheckBox(Tr("Auswertung in lokaler Zeit (sonst in UTC)"), opt);
    cbAuswahlFahrerZeit->setObjectName(QStringLiteral("cbAuswahlFahrerZeit"));
    cbAuswahlFahrerEditDDD =
        new QCheckBox(Tr("manuell geänderte Digitale Daten berücksichtigen"), opt);
    cbAuswahlFahrerEditDDD->setObjectName(QStringLiteral("cbAuswahlFahrerEditDDD"));
    KeepPerUser({cbAuswahlFahrerEditDDD});
    ol->addWidget(cbAuswahlFahrerZeit);
    ol->addWidget(cbAuswahlFahrerEditDDD);
    seite->addWidget(opt);
    seite->addStretch();
    const auto schalten = [this] {
        edAuswahlFahrerDatumVon->setEnabled(cbAuswahlFahrerDatum->isChecked());
        edAuswahlFahrerDatumBis->setEnabled(cbAuswahlFahrerDatum->isChecked());
    };
    // Sets the starting state, as toggled reports later changes only.
    schalten();
    connect(cbAuswahlFahrerDatum, &QCheckBox::toggled, this, [this, schalten] {
        schalten();
        AuswahlGeaendert();
    });
    connect(cbAuswahlFahrerMandant, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlFahrerSortierung, &QComboBox::activated, this, [this] { AuswahlGeaendert(); });
    connect(cbAuswahlFahrerEditDDD, &QCheckBox::clicked, this, [this] { AuswahlGeaendert(); });
    // Writes the same LokaleZeit as the general page; a change made by setChecked does not pass
    // through here.
    connect(cbAuswahlFahrerZeit, &QCheckBox::clicked, this, [this] {
        AuswahlGeaendert();
        LokaleZeit = cbAuswahlFahrerZeit->isChecked();
        ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
    });
}
