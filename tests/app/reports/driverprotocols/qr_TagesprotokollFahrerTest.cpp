/*
 * Prints driver reports of types 2, 3 and 17 from made-up day values and checks the order of the
 * lines, the sums, the page breaks and the fit of the columns. Day values become grid rows, the
 * dispatcher turns the grid into a report, and generating it yields a document of recorded drawing
 * operations. The detail lines are read from that document and shortened to one letter per line,
 * so that a whole layout compares as a short string. Where the printed look matters, the document
 * is also rendered to PDF and read back as text with pdftotext.
 */
#include "qr_TagesprotokollFahrer.h"
#include "qr_Fahrerprotokolle.h"
#include "qr_NachtstundenprotokollFahrer.h"
#include "qr_SchaublattprotokollFahrer.h"

#include "ProtokollTestSupport.h"
#include "c1030c.h"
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
#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace ProtokollTest;

// Minutes as a fraction of a day, the unit of TDateTime: 90 minutes give 0.0625.
TDateTime minuten(int m)
{
    return m / 1440.0;
}

/** Grid rows of day values, as the day and night windows hand them over. */
struct Tage : GridObjekte<TObjFahrerTageswert, 19>
{
    // Makes a day that begins at 06:00 and lasts lz + rz minutes, with driving in slot 3, rest in
    // slot 0 and their total in slot 6. The returned reference points into an object on the heap,
    // so it stays usable while further days are added, and a test can overwrite fields afterwards.
    TRecFahrerTageswert &add(const QString &karte, const QString &name, TDateTime tag, int lz,
                             int rz, int nachtLz = 0)
    {
        auto o = std::make_unique<TObjFahrerTageswert>();
        TRecFahrerTageswert &w = o->Rec;
        w.Kartennummer = karte;
        w.Name = name;
        w.Datum = tag;
        w.Beginn = tag + minuten(6 * 60);
        w.Ende = w.Beginn + minuten(lz + rz);
        w.Spanne = minuten(lz + rz);
        w.Summe[3] = {1, minuten(lz)};
        w.Summe[0] = {1, minuten(rz)};
        // The count of 2 matches the two entries above, one for driving and one for rest.
        w.Summe[6] = {2, minuten(lz + rz)};
        w.Nacht[3] = minuten(nachtLz);
        objekte.push_back(std::move(o));
        return objekte.back()->Rec;
    }
};

std::vector<Zeile> zeilen(const ReportDocument &document)
{
    return DetailZeilen(document);
}

/** What kind each line is: D day line, W week, F driver, G total. */
QString folge(const std::vector<Zeile> &lines)
{
    // A sum line is known by its label, which has to be a complete text of the line. Whatever
    // carries none of the three labels counts as a day line, so an unexpected extra line shows up
    // as a surplus D.
    QString s;
    for (const Zeile &z : lines) {
        if (z.texte.contains(QStringLiteral("Wochensumme")))
            s += QLatin1Char('W');
        else if (z.texte.contains(QStringLiteral("Fahrersumme")))
            s += QLatin1Char('F');
        else if (z.texte.contains(QStringLiteral("Gesamtsumme")))
            s += QLatin1Char('G');
        else
            s += QLatin1Char('D');
    }
    return s;
}

// Goes through the dispatcher instead of constructing the report, so the mapping from print type
// to class is tested as well. T serves only for that check; the caller gets the base type back.
template <typename T>
TqrAbsBasis::Ptr<TqrAbsBasis> drucke(int typ, THStringGrid *grid, int wochensumme, int option = 0)
{
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(typ);
    auftrag.Grid = grid;
    auftrag.FormState = false;
    // Abschnitt switches the week sums on with 1 and off with 0. What Option does depends on the
    // report; the night hours test uses it for a new page per driver.
    auftrag.Auswahl.Abschnitt = wochensumme;
    auftrag.Auswahl.Option = std::uint8_t(option);
    auto report = createReport(auftrag);
    EXPECT_NE(dynamic_cast<T *>(report.get()), nullptr);
    return report;
}

} // namespace

