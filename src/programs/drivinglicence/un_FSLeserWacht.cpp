/*
 * Follows one contactless reader on a thread of its own and turns PC/SC state changes into
 * signals. The outer loop of run renews the PC/SC context, reads the reader list and picks the
 * reader by name; the inner loop waits for changes on it until the list changes or a call fails. A
 * newly laid tag is read once, its raw bytes go through the small parsing functions, and the
 * result leaves by TagRead. The atomic stop flag ends both loops.
 */
#include "un_FSLeserWacht.h"

#include "settings_file.h"
#include "settings_logic.h"
#include "un_CTApi.h"

#include <QByteArray>

#include <chrono>
#include <vector>

QString FSLeserEinstellung()
{
    const QString wert =
        ReadIniString(QStringLiteral("DROVANA_FS"), QStringLiteral("Kartenleser"), QString());
    return wert.trimmed().isEmpty() ? StandardFSLeser : wert.trimmed();
}

int FSLeserIndex(const QStringList &leser, const QString &gewuenscht)
{
    // An exact name anywhere in the list wins over a looser match before it.
    for (int i = 0; i < leser.size(); ++i)
        if (leser.at(i) == gewuenscht)
            return i;
    // The match has to hold in both directions; one name accepting the other is not enough.
    for (int i = 0; i < leser.size(); ++i)
        if (IstUnterstuetzterKartenleser(leser.at(i), {gewuenscht}) &&
            IstUnterstuetzterKartenleser(gewuenscht, {leser.at(i)}))
            return i;
    return -1;
}

QString UIDAusAntwort(const QByteArray &antwort)
{
    // One to ten UID bytes plus two status bytes: 04 A1 B2 C3 90 00 has six bytes and gives
    // "04A1B2C3".
    if (antwort.size() < 3 || antwort.size() > 12)
        return QString();
    // char may be signed, where 0x90 reads as -112, so the byte is compared as quint8.
    if (quint8(antwort.at(antwort.size() - 2)) != 0x90 || antwort.at(antwort.size() - 1) != 0)
        return QString();
    return QString::fromLatin1(antwort.left(antwort.size() - 2).toHex().toUpper());
}

QString KartentypAusAttribut(const QByteArray &attribut)
{
    return attribut.isEmpty() ? QString() : QString::number(quint8(attribut.at(0)));
}

QString TextAusAttribut(const QByteArray &attribut)
{
    const qsizetype ende = attribut.indexOf('\0');
    QString text;
    for (const char c : attribut.left(ende < 0 ? attribut.size() : ende))
        if (quint8(c) >= 0x20 && quint8(c) != 0x7F && !(quint8(c) >= 0x80 && quint8(c) < 0xA0))
            text.append(QChar(quint8(c)));
    return text.trimmed().left(64);
}

ReaderWatch::ReaderWatch(const QString &leser, QObject *parent) : QThread(parent), m_leser(leser) {}

ReaderWatch::~ReaderWatch()
{
    // A QThread must not be destroyed while it still runs.
    Stop();
}

void ReaderWatch::Stop()
{
    // An idle watch sees the flag after at most about 250 ms, the status timeout below. Nothing
    // resets it, so a stopped watch cannot be started again.
    m_stop = true;
    wait();
}

bool ReaderWatch::Warte(int ms) const
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Sleeps in slices of 20 ms so that a stop cuts the wait short.
    while (!m_stop && std::chrono::steady_clock::now() < ende)
        QThread::msleep(20);
    return !m_stop;
}

