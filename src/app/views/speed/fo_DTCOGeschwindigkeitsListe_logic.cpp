/*
 * Fills a four-column grid with speed runs, marks those above a limit, and finds rows in it again.
 * fill passes the object's own period and settings to fillWith, which ties each row to its run and
 * tags column 0. The search functions read only those row objects and tags, so they work on a grid
 * filled this way.
 */
#include "fo_DTCOGeschwindigkeitsListe_logic.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

QString SpeedListState::fill(THStringGrid &grid)
{
    return fillWith(
        grid, Laeufe, Geschwindigkeitsgrenze, NurUeberschreitungen,
        [this](const TGeschwObj &lauf) { return !(lauf.Start < Von || lauf.Ende > Bis); },
        Ueberschreitungen, ImBereich);
}

QString SpeedListState::fillWith(THStringGrid &grid, const TGeschwLaufListe *laeufe,
                                 std::int32_t grenze, bool nurUeberschreitungen,
                                 const std::function<bool(const TGeschwObj &)> &passt,
                                 int &ueberschreitungen, int &gezeigt)
{
    grid.SetColCount(4);
    grid.SetRowCount(2);
    for (int r = 0; r < 2; ++r) {
        // Clears the old run from row 1 too, so that an empty list leaves no object for
        // ErsteZeileAb to find.
        grid.SetRowObject(r, nullptr);
        for (int c = 0; c < 4; ++c) {
            grid.SetCells(c, r, QString());
            grid.GetCell(c, r)->Tag = 0;
        }
    }
    grid.SetCells(1, 0, TranslateText(QStringLiteral("Beginn")));
    grid.SetCells(2, 0, TranslateText(QStringLiteral("Dauer")));
    grid.SetCells(3, 0, TranslateText(QStringLiteral("Km/h")));
    grid.GetCell(2, 0)->Alignment = 2;
    grid.GetCell(3, 0)->Alignment = 1;
    ueberschreitungen = 0;
    gezeigt = 0;
    if (!laeufe)
        return QStringLiteral(">> 0/0");
    int zeile = 0;
    for (const auto &[key, lauf] : *laeufe) {
        if (!passt(lauf))
            continue;
        // Counted before the filter, so the result compares exceedances with all fitting runs: two
        // of five give ">> 2/5" whether or not the others are shown.
        ++gezeigt;
        // A run exactly at the limit does not count as exceeding it.
        const bool ueber = lauf.Wert > grenze;
        if (nurUeberschreitungen && !ueber)
            continue;
        ++zeile;
        grid.SetRowCount(std::max(2, zeile + 1));
        if (ueber)
            ++ueberschreitungen;
        THColumnInfo *symbol = grid.GetCell(0, zeile);
        symbol->Tag = ueber ? UeberschreitungSymbol : -1;
        symbol->PictureIndex = ueber ? UeberschreitungSymbol : -1;
        grid.SetCells(1, zeile, FormatDateTimePattern(GetDatumZeitSekFormat(), lauf.Start));
        grid.SetCells(2, zeile, FormatDateTimePattern(GetZeitSekFormat(), lauf.Dauer));
        grid.SetCells(3, zeile, QString::number(std::int64_t(lauf.Wert)));
        grid.GetCell(2, zeile)->Alignment = 2;
        grid.GetCell(3, zeile)->Alignment = 1;
        // The row points into the caller's container, so the runs must outlive the grid's use of
        // them.
        grid.SetRowObject(zeile, const_cast<TGeschwObj *>(&lauf));
    }
    return QStringLiteral(">> %1/%2").arg(ueberschreitungen).arg(gezeigt);
}

int SpeedListState::ErsteZeile(const THStringGrid &grid) const
{
    return ErsteZeileAb(grid, Von);
}

int SpeedListState::ErsteZeileAb(const THStringGrid &grid, TDateTime ab)
{
    // Returns the earliest such run only if the rows ascend by start time. If every run starts
    // before `ab`, the answer is row 1, which fillWith always provides.
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (const auto *l = grid.RowObject<TGeschwObj>(r); l && l->Start >= ab)
            return r;
    }
    return 1;
}

int SpeedListState::NaechsteUeberschreitung(const THStringGrid &grid, int zeile)
{
    const auto ist = [&grid](int r) {
        const THColumnInfo *c = grid.FindCell(0, r);
        return c && c->Tag == UeberschreitungSymbol;
    };
    for (int r = zeile + 1; r < grid.RowCount(); ++r)
        if (ist(r))
            return r;
    // Once more from the first row.
    for (int r = 1; r <= zeile && r < grid.RowCount(); ++r)
        if (ist(r))
            return r;
    return -1;
}

SpeedListState::Buttons SpeedListState::Navigation(int zeile, int zeilen)
{
    Buttons b;
    // `zeilen` includes the header, so with 5 the runs occupy rows 1 to 4: row 1 allows only
    // forward, row 4 only back. With 2 rows all four buttons are off.
    b.Anfang = b.Zurueck = zeile > 1;
    b.Weiter = b.Ende = zeile < zeilen - 1;
    return b;
}
