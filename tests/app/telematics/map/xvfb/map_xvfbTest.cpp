// The web map and the base form of the map windows on an X server of the test's own, through
// the probe program: pixels of the drawn track, the page's callbacks and the map's creation.
#include "TestSupport.h"
#include "XServer.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** Runs the probe on its own display; its facts by key. */
QMap<QString, QString> Probe(const QStringList &arguments, QString *output)
{
    QMap<QString, QString> facts;
    XServer x;
    if (x.Display.isEmpty())
        return facts;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.Display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // As the superuser (CI) the map module itself runs the engine without its sandbox.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.insert(QStringLiteral("HOME"), dir.path());
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    const bool form = arguments.value(0) == QLatin1String("form");
    probe.start(form ? QStringLiteral(TELEMATICS_FORM_PROBE) : QStringLiteral(TELEMATICS_MAP_PROBE),
                QStringList{file} + arguments);
    probe.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(probe.readAll());
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (!line.startsWith(QLatin1String("FACT ")))
                continue;
            const int blank = line.indexOf(QLatin1Char(' '), 5);
            facts.insert(line.mid(5, blank - 5), blank < 0 ? QString() : line.mid(blank + 1));
        }
    return facts;
}

bool HaveX()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

} // namespace

TEST(HvbMapOnX, TrackArrowsMarkerKeepSetsAndCallbacks)
{
    if (!HaveX()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    QString output;
    const auto f = Probe({QStringLiteral("map")}, &output);
    ASSERT_EQ(f.value(QStringLiteral("ready")), QStringLiteral("true"))
        << output.right(3000).toStdString();
    ASSERT_EQ(f.value(QStringLiteral("done")), QStringLiteral("1"))
        << output.right(3000).toStdString();
    // The page's console carries no script error, although the map was asked and moved before
    // the page had made it (the engine writes the console's messages as "js: ...").
    EXPECT_FALSE(output.contains(QLatin1String("js: Uncaught"))) << output.toStdString();
    EXPECT_GT(f.value(QStringLiteral("tile_requests")).toInt(), 0) << "tiles from the local server";
    // The host's switches of the map page: no scroll bars, the view's default context menu.
    EXPECT_EQ(f.value(QStringLiteral("page_overflow")), QStringLiteral("hidden"));
    EXPECT_EQ(f.value(QStringLiteral("context_menu_policy")),
              QString::number(int(Qt::DefaultContextMenu)));

    // One track, drawn in its colour along its points.
    EXPECT_EQ(f.value(QStringLiteral("tracks")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("lines")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("track_probes_hit")), QStringLiteral("5"));
    EXPECT_EQ(f.value(QStringLiteral("beside_track_clear")), QStringLiteral("true"));
    // An arrow about every 50 pixels, plus the two at the ends.
    const double pixels = f.value(QStringLiteral("track_pixels")).toDouble();
    const int arrows = f.value(QStringLiteral("arrows")).toInt();
    ASSERT_GT(pixels, 200);
    EXPECT_GE(arrows, int(pixels / 50 * 0.7) + 1) << pixels;
    EXPECT_LE(arrows, int(pixels / 50 * 1.3) + 3) << pixels;

    // A hundred marker positions within one tick: one move, to the last position.
    EXPECT_EQ(f.value(QStringLiteral("marker_name")), QStringLiteral("PositionMarker"));
    EXPECT_EQ(f.value(QStringLiteral("marker_moves")), QStringLiteral("1"));
    EXPECT_NEAR(f.value(QStringLiteral("marker_lat")).toDouble(), 50.1 + 99 * 0.0001, 1e-9);
    // The marker shows its picture (64 pixels) and its shadow (64 + 64 / 2), not the shadow
    // alone.
    EXPECT_EQ(f.value(QStringLiteral("marker_icon_width")), QStringLiteral("64"))
        << f.value(QStringLiteral("marker_icon_src")).toStdString();
    EXPECT_EQ(f.value(QStringLiteral("marker_shadow_width")), QStringLiteral("96"));

    // Keep-sets: lines and arrows go with ClearTrack, the two markers stay; keeping plain
    // markers only hides the position marker.
    const int markersBefore = f.value(QStringLiteral("markers_before")).toInt();
    EXPECT_EQ(markersBefore, arrows + 2);
    EXPECT_EQ(f.value(QStringLiteral("after_cleartrack_lines")), QStringLiteral("0"));
    EXPECT_EQ(f.value(QStringLiteral("after_cleartrack_markers")), QStringLiteral("2"));
    EXPECT_EQ(f.value(QStringLiteral("after_keep1_marker_shown")), QStringLiteral("false"));
    EXPECT_EQ(f.value(QStringLiteral("after_keep1_markers")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("marker_name_again")), QStringLiteral("PositionMarker"));
    EXPECT_EQ(f.value(QStringLiteral("other_marker")), QStringLiteral("Other"));

    // The page's zoom and info-window callbacks reach the map's events.
    EXPECT_GE(f.value(QStringLiteral("zoom_end_events")).toInt(), 1);
    EXPECT_EQ(f.value(QStringLiteral("zoom_step")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("info_opened")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("info_closed")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("info_unknown_overlay")), QStringLiteral("false"));

    // 1,000 points reach the page, decoded to their positions. The time it took is printed as a
    // figure, not checked: a loaded or two-core machine draws slower, which is no fault.
    EXPECT_EQ(f.value(QStringLiteral("polyline_points")), QStringLiteral("1000"));
    EXPECT_NEAR(f.value(QStringLiteral("polyline_last_lat")).toDouble(), 50.0 + 999 * 0.0002, 2e-5);
    std::printf("[ FIGURE ] 1000 track points sent and drawn: %s ms\n",
                qPrintable(f.value(QStringLiteral("polyline_ms"))));
}

TEST(TfoTelematikBaseOnX, MapCreatedOnceInItsTimeWindow)
{
    if (!HaveX())
        GTEST_SKIP() << "Xvfb is not installed";
    const struct
    {
        const char *kind;
        bool web;
    } kinds[] = {{"1", true}, {"5", false}, {"4", false}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        QString output;
        const auto f = Probe({QStringLiteral("form"), QString::fromLatin1(k.kind)}, &output);
        ASSERT_EQ(f.value(QStringLiteral("done")), QStringLiteral("1"))
            << output.right(3000).toStdString();
        EXPECT_FALSE(output.contains(QLatin1String("js: Uncaught"))) << output.toStdString();
        EXPECT_EQ(f.value(QStringLiteral("dialogs_on_top_while_open")), QStringLiteral("true"));
        EXPECT_EQ(f.value(QStringLiteral("dialogs_on_top_after")), QStringLiteral("false"));
        EXPECT_EQ(f.value(QStringLiteral("map_inits")), QStringLiteral("1"));
        const int after = f.value(QStringLiteral("created_after_ms")).toInt();
        EXPECT_GE(after, 200);
        EXPECT_LT(after, 1300) << "1199 ms and the timer's own latency";
        EXPECT_EQ(f.value(QStringLiteral("map_ready")), QStringLiteral("true"));
        EXPECT_EQ(f.value(QStringLiteral("web_map")),
                  k.web ? QStringLiteral("true") : QStringLiteral("false"));
        EXPECT_EQ(f.value(QStringLiteral("message_panel")), QStringLiteral("false"));
        EXPECT_EQ(f.value(QStringLiteral("maps_created")), QStringLiteral("1"));
        // The web engine comes into the process with the first web map, not before.
        EXPECT_EQ(f.value(QStringLiteral("engine_before_map")), QStringLiteral("false"));
        EXPECT_EQ(f.value(QStringLiteral("engine_after_map")),
                  k.web ? QStringLiteral("true") : QStringLiteral("false"));
        // The centre stays within the pixel the map library rounds its view to.
        if (k.web)
            EXPECT_LE(f.value(QStringLiteral("centre_moved_m")).toDouble(),
                      f.value(QStringLiteral("meters_per_pixel")).toDouble());
    }
}

TEST(TfoTelematikBaseOnX, NonModalWindowWaitsForTheReleaseOfItsMap)
{
    if (!HaveX())
        GTEST_SKIP() << "Xvfb is not installed";
    QString output;
    const auto f =
        Probe({QStringLiteral("form"), QStringLiteral("5"), QStringLiteral("deferred")}, &output);
    ASSERT_EQ(f.value(QStringLiteral("done")), QStringLiteral("1")) << output.toStdString();
    EXPECT_EQ(f.value(QStringLiteral("maps_while_deferred")), QStringLiteral("0"));
    EXPECT_EQ(f.value(QStringLiteral("map_inits")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("maps_created")), QStringLiteral("1"));
}
