#include "fleetboard_windows.h"

#include "fleetboard_auto_download.h"
#include "fleetboard_pickers.h"
#include "fo_AbsBasis.h"
#include "fo_FleetboardDatenuebernahme.h"
#include "fo_MandantFleetboard.h"
#include "soap_bindings.h"
#include "tu_Einstellungen.h"
#include "window_registry.h"

namespace {

/** What the runs need from the logged-in session. */
FleetboardKontext Kontext(WindowHost &host)
{
    TfoAbsBasis &opener = host.Opener();
    FleetboardKontext k;
    k.Connection = host.Connection();
    k.Mandant = opener.Mandant;
    k.SystemEinstellungen = opener.RecSystemEinstellungen;
    const int mandant = opener.Mandant ? opener.Mandant->Rec.Mandant : 0;
    tuEinstellungen einstellungen(host.Connection());
    const TRecEinstellungenAllgemein a =
        einstellungen.GetEinstellungenAllgemein(mandant, opener.RecBenutzer.Benutzer);
    k.AutoImportVerzeichnis = a.AutoimportVerzeichnis;
    k.MandantenAuswahl = a.MandantArchivierung;
    k.ArchivOrt = a.Archivierungsziel;
    k.Namespaces = TSoapNamespaces::AusEinstellungen();
    k.TimeoutMs = FleetboardTimeoutMs();
    return k;
}

/** The takeover window the main window keeps for the whole session. */
TfoFleetboardDatenuebernahme &Uebernahme(WindowHost &host)
{
    auto *w = host.KeptWindow<TfoFleetboardDatenuebernahme>(
        QStringLiteral("foFleetboardDatenuebernahme"));
    if (!w) {
        w = new TfoFleetboardDatenuebernahme(host.Session(), Kontext(host), &host.Opener());
        host.KeepWindow(w, true);
        w->SetParameterOpener([&host](int mandant, const QString &name, const QString &flotte) {
            OpenFleetboardParameter(host, mandant, name, flotte);
        });
    }
    w->RenewSession(host.Session());
    return *w;
}

} // namespace

void OpenFleetboardParameter(WindowHost &host, int mandant, const QString &mandantName,
                             const QString &flotte)
{
    if (!host.Connection())
        return;
    TfoMandantFleetboard w(host.Session(), host.Connection(), mandant, mandantName, flotte,
                           &host.Opener());
    host.RunModal([&w] { w.Execute(); });
}

void RegisterFleetboardWindows(WindowRegistry &registry)
{
    // The windows pick driver cards and a user in the overviews the master data registered by
    // name, over themselves.
    FleetboardPickers::SetDefaultPickers(
        [](TfoAbsBasis *window) {
            WindowPreset preset;
            preset.Mode = 1;
            preset.Selection.Text = QStringLiteral("Nachname");
            return window ? RunWindowOver(*window, QStringLiteral("foKartenAuswahl"), preset)
                                .value_or(0)
                          : 0;
        },
        [](TfoAbsBasis *window) {
            QString benutzer;
            WindowPreset preset;
            preset.OnChosen = [&benutzer](const QString &name) { benutzer = name; };
            if (window)
                RunWindowOver(*window, QStringLiteral("foBenutzerAuswahl"), preset);
            return benutzer;
        });
    // The main window's automatic functions run a pass of the automatic downloads by name, the
    // mode (1 time of day, 2 interval) in the preset; the timers are kept for the whole run.
    registry.AddWindow(
        QStringLiteral("fleetboardAutoDownload"), QStringLiteral("FleetboardAutoDownload"),
        [](WindowHost &host, const WindowPreset *preset) {
            auto *cycle =
                host.KeptWindow<FleetboardAutoDownload>(QStringLiteral("fleetboardAutoDownload"));
            if (!cycle) {
                cycle = new FleetboardAutoDownload(host, &host.Opener());
                host.KeepWindow(cycle, false);
            }
            if (preset && (preset->Mode == 1 || preset->Mode == 2))
                cycle->Pass(preset->Mode);
            return 0;
        });
    // The tenant dialog opens a tenant's account settings by name: the tenant's number and name
    // in the preset's selection.
    registry.AddWindow(
        QStringLiteral("foMandantFleetboard"), QStringLiteral("TfoMandantFleetboard"),
        [](WindowHost &host, const WindowPreset *preset) {
            if (preset)
                OpenFleetboardParameter(host, preset->Selection.ID, preset->Selection.Text);
            return 0;
        });
    // From the menu the takeover runs by hand; the main window's timers hand a fleet row's ID
    // in the preset's mode and get the number of files archived back.
    registry.Add(QStringLiteral("acDatenFleetboardImport"),
                 QStringLiteral("TfoFleetboardDatenuebernahme"), {},
                 [](WindowHost &host, const WindowPreset *preset) -> int {
                     if (!host.Connection())
                         return 0;
                     TfoFleetboardDatenuebernahme &w = Uebernahme(host);
                     if (preset && preset->Mode > 0) {
                         w.ExecuteAutomatic(preset->Mode);
                         return w.count();
                     }
                     host.RunModal([&w] { w.Execute(); });
                     return 0;
                 });
}
