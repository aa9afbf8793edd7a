// The check run window offscreen: drivers read from archived card days, listed, checked,
// filtered, the jump from an infringement to its activity, "+ 28"/"- 28" and the cancel button
// of the progress window.

#include "fo_AZPruefungFahrer.h"

#include "ActivityCardFile.h"
#include "DriverWithoutBreak.h"
#include "HvbMain.h"
#include "RuleSetWindowFixture.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "fo_AbsDatenExport.h"
#include "fo_AbsUebersichtBasis.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "list_pictures.h"
#include "masterdata_windows.h"
#include "message_answers.h"
#include "qr_AbsBasis.h"
#include "settings_file.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// Minutes since midnight divided by 1440 give the fraction of the day: 07:00 is 420 / 1440. With
// no time given the value is the plain date, which compares exactly.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// Adds the tables of cards, days and archive files and one driver with archived data to the rule
// set windows' fixture. The window checks real rows through the same path as in the program, so a
// test has to read before it can check, unless the control it uses does both.
class AZPruefungFenster : public TRuleSetWindows
{
protected:
    void SetUp() override
    {
        // The base class comes first because it prepares the connection used below; if it has
        // stopped the test, no table may be created.
        TRuleSetWindows::SetUp();
        if (Stopped())
            return;
        for (const char *t :
             {"KARTEN", "TAGE", "ARCHIVDATEIEN", "SONSTIGEZEITEN", "KARTENFAHRERINFO"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL));
        DriverWithoutBreak::Insert(m_connection, m_dir.filePath(QStringLiteral("archiv")));
    }

    // Gives a shown window whose selection covers 9 to 11 March, the days the driver has data for.
    // Rows that a combo box is to offer must be in the database before this call. The opener
    // refers to the fixture, so the window must not outlive the test.
    std::unique_ptr<TfoAZPruefungFahrer> fenster(int stufe = 9)
    {
        // "Bausteine..." opens the master data's text modules, as the program's registration does.
        auto w =
            std::make_unique<TfoAZPruefungFahrer>(Anmelden(stufe), [this](TfoAbsBasis &opener) {
                OpenTextModules(opener, &m_connection);
            });
        // No such file exists in the test's directory, which leads to the built-in engine. A file
        // that exists but is no library would end in an error instead.
        w->Bibliothek = m_dir.filePath(QStringLiteral("keine-bibliothek.so")); // built-in engine
        w->show();
        // Lets the show take effect before the controls are set, since several tests ask for
        // visibility and sizes.
        QApplication::processEvents();
        TestKit::control<QComboBox>(w, QStringLiteral("cbHerkunft"))
            ->setCurrentIndex(1); // "Fahrerkartendaten vom Kartenleser"
        TestKit::control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
        TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 9));
        TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 11));
        return w;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AZPruefungFenster, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

// Nothing has been read when "Prüfen" is clicked, so the click has to read, check, list the
// results and turn to their page by itself.
TEST_P(AZPruefungFenster, ReadsChecksFiltersAndJumpsToTheActivity)
{
    auto w = fenster();
    auto *status = TestKit::control<QLabel>(w, QStringLiteral("paStatus"));
    // The message stands in the panel only while the results are being listed, so it can no longer
    // be read after the click. The recorder must be in place before it and collects what the label
    // paints meanwhile.
    auto gemalt = std::make_unique<TestKit::PaintedTexts>(status);
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    // While the results are listed the status panel says so; afterwards it is empty.
    EXPECT_TRUE(
        gemalt->texts().contains(QStringLiteral("Prüfergebnis wird eingelesen. Bitte warten...")))
        << gemalt->texts().join(QLatin1Char('|')).toStdString();
    gemalt.reset();
    EXPECT_EQ(status->text(), QString());
    EXPECT_EQ(w->GridDaten()->ColCount(), 22);
    EXPECT_EQ(w->GridVerstoesse()->ColCount(), 16);
    // Row 0 is the heading, so more than two rows means at least two activities.
    EXPECT_GT(w->GridDaten()->RowCount(), 2);
    // Pages count from 0: selection, data, check result.
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 2);
    EXPECT_TRUE(TestKit::control<QLabel>(w, QStringLiteral("laModul"))
                    ->text()
                    .contains(QStringLiteral("eingebaute Prüfung")))
        << TestKit::control<QLabel>(w, QStringLiteral("laModul"))->text().toStdString();
    // The module and the count show whole at the window's size, the buttons beside them.
    for (const char *name : {"laModul", "laAnzahl"}) {
        SCOPED_TRACE(name);
        const auto *label = TestKit::control<QLabel>(w, QString::fromLatin1(name));
        EXPECT_FALSE(label->text().isEmpty());
        // Compares the label's width with the width of its text in its own font, which detects a
        // text cut off by the layout.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    EXPECT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_TRUE(
        TestKit::control<QPushButton>(w, QStringLiteral("bbDruckVerstossliste"))->isEnabled());

    // Filter 1: infringements only, listed again without a new check.
    TestKit::control<QComboBox>(w, QStringLiteral("cbNurVerstoesse"))->setCurrentIndex(1);
    QApplication::processEvents();
    THStringGrid &vs = *w->GridVerstoesse();
    int zeile = -1;
    // Starts below the heading. The first marked row of 10 March is remembered, but the loop runs
    // on so that the mark of the later rows is tested too.
    for (int r = 1; r < vs.RowCount(); ++r) {
        if (vs.Cells(10, r).isEmpty())
            continue;
        EXPECT_EQ(vs.Cells(10, r), QStringLiteral("x")) << r;
        // The cell holds more than the date, so only its beginning is compared.
        if (zeile < 0 && vs.Cells(3, r).startsWith(DatumToStr(at(2026, 3, 10))))
            zeile = r;
    }
    ASSERT_GT(zeile, 0) << "no infringement on 10 March";
    // The double-click handler is called directly and without a position; the row to jump from has
    // to be made current first.
    TestKit::control<THStringGridView>(w, QStringLiteral("sgVerstoesse"))
        ->setCurrentIndex(vs.index(zeile, 0));
    w->sgVerstoesseDblClick();
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    const int aktiv =
        TestKit::control<THStringGridView>(w, QStringLiteral("sgDaten"))->currentIndex().row();
    // Row 0 is the heading and -1 means no current row, so only a value above 0 shows that the
    // jump reached an activity.
    ASSERT_GT(aktiv, 0);
    EXPECT_EQ(w->GridDaten()->Cells(0, aktiv), QStringLiteral("Muster"));
    // The infringement's cell begins with the date of the activity jumped to, so both rows belong
    // to the same day.
    EXPECT_TRUE(vs.Cells(3, zeile).startsWith(w->GridDaten()->Cells(3, aktiv)));
}

