/*
 * Feeds calibration records to the search report and checks how they are grouped by card, filtered
 * by search text and shown in either section; a last test prints a plain grid through the details
 * report. kalibrierung() makes a record, Liste keeps the records together with the pointer list
 * the report reads, and drucke() configures, generates and records. band() then narrows the
 * recorded texts to one report band. The Liste must stay alive and unchanged while drucke() runs.
 */
#include "qr_ErwRechercheKalibrierungsdaten.h"
#include "qr_ErwRechercheKalibrierungsdatenDetails.h"

#include "c1030c.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <gtest/gtest.h>

namespace {

// The blanks around card number and names are deliberate: the report is expected to print
// "Werkstatt A1, Eva" and "A1", which only works if it trims all three fields. The parameter l
// varies the circumference between records.
TObjKalibrierungsdaten kalibrierung(const char *karte, const char *vin, int l)
{
    TObjKalibrierungsdaten k;
    k.Kartennummer = QString::fromLatin1(karte) + QStringLiteral("  ");
    k.Nachname = QStringLiteral(" Werkstatt ") + QString::fromLatin1(karte);
    k.Vorname = QStringLiteral("Eva ");
    k.VIN = QString::fromLatin1(vin);
    k.Matchcode = QStringLiteral("MC-") + QString::fromLatin1(vin);
    k.WFaktor = 8000;
    k.KKonstante = 8001;
    k.LUmfang = l;
    k.Reifengroesse = QStringLiteral("315/70 R22.5");
    k.ZeitAlt = EncodeDateTime(2026, 5, 4, 13, 14, 15);
    return k;
}

// The entries of liste point into records. Adding to records afterwards could reallocate the
// vector and leave those pointers dangling, and a copied Liste would still point at the source's
// records, which is why drucke() takes it by reference.
struct Liste
{
    explicit Liste(std::vector<TObjKalibrierungsdaten> k) : records(std::move(k))
    {
        for (TObjKalibrierungsdaten &r : records)
            liste.push_back({r.Kartennummer, &r});
    }
    std::vector<TObjKalibrierungsdaten> records;
    TDruckListe liste;
};

std::vector<RecordedText> drucke(Liste &l, const QString &suchtext, int abschnitt = 0)
{
    auto report = TqrAbsBasis::Create<TqrErwRechercheKalibrierungsdaten>();
    report->SetListe(&l.liste);
    TRecAuswahl auswahl;
    auswahl.Abschnitt = abschnitt;
    // Datenart and criterion 18 are joined in the title band: "Druck:", "nur letzte" and "Ja"
    // become "Druck: nur letzte: Ja".
    auswahl.Datenart = QStringLiteral("Druck:");
    auswahl.Kriterium(18) = {QStringLiteral("nur letzte"), QStringLiteral("Ja")};
    report->SetAuswahl(auswahl);
    report->SetSuchtext(suchtext);
    report->SetZeitdarstellung(1);
    return RecordReport(report->Generate());
}

// Keeps the recorded order, so callers can compare neighbouring lines or whole text lists.
std::vector<RecordedText> band(const std::vector<RecordedText> &texts, const char *name)
{
    std::vector<RecordedText> out;
    for (const RecordedText &t : texts) {
        if (t.band == QString::fromLatin1(name))
            out.push_back(t);
    }
    return out;
}

} // namespace

TEST(TqrErwRechercheKalibrierungsdaten, OnePagePerCardWithCompactFollowUpLines)
{
    Liste l({kalibrierung("A1", "VIN1", 20000), kalibrierung("A1", "VIN2", 25000),
             kalibrierung("A1", "VIN3", 25000), kalibrierung("B2", "VIN4", 25000)});
    const auto texts = drucke(l, QString());
    const auto d = band(texts, "qbDetail");
    std::vector<std::pair<int, double>> vins; // page and top of each VIN
    int namenA = 0;
    for (const RecordedText &t : d) {
        if (t.text.startsWith(QStringLiteral("VIN")))
            vins.push_back({t.page, t.rect.top()});
        // The comparison yields 0 or 1, so the sum counts how often the name is printed.
        namenA += t.text == u"Werkstatt A1, Eva";
    }
    ASSERT_EQ(vins.size(), 4u);
    EXPECT_EQ(namenA, 1) << "name and card only on the card's first line";
    EXPECT_EQ(vins[0].first, 1);
    EXPECT_EQ(vins[2].first, 1);
    EXPECT_EQ(vins[3].first, 2) << "the second card starts a new page";
    // Measured between the second and third line of card A1, which are both follow-up lines; the
    // first line also carries name and card and is left out of the measurement.
    EXPECT_DOUBLE_EQ(vins[2].second - vins[1].second, 17.0) << "compact follow-up lines";
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const RecordedText &t) {
        return t.page == 2 && t.text == u"Werkstatt B2, Eva";
    }));
    // The value in brackets is the stored circumference divided by 8: 20000 / 8 = 2500 mm.
    EXPECT_TRUE(std::any_of(d.begin(), d.end(),
                            [](const RecordedText &t) { return t.text == u"20000 (2500 mm)"; }));
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const RecordedText &t) {
        return t.text == u"A1" && t.page == 1;
    })) << "the card number is trimmed";
    const auto titel = band(texts, "qbTitel");
    EXPECT_TRUE(std::any_of(titel.begin(), titel.end(), [](const RecordedText &t) {
        return t.text == u"Druck: nur letzte: Ja";
    }));
}

