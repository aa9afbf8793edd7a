#include "c1010c_values.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

const QDateTime &Epoch()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch;
}

QString DateTimeText(double value)
{
    const qint64 ms = qint64(std::llround(value * 86400000.0));
    const QDateTime dt = Epoch().addMSecs(ms);
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

bool ParseDateTime(const QString &text, double &value)
{
    const QString t = text.trimmed();
    for (const char *f : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) {
            value = Epoch().msecsTo(dt) / 86400000.0;
            return true;
        }
    }
    return false;
}

bool ParseFloat(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

std::int32_t Truncated(double value)
{
    if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0)
        return 0;
    return std::int32_t(value);
}

} // namespace

int THValComboBoxValues::Kind() const
{
    switch (FieldType) {
    case ftString:
    case ftWideString:
        return 1;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return 2;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return 3;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return 4;
    default:
        return 0;
    }
}

QString THValComboBoxValues::GetAsString() const
{
    switch (Kind()) {
    case 1:
        return m_text;
    case 2:
        return QString::number(m_integer);
    case 3:
        return QLocale(QLocale::German).toString(m_float, 'g', QLocale::FloatingPointShortest);
    case 4:
        return DateTimeText(m_dateTime);
    default:
        return {};
    }
}

int THValComboBoxValues::GetAsInteger() const
{
    if (Kind() == 1) {
        bool ok = false;
        const int v = m_text.trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    return Kind() == 2 ? m_integer : Truncated(GetAsFloat());
}

double THValComboBoxValues::GetAsFloat() const
{
    switch (Kind()) {
    case 1: {
        double v = 0;
        return ParseFloat(m_text, v) ? v : 0;
    }
    case 2:
        return m_integer;
    case 3:
        return m_float;
    case 4:
        return m_dateTime;
    default:
        return 0;
    }
}

double THValComboBoxValues::GetAsDateTime() const
{
    if (Kind() != 1)
        return GetAsFloat();
    double v = 0;
    return ParseDateTime(m_text, v) ? v : 0;
}

void THValComboBoxValues::ResetValue()
{
    m_text.clear();
    m_integer = 0;
    m_float = 0;
    m_dateTime = 0;
}

void THValComboBoxValues::SetAsString(const QString &value)
{
    const int kind = Kind();
    if (kind == 1) {
        m_text = value;
        return;
    }
    bool ok = false;
    double v = 0;
    if (kind == 2)
        v = value.trimmed().toInt(&ok);
    else if (kind == 3 || kind == 4)
        ok = (kind == 3 ? ParseFloat : ParseDateTime)(value, v);
    if (ok)
        SetAsFloat(v);
    else
        ResetValue();
}

void THValComboBoxValues::SetAsInteger(int value)
{
    if (Kind() == 1)
        m_text = QString::number(value);
    else
        SetAsFloat(value);
}

void THValComboBoxValues::SetAsFloat(double value)
{
    switch (Kind()) {
    case 1:
        m_text = QLocale(QLocale::German).toString(value, 'g', QLocale::FloatingPointShortest);
        return;
    case 2:
        m_integer = Truncated(value);
        return;
    case 3:
        m_float = value;
        return;
    case 4:
        m_dateTime = value;
        return;
    default:
        ResetValue();
    }
}

void THValComboBoxValues::SetAsDateTime(double value)
{
    if (Kind() == 1)
        m_text = DateTimeText(value);
    else
        SetAsFloat(value);
}

// ---------------------------------------------------------------------------------------------

THValComboBoxData::THValComboBoxData() : m_spare(std::make_unique<THValComboBoxValues>()) {}

THValComboBoxData::~THValComboBoxData() = default;

THValComboBoxValues &THValComboBoxData::Spare()
{
    m_spare->FieldType = ftUnknown;
    m_spare->FieldName.clear();
    m_spare->ResetValue();
    return *m_spare;
}

bool THValComboBoxData::AddField(const QString &name, std::uint8_t fieldType, int maxWidth)
{
    if (FieldIndex(name) >= 0)
        return false;
    auto field = std::make_unique<THValComboBoxValuesEnhanced>(fieldType, name.toUpper());
    field->MaxWidth = maxWidth;
    m_fields.push_back(std::move(field));
    ColumnsDirty = true;
    return true;
}

int THValComboBoxData::FieldIndex(const QString &name) const
{
    const QString upper = name.trimmed().toUpper();
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i]->FieldName == upper)
            return i;
    return -1;
}

const THValComboBoxValuesEnhanced *THValComboBoxData::Field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].get() : nullptr;
}

THValComboBoxValuesEnhanced *THValComboBoxData::Field(int index)
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].get() : nullptr;
}

void THValComboBoxData::Append()
{
    TRecord record;
    for (const auto &field : m_fields)
        record.push_back(std::make_unique<THValComboBoxValues>(field->FieldType, field->FieldName));
    m_records.push_back(std::move(record));
    m_itemIndex = int(m_records.size()) - 1;
    ColumnsDirty = true;
}

