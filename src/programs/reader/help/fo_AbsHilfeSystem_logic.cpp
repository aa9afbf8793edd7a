#include "fo_AbsHilfeSystem_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upCodepage.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QProcess>

namespace {

QString seite(const QString &basis)
{
    if (QFileInfo(basis + QStringLiteral(".htm")).isFile())
        return basis + QStringLiteral(".htm");
    if (QFileInfo(basis + QStringLiteral(".html")).isFile())
        return basis + QStringLiteral(".html");
    return QString();
}

bool erklaert(const QMetaObject *mo, const QString &name)
{
    // The controls a form class declares as its own properties (as the base forms do).
    const QByteArray latin = name.toLatin1();
    const int p = mo->indexOfProperty(latin.constData());
    if (p >= mo->propertyOffset())
        return true;
    for (int i = mo->classInfoOffset(); i < mo->classInfoCount(); ++i) {
        const QMetaClassInfo info = mo->classInfo(i);
        if (qstrcmp(info.name(), "HelpControls") != 0)
            continue;
        const QStringList namen = QString::fromLatin1(info.value()).split(QLatin1Char(','));
        for (const QString &n : namen)
            if (n.trimmed() == name)
                return true;
    }
    return false;
}

bool sicher(const QString &teil)
{
    return !teil.isEmpty() && teil != QStringLiteral(".") && teil != QStringLiteral("..") &&
           !teil.contains(QLatin1Char('/')) && !teil.contains(QLatin1Char('\\'));
}

} // namespace

QString HilfeSeite(const QString &hilfeOrdner, const QString &programm, const QString &klasse,
                   const QString &name, bool standard)
{
    const QDir h(hilfeOrdner);
    const QString etc = QStringLiteral("etc");
    if (sicher(klasse) && sicher(name)) {
        for (const QString &b :
             {h.filePath(programm + QLatin1Char('/') + klasse + QLatin1Char('/') + name),
              h.filePath(etc + QLatin1Char('/') + klasse + QLatin1Char('/') + name),
              h.filePath(etc + QLatin1Char('/') + name)}) {
            const QString s = seite(b);
            if (!s.isEmpty())
                return s;
        }
    }
    if (sicher(klasse)) {
        const QString s =
            seite(h.filePath(programm + QLatin1Char('/') + klasse + QStringLiteral("/index")));
        if (!s.isEmpty())
            return s;
    }
    return standard ? HilfeStandardseite(hilfeOrdner) : QString();
}

QString HilfeStandardseite(const QString &hilfeOrdner)
{
    return seite(QDir(hilfeOrdner).filePath(QStringLiteral("etc/msg/msg0000")));
}

QString HilfeKlasse(const QMetaObject *form, const QString &name)
{
    if (!form)
        return QString();
    QString klasse = QString::fromLatin1(form->className());
    for (const QMetaObject *mo = form; mo; mo = mo->superClass())
        if (erklaert(mo, name))
            klasse = QString::fromLatin1(mo->className());
    return klasse;
}

QString HilfeCaption(const QString &titel, const QString &pfad)
{
    QString rest = pfad;
    QString caption = QStringLiteral("%1 (%2)").arg(titel, rest);
    while (caption.size() > 60 && !rest.isEmpty()) {
        rest = rest.mid(1);
        caption = QStringLiteral("%1 (...%2)").arg(titel, rest);
    }
    return caption;
}

QString HilfeNeueSeite(const QString &hilfeOrdner, const QString &programm, const QString &klasse,
                       const QString &name)
{
    if (!sicher(klasse) || !sicher(name))
        return QString();
    return QDir(hilfeOrdner)
        .filePath(programm + QLatin1Char('/') + klasse + QLatin1Char('/') + name +
                  QStringLiteral(".htm"));
}

QString HilfeTitel(const QString &caption, const QString &name)
{
    if (!caption.isEmpty())
        return caption;
    for (int i = 0; i < name.size(); ++i)
        if (name.at(i).isUpper())
            return name.mid(i);
    return name;
}

QString HilfeKontrolle(const QString &caption, const QString &bez, const QString &name)
{
    const QString t = !caption.isEmpty() ? caption : !bez.isEmpty() ? bez : name;
    return t.size() > 2 ? t.mid(2) : t;
}

QByteArray HilfeVorlage(TDateTime heute, const QString &titel, const QString &appTitel,
                        const QString &kontrolle)
{
    const QStringList zeilen = {
        QStringLiteral("<html>"),
        QStringLiteral("  <head>"),
        QStringLiteral("    <meta name=\"GENERATOR\" content=\"DRO|VANA Hilfesystem\">"),
        QStringLiteral("    <meta name=\"DATE\" content=\"#DATE#\">"),
        QStringLiteral("    <title>#TITLE#</title>"),
        QStringLiteral("  </head>"),
        QStringLiteral("  <body>"),
        QStringLiteral("    <b><u><font face=\"Arial,Helvetica\">#APPTITLE#:</font></u></b>"),
        QStringLiteral("    <p><b><u><font face=\"Arial,Helvetica\">#CONTROL#:</font></u></b>"),
        QStringLiteral("    <p><font face=\"Arial,Helvetica\">\"Text\"</font>"),
        QStringLiteral("  </body>"),
        QStringLiteral("</html>"),
    };
    QString text;
    for (const QString &z : zeilen)
        text += z + QStringLiteral("\r\n");
    text.replace(QStringLiteral("#DATE#"),
                 FormatDateTimePattern(QStringLiteral("dd.mm.yy"), heute));
    text.replace(QStringLiteral("#TITLE#"), titel);
    text.replace(QStringLiteral("#APPTITLE#"), appTitel);
    text.replace(QStringLiteral("#CONTROL#"), kontrolle);
    return StrToWindows1252(text);
}

QString HilfeEditorStandard()
{
    return QStringLiteral("xdg-open %d");
}

QStringList HilfeEditorBefehl(const QString &befehl, const QString &pfad)
{
    QStringList teile = QProcess::splitCommand(befehl);
    for (QString &t : teile) {
        QString neu;
        for (int i = 0; i < t.size(); ++i) {
            if (t.at(i) != u'%' || i + 1 >= t.size()) {
                neu += t.at(i);
                continue;
            }
            const QChar c = t.at(++i);
            if (c == u'd' || c == u'D')
                neu += pfad;
            else
                neu += c;
        }
        t = neu;
    }
    return teile;
}