TEST(TqrTagesprotokollFahrer, TwoDriversWithWeekSums)
{
    Tage t;
    t.add("A1", "Alpha, Anna", at(2026, 3, 5), 300, 60); // Thursday, week 10
    t.add("A1", "Alpha, Anna", at(2026, 3, 9), 240, 30); // Monday, week 11
    t.add("B2", "Beta, Bernd", at(2026, 3, 9), 120, 15);
    t.add("B2", "Beta, Bernd", at(2026, 3, 10), 60, 15);
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 1);
    const auto lines = zeilen(r->Generate());
    // A's two days lie in weeks 10 and 11, so each is followed by its own week sum, and the driver
    // sum comes after the last of them. B starts in week 11 as well, yet A's week is closed first:
    // a change of driver ends the week even when the week number stays the same.
    EXPECT_EQ(folge(lines), QStringLiteral("DWDWFDDWFG"));
    // B's first line after the sum lines shows name, card number and date in full.
    EXPECT_TRUE(lines[5].texte.contains(QStringLiteral("Beta, Bernd")));
    EXPECT_TRUE(lines[5].texte.contains(QStringLiteral("B2")));
    EXPECT_TRUE(lines[5].texte.contains(DatumToStr(at(2026, 3, 9))));
    // B's second line leaves name and card number out.
    EXPECT_FALSE(lines[6].texte.contains(QStringLiteral("Beta, Bernd")));
    EXPECT_TRUE(lines[1].texte.contains(QStringLiteral("Woche 10/2026")));
    EXPECT_TRUE(lines[3].texte.contains(QStringLiteral("Woche 11/2026")));
    EXPECT_TRUE(lines[4].texte.contains(QStringLiteral("Alpha, Anna")));
    EXPECT_TRUE(lines[4].texte.contains(QStringLiteral("9:00"))); // A's driving 5:00 + 4:00
    const Zeile &gesamt = lines.back();
    // 300 + 240 + 120 + 60 minutes of both drivers are 720, which is 12:00. Had the week or driver
    // sums been added in again, the total would be higher.
    EXPECT_TRUE(gesamt.texte.contains(QStringLiteral("12:00"))); // all driving
    EXPECT_EQ(gesamt.hintergrund, GetGrauFarbe());
}

TEST(TqrTagesprotokollFahrer, WithoutWeekSumsADriverSumSeparatesTheDrivers)
{
    Tage t;
    t.add("A1", "Alpha, Anna", at(2026, 3, 5), 300, 60);
    t.add("A1", "Alpha, Anna", at(2026, 3, 9), 240, 30);
    t.add("B2", "Beta, Bernd", at(2026, 3, 9), 120, 15);
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 0);
    // A's days lie in two different weeks, but with week sums off nothing separates them.
    EXPECT_EQ(folge(zeilen(r->Generate())), QStringLiteral("DDFDFG"));
}

TEST(TqrTagesprotokollFahrer, IsoWeeksWithTheirOwnYearAndLongSums)
{
    // ISO 8601: 30 and 31 December 2024 and 1 January 2025 are all in week 1 of 2025.
    Tage t;
    t.add("A1", "Alpha, Anna", at(2024, 12, 29), 600, 0);
    t.add("A1", "Alpha, Anna", at(2024, 12, 30), 600, 0);
    t.add("A1", "Alpha, Anna", at(2024, 12, 31), 600, 45);
    t.add("A1", "Alpha, Anna", at(2025, 1, 1), 705, 0);
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 1);
    const auto lines = zeilen(r->Generate());
    // 29 December 2024 is a Sunday and closes week 52 alone. The three days after it share one
    // week sum across the turn of the year, so the grouping must not split on the calendar year.
    EXPECT_EQ(folge(lines), QStringLiteral("DWDDDWFG"));
    EXPECT_TRUE(lines[1].texte.contains(QStringLiteral("Woche 52/2024")));
    EXPECT_TRUE(lines[5].texte.contains(QStringLiteral("Woche 01/2025")));
    // The 1905 minutes are more than a day, so the sum must not be shown as a time of day, which
    // would give 7:45. The 45 minutes of rest on 31 December are not part of it.
    EXPECT_TRUE(lines[5].texte.contains(QStringLiteral("31:45"))); // 10:00 + 10:00 + 11:45 driving
}

