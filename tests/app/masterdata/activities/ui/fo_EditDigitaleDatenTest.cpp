// The correction window and its row dialog offscreen on a SQLite database: the driving of one
// card 08:00-10:00 (local, winter) read also through a vehicle unit, changed as a whole, split
// into pieces through the row dialog, checked, saved twice, deleted; a refused insert shown.
#include "fo_EditDigitaleDaten.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_EditDigitaleDatenSplitting.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// A whole day number, to which Um adds the time as a fraction.
const TDateTime kTag = EncodeDateTime(2024, 1, 15); // UTC+1 in Berlin

// Turns a clock time into a fraction of the day: Um(8, 30) adds 510 / 1440, about 0.354. The
// result carries no time zone, so the same helper serves for local inputs and for the UTC value
// expected in the database.
TDateTime Um(int stunde, int minute = 0)
{
    return kTag + (stunde * 60 + minute) / 1440.0;
}

// Drives the correction window for one recorded activity and compares the window's result with the
// rows left in EDITDIGITALEDATEN. SetUp provides card 7, vehicle 8 and a message handler that
// records questions and answers them with m_antwort. A test takes the event from lenkzeit, opens
// it with fenster, edits pieces through stueck and reads them back with zeilen. Saving or deleting
// is then judged by Ergebnis, Fehlertexte and the row counts from anzahl.
class CorrectionWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        // A name without a table definition is skipped here, and the first statement that uses the
        // table would then fail.
        for (const char *t :
             {"SATZZAEHLER", "EDITDIGITALEDATEN", "KARTEN", "FAHRZEUGE", "LOGBUCH", "PROPERTIES"})
            if (const TRecTabellen *tabelle = findTable(QString::fromLatin1(t)))
                exec(tabelle->CreateSQL);
        // The IDs 7 and 8 come back in the stored rows: the card row carries ID_Karte 7 and its
        // twin ID_Fahrzeug 8. The registration 'B-X 1' has to agree with the "D B-X 1" of the
        // event in lenkzeit.
        exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname) VALUES (7, 1, 1, 13, "
                            "'DF00000000000700', 'DF000000000007', 'Muster', 'Max')"));
        exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) VALUES (8, "
                            "1, 'WDB0000000001', 'B-X 1', 13)"));
        // The tests need the questions asked, so unattended mode is off and the handler below
        // replies in place of a user.
        SetUnattendedMode(false);
        // The handler reads m_antwort when a question comes, so a test can change the reply
        // between two actions.
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            m_meldungen << text;
            return m_antwort;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture and must be removed before the fixture is
        // destroyed.
        SetUserMessageHandler(nullptr);
        TRegistryIni::SetFileName(QString());
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " " << sql.toStdString();
    }
    // The condition is pasted into the SQL as it stands, and "1 = 1" counts the whole table. A
    // query that fails gives -1, so it cannot pass for an empty table where 0 is expected.
    int anzahl(const QString &where)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral("Select count(*) as N from EDITDIGITALEDATEN where ") + where);
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1;
    }
    // The statement must name its result column T. A failed query or an empty result gives -1,
    // which no expected time here equals.
    TDateTime zeit(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("T")).AsDateTime() : -1;
    }

    /** Driving 08:00-10:00 local of card 7, read also through the vehicle unit "D B-X 1". */
    static TRecUniEreignis lenkzeit()
    {
        TRecUniEreignis e;
        e.Mandant = 1;
        e.Kartennummer = QStringLiteral("DF00000000000700");
        e.ID_Karte = 7;
        e.Name = QStringLiteral("Muster, Max");
        e.RegNr = QStringLiteral("D B-X 1");
        e.Datum = kTag;
        // Beginning and end are local times, matching in.Lokal in fenster. The window has to
        // convert them before it stores them.
        e.Beginn = Um(8);
        e.Ende = Um(10);
        e.Dauer = Um(10) - Um(8);
        // Activity 3 is the driving shown as "LZ". The tests change it to 2, shown as "AR", or to
        // 1, availability.
        e.Typ = 3;
        e.Herkunft = 7;
        e.Zaehler[2] = 1;
        return e;
    }

    // The action selects the mode: 0 changes the recorded activity, 1 opens a stored piece again,
    // 2 offers the delete and hides the save button. The inputs go in through the constructor,
    // before Prepare and show.
    std::unique_ptr<TfoEditDigitaleDaten> fenster(const TRecUniEreignis &e, int aktion)
    {
        EditDigitaleDatenInputs in;
        in.Ereignis = e;
        in.Satzart = 1;
        in.Aktion = aktion;
        in.Lokal = true;
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPONENT");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // the forms' saved state
        auto w = std::make_unique<TfoEditDigitaleDaten>(session, &m_db, in);
        w->Prepare();
        w->show();
        QApplication::processEvents();
        return w;
    }

    /** Runs a piece dialog from the split popup and sets the piece in it (-1 leaves a value). */
    static void stueck(TfoEditDigitaleDaten &w, void (TfoEditDigitaleDaten::*menue)(), int typ,
                       TDateTime von, TDateTime bis, QStringList *vorschlag = nullptr,
                       QStringList *fehler = nullptr)
    {
        // Installed before the menu method is called, because that call runs the dialog and
        // returns only once it is closed.
        TestKit::ModalAnswer<TfoEditDigitaleDatenSplitting> antwort(
            [&](TfoEditDigitaleDatenSplitting *d) {
                auto *beginn = control<QDateTimeEdit>(d, QStringLiteral("edBeginn"));
                auto *ende = control<QDateTimeEdit>(d, QStringLiteral("edEnde"));
                // The proposed times are read before anything is set, otherwise the list would
                // hold the test's own values.
                if (vorschlag)
                    *vorschlag << beginn->dateTime().toString(QStringLiteral("HH:mm"))
                               << ende->dateTime().toString(QStringLiteral("HH:mm"));
                auto *cb = control<QComboBox>(d, QStringLiteral("cbTaetigkeit"));
                // The entry is looked up by its activity number, so the order of the list does not
                // matter. An unknown number would give index -1 and clear the selection.
                cb->setCurrentIndex(cb->findData(typ));
                // Any value not above 0 leaves the time as the dialog proposed it, which is why
                // callers also pass 0.
                if (von > 0)
                    beginn->setDateTime(DateTimeToQDateTime(von));
                if (bis > 0)
                    ende->setDateTime(DateTimeToQDateTime(bis));
                // An accepted piece closes the dialog from within this call. When a caller passes
                // fehler it expects a refusal: the texts are taken and the dialog, still open, is
                // rejected so that the menu call can return.
                d->bbSpeichernClick();
                if (fehler) {
                    *fehler = d->Fehlertexte();
                    d->reject();
                }
            });
        (w.*menue)();
        EXPECT_TRUE(antwort.came());
    }

    // Gives one text per piece, activity number first, such as "2 08:00-08:30". The order is that
    // of the window's list, so a comparison also checks the sequence.
    static QStringList zeilen(const TfoEditDigitaleDaten &w)
    {
        QStringList z;
        for (const TObjEvent &s : w.Aufteilung())
            z << QStringLiteral("%1 %2-%3").arg(s.Typ).arg(ZeitToStr(s.Beginn), ZeitToStr(s.Ende));
        return z;
    }

    // The directory is declared first and therefore destroyed last, after the connection to the
    // file in it.
    QTemporaryDir m_dir;
    THvbConnection m_db;
    QStringList m_meldungen;
    // Questions are answered with Yes unless a test sets something else.
    int m_antwort = mrYes;
};

} // namespace

