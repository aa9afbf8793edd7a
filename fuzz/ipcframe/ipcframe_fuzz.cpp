// Feeds arbitrary bytes to an inter-process call endpoint as if a partner had sent them: frame
// headers, parameter bodies, sessions, nested calls and the session-number exchange.
#include "DebugOutput.h"
#include "tu_rpcbasis.h"
#include "tu_rpcchannel.h"
#include "tu_rpcframes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

/** The partner's bytes come from the fuzzer; what the endpoint writes is dropped. */
class TMemoryChannel final : public TRpcChannel
{
public:
    TMemoryChannel(const std::uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(static_cast<qint64>(size))
    {
    }
    bool Write(const QByteArray &) override { return !m_closed; }
    bool Read(char *data, qint64 count, int) override
    {
        if (m_closed || count > m_size - m_pos)
            return false;
        std::memcpy(data, m_data + m_pos, static_cast<size_t>(count));
        m_pos += count;
        return true;
    }
    qint64 Peek(char *data, qint64 count) override
    {
        const qint64 n = m_closed ? 0 : std::min(count, m_size - m_pos);
        std::memcpy(data, m_data + m_pos, static_cast<size_t>(n));
        return n;
    }
    qint64 BytesAvailable() const override { return m_closed ? 0 : m_size - m_pos; }
    bool IsOpen() const override { return !m_closed && m_pos < m_size; }
    /** Everything the partner sends is there from the start. */
    bool CanReceive() const override { return false; }
    void Close() override { m_closed = true; }

private:
    const char *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_closed = false;
};

/** Serves every procedure by reading and answering its parameters in every type. */
class TFuzzEndpoint final : public TRemoteProcedureCall
{
protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (!session)
            return false;
        for (const auto &param : session->GetParams()) {
            (void)param->AsBoolean();
            (void)param->AsString();
            (void)param->AsInteger();
            (void)param->AsWord();
            (void)param->AsDouble();
            if (auto *bytes = static_cast<unsigned char *>(param->AsStruct())) {
                for (qint32 k = 0; k < param->GetStructSize(); ++k)
                    bytes[k] ^= 0x5A;
            }
            param->SetInteger(1);
            param->SetString(QStringLiteral("x"));
        }
        (void)session->ParamByName(QStringLiteral("RESULT"));
        if (procName.startsWith(QLatin1String("NEST"))) {
            // A call back into the partner inside the call; its answer is read from the input.
            const auto inner = NewSession();
            inner->SetProcName(QStringLiteral("INNER"));
            qint32 value = 7;
            QString text;
            unsigned char block[4] = {};
            inner->AddParamInteger(QStringLiteral("AVALUE"), &value, true);
            inner->AddParamString(QStringLiteral("ATEXT"), &text, true);
            inner->AddParamStruct(QStringLiteral("ASTRUCT"), block, true, sizeof block);
            return CallProcedure(inner.get());
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    DebugOutput::SetSystemSink([](const QString &) {}); // damaged input is the normal case here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    // The pure decoders on the first bytes.
    TRpcFrameHeader header;
    RpcDecodeHeader(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), header);
    TRpcParamBody body;
    RpcDecodeParamBody(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), body);

    // The whole reader, once in each role (a child takes session-number answers).
    for (const quint8 role : {RpcRoleParent, RpcRoleChild}) {
        TFuzzEndpoint endpoint;
        endpoint.SetRole(role);
        endpoint.SetQuitOnEndServer(false);
        endpoint.SetChannel(std::make_unique<TMemoryChannel>(data, size));
        endpoint.ProcessPendingFrames();
    }
    QCoreApplication::removePostedEvents(nullptr);
    return 0;
}
