// The driver activity protocol window offscreen: one day in a card-reader file and in a
// vehicle-unit card download plus a chart disc, merged into one row per activity.

#include "fo_TaetigkeitsprotokollFahrer.h"

#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "ProgramDatabaseFixture.h"
#include "activity_gathering.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "printer_list.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_AutoDruck_druck.h"
#include "un_Fehlertexte.h"
#include "un_Serienimport.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using TestKit::control;

namespace {

/** Installed printers whose printer writes each print as a PDF file; or fails when told to. */
class PdfDrucker final : public PrinterList
{
public:
    // Registers itself as the program's printer list for its lifetime. There is one such list at a
    // time, so two of these objects should not overlap.
    PdfDrucker(QStringList namen, QString ordner)
        : m_namen(std::move(namen)), m_ordner(std::move(ordner))
    {
        SetInstalledPrinters(this);
    }
    // Takes the list back, so that no later print reaches a destroyed object.
    ~PdfDrucker() override { SetInstalledPrinters(nullptr); }
    QStringList Names() const override { return m_namen; }
    // A failure, whether forced by Defekt or from the rendering, returns before anything is
    // recorded. The size of printOrder is therefore the number of successful prints.
    bool Print(const QString &drucker, const ReportDocument &document) override
    {
        if (Defekt)
            return false;
        // Files are numbered from the prints so far: the first becomes druck1.pdf. A new
        // PdfDrucker on the same folder starts at 1 again and reuses the names.
        const QString datei = m_ordner + QStringLiteral("/druck%1.pdf").arg(printOrder.size() + 1);
        if (!RenderReportPdf(document, datei))
            return false;
        printOrder << datei;
        Drucker << drucker;
        return true;
    }
    /** The text of the nth print, as pdftotext reads it. */
    QString Text(int i) const
    {
        // Starts pdftotext anew on each call and waits up to 30 seconds. Using value(i) keeps an
        // index without a print from reading past the end of the list.
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), printOrder.value(i), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Both lists grow together in Print: entry i of one is the PDF file and entry i of the other
    // the printer it went to.
    QStringList printOrder, Drucker;
    bool Defekt = false;

private:
    QStringList m_namen;
    QString m_ordner;
};

// Gives each test a fresh small database with one driver, two card files of the same days and one
// chart disc. Card 1 has data on 10 March 2026 only, and the tests rely on other days finding
// nothing.
class TaetigkeitsFenster : public ProgramDatabaseTest
{
protected:
    void SetUp() override
    {
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES", "EDITDIGITALEDATEN",
                      "TERMINAL", "LOGBUCH"});
        // A failed ASSERT inside openDatabase would leave just that function. This check ends the
        // setup too, before statements run against tables that are not there.
        ASSERT_FALSE(HasFatalFailure());
        // 10 March 2026 (UTC): rest to 06:00, driving to 10:30, rest.
        const QByteArray datei = ActivityCardFile::CardFile(
            {{QDate(2026, 3, 10), {{0, 0}, {360, 3}, {630, 0}}}, {QDate(2026, 3, 11), {{0, 0}}}});
        // Both files get the same bytes. The same activities therefore arrive twice, and the tests
        // can tell merging from plain adding.
        for (const char *name : {"CR.ddd", "C.ddd"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(datei);
        }
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values "
                            "(1, 1, 1, 18, 'DRIVER0000000100', 'DRIVER00000001', 'Muster', 'Max', "
                            "'MUSTERMAX')"));
        exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values "
                            "(1, 1, 'CR.ddd', '%1')")
                 .arg(m_dir.path()));
        exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values "
                            "(2, 1, 'C.ddd', '%1')")
                 .arg(m_dir.path()));
        const TDateTime tag = EncodeDateTime(2026, 3, 10);
        // Record type 300 points to CR.ddd and 200 to C.ddd through ID_ArchivDatei. Only 10 March
        // gets day rows, so 11 March, although contained in the files, has no entry of its own
        // here.
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                            "ID_ArchivDatei) values (1, 1, 300, 1, -1, :D, 1)"),
             {tag});
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                            "ID_ArchivDatei) values (2, 1, 200, 1, -1, :D, 2)"),
             {tag});
        exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, "
                            "1, 'VIN5', 13, 'B-XY 5')"));
        // The chart disc belongs to the same card and day. Times are fractions of a day, so 14.0 /
        // 24 is 14:00 and 16.0 / 24 is 16:00.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 14.0 / 24, tag + 16.0 / 24});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(1, 7, :B, :E, 2)"),
             {tag + 14.0 / 24, tag + 16.0 / 24});
        // Answers the program's questions with "Ja" so that no message box stops a run. Tests that
        // need another answer, or want to see what was asked, put their own MessageAnswers on top.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        // The answers go first, while the rest of the fixture still stands.
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    /** The "DRUCK" rows as "tenant|user|level|text". */
    QStringList logbuch()
    {
        // Sorted by time, so several rows would come out in the order they were written. An empty
        // user stays visible as two bars in a row, as in "0||10|text".
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral("select Mandant, Benutzer, Stufe, Meldung from LOGBUCH where "
                                "Bereich = 'DRUCK' order by DatumZeit"));
        EXPECT_TRUE(q.Open());
        QStringList zeilen;
        for (; !q.Eof(); q.Next())
            zeilen << QStringList{q.FieldByName(QStringLiteral("Mandant")).AsString(),
                                  q.FieldByName(QStringLiteral("Benutzer")).AsString(),
                                  q.FieldByName(QStringLiteral("Stufe")).AsString(),
                                  q.FieldByName(QStringLiteral("Meldung")).AsString()}
                          .join(QLatin1Char('|'));
        return zeilen;
    }
    // Reads the stored time of the last automatic print of card 1, the one driver the print tests
    // use.
    TDateTime letzterDruck()
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral("select LtzAutoDruck from KARTEN where ID = 1"));
        EXPECT_TRUE(q.Open());
        return q.FieldByName(QStringLiteral("LtzAutoDruck")).AsDateTime();
    }

    // Windows opened with this session belong to the same named user, so what one of them saves on
    // closing is loaded by the next. Tests without stored settings use an empty WindowSession
    // instead.
    WindowSession disponent() const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        return session;
    }

    /** Runs the window modally until `fertig` holds (checked every 20 ms), then closes it. */
    static void fuehreAus(TfoTaetigkeitsprotokollFahrer &w, bool autoStart, bool editMode,
                          const std::function<bool()> &fertig)
    {
        // Execute does not return until the window closes, so the closing has to come from a timer
        // that runs in the window's own event loop.
        QTimer warte;
        warte.setInterval(20);
        QObject::connect(&warte, &QTimer::timeout, &w, [&w, &fertig] {
            // The condition is asked only while the window is visible, so it does not see the
            // controls in their state before Execute has shown it.
            if (w.isVisible() && fertig())
                w.done(0);
        });
        warte.start();
        QTimer::singleShot(20000, &w, [&w] { w.done(0); }); // a hanging window fails, not waits
        // The lambda above refers to the caller's condition. That is valid because this call
        // blocks until the window is closed, and the timer dies at the end of the function.
        w.Execute(autoStart, editMode);
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

TEST_F(TaetigkeitsFenster, OneDayInTwoDownloadsAndAChartDiscGivesOneRowPerActivity)
{
    TfoTaetigkeitsprotokollFahrer w(WindowSession{});
    w.show();
    QApplication::processEvents();
    // "Alle Fahrerdaten": card downloads of both kinds, other times and chart discs.
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
    // The two downloads hold three activities each and the disc one. Without merging that would be
    // seven rows; four are expected.
    ASSERT_TRUE(w.LeseDaten());
    const THStringGrid &g = *w.Grid();
    EXPECT_EQ(g.ColCount(), 20);
    struct Zeile
    {
        const char *von, *bis, *typ, *zaehler, *hk;
        bool gelb;
    };
    // Each card activity found in one C and one CR file (1/0/1, no vehicle-unit data: yellow);
    // the chart-disc work 14:00-16:00 has no counts.
    const Zeile erwartet[] = {{"00:00", "06:00", "RZ", "1/0/1", "DTG", true},
                              {"06:00", "10:30", "LZ", "1/0/1", "DTG", true},
                              {"10:30", "00:00", "RZ", "1/0/1", "DTG", true},
                              {"14:00", "16:00", "AR", "", "SB", false}};
    // One more row than activities, for the header in row 0.
    ASSERT_EQ(g.RowCount(), int(std::size(erwartet)) + 1);
    for (int i = 0; i < int(std::size(erwartet)); ++i) {
        SCOPED_TRACE(i);
        const Zeile &e = erwartet[i];
        EXPECT_EQ(g.Cells(8, i + 1), QString::fromLatin1(e.von));
        // The last rest ends at midnight, so its end is shown as 00:00 rather than 24:00.
        EXPECT_EQ(g.Cells(9, i + 1), QString::fromLatin1(e.bis));
        EXPECT_EQ(g.Cells(6, i + 1), QString::fromLatin1(e.typ));
        EXPECT_EQ(g.Cells(13, i + 1), QString::fromLatin1(e.zaehler));
        EXPECT_EQ(g.Cells(14, i + 1), QString::fromLatin1(e.hk));
        // The colour is compared in both directions: card rows have to be yellow, and the chart
        // disc row must not be.
        EXPECT_EQ(g.FindCell(13, i + 1)->Color == QColor(0xFF, 0xFF, 0x00), e.gelb);
    }
    EXPECT_EQ(g.FindCell(0, 1)->Color, QColor(0xC0, 0xC0, 0xC0)); // the driver's first row
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbDruck"))->isEnabled());
    // A successful reading brings the data page to the front.
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcDaten"))->currentIndex(), 1);

    // Only activities of one file: none here, so nothing is listed and (111) says so.
    control<QCheckBox>(&w, QStringLiteral("cbOptionen"))->setChecked(true);
    // The reading itself still succeeds when the filter leaves nothing. An empty result shows in
    // the cleared first row, the disabled print button and the message, not in the return value.
    ASSERT_TRUE(w.LeseDaten());
    EXPECT_EQ(w.Grid()->Cells(0, 1), QString());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_TRUE(w.Fehlertexte().contains(MessageText(111)));
    w.close();
}

// Opened from an archive view with a preset: the card of the row and the clicked day become the
// selection (all driver data, by name), nothing is read yet, and the user's own saved selection
// and card list are the same afterwards.
TEST_F(TaetigkeitsFenster, PresetSelectsCardAndDayAndLeavesTheSavedSelectionAlone)
{
    // A second driver is needed here: with one card in the lists, a selection that ignored the
    // preset could look right by chance.
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values "
                        "(2, 1, 1, 18, 'DRIVER0000000200', 'DRIVER00000002', 'Anders', 'Anna', "
                        "'ANDERSANNA')"));
    {
        // Stores a selection for this user that differs from what the preset will show: another
        // source, sorting by index 1, no card range and a card list with driver 2. Closing with
        // done writes it.
        TfoTaetigkeitsprotokollFahrer eigen(disponent());
        eigen.show();
        QApplication::processEvents();
        control<QComboBox>(&eigen, QStringLiteral("cbHerkunft"))->setCurrentIndex(1);
        control<QComboBox>(&eigen, QStringLiteral("cbSortierung"))->setCurrentIndex(1);
        control<QCheckBox>(&eigen, QStringLiteral("cbKartenNr"))->setChecked(false);
        // The list of card IDs has a semicolon on both sides of each number.
        eigen.fSelectedFahrerIDs = QStringLiteral(";2;");
        eigen.done(0);
    }
    {
        TfoTaetigkeitsprotokollFahrer w(
            disponent(), nullptr,
            {1, EncodeDateTime(2026, 3, 10), EncodeDateTime(2026, 3, 10), {}});
        w.LoadPropertiesAktiv = false; // as the archive views open it
        // Waits for the card range to be switched on, the sign that the preset has arrived. The
        // checks below then read the controls of the closed window, which still exist.
        fuehreAus(w, true, false, [&w] {
            return control<QCheckBox>(&w, QStringLiteral("cbKartenNr"))->isChecked();
        });
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->currentText(),
                  QStringLiteral("Alle Fahrerdaten"));
        // The stored sorting was 1, so a 0 here shows that the saved selection did not leak into
        // the preset window.
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbSortierung"))->currentIndex(), 0);
        EXPECT_FALSE(control<QCheckBox>(&w, QStringLiteral("cbName"))->isChecked());
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbKartenNrVon"))->currentText(),
                  QStringLiteral("DRIVER0000000100;Muster"));
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbKartenNrBis"))->currentText(),
                  QStringLiteral("DRIVER0000000100;Muster"));
        EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbDatum"))->isChecked());
        EXPECT_EQ(control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->date(), QDate(2026, 3, 10));
        EXPECT_EQ(control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->date(), QDate(2026, 3, 10));
        EXPECT_FALSE(w.DatenAktuell()) << "the preset alone reads nothing";
        EXPECT_EQ(w.Grid()->Cells(0, 1), QString());
        EXPECT_FALSE(w.isMaximized());
    }
    // A third window of the same user loads what is stored now. It must be the selection of the
    // first window, not the preset of the second.
    TfoTaetigkeitsprotokollFahrer danach(disponent());
    danach.show();
    QApplication::processEvents();
    EXPECT_EQ(control<QComboBox>(&danach, QStringLiteral("cbHerkunft"))->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(&danach, QStringLiteral("cbSortierung"))->currentIndex(), 1);
    EXPECT_FALSE(control<QCheckBox>(&danach, QStringLiteral("cbKartenNr"))->isChecked());
    EXPECT_EQ(danach.fSelectedFahrerIDs, QStringLiteral(";2;"));
    danach.done(0);
}

