#pragma once
// The small tables that hang off a card row by ID_Karte: printed driver-information sheets,
// other times of a driver card and the control activities read from a control card.

#include "table_columns.h"

/** A printed driver-information sheet of a card, period and language. */
struct TRecKartenFahrerInfo
{
    int ID_Karte = 0;
    double DatumVon = 0;
    double DatumBis = 0;
    int Sprachcode = 0;
    int AnzVerstoesse = 0;
    int AnzUpdate = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/** Table class of the driver-information sheets (table KartenFahrerInfo). */
class tuKartenFahrerInfo : public ColumnTable<TRecKartenFahrerInfo>
{
public:
    explicit tuKartenFahrerInfo(THvbConnection *connection = nullptr);
    ~tuKartenFahrerInfo() override;

    QString GetTabellenname() const override { return QStringLiteral("KARTENFAHRERINFO"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;

    /** Reads the sheet of card, period and language: code 0, or -2 when there is none. */
    void ReadFahrerInfo(int karte, double von, double bis, int sprache);

private:
    std::unique_ptr<THvbQuery> m_suche;

protected:
    const Columns<TRecKartenFahrerInfo> &columns() const override;
};

/** A period of other times (leave, sickness, ...) of a driver card on one day. */
struct TRecSonstigeZeiten
{
    int Mandant = 0;
    int ID_Karte = -1;
    double Datum = 0;
    double Beginn = 0;
    double Ende = 0;
    int Zeitgruppe = -1;
    QString Bemerkung1;
    QString Bemerkung2;
    double ErfDatum = 0;
    QString ErfBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0, Export7 = 0,
        Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0, Export13 = 0,
        Export14 = 0, Export15 = 0;
};

/** Table class of the other times (table SonstigeZeiten). */
class tuSonstigeZeiten : public ColumnTable<TRecSonstigeZeiten>
{
public:
    explicit tuSonstigeZeiten(THvbConnection *connection = nullptr);
    ~tuSonstigeZeiten() override;

    /** Set by a caller that deletes the card's day row of other times along with the row. */
    bool TagLoeschen = false;

    QString GetTabellenname() const override { return QStringLiteral("SONSTIGEZEITEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    void InitSatz() override;
    void AfterDelete() override;

private:
    std::unique_ptr<THvbQuery> m_tagLoeschen;

protected:
    const Columns<TRecSonstigeZeiten> &columns() const override;
};

/** A control activity read from a control card. */
struct TRecKontrollkartenDetails
{
    int Mandant = 0;
    int ID_Karte = 0;
    double KontrollDatum = 0;
    QString KontrollKartenNr;
    QString KontrollKennzeichen;
    int KontrollTyp = 0;
    QString KontrollDaten;
    double KontrollZeitraumVon = 0;
    double KontrollZeitraumBis = 0;
};

/** Table class of the control activities of control cards (table KontrollkartenDetails). */
class tuKontrollkartenDetails : public ColumnTable<TRecKontrollkartenDetails>
{
public:
    explicit tuKontrollkartenDetails(THvbConnection *connection = nullptr);
    ~tuKontrollkartenDetails() override;

    QString GetTabellenname() const override { return QStringLiteral("KONTROLLKARTENDETAILS"); }
    QString GetSelectSQL() override
    {
        return QStringLiteral("SELECT * from KONTROLLKARTENDETAILS WHERE ( ID = :ID ) ");
    }
    QString GetDeleteSQL() override
    {
        return QStringLiteral("DELETE from KONTROLLKARTENDETAILS WHERE ( ID = :ID ) ");
    }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    QString GetMaxIDSQL() override
    {
        return QStringLiteral("SELECT Max( ID ) MAXID FROM KONTROLLKARTENDETAILS");
    }
    void SetSatz(THvbQuery &query) override;

    /** Reads the row of the buffer's tenant, card and control time: 0, -1 none, -6 failure. */
    void ReadByKarteDatum();

private:
    std::unique_ptr<THvbQuery> m_suche;

protected:
    const Columns<TRecKontrollkartenDetails> &columns() const override;
};
