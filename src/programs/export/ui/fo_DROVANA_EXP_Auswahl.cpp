// The selection of the export program's main window: the lists of its pages, how a stored
// selection is applied and stored, the checks before a reading run and its protocol lines.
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
#include "tenant_choices.h"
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
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace ExpSeiten;

// ---------------------------------------------------------------------------------------------
// Lists, applying and storing a selection
// ---------------------------------------------------------------------------------------------

void TfoDROVANA_EXP_Main::ZeigeAuswahlseite()
{
    // Variants 3, 5 and 6 have a page of their own; the others share the general one.
    const int v = m_einstellungen.Variante;
    TReiterSheet *seite = v == 3   ? rsAuswahlTERVO
                          : v == 5 ? rsAuswahlLinvia
                          : v == 6 ? rsAuswahlFahrer
                                   : rsAuswahl;
    // Hides the other selection pages, so exactly one of the four is on offer.
    for (TReiterSheet *s : {rsAuswahl, rsAuswahlTERVO, rsAuswahlLinvia, rsAuswahlFahrer})
        s->SetTabVisible(s == seite);
    pcSeiten->SetActivePage(seite);
}

void TfoDROVANA_EXP_Main::FuelleSortierungen()
{
    ZeigeStatus(1, QString());
    // All four boxes are set up, not just the one in use, before the entries of the variant are
    // added.
    for (THValComboBox *b : {cbSortierung, cbAuswahlTERVOSortierung, cbAuswahlLinviaSortierung,
                             cbAuswahlFahrerSortierung})
        InitSortierung(b);
    const int v = m_einstellungen.Variante;
    if (v == 0) {
        SortierungEintrag(cbSortierung, 0, "nach Kennzeichen");
        SortierungEintrag(cbSortierung, 1, "nach FE-Kennung");
        SortierungEintrag(cbSortierung, 2, "nach Suchfeld (Matchcode)");
    } else if (v == 1 || v == 2 || v == 4) {
        SortierungEintrag(cbSortierung, 0, "nach Name");
        SortierungEintrag(cbSortierung, 1, "nach Kartennummer");
        SortierungEintrag(cbSortierung, 2, "nach Personalnummer");
    } else if (v == 3 || v == 6) {
        THValComboBox *b = v == 3 ? cbAuswahlTERVOSortierung : cbAuswahlFahrerSortierung;
        SortierungEintrag(b, 0, "nach Name");
        SortierungEintrag(b, 1, "nach Kartennummer");
        SortierungEintrag(b, 2, "nach Personalnummer");
        b->setCurrentIndex(0);
    } else if (v == 5) {
        // The position of an entry is its meaning: the mileage export builds its key from 1 for
        // the VIN, 2 for the matchcode and 3 for the vehicle number. Reordering the entries would
        // change the sorting and stored selections.
        SortierungEintrag(cbAuswahlLinviaSortierung, 0, "nach Kennzeichen");
        SortierungEintrag(cbAuswahlLinviaSortierung, 1, "nach FE-Kennung");
        SortierungEintrag(cbAuswahlLinviaSortierung, 2, "nach Suchfeld (Matchcode)");
        SortierungEintrag(cbAuswahlLinviaSortierung, 3, "nach Fahrzeug-Nr.");
        cbAuswahlLinviaSortierung->setCurrentIndex(3);
    }
    // The third entry is the default of the general page: the matchcode for variant 0, the
    // personnel number for variants 1, 2 and 4.
    if (cbSortierung->GetRecordCount() > 2)
        cbSortierung->setCurrentIndex(2);
    if (v == 0 || v == 1 || v == 2 || v == 4) {
        // The method can run again on a change of variant; the check keeps the two entries from
        // being added twice.
        if (cbMandant->count() == 0)
            cbMandant->addItems({Tr("nur angemeldeter Mandant"), Tr("alle Mandanten")});
        // Users below level 9000 are held to entry 0, their own tenant, and cannot change it.
        if (RecBenutzer.Stufe < 9000) {
            cbMandant->setCurrentIndex(0);
            cbMandant->setEnabled(false);
        }
    }
    // The driver page gets the same lock whatever the variant is, as its box does not depend on
    // the block above.
    if (RecBenutzer.Stufe < 9000) {
        cbAuswahlFahrerMandant->setCurrentIndex(0);
        cbAuswahlFahrerMandant->setEnabled(false);
    }
    InitDatenGrid();
}

