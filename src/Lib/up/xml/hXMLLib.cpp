/*
 * Translates between characters and HTML entities by way of Windows-1252 codes, and offers a few
 * text helpers. `EncodeEntities` works character by character through `EncodeEntity`;
 * `DecodeEntities` copies plain stretches and passes each "&...;" to `DecodeEntity`. Both
 * directions take their names from `NameOf`, so a changed spelling there affects writing and
 * reading alike.
 */
#include "hXMLLib.h"

#include "upCodepage.h"

#include <array>

namespace hXMLLib {

namespace {

// Position is meaning: the entry at index i names code 160 + i, up to 255. "auml" stands at index
// 68 for code 228, so an inserted or removed entry would shift the ones after it.
const char *const Latin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pund",   "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac43", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "Aelig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

/** The name written for a code, or null. */
const char *NameOf(int code)
{
    switch (code) {
    case 34:
        return "quot";
    case 38:
        return "amp";
    case 60:
        return "lt";
    case 62:
        return "gt";
    case 146:
        return "apos";
    default:
        return code >= 160 && code <= 255 ? Latin1Names[code - 160] : nullptr;
    }
}

/** Letters that have an upper- and a lower-case form among 192 to 254. */
bool IsCasedLetter(int code)
{
    // In this range the small letter lies 32 above its capital, which `DecodeEntity` relies on.
    // Left out are 215 (times), 247 (divide) and 223 (szlig), which have no such partner.
    return code >= 192 && code <= 254 && code != 215 && code != 247 && code != 223;
}

bool PlainCharacter(int code)
{
    // Leaves out the quote (34), "&" (38), "<" (60) and ">" (62), which must not appear raw, and
    // also some harmless characters such as "!" (33), written "&#33;".
    return code == 32 || (code >= 40 && code <= 59) || code == 61 || (code >= 63 && code <= 90) ||
           (code >= 97 && code <= 122);
}

} // namespace

bool TextEquals(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

// Only the first separator counts: "a=b=c" split at "=" gives "a" before and "b=c" after.
QString SplitAtText(const QString &text, const QString &separator, bool before, bool emptyIfMissing)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return emptyIfMissing ? QString() : text;
    return before ? text.left(at) : text.mid(at + separator.size());
}

QString ReplaceText(const QString &text, const QString &sought, const QString &replacement,
                    bool ignoreCase, bool all)
{
    // An empty sought text is found at every position, so with `all` the loop would never end.
    if (sought.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool selfFeeding = replacement.contains(sought, cs);
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(sought, from, cs);
        if (at < 0)
            break;
        result.replace(at, sought.size(), replacement);
        if (!all)
            break;
        // Going back to the start also catches matches that a replacement has just formed: two
        // blanks replaced by one shrink a run of four to three, two and then one.
        from = selfFeeding ? at + replacement.size() : 0;
    }
    return result;
}

QString EncodeEntity(QChar c)
{
    const int code = Windows1252Code(c);
    if (code >= 0 && PlainCharacter(code))
        return QString(c);
    if (const char *name = code >= 0 ? NameOf(code) : nullptr)
        return QLatin1Char('&') + QLatin1String(name) + QLatin1Char(';');
    // A character without a Windows-1252 code is written with its Unicode number instead.
    return QStringLiteral("&#%1;").arg(code >= 0 ? code : int(c.unicode()));
}

QString EncodeEntities(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += EncodeEntity(c);
    return out;
}

int DecodeEntity(const QString &entity, bool *ok)
{
    if (ok)
        *ok = true;
    QString original = entity;
    if (original.startsWith(QLatin1Char('&')))
        original.remove(0, 1);
    if (original.endsWith(QLatin1Char(';')))
        original.chop(1);
    const QString upper = original.toUpper();
    if (upper.startsWith(QLatin1Char('#'))) {
        bool converted = false;
        // Reads decimal digits only, so the hexadecimal form "&#x41;" counts as no number.
        const qlonglong value = upper.mid(1).toLongLong(&converted);
        if (!converted) {
            if (ok)
                *ok = false;
            return 0;
        }
        // Keeps the low byte, so the result fits the 8-bit code that `DecodeEntities` casts to:
        // 321 gives 65.
        return int(value & 0xFF);
    }
    if (upper == QLatin1String("EURO"))
        return 128;
    for (int code = 0; code < 256; ++code) {
        const char *name = NameOf(code);
        if (!name || upper != QString::fromLatin1(name).toUpper())
            continue;
        // Names are compared ignoring case, so "auml" already matches "Auml" at 196. The first
        // letter as written then decides: "&auml;" gives 196 + 32 = 228, "&Auml;" gives 196.
        if (IsCasedLetter(code)) {
            const bool upperFirst = !original.isEmpty() && original[0].isUpper();
            const int upperCode = code < 224 ? code : code - 32;
            return upperFirst ? upperCode : upperCode + 32;
        }
        return code;
    }
    return 0;
}

QString DecodeEntities(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), from);
        if (amp < 0) {
            result += text.mid(from);
            return result;
        }
        result += text.mid(from, amp - from);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), amp);
        if (semi < 0)
            return result; // a "&" without ";" ends the text
        bool converted = true;
        const int code = DecodeEntity(text.mid(amp, semi - amp + 1), &converted);
        if (!converted) {
            if (ok)
                *ok = false;
            return result;
        }
        // Code 0 stands for an unknown name, so the entity vanishes from the result; "&#0;" is
        // dropped in the same way.
        if (code != 0)
            result += Windows1252Char(std::uint8_t(code));
        from = semi + 1;
    }
}

} // namespace hXMLLib
