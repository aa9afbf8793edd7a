#include "un_netrpc.h"

#include "tu_hlib.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

const char *const TypeNames[] = {"NIL", "INTEGER", "FLOAT", "DATETIME", "STRING", "BINARY"};

QString FieldText(const QByteArray &text)
{
    return QString::fromLatin1(text);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int Digits(const QByteArray &text, int from, int count, bool &ok)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------

static const QString FieldClass = QStringLiteral("TNetRPCFieldClass");

bool TNetRPCFieldClass::TypeKnown(const char *routine) const
{
    if (m_type <= NetRPCTypeBinary)
        return true;
    NetRPCDiagnostic(FieldClass, routine,
                     QStringLiteral("field '%1': unknown type: %2").arg(m_name).arg(m_type));
    return false;
}

QString TNetRPCFieldClass::TypeName() const
{
    return m_type <= NetRPCTypeBinary ? QString::fromLatin1(TypeNames[m_type]) : QString();
}

void TNetRPCFieldClass::SetType(std::uint8_t type)
{
    if (m_payload && type != NetRPCTypeBinary) {
        m_payload.reset();
        m_declaredLength = 0;
    }
    m_type = type;
}

bool TNetRPCFieldClass::SetValueTypeByString(const QString &name)
{
    const QString wanted = name.trimmed();
    for (std::uint8_t code = 0; code <= NetRPCTypeBinary; ++code) {
        if (wanted.compare(QLatin1String(TypeNames[code]), Qt::CaseInsensitive) == 0) {
            SetType(code);
            return true;
        }
    }
    NetRPCDiagnostic(FieldClass, "SetValueTypeByString",
                     QStringLiteral("field '%1': unknown type: %2").arg(m_name).arg(m_type));
    return false;
}

void TNetRPCFieldClass::SetBinary(qint64 length)
{
    m_payload = std::make_shared<TNetRPCStreamClass>();
    m_type = NetRPCTypeBinary;
    m_declaredLength = length;
}

std::shared_ptr<TNetRPCStreamClass> TNetRPCFieldClass::GetBinary() const
{
    if (!TypeKnown("GetBinary"))
        return nullptr;
    return m_type == NetRPCTypeBinary ? m_payload : nullptr;
}

void TNetRPCFieldClass::SetAsBinary(const QByteArray &bytes)
{
    SetBinary(bytes.size());
    m_payload->Data() = bytes;
}

std::int32_t TNetRPCFieldClass::GetAsInteger() const
{
    if (!TypeKnown("GetAsInteger"))
        return 0;
    switch (m_type) {
    case NetRPCTypeInteger:
        return m_int;
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime: {
        const double t = std::trunc(m_double);
        // Values outside the integer range have no truncation; they saturate.
        if (!(t > -2147483649.0))
            return std::numeric_limits<std::int32_t>::min();
        if (!(t < 2147483648.0))
            return std::numeric_limits<std::int32_t>::max();
        return std::int32_t(t);
    }
    case NetRPCTypeString:
        return StrToIntDefTrim(FieldText(m_text), 0);
    default:
        return 0;
    }
}

double TNetRPCFieldClass::GetAsFloat() const
{
    switch (m_type) {
    case NetRPCTypeInteger:
        return m_int;
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime:
        return m_double;
    case NetRPCTypeString:
        return GetFloatValue(m_text);
    default:
        return 0;
    }
}

QByteArray TNetRPCFieldClass::NumberText() const
{
    const int form = m_textForm;
    const bool decimal = m_type == NetRPCTypeFloat ? (form >= 2 && form <= 5) : form == 2;
    if (decimal)
        return QByteArray::number(m_double, 'g', 15);
    if (m_type == NetRPCTypeDateTime && form >= 3 && form <= 5) {
        int y, m, d, h, n, s, z;
        if (DecodeDateTime(m_double, y, m, d, h, n, s, z)) {
            if (form == 5 && z != 0)
                return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d.%03d", d, m, y, h, n, s, z)
                    .toLatin1();
            if (form >= 4 && s != 0)
                return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", d, m, y, h, n, s)
                    .toLatin1();
            return QString::asprintf("%02d/%02d/%04d %02d:%02d", d, m, y, h, n).toLatin1();
        }
    }
    std::uint64_t bits;
    std::memcpy(&bits, &m_double, sizeof bits);
    QByteArray text(17, '$');
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 16; i >= 1; --i) {
        text[i] = hex[bits & 0xF];
        bits >>= 4;
    }
    return text;
}

