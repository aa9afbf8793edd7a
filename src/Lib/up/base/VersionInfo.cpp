#include "VersionInfo.h"

#include "tu_hlib.h"
#include "upByteReader.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimeZone>

#include <optional>

#ifndef DROVANA_VERSION_MAJOR
#define DROVANA_VERSION_MAJOR 0
#define DROVANA_VERSION_MINOR 0
#define DROVANA_VERSION_PATCH 0
#define DROVANA_VERSION_BUILD 0
#define DROVANA_TARGET_NAME "drovana_up"
#endif

#define DRV_STR2(x) #x
#define DRV_STR(x) DRV_STR2(x)
#define DRV_VERSION                                                                                \
    DRV_STR(DROVANA_VERSION_MAJOR)                                                                 \
    "." DRV_STR(DROVANA_VERSION_MINOR) "." DRV_STR(DROVANA_VERSION_PATCH) "." DRV_STR(             \
        DROVANA_VERSION_BUILD)
#ifdef NDEBUG
#define DRV_FLAGS "0"
#else
#define DRV_FLAGS "1"
#endif

namespace {

// The block as it lies in the binary: marker, "key=value" fields each ended by 0x01, and 0x02.
// Separate literals keep "\x01" from swallowing the letters that follow.
__attribute__((used)) const char LibraryVersionBlock[] =
    "\x01"
    "DROVANA-VERSION"
    "\x01"
    "Kind=library"
    "\x01"
    "Translation=040704E4"
    "\x01"
    "CompanyName=Drovana"
    "\x01"
    "FileDescription=Drovana Basisbibliothek"
    "\x01"
    "FileVersion=" DRV_VERSION "\x01"
    "InternalName=" DROVANA_TARGET_NAME "\x01"
    "LegalCopyright=Drovana"
    "\x01"
    "OriginalFilename=" DROVANA_TARGET_NAME "\x01"
    "ProductName=Drovana"
    "\x01"
    "ProductVersion=" DRV_VERSION "\x01"
    "Flags=" DRV_FLAGS "\x01"
    "FileOS=0"
    "\x01"
    "FileType=2"
    "\x01"
    "FileSubtype=0"
    "\x01"
    "\x02";

constexpr qsizetype MaxBlock = 65536;
constexpr qint64 MaxScannedFile = 512LL * 1024 * 1024;

QByteArray Marker()
{
    // Assembled at run time, so the search pattern itself is never found in a binary.
    QByteArray m;
    m += '\x01';
    m += "DROVANA-VERSIO";
    m += 'N';
    m += '\x01';
    return m;
}

bool ParseVersionNumber(const QString &text, std::uint32_t &ms, std::uint32_t &ls)
{
    const QStringList parts = text.split(u'.');
    std::uint32_t v[4] = {};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return false;
        v[i] = n;
    }
    ms = (v[0] << 16) | v[1];
    ls = (v[2] << 16) | v[3];
    return true;
}

// Reads a piece of a device at an offset: empty when the device does not hold all of it.
QByteArray ReadPiece(QIODevice &device, qint64 offset, qint64 count)
{
    if (offset < 0 || count < 0 || offset > device.size() || count > device.size() - offset ||
        !device.seek(offset))
        return {};
    QByteArray piece = device.read(count);
    return piece.size() == count ? piece : QByteArray();
}

// Seconds since 1970 of a DOS date and time, or nothing when they form no valid moment.
std::optional<std::uint32_t> DosDateTimeToUnix(std::uint16_t date, std::uint16_t time)
{
    const QDate d(1980 + (date >> 9), (date >> 5) & 15, date & 31);
    const QTime t((time >> 11) & 31, (time >> 5) & 63, (time & 31) * 2);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return std::uint32_t(QDateTime(d, t, QTimeZone::utc()).toSecsSinceEpoch());
}

