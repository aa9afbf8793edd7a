// The date and time texts of the tachograph units against the calendar of the base library
// (DecodeDateTime), for single values and for runs of many times of one day, as a card's
// completion and the list keys ask for them.
#include "tachotexts_p.h"
#include "tu_hlib.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct TErwartet
{
    QString DatumZeit;
    QString Datum;
    QString Zeit;
    QString Stempel;
};

/** The texts as the calendar decodes the value; empty outside the years 0 to 9999. */
TErwartet Erwartet(double v)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(v, y, m, d, h, n, s, z) || y < 0 || y > 9999)
        return {};
    const QString datum = QString::asprintf("%02d.%02d.%04d", d, m, y);
    const QString zeit = QString::asprintf("%02d:%02d", h, n);
    return {datum + QLatin1Char(' ') + zeit, datum, zeit,
            QString::asprintf("%04d%02d%02d%02d%02d%02d", y, m, d, h, n, s)};
}

void Vergleiche(double v)
{
    SCOPED_TRACE(QString::number(v, 'g', 17).toStdString());
    const TErwartet e = Erwartet(v);
    EXPECT_EQ(TachoDatumZeitToStr(v), e.DatumZeit);
    EXPECT_EQ(TachoDatumToStr(v), e.Datum);
    EXPECT_EQ(TachoZeitToStr(v), e.Zeit);
    char16_t stempel[14];
    if (TachoStempelZeichen(v, stempel))
        EXPECT_EQ(QString(reinterpret_cast<const QChar *>(stempel), 14), e.Stempel);
    else
        EXPECT_TRUE(e.Stempel.isEmpty());
}

double Tag(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

} // namespace

TEST(TachoTexte, SingleValuesAndEdgesOfADay)
{
    const double tag = Tag(2025, 4, 15);
    const std::vector<double> werte = {0.0,
                                       tag,
                                       tag + 0.5,
                                       tag + 1439 / 1440.0,
                                       tag + 86399.0 / 86400.0,
                                       tag + 86399.9994 / 86400.0,
                                       tag + 86399.9996 / 86400.0, // rounds into the next day
                                       std::nextafter(tag + 1.0, 0.0),
                                       tag + 1.0,
                                       -0.25,
                                       -1.75,
                                       Tag(1, 1, 1),
                                       Tag(9999, 12, 31) + 0.999,
                                       Tag(9999, 12, 31) + 1.5}; // year 10000: no text
    // Each value after the one before, after a value of another day and on its own.
    for (const double v : werte)
        Vergleiche(v);
    for (const double v : werte) {
        Vergleiche(tag + 0.25);
        Vergleiche(v);
        Vergleiche(v);
    }
}

TEST(TachoTexte, RunsOfTheMinutesAndSecondsOfManyDays)
{
    // Every minute of three days, a second and a millisecond walk across a midnight, a walk of
    // parts of a millisecond across a second, and random date-times, each in ascending order
    // and shuffled.
    std::vector<double> werte;
    for (int t = 0; t < 3; ++t) {
        for (int minute = 0; minute < 1440; ++minute)
            werte.push_back(Tag(2024, 2, 28 + t) + minute / 1440.0);
    }
    const double mitternacht = Tag(2025, 1, 1);
    for (int sekunde = -120; sekunde <= 120; ++sekunde)
        werte.push_back(mitternacht + sekunde / 86400.0);
    for (int ms = -50; ms <= 50; ++ms)
        werte.push_back(mitternacht + ms / 86400000.0);
    // Twentieths of a millisecond across a second inside a day: the half rounds up.
    const double mittag = Tag(2025, 1, 1) + 0.5;
    for (int teil = -40; teil <= 40; ++teil)
        werte.push_back(mittag + teil / 20.0 / 86400000.0);
    std::mt19937_64 zufall(20251219);
    std::uniform_real_distribution<double> verteilung(Tag(1990, 1, 1), Tag(2040, 1, 1));
    for (int i = 0; i < 2000; ++i)
        werte.push_back(verteilung(zufall));
    for (const double v : werte)
        Vergleiche(v);
    std::shuffle(werte.begin(), werte.end(), zufall);
    for (const double v : werte)
        Vergleiche(v);
}
