// The scan-and-evaluate window and the import window offscreen, with stand-in scan modules of
// the test tree below a program folder of the test and SQLite databases: lines, evaluation,
// date moves, pass-on, the checks and the save of each disc, the import list with its
// stacks, picture, zoom and double click.

#include "disc_import_fixture.h"
#include "fo_SchaublattImport.h"
#include "fo_SchaublattPruefung.h"
#include "fo_SchaublattSummen.h"
#include "fo_Schaublattauswertung.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "upContainer.h"
#include "vehicle_selection_box.h"
#include "window_test_kit.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace TestEngines;
using namespace TestKit;

namespace {

// TESTDISC_DIR has to be a string literal set by the build, because it is joined to the slash at
// compile time. The name is given without its extension; ".so" is added here.
QString modulePath(const char *name)
{
    return TestSupport::BinaryPath(QStringLiteral(TESTDISC_DIR "/") + QLatin1String(name) +
                                   QStringLiteral(".so"));
}

// The picture exists only in memory: the buffer writes into `bytes`, so it must be open for
// writing before save runs. With no file name to go by, the format has to be named. The defaults
// give a small picture where only its presence counts; callers that need a larger one pass the
// size.
QByteArray Jpeg(int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_Grayscale8);
    // A light grey, clearly different from the black that the import window paints for a separator
    // row, so a pixel check can tell the two apart.
    image.fill(200);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    return bytes;
}

class SchaublattAuswertungWindow : public DiscImportFixture
{
protected:
    // The order matters: the program folder must exist before the module is copied into it, and
    // the tables before the driver, the vehicle and the settings are written.
    void SetUp() override
    {
        if (!MakeTablesAndProgramFolder())
            return;
        qputenv("DROVANA_TEST_DISCREADER", "two");
        // QFile::copy does not overwrite an existing file but returns false, so a module left over
        // in the folder would fail the set-up here instead of being used unnoticed.
        ASSERT_TRUE(QFile::copy(modulePath("testdisc_3_2_0_249"),
                                SBAuswertung::DiscReaderDatei(m_program)));
        InsertDriverAndVehicle();
        // A fatal assertion inside a called function leaves only that function. Without this check
        // the set-up would go on with a driver or vehicle missing.
        if (HasFatalFailure())
            return;
        // The module's working folder lies in the test's folder.
        tuEinstellungen settings(&m_connection);
        TRecParamDiscReader p;
        settings.GetParamDiscReader(1, p);
        settings.SetParamDiscReader(1, p);
    }

    /** The import folder with a picture file of each of `names`. */
    QString ImportOrdner(std::initializer_list<const char *> names)
    {
        // The folder may already exist, since mkpath also succeeds then. Its name comes back in
        // the import logs, which are called ImportSB_ followed by the stack number.
        const QString ordner = m_dir.filePath(QStringLiteral("ImportSB"));
        QDir().mkpath(ordner);
        for (const char *name : names) {
            QFile f(ordner + QLatin1Char('/') + QLatin1String(name));
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and is
            // therefore not possible in a function that returns the folder.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Jpeg());
        }
        return ordner;
    }

    // The variable belongs to the whole process and would otherwise still steer the module in the
    // tests that follow.
    void TearDown() override
    {
        qunsetenv("DROVANA_TEST_DISCREADER");
        DiscImportFixture::TearDown();
    }

    // Builds the window for user ANNA of client 1, the user whose scan folder the tests look into
    // for the files of the module. The caller owns the window. A test that needs another user
    // level must build its own window, because the session is passed to the constructor.
    std::unique_ptr<TfoSchaublattAuswertung> Window()
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // values kept per user
        auto w = std::make_unique<TfoSchaublattAuswertung>(session, &m_connection,
                                                           SchaublattauswertungInputs{m_program});
        // The settings come first, then Init, the same order as in the test that builds this
        // window by hand.
        w->LoadEinstellungen();
        w->Init();
        // The library folder of the test, not the program's.
        return w;
    }

    // Fills line n through its controls, found by object name, as if a user had entered the
    // values. It does not switch the line on: tests that evaluate more than the first line click
    // sbSB2 or sbSB3 beforehand. Card number and VIN are the same for every line, so all discs
    // belong to one driver and one vehicle.
    void Line(TfoSchaublattAuswertung &w, int n, int kmB, int kmE, QDate datum)
    {
        control<QLineEdit>(&w, QStringLiteral("edSB%1KartenNr").arg(n))
            ->setText(QStringLiteral("D0000000000007"));
        control<QLineEdit>(&w, QStringLiteral("edSB%1VIN").arg(n))
            ->setText(QStringLiteral("WDB0000000001"));
        control<QSpinBox>(&w, QStringLiteral("edSB%1KMBeginn").arg(n))->setValue(kmB);
        control<QSpinBox>(&w, QStringLiteral("edSB%1KMEnde").arg(n))->setValue(kmE);
        control<QDateEdit>(&w, QStringLiteral("edSB%1Datum").arg(n))->setDate(datum);
    }

    // Puts a disc header straight into the table, past the window and its checks, so that a disc
    // saved later finds something to overlap with. The id must be unused. Card 7 and vehicle 8 are
    // fixed, so the new disc collides by its time alone.
    void Stored(int id, double beginn, double ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende, Satzart) VALUES (:ID, 1, 7, 8, :D, :B, :E, 1000)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        // Times are day numbers with the time of day as fraction, so rounding down leaves midnight
        // of the same day: a begin at 06:00 ends in .25 and the date stored is the same number
        // without it.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
};