std::uint32_t LinkTimeOfDevice(QIODevice &device)
{
    // Layouts: the Microsoft PE/COFF format (MS-DOS stub, COFF file header, optional
    // header, section table, resource directory table); all numbers little-endian.
    constexpr std::uint32_t FixedStamp = 0x2A425E19u; // 19 June 1992 22:22:17
    const QByteArray dos = ReadPiece(device, 0, 64);
    TByteReader stub(dos);
    std::uint32_t header = 0;
    if (dos.startsWith("MZ") && stub.Seek(60))
        header = stub.ReadU32LE();
    const QByteArray pe = ReadPiece(device, header, 248);
    if (!pe.startsWith(QByteArray("PE\0\0", 4)))
        return 0;
    TByteReader coff(pe);
    coff.Seek(6);
    const std::uint16_t sections = coff.ReadU16LE();
    const std::uint32_t stamp = coff.ReadU32LE();
    coff.Seek(20);
    const std::uint16_t optionalSize = coff.ReadU16LE();
    coff.Seek(24);
    const std::uint16_t magic = coff.ReadU16LE();
    // PE32 optional header: data directories from offset 96, the resource entry is number 2.
    coff.Seek(24 + 96 + 16);
    const std::uint32_t resourceRva = coff.ReadU32LE();
    const std::uint32_t resourceSize = coff.ReadU32LE();
    if (!coff.Ok())
        return 0; // 248 bytes hold all of these: never reached
    if (stamp != FixedStamp || optionalSize < 224 || magic != 0x10B)
        return stamp;
    const qint64 sectionTable = qint64(header) + 24 + optionalSize;
    for (std::uint16_t i = 0; i < sections; ++i) {
        const QByteArray entry = ReadPiece(device, sectionTable + qint64(i) * 40, 40);
        TByteReader section(entry);
        section.Seek(8);
        const std::uint32_t virtualSize = section.ReadU32LE();
        const std::uint32_t virtualAddress = section.ReadU32LE();
        section.Skip(4);
        const std::uint32_t rawPointer = section.ReadU32LE();
        if (!section.Ok())
            return stamp;
        const std::uint64_t end = std::uint64_t(virtualAddress) + virtualSize;
        if (resourceRva < virtualAddress || std::uint64_t(resourceRva) + resourceSize > end)
            continue;
        const QByteArray directory =
            ReadPiece(device, qint64(rawPointer) + (resourceRva - virtualAddress), 16);
        TByteReader table(directory);
        table.Seek(4);
        const std::uint32_t dosStamp = table.ReadU32LE();
        if (!table.Ok())
            return stamp;
        const auto seconds =
            DosDateTimeToUnix(std::uint16_t(dosStamp >> 16), std::uint16_t(dosStamp));
        return seconds ? *seconds : stamp;
    }
    return stamp;
}

QString CutAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

} // namespace

const TVersionKey VersionKeys[10] = {
    {"CompanyName", "Firmenname:"},         {"FileDescription", "Dateiinformationen:"},
    {"FileVersion", "Dateiversion:"},       {"InternalName", "Internername:"},
    {"LegalCopyright", "Legal Copyright:"}, {"OriginalFilename", "Original Dateiname:"},
    {"ProductName", "Produktname:"},        {"ProductVersion", "Produktversion:"},
    {"Comments", "Bemerkungen:"},           {"Flags", ""},
};

void VersionBlockAnchor()
{
    // Reading the block keeps the object file, and so the block, in every binary.
    [[maybe_unused]] volatile char first = LibraryVersionBlock[0];
}

// ---------------------------------------------------------------------------------------------

bool TVersionResource::Parse(const QByteArray &block)
{
    m_raw.clear();
    m_values.clear();
    const QByteArray marker = Marker();
    if (!block.startsWith(marker) || block.size() > MaxBlock)
        return false;
    const qsizetype end = block.indexOf('\x02', marker.size());
    if (end < 0)
        return false;
    QMap<QString, QString> values;
    const QList<QByteArray> fields = block.mid(marker.size(), end - marker.size()).split('\x01');
    for (const QByteArray &f : fields) {
        if (f.isEmpty())
            continue;
        const qsizetype eq = f.indexOf('=');
        if (eq <= 0 || !IsValidUtf8(f.constData(), f.size()))
            return false;
        values.insert(QString::fromUtf8(f.left(eq)), QString::fromUtf8(f.mid(eq + 1)));
    }
    if (values.isEmpty())
        return false;
    m_raw = block.left(end + 1);
    m_values = values;
    return true;
}

bool TVersionResource::Query(const QString &translation, const QString &key, QString &value) const
{
    if (m_values.isEmpty() || translation.compare(Translation(), Qt::CaseInsensitive) != 0)
        return false;
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return false;
    value = it.value();
    return true;
}

bool TVersionResource::Fixed(const QString &name, std::uint64_t &value) const
{
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return false;
    bool ok = false;
    value = it.value().toULongLong(&ok);
    return ok;
}

