// The tracking monitor's rules without windows: arrangement, names, the assignment refresh,
// the command queue, positions and speeds, durations, status grids and the info window.
#include "TrackingMonitorTx.h"
#include "un_MonitorCommands.h"
#include "un_MonitorData.h"
#include "un_MonitorStatus.h"

#include "uplang.h"

#include <gtest/gtest.h>

TEST(Arrangement, TilesFiveWindowsInThreeRowsOfTwo)
{
    const TTileGrid g = TileGrid(5);
    EXPECT_EQ(g.Rows, 3);
    EXPECT_EQ(g.Columns, 2);
    const auto r = TileRects(5, 1280, 960);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[4], QRect(0, 640, 640, 320)); // the fifth at the left of the third row
    EXPECT_EQ(r[3], QRect(640, 320, 640, 320));
    const struct
    {
        int n, rows, columns;
    } faelle[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {6, 3, 2}, {7, 3, 3}, {10, 4, 3}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.n);
        EXPECT_EQ(TileGrid(f.n).Rows, f.rows);
        EXPECT_EQ(TileGrid(f.n).Columns, f.columns);
    }
}

TEST(Arrangement, StacksFourWindowsByTheCaptionHeight)
{
    const auto r = StackRects(4, 1280, 1024, 22);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], QRect(0, 0, 1280 - 66, 1024 - 66));
    EXPECT_EQ(r[3].topLeft(), QPoint(66, 66));
    // Many windows on a small area: the step shrinks to fit half the area.
    const auto k = StackRects(50, 1000, 600, 22);
    EXPECT_EQ(k[1].topLeft(), QPoint(10, 6));
    EXPECT_TRUE(TileRects(0, 100, 100).empty());
}

TEST(MonitorNames, ProposalSkipsTakenNamesInAnyCase)
{
    const QStringList offen{QStringLiteral("Monitor 1"), QStringLiteral("monitor 2")};
    EXPECT_EQ(ProposeMonitorName(offen, QStringLiteral("Monitor")), QStringLiteral("Monitor 3"));
    EXPECT_EQ(ProposeMonitorName({}, QStringLiteral("Monitor")), QStringLiteral("Monitor 1"));
    EXPECT_TRUE(MonitorNameTaken(offen, QStringLiteral("MONITOR 1")));
    EXPECT_FALSE(MonitorNameTaken(offen, QStringLiteral("Monitor 10")));
}

TEST(AssignmentList, RenamedRowsUpdateInPlaceNewRowsRebuild)
{
    std::vector<TAssignmentRow> shown = {{1, 1, QStringLiteral("D  A 1"), {QStringLiteral("a")}},
                                         {2, 2, QStringLiteral("Muster"), {QStringLiteral("b")}}};
    std::vector<TAssignmentRow> rows = shown;
    rows[1].SubItems[0] = QStringLiteral("neu");
    EXPECT_FALSE(ZuweisungenGeaendert(shown, rows));
    EXPECT_EQ(shown[1].SubItems[0], QStringLiteral("neu"));
    rows.push_back({3, 1, QStringLiteral("D  B 2"), {QStringLiteral("c")}});
    EXPECT_TRUE(ZuweisungenGeaendert(shown, rows));
    rows.pop_back();
    rows.pop_back();
    EXPECT_TRUE(ZuweisungenGeaendert(shown, rows)); // one row less
    EXPECT_EQ(ValidityText(-40000), QStringLiteral("unbegrenzt"));
    EXPECT_EQ(ValidityText(800000), QStringLiteral("unbegrenzt"));
    EXPECT_NE(ValidityText(46000), QStringLiteral("unbegrenzt"));
    // 46000 is 9 December 2025 12:00; the day and month are parted by the configured separator.
    for (const auto &[trenner, anfang] : {std::pair{1, "09. "}, std::pair{3, "09- "}}) {
        SetDatumFormat(1, trenner);
        EXPECT_TRUE(ValidityText(46000.5).startsWith(QLatin1String(anfang)))
            << ValidityText(46000.5).toStdString();
    }
    SetDatumFormat(1, 1);
    TMonitorCounts c;
    c.Groups[1] = 2;
    c.Groups[2] = 1;
    c.Total = 3;
    EXPECT_EQ(CountsText(c), QStringLiteral("3 (2/1)"));
}

