#pragma once

#include "table_columns.h"
#include "tu_Mandant.h" // TRecKfzStatusRef

#include <array>

/** A row of Fahrzeuge: one vehicle of one tenant, with its two status slots. */
struct TRecFahrzeuge
{
    int Mandant = 0;
    QString VIN;
    int RegLand = 0;
    QString RegNr;
    int RegNrCodePage = 0;
    QString VuManuName;
    QString VuManuAdresse;
    QString VuPartNr;
    QString VuSerialNr;
    int VuManuJJJJMM = 0;
    int VuType = 0;
    int VuManuCode = 0;
    QString VuSwVersion;
    double VuSwInstDatum = 0;
    double VuManuDatum = 0;
    QString VuApprNr;
    QString SsSerialNr;
    int SsManuJJJJMM = 0;
    int SsType = 0;
    int SsManuCode = 0;
    QString SsApprNr;
    double SsPairingErstDatum = 0;
    int ArchivFahrzeug = 1;
    double ArchivBeginn = 0;
    double ArchivEnde = 0;
    double LtzAusleseDatum = 0;
    double LtzArchivDatum = 0;
    double LtzAktivitaet = 0;
    int LtzKalGrund = 0;
    QString LtzKalWsName;
    QString LtzKalWsAdresse;
    int LtzKalWsKartentyp = 0;
    int LtzKalWsKartenMitgliedsstaat = 0;
    QString LtzKalWsKartenNr;
    int LtzKalWegdrehzahl = 0;
    int LtzKalKontrGeraeteKonst = 0;
    int LtzKalReifenumfang = 0;
    QString LtzKalReifengroesse;
    int LtzKalZulKMH = 0;
    int LtzKalAltKMStand = 0;
    int LtzKalNeuKMStand = 0;
    double LtzKalAltZeit = 0;
    double LtzKalNeuZeit = 0;
    double NextKalDatum = 0;
    double AktDatum = 0;
    int AktKMStand = 0;
    QString F1040KfzNr;
    QString FremdRef;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    double ErfDatum = 0;
    QString ErfBenutzer;
    int ErfGrund = 0;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int UpdGrund = 0;
    int PublicFahrzeug = 0;
    int KontrollgeraeteTyp = 0;
    int KfzStatus = 0;
    double KfzStatusDatum = 0;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0;
    QString FahrzeugNr;
    QString Matchcode;
    QString Abteilung;
    QString Kostenstelle;
    QString Hauptgruppe;
    QString Untergruppe;
    QString Mobil;
    QString EMail;
    int Export7 = 0, Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0,
        Export13 = 0, Export14 = 0, Export15 = 0;
    /** Status slots 1 and 2 (index 0 and 1); each knows its slot number. */
    std::array<TRecKfzStatusRef, 2> StatusSlot = [] {
        std::array<TRecKfzStatusRef, 2> s;
        s[0].StatusNr = 1;
        s[1].StatusNr = 2;
        return s;
    }();
};

/** Table class of the vehicles (table Fahrzeuge). */
class tuFahrzeuge : public ColumnTable<TRecFahrzeuge>
{
public:
    explicit tuFahrzeuge(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("FAHRZEUGE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void AfterUpdate() override;
    void AfterInsert() override;
    void AfterDelete() override;

    static void InitRecFahrzeuge(TRecFahrzeuge &rec);
    /** Merges a record of a download into the buffer of the stored row. */
    void SetRecFahrzeuge(const TRecFahrzeuge &rec);
    /** The row of the record's tenant and VIN: its ID; -1 none; the count (code -7) several. */
    int FindFahrzeug(const TRecFahrzeuge &rec);
    /** 0 when exactly one row of the tenant has this VIN, else -1; the buffer stays. */
    int ReadByVIN(int mandant, const QString &vin);
    int ReadByRegNr(int mandant, int regLand, const QString &regNr);
    /** The ID of the first row with exactly this registration (not trimmed), 0 when none. */
    int GetIDByRegNr(int mandant, int regLand, const QString &regNr);
    /**
     * Rows of the tenant with this registration (trimmed) and another VIN: a registration that
     * a vehicle-unit file claims for its VIN while another vehicle holds it. -1 on a failure.
     */
    int AnzahlAndereVIN(int mandant, int regLand, const QString &regNr, const QString &vin);
    bool HatTage();
    bool HatSBKopf();
    bool MandantHatDaten();
    double GetLetztesDatum() const { return Rec.LtzAktivitaet; }
    double GetLetztesDatumGesamt() const;
    /** Status slot n (1 or 2) from table KfzStatusRef, kind 1 (vehicle). */
    void LeseStatusSlot(int n);
    void SpeichereStatusSlot(int n);

protected:
    const Columns<TRecFahrzeuge> &columns() const override;
};
