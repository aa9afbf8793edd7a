/*
 * Converts, cuts, escapes, pads and formats texts, and adds small helpers for raw memory, bit
 * masks and Qt properties. The functions keep no changing state between calls; those that alter an
 * argument take it by reference. The number parsers with a default strip blanks and control
 * characters with TrimCtl first and hand back that default when the text does not fit. JoinValues
 * and ExtractTokenEsc are a pair: the one escapes the separator inside values, the other undoes it
 * token by token. Buffers from AllocSizedBuffer carry their size in front of the returned pointer,
 * where SizedBufferSize and FreeSizedBuffer rely on it.
 */
#include "tu_hlib.h"

#include "tu_hlib_p.h"
#include "upCodepage.h"

#include <QLocale>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsCtl(QChar c)
{
    return c.unicode() <= 32;
}

// Parses an optionally signed decimal integer, or "$"/"0x" hexadecimal, into 64 bits.
bool ParseInteger(const QString &t, std::int64_t &out)
{
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        // The limit of 128 keeps out digits of other scripts, which isDigit accepts, and keeps the
        // argument of std::isxdigit in its valid range. Letters in a decimal text give -1 and
        // fail.
        const int d = QChar(t[i]).isDigit() && t[i].unicode() < 128
                          ? t[i].unicode() - '0'
                          : (base == 16 && t[i].unicode() < 128 && std::isxdigit(t[i].unicode())
                                 ? std::toupper(t[i].unicode()) - 'A' + 10
                                 : -1);
        if (d < 0 || d >= base)
            return false;
        value = value * base + d;
        // The bound lies above 0xFFFFFFFF, so the callers can still apply their own range, and far
        // enough below the 64-bit limit that one more digit cannot overflow.
        if (value > 0x1FFFFFFFFLL)
            return false;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

QString TrimCtl(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && IsCtl(text[b]))
        ++b;
    while (e > b && IsCtl(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

std::int32_t StrToIntDefTrim(const QString &text, std::int32_t def)
{
    std::int64_t v = 0;
    const QString t = TrimCtl(text);
    if (!ParseInteger(t, v))
        return def;
    const bool hex = t.contains(u'$') || t.contains(u'x') || t.contains(u'X');
    // Hexadecimal texts may give the full 32-bit pattern ("$FFFFFFFF" is -1), as the class
    // library's conversion does; decimal texts must lie in the signed range.
    if (hex && v >= 0 && v <= 0xFFFFFFFFLL)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return def;
    return static_cast<std::int32_t>(v);
}

std::uint8_t StrToByteDefTrim(const QString &text, std::uint8_t def)
{
    std::int64_t v = 0;
    if (!ParseInteger(TrimCtl(text), v))
        return def;
    // Accepts what fits 32 bits, signed or unsigned, and keeps the low byte instead of falling
    // back to the default: "300" gives 44 and "-1" gives 255.
    if (v < std::numeric_limits<std::int32_t>::min() || v > 0xFFFFFFFFLL)
        return def;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) & 0xFF);
}

double StrToFloatDefSep(const QString &text, bool truncate, double def)
{
    QString t = TrimCtl(text);
    const qsizetype dot = t.lastIndexOf(u'.');
    const qsizetype comma = t.lastIndexOf(u',');
    // The later of the two counts as the decimal point: "1,5" reads as 1.5, while "1.234,5" turns
    // into "1.234.5" and fails at the second point below.
    const qsizetype sep = std::max(dot, comma);
    if (sep >= 0)
        t[sep] = u'.';
    // Anything but digits, one decimal point, a sign and an exponent fails (so a second
    // separator, i.e. a thousands separator, gives the default).
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return def;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return def;
    }
    if (i != n)
        return def;
    bool ok = false;
    double v = t.toDouble(&ok); // QString::toDouble always uses the C locale
    // A text like "1e999" has a valid form but overflows; infinity is not handed on.
    if (!ok || !std::isfinite(v))
        return def;
    if (truncate)
        v = std::trunc(v);
    return v;
}

