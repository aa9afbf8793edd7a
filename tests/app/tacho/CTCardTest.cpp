/*
 * Checks how a card object reads a file of tagged records, keeps them in fixed-size images, writes
 * them back, and walks the ring of daily activities; a second group reads the vehicle-unit
 * overview block on its own. Small helpers build the input bytes in big-endian order, so a test
 * can place a cut, an excess length or a bad pointer at a known offset. Results are judged through
 * the images, registered lengths, error codes and the bytes that saving produces. The tests share
 * no card object: each builds its own, and the order in which they run does not matter.
 */
#include "CardSampleFiles.h"
#include "un_CTCard.h"
#include "un_CTCardInfo.h"
#include "upByteReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace CardSampleFiles;

namespace {

// Returns what SaveToStream writes, so two states of a card can be compared as plain bytes. The
// check is an EXPECT because the ASSERT macros return without a value and cannot be used in a
// function that returns one.
QByteArray Saved(TCTCard &card)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(card.SaveToStream(out));
    return out.data();
}

// Each cast to char keeps the low eight bits of the shifted value, so the most significant byte
// comes first: 1577836800 is 0x5E0BE100 and becomes 5E 0B E1 00.
QByteArray Be32(std::uint32_t v)
{
    return QByteArray()
        .append(char(v >> 24))
        .append(char(v >> 16))
        .append(char(v >> 8))
        .append(char(v));
}

// The third argument makes leftJustified cut longer text as well as fill shorter text, so the
// result has exactly the given size and later fields keep their offsets. "B-XY 123" in 13 bytes
// gets five zero bytes.
QByteArray Padded(const QByteArray &text, int size)
{
    return text.leftJustified(size, '\0', true);
}

/** A driver FullCardNumber (Annex IB 2.73). */
QByteArray DriverCard(std::uint8_t nation, const QByteArray &number)
{
    // The field takes 18 bytes: type, nation, 14 for the number and two index characters. The
    // closing "01" reads back as replacement index "0" and renewal index "1", which
    // DropsThePrefixesWhenSaving checks.
    return QByteArray().append(char(1)).append(char(nation)) + Padded(number, 14) + "01";
}

/** A vehicle-unit overview block (the bytes after 76 01) with one lock and one control. */
QByteArray OverviewBlock()
{
    // The whole block is 750 bytes, and other tests cut it at fixed offsets: the current time
    // starts at 420 and the lock count stands at 491. Adding or resizing a field here moves those
    // offsets, so the cuts in RefusesABlockThatEndsEarly have to move with it.
    QByteArray b;
    b += QByteArray(194, 'M') + QByteArray(194, 'V');
    b += Padded("WDB9634031L123456", 17);
    b += char(0x0D); // registration nation D
    b += char(0x01); // code page
    b += Padded("B-XY 123", 13);
    b += Be32(1577836800); // current date-time 2020-01-01 00:00:00
    b += Be32(1577836800 - 86400 * 28);
    b += Be32(1577836800 - 60);
    b += char(0x11);              // card slots status
    b += Be32(1577836800 + 3600); // downloading time 01:00
    b += DriverCard(0x0D, "DF000012345678");
    b += char(1) + Padded("Spedition Muster", 35);
    b += char(1); // one company lock
    // The second time, the end of the lock, is zero. It has to read back as 0.0 and not as the day
    // on which the seconds count begins.
    b += Be32(1546300800) + Be32(0);
    b += char(1) + Padded("Lock GmbH", 35);
    b += char(1) + Padded("Hafenstr. 1", 35);
    // A company card number divides the same 18 bytes differently from a driver's: 13 characters
    // and three index characters instead of 14 and two. The reader therefore has to pick the split
    // by the card type in the first byte, here 4.
    b += QByteArray().append(char(4)).append(char(0x0D)) + Padded("COMP000000001", 13) + "101";
    b += char(1); // one control
    b += char(0x80) + Be32(1577840400) + DriverCard(0x0D, "DC000000000042") + Be32(1) + Be32(2);
    b += QByteArray(128, 'S');
    return b;
}

} // namespace

