// The monitor store on each engine: options text, load defaults, save and replace, and a save
// whose insert fails, which must leave the stored monitor as it was.
#include "table_fixture.h"
#include "tu_Monitore.h"

#include <gtest/gtest.h>

namespace {
const QSize Bildschirm(1920, 1080);
} // namespace

class MonitorStore : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("MONITORE")}); }

    TObjMonitor Monitor(const QString &name, std::initializer_list<int> zuweisungen)
    {
        TObjMonitor m;
        m.Benutzer = 7;
        m.Mandant = 3;
        m.Name = name;
        int i = 0;
        for (const int z : zuweisungen) {
            auto item = std::make_unique<TMonitorItem>();
            item->Zuweisung = z;
            item->Gruppe = 1;
            item->IconColor = 0x00FF00;
            item->AvatarIndex = 2;
            item->ItemIndex = i++;
            m.Items.push_back(std::move(item));
        }
        m.Top = 11;
        m.MapType = QStringLiteral("OSM"); // an empty map type would end the options there
        m.TrackedZuweisung = 42;
        return m;
    }
};

TEST(FormOptions, TheFifteenFieldsReadAsStored)
{
    TObjMonitor m;
    tuMonitore::ParseFormOptions(
        m,
        QStringLiteral("10;20;500;700;True;False;True;250;3;12;(50.1000000000000,8.6000000000000);"
                       "G_NORMAL_MAP;True;0;True"),
        Bildschirm);
    EXPECT_EQ(m.Top, 10);
    EXPECT_EQ(m.Left, 20);
    EXPECT_EQ(m.Bottom, 500);
    EXPECT_EQ(m.Right, 700);
    EXPECT_TRUE(m.Carried);
    EXPECT_FALSE(m.AutoHide);
    EXPECT_TRUE(m.AutoZoom);
    EXPECT_EQ(m.PanelWidth, 250);
    EXPECT_EQ(m.ViewStyle, 3);
    EXPECT_EQ(m.Zoom, 12);
    EXPECT_DOUBLE_EQ(m.Center.Lat, 50.1);
    EXPECT_DOUBLE_EQ(m.Center.Lon, 8.6);
    EXPECT_EQ(m.MapType, QStringLiteral("G_NORMAL_MAP"));
    EXPECT_TRUE(m.Grouped);
    EXPECT_EQ(m.TrackedZuweisung, 0);
    EXPECT_TRUE(m.OverviewMap);
    // Written back, the same text.
    EXPECT_EQ(tuMonitore::BuildFormOptions(m),
              QStringLiteral("10;20;500;700;True;False;True;250;3;12;(50.1000000000000,8."
                             "6000000000000);G_NORMAL_MAP;True;0;True"));
}

TEST(FormOptions, ShortEmptyAndDamagedTextsGiveDefaults)
{
    struct Fall
    {
        const char *text;
        int top, bottom, zoom;
        bool grouped;
        int tracked;
        double lat, lon;
    };
    const Fall faelle[] = {
        // Ten fields: no centre, so the fallback centre.
        {"10;20;500;700;True;False;True;250;3;12", 10, 500, 12, false, 99, 50.1115, 8.6805},
        // An empty map type ends the reading: grouping and tracking keep what they had.
        {"10;20;500;700;True;False;True;250;3;12;(50.1,8.6);;False;5;False", 10, 500, 12, false, 99,
         50.1, 8.6},
        // Nothing at all: the first default only.
        {"", 100, 1, 1, false, 99, 50.1115, 8.6805},
        // Unreadable numbers and Booleans take the defaults of their positions.
        {"x;y;zz;7;maybe;1;0;-;q;w;(abc);T;yes;n;0", 100, 980, 10, true, 0, 50.1115, 8.6805},
        // A centre off the globe is no centre.
        {"1;2;3;4;True;True;True;5;0;9;(500.0,8.6);M;True;0;True", 1, 3, 9, true, 0, 50.1115,
         8.6805},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        TObjMonitor m;
        m.Bottom = 1;
        m.Zoom = 1;
        m.Grouped = false;
        m.TrackedZuweisung = 99;
        tuMonitore::ParseFormOptions(m, QString::fromLatin1(f.text), Bildschirm);
        EXPECT_EQ(m.Top, f.top);
        EXPECT_EQ(m.Bottom, f.bottom);
        EXPECT_EQ(m.Zoom, f.zoom);
        EXPECT_EQ(m.Grouped, f.grouped);
        EXPECT_EQ(m.TrackedZuweisung, f.tracked);
        EXPECT_DOUBLE_EQ(m.Center.Lat, f.lat);
        EXPECT_DOUBLE_EQ(m.Center.Lon, f.lon);
    }
}

