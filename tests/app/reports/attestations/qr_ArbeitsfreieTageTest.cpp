/*
 * Generates the attestation forms from a grid of drivers and compares the texts on each page with
 * what the tenant table, the user and the record supply. A test builds rows with fahrer() and a
 * record with serie(), joins them in auftrag() and gives the order to createReport, which picks
 * the form by print type. Generate() lays out the pages, and seitenTexte() and angekreuzt() read
 * them back through RecordReport. The PDF tests render to a file and run pdfinfo and pdftotext,
 * which have to be installed. Grid and tenant go into the order as pointers, so they have to
 * outlive the report.
 */
#include "qr_ArbeitsfreieTage_EU.h"
#include "qr_ArbeitsfreieTage_Mehrsprachig.h"
#include "qr_ArbeitsfreieTage_National.h"
#include "un_Drucken.h"

#include "c1030c.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Whole days since 30 December 1899, the day zero of TDateTime; 31 December 1899 gives 1.
double datum(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// Returns the texts of one page, counted from 1, in recorded order and untrimmed. A page that does
// not exist gives an empty list.
std::vector<QString> seitenTexte(const ReportDocument &document, int page)
{
    std::vector<QString> out;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.page == page)
            out.push_back(t.text);
    }
    return out;
}

// Compares whole texts, not parts of them: "Berg" is not found in a text "Berg, ". The tests rely
// on this to notice stray separators.
bool enthaelt(const std::vector<QString> &texte, const QString &text)
{
    return std::find(texte.begin(), texte.end(), text) != texte.end();
}

/** Top edges of the "X" labels of a page and of the item numbers "14." to "19.". */
std::vector<QString> angekreuzt(const ReportDocument &document, int page)
{
    // The page is collected first because each X is compared with every text on it, including
    // those recorded after it.
    std::vector<RecordedText> texte;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.page == page)
            texte.push_back(t);
    }
    std::vector<QString> nummern;
    for (const RecordedText &x : texte) {
        if (x.text != QStringLiteral("X"))
            continue;
        // The question mark stays when no number shares the line of the X, so such a box shows up
        // in the comparison instead of dropping out.
        QString nummer = QStringLiteral("?");
        for (const RecordedText &n : texte) {
            // Four characters leave room for "13a." as well as "14.". The number has to lie left
            // of the X with its top edge less than 1 away; of several matches the one recorded
            // last stays.
            if (n.text.endsWith(QLatin1Char('.')) && n.text.size() <= 4 &&
                std::abs(n.rect.top() - x.rect.top()) < 1 && n.rect.left() < x.rect.left())
                nummer = n.text; // the nearest number to the left of the box
        }
        nummern.push_back(nummer);
    }
    return nummern;
}

