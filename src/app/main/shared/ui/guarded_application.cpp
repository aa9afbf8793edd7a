/*
 * Wraps Qt's central event delivery in a catch-all, so an exception stops here instead of
 * unwinding through the event loop.
 */
#include "guarded_application.h"

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (OnHandlerError)
            OnHandlerError(receiver, &e);
    } catch (...) {
        if (OnHandlerError)
            OnHandlerError(receiver, nullptr);
    }
    return false;
}
