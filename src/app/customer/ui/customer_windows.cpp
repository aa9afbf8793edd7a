#include "customer_windows.h"

#include "fo_TagesprotokollFahrerBrackwell.h"
#include "fo_TagesprotokollFahrerKolmar.h"
#include "fo_TagesprotokollFahrerMarvenna.h"
#include "fo_TagesprotokollFahrerTennfeld.h"
#include "window_registry.h"

namespace {

template <typename Window> void openWindow(WindowHost &host)
{
    host.RunModal([&host] {
        Window window(host.Session(), &host.Opener());
        window.LoadFormState(true);
        window.Execute();
    });
}

} // namespace

void RegisterCustomerWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmSpesenauswertungBrackwell"),
                 QStringLiteral("TfoTagesprotokollFahrerBrackwell"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     openWindow<TfoTagesprotokollFahrerBrackwell>(host);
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
                         window.OnEinstellungen = [&host] {
                             host.ShowSettings(QStringLiteral("rsEinstellungenMarvenna"));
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
