// The reader watch through pcscd: the UID of a tag, the answers that give none, a tag taken
// away in the middle of the read, and the PC/SC service going and coming back.

#include "PcscProxy.h"
#include "PcscTestSupport.h"
#include "ReaderLock.h"
#include "TCardEmulator.h"
#include "TVirtualReader.h"
#include "un_FSLeserWacht.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray ContactlessAtr = QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A");

struct TTag
{
    QString Uid;
    bool Weg = false;
};

/** The watch's reports, collected in the main thread. */
class Beobachter
{
public:
    explicit Beobachter(ReaderWatch &watch)
        : m_gelesen(&watch, &ReaderWatch::TagRead), m_entfernt(&watch, &ReaderWatch::TagRemoved),
          m_liste(&watch, &ReaderWatch::ReaderListChanged)
    {
    }

    /** The UID of the next tag read (waiting up to 10 s); "<none>" when none came. */
    QString NaechsteUID()
    {
        if (m_gelesen.isEmpty() && !m_gelesen.wait(10000))
            return QStringLiteral("<none>");
        const QList<QVariant> l = m_gelesen.takeFirst();
        m_zusatz = l.at(3).value<TTagAttribute>();
        return l.at(2).toString();
    }
    /** The attributes reported with the last tag read. */
    const TTagAttribute &Zusatz() const { return m_zusatz; }
    bool Entfernt()
    {
        if (!m_entfernt.isEmpty() || m_entfernt.wait(10000)) {
            m_entfernt.clear();
            return true;
        }
        return false;
    }
    /** Waits for a reader list report with (or without) the watched reader. */
    bool Liste(bool mitLeser)
    {
        for (int i = 0; i < 100; ++i) {
            while (!m_liste.isEmpty()) {
                const QList<QVariant> l = m_liste.takeFirst();
                if ((l.at(1).toInt() >= 0) == mitLeser)
                    return true;
            }
            m_liste.wait(200);
        }
        return false;
    }

private:
    QSignalSpy m_gelesen;
    QSignalSpy m_entfernt;
    QSignalSpy m_liste;
    TTagAttribute m_zusatz{QStringLiteral("<none>"), {}, {}};
};

} // namespace

TEST(FSLeserWacht, TheWatchReadsTheUIDOfATagAndNoneFromBadAnswers)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TReaderLock halten;
    ReaderWatch watch(reader.ReaderName());
    Beobachter b(watch);
    watch.start();
    ASSERT_TRUE(b.Liste(true));

    struct TFall
    {
        const char *Name;
        QByteArray Uid; // empty with Antwort false: the card refuses GET DATA
        bool Antwort;
        std::uint16_t Status;
        bool Weg;
        const char *Erwartet;
    };
    const TFall faelle[] = {
        {"seven-byte UID", QByteArray::fromHex("04A1B2C3D4E5F6"), true, 0x9000, false,
         "04A1B2C3D4E5F6"},
        {"four-byte UID", QByteArray::fromHex("deadbeef"), true, 0x9000, false, "DEADBEEF"},
        {"no answer to GET DATA", {}, false, 0x9000, false, ""},
        {"wrong status word", QByteArray::fromHex("04A1B2C3"), true, 0x6A81, false, ""},
        {"empty UID", {}, true, 0x9000, false, ""},
        {"300-byte UID", QByteArray(300, '\x11'), true, 0x9000, false, ""},
        {"tag gone while read", QByteArray::fromHex("04A1B2C3"), true, 0x9000, true, ""},
        {"the next tag", QByteArray::fromHex("0102030405060708090A"), true, 0x9000, false,
         "0102030405060708090A"},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TCardEmulator tag;
        tag.SetAtr(ContactlessAtr);
        if (f.Antwort)
            tag.SetUid(f.Uid, f.Status);
        tag.SetDropOnGetData(f.Weg);
        ASSERT_TRUE(halten.Lege(tag));
        EXPECT_EQ(b.NaechsteUID(), QLatin1String(f.Erwartet));
        // The virtual reader supplies none of card type, vendor name and serial number
        // (SCARD_E_UNSUPPORTED_FEATURE): the panel's labels stay empty, the UID is read.
        EXPECT_EQ(b.Zusatz(), TTagAttribute());
        tag.Stop();
        EXPECT_TRUE(b.Entfernt());
    }
}

TEST(FSLeserWacht, TheWatchNoticesThePcscServiceGoingAndReadsTheNextTagAfterwards)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TReaderLock halten;
    ReaderWatch watch(reader.ReaderName());
    Beobachter b(watch);
    watch.start();
    ASSERT_TRUE(b.Liste(true));

    PcscProxy::Instance().Stop();
    EXPECT_TRUE(b.Liste(false));
    ASSERT_TRUE(PcscProxy::Instance().Start());
    EXPECT_TRUE(b.Liste(true));

    TCardEmulator tag;
    tag.SetAtr(ContactlessAtr);
    tag.SetUid(QByteArray::fromHex("04A1B2C3"));
    ASSERT_TRUE(halten.Lege(tag));
    EXPECT_EQ(b.NaechsteUID(), QStringLiteral("04A1B2C3"));
    tag.Stop();
    EXPECT_TRUE(b.Entfernt());
}

TEST(FSLeserWacht, TheReaderIsMatchedWithoutItsSlotNumbers)
{
    const QStringList leser{QStringLiteral("Virtual PCD 00 00"),
                            QStringLiteral("OMNIKEY CardMan 5x21-CL 00 01")};
    EXPECT_EQ(FSLeserIndex(leser, StandardFSLeser), 1);
    EXPECT_EQ(FSLeserIndex(leser, QStringLiteral("Virtual PCD 00 00")), 0);
    EXPECT_EQ(FSLeserIndex(leser, QStringLiteral("OMNIKEY CardMan 5x21 0")), -1);
    EXPECT_EQ(FSLeserIndex({}, StandardFSLeser), -1);
}
