#include "mail_window_pickers.h"

#include "fo_AuswahlArchivdateien.h"
#include "fo_EMailVersand.h"
#include "window_registry.h"

void WireAddressPicker(TfoEMailVersand &mail, WindowHost &host)
{
    mail.OnAdresseWaehlen = [&mail, &host] {
        WindowPreset preset;
        preset.Opener = &mail;
        return host.RunWindow(QStringLiteral("foAdressenUebersicht"), preset).value_or(0);
    };
}

void WireRecordSelection(TfoAuswahlArchivdateien &window, WindowHost &host)
{
    window.OnStammsatzauswahl = [&window, &host](bool fahrer, QString &ids) {
        WindowPreset preset;
        preset.Opener = &window;
        preset.Mode = fahrer ? 0 : 1;
        preset.Selection.Text = ids;
        preset.OnChosen = [&ids](const QString &chosen) { ids = chosen; };
        return host.RunWindow(QStringLiteral("foStammsatzauswahl"), preset).value_or(0) == 1;
    };
}
