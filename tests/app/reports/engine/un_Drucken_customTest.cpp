/*
 * Builds four report types that run with a settings table in the database and checks their form,
 * title, orientation and pages. The fixture creates the table before the test body, and the test
 * is run once per engine given at the end. Grid and list are both left without data, so the
 * reports show what they print when there is nothing to list.
 */
#include "un_Drucken.h"

#include "c1030c.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

class DruckTypen : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST_P(DruckTypen, ControlCardCalibrationAndStatusTypesBuildTheirForms)
{
    THStringGrid grid;
    grid.SetColCount(8);
    // The single row is the caption row, so there are no data rows.
    grid.SetRowCount(1);
    const TDruckListe liste;
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    auftrag.Grid = &grid;
    auftrag.Liste = &liste;
    auftrag.Zeitdarstellung = 1;
    const struct
    {
        int typ;
        const char *titel;
        bool quer;
    } types[] = {
        {7, "DRO|VANA Kontrollkarten  [05081]", false},
        {14, "DRO|VANA Erweiterte Recherche Kalibrierungsdaten [03026]", false},
        {15, "DRO|VANA Erweiterte Recherche Kalibrierungsdatendetails [03027]", false},
        {21, "DRO|VANA Auswertung S-Dateien [04047]", false},
    };
    // The order keeps pointers to the grid and the list; both outlive the reports built in this
    // loop.
    for (const auto &t : types) {
        SCOPED_TRACE(t.typ);
        auftrag.DruckTyp = DruckTyp(t.typ);
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ClassName(), DruckRegeln::ReportFormular(DruckTyp(t.typ)));
        EXPECT_EQ(report->ReportTitle(), QString::fromUtf8(t.titel));
        EXPECT_EQ(report->Landscape(), t.quer);
        const ReportDocument &document = report->Generate();
        // A report without data still has a page, with everything but detail lines on it.
        EXPECT_FALSE(document.pages.empty());
        // An empty grid or list prints no lines.
        for (const RecordedText &text : RecordReport(document))
            EXPECT_NE(text.band, QStringLiteral("qbDetail")) << text.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DruckTypen, ::testing::Values(TEngine::SQLite), PrintEngine);