TEST(TqrErwRechercheKalibrierungsdaten, SearchTextLimitsToOneCard)
{
    Liste l({kalibrierung("A1", "VIN1", 25000), kalibrierung("B2", "VIN2", 25000)});
    struct Case
    {
        QString suchtext;
        QStringList vins;
    };
    // "B2" is searched with trailing blanks and still has to find its card. "Z9" matches no
    // record, and the column header must be printed even then.
    const Case cases[] = {
        {QStringLiteral("B2  "), {QStringLiteral("VIN2")}},
        {QStringLiteral("Z9"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suchtext.toStdString());
        const auto texts = drucke(l, c.suchtext);
        QStringList vins;
        for (const RecordedText &t : band(texts, "qbDetail")) {
            if (t.text.startsWith(QStringLiteral("VIN")))
                vins << t.text;
            // B2 is second in the list but the first card printed, so the skipped A1 must not
            // cause a page change ahead of it.
            EXPECT_EQ(t.page, 1);
        }
        EXPECT_EQ(vins, c.vins);
        EXPECT_FALSE(band(texts, "qbSpalten").empty());
    }
}

TEST(TqrErwRechercheKalibrierungsdaten, SectionOnePrintsSearchFields)
{
    Liste l({kalibrierung("A1", "VIN1", 25000)});
    const auto texts = drucke(l, QString(), 1);
    const auto kopf = band(texts, "qbSpalten");
    EXPECT_TRUE(std::any_of(kopf.begin(), kopf.end(),
                            [](const RecordedText &t) { return t.text == u"Suchfeld"; }));
    EXPECT_FALSE(std::any_of(kopf.begin(), kopf.end(),
                             [](const RecordedText &t) { return t.text == u"FE-Kennung"; }));
    const auto d = band(texts, "qbDetail");
    EXPECT_TRUE(std::any_of(d.begin(), d.end(),
                            [](const RecordedText &t) { return t.text == u"MC-VIN1"; }));
    // The comparison is for the whole text, so "MC-VIN1" does not count as "VIN1": section 1 shows
    // the match code in place of the VIN.
    EXPECT_FALSE(
        std::any_of(d.begin(), d.end(), [](const RecordedText &t) { return t.text == u"VIN1"; }));
}

// Row 0 is data here, not a caption row. Row 1 has an empty first cell, and its text in column 1
// is therefore expected not to appear.
TEST(TqrErwRechercheKalibrierungsdatenDetails, PrintsEveryRowFromRowZero)
{
    THStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCells(0, 0, QStringLiteral("1"));
    grid.SetCells(1, 0, QStringLiteral("Kalibrierungszweck"));
    grid.SetCells(2, 0, QStringLiteral("Aktivierung"));
    grid.SetCells(1, 1, QStringLiteral("ohne Nummer")); // prints as an empty line
    grid.SetCells(0, 2, QStringLiteral("3"));
    grid.SetCells(2, 2, QStringLiteral("VIN9"));
    auto report = TqrAbsBasis::Create<TqrErwRechercheKalibrierungsdatenDetails>();
    report->SetGrid(&grid);
    report->SetZeitdarstellung(0);
    const ReportDocument &document = report->Generate();
    QStringList texte;
    for (const RecordedText &t : band(RecordReport(document), "qbDetail"))
        texte << t.text;
    EXPECT_EQ(texte, (QStringList{QStringLiteral("1"), QStringLiteral("Kalibrierungszweck"),
                                  QStringLiteral("Aktivierung"), QStringLiteral("3"),
                                  QStringLiteral("VIN9")}));
    // The empty second line is still a grey band between the two.
    const auto greys = std::count_if(
        document.pages[0].ops.begin(), document.pages[0].ops.end(), [](const ReportDrawOp &op) {
            return op.kind == ReportDrawOp::FillRect && op.band == u"qbDetail";
        });
    // White lines produce no filled rectangle, so of the three lines only the second one adds to
    // the count.
    EXPECT_EQ(greys, 1);
}
