#pragma once

// The numbered messages of the mail sender.

#include <QString>

#include <initializer_list>

/** Message numbers NE/001 to NE/012. */
enum : int {
    NE001NoConnect = 1,
    NE002NoGreeting = 2,
    NE003UnknownReply = 3,
    NE004NoSenderReply = 4,
    NE005NoRecipientReply = 5,
    NE006NoTextReply = 6,
    NE007NotConfirmed = 7,
    NE008NoQuitReply = 8,
    NE009UnknownQuitReply = 9,
    NE010NoRecipient = 10,
    NE011NoGreetingReply = 11,
    NE012Exception = 12,
};

/**
 * The message in the current language with its "%s" and "%d" filled in order from args
 * (numbers already as text).
 */
QString NetErrorText(int code, std::initializer_list<QString> args = {});