TEST(TqrTagesprotokollFahrer, ALineMovedByAPageBreakIsSummedOnceAndShowsItsTexts)
{
    Tage t;
    // Enough days to fill several pages, so that lines do meet a page end. One hour a day makes
    // the expected total in hours equal to the number of days.
    const int n = 140;
    for (int i = 0; i < n; ++i)
        t.add("A1", "Alpha, Anna", at(2026, 1, 1) + i, 60, 0);
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 0);
    const ReportDocument &doc = r->Generate();
    ASSERT_GE(doc.pages.size(), 3u);
    const auto lines = zeilen(doc);
    // Compares each line with the one before it to find the first line of a new page. Name and
    // card number are normally left out when they repeat, but there they have to appear again. Sum
    // lines at the top of a page are skipped.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].seite != lines[i - 1].seite && folge({lines[i]}) == QStringLiteral("D")) {
            EXPECT_TRUE(lines[i].texte.contains(QStringLiteral("Alpha, Anna")));
            EXPECT_TRUE(lines[i].texte.contains(QStringLiteral("A1")));
        }
    }
    // If a line that did not fit were added once on the old page and again on the new one, the
    // total would exceed 140:00. In the second run below, sums left over from the first would
    // double it to 280:00.
    EXPECT_TRUE(lines.back().texte.contains(QStringLiteral("140:00")));
    // Printing again from the preview gives the same.
    EXPECT_TRUE(zeilen(r->Generate()).back().texte.contains(QStringLiteral("140:00")));
}

