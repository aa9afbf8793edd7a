#include "fo_TagesprotokollFahrerMarvenna_sources.h"

#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

TDateTime um(int d, int h, int m = 0)
{
    return EncodeDateTime(2027, 3, d, h, m);
}

TRecUniEreignis karte(const char *nr, int typ, TDateTime b, TDateTime e)
{
    TRecUniEreignis r;
    r.Kartennummer = QString::fromLatin1(nr);
    r.Nachname = QStringLiteral("Fahrer");
    r.Vorname = QString::fromLatin1(nr);
    r.PersonalNr = QStringLiteral("P") + r.Kartennummer;
    r.Typ = typ;
    r.Beginn = b;
    r.Ende = e;
    r.Dauer = e - b;
    r.Herkunft = 3;
    r.Zaehler[1] = 1;
    return r;
}

TRecUniEreignis korrektur(int typEdit, int lfdNr, TDateTime b, TDateTime e, TDateTime typB = 0,
                          TDateTime typE = 0)
{
    TRecUniEreignis r = karte("K1", typEdit <= 3 ? typEdit : 0, b, e);
    r.Zaehler = {};
    r.Bearbeitet = 1;
    r.TypEdit = typEdit;
    r.LfdNr = lfdNr;
    r.TypBeginn = typB;
    r.TypEnde = typE;
    r.Text1 = MarvennaKorrekturKuerzel(typEdit);
    return r;
}

struct Kurz
{
    int Typ;
    TDateTime Beginn, Ende;
    bool operator==(const Kurz &o) const
    {
        return Typ == o.Typ && std::abs(Beginn - o.Beginn) < 1e-7 && std::abs(Ende - o.Ende) < 1e-7;
    }
};

std::vector<Kurz> kurz(const MarvennaEreignisliste &l)
{
    std::vector<Kurz> out;
    for (const TRecUniEreignis &e : l.Ereignisse())
        out.push_back({e.Typ, e.Beginn, e.Ende});
    return out;
}

} // namespace

