// The chart-disc model and the detail view's rules without a database: activity order and
// duplicates, begin and end of a disc, driver names, default colours, scan folders, the
// scanner's default source, the cut to the day, the overlap rule, paging and kilometres.

#include "fo_SchaublattDetailansicht_logic.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_SBMuster.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"

#include "C2000C_core.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Gives the time as a count of days, so the difference of two results is a duration and one hour
// is 1.0 / 24. The month is fixed to March 2024, which leaves the cases to name just the day and
// the clock time.
double Um(int tag, int stunde, int minute = 0, int sekunde = 0, int ms = 0)
{
    return EncodeDateTime(2024, 3, tag, stunde, minute, sekunde, ms);
}

// Dauer is derived from the two times without any check, so an end before the begin gives a
// negative duration. The case of the reversed activity further down feeds exactly that into the
// disc.
TRecSBTaetigkeit Taetigkeit(int typ, double beginn, double ende)
{
    TRecSBTaetigkeit t;
    t.Typ = typ;
    t.Beginn = beginn;
    t.Ende = ende;
    t.Dauer = ende - beginn;
    return t;
}

} // namespace

// The key of an activity is its begin down to the second. 08:00:10.100 and 08:00:10.900 therefore
// both become 20240304080010, and the second one is refused with false instead of replacing the
// first or standing beside it.
TEST(SBTypes, TwoActivitiesBeginningInOneSecondKeepTheFirst)
{
    TObjSchaublatt sb(2);
    EXPECT_EQ(sb.Nummer, 2);
    EXPECT_TRUE(sb.AddTaetigkeit(Taetigkeit(3, Um(4, 8, 0, 10, 100), Um(4, 9))));
    EXPECT_FALSE(sb.AddTaetigkeit(Taetigkeit(2, Um(4, 8, 0, 10, 900), Um(4, 10))));
    ASSERT_EQ(sb.GetTaetigkeiten().size(), 1u);
    // The digits run from year to second at fixed width, so sorting the keys as text gives the
    // same order as sorting the begins by time.
    EXPECT_EQ(sb.GetTaetigkeiten().begin()->first, QStringLiteral("20240304080010"));
    // Typ 3 belongs to the first activity; a 2 here would mean that the refused one had
    // overwritten it.
    EXPECT_EQ(sb.GetTaetigkeiten().begin()->second->Rec.Typ, 3);
}

// The header takes its end from the activity that begins last, not from the latest end. With
// 06:00-14:00 and 12:00-13:00 the disc runs from 06:00 to 13:00, which is 7 hours and not 8.
TEST(SBTypes, BeginAndEndComeFromTheFirstAndTheLastActivity)
{
    TObjSchaublatt sb;
    sb.Header.Beginn = 5; // stale values of an earlier disc
    sb.Header.Ende = 6;
    // With no activities there is nothing to derive, and the calculation has to zero the header,
    // or the times of the previous disc would stay in it.
    sb.CalcBeginnEnde();
    EXPECT_EQ(sb.Header.Beginn, 0);
    EXPECT_EQ(sb.Header.Ende, 0);
    EXPECT_EQ(sb.Header.Dauer, 0);

    // Added out of order; the latest-beginning one ends before the first ends.
    sb.AddTaetigkeit(Taetigkeit(0, Um(4, 12), Um(4, 13)));
    sb.AddTaetigkeit(Taetigkeit(3, Um(4, 6), Um(4, 14)));
    sb.CalcBeginnEnde();
    EXPECT_DOUBLE_EQ(sb.Header.Beginn, Um(4, 6));
    EXPECT_DOUBLE_EQ(sb.Header.Ende, Um(4, 13));
    EXPECT_NEAR(sb.Header.Dauer, 7.0 / 24, 1e-9);

    // The last activity begins at 14:00 but ends at 11:00, so the header would run from 12:00 back
    // to 11:00. The duration is held at 0 here instead of becoming minus one hour.
    TObjSchaublatt verkehrt;
    verkehrt.AddTaetigkeit(Taetigkeit(0, Um(4, 12), Um(4, 13)));
    verkehrt.AddTaetigkeit(Taetigkeit(0, Um(4, 14), Um(4, 11)));
    verkehrt.CalcBeginnEnde();
    EXPECT_EQ(verkehrt.Header.Dauer, 0);
}

