#pragma once

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

/**
 * Data an activity row of a day view carries: the activity, the duration used for the marker
 * (joined across midnight where that applies), the marker and the midnight flag.
 */
struct TObjItemData
{
    std::int32_t Aktivitaet = 0;
    TDateTime Dauer = 0;
    std::int32_t Markierung = 0;  ///< 1 rest shorter than 15 min, 2 driving over 4 h 30 min
    std::int32_t Mitternacht = 0; ///< 0 none, 1 joined with the previous day, 2 with the next
};

/** One column of a report-style list: width, caption, alignment (0 left, 1 right, 2 centre). */
struct ViewColumn
{
    int Width = 0;
    QString Caption;
    int Alignment = 0;
};

/** One row: the caption (first column, beside the image), the further cells, image, data. */
struct ViewRow
{
    QString Caption;
    QStringList SubItems;
    int Image = -1;
    std::unique_ptr<TObjItemData> Data;
};

/** Which image list a section's row images come from. */
enum class ViewImages : std::uint8_t {
    imBitmaps,                ///< the activities (codes 0 to 4)
    imSpezifischeBedingungen, ///< out of scope begin, out of scope end, ferry or train
    imOrtsdaten,              ///< begin and end of a working day's place
};

/**
 * The content of a report-style list view without the view: columns and rows with their row
 * data. The windows show it in a QTreeView; tests and benchmarks read it directly.
 */
class ViewList
{
public:
    /** Width 0 empties the list (columns, rows and their data); otherwise appends a column. */
    void AddSpalte(int width, const QString &caption = QString(), int alignment = 0);
    /** Appends a row from a ";"-separated line: each value, trimmed, is the next cell. */
    void AddZeile(const QString &line, std::unique_ptr<TObjItemData> data = nullptr,
                  int image = -1);
    /** The same with the values already apart (each trimmed). */
    void AddZeile(QStringList values, std::unique_ptr<TObjItemData> data = nullptr, int image = -1);
    /** Appends the row of a label and a value (pair layout). */
    void AddZeilePaar(const QString &label, const QString &value, int image = -1);
    /**
     * The vehicle-unit views' way of adding: label and value joined by ";"; with `caption` the
     * first token becomes the row caption; then tokens while the remaining text, trimmed, is
     * not empty (so empty trailing values add no cells).
     */
    void AddLine(bool caption, const QString &label, const QString &value, int image = -1);

    /** Removes columns, rows and row data. */
    void Clear();

    const std::vector<ViewColumn> &Columns() const { return m_columns; }
    const std::vector<std::unique_ptr<ViewRow>> &Rows() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return int(m_columns.size()); }
    /** Column 0: the caption, column c: sub-item c - 1; empty outside. */
    QString Text(int row, int column) const;
    const TObjItemData *Data(int row) const;
    /** The row's cells from column 1 on, joined by ";" (for tests and the print copy). */
    QString Line(int row) const;

    ViewImages Images = ViewImages::imBitmaps;
    int FontSize = 0;

private:
    std::vector<ViewColumn> m_columns;
    std::vector<std::unique_ptr<ViewRow>> m_rows;
};

/** One event of a time bar as the views hand it to the control. */
struct ViewEvent
{
    int Kind = 0;
    TDateTime Begin = 0;
    TDateTime End = 0;
    QString Text;
    bool Manual = false; ///< entered by hand
    bool Team = false;
};

/** The events and the shown range of one time bar. */
struct ViewTimeBar
{
    TDateTime AnzVon = 0;
    TDateTime AnzBis = 0;
    std::vector<ViewEvent> Events;
    void ClearEvents() { Events.clear(); }
};

/**
 * A date-time pattern of the date formatter (FormatDateTimePattern) read once and applied to
 * many values: the views format thousands of times per section.
 */
class ZeitFormat
{
public:
    explicit ZeitFormat(const QString &pattern);
    /** The text of the value; empty outside the years 1 to 9999, as the date formatter. */
    QString operator()(TDateTime value) const;

private:
    struct Teil
    {
        char Feld = 0; ///< d, m, y, h, n, s, z; 0 for literal text
        int Breite = 0;
        QString Text;
    };
    std::vector<Teil> m_teile;
};

/** "%2.1d:%2.2d" of a duration: hours and minutes. */
QString DauerText(TDateTime dauer);
