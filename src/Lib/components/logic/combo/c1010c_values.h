#pragma once

// The records of the value combo box without the box: typed values by field name, the text of
// a record, locating records by field values and the incremental search. The box
// (THValComboBox) shows them; windows and tests drive them directly.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

/** Field type codes of the data-set fields the values know. */
enum THFieldType : std::uint8_t {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftAutoInc = 14,
    ftWideString = 24,
    ftLargeint = 25,
};

/** One value of one field in one record, stored by the kind of its field type. */
class THValComboBoxValues
{
public:
    THValComboBoxValues() = default;
    THValComboBoxValues(std::uint8_t fieldType, const QString &fieldName)
        : FieldType(fieldType), FieldName(fieldName)
    {
    }
    virtual ~THValComboBoxValues() = default;

    std::uint8_t FieldType = ftUnknown;
    QString FieldName;

    QString GetAsString() const;
    int GetAsInteger() const;
    double GetAsFloat() const;
    double GetAsDateTime() const;
    void SetAsString(const QString &value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(double value);
    void ResetValue();

    /** 1 text, 2 integer, 3 floating point, 4 date-time, 0 other. */
    int Kind() const;

private:
    QString m_text;
    std::int32_t m_integer = 0;
    double m_float = 0;
    double m_dateTime = 0;
};

/** A field definition: adds the display widths of its column. */
class THValComboBoxValuesEnhanced final : public THValComboBoxValues
{
public:
    using THValComboBoxValues::THValComboBoxValues;
    int ColumnWidth = 0;
    int MaxWidth = 9999;
};

/** The field definitions and records of a value combo box, and the selection. */
class THValComboBoxData
{
public:
    using TRecord = std::vector<std::unique_ptr<THValComboBoxValues>>;

    THValComboBoxData();
    ~THValComboBoxData();

    bool AddField(const QString &name, std::uint8_t fieldType, int maxWidth);
    int GetFieldCount() const { return int(m_fields.size()); }
    int GetRecordCount() const { return int(m_records.size()); }
    int FieldIndex(const QString &name) const;
    const THValComboBoxValuesEnhanced *Field(int index) const;
    THValComboBoxValuesEnhanced *Field(int index);

    /** Appends an empty record and selects it. */
    void Append();
    /** Frees all records (the field definitions stay). */
    void ClearRecords();
    /** Frees records and field definitions. */
    void Clear();

    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    THValComboBoxValues &FieldByName(const QString &name);
    THValComboBoxValues &GetValueAt(const QString &name, int itemIndex);
    THValComboBoxValues &GetValue(int recordIndex, int fieldIndex);
    THValComboBoxValues &GetFieldValue(int fieldIndex);

    QString TextField;
    QString VisibleFields;
    /** `TextOf` of a record (the fields of TextField, "|" separated and escaped). */
    QString TextOf(int itemIndex) const;
    /** The names of VisibleFields that have a field definition (the first field when empty). */
    QStringList VisibleFieldNames() const;

    /** Selects the first record whose TextOf equals the text; none: unchanged. */
    void SetText(const QString &text);
    /** The selected record's values joined with "!" (the key a refresh finds it again by). */
    QString RecordKey(int itemIndex) const;
    int FindRecordKey(const QString &key) const;

    /**
     * Selects the first record whose fields equal the values (by the values' kinds); false and
     * no selection when none does or the lists differ in length (the selection then stays).
     */
    bool LocateOnce(const QStringList &names, const QVariantList &values);

    /** The incremental search: a typed character at a time in milliseconds. */
    void TypeCharacter(QChar c, qint64 msecs);
    QString SearchText() const { return m_search; }

    /** True when the column widths need recomputing; cleared by the caller. */
    bool ColumnsDirty = true;

private:
    THValComboBoxValues &Spare();

    std::vector<std::unique_ptr<THValComboBoxValuesEnhanced>> m_fields;
    std::vector<TRecord> m_records;
    std::unique_ptr<THValComboBoxValues> m_spare;
    int m_itemIndex = -1;
    QString m_search;
    qint64 m_lastKey = -1000000;
};
