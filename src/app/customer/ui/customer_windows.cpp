/*
 * Connects four menu entries with the customer windows they open. Each registered callback builds
 * its window on the stack inside RunModal, restores its state and executes it, so the window is
 * gone when the modal run ends. Windows that need handlers for holidays or settings are built in
 * place; the others go through the openWindow template.
 */
#include "customer_windows.h"

#include "fo_TagesprotokollFahrerBrackwell.h"
#include "fo_TagesprotokollFahrerKolmar.h"
#include "fo_TagesprotokollFahrerMarvenna.h"
#include "fo_TagesprotokollFahrerTennfeld.h"
#include "window_registry.h"

namespace {

// The order matters: the stored state is loaded before Execute shows the window. Use it only for
// windows that need no handler set in between.
template <typename Window> void openWindow(WindowHost &host)
{
    host.RunModal([&host] {
        Window window(host.Session(), &host.Opener());
        window.LoadFormState(true);
        window.Execute();
    });
}

/** Runs the holiday administration, registered by the reports, over the evaluation window. */
void openHolidays(WindowHost &host, TfoAbsBasis &opener)
{
    // The evaluation window that raised the request becomes the opener, not the window that
    // host.Opener() names.
    WindowPreset preset;
    preset.Opener = &opener;
    host.RunWindow(QStringLiteral("foFeiertageUebersicht"), preset);
}

} // namespace

void RegisterCustomerWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmSpesenauswertungBrackwell"),
                 QStringLiteral("TfoTagesprotokollFahrerBrackwell"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     // Written out instead of calling openWindow, because OnFeiertage has to be
                     // set between construction and Execute.
                     host.RunModal([&host] {
                         TfoTagesprotokollFahrerBrackwell window(host.Session(), &host.Opener());
                         window.OnFeiertage = [&host](TfoAbsBasis &opener) {
                             openHolidays(host, opener);
                         };
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmTagesprotokollFahrerTennfeld"),
                 QStringLiteral("TfoTagesprotokollFahrerTENNFELD"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     openWindow<TfoTagesprotokollFahrerTENNFELD>(host);
                 });
    registry.Add(QStringLiteral("mmMonatsprotokollFahrerMarvenna"),
                 QStringLiteral("TfoTagesprotokollFahrerMarvenna"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoTagesprotokollFahrerMarvenna window(host.Session(), &host.Opener());
                         // The settings open at the page rsEinstellungenMarvenna through the host,
                         // so the window itself needs no knowledge of the settings dialog.
                         window.OnEinstellungen = [&host] {
                             host.ShowSettings(QStringLiteral("rsEinstellungenMarvenna"));
                         };
                         window.OnFeiertage = [&host](TfoAbsBasis &opener) {
                             openHolidays(host, opener);
                         };
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmFahrerexportKolmar"),
                 QStringLiteral("TfoTagesprotokollFahrerKolmar"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     openWindow<TfoTagesprotokollFahrerKolmar>(host);
                 });
}
