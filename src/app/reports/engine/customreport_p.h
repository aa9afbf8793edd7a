#pragma once

// Helpers shared by the customer, control-card and calibration report forms.

#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "reportengine.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace customreport {

/** The calendar date of a date-time value (invalid outside the years 1 to 9999). */
inline QDate datum(TDateTime value)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    if (!DecodeDateTime(value, y, m, d, h, n, s, ms))
        return {};
    return QDate(y, m, d);
}

/** The ISO week of a day with its week-numbering year as one number (year * 100 + week). */
inline int isoWoche(TDateTime value)
{
    return Fahrerprotokoll::WocheVon(value).Schluessel();
}

/**
 * Adds two durations in whole minutes, seconds dropped. Unlike AddTimes the sign of a negative
 * duration survives (AddTimes takes the time of day of a negative value as positive).
 */
inline TDateTime addMinutes(TDateTime a, TDateTime b)
{
    return MinutesToDateTime(DateTimeToMinutes(a) + DateTimeToMinutes(b));
}

/** "%3.2d:%2.2d" of total hours and minutes, with "-" before a negative duration. */
inline QString summeHM(TDateTime value)
{
    const QString text = FormatDurationHMS(QStringLiteral("%3.2d:%2.2d"), std::fabs(value));
    return value < 0 ? QStringLiteral("-") + text : text;
}

/** Odd band counts are white, even ones grey. */
inline QColor zebra(int bandCounter)
{
    return bandCounter % 2 ? QColor(Qt::white) : GetGrauFarbe();
}

/** Adds a label to a band. */
inline ReportItem &label(ReportBand *band, const QString &name, double x, double y, double w,
                         double h, const QString &text, const QFont &font,
                         int align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportItem &item = band->AddItem(name, QRectF(x, y, w, h), text, font);
    item.alignment = align;
    return item;
}

/** Empties the texts of every label of a band. */
inline void clearItems(ReportBand &band)
{
    for (ReportItem &item : band.Items())
        item.text.clear();
}

inline void setItemText(ReportBand &band, const char *name, const QString &text)
{
    if (ReportItem *item = band.Item(QString::fromLatin1(name)))
        item->text = text;
}

} // namespace customreport

namespace customreport {

/** An amount or ratio with two decimals and the German decimal comma ("%1.2f", "%3.2f"). */
inline QString betrag(double value, const char *format = "%1.2f")
{
    return QString::asprintf(format, value).replace(QLatin1Char('.'), QLatin1Char(','));
}

/** A duration in whole minutes, rounded: thresholds compare without floating-point noise. */
inline long long minuten(TDateTime value)
{
    return std::llround(value * 1440.0);
}

} // namespace customreport
