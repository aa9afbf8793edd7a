#pragma once
// GPS positions of a data source stored per calendar day as a ZIP archive with one member
// "Data.nmea" (table GeoDaten).

#include "NMEAList.h"
#include "table_columns.h"

#include <functional>

struct TRecGeoDaten
{
    int ID_SOURCE = -1;
    int Satzart = 500;
    /** The unzipped NMEA text; owned by the caller, never by the record. */
    QByteArray *Stream = nullptr;
    TDateTime StartDateTime = 0;
    TDateTime EndDateTime = 0;
    int RecordCount = 0;
    TDateTime ErfDatum = 0;
    QString ErfBenutzer;
    TDateTime UpdDatum = 0;
    QString UpdBenutzer;
};

class tuGeoDaten : public ColumnTable<TRecGeoDaten>
{
public:
    explicit tuGeoDaten(THvbConnection *connection = nullptr);

    /** Progress of ImportNMEAStream (sender, percent 0..100). */
    std::function<void(tuGeoDaten *, double)> OnProgress;

    QString GetTabellenname() const override { return QStringLiteral("GEODATEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /** The positions of a source between two times, sorted; their number, or -1 (code -3). */
    int LoadNMEAList(int quelle, TNMEAList &liste, TDateTime von, TDateTime bis);
    /** Merges NMEA text into the stored days of a source; positions added, or -1 (code -3). */
    int ImportNMEAStream(int quelle, const QByteArray &stream, const QString &benutzer);

    /** False after reading a row whose stored archive could not be unpacked. */
    bool DatenLesbar() const { return m_datenLesbar; }

    /** A ZIP archive with the one member "Data.nmea"; false when it could not be built. */
    static bool packNmea(const QByteArray &nmea, QByteArray &zip);
    /**
     * The member "Data.nmea" of a stored archive (outside data: sizes are checked, the member is
     * read only up to MaxNMEAGroesse). False with a reason when it cannot be read.
     */
    static bool unpackNmea(const QByteArray &zip, QByteArray &nmea, QString *fehler = nullptr);
    /** Largest unpacked member accepted (a day at ten positions a second is far below). */
    static constexpr qint64 MaxNMEAGroesse = 256LL * 1024 * 1024;

protected:
    const Columns<TRecGeoDaten> &columns() const override;
    QStringList extraColumnNames() const override { return {QStringLiteral("Data")}; }

private:
    void Fortschritt(double position, double gesamt, double anteil);
    bool m_datenLesbar = true;
};