// A cleared object is not the same as a new one: the remark and the creating user survive. Whoever
// reuses it for another disc has to overwrite these fields. The IDs go to -1, not to 0, which
// marks them as unset.
TEST(SBTypes, ClearKeepsRemarksAndStampsAndResetsTheRest)
{
    TObjSchaublatt sb;
    sb.Header.ID = 7;
    sb.Header.Bemerkung1 = QStringLiteral("Ost");
    sb.Header.ErfBenutzer = QStringLiteral("ANNA");
    sb.Status = 1;
    // Both getters hand out references to the members, so the assignment here and the append below
    // change the disc itself, and Clear has something to empty.
    sb.GetBildStream() = QByteArray("jpeg");
    sb.GetFahrerListe() << QStringLiteral("x");
    sb.Clear();
    EXPECT_EQ(sb.Header.ID, -1);
    EXPECT_EQ(sb.Header.ID_Karte, -1);
    EXPECT_EQ(sb.Header.ID_Fahrzeug, -1);
    EXPECT_EQ(sb.Status, 0);
    EXPECT_EQ(sb.Header.Bemerkung1, QStringLiteral("Ost"));
    EXPECT_EQ(sb.Header.ErfBenutzer, QStringLiteral("ANNA"));
    EXPECT_TRUE(sb.GetBildStream().isEmpty());
    EXPECT_TRUE(sb.GetFahrerListe().isEmpty());
}

// Both parts are trimmed before they are joined. A first name made of blanks counts as missing,
// and then the comma is dropped as well.
TEST(SBTypes, DriverName)
{
    const struct
    {
        const char *name, *vorname, *erwartet;
    } faelle[] = {{" Muster ", " Max ", "Muster, Max"}, {"Muster", "  ", "Muster"}};
    for (const auto &f : faelle) {
        TObjSchaublatt sb;
        sb.Header.Name = QString::fromUtf8(f.name);
        sb.Header.Vorname = QString::fromUtf8(f.vorname);
        EXPECT_EQ(sb.GetFahrerName(), QString::fromUtf8(f.erwartet));
    }
}

TEST(SBTypes, DefaultColoursAreWindowsValues)
{
    TRecTaetigkeitsFarben f;
    InitTaetigkeitsFarben(f);
    // Red in the low byte, then green, then blue.
    const std::array<std::uint32_t, 7> erwartet{0x000000, 0xFF0000, 0x808080, 0x0000FF,
                                                0x00FF00, 0xFFFF00, 0x808000};
    EXPECT_EQ(f.Farbe, erwartet);
    // Entry 3 is 0x0000FF, red in the low byte. The converted value has alpha on top followed by
    // red, so the result is 0xFFFF0000; without the swap of the bytes it would be blue.
    EXPECT_EQ(WindowsFarbeNachRgb(f.Farbe[3]), 0xFFFF0000u);
}

// The position in the table and the scanner code are different numbers: index 2 holds code 6. A
// stored code must go through ScannernameVonTyp and not be used as an index.
TEST(SBTypes, ScannerTableAndDefault)
{
    const auto &t = ScannerTypen();
    EXPECT_EQ(t[2].Code, 6);
    EXPECT_EQ(QString::fromLatin1(t[2].Name), QStringLiteral("Plustek OpticSlim 2420"));
    // An entry can be kept out of the selection menu and still be a known type: the loop below
    // demands a name for its code too.
    EXPECT_FALSE(t[4].ImAuswahlMenue);
    for (const TRecScannerTypen &s : t) {
        QString name;
        ASSERT_TRUE(ScannernameVonTyp(s.Code, name)) << s.Code;
        EXPECT_EQ(name, QString::fromLatin1(s.Name));
    }
}

TEST(SBTypes, ScanFoldersOfUsers)
{
    // The folder ends with a slash, so a file name can be appended directly, as the last check
    // does with part2.bmp.
    const QString eigen = GetScanVerzeichnis(QStringLiteral("ANNA"));
    EXPECT_TRUE(eigen.endsWith(QStringLiteral("/temp/ANNA/"))) << eigen.toStdString();
    EXPECT_TRUE(GetScanVerzeichnis(QString()).endsWith(QStringLiteral("/discreader/")));
    // The user name becomes one folder name, so a name with a separator of either kind, or "..",
    // gives an empty path. An empty name is different: it selects the shared folder.
    for (const char *boese : {"../ANNA", "A/B", "A\\B", ".."})
        EXPECT_TRUE(GetScanVerzeichnis(QString::fromLatin1(boese)).isEmpty()) << boese;
    // Without a part picture in the user's folder the library's folder is named.
    EXPECT_EQ(GetPartBildDatei(2, QStringLiteral("../x")),
              GetScanVerzeichnis(QString()) + QStringLiteral("part2.bmp"));
}

