/*
 * Checks how the drivers for an attestation are selected from the card table and how the entries
 * of the form become the record that is printed. The fixture fills KARTEN with five cards of two
 * tenants. The parameterised tests give an AttestationSelection to AttestationDrivers, which fills
 * a grid, or to AttestationSelect, which shows the statement and its bound values. The expected
 * lists follow from those five cards, so a change to one card shifts several tests. The record
 * test at the end needs no table and calls AttestationRecord directly.
 */
#include "fo_BescheinigungFahrer_logic.h"

#include "c1030c.h"
#include "table_fixture.h"
#include "tu_Karten.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Counts days from 30 December 1899, the day zero of TDateTime, so 1 January 1900 gives 2. The
// result is a whole number, which means midnight.
double datum(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// One row for SetUp, which converts the texts with fromLatin1; an umlaut written here in UTF-8
// would be stored garbled.
struct Karte
{
    int mandant;
    const char *nachname, *vorname, *nummer;
    int archiv;
    int oeffentlich;
    const char *gruppe1;
    const char *personalNr;
};

class AttestationCards : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN")});
        if (Stopped())
            return;
        // Cramer is the one card without archiving control. The personnel numbers run against the
        // names (P1 Bauer, P2 Cramer, P3 Adler), so the two sort orders can be told apart.
        const Karte karten[] = {
            {1, "Adler", "Anna", "DF0001", 1, 0, "NORD", "P3"},
            {1, "Bauer", "Bernd", "DF0002", 1, 0, "SUED", "P1"},
            {1, "Cramer", "Clara", "DF0003", 0, 0, "NORD", "P2"},
            {2, "Dorn", "Dieter", "DF0004", 1, 1, "NORD", "P4"}, // public card of tenant 2
            {2, "Engel", "Eva", "DF0005", 1, 0, "NORD", "P5"},   // tenant 2 only
        };
        for (const Karte &k : karten) {
            tuKarten t;
            t.InitSatz();
            t.Rec.Mandant = k.mandant;
            t.Rec.Kartentyp = 1;
            t.Rec.Nachname = QString::fromLatin1(k.nachname);
            t.Rec.Vorname = QString::fromLatin1(k.vorname);
            t.Rec.Kartennummer = QString::fromLatin1(k.nummer);
            t.Rec.Identnummer = QString::fromLatin1(k.nummer);
            t.Rec.ArchivKarte = k.archiv;
            t.Rec.PublicKarte = k.oeffentlich;
            t.Rec.Gruppe1 = QString::fromLatin1(k.gruppe1);
            t.Rec.PersonalNr = QString::fromLatin1(k.personalNr);
            t.Rec.FS_Nummer = QStringLiteral("FS-") + QString::fromLatin1(k.nummer);
            t.Rec.GebDatum = datum(1980, 2, 1);
            t.InsertSatz();
            ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
            // Kept in insertion order: m_ids[1] is Bauer and m_ids[3] is Dorn.
            m_ids << t.ID;
        }
    }

    // Reads the selection and returns the surnames from column 1 in the order read. Row 0 is the
    // heading, hence the start at 1. A failed read is recorded as a failure but does not stop the
    // function.
    QStringList nachnamen(const AttestationSelection &auswahl)
    {
        THStringGrid grid;
        AttestationDrivers leser;
        EXPECT_TRUE(leser.Read(&m_connection, auswahl, grid)) << leser.Error().toStdString();
        QStringList out;
        for (int r = 1; r <= leser.AnzahlZeilen(); ++r)
            out << grid.GetCell(1, r)->Text;
        EXPECT_EQ(leser.AnzahlZeilen(), leser.AnzahlDatensaetze());
        return out;
    }

    QList<int> m_ids;
};

