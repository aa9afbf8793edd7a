#include "app_config.h"

#include "VersionInfo.h"
#include "db_params.h"
#include "res_sound.h"
#include "sql_dialect.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace {

using SoundInterfaceFunction = int (*)();
using PlaySoundFunction = void (*)(const QString &);

QMutex soundLock;
QString soundFolder;
/** Once loaded, the module stays: its player plays on after the call. */
PlaySoundFunction soundPlay = nullptr;
bool soundMissingTold = false;

/** The module's play function, loaded on the first call; nullptr when there is none. */
PlaySoundFunction SoundModule()
{
    const QMutexLocker locker(&soundLock);
    if (soundPlay)
        return soundPlay;
    // An absolute name: only the module folder is searched, no library path. A module that
    // could not be loaded is tried again with the next sound.
    const QString folder =
        soundFolder.isEmpty() ? QCoreApplication::applicationDirPath() : soundFolder;
    QLibrary library(QDir(folder).absoluteFilePath(QLatin1String(kSoundModuleName)));
    QString reason;
    if (library.load()) {
        const auto version =
            reinterpret_cast<SoundInterfaceFunction>(library.resolve(kSoundInterfaceExport));
        const auto play = reinterpret_cast<PlaySoundFunction>(library.resolve(kSoundPlayExport));
        if (version && play && version() == kSoundInterface)
            soundPlay = play; // QLibrary's destructor leaves the module loaded
        else
            reason = QStringLiteral("%1: not a sound module of interface %2")
                         .arg(library.fileName())
                         .arg(kSoundInterface);
    } else {
        reason = library.errorString();
    }
    if (!soundPlay && !soundMissingTold) {
        soundMissingTold = true; // told once per run, not for every sound
        qWarning().noquote() << "PlayResSound: no sound:" << reason;
    }
    return soundPlay;
}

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
    if (const PlaySoundFunction play = SoundModule())
        play(path);
    return path;
}

void SetSoundModuleFolder(const QString &folder)
{
    const QMutexLocker locker(&soundLock);
    soundFolder = folder;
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