// Two events of one driver with the same begin and end minute merge: counts add up, kind and
// vehicle come from the newer one; another end is another event.
TEST(MarvennaSources, MergesEventsOfTheSameMinutes)
{
    MarvennaEreignisliste l;
    TRecUniEreignis a = karte("K1", 2, um(2, 8), um(2, 9));
    a.Uebernahmetext = QStringLiteral("D A-1");
    TRecUniEreignis b = a;
    b.Typ = 3;
    b.Zaehler = {1, 0, 0};
    b.Uebernahmetext = QStringLiteral("D B-2");
    l.Add(a);
    l.Add(b);
    l.Add(karte("K1", 0, um(2, 8), um(2, 10)));
    ASSERT_EQ(l.size(), 2u);
    const auto e = l.Ereignisse();
    EXPECT_EQ(e[0].Typ, 3);
    EXPECT_EQ(e[0].Zaehler, (std::array<std::int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(e[0].Uebernahmetext, QStringLiteral("D B-2"));
    EXPECT_EQ(e[1].Typ, 0);
}

// Corrections: a row of edited kind above 3 with running number 1 stores the original period;
// the next changed activity keys on it and replaces the card event of that period (kind, begin,
// end, edit fields). Kind 4 removes the card event of its period and adds nothing. A changed
// activity without a match is a new event.
TEST(MarvennaSources, CorrectionsReplaceAndRemoveCardEvents)
{
    MarvennaEreignisliste l;
    l.Add(karte("K1", 3, um(3, 6), um(3, 10)));  // replaced below
    l.Add(karte("K1", 0, um(3, 10), um(3, 11))); // removed below
    l.Add(karte("K1", 2, um(3, 11), um(3, 12))); // untouched

    // Split 06:00-10:00: the header row stores the period, the part becomes work 06:00-09:30.
    l.AddKorrektur(korrektur(5, 1, um(3, 6), um(3, 10), um(3, 6), um(3, 10)));
    l.AddKorrektur(korrektur(2, 0, um(3, 6), um(3, 9, 30)));
    // The rest 10:00-11:00 is deleted.
    l.AddKorrektur(korrektur(4, 1, um(3, 10), um(3, 11), um(3, 10), um(3, 11)));
    // Driving 13:00-14:00 entered by hand: new.
    l.AddKorrektur(korrektur(3, 0, um(3, 13), um(3, 14)));

    EXPECT_EQ(kurz(l), (std::vector<Kurz>{{2, um(3, 6), um(3, 9, 30)},
                                          {2, um(3, 11), um(3, 12)},
                                          {3, um(3, 13), um(3, 14)}}));
    const auto e = l.Ereignisse();
    EXPECT_EQ(e[0].Bearbeitet, 1);
    EXPECT_EQ(e[0].TypEdit, 2);
    EXPECT_EQ(e[0].Text1, QStringLiteral("AR"));
    EXPECT_EQ(e[0].Zaehler[1], 1); // still read from the card
    EXPECT_EQ(e[2].Zaehler[1], 0);
}

// A deletion without a matching card event changes nothing; the stored period is then gone.
TEST(MarvennaSources, ACorrectionWithoutMatchRemovesNothing)
{
    MarvennaEreignisliste l;
    l.Add(karte("K1", 3, um(3, 6), um(3, 10)));
    l.AddKorrektur(korrektur(4, 1, um(3, 7), um(3, 8), um(3, 7), um(3, 8)));
    l.AddKorrektur(korrektur(1, 0, um(3, 15), um(3, 16)));
    EXPECT_EQ(kurz(l), (std::vector<Kurz>{{3, um(3, 6), um(3, 10)}, {1, um(3, 15), um(3, 16)}}));
}

// The key orders by the sort choice: name, card number or personnel number first.
TEST(MarvennaSources, KeyFollowsTheSortChoice)
{
    TRecUniEreignis a = karte("B2", 3, um(2, 8), um(2, 9));
    a.Nachname = QStringLiteral("Zeller");
    a.PersonalNr = QStringLiteral("1");
    TRecUniEreignis b = karte("A1", 3, um(1, 8), um(1, 9));
    b.Nachname = QStringLiteral("Albers");
    b.PersonalNr = QStringLiteral("2");
    for (int sort : {0, 1, 2}) {
        SCOPED_TRACE(sort);
        MarvennaEreignisliste l(sort);
        l.Add(a);
        l.Add(b);
        EXPECT_EQ(l.Ereignisse().front().Kartennummer,
                  sort == 2 ? QStringLiteral("B2") : QStringLiteral("A1"));
    }
}

// The month in UTC and, with local time, from the day before, converted.
TEST(MarvennaSources, PeriodOfTheMonth)
{
    TDateTime von = 0, bis = 0;
    MarvennaZeitraum(2027, 2, false, von, bis);
    EXPECT_DOUBLE_EQ(von, EncodeDateTime(2027, 2, 1));
    EXPECT_NEAR(bis, EncodeDateTime(2027, 3, 1), 1.0 / 86400);
    EXPECT_LT(bis, EncodeDateTime(2027, 3, 1));
    MarvennaZeitraum(2027, 2, true, von, bis);
    EXPECT_DOUBLE_EQ(von, LocalTimeToUTC(EncodeDateTime(2027, 1, 31)));
}

// The corrections select binds tenant and period; a card list never reaches the text, the
// name range is bound.
TEST(MarvennaSources, CorrectionsSelectBindsItsValues)
{
    DriverProtocolSelection a;
    a.Mandant = 3;
    a.Name = true;
    a.NameVonNachname = QStringLiteral("A'; drop table KARTEN; --");
    a.NameBisNachname = QStringLiteral("Z");
    a.KartenAuswahl = true;
    a.SelectedFahrerIDs = QStringLiteral(";1;2;");
    const ProtocolSelect s = MarvennaKorrekturenSelect(a, 100, 131);
    EXPECT_FALSE(s.sql.contains(QStringLiteral("drop table")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("in (1")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("from EDITDIGITALEDATEN, KARTEN")));
    EXPECT_TRUE(s.sql.endsWith(QStringLiteral(
        "order by KARTEN.NachVorname, KARTEN.Kartennummer, EDITDIGITALEDATEN.Datum, "
        "EDITDIGITALEDATEN.Beginn, EDITDIGITALEDATEN.Ende, EDITDIGITALEDATEN.LfdNr ")))
        << s.sql.toStdString();
    EXPECT_EQ(s.params.value(QStringLiteral("Mandant")).toInt(), 3);
    EXPECT_EQ(s.params.value(QStringLiteral("VonDatum")).toDouble(), 100);
    EXPECT_EQ(s.params.value(QStringLiteral("BisDatum")).toDouble(), 131);
}

// The short texts of the edited kinds and the classes of the groups' symbols.
TEST(MarvennaSources, CorrectionCodesAndOtherTimeClasses)
{
    EXPECT_EQ(MarvennaKorrekturKuerzel(0), QStringLiteral("RZ"));
    EXPECT_EQ(MarvennaKorrekturKuerzel(7), QStringLiteral("LZ"));
    EXPECT_EQ(MarvennaKorrekturKuerzel(11), QStringLiteral("Pause erforderlich"));
    EXPECT_EQ(MarvennaKorrekturKuerzel(12), QStringLiteral("12"));
    TRecZeitGruppen g;
    g.Gruppen[0].Symbol = 0;
    g.Gruppen[1].Symbol = 3; // work
    g.Gruppen[2].Symbol = 4; // driving
    g.Gruppen[3].Symbol = 5;
    EXPECT_EQ(MarvennaSonstigeKlasse(g, 0), 4);
    EXPECT_EQ(MarvennaSonstigeKlasse(g, 1), 2);
    EXPECT_EQ(MarvennaSonstigeKlasse(g, 2), 3);
    EXPECT_EQ(MarvennaSonstigeKlasse(g, 3), 4);
    EXPECT_EQ(MarvennaSonstigeKlasse(g, 10), 4);
}