double StrToFloatDefSep(const QString &text, double def, bool truncate)
{
    // Only the types of the last two arguments tell the overloads apart: (text, 0.0, true) lands
    // here, (text, true, 0.0) in the one above.
    return StrToFloatDefSep(text, truncate, def);
}

std::uint32_t HexStrToInt(const QString &text)
{
    std::uint32_t value = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0)
            break;
        // Shifts for every character, also for one that is no hex digit, so "1G2" gives 0x102.
        // Beyond eight digits the upper ones fall out of the 32 bits and the last eight remain.
        value <<= 4;
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            value += u - '0';
        else if (u >= 'A' && u <= 'F')
            value += u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            value += u - 'a' + 10;
    }
    return value;
}

bool IsDigitsOnly(const QString &text)
{
    const QString t = TrimCtl(text);
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsEmptyStr(const QString &text)
{
    return TrimCtl(text).isEmpty();
}

int BoolToInt(bool value)
{
    return value ? 1 : 0;
}

double RoundDecimals(int digits, int mode, double value)
{
    // A negative count of decimals returns the value as it came, in mode 1 too.
    if (digits < 0)
        return value;
    if (!std::isfinite(value))
        return value;
    // The rounding works on the decimal digits of this text and not on the binary value: 1.005,
    // stored slightly lower, prints as "1.0050000000" and gives 1.01 with two decimals.
    QString s = QString::asprintf("%.10f", value);
    bool negative = false;
    if (s.startsWith(u'-')) {
        negative = true;
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0 && s.size() - dot - 1 > digits) {
        s.truncate(dot + 1 + digits + 1); // one decimal beyond the wanted ones
        const QChar last = s[s.size() - 1];
        s.chop(1);
        // Half goes away from zero, since the sign was taken off before.
        if (last > u'4') {
            // The carry runs leftwards over the point: 9.96 with one decimal is cut to "9.9",
            // becomes "0.0" and gets a 1 in front, "10.0".
            bool carry = true;
            for (qsizetype i = s.size() - 1; i >= 0 && carry; --i) {
                if (s[i] == u'.')
                    continue;
                if (s[i] == u'9') {
                    s[i] = u'0';
                } else {
                    s[i] = QChar(s[i].unicode() + 1);
                    carry = false;
                }
            }
            if (carry)
                s.prepend(u'1');
        }
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (negative)
        s.prepend(u'-');
    double result = s.toDouble();
    // Rounds the already rounded value to steps of 0.05: 1.13 times 20 is 22.6, rounded 23, and
    // divided by 20 gives 1.15.
    if (mode == 1)
        result = RoundDecimals(2, 0, RoundDecimals(0, 0, result * 20.0) / 20.0);
    return result;
}

// ---------------------------------------------------------------------------------------------

QString ExtractToken(QString &var, const QString &separator)
{
    // An empty separator, like one that is not found, hands over the whole rest and leaves var
    // empty, which can end a token loop.
    const qsizetype pos = separator.isEmpty() ? -1 : var.indexOf(separator);
    if (pos < 0) {
        const QString all = var;
        var.clear();
        return all;
    }
    const QString token = var.left(pos);
    var.remove(0, pos + 1);
    return token;
}

QString ExtractTokenEsc(QString &var, const QString &separator, bool unescape)
{
    // Only the first character of separator is used; an empty one becomes the null character, so
    // the text is then split at that.
    const QChar sep = separator.isEmpty() ? QChar(0) : separator[0];
    const QString token = ExtractToken(var, QString(sep));
    // JoinValues writes a separator inside a value as the escape plus "~", so the plain search in
    // ExtractToken cannot hit it, and UnescapeChar turns the pair back into sep.
    return unescape ? UnescapeChar(token, u'\\', sep) : token;
}

QString TJoinValue::Text() const
{
    struct Visitor
    {
        QString operator()(std::int32_t v) const { return QString::number(v); }
        QString operator()(std::int64_t v) const { return QString::number(v); }
        QString operator()(bool v) const { return v ? QStringLiteral("1") : QStringLiteral("0"); }
        QString operator()(QChar v) const { return QString(v); }
        QString operator()(double v) const
        {
            // The standard float text: up to 15 significant digits, locale decimal separator.
            QString s = QString::number(v, 'g', 15);
            if (s.contains(u'e')) {
                s.replace(QStringLiteral("e+"), QStringLiteral("E+"));
                s.replace(QStringLiteral("e-"), QStringLiteral("E-"));
            }
            s.replace(u'.', QLocale().decimalPoint());
            return s;
        }
        QString operator()(const QString &v) const { return v; }
    };
    return std::visit(Visitor{}, m_value);
}

QString JoinValues(std::initializer_list<TJoinValue> values, const QString &separator, bool escape)
{
    QString result;
    const QChar special = separator.isEmpty() ? QChar(0) : separator[0];
    for (const TJoinValue &v : values) {
        const QString t = v.Text();
        result += escape ? EscapeChar(t, u'\\', special, u'~') : t;
        // Each value is followed by the separator, the last one too: 1 and "a;b" joined with ";"
        // and escaped give "1;a\~b;".
        result += separator;
    }
    return result;
}

QString AppendWithBlank(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first + u' ' + second;
}

QString JoinNonEmpty(const QString &first, const QString &second, const QString &separator)
{
    return first.isEmpty() ? second : first + separator + second;
}

int IndexOfText(const QString &text, const QStringList &list, bool textIsUpper)
{
    // With textIsUpper the caller vouches that text is in capitals; a lower-case "a" in it would
    // never match, as the entries are always raised.
    const QString t = textIsUpper ? text : UpperStr(text);
    for (int i = 0; i < list.size(); ++i)
        if (UpperStr(list[i]) == t)
            return i;
    return -1;
}

bool SplitHostPort(const QString &text, THostPort &hostPort)
{
    const qsizetype colon = text.indexOf(u':');
    // A colon at the very start does not count: ":80" is taken as a host name with port 0.
    if (colon >= 1) {
        hostPort.Host = text.left(colon).left(255);
        bool ok = false;
        // At most five characters are read. "srv:99999" exceeds 16 bits and gives port 0, yet the
        // result is still true because a colon was found.
        const uint port = text.mid(colon + 1, 5).toUInt(&ok);
        hostPort.Port = ok && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
        return true;
    }
    hostPort.Host = text.left(255);
    hostPort.Port = 0;
    return false;
}

QString EscapeChar(const QString &text, QChar escape, QChar special, QChar replacement)
{
    QString r;
    r.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The escape itself is doubled, so UnescapeChar can tell a literal escape from one that
        // announces a replacement.
        if (c == escape) {
            r += escape;
            r += escape;
        } else if (c == special) {
            r += escape;
            r += replacement;
        } else {
            r += c;
        }
    }
    return r;
}

QString UnescapeChar(const QString &text, QChar escape, QChar special)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != escape) {
            r += text[i];
            continue;
        }
        // Any partner other than the escape stands for special, so the replacement passed to
        // EscapeChar need not be known here. A lone escape at the end also gives special.
        if (i + 1 < text.size() && text[i + 1] == escape)
            r += escape;
        else
            r += special;
        ++i; // the escape's partner (or the end)
    }
    return r;
}

