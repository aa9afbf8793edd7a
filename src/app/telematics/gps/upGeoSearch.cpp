/*
 * Looks up an address for each place of a shared list on a worker thread and keeps the most
 * accurate answer found. The window starts the thread, which hands each position to the search
 * function, filters the returned lines by accuracy and signals the index of the finished place.
 * The list is held by reference and written without a lock, so it must outlive the thread and be
 * left alone until a signal arrives.
 */
#include "upGeoSearch.h"

#include "tu_hlib.h"
#include "upWBGoogleMaps_logic.h"

#include <QDebug>

#include <algorithm>

TGeoSearchThread::TGeoSearchThread(std::vector<TLocationRec> &orte, Suche suche, int minGenauigkeit,
                                   int maxGenauigkeit, bool googleMaps, QObject *parent)
    : QThread(parent), m_orte(orte), m_suche(std::move(suche)), m_min(minGenauigkeit),
      m_max(maxGenauigkeit), m_google(googleMaps)
{
}

TGeoSearchThread::~TGeoSearchThread()
{
    // The thread works on members and on the caller's list, so it has to end before they go. The
    // wait lasts as long as the lookup in progress.
    Stoppen();
    wait();
}

int TGeoSearchThread::Gefundene() const
{
    return int(std::count_if(m_orte.begin(), m_orte.end(),
                             [this](const TLocationRec &o) { return o.Genauigkeit >= m_min; }));
}

void TGeoSearchThread::run()
{
    try {
        for (std::size_t i = 0; i < m_orte.size(); ++i) {
            TLocationRec &ort = m_orte[i];
            std::vector<MapPage::TAddressLine> zeilen;
            if (m_suche)
                m_suche(ort.Position, zeilen);
            for (const MapPage::TAddressLine &z : zeilen) {
                // Only a line more accurate than what the place already has is used, so a second
                // run cannot worsen an address.
                if (z.Accuracy <= ort.Genauigkeit)
                    continue;
                int stufe = z.Accuracy;
                if (stufe < m_min || stufe > m_max) {
                    qDebug().noquote() << QStringLiteral("Accuracy of %1 is out of range [%2..%3]")
                                              .arg(stufe)
                                              .arg(m_min)
                                              .arg(m_max);
                    // The clamped value is what later lines are compared with: with a range of 4
                    // to 7, a line of 9 is stored as 7. std::clamp needs m_min <= m_max.
                    stufe = std::clamp(stufe, m_min, m_max);
                }
                if (m_google && !ort.Adresse.isEmpty()) {
                    if (z.Accuracy > 8) {
                        ort.Adresse = MapPage::AppendMissingParts(ort.Adresse, z.Text);
                        qDebug().noquote() << QStringLiteral("merged Location = ") + ort.Adresse;
                    }
                } else {
                    ort.Adresse = z.Text;
                }
                ort.Genauigkeit = stufe;
            }
            // Tested after the place is written but before the signal, so the last place of a
            // stopped search may hold an address that was not announced.
            if (m_stopp)
                return;
            Q_EMIT Gefunden(int(i));
        }
    } catch (...) {
        // A failed lookup ends the search; the places not yet searched stay without address.
    }
}
