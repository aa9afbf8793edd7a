#pragma once

#include "discclock.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

/**
 * The evaluation data sets of one disc (activities, their sums per code, speed peaks and
 * evaluation sections) as row vectors, the rules that keep them in step, and table models
 * over them for the grids. Activity codes come in three orders, each for its own place: the
 * per-column code of the evaluation (ColumnCodeText), the result code of the hand-back
 * (ResultCode) and the order key of the summary (SortKey).
 */
namespace DiscEval {

/** Result code of the hand-back: "LZ" 1, "BZ" 2, "SO" 3, "PA" 4, else 0 (any case). */
int ResultCode(const QString &code);
/** Order key of the summary: "LZ" 5, "SO" 4, "BZ" 3, "PA" 2, else 1 (any case). */
int SortKey(const QString &code);

/** One row of the summary: the sums of one activity code. */
struct SummaryRow
{
    QString Op;
    double Dauer = 0.0;
    int Km = 0;
    int sortField = 1;
};

/** One recorded speed peak. */
struct SpeedPeak
{
    double time = 0.0;  ///< disc date + day offset + time of day
    double speed = 0.0; ///< km/h
    double elapsedTime = 0.0;
    double pos = 0.0; ///< distance from the disc centre, disc-picture pixels
};

/** Most activities and most speed peaks one disc hands back. */
constexpr int MaxResultEntries = 1024;
/** Least speed of a recorded peak, km/h. */
constexpr double MinimumPeakSpeed = 10.0;

/**
 * The summary: one row per code (exact, case-sensitive), durations as end - begin and km
 * summed, ordered by the order key (PA, BZ, SO, LZ, any other code first).
 */
std::vector<SummaryRow> BuildSummary(const std::vector<Activity> &rows);

/** Duration shown for an activity: format 0 minute-cut (end and begin), 1 end - begin. */
std::optional<double> ElapsedOf(const Activity &row, int timeFormat);

/** Sorts the sections on their begin and numbers them 1 .. k. */
void RenumberSections(std::vector<Section> &sections);

/**
 * Deletes the given section rows (indices) of disc `disc`; only on disc 1 are the rest sorted
 * and numbered again, the other discs keep their numbers.
 */
void DeleteSections(std::vector<Section> &sections, std::vector<std::size_t> indices, int disc);

/**
 * One click of the section creation at time of day t on the disc of date `discDate`:
 * `checked` is the limit-creation mark, toggled by the click and restored when the click
 * is refused (inside an existing section, or an end that would enclose one).
 */
void LimitingModeClick(std::vector<Section> &sections, double discDate, double t, bool &checked);

/**
 * Deletes the first section of disc `disc` that holds time of day t (begin - date <= t <=
 * end - date), as DeleteSections does.
 */
bool DeleteEvaluationLimit(std::vector<Section> &sections, double discDate, double t, int disc);

/**
 * Records a pending speed peak at time of day t when its speed is at least 10 km/h: speed
 * rounded to a whole number, the table kept sorted on time. Returns whether it was recorded.
 */
bool AddSpeedPeak(std::vector<SpeedPeak> &peaks, const std::vector<Section> &sections,
                  double discDate, double t, float speed, float radius);

/** Deletes the rows at `indices` (in any order; repeated and missing indices are ignored). */
template <typename Row> void EraseRows(std::vector<Row> &rows, std::vector<std::size_t> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it < rows.size())
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*it));
}

/** Result of a correction typed into a cell: where the row stands afterwards, or why not. */
struct EditResult
{
    bool Ok = false;
    QString Error;
    std::size_t Row = 0;
};

/** Columns of the activity table a user corrects: code, begin, end and km (not the duration). */
bool ActivityColumnEditable(int column);

/**
 * Corrects one cell of activity row `row` with the typed `text`. Column 0: one of the codes
 * "LZ", "BZ", "PA", "SO" (any case). Column 1, the begin: a time of day "hh:nn" or "hh:nn:ss",
 * taken at its last moment up to the end (a begin after the end's time lies on the day before,
 * refused when that is before the disc's day). Column 2, the end: that time of day at its first
 * moment from the begin on (an end before the begin's time lies on the next day). Column 4: km
 * from 0 to 32767. The rows are sorted on their begin again. Any other text or column is
 * refused with a message and changes nothing.
 */
EditResult EditActivity(std::vector<Activity> &rows, std::size_t row, int column,
                        const QString &text);

/**
 * A new activity row from the typed code, begin, end and km (as EditActivity takes each; an
 * end before the begin's time lies on the next day, empty km is 0), sorted into the rows.
 * Refused with a message and nothing added when a text is wrong.
 */
EditResult InsertActivity(std::vector<Activity> &rows, const QString &code, const QString &begin,
                          const QString &end, const QString &km);