// Provides two tenants, with tenant 1 loaded as the program's current one, and a signing user. The
// blanks among their data are deliberate test values.
class Bescheinigung : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("MANDANTFLEETBOARD"),
                 QStringLiteral("ADRESSEN"), QStringLiteral("KFZSTATUSREF")});
        neuerMandant(1, QStringLiteral("Spedition Nord"), QStringLiteral("Hafenstr. 1"),
                     QStringLiteral("Kiel"));
        // The blank street has to vanish from the address line together with its comma, giving
        // "2000, Passau, D".
        neuerMandant(2, QStringLiteral("Transporte Süd"), QStringLiteral(" "),
                     QStringLiteral("Passau"));
        ASSERT_GE(m_mandant.LeseMandant(1), 0);
        m_benutzer.Benutzer = QStringLiteral("dispo");
        m_benutzer.Nachname = QStringLiteral("Berg");
        // A blank first name: the signer has to appear as "Berg" alone.
        m_benutzer.Vorname = QStringLiteral(" ");
        m_benutzer.Beschreibung = QStringLiteral("Disponent");
    }

    // The postcode is derived from the number, 1000 for tenant 1 and 2000 for tenant 2, and turns
    // up in the expected addresses. A failed insert leaves just this helper, because ASSERT
    // returns only from the function it stands in; SetUp then carries on.
    void neuerMandant(int nummer, const QString &name, const QString &strasse, const QString &ort)
    {
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = nummer;
        m.Rec.Name = name;
        m.Rec.Strasse = strasse;
        m.Rec.PLZ = QString::number(nummer * 1000);
        m.Rec.Ort = ort;
        m.Rec.Land = QStringLiteral("D");
        m.Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m%1").arg(nummer);
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    }

    /** The grid of the serial window: tenant, surname, first name, birth, card, licence, since. */
    std::unique_ptr<THStringGrid> fahrer(const std::vector<QStringList> &zeilen)
    {
        // The grid has eleven columns but a row may give fewer texts; the remaining cells are not
        // set. Row 0 is left for the heading, so the first driver lands in row 1.
        auto grid = std::make_unique<THStringGrid>();
        grid->SetColCount(11);
        grid->SetRowCount(int(zeilen.size()) + 1);
        for (int r = 0; r < int(zeilen.size()); ++r) {
            for (int c = 0; c < zeilen[r].size(); ++c)
                grid->SetCells(c, r + 1, zeilen[r][c]);
        }
        return grid;
    }

    // The common starting record: kind 2, which prints one page per grid row, for 1 to 5 December
    // 2026 with the second reason set. Tests change single fields of their copy.
    TRecBescheinigung serie() const
    {
        TRecBescheinigung b;
        b.Art = 2;
        b.DatumVon = datum(2026, 12, 1);
        b.DatumBis = datum(2026, 12, 5);
        b.ZeitVon = 0;
        // 82800 + 3540 + 59.999 gives 86399.999 seconds, divided by the 86400 of a day. The result
        // stays just below 1, so the end still falls on the last day and prints as 23:59.
        b.ZeitBis = (23 * 3600 + 59 * 60 + 59.999) / 86400.0;
        b.Grund2 = true;
        b.Ort = QStringLiteral("Kiel");
        b.Datum = datum(2026, 12, 17);
        return b;
    }

    // Joins the parts into a print order. The grid may be null, as type 8 is printed without one;
    // otherwise the caller keeps it alive for as long as the report is used.
    TDruckAuftrag auftrag(int typ, THStringGrid *grid, const TRecBescheinigung &b)
    {
        TDruckAuftrag a;
        a.DruckTyp = DruckTyp(typ);
        a.Grid = grid;
        a.Bescheinigung = b;
        a.Benutzer = m_benutzer;
        a.Mandant = &m_mandant;
        a.FormState = false;
        return a;
    }

    // Every order points to this one object, so a report that loaded another tenant into it would
    // change it for the whole fixture.
    tuMandant m_mandant;
    TRecBenutzer m_benutzer;
};

} // namespace