QByteArray TNetRPCFieldClass::GetAsBytes() const
{
    if (!TypeKnown("GetAsString"))
        return {};
    switch (m_type) {
    case NetRPCTypeInteger:
        return QByteArray::number(m_int);
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime:
        return NumberText();
    case NetRPCTypeString:
        return m_text;
    default:
        return {};
    }
}

QString TNetRPCFieldClass::GetAsString() const
{
    return FieldText(GetAsBytes());
}

void TNetRPCFieldClass::SetAsInteger(std::int32_t value)
{
    if (!TypeKnown("SetAsInteger"))
        return;
    switch (m_type) {
    case NetRPCTypeNil:
        m_type = NetRPCTypeInteger;
        [[fallthrough]];
    case NetRPCTypeInteger:
        m_int = value;
        break;
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime:
        m_double = value;
        break;
    case NetRPCTypeString:
        m_text = QByteArray::number(value);
        break;
    default:
        break;
    }
}

void TNetRPCFieldClass::SetAsString(const QString &text)
{
    SetAsBytes(text.toLatin1());
}

void TNetRPCFieldClass::SetAsBytes(const QByteArray &text)
{
    if (!TypeKnown("SetAsString"))
        return;
    switch (m_type) {
    case NetRPCTypeNil:
        m_type = NetRPCTypeString;
        [[fallthrough]];
    case NetRPCTypeString:
        m_text = text;
        break;
    case NetRPCTypeInteger: {
        bool ok = false;
        const QByteArray t = text.trimmed();
        const std::int32_t value =
            t.startsWith('$') ? std::int32_t(t.mid(1).toUInt(&ok, 16)) : t.toInt(&ok);
        if (ok)
            m_int = value;
        else
            NetRPCDiagnostic(FieldClass, "SetAsString",
                             QStringLiteral("field '%1': string value '%2' not convertable to "
                                            "integer")
                                 .arg(m_name, FieldText(text)));
        break;
    }
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime:
        m_double = GetFloatValue(text);
        break;
    default:
        break;
    }
}

void TNetRPCFieldClass::SetAsFloat(double value)
{
    switch (m_type) {
    case NetRPCTypeNil:
        m_type = NetRPCTypeFloat;
        [[fallthrough]];
    case NetRPCTypeFloat:
    case NetRPCTypeDateTime:
        m_double = value;
        break;
    case NetRPCTypeInteger:
        m_int = std::int32_t(std::trunc(value));
        break;
    case NetRPCTypeString:
        m_text = QByteArray::number(value, 'g', 15);
        break;
    default:
        break;
    }
}

void TNetRPCFieldClass::SetAsDateTime(double value)
{
    if (m_type == NetRPCTypeNil)
        m_type = NetRPCTypeDateTime;
    SetAsFloat(value);
}

