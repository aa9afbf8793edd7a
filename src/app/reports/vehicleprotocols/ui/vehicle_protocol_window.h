#pragma once

// What the vehicle protocol windows share: the time base and archive place of the user's
// settings, the export right, the reset of a shown result when the selection changes and the
// end of a reading; the frame of the windows over them; and the base window of the vehicle day
// and vehicle activity protocols with their common selection sheet, its values and its print
// texts.

#include "fr_AbsBasis.h"
#include "protocol_window_steps.h"
#include "vehicle_day_controls.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class ProtocolPages;
class QCheckBox;
class QComboBox;
class ProtocolRun;
class THStringGrid;
class THvbConnection;
class TfoAbsBasis;
class VehicleSelectionBox;
struct VehicleJump;

/** The time base (0 UTC, 1 local time) and the archive place of the user's settings. */
struct VehicleProtocolSettings
{
    int Zeitdarstellung = 0;
    int Archivmodus = 0;
};
/** The general settings of the window's tenant and user; the defaults without a connection. */
VehicleProtocolSettings ReadVehicleProtocolSettings(const TfoAbsBasis &window,
                                                    THvbConnection *connection);
/** Right 80 of group 110 in an active organisation structure, else a level of 5000. */
bool VehicleProtocolExportAllowed(const TfoAbsBasis &window);
/**
 * A changed selection: the run reads again; a shown window disables the print and clears the
 * status texts and the progress.
 */
void ResetVehicleProtocolResult(TfoAbsBasis &window, ProtocolPages &pages, ProtocolRun &run);
/**
 * The end of a reading of `zeilen` rows: "Dateneinlesen beendet!" in the status line, the run's
 * messages as errors, the print enabled as
 * the run allows and then the jump list filled and the data page shown.
 */
void FinishVehicleProtocolRun(TfoAbsBasis &window, ProtocolPages &pages, ProtocolRun &run,
                              int zeilen, const std::vector<VehicleJump> &sprung);

/**
 * The frame of the vehicle protocol windows on top of `Window`, the window kind a protocol's
 * window derives from: the pages and the grid, the user's time base and archive place, the
 * export right, the sort box, vehicle box and date box with the fields it enables, the reset of
 * a shown result when the selection changes and the steps around a reading.
 */
template <class Window> class VehicleProtocolFrame : public Window
{
public:
    ~VehicleProtocolFrame() override;

    void AfterPropertiesLoaded() override;
    /** Asks "(137)" and, on Yes, stops the run at its next step. */
    void bbAbbruchClick();
    /** The grid's export right (see VehicleProtocolExportAllowed). */
    bool ExportErlaubt() const;
    THStringGrid &Grid() const { return *m_grid; }
    bool NeedsReading() const;

protected:
    VehicleProtocolFrame(const WindowSession &session, THvbConnection *connection, QWidget *parent);

    /** The run of the window's protocol. */
    virtual ProtocolRun &protocolRun() const = 0;

    /**
     * The controls the frame restores, enables and watches: the sort box, the vehicle box and
     * the date box with the fields it enables (children of the window, built by it).
     */
    void bindSelection(QComboBox *sortierung, VehicleSelectionBox *fahrzeuge, QCheckBox *datum,
                       std::initializer_list<QWidget *> datumsfelder);
    /**
     * Connects the jump list, the cancel, the vehicle box and the date box and watches the
     * bound controls and `eigene`; every change marks the selection changed.
     */
    void watchSelection(std::initializer_list<QWidget *> eigene);
    /** Reads the time base and archive place, shows the time base and fills the sort box. */
    void readSettings();
    /** Fills the vehicle lists of the tenant with the wait cursor. */
    void fillVehicles();
    /** The sort box at its first entry when none is chosen, the enabling. */
    void FormShow() override;
    void updateEnabled();
    void setChanged();
    /**
     * A reading when the selection changed: true at once without a change, false when the
     * check fails; else the pages run "Alle Fahrzeuge" with the grid emptied while `lesen`
     * reads.
     */
    bool readChanged(const std::function<void()> &lesen);
    /** The grid fitted and shown, then the end of a reading of `zeilen` rows. */
    void finishReading(int zeilen, const std::vector<VehicleJump> &sprung);
    /** Exports the grid through the data export window under `name` (with the right only). */
    void exportGrid(const QString &name);

    THvbConnection *const m_connection;
    std::unique_ptr<THStringGrid> m_grid;
    int m_zeitdarstellung = 0;
    int m_archivmodus = 0;
    ProtocolPages *m_pages = nullptr;

private:
    QComboBox *m_sortierung = nullptr;
    VehicleSelectionBox *m_fahrzeuge = nullptr;
    QCheckBox *m_datum = nullptr;
    std::vector<QWidget *> m_datumsfelder;
};

extern template class VehicleProtocolFrame<TfoAbsCustomSub>;
extern template class VehicleProtocolFrame<TfoVANCustomSub>;

/**
 * The base of the vehicle day and vehicle activity protocol windows: the frame with their
 * shared selection controls.
 */
class TfoVehicleProtocolWindow : public VehicleProtocolFrame<TfoVANCustomSub>
{
    Q_OBJECT
public:
    ~TfoVehicleProtocolWindow() override;

protected:
    explicit TfoVehicleProtocolWindow(const WindowSession &session, THvbConnection *connection,
                                      QWidget *parent);

    /** Builds the pages and the shared controls into the selection grid from `row` on. */
    void buildSelection(int &row);
    /** Watches the shared controls and `eigene` (see VehicleProtocolFrame::watchSelection). */
    void watchSelection(std::initializer_list<QWidget *> eigene = {});
    /** The frame's defaults and the card scope at its first entry when none is chosen. */
    void FormShow() override;
    /** The selection as the controls hold it, with the tenant, time base and language. */
    void fillSelection(VehicleDaySelection &auswahl) const;
    /** The print texts and captions of the selection. */
    void fillPrintTexts(VehiclePrintTexts &texte) const;
    QStringList printCaptions() const;

    VehicleDayControls m_controls;
};