// The rows alternate between tenants 1 and 2, so the company has to be changed for each page and
// also changed back. Keeping the first company, or the last one read, would fail.
TEST_P(Bescheinigung, SerialPrintGivesOnePagePerRowWithItsOwnCompany)
{
    auto grid = fahrer({
        {"1", "Adler", "Anna", "01.02.1980", "DF1", "FS-1", "01.01.2010"},
        {"2", "Bauer", "Bernd", "", "DF2", "FS-2", ""},
        {"1", "Cramer", "Clara", "03.04.1990", "DF3", "FS-3", "15.05.2020"},
        {"2", "Dorn", "Dieter", "04.05.1970", "DF4", "FS-4", "01.06.2001"},
    });
    auto report = createReport(auftrag(10, grid.get(), serie()));
    ASSERT_TRUE(report);
    const ReportDocument &document = report->Generate();
    ASSERT_EQ(document.pages.size(), 4u);
    const struct
    {
        const char *firma, *adresse, *fahrer, *geburt, *seit;
    } erwartet[] = {
        {"Spedition Nord", "Hafenstr. 1, 1000, Kiel, D", "Adler, Anna", "01.02.1980", "01.01.2010"},
        {"Transporte Süd", "2000, Passau, D", "Bauer, Bernd", "", ""},
        {"Spedition Nord", "Hafenstr. 1, 1000, Kiel, D", "Cramer, Clara", "03.04.1990",
         "15.05.2020"},
        {"Transporte Süd", "2000, Passau, D", "Dorn, Dieter", "04.05.1970", "01.06.2001"},
    };
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // The document counts its pages from 1, the table of expected values from 0.
        const auto texte = seitenTexte(document, p + 1);
        EXPECT_TRUE(enthaelt(texte, QString::fromUtf8(erwartet[p].firma)));
        EXPECT_TRUE(enthaelt(texte, QString::fromUtf8(erwartet[p].adresse)));
        EXPECT_TRUE(enthaelt(texte, QString::fromUtf8(erwartet[p].fahrer)));
        // Bauer has no birth date, so there is no text to look for on that page.
        if (*erwartet[p].geburt)
            EXPECT_TRUE(enthaelt(texte, QString::fromLatin1(erwartet[p].geburt)));
        // Without times of day the period runs from 00:00 to 23:59 of the given days.
        EXPECT_TRUE(enthaelt(texte, QStringLiteral("00:00 01.12.2026")));
        EXPECT_TRUE(enthaelt(texte, QStringLiteral("23:59 05.12.2026")));
        EXPECT_TRUE(enthaelt(texte, QStringLiteral("Berg"))) << "signer without a stray comma";
        EXPECT_TRUE(enthaelt(texte, QStringLiteral("Disponent")));
        // The record sets Grund2 alone, which is box 15 on this form; a second X on the page would
        // lengthen the list and fail.
        EXPECT_EQ(angekreuzt(document, p + 1), std::vector<QString>{QStringLiteral("15.")});
    }
    // Pages 2 and 4 needed the data of tenant 2, yet the shared object still has to hold tenant 1.
    EXPECT_EQ(m_mandant.Rec.Mandant, 1) << "the program's tenant is not changed by printing";
}

// Prints one driver with one reason at a time. The same reason can belong to different numbers:
// Grund2 ticks 15 on type 10 but 14 on type 11, and Grund7 has no box on type 10 but ticks 13a on
// type 11.
TEST_P(Bescheinigung, EachReasonTicksItsOwnBox)
{
    const struct
    {
        int typ;
        // A pointer to member lets the table name the field; b.*(f.grund) below sets it in the
        // record of the case.
        bool TRecBescheinigung::*grund;
        // Lists the number beside each X of the page. Empty means that the form ticks nothing for
        // this reason; type 9 ticks number 13 three times on its single page.
        std::vector<QString> boxen;
    } faelle[] = {
        {10, &TRecBescheinigung::Grund1, {QStringLiteral("14.")}},
        {10, &TRecBescheinigung::Grund2, {QStringLiteral("15.")}},
        {10, &TRecBescheinigung::Grund3, {QStringLiteral("16.")}},
        {10, &TRecBescheinigung::Grund4, {QStringLiteral("17.")}},
        {10, &TRecBescheinigung::Grund5, {QStringLiteral("18.")}},
        {10, &TRecBescheinigung::Grund6, {QStringLiteral("19.")}},
        {10, &TRecBescheinigung::Grund7, {}},
        {11, &TRecBescheinigung::Grund1, {QStringLiteral("13.")}},
        {11, &TRecBescheinigung::Grund7, {QStringLiteral("13a.")}},
        {11, &TRecBescheinigung::Grund2, {QStringLiteral("14.")}},
        {11, &TRecBescheinigung::Grund4, {QStringLiteral("15.")}},
        {11, &TRecBescheinigung::Grund5, {}},
        {9,
         &TRecBescheinigung::Grund1,
         {QStringLiteral("13."), QStringLiteral("13."), QStringLiteral("13.")}},
        {9, &TRecBescheinigung::Grund6, {}},
    };
    auto grid = fahrer({{"1", "Adler", "Anna", "01.02.1980", "DF1", "FS-1", "01.01.2010"}});
    for (const auto &f : faelle) {
        TRecBescheinigung b = serie();
        // serie() has already set Grund2. It is cleared before the case's own field is set,
        // because in the reverse order the Grund2 cases would lose their tick.
        b.Grund2 = false;
        b.*(f.grund) = true;
        SCOPED_TRACE(testing::Message() << "type " << f.typ);
        auto report = createReport(auftrag(f.typ, grid.get(), b));
        ASSERT_TRUE(report);
        const ReportDocument &document = report->Generate();
        ASSERT_EQ(document.pages.size(), 1u);
        EXPECT_EQ(angekreuzt(document, 1), f.boxen);
    }
}

