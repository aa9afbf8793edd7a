#include "upWBContainer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

TWBContainer::TWBContainer(QWebEngineView *browser, QObject *parent)
    : QObject(parent), m_browser(browser), m_channel(new QWebChannel(this))
{
    Q_ASSERT(browser);
    m_browser->page()->setWebChannel(m_channel);
    ApplySettings();
}

TWBContainer::~TWBContainer()
{
    if (m_browser && m_browser->page())
        m_browser->page()->setWebChannel(nullptr);
}

void TWBContainer::ApplySettings()
{
    if (!CustomContextMenu) {
        m_browser->setContextMenuPolicy(Qt::DefaultContextMenu);
    } else if (PopupMenu) {
        m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
        disconnect(m_browser, &QWidget::customContextMenuRequested, this, nullptr);
        connect(m_browser, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
            if (PopupMenu)
                PopupMenu->popup(m_browser->mapToGlobal(at));
        });
    } else {
        m_browser->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    QString css = HostStyleSheet;
    if (!ScrollBars)
        css += QStringLiteral(" html, body { overflow: hidden; }");
    if (!TextSelection)
        css += QStringLiteral(" * { user-select: none; }");
    QWebEngineScriptCollection &scripts = m_browser->page()->scripts();
    for (const QWebEngineScript &old : scripts.find(QStringLiteral("HostStyleSheet")))
        scripts.remove(old);
    if (css.trimmed().isEmpty())
        return;
    QWebEngineScript script;
    script.setName(QStringLiteral("HostStyleSheet"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::MainWorld);
    QString literal = css;
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"));
    script.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');"
                                        "s.textContent=`%1`;document.head.appendChild(s);})();")
                             .arg(literal));
    scripts.insert(script);
}

void TWBContainer::SetExternal(QObject *external)
{
    for (QObject *old : m_channel->registeredObjects())
        m_channel->deregisterObject(old);
    if (external)
        m_channel->registerObject(QStringLiteral("external"), external);
}

void TWBContainer::ExecScript(const QString &text)
{
    ++m_scripts;
    m_browser->page()->runJavaScript(text);
}

bool TWBContainer::WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
