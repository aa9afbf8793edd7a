#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;

// ---------------------------------------------------------------------------------------------
// Origin kinds and small texts
// ---------------------------------------------------------------------------------------------

/** The long text of an origin kind (0..13), translated; kind 0's text for unknown kinds. */
QString GetHerkunftText(int herkunft);
/** The abbreviation of an origin kind, translated. */
QString GetHerkunftKurztext(int herkunft);

/** The integer with blanks as thousands separators, padded left to the width; " km" with km. */
QString FormatTausender(qint64 wert, bool km, int breite);
/** A duration as total hours and minutes through the two-value format. */
QString FormatDauerText(const QString &format, double dauer);
/** a, then ", " and b when b is not empty. */
QString VerbindeText(const QString &a, const QString &b);
/**
 * An "or" condition over the ";"-separated values of one column: " (feld = :P0) or (feld = :P1) "
 * with one named parameter per non-empty value, appended to `werte` for the caller to bind. The
 * values never become part of the statement. `feld` must be a column name from code.
 */
QString BuildOderBedingung(const QString &feld, const QString &wertliste, QVariantList &werte,
                           const QString &praefix = QStringLiteral("POder"));
/** Light grey as 0xRRGGBB. */
constexpr std::uint32_t GetFarbeGrau()
{
    return 0xC8C8C8;
}

// ---------------------------------------------------------------------------------------------
// Working folders and file names (folders end with "/")
// ---------------------------------------------------------------------------------------------

QString GetDatenarchivVerzeichnis();
QString GetTempVerzeichnis(const QString &benutzer);
QString GetEMailVerzeichnis(const QString &benutzer);
QString GetRepairedFilesVerzeichnis(const QString &benutzer);
QString GetSignatureErrorFilesVerzeichnis(const QString &benutzer);
/** The folder "backup" of the program folder. */
QString GetBackupDir();
/** "DROVANA_yyyymmdd_hhnnss.zip" in the directory; time 0 means now. */
QString GetBackupZipName(const QString &verzeichnis, double zeit);
/** GetBackupDir + "DROVANA_M0001_yyyymmdd_yyyymmdd_hhnnss.zip"; time 0 means now. */
QString GetMandantBackupZipName(int mandant, double zeit, double datum);

/**
 * The date and time that a download file's name carries, in days since 30.12.1899; 0 when the
 * name carries none. Card names hold them after "C_" or "CR_" ("yyyymmdd_hhnnss"); other names
 * hold them as "yyyy-mm-dd hh-nn-ss" (any separators) right before the first ".".
 */
double GetDateiDatumAusName(const QString &name);

/**
 * Number of entries (files and folders) of the folder matching the mask in any case of letters;
 * `letzte` receives the last one's name and stays as it is when there is none.
 */
int ZaehleDateien(const QString &verzeichnis, const QString &maske, QString &letzte);
/**
 * False when the folder is (or lies inside the text of) the expanded archive directory of any
 * tenant of the database; true otherwise.
 */
bool IstKeinArchivVerzeichnis(THvbConnection *connection, const QString &verzeichnis);

/** The file name with the suffix put before its extension, unless the name holds it already. */
QString FuegeVorEndungEin(const QString &datei, const QString &suffix);

// ---------------------------------------------------------------------------------------------
// Maintenance marker
// ---------------------------------------------------------------------------------------------

/** The marker of a database file: the same name with the extension ".Backup". */
QString GetDBWartungLogName(const QString &datenbankdatei);
/**
 * Writes the marker of a running maintenance operation ("Backup", "Restore", "DBReorg",
 * "Compact", "Repair", "DBUpdate", "Create", "ArchivUpdate", "TerminalRecall") as its first
 * line, whatever the program's language; the second line names this machine, process and start
 * (maintenance_marker.h). False when it cannot be written. The step
 * "maintenance-marker-written" (stop_step.h) follows the writing.
 */
bool CreateDBWartungLog(const QString &datenbankdatei, const QString &operation);
/** Removes the marker when it exists; false only when it exists and cannot be removed. */
bool DeleteDBWartungLog(const QString &datenbankdatei);
/** The operation word of an existing marker; empty when there is none. */
QString readDbMaintenanceLog(const QString &datenbankdatei);

// ---------------------------------------------------------------------------------------------
// Download keys
// ---------------------------------------------------------------------------------------------

