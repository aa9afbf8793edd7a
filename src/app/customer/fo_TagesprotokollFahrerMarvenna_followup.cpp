/*
 * Walks the month's rows once, in order, and completes them in place, carrying driving time from a
 * day that ran past midnight to the driver's next day with a span. On each day the supplements
 * come before overtime and the shown columns, which are worked out from the raised work time. The
 * supplements are added onto the row's values, so a second pass over the same rows would add them
 * again.
 */
#include "fo_TagesprotokollFahrerMarvenna_followup.h"

#include "tu_Einstellungen.h"

namespace {

/** The day's own minimum-amplitude supplement, only on a working day. */
TDateTime mindestZuschlag(const TRecEinstellungenMarvenna &e, const MarvennaZeile &z,
                          TDateTime amplitude, TDateTime lenk, TDateTime &arbeit)
{
    const MarvennaTageswert &w = z.Wert;
    const bool arbeitstag = arbeit > 0 || lenk > 0 || w.Tagesart == 2 ||
                            z.Spalten.Code == e.KuerzelNormal ||
                            (w.Tagesart == 5 && w.SonstigeKlasse == 2);
    if (!z.FahrerZuschlag || !arbeitstag)
        return 0;
    // `arbeit` is handed on by reference and may come back raised.
    return MindestAmplitudeZuschlag(e, amplitude, lenk, arbeit);
}

} // namespace

void MarvennaNachlauf(const TRecEinstellungenMarvenna &e, std::vector<MarvennaZeile> &zeilen,
                      const std::function<bool(TDateTime)> &istFeiertag)
{
    TDateTime letzteLenkzeit = 0;
    // -1 means that nothing is carried.
    int letzteArt = -1;
    const MarvennaZeile *vorige = nullptr;
    for (MarvennaZeile &z : zeilen) {
        if (!vorige || vorige->Kartennummer != z.Kartennummer || vorige->Nachname != z.Nachname ||
            vorige->Vorname != z.Vorname) {
            letzteLenkzeit = 0;
            letzteArt = -1;
        }
        vorige = &z;
        MarvennaTageswert &w = z.Wert;
        // Skipped before the carried state is touched, so the carry passes over a day without a
        // span.
        if (MarvennaMinuten(w.Spanne) <= 0)
            continue;
        const bool feiertag = istFeiertag && istFeiertag(w.Datum);
        const QString &code = z.Spalten.Code;
        const TDateTime lenk = MarvennaLenkzeit(w);
        // Kept so that only the raise goes back into `w.Arbeit`: with 2:00 of work and 3:00 of
        // other work, a raise from 5:00 to 6:00 makes `w.Arbeit` 3:00, and the sum gives 6:00
        // again.
        const TDateTime arbeitVorher = MarvennaArbeitszeit(w);
        TDateTime arbeit = arbeitVorher;
        const TDateTime amplitude = lenk + arbeit + w.Bereitschaft + MarvennaPausenzeit(w);
        if (z.FahrerZuschlag)
            z.Zuschlag += LangeAmplitudeZuschlag(amplitude, lenk, arbeit);
        // Reads `arbeit` by reference, so it has to be called after the supplements.
        const auto ueberstunden = [&] {
            if (ZaehltFuerUeberstunden(e, code))
                z.Spalten.Ueberstunden = computeOvertime(e, code, lenk + arbeit, w.StundenProTag);
        };
        const auto lenkUndArbeitSpalten = [&] {
            if (lenk > 0) {
                z.AngezeigteLenkzeit = lenk;
                // On a holiday column 9 is left as it was, while the driving time for the print
                // object is still set.
                if (!feiertag)
                    z.Spalte9 = lenk;
            } else {
                z.Spalte9 = 0;
            }
            z.Spalte10 = arbeit > 0 ? arbeit : 0;
        };
        if (GehtUeberMitternacht(w)) {
            lenkUndArbeitSpalten();
            ueberstunden();
            letzteLenkzeit = lenk;
            letzteArt = w.Tagesart;
        } else {
            const int art = w.Tagesart;
            const int minimum = MarvennaMinuten(e.Amplitude);
            if ((art == letzteArt && w.SonstigeKlasse == 3 && letzteLenkzeit > 0) ||
                (letzteArt < 0 && MarvennaMinuten(lenk + arbeit) < minimum)) {
                // The day counts together with the driving carried from the day before.
                letzteLenkzeit += lenk;
                // Judged before the supplement raises the work time. With a minimum of 8:00, 3:00
                // carried, 2:00 driven and 1:00 worked make 6:00, so the day stays under it.
                const bool darunter = MarvennaMinuten(letzteLenkzeit + arbeit) < minimum;
                z.Zuschlag += mindestZuschlag(e, z, amplitude, letzteLenkzeit, arbeit);
                if (darunter)
                    lenkUndArbeitSpalten();
                else
                    z.Spalte10 = arbeit > 0 ? arbeit : 0;
                ueberstunden();
                if (MarvennaMinuten(lenk + arbeit) > 0) {
                    w.Kombiniert = true;
                    if (darunter)
                        z.KombiniertFahrerliste = true;
                }
            } else if (letzteLenkzeit <= 0 && letzteArt < 0) {
                z.Zuschlag += mindestZuschlag(e, z, amplitude, lenk, arbeit);
                z.Spalte10 = arbeit;
                ueberstunden();
            }
            // The carry ends here, used or not; a day that does not match it has gone through
            // neither branch above.
            letzteLenkzeit = 0;
            letzteArt = -1;
        }
        // The raised work time is the day's own from now on.
        w.Arbeit += arbeit - arbeitVorher;
    }
}
