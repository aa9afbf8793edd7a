#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

/** File types of container members, stored by name in the table of contents. */
enum class TContainerFileType : std::uint8_t {
    Unknown = 0,
    DDD_C = 1,
    DDD_M = 2,
    DDD_S = 3,
    JPG = 4,
    BMP = 5,
    NotInTable = 255, // a type name read from a table of contents that is not listed
};

/** "Unknown", "DDD_C", "DDD_M", "DDD_S", "JPG" or "BMP"; empty outside 0 to 5. */
QString ContainerFileTypeName(TContainerFileType type);
/** The type of a name (ignoring case); `NotInTable` for any other name. */
TContainerFileType ContainerFileTypeOf(const QString &name);

/** Who writes containers: set once at start-up, used for every table of contents written. */
struct TContainerIdentity
{
    QString ProgramVersion;
    QString ProgramName;
    std::int64_t ModuleNumber = -1;
    QString ComputerName;
    /** The installation's serial number written to `Main`/`SerialNumber`. */
    std::int64_t SerialNumber = 0;
};

/** The module number of a program name (ignoring case): "" -1, DROVANA 0, DROVANA_VPN 2100,
 * DROVANA_TA 3310, else 0. */
std::int64_t ContainerModuleNumber(const QString &programName);
/**
 * Sets the identity from the running program: its name and version (QCoreApplication), the
 * module number of the name and the host name; the serial number is given by the caller.
 */
void InitContainerIdentity(std::int64_t serialNumber = 0);
void SetContainerIdentity(const TContainerIdentity &identity);
TContainerIdentity ContainerIdentity();

/** One entry of the table of contents. */
class thContainerFileDescription
{
public:
    QString Name; // the bare file name, as used for any file written from the member
    TContainerFileType FileType = TContainerFileType::Unknown;
    std::int64_t FileSize = 0;
    std::int64_t SerialNumber = 0;
    QString Computername;
    double ArchiveDate = 0; // days since 30.12.1899
    QString Archiver;
    QString ArchiverVersion;
    std::int64_t ModulNumber = 0;

    /** The name as stored in the archive (may hold folders when it came from outside). */
    QString StoredName;
    /** The type name as read when it is not in the table, written back unchanged. */
    QString FileTypeText;
};

/** Counts the parts of a multi-step operation and reports (parts done, number of parts). */
class tNextPartProc
{
public:
    using TPartEvent = std::function<void(int done, int count)>;
    tNextPartProc(int count, TPartEvent onPart) : m_count(count), m_onPart(std::move(onPart)) {}
    void Report() const
    {
        if (m_onPart)
            m_onPart(m_done, m_count);
    }
    void Next()
    {
        ++m_done;
        Report();
    }
    int Done() const { return m_done; }
    int Count() const { return m_count; }

private:
    int m_count;
    int m_done = 0;
    TPartEvent m_onPart;
};

/**
 * A container file (".hvc"): a ZIP archive whose members, the table of contents included, are
 * deflated and encrypted with the classic PKWARE encryption under `ContainerPassword` (or
 * `FileKey`, which readers try second), stored under bare file names, with a member
 * "Table of Contents" holding an INI text (Windows-1252, CR LF) with a section `Main` and one
 * section `File`n per member. Archive failures never escape: they are written to the trace and
 * reported by results.
 */
class thContainer
{
public:
    enum class TOpenMode {
        Create,   ///< a new archive, replacing a file of that name
        Open,     ///< an existing archive for reading and writing; a plain file is converted first
        ReadOnly, ///< an existing archive for reading only, never converted
    };

    static inline const QString TableOfContents = QStringLiteral("Table of Contents");

    thContainer(const QString &fileName, TOpenMode mode);
    /** Writes the table of contents when it changed and closes the archive. */
    ~thContainer();
    thContainer(const thContainer &) = delete;
    thContainer &operator=(const thContainer &) = delete;

    /** True when the archive is open. */
    bool IsOpen() const;

