#include "customer_day_rows.h"

#include "c1030c.h"
#include "day_clock.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QColor>
#include <QDate>
#include <QDateTime>

#include <cmath>

using DayClock::kMsPerDay;

void InitCustomerGrid(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten,
                      const std::function<void(std::size_t spalte, THColumnInfo &cell)> &kopf)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(spalten.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < spalten.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Alignment = std::uint8_t(spalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(spalten[c].Zellart);
        kopf(c, *cell);
    }
}

void GrowCustomerGrid(THStringGrid &grid, int row)
{
    if (grid.RowCount() < row + 1)
        grid.SetRowCount(std::max(row + 1, grid.RowCount() * 2));
}

void SetCustomerCell(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten, int spalte,
                     int row, const QString &text, bool weiss)
{
    THColumnInfo *z = grid.GetCell(spalte, row);
    z->Text = text;
    z->Alignment = std::uint8_t(spalten[std::size_t(spalte)].Ausrichtung);
    z->Kind = std::uint8_t(spalten[std::size_t(spalte)].Zellart);
    if (weiss)
        z->Color = Qt::white;
}

void FitCustomerGridRows(THStringGrid *grid, int zeilen)
{
    if (grid)
        grid->SetRowCount(std::max(2, zeilen + 1));
}

TDateTime CustomerRowEnd(TDateTime ende, TDateTime datum)
{
    if (std::llround(ende * kMsPerDay) % kMsPerDay == 0 && ende > datum)
        return ende - 1.0 / kMsPerDay;
    return ende;
}

bool IsNeueCustomerZeile(const TRecUniEreignis &piece, TDateTime tag, const QString &karte,
                         const QString &kennzeichen)
{
    if (std::llround(DateOnly(piece.Datum)) != std::llround(tag))
        return true;
    if (!piece.Kartennummer.trimmed().isEmpty() && piece.Kartennummer != karte)
        return true;
    return !kennzeichen.trimmed().isEmpty() && !piece.Uebernahmetext.trimmed().isEmpty() &&
           piece.Uebernahmetext != kennzeichen;
}

void MarkCustomerRow(THStringGrid &grid, int row, bool fahrerwechsel, bool monatswechsel,
                     void *object)
{
    const QColor silber(192, 192, 192);
    for (int c = 0; c < 4; ++c)
        grid.GetCell(c, row)->Color = fahrerwechsel ? silber : QColor(Qt::white);
    grid.GetCell(4, row)->Color = monatswechsel ? silber : QColor(Qt::white);
    grid.SetRowObject(row, object);
}

bool CustomerRowChange::Monatswechsel(TDateTime tag) const
{
    const QDate neu = DateTimeToQDateTime(tag).date();
    const QDate vorher = DateTimeToQDateTime(Tag).date();
    return Erste || neu.month() != vorher.month() || neu.year() != vorher.year();
}
