// The calendar of one card or vehicle: day pieces, the cells of a period, the check of the
// period, the deadline marks, hints and the six loaders on a database.

#include "ArchivAnzeigeFixture.h"

#include "fo_ShowArchiv_logic.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>

using namespace ArchivAnzeige;
using namespace TestEngines;

namespace {

// Checks the archive calendar on two levels. The plain tests build a TArchivKalender grid, or call
// the split, period, mark and hint functions directly, with fixed dates. The ShowArchivDB tests
// run once per database engine: they insert rows through the fixture, build a grid with Aufbauen,
// let a TArchivKalenderLader fill it over the connection and then read single cells. In these
// tests Aufbauen comes before marks or data, since it decides which dates have a cell. Dates are
// doubles counting days, so EinsMs is one millisecond as a fraction of a day; it gives the last
// instant before midnight and the tolerance of comparisons.
constexpr double EinsMs = 1.0 / 86400000.0;

// A record split at midnight: begin and end of every piece.
TEST(ArchivTage, SplitsRecordsAtMidnight)
{
    // One record from von to bis and the pieces expected of it; an empty teile means that the
    // record yields no piece at all.
    struct Fall
    {
        const char *name;
        double von, bis;
        std::vector<std::pair<double, double>> teile;
    };
    const double tag = Dt(2024, 3, 9);
    // A piece that runs up to midnight ends one millisecond before it, so it stays on its own day:
    // 22:00 to 02:00 gives 22:00 to 23:59:59.999 and 00:00 to 02:00. A record ending exactly at
    // 00:00 must not leave a second piece of zero length on the next day.
    const std::vector<Fall> faelle = {
        {"22:00 to 02:00 fills two days",
         tag + 22.0 / 24,
         tag + 1 + 2.0 / 24,
         {{tag + 22.0 / 24, tag + 1 - EinsMs}, {tag + 1, tag + 1 + 2.0 / 24}}},
        {"ending at midnight fills the first day only",
         tag + 22.0 / 24,
         tag + 1,
         {{tag + 22.0 / 24, tag + 1 - EinsMs}}},
        {"three days",
         tag + 0.5,
         tag + 2 + 0.25,
         {{tag + 0.5, tag + 1 - EinsMs}, {tag + 1, tag + 2 - EinsMs}, {tag + 2, tag + 2.25}}},
        {"ends where it begins", tag + 0.5, tag + 0.5, {}},
        {"ends before it begins", tag + 1.5, tag + 0.5, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TRecTagesdaten satz;
        satz.Satzart = 100;
        satz.Beginn = f.von;
        satz.Ende = f.bis;
        const std::vector<TRecTagesdaten> teile = splitIntoDays(satz);
        // Has to stop the test on a mismatch, because the loop indexes the expected pieces by the
        // number of actual ones.
        ASSERT_EQ(teile.size(), f.teile.size());
        for (std::size_t i = 0; i < teile.size(); ++i) {
            // Sums of day fractions are not exact in a double, so equality would be too strict. A
            // tenth of a millisecond still tells 23:59:59.999 from midnight.
            EXPECT_NEAR(teile[i].Beginn, f.teile[i].first, EinsMs / 10) << i;
            EXPECT_NEAR(teile[i].Ende, f.teile[i].second, EinsMs / 10) << i;
            EXPECT_EQ(teile[i].Satzart, 100);
        }
    }
}

// Rows are months, columns days 1..31; days a month lacks are no cells.
TEST(ArchivKalender, MapsDatesToCellsAndBack)
{
    TArchivKalender k;
    // Both ends lie inside a month; the grid widens them to whole months, here 1 November 2023 to
    // 31 March 2024.
    k.Aufbauen(Dt(2023, 11, 15), Dt(2024, 3, 2));
    EXPECT_EQ(k.Zeilen(), 6); // title + Nov, Dec, Jan, Feb, Mar
    EXPECT_EQ(k.VonDatum(), Dt(2023, 11, 1));
    EXPECT_NEAR(k.BisDatum(), Dt(2024, 3, 31, 23, 59, 59, 999), EinsMs / 10);
    EXPECT_EQ(k.MonatText(1), QStringLiteral("Nov 23"));
    EXPECT_EQ(k.MonatText(3), QStringLiteral("Jan 24"));
    int z = 0, s = 0;
    // The time of day plays no part in finding the cell. The row counts months from 1 below the
    // title row (November 1, December 2, January 3); the column is the day plus 1, so the 31st
    // lies in column 32.
    ASSERT_TRUE(k.ZelleVon(Dt(2024, 1, 31, 13, 0), z, s));
    EXPECT_EQ(z, 3);
    EXPECT_EQ(s, 32);
    // The way back gives the bare date; the 13:00 that went in is not kept by the cell.
    EXPECT_EQ(k.Datum(3, 32), Dt(2024, 1, 31));
    // 2024 is a leap year: 29 February exists, 30 and 31 do not.
    EXPECT_TRUE(k.IstTag(4, 30));
    EXPECT_FALSE(k.IstTag(4, 31));
    EXPECT_FALSE(k.IstTag(4, 32));
    // A cell that is no day stays white, which sets it apart from both greys of real days.
    EXPECT_EQ(k.Zelle(4, 31)->Farbe, 0xFFFFFFu);
    // Weekends D6D6D6, weekdays E6E6E6: 2 December 2023 was a Saturday, 4 December a Monday.
    EXPECT_EQ(k.Zelle(2, 3)->Farbe, 0xD6D6D6u);
    EXPECT_EQ(k.Zelle(2, 5)->Farbe, 0xE6E6E6u);
    // The first day after the grid and the last day before it: both are refused, and z and s are
    // not to be used after a false result.
    EXPECT_FALSE(k.ZelleVon(Dt(2024, 4, 1), z, s));
    EXPECT_FALSE(k.ZelleVon(Dt(2023, 10, 31), z, s));

    TArchivKalender februar;
    februar.Aufbauen(Dt(2023, 2, 1), Dt(2023, 2, 28));
    EXPECT_TRUE(februar.IstTag(1, 29));
    EXPECT_FALSE(februar.IstTag(1, 30)) << "29 February 2023 does not exist";
    // A piece dated on a day the grid lacks is not shown.
    TRecTagesdaten t;
    // 1 March would be the 29th day counted from 1 February. The loop over all the day columns,
    // blank ones included, shows that the piece does not slip into the cell of the missing 29
    // February or any other.
    t.Satzart = 100;
    t.Beginn = Dt(2023, 3, 1, 8);
    t.Ende = Dt(2023, 3, 1, 9);
    februar.AddSatz(t);
    for (int c = 2; c < TArchivKalender::Spalten; ++c)
        EXPECT_FALSE(februar.Zelle(1, c)->Tag) << c;
}

TEST(ArchivKalender, ChecksThePeriod)
{
    // meldung is the number of the expected message, with 0 for a period that passes. feld is the
    // index handed back through the third argument: 0 for a reversed period, 1 for one that is too
    // long.
    struct Fall
    {
        const char *name;
        double von, bis;
        int meldung; // 0: passes
        int feld;
    };
    // The limit counts calendar months touched, not days. 31 January 2021 to 1 January 2024 is
    // 1065 days but touches 37 months and fails, while 1 January 2021 to 31 December 2023 is 1094
    // days in 36 months and passes.
    const std::vector<Fall> faelle = {
        {"15 to 10 March", Dt(2024, 3, 15), Dt(2024, 3, 10), 50, 0},
        {"38 months", Dt(2021, 1, 1), Dt(2024, 2, 29), 51, 1},
        {"37 months", Dt(2021, 1, 31), Dt(2024, 1, 1), 51, 1},
        {"exactly 36 months", Dt(2021, 1, 1), Dt(2023, 12, 31), 0, 0},
        {"one day", Dt(2024, 3, 10), Dt(2024, 3, 10), 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts at a value that no case expects, so a check that reports a message without
        // setting the field is noticed.
        int feld = -1;
        const QString text = ShowArchiv::checkPeriod(f.von, f.bis, feld);
        if (f.meldung == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_EQ(text, MessageText(f.meldung));
        EXPECT_EQ(feld, f.feld);
    }
    // The loop takes its expected text from MessageText as well, so it would not notice a changed
    // wording; the literals here pin it.
    EXPECT_EQ(MessageText(50), QStringLiteral("(050) \"Datum von\" ist größer als \"Datum bis\""));
    EXPECT_EQ(MessageText(51),
              QStringLiteral("(051) Es kann maximal ein Zeitraum von 36 Monaten ausgewählt"));
}

TEST(ArchivKalender, DefaultPeriodAndPeriodAroundADay)
{
    double von = 0, bis = 0;
    // 180 days before 15 June 2024 is 17 December 2023.
    ShowArchiv::StandardPeriode(Dt(2024, 6, 15, 10), von, bis);
    EXPECT_EQ(von, Dt(2023, 12, 1));
    EXPECT_EQ(bis, Dt(2025, 12, 31));
    // Here both sides reach 180 days from the given day, and each is then widened to the edge of
    // its month.
    ShowArchiv::PeriodeUm(Dt(2024, 6, 15), von, bis);
    EXPECT_EQ(von, Dt(2023, 12, 1));
    EXPECT_EQ(bis, Dt(2024, 12, 31)); // 12 December 2024
}

// The marks in their order: a later mark's colour covers an earlier one on the same day.
TEST(ArchivKalender, PlacesDeadlineMarksInTheirOrder)
{
    // A date of 0 means that there is no such date and so no mark. vorlauf is the number of days
    // by which the '>' stands before termin.
    struct Fall
    {
        const char *name;
        double aktivitaet, termin;
        int vorlauf;
        double faellig;
        std::vector<std::tuple<double, const char *, std::uint32_t>> zellen;
    };
    // Each mark is placed or dropped by itself. With expiry on 5 April and 10 lead days the 'X'
    // falls outside the grid, yet the '>' on 26 March is inside and stays. Marks that share a day
    // add up their letters ("A!"), while the colour is that of the last one.
    const std::vector<Fall> faelle = {
        {"all on their own days",
         Dt(2024, 2, 3, 12),
         Dt(2024, 3, 20),
         10,
         Dt(2024, 2, 28),
         {{Dt(2024, 2, 3), "A", 0xFFFF00},
          {Dt(2024, 3, 10), ">", 0xFF00FF},
          {Dt(2024, 3, 20), "X", 0xFF00FF},
          {Dt(2024, 2, 28), "!", 0xFF0000}}},
        {"last activity and due date on one day: red covers yellow",
         Dt(2024, 2, 3, 12),
         0,
         10,
         Dt(2024, 2, 3),
         {{Dt(2024, 2, 3), "A!", 0xFF0000}}},
        {"no lead days: no '>'", 0, Dt(2024, 3, 20), 0, 0, {{Dt(2024, 3, 20), "X", 0xFF00FF}}},
        {"expiry beyond the period: no 'X', but the lead mark",
         0,
         Dt(2024, 4, 5),
         10,
         0,
         {{Dt(2024, 3, 26), ">", 0xFF00FF}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TArchivKalender k;
        k.Aufbauen(Dt(2024, 1, 1), Dt(2024, 3, 31));
        k.MarkiereTermine(Termine(f.aktivitaet, f.termin, f.vorlauf, f.faellig, false));
        // Counts the marked cells of the whole grid, from row 1 and column 2 where the days begin.
        // The list of expected cells alone would not reveal an extra mark on some other day.
        int markiert = 0;
        for (int z = 1; z < k.Zeilen(); ++z)
            for (int c = 2; c < TArchivKalender::Spalten; ++c)
                if (!k.Zelle(z, c)->Text.isEmpty())
                    ++markiert;
        EXPECT_EQ(markiert, int(f.zellen.size()));
        for (const auto &[datum, text, farbe] : f.zellen) {
            int z, c;
            ASSERT_TRUE(k.ZelleVon(datum, z, c));
            EXPECT_EQ(k.Zelle(z, c)->Text, QLatin1String(text));
            EXPECT_EQ(k.Zelle(z, c)->Farbe, farbe);
        }
    }
}

TEST(ArchivKalender, HintTexts)
{
    struct Fall
    {
        const char *zelle;
        bool ohne, gps, fahrzeug;
        const char *hinweis;
    };
    // The table also fixes which letter wins when a cell has several: 'A' before '>' and 'X', 'X'
    // before '!', 'M' before 'S'. A letter also comes before the texts for days without archive
    // data, which appear only for an empty cell with ohne set.
    const std::vector<Fall> faelle = {
        {"", false, false, false, ""},
        {"", true, false, false, "Für diesen Tag liegen keine Archivdaten vor"},
        {"", true, true, true, "Für diesen Tag liegen nur GPS- und/oder D8-Daten vor"},
        {"M", true, false, false, "Sonstige Zeiten"},
        {"MS", true, false, false, "Schaublatt Scanner"},
        {"!", false, false, false, "Archivierung ist fällig!"},
        {">", false, false, false, "Karte läuft in 21 Tagen ab"},
        {">", false, false, true, "Kalibrierung ist in 21 Tagen fällig"},
        {"X!", false, false, false, "Karte verfällt!"},
        {"X", true, false, true, "Kalibrierung ist fällig!"},
        {"A>", false, false, false, "Letzte Aktivität aus der Karte"},
        {"AX", false, false, true, "Letzte Aktivität des Fahrzeuges"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zelle);
        // The 21 is the number of lead days and turns up in the two '>' texts.
        EXPECT_EQ(HinweisText(QString::fromUtf8(f.zelle), f.ohne, f.gps, f.fahrzeug, 21),
                  QString::fromUtf8(f.hinweis));
    }
}

// Adds to the database fixture the loader parameters for a card and for a vehicle, and a lookup of
// cells by date.
class ShowArchivDB : public TArchivAnzeigeTest
{
protected:
    // The range 200 to 400 takes in the record kinds 200, 210, 300 and 400 that the card tests
    // insert. Tenant 1 is set so that rows stored for another tenant can be shown to stay out.
    TArchivKalenderParameter Karte(int id)
    {
        TArchivKalenderParameter p;
        p.Daten.VonSatzart = 200;
        p.Daten.BisSatzart = 400;
        p.Daten.ID = id;
        p.Daten.Art = 1;
        p.Mandant = 1;
        p.VorlaufKartenablauf = 21;
        return p;
    }
    // Takes tenant, ID and lead days from Karte and narrows the record kinds to 100 alone. Art is
    // -1 here against 1 for a card, so a new parameter set in Karte applies to vehicles too unless
    // it is overridden here.
    TArchivKalenderParameter Fahrzeug(int id)
    {
        TArchivKalenderParameter p = Karte(id);
        p.Daten.VonSatzart = 100;
        p.Daten.BisSatzart = 100;
        p.Daten.Art = -1;
        return p;
    }
    // Gives nullptr for a date outside the grid. Callers that dereference the result at once must
    // pass a date within the months given to Aufbauen.
    const TArchivZelle *Zelle(const TArchivKalender &k, double datum)
    {
        int z, c;
        if (!k.ZelleVon(datum, z, c))
            return nullptr;
        return k.Zelle(z, c);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ShowArchivDB, AllEngines, PrintEngine);

// Colours and letters of the day objects, per kind of data on a day.
TEST_P(ShowArchivDB, ColoursAndLettersOfTheDays)
{
    // Card 7: reader only, vehicle-unit card data only, card data in the vehicle unit only,
    // reader and vehicle unit, other times, a chart disc, other times with card data.
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_a.DDD"));
    TagZeile(2, 200, 7, 0, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 6, QStringLiteral("C_b.DDD"));
    TagZeile(3, 210, 7, 0, Dt(2024, 5, 8, 8), Dt(2024, 5, 8, 9), 8, QStringLiteral("M_c.DDD"));
    TagZeile(4, 300, 7, 0, Dt(2024, 5, 9, 8), Dt(2024, 5, 9, 9), 4, QStringLiteral("CR_d.DDD"));
    // Shares 9 May with the row before it but comes from another source, so the day must turn
    // green instead of taking the colour of either source.
    TagZeile(5, 210, 7, 0, Dt(2024, 5, 9, 10), Dt(2024, 5, 9, 11), 8, QStringLiteral("M_e.DDD"));
    TagZeile(6, 400, 7, 0, Dt(2024, 5, 10, 8), Dt(2024, 5, 10, 16));
    Schaublatt(1, 7, 3, Dt(2024, 5, 13, 6), Dt(2024, 5, 13, 15, 30));
    TagZeile(7, 400, 7, 0, Dt(2024, 5, 14, 8), Dt(2024, 5, 14, 9));
    // Joins the other times of 14 May: the cell keeps their letter 'M' but takes the colour of the
    // reader data, not the 00FFFF that other times have alone.
    TagZeile(8, 300, 7, 0, Dt(2024, 5, 14, 10), Dt(2024, 5, 14, 11), 4, QStringLiteral("CR_f.DDD"));
    // Another card's and another tenant's rows stay out.
    TagZeile(9, 300, 8, 0, Dt(2024, 5, 15, 8), Dt(2024, 5, 15, 9), 4, QStringLiteral("CR_g.DDD"));
    // Same card as the rows above but stored for tenant 2, given as the last argument; the row
    // before it has the right tenant but card 8. Each is thus kept out by a single condition.
    TagZeile(10, 300, 7, 0, Dt(2024, 5, 16, 8), Dt(2024, 5, 16, 9), 4, QStringLiteral("CR_h.DDD"),
             {}, 2);

    TArchivKalender k;
    k.Aufbauen(Dt(2024, 5, 1), Dt(2024, 5, 31));
    TArchivKalenderLader lader(&m_connection);
    ASSERT_TRUE(lader.loadData(Karte(7), k)) << lader.Fehler.toStdString();

    struct Erwartet
    {
        double tag;
        const char *text;
        std::uint32_t farbe;
    };
    // 15 and 16 May belong to the rows that must stay out, so they keep the plain weekday grey; 18
    // May is a Saturday without data and keeps the weekend grey.
    for (const Erwartet &e : std::vector<Erwartet>{{Dt(2024, 5, 6), "", 0x808000},
                                                   {Dt(2024, 5, 7), "", 0xFFFF00},
                                                   {Dt(2024, 5, 8), "", 0x008080},
                                                   {Dt(2024, 5, 9), "", 0x008000},
                                                   {Dt(2024, 5, 10), "M", 0x00FFFF},
                                                   {Dt(2024, 5, 13), "S", 0x808080},
                                                   {Dt(2024, 5, 14), "M", 0x808000},
                                                   {Dt(2024, 5, 15), "", 0xE6E6E6},
                                                   {Dt(2024, 5, 16), "", 0xE6E6E6},
                                                   {Dt(2024, 5, 18), "", 0xD6D6D6}}) {
        SCOPED_TRACE(DatumToStr(e.tag).toStdString());
        const TArchivZelle *z = Zelle(k, e.tag);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->Text, QLatin1String(e.text));
        EXPECT_EQ(z->Farbe, e.farbe);
    }
    const TArchivZelle *sb = Zelle(k, Dt(2024, 5, 13));
    // Tag is empty for a day without data, so it is checked before the lines below dereference it.
    ASSERT_TRUE(sb->Tag);
    const auto scheiben = Schaublaetter(*sb->Tag);
    ASSERT_EQ(scheiben.size(), 1u);
    EXPECT_EQ(scheiben[0].ID, 1);
    EXPECT_EQ(ZeitToStr(scheiben[0].Beginn), QStringLiteral("06:00"));
    EXPECT_EQ(ZeitToStr(scheiben[0].Ende), QStringLiteral("15:30"));
    const TTagesdetails d = Tagesdetails(sb->Tag.get(), 0, sb->Text, sb->Tag->Dateiliste.isEmpty(),
                                         false, 21, QLatin1Char('\n'));
    EXPECT_EQ(d.Wochentag, QStringLiteral("Montag")); // 13 May 2024
    EXPECT_EQ(d.Hinweis, QStringLiteral("Schaublatt Scanner"));

    const TArchivZelle *gruen = Zelle(k, Dt(2024, 5, 9));
    const TTagesdetails g =
        Tagesdetails(gruen->Tag.get(), 0, gruen->Text, false, false, 21, QLatin1Char('\n'));
    // The order in which the day lists its files is not part of the check, so the names are sorted
    // first. The prefix before the colon tells the source of each file.
    QStringList zeilen = g.Dateien.split(QLatin1Char('\n'));
    zeilen.sort();
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("CR:CR_d.DDD"), QStringLiteral("M:M_e.DDD")}));
    EXPECT_TRUE(g.Hinweis.isEmpty());
    // The span covers both rows of the day: it begins with the reader row at 08:00 and ends with
    // the vehicle-unit row at 11:00.
    EXPECT_EQ(g.Von, DatumZeitTeileToStr(dztDatumZeit, Dt(2024, 5, 9, 8)));
    EXPECT_EQ(g.Bis, DatumZeitTeileToStr(dztDatumZeit, Dt(2024, 5, 9, 11)));
}

// A vehicle: a download over midnight fills two cells; an S-file alone draws the day blue and
// shows the legend; GPS and edited data set their flags; marks come before the day data.
TEST_P(ShowArchivDB, VehicleDaysSFilesGpsAndEdits)
{
    TagZeile(1, 100, 0, 3, Dt(2024, 5, 6, 22), Dt(2024, 5, 7, 2), 8, QStringLiteral("M_x.DDD"));
    TagZeile(2, 100, 0, 3, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 7, QStringLiteral("M_y.DDD"));
    SDatei(50, 3, Dt(2024, 5, 20, 8), Dt(2024, 5, 20, 12), QStringLiteral("S_1.DDD"));
    GPS(1, 0, 3, 900, Dt(2024, 5, 21, 6), Dt(2024, 5, 21, 7));
    Edit(1, 2, 0, 3, Dt(2024, 5, 22, 6), Dt(2024, 5, 22, 7));
    // A vehicle-unit row dated outside the grid, one ending before it begins.
    TagZeile(4, 100, 0, 3, Dt(2024, 7, 1, 8), Dt(2024, 7, 1, 9), 8, QStringLiteral("M_out.DDD"));
    // Its end lies an hour before its begin. Splitting such a record gives no piece, so 23 May
    // must end up without a day object.
    TagZeile(5, 100, 0, 3, Dt(2024, 5, 23, 9), Dt(2024, 5, 23, 8), 8, QStringLiteral("M_neg.DDD"));

    TArchivKalender k;
    k.Aufbauen(Dt(2024, 5, 1), Dt(2024, 5, 31));
    TArchivKalenderParameter p = Fahrzeug(3);
    // Lies on a day that also has downloads, so mark and day data meet in one cell. The due date
    // below falls on a day without data, where the red of the mark has to survive the loading.
    p.Daten.LetzteAktivitaet = Dt(2024, 5, 7, 9);
    p.Daten.ArchivFaellig = Dt(2024, 5, 30);
    TArchivKalenderLader lader(&m_connection);
    ASSERT_TRUE(lader.loadData(p, k)) << lader.Fehler.toStdString();

    // The download over midnight fills 6 and 7 May; with the second download the 7th holds two
    // files: green, and the day data set the colour again after the mark "A".
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 6))->Farbe, 0xFFFF00u);
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 7))->Farbe, 0x008000u);
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 7))->Text, QStringLiteral("A"));
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 7))->Tag->AnzahlDateien, 2);
    // The download over midnight ends at 02:00 on the 7th and must not reach into the 8th.
    EXPECT_FALSE(Zelle(k, Dt(2024, 5, 8))->Tag);
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 30))->Text, QStringLiteral("!"));
    EXPECT_EQ(Zelle(k, Dt(2024, 5, 30))->Farbe, 0xFF0000u);
    EXPECT_TRUE(lader.SDateienGefunden);
    const TArchivZelle *s = Zelle(k, Dt(2024, 5, 20));
    EXPECT_EQ(s->Farbe, 0x0000FFu);
    ASSERT_TRUE(s->Tag);
    EXPECT_EQ(s->Tag->AnzahlDateien, 0) << "S-files are listed, not counted";
    const TArchivZelle *gps = Zelle(k, Dt(2024, 5, 21));
    ASSERT_TRUE(gps->Tag);
    EXPECT_TRUE(gps->Tag->Slots[TObjTag::SlotGPS].Vorhanden);
    // The slot carries the device number given to GPS() above, not the number of the row.
    EXPECT_EQ(gps->Tag->Slots[TObjTag::SlotGPS].ID, 900);
    EXPECT_EQ(Tagesdetails(gps->Tag.get(), 0, gps->Text, true, true, 21, QLatin1Char('\n')).Hinweis,
              QStringLiteral("Für diesen Tag liegen nur GPS- und/oder D8-Daten vor"));
    const TArchivZelle *edit = Zelle(k, Dt(2024, 5, 22));
    ASSERT_TRUE(edit->Tag);
    EXPECT_TRUE(edit->Tag->Slots[TObjTag::SlotManuell].Vorhanden);
    EXPECT_FALSE(Zelle(k, Dt(2024, 5, 23))->Tag);
}

