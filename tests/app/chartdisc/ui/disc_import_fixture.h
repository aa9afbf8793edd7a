#pragma once
// The database of the chart-disc import's window tests: the tables of the discs and their
// import, the cache and the program's module folder in the test's folder, a known driver card
// and vehicle, and the import window's inputs and header for them.

#include "fo_SchaublattImport.h"
#include "table_fixture.h"
#include "window_test_kit.h"

#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

class DiscImportFixture : public TTabellenTest
{
protected:
    /**
     * The tables, the cache in the test's folder and the program's empty module folder; false
     * when the test stops (no database at hand).
     */
    bool MakeTablesAndProgramFolder()
    {
        Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"), QStringLiteral("TAGE"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return false;
        qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        m_program = m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
        QDir().mkpath(m_program + QStringLiteral("discreader"));
        return true;
    }

    /** The driver card 7 and the vehicle 8 that the import's header names. */
    void InsertDriverAndVehicle()
    {
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, NachVorname, PublicKarte) VALUES (7, 1, 1, 1, "
            "'D0000000000007', 'D0000000000007', 'Muster', 'Max', 'MUSTER,MAX', 0)")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                        "VALUES (8, 1, 'WDB0000000001', 'B-X 1', 1)")));
    }

    void TearDown() override
    {
        qunsetenv("XDG_CACHE_HOME");
        TTabellenTest::TearDown();
    }

    /** What the scan-and-evaluate window hands the import: the test module's folders. */
    SchaublattImportInputs ImportInputs() const
    {
        SchaublattImportInputs in;
        in.Programmordner = m_program;
        InitParamDiscReader(in.Param);
        in.Param.Bibliotheksordner = m_dir.filePath(QStringLiteral("data/discreader"));
        return in;
    }

    /** The import window on `ordner` with the known driver, vehicle and odometer in its header. */
    static void FillImport(TfoSchaublattImport &w, const QString &ordner)
    {
        using TestKit::control;
        control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(ordner);
        control<QLineEdit>(&w, QStringLiteral("edSB1KartenNr"))
            ->setText(QStringLiteral("D0000000000007"));
        control<QLineEdit>(&w, QStringLiteral("edSB1VIN"))
            ->setText(QStringLiteral("WDB0000000001"));
        control<QSpinBox>(&w, QStringLiteral("edSB1KMEnde"))->setValue(100);
    }

    QString m_program;
};
