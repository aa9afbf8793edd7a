#include "fo_DBReset_logic.h"

#include "HvbMain.h"
#include "app_config.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

QString ResetTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** One archive file of the archive table: its directory (absolute) and its name. */
struct ListedArchiveFile
{
    QString Directory;
    QString Name;
};

} // namespace

DatabaseResetRun::DatabaseResetRun(TfoAbsDMBasis &dm) : m_dm(dm) {}

void DatabaseResetRun::Line(const QString &text)
{
    m_protocol << text;
    if (OnLine)
        OnLine(text);
}

QString DatabaseResetRun::ScriptFile() const
{
    return QDir(ProgramDirectory).filePath(QStringLiteral("Reset_drovana.sql"));
}

QString DatabaseResetRun::MissingScriptMessage(bool fullPath) const
{
    if (QFileInfo(ScriptFile()).isFile())
        return QString();
    const QString name = fullPath ? ScriptFile() : QStringLiteral("Reset_drovana.sql");
    return ResetTx("(096) Die Scriptdatei ") + QLatin1Char('"') + name + QLatin1Char('"') +
           ResetTx(" ist nicht vorhanden! \r\nEin Rücksetzen der Datenbank ist deshalb nicht "
                   "möglich!");
}

bool DatabaseResetRun::Start(QStringList &errors)
{
    m_protocol.clear();
    m_deleted.clear();
    if (ShowUserMessage(ResetTx("(097) Wollen Sie wirklich alle Daten und Archivdateien löschen?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    m_started = true;
    if (!m_dm.SetExklusiv(true)) {
        const QString text = ResetTx("(098) Verarbeitung nicht möglich! Die Datenbank wird noch "
                                     "von mind. einem anderen Benutzer genutzt!");
        Line(text);
        errors << text;
        m_dm.SetExklusiv(false);
        return false;
    }
    bool ok = true;
    THvbConnection *connection = m_dm.Connection();
    // The files to delete are read before the script empties the archive table: only files
    // the table lists are deleted, and only after the commit.
    std::vector<ListedArchiveFile> listed;
    {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad, "
                                "MANDANT.ArchivVerzeichnis from ARCHIVDATEIEN left join MANDANT "
                                "on MANDANT.Mandant = ARCHIVDATEIEN.Mandant"));
        ok = q.ForEachRow([&listed](const THvbRow &row) {
            ListedArchiveFile f;
            f.Name = row.Field(row.Index(QStringLiteral("Dateiname"))).AsString().trimmed();
            QString dir = row.Field(row.Index(QStringLiteral("Dateipfad"))).AsString().trimmed();
            if (dir.isEmpty())
                dir =
                    row.Field(row.Index(QStringLiteral("ArchivVerzeichnis"))).AsString().trimmed();
            f.Directory = ExpandProgramPath(ExpandArchivPfad(dir));
            // A bare name only: no row may point outside its directory.
            if (!f.Name.isEmpty() && QFileInfo(f.Name).fileName() == f.Name &&
                f.Name != QLatin1String("..") && f.Name != QLatin1String("."))
                listed.push_back(f);
            return true;
        });
        if (!ok)
            errors << q.LastErrorText();
    }
    QFile script(ScriptFile());
    QString batch;
    if (ok && script.open(QIODevice::ReadOnly | QIODevice::Text))
        batch = QString::fromUtf8(script.readAll());
    else if (ok)
        ok = false, errors << MissingScriptMessage(true);
    if (ok) {
        m_dm.CommitIfActive();
        m_dm.StartTransactionIfNone();
        Line(ResetTx("Rücksetzen der Datenbank gestartet ..."));
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(batch);
        ok = q.ExecSQL();
        if (ok) {
            Line(ResetTx("Datenbank zurückgesetzt"));
            ok = WriteLogbuchEintrag(Tenant, User, 20, ResetTx("Rücksetzen der Datenbank beendet"),
                                     QStringLiteral("DATABASE"), connection);
        }
        if (ok)
            ok = connection->Commit(true);
        if (!ok) {
            const QString reason = q.LastErrorText();
            m_dm.RollbackIfActive();
            Line(ResetTx("Verarbeitung fehlerhaft! Alle Änderungen an der Datenbank wurden "
                         "rückgängig gemacht!"));
            Line(reason);
            errors << reason;
        }
    }
    if (ok) {
        // After the commit: the listed files, directory by directory.
        QStringList directories;
        QSet<QString> failed;
        for (const ListedArchiveFile &f : listed) {
            const QString dir = QDir::cleanPath(f.Directory);
            if (!directories.contains(dir))
                directories << dir;
            if (failed.contains(dir))
                continue;
            const QString path = QDir(dir).filePath(f.Name);
            if (!QFileInfo::exists(path))
                continue;
            if (QFile::remove(path))
                m_deleted << path;
            else
                failed.insert(dir); // deleting stops at the first file that stays
        }
        directories.sort();
        for (const QString &dir : directories)
            if (!failed.contains(dir))
                Line(ResetTx("Alle Dateien gelöscht in") + QStringLiteral(": ") + dir);
        Line(ResetTx("Archivdateien gelöscht"));
        Line(ResetTx("Rücksetzen der Datenbank beendet"));
    }
    m_dm.SetExklusiv(false);
    return ok;
}
