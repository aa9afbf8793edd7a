#pragma once

// An INI file in memory, read and written the way the profile routines of the settings files
// work: section and key names are compared ignoring case, so "[SYSTEM]" and "[System]" are one
// section even when a file holds both spellings; the first value of a key wins.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IniText
{
public:
    struct Section
    {
        QString name;
        QStringList lines; // "key=value" and any other line (comments) as they stand
    };

    /** Reads the file; a missing or unreadable file is an empty text. */
    static IniText Load(const QString &fileName);
    /**
     * The file's text for reading, as Load gives it: the text read before as long as the file
     * is provably unchanged since (same file, size and change times, and its last change lay
     * clearly before that reading), else read anew. Save forgets every text kept.
     */
    static std::shared_ptr<const IniText> Read(const QString &fileName);
    /**
     * Reads file content: Windows-1252, or UTF-8 when it is valid UTF-8 holding other than
     * ASCII or starts with a byte-order mark. Lines end in LF or CR LF.
     */
    static IniText Parse(const QByteArray &bytes);
    /**
     * The content in the encoding it was read in, lines ending in CR LF; content that
     * Windows-1252 cannot hold whole is written as UTF-8 with a byte-order mark.
     */
    QByteArray Serialize() const;
    /**
     * Writes the file at once (a new file replaces the old in one step). With ownerOnly the file
     * is readable by its owner alone, from the moment it exists.
     */
    bool Save(const QString &fileName, bool ownerOnly = false) const;

    /** Whether the key exists; value gets its value (trimmed, a quoted value unquoted). */
    bool Value(const QString &section, const QString &key, QString &value) const;
    bool HasSection(const QString &section) const;
    /** The keys of a section (all sections of that name), in file order, each once. */
    QStringList Keys(const QString &section) const;
    /** Section names in file order, each once. */
    QStringList SectionNames() const;

    /** Sets a key where it stands; a new key goes to the first section of that name. */
    void SetValue(const QString &section, const QString &key, const QString &value);
    /** Removes the key from every section of that name. */
    void RemoveKey(const QString &section, const QString &key);
    /** Removes every section of that name. */
    void RemoveSection(const QString &section);

    static bool IsKeyLine(const QString &line);
    static QString KeyOf(const QString &line);
    static QString ValueOf(const QString &line);

    std::vector<Section> sections;
    QStringList head; // lines before the first section

private:
    // How the file was written, so that saving keeps it: editors save settings files as UTF-8,
    // often with a byte-order mark, while the programs write Windows-1252.
    bool m_utf8 = false;
    bool m_byteOrderMark = false;
};
