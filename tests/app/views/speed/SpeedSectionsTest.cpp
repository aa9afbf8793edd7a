// The speed and status-file sections of the vehicle-unit view. Expected values of the sample
// vu-gen1-a.ddd were decoded from its bytes along Annex IB Appendix 7 (TREP 04 at 0x2830:
// 1,440 one-minute blocks from 2022-07-31 00:09 to 2022-09-04 04:32, 44,468 segments of equal
// speed, 43,767 runs of equal speed, 12 days; TREP 05: three calibrations, authorised speed
// 100 km/h). Status files are built field by field.
#include "fr_FEDateiLesen_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "StatusFileSample.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "fo_DTCOUnfallauswertungGrafik_logic.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "tu_KfzStatus.h"
#include "tu_hlib.h"
#include "un_DTCO.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Loads vehicle-unit downloads and status files into the display logic, selects tree nodes and
// checks what the selection leaves behind: speed runs, limit, diagram range, titles, profile bars
// and grids. Loading has to come first because it builds the tree, and a node has to be selected
// before the diagram or the accident hand-over is looked at. The input is the sample file, the
// sample with patched bytes, or a file built in memory and written to a temporary directory.
// Drawing is checked through image pixels and through text extracted from a PDF. The last fixture
// needs no display: it fills database tables and checks which status texts belong to a vehicle.
constexpr TDateTime Sec = 1.0 / 86400;

QString Sample()
{
    return TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
}

// Runs pdftotext with "-" as its target, so the text arrives on standard output. If the program
// cannot be started, the result is empty and the caller's text checks fail.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Ligatures of the PDF's font come back as single characters.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// The display receives a pointer to dtco, so dtco is declared before it and outlives it on
// destruction. Each test gets a new fixture, and with it an empty message list and its own
// directory.
class SpeedSections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The calibration test patches bytes ahead of the signature without signing them again, so
        // signatures are not checked in this fixture.
        dtco.SetSignaturPruefung(false);
        anzeige.SetDTCO(&dtco);
        // Messages are collected instead of shown; the flag beside the text is true for a mere
        // note.
        anzeige.OnMeldung = [this](const QString &t, bool h) { meldungen.append({t, h}); };
    }
    // Every call overwrites the same file, so a test can load several times in a row. The result
    // is false if either writing or loading fails, and nothing is loaded after a failed write.
    bool Lade(const QByteArray &bytes)
    {
        const QString pfad = dir.filePath(QStringLiteral("f.ddd"));
        return ViewTestSupport::writeOut(pfad, bytes) && anzeige.LoadFromFile(pfad, false);
    }

    QTemporaryDir dir;
    TObjDTCO dtco;
    VuDisplay anzeige;
    QList<QPair<QString, bool>> meldungen;
};

// The first name is fixed to X, which is why the expected driver lists read "ANNA, X". Slot 0 is
// the driver's, slot 1 the co-driver's.
TIWRecord Karte(const char *name, const QDateTime &ein, const QDateTime &aus, int slot = 0)
{
    TIWRecord r;
    r.Nachname = name;
    r.Vorname = "X";
    r.Einstecken = ein;
    r.Entnahme = aus;
    r.Slot = slot;
    return r;
}

} // namespace

