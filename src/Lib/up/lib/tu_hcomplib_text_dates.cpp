// The date, time, weekday, yes/no, country and language texts of the shared text routines.

#include "tu_hcomplib_text.h"

#include "tu_hlib.h"
#include "tu_localty.h"
#include "uplang.h"

namespace {

/** The configured order of day, month and year; the usual one when the setting is invalid. */
QString DateOrder()
{
    // Takes the three positions of the setting one by one. A setting such as "DDM" lacks the year
    // and falls back to "DMY"; the test is case-sensitive, so the letters must be capitals.
    QString order;
    for (int p = 1; p <= 3; ++p)
        order += GetDatumFormatZeichen(p);
    const bool valid = order.contains(QLatin1Char('D')) && order.contains(QLatin1Char('M')) &&
                       order.contains(QLatin1Char('Y'));
    return valid ? order : QStringLiteral("DMY");
}

QString Quoted(QChar c)
{
    // The apostrophes make FormatDateTimePattern copy the separator as it is, even when it would
    // otherwise be read as a pattern letter.
    return QLatin1Char('\'') + c + QLatin1Char('\'');
}

QString TwoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

/** Appends a value of 0 to 99 with two digits. */
void AppendTwoDigits(QString &out, int v)
{
    // The digit arithmetic below holds only for 0 to 99; other values take the general formatter,
    // which keeps longer numbers whole.
    if (v < 0 || v > 99) {
        out += TwoDigits(v);
        return;
    }
    out += QLatin1Char(char('0' + v / 10));
    out += QLatin1Char(char('0' + v % 10));
}

} // namespace

QString GetDatumFormat()
{
    QStringList parts;
    for (const QChar c : DateOrder())
        parts << (c == u'D'   ? QStringLiteral("dd")
                  : c == u'M' ? QStringLiteral("mm")
                              : QStringLiteral("yyyy"));
    return parts.join(Quoted(GetTrennerDatum()));
}

QString GetZeitFormat()
{
    return QStringLiteral("hh") + Quoted(GetTrennerZeit()) + QStringLiteral("nn");
}

QString GetZeitSekFormat()
{
    return GetZeitFormat() + Quoted(GetTrennerZeit()) + QStringLiteral("ss");
}

QString GetDatumZeitFormat()
{
    return GetDatumFormat() + GetTrennerDatumZeit() + GetZeitFormat();
}

QString GetDatumZeitSekFormat()
{
    return GetDatumFormat() + GetTrennerDatumZeit() + GetZeitSekFormat();
}

