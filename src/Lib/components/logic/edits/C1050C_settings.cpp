/*
 * Reads the edits' layout settings from the section SYSTEM and keeps the last result for the whole
 * process. A source from ComponentFormatSource passes the current file name to
 * ReadEditFormatSettings, which parses again only when name, time or size differ from the cached
 * entry. All callers share that one entry, so its fields are touched only under its mutex.
 */
#include "C1050C_settings.h"

#include "settings_file.h"
#include "tu_hclasslib.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

QString GetComponentIniName()
{
    return GetIniFileName();
}

void SetComponentIniName(const QString &fileName)
{
    SetIniFileName(fileName);
}

namespace {

/** The settings last read, with the file's name, time and size when it was read. */
struct ReadCache
{
    QMutex lock;
    QString fileName;
    QDateTime modified;
    qint64 size = -1;
    EditFormatSettings settings;
};

ReadCache &Cache()
{
    static ReadCache cache;
    return cache;
}

EditFormatSettings ParseEditFormatSettings(const QString &fileName);

} // namespace

EditFormatSettings ReadEditFormatSettings(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    // Forms create dozens of edits at once: the file is parsed again only when it changed.
    ReadCache &cache = Cache();
    // Time and size are taken before parsing: a file written during the parse then differs from
    // the stored stamp and is read again at the next call.
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        const QMutexLocker guard(&cache.lock);
        if (cache.fileName == fileName && cache.modified == modified && cache.size == size)
            return cache.settings;
    }
    // Parsing runs without the lock, so two threads may both parse; the one that stores last wins.
    const EditFormatSettings settings = ParseEditFormatSettings(fileName);
    const QMutexLocker guard(&cache.lock);
    cache.fileName = fileName;
    cache.modified = modified;
    cache.size = size;
    cache.settings = settings;
    return settings;
}

namespace {

EditFormatSettings ParseEditFormatSettings(const QString &fileName)
{
    EditFormatSettings settings;
    // One read of the section per layout: the edits ask on every layout build.
    const QStringList lines = THVelmoraIni(fileName).ReadSectionValues(QStringLiteral("SYSTEM"));
    for (const QString &line : lines) {
        // Splits at the first "=": "TrennerDezimal = 2" gives the value "2", and further "=" signs
        // stay in the value. A repeated key keeps its last value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        const auto is = [&key](const char *name) {
            return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (is("DatumFormat"))
            settings.DatumFormat = value;
        else if (is("TrennerDatum"))
            settings.TrennerDatum = value;
        else if (is("TrennerZeit"))
            settings.TrennerZeit = value;
        else if (is("TrennerDatumZeit"))
            settings.TrennerDatumZeit = value;
        else if (is("TrennerDezimal"))
            settings.TrennerDezimal = value;
    }
    return settings;
}

} // namespace

EditFormatSource ComponentFormatSource()
{
    // The name is looked up at each call, so sources handed out earlier follow
    // SetComponentIniName.
    return [] { return ReadEditFormatSettings(GetComponentIniName()); };
}
