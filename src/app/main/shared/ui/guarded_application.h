#pragma once

// The application object of the suite's windowed programs.

#include <QApplication>

#include <exception>
#include <functional>

/**
 * An application whose event handlers cannot end the program with an error: what a handler
 * throws and does not catch goes to `OnHandlerError` (the exception, or null for anything not
 * derived from std::exception), and the event counts as not handled.
 */
class GuardedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    std::function<void(QObject *receiver, const std::exception *error)> OnHandlerError;

    bool notify(QObject *receiver, QEvent *event) override;
};
