#include "fleetboard_settings_logic.h"

#include "Errcode.h"
#include "FleetBoardTools.h"
#include "un_Fehlertexte.h"

FBConnectionParam FleetboardVerbindung(const TRecMandantFleetboard &rec, int timeoutMs)
{
    FBConnectionParam c;
    c.Fleetname = rec.Flottenname;
    c.URL = rec.WebURL.trimmed();
    c.SubURL = rec.WebSubURL.trimmed();
    c.Port = rec.WebPort;
    c.User = rec.WebUser;
    c.Password = rec.WebPasswort;
    c.Protocol = rec.WebProtokoll == 0 ? 1 : 0;
    c.ProxyAddress = rec.WebProxyIPAdresse;
    c.ProxyPort = rec.WebProxyPort;
    c.ProxyUser = rec.WebProxyUser;
    c.ProxyPassword = rec.WebProxyPasswort;
    c.TimeoutMs = timeoutMs;
    return c;
}

int TesteVerbindung(const TRecMandantFleetboard &rec, const TSoapNamespaces &namespaces,
                    int timeoutMs, QString &text)
{
    FleetBordDownloadData session(namespaces);
    const int rc = session.TestConnection(FleetboardVerbindung(rec, timeoutMs));
    text = session.ErrorText();
    if (rc != 0 && text.isEmpty() && rc < 1000000)
        text = ErrorCodeText(rc);
    return rc;
}

std::vector<FleetboardEingabeFehler>
PruefeEingaben(THvbConnection *connection, const FleetboardEingaben &e, bool mitTest,
               const std::function<int(const TRecMandantFleetboard &, QString &)> &test)
{
    std::vector<FleetboardEingabeFehler> f;
    if (e.Rec.Flottenname.trimmed().isEmpty()) {
        f.push_back({MessageText(359), QStringLiteral("edFlottenname")});
    } else if (e.EditMode == 1) {
        tuMandantFleetboard t(connection);
        if (t.LeseFlotte(e.Rec.Mandant, e.Rec.Flottenname) > 0)
            f.push_back({MessageText(360), QStringLiteral("edFlottenname")});
    }
    // Compared exactly: letter case counts.
    if (e.Rec.WebPasswort != e.PasswortWiederholung)
        f.push_back({MessageText(362), QStringLiteral("edWebPasswort2")});
    if (e.Rec.WebProxyPasswort != e.ProxyPasswortWiederholung)
        f.push_back({MessageText(363), QStringLiteral("edWebProxyPasswort2")});
    if (f.empty() && mitTest && e.Rec.Aktiv == 1 && test) {
        QString text;
        if (test(e.Rec, text) != 0)
            f.push_back({MessageText(364, {text}), QStringLiteral("edWebURL")});
    }
    return f;
}

int saveFleetboard(THvbConnection *connection, FleetboardEingaben &e, const QString &benutzer,
                   TDateTime jetzt, QString &fehler)
{
    tuMandantFleetboard t(connection);
    t.InitSatz();
    t.Rec = e.Rec;
    t.Rec.WebBackup = 0;
    t.Rec.WebMandant = 0;
    if (e.EditMode == 1) {
        t.Rec.ErfDatum = jetzt;
        t.Rec.ErfBenutzer = benutzer;
        t.Rec.UpdDatum = jetzt;
        t.Rec.UpdBenutzer = benutzer;
        t.ID = 0;
        t.InsertSatz();
    } else {
        t.Rec.UpdDatum = jetzt;
        t.Rec.UpdBenutzer = benutzer;
        t.ID = e.ID;
        t.UpdateSatz();
    }
    if (t.GetFehlercode() != 0) {
        fehler = QStringLiteral("(%1) %2").arg(t.GetFehlercode()).arg(t.GetFehlertext());
        return 0;
    }
    e.Rec = t.Rec;
    e.ID = t.ID;
    e.EditMode = 0;
    return t.ID;
}