// "Digitale Daten ändern": maximised, corrections included, and the preset card's day read at
// once. A preset card missing from the lists selects nobody rather than the first driver.
TEST_F(TaetigkeitsFenster, EditModeReadsThePresetDayAtOnce)
{
    // Card 1 gives the same four rows as the merged day: three card activities and the chart disc.
    // Card 99 does not exist, so no rows may appear.
    const struct
    {
        const char *fall;
        int karte;
        int zeilen;
    } faelle[] = {{"the card of the row", 1, 4}, {"a card not in the lists", 99, 0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        TfoTaetigkeitsprotokollFahrer w(
            disponent(), nullptr,
            {f.karte, EncodeDateTime(2026, 3, 10), EncodeDateTime(2026, 3, 10), {}});
        w.LoadPropertiesAktiv = false;
        // Switched off beforehand, so the check further down proves that edit mode itself turned
        // the corrections on.
        control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->setChecked(false);
        bool maximiert = false;
        fuehreAus(w, true, true, [&w, &maximiert] {
            // Sampled while the window is open and on each poll, so the value that counts is the
            // one from the moment the data were ready.
            maximiert = w.isMaximized();
            return w.DatenAktuell();
        });
        EXPECT_TRUE(w.DatenAktuell());
        EXPECT_TRUE(maximiert);
        EXPECT_TRUE(w.EditMode());
        EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->isChecked());
        // Counts rows with something in the first column. The row count alone would not do,
        // because an empty result still leaves a blank row below the header.
        int zeilen = 0;
        for (int r = 1; r < w.Grid()->RowCount(); ++r)
            zeilen += w.Grid()->Cells(0, r).isEmpty() ? 0 : 1;
        EXPECT_EQ(zeilen, f.zeilen);
        // The message that nothing was found has to appear exactly when there are no rows: with
        // card 99, but not with card 1.
        EXPECT_EQ(w.Fehlertexte().contains(MessageText(111)), f.zeilen == 0);
    }
}

