/*
 * Checks the logic for control card records without a window: the sort state and its SQL order,
 * reading the records, checking a selection, and counting and deleting up to a limit. The database
 * tests share four records that the fixture spreads over two tenants and two card kinds. Their
 * times are picked so that a limit at midnight cuts between them. These tests run once for each
 * engine.
 */
#include "fo_Kontrollkarten_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"

#include <gtest/gtest.h>

using namespace TestEngines;

TEST(KontrollkartenLogik, EachColumnFirstSortsDescendingThenAscending)
{
    KontrollkartenSortierung s;
    EXPECT_EQ(s.Spalte(), 1);
    EXPECT_FALSE(s.Absteigend());
    // Column 1 is the sort column from the start and ascending, so its first click already turns
    // it to descending.
    s.Klick(1);
    EXPECT_TRUE(s.Absteigend());
    s.Klick(1);
    EXPECT_FALSE(s.Absteigend());
    s.Klick(3);
    EXPECT_EQ(s.Spalte(), 3);
    EXPECT_TRUE(s.Absteigend());
    EXPECT_FALSE(s.Absteigend(1)) << "each column keeps its own direction";
    // The direction applies to the chosen column alone; the columns after it break ties in
    // ascending order.
    EXPECT_EQ(KontrollkartenOrder(6, true),
              QStringLiteral("KontrollZeitraumBis desc , KontrollZeitraumVon, KontrollKartenNr"));
}

namespace {

/** A control card and a company card of tenant 1, a control card of tenant 2. */
class KontrollkartenEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("KONTROLLKARTENDETAILS")});
        if (Stopped())
            return;
        m_kontrolle = Karte(1, 3, "DC00000000000100");
        m_unternehmen = Karte(1, 4, "DU00000000000100");
        m_fremd = Karte(2, 3, "DC00000000000200");
        // 1 Jan 2026 00:00 UTC is day 46023.
        Detail(1, m_kontrolle, 46023.5, "D1; VU");
        // The fraction is the time of day: 46024.5 is noon on 2 January 2026, and 46023.25 below
        // is 06:00 on 1 January.
        Detail(1, m_kontrolle, 46024.5, "D2");
        Detail(1, m_unternehmen, 46023.25, "U1");
        Detail(2, m_fremd, 46023.5, "F1");
    }

    int Karte(int mandant, int typ, const char *nummer)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = typ;
        k.Rec.Mitgliedsstaat = 13;
        k.Rec.Kartennummer = QString::fromLatin1(nummer);
        k.Rec.Name = QStringLiteral("Polizei");
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    // Stores one record whose control period ends at the control itself and begins 28 days
    // earlier.
    void Detail(int mandant, int karte, double datum, const char *daten)
    {
        tuKontrollkartenDetails d(&m_connection);
        d.Rec.Mandant = mandant;
        d.Rec.ID_Karte = karte;
        d.Rec.KontrollDatum = datum;
        d.Rec.KontrollKartenNr = QStringLiteral("DF00000000000110");
        d.Rec.KontrollKennzeichen = QStringLiteral("M-AB 1");
        d.Rec.KontrollDaten = QString::fromLatin1(daten);
        d.Rec.KontrollZeitraumVon = datum - 28;
        d.Rec.KontrollZeitraumBis = datum;
        d.InsertSatz();
        EXPECT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    }

    int m_kontrolle = 0, m_unternehmen = 0, m_fremd = 0;
};

} // namespace

TEST_P(KontrollkartenEngine, AValueWithASemicolonStaysInItsColumn)
{
    if (Stopped())
        return;
    // Sorted by column 1, the control time, in descending order, so D2 from 2 January comes before
    // D1.
    const auto zeilen = readControlCardDetails(&m_connection, 1, m_kontrolle, 1, true, false);
    ASSERT_TRUE(zeilen);
    ASSERT_EQ(zeilen->size(), 2u);
    EXPECT_EQ((*zeilen)[0].Werte[3], QStringLiteral("D2")) << "newest first";
    EXPECT_EQ((*zeilen)[1].Werte[3], QStringLiteral("D1; VU"));
    EXPECT_EQ((*zeilen)[1].Werte[2], QStringLiteral("M-AB 1"));
    EXPECT_EQ((*zeilen)[1].Werte[0], QStringLiteral("01.01.2026 12:00"));
    EXPECT_EQ((*zeilen)[1].Werte[5], QStringLiteral("01.01.2026 12:00"));
}

