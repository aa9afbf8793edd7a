/*
 * Checks how check results become printed text, first for single cells and then for three reports:
 * the list by driver, the dispatcher's sheet and the list of infringement parameters. The driver
 * list reads objects behind grid rows, the parameter list reads plain grid cells, and the sheet
 * reads lines separated by semicolons. The report tests generate a document and search its
 * recorded texts by band name, so renaming a band breaks them even if the printout stays the same.
 */
#include "qr_AZPruefungDispo.h"
#include "qr_AZPruefungFahrer.h"
#include "qr_AZPruefungVerstossParam.h"
#include "un_Drucken.h"

#include "c1030c.h"
#include "tu_AZK.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Days since 30 December 1899 with the time as a fraction; day 0 is 1 December 2026, so tag(0, 6)
// is 46357.25.
double tag(int d, double stunde = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1))) + d + stunde / 24;
}

// All rows share the same day and hours, so they differ only in what a test passes in. Target and
// actual value are in days; the legal norm is the third of the five texts and stays empty unless
// given.
std::unique_ptr<TObjUniEreignis> ergebnis(const QString &karte, int art, int code, double soll,
                                          double ist, const QString &rechtsnorm = {})
{
    auto e = std::make_unique<TObjUniEreignis>();
    e->Kartennummer = karte;
    e->Nachname = QStringLiteral("Nachname ") + karte;
    e->Vorname = QStringLiteral("Vorname");
    e->Beginn = tag(0, 6);
    e->Ende = tag(0, 18);
    e->RegNr = QStringLiteral("KI-A 1");
    TAZKErgebnisWerte w;
    w.Art = art;
    w.Code = code;
    w.Grenzwert = soll;
    w.Istwert = ist;
    SetAZKErgebnisWerte(*e, w);
    SetAZKErgebnisTexte(*e, {QStringLiteral("Text eins %1").arg(code),
                             QStringLiteral("Text zwei %1").arg(code), rechtsnorm,
                             QStringLiteral("EU-%1").arg(code), QStringLiteral("Art. 6")});
    return e;
}

// Owns the result objects together with the grid that points to them, and so has to outlive the
// generated report. The grid is declared last and is destroyed first.
struct Ergebnisse
{
    std::vector<std::unique_ptr<TObjUniEreignis>> objekte;
    THStringGrid grid;

    void add(std::unique_ptr<TObjUniEreignis> e) { objekte.push_back(std::move(e)); }
    // To be called after the last add(): the row count is set here, and objects added later would
    // not be in the grid.
    THStringGrid *fertig()
    {
        grid.SetColCount(16);
        grid.SetRowCount(int(objekte.size()) + 1);
        for (std::size_t i = 0; i < objekte.size(); ++i)
            grid.SetRowObject(int(i) + 1, objekte[i].get());
        return &grid;
    }
};

// Keeps the recorded order and the page number of each text, which the tests need to check
// sequence and page breaks.
std::vector<RecordedText> band(const ReportDocument &document, const QString &name)
{
    std::vector<RecordedText> out;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.band == name)
            out.push_back(t);
    }
    return out;
}

// Compares the whole text including blanks, so "41:00" does not find " 41:00 ".
bool hat(const std::vector<RecordedText> &texte, const QString &text)
{
    return std::any_of(texte.begin(), texte.end(),
                       [&](const RecordedText &t) { return t.text == text; });
}

} // namespace

