#include "upContainer_repair.h"

#include "upByteReader.h"

namespace {

// Signatures and sizes of PKWARE APPNOTE 6.3, sections 4.3.7 to 4.3.16.
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t DataDescriptorSignature = 0x08074b50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t Zip64EndSignature = 0x06064b50;
constexpr qsizetype LocalHeaderSize = 30;
constexpr std::uint16_t FlagDataDescriptor = 0x0008;
constexpr std::uint32_t Zip64Marker = 0xFFFFFFFF;
constexpr std::size_t MaxMembers = 0xFFFF; // what an archive without ZIP64 can list

std::uint32_t SignatureAt(QByteArrayView bytes, qsizetype at)
{
    TByteReader reader(bytes);
    reader.Seek(at);
    const std::uint32_t value = reader.ReadU32LE();
    return reader.Ok() ? value : 0;
}

/** The next offset from `from` on where a local header signature stands; -1 when none. */
qsizetype NextLocalHeader(QByteArrayView bytes, qsizetype from)
{
    static const QByteArray signature("PK\x03\x04", 4);
    return from < bytes.size() ? QByteArrayView(bytes).indexOf(signature, from) : -1;
}

QString Printable(const QByteArray &name)
{
    QString text = QString::fromUtf8(name);
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = u'?';
    return text;
}

/**
 * Finds the data descriptor of a member whose sizes follow its data: the first descriptor
 * whose compressed size equals its distance from the data's start. Sets the member's CRC and
 * sizes and its end; false when there is none.
 */
bool FindDataDescriptor(QByteArrayView bytes, qsizetype dataStart, ZipLocalMember &member)
{
    static const QByteArray signature("PK\x07\x08", 4);
    for (qsizetype at = QByteArrayView(bytes).indexOf(signature, dataStart); at >= 0;
         at = QByteArrayView(bytes).indexOf(signature, at + 1)) {
        TByteReader reader(bytes);
        reader.Seek(at + 4);
        const std::uint32_t crc = reader.ReadU32LE();
        const std::uint32_t compressed = reader.ReadU32LE();
        const std::uint32_t uncompressed = reader.ReadU32LE();
        if (!reader.Ok())
            return false;
        if (qsizetype(compressed) == at - dataStart) {
            member.Crc = crc;
            member.CompressedSize = compressed;
            member.UncompressedSize = uncompressed;
            member.End = reader.Offset();
            return true;
        }
    }
    return false;
}

void PutU16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void PutU32(QByteArray &out, std::uint32_t value)
{
    PutU16(out, std::uint16_t(value & 0xFFFF));
    PutU16(out, std::uint16_t(value >> 16));
}

} // namespace

