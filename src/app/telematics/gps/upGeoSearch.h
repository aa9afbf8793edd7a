#pragma once

// The address search of the GPS evaluation: a worker thread that looks up the address of every
// location in turn and tells the window after each one through a queued signal.

#include "upBasisNMEA.h"
#include "upWBGoogleMaps_geocode.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

/** A place to look up: its position, the accuracy found (-1: none yet) and its address. */
struct TLocationRec
{
    TGeoPoint Position;
    int Genauigkeit = -1;
    QString Adresse;
};

/**
 * Looks up the locations in list order. The window does not touch the list while the thread
 * runs; it reads it in the slots of `Gefunden` and `finished`, which arrive in its own thread.
 */
class TGeoSearchThread final : public QThread
{
    Q_OBJECT
public:
    using Suche = std::function<bool(const TGeoPoint &, std::vector<MapPage::TAddressLine> &)>;

    TGeoSearchThread(std::vector<TLocationRec> &orte, Suche suche, int minGenauigkeit,
                     int maxGenauigkeit, bool googleMaps, QObject *parent = nullptr);
    ~TGeoSearchThread() override;

    /** Asks the thread to stop after the location it works on. */
    void Stoppen() { m_stopp = true; }
    /** Located places: accuracy at or above the minimum. */
    int Gefundene() const;

Q_SIGNALS:
    /** One location was looked up (its index). */
    void Gefunden(int index);

protected:
    void run() override;

private:
    std::vector<TLocationRec> &m_orte;
    Suche m_suche;
    int m_min;
    int m_max;
    bool m_google;
    std::atomic<bool> m_stopp{false};
};