// Local display in Central European summer time: a download at 23:30 UTC lies on the next day;
// other times stay where they are stored.
TEST_P(ShowArchivDB, LocalTimeShiftsDownloadsButNeverOtherTimes)
{
    // In July this zone is two hours ahead of UTC, so 10 July 23:30 to 23:50 becomes 11 July 01:30
    // to 01:50 and the whole record moves one cell on. The zone is set before any load, so the
    // result does not depend on the machine's own setting.
    TestSupport::TimeZoneGuard zone("Europe/Berlin");
    TagZeile(1, 300, 7, 0, Dt(2024, 7, 10, 23, 30), Dt(2024, 7, 10, 23, 50), 4,
             QStringLiteral("CR_a.DDD"));
    // Has the same clock time as the download, so only its record kind 400 can explain why it
    // stays on 12 July in both runs.
    TagZeile(2, 400, 7, 0, Dt(2024, 7, 12, 23, 30), Dt(2024, 7, 12, 23, 50));
    for (const bool lokal : {false, true}) {
        SCOPED_TRACE(lokal ? "local" : "UTC");
        TArchivKalender k;
        k.Aufbauen(Dt(2024, 7, 1), Dt(2024, 7, 31));
        TArchivKalenderParameter p = Karte(7);
        p.Lokal = lokal;
        TArchivKalenderLader lader(&m_connection);
        ASSERT_TRUE(lader.loadData(p, k)) << lader.Fehler.toStdString();
        // Exactly one of the two cells holds the download: the 10th in UTC, the 11th in local
        // time. Checking both also rules out that it appears twice.
        EXPECT_EQ(bool(Zelle(k, Dt(2024, 7, 10))->Tag), !lokal);
        EXPECT_EQ(bool(Zelle(k, Dt(2024, 7, 11))->Tag), lokal);
        ASSERT_TRUE(Zelle(k, Dt(2024, 7, 12))->Tag);
        EXPECT_EQ(Zelle(k, Dt(2024, 7, 12))->Text, QStringLiteral("M"));
        EXPECT_FALSE(Zelle(k, Dt(2024, 7, 13))->Tag);
        if (lokal) { // 01:30 CEST
            EXPECT_NEAR(Zelle(k, Dt(2024, 7, 11))->Tag->Beginn, Dt(2024, 7, 11, 1, 30), EinsMs);
        }
    }
}