TEST(AZKZeile, TargetActualAndDifferenceByCode)
{
    const double h9 = 9.0 / 24, h11 = 11.0 / 24;
    // The code decides which cells are filled: 10 to 12 none, 1 and 2 the target, 4 and 5 target
    // and actual value, 1120 and 3010 the difference too. The difference has no sign: 9:00 against
    // 11:00 gives 2:00, and 56:30 against 0:00 gives 56:30. A target of 0 leaves target and
    // difference blank. For 9010 the target of 3 days prints as 72:00, while the actual 3.9 is cut
    // to a count of 3 in five places.
    const struct
    {
        int code;
        double soll, ist;
        const char *s, *i, *d;
    } faelle[] = {
        {10, h9, h11, "", "", ""},
        {11, h9, h11, "", "", ""},
        {12, h9, h11, "", "", ""},
        {1, h9, h11, "9:00", "", ""},
        {2, h9, h11, "9:00", "", ""},
        {4, h9, h11, "9:00", "11:00", ""},
        {5, h9, h11, "9:00", "11:00", ""},
        {1120, h9, h11, "9:00", "11:00", "2:00"},
        {1120, 0, h11, "", "11:00", ""},
        {9010, 3, 3.9, "72:00", "    3", ""},
        {3010, 56.0 / 24 + 0.5 / 24, 0, "56:30", "0:00", "56:30"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.code);
        EXPECT_EQ(AZKZeile::Soll(f.code, f.soll), QString::fromLatin1(f.s));
        EXPECT_EQ(AZKZeile::Ist(f.code, f.ist), QString::fromLatin1(f.i));
        EXPECT_EQ(AZKZeile::Diff(f.code, f.soll, f.ist), QString::fromLatin1(f.d));
    }
}

TEST(TqrAZPruefungFahrer, FiltersPickTheirRowsAndEachDriverGetsItsPages)
{
    // Working-time codes (group 2) are 1120, 1200, 1202, 2120, 2130; group 1 adds 1, 2, 4, 7-9.
    const struct
    {
        // Filter 0 keeps all five rows and 1 the three infringements. Filter 2 leaves 3010, the
        // infringement outside the working-time codes; 3 takes the working-time codes with their
        // notes and 4 without them. Filter 7 yields no line at all.
        int filter;
        std::vector<int> codes;
    } faelle[] = {
        {0, {1, 1120, 3010, 2, 1200}}, {1, {1120, 3010, 1200}}, {2, {3010}},
        {3, {1, 1120, 2, 1200}},       {4, {1120, 1200}},       {7, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.filter);
        Ergebnisse e;
        // Kind 0 rows are notes. They stand before the infringements of their driver, so the
        // expected lists also show that the grid's order is kept.
        e.add(ergebnis(QStringLiteral("DF1"), 0, 1, 0, 0));
        e.add(ergebnis(QStringLiteral("DF1"), 1, 1120, 9.0 / 24, 10.0 / 24));
        e.add(ergebnis(QStringLiteral("DF1"), 1, 3010, 4.5 / 24, 5.0 / 24));
        e.add(ergebnis(QStringLiteral("DF2"), 0, 2, 0, 0));
        e.add(ergebnis(QStringLiteral("DF2"), 1, 1200, 6.0 / 24, 7.0 / 24));
        TDruckAuftrag auftrag;
        auftrag.DruckTyp = DruckTyp(6);
        auftrag.Grid = e.fertig();
        auftrag.FilterID = f.filter;
        auftrag.FormState = false;
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        const ReportDocument &document = report->Generate();
        std::vector<int> codes;
        // Text one serves as the mark of a printed row. "Text eins " has ten characters, so
        // mid(10) of "Text eins 1120" leaves 1120.
        for (const RecordedText &t : band(document, QStringLiteral("qbDetail"))) {
            if (t.text.startsWith(QStringLiteral("Text eins ")))
                codes.push_back(t.text.mid(10).toInt());
        }
        EXPECT_EQ(codes, f.codes);
        // Only checked where both drivers are sure to have rows; the column header band repeats
        // the card number on the driver's page.
        if (f.filter == 0) {
            ASSERT_EQ(document.pages.size(), 2u) << "a new page for the second card";
            const auto kopf = band(document, QStringLiteral("qbColHeader"));
            EXPECT_TRUE(std::any_of(kopf.begin(), kopf.end(), [](const RecordedText &t) {
                return t.page == 2 && t.text == QStringLiteral("DF2");
            }));
            EXPECT_TRUE(std::any_of(kopf.begin(), kopf.end(), [](const RecordedText &t) {
                return t.page == 1 && t.text == QStringLiteral("DF1");
            }));
        }
    }
}