QString UnescapeChars(const QString &text, QChar escape, const QString &replacements,
                      const QString &specials)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone escape at the end is kept, unlike in UnescapeChar.
        if (text[i] != escape || i + 1 >= text.size()) {
            r += text[i];
            continue;
        }
        const QChar next = text[i + 1];
        // A doubled escape is consumed as a pair, so "\\n" gives a backslash and the letter n and
        // no line break.
        if (next == escape) {
            r += escape;
            ++i;
            continue;
        }
        const qsizetype k = replacements.indexOf(next);
        // The two strings pair up by position; a letter without a partner in specials is left
        // unexpanded.
        if (k >= 0 && k < specials.size()) {
            r += specials[k];
            ++i;
        } else {
            r += text[i]; // both characters stay; the next one is copied in the next round
        }
    }
    return r;
}

QString ExpandEscapes(const QString &text, QChar escape, const QString &letters,
                      const QString &replacements)
{
    return UnescapeChars(text, escape, letters, replacements);
}

// ---------------------------------------------------------------------------------------------

QString PadRight(const QString &text, QChar fill, std::int32_t length)
{
    if (length <= 0)
        return QString();
    QString r = text.left(length);
    while (r.size() < length)
        r += fill;
    return r;
}

QString PadLeft(const QString &text, QChar fill, std::uint8_t length)
{
    QString r = text;
    if (r.size() < length)
        r.prepend(QString(length - r.size(), fill));
    return r.left(length);
}

