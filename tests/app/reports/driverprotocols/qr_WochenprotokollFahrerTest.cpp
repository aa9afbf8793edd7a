/*
 * Builds week protocol reports for drivers from day rows made in memory and checks what they
 * print. The Woche helper collects day values and hangs them on the rows of a grid, drucke turns
 * that grid into a report through createReport, and Generate produces the document. The first
 * three tests then read the recorded texts in print order, so a caption and the value after it can
 * be compared. The last two also render a PDF and read it back with pdftotext. A Woche has to
 * outlive its report, because it owns both the grid and the row objects.
 */
#include "qr_WochenprotokollFahrer.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "uplang.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives midnight at the start of the day, so a whole number added to the result moves it by that
// many days.
TDateTime tag(int y, int m, int d)
{
    return QDateTimeToDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// A TDateTime counts in days and a day has 1440 minutes, so 360 minutes become 0.25.
TDateTime minuten(int m)
{
    return m / 1440.0;
}

/** Day rows of the week protocol window: cell texts and the day value behind them. */
struct Woche
{
    // The grid rows hold bare pointers to these objects. Each one sits in its own heap block, so
    // the pointers, and the references add returns, stay valid while the vector grows.
    std::vector<std::unique_ptr<TObjFahrerTageswert>> objekte;
    std::unique_ptr<THStringGrid> grid = std::make_unique<THStringGrid>();

    TRecFahrerTageswert &add(const QString &karte, TDateTime datum, int arbeit, int lenken,
                             int sonstige = 0, int gruppe = 10)
    {
        auto o = std::make_unique<TObjFahrerTageswert>();
        TRecFahrerTageswert &w = o->Rec;
        w.Kartennummer = karte;
        w.Name = QStringLiteral("Fahrer ") + karte;
        w.Datum = datum;
        // The span is the sum of the three kinds of time: 240 work and 270 driving give 510
        // minutes, or 8:30. A test that wants pauses inside the span must set it through the
        // returned reference.
        w.Spanne = minuten(arbeit + lenken + sonstige);
        w.Summe[2] = {1, minuten(arbeit)};
        w.Summe[3] = {1, minuten(lenken)};
        // Unlike work and driving, which are entered with a count of 1 even at zero minutes, other
        // time gets a count only when there is some.
        w.Summe[5] = {sonstige > 0 ? 1 : 0, minuten(sonstige)};
        w.Zeitgruppe = gruppe;
        objekte.push_back(std::move(o));
        return objekte.back()->Rec;
    }
    // Call this after the last add: the row count is taken from the objects present now. The grid
    // stays owned by this Woche.
    THStringGrid *fertig()
    {
        grid->SetColCount(24);
        // Row 0 is the header, so object i belongs to row i + 1.
        grid->SetRowCount(int(objekte.size()) + 1);
        for (std::size_t i = 0; i < objekte.size(); ++i) {
            const int r = int(i) + 1;
            grid->SetRowObject(r, objekte[i].get());
            grid->SetCells(3, r, DateTimeToQDateTime(objekte[i]->Rec.Datum).toString("dd.MM.yy"));
        }
        return grid.get();
    }
};

QStringList texte(const ReportDocument &doc)
{
    QStringList out;
    // Only the detail band is kept, so captions from page and column headers cannot be mistaken
    // for values. Trimming lets the tests compare with plain strings.
    for (const RecordedText &t : RecordReport(doc))
        if (t.band == QStringLiteral("qbDetail"))
            out << t.text.trimmed();
    return out;
}

/** The value that follows a caption in the print order, for each occurrence. */
QStringList nach(const QStringList &alle, const QString &caption)
{
    QStringList out;
    // The bound i + 1 keeps the look-ahead inside the list: a caption that is the very last text
    // has no value and adds nothing.
    for (int i = 0; i + 1 < alle.size(); ++i)
        if (alle[i] == caption)
            out << alle[i + 1];
    return out;
}

// The minimum is the weekly working time in minutes, for example 2400 for 40:00. The groups are
// handed over before the caller runs Generate.
TqrAbsBasis::Ptr<TqrAbsBasis> drucke(THStringGrid *grid, int minimum,
                                     const TRecZeitGruppen &gruppen = {})
{
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(16);
    auftrag.Grid = grid;
    auftrag.FormState = false;
    auftrag.Auswahl.Detail = minimum;
    auto report = createReport(auftrag);
    auto *woche = dynamic_cast<TqrWochenprotokollFahrer *>(report.get());
    // An ASSERT cannot be used in a function that returns a value, so the null check below keeps a
    // wrong report type from crashing the test.
    EXPECT_NE(woche, nullptr);
    if (woche)
        woche->SetZeitGruppen(gruppen);
    return report;
}

} // namespace