// The suite is parameterised by database engine but runs on SQLite alone; the trigger used further
// down is written in SQLite's own syntax.
INSTANTIATE_TEST_SUITE_P(Engines, SchaublattAuswertungWindow, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

// The status bar has four panels of 300, 150, 300 and 50 pixels; the third holds the image
// setting whole.
TEST_P(SchaublattAuswertungWindow, TheStatusBarHasItsFourPanels)
{
    auto w = Window();
    w->show();
    QApplication::processEvents();
    // The panels are taken as the labels below the status bar, in the order in which they were
    // created. The window has to be shown and its events processed first, otherwise the layout has
    // not yet given them their widths.
    const QList<QLabel *> panels =
        control<QStatusBar>(w.get(), QStringLiteral("StatusBar"))->findChildren<QLabel *>();
    // Fatal, since the loop and the checks on the third panel index into this list.
    ASSERT_EQ(panels.size(), 4);
    const int breiten[] = {300, 150, 300, 50};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panels[i]->width(), breiten[i]) << "panel " << i;
    EXPECT_TRUE(panels[2]->text().startsWith(QStringLiteral("Bild in Datenbank speichern: ")))
        << panels[2]->text().toStdString();
    // Compares the width of the drawn text with the room inside the label. A text that is too long
    // would still be returned complete by text(), so only this measurement shows whether it is cut
    // off on screen.
    EXPECT_LE(panels[2]->fontMetrics().horizontalAdvance(panels[2]->text()),
              panels[2]->contentsRect().width());
}

TEST_P(SchaublattAuswertungWindow, ScannerTypeZeroOffersOneLine)
{
    TRegistryIni reg;
    ASSERT_TRUE(reg.OpenKey(tuEinstellungen::RegistrySchluessel(), true));
    // Must be written before Window() is called, because the window reads its settings while it is
    // being built up. With type 0 none of the three buttons for the number of discs can be used,
    // and the count stays at 1.
    reg.WriteInteger(QStringLiteral("Scannertyp"), 0);
    reg.CloseKey();
    auto w = Window();
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(control<QToolButton>(w, QStringLiteral("sbSB%1").arg(k))->isEnabled());
    EXPECT_EQ(w->AnzahlSchaublaetter(), 1);
    EXPECT_FALSE(control<QLineEdit>(w, QStringLiteral("edSB2KartenNr"))->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(w, QStringLiteral("edSB1KartenNr"))->isEnabled());
}

// The disc's day is replaced as users replace a date: a click into the field, Ctrl+A, the whole
// date typed, Tab. Every disc line of the evaluation window and the import window's line take
// the typed day, also when the field showed the 29th before (the day was kept: "03.03.2015"
// became 29.03.2015 and the disc was saved for that day).
TEST_P(SchaublattAuswertungWindow, EveryDiscDateTakesAWholeDateTypedOverIt)
{
    auto w = Window();
    SchaublattImportInputs in;
    in.Programmordner = m_program;
    TfoSchaublattImport import(WindowSession{}, &m_connection, in);
    const struct
    {
        QWidget *window;
        const char *field;
    } fields[] = {{w.get(), "edSB1Datum"},
                  {w.get(), "edSB2Datum"},
                  {w.get(), "edSB3Datum"},
                  {&import, "edSB1Datum"}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.field);
        f.window->show();
        auto *datum = control<QDateEdit>(f.window, QString::fromLatin1(f.field));
        // Key events sent to a disabled field have no effect, so the line is enabled by hand to
        // test the date field itself.
        if (!datum->isEnabled())
            datum->setEnabled(true); // a line the scanner type leaves unused
        // Day, month and year all differ from the date typed below. If any section of the old date
        // survived the typing, the comparison would show it.
        datum->setDate(QDate(2026, 12, 29));
        typeOverWholeText(datum, QStringLiteral("03.03.2015"));
        EXPECT_EQ(datum->date(), QDate(2015, 3, 3)) << datum->text().toStdString();
    }
}

TEST_P(SchaublattAuswertungWindow, WrongOdometersStopTheEvaluation)
{
    auto w = Window();
    control<QToolButton>(w, QStringLiteral("sbSB2"))->click();
    Line(*w, 1, 100, 200, QDate(2024, 3, 4));
    Line(*w, 2, 1200, 1000, QDate(2024, 3, 5));
    w->bbAuswertenClick();
    EXPECT_EQ(w->Fehlertexte(),
              QStringList{QStringLiteral("(206) Angaben für KM-Beginn/KM-Ende für Schaublatt 2 "
                                         "unzulässig")});
    EXPECT_EQ(w->Empfangen(), 0);
    EXPECT_FALSE(
        QFile::exists(GetScanVerzeichnis(QStringLiteral("ANNA")) + QStringLiteral("received.txt")));
}