void THValComboBoxData::ClearRecords()
{
    m_records.clear();
    m_itemIndex = -1;
    ColumnsDirty = true;
}

void THValComboBoxData::Clear()
{
    ClearRecords();
    m_fields.clear();
}

void THValComboBoxData::SetItemIndex(int index)
{
    m_itemIndex = index >= 0 && index < int(m_records.size()) ? index : -1;
}

THValComboBoxValues &THValComboBoxData::GetValueAt(const QString &name, int itemIndex)
{
    THValComboBoxValues &value = GetValue(itemIndex, FieldIndex(name));
    if (&value != m_spare.get())
        ColumnsDirty = true; // the caller may write into it
    return value;
}

THValComboBoxValues &THValComboBoxData::FieldByName(const QString &name)
{
    return GetValueAt(name, m_itemIndex);
}

THValComboBoxValues &THValComboBoxData::GetValue(int recordIndex, int fieldIndex)
{
    if (recordIndex < 0 || recordIndex >= int(m_records.size()) || fieldIndex < 0 ||
        fieldIndex >= int(m_records[recordIndex].size()))
        return Spare();
    return *m_records[recordIndex][fieldIndex];
}

THValComboBoxValues &THValComboBoxData::GetFieldValue(int fieldIndex)
{
    return GetValue(m_itemIndex, fieldIndex);
}

QString THValComboBoxData::TextOf(int itemIndex) const
{
    QStringList names;
    for (const QString &part : TextField.split(u';'))
        if (!part.trimmed().isEmpty())
            names << part.trimmed();
    if (names.isEmpty() || itemIndex < 0 || itemIndex >= int(m_records.size()))
        return {};
    auto valueText = [&](const QString &name) {
        const int field = FieldIndex(name);
        if (field < 0 || field >= int(m_records[itemIndex].size()))
            return QString();
        return m_records[itemIndex][field]->GetAsString();
    };
    if (names.size() == 1)
        return valueText(names.first());
    QStringList parts;
    for (const QString &name : names) {
        QString t = valueText(name);
        t.replace(u'\\', QStringLiteral("\\\\"));
        t.replace(u'|', QStringLiteral("\\|"));
        parts << t;
    }
    return parts.join(u'|');
}

QStringList THValComboBoxData::VisibleFieldNames() const
{
    QStringList names;
    QString visible = VisibleFields;
    if (visible.trimmed().isEmpty() && !m_fields.empty())
        visible = m_fields.front()->FieldName;
    for (const QString &part : visible.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && FieldIndex(name) >= 0)
            names << name;
    }
    return names;
}

void THValComboBoxData::SetText(const QString &text)
{
    for (int i = 0; i < int(m_records.size()); ++i)
        if (TextOf(i) == text) {
            m_itemIndex = i;
            return;
        }
}

QString THValComboBoxData::RecordKey(int itemIndex) const
{
    if (itemIndex < 0 || itemIndex >= int(m_records.size()))
        return {};
    QStringList parts;
    for (const auto &value : m_records[itemIndex])
        parts << value->GetAsString();
    return parts.join(u'!');
}

int THValComboBoxData::FindRecordKey(const QString &key) const
{
    for (int i = 0; i < int(m_records.size()); ++i)
        if (RecordKey(i) == key)
            return i;
    return -1;
}

bool THValComboBoxData::LocateOnce(const QStringList &names, const QVariantList &values)
{
    if (names.size() != values.size())
        return false;
    for (int i = 0; i < int(m_records.size()); ++i) {
        bool all = true;
        for (int k = 0; k < names.size() && all; ++k) {
            const THValComboBoxValues &v = GetValueAt(names[k], i);
            const QVariant &arg = values[k];
            switch (arg.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
                all = v.GetAsInteger() == arg.toInt();
                break;
            case QMetaType::LongLong:
            case QMetaType::UInt:
                all = qlonglong(v.GetAsInteger()) == arg.toLongLong();
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                all = v.GetAsFloat() == arg.toDouble();
                break;
            case QMetaType::QString:
            case QMetaType::QChar:
            case QMetaType::QByteArray:
                all = v.GetAsString() == arg.toString();
                break;
            default:
                all = false; // any other kind never matches
                break;
            }
        }
        if (all) {
            m_itemIndex = i;
            return true;
        }
    }
    return false;
}

void THValComboBoxData::TypeCharacter(QChar c, qint64 msecs)
{
    if (msecs - m_lastKey >= 500)
        m_search.clear();
    m_lastKey = msecs;
    m_search += c.toUpper();
    for (int i = 0; i < int(m_records.size()); ++i)
        if (TextOf(i).toUpper().startsWith(m_search)) {
            m_itemIndex = i;
            return;
        }
}
