#pragma once

#include "qr_TaetigkeitsprotokollFahrer.h"
#include "un_UniEreignis.h"

#include <array>

/**
 * The vehicle activity protocol: one line per universal event of the grid rows (each row
 * carries a TObjUniEreignis, the rows of a vehicle following each other), each vehicle on pages
 * of its own, a "Fahrzeugsumme" block after each vehicle and a "Gesamtsumme" block at the end.
 * A block has one line per activity kind 0-4, also for kinds without events, and a total line.
 *
 * Fields of the event read here besides those of the driver protocol: VIN (the grouping key),
 * RegLand and RegNr (the vehicle), Matchcode (its search field), Beifahrer and KarteGesteckt.
 */
class TqrTaetigkeitsprotokollFahrzeug final : public TqrTaetigkeitsprotokollBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTaetigkeitsprotokollFahrzeug"); }

    /** Copies the selection; search-field mode (Unterabschnitt 1) names the key "Suchfeld". */
    void SetAuswahl(const TRecAuswahl &auswahl);
    // The pictures (GetBitmaps): 0-4 rest (or standing time), availability, work, driving and
    // undetermined time, 5 the sum; the others stay empty.

    void InitReport() override;
    void DoOutput() override;

private:
    using Block = std::array<TRecSumme, 6>;

    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    void kopfZeigen(const TRecUniEreignis &event);
    void ereignisZeile(bool refill) override;
    /** The sum line of block (1 vehicle, 2 total) entry index. */
    void summenZeile(int block, int index);
    void addUp(const TRecUniEreignis &event);
    void weiter();

    QString m_lastVehicle;
    bool m_lastVehicleSet = false;
    Block m_fahrzeug{}, m_gesamt{};
};
