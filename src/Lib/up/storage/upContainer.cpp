/*
 * Keeps files as encrypted members of a zip archive together with a table of contents, itself a
 * member in INI form. Opening parses that table into the item list; adding and deleting change the
 * archive at once and mark the list modified, and WriteDirectory, called at the latest by the
 * destructor, writes the table back. Changes are committed by closing and reopening the archive,
 * so a libzip index holds only until the next commit. Damaged archives are read through a rebuilt
 * copy. The free functions at the end turn single files into containers and compare the result
 * before the source is removed.
 */
#include "upContainer.h"

#include "DebugOutput.h"
#include "VersionInfo.h"
#include "tu_hlib.h"
#include "upAES.h"
#include "upCodepage.h"
#include "upContainer_repair.h"
#include "upStream.h"
#include "upZipAES.h"
#include "upZipMemorySource.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <zip.h>

#include <cmath>
#include <optional>

namespace {

void LogInfo(const QString &text)
{
    WriteDebug(text, DebugInfo, TDebugSender::Named(QStringLiteral("thContainer")));
}

void LogError(const QString &step, const QString &message)
{
    WriteDebug(step + QStringLiteral(" --> ") + message, DebugError,
               TDebugSender::Named(QStringLiteral("thContainer")));
}

// Indexed by the numeric value of TContainerFileType and searched by position for the way back, so
// the order must match the enum, and a new entry also changes the 6 in both functions that use it.
const char *const TypeNames[] = {"Unknown", "DDD_C", "DDD_M", "DDD_S", "JPG", "BMP"};

double ToDateTime(const QDateTime &moment)
{
    return QDateTimeToDateTime(moment.toLocalTime());
}

QDateTime FromDateTime(double value)
{
    return DateTimeToQDateTime(value);
}

QString Stamp(double value)
{
    return DateTimeToStampStr(value);
}

// The default -1 marks a stamp that gave no date, so that callers can put in their own value.
std::optional<double> FromStamp(const QString &text)
{
    const double value = StampStrToDateTime(text, -1);
    if (value == -1)
        return std::nullopt;
    return value;
}

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts only when its result becomes a QString, and hasError is meaningful only
    // after that; `s` is therefore needed although its text is not used.
    const QString s = decoder(bytes);
    return !decoder.hasError();
}

// UTF-8 is tried first because Windows-1252 text with umlauts is seldom valid UTF-8: a lone FC
// byte between plain letters is not, and is then read as 1252. Pure ASCII reads the same either
// way.
QString DecodeText(const QByteArray &bytes)
{
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Windows1252ToStr(bytes);
}

QByteArray EncodeAnsi(const QString &text)
{
    return StrToWindows1252(text);
}

QMutex identityLock;
TContainerIdentity &Identity()
{
    // Filled once, on first use; the module number -1 stands until SetContainerIdentity replaces
    // the whole record.
    static TContainerIdentity identity = [] {
        TContainerIdentity id;
        id.ModuleNumber = -1;
        return id;
    }();
    return identity;
}

/** libzip handle with the container's password and error reporting. */
struct TZip
{
    zip_t *za = nullptr;

    // Pending changes are dropped here, not written. Code that wants them on disk must call
    // zip_close first and then clear `za`, since a successful close frees the handle.
    ~TZip() { Discard(); }
    void Discard()
    {
        if (za)
            zip_discard(za);
        za = nullptr;
    }
    QString Error() const { return za ? QString::fromUtf8(zip_strerror(za)) : QString(); }
    /**
     * Adds or replaces the member `name` from `src`, deflated and encrypted with `password`,
     * with the modification time `mtime` where one is given (>= 0). False with the archive's
     * error in `error`; a source that was not added is freed.
     */
    bool AddEncrypted(const char *name, zip_source_t *src, zip_flags_t flags,
                      const QByteArray &password, qint64 mtime, QString &error)
    {
        const zip_int64_t index = src ? zip_file_add(za, name, src, flags) : -1;
        if (index < 0) {
            error = Error();
            if (src)
                zip_source_free(src);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        if (mtime >= 0)
            zip_file_set_mtime(za, zip_uint64_t(index), time_t(mtime), 0);
        // From the successful add on, the archive owns the source, so this failure must not free
        // it.
        if (zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE,
                                    password.constData()) != 0) {
            error = Error();
            return false;
        }
        return true;
    }
};

QString ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object and is copied before zip_error_fini releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString StoredNameAt(zip_t *za, zip_uint64_t index)
{
    // The raw bytes are requested so that DecodeText decides on the encoding and not libzip. An
    // entry without a name gives the empty text.
    const char *raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
    return raw ? DecodeText(QByteArray(raw)) : QString();
}

/**
 * Whether a member's reading failed as one with another key fails: refused by its check byte,
 * or, when the check byte fitted by chance (1 in 256), data that do not inflate or fail their
 * CRC.
 */
bool WrongKeyResult(int result)
{
    return result == ZIP_ER_WRONGPASSWD || result == ZIP_ER_CRC || result == ZIP_ER_ZLIB;
}

