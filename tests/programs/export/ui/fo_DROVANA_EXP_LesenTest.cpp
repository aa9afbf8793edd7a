// The reading runs of the export window over an archived card file: the rows, the export keys
// and the outcomes.
#include "fo_DROVANA_EXP_Main.h"

#include "fo_DROVANA_EXP_AutoStartDialog.h"

#include "ActivityCardFile.h"
#include "C1050C.h"
#include "FirstStartDatabase.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "c1070c.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "message_answers.h"
#include "settings_file.h"
#include "structure_rows.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpEinstellungen.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Drives the real export window against a throwaway installation in a temporary directory and
// checks what the user would get: grid rows, export keys, protocol, error list and the files
// written. SetUp lays down the ini files, the database and one archived card file; a test then
// adds its own records, calls Starte to write the stored settings and open the window, and clicks
// buttons or calls timer handlers directly instead of waiting for them. The clock is the fixture's
// m_jetzt, which the window asks through a callback, so a test moves time by assigning to it.
// Whatever a window is to find at its start, such as records, settings or the countdown callback,
// must be in place before Starte. Two tests at the countdown dialog need no database and work
// without the fixture.
bool Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    // A failed open skips the write, and a short write also gives false. The file closes when f
    // leaves scope, so its content is there for the code that runs next.
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

/**
 * An installation whose tenant 1 holds the driver card 11 (Adam, Eva) with two days read from
 * the card (record kind 300) of one archived card file: rest to 22:00 and driving from 22:00
 * on 2 March 2026, driving to 01:00 and rest from then on 3 March (UTC).
 */