// The unattended print of one card and day: -1 without the printer, 0 without data (nothing
// printed), 1 with the protocol on the preset printer; a failing printer is -1, not success.
TEST_F(TaetigkeitsFenster, AutomaticPrintResults)
{
    // Each case names the printers installed, a forced failure, the day to print, the expected
    // result and the number of finished prints.
    const struct
    {
        const char *fall;
        QStringList installiert;
        bool defekt;
        TDateTime tag;
        int ergebnis;
        int drucke;
    } faelle[] = {
        {"no printer installed", {}, false, EncodeDateTime(2026, 3, 10), -1, 0},
        {"the printer is not installed",
         {QStringLiteral("Buero")},
         false,
         EncodeDateTime(2026, 3, 10),
         -1,
         0},
        {"a day with data",
         {QStringLiteral("Buero"), QStringLiteral("Terminal-Drucker")},
         false,
         EncodeDateTime(2026, 3, 10),
         1,
         1},
        {"a day without data",
         {QStringLiteral("Terminal-Drucker")},
         false,
         EncodeDateTime(2026, 3, 12),
         0,
         0},
        {"the printer fails",
         {QStringLiteral("Terminal-Drucker")},
         true,
         EncodeDateTime(2026, 3, 10),
         -1,
         0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // Created anew in each pass, so the count of prints starts at zero and the printer list is
        // removed again before the next case.
        PdfDrucker drucker(f.installiert, m_dir.path());
        drucker.Defekt = f.defekt;
        // The preset covers the whole day, from midnight to the end of the same day, and names the
        // printer to use.
        TfoTaetigkeitsprotokollFahrer w(
            WindowSession{}, nullptr,
            {1, f.tag, f.tag + EndOfDayTime(), QStringLiteral("Terminal-Drucker")});
        EXPECT_EQ(w.ExecuteAutoDruck(), f.ergebnis);
        // Ends the test if the count is wrong, because the lines below read the first print.
        ASSERT_EQ(drucker.printOrder.size(), f.drucke);
        // The unattended print has to run without the window ever being on screen afterwards,
        // whatever the result.
        EXPECT_FALSE(w.isVisible());
        if (f.drucke == 0)
            continue;
        EXPECT_EQ(drucker.Drucker.value(0), QStringLiteral("Terminal-Drucker"));
        const QString text = drucker.Text(0);
        EXPECT_TRUE(text.contains(QStringLiteral("Tätigkeitsprotokoll Fahrer")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("DRIVER0000000100")));
        EXPECT_TRUE(text.contains(QStringLiteral("06:00")));
        EXPECT_TRUE(text.contains(QStringLiteral("10:30")));
        EXPECT_FALSE(text.contains(QStringLiteral("Keine Auswahl"))) << "no selection block";
    }
}

// The automatic print after a card import: the terminal of the file name chooses the printer,
// each day since the card's last automatic print is printed on its own, and every outcome is one
// logbook row of area "DRUCK" (tenant 0, no user). Success moves the last print to now.
TEST_F(TaetigkeitsFenster, ImportedCardDataArePrintedDayByDay)
{
    // Two terminals with different printers: T01 leads to the one that is installed in this test,
    // T02 to one that is not.
    exec(QStringLiteral("insert into TERMINAL (ID, Mandant, Terminal, TerminalBez, "
                        "AssociatedPrinter) values (1, 1, 'T01', 'Tor 1', 'Terminal-Drucker')"));
    exec(QStringLiteral("insert into TERMINAL (ID, Mandant, Terminal, TerminalBez, "
                        "AssociatedPrinter) values (2, 1, 'T02', 'Tor 2', 'Buero')"));
    // Noon on 11 March is passed in as the present time, so the results do not depend on the day
    // the test is run.
    const TDateTime jetzt = EncodeDateTime(2026, 3, 11) + 12.0 / 24;
    const QString ok = QStringLiteral("Fahrerdaten von \"Muster, Max\" (09.03.2026 - 11.03.2026) "
                                      "auf Drucker \"Terminal-Drucker\" ausgedruckt");
    // Level 10 marks a success and 20 a problem. The field neuesDatum tells whether the last print
    // moves to the present time or keeps its old value.
    const struct
    {
        const char *fall;
        const char *datei;
        std::uint8_t endstatus;
        const char *karte;
        TDateTime letzter;
        int drucke;
        QString meldung; ///< empty: no row
        int stufe;
        bool neuesDatum;
    } faelle[] = {
        {"three days, data on one", "/import/CR_1.T01.DDD", 0, "DRIVER0000000100",
         EncodeDateTime(2026, 3, 9) + 8.0 / 24, 1, ok, 10, true},
        {"no terminal in the name", "/import/CR_1.DDD", 0, "DRIVER0000000100",
         EncodeDateTime(2026, 3, 9), 0,
         QStringLiteral("keine Druckerzuordnung für Terminal \"\" gefunden"), 20, false},
        {"faulty import", "/import/CR_1.T01.DDD", 6, "DRIVER0000000100", EncodeDateTime(2026, 3, 9),
         0, QStringLiteral("keine Druck wegen fehlerhafter, importierter Fahrerdaten"), 20, false},
        {"unknown card", "/import/CR_1.T01.DDD", 0, "DRIVER0000000999", EncodeDateTime(2026, 3, 9),
         0, QStringLiteral("keine Fahrerdaten für die Karte \"DRIVER0000000999\" gefunden"), 20,
         false},
        {"printer assigned but not installed", "/import/CR_1.T02.DDD", 0, "DRIVER0000000100",
         EncodeDateTime(2026, 3, 9) + 8.0 / 24, 0,
         QStringLiteral("Fahrerdaten-Ausdruck von \"Muster, Max\" (09.03.2026 - 11.03.2026) auf "
                        "Drucker \"Buero\" fehlgeschlagen"),
         20, false},
        {"last print in the future", "/import/CR_1.T01.DDD", 0, "DRIVER0000000100",
         EncodeDateTime(2026, 3, 12), 0, QString(), 0, false},
    };
    // The first case covers 9, 10 and 11 March but has data on the 10th only, so one print is
    // expected while the logbook names the whole range.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // The cases share one database. The log is emptied and the last print set back each time,
        // because the successful first case moves it forward.
        exec(QStringLiteral("delete from LOGBUCH"));
        exec(QStringLiteral("update KARTEN set AutoDruckEnabled = 1, LtzAutoDruck = :L"),
             {f.letzter});
        // Only the printer of terminal T01 is installed; this makes the T02 case fail at the
        // printer and not at the assignment.
        PdfDrucker drucker({QStringLiteral("Terminal-Drucker")}, m_dir.path());
        TRecDateiInfo info;
        info.Quelldatei = QString::fromLatin1(f.datei);
        info.KarteVIN = QString::fromLatin1(f.karte);
        info.IstKarte = true;
        info.Endstatus = f.endstatus;
        TfoAutoDruck fenster;
        DruckeImportierteFahrerdaten(fenster, info, TRecBenutzer(), TRecSystemEinstellungen(),
                                     nullptr, jetzt);
        EXPECT_EQ(drucker.printOrder.size(), f.drucke);
        const QStringList zeilen = logbuch();
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(QLatin1Char('\n')).toStdString();
        } else {
            // For the first case this gives "0||10|Fahrerdaten von ...": tenant, empty user, level
            // and text. The message is inserted last, so a percent sign in it could not be taken
            // for a placeholder.
            EXPECT_EQ(zeilen, QStringList{QStringLiteral("0||%1|%2").arg(f.stufe).arg(f.meldung)});
        }
        // In the failing cases the date has to stay, so that a later import covers the same days
        // again.
        EXPECT_DOUBLE_EQ(letzterDruck(), f.neuesDatum ? jetzt : f.letzter);
    }
}

