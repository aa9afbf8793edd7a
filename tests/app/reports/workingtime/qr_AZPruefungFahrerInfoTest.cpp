/*
 * Prints the drivers' letters of report type 23 with each print engine and compares the recorded
 * texts page by page. SetUp writes the company, one card and the text modules to real tables,
 * while the check results exist only as objects behind the rows of a grid. A test fills m_objekte,
 * gitter() links the objects to the grid, and createReport() builds the report from an order that
 * points to that grid. The objects therefore have to stay alive until the report has been
 * generated.
 */
#include "qr_AZPruefungFahrerInfo.h"

#include "c1030c.h"
#include "qr_AZPruefungFahrer.h"
#include "table_fixture.h"
#include "tu_AZK.h"
#include "tu_Baustein.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "un_Drucken.h"
#include "un_UniEreignis.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Counts days from 30 December 1899, with the time as the fraction of the day. Day 0 is 2 November
// 2026, so tag(0, 6) is 46328.25.
double tag(int d, double stunde = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2026, 11, 2))) + d + stunde / 24;
}

/** A result row of the check: kind 1 infringement, other kinds notes. */
std::unique_ptr<TObjUniEreignis> ergebnis(const QString &karte, int art, int code, int d)
{
    auto e = std::make_unique<TObjUniEreignis>();
    e->Mandant = 1;
    e->Kartennummer = karte;
    e->Nachname = QStringLiteral("Nachname ") + karte;
    e->Vorname = QStringLiteral("Vorname");
    e->Beginn = tag(d, 6);
    e->Ende = tag(d, 20);
    e->RegNr = QStringLiteral("KI-A 1");
    TAZKErgebnisWerte w;
    w.Art = art;
    w.Code = code;
    // Durations are fractions of a day as well: 9 hours are 0.375 and 10.5 hours 0.4375.
    w.Grenzwert = 9.0 / 24;
    w.Istwert = 10.5 / 24;
    SetAZKErgebnisWerte(*e, w);
    // The first text carries code and day, so a printed line can be traced to its row: code 1200
    // on day 0 gives "Befund 1200 an Tag 0".
    SetAZKErgebnisTexte(*e,
                        {QStringLiteral("Befund %1 an Tag %2").arg(code).arg(d), {}, {}, {}, {}});
    return e;
}

