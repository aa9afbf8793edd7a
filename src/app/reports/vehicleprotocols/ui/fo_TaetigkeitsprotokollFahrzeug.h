#pragma once

// The vehicle activity protocol window: one line per activity period of the selected vehicles
// from their archived vehicle-unit downloads, their corrections and the chart discs; printed
// as report type 4, exported, and the starting point of a correction.

#include "list_preset.h"
#include "vehicle_protocol_window.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class TAnimationThread;
class THvbConnection;
class VehicleActivityProtocol;
struct TRecUniEreignis;
struct VehicleActivitySelection;

/** Window "Tätigkeitsprotokoll Fahrzeug" [04050]. */
class TfoTaetigkeitsprotokollFahrzeug final : public TfoVehicleProtocolWindow
{
    Q_OBJECT
public:
    /** The window on `connection` (not owned); `vorgabe`: the opener's vehicle and days. */
    explicit TfoTaetigkeitsprotokollFahrzeug(const WindowSession &session,
                                             THvbConnection *connection, QWidget *parent = nullptr,
                                             const TRecVorgabenListenauswahl &vorgabe = {});
    ~TfoTaetigkeitsprotokollFahrzeug() override;

    /**
     * Prepares the window and shows it modally. autoStart takes the preset as the selection
     * once the window runs (message 5031); editAllowed opens it maximised with the correction
     * menu, includes corrections and reads at once (message 5036).
     */
    int Execute(bool autoStart, bool editAllowed);
    int Execute() override { return Execute(false, false); }
    /** The steps of Execute before the window is shown. */
    void Prepare(bool autoStart, bool editAllowed);
    /** Message 5031: the preset vehicle as VIN range and its days; nothing is read. */
    void WMAutoStart();
    /** Message 5036: corrections on, 250 ms of messages, then as "Auswahl". */
    void WMAutoEdit();

    bool CheckPlausibilitaet() override;
    /** "Auswahl": the check, then the reading when the selection changed. */
    bool bbAuswahlClick();
    /** Reads and shows the rows when the selection changed. */
    bool LeseDaten();
    void bbDruckClick();
    void pmDatenexportClick();
    /** Opening the grid's menu: the correction items by the selected row's event. */
    void pmExportPopup();
    /**
     * "Tätigkeit editieren": the correction window on the selected row's vehicle event (tag 0
     * new, 1 change, 2 delete). With corrections shown, a changed activity is shown in place
     * and added or removed pieces read the data again.
     */
    void pmEditDigitaleDatenClick(int tag);
    /**
     * How a correction of a vehicle activity is run: the window on `connection` that corrects
     * `ereignis` (its times in display time, local when `lokal`) of record kind `satzart` with
     * the action (0 new, 1 change, 2 delete), opened over `opener`. It returns 0 nothing
     * stored, 1 the one activity changed (the event then carries the new state) or 2 pieces
     * added or removed. The correction window belongs to the master data; the report
     * windows' registration sets the window the master data registered by name; unset, the
     * entries do nothing.
     */
    using Korrekturfenster =
        std::function<int(THvbConnection *connection, TfoAbsBasis &opener,
                          TRecUniEreignis &ereignis, int satzart, int aktion, bool lokal)>;
    static void SetKorrekturfenster(Korrekturfenster fenster);
    /** The progress animation while the sources are read (null outside a reading). */
    TAnimationThread *Animation() const;
    /** How many readings ran an animation. */
    int Animationen() const { return m_animationen; }
    /** The correction and export right: 110/80 in an active structure, else level 5000. */
    bool MenueErlaubt() const;

    VehicleActivitySelection Auswahl() const;
    VehicleActivityProtocol &Protokoll() { return *m_protocol; }

protected:
    void FormShow() override;
    ProtocolRun &protocolRun() const override;

private:
    void buildLayout();
    void fillGrid();
    void startAnimation();
    void stoppeAnimation();

    TRecVorgabenListenauswahl m_vorgabe;
    std::unique_ptr<VehicleActivityProtocol> m_protocol;
    QPointer<TAnimationThread> m_animation;
    int m_animationen = 0;

    QCheckBox *cbShowEditDDD = nullptr;
    QMenu *pmEditDigitaleDaten = nullptr;
    QAction *pmEditNeu = nullptr;
    QAction *pmEditUpdate = nullptr;
    QAction *pmEditLoeschen = nullptr;
};
