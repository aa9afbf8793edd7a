/*
 * Turns one driver's day into the values that the monthly evaluation shows and counts. The small
 * functions first settle where the day's other time belongs (driving, work, break or correction),
 * and MarvennaMonatsZeile builds amplitude, overtime and extended value from them. Night hours
 * take a separate path: they are cut out of the single events with the day's night window, in
 * local time or in UTC. Nothing is kept between calls. The 1e-9 offsets stop a rounding error at
 * midnight from choosing the wrong date.
 */
#include "fo_TagesprotokollFahrerMarvenna_day.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool istEinerVon(MarvennaCode art, std::initializer_list<MarvennaCode> arten)
{
    return std::find(arten.begin(), arten.end(), art) != arten.end();
}

bool positiv(TDateTime t)
{
    return MarvennaMinuten(t) > 0;
}

/** The overlap of [b, e) with [von, bis). */
TDateTime ueberlappung(TDateTime b, TDateTime e, TDateTime von, TDateTime bis)
{
    return std::max<TDateTime>(0, std::min(e, bis) - std::max(b, von));
}

} // namespace

bool IstSonstigeArbeit(const MarvennaTageswert &w)
{
    return w.Tagesart == 5 && (w.SonstigeKlasse == 2 || w.SonstigeKlasse == 3);
}

TDateTime MarvennaLenkzeit(const MarvennaTageswert &w)
{
    // Other driving replaces the recorded driving time, while the three sums below add the other
    // time to their own value.
    return w.Tagesart == 5 && w.SonstigeKlasse == 3 ? w.Sonstige : w.Lenk;
}

TDateTime MarvennaArbeitszeit(const MarvennaTageswert &w)
{
    return w.Arbeit + (w.Tagesart == 5 && w.SonstigeKlasse == 2 ? w.Sonstige : 0);
}

TDateTime MarvennaPausenzeit(const MarvennaTageswert &w)
{
    return w.Pause + (w.Tagesart == 5 && w.SonstigeKlasse == 0 ? w.Sonstige : 0);
}

TDateTime MarvennaKorrekturzeit(const MarvennaTageswert &w)
{
    return w.Unbekannt + (w.Tagesart == 5 && w.SonstigeKlasse == 4 ? w.Sonstige : 0);
}

bool IstBezahlterTag(const TRecEinstellungenMarvenna &e, const MarvennaTageswert &w)
{
    const MarvennaCode art = MarvennaCodeArt(e, w.Code);
    // Checked before the credited codes, so a combined day counts by its span whatever its code
    // is.
    if (art == MarvennaCode::Normal || w.Kombiniert)
        return positiv(w.Spanne);
    if (istEinerVon(art, {MarvennaCode::Urlaub, MarvennaCode::Krank, MarvennaCode::Feiertag}))
        return true;
    // A rest code is settled here: unless combined, a rest day of kind 5 is unpaid even when its
    // other work is of class 2 or 3.
    if (art == MarvennaCode::Ruhe)
        return positiv(w.Spanne) && w.Tagesart < 5;
    if (w.Tagesart == 5)
        return w.SonstigeKlasse == 2 || w.SonstigeKlasse == 3;
    return false;
}

bool HatZeiten(const TRecEinstellungenMarvenna &e, const MarvennaTageswert &w)
{
    const MarvennaCode art = MarvennaCodeArt(e, w.Code);
    if (!istEinerVon(art, {MarvennaCode::Ruhe, MarvennaCode::Urlaub, MarvennaCode::Krank}))
        return true;
    // A rest, vacation or sick day has times to show only when something was worked or driven on
    // it.
    return positiv(w.Arbeit) || positiv(w.Lenk) || IstSonstigeArbeit(w);
}

