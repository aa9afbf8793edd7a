// The reading runs of the export program's main window: the selects of the configured
// variant read into the event list, the grid rows built from it, and the outcome shown.
#include "fo_DROVANA_EXP_Main.h"

#include "C1050C.h"
#include "c1010c.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "c1070c.h"
#include "fo_AbsDMBasis.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ExpKmSchritte.h"
#include "un_ExpLeselauf.h"
#include "un_ExpProtokoll.h"
#include "un_ExpTachoKm.h"
#include "un_ExpTageszeilen.h"
#include "un_ExpZeilen.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace DrovanaExp;

namespace {

// Reads the data of the configured variant and turns it into grid rows. Each read method returns
// unless the variant is its own, calls BeginneLeselauf, runs the steps of m_lauf, has the rows
// built into m_grid and ends through finishReadRun; LeseDatenTERVO does its own clean-up instead.
// BeginneLeselauf copies the selection, so the presets of unattended runs must be applied before
// it. Variant 3 exports tenant by tenant from here, variants 4 to 6 do so when unattended, and 0
// to 2 leave the export to the caller. Abbruch is checked between steps.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// Returns false, with nothing changed, when the data already read is still current; the caller
// must then leave as well. After true the caller has to reach the matching clean-up on every path,
// because the wait cursor is pushed and the buttons are disabled here.
bool TfoDROVANA_EXP_Main::BeginneLeselauf()
{
    if (!NeuEinlesen)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbExport, bbClose,
                                                       static_cast<QWidget *>(rsAuswahl),
                                                       static_cast<QWidget *>(rsAuswahlFahrer)})
        if (w)
            w->setEnabled(false);
    bbAbbruch->setEnabled(true);
    Abbruch = false;
    // The keys belong to the previous read. ExportDurchfuehren passes this member on, so old keys
    // must not survive into a run that reads nothing.
    m_exportSchluessel.clear();
    // A busy bar while the selects run.
    pbFortschritt->setRange(0, 0);
    pbFortschritt->setValue(0);
    LoescheDatenGrid(true);
    SchreibeProtokollKopf();
    AnzahlGelesen = 0;
    AnzahlGesamt = 0;
    ZeigeStatus(2, Tr("Daten werden eingelesen! Bitte warten ..."));

    const int v = m_einstellungen.Variante;
    // The activities by personnel number and the mileages are evaluated in local time.
    if (v == 4 || v == 5)
        LokaleZeit = true;
    // A new object for each run, so no events, keys or counters of the last run carry over.
    // References into the old m_lauf end here.
    m_lauf = std::make_unique<ExportLeselauf>(m_dm ? m_dm->Connection() : nullptr);
    m_lauf->Kontext.variante = v;
    m_lauf->Kontext.umfang = m_einstellungen.Umfang;
    m_lauf->Kontext.mandant = Mandant ? Mandant->Rec.Mandant : 0;
    m_lauf->Kontext.lokaleZeit = LokaleZeit;
    // A copy of the selection as it stands now; changes made to the controls afterwards do not
    // reach this run.
    m_lauf->Auswahl = Auswahl();
    m_lauf->Ereignisse.Variante = v;
    // currentIndex is -1 when nothing is chosen, which becomes sort order 0.
    m_lauf->Ereignisse.Sortierung = std::max(0, cbSortierung->currentIndex());
    m_lauf->Ereignisse.LokaleZeit = LokaleZeit;
    m_lauf->Leser.ArchivSpeicherart = ArchivSpeicherart;
    if (Mandant && !Mandant->Rec.ArchivVerzeichnis.isEmpty())
        m_lauf->Leser.ArchivVerzeichnis = ExpandArchivPfad(Mandant->Rec.ArchivVerzeichnis);
    m_lauf->Leser.MitUnbekanntenZeiten = MitUnbekanntenZeiten(v, ZeitenOhneKarte);
    // A text enters the error list once, but each occurrence is logged: the same message from
    // three files gives one error and three log lines.
    m_lauf->Leser.AddFehler = [this](const QString &text) {
        if (!Fehlertexte().contains(text))
            AddFehler(text);
        Protokoll(text);
    };
    m_lauf->Abbruch = [this] { return Abbruch; };
    m_lauf->Pumpe = [] { QCoreApplication::processEvents(); };
    m_lauf->Protokoll = [this](const QString &z) { Protokoll(z); };
    return true;
}

