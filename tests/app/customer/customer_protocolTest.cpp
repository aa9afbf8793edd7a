/*
 * Checks the customer day protocols and the odometer lookup behind them with events built by hand
 * in March 2027. Events pass through SplitEreignisNachTagen, which cuts them at midnight, and each
 * piece goes to a protocol object that fills day rows and a grid in parallel. A protocol needs its
 * grid initialised first, then the pieces in order, then Abschliessen before rows or cells are
 * read. The vehicle unit tests instead load card and midnight records, index them and ask for
 * kilometres per card, slot and day. The last test compares the origin texts offered by two
 * customer windows.
 */
#include "customer_protocol.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"
#include "fo_TagesprotokollFahrerTennfeld_logic.h"
#include "vehicle_unit_days.h"

#include "c1030c.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// 2027-03-07 is a Sunday, 2027-03-08 a Monday.
TDateTime at(int d, int h, int m = 0)
{
    // Day 1 is Monday, 1 March, and addDays lets d run past the end of the month. The time is
    // added as a fraction of a day, so at(1, 21, 30) is midnight plus 1290 / 1440.
    return QDateTimeToDateTime(QDateTime(QDate(2027, 3, 1).addDays(d - 1), QTime(0, 0))) +
           (h * 60 + m) / 1440.0;
}

// Builds an event of one fixed driver, so a test varies just type, times and card. Dauer is
// derived from the two times and must be set again if a caller changes Beginn or Ende afterwards.
// Zahl1, Gruppe1, KM and Uebernahmetext keep their defaults until a test sets them.
TRecUniEreignis event(int typ, TDateTime beginn, TDateTime ende, const char *karte = "DF1")
{
    TRecUniEreignis e;
    e.Kartennummer = QString::fromLatin1(karte);
    e.Nachname = QStringLiteral("Alpha");
    e.Vorname = QStringLiteral("Anna");
    e.PersonalNr = QStringLiteral("P1");
    e.Typ = typ;
    e.Beginn = beginn;
    e.Ende = ende;
    e.Dauer = TruncToMinute(false, ende - beginn);
    e.Herkunft = 3;
    return e;
}

int minutes(TDateTime d)
{
    // Rounding is needed because most minutes have no exact binary fraction of a day: a product
    // just under 120 would be cut to 119 by a plain cast.
    return int(std::llround(d * 1440.0));
}

/** The Brackwell rows of events given in order (cut at midnight as the window cuts them). */
struct Brackwell
{
    explicit Brackwell(const std::vector<TRecUniEreignis> &events,
                       std::function<bool(int, TDateTime)> feiertag = {},
                       BrackwellFeiertage regeln = {})
    {
        // The holiday callback and rules are set before the first piece is added, since the
        // holiday minutes are worked out from them.
        p.IsFeiertag = std::move(feiertag);
        p.Feiertage = regeln;
        BrackwellProtocol::InitGrid(grid);
        for (const TRecUniEreignis &e : events)
            SplitEreignisNachTagen(e, false, [&](const TRecUniEreignis &piece) {
                p.AddTageswertTeil(piece, &grid);
                return true;
            });
        p.Abschliessen(&grid);
    }
    // Counts from 0 without the heading, so row(0) belongs to grid row 1. An index past the last
    // day row throws instead of reading beyond the container.
    const TRecSpesenTageswert &row(int i) const { return p.Tageswerte().at(std::size_t(i))->Rec; }
    BrackwellProtocol p;
    THStringGrid grid;
};

} // namespace

