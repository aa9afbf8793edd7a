/*
 * Checks the rules behind the print preview and the building of reports from a print order. The
 * rules take a state by value and return the next one, so the tests feed each result into the next
 * call and look at the value and the button flags on the way. createReport picks the report by the
 * order's DruckTyp and returns an empty pointer when there is no form for it; a report it does
 * build is then generated and its pages are counted.
 */
#include "un_Drucken.h"

#include "c1030c.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <gtest/gtest.h>

using namespace DruckRegeln;

TEST(DruckRegeln, ZoomStopsAt250And2AndDisablesTheButton)
{
    Zoom zoom{248, true, true};
    zoom = ZoomIn(zoom);
    // One step is 2, so 248 becomes 250. Reaching the limit leaves the button active; only the
    // next click, which can no longer change the value, disables it.
    EXPECT_EQ(zoom.wert, 250);
    EXPECT_TRUE(zoom.inAktiv);
    zoom = ZoomIn(zoom);
    EXPECT_EQ(zoom.wert, 250);
    EXPECT_FALSE(zoom.inAktiv);
    // A step away from the limit enables the button again, so a disabled button does not stay
    // stuck.
    zoom = ZoomOut(zoom);
    EXPECT_EQ(zoom.wert, 248);
    EXPECT_TRUE(zoom.inAktiv);

    // The lower end works the same way: 4 goes to 2 with the button still active, and the next try
    // stays at 2 and disables it.
    zoom = Zoom{4, true, true};
    zoom = ZoomOut(zoom);
    EXPECT_EQ(zoom.wert, 2);
    EXPECT_TRUE(zoom.outAktiv);
    zoom = ZoomOut(zoom);
    EXPECT_EQ(zoom.wert, 2);
    EXPECT_FALSE(zoom.outAktiv);
}

TEST(DruckRegeln, PageButtonsAndPageText)
{
    // With a single page there is nowhere to go, so both buttons stay off.
    Seiten eine = SeiteVerfuegbar({}, 1);
    EXPECT_FALSE(eine.vorAktiv);
    EXPECT_FALSE(eine.zurueckAktiv);

    Seiten drei = SeiteVerfuegbar({}, 3);
    EXPECT_TRUE(drei.vorAktiv);
    drei = NaechsteSeite(drei);
    EXPECT_EQ(drei.seite, 2);
    EXPECT_TRUE(drei.zurueckAktiv);
    EXPECT_TRUE(drei.vorAktiv);
    drei = NaechsteSeite(drei);
    // Unlike the zoom buttons, the forward button goes off as soon as the last page is reached,
    // not one click later.
    EXPECT_EQ(drei.seite, 3);
    EXPECT_FALSE(drei.vorAktiv);
    EXPECT_EQ(SeitenText(drei.seite, drei.anzahl, true), QStringLiteral("Seite 3 von 3"));
    EXPECT_EQ(SeitenText(drei.seite, drei.anzahl, false), QStringLiteral("3 / 3"));
    // Two steps back, 3 to 2 to 1; the back button is off on arrival at page 1.
    drei = VorherigeSeite(drei);
    drei = VorherigeSeite(drei);
    EXPECT_EQ(drei.seite, 1);
    EXPECT_FALSE(drei.zurueckAktiv);
    drei = LetzteSeite(drei);
    EXPECT_EQ(drei.seite, 3);
    EXPECT_FALSE(drei.vorAktiv);
    drei = ErsteSeite(drei);
    EXPECT_EQ(drei.seite, 1);
    EXPECT_TRUE(drei.vorAktiv);
}

TEST(DruckRegeln, TypeTableNamesTheReportForms)
{
    EXPECT_EQ(ReportFormular(DruckTyp(2)), QStringLiteral("TqrTagesprotokollFahrer"));
    // Two types may share one form, so a form name does not lead back to a single type.
    EXPECT_EQ(ReportFormular(DruckTyp(18)), ReportFormular(DruckTyp(19)));
    EXPECT_EQ(ReportFormular(DruckTyp(24)), QStringLiteral("TqrLogbuch"));
    EXPECT_EQ(ReportFormular(DruckTyp(36)), QStringLiteral("TqrKartenFahrerInfo"));
    // An empty name means that the type has no form: 0, the gap at 20, and 37.
    EXPECT_TRUE(ReportFormular(DruckTyp(0)).isEmpty());
    EXPECT_TRUE(ReportFormular(DruckTyp(20)).isEmpty());
    EXPECT_TRUE(ReportFormular(DruckTyp(37)).isEmpty());
}

TEST(createReport, TypeZeroShowsTheErrorAndUnknownTypesBuildNothing)
{
    TestKit::MessageAnswers shown([](const QString &, int, const TMsgDlgButtons &buttons) {
        EXPECT_EQ(buttons, TMsgDlgButtons{mbOK});
        return int(mrOk);
    });
    // DruckTyp keeps its initial value here, which createReport answers with the error message.
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    EXPECT_FALSE(createReport(auftrag));
    ASSERT_EQ(shown.texts().size(), 1);
    EXPECT_EQ(shown.texts()[0], QStringLiteral("Error #99/001: No print form specified !!"));
    EXPECT_EQ(shown.kinds(), QList<int>{mtError});
    // These types have no form either but fail silently: the message count is still 1 after the
    // loop.
    for (const int typ : {20, 37, 255}) {
        auftrag.DruckTyp = DruckTyp(typ);
        EXPECT_FALSE(createReport(auftrag));
    }
    EXPECT_EQ(shown.texts().size(), 1);
}

TEST(createReport, ListTypesBuildTheirReportWithGridAndSelection)
{
    THStringGrid grid;
    grid.SetColCount(11);
    grid.SetRowCount(3);
    grid.SetCells(1, 1, QStringLiteral("1"));
    grid.SetCells(1, 2, QStringLiteral("2"));
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    auftrag.Grid = &grid;
    auftrag.Auswahl.Kriterium(2) = {QStringLiteral("Name:"), QStringLiteral("Muster, Max")};
    const std::pair<int, const char *> types[] = {{24, "DRO|VANA Logbuch [01080]"},
                                                  {31, "DRO|VAN Protokoll Serienimport [02071]"},
                                                  {32, "DRO|VANA Terminliste"},
                                                  {34, "DRO|VANA Archivierungshistorie [04028]"},
                                                  {36, "DRO|VANA Fahrer-Informationen [03011]"}};
    // One order serves all types and only DruckTyp changes, so a report must not alter the order
    // or the grid for the next round. Two data rows fit on one page in each of them.
    for (const auto &[typ, titel] : types) {
        SCOPED_TRACE(typ);
        auftrag.DruckTyp = DruckTyp(typ);
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ReportTitle(), QString::fromUtf8(titel));
        EXPECT_EQ(report->ClassName(), ReportFormular(DruckTyp(typ)));
        const ReportDocument &document = report->Generate();
        EXPECT_EQ(document.pages.size(), 1u);
        EXPECT_EQ(report->Landscape(), typ == 31);
    }
}
