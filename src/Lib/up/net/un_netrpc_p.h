#pragma once

// Private helpers of the remote-call reader.

#include <QByteArray>

/**
 * The bytes a named character reference stands for: the HTML 4 names of the Latin-1
 * characters, "nbsp" as a plain blank, "lt", "gt", "amp" and "quot"; any other name as written,
 * "&", name and ";".
 */
QByteArray NetRPCEntityBytes(const QByteArray &name);