// A standard VIN has 17 characters (ISO 3779): the one the vehicle picker hands in stays whole,
// the vehicle is found and its disc saved; typing stops at 17. The VIN and registration are
// those of the real vehicle-unit download in tests/data.
TEST_P(SchaublattAuswertungWindow, AStandardVinFromThePickerIsKeptWholeAndItsDiscSaved)
{
    const QString vin = QStringLiteral("LZYTCTE60F1047099");
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                    "VALUES (9, 1, '%1', '5104JNL', 15)")
                         .arg(vin)));
    // Stands in for the selection dialog and returns the id of the vehicle just inserted, so the
    // click on the button next to the VIN does not wait for a user.
    VehicleSelectionBox::SetDefaultPicker([](TfoAbsBasis *, const QString &) { return 9; });
    auto w = Window();
    Line(*w, 1, 100, 200, QDate(2024, 3, 4));
    auto *feld = control<QLineEdit>(w, QStringLiteral("edSB1VIN"));
    // Line() has already entered a VIN. The field is emptied so that whatever it holds afterwards
    // can only have come from the picker.
    feld->clear();
    control<QToolButton>(w, QStringLiteral("edSB1VINButton"))->click();
    // The default picker is shared by all selection boxes of the process, so it is taken back as
    // soon as it has served, before a later test can meet it.
    VehicleSelectionBox::SetDefaultPicker({});
    EXPECT_EQ(feld->text(), vin);
    // At the window's first size the VIN and a card number of 16 characters stand whole.
    auto *karte = control<QLineEdit>(w, QStringLiteral("edSB1KartenNr"));
    karte->setText(QStringLiteral("DRIVER0000000100"));
    w->show();
    QCoreApplication::processEvents();
    // The text must fit with ten pixels to spare, because frame and inner margins take part of the
    // field's width.
    for (QLineEdit *e : {feld, karte})
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->width() - 10)
            << e->objectName().toStdString();
    // The long number served only for measuring. The evaluation and the save need the card of the
    // stored driver again.
    karte->setText(QStringLiteral("D0000000000007"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paSB1Fahrzeug"))->text(),
              QStringLiteral("5104JNL"));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 1) << w->Fehlertexte().join(QLatin1Char('\n')).toStdString();
    MessageAnswers answers(mrOk);
    w->bbSpeichernClick();
    // No message at all may have appeared. Had the VIN been cut, the vehicle would not be found
    // and the count for vehicle 9 below would stay at 0.
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE ID_Fahrzeug = 9")), 1);

    feld->clear();
    feld->setFocus();
    // Eighteen characters are typed into the empty field and the last one must be dropped. Real
    // key strokes are needed, since the limit is meant to apply while typing.
    QTest::keyClicks(feld, vin + QStringLiteral("X"));
    EXPECT_EQ(feld->text(), vin);
    // The import window's line takes the same VIN.
    SchaublattImportInputs in;
    in.Programmordner = m_program;
    TfoSchaublattImport import(WindowSession{}, &m_connection, in);
    auto *importFeld = control<QLineEdit>(&import, QStringLiteral("edSB1VIN"));
    QTest::keyClicks(importFeld, vin + QStringLiteral("X"));
    EXPECT_EQ(importFeld->text(), vin);
}

TEST_P(SchaublattAuswertungWindow, PassingOnFillsTheFollowingLines)
{
    auto w = Window();
    // Switches to three discs, so that both following lines take part in the passing on.
    control<QToolButton>(w, QStringLiteral("sbSB3"))->click();
    Line(*w, 1, 100, 250, QDate(2024, 3, 4));
    control<QToolButton>(w, QStringLiteral("sbSB1DatenWeitergeben"))->click();
    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(control<QDateEdit>(w, QStringLiteral("edSB%1Datum").arg(n))->date(),
                  QDate(2024, 3, 4).addDays(n - 1));
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edSB%1KartenNr").arg(n))->text(),
                  QStringLiteral("D0000000000007"));
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edSB%1KMBeginn").arg(n))->value(), 250);
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edSB%1GefKM").arg(n))->value(), 0);
    }
}

TEST_P(SchaublattAuswertungWindow, EvaluatedDiscsMoveWithTheirDateAndAreSavedWithoutPicture)
{
    tuEinstellungen settings(&m_connection);
    TRecSBEinstellungen sb;
    sb.BildSpeichern = false;
    // Stored for client 1, the client of the session in Window(), and before that call, so that
    // the window starts with saving of pictures switched off.
    settings.SetSBEinstellungen(1, sb);
    auto w = Window();
    control<QToolButton>(w, QStringLiteral("sbSB2"))->click();
    Line(*w, 1, 100, 250, QDate(2024, 3, 3));
    Line(*w, 2, 250, 300, QDate(2024, 3, 4));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 2) << w->Fehlertexte().join(QLatin1Char('\n')).toStdString();
    {
        // The module is told the program and its version, as the build gives it.
        QFile empfangen(GetScanVerzeichnis(QStringLiteral("ANNA")) +
                        QStringLiteral("received.txt"));
        ASSERT_TRUE(empfangen.open(QIODevice::ReadOnly));
        // The leading and trailing line breaks make this a comparison of the complete line: a
        // longer version number or a different prefix would not match.
        EXPECT_TRUE(
            QString::fromLatin1(empfangen.readAll())
                .contains(QStringLiteral("\ncaller=DRO|VANA: " DROVANA_PROJECT_VERSION ".0\n")));
    }
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paSB1Status"))->text(),
              QStringLiteral("ausgewertet"));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    // Once discs are evaluated the window offers saving instead of another evaluation, and the day
    // buttons are locked. The date field itself can still be changed, which the next step uses.
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbAuswerten"))->isEnabled());
    EXPECT_FALSE(control<QToolButton>(w, QStringLiteral("sbSB1TagPlus"))->isEnabled());
    // From the 3rd to the 5th: every activity two days later at its time of day.
    const double vorher = w->Schaublatt(1).GetTaetigkeiten().begin()->second->Rec.Beginn;
    control<QDateEdit>(w, QStringLiteral("edSB1Datum"))->setDate(QDate(2024, 3, 5));
    EXPECT_NEAR(w->Schaublatt(1).GetTaetigkeiten().begin()->second->Rec.Beginn, vorher + 2, 1e-9);
    // Line 2 now lies on the 4th while line 1 lies on the 5th: no overlap with each other.
    w->Schaublatt(1).GetBildStream() = Jpeg();
    MessageAnswers answers(mrOk);
    w->bbSpeichernClick();
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Bild IS NULL")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 6);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("2 Schaublätter gespeichert"));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbAuswerten"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
}

