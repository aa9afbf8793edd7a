// The user of a real program, loaded into the unchanged executable for its end-to-end test.
//
// The library does nothing unless DROVANA_SIDE_PLAN names a plan file. The plan holds key=value
// lines: "out" is the folder for pictures and the report, "report" the report's file name there
// (report.txt unless set), any other key a value the steps may use as "@key". Each "step=" line
// is one step, its fields separated by tabs; the steps are played in order from the event loop,
// each until it is done or its time is up (60 s, or "t=<ms>" as its last field):
//
//   window  <window> [<picture>]           the window is shown and has settled
//   gone    <window>                       the window is no longer shown
//   message <text part> <button> [<picture> [<regex> <name>]]
//                                          a message that contains the text: its picture, the
//                                          first group of the regex kept as "@name", the button
//   click   <window> <child>               a button or an action of the window
//   trigger <window> <action>              an action of a window, shown or hidden (a tray's)
//   type    <window> <child> <text>        replaces the text of an edit, key by key
//   select  <window> <child> <text part>   the first entry of a list, table or box with it
//   tab     <window> <child> <index>       a page of a tab widget
//   until   <window> <child> <text part>   waits until the child's content holds the text
//   fact    <window> <child> <key>         writes the child's content as FACT <key>
//   shot    <window> <picture>             a picture of the window as it is now
//   sleep   <ms>
//   close   <window>                       closes the window once and waits until it is gone
//   waitfile <path>                        waits until the file exists (the test's go-ahead)
//   answer  <text part> <button>           from now on answers every message with the text
//                                          by the button (noted as ANSWER), between the steps
//   activate <window>                      makes the window the active one (no window manager)
//   js      <window> <script> <key> [<part>]  (web driver) runs the script in the window's web
//                                          view, until its result holds the part, as FACT <key>
//
// The web driver (built with SIDE_DRIVER_WEB) also records every script error of the pages of
// the default web profile from their first line on; the script "window.__e2eErrors" gives them.
//
// A window is named by its object name or its class name. Contents: a label's, an edit's or a
// button's text, a box's entries, a view's rows (columns separated by tabs), a text view's text.
// The report has one line per observation (START, STEP, FACT, SHOT, FAIL, DONE, QUIT); a step
// that fails ends the program with code 97 after a picture of the whole screen.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>

#ifdef SIDE_DRIVER_WEB
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#endif

namespace {

QString Flat(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QString());
}

QString ModelText(const QAbstractItemModel *model, const QModelIndex &parent, int depth)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(parent); ++c)
            cells << model->index(r, c, parent).data().toString();
        rows << QString(depth * 2, QLatin1Char(' ')) + cells.join(QLatin1Char('\t'));
        const QModelIndex first = model->index(r, 0, parent);
        if (depth < 4 && model->hasChildren(first))
            rows << ModelText(model, first, depth + 1);
    }
    rows.removeAll(QString());
    return rows.join(QLatin1Char('\n'));
}

QString Content(QObject *o)
{
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    if (auto *c = qobject_cast<QCheckBox *>(o))
        return c->text() + (c->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text() + (b->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    if (auto *box = qobject_cast<QComboBox *>(o)) {
        QStringList items;
        for (int k = 0; k < box->count(); ++k)
            items << (k == box->currentIndex() ? QStringLiteral("* ") : QString()) +
                         box->itemText(k);
        return items.join(QLatin1Char('\n'));
    }
    if (auto *v = qobject_cast<QAbstractItemView *>(o))
        return v->model() ? ModelText(v->model(), v->rootIndex(), 0) : QString();
    if (auto *t = qobject_cast<QPlainTextEdit *>(o))
        return t->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(o))
        return t->toPlainText();
    if (auto *t = qobject_cast<QTabWidget *>(o)) {
        QStringList tabs;
        for (int k = 0; k < t->count(); ++k)
            tabs << (k == t->currentIndex() ? QStringLiteral("* ") : QString()) + t->tabText(k);
        return tabs.join(QLatin1Char('\n'));
    }
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->windowTitle();
    return {};
}

class Driver final : public QObject
{
public:
    explicit Driver(const QString &planFile) : QObject(qApp)
    {
        QFile plan(planFile);
        if (plan.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray &raw : plan.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw);
                const int eq = int(line.indexOf(QLatin1Char('=')));
                if (eq <= 0)
                    continue;
                const QString key = line.left(eq).trimmed();
                if (key == QLatin1String("step"))
                    m_steps << line.mid(eq + 1).split(QLatin1Char('\t'));
                else
                    m_values.insert(key, line.mid(eq + 1));
            }
        }
        m_out = QDir(m_values.value(QStringLiteral("out")));
        m_report.setFileName(
            m_out.filePath(m_values.value(QStringLiteral("report"), QStringLiteral("report.txt"))));
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        Report(QStringLiteral("START %1").arg(QCoreApplication::applicationName()));
        connect(&m_tick, &QTimer::timeout, this, &Driver::Tick);
        connect(qApp, &QCoreApplication::aboutToQuit, this,
                [this] { Report(QStringLiteral("QUIT")); });
        m_tick.start(100);
        m_stepClock.start();
    }

