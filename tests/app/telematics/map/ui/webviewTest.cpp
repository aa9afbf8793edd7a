// The web view of the map windows comes from a module loaded with the first web map: the windows'
// library does not bring the web engine into a process, a window whose module is missing works
// on without a map and says why, and the module of the build makes a working view.
#include "webview.h"
#include "fo_TelematikBase.h"
#include "message_answers.h"
#include "upHvbMap.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

bool webEngineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true; // cannot tell: the check fails
    return maps.readAll().contains("libQt6WebEngineCore");
}

/** A session whose settings choose the web map. */
WindowSession webMapSession()
{
    WindowSession session;
    session.RecSystemEinstellungen.MapKind = 1;
    return session;
}

/** Opens the window (made with webMapSession()) and waits for its map to be made or refused. */
void openWithWebMap(TfoTelematikBase &form, int &inits)
{
    form.SetMapSettings(MapPage::TMapSettings{});
    form.OnMapInit = [&](TfoTelematikBase *) { ++inits; };
    form.resize(600, 400);
    form.show();
    form.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(inits > 0, 10000);
}

} // namespace

TEST(WebViewModule, TheWebEngineComesWithTheFirstWebMapOnly)
{
    EXPECT_FALSE(webEngineInProcess()) << "the windows' library brings the web engine along";

    // Without the module: no map, one message naming the module, the engine still not loaded.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetWebViewModuleFolder(empty.path());
    {
        TestKit::MessageAnswers answers;
        TfoTelematikBase form(webMapSession());
        int inits = 0;
        openWithWebMap(form, inits);
        EXPECT_EQ(form.Map(), nullptr);
        EXPECT_FALSE(form.MapReady());
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().front().startsWith(
            QStringLiteral("Die Karte kann nicht angezeigt werden: ")));
        EXPECT_TRUE(answers.texts().front().contains(QLatin1String(kWebViewModuleName)));
    }
    EXPECT_FALSE(webEngineInProcess());

    // The build's module: a view in the panel, deleted with its owner; now the engine is in.
    // The engine's sandbox refuses the superuser: the module switches it off for the superuser
    // only (the test runs as root in CI), and the view comes up all the same.
    const bool sandboxOffBefore = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    SetWebViewModuleFolder(QStringLiteral(DROVANA_MODULE_DIR));
    QWidget panel;
    QString error;
    std::unique_ptr<TWebView> view(CreateWebView(&panel, &error));
    ASSERT_NE(view, nullptr) << error.toStdString();
    if (!sandboxOffBefore)
        EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0);
    EXPECT_TRUE(webEngineInProcess());
    QPointer<QWidget> widget = view->Widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &panel);
    EXPECT_TRUE(widget->inherits("QWebEngineView"));
    view.reset();
    EXPECT_TRUE(widget.isNull());
    SetWebViewModuleFolder(QString());
}