TEST(TqrAZPruefungFahrer, NoteStaysOnOneLineAndCountsPrintInFivePlaces)
{
    Ergebnisse e;
    // Note and infringement have the same code and texts and differ in kind alone, so a different
    // number of lines can only come from the kind.
    e.add(ergebnis(QStringLiteral("DF1"), 0, 3010, 4.5 / 24, 5.0 / 24, QStringLiteral("VO 561")));
    e.add(ergebnis(QStringLiteral("DF1"), 1, 3010, 4.5 / 24, 5.0 / 24, QStringLiteral("VO 561")));
    e.add(ergebnis(QStringLiteral("DF1"), 1, 9010, 3, 3.9));
    // Created directly and not from an order: no filter is set, and the note is expected as well.
    auto report = TqrAbsBasis::Create<TqrAZPruefungFahrer>();
    report->SetGrid(e.fertig());
    const auto zeilen = band(report->Generate(), QStringLiteral("qbDetail"));
    // The note shows text 1 but no legal norm; the infringement gets all three lines.
    EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(),
                            [](const RecordedText &t) { return t.text == "VO 561"; }),
              1);
    EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(),
                            [](const RecordedText &t) { return t.text == "Text eins 3010"; }),
              2);
    EXPECT_TRUE(hat(zeilen, QStringLiteral("Text zwei 3010")));
    EXPECT_TRUE(hat(zeilen, QStringLiteral("    3")));
    // 4:30 against 5:00.
    EXPECT_TRUE(hat(zeilen, QStringLiteral("0:30")));
}

TEST(TqrAZPruefungFahrer, HeaderOnlyGridPrintsTitleAndColumnsWithoutLines)
{
    THStringGrid grid;
    // Row 0 is the title row, so this grid has no results. The report still has to give one page
    // with its column titles.
    grid.SetRowCount(1);
    auto report = TqrAbsBasis::Create<TqrAZPruefungFahrer>();
    report->SetGrid(&grid);
    const ReportDocument &document = report->Generate();
    EXPECT_EQ(document.pages.size(), 1u);
    EXPECT_TRUE(band(document, QStringLiteral("qbDetail")).empty());
    EXPECT_TRUE(hat(band(document, QStringLiteral("qbColHeader")), QStringLiteral("Rechtsnorm")));
}

TEST(TqrAZPruefungDispo, LinesFillTheirFieldsAndASemicolonShiftsTheValues)
{
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(22);
    // The number before the first semicolon selects the group of fields, and the values after it
    // fill them from left to right. The third line has four values for three fields: 41:00, 1 and
    // 5:00 are printed and 80:00 has no place left. Lines starting with "x" or 9 print nothing.
    TDruckListe liste = {
        {QStringLiteral("1;Zeiten in UTC-Zeit;Adler, Anna;DF1;17.12.2026;16.12.2026;17.12.2026"),
         nullptr},
        {QStringLiteral("6;40:00;16:00;70:00"), nullptr},
        {QStringLiteral("6;41:00;1;5:00;80:00"), nullptr}, // "1;5:00" was one value
        {QStringLiteral("x;nicht;gedruckt"), nullptr},
        {QStringLiteral("9;auch;nicht"), nullptr},
    };
    // The order holds a pointer, so the list has to live until Generate() is done.
    auftrag.Liste = &liste;
    auftrag.FormState = false;
    auto report = createReport(auftrag);
    ASSERT_TRUE(report);
    const ReportDocument &document = report->Generate();
    ASSERT_EQ(document.pages.size(), 1u);
    const auto texte = band(document, QStringLiteral("qbTitle"));
    EXPECT_TRUE(hat(texte, QStringLiteral("Adler, Anna")));
    // Values are printed with a blank on either side, which is part of the compared text.
    EXPECT_TRUE(hat(texte, QStringLiteral(" 41:00 ")));
    EXPECT_TRUE(hat(texte, QStringLiteral(" 1 ")));
    EXPECT_TRUE(hat(texte, QStringLiteral(" 5:00 ")));
    EXPECT_FALSE(hat(texte, QStringLiteral(" 40:00 "))) << "a later line of a type overwrites";
    EXPECT_FALSE(hat(texte, QStringLiteral(" 80:00 "))) << "the shifted last value is dropped";
    EXPECT_FALSE(hat(texte, QStringLiteral(" nicht ")));
    // This label is not in the list; the report prints it by itself.
    EXPECT_TRUE(hat(texte, QStringLiteral("Wochenruhezeitverkürzungen")));
}

