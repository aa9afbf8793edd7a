#pragma once

// What the day protocol of other times decides and computes without a window: its 31 columns,
// the rows per driver, day and vehicle with the other times joined, their shading and texts.

#include "customer_day_rows.h"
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
class TennfeldProtocol final : public CustomerDriverRows<TObjFahrerTageswertTennfeld>
{
public:
    TRecZeitGruppen Zeitgruppen;

    /** Builds the header row (captions, the groups' short names, "Man") of an empty grid. */
    void InitGrid(THStringGrid &grid);
    void AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid) override;

protected:
    void initGrid(THStringGrid &grid) override { InitGrid(grid); }
    void AddZeile(THStringGrid *grid) override;

private:
    void NewTageswert(const TRecUniEreignis &piece);

    std::vector<QImage> m_bilder; ///< the header pictures the grid points at
};
