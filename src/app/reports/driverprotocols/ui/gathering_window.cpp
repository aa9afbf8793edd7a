#include "gathering_window.h"

#include "activity_gathering.h"
#include "c1030c.h"
#include "driver_selection_box.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace GatheringWindow {

namespace {

QString caption(const char *titel)
{
    QStringList teile;
    for (const QString &t : QString::fromUtf8(titel).split(QLatin1Char('~')))
        teile << (t.isEmpty() ? t : TranslateText(t));
    return teile.join(QLatin1Char('~'));
}

} // namespace

std::vector<Column> activityColumns(int nameWidth, std::initializer_list<Column> own)
{
    std::vector<Column> columns = {{"Nachname", nameWidth, 0, 9},
                                   {"Vorname", nameWidth, 0, 9},
                                   {"Karte", 16, 0, 9},
                                   {"Datum", 8, 0, 4},
                                   {"Tg", 3, 2, 9},
                                   {"", 2, 2, 9},
                                   {"Typ", 3, 2, 9},
                                   {"Nr", 3, 2, 0},
                                   {"von", 5, 1, 5},
                                   {"bis", 5, 1, 5},
                                   {"Dauer", 5, 1, 8},
                                   {"Team", 5, 2, 9},
                                   {"Kennzeichen", 13, 0, 9},
                                   {"C/M/CR", 6, 2, 9},
                                   {"Hk", 3, 2, 9},
                                   {"Gruppe 1", 15, 0, 9},
                                   {"Gruppe 2", 15, 0, 9},
                                   {"Gruppe 3", 15, 0, 9},
                                   {"Personalnummer", 15, 0, 9}};
    columns.insert(columns.end(), own);
    return columns;
}

void initGrid(THStringGrid &grid, std::span<const Column> columns)
{
    grid.SetColCount(int(columns.size()));
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    const int m = QFontMetrics(grid.Font()).horizontalAdvance(QLatin1Char('M'));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = caption(columns[c].Titel);
        cell->Alignment = std::uint8_t(columns[c].Ausrichtung);
        cell->Kind = std::uint8_t(columns[c].Art);
        grid.SetColWidths(int(c), columns[c].Breite * m);
    }
}

void setRow(THStringGrid &grid, int row, std::span<const Column> columns,
            std::span<const QString> cells)
{
    for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), row);
        cell->Text = cells[c];
        cell->Alignment = std::uint8_t(columns[c].Ausrichtung);
        cell->Kind = std::uint8_t(columns[c].Art);
        cell->Color = Qt::white;
    }
}

Settings readSettings(THvbConnection *connection, int mandant, const QString &benutzer)
{
    tuEinstellungen einstellungen(connection);
    const TRecEinstellungenAllgemein a = einstellungen.GetEinstellungenAllgemein(mandant, benutzer);
    return {a.Ortszeit ? 1 : 0, a.Archivierungsziel};
}

GatheringSelection readSelection(const Controls &controls, int herkunftListe, int mandant,
                                 const Settings &settings)
{
    GatheringSelection a;
    a.Mandant = mandant;
    a.Sortierung = controls.Sortierung.currentData().toInt();
    const auto herkuenfte = HerkuenfteFuer(herkunftListe);
    const int h = std::clamp(controls.Herkunft.currentIndex(), 0, int(herkuenfte.size()) - 1);
    a.Satzart = herkuenfte[std::size_t(h)]->Satzart;
    a.Schaublatt = herkuenfte[std::size_t(h)]->Schaublatt;
    a.Korrekturen = controls.Korrekturen.isChecked();
    controls.Fahrer.CopyTo(a);
    a.Datum = controls.Datum.isChecked();
    a.DatumVon = dayOf(controls.DatumVon);
    a.DatumBis = dayOf(controls.DatumBis);
    a.Zeitdarstellung = settings.Zeitdarstellung;
    a.Archivmodus = settings.Archivmodus;
    return a;
}

TDateTime dayOf(const QDateEdit &edit)
{
    const QDate d = edit.date();
    return EncodeDateTime(d.year(), d.month(), d.day());
}

QDate dateOf(TDateTime value)
{
    return DateTimeToQDateTime(value).date();
}

} // namespace GatheringWindow