/** Reads a member with a password; 0, or a libzip error code. */
int ReadMember(zip_t *za, zip_uint64_t index, const QByteArray &password, QIODevice *target)
{
    zip_file_t *zf = zip_fopen_index_encrypted(za, index, 0, password.constData());
    if (!zf)
        return zip_error_code_zip(zip_get_error(za));
    QByteArray chunk(65536, '\0');
    int result = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, chunk.data(), zip_uint64_t(chunk.size()));
        // Errors such as a wrong CRC show up only while reading, when bytes may already be in the
        // target; callers therefore truncate it before each attempt.
        if (n < 0) {
            result = zip_error_code_zip(zip_file_get_error(zf));
            // A failed read must not come back as 0, which callers take for success.
            if (result == 0)
                result = ZIP_ER_READ;
            break;
        }
        if (n == 0)
            break;
        if (target && !upStream::WriteFully(target, chunk.constData(), n)) {
            result = ZIP_ER_WRITE;
            break;
        }
    }
    zip_fclose(zf);
    return result;
}

} // namespace

QString ContainerFileTypeName(TContainerFileType type)
{
    const auto code = std::size_t(type);
    // Values outside the table give the empty text; a negative one becomes a huge unsigned number
    // and fails the same test.
    return code < 6 ? QString::fromLatin1(TypeNames[code]) : QString();
}

TContainerFileType ContainerFileTypeOf(const QString &name)
{
    for (std::size_t i = 0; i < 6; ++i)
        if (name.compare(QLatin1String(TypeNames[i]), Qt::CaseInsensitive) == 0)
            return TContainerFileType(i);
    return TContainerFileType::NotInTable;
}

