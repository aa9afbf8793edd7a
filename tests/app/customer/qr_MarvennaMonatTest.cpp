/*
 * Fills a string grid with hand-made driver days, runs it through the Marvenna month reports and
 * checks the recorded texts by band, page and height. A Tag goes through Grid into a print record,
 * drucke turns the grid into recorded texts, details narrows them to the detail band, and finde
 * and zeile pick out a text and its neighbours on the line. The report gets a bare pointer to the
 * grid, so a Grid must live until Generate has run. The last test renders a real PDF and reads it
 * back with the external programs pdfinfo and pdftotext.
 */
#include "qr_MarvennaMonat.h"
#include "qr_MarvennaFahrer.h"

#include "c1030c.h"
#include "tu_hlib.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using D = TObjFahrerTageswertMarvenna;

/** One customer day as the monthly evaluation writes it into the print record. */
struct Tag
{
    QString karte;
    int y, m, d;
    QString typ = QStringLiteral("TN");
    double amplitudeH = 10;
    double arbeitH = 2;
    double lenkenH = 3;
    double ueberH = 0;
    double unterH = 0; ///< negative
    double erwH = 0;   ///< 99 * 24 for none
    int arbeitstage = 1;
    int tatsaechlich = 1;
};

// A TDateTime counts in days, so hours become a fraction of a day: h(6) is 0.25, which added to a
// date gives 06:00.
TDateTime h(double hours)
{
    return hours / 24.0;
}

// Owns the row objects while the grid itself gets raw pointers to them. Moving a unique_ptr into
// the vector leaves the object where it is, so the pointer handed to SetRowObject stays valid as
// long as this Grid lives.
class Grid
{
public:
    explicit Grid(const std::vector<Tag> &tage)
    {
        grid.SetColCount(3);
        // Row 0 is the heading and data begins at row 1, hence one row more than there are days;
        // an empty list still gives a grid of one row.
        grid.SetRowCount(int(tage.size()) + 1);
        int row = 1;
        for (const Tag &t : tage) {
            auto obj = std::make_unique<D>();
            TRecFahrerTageswert &r = obj->DruckRec;
            r.Kartennummer = t.karte;
            r.Name = QStringLiteral("Fahrer ") + t.karte;
            r.Datum = EncodeDateTime(t.y, t.m, t.d);
            // Begin, end and span are fixed at 06:00, 16:00 and 10 hours for every day. A test
            // that changes amplitudeH changes the additional duration alone, not these three.
            r.Beginn = r.Datum + h(6);
            r.Ende = r.Datum + h(16);
            r.Spanne = h(10);
            // Driving time is stored twice, here in Summe[3] and below under Lenkzeit; both come
            // from lenkenH, so the two figures can't drift apart.
            r.Summe[2].Dauer = h(t.arbeitH);
            r.Summe[3].Dauer = h(t.lenkenH);
            r.Zusatztext2 = t.typ;
            r.Zusatzdauern[D::Amplitude] = h(t.amplitudeH);
            r.Zusatzdauern[D::Lenkzeit] = h(t.lenkenH);
            r.Zusatzdauern[D::Ueberstunden] = h(t.ueberH);
            r.Zusatzdauern[D::Unterstunden] = h(t.unterH);
            r.Zusatzdauern[D::ErwMehrzeitAmplitude] = h(t.erwH);
            // The order counts: first the working days, then the actual ones.
            // MonthSumPrintsActualWorkingDays sets them apart to prove that the two aren't
            // swapped.
            r.Festwerte = {t.arbeitstage, t.tatsaechlich};
            grid.SetRowObject(row++, obj.get());
            objects.push_back(std::move(obj));
        }
    }
    THStringGrid grid;
    std::vector<std::unique_ptr<D>> objects;
};

