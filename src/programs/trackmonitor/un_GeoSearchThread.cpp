/*
 * Works through a window's location list in a background thread and fills in address and accuracy.
 * For each entry it calls the lookup, keeps hits that are more accurate than what the entry has,
 * sets Done and emits Progress. The list is held by reference, so it must outlive the thread and
 * keep its size while the search runs.
 */
#include "un_GeoSearchThread.h"

#include "un_MonitorData.h"

#include <algorithm>

TGeoSearchThread::TGeoSearchThread(TLocationList &locations, Lookup lookup, bool browserMap,
                                   int lowest, int highest, QObject *parent)
    : QThread(parent), m_locations(locations), m_lookup(std::move(lookup)),
      m_browserMap(browserMap), m_lowest(lowest), m_highest(highest)
{
}

TGeoSearchThread::~TGeoSearchThread()
{
    // Interruption is checked only between locations, so the wait can last as long as a lookup in
    // progress.
    requestInterruption();
    wait();
}

void TGeoSearchThread::trace(const QString &text, int kind) const
{
    if (OnTrace)
        OnTrace(text, kind);
}

void TGeoSearchThread::run()
{
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        if (isInterruptionRequested())
            return;
        TLocationRec &l = *m_locations[i];
        const QString nr = QString::number(i);
        l.Address.clear();
        trace(QStringLiteral("Search Location #") + nr, 1);
        std::vector<MapPage::TAddressLine> treffer;
        // A missing lookup, a failed one and an empty result all count as unknown.
        const bool gefunden = m_lookup && m_lookup(l.Position, treffer) && !treffer.empty();
        if (gefunden) {
            trace(QStringLiteral("Found Location #") + nr, 1);
            int n = 0;
            for (const MapPage::TAddressLine &t : treffer) {
                ++n;
                // Hits must improve on the accuracy reached so far; equal ones are skipped.
                if (t.Accuracy <= l.Accuracy)
                    continue;
                if (t.Accuracy < m_lowest || t.Accuracy > m_highest)
                    trace(QStringLiteral("Accuracy of %1 is out of range [%2..%3]")
                              .arg(t.Accuracy)
                              .arg(m_lowest)
                              .arg(m_highest),
                          3);
                // An accuracy out of range is traced but still used. With a range of 1 to 9, a hit
                // of 12 is stored as 9, and later hits up to 9 are skipped.
                l.Accuracy = std::clamp(t.Accuracy, m_lowest, m_highest);
                trace(QStringLiteral("Location #") + nr + QLatin1Char('-') + QString::number(n) +
                          QStringLiteral(" = ") + t.Text + QStringLiteral(" | Accuracy = ") +
                          QString::number(l.Accuracy),
                      1);
                // Without the browser map a better hit replaces the address; with it, later hits
                // are merged, and only above accuracy 8.
                if (!m_browserMap || l.Address.isEmpty()) {
                    l.Address = t.Text;
                } else if (l.Accuracy > 8) {
                    l.Address = MergeAddresses(l.Address, t.Text);
                    trace(QStringLiteral("merged Location #") + nr + QStringLiteral(" = ") +
                              l.Address,
                          1);
                }
            }
        } else {
            trace(QStringLiteral("Location #") + nr + QStringLiteral(" unknown"), 1);
        }
        // Set after address and accuracy are written, so a thread that reads Done as true also
        // sees those results.
        l.Done.store(true);
        Q_EMIT Progress();
    }
}
