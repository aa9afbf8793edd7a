#pragma once

// The value combo box: each item is a record of named, typed values; the drop-down list shows
// chosen columns side by side; values are read and written by field name and records found by
// field values. The records live in THValComboBoxData (no window needed).

#include "c1010c_values.h"
#include "savedvalues.h"

#include <QComboBox>
#include <QStringList>

#include <functional>
#include <memory>

class THvbQuery;

/** How the base form saves the selection of a value combo box. */
enum class TPropertyMode {
    pmNone,
    pmQueryByID,
    pmItemIndex,
};

/** Multi-column selection box over records of typed values. */
class THValComboBox : public QComboBox, public SavedValueControl
{
    Q_OBJECT
public:
    explicit THValComboBox(QWidget *parent = nullptr);
    ~THValComboBox() override;

    THValComboBoxData &Data() { return *m_data; }
    const THValComboBoxData &Data() const { return *m_data; }

    bool AddField(const QString &name, std::uint8_t fieldType, int maxWidth = 9999);
    int GetFieldCount() const { return m_data->GetFieldCount(); }
    int GetRecordCount() const { return m_data->GetRecordCount(); }
    int FieldIndex(const QString &name) const { return m_data->FieldIndex(name); }
    void Append();
    THValComboBoxValues &FieldByName(const QString &name);
    THValComboBoxValues &GetValueAt(const QString &name, int itemIndex);
    THValComboBoxValues &GetValue(int recordIndex, int fieldIndex);
    THValComboBoxValues &GetFieldValue(int fieldIndex);
    void Clear();
    void AssignFrom(THValComboBox &other);

    /** Selects the first record whose fields equal the values; see THValComboBoxData. */
    bool Locate(const QStringList &names, const QVariantList &values);
    QString TextOf(int itemIndex) const { return m_data->TextOf(itemIndex); }
    QString GetText() const { return m_data->TextOf(currentIndex()); }
    void SetText(const QString &text);

    /** The query of the source (not owned); clears QueryText when set over an earlier one. */
    THvbQuery *DataSet() const { return m_dataSet; }
    void SetDataSet(THvbQuery *query);
    QStringList QueryText() const { return m_queryText; }
    void SetQueryText(const QStringList &lines);
    QString DatabaseName;
    void SetVisibleFields(const QString &names);
    QString VisibleFields() const { return m_data->VisibleFields; }
    void SetTextField(const QString &names) { m_data->TextField = names; }
    QString TextField() const { return m_data->TextField; }
    bool RefreshEnabled = false;
    TPropertyMode PropertyMode() const { return m_propertyMode; }
    void SetPropertyMode(TPropertyMode mode);
    bool SaveProperty() const override { return m_saveProperty; }
    void SetSaveProperty(bool save) override;
    /** pmItemIndex keeps the item index, pmQueryByID the field "ID" of the selected record. */
    SavedControlValue SavedValue() const override;
    void RestoreSavedValue(const SavedControlValue *stored) override;
    std::function<void(THValComboBox *)> OnRefreshNotify;
    std::function<void(THValComboBox *)> OnRefresh;

    /** Fills the records from the data set or the query text (fields are added as found). */
    bool LoadFromSource();
    /** Reloads (only with RefreshEnabled, never nested) and keeps the selected record. */
    void Refresh();

    /** The query text as one line: runs of blanks and line breaks become one blank. */
    static QString NormalizedQuery(const QStringList &lines);
    /** The columns' texts of a record as the list draws them (for the closed box too). */
    QStringList ColumnTexts(int itemIndex) const;
    /** Column widths in pixels of the visible fields (recomputed when marked). */
    std::vector<int> ColumnWidths();

    /** The clock of the incremental search in milliseconds (tests may replace it). */
    std::function<qint64()> Clock;

    /** Wide enough for the widest entry as it is painted (its visible fields joined). */
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SyncItems();
    /** How much wider the painted entries are than the item texts the base measures. */
    int PaintedTextExtra() const;
    mutable int m_paintedTextExtra = -1; ///< measured once after each change of the entries

    std::unique_ptr<THValComboBoxData> m_data;
    THvbQuery *m_dataSet = nullptr;
    QStringList m_queryText;
    TPropertyMode m_propertyMode = TPropertyMode::pmNone;
    bool m_saveProperty = false;
    bool m_refreshing = false;
    std::vector<int> m_widths;
};
