#pragma once
// Card download files whose activities a test writes itself, encoded as Annex IB describes
// EF Driver_Activity_Data (CardDriverActivity of CardActivityDailyRecords, each ActivityChangeInfo
// 'scpaattttttttttt'), in the sample card's EF size; the other EFs are the sample card's.

#include "CardSampleFiles.h"

#include <QDate>
#include <QTimeZone>

#include <vector>

namespace ActivityCardFile {

/**
 * One activity change: minute of the day, activity (0 rest, 1 availability, 2 work, 3 driving),
 * card status, driving status (crew; without the card: entered by hand) and slot (1 co-driver).
 */
struct Change
{
    int minute;
    int activity;
    int notInserted = 0;
    int crewOrKnown = 0;
    int coDriverSlot = 0;
};

struct Day
{
    QDate date;
    std::vector<Change> changes;
};

inline QByteArray ActivityEF(const std::vector<Day> &days)
{
    QByteArray ef = CardSampleFiles::SampleEF(QStringLiteral("activity"));
    ef.fill('\0');
    QByteArray ring;
    int previous = 0, newest = 0;
    for (const Day &d : days) {
        const int length = 12 + 2 * int(d.changes.size());
        newest = int(ring.size());
        auto u16 = [&ring](int v) { ring.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
        u16(previous);
        u16(length);
        const qint64 s = d.date.startOfDay(QTimeZone::utc()).toSecsSinceEpoch();
        u16(int(s >> 16));
        u16(int(s & 0xFFFF));
        u16(0x0001); // presence counter, BCD
        u16(100);    // distance
        for (const Change &c : d.changes)
            u16((c.coDriverSlot << 15) | (c.crewOrKnown << 14) | (c.notInserted << 13) |
                (c.activity << 11) | c.minute);
        previous = length;
    }
    ef[2] = char(newest >> 8);
    ef[3] = char(newest & 0xFF);
    ef.replace(4, ring.size(), ring);
    return ef;
}

/** The sample card with these activity days (and another driver number when given). */
inline QByteArray CardFile(const std::vector<Day> &days, const QByteArray &number = {})
{
    const QByteArray activity = ActivityEF(days);
    return CardSampleFiles::BuildCardFile(
        [&](const QString &name) {
            return name == QLatin1String("activity") ? activity : CardSampleFiles::SampleEF(name);
        },
        false, number);
}

} // namespace ActivityCardFile