QByteArray TVersionResource::Build(const QMap<QString, QString> &values)
{
    QByteArray block = Marker();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        block += it.key().toUtf8() + '=' + it.value().toUtf8() + '\x01';
    block += '\x02';
    return block;
}

int ReadVersionResource(const QString &fileName, TVersionResource &resource)
{
    resource = TVersionResource();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    if (file.size() > MaxScannedFile)
        return -1;
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        return -1;
    const QByteArray marker = Marker();
    std::optional<TVersionResource> chosen;
    for (qsizetype at = data.indexOf(marker); at >= 0; at = data.indexOf(marker, at + 1)) {
        TVersionResource candidate;
        if (!candidate.Parse(data.mid(at, MaxBlock)))
            continue;
        // A program's own block wins over the block of a library linked into it.
        QString kind;
        candidate.Query(candidate.Translation(), QStringLiteral("Kind"), kind);
        if (!chosen || kind == QStringLiteral("program"))
            chosen = candidate;
    }
    if (!chosen)
        return -2;
    resource = *chosen;
    return 0;
}

// ---------------------------------------------------------------------------------------------

TVersion::TVersion()
{
    Load(QString());
}

TVersion::TVersion(const QString &fileName)
{
    Load(fileName);
}

void TVersion::Clear()
{
    Translation.clear();
    FileOS = 0;
    ProductVersionMS = ProductVersionLS = FileVersionMS = FileVersionLS = 0;
    FileType = FileDate = 0;
    Debug = SpecialBuild = PrivateBuild = PreRelease = Patched = false;
    CreationTime = LastWriteTime = LastAccessTime = LinkTime = 0;
    m_resource = TVersionResource();
}

void TVersion::Load(const QString &fileName)
{
    Clear();
    FileName = fileName.isEmpty() ? GetModuleName() : fileName;
    if (ReadVersionResource(FileName, m_resource) != 0)
        return;
    std::uint64_t flags = 0, os = 0, type = 0, subtype = 0, date = 0;
    m_resource.Fixed(QStringLiteral("Flags"), flags);
    m_resource.Fixed(QStringLiteral("FileOS"), os);
    m_resource.Fixed(QStringLiteral("FileType"), type);
    m_resource.Fixed(QStringLiteral("FileSubtype"), subtype);
    m_resource.Fixed(QStringLiteral("FileDate"), date);
    Debug = flags & VS_FF_DEBUG;
    SpecialBuild = flags & VS_FF_SPECIALBUILD;
    PrivateBuild = flags & VS_FF_PRIVATEBUILD;
    PreRelease = flags & VS_FF_PRERELEASE;
    Patched = flags & VS_FF_PATCHED;
    FileOS = std::uint32_t(os);
    FileType = (type << 32) | (subtype & 0xFFFFFFFFu);
    FileDate = date;
    QString text;
    m_resource.Query(m_resource.Translation(), QStringLiteral("FileVersion"), text);
    ParseVersionNumber(text, FileVersionMS, FileVersionLS);
    text.clear();
    m_resource.Query(m_resource.Translation(), QStringLiteral("ProductVersion"), text);
    ParseVersionNumber(text, ProductVersionMS, ProductVersionLS);
    Translation = m_resource.Translation();
    GetFileTimes(FileName, CreationTime, LastAccessTime, LastWriteTime);
    LinkTime = UnixDateDelta + double(GetLinkTime(FileName)) / 86400.0;
}

QString TVersion::GetValue(const QString &key, const QString &def) const
{
    QString value;
    if (!m_resource.Query(Translation, key, value))
        return def;
    return value;
}

bool TVersion::GetFileTimes(const QString &fileName, TDateTime &creation, TDateTime &lastAccess,
                            TDateTime &lastWrite)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    QDateTime born = info.birthTime();
    if (!born.isValid())
        born = info.metadataChangeTime(); // file systems without a birth time
    creation = QDateTimeToDateTime(born.toLocalTime());
    lastAccess = QDateTimeToDateTime(info.lastRead().toLocalTime());
    lastWrite = QDateTimeToDateTime(info.lastModified().toLocalTime());
    return true;
}

std::uint32_t TVersion::GetLinkTime(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (file.peek(4) == QByteArray("\x7F"
                                   "ELF")) {
        // The linker writes the file last: its write time is the link time.
        const qint64 s = QFileInfo(fileName).lastModified().toSecsSinceEpoch();
        return s > 0 && s <= 0xFFFFFFFFLL ? std::uint32_t(s) : 0;
    }
    return LinkTimeOfDevice(file);
}