TEST(CommandQueue, CountsDuplicatesAndFrontInsertion)
{
    MonitorCommandQueue q;
    QStringList spur;
    q.OnTrace = [&spur](const QString &t, int) { spur << t; };
    EXPECT_TRUE(q.AddCommand(cmdRefreshDisplay, {false}));
    EXPECT_FALSE(q.AddCommand(cmdRefreshDisplay, {false}));
    EXPECT_EQ(spur.last(), QStringLiteral("duplicate Command \"cmdRefreshDisplay\" rejected"));
    EXPECT_FALSE(q.AddCommand(cmdAddItem, {1, 2}));
    EXPECT_EQ(spur.last(),
              QStringLiteral("Anzahl der Parameter falsch, es sind 5 Parameter erforderlich !"));
    EXPECT_TRUE(q.AddCommand(cmdAddItem, {17, -1, 0, 255, -1}));
    EXPECT_TRUE(q.AddCommand(cmdUpdateGeoLocations, {false}));
    EXPECT_FALSE(q.AddCommand(cmdUpdateGeoLocations, {false}));
    EXPECT_TRUE(q.AddCommand(cmdUpdateGeoLocations, {true}));
    EXPECT_TRUE(q.AddCommand(cmdExternalDragDrop, {0, QStringLiteral("5:0:255"), -1, 0, true}, 0));
    TQueuedCommand c;
    ASSERT_TRUE(q.Take(c));
    EXPECT_EQ(c.Command, cmdExternalDragDrop);
    EXPECT_EQ(c.Parameters, QStringLiteral("0;5:0:255;-1;0;True"));
    ASSERT_TRUE(q.Take(c));
    EXPECT_EQ(c.Command, cmdRefreshDisplay);
    ASSERT_TRUE(q.Take(c));
    CommandParameters p(c.Parameters);
    EXPECT_EQ(p.Integer(), 17);
    EXPECT_EQ(p.Integer(), -1);
    EXPECT_EQ(p.Integer(), 0);
    EXPECT_EQ(p.Integer(), 255);
    EXPECT_EQ(p.Integer(), -1);
    EXPECT_EQ(p.Integer(), 0); // past the end: the default
    EXPECT_EQ(q.Count(), 2);
}

TEST(Positions, OneKilometreInTwoMinutesIsThirtyKmhAndMoving)
{
    TMonitorData r;
    const TDateTime t0 = 46000.5;
    ASSERT_TRUE(SetPosition(r, t0, 50.0, 8.0, 100, -1, t0));
    EXPECT_EQ(r.Speed, -1);
    EXPECT_EQ(GetSpeed(r), -1);
    // 1 km north on a sphere of 6378 km: 1 / 6378 radians of latitude.
    const double dLat = 1.0 / 6378.0 * 180.0 / M_PI;
    ASSERT_TRUE(SetPosition(r, t0 + 2.0 / 1440.0, 50.0 + dLat, 8.0, 100, -1, t0 + 0.01));
    EXPECT_NEAR(r.Speed, 30.0, 1e-6);
    EXPECT_NEAR(GetSpeed(r), 30.0, 1e-6);
    EXPECT_EQ(GetMovingStatus(r), 1);
    EXPECT_DOUBLE_EQ(r.LastMovement, t0 + 0.01);
    EXPECT_FALSE(r.AddressValid);
    // Standing: the same point again.
    r.AddressValid = true;
    ASSERT_TRUE(SetPosition(r, t0 + 3.0 / 1440.0, 50.0 + dLat, 8.0, 100, -1, t0 + 0.02));
    EXPECT_TRUE(r.AddressValid);
    EXPECT_EQ(GetMovingStatus(r), 0);
    // Out of range or not a number: not taken.
    EXPECT_FALSE(SetPosition(r, t0 + 1, 91, 8, 0, -1, t0));
    EXPECT_FALSE(SetPosition(r, t0 + 1, std::nan(""), 8, 0, -1, t0));
    EXPECT_DOUBLE_EQ(r.PositionTime, t0 + 3.0 / 1440.0);
}

TEST(Positions, TachographSpeedWhenTheStateIsNewer)
{
    TMonitorData r;
    r.PositionTime = 46000;
    r.State.Datum = 46000.1;
    r.State.dtcGeschwDa = 1;
    r.State.dtcGeschw = 77;
    EXPECT_EQ(GetSpeed(r), 77);
    r.State.Datum = 45999;
    r.State.gpsGeschw = 12;
    EXPECT_EQ(GetSpeed(r), 12);
    r.State.gpsGeschw = 0;
    r.State.dtcGeschwDa = 0;
    EXPECT_EQ(GetSpeed(r), -1);
    EXPECT_EQ(GetMovingStatus(r), 2);
    r.State.dtcFahrzBewegungDa = 1;
    r.State.dtcFahrzBewegung = 1;
    EXPECT_EQ(GetMovingStatus(r), 1);
}

