#pragma once

#include <QString>

#include <cstdint>

/**
 * "(" + the code without its sign + ")" + the system's message text for that code (an errno
 * value here), with no blank in between; an unknown code gives an empty message.
 */
QString ErrorCodeText(std::int32_t code);

/** ErrorCodeText of the calling thread's last system error (errno). */
QString LastErrorText();
