// The other-times windows offscreen on a SQLite database: an entry made in the edit dialog
// reaches the table only with "Übernehmen"; the dialog refuses a begin that another entry has,
// a missing group and a period over a chart disc; a failed save is shown and keeps the window
// open; the copy asks first and fills the working days.
#include "fo_ShowSonstigeZeiten.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_SonstigeZeiten.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Gives each test its own temporary directory with a fresh registry file and SQLite database, so
// nothing carries over from one test to the next. A fatal failure in SetUp keeps the test body
// from running.
class OtherTimesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Points the registry at a file in the temporary directory, so window state saved during a
        // test stays out of the real settings. TearDown sets the name back to empty.
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        // The ASSERT inside exec leaves exec only, so the loop goes on with the next table after a
        // failed statement. The failure still counts as fatal and the test body is skipped.
        for (const char *t : {"SATZZAEHLER", "SONSTIGEZEITEN", "TAGE", "TAGEDATEIENREF", "SBKOPF",
                              "EINSTELLUNGEN", "PROPERTIES"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        TRecZeitGruppen g;
        // Slot 2 is filled and the slots before it stay empty, so the position in the combo box
        // (0) differs from the group number (2). A mix-up of the two would show in the tests.
        g.Gruppen[2].Name = QStringLiteral("Urlaub");
        g.Gruppen[2].Kuerzel = QStringLiteral("U");
        tuEinstellungen e(&m_db);
        e.SetZeitGruppen(1, GetLanguageNumber(), g);
        SetUnattendedMode(false);
        // Stands in for the message box: it records the text and answers Yes. The handler captures
        // the fixture, which is why TearDown has to remove it before the fixture is destroyed.
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            m_meldungen << text;
            return int(mrYes);
        });
    }
    void TearDown() override
    {
        SetUserMessageHandler(nullptr);
        TRegistryIni::SetFileName(QString());
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Opens the list window for card 7 on m_tag. The parameters are set before Prepare, and the
    // events are processed after show so that the tests meet a window that is already visible. The
    // caller owns the window, and its end closes it.
    std::unique_ptr<TfoShowSonstigeZeiten> zeige()
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // the forms' saved state
        auto w = std::make_unique<TfoShowSonstigeZeiten>(session, &m_db);
        TRecSZParameter p;
        p.Mandant = 1;
        p.ID_Karte = 7;
        p.Kartennummer = QStringLiteral("DF1");
        p.Nachname = QStringLiteral("Muster");
        p.Vorname = QStringLiteral("Max");
        p.Datum = m_tag;
        w->SetParameter(p);
        w->Prepare();
        w->show();
        QApplication::processEvents();
        return w;
    }

    /** Runs "Neu" and enters von-bis with the group (or none); the dialog's error texts. */
    QStringList neu(TfoShowSonstigeZeiten &w, QTime von, QTime bis, bool gruppe = true)
    {
        QStringList fehler;
        // The answer has to be in place before Bearbeiten is called, because the edit dialog is
        // modal and Bearbeiten returns only when it is closed. The callback fills fehler by
        // reference while the dialog is still alive.
        TestKit::ModalAnswer<TfoEditSonstigeZeiten> dialog([&](TfoEditSonstigeZeiten *d) {
            control<QTimeEdit>(d, QStringLiteral("edBeginn"))->setTime(von);
            control<QTimeEdit>(d, QStringLiteral("edEnde"))->setTime(bis);
            if (gruppe)
                control<QComboBox>(d, QStringLiteral("cbZeitgruppe"))->setCurrentIndex(0);
            d->bbAktionClick();
            fehler = d->Fehlertexte();
            // A refused entry leaves the dialog open, and without this reject Bearbeiten would
            // never return. An accepted entry has already closed it.
            if (d->isVisible())
                d->reject();
        });
        w.Bearbeiten(1);
        EXPECT_TRUE(dialog.came());
        return fehler;
    }

    // Declared before the connection, so it is destroyed after it: the database file is closed by
    // the time the directory is removed.
    QTemporaryDir m_dir;
    THvbConnection m_db;
    QStringList m_meldungen;
    // A Monday, which the copy test relies on when it counts working days.
    const TDateTime m_tag = EncodeDateTime(2024, 3, 4);
};

} // namespace

