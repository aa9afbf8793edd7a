/*
 * Checks the about box in two ways: a table of database settings is turned into the texts of its
 * panels, and a real release-notes file beside the program decides whether a button is offered.
 * FillPanels() does the work in both, so it has to run after the session is filled and again
 * whenever the file has come or gone. The second test writes to a path shared by the whole program
 * and therefore clears it before and after use.
 */
#include "fo_Info.h"
#include "fo_UpdateInformationen.h"

#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(TfoInfo, ShowsVersionsDatabaseAndPath)
{
    SetUnattendedMode(true);
    // The first four values after the description go into the session's settings; datenbankZeile
    // and pfadZeile are the panel texts expected from them.
    const struct
    {
        const char *why;
        int kind;
        const char *server;
        const char *datenbank;
        const char *datenbankZeile;
        const char *pfadZeile;
    } cases[] = {
        {"embedded", 1, "", "/srv/drovana/drovana.sqlite", "Datenbank: SQLite",
         "DB-Pfad: /srv/drovana/drovana.sqlite"},
        {"server on this machine, upper case", 5, "LOCALHOST", "DROVANA", "Datenbank: MySQL Server",
         "DB-Pfad: DROVANA"},
        {"server elsewhere", 2, "dbhost", "/data/drovana.fdb",
         "Datenbank: Interbase/Firebird SQL-Server", "DB-Pfad: dbhost:/data/drovana.fdb"},
        {"unknown kind", 9, "", "x", "Datenbank: Unknown Database", "DB-Pfad: x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh session for each case keeps a server name or database kind from leaking into the
        // next one.
        WindowSession infoSession;
        infoSession.RecSystemEinstellungen.DBVersion = 34;
        infoSession.RecSystemEinstellungen.SerialNo = QStringLiteral("AB12");
        infoSession.RecSystemEinstellungen.DBParam.DB = std::uint8_t(c.kind);
        infoSession.RecSystemEinstellungen.DBParam.Server = QLatin1String(c.server);
        infoSession.RecSystemEinstellungen.DBParam.Datenbank = QLatin1String(c.datenbank);
        TfoInfo info(infoSession, QStringLiteral("1.2.3.4"));
        info.FillPanels();
        EXPECT_EQ(info.windowTitle(), QStringLiteral("DRO|VANA Info [06010]"));
        // The revision is asked from the program instead of being written here, so the test does
        // not break when it changes.
        EXPECT_EQ(TestKit::control<QLabel>(&info, QStringLiteral("paVersion"))->text(),
                  QStringLiteral("Version: Programm: 1.2.3.4 (Rev. %1)  -  Datenbank: 34")
                      .arg(QLatin1String(ProgrammRevision())));
        // Only the beginning is compared; what follows the bracket is left open.
        EXPECT_TRUE(TestKit::control<QLabel>(&info, QStringLiteral("paSerienNr"))
                        ->text()
                        .startsWith(QStringLiteral("Seriennummer: AB12 (")));
        EXPECT_EQ(TestKit::control<QLabel>(&info, QStringLiteral("paDatenbank"))->text(),
                  QString::fromUtf8(c.datenbankZeile));
        // The server is put before the path only when it is another machine: "dbhost" gives
        // "dbhost:/data/drovana.fdb", while "LOCALHOST" and an empty server leave the database
        // name alone. The upper-case row keeps the comparison independent of case.
        EXPECT_EQ(TestKit::control<QLabel>(&info, QStringLiteral("paDBPfad"))->text(),
                  QString::fromUtf8(c.pfadZeile));
        // The release-notes button is left to the test below: it writes the notes beside this
        // program while the suite's tests run side by side.
    }
}

// With release notes beside the program the German about box offers them: its button shows the
// notes in their own window; without the file the button is hidden again.
TEST(TfoInfo, UpdateInformationShowsTheReleaseNotesBesideTheProgram)
{
    SetUnattendedMode(true);
    // Asking the window class for the path makes the test write exactly where the window looks.
    const QString datei = TfoUpdateInformationen::ProgrammHinweise();
    QFile::remove(datei); // what an aborted run may have left
    {
        // The block ends the life of f, which flushes and closes the file before the about box
        // looks for it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Neu in 4.11\\b0\\par Kalender}");
    }
    TfoInfo info(WindowSession{}, QStringLiteral("4.11"));
    info.FillPanels();
    auto *knopf = TestKit::control<QPushButton>(&info, QStringLiteral("bbUpdateinformationen"));
    // The about box is never shown, so isVisible() would be false for every child. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(knopf->isHidden());
    QString titel, text;
    {
        // Has to be in place before the click, because the click does not return while the modal
        // window is open; reject() ends it. The texts are copied out since the window cannot be
        // relied on afterwards.
        TestKit::ModalAnswer<TfoUpdateInformationen> hinweise([&](TfoUpdateInformationen *w) {
            titel = w->windowTitle();
            text = TestKit::control<QTextBrowser>(w, QStringLiteral("reInfo"))->toPlainText();
            w->reject();
        });
        knopf->click();
        EXPECT_TRUE(hinweise.came());
    }
    QFile::remove(datei);
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Updateinformationen [06011]"));
    // The \par of the RTF becomes the line break; the font table and the bold marks leave no trace
    // in the text.
    EXPECT_EQ(text, QStringLiteral("Neu in 4.11\nKalender"));
    // The same window is filled a second time, so the button has to follow the file's
    // disappearance and not keep its first state.
    info.FillPanels();
    EXPECT_TRUE(knopf->isHidden());
}
