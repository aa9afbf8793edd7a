/*
 * Drives a small window derived from TfoAbsCustomSub, and the password dialog, with calls and key
 * events, then reads back widgets, trace lines or database rows. The first tests need no database.
 * The BaseFormEngine tests follow the life of a form: LoadFormState fetches the placement, the
 * first show loads the marked control values, closing writes the changed ones and destruction
 * writes the placement. Forms therefore live in inner blocks wherever a later step depends on what
 * their destructor stored. Unattended mode and the trace sink are shared by the whole process, so
 * a test that changes them puts them back.
 */
#include "fo_AbsBasis.h"

#include "DebugOutput.h"
#include "TestSupport.h"
#include "fo_AbsBasis_errorlist.h"
#include "fo_PasswortEingabe.h"
#include "propertiesdatei.h"
#include "table_fixture.h"
#include "tu_hcomplib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

using namespace TestEngines;

using TestKit::control;

namespace {

/** A window as the suite builds them: content in paDaten, some controls marked for saving. */
class TfoTestFenster final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    // The default session names neither user nor serial number, which is enough for the tests
    // without a database. The others pass one from MakeSession.
    explicit TfoTestFenster(const WindowSession &session = {}, QWidget *parent = nullptr)
        : TfoAbsCustomSub(session, parent)
    {
        setWindowTitle(QStringLiteral("Testfenster"));
        auto *layout = new QVBoxLayout(paDaten);
        tabs = new QTabWidget(paDaten);
        layout->addWidget(tabs);
        auto *first = new QWidget;
        auto *firstLayout = new QVBoxLayout(first);
        edName = new QLineEdit(QStringLiteral("entworfen"), first);
        edName->setObjectName(QStringLiteral("edName"));
        // This dynamic property is what opts a control into being stored. Two controls carry it,
        // so the first close after changing both writes two rows.
        edName->setProperty("SaveProperty", true);
        edName->setToolTip(QStringLiteral("Name des Fahrers"));
        firstLayout->addWidget(edName);
        cbAlle = new QCheckBox(QStringLiteral("Alle Fahrer"), first);
        cbAlle->setObjectName(QStringLiteral("cbAlle"));
        cbAlle->setProperty("SaveProperty", true);
        firstLayout->addWidget(cbAlle);
        edFrei = new QLineEdit(first); // not marked: never stored
        edFrei->setObjectName(QStringLiteral("edFrei"));
        firstLayout->addWidget(edFrei);
        tabs->addTab(first, QStringLiteral("Auswahl"));
        auto *second = new QWidget;
        auto *secondLayout = new QVBoxLayout(second);
        // Placed on the second page on purpose: it can take the focus only after the tab has been
        // switched.
        edZeitraum = new QLineEdit(second);
        edZeitraum->setObjectName(QStringLiteral("edZeitraum"));
        secondLayout->addWidget(edZeitraum);
        tabs->addTab(second, QStringLiteral("Zeitraum"));
    }

    // Answers from PasswordAnswer instead of opening a dialog, which would block the key event
    // under test, and counts how often it was asked.
    bool ShowServicePasswort() override
    {
        ++PasswordAsked;
        return PasswordAnswer;
    }
    // Counts the loads, so that a test can tell a second show from the first.
    void AfterPropertiesLoaded() override { ++Loaded; }

    QTabWidget *tabs = nullptr;
    QLineEdit *edName = nullptr;
    QCheckBox *cbAlle = nullptr;
    QLineEdit *edFrei = nullptr;
    QLineEdit *edZeitraum = nullptr;
    int PasswordAsked = 0;
    bool PasswordAnswer = false;
    int Loaded = 0;
};

// Collects the trace lines written while it lives. The sink captures this, so the destructor takes
// it out before Lines is destroyed.
struct TraceCapture
{
    TraceCapture()
    {
        DebugOutput::NestingLevel();
        DebugOutput::SetSystemSink([this](const QString &line) { Lines << line; });
    }
    ~TraceCapture() { DebugOutput::SetSystemSink({}); }
    QStringList Lines;
};

