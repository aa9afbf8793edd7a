#pragma once

#include "transtexts.h"
#include "tu_Terminal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class THFtpClient;
struct THFtpInfo;
class TRemoteProcedureCall;

/**
 * What a recall job needs of the program around it: the tenant, the logbook, the terminal
 * table and the tenant's auto-import folder.
 */
struct TWhitelistKarte;

class ITransUmgebung
{
public:
    virtual ~ITransUmgebung() = default;
    virtual int Mandant() const = 0;
    /** One logbook line of area "TRANSFER" with its level (10, 20, 30). */
    virtual void Protokoll(const QString &line, int level) = 0;
    virtual void saveTerminal(const TRecTerminal &terminal) = 0;
    /** With a trailing separator; empty when none is set. */
    virtual QString AutoimportVerzeichnis() = 0;
    /** The archive cards of all tenants for a station's whitelist; false when unreadable. */
    virtual bool Archivkarten(std::vector<TWhitelistKarte> &karten);
};

/** The counters the status window shows. */
struct TTransZaehler
{
    int SollArchivdateien = 0;
    int EmpfangeneArchivdateien = 0;
    int SollZulassungen = 0;
    int GesendeteZulassungen = 0;
};

/**
 * The countdown before a router connection as a window shows it: it begins with its seconds,
 * each passed second leaves the rest (down to 0), and it always ends.
 */
struct TRouterCountdown
{
    std::function<void(int sekunden)> beginn;
    std::function<void(int rest)> schritt;
    std::function<void()> ende;
};

/** The countdown's line: "Datentransfer wird fortgesetzt in %d Sekunden". */
QString RouterCountdownText(int sekunden);

/**
 * Base of the recall jobs: step states, protocol lines, hints, the private work folder and the
 * post-processing of the fetched files. Failures are results: Prepare and Execute give false
 * and Meldung() holds the step text that ended them.
 */
class TTransMain
{
public:
    TTransMain(const TRecTerminal &terminal, ITransUmgebung *umgebung);
    virtual ~TTransMain();
    TTransMain(const TTransMain &) = delete;
    TTransMain &operator=(const TTransMain &) = delete;

    virtual bool Prepare();
    virtual bool Execute();
    virtual void Finish();

    bool AbrufNoetig() const { return m_archiv || m_whitelist; }
    /** 0x7FFF when any step did not end well, else 0. */
    qint32 Ergebnis() const;
    QString Meldung() const { return m_meldung; }
    QStringList Hinweise() const { return m_hinweise; }
    const TTransZaehler &Zaehler() const { return m_zaehler; }
    const TRecTerminal &Terminal() const { return m_terminal; }

    void SetArchiv(bool on) { m_archiv = on; }
    void SetWhitelist(bool on) { m_whitelist = on; }
    void SetSystemparameter(bool on) { m_systemparameter = on; }
    /**
     * The folder under which each tenant and terminal gets its own work folder; without one it
     * is the user's private folder "drovana-transfer" (never the shared temporary folder).
     */
    void SetArbeitsBasis(const QString &folder) { m_arbeitsBasis = folder; }
    /** The job's own folder for fetched files, created owner-only; empty when it cannot be. */
    QString ArbeitsVerzeichnis();
    /** The line of the error that ended the recall (level 30). */
    void ProtokollFehler(const QString &text) { Protokoll(text, 30); }
    /** A notice line of the recall (level 20), such as a firmware update. */
    void ProtokollHinweis(const QString &text) { Protokoll(text, 20); }
    void SetOnStatus(std::function<void(const QString &)> handler)
    {
        m_onStatus = std::move(handler);
    }
    /** Who shows the counters; called with all four whenever one of them changed. */
    void SetOnZaehler(std::function<void(const TTransZaehler &)> handler)
    {
        m_onZaehler = std::move(handler);
    }
    /** Seconds to wait before a router connection (first value of the terminal settings). */
    void SetRouterwartezeit(int seconds) { m_routerwartezeit = seconds; }
    /** Who shows the countdown before a router connection (nobody: the status line only). */
    void SetRouterCountdown(TRouterCountdown countdown) { m_countdown = std::move(countdown); }
    /** The pause of one countdown second (milliseconds); a test may pass the time itself. */
    void SetWarten(std::function<void(int)> warten) { m_warten = std::move(warten); }
    /**
     * The wait before a router connection: only for a router connection (VerbindungsTyp 1)
     * whose row asks for it (RouterWarten 1) and a wait above 0, one second per step.
     */
    void WarteAufRouter();

protected:
    /**
     * Ends a step: its state and the current code take the code; the step text is kept. With
     * mitDetail the step text gets ": %s" for one more argument (a terminal's own error text).
     */
    bool Fail(const char *step, Schrittstatus *state, qint32 code, const QStringList &args = {},
              bool mitDetail = false);
    /** A hint that leaves the result alone; a detail (a file name) follows in brackets. */
    void Warnung(const char *step, qint32 code, const QStringList &args = {},
                 const QString &detail = {});
    void Protokoll(const QString &text, int level);
    /** A hint given as text (a station's state). */
    void Hinweis(const QString &text) { m_hinweise << text; }
    void Status(const QString &text);
    /** Hands the counters on after a change. */
    void ZaehlerGeaendert();
    /** Post-processing of the work folder into the auto-import folder; failures become hints. */
    void Nachbearbeiten();
    /**
     * Takes the tenant's auto-import folder for the post-processing; without one, or when it is
     * no folder, step T94 ends.
     */
    bool autoimportReady();

