// The second half of the main program, walked as a user on a desktop: the card and the
// vehicle-unit file archived first, then the parts the plan's "parts" names: backup and restore,
// a chart disc scanned and evaluated, a GPS file on the map, the master data, the protocols
// printed to PDF files, and every entry of the main window's menus opened once.
#include "driver_kit.h"

#include "roads.h"

#include <QAbstractSpinBox>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

namespace E2e {
namespace {

// Lays the walk down as a row of named steps (Part, Then, Wait) and lets each step's function be
// asked again until it returns true; false means "not yet". A step therefore checks that its
// window is ready before it touches anything. Steps hand results on through members such as
// m_entries, m_overview and m_editor, and they share the one clock m_settled, which a finished
// step leaves invalid for the next. Calls that may open a modal window go through Later with
// guarded pointers.
class Walk final : public Driver
{
public:
    using Driver::Driver;

private:
    bool Walks(const QString &part) const
    {
        // Whole names are compared, not parts of them: with "backup,gps" in the plan, "gps" is
        // walked and "gp" is not. Blanks are not trimmed, so "backup, gps" does not name "gps". An
        // empty list leaves the two imports and the exit.
        return Plan(QStringLiteral("parts")).split(QLatin1Char(',')).contains(part);
    }

    /** Where a window stands on the screen: the report's "frame" of it. */
    static QString Geometry(const QRect &r)
    {
        // A rectangle at 10,20 that is 800 wide and 600 high gives "10,20 800x600". The report's
        // WINDOW and OFFSCREEN lines and the map's place in a picture share this form, so a reader
        // of the report depends on it.
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    /** Notes a window wholly on the screen or not, and the texts its default size cuts. */
    void Inspect(const QString &entry, QWidget *w)
    {
        QScreen *screen = w->screen();
        const QRect frame = Frame(w);
        // Without a screen the room is a null rectangle, which contains nothing, so the window is
        // then reported as OFFSCREEN against "0,0 0x0". The full screen is taken, not the part a
        // task bar leaves free.
        const QRect room = screen ? screen->geometry() : QRect();
        Report(QStringLiteral("WINDOW %1 %2 %3 %4")
                   .arg(entry, w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                        Geometry(frame)));
        // The whole frame has to fit, title bar and borders included. On a screen of 1920x1080 a
        // frame at 1800,100 with 300x200 ends at 2100 and is reported; the walk goes on all the
        // same, since this is a note and no failure.
        if (!room.contains(frame))
            Report(QStringLiteral("OFFSCREEN %1 %2 %3 screen %4")
                       .arg(entry, w->objectName(), Geometry(frame), Geometry(room)));
        // A text wider than its control at the window's default size is cut.
        const auto cut = [&](QWidget *c, const QString &text) {
            // The two numbers are the control's width and the width of its size hint. For a label
            // that is the very comparison that failed; for a button the test below measures the
            // caption instead, so the second number is only a guide there.
            Report(QStringLiteral("CUT %1 %2 %3 \"%4\" %5<%6")
                       .arg(entry, w->objectName(), c->objectName(), Flat(text))
                       .arg(c->width())
                       .arg(c->sizeHint().width()));
        };
        for (QLabel *l : w->findChildren<QLabel *>()) {
            // A label that wraps its words needs no full line of width, and the plain comparison
            // is not made for rich text, declared or recognised. Visibility is asked relative to
            // the window, so a label on a tab page that is not in front is left out.
            if (!l->isVisibleTo(w) || l->wordWrap() || l->text().isEmpty() ||
                l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                continue;
            if (l->sizeHint().width() > l->width())
                cut(l, l->text());
        }
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            // Tool buttons are left out, as are buttons without a caption, where no text can be
            // cut.
            if (!b->isVisibleTo(w) || b->text().isEmpty() || qobject_cast<QToolButton *>(b))
                continue;
            // The caption against the room inside the button (its size hint adds margins).
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            // The mnemonic's ampersand is not drawn, so it is taken out before measuring. A
            // caption of 70 pixels with an icon of 16 needs 70 + 20 = 90; in a button 92 wide the
            // room is 88, so it counts as cut. Without the icon the 70 would fit.
            if (b->fontMetrics().horizontalAdvance(WithoutAmpersand(b->text())) + icon >
                b->width() - 4)
                cut(b, WithoutAmpersand(b->text()));
        }
    }

    // ---- every entry of the main window's menus ---------------------------------------------

    struct Entry
    {
        // Guarded, because the program may delete an action while the walk is still on its way to
        // it. The name and path are copies, so such an entry can still be reported, as
        // UNAVAILABLE.
        QPointer<QAction> action;
        QString name, path;
    };
    // The states of one entry in MenuStep, run in this order: the action is triggered, its window
    // awaited, the window given time to settle and pictured, then everything it opened is closed.
    // The entry can also end early, for example when no window comes; either way the next one
    // starts at Trigger.
    enum class Phase { Trigger, Open, Settle, Close };

    /** The entries of a menu and its submenus, with their path of captions. */
    void CollectEntries(QMenu *menu, const QString &path)
    {
        // Goes down into submenus by calling itself, so the list holds the leaves in the order of
        // the menus. An entry with a submenu is not listed itself but becomes part of the path, as
        // in "Datei › Import › Karte". Hidden and disabled entries are taken too; whether they can
        // be used is asked when their turn comes.
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString here = path + QStringLiteral(" › ") + WithoutAmpersand(a->text());
            if (a->menu()) {
                CollectEntries(a->menu(), here);
                continue;
            }
            m_entries.push_back({a, a->objectName(), here});
        }
    }

    /** The visible windows of the program, menus and tips left out. */
    static QList<QWidget *> OpenWindows()
    {
        QList<QWidget *> r;
        // The main window is left out by its object name, so an empty list means that nothing but
        // the main window is open. Menus, popups and tips come and go by themselves and would
        // otherwise keep MenuStep waiting for them to close.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu *>(w) && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup && w->objectName() != QLatin1String("TfoDROVANAMain"))
                r << w;
        return r;
    }

