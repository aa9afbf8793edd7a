#pragma once

#include "table_columns.h"
#include "tu_Mandant.h" // TRecKfzStatusRef

#include <memory>

/** A vehicle status kind in one language. */
struct TRecKfzStatusTexte
{
    int Sprachcode = 0;
    QString Kuerzel;
    QString StatusBez;
    QString StatusAn;
    QString StatusAus;
    int ColorAn = 0;
    int ColorAus = 0;
    int KZStatus1 = 0, KZStatus2 = 0, KZStatus3 = 0, KZStatus4 = 0, KZStatus5 = 0;
    int KZAktiv = 1;
    double ErfDatum = 0;
    double UpdDatum = 0;
    QString ErfBenutzer;
    QString UpdBenutzer;
};

class tuKfzStatusTexte : public ColumnTable<TRecKfzStatusTexte>
{
public:
    explicit tuKfzStatusTexte(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("KFZSTATUSTEXTE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void InitSatz() override;
    void ClearSatz() override;

    /** The ID of a status kind by its German abbreviation and name, -1 when none. */
    int FindeStatustext(int sprache, const QString &kuerzelDeutsch, const QString &bezDeutsch);
    /** Selector 0 writes all seven default kinds, 1..7 one of them. */
    void SchreibeStandardStatus(int selektor, int sprache);
    void AktualisiereStatus(int sprache);
    /**
     * The active status texts assigned to the vehicle of a tenant with this nation and
     * registration, as lines "StatusNr;StatusBez;StatusAn;StatusAus;ColorAn;ColorAus" in the
     * order of StatusNr. Another tenant's vehicle with the same registration does not count.
     */
    QStringList StatusTexteFahrzeug(int mandant, int regLand, const QString &regNr);

protected:
    const Columns<TRecKfzStatusTexte> &columns() const override;

private:
    void setTexts(int selektor, int sprache);
};

class tuKfzStatusRef : public ColumnTable<TRecKfzStatusRef>
{
public:
    explicit tuKfzStatusRef(THvbConnection *connection = nullptr);
    ~tuKfzStatusRef() override;

    QString GetTabellenname() const override { return QStringLiteral("KFZSTATUSREF"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;

    bool LeseStatusRef();
    bool SpeichereStatusRef();
    /** Deletes every slot of the buffer's owner; false (code -3) when the statement failed. */
    bool LoescheStatusRefs();

protected:
    const Columns<TRecKfzStatusRef> &columns() const override;

private:
    std::unique_ptr<THvbQuery> m_lese, m_loesche;
};