// Fills the "from" list by one select and copies it to the "to" list. Both are then set so that
// the range spans the whole list.
void TfoDROVANA_EXP_Main::FuelleVonBisListen(THValComboBox *von, THValComboBox *bis, int liste,
                                             const QString &haupt, const QString &zweit, bool land)
{
    for (THValComboBox *b : {von, bis}) {
        b->Clear();
        b->AddField(QStringLiteral("ID"), ftInteger);
        b->AddField(haupt, ftString);
        if (!zweit.isEmpty())
            b->AddField(zweit, ftString);
        if (land)
            b->AddField(QStringLiteral("RegLand"), ftString);
        // Builds the list of shown columns, for example "RegNr;VIN;RegLand". ID is carried along
        // but not shown.
        b->SetVisibleFields(haupt + (zweit.isEmpty() ? QString() : QLatin1Char(';') + zweit) +
                            (land ? QStringLiteral(";RegLand") : QString()));
        b->SetTextField(haupt);
    }
    // Uses the data module's connection where there is one, else the database by its name.
    THvbQuery q;
    if (m_dm && m_dm->Connection())
        q.SetConnection(m_dm->Connection());
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
    q.SetSQL(GetAuswahlSQL(liste, AccessList));
    // Without a tenant signed on, the select runs with tenant 0.
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant ? Mandant->Rec.Mandant : 0);
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            von->Append();
            von->FieldByName(QStringLiteral("ID"))
                .SetAsInteger(q.FieldByName(QStringLiteral("ID")).AsInteger());
            von->FieldByName(haupt).SetAsString(q.FieldByName(haupt).AsString());
            if (!zweit.isEmpty())
                von->FieldByName(zweit).SetAsString(q.FieldByName(zweit).AsString());
            if (land) {
                // The select gives the nation as a number; the list shows its text, or "UNK" where
                // there is none.
                const QString nation =
                    GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger());
                von->FieldByName(QStringLiteral("RegLand"))
                    .SetAsString(nation.isEmpty() ? QStringLiteral("UNK") : nation);
            }
        }
        q.Close();
    } else {
        // A failed select is only logged. Both lists then stay empty and the method goes on.
        Debug(q.LastErrorText(), 3);
    }
    // Copying saves a second select and guarantees that both lists have the same rows in the same
    // order.
    bis->AssignFrom(*von);
    bis->SetTextField(haupt);
    // "From" stands on the first row and "to" on the last. For an empty list both become -1, which
    // means no choice.
    von->setCurrentIndex(von->GetRecordCount() > 0 ? 0 : -1);
    bis->setCurrentIndex(bis->GetRecordCount() - 1);
}

void TfoDROVANA_EXP_Main::LadeAuswahllisten()
{
    // Override cursors are stacked, so this call needs its restore at the end; a return in between
    // would leave the wait cursor standing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int v = m_einstellungen.Variante;
    if (v == 3) {
        clbAuswahlTERVOMandanten->clear();
        // Lists the tenants as "0012 Name", all ticked at first, so that leaving the list alone
        // covers every tenant in it.
        for (const TenantChoice &t : AllTenants(m_dm ? m_dm->Connection() : nullptr)) {
            auto *item = new QListWidgetItem(
                QStringLiteral("%1 %2").arg(t.Mandant, 4, 10, QLatin1Char('0')).arg(t.Name),
                clbAuswahlTERVOMandanten);
            // The number is kept as item data, because the selection is read from there and not
            // from the padded text.
            item->setData(Qt::UserRole, t.Mandant);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            IsIntervallAbgelaufen(250, true);
        }
    } else if (v == 5) {
        // The order of these fields matches the lists 51 to 54 and the cbLinviaVon and cbLinviaBis
        // arrays. Applying and reading the selection rely on the same order, so a change must be
        // made in all three places.
        const char *felder[4] = {"RegNr", "VIN", "Matchcode", "FahrzeugNr"};
        for (int i = 0; i < 4; ++i)
            FuelleVonBisListen(cbLinviaVon[i], cbLinviaBis[i], 51 + i,
                               QString::fromLatin1(felder[i]),
                               i == 0 ? QStringLiteral("VIN") : QStringLiteral("RegNr"), true);
    } else if (v == 6) {
        FuelleVonBisListen(cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis, 1,
                           QStringLiteral("Nachname"), QStringLiteral("Vorname"), false);
        FuelleVonBisListen(cbAuswahlFahrerKartenNrVon, cbAuswahlFahrerKartenNrBis, 2,
                           QStringLiteral("Kartennummer"), QStringLiteral("Nachname"), false);
    } else {
        FuelleVonBisListen(cbNameVon, cbNameBis, 1, QStringLiteral("Nachname"),
                           QStringLiteral("Vorname"), false);
        FuelleVonBisListen(cbKartenNrVon, cbKartenNrBis, 2, QStringLiteral("Kartennummer"),
                           QStringLiteral("Nachname"), false);
        FuelleVonBisListen(cbRegNrVon, cbRegNrBis, 3, QStringLiteral("RegNr"), QString(), true);
    }
    QApplication::restoreOverrideCursor();
}