class ExportReading : public ::testing::Test
{
protected:
    // The order matters: ini files first, then the data module and the database, then the records.
    // The failing ASSERTs end SetUp early, and gtest then skips the test body.
    void SetUp() override
    {
        // Messages are to be raised and answered by the tests, so unattended mode is off for the
        // duration of a test; TearDown switches it on again.
        SetUnattendedMode(false);
        ASSERT_TRUE(m_dir.isValid());
        const QString ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        // The single arg fills both places marked %1, because QString::arg replaces every
        // occurrence of the lowest marker. The database path and the database file thus lie in the
        // same temporary directory.
        ASSERT_TRUE(Schreibe(ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/"
                                                 "drovana.sqlite\nShowIntro=0\n")
                                      .arg(m_dir.path())
                                      .toUtf8()));
        ASSERT_TRUE(Schreibe(m_dir.filePath(QStringLiteral("drovana")), "#!/bin/sh\n"));
        // Both file names are set before the data module is made, so that its start uses the
        // temporary installation and not settings left from elsewhere.
        SetIniFileName(ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_dm = std::make_unique<TfoDM>();
        ASSERT_TRUE(CreateFirstStartDatabase(*m_dm, m_dir.path()));
        SetDatabaseWindows({});
        THvbConnection &c = *m_dm->Connection();
        tuBenutzer admin(&c);
        // FindSatz loads the existing administrator record, so changing one field and saving keeps
        // the others. Starte logs in with the password set here; the two texts must stay equal.
        admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
        admin.Rec.Passwort = QStringLiteral("GEHEIM1");
        admin.SaveSatz();
        ASSERT_EQ(admin.GetFehlercode(), 0);
        // The tenant holds its archive directory relative to the installation, while the archive
        // record below holds the full path. Both lead to the same directory.
        StructureRows::Exec(c, QStringLiteral("update MANDANT set ArchivVerzeichnis = "
                                              "'archiv/m0001' where Mandant = 1"));
        // The combined name column gets its value from GetNamensSchluessel instead of a literal,
        // so it follows the key rule of the program if that changes.
        StructureRows::Exec(
            c, QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                              "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                              "PublicKarte) values (11, 1, 1, 1, 'D11', 'D11', 'Adam', 'Eva', "
                              "'%1', 0)")
                   .arg(GetNamensSchluessel(QStringLiteral("Adam"), QStringLiteral("Eva"))));
        const QString archiv = m_dir.filePath(QStringLiteral("archiv/m0001"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        // A pair is the minute of the day and the activity that begins there, 0 for rest and 3 for
        // driving. 1320 is 22 * 60, so driving starts at 22:00; 60 is 01:00. The second day opens
        // with 3 because the driving goes on over midnight.
        ASSERT_TRUE(Schreibe(QDir(archiv).filePath(QStringLiteral("karte.ddd")),
                             ActivityCardFile::CardFile({{QDate(2026, 3, 2), {{0, 0}, {1320, 3}}},
                                                         {QDate(2026, 3, 3), {{0, 3}, {60, 0}}}},
                                                        "DF000000000042")));
        // The number 77 is what the day records below refer to; it ties both days to this one
        // file.
        StructureRows::Exec(c, QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, "
                                              "Dateiname, Dateipfad) values (77, 1, "
                                              "'karte.ddd', '%1')")
                                   .arg(archiv));
        // The first number is the record's ID, the second the day of March: record 1 is 2 March,
        // record 2 is 3 March. The "0" before %2 in the text makes the day two digits, so this
        // works for days 1 to 9. The IDs come back as the second part of the export keys.
        for (const auto &[id, tag] : {std::pair{1, 2}, std::pair{2, 3}})
            StructureRows::Exec(
                c, QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                  "Datum, Beginn, Ende, ID_ArchivDatei) values (%1, 1, 300, 11, 0, "
                                  "'2026-03-0%2 00:00:00', '2026-03-0%2 00:00:00', "
                                  "'2026-03-0%2 23:59:00', 77)")
                       .arg(id)
                       .arg(tag));
    }

    // The window goes first because it was given a plain pointer to the data module. The cleared
    // file names keep the next test from picking up a directory that is about to be removed.
    void TearDown() override
    {
        m_fenster.reset();
        m_dm.reset();
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
        SetUnattendedMode(true);
    }

    // Writes the settings, logs in as the administrator for tenant 1 and returns the opened
    // window, which m_fenster owns. The checks in here are EXPECTs because gtest's ASSERTs need a
    // function that returns void. A test that calls this twice drops the first window beforehand;
    // otherwise the old one would still exist while the new one is built.
    TfoDROVANA_EXP_Main &Starte(int variante,
                                std::function<void(TfoDROVANA_EXP_Main &, int)> export_ = {},
                                const QString &allgemein = QString(),
                                const QString &datei = QString())
    {
        // The first arg puts the variant into both %1 places; the second call fills %2, %3 and %4
        // in one pass, so a percent sign in a path is not taken for a marker. The text in
        // allgemein lands directly before [Export]: its lines belong to [Allgemein] unless it
        // opens a section of its own, and it must end with a line break.
        EXPECT_TRUE(
            Schreibe(ExpEinstellungenDatei(m_dir.path()),
                     QStringLiteral("[Allgemein]\nVariante=%1\nUmfang=2\n%3[Export]\n"
                                    "Datei_%1=%2\nVerzeichnis=%4\n")
                         .arg(variante)
                         .arg(datei.isEmpty() ? m_dir.filePath(QStringLiteral("x.csv")) : datei,
                              allgemein, m_dir.path())
                         .toUtf8()));
        // QBuffer refuses new data while it is open, so it is closed first in case an earlier
        // login left it open. The password is supplied afresh for the login of this window.
        m_eingabe.close();
        m_eingabe.setData("GEHEIM1\n");
        ExportWindowOptions o;
        o.programDir = m_dir.path();
        o.version = QStringLiteral("1.0.0.0");
        // The callback reads m_jetzt at the time of the call, so a test can set a later time while
        // the window is open.
        o.now = [this] { return m_jetzt; };
        // This takes a copy; assigning m_countdown after Starte does not reach a window that is
        // already open.
        o.autoStartDialog = m_countdown;
        // A new UUID for each start keeps the name apart from that of another window, also one of
        // a test process running at the same time.
        o.instanceName = QStringLiteral("DROVANA_EXP-") + QUuid::createUuid().toString();
        // The dash in place of a password goes together with standardInput below: the password
        // comes from the buffer, not from the arguments.
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=ADMIN"),
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        o.login.standardInput = &m_eingabe;
        o.exportTenant = std::move(export_);
        m_fenster = std::make_unique<TfoDROVANA_EXP_Main>(m_dm.get(), o);
        EXPECT_EQ(m_fenster->FormCreate(), -1);
        m_fenster->show();
        QTest::qWait(100);
        // Times in UTC, as the card file gives them.
        auto *lokal = TestKit::control<QCheckBox>(
            m_fenster.get(), variante == 6 ? QStringLiteral("cbAuswahlFahrerZeit")
                                           : QStringLiteral("cbAuswertungInLokalerZeit"));
        // click() is used and not setChecked because it also emits clicked, as a user's click
        // does. A box that is already off is left alone, since a click would turn it on.
        if (lokal->isChecked())
            lokal->click();
        return *m_fenster;
    }

    // The grid belongs to the current window, so the reference is good until that window is
    // dropped and must be fetched again after another Starte.
    THStringGrid &Grid()
    {
        return *TestKit::control<THStringGridView>(m_fenster.get(), QStringLiteral("sgDaten"))
                    ->Grid();
    }

    // Members are destroyed in reverse order, so the directory, standing first, outlives the
    // others and is removed last.
    QTemporaryDir m_dir;
    // The date also shows in results: the file name 0001_2026_03_10_... and the month taken by the
    // automatic mileage run come from it.
    TDateTime m_jetzt = EncodeDateTime(2026, 3, 10, 10);
    // Left empty, the window runs its own countdown dialog. A callback that returns true reports
    // the countdown as cancelled.
    std::function<bool(const DrovanaExp::TRecEinstellungen &)> m_countdown;
    std::unique_ptr<TfoDM> m_dm;
    std::unique_ptr<TfoDROVANA_EXP_Main> m_fenster;
    // The login options hold a pointer to this buffer. It is declared after m_fenster and so
    // destroyed before it, which makes the reset in TearDown necessary.
    QBuffer m_eingabe;
};

} // namespace