TEST_P(AZPruefungFenster, ResultTextStandsWholeInTheListAtTheFirstSizeOnAnOfficeScreen)
{
    // The test screen is 1280 pixels wide, too narrow for the designed widths of the columns up
    // to the result's text: the window takes the screen's width and the text's column what is
    // left, and every column up to it stands whole in the list.
    auto w = fenster();
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    auto *list = TestKit::control<THStringGridView>(w, QStringLiteral("sgVerstoesse"));
    // The cell rectangles below are meaningful only once the list is laid out on its visible page.
    ASSERT_TRUE(list->isVisible());
    // Confirms that column 11 is the text column before its geometry is judged.
    ASSERT_EQ(w->GridVerstoesse()->Cells(11, 0), QStringLiteral("Hinweis"));
    const QRect hint = list->visualRect(list->model()->index(0, 11));
    EXPECT_GE(hint.left(), 0);
    // QRect::right() is left + width - 1, so the last pixel that still fits is the viewport's
    // width less one.
    EXPECT_LE(hint.right(), list->viewport()->width() - 1) << hint.right();
    EXPECT_LE(w->frameGeometry().right(), w->screen()->availableGeometry().right());
    // The longest lines of the texts still fit into the column.
    int longest = 0;
    // A remark may hold several lines, divided by "~" or a line break. What has to fit is the
    // widest single line and not the whole text.
    for (int r = 1; r < w->GridVerstoesse()->RowCount(); ++r)
        for (const QString &line :
             w->GridVerstoesse()->Cells(11, r).split(QRegularExpression(QStringLiteral("[~\\n]"))))
            longest = std::max(longest,
                               QFontMetrics(w->GridVerstoesse()->Font()).horizontalAdvance(line));
    // Without this check an empty list would pass the comparison below with a width of 0.
    EXPECT_GT(longest, 0);
    EXPECT_LE(longest, hint.width());
}

TEST_P(AZPruefungFenster, TwentyEightDayButtonsAndTheCancelOfTheProgressWindow)
{
    auto w = fenster();
    // 1 February plus 28 days is 1 March, because February 2026 has 28 days.
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 2, 1));
    TestKit::control<QPushButton>(w, QStringLiteral("bbAdd28"))->click();
    EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->date(),
              QDate(2026, 3, 1));
    // Moving the end to 29 March makes the second button's result, 1 March, differ from the 1
    // February that still stands in the start field.
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 29));
    TestKit::control<QPushButton>(w, QStringLiteral("bbSub28"))->click();
    EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date(),
              QDate(2026, 3, 1));

    // The buttons have moved the period, so the days with data must be set again before reading.
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2026, 3, 9));
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 11));
    ASSERT_TRUE(w->LeseDaten());
    // "&Abbrechen" of the progress window as soon as it is shown.
    QTimer::singleShot(0, w.get(), [&w] {
        if (w->Status())
            TestKit::control<QPushButton>(w->Status(), QStringLiteral("bbClose"))->click();
    });
    EXPECT_FALSE(w->Pruefen());
    EXPECT_TRUE(w->Logik().PruefungVeraltet());
    // A cancelled check leaves no valid results, so their print stays disabled.
    EXPECT_FALSE(
        TestKit::control<QPushButton>(w, QStringLiteral("bbDruckVerstossliste"))->isEnabled());
}

// While the check runs its progress window is modal and the window's buttons, its close button
// and the selection are disabled; Esc or closing the progress window cancels the check. A check
// run to its end shows the day of the block it checked last in "Datum".
TEST_P(AZPruefungFenster, TheRunningCheckLocksTheWindowAndItsProgressWindowCancels)
{
    auto w = fenster();
    ASSERT_TRUE(w->LeseDaten());
    // The controls that must be locked during a check, "bbAbbruch" among them: cancelling is left
    // to the progress window.
    const QStringList gesperrt{QStringLiteral("bbAuswahl"), QStringLiteral("bbPruefen"),
                               QStringLiteral("bbAbbruch"), QStringLiteral("bbDruck"),
                               QStringLiteral("bbClose"),   QStringLiteral("gbAuswahl")};
    // The two ways to cancel besides the button: the key press and closing the window. Both must
    // end in the same state.
    const std::function<void(QWidget *)> abbrechen[] = {
        [](QWidget *status) { TestKit::pressKey(status); },
        [](QWidget *status) { status->close(); },
    };
    for (const auto &abbruch : abbrechen) {
        QStringList freiWaehrend;
        bool modal = false;
        QTimer blick;
        // With an interval of 0 the timer fires on each pass of the event loop, so it polls until
        // the progress window is visible.
        blick.setInterval(0);
        QObject::connect(&blick, &QTimer::timeout, [&] {
            QWidget *status = w->Status();
            if (!status || !status->isVisible())
                return;
            // Stopped before anything else, or the timer would fire again while the cancel is
            // being handled and act twice.
            blick.stop();
            // The state is only recorded here and judged after Pruefen has returned, because it
            // exists only while the check runs.
            modal = QApplication::activeModalWidget() == status;
            for (const QString &name : gesperrt)
                if (TestKit::control<QWidget>(w, name)->isEnabled())
                    freiWaehrend << name;
            // Comes last, since the cancel ends the very state that was just recorded.
            abbruch(status);
        });
        // Has to start before Pruefen, which blocks until the check is cancelled or complete.
        blick.start();
        EXPECT_FALSE(w->Pruefen()) << "the check was not cancelled";
        EXPECT_TRUE(modal);
        EXPECT_TRUE(freiWaehrend.isEmpty()) << freiWaehrend.join(' ').toStdString();
        EXPECT_TRUE(w->Logik().PruefungVeraltet());
        EXPECT_FALSE(w->Status()->isVisible());
    }
    // The same window and the same data serve a third run, now to its end: two cancels must not
    // keep a later check from completing.
    ASSERT_TRUE(w->Pruefen());
    // Once idle, the controls are free again except "bbAbbruch", which is enabled only while a
    // reading runs.
    for (const QString &name : gesperrt)
        EXPECT_EQ(TestKit::control<QWidget>(w, name)->isEnabled(),
                  name != QLatin1String("bbAbbruch"))
            << name.toStdString();
    // The driver's data lie on 9 to 11 March 2026.
    const QString datum =
        TestKit::control<QLineEdit>(w->Status(), QStringLiteral("edAktDatum"))->text();
    // Group 1 takes the weekday and group 2 the date, limited to the three days with data. Any of
    // them is accepted, since the block checked last is not fixed here.
    const QRegularExpressionMatch tag =
        QRegularExpression(QStringLiteral("^(\\S+) ((09|10|11)\\.03\\.2026)$")).match(datum);
    ASSERT_TRUE(tag.hasMatch()) << datum.toStdString();
    // The short weekday of that day in the program's locale ("ddd").
    const QDate tagDatum = QDate::fromString(tag.captured(2), QStringLiteral("dd.MM.yyyy"));
    // The weekday is worked out from the captured date in the default locale, so the test does not
    // depend on the language of the machine.
    EXPECT_EQ(tag.captured(1), QLocale().dayName(tagDatum.dayOfWeek(), QLocale::ShortFormat));
}

