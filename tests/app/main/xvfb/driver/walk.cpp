// The second half of the main program, walked as a user on a desktop: the card and the
// vehicle-unit file archived first, then the parts the plan's "parts" names: backup and restore,
// a chart disc scanned and evaluated, a GPS file on the map, the master data, the protocols
// printed to PDF files, and every entry of the main window's menus opened once.
#include "driver_kit.h"

#include "roads.h"

#include <QMenu>

namespace E2e {
namespace {

class Walk final : public Driver
{
public:
    using Driver::Driver;

private:
    bool Walks(const QString &part) const
    {
        return Plan(QStringLiteral("parts")).split(QLatin1Char(',')).contains(part);
    }

    /** Where a window stands on the screen: the report's "frame" of it. */
    static QString Geometry(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    /** Notes a window wholly on the screen or not, and the texts its default size cuts. */
    void Inspect(const QString &entry, QWidget *w)
    {
        QScreen *screen = w->screen();
        const QRect frame = Frame(w);
        const QRect room = screen ? screen->geometry() : QRect();
        Report(QStringLiteral("WINDOW %1 %2 %3 %4")
                   .arg(entry, w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                        Geometry(frame)));
        if (!room.contains(frame))
            Report(QStringLiteral("OFFSCREEN %1 %2 %3 screen %4")
                       .arg(entry, w->objectName(), Geometry(frame), Geometry(room)));
        // A text wider than its control at the window's default size is cut.
        const auto cut = [&](QWidget *c, const QString &text) {
            Report(QStringLiteral("CUT %1 %2 %3 \"%4\" %5<%6")
                       .arg(entry, w->objectName(), c->objectName(), Flat(text))
                       .arg(c->width())
                       .arg(c->sizeHint().width()));
        };
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(w) || l->wordWrap() || l->text().isEmpty() ||
                l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                continue;
            if (l->sizeHint().width() > l->width())
                cut(l, l->text());
        }
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(w) || b->text().isEmpty() ||
                b->metaObject()->className() == QByteArray("QToolButton"))
                continue;
            if (b->sizeHint().width() > b->width() + 1)
                cut(b, WithoutAmpersand(b->text()));
        }
    }

    // ---- every entry of the main window's menus ---------------------------------------------

    struct Entry
    {
        QPointer<QAction> action;
        QString name, path;
    };
    enum class Phase { Trigger, Open, Settle, Close };