// This form is printed without a grid, so the driver's name comes from the record.
TEST_P(Bescheinigung, TypeEightTicksItsThirdBoxForOtherReasonsAndPrintsDateOrPeriod)
{
    TRecBescheinigung b = serie();
    b.Art = 7; // ignored by this form
    b.Fahrername = QStringLiteral("Adler, Anna");
    b.Grund2 = false;
    b.Grund7 = true;
    auto report = createReport(auftrag(8, nullptr, b));
    ASSERT_TRUE(report);
    const ReportDocument &document = report->Generate();
    ASSERT_EQ(document.pages.size(), 1u);
    auto texte = seitenTexte(document, 1);
    EXPECT_TRUE(enthaelt(texte, QStringLiteral("DRO|VANA Sonstige Zeiten")));
    EXPECT_TRUE(enthaelt(texte, QStringLiteral("01.12.2026")));
    EXPECT_TRUE(enthaelt(texte, QStringLiteral("05.12.2026")));
    // Grund2 was cleared above, so Grund7 is the one reason left and may give just one X.
    const auto kreuze = std::count(texte.begin(), texte.end(), QStringLiteral("X"));
    EXPECT_EQ(kreuze, 1);

    // With start and end on the same day the date may appear once; printing both ends of the
    // period would count 2. The signing date, 17 December, does not disturb the count.
    b.DatumBis = b.DatumVon;
    auto single = createReport(auftrag(8, nullptr, b));
    texte = seitenTexte(single->Generate(), 1);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), QStringLiteral("01.12.2026")), 1);
    EXPECT_FALSE(enthaelt(texte, QStringLiteral("05.12.2026")));
}

// Tenant 7 is not in the table and "x" is not a number. Both rows are dropped without leaving an
// empty page, so grid rows 1 and 4 become pages 1 and 2.
TEST_P(Bescheinigung, RowOfAMissingTenantPrintsNothingAndIsReported)
{
    auto grid = fahrer({
        {"1", "Adler", "Anna", "01.02.1980", "DF1", "FS-1", "01.01.2010"},
        {"7", "Ohne", "Firma", "01.01.1970", "DF9", "FS-9", ""},
        {"x", "Kein", "Mandant", "01.01.1971", "DF8", "FS-8", ""},
        {"2", "Bauer", "Bernd", "", "DF2", "FS-2", ""},
    });
    // Has to exist before Generate(), since it answers the message raised there and records its
    // text.
    const TestKit::MessageAnswers meldungen(mrOk);
    auto report = createReport(auftrag(10, grid.get(), serie()));
    const ReportDocument &document = report->Generate();
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_TRUE(enthaelt(seitenTexte(document, 1), QStringLiteral("Adler, Anna")));
    EXPECT_TRUE(enthaelt(seitenTexte(document, 2), QStringLiteral("Bauer, Bernd")));
    for (int p = 1; p <= 2; ++p)
        EXPECT_FALSE(enthaelt(seitenTexte(document, p), QStringLiteral("Ohne, Firma")));
    const auto *basis = dynamic_cast<ArbeitsfreieTageBasis *>(report.get());
    ASSERT_NE(basis, nullptr);
    // These are grid rows with the heading as row 0, so the first driver would be 1.
    EXPECT_EQ(basis->ZeilenOhneMandant(), (std::vector<int>{2, 3}));
    // One message names both rows together; a message per row would make the count 2.
    ASSERT_EQ(meldungen.texts().size(), 1);
    EXPECT_TRUE(meldungen.texts()[0].contains(QStringLiteral("2, 3")));
}