// No data on any day since the last print: only the message page is printed, read back from
// the PDF, and the print counts as done.
TEST_F(TaetigkeitsFenster, NoNewDataPrintsTheMessagePage)
{
    exec(QStringLiteral("insert into TERMINAL (ID, Mandant, Terminal, TerminalBez, "
                        "AssociatedPrinter) values (1, 1, 'T01', 'Tor 1', 'Terminal-Drucker')"));
    // The fraction 7 + 5/60 hours is 07:05, the time the message page has to show. There are no
    // day rows for 12 or 13 March.
    const TDateTime letzter = EncodeDateTime(2026, 3, 12) + (7.0 + 5.0 / 60) / 24;
    const TDateTime jetzt = EncodeDateTime(2026, 3, 13) + 9.0 / 24;
    exec(QStringLiteral("update KARTEN set AutoDruckEnabled = 1, LtzAutoDruck = :L"), {letzter});
    PdfDrucker drucker({QStringLiteral("Terminal-Drucker")}, m_dir.path());
    TRecDateiInfo info;
    info.Quelldatei = QStringLiteral("/import/C_2.T01.DDD");
    info.KarteVIN = QStringLiteral("DRIVER0000000100");
    info.IstKarte = true;
    TfoAutoDruck fenster;
    DruckeImportierteFahrerdaten(fenster, info, TRecBenutzer(), TRecSystemEinstellungen(), nullptr,
                                 jetzt);
    ASSERT_EQ(drucker.printOrder.size(), 1);
    // Collapses line breaks and runs of blanks, so the sentence is found even if the page wraps
    // it.
    const QString text = drucker.Text(0).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Keine neuen Fahrerdaten seit dem 12.03.2026 07:05 für \"Muster, Max\" vorhanden!")))
        << text.toStdString();
    // The message page is logged with level 10 like a print with data, and the date moves on as
    // well, so the same gap is not reported again at the next import.
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral(
                             "0||10|Fahrerdaten von \"Muster, Max\" (12.03.2026 - 13.03.2026) auf "
                             "Drucker \"Terminal-Drucker\" ausgedruckt")});
    EXPECT_DOUBLE_EQ(letzterDruck(), jetzt);
}