// Counterpart of BeginneLeselauf, to be called after failure and abort too. zeilen is the number
// of rows built; hoehen holds the text lines per row and may be empty, in which case the row
// heights stay as they are.
void TfoDROVANA_EXP_Main::finishReadRun(int zeilen, const std::vector<int> &hoehen)
{
    AnzahlGelesen = m_lauf ? m_lauf->AnzahlGelesen : 0;
    // Callers that export must do so after this call, since the export takes its keys from
    // m_exportSchluessel.
    if (m_lauf)
        m_exportSchluessel = m_lauf->ExportSchluessel;
    AnzahlZeilen = zeilen;
    // Data row r sits at section r + 1, after the heading row. Each text line gets 20 pixels:
    // hoehen[0] = 3 makes section 1 60 pixels high.
    for (int r = 0; r < int(hoehen.size()); ++r)
        if (hoehen[r] > 1)
            sgDaten->verticalHeader()->resizeSection(r + 1, 20 * hoehen[r]);
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    ZeigeStatus(1, Tr("Dateneinlesen beendet!"));
    const QString datenauswahl = Tr("Datenauswahl");
    // Abort is tested first, so rows built before it do not enable the export.
    if (Abbruch) {
        bbExport->setEnabled(false);
        AddFehler(MessageText(67));
        Protokoll(ProtokollZeile(datenauswahl, MessageText(67)));
    } else if (zeilen > 0) {
        bbExport->setEnabled(true);
        pcSeiten->SelectPage(rsDaten);
        // Only a read that gave rows counts as current. After an abort or an empty result the flag
        // stays true, and the next request reads again.
        NeuEinlesen = false;
    } else {
        bbExport->setEnabled(false);
        AddFehler(MessageText(111));
        Protokoll(ProtokollZeile(datenauswahl, MessageText(111)));
        if (m_einstellungen.Variante >= 4)
            ZeigeStatus(1, Tr("Bitte Protokoll kontrollieren"));
    }
    // bbExport is missing from this list because the outcome above has already set its state.
    for (QWidget *w :
         std::initializer_list<QWidget *>{bbAuswahl, bbClose, static_cast<QWidget *>(rsAuswahl),
                                          static_cast<QWidget *>(rsAuswahlFahrer)})
        if (w)
            w->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

// Handles variants 0 to 2. Variant 0 reads days, edited digital data if ticked, and charts;
// variant 1 reads charts only; variant 2 reads days and, if ticked, edited data. Each step runs
// only if the one before succeeded and no abort came in between.
void TfoDROVANA_EXP_Main::LeseDatenStandard()
{
    const int v = m_einstellungen.Variante;
    if (v < 0 || v > 2)
        return;
    if (!BeginneLeselauf())
        return;
    bool ok = true;
    if (v == 0) {
        ok = m_lauf->LeseTage(0);
        if (ok && !Abbruch && cbShowEditDDD->isChecked())
            ok = m_lauf->LeseEditDigitaleDaten(0);
        if (ok && !Abbruch)
            ok = m_lauf->LeseSchaublaetter(0);
    } else if (v == 1)
        ok = m_lauf->LeseSchaublaetter(0);
    else {
        ok = m_lauf->LeseTage(0);
        if (ok && !Abbruch && cbShowEditDDD->isChecked())
            ok = m_lauf->LeseEditDigitaleDaten(0);
    }
    // A failed read skips the row building, so finishReadRun gets 0 rows and adds the message for
    // an empty result to this error, unless the run was aborted.
    if (!ok)
        AddFehler(m_lauf->Fehlertext());
    std::vector<int> hoehen;
    int zeilen = 0;
    if (ok) {
        m_tage->LokaleZeit = LokaleZeit;
        m_tage->abbruch = [this] { return Abbruch; };
        // Only the driver rows of variants 1 and 2 report heights; for variant 0 the vector stays
        // empty.
        zeilen = v == 0 ? m_tage->BildeFahrzeugTageszeilen(m_lauf->Ereignisse.Ereignisse(), *m_grid)
                        : m_tage->BildeFahrerTageszeilen(m_lauf->Ereignisse.Ereignisse(), *m_grid,
                                                         &hoehen);
    }
    finishReadRun(zeilen, hoehen);
}

// Handles variants 4 and 6, which share the row builder but differ in the checkbox for edited data
// and in the charts, which only variant 6 reads.
void TfoDROVANA_EXP_Main::readEventData()
{
    const int v = m_einstellungen.Variante;
    if (v != 4 && v != 6)
        return;
    // The preset changes the controls, so it has to run before BeginneLeselauf copies the
    // selection.
    if (!VonHand())
        applyEventPreset(v);
    if (!BeginneLeselauf())
        return;
    const bool editiert = v == 4 ? cbShowEditDDD->isChecked() : cbAuswahlFahrerEditDDD->isChecked();
    bool ok = m_lauf->LeseTage(0);
    if (ok && !Abbruch && editiert)
        ok = m_lauf->LeseEditDigitaleDaten(0);
    if (ok && !Abbruch && v == 6)
        ok = m_lauf->LeseSchaublaetter(0);
    if (!ok)
        AddFehler(m_lauf->Fehlertext());
    std::vector<int> hoehen;
    int zeilen = 0;
    if (ok && !Abbruch) {
        EreignisZeilenOptionen o;
        o.variante = v;
        o.lokaleZeit = LokaleZeit;
        // The range is taken from the run's own copy of the selection, so rows are filtered by the
        // same dates that were given to the read.
        const ExportDateRange &d = DateRangeOf(m_lauf->Auswahl, v);
        o.datumFilter = d.on;
        o.datumVon = d.from;
        o.datumBis = d.to;
        o.abbruch = [this] { return Abbruch; };
        zeilen = buildEventRows(o, m_lauf->Ereignisse.Ereignisse(), *m_grid, &hoehen);
        AnzahlGesamt += m_lauf->AnzahlGelesen;
    }
    finishReadRun(zeilen, hoehen);
    // An unattended run exports at once.
    const bool exportieren = !VonHand() && !Abbruch && zeilen > 0;
    if (exportieren) {
        AnzahlExportiert = AnzahlDatensaetze = 0;
        ExportDurchfuehren(0);
    }
    if (v == 4) {
        if (exportieren)
            finishUnattended();
        return;
    }
    // The driver protocol keeps its log unsaved here and closes or waits for the next run,
    // with or without rows.
    if (VonHand())
        return;
    if (m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1 && !Abbruch)
        SchliesseNachLauf();
    else
        SetzeTimerStatus(true);
}

// Reads, builds and exports one ticked tenant after the other. The grid and m_lauf are reused for
// each tenant, so a tenant's export must finish before the next one is read. A failed read adds
// its error and the loop goes on. NeuEinlesen is not cleared here, so the next request reads
// again.
void TfoDROVANA_EXP_Main::LeseDatenTERVO()
{
    if (m_einstellungen.Variante != 3 || !BeginneLeselauf())
        return;
    rsAuswahlTERVO->setEnabled(false);
    const int anzahl = clbAuswahlTERVOMandanten->count();
    // The maximum is at least 1, because a range of 0 to 0 would turn the bar into a busy
    // indicator.
    pbFortschrittMandant->setRange(0, std::max(anzahl, 1));
    pbFortschrittMandant->setValue(0);
    const bool zeitraumZeilen = !ManuellGestartet && m_einstellungen.Modus != 0;
    for (int i = 0; i < anzahl && !Abbruch; ++i) {
        pbFortschrittMandant->setValue(i + 1);
        const QListWidgetItem *eintrag = clbAuswahlTERVOMandanten->item(i);
        const int mandant = eintrag->data(Qt::UserRole).toInt();
        // Unticked entries and entries without a positive tenant number are passed over, though
        // the tenant bar has already moved on for them.
        if (eintrag->checkState() != Qt::Checked || mandant <= 0)
            continue;
        LoescheDatenGrid(false);
        // Drops the previous tenant's data, which would otherwise be mixed into this tenant's rows
        // and counter.
        m_lauf->Clear();
        Protokoll(ProtokollZeile(Tr("Mandant"), eintrag->text()));
        if (zeitraumZeilen) {
            // The checkbox caption serves as the log label, so the ampersand that marks its
            // keyboard shortcut is removed.
            const QString datum = cbAuswahlTERVODatum->text().remove(QLatin1Char('&'));
            Protokoll(ProtokollZeile(Tr("Zeitraum"),
                                     TranslateText(ZeitraumText(m_einstellungen.ModusZeitraum))));
            Protokoll(ProtokollZeile(datum + QLatin1Char(' ') + Tr("von"),
                                     edAuswahlTERVODatumVon->text()));
            Protokoll(ProtokollZeile(datum + QLatin1Char(' ') + Tr("bis"),
                                     edAuswahlTERVODatumBis->text()));
        }
        // The number is padded to four digits, so tenant 12 appears as 0012.
        ZeigeStatus(2, Tr("Daten werden für Mandant %1 eingelesen! Bitte warten ...")
                           .arg(mandant, 4, 10, QLatin1Char('0')));
        bool ok = m_lauf->LeseTage(mandant);
        if (ok && !Abbruch && cbAuswahlTERVOShowEditDDD->isChecked())
            ok = m_lauf->LeseEditDigitaleDaten(mandant);
        if (ok && !Abbruch)
            ok = m_lauf->LeseSchaublaetter(mandant);
        if (!ok)
            AddFehler(m_lauf->Fehlertext());
        if (!Abbruch && m_lauf->AnzahlGelesen > 0) {
            AnzahlGesamt += m_lauf->AnzahlGelesen;
            EreignisZeilenOptionen o;
            o.variante = 3;
            o.lokaleZeit = LokaleZeit;
            o.datumFilter = cbAuswahlTERVODatum->isChecked();
            o.datumVon = m_lauf->Auswahl.tervo.date.from;
            o.datumBis = m_lauf->Auswahl.tervo.date.to;
            o.abbruch = [this] { return Abbruch; };
            std::vector<int> hoehen;
            AnzahlZeilen = buildEventRows(o, m_lauf->Ereignisse.Ereignisse(), *m_grid, &hoehen);
            // Must be set before the export below, which reads the member; finishReadRun does not
            // run for this variant.
            m_exportSchluessel = m_lauf->ExportSchluessel;
            if (AnzahlZeilen > 0) {
                // A callback in m_opt takes the place of the built-in export for this tenant.
                if (m_opt.exportTenant)
                    m_opt.exportTenant(*this, mandant);
                else
                    ExportDurchfuehren(mandant);
            }
        } else if (m_lauf->AnzahlGelesen == 0) {
            Protokoll(Tr("=> Mandant %1: Keine Daten zum Exportieren vorhanden")
                          .arg(mandant, 4, 10, QLatin1Char('0')));
            ZeigeStatus(1, Tr("Bitte Protokoll kontrollieren"));
        }
        Protokoll(QString());
    }
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    if (Abbruch) {
        AddFehler(MessageText(67));
        Protokoll(ProtokollZeile(Tr("Datenauswahl"), MessageText(67)));
    } else {
        // The sum over all tenants decides: 0 records for one tenant and 30 for another give 30
        // and the first text.
        ZeigeStatus(1, AnzahlGesamt > 0 ? Tr("Bitte Protokoll kontrollieren")
                                        : Tr("Export nicht erfolgreich. Bitte Protokoll "
                                             "kontrollieren"));
    }
    if (m_einstellungen.Modus == 0 || ManuellGestartet)
        pcSeiten->SelectPage(rsProtokoll);
    // bbExport stays disabled, since each tenant has already been exported inside the loop.
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose,
                                                       static_cast<QWidget *>(rsAuswahlTERVO)})
        w->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    SpeichereProtokoll();
    if (m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1 && !Abbruch &&
        !ManuellGestartet)
        SchliesseNachLauf();
    else
        SetzeTimerStatus(true);
}

