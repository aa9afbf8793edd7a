// The vehicle activity protocol of 20 vehicles over 31 days on SQLite: each vehicle's download
// (the sample vehicle-unit file under its own VIN and registration) read from the archive blob,
// 500 vehicle corrections and 100 chart discs of 5 events merged into the grid rows (main() is
// StrukturBench's).
#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills a temporary SQLite database with 20 vehicles and measures how long VehicleActivityProtocol
// takes to read their activities for 31 days. The constructor writes, per vehicle, one archive
// blob, the day rows that point to it, corrections, and chart discs with their events. All of this
// happens once before the timed loop. Each iteration then hands the same selection to a new
// protocol object and calls LeseDaten, and the row count of the last run is reported as a counter.
struct TFahrzeugprotokollDatenbank
{
    // Must stay ahead of the connection, so that it is destroyed after it and the database file
    // outlives its user.
    QTemporaryDir dir;
    THvbConnection connection;
    // Day zero of all test data. Whole numbers added to it are days and fractions are times of
    // day, so + 0.25 means 06:00.
    TDateTime erster = EncodeDateTime(2022, 7, 30);

    void exec(const QString &sql, const QVariantList &werte = {})
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        // Values are bound by position: the first entry of werte goes to the first name found in
        // the statement, so the list must follow the order of the placeholders.
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < werte.size(); ++i) {
            // A double is taken to be a date and time. A plain number with decimals can't be
            // passed through this helper without being bound as a date.
            if (werte.at(i).typeId() == QMetaType::Double)
                q.ParamByName(namen.at(i)).SetAsDateTime(werte.at(i).toDouble());
            else
                q.ParamByName(namen.at(i)).SetValue(werte.at(i));
        }
        q.ExecSQL();
    }

    TFahrzeugprotokollDatenbank()
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t : {"SATZZAEHLER", "FAHRZEUGE", "KARTEN", "TAGE", "ARCHIVDATEIEN",
                              "EDITDIGITALEDATEN", "SBKOPF", "SBEREIGNISSE"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        QFile f(
            QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")));
        f.open(QIODevice::ReadOnly);
        const QByteArray muster = f.readAll();
        // Groups some 1,760 inserts into one commit, which keeps the setup short.
        connection.StartTransaction();
        // The only card; the chart disc heads below refer to it by ID 1.
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname) values (1, 1, 1, 13, "
                            "'SB1', 'SB1', 'Adler', 'Anna')"));
        // These ids run on across the vehicles, so they stay unique within their tables.
        int tagID = 1, korrekturID = 1, kopfID = 1, ereignisID = 1;
        for (int v = 1; v <= 20; ++v) {
            const QByteArray vin = QByteArray("LZYTCTE60F10470") + QByteArray::number(v + 10);
            const QByteArray regnr = QByteArray("5104J") + QByteArray::number(v + 10);
            QByteArray datei = muster;
            // Both replacements keep the length of the original text (17 and 7 characters),
            // because v + 10 always has two digits, 11 to 30. Everything behind them in the file
            // therefore stays at its offset; a one-digit or three-digit number would shift it.
            datei.replace("LZYTCTE60F1047099", vin);
            datei.replace("5104JNL", regnr);
            exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) values "
                                "(:ID, 1, :V, :R, 15)"),
                 {v, QString::fromLatin1(vin), QString::fromLatin1(regnr)});
            THvbQuery a;
            a.SetConnection(&connection);
            a.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                    "DTCODatei) values (:ID, 1, :N, 'fe', :D)"));
            // The archive file takes the vehicle's number as its ID, and the day rows use v again
            // as ID_Archivdatei.
            a.ParamByName(QStringLiteral("ID")).SetAsInteger(v);
            a.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("fe%1.ddd").arg(v));
            a.ParamByName(QStringLiteral("D")).SetAsBlob(datei);
            a.ExecSQL();
            // All 31 day rows of a vehicle share its one archive file. A day ends at + 0.99, which
            // is 23:45:36, and so stays within its own date.
            for (int t = 0; t < 31; ++t)
                exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, Beginn, Ende, ID_Archivdatei) values "
                                    "(:ID, 1, 100, -1, :F, :D, :B, :E, :A)"),
                     {tagID++, v, erster + t, erster + t, erster + t + 0.99, v});
            for (int k = 0; k < 25; ++k) {
                // Covers 31 July to 24 August, one correction a day from 06:00 to 07:12.
                const double tag = erster + 1 + k;
                exec(QStringLiteral(
                         "insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                         "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit, TypBeginn, "
                         "TypEnde, Herkunft, Bemerkung) values (:ID, 1, 2, -1, :F, :D, :B, :E, "
                         "0, 3, 2, :TB, :TE, 7, :R)"),
                     {korrekturID++, v, tag, tag + 0.25, tag + 0.3, tag + 0.25, tag + 0.3,
                      QStringLiteral("Beladen an der Rampe im Lager Nord")});
            }
            for (int s = 0; s < 5; ++s) {
                // Discs fall on 1, 6, 11, 16 and 21 August, days that also have a correction, so
                // both sources meet on the same dates.
                const double tag = erster + 2 + s * 5;
                exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                    "Datum, Beginn, Ende, KMBeginn, KMEnde, Satzart, Team) values "
                                    "(:ID, 1, 1, :F, :D, :B, :E, 0, 0, 1000, 0)"),
                     {kopfID, v, tag, tag + 0.25, tag + 0.75});
                // Five events of 0.1 day follow each other without a gap and fill the disc
                // exactly, from + 0.25 to + 0.75. Their types are 0, 1, 2, 3, 0.
                for (int e = 0; e < 5; ++e)
                    exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, "
                                        "Typ) values (:ID, :K, :B, :E, :T)"),
                         {ereignisID++, kopfID, tag + 0.25 + e * 0.1, tag + 0.35 + e * 0.1, e % 4});
                // Raised only after the events, which need the current value as ID_SBKopf.
                ++kopfID;
            }
        }
        connection.Commit();
    }
};

void BM_TaetigkeitsprotokollFahrzeug20x31(benchmark::State &state)
{
    TFahrzeugprotokollDatenbank db;
    VehicleActivitySelection a;
    a.Mandant = 1;
    a.Archivmodus = 1;
    a.Korrekturen = true;
    a.MitBeifahrer = true;
    a.Datum = true;
    a.DatumVon = db.erster;
    // The last day row has t = 30, so this is the date of the last stored day, 29 August.
    a.DatumBis = db.erster + 30;
    std::size_t zeilen = 0;
    for (auto _ : state) {
        // A new object for each run, so no rows of the previous run are carried over.
        VehicleActivityProtocol p;
        p.SetSelection(a);
        if (!p.LeseDaten(&db.connection))
            state.SkipWithError("reading failed");
        zeilen = p.Zeilen().size();
    }
    state.counters["rows"] = double(zeilen);
}
BENCHMARK(BM_TaetigkeitsprotokollFahrzeug20x31)->Unit(benchmark::kMillisecond);

} // namespace
