// The user at the screen of a side program: a library the end-to-end tests load into the
// unchanged executable (LD_PRELOAD). When the environment names a plan (SIDE_PROBE_PLAN) it
// works through the plan's steps one after the other, every 50 ms, and writes what it saw into
// the report file beside the pictures:
//
//   out <folder>             where the report and the pictures go (first line of the plan)
//   wait <name>              until a visible widget of that object name stands (settled)
//   shot <name> <picture>    the window holding the widget, from the X server, as <picture>.png
//   click <name>             presses the button or triggers the action
//   text <name> <value>      puts the text into the edit (or an editable list's edit)
//   fact <name>              "FACT <name> enabled=<0|1> text=<text>" of a widget or action
//                            (a list gives its items joined by " | ")
// A name "window/name" is looked for inside that window only.
//   answer <button>          waits for the next message box, reports and pictures it, presses
//                            the button of that object name ("Yes", "No", "OK", ...)
//   select <name> <text>     selects the item of that text in the tree or list (the first one
//                            for "-")
//   close <name>             closes the window holding the widget
//   sleep <ms>
//
// Every window shown is reported once ("WINDOW <name> <caption>"), every message box once
// ("MESSAGE <text>"). A step that waits longer than 30 s is reported ("FAIL <step>") with a
// picture of the screen, and the next step follows.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

namespace {

QString ohneKuerzel(QString text)
{
    return text.remove(QLatin1Char('&'));
}

class Probe final : public QObject
{
public:
    explicit Probe(const QString &plan) : QObject(qApp)
    {
        QFile f(plan);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray &raw : f.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.startsWith(QLatin1String("out ")))
                    m_out = QDir(line.mid(4).trimmed());
                else if (!line.isEmpty())
                    m_steps << line;
            }
        m_report.setFileName(m_out.filePath(QStringLiteral("report.txt")));
        m_report.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { tick(); });
        t->start(50);
        m_stepTime.start();
    }

