/*
 * Generates the TqrMarvennaBuchhaltung list and checks its cells by position, since a recorded
 * text carries a rectangle but no column name. A value belongs to the column whose header has the
 * same left edge, and to the driver whose name has the same top edge. Liste supplies the grid,
 * band records the texts of one band, and startsWith finds headers and names in them. Two tests
 * pass the grid straight to the report; the last one goes through the settings table and
 * createReport.
 */
#include "qr_MarvennaBuchhaltung.h"

#include "c1030c.h"
#include "table_fixture.h"
#include "un_DruckTypes.h"
#include "un_Drucken.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

/** The grid of the accounting list: three header rows, then one line per driver and month. */
struct Liste
{
    // The grid stores the addresses of the elements, so objects must not grow or shrink after
    // construction. Being declared before grid, it is also destroyed after it.
    explicit Liste(std::vector<TObjFahrerBuchhaltungMarvenna> zeilen) : objects(std::move(zeilen))
    {
        grid.SetColCount(3);
        grid.SetRowCount(int(objects.size()) + 3);
        for (std::size_t i = 0; i < objects.size(); ++i)
            grid.SetRowObject(int(i) + 3, &objects[i]);
    }
    std::vector<TObjFahrerBuchhaltungMarvenna> objects;
    THStringGrid grid;
};

TObjFahrerBuchhaltungMarvenna fahrer(const char *nachname, double amplitudeH)
{
    TObjFahrerBuchhaltungMarvenna b;
    b.Nachname = QString::fromUtf8(nachname);
    b.Vorname = QStringLiteral("Max");
    // Hours become a fraction of a day: 12 gives 0.5. BonusKZ is set by default so that the
    // amplitude alone decides the premium unless a test clears it.
    b.Amplitude = amplitudeH / 24;
    b.BonusKZ = 1;
    return b;
}

std::vector<RecordedText> band(const ReportDocument &document, const char *name)
{
    std::vector<RecordedText> out;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.band == QString::fromLatin1(name))
            out.push_back(t);
    }
    return out;
}

// Gives the first match or null, as a pointer into texts, so the vector must stay alive. A prefix
// is enough because the captions checked here continue after a line break, such as "11hrs"
// followed by the amount.
const RecordedText *startsWith(const std::vector<RecordedText> &texts, const QString &text)
{
    for (const RecordedText &t : texts) {
        if (t.text.startsWith(text))
            return &t;
    }
    return nullptr;
}

/** The premium column (1 or 2) in which the line of the driver carries its "x"; 0 none. */
int praemie(const std::vector<RecordedText> &kopf, const std::vector<RecordedText> &zeilen,
            const QString &name)
{
    const RecordedText *line = startsWith(zeilen, name);
    // A driver who was not printed gives -1, which keeps him apart from one printed without a
    // premium.
    if (!line)
        return -1;
    for (const RecordedText &t : zeilen) {
        // Only an "x" on the driver's own line counts; half a unit of tolerance absorbs rounding
        // of the coordinates.
        if (t.text != u"x" || std::abs(t.rect.top() - line->rect.top()) > 0.5)
            continue;
        for (int i : {1, 2}) {
            // The columns are found by their default captions, so this helper only fits reports
            // printed with the default thresholds.
            const RecordedText *c =
                startsWith(kopf, i == 1 ? QStringLiteral("11hrs") : QStringLiteral("12hrs"));
            if (c && std::abs(c->rect.left() - t.rect.left()) < 0.5)
                return i;
        }
    }
    return 0;
}

} // namespace

