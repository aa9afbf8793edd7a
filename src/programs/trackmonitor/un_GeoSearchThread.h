#pragma once
// The address search of a monitor window: one background thread per window that asks the
// geocoding service for the addresses of the rows' new positions. It writes only into its own
// location entries and tells the window's thread of its progress; the window takes the results.

#include "upBasisNMEA.h"
#include "upWBGoogleMaps_geocode.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** One entry of the address search. */
struct TLocationRec
{
    TGeoPoint Position;
    int Accuracy = -1;
    QString Address;
    std::atomic<bool> Done{false};
};

using TLocationList = std::vector<std::unique_ptr<TLocationRec>>;

/** The search thread over a location list and the map's address service. */
class TGeoSearchThread final : public QThread
{
    Q_OBJECT

public:
    /** The lookup of one point; the geocoding service of the settings by default. */
    using Lookup = std::function<bool(const TGeoPoint &, std::vector<MapPage::TAddressLine> &)>;

    TGeoSearchThread(TLocationList &locations, Lookup lookup, bool browserMap, int lowest,
                     int highest, QObject *parent = nullptr);
    ~TGeoSearchThread() override;

    /** Where the thread's traces go (called in the thread). */
    std::function<void(const QString &, int)> OnTrace;

Q_SIGNALS:
    /** After the results of a location; delivered to the window's thread by a queued call. */
    void Progress();

protected:
    void run() override;

private:
    void trace(const QString &text, int kind) const;

    TLocationList &m_locations;
    Lookup m_lookup;
    bool m_browserMap;
    int m_lowest;
    int m_highest;
};
