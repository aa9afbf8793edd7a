/*
 * Condenses the day rows of all drivers into one booking per driver, in a single pass. Sums go
 * straight into the last booking, while the average, the excluded days and the bonus wait until
 * the driver's rows are complete. The rows must therefore be grouped by driver and in date order;
 * a driver who turns up again after another gets a second booking.
 */
#include "fo_TagesprotokollFahrerMarvenna_accounting.h"

#include <QDate>

#include <cmath>

namespace {

QDate datum(TDateTime t)
{
    // Day 0 is 30 December 1899, so 39995 is 1 July 2009. The small addition keeps a value a
    // rounding error below a whole day from falling to the day before.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(t + 1e-9)));
}

} // namespace

std::vector<MarvennaBuchung> MarvennaBuchhaltung(const TRecEinstellungenMarvenna &e,
                                                 const std::vector<MarvennaZeile> &zeilen,
                                                 const std::function<bool(TDateTime)> &istFeiertag)
{
    std::vector<MarvennaBuchung> buchungen;
    std::vector<MarvennaWochenEintrag> woche;
    int bezahlt = 0, wochentage = 0, kuerzungen = 0, isoWoche = -1;
    bool bonus = false;
    const auto abschluss = [&] {
        if (buchungen.empty())
            return;
        MarvennaBuchung &b = buchungen.back();
        const MarvennaAbschluss a = AbschlussFahrer(woche, bezahlt, wochentage);
        b.Amplitude = a.Durchschnitt;
        b.Ausgeschlossen = a.Ausgeschlossen;
        b.Praemie = PraemienText(e, bonus, a.Durchschnitt.value_or(0));
    };
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const MarvennaZeile &z = zeilen[i];
        const MarvennaTageswert &w = z.Wert;
        if (buchungen.empty() || buchungen.back().Kartennummer != z.Kartennummer ||
            buchungen.back().Nachname != z.Nachname || buchungen.back().Vorname != z.Vorname) {
            // Closes the previous driver while his booking is still the last one and before the
            // week list and counters are reset; the call after the loop closes the last driver.
            abschluss();
            MarvennaBuchung b;
            b.Nachname = z.Nachname;
            b.Vorname = z.Vorname;
            b.Kartennummer = z.Kartennummer;
            b.Monat = std::floor(w.Datum + 1e-9);
            b.Basisgehalt = z.Basisgehalt;
            buchungen.push_back(b);
            woche.clear();
            bezahlt = wochentage = kuerzungen = 0;
            isoWoche = -1;
            bonus = z.Bonus;
        }
        MarvennaBuchung &b = buchungen.back();
        const bool feiertag = istFeiertag && istFeiertag(w.Datum);
        const QString &code = z.Spalten.Code;
        const MarvennaCode art = MarvennaCodeArt(e, code);
        if (art == MarvennaCode::Ruhe)
            b.Ruhezeit += w.StundenProTag;
        else if (code == e.KuerzelUrlaub1)
            b.Urlaub += w.Sonstige; // the first vacation code only
        b.Nachtstunden += z.Nacht;
        const TDateTime lenkArbeit = MarvennaLenkzeit(w) + MarvennaArbeitszeit(w);
        // Sunday and holiday are tested separately, so 8 hours on a holiday Sunday count in both
        // sums.
        if (datum(w.Datum).dayOfWeek() == 7)
            b.Sonntagsstunden += lenkArbeit;
        if (feiertag)
            b.Feiertagsstunden += lenkArbeit;
        if (IstStreckenkostenTag(e, z.Streckenkosten, w.Spanne, code, w.Tagesart, w.SonstigeKlasse))
            b.Streckenkosten += e.Streckenkosten;
        b.Ueberstunden += z.Spalten.Ueberstunden.Ueberstunden;
        b.Fehlstunden += z.Spalten.Ueberstunden.Fehlzeit;
        // The extended extra amplitude: shortened at most so often per ISO week.
        const int kw = datum(w.Datum).weekNumber();
        // Only a change of week is noticed, so rows out of date order would start the count of a
        // week again at 0.
        if (kw != isoWoche) {
            isoWoche = kw;
            kuerzungen = 0;
        }
        MarvennaKuerzungsTag k;
        k.Code = code;
        k.Amplitude = z.Spalten.Amplitude;
        k.Tourismus = z.Tourismus;
        k.Arbeitstag = w.Tagesart == 2 || w.Tagesart == 3 || art == MarvennaCode::Normal ||
                       art == MarvennaCode::Urlaub || art == MarvennaCode::Feiertag ||
                       IstSonstigeArbeit(w);
        k.SonstigeArbeit = IstSonstigeArbeit(w);
        k.Erweitert = z.Spalten.Erweitert;
        const MarvennaErweitert erw = ErwMehrzeitTag(e, k, kuerzungen);
        b.Tage.push_back({int(i), erw});
        TDateTime wert = erw.Wert;
        // A rest row without an extended value enters the average with its span; the entry in Tage
        // keeps the value as computed.
        if (wert <= 0 && art == MarvennaCode::Ruhe && w.Spanne > 0 && w.Tagesart < 4)
            wert = w.Spanne;
        woche.push_back({wert, int(i)});
        MarvennaTageswert mitCode = w;
        mitCode.Code = code;
        bezahlt += IstBezahlterTag(e, mitCode) ? 1 : 0;
        // Counts rows from Monday to Friday that are no holiday, so two rows of the same date
        // count twice.
        wochentage += datum(w.Datum).dayOfWeek() < 6 && !feiertag ? 1 : 0;
    }
    abschluss();
    return buchungen;
}