// The grid's pop-up: only for users with the correction right; in edit mode "Tätigkeit
// editieren" offers "Neu" for a downloaded activity without a stored correction and "Ändern" and
// "Löschen" for one with it (disabled until the correction window exists); a chart-disc row
// offers none.
TEST_F(TaetigkeitsFenster, CorrectionMenuFollowsRightsAndStoredCorrections)
{
    {
        // The levels 4999 and 5000 lie on either side of the limit, so a shift of the limit by one
        // in either direction is noticed.
        WindowSession ohneSession;
        ohneSession.RecBenutzer.Stufe = 4999;
        TfoTaetigkeitsprotokollFahrer ohne(ohneSession);
        ohne.InitAuswahl(false, false);
        EXPECT_FALSE(ohne.KorrekturRecht());
        EXPECT_EQ(control<THStringGridView>(&ohne, QStringLiteral("sgDaten"))->contextMenuPolicy(),
                  Qt::NoContextMenu);
    }
    WindowSession session;
    session.RecBenutzer.Stufe = 5000;
    TfoTaetigkeitsprotokollFahrer w(session);
    // The second argument switches edit mode on. The submenu is visible only with it and the right
    // together, while its being enabled depends on the selected row.
    w.InitAuswahl(false, true);
    ASSERT_TRUE(w.KorrekturRecht());
    EXPECT_TRUE(
        control<QMenu>(&w, QStringLiteral("pmTaetigkeitEditieren"))->menuAction()->isVisible());
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
    ASSERT_TRUE(w.LeseDaten());
    ASSERT_EQ(w.Grid()->Cells(8, 2), QStringLiteral("06:00"));
    // The driving row is the second data row. Its object supplies the exact times for the
    // correction stored next.
    const auto *lenken = static_cast<const TObjUniEreignis *>(w.Grid()->GetRowObject(2));
    ASSERT_NE(lenken, nullptr);
    // Stored after the reading, with the row's own date, begin and end. The grid is not read
    // again, so the pop-up has to look in the database when it opens.
    exec(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                        "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit) values (1, 1, 1, "
                        "1, -1, :D, :B, :E, 0, 3, 2)"),
         {lenken->Datum, lenken->Beginn, lenken->Ende});
    // Rows 1 and 2 are the rest and the driving from the card; row 4 is the chart disc work.
    const struct
    {
        const char *fall;
        int zeile;
        bool editierbar, neu;
    } faelle[] = {
        {"a card activity without correction", 1, true, true},
        {"a card activity with a stored correction", 2, true, false},
        {"a chart-disc activity", 4, false, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        control<THStringGridView>(&w, QStringLiteral("sgDaten"))
            ->setCurrentIndex(w.Grid()->index(f.zeile, 0));
        // Called directly in place of a right click. The current row has to be set first, because
        // the entries depend on it.
        w.pmExportPopup();
        EXPECT_EQ(control<QMenu>(&w, QStringLiteral("pmTaetigkeitEditieren"))->isEnabled(),
                  f.editierbar);
        // With the submenu disabled, the state of its entries does not matter.
        if (!f.editierbar)
            continue;
        EXPECT_EQ(control<QAction>(&w, QStringLiteral("pmNeu"))->isVisible(), f.neu);
        EXPECT_EQ(control<QAction>(&w, QStringLiteral("pmAendern"))->isVisible(), !f.neu);
        // No correction window is registered in this test, so the entries can be seen but not
        // used. The next test registers one and finds "Neu" enabled.
        for (QAction *a : {control<QAction>(&w, QStringLiteral("pmNeu")),
                           control<QAction>(&w, QStringLiteral("pmAendern")),
                           control<QAction>(&w, QStringLiteral("pmLoeschen"))})
            EXPECT_FALSE(a->isEnabled());
    }
    // The export does not depend on the row: it is still enabled although the chart disc row is
    // selected.
    EXPECT_TRUE(control<QAction>(&w, QStringLiteral("pmDatenexport"))->isEnabled());
}