TEST_F(ExportReading, VariantTwoBuildsADayRowPerCardDayAndEnablesTheExport)
{
    TfoDROVANA_EXP_Main &w = Starte(2);
    // Answers messages with No as long as it lives. A test that has to confirm a question sets up
    // a second one with Yes in an inner scope.
    TestKit::MessageAnswers antworten(mrNo);
    auto *exportKnopf = TestKit::control<QPushButton>(&w, QStringLiteral("bbExport"));
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w.Fehlertexte(), QStringList());
    ASSERT_EQ(w.AnzahlZeilen, 2);
    THStringGrid &g = Grid();
    // Mandant, names, card, day, from, to, span, RZ, BE, AR, LZ, ??, Man, Summe.
    EXPECT_EQ(g.Cells(3, 1), QStringLiteral("D11"));
    // Row 0 is the heading, so the first card day is row 1. Its rest runs from 00:00 to 22:00, its
    // driving from 22:00 to 24:00, which gives " 2:00"; on the second day driving ends at 01:00,
    // which gives " 1:00".
    EXPECT_EQ(g.Cells(5, 1), QStringLiteral("02.03.2026 00:00"));
    EXPECT_EQ(g.Cells(8, 1), QStringLiteral("22:00"));
    EXPECT_EQ(g.Cells(11, 1), QStringLiteral(" 2:00"));
    EXPECT_EQ(g.Cells(5, 2), QStringLiteral("03.03.2026 00:00"));
    EXPECT_EQ(g.Cells(11, 2), QStringLiteral(" 1:00"));
    // A key is a source number and the ID of the record the row came from: here the day records 1
    // and 2. The tests below meet 2 for a chart disc and 12 for a correction.
    EXPECT_EQ(w.ExportSchluessel(), (QStringList{QStringLiteral("1;1"), QStringLiteral("1;2")}));
    EXPECT_TRUE(exportKnopf->isEnabled());
    EXPECT_EQ(TestKit::control<TReiterControl>(&w, QStringLiteral("pcSeiten"))->ActivePage(),
              TestKit::control<TReiterSheet>(&w, QStringLiteral("rsDaten")));
    // When the environment variable is set, its value is the file that gets a picture of the
    // window. The checks do not depend on it.
    if (qEnvironmentVariableIsSet("EXP_PICTURE"))
        w.grab().save(qEnvironmentVariable("EXP_PICTURE"));
    const QStringList p = w.ProtokollZeilen();
    EXPECT_TRUE(p.contains(QStringLiteral("Ausgewählte Daten")));
    // The label is filled with dots to 60 characters: "Archivdaten" has 11, so 49 follow.
    EXPECT_TRUE(p.contains(QStringLiteral("Archivdaten") + QString(49, QLatin1Char('.')) +
                           QStringLiteral(":      2 Tage")));
}

