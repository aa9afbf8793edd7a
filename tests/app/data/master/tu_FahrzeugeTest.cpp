/*
 * Checks how downloads are merged into one stored vehicle, how status slots follow the vehicle
 * through insert, update and delete, and how a tenant's data is detected. The merge test saves
 * through one object and reads back through another, so a value that stayed in memory cannot pass
 * for a stored one. Its steps share one row, and the expected values at the end come from
 * different downloads. The tenant question has a fixture of its own, because it is put to cards as
 * well as vehicles.
 */
#include "tu_Fahrzeuge.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class FahrzeugEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(
            {QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"), QStringLiteral("TAGE")});
    }

    // A complete record with a fixed identity. The origin goes into ErfGrund and decides which
    // fields a merge may take. Tests alter single fields of the returned copy, so a different
    // result can be traced to that change.
    static TRecFahrzeuge Download(int herkunft)
    {
        TRecFahrzeuge r;
        tuFahrzeuge::InitRecFahrzeuge(r);
        r.Mandant = 1;
        r.VIN = QStringLiteral("WDB9634031L123456");
        r.RegLand = 13;
        r.RegNr = QStringLiteral("B-XY 123");
        r.ErfGrund = herkunft;
        r.VuManuName = QStringLiteral("Hersteller A");
        r.VuSerialNr = QStringLiteral("12345");
        r.SsSerialNr = QStringLiteral("S1");
        r.LtzKalAltZeit = EncodeDateTime(2023, 6, 1, 10, 0);
        r.LtzKalWsName = QStringLiteral("Werkstatt A");
        r.LtzKalReifenumfang = 3200;
        r.NextKalDatum = EncodeDateTime(2025, 6, 1);
        r.LtzAusleseDatum = EncodeDateTime(2024, 3, 1, 12, 0);
        r.LtzAktivitaet = EncodeDateTime(2024, 2, 29);
        r.AktDatum = EncodeDateTime(2024, 3, 1, 11, 0);
        r.AktKMStand = 120000;
        return r;
    }

    // Follows the path of an import: a negative result of FindFahrzeug means a new row. Otherwise
    // the found row is in the object and SetRecFahrzeuge merges the download into it; assigning
    // Rec directly would overwrite newer values with older ones.
    int Speichere(tuFahrzeuge &f, const TRecFahrzeuge &rec)
    {
        if (f.FindFahrzeug(rec) < 0) {
            f.Rec = rec;
            f.InsertSatz();
        } else {
            f.SetRecFahrzeuge(rec);
            f.UpdateSatz();
        }
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        return f.ID;
    }
};

} // namespace

TEST_P(FahrzeugEngine, VehicleIsMergedPerOrigin)
{
    tuFahrzeuge f(&m_connection);
    const int id = Speichere(f, Download(KartenHerkunft::FEDownload));
    ASSERT_GT(id, 0);

    // A later vehicle-unit download: identification taken; the calibration only with a later
    // record time; dates only raised; the odometer only with a later reading above 0.
    TRecFahrzeuge b = Download(KartenHerkunft::FEDatei);
    b.VuManuName = QStringLiteral("Hersteller B");
    b.LtzKalWsName = QStringLiteral("Werkstatt B"); // same calibration time: stays
    b.LtzKalReifenumfang = 1;
    b.LtzAusleseDatum = EncodeDateTime(2024, 1, 1); // older: stays
    b.LtzAktivitaet = EncodeDateTime(2024, 3, 3);
    b.AktDatum = EncodeDateTime(2024, 3, 5);
    // Date and odometer are decided separately: the later date of 5 March is taken, while the
    // reading of 0 leaves 120000 in place.
    b.AktKMStand = 0;
    // Blanks count as an empty registration. The vehicle is still found, so the look-up does not
    // depend on the registration.
    b.RegNr = QStringLiteral("   ");
    EXPECT_EQ(Speichere(f, b), id);
    tuFahrzeuge r(&m_connection);
    ASSERT_EQ(r.FindFahrzeug(b), id);
    EXPECT_EQ(r.Rec.VuManuName, QStringLiteral("Hersteller B"));
    EXPECT_EQ(r.Rec.LtzKalWsName, QStringLiteral("Werkstatt A"));
    EXPECT_EQ(r.Rec.LtzKalReifenumfang, 3200);
    EXPECT_EQ(r.Rec.LtzAusleseDatum, EncodeDateTime(2024, 3, 1, 12, 0));
    EXPECT_EQ(r.Rec.LtzAktivitaet, EncodeDateTime(2024, 3, 3));
    EXPECT_EQ(r.Rec.AktDatum, EncodeDateTime(2024, 3, 5));
    EXPECT_EQ(r.Rec.AktKMStand, 120000);
    EXPECT_EQ(r.Rec.RegNr, QStringLiteral("B-XY 123")) << "never replaced by an empty number";

    // A later calibration is taken as a whole.
    b.LtzKalAltZeit = EncodeDateTime(2024, 6, 1);
    // b still carries the workshop and tyre size refused above. Only the calibration time has
    // moved, from 2023 to 2024, and that now lets them in.
    Speichere(f, b);
    r.FindFahrzeug(b);
    EXPECT_EQ(r.Rec.LtzKalWsName, QStringLiteral("Werkstatt B"));
    EXPECT_EQ(r.Rec.LtzKalReifenumfang, 1);

    // A card download (origin 3) changes only dates, registration and odometer.
    TRecFahrzeuge c = Download(KartenHerkunft::Kartenleser);
    // The manufacturer must be ignored for this origin, while the odometer rises from 120000 to
    // 130000 and is taken.
    c.VuManuName = QStringLiteral("Hersteller C");
    c.RegNr = QStringLiteral(" B-NEU 1 ");
    c.AktDatum = EncodeDateTime(2024, 4, 1);
    c.AktKMStand = 130000;
    Speichere(f, c);
    r.FindFahrzeug(c);
    EXPECT_EQ(r.Rec.VuManuName, QStringLiteral("Hersteller B"));
    EXPECT_EQ(r.Rec.RegNr, QStringLiteral("B-NEU 1")) << "stored trimmed";
    EXPECT_EQ(r.Rec.AktKMStand, 130000);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from FAHRZEUGE")), 1);

    // Existence tests keep the buffer; the registration look-up trims, GetIDByRegNr does not.
    r.Rec.FahrzeugNr = QStringLiteral("Eingabe");
    // Mind the return values: ReadByRegNr and ReadByVIN give 0 for found, and ReadByVIN gives -1
    // for not found. GetIDByRegNr gives the ID, so there 0 means not found.
    EXPECT_EQ(r.ReadByRegNr(1, 13, QStringLiteral("  B-NEU 1  ")), 0);
    EXPECT_EQ(r.Rec.FahrzeugNr, QStringLiteral("Eingabe"));
    EXPECT_EQ(r.GetIDByRegNr(1, 13, QStringLiteral("  B-NEU 1  ")), 0);
    EXPECT_EQ(r.GetIDByRegNr(1, 13, QStringLiteral("B-NEU 1")), id);
    EXPECT_EQ(r.ReadByVIN(1, c.VIN), 0);
    // The same VIN under another tenant is not found, since the look-up is bound to the tenant.
    EXPECT_EQ(r.ReadByVIN(2, c.VIN), -1);
}

