#pragma once

#include "db_params.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class THvbConnection;
class TDTGDaten;
class tuArchivDateien;
class tuBenutzer;
class tuMandant;

/** The file a batch import works on, handed to every event receiver and the automatic print. */
struct TRecDateiInfo
{
    int Laufnummer = 0;     ///< 1-based number of the file within the run
    QString Arbeitsdatei;   ///< full path of the file actually read
    QString Quelldatei;     ///< full path of the listed file
    bool Temporaer = false; ///< the working file is a decrypted or unpacked copy
    QString KarteVIN;       ///< card number (card and RFID files) or VIN
    double VonDatum = 0;    ///< period of the data, 0 when none
    double BisDatum = 0;    ///< period of the data, 0 when none
    std::uint8_t Endstatus = 0;
    bool DateiLoeschen = false; ///< the listed and the working file go once the file is done
    bool Repariert = false;     ///< the working file is a repaired copy ("_REP")
    bool IstKarte = false;
    QString Zusatztext; ///< RFID number or error text of statuses 14 and 15
};

/** Phases of a file in a batch import. */
namespace SerienPhase {
constexpr std::uint8_t Nichts = 0;
constexpr std::uint8_t Lesen = 1;
constexpr std::uint8_t Fahrzeugeinheit = 2;
constexpr std::uint8_t SDatei = 3;
constexpr std::uint8_t Karte = 4;
constexpr std::uint8_t Archivieren = 5;
constexpr std::uint8_t Fertig = 6;
} // namespace SerienPhase

/** Statuses of a file in a batch import. */
namespace SerienStatus {
constexpr std::uint8_t Ok = 0;
constexpr std::uint8_t FehltDatei = 2;
constexpr std::uint8_t KeinDownload = 3;
constexpr std::uint8_t Unlesbar = 4;
constexpr std::uint8_t BereitsArchiviert = 5;
constexpr std::uint8_t ArchivierungFehler = 6;
constexpr std::uint8_t ContainerDefekt = 11;
constexpr std::uint8_t Signaturfehler = 12;
constexpr std::uint8_t RFIDVerarbeitet = 13;
constexpr std::uint8_t RFIDUnbekannt = 14;
constexpr std::uint8_t RFIDFehler = 15;
} // namespace SerienStatus

/** The fields of the first line of an RFID file. */
struct RfidLine
{
    QString Number;
    QString Date;
    QString Time;
    QString Reader;
};

/** Cuts the first line of an RFID file into its four ";"-separated fields (missing: empty). */
RfidLine ParseRfidLine(const QByteArray &firstLine);
/**
 * The moment of an RFID check: the strict date "dd.mm.yyyy" plus the time "hh:mm" (an
 * unreadable time counts as 00:00). False when the date is no real calendar date.
 */
bool RfidMoment(const RfidLine &line, double &moment);

/**
 * Batch import of the files listed by name in one directory: vehicle-unit and status files,
 * card files, containers holding one such file, encrypted files ("_") and RFID check files.
 * Each file is recognised, its signatures checked, compared with what was archived already and
 * archived through the download holder; every step is reported through OnDateiEreignis. No
 * file stops the run: each failure becomes that file's status. Runs in the caller's thread.
 */
class TObjSerienimport
{
public:
    explicit TObjSerienimport(THvbConnection *connection = nullptr);
    ~TObjSerienimport();
    TObjSerienimport(const TObjSerienimport &) = delete;
    TObjSerienimport &operator=(const TObjSerienimport &) = delete;

    /** Phase, status, the abort flag (set it to stop after this file) and the file. */
    using TDateiEreignis = std::function<void(std::uint8_t phase, std::uint8_t status,
                                              bool &abbruch, const TRecDateiInfo &info)>;
    /** The automatic print of a card's driver data after its file (see SetAutomaticPrint). */
    using TAutoDruck =
        std::function<void(const TRecDateiInfo &info, tuBenutzer *benutzer,
                           const TRecSystemEinstellungen &einstellungen, tuMandant *mandant)>;

    TDateiEreignis OnDateiEreignis;
    bool Abbruch = false;
    /** File names without paths, each followed by ";"; left unchanged by a run. */
    QString Dateiliste;
    /**
     * The same names as a list, taken instead of Dateiliste when not empty: a name may hold ";"
     * (which the text list would cut in two). Left unchanged by a run.
     */
    QStringList Dateinamen;
    std::uint8_t DateiPhase = 0;
    std::uint8_t DateiStatus = 0;
    TRecDateiInfo DateiInfo;
    tuBenutzer *BenutzerDaten = nullptr; ///< owned by the caller
    tuMandant *MandantDaten = nullptr;   ///< owned by the caller
    TRecSystemEinstellungen SystemEinstellungen;
    QString Importverzeichnis;
    std::uint8_t Fehlerbereich = 0; ///< 0 archive file, 1 card, 2 vehicle, 3 days
    int Fehlercode = 0;
    /** Keys archiving entered into the whitelist during the life of this object. */
    QStringList Whitelistliste;
    int ImportModus = 0; ///< 1 by hand, 2 automatic, 3 on behalf of another function
    bool Neuaufbau = false;
    int LetzteKarteID = 0;
    std::function<void(int laufnummer)> OnFortschritt;
    int MandantenAuswahl = 0;
    int ArchivOrt = 0;
    bool FahrerAusFE = false;
    QString AutoImportVerzeichnis;
    /**
     * Files archived in one transaction and the longest such a transaction stays open (it
     * holds the database's write lock meanwhile). A file is reported done only once its
     * transaction is committed. At most one file: a transaction per file.
     */
    int GroupFiles = 64;
    int GroupMilliseconds = 1000;

    /** Called with each new download holder before a file is loaded (signature keys, tests). */
    std::function<void(TDTGDaten &)> OnHolderCreated;
    /** The automatic print for this object; empty: the one set by SetAutomaticPrint. */
    TAutoDruck AutoDruck;

    /** Runs Dateiliste. */
    void Import();

    tuArchivDateien &ArchivDateienTabelle();

    /** Sets the automatic print every batch import uses when its own AutoDruck is empty. */
    static void SetAutomaticPrint(TAutoDruck druck);

    /**
     * The user's own folder below which each run keeps its decrypted and unpacked copies, one
     * folder per run; a run starts by removing the folders of runs that were killed.
     */
    static QString TempBasis();

private:
    friend class SerienimportLauf;
    struct Private;
    std::unique_ptr<Private> d;
};
