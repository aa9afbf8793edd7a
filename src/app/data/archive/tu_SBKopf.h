#pragma once

#include "table_columns.h"

#include <QByteArray>

/**
 * The UTC time of a wall-clock time of the system's zone, with the two hours of the clock
 * changes resolved instead of reported:
 * - a local time that does not exist (skipped when summer time begins) is read with the offset
 *   in force before the change, i.e. moved forward by the gap (02:30 on the spring day in
 *   Central Europe becomes 01:30 UTC, the instant the clock shows 03:30);
 * - a local time that exists twice (when summer time ends) means its first occurrence, still
 *   in summer time (02:30 on the autumn day in Central Europe becomes 00:30 UTC).
 * A value of 0 or below means "no time" and stays as it is. False only for a value outside
 * the date range (utc is then left unchanged).
 */
bool LokalzeitNachUTC(double lokal, double &utc);

/** One activity of a chart disc. */
struct TRecSBEreignisse
{
    int ID_SBKopf = -1;
    double Beginn = 0;
    double Ende = 0;
    double Dauer = 0;
    /** 0 break or rest, 1 availability, 2 work, 3 driving. */
    int Typ = 0;
    int GefKM = 0;
};

/** The header of an analog chart disc. */
struct TRecSBKopf
{
    int Mandant = 0;
    int ID_Karte = -1;
    int ID_Fahrzeug = -1;
    double Datum = 0;
    double Beginn = 0;
    double Ende = 0;
    double Dauer = 0;
    int KMBeginn = 0;
    int KMEnde = 0;
    int GefKM = 0;
    int AusgewKM = 0;
    int Team = 0;
    /** The picture of the scanned disc; empty is stored as NULL. */
    QByteArray Bild;
    QString Bemerkung1;
    QString Bemerkung2;
    int Satzart = 1000;
    double ErfDatum = 0;
    QString ErfBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int Export7 = 0, Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0,
        Export13 = 0, Export14 = 0, Export15 = 0;
};

/**
 * Chart-disc headers. Times are entered in local time and stored in UTC (see KonvertiereUTC);
 * reading returns the stored UTC times. Deleting a header deletes its activities in the same
 * transaction.
 */
class tuSBKopf : public ColumnTable<TRecSBKopf>
{
public:
    explicit tuSBKopf(THvbConnection *connection = nullptr);
    ~tuSBKopf() override;

    /**
     * Set: Beginn and Ende of the buffer are local times, written as UTC, and Datum is the day
     * of the local Beginn. Cleared (copying stored rows): Datum, Beginn and Ende are written as
     * they are, Datum without its time of day.
     */
    bool KonvertiereUTC = true;

    QString GetTabellenname() const override { return QStringLiteral("SBKOPF"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void BeforeDelete() override;
    /** The activities and the header go in one transaction. */
    void DeleteSatz() override;

    /** Deletes the activities of the current header. */
    bool LoescheEreignisse();
    /**
     * Moves every activity of the current header by whole days, all or none: false (and
     * nothing moved) when an activity cannot be moved.
     */
    bool VerschiebeEreignisse(int tage);

protected:
    const Columns<TRecSBKopf> &columns() const override;
    /** The statement that moves one activity (:Beginn, :Ende, :ID). */
    virtual QString GetVerschiebeSQL() const;

private:
    std::unique_ptr<THvbQuery> m_loescheEreignisse;
};

/** The activities of chart discs (unique per header and begin). */
class tuSBEreignisse : public ColumnTable<TRecSBEreignisse>
{
public:
    explicit tuSBEreignisse(THvbConnection *connection = nullptr);

    /** As tuSBKopf::KonvertiereUTC, for Beginn and Ende. */
    bool KonvertiereUTC = true;

    QString GetTabellenname() const override { return QStringLiteral("SBEREIGNISSE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void SetSatz(THvbQuery &query) override;

protected:
    const Columns<TRecSBEreignisse> &columns() const override;
};
