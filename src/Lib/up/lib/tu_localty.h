#pragma once

// Fixed tables of countries, languages and currencies: the German names that the text routines
// show, and the English tables that the terminal settings read.

#include <QChar>

#include <cstdint>
#include <span>

/** A country's numeric code (ISO 3166-1) and its German name. */
struct TLandName
{
    int Code = 0;
    const char *Name = "";
};

/** A language: number, two-letter code (ISO 639-1, first letter in the high byte), German name. */
struct TSpracheName
{
    int Id = 0;
    std::uint16_t Code = 0;
    const char *Name = "";
};

/** The two-letter code in its 16-bit form ("en" is 0x656E). */
constexpr std::uint16_t SprachCode(char first, char second)
{
    return std::uint16_t((std::uint8_t(first) << 8) | std::uint8_t(second));
}

std::span<const TLandName> LandNamen();
std::span<const TSpracheName> SpracheNamen();

/** A row of THLocalCountryTable. */
struct THLocalCountry
{
    int Code = 0;               // ISO 3166-1 numeric
    std::uint16_t Language = 0; // its language, as SprachCode
    const char *Currency = "";  // ISO 4217
    const char *Name = "";      // English name
    QChar DecimalSeparator;
    QChar ThousandSeparator;
};

/** A row of THLocalLanguageTable. */
struct THLocalLanguage
{
    QChar Id;
    std::uint16_t Code = 0;
    const char *Name = ""; // English name
};

/** A row of THLocalCurrencyTable. */
struct THLocalCurrency
{
    int Code = 0; // ISO 4217 numeric
    const char *Name = "";
    const char *Iso = "";
};

std::span<const THLocalCountry> THLocalCountryTable();
std::span<const THLocalLanguage> THLocalLanguageTable();
std::span<const THLocalCurrency> THLocalCurrencyTable();
