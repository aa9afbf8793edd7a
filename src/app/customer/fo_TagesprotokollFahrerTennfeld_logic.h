#pragma once

// What the day protocol of other times decides and computes without a window: its 31 columns,
// the rows per driver, day and vehicle with the other times joined, their shading and texts.

#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_Einstellungen.h"
#include "un_DruckTypes.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class THStringGrid;
struct TRecUniEreignis;

/** The 31 columns of the day protocol of other times (14-23 take the groups' short names). */
const std::vector<TRecGridColumn> &TennfeldSpalten();

/** A duration as total hours and minutes, "%2.1d:%2.2d" (" 8:00"), "-" before a negative one. */
QString TennfeldDauer(TDateTime dauer);

/**
 * The rows of the day protocol of other times: one per driver, day and vehicle; pieces
 * without a registration (other times) join the row of their driver and day.
 */
class TennfeldProtocol
{
public:
    TRecZeitGruppen Zeitgruppen;
    bool Datum = false;
    bool Lokal = false;
    TDateTime DatumVon = 0, DatumBis = 0;

    /** Builds the header row (captions, the groups' short names, "Man") of an empty grid. */
    void InitGrid(THStringGrid &grid);
    /** Builds the rows from the reader's events in key order, cut into day pieces. */
    void BuildZeilen(DriverDayProtocol &leser, THStringGrid *grid);
    /** Takes one day piece. */
    void AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid);
    /** Writes the pending day value. */
    void Abschliessen(THStringGrid *grid);
    void Clear();

    const std::vector<std::unique_ptr<TObjFahrerTageswertTennfeld>> &Tageswerte() const
    {
        return m_zeilen;
    }
    int Zeilen() const { return int(m_zeilen.size()); }
    /** The "Anzeigen ab" entries: one per driver, with the row of the driver's first day. */
    const std::vector<DriverDayProtocol::JumpEntry> &Sprungliste() const { return m_sprung; }

private:
    bool IsNeueZeile(const TRecUniEreignis &piece) const;
    void NewTageswert(const TRecUniEreignis &piece);
    void AddZeile(THStringGrid *grid);

    std::unique_ptr<TObjFahrerTageswertTennfeld> m_aktuell;
    std::vector<std::unique_ptr<TObjFahrerTageswertTennfeld>> m_zeilen;
    std::vector<DriverDayProtocol::JumpEntry> m_sprung;
    QString m_letzterNachname, m_letzterVorname, m_letzteKarte, m_letztePersonalNr;
    TDateTime m_letzterTag = 0;
    bool m_ersteZeile = true;
    std::vector<QImage> m_bilder; ///< the header pictures the grid points at
};
