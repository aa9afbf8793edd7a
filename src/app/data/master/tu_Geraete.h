#pragma once

#include "table_columns.h"

#include <cstdint>
#include <map>

/** An entry of the built-in device type table. */
struct tHvbDeviceTypeRec
{
    const char *Name;
    std::int32_t Typ;
    std::uint8_t Art; // 0 data source or reader, 1 ZIRIRE device, 3 telematics box (offers jobs)
};

/** The device types in their fixed order (index 0 is "unbekannt"). */
constexpr tHvbDeviceTypeRec Geraetetypen[] = {
    {"unbekannt", 0, 0},
    {"GPS-Datenquelle allgemein", 100, 0},
    {"QStartz BT-Q1000X (MTK)", 101, 0},
    {"WinTec 201 (WBT)", 102, 0},
    {"Kartenleser allgemein", 200, 0},
    {"Scanner allgemein", 300, 0},
    {"ZIRIRE-Gerät allgemein", 400, 1},
    {"ZIRIRE-Gerät S-Box", 401, 1},
    {"ZIRIRE-Gerät H-Box", 402, 1},
    {"HV-Telematik-Box 1", 410, 3},
    {"HV-Telematik-Box 2", 411, 3},
};

/** Index of a type number in Geraetetypen; 0 when the number is not there. */
std::uint8_t GetGeraetetypIndex(std::int32_t typ);
/** Kind of a type number; 0 when the number is not there. */
std::uint8_t GetGeraetetypArt(std::int32_t typ);
/** Equal ignoring letter case. */
bool SameTextIgnoreCase(const QString &a, const QString &b);

/** A device of a tenant (table GERAETE). */
struct TRecGeraete
{
    int Mandant = 0;
    int Typ = Geraetetypen[0].Typ;
    QString Identifikation; // unique over all tenants
    QString Bezeichnung;
    QString Kuerzel;
    double ErfDatum = 0;
    double UpdDatum = 0;
    QString ErfBenutzer;
    QString UpdBenutzer;
};

/**
 * Table class of the devices. Deleting a device deletes its jobs in the same transaction;
 * its assignments stay.
 */
class tuGeraete : public ColumnTable<TRecGeraete>
{
public:
    explicit tuGeraete(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("GERAETE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    void InitSatz() override;
    /** The device row and its jobs go together or not at all (code -5 when the jobs failed). */
    void DeleteSatz() override;
    void AfterDelete() override;

    /** Reads the device with this identification; false with code -1 when there is none. */
    bool ReadByIdentifikation(const QString &identifikation);

protected:
    const Columns<TRecGeraete> &columns() const override;
};

/** A job of a device (table GERAETE_JOBS). */
struct TRecGeraeteJobs
{
    int ID_GERAETE = 0;
    int JOBID = 0; // unique within the device
    int AKTIV = 0;
    QString BEZEICHNUNG;
    QString JOBSTATUS;
    int GERAETETYP = 0;
    QString ZEITRAUM;
    int ZEITPUNKT1_CHECK = 0;
    double ZEITPUNKT1 = 0;
    int ZEITPUNKT2_CHECK = 0;
    double ZEITPUNKT2 = 0;
    int ZEITPUNKT3_CHECK = 0;
    double ZEITPUNKT3 = 0;
    int ZEITPUNKT4_CHECK = 0;
    double ZEITPUNKT4 = 0;
    int DIENST = 0; // 0 none, 1 remote download; a number kept in a text column
    int UEBERSICHT = 0;
    int AKTIVITAETEN = 0;
    int AKTVONDATUM = 0;
    int AKTBISDATUM = 0;
    int AKTLTZTAGE = 0;
    double A_VONDATUM = 0;
    double A_BISDATUM = 0;
    int A_TAGE = 0;
    int STATUS_EREIGNIS_FEHLER = 0;
    int STATUS_GESCHW = 0;
    int STATUS_TECHNDATEN = 0;
    int STATUS_FAHRERKARTE = 0;
    int STATUS_SYSTEMDATEN = 0;
    int STATUS_AUTORISIEREN = 0;
    double ERFDATUM = 0;
    double UPDDATUM = 0;
    QString ERFBENUTZER;
    QString UPDBENUTZER;
};

/** Table class of the device jobs; job numbers count within their device. */
class tuGeraete_jobs : public ColumnTable<TRecGeraeteJobs>
{
public:
    explicit tuGeraete_jobs(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("GERAETE_JOBS"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    QString GetMaxIDSQL() override;
    void InitSatz() override;

    /**
     * The next job number of the buffer's device: its highest number + 1 (1 without jobs);
     * further calls for the same device count on from the number given before. Also left in ID,
     * which the following InsertSatz replaces by the row's key.
     */
    int NaechsteJobID();

    /**
     * Stores the buffer as a new job of its device under the next job number, taken and
     * inserted in one transaction; JOBID holds the number afterwards. Code as InsertSatz.
     */
    void InsertMitNaechsterJobID();

private:
    int HoechsteJobID();
    /** The last number given per device, so one device's count never continues another's. */
    std::map<int, int> m_letzteJobID;

protected:
    const Columns<TRecGeraeteJobs> &columns() const override;
};

/** An assignment of a device to a vehicle or a driver card (table ZUWEISUNGEN). */
struct TRecZuweisungen
{
    int Mandant = 0;
    int Bereich = 0; // 0 vehicle, 1 driver card
    QString Bezeichnung;
    QString Kuerzel;
    int ID_Stammsatz = 0;
    int ID_Geraet = 0;
    double DatumAb = 0;
    double DatumBis = 0;
    double ErfDatum = 0;
    double UpdDatum = 0;
    QString ErfBenutzer;
    QString UpdBenutzer;
};

/** Table class of the device assignments with their validity periods. */
class tuZuweisungen : public ColumnTable<TRecZuweisungen>
{
public:
    explicit tuZuweisungen(THvbConnection *connection = nullptr);

    /** Bounds of an open validity period: 1 January 1800 and 31 December 3999. */
    const double DatumAbOffen;
    const double DatumBisOffen;

    QString GetTabellenname() const override { return QStringLiteral("ZUWEISUNGEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    void InitSatz() override;

protected:
    const Columns<TRecZuweisungen> &columns() const override;
};
