/*
 * Holds a table of typed fields and records in memory and loads it from and saves it to an XML
 * file. `Open` runs the streaming parser, which calls `HandleElement` at each element end: a
 * definition element adds a field, a values element appends a record and converts its attributes
 * to the field types. Definitions must come before records, because a record creates its values
 * from the definitions present at that moment. `Save` turns everything back into text through
 * `FileText` and replaces the file. In a strict table a value that does not convert stops the
 * load; otherwise it is stored as 0.
 */
#include "upxmltable.h"

#include "UpPXMLFt.h"
#include "upCodepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace {

// Indexed by the numeric value of `TXMLFieldType` when writing and turned back into it when
// reading, so the order must match the enumeration. The words themselves are part of the file
// format.
const char *const TypeNames[] = {"STRING", "INTEGER", "FLOAT", "DATETIME"};

/**
 * The general decimal form with up to 15 significant digits and "." as separator: fixed-point
 * while the exponent lies between -5 and 14, otherwise "d.dddE±x" without leading zeros in
 * the exponent and without a plus sign.
 */
QString FloatText(double value)
{
    // Zero leaves early, which also writes a negative zero as "0"; infinities and NaN have no
    // digits to arrange and take Qt's own text.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    const QString sci = QString::number(value, 'e', 14); // d.ddddddddddddddde±xx
    const int ePos = int(sci.indexOf(QLatin1Char('e')));
    // The exponent comes from the already rounded text, so rounding up to the next power of ten is
    // included: 999999999999999.9 becomes 1.00000000000000e+15 and counts as exponent 15.
    const int exponent = sci.mid(ePos + 1).toInt();
    QString mantissa = sci.left(ePos);
    // Examples: 1e15 becomes "1E15" and 0.000001 becomes "1E-6", while 0.00001 still has exponent
    // -5 and takes the fixed form.
    if (exponent >= 15 || exponent < -5) {
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
        }
        return mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    // Fixed point with the same 15 significant digits.
    QString fixed = QString::number(value, 'f', std::max(0, 14 - exponent));
    // With exponent 2, 123.45 gets 12 decimals and is cut from "123.450000000000" to "123.45". The
    // test for a point protects whole numbers: 100000000000000 is printed without decimals and
    // must keep its zeros.
    if (fixed.contains(QLatin1Char('.'))) {
        while (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
        if (fixed.endsWith(QLatin1Char('.')))
            fixed.chop(1);
    }
    return fixed;
}

bool ParseInteger(const QString &text, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

bool ParseFloat(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok); // locale-free: "." whatever the locale
    return ok;
}

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested before the cast, since
// casting a double that does not fit an int is undefined; on false `result` stays untouched.
bool TruncToInt(double value, int *result)
{
    const double t = std::trunc(value);
    if (!std::isfinite(t) || t < double(std::numeric_limits<int>::min()) ||
        t > double(std::numeric_limits<int>::max()))
        return false;
    *result = int(t);
    return true;
}

/** Tells `ok` whether a value converted and gives it, 0 when it did not. */
template <typename T> T Converted(bool converted, T value, bool *ok)
{
    if (ok)
        *ok = converted;
    return converted ? value : T(0);
}

/**
 * Stores a converted value into its field; a value that did not convert stores 0 unless the
 * table is strict, which keeps the field. Gives whether it converted.
 */
template <typename T> bool Take(bool converted, T value, T &field, bool strict)
{
    if (converted || !strict)
        field = converted ? value : T(0);
    return converted;
}

// Puts a backslash before each quote and each backslash: `a"b\` becomes `a\"b\\`. Escaping the
// backslash too keeps one that belongs to the value apart from one added here.
QString Escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

} // namespace

QString XMLFieldTypeName(TXMLFieldType type)
{
    // The mask keeps the index within the four names.
    return QString::fromLatin1(TypeNames[std::size_t(type) & 3]);
}

// One object for the whole program, created on the first call; `GetFileName` takes the default
// folder from it.
THXMLDatabaseClass &THXMLDatabaseClass::Instance()
{
    static THXMLDatabaseClass instance;
    return instance;
}

// ---------------------------------------------------------------------------------------------

THXMLTableFieldClass *THXMLTableFieldDefsClass::AddField(const QString &name, TXMLFieldType type)
{
    // Each definition lives in its own heap object, so pointers handed out earlier stay valid when
    // the vector grows. Names are not checked for duplicates; `IndexOf` finds the first.
    m_fields.push_back(std::make_unique<THXMLTableFieldClass>(name, type));
    return m_fields.back().get();
}