TEST(SBTypes, DefaultScannerSourcePointsAtTheChosenDriver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The registry is redirected into the temporary folder before anything opens it, so what the
    // calls below write ends up there.
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    const QString system = dir.filePath(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkpath(system + QStringLiteral("/Twain_32/scndrvu")));
    // An empty file is enough to stand for an installed driver, because the choice depends on its
    // being there and not on its content.
    QFile treiber(system + QStringLiteral("/Twain_32/scndrvu/twain_32.ds"));
    ASSERT_TRUE(treiber.open(QIODevice::WriteOnly));
    treiber.close();
    const QString schluessel =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Twain");
    const auto quelle = [&] {
        TRegistryIni reg;
        QString wert = QStringLiteral("<none>");
        if (reg.OpenKey(schluessel, false))
            reg.ReadString(QStringLiteral("Standardquelle"), wert);
        return wert;
    };

    TRecParamDiscReader p;
    InitParamDiscReader(p);
    p.Scannertyp = 0; // neither of its two drivers exists: the source stays as it was
    SetTwainStandardquelle(p, system);
    EXPECT_EQ(quelle(), QString());

    p.Scannertyp = 6;
    SetTwainStandardquelle(p, system);
    EXPECT_EQ(quelle(), treiber.fileName());
    // The file name is set on the class and not on one object, so it is reset here before other
    // tests use the registry.
    TRegistryIni::SetFileName(QString());
}

// The day is half open: its own midnight belongs to it, the next one does not. A period that
// merely touches a border, such as one ending on 4 March at 00:00, has no share in the day and is
// refused.
TEST(SchaublattTag, PeriodsAreCutToTheDay)
{
    const double tag = EncodeDateTime(2024, 3, 4);
    const struct
    {
        const char *fall;
        double beginn, ende;
        bool genommen;
        double erwartetBeginn, erwartetEnde;
    } faelle[] = {
        {"22:00 of the day before to 06:00", Um(3, 22), Um(4, 6), true, Um(4, 0), Um(4, 6)},
        {"20:00 to 02:00 of the next day", Um(4, 20), Um(5, 2), true, Um(4, 20), Um(5, 0)},
        {"the whole day and more", Um(3, 20), Um(5, 2), true, Um(4, 0), Um(5, 0)},
        {"ends at the day's midnight", Um(3, 20), Um(4, 0), false, 0, 0},
        {"begins at the next midnight", Um(5, 0), Um(5, 1), false, 0, 0},
        {"inside", Um(4, 8), Um(4, 9), true, Um(4, 8), Um(4, 9)},
    };
    for (const auto &f : faelle) {
        // The cut changes its arguments in place, hence the copies of the constant table's values.
        double b = f.beginn, e = f.ende;
        ASSERT_EQ(SchneideAufTag(b, e, tag), f.genommen) << f.fall;
        // For a refused period the two times are not compared, so callers should use them only
        // after a true result.
        if (f.genommen) {
            EXPECT_DOUBLE_EQ(b, f.erwartetBeginn) << f.fall;
            EXPECT_DOUBLE_EQ(e, f.erwartetEnde) << f.fall;
        }
    }
    // 20:00 to the next midnight lasts 4:00, not 3:59.
    double b = Um(4, 20), e = Um(5, 2);
    SchneideAufTag(b, e, tag);
    // The cut end is midnight of 5 March itself, so e - b is a full 4 hours; an end at 23:59 would
    // lose a minute. The hours are padded with a blank to two places.
    EXPECT_EQ(SBDetail::DauerText(TruncToMinute(false, e - b)), QStringLiteral(" 4:00"));
}

TEST(SchaublattTag, PeriodsUnderAMinuteOnlyWithASpecificCondition)
{
    // 20:00:00 to 20:00:40 cut to whole minutes lasts nothing.
    const double kurz = TruncToMinute(false, Um(4, 20, 0, 40) - Um(4, 20));
    EXPECT_EQ(kurz, 0);
    // Conditions 1 to 3 show a period even when its duration is 0, while 0 and 4 do not. From one
    // whole minute (1.0 / 1440 of a day) condition 0 is enough.
    const struct
    {
        double dauer;
        int bedingung;
        bool sichtbar;
    } faelle[] = {{kurz, 0, false}, {kurz, 1, true},  {kurz, 2, true},
                  {kurz, 3, true},  {kurz, 4, false}, {1.0 / 1440, 0, true}};
    for (const auto &f : faelle)
        EXPECT_EQ(IstFEZeitraumSichtbar(f.dauer, f.bedingung), f.sichtbar) << f.bedingung;
}

