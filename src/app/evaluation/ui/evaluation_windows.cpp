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
        TfoTexteUebersicht window(nullptr, host.Connection());
        window.SetSatzart(recordKind);
        host.OpenOverview(window);
    });
}

void openCheckRun(WindowHost &host)
{
    host.RunModal([&host] {
        TfoAZPruefungFahrer window(&host.Opener());
        host.CopySession(window);
        window.LoadFormState(true);
        window.Execute(false);
    });
    QCoreApplication::processEvents();
}

} // namespace

void RegisterEvaluationWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmEinstellungenSZUeberwachungsarten"),
                 QStringLiteral("TfoUAUebersicht"), {}, [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoUAUebersicht window(nullptr, host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    registry.Add(QStringLiteral("mmEinstellungenSVVerstosstexte"),
                 QStringLiteral("TfoTexteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) { openTexts(host, 10); });
    registry.Add(QStringLiteral("mmEinstellungenSVParameterTexte"),
                 QStringLiteral("TfoTexteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) { openTexts(host, 100); });
    // From an archive view the preset card and period are shown; "Auswahl" reads them.
    registry.Add(QStringLiteral("acAnzeigeFKSchaublattUebersicht"),
                 QStringLiteral("TfoSchaublattUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     host.RunModal([&host, preset] {
                         if (preset)
                             showDispositionOverviewPreset(
                                 host.Opener(), host.Connection(), preset->Selection.Text,
                                 preset->Selection.DatumVon, preset->Selection.DatumBis, false);
                         else
                             showDispositionOverview(host.Opener(), host.Connection());
                     });
                 });
    registry.Add(QStringLiteral("acAnzeigeFKAZUPruefung"), QStringLiteral("TfoAZPruefungFahrer"),
                 QStringLiteral("sbFKAZUPruefung"),
                 [](WindowHost &host, const WindowPreset *) { openCheckRun(host); });
}
