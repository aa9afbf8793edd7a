#pragma once

// The reset of the database by the script "Reset_drovana.sql": the data of all tenants go in
// one transaction, settings and master data stay; after the commit the archive files listed in
// the archive table are deleted from the tenants' archive directories.

#include <QString>
#include <QStringList>

#include <functional>

class TfoAbsDMBasis;

/** One reset of the database of a data module. */
class DatabaseResetRun
{
public:
    explicit DatabaseResetRun(TfoAbsDMBasis &dm);

    /** The folder of "Reset_drovana.sql". */
    QString ProgramDirectory;
    int Tenant = 0;
    QString User;
    std::function<void(const QString &line)> OnLine;

    QString ScriptFile() const;
    /** (096) when the script is missing: the text with the bare name, empty when present. */
    QString MissingScriptMessage(bool fullPath) const;
    /** Asks (097), then resets; false on a refusal, (098) or a failure. */
    bool Start(QStringList &errors);
    /** Whether a reset was confirmed and tried (refusing the question starts none). */
    bool Started() const { return m_started; }

    const QStringList &Protocol() const { return m_protocol; }
    /** The archive files deleted by the last run. */
    const QStringList &DeletedFiles() const { return m_deleted; }

private:
    void Line(const QString &text);

    TfoAbsDMBasis &m_dm;
    QStringList m_protocol;
    bool m_started = false;
    QStringList m_deleted;
};
