#include "DrovanaDll.h"

#include "DebugOutput.h"
#include "VersionInfo.h"
#include "tu_hclasslib.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <exception>

namespace {

/**
 * The TCP ports of the database supervisor (the first free one of them is taken); the module
 * compiles in only the base library, so they are repeated here (the tests compare).
 */
constexpr int SupervisorVon = 9090;
constexpr int SupervisorBis = 9999;

/** A text for one line of a profile: no line breaks, no brackets that end an INI section. */
QString Zeile(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c == u'[' || c == u']' || c == u'=')
            c = u' ';
    return text.simplified();
}

/** A shell word in single quotes. */
QString Wort(const QString &text)
{
    QString w = text;
    w.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + w + QLatin1Char('\'');
}

/**
 * What the suite's settings file beside the program makes the supervisor listen on: false when
 * only on loopback (the default), else the ports (System/SupervisorPort fixes one).
 */
bool LauschtImNetz(const QString &ordner, int *von, int *bis)
{
    *von = SupervisorVon;
    *bis = SupervisorBis;
    const QString ini = ordner + QStringLiteral("/drovana.ini");
    if (!QFileInfo::exists(ini))
        return false;
    const THVelmoraIni settings(ini);
    const QString system = QStringLiteral("System");
    // As the supervisor reads it: an IPv4 or IPv6 address, anything else means loopback.
    const QString adresse =
        settings.ReadString(system, QStringLiteral("SupervisorAdresse"), QString()).trimmed();
    static const QRegularExpression ipv4(
        QStringLiteral("^(25[0-5]|2[0-4]\\d|1?\\d?\\d)(\\.(25[0-5]|2[0-4]\\d|1?\\d?\\d)){3}$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
    const bool v4 = ipv4.match(adresse).hasMatch();
    const bool v6 = !v4 && ipv6.match(adresse).hasMatch();
    if ((!v4 && !v6) || (v4 && adresse.startsWith(QLatin1String("127."))) ||
        (v6 && (adresse == QLatin1String("::1") || adresse == QLatin1String("0:0:0:0:0:0:0:1"))))
        return false;
    bool zahl = false;
    const int port = settings.ReadString(system, QStringLiteral("SupervisorPort"), QString())
                         .trimmed()
                         .toInt(&zahl);
    if (zahl && port > 0 && port <= 65535)
        *von = *bis = port;
    return true;
}

bool Schreibe(const QString &datei, const QByteArray &inhalt)
{
    QSaveFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.commit();
}

} // namespace

namespace SetupHelper {

bool writeFirewallProfile(const QString &programm, TFirewallProfil &p)
{
    const QFileInfo info(programm);
    if (programm.isEmpty() || info.fileName().isEmpty())
        return false;
    p.Name = Zeile(GetVersionInfo(programm).FileDescription);
    if (p.Name.isEmpty() || p.Name.startsWith(QLatin1Char('<')))
        p.Name = Zeile(info.fileName());
    for (const QChar c : info.completeBaseName().toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_')
            p.Dienst += c;
    if (p.Dienst.isEmpty())
        p.Dienst = QStringLiteral("drovana");
    const QString ordner = info.absolutePath();
    const QFileInfo ordnerInfo(ordner);
    if (!ordnerInfo.isDir() || !ordnerInfo.isWritable())
        return false;
    p.UfwDatei = ordner + QLatin1Char('/') + p.Dienst + QStringLiteral(".ufw");
    p.FirewalldDatei = ordner + QLatin1Char('/') + p.Dienst + QStringLiteral(".firewalld.xml");
    if (!LauschtImNetz(ordner, &p.Von, &p.Bis)) {
        // The supervisor answers on loopback only: no port to open, and a profile of an earlier
        // setting that opened some goes.
        p.Von = p.Bis = 0;
        QFile::remove(p.UfwDatei);
        QFile::remove(p.FirewalldDatei);
        p.UfwDatei.clear();
        p.FirewalldDatei.clear();
        return true;
    }
    const QString bereich =
        p.Von == p.Bis ? QString::number(p.Von) : QStringLiteral("%1-%2").arg(p.Von).arg(p.Bis);
    const QString ports = p.Von == p.Bis ? QStringLiteral("%1/tcp").arg(p.Von)
                                         : QStringLiteral("%1:%2/tcp").arg(p.Von).arg(p.Bis);
    const QString beschreibung = QStringLiteral("%1 (%2), database supervisor ports %3")
                                     .arg(p.Name, Zeile(info.fileName()), bereich);

    QByteArray ufw = QByteArrayLiteral("[") + p.Name.toUtf8() + "]\n";
    ufw += "title=" + p.Name.toUtf8() + '\n';
    ufw += "description=" + beschreibung.toUtf8() + '\n';
    ufw += "ports=" + ports.toUtf8() + '\n';

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("service"));
    w.writeTextElement(QStringLiteral("short"), p.Name);
    w.writeTextElement(QStringLiteral("description"), beschreibung);
    w.writeStartElement(QStringLiteral("port"));
    w.writeAttribute(QStringLiteral("protocol"), QStringLiteral("tcp"));
    w.writeAttribute(QStringLiteral("port"), bereich);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();

    if (!Schreibe(p.UfwDatei, ufw) || !Schreibe(p.FirewalldDatei, xml))
        return false;
    p.Befehle = {
        QStringLiteral("install -m 0644 %1 /etc/ufw/applications.d/%2")
            .arg(Wort(p.UfwDatei), Wort(p.Dienst)),
        QStringLiteral("ufw allow %1").arg(Wort(p.Name)),
        QStringLiteral("install -m 0644 %1 /etc/firewalld/services/%2.xml")
            .arg(Wort(p.FirewalldDatei), p.Dienst),
        QStringLiteral("firewall-cmd --permanent --add-service=%1").arg(p.Dienst),
        QStringLiteral("firewall-cmd --reload"),
    };
    return true;
}

} // namespace SetupHelper

extern "C" int OpenFirewall(const char *path)
{
    try {
        if (!path)
            return -1;
        SetupHelper::TFirewallProfil profil;
        if (!SetupHelper::writeFirewallProfile(QString::fromLocal8Bit(path), profil))
            return -1;
        if (profil.Von == 0) {
            WriteDebug(QStringLiteral("OpenFirewall: ") + profil.Name +
                           QStringLiteral(": the database supervisor listens on loopback only "
                                          "(System/SupervisorAdresse): no port to open"),
                       1);
            return 0;
        }
        WriteDebug(QStringLiteral("OpenFirewall: ") + profil.UfwDatei + QStringLiteral(", ") +
                       profil.FirewalldDatei,
                   1);
        for (const QString &befehl : profil.Befehle)
            WriteDebug(QStringLiteral("OpenFirewall: ") + befehl, 1);
        return 0;
    } catch (const std::exception &) {
        return -1;
    } catch (...) {
        return -1;
    }
}
