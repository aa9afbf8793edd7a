#include "transmain.h"

#include "Errcode.h"
#include "dsrecords.h"
#include "ftpclient.h"
#include "transfiles.h"

#include "nachbearbeitung.h"
#include "private_files.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "tu_rpcbasis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

/** TAFLAGS bit: files of kind 2 are not fetched. */
constexpr int FlagKeineSonstigen = 0x10000;

QString Tr(const char *german)
{
    return TranslateText(german);
}

} // namespace

TTransMain::TTransMain(const TRecTerminal &terminal, ITransUmgebung *umgebung)
    : m_terminal(terminal), m_umgebung(umgebung)
{
}

TTransMain::~TTransMain() = default;

QString TTransMain::ArbeitsVerzeichnis()
{
    if (!m_arbeitsVerzeichnis.isEmpty())
        return m_arbeitsVerzeichnis;
    // Each tenant and terminal has a folder of its own under the user's private folder, which no
    // other local user can create first or open: nothing of another recall, and nothing of
    // another user, is taken up.
    const QString user = m_arbeitsBasis.isEmpty()
                             ? PrivateUserFolder(QStringLiteral("drovana-transfer"))
                             : m_arbeitsBasis;
    if (user.isEmpty())
        return {};
    QString terminal = m_terminal.Terminal;
    terminal.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString own = QDir(user).filePath(
        QStringLiteral("%1_%2")
            .arg(m_umgebung ? m_umgebung->Mandant() : 0, 4, 10, QLatin1Char('0'))
            .arg(terminal));
    if (ForcePrivateDir(own) != 0)
        return {};
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFile::setPermissions(own, ownerOnly))
        return {};
    m_arbeitsVerzeichnis = own;
    return own;
}

bool TTransMain::Prepare()
{
    m_statusLogbuecher = m_statusLogin = m_statusKonfiguration = m_statusArchiv =
        m_statusWhitelist = 0;
    m_holeSonstige = (m_terminal.TAFLAGS & FlagKeineSonstigen) == 0;
    return true;
}

bool TTransMain::Execute()
{
    Status(QString());
    m_terminal.LtzAbruf = Now();
    m_terminal.Status1 += 1;
    if (m_umgebung)
        m_umgebung->saveTerminal(m_terminal);
    Protokoll(Tr("START ABRUF '%s'").replace(QLatin1String("%s"), m_terminal.TerminalBez), 10);
    return true;
}

