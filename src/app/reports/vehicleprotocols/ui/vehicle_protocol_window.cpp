/*
 * Guides a protocol window from a changed selection to a finished reading. A change in a watched
 * control ends in setChanged, which marks the run and clears the shown state; readChanged then
 * reads only if the run asks for it, and finishReading closes the run and shows the data. The run
 * itself belongs to the derived window and is reached through protocolRun. A derived window must
 * set m_pages and call bindSelection before watchSelection, readSettings or updateEnabled, since
 * these use the stored pointers unchecked.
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

VehicleProtocolSettings ReadVehicleProtocolSettings(const TfoAbsBasis &window,
                                                    THvbConnection *connection)
{
    VehicleProtocolSettings settings;
    if (connection) {
        tuEinstellungen einstellungen(connection);
        // A window without a tenant reads the settings of tenant 1, the same fallback that
        // fillVehicles and fillSelection use, so settings, lists and selection refer to one
        // tenant.
        const TRecEinstellungenAllgemein rec = einstellungen.GetEinstellungenAllgemein(
            window.Mandant ? window.Mandant->Rec.Mandant : 1, window.RecBenutzer.Benutzer);
        settings.Zeitdarstellung = rec.Ortszeit ? 1 : 0;
        settings.Archivmodus = rec.Archivierungsziel;
    }
    return settings;
}

bool VehicleProtocolExportAllowed(const TfoAbsBasis &window)
{
    // An active organisation structure decides alone: a user of level 9000 without the right is
    // refused there, although the level would be enough in the other case.
    if (window.ACL && window.ACL->IstAktiv())
        return window.ACL->HatRecht(110, 80);
    return window.RecBenutzer.Stufe >= 5000;
}

void ResetVehicleProtocolResult(TfoAbsBasis &window, ProtocolPages &pages, ProtocolRun &run)
{
    // The run is marked before the test for a shown window, so a change made while the window is
    // still being set up also leads to a new reading. Only the display is left alone then.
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
    // The run gets its row count before its messages and its print permission are asked for.
    run.Finish(zeilen);
    for (const QString &meldung : run.Messages())
        window.AddFehler(meldung);
    pages.PrintButton()->setEnabled(run.PrintAllowed());
    if (run.PrintAllowed()) {
        // Each jump entry is labelled with registration and VIN, so "AB 12" and "W1" become "AB
        // 12;W1", and leads to the grid row in Zeile. When the run does not allow printing, no
        // jumps are added and the data page is not brought up.
        for (const VehicleJump &e : sprung)
            pages.AddJump(e.RegNr + QLatin1Char(';') + e.VIN, e.Zeile);
        pages.ShowData();
    }
}

// ---------------------------------------------------------------------------------------------

template <class Window>
VehicleProtocolFrame<Window>::VehicleProtocolFrame(const WindowSession &session,
                                                   THvbConnection *connection, QWidget *parent)
    : Window(session, parent), m_connection(connection), m_grid(std::make_unique<THStringGrid>())
{
}

// Defined here and not in the header, which only forward declares THStringGrid: the unique_ptr
// needs the complete type to delete the grid.
template <class Window> VehicleProtocolFrame<Window>::~VehicleProtocolFrame() = default;

template <class Window>
void VehicleProtocolFrame<Window>::bindSelection(QComboBox *sortierung,
                                                 VehicleSelectionBox *fahrzeuge, QCheckBox *datum,
                                                 std::initializer_list<QWidget *> datumsfelder)
{
    // The frame only keeps these pointers and does not delete the widgets.
    m_sortierung = sortierung;
    m_fahrzeuge = fahrzeuge;
    m_datum = datum;
    m_datumsfelder.assign(datumsfelder);
}

template <class Window>
void VehicleProtocolFrame<Window>::watchSelection(std::initializer_list<QWidget *> eigene)
{
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    QObject::connect(m_pages->JumpList(), &QComboBox::activated, this,
                     [this] { m_pages->JumpToChosen(); });
    m_fahrzeuge->Changed = [this] { setChanged(); };
    // The date box is connected twice: here for enabling its fields, and through WatchChanges
    // below for marking the selection changed.
    QObject::connect(m_datum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    const auto changed = [this] { setChanged(); };
    m_pages->WatchChanges({m_sortierung, m_datum}, changed);
    // The fields are kept in a vector, while WatchChanges is given brace lists, so they are handed
    // over one by one.
    for (QWidget *w : m_datumsfelder)
        m_pages->WatchChanges({w}, changed);
    m_pages->WatchChanges(eigene, changed);
    // The toggled signal comes only with a change, so the initial state of the fields has to be
    // set once by hand.
    updateEnabled();
}

template <class Window> void VehicleProtocolFrame<Window>::updateEnabled()
{
    m_fahrzeuge->UpdateEnabled();
    for (QWidget *w : m_datumsfelder)
        w->setEnabled(m_datum->isChecked());
}

template <class Window> bool VehicleProtocolFrame<Window>::ExportErlaubt() const
{
    return VehicleProtocolExportAllowed(*this);
}

template <class Window> void VehicleProtocolFrame<Window>::readSettings()
{
    const VehicleProtocolSettings settings = ReadVehicleProtocolSettings(*this, m_connection);
    m_zeitdarstellung = settings.Zeitdarstellung;
    m_archivmodus = settings.Archivmodus;
    // Members of the base are reached through `this->` because the base is a template parameter;
    // the plain name would not be looked up there.
    this->SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitdarstellung), 1);
    m_pages->SetStatus(QString(), 1);
    // This refills the box and selects its first entry, so a sort order chosen earlier is lost.
    VehicleSelectionBox::FillSortOrders(m_sortierung);
}

template <class Window> void VehicleProtocolFrame<Window>::fillVehicles()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fahrzeuge->Fill(LoadVehicleSelectionLists(
        m_connection, this->Mandant ? this->Mandant->Rec.Mandant : 1, this->AccessList));
    QApplication::restoreOverrideCursor();
}

template <class Window> void VehicleProtocolFrame<Window>::FormShow()
{
    Window::FormShow();
    if (m_sortierung->currentIndex() < 0)
        m_sortierung->setCurrentIndex(0);
    updateEnabled();
}

template <class Window> void VehicleProtocolFrame<Window>::AfterPropertiesLoaded()
{
    Window::AfterPropertiesLoaded();
    // The chosen vehicle IDs are not held by a widget and are therefore loaded separately, after
    // the base class has done its part. The enabling is then matched to the boxes as they stand.
    m_fahrzeuge->LoadSelectedIDs(*this);
    updateEnabled();
}

template <class Window> void VehicleProtocolFrame<Window>::setChanged()
{
    ResetVehicleProtocolResult(*this, *m_pages, protocolRun());
}

template <class Window> bool VehicleProtocolFrame<Window>::NeedsReading() const
{
    return protocolRun().NeedsReading();
}

template <class Window>
bool VehicleProtocolFrame<Window>::readChanged(const std::function<void()> &lesen)
{
    // True without a reading tells the caller that the rows in the grid still belong to the
    // current selection.
    if (!protocolRun().NeedsReading())
        return true;
    if (!this->CheckPlausibilitaet())
        return false;
    // The object has to be a named local: it lives until the method returns and so spans the call
    // of `lesen`. A temporary would end the pages' run before the first row is read.
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrzeuge"), 0);
    ShowSelectedRecords(*this, 0);
    // Old rows go before `lesen` starts, so rows of two selections never stand together. The true
    // returned afterwards says that `lesen` ran, not that it got to its end, as it hands back no
    // result.
    m_grid->DeleteRowsFrom(0);
    lesen();
    return true;
}

template <class Window>
void VehicleProtocolFrame<Window>::finishReading(int zeilen, const std::vector<VehicleJump> &sprung)
{
    // The widths depend on the texts, so they are fitted once the rows are complete and before the
    // data page is shown.
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    FinishVehicleProtocolRun(*this, *m_pages, protocolRun(), zeilen, sprung);
}

template <class Window> void VehicleProtocolFrame<Window>::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        protocolRun().Cancel();
}

template <class Window> void VehicleProtocolFrame<Window>::exportGrid(const QString &name)
{
    // Without the right the call ends silently, with no message to the user.
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), name);
}

// The member bodies are visible only in this file. A window on another base needs its own
// instantiation here and the matching extern line in the header, or it will not link.
template class VehicleProtocolFrame<TfoAbsCustomSub>;
template class VehicleProtocolFrame<TfoVANCustomSub>;

// ---------------------------------------------------------------------------------------------

TfoVehicleProtocolWindow::TfoVehicleProtocolWindow(const WindowSession &session,
                                                   THvbConnection *connection, QWidget *parent)
    : VehicleProtocolFrame(session, connection, parent)
{
}

TfoVehicleProtocolWindow::~TfoVehicleProtocolWindow() = default;

void TfoVehicleProtocolWindow::buildSelection(int &row)
{
    // The order matters: the pages supply the group and grid that Build fills, and bindSelection
    // copies the control pointers, which are null until Build has run.
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get());
    m_controls.Build(m_pages->SelectionGroup(), m_pages->SelectionGrid(), row);
    bindSelection(m_controls.cbSortierung, m_controls.Fahrzeuge, m_controls.cbDatum,
                  {m_controls.edDatumVon, m_controls.edDatumBis});
}

void TfoVehicleProtocolWindow::watchSelection(std::initializer_list<QWidget *> eigene)
{
    // This method hides the frame's method of the same name. It adds the controls the frame does
    // not know and then calls the frame's version for the rest.
    m_pages->WatchChanges({m_controls.cbMitKarten, m_controls.cbMitBeifahrer,
                           m_controls.rbOptionVIN, m_controls.rbOptionMatchcode},
                          [this] { setChanged(); });
    VehicleProtocolFrame::watchSelection(eigene);
}

void TfoVehicleProtocolWindow::FormShow()
{
    VehicleProtocolFrame::FormShow();
    if (m_controls.cbMitKarten->currentIndex() < 0)
        m_controls.cbMitKarten->setCurrentIndex(0);
}

// Joins two sources: the controls for what the user chose, and the values readSettings stored.
// Before readSettings has run, time base and archive place are still 0.
void TfoVehicleProtocolWindow::fillSelection(VehicleDaySelection &a) const
{
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    m_controls.Fill(a);
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    // An empty language code stands for German.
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
