#pragma once

// The backup zip: written under a temporary name and renamed when complete, listed for the
// content window, and extracted only after every member was found harmless.

#include "database_backup.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/** A file that goes into the zip and its member name ("/" separated, relative). */
struct BackupZipMember
{
    QString SourceFile;
    QString Name;
};

/**
 * Writes the members into zipFile (readable by its owner alone), deflated at `level` (3 unless
 * asked: the higher levels take two to four times as long for a few per cent of a backup's size).
 * The zip is built as
 * "<zipFile>.part" and renamed to zipFile only when it is complete, so that an interrupted run
 * leaves no zip that looks whole; the part and the file libzip writes it through
 * ("<zipFile>.part.XXXXXX") are the owner's alone from their creation. progress receives members
 * done and their total; false from it cancels. The step "backup-zip-writing" (see stop_step.h)
 * lies in the writing of the members.
 */
BackupOutcome WriteBackupZip(const QString &zipFile, const std::vector<BackupZipMember> &members,
                             const std::function<bool(int done, int total)> &progress = {},
                             int level = 3);

/**
 * Removes what a killed or failed writing of backup zips left in the folder: files named
 * "DROVANA_*.zip.part" and libzip's "DROVANA_*.zip.part.XXXXXX" (no link, no folder). Gives the
 * names removed.
 */
QStringList RemoveBackupZipLeftovers(const QString &directory);

/** The file members of the zip (no directories); false with error when it cannot be read. */
bool ListBackupZip(const QString &zipFile, QStringList &members, QString &error);

/** How much a restored zip may unpack. */
struct BackupZipLimits
{
    qint64 MaxMemberBytes = qint64(16) * 1024 * 1024 * 1024;
    qint64 MaxTotalBytes = qint64(64) * 1024 * 1024 * 1024;
    qint64 MaxMembers = 1000000;
};

/**
 * Checks every member before anything is extracted: a relative name without ".." parts, no
 * link, sizes within the limits and within the free space below base.
 */
BackupOutcome CheckBackupZip(const QString &zipFile, const QString &baseDir,
                             const BackupZipLimits &limits = {});

/**
 * Extracts the members that wanted accepts below baseDir (after CheckBackupZip); programs (by
 * name or execute permission) are never extracted. Each file is written for its owner alone
 * (mode 0600, missing folders 0700) under a temporary name and renamed over its target when it
 * is complete; its contents are checked against the zip's checksum on the way. extracted
 * receives the member names in the order they were written.
 */
BackupOutcome ExtractBackupZip(const QString &zipFile, const QString &baseDir,
                               const std::function<bool(const QString &member)> &wanted,
                               QStringList &extracted, const BackupZipLimits &limits = {});

/**
 * The same, with the target file of each member chosen by targetOf (absolute; empty: the
 * member is not extracted). spaceDir is where the free space for all of them is looked for.
 */
BackupOutcome ExtractBackupZipTo(const QString &zipFile, const QString &spaceDir,
                                 const std::function<QString(const QString &member)> &targetOf,
                                 QStringList &extracted, const BackupZipLimits &limits = {});
