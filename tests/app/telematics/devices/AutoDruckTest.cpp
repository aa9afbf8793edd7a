#include "TestSupport.h"
#include "fo_AutoDruck_liste.h"
#include "fo_AutoDruck_logic.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class AutoDruckEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TERMINAL")}); }
    int Karte(const QString &name, double ltz, int enabled)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Nachname = name;
        k.Rec.Vorname = QStringLiteral("Eva");
        k.Rec.Kartennummer = name.toUpper();
        k.Rec.LtzAutoDruck = ltz;
        k.Rec.AutoDruckEnabled = enabled;
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }
    int Terminal(const QString &name, const QString &printer)
    {
        tuTerminal t(&m_connection);
        t.InitSatz();
        t.Rec.Mandant = 1;
        t.Rec.Terminal = name;
        t.Rec.TerminalBez = QStringLiteral("Halle ") + name;
        t.Rec.TerminalTyp = 16;
        t.Rec.AssociatedPrinter = printer;
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.ID;
    }
    TRecKarten Lies(int id)
    {
        tuKarten k(&m_connection);
        k.ID = id;
        k.ReadSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << id << " " << k.GetFehlertext().toStdString();
        return k.Rec;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AutoDruckEngine, AllEngines, PrintEngine);

} // namespace

TEST_P(AutoDruckEngine, SwitchingOnSetsTheLastPrintOfCardsNeverPrinted)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 15, 0));
    const double earlier = EncodeDateTime(2026, 2, 1, 8, 0, 0);
    const int never = Karte(QStringLiteral("Never"), 0, 0);
    const int printed = Karte(QStringLiteral("Printed"), earlier, 0);
    AutoDruckSerienAenderung on;
    on.AutoEnable = 1;
    const AutoDruckLauf lauf =
        RunAutoDruckSerienEdit(&m_connection, {never, printed, 9999}, on, now);
    EXPECT_EQ(lauf.Anzahl, 2) << "the card that cannot be read is not counted";
    EXPECT_EQ(lauf.Protokoll.last(), QStringLiteral("2 Fahrer aktualisiert."));
    EXPECT_EQ(Lies(never).AutoDruckEnabled, 1);
    EXPECT_EQ(DateTimeToQDateTime(Lies(never).LtzAutoDruck), now);
    EXPECT_EQ(DateTimeToQDateTime(Lies(printed).LtzAutoDruck),
              QDateTime(QDate(2026, 2, 1), QTime(8, 0)));

    // switching off keeps the date; a changed date is kept when switching on
    AutoDruckSerienAenderung off;
    off.AutoEnable = 2;
    RunAutoDruckSerienEdit(&m_connection, {never}, off, now);
    EXPECT_EQ(Lies(never).AutoDruckEnabled, 0);
    EXPECT_EQ(DateTimeToQDateTime(Lies(never).LtzAutoDruck), now);
    const int other = Karte(QStringLiteral("Other"), 0, 0);
    AutoDruckSerienAenderung dated;
    dated.AutoEnable = 1;
    dated.DatumModus = 1;
    dated.Datum = QDateTime(QDate(2026, 1, 5), QTime(0, 0));
    RunAutoDruckSerienEdit(&m_connection, {other}, dated, now);
    EXPECT_EQ(DateTimeToQDateTime(Lies(other).LtzAutoDruck), dated.Datum);
}

TEST_P(AutoDruckEngine, PrintersAreAssignedPerTerminal)
{
    const int a = Terminal(QStringLiteral("T1"), QStringLiteral("Laser 1"));
    const int b = Terminal(QStringLiteral("T2"), QString());
    AutoDruckLauf lauf =
        RunPrinterAssociation(&m_connection, {a, b}, QStringLiteral("Laser 1"), false);
    EXPECT_EQ(lauf.Anzahl, 2) << "an unchanged row counts too";
    EXPECT_EQ(lauf.Protokoll.last(), QStringLiteral("2 Druckerzuordnungen aktualisiert."));
    EXPECT_EQ(Wert(QStringLiteral("SELECT AssociatedPrinter FROM TERMINAL WHERE ID = %1").arg(b)),
              QStringLiteral("Laser 1"));
    lauf = RunPrinterAssociation(&m_connection, {a}, QStringLiteral("Laser 1"), true);
    EXPECT_TRUE(Wert(QStringLiteral("SELECT AssociatedPrinter FROM TERMINAL WHERE ID = %1").arg(a))
                    .isEmpty());
    EXPECT_EQ(Wert(QStringLiteral("SELECT AssociatedPrinter FROM TERMINAL WHERE ID = %1").arg(b)),
              QStringLiteral("Laser 1"));
}

TEST(AutoDruckChecks, FutureDatesAndMissingPrinters)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 15));
    EXPECT_TRUE(CheckAutoDruckSerien(now.addSecs(60), now).startsWith(QStringLiteral("(331)")));
    EXPECT_TRUE(CheckAutoDruckSerien(now, now).isEmpty());
    EXPECT_TRUE(CheckPrinterAssociation({}, false).startsWith(QStringLiteral("(332)")));
    EXPECT_TRUE(CheckPrinterAssociation({}, true).isEmpty());
    EXPECT_TRUE(CheckPrinterAssociation({QStringLiteral("Laser 1")}, false).isEmpty());
}

// The day range of the last print: in local time (Berlin) 1 May means 30 April 22:00 to
// 1 May 21:59:59.999 UTC; in UTC the day itself. The personnel-number order is the name order.
TEST_P(AutoDruckEngine, TheLastPrintRangeFollowsTheTimeDisplay)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    const int frueh = Karte(QStringLiteral("Zeta"), EncodeDateTime(2026, 4, 30, 22, 30), 1);
    const int spaet = Karte(QStringLiteral("Alpha"), EncodeDateTime(2026, 5, 1, 22, 30), 1);
    AutoDruckAuswahl a;
    a.datum = true;
    a.datumVon = a.datumBis = QDate(2026, 5, 1);
    const auto ids = [&](bool lokal) {
        QList<int> r;
        EXPECT_TRUE(
            loadAutoPrintDrivers(&m_connection, a, 1, lokal, [&r](const AutoDruckFahrer &f) {
                r << f.ID;
                return true;
            }));
        return r;
    };
    EXPECT_EQ(ids(true), QList<int>{frueh});
    EXPECT_EQ(ids(false), QList<int>{spaet});
    a.datum = false;
    a.sortierung = 2;
    EXPECT_EQ(ids(false), (QList<int>{spaet, frueh}));
    a.sortierung = 0;
    EXPECT_EQ(ids(false), (QList<int>{spaet, frueh}));
    const std::vector<AutoDruckPruefFehler> f = [] {
        AutoDruckAuswahl b;
        b.gruppe[1] = true;
        b.gruppeVon[1] = QStringLiteral("B");
        b.gruppeBis[1] = QStringLiteral("A");
        b.datum = true;
        b.datumVon = QDate(2026, 5, 2);
        b.datumBis = QDate(2026, 5, 1);
        return CheckAutoDruckAuswahl(b);
    }();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].text, QStringLiteral("(122) \"Gruppe 2 von\" ist größer als \"Gruppe 2 bis\""));
    EXPECT_EQ(f[0].control, QStringLiteral("edGruppe2Von"));
    EXPECT_EQ(f[1].control, QStringLiteral("edDatumVon"));
}
