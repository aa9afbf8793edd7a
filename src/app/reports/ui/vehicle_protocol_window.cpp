/*
 * Gathers the selection for a vehicle protocol, tracks whether the data read still match it, and
 * shows or exports the result. buildSelection creates the pages and controls, so it has to run
 * before watchSelection and the other methods that use them. A watched change goes through
 * setChanged to the ProtocolRun, and after a reading FinishVehicleProtocolRun asks that run
 * whether the result may be printed. The free functions work on a plain TfoAbsBasis and do not
 * need this window class.
 */
#include "vehicle_protocol_window.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_TagesprotokollFahrzeug_logic.h"
#include "protocol_pages.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "vehicle_selection_box.h"
#include "vehicle_selection_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// Without a connection the settings keep the defaults of the struct.
VehicleProtocolSettings ReadVehicleProtocolSettings(const TfoAbsBasis &window,
                                                    THvbConnection *connection)
{
    VehicleProtocolSettings settings;
    if (connection) {
        tuEinstellungen einstellungen(connection);
        // A window without a client reads as client 1, the same fallback that fillVehicles and
        // fillSelection use, so settings, lists and selection agree.
        const TRecEinstellungenAllgemein rec = einstellungen.GetEinstellungenAllgemein(
            window.Mandant ? window.Mandant->Rec.Mandant : 1, window.RecBenutzer.Benutzer);
        settings.Zeitdarstellung = rec.Ortszeit ? 1 : 0;
        settings.Archivmodus = rec.Archivierungsziel;
    }
    return settings;
}

// An active access list decides alone; the user level counts just where no list is active. A user
// of level 9000 without the right is therefore refused while the list is active.
bool VehicleProtocolExportAllowed(const TfoAbsBasis &window)
{
    if (window.ACL && window.ACL->IstAktiv())
        return window.ACL->HatRecht(110, 80);
    return window.RecBenutzer.Stufe >= 5000;
}

void ResetVehicleProtocolResult(TfoAbsBasis &window, ProtocolPages &pages, ProtocolRun &run)
{
    // Comes before the early return, so a change made while the window is not displayed still
    // reaches the run.
    run.MarkChanged();
    if (!window.Angezeigt)
        return;
    pages.PrintButton()->setEnabled(false);
    pages.SetStatus(QString(), 1);
    window.SetStatusText(QString(), 2);
    pages.Progress()->setValue(0);
}

void FinishVehicleProtocolRun(TfoAbsBasis &window, ProtocolPages &pages, ProtocolRun &run,
                              int zeilen, const std::vector<VehicleJump> &sprung)
{
    pages.SetStatus(TranslateText("Dateneinlesen beendet!"), 1);
    // The run is finished before its messages and its print permission are asked for, as both
    // belong to the finished run.
    run.Finish(zeilen);
    for (const QString &meldung : run.Messages())
        window.AddFehler(meldung);
    pages.PrintButton()->setEnabled(run.PrintAllowed());
    // Jump targets are added before the data are shown, and a result that may not be printed gets
    // neither.
    if (run.PrintAllowed()) {
        for (const VehicleJump &e : sprung)
            pages.AddJump(e.RegNr + QLatin1Char(';') + e.VIN, e.Zeile);
        pages.ShowData();
    }
}

// ---------------------------------------------------------------------------------------------

TfoVehicleProtocolWindow::TfoVehicleProtocolWindow(const WindowSession &session,
                                                   THvbConnection *connection, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection),
      m_grid(std::make_unique<THStringGrid>())
{
}

TfoVehicleProtocolWindow::~TfoVehicleProtocolWindow() = default;

void TfoVehicleProtocolWindow::buildSelection(int &row)
{
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get());
    m_controls.Build(m_pages->SelectionGroup(), m_pages->SelectionGrid(), row);
}

