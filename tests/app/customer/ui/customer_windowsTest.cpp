/*
 * Drives the customer day protocol windows and the workbook export the way a user does, against a
 * small database that is built anew for each test. SetUp stores one driver with a drive over
 * midnight and an other time on the same day; the tests open a window, load with LeseDaten and
 * compare grid cells, status panels, error texts, prints or written files. Windows run modally, so
 * the checks sit in callbacks of TestKit::ModalAnswer that must be registered before the call that
 * opens the window and must close it at the end. Message boxes are answered by m_answers, which
 * says Yes unless a test sets something else.
 */
#include "fo_DatenExportBrackwell.h"
#include "fo_TagesprotokollFahrerBrackwell.h"
#include "fo_TagesprotokollFahrerKolmar.h"
#include "fo_TagesprotokollFahrerMarvenna.h"
#include "fo_TagesprotokollFahrerTennfeld.h"

#include "C1080C.h"
#include "ProgramDatabaseFixture.h"
#include "c1030c.h"
#include "card_address_windows.h"
#include "customer_protocol.h"
#include "fo_AbsDatenExport.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_KartenUebersicht.h"
#include "reportdocument.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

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
        // A fatal failure inside openDatabase leaves that helper only, so it is asked for here
        // before any statement runs against a database that may not be ready.
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        // Has no where clause and so reaches every card present at this point; a card that a test
        // inserts later brings its own values.
        exec(QStringLiteral("update KARTEN set PersonalNr = 'P-100', Gruppe1 = 'NORD'"));
        // Monday 2026-03-02: driving 21:00 to 23:00 on vehicle B-XY 5, then to 01:00.
        const TDateTime tag = EncodeDateTime(2026, 3, 2);
        // 25 hours after the start of the day is 01:00 on 3 March, so the chart disc runs from
        // 06:00 over midnight.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 6.0 / 24, tag + 25.0 / 24});
        // A single event of four hours. The windows split it at midnight into 3:00 on 2 March and
        // 1:00 on 3 March, which explains the two rows the tests expect.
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
        // The index matches the Zeitgruppe 2 of the other time inserted above; its short name
        // reappears as a column heading in the Tennfeld window.
        gruppen.Gruppen[2].Name = QStringLiteral("Schulung");
        gruppen.Gruppen[2].Kuerzel = QStringLiteral("SCH");
        tuEinstellungen(&m_db).SetZeitGruppen(1, 0, gruppen);
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        // Takes the message answers away before the base class tears down its part, in the reverse
        // order of SetUp.
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    /** The session of the dispatcher; the serial number keys the saved state. */
    static WindowSession disponent()
    {
        // User and serial number are the same on every call, so a window opened later finds what
        // an earlier one has saved.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        return session;
    }

    /**
     * Runs the window as its menu entry does (Execute, modal) and acts on it once it shows,
     * with the origin given chosen; the window is closed afterwards.
     */
    template <typename T>
    void fuehreAus(T &w, const QString &herkunft, const std::function<void(T &)> &act)
    {
        // Proves that the callback ran. Were the window never to show, the checks inside act would
        // be skipped without a word and the test would pass.
        bool gelaufen = false;
        TestKit::ModalAnswer<T> antwort([&](T *fenster) {
            auto *box = control<QComboBox>(fenster, QStringLiteral("cbHerkunft"));
            const int index = box->findText(herkunft);
            // An EXPECT on purpose: an ASSERT would leave the callback before reject() and the
            // modal window would stay open.
            EXPECT_GE(index, 0) << herkunft.toStdString();
            box->setCurrentIndex(index);
            // An ASSERT that fails within act returns from act alone, so the window is still
            // closed below.
            act(*fenster);
            gelaufen = true;
            fenster->reject();
        });
        w.Execute();
        EXPECT_TRUE(gelaufen);
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

// Gives an empty text when rendering or pdftotext fails, so the callers' checks for expected words
// then fail too.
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

// The customer day protocols keep their period and the card-list switch per user.
TEST_F(CustomerWindows, TheCustomerDayProtocolsKeepTheirPeriodPerUser)
{
    // The null pointer carries nothing but the window type and is never dereferenced. The result
    // is a factory that builds a new window at each call, so a value that comes back must have
    // been saved in between.
    const auto oeffne = [](auto *muster) {
        return []() -> std::unique_ptr<QWidget> {
            using Fenster = std::remove_pointer_t<decltype(muster)>;
            return std::make_unique<Fenster>(disponent());
        };
    };
    // The cast holds because all factories in the table build windows derived from TfoAbsBasis.
    const auto ausfuehren = [](QWidget &w) { static_cast<TfoAbsBasis &>(w).Execute(); };
    const QString datum = QStringLiteral("cbDatum"), von = QStringLiteral("edDatumVon"),
                  bis = QStringLiteral("edDatumBis"), karten = QStringLiteral("cbKartenAuswahl");
    const struct
    {
        const char *fenster;
        std::function<std::unique_ptr<QWidget>()> oeffnen;
        // Names the controls whose value must come back unchanged. Dates that a window moves to a
        // month's limit are left out here and checked through zeitraum.
        QStringList steuerelemente;
    } faelle[] = {
        // Brackwell's period snaps to whole months (below); Kolmar always reads a period.
        {"Brackwell",
         oeffne(static_cast<TfoTagesprotokollFahrerBrackwell *>(nullptr)),
         {datum, karten}},
        {"Kolmar",
         oeffne(static_cast<TfoTagesprotokollFahrerKolmar *>(nullptr)),
         {von, bis, karten}},
        {"Marvenna",
         oeffne(static_cast<TfoTagesprotokollFahrerMarvenna *>(nullptr)),
         {datum, von, bis, karten}},
        // Tennfeld's "von" snaps to the first of a month (below).
        {"Tennfeld",
         oeffne(static_cast<TfoTagesprotokollFahrerTENNFELD *>(nullptr)),
         {datum, bis, karten}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fenster);
        const QStringList nichtBehalten =
            TestKit::controlsNotKept(f.oeffnen, f.steuerelemente, ausfuehren);
        EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
    }
    // Brackwell keeps its period as whole months: 15 March to 20 April comes back as 1 March to
    // 30 April 2025; Tennfeld's comes back from 1 March to 20 April.
    const auto zeitraum = [](auto *muster, const char *name, const QDate &bisErwartet) {
        using Fenster = std::remove_pointer_t<decltype(muster)>;
        SCOPED_TRACE(name);
        {
            // The inner block destroys the first window before the second is built, so the dates
            // read later can't come from an object that is still alive.
            Fenster w(disponent());
            TestKit::ModalAnswer<Fenster> setzen([](Fenster *f) {
                control<QDateEdit>(f, QStringLiteral("edDatumVon"))->setDate(QDate(2025, 3, 15));
                control<QDateEdit>(f, QStringLiteral("edDatumBis"))->setDate(QDate(2025, 4, 20));
                f->close();
            });
            w.Execute();
        }
        Fenster w(disponent());
        // Both start as invalid dates, so the comparisons fail if the second callback never runs.
        QDate vonDatum, bisDatum;
        TestKit::ModalAnswer<Fenster> lesen([&](Fenster *f) {
            vonDatum = control<QDateEdit>(f, QStringLiteral("edDatumVon"))->date();
            bisDatum = control<QDateEdit>(f, QStringLiteral("edDatumBis"))->date();
            f->close();
        });
        w.Execute();
        EXPECT_EQ(vonDatum, QDate(2025, 3, 1));
        EXPECT_EQ(bisDatum, bisErwartet);
    };
    zeitraum(static_cast<TfoTagesprotokollFahrerBrackwell *>(nullptr), "Brackwell",
             QDate(2025, 4, 30));
    zeitraum(static_cast<TfoTagesprotokollFahrerTENNFELD *>(nullptr), "Tennfeld",
             QDate(2025, 4, 20));
}

// The expense window: the night drive on the chart disc gives the night columns in hundredths,
// split at midnight; the output opens the workbook export, which writes the file.
TEST_F(CustomerWindows, BrackwellReadsTheDaysAndExportsTheWorkbook)
{
    TfoTagesprotokollFahrerBrackwell w(disponent());
    // Lives outside the callback because the file is looked for once more after the window has
    // closed.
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
            // setDate doesn't emit editingFinished, and the window snaps its period on that
            // signal; the test therefore fires it by hand, after both dates are set.
            QMetaObject::invokeMethod(control<QDateEdit>(&f, QStringLiteral("edDatumVon")),
                                      "editingFinished");
            EXPECT_EQ(control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->date(),
                      QDate(2026, 3, 1));
            EXPECT_EQ(control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->date(),
                      QDate(2026, 3, 31));
            ASSERT_TRUE(f.LeseDaten());
            // Row 1 is 2 March up to midnight and row 2 is the hour after it. The cell checks
            // below rely on there being exactly these two.
            ASSERT_EQ(f.Brackwell().Zeilen(), 2);
            THStringGrid *g = f.Grid();
            EXPECT_EQ(g->Cells(0, 1), QStringLiteral("P-100"));
            // The part before midnight is shown as ending at 23:59, yet its duration in the next
            // check counts as full three hours.
            EXPECT_EQ(g->Cells(7, 1), QStringLiteral("23:59"));
            EXPECT_EQ(g->Cells(11, 1), QStringLiteral(" 3:00")); // LZ 20:00-06:00, 21-24
            EXPECT_EQ(g->Cells(11, 2), QStringLiteral(" 1:00"));
            EXPECT_EQ(g->Cells(16, 2), QStringLiteral(" 1:00")); // continued after midnight
            EXPECT_EQ(g->Cells(17, 2), QStringLiteral(" 0:00"));
            EXPECT_TRUE(druck->isEnabled());
            // Registered before the click, because the click opens the export dialog modally and
            // returns once that dialog has closed.
            TestKit::ModalAnswer<TfoDatenExportBrackwell> export_([&](TfoDatenExportBrackwell *e) {
                EXPECT_EQ(e->windowTitle(), QStringLiteral("DRO|VANA Datenexport Excel [04910]"));
                auto *edit = control<QLineEdit>(e, QStringLiteral("edAusgabedatei"));
                EXPECT_TRUE(edit->text().endsWith(QStringLiteral("Spesenauswertung.xlsx")))
                    << edit->text().toStdString();
                edit->setText(QString());
                // An empty file name is refused with (086) and nothing is written. The dialog
                // stays usable, so the same one then exports under a proper name.
                EXPECT_FALSE(e->bbExportClick());
                EXPECT_TRUE(e->Fehlertexte().value(0).startsWith(QStringLiteral("(086)")));
                EXPECT_FALSE(QFileInfo::exists(datei));
                edit->setText(datei);
                // The name is taken on success alone; after a failed export it stays empty and the
                // comparison at the end of the test fails.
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
    // Runs before the window loads, so the driver is still found but has no number.
    exec(QStringLiteral("update KARTEN set PersonalNr = null"));
    TfoTagesprotokollFahrerBrackwell w(disponent());
    fuehreAus<TfoTagesprotokollFahrerBrackwell>(
        w, QStringLiteral("Fahrerschaublattdaten"), [&](TfoTagesprotokollFahrerBrackwell &f) {
            control<QComboBox>(&f, QStringLiteral("cbSortierung"))->setCurrentIndex(0);
            // The two dates already lie on the first and last day of a month, so snapping to whole
            // months can't put them in order.
            control<QDateEdit>(&f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 4, 1));
            control<QDateEdit>(&f, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 31));
            EXPECT_FALSE(f.LeseDaten());
            const QStringList fehler = f.Fehlertexte();
            // Checking goes on after the first error: the missing number comes first, the reversed
            // period second. The size is asserted because both entries are read by index below.
            ASSERT_EQ(fehler.size(), 2) << fehler.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(368)")));
            EXPECT_TRUE(fehler[1].startsWith(QStringLiteral("(050)")));
        });
}

// The other-times window: the drive on the chart disc and the other time of group 2 in one
// row per day; "Man" and "Summe"; silver name and date cells; the print of type 35.
TEST_F(CustomerWindows, TennfeldJoinsOtherTimesAndPrintsTypeThirtyFive)
{
    TfoTagesprotokollFahrerTENNFELD w(disponent());
    fuehreAus<TfoTagesprotokollFahrerTENNFELD>(
        w, QStringLiteral("Alle Fahrerdaten"), [&](TfoTagesprotokollFahrerTENNFELD &f) {
            EXPECT_EQ(f.windowTitle(),
                      QStringLiteral("DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"));
            EXPECT_NE(f.findChild<QCheckBox *>(QStringLiteral("cbOptionEventsOhneKarte")), nullptr);
            EXPECT_FALSE(control<QCheckBox>(&f, QStringLiteral("cbDatum"))->isChecked());
            ASSERT_TRUE(f.LeseDaten());
            ASSERT_EQ(f.Tennfeld().Zeilen(), 2);
            THStringGrid *g = f.Grid();
            // Row 0 holds the headings; the text is the short name that SetUp gave to group 2.
            EXPECT_EQ(g->Cells(16, 0), QStringLiteral("SCH"));
            // The row spans both sources: it begins with the other time at 08:00, not with the
            // drive at 21:00, and ends where the drive is cut at midnight.
            EXPECT_EQ(g->Cells(6, 1), QStringLiteral("08:00"));
            EXPECT_EQ(g->Cells(7, 1), QStringLiteral("23:59"));
            EXPECT_EQ(g->Cells(12, 1), QStringLiteral(" 3:00"));
            EXPECT_EQ(g->Cells(16, 1), QStringLiteral(" 8:00"));
            EXPECT_EQ(g->Cells(24, 1), QStringLiteral(" 8:00")); // "Man"
            // 3:00 of driving before midnight plus 8:00 of group 2; the hour after midnight
            // belongs to row 2.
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
            // The grid belongs to the window, so the report has to be generated here, while the
            // window still exists.
            auftrag.Grid = g;
            // Carries the window's selection into the print; the origin "Alle Fahrerdaten" is
            // looked for in the PDF text below.
            auftrag.Auswahl = BuildAuswahl(f.Protokoll().Selection(), {});
            auftrag.FormState = false;
            auto report = createReport(auftrag);
            ASSERT_TRUE(report);
            const QString text = pdfText(report->Generate());
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(text.contains(QStringLiteral("Alle Fahrerdaten")));
            // The spacing is left open because the layout pads the columns; \S+ stands for the one
            // text between the date and the begin.
            EXPECT_TRUE(text.contains(
                QRegularExpression(QStringLiteral("02\\.03\\.2026\\s*\\S+\\s+08:00\\s+23:59"))));
            EXPECT_TRUE(text.contains(QStringLiteral("11:00")));
        });
}

// The other-times window's status bar: six panels with the window's widths; the time basis, the
// record count and the run's time after a load.
TEST_F(CustomerWindows, TennfeldShowsSixStatusPanels)
{
    TfoTagesprotokollFahrerTENNFELD w(disponent());
    fuehreAus<TfoTagesprotokollFahrerTENNFELD>(
        w, QStringLiteral("Alle Fahrerdaten"), [&](TfoTagesprotokollFahrerTENNFELD &f) {
            ASSERT_TRUE(f.LeseDaten());
            // The index of a panel rests on the order in which the labels are children of the
            // status bar. A further label in the bar would shift every check below.
            const QList<QLabel *> panels =
                control<QStatusBar>(&f, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
            ASSERT_EQ(panels.size(), 6);
            // Panel 4 is 55 wide unless the font needs more for the run's time.
            const int breiten[] = {130, 150, 150, std::max(55, panels[4]->width()), 50};
            const bool zentriert[] = {true, true, false, true, false};
            for (int i = 1; i < 6; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(panels[i]->width(), breiten[i - 1]);
                EXPECT_EQ(panels[i]->alignment().testFlag(Qt::AlignHCenter), zentriert[i - 1]);
            }
            // Panel 0 takes what the others leave.
            f.resize(1000, 700);
            // Lets the layout act on the new size before the width of panel 0 is read.
            QApplication::processEvents();
            // 535 is the sum of the fixed widths, 130+150+150+55+50; another 80 is allowed for
            // margins, gaps and a wider panel 4, so panel 0 must exceed 385.
            EXPECT_GT(panels[0]->width(), 1000 - 535 - 80);
            EXPECT_EQ(panels[1]->text(), QStringLiteral("Zeiten in UTC-Zeit"));
            EXPECT_EQ(panels[2]->text(), QStringLiteral("2 Datensätze selektiert"));
            EXPECT_TRUE(panels[3]->text().isEmpty());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                            .match(panels[4]->text())
                            .hasMatch())
                << panels[4]->text().toStdString();
            // The run's time fits its panel.
            EXPECT_LE(panels[4]->fontMetrics().horizontalAdvance(panels[4]->text()),
                      panels[4]->contentsRect().width());
            // Saves a picture of the window when the variable holds a file name. It checks nothing
            // and is skipped when the variable is unset or empty.
            if (!qEnvironmentVariableIsEmpty("DROVANA_GRAB"))
                f.grab().save(qEnvironmentVariable("DROVANA_GRAB"));
        });
}

// The reading is told in the coloured status panel of the selection page, not in the status
// bar's hint panel; only the windows with a jump list show "Anzeigen ab".
TEST_F(CustomerWindows, TheStatusPanelTellsTheReadingAndOnlyJumpingWindowsShowTheJumpList)
{
    const auto pruefe = [](DriverProtocolWindow &f, bool sprungliste) {
        auto *status = control<QLabel>(&f, QStringLiteral("paStatus"));
        EXPECT_TRUE(control<QWidget>(&f, QStringLiteral("rsAuswahl"))->isAncestorOf(status));
        // Ends this lambda alone on failure; the windows after it are still checked.
        ASSERT_TRUE(f.LeseDaten());
        EXPECT_EQ(status->text(), QStringLiteral("Dateneinlesen beendet!"));
        // Grabs the painted label, so the colour that shows is tested. The pixel lies close to the
        // corner, away from the text.
        EXPECT_EQ(status->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
        const QList<QLabel *> panels =
            control<QStatusBar>(&f, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
        ASSERT_GE(panels.size(), 3);
        EXPECT_TRUE(panels[0]->text().isEmpty()) << panels[0]->text().toStdString();
        // isHidden reports whether the widget itself was hidden. isVisible would also be false
        // when a parent or its tab page isn't showing, and so couldn't tell the two cases apart.
        EXPECT_EQ(!control<QWidget>(&f, QStringLiteral("paAnzeigen"))->isHidden(), sprungliste);
    };
    {
        SCOPED_TRACE("Brackwell");
        TfoTagesprotokollFahrerBrackwell w(disponent());
        fuehreAus<TfoTagesprotokollFahrerBrackwell>(
            w, QStringLiteral("Alle Fahrerdaten"),
            [&](TfoTagesprotokollFahrerBrackwell &f) { pruefe(f, false); });
    }
    {
        SCOPED_TRACE("Marvenna");
        TfoTagesprotokollFahrerMarvenna w(disponent());
        fuehreAus<TfoTagesprotokollFahrerMarvenna>(
            w, QStringLiteral("Alle Fahrerdaten"),
            [&](TfoTagesprotokollFahrerMarvenna &f) { pruefe(f, true); });
    }
    {
        SCOPED_TRACE("Tennfeld");
        TfoTagesprotokollFahrerTENNFELD w(disponent());
        fuehreAus<TfoTagesprotokollFahrerTENNFELD>(
            w, QStringLiteral("Alle Fahrerdaten"),
            [&](TfoTagesprotokollFahrerTENNFELD &f) { pruefe(f, true); });
    }
    {
        SCOPED_TRACE("Kolmar");
        TfoTagesprotokollFahrerKolmar w(disponent());
        // Kolmar is merely shown, without a reading, so it doesn't go through pruefe.
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(control<QWidget>(&w, QStringLiteral("paAnzeigen"))->isHidden());
    }
}

// "Abbrechen" during a run asks (137): answered No the run goes on and shows its rows; answered
// Yes it ends with (067) and no output.
TEST_F(CustomerWindows, CancelAsksAndEndsTheRunOnlyWhenConfirmed)
{
    for (const int antwort : {mrNo, mrYes}) {
        SCOPED_TRACE(antwort);
        // A new window for each answer, so rows or errors of the first run can't colour the
        // second.
        TfoTagesprotokollFahrerTENNFELD w(disponent());
        fuehreAus<TfoTagesprotokollFahrerTENNFELD>(
            w, QStringLiteral("Alle Fahrerdaten"), [&](TfoTagesprotokollFahrerTENNFELD &f) {
                auto *abbruch = control<QPushButton>(&f, QStringLiteral("bbAbbruch"));
                // The load calls this while it is running, so the click on cancel arrives in the
                // middle of LeseDaten. The callback refers to variables of this lambda, so no load
                // may run once the lambda has returned.
                f.Protokoll().Progress = [&](int, int) {
                    m_answers->setAnswer(antwort);
                    if (abbruch->isEnabled())
                        abbruch->click();
                };
                // Drops earlier messages, so that the first number recorded afterwards is the
                // question about cancelling.
                m_answers->clear();
                f.LeseDaten();
                ASSERT_FALSE(m_answers->texts().isEmpty());
                // Looks at the first question and not at the count, because after a No each
                // further progress call can ask again.
                EXPECT_EQ(m_answers->numbers().front(), 137);
                const bool druck = control<QPushButton>(&f, QStringLiteral("bbDruck"))->isEnabled();
                if (antwort == mrNo) {
                    EXPECT_EQ(f.Tennfeld().Zeilen(), 2);
                    EXPECT_TRUE(druck);
                    EXPECT_FALSE(f.Fehlertexte().join(QString()).contains(QStringLiteral("(067)")));
                } else {
                    // The message about the cancelled run must be the last in the list, whatever
                    // was reported before it.
                    EXPECT_TRUE(f.Fehlertexte()
                                    .value(f.Fehlertexte().size() - 1)
                                    .startsWith(QStringLiteral("(067)")));
                    EXPECT_FALSE(druck);
                }
                // Restores the answer of SetUp for the closing of the window and for the next turn
                // of the loop.
                m_answers->setAnswer(mrYes);
            });
    }
}

namespace {

/** Takes the files the dialog hands to the desktop instead of opening them. */
class DesktopFaenger : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
public Q_SLOTS:
    // QDesktopServices finds this method by the name passed to setUrlHandler, so it has to remain
    // a slot with this signature, and the class needs the moc file included further down.
    void openUrl(const QUrl &url) { Geoeffnet << url; }
};

} // namespace

// From 10001 rows on the export asks (173) with the count first; No writes nothing. "Datei
// anzeigen" writes a temporary workbook, leaves the output file alone and opens the workbook
// with the desktop's program.
TEST_F(CustomerWindows, WorkbookDialogAsksForLargeExportsAndShowsTheFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("gross.xlsx"));
    THStringGrid grid;
    grid.SetRowCount(10001);
    DesktopFaenger faenger;
    // The handler holds for the whole process, not for this test alone, and points to a local
    // object; it is taken back at the end of the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &faenger, "openUrl");
    struct Fall
    {
        // The question depends on this number exactly as set on the grid: 10001 asks, 10000
        // doesn't.
        int Zeilen;
        int Antwort;
        bool Anzeigen;
        bool Frage;
        // Means that the export reports success. With Anzeigen it does so as well, though the
        // workbook is then a temporary one and not the named file.
        bool Geschrieben;
    } const faelle[] = {
        {10001, mrNo, false, true, false},
        {10001, mrYes, false, true, true},
        {10000, mrNo, false, false, true},
        {2, mrNo, true, false, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Zeilen);
        SCOPED_TRACE(fall.Anzeigen);
        // The second and third case write this file; without removing it, the check for its
        // existence would see the result of an earlier turn.
        QFile::remove(datei);
        faenger.Geoeffnet.clear();
        grid.SetRowCount(fall.Zeilen);
        // In the third and fourth case the answer is No although no question is expected: were one
        // asked after all, the export would be refused and the result would differ.
        m_answers->setAnswer(fall.Antwort);
        m_answers->clear();
        TfoDatenExportBrackwell e(WindowSession{}, &grid, 0, EncodeDateTime(2026, 3, 31), 2,
                                  QStringLiteral("Spesenauswertung.xlsx"));
        // Filled in before the box is ticked, because ticking it disables the field.
        control<QLineEdit>(&e, QStringLiteral("edAusgabedatei"))->setText(datei);
        auto *anzeigen = control<QCheckBox>(&e, QStringLiteral("cbDateiAnzeigen"));
        anzeigen->setChecked(fall.Anzeigen);
        EXPECT_EQ(control<QLineEdit>(&e, QStringLiteral("edAusgabedatei"))->isEnabled(),
                  !fall.Anzeigen);
        EXPECT_EQ(e.bbExportClick(), fall.Geschrieben);
        if (fall.Frage) {
            ASSERT_EQ(m_answers->numbers(), QList<int>{173});
            EXPECT_TRUE(m_answers->texts().front().contains(QStringLiteral("10001 Datensätze")))
                << m_answers->texts().front().toStdString();
        } else {
            EXPECT_TRUE(m_answers->texts().isEmpty());
        }
        // In the last case the export succeeds and the named file must still be absent, as it was
        // removed at the start of the turn.
        EXPECT_EQ(QFileInfo::exists(datei), fall.Geschrieben && !fall.Anzeigen);
        if (fall.Anzeigen) {
            ASSERT_EQ(faenger.Geoeffnet.size(), 1);
            const QString temp = faenger.Geoeffnet.front().toLocalFile();
            EXPECT_EQ(temp, e.LetzteDatei());
            EXPECT_TRUE(QFileInfo(temp).fileName().endsWith(QStringLiteral(".xlsx")));
            EXPECT_TRUE(QFileInfo::exists(temp));
            // The temporary workbook is left for the desktop's program to read, so the test has to
            // delete it itself.
            QFile::remove(temp);
        } else {
            EXPECT_TRUE(faenger.Geoeffnet.isEmpty());
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// The name and card-number pickers open the card overview; the chosen card fills the combo.
TEST_F(CustomerWindows, ThePickersChooseADriverInTheCardOverview)
{
    // A second driver whose name and number differ from the first, so that the combo can show
    // which card was taken over.
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, PublicKarte, "
                        "PersonalNr) values (2, 1, 1, 13, 'DF2', 'DF2', 'Beta', 'Bernd', "
                        "'BETABERND', 1, 'P-200')"));
    // The insert above leaves this column out; the update gives both cards the same value before
    // the overview reads them.
    exec(QStringLiteral("update KARTEN set ArchivKarte = 0"));
    // Creates further tables that SetUp doesn't open; this has to happen before the overview is
    // shown.
    for (const char *t : {"TAGEDATEIENREF", "WHITELISTAUTOIMPORT", "KARTENFAHRERINFO", "LOGBUCH",
                          "EDITFSDETAILDATEN"})
        exec(findTable(QString::fromLatin1(t))->CreateSQL);
    WindowRegistry registry;
    // Makes the card overview known to the registry, which has to be done before a picker is
    // clicked.
    RegisterCardAndAddressWindows(registry);
    tuMandant mandant(&m_db);
    mandant.InitSatz();
    // Matches the Mandant column of the card inserted above.
    mandant.Rec.Mandant = 1;
    WindowSession session = disponent();
    // The session keeps a bare pointer. As mandant is declared before the window, it is destroyed
    // after it.
    session.Mandant = &mandant;
    TfoTagesprotokollFahrerBrackwell w(session);
    fuehreAus<TfoTagesprotokollFahrerBrackwell>(
        w, QStringLiteral("Fahrerschaublattdaten"), [&](TfoTagesprotokollFahrerBrackwell &f) {
            // Both boxes are ticked first; that the pickers can then be used is asserted in the
            // loop.
            for (const char *name : {"cbName", "cbKartenNr"})
                control<QCheckBox>(&f, QString::fromLatin1(name))->setChecked(true);
            struct Fall
            {
                // One case takes the upper limit of the names and the other the lower limit of the
                // card numbers, so both fields and both ends occur.
                const char *Knopf, *Combo, *Erwartet;
            } const faelle[] = {{"sbNameBis", "cbNameBis", "Beta"},
                                {"sbKartenNrVon", "cbKartenNrVon", "DF2"}};
            for (const Fall &fall : faelle) {
                SCOPED_TRACE(fall.Knopf);
                auto *knopf = control<QToolButton>(&f, QString::fromLatin1(fall.Knopf));
                ASSERT_TRUE(knopf->isEnabled());
                bool gezeigt = false;
                TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *u) {
                    gezeigt = true;
                    auto *grid = control<THDBGrid>(u, QStringLiteral("dgDaten"));
                    // Finds the column by its field name and the row by the trimmed card number,
                    // so neither the order of the columns nor the sorting matters.
                    for (int c = 0; c < u->dsDaten->columnCount(); ++c)
                        if (grid->FieldName(c).compare(QLatin1String("KARTENNUMMER"),
                                                       Qt::CaseInsensitive) == 0)
                            for (int r = 0; r < u->dsDaten->rowCount(); ++r)
                                if (u->dsDaten->data(u->dsDaten->index(r, c), Qt::DisplayRole)
                                        .toString()
                                        .trimmed() == QLatin1String("DF2"))
                                    grid->setCurrentIndex(u->dsDaten->index(r, c));
                    control<QPushButton>(u, QStringLiteral("bbUebernahme"))->click();
                    // Taking over a card should close the overview. If it is still open, the
                    // failure is reported with row count and errors, and reject() ends the modal
                    // run that would otherwise never return.
                    if (u->isVisible()) {
                        ADD_FAILURE()
                            << "the overview stays open, rows " << u->dsDaten->rowCount() << ": "
                            << u->Fehlertexte().join(QLatin1Char('|')).toStdString();
                        u->reject();
                    }
                });
                knopf->click();
                EXPECT_TRUE(gezeigt);
                // Read straight after the click, which returns once the overview has closed. The
                // test asks for the name or number within the text, as the entry may hold more
                // than that.
                EXPECT_TRUE(control<QComboBox>(&f, QString::fromLatin1(fall.Combo))
                                ->currentText()
                                .contains(QString::fromLatin1(fall.Erwartet)))
                    << control<QComboBox>(&f, QString::fromLatin1(fall.Combo))
                           ->currentText()
                           .toStdString();
            }
        });
}