void TfoDROVANA_EXP_Main::LadeZeitbasis()
{
    tuEinstellungen einstellungen(m_dm ? m_dm->Connection() : nullptr);
    // The settings are looked up for the tenant together with the user, so two users of one tenant
    // can have different time bases.
    const TRecEinstellungenAllgemein a = einstellungen.GetEinstellungenAllgemein(
        Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
    LokaleZeit = a.Ortszeit;
    ZeitenOhneKarte = a.OhneKarteAnzeigen;
    ArchivSpeicherart = a.Archivierungsziel;
    const int v = m_einstellungen.Variante;
    if (v == 3) {
        cbAuswahlTERVOAuswertungInLokalerZeit->setChecked(LokaleZeit);
    } else if (v == 4 || v == 5) {
        // Variants 4 and 5 run in local time whatever the setting says, so the value just loaded
        // is overwritten.
        LokaleZeit = true;
        cbAuswertungInLokalerZeit->setChecked(true);
    } else if (v == 6) {
        cbAuswahlFahrerZeit->setChecked(LokaleZeit);
    } else {
        cbAuswertungInLokalerZeit->setChecked(LokaleZeit);
    }
    // Comes last, so the status bar shows the basis after that override and not the stored one.
    ZeigeStatusleiste(1, LokaleZeit ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"));
}

void TfoDROVANA_EXP_Main::SetzeAuswahl()
{
    // Has to come first: it adjusts the record to the user's level, and the lines below copy from
    // that record into the window.
    BeschraenkeEinstellungen(m_einstellungen, RecBenutzer.Stufe);
    DrovanaExp::TRecEinstellungen &e = m_einstellungen;
    // Looks up a driver by surname and first name together, since several drivers can share a
    // surname.
    const auto setzeNamen = [](QCheckBox *box, THValComboBox *von, THValComboBox *bis, int an,
                               const DrovanaExp::TRecEinstellungen &r) {
        box->setChecked(an == 1);
        Finde(von, {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")},
              {r.NameVon, r.VornameVon});
        Finde(bis, {QStringLiteral("NACHNAME"), QStringLiteral("VORNAME")},
              {r.NameBis, r.VornameBis});
    };
    const auto setzeBereich = [](QCheckBox *box, THValComboBox *von, THValComboBox *bis, int an,
                                 const QString &feld, const QString &a, const QString &b) {
        // Only the value 1 ticks the box. The from and to values are looked up even when the range
        // is switched off, so they are ready when the user ticks it.
        box->setChecked(an == 1);
        Finde(von, {feld}, {a});
        Finde(bis, {feld}, {b});
    };
    const int v = e.Variante;
    if (v == 0 || v == 1 || v == 2 || v == 4) {
        // The sort box may still be empty if its entries have not been filled yet; then no index
        // is set.
        if (cbSortierung->GetRecordCount() > 0)
            cbSortierung->setCurrentIndex(Eintrag(e.Sortierung, cbSortierung->GetRecordCount()));
        cbMandant->setCurrentIndex(Eintrag(e.Mandant, cbMandant->count()));
        setzeNamen(cbName, cbNameVon, cbNameBis, e.Name, e);
        setzeBereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, e.KartenNr,
                     QStringLiteral("KARTENNUMMER"), e.KartenNrVon, e.KartenNrBis);
        // Undoes the lock that variant 4 puts on this box further down, which would otherwise
        // remain after a change of variant.
        cbRegNr->setEnabled(true);
        setzeBereich(cbRegNr, cbRegNrVon, cbRegNrBis, e.RegNr, QStringLiteral("REGNR"), e.RegNrVon,
                     e.RegNrBis);
        cbDatum->setChecked(e.AuswahlDatum == 1);
        edDatumVon->SetValue(e.DatumVon);
        edDatumBis->SetValue(e.DatumBis);
    }
    switch (v) {
    case 0:
    case 2:
        gbOptionen->setVisible(true);
        cbMitKarten->setEnabled(true);
        // A stored value outside 0 to 2 falls back to entry 1; a stored 7 gives 1, for example.
        cbMitKarten->setCurrentIndex(e.Zeiten >= 0 && e.Zeiten < 3 ? e.Zeiten : 1);
        cbMitBeifahrer->setChecked(e.Beifahrer == 1);
        cbMitBeifahrer->setEnabled(true);
        break;
    case 1:
        gbOptionen->setVisible(false);
        break;
    // Variant 4 has fixed options. They overwrite what was applied above, so this case must stay
    // behind the common block, which has just enabled and perhaps ticked the registration box.
    case 4:
        cbRegNr->setChecked(false);
        cbRegNr->setEnabled(false);
        cbMitKarten->setCurrentIndex(0);
        cbMitKarten->setEnabled(false);
        cbMitBeifahrer->setChecked(false);
        cbMitBeifahrer->setEnabled(false);
        cbAuswertungInLokalerZeit->setChecked(true);
        cbShowEditDDD->setChecked(true);
        gbOptionen->setVisible(true);
        break;
    case 5: {
        cbAuswahlLinviaSortierung->setCurrentIndex(
            Eintrag(e.Sortierung, cbAuswahlLinviaSortierung->GetRecordCount()));
        // The arrays run in step: index 2, for example, is the matchcode in each of them. An entry
        // moved in one alone would put values into the wrong boxes.
        QCheckBox *boxen[4] = {cbRegNrAuswahlLinvia, cbVINAuswahlLinvia, cbMatchcodeAuswahlLinvia,
                               cbFahrzeugNrAuswahlLinvia};
        const int an[4] = {e.RegNr, e.VIN, e.Matchcode, e.FahrzeugNr};
        const QString feld[4] = {QStringLiteral("REGNR"), QStringLiteral("VIN"),
                                 QStringLiteral("MATCHCODE"), QStringLiteral("FAHRZEUGNR")};
        const QString von[4] = {e.RegNrVon, e.VINVon, e.MatchcodeVon, e.FahrzeugNrVon};
        const QString bis[4] = {e.RegNrBis, e.VINBis, e.MatchcodeBis, e.FahrzeugNrBis};
        for (int i = 0; i < 4; ++i)
            setzeBereich(boxen[i], cbLinviaVon[i], cbLinviaBis[i], an[i], feld[i], von[i], bis[i]);
        // Without a stored month the field keeps the date it already has.
        if (e.DatumBis > 0)
            edMonatJahrAuswahlLinVia->SetValue(e.DatumBis);
        cbKMStandKartendatenAuswahlLinvia->setChecked(e.KMStandKartendaten == 1);
        cbKMStandMassenspeicherdatenAuswahlLinvia->setChecked(e.KMStandMassenspeicherdaten == 1);
        cbKMStandHerkunftAuswahlLinvia->setCurrentIndex(Eintrag(e.KMStandHerkunft, 2));
        // The origin can only be chosen while mileages from mass-storage data are wanted, so the
        // box follows the tick set just before.
        cbKMStandHerkunftAuswahlLinvia->setEnabled(
            cbKMStandMassenspeicherdatenAuswahlLinvia->isChecked());
        break;
    }
    case 6:
        cbAuswahlFahrerSortierung->setCurrentIndex(
            Eintrag(e.Sortierung, cbAuswahlFahrerSortierung->GetRecordCount()));
        cbAuswahlFahrerMandant->setCurrentIndex(Eintrag(e.Mandant, 2));
        setzeNamen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis, e.Name, e);
        setzeBereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon,
                     cbAuswahlFahrerKartenNrBis, e.KartenNr, QStringLiteral("KARTENNUMMER"),
                     e.KartenNrVon, e.KartenNrBis);
        cbAuswahlFahrerDatum->setChecked(e.AuswahlDatum == 1);
        edAuswahlFahrerDatumVon->SetValue(e.DatumVon);
        edAuswahlFahrerDatumBis->SetValue(e.DatumBis);
        // Corrected data always starts unticked here; it is not taken from the stored record.
        cbAuswahlFahrerEditDDD->setChecked(false);
        break;
    // Variant 3 ends up here as well, so this method sets no field of its page.
    default:
        break;
    }
    ZeigeModus();
}