TEST(CustomerDayPieces, EventsSplitAtTheNextMidnightExclusive)
{
    // Each pair holds the minutes of a piece and its day offset from day 1: 22:00 to 06:00 must
    // give (120, 0) and (360, 1).
    std::vector<std::pair<int, int>> stuecke;
    SplitEreignisNachTagen(event(3, at(1, 22), at(2, 6)), false, [&](const TRecUniEreignis &p) {
        stuecke.push_back({minutes(p.Dauer), int(std::llround(p.Datum - at(1, 0)))});
        return true;
    });
    ASSERT_EQ(stuecke.size(), 2u);
    EXPECT_EQ(stuecke[0], std::make_pair(120, 0)); // 22:00-24:00 counts 2:00
    EXPECT_EQ(stuecke[1], std::make_pair(360, 1));
    // An event ending exactly at midnight is one piece.
    int anzahl = 0;
    // An end at 24:00 must not produce a second piece of zero length, which would open an empty
    // row for the following day.
    SplitEreignisNachTagen(event(3, at(1, 20), at(2, 0)), false, [&](const TRecUniEreignis &) {
        ++anzahl;
        return true;
    });
    EXPECT_EQ(anzahl, 1);
}

TEST(BrackwellExpenses, NightSundayHolidayRestAndStandbyRules)
{
    // Each case builds its own protocol and reads one field of one row. The limits are tested from
    // both sides: a night rest counts as short above 15 and below 60 minutes, so 16 and 59 count
    // while 15 and 60 give 0. Night standby is short below 120 minutes, so 119 counts and 120 does
    // not. Work from 21:30 to 03:00 gives 150 minutes up to midnight and 180 after it; the 180 go
    // to the continued night work, and the supplement of day 2 stays 0.
    const struct Case
    {
        const char *name;
        std::vector<TRecUniEreignis> events;
        int row;
        // A pointer to member lets one table check different duration fields with the same loop.
        TDateTime TRecSpesenTageswert::*field;
        int expected; // minutes
        // Only the two holiday cases set this. With the same answer from the callback, Sunday the
        // 7th yields 0 minutes of holiday work and Monday the 8th yields 120.
        bool feiertag = false;
    } cases[] = {
        // Work 21:30 to 03:00: the first day to midnight, the second continued.
        {"night work day 1",
         {event(2, at(1, 21, 30), at(2, 3))},
         0,
         &TRecSpesenTageswert::NachtArbeit,
         150},
        {"no 0-4 on day 1",
         {event(2, at(1, 21, 30), at(2, 3))},
         0,
         &TRecSpesenTageswert::NachtFortgesetzt,
         0},
        {"night work day 2",
         {event(2, at(1, 21, 30), at(2, 3))},
         1,
         &TRecSpesenTageswert::NachtArbeit,
         180},
        {"0-4 on day 2",
         {event(2, at(1, 21, 30), at(2, 3))},
         1,
         &TRecSpesenTageswert::NachtFortgesetzt,
         180},
        {"supplement day 2",
         {event(2, at(1, 21, 30), at(2, 3))},
         1,
         &TRecSpesenTageswert::NachtZuschlag,
         0},
        {"supplement day 1",
         {event(2, at(1, 21, 30), at(2, 3))},
         0,
         &TRecSpesenTageswert::NachtZuschlag,
         150},
        // 05:00-21:00 touches both night windows: 06:00 - 05:00 and 21:00 - 20:00.
        {"both windows",
         {event(2, at(1, 5), at(1, 21))},
         0,
         &TRecSpesenTageswert::NachtArbeit,
         120},
        {"rest 15 min",
         {event(0, at(1, 22), at(1, 22, 15))},
         0,
         &TRecSpesenTageswert::NachtRuheKurz,
         0},
        {"rest 16 min",
         {event(0, at(1, 22), at(1, 22, 16))},
         0,
         &TRecSpesenTageswert::NachtRuheKurz,
         16},
        {"rest 59 min",
         {event(0, at(1, 22), at(1, 22, 59))},
         0,
         &TRecSpesenTageswert::NachtRuheKurz,
         59},
        {"rest 60 min",
         {event(0, at(1, 22), at(1, 23))},
         0,
         &TRecSpesenTageswert::NachtRuheKurz,
         0},
        {"standby 120 night",
         {event(1, at(1, 21), at(1, 23))},
         0,
         &TRecSpesenTageswert::NachtBereitschaft,
         120},
        {"standby 120 not short",
         {event(1, at(1, 21), at(1, 23))},
         0,
         &TRecSpesenTageswert::NachtBereitschaftKurz,
         0},
        {"standby 119 short",
         {event(1, at(1, 21), at(1, 22, 59))},
         0,
         &TRecSpesenTageswert::NachtBereitschaftKurz,
         119},
        {"Sunday standby 3 h",
         {event(1, at(7, 10), at(7, 13))},
         0,
         &TRecSpesenTageswert::SonntagBereitschaft1,
         0},
        {"Sunday standby 1 h",
         {event(1, at(7, 10), at(7, 11))},
         0,
         &TRecSpesenTageswert::SonntagBereitschaft1,
         60},
        {"Sunday standby 1 h under 2",
         {event(1, at(7, 10), at(7, 11))},
         0,
         &TRecSpesenTageswert::SonntagBereitschaft2,
         60},
        {"Sunday driving",
         {event(3, at(7, 8), at(7, 12))},
         0,
         &TRecSpesenTageswert::SonntagLenken,
         240},
        {"Sunday holiday is Sunday",
         {event(2, at(7, 8), at(7, 10))},
         0,
         &TRecSpesenTageswert::FeiertagArbeit,
         0,
         true},
        {"Monday holiday",
         {event(2, at(8, 8), at(8, 10))},
         0,
         &TRecSpesenTageswert::FeiertagArbeit,
         120,
         true},
        {"Sunday short rest",
         {event(0, at(7, 12), at(7, 12, 30))},
         0,
         &TRecSpesenTageswert::SonntagRuhe,
         30},
        {"night total",
         {event(2, at(1, 4), at(1, 5)), event(0, at(1, 5), at(1, 5, 30))},
         0,
         &TRecSpesenTageswert::NachtGesamt,
         90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Brackwell b(
            c.events, [&c](int, TDateTime) { return c.feiertag; },
            BrackwellFeiertage{true, 7, 0, 0});
        // Guards the row access below. A failed ASSERT leaves the whole test function, so the
        // cases after it are not run.
        ASSERT_GT(b.p.Zeilen(), c.row);
        EXPECT_EQ(minutes(b.row(c.row).*c.field), c.expected);
    }
}

TEST(BrackwellExpenses, GroupOneNamesTheHolidayRegionAndOtherTimesCountDays)
{
    std::vector<std::pair<int, TDateTime>> gefragt;
    auto e = event(2, at(8, 8), at(8, 10));
    // The blanks around the 2 must not matter: the group still selects the last value of the
    // rules, 22, and not 11.
    e.Gruppe1 = QStringLiteral(" 2 ");
    Brackwell b(
        {e},
        [&](int region, TDateTime tag) {
            // Recording the questions shows that one piece of work asks once and with the right
            // region. Since the answer is true for 22 alone, the 120 holiday minutes also depend
            // on that choice.
            gefragt.push_back({region, tag});
            return region == 22;
        },
        BrackwellFeiertage{false, 0, 11, 22});
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(gefragt[0].first, 22); // "D_SACHSEN"
    EXPECT_EQ(minutes(b.row(0).FeiertagArbeit), 120);

    // Two vacation entries on one day: counter 2, no day mark; one sick entry marks the day.
    auto urlaub = event(5, at(9, 8), at(9, 16));
    // Zahl1 selects the kind of other time: entries with 0 are counted in SonstZeitenFlag0 and
    // belong to column 32, the entry with 1 to column 33.
    urlaub.Zahl1 = 0;
    auto urlaub2 = event(5, at(9, 16), at(9, 17));
    urlaub2.Zahl1 = 0;
    auto krank = event(5, at(10, 8), at(10, 16));
    krank.Zahl1 = 1;
    Brackwell tage({urlaub, urlaub2, krank});
    // Three entries give two rows, because both vacation entries fall on the 9th and share one.
    ASSERT_EQ(tage.p.Zeilen(), 2);
    EXPECT_EQ(tage.row(0).SonstZeitenFlag0, 2);
    EXPECT_EQ(tage.grid.Cells(32, 1), QString());
    EXPECT_EQ(tage.grid.Cells(33, 2), QStringLiteral("1"));
}

TEST(BrackwellExpenses, DurationTextsInHundredthsOfAnHour)
{
    // The digits after the colon are hundredths of an hour, cut and not rounded: 61 minutes are
    // 1.0167 hours and become " 1:01". Hours below ten get a leading blank, and hours do not wrap
    // at 24, so 1470 minutes become "24:50".
    const struct
    {
        int minuten;
        const char *text;
    } cases[] = {{510, " 8:50"}, {45, " 0:75"}, {0, " 0:00"},        {15, " 0:25"},
                 {59, " 0:98"},  {61, " 1:01"}, {1440 + 30, "24:50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minuten);
        EXPECT_EQ(FormatIndustrieDauer(c.minuten / 1440.0), QString::fromLatin1(c.text));
    }
    // Zero night work shows " 0:00", zero Sunday work stays empty.
    Brackwell b({event(2, at(1, 8), at(1, 16, 30))});
    EXPECT_EQ(b.grid.Cells(8, 1), QStringLiteral(" 8:50"));
    EXPECT_EQ(b.grid.Cells(10, 1), QStringLiteral(" 0:00"));
    EXPECT_EQ(b.grid.Cells(18, 1), QString());
    EXPECT_EQ(b.grid.Cells(5, 1).isEmpty(), false);
    EXPECT_EQ(b.grid.Cells(0, 1), QStringLiteral("P1"));
    EXPECT_EQ(b.grid.Cells(3, 1), QStringLiteral("DF1"));
}

TEST(TennfeldRows, VehicleChangesOtherTimesAndShading)
{
    TennfeldProtocol t;
    // The short name has to be in place before InitGrid, which writes it into the heading of
    // column 16.
    t.Zeitgruppen.Gruppen[2].Kuerzel = QStringLiteral("SCH");
    THStringGrid grid;
    t.InitGrid(grid);
    EXPECT_EQ(grid.Cells(16, 0), QStringLiteral("SCH"));
    EXPECT_EQ(grid.Cells(24, 0), QStringLiteral("Man"));
    // Driving event with its registration plate in Uebernahmetext, which is read back from column
    // 27, and its distance in KM, read back from column 26.
    auto fahrt = [](TDateTime b, TDateTime e, const char *kennzeichen, int km) {
        TRecUniEreignis f = event(3, b, e);
        f.Uebernahmetext = QString::fromLatin1(kennzeichen);
        f.KM = km;
        return f;
    };
    auto schulung = event(7, at(1, 13), at(1, 14));
    // Links the entry to time group 2, the one named "SCH" above, so its hour appears in column
    // 16.
    schulung.Zahl1 = 2;
    schulung.Herkunft = 9;
    const std::vector<TRecUniEreignis> events = {
        fahrt(at(1, 6), at(1, 8), "A-1", 120), fahrt(at(1, 8), at(1, 10), "B-2", 120),
        fahrt(at(1, 10), at(1, 12), "A-1", 120), schulung, fahrt(at(2, 22), at(3, 6), "A-1", 50)};
    for (const TRecUniEreignis &e : events)
        SplitEreignisNachTagen(e, false, [&](const TRecUniEreignis &piece) {
            t.AddTageswertTeil(piece, &grid);
            return true;
        });
    t.Abschliessen(&grid);
    // Three rows come from day 1, because returning to A-1 opens a new row and does not reopen the
    // first. The drive over midnight adds two more.
    ASSERT_EQ(t.Zeilen(), 5);
    EXPECT_EQ(grid.Cells(27, 1), QStringLiteral("A-1"));
    EXPECT_EQ(grid.Cells(27, 2), QStringLiteral("B-2"));
    EXPECT_EQ(grid.Cells(27, 3), QStringLiteral("A-1"));
    // The other time joins the row current at its time: the third, 10:00 to 14:00.
    EXPECT_EQ(grid.Cells(6, 3), QStringLiteral("10:00"));
    EXPECT_EQ(grid.Cells(7, 3), QStringLiteral("14:00"));
    EXPECT_EQ(grid.Cells(16, 3), QStringLiteral(" 1:00"));
    EXPECT_EQ(grid.Cells(24, 3), QStringLiteral(" 1:00")); // "Man"
    EXPECT_EQ(grid.Cells(25, 3), QStringLiteral(" 3:00")); // driving 2:00 + group 2
    EXPECT_EQ(grid.Cells(26, 3), QStringLiteral("120"));
    // 22:00-06:00: 2:00 on the first row, 6:00 on the second.
    EXPECT_EQ(grid.Cells(12, 4), QStringLiteral(" 2:00"));
    // A piece that reaches midnight shows 23:59 as its end, yet its duration stays the full 2:00.
    EXPECT_EQ(grid.Cells(7, 4), QStringLiteral("23:59"));
    EXPECT_EQ(grid.Cells(12, 5), QStringLiteral(" 6:00"));
    // Silver: the first row's name and date cells; a new day of the same month is white.
    const QColor silber(192, 192, 192);
    EXPECT_EQ(grid.GetCell(0, 1)->Color, silber);
    EXPECT_EQ(grid.GetCell(4, 1)->Color, silber);
    // The second row repeats the driver of the first, so its name cell is not shaded.
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(Qt::white));
    EXPECT_EQ(grid.GetCell(4, 4)->Color, QColor(Qt::white));
    EXPECT_EQ(t.Sprungliste().size(), 1u);
    // Index 2 counts from 0 and is the third grid row. Summe is indexed by event type, so entry 7
    // holds the 60 minutes of the training.
    EXPECT_EQ(t.Tageswerte()[2]->Rec.Summe[7].Dauer * 1440, 60);
}

namespace {

std::unique_ptr<TDTCO_Obj_Kartensteckdaten>
steckung(const QString &nummer, int slot, TDateTime rein, int kmRein, TDateTime raus, int kmRaus)
{
    // Card type and nation are fixed and must equal those in the test's TDTCO_Rec_CardIdent,
    // because the lookup key is built from type, nation and number together.
    auto s = std::make_unique<TDTCO_Obj_Kartensteckdaten>();
    s->Karte.Kartentyp = 1;
    s->Karte.Nation = 13;
    s->Karte.Nummer = nummer;
    s->Steckplatz = std::uint8_t(slot);
    s->Einsteckzeit = rein;
    s->KmEinstecken = kmRein;
    s->Entnahmezeit = raus;
    s->KmEntnahme = kmRaus;
    return s;
}

std::unique_ptr<TDTCO_Obj_Header_NullUhrDaten> mitternacht(TDateTime tag, int km)
{
    auto h = std::make_unique<TDTCO_Obj_Header_NullUhrDaten>();
    h->Datum = tag;
    h->KmMitternacht = km;
    return h;
}

} // namespace

TEST(VehicleUnitDistances, InsertionPeriodsAndMidnightOdometers)
{
    VehicleUnitDays fe;
    // The records go into the store inside fe through this reference, so the indexing further down
    // sees them.
    TObjDTCO &dtco = fe.GetDTCO();
    // Day 2 ends with 1400 km, day 3 with 1700, day 4 with 2000 (the header of a day is its
    // end odometer, the day before's header its start).
    dtco.AddObjekt(mitternacht(at(2, 0), 1400));
    dtco.AddObjekt(mitternacht(at(3, 0), 1700));
    dtco.AddObjekt(mitternacht(at(4, 0), 2000));
    // Card A: 06:00-18:00 on day 1 with 1000 and 1250; evening of day 2 to 10:00 of day 3.
    dtco.AddObjekt(steckung(QStringLiteral("A0000000000001"), 0, at(1, 6), 1000, at(1, 18), 1250));
    dtco.AddObjekt(steckung(QStringLiteral("A0000000000001"), 0, at(2, 19), 1380, at(3, 10), 1550));
    // Card B: inserted on day 4 at 07:00, still inserted at midnight.
    dtco.AddObjekt(steckung(QStringLiteral("B0000000000001"), 1, at(4, 7), 1750, at(9, 0), 2600));
    // Runs after the last record is added and before the first distance is asked for.
    fe.IndexiereDatensaetze();
    TDTCO_Rec_CardIdent a;
    a.Kartentyp = 1;
    a.Nation = 13;
    a.Nummer = QStringLiteral("A0000000000001");
    TDTCO_Rec_CardIdent b = a;
    b.Nummer = QStringLiteral("B0000000000001");
    const QString ka = GetKartenSchluessel(a), kb = GetKartenSchluessel(b);
    // The distance is that of the card's insertion period within the day, not of the activity
    // alone: 08:00 to 09:00 on day 1 gives 1250 - 1000 = 250. A card inserted the day before
    // starts at the previous midnight value, 1400. The end is the withdrawal value if the card was
    // withdrawn by the end of the activity, otherwise the midnight value: 150 km up to 10:00 on
    // day 3, but 300 km up to 08:00. A wrong slot or an unknown card gives 0.
    const struct
    {
        const char *name;
        int slot;
        QString key;
        int tag;
        TDateTime von, bis;
        int km;
    } cases[] = {
        {"same day period", 0, ka, 1, at(1, 8), at(1, 9), 250},
        {"withdrawn during the activity", 0, ka, 3, at(3, 8), at(3, 10), 1550 - 1400},
        {"before the withdrawal", 0, ka, 3, at(3, 6), at(3, 8), 1700 - 1400},
        {"still inserted at midnight", 1, kb, 4, at(4, 9), at(4, 12), 2000 - 1750},
        {"other slot", 0, kb, 4, at(4, 9), at(4, 12), 0},
        {"other card", 0, QStringLiteral("nobody"), 1, at(1, 8), at(1, 9), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fe.GetFEKmTag(c.slot, c.key, at(c.tag, 0), c.von, c.bis), c.km);
    }
    // The time of day is ignored, so 15:00 on day 3 finds that day's header. A day without a
    // header gives 0.
    EXPECT_EQ(fe.GetNullUhrKM(at(3, 15)), 1700);
    EXPECT_EQ(fe.GetNullUhrKM(at(5, 0)), 0);
}

TEST(CustomerOrigins, EachWindowOffersItsOrigins)
{
    auto texte = [](CustomerWindow w) {
        QStringList out;
        for (const TRecFahrerHerkunft *h : CustomerHerkuenfte(w))
            out << QString::fromUtf8(h->Text);
        return out;
    };
    // Compares the whole list, so order counts as well as content.
    EXPECT_EQ(texte(CustomerWindow::Brackwell),
              (QStringList{"Fahrerkartendaten von der Fahrzeugeinheit",
                           "Fahrerkartendaten vom Kartenleser",
                           "Alle Fahrerkartendaten von FE und Kartenleser", "Fahrerschaublattdaten",
                           "Alle Fahrerdaten"}));
    const QStringList tennfeld = texte(CustomerWindow::Tennfeld);
    // Stops the test before the fixed positions 3 and 5 are read from a shorter list.
    ASSERT_EQ(tennfeld.size(), 7);
    EXPECT_EQ(tennfeld[3], QStringLiteral("Fahrerdaten von FE-Download"));
    EXPECT_EQ(tennfeld[5], QStringLiteral("Fahrerdaten sonstige Zeiten (manuell)"));
}
