/*
 * Connects the archive views to the window host: it registers them by name, opens them and gives
 * them callbacks that open further windows through the host. ArchiveViewInputsOf packs the
 * callbacks' arguments into presets. OpenArchiveOverview reuses a window that the host keeps,
 * whereas ShowArchivedDays builds a new one for each call. The callbacks hold the host by
 * reference, so the host must outlive the windows that received them.
 */
#include "archive_view_windows.h"

#include "fo_ArchivUebersicht.h"
#include "fo_ShowArchiv.h"
#include "un_ArchivAnzeige.h"
#include "window_registry.h"

#include <utility>

ArchiveViewInputs ArchiveViewInputsOf(WindowHost &host)
{
    ArchiveViewInputs inputs;
    // The pointer is read once, here. A kept overview goes on using it, because its inputs are not
    // rebuilt when it is shown again.
    inputs.DTGDaten = host.HeldDownload();
    inputs.OnDisposition = [&host](const QString &card, double from, double to) {
        WindowPreset preset;
        preset.Selection.Text = card;
        preset.Selection.DatumVon = from;
        preset.Selection.DatumBis = to;
        host.OpenWindow(QStringLiteral("acAnzeigeFKSchaublattUebersicht"), preset);
    };
    inputs.OnAuswertungSDateien = [&host](const TRecVorgabenListenauswahl &selection) {
        // The preset's second member is the edit flag, which the protocol callbacks below fill
        // from `editable`.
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
        // RunWindow gives an optional result. No value becomes 0, which differs from the 1 that
        // reports saved changes.
        return host.RunWindow(QStringLiteral("foShowSonstigeZeiten"), preset).value_or(0);
    };
    inputs.OnLadeArchivdatei = [&host](TfoAbsBasis &window, TDTGDaten *daten,
                                       const QString &verzeichnis, int herkunft,
                                       const QString &datei) {
        WindowPreset preset;
        preset.Opener = &window;
        preset.Download = daten;
        preset.Selection.Text = verzeichnis;
        preset.FileOrigin = herkunft;
        preset.Files = datei;
        host.RunWindow(QStringLiteral("foLadeArchivdatei"), preset);
    };
    return inputs;
}

void OpenArchiveOverview(WindowHost &host, int area, double month)
{
    host.RunModal([&host, area, month] {
        const QString name = QStringLiteral("foArchivUebersicht");
        auto *window = host.KeptWindow<TfoArchivUebersicht>(name);
        // Only the first call creates the window, loads its form state and sets a starting month;
        // later calls find the kept one and change just the area and, if given, the month.
        if (!window) {
            ArchiveViewInputs inputs = ArchiveViewInputsOf(host);
            window = new TfoArchivUebersicht(host.Session(), &host.Opener(), host.Connection(),
                                             std::move(inputs));
            host.KeepWindow(window, true);
            window->LoadFormState(true);
            window->SetMonatJahr(0);
        }
        window->SetBereich(area);
        // With month 0 a kept window stays on the month it showed last, while a new one has just
        // been given its start month above.
        if (month > 0)
            window->SetMonatJahr(month);
        // Comes last so that the refresh works with the area and month just set.
        window->Aktualisieren();
    });
    host.UpdateActionStates();
}

void ShowArchivedDays(WindowHost &host, TfoAbsBasis &opener, const TRecAnzeigedaten &data)
{
    ShowArchivedDays(opener, host.Connection(), ArchiveViewInputsOf(host), data);
}

void ShowArchivedDays(TfoAbsBasis &opener, THvbConnection *connection, ArchiveViewInputs inputs,
                      const TRecAnzeigedaten &data)
{
    // The window is a local object and is destroyed on return, so no pointer to it may be kept
    // beyond this call. The record has to be set before Aktualisieren, or the refresh would run
    // without it.
    TfoShowArchiv window(opener.session(), &opener, connection, std::move(inputs));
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
    registry.AddWindow(QStringLiteral("foArchivUebersicht"), QStringLiteral("TfoArchivUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           // Without a preset this opens area 0 with month 0, the same as the
                           // vehicle unit entry above.
                           OpenArchiveOverview(host, preset ? preset->Mode : 0,
                                               preset ? preset->Selection.DatumVon : 0);
                           return 0;
                       });
    registry.AddWindow(QStringLiteral("foShowArchiv"), QStringLiteral("TfoShowArchiv"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           // The pointer form of any_cast gives null instead of throwing when
                           // `Value` is empty or holds another type. The type must match exactly;
                           // otherwise no window opens and the result is still 0.
                           const auto *daten =
                               preset ? std::any_cast<TRecAnzeigedaten>(&preset->Value) : nullptr;
                           if (daten)
                               ShowArchivedDays(host, host.OpenerOf(preset), *daten);
                           return 0;
                       });
}
