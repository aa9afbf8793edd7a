#pragma once

// Texts with "%s" placeholders filled in order.

#include <QString>
#include <QStringList>

/** The text with each "%s" replaced by the next argument; placeholders beyond them stay. */
QString FillPercentS(QString text, const QStringList &args);
