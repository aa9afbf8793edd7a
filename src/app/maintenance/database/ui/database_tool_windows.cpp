#include "database_tool_windows.h"

#include "db_tools.h"
#include "fo_AuswahlArchivdateien.h"
#include "fo_DBReset.h"
#include "fo_DM.h"
#include "fo_Datenbank.h"
#include "fo_Datenbankreorganisation.h"
#include "fo_EMailVersand.h"
#include "fo_EditMandant_logic.h"
#include "fo_GetTableSize.h"
#include "mail_window_pickers.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "un_BackupWeb.h"
#include "window_registry.h"

#include <QApplication>

namespace {

/**
 * Runs a database tool of the options menu in the common frame (no other user, the question,
 * the database exclusive, the maintenance marker) for the opener's user and database folder.
 */
void runTool(WindowHost &host, const std::function<TDBWerkzeug(TfoAbsDMBasis &)> &tool)
{
    TfoAbsDMBasis *dm = host.DataModule();
    if (!dm)
        return;
    const TfoAbsBasis &opener = host.Opener();
    runDatabaseTool(*dm, opener.RecBenutzer.Benutzer, opener.RecSystemEinstellungen.DBPfad,
                    tool(*dm));
}

} // namespace

void RegisterDatabaseToolWindows(WindowRegistry &registry)
{
    // The database tools of the options menu: no window of their own (their questions and
    // notes only), each in the common frame.
    registry.Add(QStringLiteral("mmExtrasReorgTabellen"), QString(), {},
                 [](WindowHost &host, const WindowPreset *) {
                     runTool(host, &TabellenAktualisierenWerkzeug);
                 });
    registry.Add(
        QStringLiteral("mmExtrasDatenbankKomprimieren"), QString(), {},
        [](WindowHost &host, const WindowPreset *) { runTool(host, &KomprimierenWerkzeug); });
    registry.Add(
        QStringLiteral("mmExtrasDatenbankReparieren"), QString(), {},
        [](WindowHost &host, const WindowPreset *) { runTool(host, &ReparierenWerkzeug); });
    registry.Add(QStringLiteral("mmExtrasStandardtexte"), QString(), {},
                 [](WindowHost &host, const WindowPreset *) {
                     auto *dm = dynamic_cast<TfoDM *>(host.DataModule());
                     if (!dm)
                         return;
                     runTool(host, [dm](TfoAbsDMBasis &) {
                         return StandardtexteWerkzeug(*dm, [](bool arbeitet) {
                             if (arbeitet)
                                 QApplication::setOverrideCursor(Qt::WaitCursor);
                             else
                                 QApplication::restoreOverrideCursor();
                         });
                     });
                 });
    // The check of the chart-disc tables, whose window its area registered by name.
    registry.Add(QStringLiteral("mmExtrasSchaublattUpdate"), QStringLiteral("TfoSchaublattUpdate"),
                 {}, [](WindowHost &host, const WindowPreset *) {
                     runTool(host, [&host](TfoAbsDMBasis &) {
                         return SchaublattUpdateWerkzeug(
                             [&host] { host.RunWindow(QStringLiteral("foSchaublattUpdate"), {}); });
                     });
                 });
    // The database window of the file menu, which the main window runs; 1 when it saved new
    // parameters or changed the database (the main window then takes the new settings over).
    registry.AddWindow(QStringLiteral("foDatenbank"), QStringLiteral("TfoDatenbank"),
                       [](WindowHost &host, const WindowPreset *) {
                           bool gespeichert = false;
                           host.RunModal([&host, &gespeichert] {
                               TfoDatenbank dialog(host.DataModule(), 3);
                               const TfoAbsBasis &opener = host.Opener();
                               dialog.Skin = opener.RecBenutzer.Layout;
                               dialog.Saturation = opener.RecBenutzer.Saturation;
                               dialog.HueOffset = opener.RecBenutzer.HueOffset;
                               dialog.SetSystemEinstellungen(opener.RecSystemEinstellungen);
                               dialog.Execute();
                               gespeichert = dialog.Saved || dialog.Changed();
                           });
                           return gespeichert ? 1 : 0;
                       });
    registry.Add(QStringLiteral("acDateiDBReorg"), QStringLiteral("TfoDatenbankreorganisation"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     if (!host.DataModule())
                         return 0;
                     tuBenutzer users(host.Connection());
                     TfoDatenbankreorganisation window(host.Session(), *host.DataModule(), &users,
                                                       &host.Opener());
                     users.ID = window.RecBenutzer.ID;
                     users.Rec = window.RecBenutzer;
                     return window.Execute();
                 });
    registry.Add(QStringLiteral("acOptionenDBReset"), QStringLiteral("TfoDBReset"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     if (!host.DataModule())
                         return 0;
                     TfoDBReset window(host.Session(), *host.DataModule(), &host.Opener());
                     return window.Execute();
                 });
    // Hidden in the maintenance menu: the record size of one table.
    registry.Add(QStringLiteral("mmGetTableSize"), QStringLiteral("TfoGetTableSize"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     int result = 0;
                     host.RunModal([&] {
                         TfoGetTableSize window(host.Session(), host.Connection(), &host.Opener());
                         result = window.Execute();
                     });
                     return result;
                 });
    // Mode 0 hands the marked files to the e-mail window, mode 1 copies them.
    for (const auto &[action, mode] :
         {std::pair{"acSendenAnEMailEmpfaenger", 0}, std::pair{"acSendenAnDatenarchivierung", 1}})
        registry.Add(QString::fromLatin1(action), QStringLiteral("TfoAuswahlArchivdateien"), {},
                     [mode = mode](WindowHost &host, const WindowPreset *) {
                         int result = 0;
                         host.RunModal([&] {
                             TfoAuswahlArchivdateien window(host.Session(), host.Connection(), mode,
                                                            &host.Opener());
                             WireRecordSelection(window, host);
                             window.OnEMailVersand = [&host](TfoEMailVersand &mail) {
                                 mail.OnEinstellungen = [&host] {
                                     host.ShowSettings(QStringLiteral("rsAllgemein"));
                                 };
                                 WireAddressPicker(mail, host);
                                 mail.Execute();
                             };
                             result = window.Execute();
                         });
                         return result;
                     });
    // The tenant dialog's connection test runs on the program's shared client.
    SetWebBackupConnectionTest([](const TRecMandant &r) {
        WebBackupConnectionInfo info;
        QString session;
        return TestWebBackupConnection(
            r.WebURL.trimmed(), r.WebSubURL.trimmed(), r.WebUser.trimmed(), 5, info, session,
            r.WebProtokoll == 0, r.WebMandant, r.WebProxyPort, r.WebProxyPasswort, r.WebProxyUser,
            r.WebProxyIPAdresse, r.WebPort, r.WebPasswort);
    });
}
