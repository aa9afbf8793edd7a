#include "fo_TagesprotokollFahrerMarvenna_day.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <algorithm>
#include <cmath>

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
    if (art == MarvennaCode::Normal || w.Kombiniert)
        return positiv(w.Spanne);
    if (istEinerVon(art, {MarvennaCode::Urlaub, MarvennaCode::Krank, MarvennaCode::Feiertag}))
        return true;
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
    return positiv(w.Arbeit) || positiv(w.Lenk) || IstSonstigeArbeit(w);
}

bool GehtUeberMitternacht(const MarvennaTageswert &w)
{
    const int endeMinute = MarvennaMinuten(w.Ende - std::floor(w.Ende + 1e-9));
    return endeMinute == 23 * 60 + 59 || std::floor(w.Ende + 1e-9) > std::floor(w.Beginn + 1e-9);
}

bool ZaehltFuerUeberstunden(const TRecEinstellungenMarvenna &e, const QString &code)
{
    // The vacation codes and the sick code are credited hours, not work.
    return code != e.KuerzelUrlaub1 && code != e.KuerzelUrlaub2 && code != e.KuerzelKrank;
}

TDateTime MarvennaNachtAnteil(const TRecEinstellungenMarvenna &e, TDateTime tag, TDateTime beginn,
                              TDateTime ende, TDateTime (*zuUTC)(TDateTime))
{
    const TDateTime tag0 = std::floor(tag + 1e-9);
    TDateTime grenzen[4] = {tag0, tag0 + MarvennaMinuten(e.NachtBis) / 1440.0,
                            tag0 + MarvennaMinuten(e.NachtVon) / 1440.0, tag0 + 1};
    if (zuUTC)
        for (TDateTime &g : grenzen)
            g = zuUTC(g);
    return ueberlappung(beginn, ende, grenzen[0], grenzen[1]) +
           ueberlappung(beginn, ende, grenzen[2], grenzen[3]);
}

TDateTime MarvennaNachtstunden(const TRecEinstellungenMarvenna &e,
                               const std::vector<TRecUniEreignis> &ereignisse,
                               const QString &kartennummer, const MarvennaTageswert &w, int klasse,
                               bool lokal)
{
    if (klasse == 5 && !IstSonstigeArbeit(w))
        return 0;
    const TDateTime tag = std::floor(w.Datum + 1e-9);
    double summe = 0;
    for (const TRecUniEreignis &ev : ereignisse) {
        if (ev.Typ != klasse || ev.Kartennummer != kartennummer)
            continue;
        // Other times are stored as entered (local); card, unit and disc times in UTC.
        const bool sonstige = ev.Herkunft == 9;
        const TDateTime b = lokal && !sonstige ? UTCToLocalTime(ev.Beginn) : ev.Beginn;
        const TDateTime en = lokal && !sonstige ? UTCToLocalTime(ev.Ende) : ev.Ende;
        const bool amTag = std::floor(b + 1e-9) == tag || std::floor(en - 1e-9) == tag;
        if (!amTag)
            continue;
        summe +=
            MarvennaNachtAnteil(e, tag, b, en, !lokal && !sonstige ? &LocalTimeToUTC : nullptr);
    }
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
    r.Amplitude = w.Bereitschaft + lenk + arbeit + MarvennaPausenzeit(w);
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
            const int diff = MarvennaMinuten(basis) - MarvennaMinuten(w.StundenProTag);
            if (diff >= 0)
                r.Ueberstunden.Ueberstunden = diff / 1440.0;
            else
                r.Ueberstunden.Fehlzeit = diff / 1440.0;
        }
    }
    const bool gutgeschrieben = istEinerVon(art, {MarvennaCode::Ruhe, MarvennaCode::Krank,
                                                  MarvennaCode::Urlaub, MarvennaCode::Feiertag});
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
