#include "upCodepage.h"

#include <QDate>

#include <array>

namespace {

// Transliteration of ISO/IEC 8859-7 bytes 0x80..0xFF into Windows-1252 bytes. An empty
// entry means the byte maps to itself.
const std::array<QByteArray, 128> &GreekTable()
{
    static const std::array<QByteArray, 128> table = [] {
        std::array<QByteArray, 128> t;
        const auto set = [&t](int byte, QByteArray text) { t[byte - 0x80] = std::move(text); };
        const auto one = [&set](int byte, int to) { set(byte, QByteArray(1, char(to))); };
        one(0xA1, 0x60);
        one(0xA2, 0xB4);
        one(0xA6, 0x7C);
        one(0xB5, 0x5E);
        set(0xB6, "'A");
        set(0xB8, "'E");
        set(0xB9, "'E");
        set(0xBA, "'I");
        set(0xBC, "'O");
        set(0xBE, "'Y");
        set(0xBF, "'O");
        set(0xC0, "i");
        const char *const upper[] = {"A", "B", "G", "D", "E", nullptr, "E", "Th", "I",
                                     "K", "L", "M", "N", "X", "O",     "P", "R"};
        for (int i = 0; i < int(std::size(upper)); ++i) {
            if (upper[i])
                set(0xC1 + i, upper[i]);
        }
        one(0xC6, 0x5A);
        one(0xD2, 0xC2);
        set(0xD3, "S");
        set(0xD4, "T");
        set(0xD5, "Y");
        set(0xD6, "F");
        set(0xD7, "X");
        set(0xD8, "Ps");
        set(0xD9, "O");
        one(0xDA, 0xCF);
        one(0xDB, 0x9F);
        one(0xDC, 0xE1);
        one(0xDD, 0xE9);
        one(0xDE, 0xED);
        one(0xDF, 0xED);
        one(0xE0, 0xFB);
        const char *const lower[] = {"a", "b", "g", "d", "e", nullptr, "e", "th", "i",
                                     "k", "l", "m", "n", "x", "o",     "p", "r",  "st",
                                     "s", "t", "y", "f", "x", "ps",    "o"};
        for (int i = 0; i < int(std::size(lower)); ++i) {
            if (lower[i])
                set(0xE1 + i, lower[i]);
        }
        one(0xE6, 0x7A);
        one(0xFA, 0xEF);
        one(0xFB, 0xFF);
        one(0xFC, 0xF3);
        one(0xFD, 0xFA);
        one(0xFE, 0xF3);
        return t;
    }();
    return table;
}

} // namespace

int Windows1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u <= 0x9F) // a C1 control: only the unassigned bytes keep theirs
        return Windows1252High[u - 0x80] == 0 ? int(u) : -1;
    for (int k = 0; k < 32; ++k)
        if (Windows1252High[k] == u)
            return 0x80 + k;
    return -1;
}

QString Windows1252ToStr(QByteArrayView bytes)
{
    QString result(bytes.size(), Qt::Uninitialized);
    if (bytes.isEmpty())
        return result;          // empty, not null, and without storage to write
    QChar *out = result.data(); // the new string's own storage: written without checks
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = Windows1252Char(static_cast<std::uint8_t>(bytes[i]));
    return result;
}

QByteArray StrToWindows1252(const QString &text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = Windows1252Code(text[i]);
        result[i] = code >= 0 ? static_cast<char>(code) : '?';
    }
    return result;
}

QByteArray CodepageTextToBytes(int codepage, const QByteArray &text)
{
    if (codepage != 7)
        return text;
    const auto &table = GreekTable();
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 || table[b - 0x80].isEmpty())
            out.append(c);
        else
            out.append(table[b - 0x80]);
    }
    return out;
}

QString CodepageTextToStr(int codepage, const QByteArray &text)
{
    return Windows1252ToStr(CodepageTextToBytes(codepage, text));
}

QString CodepageNameToStr(const QByteArray &name)
{
    if (name.isEmpty())
        return {};
    const int codepage = static_cast<unsigned char>(name.at(0));
    return CodepageTextToStr(codepage, name.mid(1, 35));
}

TDateTime BcdDateToDateTime(std::uint32_t value)
{
    const auto digit = [value](int i) { return int((value >> (28 - 4 * i)) & 0x0F); };
    for (int i = 0; i < 8; ++i) {
        if (digit(i) > 9)
            return 0;
    }
    const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const int month = digit(4) * 10 + digit(5);
    const int day = digit(6) * 10 + digit(7);
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid())
        return 0;
    return TDateTime(QDate(1899, 12, 30).daysTo(date));
}
