// The record editor and the data administration of stored chart discs offscreen on a SQLite
// database: the editor's checks, its window with and without the scanned picture, the save with
// the change log, and the administration's list, read once per selection, opening the editor.
#include "fo_EditSchaublatt.h"
#include "fo_EditSchaublattdaten.h"
#include "fo_SchaublattprotokollFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using TestKit::control;

namespace {

// Runs the disc editor, the disc administration and the shift protocol window against a SQLite
// database built anew for each test in a temporary directory. SetUp stores one disc, header 1 with
// activity 11, and kopf adds further headers. The tests find controls by their object names,
// operate them and then read the windows, the grids or the tables. Messages go to a handler that
// records them in m_meldungen and answers Yes unless a test installs another. Windows that block
// while open are answered by helper objects created before the call that opens them. Um gives the
// times, in March 2024.
double Um(int tag, int stunde, int minute = 0)
{
    return EncodeDateTime(2024, 3, tag, stunde, minute);
}

class DiscEditWindows : public ::testing::Test
{
protected:
    // The order matters: the settings file and the database are put into the temporary directory
    // first, then the tables are created, then the rows. A fatal failure here keeps the test body
    // from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Redirects the settings, so that what the windows save stays in the temporary directory
        // and cannot influence another test.
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        m_db.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const char *t : {"SATZZAEHLER", "TAGE", "EINSTELLUNGEN", "FAHRZEUGE", "KARTEN",
                              "SBKOPF", "SBEREIGNISSE", "PROPERTIES", "LOGBUCH", "MANDANT"}) {
            // A name that findTable does not know is passed over without a failure; it shows only
            // when a later statement uses the table.
            if (const TRecTabellen *tabelle = findTable(QString::fromLatin1(t)))
                exec(tabelle->CreateSQL);
        }
        // The client, the card with ID 7 and the vehicle with ID 8 are the ones that kopf writes
        // into its headers. The grids take the driver's name and the registration from them.
        exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Spedition')"));
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values (7, "
                            "1, 1, 1, 'D7', 'D7', 'Muster', 'Max', 'MUSTER,MAX')"));
        exec(
            QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (8, 1, "
                           "'WDB1', 1, 'B-X 1')"));
        // Disc 1 lasts from 08:00 to 12:00 on 4 March. The empty array stores it without a
        // picture.
        kopf(1, Um(4, 8), Um(4, 12), QByteArray());
        // One activity of kind 3 fills the whole disc. Dauer is stored as 0 in the header and
        // here, and the shift protocol must still show 4:00, which follows from Beginn and Ende.
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, Typ, "
                            "GefKM) values (11, 1, '2024-03-04 08:00:00', '2024-03-04 12:00:00', "
                            "0, 3, 0)"));
        SetUnattendedMode(false);
        // The handler keeps a pointer to this fixture, so it must not stay installed after the
        // test.
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            m_meldungen << text;
            return int(mrYes);
        });
    }
    // Undoes the two settings that are global to the process. A handler left behind would write
    // into a fixture that no longer exists.
    void TearDown() override
    {
        SetUserMessageHandler(nullptr);
        TRegistryIni::SetFileName(QString());
    }

    // A failed assertion leaves only this helper, not the test that called it; the test is marked
    // as failed but runs on.
    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Every header gets the readings 100 and 250 with the distance 150, on which the odometer
    // checks of the tests rest.
    void kopf(int id, double beginn, double ende, const QByteArray &bild)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral(
            "insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, Dauer, "
            "KMBeginn, KMEnde, GefKM, Team, Bild, Satzart) values (:ID, 1, 7, 8, :D, :B, :E, 0, "
            "100, 250, 150, 0, :Bild, 1000)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        // The date column takes the day alone, so the time of day is cut off: 4 March 08:00
        // becomes 4 March 00:00.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        // An empty array is stored as NULL, not as a blob of length zero.
        if (bild.isEmpty())
            q.ParamByName(QStringLiteral("Bild")).Clear();
        else
            q.ParamByName(QStringLiteral("Bild")).SetAsBlob(bild);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // The statement has to name its result column N. A failed query or one without a row gives -1,
    // which cannot be mistaken for a count of 0.
    int anzahl(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(QStringLiteral("N")).AsInteger();
    }

    // The default level 5000 is just enough to edit; 4999 is already refused.
    static WindowSession anmelden(int stufe = 5000)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // the saved window state
        return session;
    }

    // The window is prepared before it is shown, and the pending events are processed so that its
    // size and controls can be checked at once. The caller owns it.
    std::unique_ptr<TfoEditSchaublatt> editor(int id)
    {
        auto w = std::make_unique<TfoEditSchaublatt>(anmelden(), &m_db,
                                                     EditSchaublattInputs{id, {}, {}});
        w->Vorbereiten();
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Declared before the connection, so it is destroyed after it: the database file is no longer
    // in use when the directory is removed.
    QTemporaryDir m_dir;
    THvbConnection m_db;
    QStringList m_meldungen;
};

} // namespace

