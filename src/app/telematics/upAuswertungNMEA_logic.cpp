#include "upAuswertungNMEA_logic.h"

#include "tu_hcomplib_text.h"

#include <algorithm>

namespace {

constexpr double Sekunde = 1.0 / 86400.0;

/** The copy of `e` clipped to [von, bis], positions interpolated in time. */
TZeitEreignis Zuschneiden(const TZeitEreignis &e, double von, double bis)
{
    TZeitEreignis k = e;
    const double dauer = e.Ende - e.Beginn;
    const double b = std::max(e.Beginn, von);
    const double en = std::min(e.Ende, bis);
    if (dauer > 0) {
        const auto bei = [&](double t, double a, double z) {
            return a + (z - a) * (t - e.Beginn) / dauer;
        };
        k.LatBeginn = bei(b, e.LatBeginn, e.LatEnde);
        k.LonBeginn = bei(b, e.LonBeginn, e.LonEnde);
        k.AltBeginn = bei(b, e.AltBeginn, e.AltEnde);
        k.LatEnde = bei(en, e.LatBeginn, e.LatEnde);
        k.LonEnde = bei(en, e.LonBeginn, e.LonEnde);
        k.AltEnde = bei(en, e.AltBeginn, e.AltEnde);
        k.Strecke = e.Strecke * (en - b) / dauer;
    }
    k.Beginn = b;
    k.Ende = en;
    return k;
}

TZeitEreignis Luecke(const TZeitEreignis &t, double von, double bis)
{
    TZeitEreignis l = t;
    l.Beginn = von;
    l.Ende = bis;
    l.Strecke = 0;
    l.HatPositionen = false;
    return l;
}

} // namespace

std::vector<TZeitEreignis> MergeTCOUndGPS(const std::vector<TZeitEreignis> &tco,
                                          const std::vector<TZeitEreignis> &gps)
{
    std::vector<TZeitEreignis> ergebnis;
    ergebnis.reserve(gps.size() + 2 * tco.size());
    std::vector<const TZeitEreignis *> kopien;
    for (const TZeitEreignis &t : tco) {
        if (t.Art >= 4)
            continue;
        kopien.clear();
        // The first GPS event that ends at or after the tachograph event's begin.
        auto it = std::lower_bound(gps.begin(), gps.end(), t.Beginn,
                                   [](const TZeitEreignis &g, double v) { return g.Ende < v; });
        for (; it != gps.end(); ++it) {
            if (it->Versteckt)
                continue;
            if (it->Ende < t.Beginn || it->Beginn > t.Ende)
                break;
            kopien.push_back(&*it);
        }
        if (kopien.empty()) {
            ergebnis.push_back(t);
            continue;
        }
        if (kopien.front()->Beginn > t.Beginn)
            ergebnis.push_back(Luecke(t, t.Beginn, kopien.front()->Beginn));
        for (const TZeitEreignis *k : kopien) {
            // A GPS event that only touches the tachograph event leaves nothing inside it.
            if (std::min(k->Ende, t.Ende) <= std::max(k->Beginn, t.Beginn))
                continue;
            TZeitEreignis &c = ergebnis.emplace_back(Zuschneiden(*k, t.Beginn, t.Ende));
            c.Flags = t.Flags; // each copy takes the tachograph event's flags and kind
            c.Art = t.Art;
            if (c.Art == 0)
                c.Strecke = 0;
        }
        if (kopien.back()->Ende < t.Ende)
            ergebnis.push_back(Luecke(t, kopien.back()->Ende, t.Ende));
    }
    return ergebnis;
}

std::vector<TAktivitaetsZeile> BaueZeilen(const std::vector<TZeitEreignis> &ereignisse,
                                          bool gpsGrid)
{
    std::vector<TAktivitaetsZeile> zeilen;
    bool offen = false;
    TAktivitaetsZeile z;
    double gewicht = 0, lat = 0, lon = 0;
    const auto schliessen = [&] {
        if (!offen)
            return;
        const double dauer = z.Ende - z.Beginn;
        if (z.Art <= 2 && gewicht > 0) {
            z.Lat = lat / gewicht;
            z.Lon = lon / gewicht;
            z.Genauigkeit = -1;
        } else {
            z.Genauigkeit = -2;
        }
        z.Geschwindigkeit = dauer > 0 ? z.Strecke / dauer / 24.0 : -1;
        if (gpsGrid && z.Art == 0)
            z.Art = 8;
        zeilen.push_back(z);
        offen = false;
    };
    for (const TZeitEreignis &e : ereignisse) {
        if (!offen || e.Art != z.Art || e.Beginn - z.Ende >= Sekunde - 1e-9) {
            schliessen();
            z = TAktivitaetsZeile();
            z.Art = e.Art;
            z.Beginn = e.Beginn;
            gewicht = lat = lon = 0;
            offen = true;
        }
        z.Ende = std::max(z.Ende, e.Ende);
        z.Strecke += e.Strecke;
        if (e.HatPositionen) {
            const double d = e.Ende - e.Beginn;
            gewicht += d;
            lat += d * (e.LatBeginn + e.LatEnde) / 2;
            lon += d * (e.LonBeginn + e.LonEnde) / 2;
        }
    }
    schliessen();
    return zeilen;
}

QString AktivitaetsText(int art)
{
    switch (art) {
    case 0:
        return TranslateText(QStringLiteral("RZ"));
    case 1:
        return TranslateText(QStringLiteral("BE"));
    case 2:
        return TranslateText(QStringLiteral("AR"));
    case 3:
        return TranslateText(QStringLiteral("LZ"));
    case 5:
        return TranslateText(QStringLiteral("Man"));
    case 8:
        return TranslateText(QStringLiteral("SZ"));
    default:
        return TranslateText(QStringLiteral("??"));
    }
}
