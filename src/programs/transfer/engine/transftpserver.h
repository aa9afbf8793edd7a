#pragma once

#include "transmain.h"

#include <memory>

class THFtpClient;

/**
 * Recall of a terminal that offers its files on an FTP server: fetches the archive files of the
 * terminal's folder through the FTP service, deletes each fetched one on the server and hands
 * them to the post-processing.
 */
class TTransFTPServer final : public TTransMain
{
public:
    TTransFTPServer(const TRecTerminal &terminal, ITransUmgebung *umgebung);
    ~TTransFTPServer() override;

    bool Prepare() override;
    bool Execute() override;
    void Finish() override;

    /** The command line of the FTP service (beside the program unless set). */
    void SetServiceCommandLine(const QString &line) { m_commandLine = line; }
    /** Pause after a failed deletion on the server, in milliseconds. */
    void SetLoeschPause(int milliseconds) { m_loeschPause = milliseconds; }

private:
    bool FtpAnmelden();
    void FtpAbmelden();
    bool HoleArchivdateien();
    bool Loesche(const QString &name);

    std::unique_ptr<THFtpClient> m_ftp;
    QString m_commandLine;
    /** The service's last word on why an operation failed (its event 8), for the hint. */
    QString m_ftpMeldung;
    int m_loeschPause = 1000;
};