// Without a picture the editor is a fixed dialog 567 pixels wide; with one it is 1010 wide,
// resizable, and the wheel zooms until the scale passes 5.
TEST_F(DiscEditWindows, TheWindowFollowsTheStoredPicture)
{
    auto ohne = editor(1);
    EXPECT_FALSE(ohne->BildAngezeigt());
    EXPECT_EQ(ohne->width(), 567);
    // A maximum equal to the current width is what makes the dialog fixed.
    EXPECT_EQ(ohne->maximumWidth(), 567);
    // Nothing has been changed yet; the button becomes available with the first change, as the
    // date does in the next test.
    EXPECT_FALSE(control<QPushButton>(ohne, QStringLiteral("bbSpeichern"))->isEnabled());

    QImage bild(400, 400, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QByteArray jpeg;
    QBuffer puffer(&jpeg);
    // The image is encoded in memory, so the buffer has to be open for writing before the save.
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bild.save(&puffer, "JPEG"));
    kopf(2, Um(6, 8), Um(6, 12), jpeg);
    auto mit = editor(2);
    EXPECT_TRUE(mit->BildAngezeigt());
    EXPECT_EQ(mit->width(), 1010);
    EXPECT_EQ(mit->minimumWidth(), 990);
    // Far more steps than are needed, to show that the scale stops growing.
    for (int i = 0; i < 100; ++i)
        mit->Zoom(1200);
    EXPECT_GT(mit->BildMassstab(), 5.0);
    // The limit is compared before a step is made, so the last step may pass it by less than a
    // factor of 1.13. A scale of 4.9 is enlarged once more, and the result stays below 5.65.
    EXPECT_LT(mit->BildMassstab(), 5.0 * 1.13);
    const double oben = mit->BildMassstab();
    // Beyond the limit, zooming out must still work.
    mit->Zoom(-1200);
    EXPECT_LT(mit->BildMassstab(), oben);
}

// The odometer check refuses one kilometre less; a date one day later moves the shown begin and
// end; the save moves every activity, writes the header and date lines of the change log and
// closes the window.
TEST_F(DiscEditWindows, CheckMoveAndSave)
{
    auto w = editor(1);
    auto *kmEnde = control<QSpinBox>(w, QStringLiteral("edKMEnde"));
    // The stored begin reading is 100, so 99 gives a distance of -1 and the save is refused with
    // message 424.
    kmEnde->setValue(99);
    EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edGefKM"))->value(), -1);
    EXPECT_FALSE(w->bbSpeichernClick());
    ASSERT_EQ(w->Fehlertexte().size(), 1);
    EXPECT_TRUE(w->Fehlertexte()[0].startsWith(QStringLiteral("(424)")));
    kmEnde->setValue(100);
    EXPECT_TRUE(w->CheckPlausibilitaet()) << "equal readings pass";
    // An end reading of 0 gives a distance of 0, not 0 - 100 = -100.
    kmEnde->setValue(0);
    EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edGefKM"))->value(), 0);
    // Back to the stored value, so that the date is the only change left when the record is saved.
    kmEnde->setValue(250);

    control<QDateEdit>(w, QStringLiteral("edDatum"))->setDate(QDate(2024, 3, 5));
    // The begin moves along by one day and keeps its time of 08:00.
    EXPECT_EQ(control<QDateEdit>(w, QStringLiteral("edBeginn"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(control<QTimeEdit>(w, QStringLiteral("edBeginnZeit"))->time(), QTime(8, 0));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    ASSERT_TRUE(w->bbSpeichernClick()) << w->Fehlertexte().join('\n').toStdString();
    EXPECT_TRUE(w->Gespeichert());
    EXPECT_FALSE(w->isVisible());
    // Reads the activity from the table, not from the window, to show that the move reached the
    // stored row: 4 March 08:00 became 5 March 08:00.
    THvbQuery ereignis;
    ereignis.SetConnection(&m_db);
    ereignis.SetSQL(QStringLiteral("select Beginn from SBEREIGNISSE where ID = 11"));
    ASSERT_TRUE(ereignis.Open() && !ereignis.Eof());
    EXPECT_NEAR(ereignis.FieldByName(QStringLiteral("Beginn")).AsDateTime(), Um(5, 8), 1e-6);
    // The count covers the whole table, so it also shows that the refused save left no such line.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) as N from LOGBUCH where Bereich = 'ALLGEMEIN' "
                                    "and Stufe = 10")),
              2);
    // The refusal was reported through Fehlertexte alone; no message box was raised.
    EXPECT_TRUE(m_meldungen.isEmpty());
}