// "Datei" holds the prints of the buttons, each entry as its button is; "Wochensumme" (ticked
// at first) goes to the print's selection and its weekly-sum flag; "Anzeigen ab" of the results
// names the driver with surname and first name.
TEST_P(AZPruefungFenster, TheFileMenuPrintsAndTheWeeklySumAndTheDriverList)
{
    auto w = fenster();
    auto *menue = TestKit::control<QWidget>(w, QStringLiteral("mmMenue"));
    auto *datei = TestKit::control<QMenu>(menue, QStringLiteral("mmDatei"));
    // Ties a menu entry to its text and to the button whose enabled state it has to share.
    const struct
    {
        const char *eintrag, *text, *knopf;
    } drucke[] = {
        {"mmDateiDruckTaetigkeiten", "&Tätigkeiten...", "bbDruck"},
        {"mmDateiDruckVerstossliste", "Verstoßliste...", "bbDruckVerstossliste"},
        {"mmDateiDruckFahrerinfo", "&Fahrerinformation...", "bbDruckFahrerinfo"},
        {"mmDateiDruckVerstossParam", "Überwachungsarten/Parameter", "bbDruckVerstossParam"},
    };
    const auto pruefeEintraege = [&] {
        // The signal stands in for opening the menu, at which point the entries take over the
        // state of their buttons. The comparison needs no open popup, which would block the test.
        Q_EMIT datei->aboutToShow();
        for (const auto &d : drucke) {
            SCOPED_TRACE(d.eintrag);
            auto *a = TestKit::control<QAction>(datei, QString::fromLatin1(d.eintrag));
            EXPECT_EQ(a->text(), QString::fromUtf8(d.text));
            EXPECT_EQ(a->isEnabled(),
                      TestKit::control<QPushButton>(w, QString::fromLatin1(d.knopf))->isEnabled());
        }
    };
    pruefeEintraege();
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    // Repeated after the check, because buttons have been enabled meanwhile and the entries must
    // follow them.
    pruefeEintraege();
    int typ = -1;
    {
        // The print dialog is modal, so its answer must be waiting before the entry is triggered.
        // It notes the print type and rejects, which means nothing is printed.
        TestKit::ModalAnswer<TfoDrucken> schliessen([&typ](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            d->reject();
        });
        TestKit::control<QAction>(datei, QStringLiteral("mmDateiDruckVerstossliste"))->trigger();
        // Shows that the dialog really appeared; otherwise typ would just keep its -1.
        EXPECT_TRUE(schliessen.came());
    }
    EXPECT_EQ(typ, 6);

    auto *summe = TestKit::control<QCheckBox>(w, QStringLiteral("cbWochensumme"));
    EXPECT_TRUE(summe->isChecked());
    TRecAuswahl r = w->FuelleDruckAuswahl();
    // Kriterium counts from 0, so index 18 is the nineteenth pair as the reports count them.
    EXPECT_EQ(r.Kriterium(18).Caption, QStringLiteral("Wochensumme"));
    EXPECT_EQ(r.Kriterium(18).Wert, QStringLiteral("Ja"));
    EXPECT_EQ(r.Abschnitt, 1);
    summe->setChecked(false);
    // The selection is a snapshot of the controls, so it has to be built again after the box has
    // changed.
    r = w->FuelleDruckAuswahl();
    EXPECT_EQ(r.Kriterium(18).Wert, QStringLiteral("Nein"));
    EXPECT_EQ(r.Abschnitt, 0);

    auto *fahrer = TestKit::control<QComboBox>(w, QStringLiteral("cbAnzeigenVerstoesse"));
    QStringList namen;
    for (int i = 0; i < fahrer->count(); ++i)
        namen << fahrer->itemText(i);
    EXPECT_TRUE(namen.contains(QStringLiteral("Muster, Max"))) << namen.join('|').toStdString();
}

// Esc is "Abbrechen" of the window: while a reading runs (the button enabled) it asks
// "(137) Verarbeitung wirklich abbrechen?"; idle it does nothing.
TEST_P(AZPruefungFenster, EscAsksToCancelTheReading)
{
    auto w = fenster();
    // Answers a message box with "Nein" and records its number and text.
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::pressKey(w.get());
    EXPECT_TRUE(antworten.texts().isEmpty());
    // Enabling the button by hand stands in for a running reading, because its enabled state is
    // what Esc goes by.
    TestKit::control<QPushButton>(w, QStringLiteral("bbAbbruch"))->setEnabled(true); // reading
    TestKit::pressKey(w.get());
    // Exactly one question, so the earlier Esc on the idle window has left nothing behind.
    EXPECT_EQ(antworten.numbers(), QList<int>{137});
    // With "Nein" as the answer the window stays open.
    EXPECT_TRUE(w->isVisible());
}

TEST_P(AZPruefungFenster, DriverInformationAndRuleSetPrintsAreHandedOver)
{
    auto w = fenster();
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))->itemText(0),
              QStringLiteral("Deutsch"));
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbDruckFahrerinfo"))->isEnabled());

    // The driver information: handed to the print window, then written for every driver.
    TestKit::control<QComboBox>(w, QStringLiteral("cbFahrerInfoStammdaten"))->setCurrentIndex(1);
    int typ = -1;
    {
        TestKit::ModalAnswer<TfoDrucken> schliessen([&typ](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            d->reject();
        });
        TestKit::control<QPushButton>(w, QStringLiteral("bbDruckFahrerinfo"))->click();
    }
    if (typ >= 0)
        EXPECT_EQ(typ, 23);
    // One driver and one period give one record.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTENFAHRERINFO")), 1);

    // The rule sets' parameters: one row per stored parameter of the daily rule set.
    const int parameter = Anzahl(QStringLiteral(
        "select count(*) from UAPOSITION, TEXTE where UAPOSITION.UANr = '0050' and "
        "TEXTE.Satzart = 100 and TEXTE.TextNr = UAPOSITION.ParameterNr and TEXTE.Sprachcode = 0"));
    int zeilen = -1;
    typ = -1;
    {
        TestKit::ModalAnswer<TfoDrucken> schliessen([&](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            // An order may come without a grid; -1 then fails the comparison below instead of
            // dereferencing a null pointer.
            zeilen = d->Order().Grid ? d->Order().Grid->RowCount() : -1;
            d->reject();
        });
        TestKit::control<QPushButton>(w, QStringLiteral("bbDruckVerstossParam"))->click();
        EXPECT_TRUE(schliessen.came());
    }
    EXPECT_EQ(typ, 25);
    // The row count equals the count for 0050 alone, so a weekly set equal to the daily one adds
    // no rows, and the grid has no heading row of its own.
    EXPECT_EQ(zeilen, parameter);

    // The export of the result list names its file after the window and the results.
    QString name;
    {
        TestKit::ModalAnswer<TfoAbsDatenExport> schliessen([&name](TfoAbsDatenExport *e) {
            name = e->Rules().DefaultName;
            e->reject();
        });
        // The export takes the list of the current page; on the result page the proposed file name
        // ends in "Verstoesse".
        TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(2);
        w->pmDatenexportClick();
        EXPECT_TRUE(schliessen.came());
    }
    EXPECT_EQ(name, QStringLiteral("AZPruefungFahrerVerstoesse"));
}