TEST_F(SpeedSections, SampleRunsLimitAndDayNodes)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    EXPECT_EQ(anzeige.Geschwindigkeitsgrenze, 100);
    EXPECT_EQ(anzeige.Geschwindigkeitslaeufe.size(), 43767u);
    ViewNode *top = anzeige.Baum.Top(7);
    // The count is asserted before children 0 and 11 are used. The newest day comes first, so
    // child 11 is the oldest.
    ASSERT_EQ(top->Count(), 12);
    EXPECT_TRUE(top->Child(0)->Text.endsWith(QStringLiteral("04.09.2022 02:33-04:33")))
        << top->Child(0)->Text.toStdString();
    EXPECT_TRUE(top->Child(11)->Text.endsWith(QStringLiteral("31.07.2022 00:09-19:18")))
        << top->Child(11)->Text.toStdString();
    // 0 km/h from 00:27:03 for 98 s, with a gap up to 00:31:41: one run ending at begin + 98 s.
    const TDateTime begin = EncodeDateTime(2022, 7, 31, 0, 27, 3);
    // Times are day fractions in floating point, so the run is found by nearness: 1e-7 of a day is
    // about 9 milliseconds, far below the one-second recording step.
    const auto it =
        std::find_if(anzeige.Geschwindigkeitslaeufe.begin(), anzeige.Geschwindigkeitslaeufe.end(),
                     [&](const auto &l) { return std::abs(l.second.Start - begin) < 1e-7; });
    ASSERT_NE(it, anzeige.Geschwindigkeitslaeufe.end());
    EXPECT_EQ(it->second.Wert, 0);
    EXPECT_NEAR(it->second.Dauer / Sec, 98, 1e-3);
    // 98 s after 00:27:03 is 00:28:41, three minutes before the next data. The end is checked
    // besides the duration, so a run stretched over the gap would be noticed.
    EXPECT_NEAR((it->second.Ende - it->second.Start) / Sec, 98, 1e-3);
}

TEST_F(SpeedSections, LimitComesFromTheCalibrationWithTheLatestOldTime)
{
    // The sample's technical data (TREP 05, Annex IB Appendix 7) end the file: 116 bytes of
    // VU identification, 20 of the paired sensor, the record count and 167 bytes per
    // calibration record, then the 128-byte signature. In a record the authorised speed is at
    // 148 and the old time (TimeReal, seconds since 1970) at 155.
    QByteArray bytes = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    constexpr int Satz = 167;
    // With three records this is 2 + 116 + 20 + 1 + 501 + 128 = 768 bytes before the end of the
    // file. The leading 2 are the marker bytes checked below.
    const int start = int(bytes.size()) - (2 + 116 + 20 + 1 + 3 * Satz + 128);
    ASSERT_GT(start, 0);
    // Marker and record count are checked before anything is patched, so a sample of another
    // layout stops the test instead of being overwritten at wrong places.
    ASSERT_EQ(quint8(bytes[start]), 0x76);
    ASSERT_EQ(quint8(bytes[start + 1]), 0x05);
    const int anzahl = start + 2 + 116 + 20;
    ASSERT_EQ(quint8(bytes[anzahl]), 3);
    // The latest calibration is neither the first nor the last in the file.
    const struct
    {
        int speed;
        quint32 zeit;
    } saetze[] = {{120, 1600000000}, {80, 1600500000}, {110, 1600200000}};
    for (int i = 0; i < 3; ++i) {
        const int o = anzahl + 1 + i * Satz;
        bytes[o + 148] = char(saetze[i].speed);
        // The time is stored with its highest byte first: the shifts are 24, 16, 8 and 0.
        for (int b = 0; b < 4; ++b)
            bytes[o + 155 + b] = char(quint8(saetze[i].zeit >> (24 - 8 * b)));
    }
    ASSERT_TRUE(Lade(bytes));
    // 80 belongs to the middle record with time 1600500000. Taking the first record or the highest
    // speed would give 120, taking the last record 110.
    EXPECT_EQ(anzeige.Geschwindigkeitsgrenze, 80);
}