// Needs the pages and controls of buildSelection. The controls in `eigene` are the caller's
// additions and reset the result just like the common ones.
void TfoVehicleProtocolWindow::watchSelection(std::initializer_list<QWidget *> eigene)
{
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] { m_pages->JumpToChosen(); });
    m_controls.Fahrzeuge->Changed = [this] { setChanged(); };
    connect(m_controls.cbDatum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    m_pages->WatchChanges({m_controls.cbSortierung, m_controls.cbDatum, m_controls.edDatumVon,
                           m_controls.edDatumBis, m_controls.cbMitKarten, m_controls.cbMitBeifahrer,
                           m_controls.rbOptionVIN, m_controls.rbOptionMatchcode},
                          [this] { setChanged(); });
    m_pages->WatchChanges(eigene, [this] { setChanged(); });
    // toggled fires on a later change only, so the date fields are matched to the check box once
    // here.
    updateEnabled();
}

void TfoVehicleProtocolWindow::updateEnabled()
{
    m_controls.Fahrzeuge->UpdateEnabled();
    m_controls.edDatumVon->setEnabled(m_controls.cbDatum->isChecked());
    m_controls.edDatumBis->setEnabled(m_controls.cbDatum->isChecked());
}

bool TfoVehicleProtocolWindow::ExportErlaubt() const
{
    return VehicleProtocolExportAllowed(*this);
}

// Keeps time display and archive mode in members, from which fillSelection copies them; a
// selection filled earlier would carry the previous values.
void TfoVehicleProtocolWindow::readSettings()
{
    const VehicleProtocolSettings settings = ReadVehicleProtocolSettings(*this, m_connection);
    m_zeitdarstellung = settings.Zeitdarstellung;
    m_archivmodus = settings.Archivmodus;
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitdarstellung), 1);
    m_pages->SetStatus(QString(), 1);
    m_controls.ResetSortierung();
}

void TfoVehicleProtocolWindow::fillVehicles()
{
    // Qt stacks override cursors, so this call needs exactly one restore after the lists are
    // loaded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_controls.Fahrzeuge->Fill(
        LoadVehicleSelectionLists(m_connection, Mandant ? Mandant->Rec.Mandant : 1, AccessList));
    QApplication::restoreOverrideCursor();
}

void TfoVehicleProtocolWindow::FormShow()
{
    TfoVANCustomSub::FormShow();
    // An index below 0 means that nothing is chosen. Only then is the first entry taken, so an
    // existing choice survives showing the window.
    if (m_controls.cbSortierung->currentIndex() < 0)
        m_controls.cbSortierung->setCurrentIndex(0);
    if (m_controls.cbMitKarten->currentIndex() < 0)
        m_controls.cbMitKarten->setCurrentIndex(0);
    updateEnabled();
}

void TfoVehicleProtocolWindow::AfterPropertiesLoaded()
{
    TfoVANCustomSub::AfterPropertiesLoaded();
    // The stored vehicle IDs are loaded after the base class has done its part, and the enabled
    // states follow last because they depend on what was loaded.
    m_controls.Fahrzeuge->LoadSelectedIDs(*this);
    updateEnabled();
}

void TfoVehicleProtocolWindow::setChanged()
{
    ResetVehicleProtocolResult(*this, *m_pages, protocolRun());
}

bool TfoVehicleProtocolWindow::NeedsReading() const
{
    return protocolRun().NeedsReading();
}

void TfoVehicleProtocolWindow::fillSelection(VehicleDaySelection &a) const
{
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    m_controls.Fill(a);
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    a.Deutsch = GetLanguageCode().isEmpty();
}

void TfoVehicleProtocolWindow::fillPrintTexts(VehiclePrintTexts &texte) const
{
    m_controls.FillPrintTexts(texte);
}

QStringList TfoVehicleProtocolWindow::printCaptions() const
{
    return m_controls.PrintCaptions();
}

// Declining the question leaves the run going.
void TfoVehicleProtocolWindow::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        protocolRun().Cancel();
}

void TfoVehicleProtocolWindow::exportGrid(const QString &name)
{
    // The right is checked here as well, so the export is refused whichever control calls it.
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), name);
}