TEST_P(SchaublattAuswertungWindow, AlleJaSavesTheNextDiscWithoutAskingAndLogsBoth)
{
    // Stored discs that overlap both new ones (06:00-10:00 local on the 4th and 5th).
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    Stored(1001, EncodeDateTime(2024, 3, 4, 6), EncodeDateTime(2024, 3, 4, 7));
    Stored(1002, EncodeDateTime(2024, 3, 5, 6), EncodeDateTime(2024, 3, 5, 7));
    auto w = Window();
    control<QToolButton>(w, QStringLiteral("sbSB2"))->click();
    Line(*w, 1, 100, 250, QDate(2024, 3, 4));
    Line(*w, 2, 250, 300, QDate(2024, 3, 5));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 2);
    int gefragt = 0;
    bool alleJaFrei = false;
    // Has to be in place before the save is started: the question is modal, and the click on save
    // does not return until it is answered. The counter shows how often it came.
    ModalAnswer<TfoSchaublattPruefung> answer([&](TfoSchaublattPruefung *d) {
        ++gefragt;
        alleJaFrei = control<QPushButton>(d, QStringLiteral("bbAlleJa"))->isEnabled();
        control<QPushButton>(d, QStringLiteral("bbAlleJa"))->click();
    });
    w->bbSpeichernClick();
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(alleJaFrei);
    // The answer is remembered beyond the first question, which is why the second disc is saved
    // despite its own overlap without asking again.
    EXPECT_EQ(w->Antwortzustand(), SBAuswertung::TAntwort::AlleJa);
    // The two rows from Stored() plus the two new discs.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 4);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'EDITUSER'")), 4);
}

TEST_P(SchaublattAuswertungWindow, AbbrechenLeavesTheOnlyDiscUnsaved)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // From 05:00 to 07:00, so it reaches into the new disc of the same day, which begins at 06:00.
    Stored(1001, EncodeDateTime(2024, 3, 4, 5), EncodeDateTime(2024, 3, 4, 7));
    auto w = Window();
    Line(*w, 1, 100, 250, QDate(2024, 3, 4));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 1);
    // Both start as true, the opposite of what is expected. If the question never came, the checks
    // below would fail instead of passing by chance.
    bool alleJaFrei = true, alleNeinFrei = true;
    ModalAnswer<TfoSchaublattPruefung> answer([&](TfoSchaublattPruefung *d) {
        alleJaFrei = control<QPushButton>(d, QStringLiteral("bbAlleJa"))->isEnabled();
        alleNeinFrei = control<QPushButton>(d, QStringLiteral("bbAlleNein"))->isEnabled();
        control<QPushButton>(d, QStringLiteral("bbAbbrechen"))->click();
    });
    MessageAnswers messages(mrOk);
    w->bbSpeichernClick();
    EXPECT_TRUE(answer.came());
    // With a single disc there is no further one an answer could apply to, so the two buttons that
    // answer for all discs are disabled.
    EXPECT_FALSE(alleJaFrei);
    EXPECT_FALSE(alleNeinFrei);
    EXPECT_EQ(messages.numbers(), QList<int>{225});
    // Status 1 means evaluated but not saved. Cancelling must keep the disc in that state with
    // saving still enabled, so the user can try again; the one row left in the table is the stored
    // one.
    EXPECT_EQ(w->Schaublatt(1).Status, 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
}

// Esc is "Auswertung verwerfen": nothing while there is nothing to discard, the question
// (207) once discs were evaluated, and on Yes the evaluation is gone; the window stays open.
TEST_P(SchaublattAuswertungWindow, EscDiscardsTheEvaluationAfterAsking)
{
    auto w = Window();
    w->show();
    MessageAnswers messages(mrYes);
    // Nothing has been evaluated yet, so the key must neither ask nor close the window.
    TestKit::pressKey(w.get());
    EXPECT_TRUE(messages.numbers().isEmpty());
    Line(*w, 1, 100, 250, QDate(2024, 3, 4));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 1);
    auto *verwerfen = control<QPushButton>(w, QStringLiteral("bbVerwerfen"));
    ASSERT_TRUE(verwerfen->isEnabled());
    TestKit::pressKey(w.get());
    // The list covers both key presses of the test, so this also confirms that the first one asked
    // nothing.
    EXPECT_EQ(messages.numbers(), QList<int>{207});
    EXPECT_FALSE(verwerfen->isEnabled()) << "the evaluation is discarded";
    EXPECT_TRUE(w->isVisible());
}