// Reads all four pages, whatever the variant, into one plain value. The checks, the storing and
// the reading run can then work without the window's controls.
ExportSelection TfoDROVANA_EXP_Main::Auswahl() const
{
    ExportSelection s;
    // A box without a choice gives -1, which is turned into the first entry; the tenant index
    // below is treated the same way.
    const auto sortIndex = [](const THValComboBox *b) {
        return b->currentIndex() < 0 ? 0 : b->currentIndex();
    };
    ExportGeneralPage &g = s.general;
    g.sortIndex = sortIndex(cbSortierung);
    g.tenantIndex = std::max(0, cbMandant->currentIndex());
    g.name = Namen(cbName, cbNameVon, cbNameBis);
    g.cardNumber =
        Bereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, QStringLiteral("Kartennummer"));
    g.registration = Bereich(cbRegNr, cbRegNrVon, cbRegNrBis, QStringLiteral("RegNr"));
    g.date = {cbDatum->isChecked(), edDatumVon->Value(), edDatumBis->Value()};
    g.timesIndex = cbMitKarten->currentIndex();
    g.withCoDriver = cbMitBeifahrer->isChecked();
    g.localTime = cbAuswertungInLokalerZeit->isChecked();
    g.editedData = cbShowEditDDD->isChecked();
    ExportTervoPage &t = s.tervo;
    t.sortIndex = sortIndex(cbAuswahlTERVOSortierung);
    t.tenants = cbAuswahlTERVOMandanten->isChecked();
    // Ticked tenants are collected even if the tenant filter itself is off, so a reader of the
    // list has to look at the filter flag first.
    for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
        if (clbAuswahlTERVOMandanten->item(i)->checkState() == Qt::Checked)
            t.tickedTenants << clbAuswahlTERVOMandanten->item(i)->data(Qt::UserRole).toInt();
    t.date = {cbAuswahlTERVODatum->isChecked(), edAuswahlTERVODatumVon->Value(),
              edAuswahlTERVODatumBis->Value()};
    t.localTime = cbAuswahlTERVOAuswertungInLokalerZeit->isChecked();
    t.editedData = cbAuswahlTERVOShowEditDDD->isChecked();
    t.testOutput = cbAuswahlTERVOTestAusgabe->isChecked();
    ExportLinviaPage &l = s.linvia;
    l.sortIndex = sortIndex(cbAuswahlLinviaSortierung);
    const QCheckBox *boxen[4] = {cbRegNrAuswahlLinvia, cbVINAuswahlLinvia, cbMatchcodeAuswahlLinvia,
                                 cbFahrzeugNrAuswahlLinvia};
    // Pointers to the target ranges let one loop fill all four. They must keep the order of the
    // boxes and field names beside them.
    ExportTextRange *ziele[4] = {&l.registration, &l.vin, &l.matchcode, &l.vehicleNumber};
    const char *felder[4] = {"RegNr", "VIN", "Matchcode", "FahrzeugNr"};
    for (int i = 0; i < 4; ++i)
        *ziele[i] =
            Bereich(boxen[i], cbLinviaVon[i], cbLinviaBis[i], QString::fromLatin1(felder[i]));
    l.month = edMonatJahrAuswahlLinVia->Value();
    l.odometerFromCards = cbKMStandKartendatenAuswahlLinvia->isChecked();
    l.odometerFromVehicleUnits = cbKMStandMassenspeicherdatenAuswahlLinvia->isChecked();
    l.odometerSource = cbKMStandHerkunftAuswahlLinvia->currentIndex();
    ExportDriverPage &d = s.driver;
    d.sortIndex = sortIndex(cbAuswahlFahrerSortierung);
    d.tenantIndex = std::max(0, cbAuswahlFahrerMandant->currentIndex());
    d.name = Namen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis);
    d.cardNumber = Bereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon,
                           cbAuswahlFahrerKartenNrBis, QStringLiteral("Kartennummer"));
    d.date = {cbAuswahlFahrerDatum->isChecked(), edAuswahlFahrerDatumVon->Value(),
              edAuswahlFahrerDatumBis->Value()};
    d.localTime = cbAuswahlFahrerZeit->isChecked();
    d.editedData = cbAuswahlFahrerEditDDD->isChecked();
    return s;
}