private:
    void line(const QString &text)
    {
        m_report.write(text.toUtf8() + '\n');
        m_report.flush();
    }

    /** The visible widget of that name; "window/name" looks inside that window only. */
    static QWidget *widget(QString name)
    {
        QString fenster;
        if (name.contains(QLatin1Char('/'))) {
            fenster = name.section(QLatin1Char('/'), 0, 0);
            name = name.section(QLatin1Char('/'), 1);
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!fenster.isEmpty() && top->objectName() != fenster)
                continue;
            if (!top->isVisible())
                continue;
            if (top->objectName() == name)
                return top;
            for (QWidget *w : top->findChildren<QWidget *>(name))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }

    static QAction *action(const QString &name)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (QAction *a = top->findChild<QAction *>(name))
                return a;
        return nullptr;
    }

    /** The visible message box, when one stands. */
    static QDialog *messageBox(QString *text)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(top);
            if (!d || !d->isVisible())
                continue;
            if (const auto *l = d->findChild<QLabel *>(QStringLiteral("Message"))) {
                if (text)
                    *text = l->text();
                return d;
            }
        }
        return nullptr;
    }

    void picture(QWidget *w, const QString &name)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QString file = m_out.filePath(name + QStringLiteral(".png"));
        const QPixmap p = w ? screen->grabWindow(0, w->window()->frameGeometry().x(),
                                                 w->window()->frameGeometry().y(),
                                                 w->window()->frameGeometry().width(),
                                                 w->window()->frameGeometry().height())
                            : screen->grabWindow(0);
        if (p.save(file))
            line(QStringLiteral("SHOT ") + name);
    }

    void observe()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || m_seen.contains(w))
                continue;
            m_seen.insert(w);
            line(QStringLiteral("WINDOW %1 %2").arg(w->objectName(), w->windowTitle()));
        }
        QString text;
        if (QDialog *box = messageBox(&text); box && !m_seenBoxes.contains(box)) {
            m_seenBoxes.insert(box);
            line(QStringLiteral("MESSAGE ") + text.simplified());
        }
    }

    void next()
    {
        ++m_step;
        m_settled = -1;
        m_stepTime.restart();
    }

    void tick()
    {
        if (m_busy)
            return;
        m_busy = true;
        observe();
        run();
        m_busy = false;
    }

    void run()
    {
        if (m_step >= m_steps.size())
            return;
        const QString step = m_steps.at(m_step);
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1, 1);
        const QString rest = step.section(QLatin1Char(' '), 2);
        if (m_stepTime.elapsed() > 30000) {
            line(QStringLiteral("FAIL ") + step);
            picture(nullptr, QStringLiteral("fehler-%1").arg(m_step));
            next();
            return;
        }
        if (verb == QLatin1String("sleep")) {
            if (m_stepTime.elapsed() >= name.toInt())
                next();
            return;
        }
        if (verb == QLatin1String("answer")) {
            QString text;
            QDialog *box = messageBox(&text);
            if (!box)
                return;
            if (m_settled < 0)
                m_settled = m_stepTime.elapsed();
            if (m_stepTime.elapsed() - m_settled < 400)
                return;
            picture(box, QStringLiteral("meldung-%1").arg(++m_boxes));
            auto *button = box->findChild<QAbstractButton *>(name);
            line(QStringLiteral("ANSWER %1 %2").arg(name, text.simplified()));
            if (button)
                QTimer::singleShot(0, button, &QAbstractButton::click);
            else
                line(QStringLiteral("FAIL no button ") + name);
            next();
            return;
        }
        if (verb == QLatin1String("fact")) {
            if (QWidget *w = widget(name)) {
                QString text;
                if (auto *l = qobject_cast<QLabel *>(w))
                    text = l->text();
                else if (auto *e = qobject_cast<QLineEdit *>(w))
                    text = e->text();
                else if (auto *b = qobject_cast<QAbstractButton *>(w))
                    text = b->text();
                else if (auto *l = qobject_cast<QListWidget *>(w)) {
                    QStringList eintraege;
                    for (int i = 0; i < l->count(); ++i)
                        eintraege << l->item(i)->text();
                    text = eintraege.join(QStringLiteral(" | "));
                } else
                    text = w->windowTitle();
                line(QStringLiteral("FACT %1 enabled=%2 text=%3")
                         .arg(name)
                         .arg(w->isEnabled() ? 1 : 0)
                         .arg(text.simplified()));
                next();
            } else if (QAction *a = action(name)) {
                line(QStringLiteral("FACT %1 enabled=%2 text=%3")
                         .arg(name)
                         .arg(a->isEnabled() ? 1 : 0)
                         .arg(ohneKuerzel(a->text())));
                next();
            }
            return;
        }
        if (verb == QLatin1String("click") && !widget(name)) {
            if (QAction *a = action(name)) {
                line(QStringLiteral("CLICK ") + name);
                QTimer::singleShot(0, a, &QAction::trigger);
                next();
            }
            return;
        }
        QWidget *w = widget(name);
        if (!w)
            return;
        // A widget counts as standing once it has been visible for 400 ms.
        if (m_settled < 0)
            m_settled = m_stepTime.elapsed();
        if (m_stepTime.elapsed() - m_settled < 400)
            return;
        if (verb == QLatin1String("wait")) {
            next();
        } else if (verb == QLatin1String("shot")) {
            picture(w, rest);
            next();
        } else if (verb == QLatin1String("click")) {
            line(QStringLiteral("CLICK ") + name);
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                QTimer::singleShot(0, b, &QAbstractButton::click);
            next();
        } else if (verb == QLatin1String("text")) {
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                e->setFocus();
                e->setText(rest);
                Q_EMIT e->textEdited(rest);
                Q_EMIT e->editingFinished();
            } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable()) {
                c->setEditText(rest);
            }
            next();
        } else if (verb == QLatin1String("select")) {
            if (auto *t = qobject_cast<QTreeWidget *>(w)) {
                QTreeWidgetItem *item = nullptr;
                if (rest == QLatin1String("-"))
                    item = t->topLevelItem(0);
                else if (const auto f = t->findItems(rest, Qt::MatchExactly | Qt::MatchRecursive);
                         !f.isEmpty())
                    item = f.first();
                if (!item)
                    return;
                t->setCurrentItem(item);
                item->setSelected(true);
            } else if (auto *l = qobject_cast<QListWidget *>(w)) {
                const auto f = l->findItems(rest, Qt::MatchExactly);
                QListWidgetItem *item = rest == QLatin1String("-") ? l->item(0)
                                        : f.isEmpty()              ? nullptr
                                                                   : f.first();
                if (!item)
                    return;
                l->setCurrentItem(item);
            }
            line(QStringLiteral("SELECT %1 %2").arg(name, rest));
            next();
        } else if (verb == QLatin1String("close")) {
            QPointer<QWidget> fenster = w->window();
            QTimer::singleShot(0, fenster, [fenster] {
                if (fenster)
                    fenster->close();
            });
            next();
        } else {
            line(QStringLiteral("FAIL unknown step ") + step);
            next();
        }
    }

    QDir m_out;
    QFile m_report;
    QStringList m_steps;
    qsizetype m_step = 0;
    qint64 m_settled = -1;
    int m_boxes = 0;
    bool m_busy = false;
    QElapsedTimer m_stepTime;
    QSet<QWidget *> m_seen;
    QSet<QWidget *> m_seenBoxes;
};

void start()
{
    const QString plan = qEnvironmentVariable("SIDE_PROBE_PLAN");
    if (plan.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    new Probe(plan);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
