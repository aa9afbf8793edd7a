// Feeds arbitrary bytes to the download-station reply reader as one received reply frame; the
// input's own CRC rarely matches, so a second pass repairs it to reach the status handling.
#include "crc16modbus.h"
#include "updsctrl.h"

#include <QtEndian>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray reply;
    QString text;
    (void)THDSCtrl::DecodeReply(frame, &reply, &text);
    if (frame.size() >= 18) {
        const int length = qFromLittleEndian<quint16>(frame.constData() + 14);
        const qsizetype total = 16 + qsizetype(length) + 2;
        if (length <= 1024 && frame.size() >= total) {
            const quint16 crc = Crc16Modbus(QByteArrayView(frame).first(total - 2));
            frame[total - 2] = static_cast<char>(crc & 0xFF);
            frame[total - 1] = static_cast<char>(crc >> 8);
            (void)THDSCtrl::DecodeReply(frame, &reply, &text);
        }
    }
    return 0;
}
