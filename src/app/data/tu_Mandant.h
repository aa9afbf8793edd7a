#pragma once

#include "Tu_AbsBasis.h"

/** The tenant columns the data module writes and reads. */
struct TRecMandant {
    int Mandant = 0;
    QString Name;
    int KZIdent = 0;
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
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int WebBackup = 0;
    int WebMandant = 0;
    int WebPort = 0;
    int WebProtokoll = 0;
};

/** Table class of the tenants; here the part that the database set-up needs. */
class tuMandant : public TuAbsFBasis
{
public:
    explicit tuMandant(THvbConnection *connection = nullptr);

    TRecMandant Rec;

    QString GetTabellenname() const override { return QStringLiteral("MANDANT"); }
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /** The default tenant of a new database: tenant 1 with the default templates. */
    void SetzeStandardwerte();
    bool LegeStandardmandantAn();
    /** Number of tenant rows, -1 on failure. */
    int AnzahlMandanten();
    /** The ID of a tenant number, -1 when there is none. */
    int GetMandantID(int mandant);
};
