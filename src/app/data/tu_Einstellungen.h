#pragma once

#include "Tu_AbsBasis.h"

/** One row of the settings table. */
struct TRecEinstellungen {
    int Mandant = 0;
    QString Schluessel;
    QString Wert_Char;
    int Wert_Int = 0;
    int Wert_Bool = 0;
    double Wert_Datum = 0;
    double Wert_Zahl = 0;
};

/**
 * Typed settings per tenant and key (keys in upper case, at most 50 characters; tenant 0 holds
 * the installation-wide keys).
 */
class tuEinstellungen : public TuAbsFBasis
{
public:
    explicit tuEinstellungen(THvbConnection *connection = nullptr);

    TRecEinstellungen Rec;

    QString GetTabellenname() const override { return QStringLiteral("EINSTELLUNGEN"); }
    QString GetCreateSQL() override;
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /** Reads the row of a tenant and key into Rec; the error code tells whether it exists. */
    bool LeseSchluessel(int mandant, const QString &schluessel);
    /** Writes an integer value with the time of writing (updates the row or inserts it). */
    bool SchreibeWertInt(int mandant, const QString &schluessel, int wert);
};
