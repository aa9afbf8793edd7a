// Activities, daily distances, vehicles used, places and specific conditions of a driver or
// workshop card (EF Driver_Activity_Data, Vehicles_Used, Places, Specific_Conditions).

#include "un_DTGKarte.h"

#include "tu_hlib.h"
#include "un_DTGKarte_p.h"
#include "un_KartenDecoder.h"
#include "un_NationTexte.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DROVANA_WORDS_AVX2 1
#endif

using namespace DTGKarte;

namespace {

// CardVehiclesUsed (Annex IB 2.31): vehiclePointerNewestRecord (2), then 31-byte records.
constexpr int VehicleStart = 2;
constexpr int VehicleRecordSize = 31;
constexpr int VehicleCount = 200;
// CardPlaceDailyWorkPeriod (Annex IB 2.27): placePointerNewestRecord (1), then 10-byte records.
constexpr int PlaceStart = 1;
constexpr int PlaceRecordSize = 10;
constexpr int PlaceCount = 112;
// SpecificConditionRecord (Annex IB 2.152): entryTime (4), specificConditionType (1).
constexpr int ConditionRecordSize = 5;
constexpr int ConditionCount = 56;

constexpr std::uint32_t OdometerUnknown = 0xFFFFFF;

/**
 * The part of a day of each minute of it, `minute / 1440.0` (the same division, done once for
 * all the change words of all cards instead of once for each).
 */
const std::array<double, 1440> &MinutenAnteile()
{
    static const std::array<double, 1440> anteile = [] {
        std::array<double, 1440> a{};
        for (int minute = 0; minute < 1440; ++minute)
            a[std::size_t(minute)] = minute / 1440.0;
        return a;
    }();
    return anteile;
}

/**
 * The clock part of a stamp of each minute of a day, `hours * 10000 + minutes * 100` (added to
 * the day's stamp, it gives the stamp of the minute).
 */
const std::array<std::int32_t, 1440> &UhrzeitWerte()
{
    static const std::array<std::int32_t, 1440> werte = [] {
        std::array<std::int32_t, 1440> a{};
        for (int minute = 0; minute < 1440; ++minute)
            a[std::size_t(minute)] = minute / 60 * 10000 + minute % 60 * 100;
        return a;
    }();
    return werte;
}

/** What the decoding of the change words carries from word to word and record to record. */
struct TWortStand
{
    std::int64_t Vorher = 0; ///< the key of the entry before, when there is one in the record
    TDTCODateTime Erste = 0; ///< first and last time of an entry with the card inserted
    TDTCODateTime Letzte = 0;
    bool HatVorher = false;
    bool Geordnet = true; ///< no key of the record less than the one before
    bool Steigend = true; ///< every key of the record greater than the one before
};

#if defined(DROVANA_WORDS_AVX2)

// The hour of a minute of the day as (minute * 1093) >> 16: exact for every minute of a day.
constexpr bool hourByMultiplication()
{
    for (std::uint32_t minute = 0; minute < 1440; ++minute)
        if ((minute * 1093) >> 16 != minute / 60)
            return false;
    return true;
}
static_assert(hourByMultiplication());

// The days (date-times of a midnight) for which decodeFourAtATime makes the times in one step:
// 2^14 and 2^17, where the binary exponent of a date-time changes. Every day of a TimeReal
// (1970 to 2106) lies between them.
constexpr double FirstFusedDay = 16384.0;
constexpr double EndFusedDay = 131072.0;

/** What DecodeWords carries from word to word, in the form its loop keeps it. */
struct WordRun
{
    std::int64_t before;
    TDTCODateTime first; ///< infinity while there is none
    TDTCODateTime last;
    bool ordered;
    bool rising;
};

/**
 * The change words from `k` on, four at a time, as DecodeWords' loop makes them, while four
 * words remain and none of the four is of 24 hours or more; returns the number of the first
 * word left to the loop. `base` is the day's stamp times 10000, `recordPart` the record's part of
 * the last eight bytes of an entry, which take the word's bits 11 to 15 in their last byte
 * (DecodeWords checks that once). An entry is 32 bytes: key, time, end (0), those eight bytes.
 * The key of a word is (stamp + hours * 10000 + minutes * 100) * 10000 + k, the time
 * `day + minute / 1440.0` with the quotient the division gives: the values of the loop. `day`
 * lies in [FirstFusedDay, EndFusedDay).
 */
__attribute__((target("avx2,fma"))) int
decodeFourAtATime(const std::uint8_t *bytes, int k, int words, std::int64_t base, TDTCODateTime day,
                  std::uint64_t recordPart, char *target, WordRun &run)
{
    // Big-endian words: the two bytes of each swapped, then widened to one word a lane.
    const __m128i swap = _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i minuteMask = _mm256_set1_epi64x(0x7FF);
    const __m256i lastMinute = _mm256_set1_epi64x(1439);
    const __m256i cardBit = _mm256_set1_epi64x(0x2000);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i record = _mm256_set1_epi64x(std::int64_t(recordPart));
    const __m256i four = _mm256_set1_epi64x(4);
    // 2^52 as a double: its bits with a small number in the lowest ones are 2^52 plus it.
    const __m256i twoTo52 = _mm256_set1_epi64x(0x4330000000000000);
    const __m256d days = _mm256_set1_pd(day);
    const __m256d perMinute = _mm256_set1_pd(1.0 / 1440.0);
    __m256i keyBase =
        _mm256_add_epi64(_mm256_set1_epi64x(base + k), _mm256_setr_epi64x(0, 1, 2, 3));
    __m256i before = _mm256_set1_epi64x(run.before);
    __m256i falling = zero; // some key less than the one before
    __m256d first = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    __m256d last = _mm256_set1_pd(-std::numeric_limits<double>::infinity());
    const int groups = k + 3 <= words ? (words - k + 1) / 4 : 0;
    const std::uint8_t *word = bytes + 2 * k - 2;
    char *const start = target;
    for (int g = 0; g < groups; ++g, word += 8) {
        std::uint64_t fourWords = 0;
        std::memcpy(&fourWords, word, 8);
        const __m128i raw = _mm_cvtsi64_si128(std::int64_t(fourWords));
        const __m256i w = _mm256_cvtepu16_epi64(_mm_shuffle_epi8(raw, swap));
        const __m256i minute = _mm256_and_si256(w, minuteMask);
        const __m256i tooLate = _mm256_cmpgt_epi64(minute, lastMinute);
        if (!_mm256_testz_si256(tooLate, tooLate))
            break;
        // (hours * 10000 + (minute - 60 hours) * 100) * 10000 = (minute + 40 hours) * 1e6; the
        // hour is the high half of minute * 1093 in the lane's lowest 16 bits, the others 0.
        const __m256i hour = _mm256_mulhi_epu16(minute, _mm256_set1_epi64x(1093));
        const __m256i clock =
            _mm256_add_epi64(minute, _mm256_mullo_epi16(hour, _mm256_set1_epi64x(40)));
        const __m256i key =
            _mm256_add_epi64(keyBase, _mm256_mul_epu32(clock, _mm256_set1_epi64x(1000000)));
        keyBase = _mm256_add_epi64(keyBase, four);
        // day + minute / 1440.0 as one fused multiply-add of the minute and the reciprocal
        // (the same sum, see fusedTimeExact)
        const __m256d m = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(minute, twoTo52)),
                                        _mm256_castsi256_pd(twoTo52));
        const __m256d time = _mm256_fmadd_pd(m, perMinute, days);
        // the word's bits 11 to 15 (the word is 16 bits wide) in the last byte
        const __m256i tail =
            _mm256_or_si256(record, _mm256_slli_epi64(_mm256_srli_epi64(w, 11), 56));
        // Four entries of key, time, 0 and the last eight bytes.
        const __m256i timeBits = _mm256_castpd_si256(time);
        const __m256i sz02 = _mm256_unpacklo_epi64(key, timeBits);
        const __m256i sz13 = _mm256_unpackhi_epi64(key, timeBits);
        const __m256i ns02 = _mm256_unpacklo_epi64(zero, tail);
        const __m256i ns13 = _mm256_unpackhi_epi64(zero, tail);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target),
                            _mm256_permute2x128_si256(sz02, ns02, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 32),
                            _mm256_permute2x128_si256(sz13, ns13, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 64),
                            _mm256_permute2x128_si256(sz02, ns02, 0x31));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + 96),
                            _mm256_permute2x128_si256(sz13, ns13, 0x31));
        target += 128;
        // Each key against the one before it: the last of the group before, then its own.
        const __m256i previous = _mm256_blend_epi32(
            _mm256_permute4x64_epi64(key, _MM_SHUFFLE(2, 1, 0, 0)), before, 0x03);
        falling = _mm256_or_si256(falling, _mm256_cmpgt_epi64(previous, key));
        before = _mm256_permute4x64_epi64(key, _MM_SHUFFLE(3, 3, 3, 3));
        // The first and last time of an entry with the card inserted (card status 0): the
        // others' times as a NaN (all bits set), which minimum and maximum pass over (of a
        // NaN and a number, both give their second operand).
        const __m256d candidate = _mm256_castsi256_pd(
            _mm256_or_si256(timeBits, _mm256_cmpeq_epi64(_mm256_and_si256(w, cardBit), cardBit)));
        first = _mm256_min_pd(candidate, first);
        last = _mm256_max_pd(candidate, last);
    }
    if (target == start)
        return k;
    // The key ends in the word's number: no two keys of a record are equal, so every key is
    // greater than the one before when none is less.
    const bool noneFalling = _mm256_testz_si256(falling, falling);
    run.before = _mm256_extract_epi64(before, 3);
    run.rising = run.rising && noneFalling;
    run.ordered = run.ordered && noneFalling;
    alignas(32) double values[4];
    _mm256_store_pd(values, first);
    for (const double x : values)
        run.first = std::min(run.first, x);
    _mm256_store_pd(values, last);
    for (const double x : values)
        run.last = std::max(run.last, x);
    return k + int((target - start) / 32);
}

