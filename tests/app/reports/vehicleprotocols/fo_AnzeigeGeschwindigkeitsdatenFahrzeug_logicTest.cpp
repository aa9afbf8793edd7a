// The speed runs of the vehicle speed data window without a window or database. The downloads
// are built byte by byte along Annex IB Appendix 7 (TREP 01 overview, TREP 02 activities with
// the card insertion records, TREP 04 detailed speed: one block per minute, one speed in km/h
// per second), so every expected run and distance follows from the bytes written here.
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "tu_hlib.h"
#include "un_DTCO.h"

#include <gtest/gtest.h>

namespace {

constexpr TDateTime Sec = 1.0 / 86400;

/** A minute of detailed speed: (seconds, km/h) pairs that add up to 60. */
using Minute = std::pair<QDateTime, std::vector<std::pair<int, int>>>;

QByteArray download(const std::vector<Minute> &minuten, const QList<TIWRecord> &karten = {})
{
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 5, 1), Utc(2023, 5, 1)));
    b.Bytes(Tagesblock(QDate(2023, 3, 10), karten, {Wechsel(0, 3, 0)}));
    b.U8(0x76).U8(0x04).U16(int(minuten.size()));
    for (const auto &[start, teile] : minuten) {
        b.Zeit(start.date().year(), start.date().month(), start.date().day(), start.time().hour(),
               start.time().minute(), start.time().second());
        for (const auto &[sekunden, kmh] : teile)
            b.Fuellung(sekunden, char(kmh));
    }
    b.Signatur();
    return b;
}

std::unique_ptr<TObjDTCO> laden(const QByteArray &bytes)
{
    auto dtco = std::make_unique<TObjDTCO>();
    dtco->SetSignaturPruefung(false);
    EXPECT_TRUE(dtco->LoadFromBytes(bytes));
    dtco->BuildLists(1);
    return dtco;
}

const SpeedRunVehicle kFahrzeug{QStringLiteral("WDB12345678901234"), 13,
                                QStringLiteral("B-DV 100")};

double sekundenSeit(TDateTime t, const QDateTime &bezug)
{
    return (t - QDateTimeToDateTime(bezug)) / Sec;
}

} // namespace

// Segments at or above the threshold (90 km/h itself included) become runs; equal speeds that
// touch merge, also across two minute blocks; the distance is speed times duration.
TEST(VehicleSpeedRuns, ThresholdMergeAndDistance)
{
    const QDateTime t0 = Utc(2023, 3, 10, 10, 0, 0);
    const auto dtco = laden(
        download({{t0, {{20, 89}, {10, 90}, {10, 95}, {20, 90}}}, {t0.addSecs(60), {{60, 90}}}}));
    const auto laeufe = ExtractSpeedRuns(*dtco, kFahrzeug, 0, 1e6, 90, false);
    ASSERT_EQ(laeufe.size(), 3u);
    const struct
    {
        int kmh, von, bis;
    } erwartet[] = {{90, 20, 30}, {95, 30, 40}, {90, 40, 120}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(laeufe[i].Geschwindigkeit, erwartet[i].kmh);
        EXPECT_NEAR(sekundenSeit(laeufe[i].Beginn, t0), erwartet[i].von, 1e-3);
        EXPECT_NEAR(sekundenSeit(laeufe[i].Ende, t0), erwartet[i].bis, 1e-3);
        EXPECT_EQ(laeufe[i].VIN, kFahrzeug.VIN);
    }
    TObjGeschwindigkeitsEreignis lauf;
    lauf.AssignRec(laeufe[2]);
    EXPECT_EQ(lauf.Strecke, 2000); // 90 km/h for 80 s
    // A threshold of 96 lists nothing; a vehicle without VIN gets no runs.
    EXPECT_TRUE(ExtractSpeedRuns(*dtco, kFahrzeug, 0, 1e6, 96, false).empty());
    EXPECT_TRUE(ExtractSpeedRuns(*dtco, SpeedRunVehicle{}, 0, 1e6, 90, false).empty());
    // Bounds: a segment counts when its start or its end lies inside; later ones end the walk.
    const TDateTime t = QDateTimeToDateTime(t0);
    const auto mitte = ExtractSpeedRuns(*dtco, kFahrzeug, t + 35 * Sec, t + 40 * Sec, 90, false);
    ASSERT_EQ(mitte.size(), 2u);
    EXPECT_EQ(mitte[0].Geschwindigkeit, 95);
    EXPECT_EQ(mitte[1].Geschwindigkeit, 90);
    EXPECT_NEAR(sekundenSeit(mitte[1].Ende, t0), 60, 1e-3);
}

