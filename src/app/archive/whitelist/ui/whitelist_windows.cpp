/*
 * Two entries open the same overview window, which is created on first use, kept by the host and
 * given its kind before it is shown.
 */
#include "whitelist_windows.h"

#include "fo_WhitelistUebersicht.h"
#include "window_registry.h"

namespace {

/** The whitelist overview, kept for the whole run; its kind is the entry's (0 cards, 1 vehicles).
 */
void openWhitelist(WindowHost &host, int kind)
{
    host.RunModal([&host, kind] {
        auto *window =
            host.KeptWindow<TfoWhitelistUebersicht>(QStringLiteral("foWhitelistUebersicht"));
        if (!window) {
            window = new TfoWhitelistUebersicht(host.Session(), &host.Opener(), host.Connection());
            host.KeepWindow(window, false);
        }
        // Both entries share the one kept window, so the kind is set on every opening; without
        // this the kind of the previous opening would show again.
        window->SetBereich(kind);
        host.OpenOverview(*window);
    });
    host.UpdateActionStates();
}

} // namespace

void RegisterWhitelistWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmWhitelistKarten"), QStringLiteral("TfoWhitelistUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) { openWhitelist(host, 0); });
    registry.Add(QStringLiteral("mmWhitelistFahrzeuge"), QStringLiteral("TfoWhitelistUebersicht"),
                 {}, [](WindowHost &host, const WindowPreset *) { openWhitelist(host, 1); });
}