bool GehtUeberMitternacht(const MarvennaTageswert &w)
{
    // 23:59 is minute 1439 and counts as running on. An end at exactly 00:00 of the next day is
    // caught by the date comparison.
    const int endeMinute = MarvennaMinuten(w.Ende - std::floor(w.Ende + 1e-9));
    return endeMinute == 23 * 60 + 59 || std::floor(w.Ende + 1e-9) > std::floor(w.Beginn + 1e-9);
}

bool ZaehltFuerUeberstunden(const TRecEinstellungenMarvenna &e, const QString &code)
{
    // The vacation codes and the sick code are credited hours, not work.
    return code != e.KuerzelUrlaub1 && code != e.KuerzelUrlaub2 && code != e.KuerzelKrank;
}

namespace {

/** The bounds of the night window of a day: 00:00 to the end, the start to the next 00:00. */
struct Nachtfenster
{
    // G[0] to G[1] is the early part, G[2] to G[3] the late one; they stay disjoint as long as
    // `NachtBis` is not after `NachtVon`.
    TDateTime G[4];

    Nachtfenster(const TRecEinstellungenMarvenna &e, TDateTime tag, TDateTime (*zuUTC)(TDateTime))
    {
        const TDateTime tag0 = std::floor(tag + 1e-9);
        G[0] = tag0;
        // With `NachtBis` at 06:00 this adds 360 / 1440 = 0.25 of a day.
        G[1] = tag0 + MarvennaMinuten(e.NachtBis) / 1440.0;
        G[2] = tag0 + MarvennaMinuten(e.NachtVon) / 1440.0;
        G[3] = tag0 + 1;
        if (zuUTC)
            for (TDateTime &g : G)
                g = zuUTC(g);
    }
    TDateTime anteil(TDateTime b, TDateTime e) const
    {
        // With a window from 22:00 to 06:00, an event from 21:00 to 02:00 gives this day 2 hours;
        // the 2 hours after midnight fall into the next day's window.
        return ueberlappung(b, e, G[0], G[1]) + ueberlappung(b, e, G[2], G[3]);
    }
};

} // namespace

std::array<TDateTime, 4> MarvennaNachtfensterUTC(const TRecEinstellungenMarvenna &e, TDateTime tag)
{
    const Nachtfenster f(e, tag, &LocalTimeToUTC);
    return {f.G[0], f.G[1], f.G[2], f.G[3]};
}

TDateTime MarvennaNachtAnteil(const TRecEinstellungenMarvenna &e, TDateTime tag, TDateTime beginn,
                              TDateTime ende, TDateTime (*zuUTC)(TDateTime))
{
    return Nachtfenster(e, tag, zuUTC).anteil(beginn, ende);
}

TDateTime MarvennaNachtstunden(const TRecEinstellungenMarvenna &e,
                               std::span<const TRecUniEreignis> ereignisse,
                               const QString &kartennummer, const MarvennaTageswert &w, int klasse,
                               bool lokal, const std::array<TDateTime, 4> *fensterUTC)
{
    if (klasse == 5 && !IstSonstigeArbeit(w))
        return 0;
    const TDateTime tag = std::floor(w.Datum + 1e-9);
    // The window as shown, and moved to UTC for the times stored in UTC of a UTC run.
    const Nachtfenster ortszeit(e, tag, nullptr);
    // Built at the first event that needs it, so a day without such events converts nothing.
    std::optional<Nachtfenster> utc;
    double summe = 0;
    for (const TRecUniEreignis &ev : ereignisse) {
        if (ev.Typ != klasse || ev.Kartennummer != kartennummer)
            continue;
        // Other times are stored as entered (local); card, unit and disc times in UTC.
        const bool sonstige = ev.Herkunft == 9;
        const TDateTime b = lokal && !sonstige ? UTCToLocalTime(ev.Beginn) : ev.Beginn;
        const TDateTime en = lokal && !sonstige ? UTCToLocalTime(ev.Ende) : ev.Ende;
        // The end is moved back a little, so an event ending at exactly 00:00 belongs to the day
        // before and not to the new one.
        const bool amTag = std::floor(b + 1e-9) == tag || std::floor(en - 1e-9) == tag;
        if (!amTag)
            continue;
        if (!lokal && !sonstige) {
            if (!utc) {
                // Only makes room for the bounds; the local ones are overwritten with the UTC ones
                // just below.
                utc.emplace(e, tag, nullptr);
                const std::array<TDateTime, 4> g =
                    fensterUTC ? *fensterUTC : MarvennaNachtfensterUTC(e, tag);
                std::copy(g.begin(), g.end(), utc->G);
            }
            summe += utc->anteil(b, en);
        } else {
            summe += ortszeit.anteil(b, en);
        }
    }
    // Reduced to whole minutes once, on the sum, and not event by event.
    return MarvennaMinuten(summe) / 1440.0;
}

