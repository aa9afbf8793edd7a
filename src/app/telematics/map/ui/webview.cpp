#include "webview.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMutex>

#include <optional>

namespace {

using InterfaceFunction = int (*)();
using CreateFunction = TWebView *(*)(QWidget *);

QMutex moduleLock;
QString moduleFolder;
/** Once loaded, the module stays: its views may live to the process's end. */
CreateFunction moduleCreate = nullptr;

/**
 * While it lives, the web engine's notes that it would rather be set up before the application
 * object are not passed on: loading it later is what the module is for.
 */
class LateEngineNotes
{
public:
    LateEngineNotes() { previous = qInstallMessageHandler(&LateEngineNotes::filter); }
    ~LateEngineNotes() { qInstallMessageHandler(previous); }
    LateEngineNotes(const LateEngineNotes &) = delete;
    LateEngineNotes &operator=(const LateEngineNotes &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && (text.contains(QLatin1String("AA_ShareOpenGLContexts")) ||
                                     text.contains(QLatin1String("initialize() called"))))
            return;
        if (previous)
            previous(type, context, text);
    }
    static inline QtMessageHandler previous = nullptr;
};

/** Loads the module of the folder; the create function, or nullptr with the reason. */
CreateFunction loadModule(const QString &folder, QString *error)
{
    // An absolute name: only the module folder is searched, no library path.
    QLibrary library(QDir(folder).absoluteFilePath(QLatin1String(kWebViewModuleName)));
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    const auto version =
        reinterpret_cast<InterfaceFunction>(library.resolve(kWebViewInterfaceExport));
    const auto create = reinterpret_cast<CreateFunction>(library.resolve(kWebViewCreateExport));
    if (!version || !create) {
        *error = QStringLiteral("%1: not a web view module").arg(library.fileName());
        library.unload();
        return nullptr;
    }
    if (version() != kWebViewInterface) {
        *error = QStringLiteral("%1: web view interface %2, %3 needed")
                     .arg(library.fileName())
                     .arg(version())
                     .arg(kWebViewInterface);
        library.unload();
        return nullptr;
    }
    return create; // QLibrary's destructor leaves the module loaded
}

} // namespace

void SetWebViewModuleFolder(const QString &folder)
{
    const QMutexLocker locker(&moduleLock);
    moduleFolder = folder;
}

TWebView *CreateWebView(QWidget *parent, QString *error)
{
    CreateFunction create = nullptr;
    QString reason;
    bool first = false;
    {
        const QMutexLocker locker(&moduleLock);
        first = !moduleCreate;
        if (!moduleCreate) {
            // A module that could not be loaded is tried again with the next view.
            const QString folder =
                moduleFolder.isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolder;
            const LateEngineNotes notes;
            moduleCreate = loadModule(folder, &reason);
        }
        create = moduleCreate;
    }
    if (!create) {
        if (error)
            *error = reason;
        return nullptr;
    }
    std::optional<LateEngineNotes> notes;
    if (first)
        notes.emplace(); // the first view sets the engine up
    TWebView *view = create(parent);
    notes.reset();
    if (!view && error)
        *error = QStringLiteral("the web view cannot be made");
    return view;
}
