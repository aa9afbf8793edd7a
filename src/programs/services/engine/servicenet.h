#pragma once

#include <QString>

/** Four decimal numbers below 256 separated by three dots. */
bool IsDottedIPv4(const QString &text);
/** A port given as a number or as a service name; 0 when it is neither. */
quint16 ResolveServicePort(const QString &text);