void TTransMain::Finish()
{
    const auto line = [](const char *format, int soll, int ist) {
        return FillPlaceholders(Tr(format),
                                {QStringLiteral("%1").arg(soll, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("%1").arg(ist, 4, 10, QLatin1Char('0'))});
    };
    Protokoll(Tr("PROTOKOLL"), 10);
    Protokoll(line("  Archivdateien   Soll: %4.4d  Ist: %4.4d", m_zaehler.SollArchivdateien,
                   m_zaehler.EmpfangeneArchivdateien),
              10);
    Protokoll(line("  Whitelist       Soll: %4.4d  Ist: %4.4d", m_zaehler.SollZulassungen,
                   m_zaehler.GesendeteZulassungen),
              10);
    if (!m_hinweise.isEmpty()) {
        Protokoll(Tr("HINWEISE"), 20);
        for (const QString &hint : m_hinweise)
            Protokoll(hint, 20);
    }
    Protokoll(Tr("ENDE  ABRUF '%s'").replace(QLatin1String("%s"), m_terminal.TerminalBez), 10);
}

qint32 TTransMain::Ergebnis() const
{
    const bool ok = m_statusLogbuecher == 0 && m_statusLogin == 0 && m_statusKonfiguration == 0 &&
                    m_statusArchiv == 0 && m_statusWhitelist == 0;
    return ok ? 0 : TransferFehler::Uebertragung;
}

bool TTransMain::Fail(const char *step, Schrittstatus *state, qint32 code, const QStringList &args,
                      bool mitDetail)
{
    m_fehler = code;
    if (state)
        *state = code;
    QString text = SchrittText(step, code);
    if (mitDetail)
        text += QStringLiteral(": %s");
    m_meldung = FillPlaceholders(text, args);
    return false;
}

void TTransMain::Warnung(const char *step, qint32 code, const QStringList &args,
                         const QString &detail)
{
    m_fehler = code;
    QString hint = FillPlaceholders(SchrittText(step, code), args);
    if (!detail.isEmpty())
        hint += QStringLiteral(" ('%1')").arg(detail);
    m_hinweise << hint;
}

void TTransMain::Protokoll(const QString &text, int level)
{
    if (!m_umgebung)
        return;
    m_umgebung->Protokoll(QStringLiteral("%1: %2").arg(m_terminal.Terminal, -10).arg(text), level);
}

void TTransMain::Status(const QString &text)
{
    if (m_onStatus)
        m_onStatus(text);
}

void TTransMain::ZaehlerGeaendert()
{
    if (m_onZaehler)
        m_onZaehler(m_zaehler);
}

QString RouterCountdownText(int sekunden)
{
    return FillPlaceholders(Tr("Datentransfer wird fortgesetzt in %d Sekunden"),
                            {QString::number(sekunden)});
}

void TTransMain::WarteAufRouter()
{
    if (m_terminal.VerbindungsTyp != 1 || m_terminal.RouterWarten != 1 || m_routerwartezeit <= 0)
        return;
    const int n = m_routerwartezeit;
    Status(RouterCountdownText(n));
    if (m_countdown.beginn)
        m_countdown.beginn(n);
    for (int rest = n - 1; rest >= 0; --rest) {
        if (m_warten)
            m_warten(1000);
        else
            QThread::msleep(1000);
        Status(RouterCountdownText(rest));
        if (m_countdown.schritt)
            m_countdown.schritt(rest);
    }
    if (m_countdown.ende)
        m_countdown.ende();
}

void TTransMain::Nachbearbeiten()
{
    const QString work = ArbeitsVerzeichnis();
    if (work.isEmpty() || m_autoimport.isEmpty())
        return;
    TNachbearbeitung result;
    Nachbearbeitung(work, m_autoimport, m_umgebung ? m_umgebung->Mandant() : 0, result);
    if (result.Fehler != 0)
        m_fehler = result.Fehler;
    m_hinweise << result.Hinweise;
}

bool TTransMain::autoimportReady()
{
    m_autoimport = m_umgebung ? m_umgebung->AutoimportVerzeichnis() : QString();
    if (m_autoimport.isEmpty())
        return Fail(Transferschritt::T94, nullptr, TransferFehler::AutoimportLeer);
    if (!QFileInfo(m_autoimport).isDir())
        return Fail(Transferschritt::T94, nullptr, TransferFehler::AutoimportFehlt, {m_autoimport});
    return true;
}

bool TTransMain::serviceStarted(TRemoteProcedureCall &client, const QString &commandLine,
                                const char *program, const char *step, Schrittstatus *state)
{
    client.SetCommandLine(commandLine);
    if (client.StartServer() && client.Connect())
        return true;
    return Fail(step, state, TransferFehler::ProgrammStart,
                {QLatin1String(program), ErrorCodeText(client.GetLastErrorCode())});
}

bool ITransUmgebung::Archivkarten(std::vector<TWhitelistKarte> &karten)
{
    karten.clear();
    return true;
}

bool TTransMain::ftpLogin(std::unique_ptr<THFtpClient> &ftp, const FtpZugang &zugang)
{
    Status(Tr("Login-Anfrage wird gesendet"));
    m_statusLogin = SchrittLaeuft;
    const QString work = ArbeitsVerzeichnis();
    if (!startService(ftp, zugang.CommandLine, ServiceProgram::Ftp, Transferschritt::T02,
                      &m_statusLogin))
        return false;
    ftp->SetTraceEin(false);
    ftp->SetTraceDatei(QString());
    ftp->SetOnInfo(zugang.OnInfo);
    ftp->SetBenutzer(m_terminal.FTPBenutzer);
    ftp->SetPasswort(m_terminal.FTPPasswort); // the record holds it in clear
    ftp->SetAdresse(NormalisiereIPAdresse(m_terminal.IPAdresse));
    if (!zugang.Port.isEmpty())
        ftp->SetPort(zugang.Port);
    ftp->SetPfad(work);
    ftp->SetGroesseUeberListe(true);
    ftp->SetFormatListe(zugang.FormatListe);
    ftp->SetPassiv(true);
    if (!ftp->Verbinden())
        return Fail(Transferschritt::T02, &m_statusLogin, TransferFehler::Verbindung,
                    {ftp->GetAdresse()});
    if (!ftp->Anmelden())
        return Fail(Transferschritt::T02, &m_statusLogin, TransferFehler::Anmeldung);
    m_statusLogin = 0;
    return true;
}

void TTransMain::ftpLogout(std::unique_ptr<THFtpClient> &ftp)
{
    if (!ftp)
        return;
    Status(Tr("Logout wird gesendet"));
    stopService(ftp, [](THFtpClient &client) {
        client.Abmelden();
        client.Auflegen();
    });
}

bool TTransMain::ftpDelete(THFtpClient &ftp, const QString &name, int versuche, int pauseMs)
{
    for (int attempt = 1; attempt <= versuche; ++attempt) {
        if (ftp.LoeschDatei(name))
            return true;
        QThread::msleep(pauseMs);
    }
    return false;
}

TTransMain::FtpArchivdateien TTransMain::ftpArchivdateien(THFtpClient &ftp,
                                                          const QString &ordnerMarke)
{
    FtpArchivdateien dateien;
    const qint32 count = ftp.GetDateiListeCount();
    for (qint32 k = 0; k < count; ++k) {
        const THFtpListeElem *entry = ftp.GetDateiListeElem(k);
        if (!entry || (!ordnerMarke.isEmpty() && entry->Rights.trimmed() == ordnerMarke))
            continue;
        const QString &name = entry->Name;
        const TransferDateiArt art = ArchivDateiArt(name);
        if (art == TransferDateiArt::Unbekannt)
            continue;
        if (!IstBasisname(name)) {
            Warnung(Transferschritt::T06, 0x0226, {}, name);
            continue;
        }
        if (art == TransferDateiArt::Sonstige && !m_holeSonstige)
            dateien.SonstigeNichtHolen << name;
        else
            dateien.Holen << name;
    }
    m_zaehler.SollArchivdateien += int(dateien.Holen.size());
    ZaehlerGeaendert();
    return dateien;
}