TEST_F(ExportReading, AMissingFileAndAnEmptySelectionAreReported)
{
    THvbConnection &c = *m_dm->Connection();
    // Just the record changes. Both day records point to this one archive entry, so the same
    // missing file is met twice in a run.
    StructureRows::Exec(c, QStringLiteral("update ARCHIVDATEIEN set Dateiname = 'fehlt.ddd'"));
    TfoDROVANA_EXP_Main &w = Starte(6);
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    const QString fehlt = QStringLiteral("(133) Archivdatei \"%1\" nicht vorhanden!")
                              .arg(m_dir.filePath(QStringLiteral("archiv/m0001/fehlt.ddd")));
    // Once in the error list, once per row in the protocol; no rows: (111).
    EXPECT_EQ(w.Fehlertexte(),
              (QStringList{fehlt, QStringLiteral("(111) Keine Daten für Auswahl vorhanden")}));
    EXPECT_EQ(w.ProtokollZeilen().count(fehlt), 2);
    EXPECT_EQ(w.AnzahlZeilen, 0);
    EXPECT_FALSE(TestKit::control<QPushButton>(&w, QStringLiteral("bbExport"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->isEnabled());
}

TEST_F(ExportReading, TheTimeRecordingRunHandsOnEachTenantAndStopsOnACancel)
{
    tuMandant zweiter(m_dm->Connection());
    // The second tenant has no cards and no days. It is there to show whether the run gets past
    // tenant 1.
    zweiter.InitSatz();
    zweiter.Rec.Mandant = 2;
    zweiter.Rec.Name = QStringLiteral("Zweigstelle");
    zweiter.InsertSatz();
    ASSERT_EQ(zweiter.GetFehlercode(), 0);
    for (const bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen);
        // The window of the former pass goes first; its callback refers to that pass's list, which
        // no longer exists.
        m_fenster.reset();
        std::vector<int> exportiert;
        // The callback takes the place of the window's own export and is called while the tenant's
        // rows are still loaded, hence the row count above zero.
        TfoDROVANA_EXP_Main &w = Starte(3, [&](TfoDROVANA_EXP_Main &fenster, int mandant) {
            exportiert.push_back(mandant);
            EXPECT_GT(fenster.AnzahlZeilen, 0);
            if (abbrechen) {
                // The inner answer confirms the cancel question; it ends with this block, and the
                // outer No applies again.
                TestKit::MessageAnswers ja(mrYes);
                fenster.bbAbbruchClick();
            }
        });
        auto *liste = TestKit::control<QListWidget>(&w, QStringLiteral("clbAuswahlTERVOMandanten"));
        ASSERT_EQ(liste->count(), 2);
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(Qt::Checked);
        TestKit::MessageAnswers antworten(mrNo);
        TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
        // The list is the same in both passes for different reasons: without a cancel tenant 2 has
        // nothing to hand on, with a cancel the run stops before reaching it. The protocol line
        // about tenant 2 and error (067) tell the two cases apart.
        EXPECT_EQ(exportiert, std::vector<int>{1});
        const QStringList p = w.ProtokollZeilen();
        const QString leer =
            QStringLiteral("=> Mandant 0002: Keine Daten zum Exportieren vorhanden");
        EXPECT_EQ(p.contains(leer), !abbrechen);
        EXPECT_EQ(w.Fehlertexte().contains(QStringLiteral("(067) Vorgang durch Benutzer "
                                                          "abgebrochen!")),
                  abbrechen);
        EXPECT_EQ(TestKit::control<TReiterControl>(&w, QStringLiteral("pcSeiten"))->ActivePage(),
                  TestKit::control<TReiterSheet>(&w, QStringLiteral("rsProtokoll")));
        EXPECT_FALSE(TestKit::control<QPushButton>(&w, QStringLiteral("bbExport"))->isEnabled());
    }
}

TEST_F(ExportReading, EachTenantOfTheTimeRecordingRunIsExportedIntoItsOwnFileAndFlagged)
{
    // No callback is given, so the window's own export writes the file. The name in the settings
    // has no directory; the run puts tenant and date before it and places the file in the stored
    // directory.
    TfoDROVANA_EXP_Main &w = Starte(3, {}, QString(), QStringLiteral("DigTa2TC.csv"));
    auto *liste = TestKit::control<QListWidget>(&w, QStringLiteral("clbAuswahlTERVOMandanten"));
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(Qt::Checked);
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    QFile f(m_dir.filePath(QStringLiteral("0001_2026_03_10_DigTa2TC.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << w.ProtokollZeilen().join(u'\n').toStdString();
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Karte;Datum;Typ;von;bis;Dauer;Kennzeichen;"));
    // A file with a heading alone would split into two parts, the heading and the empty text after
    // its line end. More than two means that data follows.
    EXPECT_GT(zeilen.size(), 2);
    THvbQuery q;
    q.SetConnection(m_dm->Connection());
    // Both day records of tenant 1 must carry the mark of this export, not just the first.
    q.SetSQL(QStringLiteral("select count(*) N from TAGE where Export4 = 9"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 2);
    EXPECT_TRUE(w.ProtokollZeilen().join(u'\n').contains(
        QStringLiteral("Export erfolgreich durchgeführt")));
}

TEST_F(ExportReading, TheTimedRunComesAtItsTimeAndThenWaitsForTheNextDay)
{
    m_jetzt = EncodeDateTime(2026, 3, 10, 7, 0);
    TfoDROVANA_EXP_Main &w = Starte(2, {}, QStringLiteral("Modus=2\nModusUhrzeit=06:30\n"));
    TestKit::MessageAnswers antworten(mrNo);
    // The test starts the mode itself and then calls the tick handler by hand, so it can choose
    // the time of each tick.
    w.StarteModus(true);
    EXPECT_TRUE(w.AutoExportAktiv());
    EXPECT_FALSE(TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->isEnabled());
    // Started after the day's time: the first tick runs.
    w.tiAutoExportTimer();
    EXPECT_FALSE(w.LetzteExportdatei().isEmpty());
    EXPECT_TRUE(QFile::exists(w.LetzteExportdatei()));
    // The next export day is a date without a time; the hour comes from ModusUhrzeit. After the
    // run on 10 March it stands at 11 March, 00:00.
    EXPECT_DOUBLE_EQ(w.NaechsterExporttag(), EncodeDateTime(2026, 3, 11));
    EXPECT_TRUE(w.AutoExportAktiv());
    const QString erste = w.LetzteExportdatei();
    // The next morning before the time: the status tells when and how long.
    m_jetzt = EncodeDateTime(2026, 3, 11, 5, 59);
    w.tiAutoExportTimer();
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paStatus"))->text(),
              QStringLiteral("Aktuelles Datum/Uhrzeit: 11.03.2026 05:59:00 Nächster Export um: "
                             "11.03.2026 06:30:00 Dauer: 00:31:00"));
    EXPECT_EQ(w.LetzteExportdatei(), erste);
    // Exactly the set time already counts as due, so the day moves on to 12 March.
    m_jetzt = EncodeDateTime(2026, 3, 11, 6, 30);
    w.tiAutoExportTimer();
    EXPECT_DOUBLE_EQ(w.NaechsterExporttag(), EncodeDateTime(2026, 3, 12));
}

TEST_F(ExportReading, ACancelledTimedRunStaysDueAndRunsAgainAtTheNextTick)
{
    int laeufe = 0;
    m_jetzt = EncodeDateTime(2026, 3, 10, 7, 0);
    TfoDROVANA_EXP_Main &w = Starte(
        3,
        [&laeufe](TfoDROVANA_EXP_Main &fenster, int) {
            // The first run is cancelled from inside the export, the second is left to finish. The
            // counter shows that a tick really started a run.
            if (++laeufe == 1) {
                TestKit::MessageAnswers ja(mrYes);
                fenster.bbAbbruchClick();
            }
        },
        QStringLiteral("Modus=2\nModusUhrzeit=06:30\n"), QStringLiteral("DigTa2TC.csv"));
    TestKit::MessageAnswers antworten(mrNo);
    w.StarteModus(true);
    w.tiAutoExportTimer();
    EXPECT_EQ(laeufe, 1);
    // The day moves on after a finished run, not at its start. A cancelled run leaves 10 March in
    // place, and the next tick finds it due again.
    EXPECT_DOUBLE_EQ(w.NaechsterExporttag(), EncodeDateTime(2026, 3, 10)) << "still due";
    EXPECT_TRUE(w.AutoExportAktiv());
    w.tiAutoExportTimer();
    EXPECT_EQ(laeufe, 2);
    EXPECT_DOUBLE_EQ(w.NaechsterExporttag(), EncodeDateTime(2026, 3, 11));
}

TEST_F(ExportReading, TheAutomaticRunCountsDownExportsAndBelowLevel9000NeverStarts)
{
    // The countdown runs out by itself; the window stays open without ModusClose.
    TfoDROVANA_EXP_Main &w = Starte(2, {}, QStringLiteral("Modus=1\nModusCountdown=1\n"));
    // With m_countdown empty the window's own dialog counts the one second down, so the next call
    // returns after the countdown and the export.
    TestKit::MessageAnswers antworten(mrNo);
    w.tiAutoStartTimer();
    EXPECT_FALSE(w.ManuellGestartet);
    ASSERT_FALSE(w.LetzteExportdatei().isEmpty());
    EXPECT_TRUE(QFile::exists(w.LetzteExportdatei()));
    EXPECT_TRUE(w.isVisible());

    // A cancelled countdown runs nothing.
    m_fenster.reset();
    // The flag shows that the countdown was asked for with the stored seconds. Without it, the
    // empty result below could also come from a run that was never tried.
    bool gezeigt = false;
    m_countdown = [&gezeigt](const DrovanaExp::TRecEinstellungen &e) {
        gezeigt = e.ModusCountdown == 1;
        return true;
    };
    TfoDROVANA_EXP_Main &v = Starte(2, {}, QStringLiteral("Modus=1\nModusCountdown=1\n"));
    v.tiAutoStartTimer();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(v.LetzteExportdatei().isEmpty());
    EXPECT_EQ(v.AnzahlGelesen, 0);

    // A user below the administrator level always works by hand.
    m_fenster.reset();
    m_countdown = {};
    // The level is lowered in the database before Starte, because the login there reads it.
    tuBenutzer admin(m_dm->Connection());
    admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
    admin.Rec.Stufe = 5000;
    admin.SaveSatz();
    ASSERT_EQ(admin.GetFehlercode(), 0);
    TfoDROVANA_EXP_Main &u = Starte(2, {}, QStringLiteral("Modus=1\nModusCountdown=1\n"));
    // The file still says Modus=1; the window takes it as 0 for this user, so the start timer
    // leads to work by hand.
    EXPECT_EQ(u.Einstellungen().Modus, 0);
    u.tiAutoStartTimer();
    EXPECT_TRUE(u.ManuellGestartet);
    EXPECT_EQ(u.AnzahlGelesen, 0);
    EXPECT_TRUE(u.LetzteExportdatei().isEmpty());
}

TEST(ExportCountdown, CountsDownFromTheSetSecondsAndTellsACancelFromAStart)
{
    DrovanaExp::TRecEinstellungen e;
    e.Variante = 2;
    e.ModusCountdown = 3;
    TfoDROVANA_EXP_AutoStartDialog d(WindowSession{}, e);
    d.show();
    QTest::qWait(50);
    EXPECT_EQ(TestKit::control<QLabel>(&d, QStringLiteral("laVariante"))->text(),
              QStringLiteral("Variante: ") + VariantenName(2));
    // The count goes from 3 to 2, 1 and 0. The first call shows 2 seconds, the third closes the
    // dialog, and Abgebrochen stays false because nobody stopped it.
    d.tiExportStartenTimer();
    EXPECT_EQ(TestKit::control<QLabel>(&d, QStringLiteral("laInfo"))->text(),
              QStringLiteral("Export wird in 2 Sekunden automatisch gestartet..."));
    if (qEnvironmentVariableIsSet("EXP_PICTURE"))
        d.grab().save(qEnvironmentVariable("EXP_PICTURE"));
    d.tiExportStartenTimer();
    d.tiExportStartenTimer();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Abgebrochen());

    // A second dialog with the same settings is closed by its button before the time is up, and
    // that counts as a cancel. In both cases the dialog ends up hidden, so Abgebrochen is what
    // separates them.
    TfoDROVANA_EXP_AutoStartDialog abbrechen(WindowSession{}, e);
    abbrechen.show();
    QTest::qWait(50);
    TestKit::control<QPushButton>(&abbrechen, QStringLiteral("bbClose"))->click();
    EXPECT_FALSE(abbrechen.isVisible());
    EXPECT_TRUE(abbrechen.Abgebrochen());
}

// "Abbrechen mit <Esc>": Esc during the countdown closes the window as cancelled and stops the
// countdown, so the export does not start.
TEST(ExportCountdown, EscCancelsTheAutomaticExport)
{
    DrovanaExp::TRecEinstellungen e;
    e.ModusCountdown = 5;
    TfoDROVANA_EXP_AutoStartDialog d(WindowSession{}, e);
    // Execute holds the test until the dialog closes, so the key press is queued beforehand and
    // comes when the dialog's event loop runs.
    QTimer::singleShot(0, &d, [&d] { TestKit::pressKey(&d); });
    d.Execute();
    EXPECT_TRUE(d.Abgebrochen());
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.findChild<QTimer *>(QStringLiteral("tiExportStarten"))->isActive());
    EXPECT_EQ(d.Zaehler(), 5) << "no second was counted";
}

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file; comparing with the
// expected line fails in both cases. The file is read without text conversion, so "\r\n" stays
// visible.
QString LiesDatei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

/** The vehicle B-XY 1 (VIN21, vehicle number F21) of tenant 1, with its master odometer. */
void Fahrzeug(THvbConnection &c)
{
    // The ID is fixed, so a test may call this once. The tests of the mileage export read the date
    // and the 1000 km back from this record.
    StructureRows::Exec(c, QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, "
                                          "RegNr, Matchcode, FahrzeugNr, KfzStatus, AktDatum, "
                                          "AktKMStand) values (21, 1, 'VIN21', 1, 'B-XY 1', "
                                          "'XY', 'F21', 0, '2026-03-05 08:00:00', 1000)"));
}

/** A chart disc of card 11 in B-XY 1 (see the day-protocol test). */
void SchreibeScheibe(THvbConnection &c)
{
    // The vehicle is added here as well; a test that writes the disc must not also call Fahrzeug.
    Fahrzeug(c);
    StructureRows::Exec(c, QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, "
                                          "ID_Fahrzeug, Datum, Beginn, Ende, KMBeginn, KMEnde, "
                                          "Satzart) values (5, 1, 11, 21, '2026-03-02', "
                                          "'2026-03-02 06:00:00', '2026-03-02 10:45:00', 1000, "
                                          "1300, 1000)"));
    // The events fill the disc's span without a gap: type 3, driving, from 06:00 to 10:00 and type
    // 0, rest, to 10:45. Their fifth column repeats the head's ID 5, which links them to it.
    for (const auto &[id, von, bis, typ] :
         {std::tuple{51, "06:00", "10:00", 3}, std::tuple{52, "10:00", "10:45", 0}})
        StructureRows::Exec(c, QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, "
                                              "Ende, Typ, GefKM) values (%1, 5, '2026-03-02 "
                                              "%2:00', '2026-03-02 %3:00', %4, 0)")
                                   .arg(id)
                                   .arg(QLatin1String(von), QLatin1String(bis))
                                   .arg(typ));
}

} // namespace