// Stored copies are written under a bare name into the user's temporary folder and removed
// again; a name with a folder or "..", and an empty copy, keep the stored name.
TEST_P(ShowArchivDB, StoredCopiesGoIntoTheTempFolderOnlyUnderABareName)
{
    const QByteArray inhalt("DDD-INHALT");
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_gut.DDD"),
             inhalt);
    TagZeile(2, 300, 7, 0, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 4,
             QStringLiteral("../../boese.DDD"), inhalt);
    TagZeile(3, 300, 7, 0, Dt(2024, 5, 8, 8), Dt(2024, 5, 8, 9), 4, QStringLiteral("sub/x.DDD"),
             inhalt);
    TagZeile(4, 300, 7, 0, Dt(2024, 5, 9, 8), Dt(2024, 5, 9, 9), 4, QStringLiteral("CR_leer.DDD"),
             QByteArray(""));
    TagZeile(5, 300, 7, 0, Dt(2024, 5, 10, 8), Dt(2024, 5, 10, 9), 4,
             QStringLiteral("CR_ohne.DDD"));

    const QString temp = GetTempVerzeichnis(m_benutzer);
    const QString archiv = ExpandArchivPfad(QStringLiteral("archiv/m0001/"));
    // Mode 0 writes no copies and lists the path in the archive. Modes 1 and 2 must give the same
    // results here, so they share the checks below.
    for (const int modus : {0, 1, 2}) {
        SCOPED_TRACE(modus);
        // Made anew for each mode, so that Geschrieben lists the copies of this pass alone. It is
        // declared before the loader, which holds a pointer to it, and so outlives it.
        TTempKopien kopien(m_benutzer);
        TArchivKalender k;
        k.Aufbauen(Dt(2024, 5, 1), Dt(2024, 5, 31));
        TArchivKalenderParameter p = Karte(7);
        p.Speichermodus = modus;
        TArchivKalenderLader lader(&m_connection);
        lader.Kopien = &kopien;
        ASSERT_TRUE(lader.loadData(p, k)) << lader.Fehler.toStdString();
        // Path of the first file of a day, or an empty string if the day lists none. It
        // dereferences cell and day unchecked and fits only days that have a row above.
        const auto datei = [&](double tag) {
            const auto d = ArchivAnzeige::Dateien(*Zelle(k, tag)->Tag);
            return d.empty() ? QString() : d.front().Pfad;
        };
        const QString gut = datei(Dt(2024, 5, 6));
        if (modus == 0) {
            EXPECT_EQ(gut, AddBackslash(archiv) + QStringLiteral("CR_gut.DDD"));
            EXPECT_TRUE(kopien.Geschrieben().isEmpty());
            continue;
        }
        EXPECT_EQ(gut, temp + QStringLiteral("CR_gut.DDD"));
        QFile f(gut);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inhalt);
        // Closed before Aufraeumen has to delete the file; on Windows a file that is still open
        // could not be removed.
        f.close();
        EXPECT_EQ(datei(Dt(2024, 5, 7)), AddBackslash(archiv) + QStringLiteral("../../boese.DDD"));
        EXPECT_EQ(datei(Dt(2024, 5, 8)), AddBackslash(archiv) + QStringLiteral("sub/x.DDD"));
        EXPECT_EQ(datei(Dt(2024, 5, 9)), AddBackslash(archiv) + QStringLiteral("CR_leer.DDD"));
        EXPECT_EQ(datei(Dt(2024, 5, 10)), AddBackslash(archiv) + QStringLiteral("CR_ohne.DDD"));
        // One of the five rows leads to a copy. The other four fall back to the archive path with
        // the stored name, whether their name has a folder part, their copy is empty or they have
        // none.
        EXPECT_EQ(kopien.Geschrieben(), QStringList{gut});
        EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("../../boese.DDD"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("../boese.DDD"))));
        kopien.Aufraeumen();
        EXPECT_FALSE(QFileInfo::exists(gut));
    }
}