double TNetRPCFieldClass::GetFloatValue(const QByteArray &rawText) const
{
    const QByteArray text = rawText.trimmed();
    const auto notFloat = [&] {
        NetRPCDiagnostic(FieldClass, "GetFloatValue",
                         QStringLiteral("field '%1': string value '%2' not convertable to float")
                             .arg(m_name, FieldText(rawText)));
    };
    if (text.startsWith('$')) {
        // Pairs of hex digits from the end: the lowest byte first, at most eight bytes.
        std::uint64_t bits = 0;
        bool bad = false;
        int pos = int(text.size());
        for (int byte = 0; byte < 8 && pos > 1; ++byte) {
            const int low = HexDigit(text[pos - 1]);
            const int high = pos - 2 >= 1 ? HexDigit(text[pos - 2]) : 0;
            bad = bad || low < 0 || high < 0;
            bits |= std::uint64_t((std::max(high, 0) << 4) | std::max(low, 0)) << (8 * byte);
            pos -= 2;
        }
        if (bad)
            notFloat();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    if (text.size() > 15 && text[2] == '/' && text[5] == '/' && text[10] == ' ' &&
        text[13] == ':') {
        bool ok = true;
        const int day = Digits(text, 0, 2, ok);
        const int month = Digits(text, 3, 2, ok);
        const int year = Digits(text, 6, 4, ok);
        const int hour = Digits(text, 11, 2, ok);
        const int minute = Digits(text, 14, 2, ok);
        int second = 0;
        int msec = 0;
        if (text.size() > 18 && text[16] == ':') {
            second = Digits(text, 17, 2, ok);
            if (text.size() > 22 && text[19] == '.')
                msec = Digits(text, 20, 3, ok);
        }
        bool valid = false;
        const double value =
            ok && hour < 24 && minute < 60 && second < 60
                ? EncodeDateTime(year, month, day, hour, minute, second, msec, &valid)
                : 0;
        if (valid)
            return value;
        NetRPCDiagnostic(FieldClass, "GetFloatValue",
                         QStringLiteral("field '%1': string value '%2' not convertable to "
                                        "date/time")
                             .arg(m_name, FieldText(rawText)));
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        return value;
    notFloat();
    return 0;
}

void TNetRPCFieldClass::Assign(const TNetRPCFieldClass &other)
{
    m_name = other.m_name;
    m_type = other.m_type;
    m_int = other.m_int;
    m_double = other.m_double;
    m_text = other.m_text;
    m_payload = other.m_payload;
    m_declaredLength = other.m_declaredLength;
}

// ---------------------------------------------------------------------------------------------
// Lists and groups
// ---------------------------------------------------------------------------------------------

TNetRPCFieldClass *TNetRPCFieldListClass::Add(const QString &name)
{
    return AddField(std::make_unique<TNetRPCFieldClass>(name));
}

TNetRPCFieldClass *TNetRPCFieldListClass::AddField(std::unique_ptr<TNetRPCFieldClass> field)
{
    field->SetGroup(m_group);
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

TNetRPCFieldClass *TNetRPCFieldListClass::AddInteger(const QString &name, std::int32_t value)
{
    TNetRPCFieldClass *field = Add(name);
    field->SetAsInteger(value);
    return field;
}

TNetRPCFieldClass *TNetRPCFieldListClass::SetField(const QString &name, const QString &text)
{
    TNetRPCFieldClass *field = Add(name);
    field->SetAsString(text);
    return field;
}

TNetRPCFieldClass *TNetRPCFieldListClass::FieldByName(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->Name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

bool TNetRPCFieldListClass::FindField(const QString &name, TNetRPCFieldClass *&field) const
{
    field = FieldByName(name);
    return field != nullptr;
}

std::int32_t TNetRPCFieldListClass::GetInteger(const QString &name, std::int32_t def) const
{
    const TNetRPCFieldClass *field = FieldByName(name);
    return field ? field->GetAsInteger() : def;
}

TNetRPCGroupClass *TNetRPCGroupListClass::Add(std::unique_ptr<TNetRPCGroupClass> group)
{
    group->SetParent(m_group);
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

std::unique_ptr<TNetRPCGroupClass> TNetRPCGroupListClass::Remove(TNetRPCGroupClass *group)
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->get() == group) {
            std::unique_ptr<TNetRPCGroupClass> taken = std::move(*it);
            m_groups.erase(it);
            taken->SetParent(nullptr);
            return taken;
        }
    }
    return nullptr;
}

TNetRPCGroupClass *TNetRPCGroupListClass::GroupByName(const QString &name) const
{
    for (const auto &group : m_groups) {
        if (group->Name().compare(name, Qt::CaseInsensitive) == 0)
            return group.get();
    }
    return nullptr;
}

namespace {

/** Copies the subtree of source into target; remembers the copy of wanted. */
void CopyInto(const TNetRPCGroupClass &source, TNetRPCGroupClass &target,
              const TNetRPCGroupClass *wanted, TNetRPCGroupClass *&found)
{
    if (&source == wanted)
        found = &target;
    target.SetName(source.Name());
    for (int i = 0; i < source.Fields().Count(); ++i)
        target.Fields().Add(QString())->Assign(*source.Fields().Item(i));
    for (int i = 0; i < source.Groups().Count(); ++i) {
        TNetRPCGroupClass *child = target.Groups().Add(std::make_unique<TNetRPCGroupClass>());
        CopyInto(*source.Groups().Item(i), *child, wanted, found);
    }
}

} // namespace

TNetRPCTreeCopy TNetRPCGroupClass::CopyTree(bool wholeTree) const
{
    const TNetRPCGroupClass *top = this;
    while (wholeTree && top->Parent())
        top = top->Parent();
    TNetRPCTreeCopy copy;
    copy.Root = std::make_unique<TNetRPCGroupClass>();
    CopyInto(*top, *copy.Root, this, copy.Group);
    return copy;
}

void NetRPCEscape(QByteArrayView bytes, QByteArray &out)
{
    static const char digits[] = "0123456789";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b <= 25) {
            out.append('^');
            out.append(char(b + 65));
        } else if (b == '"' || b == '\'' || b == '&' || b == '^') {
            out.append('&');
            out.append(ch);
        } else if (b < 32 || b >= 128) {
            out.append("&#", 2);
            if (b >= 100)
                out.append(digits[b / 100]);
            out.append(digits[b / 10 % 10]);
            out.append(digits[b % 10]);
            out.append(';');
        } else {
            out.append(ch);
        }
    }
}