/** The names of the drivers in the activity list, each once, in list order. */
QStringList fahrerImGrid(THStringGrid &grid)
{
    QStringList namen;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString n = grid.Cells(0, r);
        // A driver has many activity rows, so repeated and blank names are passed over. The order
        // of first appearance is kept, and the tests compare it.
        if (!n.isEmpty() && !namen.contains(n))
            namen << n;
    }
    return namen;
}

// Two drivers are told apart by group and by the card list. The cases below change one and the
// same window step by step, so their order is part of the test.
TEST_P(AZPruefungFenster, GroupsAndTheCardListNarrowTheDrivers)
{
    // A second driver with his own card file; the drivers differ in group 1.
    const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
    QFile f(QDir(archiv).filePath(QStringLiteral("C2.ddd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The card file holds 10 March, a day inside the window's period. Its identification is the
    // Identnummer of the card row inserted below, and the card number is that with "00" appended.
    f.write(ActivityCardFile::CardFile({{QDate(2026, 3, 10), {{0, 0}, {480, 3}, {600, 0}}}},
                                       QByteArrayLiteral("DRIVER00000002")));
    // The content must be on disk before the window reads the archive.
    f.close();
    ASSERT_TRUE(Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                                    "Nachname, Vorname, NachVorname, Mitgliedsstaat, Identnummer, "
                                    "Gruppe1) values (2, 1, 1, 'DRIVER0000000200', 'Zweiter', "
                                    "'Zora', 'ZWEITERZORA', 18, 'DRIVER00000002', 'SUED')")));
    ASSERT_TRUE(Exec(QStringLiteral("update KARTEN set Gruppe1 = 'NORD' where ID = 1")));
    // The archive row with ID 2 names the file written above; the day row below points to it
    // through ID_ArchivDatei. If one link is missing, the driver has no activities to list.
    ASSERT_TRUE(Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                    "Dateipfad) values (2, 1, 'C2.ddd', '%1')")
                         .arg(archiv)));
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, ID_ArchivDatei) values (10, 1, 300, 2, -1, :D, 2)"));
        // The date is bound as a parameter, which avoids a date literal in the syntax of one
        // particular database engine.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(at(2026, 3, 10));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    auto w = fenster();

    // Each box enables its own controls; the check-list button waits for its window.
    const struct
    {
        const char *why;
        QCheckBox *check;
        std::vector<QWidget *> controls;
    } boxen[] = {
        {"group 1",
         TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe1")),
         {TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Von")),
          TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Bis"))}},
        {"group 2",
         TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe2")),
         {TestKit::control<QComboBox>(w, QStringLiteral("edGruppe2Von")),
          TestKit::control<QComboBox>(w, QStringLiteral("edGruppe2Bis"))}},
        {"group 3",
         TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe3")),
         {TestKit::control<QComboBox>(w, QStringLiteral("edGruppe3Von")),
          TestKit::control<QComboBox>(w, QStringLiteral("edGruppe3Bis"))}},
        {"date",
         TestKit::control<QCheckBox>(w, QStringLiteral("cbDatum")),
         {TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon")),
          TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis")),
          TestKit::control<QPushButton>(w, QStringLiteral("bbAdd28")),
          TestKit::control<QPushButton>(w, QStringLiteral("bbSub28"))}},
    };
    for (const auto &b : boxen) {
        SCOPED_TRACE(b.why);
        // The state is remembered and put back after the trial, because the later readings depend
        // on the date box being ticked.
        const bool vorher = b.check->isChecked();
        for (const bool an : {true, false}) {
            b.check->setChecked(an);
            for (QWidget *c : b.controls)
                EXPECT_EQ(c->isEnabled(), an);
        }
        b.check->setChecked(vorher);
    }
    EXPECT_TRUE(TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->isVisible());
    TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->setChecked(true);
    // The button stays disabled even though its box is ticked, unlike the controls in the table
    // above.
    EXPECT_FALSE(TestKit::control<QToolButton>(w, QStringLiteral("sbKartenAuswahl"))->isEnabled());
    TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->setChecked(false);
    // NORD and SUED, one from each of the two cards.
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Von"))->count(),
              2); // the tenant's group values

    struct Fall
    {
        const char *why;
        // Changes the selection in whatever way the case needs, not just a text.
        std::function<void()> setItemText;
        QStringList fahrer;
    };
    // Cases build on each other: the third relies on the group box ticked by the second, and the
    // fourth unticks it again. The last one leaves the stored list at ";2;" and only unticks its
    // box, which shows that the list counts only while the box is ticked.
    const Fall faelle[] = {
        {"all drivers", [] {}, {"Muster", "Zweiter"}},
        {"group 1 NORD",
         [&] {
             TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe1"))->setChecked(true);
             // Written in small letters on purpose: the range from "nord" to "NORD" still has to
             // find the group NORD.
             TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Von"))
                 ->setEditText(QStringLiteral("nord"));
             TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Bis"))
                 ->setEditText(QStringLiteral("NORD"));
         },
         {"Muster"}},
        {"group 1 from SUED",
         [&] {
             // The range runs from SUED to ZZZ. NORD sorts before SUED and falls out, so only the
             // second driver is left.
             TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Von"))
                 ->setEditText(QStringLiteral("SUED"));
             TestKit::control<QComboBox>(w, QStringLiteral("edGruppe1Bis"))
                 ->setEditText(QStringLiteral("ZZZ"));
         },
         {"Zweiter"}},
        {"card list of the second driver",
         [&] {
             TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe1"))->setChecked(false);
             // The IDs stand between semicolons, so an ID can be matched with both its delimiters
             // and 2 is not found within 12.
             w->fSelectedFahrerIDs = QStringLiteral(";2;");
             // The list was assigned directly to the member; this call makes the window take it
             // over as it does after loading its stored properties.
             w->AfterPropertiesLoaded();
             TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->setChecked(true);
         },
         {"Zweiter"}},
        {"card list not ticked",
         [&] {
             TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->setChecked(false);
         },
         {"Muster", "Zweiter"}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.why);
        fall.setItemText();
        // The checks run first, as they do before a reading in the window, so a case with an
        // invalid selection fails here and not with an odd driver list.
        ASSERT_TRUE(w->CheckPlausibilitaet());
        ASSERT_TRUE(w->LeseDaten());
        EXPECT_EQ(fahrerImGrid(*w->GridDaten()), fall.fahrer);
    }
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edKartenAuswahl"))->text(),
              QStringLiteral("laut Auswahl"));
}