// Lenkzeit into Arbeitszeit: the own activity disables "S&peichern", another enables it; the
// header row with LfdNr 0 and its vehicle twin are stored in UTC, the result is 1 and the event
// carries the change; deleting it again gives 1 and resets the event.
TEST_F(CorrectionWindow, AChangedActivityIsStoredWithItsTwinAndDeletedAgain)
{
    // Fixes the zone for the test, since the stored UTC time checked below would otherwise depend
    // on the machine it runs on.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    auto w = fenster(lenkzeit(), 0);
    auto *speichern = control<QPushButton>(w, QStringLiteral("bbSpeichern"));
    auto *cb = control<QComboBox>(w, QStringLiteral("cbNeuTaetigkeit"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA Ändern Tätigkeiten [04027]"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laAktDatumVonBis"))->text(),
              QStringLiteral("15.01.2024 08:00 - 10:00"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laAktTaetigkeit"))->text(),
              QStringLiteral("Lenkzeit"));
    EXPECT_FALSE(speichern->isEnabled());
    // An unedited activity already counts as one piece that covers it whole.
    EXPECT_EQ(zeilen(*w), (QStringList{QStringLiteral("3 08:00-10:00")}));
    cb->setCurrentIndex(cb->findData(2));
    EXPECT_TRUE(speichern->isEnabled());
    cb->setCurrentIndex(cb->findData(3));
    EXPECT_FALSE(speichern->isEnabled()) << "the recorded activity again";
    cb->setCurrentIndex(cb->findData(2));
    control<QPlainTextEdit>(w, QStringLiteral("edBemerkung"))
        ->setPlainText(QStringLiteral("Laden"));
    QTest::mouseClick(speichern, Qt::LeftButton);
    ASSERT_EQ(w->Ergebnis(), 1) << w->Fehlertexte().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    // Typ keeps the recorded activity 3 while TypEdit holds the new one, so the original stays
    // readable. The card row has no vehicle and its twin no card; -1 marks the side that is not
    // set.
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 1 and ID_Karte = 7 and ID_Fahrzeug = -1 and "
                                    "LfdNr = 0 and Typ = 3 and TypEdit = 2 and Bemerkung = "
                                    "'Laden'")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 2 and ID_Karte = -1 and ID_Fahrzeug = 8 and "
                                    "LfdNr = 0 and TypEdit = 2")),
              1);
    // The tolerance of 1e-7 days is about 9 milliseconds, enough for rounding yet far below the
    // hour that a missing conversion would add. The minimum covers the card row and the twin
    // together.
    EXPECT_NEAR(zeit(QStringLiteral("Select min(Beginn) as T from EDITDIGITALEDATEN")), Um(7), 1e-7)
        << "08:00 local in winter is stored as 07:00";
    // The caller's event is updated along with the database, so it can be opened again without
    // reading it anew.
    EXPECT_EQ(w->Ereignis().Bearbeitet, 1);
    EXPECT_EQ(w->Ereignis().TypEdit, 2);
    EXPECT_EQ(w->Ereignis().TypText, QStringLiteral("AR"));

    // Opened again to delete: the stored correction shows; "&Löschen" removes card and twin.
    TRecUniEreignis geaendert = w->Ereignis();
    // The bounds of the whole activity are filled in by hand before the event is opened again.
    geaendert.TypBeginn = Um(8);
    geaendert.TypEnde = Um(10);
    auto d = fenster(geaendert, 2);
    EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("bbSpeichern"))->isVisible());
    EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("bbLoeschen"))->isEnabled());
    // The window opens on the stored activity 2 and not on the recorded 3.
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("cbNeuTaetigkeit"))->currentData().toInt(), 2);
    EXPECT_EQ(control<QPlainTextEdit>(d, QStringLiteral("edBemerkung"))->toPlainText(),
              QStringLiteral("Laden"));
    // The user name "DISPONENT" has nine characters and comes back with eight.
    EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edErfBenutzer"))->text(),
              QStringLiteral("DISPONEN"));
    EXPECT_FALSE(control<QRadioButton>(d, QStringLiteral("rbNeuTaetigkeitSplitting"))->isEnabled());
    QTest::mouseClick(control<QPushButton>(d, QStringLiteral("bbLoeschen")), Qt::LeftButton);
    EXPECT_EQ(d->Ergebnis(), 1);
    // The condition covers both record kinds, so a twin left behind would show up here.
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(d->Ereignis().Bearbeitet, 0);
    EXPECT_EQ(d->Ereignis().TypText, QStringLiteral("LZ"));
    // The list has collected since SetUp, so this also proves that the save before asked nothing.
    EXPECT_TRUE(m_meldungen.isEmpty()) << "no question before the delete";
}