TEST(TCTCard, LoadsTheSampleDriverCardFile)
{
    TCTCard card;
    ASSERT_TRUE(card.LoadFromBytes(SampleCardFile(true), false));
    EXPECT_EQ(card.LastError(), 0);
    EXPECT_EQ(card.Kartentyp(), 1);
    EXPECT_EQ(card.RecordAnzahl(), 13 + 11);
    EXPECT_TRUE(card.HasSignatures());
    for (const SampleEFEntry &entry : SampleEFs) {
        SCOPED_TRACE(entry.Name);
        // A negative result means that the FID is unknown. The ASSERT stops the test before such a
        // value is used to look up an image or its capacity.
        const int ef = CardEFByFid(entry.Fid);
        ASSERT_GE(ef, 0);
        const QByteArray data = SampleEF(QString::fromLatin1(entry.Name));
        EXPECT_TRUE(card.DatenVorhanden(ef));
        // The comparison covers the bytes that were loaded and the loop below covers the rest up
        // to the capacity, so together they check the whole image.
        EXPECT_EQ(std::memcmp(card.Image(ef), data.constData(), std::size_t(data.size())), 0);
        // the rest of the image stays zero
        for (int i = int(data.size()); i < CardEFInfo(ef).Capacity; ++i)
            ASSERT_EQ(card.Image(ef)[i], 0) << i;
        // A negative SignaturIndex marks an EF that carries no signature. For the others the index
        // leads to the length registered at loading, which must be the length of the data and not
        // the capacity of the image.
        const int index = CardEFInfo(ef).SignaturIndex;
        if (index >= 0)
            EXPECT_EQ(card.Signaturen().SignedEFLength(index), data.size());
        EXPECT_EQ(card.SignaturVorhanden(ef), index >= 0);
    }
    EXPECT_FALSE(card.DatenVorhanden(efCardCertificate));
    // the structure lengths that EF 0501 gives are those of the sample files
    EXPECT_EQ(card.StructureLength(efEventsData), 1728);
    // The lengths are totals for the whole structure. Vehicles used, for example, is a 2-byte
    // pointer and 200 records of 31 bytes, 6202 in all, and the activity data includes the 4 bytes
    // of its two ring pointers.
    EXPECT_EQ(card.StructureLength(efFaultsData), 1152);
    EXPECT_EQ(card.StructureLength(efDriverActivityData), 13780);
    EXPECT_EQ(card.StructureLength(efVehiclesUsed), 6202);
    EXPECT_EQ(card.StructureLength(efPlaces), 1121);
}

TEST(TCTCard, SavesTheRecordsItLoadedByteForByte)
{
    for (const bool signatures : {false, true}) {
        SCOPED_TRACE(signatures);
        const QByteArray file = SampleCardFile(signatures);
        TCTCard card;
        ASSERT_TRUE(card.LoadFromBytes(file, false));
        // Equality of the whole file also fixes the order of the records and the length written
        // for each, beyond what a comparison of images would show.
        EXPECT_EQ(Saved(card), file);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("card.ddd"));
        ASSERT_TRUE(card.SaveToFile(path));
        TCTCard again;
        ASSERT_TRUE(again.LoadFromFile(path, false));
        EXPECT_EQ(Saved(again), file);
    }
}