/** Corrects the time of peak `row` typed as "dd.mm.yyyy hh:nn[:ss]"; the peaks stay sorted. */
EditResult EditSpeedPeakTime(std::vector<SpeedPeak> &peaks, std::size_t row, const QString &text);

/** A new speed peak from the typed time and speed (its radius is found from the speed). */
EditResult InsertSpeedPeak(std::vector<SpeedPeak> &peaks, const QString &time,
                           const QString &speed);

/** Font colours of the activity codes in the lists: LZ maroon, BZ green, SO olive, PA navy. */
std::optional<QColor> CodeColour(const QString &code);

/** Index of a code's picture in the window's small pictures: LZ 3, BZ 2, SO 1, PA 4, else 0. */
int CodePictureIndex(const QString &code);

/** Input mask of a corrected begin or end: "09:99;_" (format 0) or "09:99:99;_" (format 1). */
QString TimeEditMask(int timeFormat);

/** Corrects the speed of peak `row`: a number of km/h of at least 0 (point or comma). */
EditResult EditSpeedPeak(std::vector<SpeedPeak> &peaks, std::size_t row, const QString &text);

/** One entry of the speed-peak list the overlay draws from. */
struct SpeedPeakEntry
{
    float speed = 0.0F;
    double time = 0.0;
    float radius = 0.0F;
};

/**
 * The speed-peak list: every peak in table order (at most 1024); a peak whose speed was edited
 * (more than 1 km/h off its radius) is drawn at the first radius from the km line outwards
 * whose speed is within 0.5 km/h. Nothing and the unknown-type text for another disc type.
 */
std::optional<std::vector<SpeedPeakEntry>> BuildSpeedPeakList(const std::vector<SpeedPeak> &peaks,
                                                              int discType, double kmLineRadius);

/** A table model over a vector of rows, one column per field. */
template <typename Row> class RowTableModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString Label;
        std::function<QVariant(const Row &)> Value;
    };

    explicit RowTableModel(std::vector<Column> columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Row &row = m_rows[static_cast<std::size_t>(index.row())];
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return m_appearance ? m_appearance(row, index.column(), role) : QVariant();
        return m_columns[static_cast<std::size_t>(index.column())].Value(row);
    }

    /** How a row's cells look: the value of a role other than display and edit (colours). */
    using Appearance = std::function<QVariant(const Row &row, int column, int role)>;
    void SetAppearance(Appearance appearance)
    {
        beginResetModel();
        m_appearance = std::move(appearance);
        endResetModel();
    }
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= columnCount())
            return {};
        return m_columns[static_cast<std::size_t>(section)].Label;
    }

    /** Takes a value typed into a cell; false when it was refused. */
    using Editor = std::function<bool(int row, int column, const QVariant &value)>;

    /** Cells of the columns `editable` names can be edited; what is typed goes to `editor`. */
    void SetEditor(std::function<bool(int column)> editable, Editor editor)
    {
        m_editable = std::move(editable);
        m_editor = std::move(editor);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.isValid() && m_editable && m_editable(index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) ||
            !m_editor)
            return false;
        return m_editor(index.row(), index.column(), value);
    }

    /** Shows the rows under other columns (another time format). */
    void SetColumns(std::vector<Column> columns)
    {
        beginResetModel();
        m_columns = std::move(columns);
        endResetModel();
    }

    const std::vector<Row> &Rows() const { return m_rows; }
    void SetRows(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::function<bool(int)> m_editable;
    Editor m_editor;
    Appearance m_appearance;
};

/** The role of the font colour of a highlighted cell (the selection's own colour else). */
constexpr int HighlightedForegroundRole = Qt::UserRole + 1;

/**
 * The cells of the activity list and the summary: the font in the colour of the row's code,
 * the code cell (column 0) on the button face.
 */
QVariant CodeRowAppearance(const QString &code, int column, int role);

/** The speed-peak cells: a peak at or above `limit` km/h in red, yellow when highlighted. */
QVariant SpeedPeakAppearance(const SpeedPeak &peak, double limit, int role);

using ActivityModel = RowTableModel<Activity>;
using SummaryModel = RowTableModel<SummaryRow>;
using SpeedPeakModel = RowTableModel<SpeedPeak>;
using SectionModel = RowTableModel<Section>;

/** The columns of the activity table: "Ereignis", "Beginn", "Ende", "Dauer", "km". */
std::vector<ActivityModel::Column> ActivityColumns(int timeFormat);
/** The columns of the summary: "Ereignis", "Dauer", "km" (the order key is not shown). */
std::vector<SummaryModel::Column> SummaryColumns();
/** The columns of the speed peaks: "Datum/Uhrzeit", "Km/h", "Dauer", and the radius. */
std::vector<SpeedPeakModel::Column> SpeedPeakColumns();
/** The columns of the sections: "Nr.", "Beginn", "Ende". */
std::vector<SectionModel::Column> SectionColumns();

} // namespace DiscEval
