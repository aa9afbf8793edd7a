#pragma once

// The list of an overview as a table model: the rows the list query read, for the data grid.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class THvbQuery;

/** The rows of an open query as a table model; the header names the fields. */
class OverviewListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit OverviewListModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    /** Takes the rows of the query (left on its first row); an inactive query empties it. */
    void Load(THvbQuery &query);
    void Clear();

    /**
     * The text a cell shows instead of its value, as a window formats a column (the row's
     * values by field name); an invalid answer shows the value.
     */
    std::function<QVariant(const QString &field, int row)> DisplayText;
    /**
     * Calculated columns after the query's fields: their cells hold no value and show what
     * DisplayText gives for their name.
     */
    QStringList CalcFields;
    /** The background of a cell (invalid: the grid's own). */
    std::function<QVariant(const QString &field, int row)> Background;
    /** The value of a field in a row (invalid when there is none). */
    QVariant Value(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role) override;

private:
    QStringList m_fields;
    QStringList m_captions;
    std::vector<QVariantList> m_rows;
};
