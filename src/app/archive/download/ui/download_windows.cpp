#include "download_windows.h"

#include "fo_SerienimportFE.h"
#include "window_registry.h"

void RegisterDownloadWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acDatenFESerienimport"), QStringLiteral("TfoSerienImportFE"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSerienImportFE window(host.Session(), {host.Connection()},
                                                  &host.Opener());
                         window.LoadFormState(true);
                         window.Ausfuehren();
                     });
                     host.UpdateActionStates();
                 });
}
