#include "fo_Datenbankreorganisation_logic.h"

#include "HvbMain.h"
#include "backup_protocol.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString ReorgTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

DatabaseReorganisationRun::DatabaseReorganisationRun(TfoAbsDMBasis &dm) : m_dm(dm) {}

void DatabaseReorganisationRun::Line(const QString &text, bool error)
{
    const QString line = BackupProtocolLine(text, error);
    if (error)
        m_error = true;
    m_protocol << line;
    if (OnLine)
        OnLine(line);
}

bool DatabaseReorganisationRun::RenameFile(const QString &from, const QString &to)
{
    return Rename ? Rename(from, to) : QFile::rename(from, to);
}

bool DatabaseReorganisationRun::Init()
{
    m_exclusive = m_loggedOut = m_error = m_movedAside = m_done = false;
    m_protocol.clear();
    m_current = m_dm.Connection()->Database();
    const QDir dir = QFileInfo(m_current).dir();
    auto *dm = qobject_cast<TfoDM *>(&m_dm);
    m_work = dir.filePath(dm ? dm->GetBackupDateiname() : QStringLiteral("drovana.bak"));
    m_old = dir.filePath(dm ? dm->GetAlteDatenbankDatei()
                            : QStringLiteral("drovana_old.") + QFileInfo(m_current).suffix());
    if (m_dm.SetExklusiv(true)) {
        m_exclusive = true;
        Line(ReorgTx("Datenbank in exclusiven Modus gesetzt"));
        Line(ReorgTx("Reorganisation der Datenbank kann durchgeführt werden"));
        return true;
    }
    Line(ReorgTx("Datenbank wird von mind. einem anderen Benutzer genutzt"), true);
    Line(ReorgTx("Reorganisation der Datenbank kann nicht durchgeführt werden!"), true);
    m_dm.SetExklusiv(false);
    return false;
}

bool DatabaseReorganisationRun::Reorganisation()
{
    if (!CanStart())
        return false;
    m_done = true;
    m_error = false;
    const QString abort =
        ReorgTx("Abbruch der Reorganisation! Datenbankreorganisation konnte nicht durchgeführt "
                "werden");
    if (WriteMarker)
        CreateDBWartungLog(m_current, QStringLiteral("DBReorg"));
    Line(QString());
    Line(ReorgTx("Datenbankreorganisation gestartet ..."));
    if (OnLogout)
        OnLogout();
    m_loggedOut = true;
    Line(ReorgTx("Benutzer abgemeldet"));
    m_dm.CloseDatabase();
    Line(ReorgTx("Datenbank geschlossen"));
    QFile::remove(m_work);
    if (OnProgress)
        OnProgress(0);
    THvbConnection *connection = m_dm.Connection();
    const auto previous = connection->OnRepairProgress;
    connection->OnRepairProgress = [this](int percent) {
        if (OnProgress)
            OnProgress(percent);
    };
    QString message;
    const bool repaired = connection->RepairDatabase(m_work, message);
    connection->OnRepairProgress = previous;
    if (!repaired) {
        Line(abort, true);
        Line(message);
        QFile::remove(m_work);
    } else {
        Line(ReorgTx("Datenbanksicherungsdatei erstellt"));
        QFile::remove(m_old);
        if (!RenameFile(m_current, m_old)) {
            Line(ReorgTx("Aktuelle Datenbank konnte nicht umbenannt werden"), true);
        } else {
            m_movedAside = true;
            Line(ReorgTx("Aktuelle Datenbank in ") + QLatin1Char('"') + m_old + QLatin1Char('"') +
                 ReorgTx(" umbenannt"));
            if (RenameFile(m_work, m_current)) {
                m_movedAside = false;
                Line(ReorgTx("Sicherungsdatenbank als aktuelle Datenbank eingerichtet"));
            } else {
                Line(ReorgTx("Sicherungsdatenbank konnte nicht als aktuelle Datenbank "
                             "eingerichtet werden"),
                     true);
                // The current database goes back under its own name; the repaired copy stays
                // as the work file.
                if (!QFileInfo::exists(m_current) && RenameFile(m_old, m_current)) {
                    m_movedAside = false;
                    Line(ReorgTx("Aktuelle Datenbank wiederhergestellt"));
                } else {
                    Line(ReorgTx("Aktuelle Datenbank konnte nicht wiederhergestellt werden"), true);
                }
            }
        }
    }
    Cleanup();
    if (WriteMarker)
        DeleteDBWartungLog(m_current);
    if (m_error) {
        Line(QString());
        Line(QString(), true);
        Line(ReorgTx("Datenbankreorganisation fehlerhaft"));
        ShowUserMessage(ReorgTx("(104) ACHTUNG! Datenbankreorganisation konnte nicht erfolgreich "
                                "durchgeführt werden! Bitte Protokoll beachten"),
                        mtError, {mbOK});
        WriteLogbuchEintrag(Tenant, User, 9000, ReorgTx("Datenbankreorganisation fehlerhaft"),
                            QStringLiteral("DBREORG"), m_dm.Connection());
    } else {
        Line(QString());
        Line(ReorgTx("Datenbankreorganisation beendet"));
        WriteLogbuchEintrag(Tenant, User, 0, ReorgTx("Datenbankreorganisation beendet"),
                            QStringLiteral("DBREORG"), m_dm.Connection());
        ShowUserMessage(ReorgTx("(130) Datenbankreorganisation abgeschlossen"), mtInformation,
                        {mbOK});
    }
    if (!ProgramDirectory.isEmpty()) {
        QFile out(QDir(ProgramDirectory).filePath(QStringLiteral("dbreorg.log")));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream stream(&out);
            for (const QString &line : m_protocol)
                stream << line << '\n';
        }
    }
    return !m_error;
}

void DatabaseReorganisationRun::Cleanup()
{
    if (m_exclusive) {
        m_dm.SetExklusiv(false);
        m_exclusive = false;
        if (m_done)
            Line(ReorgTx("Datenbank wieder in normalen Modus gesetzt"));
    }
    if (m_loggedOut) {
        if (OnLogin)
            OnLogin();
        m_loggedOut = false;
        Line(ReorgTx("Benutzer wieder angemeldet"));
    }
}
