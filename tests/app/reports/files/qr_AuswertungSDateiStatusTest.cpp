#include "qr_AuswertungSDateiStatus.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

/** One status change: input 1 or 2 switched (bold) with its text; the other input idle. */
TObjEingangszustand eintrag(const char *vin, const char *regNr, int tag, int stunde, int eingang,
                            bool an, const char *text)
{
    TObjEingangszustand e;
    e.Daten.VIN = QString::fromLatin1(vin);
    e.Daten.RegNr = QString::fromLatin1(regNr);
    e.Daten.Zeit = EncodeDateTime(2027, 3, tag, stunde, 0, 0);
    TRecEingangskanal &k = e.Daten.Kanaele[std::size_t(eingang - 1)];
    k.Flag1 = 1;
    k.Flag2 = an ? 1 : 0;
    k.Texte[0] = QString::fromUtf8(text);
    k.Texte[3] = QStringLiteral("Eingang %1").arg(eingang);
    k.Werte[0] = 0x0000FF; // red in the window system's byte order
    return e;
}

struct Grid
{
    explicit Grid(std::vector<TObjEingangszustand> e) : eintraege(std::move(e))
    {
        grid.SetColCount(3);
        grid.SetRowCount(int(eintraege.size()) + 1);
        for (std::size_t i = 0; i < eintraege.size(); ++i)
            grid.SetRowObject(int(i) + 1, &eintraege[i]);
    }
    std::vector<TObjEingangszustand> eintraege;
    THStringGrid grid;
};

struct Band
{
    int page;
    QColor background;
    QStringList texts;
};

/** Records every printed detail band: page, background and the texts of its labels. */
std::vector<Band> baender(TqrAuswertungSDateiStatus &report)
{
    std::vector<Band> out;
    auto weiter = report.qbDetail->AfterPrint;
    report.qbDetail->AfterPrint = [&out, &report, weiter](ReportBand &band) {
        Band b{report.Engine().PageNumber(), band.Color, {}};
        for (const ReportItem &item : band.Items()) {
            if (item.visible && !item.text.isEmpty())
                b.texts << item.text;
        }
        out.push_back(b);
        if (weiter)
            weiter(band);
    };
    report.Generate();
    return out;
}

} // namespace

TEST(TqrAuswertungSDateiStatus, DayAndVehicleSummariesAndANewPagePerVehicle)
{
    Grid g({eintrag("V1", "K-V 1", 1, 8, 1, true, "Tür auf"),
            eintrag("V1", "K-V 1", 1, 9, 2, true, "Kühlung an"),
            eintrag("V1", "K-V 1", 2, 7, 1, true, "Tür auf"),
            eintrag("V2", "K-V 2", 1, 6, 1, false, "Tür zu")});
    auto report = TqrAbsBasis::Create<TqrAuswertungSDateiStatus>();
    report->SetGrid(&g.grid);
    report->SetZeitdarstellung(0);
    const auto b = baender(*report);
    ASSERT_EQ(b.size(), 7u);
    // Lines of day 1, day summary, the line of day 2, day-and-vehicle summary; then V2.
    EXPECT_TRUE(b[0].texts.contains(QStringLiteral("Tür auf")));
    EXPECT_TRUE(b[1].texts.contains(QStringLiteral("Kühlung an")));
    EXPECT_TRUE(b[2].texts.contains(DatumToStr(EncodeDateTime(2027, 3, 1))));
    EXPECT_TRUE(b[3].texts.contains(QStringLiteral("Tür auf")));
    EXPECT_TRUE(b[4].texts.contains(QStringLiteral("K-V 1")));
    EXPECT_TRUE(b[5].texts.contains(QStringLiteral("Tür zu")));
    EXPECT_TRUE(b[6].texts.contains(QStringLiteral("K-V 2")));
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].page, i < 5 ? 1 : 2);
        EXPECT_EQ(b[i].background, i % 2 ? GetGrauFarbe() : QColor(Qt::white));
    }
    // Day 1: input 1 on once, off once (the line about input 2); input 2 on once, off once.
    // The off label is input 1's empty text of the second line: "Status ".
    EXPECT_EQ(b[2].texts,
              (QStringList{QStringLiteral("Status Kühlung an"), QStringLiteral("1"),
                           QStringLiteral("1"), DatumToStr(EncodeDateTime(2027, 3, 1)),
                           QStringLiteral("Status "), QStringLiteral("1"), QStringLiteral("1")}));
    // The vehicle: input 1 on 2, off 1; input 2 on 1, off 2.
    const QStringList fahrzeug = b[4].texts;
    ASSERT_GE(fahrzeug.size(), 7);
    EXPECT_EQ(fahrzeug.mid(fahrzeug.size() - 7),
              (QStringList{QStringLiteral("Status Tür auf"), QStringLiteral("2"),
                           QStringLiteral("1"), QStringLiteral("K-V 1"), QStringLiteral("Status "),
                           QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(TqrAuswertungSDateiStatus, InputsPrintInTheirStyleAndColour)
{
    Grid g({eintrag("V1", "K-V 1", 1, 8, 1, true, "Tür auf")});
    auto report = TqrAbsBasis::Create<TqrAuswertungSDateiStatus>();
    report->SetGrid(&g.grid);
    for (const RecordedText &t : RecordReport(report->Generate())) {
        if (t.text == u"Tür auf" || t.text == u"Eingang 1") {
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.color, QColor(Qt::red));
        }
    }
}