TEST_F(SpeedSections, DayViewDiagramTitlesAndCommands)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    anzeige.Auswahl(anzeige.Baum.Top(7)->Child(0));
    EXPECT_TRUE(anzeige.DiagrammSichtbar);
    EXPECT_TRUE(anzeige.VerschiebenAktiv);
    EXPECT_TRUE(anzeige.UnfallAktiv);
    EXPECT_TRUE(anzeige.CrashViewerAktiv);
    EXPECT_EQ(anzeige.GrafikTitel, QStringLiteral("Geschwindigkeitsprofil"));
    // The node text shows minutes only, while the diagram range keeps the seconds: 02:33 there is
    // 02:33:10 here.
    EXPECT_NEAR((anzeige.Diagramm.GetViewStart() - EncodeDateTime(2022, 9, 4, 2, 33, 10)) / Sec, 0,
                1e-3);
    EXPECT_NEAR((anzeige.Diagramm.GetViewEnd() - EncodeDateTime(2022, 9, 4, 4, 33, 0)) / Sec, 0,
                1e-3);
    EXPECT_TRUE(anzeige.GrafikTitelDatum.endsWith(QStringLiteral("02:33:10 - 04:33:00 Uhr")))
        << anzeige.GrafikTitelDatum.toStdString();
    EXPECT_TRUE(anzeige.GrafikTitelFahrzeug.startsWith(QStringLiteral("Fahrzeug E/5104JNL")))
        << anzeige.GrafikTitelFahrzeug.toStdString();
    EXPECT_EQ(anzeige.Diagramm.GetSpeedLimit(), 100);

    // Back with an empty history keeps the range and still selects zoom mode.
    anzeige.rbVerschiebenClick();
    const TDateTime vorher = anzeige.Diagramm.GetViewStart();
    anzeige.bbUnzoomClick();
    EXPECT_EQ(anzeige.Diagramm.GetViewStart(), vorher);
    EXPECT_TRUE(anzeige.ZoomModus);
    EXPECT_EQ(anzeige.Diagramm.MouseMode(), 1);

    // The overspeeding sections never enable the accident commands.
    anzeige.Auswahl(anzeige.Baum.Top(8));
    EXPECT_FALSE(anzeige.UnfallAktiv);
    EXPECT_FALSE(anzeige.CrashViewerAktiv);
    ASSERT_GT(anzeige.Baum.Top(8)->Count(), 0);
    anzeige.Auswahl(anzeige.Baum.Top(8)->Child(0));
    EXPECT_FALSE(anzeige.UnfallAktiv);
    EXPECT_EQ(anzeige.GrafikTitel, QStringLiteral("Spitzengeschwindigkeitsprofil"));
    // Nodes below the overspeeding section get their own list of runs, not the one of the day
    // nodes.
    EXPECT_EQ(anzeige.LaufListeFuer(anzeige.Gewaehlt), &anzeige.Ueberschreitungslaeufe);

    // The overspeeding diagram uses the limit the view holds; one above a byte is shown at
    // 255 km/h instead of wrapping to its low byte (999 would become 231).
    anzeige.Geschwindigkeitsgrenze = 999;
    // The node is selected again so that the diagram takes up the changed limit.
    anzeige.Auswahl(anzeige.Baum.Top(8));
    EXPECT_EQ(anzeige.Diagramm.GetSpeedLimit(), 255);
    // Only the diagram's value is capped; the view keeps the limit it was given.
    EXPECT_EQ(anzeige.Geschwindigkeitsgrenze, 999);
}