void TfoDROVANA_EXP_Main::SpeichereAuswahl()
{
    // An unattended run's preset of its page is not stored.
    const ExportSelection s = m_storedSelection ? *m_storedSelection : Auswahl();
    // Updates the record in memory first and then writes it as a whole, so a later SetzeAuswahl
    // works with the values just stored.
    storeSelectionInRecord(m_einstellungen, m_einstellungen.Variante,
                           Mandant ? Mandant->Rec.Mandant : 0, s);
    SchreibeEinstellungen(m_einstellungen, ExpEinstellungenDatei(m_opt.programDir));
}

void TfoDROVANA_EXP_Main::AuswahlGeaendert()
{
    // Filling the boxes while the window is being set up also triggers changes; before the first
    // showing these are no change by the user.
    if (!ErstmalsAngezeigt)
        return;
    // Marks the rows read so far as outdated. The flag makes the data page read again, and the
    // export stays locked because the grid no longer matches the selection.
    NeuEinlesen = true;
    AnzahlGelesen = 0;
    AnzahlGesamt = 0;
    bbExport->setEnabled(false);
    ZeigeStatus(1, QString());
    pbFortschritt->setValue(0);
    pbFortschrittMandant->setValue(0);
}

bool TfoDROVANA_EXP_Main::CheckPlausibilitaet()
{
    // Errors of the previous check must go first, or a corrected input would still be refused by
    // the result below.
    ClearFehler();
    const int v = m_einstellungen.Variante;
    const ExportSelection s = Auswahl();
    // The rules name a control by its object name, which findChild turns into the widget that the
    // message belongs to.
    for (const ExportCheckError &f : checkSelectionRanges(v, s))
        AddFehler(MessageText(f.message), findChild<QWidget *>(f.control));
    if (FrageNachEditDaten(m_einstellungen.Modus, v, s)) {
        const ExportNameRange &n = s.general.name;
        const ExportTextRange &k = s.general.cardNumber;
        // Variant 3 has its own date fields; the period for the question is worked out from those
        // or from the general page, with the time basis taken into account.
        const auto [von, bis] =
            FragezeitraumEditDaten(v == 3 ? s.tervo.date : s.general.date, LokaleZeit, Now());
        tuEditDigitaleDaten edit(m_dm ? m_dm->Connection() : nullptr);
        // A range that is switched off is passed on as empty texts instead of the values still
        // standing in its boxes.
        const bool vorhanden = edit.HatKorrekturenImZeitraum(
            Mandant ? Mandant->Rec.Mandant : 0, von, bis,
            n.on ? GetNamensSchluessel(n.surnameFrom, n.firstNameFrom) : QString(),
            n.on ? GetNamensSchluessel(n.surnameTo, n.firstNameTo) : QString(),
            k.on ? k.from : QString(), k.on ? k.to : QString(), QString(), QString(), QString());
        // The user is only asked when there are corrections in the period. A "Yes" ticks the box
        // of the page; the selection read above does not change, so a reading run has to fetch it
        // anew.
        if (vorhanden &&
            ShowUserMessage(Tr("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                               "vorhanden.\n\nSollen diese für die Auswertung berücksichtigt "
                               "werden ?"),
                            mtConfirmation, {mbYes, mbNo}) == mrYes)
            (v == 3 ? cbAuswahlTERVOShowEditDDD : cbShowEditDDD)->setChecked(true);
    }
    return KeineFehler();
}