THXMLTableFieldClass *THXMLTableFieldDefsClass::Items(int index) const
{
    return index >= 0 && index < Count() ? m_fields[std::size_t(index)].get() : nullptr;
}

int THXMLTableFieldDefsClass::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_fields[std::size_t(i)]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------

bool THXMLTableFieldValueClass::Strict() const
{
    // A value without a record or table counts as strict, so a failed conversion leaves it
    // unchanged.
    return !m_record || !m_record->Table() || m_record->Table()->Strict();
}

// `FileText` writes these same texts, and `SetAsString` reads them back on loading, so both must
// agree on the form for every type.
QString THXMLTableFieldValueClass::GetAsString() const
{
    switch (m_type) {
    case TXMLFieldType::STRING:
        return m_text;
    case TXMLFieldType::INTEGER:
        return QString::number(m_integer);
    case TXMLFieldType::FLOAT:
        return FloatText(m_float);
    case TXMLFieldType::DATETIME:
        return UpPXML::DateTimeToXMLStr(m_float);
    }
    return QString();
}

// FLOAT and DATETIME share `m_float`, so a date-time gives its day number. Text must be a whole
// number: "12.5" in a STRING field fails and gives 0, whereas 12.5 in a FLOAT field gives 12.
int THXMLTableFieldValueClass::GetAsInteger(bool *ok) const
{
    int result = m_integer;
    bool converted = true;
    if (m_type == TXMLFieldType::STRING)
        converted = ParseInteger(m_text, &result);
    else if (m_type != TXMLFieldType::INTEGER)
        converted = TruncToInt(m_float, &result);
    return Converted(converted, result, ok);
}

// A STRING field is read as a plain number only; a date text in it does not convert.
double THXMLTableFieldValueClass::GetAsFloat(bool *ok) const
{
    double result = m_type == TXMLFieldType::INTEGER ? m_integer : m_float;
    const bool converted = m_type != TXMLFieldType::STRING || ParseFloat(m_text, &result);
    return Converted(converted, result, ok);
}

bool THXMLTableFieldValueClass::SetAsString(const QString &value)
{
    switch (m_type) {
    case TXMLFieldType::STRING:
        m_text = value;
        return true;
    case TXMLFieldType::INTEGER: {
        int v = 0;
        const bool ok = ParseInteger(value, &v);
        return Take(ok, v, m_integer, Strict());
    }
    case TXMLFieldType::FLOAT: {
        double v = 0;
        const bool ok = ParseFloat(value, &v);
        return Take(ok, v, m_float, Strict());
    }
    // Only a text in the right layout with an impossible moment fails, such as 31/02. Any other
    // layout, the empty text included, counts as converted and stores 0 even in a strict table.
    case TXMLFieldType::DATETIME: {
        bool ok = true;
        const double v = UpPXML::XMLStrToDateTime(value, &ok);
        return Take(ok, v, m_float, Strict());
    }
    }
    return true;
}

bool THXMLTableFieldValueClass::SetAsInteger(int value)
{
    if (m_type == TXMLFieldType::STRING) {
        m_text = QString::number(value);
        return true;
    }
    // Nothing is lost on this way, as a double holds every 32-bit integer exactly.
    return SetAsFloat(value);
}

bool THXMLTableFieldValueClass::SetAsFloat(double value)
{
    switch (m_type) {
    case TXMLFieldType::STRING:
        m_text = FloatText(value);
        return true;
    // The fraction is dropped without counting as a failure; only a value outside the int range or
    // one that is not finite fails.
    case TXMLFieldType::INTEGER: {
        int v = 0;
        const bool ok = TruncToInt(value, &v);
        return Take(ok, v, m_integer, Strict());
    }
    case TXMLFieldType::FLOAT:
    case TXMLFieldType::DATETIME:
        m_float = value;
        return true;
    }
    return true;
}

bool THXMLTableFieldValueClass::SetAsDateTime(double value)
{
    // Only text fields need their own branch; through `SetAsFloat` they would receive the bare day
    // count instead of the date layout.
    if (m_type == TXMLFieldType::STRING) {
        m_text = UpPXML::DateTimeToXMLStr(value);
        return true;
    }
    return SetAsFloat(value);
}

// ---------------------------------------------------------------------------------------------

