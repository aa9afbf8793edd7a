#pragma once

#include "UpPXML.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

/** Field types of XML table files; the names are written in the files. */
enum class TXMLFieldType : std::uint8_t { STRING = 0, INTEGER = 1, FLOAT = 2, DATETIME = 3 };

/** "STRING", "INTEGER", "FLOAT" or "DATETIME". */
QString XMLFieldTypeName(TXMLFieldType type);

/** The folder in which table files lie; one instance for the whole program. */
class THXMLDatabaseClass
{
public:
    void SetPath(const QString &path) { m_path = path; }
    const QString &GetPath() const { return m_path; }
    static THXMLDatabaseClass &Instance();

private:
    QString m_path;
};

class THXMLTableClass;
class THXMLTableRecordClass;

/** One field definition: name and type. */
class THXMLTableFieldClass
{
public:
    THXMLTableFieldClass(const QString &name, TXMLFieldType type) : Name(name), Type(type) {}
    QString Name;
    TXMLFieldType Type;
};

/** The field definitions of a table, looked up by name ignoring case. */
class THXMLTableFieldDefsClass
{
public:
    THXMLTableFieldClass *AddField(const QString &name, TXMLFieldType type);
    THXMLTableFieldClass *Items(int index) const;
    int IndexOf(const QString &name) const;
    int Count() const { return int(m_fields.size()); }
    void Clear() { m_fields.clear(); }

private:
    std::vector<std::unique_ptr<THXMLTableFieldClass>> m_fields;
};

/**
 * One value of a record, held in its field's type. Conversions between types follow fixed
 * rules; a text that does not convert gives false (and, when the owning table is not strict,
 * the value 0).
 */
class THXMLTableFieldValueClass
{
public:
    THXMLTableFieldValueClass(THXMLTableRecordClass *record, TXMLFieldType type)
        : m_record(record), m_type(type)
    {
    }

    TXMLFieldType Type() const { return m_type; }

    QString GetAsString() const;
    int GetAsInteger(bool *ok = nullptr) const;
    double GetAsFloat(bool *ok = nullptr) const;

    bool SetAsString(const QString &value);
    bool SetAsInteger(int value);
    bool SetAsFloat(double value);
    bool SetAsDateTime(double value);

private:
    bool Strict() const;

    THXMLTableRecordClass *m_record;
    TXMLFieldType m_type;
    QString m_text;
    int m_integer = 0;
    double m_float = 0;
};

/** One record: one value per field definition, in definition order. */
class THXMLTableRecordClass
{
public:
    THXMLTableRecordClass(THXMLTableClass *table, const THXMLTableFieldDefsClass &fieldDefs);

    /** The value of the field; none (and "Field "%s" not found" in `error`) for an unknown name. */
    THXMLTableFieldValueClass *FieldByName(const QString &name, QString *error = nullptr) const;
    THXMLTableFieldValueClass *Values(int index) const;
    int IndexOf(const QString &name) const;
    int Count() const { return int(m_values.size()); }
    THXMLTableClass *Table() const { return m_table; }

private:
    THXMLTableClass *m_table;
    const THXMLTableFieldDefsClass &m_fieldDefs;
    std::vector<std::unique_ptr<THXMLTableFieldValueClass>> m_values;
};

/** The records of a table with a cursor. */
class THXMLTableRecordListClass
{
public:
    THXMLTableRecordListClass(THXMLTableClass *table, const THXMLTableFieldDefsClass &fieldDefs)
        : m_table(table), m_fieldDefs(fieldDefs)
    {
    }

    /** A new record at the end; none when the table has no field definitions. */
    THXMLTableRecordClass *Append();
    THXMLTableRecordClass *First();
    THXMLTableRecordClass *Next();
    THXMLTableRecordClass *Current() const;
    THXMLTableRecordClass *Items(int index) const;
    int Count() const { return int(m_records.size()); }
    void Clear();

private:
    THXMLTableClass *m_table;
    const THXMLTableFieldDefsClass &m_fieldDefs;
    std::vector<std::unique_ptr<THXMLTableRecordClass>> m_records;
    int m_cursor = 0;
};

/**
 * One table (field definitions and records) in an XML table file, read whole into memory and
 * written back whole. Layout (CR LF between lines, none after the last):
 *   <?xml version="1.0" encoding="ISO-8859-1"?>
 *   <NAME>
 *     <FIELDDEFS>
 *       <FIELD NAME="F" TYPE="STRING"/>
 *     </FIELDDEFS>
 *     <RECORDS>
 *       <VALUES F="v"/>
 *     </RECORDS>
 *   </NAME>
 * Values are Windows-1252; a backslash is written "\\" and a double quote "\"".
 */
class THXMLTableClass : public UpPXML::TXMLParser
{
public:
    THXMLTableClass();
    ~THXMLTableClass() override;

    void SetTableName(const QString &name) { m_tableName = name; }
    const QString &TableName() const { return m_tableName; }
    /**
     * Opens the table: reads the file, or writes a new empty one when it does not exist. False
     * for an empty table name, an inaccessible file, a parse failure or a value that does not
     * convert (the error text tells which).
     */
    bool Open(const QString &fileName = QString());
    /** Rewrites the file from memory; false when the table is not open or cannot be written. */
    bool Save();
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }
    QString GetFileName() const;

    bool Strict() const { return m_strict; }
    void SetStrict(bool strict) { m_strict = strict; }

    THXMLTableFieldDefsClass &FieldDefs() { return m_fieldDefs; }
    THXMLTableRecordListClass &Records() { return m_records; }

    /** The text of the whole file as written by `Save`. */
    QString FileText() const;

private:
    bool HandleElement(const QString &path, UpPXML::TXMLValues &values);
    bool Write();

    bool m_open = false;
    QString m_tableName;
    QString m_fileName;
    bool m_strict = true;
    const QString m_fieldDefsTag = QStringLiteral("FIELDDEFS");
    const QString m_fieldTag = QStringLiteral("FIELD");
    const QString m_recordsTag = QStringLiteral("RECORDS");
    const QString m_valuesTag = QStringLiteral("VALUES");
    QString m_fieldPath;
    QString m_recordPath;
    THXMLTableFieldDefsClass m_fieldDefs;
    THXMLTableRecordListClass m_records;
};
