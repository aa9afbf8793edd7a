/*
 * Checks the reading, writing and thinning of GPS position lists built from NMEA text. Single
 * sentences go through the checksum test and TNMEAEntry::Parse, whole texts through
 * TNMEAList::LoadFromStream, and the results are written back as PHVB lines. Other tests build
 * lists from points directly and run the track and thinning steps on them. Those steps depend on
 * order: tracks are rebuilt before a filter runs, and a filter either only marks entries as unused
 * or deletes them at once. Sentences made here get a computed checksum, so a rejection can be
 * traced to the field a case is about.
 */
#include "NMEAList.h"
#include "upBasisNMEA.h"

#include "tu_hlib.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The worked examples of the NMEA 0183 RMC and GGA sentences (public reference texts): 23 March
// 1994 12:35:19 UTC at 48°07.038' N 11°31.000' E, 22.4 knots, course 84.4°, 8 satellites, HDOP
// 0.9, 545.4 m above mean sea level, geoid separation 46.9 m.
const QByteArray SampleRMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const QByteArray SampleGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// The accepted sentence types decide what reading keeps. With OnlyPhvb an RMC line is refused even
// when it is well formed, which the tests use to show that written text contains PHVB lines.
const NmeaTypeSet AllThree = nmeaTypes({NmeaSentence::Phvb, NmeaSentence::Rmc, NmeaSentence::Gga});
const NmeaTypeSet OnlyPhvb = nmeaTypes({NmeaSentence::Phvb});

/** "$" body "*" and the XOR of the body's bytes as two upper-case hex digits. */
QByteArray withChecksum(const QByteArray &body)
{
    // The cast to an unsigned byte matters where char is signed: a byte such as 0xFF would
    // otherwise be widened to a negative number and set the upper bits of x. With it x stays at or
    // below 255, so two digits and the terminating zero fit into hex.
    unsigned x = 0;
    for (const char c : body)
        x ^= std::uint8_t(c);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", x);
    return '$' + body + '*' + hex;
}

// The view does not own its bytes. A temporary QByteArray may be passed only if the view is used
// up within the same full expression, as in the nested calls below.
std::string_view view(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

TDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return EncodeDateTime(y, mo, d, h, mi, s);
}

// The tolerance is absolute and includes its limit. In degrees, 1e-9 is about a tenth of a
// millimetre on the ground.
bool near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) <= eps;
}

/** A used PHVB entry at a time and position. */
TNMEAEntry point(TDateTime time, double lat, double lon)
{
    TNMEAEntry e;
    e.SentenceType = NmeaSentence::Phvb;
    e.Time = time;
    e.Position = {lat, lon};
    return e;
}

/** An RMC and a GGA sentence of one second, hhmmss on 1 March 2024. */
QByteArray rmcGga(const char *hhmmss, const char *rmcLat, const char *ggaLat,
                  const char *ggaQuality = "1")
{
    // Both sentences share time and longitude, so a test controls whether they can be joined by
    // the two latitudes and the fix quality. Latitudes are in degrees and minutes: "5000.000" is
    // 50.0 degrees, "5000.001" is a thousandth of a minute more.
    return withChecksum(QByteArray("GPRMC,") + hhmmss + ",A," + rmcLat +
                        ",N,00900.000,E,010.0,090.0,010324,,") +
           "\r\n" +
           withChecksum(QByteArray("GPGGA,") + hhmmss + "," + ggaLat + ",N,00900.000,E," +
                        ggaQuality + ",07,1.0,250.5,M,47.0,M,,") +
           "\r\n";
}

} // namespace