/**
 * The time of a minute of the day `day` as decodeFourAtATime works it out: the minute times the
 * reciprocal of 1440 plus the day, rounded once.
 */
__attribute__((target("fma"))) double fusedTime(double day, int minute)
{
    return std::fma(double(minute), 1.0 / 1440.0, day);
}

/**
 * Whether the fused time is the sum of the day and the quotient for every minute of `day`.
 * It is for every day of [FirstFusedDay, EndFusedDay), the days of 1944 to 2258: their sum has
 * the same binary exponent for all minutes, and minute / 1440 = minute / (32 * 45) is never
 * nearer than 1/90 of its last place to a point halfway between two doubles (45 is odd), far
 * more than the reciprocal's error times 1440 or the quotient's rounding error: both round to
 * the double next to the exact sum. (Checked for every minute of every one of those days.)
 */
bool fusedTimeExact(double day)
{
    for (int minute = 0; minute < 1440; ++minute)
        if (fusedTime(day, minute) != day + minute / 1440.0)
            return false;
    return true;
}

/**
 * Whether this processor runs decodeFourAtATime, and its times are those of the division for
 * every minute of the first and the last day it is given.
 */
bool fourAtATimeAvailable()
{
    static const bool available = [] {
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
            return false;
        return fusedTimeExact(FirstFusedDay) && fusedTimeExact(EndFusedDay - 1);
    }();
    return available;
}

#endif

/**
 * The change words `k` to `woerter` (counted from 1) of a daily record at `bytes` as packed
 * entries of the day `tag` (its stamp and number) at `ziel` on, until a word of 24 hours or
 * more; returns that word's number, `woerter + 1` when there is none. `anzahl` counts the
 * entries made. A function of its own, with everything in locals and parameters: the
 * entries' byte-sized stores could otherwise be taken to change what the loop reads and
 * carries, and it would be read and stored again for every word.
 */
template <class Eintrag>
[[gnu::noinline]] int DecodeWords(const std::uint8_t *bytes, int k, int woerter, std::int64_t stamp,
                                  TDTCODateTime tag, std::uint16_t tagNummer, Eintrag *ziel,
                                  std::size_t &anzahl, TWortStand &stand)
{
    const std::array<double, 1440> &anteile = MinutenAnteile();
    const std::array<std::int32_t, 1440> &uhrzeiten = UhrzeitWerte();
    // Without an entry before, the least key stands before the first; without a first time,
    // the greatest time (every entry's time lies after 1970, so no first time is 0).
    std::int64_t vorher = stand.HatVorher ? stand.Vorher : std::numeric_limits<std::int64_t>::min();
    TDTCODateTime erste = stand.Erste == 0 ? std::numeric_limits<double>::infinity() : stand.Erste;
    TDTCODateTime letzte = stand.Letzte;
    bool geordnet = stand.Geordnet;
    bool steigend = stand.Steigend;
    // The last eight bytes of an entry (day, texts, nation, the small fields) as the record's
    // part and the word's part, each taken from an entry set member by member: an entry is then
    // stored with four stores instead of one for every member.
    static_assert(sizeof(Eintrag) == 32 && offsetof(Eintrag, TagNummer) == 24 &&
                  offsetof(Eintrag, Nation) == 30);
    constexpr std::size_t Schwanz = offsetof(Eintrag, TagNummer);
    static const std::array<std::uint64_t, 32> kleine = [] {
        std::array<std::uint64_t, 32> t{};
        for (unsigned f = 0; f < 32; ++f) {
            Eintrag x;
            std::memset(static_cast<void *>(&x), 0, sizeof x);
            x.Aktivitaet = std::uint8_t(f & 3);
            x.Kartenstatus = std::uint8_t(f >> 2 & 1);
            x.Fahrstatus = std::uint8_t(f >> 3 & 1);
            x.Slot = std::uint8_t(f >> 4 & 1);
            x.Vollendet = false;
            x.Frei = 0;
            std::memcpy(&t[f], reinterpret_cast<const char *>(&x) + Schwanz, 8);
        }
        return t;
    }();
    std::uint64_t satzTeil = 0;
    {
        Eintrag x;
        std::memset(static_cast<void *>(&x), 0, sizeof x);
        x.TagNummer = tagNummer;
        x.TagText = -1;
        x.Kennzeichen = Eintrag::KeinText;
        x.Fahrzeug = Eintrag::KeinText;
        x.Nation = 0;
        x.Vollendet = false;
        x.Frei = 0;
        std::memcpy(&satzTeil, reinterpret_cast<const char *>(&x) + Schwanz, 8);
    }
    Eintrag *e = ziel;
#if defined(DROVANA_WORDS_AVX2)
    static_assert(offsetof(Eintrag, Schluessel) == 0 && offsetof(Eintrag, Zeit) == 8 &&
                  offsetof(Eintrag, Ende) == 16);
    // The groups of four take the word's five bits as the entry's last byte: so it is when
    // the small fields lie in the last byte in their order from its lowest bit.
    static const bool bitsInLastByte = [] {
        for (std::uint64_t f = 0; f < 32; ++f)
            if (kleine[f] != f << 56)
                return false;
        return true;
    }();
    if (bitsInLastByte && fourAtATimeAvailable() && k + 3 <= woerter && tag >= FirstFusedDay &&
        tag < EndFusedDay) {
        WordRun run{vorher, erste, letzte, geordnet, steigend};
        const int next = decodeFourAtATime(bytes, k, woerter, stamp * 10000, tag, satzTeil,
                                           reinterpret_cast<char *>(e), run);
        e += next - k;
        k = next;
        vorher = run.before;
        erste = run.first;
        letzte = run.last;
        geordnet = run.ordered;
        steigend = run.rising;
    }
#endif
    for (; k <= woerter; ++k) {
        const int w = int(bytes[2 * k - 2] << 8 | bytes[2 * k - 1]);
        const int minute = w & 0x7FF;
        if (minute >= 1440)
            break;
        const std::int64_t schluessel = (stamp + uhrzeiten[std::size_t(minute)]) * 10000 + k;
        const TDTCODateTime zeit = tag + anteile[std::size_t(minute)];
        const int kartenstatus = (w >> 13) & 1;
        // Every member: activity, card status, crew status and slot are the word's bits 11 to
        // 15 in that order.
        e->Schluessel = schluessel;
        e->Zeit = zeit;
        e->Ende = 0;
        const std::uint64_t schwanz = satzTeil | kleine[std::size_t(w >> 11 & 0x1F)];
        std::memcpy(reinterpret_cast<char *>(e) + Schwanz, &schwanz, 8);
        ++e;
        if (!(vorher < schluessel)) {
            steigend = false;
            if (vorher > schluessel)
                geordnet = false;
        }
        vorher = schluessel;
        // the first and last time of an entry with the card inserted
        const bool gesteckt = kartenstatus == 0;
        erste = std::min(erste, gesteckt ? zeit : std::numeric_limits<double>::infinity());
        letzte = std::max(letzte, gesteckt ? zeit : -std::numeric_limits<double>::infinity());
    }
    if (e != ziel) {
        stand.HatVorher = true;
        stand.Vorher = vorher;
    }
    stand.Erste = erste == std::numeric_limits<double>::infinity() ? 0 : erste;
    stand.Letzte = letzte;
    stand.Geordnet = geordnet;
    stand.Steigend = steigend;
    anzahl += std::size_t(e - ziel);
    return k;
}