bool TfoDROVANA_EXP_Main::PageChanging(TReiterSheet *neu)
{
    // Only the way to the data page is checked; going back to a selection page works even with
    // wrong input.
    if (neu != rsDaten)
        return true;
    if (!CheckPlausibilitaet())
        return false;
    const int v = m_einstellungen.Variante;
    // The zero timer starts the reading from the event loop, after this page change has been
    // allowed and finished. Variants 3 to 6 are not read from here but by the selection button.
    if (v >= 0 && v <= 2 && NeuEinlesen)
        QTimer::singleShot(0, this, [this] { LeseDatenStandard(); });
    return true;
}

void TfoDROVANA_EXP_Main::bbAuswahlClick(bool vonKlick)
{
    // The check also guards a start without a click, so a run with wrong input ends here in both
    // cases.
    if (!CheckPlausibilitaet())
        return;
    if (vonKlick) {
        // The flag stays set and later lets the protocol list the dates of variant 3 in any mode.
        ManuellGestartet = true;
        // What the window shows is the user's selection from now on.
        m_storedSelection.reset();
    }
    switch (m_einstellungen.Variante) {
    case 0:
    case 1:
    case 2:
        LeseDatenStandard();
        break;
    case 3:
        LeseDatenTERVO();
        break;
    case 4:
    // Variants 4 and 6 share a reader, as their rows both come straight from single events.
    case 6:
        readEventData();
        break;
    case 5:
        LeseDatenTachoKm();
        break;
    default:
        break;
    }
}

