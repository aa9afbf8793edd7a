/*
 * Runs five customer print types through createReport and checks the class, title and orientation
 * of the report each one yields. Every report is then generated from a grid without data rows,
 * which must still give a page but no detail text.
 */
#include "customer_registration.h"

#include "c1030c.h"
#include "table_fixture.h"
#include "un_Drucken.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Creates the EINSTELLUNGEN table before each test, on the database engine given as the test
// parameter.
class CustomerForms : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST_P(CustomerForms, EachCustomerTypeBuildsItsFormThroughThePrintWindow)
{
    THStringGrid grid;
    grid.SetColCount(8);
    // The single row is the heading, so there is nothing to print as detail.
    grid.SetRowCount(1);
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    auftrag.Grid = &grid;
    auftrag.Zeitdarstellung = 1;
    const struct
    {
        int typ;
        const char *form;
        const char *titel;
        bool quer;
    } types[] = {
        {27, "TqrMarvennaMonat", "DRO|VANA Monatsprotokoll [04047-1]", true},
        {28, "TqrMarvennaFahrer", "DRO|VANA Monatsprotokoll Fahrer [04047-2]", false},
        {29, "TqrMarvennaBuchhaltung", "DRO|VANA Monatsprotokoll Buchhaltung [04047-3]", false},
        {33, "TqrExportprotokollKolmar", "DRO|VANA Exportprotokoll [04049]", false},
        {35, "TqrTagesprotokollFahrerTennfeld", "DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]",
         true},
    };
    for (const auto &t : types) {
        SCOPED_TRACE(t.typ);
        auftrag.DruckTyp = DruckTyp(t.typ);
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ClassName(), QLatin1String(t.form));
        EXPECT_EQ(report->ReportTitle(), QString::fromUtf8(t.titel));
        EXPECT_EQ(report->Landscape(), t.quer);
        // The document is held by reference, so the report has to stay alive until its texts have
        // been examined.
        const ReportDocument &document = report->Generate();
        EXPECT_FALSE(document.pages.empty());
        // An empty grid prints no lines.
        for (const RecordedText &text : RecordReport(document))
            EXPECT_NE(text.band, QStringLiteral("qbDetail")) << text.text.toStdString();
    }
}

// SQLite is the one engine these report checks run on.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerForms, ::testing::Values(TEngine::SQLite), PrintEngine);