    /** Adds a file under its file name without a leading "_"; a negative date takes the file's own.
     */
    int AddFile(const QString &fileName, TContainerFileType type, double date = -1);
    /** Adds a stream's content from its current position; -1 on any failure. */
    int AddFromStream(const QString &name, QIODevice *source, double date, TContainerFileType type);
    void Delete(int index);
    /** The list index of the last entry with that name (folder ignored, case ignored); -2 when
     * none. */
    int IndexOf(const QString &name) const;
    /** "Table of Contents" for -1; the entry's bare name; empty outside the list. */
    QString MemberName(int index) const;
    /**
     * Extracts a member (or with -1 the table of contents) into the stream: 0 on success, else
     * the archive's error code or -1, and the target stream is emptied.
     */
    int ExtractToStream(int index, QIODevice *target, bool repair = false);
    /**
     * Extracts a member into a file of the folder under its bare name (never outside the folder);
     * the path written is returned in `written`. 0 on success, as `ExtractToStream` otherwise.
     */
    int ExtractToFolder(int index, const QString &folder, QString *written = nullptr);
    /** True when the member exists, is encrypted and a built-in password fits it. */
    bool CheckPassword(const QString &memberName);
    /** Removes every member but the table of contents, and every entry. */
    void Clear();

    QString GetFileName() const;
    int Count() const;
    thContainerFileDescription *Items(int index) const;
    void SetModified() { m_modified = true; }
    void SetDecrypt(bool decrypt) { m_decrypt = decrypt; }

    /** Values read from `Main`. */
    std::int64_t MainSerialNumber() const { return m_mainSerial; }
    const QString &MainComputername() const { return m_mainComputer; }
    const QString &MainArchiver() const { return m_mainArchiver; }
    const QString &MainArchiverVersion() const { return m_mainArchiverVersion; }
    const QString &MainZipVersion() const { return m_mainZipVersion; }
    std::int64_t ModulNumber() const { return m_moduleNumber; }

    /** Builds the table of contents text as `WriteDirectory` stores it. */
    QString DirectoryText() const;
    /** Writes the table of contents now when it changed; true when no archive error arose. */
    bool WriteDirectory();

    TPercentEvent OnPercent;
    std::function<void()> OnNextPart;

    /** Reads a table of contents text into descriptions (any section beginning with "File"). */
    static std::vector<std::unique_ptr<thContainerFileDescription>>
    ParseDirectory(const QByteArray &text, std::int64_t *mainSerial = nullptr,
                   QString *mainComputer = nullptr, QString *mainArchiver = nullptr,
                   QString *mainArchiverVersion = nullptr, std::int64_t *moduleNumber = nullptr,
                   QString *zipVersion = nullptr);
    /** The last path element of a stored name; "" for ".", ".." and names that end in a folder. */
    static QString BareFileName(const QString &storedName);

private:
    /**
     * Rebuilds the archive from its local headers into a copy beside it (the name with
     * "_repaired" before the extension), extracts the member from the copy and deletes it;
     * members and bytes that cannot be read are named in the trace. 0, or an error code.
     */
    int ExtractRepaired(const QString &stored, QIODevice *target, qint64 start);

    struct TPrivate;
    std::unique_ptr<TPrivate> d;
    std::vector<std::unique_ptr<thContainerFileDescription>> m_items;
    std::int64_t m_serialNumber = 0;
    bool m_decrypt = false;
    const qint64 m_memoryLimit = 64 * 1024 * 1024;
    bool m_modified = false;
    std::int64_t m_mainSerial = 0;
    QString m_mainComputer;
    QString m_mainArchiver;
    QString m_mainArchiverVersion;
    QString m_mainZipVersion;
    std::int64_t m_moduleNumber = 0;
};

/** True when the file exists, opens as ZIP archive and has a member "Table of Contents". */
bool IsContainerValid(const QString &fileName);

/**
 * Turns a plain file into a new container beside it (name without a leading "_", extension
 * ".hvc", made unique) and deletes the plain file once the container's content checked out.
 * `resultName` is the container's name, the given name when the file already is a container or
 * does not exist, empty on failure; a failure leaves the file as it was and no container.
 */
void ConvertFileToContainer(const QString &fileName, QString &resultName,
                            const tNextPartProc::TPartEvent &onPart = {},
                            const TPercentEvent &onPercent = {});
/** True when the container's member equals the source file (decrypted when its name begins with
 * "_"). */
bool VerifyContainer(const QString &containerFile, const QString &sourceFile,
                     const tNextPartProc::TPartEvent &onPart = {},
                     const TPercentEvent &onPercent = {});
/** Stores a file in a new container named like the target with ".hvc"; the target becomes that
 * name. */
bool AddFileToContainer(QString &targetName, const QString &sourceFile, TContainerFileType type,
                        bool decrypt);
/** The name itself when no such file exists, else "name(n).ext" with the first free n from 0. */
QString MakeUniqueFileName(const QString &fileName);
