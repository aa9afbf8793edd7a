#include "fo_RFIDLesen_logic.h"

#include "un_CTApi.h"

QByteArray RfidUidKommando()
{
    return QByteArray::fromHex("FFCA000000");
}

QByteArray RfidUidAusAntwort(const QByteArray &antwort)
{
    const qsizetype n = antwort.size();
    if (n <= 2 || n > RfidAntwortPuffer)
        return {};
    if (quint8(antwort.at(n - 2)) != 0x90 || quint8(antwort.at(n - 1)) != 0x00)
        return {};
    return antwort.left(n - 2);
}

QString RfidNummer(const QByteArray &uid)
{
    return QString::fromLatin1(uid.toHex()).toUpper();
}

QString readRfidNumber(TCTApi &api, int port)
{
    if (api.ConnectReader(port) != 0)
        return {};
    QByteArray antwort;
    const bool gesendet = api.Transmit(RfidUidKommando(), antwort, RfidAntwortPuffer) == 0;
    api.DisconnectReader();
    return gesendet ? RfidNummer(RfidUidAusAntwort(antwort)) : QString();
}
