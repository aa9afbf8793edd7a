#include "fo_TagesprotokollFahrerMarvenna.h"

#include "ProgramDatabaseFixture.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "fo_Drucken.h"
#include "qr_Fahrerprotokolle.h"
#include "reportdocument.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "window_test_kit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using TestKit::control;

namespace {

TDateTime um(int d, int h, int m = 0)
{
    return EncodeDateTime(2027, 3, d, h, m);
}

/**
 * Driver Anna Alpha (8 hours a day, base salary 2500, route costs and bonus) in March 2027: a
 * chart disc on Tuesday the 2nd with driving 06:00-11:00 and work 11:00-13:30, a correction
 * entering driving 08:00-12:00 on the 4th, and the 19th a holiday of the region "D_TEST".
 */
class MarvennaWindow : public ProgramDatabaseTest
{
protected:
    void SetUp() override
    {
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES", "LOGBUCH",
                      "EDITDIGITALEDATEN", "REGION", "REGIONFEIERTAGE"});
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        exec(QStringLiteral("update KARTEN set PersonalNr = '100', Basisgehalt = 2500, "
                            "ArbeitsstundenTag = :A, StreckenkostenKZ = 1, BonusKZ = 1"),
             {8.0 / 24});
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart, GefKM, AusgewKM, Export6) values (7, 1, 1, 5, "
                            ":D, :B, :E, 1000, 120, 120, 0)"),
             {um(2, 0), um(2, 6), um(2, 13, 30)});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, GefKM) "
                            "values (1, 7, :B, :E, 3, 80)"),
             {um(2, 6), um(2, 11)});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, GefKM) "
                            "values (2, 7, :B, :E, 2, 0)"),
             {um(2, 11), um(2, 13, 30)});
        exec(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                            "Datum, Beginn, Ende, LfdNr, Typ, TypEdit, Herkunft) values (1, 1, "
                            "1, 1, :D, :B, :E, 0, 3, 3, 3)"),
             {um(4, 0), um(4, 8), um(4, 12)});
        exec(QStringLiteral("insert into REGION (ID, Sprachcode, Region, RegionBez, Aktiv) values "
                            "(1, 0, 'D_TEST', 'Testland', 1)"));
        exec(QStringLiteral("insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) "
                            "values (1, 1, 0, 3, 19, 1)"));
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    void fuehreAus(int stufe, const std::function<void(TfoTagesprotokollFahrerMarvenna &)> &act)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("lohn");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        TfoTagesprotokollFahrerMarvenna w(session);
        bool gelaufen = false;
        TestKit::ModalAnswer<TfoTagesprotokollFahrerMarvenna> antwort(
            [&](TfoTagesprotokollFahrerMarvenna *f) {
                auto *box = control<QComboBox>(f, QStringLiteral("cbHerkunft"));
                box->setCurrentIndex(box->findText(QStringLiteral("Alle Fahrerdaten")));
                control<QDateEdit>(f, QStringLiteral("edMonatJahr"))->setDate(QDate(2027, 3, 1));
                act(*f);
                gelaufen = true;
                f->reject();
            });
        w.Execute();
        EXPECT_TRUE(gelaufen);
    }

    /** Prints the list of the tab and gives the print type and the PDF's text. */
    std::pair<int, QString> drucke(TfoTagesprotokollFahrerMarvenna &f, int tab)
    {
        control<QTabWidget>(&f, QStringLiteral("rcListen"))->setCurrentIndex(tab);
        std::pair<int, QString> out{-1, {}};
        TestKit::ModalAnswer<TfoDrucken> antwort([&](TfoDrucken *d) {
            out.first = int(d->Order().DruckTyp);
            if (auto report = createReport(d->Order()))
                out.second = pdfText(report->Generate());
            d->reject();
        });
        control<QPushButton>(&f, QStringLiteral("bbDruck"))->click();
        EXPECT_TRUE(antwort.came());
        return out;
    }

    static QString pdfText(const ReportDocument &doc)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        if (!RenderReportPdf(doc, pdf))
            return {};
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

