/*
 * Checks the report base class through small reports built on TqrNoData: tenant line, header and
 * footer, form state, activity code mapping and landscape layout. Printed output is examined in
 * two ways: a PDF is turned back into text by the external pdftotext program, and RecordReport
 * lists the texts of the report document with their bands. Tests that need a report create their
 * own, so settings made in one do not reach another.
 */
#include "qr_AbsBasis.h"
#include "reportdocument.h"

#include "message_answers.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Needs pdftotext on the search path. If it cannot start or runs past 30 seconds, the expectation
// fails without stopping the test and whatever output exists is returned, so the caller's text
// checks then tend to fail as well.
QString pdfText(const QString &pdf)
{
    QProcess process;
    // The final "-" sends the text to standard output, where it is read below, instead of to a
    // file.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The number is padded to four digits, so 12 becomes "0012". Without postcode and town the comma
// goes too, but two trailing blanks stay.
TEST(TqrAbsBasis, TenantLineKeepsTheBlankBeforeTheComma)
{
    TRecMandant nord;
    nord.Mandant = 12;
    nord.Name = QStringLiteral("Nord Logistik");
    nord.PLZ = QStringLiteral("24103");
    nord.Ort = QStringLiteral("Kiel");
    EXPECT_EQ(TqrAbsBasis::MandantZeile(nord), QStringLiteral("0012 Nord Logistik , 24103 Kiel"));
    TRecMandant ohneOrt;
    ohneOrt.Mandant = 1;
    ohneOrt.Name = QStringLiteral("Spedition X");
    EXPECT_EQ(TqrAbsBasis::MandantZeile(ohneOrt), QStringLiteral("0001 Spedition X  "));
}

TEST(TqrAbsBasis, HeaderAndVersionLinePrintOnEveryPage)
{
    // Declared before the report so that it outlives it and also records messages raised while the
    // report is destroyed.
    const TestKit::MessageAnswers messages(mrOk);
    auto report = TqrAbsBasis::Create<TqrNoData>();
    TRecBenutzer benutzer;
    benutzer.Benutzer = QStringLiteral("disponent");
    report->SetBenutzer(benutzer);
    TRecSystemEinstellungen system;
    system.DBVersion = 31;
    report->SetSystemEinstellungen(system);
    report->SetProgrammVersion(QStringLiteral("2.0"));
    report->SetAnwender(QStringLiteral("Muster GmbH"), QStringLiteral("4711"));
    tuMandant mandant;
    mandant.Rec.Mandant = 12;
    mandant.Rec.Name = QStringLiteral("Nord Logistik");
    mandant.Rec.PLZ = QStringLiteral("24103");
    mandant.Rec.Ort = QStringLiteral("Kiel");
    // The report gets the tenant's address, so the object has to live as long as the report may
    // use it; here the pointer is cleared and the report destroyed before the scope ends.
    report->SetMandant(&mandant);
    report->LoadFormState(false);
    report->SetMessage(QStringLiteral("Keine Daten für Auswahl vorhanden"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nodata.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("0012 Nord Logistik , 24103 Kiel")))
        << text.toStdString();
    // pdftotext joins blanks; the exact line is checked on the recorded page below.
    EXPECT_TRUE(text.contains(QStringLiteral("Version: Programm: 2.0 (Rev. 1074) - Datenbank: 31")))
        << text.toStdString();
    // Looks at the document of the run above without generating again; here both blanks on each
    // side of the dash survive.
    const auto recorded = RecordReport(report->Engine().Document());
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [](const RecordedText &t) {
        return t.band == QStringLiteral("qbFuss") &&
               t.text == QStringLiteral("Version: Programm: 2.0 (Rev. 1074)  -  Datenbank: 31");
    }));
    EXPECT_TRUE(text.contains(QStringLiteral("Muster GmbH (4711)")));
    EXPECT_TRUE(text.contains(QStringLiteral("disponent")));
    EXPECT_TRUE(text.contains(QStringLiteral("Keine Daten für Auswahl vorhanden")));
    EXPECT_TRUE(text.contains(QStringLiteral("DRO|VANA Tätigkeitsprotokoll Fahrer")));
    EXPECT_EQ(report->ReportTitle(), QStringLiteral("DRO|VANA Tätigkeitsprotokoll Fahrer [04031]"));

    // Without a tenant the line reads "n/a".
    report->SetMandant(nullptr);
    // The tenant line changes only in a new run, hence the second Generate.
    const auto texts = RecordReport(report->Generate());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const RecordedText &t) { return t.text == QStringLiteral("n/a"); }));
    report.reset();
    EXPECT_TRUE(messages.texts().isEmpty()); // LoadFormState(false): no message, nothing saved
}

TEST(TqrAbsBasis, MissingUserNameIsReportedOnceAndNothingRestored)
{
    const TestKit::MessageAnswers messages(mrOk);
    {
        // No user is set on this report, which is what triggers the message. The inner block
        // destroys the report before the messages are counted, so a second one on closing would be
        // noticed.
        auto report = TqrAbsBasis::Create<TqrNoData>();
        const QRect before = report->Placement();
        report->LoadFormState(true);
        EXPECT_EQ(report->Placement(), before);
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("Missing username for loading window position and state!"));
}

// With the mode on, only the display of 0 changes, to 8, while normalising turns 1 and 2 into 3
// and 4 into 5. With it off, the tested codes pass through both methods unchanged.
TEST(TqrAbsBasis, StandingTimeModeMapsActivityCodes)
{
    auto report = TqrAbsBasis::Create<TqrNoData>();
    struct Case
    {
        bool mode;
        int code, anzeige, normal;
    };
    const Case cases[] = {{true, 0, 8, 0},  {true, 1, 1, 3}, {true, 2, 2, 3}, {true, 3, 3, 3},
                          {true, 4, 4, 5},  {true, 5, 5, 5}, {true, 7, 7, 7}, {false, 0, 0, 0},
                          {false, 1, 1, 1}, {false, 4, 4, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.code);
        report->Standzeitmodus = c.mode;
        EXPECT_EQ(report->GetAnzeigeTaetigkeit(c.code), c.anzeige);
        // NormalisiereTaetigkeit overwrites its argument, so it gets a copy of the constant table
        // entry.
        int code = c.code;
        report->NormalisiereTaetigkeit(code);
        EXPECT_EQ(code, c.normal);
    }
}

TEST(TqrAbsBasis, LandscapeMovesTheDateBlockToTheRight)
{
    auto report = TqrAbsBasis::Create<TqrNoData>();
    report->SetLandscape(true);
    report->PrepareHeader();
    EXPECT_EQ(report->qbPageHeader->Item(QStringLiteral("laHeaderSeite"))->rect.left(), 990);
    // Switching back on the same report shows that PrepareHeader sets the position anew each time:
    // 990 returns to 666 instead of keeping the shift.
    report->SetLandscape(false);
    report->PrepareHeader();
    EXPECT_EQ(report->qbPageHeader->Item(QStringLiteral("laHeaderSeite"))->rect.left(), 666);
}
