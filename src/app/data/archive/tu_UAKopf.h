#pragma once

#include "table_columns.h"

#include <array>
#include <memory>
#include <vector>

/** A rule set of the driving-time check. */
struct TRecUAKopf
{
    QString UANr;
    QString Bez;
    QString Kommentar;
    int KZAktiv = 1;
    int UATyp = 2;
    int KZAZG = 1;
    int KZPersBefoerd = 0;
};

/** The name of a rule set in one language. */
struct TRecUAKopfBez
{
    int ID_UAKopf = 0;
    int Sprachcode = 0;
    QString Bez;
    QString Kommentar;
};

/** One parameter of a rule set. */
struct TRecUAPosition
{
    QString UANr;
    int ParameterNr = 0;
    double Sollwert = 0;
    double Toleranz = 0;
    int TypPruefung = 0;
    int TypToleranz = 0;
    int KZAktiv = 1;
};

/**
 * The 26 target values or limits of the time disposition: slots of eight bytes holding a
 * duration in days, except slots 2 and 14 which hold a count.
 */
struct TUAWerteBlock
{
    std::array<double, 26> Dauer{};
    int Anzahl2 = 0;  // slot 2: allowed extensions of the daily driving time
    int Anzahl14 = 0; // slot 14: allowed reduced daily rests
};

/** Built-in parameter lists (35 parameters of two rule sets each). */
namespace UAStandard {
/** "AT": 0055/0155, "EG": 0050/0150, "AETR": 0080/0180. */
const std::vector<TRecUAPosition> &Positionen(const QString &liste);
} // namespace UAStandard

class tuUAKopfBez : public ColumnTable<TRecUAKopfBez>
{
public:
    explicit tuUAKopfBez(THvbConnection *connection = nullptr);
    ~tuUAKopfBez() override;

    QString GetTabellenname() const override { return QStringLiteral("UAKOPFBEZ"); }
    QString GetCreateSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }

    /** Reads the row of the buffer's ID_UAKopf and Sprachcode: code 0, or -2 when there is none. */
    void LeseBez();
    void HoleBezeichnung(int idUAKopf, int sprache, QString &bez, QString &kommentar);

private:
    std::unique_ptr<THvbQuery> m_bezQuery;

protected:
    const Columns<TRecUAKopfBez> &columns() const override;
};

class tuUAPosition : public ColumnTable<TRecUAPosition>
{
public:
    explicit tuUAPosition(THvbConnection *connection = nullptr);
    ~tuUAPosition() override;

    QString GetTabellenname() const override { return QStringLiteral("UAPOSITION"); }
    QString GetCreateSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void ClearSatz() override;

    /** Reads the parameter of the buffer's UANr and ParameterNr; code -1 when none. */
    void LesePosition();
    bool ErgaenzePositionenAT(const QString &uaNr);
    bool ErgaenzePositionenEG(const QString &uaNr);
    bool ErgaenzePositionenAETR(const QString &uaNr);
    /** Inserts the parameter when it is missing; true when it exists or was inserted. */
    bool ErgaenzePosition(const TRecUAPosition &pos);
    /** The insert script of the default parameters of a new table. */
    static QString BildeInsertSkript();
    bool SchreibeStandardPositionen();

private:
    std::unique_ptr<THvbQuery> m_posQuery;

protected:
    const Columns<TRecUAPosition> &columns() const override;
};

class tuUAKopf : public ColumnTable<TRecUAKopf>
{
public:
    explicit tuUAKopf(THvbConnection *connection = nullptr);
    ~tuUAKopf() override;

    QString GetTabellenname() const override { return QStringLiteral("UAKOPF"); }
    QString GetCreateSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void ClearSatz() override;
    void GetSatz(THvbQuery &query) override;
    void AfterDelete() override;

    /** Reads the rule set of the buffer's UANr (with its name in the current language); -1 none. */
    void LeseKopf();
    void HoleBezeichnung(int idUAKopf, int sprache, QString &bez, QString &kommentar);
    /** Inserts the rule set when it is missing; false when it existed or the insert failed. */
    bool ErgaenzeKopf(const QString &uaNr, const QString &bezDeutsch, int uaTyp, int kzAZG,
                      int kzPersBefoerd);
    void SchreibeBezeichnungen(int sprache);
    bool SchreibeStandardKoepfe();
    /** Fills the target values and limits of a rule set; false when no parameter row was read. */
    bool LeseUAWerte(const QString &uaNr, TUAWerteBlock &soll, TUAWerteBlock &grenze);
    void LoeschePositionen();

protected:
    const Columns<TRecUAKopf> &columns() const override;

private:
    std::unique_ptr<THvbQuery> m_kopfQuery, m_positionenQuery, m_loeschQuery;
};
