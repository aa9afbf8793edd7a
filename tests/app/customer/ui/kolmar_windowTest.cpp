/*
 * Drives the export window through its real controls against a database filled per test, then
 * checks what the run leaves behind: grid rows, messages, the text file byte for byte, the marks
 * in SBKOPF and the LOGBUCH entries. The fixture supplies one disc, and fuehreAus opens the window
 * modally, presets source and period and hands it to the test's callback. Inside the callback the
 * order is settings, then LeseDaten, then a click on the export button. Results on disk and in the
 * database are read after the window has closed.
 */
#include "fo_TagesprotokollFahrerKolmar.h"

#include "ProgramDatabaseFixture.h"
#include "c1030c.h"
#include "fo_Drucken.h"
#include "reportdocument.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using TestKit::control;

namespace {

/**
 * One driver with a chart disc: driving 21:00 to 01:00 from Monday 2026-03-02 on vehicle
 * B-XY 5 (vehicle number 4711); the disc has 120 km, its driving event 80 km.
 */
class KolmarWindow : public ProgramDatabaseTest
{
protected:
    // The rows hang together by id: disc 7 names card 1 and vehicle 5, and the driving event names
    // disc 7. The driver and vehicle therefore have to be inserted first, and the two updates give
    // them the numbers that the grid and the file are compared with.
    void SetUp() override
    {
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES", "LOGBUCH", "MANDANT"});
        // A fatal failure inside openDatabase returns only from that function, so it is checked
        // again here before rows are inserted.
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        exec(QStringLiteral("update KARTEN set PersonalNr = '100', Gruppe1 = 'NORD'"));
        exec(QStringLiteral("update FAHRZEUGE set FahrzeugNr = '4711'"));
        const TDateTime tag = EncodeDateTime(2026, 3, 2);
        // Times are fractions of a day added to the date: 21/24 is 21:00, and 25/24 is 01:00 on
        // the next day. The disc thus crosses midnight, which the split into two rows depends on.
        // Export6 = 0 is the unmarked state.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart, GefKM, AusgewKM, Export6) values (7, 1, 1, 5, "
                            ":D, :B, :E, 1000, 120, 120, 0)"),
             {tag, tag + 21.0 / 24, tag + 25.0 / 24});
        // The event's 80 km differ from the disc's 120 on purpose of the check: the grid must show
        // 120, so a mix-up of the two values would be noticed.
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, GefKM) "
                            "values (1, 7, :B, :E, 3, 80)"),
             {tag + 21.0 / 24, tag + 25.0 / 24});
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        // Released before the base class tears down, in the reverse order of SetUp.
        m_answers.reset();
        ProgramDatabaseTest::TearDown();
    }

    /** Runs the window modally for a user of the level and acts on it once it shows. */
    void fuehreAus(int stufe, const std::function<void(TfoTagesprotokollFahrerKolmar &)> &act)
    {
        // Declared before the window that is built from it, so it is destroyed after it.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        TfoTagesprotokollFahrerKolmar w(session);
        bool gelaufen = false;
        // Has to exist before Execute, which does not return until the window closes. The callback
        // runs while the window is open and ends it with reject. An ASSERT that fails inside act
        // leaves only act, so the window is still closed and the code after fuehreAus still runs.
        TestKit::ModalAnswer<TfoTagesprotokollFahrerKolmar> antwort(
            [&](TfoTagesprotokollFahrerKolmar *f) {
                // These presets come before act, so a test may replace them, as the archive file
                // test does with the source. The period covers the whole of March 2026, in which
                // all test rows lie.
                auto *box = control<QComboBox>(f, QStringLiteral("cbHerkunft"));
                box->setCurrentIndex(box->findText(QStringLiteral("Fahrerschaublattdaten")));
                control<QDateEdit>(f, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 1));
                control<QDateEdit>(f, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 31));
                act(*f);
                gelaufen = true;
                f->reject();
            });
        w.Execute();
        // Fails the test if the window never came up; otherwise the expectations inside act would
        // be skipped without notice.
        EXPECT_TRUE(gelaufen);
    }

    // Returns the entries in display order, because the tests select a variant by its position.
    QStringList varianten(TfoTagesprotokollFahrerKolmar &f)
    {
        QStringList out;
        auto *box = control<QComboBox>(&f, QStringLiteral("cbExpVariante"));
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

// Renders the report to a temporary PDF and lets pdftotext write its text to standard output,
// which the last argument "-" asks for. The result is empty if rendering fails or the tool does
// not run, so a later search for a text in it fails. The PDF goes away with the temporary folder.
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

// The variants follow the user's level: below 5000 only the final export, from 5000 all three;
// the first one is chosen; the constant is "FZ" and the sample name follows the end date.
TEST_F(KolmarWindow, OffersTheVariantsByLevel)
{
    fuehreAus(100, [&](TfoTagesprotokollFahrerKolmar &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("DRO|VANA Fahrerdatenexport [04049]"));
        EXPECT_EQ(varianten(f), QStringList{QStringLiteral("Endgültiger Export")});
        EXPECT_EQ(control<QLineEdit>(&f, QStringLiteral("edExpKonstante"))->text(),
                  QStringLiteral("FZ"));
        // The name is made of the constant FZ, month and year as 0326, and a letter for the
        // variant: E for the final export here, V for the provisional one below.
        EXPECT_TRUE(control<QLabel>(&f, QStringLiteral("laExpDateinameBsp"))
                        ->text()
                        .endsWith(QStringLiteral("FZ0326E.txt")));
        EXPECT_FALSE(control<QPushButton>(&f, QStringLiteral("bbExport"))->isEnabled());
    });
    // 5000 is the lowest level with all three variants, so this run tests the boundary itself.
    fuehreAus(5000, [&](TfoTagesprotokollFahrerKolmar &f) {
        EXPECT_EQ(varianten(f), (QStringList{QStringLiteral("Vorläufiger Export"),
                                             QStringLiteral("Endgültiger Export"),
                                             QStringLiteral("Wiederholung")}));
        EXPECT_EQ(control<QComboBox>(&f, QStringLiteral("cbExpVariante"))->currentIndex(), 0);
        // Saves a picture of the window only if the environment variable is set; the test result
        // does not depend on it.
        if (!qEnvironmentVariableIsEmpty("DROVANA_GRAB"))
            f.grab().save(qEnvironmentVariable("DROVANA_GRAB") + QStringLiteral(".auswahl.png"));
        EXPECT_TRUE(control<QLabel>(&f, QStringLiteral("laExpDateinameBsp"))
                        ->text()
                        .endsWith(QStringLiteral("FZ0326V.txt")));
    });
}

