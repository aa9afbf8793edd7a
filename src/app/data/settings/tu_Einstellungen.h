#pragma once

#include "settings_file.h"
#include "table_columns.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TRegistryIni;

/** One row of the settings table. */
struct TRecEinstellungen
{
    int Mandant = 0;
    QString Schluessel;
    QString Wert_Char;
    int Wert_Int = 0;
    int Wert_Bool = 0;
    double Wert_Datum = 0;
    double Wert_Zahl = 0;
};

/** General settings of a tenant (ALLGEMEIN01) with the per-user overrides. */
struct TRecEinstellungenAllgemein
{
    bool Gefunden = false;
    int Mandant = 0;
    QString Benutzer;
    bool OhneKarteAnzeigen = false;    // 1: activity times without an inserted card
    bool Ortszeit = false;             // 2: evaluations in local time
    bool ImportDateienLoeschen = true; // 3
    int LoeschenNachTagen = 30;        // 4
    int PruefintervallSekunden = 180;  // 5
    int MandantArchivierung = 0;       // 6: 0 login, 1 file, 2 whitelist
    bool FormularAnzeigen = true;      // 7
    int Archivierungsziel = 0;         // 8: 0 archive, 1 database, 2 both
    int Serienbriefpapier = 0;         // 9
    bool ArchivInfoAnzeigen = false;   // 10
    int RandOben = 10;                 // 11, mm
    int RandUnten = 10;                // 12, mm
    bool KartenstammAusFE = false;     // 13
    int Hintergrund = 0;               // 14: 0 standard, 1 FleetBoard
    bool AutoimportAktiv = false;      // registry and directory, never the row
    QString AutoimportVerzeichnis;
};

/** One group of other times. */
struct TRecZeitGruppe
{
    QString Name;
    QString Kuerzel;
    int Symbol = 0;
    int Art = 0; ///< 1 vacation, 3 counted as work, 4 driving for another employer; else none
};

/** The ten groups of other times; the flag comes with group 0. */
struct TRecZeitGruppen
{
    bool ManuellUTC = false;
    std::array<TRecZeitGruppe, 10> Gruppen;
};

/** Batch download of vehicle units (SERIENIMPORTFE). */
struct TRecEinstellungenSerienimportFE
{
    bool AbrufFahrzeugeinheit = true;
    bool Block2 = true;
    int Zeitraum = 2;
    int Tage = 90;
    bool Block3 = true;
    bool Block4 = true;
    bool Block5 = true;
    bool AbrufFahrerkarte = true;
    int Kanaele = 1;
    int BeiSignaturfehler = 0;
};

/** The appointment list at program start (TERMINLISTE_AUTOSTART). */
struct TRecEinstellungenTerminliste
{
    bool Anzeigen = true;
    int TageZurueck = 30;
    int TageVoraus = 60;
    bool GanzeMonate = true;
};

/** Host and port of the telematics customer server (TM_SERVER). */
struct TRecEinstellungenTM
{
    bool Gefunden = false;
    QString Host;
    int Port = 9001;
};

/** Parameters of the chart-disc scan library; the values this table keeps and their defaults. */
struct TRecParamDiscReader
{
    std::array<int, 9> Reserve1{};
    std::array<int, 18> Reserve2{};
    QString Bibliotheksordner;
    int Version = 3;
    int Scannertyp = 6;
    QString Scannername = QStringLiteral("Plustek OpticSlim 2420");
    std::array<int, 4> Parameter{0, 0, 12, 3};
    std::array<int, 7> Schalter{1, 1, 1, 0, 0, 0, 1};
    int WeitererParameter = 1;
    int WeitererSchalter = 0;
};

/** Fills the record with the defaults of the chart-disc unit. */
void InitParamDiscReader(TRecParamDiscReader &rec);
/** The scanner name of a type number of the scanner table; false when there is none. */
bool ScannernameVonTyp(int typ, QString &name);

/** The terminal recall (TERMINAL01). */
struct TRecEinstellungenTerminal
{
    int Mandant = 0;
    int Wartezeit = 0;
    int RASTrennenNach = 0;
    int RASMaxVerbindung = 0;
    int Uebertragungsversuche = 3;
    int WartezeitVersuch = 0;
    bool DataSpeed = true;
    bool FTPServer = false;
    bool IndoorTerminal = true;
};

/** The logbook settings of a user ("LOGBUCH01." + user name). */
struct TRecEinstellungenLogbuch
{
    int Mandant = 0;
    QString Benutzer;
    bool AnzeigeErlaubt = true;
    bool ManuelleReorganisation = false;
    bool AutomatischeReorganisation = false;
    int IntervallTage = 30;
    int Zeitpunkt = 1;
    int Umfang = 0;
    int TageBehalten = 90;
    double LetzteReorganisation = 0;
    bool PruefenBeiStart = false;
    double EndeLetzteReorganisation = 0; // Wert_Datum
};

