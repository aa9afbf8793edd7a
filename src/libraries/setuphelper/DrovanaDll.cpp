#include "DrovanaDll.h"

#include "DebugOutput.h"
#include "VersionInfo.h"

#include <QFileInfo>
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
    p.Von = SupervisorVon;
    p.Bis = SupervisorBis;
    p.UfwDatei = ordner + QLatin1Char('/') + p.Dienst + QStringLiteral(".ufw");
    p.FirewalldDatei = ordner + QLatin1Char('/') + p.Dienst + QStringLiteral(".firewalld.xml");
    const QString ports = QStringLiteral("%1:%2/tcp").arg(SupervisorVon).arg(SupervisorBis);
    const QString beschreibung = QStringLiteral("%1 (%2), database supervisor ports %3-%4")
                                     .arg(p.Name, Zeile(info.fileName()))
                                     .arg(SupervisorVon)
                                     .arg(SupervisorBis);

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
    w.writeAttribute(QStringLiteral("port"),
                     QStringLiteral("%1-%2").arg(SupervisorVon).arg(SupervisorBis));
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
