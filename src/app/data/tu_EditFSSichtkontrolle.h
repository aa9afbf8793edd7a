/*
 * Declares the record of one visual check and the table class that loads and stores it through
 * Rec.
 */
#pragma once
// Recorded visual checks of driving licences.

#include "Tu_AbsBasis.h"

struct TRecEditFSSichtkontrolle
{
    int ID_Karte = 0;
    int Mandant = 0;
    QString RFID;
    double Datum = 0;
    int Vorgang = 0;
    QString Bemerkung;
    int KZ_Akzeptiert = 0;
    QString Ident_Station;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

class tuEditFSSichtkontrolle : public TuAbsFBasis
{
public:
    explicit tuEditFSSichtkontrolle(THvbConnection *connection = nullptr);

    TRecEditFSSichtkontrolle Rec;

    QString GetTabellenname() const override { return QStringLiteral("EDITFSSICHTKONTROLLE"); }
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    // Existence is tested with the ordinary select statement, so both use the same condition.
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    // Clearing means a fresh record, not an all-zero one: InitSatz also sets ErfDatum and UpdDatum
    // to the current time.
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
};
