/*
 * Holds the columns and rows of a list apart from any view, and turns durations and date-times
 * into cell text. The adding methods differ in how they split and trim their input and in whether
 * they fill the row caption. Reading counts the caption as column 0 and the sub-items from 1, and
 * answers a position outside the list with an empty text or nullptr. ZeitFormat cuts its pattern
 * into parts once and replays them for later values.
 */
#include "viewlist.h"

#include "tu_hlib.h"

#include <cmath>
#include <cstdint>

void ViewList::AddSpalte(int width, const QString &caption, int alignment)
{
    if (width == 0) {
        Clear();
        return;
    }
    m_columns.push_back({width, caption, alignment});
}

// Empty pieces stay as cells so that later values keep their column: "a;;b" gives three cells, and
// an empty line gives one empty cell. The caption is left empty.
void ViewList::AddZeile(const QString &line, std::unique_ptr<TObjItemData> data, int image)
{
    auto row = std::make_unique<ViewRow>();
    const QStringList values = line.split(QLatin1Char(';'));
    row->SubItems.reserve(values.size());
    for (const QString &v : values)
        row->SubItems.append(v.trimmed());
    row->Image = image;
    row->Data = std::move(data);
    m_rows.push_back(std::move(row));
}

void ViewList::AddZeile(QStringList values, std::unique_ptr<TObjItemData> data, int image)
{
    auto row = std::make_unique<ViewRow>();
    for (QString &v : values) {
        // Only values with outer white space are trimmed; the others are moved on as they are.
        if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
            v = v.trimmed();
    }
    row->SubItems = std::move(values);
    row->Image = image;
    row->Data = std::move(data);
    m_rows.push_back(std::move(row));
}

// Both texts are stored untrimmed and unsplit, so a ";" inside the value stays in its cell.
void ViewList::AddZeilePaar(const QString &label, const QString &value, int image)
{
    auto row = std::make_unique<ViewRow>();
    row->SubItems = QStringList{label, value};
    row->Image = image;
    m_rows.push_back(std::move(row));
}

void ViewList::AddLine(bool caption, const QString &label, const QString &value, int image)
{
    auto row = std::make_unique<ViewRow>();
    QString rest = label + QLatin1Char(';') + value;
    const auto nextToken = [&rest]() {
        const qsizetype p = rest.indexOf(QLatin1Char(';'));
        QString token = p < 0 ? rest : rest.left(p);
        rest = p < 0 ? QString() : rest.mid(p + 1);
        return token.trimmed();
    };
    if (caption)
        row->Caption = nextToken();
    // Empty values in the middle keep their place: "x;;y" gives x, an empty cell and y. An empty
    // value after the label adds no cell, while "x;;" still adds one empty cell after x.
    while (!rest.trimmed().isEmpty())
        row->SubItems.append(nextToken());
    row->Image = image;
    m_rows.push_back(std::move(row));
}

// Pointers obtained from Data() end here, whereas adding rows leaves them valid. Images and
// FontSize keep their values.
void ViewList::Clear()
{
    m_columns.clear();
    m_rows.clear();
}

QString ViewList::Text(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return {};
    const ViewRow &r = *m_rows[std::size_t(row)];
    if (column == 0)
        return r.Caption;
    // Rows may have fewer cells than there are columns; value() returns an empty text for the
    // missing ones.
    return r.SubItems.value(column - 1);
}

const TObjItemData *ViewList::Data(int row) const
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    return m_rows[std::size_t(row)]->Data.get();
}

QString ViewList::Line(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_rows[std::size_t(row)]->SubItems.join(QLatin1Char(';'));
}

// Rounds to whole seconds before splitting, so that a floating-point error just below 1:30 does
// not show as 1:29; leftover seconds are then dropped. Hours run past 24: 1.5 gives "36:00", and
// -0.0625 gives "- 1:30" with the sign before the padding.
QString DauerText(TDateTime dauer)
{
    // FormatDurationHM("%2.1d:%2.2d") written out: the day lists format thousands of them.
    const double v = std::nearbyint(std::fabs(dauer) * 86400.0);
    if (!std::isfinite(v) || v > 2147483647.0)
        return QString();
    const auto s = std::int64_t(v);
    const std::int64_t h = s / 3600;
    const std::int64_t m = (s % 3600) / 60;
    QString out;
    out.reserve(8);
    if (dauer < 0)
        out.append(QLatin1Char('-'));
    if (h < 10)
        out.append(QLatin1Char(' '));
    out.append(QString::number(h));
    out.append(QLatin1Char(':'));
    out.append(QChar(u'0' + int(m / 10)));
    out.append(QChar(u'0' + int(m % 10)));
    return out;
}

// Letters match in either case, and a run of the same letter becomes one part whose length is its
// width. "dd.mm hh:nn" gives day, ".", month, " ", hour, ":" and minute; m is always the month and
// n the minute. Quoted text is literal, and an unclosed quote runs to the end of the pattern.
ZeitFormat::ZeitFormat(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            m_teile.push_back({0, 0, pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1)});
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar l = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == l)
            ++run;
        const char16_t u = l.unicode();
        if (u == 'd' || u == 'm' || u == 'y' || u == 'h' || u == 'n' || u == 's' || u == 'z')
            m_teile.push_back({char(u), int(run), QString()});
        else
            m_teile.push_back({0, 0, pattern.mid(i, run)});
        i += run;
    }
}

namespace {
// The digits are collected last first, padded with zeros and then written backwards: 7 with a
// minimum of 2 gives "07". The buffer limits the minimum to 12.
void Ziffern(QString &out, int value, int mindestens)
{
    char16_t buf[12];
    int n = 0;
    unsigned v = unsigned(value < 0 ? -value : value);
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < mindestens)
        buf[n++] = u'0';
    while (n > 0)
        out.append(QChar(buf[--n]));
}
} // namespace

QString ZeitFormat::operator()(TDateTime value) const
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!DecodeDateTime(value, y, mo, d, h, mi, s, ms))
        return QString();
    QString out;
    out.reserve(24);
    for (const Teil &t : m_teile) {
        switch (t.Feld) {
        case 'd':
            Ziffern(out, d, t.Breite >= 2 ? 2 : 1);
            break;
        case 'm':
            Ziffern(out, mo, t.Breite >= 2 ? 2 : 1);
            break;
        case 'y':
            // Three or more letters give the full year, fewer give its last two digits: 2024
            // becomes "24".
            if (t.Breite >= 3)
                Ziffern(out, y, 4);
            else
                Ziffern(out, y % 100, 2);
            break;
        case 'h':
            Ziffern(out, h, t.Breite >= 2 ? 2 : 1);
            break;
        case 'n':
            Ziffern(out, mi, t.Breite >= 2 ? 2 : 1);
            break;
        case 's':
            Ziffern(out, s, t.Breite >= 2 ? 2 : 1);
            break;
        case 'z':
            Ziffern(out, ms, t.Breite >= 3 ? 3 : 1);
            break;
        default:
            out += t.Text;
            break;
        }
    }
    return out;
}