TEST_F(SpeedSections, DiagramPdfShowsTitleVehicleDateAndPrintDate)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    anzeige.FensterTitel = QStringLiteral("DRO|VANA Download");
    anzeige.Auswahl(anzeige.Baum.Top(7)->Child(0));
    anzeige.Diagramm.Resize(QRect(0, 0, 800, 400));
    // Header and footer are fetched after the selection, because the title, vehicle and date that
    // they print belong to the selected node.
    anzeige.Diagramm.HeaderLines = anzeige.DiagrammKopfzeilen();
    // The print time is passed in, so the expected footer does not depend on the clock.
    anzeige.Diagramm.FooterLines =
        anzeige.DiagrammFusszeilen(EncodeDateTime(2026, 12, 17, 9, 5, 7));
    const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
    {
        // The writer lives in a block of its own: its destructor finishes the file before
        // pdftotext reads it.
        QPdfWriter writer(pdf);
        ASSERT_TRUE(anzeige.Diagramm.PrintDiagram(writer));
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Geschwindigkeitsprofil"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fahrzeug E/5104JNL")));
    EXPECT_TRUE(text.contains(QStringLiteral("04.09.2022")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ausdruck vom 17.12.2026 09:05:07")));
    EXPECT_TRUE(text.contains(QStringLiteral("DRO|VANA Download")));
    // The screen layout is back after printing.
    EXPECT_EQ(anzeige.Diagramm.Plot().right(), 779);
}

TEST_F(SpeedSections, DriversOfAPeriod)
{
    const QDate tag(2023, 3, 10);
    const QList<TIWRecord> karten{
        Karte("ANNA", Utc(2023, 3, 10, 9), Utc(2023, 3, 10, 10)),
        // Three days before a one-day range, out two days after it: counts.
        Karte("BERT", Utc(2023, 3, 7, 6), Utc(2023, 3, 12, 6)),
        // Before the range and out 30 days after its start: does not count.
        Karte("CARL", Utc(2023, 3, 1, 6), Utc(2023, 4, 9, 6)),
        // The co-driver slot never counts.
        Karte("DORA", Utc(2023, 3, 10, 9), Utc(2023, 3, 10, 10), 1),
        Karte("EMIL", Utc(2023, 3, 10, 11), Utc(2023, 3, 10, 12)),
        Karte("FRED", Utc(2023, 3, 10, 13), Utc(2023, 3, 10, 14)),
    };
    // All cards go into the block of a single day, including those inserted or withdrawn on other
    // days, so the choice of names depends on the card times and the slot.
    ASSERT_TRUE(Lade(Tagesblock(tag, karten, {Wechsel(0, 3, 0)})));
    const struct
    {
        const char *why;
        int vonStunde;
        int bisStunde;
        QString erwartet;
    } faelle[] = {
        {"one driver", 9, 10, QStringLiteral("ANNA, X/BERT, X")},
        {"three drivers", 9, 12, QStringLiteral("ANNA, X/BERT, X/EMIL, X")},
        {"four drivers", 8, 20, QString()},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        // Ranges run from half past to half past. Hours 9 and 10 give 09:30 to 10:30, which cuts
        // ANNA's 09:00 to 10:00 and ends before EMIL's card goes in at 11:00; BERT's card is in
        // all day and appears as well.
        const TDateTime von = EncodeDateTime(2023, 3, 10, f.vonStunde, 30);
        const TDateTime bis = EncodeDateTime(2023, 3, 10, f.bisStunde, 30);
        EXPECT_EQ(anzeige.FahrerImZeitraum(von, bis), f.erwartet);
        // The handler is called directly with the range, so the vehicle line can be checked
        // without drawing a diagram.
        anzeige.DiagrammInfo({0, von, bis, 0, 0});
        // From 08:30 to 20:30 ANNA, BERT, EMIL and FRED all count. Four names are too many for the
        // line: the list comes back empty and the title says "Alle Fahrer" instead.
        EXPECT_TRUE(anzeige.GrafikTitelFahrzeug.endsWith(
            QLatin1Char('(') + (f.erwartet.isEmpty() ? QStringLiteral("Alle Fahrer") : f.erwartet) +
            QLatin1Char(')')))
            << anzeige.GrafikTitelFahrzeug.toStdString();
    }
}

TEST_F(SpeedSections, StatusFileProfiles)
{
    ASSERT_TRUE(Lade(Statusdatei())) << anzeige.Fehlertext.toStdString();
    ASSERT_EQ(anzeige.Baum.Count(), 5);
    ASSERT_EQ(anzeige.Baum.Top(1)->Count(), 1);
    ASSERT_EQ(anzeige.Baum.Top(2)->Count(), 1);
    // An all-zero profile draws nothing and says so as a note.
    anzeige.Auswahl(anzeige.Baum.Top(1)->Child(0));
    EXPECT_TRUE(anzeige.ProfilBalken.isEmpty());
    QImage bild(600, 400, QImage::Format_RGB32);
    // The image starts black, so the white pixel checked below proves that the background was
    // painted although there are no bars.
    bild.fill(Qt::black);
    {
        QPainter p(&bild);
        const QRect r(0, 0, 600, 400);
        anzeige.drawProfile(0, &p, &r);
    }
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.last().first, QStringLiteral("Keine Daten vorhanden"));
    EXPECT_TRUE(meldungen.last().second);
    EXPECT_EQ(bild.pixel(300, 200), qRgb(255, 255, 255));

    // The speed profile: 16 classes, captions from the class table, values in minutes.
    anzeige.Auswahl(anzeige.Baum.Top(2)->Child(0));
    EXPECT_EQ(anzeige.ProfilTitel, QStringLiteral("Geschwindigkeitsprofil"));
    EXPECT_EQ(anzeige.ProfilKartennummer, QStringLiteral("DF101"));
    ASSERT_EQ(anzeige.ProfilBalken.size(), 16);
    // A caption holds lower bound, dash and upper bound separated by semicolons. The last class
    // ends at 255, the highest value of a byte.
    EXPECT_EQ(anzeige.ProfilBalken[0].first, QStringLiteral("0;-;8"));
    EXPECT_EQ(anzeige.ProfilBalken[15].first, QStringLiteral("121;-;255"));
    EXPECT_EQ(anzeige.ProfilBalken[3].second, 120);
    // Drawn for a report onto a target canvas: red bars and the header block.
    QImage ziel(800, 600, QImage::Format_RGB32);
    ziel.fill(Qt::black);
    QRect rechteck(0, 0, 800, 600);
    {
        QPainter p(&ziel);
        // With a target canvas set, the profile is drawn there and not on the window. Display and
        // test share the painter through a bare pointer.
        anzeige.ZielCanvas = &p;
        anzeige.ZielRechteck = &rechteck;
        anzeige.ZeichneGeschwindigkeitsprofil();
        // The pointer is cleared before the painter goes out of scope at the end of this block;
        // otherwise the display would keep the address of a destroyed object.
        anzeige.ZielCanvas = nullptr;
    }
    // Pure red pixels are counted over the whole image, so the check does not depend on the exact
    // position of the bars.
    int rot = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            rot += ziel.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(rot, 100);
    EXPECT_EQ(anzeige.BaumTag, 0);
}