QString FormatAligned(const QString &text, int alignment, int width, bool pad)
{
    if (width <= 0)
        return QString();
    QString t = TrimCtl(text).left(width);
    const int len = int(t.size());
    // An odd rest goes to the right: 4 characters in width 7 get one blank in front and, with pad,
    // two behind. Any other alignment value means left.
    if (alignment == 1)
        t.prepend(QString((width - len) / 2, u' '));
    else if (alignment == 2)
        t.prepend(QString(width - len, u' '));
    if (pad && t.size() < width)
        t += QString(width - t.size(), u' ');
    return t;
}

QString ReplaceUmlauts(const QString &text)
{
    QString r;
    r.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'ä':
            r += QStringLiteral("ae");
            break;
        case u'ö':
            r += QStringLiteral("oe");
            break;
        case u'ü':
            r += QStringLiteral("ue");
            break;
        case u'ß':
            r += QStringLiteral("ss");
            break;
        case u'Ä':
            r += QStringLiteral("Ae");
            break;
        case u'Ö':
            r += QStringLiteral("Oe");
            break;
        case u'Ü':
            r += QStringLiteral("Ue");
            break;
        case u'"':
            r += u'\'';
            break;
        default:
            r += c;
        }
    }
    return r;
}

QString UpperStr(const QString &text)
{
    // Character by character, so the length stays (ß has no single upper-case letter).
    QString r = text;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

void ReplaceCharInPlace(QString &var, QChar ch, QChar newCh)
{
    var.replace(ch, newCh);
}

void ReplaceEachChar(QString &var, const QString &sought, const QString &replacement)
{
    if (sought.isEmpty())
        return;
    const QChar r = replacement.isEmpty() ? QChar(u' ') : replacement[0];
    // A replacement that keeps the sought text in place would loop for ever.
    if (r == sought[0])
        return;
    // Changes only the first character of each match. The loop ends because each round removes one
    // occurrence of sought[0] and r never adds one.
    for (qsizetype pos = var.indexOf(sought); pos >= 0; pos = var.indexOf(sought))
        var[pos] = r;
}

QChar CharAtDef(const QString &text, int position, QChar def)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : def;
}

int CharCodeAt(const QString &text, int position)
{
    return position >= 1 && position <= text.size() ? text[position - 1].unicode() : 0;
}

QString CharArrayToStr(QByteArrayView chars, int terminator)
{
    qsizetype n = chars.size();
    // A terminator outside 0 to 255 means there is none and the whole array is converted;
    // otherwise the text ends before its first occurrence.
    if (terminator >= 0 && terminator <= 255) {
        const qsizetype t = chars.indexOf(static_cast<char>(terminator));
        if (t >= 0)
            n = t;
    }
    return Windows1252ToStr(chars.first(n));
}

QString CharArrayToStr(const char *chars, int highIndex, int terminator)
{
    if (!chars || highIndex < 0)
        return QString();
    return CharArrayToStr(QByteArrayView(chars, qsizetype(highIndex) + 1), terminator);
}

QString BufToStr(const void *buffer, int count)
{
    if (!buffer || count <= 0)
        return QString();
    // All count bytes are handed on; no zero byte is looked for here, unlike the terminator in
    // CharArrayToStr.
    return Windows1252ToStr(QByteArrayView(static_cast<const char *>(buffer), count));
}