// The split through the row dialog: the first piece shortened to work 08:00-08:30, "Neu"
// proposes 08:30 to the end of the activity; saved as pieces 1 and 2 with their twins (result
// 2). Opened on a piece and saved again, the pieces are replaced; deleting gives 2.
TEST_F(CorrectionWindow, ASplitIsMadeInTheRowDialogAndReplacedWhenSavedAgain)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    auto w = fenster(lenkzeit(), 0);
    control<QRadioButton>(w, QStringLiteral("rbNeuTaetigkeitSplitting"))->setChecked(true);
    EXPECT_FALSE(control<QComboBox>(w, QStringLiteral("cbNeuTaetigkeit"))->isEnabled());
    // Row 0 is the header, so the first piece is in row 1. The menu methods work on the selected
    // row, which must be set before them.
    w->Grid().SetRow(1);
    // The 0 keeps the beginning at 08:00, and only the end moves, from 10:00 to 08:30.
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick, 2, 0, Um(8, 30));
    QStringList vorschlag;
    // With both times 0 the proposal is accepted unchanged. It starts at the end of the previous
    // piece and reaches to the end of the activity, 08:30 to 10:00.
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingNeuClick, 3, 0, 0, &vorschlag);
    EXPECT_EQ(vorschlag, (QStringList{QStringLiteral("08:30"), QStringLiteral("10:00")}));
    EXPECT_EQ(zeilen(*w),
              (QStringList{QStringLiteral("2 08:00-08:30"), QStringLiteral("3 08:30-10:00")}));
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    ASSERT_EQ(w->Ergebnis(), 2) << w->Fehlertexte().join('\n').toStdString();
    // LfdNr counts the pieces from 1, whereas a change of the whole activity is stored under 0.
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 1 and LfdNr = 1 and TypEdit = 2")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 1 and LfdNr = 2 and TypEdit = 3")), 1);
    // One twin for each of the two pieces makes four rows in all.
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 2 and ID_Fahrzeug = 8")), 2);
    EXPECT_TRUE(control<QPlainTextEdit>(w, QStringLiteral("meProtokoll"))
                    ->toPlainText()
                    .contains(QStringLiteral("  2. LZ Lenkzeit")));

    // The first piece opened with "Ändern": the pieces load; work becomes availability.
    TRecUniEreignis teil = lenkzeit();
    // The event ends with its own piece at 08:30, while TypBeginn and TypEnde still span the
    // activity from 08:00 to 10:00. Both pieces are expected to load although just the first is
    // passed in.
    teil.Ende = Um(8, 30);
    teil.LfdNr = 1;
    teil.Bearbeitet = 1;
    teil.TypEdit = 2;
    teil.TypBeginn = Um(8);
    teil.TypEnde = Um(10);
    auto a = fenster(teil, 1);
    EXPECT_TRUE(control<QRadioButton>(a, QStringLiteral("rbNeuTaetigkeitSplitting"))->isChecked());
    // A piece cannot be turned back into a change of the whole activity from here.
    EXPECT_FALSE(control<QRadioButton>(a, QStringLiteral("rbNeuTaetigkeit"))->isEnabled());
    EXPECT_EQ(zeilen(*a),
              (QStringList{QStringLiteral("2 08:00-08:30"), QStringLiteral("3 08:30-10:00")}));
    a->Grid().SetRow(1);
    stueck(*a, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick, 1, 0, 0);
    QTest::mouseClick(control<QPushButton>(a, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    ASSERT_EQ(a->Ergebnis(), 2) << a->Fehlertexte().join('\n').toStdString();
    // Had the save added its pieces to the old ones, there would be four card rows.
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 1")), 2) << "replaced, not added";
    EXPECT_EQ(anzahl(QStringLiteral("Satzart = 1 and LfdNr = 1 and TypEdit = 1")), 1);

    // The event passed in still says TypEdit 2 although the stored piece is now 1. The delete
    // nevertheless clears both pieces and their twins.
    auto d = fenster(teil, 2);
    QTest::mouseClick(control<QPushButton>(d, QStringLiteral("bbLoeschen")), Qt::LeftButton);
    EXPECT_EQ(d->Ergebnis(), 2);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
}

// Without auto-fill a gap gives (426) with the protocol page in front and stores nothing; with
// it the gap closes. A removed last piece leaves an empty grid: (428).
TEST_F(CorrectionWindow, TheChronologicalCheckAndAnEmptySplitKeepTheWindowOpen)
{
    // No time zone is fixed in this test because it compares local times and row counts, not a
    // stored time.
    auto w = fenster(lenkzeit(), 0);
    control<QRadioButton>(w, QStringLiteral("rbNeuTaetigkeitSplitting"))->setChecked(true);
    w->Grid().SetRow(1);
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick, 2, 0, Um(8, 30));
    // The new piece starts at 09:00 although the first ends at 08:30, which leaves the half hour
    // the check has to find.
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingNeuClick, 3, Um(9), 0);
    control<QCheckBox>(w, QStringLiteral("cbAutoFill"))->setChecked(false);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    EXPECT_EQ(w->Ergebnis(), 0);
    EXPECT_EQ(w->Fehlertexte(),
              (QStringList{QStringLiteral(
                  "(426) Die Aufteilung einer Tätigkeit (splitten) wurde nicht chronologisch "
                  "vorgenommen")}));
    // Page 1 is the protocol, brought to the front so that the user sees the reason for the
    // refusal.
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);

    // "Prüfen" with auto-fill: the second piece begins where the first ends.
    control<QCheckBox>(w, QStringLiteral("cbAutoFill"))->setChecked(true);
    // The check alone changes the list: the second piece moves its beginning from 09:00 to 08:30
    // and the protocol records it. Nothing is saved by this call.
    w->pmEditTaetigkeitSplittingPruefenClick();
    EXPECT_EQ(zeilen(*w),
              (QStringList{QStringLiteral("2 08:00-08:30"), QStringLiteral("3 08:30-10:00")}));
    EXPECT_TRUE(control<QPlainTextEdit>(w, QStringLiteral("meProtokoll"))
                    ->toPlainText()
                    .contains(QStringLiteral("Zeitraum geändert")));

    // Both pieces removed through the row dialog: nothing to save.
    for (int i = 0; i < 2; ++i) {
        // Row 1 is right both times, because the second piece moves up once the first is gone.
        w->Grid().SetRow(1);
        TestKit::ModalAnswer<TfoEditDigitaleDatenSplitting> antwort(
            [](TfoEditDigitaleDatenSplitting *d) {
                // Opened for a delete, the row dialog offers no save.
                EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("bbSpeichern"))->isVisible());
                d->bbLoeschenClick();
            });
        w->pmEditTaetigkeitSplittngLoeschenClick();
    }
    EXPECT_TRUE(w->Aufteilung().empty());
    // Header plus empty row makes 2, so the row count alone does not tell whether pieces exist;
    // Aufteilung does.
    EXPECT_EQ(w->Grid().RowCount(), 2) << "one empty data row stays";
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    EXPECT_EQ(w->Fehlertexte(), (QStringList{QStringLiteral("(428) Es wurden keine Tätigkeiten "
                                                            "zugeordnet!")}));
    EXPECT_EQ(w->Ergebnis(), 0);
}