// A chart disc of card 11 in B-XY 1 on 2 March 2026 (UTC), 1000 km to 1300 km: driving
// 06:00-10:00, rest 10:00-10:45. The day protocol shows one row of the vehicle's day and
// writes it as its "100" line.
TEST_F(ExportReading, TheDayProtocolBuildsTheVehicleDayOfAChartDiscAndWritesIt)
{
    SchreibeScheibe(*m_dm->Connection());
    TfoDROVANA_EXP_Main &w = Starte(0);
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w.Fehlertexte(), QStringList());
    // The one row is the disc's. The two card days from SetUp, recorded with vehicle 0, add none.
    ASSERT_EQ(w.AnzahlZeilen, 1) << w.ProtokollZeilen().join(u'\n').toStdString();
    THStringGrid &g = Grid();
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Adam, Eva"));
    EXPECT_EQ(g.Cells(3, 1), QStringLiteral("B-XY 1"));
    EXPECT_EQ(g.Cells(4, 1), QStringLiteral("VIN21"));
    EXPECT_EQ(g.Cells(5, 1), QStringLiteral("02.03.2026"));
    EXPECT_EQ(g.Cells(7, 1), QStringLiteral("06:00"));
    EXPECT_EQ(g.Cells(8, 1), QStringLiteral("10:45"));
    // The row can be checked by hand: 06:00 to 10:45 is 4:45, 1300 - 1000 is 300 km, and 0:45 rest
    // plus 4:00 driving gives 4:45 again.
    EXPECT_EQ(g.Cells(9, 1), QStringLiteral(" 4:45"));
    EXPECT_EQ(g.Cells(10, 1), QStringLiteral("1000"));
    EXPECT_EQ(g.Cells(11, 1), QStringLiteral("1300"));
    EXPECT_EQ(g.Cells(12, 1), QStringLiteral("300"));
    EXPECT_EQ(g.Cells(13, 1), QStringLiteral(" 0:45"));
    EXPECT_EQ(g.Cells(16, 1), QStringLiteral(" 4:00"));
    EXPECT_EQ(g.Cells(18, 1), QStringLiteral(" 4:45"));
    EXPECT_EQ(w.ExportSchluessel(), QStringList{QStringLiteral("2;5")});
    auto *exportKnopf = TestKit::control<QPushButton>(&w, QStringLiteral("bbExport"));
    ASSERT_TRUE(exportKnopf->isEnabled());
    exportKnopf->click();
    // The file writes times with two-digit hours, "00:45", where the grid shows " 0:45".
    EXPECT_EQ(LiesDatei(m_dir.filePath(QStringLiteral("x.csv"))),
              QStringLiteral("100;02.03.2026;Adam, Eva;;0;B-XY 1;300;02.03.2026 06:00;"
                             "02.03.2026 10:45;00:45;04:00;00:00;00:00;\r\n"))
        << w.ProtokollZeilen().join(u'\n').toStdString();
}