void SaveShot(QWidget &w, const QString &name)
{
    // Kept in the build folder for a look at the window.
    w.grab().save(TestSupport::BinaryPath(name + QStringLiteral(".png")));
}

} // namespace

TEST(TfoAbsBasisErrorList, KeepsEachTextOnceWithoutLineBreaks)
{
    TfoTestFenster form;
    form.AddFehler(QStringLiteral("Kein Fahrer gewählt"), form.edName);
    // The same text again, this time without a control: no second entry appears, and the first
    // keeps its control, as FehlerControl(0) shows below.
    form.AddFehler(QStringLiteral("Kein Fahrer gewählt"));
    form.AddFehler(QStringLiteral("   "));
    form.AddFehler(QStringLiteral("Zeitraum\r\nfehlt"), form.edZeitraum);
    EXPECT_EQ(form.Fehlertexte(), QStringList({QStringLiteral("Kein Fahrer gewählt"),
                                               QStringLiteral("Zeitraum fehlt")}));
    EXPECT_EQ(form.FehlerControl(0), form.edName);
    EXPECT_FALSE(form.KeineFehler());

    // The text to delete is given with its line break although the list holds "Zeitraum fehlt", so
    // the search text has to be cleaned in the same way as an added one.
    form.DeleteFehler(QStringLiteral("Zeitraum\r\nfehlt"));
    EXPECT_EQ(form.Fehlertexte(), QStringList({QStringLiteral("Kein Fahrer gewählt")}));
    form.DeleteFehler(QStringLiteral("gibt es nicht"));
    EXPECT_EQ(form.Fehlertexte().size(), 1);

    // With true as the last argument the list is emptied before the text goes in.
    form.AddFehler(QStringLiteral("Neu"), nullptr, true);
    EXPECT_EQ(form.Fehlertexte(), QStringList({QStringLiteral("Neu")}));
    // Controls belong to the texts by their place in the input, not in the resulting list. The
    // blank text at place 1 is dropped together with its nullptr, so "b" moves up to entry 1 and
    // still has cbAlle from place 2.
    form.AddFehlerListe({QStringLiteral("a"), QStringLiteral("   "), QStringLiteral("b")}, true,
                        {form.edName, nullptr, form.cbAlle});
    EXPECT_EQ(form.Fehlertexte(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(form.FehlerControl(1), form.cbAlle);

    // The check of the base class fails until a window overrides it, and its single text replaces
    // the entries "a" and "b".
    EXPECT_FALSE(form.CheckPlausibilitaet());
    EXPECT_EQ(form.Fehlertexte(),
              QStringList({QStringLiteral("Keine Plausibilitätsprüfung implementiert")}));
    form.ClearFehler();
    EXPECT_TRUE(form.KeineFehler());
}

TEST(TfoAbsBasisErrorList, AutoHideCollapsesAndTheNextEntryOpens)
{
    TfoTestFenster form;
    form.show();
    QApplication::processEvents();
    // Part 1 of the splitter is the error list. Its height is known only after the window has been
    // laid out, and it is kept to prove that reopening brings back the same height. A height of 0
    // would make the later comparisons pass without meaning, hence the ASSERT.
    const int height = control<QSplitter>(&form, QStringLiteral("spliFehler"))->sizes().value(1);
    ASSERT_GT(height, 0);
    form.AddFehler(QStringLiteral("Fehler 1"));
    form.SetFehlerlisteAutoHide(true);
    EXPECT_GT(control<QSplitter>(&form, QStringLiteral("spliFehler"))->sizes().value(1), 0)
        << "an entry keeps the list open";
    // The list collapses when its last entry goes, not when auto-hide is switched on. The handle
    // shrinks to 0 as well, so nothing is left to drag, and it returns to SplitterHoehe with the
    // next entry.
    form.DeleteFehler(QStringLiteral("Fehler 1"));
    EXPECT_EQ(control<QSplitter>(&form, QStringLiteral("spliFehler"))->sizes().value(1), 0);
    EXPECT_EQ(control<QSplitter>(&form, QStringLiteral("spliFehler"))->handleWidth(), 0);
    form.AddFehler(QStringLiteral("Fehler 2"));
    EXPECT_EQ(control<QSplitter>(&form, QStringLiteral("spliFehler"))->sizes().value(1), height);
    EXPECT_EQ(control<QSplitter>(&form, QStringLiteral("spliFehler"))->handleWidth(),
              form.SplitterHoehe);
    EXPECT_GT(form.SplitterHoehe, 0);
    form.close();
}

TEST(TfoAbsBasisErrorList, LongEntriesAreDrawnOnSeveralLines)
{
    const QFontMetrics metrics(QApplication::font());
    const QString text(200, QLatin1Char('x'));
    const QStringList lines = FehlerZeilen(text, metrics, 150);
    ASSERT_GT(lines.size(), 1);
    // Joined without a separator the lines give back the text, so breaking neither loses nor adds
    // a character.
    EXPECT_EQ(lines.join(QString()), text);
    // A line ends with the first character that brings its width plus 22 to the limit. If an x
    // were 8 pixels wide, 15 would give 142 and 16 give 150, so a line would hold 16 and the 200
    // characters would fill 13 lines. The last line is left out because it may be shorter.
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        EXPECT_GE(metrics.horizontalAdvance(line) + 22, 150);
        EXPECT_LT(metrics.horizontalAdvance(line.chopped(1)) + 22, 150);
    }
    // Each line takes the height of the font plus 4: 13 lines at a font height of 15 make 247. An
    // empty text still gets 16, so its row does not vanish.
    EXPECT_EQ(FehlerZeilenHoehe(text, metrics, 150), int(lines.size()) * (metrics.height() + 4));
    EXPECT_EQ(FehlerZeilenHoehe(QString(), metrics, 150), 16);

    TfoTestFenster form;
    form.resize(300, 400);
    form.AddFehler(text);
    form.AddFehler(QStringLiteral("Kurzer Fehler"));
    form.show();
    QApplication::processEvents();
    SaveShot(form, QStringLiteral("TfoAbsBasis_errorlist"));
    // Only the relation of the two heights is compared, as the pixels depend on the font.
    const QRect first =
        control<QListWidget>(&form, QStringLiteral("lbFehler"))
            ->visualItemRect(control<QListWidget>(&form, QStringLiteral("lbFehler"))->item(0));
    const QRect second =
        control<QListWidget>(&form, QStringLiteral("lbFehler"))
            ->visualItemRect(control<QListWidget>(&form, QStringLiteral("lbFehler"))->item(1));
    EXPECT_GT(first.height(), second.height());
    form.close();
}

TEST(TfoAbsBasisErrorList, DoubleClickFocusesTheControlOnItsPage)
{
    TfoTestFenster form;
    form.show();
    // A widget reports the focus only in the active window; without this line the last check could
    // fail although the right control was chosen.
    QApplication::setActiveWindow(&form);
    form.AddFehler(QStringLiteral("Zeitraum fehlt"), form.edZeitraum);
    ASSERT_EQ(form.tabs->currentIndex(), 0);
    // The signal is emitted directly, so the test depends on no mouse coordinates or double-click
    // time.
    Q_EMIT control<QListWidget>(&form, QStringLiteral("lbFehler"))
        ->itemDoubleClicked(control<QListWidget>(&form, QStringLiteral("lbFehler"))->item(0));
    EXPECT_EQ(form.tabs->currentIndex(), 1);
    EXPECT_TRUE(form.edZeitraum->hasFocus());
    form.close();
}

TEST(TfoAbsBasis, StatusPanelsAndHints)
{
    TfoTestFenster form;
    form.SetStatusText(QStringLiteral("Bereit"), 1);
    // Indexes 3 and -1 lie outside the panels and are passed over: panel 1 keeps its text and
    // panel 0 stays empty.
    form.SetStatusText(QStringLiteral("ignoriert"), 3);
    form.SetStatusText(QStringLiteral("ignoriert"), -1);
    EXPECT_EQ(form.StatusText(1), QStringLiteral("Bereit"));
    EXPECT_EQ(form.StatusText(0), QString());
    EXPECT_EQ(control<QPushButton>(&form, QStringLiteral("bbClose"))->toolTip(),
              QStringLiteral("Formular schließen"));
    form.show();
    // The event is sent by hand, so the real mouse pointer plays no part. The tool tip of the
    // control entered appears in panel 0.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.edName, &enter);
    EXPECT_EQ(form.StatusText(0), QStringLiteral("Name des Fahrers"));
    SaveShot(form, QStringLiteral("TfoAbsBasis"));
    form.close();
}

// A window opens inside the screen's available area with the room its controls need, whatever
// size, place and minimum it was given before.
TEST(TfoAbsBasis, OpensInsideTheScreenWithTheRoomItsControlsNeed)
{
    // Sizes and places are derived from the available area, so each case keeps its meaning on any
    // screen: at a width of 1280 the first asks for 1493.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        QSize size;
        QPoint place;
        QSize minimum;
    } cases[] = {
        {{area.width() + 213, 300}, {0, 0}, {10, 10}},                    // wider than the screen
        {{area.width() + 200, area.height() + 120}, {30, 40}, {10, 10}},  // wider and taller
        {{300, 200}, {area.right() - 100, area.bottom() - 50}, {10, 10}}, // over the corner
        {{300, 200}, {area.left() - 80, area.top() - 60}, {10, 10}},      // before the start
        {{20, 20}, {area.left() + 10, area.top() + 10}, {10, 10}},        // below its controls
        {{900, 500}, {0, 0}, {area.width() + 100, 450}}, // a minimum wider than the screen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3,%4, minimum %5")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(c.place.x())
                         .arg(c.place.y())
                         .arg(c.minimum.width())
                         .toStdString());
        TfoTestFenster form;
        form.setMinimumSize(c.minimum);
        form.resize(c.size);
        // Marks the place as chosen explicitly, so the form opens with a position it has to
        // correct, not with one left to the window system.
        form.setAttribute(Qt::WA_Moved);
        form.move(c.place);
        form.show();
        QApplication::processEvents();
        const QRect g = form.frameGeometry();
        EXPECT_TRUE(area.contains(g))
            << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height();
        // The need of the controls is capped by the screen, because a window cannot satisfy both
        // when the controls want more room than there is.
        const QSize need = form.layout()->totalMinimumSize();
        EXPECT_GE(form.width(), std::min(need.width(), area.width()));
        EXPECT_GE(form.height(), std::min(need.height(), area.height()));
        EXPECT_LE(form.minimumWidth(), area.width());
        if (c.minimum.width() <= area.width())
            EXPECT_EQ(form.minimumSize(), c.minimum) << "a minimum that fits is kept";
        // A width is expected to survive only if it fits the screen and is not below the need or
        // the minimum. In the last case, at a screen width of 1280, the minimum is 1380 and the
        // 900 asked for is below it, so nothing is claimed.
        if (c.size.width() <= area.width() &&
            c.size.width() >= std::max(need.width(), c.minimum.width()))
            EXPECT_EQ(form.width(), c.size.width()) << "a width that fits is kept";
        form.close();
    }
}