// The run reads the disc and the correction: one row per day of March in the monthly and the
// driver list, the disc day with its times and missing half hour, the correction's driving on
// the 4th, the holiday code on the 19th, rest days elsewhere; one accounting line with base
// salary and the route costs of the one day of at least 6 hours.
TEST_F(MarvennaWindow, BuildsTheThreeListsOfTheMonth)
{
    fuehreAus(9000, [&](TfoTagesprotokollFahrerMarvenna &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("DRO|VANA Monatsauswertung [04047]"));
        ASSERT_TRUE(f.LeseDaten());
        EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join('|').toStdString();
        THStringGrid *g = f.Grid();
        ASSERT_EQ(g->RowCount(), 32);
        EXPECT_EQ(g->Cells(5, 0), QStringLiteral("Arbeitstyp"));
        // The activity columns show their pictures: driving, work, availability, corrections,
        // and the night hours the night work's.
        const std::pair<int, QImage> bilder[] = {{9, Fahrerprotokoll::TaetigkeitsBild(3)},
                                                 {10, Fahrerprotokoll::TaetigkeitsBild(2)},
                                                 {11, Fahrerprotokoll::TaetigkeitsBild(1)},
                                                 {12, Fahrerprotokoll::TaetigkeitsBild(5)},
                                                 {13, Fahrerprotokoll::NachtBild(2)}};
        for (const auto &[spalte, bild] : bilder) {
            SCOPED_TRACE(spalte);
            ASSERT_NE(g->GetCell(spalte, 0)->Graphic, nullptr);
            EXPECT_EQ(*g->GetCell(spalte, 0)->Graphic, bild);
        }
        EXPECT_EQ(g->GetCell(8, 0)->Graphic, nullptr);
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Alpha"));
        EXPECT_EQ(g->Cells(5, 1), QStringLiteral("RS"));
        EXPECT_EQ(g->Cells(4, 2), QStringLiteral("02.03.2027"));
        EXPECT_EQ(g->Cells(5, 2), QStringLiteral("TN"));
        EXPECT_EQ(g->Cells(6, 2), QStringLiteral("06:00"));
        EXPECT_EQ(g->Cells(7, 2), QStringLiteral("13:30"));
        EXPECT_EQ(g->Cells(8, 2), QStringLiteral("07:30"));
        EXPECT_EQ(g->Cells(9, 2), QStringLiteral("05:00"));
        EXPECT_EQ(g->Cells(10, 2), QStringLiteral(" 02:30"));
        EXPECT_EQ(g->Cells(14, 2), QStringLiteral("08:00"));
        EXPECT_EQ(g->Cells(15, 2), QStringLiteral("-00:30"));
        EXPECT_EQ(g->Cells(18, 2), QStringLiteral("R"));
        EXPECT_EQ(g->Cells(5, 4), QStringLiteral("TN"));
        EXPECT_EQ(g->Cells(9, 4), QStringLiteral(" 04:00"));
        EXPECT_EQ(g->Cells(5, 19), QStringLiteral("JF"));
        EXPECT_EQ(g->Cells(5, 31), QStringLiteral("RS"));

        THStringGrid *fahrer = f.Fahrerliste();
        ASSERT_EQ(fahrer->RowCount(), 32);
        EXPECT_EQ(fahrer->Cells(6, 2), QStringLiteral("07:30"));
        EXPECT_EQ(fahrer->Cells(8, 2), QStringLiteral("R"));

        THStringGrid *b = f.Buchhaltungsliste();
        ASSERT_EQ(b->RowCount(), 4);
        EXPECT_EQ(b->Cells(14, 1), QStringLiteral("   39.60     73.53"));
        EXPECT_EQ(b->Cells(14, 2), QStringLiteral("   11hrs       12hrs"));
        EXPECT_EQ(b->Cells(0, 3), QStringLiteral("Alpha"));
        EXPECT_EQ(b->Cells(3, 3), QStringLiteral("03.2027"));
        EXPECT_EQ(b->Cells(4, 3), QStringLiteral("2500.00"));
        EXPECT_EQ(b->Cells(11, 3), QStringLiteral("3.25"));
        EXPECT_EQ(control<QTabWidget>(&f, QStringLiteral("rcDaten"))->currentIndex(), 1);
        EXPECT_TRUE(f.ProtokollZeilen().contains(QStringLiteral("Statistik")));
        if (!qEnvironmentVariableIsEmpty("DROVANA_GRAB"))
            f.grab().save(qEnvironmentVariable("DROVANA_GRAB"));
    });
}

