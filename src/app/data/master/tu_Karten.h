#pragma once

#include "table_columns.h"

#include <QByteArray>

#include <vector>

/** A row of Karten: one tachograph card of one tenant. Defaults are the new-row values. */
struct TRecKarten
{
    int Mandant = 0;
    int Kartentyp = 0;
    int Mitgliedsstaat = 0;
    QString Kartennummer;
    QString Identnummer;
    QString ConsIndex;
    QString ReplIndex;
    QString RenewIndex;
    QString Name;
    QString Adresse;
    QString Nachname;
    QString Vorname;
    QString NachVorname;
    double GebDatum = 0;
    QString Sprache;
    int KZGueltig = 0;
    int ICCClockStop = 0;
    QString ICCExtSerialNr;
    QString ICCApprovalNr;
    int ICCPersonaliserID = 0;
    QString ICCAssemblerID;
    int ICCIdentifier = 0;
    int ICSerialNumber = 0;
    int ICManuReferenz = 0;
    QString Ausgeber;
    double AusgabeDatum = 0;
    double GueltigAb = 0;
    double GueltigBis = 0;
    QString FS_Ausgeber;
    int FS_AusgabeLand = 0;
    QString FS_Nummer;
    QString Telefon;
    QString Telefax;
    QString Mobil;
    QString EMail;
    QString Strasse;
    QString Land;
    QString PLZ;
    QString Ort;
    QString Anrede;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    double LtzAktivitaet_FK = 0;
    double LtzAktivitaet_FE = 0;
    double LtzAusleseDatum_FK = 0;
    double LtzAusleseDatum_FE = 0;
    int LtzKontrTyp = 0;
    double LtzKontrDatum = 0;
    int LtzKontrKarteTyp = 0;
    int LtzKontrKarteAusgLand = 0;
    QString LtzKontrKarteNr;
    int LtzKontrVehRegLand = 0;
    QString LtzKontrVehRegNr;
    double LtzKontrBeginn = 0;
    double LtzKontrEnde = 0;
    int PublicKarte = 1;
    int ArchivKarte = 1;
    double ArchivBeginn = 0;
    double ArchivEnde = 0;
    double LtzArchivDatum_FK = 0;
    double LtzArchivDatum_FE = 0;
    int KZSperre = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    int ErfGrund = 0;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int UpdGrund = 0;
    int TresorDataSpeed = 0;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0;
    QString PersonalNr;
    QString Matchcode;
    QString Abteilung;
    QString Kostenstelle;
    QString Hauptgruppe;
    QString Untergruppe;
    int AutoDruckEnabled = 0;
    double LtzAutoDruck = 0;
    double Basisgehalt = 0;
    double ArbeitsstundenTag = 0;
    int StreckenkostenKZ = 1;
    int BonusKZ = 1;
    int FSShowTerminliste = 0;
    int FSShowTerminlisteMonate = 12;
    int FSADRBescheinigung = 0;
    double FSADRGueltigBis = 0;
    int FahrerZuschlagKZ = 1;
    int TourismusfahrtenKZ = 1;
    double ImUnternehmenSeit = 0;
    int FSSKShowTerminliste = 0;
    int FSSKTage = 0;
    double FSSKDatum = 0;
    QString FSSKRFID;
    double FSSKLtzDatum = 0;
    QString FSSKLtzBenutzer;
    int Export7 = 0, Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0,
        Export13 = 0, Export14 = 0, Export15 = 0;
};

/**
 * The images of a card's elementary files as read from the card or a card download file, in
 * the byte layout of EU Regulation 3821/85 Annex IB (numbers and times most significant byte
 * first), filled by whoever holds the parsed card. Only the files the card row needs.
 */
struct TKartenAbbilder
{
    QByteArray ApplicationIdentification; // EF 0501
    QByteArray Identification;            // EF 0520, card part followed by the holder part
    QByteArray DrivingLicenceInfo;        // EF 0521 (driver cards)
    QByteArray ControlActivityData;       // EF 0508 (driver and workshop cards)
    QByteArray ICC;                       // EF 0002
    QByteArray IC;                        // EF 0005
};

/**
 * The sort and search key of a person: surname without umlauts, trimmed, padded or cut to 36
 * characters, then the first names without umlauts, trimmed; all in upper case.
 */