TEST(TCTCard, DropsThePrefixesWhenSaving)
{
    const QByteArray records = SampleCardFile();
    // Both prefixes are present here: 76 01 with the overview block, then 76 06 before the card's
    // records. Saving gives back the records alone, while the overview stays readable from the
    // object.
    const QByteArray withOverview =
        QByteArray("\x76\x01", 2) + OverviewBlock() + QByteArray("\x76\x06", 2) + records;
    TCTCard card;
    ASSERT_TRUE(card.LoadFromBytes(withOverview, false));
    EXPECT_EQ(Saved(card), records);

    const TCTCardInfoDataOverview &o = card.Overview();
    EXPECT_TRUE(o.Geladen());
    EXPECT_EQ(o.MemberStateCertificate(), QByteArray(194, 'M'));
    EXPECT_EQ(o.VuCertificate(), QByteArray(194, 'V'));
    EXPECT_EQ(o.VehicleIdentificationNumber(), QStringLiteral("WDB9634031L123456"));
    EXPECT_EQ(o.VehicleRegistrationNation(), 0x0D);
    EXPECT_EQ(o.VehicleRegistrationNumber(), QStringLiteral("B-XY 123"));
    // Date-times are counted in days with 1970-01-01 as day 25569. 1577836800 seconds are 18262
    // days, which gives 43831.
    EXPECT_DOUBLE_EQ(o.CurrentDateTime(), 43831.0); // 01.01.2020 00:00
    EXPECT_DOUBLE_EQ(o.DownloadablePeriodBegin(), 43831.0 - 28);
    EXPECT_EQ(o.CardSlotsStatus(), 0x11);
    // One hour is 1/24 of a day, which a double cannot hold exactly, so this value is compared
    // with a tolerance while whole days are compared as equal.
    EXPECT_NEAR(o.DownloadingTime(), 43831.0 + 1.0 / 24, 1e-9);
    EXPECT_EQ(o.FullCardNumber().Kartentyp, 1);
    EXPECT_EQ(o.FullCardNumber().Nation, 0x0D);
    EXPECT_EQ(o.FullCardNumber().Nummer, QStringLiteral("DF000012345678"));
    EXPECT_EQ(o.FullCardNumber().Ersatzindex, QStringLiteral("0"));
    EXPECT_EQ(o.FullCardNumber().Erneuerungsindex, QStringLiteral("1"));
    EXPECT_EQ(o.CompanyOrWorkshopName(), QStringLiteral("Spedition Muster"));
    // The size is asserted before element 0 is used, because an index into an empty list would be
    // undefined behaviour and could end the whole test program.
    ASSERT_EQ(o.CompanyLocks().size(), 1u);
    EXPECT_DOUBLE_EQ(o.CompanyLocks()[0]->LockInTime, 43466.0); // 01.01.2019
    EXPECT_DOUBLE_EQ(o.CompanyLocks()[0]->LockOutTime, 0.0);
    EXPECT_EQ(o.CompanyLocks()[0]->CompanyAddress, QStringLiteral("Hafenstr. 1"));
    EXPECT_EQ(o.CompanyLocks()[0]->CompanyCardNumber.Nummer, QStringLiteral("COMP000000001"));
    EXPECT_EQ(o.CompanyLocks()[0]->CompanyCardNumber.Folgeindex, QStringLiteral("1"));
    ASSERT_EQ(o.ControlActivities().size(), 1u);
    EXPECT_EQ(o.ControlActivities()[0]->ControlType, 0x80);
    EXPECT_EQ(o.ControlActivities()[0]->ControlCardNumber.Nummer, QStringLiteral("DC000000000042"));
    EXPECT_EQ(o.Signature(), QByteArray(128, 'S'));

    // an overview block followed by no records loads as well
    TCTCard onlyOverview;
    EXPECT_TRUE(onlyOverview.LoadFromBytes(QByteArray("\x76\x01", 2) + OverviewBlock(), false));
    EXPECT_TRUE(onlyOverview.Overview().Geladen());
    EXPECT_EQ(onlyOverview.RecordAnzahl(), 0);
}

