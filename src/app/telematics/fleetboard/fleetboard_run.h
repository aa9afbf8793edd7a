#pragma once

// The download run of one fleet and kind (`DownloadFlotte`) without a window: period and search
// parameters, the session, each file as a one-entry container in the automatic-import folder
// archived at once by the hidden batch import, the hints, the retry decision and the span of
// the last complete download. The takeover window shows what the hooks report.

#include "FleetBoardTools.h"
#include "access_list.h"
#include "db_params.h"
#include "tu_Mandant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDTGDaten;
class THvbConnection;
class tuBenutzer;

/** The period of a run. */
struct FleetboardPeriod
{
    TDateTime Von = 0;
    TDateTime Bis = 0;
};

/**
 * The period of an automatic run from the fleet row: it always continues after the last
 * complete download.
 */
FleetboardPeriod SetzeSuchparameterAuto(const TRecMandantFleetboard &row, TDateTime jetzt);

/**
 * The name of the file of a record: "C_" + stamp + "_" + card id + "_" + VIN + ".DDD" for a
 * driver card, "M_" + stamp + "_" + VIN + ".DDD" for a vehicle unit (stamp "yyyyMMdd_hhmm" of
 * the server time stamp); card id and VIN are made safe as file-name parts. Empty for another
 * kind.
 */
QString FleetboardDateiname(const DownloadData &item);

/** What the run of a window chose by hand (the scope and period controls). */
struct FleetboardManuelleAuswahl
{
    bool UmfangZeit = false;
    TDateTime Von = 0;
    TDateTime Bis = 0;
    int Umfang = 0;                       ///< 0 all, 1 driver range, 2 vehicle range, 3 both
    QString FahrerVon, FahrerBis;         ///< name keys
    QString FahrerVonText, FahrerBisText; ///< "Nachname, Vorname" for the protocol
    QString RegNrVon, RegNrBis;
};

/** The question to the retry dialog and its answer. */
struct FleetboardRetryFrage
{
    QString Meldung;
    QString Bereich;
    QString Herkunft;
    QString Datei;
    int Code = 0;
    int Versuche = 0;
    int Maximum = 0;
    int Countdown = 0;
};
struct FleetboardRetryAntwort
{
    int Ergebnis = 0; ///< 0 closed, 1 continue, 2 cancel
    int Maximum = 0;
};

/** Everything a run needs from its opener. */
struct FleetboardKontext
{
    THvbConnection *Connection = nullptr;
    tuBenutzer *Benutzer = nullptr; ///< the logged-in user (batch import, logbook fallback)
    tuMandant *Mandant = nullptr;   ///< the opener's tenant object (batch import)
    TRecSystemEinstellungen SystemEinstellungen;
    QString AutoImportVerzeichnis;
    int MandantenAuswahl = 0;
    int ArchivOrt = 0;
    bool FahrerAusFE = false;
    TSoapNamespaces Namespaces;
    int TimeoutMs = 30000;
    int MandantNr = 0; ///< the tenant chosen in the window
    QString MandantName;
    /** Each download holder of the batch import (signature keys). */
    std::function<void(TDTGDaten &)> OnHolderCreated;
};

/** The hooks through which a run shows itself; unset hooks do nothing. */
struct FleetboardHooks
{
    /** A protocol line (untranslated key or formatted text); empty: an empty line. */
    std::function<void(const QString &)> protokoll;
    std::function<void(int kind, const QString &text)> status;
    std::function<void(int panel, const QString &text)> panel;
    std::function<void(std::int64_t gelesen, std::int64_t erwartet)> fortschritt;
    std::function<void(bool sichtbar)> fortschrittSichtbar;
    std::function<void()> nachrichten;
    /** The retry dialog; unset: it continues at once as its countdown would. */
    std::function<FleetboardRetryAntwort(const FleetboardRetryFrage &)> wiederholung;
    /** The clock (injectable for tests). */
    std::function<TDateTime()> jetzt;
};

/** The run state of the takeover and its `DownloadFlotte`. */
class FleetboardUebernahme
{
public:
    FleetboardUebernahme(FleetboardKontext kontext, FleetboardHooks hooks);

    /** One fleet row and kind (1 driver cards, 2 vehicle units). */
    void DownloadFlotte(int kind, bool automatisch, int rowId, const TRecMandantFleetboard &row,
                        const FleetboardManuelleAuswahl &manuell = {});

