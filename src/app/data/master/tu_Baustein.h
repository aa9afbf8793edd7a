#pragma once

#include "table_columns.h"

#include <memory>

/** One stored line piece of a text module. */
struct TRecBausteinTexte
{
    int ID_Baustein = 0;
    int LfdNr = 0;
    QString Text;
};

/** A text module of the driver information letter, per area and language. */
struct TRecBaustein
{
    int Bereich = 0;
    int Sprachcode = 0;
    QString Kuerzel;
    int KZAktiv = 0;
    double ErfDatum = 0;
    double UpdDatum = 0;
    QString ErfBenutzer;
    QString UpdBenutzer;
};

class tuBausteinTexte : public ColumnTable<TRecBausteinTexte>
{
public:
    explicit tuBausteinTexte(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("BAUSTEINTEXTE"); }
    QString GetCreateSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }

protected:
    const Columns<TRecBausteinTexte> &columns() const override;
};

class tuBaustein : public ColumnTable<TRecBaustein>
{
public:
    explicit tuBaustein(THvbConnection *connection = nullptr);
    ~tuBaustein() override;
    /** The module's lines. */
    QStringList Zeilen;
    /** Deleting a module deletes its lines too only when set. */
    bool LoescheZeilenBeimLoeschen = false;

    QString GetTabellenname() const override { return QStringLiteral("BAUSTEIN"); }
    QString GetCreateSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    // The module row and its lines are written in one transaction.
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    void AfterInsert() override;
    void AfterUpdate() override;
    void AfterDelete() override;

    void LeseZeilen();
    bool LoescheZeilen();
    bool SchreibeZeilen();
    /** Reads the first active module of an area and language (by Kuerzel); false when none. */
    bool OpenBereich(int bereich, int sprache);
    /** The ID of a module by its German abbreviation, 0 when none. */
    int FindeBaustein(int bereich, int sprache, const QString &kuerzelDeutsch);
    void SchreibeStandardBausteine(int selektor, int sprache);
    void AktualisiereBausteine(int sprache);

    /** Cuts one line into stored pieces of at most 100 characters. */
    static QStringList Stuecke(const QString &zeile);

protected:
    const Columns<TRecBaustein> &columns() const override;

private:
    void ZeilenSchreibenNachErfolg();
    tuBausteinTexte &Texte();
    std::unique_ptr<tuBausteinTexte> m_texte;
};
