#pragma once

// The guard around the event handlers of the components.

#include "DebugOutput.h"

#include <QApplication>
#include <QString>

#include <exception>

/**
 * Runs an event handler's work; nothing it raises leaves the handler (a failure is traced and
 * answered with a beep).
 */
template <typename Body> void Guarded(const char *where, Body &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("%1: %2").arg(QLatin1String(where), QString::fromUtf8(e.what())),
                 1);
        QApplication::beep();
    } catch (...) {
        DebugLog(QStringLiteral("%1: unknown failure").arg(QLatin1String(where)), 1);
        QApplication::beep();
    }
}
