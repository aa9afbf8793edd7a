/*
 * Builds events in memory, turns them into grid rows and checks the complete CSV text that each of
 * three exporters makes from the grid. Ereignis supplies the events, Zeilen sizes the grid for one
 * variant and fills it, and a Senke collects what the exporter hands to its callbacks. The rows
 * refer to the events by pointer, so a test keeps its events alive until the export is done. The
 * exporter returns the number of lines, not of rows.
 */
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_ExpZeilen.h"

#include "c1030c.h"
#include "tu_hlib.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

// A TDateTime counts days. Written with 1.0, since 1 / 1440 in integers would be 0.
constexpr double Minute = 1.0 / 1440.0;

TObjUniEreignis Ereignis(const char *karte, const char *personalNr, int typ, int vonH, int minuten)
{
    TObjUniEreignis e;
    e.Mandant = 1;
    e.Kartennummer = QString::fromLatin1(karte);
    e.PersonalNr = QString::fromLatin1(personalNr);
    e.Nachname = QStringLiteral("Adam");
    e.Vorname = QStringLiteral("Eva");
    e.RegLand = 13;
    e.RegNr = QStringLiteral("B-AA 1");
    e.Datum = EncodeDateTime(2025, 1, 15);
    e.Beginn = EncodeDateTime(2025, 1, 15, vonH);
    e.Ende = e.Beginn + minuten * Minute;
    e.Dauer = minuten * Minute;
    e.Typ = typ;
    e.Herkunft = 3;
    return e;
}

/** Rows of the events as the reading run leaves them: one per event, the event attached. */
void Zeilen(THStringGrid &grid, int variante, const std::vector<TObjUniEreignis *> &ereignisse)
{
    grid.SetColCount(int(GridSpalten(variante).size()));
    grid.SetRowCount(2);
    EreignisZeilenOptionen o;
    o.variante = variante;
    buildEventRows(o, ereignisse, grid);
}

// The callbacks capture this, so a Senke must stay in place and outlive the target it gives out.
struct Senke
{
    QString text;
    QStringList protokoll;
    int geschrieben = 0;
    CsvZiel ziel()
    {
        return {[this](const QString &z) { text += z; },
                [this](const QString &z) { protokoll << z; }, [this] { ++geschrieben; }};
    }
};

/** The German locale for the weekday names while a test runs. */
struct DeutscheWochentage
{
    // Initialised before the constructor body runs, so it holds the default locale as it was
    // before the change.
    QLocale vorher;
    DeutscheWochentage() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~DeutscheWochentage() { QLocale::setDefault(vorher); }
};

} // namespace

TEST(ExpCSV, TimeRecordingLinesLeaveOutEventsWithoutCard)
{
    TObjUniEreignis fahrt = Ereignis("D1", "", 3, 8, 150);
    TObjUniEreignis fahrzeug = Ereignis("", "", 2, 11, 20); // a vehicle event without card
    // 1625 minutes from 13:00 end at 16:05 on the next day, yet the line carries the date of the
    // begin.
    TObjUniEreignis sonst = Ereignis("D1", "", 5, 13, 27 * 60 + 5);
    sonst.TypText = QStringLiteral("Urlaub;frei");
    THStringGrid grid;
    Zeilen(grid, 3, {&fahrt, &fahrzeug, &sonst});
    Senke s;
    EXPECT_EQ(ExportiereZeiterfassung(grid, s.ziel()), 2);
    EXPECT_EQ(s.geschrieben, 2);
    // The duration as a time of day: 27:05 wraps to 03:05.
    EXPECT_EQ(s.text,
              QStringLiteral("D1;15.01.2025;LZ;08:00;10:30;02:30;D B-AA 1;\r\n"
                             "D1;15.01.2025;Urlaub\\~frei;13:00;16:05;03:05;D B-AA 1;\r\n"));
}

TEST(ExpCSV, PersonnelNumbersAreEightCharactersAndACutOneIsNamed)
{
    TObjUniEreignis kurz = Ereignis("D1", "4711", 3, 8, 60);
    TObjUniEreignis lang = Ereignis("D2", "1234567890", 0, 9, 30);
    lang.Nachname = QStringLiteral("Zimmer");
    lang.Vorname = QStringLiteral("Otto");
    TObjUniEreignis ohne = Ereignis("D3", "", 2, 10, 30);
    THStringGrid grid;
    Zeilen(grid, 4, {&kurz, &lang, &ohne});
    Senke s;
    EXPECT_EQ(ExportierePersonalnummer(grid, s.ziel()), 2);
    EXPECT_EQ(s.text, QStringLiteral("00004711;15.01.2025;LZ;08:00;09:00;\r\n"
                                     "12345678;15.01.2025;RZ;09:00;09:30;\r\n"));
    // Padding 4711 with zeros is not reported, and the event without a number is passed over
    // silently.
    ASSERT_EQ(s.protokoll.size(), 1);
    // The label has 22 characters, and 38 dots bring it to 60.
    EXPECT_EQ(s.protokoll.front(), QStringLiteral("Personalnummer gekürzt") +
                                       QString(38, QLatin1Char('.')) +
                                       QStringLiteral(": Zimmer, Otto: 1234567890 -> 12345678"));
}

TEST(ExpCSV, DriverActivityLinesAreTheCellsEscaped)
{
    const DeutscheWochentage deutsch;
    TObjUniEreignis e = Ereignis("D1", "4711", 2, 8, 60);
    e.Bearbeitet = 1;
    e.TypEdit = 2;
    e.Bemerkung = QStringLiteral("Laden; Entladen");
    THStringGrid grid;
    Zeilen(grid, 6, {&e});
    // A row without its event is no data row.
    grid.SetRowCount(3);
    Senke s;
    EXPECT_EQ(ExportiereFahrerTaetigkeiten(grid, s.ziel()), 1);
    // 15 January 2025 is a Wednesday. The hours of the duration are padded with a blank here, not
    // with a zero as in the time recording lines.
    EXPECT_EQ(s.text, QStringLiteral("1;Adam;Eva;D1;Mi.;15.01.2025;AR;0;08:00;09:00; 1:00;Nein;"
                                     "D B-AA 1;;DTG;;;;4711;"
                                     "Ursprünglicher Typ AR: Laden\\~ Entladen;\r\n"));
}