    // Queues three steps: collect the entries and set the careful answers, walk the entries one
    // tick at a time, and put the usual answers back. The middle step needs the list of the first,
    // and the last has to follow it so that later steps do not answer messages with "Cancel"
    // first.
    void MenuEntries()
    {
        Part(QStringLiteral("menus collect"), 5000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            auto *bar = main ? main->findChild<QMenuBar *>() : nullptr;
            // This test stands before the collecting because the step may run again: entries
            // appended on a try that then returned false would be in the list twice.
            if (!bar || QApplication::activeModalWidget())
                return false;
            for (QAction *top : bar->actions())
                if (top->menu())
                    CollectEntries(top->menu(), WithoutAmpersand(top->text()));
            // The end is the last part of the walk; a user switch leaves the session last.
            std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry &e) {
                // The partition is stable, so the other entries keep their order in the menus and
                // only the user switch moves to the end.
                return e.name != QLatin1String("mmBenutzerWechsel");
            });
            // Triggering this entry would end the program in the middle of the list. It is removed
            // before the entries are counted, so the number reported is the number MenuStep goes
            // through.
            m_entries.erase(
                std::remove_if(m_entries.begin(), m_entries.end(),
                               [](const Entry &e) { return e.name == QLatin1String("mmBeenden"); }),
                m_entries.end());
            Fact(QStringLiteral("menus.entries"), QString::number(m_entries.size()));
            // From here the least doing answer first: nothing is reset, replaced or deleted.
            m_answerOrder = {QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("OK"),
                             QStringLiteral("Yes")};
            m_answerStart = false;
            return true;
        });
        Then(QStringLiteral("menus walk"), 900000, [this] { return MenuStep(); });
        Then(QStringLiteral("menus done"), 5000, [this] {
            m_answerOrder = {QStringLiteral("OK"), QStringLiteral("No"), QStringLiteral("Cancel"),
                             QStringLiteral("Yes")};
            m_answerStart = true;
            Report(QStringLiteral("WALKED"));
            return true;
        });
    }

    /** One tick of the walk over the entries; true when every entry was opened. */
    bool MenuStep()
    {
        // Also covers an empty list, which ends the step on its first tick.
        if (m_entry >= m_entries.size())
            return true;
        // The reference stays good through the tick: next() moves the index on but leaves the list
        // as it is. What is reported after next() would still be this entry.
        Entry &e = m_entries[m_entry];
        // Counted from one and padded to three digits, so the first entry is "001" and the twelfth
        // "012". The number also stands in the picture's name, which keeps the pictures in the
        // order of the walk when sorted by name.
        const QString id = QStringLiteral("%1").arg(m_entry + 1, 3, 10, QLatin1Char('0'));
        // Ends the present entry whatever its outcome. The phase and the window list are reset
        // together with the index, so that windows of the old entry are not looked for under the
        // new one; the list is walked on at the next tick.
        const auto next = [this] {
            ++m_entry;
            m_phase = Phase::Trigger;
            m_entryWindows.clear();
        };
        switch (m_phase) {
        case Phase::Trigger: {
            // Only the main window is open between two entries.
            if (QApplication::activeModalWidget() || !OpenWindows().isEmpty()) {
                // Before the first entry the clock has not run yet and starts here. Later it still
                // runs from the entry before, so the 15 seconds count from its last restart and
                // not from the moment this wait began.
                if (!m_entryClock.isValid())
                    m_entryClock.start();
                if (m_entryClock.elapsed() > 15000) {
                    QStringList open;
                    for (QWidget *w : OpenWindows())
                        open << w->objectName();
                    Report(QStringLiteral("LEFTOPEN %1").arg(open.join(QLatin1Char(' '))));
                    // The windows are asked to close and the phase stays as it is. If one refuses,
                    // the restarted clock gives it another 15 seconds before it is reported and
                    // asked again. Each pointer is guarded because closing one window may delete
                    // another.
                    for (QWidget *w : OpenWindows())
                        Later([w = QPointer<QWidget>(w)] {
                            if (w)
                                w->close();
                        });
                    m_entryClock.restart();
                }
                return false;
            }
            // The plan names entries by the object name of their action, not by their caption.
            // MasterData reads the same list, so a name there leaves out the entry in both parts.
            if (Plan(QStringLiteral("skipEntries")).split(QLatin1Char(',')).contains(e.name)) {
                Report(QStringLiteral("SKIPPED %1 %2 %3").arg(id, e.name, e.path));
                next();
                return false;
            }
            // Three cases end here: the action is deleted, hidden or disabled. The report marks
            // the hidden one; for a deleted action the test of the pointer comes first, so nothing
            // is read from it.
            if (!e.action || !e.action->isVisible() || !e.action->isEnabled()) {
                Report(QStringLiteral("UNAVAILABLE %1 %2 %3")
                           .arg(id, e.name, e.path)
                           .append(e.action && !e.action->isVisible() ? QStringLiteral(" (hidden)")
                                                                      : QString()));
                next();
                return false;
            }
            Report(QStringLiteral("ENTRY %1 %2 %3").arg(id, e.name, e.path));
            // Restarted before the trigger, so that the 5 seconds the Open phase grants are
            // counted from here. The phase is changed first as well: the trigger runs later and
            // may not return until its dialog is closed.
            m_entryClock.restart();
            m_phase = Phase::Open;
            QPointer<QAction> a = e.action;
            // Read now, since triggering a checkable action changes its state. The second trigger
            // then brings the switch back, for instance from off to on and to off again.
            const bool toggle = a->isCheckable();
            Later([a, toggle] {
                if (!a)
                    return;
                a->trigger();
                // A switch is put back as it was.
                if (toggle)
                    a->trigger();
            });
            return false;
        }
        case Phase::Open: {
            const QList<QWidget *> open = OpenWindows();
            QWidget *modal = QApplication::activeModalWidget();
            // A message the driver answers is no window of the entry.
            const bool message = modal && QString::fromLatin1(modal->metaObject()->className()) ==
                                              QLatin1String("THMessageForm");
            // While a message is in front the entry waits, even when another window stands behind
            // it: the picture is to show the window and not the question over it. A message alone
            // does not count as the entry's window either.
            if (!open.isEmpty() && !message) {
                m_entryWindows.clear();
                for (QWidget *w : open)
                    m_entryWindows << w;
                m_settled.restart();
                m_phase = Phase::Settle;
                return false;
            }
            // An entry that opens nothing, such as a switch, is noted after 5 seconds and passed
            // over. The time is not held against an entry whose message is still waiting for its
            // answer; once the message is gone, an already expired clock ends the entry at the
            // next tick if no window is there.
            if (m_entryClock.elapsed() > 5000 && !message) {
                Report(QStringLiteral("NOWINDOW %1 %2").arg(id, e.name));
                next();
            }
            return false;
        }
        case Phase::Settle: {
            // The clock was started when the first window was seen. The 1.2 seconds let the window
            // fill and further windows open before it is measured and pictured.
            if (m_settled.elapsed() < 1200)
                return false;
            m_settled.invalidate();
            QWidget *top = QApplication::activeModalWidget();
            // The active modal window wins; if there is none, or it is the main window, one of the
            // other open windows is taken. TopWindow makes the same choice for the other parts of
            // the walk.
            if (!top || top->objectName() == QLatin1String("TfoDROVANAMain")) {
                const QList<QWidget *> open = OpenWindows();
                top = open.isEmpty() ? nullptr : open.last();
            }
            // The window may have closed by itself while it was settling. The entry then counts as
            // one without a window.
            if (!top) {
                Report(QStringLiteral("NOWINDOW %1 %2").arg(id, e.name));
                next();
                return false;
            }
            // Windows that appeared during the settling join the list, so that the Close phase
            // waits for them too.
            for (QWidget *w : OpenWindows())
                if (!m_entryWindows.contains(w))
                    m_entryWindows << w;
            Inspect(e.name, top);
            Shot(QStringLiteral("menu-%1-%2").arg(id, e.name), top);
            // From here the clock measures the closing. It feeds both the time in the CLOSED line
            // and the spacing of the tries, which is why the counter is set to zero with it.
            m_entryClock.restart();
            m_phase = Phase::Close;
            m_closeTries = 0;
            return false;
        }
        case Phase::Close: {
            QList<QWidget *> still;
            // The guarded pointers turn null when a window is deleted, so both a deleted and a
            // hidden window count as closed.
            for (const QPointer<QWidget> &w : std::as_const(m_entryWindows))
                if (w && w->isVisible())
                    still << w;
            for (QWidget *w : OpenWindows())
                if (!still.contains(w))
                    still << w; // what closing one window opened
            // An active modal window holds the entry back even if it is in neither list, because
            // the next entry could not be triggered behind it.
            if (still.isEmpty() && !QApplication::activeModalWidget()) {
                Report(
                    QStringLiteral("CLOSED %1 %2 %3").arg(id, e.name).arg(m_entryClock.elapsed()));
                next();
                return false;
            }
            // The topmost first: a dialog is refused, a window closed; every 2 s again.
            if (m_entryClock.elapsed() < m_closeTries * 2000)
                return false;
            if (m_closeTries >= 8) {
                QStringList names;
                for (QWidget *w : still)
                    names << w->objectName();
                Report(QStringLiteral("NOTCLOSED %1 %2 %3")
                           .arg(id, e.name, names.join(QLatin1Char(' '))));
                // Hiding is the last resort: OpenWindows counts visible windows only, so the
                // Trigger phase of the next entry is not held up by a window that would not close.
                for (QWidget *w : still)
                    w->hide();
                next();
                return false;
            }
            ++m_closeTries;
            QWidget *modal = QApplication::activeModalWidget();
            QWidget *target = modal && modal->objectName() != QLatin1String("TfoDROVANAMain")
                                  ? modal
                                  : (still.isEmpty() ? nullptr : still.last());
            // The try has been counted already, so a message that stays in front uses up tries as
            // well. That keeps the walk from standing still at a message nobody answers.
            if (target && QString::fromLatin1(target->metaObject()->className()) ==
                              QLatin1String("THMessageForm"))
                return false; // the driver answers it
            // A dialog is rejected, which ends it with the refusing result; any other window gets
            // an ordinary close. If the target is gone or there was none, the cast and the test
            // both fail and nothing happens.
            Later([t = QPointer<QWidget>(target)] {
                if (auto *d = qobject_cast<QDialog *>(t.data()))
                    d->reject();
                else if (t)
                    t->close();
            });
            return false;
        }
        }
        return false;
    }

    // ---- the master data: one record of each kind created, saved and found again ----------

    /** The newest window on top: the active modal one, else the last opened. */
    static QWidget *TopWindow()
    {
        // The main window can itself be the active modal one, hence the test by name; it is passed
        // over and an open window looked for instead. Null means that only the main window is
        // left, which the closing steps take as their end.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() != QLatin1String("TfoDROVANAMain"))
            return modal;
        const QList<QWidget *> open = OpenWindows();
        return open.isEmpty() ? nullptr : open.last();
    }
    static bool IsMessage(QWidget *w)
    {
        // The class is compared by its name, so the driver needs no header of the program. A null
        // window is no message, and callers that need a window therefore test for null themselves.
        return w &&
               QString::fromLatin1(w->metaObject()->className()) == QLatin1String("THMessageForm");
    }
    /** Refuses a dialog, closes a window. */
    static void Dismiss(QWidget *w)
    {
        // Returns before the window has closed, so callers wait for the closing in a later tick or
        // a step of its own. The guarded pointer covers a window that goes away in the meantime.
        Later([t = QPointer<QWidget>(w)] {
            if (auto *d = qobject_cast<QDialog *>(t.data()))
                d->reject();
            else if (t)
                t->close();
        });
    }

    /**
     * Fills the empty fields of a new record as a user would: the record's own text where the
     * field takes letters, a number where it takes digits only.
     */
    void FillRecord(QWidget *edit, const QString &token, int number)
    {
        for (QLineEdit *field : edit->findChildren<QLineEdit *>()) {
            // Left alone are fields that hold a value already, the line edit inside a combo box,
            // and fields with hidden input such as passwords. Fields on a tab page that is not in
            // front are not visible to the window and stay at their defaults too;
            // MasterEntry::refused deals with a save turned down for that.
            if (!field->isVisibleTo(edit) || !field->isEnabled() || field->isReadOnly() ||
                !field->text().trimmed().isEmpty() ||
                qobject_cast<QComboBox *>(field->parentWidget()) ||
                field->echoMode() != QLineEdit::Normal)
                continue;
            const QString name = field->objectName();
            if (name == QLatin1String("qt_spinbox_lineedit"))
                continue; // a number field keeps its default
            QString text = token;
            // A card number has its 16 characters, the indices included.
            if (name == QLatin1String("edKartennummer") || name == QLatin1String("edKartenNr"))
                text = (token + QString(16, QLatin1Char('0'))).left(15) + QLatin1Char('1');
            const QValidator *v = field->validator();
            int pos = 0;
            // The validator may change the string it is given, so it gets a copy. Only a text it
            // calls invalid is replaced by the number; one that is merely incomplete is typed as
            // it is. A field with an input mask takes the number without being asked.
            QString probe = text;
            if ((v && v->validate(probe, pos) == QValidator::Invalid) ||
                !field->inputMask().isEmpty())
                text = QString::number(number);
            // The end of the text is kept, not its beginning: 4711 in a field of three characters
            // becomes 711. The last digits are the ones that differ from record to record.
            if (field->maxLength() < text.size())
                text = text.right(field->maxLength());
            Report(QStringLiteral("FILL %1 %2").arg(name, text));
            Type(field, text);
        }
        // A choice nobody made yet ("unbekannt" or nothing) takes the first entry the list
        // offers.
        const auto unmade = [](const QString &text) {
            return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("unbekannt");
        };
        for (QComboBox *box : edit->findChildren<QComboBox *>()) {
            if (!box->isVisibleTo(edit) || !box->isEnabled() || !unmade(box->currentText()))
                continue;
            // Looks for the first made choice by its text, so a leading empty entry or "unbekannt"
            // is skipped. A box that offers nothing else is left as it is. The index is set later,
            // and the guarded pointer covers a box deleted until then.
            for (int i = 0; i < box->count(); ++i)
                if (!unmade(box->itemText(i))) {
                    Report(QStringLiteral("CHOOSE %1 %2").arg(box->objectName(), box->itemText(i)));
                    Later([b = QPointer<QComboBox>(box), i] {
                        if (b)
                            b->setCurrentIndex(i);
                    });
                    break;
                }
        }
    }

    struct MasterEntry
    {
        // The object name of the menu action that opens the list, and the text that marks the
        // record. The token is typed into the fields, searched for and finally looked up in the
        // list, so it has to differ from record to record.
        QString action, token;
        bool search = true; // the list's search field looks for the record's name
        /**
         * A first save is refused for a value the walk leaves at its default: the value is typed
         * into the field the refusal shows and focuses, and the record saved again.
         */
        bool refused = false;
    };

    /**
     * After a refused save: notes the page in front and the focused field, types `number` into
     * that field and saves again. False when no field took the focus.
     */
    bool RetypeRefused(const QString &action, int number)
    {
        // Set before the field is looked for, so a refusal is answered once at most, even if no
        // field has the focus. MasterRecord then gives its reason instead of typing again and
        // again.
        m_refusedOnce = true;
        QWidget *focus = m_editor ? m_editor->focusWidget() : nullptr;
        // In a number field the inner line edit may hold the focus. The spin box around it is
        // taken instead, because it carries the name worth reporting and is the control to type
        // into.
        if (focus && qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))
            focus = focus->parentWidget();
        if (!focus)
            return false;
        Fact(action + QStringLiteral(".refused.focus"), focus->objectName());
        // Goes up from the field to the editor and notes the tab page that is in front in each tab
        // control on the way. This tells on which page the refused value stands.
        for (QWidget *p = focus->parentWidget(); p && p != m_editor; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p))
                Fact(action + QStringLiteral(".refused.page"),
                     WithoutAmpersand(tabs->tabText(tabs->currentIndex())));
        Shot(QStringLiteral("41-%1-abgelehnt").arg(action), m_editor);
        Type(focus, QString::number(number));
        for (const char *name : {"bbAktion", "bbSpeichern", "bbOK", "btOK", "bbOk"})
            if (auto *b = Child<QPushButton>(m_editor, QString::fromLatin1(name));
                b && b->isVisible() && b->isEnabled()) {
                Click(b);
                break;
            }
        return true;
    }

    // Queues the life of one record: list opened, new record, fields filled, saved, searched,
    // found, list closed. The list window is kept in m_overview and the editor in m_editor, both
    // guarded, and each step recognises its turn by which of the two is on top. The entry is
    // captured by value, as the steps run after this method has returned.
    void MasterRecord(const MasterEntry &m, int number)
    {
        const QString key = QStringLiteral("master ") + m.action;
        Part(key + QStringLiteral(" open"), 5000, [this, m] {
            // Reset for each record, so that a refusal of an earlier one does not use up this
            // one's second try. The answers are set here as well, which makes each record start
            // with "OK" first.
            m_refusedOnce = false;
            m_answerOrder = {QStringLiteral("OK"), QStringLiteral("No"), QStringLiteral("Cancel"),
                             QStringLiteral("Yes")};
            return Trigger(m.action);
        });
        Then(key + QStringLiteral(" overview"), 20000, [this, m] {
            QWidget *w = TopWindow();
            if (!w || IsMessage(w))
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1200)
                return false;
            // The clock is shared by the steps. Left running, it would let the next step pass its
            // own waiting time at once.
            m_settled.invalidate();
            m_overview = w;
            Inspect(m.action, w);
            Shot(QStringLiteral("40-%1").arg(m.action), w);
            // The menu action is preferred; the buttons are searched when it is missing or
            // disabled. A button counts by its caption beginning with "Neu" without the ampersand,
            // and if several do, the last one found is clicked.
            auto *fresh = w->findChild<QAction *>(QStringLiteral("pmNeu"));
            QAbstractButton *button = nullptr;
            if (!fresh || !fresh->isEnabled())
                for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                    if (b->isVisible() && b->isEnabled() &&
                        WithoutAmpersand(b->text()).startsWith(QLatin1String("Neu")))
                        button = b;
            if (fresh && fresh->isEnabled()) {
                Later([a = QPointer<QAction>(fresh)] {
                    if (a)
                        a->trigger();
                });
            } else if (button) {
                Click(button);
            } else {
                m_why = QStringLiteral("no way to a new record in %1").arg(w->objectName());
                return false;
            }
            return true;
        });
        Then(key + QStringLiteral(" new"), 20000, [this, m, number] {
            QWidget *e = TopWindow();
            // The list itself may still be on top for a while after the click, so a window other
            // than the list is awaited. A message in front is no editor either and is left to its
            // answer.
            if (!e || e == m_overview || IsMessage(e))
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1000)
                return false;
            m_settled.invalidate();
            m_editor = e;
            Report(QStringLiteral("EDITOR %1 %2").arg(m.action, e->objectName()));
            FillRecord(e, m.token, number);
            return true;
        });
        Wait(600);
        Then(key + QStringLiteral(" save"), 10000, [this, m] {
            QWidget *e = m_editor;
            if (!e)
                return false;
            Inspect(m.action + QStringLiteral("-neu"), e);
            Shot(QStringLiteral("41-%1-neu").arg(m.action), e);
            // The names the editors use for their save button, tried in this order; the first one
            // that is visible and enabled is clicked. The picture and the measuring come before
            // the click, as the window may be gone after it.
            for (const char *name : {"bbAktion", "bbSpeichern", "bbOK", "btOK", "bbOk"}) {
                auto *b = Child<QPushButton>(e, QString::fromLatin1(name));
                if (b && b->isVisible() && b->isEnabled()) {
                    Report(QStringLiteral("SAVE %1 %2").arg(m.action, QString::fromLatin1(name)));
                    Click(b);
                    return true;
                }
            }
            m_why = QStringLiteral("no save button enabled in %1").arg(e->objectName());
            return false;
        });
        Then(key + QStringLiteral(" saved"), 20000, [this, m, number] {
            // An editor still visible after 4 seconds is taken as a refused save. Its errors are
            // noted; a record marked as refused gets one new value and another 4 seconds, and
            // otherwise the reason is set and the step goes on waiting.
            if (m_editor && m_editor->isVisible()) {
                if (!m_settled.isValid())
                    m_settled.start();
                if (m_settled.elapsed() < 4000)
                    return false;
                m_settled.invalidate();
                ReportErrors(m.action, m_editor);
                if (m.refused && !m_refusedOnce && RetypeRefused(m.action, number))
                    return false;
                m_why = QStringLiteral("the new record stays unsaved in %1")
                            .arg(m_editor->objectName());
                return false;
            }
            // The clock may have been started while the editor was still closing. The step is done
            // when the list is back on top, so a message that follows the save is waited out too.
            m_settled.invalidate();
            return TopWindow() == m_overview;
        });
        Then(key + QStringLiteral(" search"), 5000, [this, m] {
            QWidget *w = m_overview;
            auto *search = Child<QLineEdit>(w, QStringLiteral("edSuchbegriff"));
            // Without a search field, or for a list whose search does not look for names, nothing
            // is typed; the next step then has to find the token among all the rows.
            if (!search || !m.search)
                return true; // the list shows all its records
            Type(search, m.token, true);
            return true;
        });
        Wait(1500);
        Then(key + QStringLiteral(" found"), 10000, [this, m] {
            QWidget *w = m_overview;
            if (!w)
                return false;
            for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>()) {
                QAbstractItemModel *model = v->model();
                if (!v->isVisible() || !model)
                    continue;
                // Each cell of the visible lists is compared, since the column with the name
                // differs from list to list. Containing the token is enough, which lets
                // "WALKFAHRER" match the card number "WALKFAHRER000001" as well.
                for (int r = 0; r < model->rowCount(); ++r)
                    for (int c = 0; c < model->columnCount(); ++c)
                        if (model->index(r, c).data().toString().contains(m.token)) {
                            Report(QStringLiteral("FOUND %1 %2").arg(m.action, m.token));
                            Shot(QStringLiteral("42-%1-gefunden").arg(m.action), w);
                            return true;
                        }
            }
            return false;
        });
        Then(key + QStringLiteral(" close"), 20000, [this] {
            QWidget *w = m_overview;
            if (!w || !w->isVisible())
                return true;
            // Closing notes the window in m_closing, so it is dismissed once however often the
            // step is asked. It has to be on top first; a message over it is answered before. The
            // step ends when the window is hidden or deleted.
            if (!m_closing.contains(w) && TopWindow() == w) {
                Closing(w);
                Dismiss(w);
            }
            return false;
        });
    }

    void MasterData()
    {
        // One record of each kind, each with a name of its own the walk searches for.
        const MasterEntry entries[] = {
            {QStringLiteral("mmKartenFahrer"), QStringLiteral("WALKFAHRER")},
            {QStringLiteral("mmKartenWerkstatt"), QStringLiteral("WALKWERKSTATT")},
            {QStringLiteral("mmKartenUnternehmen"), QStringLiteral("WALKUNTERNEHMEN")},
            {QStringLiteral("Fahrzeuge1"), QStringLiteral("WALKFZ")},
            {QStringLiteral("mmGeraete"), QStringLiteral("WALKGERAET")},
            {QStringLiteral("mmZuweisungen"), QStringLiteral("WALKZUWEISUNG")},
            {QStringLiteral("mmEinstellungenStatusKfzBez"), QStringLiteral("WALKSTATUS")},
            {QStringLiteral("acAdressbuch"), QStringLiteral("WALKADRESSE")},
            {QStringLiteral("mmWhitelistKarten"), QStringLiteral("WALKKARTE"), false},
            // The white lists search by tenant.
            {QStringLiteral("mmWhitelistFahrzeuge"), QStringLiteral("WALKWLFZ"), false},
            // A new terminal as it opens: its DataSpeed page's automaton number is asked for.
            {QStringLiteral("mmTerminal"), QStringLiteral("WALKTERM"), true, true},
        };
        // Each record gets a number of its own for fields that take digits. It moves on with the
        // records walked, not with those skipped: if none is skipped the first has 4711 and the
        // eleventh, the terminal, 4721.
        int number = 4711;
        for (const MasterEntry &m : entries)
            if (!Plan(QStringLiteral("skipEntries")).split(QLatin1Char(',')).contains(m.action))
                MasterRecord(m, number++);
    }

    // ---- backup, restore, login, an archived file loaded ---------------------------------

    /** Waits until a window has done its run: its start button enabled again, it on top. */
    bool RunDone(const QString &window, const char *button, int settleMs)
    {
        QWidget *w = Window(window);
        auto *start = Child<QPushButton>(w, QString::fromLatin1(button));
        auto *log = Child<QPlainTextEdit>(w, QStringLiteral("edProtokoll"));
        // The run counts as done when the protocol holds text and the window is the active modal
        // one again, both for the settling time. The button named by the caller has only to exist.
        // Text that is still growing is not noticed, so the time should be longer than the first
        // lines take.
        if (!w || !start || !log || log->toPlainText().isEmpty() ||
            QApplication::activeModalWidget() != w)
            return false;
        if (!m_settled.isValid())
            m_settled.start();
        if (m_settled.elapsed() < settleMs)
            return false;
        m_settled.invalidate();
        Fact(window + QStringLiteral(".protocol"), log->toPlainText());
        return true;
    }

    // Saves the database, restores that very backup, logs in again and loads an archived file from
    // the restored data. The order matters: the restore takes the newest file in the backup
    // folder, which is the one just written, and loading a file afterwards shows that the archive
    // came back with it.
    void BackupAndRestore()
    {
        Part(QStringLiteral("backup open"), 5000,
             [this] { return Trigger(QStringLiteral("acDateiDatensicherung")); });
        WaitWindow(QStringLiteral("foDatensicherung"), QStringLiteral("10-datensicherung"));
        Then(QStringLiteral("backup start"), 5000, [this] {
            auto *start = Child<QPushButton>(Window(QStringLiteral("foDatensicherung")),
                                             QStringLiteral("bbStart"));
            if (!start || !start->isEnabled())
                return false;
            Click(start);
            return true;
        });
        Then(QStringLiteral("backup done"), 120000,
             [this] { return RunDone(QStringLiteral("foDatensicherung"), "bbClose", 1500); });
        WaitWindow(QStringLiteral("foDatensicherung"), QStringLiteral("11-datensicherung-fertig"));
        CloseWindow(QStringLiteral("foDatensicherung"));

        Part(QStringLiteral("restore open"), 5000,
             [this] { return Trigger(QStringLiteral("acDateiRuecksicherung")); });
        WaitWindow(QStringLiteral("foDatenruecksicherung"), QStringLiteral("12-ruecksicherung"));
        Then(QStringLiteral("restore file"), 5000, [this] {
            QWidget *w = Window(QStringLiteral("foDatenruecksicherung"));
            auto *file = Child<QWidget>(w, QStringLiteral("edBackupDatei"));
            // The named control may be the line edit itself or a control that holds one. The text
            // goes into the line edit in both cases.
            auto *edit = qobject_cast<QLineEdit *>(file);
            if (!edit && file)
                edit = file->findChild<QLineEdit *>();
            // Sorted by time with the newest first, so first() is the last backup written. Only
            // files ending in .zip directly in the folder are listed, no subfolders.
            const QFileInfoList zips =
                QDir(Plan(QStringLiteral("backupDir")))
                    .entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Time);
            if (!edit)
                return false;
            if (zips.isEmpty()) {
                m_why =
                    QStringLiteral("no backup file in %1").arg(Plan(QStringLiteral("backupDir")));
                return false;
            }
            Fact(QStringLiteral("backup.zip"), zips.first().filePath());
            Type(edit, zips.first().filePath());
            return true;
        });
        Wait(800);
        Then(QStringLiteral("restore start"), 5000, [this] {
            auto *start = Child<QPushButton>(Window(QStringLiteral("foDatenruecksicherung")),
                                             QStringLiteral("bbStart"));
            if (!start || !start->isEnabled())
                return false;
            // The question before anything is replaced: yes.
            m_answer = QStringLiteral("Yes");
            Click(start);
            return true;
        });
        Then(QStringLiteral("restore done"), 120000, [this] {
            QWidget *w = Window(QStringLiteral("foDatenruecksicherung"));
            auto *log = Child<QPlainTextEdit>(w, QStringLiteral("edProtokoll"));
            // A wait cursor means the program is still at work, even if the protocol already has
            // text and the window is in front.
            if (!w || !log || log->toPlainText().isEmpty() ||
                QApplication::activeModalWidget() != w || QApplication::overrideCursor())
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 2000)
                return false;
            m_settled.invalidate();
            m_answer.clear();
            Fact(QStringLiteral("foDatenruecksicherung.protocol"), log->toPlainText());
            return true;
        });
        WaitWindow(QStringLiteral("foDatenruecksicherung"),
                   QStringLiteral("13-ruecksicherung-fertig"));
        CloseWindow(QStringLiteral("foDatenruecksicherung"));

        // The user logs in anew on the restored database.
        Part(QStringLiteral("relogin"), 5000, [this] {
            // The count is taken before the switch is triggered. The next step compares it with
            // the present one, which tells a completed new login from the main window merely still
            // standing there.
            m_loginsBefore = m_logins;
            return Trigger(QStringLiteral("mmBenutzerWechsel"));
        });
        Then(QStringLiteral("relogin done"), 30000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            if (!main || QApplication::activeModalWidget() || m_logins == m_loginsBefore)
                return false;
            Fact(QStringLiteral("relogin.title"), main->windowTitle());
            return true;
        });
        LoadArchived();
    }

    /** The card's download of 12 September 2025 loaded from the archive overview. */
    void LoadArchived()
    {
        Part(QStringLiteral("archived open"), 5000,
             [this] { return Trigger(QStringLiteral("acAnzeigeFKArchivUebersicht")); });
        WaitWindow(QStringLiteral("foArchivUebersicht"), QStringLiteral("14-archivuebersicht"));
        Then(QStringLiteral("archived month"), 5000, [this] {
            QWidget *w = Window(QStringLiteral("foArchivUebersicht"));
            auto *edit = Child<QLineEdit>(w, QStringLiteral("edMonatJahr"));
            if (!edit)
                return false;
            // The month has to be in the field before the button is clicked. The click looks the
            // button up anew through a guarded pointer to the window, in case the window is gone
            // by then.
            Type(edit, Plan(QStringLiteral("cardMonth")), true);
            Later([w = QPointer<QWidget>(w)] {
                if (auto *show = Child<QPushButton>(w, QStringLiteral("bbAnzeigen")))
                    QTest::mouseClick(show, Qt::LeftButton, Qt::NoModifier, show->rect().center());
            });
            return true;
        });
        Wait(2500);
        Then(QStringLiteral("archived menu"), 20000, [this] {
            QWidget *w = Window(QStringLiteral("foArchivUebersicht"));
            QAbstractItemView *grid = nullptr;
            for (QAbstractItemView *v :
                 w ? w->findChildren<QAbstractItemView *>() : QList<QAbstractItemView *>())
                if (v->isVisible() && v->model() && v->model()->columnCount() > 20)
                    grid = v;
            if (!grid || grid->model()->rowCount() < 2)
                return false;
            QAbstractItemModel *m = grid->model();
            int row = -1;
            for (int r = 1; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->index(r, c).data().toString().contains(QLatin1String("TEST_SURNAME")))
                        row = r;
            // The column of the 12th that holds the card's data (the grid shows the days of
            // the neighbouring months too, without data).
            int twelfth = -1;
            for (int c = 0; row >= 0 && c < m->columnCount(); ++c) {
                // A month's grid can show "12" once for the month itself and again for a
                // neighbour. The number alone does not decide, so the cell in the card's row has
                // to have a background colour too, other than the three named below.
                if (m->index(0, c).data().toString() != QLatin1String("12"))
                    continue;
                const QVariant bg = m->index(row, c).data(Qt::BackgroundRole);
                const QString colour =
                    bg.canConvert<QColor>() ? bg.value<QColor>().name() : QString();
                if (!colour.isEmpty() && colour != QLatin1String("#e6e6e6") &&
                    colour != QLatin1String("#d6d6d6") && colour != QLatin1String("#ffffff"))
                    twelfth = c;
            }
            if (twelfth < 0) {
                m_why = QStringLiteral("no day of the card's data in the overview");
                return false;
            }
            const QModelIndex day = m->index(row, twelfth);
            // Scrolled into view first, because the rectangle of a cell is given for the present
            // scroll position and the menu is asked for at its middle.
            grid->scrollTo(day);
            const QPoint at = grid->visualRect(day).center();
            Report(QStringLiteral("DAYCELL %1 %2 %3 policy %4")
                       .arg(row)
                       .arg(twelfth)
                       .arg(day.data().toString())
                       .arg(int(grid->contextMenuPolicy())));
            // The right mouse button on the day's cell.
            Later([v = QPointer<QAbstractItemView>(grid), at] {
                // The signal is sent directly instead of a mouse press. It is the signal a view
                // sends for a right click under the custom context menu policy, and the policy is
                // reported above to explain a menu that fails to appear.
                if (v)
                    Q_EMIT v->customContextMenuRequested(at);
            });
            return true;
        });
        Then(QStringLiteral("archived load"), 10000, [this] {
            QMenu *menu = nullptr;
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<QMenu *>(t); m && m->isVisible())
                    menu = m;
            if (!menu)
                return false;
            Shot(QStringLiteral("15-archivuebersicht-tagesmenue"), menu);
            for (QAction *a : menu->actions()) {
                Report(QStringLiteral("DAYMENU %1").arg(WithoutAmpersand(a->text())));
                // The file is a submenu of the day's menu, found by a part of its name. Every
                // entry before it is reported, so the report shows what the menu offered if the
                // file is not among them.
                if (!a->menu() || !a->text().contains(QLatin1String("C_20250912")))
                    continue;
                for (QAction *sub : a->menu()->actions())
                    if (WithoutAmpersand(sub->text()) == QLatin1String("Laden")) {
                        Fact(QStringLiteral("archived.file"), WithoutAmpersand(a->text()));
                        // The menu is closed before the action runs, so it does not stand in front
                        // of the window the loading opens. The action has a guarded pointer of its
                        // own, as closing may delete the menu together with its entries.
                        Later([menu = QPointer<QMenu>(menu), sub = QPointer<QAction>(sub)] {
                            if (menu)
                                menu->close();
                            if (sub)
                                sub->trigger();
                        });
                        return true;
                    }
            }
            m_why = QStringLiteral("no archived file of the 12th in the day's menu");
            return false;
        });
        Then(QStringLiteral("archived shown"), 30000, [this] {
            QWidget *top = TopWindow();
            // The overview stays open behind the loaded file, so it is ruled out by name; a
            // message is waited out.
            if (!top || IsMessage(top) || top->objectName() == QLatin1String("foArchivUebersicht"))
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1500)
                return false;
            m_settled.invalidate();
            Fact(QStringLiteral("archived.window"), top->objectName());
            Inspect(QStringLiteral("archived"), top);
            Shot(QStringLiteral("16-archivdatei-geladen"), top);
            return true;
        });
        Then(QStringLiteral("archived close"), 30000, [this] {
            QWidget *top = TopWindow();
            if (!top)
                return true;
            // Each window on top is dismissed once: first the loaded file's, then the overview
            // under it. The step ends when nothing but the main window is left, and "Yes" stands
            // as the answer meanwhile, until "archived back" clears it.
            if (!IsMessage(top) && !m_closing.contains(top)) {
                Closing(top);
                Dismiss(top);
            }
            m_answer = QStringLiteral("Yes"); // the loaded file may go
            return false;
        });
        Then(QStringLiteral("archived back"), 1000, [this] {
            m_answer.clear();
            return true;
        });
    }

    // ---- the card's archive from the driver cards, through windows opened by name -----------

    /** Waits until the window of that name is on top and has settled; then its picture. */
    bool SettledOnTop(const QString &name, const QString &picture)
    {
        QWidget *w = Window(name);
        if (!w || TopWindow() != w) {
            // A window that loses its place on top starts its settling time anew when it comes
            // back. The plain use of Settled does not do this: there the clock runs on.
            m_settled.invalidate();
            return false;
        }
        if (!Settled(1500))
            return false;
        Fact(QStringLiteral("byname.") + name, w->windowTitle());
        Inspect(QStringLiteral("byname"), w);
        Shot(picture, w);
        return true;
    }
    /** Triggers an entry of a window's own menus once it is enabled. */
    bool TriggerIn(QWidget *w, const QString &action)
    {
        auto *a = Child<QAction>(w, action);
        // False for a missing or disabled action lets the calling step try again, so it also waits
        // for entries that become enabled after a row is selected.
        if (!a || !a->isEnabled())
            return false;
        Later([p = QPointer<QAction>(a)] {
            if (p)
                p->trigger();
        });
        return true;
    }
    // Reaches the card's archived files from the list of driver cards: card selected, its archived
    // days shown, then its history, and a file loaded from there. The card list stays open
    // underneath, because both archive windows are opened from its menu; the windows are closed
    // from the top down at the end.
    void CardArchiveByName()
    {
        Part(QStringLiteral("byname cards"), 5000,
             [this] { return Trigger(QStringLiteral("mmKartenFahrer")); });
        Then(QStringLiteral("byname card chosen"), 20000, [this] {
            if (!SettledOnTop(QStringLiteral("foKartenUebersicht"),
                              QStringLiteral("60-fahrerkarten")))
                return false;
            QWidget *w = Window(QStringLiteral("foKartenUebersicht"));
            for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>()) {
                QAbstractItemModel *m = v->model();
                if (!v->isVisible() || !m)
                    continue;
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int c = 0; c < m->columnCount(); ++c)
                        if (m->index(r, c).data().toString().contains(
                                QLatin1String("TEST_SURNAME"))) {
                            // The entries of the list's menu work on the selected row, so the card
                            // has to be the current one before the next steps trigger them. The
                            // first row with the surname is taken.
                            v->setCurrentIndex(m->index(r, 0));
                            return true;
                        }
            }
            m_why = QStringLiteral("the card of the download is not listed");
            return false;
        });
        Then(QStringLiteral("byname days"), 5000, [this] {
            return TriggerIn(Window(QStringLiteral("foKartenUebersicht")),
                             QStringLiteral("pmShowArchiv"));
        });
        Then(QStringLiteral("byname days shown"), 20000, [this] {
            return SettledOnTop(QStringLiteral("foShowArchiv"),
                                QStringLiteral("61-karte-archivierte-tage"));
        });
        CloseWindow(QStringLiteral("foShowArchiv"));
        Then(QStringLiteral("byname history"), 5000, [this] {
            return TriggerIn(Window(QStringLiteral("foKartenUebersicht")),
                             QStringLiteral("pmShowArchivHistorie"));
        });
        Then(QStringLiteral("byname history all months"), 20000, [this] {
            QWidget *w = Window(QStringLiteral("foArchivhistorie"));
            auto *monat = Child<QCheckBox>(w, QStringLiteral("cbMonat"));
            auto *auswahl = Child<QPushButton>(w, QStringLiteral("bbAuswahl"));
            if (!w || TopWindow() != w || !monat || !auswahl)
                return false;
            // The month is taken out of the selection before it is run, so the history lists files
            // of all months and does not depend on the day of the test.
            monat->setChecked(false);
            Click(auswahl);
            return true;
        });
        Then(QStringLiteral("byname history file"), 20000, [this] {
            if (!SettledOnTop(QStringLiteral("foArchivhistorie"),
                              QStringLiteral("62-archivierungshistorie")))
                return false;
            QWidget *w = Window(QStringLiteral("foArchivhistorie"));
            auto *grid = Child<QTableWidget>(w, QStringLiteral("sgDaten"));
            // One row is enough here, and row 0 is selected: a table widget keeps its headings
            // apart from its rows. The grids read elsewhere in the walk are used from row 1 on.
            if (!grid || grid->rowCount() < 1) {
                m_why = QStringLiteral("the archive history lists no file");
                return false;
            }
            grid->selectRow(0);
            return TriggerIn(w, QStringLiteral("pmLaden"));
        });
        Then(QStringLiteral("byname file shown"), 30000, [this] {
            if (!SettledOnTop(QStringLiteral("foLadeArchivdatei"),
                              QStringLiteral("63-archivierungshistorie-datei-geladen")))
                return false;
            if (auto *datei = Child<QLabel>(Window(QStringLiteral("foLadeArchivdatei")),
                                            QStringLiteral("paArchivdatei")))
                Fact(QStringLiteral("byname.file"), datei->text());
            // Set before the loaded file's window is closed, since the question may come with the
            // closing. It stands until "byname back" and so covers the two windows closed after
            // it.
            m_answer = QStringLiteral("Yes"); // the loaded file may go
            return true;
        });
        CloseWindow(QStringLiteral("foLadeArchivdatei"));
        CloseWindow(QStringLiteral("foArchivhistorie"));
        CloseWindow(QStringLiteral("foKartenUebersicht"));
        Then(QStringLiteral("byname back"), 1000, [this] {
            m_answer.clear();
            return true;
        });
    }

    /**
     * A day of the card in the activity protocol, and its first activity in the correction
     * window of the master data, which the protocol opens by name.
     */
    void ActivityCorrectionByName()
    {
        const QString protocol = QStringLiteral("foTaetigkeitsprotokollFahrer");
        Part(QStringLiteral("byname protocol"), 5000,
             [this] { return Trigger(QStringLiteral("acAnzeigeFKTaetigkeitsProtokoll")); });
        Then(QStringLiteral("byname protocol day"), 20000, [this, protocol] {
            QWidget *w = Window(protocol);
            auto *date = Child<QCheckBox>(w, QStringLiteral("cbDatum"));
            // Settled stands last on purpose: its clock starts once the window is on top and
            // complete, and it is used up the moment it returns true. A condition after it could
            // fail and make the step wait again.
            if (!w || TopWindow() != w || !date || !Settled(1200))
                return false;
            if (!date->isChecked())
                Click(date);
            // The card's days as the card file holds them, whichever way it came.
            if (auto *herkunft = Child<QComboBox>(w, QStringLiteral("cbHerkunft")))
                for (int i = 0; i < herkunft->count(); ++i)
                    if (herkunft->itemText(i).startsWith(QLatin1String("Alle Fahrerkartendaten")))
                        herkunft->setCurrentIndex(i);
            // The fields show a two-digit year: the day is picked, not typed.
            const QDate tag =
                QDate::fromString(Plan(QStringLiteral("dayFrom")), QStringLiteral("dd.MM.yyyy"));
            auto *von = Child<QDateEdit>(w, QStringLiteral("edDatumVon"));
            auto *bis = Child<QDateEdit>(w, QStringLiteral("edDatumBis"));
            if (!von || !bis || !tag.isValid())
                return false;
            // Both ends are set to the same day, which limits the protocol to that day. The plan's
            // text has to be in the form 12.09.2025; another form gives an invalid date, and the
            // step does not go on.
            von->setDate(tag);
            bis->setDate(tag);
            Fact(QStringLiteral("byname.protocol.day"), DateFieldText(w, "edDatumVon"));
            if (auto *run = Child<QPushButton>(w, QStringLiteral("bbAuswahl"));
                run && run->isEnabled()) {
                Click(run);
                return true;
            }
            return false;
        });
        Then(QStringLiteral("byname protocol rows"), 60000, [this, protocol] {
            QWidget *w = Window(protocol);
            auto *grid = Child<QAbstractItemView>(w, QStringLiteral("sgDaten"));
            auto *print = Child<QPushButton>(w, QStringLiteral("bbDruck"));
            if (!grid || !grid->model() || grid->model()->rowCount() < 2 || !print ||
                !print->isEnabled() || QApplication::activeModalWidget() != w || !Settled(1000))
                return false;
            // Row 1 is the first activity; the step waits for two rows, so that it exists. It has
            // to be the current row before pmNeu is triggered, which opens the correction for it.
            grid->setCurrentIndex(grid->model()->index(1, 0));
            Shot(QStringLiteral("64-taetigkeitsprotokoll-tag"), w);
            return TriggerIn(w, QStringLiteral("pmNeu"));
        });
        Then(QStringLiteral("byname correction shown"), 20000, [this] {
            return SettledOnTop(QStringLiteral("foEditDigitaleDaten"),
                                QStringLiteral("65-taetigkeit-korrigieren"));
        });
        CloseWindow(QStringLiteral("foEditDigitaleDaten"));
        CloseWindow(protocol);
    }

    // ---- a GPS file imported and its route on the map ---------------------------------------

    /** Saves the record a window opened for the user, filled as far as it needs. */
    bool SaveOpenedRecord(QWidget *e, const QString &token)
    {
        // Handles each window once, as Closing notes it in m_closing, and returns false in any
        // case. The calling step thus goes on waiting until the window is gone and the import is
        // saved; several windows may follow each other this way.
        if (!m_closing.contains(e)) {
            Closing(e);
            Report(QStringLiteral("EDITOR gps %1").arg(e->objectName()));
            FillRecord(e, token, 815);
            Later([this, e = QPointer<QWidget>(e)] {
                // The typed values get 800 ms to arrive before the save button is looked up and
                // clicked, as it may be disabled until then. The timer belongs to the driver and
                // does not fire once the driver is deleted.
                QTimer::singleShot(800, this, [e] {
                    if (auto *b = Child<QPushButton>(e, QStringLiteral("bbAktion"));
                        b && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                });
            });
        }
        return false;
    }

    /** The window's map: the web view that shows the map page. */
    static QWidget *MapView(QWidget *window)
    {
        // The class is asked for by name, so the driver does without the headers of the web
        // engine. The view has to be visible, and a missing window gives null like a missing map.
        for (QWidget *c : window ? window->findChildren<QWidget *>() : QList<QWidget *>())
            if (c->inherits("QWebEngineView") && c->isVisible())
                return c;
        return nullptr;
    }

    /** Where a control stands on its window's picture (Shot). */
    static QString InPicture(QWidget *window, QWidget *control)
    {
        // Both points are on the screen, so their difference is the place inside the frame: a
        // control at 130,240 in a window whose frame starts at 100,200 stands at 30,40 of the
        // picture.
        const QPoint at = control->mapToGlobal(QPoint(0, 0)) - Frame(window).topLeft();
        return Geometry(QRect(at, control->size()));
    }

    // Reads the plan's GPS file, waits for the route on the map and saves it. The map's place is
    // noted before and after the reading, so the report can show whether the layout moved. The
    // save button tells the state: enabled once a route is there, disabled again when it is
    // stored.
    void GpsImport()
    {
        const QString window = QStringLiteral("foImportNMEA");
        Part(QStringLiteral("gps open"), 5000,
             [this] { return Trigger(QStringLiteral("mmGPSImport")); });
        WaitWindow(window, QStringLiteral("20-gps-import"));
        Then(QStringLiteral("gps map"), 5000, [this, window] {
            QWidget *w = Window(window);
            QWidget *map = MapView(w);
            if (!map)
                return false;
            Fact(QStringLiteral("gps.map.before"), InPicture(w, map));
            return true;
        });
        Then(QStringLiteral("gps file"), 5000, [this, window] {
            QWidget *w = Window(window);
            auto *file = Child<QAbstractButton>(w, QStringLiteral("rbFileImport"));
            auto *edit = Child<QLineEdit>(w, QStringLiteral("deFileImport"));
            auto *tracks = Child<QCheckBox>(w, QStringLiteral("cbShowTracks"));
            if (!file || !edit || !tracks)
                return false;
            // Import from a file is chosen before the path is typed. Both switches are clicked
            // only when they are off, since a click on the checked box would turn the tracks off
            // again.
            if (!file->isChecked())
                Click(file);
            if (!tracks->isChecked())
                Click(tracks);
            Type(edit, Plan(QStringLiteral("gps")));
            return true;
        });
        Wait(800);
        Then(QStringLiteral("gps read"), 5000, [this, window] {
            auto *read = Child<QPushButton>(Window(window), QStringLiteral("bbEinlesen"));
            if (!read || !read->isEnabled())
                return false;
            Click(read);
            return true;
        });
        Then(QStringLiteral("gps route"), 60000, [this, window] {
            QWidget *w = Window(window);
            auto *start = Child<QLabel>(w, QStringLiteral("laStartTime"));
            auto *save = Child<QPushButton>(w, QStringLiteral("bbSpeichern"));
            if (!start || !save || !save->isEnabled() || start->text().trimmed().isEmpty() ||
                QApplication::overrideCursor())
                return false;
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 4000) // the map draws the route
                return false;
            m_settled.invalidate();
            Fact(QStringLiteral("gps.start"), start->text());
            if (auto *end = Child<QLabel>(w, QStringLiteral("laEndTime")))
                Fact(QStringLiteral("gps.end"), end->text());
            Inspect(QStringLiteral("gps"), w);
            if (QWidget *map = MapView(w))
                Fact(QStringLiteral("gps.map"), InPicture(w, map));
            Shot(QStringLiteral("21-gps-route"), w);
            Click(save);
            return true;
        });
        // Saving asks for the device and its assignment when the file's logger is new.
        Then(QStringLiteral("gps saved"), 60000, [this, window] {
            QWidget *top = TopWindow();
            // Any window other than the import and a message is taken for a record the saving asks
            // for. It is pictured and filled, and the step returns here until the import window is
            // on top again.
            if (top && !IsMessage(top) && top->objectName() != window) {
                Shot(QStringLiteral("22-gps-%1").arg(top->objectName()), top);
                return SaveOpenedRecord(top, QStringLiteral("WALKGPS"));
            }
            QWidget *w = Window(window);
            auto *save = Child<QPushButton>(w, QStringLiteral("bbSpeichern"));
            // Saved means that the button has gone disabled again, with no wait cursor and the
            // import window in front. The click of the step before could not be trusted alone,
            // because the records asked for come in between.
            if (!w || top != w || !save || save->isEnabled() || QApplication::overrideCursor())
                return false;
            Report(QStringLiteral("GPS saved"));
            return true;
        });
        // The window is no dialog: it closes by its close button.
        Then(QStringLiteral("gps close"), 20000, [this, window] {
            QWidget *w = Window(window);
            if (!w)
                return true;
            if (!m_closing.contains(w) && TopWindow() == w) {
                Closing(w);
                if (auto *close = Child<QPushButton>(w, QStringLiteral("bbClose")))
                    Click(close);
                else
                    Dismiss(w);
            }
            return false;
        });
    }

    // ---- a chart disc scanned, evaluated and saved; in the disc list and the shift protocol ---

    /** The text a combo box or an edit shows. */
    static QString Shown(QWidget *w, const char *name)
    {
        // The kinds are tried from the special to the general: a date edit is a spin box as well
        // and is asked first. Child looks for name and type together, so a name of another type
        // falls through to the next; a control not found gives an empty text.
        if (auto *box = Child<QComboBox>(w, QString::fromLatin1(name)))
            return box->currentText();
        if (auto *date = Child<QDateEdit>(w, QString::fromLatin1(name)))
            return date->text();
        if (auto *edit = Child<QAbstractSpinBox>(w, QString::fromLatin1(name)))
            return edit->text();
        if (auto *line = Child<QLineEdit>(w, QString::fromLatin1(name)))
            return line->text();
        if (auto *label = Child<QLabel>(w, QString::fromLatin1(name)))
            return label->text();
        return {};
    }

    /** Settles a window for a moment before it is looked at. */
    bool Settled(int ms)
    {
        // The first call starts the clock and returns false; with 1500 ms the first call after
        // that time returns true and makes the clock invalid for the next user. As the clock is
        // shared, only one wait can run at a time, which holds because the steps follow one
        // another. It belongs at the end of a condition.
        if (!m_settled.isValid())
            m_settled.start();
        if (m_settled.elapsed() < ms)
            return false;
        m_settled.invalidate();
        return true;
    }

    // Enters a disc's data, lets the scan module find and evaluate the disc, and saves it. Then it
    // looks for the stored disc in two other places, the list of discs with its editor and the
    // driver's shift protocol. Both search by the plan's discDate, the day the disc was entered
    // under.
    void ChartDisc()
    {
        const QString window = QStringLiteral("foSchaublattAuswertung");
        Part(QStringLiteral("disc open"), 5000,
             [this] { return Trigger(QStringLiteral("acDatenSchaublatt")); });
        WaitWindow(window, QStringLiteral("30-schaublattauswertung"));
        // Line 1: the disc's day, the driver by his card, the vehicle by its VIN, the odometer.
        Then(QStringLiteral("disc line"), 5000, [this, window] {
            QWidget *w = Window(window);
            auto *card = Child<QLineEdit>(w, QStringLiteral("edSB1KartenNr"));
            auto *vin = Child<QLineEdit>(w, QStringLiteral("edSB1VIN"));
            auto *last = Child<QCheckBox>(w, QStringLiteral("cbLetzteGescannte"));
            if (!card || !vin || !last ||
                !Child<QAbstractSpinBox>(w, QStringLiteral("edSB1KMBeginn")))
                return false;
            if (last->isChecked())
                Click(last);
            // The day typed over the field's whole text.
            if (!SetDate(w, "edSB1Datum", Plan(QStringLiteral("discDate"))))
                return false;
            Type(card, Plan(QStringLiteral("discCard")));
            Type(vin, Plan(QStringLiteral("discVin")));
            Type(Child<QAbstractSpinBox>(w, QStringLiteral("edSB1KMBeginn")),
                 Plan(QStringLiteral("discKmBegin")));
            Type(Child<QAbstractSpinBox>(w, QStringLiteral("edSB1KMEnde")),
                 Plan(QStringLiteral("discKmEnd")));
            return true;
        });
        Wait(1000);
        Then(QStringLiteral("disc scan"), 5000, [this, window] {
            QWidget *w = Window(window);
            // Noted after a pause of a second, so the report shows what the program made of the
            // typed values: the distance, driver, vehicle and status are filled in by the window
            // and not by the walk.
            for (const char *name :
                 {"edSB1Datum", "edSB1KartenNr", "edSB1VIN", "edSB1KMBeginn", "edSB1KMEnde",
                  "edSB1GefKM", "paSB1Fahrer", "paSB1Fahrzeug", "paSB1Status"})
                Fact(QStringLiteral("disc.") + QString::fromLatin1(name), Shown(w, name));
            Shot(QStringLiteral("31-schaublattauswertung-angaben"), w);
            auto *scan = Child<QPushButton>(w, QStringLiteral("bbAuswerten"));
            if (!scan || !scan->isEnabled())
                return false;
            Click(scan);
            return true;
        });
        // The scan module's window: the disc found on the scanned page, evaluated, "Fertig".
        Then(QStringLiteral("disc found"), 120000, [this] {
            QWidget *e = QApplication::activeModalWidget();
            // The module's window is known by its object name on the active modal window. Any
            // other modal window in front just makes the step wait.
            if (!e || e->objectName() != QLatin1String("frmEvaluateMain"))
                return false;
            auto *one = e->findChild<QAction *>(QStringLiteral("actEvaluate"));
            auto *all = e->findChild<QAction *>(QStringLiteral("actEvaluateAll"));
            if (!one || !all || !(one->isEnabled() || all->isEnabled()) ||
                QApplication::overrideCursor() || !Settled(2000))
                return false;
            Fact(QStringLiteral("disc.module.title"), e->windowTitle());
            Shot(QStringLiteral("32-scheibe-gescannt"), e);
            // Evaluating all discs is preferred, and the single evaluation is used when the other
            // is disabled. The condition above has made sure that one of them is enabled.
            QPointer<QAction> a = all->isEnabled() ? all : one;
            Later([a] {
                if (a)
                    a->trigger();
            });
            return true;
        });
        Then(QStringLiteral("disc evaluated"), 120000, [this] {
            QWidget *e = QApplication::activeModalWidget();
            auto *done = e ? e->findChild<QAction *>(QStringLiteral("actCloseOK")) : nullptr;
            // The closing action becoming enabled is the sign that the evaluation is finished. It
            // is triggered later, as it ends the module's window this step has just pictured.
            if (!done || !done->isEnabled() || QApplication::overrideCursor() || !Settled(2000))
                return false;
            Shot(QStringLiteral("33-scheibe-ausgewertet"), e);
            QPointer<QAction> a = done;
            Later([a] {
                if (a)
                    a->trigger();
            });
            return true;
        });
        Then(QStringLiteral("disc back"), 60000, [this, window] {
            QWidget *w = Window(window);
            auto *save = Child<QPushButton>(w, QStringLiteral("bbSpeichern"));
            // The evaluation window has to be the active modal one again, which shows that the
            // module has closed. Its save button is enabled by then if the evaluation was taken
            // over.
            if (!w || QApplication::activeModalWidget() != w || !save || !save->isEnabled() ||
                !Settled(1500))
                return false;
            Fact(QStringLiteral("disc.evaluated"), Shown(w, "paSB1Status"));
            Shot(QStringLiteral("34-schaublattauswertung-ausgewertet"), w);
            Click(save);
            return true;
        });
        Then(QStringLiteral("disc saved"), 60000, [this, window] {
            // The check of the disc against the driver's stored data: the day is taken.
            if (QWidget *check = Window(QStringLiteral("foSchaublattPruefung"))) {
                Shot(QStringLiteral("34-schaublattpruefung"), check);
                // The check window means that this day cannot simply be stored. It is left open
                // and the reason set, since a choice made here would alter the driver's data; the
                // data of the test has to name a free day.
                m_why = QStringLiteral("the disc's day overlaps data stored for the driver");
                return false;
            }
            QWidget *w = Window(window);
            auto *save = Child<QPushButton>(w, QStringLiteral("bbSpeichern"));
            auto *scan = Child<QPushButton>(w, QStringLiteral("bbAuswerten"));
            // Saving has disabled the save button, and the scan button is enabled for a next disc.
            // Both are asked, so a moment in which the window is merely busy does not pass for a
            // finished save.
            if (!w || QApplication::activeModalWidget() != w || !save || save->isEnabled() ||
                !scan || !scan->isEnabled() || QApplication::overrideCursor() || !Settled(1000))
                return false;
            Fact(QStringLiteral("disc.saved"), Shown(w, "paSB1Status"));
            ReportErrors(window, w);
            Report(QStringLiteral("DISC saved"));
            return true;
        });
        CloseWindow(window);

        // The disc in the list of the stored discs, opened in the record editor.
        const QString list = QStringLiteral("foEditSchaublattdaten");
        Part(QStringLiteral("disc list open"), 5000,
             [this] { return Trigger(QStringLiteral("acDatenEditSchaublattdaten")); });
        WaitWindow(list, QStringLiteral("35-verwaltung-schaublattdaten"));
        Then(QStringLiteral("disc list selection"), 5000, [this, list] {
            QWidget *w = Window(list);
            auto *date = Child<QCheckBox>(w, QStringLiteral("cbDatum"));
            if (!date)
                return false;
            if (!date->isChecked())
                Click(date);
            // The same day as start and end narrows the list to it. If the first field is not set,
            // the second is not tried and the step runs again.
            return SetDateField(w, "edDatumVon", Plan(QStringLiteral("discDate"))) &&
                   SetDateField(w, "edDatumBis", Plan(QStringLiteral("discDate")));
        });
        Wait(800);
        Then(QStringLiteral("disc list read"), 5000, [this, list] {
            auto *read = Child<QPushButton>(Window(list), QStringLiteral("bbAuswahl"));
            if (!read || !read->isEnabled())
                return false;
            Click(read);
            return true;
        });
        Then(QStringLiteral("disc list rows"), 60000, [this, list] {
            QWidget *w = Window(list);
            auto *grid = Child<QAbstractItemView>(w, QStringLiteral("sgDaten"));
            if (!grid || !grid->model() || grid->model()->rowCount() < 2 ||
                QApplication::activeModalWidget() != w || QApplication::overrideCursor() ||
                !Settled(1000))
                return false;
            ReportGrid(QStringLiteral("disclist"), grid);
            Shot(QStringLiteral("36-verwaltung-schaublattdaten-liste"), w);
            // Row 1 is the first disc of the day. It is made the current one before
            // pmEditSchaublatt is asked for, because the entry applies to the selected row.
            grid->setCurrentIndex(grid->model()->index(1, 0));
            auto *edit = w->findChild<QAction *>(QStringLiteral("pmEditSchaublatt"));
            if (!edit || !edit->isEnabled()) {
                m_why = QStringLiteral("\"Ändern\" is not offered for the disc's row");
                return false;
            }
            QPointer<QAction> a = edit;
            Later([a] {
                if (a)
                    a->trigger();
            });
            return true;
        });
        Then(QStringLiteral("disc editor"), 20000, [this] {
            QWidget *e = Window(QStringLiteral("foEditSchaublatt"));
            if (!e || QApplication::activeModalWidget() != e || !Settled(1500))
                return false;
            Fact(QStringLiteral("disceditor.title"), e->windowTitle());
            for (const char *name :
                 {"cbName", "cbRegNr", "edDatum", "edKMBeginn", "edKMEnde", "edGefKM", "edBeginn",
                  "edBeginnZeit", "edEnde", "edEndeZeit", "edErfBenutzer"})
                Fact(QStringLiteral("disceditor.") + QString::fromLatin1(name), Shown(e, name));
            Inspect(QStringLiteral("disceditor"), e);
            Shot(QStringLiteral("37-schaublatt-aendern"), e);
            Dismiss(e);
            return true;
        });
        // The editor is dismissed with a delay, so its end is awaited in a step of its own; only
        // then can the list behind it be closed.
        Then(QStringLiteral("disc editor closed"), 20000,
             [] { return !Window(QStringLiteral("foEditSchaublatt")); });
        CloseWindow(list);

        // The driver's shift protocol of the disc's day, from the discs.
        const QString shifts = QStringLiteral("foSchaublattprotokollFahrer");
        Part(QStringLiteral("shift open"), 5000,
             [this] { return Trigger(QStringLiteral("acAnzeigeFKSchichtprotokoll")); });
        WaitWindow(shifts, QStringLiteral("38-schichtprotokoll-auswahl"));
        Then(QStringLiteral("shift selection"), 5000, [this, shifts] {
            QWidget *w = Window(shifts);
            auto *origin = Child<QComboBox>(w, QStringLiteral("cbHerkunft"));
            auto *date = Child<QCheckBox>(w, QStringLiteral("cbDatum"));
            if (!origin || !date)
                return false;
            // The entry is found by a part of its text, so its full wording may differ. A negative
            // index means there is none, and the step then gives the reason instead of reading the
            // wrong origin.
            const int disc = origin->findText(QStringLiteral("Schaublatt"), Qt::MatchContains);
            if (disc < 0) {
                m_why = QStringLiteral("no origin of chart discs in the shift protocol");
                return false;
            }
            Later([b = QPointer<QComboBox>(origin), disc] {
                if (b)
                    b->setCurrentIndex(disc);
            });
            if (!date->isChecked())
                Click(date);
            return SetDateField(w, "edDatumVon", Plan(QStringLiteral("discDate"))) &&
                   SetDateField(w, "edDatumBis", Plan(QStringLiteral("discDate")));
        });
        Wait(800);
        Then(QStringLiteral("shift read"), 5000, [this, shifts] {
            QWidget *w = Window(shifts);
            // The origin was set with a delay in the step before, so its text is noted here, after
            // the pause, to show that the choice was taken.
            Fact(QStringLiteral("shift.origin"), Shown(w, "cbHerkunft"));
            auto *read = Child<QPushButton>(w, QStringLiteral("bbAuswahl"));
            if (!read || !read->isEnabled())
                return false;
            Click(read);
            return true;
        });
        Then(QStringLiteral("shift rows"), 60000, [this, shifts] {
            QWidget *w = Window(shifts);
            auto *grid = Child<QAbstractItemView>(w, QStringLiteral("sgDaten"));
            if (!grid || !grid->model() || grid->model()->rowCount() < 2 ||
                QApplication::activeModalWidget() != w || QApplication::overrideCursor() ||
                !Settled(1000))
                return false;
            ReportGrid(QStringLiteral("shifts"), grid);
            Inspect(QStringLiteral("shifts"), w);
            Shot(QStringLiteral("39-schichtprotokoll-daten"), w);
            return true;
        });
        CloseWindow(shifts);
    }

    // ---- the walk ---------------------------------------------------------------------------

    void BuildRoad() override
    {
        // Waits until the main window is there and no modal window, such as a login, stands before
        // it. The parts that follow trigger its menu entries and need it free.
        Part(QStringLiteral("main window"), 60000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            if (!main || QApplication::activeModalWidget())
                return false;
            Fact(QStringLiteral("main.title"), main->windowTitle());
            Inspect(QStringLiteral("main"), main);
            return true;
        });
        WaitWindow(QStringLiteral("TfoDROVANAMain"), QStringLiteral("00-hauptfenster"));
        // Both files are imported whatever the plan's parts say, since later parts look for the
        // card by its surname in the archive, the card list and the protocol.
        ImportRoad(QStringLiteral("card"), QStringLiteral("acDatenFKDatei"),
                   QStringLiteral("foImportFKDatei"), Plan(QStringLiteral("card")),
                   QStringLiteral("01-dateiimport-fahrerkarte"), 0);
        ImportRoad(QStringLiteral("vu"), QStringLiteral("acDatenFEDatei"),
                   QStringLiteral("foImportFEDatei"), Plan(QStringLiteral("vu")),
                   QStringLiteral("02-dateiimport-fahrzeugeinheit"), 0);
        // The parts run in this fixed order, whatever their order in the plan. The restore comes
        // before the parts that create records, so it cannot take them away, and the menus come
        // last because their list ends with the switch of the user.
        if (Walks(QStringLiteral("backup")))
            BackupAndRestore();
        if (Walks(QStringLiteral("byname"))) {
            CardArchiveByName();
            ActivityCorrectionByName();
        }
        if (Walks(QStringLiteral("masterdata")))
            MasterData();
        if (Walks(QStringLiteral("chartdisc")))
            ChartDisc();
        if (Walks(QStringLiteral("gps")))
            GpsImport();
        if (Walks(QStringLiteral("protocols"))) {
            // The days as the card saw them: its hours in the slot, without the hours before
            // its insertion and after its withdrawal.
            Protocol({QStringLiteral("week"), QStringLiteral("acAnzeigeFKWochenprotokoll"),
                      Plan(QStringLiteral("weekFrom")), Plan(QStringLiteral("weekTo")),
                      QStringLiteral("wochenprotokoll.pdf"),
                      QStringLiteral("50-wochenprotokoll-auswahl"),
                      QStringLiteral("51-wochenprotokoll-daten"),
                      QStringLiteral("52-druckvorschau-wochenprotokoll"), true});
            Protocol({QStringLiteral("day"), QStringLiteral("acAnzeigeFKTagesprotokoll"),
                      Plan(QStringLiteral("dayFrom")), Plan(QStringLiteral("dayTo")),
                      QStringLiteral("tagesprotokoll.pdf"),
                      QStringLiteral("53-tagesprotokoll-auswahl"),
                      QStringLiteral("54-tagesprotokoll-daten"),
                      QStringLiteral("55-druckvorschau-tagesprotokoll"), true});
        }
        if (Walks(QStringLiteral("menus")))
            MenuEntries();
        // Queued without a condition, so the program is ended after any choice of parts, an empty
        // one included.
        Exit();
    }

    std::vector<Entry> m_entries;
    // Counts from zero into m_entries and reaches its size when the walk over the menus is done.
    std::size_t m_entry = 0;
    Phase m_phase = Phase::Trigger;
    // Serves three waits of MenuStep in turn: for windows left open, for the entry's window, and
    // for its closing. It is restarted at the trigger and again when the closing begins.
    QElapsedTimer m_entryClock;
    // The windows the present entry opened. Guarded pointers, since closing deletes some of them
    // while the list is still in use.
    QList<QPointer<QWidget>> m_entryWindows;
    int m_closeTries = 0;
    // The list and the editor of the record in work, passed from step to step of MasterRecord.
    // They turn null when the program deletes the window, which the closing step takes as closed.
    QPointer<QWidget> m_overview, m_editor;
    bool m_refusedOnce = false; // the record's refused save was answered once
    int m_loginsBefore = 0;
};

} // namespace

Driver *NewWalk(const QString &plan)
{
    // Hands out a new object that the caller has to take over. The class itself stays hidden in
    // this unit, so the road can be reached through this function alone.
    return new Walk(plan);
}

} // namespace E2e