TEST(TqrWochenprotokollFahrer, OvertimeOverTheMinimumAndABalancePerDriver)
{
    Woche w;
    for (int d = 2; d <= 6; ++d) // Monday 2 March 2026 to Friday: 5 x 8:30 = 42:30
        w.add("A1", tag(2026, 3, d), 240, 270);
    for (int d = 9; d <= 13; ++d) // the next week: again 42:30
        w.add("A1", tag(2026, 3, d), 240, 270);
    for (int d = 2; d <= 6; ++d) // B: 5 x 8:15 = 41:15
        w.add("B2", tag(2026, 3, d), 240, 255);
    // With 40:00 as the minimum, A has 42:30 - 40:00 = 2:30 in each week and B has 41:15 - 40:00 =
    // 1:15.
    auto r = drucke(w.fertig(), 2400);
    const QStringList alle = texte(r->Generate());
    // The anchors demand that the whole text is the week caption, so a longer text that merely
    // contains it does not count.
    EXPECT_EQ(alle.filter(QRegularExpression(QStringLiteral("^KW \\d\\d$"))),
              (QStringList{"KW 10", "KW 11", "KW 10"}));
    EXPECT_EQ(nach(alle, QStringLiteral("Überstunden ARV")), (QStringList{"2:30", "2:30", "1:15"}));
    // B's balance begins at 0:00, not at A's 5:00.
    EXPECT_EQ(nach(alle, QStringLiteral("Saldo ARV")), (QStringList{"2:30", "5:00", "1:15"}));
    // There is one sum line for each of the two drivers, although A has two weeks, and one total
    // for the report.
    EXPECT_EQ(alle.filter(QStringLiteral("Fahrersumme")).size(), 2);
    EXPECT_EQ(alle.filter(QStringLiteral("Gesamtsumme")).size(), 1);
}

TEST(TqrWochenprotokollFahrer, AWeekOverNewYearIsOneLineCountingAllItsDays)
{
    // ISO 8601: Monday 28 December 2026 to Sunday 3 January 2027 is week 53 of 2026.
    Woche w;
    // From i = 4 on the dates lie in January 2027. Grouping by calendar year as well as by week
    // would split this week into two lines.
    for (int i = 0; i < 7; ++i)
        w.add("A1", tag(2026, 12, 28) + i, 240, 0);
    // With a minimum of 0 all counted work is overtime, which is why the 28:00 appears there too.
    auto r = drucke(w.fertig(), 0);
    const QStringList alle = texte(r->Generate());
    EXPECT_EQ(alle.filter(QRegularExpression(QStringLiteral("^KW \\d\\d$"))),
              (QStringList{"KW 53"}));
    EXPECT_EQ(nach(alle, QStringLiteral("KW 53")).value(0), QStringLiteral("7 Tage"));
    // Work of all seven days in the computed columns: 7 x 4:00.
    EXPECT_TRUE(alle.contains(QStringLiteral("28:00")));
    EXPECT_EQ(nach(alle, QStringLiteral("Überstunden ARV")), (QStringList{"28:00"}));
}

