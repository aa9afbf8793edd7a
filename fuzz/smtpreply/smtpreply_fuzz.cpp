// Feeds arbitrary bytes to the mail sender's reply reader as a server's replies: the bytes come
// in receive calls whose sizes the input chooses, and every reply read is taken apart.
#include "upnet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    size_t pos = 0;
    // Replies until the input is used up: each receive takes as many bytes as the next input
    // byte says (0 stands for a receive that timed out).
    for (int reply = 0; reply < 64 && pos < size; ++reply) {
        QByteArray text;
        TNetSendEMail::CollectReply(
            [&](char *buffer, int capacity) -> int {
                if (pos >= size)
                    return 0;
                const int wanted = data[pos++];
                if (wanted == 0)
                    return -1;
                const int n = int(std::min<size_t>({size_t(wanted), size - pos, size_t(capacity)}));
                std::memcpy(buffer, data + pos, size_t(n));
                pos += size_t(n);
                return n;
            },
            text);
        QByteArray rest;
        (void)TNetSendEMail::ReplyCode(text, &rest);
        (void)TNetSendEMail::ReplyComplete(text);
        (void)TNetSendEMail::HeaderValue(QString::fromLatin1(text));
        (void)TNetSendEMail::BracketAddress(QString::fromLatin1(rest));
        QByteArray out;
        bool lineStart = true;
        TNetSendEMail::EscapeText(text.constData(), text.size(), lineStart, out);
    }
    return 0;
}