class FahrerInfo : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("MANDANTFLEETBOARD"),
                 QStringLiteral("ADRESSEN"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("BAUSTEIN"),
                 QStringLiteral("BAUSTEINTEXTE")});
        // Without the tables the inserts below would only add follow-up failures.
        if (Stopped())
            return;
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = 1;
        m.Rec.Name = QStringLiteral("Spedition Nord");
        m.Rec.Strasse = QStringLiteral("Hafenstr. 1");
        m.Rec.Land = QStringLiteral("D");
        m.Rec.PLZ = QStringLiteral("24103");
        m.Rec.Ort = QStringLiteral("Kiel");
        m.Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m1");
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        // Reads the stored row back into the member, because the print order keeps a pointer to
        // m_mandant and not to the local m.
        ASSERT_GE(m_mandant.LeseMandant(1), 0);

        // Only DF1 gets a card row. DF2 stays out of the table on purpose, so that its letter
        // shows what is printed without a name and address.
        tuKarten k;
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = QStringLiteral("DF1");
        k.Rec.Identnummer = QStringLiteral("DF1");
        k.Rec.Anrede = QStringLiteral("Frau");
        k.Rec.Vorname = QStringLiteral("Anna");
        k.Rec.Nachname = QStringLiteral("Adler");
        k.Rec.Strasse = QStringLiteral("Deichweg 7");
        k.Rec.Land = QStringLiteral("D");
        k.Rec.PLZ = QStringLiteral("24105");
        k.Rec.Ort = QStringLiteral("Kiel");
        k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();

        // The text modules of German (0), Danish (208) and German as print language 276.
        for (const int sprache : {0, 208, 276}) {
            // All seven areas exist in all three languages, 21 rows together. A module that is
            // absent from a letter was therefore left out by the report and not missing in the
            // table.
            for (int bereich = 0; bereich <= 6; ++bereich)
                baustein(bereich, sprache,
                         QStringLiteral("Baustein %1 Sprache %2").arg(bereich).arg(sprache));
        }
    }

    // Stores one active module with a single line of text. The short code depends on the area
    // alone, so the three languages of area 4 share "B4" and differ in Sprachcode.
    void baustein(int bereich, int sprache, const QString &text)
    {
        tuBaustein b;
        b.InitSatz();
        b.Rec.Bereich = bereich;
        b.Rec.Sprachcode = sprache;
        b.Rec.Kuerzel = QStringLiteral("B%1").arg(bereich);
        b.Rec.KZAktiv = 1;
        b.Zeilen = {text};
        b.InsertSatz();
        ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
    }

    /** Driver DF1 with an infringement and a note, DF2 with notes only. */
    THStringGrid *ergebnisse()
    {
        // Appends to m_objekte without emptying it, so a test that prints several times clears the
        // list first. The rows of a driver stand next to each other.
        m_objekte.push_back(ergebnis(QStringLiteral("DF1"), 1, 1200, 0));
        m_objekte.push_back(ergebnis(QStringLiteral("DF1"), 0, 7, 1));
        m_objekte.push_back(ergebnis(QStringLiteral("DF2"), 0, 7, 2));
        m_objekte.push_back(ergebnis(QStringLiteral("DF2"), 0, 8, 3));
        // The count belongs to the driver's first row. DF2 gets none, and its letter is expected
        // to print 0.
        SetAZKVerstossAnzahl(*m_objekte[0], 1);
        return gitter();
    }

    /** The result grid: one row per result object below the title row. */
    THStringGrid *gitter()
    {
        m_grid.SetColCount(16);
        m_grid.SetRowCount(int(m_objekte.size()) + 1);
        // The grid receives plain pointers and m_objekte remains the owner. Row 0 is the title
        // row, so object 0 goes to row 1.
        for (std::size_t i = 0; i < m_objekte.size(); ++i)
            m_grid.SetRowObject(int(i) + 1, m_objekte[i].get());
        return &m_grid;
    }

    // Adds the four standard results on every call and returns the report before it is generated.
    // A test that needs other rows fills m_objekte itself and calls gitter().
    TqrAbsBasis::Ptr<TqrAbsBasis> drucke(int filter, int sprache)
    {
        TDruckAuftrag auftrag;
        auftrag.DruckTyp = DruckTyp(23);
        auftrag.Grid = ergebnisse();
        auftrag.FormState = false;
        auftrag.Mandant = &m_mandant;
        auftrag.FilterID = filter;
        auftrag.Sprachcode = sprache;
        // A chosen period is expected in the letter word for word; the text for "no selection" is
        // covered by the long letter's test.
        auftrag.Auswahl.Kriterium(14) = {QStringLiteral("Datum"),
                                         QStringLiteral("01.11.2026 - 30.11.2026")};
        return createReport(auftrag);
    }

    /** The texts of each page. */
    static std::vector<QStringList> seiten(const ReportDocument &document)
    {
        // Sized by the pages and not by the texts, so a page without text still has its empty
        // list. Recorded pages count from 1, the vector from 0.
        std::vector<QStringList> out(document.pages.size());
        for (const RecordedText &t : RecordReport(document))
            out[std::size_t(t.page - 1)] << t.text;
        return out;
    }

    tuMandant m_mandant;
    // Declared before m_grid, so the grid is destroyed before the objects its rows point to.
    std::vector<std::unique_ptr<TObjUniEreignis>> m_objekte;
    THStringGrid m_grid;
};

