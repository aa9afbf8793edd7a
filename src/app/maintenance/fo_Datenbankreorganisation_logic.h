#pragma once

// The reorganisation of the embedded database, without a window: the database is repaired and
// compacted into a work file, the current file is moved aside and the work file takes its
// name. When any rename fails, the current database is put back under its own name.

#include <QString>
#include <QStringList>

#include <functional>

class TfoAbsDMBasis;

/** One reorganisation of the database of a data module. */
class DatabaseReorganisationRun
{
public:
    explicit DatabaseReorganisationRun(TfoAbsDMBasis &dm);

    QString Caption;
    /** Where "dbreorg.log" is written. */
    QString ProgramDirectory;
    int Tenant = 0;
    QString User;
    /** Whether the maintenance marker is written (the default language only). */
    bool WriteMarker = true;

    std::function<void(const QString &line)> OnLine;
    std::function<void(int percent)> OnProgress;
    std::function<void()> OnLogout, OnLogin;
    /** Renames a file; replaced by tests to make a rename fail. */
    std::function<bool(const QString &from, const QString &to)> Rename;

    /** Exclusive mode; false (and the reason in the protocol) when another user works. */
    bool Init();
    /** The run; false when an error line was written. Shows (104) or (130). */
    bool Reorganisation();
    /** Shared mode and login when still pending (also when the window closes). */
    void Cleanup();

    bool CanStart() const { return m_exclusive && !m_done; }
    bool Failed() const { return m_error; }
    const QStringList &Protocol() const { return m_protocol; }
    QString WorkFile() const { return m_work; }
    QString CurrentFile() const { return m_current; }
    QString OldFile() const { return m_old; }

private:
    void Line(const QString &text, bool error = false);
    bool RenameFile(const QString &from, const QString &to);

    TfoAbsDMBasis &m_dm;
    QStringList m_protocol;
    QString m_work, m_current, m_old;
    bool m_exclusive = false;
    bool m_loggedOut = false;
    bool m_error = false;
    bool m_movedAside = false;
    bool m_done = false;
};