// Closing with unsaved changes asks (027); No keeps the window open.
TEST_F(DiscEditWindows, UnsavedChangesAskBeforeClosing)
{
    auto w = editor(1);
    control<QPlainTextEdit>(w, QStringLiteral("edBemerkung"))->setPlainText(QStringLiteral("x"));
    // Replaces the handler from SetUp, which would answer Yes. TearDown removes this one as well.
    SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
        m_meldungen << text;
        return int(mrNo);
    });
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].startsWith(QStringLiteral("(027)")));
}

// "Auswahl" twice reads once; a double click opens the editor of the row's disc, and a saved
// edit reads the list again.
TEST_F(DiscEditWindows, TheAdministrationReadsOnceAndOpensTheEditor)
{
    TfoEditSchaublattdaten w(anmelden(), &m_db, {});
    w.Vorbereiten();
    w.show();
    QApplication::processEvents();
    auto *auswahl = control<QPushButton>(&w, QStringLiteral("bbAuswahl"));
    QTest::mouseClick(auswahl, Qt::LeftButton);
    // Row 0 holds the headings, so two rows mean one disc.
    ASSERT_EQ(w.Grid().RowCount(), 2) << w.Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_EQ(w.Grid().Cells(0, 1), QStringLiteral("Muster"));
    // Each column as wide as its letters "M".
    const int breiten[] = {25, 25, 16, 8, 3, 5, 5, 5, 13, 10, 10, 10, 15};
    // The expected widths are measured with the grid's own font, so they hold whatever font the
    // platform supplies.
    const QFontMetrics fm(w.Grid().Font());
    // Keeps the loop inside the 13 entries of the table above if the grid has another number of
    // columns.
    ASSERT_EQ(w.Grid().ColCount(), 13);
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(w.Grid().ColWidths(c),
                  fm.horizontalAdvance(QString(breiten[c], QLatin1Char('M'))))
            << "column " << c;
    // The selection is unchanged, so the second click must leave the count of readings at 1.
    QTest::mouseClick(auswahl, Qt::LeftButton);
    EXPECT_EQ(w.Lesevorgaenge(), 1);

    // The edit command works on the current row; row 1 is the first below the headings.
    w.Grid().SetRow(1);
    {
        // The editor blocks the call that opens it, so its answer must be in place beforehand. It
        // sets the end reading to 300, which passes the check against 100, and saves, which closes
        // the editor and lets the call return.
        TestKit::ModalAnswer<TfoEditSchaublatt> edit([](TfoEditSchaublatt *e) {
            TestKit::control<QSpinBox>(e, QStringLiteral("edKMEnde"))->setValue(300);
            e->bbSpeichernClick();
        });
        w.pmEditSchaublattClick();
        // Without this check, a command that opened nothing would be noticed only by the missing
        // change.
        EXPECT_TRUE(edit.came());
    }
    EXPECT_EQ(w.Lesevorgaenge(), 2);
    EXPECT_EQ(w.Grid().Cells(10, 1), QStringLiteral("300"));
}

// Below level 5000 (no structure) the grid offers neither editing nor export.
TEST_F(DiscEditWindows, WithoutTheRightNothingIsEdited)
{
    TfoEditSchaublattdaten w(anmelden(4999), &m_db, {});
    w.Vorbereiten();
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.EditErlaubt());
    EXPECT_EQ(control<QWidget>(&w, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::NoContextMenu);
    // The list is read and a row is chosen all the same, so the edit below is refused for the
    // missing right and not for want of a disc.
    QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    w.Grid().SetRow(1);
    // Created before the command: should a window open after all, it is closed and its title
    // noted, and the test does not hang.
    TestKit::ModalCloser closer;
    w.pmEditSchaublattClick();
    EXPECT_TRUE(closer.titles().isEmpty());
}

