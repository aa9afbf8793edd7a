/*
 * Checks the registry that maps a print type to the function building its report. The first test
 * registers on an unused number and shows that the first factory wins; the second fills one print
 * job and has createReport build a report for each listed type, comparing class names. The second
 * test relies on the area's types being registered already, as it adds none itself.
 */
#include "reportregistry.h"

#include "c1030c.h"
#include "table_fixture.h"
#include "un_Drucken.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

TqrAbsBasis::Ptr<TqrAbsBasis> noData(const TDruckAuftrag &)
{
    return TqrAbsBasis::Create<TqrNoData>();
}

// Same body as noData but a function of its own, so the registry sees a different address.
TqrAbsBasis::Ptr<TqrAbsBasis> otherNoData(const TDruckAuftrag &)
{
    return TqrAbsBasis::Create<TqrNoData>();
}

class ReportForms : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST(ReportRegistry, ATypeKeepsTheFactoryItWasFirstGiven)
{
    // 13 is a free number of the print window's table.
    const DruckTyp frei = DruckTyp(13);
    ASSERT_EQ(ReportRegistry::factory(frei), nullptr);
    // The entry is not removed afterwards, so no other test in this program may count on 13 being
    // free.
    EXPECT_TRUE(ReportRegistry::add(frei, noData));
    EXPECT_TRUE(ReportRegistry::add(frei, noData));
    EXPECT_FALSE(ReportRegistry::add(frei, otherNoData));
    EXPECT_EQ(ReportRegistry::factory(frei), &noData);
}

// The print window's type table: each type of the reports area builds its form.
TEST_P(ReportForms, EachTypeOfTheAreaBuildsTheFormOfTheTable)
{
    THStringGrid grid;
    grid.SetColCount(12);
    grid.SetRowCount(1);
    const TDruckListe liste;
    // Takes the addresses of grid and liste, which therefore must outlive the job.
    TDruckAuftrag auftrag;
    auftrag.FormState = false;
    auftrag.Grid = &grid;
    auftrag.Liste = &liste;
    // Types may share a form: 10 and 30 give the same class, and so do 18 and 19.
    const std::pair<int, const char *> forms[] = {
        {1, "TqrTaetigkeitsprotokollFahrer"},
        {2, "TqrTagesprotokollFahrer"},
        {3, "TqrSchaublattprotokollFahrer"},
        {4, "TqrTaetigkeitsprotokollFahrzeug"},
        {5, "TqrTagesprotokollFahrzeug"},
        {6, "TqrAZPruefungFahrer"},
        {7, "TqrDTCOKontrollkartenDruck"},
        {8, "TqrArbeitsfreieTage_Mehrsprachig"},
        {9, "TqrArbeitsfreieTage_Mehrsprachig_EU"},
        {10, "TqrArbeitsfreieTage_EU"},
        {11, "TqrArbeitsfreieTage_National"},
        {14, "TqrErwRechercheKalibrierungsdaten"},
        {15, "TqrErwRechercheKalibrierungsdatenDetails"},
        {16, "TqrWochenprotokollFahrer"},
        {17, "TqrNachtstundenprotokollFahrer"},
        {18, "TqrAuswertungSDateiProfil"},
        {19, "TqrAuswertungSDateiProfil"},
        {21, "TqrAuswertungSDateiStatus"},
        {22, "TqrAZPruefungDispo"},
        {23, "TqrAZPruefungFahrerInfo"},
        {24, "TqrLogbuch"},
        {25, "TqrAZPruefungVerstossParam"},
        {26, "TqrDigitaleDateien"},
        {30, "TqrArbeitsfreieTage_EU"},
        {31, "TqrProtokollSerienimport"},
        {32, "TqrTerminliste"},
        {34, "TqrArchivHistorie"},
        {36, "TqrKartenFahrerInfo"},
    };
    for (const auto &[typ, form] : forms) {
        SCOPED_TRACE(typ);
        auftrag.DruckTyp = DruckTyp(typ);
        const auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ClassName(), QLatin1String(form));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportForms, ::testing::Values(TEngine::SQLite), PrintEngine);
