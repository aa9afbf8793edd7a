// Feeds arbitrary bytes to the FTP client's readers: the first line is a list format, the rest
// a server's text taken as reply lines, a passive-mode reply, a listing and counted data.
#include "upftp_parse.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QString format = QString::fromLatin1(firstEnd < 0 ? QByteArray() : bytes.left(firstEnd));
    const QByteArray text = firstEnd < 0 ? bytes : bytes.mid(firstEnd + 1);
    for (const QByteArray &line : text.split('\n')) {
        const QString l = QString::fromLatin1(line);
        (void)ZerlegeAntwort(l);
        QString host;
        quint16 port = 0;
        (void)ParsePassiveReply(l, &host, &port);
        (void)ListFormatForSystem(l);
    }
    (void)ParseListing(text, format);
    (void)ParseListing(text, {});
    FtpCounters counters;
    counters.SetPattern(format);
    counters.Add(text);
    return 0;
}