// The mileage export of March 2026 in Berlin time: the master value of 5 March 08:00 UTC is
// 09:00 local; the run enables the export and writes the vehicle's line.
TEST_F(ExportReading, TheMileageExportReadsTheActiveVehiclesAndWritesTheirLines)
{
    // The guard is set before the window opens and holds to the end of the test. On 5 March Berlin
    // is one hour ahead of UTC; the time comes out local here although Starte has switched local
    // evaluation off.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    THvbConnection &c = *m_dm->Connection();
    Fahrzeug(c);
    TfoDROVANA_EXP_Main &w = Starte(5);
    // The field stands for a whole month and holds it as the month's last day.
    TestKit::control<TMonatJahrEdit>(&w, QStringLiteral("edMonatJahrAuswahlLinVia"))
        ->SetValue(EncodeDateTime(2026, 3, 31));
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w.Fehlertexte(), QStringList());
    ASSERT_EQ(w.AnzahlZeilen, 1) << w.ProtokollZeilen().join(u'\n').toStdString();
    // "Aktive Fahrzeuge" has 16 characters, so 44 dots bring it to 60.
    EXPECT_TRUE(w.ProtokollZeilen().contains(QStringLiteral("Aktive Fahrzeuge") +
                                             QString(44, QLatin1Char('.')) +
                                             QStringLiteral(": 1")));
    THStringGrid &g = Grid();
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("B-XY 1"));
    EXPECT_EQ(g.Cells(5, 1), QStringLiteral("05.03.2026"));
    EXPECT_EQ(g.Cells(6, 1), QStringLiteral("09:00"));
    EXPECT_EQ(g.Cells(7, 1), QStringLiteral("1000"));
    auto *exportKnopf = TestKit::control<QPushButton>(&w, QStringLiteral("bbExport"));
    ASSERT_TRUE(exportKnopf->isEnabled());
    exportKnopf->click();
    EXPECT_EQ(LiesDatei(m_dir.filePath(QStringLiteral("x.csv"))),
              QStringLiteral("F21;1000;05.03.2026;09:00;VIN21;B-XY 1;M;\r\n"))
        << w.ProtokollZeilen().join(u'\n').toStdString();
}