// The load run reads the unmarked disc: two rows split at midnight, the disc's kilometres on the
// first day only, the vehicle number of the disc's vehicle. The final export writes the file,
// marks the disc with 9, prints type 33 and writes the logbook; a repetition reads it again.
TEST_F(KolmarWindow, LoadsExportsFinallyAndMarks)
{
    // Lives outside the callback, since the exported file is read after the window has closed.
    QTemporaryDir dir;
    fuehreAus(5000, [&](TfoTagesprotokollFahrerKolmar &f) {
        auto *variante = control<QComboBox>(&f, QStringLiteral("cbExpVariante"));
        // Position 1 is the final export only in the list of three; for a user below 5000 it is at
        // position 0.
        variante->setCurrentIndex(1);
        control<QLineEdit>(&f, QStringLiteral("edExpVerzeichnis"))->setText(dir.path());
        ASSERT_TRUE(f.LeseDaten());
        ASSERT_EQ(f.Kolmar().Zeilen(), 2);
        THStringGrid *g = f.Grid();
        // Cells takes the column first and then the row. Row 0 holds the headings, so the data
        // rows start at 1.
        EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Personalnummer"));
        EXPECT_EQ(g->Cells(15, 0), QStringLiteral("Schicht"));
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("100"));
        EXPECT_EQ(g->Cells(6, 1), QStringLiteral("21:00"));
        // The first part ends at 23:59 on display, yet its duration is the full 3:00 from 21:00 to
        // midnight. The second part adds 1:00, which gives the four hours of the disc.
        EXPECT_EQ(g->Cells(7, 1), QStringLiteral("23:59"));
        EXPECT_EQ(g->Cells(12, 1), QStringLiteral(" 3:00"));
        EXPECT_EQ(g->Cells(15, 1), QStringLiteral(" 3:00"));
        EXPECT_EQ(g->Cells(16, 1), QStringLiteral("120"));
        EXPECT_EQ(g->Cells(16, 2), QStringLiteral("0"));
        EXPECT_EQ(g->Cells(12, 2), QStringLiteral(" 1:00"));
        EXPECT_EQ(g->Cells(17, 1), QStringLiteral("D B-XY 5"));
        EXPECT_EQ(g->Cells(18, 1), QStringLiteral("4711"));
        EXPECT_EQ(g->Cells(19, 1), QStringLiteral("NORD"));
        // Two grid rows but one entry, because both come from the same disc and the mark is set
        // per disc.
        ASSERT_EQ(f.UpdateListe().size(), 1u);
        EXPECT_EQ(f.UpdateListe()[0].Typ, 3);
        const QStringList zeilen = f.ProtokollZeilen();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("- davon Schaublattdaten: 1")))
            << zeilen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("- Gesamt...............: 1")));
        EXPECT_EQ(control<QTabWidget>(&f, QStringLiteral("rcDaten"))->currentIndex(), 1);
        if (!qEnvironmentVariableIsEmpty("DROVANA_GRAB"))
            f.grab().save(qEnvironmentVariable("DROVANA_GRAB"));

        QString druck;
        // Stays at -1 if the print window never opens, so the comparison of the type below fails
        // then.
        int typ = -1;
        {
            // Must be set up before the click, because the print window opens modally during the
            // click and would block the test. The report is created inside the callback, while the
            // window that holds the order still exists.
            TestKit::ModalAnswer<TfoDrucken> antwort([&](TfoDrucken *d) {
                typ = int(d->Order().DruckTyp);
                auto report = createReport(d->Order());
                if (report)
                    druck = pdfText(report->Generate());
                d->reject();
            });
            control<QPushButton>(&f, QStringLiteral("bbExport"))->click();
            EXPECT_TRUE(antwort.came());
        }
        EXPECT_EQ(typ, int(DruckTyp::KolmarExportProtocol));
        EXPECT_TRUE(druck.contains(QStringLiteral("4711"))) << druck.toStdString();
        EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join('|').toStdString();
    });
    QFile datei(QDir(dir.path()).filePath(QStringLiteral("FZ0326E.txt")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // After the date come four fields of six digits, filled with zeros: personnel number,
    // kilometres, minutes and vehicle number. The first line reads 000100, 000120, 000180 and
    // 004711, where 180 is the 3:00 of the grid. The file is opened without text mode, so the line
    // ends are compared as they are.
    EXPECT_EQ(datei.readAll(), QByteArray("02.03.2026000100000120000180004711\r\n"
                                          "03.03.2026000100000000000060004711\r\n"));
    THvbQuery q;
    q.SetConnection(&m_db);
    q.SetSQL(QStringLiteral("select Export6 from SBKOPF where ID = 7"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Export6")).AsInteger(), 9);
    q.Close();
    // Entries can share the same time; rowid then decides, so that the indexes below are stable.
    q.SetSQL(QStringLiteral("select Meldung from LOGBUCH order by DatumZeit, rowid"));
    ASSERT_TRUE(q.Open());
    QStringList logbuch;
    for (; !q.Eof(); q.Next())
        logbuch << q.FieldByName(QStringLiteral("Meldung")).AsString();
    // Fatal, because the next checks access the entries by index.
    ASSERT_EQ(logbuch.size(), 3) << logbuch.join('|').toStdString();
    EXPECT_TRUE(logbuch[0].contains(
        QStringLiteral("Datum von 01.03.2026 bis 31.03.2026 Variante: Endgültiger Export : ")));
    EXPECT_EQ(logbuch[1], QStringLiteral("2 Datensätze exportiert."));
    EXPECT_EQ(logbuch[2], QStringLiteral("1 Schaublattdaten aktualisiert"));

    // Final again: nothing unmarked is left; a repetition reads the marked disc.
    fuehreAus(5000, [&](TfoTagesprotokollFahrerKolmar &f) {
        auto *variante = control<QComboBox>(&f, QStringLiteral("cbExpVariante"));
        variante->setCurrentIndex(1);
        // The disc now carries the 9 of the first run, so the final variant finds no rows.
        // value(0) gives an empty string for an empty list, so a missing message fails the check
        // instead of reading past the end.
        f.LeseDaten();
        EXPECT_EQ(f.Kolmar().Zeilen(), 0);
        EXPECT_TRUE(f.Fehlertexte().value(0).startsWith(QStringLiteral("(111)")));
        variante->setCurrentIndex(2);
        ASSERT_TRUE(f.LeseDaten());
        EXPECT_EQ(f.Kolmar().Zeilen(), 2);
    });
}

// The export settings are checked first: an empty folder gives (397), a missing one (398); no
// file is written and nothing is marked.
TEST_F(KolmarWindow, RefusesAMissingExportFolder)
{
    fuehreAus(5000, [&](TfoTagesprotokollFahrerKolmar &f) {
        control<QComboBox>(&f, QStringLiteral("cbExpVariante"))->setCurrentIndex(1);
        // Loading comes first because the export button is disabled in a fresh window, and click
        // has no effect on a disabled button.
        ASSERT_TRUE(f.LeseDaten());
        auto *verzeichnis = control<QLineEdit>(&f, QStringLiteral("edExpVerzeichnis"));
        verzeichnis->setText(QString());
        control<QPushButton>(&f, QStringLiteral("bbExport"))->click();
        EXPECT_TRUE(f.Fehlertexte().value(0).startsWith(QStringLiteral("(397)")));
        verzeichnis->setText(QStringLiteral("/nonexistent/kolmar"));
        control<QPushButton>(&f, QStringLiteral("bbExport"))->click();
        // Message (398) is now the first one, so the (397) of the previous click no longer leads
        // the list.
        EXPECT_TRUE(f.Fehlertexte().value(0).startsWith(QStringLiteral("(398)")));
    });
    THvbQuery q;
    q.SetConnection(&m_db);
    q.SetSQL(QStringLiteral("select Export6 from SBKOPF where ID = 7"));
    ASSERT_TRUE(q.Open());
    // The load run had found the disc, but a refused export must leave its mark at 0.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Export6")).AsInteger(), 0);
}

// A card day whose archive file cannot be read gets (133) and a warning naming it, and no
// entry in the update list: a final export leaves it unmarked.
TEST_F(KolmarWindow, AnUnreadArchiveFileIsNotMarked)
{
    const TDateTime tag = EncodeDateTime(2026, 3, 4);
    // Path and name together give /nonexistent/fehlt.ddd, and the day below refers to this entry
    // through ID_ArchivDatei = 3.
    exec(QStringLiteral(
        "insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values (3, 1, "
        "'fehlt.ddd', '/nonexistent/')"));
    exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                        "Beginn, Ende, ID_ArchivDatei, Export6) values (2, 1, 300, 1, 0, :D, :B, "
                        ":E, 3, 0)"),
         {tag, tag, tag + EndOfDayTime()});
    fuehreAus(5000, [&](TfoTagesprotokollFahrerKolmar &f) {
        auto *box = control<QComboBox>(&f, QStringLiteral("cbHerkunft"));
        // Replaces the disc source that fuehreAus has preset, so that the day from TAGE is read.
        box->setCurrentIndex(box->findText(QStringLiteral("Fahrerkartendaten vom Kartenleser")));
        f.LeseDaten();
        EXPECT_TRUE(f.UpdateListe().empty());
        const QStringList fehler = f.Fehlertexte();
        // Exactly one message with (133) is expected for the one file, so a repeated message fails
        // as well.
        EXPECT_TRUE(fehler.filter(QStringLiteral("(133)")).size() == 1)
            << fehler.join('|').toStdString();
        // On a string list, contains compares whole entries, so the warning has to match to the
        // last character.
        EXPECT_TRUE(fehler.contains(QStringLiteral(
            "Nicht markiert (Archivdatei nicht gelesen): Alpha, Anna (DF1) 04.03.2026")))
            << fehler.join('|').toStdString();
    });
}

// An administrator may export another tenant: with "Mandant" ticked the drivers, the load run,
// the marks and the logbook are the chosen tenant's, and the driver filters start over; below
// the administrator level the choice is not offered. The protocol is saved as a text file.
TEST_F(KolmarWindow, ExportsTheChosenTenant)
{
    exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Zentrale')"));
    exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (2, 2, 'Filiale')"));
    exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, PublicKarte, "
                        "PersonalNr) values (2, 2, 1, 13, 'DF2', 'DF2', 'Beta', 'Bert', "
                        "'BETABERT', 0, '200')"));
    // Runs after the second driver is inserted and has no condition, so it covers the fixture's
    // driver too. The name list checked below must then show Beta and not Alpha.
    exec(QStringLiteral("update KARTEN set PublicKarte = 0")); // each tenant's own drivers
    exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, FahrzeugNr) "
                        "values (6, 2, 'VIN6', 13, 'M-AB 6', '815')"));
    const TDateTime tag = EncodeDateTime(2026, 3, 9);
    // The second tenant's disc runs from 08:00 to 10:00 with 50 km. It lies in the same month as
    // disc 7, so only the tenant separates the two.
    exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
                        "Ende, Satzart, GefKM, AusgewKM, Export6) values (8, 2, 2, 6, :D, :B, "
                        ":E, 1000, 50, 50, 0)"),
         {tag, tag + 8.0 / 24, tag + 10.0 / 24});
    exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, GefKM) "
                        "values (2, 8, :B, :E, 3, 50)"),
         {tag + 8.0 / 24, tag + 10.0 / 24});
    fuehreAus(100, [&](TfoTagesprotokollFahrerKolmar &f) {
        EXPECT_FALSE(control<QCheckBox>(&f, QStringLiteral("cbMandant"))->isEnabled());
        EXPECT_FALSE(control<QComboBox>(&f, QStringLiteral("cbExpMandant"))->isEnabled());
        EXPECT_EQ(f.GetExportMandant(), 1);
    });
    QTemporaryDir dir;
    const QString protokoll = QDir(dir.path()).filePath(QStringLiteral("kolmar.log"));
    fuehreAus(9000, [&](TfoTagesprotokollFahrerKolmar &f) {
        auto *mandanten = control<QComboBox>(&f, QStringLiteral("cbExpMandant"));
        ASSERT_EQ(mandanten->count(), 2);
        EXPECT_EQ(mandanten->currentText(), QStringLiteral("1;Zentrale"));
        auto *name = control<QCheckBox>(&f, QStringLiteral("cbName"));
        // Ticked before the tenant changes, so that the later check can show that the change
        // clears it.
        name->setChecked(true);
        control<QCheckBox>(&f, QStringLiteral("cbMandant"))->setChecked(true);
        EXPECT_TRUE(mandanten->isEnabled());
        mandanten->setCurrentIndex(1);
        EXPECT_EQ(f.GetExportMandant(), 2);
        EXPECT_FALSE(name->isChecked());
        auto *von = control<QComboBox>(&f, QStringLiteral("cbNameVon"));
        QStringList namen;
        for (int i = 0; i < von->count(); ++i)
            namen << von->itemText(i);
        // Adds the list of names to every failure message up to the end of the callback.
        SCOPED_TRACE(namen.join('|').toStdString());
        EXPECT_NE(von->findText(QStringLiteral("Beta"), Qt::MatchContains), -1);
        EXPECT_EQ(von->findText(QStringLiteral("Alpha"), Qt::MatchContains), -1);
        control<QComboBox>(&f, QStringLiteral("cbExpVariante"))->setCurrentIndex(1);
        control<QLineEdit>(&f, QStringLiteral("edExpVerzeichnis"))->setText(dir.path());
        ASSERT_TRUE(f.LeseDaten());
        ASSERT_EQ(f.Kolmar().Zeilen(), 1);
        EXPECT_EQ(f.Grid()->Cells(0, 1), QStringLiteral("200"));
        EXPECT_EQ(f.Grid()->Cells(18, 1), QStringLiteral("815"));
        // Closes the print window that the export opens; without it the click would not return.
        TestKit::ModalAnswer<TfoDrucken> antwort([](TfoDrucken *d) { d->reject(); });
        control<QPushButton>(&f, QStringLiteral("bbExport"))->click();
        EXPECT_TRUE(f.Fehlertexte().isEmpty()) << f.Fehlertexte().join('|').toStdString();
        // Called with the target path while the window is still open and after the export, so the
        // saved protocol is that of this run.
        f.pmProtokollSpeichernUnterClick(protokoll);
    });
    QFile datei(QDir(dir.path()).filePath(QStringLiteral("FZ0326E.txt")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("09.03.2026000200000050000120000815\r\n"));
    THvbQuery q;
    q.SetConnection(&m_db);
    q.SetSQL(QStringLiteral("select ID, Export6 from SBKOPF order by ID"));
    ASSERT_TRUE(q.Open());
    std::vector<std::pair<int, int>> marken;
    for (; !q.Eof(); q.Next())
        marken.emplace_back(q.FieldByName(QStringLiteral("ID")).AsInteger(),
                            q.FieldByName(QStringLiteral("Export6")).AsInteger());
    // Disc 7 of the first tenant stays at 0 although it falls in the same period; only disc 8 gets
    // the 9.
    EXPECT_EQ(marken, (std::vector<std::pair<int, int>>{{7, 0}, {8, 9}}));
    q.Close();
    q.SetSQL(QStringLiteral("select distinct Mandant from LOGBUCH"));
    ASSERT_TRUE(q.Open());
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mandant")).AsInteger(), 2);
    // With distinct, a second row would mean that an entry was written under another tenant.
    q.Next();
    EXPECT_TRUE(q.Eof());
    QFile log(protokoll);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Fahrerdatenexport")));
}