private:
    void Report(const QString &line)
    {
        m_report.write(line.toUtf8() + '\n');
        m_report.flush();
    }
    void Fact(const QString &key, const QString &value)
    {
        Report(QStringLiteral("FACT %1 %2").arg(key, Flat(value)));
    }
    QString Value(const QString &text) const
    {
        return text.startsWith(QLatin1Char('@')) ? m_values.value(text.mid(1)) : text;
    }

    static bool Matches(QWidget *w, const QString &name)
    {
        return w->objectName() == name || QLatin1String(w->metaObject()->className()) == name;
    }
    static QWidget *Window(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && Matches(w, name))
                return w;
        return nullptr;
    }
    static QObject *Child(QWidget *window, const QString &name)
    {
        if (!window)
            return nullptr;
        QObject *found = nullptr;
        // The visible one first: forms keep hidden copies of some controls.
        for (QObject *o : window->findChildren<QObject *>(name)) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!found || (w && w->isVisible()))
                found = o;
            if (w && w->isVisible())
                break;
        }
        return found;
    }

    static void Later(std::function<void()> act) { QTimer::singleShot(0, qApp, std::move(act)); }

    void Shot(const QString &name, QWidget *window)
    {
        if (!window || name.isEmpty())
            return;
        QScreen *screen = window->screen();
        const QRect r = window->frameGeometry();
        const QString file = m_out.filePath(name + QStringLiteral(".png"));
        if (screen && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file))
            Report(QStringLiteral("SHOT %1 %2 %3x%4")
                       .arg(name, window->objectName())
                       .arg(r.width())
                       .arg(r.height()));
    }

    /** True once the window has been shown for a moment without change of its size. */
    bool Settled(QWidget *w, int ms = 1000)
    {
        if (m_settleWindow != w || m_settleSize != w->size()) {
            m_settleWindow = w;
            m_settleSize = w->size();
            m_settle.start();
            return false;
        }
        return m_settle.elapsed() >= ms;
    }

    static QWidget *MessageWith(const QString &part)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !Matches(w, QStringLiteral("THMessageForm")))
                continue;
            auto *label = w->findChild<QLabel *>(QStringLiteral("Message"));
            if (label && label->text().contains(part))
                return w;
        }
        return nullptr;
    }

    /** One step; true when it is done. */
    bool Run(const QStringList &f)
    {
        const QString verb = f.value(0);
        if (verb == QLatin1String("window")) {
            QWidget *w = Window(f.value(1));
            if (!w || !Settled(w))
                return false;
            Fact(f.value(1) + QStringLiteral(".title"), w->windowTitle());
            Shot(f.value(2), w);
            return true;
        }
        if (verb == QLatin1String("gone"))
            return Window(f.value(1)) == nullptr;
        if (verb == QLatin1String("message")) {
            QWidget *w = MessageWith(f.value(1));
            if (!w || !Settled(w, 500))
                return false;
            const QString text = w->findChild<QLabel *>(QStringLiteral("Message"))->text();
            Fact(QStringLiteral("message"), text);
            Shot(f.value(3), w);
            if (!f.value(4).isEmpty()) {
                const auto m = QRegularExpression(f.value(4)).match(text);
                m_values.insert(f.value(5), m.captured(1));
            }
            auto *button = w->findChild<QAbstractButton *>(f.value(2));
            if (!button)
                return false;
            Later([b = QPointer<QAbstractButton>(button)] {
                if (b)
                    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            });
            return true;
        }
        if (verb == QLatin1String("shot")) {
            QWidget *w = Window(f.value(1));
            if (!w)
                return false;
            Shot(f.value(2), w);
            return true;
        }
        if (verb == QLatin1String("sleep")) {
            if (!m_sleep.isValid())
                m_sleep.start();
            if (m_sleep.elapsed() < f.value(1).toInt())
                return false;
            m_sleep.invalidate();
            return true;
        }
        if (verb == QLatin1String("trigger")) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!Matches(w, f.value(1)))
                    continue;
                auto *a = w->findChild<QAction *>(f.value(2));
                if (!a || !a->isEnabled())
                    continue;
                Later([a = QPointer<QAction>(a)] {
                    if (a)
                        a->trigger();
                });
                return true;
            }
            return false;
        }
        if (verb == QLatin1String("activate")) {
            QWidget *w = Window(f.value(1));
            if (!w)
                return false;
            w->activateWindow();
            return w->isActiveWindow();
        }
