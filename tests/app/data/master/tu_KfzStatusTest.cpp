/*
 * Writes rows of the status text, status slot and text module tables through one object and reads
 * them back through a second one, so the values compared come from the database and not from the
 * writer's memory. The fixture creates the tables before each test, and the suite runs for the
 * engines in AllEngines. The ID that InsertSatz leaves in the writer is the key the reader loads
 * by, so an insert has to succeed before anything after it means something.
 */
#include "tu_KfzStatus.h"
#include "table_fixture.h"
#include "tu_Baustein.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class StatusAndModuleTables : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("BAUSTEIN"), QStringLiteral("BAUSTEINTEXTE")});
    }
};

} // namespace

TEST_P(StatusAndModuleTables, StatusTextRowRoundTripsWithItsTextWidths)
{
    tuKfzStatusTexte t(&m_connection);
    t.InitSatz();
    t.Rec.Sprachcode = 826;
    // Of these 14 characters the first 10, KUEHL-ÜBER, come back. The width counts characters, so
    // the Ü takes one place.
    t.Rec.Kuerzel = QStringLiteral("KUEHL-ÜBERLANG");
    // The three trailing blanks are gone after reading.
    t.Rec.StatusBez = QStringLiteral("Kühlaggregat   ");
    // Cut to 15 characters: the 13 of "eingeschaltet", the blank and the "u".
    t.Rec.StatusAn = QStringLiteral("eingeschaltet und läuft");
    t.Rec.StatusAus = QStringLiteral("aus");
    t.Rec.ColorAn = 0x00FF00;
    t.Rec.ColorAus = 0x0000FF;
    t.Rec.KZStatus3 = 1;
    t.Rec.ErfDatum = EncodeDateTime(2026, 3, 1, 8, 15);
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();

    tuKfzStatusTexte r(&m_connection);
    r.ID = t.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.Rec.Sprachcode, 826);
    EXPECT_EQ(r.Rec.Kuerzel, QStringLiteral("KUEHL-ÜBER"));
    EXPECT_EQ(r.Rec.StatusBez, QStringLiteral("Kühlaggregat"));
    EXPECT_EQ(r.Rec.StatusAn, QStringLiteral("eingeschaltet u"));
    EXPECT_EQ(r.Rec.ColorAn, 0x00FF00);
    EXPECT_EQ(r.Rec.ColorAus, 0x0000FF);
    EXPECT_EQ(r.Rec.KZStatus3, 1);
    // The test assigns neither KZAktiv nor ErfBenutzer, so these two lines pin their defaults.
    EXPECT_EQ(r.Rec.KZAktiv, 1);
    EXPECT_EQ(r.Rec.ErfBenutzer, QStringLiteral("HVB"));
    // Dates are doubles counted in days, so 1/86400 allows a difference of one second.
    EXPECT_NEAR(r.Rec.ErfDatum, EncodeDateTime(2026, 3, 1, 8, 15), 1.0 / 86400);

    r.Rec.StatusAus = QStringLiteral("abgeschaltet");
    r.UpdateSatz();
    ASSERT_EQ(r.GetFehlercode(), 0) << r.GetFehlertext().toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT StatusAus FROM KFZSTATUSTEXTE WHERE ID = :ID"), {t.ID}),
              QStringLiteral("abgeschaltet"));
}

TEST_P(StatusAndModuleTables, StatusSlotKeepsItsIdInTheRecord)
{
    tuKfzStatusRef t(&m_connection);
    t.InitSatz();
    EXPECT_EQ(t.Rec.ID_KfzStatus, -1);
    t.Rec.Satzart = 2;
    t.Rec.ID_KfzStatus = 7;
    t.Rec.ID_Stammsatz = 12;
    t.Rec.StatusNr = 3;
    t.Rec.Liter = 450;
    t.Rec.KZStatus5 = 1;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();

    tuKfzStatusRef r(&m_connection);
    r.ID = t.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    // The key is held twice, in the object and in its record. Only r.ID was set here, so ReadSatz
    // must have filled Rec.ID.
    EXPECT_EQ(r.Rec.ID, t.ID);
    EXPECT_EQ(r.Rec.Satzart, 2);
    EXPECT_EQ(r.Rec.ID_KfzStatus, 7);
    EXPECT_EQ(r.Rec.ID_Stammsatz, 12);
    EXPECT_EQ(r.Rec.StatusNr, 3);
    EXPECT_EQ(r.Rec.Liter, 450);
    EXPECT_EQ(r.Rec.KZStatus5, 1);
}

TEST_P(StatusAndModuleTables, TextModuleRoundTripsWithItsLines)
{
    tuBaustein t(&m_connection);
    t.InitSatz();
    t.Rec.Bereich = 2;
    t.Rec.Sprachcode = 49;
    t.Rec.Kuerzel = QStringLiteral("Nachsatz");
    t.Rec.KZAktiv = 1;
    // Ten characters, of which the first eight, DISPONEN, are expected back.
    t.Rec.ErfBenutzer = QStringLiteral("DISPONENT1");
    // The lines are held beside Rec, not in it. The lists are compared entry by entry, so their
    // order must survive too.
    t.Zeilen = QStringList{QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile")};
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();

    tuBaustein r(&m_connection);
    r.ID = t.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.Rec.Bereich, 2);
    EXPECT_EQ(r.Rec.Sprachcode, 49);
    EXPECT_EQ(r.Rec.Kuerzel, QStringLiteral("Nachsatz"));
    EXPECT_EQ(r.Rec.ErfBenutzer, QStringLiteral("DISPONEN"));
    EXPECT_EQ(r.Zeilen, t.Zeilen);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StatusAndModuleTables, AllEngines, PrintEngine);
