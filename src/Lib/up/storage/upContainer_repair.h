#pragma once

// Recovery of a ZIP archive whose central directory is damaged or missing: the members are
// found by walking their local headers (PKWARE APPNOTE 6.3, section 4.3.7) from the start of
// the file, and a new archive is written from the members that are whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

/** One member found by its local header. */
struct ZipLocalMember
{
    QByteArray Name;            ///< the stored name, as raw bytes
    qsizetype HeaderOffset = 0; ///< where its local header begins
    qsizetype End = 0;          ///< just behind its data (and data descriptor)
    std::uint16_t VersionNeeded = 0;
    std::uint16_t Flags = 0;
    std::uint16_t Method = 0;
    std::uint16_t Time = 0;
    std::uint16_t Date = 0;
    std::uint32_t Crc = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t UncompressedSize = 0;
};

/** What a walk over the local headers found: the whole members and what could not be read. */
struct ZipLocalWalk
{
    std::vector<ZipLocalMember> Members;
    /** One text per member or stretch of bytes that could not be read, naming it. */
    QStringList Unreadable;
};

/**
 * Walks the local headers of an archive's bytes from the start. A member is whole when its
 * header, name and data (with the data descriptor its flags announce) lie inside the bytes;
 * bytes between members that hold no local header are skipped and named; the walk ends at the
 * central directory or at the end. Members that need ZIP64 are named, not taken.
 */
ZipLocalWalk WalkZipLocalHeaders(QByteArrayView archive);

/**
 * A new archive of the whole members of the walk: their local headers and data copied
 * unchanged (so encrypted members stay encrypted), followed by a new central directory.
 */
QByteArray RebuildZipArchive(QByteArrayView archive, const ZipLocalWalk &walk);
