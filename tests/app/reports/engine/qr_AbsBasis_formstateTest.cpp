/*
 * Checks that a report's placement is restored from and saved to PROPERTIES, once for each engine
 * in AllEngines. speichere writes a row with the serial number that report() sets and the user the
 * tests pass to it, so the stored row belongs to the report under test. User and system settings
 * are in place before LoadFormState, which in turn comes before SetPlacement where a save is
 * expected.
 */
#include "qr_AbsBasis.h"

#include "propertiesdatei.h"
#include "table_fixture.h"

#include <QGuiApplication>
#include <QScreen>

using namespace TestEngines;

namespace {

class TqrAbsBasisFormState : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("PROPERTIES")}); }

    static TqrAbsBasis::Ptr<TqrNoData> report(const QString &benutzer)
    {
        auto r = TqrAbsBasis::Create<TqrNoData>();
        TRecBenutzer user;
        user.Benutzer = benutzer;
        r->SetBenutzer(user);
        TRecSystemEinstellungen system;
        system.SerialNo = QStringLiteral("4711");
        r->SetSystemEinstellungen(system);
        return r;
    }

    // ASSERT_TRUE returns from the function it stands in, which is why this one is void; a failed
    // write ends speichere but not the calling test.
    static void speichere(const QRect &placement)
    {
        TObjPropertiesDatei store;
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.SerialNo = QStringLiteral("4711");
        row.Benutzer = QStringLiteral("meier");
        row.Formular = QStringLiteral("TqrNoData");
        row.Komponente = QStringLiteral("FORMSTATE");
        row.VLeft = placement.left();
        row.VTop = placement.top();
        row.VWidth = placement.width();
        row.VHeight = placement.height();
        ASSERT_TRUE(store.WriteProperty(row));
    }
};

} // namespace

TEST_P(TqrAbsBasisFormState, StoredPlacementIsRestoredOnlyWhenItFitsTheScreen)
{
    // The limits follow the actual screen: on one 1920 wide, the second case starts at 1820 and
    // would end at 2120.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    struct Case
    {
        QRect stored;
        bool restored;
    };
    const Case cases[] = {
        {QRect(10, 20, 300, 200), true},
        {QRect(screen.width() - 100, 20, 300, 200), false}, // right edge off the screen
        {QRect(-5, 20, 300, 200), false},                   // negative left
        {QRect(10, 20, 300, screen.height()), false},       // bottom off the screen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x() << "," << c.stored.y());
        speichere(c.stored);
        auto r = report(QStringLiteral("meier"));
        // Read before LoadFormState, which may replace it; a rejected row must leave this value in
        // place.
        const QRect design = r->Placement();
        r->LoadFormState(true);
        EXPECT_EQ(r->Placement(), c.restored ? c.stored : design);
        r->LoadFormState(false); // nothing is saved back
    }
}

TEST_P(TqrAbsBasisFormState, PlacementIsSavedOnlyWhenEnabled)
{
    {
        auto r = report(QStringLiteral("meier"));
        r->LoadFormState(false);
        r->GetPropertiesDatei();
        r->SetPlacement(QRect(1, 2, 3, 4));
    }
    // Counted after the block, so whatever the report writes when it is destroyed is counted too.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 0);
    {
        auto r = report(QStringLiteral("meier"));
        r->LoadFormState(true);
        r->SetPlacement(QRect(5, 6, 310, 220));
    }
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES where VLeft = 5 and VTop = 6 "
                                    "and VWidth = 310 and VHeight = 220")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TqrAbsBasisFormState, AllEngines, PrintEngine);
