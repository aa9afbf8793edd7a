#pragma once

#include "table_columns.h"

#include <functional>
#include <vector>

/**
 * A vehicle-status reference: one of the status inputs of a vehicle (kind 1) or of a tenant
 * (kind 2), a row of KfzStatusRef.
 */
struct TRecKfzStatusRef
{
    int ID = 0;
    int Satzart = 0;
    int ID_KfzStatus = 0;
    int ID_Stammsatz = 0;
    int StatusNr = 0;
    int Typ = 0;
    int Liter = 0;
    int KZStatus1 = 0;
    int KZStatus2 = 0;
    int KZStatus3 = 0;
    int KZStatus4 = 0;
    int KZStatus5 = 0;
    int KZAktiv = 0;
};

/** A tenant: master data, archive directory, name templates, periods and backup account. */
struct TRecMandant
{
    int Mandant = 0;
    QString Name;
    int KZIdent = 0;
    QString IdentKennung;
    double IdentDatum = 0;
    QString IdentBenutzer;
    QString Strasse;
    QString Land;
    QString PLZ;
    QString Ort;
    QString Tel;
    QString Fax;
    QString Email;
    int PublicKartenstamm = 1;
    int IntervalFE = 90;
    int IntervalFK = 28;
    int VorlaufKartenablauf = 21;
    int VorlaufNeukalibrierung = 21;
    int Aufbewahrungsfrist = 366;
    QString ArchivVerzeichnis;
    QString Dateimaske_FEDownload;
    QString Dateimaske_FEKartenDownload;
    QString Dateimaske_KartenLeser;
    QString Dateimaske_FEDownload_SDatei;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int KfzStatusRefAktiv = 0;
    TRecKfzStatusRef StatusRef1;
    TRecKfzStatusRef StatusRef2;
    int WebBackup = 0;
    int WebMandant = 0;
    int WebPort = 0;
    QString WebUser;
    QString WebPasswort; // in clear in memory only; stored protected
    QString WebURL;
    QString WebSubURL;
    int WebProtokoll = 0;
    QString WebProxyIPAdresse;
    int WebProxyPort = 0;
    QString WebProxyUser;
    QString WebProxyPasswort; // in clear in memory only; stored protected
};

/** Table class of the tenants (table Mandant). */
class tuMandant : public ColumnTable<TRecMandant>
{
public:
    explicit tuMandant(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("MANDANT"); }
    /** Widens the password columns for their protected form where an older schema holds them. */
    void PruefeTabelle() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    /** Counts the rows of a table whose column holds this tenant's number (not its ID). */
    bool ReferenzVorhanden(const QString &table, const QString &field) override;
    void AfterUpdate() override;
    void AfterInsert() override;
    void AfterDelete() override;

    /** Reads the tenant of a number: its ID; -1 (code -1) none; the row count (code -7) several. */
    int LeseMandant(int mandant);
    /** The ID of a tenant number, -1 when there is none or more than one. */
    int GetMandantID(int mandant);
    /** The tenant's ID; -1 missing (or several); -3 its archive directory does not exist. */
    int PruefeMandant(int mandant);
    bool HatFahrzeuge();
    bool HatKarten();
    /** The default tenant of a new database: tenant 1 with the default templates. */
    void SetzeStandardwerte();
    bool LegeStandardmandantAn();
    bool KeineMandantenVorhanden();
    bool IstWebBackupAktiv();
    bool HatFleetboardAktiv();
    /** Number of tenant rows, -1 on failure. */
    int AnzahlMandanten();
    void UebersetzeStandardmandant() {}
    void LeseStatusRef(int nummer);
    void SchreibeStatusRef(int nummer);

    /** The archive directory of a tenant made absolute (relative paths lie below the base folder).
     */
    static QString ArchivVerzeichnisAbsolut(const QString &verzeichnis);

private:
    int Anzahl(const QString &sql, bool mitMandant);

protected:
    const Columns<TRecMandant> &columns() const override;
};

