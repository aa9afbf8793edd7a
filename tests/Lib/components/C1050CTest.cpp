/*
 * Drives the edit controls, their calculator and calendar forms, the spin button and the control
 * snapshot with simulated keys, clicks, focus events and pastes, then compares texts, values and
 * messages with fixed expectations. A shared fixture writes the settings file before a test
 * creates its controls, so expected strings such as "24.12.2026" or "3,5" depend on that file.
 * Message texts are picked out of the debug trace into a list, which lets a test check a refusal
 * without a dialog waiting for an answer. Where a form runs modally, its answer has to be prepared
 * before the call that opens it.
 */
#include "C1050C.h"
#include "C1050C_settings.h"
#include "C1060C.h"
#include "C1090C.h"
#include "DebugOutput.h"
#include "TestSupport.h"
#include "controlsnapshot.h"
#include "fo_Taschenrechner.h"
#include "savedvalues.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

/**
 * Each test gets its own settings file (date layout "TT.MM.JJJJ", separators ".", ":", " ",
 * decimal ",") and catches the messages unattended through the trace.
 */
class EditWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        WriteSettings(
            QStringLiteral("[SYSTEM]\r\nDatumFormat=1\r\nTrennerDatum=1\r\n"
                           "TrennerZeit=1\r\nTrennerDatumZeit=1\r\nTrennerDezimal=1\r\n"));
        DebugOutput::NestingLevel();
        SetUnattendedMode(true);
        // The sink receives whole trace lines. From a line containing "ShowMessageDialog[" it
        // keeps what follows the next "]:", the + 2 skipping those two characters, so m_messages
        // holds the bare message text.
        DebugOutput::SetSystemSink([this](const QString &line) {
            const qsizetype at = line.indexOf(QLatin1String("ShowMessageDialog["));
            if (at >= 0)
                m_messages << line.mid(line.indexOf(QLatin1String("]:"), at) + 2);
        });
    }
    void TearDown() override
    {
        // The sink captured this fixture, so it has to go before the fixture is destroyed; a later
        // trace line would otherwise write into a dead m_messages.
        DebugOutput::SetSystemSink({});
        SetUnattendedMode(false);
        // The file named here lies in m_dir and vanishes with it, so the name must not stay set
        // for the next test.
        SetComponentIniName(QString());
    }
    // Replaces the whole settings file, so a second call inside a test drops the earlier keys. The
    // name is handed over after the file is closed, when its content can be read. If the file
    // cannot be opened, the assertion leaves this function before a name is set.
    void WriteSettings(const QString &content)
    {
        const QString name = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toLatin1());
        file.close();
        SetComponentIniName(name);
    }
    // Delivers the event directly and synchronously, so the control's focus handling runs without
    // a shown or active window. The application's real keyboard focus is not moved by this; a test
    // that relies on hasFocus() needs setFocus() in an active window.
    static void FocusIn(QWidget *w)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &event);
    }
    // Simulates leaving the control, which is when the date and duration tests expect their range
    // messages. The handling has finished when this returns, so m_messages can be checked at once.
    static void FocusOut(QWidget *w)
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &event);
    }
    /** Lets the event loop run until the condition holds (at most 2 s). */
    template <typename Condition> static bool WaitFor(Condition condition)
    {
        // 200 rounds of 10 ms make up the 2 s. The condition is tested before each wait, so one
        // that already holds costs no time.
        for (int i = 0; i < 200 && !condition(); ++i)
            QTest::qWait(10);
        // Asks once more, because the condition may have come true during the last wait.
        return condition();
    }
    static TDateTime D(int y, int m, int d, int h = 0, int n = 0)
    {
        return EncodeDateTime(y, m, d, h, n);
    }

    QTemporaryDir m_dir;
    // Message texts in order of arrival. They add up over the whole test, so a test checking
    // several steps clears the list in between.
    QStringList m_messages;
};

} // namespace

