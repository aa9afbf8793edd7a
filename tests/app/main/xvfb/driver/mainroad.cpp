// The main road of a new user: the database of the first start, the one-time password, an own
// password, the card file and the vehicle-unit file through their import windows and archiving,
// the archive overviews, the check run, the week protocol printed to a PDF file and the end
// through the menu.
#include "driver_kit.h"

#include "roads.h"

namespace E2e {
namespace {

// Drives the application's windows through one complete user session as a chain of small steps.
// BuildRoad lays the steps out in order: main window, card import, vehicle-unit import, then the
// archive overviews, the check run and the week protocol unless the plan skips them, and the exit.
// A step is a lambda with a time limit that returns false while its window or widgets are not
// ready and true once its work is done. Steps find their widgets by object name each time they
// run, and share the m_settled timer where a state has to last across calls.
class MainRoad final : public Driver
{
public:
    using Driver::Driver;

private:
    void CheckRun()
    {
        // The lambdas below capture this name by value, so they do not depend on this function's
        // locals still being alive when they run.
        const QString window = QStringLiteral("foAZPruefungFahrer");
        Part(QStringLiteral("check open"), 5000,
             [this] { return Trigger(QStringLiteral("acAnzeigeFKAZUPruefung")); });
        WaitWindow(window, QStringLiteral("09-pruefung-auswahl"));
        Then(QStringLiteral("check selection"), 5000, [this, window] {
            QWidget *w = Window(window);
            auto *date = Child<QCheckBox>(w, QStringLiteral("cbDatum"));
            auto *strict = Child<QCheckBox>(w, QStringLiteral("cbOhneToleranz"));
            if (!date || !strict)
                return false;
            // A click toggles the box, so it is sent only when the box is still clear; clicking
            // one that is already ticked would switch the option off.
            if (!date->isChecked())
                Click(date);
            if (!strict->isChecked())
                Click(strict);
            SetDate(w, "edDatumVon", Plan(QStringLiteral("checkFrom")));
            SetDate(w, "edDatumBis", Plan(QStringLiteral("checkTo")));
            return true;
        });
        Wait(800);
        Then(QStringLiteral("check start"), 5000, [this, window] {
            QWidget *w = Window(window);
            // The dates are read back from the widgets rather than from the plan, so the facts
            // show what the form holds when the check starts. A field that is not a QDateEdit is
            // passed over without failing the step.
            for (const char *name : {"edDatumVon", "edDatumBis"})
                if (auto *e = Child<QDateEdit>(w, QString::fromLatin1(name)))
                    Fact(window + QLatin1Char('.') + QString::fromLatin1(name),
                         e->date().toString(Qt::ISODate));
            auto *check = Child<QPushButton>(w, QStringLiteral("bbPruefen"));
            if (!check || !check->isEnabled())
                return false;
            Click(check);
            return true;
        });
        Then(QStringLiteral("check results"), 60000, [this, window] {
            QWidget *w = Window(window);
            if (!w || QApplication::activeModalWidget() != w)
                return false; // the progress window is up
            auto *results = Child<QAbstractItemView>(w, QStringLiteral("sgVerstoesse"));
            auto *pages = Child<QTabWidget>(w, QStringLiteral("rcDaten"));
            // Row 0 holds the column titles, as the search for "Hinweis" below relies on, so a
            // list with fewer than two rows has no result yet.
            if (!results || !results->model() || results->model()->rowCount() < 2)
                return false;
            // The first call that finds results starts the timer and returns false; later calls do
            // the same until 1000 ms have passed. With calls at 0, 400, 800 and 1200 ms, the
            // fourth one goes on to report.
            if (!m_settled.isValid())
                m_settled.start();
            if (m_settled.elapsed() < 1000)
                return false;
            // Invalidating makes the isValid test above start a fresh measurement the next time
            // the timer is used.
            m_settled.invalidate();
            if (pages)
                Fact(window + QStringLiteral(".page"), pages->tabText(pages->currentIndex()));
            if (auto *count = Child<QLabel>(w, QStringLiteral("laAnzahl")))
                Fact(window + QStringLiteral(".count"), count->text());
            ReportGrid(QStringLiteral("verstoesse"), results);
            // Where the column of the result's text stands in the list's viewport.
            QAbstractItemModel *m = results->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->index(0, c).data().toString() != QLatin1String("Hinweis"))
                    continue;
                // visualRect answers in viewport coordinates, so cell and viewport sizes compare
                // directly: "420,0 300x20 in 800x400" means the column ends at 720 and fits within
                // the 800 pixels.
                const QRect cell = results->visualRect(m->index(0, c));
                Fact(window + QStringLiteral(".hinweis"), QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                              .arg(cell.x())
                                                              .arg(cell.y())
                                                              .arg(cell.width())
                                                              .arg(cell.height())
                                                              .arg(results->viewport()->width())
                                                              .arg(results->viewport()->height()));
            }
            return true;
        });
        WaitWindow(window, QStringLiteral("10-pruefung-ergebnis"));
        CloseWindow(window);
    }

    /** A date field of either kind: Qt's own date edit or the component library's edit. */
    void BuildRoad() override
    {
        Part(QStringLiteral("main window"), 60000, [this] {
            QWidget *main = Window(QStringLiteral("TfoDROVANAMain"));
            // Any open modal window, not just a particular one, holds the road back here, since it
            // would block input to the main window.
            if (!main || QApplication::activeModalWidget())
                return false;
            Fact(QStringLiteral("main.title"), main->windowTitle());
            if (auto *menu = main->findChild<QMenuBar *>())
                for (QAction *a : menu->actions())
                    Report(QStringLiteral("TOPMENU %1").arg(a->text()));
            return true;
        });
        WaitWindow(QStringLiteral("TfoDROVANAMain"), QStringLiteral("05-hauptfenster"));
        // toInt gives 0 when the plan's "hold" is empty or not a number, the same value the
        // vehicle-unit import passes outright.
        ImportRoad(QStringLiteral("card"), QStringLiteral("acDatenFKDatei"),
                   QStringLiteral("foImportFKDatei"), Plan(QStringLiteral("card")),
                   QStringLiteral("06-dateiimport-fahrerkarte"),
                   Plan(QStringLiteral("hold")).toInt());
        ImportRoad(QStringLiteral("vu"), QStringLiteral("acDatenFEDatei"),
                   QStringLiteral("foImportFEDatei"), Plan(QStringLiteral("vu")),
                   QStringLiteral("07-dateiimport-fahrzeugeinheit"), 0);
        // The skip tests run while the road is being built, so a skipped section adds none of its
        // steps.
        if (!Skipped(QStringLiteral("overview"))) {
            ArchiveOverview(QStringLiteral("cardarchive"),
                            QStringLiteral("acAnzeigeFKArchivUebersicht"),
                            Plan(QStringLiteral("cardMonth")),
                            QStringLiteral("08-archivuebersicht-fahrerkarte"));
            ArchiveOverview(QStringLiteral("vuarchive"),
                            QStringLiteral("acAnzeigeFEArchivUebersicht"),
                            Plan(QStringLiteral("vuMonth")),
                            QStringLiteral("08-archivuebersicht-fahrzeugeinheit"));
        }
        if (!Skipped(QStringLiteral("check")))
            CheckRun();
        if (!Skipped(QStringLiteral("week")))
            WeekProtocol();
        Exit();
    }
};

} // namespace

// MainRoad is local to this file, so other code creates it through this function and receives it
// as a plain Driver pointer, allocated with new.
Driver *NewMainRoad(const QString &plan)
{
    return new MainRoad(plan);
}

} // namespace E2e