/** One CardVehicleRecord (Annex IB 2.37) as read from the image. */
struct VehicleRecord
{
    std::uint32_t KmBeginn = 0;
    std::uint32_t KmEnde = 0;
    std::uint32_t ErsteNutzung = 0; // TimeReal
    std::uint32_t LetzteNutzung = 0;
    int Nation = 0;
    int Codepage = 0;
    QByteArrayView Kennzeichen; // 13 bytes of the image
    int BlockZaehler = 0;
};

/** The four bytes at `p` as a number, the most significant first. */
std::uint32_t BigEndian32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

VehicleRecord VehicleAt(QByteArrayView image, int i)
{
    const qsizetype start = VehicleStart + qsizetype(i) * VehicleRecordSize;
    if (start >= 0 && image.size() - start >= VehicleRecordSize) {
        // The whole record is there: its fields read straight (big-endian), as the checked
        // reader reads them.
        const auto *p = reinterpret_cast<const std::uint8_t *>(image.data()) + start;
        const auto be = [](const std::uint8_t *b, int n) {
            std::uint32_t v = 0;
            for (int k = 0; k < n; ++k)
                v = v << 8 | b[k];
            return v;
        };
        VehicleRecord s;
        s.KmBeginn = be(p, 3);
        s.KmEnde = be(p + 3, 3);
        s.ErsteNutzung = be(p + 6, 4);
        s.LetzteNutzung = be(p + 10, 4);
        s.Nation = p[14];
        s.Codepage = p[15];
        s.Kennzeichen = image.sliced(start + 16, 13);
        s.BlockZaehler = int(be(p + 29, 2));
        return s;
    }
    // A record cut by the end of the image: what is there, zeros after.
    TByteReader r(image);
    r.Skip(start);
    VehicleRecord s;
    s.KmBeginn = r.ReadU24BE();
    s.KmEnde = r.ReadU24BE();
    s.ErsteNutzung = r.ReadU32BE();
    s.LetzteNutzung = r.ReadU32BE();
    s.Nation = r.ReadU8();
    s.Codepage = r.ReadU8();
    s.Kennzeichen = r.ReadView(13);
    s.BlockZaehler = r.ReadU16BE();
    return s;
}

QString RegistrationText(const VehicleRecord &s)
{
    return CodepageTextToStr(s.Codepage,
                             QByteArray::fromRawData(s.Kennzeichen.data(), s.Kennzeichen.size()));
}

/**
 * The stamp and the date-time of the day whose daily record and change words are walked, made
 * when the day changes: a record's words are of its own day, so both are made once for the two.
 */
void WaehleTag(std::int64_t tagSekunden, std::int64_t &letzterTag, std::int64_t &stamp,
               TDTCODateTime &tag)
{
    if (tagSekunden == letzterTag)
        return;
    // The records of a card come mostly day after day: the day after the one chosen last is
    // worked out from it. Both are whole days inside the TimeReal range, where the date-time
    // of a midnight is the whole day count.
    if (letzterTag > 0 && tagSekunden == letzterTag + 86400 && tagSekunden < TimeRealMax) {
        stamp = NextDayStamp(stamp);
        tag += 1.0;
    } else {
        stamp = StampValue(tagSekunden);
        tag = TimeRealToDateTime(std::uint32_t(tagSekunden));
    }
    letzterTag = tagSekunden;
}

/** A used vehicle's record as a vehicle object: registration as stored, uses to the minute. */
TObjVehicle VehicleObject(const VehicleRecord &s)
{
    TObjVehicle v;
    v.Nation = s.Nation;
    v.Kennzeichen = RegistrationText(s);
    v.ErsteNutzung = MinuteOf(s.ErsteNutzung);
    v.LetzteNutzung = MinuteOf(s.LetzteNutzung);
    return v;
}

} // namespace

namespace DTGKarte {

TDTCODateTime MinuteOf(std::uint32_t zeit)
{
    // Between those bounds TruncToMinute takes the sum TimeRealToDateTime makes apart into
    // the same day count and milliseconds of the day (a double holds them exactly, far inside
    // its precision) and adds the day count and the whole minutes again: the same sum as that
    // of the time without its seconds.
    if (zeit < 60 || zeit >= TimeRealMax)
        return TruncToMinute(false, TimeRealToDateTime(zeit));
    // TimeRealToDateTime(zeit - zeit % 60): the day count plus the milliseconds of the minute
    // over those of a day, a quotient of the minute of the day over 1440 as well, so the same
    // correctly rounded double as the minute's part of a day.
    return UnixEpoch + double(zeit / 86400) + MinutenAnteile()[zeit % 86400 / 60];
}

/** Whole days since 1970 of a date-time. */
std::int64_t DayNumber(TDTCODateTime zeit)
{
    return std::int64_t(std::floor(zeit - UnixEpoch));
}

std::vector<DayVehicle> DayVehicles(QByteArrayView image, bool mitKennzeichen)
{
    std::vector<DayVehicle> liste;
    for (int i = 0; i < VehicleCount; ++i) {
        const VehicleRecord s = VehicleAt(image, i);
        if (s.BlockZaehler == 0)
            continue;
        DayVehicle f;
        f.Tag = std::int64_t(s.ErsteNutzung) / 86400;
        f.Erste = MinuteOf(s.ErsteNutzung);
        f.Letzte = MinuteOf(s.LetzteNutzung);
        f.Nation = s.Nation;
        if (mitKennzeichen)
            f.Kennzeichen = TrimText(RegistrationText(s));
        f.Satz = i;
        liste.push_back(std::move(f));
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const DayVehicle &a, const DayVehicle &b) { return a.Erste < b.Erste; });
    return liste;
}

namespace {

std::int64_t TagVon(TDTCODateTime zeit)
{
    return Sekunden(zeit) >= 0 ? Sekunden(zeit) / 86400 : -1;
}

/** The vehicles first used on `tag`: the list is sorted by first use, so they stand together. */
std::pair<std::size_t, std::size_t> VehiclesOfDay(const std::vector<DayVehicle> &liste,
                                                  std::int64_t tag)
{
    struct NachTag
    {
        bool operator()(const DayVehicle &f, std::int64_t t) const { return f.Tag < t; }
        bool operator()(std::int64_t t, const DayVehicle &f) const { return t < f.Tag; }
    };
    const auto [von, bis] = std::equal_range(liste.begin(), liste.end(), tag, NachTag());
    return {std::size_t(von - liste.begin()), std::size_t(bis - liste.begin())};
}

/** The last of the day's vehicles [von, bis) in use at `zeit`; `bis` when none. */
std::size_t VehicleInUse(const std::vector<DayVehicle> &liste, std::size_t von, std::size_t bis,
                         TDTCODateTime zeit)
{
    for (std::size_t i = bis; i > von; --i) {
        const DayVehicle &f = liste[i - 1];
        if (f.Erste <= zeit && zeit <= f.Letzte)
            return i - 1;
    }
    return bis;
}

QString NationUndKennzeichen(const DayVehicle &f)
{
    return GetNationText(f.Nation) + QLatin1Char(' ') + f.Kennzeichen;
}

} // namespace