TEST_F(EditWidgets, StringEditLengthEscapeAndHint)
{
    TStringEdit edit;
    edit.SetMaxLength(5);
    // A text set by the program is not cut to the maximum length: all 7 characters stay despite
    // the limit of 5. Typing is what the limit stops, with one beep for each of the two refused
    // keys.
    edit.SetText(QStringLiteral("abcdefg"));
    FocusIn(&edit);
    edit.setCursorPosition(7);
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcdefg"));
    EXPECT_EQ(edit.Beeps(), 2);

    TStringEdit escape;
    escape.SetText(QStringLiteral("alt"));
    FocusIn(&escape);
    escape.setCursorPosition(3);
    QTest::keyClicks(&escape, QStringLiteral("neu"));
    EXPECT_EQ(escape.text(), QStringLiteral("altneu"));
    QTest::keyClick(&escape, Qt::Key_Escape);
    EXPECT_EQ(escape.text(), QStringLiteral("alt"));
    // There is no new focus event between the two Escapes, so this shows that the text to return
    // to outlives the first one.
    QTest::keyClicks(&escape, QStringLiteral("x"));
    QTest::keyClick(&escape, Qt::Key_Escape);
    EXPECT_EQ(escape.text(), QStringLiteral("alt"));

    // With no hint of its own the button shows just the shortcut part, which is why the expected
    // text starts with a space.
    EXPECT_EQ(escape.EditButton()->toolTip(), QStringLiteral(" (Tastatur: Strg+F )"));
    int clicks = 0;
    QObject::connect(&escape, &TCustomButtonEdit::ButtonClick, [&clicks] { ++clicks; });
    QTest::keyClick(&escape, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    // Hiding the button also switches its shortcut off, so the count stays at 1.
    escape.SetShowButton(false);
    QTest::keyClick(&escape, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditWidgets, DesignationFollowsTheNameUntilSetApart)
{
    TStringEdit edit;
    edit.setObjectName(QStringLiteral("edFahrer"));
    EXPECT_EQ(edit.Bez(), QStringLiteral("edFahrer"));
    edit.setObjectName(QStringLiteral("edFahrerNr"));
    EXPECT_EQ(edit.Bez(), QStringLiteral("edFahrerNr"));
    // An explicitly set designation cuts the link to the object name; the rename that follows must
    // no longer show through.
    edit.SetBez(QStringLiteral("Fahrernummer"));
    edit.setObjectName(QStringLiteral("edNummer"));
    EXPECT_EQ(edit.Bez(), QStringLiteral("Fahrernummer"));
}

TEST_F(EditWidgets, ButtonHintsAndGlyphKinds)
{
    TGanzzahlEdit number;
    number.SetShowCalculatorButton(true);
    EXPECT_EQ(number.CalculatorButton()->toolTip(),
              QStringLiteral("Taschenrechner aufrufen (Tastatur: Strg+B )"));
    TDatumEdit date;
    EXPECT_EQ(date.CalendarButton()->toolTip(),
              QStringLiteral("Kalender aufrufen (Tastatur: Strg+K )"));
    // The shortcut part is appended to the given hint, so callers pass the plain wording without
    // it.
    date.SetButtonHint(QStringLiteral("Fahrer suchen"));
    EXPECT_EQ(date.EditButton()->toolTip(), QStringLiteral("Fahrer suchen (Tastatur: Strg+F )"));

    TStringEdit edit;
    edit.SetGlyphKind(gkDropDown);
    EXPECT_EQ(edit.EditButton()->arrowType(), Qt::DownArrow);
    // The width comes from the current style, so it is compared with the style's own metric and
    // not with a fixed number of pixels.
    EXPECT_EQ(edit.ButtonWidth(), edit.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Going back to the default kind has to remove the arrow again, otherwise it would remain from
    // the drop-down kind.
    edit.SetGlyphKind(gkDefault);
    EXPECT_EQ(edit.EditButton()->arrowType(), Qt::NoArrow);
    EXPECT_TRUE(edit.EditButton()->text().isEmpty());
}

TEST_F(EditWidgets, SavedValuesGoThroughTheRulesOfTheEdit)
{
    TDatumEdit date;
    date.SetSaveProperty(true);
    EXPECT_TRUE(IsSavePropertyMarked(&date));
    date.SetValue(D(2026, 12, 24));
    const auto saved = SaveControlValue(&date);
    ASSERT_TRUE(saved.has_value());
    // The value is saved as the displayed text, so its form follows the date settings of the
    // fixture.
    EXPECT_EQ(saved->VString, QStringLiteral("24.12.2026"));

    TStringEdit text;
    text.SetText(QStringLiteral("entworfen"));
    // A null row still counts as handled: the call returns true and leaves the control alone.
    ASSERT_TRUE(RestoreControlValue(&text, nullptr));
    EXPECT_EQ(text.text(), QStringLiteral("entworfen")); // no row: the designed text stays
    SavedControlValue stored;
    stored.VString = QStringLiteral("gespeichert\r\nzweite Zeile");
    ASSERT_TRUE(RestoreControlValue(&text, &stored));
    // The single-line edit drops the line break without putting a space in its place, so the two
    // words run together.
    EXPECT_EQ(text.text(), QStringLiteral("gespeichertzweite Zeile"));
}

TEST_F(EditWidgets, SpinButtonHalves)
{
    TSpinButton spin;
    spin.resize(15, 21);
    spin.show();
    // Of the 21 rows the upper button takes 0 to 9 and the lower one 9 to 20. The heights add up
    // to 22 because both cover row 9.
    EXPECT_EQ(spin.UpButton()->geometry(), QRect(0, 0, 15, 10));
    EXPECT_EQ(spin.DownButton()->geometry(), QRect(0, 9, 15, 12));
}

TEST_F(EditWidgets, IntegerEditRangeSignAndCalculator)
{
    QWidget window;
    auto *edit = new TGanzzahlEdit(&window);
    auto *other = new TStringEdit(&window);
    other->move(0, 30);
    edit->SetMinValue(0);
    edit->SetMaxValue(90);
    edit->SetMaxLength(2);
    window.show();
    window.activateWindow();
    // This part depends on real focus changes, which need an active window; the synthetic focus
    // events of the fixture would not do.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // 95 fits the maximum length of 2 but exceeds the maximum of 90, so typing succeeds and the
    // refusal comes on leaving the edit, which takes the focus back.
    QTest::keyClicks(edit, QStringLiteral("95"));
    other->setFocus();
    EXPECT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    EXPECT_EQ(m_messages,
              QStringList(QString::fromUtf8(
                  "(C1050/010) Wert nicht im zulässigen Bereich ( 0 - 90, max. Länge: 2 )")));
    // The refused text stays for the user to correct, while Value() already answers with the
    // nearest permitted number, 90.
    EXPECT_EQ(edit->text(), QStringLiteral("95"));
    EXPECT_EQ(edit->Value(), 90);

    TGanzzahlEdit sign;
    sign.SetText(QStringLiteral("12"));
    // The cursor stands between the 1 and the 2, yet the minus sign must land in front of the
    // number.
    sign.setCursorPosition(1);
    QTest::keyClick(&sign, '-');
    EXPECT_EQ(sign.text(), QStringLiteral("-12"));

    TGanzzahlEdit calc;
    calc.SetShowCalculatorButton(true);
    // The answer has to exist before ShowCalculator() is called, since the result is checked
    // directly after that call. The form shows 7 / 2 as 3,5, and the integer edit takes it over
    // rounded to 4.
    TestKit::ModalAnswer<TFormTaschenrechner> answer([](TFormTaschenrechner *form) {
        QTest::keyClicks(form->Display(), QStringLiteral("7/2="));
        EXPECT_EQ(form->Display()->text(), QStringLiteral("3,5"));
        form->ButtonUebernahme()->click();
    });
    calc.ShowCalculator();
    EXPECT_TRUE(answer.came());
    EXPECT_EQ(calc.text(), QStringLiteral("4"));
}

TEST_F(EditWidgets, CalculatorForm)
{
    const struct
    {
        const char *keys;
        int maxLength;
        // A second "=" repeats the last operation: 10 - 3 gives 7, then 7 - 3 gives 4. The maximum
        // length counts the decimal comma too, so 1/3 at length 5 becomes "0,333".
        const char *display;
    } cases[] = {{"10-3=", 19, "7"}, {"10-3==", 19, "4"}, {"1/3=", 5, "0,333"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        TFormTaschenrechner form(QLatin1Char(','));
        form.SetMaxLength(c.maxLength);
        QTest::keyClicks(form.Display(), QString::fromLatin1(c.keys));
        EXPECT_EQ(form.Display()->text(), QString::fromUtf8(c.display));
    }
}

TEST_F(EditWidgets, PastedTextThatCannotBeReadGivesTheOldTextBack)
{
    // Three kinds of unreadable input: letters, a number of 10,000 digits that no built-in integer
    // type can hold, and control characters.
    const QStringList pastes = {QStringLiteral("abc"), QString(10000, QLatin1Char('7')),
                                QString::fromLatin1("\x01\x02\x1b")};
    for (const QString &paste : pastes) {
        SCOPED_TRACE(paste.left(10).toStdString());
        m_messages.clear();
        TGanzzahlEdit number;
        TDatumEdit date;
        date.SetValue(D(2026, 12, 24));
        for (TCustomButtonEdit *edit :
             {static_cast<TCustomButtonEdit *>(&number), static_cast<TCustomButtonEdit *>(&date)}) {
            const QString before = edit->text();
            QApplication::clipboard()->setText(paste);
            // With everything selected the paste would replace the whole text. After the refusal
            // the old text must be back and selected again.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), before);
            EXPECT_EQ(edit->selectedText(), before);
        }
        // One message from the integer edit and one from the date edit; the list was cleared at
        // the start of this round.
        EXPECT_EQ(m_messages, QStringList({QString::fromUtf8("(C1050/003) Ungültiger Wert"),
                                           QString::fromUtf8("(C1050/003) Ungültiger Wert")}));
    }
}

TEST_F(EditWidgets, DateEdits)
{
    TDatumEdit date;
    date.SetShowSpinButton(true);
    date.SetText(QStringLiteral("31.01.2026"));
    // Position 4 lies inside the month, so the spin button steps from January to February. Day 31
    // does not exist there in 2026, so it is pulled back to 28 and the correction is signalled by
    // one beep.
    date.setCursorPosition(4);
    QTest::mouseClick(date.SpinButton()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(date.text(), QStringLiteral("28.02.2026"));
    EXPECT_EQ(date.Beeps(), 1);

    date.SetFirstLastDay(flLastDay);
    date.SetValue(D(2026, 12, 10));
    EXPECT_EQ(date.text(), QStringLiteral("31.12.2026"));

    TDatumEdit future;
    future.SetNoFutureValue(true);
    // Computed from the current date, so the value lies in the future whenever the test runs.
    // Adding 1 to a date moves it by one day.
    const QString tomorrow = future.Date().FormatValue(false, DateOnly(Now()) + 1);
    future.SetText(tomorrow);
    FocusOut(&future);
    EXPECT_EQ(
        m_messages,
        QStringList(QString::fromUtf8("(C1050/005) '%1' liegt in der Zukunft.").arg(tomorrow)));
    m_messages.clear();
    // This date is exempt from the ban on future values. It is the date that the menu entry
    // "Unendlich" enters further down.
    future.SetText(QStringLiteral("31.12.3999"));
    FocusOut(&future);
    EXPECT_EQ(m_messages, QStringList());

    TDatumZeitEdit dateTime;
    dateTime.show();
    QTest::mousePress(dateTime.CalendarButton(), Qt::RightButton);
    ASSERT_TRUE(WaitFor([&dateTime] { return dateTime.CalendarButton()->PopupMenu() != nullptr; }));
    QMenu *menu = dateTime.CalendarButton()->PopupMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("Unendlich"));
    menu->close();
    // The action is triggered directly, after the menu has been closed, so no mouse position
    // inside the popup matters.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(dateTime.text(), QStringLiteral("31.12.3999 23:59"));

    // Section and keys are written in a different letter case than in SetUp(), so the lookup must
    // ignore case. The edit is created after the rewrite and so starts with the new layout.
    WriteSettings(QStringLiteral("[system]\r\ndatumformat=2\r\nTRENNERDATUM=3\r\n"));
    TDatumEdit iso;
    iso.SetValue(D(2026, 12, 31));
    EXPECT_EQ(iso.text(), QStringLiteral("2026-12-31"));
}

TEST_F(EditWidgets, CalendarPopup)
{
    TFormKalender form;
    form.SetDatum(D(2026, 12, 16));
    EXPECT_EQ(form.GetDatum(), D(2026, 12, 16));
    // exec() blocks until the form closes, so the click is queued first and fires once the form's
    // event loop runs.
    QTimer::singleShot(0, &form, [&form] { form.ButtonLoeschen()->click(); });
    // Deleting the date closes the form with 1, like a choice, and the date 0 then stands for "no
    // date".
    EXPECT_EQ(form.exec(), 1);
    EXPECT_EQ(form.GetDatum(), 0);

    // The header of a week starting on Monday, and the chosen date back in the edit.
    EXPECT_EQ(form.Kalender()->item(0, 0)->text(), QStringLiteral("Mo"));
    EXPECT_EQ(form.Kalender()->item(0, 6)->text(), QStringLiteral("So"));
    TDatumEdit edit;
    QTimer::singleShot(0, &edit, [&edit] {
        // Runs while ShowCalendar() is still waiting, when the edit can hand out its open form.
        // Clicking the button closes the form and lets ShowCalendar() return with the date in the
        // edit.
        TFormKalender *open = edit.OpenCalendar();
        ASSERT_NE(open, nullptr);
        open->Kalender()->SetCalendarDate(EncodeDateTime(2025, 5, 4));
        open->ButtonUebernahme()->click();
    });
    edit.ShowCalendar();
    EXPECT_EQ(edit.text(), QStringLiteral("04.05.2025"));
}

TEST_F(EditWidgets, DurationEdit)
{
    TZeitDauerEdit edit;
    edit.SetValue(90);
    // Industrial time counts hundredths of an hour: 90 minutes are 1.5 hours, so the value becomes
    // 150 and the text "1,50". Switching back turns 150 into 90 again, so Value() changes its unit
    // with this setting.
    edit.SetIndustrialTime(true);
    EXPECT_EQ(edit.Value(), 150);
    EXPECT_EQ(edit.text(), QStringLiteral("1,50"));
    edit.SetIndustrialTime(false);
    EXPECT_EQ(edit.Value(), 90);

    TZeitDauerEdit limited;
    limited.SetMinValue(0);
    limited.SetMaxValue(600);
    // The text is in hours and minutes but the limits are in minutes: 12:00 is 720, above 600. The
    // message therefore names 720, and the text is left as entered.
    limited.SetText(QStringLiteral("12:00"));
    FocusOut(&limited);
    EXPECT_EQ(limited.text(), QStringLiteral("12:00"));
    EXPECT_EQ(m_messages, QStringList(QString::fromUtf8(
                              "(C1050/002) Der Wert '720' befindet sich nicht im zulässigen "
                              "Bereich.\r\n\r\n( 0 - 600 )")));
}

TEST_F(EditWidgets, FloatEdits)
{
    TFliesskommaEdit point;
    // The separator set on the control wins over the comma from the settings file, so a typed
    // comma is refused with a beep.
    point.SetDezimalTrenner(dtPunkt);
    point.SetText(QStringLiteral("12"));
    point.setCursorPosition(2);
    QTest::keyClick(&point, ',');
    EXPECT_EQ(point.text(), QStringLiteral("12"));
    EXPECT_EQ(point.Beeps(), 1);
    point.SetShowSpinButton(true);
    // Stepping up from -0.3 crosses zero by turning the sign and keeping the digits; plainly
    // adding 1 would give 0.7.
    point.SetText(QStringLiteral("-0.3"));
    QTest::keyClick(&point, Qt::Key_Up);
    EXPECT_EQ(point.text(), QStringLiteral("0.3"));

    TFixesFliesskommaEdit fixed;
    EXPECT_EQ(fixed.text(), QStringLiteral("0,00"));
    QApplication::clipboard()->setText(QStringLiteral("1,23456"));
    fixed.selectAll();
    QTest::keyClick(&fixed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fixed.text(), QStringLiteral("1,23"));
    // Without decimal places the display is rounded, not cut: 3.75 shows as 4.
    fixed.SetDisplayDecimalPlaces(false);
    fixed.SetValue(3.75);
    EXPECT_EQ(fixed.text(), QStringLiteral("4"));
}

TEST_F(EditWidgets, FileAndDirectoryEdits)
{
    THDateiEdit file;
    QString error;
    // A bare name without a folder is refused, although the same name inside an existing folder is
    // accepted below.
    EXPECT_FALSE(file.SetFileName(QStringLiteral("report.txt"), &error));
    EXPECT_EQ(error, QString::fromUtf8("(C1060/001) Ungültiger Dateiname: report.txt"));
    // Folders are separated by "/" here: only the name part is checked for it.
    const QString inFolder = m_dir.filePath(QStringLiteral("report.txt"));
    EXPECT_TRUE(file.SetFileName(inFolder, &error));
    EXPECT_EQ(file.FileName(), inFolder);
    // Surrounding quotation marks are removed before the name is stored.
    EXPECT_TRUE(file.SetFileName(QLatin1Char('"') + inFolder + QLatin1Char('"')));
    EXPECT_EQ(file.FileName(), inFolder);
    EXPECT_FALSE(file.SetFileName(m_dir.filePath(QStringLiteral("a*b.txt"))));
    // The folder has to exist; the file itself need not, as inFolder has not been created yet.
    EXPECT_FALSE(file.SetFileName(m_dir.filePath(QStringLiteral("missing/report.txt"))));

    file.SetMaxLength(10);
    // Takes the place of the file dialog: it writes the chosen name into the parameter and returns
    // true for "accepted". The name is longer than 10 characters, so the edit must stay empty and
    // report it.
    file.DialogRunner = [&inFolder](QString &name) {
        name = inFolder;
        return true;
    };
    file.SetText(QString());
    file.ButtonClicked();
    EXPECT_EQ(file.text(), QString());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.at(0).startsWith(QStringLiteral("(C1060/005) Der Dateiname \"") +
                                            inFolder + QStringLiteral("\" ist zu lang.")));
    EXPECT_TRUE(m_messages.at(0).endsWith(QStringLiteral("nicht länger als 10 Zeichen sein.")));

    THVerzeichnisEdit dirs;
    dirs.SetMultipleDirs(true);
    dirs.SetText(QStringLiteral("/a"));
    dirs.DialogRunner = [](QString &name) {
        name = QStringLiteral("/b");
        return true;
    };
    dirs.ButtonClicked();
    // With several folders allowed, a chosen folder is appended after a semicolon instead of
    // replacing the text.
    EXPECT_EQ(dirs.text(), QStringLiteral("/a;/b"));

    THVerzeichnisEdit dropped;
    dropped.DropNames({inFolder});
    EXPECT_EQ(dropped.text(), inFolder); // not existing: the name itself
    // Creates an empty file so that the same dropped name now exists; the directory edit then
    // takes the folder containing it.
    QFile(inFolder).open(QIODevice::WriteOnly);
    dropped.DropNames({inFolder});
    EXPECT_EQ(dropped.text(), QDir(m_dir.path()).absolutePath());
}

TEST_F(EditWidgets, ControlSnapshotKeepsTheFactorAndCentres)
{
    QWidget form;
    auto *panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("panel"));
    panel->resize(200, 100);
    auto *label = new QLabel(QStringLiteral("Start"), panel);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 50, 20);
    // The snapshot is taken after panel and label have their sizes, because later scaling is
    // measured against this state.
    TControlSnapshot snapshot(&form, panel);
    snapshot.SetCentred(true);
    panel->resize(400, 100);
    // False leaves the factor at 1, so the extra width goes into centring: (400 - 200) / 2 = 100,
    // which moves the label from 10 to 110.
    snapshot.Rescale(false);
    EXPECT_DOUBLE_EQ(snapshot.Factor(), 1.0);
    EXPECT_EQ(label->geometry(), QRect(110, 10, 50, 20));
    panel->resize(400, 200);
    // Both sides are now twice the original 200 x 100, so the factor is 2 and no space is left for
    // centring. The label is scaled from its original 10, 10, 50, 20 and not from the shifted
    // position 110.
    snapshot.Rescale(true);
    EXPECT_DOUBLE_EQ(snapshot.Factor(), 2.0);
    EXPECT_EQ(label->geometry(), QRect(20, 20, 100, 40));
}

TEST_F(EditWidgets, FormOfEditsRendersOffscreen)
{
    QWidget form;
    form.resize(420, 330);
    int y = 8;
    // Puts a caption and its edit on one row and moves y down by 28 for the next, so the order of
    // the calls is the order on the form.
    const auto place = [&form, &y](TCustomButtonEdit *edit, const char *caption) {
        auto *label = new QLabel(QString::fromUtf8(caption), &form);
        label->setGeometry(8, y + 3, 120, 18);
        edit->move(130, y);
        y += 28;
        return edit;
    };
    place(new TStringEdit(&form), "Text");
    auto *number = new TGanzzahlEdit(&form);
    number->SetShowSpinButton(true);
    number->SetShowCalculatorButton(true);
    number->SetValue(42);
    number->resize(140, number->height());
    place(number, "Ganzzahl");
    auto *hex = new THexEdit(&form);
    hex->SetHexDisplayPrefix(QStringLiteral("$"));
    hex->SetValue(255);
    place(hex, "Hex");
    auto *date = new TDatumEdit(&form);
    date->SetShowSpinButton(true);
    date->SetValue(D(2026, 12, 24));
    place(date, "Datum");
    auto *time = new TZeitEdit(&form);
    time->SetShowSpinButton(true);
    time->SetValue(D(2026, 12, 24, 7, 45));
    place(time, "Zeit");
    auto *dateTime = new TDatumZeitEdit(&form);
    dateTime->SetValue(D(2026, 12, 24, 7, 45));
    place(dateTime, "Datum und Zeit");
    auto *month = new TMonatJahrEdit(&form);
    place(month, "Monat");
    auto *duration = new TZeitDauerEdit(&form);
    duration->SetValue(2760);
    place(duration, "Dauer");
    auto *fixed = new TFixesFliesskommaEdit(&form);
    fixed->SetShowSpinButton(true);
    fixed->SetValue(12.5);
    place(fixed, "Festkomma");
    auto *file = new THDateiEdit(&form);
    file->resize(260, file->height());
    file->SetText(m_dir.filePath(QStringLiteral("report.txt")));
    place(file, "Datei");
    form.show();
    const QImage image = form.grab().toImage();
    ASSERT_FALSE(image.isNull());
    image.save(TestSupport::BinaryPath(QStringLiteral("edits_form.png")));
    // The texts are shown left of the buttons: the date edit's text area ends at its spin button.
    EXPECT_EQ(date->textMargins().right(), date->EditButton()->width() +
                                               date->CalendarButton()->width() +
                                               date->SpinButton()->width());
    // right() is the last column inside a rectangle, so a strict "less than" means the
    // neighbouring buttons share no column. From left to right they are spin, calendar and edit
    // button.
    EXPECT_LT(date->SpinButton()->geometry().right(), date->CalendarButton()->geometry().left());
    EXPECT_LT(date->CalendarButton()->geometry().right(), date->EditButton()->geometry().left());
}
