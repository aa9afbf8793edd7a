/*
 * Works out supplements, overtime, shortened amplitudes, the monthly average, route costs and
 * bonus marks from values passed in, without keeping state between calls. Durations are turned
 * into whole minutes by MarvennaMinuten before they meet a threshold, and day codes are sorted
 * into kinds by MarvennaCodeArt. Some results also travel through reference parameters: the
 * supplements raise the caller's work time, and the shortening step advances the caller's weekly
 * count.
 */
#include "fo_TagesprotokollFahrerMarvenna_rules.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TDateTime kMinute = 1.0 / 1440;

TDateTime ausMinuten(int minuten)
{
    return minuten * kMinute;
}

} // namespace

int MarvennaMinuten(TDateTime dauer)
{
    // The small addend keeps 8:00 stored as 479.9999999 minutes from being cut to 479, which would
    // miss a threshold. Negative durations round downwards too: minus half a minute gives -1.
    return int(std::floor(dauer * 1440.0 + 1e-6));
}

MarvennaCode MarvennaCodeArt(const TRecEinstellungenMarvenna &e, const QString &code)
{
    // The order decides when two settings hold the same text: the earlier kind wins.
    if (code == e.KuerzelNormal)
        return MarvennaCode::Normal;
    if (code == e.KuerzelRuhe)
        return MarvennaCode::Ruhe;
    if (code == e.KuerzelUrlaub1 || code == e.KuerzelUrlaub2)
        return MarvennaCode::Urlaub;
    if (code == e.KuerzelKrank)
        return MarvennaCode::Krank;
    if (code == e.KuerzelFeiertag)
        return MarvennaCode::Feiertag;
    return MarvennaCode::Anderer;
}

TDateTime LangeAmplitudeZuschlag(TDateTime amplitude, TDateTime lenkzeit, TDateTime &arbeitszeit)
{
    const int amp = MarvennaMinuten(amplitude);
    const int summe = MarvennaMinuten(lenkzeit + arbeitszeit);
    int ziel = 0;
    if (amp >= 12 * 60 && amp < 24 * 60 && summe < 8 * 60)
        ziel = 8 * 60;
    else if (amp >= 11 * 60 && amp < 12 * 60 && summe < 7 * 60)
        ziel = 7 * 60;
    if (ziel == 0)
        return 0;
    // At an amplitude of 12:30 with 7:00 of driving and work, the top-up is 1:00. It is already
    // added to arbeitszeit here, so the caller must not add the returned value again.
    const TDateTime plus = ausMinuten(ziel - summe);
    arbeitszeit += plus;
    return plus;
}

TDateTime MindestAmplitudeZuschlag(const TRecEinstellungenMarvenna &e, TDateTime amplitude,
                                   TDateTime lenkzeit, TDateTime &arbeitszeit)
{
    if (MarvennaMinuten(amplitude) >= MarvennaMinuten(e.Amplitude))
        return 0;
    // The amplitude only opens the gate; the shortfall is measured on driving plus work. With a
    // minimum of 9:00, a cap of 2:00 and 6:30 worked, 2:30 are missing and 2:00 are added.
    const int fehlt = MarvennaMinuten(e.Amplitude) - MarvennaMinuten(lenkzeit + arbeitszeit);
    if (fehlt <= 0)
        return 0;
    const TDateTime t = ausMinuten(std::min(fehlt, MarvennaMinuten(e.AmplitudeStunden)));
    arbeitszeit += t;
    return t;
}

MarvennaUeberstunden computeOvertime(const TRecEinstellungenMarvenna &e, const QString &code,
                                     TDateTime lenkUndArbeit, TDateTime stundenProTag)
{
    MarvennaUeberstunden u;
    const int la = MarvennaMinuten(lenkUndArbeit);
    const int soll = MarvennaMinuten(stundenProTag);
    const MarvennaCode art = MarvennaCodeArt(e, code);
    if (la >= soll)
        u.Ueberstunden = ausMinuten(la - soll);
    else if (art == MarvennaCode::Ruhe)
        u.Ueberstunden = ausMinuten(la);
    else if (art != MarvennaCode::Feiertag)
        u.Fehlzeit = -ausMinuten(soll - la);
    return u;
}