// With the correction window of the master data: the entries open it on the row's card event
// with the tag and the time display; a changed activity shows in place (its long remark two rows
// high), added or removed pieces read the data again with the stored correction.
TEST_F(TaetigkeitsFenster, TheCorrectionWindowChangesTheRowOrReadsAgain)
{
    // Notes what each call of the correction window received, so the checks can follow afterwards.
    struct Aufruf
    {
        int aktion;
        bool lokal;
        QString karte;
        int typ;
    };
    std::vector<Aufruf> aufrufe;
    // Captured by reference in the callback below, so changing it later changes how the next call
    // behaves.
    int ergebnis = 1;
    TRecUniEreignis gelesen;
    TfoTaetigkeitsprotokollFahrer::SetKorrekturfenster(
        [&](TfoAbsBasis &, TRecUniEreignis &e, int aktion, bool lokal) {
            aufrufe.push_back({aktion, lokal, e.Kartennummer, e.Typ});
            gelesen = e;
            // Result 1 alters the event that was passed in, and the window is expected to show
            // that in the row. Otherwise a correction is stored in the database, where only a new
            // reading finds it.
            if (ergebnis == 1) {
                e.Bearbeitet = 1;
                e.TypEdit = 2;
                e.TypText = QStringLiteral("AR");
                e.Bemerkung = QStringLiteral("Beladen der Wechselbrücke am Lager Nord");
            } else {
                exec(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, "
                                    "ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, "
                                    "TypEdit, TypBeginn, TypEnde) values (1, 1, 1, 1, -1, :D, :B, "
                                    ":E, 0, 3, 1, :B, :E)"),
                     {e.Datum, e.Beginn, e.Ende});
            }
            return ergebnis;
        });
    // The callback is registered for the whole class, not for one window, and refers to local
    // variables of this test. It has to be removed however the test ends, or a later test would
    // call into dead memory.
    const auto ohneFenster =
        qScopeGuard([] { TfoTaetigkeitsprotokollFahrer::SetKorrekturfenster({}); });
    WindowSession session;
    session.RecBenutzer.Stufe = 5000;
    TfoTaetigkeitsprotokollFahrer w(session);
    w.InitAuswahl(false, true);
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    // Stored corrections are read only when this is on, which the second half of the test needs.
    control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
    ASSERT_TRUE(w.LeseDaten());
    ASSERT_EQ(w.Grid()->Cells(6, 2), QStringLiteral("LZ"));
    auto *gitter = control<THStringGridView>(&w, QStringLiteral("sgDaten"));
    gitter->setCurrentIndex(w.Grid()->index(2, 0));
    w.pmExportPopup();
    auto *neu = control<QAction>(&w, QStringLiteral("pmNeu"));
    // Enabled now, because a correction window is registered.
    ASSERT_TRUE(neu->isEnabled());
    EXPECT_FALSE(control<QAction>(&w, QStringLiteral("pmLoeschen"))->isEnabled())
        << "nothing stored to delete";
    neu->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    // Action 0 stands for a new correction and 1 for a change; type 3 is the driving that the row
    // shows as LZ.
    EXPECT_EQ(aufrufe[0].aktion, 0);
    EXPECT_EQ(aufrufe[0].typ, 3);
    EXPECT_FALSE(aufrufe[0].karte.isEmpty());
    EXPECT_EQ(w.Grid()->Cells(6, 2), QStringLiteral("AR"));
    // The remark begins with the original type. The ~ marks the place where the text breaks into
    // its second line, which is why the row is twice the default height.
    EXPECT_EQ(w.Grid()->Cells(19, 2).toStdString(),
              "Ursprünglicher Typ LZ: Beladen der~Wechselbrücke am Lager Nord");
    EXPECT_EQ(w.Grid()->RowHeights(2), 2 * w.Grid()->DefaultRowHeight);

    // Result 2: the stored correction (availability) comes with the new reading.
    ergebnis = 2;
    // Selects the row again before the second call, so it does not depend on where the first
    // correction left the selection.
    gitter->setCurrentIndex(w.Grid()->index(2, 0));
    w.pmEditDigitaleDatenClick(1);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1].aktion, 1);
    // Seeing BE proves a new reading: the callback changed nothing in the event this time and
    // wrote type 1 to the database instead.
    EXPECT_EQ(w.Grid()->Cells(6, 2), QStringLiteral("BE"))
        << w.Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(w.Grid()->Row(), 2) << "the row stays selected";
}

// The shared selection rows: a group range and the user's stored card list narrow the drivers
// read; a group range "von" after "bis" is refused with its message before anything is read.
TEST_F(TaetigkeitsFenster, GroupRangeAndCardListNarrowTheDrivers)
{
    // The drivers get different groups, and only the NORD driver has any data. A filter that lets
    // through the wrong one therefore shows in the row count.
    exec(QStringLiteral("update KARTEN set Gruppe1 = 'NORD' where ID = 1"));
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, Gruppe1) "
                        "values (2, 1, 1, 18, 'DRIVER0000000200', 'DRIVER00000002', 'Anders', "
                        "'Anna', 'ANDERSANNA', 'SUED')"));
    {
        // Closing this window stores the card list with driver 2 for the user. The windows in the
        // loop load it from there.
        TfoTaetigkeitsprotokollFahrer eigen(disponent());
        eigen.show();
        QApplication::processEvents();
        eigen.fSelectedFahrerIDs = QStringLiteral(";2;");
        eigen.done(0);
    }
    const struct
    {
        const char *fall;
        const char *von, *bis; ///< group 1 range; null: off
        bool kartenliste;
        int zeilen;  ///< -1: refused by the check
        int meldung; ///< expected message, 0 none
    } faelle[] = {
        {"group of the driver with data", "NORD", "NORD", false, 4, 0},
        {"group of the other driver", "SUED", "SUED", false, 0, 111},
        {"group range reversed", "SUED", "NORD", false, -1, 121},
        {"stored card list of the other driver", nullptr, nullptr, true, 0, 111},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        TfoTaetigkeitsprotokollFahrer w(disponent());
        w.show();
        QApplication::processEvents();
        ASSERT_EQ(control<QLineEdit>(&w, QStringLiteral("edKartenAuswahl"))->text(),
                  QStringLiteral("laut Auswahl"));
        control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
        // Name and card ranges are off, so nothing but the group range or the card list can narrow
        // the result.
        control<QCheckBox>(&w, QStringLiteral("cbName"))->setChecked(false);
        control<QCheckBox>(&w, QStringLiteral("cbKartenNr"))->setChecked(false);
        control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
        control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
        control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
        // Set in every pass, not only when needed: each window saves its selection on closing and
        // the next one starts from it.
        control<QCheckBox>(&w, QStringLiteral("cbGruppe1"))->setChecked(f.von != nullptr);
        if (f.von) {
            control<QComboBox>(&w, QStringLiteral("edGruppe1Von"))
                ->setEditText(QString::fromLatin1(f.von));
            control<QComboBox>(&w, QStringLiteral("edGruppe1Bis"))
                ->setEditText(QString::fromLatin1(f.bis));
        }
        control<QCheckBox>(&w, QStringLiteral("cbKartenAuswahl"))->setChecked(f.kartenliste);
        // In the reversed case the check has to fail, and the reading is left out.
        if (f.zeilen < 0) {
            EXPECT_FALSE(w.CheckPlausibilitaet());
        } else {
            ASSERT_TRUE(w.CheckPlausibilitaet());
            ASSERT_TRUE(w.LeseDaten());
            int zeilen = 0;
            for (int r = 1; r < w.Grid()->RowCount(); ++r)
                zeilen += w.Grid()->Cells(0, r).isEmpty() ? 0 : 1;
            EXPECT_EQ(zeilen, f.zeilen);
        }
        // A case without an expected message checks only the row count.
        if (f.meldung)
            EXPECT_TRUE(w.Fehlertexte().contains(MessageText(f.meldung)))
                << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
        w.done(0);
    }
}