// Handles variant 5 for one month. The rows are built from the vehicles read, then improved first
// from card data and then from vehicle-unit data. Unattended, it exports even with 0 rows, unlike
// readEventData.
void TfoDROVANA_EXP_Main::LeseDatenTachoKm()
{
    if (m_einstellungen.Variante != 5)
        return;
    if (!VonHand())
        applyMileagePreset();
    if (!BeginneLeselauf())
        return;
    const ExportLinviaPage &seite = m_lauf->Auswahl.linvia;
    // Has to follow BeginneLeselauf, which sets LokaleZeit to true for this variant and so affects
    // how the month is formed.
    const TachoKmMonat monat = TachoKmMonat::Von(seite.month, LokaleZeit);
    const bool ok = m_lauf->LeseFahrzeuge(monat, seite.sortIndex);
    if (!ok)
        AddFehler(m_lauf->Fehlertext());
    int zeilen = 0;
    if (ok && !Abbruch && m_lauf->AnzahlGelesen > 0) {
        AnzahlGesamt += m_lauf->AnzahlGelesen;
        zeilen = BildeTachoKmZeilen(m_lauf->Ereignisse, monat, *m_grid);
        // The card and vehicle-unit downloads improve the rows in place.
        TachoKmSchritte k;
        k.verbindung = m_dm ? m_dm->Connection() : nullptr;
        // Points into m_lauf, so k must not be used after the next read run replaces that object.
        k.leser = &m_lauf->Leser;
        k.monat = monat;
        k.mandant = Mandant ? Mandant->Rec.Mandant : 0;
        k.accessList = m_lauf->Kontext.accessList;
        k.ausKartendaten = seite.odometerFromCards;
        k.ausMassenspeicher = seite.odometerFromVehicleUnits;
        k.herkunftModus = seite.odometerSource;
        // Without the registration filter both limits keep their default values.
        if (seite.registration.on) {
            k.vonRegNr = seite.registration.from;
            k.bisRegNr = seite.registration.to;
        }
        k.abbruch = [this] { return Abbruch; };
        k.pumpe = [] { QCoreApplication::processEvents(); };
        k.protokoll = [this](const QString &z) { Protokoll(z); };
        k.status = [this](int art, const QString &text) { ZeigeStatus(art, text); };
        k.fortschritt = [this](int wert, int maximum) {
            pbFortschritt->setRange(0, std::max(maximum, 1));
            pbFortschritt->setValue(wert);
        };
        k.jetzt = m_opt.now;
        // A failure here is recorded, but the updates below still run unless the user aborted.
        if (!ErmittleKMStandKartendaten(k))
            AddFehler(k.fehler);
        if (!Abbruch)
            AktualisiereKMStandKartendaten(k, *m_grid, zeilen);
        if (!Abbruch)
            AktualisiereKMStandMassenspeicher(k, *m_grid, zeilen);
    }
    const bool abgebrochen = Abbruch;
    finishReadRun(zeilen, {});
    // The mileage export may always be exported, with or without rows.
    bbExport->setEnabled(true);
    if (!abgebrochen && zeilen == 0)
        ZeigeStatus(1, Tr("Bitte Protokoll kontrollieren"));
    if (!VonHand() && !abgebrochen) {
        AnzahlExportiert = AnzahlDatensaetze = 0;
        ExportDurchfuehren(0);
        // Checks Abbruch again itself, so an abort during the export also prevents the closing and
        // the timer call.
        finishUnattended();
    }
}