// Printed as a user sees it, in the program's German locale: the card number stands apart from
// the date, the weekday and "Summe" are whole, and no text of the lines and captions is cut
// at its column.
TEST(TqrTagesprotokollFahrer, ColumnsFitTheirValuesInPrint)
{
    // The default locale applies to the whole process, so the old one is kept to be put back at
    // the end. The German one has to be set before the report is created, because weekday names
    // and number formats can depend on it.
    const QLocale previous;
    QLocale::setDefault(LanguageLocale(QString()));
    Tage t;
    // 15:12 of driving plus 5:09 of rest on Monday, 2 March 2026: 20:21 in all.
    t.add("DF00000123456789", "Alpha, Anna", at(2026, 3, 2), 15 * 60 + 12, 5 * 60 + 9);
    t.add("DF00000123456789", "Alpha, Anna", at(2026, 3, 3), 600, 45); // Tuesday
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 1);
    const ReportDocument &doc = r->Generate();
    // The right limit of the printable area, in the same units as the rectangles of the drawing
    // operations.
    const double rightEdge = r->Engine().MarginLeft + r->Engine().PrintWidth();
    for (const ReportPage &page : doc.pages) {
        for (const ReportDrawOp &op : page.ops) {
            if (op.kind != ReportDrawOp::Text || op.text.trimmed().isEmpty() ||
                (op.band != QLatin1String("qbDetail") && op.band != QLatin1String("qbColHeader")))
                continue;
            SCOPED_TRACE(op.text.toStdString());
            // Measures with the font recorded for the text and on the report's own metrics device,
            // since widths from another device could differ from those the columns were laid out
            // with. Half a unit is allowed for rounding.
            const QFontMetricsF metrics(op.font, ReportMetricsDevice());
            EXPECT_LE(metrics.horizontalAdvance(op.text), op.rect.width() + 0.5);
            EXPECT_LE(op.rect.right(), rightEdge + 0.5);
        }
    }
    // Between the texts of a line stands more than a blank's room: the card number never
    // touches the date, nor the weekday the begin.
    for (const ReportPage &page : doc.pages) {
        for (const auto &[links, rechts] :
             {std::pair{QStringLiteral("DF00000123456789"), DatumToStr(at(2026, 3, 2))},
              std::pair{QStringLiteral("Mo."), QStringLiteral("06:00")}}) {
            // Takes the first left text on the page and then the first right text drawn after it
            // at the same height, so both belong to one printed line.
            const ReportDrawOp *a = nullptr, *b = nullptr;
            for (const ReportDrawOp &op : page.ops)
                if (op.kind == ReportDrawOp::Text && op.band == QLatin1String("qbDetail")) {
                    if (op.text == links && !a)
                        a = &op;
                    else if (op.text == rechts && a && !b &&
                             std::abs(op.rect.top() - a->rect.top()) < 1)
                        b = &op;
                }
            // A page without the pair, such as one without a line for that Monday, has nothing to
            // compare.
            if (!a || !b)
                continue;
            SCOPED_TRACE(links.toStdString());
            const QFontMetricsF metrics(a->font, ReportMetricsDevice());
            // The column rectangles may touch, so the gap is measured between the letters
            // themselves. Right-aligned text ends at the right edge of its rectangle, other text
            // at the left edge plus its width; the start of the right text is found the same way.
            const double endeLinks = (a->flags & Qt::AlignRight)
                                         ? a->rect.right()
                                         : a->rect.left() + metrics.horizontalAdvance(links);
            const double anfangRechts = (b->flags & Qt::AlignRight)
                                            ? b->rect.right() - metrics.horizontalAdvance(rechts)
                                            : b->rect.left();
            EXPECT_GE(anfangRechts - endeLinks,
                      1.5 * metrics.horizontalAdvance(QStringLiteral(" ")));
        }
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tagesprotokoll.pdf"));
    ASSERT_TRUE(RenderReportPdf(doc, pdf));
    QProcess text;
    // The layout option keeps the columns of a printed line side by side in one text line, which
    // the patterns below rely on, and the final dash sends the text to standard output. The test
    // therefore needs pdftotext on the machine.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(read.toStdString());
    // The date goes into a regular expression, where its dots would otherwise match any character.
    const QString date = QRegularExpression::escape(DatumToStr(at(2026, 3, 2)));
    // Begin 06:00, end 02:21 of the next day, span 20:21, then rest, availability, work,
    // driving, undetermined, other and the sum.
    EXPECT_TRUE(read.contains(QRegularExpression(
        QStringLiteral("Alpha, Anna +DF00000123456789 +%1 +Mo\\. +06:00 +02:21 +20:21 +5:09 "
                       "+0:00 +0:00 +15:12 +0:00 +0:00 +20:21\\n")
            .arg(date))));
    // The Tuesday has 600 + 45 minutes from 06:00 on, so it ends at 16:45. Date, name and card
    // number are not part of this pattern.
    EXPECT_TRUE(read.contains(QRegularExpression(QStringLiteral(" Di\\. +06:00 +16:45 "))));
    // Six columns of values stand between Dauer and Summe, yet the caption line has no text there,
    // so the pattern expects the two words to follow each other directly.
    EXPECT_TRUE(read.contains(QRegularExpression(
        QStringLiteral("Name +Kartennummer +Datum +Tag +Beg +Ende +Dauer +Summe\\n"))));
    QLocale::setDefault(previous);
}

