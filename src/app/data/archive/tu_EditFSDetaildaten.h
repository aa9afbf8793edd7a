#pragma once
// Driving-licence classes of a driver card with their validity.

#include "table_columns.h"

struct TRecEditFSDetaildaten
{
    int ID_Karte = 0;
    QString FSKlasse;
    double FSGueltigAb = 0;
    double FSGueltigBis = 0;
    QString FSZusatzangaben;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0, Export7 = 0,
        Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0, Export13 = 0,
        Export14 = 0, Export15 = 0;
};

class tuEditFSDetaildaten : public ColumnTable<TRecEditFSDetaildaten>
{
public:
    explicit tuEditFSDetaildaten(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("EDITFSDETAILDATEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

    /** Reads the row of this card and licence class: its ID, or -1 when there is none. */
    int ReadByKlasse(int karte, const QString &klasse);

protected:
    const Columns<TRecEditFSDetaildaten> &columns() const override;
};