// The export of a stored copy writes only under a bare name inside the temporary folder.
TEST_P(ShowArchivDB, ExportOfAStoredCopyRefusesFolderNames)
{
    const QByteArray inhalt("DDD-INHALT");
    struct Fall
    {
        const char *name;
        bool geschrieben;
    };
    // Serves as row number, as day in May and, raised by 1000, as the key of the archive file: the
    // third pass stores its row on 3 May and reads file 1003.
    int id = 1;
    for (const Fall &f : std::vector<Fall>{{"CR_gut.DDD", true},
                                           {"../../boese.DDD", false},
                                           {"..\\boese2.DDD", false},
                                           {"sub/x.DDD", false},
                                           {"..", false}}) {
        SCOPED_TRACE(f.name);
        TagZeile(id, 300, 7, 0, Dt(2024, 5, id, 8), Dt(2024, 5, id, 9), 4,
                 QString::fromUtf8(f.name), inhalt);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT Dateiname, DTCODatei FROM ARCHIVDATEIEN WHERE ID = :I"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(1000 + id);
        ASSERT_TRUE(q.Open());
        // The export reads name and content from the opened query. The second argument comes back
        // unchanged when the name is refused, which is how the test tells the two outcomes apart.
        const QString ergebnis = ExportDTCODateiTemp(m_benutzer, QStringLiteral("STANDARD"), q);
        if (f.geschrieben) {
            EXPECT_EQ(ergebnis, GetTempVerzeichnis(m_benutzer) + QString::fromUtf8(f.name));
        } else {
            EXPECT_EQ(ergebnis, QStringLiteral("STANDARD"));
        }
        ++id;
    }
    EXPECT_FALSE(
        QFileInfo::exists(GetTempVerzeichnis(m_benutzer) + QStringLiteral("../../boese.DDD")));
    EXPECT_FALSE(
        QFileInfo::exists(GetTempVerzeichnis(m_benutzer) + QStringLiteral("../boese2.DDD")));
    // Lists folders as well as files, so a created "sub" would show up too. It also covers systems
    // on which a backslash is an ordinary character and "..\boese2.DDD" would be a file inside the
    // folder.
    EXPECT_EQ(QDir(GetTempVerzeichnis(m_benutzer))
                  .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("CR_gut.DDD")});
}

