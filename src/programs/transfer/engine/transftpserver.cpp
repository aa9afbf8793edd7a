/*
 * Runs the recall from an FTP server: log in, change to the terminal's folder, list it, then fetch
 * and delete file by file. Execute post-processes once before the transfer and Finish once more
 * after it, which picks up the newly fetched files. The login callback keeps the server's last
 * refusal in a member that the fetch steps clear beforehand and quote in their messages.
 */
#include "transftpserver.h"

#include "ftpclient.h"
#include "transfiles.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

constexpr int LoeschVersuche = 3;

QString FtpTr(const char *german)
{
    return TranslateText(german);
}

} // namespace

TTransFTPServer::TTransFTPServer(const TRecTerminal &terminal, ITransUmgebung *umgebung)
    : TTransMain(terminal, umgebung), m_commandLine(ServiceCommandLine(ServiceProgram::Ftp))
{
}

// Logs out here as well, so the logout also runs after Execute has already done it or when no
// login took place.
TTransFTPServer::~TTransFTPServer()
{
    FtpAbmelden();
}

bool TTransFTPServer::Prepare()
{
    TTransMain::Prepare();
    return autoimportReady();
}

bool TTransFTPServer::Execute()
{
    TTransMain::Execute();
    Nachbearbeiten();
    if (!m_archiv)
        return true;
    // A failed login skips the fetch, yet the logout follows in either case.
    const bool ok = FtpAnmelden() && HoleArchivdateien();
    FtpAbmelden();
    return ok;
}

void TTransFTPServer::Finish()
{
    TTransMain::Finish();
    Nachbearbeiten();
}

bool TTransFTPServer::FtpAnmelden()
{
    FtpZugang zugang;
    zugang.CommandLine = m_commandLine;
    zugang.Port = QString::number(m_terminal.FTPPort > 0 ? m_terminal.FTPPort : StandardFtpPort);
    zugang.OnInfo = [this](const THFtpInfo &info) {
        // A positive reply outside the engine's list (such as 125) is no reason.
        const QString &text = info.Untermeldung;
        // "125 ..." counts as positive and is dropped; "550 ..." or a text without a three-digit
        // code is kept as the reason.
        const bool positiv = text.size() >= 3 && text[0] >= u'1' && text[0] <= u'3' &&
                             text[1].isDigit() && text[2].isDigit();
        if (info.Status == FtpEvent::ServerMessage && !positiv)
            m_ftpMeldung = text;
    };
    return ftpLogin(m_ftp, zugang);
}

void TTransFTPServer::FtpAbmelden()
{
    ftpLogout(m_ftp);
}

// Needs the client set up by the login; its one caller runs after that.
bool TTransFTPServer::Loesche(const QString &name)
{
    return ftpDelete(*m_ftp, name, LoeschVersuche, m_loeschPause);
}

bool TTransFTPServer::HoleArchivdateien()
{
    Status(FtpTr("Transfer Archivdateien"));
    m_statusArchiv = SchrittLaeuft;
    if (!m_ftp->WechselVerzeichnis(m_terminal.FTPPfad))
        return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Verzeichnis,
                    {m_terminal.FTPPfad});
    m_ftpMeldung.clear();
    if (!m_ftp->HolListe())
        return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Dateiliste,
                    {m_ftpMeldung}, !m_ftpMeldung.isEmpty());
    // Files of kind 2 that are not to be fetched stay on the server, untouched.
    const QStringList holen = ftpArchivdateien(*m_ftp).Holen;
    bool alleGeholt = true;
    for (const QString &name : holen) {
        Status(FtpTr("Transfer Archivdateien"));
        // Cleared per file, or the warning for this one could quote the reason of an earlier
        // failure.
        m_ftpMeldung.clear();
        if (!m_ftp->HolDatei(name)) {
            // Only a fetched file counts; the file stays on the server for the next recall. The
            // hint names the service's reason when it gave one.
            alleGeholt = false;
            Warnung(Transferschritt::T06, TransferFehler::Uebertragung, {},
                    m_ftpMeldung.isEmpty() ? name : name + QStringLiteral(": ") + m_ftpMeldung);
            continue;
        }
        // Counted before the deletion, so a file that was fetched but could not be deleted is
        // still in the total.
        m_zaehler.EmpfangeneArchivdateien += 1;
        ZaehlerGeaendert();
        // A failed deletion ends the step, unlike a failed fetch, which moves on to the next file.
        if (!Loesche(name))
            return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Loeschen, {name});
    }
    // With a file missed the method still returns true; the failure shows in the step's state and
    // the warnings.
    m_statusArchiv = alleGeholt ? 0 : TransferFehler::Uebertragung;
    return true;
}
