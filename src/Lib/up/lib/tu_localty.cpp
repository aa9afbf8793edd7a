#include "tu_localty.h"

namespace {

const TLandName Laender[] = {
    {56, "Belgien"},        {250, "Frankreich"}, {276, "Deutschland"}, {724, "Spanien"},
    {620, "Portugal"},      {442, "Luxemburg"},  {528, "Niederlande"}, {40, "Österreich"},
    {380, "Italien"},       {372, "Irland"},     {246, "Finnland"},    {840, "Vereinigte Staaten"},
    {124, "Kanada"},        {36, "Australien"},  {492, "Monaco"},      {826, "Großbritannien"},
    {616, "Polen"},         {348, "Ungarn"},     {756, "Schweiz"},     {440, "Litauen"},
    {112, "Weißrussland"},  {643, "Russland"},   {203, "Tschechien"},  {578, "Norwegen"},
    {208, "Dänemark"},      {705, "Slowenien"},  {703, "Slowakei"},    {504, "Marokko"},
    {428, "Lettland"},      {233, "Estland"},    {792, "Türkei"},      {191, "Kroatien"},
    {438, "Liechtenstein"}, {498, "Moldawien"},  {760, "Syrien"},
};

const TSpracheName Sprachen[] = {
    {1, SprachCode('e', 'n'), "Englisch"},      {2, SprachCode('d', 'e'), "Deutsch"},
    {3, SprachCode('f', 'r'), "Französisch"},   {4, SprachCode('p', 'l'), "Polnisch"},
    {5, SprachCode('h', 'u'), "Ungarisch"},     {6, SprachCode('n', 'o'), "Norwegisch"},
    {7, SprachCode('t', 'r'), "Türkisch"},      {8, SprachCode('n', 'l'), "Niederländisch"},
    {9, SprachCode('c', 's'), "Tschechisch"},   {10, SprachCode('d', 'a'), "Dänisch"},
    {11, SprachCode('e', 's'), "Spanisch"},     {12, SprachCode('i', 't'), "Italienisch"},
    {13, SprachCode('p', 't'), "Portugisisch"}, {14, SprachCode('l', 't'), "Litauisch"},
    {15, SprachCode('e', 't'), "Estnisch"},     {16, SprachCode('h', 'r'), "Kroatisch"},
    {17, SprachCode('s', 'k'), "Slowakisch"},   {18, SprachCode('s', 'l'), "Slowenisch"},
    {19, SprachCode('l', 'v'), "Lettisch"},     {20, SprachCode('r', 'u'), "Russisch"},
    {21, SprachCode('f', 'i'), "Finnisch"},     {22, SprachCode('r', 'o'), "Romänisch"},
    {23, SprachCode('s', 'v'), "Schwedisch"},   {24, SprachCode('b', 'g'), "Bulgarisch"},
    {25, SprachCode('e', 'l'), "Griechisch"},   {26, SprachCode('m', 'o'), "Moldawisch"},
    {27, SprachCode('a', 'r'), "Arabisch"},
};

// Codes, currencies and number separators from ISO 3166-1, ISO 4217 and the usual national
// number forms (a blank where the thousands are grouped by a space).
const THLocalCountry Countries[] = {
    {56, SprachCode('n', 'l'), "EUR", "Belgium", u',', u'.'},
    {250, SprachCode('f', 'r'), "EUR", "France", u',', u' '},
    {276, SprachCode('d', 'e'), "EUR", "Germany", u',', u'.'},
    {724, SprachCode('e', 's'), "EUR", "Spain", u',', u'.'},
    {620, SprachCode('p', 't'), "EUR", "Portugal", u',', u' '},
    {442, SprachCode('f', 'r'), "EUR", "Luxembourg", u',', u'.'},
    {528, SprachCode('n', 'l'), "EUR", "Netherlands", u',', u'.'},
    {40, SprachCode('d', 'e'), "EUR", "Austria", u',', u'.'},
    {380, SprachCode('i', 't'), "EUR", "Italy", u',', u'.'},
    {372, SprachCode('e', 'n'), "EUR", "Ireland", u'.', u','},
    {246, SprachCode('f', 'i'), "EUR", "Finland", u',', u' '},
    {840, SprachCode('e', 'n'), "USD", "United States", u'.', u','},
    {124, SprachCode('e', 'n'), "CAD", "Canada", u'.', u','},
    {36, SprachCode('e', 'n'), "AUD", "Australia", u'.', u','},
    {492, SprachCode('f', 'r'), "EUR", "Monaco", u',', u' '},
    {826, SprachCode('e', 'n'), "GBP", "United Kingdom", u'.', u','},
    {616, SprachCode('p', 'l'), "PLN", "Poland", u',', u' '},
    {348, SprachCode('h', 'u'), "HUF", "Hungary", u',', u' '},
    {756, SprachCode('d', 'e'), "CHF", "Switzerland", u'.', u'\''},
    {440, SprachCode('l', 't'), "EUR", "Lithuania", u',', u' '},
    {112, SprachCode('r', 'u'), "BYN", "Belarus", u',', u' '},
    {643, SprachCode('r', 'u'), "RUB", "Russia", u',', u' '},
    {203, SprachCode('c', 's'), "CZK", "Czech Republic", u',', u' '},
    {578, SprachCode('n', 'o'), "NOK", "Norway", u',', u' '},
    {208, SprachCode('d', 'a'), "DKK", "Denmark", u',', u'.'},
    {705, SprachCode('s', 'l'), "EUR", "Slovenia", u',', u'.'},
    {703, SprachCode('s', 'k'), "EUR", "Slovakia", u',', u' '},
    {504, SprachCode('a', 'r'), "MAD", "Morocco", u',', u'.'},
    {428, SprachCode('l', 'v'), "EUR", "Latvia", u',', u' '},
    {233, SprachCode('e', 't'), "EUR", "Estonia", u',', u' '},
    {792, SprachCode('t', 'r'), "TRY", "Turkey", u',', u'.'},
    {191, SprachCode('h', 'r'), "EUR", "Croatia", u',', u'.'},
    {438, SprachCode('d', 'e'), "CHF", "Liechtenstein", u'.', u'\''},
    {498, SprachCode('m', 'o'), "MDL", "Moldova", u',', u' '},
    {760, SprachCode('a', 'r'), "SYP", "Syria", u'.', u','},
};

const THLocalLanguage Languages[] = {
    {u'1', SprachCode('e', 'n'), "English"},    {u'2', SprachCode('d', 'e'), "German"},
    {u'3', SprachCode('f', 'r'), "French"},     {u'4', SprachCode('p', 'l'), "Polish"},
    {u'5', SprachCode('h', 'u'), "Hungarian"},  {u'6', SprachCode('n', 'o'), "Norwegian"},
    {u'7', SprachCode('t', 'r'), "Turkish"},    {u'8', SprachCode('n', 'l'), "Dutch"},
    {u'9', SprachCode('c', 's'), "Czech"},      {u':', SprachCode('d', 'a'), "Danish"},
    {u';', SprachCode('e', 's'), "Spanish"},    {u'<', SprachCode('i', 't'), "Italian"},
    {u'=', SprachCode('p', 't'), "Portuguese"}, {u'>', SprachCode('l', 't'), "Lithuanian"},
    {u'?', SprachCode('e', 't'), "Estonian"},   {u'@', SprachCode('h', 'r'), "Croatian"},
    {u'A', SprachCode('s', 'k'), "Slovak"},     {u'B', SprachCode('s', 'l'), "Slovenian"},
    {u'C', SprachCode('l', 'v'), "Latvian"},    {u'D', SprachCode('r', 'u'), "Russian"},
    {u'E', SprachCode('f', 'i'), "Finnish"},    {u'F', SprachCode('r', 'o'), "Romanian"},
    {u'G', SprachCode('s', 'v'), "Swedish"},    {u'H', SprachCode('b', 'g'), "Bulgarian"},
    {u'I', SprachCode('e', 'l'), "Greek"},      {u'J', SprachCode('m', 'o'), "Moldavian"},
    {u'K', SprachCode('a', 'r'), "Arabic"},
};

// The currencies of the countries above (ISO 4217), with those of the neighbouring languages'
// countries and the national currencies the euro replaced most recently.
const THLocalCurrency Currencies[] = {
    {978, "Euro", "EUR"},
    {840, "US Dollar", "USD"},
    {124, "Canadian Dollar", "CAD"},
    {36, "Australian Dollar", "AUD"},
    {826, "Pound Sterling", "GBP"},
    {985, "Zloty", "PLN"},
    {348, "Forint", "HUF"},
    {756, "Swiss Franc", "CHF"},
    {933, "Belarusian Ruble", "BYN"},
    {643, "Russian Ruble", "RUB"},
    {203, "Czech Koruna", "CZK"},
    {578, "Norwegian Krone", "NOK"},
    {208, "Danish Krone", "DKK"},
    {504, "Moroccan Dirham", "MAD"},
    {949, "Turkish Lira", "TRY"},
    {498, "Moldovan Leu", "MDL"},
    {760, "Syrian Pound", "SYP"},
    {752, "Swedish Krona", "SEK"},
    {946, "Romanian Leu", "RON"},
    {975, "Bulgarian Lev", "BGN"},
    {191, "Kuna", "HRK"},
    {440, "Lithuanian Litas", "LTL"},
    {428, "Latvian Lats", "LVL"},
    {233, "Kroon", "EEK"},
    {703, "Slovak Koruna", "SKK"},
    {705, "Tolar", "SIT"},
};

} // namespace

std::span<const TLandName> LandNamen()
{
    return Laender;
}

std::span<const TSpracheName> SpracheNamen()
{
    return Sprachen;
}

std::span<const THLocalCountry> THLocalCountryTable()
{
    return Countries;
}

std::span<const THLocalLanguage> THLocalLanguageTable()
{
    return Languages;
}

std::span<const THLocalCurrency> THLocalCurrencyTable()
{
    return Currencies;
}