TEST(TfoAbsBasis, ServiceModeOnCtrlAltSAndCaptionMark)
{
    TfoTestFenster form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.edName->setFocus();
    // The key goes to the line edit, as it would for a user typing there. A refused password
    // leaves both mode and caption as they were.
    QTest::keyClick(form.edName, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(form.PasswordAsked, 1) << "asked once, though the key travels up to the form";
    EXPECT_FALSE(form.ServiceModus);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Testfenster"));

    form.PasswordAnswer = true;
    QTest::keyClick(form.edName, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(form.ServiceModus);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Testfenster*"));
    QTest::keyClick(form.edName, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(form.PasswordAsked, 2) << "not asked again in service mode";

    // In service mode a key press rebuilds the caption from the earlier title and the star, so a
    // title set in between lasts only until the next key.
    form.setWindowTitle(QStringLiteral("verändert"));
    QTest::keyClick(form.edName, Qt::Key_A);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Testfenster*")) << "any key resets the caption";
    form.close();
}

TEST(TfoAbsBasis, EscPressesTheCancelButtonWhileItCanBePressed)
{
    const struct
    {
        const char *why;
        bool marked;
        bool enabled;
        bool visible;
        bool pressed;
    } cases[] = {
        {"no cancel button: Esc does nothing", false, true, true, false},
        {"the cancel button is pressed", true, true, true, true},
        {"a disabled cancel button is not", true, false, true, false},
        {"nor a hidden one", true, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TfoTestFenster form;
        auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"),
                                          control<QFrame>(&form, QStringLiteral("paDaten")));
        abbrechen->setEnabled(c.enabled);
        abbrechen->setVisible(c.visible);
        // Esc finds the button by this mark, not by its text: the first case has a button labelled
        // "Abbrechen" and nothing is pressed.
        if (c.marked)
            MarkCancelButton(abbrechen);
        int pressed = 0;
        QObject::connect(abbrechen, &QPushButton::clicked, [&pressed] { ++pressed; });
        form.show();
        QApplication::setActiveWindow(&form);
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_Escape);
        EXPECT_EQ(pressed, c.pressed ? 1 : 0);
        EXPECT_TRUE(form.isVisible()) << "Esc closes a window only through its own button";
        form.close();
    }
    // The close button as cancel button: Esc closes the window.
    TfoTestFenster form;
    // The click closes the window within the key event, so visibility can be checked at once,
    // without processing events.
    MarkCancelButton(control<QPushButton>(&form, QStringLiteral("bbClose")));
    form.show();
    QApplication::setActiveWindow(&form);
    form.edName->setFocus();
    QTest::keyClick(form.edName, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(TfoAbsBasis, IntervalsAndTheEndOfTheProgram)
{
    TfoTestFenster form;
    // The form takes its first tick when it is built, so a minute cannot have passed yet.
    EXPECT_FALSE(form.IsIntervallAbgelaufen(60000, false));
    // Moving the stored tick back replaces a real wait. The true in the next call takes a new tick
    // once the interval is over, and for that reason the same 50 ms have not passed in the call
    // after it.
    form.LetzterIntervallTick -= 100; // as if 100 ms had passed
    EXPECT_TRUE(form.IsIntervallAbgelaufen(50, true));
    EXPECT_FALSE(form.IsIntervallAbgelaufen(50, false)) << "the tick was taken again";
    // Ticks count in 32 bits: a tick from before the count wrapped still lies 200 ms back.
    form.LetzterIntervallTick = 0xFFFFFFFFu - 199u + form.LetzterIntervallTick;
    // Adding 0xFFFFFFFF - 199 is the same as subtracting 200 in 32 bits. A tick of 150 becomes
    // 4294967246, and 150 minus that wraps round to 200, which is more than the 100 asked for. A
    // signed or wider difference would go wrong here.
    EXPECT_TRUE(form.IsIntervallAbgelaufen(100, false));

    // The start values differ from what is passed below, so a handler that was not called cannot
    // go unnoticed.
    QWidget *seenWindow = nullptr;
    bool seenQuit = false;
    int seenCode = -1;
    form.OnExitProgramm = [&](QWidget *fenster, bool beenden, int code) {
        seenWindow = fenster;
        seenQuit = beenden;
        seenCode = code;
    };
    form.ExitProgramm(&form, true, 4);
    EXPECT_EQ(seenWindow, &form);
    EXPECT_TRUE(seenQuit);
    EXPECT_EQ(seenCode, 4);

    // Without a handler the form closes the given window itself. The close is queued, so the
    // window is still visible until the events are processed.
    form.OnExitProgramm = {};
    form.show();
    form.ExitProgramm(&form, false, 0); // a close message, handled by the event loop
    EXPECT_TRUE(form.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST(TfoPasswortEingabe, ResultsByInput)
{
    // The cases describe the dialog with someone at the screen, so a mode left over from elsewhere
    // stops the test here.
    ASSERT_FALSE(UnattendedMode());
    // In the first case the right password has been typed, yet Esc gives mrAbort: what was typed
    // is not looked at.
    const struct
    {
        const char *why;
        const char *typed;
        Qt::Key key;
        int result;
    } cases[] = {
        {"Esc clears and aborts", "Geheim1", Qt::Key_Escape, mrAbort},
        {"Enter with nothing typed", "", Qt::Key_Return, mrAbort},
        {"wrong password", "falsch", Qt::Key_Return, mrNo},
        {"right password", "Geheim1", Qt::Key_Return, mrYes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QStringList checked;
        TfoPasswortEingabe dialog([&checked](const QString &p) {
            checked << p;
            return p == QStringLiteral("Geheim1");
        });
        // Both times are cut to a millisecond before exec() to keep the four runs short.
        dialog.FlashMillis = 1;
        dialog.AcceptMillis = 1;
        EXPECT_EQ(control<QLineEdit>(&dialog, QStringLiteral("edPassword"))->echoMode(),
                  QLineEdit::Password);
        EXPECT_TRUE(
            dialog.windowTitle().startsWith(QStringLiteral("DRO|VANA Passworteingabe - Rev. ")));
        // exec() returns only when the dialog is finished, so the typing has to be queued
        // beforehand. The timer fires once the dialog's own event loop is running.
        QTimer::singleShot(0, [&] {
            QTest::keyClicks(control<QLineEdit>(&dialog, QStringLiteral("edPassword")),
                             QString::fromUtf8(c.typed));
            QTest::keyClick(control<QLineEdit>(&dialog, QStringLiteral("edPassword")), c.key);
        });
        EXPECT_EQ(dialog.exec(), c.result);
        // An abort must come about without the password function being called at all.
        if (c.result == mrAbort) {
            EXPECT_TRUE(checked.isEmpty());
        }
    }
}

// --- with a database ----------------------------------------------------------------------------

namespace {

class BaseFormEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("PROPERTIES"), QStringLiteral("LOGBUCH")});
        // A fatal failure or a skip inside Anlegen returns only from Anlegen, so SetUp has to ask
        // for it and leave by itself.
        if (HasFatalFailure() || IsSkipped())
            return;
        SetUnattendedMode(false);
    }

    // Forms built with the same defaults stand for the same user at the same machine, so a later
    // one finds what an earlier one stored. An empty serial number leads to the cases in which
    // nothing is saved.
    static WindowSession MakeSession(const QString &user = QStringLiteral("MEIER"),
                                     const QString &serial = QStringLiteral("SN-4711"))
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = user;
        session.RecSystemEinstellungen.SerialNo = serial;
        return session;
    }

    // Counts placements only; stored control values stand in the same table under other names.
    int FormStateRows()
    {
        return Anzahl(QStringLiteral("Select count(*) from PROPERTIES where Komponente = :K"),
                      {QStringLiteral("FORMSTATE")});
    }
};

} // namespace

TEST_P(BaseFormEngine, SavesPlacementAtDestructionAndRestoresWhatFits)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        // The block ends the life of the form before the rows are counted, because the placement
        // is written by destruction.
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true); // no row yet
        form.show();
        form.move(10, 20);
        form.resize(700, 350);
        QApplication::processEvents();
        form.close();
    }
    ASSERT_EQ(FormStateRows(), 1);
    EXPECT_EQ(
        Wert(QStringLiteral("Select Formular from PROPERTIES where Komponente = 'FORMSTATE'")),
        QStringLiteral("TfoTestFenster"));
    EXPECT_EQ(
        Wert(QStringLiteral("Select SerialNo from PROPERTIES where Komponente = 'FORMSTATE'")),
        QStringLiteral("SN-4711"));
    {
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true);
        EXPECT_EQ(form.pos(), QPoint(10, 20));
        EXPECT_EQ(form.size(), QSize(700, 350));
        EXPECT_FALSE(form.isMaximized());
        form.FormStateAktiv = false; // this one is not saved again
    }

    // A stored placement wider than the screen is ignored; a maximised state still taken.
    ASSERT_TRUE(Exec(QStringLiteral("Update PROPERTIES set VLeft = 50, VWidth = %1, "
                                    "VWindowState = 2 where Komponente = 'FORMSTATE'")
                         .arg(screen.width())));
    {
        // The row now reaches from 50 to 50 plus the full screen width, 1330 on a screen of 1280,
        // so position and size are dropped while state 2 still maximises the form.
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true);
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        EXPECT_NE(form.pos(), QPoint(50, 20));
        form.FormStateAktiv = false;
    }
    ASSERT_TRUE(Exec(QStringLiteral("Update PROPERTIES set VWindowState = 0 where Komponente = "
                                    "'FORMSTATE'")));
    {
        TfoTestFenster form(MakeSession());
        // Taken before loading, as the position the form must still have when the stored one is
        // refused.
        const QPoint designed = form.pos();
        form.LoadFormState(true);
        EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(form.pos(), designed) << "too wide for the screen";
        form.FormStateAktiv = false;
    }
    EXPECT_EQ(FormStateRows(), 1);
}

