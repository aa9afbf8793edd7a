#include "archive_view_windows.h"

#include "fo_ArchivUebersicht.h"
#include "fo_ShowArchiv.h"
#include "window_registry.h"

#include <utility>

ArchiveViewInputs ArchiveViewInputsOf(WindowHost &host)
{
    ArchiveViewInputs inputs;
    inputs.DTGDaten = host.HeldDownload();
    inputs.OnDisposition = [&host](const QString &card, double from, double to) {
        WindowPreset preset;
        preset.Selection.Text = card;
        preset.Selection.DatumVon = from;
        preset.Selection.DatumBis = to;
        host.OpenWindow(QStringLiteral("acAnzeigeFKSchaublattUebersicht"), preset);
    };
    inputs.OnAuswertungSDateien = [&host](const TRecVorgabenListenauswahl &selection) {
        host.OpenWindow(QStringLiteral("acAuswertungSDateien"), {selection, false});
    };
    inputs.OnGPSRoutendaten = [&host](const TRecVorgabenListenauswahl &selection, int herkunft,
                                      int geraet, bool fahrzeug) {
        WindowPreset preset;
        preset.Selection = selection;
        preset.FileOrigin = herkunft;
        preset.Device = geraet;
        preset.Vehicle = fahrzeug;
        host.RunWindow(QStringLiteral("foAuswertungNMEA"), preset);
    };
    inputs.OnTaetigkeitsprotokoll = [&host](const TRecVorgabenListenauswahl &selection,
                                            bool editable) {
        host.OpenWindow(QStringLiteral("acAnzeigeFKTaetigkeitsProtokoll"), {selection, editable});
    };
    inputs.OnFahrzeugTaetigkeitsprotokoll = [&host](const TRecVorgabenListenauswahl &selection,
                                                    bool editable) {
        host.OpenWindow(QStringLiteral("acAnzeigeFETaetigkeitsProtokoll"), {selection, editable});
    };
    inputs.OnSonstigeZeiten = [&host](const TRecVorgabenListenauswahl &selection,
                                      const std::function<void()> &geaendert) {
        WindowPreset preset;
        preset.Selection = selection;
        preset.OnChanged = geaendert;
        return host.RunWindow(QStringLiteral("foShowSonstigeZeiten"), preset).value_or(0);
    };
    return inputs;
}

void OpenArchiveOverview(WindowHost &host, int area, double month)
{
    host.RunModal([&host, area, month] {
        const QString name = QStringLiteral("foArchivUebersicht");
        auto *window = host.KeptWindow<TfoArchivUebersicht>(name);
        if (!window) {
            ArchiveViewInputs inputs = ArchiveViewInputsOf(host);
            window = new TfoArchivUebersicht(host.Session(), &host.Opener(), host.Connection(),
                                             std::move(inputs));
            host.KeepWindow(window, true);
            window->LoadFormState(true);
            window->SetMonatJahr(0);
        }
        window->SetBereich(area);
        if (month > 0)
            window->SetMonatJahr(month);
        window->Aktualisieren();
    });
    host.UpdateActionStates();
}

void ShowArchivedDays(WindowHost &host, TfoAbsBasis &opener, const TRecAnzeigedaten &data)
{
    TfoShowArchiv window(opener.session(), &opener, host.Connection(), ArchiveViewInputsOf(host));
    window.LoadFormState(true);
    window.SetAnzeigedaten(data);
    window.Aktualisieren();
}

void RegisterArchiveViewWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acAnzeigeFEArchivUebersicht"),
                 QStringLiteral("TfoArchivUebersicht"), QStringLiteral("sbFEArchiv"),
                 [](WindowHost &host, const WindowPreset *) { OpenArchiveOverview(host, 0); });
    registry.Add(QStringLiteral("acAnzeigeFKArchivUebersicht"),
                 QStringLiteral("TfoArchivUebersicht"), QStringLiteral("sbFKArchiv"),
                 [](WindowHost &host, const WindowPreset *) { OpenArchiveOverview(host, 1); });
}
