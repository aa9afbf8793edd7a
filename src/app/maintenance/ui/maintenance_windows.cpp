#include "maintenance_windows.h"

#include "backup_window_hooks.h"
#include "database_tool_windows.h"
#include "db_tools.h"
#include "fo_CreateDatabase.h"
#include "fo_DatenReorganisation.h"
#include "fo_DatenReorganisationNeuaufbauArchiv.h"
#include "fo_DatenReorganisationSchaublatt.h"
#include "fo_DatenReorganisationSonstigeZeiten.h"
#include "fo_Datenruecksicherung.h"
#include "fo_Datensicherung.h"
#include "fo_RechercheKalibrierungsdatenHALDOR.h"
#include "fo_TerminListe.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "window_registry.h"

void RegisterMaintenanceWindows(WindowRegistry &registry)
{
    RegisterDatabaseToolWindows(registry);
    // Inside the steps of the database tools; the result 1 means made.
    registry.Add(QStringLiteral("mmExtrasDatenbankErstellen"), QStringLiteral("TfoCreateDatabase"),
                 {}, [](WindowHost &host, const WindowPreset *) {
                     TfoAbsDMBasis *dm = host.DataModule();
                     if (!dm)
                         return 0;
                     const TfoAbsBasis &opener = host.Opener();
                     const TDBWerkzeugErgebnis ergebnis = runDatabaseTool(
                         *dm, opener.RecBenutzer.Benutzer, opener.RecSystemEinstellungen.DBPfad,
                         DatenbankErstellenWerkzeug([&host, dm] {
                             TfoCreateDatabase window(host.Session(), *dm, &host.Opener());
                             return window.Execute() == 1;
                         }));
                     return ergebnis == TDBWerkzeugErgebnis::Erfolgreich ? 1 : 0;
                 });
    registry.Add(QStringLiteral("acDateiDatensicherung"), QStringLiteral("TfoDatensicherung"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     if (!host.DataModule())
                         return 0;
                     TfoDatensicherung window(host.Session(), *host.DataModule(), &host.Opener());
                     WireBackupWindow(
                         window, host.Connection(),
                         [&host] { host.ShowSettings(QStringLiteral("rsAllgemein")); }, &host);
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    registry.Add(QStringLiteral("acDateiRuecksicherung"), QStringLiteral("TfoDatenruecksicherung"),
                 {}, [](WindowHost &host, const WindowPreset *) {
                     if (!host.DataModule())
                         return 0;
                     TfoDatenruecksicherung window(host.Session(), *host.DataModule(),
                                                   &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    registry.Add(
        QStringLiteral("mmDatenReorganisationDTCO"), QStringLiteral("TfoDatenReorganisation"), {},
        [](WindowHost &host, const WindowPreset *) {
            TfoDatenReorganisation window(host.Session(), host.Connection(), &host.Opener());
            window.LoadFormState(true);
            return window.Execute();
        });
    registry.Add(QStringLiteral("mmDatenReorganisationSonstigeZeiten"),
                 QStringLiteral("TfoDatenReorganisationSonstigeZeiten"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     TfoDatenReorganisationSonstigeZeiten window(host.Session(), host.Connection(),
                                                                 &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    registry.Add(QStringLiteral("mmDatenReorganisationFSSichtkontrolle"),
                 QStringLiteral("TfoDatenReorganisationFSSichtkontrolle"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     TfoDatenReorganisationFSSichtkontrolle window(
                         host.Session(), host.Connection(), &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    // Mode 1 is the list at program start: shown only when something is due.
    registry.Add(QStringLiteral("acAnzeigeTerminListe"), QStringLiteral("TfoTerminListe"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     const bool autostart = preset && preset->Mode == 1;
                     TfoTerminListe window(host.Session(), host.Connection(), &host.Opener());
                     window.LoadFormState(true);
                     if (autostart) {
                         TRecEinstellungenTerminliste werte;
                         tuEinstellungen einstellungen(host.Connection());
                         einstellungen.GetTerminlisteAutostart(
                             window.Mandant ? window.Mandant->Rec.Mandant : 0, werte);
                         window.SetAutostartWerte(werte);
                         window.SetMinimierbar(false);
                     }
                     const int result = window.Execute(autostart);
                     host.UpdateActionStates();
                     return result;
                 });
    registry.Add(QStringLiteral("mmDatenReorganisationSchaublatt"),
                 QStringLiteral("TfoDatenReorganisationSchaublatt"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     TfoDatenReorganisationSchaublatt window(host.Session(), host.Connection(),
                                                             host.DataModule(), &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    registry.Add(QStringLiteral("mmDatenReorganisationNeuaufbauArchiv"),
                 QStringLiteral("TfoDatenReorganisationNeuaufbauArchiv"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     TfoDatenReorganisationNeuaufbauArchiv window(
                         host.Session(), host.Connection(), host.DataModule(), &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
    registry.Add(QStringLiteral("acErwSucheKalibrierungsdaten"),
                 QStringLiteral("TfoRechercheKalibrierungsdatenHALDOR"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     TfoRechercheKalibrierungsdatenHALDOR window(host.Session(), host.Connection(),
                                                                 &host.Opener());
                     window.LoadFormState(true);
                     return window.Execute();
                 });
}
