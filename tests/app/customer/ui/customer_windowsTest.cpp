#include "fo_DatenExportBrackwell.h"
#include "fo_TagesprotokollFahrerBrackwell.h"
#include "fo_TagesprotokollFahrerTennfeld.h"

#include "ProgramDatabaseFixture.h"
#include "c1030c.h"
#include "customer_protocol.h"
#include "reportdocument.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using TestKit::control;

namespace {

/** One driver with a personnel number and a night drive on a chart disc, plus other times. */
class CustomerWindows : public ProgramDatabaseTest
{
protected:
    void SetUp() override
    {
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES", "REGION",
                      "REGIONFEIERTAGE"});
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        exec(QStringLiteral("update KARTEN set PersonalNr = 'P-100', Gruppe1 = 'NORD'"));
        // Monday 2026-03-02: driving 21:00 to 23:00 on vehicle B-XY 5, then to 01:00.
        const TDateTime tag = EncodeDateTime(2026, 3, 2);
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 6.0 / 24, tag + 25.0 / 24});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(1, 7, :B, :E, 3)"),
             {tag + 21.0 / 24, tag + 25.0 / 24});
        // An other time of group 2 on that day, 08:00-16:00.
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                            "Datum, Beginn, Ende, ID_ArchivDatei) values (1, 1, 400, 1, 0, :D, "
                            ":B, :E, 0)"),
             {tag, tag, tag + EndOfDayTime()});
        exec(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                            "Ende, Zeitgruppe) values (1, 1, 1, :D, :B, :E, 2)"),
             {tag, tag + 8.0 / 24, tag + 16.0 / 24});
        TRecZeitGruppen gruppen;
        gruppen.Gruppen[2].Name = QStringLiteral("Schulung");
        gruppen.Gruppen[2].Kuerzel = QStringLiteral("SCH");
        tuEinstellungen(&m_db).SetZeitGruppen(1, 0, gruppen);
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    /**
     * Runs the window as its menu entry does (Execute, modal) and acts on it once it shows,
     * with the origin given chosen; the window is closed afterwards.
     */
    template <typename T>
    void fuehreAus(T &w, const QString &herkunft, const std::function<void(T &)> &act)
    {
        w.RecBenutzer.Benutzer = QStringLiteral("disponent");
        w.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // keys the saved state
        bool gelaufen = false;
        TestKit::ModalAnswer<T> antwort([&](T *fenster) {
            auto *box = control<QComboBox>(fenster, QStringLiteral("cbHerkunft"));
            const int index = box->findText(herkunft);
            EXPECT_GE(index, 0) << herkunft.toStdString();
            box->setCurrentIndex(index);
            act(*fenster);
            gelaufen = true;
            fenster->reject();
        });
        w.Execute();
        EXPECT_TRUE(gelaufen);
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

QString pdfText(const ReportDocument &doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    if (!RenderReportPdf(doc, pdf))
        return {};
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

// The expense window: the night drive on the chart disc gives the night columns in hundredths,
// split at midnight; the output opens the workbook export, which writes the file.
TEST_F(CustomerWindows, BrackwellReadsTheDaysAndExportsTheWorkbook)
{
    TfoTagesprotokollFahrerBrackwell w;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("spesen.xlsx"));
    QString exportiert;
    fuehreAus<TfoTagesprotokollFahrerBrackwell>(
        w, QStringLiteral("Fahrerschaublattdaten"), [&](TfoTagesprotokollFahrerBrackwell &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("DRO|VANA Spesenauswertung [04048]"));
            auto *druck = control<QPushButton>(&f, QStringLiteral("bbDruck"));
            EXPECT_EQ(druck->text(), QStringLiteral("Excel-Export..."));
            EXPECT_TRUE(control<QCheckBox>(&f, QStringLiteral("cbDatum"))->isChecked());
            // The period snaps to whole months.
            control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 9));
            control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 9));
            QMetaObject::invokeMethod(control<QDateEdit>(&f, QStringLiteral("edDatumVon")),
                                      "editingFinished");
            EXPECT_EQ(control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->date(),
                      QDate(2026, 3, 1));
            EXPECT_EQ(control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->date(),
                      QDate(2026, 3, 31));
            ASSERT_TRUE(f.LeseDaten());
            ASSERT_EQ(f.Brackwell().Zeilen(), 2);
            THStringGrid *g = f.Grid();
            EXPECT_EQ(g->Cells(0, 1), QStringLiteral("P-100"));
            EXPECT_EQ(g->Cells(7, 1), QStringLiteral("23:59"));
            EXPECT_EQ(g->Cells(11, 1), QStringLiteral(" 3:00")); // LZ 20:00-06:00, 21-24
            EXPECT_EQ(g->Cells(11, 2), QStringLiteral(" 1:00"));
            EXPECT_EQ(g->Cells(16, 2), QStringLiteral(" 1:00")); // continued after midnight
            EXPECT_EQ(g->Cells(17, 2), QStringLiteral(" 0:00"));
            EXPECT_TRUE(druck->isEnabled());
            TestKit::ModalAnswer<TfoDatenExportBrackwell> export_([&](TfoDatenExportBrackwell *e) {
                EXPECT_EQ(e->windowTitle(), QStringLiteral("DRO|VANA Datenexport Excel [04910]"));
                auto *edit = control<QLineEdit>(e, QStringLiteral("edAusgabedatei"));
                EXPECT_TRUE(edit->text().endsWith(QStringLiteral("Spesenauswertung.xlsx")))
                    << edit->text().toStdString();
                edit->setText(QString());
                EXPECT_FALSE(e->bbExportClick());
                EXPECT_TRUE(e->Fehlertexte().value(0).startsWith(QStringLiteral("(086)")));
                EXPECT_FALSE(QFileInfo::exists(datei));
                edit->setText(datei);
                if (e->bbExportClick())
                    exportiert = e->LetzteDatei();
                e->reject();
            });
            druck->click();
            EXPECT_TRUE(export_.came());
        });
    EXPECT_EQ(exportiert, datei);
    EXPECT_TRUE(QFileInfo::exists(datei));
}

