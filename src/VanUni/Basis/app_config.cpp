#include "app_config.h"

#include "VersionInfo.h"
#include "db_params.h"
#include "sql_dialect.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

QString WithSeparator(const QString &folder)
{
    return folder.isEmpty() || IsSeparator(folder.back()) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString EmbeddedDatabaseFileName()
{
    return QStringLiteral("drovana.") + SqlDialect::embedded().databaseFileSuffix();
}

bool CheckDBParam(const TRecSystemEinstellungen &einstellungen)
{
    const TRecDBParam &p = einstellungen.DBParam;
    const SqlDialect &dialect = SqlDialect::forKind(p.DB);
    if (!dialect.has(SqlDialect::Capability::SuiteDatabase))
        return false;
    if (dialect.has(SqlDialect::Capability::Embedded))
        return p.Pfad.contains(QStringLiteral("//")) ||
               (!p.Pfad.isEmpty() &&
                QFileInfo(QDir(p.Pfad).filePath(EmbeddedDatabaseFileName())).isFile());
    // A database file on a server: on this machine's server the file must be there.
    if (dialect.has(SqlDialect::Capability::FileDatabase))
        return !p.Server.trimmed().isEmpty() &&
               (p.Server.trimmed().toUpper() != QStringLiteral("LOCALHOST") ||
                (!p.Datenbank.isEmpty() && QFileInfo(p.Datenbank).isFile()));
    return true;
}

QString ExpandProgramPath(const QString &path)
{
    const bool network = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    // On this system an absolute path starts with a separator; it is not made relative either.
    if (network || path.contains(QLatin1Char(':')) || QDir::isAbsolutePath(path))
        return path;
    return WithSeparator(GetProgramDir()) + path;
}

QString GetProgramSubDir(const QString &name)
{
    return WithSeparator(WithSeparator(GetProgramDir()) + name);
}

QString GetLngDir()
{
    return GetProgramSubDir(QStringLiteral("lng"));
}

QString GetPathRoot(const QString &path, bool mitBackslash)
{
    QString root;
    if (path.size() >= 2 && path[1] == u':') {
        root = path.left(2);
    } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        qsizetype end = 2;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        root = path.left(end);
    }
    if (mitBackslash && !root.isEmpty())
        root += path.size() >= 2 && path[0] == u'/' ? QLatin1Char('/') : QLatin1Char('\\');
    return root;
}

QString GetMandantText(int mandant, const QString &name)
{
    return QStringLiteral("(%1) %2").arg(mandant, 4, 10, QLatin1Char('0')).arg(name);
}

QString PlayResSound(const QString &fileName)
{
    const QString path = QDir(GetResDir()).filePath(fileName);
    if (!QFileInfo(path).isFile())
        return QFileInfo(fileName).completeBaseName();
    // One player for the program, owned by the application; it plays once the file is loaded.
    static QPointer<QSoundEffect> player;
    if (!player)
        player = new QSoundEffect(QCoreApplication::instance());
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
    return path;
}

QString ComparableVersion(const QString &version)
{
    QString v = version;
    v.remove(QStringLiteral(" beta"));
    const qsizetype nul = v.indexOf(QChar(0));
    if (nul >= 0)
        v.truncate(nul);
    QString result;
    for (const QString &part : v.split(QLatin1Char('.')))
        result += part.rightJustified(3, QLatin1Char('0'), true);
    return result;
}

bool IsNewerVersion(const QString &candidate, const QString &current)
{
    return ComparableVersion(candidate) > ComparableVersion(current);
}

QString NewerProgramInDBDir(const QString &version, bool aktiv)
{
    const QString dbDir = GetDBPfad();
    const QString programDir = GetProgramDir();
    if (QDir::cleanPath(dbDir).toUpper() == QDir::cleanPath(programDir).toUpper() || !aktiv)
        return QString();
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString candidate = QDir(dbDir).filePath(executable);
    if (executable.isEmpty() || !QFileInfo(candidate).isFile())
        return QString();
    THVersionInfo info;
    if (!GetVersionInfo(candidate, info) || info.Status != 0)
        return QString();
    return IsNewerVersion(info.FileVersion, version) ? candidate : QString();
}
