#pragma once

// The conditional choice for every value type: the value for true or the value for false.

#include <QString>

#include <cstdint>

class QObject;

inline std::uint8_t IIfByte(bool c, std::uint8_t t, std::uint8_t f)
{
    return c ? t : f;
}
inline char IIfChar(bool c, char t, char f)
{
    return c ? t : f;
}
/** Alignment of a control (the Qt alignment flags). */
inline int IIfAlign(bool c, int t, int f)
{
    return c ? t : f;
}
/** Menu-break kind (0 none, 1 break, 2 bar break). */
inline std::uint8_t IIfMenuBreak(bool c, std::uint8_t t, std::uint8_t f)
{
    return c ? t : f;
}
inline std::int32_t IIfInt(bool c, std::int32_t t, std::int32_t f)
{
    return c ? t : f;
}
inline QObject *IIfObj(bool c, QObject *t, QObject *f)
{
    return c ? t : f;
}
inline std::int64_t IIfInt64(bool c, std::int64_t t, std::int64_t f)
{
    return c ? t : f;
}
inline double IIfFloat(bool c, double t, double f)
{
    return c ? t : f;
}
inline QString IIfStr(bool c, const QString &t, const QString &f)
{
    return c ? t : f;
}