TEST(TCTCard, RefusesDamagedFiles)
{
    const QByteArray app = SampleEF(QStringLiteral("application_identification"));
    // A record is a 5-byte header, made of a two-byte FID, a type byte and a two-byte length,
    // followed by its data. The damaged files are made by cutting this layout, extending it or
    // changing one of its fields.
    const QByteArray good = Record(0x0501, 0, app);
    // The codes separate two kinds of refusal: record types 2 and 3 give FalscherSatztyp, while
    // cuts, stray bytes and FIDs that are not accepted give DateiLesen. The overview is cut at 500
    // of 750 bytes, inside its company lock. The last case declares 20 bytes for an image of 8 and
    // supplies 12, so the bytes beyond the capacity must be present even though they are not kept.
    const struct
    {
        const char *why;
        QByteArray file;
        std::int32_t code;
    } cases[] = {
        {"empty file", QByteArray(), CardFehler::DateiLesen},
        {"one byte", QByteArray(1, '\x05'), CardFehler::DateiLesen},
        {"stray byte after a record", good + QByteArray(1, '\x05'), CardFehler::DateiLesen},
        {"record header cut", good + QByteArray("\x05\x20\x00", 3), CardFehler::DateiLesen},
        {"record data cut", good.left(good.size() - 1), CardFehler::DateiLesen},
        {"overview cut", QByteArray("\x76\x01", 2) + OverviewBlock().left(500),
         CardFehler::DateiLesen},
        {"second-generation record type", Record(0x0501, 2, app), CardFehler::FalscherSatztyp},
        {"record type 3", good + Record(0x0520, 3, QByteArray(10, 'x')),
         CardFehler::FalscherSatztyp},
        {"sensor installation EF", good + Record(0x050B, 0, QByteArray(10, 'x')),
         CardFehler::DateiLesen},
        {"unknown FID", Record(0x1234, 0, QByteArray(3, 'x')), CardFehler::DateiLesen},
        {"long record cut in its skipped part",
         (Record(0x0005, 0, QByteArray(20, 'x'))).left(5 + 12), CardFehler::DateiLesen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCTCard card;
        EXPECT_FALSE(card.LoadFromBytes(c.file, false));
        EXPECT_EQ(card.LastError(), c.code);
    }
}

TEST(TCTCard, KeepsAtMostTheCapacity)
{
    // Data beyond an image's capacity is read past and dropped without failing the load. The
    // records that follow must still be found, which shows that the reader advances by the
    // declared length and not by the number of bytes it kept.
    const QByteArray longIc = QByteArray("ABCDEFGHIJKL"); // IC holds 8
    const QByteArray longSig = QByteArray(130, 'z');      // signatures hold 128
    const QByteArray longApp = SampleEF(QStringLiteral("application_identification")) + "XYZ";
    const QByteArray file = QByteArray("\x76\x06", 2) + Record(0x0005, 0, longIc) +
                            Record(0x0501, 0, longApp) + Record(0x0501, 1, longSig) +
                            Record(0x0507, 0, QByteArray(5, 'c'));
    TCTCard card;
    ASSERT_TRUE(card.LoadFromBytes(file, false));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(card.Image(efIC)), 8), "ABCDEFGH");
    EXPECT_EQ(card.Signaturen().SignedEFLength(0), 11); // capacity of EF 0501
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char *>(card.SignaturImage(efApplicationIdentification)),
                   128),
        QByteArray(128, 'z'));
    // a short record leaves the rest of the image zero and registers its own length
    EXPECT_EQ(card.Signaturen().SignedEFLength(11), 5);
    // Five bytes were stored, so index 5 is the first one that the record did not supply.
    EXPECT_EQ(card.Image(efCurrentUsage)[5], 0);

    // a driver card's EF 0501 is written with its 10 structural bytes, the short 0507 with 19
    const QByteArray saved = Saved(card);
    TCTCard reloaded;
    ASSERT_TRUE(reloaded.LoadFromBytes(saved, false));
    // The offset skips the first saved record, a 5-byte header and 8 bytes of IC data, and lands
    // on the header of EF 0501. Its length field is 0x000A although 11 bytes were registered at
    // loading. The explicit size 5 is needed because the literal contains zero bytes, at which a
    // plain conversion would stop.
    EXPECT_EQ(saved.mid(5 + 8, 5), QByteArray("\x05\x01\x00\x00\x0A", 5));
    // Saving writes the full length of the EF and not the length that was loaded, so the 5-byte
    // record comes back as 19 bytes, the added ones being zero.
    EXPECT_EQ(reloaded.Signaturen().SignedEFLength(11), 19);
}

TEST(TCTCard, EveryLoadStartsFromZeroedImagesOfItsOwn)
{
    // A card object loaded before, then given a file with shorter records: what the first file
    // left beyond them is gone; a second object beside them never sees another's bytes.
    const QByteArray shortFile = QByteArray("\x76\x06", 2) +
                                 Record(0x0504, 0, QByteArray(6, '\x11')) +
                                 Record(0x0504, 1, QByteArray(3, '\x22'));
    TCTCard used;
    ASSERT_TRUE(used.LoadFromBytes(SampleCardFile(true), false));
    // The write bypasses the loader, so a reset that cleared only the parts filled by an earlier
    // load could miss it. The next load must remove it too.
    used.Image(efPlaces)[0] = 0x5A; // written through the image itself
    ASSERT_TRUE(used.LoadFromBytes(shortFile, false));
    TCTCard fresh;
    ASSERT_TRUE(fresh.LoadFromBytes(shortFile, false));
    // This object is never loaded, yet its images must already have their full capacity and be
    // zero, because Image() may be used before a load.
    TCTCard untouched;
    for (TCTCard *card : {&used, &fresh, &untouched}) {
        for (int ef = 0; ef < efAnzahl; ++ef) {
            SCOPED_TRACE(CardEFInfo(ef).Name);
            const QByteArray &image = card->ImageBytes(ef);
            ASSERT_EQ(image.size(), CardEFInfo(ef).Capacity);
            // Only the two loaded objects hold data, and only in the activity EF: six bytes of
            // 0x11 in the image and three of 0x22 in the signature. At every other position all
            // three objects must read zero.
            const bool loaded = card != &untouched && ef == efDriverActivityData;
            for (int i = 0; i < image.size(); ++i)
                ASSERT_EQ(image[i], loaded && i < 6 ? '\x11' : '\0') << i;
            const QByteArray &signature = card->SignaturBytes(ef);
            ASSERT_EQ(signature.size(), CardSignaturLaenge);
            for (int i = 0; i < signature.size(); ++i)
                ASSERT_EQ(signature[i], loaded && i < 3 ? '\x22' : '\0') << i;
        }
    }
    // what one object writes stays its own
    fresh.Image(efICC)[0] = 0x7F;
    EXPECT_EQ(untouched.Image(efICC)[0], 0);
    EXPECT_EQ(TCTCard().Image(efICC)[0], 0);
}