TEST_P(AZPruefungFenster, ThePrintSelectionNamesRangesGroupsCardListAndRuleSets)
{
    ASSERT_TRUE(Exec(QStringLiteral("update KARTEN set Gruppe2 = 'WEST' where ID = 1")));
    auto w = fenster();
    // No names are entered: with one driver in the database the range starts and ends with him, as
    // the expected text shows.
    TestKit::control<QCheckBox>(w, QStringLiteral("cbName"))->setChecked(true);
    TestKit::control<QCheckBox>(w, QStringLiteral("cbGruppe2"))->setChecked(true);
    TestKit::control<QComboBox>(w, QStringLiteral("edGruppe2Von"))
        ->setEditText(QStringLiteral("WEST"));
    TestKit::control<QComboBox>(w, QStringLiteral("edGruppe2Bis"))
        ->setEditText(QStringLiteral("WEST"));
    // The row is looked up by the rule set's number, so the test does not depend on the order of
    // the combo box.
    const int tag =
        TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->findData(QStringLiteral("0050"));
    ASSERT_GE(tag, 0);
    TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->setCurrentIndex(tag);
    const TRecAuswahl r = w->FuelleDruckAuswahl();
    // The text for a criterion that is not ticked, here the card number and the groups 1 and 3.
    const QString keine = QStringLiteral("Keine Auswahl (alle Daten)");
    const struct
    {
        int paar; // counted from 1 as the reports count them
        const char *caption;
        QString wert;
    } erwartet[] = {
        {3, "Name", QStringLiteral("Muster, Max - Muster, Max")},
        {4, "Kartennummer", keine},
        {8, "Gruppe 1", keine},
        {9, "Gruppe 2", QStringLiteral("WEST - WEST")},
        {10, "Gruppe 3", keine},
        {15, "Datum", QStringLiteral("09.03.2026 - 11.03.2026")},
        {18, "Auswahl", QStringLiteral("Alle")},
    };
    for (const auto &e : erwartet) {
        SCOPED_TRACE(e.paar);
        // The table counts from 1 and Kriterium from 0, so pair 15, the date, is read with index
        // 14.
        EXPECT_EQ(r.Kriterium(e.paar - 1).Caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(r.Kriterium(e.paar - 1).Wert, e.wert);
    }
    // "UANr name (regulation)": rule set 0050 checks Regulation (EC) No 561/2006.
    EXPECT_EQ(r.Kriterium(22).Caption, QStringLiteral("Tagesprüfung"));
    EXPECT_TRUE(r.Kriterium(22).Wert.startsWith(QStringLiteral("0050 ")));
    // The bracket at the end is derived from the type of the rule set, the beginning from its
    // number; the name between them is left open.
    EXPECT_TRUE(r.Kriterium(22).Wert.endsWith(QStringLiteral(" (561/2006)")))
        << r.Kriterium(22).Wert.toStdString();
}

TEST_P(AZPruefungFenster, ListsShowActivityPicturesAndLanguageFlags)
{
    auto w = fenster();
    // The pictures belong to the activity list, so reading is enough and no check is run.
    ASSERT_TRUE(w->LeseDaten());
    THStringGrid &g = *w->GridDaten();
    // 10 March: rest 00:00-06:00, then driving from 06:00.
    const QString tag = DatumToStr(at(2026, 3, 10));
    int ruhe = -1, lenken = -1;
    for (int r = 1; r < g.RowCount(); ++r) {
        SCOPED_TRACE(r);
        // Column 5 has a picture in each activity row, while column 19 stays without one because
        // the driver's days hold no such entry.
        EXPECT_NE(g.GetCell(5, r)->Graphic, nullptr);
        EXPECT_EQ(g.GetCell(19, r)->Graphic, nullptr); // no specific condition recorded
        if (g.Cells(3, r) == tag && g.Cells(8, r) == QStringLiteral("00:00"))
            ruhe = r;
        if (g.Cells(3, r) == tag && g.Cells(8, r) == QStringLiteral("06:00"))
            lenken = r;
    }
    // The rows serve as indexes below, so both must have been found.
    ASSERT_GT(ruhe, 0);
    ASSERT_GT(lenken, 0);
    // Compares addresses: ActivityPicture hands out a shared picture by reference and the cell
    // points to it. A cell with a copy of its own would fail here.
    EXPECT_EQ(g.GetCell(5, ruhe)->Graphic, &ActivityPicture(ActivityPictureKind::Rest));
    EXPECT_EQ(g.GetCell(5, lenken)->Graphic, &ActivityPicture(ActivityPictureKind::Driving));

    // The grid draws the picture in the middle of its cell.
    TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    TestKit::control<THStringGridView>(w, QStringLiteral("sgDaten"))->scrollTo(g.index(lenken, 5));
    QApplication::processEvents();
    const QRect zelle = TestKit::control<THStringGridView>(w, QStringLiteral("sgDaten"))
                            ->visualRect(g.index(lenken, 5));
    ASSERT_TRUE(zelle.isValid());
    // Grabs the viewport and not the whole list, because visualRect counts in viewport
    // coordinates. With the headings included the pixels would be shifted.
    const QImage bild = TestKit::control<THStringGridView>(w, QStringLiteral("sgDaten"))
                            ->viewport()
                            ->grab()
                            .toImage();
    // The expected picture is drawn on white, the ground it has in the list, so that transparent
    // pixels compare as well.
    QImage erwartet(16, 16, QImage::Format_ARGB32);
    erwartet.fill(Qt::white);
    {
        QPainter p(&erwartet);
        p.drawImage(0, 0, ActivityPicture(ActivityPictureKind::Driving));
    }
    // The top left corner of a 16 x 16 picture centred in the cell.
    const QPoint links(zelle.left() + (zelle.width() - 16) / 2,
                       zelle.top() + (zelle.height() - 16) / 2);
    int gleich = 0;
    // Probes the inner 8 x 8 pixels from 4 to 11, that is 64, and leaves out the picture's edge.
    // Four of them may differ.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            gleich += bild.pixel(links + QPoint(x, y)) == erwartet.pixel(x, y) ? 1 : 0;
    EXPECT_GE(gleich, 60) << "of 64 probed pixels";

    // The print languages: German first with the black, red and gold stripes; the list draws a
    // chosen entry white on navy with its flag at the left.
    ASSERT_GE(TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))->count(), 1);
    // Converted to a format without transparency, so the colours can be compared exactly.
    const QImage flagge = TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))
                              ->itemIcon(0)
                              .pixmap(QSize(20, 13))
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    // Rows 2, 6 and 11 of 13 lie inside the upper, middle and lower third, away from the borders
    // where stripes could blend.
    EXPECT_EQ(QColor(flagge.pixel(10, 2)), QColor(0x00, 0x00, 0x00));
    EXPECT_EQ(QColor(flagge.pixel(10, 6)), QColor(0xDD, 0x00, 0x00));
    EXPECT_EQ(QColor(flagge.pixel(10, 11)), QColor(0xFF, 0xCE, 0x00));
    QImage eintrag(200, 20, QImage::Format_RGB32);
    // The ground is grey, so the navy and the white found below must come from the delegate.
    eintrag.fill(Qt::gray);
    {
        QPainter p(&eintrag);
        QStyleOptionViewItem option;
        option.rect = eintrag.rect();
        // The delegate is called by hand with the state of a chosen entry; no popup list has to be
        // opened.
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        option.palette = TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))->palette();
        TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))
            ->itemDelegate()
            ->paint(
                &p, option,
                TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"))->model()->index(0, 0));
    }
    EXPECT_EQ(QColor(eintrag.pixel(12, 5)), QColor(0x00, 0x00, 0x00));  // the flag's top stripe
    EXPECT_EQ(QColor(eintrag.pixel(190, 2)), QColor(0x00, 0x00, 0x80)); // navy behind
    bool weiss = false;                                                 // the name in white
    // Searches to the right of the flag. Navy has a lightness of 64 and the grey ground about 162,
    // so a value above 200 can only come from the name.
    for (int x = 25; x < 100 && !weiss; ++x)
        for (int y = 0; y < 20 && !weiss; ++y)
            weiss = QColor(eintrag.pixel(x, y)).lightness() > 200;
    EXPECT_TRUE(weiss);
}