TEST(TqrWochenprotokollFahrer, OtherTimesCountByTheKindOfTheirGroup)
{
    TRecZeitGruppen gruppen;
    gruppen.Gruppen[0].Art = 1; // vacation
    gruppen.Gruppen[1].Art = 3; // counted as work
    gruppen.Gruppen[2].Art = 4; // driving for another employer
    Woche w;
    w.add("A1", tag(2026, 3, 2), 0, 0, 480, 0);  // vacation day
    w.add("A1", tag(2026, 3, 3), 60, 0, 120, 1); // training counted as work
    w.add("A1", tag(2026, 3, 4), 0, 0, 300, 2);  // other employer
    w.add("A1", tag(2026, 3, 5), 0, 0, 90, 12);  // no group
    auto r = drucke(w.fertig(), 0, gruppen);
    const QStringList alle = texte(r->Generate());
    // The week line: laSonstigeLZ 5:00, laSZ 2:00, laSumme 3:00 (1:00 work + 2:00), vacation 8:00.
    const int kw = int(alle.indexOf(QStringLiteral("KW 10")));
    ASSERT_GE(kw, 0);
    // The search is limited to the 14 texts that begin with the week caption, because the same
    // durations can also stand in the day lines before it.
    const QStringList zeile = alle.mid(kw, 14);
    EXPECT_TRUE(zeile.contains(QStringLiteral("5:00")));
    EXPECT_TRUE(zeile.contains(QStringLiteral("2:00")));
    EXPECT_TRUE(zeile.contains(QStringLiteral("3:00")));
    EXPECT_TRUE(zeile.contains(QStringLiteral("8:00")));
    // Just the 1:00 of work and the 2:00 of group 1 count here; the vacation, the other employer's
    // 5:00 and the 1:30 without a group add nothing.
    EXPECT_EQ(nach(alle, QStringLiteral("Überstunden ARV")), (QStringList{"3:00"}));
}