QString BytesToStr(const void *buffer, int count)
{
    return BufToStr(buffer, count);
}

QString IntToBitStr(std::uint32_t value, int count, bool lowFirst)
{
    QString r;
    // A shift by 32 or more would be undefined, hence the clamp. Value 5 with count 4 gives
    // "0101", with lowFirst "1010".
    count = std::clamp(count, 0, 32);
    for (int i = 0; i < count; ++i) {
        const int bit = lowFirst ? i : count - 1 - i;
        r += (value >> bit) & 1u ? u'1' : u'0';
    }
    return r;
}

bool BitInSet(std::uint8_t code, const TCharSet &set)
{
    // Each word holds 32 codes: 65 is bit 1 of word 2.
    return (set.Words[code / 32] >> (code % 32)) & 1u;
}

std::uint32_t SetOrClearBits(std::uint32_t value, std::uint32_t mask, bool set)
{
    return set ? value | mask : value & ~mask;
}

QString AnsiToStr(QByteArrayView bytes)
{
    return Windows1252ToStr(bytes);
}

QByteArray StrToAnsi(const QString &text)
{
    return StrToWindows1252(text);
}

// ---------------------------------------------------------------------------------------------

void MoveBytes(const void *source, void *destination, std::size_t count)
{
    if (count > 0 && source && destination)
        std::memmove(destination, source, count);
}

void *AllocSizedBuffer(std::int32_t size)
{
    if (size <= 0)
        return nullptr;
    // Four extra bytes in front hold the size. The caller gets the address behind them, so the
    // buffer must be released with FreeSizedBuffer and not with free. The content is not
    // initialised.
    auto *block = static_cast<std::uint8_t *>(std::malloc(std::size_t(size) + 4));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, 4);
    return block + 4;
}

void FreeSizedBuffer(void *buffer)
{
    if (buffer)
        std::free(static_cast<std::uint8_t *>(buffer) - 4);
}

std::int32_t SizedBufferSize(const void *buffer)
{
    if (!buffer)
        return 0;
    std::int32_t size = 0;
    // Reads the size stored by AllocSizedBuffer; a pointer from elsewhere, or one into the middle
    // of a buffer, has no such header.
    std::memcpy(&size, static_cast<const std::uint8_t *>(buffer) - 4, 4);
    return size;
}

// ---------------------------------------------------------------------------------------------

QStringList GetPublishedFieldNames(const QMetaObject &metaObject)
{
    QStringList names;
    // Starts at the offset of this class, so inherited properties are left out.
    for (int i = metaObject.propertyOffset(); i < metaObject.propertyCount(); ++i)
        names << QString::fromLatin1(metaObject.property(i).name());
    return names;
}

QObject *FindComponentDeep(QObject *owner, const QString &name)
{
    if (!owner)
        return nullptr;
    const QObjectList &children = owner->children();
    // All direct children are compared before any of them is searched, so a near match wins over a
    // deeper one in an earlier branch. Case is ignored, and owner itself is not compared.
    for (QObject *child : children)
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    for (QObject *child : children)
        if (QObject *found = FindComponentDeep(child, name))
            return found;
    return nullptr;
}

QString GetStrPropByName(const QObject *object, const char *name)
{
    if (!object)
        return QString();
    const QMetaObject *mo = object->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0)
        return QString();
    const QVariant v = mo->property(index).read(object);
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool SetStrPropByName(QObject *object, const char *name, const QString &value)
{
    if (!object)
        return false;
    const QMetaObject *mo = object->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0)
        return false;
    // The result is also false when the property is read-only or the text cannot be converted to
    // its type.
    return mo->property(index).write(object, value);
}

// ---------------------------------------------------------------------------------------------

