// The export run of the main window and the automatic and timed modes: the "&Export" button,
// the run of one file, the start of the configured mode with its countdown, one automatic run
// and the tick of the timed mode.
#include "fo_DROVANA_EXP_Main.h"

#include "C1050C.h"
#include "c1030c.h"
#include "fo_AbsDMBasis.h"
#include "fo_DROVANA_EXP_AutoStartDialog.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpCSV.h"
#include "un_ExpExportlauf.h"
#include "un_ExpTachoKm.h"
#include "un_ExpTageszeilen.h"
#include "uplang.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>

using namespace DrovanaExp;

namespace {

// Drives one export from the filled grid and starts the unattended runs. ExportDurchfuehren packs
// settings, selection and callbacks into structs and hands them to the free function of the same
// name; bbExportClick wraps it with button states, log and follow-up. StarteModus picks the path
// by Modus: 1 goes through StarteAutomatik at once, 2 waits for tiAutoExportTimer. Both unattended
// paths set NeuEinlesen, call bbAuswahlClick and then call bbExportClick just for variants 0 to 2.
// Abbruch and ManuellGestartet are shared state that decides whether the window closes or
// SetzeTimerStatus is called afterwards.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// True in mode 0 and, in the other modes, once ManuellGestartet is set; the presets and the
// follow-up of unattended runs depend on it.
bool TfoDROVANA_EXP_Main::VonHand() const
{
    return m_einstellungen.Modus == 0 || ManuellGestartet;
}

// vonKlick tells a user's click from the calls of the automatic paths. A click sets
// ManuellGestartet, so in modes 1 and 2 the block after the run neither closes the window nor sets
// the timer.
void TfoDROVANA_EXP_Main::bbExportClick(bool vonKlick)
{
    if (!CheckPlausibilitaet())
        return;
    if (vonKlick)
        ManuellGestartet = true;
    AnzahlExportiert = 0;
    AnzahlDatensaetze = 0;
    bbAuswahl->setEnabled(false);
    bbExport->setEnabled(false);
    bbAbbruch->setEnabled(true);
    // Cleared before the run, because the run polls it through u.abbruch.
    Abbruch = false;
    ExportDurchfuehren(0);
    SpeichereProtokoll();
    if (m_einstellungen.Modus != 0 && !Abbruch && !ManuellGestartet) {
        if (m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1)
            SchliesseNachLauf();
        else
            SetzeTimerStatus(true);
    }
    // bbExport stays disabled here; a later read run has to enable it again.
    bbAuswahl->setEnabled(true);
    bbAbbruch->setEnabled(false);
}

// Returns true only for ExportlaufErgebnis::Erfolg. The mandant argument is 0 except in the
// per-tenant run of variant 3 and goes into the naming details; k.mandant comes from the member
// Mandant, or is 1 without one.
bool TfoDROVANA_EXP_Main::ExportDurchfuehren(int mandant)
{
    const int v = m_einstellungen.Variante;
    ExportNamensangaben n;
    n.mandant = mandant;
    n.vonHand = VonHand();
    n.jetzt = m_opt.now();
    n.tervoDatum = cbAuswahlTERVODatum->isChecked();
    n.tervoBis = edAuswahlTERVODatumBis->Value();
    n.linviaMonat = edMonatJahrAuswahlLinVia->Value();
    const ExportSelection auswahl = Auswahl();
    AustauschKontext k;
    k.umfang = m_einstellungen.Umfang;
    k.mandant = Mandant ? Mandant->Rec.Mandant : 1;
    k.lokaleZeit = LokaleZeit;
    k.auswahl = auswahl.general;
    k.accessList = AccessList;
    k.standort = m_einstellungen.Standort;
    k.schaublatt = m_einstellungen.Schaublatt;
    k.option = m_einstellungen.Option;
    k.archivSpeicherart = ArchivSpeicherart;

    ExportlaufUmgebung u;
    u.verbindung = m_dm ? m_dm->Connection() : nullptr;
    u.protokoll = [this](const QString &z) { Protokoll(z); };
    u.status = [this](int art, const QString &text) { ZeigeStatus(art, text); };
    u.frageUeberschreiben = [] {
        return ShowUserMessage(Tr("Exportdatei bereits vorhanden !\n\nÜberschreiben ?"),
                               mtConfirmation, {mbYes, mbNo}) == mrYes;
    };
    u.abbruch = [this] { return Abbruch; };
    // The run is synchronous, so without this pump no click could be handled, and Abbruch could
    // not change, before it ends.
    u.pumpe = [] { QCoreApplication::processEvents(); };
    u.fortschrittStart = [this](int maximum) {
        pbFortschritt->setRange(0, std::max(0, maximum));
        pbFortschritt->setValue(0);
    };
    u.fortschrittSchritt = [this] {
        // The count is read back from the bar, which ignores values outside its range: with a
        // maximum of 10, an eleventh step leaves it at 10.
        pbFortschritt->setValue(pbFortschritt->value() + 1);
        AnzahlExportiert = pbFortschritt->value();
    };
    u.gridZeilen = std::max(0, m_grid->RowCount() - 1);
    u.mitKennzeichnung = [this](int anzahl) { return MitExportKennzeichnung(anzahl); };
    const THStringGrid &grid = *m_grid;
    // Variants without a case, 1 and 2 among them, write nothing here and give 0.
    u.csv = [v, &grid](const CsvZiel &ziel) {
        switch (v) {
        case 0:
            return ExportiereTagesprotokoll(grid, ziel);
        case 3:
            return ExportiereZeiterfassung(grid, ziel);
        case 4:
            return ExportierePersonalnummer(grid, ziel);
        case 5:
            return ExportiereTachoKm(grid, ziel);
        case 6:
            return ExportiereFahrerTaetigkeiten(grid, ziel);
        default:
            return 0;
        }
    };
    // The namespace qualifier is needed: inside the class the plain name finds this method, not
    // the free function.
    const ExportlaufBericht b =
        DrovanaExp::ExportDurchfuehren(m_einstellungen, n, k, m_exportSchluessel, u);
    AnzahlDatensaetze = b.anzahlDatensaetze;
    m_letzteExportdatei = b.datei;
    pbFortschritt->setRange(0, 100);
    return b.ergebnis == ExportlaufErgebnis::Erfolg;
}

void TfoDROVANA_EXP_Main::SchliesseNachLauf()
{
    // The window closes once the run has returned to the message loop.
    QTimer::singleShot(0, this, [this] { close(); });
}

// Stopping the timer first keeps it from firing again while the start dialog or the run processes
// events.
void TfoDROVANA_EXP_Main::tiAutoStartTimer()
{
    tiAutoStart->stop();
    StarteModus(true);
}

// The erster flag matters in mode 1 only, where tag 1 lets StarteAutomatik show the start dialog.
// A mode outside 0 to 2 changes nothing.
void TfoDROVANA_EXP_Main::StarteModus(bool erster)
{
    switch (m_einstellungen.Modus) {
    case 0:
        ManuellGestartet = true;
        tiAutoExport->stop();
        m_autoExportTag = 0;
        break;
    case 1:
        ManuellGestartet = false;
        tiAutoExport->stop();
        m_autoExportTag = erster ? 1 : 0;
        StarteAutomatik();
        break;
    case 2:
        ManuellGestartet = false;
        m_autoExportTag = 0;
        SetzeTimerStatus(true);
        break;
    default:
        break;
    }
}

// When the dialog is not shown, Abbruch keeps its earlier value, and a true value stops the
// automatic run here.
void TfoDROVANA_EXP_Main::StarteAutomatik()
{
    if (LanguageCode().isEmpty()) {
        if (m_autoExportTag == 1)
            Abbruch = ZeigeAutoStartDialog();
        m_autoExportTag = 0;
    }
    if (!Abbruch)
        FuehreAutoExportAus();
}

// Returns true if the start was cancelled. A callback set in m_opt replaces the dialog.
bool TfoDROVANA_EXP_Main::ZeigeAutoStartDialog()
{
    if (m_opt.autoStartDialog)
        return m_opt.autoStartDialog(m_einstellungen);
    TfoDROVANA_EXP_AutoStartDialog dialog(session(), m_einstellungen, this);
    dialog.Execute();
    return dialog.Abgebrochen();
}

void TfoDROVANA_EXP_Main::applyAutomaticSelection()
{
    if (VonHand() || m_einstellungen.Variante != 3)
        return;
    // Every tenant, and the period of this run counted from today.
    for (int i = 0; i < clbAuswahlTERVOMandanten->count(); ++i)
        clbAuswahlTERVOMandanten->item(i)->setCheckState(Qt::Checked);
    const auto [von, bis] = BerechneZeitraum(m_einstellungen.ModusZeitraum,
                                             m_einstellungen.ModusZeitraumAb, m_opt.now());
    // With ModusZeitraum 0 the date controls stay as they are. floor drops the time of day:
    // 45000.75 becomes 45000.
    if (m_einstellungen.ModusZeitraum > 0) {
        cbAuswahlTERVODatum->setChecked(true);
        edAuswahlTERVODatumVon->SetValue(std::floor(von));
        edAuswahlTERVODatumBis->SetValue(std::floor(bis));
    }
}

void TfoDROVANA_EXP_Main::FuehreAutoExportAus()
{
    applyAutomaticSelection();
    // Without this, BeginneLeselauf returns at once after an earlier successful read, and no new
    // data is read.
    NeuEinlesen = true;
    bbAuswahlClick(false);
    const int v = m_einstellungen.Variante;
    if (AnzahlGelesen <= 0) {
        if (!Abbruch && m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1) {
            SpeichereProtokoll();
            SchliesseNachLauf();
        }
        return;
    }
    // Variants 3 to 6 export inside their own read methods, so exporting them here too would run
    // the export twice.
    if (v >= 0 && v <= 2)
        bbExportClick(false);
}

void TfoDROVANA_EXP_Main::tiAutoExportTimer()
{
    const TDateTime jetzt = m_opt.now();
    // The day comes from Datum and the time from ModusUhrzeit: Datum 45000.3 with time 0.5 falls
    // due at 45000.5, noon of that day.
    const TDateTime faellig =
        std::floor(m_einstellungen.Datum) +
        (m_einstellungen.ModusUhrzeit - std::floor(m_einstellungen.ModusUhrzeit));
    if (faellig > jetzt) {
        ZeigeStatus(2, Tr("Aktuelles Datum/Uhrzeit: %1 Nächster Export um: %2:00 Dauer: %3")
                           .arg(FormatDateTimePattern(GetDatumZeitSekFormat(), jetzt),
                                FormatDateTimePattern(GetDatumZeitFormat(), faellig),
                                FormatDateTimePattern(GetZeitSekFormat(), faellig - jetzt)));
        return;
    }
    // The run processes events, so a timer left active could start a second run inside the first.
    tiAutoExport->stop();
    ZeigeStatus(3, Tr("Export wird durchgeführt. Bitte warten..."));
    applyAutomaticSelection();
    NeuEinlesen = true;
    bbAuswahlClick(false);
    const int v = m_einstellungen.Variante;
    if (AnzahlGelesen > 0 && v >= 0 && v <= 2)
        bbExportClick(false);
    // Datum moves on one day from the stored date, not from today; after an abort it stays, so the
    // same date remains set.
    if (!Abbruch)
        m_einstellungen.Datum = std::floor(m_einstellungen.Datum) + 1;
    SetzeTimerStatus(true);
}

bool TfoDROVANA_EXP_Main::AutoExportAktiv() const
{
    return tiAutoExport->isActive();
}