ZipLocalWalk WalkZipLocalHeaders(QByteArrayView archive)
{
    ZipLocalWalk walk;
    qsizetype at = 0;
    while (at + 4 <= archive.size()) {
        const std::uint32_t signature = SignatureAt(archive, at);
        if (signature == CentralHeaderSignature || signature == EndOfDirectorySignature ||
            signature == Zip64EndSignature)
            break;
        if (signature != LocalHeaderSignature) {
            const qsizetype next = NextLocalHeader(archive, at + 1);
            walk.Unreadable << QStringLiteral("%1 bytes at offset %2 without a local header")
                                   .arg((next < 0 ? archive.size() : next) - at)
                                   .arg(at);
            if (next < 0)
                break;
            at = next;
            continue;
        }
        TByteReader reader(archive);
        reader.Seek(at + 4);
        ZipLocalMember member;
        member.HeaderOffset = at;
        member.VersionNeeded = reader.ReadU16LE();
        member.Flags = reader.ReadU16LE();
        member.Method = reader.ReadU16LE();
        member.Time = reader.ReadU16LE();
        member.Date = reader.ReadU16LE();
        member.Crc = reader.ReadU32LE();
        member.CompressedSize = reader.ReadU32LE();
        member.UncompressedSize = reader.ReadU32LE();
        const std::uint16_t nameLength = reader.ReadU16LE();
        const std::uint16_t extraLength = reader.ReadU16LE();
        member.Name = reader.ReadBytes(nameLength);
        reader.ReadView(extraLength);
        if (!reader.Ok()) {
            walk.Unreadable << QStringLiteral("local header at offset %1 cut off").arg(at);
            break;
        }
        const qsizetype dataStart = reader.Offset();
        const QString name = Printable(member.Name);
        bool whole = false;
        if (member.CompressedSize == Zip64Marker || member.UncompressedSize == Zip64Marker) {
            walk.Unreadable << QStringLiteral("%1 (ZIP64 sizes)").arg(name);
        } else if ((member.Flags & FlagDataDescriptor) != 0 && member.CompressedSize == 0) {
            whole = FindDataDescriptor(archive, dataStart, member);
            if (!whole)
                walk.Unreadable << QStringLiteral("%1 (no data descriptor)").arg(name);
        } else if (qsizetype(member.CompressedSize) > archive.size() - dataStart) {
            walk.Unreadable << QStringLiteral("%1 (data cut off)").arg(name);
        } else {
            member.End = dataStart + qsizetype(member.CompressedSize);
            // A descriptor behind data whose sizes the header already gives is kept with it.
            if ((member.Flags & FlagDataDescriptor) != 0) {
                const qsizetype descriptor =
                    SignatureAt(archive, member.End) == DataDescriptorSignature ? 16 : 12;
                if (member.End + descriptor <= archive.size())
                    member.End += descriptor;
            }
            whole = true;
        }
        // Data that reach into the next member's header lost bytes on the way: the member is
        // damaged, and the walk goes on at that header.
        if (whole && member.End < archive.size() &&
            SignatureAt(archive, member.End) != LocalHeaderSignature) {
            const qsizetype next = NextLocalHeader(archive, dataStart);
            if (next >= 0 && next < member.End) {
                walk.Unreadable << QStringLiteral("%1 (damaged data)").arg(name);
                whole = false;
            }
        }
        if (whole && (walk.Members.size() >= MaxMembers || member.End > qsizetype(Zip64Marker))) {
            walk.Unreadable << QStringLiteral("%1 (beyond what the archive can list)").arg(name);
            whole = false;
        }
        if (whole) {
            at = member.End;
            walk.Members.push_back(std::move(member));
            continue;
        }
        // Look for the next member behind this header.
        const qsizetype next = NextLocalHeader(archive, dataStart);
        if (next < 0)
            break;
        at = next;
    }
    return walk;
}

QByteArray RebuildZipArchive(QByteArrayView archive, const ZipLocalWalk &walk)
{
    QByteArray out;
    QByteArray directory;
    std::uint16_t count = 0;
    for (const ZipLocalMember &m : walk.Members) {
        if (m.HeaderOffset < 0 || m.End > archive.size() || m.End < m.HeaderOffset ||
            count == MaxMembers)
            continue;
        ++count;
        const std::uint32_t offset = std::uint32_t(out.size());
        out.append(archive.sliced(m.HeaderOffset, m.End - m.HeaderOffset));
        PutU32(directory, CentralHeaderSignature);
        PutU16(directory, m.VersionNeeded); // version made by: MS-DOS, as the member needs
        PutU16(directory, m.VersionNeeded);
        PutU16(directory, m.Flags);
        PutU16(directory, m.Method);
        PutU16(directory, m.Time);
        PutU16(directory, m.Date);
        PutU32(directory, m.Crc);
        PutU32(directory, m.CompressedSize);
        PutU32(directory, m.UncompressedSize);
        PutU16(directory, std::uint16_t(m.Name.size()));
        PutU16(directory, 0); // extra field
        PutU16(directory, 0); // comment
        PutU16(directory, 0); // disk number
        PutU16(directory, 0); // internal attributes
        PutU32(directory, 0); // external attributes
        PutU32(directory, offset);
        directory.append(m.Name);
    }
    const std::uint32_t directoryOffset = std::uint32_t(out.size());
    out.append(directory);
    PutU32(out, EndOfDirectorySignature);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, count);
    PutU16(out, count);
    PutU32(out, std::uint32_t(directory.size()));
    PutU32(out, directoryOffset);
    PutU16(out, 0);
    return out;
}
