/*
 * Fills plain event records, hands them to the event objects through AssignRec and compares the
 * fields the objects hold afterwards. The expected values show what is taken over as it stands,
 * what is trimmed or corrected, and what is worked out from other fields, such as name, duration
 * and distance. No state passes from one test to the next, but several tests assign twice to one
 * object, so there the order of the steps matters.
 */
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

// A kind that does not fit becomes 4, and the same number can go either way: 7 stays 7 with an
// empty VIN but turns into 4 with "VIN1". The values 15 and -1 become 4 even without a VIN.
TEST(TObjUniEreignis, KindIsCheckedAgainstVehicle)
{
    const struct
    {
        int typ;
        const char *vin;
        int expected;
    } cases[] = {
        {0, "", 0},     {3, "VIN1", 3}, {4, "VIN1", 4}, {7, "", 7},
        {7, "VIN1", 4}, {14, "", 14},   {15, "", 4},    {-1, "", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ);
        TRecUniEreignis rec;
        rec.Typ = c.typ;
        rec.VIN = QString::fromUtf8(c.vin);
        rec.TypText = QStringLiteral("Text");
        TObjUniEreignis obj;
        obj.AssignRec(rec);
        EXPECT_EQ(obj.Typ, c.expected);
        EXPECT_EQ(obj.TypText, QStringLiteral("Text"));
    }
}

TEST(TObjUniEreignis, ManualChangeSetsKindText)
{
    TRecUniEreignis rec;
    rec.Typ = 2;
    rec.TypText = QStringLiteral("AR");
    rec.Bearbeitet = 1;
    // With Bearbeitet set, the text comes from TypEdit and not from the record's own "AR": 3 gives
    // "LZ". The 6 further down gives an empty text, so neither "AR" nor the earlier "LZ" may
    // remain.
    rec.TypEdit = 3;
    TObjUniEreignis obj;
    obj.AssignRec(rec);
    EXPECT_EQ(obj.TypText, QStringLiteral("LZ"));
    rec.TypEdit = 6;
    obj.AssignRec(rec);
    EXPECT_TRUE(obj.TypText.isEmpty());
}

TEST(TObjUniEreignis, NamesAndDuration)
{
    TRecUniEreignis rec;
    rec.Kennung = 9;
    rec.Nachname = QStringLiteral("Muster ");
    rec.Kartennummer = QStringLiteral(" 013DF 1 ");
    rec.Beginn = 100.0;
    // Times are in days, so the span is 5442 seconds. The expected 90 minutes show that the 42
    // seconds are cut off; rounding would give 91.
    rec.Ende = 100.0 + (90.0 * 60 + 42) / 86400.0; // 1:30:42
    TObjUniEreignis obj;
    obj.AssignRec(rec);
    EXPECT_EQ(obj.Name, QStringLiteral("Muster"));
    EXPECT_EQ(obj.Kartennummer, QStringLiteral("013DF 1"));
    EXPECT_EQ(obj.Kennung, 0); // the record's first byte is not copied
    EXPECT_NEAR(obj.Dauer * 1440.0, 90.0, 1e-6);

    rec.Vorname = QStringLiteral(" Max ");
    // A copied 5 would show up as 7200 minutes in the check below.
    rec.Dauer = 5;
    rec.Ende = rec.Beginn; // no duration: the object's value stays
    obj.AssignRec(rec);
    EXPECT_EQ(obj.Name, QStringLiteral("Muster, Max"));
    EXPECT_NEAR(obj.Dauer * 1440.0, 90.0, 1e-6);
}

