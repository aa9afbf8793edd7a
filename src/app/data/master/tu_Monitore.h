#pragma once
// The monitor windows of the tracking monitor (table Monitore, created only by this class).

#include "table_columns.h"

struct TRecMonitore
{
    int Benutzer = 0;
    int Mandant = 0;
    int Zuweisung = 0;
    int ItemIndex = 0;
    int Gruppe = 0;
    QString Bezeichnung;
    QString Kuerzel;
    QString FormOptions;
    /** Colour value, stored in a floating-point column and rounded when read. */
    int IconColor = 255;
    int AvatarIndex = 0;
    double ErfDatum = 0;
};

class tuMonitore : public ColumnTable<TRecMonitore>
{
public:
    explicit tuMonitore(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("MONITORE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

protected:
    const Columns<TRecMonitore> &columns() const override;
};