TEST_F(OtherTimesWindow, EntriesReachTheTableOnlyWithUebernehmen)
{
    auto w = zeige();
    EXPECT_TRUE(neu(*w, QTime(8, 0), QTime(12, 0)).isEmpty());
    ASSERT_EQ(w->Liste().GetListe().size(), 1U);
    // Row 0 holds the headings, so the first entry is in row 1. Column 2 is the length of the
    // entry: 08:00 to 12:00 gives 04:00.
    EXPECT_EQ(w->Grid().Cells(0, 1), QStringLiteral("08:00"));
    EXPECT_EQ(w->Grid().Cells(2, 1), QStringLiteral("04:00"));
    EXPECT_EQ(w->Grid().Cells(3, 1), QStringLiteral("Urlaub"));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbUebernahme"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDatenKopieren"))->isEnabled())
        << "copying waits for the save";
    // Counts past the window, directly in the table: the entry is in the list by now but must not
    // be stored yet.
    QSqlQuery q(m_db.SqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from SONSTIGEZEITEN")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // The same begin again, a missing group: the dialog says why and nothing is added.
    const QStringList doppelt = neu(*w, QTime(8, 0), QTime(9, 0));
    ASSERT_EQ(doppelt.size(), 1);
    EXPECT_TRUE(doppelt[0].startsWith(QStringLiteral("(157)")));
    // 13:00 is still free, so the missing group is the one reason left for a refusal and exactly
    // one error text is expected.
    const QStringList ohne = neu(*w, QTime(13, 0), QTime(14, 0), false);
    ASSERT_EQ(ohne.size(), 1);
    EXPECT_TRUE(ohne[0].startsWith(QStringLiteral("(156)")));
    EXPECT_EQ(w->Liste().GetListe().size(), 1U);

    w->bbUebernahmeClick();
    EXPECT_EQ(w->result(), int(mrOk));
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from SONSTIGEZEITEN")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    // The save also writes a row with Satzart 400 to TAGE, next to the entry itself in
    // SONSTIGEZEITEN.
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from TAGE where Satzart = 400")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(OtherTimesWindow, AFailedSaveIsShownAndTheWindowStays)
{
    auto w = zeige();
    neu(*w, QTime(8, 0), QTime(12, 0));
    QSqlQuery trigger(m_db.SqlDatabase());
    // The trigger lets the database itself refuse the insert. The entry can still be made
    // beforehand, since nothing is written until bbUebernahmeClick, and the trigger's own text
    // must then turn up among the window's errors.
    ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON "
                                            "SONSTIGEZEITEN BEGIN SELECT RAISE(ABORT, "
                                            "'verweigert'); END")))
        << trigger.lastError().text().toStdString();
    w->bbUebernahmeClick();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    EXPECT_TRUE(w->Fehlertexte().join(QLatin1Char(' ')).contains(QStringLiteral("verweigert")));
    // The button stays enabled, so the user can try the save again with the entry still in the
    // list.
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbUebernahme"))->isEnabled());
}

TEST_F(OtherTimesWindow, TheCopyAsksAndFillsTheWorkingDays)
{
    {
        // The inner block ends the first window before the second one opens, so the entry found
        // below can come only from the database.
        auto w = zeige();
        neu(*w, QTime(8, 0), QTime(16, 0));
        w->bbUebernahmeClick();
    }
    auto w = zeige(); // the saved day, read again
    ASSERT_EQ(w->Liste().GetListe().size(), 1U);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDatenKopieren"))->isEnabled());
    // The copy range is preset to begin on the day after the shown one: 4 March gives 5 March.
    EXPECT_EQ(control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date(), QDate(2024, 3, 5));
    // 10 March is a Sunday. The range from the 5th to the 10th has six days, of which Saturday and
    // Sunday are left out, so four copies join the saved entry and the table ends with five rows.
    control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2024, 3, 10));
    int aktualisiert = 0;
    w->OnAktualisieren = [&](TfoShowSonstigeZeiten *) { ++aktualisiert; };
    w->bbDatenKopierenClick();
    // One message in total also shows that the two openings and the save before the copy asked
    // nothing.
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].startsWith(QStringLiteral("(158)")));
    EXPECT_EQ(aktualisiert, 1);
    QSqlQuery q(m_db.SqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from SONSTIGEZEITEN")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 5) << "Monday plus Tuesday to Friday";
}

