#pragma once

#include "qr_AbsBasis.h"
#include "qr_TaetigkeitsprotokollFahrer.h"
#include "un_UniEreignis.h"

#include <QImage>

#include <array>

class THStringGrid;

/**
 * The vehicle activity protocol: one line per universal event of the grid rows (each row
 * carries a TObjUniEreignis, the rows of a vehicle following each other), each vehicle on pages
 * of its own, a "Fahrzeugsumme" block after each vehicle and a "Gesamtsumme" block at the end.
 * A block has one line per activity kind 0-4, also for kinds without events, and a total line.
 *
 * Fields of the event read here besides those of the driver protocol: VIN (the grouping key),
 * RegLand and RegNr (the vehicle), Matchcode (its search field), Beifahrer and KarteGesteckt.
 */
class TqrTaetigkeitsprotokollFahrzeug final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTaetigkeitsprotokollFahrzeug"); }

    void SetGrid(THStringGrid *grid);
    /** Copies the selection; search-field mode (Unterabschnitt 1) names the key "Suchfeld". */
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int modus);
    /** The eleven pictures: 0-4 rest (or standing time), availability, work, driving and
     *  undetermined time, 5 the sum; the others stay empty. */
    std::array<QImage, 11> &GetBitmaps() { return m_bitmaps; }

    void InitReport() override;
    void DoOutput() override;
    void FreeResources() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbSpalten = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    using Block = std::array<TRecSumme, 6>;
    enum class Zeile { Keine, Ereignis, Summe };

    void reset();
    bool needData();
    void beforePrint(ReportBand &band, bool &print);
    void clearLabels();
    void kopfZeigen(const TRecUniEreignis &event);
    void ereignisZeile(bool refill);
    /** The sum line of block (1 vehicle, 2 total) entry index. */
    void summenZeile(int block, int index);
    void addiere(const TRecUniEreignis &event);
    void weiter();

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjUniEreignis *m_event = nullptr;
    TRecUniEreignis m_prev;
    bool m_prevDate = false;
    QString m_lastVehicle;
    bool m_lastVehicleSet = false;
    Block m_fahrzeug{}, m_gesamt{};
    int m_state = 0;
    int m_index = 0;
    bool m_newPagePending = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    double m_designHeight = 17;
    std::array<QImage, 11> m_bitmaps;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
    // What the band holds now, for filling it again on a new page.
    Zeile m_zeile = Zeile::Keine;
    int m_zeileBlock = 0, m_zeileIndex = 0;
};
