#pragma once

#include <QWidget>

class QTimer;
class WindowHost;

/**
 * The automatic FleetBoard downloads of a run, kept hidden beside the main window: two timers
 * (time of day and interval) whose passes run the due rules over the user's tenants and hand
 * every due fleet row to the kept takeover window ("acDatenFleetboardImport"). The state shows
 * in the host's status panels 4 to 8 and in the start page's line "laAutoDownloadFleetboard"
 * (in "paAutoDownloadFleetboard"), which the opener holds.
 */
class FleetboardAutoDownload final : public QWidget
{
    Q_OBJECT
public:
    FleetboardAutoDownload(WindowHost &host, QWidget *parent);

    /**
     * One pass of a mode (1 time of day, 2 interval): the due fleet rows of the user's tenants
     * are downloaded, and the timers re-armed. While another window is shown the pass waits.
     */
    void Pass(int modus);

private:
    WindowHost &m_host;
    QTimer *tiAutoDownloadFleetboardZeit = nullptr;
    QTimer *tiAutoDownloadFleetboardAuto = nullptr;
    int m_zaehler = 0; // re-entry counter of the pass
};