/** The settings of the customer-specific monthly evaluation (MAR_VENNA01/02). */
struct TRecEinstellungenMarvenna
{
    int Mandant = 0;
    // MAR_VENNA01
    double Amplitude = 6.0 / 24;
    double AmplitudeStunden = 1.0 / 24;
    double ZusatzAmplitude = 11.0 / 24;
    int KuerzungenProWoche = 3;
    double MaxKuerzung = 3.0 / 24;
    double MinZusatzAmplitude = 11.0 / 24;
    double NachtVon = 22.0 / 24;
    double NachtBis = 6.0 / 24;
    // MAR_VENNA02
    double StundenKrank = 8.0 / 24;
    QString KuerzelKrank = QStringLiteral("M");
    double StundenUrlaub = 11.0 / 24;
    QString KuerzelUrlaub1 = QStringLiteral("C");
    QString KuerzelUrlaub2 = QStringLiteral("CS");
    double StundenFeiertag = 11.0 / 24;
    QString KuerzelFeiertag = QStringLiteral("JF");
    QString KuerzelNormal = QStringLiteral("TN");
    QString KuerzelRuhe = QStringLiteral("RS");
    double StreckenkostenAb = 6.0 / 24;
    double Streckenkosten = 3.25;
    double Bonus1Ab = 11.0 / 24;
    double Bonus1 = 39.6;
    double Bonus2Ab = 12.0 / 24;
    double Bonus2 = 73.53;
};

/** Chart-disc settings (SBEINSTELLUNGEN01). */
struct TRecSBEinstellungen
{
    bool BildSpeichern = true;
    bool OffsetSichtbar = false;
    bool OffsetAktiv = false;
    double Offset = 0;
    double OffsetVon = 0;
    double OffsetBis = 0; // end of day when missing
    bool OffsetDialog = true;
};

/** The structure administration (SV_ALLGEMEIN01 and the level names). */
struct TRecEinstellungenSV
{
    bool Gefunden = false;
    bool Aktiv = false;
    int Ebenen = 5;
    std::array<QString, 10> Bezeichnungen;
};

struct TRecVUPort
{
    bool Gefunden = false;
    int Port = 0;
};

/** The e-mail dispatch of all tenants (EMAIL.SERVER, tenant 0). */
struct TRecEinstellungenEMail
{
    bool Gefunden = false;
    int Typ = 0; ///< 0 the installed mail program, 1 the SMTP server
    QString Server;
};

struct TRecLeserEinstellungen
{
    QString Name;
};

/** The program folder followed by "AutoImport" and a separator. */
QString GetAutoImportVerzeichnis();

/**
 * Typed settings per tenant and key (keys in upper case, at most 50 characters; tenant 0 holds
 * the installation-wide keys and, with the user name in the key, the per-user keys). The row is
 * addressed by the pair (Mandant, Schluessel); ID is only the physical key. A few values of the
 * workstation user live in the per-user registry store instead.
 */
class tuEinstellungen : public ColumnTable<TRecEinstellungen>
{
public:
    explicit tuEinstellungen(THvbConnection *connection = nullptr);
    ~tuEinstellungen() override;

    QString GetTabellenname() const override { return QStringLiteral("EINSTELLUNGEN"); }
    QString GetSelectSQL() override;
    QString GetUpdateSQL() override;
    QString GetDeleteSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void SetPrimary(THvbQuery &query) override;

    /** Reads the row of a tenant and key into Rec; the error code tells whether it exists. */
    bool LeseSchluessel(int mandant, const QString &schluessel);
    /** Writes an integer value with the time of writing (updates the row or inserts it). */
    bool writeIntValue(int mandant, const QString &schluessel, int wert);
    /** Writes a text value (updates the row or inserts it); false when that failed. */
    bool writeCharValue(int mandant, const QString &schluessel, const QString &wert);
    /** The text values of the tenant's keys that begin with the prefix. */
    QStringList readTextValuesWithPrefix(int mandant, const QString &praefix);
    /** Deletes the tenant's rows whose keys begin with the prefix. */
    bool deleteWithPrefix(int mandant, const QString &praefix);

    /** The stored form of a key: cut to 50 characters, right-trimmed, upper case. */
    static QString Schluesseltext(const QString &schluessel);