TEST(TNMEAEntry, ReadsTheReferenceSentences)
{
    TNMEAEntry rmc;
    ASSERT_TRUE(NMEAChecksumOK(view(SampleRMC)));
    ASSERT_TRUE(rmc.Parse(view(SampleRMC), AllThree));
    EXPECT_EQ(rmc.SentenceType, NmeaSentence::Rmc);
    EXPECT_EQ(rmc.Time, at(1994, 3, 23, 12, 35, 19));
    // Minutes become a fraction of a degree: 48 + 7.038 / 60 = 48.1173.
    EXPECT_TRUE(near(rmc.Position.Lat, 48.1173));
    EXPECT_TRUE(near(rmc.Position.Lon, 11.0 + 31.0 / 60.0));
    EXPECT_TRUE(near(rmc.Speed, 22.4));
    EXPECT_TRUE(near(rmc.Course, 84.4));
    EXPECT_EQ(rmc.Mode, 0) << "the field after the variation's hemisphere is the checksum";
    EXPECT_EQ(rmc.FixStatus, 1);
    EXPECT_EQ(rmc.Used, 1);
    EXPECT_EQ(rmc.TrackNr, -1);
    EXPECT_FALSE(HasGeoValue(rmc.Altitude));

    TNMEAEntry gga;
    ASSERT_TRUE(NMEAChecksumOK(view(SampleGGA)));
    ASSERT_TRUE(gga.Parse(view(SampleGGA), AllThree));
    EXPECT_EQ(gga.SentenceType, NmeaSentence::Gga);
    // A GGA sentence carries no date, so the whole days of the TDateTime are 0 and only the
    // fraction is set. 12:35:19 is 45319 seconds, or about 0.5245 of a day. Joining therefore
    // cannot compare the full time stamps of an RMC and a GGA entry.
    EXPECT_LT(gga.Time, 1.0) << "time of day only";
    EXPECT_TRUE(near(gga.Time, (12 * 3600 + 35 * 60 + 19) / 86400.0));
    EXPECT_EQ(gga.FixStatus, 1);
    EXPECT_EQ(gga.Satellites, 8);
    EXPECT_TRUE(near(gga.HDOP, 0.9));
    EXPECT_TRUE(near(gga.Altitude, 545.4));
    // In a GGA entry Speed holds the geoid separation, here 46.9 m, not a speed in knots. Code
    // that evaluates Speed has to look at SentenceType first.
    EXPECT_TRUE(near(gga.Speed, 46.9));
    EXPECT_TRUE(near(gga.Position.Lat, 48.1173));

    // RMC is not read when only PHVB is accepted; GSA and GSV never give an entry.
    EXPECT_FALSE(rmc.Parse(view(SampleRMC), OnlyPhvb));
    const QByteArray gsa = withChecksum("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    EXPECT_FALSE(rmc.Parse(view(gsa), nmeaTypes({0, 1, 2, 3, 4, 5, 6, 7})));
}

TEST(TNMEAEntry, SentenceCases)
{
    const QByteArray rmcBody = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    // Rejected cases leave out the last four members, which are then zero. The loop skips them
    // before it compares, so these zeros are not expectations. Two-digit years turn over between
    // 80 and 81: 80 is read as 2080, 81 as 1981.
    const struct
    {
        const char *why;
        QByteArray line;
        bool ok;
        std::uint8_t fix;
        TDateTime time;
        double altitude;
        std::uint8_t mode;
    } cases[] = {
        {"status V parses without a fix", withChecksum(QByteArray(rmcBody).replace(",A,", ",V,")),
         true, 0, at(1994, 3, 23, 12, 35, 19), GeoNoValue, 0},
        {"status X is rejected", withChecksum(QByteArray(rmcBody).replace(",A,", ",X,")), false},
        {"empty course is rejected", withChecksum(QByteArray(rmcBody).replace(",084.4,", ",,")),
         false},
        {"empty variation is accepted",
         withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A"), true, 1,
         at(1994, 3, 23, 12, 35, 19), GeoNoValue, 1},
        {"mode D", withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,D"),
         true, 1, at(1994, 3, 23, 12, 35, 19), GeoNoValue, 2},
        {"year 80 is 2080",
         withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230380,,"), true, 1,
         at(2080, 3, 23, 12, 35, 19), GeoNoValue, 0},
        {"year 81 is 1981",
         withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230381,,"), true, 1,
         at(1981, 3, 23, 12, 35, 19), GeoNoValue, 0},
        {"30 February is rejected",
         withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,300294,,"), false},
        {"hour 24 is rejected",
         withChecksum("GPRMC,243519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,"), false},
        {"hemisphere missing is rejected",
         withChecksum("GPRMC,123519,A,4807.038,,01131.000,E,022.4,084.4,230394,,"), false},
        {"south and west are negative",
         withChecksum("GPRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,,"), true, 1,
         at(1994, 3, 23, 12, 35, 19), GeoNoValue, 0},
        {"PHVB without altitude", withChecksum("PHVB,230394123519.5,48.1173,11.516667,"), true, 0,
         at(1994, 3, 23, 12, 35, 19), GeoNoValue, 0},
        {"PHVB with altitude", withChecksum("PHVB,230394123519.5,48.1173,11.516667,512.3"), true, 0,
         at(1994, 3, 23, 12, 35, 19), 512.3, 0},
        {"PHVB with a bad latitude", withChecksum("PHVB,230394123519,4x.1,11.516667,512.3"), false},
        {"PHVB with a short stamp", withChecksum("PHVB,2303941235,48.1,11.5,1"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Every line has a correct checksum, so a false result from Parse comes from the content
        // of its fields.
        ASSERT_TRUE(NMEAChecksumOK(view(c.line)));
        TNMEAEntry e;
        ASSERT_EQ(e.Parse(view(c.line), AllThree), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(e.FixStatus, c.fix);
        EXPECT_EQ(e.Time, c.time) << "fractions of a second are not kept";
        // The comparison is exact, also against GeoNoValue. That works only while the marker for a
        // missing altitude is a number equal to itself; a NaN would fail here.
        EXPECT_EQ(e.Altitude, c.altitude);
        EXPECT_EQ(e.Mode, c.mode);
    }
    TNMEAEntry e;
    // The sign comes from the hemisphere letter: S turns 48.1173 and W turns 11.5167 negative. The
    // temporary line lives until the end of the whole statement, so the view stays valid during
    // Parse.
    ASSERT_TRUE(e.Parse(view(withChecksum("GPRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,"
                                          "230394,,")),
                        AllThree));
    EXPECT_TRUE(near(e.Position.Lat, -48.1173));
    EXPECT_TRUE(near(e.Position.Lon, -(11.0 + 31.0 / 60.0)));

    // GGA fix qualities: 1, 2 and 6 are kept as such, every other one is 0.
    for (const char q : QByteArray("0123456789")) {
        SCOPED_TRACE(q);
        const QByteArray line = withChecksum(QByteArray("GPGGA,123519,4807.038,N,01131.000,E,") +
                                             q + ",08,0.9,545.4,M,46.9,M,,");
        // The same entry is parsed again for each digit, so the fix status must be set on every
        // pass. Quality 3 follows quality 2 and has to bring the status back from 2 to 0.
        ASSERT_TRUE(e.Parse(view(line), AllThree));
        EXPECT_EQ(e.FixStatus, q == '1' ? 1 : q == '2' ? 2 : q == '6' ? 6 : 0);
    }
}

TEST(NMEAChecksumOK, Cases)
{
    // The lower-case line gets its "$PHVB" back because the checksum was computed over the
    // upper-case letters; only the digits after the star stay changed. The overlong line has a
    // correct checksum and 309 characters, so its length alone makes it fail.
    const struct
    {
        const char *why;
        QByteArray line;
        bool ok;
    } cases[] = {
        {"reference sentence", SampleRMC, true},
        {"lower-case hex digits",
         withChecksum("PHVB,010324080000,50,9,").toLower().replace("$phvb", "$PHVB"), true},
        {"single digit", SampleRMC.left(SampleRMC.size() - 1), false},
        {"wrong digits", QByteArray(SampleRMC).replace("*6A", "*6B"), false},
        {"no star", SampleRMC.left(SampleRMC.indexOf('*')), false},
        {"leading blank", ' ' + SampleRMC, false},
        {"not hexadecimal", QByteArray(SampleRMC).replace("*6A", "*6G"), false},
        {"characters after the digits are ignored", SampleRMC + "xyz", true},
        {"overlong line", withChecksum("PHVB," + QByteArray(300, '1')), false},
        {"empty", QByteArray(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NMEAChecksumOK(view(c.line)), c.ok);
    }
}

TEST(GeoRoutines, TextsDistanceAndBearing)
{
    TGeoRect r;
    ASSERT_TRUE(StrToGeoRect(QStringLiteral("((50.0,8.0),(51.0,9.0))"), r));
    // The latitudes keep the order of the text, but the longitudes change places: First takes 50.0
    // from the first pair and 9.0 from the second, Second takes 51.0 and 8.0.
    EXPECT_EQ(r.First.Lat, 50.0);
    EXPECT_EQ(r.First.Lon, 9.0);
    EXPECT_EQ(r.Second.Lat, 51.0);
    EXPECT_EQ(r.Second.Lon, 8.0);
    for (const char *bad :
         {"(50.0,8.0)", "((50.0,8.0)", "((x,8.0),(51.0,9.0))", "", "((50,8),(51))"}) {
        SCOPED_TRACE(bad);
        TGeoRect unchanged{{1, 2}, {3, 4}};
        EXPECT_FALSE(StrToGeoRect(QString::fromLatin1(bad), unchanged));
    }
    const TGeoRect g = GeoRect(1, 2, 3, 4);
    // The pairs are swapped as well when built from numbers: First.Lat is the third argument,
    // while Second.Lon is the second.
    EXPECT_EQ(g.First.Lat, 3);
    EXPECT_EQ(g.Second.Lon, 2);

    TGeoPoint p;
    EXPECT_TRUE(StrToGeoPoint(QStringLiteral("  [48.5, -11.25] "), p));
    EXPECT_EQ(p.Lat, 48.5);
    EXPECT_EQ(p.Lon, -11.25);
    EXPECT_FALSE(StrToGeoPoint(QStringLiteral("(48.5;11)"), p));
    // The point still held the valid 48.5 / -11.25 before the failed conversion, so a failure has
    // to overwrite the target with something invalid.
    EXPECT_FALSE(GeoPointValid(p));
    // Coordinates are written with 13 decimals and a point as separator, padded with zeros.
    EXPECT_EQ(GeoPointToStr({50.5, 8.25}), QStringLiteral("(50.5000000000000,8.2500000000000)"));
    EXPECT_EQ(GeoFloatToStr(-0.125), QStringLiteral("-0.1250000000000"));
    // Text outside the outer brackets and blanks inside them are dropped, while the inner pair
    // stays. Without a closing bracket the text comes back unchanged.
    EXPECT_EQ(StripBrackets(QStringLiteral("x{ a (b) }y")), QStringLiteral("a (b)"));
    EXPECT_EQ(StripBrackets(QStringLiteral("(open")), QStringLiteral("(open"));
    double v = 0;
    EXPECT_FALSE(GeoStrToFloat(QStringLiteral("1,5"), v));
    // The variable held 0 before. A refused text, here one with a decimal comma, sets it to the
    // missing-value marker, so a caller that ignores the result does not read a plausible 0.
    EXPECT_EQ(v, GeoNoValue);
    EXPECT_FALSE(GeoStrToFloat(QString(), v));
    EXPECT_TRUE(GeoStrToFloat(QStringLiteral("1.5"), v));
    EXPECT_EQ(v, 1.5);
    QPoint px;
    EXPECT_TRUE(StrToPoint(QStringLiteral("(2.5,3.5)"), px));
    EXPECT_EQ(px, QPoint(2, 4)) << "halves to even";

    // One degree along a meridian on a sphere of 6378 km: 6378000 * pi / 180 metres.
    EXPECT_NEAR(GeoDistance({50, 8}, {51, 8}), 6378000.0 * std::numbers::pi / 180.0, 1e-3);
    EXPECT_EQ(GeoDistance({50.123, 8.456}, {50.123, 8.456}), 0.0);
    // Nearly identical points: the arccosine's argument may round to 1 or above, never a NaN.
    for (const double lat : {0.0, 12.5, 50.123, 89.9}) {
        // nextafter gives the closest larger double, the smallest step in longitude that can be
        // represented at all.
        const double d = GeoDistance({lat, 8.456}, {lat, std::nextafter(8.456, 9.0)});
        EXPECT_TRUE(d >= 0 && d < 1.0) << lat << ": " << d;
    }
    EXPECT_EQ(GeoBearing({50, 8}, {51, 8}), 0.0);
    // Bearings are signed, with west at -90 instead of 270. Two points on one parallel give 90
    // within 1e-9; the starting course of a great circle between them would be about 89.6. For
    // identical points the result is 180, so a caller cannot tell standing still from going south.
    EXPECT_NEAR(GeoBearing({50, 8}, {50, 9}), 90.0, 1e-9);
    EXPECT_NEAR(GeoBearing({50, 8}, {50, 7}), -90.0, 1e-9);
    EXPECT_EQ(GeoBearing({50, 8}, {49, 8}), 180.0);
    EXPECT_EQ(GeoBearing({50, 8}, {50, 8}), 180.0);
}

TEST(TNMEAList, PhvbLineRoundTrip)
{
    TNMEAEntry e = point(at(1994, 3, 23, 12, 35, 19), 48.1173, 11.5166667);
    e.Altitude = 512.3;
    const QByteArray body = "PHVB,230394123519,48.1173,11.5166667,512.3";
    EXPECT_EQ(TNMEAList::PHVBSentence(e), withChecksum(body));
    e.Altitude = GeoNoValue;
    // TDateTime counts days, so 250 ms are 250 / 86400000. The fraction is written as ".25"
    // without trailing zeros and is left out for a whole second, as in the line before.
    e.Time += 250.0 / 86400000.0;
    EXPECT_EQ(TNMEAList::PHVBSentence(e), withChecksum("PHVB,230394123519.25,48.1173,11.5166667,"));

    TNMEAList a;
    // The three lines end in CR LF, LF and CR, and all three endings have to separate lines. The
    // missing altitude of the second line is its empty last field.
    a.LoadFromStream(withChecksum(body) + "\r\n" + withChecksum("PHVB,230394123520,48.1174,11.5,") +
                         "\n" + withChecksum("PHVB,010100000000,-33.9,-70.6,-12.5") + "\r",
                     OnlyPhvb, false);
    ASSERT_EQ(a.Count(), 3);
    EXPECT_TRUE(near(a[0].Altitude, 512.3));
    EXPECT_FALSE(HasGeoValue(a[1].Altitude));
    EXPECT_EQ(a[2].Time, at(2000, 1, 1, 0, 0, 0));
    QByteArray text;
    EXPECT_EQ(a.SaveToStream(text), 0);
    // Writing uses CR LF whatever the input had, and the numbers come out in the short form they
    // were read in, so the computed checksums match as well.
    EXPECT_EQ(text, withChecksum(body) + "\r\n" + withChecksum("PHVB,230394123520,48.1174,11.5,") +
                        "\r\n" + withChecksum("PHVB,010100000000,-33.9,-70.6,-12.5") + "\r\n");

    TNMEAList empty;
    QByteArray old = "old text";
    // Saving replaces the target instead of appending to it; even an empty list clears the old
    // text.
    empty.SaveToStream(old);
    EXPECT_TRUE(old.isEmpty());
}

TEST(TNMEAList, JoiningRmcAndGga)
{
    QByteArray farAway = rmcGga("080000", "5000.000", "5000.000");
    // Eleven entries between the RMC and its GGA.
    const int split = farAway.indexOf("\r\n") + 2;
    // The filler goes in right behind the first line end, between the RMC and the GGA. Its entries
    // are at 07:00, so they cannot be confused with the fix at 08:00.
    QByteArray filler;
    for (int i = 0; i < 11; ++i)
        filler += withChecksum("PHVB,010324070000,1,1,") + "\r\n";
    farAway.insert(split, filler);
    const struct
    {
        const char *why;
        QByteArray text;
        int joined;
        int lines;
        double altitude;
    } cases[] = {
        {"same second and position", rmcGga("080000", "5000.000", "5000.000"), 1, 1, 250.5},
        {"position differs in the last digit", rmcGga("080000", "5000.000", "5000.001"), 0, 1,
         GeoNoValue},
        {"GGA eleven places away", farAway, 0, 12, GeoNoValue},
        {"RMC and GGA swapped still join",
         rmcGga("080000", "5000.000", "5000.000").split('\n').mid(0, 2).join('\n'), 1, 1, 250.5},
        {"GGA of an estimated fix vanishes", rmcGga("080000", "5000.000", "5000.000", "6"), 0, 1,
         GeoNoValue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TNMEAList a;
        a.LoadFromStream(c.text, AllThree, false);
        QByteArray text;
        // The return value counts the joined pairs. A GGA entry never gets a line of its own: if
        // joined it gives its altitude to the RMC line, otherwise it is dropped. The far-away case
        // thus writes 12 lines, eleven fillers and the RMC.
        EXPECT_EQ(a.SaveCompactToStream(text), c.joined);
        EXPECT_EQ(text.count("\r\n"), c.lines) << text.constData();
        TNMEAList b;
        // Reading back with only PHVB accepted shows that the RMC came out as a PHVB line. It is
        // searched by time because the filler lines shift its place.
        b.LoadFromStream(text, OnlyPhvb, false);
        int rmc = 0;
        while (rmc < b.Count() && b[rmc].Time != at(2024, 3, 1, 8, 0, 0))
            ++rmc;
        // Ends the test if the fix is missing; the next line would otherwise index past the end.
        ASSERT_LT(rmc, b.Count());
        EXPECT_EQ(b[rmc].Altitude, c.altitude);
    }
    // Written without joining, the RMC gives a line without altitude and the GGA vanishes.
    TNMEAList a;
    a.LoadFromStream(rmcGga("080000", "5000.000", "5000.000"), AllThree, false);
    // Both sentences are kept as separate entries while reading. Joining happens when the compact
    // text is written.
    ASSERT_EQ(a.Count(), 2);
    QByteArray text;
    a.SaveToStream(text);
    EXPECT_EQ(text, withChecksum("PHVB,010324080000,50,9,") + "\r\n");

    // An RMC without a fix disappears while reading.
    a.LoadFromStream(withChecksum("GPRMC,080000,V,5000.000,N,00900.000,E,0,0,010324,,"), AllThree,
                     false);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(TNMEAList, ProgressRunsThroughThePhases)
{
    QByteArray text;
    for (int s = 0; s < 50; ++s)
        text +=
            rmcGga((QByteArray("0800") + QByteArray::number(s).rightJustified(2, '0')).constData(),
                   "5000.000", "5000.000");
    TNMEAList a;
    // The handler is set after loading, so the recorded values come from the compact save alone.
    a.LoadFromStream(text, AllThree, false);
    std::vector<double> seen;
    a.OnProgress = [&](TNMEAList *, double f) { seen.push_back(f); };
    QByteArray out;
    EXPECT_EQ(a.SaveCompactToStream(out), 50);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_EQ(seen.back(), 1.0);
    // is_sorted accepts equal neighbours: a value may be reported twice, but progress must not go
    // back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double f) { return f == 0.5; }))
        << "the join is the first of two phases";
}

TEST(TNMEAList, DamagedLinesAreSkipped)
{
    // Each text is followed by one good line, which shows that reading picks up again at the next
    // line end. The garbage is given with a length of 14: 13 characters and the terminating zero
    // of the literal, so a zero byte is read too. The overlong line has a correct checksum.
    const struct
    {
        const char *why;
        QByteArray text;
    } cases[] = {
        {"wrong checksum", QByteArray(SampleRMC).replace("*6A", "*6B")},
        {"no checksum", SampleRMC.left(SampleRMC.indexOf('*'))},
        {"RMC without a fix",
         withChecksum("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")},
        {"30 February",
         withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,300294,003.1,W")},
        {"PHVB with the longitude missing", withChecksum("PHVB,230394123519,48.1")},
        {"binary garbage", QByteArray("$\x01\xff,,,*00\n\n\n*", 14)},
        {"overlong line", withChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394" +
                                       QByteArray(400, ','))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TNMEAList l;
        // Skipped lines do not make loading fail; the result is true although the first line is
        // refused.
        EXPECT_TRUE(l.LoadFromStream(c.text + "\r\n" + withChecksum("PHVB,010324080000,50,9,"),
                                     AllThree, false));
        EXPECT_EQ(l.Count(), 1) << "only the good line after it";
    }
}

TEST(TNMEAList, ExtractDayMovesTheDayAndSkipsKnownTimes)
{
    // The points are added out of time order on purpose, since the target has to end up sorted.
    TNMEAList a;
    a.Add(point(at(2024, 3, 1, 23, 59, 59), 50, 9));
    a.Add(point(at(2024, 3, 2, 0, 0, 0), 50, 9));
    a.Add(point(at(2024, 3, 1, 12, 0, 0), 50, 9));
    a.Add(point(at(2024, 3, 1, 6, 0, 0), 50, 9));
    a.Add(point(at(2024, 3, 1, 6, 0, 0), 51, 9)); // the same time twice
    TNMEAList target;
    target.Add(point(at(2024, 3, 1, 12, 0, 0), 49, 9));
    // The hour in the argument does not matter, only its day. Four entries belong to 1 March and
    // leave the source, but two are counted: 23:59:59 and one of the two at 06:00. A skipped
    // duplicate is removed from the source as well.
    EXPECT_EQ(a.ExtractDay(target, at(2024, 3, 1, 8, 0, 0)), 2)
        << "12:00 is already there, 06:00 is added once";
    ASSERT_EQ(a.Count(), 1) << "only 2 March stays";
    EXPECT_EQ(a[0].Time, at(2024, 3, 2, 0, 0, 0));
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target[0].Time, at(2024, 3, 1, 6, 0, 0));
    EXPECT_EQ(target[1].Position.Lat, 49) << "the stored entry stays";
    EXPECT_EQ(target[2].Time, at(2024, 3, 1, 23, 59, 59));
    int index = -1;
    EXPECT_TRUE(target.FindTime(at(2024, 3, 1, 12, 0, 0), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(target.FindTime(at(2024, 3, 1, 13, 0, 0), index));
    // When the time is not found, index is the place where it would have to be inserted: 13:00
    // belongs between 12:00 at 1 and 23:59:59 at 2. IndexOfTime gives -1 instead.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(target.IndexOfTime(at(2024, 3, 1, 13, 0, 0)), -1);
}

TEST(TNMEAList, TrackCases)
{
    const TDateTime t0 = at(2024, 3, 1, 8, 0, 0);
    const double s = 1.0 / 86400.0;
    // A gap of 601 s splits and one of 599 s does not. What remains must also be long enough:
    // three points over 20 s give no track, three over 40 s do. In the fifth case the gap from 45
    // to 700 s starts the second track.
    const struct
    {
        const char *why;
        std::vector<double> seconds;
        std::vector<int> trackCounts;
    } cases[] = {
        {"three points 601 s apart", {0, 601, 1202}, {}},
        {"three points 10 s apart", {0, 10, 20}, {}},
        {"four points 15 s apart", {0, 15, 30, 45}, {4}},
        {"a last track of three points over 40 s stays", {0, 15, 30, 45, 700, 720, 740}, {4, 3}},
        {"gaps of 599 s do not split", {0, 599, 1198}, {3}},
        {"empty", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TNMEAList l;
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            l.Add(point(t0 + c.seconds[i] * s, 50 + 0.001 * double(i), 9));
        // An ASSERT, because the loop below indexes Tracks by the expected count.
        ASSERT_EQ(l.RebuildTracks(), int(c.trackCounts.size()));
        for (std::size_t k = 0; k < c.trackCounts.size(); ++k) {
            EXPECT_EQ(l.Tracks[k].Count, c.trackCounts[k]);
            EXPECT_EQ(l.Tracks[k].Color, k == 0 ? 0xFF0000u : 0x0000FFu);
            TGeoPointArray points;
            EXPECT_EQ(l.GetTrackPointsByIndex(points, int(k)), c.trackCounts[k]);
            // Metres along the meridian: 0.001 degree steps.
            EXPECT_NEAR(l.Tracks[k].Distance,
                        (c.trackCounts[k] - 1) * 6378000.0 * std::numbers::pi / 180.0 * 0.001,
                        1e-3);
        }
        for (int i = 0; i < l.Count(); ++i)
            if (c.trackCounts.empty())
                EXPECT_EQ(l[i].TrackNr, -1);
    }
    // Points of a later track carry its number; a distance limit splits as well.
    TNMEAList l;
    // The points are 10 s apart throughout, but between the fourth and fifth the latitude jumps by
    // a degree, about 111 km. That exceeds the limit of 5000 m, so the split comes from distance,
    // not from time.
    for (int i = 0; i < 8; ++i)
        l.Add(point(t0 + 10 * i * s, 50 + (i < 4 ? 0 : 1) + 0.0001 * i, 9));
    EXPECT_EQ(l.SplitIntoTracks(true, 600, 5000), 2);
    // Splitting fills Tracks; the numbers reach the entries only through this second step.
    l.AssignTrackNumbers(l.Tracks);
    EXPECT_EQ(l[3].TrackNr, 0);
    EXPECT_EQ(l[4].TrackNr, 1);
    TGeoPointArray none;
    // An index without a track gives 0 points instead of reading outside Tracks.
    EXPECT_EQ(l.GetTrackPointsByIndex(none, 5), 0);
}

TEST(TNMEAList, ThinningCases)
{
    const TDateTime t0 = at(2024, 3, 1, 8, 0, 0);
    const double s = 1.0 / 86400.0;
    const double metre = 1.0 / (6378000.0 * std::numbers::pi / 180.0); // degrees of latitude

    // Ten points north, 1 m and 1 s apart (3.6 km/h), then a turn east: the speed filter drops
    // the slow points but never the first or the last.
    TNMEAList slow;
    for (int i = 0; i < 10; ++i)
        slow.Add(point(t0 + i * s, 50 + i * metre, 9));
    slow.RebuildTracks();
    // With false the filter only marks: the list keeps its ten entries, so index 9 is still valid,
    // until DeleteUnused removes the eight.
    EXPECT_EQ(slow.ThinBySpeed(false, 5), 8);
    EXPECT_EQ(slow[0].Used, 1);
    EXPECT_EQ(slow[9].Used, 1);
    EXPECT_EQ(slow.DeleteUnused(), 8);

    // An entry at the same time as its predecessor is never dropped by speed.
    TNMEAList same;
    // The times are 0, 1, 1, 3 and 4 s at one position. Entry 2 has no time difference to its
    // predecessor, so no speed can be computed for it.
    for (int i = 0; i < 5; ++i)
        same.Add(point(t0 + (i == 2 ? 1 : i) * s, 50, 9));
    same.RebuildTracks();
    EXPECT_EQ(same.ThinBySpeed(false, 5), 2) << "entries 1 and 3; entry 2 shares its time";
    EXPECT_EQ(same[2].Used, 1);

    // A straight line of points 100 m apart: the course test keeps only the ends; a turn of
    // 90 degrees keeps its corner.
    TNMEAList line;
    // Ten points in all: 0 to 5 go north, 6 to 9 go east from the position of point 5. Kept are 0,
    // 6 and 9, which makes seven dropped.
    for (int i = 0; i < 6; ++i)
        line.Add(point(t0 + 10 * i * s, 50 + 100 * i * metre, 9));
    for (int i = 1; i < 5; ++i)
        line.Add(point(t0 + (60 + 10 * i) * s, 50 + 500 * metre, 9 + i * 0.001));
    line.RebuildTracks();
    EXPECT_EQ(line.ThinByCourse(false, 2, 0), 7);
    EXPECT_EQ(line[5].Used, 0) << "the course changes only after it";
    EXPECT_EQ(line[6].Used, 1) << "the first point after the corner";
    // MarkAll sets the seven back to used and returns how many it changed, so marking can be
    // undone as long as nothing was deleted.
    EXPECT_EQ(line.MarkAll(), 7);

    // Distance only: points within 10 m of the last kept point go.
    TNMEAList dense;
    // The points lie at 0, 4, 8 and so on up to 24 m. The distance is measured from the last kept
    // point, not from the neighbour; otherwise 4 m steps would never reach 10 m. Kept are 0, 12
    // and 24 m.
    for (int i = 0; i < 7; ++i)
        dense.Add(point(t0 + 10 * i * s, 50 + 4 * i * metre, 9));
    dense.RebuildTracks();
    EXPECT_EQ(dense.ThinByCourse(true, 0, 10), 4) << "1, 2, 4 and 5 go; 3 is 12 m away";
    EXPECT_EQ(dense.Count(), 3);

    // Time filter: at most one point per 30 s inside a track.
    TNMEAList timed;
    for (int i = 0; i < 10; ++i)
        timed.Add(point(t0 + 10 * i * s, 50 + 50 * i * metre, 9));
    timed.RebuildTracks();
    // The limit is in days like the time stamps, so 30 seconds are 30 / 86400.
    EXPECT_EQ(timed.FilterTime(true, 30 * s + 1e-12), 6);
    EXPECT_EQ(timed.Count(), 4);

    // Clean of a straight track, 3 m a second: every fourth point is more than 10 m from the
    // last kept one (74 deleted), and of those the straight course keeps only the ends (24).
    TNMEAList clean;
    for (int i = 0; i < 100; ++i)
        clean.Add(point(t0 + i * s, 50 + 3 * i * metre, 9));
    TGeoPointArray points;
    // Points 0, 4, 8 up to 96 are 12 m apart; these 25 and the last point 99 make 26 left of 100.
    // The course step then leaves two, so 74 + 24 = 98 are deleted, and the remaining points are
    // returned in the array.
    EXPECT_EQ(clean.CleanTrackPoints(points), 98);
    EXPECT_EQ(points.size(), 2u);
}