// A whole day of minute blocks: one speed held through every minute boundary is one run, and a
// change of speed around each boundary (at a different second each minute) gives one run at
// each boundary, from the change before it to the change after it.
TEST(VehicleSpeedRuns, RunsMergeAcrossEveryMinuteBoundaryOfADay)
{
    const QDateTime t0 = Utc(2023, 3, 10, 0, 0, 0);
    std::vector<Minute> gleich, wechsel;
    const auto vor = [](int m) { return 1 + (m * 7) % 29; };   // seconds at 95 before a boundary
    const auto nach = [](int m) { return 1 + (m * 11) % 29; }; // and after it
    for (int m = 0; m < 1440; ++m) {
        gleich.push_back({t0.addSecs(60 * m), {{60, 90}}});
        const int a = nach(m), b = vor(m + 1);
        wechsel.push_back({t0.addSecs(60 * m), {{a, 95}, {60 - a - b, 80}, {b, 95}}});
    }
    const auto tag = ExtractSpeedRuns(*laden(download(gleich)), kFahrzeug, 0, 1e6, 90, false);
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_NEAR(sekundenSeit(tag[0].Beginn, t0), 0, 1e-3);
    EXPECT_NEAR(sekundenSeit(tag[0].Ende, t0), 86400, 1e-3);

    const auto laeufe = ExtractSpeedRuns(*laden(download(wechsel)), kFahrzeug, 0, 1e6, 90, false);
    // The run at the start of the day and the one at its end stand alone; every boundary
    // between joins the end of one minute to the start of the next.
    ASSERT_EQ(laeufe.size(), 1441u);
    EXPECT_NEAR(sekundenSeit(laeufe.front().Ende, t0), nach(0), 1e-3);
    EXPECT_NEAR(sekundenSeit(laeufe.back().Beginn, t0), 86400 - vor(1440), 1e-3);
    for (int i = 1; i < 1440; ++i) {
        SCOPED_TRACE(i);
        const auto &lauf = laeufe[std::size_t(i)];
        EXPECT_NEAR(sekundenSeit(lauf.Beginn, t0), 60.0 * i - vor(i), 1e-3);
        EXPECT_NEAR(sekundenSeit(lauf.Ende, t0), 60.0 * i + nach(i), 1e-3);
    }
}

// Only a card of the driver slot names the driver, by the insertion rules of the window.
TEST(VehicleSpeedRuns, DriverOfTheDriverSlot)
{
    const QDateTime t0 = Utc(2023, 3, 10, 10, 0, 0);
    const struct
    {
        const char *why;
        QDateTime ein, aus;
        int slot;
        bool fahrer;
    } faelle[] = {
        {"inserted in the morning, withdrawn at noon", Utc(2023, 3, 10, 9), Utc(2023, 3, 10, 12), 0,
         true},
        {"inserted during the run", Utc(2023, 3, 10, 10, 0, 30), Utc(2023, 3, 10, 12), 0, true},
        {"co-driver slot", Utc(2023, 3, 10, 9), Utc(2023, 3, 10, 12), 1, false},
        {"withdrawn before the run", Utc(2023, 3, 10, 8), Utc(2023, 3, 10, 9), 0, false},
        {"inserted after the run", Utc(2023, 3, 10, 11), Utc(2023, 3, 10, 12), 0, false},
        {"inserted days before, withdrawn two days after", Utc(2023, 3, 1), Utc(2023, 3, 12), 0,
         true},
        {"withdrawn more than 28 days after", Utc(2023, 1, 1), Utc(2023, 4, 15), 0, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        TIWRecord karte;
        karte.Nachname = "FAHRER";
        karte.Vorname = "FRIEDA";
        karte.Einstecken = f.ein;
        karte.Entnahme = f.aus;
        karte.Slot = f.slot;
        const auto dtco = laden(download({{t0, {{60, 100}}}}, {karte}));
        VehicleSpeedRuns runs;
        runs.AddDownload(*dtco, kFahrzeug);
        ASSERT_EQ(runs.Laeufe().size(), 1u);
        EXPECT_EQ(runs.Lauf(0).Name, f.fahrer ? QStringLiteral("FAHRER, FRIEDA") : QString());
    }
}

// Two downloads of one unit with the same minutes list each run once.
TEST(VehicleSpeedRuns, OverlappingDownloadsListEachRunOnce)
{
    const QDateTime t0 = Utc(2023, 3, 10, 10, 0, 0);
    const auto erster = laden(download({{t0, {{30, 100}, {30, 50}}}}));
    const auto zweiter =
        laden(download({{t0, {{30, 100}, {30, 50}}}, {t0.addSecs(60), {{60, 110}}}}));
    VehicleSpeedRuns runs;
    runs.AddDownload(*erster, kFahrzeug);
    runs.AddDownload(*zweiter, kFahrzeug);
    ASSERT_EQ(runs.Laeufe().size(), 2u);
    EXPECT_EQ(runs.Lauf(0).Geschwindigkeit, 100);
    EXPECT_EQ(runs.Lauf(1).Geschwindigkeit, 110);
}

// In local time the day and the "von" and "bis" columns are local, while the entered bounds
// are compared in UTC: 11 March local begins at 23:00 UTC of 10 March (CET, UTC+1).
TEST(VehicleSpeedRuns, LocalColumnsWithUtcBounds)
{
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    const auto dtco = laden(download(
        {{Utc(2023, 3, 10, 22, 50), {{60, 100}}}, {Utc(2023, 3, 10, 23, 30), {{60, 100}}}}));
    VehicleSpeedSelection a;
    a.Zeitdarstellung = 1;
    a.Datum = true;
    a.Von = EncodeDateTime(2023, 3, 11);
    a.Bis = EncodeDateTime(2023, 3, 11, 23, 59);
    VehicleSpeedRuns runs;
    runs.SetSelection(a);
    runs.AddDownload(*dtco, kFahrzeug);
    ASSERT_EQ(runs.Laeufe().size(), 1u);
    THStringGrid grid;
    runs.FuelleGrid(grid);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("11.03.2023"));
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("00:30:00"));
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral("00:31:00"));
    EXPECT_EQ(grid.Cells(7, 1), QStringLiteral(" 0:01:00")); // "%2.1d": width 2
    EXPECT_EQ(grid.Cells(8, 1), QStringLiteral("100"));
    EXPECT_EQ(grid.Cells(9, 1), QStringLiteral("1666")); // 100 km/h for 60 s
    EXPECT_EQ(grid.Cells(10, 1), QString());
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Land"));
    EXPECT_EQ(grid.Cells(10, 0), QStringLiteral("Fahrer"));
    // In UTC the same bounds take the run of 23:30 UTC on 10 March no longer.
    a.Zeitdarstellung = 0;
    a.Von = EncodeDateTime(2023, 3, 11);
    runs.SetSelection(a);
    runs.Clear();
    runs.AddDownload(*dtco, kFahrzeug);
    EXPECT_TRUE(runs.Laeufe().empty());
}