#ifdef SIDE_DRIVER_WEB
        if (verb == QLatin1String("js")) {
            QWidget *w = Window(f.value(1));
            auto *view = w ? w->findChild<QWebEngineView *>() : nullptr;
            if (!view || !view->page())
                return false;
            if (!m_jsPending) {
                m_jsPending = true;
                m_jsDone = false;
                view->page()->runJavaScript(f.value(2), [this](const QVariant &v) {
                    m_jsResult = v.toString();
                    m_jsDone = true;
                });
                return false;
            }
            if (!m_jsDone)
                return false;
            m_jsPending = false;
            if (!f.value(4).isEmpty() && !f.value(4).startsWith(QLatin1String("t=")) &&
                !m_jsResult.contains(f.value(4)))
                return false;
            Fact(f.value(3), m_jsResult);
            return true;
        }
#endif
        if (verb == QLatin1String("waitfile"))
            return QFileInfo::exists(Value(f.value(1)));
        if (verb == QLatin1String("answer")) {
            m_answers.append({f.value(1), f.value(2)});
            return true;
        }
        if (verb == QLatin1String("close")) {
            QWidget *w = Window(f.value(1));
            if (!w) {
                m_closed = nullptr;
                return true;
            }
            if (m_closed != w) {
                m_closed = w;
                Later([w = QPointer<QWidget>(w)] {
                    if (auto *d = qobject_cast<QDialog *>(w.data()))
                        d->reject();
                    else if (w)
                        w->close();
                });
            }
            return false;
        }
        QWidget *window = Window(f.value(1));
        QObject *child = Child(window, f.value(2));
        if (!child)
            return false;
        auto *widget = qobject_cast<QWidget *>(child);
        if (verb == QLatin1String("click")) {
            if (auto *a = qobject_cast<QAction *>(child)) {
                if (!a->isEnabled())
                    return false;
                Later([a = QPointer<QAction>(a)] {
                    if (a)
                        a->trigger();
                });
                return true;
            }
            auto *b = qobject_cast<QAbstractButton *>(child);
            if (!b || !b->isEnabled() || !b->isVisible())
                return false;
            Later([b = QPointer<QAbstractButton>(b)] {
                if (b)
                    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            });
            return true;
        }
        if (verb == QLatin1String("type")) {
            if (!widget || !widget->isEnabled())
                return false;
            const QString text = Value(f.value(3));
            Later([e = QPointer<QWidget>(widget), text] {
                if (!e)
                    return;
                e->activateWindow();
                e->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            });
            return true;
        }
        if (verb == QLatin1String("select")) {
            const QString part = Value(f.value(3));
            if (auto *box = qobject_cast<QComboBox *>(child)) {
                for (int k = 0; k < box->count(); ++k)
                    if (box->itemText(k).contains(part)) {
                        box->setCurrentIndex(k);
                        return true;
                    }
                return false;
            }
            auto *view = qobject_cast<QAbstractItemView *>(child);
            if (!view || !view->model())
                return false;
            const QAbstractItemModel *m = view->model();
            for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
                for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) {
                    const QModelIndex i = m->index(r, c, view->rootIndex());
                    if (i.data().toString().contains(part)) {
                        view->setCurrentIndex(i);
                        const QRect cell = view->visualRect(i);
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          cell.center());
                        return true;
                    }
                }
            return false;
        }
        if (verb == QLatin1String("tab")) {
            auto *tabs = qobject_cast<QTabWidget *>(child);
            if (!tabs)
                return false;
            tabs->setCurrentIndex(f.value(3).toInt());
            return true;
        }
        if (verb == QLatin1String("until"))
            return Content(child).contains(Value(f.value(3)));
        if (verb == QLatin1String("fact")) {
            Fact(f.value(3), Content(child));
            return true;
        }
        m_why = QStringLiteral("unknown step %1").arg(verb);
        return false;
    }

    /** The standing answers: a message they name is answered whatever step runs. */
    void Answer()
    {
        for (const auto &[part, button] : std::as_const(m_answers)) {
            QWidget *w = MessageWith(part);
            if (!w || m_answered.contains(w))
                continue;
            // Seen once before it is answered: it has been drawn.
            if (!m_seen.contains(w)) {
                m_seen.insert(w);
                connect(w, &QObject::destroyed, this, [this, w] { m_seen.remove(w); });
                continue;
            }
            auto *b = w->findChild<QAbstractButton *>(button);
            if (!b)
                continue;
            m_answered.insert(w);
            connect(w, &QObject::destroyed, this, [this, w] { m_answered.remove(w); });
            Report(
                QStringLiteral("ANSWER %1 -> %2")
                    .arg(Flat(w->findChild<QLabel *>(QStringLiteral("Message"))->text()), button));
            Later([b = QPointer<QAbstractButton>(b)] {
                if (b)
                    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            });
        }
        for (auto it = m_answered.begin(); it != m_answered.end();)
            it = (*it)->isVisible() ? std::next(it) : m_answered.erase(it);
    }

    void Tick()
    {
        Answer();
        if (m_step >= m_steps.size()) {
            if (!m_done) {
                m_done = true;
                Report(QStringLiteral("DONE"));
            }
            return;
        }
        const QStringList &f = m_steps[m_step];
        if (Run(f)) {
            Report(QStringLiteral("STEP %1 %2")
                       .arg(Flat(f.join(QLatin1Char(' '))))
                       .arg(m_stepClock.elapsed()));
            ++m_step;
            m_stepClock.restart();
            m_settleWindow = nullptr;
            // Said at once: the last step may end the program.
            if (m_step >= m_steps.size()) {
                m_done = true;
                Report(QStringLiteral("DONE"));
            }
            return;
        }
        int limit = 60000;
        if (f.last().startsWith(QLatin1String("t=")))
            limit = f.last().mid(2).toInt();
        if (m_stepClock.elapsed() < limit && m_why.isEmpty())
            return;
        Fail(f);
    }

    void Fail(const QStringList &f)
    {
        QStringList open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                QString what = w->objectName() + QLatin1Char('/') +
                               QString::fromLatin1(w->metaObject()->className());
                if (auto *label = w->findChild<QLabel *>(QStringLiteral("Message")))
                    what += QStringLiteral(" \"%1\"").arg(label->text());
                open << what;
            }
        Report(QStringLiteral("FAIL %1: %2 (open: %3)")
                   .arg(Flat(f.join(QLatin1Char(' '))),
                        m_why.isEmpty() ? QStringLiteral("timed out") : m_why,
                        Flat(open.join(QLatin1Char(' ')))));
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(m_out.filePath(QStringLiteral("fehler-%1-%2.png")
                                                          .arg(QCoreApplication::applicationName())
                                                          .arg(m_step)));
        std::_Exit(97);
    }

    QHash<QString, QString> m_values;
    QList<std::pair<QString, QString>> m_answers;
    QSet<QWidget *> m_answered, m_seen;
    bool m_jsPending = false, m_jsDone = false;
    QString m_jsResult;
    QList<QStringList> m_steps;
    qsizetype m_step = 0;
    bool m_done = false;
    QDir m_out;
    QFile m_report;
    QTimer m_tick;
    QElapsedTimer m_stepClock, m_settle, m_sleep;
    QPointer<QWidget> m_settleWindow, m_closed;
    QSize m_settleSize;
    QString m_why;
};

void StartDriver()
{
    const QString plan = qEnvironmentVariable("DROVANA_SIDE_PLAN");
    if (plan.isEmpty())
        return;
    // The programs this one starts are not driven.
    qunsetenv("DROVANA_SIDE_PLAN");
    qunsetenv("LD_PRELOAD");
    QTimer::singleShot(0, [plan] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
#ifdef SIDE_DRIVER_WEB
        // Before any page of the program: each page keeps its script errors.
        QWebEngineScript fehler;
        fehler.setName(QStringLiteral("e2e-errors"));
        fehler.setInjectionPoint(QWebEngineScript::DocumentCreation);
        fehler.setWorldId(QWebEngineScript::MainWorld);
        fehler.setSourceCode(QStringLiteral(
            "window.__e2eErrors = [];"
            "window.addEventListener('error', function (e) {"
            "  window.__e2eErrors.push(String(e.message) + ' @' + e.filename + ':' + e.lineno); });"
            "window.addEventListener('unhandledrejection', function (e) {"
            "  window.__e2eErrors.push('unhandled: ' + String(e.reason)); });"));
        QWebEngineProfile::defaultProfile()->scripts()->insert(fehler);
#endif
        new Driver(plan);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
