#pragma once

#include "table_columns.h"

/** An entry of the automatic-import whitelist: a card or a vehicle and the tenant of its data. */
struct TRecWhitelistAutoimport
{
    QString KartenNr;
    QString Nachname;
    QString Vorname;
    double GebDatum = 0;
    QString Ausgeber;
    QString VIN;
    QString KfzNr;
    QString IdentKennung;
    int Mandant = 0;
    int Bereich = 0; // 0 card entry, 1 vehicle entry
    int Status1 = 0, Status2 = 0, Status3 = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0, Export7 = 0,
        Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0, Export13 = 0,
        Export14 = 0, Export15 = 0;
};

/** Table class of the automatic-import whitelist (table WhitelistAutoimport). */
class tuWhitelistAutoimport : public ColumnTable<TRecWhitelistAutoimport>
{
public:
    explicit tuWhitelistAutoimport(THvbConnection *connection = nullptr);
    ~tuWhitelistAutoimport() override;

    QString GetTabellenname() const override { return QStringLiteral("WHITELISTAUTOIMPORT"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

    /**
     * The tenant of a download: by card number; else by registration number, then by company
     * identification in the whitelist; last by the identification in the tenant table. 0 when
     * none can be decided, also when the number names rows of several tenants.
     */
    int GetMandantFuerImport(const QString &kartenNr, const QString &kfzNr,
                             const QString &identKennung);
    /** Lookups by the buffer's value: code 0 (first row in the buffer), -1 none, -4, -6. */
    void ReadByKartenNr();
    void ReadByKfzNr();
    void ReadByVIN();
    /** By company identification; exactly one row is required. */
    void ReadByIdentKennung();

private:
    enum TSuche { SucheKarte, SucheKfz, SucheVIN, SucheIdent, SucheAnzahl };
    void Lookup(TSuche suche, const QString &wert);
    /** Number of distinct tenants among the rows whose column holds the value; -1 on failure. */
    int AnzahlMandanten(const QString &spalte, const QString &wert);
    std::unique_ptr<THvbQuery> m_suche[SucheAnzahl];

protected:
    const Columns<TRecWhitelistAutoimport> &columns() const override;
};
