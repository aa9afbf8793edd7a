#pragma once

// The recall driver of the transfer program's main window, without the window: the listed
// terminals with their marks, the transfer scope, the recall modes, the maintenance marker
// around each recall, the retries and timed recalls through the schedule, and the saved scope
// and selection. The database is opened only around each piece of work.

#include "schedule.h"
#include "transumgebung.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TfoAbsDMBasis;
class TTransMain;

/** One listed terminal. */
struct TTermInfos
{
    int Zeile = 0; ///< 1 = first terminal
    QString Terminal;
    QString TerminalBez;
    int Typ = 0;
    int Auswahl = 0; ///< 1 = marked for the recalls of single terminals
    int Init = 0;    ///< 1 = send the system parameters (types 16 and 17 only)
    TDateTime LetzterAbruf = 0;
    int Farbe = 0; ///< 0 white, 1 green, 2 red
};

/** Terminal types that are listed and recalled. */
namespace TerminalTyp {
inline constexpr int DataSpeed = 16;
inline constexpr int VdoDownloadterminal = 17;
inline constexpr int FtpServer = 49;
} // namespace TerminalTyp

/** Recall modes: single terminals now / timed, all terminals now / timed. */
enum class TAbrufModus { EinzelSofort = 0, EinzelZeit = 1, AlleSofort = 2, AlleZeit = 3 };

class TTransAbruf
{
public:
    /** Makes the job for a terminal row; null for a type without job. */
    using TJobFabrik =
        std::function<std::unique_ptr<TTransMain>(const TRecTerminal &, ITransUmgebung *)>;
    /** Shows the schedule until it is done (the scheduler window); due entries come back. */
    using TZeitplanAnzeige = std::function<void(THSchedule &)>;

    /**
     * dm: the program's data module with its system settings set (not owned). dbPfad: the
     * database folder, where the maintenance marker goes.
     */
    TTransAbruf(TfoAbsDMBasis *dm, int mandant, const QString &benutzer, const QString &dbPfad);
    ~TTransAbruf();

    /** Reads the tenant's terminals, scope, selection and terminal settings; false with error. */
    bool Lade(QString *fehler = nullptr);

    const std::vector<TTermInfos> &Terminals() const { return m_infos; }
    /** Every terminal row of the tenant as read at the start. */
    const std::vector<TRecTerminal> &Zeilen() const { return m_rows; }
    TTermInfos *Info(const QString &terminal);
    bool VdoTerminalGelistet() const { return m_vdo; }
    const TTransTerminalEinstellungen &TerminalEinstellungen() const { return m_einstellungen; }

    /** Two characters "1"/"0": archive files, whitelist. */
    void SetTransferumfang(const QString &umfang);
    QString GetTransferumfang() const;
    void SetArchiv(bool on) { m_archiv = on; }
    void SetWhitelist(bool on) { m_whitelist = on; }
    bool Archiv() const { return m_archiv; }
    bool Whitelist() const { return m_whitelist; }
    bool IstTransferumfangGesetzt() const { return m_archiv || m_whitelist; }
    bool IstEinTerminalMarkiert() const;
    void MarkiereAlle(bool on);

    bool saveTransferScope();
    bool SpeichereTerminalauswahl();
    /**
     * The firmware check: the newest firmware version when it is newer than the one announced
     * so far (it is stored as announced), else -1. The first check only stores it.
     */
    int PruefeFirmwareVersion(int version);

    void SetJobFabrik(TJobFabrik fabrik) { m_fabrik = std::move(fabrik); }
    void SetZeitplanAnzeige(TZeitplanAnzeige anzeige) { m_anzeige = std::move(anzeige); }
    void SetUhr(THSchedule::TClock uhr) { m_uhr = std::move(uhr); }
    /** Protocol rows: terminal and the lines (the first row carries terminal and time). */
    void SetOnProtokoll(std::function<void(const QString &, const QStringList &)> handler)
    {
        m_onProtokoll = std::move(handler);
    }
    /** A terminal's last recall or colour changed. */
    void SetOnAenderung(std::function<void(const TTermInfos &)> handler)
    {
        m_onAenderung = std::move(handler);
    }

    /** Runs a recall in the mode; false when the run did not start. */
    void StarteAbruf(TAbrufModus modus);
    /** The scheduler's due entry. */
    void AbrufFaellig(THSchedule &plan, const QString &terminal, int kind);
    TAbrufModus Modus() const { return m_modus; }

private:
    bool Oeffne();
    void Schliesse();
    bool Einbezogen(const TRecTerminal &row) const;
    void PlaneWiederholung();
    void PlaneAbrufe();
    void PlaneIntervall(THSchedule &plan, const TRecTerminal &row);
    /** Recalls the terminal; true when it failed (by its result). */
    bool AbrufTerminal(const TRecTerminal &row);
    bool LaufeJob(TTransMain &job);
    void Protokoll(const QString &terminal, const QStringList &lines);
    const TRecTerminal *Zeile(const QString &terminal) const;

    TfoAbsDMBasis *m_dm;
    int m_mandant;
    QString m_benutzer;
    QString m_dbPfad;
    std::vector<TRecTerminal> m_rows;
    std::vector<TTermInfos> m_infos;
    TTransTerminalEinstellungen m_einstellungen;
    bool m_vdo = false;
    bool m_archiv = false;
    bool m_whitelist = false;
    TAbrufModus m_modus = TAbrufModus::EinzelSofort;
    bool m_fehlgeschlagen = false;
    bool m_ausnahme = false;
    TJobFabrik m_fabrik;
    TZeitplanAnzeige m_anzeige;
    THSchedule::TClock m_uhr;
    std::function<void(const QString &, const QStringList &)> m_onProtokoll;
    std::function<void(const TTermInfos &)> m_onAenderung;
};
