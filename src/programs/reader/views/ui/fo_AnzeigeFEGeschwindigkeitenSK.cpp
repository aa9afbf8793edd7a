/*
 * Shows the main program's speed display under the reduced reader's caption, with loading and
 * saving of window properties switched off.
 */
#include "fo_AnzeigeFEGeschwindigkeitenSK.h"

TfoAnzeigeFEGeschwindigkeitenSK::TfoAnzeigeFEGeschwindigkeitenSK(const TEinstellungen &e,
                                                                 QWidget *parent)
    : TfoAnzeigeFEGeschwindigkeiten(WindowSession(), parent), m_einstellungen(e)
{
    setObjectName(QStringLiteral("foAnzeigeFEGeschwindigkeitenSK"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
}

int TfoAnzeigeFEGeschwindigkeitenSK::Execute()
{
    // The edition name is put into the caption before the inherited Execute shows the window.
    setWindowTitle(ErsetzeEditionsname(
        m_einstellungen.Edition,
        QStringLiteral("DRO|VANA-WebClient Anzeige Geschwindigkeitsdaten [02052]")));
    return TfoAnzeigeFEGeschwindigkeiten::Execute();
}
