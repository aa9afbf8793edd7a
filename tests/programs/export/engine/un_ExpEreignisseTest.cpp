/*
 * Checks how card activities and their manual corrections become the sorted list of events that
 * the export shows. Each event gets a text key from the sort order, its driver or vehicle and its
 * begin, and ExportEventList uses that key both to order the events and to find those that belong
 * together. Equal keys merge, except for the second part of a correction, which stands beside the
 * others. Aktivitaet builds an event read from a card and Korrektur one entered by hand.
 */
#include "un_ExpEreignisse.h"

#include "TestSupport.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

/** A card activity of driver Adam, Eva (card D1, personnel number 4711) on 15 January 2025. */
TRecUniEreignis Aktivitaet(int typ, int vonH, int vonM, int bisH, int bisM, int tag = 15)
{
    TRecUniEreignis e;
    e.Mandant = 1;
    e.Kartennummer = QStringLiteral("D1");
    e.PersonalNr = QStringLiteral("4711");
    e.Nachname = QStringLiteral("Adam");
    e.Vorname = QStringLiteral("Eva");
    e.Datum = EncodeDateTime(2025, 1, tag);
    e.Beginn = EncodeDateTime(2025, 1, tag, vonH, vonM);
    // Begin and end share one day. A test that needs an end after midnight sets Ende itself
    // afterwards, and Dauer then still holds the old length.
    e.Ende = EncodeDateTime(2025, 1, tag, bisH, bisM);
    e.Dauer = e.Ende - e.Beginn;
    e.Typ = typ;
    e.Herkunft = 3;
    return e;
}

// Part lfdNr of a correction from typAlt to typNeu. typBeginn is the begin of the activity being
// corrected, while von and bis are the times of this part; the two begins differ from part 2 on.
// The times of Aktivitaet are placeholders and are replaced here.
TRecUniEreignis Korrektur(int lfdNr, int typAlt, int typNeu, TDateTime typBeginn, TDateTime von,
                          TDateTime bis)
{
    TRecUniEreignis e = Aktivitaet(typAlt, 0, 0, 0, 0);
    e.Beginn = von;
    e.Ende = bis;
    e.Dauer = bis - von;
    e.Bearbeitet = 1;
    e.TypEdit = typNeu;
    e.LfdNr = lfdNr;
    e.TypBeginn = typBeginn;
    e.TypEnde = bis;
    e.Bemerkung = QStringLiteral("Werkstatt");
    e.Herkunft = 9;
    return e;
}

} // namespace

TEST(ExpEreignisse, ActivityTexts)
{
    // Numbers without a text of their own, such as 16 and -1, come back as digits, so an unknown
    // kind stays visible in the export.
    const std::pair<int, const char *> faelle[] = {{0, "RZ"},
                                                   {1, "BE"},
                                                   {2, "AR"},
                                                   {3, "LZ"},
                                                   {4, "??"},
                                                   {5, "Man"},
                                                   {6, "Sum"},
                                                   {8, "SZ"},
                                                   {9, "Ok."},
                                                   {11, "Pause erforderlich"},
                                                   {15, "Schichtende erreicht"},
                                                   {16, "16"},
                                                   {-1, "-1"}};
    for (const auto &[typ, text] : faelle)
        EXPECT_EQ(GetTaetigkeitText(typ), QString::fromUtf8(text)) << typ;
}

