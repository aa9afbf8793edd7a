/*
 * Turns the opener's hand-over into a filled diagram and into the texts around it. ForDisplay
 * copies the selection's range and title lines but keeps the run list by pointer, so the list has
 * to live until Lade has read it. Lade feeds the diagram core, Info formats what the core reports
 * back, and the remaining methods compose the lines of a print.
 */
#include "fo_DTCOUnfallauswertungGrafik_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QLocale>

AccidentState AccidentState::ForDisplay(const VuDisplay &display, const QString &hostTitle)
{
    AccidentState state;
    state.Laeufe = &display.Geschwindigkeitslaeufe;
    state.HatBereich = display.Gewaehlt != nullptr;
    state.BereichVon = display.Diagramm.GetViewStart();
    state.BereichBis = display.Diagramm.GetViewEnd();
    state.FahrzeugZeile = display.GrafikTitelFahrzeug;
    state.DatumZeile = display.GrafikTitelDatum;
    state.HostTitel = hostTitle;
    // TDateTime counts days, so a quarter of a second is 0.25 / 86400.
    if (display.IstUnfallKnoten(display.Gewaehlt))
        state.Intervall = 0.25 / 86400;
    return state;
}

// Each segment ramps from a run's speed to that of its successor, so three runs give two segments.
// With no list, or fewer than two runs, the diagram stays empty and the result is false.
bool AccidentState::Lade(CrashViewerCore &diagramm) const
{
    diagramm.ClearSegments();
    bool hinzu = false;
    if (Laeufe && Laeufe->size() >= 2) {
        // The last run only serves as the successor of the one before it.
        for (std::size_t i = 0; i + 1 < Laeufe->size(); ++i) {
            const TGeschwObj &l = (*Laeufe)[i].second;
            const TGeschwObj &n = (*Laeufe)[i + 1].second;
            diagramm.AddInterpolated(std::int32_t(l.Wert), std::int32_t(n.Wert), l.Start,
                                     l.Start + l.Dauer, Intervall);
            hinzu = true;
        }
    }
    if (hinzu) {
        diagramm.ShowAll();
        if (HatBereich)
            diagramm.ZoomToTimes(BereichVon, BereichBis);
    }
    return hinzu;
}

// Kind 0 touches only the two range texts and any other kind only the other four, so the caller
// must keep `texte` between events.
void AccidentState::Info(const TCrashViewerInfo &info, Texte &texte)
{
    const QString m = TranslateText(QStringLiteral("m"));
    const QLocale de(QLocale::German);
    if (info.Kind == 0) {
        texte.MeterVon = de.toString(info.RangeFrom) + m;
        texte.MeterBis = de.toString(info.RangeTo) + m;
        return;
    }
    texte.DatumZeit = FormatDateTimePattern(GetDatumZeitSekFormat(), info.Time);
    texte.Geschw = QString::number(info.Speed);
    texte.Beschl = QString::asprintf("%.1f", info.Acceleration);
    texte.Meter = de.toString(info.Distance) + m;
}

QStringList AccidentState::Kopfzeilen(const QString &titel) const
{
    return {QStringLiteral("{B}{U}") + titel, FahrzeugZeile, DatumZeile};
}

QStringList AccidentState::Fusszeilen(const QString &caption, TDateTime jetzt) const
{
    QStringList z;
    if (!HostTitel.isEmpty())
        z << HostTitel;
    z << caption;
    // The placeholder is replaced after translating, so a translation has to keep its %s.
    z << TranslateText(QStringLiteral("Ausdruck vom %s"))
             .replace(QLatin1String("%s"), FormatDateTimePattern(GetDatumZeitSekFormat(), jetzt));
    return z;
}