void ReaderWatch::run()
{
    using namespace PCSC;
    // The watch owns its PC/SC object: nothing of it is shared with the main thread.
    TCTApi api;
    QStringList gemeldet;
    // No list gives the index -2, so the first report goes out even for an empty list with index
    // -1.
    int gemeldeterIndex = -2;
    bool liegt = false;
    const auto melde = [&](const QStringList &leser, int index) {
        if (leser != gemeldet || index != gemeldeterIndex) {
            gemeldet = leser;
            gemeldeterIndex = index;
            Q_EMIT ReaderListChanged(leser, index);
        }
    };
    const auto weg = [&] {
        if (liegt) {
            liegt = false;
            Q_EMIT TagRemoved();
        }
    };
    while (!m_stop) {
        api.SetActive(false);
        api.SetActive(true);
        if (!api.Active()) {
            weg();
            melde({}, -1);
            Warte(1000);
            continue;
        }
        const QStringList leser = api.ReaderList();
        const int index = FSLeserIndex(leser, m_leser);
        melde(leser, index);
        // The state entries only point at the bytes of name and pnp, so both must live as long as
        // states.
        const QByteArray name = index >= 0 ? leser.at(index).toUtf8() : QByteArray();
        const QByteArray pnp = QByteArrayLiteral("\\\\?PnP?\\Notification");
        std::vector<SCARD_READERSTATE> states(index >= 0 ? 2 : 1);
        states[0].szReader = pnp.constData();
        // The high word holds the number of readers already known, 0x00020000 for two, so a
        // differing count is reported as a change.
        states[0].dwCurrentState = DWORD(leser.size()) << 16;
        if (index >= 0) {
            states[1].szReader = name.constData();
            // With this state the first call returns the real one at once, so a tag already lying
            // there is noticed.
            states[1].dwCurrentState = SCARD_STATE_UNAWARE;
        } else {
            weg();
        }
        // Follows the reader until the list changes or PC/SC fails; then the list is read anew.
        while (!m_stop) {
            const LONG r = api.GetStatusChange(states.data(), DWORD(states.size()), 250);
            if (r == SCARD_E_TIMEOUT)
                continue;
            if (r != SCARD_S_SUCCESS) {
                weg();
                Warte(index >= 0 ? 200 : 1000);
                break;
            }
            // liegt is kept on this way out, so a tag that stays on the reader is not reported
            // again after the new list.
            if (states[0].dwEventState & SCARD_STATE_CHANGED)
                break; // a reader came or went
            if (index < 0)
                continue;
            SCARD_READERSTATE &s = states[1];
            const DWORD ereignis = s.dwEventState;
            // The next call then waits for a change from the state just seen.
            s.dwCurrentState = ereignis & ~SCARD_STATE_CHANGED;
            if (ereignis & (SCARD_STATE_UNKNOWN | 0x0008 /* unavailable */)) {
                weg();
                break;
            }
            const bool jetzt = (ereignis & SCARD_STATE_PRESENT) != 0;
            if (jetzt && !liegt) {
                liegt = true;
                const QByteArray atr(reinterpret_cast<const char *>(s.rgbAtr),
                                     qsizetype(std::min<DWORD>(s.cbAtr, MAX_ATR_SIZE)));
                // The tag settles before it is read.
                if (!Warte(100))
                    break;
                QString uid;
                TTagAttribute zusatz;
                // When connecting or reading fails, TagRead still goes out, with the ATR and an
                // empty UID.
                if (api.ConnectReader(index + 1) == 0) {
                    zusatz.Kartentyp =
                        KartentypAusAttribut(api.GetAttrib(SCARD_ATTR_ICC_TYPE_PER_ATR));
                    zusatz.Name = TextAusAttribut(api.GetAttrib(SCARD_ATTR_VENDOR_NAME));
                    zusatz.Seriennr =
                        TextAusAttribut(api.GetAttrib(SCARD_ATTR_VENDOR_IFD_SERIAL_NO));
                    QByteArray antwort;
                    if (api.Transmit(QByteArray::fromHex("FFCA000000"), antwort,
                                     TCTApi::ResponseCapacity) == 0)
                        uid = UIDAusAntwort(antwort);
                    api.DisconnectReader();
                }
                Q_EMIT TagRead(QString::fromUtf8(name), atr, uid, zusatz);
            } else if (!jetzt && liegt) {
                weg();
            }
        }
    }
    api.SetActive(false);
    // A tag still lying there at the stop is reported as removed.
    weg();
}