TEST_P(BaseFormEngine, AWindowThatNeverShowedStoresNoPlacement)
{
    {
        // LoadFormState has run, so saving is on, and yet the destructor writes nothing for a
        // window that was not shown.
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true); // run without its window, as at the start of the program
    }
    EXPECT_EQ(FormStateRows(), 0);
    {
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true);
        form.show();
        form.move(10, 20);
        QApplication::processEvents();
        form.close();
    }
    {
        // The same with a row already there: the form that stays hidden must leave the stored 10
        // and 20 alone.
        TfoTestFenster form(MakeSession());
        form.LoadFormState(true);
    }
    ASSERT_EQ(FormStateRows(), 1);
    EXPECT_EQ(Wert(QStringLiteral("Select VLeft from PROPERTIES where Komponente = 'FORMSTATE'")),
              QStringLiteral("10"));
    EXPECT_EQ(Wert(QStringLiteral("Select VTop from PROPERTIES where Komponente = 'FORMSTATE'")),
              QStringLiteral("20"));
}

TEST_P(BaseFormEngine, MissingUserOrSerialNumberIsReportedAndNothingStored)
{
    // Declared before the form so that it outlives it: the report about saving belongs to the
    // form's destruction.
    TraceCapture trace;
    // Stays on until the form is destroyed, since saving reports too, and is then switched back
    // because the mode would outlast this test.
    SetUnattendedMode(true);
    {
        TfoTestFenster form(MakeSession(QStringLiteral("MEIER"), QString()));
        form.LoadFormState(true);
        form.show();
        form.close();
    }
    SetUnattendedMode(false);
    EXPECT_EQ(FormStateRows(), 0);
    // Exactly one report for loading and one for saving: showing and closing the window do not
    // repeat them.
    EXPECT_EQ(trace.Lines
                  .filter(QStringLiteral("Missing username/serialno for loading window "
                                         "position and state!"))
                  .size(),
              1);
    EXPECT_EQ(trace.Lines
                  .filter(QStringLiteral("Missing username/serialno for saving window "
                                         "position and state!"))
                  .size(),
              1);
}

