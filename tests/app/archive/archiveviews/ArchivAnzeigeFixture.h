/*
 * Adds five tables to the archive fixture and fills them, and the base's tables, with rows given
 * as lists of column names and values. The row helpers describe a record and hand it to one insert
 * routine, which builds a statement with named parameters and binds the values by type. The base's
 * SetUp has to succeed before the tables are created, since they use its connection. A test gets a
 * user name of its own, whose temporary folder is removed before the base is torn down.
 */
#pragma once
// The archive fixture with the further tables the archive views read (GPS data and their
// assignments, edited digital data, chart discs) and a helper that inserts typed rows.

#include "ArchivFixture.h"

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QUuid>

#include <QVariant>
#include <cmath>

#include <utility>
#include <vector>

/** A date-time value for a row. */
struct TZeit
{
    double Wert;
};

// Without the time arguments the result is midnight, a whole number that can be compared exactly.
// n is the minute: Dt(2024, 5, 6, 15, 30) is 15:30.
inline double Dt(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0)
{
    return EncodeDateTime(y, m, d, h, n, s, z);
}

using TFelder = std::vector<std::pair<QString, QVariant>>;

class TArchivAnzeigeTest : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or a skip in the base's SetUp only returns from that call. Without this
        // check the tables would be created although the base is not ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *t :
             {"GEODATEN", "ZUWEISUNGEN", "EDITDIGITALEDATEN", "SBKOPF", "SBEREIGNISSE"}) {
            const TRecTabellen *entry = findTable(QLatin1String(t));
            ASSERT_NE(entry, nullptr) << t;
            ASSERT_TRUE(Exec(entry->CreateSQL)) << t;
        }
        // Six digits of a random UUID keep the user's temporary folder apart from those of other
        // tests and runs.
        m_benutzer = QStringLiteral("AV") + QUuid::createUuid().toString(QUuid::Id128).left(6);
    }

    void TearDown() override
    {
        QDir(GetTempVerzeichnis(m_benutzer)).removeRecursively();
        TArchivTest::TearDown();
    }

    /** Inserts one row; double values of names in `zeiten` are bound as date-times. */
    void Einfuegen(const QString &tabelle, const TFelder &felder, const QStringList &zeiten = {})
    {
        // The placeholder of a value is its column name with a colon, so the loop that binds the
        // values finds its parameter by the same name. A column may therefore appear once in
        // felder.
        QStringList namen, platz;
        for (const auto &f : felder) {
            namen << f.first;
            platz << QLatin1Char(':') + f.first;
        }
        THvbQuery q;
        q.SetConnection(&m_connection);
        // Table and column names cannot be bound and go into the text; the values are bound as
        // parameters.
        q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabelle, namen.join(QLatin1Char(',')), platz.join(QLatin1Char(','))));
        for (const auto &f : felder) {
            THvbParam &p = q.ParamByName(f.first);
            // The comparison is case-sensitive, so a name in zeiten must be spelled as in felder.
            // Otherwise the double is bound as a plain number instead of a date-time.
            if (zeiten.contains(f.first))
                p.SetAsDateTime(f.second.toDouble());
            else if (f.second.typeId() == QMetaType::QByteArray)
                p.SetAsBlob(f.second.toByteArray());
            else
                p.SetValue(f.second);
        }
        // A failure here leaves this helper and marks the test as failed, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** A day row with its archive file (origin, name, folder; empty name: no file row). */
    void TagZeile(int id, int satzart, int idKarte, int idFahrzeug, double beginn, double ende,
                  int herkunft = 0, const QString &datei = QString(), const QByteArray &kopie = {},
                  int mandant = 1)
    {
        int idDatei = 0;
        if (!datei.isEmpty()) {
            // The file's ID follows from the day's: day 3 gets file 1003. Day IDs must therefore
            // be unique within a test, and a directly inserted file must keep clear of these
            // numbers. 0 stands for a day without a file.
            idDatei = 1000 + id;
            TFelder f{{QStringLiteral("ID"), idDatei},
                      {QStringLiteral("Mandant"), mandant},
                      {QStringLiteral("Dateiname"), datei},
                      {QStringLiteral("Dateipfad"), QStringLiteral("archiv/m0001/")},
                      {QStringLiteral("Herkunft"), herkunft},
                      {QStringLiteral("ID_Karte"), idKarte},
                      {QStringLiteral("ID_Fahrzeug"), idFahrzeug}};
            // A null array, the default, leaves the column out; an empty array that is not null is
            // still inserted.
            if (!kopie.isNull())
                f.push_back({QStringLiteral("DTCODatei"), kopie});
            Einfuegen(QStringLiteral("ARCHIVDATEIEN"), f);
        }
        // Datum is the day of beginn without its time, so a record that runs past midnight belongs
        // to the day it starts on.
        Einfuegen(QStringLiteral("TAGE"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), mandant},
                   {QStringLiteral("Satzart"), satzart},
                   {QStringLiteral("ID_Karte"), idKarte},
                   {QStringLiteral("ID_Fahrzeug"), idFahrzeug},
                   {QStringLiteral("Datum"), std::floor(beginn)},
                   {QStringLiteral("Beginn"), beginn},
                   {QStringLiteral("Ende"), ende},
                   {QStringLiteral("ID_ArchivDatei"), idDatei}},
                  {QStringLiteral("Datum"), QStringLiteral("Beginn"), QStringLiteral("Ende")});
    }

    // Inserts a file row without a day row: the period of activity stands in the file record
    // itself. Herkunft is fixed at 12.
    void SDatei(int id, int idFahrzeug, double von, double bis, const QString &datei)
    {
        Einfuegen(QStringLiteral("ARCHIVDATEIEN"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("Dateiname"), datei},
                   {QStringLiteral("Dateipfad"), QStringLiteral("archiv/m0001/")},
                   {QStringLiteral("Herkunft"), 12},
                   {QStringLiteral("ID_Fahrzeug"), idFahrzeug},
                   {QStringLiteral("AktivitaetVon"), von},
                   {QStringLiteral("AktivitaetBis"), bis}},
                  {QStringLiteral("AktivitaetVon"), QStringLiteral("AktivitaetBis")});
    }

    // Inserts the head record alone; no row goes into SBEREIGNISSE. Satzart is fixed at 1000, the
    // value the chart-disc records in the tests carry.
    void Schaublatt(int id, int idKarte, int idFahrzeug, double beginn, double ende)
    {
        Einfuegen(QStringLiteral("SBKOPF"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("ID_Karte"), idKarte},
                   {QStringLiteral("ID_Fahrzeug"), idFahrzeug},
                   {QStringLiteral("Datum"), std::floor(beginn)},
                   {QStringLiteral("Beginn"), beginn},
                   {QStringLiteral("Ende"), ende},
                   {QStringLiteral("Satzart"), 1000}},
                  {QStringLiteral("Datum"), QStringLiteral("Beginn"), QStringLiteral("Ende")});
    }

    void Edit(int id, int satzart, int idKarte, int idFahrzeug, double beginn, double ende)
    {
        Einfuegen(QStringLiteral("EDITDIGITALEDATEN"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("Satzart"), satzart},
                   {QStringLiteral("ID_Karte"), idKarte},
                   {QStringLiteral("ID_Fahrzeug"), idFahrzeug},
                   {QStringLiteral("Datum"), std::floor(beginn)},
                   {QStringLiteral("Beginn"), beginn},
                   {QStringLiteral("Ende"), ende}},
                  {QStringLiteral("Datum"), QStringLiteral("Beginn"), QStringLiteral("Ende")});
    }

    /** A GPS track of a device assigned to a card (bereich 1) or vehicle (0). */
    void GPS(int id, int bereich, int idStamm, int geraet, double beginn, double ende)
    {
        // The two rows are tied together by the device: ID_Geraet here equals ID_Source below. The
        // assignment runs from 2000 to 2099, so that it covers the dates the tests use. Both rows
        // take the same id, which is possible because they are in different tables.
        Einfuegen(QStringLiteral("ZUWEISUNGEN"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("Bereich"), bereich},
                   {QStringLiteral("ID_Stammsatz"), idStamm},
                   {QStringLiteral("ID_Geraet"), geraet},
                   {QStringLiteral("DatumAb"), Dt(2000, 1, 1)},
                   {QStringLiteral("DatumBis"), Dt(2099, 12, 31)}},
                  {QStringLiteral("DatumAb"), QStringLiteral("DatumBis")});
        Einfuegen(QStringLiteral("GEODATEN"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("ID_Source"), geraet},
                   {QStringLiteral("Satzart"), 500},
                   {QStringLiteral("StartDateTime"), beginn},
                   {QStringLiteral("EndDateTime"), ende},
                   {QStringLiteral("RecordCount"), 10}},
                  {QStringLiteral("StartDateTime"), QStringLiteral("EndDateTime")});
    }

    // Set in SetUp and needed again in TearDown to find the folder, so a test must not change it.
    QString m_benutzer;
};