THXMLTableRecordClass::THXMLTableRecordClass(THXMLTableClass *table,
                                             const THXMLTableFieldDefsClass &fieldDefs)
    : m_table(table), m_fieldDefs(fieldDefs)
{
    // Value i belongs to definition i for the life of the record. Definitions added later get no
    // value in records that exist already.
    for (int i = 0; i < fieldDefs.Count(); ++i)
        m_values.push_back(
            std::make_unique<THXMLTableFieldValueClass>(this, fieldDefs.Items(i)->Type));
}

THXMLTableFieldValueClass *THXMLTableRecordClass::FieldByName(const QString &name,
                                                              QString *error) const
{
    const int index = IndexOf(name);
    // The upper bound matters for a field defined after this record was created: its name is
    // found, but the record holds no value for it.
    if (index < 0 || index >= Count()) {
        if (error)
            *error = QStringLiteral("Field \"%1\" not found").arg(name);
        return nullptr;
    }
    return m_values[std::size_t(index)].get();
}

THXMLTableFieldValueClass *THXMLTableRecordClass::Values(int index) const
{
    return index >= 0 && index < Count() ? m_values[std::size_t(index)].get() : nullptr;
}

int THXMLTableRecordClass::IndexOf(const QString &name) const
{
    return m_fieldDefs.IndexOf(name);
}

// ---------------------------------------------------------------------------------------------

THXMLTableRecordClass *THXMLTableRecordListClass::Append()
{
    // A record without definitions would have no values, so none is created and callers must
    // expect null.
    if (m_fieldDefs.Count() == 0)
        return nullptr;
    m_records.push_back(std::make_unique<THXMLTableRecordClass>(m_table, m_fieldDefs));
    return m_records.back().get();
}

THXMLTableRecordClass *THXMLTableRecordListClass::First()
{
    m_cursor = 0;
    return Current();
}

THXMLTableRecordClass *THXMLTableRecordListClass::Next()
{
    // The cursor stops one past the last record, where `Current` gives null. A loop from `First`
    // over `Next` thus ends on null, and further calls of `Next` stay there.
    if (m_cursor < Count())
        ++m_cursor;
    return Current();
}

THXMLTableRecordClass *THXMLTableRecordListClass::Current() const
{
    return Items(m_cursor);
}

THXMLTableRecordClass *THXMLTableRecordListClass::Items(int index) const
{
    return index >= 0 && index < Count() ? m_records[std::size_t(index)].get() : nullptr;
}

void THXMLTableRecordListClass::Clear()
{
    // Destroys the records, so pointers obtained from `Append`, `Items` or the cursor calls are
    // invalid afterwards.
    m_records.clear();
    m_cursor = 0;
}

// ---------------------------------------------------------------------------------------------

THXMLTableClass::THXMLTableClass() : m_records(this, m_fieldDefs)
{
    OnElementEnd = [this](const QString &path, UpPXML::TXMLValues &values) {
        return HandleElement(path, values);
    };
}

THXMLTableClass::~THXMLTableClass() = default;

// A name given to `Open` wins; otherwise the table name plus ".XML" in the database folder is
// used.
QString THXMLTableClass::GetFileName() const
{
    if (!m_fileName.isEmpty())
        return m_fileName;
    return QDir(THXMLDatabaseClass::Instance().GetPath())
        .filePath(m_tableName + QStringLiteral(".XML"));
}

bool THXMLTableClass::Open(const QString &fileName)
{
    // An open table is left as it is, and the given file name is not looked at.
    if (m_open)
        return true;
    if (m_tableName.isEmpty())
        return false;
    // Set before `GetFileName`, which reads it; an empty name clears the one from an earlier call
    // and brings back the default.
    m_fileName = fileName.trimmed();
    const QString name = GetFileName();
    // A missing file means a new table: fields and records are emptied first, so that nothing held
    // from before gets into the new file.
    if (!QFileInfo::exists(name)) {
        m_fieldDefs.Clear();
        m_records.Clear();
        m_open = Write();
        return m_open;
    }
    {
        // Tries for write access at once, so a read-only file fails here and not at the first
        // `Save`, and before the data in memory is cleared. ReadWrite does not truncate, and the
        // inner block closes the file before the parser opens it.
        QFile probe(name);
        if (!probe.open(QIODevice::ReadWrite))
            return false;
    }
    m_records.Clear();
    m_fieldDefs.Clear();
    const QString upperName = m_tableName.toUpper();
    // Both paths must be ready before `ParseFile`, since `HandleElement` compares against them
    // during the run. They are in upper case because it raises the incoming path too; table "t"
    // with tags RECORDS and VALUES gives ".T.RECORDS.VALUES".
    m_fieldPath = QStringLiteral(".%1.%2.%3").arg(upperName, m_fieldDefsTag, m_fieldTag).toUpper();
    m_recordPath = QStringLiteral(".%1.%2.%3").arg(upperName, m_recordsTag, m_valuesTag).toUpper();
    // If the parse fails, the records read up to then remain in memory, but the table does not
    // count as open and `Save` refuses to write it.
    m_open = ParseFile(name);
    return m_open;
}

