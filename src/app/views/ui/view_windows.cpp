#include "view_windows.h"

#include "fo_AuswertungSDateien.h"
#include "tu_Mandant.h"
#include "window_registry.h"

namespace {

/** The status-file evaluation; an archive window hands in a vehicle and a period as preset. */
void openStatusFiles(WindowHost &host, const WindowPreset *preset)
{
    host.RunModal([&host, preset] {
        TfoAuswertungSDateien window(host.Session(), host.Connection(), 0, &host.Opener());
        if (preset)
            window.SetVorgabe(preset->Selection.ID, preset->Selection.DatumVon,
                              preset->Selection.DatumBis);
        window.LoadFormState(true);
        window.Ausfuehren(preset != nullptr);
    });
}

} // namespace

void RegisterViewWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acAuswertungSDateien"), QStringLiteral("TfoAuswertungSDateien"),
                 {}, openStatusFiles);
}
