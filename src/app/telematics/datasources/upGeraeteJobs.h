#pragma once

// Device jobs and their exchange with the telematics service: the job modes and states, the
// service record of a job row and back, the checks of the job dialog, the calls to the service
// (each one complete exchange from connect to close, bounded by a time-out) and the import that
// compares the service's jobs of a device with the database.

#include "fo_Geraete_logic.h"
#include "tu_Geraete.h"
#include "un_THSvcRemoteJobInfoClass.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class THvbConnection;

/** The 32 job modes: 0 "einmalig/sofort", 1 "täglich", n "jeden n. Tag". */
inline constexpr int JobModeAnzahl = 32;
QString JobModeText(int index);
/** The index of a stored mode text; -1 when it is none of the 32. */
int JobModeIndex(const QString &text);
/** The client type names sent as "Type" (0 empty, 1 "ZIRIRE" ... 4 "FILE"). */
QString ClientTypeName(int clientType);
/** The text a state shows (translated); index as JobStateFromText. */
QString JobStateAnzeige(std::uint8_t state);

/** Step B: the service record of a row; false when the row's mode text is none of the 32. */
bool AuftragAusSatz(const TRecGeraeteJobs &satz, THSvcRemoteJobInfoClass &auftrag);
/** Step C: a row of the device filled from a service job (the row's ID is the caller's). */
TRecGeraeteJobs SatzAusAuftrag(const THSvcRemoteJobInfoClass &auftrag, int geraetId,
                               int geraeteTyp);
/** Step D: both exist and every compared field agrees. */
bool AuftragGleich(const THSvcRemoteJobInfoClass *a, const THSvcRemoteJobInfoClass *b);
/** The checks of the job dialog in their order; several errors may come back. */
QList<GeraeteFehler> checkJob(const TRecGeraeteJobs &satz);

/** Verbindungsstatus of an exchange. */
enum TVerbindungsstatus : int {
    vsNichts = 0,
    vsVerbunden = 1,
    vsKeineVerbindung = 2,
    vsKeineAntwort = 3,
};

/**
 * The telematics service of one device. Every call connects, sends one parameter group starting
 * with "ID" and "Type", waits at most TimeoutMs for the result and closes again.
 */
class TTelematikDienst
{
public:
    QString Identifikation;
    /** The client type (third column of the device type table). */
    int ClientType = 0;
    QString Host = QStringLiteral("localhost");
    /** -1 until the settings were loaded. */
    int Port = -1;
    /** The longest wait for one answer; a silent service ends the wait with no answer. */
    int TimeoutMs = 10000;
    int Verbindungsstatus = vsNichts;
    /** The service's jobs of the last successful load, by job number. */
    std::map<int, THSvcRemoteJobInfoClass> Dienstliste;
    /** Jobs of the last successful load; -1 before one. */
    int DienstAnzahl = -1;
    /** Messages of the status panel ("" clears it). */
    std::function<void(const QString &)> OnStatus;

    /** Loads host and port from the tenant's settings key TM_SERVER (default localhost:9001). */
    void LadeTelematikEinstellungen(THvbConnection *connection, int mandant);
    /**
     * Sends AddJob (the record) or DeleteJob (its job number). The service's non-zero "Result"
     * adds (448) / (449) with that value to `fehler`. False without an answer.
     */
    bool SendeAuftrag(bool loeschen, const THSvcRemoteJobInfoClass &auftrag, QStringList &fehler);
    /** EnumJobs: rebuilds Dienstliste from the answer's complete "Job" groups. */
    bool LadeAuftragsliste();

private:
    bool Austausch(const QString &methode, const THSvcRemoteJobInfoClass *auftrag, bool loeschen,
                   const std::function<void(const class TNetRPCGroupClass &)> &antwort);
};

/** The result of an import from the service. */
struct TAbgleichErgebnis
{
    int Verbindungsstatus = vsNichts;
    int Uebernommen = 0;
    int Modifiziert = 0;
    /** The service answered with no job. */
    bool DienstLeer = false;
    /** Rows of the device that could not be saved. */
    QStringList Fehler;
};

/**
 * The saving side of the job dialog and the import, on the database and the service of one
 * device: every insert and change is sent to the service, a delete removes the job there.
 */
class TGeraeteJobLogik
{
public:
    explicit TGeraeteJobLogik(THvbConnection *connection);

    int GeraetID = 0;
    /** Index of the device's type in the device type table. */
    int GeraetetypIndex = 0;
    QString Benutzer;
    int Mandant = 0;
    /** Set: inserts number jobs on; cleared while the import keeps the service's numbers. */
    bool NummerNeueAuftraege = true;
    TTelematikDienst Dienst;
    tuGeraete_jobs &Tabelle() { return *m_tabelle; }

    /** Identification and type of the device; loads the settings once. */
    void SetGeraet(int geraetId, const QString &identifikation, int typIndex);

    /** Inserts the buffer's row (step F); false on a database error (text in `fehler`). */
    bool InsertSatz(QStringList &fehler);
    bool UpdateSatz(QStringList &fehler);
    /** Deletes the row of this ID. */
    bool DeleteSatz(int id, QStringList &fehler);

    /** Step E 2 to 5 after a load of the service list: compares and takes over. */
    TAbgleichErgebnis Abgleich();

private:
    void sende(const TRecGeraeteJobs &satz, bool loeschen, QStringList &fehler);

    THvbConnection *m_connection;
    std::unique_ptr<tuGeraete_jobs> m_tabelle;
};

/** The summary of an import: taken over (and modified) with their counts, translated. */
QString AbgleichMeldung(int uebernommen, int modifiziert);