TEST_P(AZPruefungFenster, CheckOffersCorrectionsAndTheCurrentRuleSet)
{
    ASSERT_TRUE(Exec(findTable(QStringLiteral("EDITDIGITALEDATEN"))->CreateSQL));
    // A corrected activity of the driver on 10 March; an obsolete rule set before the others.
    {
        // The correction covers 07:00 to 08:00 on 10 March for card 1. The cases below move the
        // period and the card list around this one record.
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                                "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit) values "
                                "(1, 1, 1, 1, -1, :D, :B, :E, 0, 3, 2)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(at(2026, 3, 10));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(at(2026, 3, 10, 7));
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(at(2026, 3, 10, 8));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // UATyp 0 marks the obsolete regulation.
    ASSERT_TRUE(Exec(QStringLiteral("insert into UAKOPF (ID, UANr, Bez, UATyp, KZAktiv, KZAZG, "
                                    "KZPersBefoerd) values (900, '0010', 'Alt 3820/85', 0, 1, 0, "
                                    "0)")));
    auto w = fenster();
    // The backslash and the n are two characters in the key of the text. TranslateText turns them
    // into line breaks, as tested after the loop, so the shown text has to be compared with the
    // translated one.
    const QString frage = QStringLiteral("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                                         "vorhanden.\\n\\nSollen diese für die Auswertung "
                                         "berücksichtigt werden ?");
    struct Fall
    {
        const char *why;
        std::function<void()> setItemText;
        bool gefragt;
    };
    // The cases run on one window in this order. "Ja" in the second case ticks the box for
    // corrections, so the third has to untick it; the fourth ticks it again, and the last finds it
    // ticked and expects no question.
    const Fall faelle[] = {
        {"period before the correction",
         [&] {
             TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))
                 ->setDate(QDate(2026, 3, 1));
             TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))
                 ->setDate(QDate(2026, 3, 8));
         },
         false},
        // The period starts the day before date from: a correction on 10 March counts from 11.
        {"period from the day after",
         [&] {
             TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))
                 ->setDate(QDate(2026, 3, 11));
             TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))
                 ->setDate(QDate(2026, 3, 12));
         },
         true},
        {"card list without the corrected card",
         [&] {
             TestKit::control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->setChecked(false);
             // Only card 2 is listed while the correction belongs to card 1, so there is nothing
             // to ask about.
             w->fSelectedFahrerIDs = QStringLiteral(";2;");
             w->AfterPropertiesLoaded();
             TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenAuswahl"))->setChecked(true);
         },
         false},
        {"card list with it",
         [&] {
             // Card 1 stands second in the list, so finding it must not depend on the first place.
             w->fSelectedFahrerIDs = QStringLiteral(";2;1;");
             w->AfterPropertiesLoaded();
         },
         true},
        {"corrections taken already", [] {}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.why);
        f.setItemText();
        // Forgets the messages of the case before, otherwise a question asked earlier would be
        // taken for a new one.
        m_answers->clear();
        EXPECT_TRUE(w->CheckPlausibilitaet());
        EXPECT_EQ(m_answers->texts().contains(TranslateText(frage)), f.gefragt)
            << m_answers->texts().join(QStringLiteral(" | ")).toStdString();
        // The dialog shows two line breaks; "Ja" takes the corrections into the check.
        EXPECT_EQ(TestKit::control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->isChecked(),
                  f.gefragt || std::string(f.why) == "corrections taken already");
    }
    EXPECT_TRUE(TranslateText(frage).contains(QStringLiteral("vorhanden.\n\nSollen")));

    // The obsolete daily rule set: "Ja" takes the first rule set of 561/2006 for both checks.
    const int alt =
        TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->findData(QStringLiteral("0010"));
    ASSERT_GE(alt, 0);
    TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->setCurrentIndex(alt);
    m_answers->clear();
    EXPECT_TRUE(w->CheckPlausibilitaet());
    // One message only: the corrections are already ticked, so just the question about the rule
    // set is left.
    ASSERT_EQ(m_answers->texts().size(), 1);
    EXPECT_TRUE(
        m_answers->texts().front().startsWith(QStringLiteral("Eingestellte Überwachungsart ist "
                                                             "nicht mehr gültig.")));
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->currentData().toString(),
              QStringLiteral("0050"));
    // The weekly check moves along with the daily one after a single "Ja".
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWWoche"))->currentData().toString(),
              QStringLiteral("0050"));
    // Only the weekly one obsolete: it follows the daily one without a question.
    TestKit::control<QComboBox>(w, QStringLiteral("cbUWWoche"))->setCurrentIndex(alt);
    m_answers->clear();
    EXPECT_TRUE(w->CheckPlausibilitaet());
    EXPECT_TRUE(m_answers->texts().isEmpty());
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWWoche"))->currentData().toString(),
              QStringLiteral("0050"));
}