// Without a personnel number the expense window refuses every sort ("(368)"); "Name von"
// after "Name bis" and the dates the wrong way round are listed together.
TEST_F(CustomerWindows, BrackwellChecksThePersonnelNumbersForEverySort)
{
    exec(QStringLiteral("update KARTEN set PersonalNr = null"));
    TfoTagesprotokollFahrerBrackwell w;
    fuehreAus<TfoTagesprotokollFahrerBrackwell>(
        w, QStringLiteral("Fahrerschaublattdaten"), [&](TfoTagesprotokollFahrerBrackwell &f) {
            control<QComboBox>(&f, QStringLiteral("cbSortierung"))->setCurrentIndex(0);
            control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 4, 1));
            control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 31));
            EXPECT_FALSE(f.LeseDaten());
            const QStringList fehler = f.Fehlertexte();
            ASSERT_EQ(fehler.size(), 2) << fehler.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(368)")));
            EXPECT_TRUE(fehler[1].startsWith(QStringLiteral("(050)")));
        });
}

// The other-times window: the drive on the chart disc and the other time of group 2 in one
// row per day; "Man" and "Summe"; silver name and date cells; the print of type 35.
TEST_F(CustomerWindows, TennfeldJoinsOtherTimesAndPrintsTypeThirtyFive)
{
    TfoTagesprotokollFahrerTENNFELD w;
    fuehreAus<TfoTagesprotokollFahrerTENNFELD>(
        w, QStringLiteral("Alle Fahrerdaten"), [&](TfoTagesprotokollFahrerTENNFELD &f) {
            EXPECT_EQ(f.windowTitle(),
                      QStringLiteral("DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"));
            EXPECT_NE(f.findChild<QCheckBox *>(QStringLiteral("cbOptionEventsOhneKarte")), nullptr);
            EXPECT_FALSE(control<QCheckBox>(&f, QStringLiteral("cbDatum"))->isChecked());
            ASSERT_TRUE(f.LeseDaten());
            ASSERT_EQ(f.Tennfeld().Zeilen(), 2);
            THStringGrid *g = f.Grid();
            EXPECT_EQ(g->Cells(16, 0), QStringLiteral("SCH"));
            EXPECT_EQ(g->Cells(6, 1), QStringLiteral("08:00"));
            EXPECT_EQ(g->Cells(7, 1), QStringLiteral("23:59"));
            EXPECT_EQ(g->Cells(12, 1), QStringLiteral(" 3:00"));
            EXPECT_EQ(g->Cells(16, 1), QStringLiteral(" 8:00"));
            EXPECT_EQ(g->Cells(24, 1), QStringLiteral(" 8:00")); // "Man"
            EXPECT_EQ(g->Cells(25, 1), QStringLiteral("11:00")); // driving + group 2
            EXPECT_EQ(g->Cells(27, 1), QStringLiteral("D B-XY 5"));
            EXPECT_EQ(g->Cells(28, 1), QStringLiteral("NORD"));
            EXPECT_EQ(g->GetCell(0, 1)->Color, QColor(192, 192, 192));
            EXPECT_EQ(g->GetCell(4, 1)->Color, QColor(192, 192, 192));
            EXPECT_EQ(g->GetCell(0, 2)->Color, QColor(Qt::white));
            EXPECT_EQ(g->GetCell(4, 2)->Color, QColor(Qt::white));
            // The hand-over to report type 35, read back from the PDF.
            TDruckAuftrag auftrag;
            auftrag.DruckTyp = DruckTyp::TennfeldDayProtocol;
            auftrag.Grid = g;
            auftrag.Auswahl = BuildAuswahl(f.Protokoll().Selection(), {});
            auftrag.FormState = false;
            auto report = createReport(auftrag);
            ASSERT_TRUE(report);
            const QString text = pdfText(report->Generate());
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(text.contains(QStringLiteral("Alle Fahrerdaten")));
            EXPECT_TRUE(text.contains(
                QRegularExpression(QStringLiteral("02\\.03\\.2026\\s*\\S+\\s+08:00\\s+23:59"))));
            EXPECT_TRUE(text.contains(QStringLiteral("11:00")));
        });
}
