#pragma once

#include "db_params.h"
#include "un_ArchivDateinamen.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class THvbConnection;
class tuArchivDateien;
class tuBenutzer;
class tuFahrzeuge;
class tuKarten;
class tuLogbuch;
class tuMandant;
class tuTage;
class tuTageDateienRef;
class ArchiveGroup;
class ArchiveJournalEntry;
class TransactionGuard;
struct TRecFahrzeuge;
struct TRecKarten;
struct TRecTage;

/** The state of one held download: loaded, status file, archived, origin kind and its file. */
struct TRecStatusdaten
{
    bool Geladen = false;
    bool IstSDatei = false;
    bool Archiviert = false;
    std::uint8_t Herkunft = 0;
    TRecImportdatei Importdatei;
};

/** Archive modes: where the archived file is kept. */
namespace ArchivModus {
constexpr int Datei = 0;     ///< a file in the tenant's archive directory
constexpr int Datenbank = 1; ///< only the blob DTCODatei of its ArchivDateien row
constexpr int Beide = 2;
} // namespace ArchivModus

/** The steps of a run that has written something; reported through OnSchritt. */
enum class TArchivSchritt {
    ZeilenGeschrieben, ///< every row of the run is written, nothing committed
    DateiKopiert,      ///< the archive copy lies under its temporary name
    Festgeschrieben,   ///< the transaction is committed and the copy has its name
    QuelleBehandelt,   ///< the imported file is renamed to ".AAA" or deleted
};

/**
 * Common base of the vehicle-unit and card archiving: stores a download as archive file and/or
 * blob, writes its ArchivDateien row, the card, vehicle and day rows with their file links, and
 * treats the imported source file. One run is one transaction; the archive copy gets its name
 * and the source file its ".AAA" only once the transaction is committed, and a journal entry
 * per run lets the next run finish or undo what a run that died half-way left behind.
 */
class TObjArchivierungBasis
{
public:
    explicit TObjArchivierungBasis(THvbConnection *connection = nullptr);
    virtual ~TObjArchivierungBasis();
    TObjArchivierungBasis(const TObjArchivierungBasis &) = delete;
    TObjArchivierungBasis &operator=(const TObjArchivierungBasis &) = delete;

    /** Archives the held data; the base sets the vehicle and card IDs to -1 and answers false. */
    virtual bool Archivierung();
    /** The archive file name archiving would produce; the base answers the empty text. */
    virtual QString GetArchivdateiname() { return QString(); }

    int ID_Archivdatei = -1;
    int ID_Fahrzeug = -1;
    int ID_Karte = -1;
    int ID_Tag = -1;
    /** The logged-in user and the tenant; owned by the caller. */
    tuBenutzer *Benutzer = nullptr;
    tuMandant *Mandant = nullptr;
    QString Archivdateiname;
    /** Progress line and error line; either may be empty. */
    std::function<void(const QString &status, const QString &fehler)> OnStatus;
    TRecSystemEinstellungen SystemEinstellungen;
    std::function<void(int phase, int code)> OnFehler;
    /** Steps of the run (for progress displays and for tests that stop a run half-way). */
    std::function<void(TArchivSchritt schritt)> OnSchritt;
    int Phase = 0; ///< 0 archive file, 1 card row, 2 vehicle row, 3 day rows
    int Fehlercode = 0;
    QString Quelldatei;
    QString Zieldatei;
    bool KopierenOffen = false;
    bool UmbenennenAAA = false;
    bool OhneKopie = false;
    bool ArchivdateiVorhanden = false;
    int Archivierungsmodus = ArchivModus::Datei;
    /**
     * The source file's bytes as the run loaded them and the path they were read from (empty:
     * none): when that path is the source file's, the archive copy is written from them
     * instead of being read from the file again.
     */
    QByteArray Quellinhalt;
    QString QuellinhaltPfad;
    /**
     * The group the runs join (owned by the caller); none: each run is a transaction of its
     * own. A run of a group writes its rows into the group's transaction, on the servers under
     * a save point of its own.
     */
    ArchiveGroup *Group = nullptr;
    /**
     * The last run succeeded inside the group and waits for its commit: its copy keeps the
     * temporary name and its source is untouched until the group tells it the outcome.
     */
    bool Pending = false;