std::uint32_t TVersion::GetLinkTimeOfImage(const QByteArray &image)
{
    QByteArray copy = image;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    return LinkTimeOfDevice(buffer);
}

QString GetOwnFileVersion()
{
    static const QString version =
        TVersion().GetValue(QStringLiteral("FileVersion"), QStringLiteral("0.0.0.0"));
    return version;
}

QString BuildVersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(DROVANA_VERSION_MAJOR)
        .arg(DROVANA_VERSION_MINOR)
        .arg(DROVANA_VERSION_PATCH)
        .arg(DROVANA_VERSION_BUILD);
}

// ---------------------------------------------------------------------------------------------

void GetVersionString(const TVersionResource &resource, int index, QString &result,
                      QString &translation)
{
    if (translation == QStringLiteral("-1")) {
        const QString t = resource.Translation();
        if (t.size() < 8) {
            result = QStringLiteral("<Error retrieving translation info>");
            return;
        }
        translation = t.toUpper();
    }
    QString value;
    if (index < 0 || index > 9 ||
        !resource.Query(translation, QString::fromLatin1(VersionKeys[index].Key), value)) {
        result = QStringLiteral("<Error retrieving info>");
        return;
    }
    result = value.size() < 2 ? QStringLiteral("<No Info >") : value;
}

QString VersionFlagsText(std::uint32_t flags)
{
    static const struct
    {
        std::uint32_t bit;
        const char *text;
    } texts[] = {
        {VS_FF_DEBUG, ", Debug Build"},         {VS_FF_PRERELEASE, ", Testversion"},
        {VS_FF_PATCHED, ", Patched Build"},     {VS_FF_PRIVATEBUILD, ", Private Build"},
        {VS_FF_INFOINFERRED, ", InfoInferred"}, {VS_FF_SPECIALBUILD, ", Special Build"},
    };
    QString r;
    for (const auto &t : texts)
        if (flags & t.bit)
            r += QString::fromLatin1(t.text);
    if (r.startsWith(QStringLiteral(", ")))
        r.remove(0, 2);
    return r;
}

QString GetVersionFlagsText(const TVersionResource &resource)
{
    std::uint64_t flags = 0;
    if (!resource.Fixed(QStringLiteral("Flags"), flags))
        return QStringLiteral("< Error retrieving version info >");
    return VersionFlagsText(std::uint32_t(flags));
}

bool GetVersionInfo(const QString &fileName, THVersionInfo &record)
{
    record = THVersionInfo();
    TVersionResource resource;
    record.Status = ReadVersionResource(fileName, resource);
    if (record.Status != 0)
        return false;
    QString translation = QStringLiteral("-1");
    QString *fields[9] = {&record.CompanyName,  &record.FileDescription, &record.FileVersion,
                          &record.InternalName, &record.LegalCopyright,  &record.OriginalFilename,
                          &record.ProductName,  &record.ProductVersion,  &record.Comments};
    for (int i = 0; i < 9; ++i)
        GetVersionString(resource, i, *fields[i], translation);
    record.Flags = GetVersionFlagsText(resource);
    return true;
}

THVersionInfo GetVersionInfo(const QString &fileName)
{
    THVersionInfo record;
    GetVersionInfo(fileName, record);
    return record;
}

QString VersionToDigits(const QString &version)
{
    const QStringList parts = CutAtNul(version).split(u'.');
    QString r;
    for (const QString &p : parts)
        r += PadLeft(p, u'0', 3);
    return r;
}

// ---------------------------------------------------------------------------------------------

TFileVersionInfo::TFileVersionInfo(QObject *owner) : QObject(owner)
{
    SetExecutableFile(GetModuleName());
}

void TFileVersionInfo::SetExecutableFile(const QString &fileName)
{
    m_file = fileName;
    m_country.clear();
    for (QString &v : m_values)
        v.clear();
    TVersionResource resource;
    if (ReadVersionResource(fileName, resource) != 0)
        return;
    m_country = resource.Translation();
    static const char *const keys[10] = {
        "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
        "LegalTradeMarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};
    for (int i = 0; i < 10; ++i) {
        QString value;
        if (resource.Query(m_country, QString::fromLatin1(keys[i]), value))
            m_values[i] = CutAtNul(value);
    }
}