// "Zeitgruppen..." runs the opener's settings and then offers the groups as they are stored
// now; without an opener the button is disabled.
TEST_F(OtherTimesWindow, TimeGroupsAreReadAgainAfterTheirSettings)
{
    auto w = zeige();
    int geoeffnet = 0;
    w->OnZeitgruppen = [&] {
        ++geoeffnet;
        TRecZeitGruppen g;
        tuEinstellungen e(&m_db);
        // Reads the stored groups before adding slot 4, because SetZeitGruppen is given the whole
        // record: starting from an empty one would drop "Urlaub".
        e.GetZeitGruppen(1, GetLanguageNumber(), g);
        g.Gruppen[4].Name = QStringLiteral("Schulung");
        g.Gruppen[4].Kuerzel = QStringLiteral("S");
        e.SetZeitGruppen(1, GetLanguageNumber(), g);
    };
    QStringList vorher, nachher;
    bool aktiv = false;
    TestKit::ModalAnswer<TfoEditSonstigeZeiten> dialog([&](TfoEditSonstigeZeiten *d) {
        auto *cb = control<QComboBox>(d, QStringLiteral("cbZeitgruppe"));
        for (int i = 0; i < cb->count(); ++i)
            vorher << cb->itemText(i);
        auto *knopf = control<QPushButton>(d, QStringLiteral("bbZeitgruppen"));
        aktiv = knopf->isEnabled();
        // The click runs the handler before it returns, so the combo box can be read again on the
        // next line, in the same open dialog.
        QTest::mouseClick(knopf, Qt::LeftButton);
        // The item data carries the slot of the group, not its position: the second item, at index
        // 1, has the value 4.
        for (int i = 0; i < cb->count(); ++i)
            nachher << cb->itemText(i) + QLatin1Char('=') + cb->itemData(i).toString();
        d->reject();
    });
    w->Bearbeiten(1);
    ASSERT_TRUE(dialog.came());
    EXPECT_TRUE(aktiv);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(vorher, (QStringList{QStringLiteral("Urlaub;U")}));
    EXPECT_EQ(nachher, (QStringList{QStringLiteral("Urlaub;U=2"), QStringLiteral("Schulung;S=4")}));

    // Built directly, without the list window that would pass on its handler, so there are no
    // settings to open.
    auto ohne = std::make_unique<TfoEditSonstigeZeiten>(WindowSession{}, &m_db, w->Liste());
    ohne->Prepare();
    EXPECT_FALSE(control<QPushButton>(ohne, QStringLiteral("bbZeitgruppen"))->isEnabled());
}

// The edit dialog prints the attestation as the list window does: its print button (a picture
// with its hint) hands over the card, the day and the span of the listed entries.
TEST_F(OtherTimesWindow, TheEditDialogPrintsTheAttestationOfTheListedEntries)
{
    auto w = zeige();
    ASSERT_TRUE(neu(*w, QTime(8, 0), QTime(12, 0)).isEmpty());
    ASSERT_TRUE(neu(*w, QTime(13, 0), QTime(15, 30)).isEmpty());
    struct Druck
    {
        int karte = 0;
        TDateTime tag = 0, beginn = 0, ende = 0;
    };
    std::vector<Druck> drucke;
    // Takes the place of the printing and keeps what is handed over, so the values can be checked
    // after the dialog has closed.
    w->OnBescheinigung = [&](int karte, TDateTime tag, TDateTime beginn, TDateTime ende) {
        drucke.push_back({karte, tag, beginn, ende});
    };
    QString text, hinweis;
    bool bild = false;
    TestKit::ModalAnswer<TfoEditSonstigeZeiten> dialog([&](TfoEditSonstigeZeiten *d) {
        auto *knopf = control<QPushButton>(d, QStringLiteral("bbDrucken"));
        text = knopf->text();
        hinweis = knopf->toolTip();
        bild = !knopf->icon().isNull();
        QTest::mouseClick(knopf, Qt::LeftButton);
        d->reject();
    });
    // Opened a third time just for its print button. The dialog is rejected without an entry, so
    // the span comes from the two entries already listed.
    w->Bearbeiten(1);
    ASSERT_TRUE(dialog.came());
    EXPECT_TRUE(text.isEmpty()) << "a picture only";
    EXPECT_TRUE(bild);
    EXPECT_EQ(hinweis, QStringLiteral("Drucken Bescheinigung Fahrpersonalverordnung"));
    ASSERT_EQ(drucke.size(), 1U);
    EXPECT_EQ(drucke[0].karte, 7);
    EXPECT_EQ(drucke[0].tag, m_tag);
    // Begin and end arrive as fractions of a day without a date part, so times 1440 gives minutes:
    // 480 for 08:00 and 930 for 15:30. The gap between 12:00 and 13:00 does not split the span.
    // The tolerance covers the rounding of the doubles.
    EXPECT_NEAR(drucke[0].beginn * 1440, 8 * 60, 1e-6);
    EXPECT_NEAR(drucke[0].ende * 1440, 15 * 60 + 30, 1e-6);
}