// The row dialog refuses a piece outside the activity (436, 437) and stays open; closing the
// correction window with unsaved input asks (027), and only Yes closes.
TEST_F(CorrectionWindow, PiecesOutsideTheActivityAndUnsavedInputAreRefused)
{
    auto w = fenster(lenkzeit(), 0);
    control<QRadioButton>(w, QStringLiteral("rbNeuTaetigkeitSplitting"))->setChecked(true);
    w->Grid().SetRow(1);
    // stueck overwrites this list at each call, so it holds the errors of the latest attempt
    // alone.
    QStringList fehler;
    // 07:50 lies ten minutes before the activity begins. The end at 08:30 is valid, so a single
    // error is expected.
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick, 2, Um(7, 50),
           Um(8, 30), nullptr, &fehler);
    EXPECT_EQ(fehler, (QStringList{QStringLiteral(
                          "(436) \"Beginn-Uhrzeit\" ist kleiner als der \"Beginn-Zeitraum\"")}));
    // The opposite case: the beginning at 09:30 is valid and the end at 10:10 lies ten minutes too
    // late.
    stueck(*w, &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick, 2, Um(9, 30),
           Um(10, 10), nullptr, &fehler);
    EXPECT_EQ(
        fehler,
        (QStringList{QStringLiteral("(437) \"Ende-Uhrzeit\" ist größer als \"Ende-Zeitraum\"")}));
    EXPECT_EQ(zeilen(*w), (QStringList{QStringLiteral("3 08:00-10:00")})) << "piece unchanged";

    // A changed remark is enough to count as unsaved input.
    control<QPlainTextEdit>(w, QStringLiteral("edBemerkung"))->setPlainText(QStringLiteral("x"));
    // Set before close, because the question is asked and answered inside that call.
    m_antwort = mrNo;
    w->close();
    EXPECT_TRUE(w->isVisible());
    // Fatal on purpose, as the next line reads the first entry of the list.
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen[0], QStringLiteral("(027) Eingaben verwerfen?"));
    m_antwort = mrYes;
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Closing without a save leaves the result at 0, which is how a caller recognises that nothing
    // changed.
    EXPECT_EQ(w->Ergebnis(), 0);
}