// "Abbrechen" (answered "Ja") before the sources are read: the grid stays empty, (067) is
// listed, printing stays off and the data stay stale, so "Auswahl" without any change reads
// them after all.
TEST_F(TaetigkeitsFenster, CancelledReadingLeavesTheDataStale)
{
    TfoTaetigkeitsprotokollFahrer w(WindowSession{});
    w.show();
    QApplication::processEvents();
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
    // Queued, so it does not run here but as soon as LeseDaten handles events, in the middle of
    // the reading. A direct call would cancel before there is anything to cancel.
    QMetaObject::invokeMethod(
        &w, [&w] { w.bbAbbruchClick(); }, Qt::QueuedConnection);
    // The result is not looked at; what counts is the state the cancelled reading leaves behind.
    w.LeseDaten();
    EXPECT_EQ(w.Grid()->Cells(0, 1), QString());
    EXPECT_TRUE(w.Fehlertexte().contains(MessageText(67)));
    // A cancelled reading must not claim that there are no data.
    EXPECT_FALSE(w.Fehlertexte().contains(MessageText(111)));
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_FALSE(w.DatenAktuell());

    // Nothing in the selection has changed since, so this reads only because the data still count
    // as stale. The earlier message has to be gone afterwards.
    w.bbAuswahlClick();
    EXPECT_TRUE(w.DatenAktuell());
    EXPECT_EQ(w.Grid()->Cells(8, 2), QStringLiteral("06:00"));
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_FALSE(w.Fehlertexte().contains(MessageText(67)));
    w.done(0);
}

// While the window reads, its close button is disabled and Esc is "Abbrechen" (the question
// (137)); afterwards the close button is back.
TEST_F(TaetigkeitsFenster, WhileReadingTheCloseButtonIsDisabledAndEscCancels)
{
    TfoTaetigkeitsprotokollFahrer w(WindowSession{});
    w.show();
    QApplication::processEvents();
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    auto *schliessen = control<QPushButton>(&w, QStringLiteral("bbClose"));
    // Starts as true, so the check below also fails if the queued call never runs.
    bool schliessenWaehrend = true;
    // A separate set of answers for this test, so that it can look up which questions were asked.
    TestKit::MessageAnswers antworten(mrYes);
    QMetaObject::invokeMethod(
        &w,
        [&] {
            // The button is sampled before the key press, because the press already starts the
            // cancelling and with it the question.
            schliessenWaehrend = schliessen->isEnabled();
            TestKit::pressKey(&w);
        },
        Qt::QueuedConnection);
    w.LeseDaten();
    EXPECT_FALSE(schliessenWaehrend);
    // Exactly one question, so the key press neither went unnoticed nor asked twice.
    EXPECT_EQ(antworten.numbers(), QList<int>{137});
    EXPECT_TRUE(w.Fehlertexte().contains(MessageText(67)));
    EXPECT_TRUE(schliessen->isEnabled());
    w.done(0);
}

// Switching to the page "Daten" checks and reads; back and forth without a change reads
// nothing again; a failed check keeps the selection page. The status bar names the time display
// and, after a reading, the records selected.
TEST_F(TaetigkeitsFenster, DataPageReadsOnceAndRefusesAFailedCheck)
{
    TfoTaetigkeitsprotokollFahrer w(WindowSession{});
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Zeiten in UTC-Zeit"));
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("bbDruck"))->text(),
              QStringLiteral("Anzeige/Druck"));
    control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->setCurrentIndex(6);
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 10));
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 10));
    // While reading, the status line is cyan with blue text; afterwards silver with black.
    QString lesend;
    QColor lesendFarbe;
    // Starts at -1, a value that differs from the expected 0, so a callback that never ran cannot
    // pass for an indeterminate bar.
    int lesendMaximum = -1;
    // Waits in the event queue until the page change below starts reading, and so catches the
    // status line in the middle of it.
    QMetaObject::invokeMethod(
        &w,
        [&] {
            lesend = control<QLabel>(&w, QStringLiteral("paStatus"))->text();
            lesendFarbe =
                control<QLabel>(&w, QStringLiteral("paStatus"))->palette().color(QPalette::Window);
            lesendMaximum = control<QProgressBar>(&w, QStringLiteral("pbFortschritt"))->maximum();
        },
        Qt::QueuedConnection);
    // The reading is finished when this call returns, so the next line can ask for its result
    // without waiting.
    control<QTabWidget>(&w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    ASSERT_TRUE(w.DatenAktuell());
    EXPECT_EQ(lesend, QStringLiteral("Daten werden eingelesen! Bitte warten ..."));
    EXPECT_EQ(lesendFarbe, QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(lesendMaximum, 0) << "an indeterminate bar while reading";
    EXPECT_EQ(control<QProgressBar>(&w, QStringLiteral("pbFortschritt"))->value(), 100);
    EXPECT_TRUE(control<QWidget>(&w, QStringLiteral("paAnzeigen"))->isVisible())
        << "the untranslated installation";
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paStatus"))->text(),
              QStringLiteral("Dateneinlesen beendet!"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paStatus"))->palette().color(QPalette::Window),
              QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(
        control<QLabel>(&w, QStringLiteral("paStatus"))->palette().color(QPalette::WindowText),
        QColor(Qt::black));
    EXPECT_EQ(w.Grid()->Cells(8, 2), QStringLiteral("06:00"));
    EXPECT_TRUE(w.StatusText(2).endsWith(QStringLiteral(" Datensätze selektiert")))
        << w.StatusText(2).toStdString();
    // The address serves only for comparison: if the same object is still in the row after
    // changing pages, the rows were not built again.
    const void *ersteZeile = w.Grid()->GetRowObject(1);
    // The jump list starts with "Alle Fahrer", then one entry per driver.
    ASSERT_EQ(control<QComboBox>(&w, QStringLiteral("cbAnzeigen"))->count(), 2);
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbAnzeigen"))->itemText(0),
              QStringLiteral("Alle Fahrer"));
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbAnzeigen"))->itemText(1),
              QStringLiteral("Muster, Max"));
    // "Wochensumme" only shapes the print: the data stay current, the print sums by week.
    control<QCheckBox>(&w, QStringLiteral("cbWochensumme"))->setChecked(false);
    EXPECT_TRUE(w.DatenAktuell());
    // The section value follows the check box, 0 without and 1 with the weekly sum, and criterion
    // 18 carries the same choice as text for the print.
    EXPECT_EQ(w.FuelleAuswahl().Abschnitt, 0);
    control<QCheckBox>(&w, QStringLiteral("cbWochensumme"))->setChecked(true);
    EXPECT_EQ(w.FuelleAuswahl().Abschnitt, 1);
    EXPECT_EQ(w.FuelleAuswahl().Kriterium(18).Caption, QStringLiteral("Wochensumme"));
    EXPECT_EQ(w.FuelleAuswahl().Kriterium(18).Wert, QStringLiteral("Ja"));

    // Leaves the data page and returns with an unchanged selection.
    control<QTabWidget>(&w, QStringLiteral("rcDaten"))->setCurrentIndex(0);
    control<QTabWidget>(&w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(w.Grid()->GetRowObject(1), ersteZeile) << "nothing read again";

    control<QTabWidget>(&w, QStringLiteral("rcDaten"))->setCurrentIndex(0);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))
        ->setDate(QDate(2026, 3, 11)); // after "bis"
    // The change of date alone makes the data stale. The print button, the record count and the
    // status text go with it, before any new reading is tried.
    EXPECT_FALSE(w.DatenAktuell());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_EQ(w.StatusText(2), QString());
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paStatus"))->text(), QString());
    // The range now runs from 11 to 10 March. The check fails, so the tab control has to go back
    // to the selection page by itself.
    control<QTabWidget>(&w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcDaten"))->currentIndex(), 0);
    EXPECT_TRUE(w.Fehlertexte().contains(MessageText(50)));
    w.done(0);
}

