#include "day_clock.h"

#include <algorithm>

using DayClock::floorDiv;

std::int64_t MinuteOf(TDateTime value)
{
    return floorDiv(DayClock::toMs(value), DayClock::kMsPerMinute);
}

void AppendMinuteStamp(QByteArray &key, TDateTime value)
{
    const std::int64_t minutes = MinuteOf(value);
    const std::int64_t days = floorDiv(minutes, 1440);
    const int minuteOfDay = int(minutes - days * 1440);
    // Civil date from days since 30 Dec 1899 (H. Hinnant's days_from_civil inverse).
    const std::int64_t z = days - 25569 + 719468; // to days since 1970-01-01, shifted epoch
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    y += m <= 2;
    const int yy = int(std::clamp<std::int64_t>(y, 0, 9999));
    const int hh = minuteOfDay / 60, nn = minuteOfDay % 60;
    const char buffer[12] = {
        char('0' + yy / 1000), char('0' + yy / 100 % 10), char('0' + yy / 10 % 10),
        char('0' + yy % 10),   char('0' + m / 10),        char('0' + m % 10),
        char('0' + d / 10),    char('0' + d % 10),        char('0' + hh / 10),
        char('0' + hh % 10),   char('0' + nn / 10),       char('0' + nn % 10)};
    key.append(buffer, 12);
}
