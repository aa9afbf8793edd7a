#include "view_windows.h"

#include "fo_AuswertungSDateien.h"
#include "fo_KarteLesen.h"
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
    // The card-read window over the preset's opener (the card overviews read a card into the
    // held data).
    registry.AddWindow(QStringLiteral("foKarteLesen"), QStringLiteral("TfoKarteLesen"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoKarteLesen lesen(opener.session(), &opener);
                           lesen.LoadFormState(true);
                           return lesen.Execute();
                       });
}
