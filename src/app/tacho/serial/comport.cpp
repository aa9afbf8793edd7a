/*
 * Finds the serial device for a COM number: a non-blank entry in the settings file wins, otherwise
 * the port scan decides.
 */
#include "comport.h"

#include "Serial.h"
#include "settings_file.h"

QString ComPortGeraet(int port)
{
    if (port < 1 || port > 255)
        return QString();
    const QString gesetzt =
        ReadIniString(QStringLiteral("COMPorts"), QStringLiteral("COM%1").arg(port), QString());
    if (!gesetzt.trimmed().isEmpty())
        return gesetzt.trimmed();
    TCustomSerial::DetectComPorts(99);
    return TCustomSerial::PortDevice(port);
}