    /**
     * Creates the client of a service program, starts the program with the command line and
     * connects to it; a failure ends the step (program start, naming the program) and drops the
     * client.
     */
    template <class Client>
    bool startService(std::unique_ptr<Client> &client, const QString &commandLine,
                      const char *program, const char *step, Schrittstatus *state)
    {
        client = std::make_unique<Client>();
        if (serviceStarted(*client, commandLine, program, step, state))
            return true;
        client.reset();
        return false;
    }
    /**
     * Ends a service program: a connected client hangs up (hangUp), the program is ended and
     * given ten seconds to exit; the client is dropped.
     */
    template <class Client, class HangUp>
    static void stopService(std::unique_ptr<Client> &client, HangUp hangUp)
    {
        if (client && client->IsConnected()) {
            hangUp(*client);
            client->EndServer();
            client->WaitForPartnerExit(10000);
        }
        client.reset();
    }

    /** What an FTP login sets beside the terminal's user, password and address. */
    struct FtpZugang
    {
        QString CommandLine;
        QString Port;        ///< empty: the client's own
        QString FormatListe; ///< the file list's format
        std::function<void(const THFtpInfo &)> OnInfo;
    };
    /**
     * The FTP login of step T02 into the work folder: starts the FTP program, connects
     * passively and logs in; a failure ends the step (program start, connection, login).
     */
    bool ftpLogin(std::unique_ptr<THFtpClient> &ftp, const FtpZugang &zugang);
    /** The logout: ends the connection and the FTP program, and drops the client. */
    void ftpLogout(std::unique_ptr<THFtpClient> &ftp);
    /** Deletes a file on the station, up to `versuche` times with `pauseMs` between. */
    static bool ftpDelete(THFtpClient &ftp, const QString &name, int versuche, int pauseMs);

    /** The archive files of a listing: those to fetch and those of kind 2 not to fetch. */
    struct FtpArchivdateien
    {
        QStringList Holen;
        QStringList SonstigeNichtHolen;
    };
    /**
     * Sorts the listing of the FTP client's current folder (fetched before) by the file pattern
     * table and adds the files to fetch to the expected count. Names of no known kind are left;
     * a name with a folder part would leave the work folder: it is left with a hint. With
     * ordnerMarke, entries whose rights read so are folders and left.
     */
    FtpArchivdateien ftpArchivdateien(THFtpClient &ftp, const QString &ordnerMarke = {});

    TRecTerminal m_terminal;
    ITransUmgebung *m_umgebung;
    TTransZaehler m_zaehler;
    QString m_autoimport;
    bool m_archiv = false;
    bool m_whitelist = false;
    bool m_systemparameter = false;
    bool m_holeSonstige = true;
    Schrittstatus m_statusLogbuecher = 0;
    Schrittstatus m_statusLogin = 0;
    Schrittstatus m_statusKonfiguration = 0;
    Schrittstatus m_statusArchiv = 0;
    Schrittstatus m_statusWhitelist = 0;
    qint32 m_fehler = 0;

private:
    bool serviceStarted(TRemoteProcedureCall &client, const QString &commandLine,
                        const char *program, const char *step, Schrittstatus *state);

    QString m_meldung;
    QStringList m_hinweise;
    QString m_arbeitsBasis;
    QString m_arbeitsVerzeichnis;
    std::function<void(const QString &)> m_onStatus;
    std::function<void(const TTransZaehler &)> m_onZaehler;
    int m_routerwartezeit = 0;
    TRouterCountdown m_countdown;
    std::function<void(int)> m_warten;
};