// Serves tests that need nothing but the texts. The grid must be set before Generate, and the
// texts come back by value, so they can be used after the report has gone out of scope.
template <typename T> std::vector<RecordedText> drucke(Grid &g)
{
    auto report = TqrAbsBasis::Create<T>();
    report->SetGrid(&g.grid);
    return RecordReport(report->Generate());
}

/** The texts of the detail band in print order, with their page. */
std::vector<RecordedText> details(const std::vector<RecordedText> &texts)
{
    std::vector<RecordedText> out;
    for (const RecordedText &t : texts) {
        if (t.band == QStringLiteral("qbDetail"))
            out.push_back(t);
    }
    return out;
}

// Gives the first match in print order, so with two drivers "Total" means driver A's. The pointer
// leads into the caller's vector, which must therefore be a named one that stays unchanged;
// nullptr means that the text wasn't printed.
const RecordedText *finde(const std::vector<RecordedText> &texts, const QString &text)
{
    for (const RecordedText &t : texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

/** The texts of the detail band printed on the same line (same top) as the given one. */
QStringList zeile(const std::vector<RecordedText> &texts, const RecordedText &anchor)
{
    QStringList out;
    for (const RecordedText &t : texts) {
        // Heights repeat from page to page and from band to band, so all three must agree. The
        // tolerance of 0.5 absorbs rounding in the layout, and the anchor's own text is part of
        // the result.
        if (t.band == anchor.band && t.page == anchor.page &&
            std::abs(t.rect.top() - anchor.rect.top()) < 0.5)
            out << t.text;
    }
    return out;
}

// Driver A: 1, 3 and 7 March 2027 (ISO week 9), 8 March (week 10); driver B: 2 March.
std::vector<Tag> zweiFahrer()
{
    Tag a1{QStringLiteral("A1"), 2027, 3, 1};
    a1.unterH = -1.5;
    // After h() this is stored as 99.0, the value that marks "none"; the week and month sums must
    // leave it out.
    a1.erwH = 99 * 24; // none: TN shows "*"
    Tag a3{QStringLiteral("A1"), 2027, 3, 3};
    a3.typ = QStringLiteral("M"); // the sick-day setting 08:00
    Tag a7{QStringLiteral("A1"), 2027, 3, 7};
    a7.ueberH = 2;
    a7.erwH = 2;
    Tag a8{QStringLiteral("A1"), 2027, 3, 8};
    a8.unterH = -1.5;
    Tag b2{QStringLiteral("B2"), 2027, 3, 2};
    return {a1, a3, a7, a8, b2};
}

} // namespace

TEST(TqrMarvennaMonat, WeekSumsMonthTotalAndANewPagePerDriver)
{
    Grid g(zweiFahrer());
    const auto texts = drucke<TqrMarvennaMonat>(g);
    const auto d = details(texts);

    // The label runs from the first to the last day that has a row, not from Monday to Sunday;
    // that is why week 10, with the 8th alone, reads "08.-08.03.".
    const RecordedText *woche1 = finde(d, QStringLiteral("01.-07.03."));
    const RecordedText *woche2 = finde(d, QStringLiteral("08.-08.03."));
    const RecordedText *total = finde(d, QStringLiteral("Total"));
    ASSERT_TRUE(woche1 && woche2 && total);
    EXPECT_LT(woche1->rect.top(), woche2->rect.top());
    EXPECT_LT(woche2->rect.top(), total->rect.top());
    EXPECT_EQ(total->page, 1);
    EXPECT_EQ(total->background, GetGrauFarbe());
    EXPECT_TRUE(total->bold);

    // Week 9: extended amplitude 08:00 (sick day) + 02:00, the "*" day adds nothing;
    // overtime 2:00 and undertime -1:30 give 00:30.
    const QStringList w1 = zeile(d, *woche1);
    EXPECT_TRUE(w1.contains(QStringLiteral("10:00"))) << w1.join(u'|').toStdString();
    EXPECT_TRUE(w1.contains(QStringLiteral("00:30"))) << w1.join(u'|').toStdString();
    EXPECT_TRUE(w1.contains(QStringLiteral("30:00"))) << "three amplitudes of 10:00";
    // Week 10 alone: -1:30; the month: 2:00 - 3:00 = -1:00.
    EXPECT_TRUE(zeile(d, *woche2).contains(QStringLiteral("-01:30")));
    const QStringList t = zeile(d, *total);
    EXPECT_TRUE(t.contains(QStringLiteral("-01:00"))) << t.join(u'|').toStdString();
    // 8 March has an extended amplitude of 0, so the month keeps the 10:00 of week 9.
    EXPECT_TRUE(t.contains(QStringLiteral("10:00"))) << "extended amplitude of the month";

    // The day lines: TN with 99 shows "*", the undertime a minus before 01:30, M the setting.
    const RecordedText *tag1 = finde(d, QStringLiteral("01.03."));
    ASSERT_TRUE(tag1);
    const QStringList l1 = zeile(d, *tag1);
    EXPECT_TRUE(l1.contains(QStringLiteral("*")));
    EXPECT_TRUE(l1.contains(QStringLiteral("-01:30")));
    EXPECT_TRUE(zeile(d, *finde(d, QStringLiteral("03.03."))).contains(QStringLiteral("08:00")));

    // Driver B begins page 2 with its day; the report ends with its month sum, no empty page.
    const RecordedText *b = finde(d, QStringLiteral("02.03."));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->page, 2);
    int pages = 0;
    // Looks at the texts of all bands, so a third page that held nothing but a column header would
    // raise the count too.
    for (const RecordedText &x : texts)
        pages = std::max(pages, x.page);
    EXPECT_EQ(pages, 2);
    const auto totals = std::count_if(d.begin(), d.end(), [](const RecordedText &x) {
        return x.text == QStringLiteral("Total");
    });
    EXPECT_EQ(totals, 2);
    // The column header names the driver of its page.
    const auto kopfA = std::find_if(texts.begin(), texts.end(), [](const RecordedText &x) {
        return x.band == QStringLiteral("qbSpalten") && x.page == 1 && x.text == u"Fahrer A1";
    });
    EXPECT_NE(kopfA, texts.end());
    const auto kopfB = std::find_if(texts.begin(), texts.end(), [](const RecordedText &x) {
        return x.band == QStringLiteral("qbSpalten") && x.page == 2 && x.text == u"Fahrer B2";
    });
    EXPECT_NE(kopfB, texts.end());
}

