#include "telematics_windows.h"

#include "assignment_pickers.h"
#include "fo_AuswertungNMEA.h"
#include "fo_DatenquellenUebersicht.h"
#include "fo_GeraeteUebersicht.h"
#include "fo_ImportNMEA.h"
#include "fo_Login_logic.h"
#include "fo_ZuweisungsUebersicht.h"
#include "list_preset.h"
#include "tracking_monitor_holder.h"
#include "tracking_monitor_start.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "un_Fehlertexte.h"
#include "window_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

/**
 * Starts the tracking monitor beside the main program with the opener's login, or shows a
 * running one; a missing program is named in the opener's error list (256).
 */
int startTrackingMonitor(WindowHost &host)
{
    TfoAbsBasis &opener = host.Opener();
    opener.ClearFehler();
    const QString datei =
        QDir(QCoreApplication::applicationDirPath()).filePath(TrackingMonitorDatei);
    if (!QFileInfo(datei).isExecutable()) {
        // The message text carries its number itself.
        opener.AddFehler(
            MessageText(256, {datei, TranslateText(QStringLiteral("Programm nicht vorhanden !"))}));
        return 0;
    }
    auto *holder = host.KeptWindow<TrackingMonitorHolder>(QStringLiteral("trackingMonitorHolder"));
    if (!holder) {
        holder = new TrackingMonitorHolder(&opener);
        host.KeepWindow(holder, false);
    }
    // The login goes to the tracking monitor as switches, its password through standard input.
    const int mandant = opener.Mandant ? opener.Mandant->Rec.Mandant : opener.RecBenutzer.Mandant;
    holder->Link().StartTrackingMonitor(
        datei, LoginSchalterFuerKindprogramm(opener.RecBenutzer.Benutzer, mandant, true),
        AngemeldetesPasswort());
    return 1;
}

/** An overview of the tenant's rows for editing (no takeover), shown modally. */
template <typename Overview> void runTenantOverview(WindowHost &host, const WindowPreset *)
{
    host.RunModal([&host] {
        Overview window(host.Session(), &host.Opener(), host.Connection());
        window.LoadFormState(true);
        window.SetUebernahme(false);
        window.MenueAktiv = true;
        window.MandantGebunden = true;
        window.Execute();
    });
}

} // namespace

void RegisterTelematicsWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmGeraete"), QStringLiteral("TfoGeraeteUebersicht"), {},
                 runTenantOverview<TfoGeraeteUebersicht>);
    // "Eingabegeräte verwalten": the data sources whose data the system took in.
    registry.Add(QStringLiteral("mmExtrasDatenquellen"),
                 QStringLiteral("TfoDatenquellenUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunOverview<TfoDatenquellenUebersicht>();
                     host.UpdateActionStates();
                 });
    registry.Add(QStringLiteral("mmZuweisungen"), QStringLiteral("TfoZuweisungsUebersicht"), {},
                 runTenantOverview<TfoZuweisungsUebersicht>);
    registry.Add(QStringLiteral("mmGPSImport"), QStringLiteral("TfoImportNMEA"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoImportNMEA window(host.Session(), &host.Opener(), host.Connection());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    // The start page's "DRO|VANA Telematik" starts the tracking monitor.
    registry.AddWindow(
        QStringLiteral("sbTelematik"), QStringLiteral("TrackingMonitorLink"),
        [](WindowHost &host, const WindowPreset *) { return startTrackingMonitor(host); });
    registry.AddWindow(QStringLiteral("foAuswertungNMEA"), QStringLiteral("TfoAuswertungNMEA"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           if (preset)
                               OpenGPSRoutendaten(host, preset->Selection, preset->FileOrigin,
                                                  preset->Device, preset->Vehicle);
                           return 0;
                       });
    // The assignment edit window picks a vehicle and a driver card in the overviews the master
    // data registered by name, over itself.
    const auto overview = [](const char *name, int kartentyp) {
        return [name, kartentyp](TfoAbsBasis &window, THvbConnection *) {
            WindowPreset preset;
            preset.Mode = kartentyp;
            return RunWindowOver(window, QString::fromLatin1(name), preset).value_or(0);
        };
    };
    AssignmentPickers::SetPickers(overview("foFahrzeugUebersicht", 0),
                                  overview("foKartenUebersicht", 1));
}

void OpenGPSRoutendaten(WindowHost &host, const TRecVorgabenListenauswahl &day, int herkunft,
                        int geraet, bool fahrzeug)
{
    host.RunModal([&host, day, herkunft, geraet, fahrzeug] {
        TfoAuswertungNMEA window(host.Session(), &host.Opener(), host.Connection());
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
