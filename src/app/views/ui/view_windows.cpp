#include "view_windows.h"

#include "fo_AnzeigeFEGeschwindigkeiten.h"
#include "fo_AuswertungSDateien.h"
#include "tu_Mandant.h"
#include "un_DTGDaten.h"
#include "window_registry.h"

#include <QCoreApplication>

namespace {

/** The status-file evaluation; an archive window hands in a vehicle and a period as preset. */
void openStatusFiles(WindowHost &host, const WindowPreset *preset)
{
    host.RunModal([&host, preset] {
        TfoAuswertungSDateien window(host.Connection(), 0, &host.Opener());
        host.CopySession(window); // the tenant of the session is the window's
        if (preset)
            window.SetVorgabe(preset->Selection.ID, preset->Selection.DatumVon,
                              preset->Selection.DatumBis);
        window.LoadFormState(true);
        window.Ausfuehren(preset != nullptr);
    });
}

/** The speed data of the held vehicle-unit download; without one there is nothing to list. */
void openSpeedData(WindowHost &host)
{
    TDTGDaten *held = host.HeldDownload();
    if (!held || !held->StatusFE.Geladen || !held->DTCO)
        return;
    host.RunModal([&host, held] {
        TfoAnzeigeFEGeschwindigkeiten window(&host.Opener());
        host.CopySession(window);
        window.LoadFormState(true);
        window.SetDTCO(held->DTCO.get());
        window.Execute();
    });
    QCoreApplication::processEvents();
}

} // namespace

void RegisterViewWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acAuswertungSDateien"), QStringLiteral("TfoAuswertungSDateien"),
                 {}, openStatusFiles);
    registry.Add(QStringLiteral("acAnzeigeFEGeschwindigkeitsdaten"),
                 QStringLiteral("TfoAnzeigeFEGeschwindigkeiten"), {},
                 [](WindowHost &host, const WindowPreset *) { openSpeedData(host); });
}