// Must run before BeginneLeselauf, and saves the selection before changing the first control.
void TfoDROVANA_EXP_Main::applyMileagePreset()
{
    // The whole fleet for the month before, with both sources; the stored page stays as it was.
    keepStoredSelection();
    if (cbAuswahlLinviaSortierung->count() > 0)
        cbAuswahlLinviaSortierung->setCurrentIndex(cbAuswahlLinviaSortierung->count() - 1);
    for (QCheckBox *box : {cbRegNrAuswahlLinvia, cbVINAuswahlLinvia, cbMatchcodeAuswahlLinvia,
                           cbFahrzeugNrAuswahlLinvia})
        box->setChecked(false);
    const QDate heute = DateTimeToQDateTime(m_opt.now ? m_opt.now() : Now()).date();
    // One day before the first of this month is the last day of the month before, also across a
    // year end: 15 March 2024 gives 29 February 2024, and 10 January 2025 gives 31 December 2024.
    const QDate vormonat = QDate(heute.year(), heute.month(), 1).addDays(-1);
    edMonatJahrAuswahlLinVia->SetValue(
        EncodeDateTime(vormonat.year(), vormonat.month(), vormonat.day()) + EndOfDayTime());
    cbKMStandKartendatenAuswahlLinvia->setChecked(true);
    cbKMStandMassenspeicherdatenAuswahlLinvia->setChecked(true);
    AuswahlGeaendert();
}

