#pragma once

#include "table_columns.h"

#include <memory>

/** A holiday region, per language. */
struct TRecRegion
{
    int Sprachcode = 0;
    QString Region;
    QString RegionBez;
    int Aktiv = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/**
 * Table class of the holiday regions (table Region). Group 0 holds the national regions
 * STANDARD (Germany) and LUXEMBURG, group 1 the state regions D_BAYERN and D_SACHSEN.
 */
class tuRegion : public ColumnTable<TRecRegion>
{
public:
    explicit tuRegion(THvbConnection *connection = nullptr, int regionsgruppe = 0);

    int Regionsgruppe = 0;

    QString GetTabellenname() const override { return QStringLiteral("REGION"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    bool CreateTable() override;
    void InitSatz() override;
    void AfterDelete() override;

    /** The ID of a region code (translated, upper case, cut to 10) in a language; 0 when none. */
    int GetIDByName(int sprache, const QString &name);
    /** Inserts the built-in regions of the group: selector 1 … 4, or 0 for both of the group. */
    bool LegeStandardRegionenAn(int sprache, int selektor);
    bool StandardRegionenFehlen();
    bool LegeAlleStandardRegionenAn(int sprache);
    /** Sets the built-in regions of the group to the current translations (inserts missing ones).
     */
    bool AktualisiereRegionen(int sprache);

protected:
    const Columns<TRecRegion> &columns() const override;
};

/** A holiday name, per language. */
struct TRecRegionFeiertageBez
{
    int Sprachcode = 0;
    QString Bez;
};

/** Table class of the holiday names (table RegionFeiertageBez). */
class tuRegionFeiertageBez : public ColumnTable<TRecRegionFeiertageBez>
{
public:
    explicit tuRegionFeiertageBez(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("REGIONFEIERTAGEBEZ"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    bool CreateTable() override;

    int GetIDByBez(int sprache, const QString &bez);
    void LegeNamenAn(int sprache);
    void AktualisiereNamen(int sprache);

    /** The 18 built-in holiday names in German, in their order. */
    static const QStringList &StandardNamen();

protected:
    const Columns<TRecRegionFeiertageBez> &columns() const override;
};

/** A holiday of a region: fixed (Typ 0, every year on Monat/Tag) or movable (Typ 1, dated). */
struct TRecRegionFeiertage
{
    int ID_Region = 0;
    double Datum = 0;
    int Jahr = 0;
    int Monat = 0;
    int Tag = 0;
    int ID_FeiertagBez = 0;
    QString Bezeichnung; // shown, not stored
    int Typ = 0;
    int Aktiv = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/** Table class of the holidays (table RegionFeiertage), with the holidays computed per year. */
class tuRegionFeiertage : public ColumnTable<TRecRegionFeiertage>
{
public:
    explicit tuRegionFeiertage(THvbConnection *connection = nullptr, int regionsgruppe = 0);

    int Regionsgruppe = 0;

    QString GetTabellenname() const override { return QStringLiteral("REGIONFEIERTAGE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    bool CreateTable() override;
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;

    /**
     * Computes the holidays of the group's built-in regions: for the year of Rec.Datum when it
     * is set, otherwise for the current year and the two before; records each year under the
     * setting "UPDATE_FEIERTAGE_<year>" of tenant 0.
     */
    bool ErmittleFeiertage(int sprache);
    /** The set of the region (part 0 all, 1 fixed, 2 movable) for one year. */
    bool ErmittleFeiertageRegion(int teil, int sprache, int jahr, int idRegion);
    bool LoescheJahr();
    bool RegionOhneFeiertage();
    int GetRegionID(int sprache, int standardID, const QString &region);
    int GetNamenID(int sprache, const QString &name);
    static int AktuellesJahr();
    /** Buss- und Bettag: the Wednesday before 23 November. */
    static double BussUndBettag(int jahr);

protected:
    const Columns<TRecRegionFeiertage> &columns() const override;

private:
    bool Feiertage(int satz, int teil, int sprache, int jahr, int idRegion);
    bool LegeFeiertagAn(int idRegion, int typ, int idName, double datum);
    tuRegion &Regionen();
    tuRegionFeiertageBez &Namen();

    std::unique_ptr<tuRegion> m_regionen;
    std::unique_ptr<tuRegionFeiertageBez> m_namen;
};
