#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

/**
 * The takeover of the PDA application's downloads from its SD card (in a card reader of the PC,
 * or any folder chosen as the card): copies "F3500.xml" and the download files it lists into
 * the target folder, decrypting them when the PDA stores them encrypted, and deletes what was
 * copied on the card when asked. The handheld's own memory (reached through its desktop
 * synchronisation interface) is no source here.
 */
class TObjGetPDAVorgaenge
{
public:
    enum Source : int { InternalMemory = 0, DeviceSdCard = 1, CardReader = 2 };
    enum Step : int { StepConnect = 0, StepCopy = 30, StepDelete = 50, StepDone = 90 };

    int SourceKind = CardReader;
    /** The card's data folder (hvpda/dat on the card). */
    QString CardReaderFolder;
    QString TargetFolder;
    bool DeleteAfter = false;

    std::function<void(int step, const QString &source, const QString &target)> OnBeforeCopy;
    std::function<void(int step, const QString &source, const QString &target)> OnCopied;
    std::function<void(int step, const QString &source, int status, const QString &target)> OnError;
    std::function<void(int step)> OnStep;
    std::function<void(int step, const QString &file)> OnDeleted;
    /** A listed name that points outside the data folder and is left out. */
    std::function<void(const QString &name)> OnSkipped;

    /** Whether the source can be reached: the card reader always, the handheld never here. */
    bool CheckSource() const;
    /** Whether the source holds "F3500.xml" (under its encrypted name when the PDA encrypts). */
    bool DataPresent();
    /** The takeover; `CopiedFiles` then names the copied download files, each with ";". */
    bool Run();

    QString CopiedFiles() const { return m_copiedFiles; }
    bool Encrypted() const { return m_encrypted; }

private:
    bool CopyPDAFile(const QString &name, bool recordFile);
    bool CopyToTarget(const QString &source, const QString &target);
    bool ProcessF3500();
    void DeleteCopiedFiles();
    QString SourceName(const QString &name) const;

    bool m_encrypted = false;
    QStringList m_deleteList;
    QString m_copiedFiles;
};

/**
 * `FindSDCardReader`: the "hvpda" folder of the first mounted volume, in the order of their
 * root paths, that holds "hvpda/hvpda.exe"; empty when none does.
 */
QString FindSDCardReader();

/**
 * The base name of a file the PDA's table lists, when it lies in the data folder (a path ending
 * in hvpda\dat, or a bare name); empty for any other path, which is not taken.
 */
QString PDADataFileName(const QString &listed);
