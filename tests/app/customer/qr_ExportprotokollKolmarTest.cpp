/*
 * Fills a grid with one record per driver and day, generates the TqrExportprotokollKolmar report
 * from it and checks the recorded texts with their page, band and background. A Grid is built from
 * short Tag rows, drucke configures and generates the report, and alle filters the recorded texts
 * by exact wording so that the tests can compare counts and pages. The Grid must outlive the
 * drucke call, because its rows refer to objects it owns.
 */
#include "qr_ExportprotokollKolmar.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// One input row; lenkenH is driving time in hours, km goes to Werte[2] and kmGelesen to
// Zusatzwerte1[0], so the two distances can differ within a day.
struct Tag
{
    QString karte;
    int y, m, d;
    int km;
    double lenkenH;
    int kmGelesen = 0;
};

struct Grid
{
    explicit Grid(const std::vector<Tag> &tage)
    {
        grid.SetColCount(3);
        // Row 0 stays free for the header, so the first day sits in row 1 and two days need three
        // rows.
        grid.SetRowCount(int(tage.size()) + 1);
        int row = 1;
        for (const Tag &t : tage) {
            auto obj = std::make_unique<TObjFahrerTageswertKolmar>();
            TRecFahrerTageswert &r = obj->Rec;
            r.Kartennummer = t.karte;
            r.Name = QStringLiteral("Fahrer ") + t.karte;
            r.PersonalNr = QStringLiteral("P-") + t.karte;
            r.Datum = EncodeDateTime(t.y, t.m, t.d);
            // Times are fractions of a day: 6.0 / 24 is 06:00 and 15.0 / 24 is 15:00, which agrees
            // with the Spanne of 9:00.
            r.Beginn = r.Datum + 6.0 / 24;
            r.Ende = r.Datum + 15.0 / 24;
            r.Spanne = 9.0 / 24;
            r.Summe[1].Dauer = 0.5 / 24;
            r.Summe[2].Dauer = 1.0 / 24;
            r.Summe[3].Dauer = t.lenkenH / 24;
            // Entry 6 has to remain the total of entries 1 to 3: with 2 hours of driving it is
            // 0:30 + 1:00 + 2:00 = 3:30.
            r.Summe[6].Dauer = r.Summe[1].Dauer + r.Summe[2].Dauer + r.Summe[3].Dauer;
            r.Werte[2] = t.km;
            r.Zusatzwerte1[0] = t.kmGelesen;
            r.Zusatztext1 = QStringLiteral("K-AB 12");
            r.Zusatztext6 = QStringLiteral("Wagen 7");
            grid.SetRowObject(row++, obj.get());
            // The grid gets the raw pointer and this vector keeps ownership. When the vector grows
            // only the unique_ptrs move, so the addresses in the grid stay valid.
            objects.push_back(std::move(obj));
        }
    }
    THStringGrid grid;
    std::vector<std::unique_ptr<TObjFahrerTageswertKolmar>> objects;
};

std::vector<RecordedText> drucke(Grid &g, TRecAuswahl auswahl = {})
{
    auto report = TqrAbsBasis::Create<TqrExportprotokollKolmar>();
    report->SetGrid(&g.grid);
    report->SetAuswahl(auswahl);
    report->SetZeitdarstellung(1);
    return RecordReport(report->Generate());
}

// The result points into the given vector, so that vector must outlive it; do not pass a
// temporary. The whole text has to match: "98 km" does not find "498 km".
std::vector<const RecordedText *> alle(const std::vector<RecordedText> &texts, const QString &text)
{
    std::vector<const RecordedText *> out;
    for (const RecordedText &t : texts) {
        if (t.text == text)
            out.push_back(&t);
    }
    return out;
}

QString monat(int m, int y)
{
    // The month name comes from the default locale, so the expected caption follows the locale the
    // tests run under.
    return QStringLiteral("Übersicht für den Monat ") + QLocale().monthName(m) + QLatin1Char(' ') +
           QString::number(y);
}

} // namespace

TEST(TqrExportprotokollKolmar, OneOverviewPerDriverAndMonthEachFollowedByANewPage)
{
    // Rows are grouped by driver and ascending by date. The 500 read km on 31 March would show up
    // at once if they were summed: 598 km over 2:00 would give 299,00 instead of 49,00 Km/h.
    Grid g({{QStringLiteral("A"), 2027, 3, 30, 100, 2, 98},
            {QStringLiteral("A"), 2027, 3, 31, 0, 0, 500}, // neither printed nor summed
            {QStringLiteral("A"), 2027, 4, 1, 50, 1, 45},
            {QStringLiteral("B"), 2027, 4, 1, 0, 0}}); // no printed day: no overview
    TRecAuswahl auswahl;
    auswahl.Datenart = QStringLiteral("/tmp/export.csv");
    auswahl.Kriterium(10) = {QStringLiteral("Variante"), QStringLiteral("Lohn")};
    const auto texts = drucke(g, auswahl);

    // Page 1: the selection and the export settings only.
    for (const RecordedText &t : texts) {
        if (t.page == 1) {
            EXPECT_TRUE(t.band != u"qbDetail" && t.band != u"qbSpalten") << t.text.toStdString();
        }
    }
    ASSERT_EQ(alle(texts, QStringLiteral("/tmp/export.csv")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("Exportdatei")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("Zeiten in lokaler Zeit")).size(), 1u);

    const auto maerz = alle(texts, monat(3, 2027));
    const auto april = alle(texts, monat(4, 2027));
    ASSERT_EQ(maerz.size(), 1u);
    ASSERT_EQ(april.size(), 1u);
    EXPECT_EQ(maerz[0]->page, 2);
    EXPECT_EQ(maerz[0]->background, GetGrauFarbe());
    EXPECT_EQ(april[0]->page, 3);
    EXPECT_TRUE(alle(texts, DatumToStr(EncodeDateTime(2027, 3, 31))).empty());
    const auto apr1 = alle(texts, DatumToStr(EncodeDateTime(2027, 4, 1)));
    ASSERT_EQ(apr1.size(), 1u) << "B's day without km and driving is not printed";
    EXPECT_EQ(apr1[0]->page, 3);
    int pages = 0;
    for (const RecordedText &t : texts)
        pages = std::max(pages, t.page);
    // Three pages are the selection, A's March and A's April; B adds none.
    EXPECT_EQ(pages, 3) << "no page after the last overview";

    // March: 100 km computed, 98 read over 2:00 driving: 49,00 km/h; (1:00 + 0:30) / 2:00.
    EXPECT_EQ(alle(texts, QStringLiteral("100 km")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("98 km")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("49,00 Km/h")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("75,00 %")).size(), 1u);
    // The column header from page 2 on names the driver.
    const auto name = alle(texts, QStringLiteral("Fahrer A"));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name[0]->page, 2);
    EXPECT_EQ(alle(texts, QStringLiteral("P-A")).size(), 2u);
}

TEST(TqrExportprotokollKolmar, DrivingSumOfZeroGivesZeroSpeedAndRatio)
{
    // The 20 km get the day printed although its driving time is 0. The other work still totals
    // 1:30, so both the speed and the ratio would divide by zero.
    Grid g({{QStringLiteral("C"), 2027, 5, 3, 20, 0, 20}});
    const auto texts = drucke(g);
    EXPECT_EQ(alle(texts, monat(5, 2027)).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("0,00 Km/h")).size(), 1u);
    EXPECT_EQ(alle(texts, QStringLiteral("0,00 %")).size(), 1u);
}