// The name of the sample card's holder (EF Identification: surname "TEST_SURNAME", first names
// "TEST_FIRSTNAME") is wider than its column on the portrait page: it goes on in a second line
// of its band, broken at the blank, and no letter of it is cut.
TEST(TqrTagesprotokollFahrer, ALongNameWrapsWholeInsteadOfBeingCut)
{
    const QLocale previous;
    QLocale::setDefault(LanguageLocale(QString()));
    Tage t;
    const QString name = QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME");
    t.add("DRIVER0000000100", name, at(2025, 8, 11), 178, 300);
    t.add("DRIVER0000000100", name, at(2025, 8, 12), 180, 300);
    auto r = drucke<TqrTagesprotokollFahrer>(2, t.fertig(), 0);
    const ReportDocument &doc = r->Generate();
    int nameLines = 0;
    for (const ReportPage &page : doc.pages) {
        for (const ReportDrawOp &op : page.ops) {
            if (op.kind != ReportDrawOp::Text || op.text != name)
                continue;
            ++nameLines;
            // Each line of the wrapped name fits the column; the lines fit the label's height.
            const QFontMetricsF metrics(op.font, ReportMetricsDevice());
            // Lays the name out again in the width of its column with almost unlimited height, to
            // learn how much room it needs. The width shows that no single word is too wide, the
            // height that all lines fit the label, and the lower bound that the name really did
            // wrap.
            const QRectF needed = metrics.boundingRect(QRectF(0, 0, op.rect.width(), 1e6),
                                                       Qt::AlignLeft | Qt::TextWordWrap, name);
            EXPECT_LE(needed.width(), op.rect.width() + 0.5);
            EXPECT_LE(needed.height(), op.rect.height() + 0.5);
            EXPECT_GE(needed.height(), 2 * metrics.lineSpacing() - 0.5) << "in two lines";
        }
    }
    // The second day line leaves the repeated name out, so three would mean it was printed again
    // and one that the sum line lost it.
    EXPECT_EQ(nameLines, 2) << "the first day line and the driver sum";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tagesprotokoll.pdf"));
    ASSERT_TRUE(RenderReportPdf(doc, pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(read.toStdString());
    // The first line: surname, card number, date; below it the first names, whole.
    EXPECT_TRUE(read.contains(
        QRegularExpression(QStringLiteral("TEST_SURNAME, +DRIVER0000000100 +%1 +Mo\\. +06:00 ")
                               .arg(QRegularExpression::escape(DatumToStr(at(2025, 8, 11)))))));
    EXPECT_TRUE(read.contains(QRegularExpression(QStringLiteral("\\n *TEST_FIRSTNAME *\\n"))));
    QLocale::setDefault(previous);
}

TEST(TqrNachtstundenprotokollFahrer, DriverSumsTotalAndNewPagePerDriver)
{
    // Both settings must give the same lines and sums; only the page numbers at the end may
    // differ.
    for (int neueSeite : {0, 1}) {
        SCOPED_TRACE(neueSeite);
        Tage t;
        t.add("A1", "Alpha, Anna", at(2026, 3, 2), 120, 0, 60);
        t.add("A1", "Alpha, Anna", at(2026, 3, 3), 120, 0, 30);
        t.add("B2", "Beta, Bernd", at(2026, 3, 2), 60, 0, 15);
        // A day without night driving still gets its line, which is why B has two day lines.
        t.add("B2", "Beta, Bernd", at(2026, 3, 3), 60, 0, 0);
        auto r = drucke<TqrNachtstundenprotokollFahrer>(17, t.fertig(), 0, neueSeite);
        const ReportDocument &doc = r->Generate();
        const auto lines = zeilen(doc);
        EXPECT_EQ(folge(lines), QStringLiteral("DDFDDFG"));
        EXPECT_TRUE(lines[2].texte.contains(QStringLiteral("Alpha, Anna")));
        EXPECT_TRUE(lines[2].texte.contains(QStringLiteral("1:30"))); // night driving of A
        // 60 + 30 + 15 + 0 minutes of night driving are 105, which is 1:45.
        EXPECT_TRUE(lines[6].texte.contains(QStringLiteral("1:45")));
        EXPECT_EQ(lines[6].hintergrund, GetGrauFarbe());
        std::vector<int> seiten;
        for (const Zeile &z : lines)
            seiten.push_back(z.seite);
        // With the option on, the total moves to a page of its own after the last driver; without
        // it all seven lines stay on page 1.
        if (neueSeite)
            EXPECT_EQ(seiten, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
        else
            EXPECT_EQ(seiten, (std::vector<int>(7, 1)));
    }
}

TEST(Fahrerprotokoll, DurationTextsAsTheHourMinuteFormat)
{
    // The values cover zero, part minutes, the last minute of a day, durations above 24 hours and
    // a negative one.
    for (double minuten : {0.0, 1.0, 59.5, 90.0, 1439.0, 1905.0, 6000.25, -75.0}) {
        SCOPED_TRACE(minuten);
        // The loop variable hides the helper function of the same name, so the conversion to days
        // is written out here.
        const TDateTime d = minuten / 1440.0;
        EXPECT_EQ(Fahrerprotokoll::DauerText(d),
                  FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), d));
    }
    // Fixed texts besides the comparison, so that a change which alters both functions alike is
    // still noticed. Hours below ten are padded with a blank to two places.
    EXPECT_EQ(Fahrerprotokoll::DauerText(1905.0 / 1440), QStringLiteral("31:45"));
    EXPECT_EQ(Fahrerprotokoll::DauerText(90.0 / 1440), QStringLiteral(" 1:30"));
}

TEST(TqrSchaublattprotokollFahrer, EachDriverOnHisPagesWithHisSumAndLongShifts)
{
    Tage t;
    // Driving and rest are zero because the fields this report is tested with are set by hand
    // below, including the span, which add would leave at zero.
    auto &a1 = t.add("A1", "Alpha, Anna", at(2026, 3, 2), 0, 0);
    a1.Beginn = at(2026, 3, 2, 5, 0);
    a1.Ende = at(2026, 3, 3, 7, 30);
    a1.Spanne = a1.Ende - a1.Beginn; // 26:30
    // The third value is the difference of the first two, 1450 - 1000 = 450, and is looked for in
    // the printed line below.
    a1.Werte = {1000, 1450, 450};
    a1.Zusatztext1 = QStringLiteral("D B-XY 1");
    a1.Zusatztexte4 = {QStringLiteral("Berlin"), QStringLiteral("Hamburg")};
    auto &a2 = t.add("A1", "Alpha, Anna", at(2026, 3, 4), 0, 0);
    a2.Spanne = minuten(8 * 60 + 10);
    auto &b1 = t.add("B2", "Beta, Bernd", at(2026, 3, 2), 0, 0);
    b1.Spanne = minuten(9 * 60);
    auto r = drucke<TqrSchaublattprotokollFahrer>(3, t.fertig(), 0);
    const ReportDocument &doc = r->Generate();
    const auto lines = zeilen(doc);
    EXPECT_EQ(folge(lines), QStringLiteral("DDFDFG"));
    std::vector<int> seiten;
    for (const Zeile &z : lines)
        seiten.push_back(z.seite);
    // No detail line stands on page 1. Each driver begins a new page, and the total stays on the
    // last driver's page, unlike in the night hours report with its page option on.
    EXPECT_EQ(seiten, (std::vector<int>{2, 2, 2, 3, 3, 3}));
    EXPECT_TRUE(lines[0].texte.contains(QStringLiteral("26:30")));
    EXPECT_TRUE(lines[0].texte.contains(QStringLiteral("450")));
    EXPECT_TRUE(lines[0].texte.contains(QStringLiteral("Hamburg")));
    // 26:30 + 8:10 are 34:40, and B's 9:00 brings the total to 43:40. A shift beyond 24 hours has
    // to enter the sums in full, not only its part past a whole day.
    EXPECT_TRUE(lines[2].texte.contains(QStringLiteral("34:40"))); // A's shifts
    EXPECT_TRUE(lines[2].texte.contains(QStringLiteral("Alpha, Anna")));
    EXPECT_TRUE(lines[5].texte.contains(QStringLiteral("43:40")));
}
