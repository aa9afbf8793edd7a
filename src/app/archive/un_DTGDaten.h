#pragma once

#include "archiveresult.h"
#include "un_ArchivierungBasis.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ArchiveGroup;
class THvbConnection;
class TObjArchivierungFE;
class TObjArchivierungFK;
class TObjDTCO;
class TObjDTGKarte;
enum class TContainerFileType : std::uint8_t;

/** Deleters defined where each model's header is included (the two headers clash). */
struct TDTCOLoescher
{
    void operator()(TObjDTCO *dtco) const;
};
struct TKartenLoescher
{
    void operator()(TObjDTGKarte *karte) const;
};

/**
 * The download holder: one vehicle-unit download and one card download while they are shown and
 * archived, with the settings of the archiving run. Archiviere chooses the tenant (by login, by
 * the file's name or by the whitelist), runs the archiving and hands files no tenant takes over
 * to the automatic-import folder.
 */
class TDTGDaten
{
public:
    explicit TDTGDaten(THvbConnection *connection = nullptr);
    ~TDTGDaten();
    TDTGDaten(const TDTGDaten &) = delete;
    TDTGDaten &operator=(const TDTGDaten &) = delete;

    /** Sources of an archiving run. */
    enum : int { QuelleHand = 0, QuelleStapel = 1, QuelleAutoImport = 2, QuelleArchivaufbau = 3 };
    /** Tenant rules. */
    enum : int { RegelAnmeldung = 0, RegelDownloadDatei = 1, RegelWhitelist = 2 };

    tuBenutzer *Benutzer = nullptr; ///< owned by the caller
    tuMandant *Mandant = nullptr;   ///< owned by the caller; switched only during Archiviere
    std::function<void(const QString &status, const QString &fehler)> OnStatus;
    /** Passed on to the archiving objects. */
    std::function<void(TArchivSchritt schritt)> OnSchritt;
    TRecSystemEinstellungen SystemEinstellungen;
    struct
    {
        int Phase = 0;
        int Code = 0;
    } LetzterFehler;
    /** Keys this run of the caller added to the whitelist (owned by the caller; may be null). */
    QStringList *WhitelistNeu = nullptr;
    int Quelle = QuelleHand;
    bool MitVerschluesselterDatei = false;
    bool ArchivdateiVorhanden = false;
    bool NichtEUKonform = false;
    QString LetzteImportdatei;
    int LetzteKartenID = 0;
    bool OhneKopie = false;
    int MandantRegel = RegelAnmeldung;
    int Archivierungsmodus = ArchivModus::Datei;
    QString AutoImportVerzeichnis;
    bool KartenAnlegen = false;
    /**
     * The group the archiving runs join (owned by the caller; not for OhneKopie). Archiviere
     * then answers Pending for a file that waits for the group's commit; the holder's own
     * finishing (Archiviert, LetzteKartenID, the encrypted file) follows the commit.
     */
    ArchiveGroup *Group = nullptr;

    std::unique_ptr<TObjDTCO, TDTCOLoescher> DTCO;
    TRecStatusdaten StatusFE;
    std::unique_ptr<TObjDTGKarte, TKartenLoescher> Karte;
    TRecStatusdaten StatusFK;

    void Clear();
    bool HatDaten() const { return StatusFE.Geladen || StatusFK.Geladen; }
    bool IsArchiviert() const { return StatusFE.Archiviert || StatusFK.Archiviert; }
    TObjArchivierungFE &GetArchivFE();
    TObjArchivierungFK &GetArchivFK();

    /** Archives the held vehicle-unit or card data. */
    ArchiveResult Archiviere();
    QString GetArchivdateiname();

    int SetArchivMandant(std::uint8_t herkunft, const TRecImportdatei &rec, int aktuell,
                         double gebDatum, const QString &identKennung, const QString &kfzNr,
                         const QString &vorname, const QString &nachname, const QString &kartenNr);
    /** 0 tenant unchanged, 1 switched, -1 the tenant cannot be read. */
    int SwitchMandant(int mandant);
    /** The tenant number of a file name's first four characters; 0 when they are no number. */
    static int GetMandantAusDateiname(const QString &name);
    void AddToWhitelist(const QString &kartenNr, const QString &nachname, const QString &vorname,
                        double gebDatum, const QString &kfzNr);
    /**
     * Hands a file over to the automatic-import folder, packed into a container named after the
     * target. The only copy is never deleted: when the target exists already, the source moves
     * into the folder "Fehler" of the automatic-import folder.
     */
    bool DateiInAutoImport(std::uint8_t herkunft, const TRecImportdatei &rec, const QString &ziel);
    static TContainerFileType ContainerModul(std::uint8_t herkunft);
    /** A failed automatic import: the file moves into the folder "Fehler" (never deleted). */
    void LoescheBeiFehler(const TRecImportdatei &rec);
    /**
     * After a failed archiving: the archive file was there already and holds the very bytes of
     * the import file. Such a file is no failure to keep aside: whoever imports it removes it
     * (with its encrypted companion) as archived already.
     */
    bool IstArchivkopie(const TRecImportdatei &rec);
    void LoescheVerschluesselteDatei(const TRecImportdatei &rec);
    /** The folder that keeps files the automatic import could not take. */
    QString FehlerVerzeichnis() const;

private:
    /** Runs one archiving: Archived, Pending (in a group) or Failed. */
    ArchiveResult Lauf(TObjArchivierungBasis &archiv, TRecStatusdaten &status,
                       std::function<void(int idKarte)> archiviert);
    static bool SelbeDatei(const TRecImportdatei &a, const TRecImportdatei &b);
    /**
     * Whether the tenant rule's answer `r` (of SetArchivMandant) stops an archiving, and how
     * (`result`): Failed when no tenant can be chosen (last error: phase 0, code -6),
     * RefusedByTenantRule when the rule refuses the file.
     */
    bool tenantRuleStops(int r, ArchiveResult &result);
    /** Hands the holder's user, tenant and system settings on to an archiving object. */
    void handOnSession(TObjArchivierungBasis &archiv) const;
    void createCard();
    void clearCard();
    ArchiveResult archiveCard(int loginTenant);
    QString KartenArchivdateiname();
    bool InFehlerVerzeichnis(const QString &datei);
    THvbConnection *m_connection;
    std::unique_ptr<TObjArchivierungFE> m_archivFE;
    std::unique_ptr<TObjArchivierungFK> m_archivFK;
};