TEST_F(SpeedSections, StatusFileAccidentRecording)
{
    ASSERT_TRUE(Lade(Statusdatei()));
    ASSERT_EQ(anzeige.Baum.Top(3)->Count(), 1);
    anzeige.Auswahl(anzeige.Baum.Top(3)->Child(0));
    EXPECT_TRUE(anzeige.DiagrammSichtbar);
    EXPECT_EQ(anzeige.Geschwindigkeitsgrenze, 90);
    EXPECT_EQ(anzeige.GrafikTitel, QStringLiteral("Geschwindigkeiten Unfall"));
    // 255 counts as 0 and joins the following 0: runs 50 (1 s), 0 (0.75 s), 70 (118.25 s).
    const auto &l = anzeige.Geschwindigkeitslaeufe;
    // The three runs cover the whole recording: 4, 3 and 473 samples of a quarter second make 1 +
    // 0.75 + 118.25 = 120 s, which is 480 samples. Without joining 255 and 0 there would be four
    // runs.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].second.Wert, 50);
    EXPECT_EQ(l[1].second.Wert, 0);
    EXPECT_EQ(l[2].second.Wert, 70);
    EXPECT_NEAR(l[1].second.Dauer / Sec, 0.75, 1e-6);
    EXPECT_NEAR(l[2].second.Dauer / Sec, 118.25, 1e-6);
    // The recording begins one minute before its time.
    EXPECT_NEAR((l[0].second.Start - EncodeDateTime(2023, 3, 5, 11, 59)) / Sec, 0, 1e-3);
    EXPECT_TRUE(anzeige.IstUnfallKnoten(anzeige.Gewaehlt));
    EXPECT_EQ(anzeige.LaufListeFuer(anzeige.Gewaehlt), &anzeige.Geschwindigkeitslaeufe);
}