/** A mounted volume as the download-key search sees it. */
struct TLaufwerk
{
    QString Wurzel;  ///< root folder of the volume
    QString Label;   ///< volume label, empty when it has none
    bool Wechselbar; ///< removable (a stick or card of a download device)
};

/** The volumes the download-key search looks at; the default one asks the system. */
class TLaufwerksliste
{
public:
    virtual ~TLaufwerksliste() = default;
    virtual std::vector<TLaufwerk> Laufwerke() const = 0;
};

/** Replaces the volume list of FindeDownloadKey (nullptr: the system's mounted volumes). */
void SetLaufwerksliste(std::shared_ptr<const TLaufwerksliste> liste);

/** The label of a drive letter in brackets: drive letters do not exist here, so always empty. */
QString GetLaufwerksname(QChar laufwerk);

/**
 * Looks for the download folder of a download key among the removable volumes (in the order of
 * their roots): labels DOWNLOADKEY, TACHODRIVE, TIS-COMPACT (folder "download"), OPTAC (the
 * root), DIGIDOWN (mode 0 "DIGIDOWN/CARD", else "DIGIDOWN/VU", else "DIGIDOWN"; mode 1 only
 * CARD, mode 2 only VU) and unlabelled volumes with "DSEXPORT.TXT" (folder "DSCollect"). When a
 * key with an existing folder is found, `verzeichnis` receives it with a trailing "/".
 */
bool FindeDownloadKey(QString &verzeichnis, int modus);

// ---------------------------------------------------------------------------------------------
// Automatic-import claim
// ---------------------------------------------------------------------------------------------

/**
 * Claims the automatic import for a station (settings row "AUTOIMPORT.AKTIV" of tenant 0) with
 * one conditional statement, so that of two stations at most one wins: true when the row was
 * missing, older than one hour, or already this station's claim with this id. `id` receives the
 * id of the claim found when the call loses.
 */
bool BelegeAutoImport(THvbConnection *connection, int &id, const QString &station);
/** Gives the claim up; a failure is written to the logbook. */
void GibAutoImportFrei(THvbConnection *connection, const QString &station);

/**
 * The items of a combo box: the distinct non-empty values of a column of the tenant's rows of
 * a table, in order, read on the connection "dbHVABS" (or the one given). Column and table are
 * names from the program's code; a name that is no plain identifier reads nothing. The list is
 * replaced, also when the read fails.
 */
void FillComboAusTabelle(QStringList &combo, const QString &feld, const QString &tabelle,
                         int mandant, THvbConnection *connection = nullptr);

// ---------------------------------------------------------------------------------------------
// Country variants, versions, blobs, time and bits
// ---------------------------------------------------------------------------------------------

int GetLandIndex(const QString &code);
bool IsErweitertesSystemLand(const QString &code);
/** IsErweitertesSystemLand of the configured language code (GetLanguageCode). */
bool IsErweitertesSystem();
/** True for the empty code; else when "lng/<code>/" holds "Form<code>.lng" and "Text<code>.lng". */
bool SpracheVorhanden(const QString &code);
bool IsSprachkombinationGueltig(const QString &code, const QString &land);
/** The Firebird folders of the Windows registry: not on this system, always empty. */
QString GetFirebirdVerzeichnis(int art);
/** The client library version of the Windows system folder: not on this system, always empty. */
QString GetFirebirdClientVersion();
/** The file-version text of a file's version information, trimmed. */
QString GetDateiVersion(const QString &verzeichnis, const QString &datei);
/** The blob DTCODatei of the query's current row. */
QByteArray GetDTCODateiStream(const THvbQuery &query);
/**
 * Writes that blob to the user's temp folder under the row's Dateiname; else the default. A
 * name with a folder separator or ".." is refused (the default comes back).
 */
QString ExportDTCODateiTemp(const QString &benutzer, const QString &standard,
                            const THvbQuery &query);
/** The time converted from UTC to local time when the flag is set. */
double UTCToLocalWenn(bool umrechnen, double zeit);
/** Low and high four bits of a byte. */
void GetNibbles(std::uint8_t wert, std::uint8_t &low, std::uint8_t &high);

// ---------------------------------------------------------------------------------------------
// Day cells of the archive views
// ---------------------------------------------------------------------------------------------