QString GetNamensSchluessel(const QString &nachname, const QString &vorname);

/** Origin codes of card and vehicle data (as the Herkunft of archive files). */
namespace KartenHerkunft {
constexpr int Kartenleser = 3;
constexpr int KartenleserDatei = 4;
constexpr int FEKarte = 5;
constexpr int FEKartenDatei = 6;
constexpr int FEDownload = 7;
constexpr int FEDatei = 8;
} // namespace KartenHerkunft

/** An archive card of any tenant with its tenant's identity code, as a station's whitelist needs.
 */
struct TRecArchivkarte
{
    int Kartentyp = 0;
    int Mitgliedsstaat = 0;
    QString Kartennummer;
    double LtzAusleseDatum_FE = 0;
    double LtzAusleseDatum_FK = 0;
    QString IdentKennung;
    int TresorDataSpeed = 0;
};

/** Table class of the cards (table Karten). */
class tuKarten : public ColumnTable<TRecKarten>
{
public:
    explicit tuKarten(THvbConnection *connection = nullptr);

    /** Set by HatTage: true when the card has no days of its own, so a delete takes them along. */
    bool TageLoeschen = false;

    QString GetTabellenname() const override { return QStringLiteral("KARTEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override;
    void SetSatz(THvbQuery &query) override;
    /**
     * Deletes the card row and, after HatTage found no days of its own, its days with their
     * file links, its whitelist entry and its driver-information rows: all in one transaction
     * (the caller's when one is open), and only rows of the card's own tenant.
     */
    void DeleteSatz() override;
    void AfterDelete() override;

    /**
     * Fills the record from the card's images (tenant 0). False, with the record at new-row
     * values, when an image the card type needs is shorter than its Annex IB layout.
     */
    static bool SetKartendaten(const TKartenAbbilder &karte, TRecKarten &rec);
    static void InitRecKarten(TRecKarten &rec);
    static void BildeKartennummer(TRecKarten &rec);
    /** Merges a record of a download into the buffer of the stored row (dates only raised). */
    void SetRecKarten(const TRecKarten &rec);
    void ZerlegeKartennummer();

    int FindKartenFeld(int mandant, int kartentyp, int mitgliedsstaat, const QString &spalte,
                       const QString &wert);
    int FindIdentnummer(int mandant, int kartentyp, int mitgliedsstaat, const QString &identnummer);
    int FindKartennummer(int mandant, int kartentyp, int mitgliedsstaat,
                         const QString &kartennummer);
    int FindKarte(const TRecKarten &rec);
    int FindKartennummerMandant(int mandant, const QString &kartennummer, int &id);
    int FindRFID(const QString &rfid, const QString &benutzer, double pruefzeit,
                 QString &kartennummer, QString &fehlertext);

    /**
     * The card a driving-licence tag is registered at, among the tenant's own and the public
     * cards: 1 with its ID when exactly one card has the tag, 0 when none, 2 when several (the
     * tag cannot name a driver), -1 when the query failed (fehlertext says why).
     */
    int FindFSSKRFID(int mandant, const QString &rfid, int &id, QString &fehlertext);
    /**
     * Records a driving-licence check at the card: the last check (time, first 8 characters of
     * the user), the next one due FSSKTage days later and, when rfid is not null, the tag (first
     * 20 characters). False with the error code and text when no row was changed.
     */
    bool setLicenceCheckSettings(int id, const QString &benutzer, double pruefzeit,
                                 const QString *rfid = nullptr);

    /**
     * The driver and workshop cards marked as archive cards, of all tenants, ordered by type,
     * member state and number. False when the query failed (GetFehlertext says why).
     */
    bool readArchiveCards(std::vector<TRecArchivkarte> &karten);

    bool HatTage();
    bool HatSBKopf();
    bool MandantHatDaten();
    double GetLetztesDatum() const;
    double GetLetztesDatumGesamt() const;

private:
    bool deleteDependents(int mandant, const QString &kartennummer);
    // Tenant and number of the stored row, read before the delete.
    int m_loeschMandant = 0;
    QString m_loeschNummer;

protected:
    const Columns<TRecKarten> &columns() const override;
};