// The date of every line and all edits of line 1 are kept for the next use of the window.
TEST_P(SchaublattAuswertungWindow, TheFirstLineAndTheDatesAreKeptPerUser)
{
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this]() -> std::unique_ptr<QWidget> {
            auto w = Window();
            w->show();
            return w;
        },
        {QStringLiteral("edSB1Datum"), QStringLiteral("edSB1KartenNr"), QStringLiteral("edSB1VIN"),
         QStringLiteral("edSB1KMBeginn"), QStringLiteral("edSB1KMEnde"),
         QStringLiteral("edSB2Datum"), QStringLiteral("edSB3Datum")});
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

TEST_P(SchaublattAuswertungWindow, ARefusedHeaderGives208AndNoRow)
{
    auto w = Window();
    Line(*w, 1, 100, 250, QDate(2024, 3, 4));
    w->bbAuswertenClick();
    ASSERT_EQ(w->Empfangen(), 1);
    QSqlQuery q(m_connection.SqlDatabase());
    // The trigger makes the database refuse every insert into the header table. It is created
    // after the evaluation, so the failure hits the save alone, and its text must turn up in
    // message 208.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON SBKOPF BEGIN "
                                      "SELECT RAISE(ABORT, 'verweigert'); END")))
        << q.lastError().text().toStdString();
    MessageAnswers messages(mrOk);
    w->bbSpeichernClick();
    ASSERT_EQ(messages.numbers(), QList<int>{208});
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("verweigert")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    // A refused save leaves the disc evaluated, not lost: the status stays 1 and the save button
    // can be used again once the cause is gone.
    EXPECT_EQ(w->Schaublatt(1).Status, 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
}

TEST_P(SchaublattAuswertungWindow, TheImportListsStacksAndLoadsAndEvaluatesByDoubleClick)
{
    const QString ordner = m_dir.filePath(QStringLiteral("ImportSB"));
    QDir().mkpath(ordner);
    SchaublattImportInputs in;
    in.Programmordner = m_program;
    InitParamDiscReader(in.Param);
    in.Param.Bibliotheksordner = m_dir.filePath(QStringLiteral("data/discreader"));
    {
        // A first window looks at the folder while it is still empty: no rows, a count of 0 and
        // nothing to evaluate. It is gone before the files are written and the real window opens.
        WindowSession leerSession;
        leerSession.RecBenutzer.Mandant = 1;
        TfoSchaublattImport leer(leerSession, &m_connection, in);
        control<QLineEdit>(&leer, QStringLiteral("edImportVerzeichnis"))->setText(ordner);
        leer.bbAnzeigeClick();
        EXPECT_EQ(control<QTreeWidget>(&leer, QStringLiteral("lvDateien"))->topLevelItemCount(), 0);
        EXPECT_EQ(control<QLineEdit>(&leer, QStringLiteral("edAnzSB"))->text(),
                  QStringLiteral("0"));
        EXPECT_FALSE(control<QPushButton>(&leer, QStringLiteral("bbAuswerten"))->isEnabled());
    }
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(ordner + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("SB_000101.jpg"), Jpeg(400, 300));
    // The name ends in .jpg but the content is no picture. Listing goes by the name, so the file
    // still gets a row; the error comes only when it is loaded.
    write(QStringLiteral("SB_000202.jpg"), QByteArray("broken"));
    {
        // A container file holding one picture. It lives in its own block so that it is closed
        // before the window lists and reads the folder.
        thContainer c(ordner + QStringLiteral("/SB_000301.hvc"), thContainer::TOpenMode::Create);
        QByteArray bytes = Jpeg();
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        ASSERT_GE(
            c.AddFromStream(QStringLiteral("SB_000301.jpg"), &b, Now(), TContainerFileType::JPG),
            0);
    }
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
    session.RecBenutzer.Mandant = 1;
    TfoSchaublattImport w(session, &m_connection, in);
    control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(ordner);
    control<QLineEdit>(&w, QStringLiteral("edSB1KartenNr"))
        ->setText(QStringLiteral("D0000000000007"));
    control<QLineEdit>(&w, QStringLiteral("edSB1VIN"))->setText(QStringLiteral("WDB0000000001"));
    control<QSpinBox>(&w, QStringLiteral("edSB1KMEnde"))->setValue(100);
    w.resize(1000, 700);
    w.show();
    // Saved by hand below, not at once after the evaluation.
    control<QCheckBox>(&w, QStringLiteral("cbAutoSpeichern"))->setChecked(false);
    w.bbAnzeigeClick();
    auto *list = control<QTreeWidget>(&w, QStringLiteral("lvDateien"));
    // Three files and two separators. The first four digits of a name give the stack, the last two
    // the disc in it, so each file here is a stack of its own: row 0 is the container, row 2
    // SB_000101 and row 4 the broken SB_000202, with separators in rows 1 and 3.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("SB_000301.hvc"));
    EXPECT_TRUE(list->topLevelItem(0)->text(1).size() > 0);
    EXPECT_TRUE(list->topLevelItem(1)->text(0).startsWith(QChar(0x2500))); // separator
    EXPECT_TRUE(list->topLevelItem(3)->text(0).startsWith(QChar(0x2500)));
    EXPECT_EQ(control<QLineEdit>(&w, QStringLiteral("edAnzStapel"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.Bild().isNull()); // the first row is loaded

    // Zooming stops once above 5 and once below 0.05 (one step grows by 1200 / 2500).
    for (int i = 0; i < 200; ++i)
        w.Zoom(1200);
    EXPECT_GT(w.Massstab(), 5);
    const double oben = w.Massstab();
    w.Zoom(1200);
    EXPECT_EQ(w.Massstab(), oben);
    for (int i = 0; i < 400; ++i)
        w.Zoom(-1200);
    EXPECT_LT(w.Massstab(), 0.05);
    // A step outwards multiplies by 1 - 0.48 = 0.52. The last one allowed starts at 0.05 or above,
    // so the scale cannot end below 0.05 * 0.52 = 0.026.
    EXPECT_GE(w.Massstab(), 0.05 * (1 - 1200 / 2500.0) - 1e-9);
    const double unten = w.Massstab();
    w.Zoom(-1200);
    EXPECT_EQ(w.Massstab(), unten);
    w.Zoom(1200); // zooming in again works

    // Enter on a separator paints the picture black.
    list->setCurrentItem(list->topLevelItem(1));
    list->setFocus();
    // Selecting the row alone is not enough here; the key is what makes the list act on it, and
    // for that the list needs the focus.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(w.Bild().isNull());
    EXPECT_EQ(w.Bild().pixelColor(5, 5), QColor(Qt::black));

    // A broken picture: (294).
    list->setCurrentItem(list->topLevelItem(4));
    w.lvDateienClick();
    EXPECT_EQ(w.Fehlertexte(), QStringList{QStringLiteral("(294) Keine gültige Grafikdatei")});

    // A double click on the row not loaded loads and evaluates it.
    list->setCurrentItem(list->topLevelItem(2));
    w.lvDateienDblClick();
    EXPECT_EQ(w.Schaublatt().Status, 1) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isEnabled());
    // While an evaluated disc waits to be saved or discarded, the list is locked, so no other file
    // can be loaded in its place.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(
        QFile::exists(GetScanVerzeichnis(QStringLiteral("ANNA")) + QStringLiteral("scan.jpg")));

    // Saved with "Datei umbenennen": the file gets the disc's date, the stack's log is written.
    MessageAnswers messages(mrYes);
    w.bbSpeichernClick();
    EXPECT_EQ(w.Gespeichert(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
    // The new name carries the disc's date after the old one and ends in .aaa, so the file is
    // found by pattern. Exactly one match also rules out a second copy.
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("SB_000101_*.aaa")}).size() == 1);
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/ImportSB_0001.log")));
    w.hide();
}