// Each list prints as its report: the monthly list 27, the driver list 28, the accounting 29
// with the 28 rest days of 8 hours, the missing 0:30 + 4:00 and one day of route costs.
TEST_F(MarvennaWindow, PrintsTheListOfTheActiveTab)
{
    fuehreAus(9000, [&](TfoTagesprotokollFahrerMarvenna &f) {
        ASSERT_TRUE(f.LeseDaten());
        const auto monat = drucke(f, 0);
        EXPECT_EQ(monat.first, int(DruckTyp::MarvennaMonthlyList));
        EXPECT_TRUE(monat.second.contains(QStringLiteral("Alpha"))) << monat.second.toStdString();
        EXPECT_TRUE(monat.second.contains(QStringLiteral("07:30")));
        EXPECT_TRUE(monat.second.contains(QStringLiteral("JF")));
        const auto fahrer = drucke(f, 1);
        EXPECT_EQ(fahrer.first, int(DruckTyp::MarvennaDriverList));
        EXPECT_TRUE(fahrer.second.contains(QStringLiteral("07:30"))) << fahrer.second.toStdString();
        const auto buchhaltung = drucke(f, 2);
        EXPECT_EQ(buchhaltung.first, int(DruckTyp::MarvennaAccounting));
        EXPECT_TRUE(buchhaltung.second.contains(QStringLiteral("2500,00")))
            << buchhaltung.second.toStdString();
        EXPECT_TRUE(buchhaltung.second.contains(QStringLiteral("224:00")));
        EXPECT_TRUE(buchhaltung.second.contains(QStringLiteral("-04:30")));
        EXPECT_TRUE(buchhaltung.second.contains(QStringLiteral("3,25")))
            << buchhaltung.second.toStdString();
    });
}

// Below the administrator level neither the accounting list nor the settings item is offered;
// an administrator gets both.
TEST_F(MarvennaWindow, TheAccountingListIsForAdministrators)
{
    for (const int stufe : {8999, 9000}) {
        SCOPED_TRACE(stufe);
        fuehreAus(stufe, [&](TfoTagesprotokollFahrerMarvenna &f) {
            auto *listen = control<QTabWidget>(&f, QStringLiteral("rcListen"));
            EXPECT_EQ(listen->isTabVisible(2), stufe >= 9000);
            EXPECT_EQ(
                f.findChild<QAction *>(QStringLiteral("mmOptionenEinstellungen"))->isVisible(),
                stufe >= 9000);
        });
    }
}

// Without the corrections option the run asks whether the corrections of the month count; a
// yes ticks the option again. The protocol is saved as a text file.
TEST_F(MarvennaWindow, AsksForCorrectionsAndSavesTheProtocol)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("marvenna.log"));
    fuehreAus(100, [&](TfoTagesprotokollFahrerMarvenna &f) {
        auto *box = control<QCheckBox>(&f, QStringLiteral("cbShowEditDDD"));
        box->setChecked(false);
        ASSERT_TRUE(f.LeseDaten());
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(f.Grid()->Cells(9, 4), QStringLiteral(" 04:00"));
        f.pmProtokollSpeichernUnterClick(datei);
        f.pmProtokollSpeichernUnterClick(QStringLiteral("/nonexistent/dir/x.log"));
        EXPECT_TRUE(f.Fehlertexte().value(0).contains(QStringLiteral("/nonexistent/dir/x.log")));
    });
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Protokoll DRO|VANA Monatsauswertung [04047] vom ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nStatistik\n")));
}

// A month without data ends with (111) and print stays off.
TEST_F(MarvennaWindow, AnEmptyMonthHasNoRows)
{
    fuehreAus(9000, [&](TfoTagesprotokollFahrerMarvenna &f) {
        control<QDateEdit>(&f, QStringLiteral("edMonatJahr"))->setDate(QDate(2027, 5, 1));
        f.LeseDaten();
        EXPECT_TRUE(f.Fehlertexte().value(0).startsWith(QStringLiteral("(111)")));
        EXPECT_FALSE(control<QPushButton>(&f, QStringLiteral("bbDruck"))->isEnabled());
    });
}

