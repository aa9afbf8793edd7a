#include "viewlist.h"

#include "tu_hlib.h"

void ViewList::AddSpalte(int width, const QString &caption, int alignment)
{
    if (width == 0) {
        Clear();
        return;
    }
    m_columns.push_back({width, caption, alignment});
}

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
    while (!rest.trimmed().isEmpty())
        row->SubItems.append(nextToken());
    row->Image = image;
    m_rows.push_back(std::move(row));
}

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

QString DauerText(TDateTime dauer)
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), dauer);
}
