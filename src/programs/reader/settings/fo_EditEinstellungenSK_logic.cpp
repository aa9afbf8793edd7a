/*
 * Decides without any control which card reader to preselect and which settings entries keep the
 * window from saving, leaving the caller to show the result.
 */
#include "fo_EditEinstellungenSK_logic.h"

#include "un_FehlertexteSK.h"

#include <QDir>
#include <QFileInfo>

QString chooseCardReader(const QStringList &leser, const QString &gespeichert)
{
    if (leser.contains(gespeichert))
        return gespeichert;
    return leser.isEmpty() ? QString() : leser.first();
}

QList<EinstellungFehlerSK> checkReaderSettings(const TEinstellungen &e)
{
    QList<EinstellungFehlerSK> fehler;
    if (e.ServerKopieren == 1) {
        // An empty folder name is caught first, so one entry never yields both 215 and 216.
        if (e.ServerVerzeichnis.trimmed().isEmpty())
            fehler.append({MessageTextSK(215), EinstellungFeldSK::ServerVerzeichnis});
        else if (!QFileInfo(e.ServerVerzeichnis).isDir())
            fehler.append({MessageTextSK(216), EinstellungFeldSK::ServerVerzeichnis});
    }
    if (e.EMailVersand == 1) {
        // Only type 1 needs a server name: with dispatch ticked, type 0 and all mail fields empty,
        // the findings are 71, then 72.
        if (e.EMailTyp == 1 && e.EMailServer.trimmed().isEmpty())
            fehler.append({MessageTextSK(70), EinstellungFeldSK::EMailServer});
        if (e.EMailAbsender.trimmed().isEmpty())
            fehler.append({MessageTextSK(71), EinstellungFeldSK::EMailAbsender});
        if (e.EMailEmpfaenger.trimmed().isEmpty())
            fehler.append({MessageTextSK(72), EinstellungFeldSK::EMailEmpfaenger});
    }
    return fehler;
}