TEST(TqrMarvennaBuchhaltung, PremiumColumnsFromTheDefaultThresholds)
{
    // 13 hours lie above both thresholds, so only the cleared flag can keep this driver without a
    // premium.
    auto ohneBonus = fahrer("Ohne", 13);
    ohneBonus.BonusKZ = 0;
    Liste liste({fahrer("Unter", 11), fahrer("Gleich", 12), fahrer("Ueber", 12.5),
                 fahrer("Mittel", 11.5), ohneBonus});
    auto report = TqrAbsBasis::Create<TqrMarvennaBuchhaltung>();
    report->SetGrid(&liste.grid);
    const ReportDocument &document = report->Generate();
    const auto kopf = band(document, "qbSpalten");
    // Both headers must exist before the lines are judged: without them praemie would return 0,
    // and the cases expecting 0 would pass for the wrong reason.
    ASSERT_TRUE(startsWith(kopf, QStringLiteral("11hrs\n39,60")));
    ASSERT_TRUE(startsWith(kopf, QStringLiteral("12hrs\n73,53")));
    const auto zeilen = band(document, "qbDetail");
    struct Case
    {
        const char *name;
        int spalte;
    };
    const Case cases[] = {
        {"Unter, Max", 0},  // exactly the lower threshold: no premium
        {"Gleich, Max", 1}, // exactly the upper threshold: the lower column only
        {"Ueber, Max", 2},  {"Mittel, Max", 1}, {"Ohne, Max", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(praemie(kopf, zeilen, QString::fromLatin1(c.name)), c.spalte);
    }
}

TEST(TqrMarvennaBuchhaltung, OvertimeAndMissingHoursAreBalanced)
{
    struct Case
    {
        double ueberH, fehlH;
        QString ueber, fehl;
    };
    // Missing hours are negative and are added to the overtime: 3 - 1 leaves 2:00 of overtime, 1 -
    // 2.5 leaves -1:30 missing. The side without a balance shows 00:00, but when the balance is
    // zero both cells stay empty.
    const Case cases[] = {
        {3, -1, QStringLiteral("02:00"), QStringLiteral("00:00")},
        {1, -2.5, QStringLiteral("00:00"), QStringLiteral("-01:30")},
        {1, -1, QString(), QString()},
        {0, 0, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ueberH);
        auto b = fahrer("Saldo", 1);
        b.Ueberstunden = c.ueberH / 24;
        b.Fehlstunden = c.fehlH / 24;
        b.StreckenkostenKZ = 1;
        // These amounts do not depend on the balance and are expected in every case, with a
        // decimal comma and two places.
        b.Streckenkosten = 12.5;
        b.Basisgehalt = 2100;
        Liste liste({b});
        auto report = TqrAbsBasis::Create<TqrMarvennaBuchhaltung>();
        report->SetGrid(&liste.grid);
        const ReportDocument &document = report->Generate();
        const auto kopf = band(document, "qbSpalten");
        const auto zeilen = band(document, "qbDetail");
        // Comparing the left edge is enough because the list holds a single driver. A column
        // without a text gives an empty string, which is what the balanced cases expect.
        auto inSpalte = [&](const QString &caption) {
            const RecordedText *k = startsWith(kopf, caption);
            for (const RecordedText &t : zeilen) {
                if (k && std::abs(t.rect.left() - k->rect.left()) < 0.5)
                    return t.text;
            }
            return QString();
        };
        EXPECT_EQ(inSpalte(QStringLiteral("Über-")), c.ueber);
        EXPECT_EQ(inSpalte(QStringLiteral("Fehl-")), c.fehl);
        EXPECT_EQ(inSpalte(QStringLiteral("Strecken-")), QStringLiteral("12,50"));
        EXPECT_EQ(inSpalte(QStringLiteral("Basis-")), QStringLiteral("2100,00"));
    }
}

namespace {

class MarvennaEinstellungen : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST_P(MarvennaEinstellungen, CaptionsFollowTheStoredSettingsOrTheirDefaults)
{
    // Nothing stored: the defaults; then the thresholds of the tenant's settings row.
    tuEinstellungen e;
    // The pass without stored settings has to come first: both use the same table, and the row
    // written in the second pass would replace the defaults.
    for (const bool gespeichert : {false, true}) {
        SCOPED_TRACE(gespeichert);
        if (gespeichert) {
            TRecEinstellungenMarvenna neu;
            // The caption shows whole hours in two digits, so 9.5 hours appear as "09hrs"; the
            // amount 10 appears as "10,00".
            neu.Bonus1Ab = 9.5 / 24;
            neu.Bonus1 = 10;
            neu.Bonus2Ab = 13.0 / 24;
            neu.Bonus2 = 20.25;
            e.SetEinstellungenMarvenna(neu);
        }
        TDruckAuftrag auftrag;
        auftrag.FormState = false;
        auftrag.DruckTyp = DruckTyp(29);
        // The thresholds reach the report through the print order, so they are loaded into it
        // before createReport is called.
        e.GetEinstellungenMarvenna(0, auftrag.EinstellungenMarvenna);
        Liste liste({fahrer("Eins", 12)});
        auftrag.Grid = &liste.grid;
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ClassName(), QStringLiteral("TqrMarvennaBuchhaltung"));
        const auto kopf = band(report->Generate(), "qbSpalten");
        EXPECT_TRUE(startsWith(kopf, gespeichert ? QStringLiteral("09hrs\n10,00")
                                                 : QStringLiteral("11hrs\n39,60")));
        EXPECT_TRUE(startsWith(kopf, gespeichert ? QStringLiteral("13hrs\n20,25")
                                                 : QStringLiteral("12hrs\n73,53")));
    }
}

// A parameterised test runs only for the values listed here, so this one runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, MarvennaEinstellungen, ::testing::Values(TEngine::SQLite),
                         PrintEngine);