// A correction of that disc's driving (running number 1): the day protocol's corrected-data
// select brings the card columns, so the correction's rows name their driver and its key is
// the correction's row. (The chart discs are read after the corrections, so the correction
// stands as the event the disc's driving joins.)
TEST_F(ExportReading, TheDayProtocolReadsACorrectionWithItsCardColumns)
{
    THvbConnection &c = *m_dm->Connection();
    SchreibeScheibe(c);
    // The correction covers the same four hours of driving as the disc's first event and names
    // card 11, from which its rows must get the driver's name.
    StructureRows::Exec(c, QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, "
                                          "ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, "
                                          "Typ, TypEdit, TypBeginn, TypEnde, Herkunft, "
                                          "Bemerkung) values (61, 1, 1000, 11, 21, '2026-03-02', "
                                          "'2026-03-02 06:00:00', '2026-03-02 10:00:00', 1, 3, "
                                          "2, '2026-03-02 06:00:00', '2026-03-02 10:00:00', 2, "
                                          "'Laden')"));
    TfoDROVANA_EXP_Main &w = Starte(0);
    // Corrections have to be switched on after the window has opened and before the selection is
    // clicked.
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbShowEditDDD"))->setChecked(true);
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w.Fehlertexte(), QStringList());
    ASSERT_GT(w.AnzahlZeilen, 0) << w.ProtokollZeilen().join(u'\n').toStdString();
    THStringGrid &g = Grid();
    // The number of rows is left open; what counts is that no row, from 1 to the last, lacks its
    // driver or vehicle.
    for (int r = 1; r <= w.AnzahlZeilen; ++r) {
        EXPECT_EQ(g.Cells(1, r), QStringLiteral("Adam, Eva")) << r;
        EXPECT_EQ(g.Cells(3, r), QStringLiteral("B-XY 1")) << r;
    }
    EXPECT_EQ(w.ExportSchluessel(), (QStringList{QStringLiteral("12;61"), QStringLiteral("2;5")}));
}

// An automatic run of the activity exports (by personnel number, per driver) reads the whole
// scope whatever date and card limits the stored page holds, the driver export with the edited
// digital data; the stored limits stay as they were.
TEST_F(ExportReading, TheAutomaticActivityRunsReadTheWholeScopeAndStoreNoPreset)
{
    for (const int variante : {4, 6}) {
        SCOPED_TRACE(variante);
        THvbConnection &c = *m_dm->Connection();
        // Both passes share one database. The correction of the former pass is removed because the
        // same ID 62 is inserted again.
        StructureRows::Exec(c, QStringLiteral("delete from EDITDIGITALEDATEN"));
        StructureRows::Exec(
            c, QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                              "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit, TypBeginn, "
                              "TypEnde, Herkunft, Bemerkung) values (62, 1, 300, 11, 0, "
                              "'2026-03-02', '2026-03-02 06:00:00', '2026-03-02 10:00:00', 1, 0, "
                              "2, '2026-03-02 06:00:00', '2026-03-02 10:00:00', 2, 'Laden')"));
        // The pass before has exported these days, so its marks are cleared and both variants
        // start from the same state.
        StructureRows::Exec(c, QStringLiteral("update TAGE set Export5 = 0, Export7 = 0"));
        // Limits that leave out both card days: January 2025 and an unknown card.
        TfoDROVANA_EXP_Main &w =
            Starte(variante, {},
                   QStringLiteral("Modus=1\nModusCountdown=1\n[Auswahl]\nDatum=1\n"
                                  "DatumVon=2025-01-01T00:00:00\nDatumBis=2025-01-31T00:00:00\n"
                                  "KartenNr=1\nKartenNrVon=X99\nKartenNrBis=X99\n"));
        const QString datumBox =
            variante == 6 ? QStringLiteral("cbAuswahlFahrerDatum") : QStringLiteral("cbDatum");
        // First makes sure that the stored limit really reached the page; otherwise finding the
        // box off after the run would prove nothing.
        ASSERT_TRUE(TestKit::control<QCheckBox>(&w, datumBox)->isChecked());
        TestKit::MessageAnswers antworten(mrNo);
        w.tiAutoStartTimer();
        EXPECT_FALSE(w.ManuellGestartet);
        EXPECT_FALSE(TestKit::control<QCheckBox>(&w, datumBox)->isChecked());
        const QStringList p = w.ProtokollZeilen();
        // The stored limits leave out both card days, so rows can appear here just because the run
        // ignored them.
        EXPECT_GT(w.AnzahlZeilen, 0) << p.join(u'\n').toStdString();
        EXPECT_FALSE(w.LetzteExportdatei().isEmpty());
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const QString &z) {
            return z.startsWith(QLatin1String("Editierte Digitale Daten"));
        })) << p.join(u'\n').toStdString();
        if (variante == 6) {
            EXPECT_TRUE(TestKit::control<QCheckBox>(&w, QStringLiteral("cbAuswahlFahrerEditDDD"))
                            ->isChecked());
            EXPECT_TRUE(w.ExportSchluessel().contains(QStringLiteral("12;62")));
        }
        // The window is dropped before the file is read, so anything it saves on closing is part
        // of the check.
        m_fenster.reset();
        DrovanaExp::TRecEinstellungen gespeichert;
        LeseEinstellungen(gespeichert, ExpEinstellungenDatei(m_dir.path()), m_jetzt);
        EXPECT_EQ(gespeichert.AuswahlDatum, 1);
        EXPECT_DOUBLE_EQ(gespeichert.DatumVon, EncodeDateTime(2025, 1, 1));
        EXPECT_DOUBLE_EQ(gespeichert.DatumBis, EncodeDateTime(2025, 1, 31));
    }
}