QString hlib::FormatInts(const QString &format, std::initializer_list<std::int64_t> args, bool &ok)
{
    // The flag is what tells a failed format from a result that is really empty; it turns true
    // only at the very end.
    ok = false;
    QString out;
    auto arg = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= format.size())
            return QString();
        if (format[i] == u'%') {
            out += u'%';
            continue;
        }
        bool left = false;
        if (format[i] == u'-') {
            left = true;
            ++i;
        }
        auto number = [&](int &value) {
            bool any = false;
            value = 0;
            while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
                // The cap of 1000 keeps a long row of digits from overflowing and bounds the
                // padding.
                value = std::min(value * 10 + (format[i].unicode() - '0'), 1000);
                ++i;
                any = true;
            }
            return any;
        };
        int width = 0;
        int precision = -1;
        number(width);
        if (i < format.size() && format[i] == u'.') {
            ++i;
            number(precision);
        }
        // A missing conversion letter or too few arguments fail the whole text; surplus arguments
        // are ignored.
        if (i >= format.size() || arg == args.end())
            return QString();
        const char16_t conv = format[i].unicode();
        const std::int64_t v = *arg++;
        QString digits;
        bool negative = false;
        switch (conv) {
        case u'd':
        case u'D':
            negative = v < 0;
            // Negating v directly would overflow for the smallest 64-bit value; adding 1 first and
            // once more as unsigned gives its magnitude.
            digits = QString::number(negative ? -(v + 1) + std::uint64_t(1) : std::uint64_t(v));
            break;
        case u'u':
        case u'U':
            digits = QString::number(std::uint64_t(v));
            break;
        case u'x':
            digits = QString::number(std::uint64_t(v), 16);
            break;
        case u'X':
            digits = QString::number(std::uint64_t(v), 16).toUpper();
            break;
        default:
            return QString();
        }
        // Zeros go in before the sign and blanks after it: "%6.3d" with -5 gives two blanks and
        // "-005".
        if (precision > digits.size())
            digits.prepend(QString(precision - digits.size(), u'0'));
        if (negative)
            digits.prepend(u'-');
        if (digits.size() < width) {
            const QString padding(width - digits.size(), u' ');
            digits = left ? digits + padding : padding + digits;
        }
        out += digits;
    }
    ok = true;
    return out;
}

// ---------------------------------------------------------------------------------------------

QString EscapeDateiname(const QString &text)
{
    static const QString unsafe = QStringLiteral("*/:<>?\\|");
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The "!" has code 33 and is thus escaped too, which keeps the result unambiguous: "a b"
        // gives "a!20b" and "!" gives "!21". Characters above 255 stay.
        if (u <= 34 || (u >= 127 && u <= 255) || unsafe.contains(c))
            r += QStringLiteral("!%1").arg(unsigned(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            r += c;
    }
    return r;
}

void WrapLines(QStringList &lines, int width)
{
    QStringList out;
    // Joining first lets an entry with line breaks of its own fall apart into separate lines; an
    // empty list comes out as one empty line.
    const QStringList split = lines.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (QString line : split) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        while (line.endsWith(u' '))
            line.chop(1);
        if (width <= 0) {
            out << line;
            continue;
        }
        while (line.size() > width) {
            // The blank just behind the limit counts, so a word ending at the width stays whole.
            qsizetype cut = line.lastIndexOf(u' ', width);
            // No blank within reach, or only one at the start, forces a cut at the width, even
            // inside a word.
            if (cut <= 0) {
                out << line.left(width);
                line.remove(0, width);
            } else {
                out << line.left(cut);
                line.remove(0, cut + 1);
            }
            while (line.endsWith(u' '))
                line.chop(1);
        }
        out << line;
    }
    lines = out;
}

QString NormalisiereIPAdresse(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return text;
    QStringList normal;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 10)
            return text;
        for (const QChar c : p)
            if (c < u'0' || c > u'9')
                return text;
        const uint v = p.toUInt();
        if (v > 255)
            return text;
        // Writing the number back drops leading zeros; a group "010" is read as decimal and
        // becomes "10".
        normal << QString::number(v);
    }
    return normal.join(u'.');
}

bool IstIPAdresseLeer(const QString &text)
{
    // Normalising first lets an all-zero address written with extra zeros count as empty too.
    return text.isEmpty() || NormalisiereIPAdresse(text) == QStringLiteral("0.0.0.0");
}
