/*
 * Translates nation and region codes into texts and builds two texts from a card identification,
 * one for display and one used as a key. The nation look-ups share one table and one search, which
 * maps the unassigned codes to the row for unknown nations. The card texts differ in their nation
 * part: the display form uses the letters, the key uses the number.
 */
#include "un_NationTexte.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct TNationRow
{
    int code;
    const char *text;
    const char *name; // German country name, UTF-8
};

// Annex IB 2.101 NationNumeric / 2.100 NationAlpha.
constexpr TNationRow NationTable[] = {
    {0, "", "na"},
    {1, "A", "Österreich"},
    {2, "AL", "Albanien"},
    {3, "AND", "Andorra"},
    {4, "ARM", "Armenien"},
    {5, "AZ", "Aserbaidschan"},
    {6, "B", "Belgien"},
    {7, "BG", "Bulgarien"},
    {8, "BIH", "Bosnien und Herzegowina"},
    {9, "BY", "Weißrussland"},
    {10, "CH", "Schweiz"},
    {11, "CY", "Zypern"},
    {12, "CZ", "Tschechische Republik"},
    {13, "D", "Deutschland"},
    {14, "DK", "Dänemark"},
    {15, "E", "Spanien"},
    {16, "EST", "Estland"},
    {17, "F", "Frankreich"},
    {18, "FIN", "Finnland"},
    {19, "FL", "Liechtenstein"},
    {20, "FR", "Färöer"},
    {21, "UK", "Vereinigtes Königreich, Alderney, Guernsey, Jersey, Gibraltar"},
    {22, "GE", "Georgien"},
    {23, "GR", "Griechenland"},
    {24, "H", "Ungarn"},
    {25, "HR", "Kroatien"},
    {26, "I", "Italien"},
    {27, "IRL", "Irland"},
    {28, "IS", "Island"},
    {29, "KZ", "Kasachstan"},
    {30, "L", "Luxemburg"},
    {31, "LT", "Litauen"},
    {32, "LV", "Lettland"},
    {33, "M", "Malta"},
    {34, "MC", "Monaco"},
    {35, "MD", "Moldawien"},
    {36, "MK", "Mazedonien"},
    {37, "N", "Norwegen"},
    {38, "NL", "Niederlande"},
    {39, "P", "Portugal"},
    {40, "PL", "Polen"},
    {41, "RO", "Rumänien"},
    {42, "RSM", "San Marino"},
    {43, "RUS", "Russland"},
    {44, "S", "Schweden"},
    {45, "SK", "Slowakei"},
    {46, "SLO", "Slowenien"},
    {47, "TM", "Turkmenistan"},
    {48, "TR", "Türkei"},
    {49, "UA", "Ukraine"},
    {50, "V", "Vatikanstadt"},
    {51, "YU", "Jugoslawien"},
    {52, "UNK", "Unbekannt"},
    {253, "EC", "Europäische Gemeinschaft"},
    {254, "EUR", "Übriges Europa"},
    {255, "WLD", "Übrige Weltimplementation"},
};

// Must remain the code of the "UNK" row and the last one before the gap, because FindNation relies
// on both.
constexpr int UnknownNation = 52;

// Annex IB 2.122 RegionNumeric (regions of Spain).
constexpr const char *RegionTable[] = {
    "na",
    "Spanien - Andalucía",
    "Spanien - Aragón",
    "Spanien - Asturias",
    "Spanien - Cantabria",
    "Spanien - Cataluña",
    "Spanien - Castilla-León",
    "Spanien - Castilla-La-Mancha",
    "Spanien - Valencia",
    "Spanien - Extremadura",
    "Spanien - Galicia",
    "Spanien - Baleares",
    "Spanien - Canarias",
    "Spanien - La Rioja",
    "Spanien - Madrid",
    "Spanien - Murcia",
    "Spanien - Navarra",
    "Spanien - Pais Vasco",
};