// An unattended activity run exports at once; the run by personnel number saves its log beside
// the export file, the driver protocol leaves its log unsaved.
TEST_F(ExportReading, TheUnattendedDriverProtocolSavesNoLogAndTheRunByPersonnelNumberDoes)
{
    // A case is the variant and the number of log files expected after its run.
    const struct
    {
        int variante;
        int logs;
    } faelle[] = {{4, 1}, {6, 0}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.variante);
        StructureRows::Exec(*m_dm->Connection(),
                            QStringLiteral("update TAGE set Export5 = 0, Export7 = 0"));
        QDir ordner(m_dir.path());
        // The first case leaves a log in this directory, which would spoil the second case's count
        // of zero.
        for (const QString &alt : ordner.entryList({QStringLiteral("*.LOG")}, QDir::Files))
            ordner.remove(alt);
        TfoDROVANA_EXP_Main &w =
            Starte(fall.variante, {}, QStringLiteral("Modus=1\nModusCountdown=1\n"));
        TestKit::MessageAnswers antworten(mrNo);
        w.tiAutoStartTimer();
        EXPECT_FALSE(w.ManuellGestartet);
        EXPECT_GT(w.AnzahlZeilen, 0);
        EXPECT_TRUE(QFile::exists(w.LetzteExportdatei()));
        QStringList logs;
        // The search also goes through the subdirectories, so a log saved in another place below
        // the installation would be counted too.
        for (QDirIterator it(m_dir.path(), {QStringLiteral("DROVANA_EXP_*.LOG")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            logs << it.next();
        EXPECT_EQ(logs.size(), fall.logs) << logs.join(u' ').toStdString();
        m_fenster.reset();
    }
}

// An automatic run of the mileage export takes every vehicle of the month before the current
// date with both sources, whatever the page held; the stored page stays as it was.
TEST_F(ExportReading, TheAutomaticMileageRunTakesTheMonthBeforeAndStoresNoPreset)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    THvbConnection &c = *m_dm->Connection();
    Fahrzeug(c);
    // The clock stands at 10 March, so the run takes February; the vehicle's reading is moved
    // there to fall into that month.
    StructureRows::Exec(c, QStringLiteral("update FAHRZEUGE set AktDatum = '2026-02-05 08:00:00'"));
    // The stored page works against the run on purpose: both sources are off, and the vehicle
    // number limit F99 leaves out the one vehicle, F21.
    TfoDROVANA_EXP_Main &w =
        Starte(5, {},
               QStringLiteral("Modus=1\nModusCountdown=1\n[Auswahl]\nKMStandKartendaten=0\n"
                              "KMStandMassenspeicherdaten=0\nFahrzeugNr=1\nFahrzeugNrVon=F99\n"
                              "FahrzeugNrBis=F99\n"));
    auto *karten =
        TestKit::control<QCheckBox>(&w, QStringLiteral("cbKMStandKartendatenAuswahlLinvia"));
    // Shows that the stored page was loaded, so the box found on after the run was set by the run.
    ASSERT_FALSE(karten->isChecked());
    TestKit::MessageAnswers antworten(mrNo);
    w.tiAutoStartTimer();
    EXPECT_FALSE(w.ManuellGestartet);
    EXPECT_TRUE(karten->isChecked());
    EXPECT_TRUE(
        TestKit::control<QCheckBox>(&w, QStringLiteral("cbKMStandMassenspeicherdatenAuswahlLinvia"))
            ->isChecked());
    // Not one of the four limits may stay on, including the vehicle number limit that the stored
    // page had set.
    for (const char *box : {"cbRegNrAuswahlLinvia", "cbVINAuswahlLinvia",
                            "cbMatchcodeAuswahlLinvia", "cbFahrzeugNrAuswahlLinvia"})
        EXPECT_FALSE(TestKit::control<QCheckBox>(&w, QString::fromLatin1(box))->isChecked()) << box;
    auto *sortierung = TestKit::control<QComboBox>(&w, QStringLiteral("cbAuswahlLinviaSortierung"));
    EXPECT_EQ(sortierung->currentIndex(), sortierung->count() - 1);
    // 10 March 2026: February, shown by its last day.
    EXPECT_DOUBLE_EQ(
        TestKit::control<TMonatJahrEdit>(&w, QStringLiteral("edMonatJahrAuswahlLinVia"))->Value(),
        EncodeDateTime(2026, 2, 28));
    ASSERT_EQ(w.AnzahlZeilen, 1) << w.ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(Grid().Cells(5, 1), QStringLiteral("05.02.2026"));
    EXPECT_EQ(Grid().GetCell(5, 1)->Color, QColor(Qt::white));
    const QStringList p = w.ProtokollZeilen();
    // The two headings show that both sources were worked through, beyond their boxes being
    // checked.
    EXPECT_TRUE(p.contains(QStringLiteral("Kilometerstand aus Kartendaten ermitteln:")));
    EXPECT_TRUE(
        p.contains(QStringLiteral("Aktualisierung Kilometerstände aus Massenspeicherdaten:")));
    ASSERT_FALSE(w.LetzteExportdatei().isEmpty());
    // 08:00 UTC on 5 February is 09:00 in Berlin, since winter time is one hour ahead.
    EXPECT_EQ(LiesDatei(w.LetzteExportdatei()),
              QStringLiteral("F21;1000;05.02.2026;09:00;VIN21;B-XY 1;M;\r\n"));
    m_fenster.reset();
    // The settings are read back from the file after the window is gone. The values the run worked
    // with must not have replaced the user's own.
    const DrovanaExp::TRecEinstellungen gespeichert = [this] {
        DrovanaExp::TRecEinstellungen e;
        LeseEinstellungen(e, ExpEinstellungenDatei(m_dir.path()), m_jetzt);
        return e;
    }();
    EXPECT_EQ(gespeichert.KMStandKartendaten, 0);
    EXPECT_EQ(gespeichert.KMStandMassenspeicherdaten, 0);
    EXPECT_EQ(gespeichert.FahrzeugNr, 1);
}