    /** The entries of a menu and its submenus, with their path of captions. */
    void CollectEntries(QMenu *menu, const QString &path)
    {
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
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu *>(w) && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup && w->objectName() != QLatin1String("TfoDROVANAMain"))
                r << w;
        return r;
    }

    void MenuEntries()
    {
        Part(QStringLiteral("menus collect"), 5000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            auto *bar = main ? main->findChild<QMenuBar *>() : nullptr;
            if (!bar || QApplication::activeModalWidget())
                return false;
            for (QAction *top : bar->actions())
                if (top->menu())
                    CollectEntries(top->menu(), WithoutAmpersand(top->text()));
            // The end is the last part of the walk; a user switch leaves the session last.
            std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry &e) {
                return e.name != QLatin1String("mmBenutzerWechsel");
            });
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
        if (m_entry >= m_entries.size())
            return true;
        Entry &e = m_entries[m_entry];
        const QString id = QStringLiteral("%1").arg(m_entry + 1, 3, 10, QLatin1Char('0'));
        const auto next = [this] {
            ++m_entry;
            m_phase = Phase::Trigger;
            m_entryWindows.clear();
        };
        switch (m_phase) {
        case Phase::Trigger: {
            // Only the main window is open between two entries.
            if (QApplication::activeModalWidget() || !OpenWindows().isEmpty()) {
                if (!m_entryClock.isValid())
                    m_entryClock.start();
                if (m_entryClock.elapsed() > 15000) {
                    QStringList open;
                    for (QWidget *w : OpenWindows())
                        open << w->objectName();
                    Report(QStringLiteral("LEFTOPEN %1").arg(open.join(QLatin1Char(' '))));
                    for (QWidget *w : OpenWindows())
                        Later([w = QPointer<QWidget>(w)] {
                            if (w)
                                w->close();
                        });
                    m_entryClock.restart();
                }
                return false;
            }
            if (Plan(QStringLiteral("skipEntries")).split(QLatin1Char(',')).contains(e.name)) {
                Report(QStringLiteral("SKIPPED %1 %2 %3").arg(id, e.name, e.path));
                next();
                return false;
            }
            if (!e.action || !e.action->isVisible() || !e.action->isEnabled()) {
                Report(QStringLiteral("UNAVAILABLE %1 %2 %3")
                           .arg(id, e.name, e.path)
                           .append(e.action && !e.action->isVisible() ? QStringLiteral(" (hidden)")
                                                                      : QString()));
                next();
                return false;
            }
            Report(QStringLiteral("ENTRY %1 %2 %3").arg(id, e.name, e.path));
            m_entryClock.restart();
            m_phase = Phase::Open;
            QPointer<QAction> a = e.action;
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
            if (!open.isEmpty() && !message) {
                m_entryWindows.clear();
                for (QWidget *w : open)
                    m_entryWindows << w;
                m_settled.restart();
                m_phase = Phase::Settle;
                return false;
            }
            if (m_entryClock.elapsed() > 5000 && !message) {
                Report(QStringLiteral("NOWINDOW %1 %2").arg(id, e.name));
                next();
            }
            return false;
        }
        case Phase::Settle: {
            if (m_settled.elapsed() < 1200)
                return false;
            m_settled.invalidate();
            QWidget *top = QApplication::activeModalWidget();
            if (!top || top->objectName() == QLatin1String("TfoDROVANAMain")) {
                const QList<QWidget *> open = OpenWindows();
                top = open.isEmpty() ? nullptr : open.last();
            }
            if (!top) {
                Report(QStringLiteral("NOWINDOW %1 %2").arg(id, e.name));
                next();
                return false;
            }
            for (QWidget *w : OpenWindows())
                if (!m_entryWindows.contains(w))
                    m_entryWindows << w;
            Inspect(e.name, top);
            Shot(QStringLiteral("menu-%1-%2").arg(id, e.name), top);
            m_entryClock.restart();
            m_phase = Phase::Close;
            m_closeTries = 0;
            return false;
        }
        case Phase::Close: {
            QList<QWidget *> still;
            for (const QPointer<QWidget> &w : std::as_const(m_entryWindows))
                if (w && w->isVisible())
                    still << w;
            for (QWidget *w : OpenWindows())
                if (!still.contains(w))
                    still << w; // what closing one window opened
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
            if (target && QString::fromLatin1(target->metaObject()->className()) ==
                              QLatin1String("THMessageForm"))
                return false; // the driver answers it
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

    // ---- the walk ---------------------------------------------------------------------------

    void BuildRoad() override
    {
        Part(QStringLiteral("main window"), 60000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            if (!main || QApplication::activeModalWidget())
                return false;
            Fact(QStringLiteral("main.title"), main->windowTitle());
            Inspect(QStringLiteral("main"), main);
            return true;
        });
        WaitWindow(QStringLiteral("TfoDROVANAMain"), QStringLiteral("00-hauptfenster"));
        ImportRoad(QStringLiteral("card"), QStringLiteral("acDatenFKDatei"),
                   QStringLiteral("foImportFKDatei"), Plan(QStringLiteral("card")),
                   QStringLiteral("01-dateiimport-fahrerkarte"), 0);
        ImportRoad(QStringLiteral("vu"), QStringLiteral("acDatenFEDatei"),
                   QStringLiteral("foImportFEDatei"), Plan(QStringLiteral("vu")),
                   QStringLiteral("02-dateiimport-fahrzeugeinheit"), 0);
        if (Walks(QStringLiteral("protocols"))) {
            WeekProtocol();
            Protocol({QStringLiteral("day"), QStringLiteral("acAnzeigeFKTagesprotokoll"),
                      Plan(QStringLiteral("dayFrom")), Plan(QStringLiteral("dayTo")),
                      QStringLiteral("tagesprotokoll.pdf"),
                      QStringLiteral("51-tagesprotokoll-auswahl"),
                      QStringLiteral("52-tagesprotokoll-daten"),
                      QStringLiteral("53-druckvorschau-tagesprotokoll")});
        }
        if (Walks(QStringLiteral("menus")))
            MenuEntries();
        Exit();
    }

    std::vector<Entry> m_entries;
    std::size_t m_entry = 0;
    Phase m_phase = Phase::Trigger;
    QElapsedTimer m_entryClock;
    QList<QPointer<QWidget>> m_entryWindows;
    int m_closeTries = 0;
};

} // namespace

Driver *NewWalk(const QString &plan)
{
    return new Walk(plan);
}

} // namespace E2e
