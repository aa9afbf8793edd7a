#include "backup_window_hooks.h"

#include "fo_Datensicherung.h"
#include "fo_EMailVersand.h"
#include "mail_window_pickers.h"
#include "un_BackupWeb.h"

namespace {

// The application identifier of the backup's uploads.
constexpr int BackupApplicationIdentifier = 5;

} // namespace

void WireBackupWindow(TfoDatensicherung &window, THvbConnection *connection,
                      std::function<void()> onSettings, WindowHost *host)
{
    window.SetWebBackup([connection](const std::function<void(const QString &)> &log,
                                     const std::function<void(int)> &progress,
                                     const std::function<void()> &archivtabelle) {
        ThWebBackup web(BackupApplicationIdentifier, false);
        web.SetOnProgress([&progress](double percent) { progress(static_cast<int>(percent)); });
        const WebBackupLog lines = [&log](const QString &line, bool) { log(line); };
        if (web.LoadSelection(connection, true, 1, 0) < 0)
            return 6;
        QString session;
        if (const int result = web.Upload(session, lines); result != 0)
            return result;
        archivtabelle();
        return web.UpdateArchivtabelle(connection, lines);
    });
    window.SetMailSender(
        [connection, onSettings = std::move(onSettings),
         host](QWidget *parent, const QString &zip, const QString &subject, const QString &body) {
            const auto *opener = dynamic_cast<const TfoAbsBasis *>(parent);
            TfoEMailVersand mail(opener ? opener->session() : WindowSession(), connection, parent);
            if (opener)
                mail.SetBereich(opener->windowTitle());
            mail.SetAnhaengePackbar(false);
            mail.SetBetreff(subject);
            mail.SetAnhaenge(zip);
            mail.SetText(body);
            mail.OnEinstellungen = onSettings;
            if (host)
                WireAddressPicker(mail, *host);
            mail.Execute();
        });
}
