#pragma once

#include "exchange_file.h"
#include "import_run_state.h"
#include "un_ImpEinstellungen.h"
#include "un_KonvertiereORLIX.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class THvbConnection;
class THvbQuery;
class TuAbsFBasis;
class ExchangeRecord;
class tuArchivDateien;
struct TRecArchivDateien;
class tuEditDigitaleDaten;
class tuEditFSDetaildaten;
class tuFahrzeuge;
class tuKarten;
class tuKartenFahrerInfo;
class tuMandant;
class tuSBEreignisse;
class tuSBKopf;
class tuSonstigeZeiten;
class tuTage;
class tuTageDateienRef;

/**
 * The check and import runs over exchange files, without windows: files, validity, dispatch,
 * counters, the ID map, one transaction over all files of an import and its outcome, the
 * progress and the status texts. Every record type of the exchange file has its handler: the
 * master data (005, 010, 011, 012, 020), the chart discs (110, 111), the other times (120, 125,
 * 126), the archive files (130), the days (140, 141, 145, 146) and the edited digital data (150).
 *
 * Data files that an import copies into a tenant's archive are staged beside their target and
 * take their names only after the commit: a rolled-back import leaves none behind.
 */
class ImportRun
{
public:
    enum Modus { Pruefen = 1, Importieren = 2 };

    ImportRun(THvbConnection *connection, const TRecImpEinstellungen &einstellungen,
              int loginMandant);
    ~ImportRun();

    /** The check run: true when an import may follow (no error, something to import). */
    bool Pruefe(const QStringList &dateien);
    /**
     * The import run in one transaction: 0 committed, -1 cancelled, -2 errors (rolled back),
     * -3 ended by a failure (rolled back; its text is in the error list).
     */
    int Importiere(const QStringList &dateien);
    /**
     * Reports the outcome of an import into the protocol and the status and, after a commit,
     * renames or deletes the handled files as the settings say ("jetzt" names the renamed
     * files of variant 2).
     */
    void Abschliessen(int ergebnis, TDateTime jetzt);
    /** The failure that ended the last run (outcome -3). */
    QString Abbruchfehler() const { return m_fehler; }
    /** Who converts delivered other-times files (variant 2), and against which cards. */
    void SetOrlixContext(const OrlixContext &context) { m_orlix = context; }
    /** Asks the run to stop before the next line. */
    void Abbrechen() { m_abbruch = true; }
    /** Told the colour scheme and text of each status the run reports. */
    void SetStatusHandler(std::function<void(int schema, const QString &text)> handler)
    {
        m_status = std::move(handler);
    }
    /** Told the progress in percent of the remembered grand total. */
    void SetFortschrittHandler(std::function<void(int prozent)> handler)
    {
        m_fortschrittAnzeige = std::move(handler);
    }
    /** Asked after every line (the window serves its events there). */
    void SetZeilenHandler(std::function<void()> handler) { m_zeile = std::move(handler); }

