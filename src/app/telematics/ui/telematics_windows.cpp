#include "telematics_windows.h"

#include "fo_AuswertungNMEA.h"
#include "fo_GeraeteUebersicht.h"
#include "fo_ImportNMEA.h"
#include "fo_ZuweisungsUebersicht.h"
#include "list_preset.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "window_registry.h"

void RegisterTelematicsWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmGeraete"), QStringLiteral("TfoGeraeteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoGeraeteUebersicht window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.SetUebernahme(false);
                         window.MenueAktiv = true;
                         window.MandantGebunden = true;
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmZuweisungen"), QStringLiteral("TfoZuweisungsUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoZuweisungsUebersicht window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.SetUebernahme(false);
                         window.MenueAktiv = true;
                         window.MandantGebunden = true;
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmGPSImport"), QStringLiteral("TfoImportNMEA"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoImportNMEA window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.AddWindow(QStringLiteral("foAuswertungNMEA"), QStringLiteral("TfoAuswertungNMEA"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           if (preset)
                               OpenGPSRoutendaten(host, preset->Selection, preset->FileOrigin,
                                                  preset->Device, preset->Vehicle);
                           return 0;
                       });
}

void OpenGPSRoutendaten(WindowHost &host, const TRecVorgabenListenauswahl &day, int herkunft,
                        int geraet, bool fahrzeug)
{
    host.RunModal([&host, day, herkunft, geraet, fahrzeug] {
        TfoAuswertungNMEA window(&host.Opener(), host.Connection());
        host.CopySession(window);
        window.LoadFormState(true);
        tuEinstellungen einstellungen(host.Connection());
        const tuMandant *mandant = window.Mandant;
        const bool ortszeit = einstellungen
                                  .GetEinstellungenAllgemein(mandant ? mandant->Rec.Mandant : 1,
                                                             window.RecBenutzer.Benutzer)
                                  .Ortszeit;
        window.SetZeitanzeige(ortszeit ? 1 : 0);
        TRecTaetigkeitsFarben farben;
        InitTaetigkeitsFarben(farben);
        window.SetFarben(farben);
        window.SetDatensatzID(geraet);
        window.SetStammArt(fahrzeug);
        window.SetStammID(day.ID);
        TRecDTGDaten dtg;
        dtg.Art = std::uint8_t(herkunft);
        dtg.Dateiname = day.Text;
        dtg.Tag = day.DatumVon;
        window.SetDTGDaten(dtg);
        window.Execute();
    });
}