// The order checks of the selection, each with its control, in the Part's order.
TEST(VehicleSpeedRuns, SelectionChecks)
{
    const struct
    {
        const char *why;
        void (*setze)(VehicleSpeedSelection &);
        std::vector<int> nummern;
    } faelle[] = {
        {"nothing ticked", [](VehicleSpeedSelection &) {}, {}},
        {"registrations reversed",
         [](VehicleSpeedSelection &a) {
             a.RegNr = true;
             a.RegNrVon = QStringLiteral("M-B");
             a.RegNrBis = QStringLiteral("M-A");
         },
         {91}},
        {"VINs reversed, unticked registrations",
         [](VehicleSpeedSelection &a) {
             a.RegNrVon = QStringLiteral("M-B");
             a.VIN = true;
             a.VINVon = QStringLiteral("W2");
             a.VINBis = QStringLiteral("W1");
         },
         {92}},
        {"group 3 and the period reversed",
         [](VehicleSpeedSelection &a) {
             a.Gruppe[2] = true;
             a.GruppeVon[2] = QStringLiteral("B");
             a.GruppeBis[2] = QStringLiteral("A");
             a.Datum = true;
             a.Von = EncodeDateTime(2023, 3, 11, 10);
             a.Bis = EncodeDateTime(2023, 3, 11, 9, 59);
         },
         {123, 172}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        VehicleSpeedSelection a;
        f.setze(a);
        std::vector<int> nummern;
        for (const SelectionError &e : CheckSpeedSelection(a, nullptr))
            nummern.push_back(e.Nummer);
        EXPECT_EQ(nummern, f.nummern);
    }
}

// Stored selection lists reach the select only as integers; anything else selects all.
TEST(VehicleSpeedRuns, SelectionListBecomesIntegersOnly)
{
    VehicleSpeedSelection a;
    a.FahrzeugAuswahl = true;
    a.SelectedFEIDs = QStringLiteral(";12;7;");
    EXPECT_TRUE(SpeedFilesSelect(a).sql.contains(QStringLiteral("FAHRZEUGE.ID in (12,7)")));
    a.SelectedFEIDs = QStringLiteral(";12;7) or (1=1;");
    const QString sql = SpeedFilesSelect(a).sql;
    EXPECT_FALSE(sql.contains(QStringLiteral("FAHRZEUGE.ID in")));
    EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
}