TEST(TqrMarvennaMonat, WeeksFollowTheIsoWeekWithItsYear)
{
    struct Case
    {
        const char *why;
        std::vector<Tag> tage;
        QStringList wochen;
    };
    // The month is printed for the last day alone, so a week from December into January reads
    // "29.-02.01.". The expected labels stand in print order and are compared as a whole list,
    // which also catches a week that is split or printed twice.
    const Case cases[] = {
        // 29.12.2025 (Mon) and 02.01.2026 (Fri) both lie in ISO week 1 of 2026.
        {"week 1 across the new year",
         {{QStringLiteral("A"), 2025, 12, 29}, {QStringLiteral("A"), 2026, 1, 2}},
         {QStringLiteral("29.-02.01.")}},
        // 28.12.2025 (Sun) closes week 52 of 2025.
        {"Sunday before week 1",
         {{QStringLiteral("A"), 2025, 12, 28}, {QStringLiteral("A"), 2025, 12, 29}},
         {QStringLiteral("28.-28.12."), QStringLiteral("29.-29.12.")}},
        // 31.12.2026 (Thu) and 01.01.2027 (Fri): week 53 of 2026.
        {"week 53",
         {{QStringLiteral("A"), 2026, 12, 31}, {QStringLiteral("A"), 2027, 1, 1}},
         {QStringLiteral("31.-01.01.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Grid g(c.tage);
        QStringList wochen;
        // details returns copies, so the loop isn't affected when the inner result of drucke is
        // destroyed.
        for (const RecordedText &t : details(drucke<TqrMarvennaMonat>(g))) {
            // A dot followed by a minus occurs in the week labels; day texts such as "01.03." and
            // times such as "-01:30" don't contain it.
            if (t.text.contains(QStringLiteral(".-")))
                wochen << t.text;
        }
        EXPECT_EQ(wochen, c.wochen);
    }
}

TEST(TqrMarvennaMonat, RowsWithoutObjectsAndAnEmptyGridPrintNoLines)
{
    Grid g({{QStringLiteral("A"), 2027, 3, 1}});
    // Grows the grid from two rows to four after filling. Row 1 keeps its object, and the report
    // has to pass over the rows without one.
    g.grid.SetRowCount(4); // rows 2 and 3 carry no row object
    const auto d = details(drucke<TqrMarvennaMonat>(g));
    EXPECT_EQ(std::count_if(d.begin(), d.end(),
                            [](const RecordedText &t) { return t.text == u"01.03."; }),
              1);
    EXPECT_TRUE(finde(d, QStringLiteral("Total")));

    Grid leer({});
    const auto texts = drucke<TqrMarvennaMonat>(leer);
    // With the heading row alone there isn't even a month sum, as no driver was begun.
    EXPECT_TRUE(details(texts).empty());
}

TEST(TqrMarvennaFahrer, MonthSumPrintsActualWorkingDays)
{
    std::vector<Tag> tage = zweiFahrer();
    // 1 March still counts as a working day but not as an actual one: 1+1+1+1 = 4 against 0+1+1+1
    // = 3.
    tage[0].tatsaechlich = 0;
    Grid g(tage);
    auto report = TqrAbsBasis::Create<TqrMarvennaFahrer>();
    report->SetGrid(&g.grid);
    EXPECT_FALSE(report->Landscape());
    const auto d = details(RecordReport(report->Generate()));
    const RecordedText *caption = finde(d, QStringLiteral("Tatsächliche Arbeitstage"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->page, 1);
    // Driver A: four working days, three actual ones.
    const RecordedText *arbeitstage = finde(d, QStringLiteral("Arbeitstage/Monat"));
    ASSERT_TRUE(arbeitstage);
    const QStringList a = zeile(d, *arbeitstage);
    EXPECT_TRUE(a.contains(QStringLiteral("4"))) << a.join(u'|').toStdString();
    EXPECT_TRUE(zeile(d, *caption).contains(QStringLiteral("3")));
    // No begin, end or durations: the day line holds date, weekday, type, amplitude, "*".
    const QStringList l1 = zeile(d, *finde(d, QStringLiteral("01.03.")));
    EXPECT_TRUE(l1.contains(QStringLiteral("*")));
    // 1 March does carry an undertime of -1:30, so its absence shows that this report lacks the
    // column and not that the value was missing.
    EXPECT_FALSE(l1.contains(QStringLiteral("-01:30")));
    EXPECT_TRUE(finde(d, QStringLiteral("01.-07.03.")));
}

TEST(TqrMarvennaMonat, PdfShowsWeekCaptionAndTotal)
{
    Grid g(zweiFahrer());
    auto report = TqrAbsBasis::Create<TqrMarvennaMonat>();
    report->SetGrid(&g.grid);
    // Deletes the directory with the PDF when the test ends, so it has to outlive both processes
    // that read the file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("monat.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Also fails when the program can't be started, so the test needs both tools on the search
    // path.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))))
        << meta.toStdString();
    // A4 landscape in points is about 841.89 x 595; the pattern accepts 841 or 842 with decimals,
    // depending on rounding.
    EXPECT_TRUE(
        meta.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))))
        << meta.toStdString();
    QProcess text;
    // "-layout" keeps the columns side by side as on the page, and the closing "-" sends the text
    // to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("01.-07.03."))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Total")));
    EXPECT_TRUE(out.contains(QStringLiteral("DRO|VANA Monatsprotokoll")));
}