// Slots are rows of KFZSTATUSREF: Satzart 1 belongs to a vehicle, Satzart 2 to a tenant, and
// ID_Stammsatz names the owner.
TEST_P(FahrzeugEngine, StatusSlotsLiveWithTheVehicle)
{
    tuFahrzeuge f(&m_connection);
    f.Rec = Download(KartenHerkunft::FEDownload);
    f.Rec.StatusSlot[0].ID_KfzStatus = 4;
    f.Rec.StatusSlot[0].Typ = 1;
    // The second slot gets a type but no status ID here and still has its row in the table.
    f.Rec.StatusSlot[1].Typ = 2;
    f.Rec.StatusSlot[1].Liter = 300;
    f.InsertSatz();
    ASSERT_EQ(f.GetFehlercode(), 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral(
                   "Select count(*) from KFZSTATUSREF where Satzart = 1 and ID_Stammsatz = :I"),
               {f.ID}),
        2);
    // A tenant's slot with the same ID_Stammsatz as the vehicle. An update or delete that left out
    // Satzart would hit this row too.
    ASSERT_TRUE(Exec(QStringLiteral("Insert into KFZSTATUSREF ( ID, Satzart, ID_KfzStatus, "
                                    "ID_Stammsatz, StatusNr ) values ( 999, 2, 1, %1, 1 )")
                         .arg(f.ID)));
    f.UpdateSatz();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KFZSTATUSREF where Satzart = 1")), 2)
        << "updated in place";

    tuFahrzeuge r(&m_connection);
    r.ID = f.ID;
    r.ReadSatz();
    EXPECT_EQ(r.Rec.StatusSlot[0].ID_KfzStatus, 4);
    EXPECT_EQ(r.Rec.StatusSlot[1].Liter, 300);
    // The latest of the past dates: the read-out on 1 March at 12:00 beats the activity of 29
    // February and the 11:00 reading. The next calibration in 2025 does not count.
    EXPECT_EQ(r.GetLetztesDatumGesamt(), EncodeDateTime(2024, 3, 1, 12, 0));

    r.DeleteSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KFZSTATUSREF where Satzart = 1")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KFZSTATUSREF where Satzart = 2")), 1)
        << "a tenant's slot stays";
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FahrzeugEngine, AllEngines, PrintEngine);

namespace {

class MandantDaten : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KARTEN"), QStringLiteral("TAGE"),
                 QStringLiteral("SBKOPF")});
    }
};

} // namespace

// Cards and vehicles ask the same: does the tenant have archived days or chart discs? Rows of
// another tenant never count.
TEST_P(MandantDaten, CardsAndVehiclesSeeTheDaysAndChartDiscsOfTheirTenantOnly)
{
    ASSERT_TRUE(Exec(QStringLiteral("insert into TAGE (ID, Mandant) values (1, 2)")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, KMBeginn, "
        "KMEnde, Satzart) values (1, 3, 1, 1, '2026-03-02', '2026-03-02 06:00:00', "
        "'2026-03-02 10:45:00', 1000, 1300, 1000)")));
    // Tenant 2 has just a day and tenant 3 just a chart disc, so either source alone must be
    // enough. Tenant 1 has neither and shows that the rows of the others are left out.
    const struct
    {
        int mandant;
        bool daten;
    } faelle[] = {{1, false}, {2, true}, {3, true}};
    for (const auto &fall : faelle) {
        tuFahrzeuge f(&m_connection);
        // The question takes its tenant from Rec, so no vehicle or card has to be loaded or even
        // exist.
        f.Rec.Mandant = fall.mandant;
        EXPECT_EQ(f.MandantHatDaten(), fall.daten) << "vehicle, tenant " << fall.mandant;
        tuKarten k(&m_connection);
        k.Rec.Mandant = fall.mandant;
        EXPECT_EQ(k.MandantHatDaten(), fall.daten) << "card, tenant " << fall.mandant;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, MandantDaten, AllEngines, PrintEngine);
