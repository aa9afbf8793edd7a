// The data overview of the held download: the vehicle-unit sample or the sample card in its
// file frame under the text of its origin; without held data the window never shows.
#include "fo_AnzeigeDatenuebersicht.h"

#include "ArchivFixture.h"

namespace {

// Builds on the archive fixture, which supplies the holder and the loaders the test uses, and adds
// the PROPERTIES table.
class Datenuebersicht : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or skip in the base set-up only leaves that method, so it is asked for
        // here before the table is created.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(Exec(findTable(QStringLiteral("PROPERTIES"))->CreateSQL));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, Datenuebersicht, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

} // namespace

TEST_P(Datenuebersicht, TheHeldDataShowInTheFrameOfTheirKind)
{
    auto h = Halter();
    {
        // The holder is still empty here: Vorbereiten refuses, and Execute returns 0 instead of
        // waiting for a user. The inner block ends this window before the holder is filled.
        TfoAnzeigeDatenuebersicht w(WindowSession{}, h.get());
        EXPECT_FALSE(w.Vorbereiten()) << "nothing held";
        EXPECT_EQ(w.Execute(), 0);
    }
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("fe.ddd"),
                                    ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")))));
    {
        TfoAnzeigeDatenuebersicht w(WindowSession{}, h.get());
        ASSERT_TRUE(w.Vorbereiten());
        EXPECT_NE(w.FEFrame(), nullptr);
        EXPECT_EQ(w.FKFrame(), nullptr);
        EXPECT_EQ(w.Herkunft(),
                  QStringLiteral("Fahrzeugdaten von einer Datei aus der Fahrzeugeinheit"));
        w.grab().save(QDir::temp().filePath(QStringLiteral("datenuebersicht.png")));
    }
    ASSERT_TRUE(
        loadCard(*h, writeOut(QStringLiteral("karte.ddd"), ArchivTestdaten::Kartendatei())));
    TfoAnzeigeDatenuebersicht w(WindowSession{}, h.get());
    // Set before Vorbereiten, which picks the frame: with the flag the card frame exists and the
    // vehicle-unit frame stays null.
    w.Kartendaten = true;
    ASSERT_TRUE(w.Vorbereiten());
    EXPECT_NE(w.FKFrame(), nullptr);
    EXPECT_EQ(w.FEFrame(), nullptr);
    EXPECT_EQ(w.Herkunft(), QStringLiteral("Kartendaten von einer Datei vom Kartenleser"));
}