/** One row of data of a day, handed to a day cell. */
struct TRecTagesdaten
{
    std::int32_t Satzart = 0;
    std::int32_t ID_Stamm = 0;
    double Beginn = 0;
    double Ende = 0;
    QString Dateiname;
    QString Dateipfad;
    std::int32_t Herkunft = 0; ///< origin kind, device record or chart-disc record, as filled
};

/** One kind of data of a day cell. */
struct TRecTagSlot
{
    bool Vorhanden = false;
    double Zeit1 = 0;
    double Zeit2 = 0;
    QString Text1;
    QString Text2;
    std::int32_t ID = -1;
    std::int32_t Wert = 0;
};

/** Day object of a calendar cell: which data of which kind a day holds, and its colour. */
class TObjTag
{
public:
    enum Slot {
        SlotFahrzeug,
        SlotKarteFE,
        SlotKarteImFE,
        SlotKarteLeser,
        SlotSonstigeZeiten,
        SlotSchaublatt,
        SlotGPS,
        SlotD8,
        SlotManuell,
        SlotAnzahl
    };

    double Beginn = 0;
    double Ende = 0;
    std::int32_t AnzahlDateien = 0;
    QString Dateiliste;
    std::array<TRecTagSlot, SlotAnzahl> Slots;
    bool IstSDatei = false;

    void AddTagesdaten(const TRecTagesdaten &rec);
    /** The cell colour as 0xRRGGBB. */
    std::uint32_t GetFarbe() const;

private:
    void Dateieintrag(const TRecTagesdaten &rec, Slot slot, bool zaehlen);
    bool m_erster = true;
};

/**
 * One calibration record of a workshop card with its holder and decoded values, as the
 * calibration search finds it. A plain record: the search fills every field.
 */
struct TObjKalibrierungsdaten
{
    std::int32_t LfdNr = -1;
    QString Kartennummer;
    QString Werkstattname;
    QString Werkstattadresse;
    QString Nachname;
    QString Vorname;
    std::int32_t Kalibrierungszweck = 0;
    QString VIN;
    std::int32_t RegLand = 0;
    QString RegNr;
    QString Matchcode;           ///< the vehicle's search field
    std::int32_t WFaktor = 0;    ///< w, characteristic coefficient of the vehicle
    std::int32_t KKonstante = 0; ///< k, constant of the recording equipment
    std::int32_t LUmfang = 0;    ///< l, effective tyre circumference in 1/8 mm
    QString Reifengroesse;
    std::int32_t Geschwindigkeit = 0; ///< authorised speed
    std::int32_t KmAlt = 0;
    std::int32_t KmNeu = 0;
    double ZeitAlt = 0; ///< the calibration date-time (old time value)
    double ZeitNeu = 0;
    double NaechsteKalibrierung = 0;
    QString FETeilenummer;
    QString FESerienNr;
    QString FEMonatJahr;
    QString FETyp;
    QString FEHersteller;
    QString SensorSerienNr;
    QString SensorMonatJahr;
    QString SensorTyp;
    QString SensorHersteller;
};

/**
 * Makes the card object resolve relative archive paths and read download times from file names
 * the way the archive does. Called once before the first card is loaded or archived.
 */
void ArchivHooksEinrichten();

/**
 * Repairs a damaged download file of the given kind (1 vehicle-unit file, 2 card file): the
 * blocks or records that validate go into the file named with "_REP" before the extension. On
 * success a copy of the damaged file goes into the user's folder of repaired files and, when
 * the copy is safe there, the dump ("_DMP") is removed; the damaged file itself stays where it
 * is, untouched. A repair replaces the repaired file, the dump and the copy of an earlier one.
 * `datei` then names the repaired file. False when the file is of another kind or nothing could
 * be repaired; the files of an earlier repair then stay as they were.
 */
bool RepairDTCODatei(const QString &benutzer, int art, QString &datei);

// ---------------------------------------------------------------------------------------------
// Speed runs
// ---------------------------------------------------------------------------------------------

/** A run of speed data: begin, end, duration (days), speed, average, card, count and text. */
struct TGeschwObj
{
    double Start = 0;
    double Ende = 0;
    double Dauer = 0;
    double Wert = 0;  ///< speed in km/h
    double Wert2 = 0; ///< average speed of an overspeeding run
    QString Karte;
    std::int32_t Anzahl = 0;
    QString Text;
};
