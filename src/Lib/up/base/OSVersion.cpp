#include "OSVersion.h"

#include <QRegularExpression>
#include <QSysInfo>

QString OSVersionName(int version)
{
    switch (version) {
    case osWin95:
        return QStringLiteral("Windows 95");
    case osWin98:
        return QStringLiteral("Windows 98");
    case osWin98SE:
        return QStringLiteral("Windows 98 SE");
    case osWinNT:
        return QStringLiteral("Windows NT");
    case osWinME:
        return QStringLiteral("Windows ME");
    case osWin2000:
        return QStringLiteral("Windows 2000");
    case osWinXP:
        return QStringLiteral("Windows XP");
    case osWin2003:
        return QStringLiteral("Windows Server 2003");
    case osWinVista:
        return QStringLiteral("Windows Vista");
    case osWin7:
        return QStringLiteral("Windows 7");
    default:
        return QStringLiteral("unbekannte OS-Version");
    }
}

TOSVersion GetOSVersion()
{
    return osUnknown; // none of the listed systems runs this build
}

int GetOSVersionCode()
{
    return int(GetOSVersion());
}

QString GetOSVersionText()
{
    QString text = OSVersionName(GetOSVersion());
    const QString pretty = QSysInfo::prettyProductName();
    if (!pretty.isEmpty())
        text += u' ' + pretty;
    // "6.1.0-18-amd64" gives major 6, minor 1, build 0.
    static const QRegularExpression version(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = version.match(QSysInfo::kernelVersion());
    if (m.hasMatch())
        text += QStringLiteral(" (%1.%2.%3)")
                    .arg(m.captured(1), m.captured(2),
                         m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    return text;
}
