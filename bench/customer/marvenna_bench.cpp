// The monthly evaluation of 200 drivers with the events in memory: the day walk with a row for
// every day, then the supplements, the shortened extra amplitude and the monthly average.

#include "fo_TagesprotokollFahrerMarvenna_accounting.h"
#include "fo_TagesprotokollFahrerMarvenna_followup.h"
#include "fo_TagesprotokollFahrerMarvenna_month.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace marvenna_bench {

constexpr int kFahrer = 200;

/** A month of shifts: driving, work, a short break, driving, availability, on 22 days. */
std::vector<TRecUniEreignis> ereignisse()
{
    std::vector<TRecUniEreignis> liste;
    const int stuecke[][3] = {{6 * 60, 9 * 60, 3},        {9 * 60, 10 * 60, 2},
                              {10 * 60, 10 * 60 + 20, 0}, {10 * 60 + 20, 14 * 60, 3},
                              {14 * 60, 15 * 60, 1},      {15 * 60, 18 * 60 + 30, 3}};
    for (int f = 1; f <= kFahrer; ++f) {
        for (int d = 1; d <= 31; ++d) {
            if (QDate(2027, 3, d).dayOfWeek() > 5 && d % 3)
                continue;
            for (const auto &s : stuecke) {
                TRecUniEreignis e;
                e.Kartennummer = QStringLiteral("DF%1").arg(f, 12, 10, QLatin1Char('0'));
                e.Nachname = QStringLiteral("Fahrer%1").arg(f);
                e.Vorname = QStringLiteral("V");
                e.PersonalNr = QString::number(f);
                e.Beginn = EncodeDateTime(2027, 3, d) + s[0] / 1440.0;
                e.Ende = EncodeDateTime(2027, 3, d) + s[1] / 1440.0;
                e.Dauer = e.Ende - e.Beginn;
                e.Typ = s[2];
                e.Herkunft = 3;
                e.Zaehler[1] = 1;
                e.Zahl2 = -1;
                e.ArbeitsstundenTag = 8.0 / 24;
                e.FahrerZuschlagKZ = 1;
                e.TourismusfahrtenKZ = f % 2;
                liste.push_back(e);
            }
        }
    }
    return liste;
}

void BM_MarvennaMonthOfTwoHundredDrivers(benchmark::State &state)
{
    const std::vector<TRecUniEreignis> liste = ereignisse();
    std::size_t zeilen = 0;
    for (auto _ : state) {
        MarvennaMonat m;
        m.Jahr = 2027;
        m.Monat = 3;
        m.IstFeiertag = [](TDateTime) { return false; };
        m.BuildZeilen(liste);
        // The follow-up pass (supplements, carried driving, combined days), then the accounting
        // lines with the shortening per ISO week and the monthly average, for both day lists.
        std::vector<MarvennaZeile> zeilenDesMonats = m.Zeilen();
        MarvennaNachlauf(m.Einstellungen, zeilenDesMonats, m.IstFeiertag);
        benchmark::DoNotOptimize(
            MarvennaBuchhaltung(m.Einstellungen, zeilenDesMonats, m.IstFeiertag));
        for (MarvennaZeile &z : zeilenDesMonats)
            z.Wert.Kombiniert = z.KombiniertFahrerliste;
        benchmark::DoNotOptimize(
            MarvennaBuchhaltung(m.Einstellungen, zeilenDesMonats, m.IstFeiertag));
        zeilen = m.Zeilen().size();
    }
    state.counters["rows"] = double(zeilen);
    state.counters["events"] = double(liste.size());
}
BENCHMARK(BM_MarvennaMonthOfTwoHundredDrivers)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace marvenna_bench