// The accident window gets a whole hand-over each time: the quarter-second interval of an
// accident recording (480 samples over two minutes) does not stay for a later day's runs, which
// are recorded per second.
TEST_F(SpeedSections, AccidentHandOverTakesTheIntervalOfTheSelectedNode)
{
    ASSERT_TRUE(Lade(Statusdatei()));
    anzeige.Auswahl(anzeige.Baum.Top(3)->Child(0));
    const AccidentState unfall = AccidentState::ForDisplay(anzeige, QStringLiteral("Fenster"));
    EXPECT_NEAR(unfall.Intervall / Sec, 0.25, 1e-9);
    // The state points at the list inside the display and holds no copy. These checks therefore
    // stand before the next load, which replaces the contents of that list.
    EXPECT_EQ(unfall.Laeufe, &anzeige.Geschwindigkeitslaeufe);
    EXPECT_TRUE(unfall.HatBereich);
    EXPECT_EQ(unfall.HostTitel, QStringLiteral("Fenster"));

    // The same display loads the second file, so a quarter-second interval left over from the
    // accident node would show up here.
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    anzeige.Auswahl(anzeige.Baum.Top(7)->Child(0));
    const AccidentState tag = AccidentState::ForDisplay(anzeige, QStringLiteral("Fenster"));
    EXPECT_NEAR(tag.Intervall / Sec, 1, 1e-9);
    EXPECT_NEAR((tag.BereichVon - EncodeDateTime(2022, 9, 4, 2, 33, 10)) / Sec, 0, 1e-3);
    EXPECT_NEAR((tag.BereichBis - EncodeDateTime(2022, 9, 4, 4, 33, 0)) / Sec, 0, 1e-3);
    EXPECT_TRUE(tag.FahrzeugZeile.startsWith(QStringLiteral("Fahrzeug E/5104JNL")))
        << tag.FahrzeugZeile.toStdString();
    EXPECT_TRUE(tag.DatumZeile.endsWith(QStringLiteral("02:33:10 - 04:33:00 Uhr")))
        << tag.DatumZeile.toStdString();
}

TEST_F(SpeedSections, StatusInputsDecodedOnlyInListModeWithoutReferences)
{
    const struct
    {
        const char *why;
        int modus;
        QString status1Row1;
        QString status2Row1;
        QString status1Row2;
    } faelle[] = {
        {"list mode decodes", 1, QStringLiteral("AN"), QStringLiteral("AN"), QStringLiteral("Aus")},
        {"no references: all off", 0, QStringLiteral("Aus"), QStringLiteral("Aus"),
         QStringLiteral("Aus")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        // The mode is set before loading and selecting, so that it applies to everything the grid
        // shows. Both cases use the same file and differ in the mode alone.
        anzeige.SetListenModus(std::uint8_t(f.modus));
        ASSERT_TRUE(Lade(Statusdatei()));
        ASSERT_EQ(anzeige.Baum.Top(4)->Count(), 1);
        anzeige.Auswahl(anzeige.Baum.Top(4)->Child(0));
        EXPECT_TRUE(anzeige.ProfilPanelSichtbar);
        THStringGrid &g = anzeige.Profilliste();
        // Two records of 08:00 share a row.
        ASSERT_EQ(g.RowCount(), 3);
        EXPECT_EQ(g.Cells(1, 0), QStringLiteral("Status 1"));
        EXPECT_EQ(g.Cells(1, 1), f.status1Row1);
        EXPECT_EQ(g.Cells(3, 1), f.status2Row1);
        EXPECT_EQ(g.Cells(1, 2), f.status1Row2);
        EXPECT_TRUE(g.Cells(0, 1).contains(QStringLiteral("08:00:00")));
        if (f.modus == 1) {
            // FontStyle is a set of bits, so bold is masked out before comparing and other style
            // bits do not matter.
            EXPECT_EQ(g.GetCell(1, 1)->FontStyle & fsBold, fsBold);
            EXPECT_EQ(g.Cells(2, 1), QStringLiteral("unbekannt"));
            // The totals grid counts per status column: column 1 has AN in one time row and "Aus"
            // in the other, so both of its totals are 1.
            EXPECT_EQ(anzeige.ProfillisteSummen().Cells(1, 0), QStringLiteral("1"));
            EXPECT_EQ(anzeige.ProfillisteSummen().Cells(1, 1), QStringLiteral("1"));
            EXPECT_EQ(anzeige.ProfillisteSummen().Cells(3, 0), QStringLiteral("1"));
        }
    }
}

namespace {

class StatusTexte : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KFZSTATUSTEXTE")});
    }
    // Stores a vehicle and looks its ID up again by tenant, nation and registration, so this
    // combination must be unique within a test. The error code is checked with EXPECT because
    // ASSERT can only be used in functions returning void.
    int Fahrzeug(int mandant, int land, const QString &regNr, const QString &vin)
    {
        tuFahrzeuge f(&m_connection);
        tuFahrzeuge::InitRecFahrzeuge(f.Rec);
        f.Rec.Mandant = mandant;
        f.Rec.VIN = vin;
        f.Rec.RegLand = land;
        f.Rec.RegNr = regNr;
        f.InsertSatz();
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        return f.GetIDByRegNr(mandant, land, regNr);
    }
    // The off text and the two colours are fixed, which gives the common ending ";ZU;255;0" of the
    // expected lines. The ID is the one that Ref() takes as its text.
    void Text(int id, const QString &bez, const QString &an)
    {
        ASSERT_TRUE(Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, "
                                        "StatusBez, StatusAn, StatusAus, ColorAn, ColorAus, "
                                        "KZAktiv) values (%1, 0, 'K', '%2', '%3', 'ZU', 255, 0, 1)")
                             .arg(id)
                             .arg(bez, an)));
    }
    // Links a vehicle's status number to a text. The column order differs from the parameters: the
    // text ID fills ID_KfzStatus and comes before the vehicle, which fills ID_Stammsatz.
    void Ref(int id, int fahrzeug, int nr, int text)
    {
        ASSERT_TRUE(Exec(QStringLiteral("insert into KFZSTATUSREF (ID, Satzart, ID_KfzStatus, "
                                        "ID_Stammsatz, StatusNr, Typ, KZAktiv) values "
                                        "(%1, 1, %2, %3, %4, 1, 1)")
                             .arg(id)
                             .arg(text)
                             .arg(fahrzeug)
                             .arg(nr)));
    }
};

} // namespace

