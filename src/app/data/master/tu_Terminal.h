#pragma once

#include <vector>

#include "table_columns.h"

/** FTP's own port: a terminal's FTP server listens there unless its row names another. */
inline constexpr int StandardFtpPort = 21;

/**
 * A download terminal or station of a tenant. The three passwords (FTPPasswort, RASPasswort,
 * IndoorGPRSPasswort) are held here in clear, as entered, and stored protected.
 */
struct TRecTerminal
{
    int Mandant = 0;
    QString Terminal;
    QString TerminalBez;
    int TerminalTyp = 0;
    QString IPAdresse;
    int VerbindungsTyp = 0;
    QString FTPBenutzer;
    QString FTPPasswort;
    QString FTPPfad;
    int FTPPort = StandardFtpPort;
    int CtrlPort = 50010;
    QString RASVerbindung;
    QString RASTelNr;
    QString RASBenutzer;
    QString RASPasswort;
    int RouterWarten = 0;
    double AbrufZeit1 = 0;
    double AbrufZeit2 = 0;
    double LtzAbruf = 0;
    int AbrufIntervall = 0;
    int AdressAusricht = 0;
    QString AdressText1;
    QString AdressText2;
    QString AdressText3;
    QString AdressText4;
    int TALandID = 0;
    int TASpracheID = 0;
    int TASpracheISOID = 0;
    int TAGruppenID = 0;
    int TATerminalID = 0;
    int TAFLAGS = 0;
    int TuerAktivierZeit = 0;
    int LogAutoLoeschen = 0;
    int LogAnzBehalten = 0;
    int LogExport = 0;
    int ZeitzoneBias = 0;
    int ZeitzoneSommerzeit = 0;
    int ZeitzoneID = 0;
    int ZeitSchema = 0;
    QString TrennerDezimal;
    QString TrennerTausender;
    int Status1 = 0;
    int Status2 = 0;
    int Status3 = 0;
    int Status4 = 0;
    int Status5 = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    int ErfGrund = 0;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int UpdGrund = 0;
    QString IndoorMacAdresse;
    QString IndoorIPAdresse;
    QString IndoorSubnetMaske;
    QString IndoorGateway;
    int IndoorMaxTageArchiv = 0;
    int IndoorMinSpeicherFrei = 0;
    QString IndoorSprachKz;
    QString IndoorGPRSAccessPoint;
    QString IndoorGPRSBenutzer;
    QString IndoorGPRSPasswort;
    QString IndoorGPRSHostAdresse;
    int IndoorGPRSHostPort = 0;
    QString IndoorGPRSDnsServer;
    double IndoorGPRSAccessVon = 0;
    double IndoorGPRSAccessBis = 0;
    int IndoorAbrufMethode = 0;
    int IndoorComPort = 0;
    int IndoorTCPDatenport = 0;
    int Export1 = 0;
    int Export2 = 0;
    int Export3 = 0;
    int Export4 = 0;
    int Export5 = 0;
    int Export6 = 0;
    QString AssociatedPrinter;
    int IndoorDisplayOptions = 0;
    int IndoorDisplayDuration = 0;
    int IndoorDisplayNextDL = 0;
    QString IndoorUSBULIdent;
    int Export7 = 0;
    int Export8 = 0;
    int Export9 = 0;
    int Export10 = 0;
    int Export11 = 0;
    int Export12 = 0;
    int Export13 = 0;
    int Export14 = 0;
    int Export15 = 0;
};

class tuTerminal : public ColumnTable<TRecTerminal>
{
public:
    explicit tuTerminal(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("TERMINAL"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    /** Widens the password columns for their protected form. */
    void PruefeTabelle() override;
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /**
     * 0 when exactly one terminal of the tenant has this number, else -1 (none, several or a
     * failed lookup; the error code is the lookup's). The buffer and ID stay as they were.
     */
    int PruefeTerminalNr(int mandant, const QString &terminal);

    /** Every row of the tenant, ordered by terminal number; false when the read failed. */
    bool readTerminals(int mandant, std::vector<TRecTerminal> &rows);

    /** Width of the password columns in the stored (protected) form. */
    static constexpr int PasswortSpaltenBreite = 170;

protected:
    const Columns<TRecTerminal> &columns() const override;
};