/** A tenant's account at the FleetBoard telematics web service, per fleet. */
struct TRecMandantFleetboard
{
    int Mandant = 0;
    QString Flottenname;
    QString FlottennameBez;
    int Aktiv = 0;
    int Modus = 0;
    double ModusZeit = 0;
    int ModusAutoSek = 600;
    QString Benutzer;
    int UmfangZeit = 0;
    double UmfangZeitVon = 0;
    double UmfangZeitBis = 0;
    int UmfangZeitBisDatum = 1;
    int UmfangFahrer = 0;
    QString UmfangFahrerVon;
    QString UmfangFahrerBis;
    int UmfangFahrzeug = 0;
    QString UmfangFahrzeugVon;
    QString UmfangFahrzeugBis;
    int WebBackup = 0;
    int WebMandant = 0;
    int WebPort = 80;
    QString WebUser;
    QString WebPasswort;
    QString WebURL;
    QString WebSubURL;
    int WebProtokoll = 1;
    QString WebProxyIPAdresse;
    int WebProxyPort = 0;
    QString WebProxyUser;
    QString WebProxyPasswort;
    int Verbindung = 5;
    int VerbindungZeit = 90;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    double LtzDownload = 0;
    double LtzDownloadVon = 0;
    double LtzDownloadBis = 0;
};

/** Table class of the FleetBoard accounts (table MandantFleetboard). */
class tuMandantFleetboard : public ColumnTable<TRecMandantFleetboard>
{
public:
    explicit tuMandantFleetboard(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("MANDANTFLEETBOARD"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void PruefeTabelle() override;
    void InitSatz() override;
    void ClearSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    int LeseFlotte(int mandant, const QString &flottenname);
    /** Deletes every fleet of the buffer's tenant; false when the statement failed. */
    bool LoescheFlottenDesMandanten();
    /** Copies the buffer's settings to every other fleet of its tenant. */
    bool SpeichereFlotte();

protected:
    /** Every column but the two passwords, which are bound and read protected. */
    const Columns<TRecMandantFleetboard> &columns() const override;
    QStringList extraColumnNames() const override;

private:
    /** Binds the tenant and every value column but the fleet names, creation fields and
     * download times. */
    bool bindValues(THvbQuery &query);
};

/** A recipient of mailed archive files. */
struct TRecAdresse
{
    int Mandant = 0;
    QString Name;
    QString Anschrift1;
    QString Anschrift2;
    QString Anschrift3;
    QString Land;
    QString PLZ;
    QString Ort;
    QString Anrede;
    QString Kontaktperson;
    QString Tel;
    QString Fax;
    QString Mobil;
    QString EMail;
    QString CCEMail;
    QString EMail_Betreff;
    int Anhaenge_Gepackt = 0;
    int Anhaenge_Verschluesselt = 0;
    QString Anhaenge_Passwort; // in clear in memory only; stored protected
    QString Datenverzeichnis;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/** Table class of the recipients (table Adressen). */
class tuAdressen : public ColumnTable<TRecAdresse>
{
public:
    explicit tuAdressen(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("ADRESSEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void PruefeTabelle() override;
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /** The ID of the tenant's recipient of that name (any case); -1 none or several. */
    int FindeAdresse(int mandant, const QString &name);

protected:
    const Columns<TRecAdresse> &columns() const override;
    QStringList extraColumnNames() const override;
};

/** A tenant as the tenant switch lists it. */
struct TenantEntry
{
    int Mandant = 0;
    QString Name;
};

/**
 * The tenants assigned to a user (BenutzerMandRef), by number; every tenant when none is
 * assigned to the user or the assignments cannot be read. `afterRow` runs after each row taken.
 */
std::vector<TenantEntry> TenantsForSwitch(THvbConnection *connection, int userId,
                                          const std::function<void()> &afterRow = {});
