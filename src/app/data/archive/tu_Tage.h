#pragma once

#include "table_columns.h"

/** A row of Tage: which data of which kind a card or vehicle has on one day. */
struct TRecTage
{
    int Mandant = 0;
    int Satzart = 0;
    int ID_Karte = -1;
    int ID_Fahrzeug = -1;
    double Datum = 0;
    double Beginn = 0;
    double Ende = 0;
    int Status = 0;
    int StatusAbgleich = 0;
    int Anz_ArchivDateien = 0;
    int ID_ArchivDatei = -1;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    double VersandDatum = 0;
    QString VersandBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0;
    QString Bemerkung;
    int Export7 = 0, Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0,
        Export13 = 0, Export14 = 0, Export15 = 0;
};

/** Record kinds of Tage. */
namespace TageSatzart {
constexpr int Fahrzeug = 100;         // a vehicle, from a vehicle-unit download
constexpr int KarteFE = 200;          // a card read through a vehicle unit
constexpr int FahrerImFahrzeug = 210; // a driver seen in a vehicle-unit download
constexpr int KarteLeser = 300;       // a card from a card reader or its file
constexpr int SonstigeZeiten = 400;   // other times of a card
} // namespace TageSatzart

/** Table class of the days (table Tage). */
class tuTage : public ColumnTable<TRecTage>
{
public:
    explicit tuTage(THvbConnection *connection = nullptr);
    ~tuTage() override;

    QString GetTabellenname() const override { return QStringLiteral("TAGE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    /** Deletes the day's file links; a failure keeps the day row (code -3). */
    void BeforeDelete() override;

    static void InitRecTage(TRecTage &rec);
    /** The day row of the record's key: its ID (row read); -1 none; the count (code -7) several. */
    int FindTag(const TRecTage &rec);
    /** Merges a further download of the day into the buffer: earliest begin, latest end. */
    void MergeTag(const TRecTage &rec);

protected:
    const Columns<TRecTage> &columns() const override;

private:
    std::unique_ptr<THvbQuery> m_refLoeschen;
};

/** Table class of the links between days and archive files (table TageDateienRef). */
class tuTageDateienRef : public ColumnTableBase<tuTageDateienRef>
{
public:
    explicit tuTageDateienRef(THvbConnection *connection = nullptr);

    int ID_Tage = 0;
    int ID_ArchivDateien = 0;

    QString GetTabellenname() const override { return QStringLiteral("TAGEDATEIENREF"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }

protected:
    const Columns<tuTageDateienRef> &columns() const override;
    tuTageDateienRef &row() override { return *this; }
};
