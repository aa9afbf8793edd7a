#include "qr_TagesprotokollFahrzeug.h"

#include "c1030c.h"
#include "un_Drucken.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

double tag(int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1))) + d;
}

/** Nation code 0x0D is Germany ("D"), 0x0E Denmark ("DK"): Regulation 2016/799 Annex IC,
 * NationNumeric. */
TObjFahrzeugTageswert tageswert(const QString &vin, int nation, const QString &kennzeichen, int d,
                                int kmAnfang, int kmEnde, int gefahren = 0)
{
    TObjFahrzeugTageswert w;
    w.Rec.Fahrzeugkennung = vin;
    w.Rec.Wert1 = nation;
    w.Rec.Texte[0] = kennzeichen;
    w.Rec.Texte[4] = QStringLiteral("SUCH-") + kennzeichen;
    w.Rec.Datum = tag(d);
    w.Rec.Beginn = tag(d) + 6.0 / 24;
    w.Rec.Ende = tag(d) + 18.0 / 24;
    w.Rec.Spanne = 12.0 / 24;
    w.Rec.Summe[3].Anzahl = 2;
    w.Rec.Summe[3].Dauer = 8.5 / 24; // driving 8:30
    w.Rec.Summe[5].Dauer = 12.0 / 24;
    w.Rec.KmAnfang = kmAnfang;
    w.Rec.KmEnde = kmEnde;
    w.Rec.KmGefahren = gefahren;
    w.Rec.Zusatztexte1[0] = QStringLiteral("Adler, Anna");
    return w;
}

struct Zeile
{
    int page;
    double top;
    QStringList texte;
};

/** The detail lines of the document: texts of one band placement, in order. */
std::vector<Zeile> zeilen(const ReportDocument &document)
{
    std::vector<Zeile> out;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.band != QStringLiteral("qbDetail"))
            continue;
        // Texts of one band share a band top; a new band begins where a heading or date starts.
        const bool neu = out.empty() || out.back().page != t.page ||
                         std::abs(t.rect.top() - out.back().top) > 15;
        if (neu)
            out.push_back({t.page, t.rect.top(), {}});
        out.back().texte << t.text;
    }
    return out;
}

} // namespace