/** Vehicle in use at `zeit` among the vehicles first used on that day, as text by mode. */
QString RegistrationAt(const std::vector<DayVehicle> &liste, int mode, TDTCODateTime zeit)
{
    const auto [von, bis] = VehiclesOfDay(liste, TagVon(zeit));
    const std::size_t i = VehicleInUse(liste, von, bis, zeit);
    if (i == bis)
        return QString();
    switch (mode) {
    case 1:
        return liste[i].Kennzeichen;
    case 2:
        return TObjDTGKarte::GetNationMitNummer(liste[i].Nation);
    case 4:
        return NationUndKennzeichen(liste[i]);
    default:
        return QString();
    }
}

RegistrationTexts::RegistrationTexts(const std::vector<DayVehicle> &liste,
                                     QByteArrayView vehiclesUsed)
    : m_liste(liste), m_image(vehiclesUsed), m_texte(liste.size()), m_gemacht(liste.size(), false)
{
}

QString RegistrationTexts::At(TDTCODateTime zeit)
{
    const std::size_t i = Index(zeit);
    return i == m_liste.size() ? QString() : Text(i);
}

std::size_t RegistrationTexts::Index(TDTCODateTime zeit)
{
    return Index(TagVon(zeit), zeit);
}

std::size_t RegistrationTexts::neuerTag(std::int64_t tag, TDTCODateTime zeit)
{
    if (!m_tagBekannt || tag != m_tag) {
        std::tie(m_von, m_bis) = VehiclesOfDay(m_liste, tag);
        m_tag = tag;
        m_tagBekannt = true;
    }
    if (m_von == m_bis)
        return m_liste.size();
    const std::size_t i = VehicleInUse(m_liste, m_von, m_bis, zeit);
    return i == m_bis ? m_liste.size() : i;
}

const QString &RegistrationTexts::Text(std::size_t i)
{
    if (!m_gemacht[i]) {
        if (m_image.isEmpty()) {
            m_texte[i] = NationUndKennzeichen(m_liste[i]);
        } else {
            DayVehicle f = m_liste[i];
            f.Kennzeichen = TrimText(RegistrationText(VehicleAt(m_image, f.Satz)));
            m_texte[i] = NationUndKennzeichen(f);
        }
        m_gemacht[i] = true;
    }
    return m_texte[i];
}

} // namespace DTGKarte

// --- activity walk ---------------------------------------------------------------------

void TObjDTGKarte::BuildTaetigkeiten()
{
    static_assert(sizeof(TGepackt) == 32, "a packed entry stays small");
    if (!m_Card)
        return;
    m_Stop = false;
    m_Aktivitaetsfehler.clear();
    m_LetzterTagSekunden = -1;
    m_NeueTaetigkeiten.clear();
    // An empty list is filled packed; entries already there take the new ones in as objects.
    const bool gepackt = m_Taetigkeiten.empty() && m_Gepackt.empty();
    QString fehler;
    bool ok = true;
    bool streng = false;
    TDTCODateTime ersteZeit = 0;
    TDTCODateTime letzteZeit = 0;
    if (gepackt) {
        // Each daily record's words sorted on their own where they are out of order: the
        // records stay in walk order, so a last sort of the whole (when still needed) gives the
        // same order as sorting the whole walk at once.
        const auto nachSchluessel = [](const TGepackt &a, const TGepackt &b) {
            return a.Schluessel < b.Schluessel;
        };
        // While every key (of the records sorted) is greater than the one before, each entry
        // is one takeOverPacked keeps as it stands: the first and last times are then taken
        // here, in the walk, and that pass is left out.
        streng = true;
        ersteZeit = m_ErsteZeit;
        letzteZeit = m_LetzteZeit;
        std::size_t satzBeginn = 0;
        // The entries made so far; the list is as long as the most the buffer can hold while
        // the walk fills it, and cut to them at its end.
        std::size_t belegt = 0;
        bool satzGeordnet = true;
        bool satzSteigend = true;
        const auto schliesseSatz = [&] {
            const auto beginn = m_Gepackt.begin() + std::ptrdiff_t(satzBeginn);
            const auto ende = m_Gepackt.begin() + std::ptrdiff_t(belegt);
            if (!satzGeordnet)
                std::stable_sort(beginn, ende, nachSchluessel);
            if (streng && beginn != ende) {
                const auto nichtSteigend = [](const TGepackt &a, const TGepackt &b) {
                    return !(a.Schluessel < b.Schluessel);
                };
                if (satzBeginn > 0 && nichtSteigend(*(beginn - 1), *beginn))
                    streng = false;
                else if (!satzSteigend && std::adjacent_find(beginn, ende, nichtSteigend) != ende)
                    streng = false;
            }
            satzBeginn = belegt;
            satzGeordnet = true;
            satzSteigend = true;
        };
        m_Gepackt.resize(std::size_t(CardEFInfo(efDriverActivityData).Capacity / 2));
        // a year of days, more than the records of most cards
        if (m_Distanzen.empty())
            m_Distanzen.reserve(366);
        ok = m_Card->WalkActivityRecords(
            [&](std::uint32_t datum, int anwesenheit, int distanz, bool &stop) {
                schliesseSatz();
                AddDistanz(datum, anwesenheit, distanz);
                stop = m_Stop;
            },
            [&](std::uint32_t datum, const std::uint8_t *bytes, int woerter, bool &stop) {
                if (woerter == 0)
                    return;
                // The record's words are all of its day (chosen again only when it is not the
                // one chosen last).
                const std::int64_t tagSekunden = std::int64_t(datum) - std::int64_t(datum) % 86400;
                WaehleTag(tagSekunden, m_LetzterTagSekunden, m_LetzterTagStamp, m_LetzterTag);
                const std::int64_t stamp = m_LetzterTagStamp;
                const TDTCODateTime tag = m_LetzterTag;
                if (m_GepacktTagWerte.empty() || m_GepacktTagWerte.back() != tag)
                    m_GepacktTagWerte.push_back(tag);
                const auto tagNummer = std::uint16_t(m_GepacktTagWerte.size() - 1);
                const std::size_t alt = belegt;
                const std::size_t platz = alt + std::size_t(woerter);
                if (m_Gepackt.size() < platz)
                    m_Gepackt.resize(platz);
                TWortStand stand;
                stand.HatVorher = alt > satzBeginn;
                stand.Vorher = stand.HatVorher ? m_Gepackt[alt - 1].Schluessel : 0;
                stand.Geordnet = satzGeordnet;
                stand.Steigend = satzSteigend;
                stand.Erste = ersteZeit;
                stand.Letzte = letzteZeit;
                std::size_t neu = alt;
                for (int k = 1; k <= woerter;) {
                    k = DecodeWords(bytes, k, woerter, stamp, tag, tagNummer,
                                    m_Gepackt.data() + neu, neu, stand);
                    if (k > woerter)
                        break;
                    // 24 hours or more: reported (the answer may end the walk), left out
                    const int minute = (bytes[2 * k - 2] << 8 | bytes[2 * k - 1]) & 0x7FF;
                    // whoever is asked sees the entries made so far, none beyond them
                    const std::size_t laenge = m_Gepackt.size();
                    m_Gepackt.resize(neu);
                    const bool weiter = TaetigkeitsTag(datum, minute / 60, stop) || !stop;
                    m_Gepackt.resize(laenge);
                    if (!weiter)
                        break;
                    ++k;
                }
                belegt = neu;
                satzGeordnet = stand.Geordnet;
                satzSteigend = stand.Steigend;
                ersteZeit = stand.Erste;
                letzteZeit = stand.Letzte;
            },
            &fehler);
        m_Gepackt.resize(belegt);
        schliesseSatz();
    } else {
        materialise();
        ok = m_Card->WalkActivities(
            [this](std::uint32_t datum, int anwesenheit, int distanz, bool &stop) {
                AddDistanz(datum, anwesenheit, distanz);
                stop = m_Stop;
            },
            [this](std::uint32_t datum, int h, int m, int a, int c, int d, int s, int k,
                   bool &stop) { AddTaetigkeit(datum, h, m, a, c, d, s, k, stop); },
            &fehler);
    }
    if (!ok) {
        // A damaged buffer keeps what was read before the damage and is reported, not fatal.
        m_Aktivitaetsfehler = fehler;
        m_Protokoll.append(QStringLiteral("Card_EF_Driver_Activity_Data: %1").arg(fehler));
    }
    if (gepackt && streng) {
        m_ErsteZeit = ersteZeit;
        m_LetzteZeit = letzteZeit;
    } else if (gepackt) {
        takeOverPacked();
    } else {
        takeOverNewActivities();
    }
    ordneFahrzeugeZu(gepackt);
}

