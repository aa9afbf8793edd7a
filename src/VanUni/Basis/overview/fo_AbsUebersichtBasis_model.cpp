/*
 * Copies the rows of an open query into memory and serves them to a grid, so that painting does
 * not move the query's cursor. Load replaces fields and rows together inside one model reset. For
 * display, data asks the DisplayText callback first and falls back to the stored value. Calculated
 * columns have a header but no stored cell.
 */
#include "fo_AbsUebersichtBasis_model.h"

#include "HvbMain.h"

#include <QDate>
#include <QDateTime>

void OverviewListModel::Load(THvbQuery &query)
{
    beginResetModel();
    m_rows.clear();
    m_fields = query.Active() ? query.GetFieldNames() + CalcFields : QStringList();
    // Captions set through setHeaderData survive a reload with the same number of fields. Any
    // other number, such as 0 from an inactive query, puts the field names back.
    if (m_captions.size() != m_fields.size())
        m_captions = m_fields;
    if (query.Active()) {
        for (query.First(); !query.Eof(); query.Next()) {
            QVariantList row;
            row.reserve(m_fields.size());
            // Calculated fields stand at the end and are not read: with 6 fields, 2 of them
            // calculated, i runs from 0 to 3 and the row holds 4 values.
            for (qsizetype i = 0; i < m_fields.size() - CalcFields.size(); ++i)
                row << query.FieldByName(m_fields[i]).Value();
            m_rows.push_back(row);
        }
        // The loop leaves the query past its last row, where a reader of the current row would
        // find none.
        query.First();
    }
    endResetModel();
}

void OverviewListModel::Clear()
{
    // Fields and captions stay, so the header remains above the empty list.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant OverviewListModel::Value(int row, const QString &field) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    // Names match without regard to case. A calculated field is found too, but its position lies
    // past the row's end, which gives an invalid value.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return m_rows[row].value(int(i));
    return {};
}

int OverviewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OverviewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant OverviewListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const QVariant &value = m_rows[index.row()].value(index.column());
    // Editors and other callers get the raw value here, before any formatting.
    if (role == Qt::EditRole)
        return value;
    if (role == Qt::BackgroundRole && Background)
        return Background(m_fields.value(index.column()), index.row());
    if (role != Qt::DisplayRole)
        return {};
    if (DisplayText) {
        // The callback gets the field's name and the row number, and can fetch other fields of
        // that row through Value.
        const QVariant text = DisplayText(m_fields.value(index.column()), index.row());
        if (text.isValid())
            return text;
    }
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return value;
    }
}

QVariant OverviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The field name stays available under this role when the caption has been changed.
    if (role == Qt::EditRole)
        return m_fields[section];
    if (role == Qt::DisplayRole)
        return m_captions.value(section);
    return {};
}

bool OverviewListModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return false;
    m_captions[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