TEST_P(AZPruefungFenster, SelectionPageCopiesRuleSetsAndSizesTheRemarkColumn)
{
    auto w = fenster();
    EXPECT_GE(w->minimumWidth(), 900);
    EXPECT_GE(w->minimumHeight(), 695);
    EXPECT_TRUE(TestKit::control<QComboBox>(w, QStringLiteral("cbFahrerInfoStammdaten"))
                    ->isVisible()); // German
    const int aetr =
        TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->findData(QStringLiteral("0080"));
    ASSERT_GE(aetr, 0);
    // 0080 is chosen because the weekly box must visibly change when the button copies the daily
    // choice to it.
    TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->setCurrentIndex(aetr);
    TestKit::control<QToolButton>(w, QStringLiteral("sbUWTag"))->click();
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWWoche"))->currentData().toString(),
              QStringLiteral("0080"));
    // Column 20 (the correction remark) is 20 letters "M" wide only while corrections are read.
    const int m = QFontMetrics(w->GridDaten()->Font()).horizontalAdvance(QLatin1Char('M'));
    // Set to off explicitly first, so that the width is tested after both changes of the box.
    TestKit::control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->setChecked(false);
    EXPECT_EQ(w->GridDaten()->ColWidths(20), 0);
    TestKit::control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->setChecked(true);
    EXPECT_EQ(w->GridDaten()->ColWidths(20), 20 * m);
    // Without a rights object every user may export.
    EXPECT_TRUE(w->DarfExportieren());
}

TEST_P(AZPruefungFenster, PresetSelectionShowsTheCardAndTheWholeDays)
{
    auto w = fenster();
    // fenster() has ticked the date; it is taken out here so that the preset has to tick it
    // itself.
    TestKit::control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(false);
    // The times 14:30 and 06:00 are given to show that they are dropped. SetPreset must come
    // before PresetAuswahl, which fills the controls from it.
    w->SetPreset(1, at(2026, 3, 2, 14, 30), at(2026, 3, 5, 6));
    w->PresetAuswahl();
    // The source is set to the last entry, counted from the end and not by a fixed index.
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbHerkunft"))->currentIndex(),
              TestKit::control<QComboBox>(w, QStringLiteral("cbHerkunft"))->count() - 1);
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbSortierung"))->currentIndex(), 0);
    EXPECT_TRUE(TestKit::control<QCheckBox>(w, QStringLiteral("cbKartenNr"))->isChecked());
    EXPECT_EQ(
        TestKit::control<QComboBox>(w, QStringLiteral("cbKartenNrVon"))->currentData().toString(),
        QStringLiteral("DRIVER0000000100"));
    EXPECT_EQ(
        TestKit::control<QComboBox>(w, QStringLiteral("cbKartenNrBis"))->currentData().toString(),
        QStringLiteral("DRIVER0000000100"));
    EXPECT_TRUE(TestKit::control<QCheckBox>(w, QStringLiteral("cbDatum"))->isChecked());
    EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date(),
              QDate(2026, 3, 2));
    EXPECT_EQ(TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->date(),
              QDate(2026, 3, 5));
    const GatheringSelection a = w->Auswahl();
    // The selection handed to the reading also starts at midnight, not just the date shown in the
    // field.
    EXPECT_EQ(a.DatumVon, at(2026, 3, 2));
    EXPECT_EQ(a.DatumBis, at(2026, 3, 5));
}

TEST_P(AZPruefungFenster, StatusPanelShowsItsStatesInTheirColours)
{
    auto w = fenster();
    const struct
    {
        // The state number passed to SetStatus; the two colours are those of the panel and its
        // text.
        int zustand;
        QColor hinten, schrift;
    } faelle[] = {
        {2, QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0x00, 0xFF)}, // aqua, blue
        {3, QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0x00)}, // blue, yellow
        {4, QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0xFF)}, // yellow, blue
        {9, QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00)}, // red, yellow
        {1, QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0x00, 0x00)}, // silver, black
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zustand);
        // A row of wide letters gives enough coloured pixels for the search below.
        w->SetStatus(f.zustand, QStringLiteral("WWWWWWWW"));
        const QImage bild =
            TestKit::control<QLabel>(w, QStringLiteral("paStatus"))->grab().toImage();
        ASSERT_FALSE(bild.isNull());
        // Taken from the upper right corner, which the text does not reach.
        EXPECT_EQ(QColor(bild.pixel(bild.width() - 2, 1)), f.hinten);
        // The text: some pixel nearer the text colour than the background.
        const auto abstand = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        bool schrift = false;
        // The left half is enough, since the text begins there, and the search ends at the first
        // hit.
        for (int y = 0; y < bild.height() && !schrift; ++y)
            for (int x = 0; x < bild.width() / 2 && !schrift; ++x) {
                const QColor c(bild.pixel(x, y));
                schrift = abstand(c, f.schrift) < abstand(c, f.hinten);
            }
        EXPECT_TRUE(schrift);
    }
    // A change of the selection resets the panel.
    w->SetStatus(9, QStringLiteral("x"));
    // Toggled instead of set, so the box changes whatever its state was.
    TestKit::control<QCheckBox>(w, QStringLiteral("cbOhneToleranz"))->toggle();
    EXPECT_TRUE(TestKit::control<QLabel>(w, QStringLiteral("paStatus"))->text().isEmpty());
}

TEST_P(AZPruefungFenster, ChangingThePageReadsAndChecks)
{
    auto w = fenster();
    // A refused selection keeps the selection page.
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 1));
    TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    // The page was asked for but refused, so the tab widget has to be back on the selection.
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    EXPECT_TRUE(w->Fehlertexte().front().startsWith(QStringLiteral("(050)")));
    // "Daten" reads, "Prüfergebnis" reads and checks.
    TestKit::control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2026, 3, 11));
    TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_FALSE(w->Logik().DatenVeraltet());
    EXPECT_GT(w->GridDaten()->RowCount(), 2);
    // Reading alone leaves the check stale; that is what makes the next page change run it.
    EXPECT_TRUE(w->Logik().PruefungVeraltet());
    TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(2);
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 2);
    EXPECT_FALSE(w->Logik().PruefungVeraltet());
    EXPECT_GT(w->Logik().Ergebnisliste().Count(), 0);
    // The selection page itself runs nothing.
    TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(0);
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
}

// The cancel flag and the stale state outlast the cancelled run. "Prüfen" has to clear the flag
// first, or the new check would end at once.
TEST_P(AZPruefungFenster, ACancelledCheckRunsAgainOnPruefen)
{
    auto w = fenster();
    ASSERT_TRUE(w->LeseDaten());
    // Queued before Pruefen, which blocks; the click is delivered while the check handles its
    // events.
    QTimer::singleShot(0, w.get(), [&w] {
        if (w->Status())
            TestKit::control<QPushButton>(w->Status(), QStringLiteral("bbClose"))->click();
    });
    EXPECT_FALSE(w->Pruefen());
    // Confirms the starting point: the flag is still set when the button is clicked below.
    ASSERT_TRUE(w->Logik().Cancelled());
    // "Prüfen" starts afresh and checks the data read before.
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(w->Logik().PruefungVeraltet());
    EXPECT_GT(w->Logik().Ergebnisliste().Count(), 0);
    EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 2);
}