    /** The logged-in user and the tenant object the batch import works with. */
    void SetSitzung(tuBenutzer *benutzer, tuMandant *mandant)
    {
        m_kontext.Benutzer = benutzer;
        m_kontext.Mandant = mandant;
    }
    /** The tenant chosen in the window (number and name for the protocol). */
    void SetMandant(int nummer, const QString &name)
    {
        m_kontext.MandantNr = nummer;
        m_kontext.MandantName = name;
    }
    void Abbrechen() { m_abbruch = true; }
    bool Abgebrochen() const { return m_abbruch; }
    void ResetAbbruch() { m_abbruch = false; }
    int count() const { return m_archiviert; }
    int NichtArchiviert() const { return m_nichtArchiviert; }
    /** The hint list of the last run (ids, "9;name", "code;name"). */
    const QStringList &Hinweise() const { return m_hinweise; }
    /** Whether the last run archived every expected file. */
    bool Vollstaendig() const { return m_vollstaendig; }

private:
    TDateTime Jetzt() const;
    void Protokoll(const QString &text) const;
    void Status(int kind, const QString &text) const;
    void Panel(int panel, const QString &text) const;
    void Nachrichten() const;
    bool PruefeErgebnis(int rc, FleetBordDownloadData &session);
    void HinweiseAusSession(FleetBordDownloadData &session);
    void HinweisStammdaten(int code, const QString &id);
    void HinweisHeruntergeladen(const DownloadData &item);
    bool Wiederholungsabfrage(int rc, const QString &datei, FleetBordDownloadData &session);
    void LeseKartenBereich(const QString &von, const QString &bis, QStringList &ids);
    void LeseFahrzeugBereich(const QString &von, const QString &bis, QStringList &vins);
    /** Writes the container and archives it; true when archived. */
    void VerarbeiteDatei(const DownloadData &item, const TRecMandantFleetboard &row);
    /** Runs the batch import over the container; false and the last text when not archived. */
    bool ArchiviereDatei(const QString &container, QStringList &texte);

    FleetboardKontext m_kontext;
    FleetboardHooks m_hooks;
    bool m_abbruch = false;
    int m_retryState = 0;
    int m_fehlversuche = 0;
    int m_maxFehlversuche = 5;
    int m_countdown = 90;
    QString m_bereich;
    QString m_herkunft;
    TDateTime m_start = 0;
    int m_archiviert = 0;
    int m_nichtArchiviert = 0;
    int m_kind = 1;
    int m_mandant = 0;
    QString m_logbuchBenutzer;
    QStringList m_hinweise;
    int m_stammdatenCodes = 0;
    std::size_t m_skippedSeen = 0;
    TDateTime m_bisArchiviert = 0;
    bool m_vollstaendig = false;
};

/** One entry of a choice list: the key and the text shown. */
struct FleetboardAuswahlEintrag
{
    QString Schluessel;
    QString Text;
    /** The row's ID (cards and vehicles), the key a picker positions by. */
    int ID = 0;
};

/** The tenants of the user (all tenants when the user has none): number and name. */
std::vector<FleetboardAuswahlEintrag> readFleetboardTenants(THvbConnection *connection,
                                                            int benutzerId);
/** The fleets of a tenant by name: the fleet name and its description. */
std::vector<FleetboardAuswahlEintrag> readFleets(THvbConnection *connection, int mandant);
/**
 * The tenant's driver cards by name key ("Nachname, Vorname" shown), within the user's access
 * list: for the takeover only the tenant's own driver cards, for the account settings the
 * tenant's cards and the public ones.
 */
enum class FleetboardDrivers { OwnDriverCards, OwnAndPublicCards };
std::vector<FleetboardAuswahlEintrag> readDrivers(THvbConnection *connection, int mandant,
                                                  const AccessListFilter &accessList,
                                                  FleetboardDrivers which);
/** The tenant's vehicles by registration number, within the user's access list. */
std::vector<FleetboardAuswahlEintrag> readVehicles(THvbConnection *connection, int mandant,
                                                   const AccessListFilter &accessList);

/** An active fleet row with its ID. */
struct FleetboardZeile
{
    int ID = 0;
    TRecMandantFleetboard Rec;
};
/** The tenant's active fleets by name, only the named one when a name is given. */
std::vector<FleetboardZeile> readActiveFleets(THvbConnection *connection, int mandant,
                                              const QString &flotte = QString());
/** A fleet row by its ID; false when there is none. */
bool readFleetRow(THvbConnection *connection, int id, FleetboardZeile &zeile);

/**
 * The choices a fleet row puts into the takeover window (LadeFlotte): the period continues one
 * minute after the last download (from the row's scope when never downloaded), ends now when
 * asked or when it would end before it began; the scope index by the two range flags.
 */
FleetboardManuelleAuswahl FleetboardAuswahlAusZeile(const TRecMandantFleetboard &row,
                                                    TDateTime jetzt);