TEST_P(SchaublattAuswertungWindow, AutomaticSavingOfTheImportGoesOnOrLogsTheRefusal)
{
    const QString ordner = ImportOrdner({"SB_000101.jpg", "SB_000102.jpg", "SB_000103.jpg"});
    const SchaublattImportInputs in = ImportInputs();
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
    session.RecBenutzer.Mandant = 1;
    TfoSchaublattImport w(session, &m_connection, in);
    FillImport(w, ordner);
    control<QCheckBox>(&w, QStringLiteral("cbAutoSpeichern"))->setChecked(true);
    control<QCheckBox>(&w, QStringLiteral("cbAutoDatum"))->setChecked(true);
    // Set by hand so that the automatic counting has a known start: after the first saved disc the
    // field must show the 5th.
    control<QDateEdit>(&w, QStringLiteral("edSB1Datum"))->setDate(QDate(2024, 3, 4));
    w.show();
    auto *list = control<QTreeWidget>(&w, QStringLiteral("lvDateien"));
    // All three names share the stack 0001, so there are no separator rows.
    ASSERT_EQ(list->topLevelItemCount(), 3);

    // Activities longer than the disc: the sums window, nothing saved, a log with a time stamp.
    qputenv("DROVANA_TEST_DISCREADER", "overlap");
    ModalAnswer<TfoSchaublattSummen> summen(
        [](TfoSchaublattSummen *d) { control<QPushButton>(d, QStringLiteral("bbOk"))->click(); });
    w.bbAuswertenClick();
    EXPECT_TRUE(summen.came());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    EXPECT_EQ(w.Schaublatt().Status, 0);
    // A refusal gets a log of its own with a time stamp in the name, while a successful save
    // writes ImportSB_0001.log. The list is free again afterwards, so the user can go on with the
    // same file.
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("ImportSB_0001_*.log")}).size(), 1);
    EXPECT_TRUE(w.Protokoll().contains(QStringLiteral("Schaublatt nicht gespeichert:")));
    EXPECT_TRUE(w.Protokoll().contains(QStringLiteral("!!!")));
    EXPECT_TRUE(list->isEnabled());

    // A sound disc is saved at once and the next file of the stack comes with the next day.
    qputenv("DROVANA_TEST_DISCREADER", "two");
    // Remembered before the evaluation, since the saved file leaves the list and the current row
    // then belongs to the next one.
    const QString erste = list->currentItem()->text(0);
    w.bbAuswertenClick();
    EXPECT_EQ(w.Gespeichert(), 1) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
    EXPECT_FALSE(QFile::exists(ordner + QLatin1Char('/') + erste));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // The line is prepared for the next disc: the date is one day on, the begin stands at 100 and
    // the end is back at 0, to be entered for the new disc.
    EXPECT_EQ(control<QDateEdit>(&w, QStringLiteral("edSB1Datum"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(control<QSpinBox>(&w, QStringLiteral("edSB1KMBeginn"))->value(), 100);
    EXPECT_EQ(control<QSpinBox>(&w, QStringLiteral("edSB1KMEnde"))->value(), 0);
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/ImportSB_0001.log")));
    w.hide();
}

TEST_P(SchaublattAuswertungWindow, TheAdministratorsCheckWritesCheckSB)
{
    const QString ordner = m_dir.filePath(QStringLiteral("ImportSB"));
    QDir().mkpath(ordner);
    // Writes the faulty disc directly, past the checks of the window, which would have stopped on
    // the overlap. The result 0 stands for a successful save.
    ASSERT_EQ(SBAuswertung::SchreibeSchaublatt(
                  &m_connection,
                  [] {
                      // The lambda hands out only a reference, so the disc must outlive it; that
                      // is why it is static. A static object keeps its content between calls,
                      // hence the Clear before it is filled.
                      static TObjSchaublatt d(1);
                      d.Clear();
                      d.Header.ID_Karte = 7;
                      TRecSBTaetigkeit a;
                      a.Typ = 3;
                      a.Beginn = EncodeDateTime(2024, 3, 4, 8);
                      a.Ende = EncodeDateTime(2024, 3, 4, 10);
                      d.AddTaetigkeit(a);
                      // Only the begin changes, the end stays at 10:00. The second activity from
                      // 09:00 to 10:00 thus lies inside the first from 08:00 to 10:00, which gives
                      // exactly one overlap and the single "!!!" expected in the report.
                      a.Beginn = EncodeDateTime(2024, 3, 4, 9);
                      d.AddTaetigkeit(a);
                      // Must follow the activities, because begin and end of the disc are worked
                      // out from them.
                      d.CalcBeginnEnde();
                      return std::cref(d);
                  }(),
                  1, QStringLiteral("ANNA"), false)
                  .Ergebnis,
              0);
    SchaublattImportInputs in;
    WindowSession session;
    // The lowest level that counts as administrator; 8999 does not.
    session.RecBenutzer.Stufe = 9000;
    TfoSchaublattImport w(session, &m_connection, in);
    control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(ordner);
    MessageAnswers answers(mrYes);
    w.pmPruefenSBClick(true);
    QFile f(ordner + QStringLiteral("/CheckSB.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_EQ(text.count(QStringLiteral("!!!")), 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("DRO|VANA Schaublattimport [02210]")));
}

// The list's popup holds the twins of "Auswerten" and "Löschen", offered only for a file row,
// and, for administrators, the check of the stored discs in its two orders.
TEST_P(SchaublattAuswertungWindow, TheImportListsPopupEvaluatesDeletesAndChecks)
{
    const QString ordner = ImportOrdner({"SB_000101.jpg", "SB_000201.jpg", "SB_000202.jpg"});
    // The levels on both sides of the limit. The lower one comes first and leaves the folder
    // untouched, so the second round finds the same three files.
    const struct
    {
        int stufe;
        bool pruefen;
    } users[] = {{8999, false}, {9000, true}};
    for (const auto &u : users) {
        SCOPED_TRACE(u.stufe);
        const SchaublattImportInputs in = ImportInputs();
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        session.RecBenutzer.Stufe = u.stufe;
        TfoSchaublattImport w(session, &m_connection, in);
        FillImport(w, ordner);
        auto *autoDatum = control<QCheckBox>(&w, QStringLiteral("cbAutoDatum"));
        EXPECT_EQ(autoDatum->text(), QStringLiteral("Schaublattdatum automatisch hochzählen"));
        EXPECT_TRUE(autoDatum->isChecked());
        EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbAutoSpeichern"))->isChecked());
        w.show();
        control<QCheckBox>(&w, QStringLiteral("cbAutoSpeichern"))->setChecked(false);
        auto *list = control<QTreeWidget>(&w, QStringLiteral("lvDateien"));
        ASSERT_EQ(list->topLevelItemCount(), 4); // two stacks and their separator
        // The counters of the listing, kept in the hidden statistics.
        EXPECT_FALSE(control<QWidget>(&w, QStringLiteral("gbStatistik"))->isVisible());
        const struct
        {
            const char *name, *value;
        } counters[] = {
            {"edAnzSB", "3"}, {"edAnzStapel", "2"}, {"edAnzNeu", "3"}, {"edAnzAlt", "0"}};
        for (const auto &c : counters)
            EXPECT_EQ(control<QLineEdit>(&w, QLatin1String(c.name))->text().toStdString(), c.value)
                << c.name;

        auto *popup = control<QMenu>(list, QStringLiteral("pmAuswerten"));
        auto *auswerten = control<QAction>(&w, QStringLiteral("pmAuswertenSB"));
        auto *loeschen = control<QAction>(&w, QStringLiteral("pmLoeschenSB"));
        auto *pruefen = control<QAction>(&w, QStringLiteral("pmPruefenSB"));
        EXPECT_EQ(auswerten->text(), QStringLiteral("&Auswerten"));
        EXPECT_EQ(auswerten->toolTip(), QStringLiteral("Aktuelles Schaublatt auswerten"));
        EXPECT_EQ(loeschen->text(), QStringLiteral("&Löschen"));
        EXPECT_EQ(loeschen->toolTip(), QStringLiteral("Schaublatt löschen"));
        EXPECT_EQ(pruefen->text(), QStringLiteral("&Schaublattdaten prüfen"));
        ASSERT_NE(pruefen->menu(), nullptr);
        const QList<QAction *> orders = pruefen->menu()->actions();
        ASSERT_EQ(orders.size(), 2);
        EXPECT_EQ(orders[0]->text(), QStringLiteral("Sortiert nach &ID"));
        EXPECT_EQ(orders[1]->text(), QStringLiteral("Sortiert nach &Beginn-Datum"));
        EXPECT_EQ(pruefen->isVisible(), u.pruefen);
        // Asks for the popup the way a right click does: the row becomes current and the list
        // sends its signal with a point inside that row. The popup is hidden again at once, but
        // the actions keep the state they were given on opening.
        const auto openPopup = [&](int row) {
            list->setCurrentItem(list->topLevelItem(row));
            const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
            Q_EMIT list->customContextMenuRequested(at);
            QCoreApplication::processEvents();
            EXPECT_TRUE(popup->isVisible());
            popup->hide();
        };
        // On the separator nothing is offered, neither in the popup nor as a button.
        openPopup(1);
        for (QAction *a : {auswerten, loeschen})
            EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbAuswerten"))->isEnabled());
        EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbLoeschen"))->isEnabled());
        openPopup(0);
        for (QAction *a : {auswerten, loeschen})
            EXPECT_TRUE(a->isEnabled());
        EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbLoeschen"))->isEnabled());
        // The ordinary user is done here. Evaluating and deleting follow only in the last round,
        // because deleting a file would spoil the counts for a round after it.
        if (!u.pruefen) {
            w.hide();
            continue;
        }
        // "Auswerten" evaluates the row it was opened on.
        openPopup(2);
        auswerten->trigger();
        EXPECT_EQ(w.Schaublatt().Status, 1)
            << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
        {
            MessageAnswers answers(mrYes);
            // Discards the evaluation, answering the question with Yes, so that the list can be
            // used again for the deletion that follows.
            control<QPushButton>(&w, QStringLiteral("bbVerwerfen"))->click();
        }
        // "Löschen" deletes the file of the row it was opened on, after asking.
        openPopup(0);
        {
            MessageAnswers answers(mrYes);
            loeschen->trigger();
            EXPECT_EQ(answers.texts(),
                      QStringList{QStringLiteral("Ausgewähltes Schaublatt löschen ?")});
        }
        EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/SB_000101.jpg")));
        // Either order of the check asks before it starts.
        for (QAction *order : orders) {
            // Answered with No, so neither order starts the check; only the question is tested. A
            // fresh object for each order keeps the count of messages at one.
            MessageAnswers answers(mrNo);
            order->trigger();
            ASSERT_EQ(answers.texts().size(), 1);
            EXPECT_TRUE(answers.texts()[0].startsWith(
                QStringLiteral("Schaublattdaten auf Zeitüberschneidung prüfen ?")));
        }
        w.hide();
    }
}

// Each disc line lies in its own panel; the first two pass their entries on to the lines below.
TEST_P(SchaublattAuswertungWindow, EachLineHasItsPanelAndTheFirstTwoPassOn)
{
    auto w = Window();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        auto *panel = control<QWidget>(w, QStringLiteral("paSB%1").arg(n));
        EXPECT_TRUE(
            panel->isAncestorOf(control<QLineEdit>(w, QStringLiteral("edSB%1KartenNr").arg(n))));
        auto *passOn = w->findChild<QToolButton *>(QStringLiteral("sbSB%1DatenWeitergeben").arg(n));
        EXPECT_EQ(passOn != nullptr, n < 3);
        if (passOn) {
            EXPECT_TRUE(panel->isAncestorOf(passOn));
            EXPECT_EQ(passOn->toolTip(), QStringLiteral("Angaben auf Folgetage übertragen"));
        }
    }
}

// Ctrl+Alt+F2 opens the scan module's source selection, for users of level 9000 or more only.
TEST_P(SchaublattAuswertungWindow, CtrlAltF2OpensTheSourceSelectionForAdministrators)
{
    const QString mark = QDir(m_program).filePath(QStringLiteral("twain.mark"));
    qputenv("DROVANA_TEST_TWAIN_MARK", mark.toLocal8Bit());
    // Removes the variable on every way out of the test, including an early return after a fatal
    // failure.
    const auto zurueck = qScopeGuard([] { qunsetenv("DROVANA_TEST_TWAIN_MARK"); });
    for (const int stufe : {8999, 9000}) {
        SCOPED_TRACE(stufe);
        // Clears the mark of the round before, so that each level is judged by its own key press.
        QFile::remove(mark);
        // Window() has no way to set the user level, so the window is built here with the same
        // steps.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        session.RecBenutzer.Stufe = stufe;
        TfoSchaublattAuswertung w(session, &m_connection, SchaublattauswertungInputs{m_program});
        w.LoadEinstellungen();
        w.Init();
        w.show();
        // Shortcuts are delivered only to the active window, and being shown offscreen does not
        // make a window active by itself.
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(QFile::exists(mark), stufe >= 9000);
    }
}