// Each case starts from a fresh selection for tenant 1 and changes just what it names, so the
// defaults take part in every result. The archiving filter is on by default, which is why Cramer
// is missing until a case switches it off.
TEST_P(AttestationCards, SelectNarrowsTheTenantsAndPublicCards)
{
    struct Fall
    {
        const char *was;
        std::function<void(AttestationSelection &)> setItemText;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"archived cards of tenant 1 and the public card, by name",
         [](AttestationSelection &) {},
         {"Adler", "Bauer", "Dorn"}},
        {"also cards without archiving control",
         [](AttestationSelection &a) { a.NurArchivFahrer = false; },
         {"Adler", "Bauer", "Cramer", "Dorn"}},
        {"by personnel number",
         [](AttestationSelection &a) {
             // With the filter off Cramer takes part as P2, giving P1, P2, P3, P4 as Bauer,
             // Cramer, Adler, Dorn.
             a.NurArchivFahrer = false;
             a.Sortierung = 2;
         },
         {"Bauer", "Cramer", "Adler", "Dorn"}},
        {"name range",
         [](AttestationSelection &a) {
             // Both ends belong to the range. Cramer lies between them but is still held back by
             // the archiving filter.
             a.Name = true;
             a.NameVonNachname = QStringLiteral("Bauer");
             a.NameVonVorname = QStringLiteral("Bernd");
             a.NameBisNachname = QStringLiteral("Dorn");
             a.NameBisVorname = QStringLiteral("Dieter");
         },
         {"Bauer", "Dorn"}},
        {"card-number range",
         [](AttestationSelection &a) {
             a.KartenNr = true;
             a.KartenNrVon = QStringLiteral("DF0001");
             a.KartenNrBis = QStringLiteral("DF0002");
         },
         {"Adler", "Bauer"}},
        {"group range",
         [](AttestationSelection &a) {
             // Cramer and Engel are in NORD too: the first fails the archiving filter, the second
             // is a non-public card of tenant 2.
             a.Gruppe[0] = true;
             a.GruppeVon[0] = QStringLiteral("NORD");
             a.GruppeBis[0] = QStringLiteral("NORD");
         },
         {"Adler", "Dorn"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        AttestationSelection a;
        a.Mandant = 1;
        f.setItemText(a);
        EXPECT_EQ(nachnamen(a), f.erwartet);
    }
}

TEST_P(AttestationCards, CardListEntersOnlyAsBoundIntegers)
{
    AttestationSelection a;
    a.Mandant = 1;
    a.KartenAuswahl = true;
    // The stored form puts a semicolon before, between and after the IDs.
    a.SelectedFahrerIDs = QStringLiteral(";%1;%2;").arg(m_ids[1]).arg(m_ids[3]);
    EXPECT_EQ(nachnamen(a), (QStringList{"Bauer", "Dorn"}));
    const ProtocolSelect s = AttestationSelect(a);
    // The IDs are bound values, never literals of the statement.
    EXPECT_FALSE(
        s.sql.contains(QRegularExpression(QStringLiteral("[=(,]\\s*%1\\b").arg(m_ids[1]))));
    // The parameters are numbered from 1 in list order, so KartenID1 carries Bauer's ID.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(ID = :KartenID1) or (ID = :KartenID2)")));
    EXPECT_EQ(s.params.value(QStringLiteral("KartenID1")).toInt(), m_ids[1]);

    // A stored list that is not a list of IDs never reaches the statement: it is dropped as a
    // whole and every card of the selection is listed.
    for (const char *boese : {";1) or (1=1;", ";2;x;", ";3 union select * from KARTEN;"}) {
        SCOPED_TRACE(boese);
        a.SelectedFahrerIDs = QString::fromLatin1(boese);
        const ProtocolSelect b = AttestationSelect(a);
        // The list ";2;x;" has a valid first part, yet no KartenID parameter may remain, not even
        // for the 2.
        EXPECT_FALSE(b.sql.contains(QStringLiteral("1=1")));
        EXPECT_FALSE(b.sql.contains(QStringLiteral("union")));
        EXPECT_FALSE(b.sql.contains(QStringLiteral("KartenID")));
        EXPECT_EQ(nachnamen(a), (QStringList{"Adler", "Bauer", "Dorn"}));
    }
}

TEST_P(AttestationCards, GridRowsCarryTheColumnsTheAttestationReads)
{
    AttestationSelection a;
    a.Mandant = 1;
    a.KartenNr = true;
    // Equal ends narrow the range to one card, which leaves the heading and one data row.
    a.KartenNrVon = a.KartenNrBis = QStringLiteral("DF0004");
    THStringGrid grid;
    AttestationDrivers leser;
    ASSERT_TRUE(leser.Read(&m_connection, a, grid));
    ASSERT_EQ(grid.RowCount(), 2);
    // Indexed by grid column. Column 0 is the tenant of the card itself, 2 here, although the
    // selection was made for tenant 1; the birth date, stored as a day number, arrives as
    // formatted text.
    const char *erwartet[] = {"2", "Dorn", "Dieter", "01.02.1980", "DF0004", "FS-DF0004",
                              "",  "NORD", "",       "",           "P4"};
    for (int c = 0; c < 11; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.GetCell(c, 1)->Text, QString::fromLatin1(erwartet[c]));
    }
    EXPECT_EQ(grid.GetCell(5, 0)->Text, QString::fromUtf8("Führerschein-Nummer"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AttestationCards, AllEngines, PrintEngine);

TEST(AttestationRecord, WithoutTimesOfDayTheWholeDays)
{
    AttestationEntry e;
    e.DatumVon = datum(2026, 12, 1);
    e.DatumBis = datum(2026, 12, 5);
    e.ZeitVon = 0.25; // ignored without "in der Zeit vom"
    e.ZeitBis = 0.5;
    // Grund counts from 0 but the record's fields from 1, so index 1 becomes Grund2.
    e.Grund[1] = true;
    e.Ort = QStringLiteral("Kiel");
    e.Datum = datum(2026, 12, 17);
    const TRecBescheinigung b = AttestationRecord(e);
    // Kind 2 takes its drivers from the grid, which is why Fahrername stays empty below.
    EXPECT_EQ(b.Art, 2);
    EXPECT_EQ(b.ZeitVon, 0);
    // 23:59:59.999 as a fraction of the day.
    EXPECT_NEAR(b.ZeitBis * 86400.0, 86399.999, 1e-6);
    EXPECT_TRUE(b.Fahrername.isEmpty());
    EXPECT_FALSE(b.Grund1);
    EXPECT_TRUE(b.Grund2);
    EXPECT_EQ(b.Ort, QStringLiteral("Kiel"));

    // The same entry with times switched on: 0.25 and 0.5 of a day, 06:00 and 12:00, now pass
    // through unchanged.
    e.MitUhrzeit = true;
    const TRecBescheinigung m = AttestationRecord(e);
    EXPECT_EQ(m.ZeitVon, 0.25);
    EXPECT_EQ(m.ZeitBis, 0.5);
}

} // namespace