QString FormatDateTimePattern(const QString &pattern, TDateTime value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // A failed decode ends here, before the pattern is looked at, so not even its quoted text is
    // output.
    if (!DecodeDateTime(value, y, mo, d, h, mi, s, ms))
        return QString();
    QString out;
    out.reserve(pattern.size() + 4);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'' || c == u'"') {
            // Looks for the same quote character, so the other kind can stand inside the quoted
            // text: "o'clock" in double quotes keeps its apostrophe. Without a closing quote the
            // rest of the pattern is copied.
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar l = c.toLower();
        qsizetype run = 1;
        // Counts equal letters without regard to case, so "Dd" is one run of two. The whole run is
        // used up at the end of the loop; longer runs of day, month, hour, minute or second
        // letters still give two digits.
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == l)
            ++run;
        switch (l.unicode()) {
        case 'd':
            if (run >= 2)
                AppendTwoDigits(out, d);
            else
                out += QString::number(d);
            break;
        case 'm':
            if (run >= 2)
                AppendTwoDigits(out, mo);
            else
                out += QString::number(mo);
            break;
        case 'y':
            // For 2024 the two halves 20 and 24 are written one after the other. A single "y"
            // gives two digits just as "yy" does.
            if (run >= 3 && y >= 0 && y <= 9999) {
                AppendTwoDigits(out, y / 100);
                AppendTwoDigits(out, y % 100);
            } else {
                out += run >= 3 ? QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'))
                                : TwoDigits(y % 100);
            }
            break;
        case 'h':
            if (run >= 2)
                AppendTwoDigits(out, h);
            else
                out += QString::number(h);
            break;
        case 'n':
            if (run >= 2)
                AppendTwoDigits(out, mi);
            else
                out += QString::number(mi);
            break;
        case 's':
            if (run >= 2)
                AppendTwoDigits(out, s);
            else
                out += QString::number(s);
            break;
        case 'z':
            out += run >= 3 ? QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'))
                            : QString::number(ms);
            break;
        default:
            // Copied from the pattern and not from the lowered letter, so the original case stays.
            out += pattern.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

QString DatumToStr(TDateTime value)
{
    return FormatDateTimePattern(GetDatumFormat(), value);
}

QString DatumZeitToStr(TDateTime value)
{
    return FormatDateTimePattern(GetDatumZeitFormat(), value);
}

QString DatumZeitSekToStr(TDateTime value)
{
    return FormatDateTimePattern(GetDatumZeitSekFormat(), value);
}

QString ZeitToStr(TDateTime value)
{
    return FormatDateTimePattern(GetZeitFormat(), value);
}

QString DatumToStrLeer(TDateTime value)
{
    return value > 10 ? DatumToStr(value) : QString();
}

QString DatumZeitToStrLeer(TDateTime value)
{
    static const TDateTime first = EncodeDateTime(1900, 1, 31);
    static const TDateTime last = EncodeDateTime(2999, 12, 30);
    return value > first && value < last ? DatumZeitToStr(value) : QString();
}

QString DatumZeitTeileToStr(std::uint16_t parts, TDateTime value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!DecodeDateTime(value, y, mo, d, h, mi, s, ms))
        return QString();
    // The order of these three tests sets the precedence: each hit replaces the whole mask and so
    // clears the other group bits for the tests after it. Single bits go too: dztZeit with
    // dztSekunde gives hour and minute without seconds.
    if (parts & dztDatumZeit)
        parts = dztTag | dztMonat | dztJahr4 | dztStunde | dztMinute;
    if (parts & dztDatum)
        parts = dztTag | dztMonat | dztJahr4;
    if (parts & dztZeit)
        parts = dztStunde | dztMinute;
    QStringList date;
    for (const QChar c : DateOrder()) {
        // The loop over DateOrder puts the parts in the configured order whatever bits are set.
        // The four-digit year is tested first and wins when both year bits are set.
        if (c == u'D' && (parts & dztTag))
            date << TwoDigits(d);
        else if (c == u'M' && (parts & dztMonat))
            date << TwoDigits(mo);
        else if (c == u'Y' && (parts & dztJahr4))
            date << QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
        else if (c == u'Y' && (parts & dztJahr2))
            date << TwoDigits(y % 100);
    }
    QStringList time;
    if (parts & dztStunde)
        time << TwoDigits(h);
    if (parts & dztMinute)
        time << TwoDigits(mi);
    if (parts & dztSekunde)
        time << TwoDigits(s);
    const QString dateText = date.join(GetTrennerDatum());
    const QString timeText = time.join(GetTrennerZeit());
    // The date-time separator appears only between two non-empty halves; time parts alone come
    // back without a leading separator.
    if (!dateText.isEmpty() && !timeText.isEmpty())
        return dateText + GetTrennerDatumZeit() + timeText;
    return dateText.isEmpty() ? timeText : dateText;
}

QString WochentagText(int number)
{
    static const char *const Days[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag",  "Sonntag"};
    // The range is checked before the 1-based number is turned into an index; "unbekannt" is
    // translated like a day name.
    return TranslateText(
        QString::fromUtf8(number >= 1 && number <= 7 ? Days[number - 1] : "unbekannt"));
}

QString JaNeinText(bool value)
{
    return TranslateText(value ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

QString LandText(int code)
{
    for (const TLandName &l : LandNamen())
        if (l.Code == code)
            return TranslateText(QString::fromUtf8(l.Name));
    return QString::number(code);
}

QString SpracheText(std::uint16_t code)
{
    for (const TSpracheName &s : SpracheNamen())
        if (s.Code == code)
            return TranslateText(QString::fromUtf8(s.Name));
    // The code is written in decimal: 0x7878 for "xx" comes out as "30840" when the list has no
    // such entry.
    return QString::number(code);
}