TEST_P(StatusTexte, PickedByTenantNationAndRegistration)
{
    if (Stopped())
        return;
    // The three vehicles share one registration and differ in tenant or nation, so a lookup that
    // left out either of the two would mix up their texts.
    const int eigenes = Fahrzeug(1, 15, QStringLiteral("5104JNL"), QStringLiteral("VIN1"));
    const int fremdes = Fahrzeug(2, 15, QStringLiteral("5104JNL"), QStringLiteral("VIN2"));
    const int anderesLand = Fahrzeug(1, 13, QStringLiteral("5104JNL"), QStringLiteral("VIN3"));
    Text(1, QStringLiteral("Kran"), QStringLiteral("AUF"));
    Text(2, QStringLiteral("Kipper"), QStringLiteral("HOCH"));
    Text(3, QStringLiteral("Heizung"), QStringLiteral("WARM"));
    // Storing a vehicle writes its own slot rows: these take IDs above them.
    Ref(101, eigenes, 1, 1);
    Ref(102, fremdes, 1, 2);
    Ref(103, anderesLand, 2, 3);
    tuKfzStatusTexte texte(&m_connection);
    // The blanks around the registration must not matter. The line holds status number, name, on
    // text, off text, on colour and off colour; "Heizung" has number 2 at the other nation's
    // vehicle and would appear as a second entry if the nation were ignored.
    EXPECT_EQ(texte.StatusTexteFahrzeug(1, 15, QStringLiteral(" 5104JNL ")),
              QStringList{QStringLiteral("1;Kran;AUF;ZU;255;0")});
    EXPECT_EQ(texte.StatusTexteFahrzeug(2, 15, QStringLiteral("5104JNL")),
              QStringList{QStringLiteral("1;Kipper;HOCH;ZU;255;0")});
    // Tenant 3 has no vehicle, and an unknown vehicle gives an empty list.
    EXPECT_TRUE(texte.StatusTexteFahrzeug(3, 15, QStringLiteral("5104JNL")).isEmpty());
}

// Each engine in AllEngines runs the lookup, so the SQL has to give the same lines on all of them.
INSTANTIATE_TEST_SUITE_P(AllEngines, StatusTexte, AllEngines, PrintEngine);