// Four refusals and one pass: no number gives (316), a company card under Umfang 1 gives (317), a
// control card under Umfang 2 gives (318) and a number that is not stored gives (319). A card that
// fits gives no text, and its ID is written to the optional last argument.
TEST_P(KontrollkartenEngine, TheSelectionChecksTheChosenCard)
{
    if (Stopped())
        return;
    KontrollkartenAuswahl a;
    a.Mandant = 1;
    a.Umfang = 1;
    a.Kartennummer = QString();
    EXPECT_TRUE(checkControlCardSelection(&m_connection, a).value(0).startsWith("(316)"));
    a.Kartennummer = QStringLiteral("DU00000000000100");
    EXPECT_TRUE(checkControlCardSelection(&m_connection, a).value(0).startsWith("(317)"));
    a.Umfang = 2;
    a.Kartennummer = QStringLiteral("DC00000000000100");
    EXPECT_TRUE(checkControlCardSelection(&m_connection, a).value(0).startsWith("(318)"));
    a.Kartennummer = QStringLiteral("DC00000000009999");
    EXPECT_TRUE(checkControlCardSelection(&m_connection, a).value(0).startsWith("(319)"));
    a.Umfang = 1;
    a.Kartennummer = QStringLiteral("DC00000000000100");
    int id = 0;
    EXPECT_TRUE(checkControlCardSelection(&m_connection, a, &id).isEmpty());
    EXPECT_EQ(id, m_kontrolle);
}

TEST_P(KontrollkartenEngine, CountsCoverAllTenantsAndTheDeletionTheOwnUpToTheLimit)
{
    if (Stopped())
        return;
    KontrollkartenAnzahl gesamt{};
    ASSERT_TRUE(countControlCardsTotal(&m_connection, gesamt));
    // Three records on control cards, one of them from tenant 2, and one on a company card.
    EXPECT_EQ(gesamt, (KontrollkartenAnzahl{3, 1}));
    KontrollkartenAuswahl a;
    a.Mandant = 1;
    // Midnight at the start of 2 January: D1 (46023.5) and U1 (46023.25) fall before it and D2
    // (46024.5) after it, so the selection counts one record of each kind for tenant 1.
    a.Bis = 46024.0;
    KontrollkartenAnzahl auswahl{};
    ASSERT_TRUE(countControlCardSelection(&m_connection, a, 0, auswahl));
    EXPECT_EQ(auswahl, (KontrollkartenAnzahl{1, 1}));
    KontrollkartenAnzahl geloescht{};
    int gemeldet = 0;
    ASSERT_TRUE(
        deleteControlCards(&m_connection, a, 0, geloescht, [&gemeldet](int) { ++gemeldet; }));
    EXPECT_EQ(geloescht, (KontrollkartenAnzahl{1, 1}));
    // The progress callback ran twice, for two deleted records.
    EXPECT_EQ(gemeldet, 2);
    // D2, which is after the limit, and F1 of the other tenant are left.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS where Mandant = "
                                    "2")),
              1);
    const QStringList zeilen =
        KontrollkartenReorgZeilen(QStringLiteral("Reorg"), QStringLiteral("Alle Karten"), a,
                                  QStringLiteral("02.01.2026"), geloescht);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Reorg"),
                                   QStringLiteral("Umfang              : Alle Karten"),
                                   QStringLiteral("Zeitraum bis        : 02.01.2026"),
                                   QStringLiteral("Kontrollkarten      : 1"),
                                   QStringLiteral("Unternehmerkarten   : 1"),
                                   QStringLiteral("Gesamt              : 2")}));
    // The company card is still listed although its only record was just deleted: the deletion
    // takes records, not cards.
    const auto liste = KontrollkartenListe(&m_connection, 1, 2, AccessListFilter());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].ID, m_unternehmen);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KontrollkartenEngine, AllEngines, PrintEngine);