MarvennaErweitert ErwMehrzeitTag(const TRecEinstellungenMarvenna &e,
                                 const MarvennaKuerzungsTag &tag, int &kuerzungenDerWoche)
{
    const MarvennaCode art = MarvennaCodeArt(e, tag.Code);
    TDateTime v = tag.Amplitude;
    if (art == MarvennaCode::Feiertag)
        v = e.StundenFeiertag;
    else if (art == MarvennaCode::Krank)
        v = e.StundenKrank;
    else if (art == MarvennaCode::Urlaub)
        v = e.StundenUrlaub;
    MarvennaErweitert r;
    if (tag.Tourismus && tag.Arbeitstag &&
        MarvennaMinuten(v) > MarvennaMinuten(e.MinZusatzAmplitude) &&
        kuerzungenDerWoche < e.KuerzungenProWoche) {
        // With a floor of 12:00 and a largest shortening of 2:00, 13:00 becomes 12:00 and 15:00
        // becomes 13:00; the result never falls below the floor.
        r.Wert = MarvennaMinuten(v) <= MarvennaMinuten(e.MinZusatzAmplitude + e.MaxKuerzung)
                     ? e.MinZusatzAmplitude
                     : v - e.MaxKuerzung;
        r.RO = TranslateText("O");
        // Not reset here; the caller has to start it at 0 for each week.
        ++kuerzungenDerWoche;
        return r;
    }
    switch (art) {
    case MarvennaCode::Urlaub:
        r.Wert = e.StundenUrlaub;
        break;
    case MarvennaCode::Feiertag:
        r.Wert = tag.SonstigeArbeit ? tag.Erweitert : e.StundenFeiertag;
        break;
    case MarvennaCode::Krank:
        r.Wert = e.StundenKrank;
        break;
    case MarvennaCode::Ruhe:
        r.Wert = 0;
        break;
    default:
        r.Wert = v;
        r.RO = TranslateText("R");
        break;
    }
    return r;
}

MarvennaAbschluss AbschlussFahrer(std::vector<MarvennaWochenEintrag> eintraege, int bezahlteTage,
                                  int wochentage)
{
    // By value, not by the text of the value: the order decides which days are left out.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const MarvennaWochenEintrag &a, const MarvennaWochenEintrag &b) {
                         return a.Wert < b.Wert || (a.Wert == b.Wert && a.Zeile < b.Zeile);
                     });
    // With 23 paid days and 21 weekdays, the two smallest entries drop out and the rest is divided
    // by 21. The divisor counts days, not entries, so a paid day without an entry lowers the
    // average.
    const int ueberschuss = std::max(0, bezahlteTage - wochentage);
    MarvennaAbschluss r;
    TDateTime summe = 0;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        if (int(i) < ueberschuss)
            r.Ausgeschlossen.push_back(eintraege[i].Zeile);
        else
            summe += eintraege[i].Wert;
    }
    const int teiler = bezahlteTage - ueberschuss;
    if (teiler > 0)
        r.Durchschnitt = summe / teiler;
    return r;
}

bool IstStreckenkostenTag(const TRecEinstellungenMarvenna &e, bool streckenkostenKZ,
                          TDateTime spanne, const QString &code, int tagesart, int sonstigeKlasse)
{
    if (!streckenkostenKZ || MarvennaMinuten(spanne) < MarvennaMinuten(e.StreckenkostenAb))
        return false;
    // Class 3 counts with any day kind, class 2 only with day kind 5.
    return MarvennaCodeArt(e, code) == MarvennaCode::Normal ||
           (tagesart == 5 && sonstigeKlasse == 2) || sonstigeKlasse == 3;
}

QString PraemienText(const TRecEinstellungenMarvenna &e, bool bonusKZ, TDateTime amplitude)
{
    if (!bonusKZ)
        return {};
    const int amp = MarvennaMinuten(amplitude);
    QString erste, zweite;
    // The higher threshold is tested first, so a day gets one mark at most. An amplitude exactly
    // on a threshold does not pass it.
    if (amp > MarvennaMinuten(e.Bonus2Ab))
        zweite = QStringLiteral("x");
    else if (amp > MarvennaMinuten(e.Bonus1Ab))
        erste = QStringLiteral("x");
    return QString::asprintf("%4s        %4s", qPrintable(erste), qPrintable(zweite));
}
