#pragma once

// Version information of executables and libraries. Each binary carries a version block
// generated from the build's version values (CMake: drovana_version_info); these routines read
// it from any file, the program's own included. Besides it the link time of Windows program
// files (PE) is read from their header, so files of the suite made elsewhere can be dated.

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>

/** Keys of the version texts and their German captions (index 9 is the flags text). */
struct TVersionKey
{
    const char *Key;
    const char *Caption;
};
extern const TVersionKey VersionKeys[10];

/** Flag bits of the fixed version block. */
enum : std::uint32_t {
    VS_FF_DEBUG = 0x01,
    VS_FF_PRERELEASE = 0x02,
    VS_FF_PATCHED = 0x04,
    VS_FF_PRIVATEBUILD = 0x08,
    VS_FF_INFOINFERRED = 0x10,
    VS_FF_SPECIALBUILD = 0x20,
};

/**
 * The version block of a file as read from it: the raw block (the "resource copy") and its
 * parsed values. Empty when the file has none.
 */
class TVersionResource
{
public:
    /** Parses a raw block; false when it is not a well-formed version block. */
    bool Parse(const QByteArray &block);
    bool IsEmpty() const { return m_values.isEmpty(); }
    /** The translation as eight hexadecimal digits (language, code page), e.g. 040704E4. */
    QString Translation() const { return m_values.value(QStringLiteral("Translation")); }
    /** A text value by key ("CompanyName", ...); false when the block has none. */
    bool Query(const QString &translation, const QString &key, QString &value) const;
    /** Fixed-block values; false when the block has no fixed part. */
    bool Fixed(const QString &name, std::uint64_t &value) const;
    const QByteArray &Raw() const { return m_raw; }
    /** Builds a block from values (used by the build and by tests). */
    static QByteArray Build(const QMap<QString, QString> &values);

private:
    QByteArray m_raw;
    QMap<QString, QString> m_values;
};

/** Reads the version block of a file. Status 0 read, -1 cannot be read, -2 no version block. */
int ReadVersionResource(const QString &fileName, TVersionResource &resource);

/** Fixed and text fields of a file's version block, its file times and its link time. */
class TVersion
{
public:
    /** Reads the program's own executable. */
    TVersion();
    explicit TVersion(const QString &fileName);

    /** Reads another file; an empty name means the program's own executable. */
    void Load(const QString &fileName);
    /** The text value of the key, or def when the file has no block or no such value. */
    QString GetValue(const QString &key, const QString &def) const;
    /** The file's times in local time; false when the file is not found. */
    static bool GetFileTimes(const QString &fileName, TDateTime &creation, TDateTime &lastAccess,
                             TDateTime &lastWrite);
    /**
     * When the file was linked, in seconds since 1970: from the header of a Windows program
     * file (PE), from the file's last write for a file of this system (ELF); 0 otherwise.
     */
    static std::uint32_t GetLinkTime(const QString &fileName);
    /** The same for a file's bytes (what GetLinkTime reads from a PE file). */
    static std::uint32_t GetLinkTimeOfImage(const QByteArray &image);

    QString FileName;
    QString Translation;
    std::uint32_t FileOS = 0;
    std::uint32_t ProductVersionMS = 0, ProductVersionLS = 0;
    std::uint32_t FileVersionMS = 0, FileVersionLS = 0;
    std::uint64_t FileType = 0;
    std::uint64_t FileDate = 0;
    bool Debug = false, SpecialBuild = false, PrivateBuild = false, PreRelease = false,
         Patched = false;
    TDateTime CreationTime = 0, LastWriteTime = 0, LastAccessTime = 0;
    TDateTime LinkTime = 0;
    const TVersionResource &Resource() const { return m_resource; }

private:
    void Clear();
    TVersionResource m_resource;
};

/** The file version of the program's own executable, "0.0.0.0" when it has none. */
QString GetOwnFileVersion();
/**
 * The version this build was made with, "major.minor.patch.build": the values the version block
 * is made from, without reading the program file.
 */
QString BuildVersionText();

/** The version record filled by GetVersionInfo. */
struct THVersionInfo
{
    std::int32_t Status = 0; // 0 read, -1 the block cannot be read, -2 the file has none
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString Flags;
};

bool GetVersionInfo(const QString &fileName, THVersionInfo &record);
THVersionInfo GetVersionInfo(const QString &fileName);
/**
 * The text of the key with the index of VersionKeys. A translation of "-1" is first read from
 * the block; the texts "<Error retrieving translation info>", "<Error retrieving info>" and
 * "<No Info >" stand for the failures.
 */
void GetVersionString(const TVersionResource &resource, int index, QString &result,
                      QString &translation);
/** ", Debug Build", ", Testversion", ... joined for the set flags, without the leading ", ". */
QString GetVersionFlagsText(const TVersionResource &resource);
/** The flags text of flag bits. */
QString VersionFlagsText(std::uint32_t flags);
/** Every "."-part of the version text as exactly three digits: 1.0 gives 001000. */
QString VersionToDigits(const QString &version);

/** The ten standard version texts of a file as properties. */
class TFileVersionInfo final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName)
    Q_PROPERTY(QString FileDescription READ FileDescription)
    Q_PROPERTY(QString FileVersion READ FileVersion)
    Q_PROPERTY(QString InternalName READ InternalName)
    Q_PROPERTY(QString LegalCopyright READ LegalCopyright)
    Q_PROPERTY(QString LegalTradeMarks READ LegalTradeMarks)
    Q_PROPERTY(QString OriginalFilename READ OriginalFilename)
    Q_PROPERTY(QString ProductName READ ProductName)
    Q_PROPERTY(QString ProductVersion READ ProductVersion)
    Q_PROPERTY(QString Comments READ Comments)
    Q_PROPERTY(QString ExecutableFile READ ExecutableFile WRITE SetExecutableFile)
    Q_PROPERTY(QString CountryCode READ CountryCode)
public:
    /** Reads the program's own executable. */
    explicit TFileVersionInfo(QObject *owner = nullptr);

    QString CompanyName() const { return m_values[0]; }
    QString FileDescription() const { return m_values[1]; }
    QString FileVersion() const { return m_values[2]; }
    QString InternalName() const { return m_values[3]; }
    QString LegalCopyright() const { return m_values[4]; }
    QString LegalTradeMarks() const { return m_values[5]; }
    QString OriginalFilename() const { return m_values[6]; }
    QString ProductName() const { return m_values[7]; }
    QString ProductVersion() const { return m_values[8]; }
    QString Comments() const { return m_values[9]; }
    QString ExecutableFile() const { return m_file; }
    /** Reads the file's texts anew. */
    void SetExecutableFile(const QString &fileName);
    QString CountryCode() const { return m_country; }

private:
    QString m_values[10];
    QString m_file;
    QString m_country;
};

/** Keeps the version block of the library in every binary that traces (called at trace start). */
void VersionBlockAnchor();
