/*
 * Drives the program from inside its own event loop: a timer calls Tick about every 100 ms, which
 * records window sizes, lets Respond deal with the active modal window and, if that leaves the
 * tick free, runs the current step. Steps poll: they look, return false and are called again, so a
 * step must not block. Input is posted through Later and runs after the tick has returned. The
 * steps share one settle clock, which a step has to leave invalid for the next. A failed step
 * jumps to the next part by way of an inserted recover step.
 */
#pragma once
// The user of the main program, loaded into the real executable for its end-to-end tests: what
// every road shares. A road lays out its steps; the driver answers the windows the program opens
// on its own (messages, database, login, password, printing), types and clicks with QTest, takes
// a picture of each window from the X server when it has settled, and writes one line per
// observation into the report file "report.txt" of the plan's output folder. The checks are the
// test's; this side only reports.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace E2e {

// Keeps a report entry on one line, since the reader splits the report at line ends: "a\r\nb"
// becomes a, a backslash, the letter n, b. Tabs pass through unchanged, which ReportGrid relies on
// for its columns.
inline QString Flat(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QString());
}

// Captions carry an ampersand before their shortcut letter, so "&Weiter" is compared and reported
// as "Weiter". A doubled ampersand, which Qt shows as a single one, goes as well.
inline QString WithoutAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

/** One step of the road: called on every tick until it returns true or its time is up. */
struct Step
{
    // Written into the STEP line on success and the FAIL line on failure, so a test can tell how
    // far the road went.
    QString name;
    // Counted from the end of the previous step and not paused while Respond answers windows. The
    // limit is tested only after run has returned false, so a step whose time passed during a
    // message still gets one try.
    int timeoutMs;
    std::function<bool()> run;
    bool partStart = false; // a failed step skips to the next part
};

// Made with qApp as its parent, so it lives as long as the application object. A derived class
// supplies the steps in BuildRoad; nothing moves until Start is called.
class Driver : public QObject
{
public:
    explicit Driver(const QString &planFile) : QObject(qApp)
    {
        QFile plan(planFile);
        if (plan.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray &line : plan.readAll().split('\n')) {
                const int eq = line.indexOf('=');
                // Splits at the first equals sign only, so a value may hold more of them:
                // "out=/tmp/a=b" gives the key "out" and the value "/tmp/a=b". Lines without a
                // sign, or with nothing before it, are dropped, and a key given twice keeps its
                // last value.
                if (eq > 0)
                    m_plan.insert(QString::fromUtf8(line.left(eq)).trimmed(),
                                  QString::fromUtf8(line.mid(eq + 1)).trimmed());
            }
        }
        m_out = QDir(Plan(QStringLiteral("out")));
        m_report.setFileName(m_out.filePath(QStringLiteral("report.txt")));
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        Report(QStringLiteral("START"));
        connect(&m_tick, &QTimer::timeout, this, &Driver::Tick);
        // The windows still open when the program quits have not been reported yet, as TrackSizes
        // writes a window's line when it disappears. They are written here, ahead of QUIT.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            ReportSizes();
            Report(QStringLiteral("QUIT"));
        });
    }
    ~Driver() override = default;
    /** Lays out the road and starts walking it. */
    void Start()
    {
        // Called here and not in the constructor, where a virtual call would not reach the derived
        // class. The first tick can come only once control is back in the event loop, so it finds
        // the steps laid out and both clocks running.
        BuildRoad();
        m_tick.start(100);
        m_clock.start();
        m_stepClock.start();
    }

