#pragma once
// Recorded visual checks of driving licences.

#include "table_columns.h"

#include <map>
#include <vector>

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

/** Which recorded checks a list, a count or a delete takes: always one tenant's. */
struct TFSVorgangFilter
{
    int Mandant = 0;
    int Vorgang = 0; ///< the check code (lists only; counts take every code)
    bool NachBenutzer = false;
    QString Benutzer; ///< ErfBenutzer when NachBenutzer
    bool NachDatum = false;
    double Von = 0; ///< ErfDatum from ... to, when NachDatum
    double Bis = 0;
};

/** One recorded check of a list, with the names of its driver (empty without one). */
struct TFSVorgangZeile
{
    int ID = 0;
    TRecEditFSSichtkontrolle Rec;
    QString Nachname;
    QString Vorname;
};

class tuEditFSSichtkontrolle : public ColumnTable<TRecEditFSSichtkontrolle>
{
public:
    explicit tuEditFSSichtkontrolle(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("EDITFSSICHTKONTROLLE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

    /**
     * The tenant's checks of the filter's code in capture order (KZ_Akzeptiert as the code
     * says), with the driver's names; false with the error text when the query failed.
     */
    bool LadeVorgaenge(const TFSVorgangFilter &filter, std::vector<TFSVorgangZeile> &zeilen);
    /** The number of the tenant's checks per code under the user and time filter. */
    bool countChecks(const TFSVorgangFilter &filter, std::map<int, int> &anzahl);
    /**
     * Deletes the tenant's checks with these IDs, one after another; the number deleted, or -1
     * when a delete failed (the others are still tried).
     */
    int deleteChecks(int mandant, const std::vector<int> &ids);
    /**
     * Marks the tenant's check as accepted afterwards (code 4) for the card, stamped with the
     * user and time; false when no row of the tenant was changed.
     */
    bool setAcceptedLater(int mandant, int id, int idKarte, const QString &benutzer, double zeit);

protected:
    const Columns<TRecEditFSSichtkontrolle> &columns() const override;
};
