#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <vector>

class QObject;

/**
 * The INI file of the product family: date, time and number formats, language settings and the
 * folder table (section `Pfade`). Reading and writing go to the file on every call, like the
 * profile routines of the platform it came from (a reading takes the text read before while the
 * file is provably unchanged); sections and keys are compared ignoring case.
 * The file is in Windows-1252 with CR LF line ends.
 */
class THVelmoraIni
{
public:
    /**
     * The file named by the switch /INI=(file) when present and existing; otherwise the given
     * file name; otherwise "VELMORA32.INI". A bare name without folder lies in the family folder
     * (`FamilyFolder`).
     */
    explicit THVelmoraIni(const QString &fileName);

    /** The folder of a family settings file given without folder: the user's configuration folder.
     */
    static QString FamilyFolder();

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    /** The keys of a section, in file order. */
    QStringList ReadSection(const QString &section) const;
    /** The lines key=value of a section, in file order. */
    QStringList ReadSectionValues(const QString &section) const;
    /** The section names, in file order. */
    QStringList ReadSections() const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool DeleteKey(const QString &section, const QString &key);
    bool EraseSection(const QString &section);

    /**
     * Files that hold secrets: every write leaves the file readable by its owner alone, and a
     * file the write creates is so from its first byte.
     */
    void SetOwnerOnly(bool on) { m_ownerOnly = on; }

private:
    QString m_fileName;
    bool m_ownerOnly = false;
};

/**
 * Replaces placeholders such as "$(COUNTRY)" or "$LNG" in paths by the values of the section
 * `Pfade` of the family settings file.
 */
class THVelmoraPathExpander
{
public:
    /** Reads the section `Pfade` of the family settings file named by `iniFileName` (empty:
     * default). */
    explicit THVelmoraPathExpander(const QString &iniFileName = QString());
    /** Uses the given lines key=value instead of a file. */
    explicit THVelmoraPathExpander(const QStringList &lines);

    /**
     * Replaces the placeholders of `path` in place, pass after pass until a pass replaces
     * nothing. A value that refers to itself, directly or through other keys, would never end:
     * such a path is left unchanged and the result is false.
     */
    bool Expand(QString &path) const;

    const QStringList &Lines() const { return m_lines; }

private:
    void EnsureCountry();
    QString ValueOf(const QString &key) const;

    QStringList m_lines;
};

/** One node of `TBaumListe`: key and a data reference the node does not own. */
class TBaumElem
{
public:
    TBaumElem *Left = nullptr;
    TBaumElem *Right = nullptr;
    TBaumElem *Parent = nullptr;
    QString Key;
    void *Data = nullptr;
};

/** An unbalanced binary search tree of text keys; the tree owns its nodes. */
class TBaumListe
{
public:
    TBaumListe() = default;
    ~TBaumListe();
    TBaumListe(const TBaumListe &) = delete;
    TBaumListe &operator=(const TBaumListe &) = delete;

    /** Inserts a new node (equal keys go left). */
    TBaumElem *Add(const QString &key, void *data);
    /** The node with the key (the lowest of equal keys along the left chain), or none. */
    TBaumElem *Find(const QString &key) const;
    TBaumElem *First() const;
    TBaumElem *Next(TBaumElem *node) const;
    int Count() const { return m_count; }
    void Clear();

private:
    TBaumElem *m_root = nullptr;
    int m_count = 0;
};

/** A background thread that counts ticks down at a fixed interval; polled as a time-out. */
class THTimer final : public QThread
{
public:
    explicit THTimer(QObject *parent = nullptr);
    ~THTimer() override;

    /** Stops the countdown, sets interval and ticks and lets the thread count. */
    void Start(int ticks, int intervalMs);
    /** Halts counting; the tick count becomes 0 and the interval 1 ms. */
    void Stop();
    /** True when the tick count is below 1. */
    bool Expired() const { return m_ticks.load() < 1; }
    int Ticks() const { return m_ticks.load(); }

protected:
    void run() override;

private:
    std::atomic<int> m_ticks{0};
    int m_interval = 1;
    bool m_paused = true;
    bool m_terminate = false;
    QMutex m_lock;
    QWaitCondition m_wake;
};

/** A stack of object lists whose objects are freed level by level. */
class THMemorySniffer
{
public:
    THMemorySniffer();
    ~THMemorySniffer();
    THMemorySniffer(const THMemorySniffer &) = delete;
    THMemorySniffer &operator=(const THMemorySniffer &) = delete;

    void PushLevel();
    void FreeLevel();
    void PopLevel();
    /** Collects an object in the current level (which then owns it); false without a level. */
    bool Add(QObject *object);
    int Levels() const { return int(m_levels.size()); }
    int CurrentCount() const;

    /** The process-wide instance. */
    static THMemorySniffer &Instance();

private:
    std::vector<std::vector<std::unique_ptr<QObject>>> m_levels;
    QStringList m_texts; // kept for compatibility; nothing fills it
};
