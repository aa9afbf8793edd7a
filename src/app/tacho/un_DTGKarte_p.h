#pragma once

// Private helpers of the card data object: byte access to the EF images, the tachograph-time
// stamps used as list keys, and the text routines the card units use.

#include "un_DTCO_types.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace DTGKarte {

/** Unix days of 1 January 1970 as a date-time (days since 30.12.1899). */
inline constexpr double UnixEpoch = 25569.0;

/** "yyyymmddhhnnss" of seconds since 1970 as a number (same order as the text). */
std::int64_t StampValue(std::int64_t sekunden);
/**
 * The stamp value of midnight of the day after the one whose midnight has the stamp value
 * `midnight` (a Gregorian date, as StampValue gives it).
 */
std::int64_t NextDayStamp(std::int64_t midnight);
/** "yyyymmddhhnnss" of a date-time as a number. */
std::int64_t StampValue(TDTCODateTime zeit);
/** Seconds since 1970 of a date-time, rounded to the second. */
std::int64_t Sekunden(TDTCODateTime zeit);
/** The 14 digits of a stamp value. */
QString StampText(std::int64_t stamp);

/** A text without leading and trailing characters up to blank (NUL padding included). */
QString TrimText(const QString &text);

/**
 * A TimeReal (seconds since 1970) as a date-time cut to the minute, the value of
 * `TruncToMinute(false, TimeRealToDateTime(zeit))`.
 */
TDTCODateTime MinuteOf(std::uint32_t zeit);

/** Whole days since 1970 of a date-time. */
std::int64_t DayNumber(TDTCODateTime zeit);

/** A vehicle used (with a non-zero block counter), ready for the look-up of the vehicle in use. */
struct DayVehicle
{
    std::int64_t Tag = 0;     ///< day of first use, in days since 1970
    TDTCODateTime Erste = 0;  ///< first use, cut to the minute
    TDTCODateTime Letzte = 0; ///< last use, cut to the minute
    int Nation = 0;
    QString Kennzeichen; ///< trimmed
    int Satz = 0;        ///< the record's position in EF Vehicles_Used
};

/**
 * The vehicles of EF Vehicles_Used with a block counter, by first use ascending; without
 * `mitKennzeichen` their registrations stay empty (RegistrationTexts makes them when asked).
 */
std::vector<DayVehicle> DayVehicles(QByteArrayView vehiclesUsed, bool mitKennzeichen = true);

/**
 * The vehicle in use at `zeit` among those first used on its day, as text: mode 1 the
 * registration, 2 the nation with number, 4 nation text and registration, else empty.
 */
QString RegistrationAt(const std::vector<DayVehicle> &liste, int mode, TDTCODateTime zeit);

/**
 * RegistrationAt in mode 4 for many times in ascending order, as the completion asks for every
 * activity: the day's vehicles are looked up once per day and each vehicle's text is made once.
 */
class RegistrationTexts
{
public:
    /** `vehiclesUsed`: the image the list was made of without registrations, else empty. */
    explicit RegistrationTexts(const std::vector<DayVehicle> &liste,
                               QByteArrayView vehiclesUsed = {});
    QString At(TDTCODateTime zeit);
    /** The position in the list of the vehicle At(zeit) names; the list's size when none. */
    std::size_t Index(TDTCODateTime zeit);
    /** Index for a `zeit` whose day (in days since 1970) is known to be `tag`. */
    std::size_t Index(std::int64_t tag, TDTCODateTime zeit)
    {
        // Most days of a card have no vehicle first used on them.
        return m_tagBekannt && tag == m_tag && m_von == m_bis ? m_liste.size()
                                                              : neuerTag(tag, zeit);
    }
    /**
     * Whether no vehicle was first used on the day `tag` (in days since 1970), when that is
     * the day of the last look-up; false when it is not known here.
     */
    bool OhneFahrzeug(std::int64_t tag) const
    {
        return m_tagBekannt && tag == m_tag && m_von == m_bis;
    }
    /** The text of the vehicle at position `i` of the list. */
    const QString &Text(std::size_t i);
    std::size_t Size() const { return m_liste.size(); }

private:
    std::size_t neuerTag(std::int64_t tag, TDTCODateTime zeit);
    const std::vector<DayVehicle> &m_liste;
    QByteArrayView m_image;
    std::vector<QString> m_texte; ///< by vehicle, made at its first use
    std::vector<bool> m_gemacht;
    std::int64_t m_tag = 0;
    bool m_tagBekannt = false;
    std::size_t m_von = 0; ///< the day's vehicles: [m_von, m_bis)
    std::size_t m_bis = 0;
};

/**
 * The day text of the completion: "%1 %2 %3-%4" of the weekday, the date of `tag`, the time
 * of `erster` (nothing without one) and the time of `ende`.
 */
QString TagesText(const QString &wochentag, TDTCODateTime tag, bool hatErster, TDTCODateTime erster,
                  TDTCODateTime ende);

/** Translated user text (German key). */
QString Tr(const char *german);
/** Date in the configured format. */
QString DatumText(TDTCODateTime zeit);
/** Time "hh:nn" with the configured separator. */
QString ZeitText(TDTCODateTime zeit);
/** Date and time without seconds in the configured formats. */
QString DatumZeitText(TDTCODateTime zeit);

} // namespace DTGKarte