bool TNetRPCGroupClass::Write(const TNetRPCSink &sink, int depth) const
{
    QByteArray text;
    text.reserve(64 + 24 * m_fields.Count());
    const auto indent = [&text, depth] {
        if (depth > 0) {
            text.append("\r\n", 2);
            text.append(QByteArray(depth, '\t'));
        }
    };
    indent();
    text.append('(');
    text.append(m_name.toLatin1());
    for (int i = 0; i < m_fields.Count(); ++i) {
        const TNetRPCFieldClass &field = *m_fields.Item(i);
        text.append(' ');
        text.append(field.Name().toLatin1());
        const std::uint8_t type = field.GetValueType();
        const int form = field.TextForm();
        if (type == NetRPCTypeString) {
            text.append("='", 2);
            NetRPCEscape(field.GetAsBytes(), text);
            text.append('\'');
        } else if (type == NetRPCTypeBinary) {
            const auto payload = field.GetBinary();
            const QByteArray empty;
            const QByteArray &bytes = payload ? payload->Data() : empty;
            text.append(':');
            text.append(QByteArray::number(bytes.size()));
            text.append("='", 2);
            if (!sink(text))
                return false;
            text.clear();
            for (qsizetype pos = 0; pos < bytes.size(); pos += 1024) {
                NetRPCEscape(QByteArrayView(bytes).sliced(
                                 pos, std::min<qsizetype>(1024, bytes.size() - pos)),
                             text);
                if (!sink(text))
                    return false;
                text.clear();
            }
            text.append('\'');
        } else if (type == NetRPCTypeInteger ||
                   (type == NetRPCTypeFloat && form >= 2 && form <= 5) ||
                   (type == NetRPCTypeDateTime && form == 2)) {
            text.append(':');
            text.append(TypeNames[type]);
            text.append('=');
            text.append(field.GetAsBytes());
        } else {
            text.append(':');
            text.append(type <= NetRPCTypeBinary ? TypeNames[type] : "NIL");
            text.append("='", 2);
            text.append(field.GetAsBytes());
            text.append('\'');
        }
    }
    if (!sink(text))
        return false;
    for (int i = 0; i < m_groups.Count(); ++i) {
        if (!m_groups.Item(i)->Write(sink, depth + 1))
            return false;
    }
    // A closing bracket always follows a line break, so an unquoted value before it ends.
    text = "\r\n";
    text.append(QByteArray(depth, '\t'));
    text.append(')');
    return sink(text);
}

QByteArray TNetRPCGroupClass::ToText(int depth) const
{
    QByteArray out;
    Write(
        [&out](QByteArrayView text) {
            out.append(text);
            return true;
        },
        depth);
    return out;
}
