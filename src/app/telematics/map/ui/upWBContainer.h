#pragma once
// The host of a web view inside a program window: the host's answers to the page (context
// menu, scroll bars, border, text selection, host style sheet) and the script bridge through
// which the page reaches the one program object it calls "external".

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TWebView;

/** Host container of one web view with its script bridge. */
class TWBContainer : public QObject
{
    Q_OBJECT

public:
    /** Attaches to the view; the view must exist and outlive the container. */
    explicit TWBContainer(TWebView *view, QObject *parent = nullptr);
    ~TWBContainer() override;

    /** The view's own popup menu instead of the page's default one (none when not set). */
    bool CustomContextMenu = false;
    QMenu *PopupMenu = nullptr;
    bool ScrollBars = true;
    /** Kept for the page's frame; a web view has no 3-D border of its own. */
    bool ThreeDBorder = true;
    bool TextSelection = true;
    /** CSS applied to every page the view loads. */
    QString HostStyleSheet;
    /** Puts the switches into effect for the pages loaded from now on. */
    void ApplySettings();

    /**
     * The object the page calls "external": registered on the page's web channel; its
     * invokable methods and properties are what the page can call (objects it returns are
     * wrapped by the channel in turn).
     */
    void SetExternal(QObject *external);
    TWebView *View() const { return m_view; }
    /** The view's widget. */
    QWidget *Browser() const;

    /** Runs a script in the page (commands arrive in order). */
    void ExecScript(const QString &text);
    /**
     * Processes events until done() or the time is up; true when done. Queries wait so for the
     * page's answer through the bridge.
     */
    static bool WaitFor(const std::function<bool()> &done, int timeoutMs);
    /** Scripts run so far (a figure for the window's status and the tests). */
    int ScriptCount() const { return m_scripts; }

private:
    TWebView *m_view;
    int m_scripts = 0;
};