TEST(TqrAZPruefungVerstossParam, OneGroupPerMonitoringKindOnItsOwnPage)
{
    THStringGrid grid;
    grid.SetColCount(12);
    // There is no title row here, row 0 is data already. The first column holds the monitoring
    // kind: two rows of kind 10 and one of kind 20 make two groups.
    const QStringList zeilen[] = {
        {"10", "EU Tag", "", "Ja", "561/2006", "1010", "Lenkzeit", "9:00", "+", "0:15", "Tag",
         "Ja"},
        {"10", "EU Tag", "", "Ja", "561/2006", "1020", "Anzahl", "2", "", "0", "Tag", "Ja"},
        {"20", "EU Woche", "", "Ja", "561/2006", "2010", "Woche", "56:00", "", "0:00", "Woche",
         "Nein"},
    };
    grid.SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
            grid.SetCells(c, r, zeilen[r][c]);
    // The same grid is printed in both forms: section 0 with group heads, selection and signature,
    // section 1 with the parameter lines alone.
    for (const int abschnitt : {0, 1}) {
        SCOPED_TRACE(abschnitt);
        TDruckAuftrag auftrag;
        auftrag.DruckTyp = DruckTyp(25);
        auftrag.Grid = &grid;
        auftrag.Auswahl.Abschnitt = abschnitt;
        // Set for both sections, so its absence from the title in section 1 is the report's
        // decision.
        auftrag.Auswahl.Kriterium(22) = {QStringLiteral("Tagesprüfung"), QStringLiteral("10")};
        auftrag.FormState = false;
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        const ReportDocument &document = report->Generate();
        const auto detail = band(document, QStringLiteral("qbDetail"));
        EXPECT_TRUE(hat(detail, QStringLiteral("Lenkzeit")));
        // The column titles are expected in the detail band in both forms, even where the column
        // header band stays empty.
        EXPECT_TRUE(hat(detail, QStringLiteral("Parameter-Nr.")));
        const auto titel = band(document, QStringLiteral("qbTitel"));
        if (abschnitt == 0) {
            // One page for kind 10 and one for kind 20.
            EXPECT_EQ(document.pages.size(), 2u);
            EXPECT_TRUE(hat(detail, QStringLiteral("EU Woche")));
            EXPECT_TRUE(hat(titel, QStringLiteral("Tagesprüfung")));
            EXPECT_TRUE(
                hat(band(document, QStringLiteral("qbAbschluss")), QStringLiteral("Unterschrift")));
        } else {
            EXPECT_FALSE(hat(detail, QStringLiteral("EU Woche"))) << "no group heads";
            EXPECT_FALSE(hat(titel, QStringLiteral("Tagesprüfung")));
            EXPECT_FALSE(hat(titel, QString::fromUtf8("Überwachungsarten")));
            EXPECT_TRUE(band(document, QStringLiteral("qbAbschluss")).empty());
            EXPECT_TRUE(band(document, QStringLiteral("qbColumnHeader")).empty());
        }
    }
}
