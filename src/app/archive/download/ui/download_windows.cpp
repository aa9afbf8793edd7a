/*
 * Registers the action that opens the batch download window: each call builds the window on the
 * stack, restores its form state and runs it modally.
 */
#include "download_windows.h"

#include "fo_SerienimportFE.h"
#include "window_registry.h"

void RegisterDownloadWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acDatenFESerienimport"), QStringLiteral("TfoSerienImportFE"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         // The inputs capture host by reference, which holds because the window is
                         // gone when this lambda returns.
                         TfoSerienImportFE::Inputs inputs{host.Connection()};
                         inputs.openSettings = [&host](const QString &page) {
                             host.ShowSettings(page);
                         };
                         TfoSerienImportFE window(host.Session(), inputs, &host.Opener());
                         window.LoadFormState(true);
                         window.Ausfuehren();
                     });
                     host.UpdateActionStates();
                 });
}