    const ImportRunState &State() const { return m_state; }
    const QStringList &Protokoll() const { return m_protokoll; }
    /** Files read as exchange files in the last run. */
    int GueltigeDateien() const { return m_gueltig; }
    /** The grand total of the file read last, the base of the progress. */
    int Gesamtzahl() const { return m_gesamtzahl; }
    /** The grand total an import's progress starts from (that of the check before it). */
    void SetGesamtzahl(int gesamt) { m_gesamtzahl = gesamt; }

private:
    bool importiereDateien(Modus modus, const QStringList &dateien);
    bool handle(Modus modus, const QString &satzart, const QString &line);
    // Master data (import_run_master.cpp).
    bool mandant(Modus modus, ExchangeRecord &r);
    bool fahrer(Modus modus, ExchangeRecord &r);
    bool fuehrerscheindaten(Modus modus, ExchangeRecord &r);
    bool fahrerInfo(Modus modus, ExchangeRecord &r);
    bool fahrzeug(Modus modus, ExchangeRecord &r);
    // Chart discs, archive files, edited data (import_run_archive.cpp).
    bool schaublatt(Modus modus, ExchangeRecord &r);
    bool schaublattEreignis(Modus modus, ExchangeRecord &r);
    bool archivdatei(Modus modus, ExchangeRecord &r);
    bool editDigitaleDaten(Modus modus, ExchangeRecord &r);
    /**
     * Copies (decrypting a "_" file) the data file to a staged name beside the target; kopiert
     * tells whether a file was taken over. False when a file that is there could not be.
     */
    bool kopiereArchivdatei(const QString &quelle, const QString &ziel, bool &kopiert);
    /**
     * For an archive row that is there already: when its file is missing from its folder, the
     * staged copy that an earlier run left for it takes the name at once (the row is
     * committed), or else the data file of the exchange file is copied as for a new row.
     * `gespeichert` is the file name as the table holds it. False when the row's folder
     * could not be read.
     */
    bool ergaenzeFehlendeArchivdatei(const TRecArchivDateien &rec, const QString &gespeichert,
                                     const QString &datenPfad, ImportCounter &daten);
    /** The newest staged copy of this user for the archive file `ziel`; empty without one. */
    QString gestufteKopieVon(const QString &ziel) const;
    /** Whether the name is one that kopiereArchivdatei gives a staged copy. */
    static bool istGestufteKopie(const QString &name);
    /** After the commit the staged copies take their names; otherwise they go. */
    void schliesseKopienAb(bool commit);
    /**
     * After a commit: removes from the archive folders of the tenants this run imported archive
     * files for the staged copies that an earlier run left when it was ended in the middle
     * (regular files of this user named as this program names them, older than this run). A
     * copy whose archive file is missing while a row of the tenant names it takes that name
     * instead: a run killed between its commit and the renaming left it.
     */
    void raeumeVerwaisteKopien();
    /** The tenant's archive folder as its row stores it (possibly relative); none without a row. */
    std::optional<QString> gespeichertesArchivVerzeichnis(int mandant);
    /** The tenant's archive folder made absolute; empty without a row. */
    QString mandantArchivVerzeichnis(int mandant);
    // Shared by the handlers.
    void status(int schema, const QString &text);
    void fortschritt();
    /** The ID of the first row of the query (keys in order); 0 without one, -1 on failure. */
    int ersteID(const QString &sql, const QVariantList &werte);
    /** Inserts the table's row with keys taken from the counter in blocks. */
    void einfuegen(TuAbsFBasis &tabelle);
    /**
     * What a found count of `n` rows means: a failed count ends the run (false), a present row
     * is counted as such and a check counts the row as new (true, nothing more to do); an
     * import of a new row goes on (no value).
     */
    std::optional<bool> alreadyPresent(Modus modus, int n, ImportCounter &counter);
    /** Inserts the table's row, counts it as new or records the insert error, moves on. */
    void storeRow(TuAbsFBasis &table, ImportCounter &counter, ImportGroup group,
                  const QString &indexText, const QString &errorText);
    /** Counts and lists a failed insert: a duplicate with the option, else an error. */
    /**
     * A master row found by its key query: a row that is there is mapped from the file's
     * number and counted, a check counts a new one, an import inserts it and maps the new ID
     * (after a duplicate with index option 1 the row that is there). -1 when a query failed,
     * else the ID of the row inserted, 0 without one.
     */
    int stammsatz(Modus modus, TuAbsFBasis &tabelle, ImportGroup gruppe, const QString &satzart,
                  int quelle, int mandant, const QString &sql, const QVariantList &schluessel,
                  const QString &stamm, bool fortschrittNachInsert);
    void insertFehler(ImportGroup gruppe, const QString &indexText, const QString &fehlerText,
                      int code, const QString &text, bool zaehlt = true);
    bool sonstigeZeit(Modus modus, ExchangeRecord &r);
    bool loescheSonstigeZeiten(Modus modus, ExchangeRecord &r, bool zaehlt);
    bool tag(Modus modus, ExchangeRecord &r, bool zaehlt);
    bool loescheTage(Modus modus, ExchangeRecord &r, bool zaehlt);
    int mandantFuer(int dateiMandant) const;
    bool rangeAllowed(int mandant, int karte, const QString &satzart);
    int count(const QString &sql, const QVariantList &werte);
    /** The field of the first row of a kept query; 0 without a row, -1 on failure. */
    int firstInteger(const QString &sql, const QVariantList &werte, const QString &field);
    void reject(ImportGroup gruppe, const ExchangeRecord &r, bool zaehlt);

    THvbConnection *m_connection;
    TRecImpEinstellungen m_einstellungen;
    int m_loginMandant;
    OrlixContext m_orlix;
    ImportRunState m_state;
    QStringList m_protokoll;
    QString m_fehler; ///< the failure that ends a run
    bool m_abbruch = false;
    bool m_ausKonvertierung = false; ///< the file was converted by this run
    int m_gueltig = 0;
    int m_gesamtzahl = 0;  ///< the grand total remembered after each file
    int m_verarbeitet = 0; ///< records processed for the progress
    int m_fahrerID = 0;    ///< the card inserted by the last 010 record
    int m_kopfID = 0;      ///< the chart-disc header of the last 110 record
    QString m_verzeichnis; ///< the folder of the exchange file being read
    std::vector<std::pair<QString, QString>> m_kopien; ///< staged copy, final name
    std::set<int> m_archivMandanten; ///< tenants whose archive files this run imported
    QDateTime m_laufBeginn;          ///< the start of the import run
    std::function<void(int, const QString &)> m_status;
    std::function<void(int)> m_fortschrittAnzeige;
    std::function<void()> m_zeile;
    /** The line of the current file being handled (from 1). */
    int m_zeilennummer = 0;
    std::unique_ptr<tuMandant> m_mandanten;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuEditFSDetaildaten> m_fsDetails;
    std::unique_ptr<tuKartenFahrerInfo> m_fahrerInfos;
    std::unique_ptr<tuFahrzeuge> m_fahrzeuge;
    std::unique_ptr<tuSBKopf> m_sbKopf;
    std::unique_ptr<tuSBEreignisse> m_sbEreignisse;
    std::unique_ptr<tuArchivDateien> m_archivDateien;
    std::unique_ptr<tuEditDigitaleDaten> m_editDaten;
    std::unique_ptr<tuSonstigeZeiten> m_sonstigeZeiten;
    std::unique_ptr<tuTage> m_tage;
    std::unique_ptr<tuTageDateienRef> m_tageRef;
    std::map<QString, std::unique_ptr<THvbQuery>> m_abfragen; ///< the counts' queries by text
    std::map<const TuAbsFBasis *, int> m_freieIDs; ///< keys reserved and not used, by table
};