TEST(TCTCard, LoadsAFileOfJustTheCardDownloadMarker)
{
    TCTCard card;
    // The marker alone counts as a valid card file without records, whereas a file of no bytes at
    // all is refused in RefusesDamagedFiles.
    ASSERT_TRUE(card.LoadFromBytes(QByteArray("\x76\x06", 2), false));
    EXPECT_EQ(card.RecordAnzahl(), 0);
    EXPECT_EQ(card.Kartentyp(), 0);
    EXPECT_FALSE(card.HasSignatures());
    EXPECT_TRUE(Saved(card).isEmpty());
}

TEST(TCTCard, ReportsFilesThatCannotBeOpenedOrCreated)
{
    TCTCard card;
    EXPECT_FALSE(card.LoadFromFile(QStringLiteral("/nonexistent/dir/card.ddd"), false));
    EXPECT_EQ(card.LastError(), CardFehler::DateiOeffnen);
    EXPECT_FALSE(card.SaveToFile(QStringLiteral("/nonexistent/dir/card.ddd")));
    // The failed save replaces the code left by the failed load, so LastError() tells of the
    // latest operation.
    EXPECT_EQ(card.LastError(), CardFehler::DateiErstellen);
}

TEST(TCTCard, ChecksSignaturesOnlyWhenAsked)
{
    const QByteArray certificates =
        Record(0xC100, 0, QByteArray(194, 'C')) + Record(0xC108, 0, QByteArray(194, 'M'));
    const struct
    {
        const char *why;
        QByteArray file;
        bool check;
        int results;
    } cases[] = {
        {"not asked", SampleCardFile(true) + certificates, false, 0},
        // without EF C100 and C108 no signed EF can verify
        {"no certificates", SampleCardFile(true), true, 11},
        // every signed EF gets a result: the stand-in signatures never verify, and no check
        // module lies beside the test program
        {"checked", SampleCardFile(true) + certificates, true, 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCTCard card;
        // The load succeeds even when no signature verifies. Failed checks are reported through
        // the list of results and do not refuse the file.
        ASSERT_TRUE(card.LoadFromBytes(c.file, c.check));
        EXPECT_EQ(card.GetSignaturfehlerAnzahl(), c.results);
        for (int i = 0; i < card.GetSignaturfehlerAnzahl(); ++i) {
            const int art = card.Signaturen().GetSignaturPruefergebnis(i).Art;
            EXPECT_TRUE(art == TCardSignaturPruefergebnis::Ungueltig ||
                        art == TCardSignaturPruefergebnis::NichtLadbar)
                << art;
        }
    }
}

namespace {

// The masks keep one byte each, so 0xFFFF becomes FF FF. The damage tests rely on this for
// pointers and lengths far outside the ring.
QByteArray Be16(int v)
{
    return QByteArray().append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

/** EF 0501 of a driver card with the activity structure length `n`. */
QByteArray DriverApp(int n)
{
    // The result has 10 bytes and the first one, 1, makes it a driver card. The sizes 5 and 3 are
    // given because both literals contain zero bytes and would otherwise be cut short.
    return QByteArray("\x01\x00\x00\x0C\x18", 5) + Be16(n) + QByteArray("\x00\xC8\x70", 3);
}

/** A CardActivityDailyRecord (Annex IB 2.9) with its change words. */
QByteArray DayRecord(int previous, std::uint32_t date, int presenceBcd, int distance,
                     const std::vector<int> &words)
{
    // The length field counts the whole record: 12 bytes of header plus 2 for each change word. A
    // day with two changes is 16 bytes long, which is also the previous length that the following
    // day has to carry.
    QByteArray r = Be16(previous) + Be16(12 + 2 * int(words.size())) + Be32(date) +
                   Be16(presenceBcd) + Be16(distance);
    for (const int w : words)
        r += Be16(w);
    return r;
}

/** A card of the given activity structure length and a ring `area` placed with its pointers. */
QByteArray ActivityCard(int n, int oldest, int newest, const QByteArray &area)
{
    // The two pointers fill the first 4 bytes of EF 0504 and count from the start of the area
    // behind them, so pointer 40 means byte 40 of the ring and byte 44 of the EF.
    return Record(0x0501, 0, DriverApp(n)) + Record(0x0504, 0, Be16(oldest) + Be16(newest) + area);
}

struct Walk
{
    std::vector<std::uint32_t> days;
    std::vector<int> presence, distance, words;
    bool ok = false;
    QString error;
};

Walk WalkOf(const QByteArray &file)
{
    TCTCard card;
    Walk w;
    EXPECT_TRUE(card.LoadFromBytes(file, false));
    w.ok = card.EnumActivities(
        [&w](std::uint32_t date, int presence, int distance, bool &) {
            w.days.push_back(date);
            w.presence.push_back(presence);
            w.distance.push_back(distance);
        },
        [&w](std::uint32_t, int h, int m, int a, int c, int d, int s, int, bool &) {
            // Packs the decoded parts into a change word again, so a walk can be compared with the
            // words that were stored. 0x1878 is activity 3 at minute 0x78, or 2:00, and 0x2000 is
            // the flag in bit 13 at midnight.
            w.words.push_back((s << 15) | (d << 14) | (c << 13) | (a << 11) | (h * 60 + m));
        },
        &w.error);
    return w;
}

} // namespace

TEST(TCTCard, WalksTheActivityRingInTimeOrder)
{
    constexpr std::uint32_t Day1 = 1577836800, Day2 = Day1 + 86400;
    const QByteArray a = DayRecord(0, Day1, 0x0012, 250, {0x0000, 0x1878});
    const QByteArray b = DayRecord(16, Day2, 0x0013, 31, {0x2000, 0x08F0});
    // ring of 64 bytes: a at 40, b at 56 running over the end into the start
    QByteArray ring(64, '\0');
    ring.replace(40, 16, a);
    // The second record needs 16 bytes from offset 56, but the ring ends at 64. Its date therefore
    // lies before the end, and its presence, distance and words continue at offset 0.
    ring.replace(56, 8, b.left(8));
    ring.replace(0, 8, b.mid(8));
    const Walk wrapped = WalkOf(ActivityCard(64, 40, 56, ring));
    ASSERT_TRUE(wrapped.ok) << wrapped.error.toStdString();
    EXPECT_EQ(wrapped.days, (std::vector<std::uint32_t>{Day1, Day2}));
    EXPECT_EQ(wrapped.distance, (std::vector<int>{250, 31}));
    EXPECT_EQ(wrapped.words, (std::vector<int>{0x0000, 0x1878, 0x2000, 0x08F0}));

    // oldest 0: the ring is used as stored; a record of length 12 has no changes; length 0 ends
    const QByteArray linear = DayRecord(0, Day1, 1, 2, {}) + b + QByteArray(4, '\0');
    const Walk plain =
        WalkOf(ActivityCard(64, 0, 12, linear + QByteArray(64 - linear.size(), '\0')));
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.days, (std::vector<std::uint32_t>{Day1, Day2}));
    EXPECT_EQ(plain.words.size(), 2u);
    // The one record takes 14 bytes and is followed by zeros. The walk stops at that zero length
    // and succeeds, although the newest pointer names offset 40.
    const Walk ended =
        WalkOf(ActivityCard(64, 0, 40, DayRecord(0, Day1, 1, 2, {5}) + QByteArray(50, '\0')));
    ASSERT_TRUE(ended.ok);
    EXPECT_EQ(ended.days.size(), 1u);
}

TEST(TCTCard, EndsTheActivityWalkAtDamage)
{
    constexpr std::uint32_t Day1 = 1577836800;
    const QByteArray rec = DayRecord(0, Day1, 1, 2, {0x1000, 0x1001});
    // Fills the 16-byte record up to the given size with zeros; size must not be below 16, or the
    // fill count would be negative.
    const auto area = [&rec](int size) { return rec + QByteArray(size - rec.size(), '\0'); };
    QByteArray longRecord = area(64);
    // Offset 2 is the length field of the first record. Replacing two bytes by two leaves the ring
    // size and the other fields unchanged, so the length is the only damage.
    longRecord.replace(2, 2, Be16(70)); // runs past the end of the ring
    QByteArray shortRecord = area(64);
    shortRecord.replace(2, 2, Be16(5)); // shorter than its own header
    QByteArray hugeRecord = area(64);
    hugeRecord.replace(2, 2, Be16(0xFFFF));
    // Pointer 64 is the first offset outside a ring of 64 bytes. In the last case the record ends
    // at 16 and the 24-byte ring has only 8 bytes left, fewer than a 12-byte header, so the walk
    // fails although those bytes are zero. The day before that point has already been delivered.
    const struct
    {
        const char *why;
        QByteArray file;
        std::size_t daysBefore;
    } cases[] = {
        {"oldest pointer beyond the structure", ActivityCard(64, 64, 0, area(64)), 0},
        {"newest pointer beyond the structure", ActivityCard(64, 0, 0xFFFF, area(64)), 0},
        {"structure longer than the stored area", ActivityCard(0xFFFF, 0, 0, area(64)), 0},
        {"record running past the ring", ActivityCard(64, 0, 40, longRecord), 0},
        {"record shorter than its header", ActivityCard(64, 0, 40, shortRecord), 0},
        {"record length 0xFFFF", ActivityCard(64, 0, 40, hugeRecord), 0},
        {"header cut by the end of the ring", ActivityCard(24, 0, 20, area(24)), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const Walk w = WalkOf(c.file);
        EXPECT_FALSE(w.ok);
        EXPECT_FALSE(w.error.isEmpty());
        EXPECT_EQ(w.days.size(), c.daysBefore);
    }
}

TEST(TCTCard, WritesTheCardDownloadEFUnderTheCardTypesIdentifier)
{
    const QByteArray workshopApp = QByteArray("\x02\x00\x00\x0C\x18\x00\x40\x00\x04\x08\x01", 11);
    // Both cards load the same four bytes under FID 050E. The driver card writes them back
    // unchanged; the workshop card writes the first two, 5E 0B, under FID 0509.
    const struct
    {
        const char *why;
        QByteArray app;
        QByteArray expected; // the Card_Download record as written
    } cases[] = {
        {"driver card", DriverApp(64), Record(0x050E, 0, QByteArray("\x5E\x0B\xE1\x00", 4))},
        {"workshop card", workshopApp, Record(0x0509, 0, QByteArray("\x5E\x0B", 2))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCTCard card;
        ASSERT_TRUE(card.LoadFromBytes(Record(0x0501, 0, c.app) +
                                           Record(0x050E, 0, QByteArray("\x5E\x0B\xE1\x00", 4)) +
                                           Record(0x0522, 0, QByteArray(280, 'k')),
                                       false));
        const QByteArray saved = Saved(card);
        EXPECT_TRUE(saved.contains(c.expected));
        // EF 0522 is written with 280 bytes for driver cards and 10 for workshop cards
        const int at = saved.indexOf(QByteArray("\x05\x22\x00", 3));
        // indexOf gives -1 when the record is missing, and the offset of the length field below
        // would then be meaningless.
        ASSERT_GE(at, 0);
        EXPECT_EQ(saved.mid(at + 3, 2), c.app[0] == 1 ? Be16(280) : Be16(10));
    }
}

TEST(TCTCardInfoDataOverview, ReadsTheOverviewOfARealVehicleUnitDownload)
{
    // vu-gen1-a.ddd opens with the same TREP 01 overview block that may prefix a card file.
    QFile file(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "cannot read " << file.fileName().toStdString();
    // Reading the two marker bytes is required, not just a check: LoadFromStream expects the
    // stream to stand on the first byte after them.
    ASSERT_EQ(file.read(2), QByteArray("\x76\x01", 2));
    TCTCardInfoDataOverview overview;
    ASSERT_TRUE(overview.LoadFromStream(file));
    EXPECT_TRUE(overview.Geladen());
    EXPECT_EQ(overview.VehicleIdentificationNumber(), QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(overview.VehicleRegistrationNation(), 15);
    EXPECT_EQ(overview.VehicleRegistrationNumber().trimmed(), QStringLiteral("5104JNL"));
    // download time 2022-09-07 10:09:25 UTC
    EXPECT_NEAR(overview.CurrentDateTime(), 44811.0 + (10 * 3600 + 9 * 60 + 25) / 86400.0, 1e-8);
    EXPECT_EQ(overview.MemberStateCertificate().size(), 194);
    EXPECT_EQ(overview.Signature().size(), 128);
    // the block was read to its end: the activities block (TREP 02) follows
    const qint64 end = file.pos();
    EXPECT_EQ(file.read(2), QByteArray("\x76\x02", 2));

    // a card download file behind that overview, as a vehicle unit delivers it
    file.seek(0);
    const QByteArray prefixed = file.read(end) + QByteArray("\x76\x06", 2) + SampleCardFile();
    TCTCard card;
    ASSERT_TRUE(card.LoadFromBytes(prefixed, false));
    EXPECT_EQ(card.Overview().VehicleIdentificationNumber(), QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(card.Kartentyp(), 1);
    EXPECT_EQ(Saved(card), SampleCardFile());
}

TEST(TCTCardInfoDataOverview, RefusesABlockThatEndsEarly)
{
    const QByteArray block = OverviewBlock();
    // Certificates 388, identification number 17, nation and code page 2, registration 13, three
    // times 12, slots 1, download time 4, card number 18 and name 36 add up to 491.
    const qsizetype locksAt = 491; // the count byte of the company locks
    QByteArray manyLocks = block;
    // 200 locks of 98 bytes each would need 19600 bytes, far more than the block holds, so the
    // count byte cannot be relied on without checking what is left to read.
    manyLocks[locksAt] = char(200);
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"nothing", QByteArray()},
        {"cut inside a certificate", block.left(100)},
        {"cut inside the current time", block.left(420 + 2)},
        {"cut before the lock count", block.left(locksAt)},
        {"cut inside a company lock", block.left(locksAt + 1 + 50)},
        {"cut inside the signature", block.left(block.size() - 1)},
        {"more locks than bytes", manyLocks},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QBuffer stream;
        // The data has to be set before open(), because QBuffer ignores setData() while it is
        // open.
        stream.setData(c.bytes);
        stream.open(QIODevice::ReadOnly);
        TCTCardInfoDataOverview overview;
        EXPECT_FALSE(overview.LoadFromStream(stream));
        EXPECT_FALSE(overview.Geladen());
    }
    // The whole block, followed by more: the stream stands right after the block.
    QBuffer stream;
    stream.setData(block + QByteArray("\x76\x06", 2));
    stream.open(QIODevice::ReadOnly);
    TCTCardInfoDataOverview overview;
    ASSERT_TRUE(overview.LoadFromStream(stream));
    EXPECT_EQ(stream.pos(), block.size());
    EXPECT_EQ(overview.CompanyLocks().size(), 1u);
    EXPECT_EQ(overview.ControlActivities().size(), 1u);
    EXPECT_EQ(overview.Signature(), QByteArray(128, 'S'));
}

TEST(TCTCardInfoDataOverview, ReadsTextsAsWindows1252UpToTheFirstZero)
{
    // Code points from the Windows-1252 table (Unicode's mapping file CP1252.TXT).
    const struct
    {
        const char *why;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"euro, S and Z with caron", QByteArray("\x80 \x8A\x8E", 4),
         QStringLiteral("\u20AC \u0160\u017D")},
        {"OE ligature and curly quotes", QByteArray("\x8C\x93x\x94\x91\x92", 6),
         QStringLiteral("\u0152\u201Cx\u201D\u2018\u2019")},
        {"ends at the zero byte", QByteArray("M\xFCller\0\x80\x80", 9),
         QStringLiteral("M\u00FCller")},
        {"all zero", QByteArray(4, '\0'), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TByteReader reader(c.bytes);
        EXPECT_EQ(TCTCardInfoDataOverview::ReadString(reader, int(c.bytes.size())), c.text);
    }
}
