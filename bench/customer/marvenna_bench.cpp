// The monthly evaluation of 200 drivers with the events in memory: the day walk with a row for
// every day, then the supplements, the shortened extra amplitude and the monthly average.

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
        // The follow-up pass: supplements, shortening per ISO week, monthly average per driver.
        std::vector<MarvennaWochenEintrag> woche;
        int kuerzungen = 0, isoWoche = -1, bezahlt = 0, wochentage = 0;
        QString fahrer;
        for (std::size_t i = 0; i < m.Zeilen().size(); ++i) {
            const MarvennaZeile &z = m.Zeilen()[i];
            if (z.Kartennummer != fahrer) {
                if (!fahrer.isEmpty())
                    benchmark::DoNotOptimize(AbschlussFahrer(woche, bezahlt, wochentage));
                woche.clear();
                bezahlt = wochentage = 0;
                fahrer = z.Kartennummer;
            }
            MarvennaTageswert w = z.Wert;
            TDateTime lenk = MarvennaLenkzeit(w), arbeit = MarvennaArbeitszeit(w);
            if (z.FahrerZuschlag) {
                LangeAmplitudeZuschlag(z.Spalten.Amplitude, lenk, arbeit);
                MindestAmplitudeZuschlag(m.Einstellungen, z.Spalten.Amplitude, lenk, arbeit);
            }
            benchmark::DoNotOptimize(
                computeOvertime(m.Einstellungen, z.Spalten.Code, lenk + arbeit, w.StundenProTag));
            const int kw = QDate(1899, 12, 30).addDays(qint64(w.Datum)).weekNumber();
            if (kw != isoWoche) {
                isoWoche = kw;
                kuerzungen = 0;
            }
            MarvennaKuerzungsTag k;
            k.Code = z.Spalten.Code;
            k.Amplitude = z.Spalten.Amplitude;
            k.Tourismus = z.Tourismus;
            k.Arbeitstag = w.Tagesart == 2 || w.Tagesart == 3;
            const MarvennaErweitert e = ErwMehrzeitTag(m.Einstellungen, k, kuerzungen);
            woche.push_back({e.Wert, int(i)});
            bezahlt += IstBezahlterTag(m.Einstellungen, w);
            wochentage += QDate(1899, 12, 30).addDays(qint64(w.Datum)).dayOfWeek() < 6;
        }
        benchmark::DoNotOptimize(AbschlussFahrer(woche, bezahlt, wochentage));
        zeilen = m.Zeilen().size();
    }
    state.counters["rows"] = double(zeilen);
    state.counters["events"] = double(liste.size());
}
BENCHMARK(BM_MarvennaMonthOfTwoHundredDrivers)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace marvenna_bench