// The real vehicle-unit download archived by the archiving: every day row it wrote is a yellow
// cell listing the archived file.
TEST_P(ShowArchivDB, ShowsTheDaysOfAnArchivedDownload)
{
    const QString quelle = writeOut(QStringLiteral("download.ddd"),
                                    ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")));
    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, quelle));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    // The archiving assigns the vehicle's ID, so it is looked up by the VIN; the check below stops
    // the test if no vehicle was stored.
    const int id = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE WHERE VIN = :V"),
                          {QStringLiteral("LZYTCTE60F1047099")});
    ASSERT_GT(id, 0);
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT Datum FROM TAGE WHERE ID_Fahrzeug = :I AND Satzart = 100 "
                            "ORDER BY Datum"));
    q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
    ASSERT_TRUE(q.Open());
    std::vector<double> tage;
    for (; !q.Eof(); q.Next())
        tage.push_back(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    ASSERT_FALSE(tage.empty());
    // The download of 7 September 2022 covers days up to that date.
    EXPECT_LE(tage.back(), Dt(2022, 9, 7));

    TArchivKalender k;
    // 700 days before 7 September 2022 is 7 October 2020, so the grid runs from October 2020 to
    // September 2022: 24 month rows, within the limit of 36.
    k.Aufbauen(Dt(2022, 9, 7) - 700, Dt(2022, 9, 30));
    ASSERT_LE(k.Zeilen() - 1, 36);
    TArchivKalenderLader lader(&m_connection);
    ASSERT_TRUE(lader.loadData(Fahrzeug(id), k)) << lader.Fehler.toStdString();
    int gezeigt = 0;
    for (const double t : tage) {
        const TArchivZelle *z = Zelle(k, t);
        // The archived days may reach further back than the grid; such a day has no cell and is
        // passed over.
        if (!z)
            continue; // before the grid
        ++gezeigt;
        SCOPED_TRACE(DatumToStr(t).toStdString());
        ASSERT_TRUE(z->Tag);
        EXPECT_EQ(z->Farbe, 0xFFFF00u);
        const auto dateien = ArchivAnzeige::Dateien(*z->Tag);
        ASSERT_EQ(dateien.size(), 1u);
        EXPECT_EQ(dateien[0].Herkunft, 8);
        EXPECT_EQ(QFileInfo(dateien[0].Pfad).fileName(),
                  QStringLiteral("M_20220907_100925_E-5104JNL_LZYTCTE60F1047099.DDD"));
        EXPECT_TRUE(QFileInfo::exists(dateien[0].Pfad)) << dateien[0].Pfad.toStdString();
    }
    // Without this the test would pass even if all the days had been skipped and no cell had been
    // looked at.
    EXPECT_GT(gezeigt, 0);
}

} // namespace