// In local time a chart disc stored in UTC (23:30-00:30, local 00:30-01:30 on the 2nd) and an
// other time entered in local time on the 1st (23:40-23:55) meet out of order: the row of the
// 1st begins before the end of the driver's previous row. The run ends on the "Protokoll" tab,
// which names the driver, the row's begin and end, no chart disc and the overlap.
TEST_F(MarvennaWindow, AnOverlapWithThePreviousRowShowsTheProtocol)
{
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    {
        tuEinstellungen einstellungen(&m_db);
        TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(1, QStringLiteral("lohn"));
        rec.Ortszeit = true;
        einstellungen.SetEinstellungenAllgemein(rec);
        TRecZeitGruppen gruppen;
        gruppen.Gruppen[2].Name = QStringLiteral("Schulung");
        gruppen.Gruppen[2].Kuerzel = QStringLiteral("SCH");
        einstellungen.SetZeitGruppen(1, 0, gruppen);
    }
    exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
                        "Ende, Satzart, Export6) values (8, 1, 1, 5, :D, :B, :E, 1000, 0)"),
         {um(1, 0), um(1, 23, 30), um(2, 0, 30)});
    exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, GefKM) "
                        "values (3, 8, :B, :E, 3, 40)"),
         {um(1, 23, 30), um(2, 0, 30)});
    exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                        "Beginn, Ende, ID_ArchivDatei) values (1, 1, 400, 1, 0, :D, :B, :E, 0)"),
         {um(1, 0), um(1, 0), um(1, 0) + EndOfDayTime()});
    exec(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, Ende, "
                        "Zeitgruppe) values (1, 1, 1, :D, :B, :E, 2)"),
         {um(1, 0), um(1, 23, 40), um(1, 23, 55)});
    fuehreAus(9000, [&](TfoTagesprotokollFahrerMarvenna &f) {
        ASSERT_TRUE(f.LeseDaten());
        EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join('|').toStdString();
        auto *daten = control<QTabWidget>(&f, QStringLiteral("rcDaten"));
        EXPECT_EQ(daten->tabText(daten->currentIndex()), QStringLiteral("Protokoll"));
        EXPECT_EQ(daten->currentWidget()->objectName(), QStringLiteral("rsProtokoll"));
        const QStringList zeilen = f.ProtokollZeilen();
        QStringList ueber;
        for (const QString &z : zeilen)
            if (z.startsWith(QStringLiteral("  => ")))
                ueber << z;
        ASSERT_EQ(ueber.size(), 1) << zeilen.join('\n').toStdString();
        EXPECT_TRUE(ueber[0].startsWith(QStringLiteral("  => Alpha ")));
        EXPECT_TRUE(ueber[0].contains(QStringLiteral("01.03.2027 23:40")));
        EXPECT_TRUE(ueber[0].contains(QStringLiteral("01.03.2027 23:55")));
        EXPECT_TRUE(ueber[0].contains(QStringLiteral(" Nein ")));
        EXPECT_TRUE(ueber[0].endsWith(QStringLiteral("Zeitüberschneidung !")));
        // The closing line of 160 "=" follows the overlap lines, before the end time.
        const int ende = int(zeilen.indexOf(QRegularExpression(QStringLiteral("- Ende +: .*"))));
        ASSERT_GT(ende, 0);
        EXPECT_EQ(zeilen[ende - 1], QStringLiteral("  ") + QString(160, QLatin1Char('=')));
    });
}

// Without an overlap the run ends on the data tab.
TEST_F(MarvennaWindow, WithoutAnOverlapTheDataTabShows)
{
    fuehreAus(9000, [&](TfoTagesprotokollFahrerMarvenna &f) {
        ASSERT_TRUE(f.LeseDaten());
        auto *daten = control<QTabWidget>(&f, QStringLiteral("rcDaten"));
        EXPECT_NE(daten->currentWidget()->objectName(), QStringLiteral("rsProtokoll"));
        for (const QString &z : f.ProtokollZeilen())
            EXPECT_FALSE(z.contains(QStringLiteral("Zeitüberschneidung")));
    });
}
