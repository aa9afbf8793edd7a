/*
 * Feeds generated driver rows to the Tennfeld day protocol and checks what the report draws. Grid
 * makes the rows, report ties them to a report object, and zeilen joins the recorded texts of the
 * detail band into printed lines that the tests walk in order. The last test takes the route
 * through createReport instead and needs the settings table, as its captions and symbols come from
 * stored time groups. A Grid must outlive the report that points to it.
 */
#include "qr_TagesprotokollFahrerTennfeld.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_Drucken.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

/** Rows of drivers: per driver a number of days with rowsPerDay rows each. */
struct Grid
{
    Grid(const std::vector<std::pair<QString, int>> &fahrer, int rowsPerDay)
    {
        grid.SetColCount(3);
        int anzahl = 0;
        for (const auto &f : fahrer)
            anzahl += f.second * rowsPerDay;
        // One row per driver, day and part of a day, plus the heading row: 20 days with 3 rows
        // give 61.
        grid.SetRowCount(anzahl + 1);
        int row = 1;
        for (const auto &[karte, tage] : fahrer) {
            for (int t = 0; t < tage; ++t) {
                for (int k = 0; k < rowsPerDay; ++k) {
                    auto obj = std::make_unique<TObjFahrerTageswertTennfeld>();
                    TRecFahrerTageswertTennfeld &r = obj->Rec;
                    r.Kartennummer = karte;
                    r.Name = QStringLiteral("Fahrer ") + karte;
                    // Every driver starts again at 1 January 2027 and gets consecutive days.
                    r.Datum = EncodeDateTime(2027, 1, 1) + t;
                    // Rows of one day follow each other with an hour between them: 06:00-10:00,
                    // 11:00-15:00, 16:00-20:00. A fourth would start at 21:00 and run past
                    // midnight, so three is the most that stays within the date.
                    r.Beginn = r.Datum + (6.0 + 5 * k) / 24;
                    r.Ende = r.Beginn + 4.0 / 24;
                    r.Spanne = 4.0 / 24;
                    // One hour and three hours add up to the four of Spanne and Summe[16], so each
                    // row brings 4:00 to the sums checked below.
                    r.Summe[2].Dauer = 1.0 / 24;
                    r.Summe[3].Dauer = 3.0 / 24;
                    r.Summe[16].Dauer = 4.0 / 24;
                    grid.SetRowObject(row++, obj.get());
                    objects.push_back(std::move(obj));
                }
            }
        }
    }
    THStringGrid grid;
    std::vector<std::unique_ptr<TObjFahrerTageswertTennfeld>> objects;
};

TqrAbsBasis::Ptr<TqrTagesprotokollFahrerTennfeld> report(Grid &g)
{
    auto r = TqrAbsBasis::Create<TqrTagesprotokollFahrerTennfeld>();
    r->SetGrid(&g.grid);
    return r;
}

/** Detail lines (texts of one band placement) in print order. */
struct Zeile
{
    int page;
    QStringList texts;
};

// Starts a new line when the page changes or the top moves by more than 0.5, and relies on the
// texts of one line being recorded one after another. As pages count from 1, the start value 0
// makes the first detail text open a line, so out.back() has an element to work on.
std::vector<Zeile> zeilen(const std::vector<RecordedText> &texts)
{
    std::vector<Zeile> out;
    double top = -1;
    int page = 0;
    for (const RecordedText &t : texts) {
        if (t.band != u"qbDetail")
            continue;
        if (t.page != page || std::abs(t.rect.top() - top) > 0.5) {
            out.push_back({t.page, {}});
            page = t.page;
            top = t.rect.top();
        }
        out.back().texts << t.text;
    }
    return out;
}

bool hatDatum(const Zeile &z)
{
    // Anchored at both ends, so a text that merely contains a date doesn't count. Being static, it
    // is compiled once and the lambda can use it without capturing it.
    static const QRegularExpression datum(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    return std::any_of(z.texts.begin(), z.texts.end(),
                       [](const QString &t) { return datum.match(t).hasMatch(); });
}

} // namespace

TEST(TqrTagesprotokollFahrerTennfeld, DateOnTheFirstRowOfADayAndAfterEachPageBreak)
{
    Grid g({{QStringLiteral("A"), 20}}, 3); // 60 rows: several pages
    auto r = report(g);
    ASSERT_TRUE(r->Landscape());
    const auto lines = zeilen(RecordReport(r->Generate()));
    int index = 0; // index of the row among the printed day rows
    int seite = 0;
    int umbrueche = 0;
    for (const Zeile &z : lines) {
        // Sum lines have no row in the grid; leaving them out keeps index in step with the rows,
        // so that index % 3 is the position within the day.
        if (z.texts.contains(QStringLiteral("Fahrersumme")) ||
            z.texts.contains(QStringLiteral("Gesamtsumme")))
            continue;
        const bool ersteAufSeite = z.page != seite;
        // Counts pages that begin in the middle of a day. The very first line also opens a page,
        // but index 0 starts a day and isn't counted.
        umbrueche += ersteAufSeite && index % 3 != 0;
        seite = z.page;
        SCOPED_TRACE(index);
        // Row 4, the second of its day, shows no date unless it happens to be the first on its
        // page.
        EXPECT_EQ(hatDatum(z), index % 3 == 0 || ersteAufSeite);
        ++index;
    }
    EXPECT_EQ(index, 60);
    EXPECT_GE(seite, 3) << "page 1 holds the selection only";
    // Without such a break the rule about repeating the date on a new page would go untested.
    EXPECT_GE(umbrueche, 1) << "a page break falls between two rows of one day";
}

