/*
 * Ties entry names to the functions that open the evaluation's windows. Registering opens nothing:
 * each stored function runs later with the host it is given and builds its window inside RunModal,
 * so the window exists only for that modal run. The host supplies session, connection and opener,
 * and a preset, where used, selects what is shown.
 */
#include "evaluation_windows.h"

#include "fo_AZPruefungFahrer.h"
#include "fo_SchaublattUebersicht.h"
#include "fo_TexteUebersicht.h"
#include "fo_UAUebersicht.h"
#include "window_registry.h"

#include <QCoreApplication>

namespace {

void openTexts(WindowHost &host, int recordKind)
{
    host.RunModal([&host, recordKind] {
        TfoTexteUebersicht window(host.Session(), nullptr, host.Connection());
        // The record kind must be set before the overview opens, since it decides the caption and
        // which texts are listed.
        window.SetSatzart(recordKind);
        host.OpenOverview(window);
    });
}

void openCheckRun(WindowHost &host)
{
    host.RunModal([&host] {
        TfoAZPruefungFahrer window(
            host.Session(),
            [&host](TfoAbsBasis &opener) {
                // The check run opens the module overview through this callback, with itself as
                // the opener. The preset is a local, so it is valid only while RunWindow is
                // running.
                WindowPreset preset;
                preset.Opener = &opener;
                host.RunWindow(QStringLiteral("foBausteinUebersicht"), preset);
            },
            &host.Opener());
        // The saved form state is loaded first, because Execute already shows the window with it.
        window.LoadFormState(true);
        window.Execute(false);
    });
    // Events still queued once the modal run has ended are handled here, before control goes back
    // to the caller.
    QCoreApplication::processEvents();
}

} // namespace

void RegisterEvaluationWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmEinstellungenSZUeberwachungsarten"),
                 QStringLiteral("TfoUAUebersicht"), {}, [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoUAUebersicht window(host.Session(), nullptr, host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    // Both text entries share one window class and differ only in the record kind, 10 here and 100
    // in the next.
    registry.Add(QStringLiteral("mmEinstellungenSVVerstosstexte"),
                 QStringLiteral("TfoTexteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) { openTexts(host, 10); });
    registry.Add(QStringLiteral("mmEinstellungenSVParameterTexte"),
                 QStringLiteral("TfoTexteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) { openTexts(host, 100); });
    // From an archive view the preset card and period are shown; "Auswahl" reads them. In mode
    // 1 (a download window's "Disposition...") it shows one download file at once: the file
    // `Selection.Text` of the origin `FileOrigin`, the card's last download `Selection.DatumBis`.
    registry.Add(QStringLiteral("acAnzeigeFKSchaublattUebersicht"),
                 QStringLiteral("TfoSchaublattUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     host.RunModal([&host, preset] {
                         // The preset may be null, so it is tested before its mode is read. Three
                         // cases follow: mode 1 shows a single file, any other preset shows a card
                         // and period, and no preset opens the plain overview.
                         if (preset && preset->Mode == 1) {
                             DispositionArchiveFile datei;
                             datei.Satzart = preset->FileOrigin;
                             datei.Dateiname = preset->Selection.Text;
                             datei.Zeit = preset->Selection.DatumBis;
                             // Only this case takes the opener from the preset; the other two use
                             // the opener of the host.
                             TfoAbsBasis &opener = host.OpenerOf(preset);
                             showDispositionOverviewFile(opener, host.Connection(), datei, &opener);
                         } else if (preset)
                             showDispositionOverviewPreset(
                                 host.Opener(), host.Connection(), preset->Selection.Text,
                                 preset->Selection.DatumVon, preset->Selection.DatumBis, false,
                                 &host.Opener());
                         else
                             showDispositionOverview(host.Opener(), host.Connection(),
                                                     &host.Opener());
                     });
                 });
    registry.Add(QStringLiteral("acAnzeigeFKAZUPruefung"), QStringLiteral("TfoAZPruefungFahrer"),
                 QStringLiteral("sbFKAZUPruefung"),
                 [](WindowHost &host, const WindowPreset *) { openCheckRun(host); });
}