bool TObjDTGKarte::neuerTaetigkeitsTag(std::uint32_t datum, int stunden, bool &stop)
{
    WaehleTag(std::int64_t(datum) - std::int64_t(datum) % 86400, m_LetzterTagSekunden,
              m_LetzterTagStamp, m_LetzterTag);
    if (stunden < 24)
        return true;
    if (m_Meldungen) {
        ++m_UngueltigeDaten;
        if (OnMeldungsDialog) {
            const int antwort = OnMeldungsDialog(
                Tr("(236) Am %s liegt ein ungültiges Datum vor! Bitte versuchen Daten erneut "
                   "auszulesen \\r\\nDer vorliegende ungültige Tätigkeitseintrag wird "
                   "ignoriert!")
                    .replace(QLatin1String("%s"), DatumText(m_LetzterTag)));
            if (antwort == 2) { // Cancel
                m_Stop = true;
                stop = true;
            }
        }
    }
    return false;
}

void TObjDTGKarte::AddTaetigkeit(std::uint32_t datum, int stunden, int minuten, int aktivitaet,
                                 int kartenstatus, int fahrstatus, int slot, int nummer, bool &stop)
{
    if (!TaetigkeitsTag(datum, stunden, stop))
        return;
    const TDTCODateTime tag = m_LetzterTag;
    const int minuteDesTages = stunden * 60 + minuten;
    TFahrerEventsObj *e = NeueTaetigkeit();
    e->SchluesselWert = (m_LetzterTagStamp + stunden * 10000 + minuten * 100) * 10000 + nummer;
    e->Tag = tag;
    e->Zeit = tag + minuteDesTages / 1440.0;
    e->Aktivitaet = aktivitaet;
    e->Kartenstatus = kartenstatus;
    e->Fahrstatus = fahrstatus;
    e->Slot = slot;
    m_NeueTaetigkeiten.push_back(e);
}

TFahrerEventsObj *TObjDTGKarte::NeueTaetigkeit()
{
    // Blocks emptied by ClearTaetigkeiten are used again: a reloaded card allocates nothing.
    constexpr std::size_t BlockGroesse = 256;
    if (m_BlockBelegt == BlockGroesse) {
        ++m_Block;
        m_BlockBelegt = 0;
    }
    if (m_Block == m_Bloecke.size())
        m_Bloecke.push_back(std::make_unique<TFahrerEventsObj[]>(BlockGroesse));
    TFahrerEventsObj *e = &m_Bloecke[m_Block][m_BlockBelegt++];
    *e = TFahrerEventsObj();
    return e;
}

void TObjDTGKarte::takeOverNewActivities()
{
    // Merge the walk's changes into the list by key in one sort (never quadratic, even for a
    // buffer out of time order). Of equal keys, in the order they came, a later driver-slot
    // entry replaces the one kept and a later co-driver entry is dropped.
    const auto nachSchluessel = [](const TFahrerEventsObj *a, const TFahrerEventsObj *b) {
        return a->SchluesselWert < b->SchluesselWert;
    };
    const std::size_t alt = m_Taetigkeiten.size();
    const bool geordnet =
        std::is_sorted(m_NeueTaetigkeiten.begin(), m_NeueTaetigkeiten.end(), nachSchluessel);
    m_Taetigkeiten.insert(m_Taetigkeiten.end(), m_NeueTaetigkeiten.begin(),
                          m_NeueTaetigkeiten.end());
    m_NeueTaetigkeiten.clear();
    if (!geordnet)
        std::stable_sort(m_Taetigkeiten.begin() + std::ptrdiff_t(alt), m_Taetigkeiten.end(),
                         nachSchluessel);
    std::inplace_merge(m_Taetigkeiten.begin(), m_Taetigkeiten.begin() + std::ptrdiff_t(alt),
                       m_Taetigkeiten.end(), nachSchluessel);

    std::size_t ziel = 0;
    for (std::size_t i = 0; i < m_Taetigkeiten.size(); ++i) {
        TFahrerEventsObj *e = m_Taetigkeiten[i];
        const bool neuerSchluessel =
            ziel == 0 || m_Taetigkeiten[ziel - 1]->SchluesselWert != e->SchluesselWert;
        const bool uebernommen = i < alt || neuerSchluessel || e->Slot == 0;
        if (i >= alt && uebernommen && e->Kartenstatus == 0) {
            if (m_ErsteZeit == 0 || m_ErsteZeit > e->Zeit)
                m_ErsteZeit = e->Zeit;
            if (e->Zeit > m_LetzteZeit)
                m_LetzteZeit = e->Zeit;
        }
        if (neuerSchluessel)
            m_Taetigkeiten[ziel++] = e;
        else if (uebernommen)
            m_Taetigkeiten[ziel - 1] = e; // the entry replaced stays in the block storage
    }
    m_Taetigkeiten.resize(ziel);
}

void TObjDTGKarte::takeOverPacked()
{
    // As takeOverNewActivities into an empty list: of equal keys, in the order they came, a
    // later driver-slot entry replaces the one kept and a later co-driver entry is dropped.
    const auto nachSchluessel = [](const TGepackt &a, const TGepackt &b) {
        return a.Schluessel < b.Schluessel;
    };
    if (!std::is_sorted(m_Gepackt.begin(), m_Gepackt.end(), nachSchluessel))
        std::stable_sort(m_Gepackt.begin(), m_Gepackt.end(), nachSchluessel);
    std::size_t ziel = 0;
    for (std::size_t i = 0; i < m_Gepackt.size(); ++i) {
        const TGepackt &e = m_Gepackt[i];
        const bool neuerSchluessel = ziel == 0 || m_Gepackt[ziel - 1].Schluessel != e.Schluessel;
        const bool uebernommen = neuerSchluessel || e.Slot == 0;
        if (uebernommen && e.Kartenstatus == 0) {
            const TDTCODateTime zeit = e.Zeit;
            if (m_ErsteZeit == 0 || m_ErsteZeit > zeit)
                m_ErsteZeit = zeit;
            if (zeit > m_LetzteZeit)
                m_LetzteZeit = zeit;
        }
        if (neuerSchluessel) {
            if (ziel != i) // no copy onto itself: the usual list has no equal keys at all
                m_Gepackt[ziel] = e;
            ++ziel;
        } else if (uebernommen) {
            m_Gepackt[ziel - 1] = e;
        }
    }
    m_Gepackt.resize(ziel);
}

void TObjDTGKarte::materialise() const
{
    // Only a loaded object holds packed entries, and a loaded object is never a const one.
    if (!m_Gepackt.empty())
        const_cast<TObjDTGKarte *>(this)->materialiseEntries();
}

void TObjDTGKarte::materialiseEntries()
{
    m_Taetigkeiten.reserve(m_Gepackt.size());
    const auto text = [](const std::vector<QString> &texte, std::uint8_t i) {
        return i != TGepackt::KeinText ? texte[i] : QString();
    };
    // Each day's text made once, for all of its entries.
    std::vector<QString> tagesTexte(m_GepacktTage.size());
    std::vector<bool> gemacht(m_GepacktTage.size(), false);
    for (const TGepackt &p : m_Gepackt) {
        TFahrerEventsObj *e = NeueTaetigkeit();
        e->SchluesselWert = p.Schluessel;
        e->Tag = m_GepacktTagWerte[p.TagNummer];
        e->Aktivitaet = p.Aktivitaet;
        e->Zeit = p.Zeit;
        e->Ende = p.Ende;
        e->Dauer = p.Dauer();
        e->Kartenstatus = p.Kartenstatus;
        e->Fahrstatus = p.Fahrstatus;
        e->Slot = p.Slot;
        e->Fahrzeug = text(m_GepacktTexte, p.Fahrzeug);
        e->Nation = p.Nation;
        e->Kennzeichen = text(m_GepacktKennzeichen, p.Kennzeichen);
        if (p.TagText >= 0) {
            const auto t = std::size_t(p.TagText);
            if (!gemacht[t]) {
                const TTagRezept &r = m_GepacktTage[t];
                tagesTexte[t] = TagesText(r.Wochentag, r.Tag, r.HatErster, r.Erster, r.Ende);
                gemacht[t] = true;
            }
            e->SetTagText(tagesTexte[t]);
        }
        m_Taetigkeiten.push_back(e);
    }
    m_Gepackt.clear();
    m_GepacktTagWerte.clear();
    m_GepacktKennzeichen.clear();
    m_GepacktTexte.clear();
    m_GepacktTage.clear();
}

