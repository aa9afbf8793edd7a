#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class THvbConnection;
class TDTGDaten;

/**
 * What the two windows that import one download file from disk decide: the checks before a
 * read (missing file, file archived already, file inside a tenant's archive folder), the read
 * with up to three attempts and the repair of a damaged file in between, the status record of
 * the holder, the signature rules that allow archiving, and the clean-up of imported files.
 * The windows show what it decides; it never shows a window itself.
 */
class FileImport
{
public:
    /** The kind of download the window imports. */
    enum class Kind { Card, Vu };
    /** What the archive knows about a file of the same name. */
    enum class ArchiveState { Unknown, Identical, Different, Unreadable };

    /** One line of the error list; `onFile` focuses the file edit. */
    struct Error
    {
        QString Text;
        bool OnFile = true;
    };

    FileImport(Kind kind, TDTGDaten &halter, THvbConnection *connection);

    Kind GetKind() const { return m_kind; }
    int Mandant = 0;
    QString Benutzer;

    /**
     * Loads a file into the view (the holder's object): with `nurInfo` only size, date and
     * checksum. False with the view's error text. Default: the holder's own objects.
     */
    std::function<bool(const QString &datei, bool nurInfo, QString &fehler)> Loader;
    /** Empties the view (default: nothing beyond the holder). */
    std::function<void()> ClearView;
    /** Asks a Yes/No question; true on "Ja" (default: ShowUserMessage, confirmation). */
    std::function<bool(const QString &text)> Ask;
    /** Repairs a damaged file (default: RepairDTCODatei); true with the repaired name. */
    std::function<bool(const QString &benutzer, int art, QString &datei)> Repair;

    QList<Error> Fehler;

    /** The checks before a read; true when the error list stays empty. */
    bool CheckPlausibilitaet(const QString &datei);
    /** Compares the file with the tenant's archived row of the same name; empties the holder. */
    ArchiveState PruefeArchivdatei(const QString &datei);
    /**
     * Reads the file into the holder: at most three load attempts, a repair between them.
     * `datei` names the repaired copy afterwards when one was read. True when loaded.
     */
    bool readIn(QString &datei);

    /** The final file of the last read is a repaired copy ("_REP"). */
    bool Repariert() const { return m_repariert; }
    /** Number of failed signature checks of the held data. */
    int Signaturfehler() const;
    /** Vehicle unit: no failed check, or exactly one and that in the detailed speed block. */
    bool SignaturAkzeptiert() const;
    /** A finding of the vehicle-unit view; not archivable blocks archiving. */
    void DateiHinweis(const QString &text, bool archivierbar);
    bool BlockierenderHinweis() const { return m_blockierend; }
    /** Whether "Archivierung" may be pressed now. */
    bool ArchivierungErlaubt() const;

    /** The statistics panels: number of records, file size, file date. */
    QString AnzahlText() const;
    QString GroesseText() const;
    QString ErstelltText() const;

    /** The masks of the download key for the kind, separated by ";". */
    QString DownloadKeyMasken() const;
    /** The download-key kind for FindeDownloadKey (1 card files, 2 vehicle-unit files). */
    int DownloadKeyArt() const { return m_kind == Kind::Card ? 1 : 2; }
    /** The repair kind of RepairDTCODatei (2 card, 1 vehicle unit). */
    int RepairArt() const { return m_kind == Kind::Card ? 2 : 1; }
    /**
     * The one file of a download-key folder matching the kind's masks; empty when none or
     * more than one match.
     */
    QString EinzigeDateiAufKey(const QString &verzeichnis) const;

    /**
     * Deletes "*.AAA" files of the folder older than today minus the configured days when the
     * tenant's setting asks for it; the number deleted (0 when off), `grenze` the cut-off day.
     */
    static int LoescheImportierteDateien(THvbConnection *connection, int mandant,
                                         const QString &benutzer, const QString &verzeichnis,
                                         double heute, double &grenze);

private:
    bool loadDefaults(const QString &datei, bool nurInfo, QString &fehler);
    void fillStatus(const QString &datei);
    void AddFehler(const QString &text, bool onFile = true) { Fehler.append({text, onFile}); }

    Kind m_kind;
    TDTGDaten &m_halter;
    THvbConnection *m_connection;
    bool m_repariert = false;
    bool m_blockierend = false;
};

/**
 * The halves of FileImport that touch the card or the vehicle-unit model (their headers do not
 * mix in one unit).
 */
namespace FileImportModel {
struct Facts
{
    double Datum = 0;
    double Groesse = 0;
    std::int32_t Pruefsumme = 0;
    std::int32_t Anzahl = 0;
};
bool LoadCard(TDTGDaten &halter, const QString &datei, bool nurInfo, QString &fehler);
bool LoadVu(TDTGDaten &halter, const QString &datei, bool nurInfo, QString &fehler);
Facts CardFacts(const TDTGDaten &halter);
Facts VuFacts(const TDTGDaten &halter);
void FillCardStatus(TDTGDaten &halter, const QString &datei, bool repariert);
void FillVuStatus(TDTGDaten &halter, const QString &datei, bool repariert);
int CardSignatureFailures(const TDTGDaten &halter);
/** The held card holds the activity file of its type (a file cut short does not). */
bool CardHasActivityData(const TDTGDaten &halter);
/** The origin code of held card data: 6 with signatures, 4 without, 0 when none. */
std::uint8_t CardOrigin(const TDTGDaten &halter);
} // namespace FileImportModel