MarvennaMonatsWerte MarvennaMonatsZeile(const TRecEinstellungenMarvenna &e,
                                        const MarvennaTageswert &w, bool feiertag)
{
    MarvennaMonatsWerte r;
    r.Code = feiertag ? e.KuerzelFeiertag : w.Code;
    const MarvennaCode art = MarvennaCodeArt(e, r.Code);
    const TDateTime lenk = MarvennaLenkzeit(w);
    const TDateTime arbeit = MarvennaArbeitszeit(w);
    // Unknown time is not part of the amplitude.
    r.Amplitude = w.Bereitschaft + lenk + arbeit + MarvennaPausenzeit(w);
    // HatZeiten reads the code from the day value, so it gets a copy that carries the holiday
    // code; `w` stays as it was.
    MarvennaTageswert mitCode = w;
    mitCode.Code = r.Code;
    r.ZeigtZeiten = positiv(r.Amplitude) && HatZeiten(e, mitCode);
    r.MitArbeitsform =
        !istEinerVon(art, {MarvennaCode::Ruhe, MarvennaCode::Krank, MarvennaCode::Urlaub});
    // Overtime per day: the credited codes count their other time, a holiday counts nothing.
    if (positiv(lenk + arbeit)) {
        TDateTime basis = lenk + arbeit;
        if (istEinerVon(art, {MarvennaCode::Ruhe, MarvennaCode::Krank, MarvennaCode::Urlaub}))
            basis += w.Sonstige;
        else if (art == MarvennaCode::Feiertag)
            basis = 0;
        if (positiv(basis)) {
            // 9:30 against 8:00 gives 570 - 480 = 90 minutes of overtime; 7:00 gives -60, kept as
            // a negative missing time.
            const int diff = MarvennaMinuten(basis) - MarvennaMinuten(w.StundenProTag);
            if (diff >= 0)
                r.Ueberstunden.Ueberstunden = diff / 1440.0;
            else
                r.Ueberstunden.Fehlzeit = diff / 1440.0;
        }
    }
    const bool gutgeschrieben = istEinerVon(art, {MarvennaCode::Ruhe, MarvennaCode::Krank,
                                                  MarvennaCode::Urlaub, MarvennaCode::Feiertag});
    // With a threshold of 12:00, an amplitude of 13:15 leaves 1:15. Days with a credited code get
    // no extra amplitude, however long they were.
    if (!gutgeschrieben && MarvennaMinuten(r.Amplitude) > MarvennaMinuten(e.ZusatzAmplitude))
        r.Mehrzeit = r.Amplitude - e.ZusatzAmplitude;
    switch (art) {
    case MarvennaCode::Urlaub:
        r.Erweitert = e.StundenUrlaub;
        break;
    case MarvennaCode::Krank:
        r.Erweitert = e.StundenKrank;
        break;
    case MarvennaCode::Feiertag:
        r.Erweitert = e.StundenFeiertag;
        break;
    case MarvennaCode::Ruhe:
        r.Erweitert = 0;
        break;
    default:
        r.Erweitert = r.Amplitude;
        break;
    }
    if (!gutgeschrieben)
        r.RO = TranslateText("R");
    return r;
}