// Passing no bar is reported by an exception, not ignored. FAIL is needed after the call, since
// without it the test would pass when nothing is thrown.
TEST(SchaublattTag, ATimeBarIsRequired)
{
    TObjSchaublatt sb;
    sb.AddTaetigkeit(Taetigkeit(3, Um(4, 8), Um(4, 9)));
    try {
        ShowSchaublattInTimeBar(sb, nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Wrong Timebarbase !!!");
    }
}

TEST(SchaublattTag, TheDiscReplacesTheEventsOfABar)
{
    TimeBarCore bar;
    // This older event must be gone afterwards: the disc brings two activities, so a count of 3
    // would mean that they had been appended to it.
    bar.AddEvent(0, 1, Um(1, 1), Um(1, 2));
    TObjSchaublatt sb;
    sb.AddTaetigkeit(Taetigkeit(3, Um(4, 8), Um(4, 9)));
    TRecSBTaetigkeit pause = Taetigkeit(0, Um(4, 9), Um(4, 10));
    // The registration is set on the second activity alone and must arrive in the event made from
    // it.
    pause.Kennzeichen = QStringLiteral("B-X 1");
    sb.AddTaetigkeit(pause);
    ShowSchaublattInTimeBar(sb, &bar);
    ASSERT_EQ(bar.EventCount(), 2);
    EXPECT_EQ(bar.GetEvent(0)->Activity, 3);
    EXPECT_DOUBLE_EQ(bar.GetEvent(1)->StartTime, Um(4, 9));
    EXPECT_EQ(bar.GetEvent(1)->Vehicle, QStringLiteral("B-X 1"));
}

TEST(SBKorrekturRegel, OverlapsAreFoundToTheSecondOnAnyDay)
{
    using SBDetail::TSBZeile;
    // The result holds positions, not IDs: {1} is the row with ID 2. It begins at 09:30, before
    // 10:00. The third row begins at 10:30 and is kept although the flagged row lasts until 11:00,
    // so a flagged row no longer counts as the previous end. In the last filled case 23:30 is
    // later than 01:00 by the clock alone; only the full date shows the overlap.
    const struct
    {
        const char *fall;
        std::vector<TSBZeile> zeilen;
        std::vector<int> erwartet;
    } faelle[] = {
        {"the three-row example",
         {{1, Um(4, 8), Um(4, 10), 2},
          {2, Um(4, 9, 30), Um(4, 11), 3},
          {3, Um(4, 10, 30), Um(4, 12), 0}},
         {1}},
        {"begins exactly at the previous end",
         {{1, Um(4, 8), Um(4, 10), 2}, {2, Um(4, 10), Um(4, 11), 3}},
         {}},
        {"a few milliseconds before, in the same second",
         {{1, Um(4, 8), Um(4, 10, 0, 0, 500), 2}, {2, Um(4, 10, 0, 0, 100), Um(4, 11), 3}},
         {}},
        {"begins the day before the previous end's day",
         {{1, Um(3, 22), Um(4, 1), 2},
          {2, Um(3, 23, 30), Um(3, 23, 50), 3},
          {3, Um(4, 1), Um(4, 2), 0}},
         {1}},
        {"nothing", {}, {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(SBDetail::UeberlappendeZeilen(f.zeilen), f.erwartet) << f.fall;
}

// The four flags switch in pairs. At 1 and 4 the second number changes nothing. In between, a -1
// turns off one pair: 2 then gives the same buttons as 1, and 3 the same as 4.
TEST(SBDetailRegeln, PagingButtons)
{
    using B = std::array<bool, 4>;
    const struct
    {
        int tag, ergebnis;
        B erwartet;
    } faelle[] = {
        {1, 0, {false, false, true, true}}, {1, -1, {false, false, true, true}},
        {2, 0, {true, true, true, true}},   {2, -1, {false, false, true, true}},
        {3, 0, {true, true, true, true}},   {3, -1, {true, true, false, false}},
        {4, 0, {true, true, false, false}}, {4, -1, {true, true, false, false}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(SBDetail::BlaetternKnoepfe(f.tag, f.ergebnis), f.erwartet)
            << f.tag << " " << f.ergebnis;
}

TEST(SBDetailRegeln, KilometresAndRights)
{
    // A difference of up to 2 in either direction is tolerated, so 98 and 102 pass against 100
    // while 97 and 103 are marked.
    EXPECT_TRUE(SBDetail::AusgewKMRot(100, 103));
    EXPECT_FALSE(SBDetail::AusgewKMRot(100, 102));
    EXPECT_FALSE(SBDetail::AusgewKMRot(100, 98));
    EXPECT_TRUE(SBDetail::AusgewKMRot(100, 97));
    // A second value of 0 is not marked, even though it differs by 100.
    EXPECT_FALSE(SBDetail::AusgewKMRot(100, 0));
    // Below 9000 nothing is editable or correctable, whatever the opener allows.
    EXPECT_FALSE(SBDetail::KMEditierbar(8999, false, 0, true));
    EXPECT_FALSE(SBDetail::KorrekturAngeboten(8999, false, 0));
    // 9000 itself already qualifies. It is necessary but not sufficient: the next two checks each
    // change one other argument and get a refusal.
    EXPECT_TRUE(SBDetail::KMEditierbar(9000, false, 0, true));
    EXPECT_FALSE(SBDetail::KMEditierbar(9000, false, 1, true));
    EXPECT_FALSE(SBDetail::KorrekturAngeboten(9000, true, 0));
    EXPECT_TRUE(SBDetail::LoeschenSichtbar(1, 0));
    EXPECT_FALSE(SBDetail::LoeschenSichtbar(1, -1));
}

TEST(SBDetailRegeln, RepairedFileMarker)
{
    // The starting text shows whether the call wrote to it. With an empty first argument the file
    // name decides, and the text is either set or cleared, both with true. Otherwise the result is
    // false and the text is left alone.
    QString text = QStringLiteral("vorher");
    EXPECT_TRUE(SBDetail::RepariertHinweis(QString(), QStringLiteral("/a/M_REP_1.DDD"), text));
    EXPECT_EQ(text, QStringLiteral("Datei nicht EU-konform !"));
    EXPECT_TRUE(SBDetail::RepariertHinweis(QString(), QStringLiteral("/a/M_1.DDD"), text));
    EXPECT_TRUE(text.isEmpty());
    text = QStringLiteral("vorher");
    EXPECT_FALSE(
        SBDetail::RepariertHinweis(QStringLiteral("826"), QStringLiteral("M_REP.DDD"), text));
    EXPECT_EQ(text, QStringLiteral("vorher"));
}

TEST(SBMuster, StripesOfTheGPSAndD8Views)
{
    EXPECT_EQ(GetGPSDatenCaption(), QStringLiteral("GPS-Daten"));
    EXPECT_EQ(GetD8DatenCaption(), QStringLiteral("D8-Daten"));
    QImage bild(60, 40, QImage::Format_RGB32);
    // Black occurs in neither pattern checked here, so a pixel that was never painted can be told
    // from the white ground.
    bild.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter g(&bild);
        DrawGPSMuster(g, QRect(0, 0, 20, 20));
        DrawD8Muster(g, QRect(30, 0, 20, 20));
    }
    const QRect r(0, 0, 20, 20);
    // QRect::right() is left + width - 1, so w is 19 and not 20. The falling line therefore starts
    // at x = 49, and five steps along it is the pixel (44, 16).
    const int w = r.right() - r.left();
    // The rising line of row y = 21 passes (left + k, 21 - k); row 20 is white.
    EXPECT_EQ(bild.pixelColor(5, 16), QColor(0, 128, 192));
    // 5 + 15 is 20, so this pixel lies on the line of row 20, directly above the coloured one.
    EXPECT_EQ(bild.pixelColor(5, 15), QColor(Qt::white));
    // The falling line of row 21 runs from (30 + w, 21) to (30, 21 - w).
    EXPECT_EQ(bild.pixelColor(30 + w - 5, 16), QColor(255, 0, 0));
    // Nothing outside the rectangles.
    EXPECT_EQ(bild.pixelColor(25, 10), QColor(Qt::black));
    // The first point lies in the gap between the two rectangles, this one below them, so painting
    // beyond the rectangle is noticed in both directions.
    EXPECT_EQ(bild.pixelColor(5, 30), QColor(Qt::black));
}