    TRecEinstellungenAllgemein GetEinstellungenAllgemein(int mandant, const QString &benutzer);
    void SetEinstellungenAllgemein(const TRecEinstellungenAllgemein &rec);
    void GetZeitGruppen(int mandant, int sprache, TRecZeitGruppen &rec);
    void SetZeitGruppen(int mandant, int sprache, const TRecZeitGruppen &rec);
    void GetSerienimportFE(int mandant, TRecEinstellungenSerienimportFE &rec);
    void SetSerienimportFE(int mandant, const TRecEinstellungenSerienimportFE &rec);
    void GetTerminlisteAutostart(int mandant, TRecEinstellungenTerminliste &rec);
    void SetTerminlisteAutostart(int mandant, const TRecEinstellungenTerminliste &rec);
    void GetTMServer(int mandant, TRecEinstellungenTM &rec);
    void SetTMServer(int mandant, const TRecEinstellungenTM &rec);
    void GetParamDiscReader(int mandant, TRecParamDiscReader &rec);
    void SetParamDiscReader(int mandant, const TRecParamDiscReader &rec);
    void GetTerminalEinstellungen(int mandant, TRecEinstellungenTerminal &rec);
    void SetTerminalEinstellungen(const TRecEinstellungenTerminal &rec);
    TRecEinstellungenLogbuch GetLogbuchEinstellungen(int mandant, bool administrator,
                                                     const QString &benutzer);
    void SetLogbuchEinstellungen(const TRecEinstellungenLogbuch &rec);
    void GetEinstellungenMarvenna(int mandant, TRecEinstellungenMarvenna &rec);
    void SetEinstellungenMarvenna(const TRecEinstellungenMarvenna &rec);
    void GetSBEinstellungen(int mandant, TRecSBEinstellungen &rec);
    void SetSBEinstellungen(int mandant, const TRecSBEinstellungen &rec);
    void GetSVEinstellungen(int mandant, TRecEinstellungenSV &rec);
    /** The e-mail dispatch: kind in Wert_Int, SMTP server in Wert_Char; tenant 0. */
    void GetEMailServer(TRecEinstellungenEMail &rec);
    void SetEMailServer(const TRecEinstellungenEMail &rec);
    void SetSVEinstellungen(int mandant, const TRecEinstellungenSV &rec);

    bool IstTexteSprachenUpdateNoetig();
    void SetUpdateTexteSprachen();
    void QuittiereTexteSprachenUpdate();

    // Values of the workstation user (registry store, key SOFTWARE\HVB\DROVANA).
    void GetVUPort(TRecVUPort &rec);
    void SetVUPort(const TRecVUPort &rec);
    void GetLeserEinstellungen(TRecLeserEinstellungen &rec);
    void SetLeserEinstellungen(const TRecLeserEinstellungen &rec);
    int GetScannertyp();
    void SetScannertyp(int typ);
    /**
     * Keeps the registry key open over the writes of the automatic-import values that follow
     * and stores them once at endRegistryCollection (writing many tenants at once would
     * otherwise rewrite the store file for every value). Reads meanwhile see the stored file.
     */
    void BeginneRegistrySammeln();
    void endRegistryCollection();
    bool GetAutoimportAktiv(int mandant);
    void SetAutoimportAktiv(int mandant, bool aktiv);
    QString GetAutoimportDir(int mandant);
    void SetAutoimportDir(int mandant, const QString &verzeichnis);

    /**
     * The first failed write since the object was made (0: none): a setter writes several
     * rows, and a later row that succeeds must not hide an earlier one that failed.
     */
    int ErsterFehlercode() const { return m_ersterFehlercode; }
    QString ErsterFehlertext() const { return m_ersterFehlertext; }

    /** The default names of the ten structure levels. */
    static QString StandardEbenenname(int ebene);
    /** Registry key of the values of the workstation user. */
    static QString RegistrySchluessel() { return QStringLiteral("SOFTWARE\\HVB\\DROVANA"); }

protected:
    /** The value columns; tenant and key are bound by SetPrimary. */
    const Columns<TRecEinstellungen> &columns() const override;
    QStringList extraColumnNames() const override;

private:
    /** InitSatz, then reads a key; false when it is missing (any error code). */
    bool readValue(int mandant, const QString &schluessel);
    /** InitSatz, key and tenant; the caller fills the values and calls Speichere. */
    void Neu(int mandant, const QString &schluessel);
    /** Reads the key's row (or starts a new one), lets `setzen` fill the value and writes it. */
    bool writeValue(int mandant, const QString &schluessel, const std::function<void()> &setzen);
    /** Opens the program's registry key, runs `lauf` in it and closes it; false when the key
     * did not open or `lauf` said false. */
    bool imRegistry(const std::function<bool(TRegistryIni &)> &lauf);
    /** Writes into the key, kept open while values are collected, else opened and closed. */
    void imSammelRegistry(const std::function<void(TRegistryIni &)> &schreiben);
    void Speichere()
    {
        SaveSatz();
        if (GetFehlercode() != 0 && m_ersterFehlercode == 0) {
            m_ersterFehlercode = GetFehlercode();
            m_ersterFehlertext = GetFehlertext();
        }
    }
    TRegistryIni &GetRegistry();

    std::unique_ptr<TRegistryIni> m_registry;
    bool m_registrySammeln = false;
    bool m_registryOffen = false;
    int m_ersterFehlercode = 0;
    QString m_ersterFehlertext;
};