void TObjDTGKarte::AddDistanz(std::uint32_t datum, int anwesenheit, int distanz)
{
    WaehleTag(std::int64_t(datum) - std::int64_t(datum) % 86400, m_LetzterTagSekunden,
              m_LetzterTagStamp, m_LetzterTag);
    const std::int64_t schluessel = m_LetzterTagStamp;
    // Records come in day order: a new day goes to the end, others to their place.
    auto it = m_Distanzen.end();
    if (!m_Distanzen.empty() && m_Distanzen.back().first >= schluessel)
        it = std::lower_bound(m_Distanzen.begin(), m_Distanzen.end(), schluessel,
                              [](const auto &d, std::int64_t k) { return d.first < k; });
    if (it != m_Distanzen.end() && it->first == schluessel)
        return; // the first record of a day stays
    TFahrerDistanceObj d;
    d.Tag = m_LetzterTag;
    d.Distanz = distanz;
    d.Anwesenheit = int(BcdToInt(std::uint32_t(anwesenheit)));
    m_Distanzen.emplace(it, schluessel, d);
}

TFahrerEventsObj *TObjDTGKarte::GetTaetigkeit(int index)
{
    materialise();
    return index >= 0 && index < int(m_Taetigkeiten.size()) ? m_Taetigkeiten[std::size_t(index)]
                                                            : nullptr;
}

