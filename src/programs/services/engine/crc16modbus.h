#pragma once

#include <QByteArrayView>

/**
 * CRC-16/MODBUS: reflected polynomial 0xA001 (x^16 + x^15 + x^2 + 1), initial value 0xFFFF, no
 * final inversion (Modbus over serial line, V1.02, section 6.2.2). The check value of "123456789"
 * is 0x4B37.
 */
quint16 Crc16Modbus(QByteArrayView data, quint16 crc = 0xFFFF);