// Printed as a user sees it, in the program's German locale, over two weeks (a day line after
// a sum line): no text of the lines and captions is cut at its column, the date stands apart
// from the weekday, and the sum lines' captions are whole.
TEST(TqrWochenprotokollFahrer, ColumnsFitTheirValuesInPrint)
{
    // The default locale applies to the whole process, so the old one is kept for the last line of
    // the test.
    const QLocale previous;
    QLocale::setDefault(LanguageLocale(QString()));
    Woche w;
    // Wednesday 13 and Monday 18 August 2025: cells as the window writes them.
    const struct
    {
        TDateTime datum;
        const char *beginn, *ende;
        int arbeit, lenken;
    } tage[] = {{tag(2025, 8, 13), "04:05", "14:37", 376, 215},
                {tag(2025, 8, 18), "04:03", "12:43", 256, 191}};
    for (const auto &t : tage)
        w.add("DF00000123456789", t.datum, t.arbeit, t.lenken);
    THStringGrid *grid = w.fertig();
    // The cells are filled after fertig, which sets the grid's size and writes its own shorter
    // date into column 3. That date is replaced here by the full one.
    for (int r = 1; r <= 2; ++r) {
        const auto &t = tage[r - 1];
        grid->SetCells(3, r, DatumToStr(t.datum));
        grid->SetCells(4, r, ShortDayName(t.datum));
        grid->SetCells(5, r, QString::fromLatin1(t.beginn));
        grid->SetCells(6, r, QString::fromLatin1(t.ende));
        grid->SetCells(8, r, Fahrerprotokoll::DauerText(minuten(t.lenken)));
        grid->SetCells(10, r, Fahrerprotokoll::DauerText(minuten(t.arbeit)));
        // Different week numbers, 33 and 34, put a week sum line between the two days.
        grid->SetCells(15, r, r == 1 ? QStringLiteral("33") : QStringLiteral("34"));
    }
    auto r = drucke(grid, 2760);
    const ReportDocument &doc = r->Generate();
    // The right edge of the printable area, measured from the left edge of the paper.
    const double rechterRand = r->Engine().MarginLeft + r->Engine().PrintWidth();
    QRectF beginn;
    for (const ReportPage &page : doc.pages) {
        for (const ReportDrawOp &op : page.ops) {
            if (op.kind != ReportDrawOp::Text || op.text.trimmed().isEmpty() ||
                (op.band != QLatin1String("qbDetail") && op.band != QLatin1String("qbColHeader")))
                continue;
            SCOPED_TRACE(op.text.toStdString());
            // The width is measured with the operation's own font on the report's metrics device.
            // Half a unit of tolerance allows for fractional widths.
            const QFontMetricsF metrics(op.font, ReportMetricsDevice());
            EXPECT_LE(metrics.horizontalAdvance(op.text), op.rect.width() + 0.5);
            EXPECT_LE(op.rect.right(), rechterRand + 0.5);
            // Both day lines' begins stand in the same column, before and after a sum line.
            if (op.text == QLatin1String("04:05"))
                beginn = op.rect;
            if (op.text == QLatin1String("04:03")) {
                EXPECT_EQ(op.rect.left(), beginn.left());
                EXPECT_EQ(op.rect.width(), beginn.width());
            }
        }
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wochenprotokoll.pdf"));
    ASSERT_TRUE(RenderReportPdf(doc, pdf));
    QProcess text;
    // The test needs pdftotext on the search path; without it waitForFinished returns false and
    // the assertion stops the test. The final dash sends the text to standard output, and the
    // layout option keeps columns side by side.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(read.toStdString());
    // Driving stands before work: 215 minutes print as 3:35 and 376 as 6:16. At least one blank is
    // required between neighbours, so columns that run together fail.
    EXPECT_TRUE(read.contains(QRegularExpression(
        QStringLiteral("\\n *13\\.08\\.2025 +Mi\\. +04:05 +14:37 +3:35 +6:16"))));
    EXPECT_TRUE(read.contains(QRegularExpression(
        QStringLiteral("\\n *18\\.08\\.2025 +Mo\\. +04:03 +12:43 +3:11 +4:16"))));
    EXPECT_TRUE(read.contains(QRegularExpression(QStringLiteral("\\n *Fahrersumme +2 Tage "))));
    EXPECT_TRUE(read.contains(QRegularExpression(QStringLiteral("\\n *Gesamtsumme +2 Tage "))));
    QLocale::setDefault(previous);
}

// The first page's column header names the driver of its first line, and the page header the
// customer and the program version the settings carry.
TEST(TqrWochenprotokollFahrer, TheHeaderNamesDriverCardCustomerAndVersion)
{
    Woche w;
    TRecFahrerTageswert &montag =
        w.add(QStringLiteral("DRIVER0000000100"), tag(2025, 8, 11), 245, 178);
    // Replaces the name add made from the card number. The reference still points to the object
    // the grid row will use.
    montag.Name = QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME");
    // The order is filled by hand because drucke has no way to pass the system settings that the
    // page header prints.
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(16);
    auftrag.Grid = w.fertig();
    auftrag.FormState = false;
    auftrag.Auswahl.Detail = 2760;
    auftrag.System.ProgramVersion = QStringLiteral("1.0.0.0");
    auftrag.System.CustomerName = QStringLiteral("Spedition Nord");
    auftrag.System.CustomerNumber = QStringLiteral("4711");
    auftrag.System.DBVersion = 38;
    auto report = createReport(auftrag);
    const ReportDocument &doc = report->Generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wochenprotokoll.pdf"));
    ASSERT_TRUE(RenderReportPdf(doc, pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(read.toStdString());
    EXPECT_TRUE(read.contains(QRegularExpression(
        QStringLiteral("Name +TEST_SURNAME, TEST_FIRSTNAME +Kartennummer +DRIVER0000000100"))));
    EXPECT_TRUE(
        read.contains(QRegularExpression(QStringLiteral("Anwender: +Spedition Nord \\(4711\\)"))));
    EXPECT_TRUE(
        read.contains(QStringLiteral("Version: Programm: 1.0.0.0 (Rev. 1074) - Datenbank: 38")));
}