TEST_P(FahrerInfo, FilterZeroWritesEveryDriverOthersOnlyDriversWithInfringements)
{
    struct Fall
    {
        int filter;
        std::vector<const char *> briefe; ///< the cards that get a letter, in order
        bool hinweis;                     ///< DF1's note (code 7, a working-time code) is listed
    };
    // Filter 3 lists working-time results with their notes; 0 and 1 infringements only.
    const Fall faelle[] = {{0, {"DF1", "DF2"}, false}, {1, {"DF1"}, false}, {3, {"DF1"}, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.filter);
        // drucke() appends, so without this the second round would print eight rows instead of
        // four.
        m_objekte.clear();
        auto report = drucke(f.filter, 0);
        ASSERT_TRUE(report);
        const auto texte = seiten(report->Generate());
        // Each letter fits on one page here, which makes page p the letter of briefe[p]. The loop
        // below relies on equal sizes.
        ASSERT_EQ(texte.size(), f.briefe.size());
        for (std::size_t p = 0; p < texte.size(); ++p) {
            // contains() on the list compares whole texts: "1" matches a field that holds just 1,
            // not the 1200 in a finding.
            const QStringList &t = texte[p];
            const bool anna = QString::fromLatin1(f.briefe[p]) == QStringLiteral("DF1");
            EXPECT_TRUE(t.contains(QString::fromUtf8("Anzahl Verstöße:")));
            // Only infringements are listed, also under filter 0.
            EXPECT_EQ(t.contains(QStringLiteral("Befund 1200 an Tag 0")), anna);
            // Expected only in DF1's letter under filter 3. Filter 0 writes to more drivers but
            // does not list more rows.
            EXPECT_EQ(t.contains(QStringLiteral("Befund 7 an Tag 1")), anna && f.hinweis);
            for (const char *note : {"Befund 7 an Tag 2", "Befund 8 an Tag 3"})
                EXPECT_FALSE(t.contains(QString::fromLatin1(note)));
            if (anna) {
                EXPECT_TRUE(t.contains(QStringLiteral("1")));
                EXPECT_TRUE(t.contains(QStringLiteral("Frau")));
                EXPECT_TRUE(t.contains(QStringLiteral("Anna Adler")));
                EXPECT_TRUE(t.contains(QStringLiteral("Deichweg 7")));
                EXPECT_TRUE(t.contains(QStringLiteral("D-24105 Kiel")));
                // Target 9:00, actual 10:30, difference 1:30.
                EXPECT_TRUE(t.contains(QStringLiteral("9:00")));
                EXPECT_TRUE(t.contains(QStringLiteral("10:30")));
                EXPECT_TRUE(t.contains(QStringLiteral("1:30")));
            } else {
                // A driver with notes only: a letter with an empty list and the count 0.
                EXPECT_TRUE(t.contains(QStringLiteral("0")));
                EXPECT_FALSE(t.contains(QStringLiteral("Anna Adler")));
                // Not in the card table: no address rather than separators.
                EXPECT_FALSE(t.contains(QStringLiteral("-")));
            }
            EXPECT_TRUE(t.contains(QStringLiteral("Spedition Nord")));
            EXPECT_TRUE(t.contains(QStringLiteral("Spedition Nord, D-24103 Kiel")));
            EXPECT_TRUE(t.contains(QStringLiteral("01.11.2026 - 30.11.2026")));
        }
    }
}

// Prints the same single letter in three languages and checks which of the seven modules appear in
// it.
TEST_P(FahrerInfo, PrintLanguageDecidesSecondClosingTextAndDispatcherSignature)
{
    struct Fall
    {
        int sprache;
        bool zweiterSchluss, disponent;
    };
    // Areas 0 to 4 are expected in every language. Area 5 is printed for 0 only, area 6 for 0 and
    // 208; with 276 both are dropped although their rows exist.
    const Fall faelle[] = {{0, true, true}, {208, false, true}, {276, false, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sprache);
        m_objekte.clear();
        auto report = drucke(1, f.sprache);
        const auto texte = seiten(report->Generate());
        // Filter 1 leaves DF2 without a letter, so DF1's page is the only one.
        ASSERT_EQ(texte.size(), 1u);
        const QStringList &t = texte[0];
        // Rebuilds the text stored by SetUp, language included, so a module taken from the wrong
        // language fails the check.
        auto modul = [&f](int bereich) {
            return QStringLiteral("Baustein %1 Sprache %2").arg(bereich).arg(f.sprache);
        };
        for (const int bereich : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(bereich);
            EXPECT_TRUE(t.contains(modul(bereich)));
        }
        EXPECT_EQ(t.contains(modul(5)), f.zweiterSchluss);
        EXPECT_EQ(t.contains(modul(6)), f.disponent);
    }
}

