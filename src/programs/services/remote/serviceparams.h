#pragma once

// Helpers of the service procedures for the parameters of one call.

#include "tu_rpcbasis.h"

#include <QByteArray>

/** The bytes of a structure parameter (empty when the call lacks it). */
inline QByteArray StructBytes(const TRemoteProcedureCall_Params &param)
{
    const void *data = param.AsStruct();
    if (!data || param.GetStructSize() <= 0)
        return {};
    return QByteArray(static_cast<const char *>(data), param.GetStructSize());
}

/** Writes bytes back into a var structure parameter, never past its end. */
inline void StoreStruct(TRemoteProcedureCall_Params &param, const QByteArray &bytes)
{
    void *data = param.AsStruct();
    if (!data)
        return;
    const qsizetype count = std::min<qsizetype>(bytes.size(), param.GetStructSize());
    std::copy_n(bytes.constData(), count, static_cast<char *>(data));
}