// Builds the protocol lines from the controls as they stand, with the captions and texts that the
// user sees. Ranges whose box is not ticked leave no line.
QStringList TfoDROVANA_EXP_Main::AuswahlProtokoll() const
{
    const auto ja = [](bool an) { return an ? Tr("Ja") : Tr("Nein"); };
    const auto text = [](const QComboBox *c) { return c->currentText(); };
    // Removes the "&" that marks a shortcut key, so "&Name" is logged as "Name".
    const auto caption = [](const QCheckBox *c) { return c->text().remove(QLatin1Char('&')); };
    QStringList z;
    z << Tr("Auswahl");
    const int v = m_einstellungen.Variante;
    // Prepared once for the two branches that may need it: the tenant in four digits with its
    // name, as in "- 0012 Name".
    const QString mandantZeile =
        ProtokollFortsetzung(QStringLiteral("- %1 %2")
                                 .arg(Mandant ? Mandant->Rec.Mandant : 0, 4, 10, QLatin1Char('0'))
                                 .arg(Mandant ? Mandant->Rec.Name : QString()));
    const auto namen = [&](const QCheckBox *box, const THValComboBox *von,
                           const THValComboBox *bis) {
        if (!box->isChecked())
            return;
        const auto name = [](const THValComboBox *b) {
            return Wert(b, QStringLiteral("Nachname")) + QStringLiteral(", ") +
                   Wert(b, QStringLiteral("Vorname"));
        };
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), name(von));
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), name(bis));
    };
    const auto bereich = [&](const QCheckBox *box, const THValComboBox *von,
                             const THValComboBox *bis, const QString &feld) {
        if (!box->isChecked())
            return;
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), Wert(von, feld));
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), Wert(bis, feld));
    };
    // Takes the text of the date fields and not their value, so the protocol shows the same format
    // as the window.
    const auto daten = [&](const QCheckBox *box, const TDatumEdit *von, const TDatumEdit *bis) {
        if (!box->isChecked())
            return;
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("von"), von->text());
        z << ProtokollZeile(caption(box) + QLatin1Char(' ') + Tr("bis"), bis->text());
    };
    if (v == 3) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlTERVOSortierung->GetText());
        if (cbAuswahlTERVOMandanten->isChecked()) {
            z << QStringLiteral("%1:").arg(Tr("Mandanten"));
            for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
                if (clbAuswahlTERVOMandanten->item(i)->checkState() == Qt::Checked)
                    z << QStringLiteral("- %1").arg(clbAuswahlTERVOMandanten->item(i)->text());
        } else {
            // With the tenant box unticked the run is not limited to the list, and the protocol
            // says so instead of naming the ticked entries.
            z << ProtokollZeile(Tr("Mandant"), Tr("Alle Mandanten"));
        }
        // In a mode other than 0 the dates are only logged after a start by click.
        if (m_einstellungen.Modus == 0 || ManuellGestartet)
            daten(cbAuswahlTERVODatum, edAuswahlTERVODatumVon, edAuswahlTERVODatumBis);
        for (const QCheckBox *c : {cbAuswahlTERVOAuswertungInLokalerZeit, cbAuswahlTERVOShowEditDDD,
                                   cbAuswahlTERVOTestAusgabe})
            z << ProtokollZeile(caption(c), ja(c->isChecked()));
    } else if (v == 5) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlLinviaSortierung->GetText());
        z << ProtokollZeile(Tr("Datum"), edMonatJahrAuswahlLinVia->text());
        // This heading, the two option lines and the closing word form one sentence spread over
        // several lines, so their order matters.
        z << QStringLiteral("%1: %2").arg(Tr("Optionen"), Tr("Datum/Kilometerstand aus"));
        z << QStringLiteral("- %1: %2")
                 .arg(ProtokollLabel(caption(cbKMStandKartendatenAuswahlLinvia)),
                      ja(cbKMStandKartendatenAuswahlLinvia->isChecked()));
        const QCheckBox *m = cbKMStandMassenspeicherdatenAuswahlLinvia;
        // The chosen origin is added in brackets only when this source is in use; otherwise the
        // line just says "Nein".
        z << (m->isChecked()
                  ? QStringLiteral("- %1: %2 (%3)")
                        .arg(ProtokollLabel(caption(m)), ja(true),
                             text(cbKMStandHerkunftAuswahlLinvia))
                  : QStringLiteral("- %1: %2").arg(ProtokollLabel(caption(m)), ja(false)));
        z << Tr("ermitteln");
    } else if (v == 6) {
        z << ProtokollZeile(Tr("Sortierung"), cbAuswahlFahrerSortierung->GetText());
        // The tenant is named only for entry 0, the one signed on; with all tenants chosen a
        // single name would be misleading.
        if (cbAuswahlFahrerMandant->currentIndex() == 0)
            z << mandantZeile;
        namen(cbAuswahlFahrerName, cbAuswahlFahrerNameVon, cbAuswahlFahrerNameBis);
        bereich(cbAuswahlFahrerKartenNr, cbAuswahlFahrerKartenNrVon, cbAuswahlFahrerKartenNrBis,
                QStringLiteral("Kartennummer"));
        daten(cbAuswahlFahrerDatum, edAuswahlFahrerDatumVon, edAuswahlFahrerDatumBis);
        z << Tr("Optionen");
        for (const QCheckBox *c : {cbAuswahlFahrerZeit, cbAuswahlFahrerEditDDD})
            z << ProtokollZeile(caption(c), ja(c->isChecked()));
    } else {
        z << ProtokollZeile(Tr("Sortierung"), cbSortierung->GetText());
        z << ProtokollZeile(Tr("Mandant"), text(cbMandant));
        if (cbMandant->currentIndex() == 0)
            z << mandantZeile;
        namen(cbName, cbNameVon, cbNameBis);
        bereich(cbKartenNr, cbKartenNrVon, cbKartenNrBis, QStringLiteral("Kartennummer"));
        bereich(cbRegNr, cbRegNrVon, cbRegNrBis, QStringLiteral("RegNr"));
        daten(cbDatum, edDatumVon, edDatumBis);
        // Scope, co-driver and time basis are logged for variant 0 only; variants 1, 2 and 4 end
        // with the date lines.
        if (v == 0) {
            z << ProtokollZeile(Tr("Umfang"), text(cbMitKarten));
            z << ProtokollZeile(caption(cbMitBeifahrer), ja(cbMitBeifahrer->isChecked()));
            z << ProtokollZeile(caption(cbAuswertungInLokalerZeit),
                                ja(cbAuswertungInLokalerZeit->isChecked()));
        }
    }
    return z;
}