// A refused vehicle twin: the card row is not kept either, the window stays open and says why.
TEST_F(CorrectionWindow, ARefusedTwinIsShownAndNothingIsStored)
{
    // The trigger refuses rows with Satzart 2 and lets the card row through, so the failure comes
    // from the twin alone. It is created on the window's own database connection.
    QSqlQuery trigger(m_db.SqlDatabase());
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TRIGGER verweigert BEFORE INSERT ON EDITDIGITALEDATEN WHEN NEW.Satzart = 2 "
        "BEGIN SELECT RAISE(ABORT, 'verweigert'); END")))
        << trigger.lastError().text().toStdString();
    auto w = fenster(lenkzeit(), 0);
    auto *cb = control<QComboBox>(w, QStringLiteral("cbNeuTaetigkeit"));
    cb->setCurrentIndex(cb->findData(2));
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    EXPECT_EQ(w->Ergebnis(), 0);
    EXPECT_TRUE(w->isVisible());
    // The text raised by the trigger has to reach the user's error list, not just the fact that
    // the save failed.
    EXPECT_TRUE(w->Fehlertexte().join(' ').contains(QStringLiteral("verweigert")))
        << w->Fehlertexte().join('\n').toStdString();
    // An empty table shows that the card row does not survive when its twin is refused.
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);

    // The split fails alike with (427).
    control<QRadioButton>(w, QStringLiteral("rbNeuTaetigkeitSplitting"))->setChecked(true);
    // The same window is used again after the failed save, so that failure must leave it able to
    // work.
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbSpeichern")), Qt::LeftButton);
    EXPECT_EQ(w->Fehlertexte(),
              (QStringList{QStringLiteral(
                  "(427) Fehler beim Speichern/Aktualisieren der Daten. Satz bereits vorhanden")}));
    // Here too, no piece may remain without its twin.
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
    m_antwort = mrYes;
}
