#include "upWBContainer.h"

#include "webview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QWidget>

TWBContainer::TWBContainer(TWebView *view, QObject *parent) : QObject(parent), m_view(view)
{
    Q_ASSERT(view);
    ApplySettings();
}

TWBContainer::~TWBContainer()
{
    if (m_view)
        m_view->SetChannelObject(QStringLiteral("external"), nullptr);
}

QWidget *TWBContainer::Browser() const
{
    return m_view->Widget();
}

void TWBContainer::ApplySettings()
{
    QWidget *browser = Browser();
    if (!CustomContextMenu) {
        browser->setContextMenuPolicy(Qt::DefaultContextMenu);
    } else if (PopupMenu) {
        browser->setContextMenuPolicy(Qt::CustomContextMenu);
        disconnect(browser, &QWidget::customContextMenuRequested, this, nullptr);
        connect(browser, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
            if (PopupMenu)
                PopupMenu->popup(Browser()->mapToGlobal(at));
        });
    } else {
        browser->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    QString css = HostStyleSheet;
    if (!ScrollBars)
        css += QStringLiteral(" html, body { overflow: hidden; }");
    if (!TextSelection)
        css += QStringLiteral(" * { user-select: none; }");
    if (css.trimmed().isEmpty()) {
        m_view->SetDocumentReadyScript(QStringLiteral("HostStyleSheet"), QString());
        return;
    }
    QString literal = css;
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"));
    m_view->SetDocumentReadyScript(
        QStringLiteral("HostStyleSheet"),
        QStringLiteral("(function(){var s=document.createElement('style');"
                       "s.textContent=`%1`;document.head.appendChild(s);})();")
            .arg(literal));
}

void TWBContainer::SetExternal(QObject *external)
{
    m_view->SetChannelObject(QStringLiteral("external"), external);
}

void TWBContainer::ExecScript(const QString &text)
{
    ++m_scripts;
    m_view->RunJavaScript(text);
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
