#include "webview.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

namespace {

class EngineWebView final : public TWebView
{
public:
    explicit EngineWebView(QWidget *parent)
        : m_view(new QWebEngineView(parent)), m_channel(new QWebChannel(m_view))
    {
        m_view->page()->setWebChannel(m_channel);
    }

    ~EngineWebView() override
    {
        // The parent may have deleted the view already.
        if (m_view) {
            m_view->page()->setWebChannel(nullptr);
            delete m_view.data();
        }
    }

    QWidget *Widget() override { return m_view; }

    void SetChannelObject(const QString &name, QObject *object) override
    {
        if (!m_view)
            return;
        if (QObject *old = m_channel->registeredObjects().value(name))
            m_channel->deregisterObject(old);
        if (object)
            m_channel->registerObject(name, object);
    }

    void SetDocumentReadyScript(const QString &name, const QString &source) override
    {
        if (!m_view)
            return;
        QWebEngineScriptCollection &scripts = m_view->page()->scripts();
        for (const QWebEngineScript &old : scripts.find(name))
            scripts.remove(old);
        if (source.isEmpty())
            return;
        QWebEngineScript script;
        script.setName(name);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setSourceCode(source);
        scripts.insert(script);
    }

    void RunJavaScript(const QString &script) override
    {
        if (m_view)
            m_view->page()->runJavaScript(script);
    }

    void AllowLocalFileAccess() override
    {
        if (!m_view)
            return;
        QWebEngineSettings *s = m_view->page()->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    }

    void Load(const QUrl &url) override
    {
        if (m_view)
            m_view->load(url);
    }

private:
    QPointer<QWebEngineView> m_view;
    QWebChannel *m_channel;
};

/**
 * The engine shares one OpenGL context with the application, made before its first view. A
 * program that links the engine has it made at its start; loaded later, the module makes it
 * here, once.
 */
void setUpEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The engine's sandbox refuses the superuser and ends the whole program; run as the
    // superuser, the engine starts without it (read when the engine starts, after this).
    // Any other user keeps the sandbox.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int drovanaWebViewInterface()
{
    return kWebViewInterface;
}

extern "C" __attribute__((visibility("default"))) TWebView *drovanaCreateWebView(QWidget *parent)
{
    setUpEngine();
    return new EngineWebView(parent);
}