// The comma depends on the trimmed first name alone: a blank one gives just "Muster", while an
// empty last name still gives ", Max".
TEST(TObjUniEreignis, NameOfTheRecordIsFormedFromTheTrimmedNames)
{
    // The record's own Name counts only where it is what the names give ("Last, First").
    const struct
    {
        const char *nachname;
        const char *vorname;
        const char *name;
        const char *expected;
    } cases[] = {
        {"Muster", "Max", "", "Muster, Max"},
        {"Muster", "Max", "Muster, Max", "Muster, Max"},
        {"Muster", "Max", "Muster; Max", "Muster, Max"},
        {"Muster", "Max", "Mustre, Max", "Muster, Max"},
        {"Muster", "Max", "Muster, Mxa", "Muster, Max"},
        {"Muster", "Max", "Muster, Max ", "Muster, Max"},
        {" Muster ", " Max", "Muster, Max", "Muster, Max"},
        {"Muster", "", "Muster, ", "Muster"},
        {"Muster", " ", "Muster", "Muster"},
        {"", "", "Muster", ""},
        {"", "Max", "", ", Max"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TRecUniEreignis rec;
        rec.Nachname = QString::fromUtf8(c.nachname);
        rec.Vorname = QString::fromUtf8(c.vorname);
        rec.Name = QString::fromUtf8(c.name);
        TObjUniEreignis obj;
        obj.AssignRec(rec);
        EXPECT_EQ(obj.Name, QString::fromUtf8(c.expected));
        // The same with the object filled as its own record.
        TObjUniEreignis selbst;
        // Assigning through the base type puts the raw, untrimmed texts into the object. In the
        // next call source and target are the same fields, so the result must hold even though
        // writing a field also changes the input.
        static_cast<TRecUniEreignis &>(selbst) = rec;
        selbst.AssignRec(selbst);
        EXPECT_EQ(selbst.Name, QString::fromUtf8(c.expected));
        EXPECT_EQ(selbst.Nachname, QString::fromUtf8(c.nachname).trimmed());
    }
    // Texts the object fills as its own record are trimmed all the same.
    TObjUniEreignis obj;
    obj.VIN = QStringLiteral(" WDB1 ");
    obj.RegNr = QStringLiteral("\tB-X 1");
    obj.Kartennummer = QStringLiteral("013DF1 \n");
    obj.Vorname = QStringLiteral("Max");
    obj.AssignRec(obj);
    EXPECT_EQ(obj.VIN, QStringLiteral("WDB1"));
    EXPECT_EQ(obj.RegNr, QStringLiteral("B-X 1"));
    EXPECT_EQ(obj.Kartennummer, QStringLiteral("013DF1"));
    EXPECT_EQ(obj.Name, QStringLiteral(", Max"));
}

TEST(TObjUniEreignis, ClearMarksUnsetNumber)
{
    TObjUniEreignis obj;
    EXPECT_EQ(obj.Zahl6, -1);
    obj.Typ = 3;
    obj.VIN = QStringLiteral("X");
    obj.Objektwert = 7;
    // Differs from the -1 of a new object, so the -1 found later can only come from Clear.
    obj.Zahl6 = 5;
    obj.Texte[4] = QStringLiteral("T");
    obj.Auswertungswerte[27] = 1;
    obj.Clear();
    EXPECT_EQ(obj.Typ, 0);
    EXPECT_TRUE(obj.VIN.isEmpty());
    EXPECT_EQ(obj.Zahl6, -1);
    EXPECT_EQ(obj.Objektwert, 0);
    EXPECT_TRUE(obj.Texte[4].isEmpty());
    EXPECT_EQ(obj.Auswertungswerte[27], 0);
    TRecUniEreignis rec;
    rec.Typ = 2;
    rec.Bemerkung = QStringLiteral("x");
    ClearRecUniEreignis(rec);
    EXPECT_EQ(rec.Typ, 0);
    EXPECT_TRUE(rec.Bemerkung.isEmpty());
}

TEST(TObjGeschwindigkeitsEreignis, DistanceFollowsEnd)
{
    TRecGeschwindigkeitsEreignis rec;
    rec.Beginn = 200.0;
    // 20 minutes at 90 km/h are 30 km, hence 30000 metres; the 40 minutes set later give 60000.
    rec.Ende = 200.0 + 20.0 / 1440.0;
    rec.Geschwindigkeit = 90;
    rec.Nachname = QStringLiteral(" Muster");
    rec.Vorname = QStringLiteral("Max");
    TObjGeschwindigkeitsEreignis obj;
    obj.AssignRec(rec);
    EXPECT_EQ(obj.Strecke, 30000);
    EXPECT_EQ(obj.Name, QStringLiteral("Muster, Max"));
    obj.SetEnde(200.0 + 10.0 / 1440.0); // earlier: nothing changes
    EXPECT_EQ(obj.Strecke, 30000);
    obj.SetEnde(200.0 + 40.0 / 1440.0);
    EXPECT_EQ(obj.Strecke, 60000);

    TRecFahrerdaten fahrer;
    fahrer.Nachname = QStringLiteral("Other");
    obj.SetFahrerdaten(fahrer); // flag clear: ignored
    EXPECT_EQ(obj.Nachname, QStringLiteral("Muster"));
    fahrer.Gefunden = 1;
    fahrer.Kartennummer = QStringLiteral(" K1 ");
    obj.SetFahrerdaten(fahrer);
    // The first name is replaced as well: the driver record has none, so "Max" disappears together
    // with the comma.
    EXPECT_EQ(obj.Name, QStringLiteral("Other"));
    EXPECT_EQ(obj.Kartennummer, QStringLiteral("K1"));
}