std::int32_t TObjDTGKarte::ErsteTaetigkeitAm(TDTCODateTime tag) const
{
    // The activities are in time order: the day's first one is found by halving.
    std::int32_t lo = 0, hi = GetTaetigkeitsAnzahl();
    while (lo < hi) {
        const std::int32_t mid = (lo + hi) / 2;
        if (DateOnly(GetTaetigkeit(mid)->Zeit) < tag)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

const TFahrerEventsObj *TObjDTGKarte::GetTaetigkeit(int index) const
{
    materialise();
    return index >= 0 && index < int(m_Taetigkeiten.size()) ? m_Taetigkeiten[std::size_t(index)]
                                                            : nullptr;
}

const TFahrerDistanceObj *TObjDTGKarte::GetDistanzObj(int index) const
{
    if (index < 0 || index >= int(m_Distanzen.size()))
        return nullptr;
    return &m_Distanzen[std::size_t(index)].second;
}

void TObjDTGKarte::ClearTaetigkeiten()
{
    m_Taetigkeiten.clear();
    m_NeueTaetigkeiten.clear();
    m_Gepackt.clear();
    m_GepacktTagWerte.clear();
    m_GepacktKennzeichen.clear();
    m_GepacktTexte.clear();
    m_GepacktTage.clear();
    m_Block = 0;
    m_BlockBelegt = 0;
    m_ErsteZeit = 0;
    m_LetzteZeit = 0;
}

void TObjDTGKarte::ClearDistanzen()
{
    m_Distanzen.clear();
}

void TObjDTGKarte::ClearOrtsdaten()
{
    m_Ortsdaten.clear();
}

std::int32_t TObjDTGKarte::GetDistanz(TDTCODateTime tag) const
{
    const std::int64_t schluessel = StampValue(tag);
    const auto it = std::lower_bound(m_Distanzen.begin(), m_Distanzen.end(), schluessel,
                                     [](const auto &d, std::int64_t k) { return d.first < k; });
    return it == m_Distanzen.end() || it->first != schluessel ? -1 : it->second.Distanz;
}

std::int32_t TObjDTGKarte::GetTageAnzahl() const
{
    if ((m_Kartentyp != 1 && m_Kartentyp != 2) || GetTaetigkeitsAnzahl() == 0)
        return 0;
    if (!m_Gepackt.empty()) {
        int tage = 1;
        TDTCODateTime vorher = m_GepacktTagWerte[m_Gepackt.front().TagNummer];
        for (const TGepackt &e : m_Gepackt) {
            const TDTCODateTime tag = m_GepacktTagWerte[e.TagNummer];
            if (tag != vorher) {
                ++tage;
                vorher = tag;
            }
        }
        return tage;
    }
    int tage = 1;
    TDTCODateTime vorher = m_Taetigkeiten.front()->Tag;
    for (const auto &e : m_Taetigkeiten) {
        if (e->Tag != vorher) {
            ++tage;
            vorher = e->Tag;
        }
    }
    return tage;
}

// --- vehicles ------------------------------------------------------------------------------

void TObjDTGKarte::OrdneFahrzeugeZu()
{
    ordneFahrzeugeZu(false);
}

void TObjDTGKarte::ordneFahrzeugeZu(bool frisch)
{
    // The vehicles as BuildFahrzeugListe makes its objects, without the list's key texts that
    // nobody reads here; each registration is made (and trimmed) once, when an activity first
    // takes it.
    struct TFahrzeug
    {
        TDTCODateTime ErsteNutzung = 0;
        TDTCODateTime LetzteNutzung = 0;
        std::int32_t Nation = 0;
        int Satz = 0;
    };
    std::vector<TFahrzeug> fahrzeuge;
    const QByteArrayView image =
        m_Card ? QByteArrayView(m_Card->ImageBytes(efVehiclesUsed)) : QByteArrayView();
    if (m_Card) {
        // In the order of the ring, from the record after the newest on: the records come
        // mostly sorted by first use then.
        fahrzeuge.reserve(VehicleCount);
        const int neuester = image.size() >= VehicleStart
                                 ? (std::uint8_t(image[0]) << 8 | std::uint8_t(image[1]))
                                 : VehicleCount - 1;
        const int erster = neuester < VehicleCount ? neuester + 1 : 0;
        const bool ganz = image.size() >= VehicleStart + VehicleCount * VehicleRecordSize;
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(image.data());
        for (int n = 0; n < VehicleCount; ++n) {
            const int i = (erster + n) % VehicleCount;
            std::uint32_t ersteNutzung, letzteNutzung;
            int nation;
            if (ganz) {
                // Only the uses and the nation of the record are read here.
                const std::uint8_t *p = bytes + VehicleStart + i * VehicleRecordSize;
                ersteNutzung = BigEndian32(p + 6);
                letzteNutzung = BigEndian32(p + 10);
                nation = p[14];
            } else {
                const VehicleRecord s = VehicleAt(image, i);
                ersteNutzung = s.ErsteNutzung;
                letzteNutzung = s.LetzteNutzung;
                nation = s.Nation;
            }
            if (ersteNutzung == 0)
                continue;
            fahrzeuge.push_back({MinuteOf(ersteNutzung), MinuteOf(letzteNutzung), nation, i});
        }
    }
    // By first use; of the same first use, the later record first (the order of a walk from
    // the last record down).
    const auto vorher = [](const TFahrzeug &a, const TFahrzeug &b) {
        return a.ErsteNutzung < b.ErsteNutzung ||
               (a.ErsteNutzung == b.ErsteNutzung && a.Satz > b.Satz);
    };
    // A ring whose newest record is not the one its pointer names gives two ascending runs:
    // they are merged. The order is total (no two records share a number), so any way of
    // sorting gives the same list.
    const auto secondRun = std::is_sorted_until(fahrzeuge.begin(), fahrzeuge.end(), vorher);
    if (secondRun != fahrzeuge.end()) {
        if (std::is_sorted(secondRun, fahrzeuge.end(), vorher))
            std::inplace_merge(fahrzeuge.begin(), secondRun, fahrzeuge.end(), vorher);
        else
            std::sort(fahrzeuge.begin(), fahrzeuge.end(), vorher);
    }
    std::vector<QString> texte(fahrzeuge.size());
    // packed: the text's number
    std::vector<std::uint8_t> nummer(fahrzeuge.size(), TGepackt::KeinText);
    std::vector<bool> gemacht(fahrzeuge.size(), false);
    const auto text = [&](std::size_t f) -> const QString & {
        if (!gemacht[f]) {
            texte[f] = TrimText(RegistrationText(VehicleAt(image, fahrzeuge[f].Satz)));
            gemacht[f] = true;
        }
        return texte[f];
    };
    // The first vehicle (by first use) whose last use is later than the activity: activities
    // come in time order, so every vehicle passed over stays passed over.
    std::size_t erstes = 0;
    if (!m_Gepackt.empty()) {
        m_GepacktKennzeichen.clear();
        // Size and storage in locals: the byte-sized stores into the entries could otherwise
        // be taken to change them, and they would be read again for every entry.
        const std::size_t anzahl = fahrzeuge.size();
        const TFahrzeug *const f = fahrzeuge.data();
        TGepackt *const eintraege = m_Gepackt.data();
        const std::size_t n = m_Gepackt.size();
        for (std::size_t i = 0; i < n; ++i) {
            TGepackt &e = eintraege[i];
            const TDTCODateTime zeit = e.Zeit;
            if (frisch) {
                // Entries just decoded have no vehicle yet: those that the loop would leave
                // without one are passed over, all that follow once no vehicle is left, and
                // those before the time from which the vehicle it stands at can be in use
                // (the entries' times ascend with their keys).
                if (erstes == anzahl)
                    break;
                const TDTCODateTime ab = std::min(f[erstes].ErsteNutzung, f[erstes].LetzteNutzung);
                if (zeit < ab) {
                    i = std::size_t(std::lower_bound(eintraege + i, eintraege + n, ab,
                                                     [](const TGepackt &x, TDTCODateTime t) {
                                                         return x.Zeit < t;
                                                     }) -
                                    eintraege) -
                        1;
                    continue;
                }
            }
            while (erstes < anzahl && !(f[erstes].LetzteNutzung > zeit))
                ++erstes;
            if (erstes < anzahl && !(f[erstes].ErsteNutzung > zeit)) {
                if (nummer[erstes] == TGepackt::KeinText) {
                    nummer[erstes] = std::uint8_t(m_GepacktKennzeichen.size());
                    m_GepacktKennzeichen.push_back(text(erstes));
                }
                e.Nation = std::uint8_t(fahrzeuge[erstes].Nation);
                e.Kennzeichen = nummer[erstes];
            } else {
                e.Nation = 0;
                e.Kennzeichen = TGepackt::KeinText;
            }
        }
        return;
    }
    for (auto &eintrag : m_Taetigkeiten) {
        TFahrerEventsObj &e = *eintrag;
        while (erstes < fahrzeuge.size() && !(fahrzeuge[erstes].LetzteNutzung > e.Zeit))
            ++erstes;
        if (erstes < fahrzeuge.size() && !(fahrzeuge[erstes].ErsteNutzung > e.Zeit)) {
            e.Nation = fahrzeuge[erstes].Nation;
            e.Kennzeichen = text(erstes);
        } else {
            e.Nation = 0;
            e.Kennzeichen.clear();
        }
    }
}

bool TObjDTGKarte::BuildFahrzeugListe(QStringList &liste, bool alsObjekte,
                                      std::vector<std::unique_ptr<TObjVehicle>> *objekte) const
{
    liste.clear();
    if (objekte)
        objekte->clear();
    if (!m_Card)
        return true;
    const QByteArrayView image = m_Card->ImageBytes(efVehiclesUsed);
    for (int i = VehicleCount - 1; i >= 0; --i) {
        const VehicleRecord s = VehicleAt(image, i);
        if (s.ErsteNutzung == 0)
            continue;
        const std::int32_t beginn = s.KmBeginn >= OdometerUnknown ? 0 : std::int32_t(s.KmBeginn);
        const std::int32_t ende = std::int32_t(s.KmEnde >= OdometerUnknown ? s.KmBeginn : s.KmEnde);
        const std::int32_t strecke = beginn > 0 ? ende - beginn : 0;
        const TDTCODateTime erste = TimeRealToDateTime(s.ErsteNutzung);
        const TDTCODateTime letzte = TimeRealToDateTime(s.LetzteNutzung);
        const QString key = StampText(StampValue(std::int64_t(s.ErsteNutzung)));
        if (alsObjekte) {
            auto v = std::make_unique<TObjVehicle>(VehicleObject(s));
            liste.append(key);
            if (objekte)
                objekte->push_back(std::move(v));
        } else {
            // The first-use date stays empty for the "never" value of the far future.
            const QString datum = erste >= 401768.0 /* 30.12.2999 */ ? QString() : DatumText(erste);
            liste.append(key + QLatin1Char(';') +
                         JoinValues({GetNationMitNummer(s.Nation), RegistrationText(s), beginn,
                                     ende, strecke, datum, ZeitText(erste), ZeitText(letzte)},
                                    QStringLiteral(";"), true));
        }
    }
    return true;
}

void TObjDTGKarte::GetKennzeichenZurZeit(int mode, TDTCODateTime zeit, QString &text) const
{
    text.clear();
    if (m_Card)
        text = RegistrationAt(DayVehicles(m_Card->ImageBytes(efVehiclesUsed)), mode, zeit);
}

void TObjDTGKarte::GetKennzeichen(int mode, TDTCODateTime zeit, QString &text) const
{
    GetKennzeichenZurZeit(mode, zeit, text);
}

void TObjDTGKarte::GetFahrzeugeDesTages(QStringList &liste, TDTCODateTime tag) const
{
    liste.clear();
    if (!m_Card)
        return;
    const std::int64_t tagNr = DayNumber(tag);
    const QByteArrayView image = m_Card->ImageBytes(efVehiclesUsed);
    for (int i = VehicleCount - 1; i >= 0; --i) {
        const VehicleRecord s = VehicleAt(image, i);
        const TDTCODateTime erste = TimeRealToDateTime(s.ErsteNutzung);
        if (s.ErsteNutzung == 0 || DayNumber(erste) != tagNr)
            continue;
        const std::int32_t beginn = s.KmBeginn >= OdometerUnknown ? 0 : std::int32_t(s.KmBeginn);
        const std::int32_t ende = std::int32_t(s.KmEnde >= OdometerUnknown ? s.KmBeginn : s.KmEnde);
        liste.append(JoinValues({StampText(StampValue(std::int64_t(s.ErsteNutzung))),
                                 GetNationText(s.Nation), RegistrationText(s), erste,
                                 TimeRealToDateTime(s.LetzteNutzung), beginn, ende,
                                 beginn > 0 ? ende - beginn : 0},
                                QStringLiteral(";"), true));
    }
}

void TObjDTGKarte::OrdneKilometerstaendeZu()
{
    if (!m_Card || (m_Kartentyp != 1 && m_Kartentyp != 2))
        return;
    materialise();
    const QByteArrayView image = m_Card->ImageBytes(efVehiclesUsed);
    const std::vector<DayVehicle> tagesFahrzeuge = DayVehicles(image);
    QStringList kennzeichen;
    bool tagGemerkt = false;
    std::int64_t gemerkterTag = 0;
    for (int i = 0; i < VehicleCount; ++i) {
        const VehicleRecord s = VehicleAt(image, i);
        const TDTCODateTime erste = TimeRealToDateTime(s.ErsteNutzung);
        const std::int32_t beginn = std::int32_t(s.KmBeginn);
        const std::int32_t ende = std::int32_t(s.KmEnde >= OdometerUnknown ? s.KmBeginn : s.KmEnde);
        const std::int32_t strecke = ende - beginn;
        const QString reg = TrimText(RegistrationText(s));
        const std::int64_t tag = DayNumber(erste);
        if (!reg.isEmpty()) {
            if (tagGemerkt && gemerkterTag != tag) {
                kennzeichen.clear();
                tagGemerkt = false;
            } else {
                if (!kennzeichen.contains(reg))
                    kennzeichen.append(reg);
                tagGemerkt = true;
                gemerkterTag = tag;
            }
        }
        // the activities of the day of first use
        const std::int64_t von = StampValue(std::int64_t(tag) * 86400) * 10000;
        const std::int64_t bis = StampValue(std::int64_t(tag + 1) * 86400) * 10000;
        auto it = std::lower_bound(
            m_Taetigkeiten.begin(), m_Taetigkeiten.end(), von,
            [](const TFahrerEventsObj *a, std::int64_t k) { return a->SchluesselWert < k; });
        for (; it != m_Taetigkeiten.end() && (*it)->SchluesselWert < bis; ++it) {
            TFahrerEventsObj &e = **it;
            if (e.Distanz == strecke) {
                e.KMBeginn = beginn;
                e.KMEnde = ende;
                continue;
            }
            const QString ort = RegistrationAt(tagesFahrzeuge, 1, e.Zeit);
            if (kennzeichen.size() > 1 && !ort.isEmpty() && kennzeichen.indexOf(ort) > 0)
                e.Distanz = -1;
            if (e.Distanz != -1 && e.Distanz <= strecke) {
                if (kennzeichen.size() >= 2)
                    continue;
                e.KMBeginn = beginn;
                e.KMEnde = ende;
                e.Distanz = strecke;
                continue;
            }
            if (e.Distanz == -1)
                e.Fahrzeug = ort;
            if (e.KMBeginn == 0)
                e.KMBeginn = beginn;
            e.KMEnde = ende;
            e.Distanz = strecke;
        }
    }
}

void TObjDTGKarte::OrdneFahrzeugZu(int startIndex, const QString &kennzeichen, TDTCODateTime tag)
{
    if (!m_Card || (m_Kartentyp != 1 && m_Kartentyp != 2))
        return;
    materialise();
    const std::int64_t tagNr = DayNumber(tag);
    const QByteArrayView image = m_Card->ImageBytes(efVehiclesUsed);
    for (int i = 0; i < VehicleCount; ++i) {
        const VehicleRecord s = VehicleAt(image, i);
        const TDTCODateTime erste = TimeRealToDateTime(s.ErsteNutzung);
        if (DayNumber(erste) != tagNr || TrimText(RegistrationText(s)) != kennzeichen)
            continue;
        const TDTCODateTime letzte = TimeRealToDateTime(s.LetzteNutzung);
        const std::int32_t beginn = std::int32_t(s.KmBeginn);
        const std::int32_t ende = std::int32_t(s.KmEnde >= OdometerUnknown ? s.KmBeginn : s.KmEnde);
        bool getroffen = false;
        for (int j = std::max(startIndex, 0); j < int(m_Taetigkeiten.size()); ++j) {
            TFahrerEventsObj &e = *m_Taetigkeiten[std::size_t(j)];
            if (DayNumber(e.Zeit) != tagNr)
                continue;
            if (e.Zeit < erste) {
                if (e.Ende > letzte)
                    break;
                if (e.Ende < erste)
                    continue;
            } else if (e.Ende > letzte) {
                break;
            }
            e.Fahrzeug = kennzeichen;
            e.KMBeginn = beginn;
            e.KMEnde = ende;
            e.Distanz = ende - beginn;
            getroffen = true;
        }
        if (getroffen)
            return;
    }
}

// --- places and specific conditions ------------------------------------------------------

QString TObjDTGKarte::OrtText(int land, int region) const
{
    const QString nation = GetNationText(land);
    if (region >= 1 && region <= 17)
        return QStringLiteral("%1 (%2)").arg(nation,
                                             Tr(GetRegionText(region).toUtf8().constData()));
    return nation;
}

namespace {

/**
 * Storage positions of the place records from the oldest to the newest. The records form a
 * ring behind placePointerNewestRecord; a pointer outside the ring gives storage order.
 */
std::vector<int> PlaceOrder(QByteArrayView image)
{
    std::vector<int> folge(PlaceCount);
    const int neuester = TByteReader(image).ReadU8();
    const int start = neuester < PlaceCount ? neuester + 1 : 0;
    for (int i = 0; i < PlaceCount; ++i)
        folge[std::size_t(i)] = (start + i) % PlaceCount;
    return folge;
}

} // namespace

void TObjDTGKarte::BuildOrtsdaten()
{
    ClearOrtsdaten();
    if (!m_Card)
        return;
    const QByteArrayView image = m_Card->ImageBytes(efPlaces);
    bool offen = false;
    TRecOrtsdaten beginn;
    for (const int i : PlaceOrder(image)) {
        // PlaceRecord (Annex IB 2.117): entry time, entry type, country, region, odometer.
        TByteReader r(image);
        r.Skip(PlaceStart + qsizetype(i) * PlaceRecordSize);
        const std::uint32_t zeit = r.ReadU32BE();
        if (zeit == 0)
            continue;
        const int typ = r.ReadU8();
        if (typ > 5)
            break;
        const int land = r.ReadU8();
        const int region = r.ReadU8();
        const std::uint32_t km = r.ReadU24BE();
        TRecOrtsdaten satz;
        satz.Zeit = TimeRealToDateTime(zeit);
        satz.Eintragstyp = typ;
        satz.Ort = OrtText(land, region);
        satz.KM = km == OdometerUnknown ? 0 : std::int32_t(km);
        if (typ == 0) {
            beginn = satz;
            offen = true;
        } else if (typ == 1) {
            if (offen) {
                auto o = std::make_unique<TFahrerOrtsdatenObj>();
                o->BeginnZeit = beginn.Zeit;
                o->BeginnTyp = beginn.Eintragstyp;
                o->BeginnOrt = beginn.Ort;
                o->BeginnKM = beginn.KM;
                o->EndeZeit = satz.Zeit;
                o->EndeTyp = satz.Eintragstyp;
                o->EndeOrt = satz.Ort;
                o->EndeKM = satz.KM;
                m_Ortsdaten.emplace(StampValue(beginn.Zeit), std::move(o)); // first one stays
            }
            offen = false;
        }
    }
}

const DTGKarte::TFahrerOrtsdatenObj *TObjDTGKarte::GetOrtsdaten(int index) const
{
    if (index < 0 || index >= int(m_Ortsdaten.size()))
        return nullptr;
    return std::next(m_Ortsdaten.begin(), index)->second.get();
}

void TObjDTGKarte::GetLandRegionText(int kind, TDTCODateTime tag, QString &text) const
{
    text.clear();
    if (!m_Card)
        return;
    const std::int64_t tagNr = DayNumber(tag);
    const QByteArrayView image = m_Card->ImageBytes(efPlaces);
    for (const int i : PlaceOrder(image)) {
        TByteReader r(image);
        r.Skip(PlaceStart + qsizetype(i) * PlaceRecordSize);
        const std::uint32_t zeit = r.ReadU32BE();
        if (zeit == 0)
            continue;
        const int typ = r.ReadU8();
        if (typ > 5)
            break;
        if (DayNumber(TimeRealToDateTime(zeit)) != tagNr)
            continue;
        const bool beginnArt = typ == 0 || typ == 2 || typ == 4;
        if ((kind == 1 && beginnArt) || (kind == 2 && !beginnArt)) {
            const int land = r.ReadU8();
            text = OrtText(land, r.ReadU8());
        }
    }
}

void TObjDTGKarte::GetSpezifischeBedingungen(std::int32_t &typ, TDTCODateTime &zeit,
                                             TDTCODateTime von, TDTCODateTime bis) const
{
    typ = 0;
    zeit = 0;
    if (!m_Card)
        return;
    const std::int64_t tagNr = DayNumber(von);
    for (int i = 0; i < ConditionCount; ++i) {
        // SpecificConditionRecord (Annex IB 2.152): entry time, condition type.
        TByteReader r =
            m_Card->ImageReader(efSpecificConditions, qsizetype(i) * ConditionRecordSize);
        const std::uint32_t eintrag = r.ReadU32BE();
        const int bedingung = r.ReadU8();
        if (bedingung == 0)
            break;
        const TDTCODateTime t = TimeRealToDateTime(eintrag);
        if (DayNumber(t) == tagNr && t >= von && t <= bis) {
            typ = bedingung;
            zeit = t;
            return;
        }
    }
}
