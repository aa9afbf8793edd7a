/*
 * Writes and accepts logbook rows and finds the folders of the import and of the PDA program.
 * InsertMeldung leaves its stamp in DatumZeit, and AkzeptiereMeldung uses that stamp with the
 * other members to find the row, so the members must not change between the two calls. Both keep
 * their prepared statement for the life of the object. The drive search collects the roots of
 * removable volumes and hands them to the second form, which tests them in sorted order.
 */
#include "tu_Logbuch.h"

#include "settings_file.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

tuLogbuch::tuLogbuch(THvbConnection *connection) : m_connection(connection) {}

tuLogbuch::~tuLogbuch() = default;

// Creates the query on the first call and returns the same one afterwards. The SQL text is ignored
// once the slot is filled, so each slot must belong to one fixed statement. Without a connection
// the query is opened by database name instead.
THvbQuery &tuLogbuch::Query(std::unique_ptr<THvbQuery> &slot, const QString &sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        if (m_connection)
            slot->SetConnection(m_connection);
        else
            slot->SetDatabaseName(QStringLiteral("dbHVABS"));
        slot->SetSQL(sql);
    }
    return *slot;
}

bool tuLogbuch::InsertMeldung()
{
    THvbQuery &q = Query(
        m_insert, QStringLiteral("Insert into LOGBUCH ( DatumZeit, Mandant, Benutzer, Bereich, "
                                 "Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum )"
                                 " values ( :DatumZeit, :Mandant, :Benutzer, :Bereich, :Meldung, "
                                 ":Stufe, :Akzeptiert, :AkzeptVon, :AkzeptDatum )"));
    // The member keeps the stamp as the database stores it, so that it finds the row again:
    // whole milliseconds, and whole seconds where the engine keeps no fraction.
    const double now = HvbMain::QDateTimeToDateTime(HvbMain::DateTimeToQDateTime(Now()));
    q.ParamByName(QStringLiteral("DatumZeit")).SetAsDateTime(now);
    const THvbConnection *connection = q.Connection();
    // Set before the statement runs, so the member changes even when the insert fails. A query
    // without a connection object has no dialect to ask, and the millisecond value is kept.
    DatumZeit = connection ? connection->dialect().storedDateTime(now) : now;
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(Benutzer.left(10));
    q.ParamByName(QStringLiteral("Bereich")).SetAsString(Bereich.left(30));
    q.ParamByName(QStringLiteral("Meldung")).SetAsString(Meldung.left(256));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(Stufe);
    // A new row starts unaccepted whatever the Akzeptiert, AkzeptVon and AkzeptDatum members hold.
    q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("AkzeptVon")).SetAsString(QString());
    q.ParamByName(QStringLiteral("AkzeptDatum")).SetAsDateTime(0);
    return q.ExecSQL();
}

// The caller fills Akzeptiert, AkzeptVon and AkzeptDatum first, since they supply the new values.
// True means that the statement ran; whether a row matched is not reported.
bool tuLogbuch::AkzeptiereMeldung()
{
    THvbQuery &q =
        Query(m_accept, QStringLiteral("Update LOGBUCH Set Akzeptiert = :Akzeptiert, AkzeptVon = "
                                       ":AkzeptVon, AkzeptDatum = :AkzeptDatum"
                                       " Where DatumZeit = :DatumZeit and Mandant = :Mandant and "
                                       "Benutzer = :Benutzer and Bereich = :Bereich"
                                       " and Meldung = :Meldung and Stufe = :Stufe "));
    q.ParamByName(QStringLiteral("DatumZeit")).SetAsDateTime(DatumZeit);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    // The texts are cut to the same lengths as in InsertMeldung. A message of 300 characters was
    // stored with 256, so comparing the full text would not find its row.
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(Benutzer.left(10));
    q.ParamByName(QStringLiteral("Bereich")).SetAsString(Bereich.left(30));
    q.ParamByName(QStringLiteral("Meldung")).SetAsString(Meldung.left(256));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(Stufe);
    q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(Akzeptiert);
    q.ParamByName(QStringLiteral("AkzeptVon")).SetAsString(AkzeptVon.left(10));
    q.ParamByName(QStringLiteral("AkzeptDatum")).SetAsDateTime(AkzeptDatum);
    return q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------
QString GetImportVerzeichnis()
{
    // The import folder of the import windows and the first start ("Import"): on a file system
    // that tells the cases apart, "import" would be a second one beside it.
    return AddBackslash(ProgramDataDir() + QStringLiteral("Import"));
}

QString GetPDAVerzeichnis(const QString &base)
{
    return AddBackslash(AddBackslash(base) + QStringLiteral("hvpda"));
}

QString GetPDADatVerzeichnis(const QString &base)
{
    return AddBackslash(GetPDAVerzeichnis(base) + QStringLiteral("dat"));
}

bool PDAProgrammVorhanden(const QString &root)
{
    // A volume that cannot be read counts as not holding the program.
    return !root.isEmpty() &&
           QFileInfo(GetPDAVerzeichnis(root) + QStringLiteral("hvpda.exe")).isFile();
}

bool SuchePDALaufwerk(const QStringList &roots, QString &drive, QString &folder)
{
    // Sorts a copy, so the caller's list keeps its order and the result does not depend on the
    // order of mounting. If both /media/b and /media/a hold the program, /media/a is returned.
    QStringList sorted = roots;
    std::sort(sorted.begin(), sorted.end());
    for (const QString &root : sorted)
        if (PDAProgrammVorhanden(root)) {
            drive = root;
            folder = GetPDAVerzeichnis(root);
            return true;
        }
    return false;
}

bool SuchePDALaufwerk(QString &drive, QString &folder)
{
    // Removable volumes: block devices that the kernel marks removable (USB sticks, cards).
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Resolves links to the real device node. Sources that are no existing file, as with
        // virtual file systems, give an empty path and drop out at the next test.
        QString device = QFileInfo(QString::fromLocal8Bit(volume.device())).canonicalFilePath();
        if (!device.startsWith(QStringLiteral("/dev/")))
            continue;
        // Skips the five characters of "/dev/", so "/dev/sdb1" becomes "sdb1", the name of its
        // entry in sysfs.
        QString name = device.mid(5);
        // A partition's removable flag is its disk's: sda1 -> sda, mmcblk0p1 -> mmcblk0.
        QString sys = QStringLiteral("/sys/class/block/%1").arg(name);
        // Only partitions have this file; a disk without partitions is asked directly. The link
        // must be resolved before going up: the real path ends in "sdb/sdb1", whose parent is the
        // disk, while the parent of the link's own path is the class folder.
        if (QFile::exists(sys + QStringLiteral("/partition")))
            sys = QFileInfo(sys).canonicalFilePath() + QStringLiteral("/..");
        // The kernel ends the value with a line break, hence the trimming. A flag that cannot be
        // opened counts as not removable.
        QFile flag(sys + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
            roots << volume.rootPath();
    }
    return SuchePDALaufwerk(roots, drive, folder);
}