TEST_P(MonitorStore, LoadWithoutRowsGivesTheDefaults)
{
    if (Stopped())
        return;
    tuMonitore t(&m_connection);
    TObjMonitor m;
    ASSERT_TRUE(t.LoadMonitor(m, 7, QStringLiteral("Leer"), 3, Bildschirm));
    EXPECT_TRUE(m.Items.empty());
    EXPECT_EQ(m.HighItem(), -1);
    EXPECT_EQ(m.Right - m.Left, 1280);
    EXPECT_EQ(m.Left, 320);
    EXPECT_EQ(m.Top, 180);
    EXPECT_EQ(m.Bottom - m.Top, 720);
    EXPECT_EQ(m.PanelWidth, 640);
    EXPECT_EQ(m.ViewStyle, 3);
    EXPECT_FALSE(m.AutoHide);
    EXPECT_DOUBLE_EQ(m.Center.Lat, 50.048);
}

TEST_P(MonitorStore, SaveReplacesLoadRestoresAndEmptyRemoves)
{
    if (Stopped())
        return;
    tuMonitore t(&m_connection);
    const TObjMonitor m = Monitor(QStringLiteral("Nord"), {5, 6, 9});
    ASSERT_TRUE(t.SaveMonitor(m));
    ASSERT_TRUE(t.SaveMonitor(m)); // twice: the old rows go first
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from MONITORE")), 3);
    ASSERT_TRUE(t.SaveMonitor(Monitor(QStringLiteral("Süd"), {5})));
    QStringList namen;
    ASSERT_TRUE(t.GetMonitorNames(namen, 7, 3));
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Nord"), QStringLiteral("Süd")}));

    TObjMonitor geladen;
    ASSERT_TRUE(t.LoadMonitor(geladen, 7, QStringLiteral("Nord"), 3, Bildschirm));
    ASSERT_EQ(geladen.Items.size(), 3u);
    std::vector<int> zuweisungen;
    for (const auto &i : geladen.Items) {
        zuweisungen.push_back(i->Zuweisung);
        EXPECT_EQ(i->IconColor, 0x00FF00);
        EXPECT_EQ(i->AvatarIndex, 2);
    }
    std::sort(zuweisungen.begin(), zuweisungen.end());
    EXPECT_EQ(zuweisungen, (std::vector<int>{5, 6, 9}));
    EXPECT_EQ(geladen.Top, 11);
    EXPECT_EQ(geladen.TrackedZuweisung, 42);

    // Saved empty, the monitor leaves the store.
    TObjMonitor leer = Monitor(QStringLiteral("Nord"), {});
    ASSERT_TRUE(t.SaveMonitor(leer));
    ASSERT_TRUE(t.GetMonitorNames(namen, 7, 3));
    EXPECT_EQ(namen, QStringList{QStringLiteral("Süd")});
}

TEST_P(MonitorStore, AFailingInsertLosesNothing)
{
    if (Stopped())
        return;
    tuMonitore t(&m_connection);
    ASSERT_TRUE(t.SaveMonitor(Monitor(QStringLiteral("Nord"), {5, 6})));
    // A name longer than the column on a server that refuses it is not a reliable failure on
    // every engine; a second row with the same key is: the primary key is taken by a row that
    // the record counter will hand out next.
    const int naechste = Anzahl(QStringLiteral("select max(ID) from MONITORE")) + 2;
    ASSERT_TRUE(Exec(QStringLiteral("insert into MONITORE (ID, Bezeichnung, Benutzer, Mandant, "
                                    "Zuweisung) values (%1, 'Fremd', 1, 1, 1)")
                         .arg(naechste)));
    EXPECT_FALSE(t.SaveMonitor(Monitor(QStringLiteral("Nord"), {7, 8, 9})));
    TObjMonitor geladen;
    ASSERT_TRUE(t.LoadMonitor(geladen, 7, QStringLiteral("Nord"), 3, Bildschirm));
    std::vector<int> zuweisungen;
    for (const auto &i : geladen.Items)
        zuweisungen.push_back(i->Zuweisung);
    std::sort(zuweisungen.begin(), zuweisungen.end());
    EXPECT_EQ(zuweisungen, (std::vector<int>{5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Engines, MonitorStore, TestEngines::AllEngines, TestEngines::PrintEngine);
