#pragma once
// The C interface of an outside working-time check library: ten functions resolved by name and
// the two records passed across the boundary. Word and Byte arguments are 16- and 8-bit
// unsigned integers; texts are zero-terminated.

#include <cstddef>
#include <cstdint>

extern "C" {

/** A date and time as the library takes and gives it (8 bytes, little-endian year). */
struct TRecDLLDatum
{
    std::uint16_t Jahr;
    std::uint8_t Monat;
    std::uint8_t Tag;
    std::uint8_t Stunde;
    std::uint8_t Minute;
    std::uint8_t Sekunde;
    std::uint8_t Frei; // not written
};

/** One violation the library reports (56 bytes). */
struct TRecDLLVerstoss
{
    std::int32_t Nummer;
    std::int32_t Art; // 1 infringement, otherwise information
    std::int32_t Qualifier;
    std::int32_t Code;
    std::int32_t Mehrfahrer; // 1 when the violation concerns multi-manning
    std::int32_t Frei;
    double Grenzwert; // span in days, or a count
    double Istwert;
    TRecDLLDatum Beginn;
    TRecDLLDatum Ende;
};

typedef void (*TDLLClearEvents)(void);
typedef void (*TDLLAddEvent)(std::uint16_t kind, TRecDLLDatum begin, TRecDLLDatum end,
                             std::int32_t reserved, std::uint8_t crew, std::uint16_t conditionType,
                             TRecDLLDatum conditionTime, std::uint8_t corrected,
                             std::uint16_t correctedKind);
typedef void (*TDLLClearCheckTypes)(void);
typedef void (*TDLLAddCheckType)(const char *uaNr, const char *bez, std::uint16_t uaTyp,
                                 std::uint16_t kzAZG, std::uint16_t kzPersBefoerd);
typedef void (*TDLLClearCheckValues)(void);
typedef void (*TDLLAddCheckValue)(const char *uaNr, std::int32_t parameterNr, double sollwert,
                                  double toleranz, std::uint16_t typPruefung,
                                  std::uint16_t typToleranz, std::uint16_t kzAktiv);
typedef void (*TDLLCheckWorkTime)(const char *uaNr, std::uint8_t withoutTolerance,
                                  std::uint8_t secondOption);
typedef std::int32_t (*TDLLFirstWorkTimeViolation)(TRecDLLVerstoss *violation);
typedef std::int32_t (*TDLLNextWorkTimeViolation)(TRecDLLVerstoss *violation);
typedef void (*TDLLFreeDLLObjects)(void);

} // extern "C"

static_assert(sizeof(TRecDLLDatum) == 8);
static_assert(offsetof(TRecDLLDatum, Monat) == 2 && offsetof(TRecDLLDatum, Sekunde) == 6);
static_assert(sizeof(TRecDLLVerstoss) == 56);
static_assert(offsetof(TRecDLLVerstoss, Code) == 12);
static_assert(offsetof(TRecDLLVerstoss, Mehrfahrer) == 16);
static_assert(offsetof(TRecDLLVerstoss, Grenzwert) == 24);
static_assert(offsetof(TRecDLLVerstoss, Istwert) == 32);
static_assert(offsetof(TRecDLLVerstoss, Beginn) == 40);
static_assert(offsetof(TRecDLLVerstoss, Ende) == 48);
