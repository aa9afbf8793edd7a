#pragma once
// Recorded visual checks of driving licences.

#include "table_columns.h"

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

class tuEditFSSichtkontrolle : public ColumnTable<TRecEditFSSichtkontrolle>
{
public:
    explicit tuEditFSSichtkontrolle(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("EDITFSSICHTKONTROLLE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

protected:
    const Columns<TRecEditFSSichtkontrolle> &columns() const override;
};
