#pragma once

#include <QString>

#include <functional>

class QAbstractSocket;
class QEventLoop;

/** Four decimal numbers below 256 separated by three dots. */
bool IsDottedIPv4(const QString &text);
/** A port given as a number or as a service name; 0 when it is neither. */
quint16 ResolveServicePort(const QString &text);

/**
 * Lets the event loop run until `done` holds or `milliseconds` have passed, in turns of at most
 * `turnMs`; `wake` connects what ends a turn early. False when the time ran out.
 */
bool WaitWithEvents(const std::function<bool()> &done, int milliseconds, int turnMs,
                    const std::function<void(QEventLoop &)> &wake);
/** A turn of the wait ends when `socket` has data or changes its state. */
void WakeOnSocket(QEventLoop &loop, QAbstractSocket *socket);
