/*
 * Keeps the position data of a row and derives speed, moving state and display texts from it.
 * SetPosition shifts the current fix into the previous one and computes the speed that GetSpeed
 * and GetMovingStatus look at along with the telematics state. A PositionTime of 0 marks a row
 * without a fix, and the text and address rules depend on it.
 */
#include "un_MonitorData.h"

#include "tu_hcomplib_text.h"
#include "upBasisNMEA.h"
#include "uplang.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace {

// The default coordinates of -1e10 fail here, so a row that never had a fix is not plausible.
bool Plausible(double lat, double lon)
{
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 &&
           std::fabs(lon) <= 180;
}

QDateTime AsDateTime(TDateTime value)
{
    // A TDateTime counts days from 30 December 1899; 1.5 gives 31 December 1899, 12:00.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
        .addMSecs(qint64(std::llround(value * 86400000.0)));
}

} // namespace

bool SetPosition(TMonitorData &row, TDateTime time, double lat, double lon, double alt,
                 double speed, TDateTime now)
{
    // Checked before the first assignment, so a rejected position leaves the row untouched.
    if (!Plausible(lat, lon))
        return false;
    row.PrevPositionTime = row.PositionTime;
    row.PrevLongitude = row.Longitude;
    row.PrevLatitude = row.Latitude;
    row.PrevAltitude = row.Altitude;
    row.PositionTime = time;
    row.Longitude = lon;
    row.Latitude = lat;
    row.Altitude = alt;
    // Compares with the previous fix, which already holds the old point here.
    row.AddressValid = row.AddressValid && row.PrevLatitude == lat && row.PrevLongitude == lon;
    row.Speed = speed;
    // Needs an earlier fix and a later time, which also keeps the divisor positive; otherwise the
    // speed passed in stays. For 500 m in 30 s the result is 0.5 km / (1/2880 day) / 24 = 60 km/h.
    if (row.PrevPositionTime > 0 && row.PrevPositionTime < time) {
        const double metres =
            GeoDistance(GeoPoint(row.PrevLatitude, row.PrevLongitude), GeoPoint(lat, lon));
        row.Speed = metres / 1000.0 / (time - row.PrevPositionTime) / 24.0;
        row.LastMovement = now;
    }
    return true;
}

double GetSpeed(const TMonitorData &row)
{
    // A tachograph value newer than the fix wins, then the speed between fixes, then a positive
    // GPS speed, and last an older tachograph value.
    const T_TMDTCDatenRec &s = row.State;
    if (s.Datum > row.PositionTime && s.dtcGeschwDa == 1)
        return s.dtcGeschw;
    if (row.Speed >= 0 && row.PrevPositionTime > 0)
        return row.Speed;
    if (s.gpsGeschw > 0)
        return s.gpsGeschw;
    if (s.dtcGeschwDa <= 0)
        return -1;
    return s.dtcGeschw;
}

int GetMovingStatus(const TMonitorData &row)
{
    // Below 0.5 km/h a vehicle counts as standing, which absorbs small jumps between fixes.
    if (row.Speed >= 0 && row.PositionTime > 0)
        return row.Speed >= 0.5 ? 1 : 0;
    if (row.State.dtcFahrzBewegungDa > 0)
        return row.State.dtcFahrzBewegung;
    return 2;
}

QString FormatDauer(double days)
{
    if (!std::isfinite(days) || days < 0)
        days = 0;
    // The cap keeps the product within the integer range. 1.25 days are 108000 s, shown as 1 day
    // and 6:00; the seconds are dropped from one day on.
    const qint64 sekunden = qint64(std::llround(std::min(days, 1e7) * 86400.0));
    const qint64 d = sekunden / 86400;
    const qint64 h = sekunden % 86400 / 3600;
    const qint64 m = sekunden % 3600 / 60;
    const qint64 s = sekunden % 60;
    if (d < 1)
        return QString::asprintf("%2.1lld:%2.2lld:%2.2lld", h, m, s);
    return QString::asprintf("%lldT %2.1lld:%2.2lld", d, h, m);
}

QString DriverDisplayName(const QString &nachname, const QString &vorname)
{
    const QString v = vorname.trimmed();
    return nachname.trimmed() + (v.isEmpty() ? QString() : QStringLiteral(", ") + v);
}

TRowTexts RowTexts(const TMonitorData &row, double localOffsetDays, TDateTime now)
{
    TRowTexts t;
    if (row.PositionTime <= 0) {
        t.LastFix = t.Waiting = t.Address = NoValueText;
        return t;
    }
    // The offset serves the display only; the row keeps UTC.
    const QDateTime lokal = AsDateTime(row.PositionTime + localOffsetDays);
    const QLocale l;
    t.LastFix = l.toString(lokal.date(), QStringLiteral("dd%1 MMM").arg(GetTrennerDatum())) +
                QLatin1Char(' ') +
                FormatDateTimePattern(GetZeitSekFormat(), row.PositionTime + localOffsetDays);
    t.Waiting = FormatDauer(now - row.LastMovement);
    t.Address = row.Address;
    return t;
}

QString RowCaption(const TMonitorData &row)
{
    if (row.Kind == 1)
        return row.RegNr;
    if (row.Kind == 2)
        return row.DriverName;
    return QStringLiteral("???");
}

bool RowNeedsAddress(const TMonitorData &row)
{
    return row.PositionTime > 0 && !row.AddressValid;
}

bool RowHasPosition(const TMonitorData &row)
{
    return row.PositionTime > 0 && Plausible(row.Latitude, row.Longitude) &&
           HasGeoValues(row.Latitude, row.Longitude);
}
