#pragma once
// The web view of the map windows behind a small interface. The web engine and the libraries it
// brings are loaded with the module that implements the interface when the first web view is
// made, not when a program starts.

#include <QString>

class QObject;
class QUrl;
class QWidget;

/** One web view with its script bridge; deleting it deletes its widget. */
class TWebView
{
public:
    virtual ~TWebView() = default;

    /** The view's widget, a child of the parent it was made in. */
    virtual QWidget *Widget() = 0;
    /** The object the page reaches under the name through its web channel; none with nullptr. */
    virtual void SetChannelObject(const QString &name, QObject *object) = 0;
    /** A script run in the page's own world when each document is ready; empty removes it. */
    virtual void SetDocumentReadyScript(const QString &name, const QString &source) = 0;
    virtual void RunJavaScript(const QString &script) = 0;
    /** Local pages may load other local files and remote addresses (a map's tiles). */
    virtual void AllowLocalFileAccess() = 0;
    virtual void Load(const QUrl &url) = 0;
};

/** Changes whenever TWebView changes: a module of another interface is refused. */
inline constexpr int kWebViewInterface = 1;

/** The module's file name without folder, and its two C exports. */
inline constexpr char kWebViewModuleName[] = "drovana_webview";
inline constexpr char kWebViewInterfaceExport[] = "drovanaWebViewInterface";
inline constexpr char kWebViewCreateExport[] = "drovanaCreateWebView";

/**
 * A web view in the parent. The module is loaded on the first call from the module folder and
 * stays loaded; nullptr with a reason in error when it is missing, of another interface or its
 * view cannot be made.
 */
TWebView *CreateWebView(QWidget *parent, QString *error = nullptr);

/** The folder the module is loaded from: the program's own folder unless one is set here. */
void SetWebViewModuleFolder(const QString &folder);
