// The main window and the windows it opens on the import, archive and holiday roads, left
// standing: their size and minimum size stay where they settled, as on a user's screen where
// such a window may stand for hours.
#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

struct Sizes
{
    QString className;
    QSize size, minimum;           // after the window settled
    QSize laterSize, laterMinimum; // after it stood
};

/** Lets the event loop run for the given time, as it runs under an idle window. */
void RunFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

Sizes Observe(QWidget &w)
{
    RunFor(300);
    Sizes s{QString::fromLatin1(w.metaObject()->className()), w.size(), w.minimumSize(), {}, {}};
    RunFor(1500);
    s.laterSize = w.size();
    s.laterMinimum = w.minimumSize();
    return s;
}

} // namespace

// Each window can also be made as narrow as the 800-pixel screen of the offscreen platform.
TEST_F(MainWindowTest, WindowsKeepTheirSizeWhileTheyStand)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    w.show();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    {
        SCOPED_TRACE("main window");
        const Sizes s = Observe(w);
        EXPECT_EQ(s.laterSize, s.size);
        EXPECT_EQ(s.laterMinimum, s.minimum);
    }
    const char *const entries[] = {"acDatenFKDatei", "acDatenFEDatei",
                                   "acAnzeigeFKArchivUebersicht", "acAnzeigeFEArchivUebersicht",
                                   "mmExtrasFeiertage"};
    for (const char *entry : entries) {
        SCOPED_TRACE(entry);
        std::optional<Sizes> sizes;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == &w || sizes)
                return;
            watcher.stop();
            // Outside this slot: a timer does not fire again while its slot runs.
            QTimer::singleShot(0, m, [m, &sizes] {
                sizes = Observe(*m);
                m->close();
            });
        });
        watcher.start(50);
        QAction *a = w.Aktion(QLatin1String(entry));
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_TRUE(sizes.has_value()) << "the entry opened no window";
        EXPECT_EQ(sizes->laterSize, sizes->size) << sizes->className.toStdString();
        EXPECT_EQ(sizes->laterMinimum, sizes->minimum) << sizes->className.toStdString();
        EXPECT_LE(sizes->minimum.width(), screen.width()) << sizes->className.toStdString();
    }
}