// Esc is the protocol windows' "Abbrechen": while a reading runs (its button enabled) it asks
// "(137) Verarbeitung wirklich abbrechen?"; idle it does nothing, and it never closes them.
TEST_F(DiscEditWindows, EscAsksToCancelTheRunningReadOfTheProtocolWindows)
{
    // Functions instead of finished windows, so that each window is made only when its turn comes.
    const std::function<std::unique_ptr<TfoAbsBasis>()> windows[] = {
        [this] { return std::make_unique<TfoSchaublattprotokollFahrer>(anmelden(), &m_db); },
        [this] {
            return std::make_unique<TfoEditSchaublattdaten>(anmelden(), &m_db,
                                                            EditSchaublattdatenInputs{});
        },
    };
    for (const auto &make : windows) {
        std::unique_ptr<TfoAbsBasis> w = make();
        SCOPED_TRACE(w->metaObject()->className());
        w->show();
        // The list is shared by both passes, so the question asked by the first window must not
        // count for the second.
        m_meldungen.clear();
        TestKit::pressKey(w.get());
        EXPECT_TRUE(m_meldungen.isEmpty());
        EXPECT_TRUE(w->isVisible());
        // No reading is started; the enabled button alone makes the window take one to be running.
        // The handler answers the question with Yes, and the window must stay open even then.
        control<QPushButton>(w.get(), QStringLiteral("bbAbbruch"))->setEnabled(true); // running
        TestKit::pressKey(w.get());
        EXPECT_EQ(m_meldungen,
                  QStringList{QStringLiteral("(137) Verarbeitung wirklich abbrechen?")});
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
}

// The shift protocol on chart discs: the origin "Fahrerschaublattdaten" enables the
// registration range (others disable and untick it); "Auswahl" lists the disc's shift, and
// "Anzeige/Druck" hands the grid to report type 3.
TEST_F(DiscEditWindows, TheShiftProtocolListsTheDiscsShiftAndPrintsTypeThree)
{
    TfoSchaublattprotokollFahrer w(anmelden(), &m_db);
    w.Vorbereiten();
    w.show();
    QApplication::processEvents();
    auto *herkunft = control<QComboBox>(&w, QStringLiteral("cbHerkunft"));
    auto *regNr = control<QCheckBox>(&w, QStringLiteral("cbRegNr"));
    EXPECT_FALSE(regNr->isEnabled());
    // Looked up by its text, so the test does not depend on the order of the entries. A missing
    // text gives -1, and the check below would then stop the test.
    herkunft->setCurrentIndex(herkunft->findText(QStringLiteral("Fahrerschaublattdaten")));
    ASSERT_TRUE(regNr->isEnabled());
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbHerkunftInfo"))->itemText(0),
              QStringLiteral("Schicht lt. Schaublatt"));
    regNr->setChecked(true);
    // Leaving the disc origin must clear the tick, not just disable the box. After the return to
    // discs it is off, so the reading below is not limited by registration.
    herkunft->setCurrentIndex(0);
    EXPECT_FALSE(regNr->isChecked());
    herkunft->setCurrentIndex(herkunft->findText(QStringLiteral("Fahrerschaublattdaten")));

    QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w.Grid().RowCount(), 2) << w.Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(w.Grid().Cells(0, 1), QStringLiteral("Muster"));
    // The span from 08:00 to 12:00. Column 10 repeats it because the disc's one activity is
    // driving.
    EXPECT_EQ(w.Grid().Cells(6, 1), QStringLiteral(" 4:00"));
    EXPECT_EQ(w.Grid().Cells(10, 1), QStringLiteral(" 4:00")) << "driving";
    EXPECT_EQ(w.Grid().Cells(14, 1), QStringLiteral("100"));
    // 250 - 100, the readings that kopf stored.
    EXPECT_EQ(w.Grid().Cells(16, 1), QStringLiteral("150"));
    // The country of the vehicle, stored as 1, appears as the letter A in front of the
    // registration.
    EXPECT_EQ(w.Grid().Cells(17, 1), QStringLiteral("A B-X 1"));
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcDaten"))->currentIndex(), 1);

    // Starts at a value that is no report type, so a dialog that never opens cannot pass for type
    // 3.
    int typ = -1;
    {
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            // The order is read while the dialog is still open; rejecting it then ends the dialog
            // without printing and lets the click return.
            typ = int(d->Order().DruckTyp);
            d->reject();
        });
        QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbDruck")), Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    EXPECT_EQ(typ, 3);
}