#include "customer_windowsTest.moc"

// Without the structure administration "Daten exportieren" is offered from level 5000 on, in
// every customer day protocol.
TEST_F(CustomerWindows, TheExportNeedsLevelFiveThousand)
{
    const auto pruefe = [this](auto *muster, const char *name) {
        using Fenster = std::remove_pointer_t<decltype(muster)>;
        // The two values on either side of the limit: 4999 must open nothing and 5000 must open
        // the dialog.
        for (const int stufe : {4999, 5000}) {
            SCOPED_TRACE(testing::Message() << name << " " << stufe);
            WindowSession session = disponent();
            // Set before the window is built, since the window receives the session in its
            // constructor.
            session.RecBenutzer.Stufe = stufe;
            Fenster w(session);
            // Shown without Execute, so control comes back here and the action can be triggered
            // directly.
            w.show();
            bool exportiert = false;
            // Waits for the common base class, so the same check serves whichever export dialog a
            // window opens.
            TestKit::ModalAnswer<TfoAbsDatenExport> export_([&](TfoAbsDatenExport *e) {
                exportiert = true;
                e->reject();
            });
            auto *eintrag = w.template findChild<QAction *>(QStringLiteral("pmDatenexport"));
            // The action has to exist at both levels, so a missing menu entry can't pass for a
            // refused export.
            ASSERT_NE(eintrag, nullptr);
            eintrag->trigger();
            // Gives a dialog that opens with a delay the chance to appear before the flag is read.
            QApplication::processEvents();
            EXPECT_EQ(exportiert, stufe >= 5000);
        }
    };
    pruefe(static_cast<TfoTagesprotokollFahrerBrackwell *>(nullptr), "Brackwell");
    pruefe(static_cast<TfoTagesprotokollFahrerKolmar *>(nullptr), "Kolmar");
    pruefe(static_cast<TfoTagesprotokollFahrerMarvenna *>(nullptr), "Marvenna");
    pruefe(static_cast<TfoTagesprotokollFahrerTENNFELD *>(nullptr), "Tennfeld");
}