TEST(TqrTagesprotokollFahrerTennfeld, EachDriverOnANewPageAndTheGrandTotalAfterTheLast)
{
    Grid g({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 3}}, 1);
    const auto texts = RecordReport(report(g)->Generate());
    const auto lines = zeilen(texts);
    std::vector<std::pair<int, QString>> folge;
    for (const Zeile &z : lines) {
        for (const char *s : {"Fahrersumme", "Gesamtsumme"}) {
            if (z.texts.contains(QString::fromLatin1(s)))
                folge.push_back({z.page, QString::fromLatin1(s)});
        }
    }
    // Page and caption are compared as a sequence, which proves at once that B begins a new page,
    // that each driver gets one sum and that the grand total shares the page of the last driver.
    const std::vector<std::pair<int, QString>> erwartet = {{2, QStringLiteral("Fahrersumme")},
                                                           {3, QStringLiteral("Fahrersumme")},
                                                           {3, QStringLiteral("Gesamtsumme")}};
    EXPECT_EQ(folge, erwartet);
    // Driver B: 3 x 4:00 = 12:00; all: 20:00; the grand total on grey.
    for (const Zeile &z : lines) {
        if (z.texts.contains(QStringLiteral("Gesamtsumme"))) {
            EXPECT_TRUE(z.texts.contains(QStringLiteral("20:00")));
        }
    }
    const auto gesamt = std::find_if(
        texts.begin(), texts.end(), [](const RecordedText &t) { return t.text == u"Gesamtsumme"; });
    ASSERT_NE(gesamt, texts.end());
    EXPECT_EQ(gesamt->background, GetGrauFarbe());
    EXPECT_TRUE(gesamt->bold);
    // The header of page 3 names driver B.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
        return t.page == 3 && t.band == u"qbSpalten" && t.text == u"Fahrer B";
    }));
}

namespace {

class TennfeldGruppen : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST_P(TennfeldGruppen, GroupCaptionsAndSymbolsFromTheTenantsGroups)
{
    TRecZeitGruppen gruppen;
    // Symbols 1 to 4 lead to pictures 0 to 3, while 0 and 5 both lead to picture 4. Group 3 gets
    // 7, which has no picture.
    const int symbole[10] = {0, 3, 7, 1, 2, 4, 5, 0, 1, 2};
    for (int i = 0; i < 10; ++i)
        gruppen.Gruppen[std::size_t(i)] = {QStringLiteral("Gruppe %1").arg(i + 1),
                                           QStringLiteral("G%1").arg(i), symbole[i]};
    // Stored before the report is built, because the captions and symbols checked below come from
    // these settings.
    tuEinstellungen().SetZeitGruppen(0, 0, gruppen);

    Grid g({{QStringLiteral("A"), 1}}, 1);
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    // createReport picks the class by this number; the ClassName check confirms that 35 leads to
    // the Tennfeld protocol.
    auftrag.DruckTyp = DruckTyp(35);
    auftrag.Grid = &g.grid;
    auto built = createReport(auftrag);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->ClassName(), QStringLiteral("TqrTagesprotokollFahrerTennfeld"));
    EXPECT_TRUE(built->Landscape());
    const ReportDocument &document = built->Generate();

    // The pictures of rest, availability, work, driving and undetermined.
    auto bild = [](int i) { return Fahrerprotokoll::TaetigkeitsBild(i); };
    std::vector<QImage> gezeichnet;
    std::vector<double> links;
    // The page list counts from 0 and RecordedText::page from 1, so this is the page called 2
    // further down, the first one after the selection.
    for (const ReportDrawOp &op : document.pages.at(1).ops) {
        if (op.kind == ReportDrawOp::Image && op.band == u"qbSpalten") {
            gezeichnet.push_back(op.image);
            links.push_back(op.rect.left());
        }
    }
    // Five activity symbols, then the groups; group 3 (symbol 7) has no picture.
    ASSERT_EQ(gezeichnet.size(), 14u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gezeichnet[std::size_t(i)], bild(i));
    const int erwartet[] = {4, 2, 0, 1, 3, 4, 4, 0, 1}; // groups 1, 2, 4-10
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gezeichnet[5 + i], bild(erwartet[i]));
    }
    std::vector<QString> captions;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.page == 2 && t.text.startsWith(QStringLiteral("Gruppe ")))
            captions.push_back(t.text);
    }
    // All ten captions are present, so a group without a picture still keeps its name in the
    // header.
    ASSERT_EQ(captions.size(), 10u);
    EXPECT_EQ(captions.front(), QStringLiteral("Gruppe 1"));
    EXPECT_EQ(captions.back(), QStringLiteral("Gruppe 10"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TennfeldGruppen, ::testing::Values(TEngine::SQLite), PrintEngine);