// The result texts come in the program's language; when the print language differs from it,
// in language 0 (German), the language of the print's own texts.
TEST_P(AZPruefungFenster, ResultTextsAreGermanWhenThePrintSpeaksAnotherLanguage)
{
    {
        // English copies of the result texts, marked "EN ".
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("select TextNr, UATyp, Text from TEXTE where Satzart = 10 and "
                                "Sprachcode = 0"));
        std::vector<std::tuple<int, int, QString>> texte;
        // The rows are collected first and copied afterwards, so no insert runs into the table
        // while it is still being read. Returning true goes on to the next row.
        ASSERT_TRUE(q.ForEachRow([&texte](const THvbRow &r) {
            texte.emplace_back(r.Field(0).AsInteger(), r.Field(1).AsInteger(),
                               r.Field(2).AsString());
            return true;
        }));
        ASSERT_FALSE(texte.empty());
        // New IDs go on from the highest one present, since each copy needs its own.
        int id = Anzahl(QStringLiteral("select max(ID) from TEXTE"));
        for (const auto &[nr, typ, text] : texte) {
            THvbQuery neu;
            neu.SetConnection(&m_connection);
            neu.SetSQL(QStringLiteral("insert into TEXTE (ID, Satzart, TextNr, UATyp, Sprachcode, "
                                      "Text) values (:I, 10, :N, :U, 826, :T)"));
            neu.ParamByName(QStringLiteral("I")).SetAsInteger(++id);
            neu.ParamByName(QStringLiteral("N")).SetAsInteger(nr);
            neu.ParamByName(QStringLiteral("U")).SetAsInteger(typ);
            // Within the column's 50 characters, which the servers keep to.
            neu.ParamByName(QStringLiteral("T"))
                .SetAsString((QStringLiteral("EN ") + text).left(50));
            ASSERT_TRUE(neu.ExecSQL()) << neu.LastErrorText().toStdString();
        }
        // The language is written and the key closed before the window is created further down, so
        // the window starts with the setting in place.
        TRegistryIni registry; // the program speaks English (826)
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), QStringLiteral("826"));
        registry.CloseKey();
    }
    auto w = fenster();
    auto *sprache = TestKit::control<QComboBox>(w, QStringLiteral("cbSprache"));
    ASSERT_EQ(sprache->itemText(0), QStringLiteral("Deutsch"));
    sprache->setCurrentIndex(0); // the print in German
    TestKit::control<QPushButton>(w, QStringLiteral("bbPruefen"))->click();
    QApplication::processEvents();
    THStringGrid &vs = *w->GridVerstoesse();
    // Counts the rows with a text, so that a list without texts cannot pass.
    int mitText = 0;
    for (int r = 1; r < vs.RowCount(); ++r) {
        const QString hinweis = vs.Cells(11, r);
        if (hinweis.isEmpty())
            continue;
        ++mitText;
        // The copies differ from the German texts by this mark at the front, so its absence shows
        // which language was taken.
        EXPECT_FALSE(hinweis.startsWith(QStringLiteral("EN "))) << hinweis.toStdString();
    }
    EXPECT_GT(mitText, 0);
}

// Shows two rule sets side by side: 0050 with an English name and 0080 without one, which must
// fall back to the German name instead of standing empty.
TEST_P(AZPruefungFenster, OutsideGermanTheListsSpeakTheLanguage)
{
    // The English name of rule set 0050; 0080 has none and keeps its German one.
    Exec(QStringLiteral("delete from UAKOPFBEZ"));
    // The name refers to the rule set by its row ID, which KopfID looks up from the number.
    ASSERT_TRUE(Exec(QStringLiteral("insert into UAKOPFBEZ (ID, ID_UAKopf, Sprachcode, Bez, "
                                    "Kommentar) values (1, %1, 826, 'EC standard 561/2006', '')")
                         .arg(KopfID(QStringLiteral("0050")))));
    {
        // Has to be written before fenster(), because the entries compared below are filled while
        // the window is built.
        TRegistryIni registry; // the program's language, in this test's own settings
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), QStringLiteral("826"));
        registry.CloseKey();
    }
    auto w = fenster();
    // Outside German the filter offers two entries, the full list and the infringements.
    ASSERT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbNurVerstoesse"))->count(), 2);
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbNurVerstoesse"))->itemText(0),
              QStringLiteral("Keine Auswahl (alle Daten)"));
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbNurVerstoesse"))->itemText(1),
              QStringLiteral("nur Verstösse anzeigen"));
    const int eg =
        TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->findData(QStringLiteral("0050"));
    ASSERT_GE(eg, 0);
    // An entry consists of the number, a semicolon and the name. The number also is the entry's
    // data, by which findData locates it.
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))->itemText(eg),
              QStringLiteral("0050;EC standard 561/2006"));
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))
                  ->itemText(TestKit::control<QComboBox>(w, QStringLiteral("cbUWTag"))
                                 ->findData(QStringLiteral("0080"))),
              QStringLiteral("0080;AETR Standard"));
    // The driver information update is German only.
    EXPECT_FALSE(
        TestKit::control<QComboBox>(w, QStringLiteral("cbFahrerInfoStammdaten"))->isVisible());
}

} // namespace

// "Bausteine..." of the options menu opens the text modules of the driver information for
// editing; the menu needs the export right in an extended system.
TEST_P(AZPruefungFenster, TheOptionsMenuOpensTheTextModules)
{
    // When the fixture has stopped, there is no usable connection for the tables below.
    if (Stopped())
        return;
    // The opened overview reads the modules and their texts, tables that the fixture does not
    // create.
    ASSERT_TRUE(Exec(findTable(QStringLiteral("BAUSTEIN"))->CreateSQL));
    ASSERT_TRUE(Exec(findTable(QStringLiteral("BAUSTEINTEXTE"))->CreateSQL));
    // Signs on with a higher level than the other tests use, because the overview is expected to
    // allow editing.
    auto w = fenster(9000);
    auto *menue = TestKit::control<QWidget>(w, QStringLiteral("mmMenue"));
    QAction *bausteine = nullptr;
    // The entry lies in a submenu, so the whole tree of children is searched for its object name.
    for (QAction *a : menue->findChildren<QAction *>())
        if (a->objectName() == QLatin1String("mmOptionenBausteine"))
            bausteine = a;
    ASSERT_NE(bausteine, nullptr);
    QString titel;
    bool bearbeitbar = false;
    // The overview is modal: the answer must stand ready before the trigger. It is accepted by its
    // base class and reads title and rights while the window is still open, then closes it.
    TestKit::ModalAnswer<TfoAbsUebersichtBasis> antwort([&](TfoAbsUebersichtBasis *f) {
        titel = f->windowTitle();
        bearbeitbar = f->MenueAktiv && f->Menu().Neu;
        f->reject();
    });
    bausteine->trigger();
    // Without this check an overview that did not open would show up only as an empty title.
    EXPECT_TRUE(antwort.came());
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Übersicht Bausteine [05110]"));
    EXPECT_TRUE(bearbeitbar);
}
