#include "upAuswertungNMEA_logic.h"

#include "NMEAList.h"
#include "tu_hcomplib_text.h"

#include <algorithm>
#include <cmath>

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

std::vector<TAktivitaetsZeile> buildRows(const std::vector<TZeitEreignis> &ereignisse, bool gpsGrid)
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

namespace {

TGpsFix FixOf(const TNMEAEntry &e)
{
    return {e.Time, e.Position.Lat, e.Position.Lon, e.Altitude == GeoNoValue ? 0 : e.Altitude};
}

double Abstand(const TGpsFix &a, const TGpsFix &b)
{
    return GeoDistance({a.Lat, a.Lon}, {b.Lat, b.Lon});
}

/** Not faster than `grenze` km/h from a to b; fixes less than 1 ms apart have speed 0. */
bool Steht(const TGpsFix &a, const TGpsFix &b, double grenze)
{
    const double dauer = b.Zeit - a.Zeit;
    const double kmh = dauer < 0.001 * Sekunde ? 0.0 : Abstand(a, b) / 1000.0 / (dauer * 24.0);
    return !(kmh > grenze);
}

/** Appends the pieces from `a` to `b`, cut at the stops among the fixes [von, bis) of `roh`. */
void Zerlegen(const TGpsFix &a, const TGpsFix &b, const std::vector<TGpsFix> &roh, std::size_t von,
              std::size_t bis, double radius, double grenze,
              std::vector<std::pair<TGpsFix, TGpsFix>> &out)
{
    std::vector<TGpsFix> schnitte{a};
    const auto schneide = [&](const TGpsFix &f) {
        if (f.Zeit > schnitte.back().Zeit && f.Zeit < b.Zeit)
            schnitte.push_back(f);
    };
    std::size_t k = von;
    while (k < bis) {
        std::size_t j = k;
        while (j + 1 < bis && !(Abstand(roh[k], roh[j + 1]) > radius))
            ++j;
        if (j > k && Steht(roh[k], roh[j], grenze)) {
            schneide(roh[k]);
            schneide(roh[j]);
            // The last fix of a stop may begin the next one (a position drifting while standing).
            k = j;
        } else {
            ++k;
        }
    }
    schnitte.push_back(b);
    for (std::size_t i = 0; i + 1 < schnitte.size(); ++i)
        out.emplace_back(schnitte[i], schnitte[i + 1]);
}

} // namespace

std::vector<TGpsFix> GpsFixe(const TNMEAList &liste)
{
    std::vector<TGpsFix> out;
    out.reserve(std::size_t(liste.Count()));
    for (int i = 0; i < liste.Count(); ++i) {
        const TNMEAEntry &e = liste[i];
        if (e.Used != 0 && GeoPointValid(e.Position))
            out.push_back(FixOf(e));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TGpsFix &a, const TGpsFix &b) { return a.Zeit < b.Zeit; });
    return out;
}

std::vector<std::pair<TGpsFix, TGpsFix>> GpsAbschnitte(const TNMEAList &bereinigt,
                                                       const std::vector<TGpsFix> &roh,
                                                       double radius, double grenze)
{
    std::vector<std::pair<TGpsFix, TGpsFix>> out;
    const auto frueher = [](const TGpsFix &f, double t) { return f.Zeit < t; };
    int vorher = -1;
    for (int i = 0; i < bereinigt.Count(); ++i) {
        const TNMEAEntry &e = bereinigt[i];
        if (e.Used == 0)
            continue;
        if (vorher >= 0 && bereinigt[vorher].TrackNr == e.TrackNr) {
            const TGpsFix a = FixOf(bereinigt[vorher]);
            const TGpsFix b = FixOf(e);
            const auto von = std::lower_bound(roh.begin(), roh.end(), a.Zeit, frueher);
            auto bis = std::lower_bound(von, roh.end(), b.Zeit, frueher);
            while (bis != roh.end() && bis->Zeit == b.Zeit)
                ++bis;
            if (b.Zeit > a.Zeit)
                Zerlegen(a, b, roh, std::size_t(von - roh.begin()), std::size_t(bis - roh.begin()),
                         radius, grenze, out);
            else
                out.emplace_back(a, b);
        }
        vorher = i;
    }
    return out;
}

namespace {

/** Activity times are whole minutes: two that differ by less than a millisecond are one. */
bool sameInstant(double a, double b)
{
    return std::abs(a - b) < 0.001 * Sekunde;
}

/** `later` takes the begin of `earlier` and adds its duration. */
void absorb(ActivityRecord &later, const ActivityRecord &earlier)
{
    later.Beginn = earlier.Beginn;
    later.Dauer += earlier.Dauer;
}

} // namespace

void compactVehicleUnitActivities(std::vector<ActivityRecord> &records)
{
    std::vector<bool> gone(records.size(), false);
    std::size_t previous = records.size(); // the driver-slot record before, none yet
    for (std::size_t i = 0; i < records.size(); ++i) {
        ActivityRecord &r = records[i];
        if (r.Beifahrer)
            continue;
        if (previous < records.size()) {
            const ActivityRecord &p = records[previous];
            if (p.Art == r.Art && p.Team == r.Team && p.Kartennummer == r.Kartennummer &&
                sameInstant(r.Beginn, p.Ende)) {
                absorb(r, p);
                gone[previous] = true;
            }
        }
        previous = i;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!gone[i])
            records[kept++] = std::move(records[i]);
    records.resize(kept);
}

void compactCardActivities(std::vector<ActivityRecord> &records)
{
    std::vector<ActivityRecord> out;
    out.reserve(records.size());
    for (ActivityRecord &r : records) {
        if (!out.empty() && out.back().Art == r.Art && sameInstant(r.Beginn, out.back().Ende)) {
            absorb(r, out.back());
            out.back() = std::move(r);
        } else {
            out.push_back(std::move(r));
        }
    }
    records = std::move(out);
}

int coveringActivity(const std::vector<ActivityRecord> &records, double beginn, double ende)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if ((records[i].Beginn <= beginn || sameInstant(records[i].Beginn, beginn)) &&
            (records[i].Ende >= ende || sameInstant(records[i].Ende, ende)))
            return int(i);
    return -1;
}
