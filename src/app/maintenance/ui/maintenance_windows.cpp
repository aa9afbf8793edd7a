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
#include "logbook_reorg.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

/**
 * The automatic logbook reorganisation at the moment `zeitpunkt` (0 start, 1 end of the
 * program) when the logbook settings name that moment: the opener's automatic-functions line
 * ("laAutodateiimport") tells the user to wait while it runs.
 */
void reorganiseLogbook(WindowHost &host, int zeitpunkt)
{
    THvbConnection *connection = host.Connection();
    TfoAbsBasis &opener = host.Opener();
    if (!connection || !opener.Mandant)
        return;
    tuEinstellungen einstellungen(connection);
    TRecEinstellungenLogbuch logbuch = einstellungen.GetLogbuchEinstellungen(
        0, opener.RecBenutzer.Stufe > 8999, opener.RecBenutzer.Benutzer);
    if (!logbuch.AutomatischeReorganisation || logbuch.Zeitpunkt != zeitpunkt)
        return;
    TLogbuchReorgKontext k;
    k.Sprache = GetLanguageCode();
    // The rights of the structure administration are loaded only while it is active.
    k.Strukturverwaltung = opener.ACL && opener.ACL->IstAktiv();
    k.Mandant = opener.Mandant->Rec.Mandant;
    k.Benutzer = opener.RecBenutzer.Benutzer;
    QPointer<QLabel> zeile = opener.findChild<QLabel *>(QStringLiteral("laAutodateiimport"));
    ReorganisiereLogbuch(connection, logbuch, k, [zeile](bool arbeitet) {
        if (arbeitet) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (zeile)
                zeile->setText(QStringLiteral("%1. %2").arg(
                    TranslateText(QStringLiteral("Logbuch-Reorganisation")),
                    TranslateText(QStringLiteral("Bitte warten..."))));
        } else {
            if (zeile)
                zeile->clear();
            QApplication::restoreOverrideCursor();
        }
    });
}

} // namespace

void RegisterMaintenanceWindows(WindowRegistry &registry)
{
    RegisterDatabaseToolWindows(registry);
    // The main window's automatic functions reorganise the logbook by name at the start (preset
    // mode 0) and at the end (1) of the program.
    registry.AddWindow(QStringLiteral("logbookAutoReorganisation"),
                       QStringLiteral("ReorganisiereLogbuch"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           reorganiseLogbook(host, preset ? preset->Mode : 0);
                           return 0;
                       });
    // Inside the steps of the database tools; the result 1 means made.
    registry.Add(QStringLiteral("mmExtrasDatenbankErstellen"), QStringLiteral("TfoCreateDatabase"),
                 {}, [](WindowHost &host, const WindowPreset *) {
                     TfoAbsDMBasis *dm = host.DataModule();
                     if (!dm)
                         return 0;
                     const TfoAbsBasis &opener = host.Opener();
                     const TDBWerkzeugErgebnis ergebnis = runDatabaseTool(
                         *dm, opener.RecBenutzer.Benutzer, opener.RecSystemEinstellungen.DBPfad,
                         DatenbankErstellenWerkzeug(dm->Connection()->Database(), [&host, dm] {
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
    // Mode 1 is the list at program start: only where the tenant's settings ask for it, and
    // shown only when something is due.
    registry.Add(QStringLiteral("acAnzeigeTerminListe"), QStringLiteral("TfoTerminListe"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     const bool autostart = preset && preset->Mode == 1;
                     TRecEinstellungenTerminliste werte;
                     if (autostart) {
                         const tuMandant *mandant = host.Opener().Mandant;
                         tuEinstellungen(host.Connection())
                             .GetTerminlisteAutostart(mandant ? mandant->Rec.Mandant : 0, werte);
                         if (!werte.Anzeigen)
                             return 0;
                     }
                     TfoTerminListe window(host.Session(), host.Connection(), &host.Opener());
                     window.LoadFormState(true);
                     if (autostart) {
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