protected:
    /** The steps of the road, laid out before the first tick. */
    virtual void BuildRoad() = 0;

    // A key the plan does not hold gives an empty string, the same as a key with an empty value.
    QString Plan(const QString &key) const { return m_plan.value(key); }
    /** The parts of the road the plan leaves out. */
    bool Skipped(const QString &part) const
    {
        // The names are compared whole and without trimming: "skip=archiving,week" leaves out
        // both, while a blank after the comma would become part of the second name.
        return Plan(QStringLiteral("skip")).split(QLatin1Char(',')).contains(part);
    }

    void Report(const QString &line)
    {
        // Flushed line by line because Fail may end the process with std::_Exit, which writes out
        // no buffers. The report then still holds what was observed up to that point.
        m_report.write(line.toUtf8() + '\n');
        m_report.flush();
    }
    // The reader ends the key at the first blank after "FACT ", so a key must not contain one; the
    // value may. "FACT week.rows 12" is read as key "week.rows" and value "12". Both texts go into
    // one arg call, so a "%1" inside the value is not taken for a placeholder.
    void Fact(const QString &key, const QString &value)
    {
        Report(QStringLiteral("FACT %1 %2").arg(key, Flat(value)));
    }

    // ---- finding things --------------------------------------------------------------------

    /** The visible top-level window of that object name, or null. */
    static QWidget *Window(const QString &name)
    {
        // Hidden windows are passed over because the program may keep a window for its next use;
        // for the road such a window is closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name)
                return w;
        return nullptr;
    }
    // Passing null through lets callers write Child(Window(name), ...) and test just the result.
    // The search goes through all levels below the window and also finds hidden or disabled
    // children, so callers check those states themselves.
    template <class T> static T *Child(QWidget *window, const QString &name)
    {
        return window ? window->findChild<T *>(name) : nullptr;
    }
    // Null as well while the main window is not visible, which Trigger then reports as a missing
    // entry.
    QAction *MainAction(const QString &name) const
    {
        QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
        return main ? main->findChild<QAction *>(name) : nullptr;
    }

    // ---- acting as the user (from the event loop: a window a press opens runs its own loop,
    // in which the ticks must go on) -----------------------------------------------------

    static void Later(std::function<void()> act) { QTimer::singleShot(0, qApp, std::move(act)); }
    // The press is posted, so the caller goes on before it has happened. If the tick pressed the
    // button itself and that opened a dialog, the tick would not return until the dialog closed,
    // and nothing could answer it. The QPointer covers a button destroyed before its turn.
    static void Click(QAbstractButton *button)
    {
        QPointer<QAbstractButton> b(button);
        Later([b] {
            if (b)
                QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        });
    }
    /** Replaces the text of an edit by typing: select all, then the keys one by one. */
    static void Type(QWidget *edit, const QString &text, bool enter = false)
    {
        // Posted acts are expected to run in the order they were posted: Login types the name,
        // then the password, then clicks OK, each as an act of its own. The edit is checked again
        // when its turn comes, since an earlier act may have closed the window.
        QPointer<QWidget> e(edit);
        Later([e, text, enter] {
            if (!e)
                return;
            e->activateWindow();
            e->setFocus(Qt::OtherFocusReason);
            // Select all and Backspace empty the field first. Without them the typed keys would be
            // added to a proposed value, and an empty text could not clear the field.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, text);
            if (enter)
                QTest::keyClick(e, Qt::Key_Return);
        });
    }
    // True means that the entry was found usable and its trigger posted, not that a window is
    // open; the road waits for that in a following step. On false m_why is set, which makes Tick
    // fail the step at once instead of trying until its time is up.
    bool Trigger(const QString &action)
    {
        QAction *a = MainAction(action);
        if (!a) {
            m_why = QStringLiteral("no menu entry %1").arg(action);
            return false;
        }
        if (!a->isEnabled() || !a->isVisible()) {
            m_why = QStringLiteral("menu entry \"%1\" is disabled or hidden")
                        .arg(WithoutAmpersand(a->text()));
            return false;
        }
        // Reported before the trigger runs, so the MENU line comes ahead of whatever the opened
        // window leads to in the report.
        Report(QStringLiteral("MENU %1").arg(WithoutAmpersand(a->text())));
        QPointer<QAction> p(a);
        // Posted for the same reason as a click: a modal window opened by the entry would
        // otherwise hold up this tick until it was closed.
        Later([p] {
            if (p)
                p->trigger();
        });
        return true;
    }

    // ---- pictures and sizes ----------------------------------------------------------------

    /**
     * Where a window stands on the screen with its frame. Until the window manager has framed a
     * window Qt may know no frame of it yet: then its inner geometry.
     */
    static QRect Frame(QWidget *window)
    {
        const QRect frame = window->frameGeometry();
        return frame.width() > 1 && frame.height() > 1
                   ? frame
                   : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }
    // Takes what the screen shows in the window's rectangle, so anything lying over the window is
    // in the picture too. A null window is ignored, which lets callers pass a lookup result
    // unchecked. The SHOT line is written only when the file was saved.
    void Shot(const QString &name, QWidget *window)
    {
        if (!window)
            return;
        QScreen *screen = window->screen();
        const QRect r = Frame(window);
        const QString file = m_out.filePath(name + QStringLiteral(".png"));
        if (screen && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file))
            Report(QStringLiteral("SHOT %1 %2 %3x%4")
                       .arg(name, window->objectName())
                       .arg(r.width())
                       .arg(r.height()));
    }

    // What is known of one showing of a window: its size and minimum when first seen and when last
    // seen. An empty name marks an entry that TrackSizes has just created and must still fill.
    struct SizeTrack
    {
        QPointer<QWidget> window;
        QString name;
        QSize firstSize, firstMin, lastSize, lastMin;
        // Milliseconds on m_clock; their difference is how long the window was seen.
        qint64 since = 0, seen = 0;
    };
    // Runs at the start of each tick, ahead of Respond, so windows that are answered and closed
    // without any step of the road are measured as well.
    void TrackSizes()
    {
        // A window kept for the next use and hidden in between stands anew each time it shows.
        for (auto it = m_sizes.begin(); it != m_sizes.end();) {
            // The entry's QPointer is asked, not the map key: the key is a plain address and may
            // belong to a destroyed window. Retiring such entries before the loop below also keeps
            // a new window at the same address from continuing the old record.
            if (it->window && it->window->isVisible()) {
                ++it;
                continue;
            }
            ReportSize(*it);
            it = m_sizes.erase(it);
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->objectName().isEmpty() ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            SizeTrack &t = m_sizes[w];
            // The visible window now bears another name than the one recorded for it. Everything
            // is written out and dropped, and the next tick starts new records. The return is
            // needed because clearing the map leaves t referring to nothing.
            if (!t.name.isEmpty() && t.name != w->objectName()) {
                ReportSizes();
                return;
            }
            // The larger of the layout's minimum and the one set on the window, for width and
            // height separately: a hint of 400x300 and a set minimum of 500x200 give 500x300.
            const QSize min = w->minimumSizeHint().expandedTo(w->minimumSize());
            if (t.name.isEmpty()) {
                t.window = w;
                t.name = w->objectName();
                t.firstSize = w->size();
                t.firstMin = min;
                t.since = m_clock.elapsed();
            }
            t.lastSize = w->size();
            t.lastMin = min;
            t.seen = m_clock.elapsed();
        }
    }
    // The order is name, time seen, first size, first minimum, last size, last minimum. A window
    // first seen at 1000 ms and last at 3400 ms gives "SIZE name 2400 ...". A window that only one
    // tick caught has a time of about 0.
    void ReportSize(const SizeTrack &t)
    {
        Report(QStringLiteral("SIZE %1 %2 %3x%4 %5x%6 %7x%8 %9x%10")
                   .arg(t.name)
                   .arg(t.seen - t.since)
                   .arg(t.firstSize.width())
                   .arg(t.firstSize.height())
                   .arg(t.firstMin.width())
                   .arg(t.firstMin.height())
                   .arg(t.lastSize.width())
                   .arg(t.lastSize.height())
                   .arg(t.lastMin.width())
                   .arg(t.lastMin.height()));
    }
    // Emptied after writing so that a second call, as on the way out, does not repeat the same
    // records. Windows that are still visible get new ones on the next tick.
    void ReportSizes()
    {
        for (const SizeTrack &t : std::as_const(m_sizes))
            ReportSize(t);
        m_sizes.clear();
    }

    // ---- what answers itself ---------------------------------------------------------------

    /** Windows the program opens on its own: messages, database, login, password, printing. */
    bool Respond()
    {
        // The result decides who has the tick: true keeps the road's step from running, false lets
        // it run even though a modal window is open. The road depends on the latter for windows it
        // opened itself.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return false;
        // After the password change the same login window asks for the own password.
        if (modal->objectName() == QLatin1String("foLogin") && m_ownPasswordSet && !m_ownLogin) {
            // Allows this second answer just once. Tick drops a window from m_answered only if it
            // finds it hidden, and a login window that stays visible, or hides only between two
            // ticks, would otherwise count as answered already.
            m_ownLogin = true;
            m_answered.remove(modal);
        }
        if (m_answered.contains(modal))
            return false;
        // As a user: look at the window once it has been painted.
        if (m_seen != modal) {
            // Each change of the active modal window starts the wait anew. The road is held for
            // these 700 ms too, so a modal window waited for by WaitWindow is pictured about 700 +
            // 1200 = 1900 ms after it was first seen.
            m_seen = modal;
            m_seenClock.start();
        }
        if (m_seenClock.elapsed() < 700)
            return true;
        const QString name = modal->objectName();
        const QString cls = QString::fromLatin1(modal->metaObject()->className());
        // The first window after the database dialog ended by itself: where its save led on.
        if (m_databaseSaved.isValid() && !m_databaseStuck && !m_databaseDialog &&
            !m_databaseNextNoted) {
            // Noted once. The guarding condition needs m_databaseDialog to be null, which a
            // QPointer becomes when the dialog is destroyed, not when it is merely hidden; before
            // the dialog has been handled, m_databaseSaved is still invalid.
            m_databaseNextNoted = true;
            auto *label = Child<QLabel>(modal, QStringLiteral("Message"));
            Fact(QStringLiteral("database-next"),
                 (name.isEmpty() ? cls : name) +
                     (label ? QLatin1Char(' ') + label->text() : QString()));
        }
        // Messages and print dialogs are tested before m_answerStart, so they are answered during
        // the whole road and not just while the program starts.
        if (cls == QLatin1String("THMessageForm"))
            return Message(modal);
        if (qobject_cast<QAbstractPrintDialog *>(modal))
            return PrintDialog(modal);
        if (!m_answerStart)
            return false; // a window the road opened itself: the road deals with it
        if (name == QLatin1String("foDatenbankAuswahl"))
            return Database(modal);
        if (name == QLatin1String("foLogin"))
            return Login(modal);
        if (name == QLatin1String("foAenderungPasswort"))
            return NewPassword(modal);
        return false;
    }
    void Answered(QWidget *w) { Remember(m_answered, w); }
    void Closing(QWidget *w) { Remember(m_closing, w); }
    // Tick calls isVisible on the stored pointers, so a window must leave the set when it is
    // destroyed. The set is captured by reference and therefore has to be a member of the driver.
    // A window entered again later gets a second connection, which is harmless because removing an
    // absent entry does nothing.
    void Remember(QSet<QWidget *> &set, QWidget *w)
    {
        if (set.contains(w))
            return;
        set.insert(w);
        connect(w, &QObject::destroyed, this, [&set, w] { set.remove(w); });
    }

    bool Message(QWidget *form)
    {
        auto *label = Child<QLabel>(form, QStringLiteral("Message"));
        const QString text = label ? label->text() : QString();
        const QRegularExpressionMatch once =
            QRegularExpression(QStringLiteral("Einmal-Kennwort (\\S+) an")).match(text);
        if (once.hasMatch()) {
            // Login types this password and does nothing until it is known, so the message has to
            // be read before the first login can be answered.
            m_oneTime = once.captured(1);
            Fact(QStringLiteral("onetime"), m_oneTime);
            Shot(QStringLiteral("02-einmal-kennwort"), form);
        }
        // The answer the running step asked for, else the least doing one.
        QStringList order = m_answerOrder;
        // (008) held data go, (061) unsaved data go at the end, (239) no backup at the end.
        const std::pair<const char *, const char *> known[] = {
            {"(008)", "Yes"}, {"(061)", "Yes"}, {"(239)", "No"}};
        for (const auto &[code, answer] : known)
            if (text.startsWith(QLatin1String(code)))
                order.prepend(QString::fromLatin1(answer));
        // Put in front last, so the step's wish wins over the answer fixed for a code. For a text
        // starting with "(239)" and m_answer "Yes" the order begins Yes, No, OK, and the first of
        // these that is a visible button is pressed.
        if (!m_answer.isEmpty())
            order.prepend(m_answer);
        QAbstractButton *button = nullptr;
        for (const QString &b : std::as_const(order))
            if ((button = Child<QAbstractButton>(form, b)) && button->isVisible())
                break;
        // Names the button by its object name, not its caption; "?" stands for a message on which
        // none of the names was found.
        Report(QStringLiteral("MESSAGE %1 -> %2")
                   .arg(Flat(text), button ? button->objectName() : QStringLiteral("?")));
        // Remembered even if there is no button to press, so the message is reported once and not
        // again on each tick. The road then goes on, and a step that the message blocks runs into
        // its time limit.
        Answered(form);
        if (button)
            Click(button);
        return true;
    }

    // Called tick after tick while the dialog stays open. The first call notes the proposal and
    // posts the save, later calls wait, and after 1500 ms the dialog counts as stuck and is left
    // by another button or by closing it.
    bool Database(QWidget *dialog)
    {
        auto *file = Child<QLineEdit>(dialog, QStringLiteral("edDatenbank"));
        auto *save = Child<QPushButton>(dialog, QStringLiteral("bbSpeichern"));
        if (!m_answered.contains(dialog) && m_databaseDialog != dialog) {
            m_databaseDialog = dialog;
            // What the first start proposes, unchanged by the user.
            Fact(QStringLiteral("database"), file ? file->text() : QString());
            if (auto *archive = Child<QLineEdit>(dialog, QStringLiteral("edArchiv")))
                Fact(QStringLiteral("archivefolder"), archive->text());
            Shot(QStringLiteral("01-datenbankauswahl"), dialog);
            // A proposal elsewhere than the fresh folder is corrected as a user would.
            const QString wanted = Plan(QStringLiteral("database"));
            if (file && file->text() != wanted) {
                Type(file, wanted);
                // The archive folder follows the database file: for "/tmp/x/drovana.sqlite" the
                // text typed is "/tmp/x".
                if (auto *archive = Child<QLineEdit>(dialog, QStringLiteral("edArchiv")))
                    Type(archive, QFileInfo(wanted).path());
            }
            // Posted after the typing, so the save sees the corrected path. Whether the button is
            // enabled is asked only at its turn, because the typed text may have changed that.
            Later([save = QPointer<QPushButton>(save)] {
                if (save && save->isEnabled())
                    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
            });
            m_databaseSaved.restart();
            return true;
        }
        // After "Speichern" the dialog closes or offers its way on.
        if (m_databaseSaved.elapsed() < 1500)
            return true;
        if (!m_databaseStuck) {
            // Keeps the fact below to a single line and also stops Respond from noting
            // "database-next", which is meant for a dialog that went away by itself.
            m_databaseStuck = true;
            Fact(QStringLiteral("database-dialog-after-save"), QStringLiteral("open"));
        }
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            const QString t = WithoutAmpersand(b->text());
            // The save button is excluded because it has already been tried; one of the four
            // captions on another usable button counts as the way on.
            if (b != save && b->isVisible() && b->isEnabled() &&
                (t == QLatin1String("OK") || t == QLatin1String("Weiter") ||
                 t == QLatin1String("Übernehmen") || t == QLatin1String("Schließen"))) {
                Report(QStringLiteral("CLICK database dialog %1").arg(t));
                Answered(dialog);
                Click(b);
                return true;
            }
        }
        // No way on: the user has only the close box.
        Report(QStringLiteral("CLOSE database dialog by its close box"));
        Answered(dialog);
        Later([d = QPointer<QWidget>(dialog)] {
            if (d)
                d->close();
        });
        return true;
    }

    // Answers the same window twice in a first start: with the one-time password, and after
    // NewPassword with the plan's own one. False while a field or the one-time password is
    // lacking, so the window is tried again on a later tick.
    bool Login(QWidget *dialog)
    {
        auto *user = Child<QLineEdit>(dialog, QStringLiteral("edBenutzer"));
        auto *password = Child<QLineEdit>(dialog, QStringLiteral("edPasswort"));
        auto *ok = Child<QPushButton>(dialog, QStringLiteral("btOK"));
        if (!user || !password || !ok)
            return false;
        const bool own = m_ownPasswordSet;
        if (!own && m_oneTime.isEmpty())
            return false; // the password message comes first
        // Marked before the entries are posted. They take effect after this tick, and a later tick
        // that still finds the window open must not type into it again.
        Answered(dialog);
        Shot(own ? QStringLiteral("04-anmeldung-eigenes-kennwort") : QStringLiteral("02-anmeldung"),
             dialog);
        ++m_logins;
        Report(QStringLiteral("LOGIN %1")
                   .arg(own ? QStringLiteral("own") : QStringLiteral("onetime")));
        Type(user, QStringLiteral("ADMIN"));
        Type(password, own ? Plan(QStringLiteral("password")) : m_oneTime);
        Click(ok);
        return true;
    }

    bool NewPassword(QWidget *dialog)
    {
        auto *old = Child<QLineEdit>(dialog, QStringLiteral("edPasswortAlt"));
        auto *fresh = Child<QLineEdit>(dialog, QStringLiteral("edPasswortNeu"));
        auto *again = Child<QLineEdit>(dialog, QStringLiteral("edWiederholung"));
        auto *ok = Child<QPushButton>(dialog, QStringLiteral("btOK"));
        if (!fresh || !again || !ok)
            return false;
        Answered(dialog);
        Shot(QStringLiteral("03-kennwort-aendern"), dialog);
        // The old password is typed only where the dialog asks for it: the field may be absent,
        // disabled or already filled.
        if (old && old->isEnabled() && old->text().isEmpty())
            Type(old, m_oneTime);
        Type(fresh, Plan(QStringLiteral("password")));
        Type(again, Plan(QStringLiteral("password")));
        // Set when the entries are posted, without waiting for the program to accept them. From
        // here on a login window is answered with the plan's password.
        m_ownPasswordSet = true;
        Report(QStringLiteral("PASSWORD chosen"));
        Click(ok);
        return true;
    }

    /** The print dialog: the PDF printer, into the plan's file. */
    bool PrintDialog(QWidget *dialog)
    {
        // The name is read when the dialog shows, so the step that opened the protocol must have
        // set m_pdfName by then.
        const QString pdf = m_out.filePath(m_pdfName);
        auto *printers = Child<QComboBox>(dialog, QStringLiteral("printers"));
        auto *file = Child<QLineEdit>(dialog, QStringLiteral("filename"));
        Answered(dialog);
        Shot(QStringLiteral("druckdialog"), dialog);
        if (printers && printers->count() > 0)
            printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)" is last
        if (file)
            Type(file, pdf);
        // Comes after the posted file name, so the dialog is accepted with the path already typed.
        // The button is found by its role, which makes its caption irrelevant; the caption is only
        // reported.
        Later([this, dialog = QPointer<QWidget>(dialog)] {
            if (!dialog)
                return;
            if (auto *box = dialog->findChild<QDialogButtonBox *>())
                for (QAbstractButton *b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                        Report(QStringLiteral("PRINT %1").arg(WithoutAmpersand(b->text())));
                        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                        return;
                    }
        });
        return true;
    }

    // ---- the road ---------------------------------------------------------------------------

    void Part(const QString &name, int timeoutMs, std::function<bool()> run)
    {
        // Steps are walked in the order they are added, and a part is where the road resumes after
        // a failure. Add them while laying out the road and not from inside a step: Tick holds a
        // reference into m_steps while a step runs, and a growing vector may move its elements.
        m_steps.push_back({name, timeoutMs, std::move(run), true});
    }
    void Then(const QString &name, int timeoutMs, std::function<bool()> run)
    {
        m_steps.push_back({name, timeoutMs, std::move(run), false});
    }
    /** Waits for a window, notes its size and takes its picture once it has settled. */
    void WaitWindow(const QString &name, const QString &picture)
    {
        Then(QStringLiteral("window %1").arg(name), 20000, [this, name, picture] {
            QWidget *w = Window(name);
            if (!w) {
                // A window that vanishes again has not settled, so the count starts over when it
                // returns.
                m_settled.invalidate();
                return false;
            }
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1200)
                return false;
            m_settled.invalidate();
            Fact(name + QStringLiteral(".title"), w->windowTitle());
            Fact(name + QStringLiteral(".size"),
                 QStringLiteral("%1x%2").arg(w->width()).arg(w->height()));
            Shot(picture, w);
            return true;
        });
    }
    // Done when the window is no longer visible, hence also at once if it never opened. It is
    // asked to close a single time, and only while it is the active modal window; a message lying
    // above it is answered by Respond first. If the window stays, the step times out.
    void CloseWindow(const QString &name)
    {
        Then(QStringLiteral("close %1").arg(name), 20000, [this, name] {
            QWidget *w = Window(name);
            if (!w)
                return true;
            if (QApplication::activeModalWidget() == w && !m_closing.contains(w)) {
                Closing(w);
                if (auto *close = Child<QPushButton>(w, QStringLiteral("bbClose")))
                    Click(close);
                else
                    Later([w = QPointer<QWidget>(w)] {
                        if (w)
                            w->close();
                    });
            }
            return false;
        });
    }
    // Counts from the step's first run and allows 5000 ms beyond the wait, so Wait(2500) fails
    // only after 7500 ms. Windows that open meanwhile are still answered and measured.
    void Wait(int ms)
    {
        Then(QStringLiteral("wait %1 ms").arg(ms), ms + 5000, [this, ms] {
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < ms)
                return false;
            m_settled.invalidate();
            return true;
        });
    }

    /** A download file through its import window: read, archive, close. */
    void ImportRoad(const QString &key, const QString &action, const QString &window,
                    const QString &file, const QString &picture, int holdMs)
    {
        // The road's remaining steps stand or fall with this one: if the entry cannot be
        // triggered, they are skipped up to the next part.
        Part(QStringLiteral("%1 open").arg(key), 5000, [this, action] { return Trigger(action); });
        WaitWindow(window, picture + QStringLiteral("-leer"));
        Then(QStringLiteral("%1 read").arg(key), 5000, [this, window, file] {
            QWidget *w = Window(window);
            auto *edit = Child<QLineEdit>(w, QStringLiteral("edImportDatei"));
            auto *read = Child<QPushButton>(w, QStringLiteral("bbEinlesen"));
            if (!edit || !read)
                return false;
            Type(edit, file);
            // Looks the window and its fields up anew because it runs after the typing. The text
            // is read back from the field, so the fact shows what the program really holds when
            // the read is pressed.
            Later([this, window, file] {
                QWidget *w = Window(window);
                auto *edit = Child<QLineEdit>(w, QStringLiteral("edImportDatei"));
                Fact(window + QStringLiteral(".file"), edit ? edit->text() : QString());
                if (auto *read = Child<QPushButton>(w, QStringLiteral("bbEinlesen")))
                    QTest::mouseClick(read, Qt::LeftButton, Qt::NoModifier, read->rect().center());
            });
            return true;
        });
        Then(QStringLiteral("%1 read done").arg(key), 30000, [this, window] {
            QWidget *w = Window(window);
            auto *archive = Child<QPushButton>(w, QStringLiteral("bbArchivierung"));
            auto *read = Child<QPushButton>(w, QStringLiteral("bbEinlesen"));
            // The read button being enabled is the sign that the window can be used again. A
            // missing window needs no test of its own, as the lookups then give null.
            if (!archive || !read || !read->isEnabled())
                return false;
            auto *count = Child<QLabel>(w, QStringLiteral("paImportdateiAnzahl"));
            // Without the archiving on the road the read is done when the file's counts show.
            if (!archive->isEnabled() &&
                !(Skipped(QStringLiteral("archiving")) && count && !count->text().isEmpty())) {
                // Archiving that stays disabled is given 5000 ms before it counts as a failure.
                // The errors listed in the window are reported first; setting m_why then ends the
                // step on this tick, well before its own limit of 30000 ms.
                if (!m_settled.isValid())
                    m_settled.start();
                if (m_settled.elapsed() < 5000)
                    return false;
                m_settled.invalidate();
                ReportErrors(window, w);
                m_why = QStringLiteral("\"Archivierung\" stays disabled after reading");
                return false;
            }
            m_settled.invalidate();
            for (const char *panel :
                 {"paImportdateiAnzahl", "paImportdateiGroesse", "paImportdateiErstelltAm"})
                if (auto *l = Child<QLabel>(w, QString::fromLatin1(panel)))
                    Fact(window + QLatin1Char('.') + QString::fromLatin1(panel), l->text());
            ReportErrors(window, w);
            return true;
        });
        WaitWindow(window, picture);
        // Holds the filled window open for a while; TrackSizes goes on recording its size during
        // that time.
        if (holdMs > 0)
            Wait(holdMs);
        if (Skipped(QStringLiteral("archiving"))) {
            CloseWindow(window);
            return;
        }
        Then(QStringLiteral("%1 archive").arg(key), 5000, [this, window] {
            auto *archive = Child<QPushButton>(Window(window), QStringLiteral("bbArchivierung"));
            if (!archive)
                return false;
            // The click opens a window with a loop of its own, so its result is awaited in the
            // next step and not here.
            Click(archive);
            return true;
        });
        Then(QStringLiteral("%1 archived").arg(key), 90000, [this, window] {
            QWidget *a = Window(QStringLiteral("foDatenArchivierung"));
            auto *start = Child<QPushButton>(a, QStringLiteral("bbStart"));
            auto *stamp = Child<QWidget>(a, QStringLiteral("paStempel"));
            if (!a || !start || !stamp)
                return false;
            auto *close = Child<QPushButton>(a, QStringLiteral("bbClose"));
            // The stamp alone is enough to show the end. Without it the window must offer an
            // enabled close button and be the active modal window, which also covers an archiving
            // that ended without a stamp.
            if (!stamp->isVisible() &&
                (!close || !close->isEnabled() || QApplication::activeModalWidget() != a))
                return false; // still running or telling its result
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 800)
                return false;
            m_settled.invalidate();
            // Derived from whether the stamp is visible, not from its text, so "none" means that
            // the window ended without showing it.
            Fact(window + QStringLiteral(".stamp"),
                 stamp->isVisible() ? QStringLiteral("Archiviert") : QStringLiteral("none"));
            for (const char *panel : {"paVorgang", "paStatus", "paLtzFehler"})
                if (auto *l = Child<QLabel>(a, QString::fromLatin1(panel)))
                    Fact(window + QStringLiteral(".archiving.") + QString::fromLatin1(panel),
                         l->text());
            if (auto *log = Child<QPlainTextEdit>(a, QStringLiteral("reProtokoll")))
                Fact(window + QStringLiteral(".archiving.protocol"), log->toPlainText());
            return true;
        });
        WaitWindow(QStringLiteral("foDatenArchivierung"),
                   picture + QStringLiteral("-archivierung"));
        CloseWindow(QStringLiteral("foDatenArchivierung"));
        Then(QStringLiteral("%1 after archiving").arg(key), 5000, [this, window] {
            QWidget *w = Window(window);
            // The import window must be the active modal window again; otherwise the state of its
            // button would be read while another window still lies over it.
            if (!w || QApplication::activeModalWidget() != w)
                return false;
            if (auto *archive = Child<QPushButton>(w, QStringLiteral("bbArchivierung")))
                Fact(window + QStringLiteral(".archive-enabled-after"),
                     archive->isEnabled() ? QStringLiteral("yes") : QStringLiteral("no"));
            return true;
        });
        CloseWindow(window);
    }

    // Writes one fact per row under the same key. The report's multi-map keeps them all, but Fact
    // returns just the latest of them. A window without such a list adds nothing.
    void ReportErrors(const QString &window, QWidget *w)
    {
        if (auto *list = Child<QAbstractItemView>(w, QStringLiteral("lbFehler")))
            if (QAbstractItemModel *m = list->model())
                for (int r = 0; r < m->rowCount(); ++r)
                    Fact(window + QStringLiteral(".error"), m->index(r, 0).data().toString());
    }

    /** Every row of a grid's model: the cells' texts, with their background colour. */
    void ReportGrid(const QString &name, QAbstractItemView *view)
    {
        QAbstractItemModel *m = view ? view->model() : nullptr;
        if (!m)
            return;
        // The full count, while at most 400 rows are written out: a grid of 1000 rows gives ".rows
        // 1000" and 400 ROW lines.
        Fact(name + QStringLiteral(".rows"), QString::number(m->rowCount()));
        for (int r = 0; r < m->rowCount() && r < 400; ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                QString cell = i.data(Qt::DisplayRole).toString();
                const QVariant bg = i.data(Qt::BackgroundRole);
                // A cell with a background is written as its text, a bar and the colour, for
                // example "8:30|#ff0000"; without a valid colour the text stands alone.
                if (bg.canConvert<QColor>() && bg.value<QColor>().isValid())
                    cell += QLatin1Char('|') + bg.value<QColor>().name();
                cells << Flat(cell);
            }
            Report(QStringLiteral("ROW %1 %2").arg(name, cells.join(QLatin1Char('\t'))));
        }
        QStringList header;
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal).toString();
        Report(QStringLiteral("HEADER %1 %2").arg(name, Flat(header.join(QLatin1Char('\t')))));
    }

    void ArchiveOverview(const QString &key, const QString &action, const QString &month,
                         const QString &picture)
    {
        Part(QStringLiteral("%1 open").arg(key), 5000, [this, action] { return Trigger(action); });
        WaitWindow(QStringLiteral("foArchivUebersicht"), picture + QStringLiteral("-start"));
        Then(QStringLiteral("%1 month").arg(key), 5000, [this, month] {
            QWidget *w = Window(QStringLiteral("foArchivUebersicht"));
            auto *edit = Child<QLineEdit>(w, QStringLiteral("edMonatJahr"));
            if (!edit)
                return false;
            // Finished with Return, and the show button is pressed afterwards in a separate act,
            // when the field already holds the new month.
            Type(edit, month, true);
            Later([this, w = QPointer<QWidget>(w)] {
                if (auto *show = Child<QPushButton>(w, QStringLiteral("bbAnzeigen")))
                    QTest::mouseClick(show, Qt::LeftButton, Qt::NoModifier, show->rect().center());
            });
            return true;
        });
        Wait(2500);
        Then(QStringLiteral("%1 grid").arg(key), 20000, [this, key] {
            QWidget *w = Window(QStringLiteral("foArchivUebersicht"));
            auto *edit = Child<QLineEdit>(w, QStringLiteral("edMonatJahr"));
            // Written on each try, so the key may occur several times before the grid is there;
            // the reader's Fact gives the latest.
            Fact(key + QStringLiteral(".month"), edit ? edit->text() : QString());
            QAbstractItemView *grid = nullptr;
            for (QAbstractItemView *v :
                 w ? w->findChildren<QAbstractItemView *>() : QList<QAbstractItemView *>())
                if (v->isVisible() && v->model() && v->model()->columnCount() > 20)
                    grid = v;
            if (!grid)
                return false;
            ReportGrid(key, grid);
            return true;
        });
        WaitWindow(QStringLiteral("foArchivUebersicht"), picture);
        CloseWindow(QStringLiteral("foArchivUebersicht"));
    }

    // True says that the field exists and the input is posted, not that the date was accepted.
    // Protocol therefore reads the fields back before it starts the selection.
    static bool SetDate(QWidget *w, const char *name, const QString &text)
    {
        auto *edit = Child<QDateEdit>(w, QString::fromLatin1(name));
        if (!edit)
            return false;
        QPointer<QDateEdit> e(edit);
        Later([e, text] {
            if (!e)
                return;
            // As a user replaces a date: a click into the text, Ctrl+A, the whole date, Tab.
            e->setFocus(Qt::OtherFocusReason);
            if (auto *line = e->findChild<QLineEdit *>())
                QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(line->width() / 3, line->height() / 2));
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Tab);
        });
        return true;
    }

    // Serves windows that use a date edit and windows that use a plain line edit under the same
    // name. In both cases a final Tab leaves the field, so the program handles the entry as
    // finished.
    static bool SetDateField(QWidget *w, const char *name, const QString &text)
    {
        if (Child<QDateEdit>(w, QString::fromLatin1(name)))
            return SetDate(w, name, text);
        auto *edit = Child<QLineEdit>(w, QString::fromLatin1(name));
        if (!edit)
            return false;
        Type(edit, text);
        Later([e = QPointer<QLineEdit>(edit)] {
            if (e)
                QTest::keyClick(e, Qt::Key_Tab);
        });
        return true;
    }
    static QString DateFieldText(QWidget *w, const char *name)
    {
        // A date edit is read as its date in a fixed form, 7 September 2022 as "07.09.2022",
        // independent of how the field displays it. A line edit gives its text as it stands.
        if (auto *d = Child<QDateEdit>(w, QString::fromLatin1(name)))
            return d->date().toString(QStringLiteral("dd.MM.yyyy"));
        auto *e = Child<QLineEdit>(w, QString::fromLatin1(name));
        return e ? e->text() : QString();
    }

    /** The names of a protocol's road: its entry, its period, its PDF file and its pictures. */
    struct ProtocolRoad
    {
        QString key, action, from, to, pdf;
        QString selectionPicture, dataPicture, previewPicture;
        /** The hours without the card (unknown, or entered by hand) left out of the days. */
        bool cardHoursOnly = false;
    };
    void WeekProtocol()
    {
        // The values are matched to ProtocolRoad by position, so a field inserted there in the
        // middle would shift those that follow. The last one, cardHoursOnly, is left at false.
        Protocol({QStringLiteral("week"), QStringLiteral("acAnzeigeFKWochenprotokoll"),
                  Plan(QStringLiteral("weekFrom")), Plan(QStringLiteral("weekTo")),
                  QStringLiteral("wochenprotokoll.pdf"),
                  QStringLiteral("11-wochenprotokoll-auswahl"),
                  QStringLiteral("12-wochenprotokoll-daten"),
                  QStringLiteral("13-druckvorschau-wochenprotokoll")});
    }
    /** A protocol for a period: opened from its entry, selected, printed to a PDF file. */
    void Protocol(const ProtocolRoad &road)
    {
        const QString key = road.key;
        Part(key + QStringLiteral(" open"), 5000, [this, road] {
            // Set when the step runs, not while the road is laid out: all parts are laid out
            // before the first tick, and with several protocols the last name would otherwise hold
            // for each of them.
            m_pdfName = road.pdf;
            return Trigger(road.action);
        });
        Then(key + QStringLiteral(" window"), 20000, [this, key] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName().isEmpty() ||
                modal->objectName() == QLatin1String("TfoDROVANAMain"))
                return false;
            // The window's name is not given by the road. The named modal window that appears,
            // other than the main window, is taken, and the following steps look it up under this
            // name.
            m_weekWindow = modal->objectName();
            Fact(key + QStringLiteral(".window"), m_weekWindow);
            return true;
        });
        Then(key + QStringLiteral(" window shown"), 5000, [this, key, road] {
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1200)
                return false;
            m_settled.invalidate();
            QWidget *w = Window(m_weekWindow);
            Fact(key + QStringLiteral(".title"), w ? w->windowTitle() : QString());
            Shot(road.selectionPicture, w);
            return w != nullptr;
        });
        Then(key + QStringLiteral(" selection"), 5000, [this, road] {
            QWidget *w = Window(m_weekWindow);
            auto *date = Child<QCheckBox>(w, QStringLiteral("cbDatum"));
            if (!date)
                return false;
            // A click toggles the box, so it is pressed only when it is off; the box below is
            // likewise pressed only when it is on.
            if (!date->isChecked())
                Click(date);
            if (auto *unplugged = Child<QCheckBox>(w, QStringLiteral("cbUngesteckteZeiten"));
                unplugged && road.cardHoursOnly && unplugged->isChecked())
                Click(unplugged);
            return SetDateField(w, "edDatumVon", road.from) &&
                   SetDateField(w, "edDatumBis", road.to);
        });
        Wait(800);
        Then(key + QStringLiteral(" run"), 5000, [this, key] {
            QWidget *w = Window(m_weekWindow);
            // Reads back what the fields hold after the typing and the wait, so a test can compare
            // the period really used with the one planned.
            Fact(key + QStringLiteral(".from"), DateFieldText(w, "edDatumVon"));
            Fact(key + QStringLiteral(".to"), DateFieldText(w, "edDatumBis"));
            auto *run = Child<QPushButton>(w, QStringLiteral("bbAuswahl"));
            if (!run || !run->isEnabled())
                return false;
            Click(run);
            return true;
        });
        Then(key + QStringLiteral(" rows"), 60000, [this, key, road] {
            QWidget *w = Window(m_weekWindow);
            auto *grid = Child<QAbstractItemView>(w, QStringLiteral("sgDaten"));
            auto *print = Child<QPushButton>(w, QStringLiteral("bbDruck"));
            // A grid with fewer than 2 rows counts as not filled yet. The protocol window must
            // also be the active modal window, so the rows are not read while another modal window
            // lies over it.
            if (!grid || !grid->model() || grid->model()->rowCount() < 2 || !print ||
                !print->isEnabled() || QApplication::activeModalWidget() != w)
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1000)
                return false;
            m_settled.invalidate();
            ReportGrid(key, grid);
            Shot(road.dataPicture, w);
            Click(print);
            return true;
        });
        Then(key + QStringLiteral(" preview"), 60000, [this, road] {
            QWidget *preview = Window(QStringLiteral("foDrucken"));
            auto *bar = Child<QWidget>(preview, QStringLiteral("ButtonBar"));
            auto *print = Child<QAbstractButton>(preview, QStringLiteral("sbDrucken"));
            if (!preview || !bar || !bar->isEnabled() || !print)
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1500)
                return false;
            m_settled.invalidate();
            Fact(QStringLiteral("preview.title"), preview->windowTitle());
            Shot(road.previewPicture, preview);
            // Leads to the print dialog, which no step handles: Respond passes it to PrintDialog,
            // which enters the file name set when this part was opened.
            Click(print);
            return true;
        });
        Then(key + QStringLiteral(" pdf"), 60000, [this, key] {
            const QFileInfo pdf(m_out.filePath(m_pdfName));
            // The file must have content and the preview must be the active modal window again, so
            // the print dialog is gone. A file of this name left from before would count as well;
            // the output folder has to start without it.
            if (!pdf.exists() || pdf.size() == 0 ||
                QApplication::activeModalWidget() != Window(QStringLiteral("foDrucken")))
                return false;
            Fact(key + QStringLiteral(".pdf"), pdf.filePath());
            return true;
        });
        CloseWindow(QStringLiteral("foDrucken"));
        Then(key + QStringLiteral(" back"), 5000,
             [this] { return Window(m_weekWindow) != nullptr; });
        // Closes like CloseWindow, which cannot be used here: it takes its name while the road is
        // laid out, when m_weekWindow is still empty.
        Then(key + QStringLiteral(" close"), 20000, [this] {
            QWidget *w = Window(m_weekWindow);
            if (!w)
                return true;
            if (QApplication::activeModalWidget() == w && !m_closing.contains(w)) {
                Closing(w);
                if (auto *close = Child<QPushButton>(w, QStringLiteral("bbClose")))
                    Click(close);
            }
            return false;
        });
    }

    void Exit()
    {
        Part(QStringLiteral("exit"), 5000, [this] {
            ReportSizes();
            return Trigger(QStringLiteral("mmBeenden"));
        });
        // Never succeeds: the program's end is what finishes the road. If the program still runs
        // after 30000 ms, the step fails, no part is left and Fail ends the process with ABORT.
        Then(QStringLiteral("exit wait"), 30000, [] { return false; });
    }

    void Tick()
    {
        // The order below matters: hidden windows are forgotten before Respond looks at
        // m_answered, and the road gets its turn only after Respond has declined the tick.
        TrackSizes();
        // A window shown again is a new question (the login after the password change).
        for (auto it = m_answered.begin(); it != m_answered.end();)
            it = (*it)->isVisible() ? std::next(it) : m_answered.erase(it);
        for (auto it = m_closing.begin(); it != m_closing.end();)
            it = (*it)->isVisible() ? std::next(it) : m_closing.erase(it);
        if (Respond())
            return;
        // With the whole road walked, the ticks go on measuring sizes and answering windows.
        if (m_step >= m_steps.size())
            return;
        Step &s = m_steps[m_step];
        if (s.run()) {
            Report(QStringLiteral("STEP %1 %2").arg(s.name).arg(m_stepClock.elapsed()));
            m_why.clear();
            ++m_step;
            m_stepClock.restart();
            return;
        }
        // A step fails either by its time or at once when it has given a reason in m_why. With a
        // limit of 5000 ms, a try at 4950 ms is followed by another, and one at 5050 ms that
        // returns false is the last.
        if (m_stepClock.elapsed() < s.timeoutMs && m_why.isEmpty())
            return;
        Fail(s.name);
    }

    /** Notes the failure with a picture of the screen, closes what is open and goes on. */
    void Fail(const QString &step)
    {
        // The argument refers to a name inside m_steps, which the insertion further down may move,
        // so it is used only before that.
        QStringList open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                open << w->objectName() + QLatin1Char('/') +
                            QString::fromLatin1(w->metaObject()->className());
        Report(QStringLiteral("FAIL %1: %2 (open: %3)")
                   .arg(step, m_why.isEmpty() ? QStringLiteral("timed out") : m_why,
                        open.join(QLatin1Char(' '))));
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(m_out.filePath(QStringLiteral("fehler-%1.png").arg(m_step)));
        // The failed step may have left a reason or a half-run settle clock behind; either would
        // distort the next step.
        m_why.clear();
        m_settled.invalidate();
        if (m_step == 0) {
            Report(QStringLiteral("ABORT"));
            // Ends the process without destructors and without aboutToQuit, so the report closes
            // with ABORT and has no QUIT line.
            std::_Exit(97);
        }
        // Moves on at least once, since the failed step may itself start a part. With parts at 0
        // and 3, a failure at 1 goes on at 3.
        do
            ++m_step;
        while (m_step < m_steps.size() && !m_steps[m_step].partStart);
        // Gives the recover step its full time, free of what the failed step used up.
        m_stepClock.restart();
        // Back to the main window before the next part.
        m_steps.insert(m_steps.begin() + qsizetype(m_step),
                       Step{QStringLiteral("recover"), 30000,
                            [this] {
                                QWidget *modal = QApplication::activeModalWidget();
                                if (!modal ||
                                    modal->objectName() == QLatin1String("TfoDROVANAMain")) {
                                    m_answer.clear();
                                    return true;
                                }
                                // Held data that were not archived may go.
                                m_answer = QStringLiteral("Yes");
                                // Closes one window per try, the active one, until only the main
                                // window is left. Questions the program asks on the way are
                                // answered by Respond with the "Yes" set above.
                                Later([w = QPointer<QWidget>(modal)] {
                                    if (auto *d = qobject_cast<QDialog *>(w.data()))
                                        d->reject();
                                    else if (w)
                                        w->close();
                                });
                                return false;
                            },
                            true});
        // Only the recover step is left, so there is no part to go on with. When the last of 40
        // steps fails, m_step becomes 40 and the insertion makes 41 steps; 40 + 1 reaches that
        // size and the run ends.
        if (m_step + 1 >= m_steps.size()) {
            Report(QStringLiteral("ABORT"));
            std::_Exit(97);
        }
    }

    QHash<QString, QString> m_plan;
    QDir m_out;
    QFile m_report;
    QTimer m_tick;
    // m_settled is shared by the steps: one that uses it starts it when it is invalid and must
    // invalidate it before it succeeds, or the next step would find its waiting time already used
    // up.
    QElapsedTimer m_clock, m_stepClock, m_settled, m_databaseSaved;
    std::vector<Step> m_steps;
    std::size_t m_step = 0;
    // m_answer applies to each message until it is cleared, not to a single one, so whoever sets
    // it has to clear it again, as the recover step does.
    QString m_why, m_oneTime, m_answer, m_weekWindow;
    QString m_pdfName = QStringLiteral("wochenprotokoll.pdf");
    bool m_ownPasswordSet = false, m_ownLogin = false, m_databaseStuck = false;
    bool m_databaseNextNoted = false;
    // Windows already answered and windows already asked to close. They are kept so that ticks
    // arriving before the posted input takes effect do not act a second time.
    QSet<QWidget *> m_answered, m_closing;
    /** The answers tried on a message, the first it offers taken. */
    QStringList m_answerOrder{QStringLiteral("OK"), QStringLiteral("No"), QStringLiteral("Cancel"),
                              QStringLiteral("Yes")};
    /** The logins answered so far. */
    int m_logins = 0;
    /** Whether the windows of the start (database, login, password) are answered. */
    bool m_answerStart = true;
    // These become null when their window is destroyed, which Respond uses to tell that the
    // database dialog has gone.
    QPointer<QWidget> m_databaseDialog, m_seen;
    QElapsedTimer m_seenClock;
    // Keyed by address for the lookup only; whether the window still exists is told by the
    // QPointer in the entry.
    QHash<QWidget *, SizeTrack> m_sizes;
};

} // namespace E2e