std::int64_t ContainerModuleNumber(const QString &programName)
{
    if (programName.isEmpty())
        return -1;
    const struct
    {
        const char *name;
        std::int64_t number;
    } table[] = {{"DROVANA", 0}, {"DROVANA_VPN", 2100}, {"DROVANA_TA", 3310}};
    for (const auto &row : table)
        if (programName.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.number;
    // A name that is not in the table gets 0, the same number as DROVANA; only an empty name gives
    // -1. "drovana_ta" gives 3310, as case is ignored.
    return 0;
}

void InitContainerIdentity(std::int64_t serialNumber)
{
    TContainerIdentity id;
    id.ProgramName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (id.ProgramName.isEmpty())
        id.ProgramName = QCoreApplication::applicationName();
    id.ProgramVersion = GetOwnFileVersion();
    id.ModuleNumber = ContainerModuleNumber(id.ProgramName);
    id.ComputerName = GetComputerNameText();
    id.SerialNumber = serialNumber;
    // The record is filled completely first and then published in one step under the lock, so
    // another thread cannot see half of it.
    SetContainerIdentity(id);
}

void SetContainerIdentity(const TContainerIdentity &identity)
{
    const QMutexLocker locker(&identityLock);
    Identity() = identity;
}

TContainerIdentity ContainerIdentity()
{
    const QMutexLocker locker(&identityLock);
    return Identity();
}

// ---------------------------------------------------------------------------------------------

struct thContainer::TPrivate
{
    QString fileName;
    TZip zip;
    QByteArray password; // the password members are written with
    bool readOnly = false;
    bool damaged = false; // the archive did not open: its directory is damaged
    // The libzip code of the last open, by which the constructor tells a damaged archive from
    // other failures.
    int openError = 0;

    bool Open(int flags, QString *error)
    {
        // Drops the old handle with any uncommitted changes, so Commit has to close the archive
        // before it comes here.
        zip.Discard();
        openError = 0;
        zip.za = zip_open(QFile::encodeName(fileName).constData(), flags, &openError);
        if (!zip.za) {
            *error = ZipErrorText(openError);
            return false;
        }
        return true;
    }

    /** Writes the pending changes to disk and reopens; false with the archive's error text. */
    bool Commit(QString *error)
    {
        if (!zip.za)
            return false;
        // A failed close leaves the handle and its changes alive. The error text is taken before
        // Discard destroys them, and reopening goes back to what is on disk, so later calls have
        // an archive to work with.
        if (zip_close(zip.za) != 0) {
            *error = zip.Error();
            zip.Discard();
            Open(0, error);
            return false;
        }
        // zip_close has freed the handle; without this line the Discard in Open would free it
        // again.
        zip.za = nullptr;
        // libzip leaves no file for an archive without members: start a new one then.
        return Open(QFileInfo::exists(fileName) ? 0 : ZIP_CREATE, error);
    }

    std::int64_t Locate(const QString &storedName) const
    {
        if (!zip.za)
            return -1;
        const zip_int64_t count = zip_get_num_entries(zip.za, 0);
        // Searched from the end, so the later of two members with the same name wins, as IndexOf
        // does for the items. The index is good only until the next Commit.
        for (zip_int64_t i = count - 1; i >= 0; --i)
            if (StoredNameAt(zip.za, zip_uint64_t(i)).compare(storedName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

QString thContainer::BareFileName(const QString &storedName)
{
    // "a\b\x.ddd" and "C:x.ddd" both give "x.ddd"; "a/" gives the empty text, which callers treat
    // as no usable name.
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    // A drive letter ("C:x") and names that only walk folders give nothing to write.
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        name = name.mid(2);
    // Tested after the drive letter is cut, so "C:.." comes out empty too.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

thContainer::thContainer(const QString &fileName, TOpenMode mode) : d(std::make_unique<TPrivate>())
{
    const TContainerIdentity identity = ContainerIdentity();
    // These are the values for new archives. When a table is read, its module number replaces
    // m_moduleNumber, while its serial number goes to m_mainSerial and leaves this one alone.
    m_serialNumber = identity.SerialNumber;
    m_moduleNumber = identity.ModuleNumber;
    LogInfo(QStringLiteral("current ZIP version: ") + QString::fromLatin1(zip_libzip_version()));
    // New members are written with this password unless CheckPassword finds that another built-in
    // one fits the archive, which then takes its place.
    d->password = GetBuiltInPassword(GetBuiltInPasswordHigh());
    d->fileName = fileName;

    QString error;
    int flags = 0;
    if (mode == TOpenMode::Create) {
        flags = ZIP_CREATE | ZIP_TRUNCATE;
    } else if (mode == TOpenMode::Open) {
        QString converted;
        // A plain file is first wrapped into a container, and the object then works on that one;
        // GetFileName tells the actual path. The conversion opens its own containers only with
        // Create and ReadOnly, so it does not come back to this branch. An empty result keeps the
        // given name.
        ConvertFileToContainer(fileName, converted);
        if (!converted.isEmpty())
            d->fileName = converted;
    } else {
        flags = ZIP_RDONLY;
        d->readOnly = true;
    }
    if (!d->Open(flags, &error)) {
        LogError(QStringLiteral("Create.OpenArchive"), error);
        // An archive whose directory is damaged can still be read from its local headers:
        // the table of contents now, each member when it is extracted with repair.
        const bool damage = d->openError == ZIP_ER_NOZIP || d->openError == ZIP_ER_INCONS;
        if (mode == TOpenMode::ReadOnly && damage && QFileInfo(d->fileName).isFile()) {
            // There is no open handle in this state; the flag is what sends ExtractToStream to the
            // repair path.
            d->damaged = true;
            QBuffer toc;
            toc.open(QIODevice::ReadWrite);
            if (ExtractRepaired(TableOfContents, &toc, 0) == 0)
                m_items =
                    ParseDirectory(toc.data(), &m_mainSerial, &m_mainComputer, &m_mainArchiver,
                                   &m_mainArchiverVersion, &m_moduleNumber, &m_mainZipVersion);
        }
        return;
    }
    // A new archive has no table to read yet.
    if (mode == TOpenMode::Create)
        return;
    // An archive without the table, or whose table no built-in password opens, stays open but
    // lists no items.
    if (d->Locate(TableOfContents) < 0 || !CheckPassword(TableOfContents))
        return;
    QBuffer toc;
    toc.open(QIODevice::ReadWrite);
    if (ExtractToStream(-1, &toc) != 0) {
        LogError(QStringLiteral("Create.ExtractToStream"),
                 QStringLiteral("cannot read the table of contents"));
        return;
    }
    m_items = ParseDirectory(toc.data(), &m_mainSerial, &m_mainComputer, &m_mainArchiver,
                             &m_mainArchiverVersion, &m_moduleNumber, &m_mainZipVersion);
    m_modified = false;
}

thContainer::~thContainer()
{
    // Must run before the close: it adds the table as a member and commits it.
    WriteDirectory();
    // After a successful close the handle is gone and must be cleared. A failed or read-only one
    // is left to TZip, whose destructor discards it.
    if (d->zip.za && !d->readOnly && zip_close(d->zip.za) == 0)
        d->zip.za = nullptr;
    else if (d->zip.za && !d->readOnly)
        LogError(QStringLiteral("Destroy.CloseArchive"), d->zip.Error());
}

bool thContainer::IsOpen() const
{
    return d->zip.za != nullptr;
}

QString thContainer::GetFileName() const
{
    return d->fileName;
}

int thContainer::Count() const
{
    return int(m_items.size());
}

thContainerFileDescription *thContainer::Items(int index) const
{
    // The container keeps ownership; the pointer is valid until the item is deleted or replaced or
    // the list is cleared.
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

std::vector<std::unique_ptr<thContainerFileDescription>>
thContainer::ParseDirectory(const QByteArray &text, std::int64_t *mainSerial, QString *mainComputer,
                            QString *mainArchiver, QString *mainArchiverVersion,
                            std::int64_t *moduleNumber, QString *zipVersion)
{
    struct TSection
    {
        QString name;
        QList<QPair<QString, QString>> values;
        QString Value(const char *key) const
        {
            // The first of several equal keys counts.
            for (const auto &kv : values)
                if (kv.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                    return kv.second;
            return QString();
        }
        bool Has(const char *key) const
        {
            for (const auto &kv : values)
                if (kv.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        }
    };
    std::vector<TSection> sections;
    for (QString line : DecodeText(text).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that DirectoryText puts before each line feed.
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
        else if (!sections.empty() && line.contains(QLatin1Char('=')) &&
                 !line.startsWith(QLatin1Char(';'))) {
            // Split at the first equals sign, so "Name=a=b.ddd" gives the value "a=b.ddd".
            const int eq = int(line.indexOf(QLatin1Char('=')));
            sections.back().values.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
        }
    }
    // Read as decimal despite leading zeros: "00001234" gives 1234. Missing or malformed text
    // gives the default.
    const auto toInt64 = [](const QString &s, std::int64_t def) {
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        return ok ? std::int64_t(v) : def;
    };
    std::vector<std::unique_ptr<thContainerFileDescription>> items;
    for (const TSection &s : sections) {
        if (s.name.compare(QLatin1String("Main"), Qt::CaseInsensitive) == 0) {
            if (mainSerial)
                *mainSerial = toInt64(s.Value("SerialNumber"), 0);
            if (mainComputer)
                *mainComputer = s.Value("Computername");
            if (mainArchiver)
                *mainArchiver = s.Value("Archiver");
            if (mainArchiverVersion)
                *mainArchiverVersion = s.Value("ArchiverVersion");
            if (moduleNumber)
                *moduleNumber = toInt64(s.Value("ModulNumber"), 0);
            if (zipVersion)
                *zipVersion = s.Value("ZipVersion");
            continue;
        }
        // The number after "File" is not read; the order of the sections in the text makes the
        // item index.
        if (!s.name.startsWith(QLatin1String("File"), Qt::CaseInsensitive))
            continue;
        auto item = std::make_unique<thContainerFileDescription>();
        item->StoredName = s.Value("Name");
        // The stored name is kept to find the member in the archive; the bare one is what lookups
        // and extraction to disk use.
        item->Name = BareFileName(item->StoredName);
        const QString typeText = s.Value("Filetype");
        item->FileType = ContainerFileTypeOf(typeText);
        // A type unknown to the table is kept as text, so that DirectoryText writes it back
        // unchanged.
        if (item->FileType == TContainerFileType::NotInTable)
            item->FileTypeText = typeText;
        const std::int64_t size = toInt64(s.Value("FileSize"), -1);
        // A missing, malformed or too large size becomes -1 for unknown.
        item->FileSize = size >= INT32_MIN && size <= INT32_MAX ? size : -1;
        item->SerialNumber = toInt64(s.Value("SerialNumber"), 0);
        item->Computername = s.Value("Computername");
        const std::optional<double> date = FromStamp(s.Value("ArchiveDate"));
        // An entry without a readable date counts as archived now.
        item->ArchiveDate = date ? *date : ToDateTime(QDateTime::currentDateTime());
        item->Archiver = s.Value("Archiver");
        item->ArchiverVersion = s.Value("ArchiverVersion");
        item->ModulNumber = toInt64(s.Value("ModulNumber"), 0);
        items.push_back(std::move(item));
    }
    return items;
}

QString thContainer::DirectoryText() const
{
    const TContainerIdentity identity = ContainerIdentity();
    const auto serial = [](std::int64_t v) {
        // Padded to eight digits: 1234 is written as 00001234.
        return QStringLiteral("%1").arg(qlonglong(v), 8, 10, QLatin1Char('0'));
    };
    QStringList lines;
    // Computer, program and version come from the identity of the running program; the values read
    // from an opened archive are not carried over.
    lines << QStringLiteral("[Main]");
    lines << QStringLiteral("SerialNumber=") + serial(m_serialNumber);
    lines << QStringLiteral("Computername=") + identity.ComputerName;
    lines << QStringLiteral("Archiver=") + identity.ProgramName;
    lines << QStringLiteral("ArchiverVersion=") + identity.ProgramVersion;
    lines << QStringLiteral("ModulNumber=") + QString::number(m_moduleNumber);
    lines << QStringLiteral("ZipVersion=") + QString::fromLatin1(zip_libzip_version());
    lines << QString();
    for (int i = 0; i < Count(); ++i) {
        const thContainerFileDescription &item = *m_items[std::size_t(i)];
        const QString type = item.FileType == TContainerFileType::NotInTable
                                 ? item.FileTypeText
                                 : ContainerFileTypeName(item.FileType);
        // Numbered anew from 1 on each write, so deleted items leave no gaps.
        lines << QStringLiteral("[File%1]").arg(i + 1);
        lines << QStringLiteral("Name=") +
                     (item.StoredName.isEmpty() ? item.Name : item.StoredName);
        lines << QStringLiteral("Filetype=") + type;
        lines << QStringLiteral("FileSize=") + QString::number(item.FileSize);
        lines << QStringLiteral("SerialNumber=") + serial(item.SerialNumber);
        lines << QStringLiteral("Computername=") + item.Computername;
        lines << QStringLiteral("ArchiveDate=") + Stamp(item.ArchiveDate);
        lines << QStringLiteral("Archiver=") + item.Archiver;
        lines << QStringLiteral("ArchiverVersion=") + item.ArchiverVersion;
        lines << QStringLiteral("ModulNumber=") + QString::number(item.ModulNumber);
        lines << QString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool thContainer::WriteDirectory()
{
    if (!m_modified)
        return true;
    if (!d->zip.za || d->readOnly)
        return false;
    const QByteArray text = EncodeAnsi(DirectoryText());
    // Deleted explicitly because Locate ignores case, whereas the overwrite flag below looks for
    // the exact name; a table spelled in another case would otherwise remain beside the new one.
    const std::int64_t old = d->Locate(TableOfContents);
    if (old >= 0 && zip_delete(d->zip.za, zip_uint64_t(old)) != 0)
        LogError(QStringLiteral("WriteDirectory.DeleteFiles"), d->zip.Error());
    zip_source_t *src =
        zip_source_buffer(d->zip.za, text.constData(), zip_uint64_t(text.size()), 0);
    QString error;
    bool ok = d->zip.AddEncrypted(TableOfContents.toLatin1().constData(), src, ZIP_FL_OVERWRITE,
                                  d->password, -1, error);
    // The buffer must live until the archive is written.
    ok = ok && d->Commit(&error);
    if (!ok) {
        LogError(QStringLiteral("WriteDirectory.AddFromStream"), error);
        return false;
    }
    // Cleared only after the commit, so a failed write is tried again by the next call or by the
    // destructor.
    m_modified = false;
    return true;
}

int thContainer::AddFile(const QString &fileName, TContainerFileType type, double date)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LogError(QStringLiteral("Add.FileStream.Create"), file.errorString());
        return -1;
    }
    QString name = QFileInfo(fileName).fileName();
    // A leading underscore marks an encrypted download and is not part of the member's name:
    // "_C1.ddd" is stored as "C1.ddd". VerifyContainer cuts it the same way to find the member
    // again.
    if (name.startsWith(QLatin1Char('_')))
        name = name.mid(1);
    if (date < 0)
        date = ToDateTime(QFileInfo(fileName).lastModified());
    const int index = AddFromStream(name, &file, date, type);
    if (index < 0)
        LogError(QStringLiteral("Add.Add"), QStringLiteral("cannot store ") + fileName);
    return index;
}

int thContainer::AddFromStream(const QString &memberName, QIODevice *source, double date,
                               TContainerFileType type)
{
    // The name of the table of contents is refused below, since a member of that name would be
    // taken for the table.
    const QString name = BareFileName(memberName);
    if (!d->zip.za || d->readOnly || !source || name.isEmpty() ||
        name.compare(TableOfContents, Qt::CaseInsensitive) == 0) {
        LogError(QStringLiteral("Add.AddFromStream"),
                 QStringLiteral("archive not open or bad name"));
        return -1;
    }
    // The content: the source as it stands, or decrypted when decrypt-on-add is on and it decrypts.
    const qint64 start = source->pos();
    // A sequential source has no known size; -1 sends it to the temporary file, as does content
    // above the memory limit.
    const qint64 available = source->isSequential() ? -1 : source->size() - start;
    std::unique_ptr<QIODevice> temp;
    if (available >= 0 && available <= m_memoryLimit) {
        temp = std::make_unique<QBuffer>();
    } else {
        auto file =
            std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("hvcXXXXXX")));
        temp = std::move(file);
    }
    if (!temp->open(QIODevice::ReadWrite)) {
        LogError(QStringLiteral("Add.CreateTempStream"), temp->errorString());
        return -1;
    }
    if (date < 0)
        date = ToDateTime(QDateTime::currentDateTime());
    // An item of the same name gives way and the new one goes to the end, so later indexes move
    // down: replacing item 0 of 3 returns 2.
    const int existing = IndexOf(name);
    if (existing >= 0)
        Delete(existing);
    bool decrypted = false;
    if (m_decrypt) {
        decrypted = DecryptStream(source, temp.get(), OnPercent);
        // The source may simply not be encrypted. What was written so far is cut off and the
        // source is rewound, so that the plain copy below starts afresh.
        if (!decrypted) {
            upStream::Truncate(temp.get(), 0);
            source->seek(start);
        }
    }
    if (!decrypted && upStream::CopyAll(temp.get(), source) < 0) {
        LogError(QStringLiteral("Add.AddFromStream"), QStringLiteral("cannot read the source"));
        return -1;
    }
    // The size of the plain content, taken while the temporary device is still open.
    const qint64 contentSize = temp->size();

    auto item = std::make_unique<thContainerFileDescription>();
    const TContainerIdentity identity = ContainerIdentity();
    item->Name = name;
    item->StoredName = name;
    item->FileType = type;
    item->FileSize = contentSize;
    item->SerialNumber = m_serialNumber;
    item->Computername = identity.ComputerName;
    item->ArchiveDate = ToDateTime(QDateTime::currentDateTime());
    item->Archiver = identity.ProgramName;
    item->ArchiverVersion = identity.ProgramVersion;
    item->ModulNumber = m_moduleNumber;

    // Called once before the archive is written and once after it, on failure as well, so a
    // progress counter moves by the same number of parts.
    if (OnNextPart)
        OnNextPart();
    // The source reports the member's own time (see CreateZipMemorySource).
    const QDateTime moment = FromDateTime(date);
    zip_source_t *src = nullptr;
    if (auto *buffer = qobject_cast<QBuffer *>(temp.get())) {
        src = CreateZipMemorySource(d->zip.za, buffer->data(), time_t(moment.toSecsSinceEpoch()));
    } else {
        // The time is set while the file is open, and closing then flushes the content, because
        // libzip opens the file by its name.
        static_cast<QTemporaryFile *>(temp.get())
            ->setFileTime(moment, QFileDevice::FileModificationTime);
        temp->close();
        src = zip_source_file(
            d->zip.za,
            QFile::encodeName(static_cast<QTemporaryFile *>(temp.get())->fileName()).constData(), 0,
            0);
    }
    const QByteArray utf8 = name.toUtf8();
    QString error;
    bool ok = d->zip.AddEncrypted(utf8.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS,
                                  d->password, moment.toSecsSinceEpoch(), error);
    // libzip reads the member's data during this commit, so `temp` must live until it returns.
    ok = ok && d->Commit(&error);
    if (OnNextPart)
        OnNextPart();
    if (!ok) {
        LogError(QStringLiteral("Add.Inherited Add"), error);
        return -1;
    }
    // The list changes only after the archive holds the member, so a failed commit leaves no item
    // without content.
    m_modified = true;
    m_items.push_back(std::move(item));
    return Count() - 1;
}

void thContainer::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (d->zip.za && !d->readOnly) {
        const std::int64_t member = d->Locate(m_items[std::size_t(index)]->StoredName);
        QString error;
        // If `error` is empty, the deletion itself failed and its text is still in the archive;
        // otherwise Commit has filled it.
        if (member >= 0 && (zip_delete(d->zip.za, zip_uint64_t(member)) != 0 || !d->Commit(&error)))
            LogError(QStringLiteral("Delete"), error.isEmpty() ? d->zip.Error() : error);
    }
    m_items.erase(m_items.begin() + index);
    // The table in the archive still names the item until WriteDirectory runs.
    m_modified = true;
}

int thContainer::IndexOf(const QString &name) const
{
    const QString bare = BareFileName(name);
    for (int i = Count() - 1; i >= 0; --i)
        if (m_items[std::size_t(i)]->Name.compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    // Not found is -2, because -1 stands for the table of contents in MemberName and the extract
    // methods.
    return -2;
}

QString thContainer::MemberName(int index) const
{
    if (index == -1)
        return TableOfContents;
    return index >= 0 && index < Count() ? m_items[std::size_t(index)]->Name : QString();
}

bool thContainer::CheckPassword(const QString &memberName)
{
    if (!d->zip.za)
        return false;
    const std::int64_t member = d->Locate(memberName);
    if (member < 0)
        return false;
    zip_stat_t st;
    // A member without encryption counts as a failed check, so ExtractToStream does not read it.
    if (zip_stat_index(d->zip.za, zip_uint64_t(member), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE)
        return false;
    // Index 1, the container password, is tried before index 0, the file key. Opening tests only
    // the check byte, so a hit is likely but not certain; ExtractToStream deals with the rest.
    for (int i = GetBuiltInPasswordHigh(); i >= 0; --i) {
        const QByteArray password = GetBuiltInPassword(std::uint8_t(i));
        zip_file_t *zf =
            zip_fopen_index_encrypted(d->zip.za, zip_uint64_t(member), 0, password.constData());
        if (zf) {
            zip_fclose(zf);
            // Remembered as the first password to extract with and for members written later.
            d->password = password;
            return true;
        }
    }
    d->password.clear();
    return false;
}

int thContainer::ExtractToStream(int index, QIODevice *target, bool repair)
{
    if (!target)
        return -1;
    // The target may already hold data before this position; each attempt and the final failure
    // cut back to here and no further.
    const qint64 start = target->pos();
    int result = -1;
    // An index out of range gives an empty name, which skips both branches below and returns -1.
    const QString stored = index == -1                     ? TableOfContents
                           : index >= 0 && index < Count() ? m_items[std::size_t(index)]->StoredName
                                                           : QString();
    if (!stored.isEmpty() && CheckPassword(stored)) {
        const std::int64_t member = d->Locate(stored);
        // The fitting password first; should its check byte have fitted by chance (1 in 256),
        // the data fail to inflate or their CRC and the other built-in password is tried.
        QList<QByteArray> passwords{d->password};
        for (int i = GetBuiltInPasswordHigh(); i >= 0; --i)
            if (!passwords.contains(GetBuiltInPassword(std::uint8_t(i))))
                passwords.append(GetBuiltInPassword(std::uint8_t(i)));
        for (int i = 0; i < passwords.size(); ++i) {
            if (i > 0)
                LogInfo(
                    QStringLiteral("Wrong password, try other password (index = %1) ...").arg(i));
            upStream::Truncate(target, start);
            result = ReadMember(d->zip.za, zip_uint64_t(member), passwords[i], target);
            // Another password cannot cure other errors, such as a failed write to the target, so
            // the loop ends with them as with success.
            if (!WrongKeyResult(result))
                break;
        }
        if (result != 0) {
            LogError(QStringLiteral("ExtractToStream.ExtractFiles"), ZipErrorText(result));
            if (repair)
                result = ExtractRepaired(stored, target, start);
        }
    } else if (!stored.isEmpty() && d->damaged && repair) {
        result = ExtractRepaired(stored, target, start);
    }
    if (result != 0)
        upStream::Truncate(target, start);
    return result;
}

// Rebuilds a copy beside the archive from the local headers, reads the one member from it and
// removes the copy. Returns 0, a libzip code, or -1 when no copy could be made or the member is
// not in it. The copy is made anew on each call, so repairing ten members walks the archive ten
// times.
int thContainer::ExtractRepaired(const QString &stored, QIODevice *target, qint64 start)
{
    LogInfo(QStringLiteral("Try to repair archive ..."));
    const QFileInfo info(d->fileName);
    // "a.b.hvc" gives "a.b_repaired.hvc" in the same folder.
    const QString copy = info.dir().filePath(
        info.completeBaseName() + QStringLiteral("_repaired") +
        (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix()));
    // The damaged archive stays closed afterwards.
    d->zip.Discard();
    QString error;
    QFile source(d->fileName);
    const qint64 size = source.open(QIODevice::ReadOnly) ? source.size() : -1;
    // An open failure (-1) and an empty file (0) are not mapped and end in the branch below. The
    // mapping lasts as long as `source`, so `archive`, which only views it, must not outlive it.
    const uchar *bytes = size > 0 ? source.map(0, size) : nullptr;
    if (!bytes) {
        LogError(QStringLiteral("RepairContainer.RepairArchive"), source.errorString());
        LogInfo(QStringLiteral("... repairing archive failed !"));
        return -1;
    }
    const QByteArrayView archive(bytes, qsizetype(size));
    const ZipLocalWalk walk = WalkZipLocalHeaders(archive);
    for (const QString &lost : walk.Unreadable)
        LogError(QStringLiteral("RepairContainer.RepairArchive"),
                 QStringLiteral("cannot be read: ") + lost);
    QFile repaired(copy);
    // With no member found, the tests stop before the copy is opened.
    if (walk.Members.empty() || !repaired.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        repaired.write(RebuildZipArchive(archive, walk)) < 0 || !repaired.flush()) {
        LogError(QStringLiteral("RepairContainer.RepairArchive"),
                 walk.Members.empty() ? QStringLiteral("no member could be read")
                                      : repaired.errorString());
        repaired.remove();
        LogInfo(QStringLiteral("... repairing archive failed !"));
        return -1;
    }
    repaired.close();
    source.close();
    LogInfo(QStringLiteral("... repairing archive Ok."));

    int result = -1;
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(copy).constData(), ZIP_RDONLY, &code);
    if (za) {
        zip_int64_t member = -1;
        // From the end, so the same one of two equal names is chosen as by Locate.
        for (zip_int64_t i = zip_get_num_entries(za, 0) - 1; i >= 0 && member < 0; --i)
            if (StoredNameAt(za, zip_uint64_t(i)).compare(stored, Qt::CaseInsensitive) == 0)
                member = i;
        // Tries the passwords in the same order as CheckPassword. An attempt with the wrong one
        // may have left bytes behind, so the target is cut back each time.
        for (int i = GetBuiltInPasswordHigh(); member >= 0 && i >= 0; --i) {
            upStream::Truncate(target, start);
            result =
                ReadMember(za, zip_uint64_t(member), GetBuiltInPassword(std::uint8_t(i)), target);
            if (!WrongKeyResult(result))
                break;
        }
        if (member < 0)
            LogError(QStringLiteral("ExtractToStream.ExtractFiles"),
                     QStringLiteral("cannot be read: ") + stored);
        else if (result != 0)
            LogError(QStringLiteral("ExtractToStream.ExtractFiles"),
                     stored + QStringLiteral(": ") + ZipErrorText(result));
        zip_discard(za);
    } else {
        LogError(QStringLiteral("RepairContainer.RepairArchive"), ZipErrorText(code));
    }
    QFile::remove(copy);
    return result;
}

int thContainer::ExtractToFolder(int index, const QString &folder, QString *written)
{
    const QString name = index == -1 ? TableOfContents : MemberName(index);
    // Only a bare file name ever reaches the disk: no folders, no "..", nothing outside `folder`.
    if (name.isEmpty() || BareFileName(name) != name)
        return -1;
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).absolutePath() != QFileInfo(QDir(folder).absolutePath()).absoluteFilePath())
        return -1;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    const int result = ExtractToStream(index, &out);
    out.close();
    // An incomplete file is removed, so a file in the folder after success is a whole one;
    // `written` is set only then.
    if (result != 0) {
        out.remove();
        return result;
    }
    if (written)
        *written = path;
    return 0;
}

void thContainer::Clear()
{
    if (d->zip.za && !d->readOnly) {
        // zip_delete only marks an entry, so the indexes stay valid through the loop until Commit.
        // The table itself is kept, which also keeps the archive from being left without members;
        // WriteDirectory replaces it later.
        const zip_int64_t count = zip_get_num_entries(d->zip.za, 0);
        for (zip_int64_t i = 0; i < count; ++i)
            if (StoredNameAt(d->zip.za, zip_uint64_t(i))
                    .compare(TableOfContents, Qt::CaseInsensitive) != 0)
                zip_delete(d->zip.za, zip_uint64_t(i));
        QString error;
        if (!d->Commit(&error))
            LogError(QStringLiteral("Clear"), error);
    }
    m_items.clear();
    m_modified = true;
}

// ---------------------------------------------------------------------------------------------

bool IsContainerValid(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!za) {
        LogError(QStringLiteral("Error in IsContainerValid.OpenArchive"), ZipErrorText(code));
        return false;
    }
    // Looks only for the table's name in the directory: no member is read and no password is
    // tried.
    bool found = false;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count && !found; ++i)
        found = StoredNameAt(za, zip_uint64_t(i))
                    .compare(thContainer::TableOfContents, Qt::CaseInsensitive) == 0;
    zip_discard(za);
    return found;
}

// With "a.hvc" taken, the result is "a(0).hvc", then "a(1).hvc" and so on; a free name comes back
// unchanged.
QString MakeUniqueFileName(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = fileName.left(fileName.size() - suffix.size());
    for (int n = 0;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

namespace {

// Goes by the extension and, for DDD and TGD, by the first letter after an optional underscore:
// "_C1.ddd" gives DDD_C, "V1.ddd" gives DDD_M. Other names are Unknown.
TContainerFileType TypeOfFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString ext = info.suffix().toUpper();
    QString base = info.fileName();
    if (base.startsWith(QLatin1Char('_')))
        base = base.mid(1);
    if (ext == QLatin1String("DDD") || ext == QLatin1String("TGD")) {
        const QChar first = base.isEmpty() ? QChar() : base[0];
        if (first == QLatin1Char('C'))
            return TContainerFileType::DDD_C;
        if (first == QLatin1Char('M') || first == QLatin1Char('V'))
            return TContainerFileType::DDD_M;
        if (first == QLatin1Char('S'))
            return TContainerFileType::DDD_S;
        return TContainerFileType::Unknown;
    }
    if (ext == QLatin1String("C1B") || ext == QLatin1String("CRD"))
        return TContainerFileType::DDD_C;
    if (ext == QLatin1String("V1B") || ext == QLatin1String("ESM"))
        return TContainerFileType::DDD_M;
    if (ext == QLatin1String("JPG"))
        return TContainerFileType::JPG;
    if (ext == QLatin1String("BMP"))
        return TContainerFileType::BMP;
    return TContainerFileType::Unknown;
}

bool StartsWithPK(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "PK";
}

} // namespace

// The result name tells the outcome: the given name when it is no file or already a container, the
// new container on success, and empty when the conversion failed. The source is removed only on
// success.
void ConvertFileToContainer(const QString &fileName, QString &resultName,
                            const tNextPartProc::TPartEvent &onPart, const TPercentEvent &onPercent)
{
    resultName = fileName;
    if (!QFileInfo(fileName).isFile())
        return;
    tNextPartProc parts(5, onPart);
    // The cheap look at the first two bytes keeps plain files away from IsContainerValid, which
    // would log an error for each of them.
    if (StartsWithPK(fileName) && IsContainerValid(fileName))
        return;
    const QFileInfo info(fileName);
    // "_C1.ddd" loses the underscore and then the extension, which gives "C1.hvc", or "C1(0).hvc"
    // when that name is taken.
    QString base = info.completeBaseName();
    if (info.fileName().startsWith(QLatin1Char('_')))
        base = info.fileName().mid(1);
    if (!info.suffix().isEmpty() && base.endsWith(QLatin1Char('.') + info.suffix()))
        base.chop(info.suffix().size() + 1);
    const QString target = MakeUniqueFileName(info.dir().filePath(base + QStringLiteral(".hvc")));
    bool added = false;
    {
        // The inner block matters: its end destroys the container, which writes the table and
        // closes the archive, and VerifyContainer needs both on disk.
        thContainer container(target, thContainer::TOpenMode::Create);
        if (!container.IsOpen()) {
            resultName.clear();
            return;
        }
        container.SetDecrypt(info.fileName().startsWith(QLatin1Char('_')));
        container.OnNextPart = [&parts] { parts.Next(); };
        container.OnPercent = onPercent;
        parts.Report();
        added = container.AddFile(fileName, TypeOfFile(fileName), -1) >= 0;
    }
    if (!added) {
        // A container without its file would be taken for the file by every import.
        QFile::remove(target);
        resultName.clear();
        return;
    }
    if (!VerifyContainer(target, fileName, onPart, onPercent)) {
        // The file stays as it was; a container that does not give it back is no copy of it.
        QFile::remove(target);
        resultName.clear();
        return;
    }
    resultName = target;
    // Reached only after the container has given back the same content.
    QFile::remove(fileName);
}

bool VerifyContainer(const QString &containerFile, const QString &sourceFile,
                     const tNextPartProc::TPartEvent &onPart, const TPercentEvent &onPercent)
{
    if (!QFileInfo(containerFile).isFile())
        return false;
    QString member = QFileInfo(sourceFile).fileName();
    const bool encrypted = member.startsWith(QLatin1Char('_'));
    if (encrypted)
        member = member.mid(1);
    // Read-only, because opening for change would start a conversion of its own.
    thContainer container(containerFile, thContainer::TOpenMode::ReadOnly);
    container.OnPercent = onPercent;
    const int index = container.IndexOf(member);
    if (index < 0)
        return false;
    tNextPartProc parts(5, onPart);
    // Both contents are held in memory whole, so the check needs about twice the plain size.
    QBuffer expected;
    expected.open(QIODevice::ReadWrite);
    if (!FileToDecryptedStream(sourceFile, &expected, false, onPercent))
        return false;
    // A file without the underscore is stored as it stands, so expected content of another length
    // cannot be what the container should hold.
    if (!encrypted && expected.size() != QFileInfo(sourceFile).size())
        return false;
    parts.Next();
    QBuffer actual;
    actual.open(QIODevice::ReadWrite);
    if (container.ExtractToStream(index, &actual, true) != 0)
        return false;
    parts.Next();
    return actual.data() == expected.data();
}

// `targetName` goes in and comes out: "/x/_C1.ddd" becomes "/x/C1.hvc" with the member "C1.ddd".
// On failure it is not changed.
bool AddFileToContainer(QString &targetName, const QString &sourceFile, TContainerFileType type,
                        bool decrypt)
{
    QFileInfo target(targetName);
    QString name = target.fileName();
    if (name.startsWith(QLatin1Char('_')))
        name = name.mid(1);
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly)) {
        LogError(QStringLiteral("Error in AddFileToContainer.Add"), source.errorString());
        return false;
    }
    const QString base = QFileInfo(name).completeBaseName();
    const QString containerName = target.dir().filePath(base + QStringLiteral(".hvc"));
    // An earlier container is removed only after the source has been opened, so a missing source
    // does not cost the old one.
    QFile::remove(containerName);
    thContainer container(containerName, thContainer::TOpenMode::Create);
    container.SetDecrypt(decrypt);
    if (container.AddFromStream(name, &source, -1, type) < 0) {
        LogError(QStringLiteral("Error in AddFileToContainer.Add"),
                 QStringLiteral("cannot store ") + sourceFile);
        return false;
    }
    // The table is written when `container` is destroyed on return, so the file is complete only
    // for the caller.
    targetName = container.GetFileName();
    return true;
}