TEST(TqrTagesprotokollFahrzeug, VehicleHeadingSumsAndOdometerRules)
{
    std::vector<TObjFahrzeugTageswert> werte = {
        tageswert(QStringLiteral("VINA"), 0x0D, QStringLiteral("KI-A 1"), 0, 1000, 1250),
        tageswert(QStringLiteral("VINA"), 0x0D, QStringLiteral("KI-A 1"), 1, 1250, 1200, 77),
        tageswert(QStringLiteral("VINA"), 0x0D, QStringLiteral("KI-A 1"), 2, -1, 1300, 99),
        tageswert(QStringLiteral("VINB"), 0x0E, QStringLiteral("AB 12"), 0, 500, 560),
    };
    werte[0].Rec.KmDifferenz = 3;
    THStringGrid grid;
    grid.SetColCount(20);
    grid.SetRowCount(int(werte.size()) + 1);
    for (std::size_t i = 0; i < werte.size(); ++i)
        grid.SetRowObject(int(i) + 1, &werte[i]);

    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(5);
    auftrag.Grid = &grid;
    auftrag.FormState = false;
    auto report = createReport(auftrag);
    ASSERT_TRUE(report);
    const auto z = zeilen(report->Generate());
    ASSERT_EQ(z.size(), 7u);
    // A's first day: heading, values, "*" for the odometer difference, distance 250.
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral("D / KI-A 1")));
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral("VINA")));
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral("*")));
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral("250")));
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral("Di"))) << "1 December 2026 is a Tuesday";
    EXPECT_TRUE(z[0].texte.contains(QStringLiteral(" 8:30")));
    // Second day: one line without heading; end below begin: both values, no distance.
    EXPECT_FALSE(z[1].texte.contains(QStringLiteral("D / KI-A 1")));
    EXPECT_TRUE(z[1].texte.contains(QStringLiteral("1250")));
    EXPECT_TRUE(z[1].texte.contains(QStringLiteral("1200")));
    EXPECT_FALSE(z[1].texte.contains(QStringLiteral("77")));
    EXPECT_FALSE(z[1].texte.contains(QStringLiteral("-50")));
    // Third day without begin value: no begin, no distance.
    EXPECT_TRUE(z[2].texte.contains(QStringLiteral("1300")));
    EXPECT_FALSE(z[2].texte.contains(QStringLiteral("99")));
    // A's sum: only the measured 250 km; spans and driving above 24 hours as total hours.
    EXPECT_TRUE(z[3].texte.contains(QStringLiteral("Fahrzeugsumme")));
    EXPECT_TRUE(z[3].texte.contains(QStringLiteral("D / KI-A 1")));
    EXPECT_TRUE(z[3].texte.contains(QStringLiteral("250")));
    EXPECT_TRUE(z[3].texte.contains(QStringLiteral("36:00")));
    EXPECT_TRUE(z[3].texte.contains(QStringLiteral("25:30")));
    // B with its heading on the same page, its sum and the grand total.
    EXPECT_TRUE(z[4].texte.contains(QStringLiteral("DK / AB 12")));
    EXPECT_EQ(z[4].page, z[0].page);
    EXPECT_TRUE(z[5].texte.contains(QStringLiteral("Fahrzeugsumme")));
    EXPECT_TRUE(z[5].texte.contains(QStringLiteral("60")));
    EXPECT_TRUE(z[6].texte.contains(QStringLiteral("Gesamtsumme")));
    EXPECT_TRUE(z[6].texte.contains(QStringLiteral("310")));
    EXPECT_TRUE(z[6].texte.contains(QStringLiteral("48:00")));
    // Printing leaves the caller's day values as they were.
    EXPECT_EQ(werte[0].Rec.KmGefahren, 0);
    EXPECT_EQ(werte[1].Rec.KmGefahren, 77);
    EXPECT_EQ(werte[2].Rec.KmGefahren, 99);
}

TEST(TqrTagesprotokollFahrzeug, FirstLineOfANewPageRepeatsTheVehicleHeading)
{
    std::vector<TObjFahrzeugTageswert> werte;
    for (int d = 0; d < 120; ++d)
        werte.push_back(tageswert(QStringLiteral("VINA"), 0x0D, QStringLiteral("KI-A 1"), d, d * 10,
                                  d * 10 + 5));
    THStringGrid grid;
    grid.SetRowCount(int(werte.size()) + 1);
    for (std::size_t i = 0; i < werte.size(); ++i)
        grid.SetRowObject(int(i) + 1, &werte[i]);
    auto report = TqrAbsBasis::Create<TqrTagesprotokollFahrzeug>();
    report->SetGrid(&grid);
    TRecAuswahl auswahl;
    auswahl.Unterabschnitt = 1; // vehicles named by their search field
    report->SetAuswahl(auswahl);
    const ReportDocument &document = report->Generate();
    ASSERT_GE(document.pages.size(), 2u);
    const auto z = zeilen(document);
    int letzteSeite = 0;
    int koepfe = 0;
    for (const Zeile &zeile : z) {
        const bool kopf = zeile.texte.contains(QStringLiteral("D / KI-A 1")) &&
                          !zeile.texte.contains(QStringLiteral("Fahrzeugsumme"));
        if (zeile.page != letzteSeite) {
            SCOPED_TRACE(zeile.page);
            EXPECT_TRUE(kopf) << "the first line of each page carries the heading";
            EXPECT_TRUE(zeile.texte.contains(QStringLiteral("SUCH-KI-A 1")));
            letzteSeite = zeile.page;
        }
        koepfe += kopf ? 1 : 0;
    }
    EXPECT_EQ(koepfe, int(document.pages.size()));
}
