#pragma once

#include "transmain.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

class THDSCtrlClient;
class THFtpClient;
struct THFtpInfo;

/**
 * Recall of a DataSpeed download station through the control service and the FTP service: the
 * station's clock and state, the archive files of its collect folders fetched twice around an
 * export job, its logbooks into the log folder, the whitelist of the archive cards uploaded and
 * imported, and with the system-parameter flag its basic parameter record written.
 */
class TTransDataSpeed final : public TTransMain
{
public:
    TTransDataSpeed(const TRecTerminal &terminal, ITransUmgebung *umgebung);
    ~TTransDataSpeed() override;

    bool Prepare() override;
    bool Execute() override;
    void Finish() override;

    /** The command lines of the FTP and the control service (beside the program unless set). */
    void SetFtpCommandLine(const QString &line) { m_ftpCommandLine = line; }
    void SetCtrlCommandLine(const QString &line) { m_ctrlCommandLine = line; }
    /** The folder under which the log folder "DSLOGS" lies (the program's folder unless set). */
    void SetProgrammVerzeichnis(const QString &folder) { m_programmVerzeichnis = folder; }
    /** The pause between two polls and after a failed deletion, in milliseconds. */
    void SetPause(int milliseconds) { m_pause = milliseconds; }

    QString LogVerzeichnis() const { return m_logVerzeichnis; }
    QString WhitelistPfad() const { return m_whitelistPfad; }
    int WhitelistAnzahl() const { return m_whitelistAnzahl; }
    /** The identity codes of the tenants owning archive cards, sorted, 13 characters each. */
    QStringList Identitaeten() const { return m_identitaeten; }

private:
    /** An export or import job of the station: its step, its error and how it is waited for. */
    struct StationJob
    {
        const char *Step;
        Schrittstatus *State;
        qint32 Fehler;
        int Warten;   ///< polls at the most
        QString Text; ///< the wait's line, "%d" the polls left
        std::function<qint32(QByteArray &)> Abfrage;
    };
    /**
     * The job after its start (the station's result and job record): polled each pause while it
     * runs; a failed start or poll, an error of the station, another state or a job that runs
     * past its polls ends the step.
     */
    bool WarteAufJob(const StationJob &job, qint32 start, QByteArray &satz);
    bool SchreibeWhitelist();
    bool startControl(const char *step, Schrittstatus *state);
    void endControl();
    bool ZeitUndStatus();
    bool FtpAnmelden();
    void FtpAbmelden();
    bool HoleArchivdateien();
    bool HoleLogbuecher();
    bool ExportJob();
    bool SendeWhitelist();
    bool ImportJob(bool eigeneVerbindung);
    bool Systemparameter();
    bool SchreibeParametertabelle();
    bool deleteOnStation(const QString &name);
    QString LogDateiname(const QString &name) const;
    void FtpInfo(const THFtpInfo &info);

    std::unique_ptr<THFtpClient> m_ftp;
    std::unique_ptr<THDSCtrlClient> m_ctrl;
    QString m_ftpCommandLine;
    QString m_ctrlCommandLine;
    QString m_programmVerzeichnis;
    QString m_logVerzeichnis;
    QString m_whitelistPfad;
    int m_whitelistAnzahl = 0;
    bool m_whitelistSenden = false;
    int m_phase = 0;
    qint64 m_logBytesGesamt = 0;
    qint64 m_logBytesFertig = 0;
    QStringList m_identitaeten;
    int m_pause = 1000;
};