    /** Stores the file and writes its row: the new ID, or -2, -3 (present already), -7. */
    int Dateiarchivierung(std::uint8_t herkunft, const TRecImportdatei &rec);
    bool IstArchivdateiIdentisch(const TRecImportdatei &rec);
    bool ExistiertArchivdatei(int mandant, const QString &dateiname);
    void SetArchivDateiRefs(int idArchivdatei, int idKarte, int idFahrzeug);
    int AnlageFahrzeug(TRecFahrzeuge &rec);
    int AnlageKarte(int modus, TRecKarten &rec);
    int AnlageTag(const TRecTage &rec);
    /**
     * Writes the day rows of one card or vehicle with AnlageTag: the ID of the last, or <= 0
     * at the first that failed. The keys of rows that are certainly new (of a card or vehicle
     * this run created) are taken from the counter in one step.
     */
    int AnlageTage(const std::vector<TRecTage> &tage);
    int AnlageTageDateienRef(int idTag, int idArchivdatei);
    /**
     * Puts the archive copy under its temporary name (modes 0 and 2); true when nothing is to
     * copy or the copy is complete. The source file is not touched here: see Abschliessen.
     */
    bool DateiKopierenUmbenennen();
    /** After the commit: gives the copy its name, then renames or deletes the source file. */
    void Abschliessen();
    /** Logbook line for a repaired, not EU-conformant file (in every language). */
    void LogNichtEUKonform(const TRecImportdatei &rec);
    void SetzeStandardMasken(QString &verzeichnis);
    void SetFehler(int code);
    static void InitRecFahrzeuge(TRecFahrzeuge &rec);
    static void InitRecKarten(TRecKarten &rec);
    static void InitRecTage(TRecTage &rec);
    bool IsAufDownloadkey(const QString &datei);

    /**
     * Settles what runs that died left in the journal of the archive directory: a run whose
     * rows were committed gets its copy named and its source treated; any other run loses its
     * temporary copy. Runs of living processes are left alone.
     */
    void BereinigeAbgebrocheneLaeufe();

    THvbConnection *Connection() const { return m_connection; }

protected:
    tuKarten &Karten();
    tuFahrzeuge &Fahrzeuge();
    tuTage &Tage();
    tuArchivDateien &ArchivDateien();
    tuTageDateienRef &TageDateienRef();
    tuLogbuch &Logbuch();
    QString BenutzerName() const;
    void Status(const QString &status, const QString &fehler = QString());
    void Schritt(TArchivSchritt schritt);

    /** Starts the run's transaction (unless OhneKopie); writes the journal entry later. */
    bool startRun();
    /** Commits (true) or rolls back and removes the temporary copy (false). */
    bool finishRun(bool erfolg);
    /**
     * One archiving run of a loaded source (`quelleDa`) not archived yet (`status`): the
     * transaction, the tenant's line, `schritte`, after them the log of a file that is not EU
     * conform, the transaction's end and the outcome told. False without a run or on a failure.
     */
    bool archiviere(TRecStatusdaten &status, bool quelleDa, const std::function<bool()> &schritte);
    /** Commits the run's transaction early (an update that must stay although the run fails). */
    void CommitLauf();

private:
    bool writeJournal();
    void deleteJournal();
    QString JournalVerzeichnis() const;
    static QString TempName(const QString &ziel);
    bool joinGroup();
    bool finishInGroup(bool erfolg);

    THvbConnection *m_connection;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuFahrzeuge> m_fahrzeuge;
    std::unique_ptr<tuTage> m_tage;
    std::unique_ptr<tuArchivDateien> m_archivDateien;
    std::unique_ptr<tuArchivDateien> m_archivDateiSuche; // the look-up for a present copy
    std::unique_ptr<tuTageDateienRef> m_tageDateienRef;
    std::unique_ptr<tuLogbuch> m_logbuch;
    std::unique_ptr<TransactionGuard> m_transaktion;
    bool m_sicherungspunkt = false;
    // Cards and vehicles whose rows this run created, and the day rows it wrote for them: a
    // day of such a card or vehicle cannot be stored yet unless this run wrote it.
    std::set<int> m_neueKarten;
    std::set<int> m_neueFahrzeuge;
    // (tenant, record kind, card, vehicle, day), ascending: a run writes its days mostly in
    // that order, so a key is mostly appended and found without a node of its own
    using TTagesSchluessel = std::tuple<int, int, int, int, double>;
    std::vector<TTagesSchluessel> m_neueTage;
    QString m_archivVerzeichnis; // expanded directory of the run
    QString m_journal;           // journal entry of the run, empty when none
    std::unique_ptr<ArchiveJournalEntry> m_journalEintrag; // kept from run to run
    ArchiveGroup *m_gruppe = nullptr;                      // the group of the run under way
    bool m_gruppeBehalten = false; // the run's rows were kept in the group early
    std::unique_ptr<ArchiveJournalEntry> m_gruppenEintrag; // from the group's pool
};
