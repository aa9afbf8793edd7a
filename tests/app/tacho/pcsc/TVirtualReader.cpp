#include "TVirtualReader.h"

#include "TestSupport.h"
#include "pcsctypes.h"
#include "un_CTApi.h"

#include <QLibrary>

#include <chrono>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TVirtualReader::TVirtualReader()
{
    const auto config = TestSupport::ServerConfig("DROVANA_TEST_PCSC");
    m_ReaderName = config.value(QStringLiteral("reader"));
    m_Port = config.value(QStringLiteral("port"), QStringLiteral("35963")).toInt();
}

TVirtualReader::~TVirtualReader()
{
    Remove();
}

QString TVirtualReader::Insert(TCardEmulator &card)
{
    Remove();
    m_LockFile = ::open("/tmp/drovana-vpcd.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_LockFile < 0 || ::flock(m_LockFile, LOCK_EX) != 0)
        return QStringLiteral("cannot lock /tmp/drovana-vpcd.lock");
    // A card left by someone else's test is gone first.
    const QString empty = WaitForState(PCSC::SCARD_STATE_EMPTY, 10000);
    if (!empty.isEmpty())
        return QStringLiteral("reader not empty: ") + empty;
    if (!card.Start(std::uint16_t(m_Port), 20000))
        return QStringLiteral("virtual reader on port %1 did not take the card").arg(m_Port);
    m_Card = &card;
    return WaitForState(PCSC::SCARD_STATE_PRESENT, 10000);
}

void TVirtualReader::Remove()
{
    if (m_Card) {
        m_Card->Stop();
        m_Card = nullptr;
        WaitForState(PCSC::SCARD_STATE_EMPTY, 10000);
    }
    if (m_LockFile >= 0) {
        ::flock(m_LockFile, LOCK_UN);
        ::close(m_LockFile);
        m_LockFile = -1;
    }
}

QString TVirtualReader::WaitForState(unsigned long wanted, int timeoutMs) const
{
    using namespace PCSC;
    QLibrary library(TCTApi::LibraryName());
    if (!library.load())
        return library.errorString();
    const auto establish =
        reinterpret_cast<FnSCardEstablishContext>(library.resolve("SCardEstablishContext"));
    const auto release =
        reinterpret_cast<FnSCardReleaseContext>(library.resolve("SCardReleaseContext"));
    const auto change =
        reinterpret_cast<FnSCardGetStatusChange>(library.resolve("SCardGetStatusChange"));
    if (!establish || !release || !change)
        return QStringLiteral("pcsc-lite lacks SCardGetStatusChange");
    SCARDCONTEXT context = 0;
    if (establish(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return QStringLiteral("no PC/SC context");
    const QByteArray name = m_ReaderName.toUtf8();
    SCARD_READERSTATE state;
    state.szReader = name.constData();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    QString error = QStringLiteral("timeout waiting for reader state 0x%1").arg(wanted, 0, 16);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const LONG r = change(context, 200, &state, 1);
        if (r != SCARD_S_SUCCESS && r != SCARD_E_TIMEOUT) {
            error = TCTApi::FehlerText(std::int32_t(r));
            break;
        }
        if (r == SCARD_S_SUCCESS)
            state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
        if (state.dwCurrentState & wanted) {
            error.clear();
            break;
        }
    }
    release(context);
    return error;
}
