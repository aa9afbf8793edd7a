#pragma once

// The watch on the contactless reader: a thread of its own that follows the PC/SC reader list
// and the chosen reader, reads the UID of every tag laid on it and reports only through
// queued signals.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

/** The reader the program watches unless the settings name another. */
inline const QString StandardFSLeser = QStringLiteral("OMNIKEY CardMan 5x21-CL 0");

/** The reader name of the settings file ([DROVANA_FS] Kartenleser), else StandardFSLeser. */
QString FSLeserEinstellung();

/**
 * The index of the reader to watch in the list: the first whose name is the wanted one, both
 * compared without the slot numbers PC/SC appends; -1 when none is.
 */
int FSLeserIndex(const QStringList &leser, const QString &gewuenscht);

/**
 * The UID of a Get Data answer (class FF, instruction CA): the bytes before the status word as
 * upper-case hexadecimal, two digits per byte. Empty unless the status word is 90 00 and the
 * UID has 1 to 10 bytes (the longest ISO/IEC 14443 UID, and what column RFID holds).
 */
QString UIDAusAntwort(const QByteArray &antwort);

/**
 * What the reader tells of a tag besides ATR and UID: the card type and the reader's vendor
 * name and vendor serial number, each empty where the reader supplies none.
 */
struct TTagAttribute
{
    QString Kartentyp;
    QString Name;
    QString Seriennr;

    bool operator==(const TTagAttribute &) const = default;
};

/** The ICC type (one byte, PC/SC's type per ATR) as its number; empty without it. */
QString KartentypAusAttribut(const QByteArray &attribut);

/**
 * A text attribute (vendor name, serial number): the bytes before the first NUL, read as
 * Latin-1, control characters left out, trimmed, at most 64 characters.
 */
QString TextAusAttribut(const QByteArray &attribut);

/**
 * The reader watch. It runs until stopped; without PC/SC or the wanted reader it tries again
 * every second, so a reader (or the PC/SC service) that goes away and comes back is noticed.
 */
class ReaderWatch final : public QThread
{
    Q_OBJECT

public:
    explicit ReaderWatch(const QString &leser, QObject *parent = nullptr);
    ~ReaderWatch() override;

    /** Ends the thread and waits for it. */
    void Stop();

Q_SIGNALS:
    /** The readers present and the index of the watched one (-1 none). */
    void ReaderListChanged(const QStringList &leser, int index);
    /**
     * A tag was laid on the watched reader: its ATR, UID (empty when unreadable) and the
     * attributes the reader supplies.
     */
    void TagRead(const QString &leser, const QByteArray &atr, const QString &uid,
                 const TTagAttribute &zusatz);
    /** The tag was taken away (or the reader went). */
    void TagRemoved();

protected:
    void run() override;

private:
    bool Warte(int ms) const;

    QString m_leser;
    std::atomic<bool> m_stop{false};
};

Q_DECLARE_METATYPE(TTagAttribute)