// Variant 6 gets the first sort order, no filters and edited data switched on. Variant 4 only
// loses its filters; its checkbox for edited data keeps its state.
void TfoDROVANA_EXP_Main::applyEventPreset(int variante)
{
    keepStoredSelection();
    // Unticking a box runs its toggle handler, which disables its edits.
    if (variante == 6) {
        if (cbAuswahlFahrerSortierung->count() > 0)
            cbAuswahlFahrerSortierung->setCurrentIndex(0);
        for (QCheckBox *box : {cbAuswahlFahrerName, cbAuswahlFahrerKartenNr, cbAuswahlFahrerDatum})
            box->setChecked(false);
        cbAuswahlFahrerEditDDD->setChecked(true);
    } else {
        for (QCheckBox *box : {cbName, cbKartenNr, cbRegNr, cbDatum})
            box->setChecked(false);
    }
    AuswahlGeaendert();
}

// Saves the selection only if none is stored yet. In timed mode the presets run again for each
// export, and a second save would replace the user's selection with the preset values.
void TfoDROVANA_EXP_Main::keepStoredSelection()
{
    if (!m_storedSelection)
        m_storedSelection = Auswahl();
}

// Follow-up of an unattended export. After a manual start or an abort it does nothing, so the log
// is not saved here and the window stays open. The log is saved before the close is scheduled.
void TfoDROVANA_EXP_Main::finishUnattended()
{
    if (VonHand() || Abbruch)
        return;
    SpeichereProtokoll();
    if (m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1)
        SchliesseNachLauf();
    else
        SetzeTimerStatus(true);
}