TEST(ExpEreignisse, DriverAndVehicleKeys)
{
    TRecUniEreignis e = Aktivitaet(3, 8, 5, 9, 0);
    e.VIN = QStringLiteral("WDB1234567890123456789"); // 22 characters: cut to 20
    e.RegLand = 13;                                   // Annex IB NationNumeric of Germany
    e.RegNr = QStringLiteral("B-AA 1");
    e.Beifahrer = 1;
    const QString stempel = QStringLiteral("202501150805");
    // The parts have fixed widths: 36 for the surname, 36 for the first name and 20 for the card,
    // then the begin to the minute. The padding makes a plain string comparison sort by one part
    // after the other.
    EXPECT_EQ(BildeFahrerSchluessel(e, 0), QStringLiteral("Adam") + QString(32, QLatin1Char(' ')) +
                                               QStringLiteral("Eva") + QString(33, ' ') +
                                               QStringLiteral("D1") + QString(18, ' ') + stempel);
    // With the card or the personnel number alone, the first part is 30 wide.
    EXPECT_EQ(BildeFahrerSchluessel(e, 1), QStringLiteral("D1") + QString(28, ' ') + stempel);
    EXPECT_EQ(BildeFahrerSchluessel(e, 2), QStringLiteral("4711") + QString(26, ' ') + stempel);
    // The card number is not padded here. The vehicle takes 20 characters, and the last digit is
    // Beifahrer, so driver and co-driver with the same begin get different keys.
    EXPECT_EQ(BildeFahrzeugSchluessel(e, 1),
              QStringLiteral("D1WDB12345678901234567") + stempel + QStringLiteral("1"));
    // Without the VIN, the country takes 4 characters and the registration number 20.
    EXPECT_EQ(BildeFahrzeugSchluessel(e, 0),
              QStringLiteral("D1D   B-AA 1") + QString(14, ' ') + stempel + QStringLiteral("1"));
    // The first part of a correction stands under the begin it corrects.
    e.Bearbeitet = 1;
    e.LfdNr = 1;
    e.TypBeginn = EncodeDateTime(2025, 1, 15, 7, 59);
    EXPECT_TRUE(BildeFahrerSchluessel(e, 1).endsWith(QStringLiteral("202501150759")));
    // Part 2 goes by its own begin again.
    e.LfdNr = 2;
    EXPECT_TRUE(BildeFahrerSchluessel(e, 1).endsWith(stempel));
}

TEST(ExpEreignisse, TwoCardDaysWithTheSameStartGiveOneEventWithTheLaterEnd)
{
    ExportEventList liste;
    TRecUniEreignis tag1 = Aktivitaet(0, 22, 0, 23, 59);
    tag1.Zaehler = {1, 0, 0};
    TRecUniEreignis tag2 = Aktivitaet(0, 22, 0, 23, 59);
    // Dauer still says 1:59 for this day. The 8 hours expected below show that the list works out
    // the duration from the merged begin and end.
    tag2.Ende = EncodeDateTime(2025, 1, 16, 6, 0);
    tag2.Zaehler = {0, 1, 0};
    liste.UebernehmeFahrerEreignis(tag1);
    liste.UebernehmeFahrerEreignis(tag2);
    ASSERT_EQ(liste.Count(), 1);
    const TObjUniEreignis &e = *liste.Ereignisse().front();
    EXPECT_EQ(e.Beginn, EncodeDateTime(2025, 1, 15, 22, 0));
    EXPECT_EQ(e.Ende, EncodeDateTime(2025, 1, 16, 6, 0));
    EXPECT_NEAR(e.Dauer * 24, 8.0, 1e-9);
    EXPECT_EQ(e.Zaehler, (std::array<std::int32_t, 3>{1, 1, 0}));
    // An earlier end changes nothing.
    liste.UebernehmeFahrerEreignis(Aktivitaet(0, 22, 0, 22, 30));
    EXPECT_EQ(liste.Ereignisse().front()->Ende, EncodeDateTime(2025, 1, 16, 6, 0));
}