TEST(Durations, BelowAndAboveOneDay)
{
    EXPECT_EQ(FormatDauer(0), QStringLiteral(" 0:00:00"));
    EXPECT_EQ(FormatDauer((3 * 3600 + 4 * 60 + 5) / 86400.0), QStringLiteral(" 3:04:05"));
    EXPECT_EQ(FormatDauer(2 + 13.5 / 24.0), QStringLiteral("2T 13:30"));
    TMonitorData r;
    const TRowTexts t = RowTexts(r, 0, 46000);
    EXPECT_EQ(t.LastFix, NoValueText);
    EXPECT_EQ(t.Waiting, NoValueText);
    EXPECT_EQ(t.Address, NoValueText);
    EXPECT_FALSE(RowHasPosition(r));
}

TEST(StatusPanels, GridsOfTheSelectedRow)
{
    const TDriverGrid leer = BuildDriverGrid(nullptr);
    for (const auto &zeile : leer.Cells)
        for (const TStatusCell &c : zeile)
            EXPECT_EQ(c.Text, QStringLiteral("-"));
    EXPECT_EQ(BuildVehicleGrid(nullptr).Speed.Text, QStringLiteral("-"));

    TMonitorData r;
    r.Kind = 1;
    r.Driver1 = {true, QStringLiteral(" Muster "), QStringLiteral("Max"), QString()};
    r.State.dtcAFahrer1Da = 1;
    r.State.dtcAFahrer1 = 3;
    r.State.dtcLZF1StatusDa = 1;
    r.State.dtcLZF1Status = 2;
    r.State.dtcKMStand = 4711;
    r.State.dtcUPSDa = 1;
    r.State.dtcUPS = 25;
    const TDriverGrid g = BuildDriverGrid(&r);
    EXPECT_EQ(g.Cells[0][0].Text, QStringLiteral("Muster, Max"));
    EXPECT_EQ(g.Cells[0][1].Text, QStringLiteral("LZ"));
    EXPECT_EQ(g.Cells[0][2].Text, QStringLiteral("Pause erforderlich"));
    EXPECT_EQ(g.Cells[0][2].Background, QColor(255, 0, 0));
    EXPECT_EQ(g.Cells[1][0].Text, QStringLiteral("-"));
    const TVehicleGrid v = BuildVehicleGrid(&r);
    EXPECT_EQ(v.Odometer.Text, QStringLiteral("004711"));
    EXPECT_EQ(v.EngineSpeed.Text, QStringLiteral("1500 U/min"));
    EXPECT_EQ(v.Moving.Text, QStringLiteral("-"));
}

TEST(InfoWindow, LinesByKindAndEveryValueEscaped)
{
    TInfoContext c;
    c.LastFixText = NoValueText;
    c.Now = 46000;
    TMonitorData fahrzeug;
    fahrzeug.Kind = 1;
    fahrzeug.NationText = QStringLiteral("D");
    fahrzeug.Address = QStringLiteral("Hauptstr. 1, 60311 Frankfurt, Deutschland");
    QString h = BuildInfoHtml(fahrzeug, QStringLiteral("F-AB 1"), c);
    EXPECT_TRUE(h.startsWith(QStringLiteral("<h4><font face=Arial>D  F-AB 1</font></h4>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Hauptstr. 1<br /> 60311 Frankfurt<br /> Deutschland")));
    EXPECT_TRUE(h.contains(QStringLiteral("Fahrer&nbsp;&nbsp;&nbsp;</span></td><td colspan=1><span "
                                          "style='font-size:75%; font-weight:normal'>unbekannt")));
    EXPECT_FALSE(h.contains(QStringLiteral("Telefon")));
    EXPECT_FALSE(h.contains(QStringLiteral("verbleibende Lenkzeit")));

    TMonitorData fahrer;
    fahrer.Kind = 2;
    fahrer.State.dtcLZF1StatusDa = 1;
    fahrer.State.dtcLZF1Status = 2;
    h = BuildInfoHtml(fahrer, QStringLiteral("<b>&"), c);
    EXPECT_TRUE(h.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_FALSE(h.contains(QStringLiteral("<b>&")));
    EXPECT_FALSE(h.contains(QStringLiteral(">Fahrer&")));
    EXPECT_TRUE(h.contains(QStringLiteral("verbleibende Lenkzeit")));
    EXPECT_TRUE(h.contains(
        QStringLiteral("<span style='background-color:#FF0000'>Pause erforderlich</span>")));

    // A resolved driver with a phone number that is markup.
    fahrzeug.Driver1 = {true, QStringLiteral("O'Neil"), QString(),
                        QStringLiteral("<script>x</script>")};
    h = BuildInfoHtml(fahrzeug, QStringLiteral("F-AB 1"), c);
    EXPECT_TRUE(h.contains(QStringLiteral("O&#39;Neil")));
    EXPECT_TRUE(h.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;")));
    EXPECT_FALSE(h.contains(QStringLiteral("<script>")));
}