// The check offers stored corrections of the selected drivers and period when they are not
// included yet: "Ja" includes them; a correction outside the period asks nothing.
TEST_F(TaetigkeitsFenster, CheckOffersCorrectionsOfThePeriod)
{
    // The correction covers 06:00 to 10:30 on 10 March, the driving time of the card. Only its
    // date decides whether a case below asks.
    exec(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                        "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit) values (1, 1, 1, "
                        "1, -1, :D, :B, :E, 0, 3, 2)"),
         {EncodeDateTime(2026, 3, 10), EncodeDateTime(2026, 3, 10) + 6.0 / 24,
          EncodeDateTime(2026, 3, 10) + 10.5 / 24});
    const QString frage =
        QStringLiteral("Es sind geänderte Digitale Daten im gewählten Zeitraum vorhanden.\n\n"
                       "Sollen diese für die Auswertung berücksichtigt werden ?");
    // The fields vorher and nachher hold the state of the check box before and after the check;
    // gefragt tells whether the question may appear.
    const struct
    {
        const char *fall;
        QDate von, bis;
        bool vorher;
        int antwort;
        bool gefragt, nachher;
    } faelle[] = {
        {"in the period, Ja", QDate(2026, 3, 10), QDate(2026, 3, 10), false, mrYes, true, true},
        {"in the period, Nein", QDate(2026, 3, 10), QDate(2026, 3, 12), false, mrNo, true, false},
        {"already included", QDate(2026, 3, 10), QDate(2026, 3, 10), true, mrYes, false, true},
        {"outside the period", QDate(2026, 3, 12), QDate(2026, 3, 14), false, mrYes, false, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // New for each case, so the answer fits the case and the list of questions starts empty.
        TestKit::MessageAnswers fragen(f.antwort);
        TfoTaetigkeitsprotokollFahrer w(WindowSession{});
        control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
        control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(f.von);
        control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(f.bis);
        control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->setChecked(f.vorher);
        // The check passes in all four cases: "Nein" leaves the corrections out but does not
        // refuse the selection.
        EXPECT_TRUE(w.CheckPlausibilitaet());
        // Comparing the whole list also catches a question that is asked twice, or one with
        // another text.
        EXPECT_EQ(fragen.texts(), f.gefragt ? QStringList{frage} : QStringList())
            << fragen.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->isChecked(), f.nachher);
    }
}

// The "=" buttons beside the ranges set "bis" to the driver or card chosen as "von"; they work
// only while their range is switched on.
TEST_F(TaetigkeitsFenster, VonBisButtonsCopyTheFromEntry)
{
    // Adds a driver whose place differs between the two lists, so a button that copied from the
    // wrong list would give another name.
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values "
                        "(2, 1, 1, 18, 'DRIVER0000000200', 'DRIVER00000002', 'Anders', 'Anna', "
                        "'ANDERSANNA')"));
    TfoTaetigkeitsprotokollFahrer w(WindowSession{});
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(control<QToolButton>(&w, QStringLiteral("sbNameVonBis"))->isEnabled());
    control<QCheckBox>(&w, QStringLiteral("cbName"))->setChecked(true);
    control<QCheckBox>(&w, QStringLiteral("cbKartenNr"))->setChecked(true);
    ASSERT_TRUE(control<QToolButton>(&w, QStringLiteral("sbNameVonBis"))->isEnabled());
    // By name Anders comes first, by card number Muster.
    control<QComboBox>(&w, QStringLiteral("cbNameVon"))->setCurrentIndex(1);
    // The end of the range is first set to the other driver. Without that the copy could not be
    // told from a value that was already there.
    control<QComboBox>(&w, QStringLiteral("cbNameBis"))->setCurrentIndex(0);
    control<QToolButton>(&w, QStringLiteral("sbNameVonBis"))->click();
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbNameBis"))->currentText(),
              QStringLiteral("Muster;Max"));
    // The card list is sorted by number, so index 1 is Anders here, while it was Muster in the
    // name list.
    control<QComboBox>(&w, QStringLiteral("cbKartenNrVon"))->setCurrentIndex(1);
    control<QComboBox>(&w, QStringLiteral("cbKartenNrBis"))->setCurrentIndex(0);
    control<QToolButton>(&w, QStringLiteral("sbKartenNrVonBis"))->click();
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbKartenNrBis"))->currentText(),
              QStringLiteral("DRIVER0000000200;Anders"));
    w.done(0);
}

} // namespace
