#pragma once

// What the accident evaluation window loads and shows, without the window: the segments of the
// opener's run list with the ramp of the last interval, the view narrowed to the opener's
// range, the texts of the value labels and the lines of a printed diagram.

#include "fr_FEDateiLesen_logic.h"
#include "upcrashviewer_core.h"

/** Loading and texts of the accident evaluation. */
class AccidentState
{
public:
    const TGeschwLaufListe *Laeufe = nullptr;
    bool HatBereich = false;
    TDateTime BereichVon = 0;
    TDateTime BereichBis = 0;
    /** Time between two speed values: 1 s, 0.25 s for accident recordings. */
    TDateTime Intervall = 1.0 / 86400;
    QString FahrzeugZeile;
    QString DatumZeile;
    QString HostTitel;

    /**
     * What the vehicle-unit display hands over for its current selection: the detailed-speed
     * runs, whether a node is selected, its diagram's range and title lines and the host's
     * caption; the interval of 0.25 s when the node is an accident recording, else 1 s. Each
     * hand-over is whole, so an accident recording shown before leaves no interval behind.
     */
    static AccidentState ForDisplay(const VuDisplay &display, const QString &hostTitle);

    /** Empties the diagram and adds the runs; true when at least one segment was added. */
    bool Lade(CrashViewerCore &diagramm) const;

    /** The value labels of the window. */
    struct Texte
    {
        QString MeterVon, MeterBis, DatumZeit, Geschw, Beschl, Meter;
    };
    /** Applies an event of the diagram to the texts. */
    static void Info(const TCrashViewerInfo &info, Texte &texte);
    QStringList Kopfzeilen(const QString &titel) const;
    QStringList Fusszeilen(const QString &caption, TDateTime jetzt) const;
};