// Renders both letters to a real PDF and reads it with the command line tools pdfinfo and
// pdftotext, which must be found on the path.
TEST_P(FahrerInfo, PdfOfTheLettersReadsBack)
{
    auto report = drucke(0, 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("info.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Also false if the program could not be started, so a missing tool fails the test here.
    ASSERT_TRUE(info.waitForFinished(20000));
    // Two letters of one page each; the word boundary keeps 20 or more pages from matching.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString alles = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two pages normally split into three parts with
    // an empty last one. This is why the size is checked with "at least".
    const QStringList seiten = alles.split(QLatin1Char('\f'));
    SCOPED_TRACE(alles.toStdString());
    ASSERT_GE(seiten.size(), 2);
    // The -layout option keeps a label and its value on one line, which lets the pattern tie the
    // count to its label: 1 for DF1, 0 for DF2 on the next page.
    EXPECT_TRUE(
        seiten[0].contains(QRegularExpression(QString::fromUtf8("Anzahl Verstöße:\\s*1\\b"))));
    EXPECT_TRUE(
        seiten[1].contains(QRegularExpression(QString::fromUtf8("Anzahl Verstöße:\\s*0\\b"))));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Baustein 6 Sprache 0")));
}

TEST_P(FahrerInfo, LongLetterCarriesThePageHeaderOnItsFurtherPagesOnly)
{
    // DF1 with 80 infringements over 80 days fills more than one page; DF2 follows.
    for (int d = 0; d < 80; ++d)
        m_objekte.push_back(ergebnis(QStringLiteral("DF1"), 1, 1200, d));
    m_objekte.push_back(ergebnis(QStringLiteral("DF2"), 1, 1200, 90));
    // Counts go to the first row of each driver: index 0 for DF1 and, after its 80 rows, index 80
    // for DF2.
    SetAZKVerstossAnzahl(*m_objekte[0], 80);
    SetAZKVerstossAnzahl(*m_objekte[80], 1);
    // The order is built by hand because drucke() would append the four standard results to these
    // 81 rows.
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(23);
    auftrag.Grid = gitter();
    auftrag.FormState = false;
    auftrag.Mandant = &m_mandant;
    auftrag.FilterID = 1;
    // Without a chosen period the letter names the first begin and the last end of the rows.
    auftrag.Auswahl.Kriterium(14) = {QStringLiteral("Datum"),
                                     QStringLiteral("Keine Auswahl (alle Daten)")};
    auto report = createReport(auftrag);
    const ReportDocument &doc = report->Generate();
    // At least two pages for DF1 and one for DF2; otherwise the loop over the further pages would
    // check nothing.
    ASSERT_GE(doc.pages.size(), 3u);
    // Collects the texts of the page header band alone, so an empty list means that the page has
    // no header.
    std::vector<QStringList> kopf(doc.pages.size());
    for (const RecordedText &t : RecordReport(doc)) {
        if (t.band == QStringLiteral("qbKopf"))
            kopf[std::size_t(t.page - 1)] << t.text;
    }
    const auto texte = seiten(doc);
    // 2 Nov 2026 06:00 is the first begin, 20 Jan 2027 20:00 (day 79) the last end.
    EXPECT_TRUE(texte[0].contains(QStringLiteral("02.11.2026 - 20.01.2027")));
    // The letter's first page has no page header; its further pages show the driver and the
    // page counted within the letter.
    EXPECT_TRUE(kopf[0].isEmpty());
    // Runs from the second page to the last but one, since the last page is DF2's. In this first
    // letter the page within the letter equals the page of the document: p = 1 gives "Seite   2",
    // with the number padded to four places.
    for (std::size_t p = 1; p + 1 < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(kopf[p].contains(QStringLiteral("Nachname DF1")));
        EXPECT_TRUE(kopf[p].contains(QStringLiteral("Seite%1").arg(p + 1, 4)));
        EXPECT_TRUE(kopf[p].contains(QStringLiteral("02.11.2026 - 20.01.2027")));
    }
    // The next letter starts on a page of its own without the header.
    EXPECT_TRUE(kopf.back().isEmpty());
    EXPECT_TRUE(texte.back().contains(QStringLiteral("Befund 1200 an Tag 90")));
    // Day 90 is 31 January 2027. Begin and end fall on that day, so the period has the same date
    // twice and takes nothing from DF1.
    EXPECT_TRUE(texte.back().contains(QStringLiteral("31.01.2027 - 31.01.2027")))
        << "DF2's own rows";
}

// Runs every TEST_P above once for each engine, with PrintEngine forming the name of the instance.
INSTANTIATE_TEST_SUITE_P(Engines, FahrerInfo, AllEngines, PrintEngine);

} // namespace
