// The rows of the activity protocol from merged events: the remark and its wrapping, the yellow
// "C/M/CR" cell and the option that keeps only activities backed by one file.

#include "activity_gathering.h"
#include "activity_protocol.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

TDateTime at(int h, int mi = 0)
{
    return EncodeDateTime(2026, 3, 10) + (h * 60 + mi) / 1440.0;
}

TEST(ActivityProtocol, RemarksWrapAtBlanksFromPosition45)
{
    const QString w = QStringLiteral("abcdefghi");
    struct Fall
    {
        QString text;
        QString erwartet;
        int zeilen;
    };
    const Fall faelle[] = {
        {QStringLiteral("Ursprünglicher Typ LZ: kurz"),
         QStringLiteral("Ursprünglicher Typ LZ: kurz"), 1},
        // Blanks at 10, 20, ...: the cut moves back from 45 to 40 and stays there.
        {QStringList(10, w).join(QLatin1Char(' ')),
         QStringList(4, w).join(QLatin1Char(' ')) + QLatin1Char('~') +
             QStringList(4, w).join(QLatin1Char(' ')) + QLatin1Char('~') +
             QStringList(2, w).join(QLatin1Char(' ')),
         3},
        // No blank above 25: cut at 25.
        {QString(60, QLatin1Char('x')),
         QString(25, QLatin1Char('x')) + QLatin1Char('~') + QString(35, QLatin1Char('x')), 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        int zeilen = 0;
        EXPECT_EQ(UmbrecheBemerkung(f.text, &zeilen), f.erwartet);
        EXPECT_EQ(zeilen, f.zeilen);
    }
    TRecUniEreignis e;
    EXPECT_TRUE(GetBemerkung(e).isEmpty());
    e.Bearbeitet = 1;
    e.Typ = 3;
    EXPECT_EQ(GetBemerkung(e), QStringLiteral("Ursprünglicher Typ LZ"));
    e.Bemerkung = QStringLiteral("  Stau  ");
    EXPECT_EQ(GetBemerkung(e), QStringLiteral("Ursprünglicher Typ LZ: Stau"));
}

struct Quelle
{
    int c, cr, m;
    int herkunft;
    int typ;
    bool korrigiert;
    bool gelb;
    bool eineDatei;
};

TEST(ActivityProtocol, YellowCountsAndTheOneFileOption)
{
    const Quelle faelle[] = {
        {1, 1, 0, 3, 3, false, true, false},  // card via VU and card reader: VU data missing
        {0, 0, 1, 7, 3, false, true, true},   // vehicle-unit data only
        {1, 0, 0, 3, 3, false, false, true},  // one C file
        {0, 1, 0, 3, 3, false, false, true},  // one CR file
        {1, 1, 1, 7, 3, false, false, false}, // all three
        {0, 0, 1, 2, 3, false, false, true},  // chart-disc origin never yellow
        {0, 0, 1, 7, 5, false, false, true},  // other kinds never yellow
        {0, 0, 0, 2, 3, false, false, false}, // chart disc without counts
        {1, 1, 0, 3, 3, true, false, false},  // a correction is never yellow
    };
    for (bool nurEine : {false, true}) {
        ActivityGathering g(GatheringVariant::Protokoll);
        int stunde = 0;
        for (const Quelle &q : faelle) {
            TRecUniEreignis e;
            e.Kartennummer = QStringLiteral("DF1");
            e.Nachname = QStringLiteral("Muster");
            e.Beginn = at(stunde);
            e.Ende = at(stunde + 1);
            ++stunde;
            e.Typ = q.typ;
            e.Herkunft = std::uint8_t(q.herkunft);
            e.Zaehler = {q.c, q.cr, q.m};
            if (q.korrigiert) {
                e.Bearbeitet = 1;
                e.TypEdit = 2;
                e.LfdNr = 2;
            }
            g.AddEreignis(e);
        }
        const auto zeilen = fillProtocol(g, nurEine);
        std::size_t z = 0;
        for (std::size_t i = 0; i < std::size(faelle); ++i) {
            const Quelle &q = faelle[i];
            SCOPED_TRACE(::testing::Message() << nurEine << " case " << i);
            if (nurEine && !q.eineDatei)
                continue;
            ASSERT_LT(z, zeilen.size());
            EXPECT_EQ(zeilen[z].Gelb, q.gelb);
            EXPECT_EQ(zeilen[z].Zellen[13],
                      q.c || q.m || q.cr ? QStringLiteral("%1/%2/%3").arg(q.c).arg(q.m).arg(q.cr)
                                         : QString());
            ++z;
        }
        EXPECT_EQ(z, zeilen.size());
        EXPECT_TRUE(zeilen.front().Silber);
    }
}

} // namespace