// The grid offers two drivers, but kind 1 takes the single driver from the record and gives one
// page.
TEST_P(Bescheinigung, KindOneIgnoresTheGridAndOtherKindsPrintNothing)
{
    auto grid = fahrer({{"1", "Adler", "Anna", "", "", "", ""}, {"1", "B", "B", "", "", "", ""}});
    TRecBescheinigung b = serie();
    b.Art = 1;
    b.Fahrername = QStringLiteral("Einzel, Erika");
    b.Geburtsdatum = datum(1985, 6, 7);
    auto report = createReport(auftrag(10, grid.get(), b));
    const ReportDocument &document = report->Generate();
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_TRUE(enthaelt(seitenTexte(document, 1), QStringLiteral("Einzel, Erika")));
    EXPECT_TRUE(enthaelt(seitenTexte(document, 1), QStringLiteral("07.06.1985")));
    // A second preparation (printing from the preview) walks the rows again from the start.
    EXPECT_EQ(report->Generate().pages.size(), 1u);

    b.Art = 3;
    auto leer = createReport(auftrag(10, grid.get(), b));
    const ReportDocument &nichts = leer->Generate();
    // An empty report may still hold a page, so the check looks for drawing in the data band and
    // not at the page count.
    EXPECT_FALSE(std::any_of(nichts.pages.begin(), nichts.pages.end(), [](const ReportPage &p) {
        return std::any_of(p.ops.begin(), p.ops.end(),
                           [](const ReportDrawOp &op) { return op.band == "qbDetaildaten"; });
    }));
}

TEST_P(Bescheinigung, PdfCarriesTheFormTextsAndOnePagePerDriver)
{
    auto grid = fahrer({{"1", "Adler", "Anna", "01.02.1980", "DF1", "FS-1", "01.01.2010"},
                        {"2", "Bauer", "Bernd", "", "DF2", "FS-2", ""}});
    auto report = createReport(auftrag(10, grid.get(), serie()));
    // The folder is deleted together with this object, so both programs have to finish reading the
    // PDF inside this scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Also false when the program could not be started, so a missing pdfinfo fails here and not at
    // the page count.
    ASSERT_TRUE(info.waitForFinished(20000));
    // The word boundary after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
    QProcess text;
    // -layout keeps the texts of a printed line together, and the final "-" sends the result to
    // standard output, where it is read below.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("1. Name des Unternehmens:")));
    EXPECT_TRUE(out.contains(QStringLiteral("Transporte Süd")));
    EXPECT_TRUE(out.contains(QStringLiteral("(*) Nur ein Kästchen ankreuzen")));
}

// The long item labels wrap in their column and are printed whole: the words of their second
// line are on the page (10 "Reisepass", 11 of the EU form "(Tag, Monat, Jahr):", the period
// items of the national form "Tag-Monat-Jahr)").
TEST_P(Bescheinigung, LongItemLabelsArePrintedWhole)
{
    auto grid = fahrer({{"1", "Adler", "Anna", "01.02.1980", "DF1", "FS-1", "01.01.2010"}});
    const struct
    {
        int typ;
        QStringList woerter;
        // The least number of times each word has to occur; more is accepted.
        int mindestens;
    } cases[] = {
        {10, {QStringLiteral("Reisepass"), QStringLiteral("Jahr):")}, 1},
        {11, {QStringLiteral("Reisepass"), QStringLiteral("Tag-Monat-Jahr)")}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ);
        auto report = createReport(auftrag(c.typ, grid.get(), serie()));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
        ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
        QProcess text;
        // Only single words are searched for, because a wrapped label is broken by a line end in
        // the extracted text.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &wort : c.woerter)
            EXPECT_GE(out.count(wort), c.mindestens) << wort.toStdString() << "\n"
                                                     << out.toStdString();
    }
    // The national form's two period items each end in the wrapped part.
    auto national = createReport(auftrag(11, grid.get(), serie()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("n.pdf"));
    ASSERT_TRUE(RenderReportPdf(national->Generate(), pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    // The loop above is satisfied with one occurrence; here both period items have to be complete,
    // so the count is exact.
    EXPECT_EQ(
        QString::fromUtf8(text.readAllStandardOutput()).count(QStringLiteral("Tag-Monat-Jahr)")),
        2);
}

// Runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, Bescheinigung, ::testing::Values(TEngine::SQLite), PrintEngine);