TEST_P(BaseFormEngine, ControlValuesAreRestoredAndUnchangedOnesNotWrittenAgain)
{
    {
        TfoTestFenster form(MakeSession());
        form.show();
        // The control values are loaded by the first show, without a call of LoadFormState.
        EXPECT_EQ(form.Loaded, 1);
        EXPECT_EQ(form.edName->text(), QStringLiteral("entworfen")) << "no row: designed text";
        form.edName->setText(QStringLiteral("Schulz"));
        form.cbAlle->setChecked(true);
        form.edFrei->setText(QStringLiteral("frei"));
        form.close();
        // WrittenRows is a running total for the form: 2 after the first close, still 2 after a
        // close without changes, and 3 once edName alone has changed.
        EXPECT_EQ(form.GetPropertiesDatei()->WrittenRows(), 2);
        form.show(); // a second time: nothing loaded again, nothing written unchanged
        EXPECT_EQ(form.Loaded, 1);
        form.close();
        EXPECT_EQ(form.GetPropertiesDatei()->WrittenRows(), 2);
        form.show();
        form.edName->setText(QStringLiteral("Schmidt"));
        form.close();
        EXPECT_EQ(form.GetPropertiesDatei()->WrittenRows(), 3);
    }
    // Three writes but two rows: the new text of edName replaced its earlier row.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES where Komponente = :K"),
                     {QStringLiteral("edFrei")}),
              0);
    {
        TfoTestFenster form(MakeSession());
        form.show();
        EXPECT_EQ(form.edName->text(), QStringLiteral("Schmidt"));
        EXPECT_TRUE(form.cbAlle->isChecked());
        form.close();
    }
    {
        // Another user keeps his own values; without a serial number nothing is saved, but
        // what was saved earlier is still restored.
        TfoTestFenster form(MakeSession(QStringLiteral("SCHULZ")));
        form.show();
        EXPECT_EQ(form.edName->text(), QStringLiteral("entworfen"));
        form.close();
        TfoTestFenster again(MakeSession(QStringLiteral("MEIER"), QString()));
        again.show();
        EXPECT_EQ(again.edName->text(), QStringLiteral("Schmidt"));
        again.edName->setText(QStringLiteral("nicht gespeichert"));
        again.close();
        EXPECT_EQ(again.GetPropertiesDatei()->WrittenRows(), 0);
    }
}