// A date typed into "von" goes to the first day of its month in the Brackwell and the Tennfeld
// windows; "bis" goes to the month's last day in the Brackwell window only.
TEST_F(CustomerWindows, VonGoesToTheFirstDayOfItsMonth)
{
    const auto pruefe = [this](auto *muster, const char *name, const QDate &bisErwartet) {
        using Fenster = std::remove_pointer_t<decltype(muster)>;
        SCOPED_TRACE(name);
        Fenster w(disponent());
        w.show();
        // A field takes the keyboard focus in an active window, and finishing an entry depends on
        // focus or the Enter key.
        QApplication::setActiveWindow(&w);
        auto *von = control<QDateEdit>(&w, QStringLiteral("edDatumVon"));
        auto *bis = control<QDateEdit>(&w, QStringLiteral("edDatumBis"));
        control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
        // "bis" is typed first, so the entry in "von" comes after it and would reveal an unwanted
        // change: Tennfeld's "bis" must still be the 17th.
        TestKit::typeOverWholeText(bis, QStringLiteral("17.02.2024"));
        TestKit::typeOverWholeText(von, QStringLiteral("14.02.2024"));
        EXPECT_EQ(von->date(), QDate(2024, 2, 1));
        EXPECT_EQ(bis->date(), bisErwartet);
    };
    // 2024 is a leap year, so the last day of February is the 29th and a fixed 28 would be
    // noticed.
    pruefe(static_cast<TfoTagesprotokollFahrerBrackwell *>(nullptr), "Brackwell",
           QDate(2024, 2, 29));
    pruefe(static_cast<TfoTagesprotokollFahrerTENNFELD *>(nullptr), "Tennfeld", QDate(2024, 2, 17));
}