TEST(ExpEreignisse, CorrectionsReplaceTheKindOrStandBeside)
{
    ExportEventList liste;
    liste.UebernehmeFahrerEreignis(Aktivitaet(3, 8, 0, 10, 0));
    liste.UebernehmeFahrerEreignis(Aktivitaet(0, 10, 0, 11, 0));
    // The first part corrects the driving from 08:00 into work up to 09:00, the second the
    // rest into rest.
    liste.UebernehmeFahrerEreignis(Korrektur(1, 3, 2, EncodeDateTime(2025, 1, 15, 8, 0),
                                             EncodeDateTime(2025, 1, 15, 8, 0),
                                             EncodeDateTime(2025, 1, 15, 9, 0)));
    liste.UebernehmeFahrerEreignis(Korrektur(2, 3, 0, EncodeDateTime(2025, 1, 15, 8, 0),
                                             EncodeDateTime(2025, 1, 15, 10, 0),
                                             EncodeDateTime(2025, 1, 15, 10, 30)));
    // A part 1 whose corrected begin matches nothing stands on its own.
    liste.UebernehmeFahrerEreignis(Korrektur(1, 1, 2, EncodeDateTime(2025, 1, 15, 14, 0),
                                             EncodeDateTime(2025, 1, 15, 14, 0),
                                             EncodeDateTime(2025, 1, 15, 15, 0)));
    const std::vector<TObjUniEreignis *> e = liste.Ereignisse();
    ASSERT_EQ(e.size(), 4u);
    // 08:00 driving, now shown as work with the remark; its end stays 10:00.
    EXPECT_EQ(e[0]->Bearbeitet, 1);
    EXPECT_EQ(GetTypTextEreignis(*e[0]), QStringLiteral("AR"));
    EXPECT_EQ(GetBemerkungEreignis(*e[0]), QStringLiteral("Ursprünglicher Typ LZ: Werkstatt"));
    EXPECT_EQ(e[0]->Ende, EncodeDateTime(2025, 1, 15, 10, 0));
    // The rest from 10:00 and the second part of the correction, which never merges.
    EXPECT_EQ(e[1]->Bearbeitet, 0);
    EXPECT_EQ(e[1]->Typ, 0);
    // Part 2 has the same key as the rest at 10:00. Both stay in the list, and the one taken in
    // first comes first.
    EXPECT_EQ(e[2]->LfdNr, 2);
    EXPECT_EQ(GetTypTextEreignis(*e[2]), QStringLiteral("RZ"));
    EXPECT_EQ(e[3]->Beginn, EncodeDateTime(2025, 1, 15, 14, 0));
    EXPECT_EQ(e[3]->Bearbeitet, 1);
    // A second part 2 with the very same key is kept as well.
    liste.UebernehmeFahrerEreignis(Korrektur(2, 3, 0, EncodeDateTime(2025, 1, 15, 8, 0),
                                             EncodeDateTime(2025, 1, 15, 10, 0),
                                             EncodeDateTime(2025, 1, 15, 10, 30)));
    EXPECT_EQ(liste.Count(), 5);
    // A blank remark gives none.
    TRecUniEreignis leer = Korrektur(1, 3, 2, 0, 0, 0);
    // With nothing but blanks the "Ursprünglicher Typ" prefix is dropped too.
    leer.Bemerkung = QStringLiteral("   ");
    EXPECT_EQ(GetBemerkungEreignis(leer), QString());
}

TEST(ExpEreignisse, TheSamePersonnelNumberMergesTwoCardsWhenSortedByIt)
{
    // Order 0 has the card number in the key, so D1 and D2 stay apart. Order 2 uses the personnel
    // number 4711, which both cards share, and the later end 07:30 belongs to the same event.
    for (const int sortierung : {0, 2}) {
        ExportEventList liste;
        liste.Sortierung = sortierung;
        TRecUniEreignis karte1 = Aktivitaet(2, 6, 0, 7, 0);
        TRecUniEreignis karte2 = Aktivitaet(2, 6, 0, 7, 30);
        karte2.Kartennummer = QStringLiteral("D2");
        liste.UebernehmeFahrerEreignis(karte1);
        liste.UebernehmeFahrerEreignis(karte2);
        EXPECT_EQ(liste.Count(), sortierung == 2 ? 1 : 2) << sortierung;
    }
}

TEST(ExpEreignisse, LocalTimeKeepsTheUtcKeyInVariantsThreeAndFour)
{
    // The conversion depends on the time zone of the process; on a machine set to UTC, local and
    // stored times would not differ.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    for (const int variante : {2, 3, 4}) {
        ExportEventList liste;
        liste.Variante = variante;
        liste.Sortierung = 1;
        liste.LokaleZeit = true;
        // In local time this event begins at 00:30 on the 16th. Its key must still say 23:30 on
        // the 15th, or the order would change with the time zone. Variant 2 is the counter-check,
        // where LokaleZeit has no effect.
        TRecUniEreignis e = Aktivitaet(3, 23, 30, 23, 30);
        e.Ende = EncodeDateTime(2025, 1, 16, 0, 30);
        liste.UebernehmeFahrerEreignis(e);
        ASSERT_EQ(liste.Count(), 1);
        EXPECT_TRUE(liste.Schluessel().front().endsWith(QStringLiteral("202501152330")));
        const TObjUniEreignis &x = *liste.Ereignisse().front();
        // Central European Time is UTC + 1 in January.
        const bool lokal = variante != 2;
        EXPECT_EQ(x.Beginn, lokal ? EncodeDateTime(2025, 1, 16, 0, 30) : e.Beginn) << variante;
        EXPECT_EQ(x.Ende, lokal ? EncodeDateTime(2025, 1, 16, 1, 30) : e.Ende) << variante;
    }
}