TEST_P(BaseFormEngine, ApplicationExceptionWritesTheLogbookAndTellsTheUser)
{
    // Here the session itself says that nobody is at the screen, while the process-wide mode stays
    // off. The first report therefore opens no dialog that would wait for an answer.
    WindowSession unattended = MakeSession();
    unattended.RecSystemEinstellungen.Unbeaufsichtigt = true;
    TfoTestFenster form(unattended);
    {
        TraceCapture trace;
        form.ApplicationException(&form, std::runtime_error("Division durch Null"));
        ASSERT_FALSE(trace.Lines.isEmpty());
        // This exception brings no address the test could know, so only the text before and after
        // it is compared.
        EXPECT_TRUE(
            trace.Lines.last().contains(QStringLiteral("* TfoTestFenster:DRO|VANA Fehler!")))
            << trace.Lines.last().toStdString();
        EXPECT_TRUE(trace.Lines.last().endsWith(QStringLiteral(" => Division durch Null")));
    }
    // The logbook gets the class name and the bare message, without the heading and the address of
    // the trace line.
    EXPECT_EQ(Wert(QStringLiteral("Select Meldung from LOGBUCH where Bereich = :B and Stufe = :S "
                                  "and Benutzer = :U"),
                   {QStringLiteral("ALLGEMEIN"), 30, QStringLiteral("MEIER")}),
              QStringLiteral("TfoTestFenster: Division durch Null"));

    // Someone at the screen is told in a dialog.
    TfoTestFenster attended(MakeSession());
    QString shown;
    // Has to be set up before the call: the dialog is modal, and ApplicationException returns only
    // after this handler has clicked OK.
    TestKit::ModalAnswer<THMessageForm> answer([&shown](THMessageForm *dialog) {
        shown = dialog->MessageLabel()->text();
        SaveShot(*dialog, QStringLiteral("ApplicationException"));
        dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    // An address passed in makes the whole text predictable: 0x1234 is padded to 00001234. A null
    // sender is accepted.
    attended.ApplicationException(nullptr, QStringLiteral("Datei fehlt"), 0x1234);
    EXPECT_TRUE(answer.came());
    EXPECT_EQ(shown, QStringLiteral("DRO|VANA Fehler!\r\nAdresse: 00001234 => Datei fehlt"));
    // One row from the unattended form and one from the attended form: the dialog comes in
    // addition to the logbook, not in its place.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'ALLGEMEIN' "
                                    "and Stufe = 30")),
              2);
}

INSTANTIATE_TEST_SUITE_P(Engines, BaseFormEngine, AllEngines, PrintEngine);

#include "fo_AbsBasisTest.moc"