bool THXMLTableClass::HandleElement(const QString &path, UpPXML::TXMLValues &values)
{
    const QString upper = path.toUpper();
    if (upper == m_fieldPath) {
        const auto *name = values.Find(QStringLiteral("NAME"), path);
        const auto *type = values.Find(QStringLiteral("TYPE"), path);
        if (name && type) {
            const QString typeName = type->AsString().toUpper();
            // An unknown type name adds no field, and the attributes of that name in the records
            // are then passed over.
            for (int t = 0; t < 4; ++t)
                if (typeName == QLatin1String(TypeNames[t]))
                    m_fieldDefs.AddField(name->AsString().toUpper(), TXMLFieldType(t));
        }
        return true;
    }
    if (upper == m_recordPath) {
        THXMLTableRecordClass *record = m_records.Append();
        if (!record)
            return true; // records before any field definition carry nothing to keep
        // Goes by the definitions, not by the attributes: an attribute without a definition is
        // ignored, and a field without an attribute keeps its initial value.
        for (int i = 0; i < m_fieldDefs.Count(); ++i) {
            const auto *item = values.Find(m_fieldDefs.Items(i)->Name, path);
            // In a table that is not strict, `SetAsString` has already stored 0 for a bad value,
            // so the loop goes on. `Abort` only takes effect after this handler returns, hence the
            // immediate return.
            if (item && !record->Values(i)->SetAsString(item->AsString()) && m_strict) {
                Abort(QStringLiteral("'%1' is not a valid value of the field %2 (%3)")
                          .arg(item->AsString(), m_fieldDefs.Items(i)->Name,
                               XMLFieldTypeName(m_fieldDefs.Items(i)->Type)));
                return true;
            }
        }
        return true;
    }
    // Elements of other paths are not consumed, so the parser is not told to drop their fields.
    return false;
}

QString THXMLTableClass::FileText() const
{
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    lines << QLatin1Char('<') + m_tableName + QLatin1Char('>');
    lines << QStringLiteral("  <") + m_fieldDefsTag + QLatin1Char('>');
    for (int i = 0; i < m_fieldDefs.Count(); ++i)
        lines << QStringLiteral("    <%1 NAME=\"%2\" TYPE=\"%3\"/>")
                     .arg(m_fieldTag, Escape(m_fieldDefs.Items(i)->Name),
                          XMLFieldTypeName(m_fieldDefs.Items(i)->Type));
    lines << QStringLiteral("  </") + m_fieldDefsTag + QLatin1Char('>');
    lines << QStringLiteral("  <") + m_recordsTag + QLatin1Char('>');
    for (int r = 0; r < m_records.Count(); ++r) {
        const THXMLTableRecordClass *record = m_records.Items(r);
        QStringList pairs;
        // The second bound covers records created before the last fields were defined; they are
        // written with the values they have.
        for (int i = 0; i < m_fieldDefs.Count() && i < record->Count(); ++i)
            pairs << m_fieldDefs.Items(i)->Name + QStringLiteral("=\"") +
                         Escape(record->Values(i)->GetAsString()) + QLatin1Char('"');
        lines << QStringLiteral("    <%1 %2/>").arg(m_valuesTag, pairs.join(QLatin1Char(' ')));
    }
    lines << QStringLiteral("  </") + m_recordsTag + QLatin1Char('>');
    lines << QStringLiteral("</") + m_tableName + QLatin1Char('>');
    return lines.join(QStringLiteral("\r\n"));
}

bool THXMLTableClass::Write()
{
    // Written beside the old file and renamed over it, so a failed write keeps the old table.
    QSaveFile file(GetFileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = StrToWindows1252(FileText());
    // A short write skips `commit`, and a QSaveFile destroyed without it discards the new content.
    return file.write(bytes) == bytes.size() && file.commit();
}

// Refuses while the table is not open, so a table whose load failed cannot replace its file.
bool THXMLTableClass::Save()
{
    return m_open && Write();
}