// Codes 53 to 252 have no row and are treated as 52, so 100 finds "UNK". Negative codes and codes
// above 255 give a null pointer, which callers have to handle.
const TNationRow *FindNation(int code)
{
    if (code > UnknownNation && code < 253)
        code = UnknownNation;
    for (const TNationRow &row : NationTable) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

// Code 0 has a row with an empty text, so an empty result means code 0 and not an unknown nation.
QString GetNationText(int code)
{
    const TNationRow *row = FindNation(code);
    return QString::fromUtf8(row ? row->text : "UNK");
}

QString GetNationName(int code)
{
    const TNationRow *row = FindNation(code);
    return QString::fromUtf8(row ? row->name : "Unbekannt");
}

int GetNationCount()
{
    return int(std::size(NationTable));
}

// Takes a position in the table, not a nation code. The two agree up to 52, then row 53 gives 253.
// Rows outside the table give -1, so a list can be filled by counting from 0 to GetNationCount() -
// 1.
int GetNationCode(int row)
{
    if (row < 0 || row >= GetNationCount())
        return -1;
    return NationTable[row].code;
}

QString GetRegionText(int code)
{
    // Codes outside the table get the same text as code 0.
    if (code < 0 || code >= int(std::size(RegionTable)))
        return QStringLiteral("na");
    return QString::fromUtf8(RegionTable[code]);
}

QString FormatKartenIdent(const TDTCO_Rec_CardIdent &ident)
{
    if (ident.Nummer.isEmpty())
        return {};
    const QString nation = GetNationText(ident.Nation).leftJustified(3, QLatin1Char(' '));
    // Driver cards have no consecutive index, so Folgeindex is left out for them. The nation is
    // padded to three characters: nation 13 starts the text with "D  /". Passing all values in one
    // arg call keeps a percent sign in the number from being taken for a placeholder.
    if (ident.Kartentyp == 1) {
        return QStringLiteral("%1/%2 %3 %4")
            .arg(nation, ident.Nummer, ident.Ersatzindex, ident.Erneuerungsindex);
    }
    return QStringLiteral("%1/%2%3 %4 %5")
        .arg(nation, ident.Nummer, ident.Folgeindex, ident.Ersatzindex, ident.Erneuerungsindex);
}

QString GetKartenSchluessel(const TDTCO_Rec_CardIdent &ident)
{
    // Without a number there is no key, so all such identifications share the empty one.
    if (ident.Nummer.isEmpty())
        return {};
    // "%3.3d%-14s%s%s" (driver cards) or "%3.3d%-13s%s%s%s", written without a format parser:
    // the time line asks for the key of every activity.
    const bool fahrer = ident.Kartentyp == 1;
    // The widths even out the missing index of driver cards: with one-character indices both forms
    // have 19 characters, 3 + 14 + 2 or 3 + 13 + 3.
    const int breite = fahrer ? 14 : 13;
    QString key;
    key.reserve(3 + std::max(breite, int(ident.Nummer.size())) + 3);
    // Gives three digits without formatting: 7 becomes "007". Values outside 0 to 999 do not fit
    // this and take the formatted path.
    if (ident.Nation >= 0 && ident.Nation <= 999) {
        key.append(QLatin1Char(char('0' + ident.Nation / 100)));
        key.append(QLatin1Char(char('0' + ident.Nation / 10 % 10)));
        key.append(QLatin1Char(char('0' + ident.Nation % 10)));
    } else {
        key.append(QStringLiteral("%1").arg(ident.Nation, 3, 10, QLatin1Char('0')));
    }
    key.append(ident.Nummer);
    // Shorter numbers are filled with blanks so that the indices stay at fixed positions. Longer
    // ones are not cut and push the indices back.
    for (qsizetype i = ident.Nummer.size(); i < breite; ++i)
        key.append(QLatin1Char(' '));
    if (!fahrer)
        key.append(ident.Folgeindex);
    key.append(ident.Ersatzindex);
    key.append(ident.Erneuerungsindex);
    return key;
}
