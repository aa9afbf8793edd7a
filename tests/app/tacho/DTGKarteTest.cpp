/*
 * Checks how driver, workshop and control card files are read, by loading a card into TObjDTGKarte
 * and comparing what its accessors return with expected values. The cards are either the sample,
 * whose expected values come from its decoded JSON, or small ones put together byte by byte from
 * the helpers in the unnamed namespaces. Those helpers nest: Word makes one activity change,
 * DayRecord a day of them, SmallDriverCard a loadable file, and Load feeds it through a memory
 * buffer. Loading gives the raw activities; ends, durations, vehicle texts and odometer readings
 * are expected only after the later completion and assignment calls, so the order of calls in a
 * test is part of what it checks.
 */
#include "CardSampleFiles.h"
#include "WorkshopCardFile.h"
#include "tu_hlib.h"
// The vehicle unit's header as well: its place records share their names with the card's, and
// both must be usable in one translation unit and one program.
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_p.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sys/stat.h>
#include <vector>

using namespace CardSampleFiles;
using WorkshopCardFile::Be16;
using WorkshopCardFile::Be32;
using WorkshopCardFile::Tr;

namespace {

/** Date-time (days since 30.12.1899) of an ISO-8601 UTC text of the sample decoder. */
double Iso(const QString &text)
{
    // The text has to carry its UTC mark: Qt takes an ISO text without an offset as local time,
    // which would shift the result by the machine's time zone. 25569 is the number of days from
    // 30.12.1899 to 01.01.1970, so 1970-01-02T12:00:00Z gives 129600 s / 86400 + 25569 = 25570.5.
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    return 25569.0 + double(t.toSecsSinceEpoch()) / 86400.0;
}

// Same day count as Iso, but from calendar fields and without any time zone, so that expected
// values do not depend on the epoch constant. Ymd(2020, 1, 1, 6, 0) is 43831 + 360 / 1440 =
// 43831.25.
double Ymd(int y, int m, int d, int hh = 0, int mm = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + (hh * 60 + mm) / 1440.0;
}

// A key missing from the JSON arrives here as an undefined value and gives an empty array rather
// than an error, so it shows up only in the comparison or access that follows.
QByteArray FromB64(const QJsonValue &v)
{
    return QByteArray::fromBase64(v.toString().toLatin1());
}

// The buffer must be open before the card reads from it, and it is gone when this returns.
// Whatever a test reads afterwards therefore has to come from the card object itself. The same
// object may be loaded more than once; some tests rely on that.
bool Load(TObjDTGKarte &karte, const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return karte.LoadFromStream(buffer, false);
}

/** A small driver card with the given daily activity records and vehicle records. */
QByteArray SmallDriverCard(const QByteArray &dayRecords, const QByteArray &vehicles)
{
    // Size of the activity ring. It is used twice and both uses must agree: as the length
    // announced in EF 0501 and as the size to which the day records are filled up with zeros. The
    // day records passed in must therefore fit into 600 bytes.
    const int n = 600;
    QByteArray area = dayRecords + QByteArray(n - dayRecords.size(), '\0');
    int newest = 0; // offset of the last record: the records lie one after the other from 0
    // Hops from record to record by the big-endian length in bytes 2 and 3, so that length must
    // not be 0. An oversized length just ends the loop with newest on that record: after a good
    // record of 16 bytes, a damaged one claiming 0x7F0E = 32526 bytes moves at from 16 to 32542,
    // and newest stays 16.
    for (int at = 0; at + 4 <= dayRecords.size();) {
        newest = at;
        at += (std::uint8_t(dayRecords[at + 2]) << 8) | std::uint8_t(dayRecords[at + 3]);
    }
    // The byte counts 5 and 3 are given because the literals contain zero bytes, at which a plain
    // C string would end. The last byte, 0x70, announces 112 place records, which is why a full
    // place ring in these tests has 1120 bytes.
    const QByteArray app =
        QByteArray("\x01\x00\x00\x0C\x18", 5) + Be16(n) + QByteArray("\x00\xC8\x70", 3);
    // EF 0504 starts with two pointers of two bytes each, the oldest and the newest record, and
    // the ring follows. The oldest is fixed at 0 because the day records are laid down from the
    // start of the ring without wrapping.
    QByteArray file = Record(0x0501, 0, app) +
                      Record(0x0520, 0, SampleEF(QStringLiteral("identification"))) +
                      Record(0x0504, 0, Be16(0) + Be16(newest) + area);
    // Without vehicles the EF is left out altogether. With them the pointer to the newest record
    // is 0 however many records follow; a test that needs another newest record patches these two
    // bytes in the finished file.
    if (!vehicles.isEmpty())
        file += Record(0x0505, 0, Be16(0) + vehicles);
    return file;
}

// Builds one daily record: 12 bytes of header and two bytes per word, so a day with two changes is
// 16 bytes long and a day without changes is 12. Words are written in the order given, which lets
// tests pass them out of time order. The first field stays 0 also where another record lies before
// this one.
QByteArray DayRecord(std::uint32_t date, const std::vector<int> &words, int distance = 0)
{
    QByteArray r =
        Be16(0) + Be16(12 + 2 * int(words.size())) + Be32(date) + Be16(0x0001) + Be16(distance);
    for (const int w : words)
        r += Be16(w);
    return r;
}

// Builds one vehicle record of 31 bytes: two odometer values of 3, two times of 4, nation and code
// page of 1 each, 13 for the registration and 2 for the counter. The registration is padded with
// blanks but not cut, so one longer than 13 characters would shift the records behind it.
QByteArray VehicleRecord(int begin, int end, std::uint32_t first, std::uint32_t last, int nation,
                         const QByteArray &reg, int counter)
{
    // Keeps the low three bytes of the big-endian number, so 1000 becomes 00 03 E8 and 0xFFFFFF,
    // which a test uses for an unknown reading, stays FF FF FF.
    const auto be24 = [](int v) { return Be32(std::uint32_t(v)).right(3); };
    return be24(begin) + be24(end) + Be32(first) + Be32(last) + QByteArray(1, char(nation)) +
           QByteArray(1, '\x01') + reg.leftJustified(13, ' ') + Be16(counter);
}

// Packs one activity change into 16 bits: slot in bit 15, crew in 14, not inserted in 13, activity
// in 12 and 11, minute of the day in the low eleven. Word(0, 0, 0, 3, 245) is 0x1800 | 0x00F5 =
// 0x18F5, driving from 04:05. The minutes may go up to 2047, which lets tests write times past
// 1439; larger values would run into the activity bits.
int Word(int slot, int crew, int notInserted, int activity, int minutes)
{
    return (slot << 15) | (crew << 14) | (notInserted << 13) | (activity << 11) | minutes;
}

} // namespace

TEST(DTGKarteStamps, TheDayAfterAMidnightFollowsTheGregorianCalendar)
{
    // Every day of the TimeReal range, its date and the next one's as QDate counts them.
    const auto stamp = [](const QDate &d) {
        // A stamp is the date as eight digits followed by six zeros for the time, so 28.02.2020 is
        // 20200228000000. The product no longer fits into 32 bits, hence the cast before the
        // multiplication.
        return std::int64_t(d.year() * 10000 + d.month() * 100 + d.day()) * 1000000;
    };
    // The last day is the one in which an unsigned 32-bit count of seconds runs out. The range
    // includes 2100, which is no leap year although divisible by four: there 21000228000000 has to
    // be followed by 21000301000000.
    for (QDate d(1970, 1, 1); d <= QDate(2106, 2, 7); d = d.addDays(1))
        ASSERT_EQ(DTGKarte::NextDayStamp(stamp(d)), stamp(d.addDays(1)))
            << d.toString().toStdString();
}

TEST(TObjDTGKarte, ReadsTheSampleIdentification)
{
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile(true)));
    EXPECT_EQ(karte.LadeStatus(), TObjDTGKarte::LadeOk);
    EXPECT_TRUE(karte.Geladen());
    EXPECT_TRUE(karte.Lesestatus());
    // 13 data records and 11 signature records; a signature counts as a record of its own.
    EXPECT_EQ(karte.RecordAnzahl(), 13 + 11);

    const QJsonObject app = Expected(QStringLiteral("application_identification"));
    EXPECT_EQ(karte.Kartentyp(), 1); // "DRIVER_CARD"
    // The announced length covers the ring alone, while the EF also holds the two pointers of two
    // bytes in front of it, hence the 4.
    EXPECT_EQ(karte.GetCard().StructureLength(efDriverActivityData),
              app[QStringLiteral("driver")][QStringLiteral("activityStructureLength")].toInt() + 4);

    const QJsonObject id = Expected(QStringLiteral("identification"));
    const QJsonObject card = id[QStringLiteral("card")].toObject();
    const QJsonObject driver = card[QStringLiteral("driverIdentification")].toObject();
    const QJsonObject holder = id[QStringLiteral("driverCardHolder")].toObject();
    // A missing field yields an empty text here, not a failure; the comparison then fails only if
    // the card returned something.
    const auto value = [](const QJsonObject &o, const char *key) {
        return o[QLatin1String(key)].toObject()[QStringLiteral("value")].toString();
    };
    // The card number is the identification number with the replacement index and then the renewal
    // index appended. The order matters, as both indices are part of the same text.
    EXPECT_EQ(karte.GetKartennummer(), value(driver, "driverIdentificationNumber") +
                                           value(driver, "cardReplacementIndex") +
                                           value(driver, "cardRenewalIndex"));
    EXPECT_EQ(karte.GetAusgabeland(), 18); // FINLAND
    EXPECT_EQ(GetNationText(karte.GetAusgabeland()), QStringLiteral("FIN"));
    EXPECT_NEAR(karte.GetAblaufdatum(), Iso(card[QStringLiteral("cardExpiryDate")].toString()),
                1e-6);
    EXPECT_EQ(karte.GetNachname(), value(holder, "cardHolderSurname"));
    EXPECT_EQ(karte.GetVorname(), value(holder, "cardHolderFirstNames"));
    // For a driver card the general name is the surname. On a workshop card it is the workshop's
    // name and differs from the surname, which the workshop test at the end checks.
    EXPECT_EQ(karte.GetName(), value(holder, "cardHolderSurname"));
    const QJsonObject birth = holder[QStringLiteral("cardHolderBirthDate")].toObject();
    EXPECT_DOUBLE_EQ(karte.GetGeburtsdatum(), Ymd(birth[QStringLiteral("year")].toInt(),
                                                  birth[QStringLiteral("month")].toInt(),
                                                  birth[QStringLiteral("day")].toInt()));
    EXPECT_EQ(TObjDTGKarte::GetNationMitNummer(18), QStringLiteral("FIN (18)"));
}

TEST(TObjDTGKarte, HoldsTheSampleEventAndFaultRecordsInTheirImages)
{
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile()));
    const struct
    {
        const char *name;
        const char *list;
        int ef;
        int size;
    } files[] = {{"events", "events", efEventsData, 24}, {"faults", "faults", efFaultsData, 24}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QJsonArray records =
            Expected(QString::fromLatin1(f.name))[QLatin1String(f.list)].toArray();
        // Ties the number of decoded records to the length of the EF, so that the loop below
        // compares the image up to its last byte and a list that is too short cannot pass
        // unnoticed.
        EXPECT_EQ(records.size() * f.size, karte.GetCard().StructureLength(f.ef));
        for (int i = 0; i < records.size(); ++i) {
            const QByteArray raw = FromB64(records[i].toObject()[QStringLiteral("rawData")]);
            // Record i starts at i * 24 because the records lie in the image without gaps and in
            // the order of the file; nothing is sorted or left out.
            ASSERT_EQ(
                QByteArray(reinterpret_cast<const char *>(karte.GetCard().Image(f.ef)) + i * f.size,
                           f.size),
                raw)
                << i;
        }
    }
}

TEST(TObjDTGKarte, DecodesTheSampleActivityDays)
{
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile()));
    EXPECT_TRUE(karte.Aktivitaetsfehler().isEmpty());
    // Hand-decoded (Annex IB CardActivityDailyRecord): the oldest record lies at 0x0BA0 of the
    // ring: length 0x00AA, date 0x67FDA180 = 15.04.2025, presence 0x0210, distance 0x0067; its
    // words 6000 00F2 18F5 ... The newest record at 0x0B16: length 0x0080, date 0x68C36280 =
    // 12.09.2025, presence 0x0354, distance 0; its last word 1AAE (driving from 11:26).
    EXPECT_EQ(karte.GetDistanzAnzahl(), 145);
    EXPECT_EQ(karte.GetTageAnzahl(), 145);
    const TFahrerDistanceObj *erster = karte.GetDistanzObj(0);
    ASSERT_NE(erster, nullptr);
    EXPECT_DOUBLE_EQ(erster->Tag, Ymd(2025, 4, 15));
    EXPECT_EQ(erster->Distanz, 103);
    // The presence counter is stored as decimal digits, one per half byte: 0x0210 reads as 210,
    // whereas taken as a plain number it would be 528. The distance beside it is an ordinary
    // binary number, 0x0067 = 103.
    EXPECT_EQ(erster->Anwesenheit, 210);
    const TFahrerDistanceObj *letzter = karte.GetDistanzObj(144);
    EXPECT_DOUBLE_EQ(letzter->Tag, Ymd(2025, 9, 12));
    EXPECT_EQ(letzter->Distanz, 0);
    EXPECT_EQ(letzter->Anwesenheit, 354);
    EXPECT_EQ(karte.GetDistanz(Ymd(2025, 4, 15)), 103);
    // A day without a record gives -1, which keeps it apart from a recorded day with distance 0
    // such as 12.09.2025.
    EXPECT_EQ(karte.GetDistanz(Ymd(2025, 4, 16)), -1);

    const TFahrerEventsObj *a = karte.GetTaetigkeit(0);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->Zeit, Ymd(2025, 4, 15));
    // In 0x6000 bits 14 and 13 are set. Bit 13 gives Kartenstatus 1; bit 14 gives Fahrstatus 1,
    // which together with a card that is not inserted marks an entry made by hand.
    EXPECT_EQ(a->Kartenstatus, 1); // 0x6000: not inserted, entered by hand, rest
    EXPECT_EQ(a->Fahrstatus, 1);
    EXPECT_EQ(a->Aktivitaet, 0);
    // The key is the time as yyyyMMddhhmmss followed by a three-digit number that starts at 001 in
    // the daily record.
    EXPECT_EQ(a->Schluessel(), QStringLiteral("20250415000000001"));
    const TFahrerEventsObj *b = karte.GetTaetigkeit(1);
    EXPECT_DOUBLE_EQ(b->Zeit, Ymd(2025, 4, 15, 4, 2)); // 0x00F2
    EXPECT_EQ(b->Kartenstatus, 0);
    const TFahrerEventsObj *c = karte.GetTaetigkeit(2);
    EXPECT_DOUBLE_EQ(c->Zeit, Ymd(2025, 4, 15, 4, 5)); // 0x18F5: driving
    EXPECT_EQ(c->Aktivitaet, 3);
    EXPECT_EQ(c->AktivitaetName(), QStringLiteral("LENKEN"));
    // Not the time of the first entry: that one, at 00:00, was made without the card inserted, and
    // the first and last times take in only entries with the card inserted. So the first is 0x00F2
    // = 242 minutes = 04:02.
    EXPECT_DOUBLE_EQ(karte.ErsteZeit(), Ymd(2025, 4, 15, 4, 2));
    EXPECT_DOUBLE_EQ(karte.LetzteZeit(), Ymd(2025, 9, 12, 11, 26));
    EXPECT_DOUBLE_EQ(karte.GetLetzterDownload(), karte.LetzteZeit());
    // The last word, 0x1AAE, has 3 in its activity bits and 0x2AE = 686 in its minutes, which is
    // 11:26.
    const TFahrerEventsObj *z = karte.GetTaetigkeit(karte.GetTaetigkeitsAnzahl() - 1);
    EXPECT_DOUBLE_EQ(z->Zeit, Ymd(2025, 9, 12, 11, 26));
    EXPECT_EQ(z->Aktivitaet, 3);
    // entries are in time order
    for (int i = 1; i < karte.GetTaetigkeitsAnzahl(); ++i)
        ASSERT_LE(karte.GetTaetigkeit(i - 1)->Zeit, karte.GetTaetigkeit(i)->Zeit) << i;
}

TEST(TObjDTGKarte, ListsTheSampleVehiclesUsed)
{
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile()));
    QStringList zeilen;
    ASSERT_TRUE(karte.BuildFahrzeugListe(zeilen, false));
    const QJsonArray records =
        Expected(QStringLiteral("vehicles"))[QStringLiteral("records")].toArray();
    ASSERT_EQ(zeilen.size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // The list runs from the last record to the first, so line i belongs to record size - 1 -
        // i; for the first line that is the final record of the JSON.
        const QJsonObject r = records[records.size() - 1 - i].toObject(); // last to first
        const QString first = r[QStringLiteral("vehicleFirstUse")].toString();
        const int begin = r[QStringLiteral("vehicleOdometerBeginKm")].toInt();
        const int end = r[QStringLiteral("vehicleOdometerEndKm")].toInt();
        const QStringList f = zeilen[i].split(QLatin1Char(';'));
        // Checked before the fields are used, since the indices below count on ten parts. The
        // split keeps empty parts, so an empty field does not move the ones after it.
        ASSERT_EQ(f.size(), 10);
        EXPECT_EQ(f[0], QDateTime::fromString(first, Qt::ISODate)
                            .toUTC()
                            .toString(QStringLiteral("yyyyMMddhhmmss")));
        EXPECT_EQ(f[1], QStringLiteral("FIN (18)"));
        EXPECT_EQ(f[2].trimmed(), r[QStringLiteral("vehicleRegistration")][QStringLiteral("number")]
                                   [QStringLiteral("value")]
                                       .toString());
        EXPECT_EQ(f[3].toInt(), begin);
        EXPECT_EQ(f[4].toInt(), end);
        // With a begin reading of 0 the distance is given as 0; the plain difference would report
        // the whole end reading as driven.
        EXPECT_EQ(f[5].toInt(), begin > 0 ? end - begin : 0);
        EXPECT_EQ(
            f[7],
            QDateTime::fromString(first, Qt::ISODate).toUTC().toString(QStringLiteral("hh:mm")));
    }
    QString text;
    // The first argument chooses the form of the text: 1 the registration alone, 2 the nation with
    // its number, 4 the short nation and the registration. The last call starts with text still
    // holding the nation, so it also shows that a time without a vehicle empties the text instead
    // of leaving it alone.
    karte.GetKennzeichenZurZeit(1, Ymd(2020, 1, 1, 12, 0), text);
    EXPECT_EQ(text, QStringLiteral("TEST-VRN"));
    karte.GetKennzeichenZurZeit(4, Ymd(2020, 1, 1, 12, 0), text);
    EXPECT_EQ(text, QStringLiteral("FIN TEST-VRN"));
    karte.GetKennzeichenZurZeit(2, Ymd(2020, 1, 1, 12, 0), text);
    EXPECT_EQ(text, QStringLiteral("FIN (18)"));
    karte.GetKennzeichenZurZeit(1, Ymd(2019, 12, 31, 12, 0), text);
    EXPECT_TRUE(text.isEmpty());
    QStringList tag;
    // The day's line carries begin, end and distance, here 198000 - 197000 = 1000, and closes with
    // a semicolon.
    karte.GetFahrzeugeDesTages(tag, Ymd(2020, 1, 31));
    ASSERT_EQ(tag.size(), 1);
    EXPECT_TRUE(tag[0].startsWith(QStringLiteral("20200131000000;FIN;TEST-VRN")));
    EXPECT_TRUE(tag[0].endsWith(QStringLiteral(";197000;198000;1000;")));
}

TEST(TObjDTGKarte, PairsTheSamplePlacesIntoWorkPeriods)
{
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile()));
    karte.BuildOrtsdaten();
    // Expected: in ring order (oldest after the newest pointer), every begin (type 0) that is
    // followed by an end (type 1) gives one period, keyed and sorted by the begin time.
    const QJsonObject places = Expected(QStringLiteral("places"));
    const QJsonArray records = places[QStringLiteral("records")].toArray();
    const int newest = places[QStringLiteral("newestRecordIndex")].toInt();
    // The map puts the periods in order of their begin, whatever order the ring gives them in, and
    // keeps the first of two with the same begin.
    std::map<double, std::pair<QJsonObject, QJsonObject>> expected;
    QJsonObject pending;
    // Starting one past the newest record and wrapping round gives the oldest first and the newest
    // last. With four records and newest 1 the order is 2, 3, 0, 1. Counting from 0 would put the
    // newest record first and could join it to an older end.
    for (int k = 1; k <= records.size(); ++k) {
        const QJsonObject r = records[(newest + k) % records.size()].toObject();
        // The type follows the four bytes of the entry time, so it is byte 4 of the raw record.
        const int type = std::uint8_t(FromB64(r[QStringLiteral("rawData")]).at(4));
        if (type == 0)
            pending = r;
        else if (type == 1) {
            // An end with no begin waiting is dropped. The waiting begin is cleared after each
            // end, so a second end in a row cannot reuse it, while a second begin in a row simply
            // replaces the first.
            if (!pending.isEmpty())
                expected.emplace(Iso(pending[QStringLiteral("entryTime")].toString()),
                                 std::make_pair(pending, r));
            pending = QJsonObject();
        }
    }
    ASSERT_EQ(karte.GetOrtsdatenAnzahl(), int(expected.size()));
    int i = 0;
    const QString ort = QStringLiteral("FIN (%1)").arg(GetRegionText(1)); // country 18, region 1
    for (const auto &[begin, pair] : expected) {
        SCOPED_TRACE(i);
        const DTGKarte::TFahrerOrtsdatenObj *o = karte.GetOrtsdaten(i++);
        EXPECT_NEAR(o->BeginnZeit, begin, 1e-9);
        EXPECT_NEAR(o->EndeZeit, Iso(pair.second[QStringLiteral("entryTime")].toString()), 1e-9);
        EXPECT_EQ(o->BeginnKM, pair.first[QStringLiteral("vehicleOdometerKm")].toInt());
        EXPECT_EQ(o->EndeKM, pair.second[QStringLiteral("vehicleOdometerKm")].toInt());
        EXPECT_EQ(o->BeginnOrt, ort);
        EXPECT_EQ(o->EndeTyp, 1);
    }
    QString text;
    karte.GetLandRegionText(1, Ymd(2020, 1, 1), text);
    EXPECT_EQ(text, ort);
    // text still holds the place found just before, so the check covers that a time without a
    // place empties it.
    karte.GetLandRegionText(2, Ymd(2019, 1, 1), text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(TObjDTGKarte, NeverPairsTheNewestBeginWithAnOlderEnd)
{
    // Ring of place records whose newest entry (index 1, a begin) is followed in storage by the
    // oldest entry, an end: walked in storage order they would form a period ending before it
    // began.
    const auto place = [](std::uint32_t t, int type) {
        // Ten bytes: time, type, nation 0x12 = 18 with region 0, and an odometer reading of 100
        // km.
        return Be32(t) + QByteArray(1, char(type)) + QByteArray("\x12\x00", 2) +
               QByteArray("\x00\x00\x64", 3);
    };
    // Stored order is end 01.03., begin 02.03. (newest), end 28.02. (oldest), begin 29.02. Read
    // from the oldest on, the end of 28.02. has no begin, 29.02. pairs with 01.03., and the begin
    // of 02.03. stays open, which leaves exactly one period.
    QByteArray ring = place(Tr(2020, 3, 1, 6), 1) + place(Tr(2020, 3, 2, 6), 0) +
                      place(Tr(2020, 2, 28, 6), 1) + place(Tr(2020, 2, 29, 6), 0);
    // Fills the ring up to its 112 records. The 108 zero records come between 29.02. and 01.03. on
    // the way round and carry type 0 just like a begin, so the expected pair also requires that
    // empty records do not replace the begin that is waiting.
    ring += QByteArray(1120 - ring.size(), '\0');
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(QByteArray(), QByteArray()) +
                                Record(0x0506, 0, QByteArray(1, '\x01') + ring)));
    karte.BuildOrtsdaten();
    ASSERT_EQ(karte.GetOrtsdatenAnzahl(), 1);
    EXPECT_DOUBLE_EQ(karte.GetOrtsdaten(0)->BeginnZeit, Ymd(2020, 2, 29, 6));
    EXPECT_DOUBLE_EQ(karte.GetOrtsdaten(0)->EndeZeit, Ymd(2020, 3, 1, 6));
}

TEST(TObjDTGKarte, FindsSpecificConditionsOfAPeriod)
{
    // The sample's records all carry type 0 (RFU), which ends the search at once.
    const QJsonArray records =
        Expected(QStringLiteral("specific_conditions"))[QStringLiteral("records")].toArray();
    ASSERT_EQ(records.size(), 56);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile()));
    // Set to -1 so that the zeros expected below can only come from the call: finding nothing must
    // write both outputs, not leave them as they were.
    std::int32_t typ = -1;
    double zeit = -1;
    karte.GetSpezifischeBedingungen(typ, zeit, Ymd(2020, 1, 1), Ymd(2020, 1, 1, 23, 59));
    EXPECT_EQ(typ, 0);
    EXPECT_EQ(zeit, 0);

    // With types 1, 2 and 3 (out of scope begin, end, ferry/train) in the first three records.
    QByteArray conditions = SampleEF(QStringLiteral("specific_conditions"));
    // A condition record is five bytes, four of time and one of type, so byte i * 5 + 4 is the
    // type of record i.
    for (int i = 0; i < 3; ++i)
        conditions[i * 5 + 4] = char(i + 1);
    QByteArray file = SampleCardFile();
    // Exchanges the whole record in place: a header of five bytes and 56 * 5 = 280 bytes of data.
    // The new record has the same length, so the rest of the file keeps its position.
    file.replace(file.indexOf(Record(0x0522, 0, SampleEF(QStringLiteral("specific_conditions")))),
                 5 + 280, Record(0x0522, 0, conditions));
    ASSERT_TRUE(Load(karte, file));
    const double third = Iso(records[2].toObject()[QStringLiteral("entryTime")].toString());
    // A condition exactly at the start of the period belongs to it. One minute later the same
    // record lies outside, and the records after it still have type 0, so nothing is found any
    // more.
    karte.GetSpezifischeBedingungen(typ, zeit, third, third + 0.5);
    EXPECT_EQ(typ, 3);
    EXPECT_DOUBLE_EQ(zeit, third);
    karte.GetSpezifischeBedingungen(typ, zeit, third + 1.0 / 1440, third + 0.5); // after it
    EXPECT_EQ(typ, 0);
}

TEST(TObjDTGKarte, ACardFileWithoutCertificatesIsNeverTakenForVerified)
{
    // The sample holds the driver card's EFs with their signature records but neither EF C100
    // nor EF C108: none of its eleven signed EFs (Annex IB Appendix 2: 0501, 0520, 0521, 0502
    // to 0508, 0522) can be verified, also when one of them was changed.
    QByteArray changed = SampleCardFile(true);
    const QByteArray identification = SampleEF(QStringLiteral("identification"));
    const qsizetype at = changed.indexOf(identification);
    ASSERT_GE(at, 0);
    // Flips a single bit inside the identification data and leaves the signature record as it is.
    // The file's structure stays intact, so it must still load; only the signature no longer
    // belongs to the data.
    changed[at + 20] = char(changed[at + 20] ^ 0x01);
    const struct
    {
        const char *why;
        QByteArray file;
        bool check;
        int results;
    } cases[] = {
        {"signed EFs without certificates", SampleCardFile(true), true, 11},
        {"a changed EF without certificates", changed, true, 11},
        {"signature check switched off", changed, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TObjDTGKarte karte;
        // Set before loading, because the results read below come out of the load itself. Switched
        // off, the load gives no results at all instead of good ones.
        karte.SetSignaturPruefung(c.check);
        ASSERT_TRUE(Load(karte, c.file));
        EXPECT_EQ(karte.Signaturfehler(), c.results > 0);
        const TCTCard &card = karte.GetCard();
        ASSERT_EQ(card.GetSignaturfehlerAnzahl(), c.results);
        EXPECT_EQ(card.HatUngueltigeSignaturen(), c.results > 0);
        for (int i = 0; i < c.results; ++i)
            EXPECT_EQ(card.Signaturen().GetSignaturPruefergebnis(i).Art,
                      TCardSignaturPruefergebnis::Ungueltig);
    }
}

TEST(TObjDTGKarte, ReportsTheLoadOutcome)
{
    QTemporaryDir dir;
    // Writes under the given name and replaces an earlier file of that name. The file is closed
    // when the lambda returns, before the path is used, so the load finds its full content.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    QByteArray wrongType = SampleEF(QStringLiteral("application_identification"));
    ASSERT_EQ(wrongType.size(), 10);
    // The card type is the first byte of EF 0501; 9 lies above the highest accepted value, 7. The
    // file is otherwise well formed, which separates a refused card from a damaged file.
    wrongType[0] = char(9);
    const struct
    {
        const char *why;
        QByteArray file;
        bool ok;
        int status;
    } cases[] = {
        {"driver card", SampleCardFile(true), true, TObjDTGKarte::LadeOk},
        {"second-generation records", Record(0x0501, 2, QByteArray(10, 'x')), false,
         TObjDTGKarte::LadeFalschesFormat},
        {"damaged file", SampleCardFile().left(100), false, TObjDTGKarte::LadeFehler},
        {"card type above 7", Record(0x0501, 0, wrongType), false,
         TObjDTGKarte::LadeKarteAbgelehnt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TObjDTGKarte karte;
        std::vector<int> typen;
        karte.OnKartentyp = [&typen](int t) { typen.push_back(t); };
        EXPECT_EQ(karte.LoadFromFile(write("card.ddd", c.file), false), c.ok);
        EXPECT_EQ(karte.LadeStatus(), c.status);
        // The callback runs once in a load that fails on the content and twice in one that
        // succeeds, so a listener must expect to be told more than once per file.
        EXPECT_EQ(typen.size(), c.ok ? 2u : 1u);
    }
    TObjDTGKarte missing;
    EXPECT_FALSE(missing.LoadFromFile(dir.filePath(QStringLiteral("missing.ddd")), false));
    EXPECT_EQ(missing.LadeStatus(), TObjDTGKarte::LadeFehler);

    // With nurInfo only the file information is read; CRC-16/KERMIT of "123456789" is 0x2189.
    TObjDTGKarte info;
    ASSERT_TRUE(info.LoadFromFile(write("123456789.ddd", "123456789"), true));
    EXPECT_EQ(info.Dateigroesse(), 9);
    EXPECT_EQ(info.Pruefsumme(), 0x2189);
    EXPECT_GT(info.Dateidatum(), Ymd(2020, 1, 1));
    // No card was read, so the card type stays 0 and the read status false even though the call
    // succeeded. The nine bytes would not form a card file anyway.
    EXPECT_FALSE(info.Lesestatus());
    EXPECT_EQ(info.Kartentyp(), 0);

    // saving writes the card images back
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SampleCardFile(true)));
    const QString saved = dir.filePath(QStringLiteral("saved.ddd"));
    ASSERT_TRUE(karte.SaveCardFile(saved));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the file that was loaded, signature records included: saving may not reorder,
    // drop or re-encode anything.
    EXPECT_EQ(f.readAll(), SampleCardFile(true));
    QString fehler;
    karte.OnFehler = [&fehler](const QString &t) { fehler = t; };
    // The folder does not exist, so the file cannot be created. The failure must reach the caller
    // in two ways, as the return value and as a text through OnFehler.
    EXPECT_FALSE(karte.SaveCardFile(dir.filePath(QStringLiteral("no/such/dir.ddd"))));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("(179) Fehler beim Kartenlesen: (0x0000FF05)")));
}

TEST(TObjDTGKarte, TakesTheFileInformationOfTheFileItLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.ddd"));
    const QByteArray bytes = SampleCardFile(true);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // a modification time with milliseconds, as the file system keeps it
    const QDateTime utc(QDate(2021, 3, 4), QTime(5, 6, 7, 891), Qt::UTC);
    {
        // Setting the time needs an open file. ReadWrite keeps the content, whereas WriteOnly
        // alone would cut the file to nothing.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(utc, QFileDevice::FileModificationTime));
    }
    // The file date is expected in local time, unlike the times on the card, which are UTC. The
    // milliseconds count too: 891 ms are about 1e-5 days, far more than the tolerance of 1e-9 used
    // below.
    const QDateTime local = utc.toLocalTime();
    const double expected = double(QDate(1899, 12, 30).daysTo(local.date())) +
                            local.time().msecsSinceStartOfDay() / 86400000.0;

    TObjDTGKarte geladen;
    ASSERT_TRUE(geladen.LoadFromFile(path, false));
    TObjDTGKarte nurInfo; // the file information alone, the check value of the file read apart
    ASSERT_TRUE(nurInfo.LoadFromFile(path, true));
    EXPECT_EQ(geladen.Dateigroesse(), bytes.size());
    EXPECT_NEAR(geladen.Dateidatum(), expected, 1e-9);
    EXPECT_EQ(geladen.Dateidatum(), nurInfo.Dateidatum());
    // The check value is that of the bytes the load read, also when the file changes after it
    // and before the value is first asked for.
    TObjDTGKarte spaeter;
    ASSERT_TRUE(spaeter.LoadFromFile(path, false));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("123456789"); // CRC-16/KERMIT 0x2189
    }
    // Proves that the file on disk really has changed, so that the unchanged value of spaeter
    // cannot be due to a write that failed.
    TObjDTGKarte geaendert;
    ASSERT_TRUE(geaendert.LoadFromFile(path, true));
    EXPECT_EQ(geaendert.Pruefsumme(), 0x2189);
    EXPECT_EQ(geladen.Pruefsumme(), nurInfo.Pruefsumme());
    EXPECT_EQ(spaeter.Pruefsumme(), nurInfo.Pruefsumme());
    EXPECT_NE(spaeter.Pruefsumme(), 0x2189);
    EXPECT_EQ(spaeter.Pruefsumme(), nurInfo.Pruefsumme()); // asked again: the same

    // a folder and a FIFO in the place of a file are no card file (and the FIFO never blocks)
    const QString fifo = dir.filePath(QStringLiteral("fifo.ddd"));
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here. A
    // load that opened the path in the ordinary way before looking at what it is would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &keine : {dir.path(), fifo}) {
        SCOPED_TRACE(keine.toStdString());
        TObjDTGKarte karte;
        int typen = 0;
        karte.OnKartentyp = [&typen](int) { ++typen; };
        EXPECT_FALSE(karte.LoadFromFile(keine, false));
        EXPECT_EQ(karte.LadeStatus(), TObjDTGKarte::LadeFehler);
        // Rejected before any card type is reported, unlike a regular file with bad content, which
        // still triggers one call.
        EXPECT_EQ(typen, 0);
    }
}

TEST(TObjDTGKarte, ReportsADamagedActivityBufferAndKeepsTheCard)
{
    QByteArray file =
        SmallDriverCard(DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 60)}), QByteArray());
    // newest pointer far beyond the structure length
    const int at = file.indexOf(Record(0x0504, 0, QByteArray()).left(3));
    // Five bytes of record header, then the two of the oldest pointer, lead to the high byte of
    // the newest pointer. It was 0, so the pointer becomes 0x7F00 = 32512 in a ring of 600 bytes.
    file[at + 5 + 2] = char(0x7F);
    TObjDTGKarte karte;
    // A broken activity ring does not fail the load: the status stays good, the activities are
    // empty, the trouble is told through Aktivitaetsfehler and one log entry, and the
    // identification remains readable.
    ASSERT_TRUE(Load(karte, file));
    EXPECT_EQ(karte.LadeStatus(), TObjDTGKarte::LadeOk);
    EXPECT_FALSE(karte.Aktivitaetsfehler().isEmpty());
    EXPECT_EQ(karte.GetTaetigkeitsAnzahl(), 0);
    EXPECT_EQ(karte.Protokoll().size(), 1);
    EXPECT_EQ(karte.GetNachname(), QStringLiteral("TEST_SURNAME"));
}

TEST(TObjDTGKarte, SkipsInvalidChangeTimes)
{
    // Valid minutes end at 1439. Of the five words 1440, 2047 and 1500 are out of range, which
    // leaves 01:00 on the first day and 01:10 on the second. 1440 is not taken as midnight of the
    // next day.
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6),
                  {Word(0, 0, 0, 3, 60), Word(0, 0, 0, 2, 1440), Word(0, 0, 0, 0, 2047)}) +
        DayRecord(Tr(2020, 1, 7), {Word(0, 0, 0, 2, 1500), Word(0, 0, 0, 1, 70)});
    for (const int answer : {0, 5, 2}) {
        SCOPED_TRACE(answer);
        TObjDTGKarte karte;
        // Messages are switched on or off and the dialog is set before the load, since the
        // questions are asked while the words are being decoded.
        karte.SetMeldungen(answer != 0);
        QStringList texts;
        karte.OnMeldungsDialog = [&](const QString &t) {
            texts << t;
            return answer;
        };
        ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
        if (answer == 0) {
            // Without messages the invalid words are skipped all the same, but they are not
            // counted.
            EXPECT_EQ(karte.GetTaetigkeitsAnzahl(), 2);
            EXPECT_EQ(karte.UngueltigeDaten(), 0);
        } else if (answer == 5) { // Ignore: every invalid word is reported once
            EXPECT_EQ(karte.GetTaetigkeitsAnzahl(), 2);
            EXPECT_EQ(karte.UngueltigeDaten(), 3);
            ASSERT_EQ(texts.size(), 3);
            EXPECT_TRUE(texts[0].startsWith(QStringLiteral("(236) Am 06.01.2020 liegt")));
        } else { // Cancel ends the whole walk
            // The word for 01:00 was already taken when the first invalid one, 1440, brought up
            // the question. Everything after it is lost, the second day with its distance
            // included.
            EXPECT_EQ(karte.GetTaetigkeitsAnzahl(), 1);
            EXPECT_EQ(karte.UngueltigeDaten(), 1);
            EXPECT_EQ(karte.GetDistanzAnzahl(), 1);
        }
    }
}

namespace {

/** An activity change as the regulation's words say it: the day and time, activity and slot. */
struct Change
{
    double Zeit;
    int Aktivitaet;
    int Slot;
    // 1 where the word's not-inserted bit is set, 0 with the card in the slot.
    int Kartenstatus;
};

// One activity ring and what decoding must give. Damaged cases still list the entries that have to
// survive, so an error text and valid entries can be expected together. Erste and Letzte leave out
// entries without an inserted card and can differ from the first and last of Expected.
struct WalkCase
{
    const char *Name;
    QByteArray Days;
    std::vector<Change> Expected; ///< in time order
    bool Damaged = false;
    double Erste = 0; ///< first and last time with the card inserted
    double Letzte = 0;
};

std::vector<WalkCase> WalkCases()
{
    const std::uint32_t mo = Tr(2020, 1, 6);
    const std::uint32_t di = Tr(2020, 1, 7);
    const std::uint32_t mi = Tr(2020, 1, 8);
    std::vector<WalkCase> cases;
    // The words give the minutes 600, 60 and 300, and the entries must come out as 01:00, 05:00
    // and 10:00, each keeping the activity and slot of its own word.
    cases.push_back(
        {"words out of order within a day",
         DayRecord(mo, {Word(0, 0, 0, 2, 600), Word(0, 0, 0, 3, 60), Word(1, 0, 0, 1, 300)}),
         {{Ymd(2020, 1, 6, 1, 0), 3, 0, 0},
          {Ymd(2020, 1, 6, 5, 0), 1, 1, 0},
          {Ymd(2020, 1, 6, 10, 0), 2, 0, 0}},
         false,
         Ymd(2020, 1, 6, 1, 0),
         Ymd(2020, 1, 6, 10, 0)});
    // Wednesday is stored first, then Monday and Tuesday, so sorting within a day is not enough.
    // 1000 minutes are 16:40. That entry has no card inserted but lies between others that do, so
    // it leaves the first and last times alone.
    cases.push_back({"days out of order",
                     DayRecord(mi, {Word(0, 0, 0, 3, 120)}) +
                         DayRecord(mo, {Word(0, 0, 0, 2, 480), Word(0, 0, 1, 0, 1000)}) +
                         DayRecord(di, {Word(0, 0, 0, 0, 0)}),
                     {{Ymd(2020, 1, 6, 8, 0), 2, 0, 0},
                      {Ymd(2020, 1, 6, 16, 40), 0, 0, 1},
                      {Ymd(2020, 1, 7), 0, 0, 0},
                      {Ymd(2020, 1, 8, 2, 0), 3, 0, 0}},
                     false,
                     Ymd(2020, 1, 6, 8, 0),
                     Ymd(2020, 1, 8, 2, 0)});
    // The empty Tuesday is a record of just 12 bytes; it must be stepped over without adding an
    // entry or ending the walk. The neighbours are the limits of the minute range, 1439 and 0.
    cases.push_back({"empty days between, a change at midnight and one a minute before",
                     DayRecord(mo, {Word(0, 0, 0, 3, 1439)}) + DayRecord(di, {}) +
                         DayRecord(mi, {Word(0, 0, 0, 0, 0), Word(0, 0, 0, 2, 1)}),
                     {{Ymd(2020, 1, 6, 23, 59), 3, 0, 0},
                      {Ymd(2020, 1, 8), 0, 0, 0},
                      {Ymd(2020, 1, 8, 0, 1), 2, 0, 0}},
                     false,
                     Ymd(2020, 1, 6, 23, 59),
                     Ymd(2020, 1, 8, 0, 1)});
    // Two words share minute 30. They have to keep their stored order, the work entry before the
    // one without a card, so the sorting must be stable even with the skipped 1500 in front of
    // them. First time is 00:30, from the entry with the card inserted.
    cases.push_back({"an invalid time among valid ones, which keep their order",
                     DayRecord(mo, {Word(0, 0, 0, 3, 60), Word(0, 0, 0, 2, 1500),
                                    Word(0, 0, 0, 1, 30), Word(0, 0, 1, 0, 30)}),
                     {{Ymd(2020, 1, 6, 0, 30), 1, 0, 0},
                      {Ymd(2020, 1, 6, 0, 30), 0, 0, 1},
                      {Ymd(2020, 1, 6, 1, 0), 3, 0, 0}},
                     false,
                     Ymd(2020, 1, 6, 0, 30),
                     Ymd(2020, 1, 6, 1, 0)});
    // Nine words are two groups of four and one left over, so a decoder working on four at a time
    // has to sort inside a group, join the groups and still take the last one. The entry at 00:30
    // has no card inserted, which is why the first time is 01:00.
    cases.push_back(
        {"nine changes out of order within and across runs of four words",
         DayRecord(mo, {Word(0, 0, 0, 3, 60), Word(0, 0, 0, 2, 120), Word(0, 0, 1, 0, 30),
                        Word(0, 1, 0, 1, 180), Word(1, 0, 0, 3, 170), Word(0, 0, 0, 0, 1439),
                        Word(0, 0, 0, 2, 600), Word(0, 0, 1, 3, 1000), Word(0, 0, 0, 1, 700)}),
         {{Ymd(2020, 1, 6, 0, 30), 0, 0, 1},
          {Ymd(2020, 1, 6, 1, 0), 3, 0, 0},
          {Ymd(2020, 1, 6, 2, 0), 2, 0, 0},
          {Ymd(2020, 1, 6, 2, 50), 3, 1, 0},
          {Ymd(2020, 1, 6, 3, 0), 1, 0, 0},
          {Ymd(2020, 1, 6, 10, 0), 2, 0, 0},
          {Ymd(2020, 1, 6, 11, 40), 1, 0, 0},
          {Ymd(2020, 1, 6, 16, 40), 3, 0, 1},
          {Ymd(2020, 1, 6, 23, 59), 0, 0, 0}},
         false,
         Ymd(2020, 1, 6, 1, 0),
         Ymd(2020, 1, 6, 23, 59)});
    // Only the one word may fall out: the three before it and the five after it must remain, in
    // particular those that come in later groups of four.
    cases.push_back(
        {"an invalid time as the fourth of four words, eight valid ones around it",
         DayRecord(mo, {Word(0, 0, 0, 3, 60), Word(0, 0, 0, 2, 120), Word(0, 0, 0, 1, 180),
                        Word(0, 0, 0, 2, 1500), Word(0, 0, 0, 0, 240), Word(0, 0, 0, 3, 300),
                        Word(0, 0, 0, 2, 360), Word(0, 0, 0, 1, 420), Word(0, 0, 0, 0, 480)}),
         {{Ymd(2020, 1, 6, 1, 0), 3, 0, 0},
          {Ymd(2020, 1, 6, 2, 0), 2, 0, 0},
          {Ymd(2020, 1, 6, 3, 0), 1, 0, 0},
          {Ymd(2020, 1, 6, 4, 0), 0, 0, 0},
          {Ymd(2020, 1, 6, 5, 0), 3, 0, 0},
          {Ymd(2020, 1, 6, 6, 0), 2, 0, 0},
          {Ymd(2020, 1, 6, 7, 0), 1, 0, 0},
          {Ymd(2020, 1, 6, 8, 0), 0, 0, 0}},
         false,
         Ymd(2020, 1, 6, 1, 0),
         Ymd(2020, 1, 6, 8, 0)});
    // the second record claims more bytes than the buffer holds: the first one stays
    QByteArray bad = DayRecord(di, {Word(0, 0, 0, 3, 10)});
    // Raises the record's length from 14 to 0x7F0E = 32526 bytes. SmallDriverCard still sets the
    // newest pointer to this record, so the walk reaches it after the good one.
    bad[2] = char(0x7F);
    cases.push_back({"a damaged record after a good one",
                     DayRecord(mo, {Word(0, 0, 0, 2, 420), Word(0, 0, 0, 3, 450)}) + bad,
                     {{Ymd(2020, 1, 6, 7, 0), 2, 0, 0}, {Ymd(2020, 1, 6, 7, 30), 3, 0, 0}},
                     true,
                     Ymd(2020, 1, 6, 7, 0),
                     Ymd(2020, 1, 6, 7, 30)});
    return cases;
}

// Writes an entry as text for comparing two loads. 17 significant digits tell any two different
// doubles apart, so equal lines mean equal times to the last bit and not just nearly equal ones.
QString EntryLine(const TFahrerEventsObj &e)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(e.Schluessel())
        .arg(e.Zeit, 0, 'g', 17)
        .arg(e.Tag, 0, 'g', 17)
        .arg(e.Aktivitaet)
        .arg(e.Slot)
        .arg(e.Kartenstatus);
}

} // namespace

TEST(TObjDTGKarte, DecodesDailyRecordsInAnyOrderAsTheirTimesSay)
{
    for (const WalkCase &c : WalkCases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray file = SmallDriverCard(c.Days, QByteArray());
        TObjDTGKarte karte;
        ASSERT_TRUE(Load(karte, file));
        // The error text must be there exactly for the damaged case; a time that is merely out of
        // range is not an error of the ring.
        EXPECT_EQ(karte.Aktivitaetsfehler().isEmpty(), !c.Damaged);
        EXPECT_DOUBLE_EQ(karte.ErsteZeit(), c.Erste);
        EXPECT_DOUBLE_EQ(karte.LetzteZeit(), c.Letzte);
        ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), int(c.Expected.size()));
        QStringList einmal;
        for (int i = 0; i < int(c.Expected.size()); ++i) {
            const TFahrerEventsObj &e = *karte.GetTaetigkeit(i);
            const Change &x = c.Expected[std::size_t(i)];
            EXPECT_DOUBLE_EQ(e.Zeit, x.Zeit) << i;
            EXPECT_DOUBLE_EQ(e.Tag, std::floor(x.Zeit)) << i;
            EXPECT_EQ(e.Aktivitaet, x.Aktivitaet) << i;
            EXPECT_EQ(e.Slot, x.Slot) << i;
            EXPECT_EQ(e.Kartenstatus, x.Kartenstatus) << i;
            einmal << EntryLine(e);
        }
        // The same file loaded into an object that already holds its entries goes through the
        // entry objects one change at a time: the merge keeps every entry as it was.
        ASSERT_TRUE(Load(karte, file));
        QStringList zweimal;
        for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
            zweimal << EntryLine(*karte.GetTaetigkeit(i));
        EXPECT_EQ(zweimal, einmal);
        // and a completion straight after the load gives the ends one after the other
        TObjDTGKarte frisch;
        ASSERT_TRUE(Load(frisch, file));
        frisch.VervollstaendigeTaetigkeiten(false);
        for (int i = 0; i + 1 < frisch.GetTaetigkeitsAnzahl(); ++i) {
            const TFahrerEventsObj &e = *frisch.GetTaetigkeit(i);
            const TFahrerEventsObj &n = *frisch.GetTaetigkeit(i + 1);
            // Only neighbours on the same day are compared, because the last entry of a day does
            // not run on to the first entry of the next one; it ends by midnight at the latest.
            if (e.Tag == n.Tag)
                EXPECT_DOUBLE_EQ(e.Ende, n.Zeit) << i;
        }
    }
}

TEST(TObjDTGKarte, KeysTheChangesOfDaysOneAfterTheOtherAcrossMonthsAndYears)
{
    // Records of consecutive days over a leap day and a new year, then a day after a gap.
    QByteArray days;
    // The steps are the ones where a day count and a calendar date part ways: into and out of 29
    // February, over the end of a year, and a jump of two days at which the next date is not
    // simply the following one.
    const int dates[][3] = {{2020, 2, 28},  {2020, 2, 29}, {2020, 3, 1},
                            {2020, 12, 31}, {2021, 1, 1},  {2021, 1, 3}};
    for (const auto &d : dates)
        days += DayRecord(Tr(d[0], d[1], d[2]), {Word(0, 0, 0, 3, 600), Word(0, 0, 0, 0, 615)});
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
    // In 20200228101500002 the parts are 20200228, 101500 for 615 minutes and 002 for the second
    // change of the record. The number starts again at 001 with each record.
    const QStringList expected = {"20200228100000001", "20200228101500002", "20200229100000001",
                                  "20200229101500002", "20200301100000001", "20200301101500002",
                                  "20201231100000001", "20201231101500002", "20210101100000001",
                                  "20210101101500002", "20210103100000001", "20210103101500002"};
    ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), int(expected.size()));
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj &e = *karte.GetTaetigkeit(i);
        EXPECT_EQ(e.Schluessel(), expected[i]) << i;
        const auto &d = dates[i / 2];
        EXPECT_DOUBLE_EQ(e.Tag, Ymd(d[0], d[1], d[2])) << i;
    }
}

TEST(TObjDTGKarte, KeepsTheDriverSlotEntryOfEqualKeysAndTheFirstDistance)
{
    // Three records of the same day with one word each at minute 60 all give the key
    // 20200106010000001. The slot 0 entry replaces the slot 1 entry loaded before it, and the
    // later slot 1 entry may not displace it. The distance follows another rule: the first
    // record's 11 stays.
    const QByteArray days = DayRecord(Tr(2020, 1, 6), {Word(1, 0, 0, 2, 60)}, 11) +
                            DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 60)}, 22) +
                            DayRecord(Tr(2020, 1, 6), {Word(1, 0, 0, 1, 60)}, 33);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
    ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), 1);
    EXPECT_EQ(karte.GetTaetigkeit(0)->Slot, 0);
    EXPECT_EQ(karte.GetTaetigkeit(0)->Aktivitaet, 3);
    EXPECT_EQ(karte.GetDistanz(Ymd(2020, 1, 6)), 11);
}

TEST(TObjDTGKarte, CompletesActivitiesWithEndsVehiclesAndDayTexts)
{
    // Monday 06.01.2020: unknown until 06:12, driving, rest from 17:45 (card inserted);
    // Tuesday 07.01.2020: rest, work from 08:00, card withdrawn at 10:00 (entered by hand).
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6),
                  {Word(0, 0, 1, 0, 0), Word(0, 0, 0, 3, 372), Word(0, 0, 0, 0, 1065)}) +
        DayRecord(Tr(2020, 1, 7),
                  {Word(0, 0, 0, 0, 0), Word(0, 0, 0, 2, 480), Word(0, 1, 1, 0, 600)});
    const QByteArray vehicles =
        VehicleRecord(1000, 1250, Tr(2020, 1, 6, 6, 0), Tr(2020, 1, 6, 18, 0), 18, "TEST-VRN", 7);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, vehicles)));
    ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), 6);
    // vehicle in use from the vehicles used
    EXPECT_EQ(karte.GetTaetigkeit(0)->Kennzeichen, QString());
    // Already set by the load: 06:12 lies within the use from 06:00 to 18:00, while the entry at
    // 00:00 comes before it. The load fills Kennzeichen and Nation; the combined text in Fahrzeug
    // is checked after the completion.
    EXPECT_EQ(karte.GetTaetigkeit(1)->Kennzeichen, QStringLiteral("TEST-VRN"));
    EXPECT_EQ(karte.GetTaetigkeit(1)->Nation, 18);

    karte.VervollstaendigeTaetigkeiten(false);
    const auto e = [&karte](int i) { return karte.GetTaetigkeit(i); };
    EXPECT_DOUBLE_EQ(e(0)->Ende, Ymd(2020, 1, 6, 6, 12));
    EXPECT_DOUBLE_EQ(e(1)->Ende, Ymd(2020, 1, 6, 17, 45));
    EXPECT_DOUBLE_EQ(e(2)->Ende, Ymd(2020, 1, 7)); // inserted card: runs until midnight
    // From 17:45, minute 1065, to midnight are 1440 - 1065 = 375 minutes.
    EXPECT_NEAR(e(2)->Dauer, (24 * 60 - 1065) / 1440.0, 1e-9);
    EXPECT_DOUBLE_EQ(e(4)->Ende, Ymd(2020, 1, 7, 10, 0));
    EXPECT_DOUBLE_EQ(e(5)->Ende, e(5)->Zeit); // the very last entry: duration 0
    EXPECT_EQ(e(5)->Dauer, 0);
    EXPECT_EQ(e(0)->Fahrzeug, QString());
    EXPECT_EQ(e(1)->Fahrzeug, QStringLiteral("FIN TEST-VRN"));
    EXPECT_EQ(e(2)->Fahrzeug, QStringLiteral("FIN TEST-VRN"));
    // The rest goes on over midnight, but this entry starts at 00:00 on Tuesday, after the
    // vehicle's last use at 18:00 on Monday.
    EXPECT_EQ(e(3)->Fahrzeug, QString());

    const QLocale locale; // the program's locale names the weekdays
    // The day text runs from the first entry with the card inserted, 06:12 and not 00:00, to the
    // day's end, where midnight is written as 00:00. Each entry of the day carries the same text.
    // The Tuesday one ends with the withdrawal at 10:00.
    const QString monday =
        QStringLiteral("%1 06.01.2020 06:12-00:00").arg(locale.dayName(1, QLocale::ShortFormat));
    const QString tuesday =
        QStringLiteral("%1 07.01.2020 00:00-10:00").arg(locale.dayName(2, QLocale::ShortFormat));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e(i)->TagText(), monday) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(e(i)->TagText(), tuesday) << i;

    // running it again gives the same values
    karte.VervollstaendigeTaetigkeiten(true);
    EXPECT_EQ(e(0)->TagText(), monday);
    EXPECT_DOUBLE_EQ(e(2)->Ende, Ymd(2020, 1, 7));
}

TEST(TObjDTGKarte, GivesTimesAndStatesOfTheActivitiesBeforeAndAfterTheCompletion)
{
    // Monday 06.01.2020: rest entered by hand from 00:00, driving from 06:12 and rest from 17:45
    // (card inserted); Tuesday 07.01.2020: work from 08:00, card withdrawn at 10:00 (unknown).
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6),
                  {Word(0, 1, 1, 0, 0), Word(0, 0, 0, 3, 372), Word(0, 0, 0, 0, 1065)}) +
        DayRecord(Tr(2020, 1, 7), {Word(0, 0, 0, 2, 480), Word(0, 0, 1, 0, 600)});
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
    ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), 5);
    const struct
    {
        double zeit;
        double ende; // after the completion
        int kartenstatus;
        int fahrstatus;
    } expected[] = {
        {Ymd(2020, 1, 6), Ymd(2020, 1, 6, 6, 12), 1, 1},
        {Ymd(2020, 1, 6, 6, 12), Ymd(2020, 1, 6, 17, 45), 0, 0},
        {Ymd(2020, 1, 6, 17, 45), Ymd(2020, 1, 7), 0, 0}, // inserted: runs until midnight
        {Ymd(2020, 1, 7, 8, 0), Ymd(2020, 1, 7, 10, 0), 0, 0},
        {Ymd(2020, 1, 7, 10, 0), Ymd(2020, 1, 7, 10, 0), 1, 0}, // the very last entry
    };
    // Compares the five value sets with the table, with end 0 as long as the completion has not
    // run. It is called before and after the completion and once more after entry objects were
    // handed out, so the values must agree however the entries are held at that moment.
    const auto pruefe = [&](bool vollendet, const char *wann) {
        for (int i = 0; i < 5; ++i) {
            const TObjDTGKarte::TTaetigkeitsWerte w = karte.GetTaetigkeitsWerte(i);
            EXPECT_DOUBLE_EQ(w.Zeit, expected[i].zeit) << wann << ' ' << i;
            EXPECT_DOUBLE_EQ(w.Ende, vollendet ? expected[i].ende : 0.0) << wann << ' ' << i;
            EXPECT_EQ(w.Kartenstatus, expected[i].kartenstatus) << wann << ' ' << i;
            EXPECT_EQ(w.Fahrstatus, expected[i].fahrstatus) << wann << ' ' << i;
        }
        // An index outside the entries, on either side, gives zeros instead of failing, so a
        // caller can tell by a time of 0 that there is no entry.
        for (const int i : {-1, 5}) {
            const TObjDTGKarte::TTaetigkeitsWerte w = karte.GetTaetigkeitsWerte(i);
            EXPECT_EQ(w.Zeit, 0.0) << wann << ' ' << i;
            EXPECT_EQ(w.Ende, 0.0) << wann << ' ' << i;
        }
    };
    pruefe(false, "loaded");
    karte.VervollstaendigeTaetigkeiten(false);
    pruefe(true, "completed");
    // the entry objects, once handed out, carry the same values
    for (int i = 0; i < 5; ++i) {
        const TFahrerEventsObj *e = karte.GetTaetigkeit(i);
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(e->Ende, expected[i].ende) << i;
        EXPECT_NEAR(e->Dauer, expected[i].ende - expected[i].zeit, 1e-9) << i;
    }
    pruefe(true, "handed out");
}

TEST(TObjDTGKarte, CompletesEachActivityWithTheVehicleInUseAtItsTime)
{
    // 06.01.2020: one vehicle 06:00-18:00 and, first used later that day, another 12:00-14:00
    // (the later first use wins while both are in use); 07.01.2020: a third from 08:00.
    const QByteArray days = DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 420), Word(0, 0, 0, 2, 780),
                                                       Word(0, 0, 0, 3, 900)}) +
                            DayRecord(Tr(2020, 1, 7), {Word(0, 0, 0, 0, 0), Word(0, 0, 0, 3, 540)});
    const QByteArray vehicles =
        VehicleRecord(1000, 1250, Tr(2020, 1, 6, 6, 0), Tr(2020, 1, 6, 18, 0), 18, "AAA", 7) +
        VehicleRecord(1250, 1300, Tr(2020, 1, 6, 12, 0), Tr(2020, 1, 6, 14, 0), 18, "BBB", 8) +
        VehicleRecord(1300, 1400, Tr(2020, 1, 7, 8, 0), Tr(2020, 1, 7, 12, 0), 18, "CCC", 9);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, vehicles)));
    karte.VervollstaendigeTaetigkeiten(false);
    // By time: 07:00 only AAA is in use; 13:00 both are, and BBB was first used later; 15:00 BBB
    // has ended and AAA counts again; Tuesday 00:00 none; 09:00 CCC. Falling back to AAA needs a
    // look at the uses still open, not just at the latest one begun.
    const QStringList expected = {QStringLiteral("FIN AAA"), QStringLiteral("FIN BBB"),
                                  QStringLiteral("FIN AAA"), QString(), QStringLiteral("FIN CCC")};
    ASSERT_EQ(karte.GetTaetigkeitsAnzahl(), int(expected.size()));
    for (int i = 0; i < int(expected.size()); ++i)
        EXPECT_EQ(karte.GetTaetigkeit(i)->Fahrzeug, expected[i]) << i;

    // and the single look-up of each time, as the completion made it before, agrees
    const std::vector<DTGKarte::DayVehicle> used =
        DTGKarte::DayVehicles(karte.GetCard().ImageBytes(efVehiclesUsed));
    // Form 4 is the short nation with the registration, the same text the completion puts into
    // Fahrzeug, so the two ways of finding a vehicle can be compared directly. An entry without a
    // vehicle must be empty in both.
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
        EXPECT_EQ(karte.GetTaetigkeit(i)->Fahrzeug,
                  DTGKarte::RegistrationAt(used, 4, karte.GetTaetigkeit(i)->Zeit))
            << i;
}

TEST(TObjDTGKarte, PutsTheVehicleInUseOnEachActivityOfTheLoad)
{
    // Vehicles before the activities, on their days, between them, after them, and one whose
    // last use lies before its first (a damaged record).
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 60), Word(0, 0, 0, 2, 420)}) +
        DayRecord(Tr(2020, 1, 7), {Word(0, 0, 0, 0, 0), Word(0, 0, 0, 3, 540)}) +
        DayRecord(Tr(2020, 1, 9), {Word(0, 0, 0, 3, 300), Word(0, 0, 0, 2, 700)}) +
        DayRecord(Tr(2020, 1, 10), {Word(0, 0, 0, 3, 600)});
    const QByteArray vehicles =
        VehicleRecord(100, 200, Tr(2019, 5, 1, 6, 0), Tr(2019, 5, 1, 18, 0), 1, "EARLY", 1) +
        VehicleRecord(200, 300, Tr(2020, 1, 6, 6, 0), Tr(2020, 1, 6, 18, 0), 18, "AAA", 2) +
        VehicleRecord(300, 400, Tr(2020, 1, 9, 8, 0), Tr(2020, 1, 9, 2, 0), 2, "BACKWARDS", 3) +
        VehicleRecord(400, 500, Tr(2020, 1, 9, 10, 0), Tr(2020, 1, 9, 12, 0), 3, "BBB", 4) +
        VehicleRecord(500, 600, Tr(2021, 1, 1, 6, 0), Tr(2021, 1, 1, 18, 0), 4, "LATE", 5);
    const QByteArray file = SmallDriverCard(days, vehicles);
    // Joins nation and registration of each entry; an entry without a vehicle gives 0 and an empty
    // registration, hence the lines that are only a zero and a blank.
    const auto lines = [](TObjDTGKarte &k) {
        QStringList l;
        for (int i = 0; i < k.GetTaetigkeitsAnzahl(); ++i)
            l << QStringLiteral("%1 %2")
                     .arg(k.GetTaetigkeit(i)->Nation)
                     .arg(k.GetTaetigkeit(i)->Kennzeichen);
        return l;
    };
    TObjDTGKarte geladen;
    ASSERT_TRUE(Load(geladen, file));
    const QStringList beimLaden = lines(geladen);
    // 06.01. 07:00 in AAA (06:00-18:00); at 09.01. 05:00 the backward record's last use (02:00)
    // is passed and BBB (10:00-12:00) not yet in use; 09.01. 11:40 in BBB
    const QStringList expected = {
        QStringLiteral("0 "), QStringLiteral("18 AAA"), QStringLiteral("0 "), QStringLiteral("0 "),
        QStringLiteral("0 "), QStringLiteral("3 BBB"),  QStringLiteral("0 ")};
    EXPECT_EQ(beimLaden, expected);
    // the same assignment once the entries are objects, made again one entry after the other
    TObjDTGKarte nochmals;
    ASSERT_TRUE(Load(nochmals, file));
    ASSERT_NE(nochmals.GetTaetigkeit(0), nullptr);
    // Runs after an entry object was fetched, so the assignment works on objects here. It replaces
    // the values set by the load and must come to the same result.
    nochmals.OrdneFahrzeugeZu();
    EXPECT_EQ(lines(nochmals), beimLaden);
}

TEST(TObjDTGKarte, TakesTheVehiclesOfARingInTheOrderOfTheirFirstUse)
{
    // The ring's newest record is number 1: numbers 0 and 1 were written after 2 and 3. Both
    // were first used at 08:00 on 08.01.2020; of the same first use, the higher number counts
    // first.
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 420)}) +
        DayRecord(Tr(2020, 1, 7), {Word(0, 0, 0, 3, 540)}) +
        DayRecord(Tr(2020, 1, 8), {Word(0, 0, 0, 3, 540), Word(0, 0, 0, 2, 660)});
    // Stored as CCC, DDD, AAA, BBB, so the stored order is not the order of use. On 08.01. at
    // 09:00 CCC and DDD are both in use since 08:00 and DDD wins with the higher record number; at
    // 11:00 DDD has ended and CCC, which runs to 12:00, is left.
    const QByteArray ring =
        VehicleRecord(300, 400, Tr(2020, 1, 8, 8, 0), Tr(2020, 1, 8, 12, 0), 3, "CCC", 3) +
        VehicleRecord(400, 500, Tr(2020, 1, 8, 8, 0), Tr(2020, 1, 8, 10, 0), 4, "DDD", 4) +
        VehicleRecord(100, 200, Tr(2020, 1, 6, 6, 0), Tr(2020, 1, 6, 18, 0), 18, "AAA", 1) +
        VehicleRecord(200, 300, Tr(2020, 1, 7, 8, 0), Tr(2020, 1, 7, 12, 0), 2, "BBB", 2);
    QByteArray file = SmallDriverCard(days, ring);
    // The pointer is the two bytes right in front of the first vehicle record. Its high byte stays
    // 0 and only the low one is set. The check after it catches a ring that was not found, where
    // the result would be -3.
    const int zeiger = file.indexOf(ring) - 2; // vehiclePointerNewestRecord
    ASSERT_GT(zeiger, 0);
    file[zeiger + 1] = 1;
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, file));
    QStringList l;
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
        l << QStringLiteral("%1 %2")
                 .arg(karte.GetTaetigkeit(i)->Nation)
                 .arg(karte.GetTaetigkeit(i)->Kennzeichen);
    // 06.01. 07:00 in AAA, 07.01. 09:00 in BBB, 08.01. 09:00 in DDD (to 10:00), 11:00 in CCC
    EXPECT_EQ(l, (QStringList{QStringLiteral("18 AAA"), QStringLiteral("2 BBB"),
                              QStringLiteral("4 DDD"), QStringLiteral("3 CCC")}));
}

TEST(TObjDTGKarte, LeavesALastDayOfOneEntryOpen)
{
    // A day ending with the card withdrawn shows the withdrawal as its end; a last day of one
    // entry keeps its date-and-time text; a day without an inserted card has no begin time.
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 2, 480), Word(0, 0, 1, 0, 900)}) +
        DayRecord(Tr(2020, 1, 7), {Word(0, 0, 1, 0, 0), Word(0, 0, 1, 0, 5)}) +
        DayRecord(Tr(2020, 1, 8), {Word(0, 0, 0, 3, 600)});
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
    karte.VervollstaendigeTaetigkeiten(false);
    const QLocale locale; // the program's locale names the weekdays
    // The second entry, at minute 900, is the withdrawal and supplies the 15:00. On the next day
    // no entry has the card inserted, so the text starts with the dash and shows only the end
    // 00:05. Entry 4 is alone on the last day and has no following entry to take an end from.
    EXPECT_EQ(
        karte.GetTaetigkeit(0)->TagText(),
        QStringLiteral("%1 06.01.2020 08:00-15:00").arg(locale.dayName(1, QLocale::ShortFormat)));
    EXPECT_EQ(karte.GetTaetigkeit(2)->TagText(),
              QStringLiteral("%1 07.01.2020 -00:05").arg(locale.dayName(2, QLocale::ShortFormat)));
    const TFahrerEventsObj *last = karte.GetTaetigkeit(4);
    EXPECT_EQ(last->TagText(), QStringLiteral("08.01.2020 10:00"));
    EXPECT_DOUBLE_EQ(last->Ende, last->Zeit);
}

TEST(TObjDTGKarte, EndsADayNoLaterThanNow)
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const std::uint32_t t0 =
        std::uint32_t(QDateTime(today, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    // Today's only change starts at midnight. The entry for tomorrow is needed so that today's is
    // not the very last one, which would get duration 0. Without the limit, today's entry would
    // run to the coming midnight.
    const QByteArray days =
        DayRecord(t0, {Word(0, 0, 0, 2, 0)}) + DayRecord(t0 + 86400, {Word(0, 0, 0, 0, 0)});
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, QByteArray())));
    karte.VervollstaendigeTaetigkeiten(false);
    // Taken after the completion, so the end it set cannot be later than this. The lower bound
    // leaves a minute, which covers an end given in whole minutes as well as the time the test
    // itself takes.
    const double now = 25569.0 + double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
    EXPECT_LE(karte.GetTaetigkeit(0)->Ende, now + 1e-6);
    EXPECT_GT(karte.GetTaetigkeit(0)->Ende, now - 60.0 / 86400);
}

TEST(DTGKarte, CutsATimeRealToTheMinuteAsTheDateFunctionsDo)
{
    // 1,700,000,000 seconds after 1970 are 14 November 2023, 22:13:20 UTC.
    EXPECT_DOUBLE_EQ(DTGKarte::MinuteOf(1700000000u + 39u), Ymd(2023, 11, 14, 22, 13));
    EXPECT_DOUBLE_EQ(DTGKarte::MinuteOf(86400u + 59u), Ymd(1970, 1, 2));
    // Bit for bit the value of the date functions, at the edges and across the whole range.
    std::vector<std::uint32_t> zeiten = {0u,          1u,
                                         59u,         60u,
                                         61u,         86399u,
                                         86400u,      TimeRealMax - 1u,
                                         TimeRealMax, TimeRealMax + 1u,
                                         0xFFFFFFFFu};
    // The counter has 64 bits because one of 32 bits could never exceed the limit and the loop
    // would not end. The step leaves 13 when divided by 60, which shares no factor with 60, so the
    // values fall on each second of a minute in turn.
    for (std::uint64_t z = 0; z <= 0xFFFFFFFFull; z += 9973)
        zeiten.push_back(std::uint32_t(z));
    for (const std::uint32_t z : zeiten) {
        const double erwartet = TruncToMinute(false, TimeRealToDateTime(z));
        // Compares the bits and not the numbers, since == would let 0.0 and -0.0 pass as equal.
        // Only a difference is reported, which keeps some 430,000 comparisons quick.
        if (std::bit_cast<std::uint64_t>(DTGKarte::MinuteOf(z)) !=
            std::bit_cast<std::uint64_t>(erwartet))
            ADD_FAILURE() << z << ": " << DTGKarte::MinuteOf(z) << " != " << erwartet;
    }
}

TEST(TObjDTGKarte, FiltersAndConvertsCompletedActivities)
{
    // The cases cover three states: card inserted, visible with both options off; not inserted but
    // entered by hand (1, 1), visible only with the manual option; not inserted and unknown (1,
    // 0), visible only with the unknown option. The unknown state also turns the type into 4,
    // while the others keep the activity, here 2.
    const struct
    {
        int karte, fahr;
        bool manuell, unbekannt, sichtbar;
        int typ;
    } cases[] = {
        {0, 0, false, false, true, 2}, {0, 1, false, false, true, 2}, {1, 1, true, false, true, 2},
        {1, 1, false, true, false, 2}, {1, 0, false, true, true, 4},  {1, 0, true, false, false, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.karte << c.fahr << c.manuell << c.unbekannt);
        TFahrerEventsObj e;
        e.Kartenstatus = c.karte;
        e.Fahrstatus = c.fahr;
        e.Aktivitaet = 2;
        e.Tag = Ymd(2020, 1, 6);
        e.Zeit = Ymd(2020, 1, 6, 8, 0);
        e.Ende = Ymd(2020, 1, 6, 9, 30);
        e.Dauer = e.Ende - e.Zeit;
        EXPECT_EQ(TObjDTGKarte::IsEreignisSichtbar(e, c.manuell, c.unbekannt), c.sichtbar);
        TRecUniEreignis u;
        TObjDTGKarte::TaetigkeitAlsUniEreignis(e, u);
        EXPECT_EQ(u.Typ, c.typ);
        EXPECT_DOUBLE_EQ(u.Datum, e.Tag);
        EXPECT_DOUBLE_EQ(u.Beginn, e.Zeit);
        EXPECT_DOUBLE_EQ(u.Ende, e.Ende);
        EXPECT_DOUBLE_EQ(u.Dauer, e.Dauer);
        EXPECT_EQ(u.KarteGesteckt, c.karte == 0 ? 1 : 0);
    }
}

TEST(TObjDTGKarte, PutsOdometerReadingsOnTheDaysActivities)
{
    const QByteArray days =
        DayRecord(Tr(2020, 1, 6), {Word(0, 0, 0, 3, 360), Word(0, 0, 0, 0, 600)});
    // Two records of the same vehicle and time, so both match the day's activities. The first has
    // no end reading and counts as 1000 to 1000 with distance 0. The second covers 2300 - 2000 =
    // 300 and takes over because its distance is greater.
    const QByteArray vehicles =
        VehicleRecord(1000, 0xFFFFFF, Tr(2020, 1, 6, 5, 0), Tr(2020, 1, 6, 12, 0), 18, "A-1", 3) +
        VehicleRecord(2000, 2300, Tr(2020, 1, 6, 5, 0), Tr(2020, 1, 6, 12, 0), 18, "A-1", 4);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, SmallDriverCard(days, vehicles)));
    karte.VervollstaendigeTaetigkeiten(false);
    karte.OrdneKilometerstaendeZu();
    // the unknown odometer end of the first record takes its begin (distance 0); the second
    // record's distance 300 is greater than the activities' distance 0 so far
    EXPECT_EQ(karte.GetTaetigkeit(0)->KMBeginn, 2000);
    EXPECT_EQ(karte.GetTaetigkeit(0)->KMEnde, 2300);
    EXPECT_EQ(karte.GetTaetigkeit(0)->Distanz, 300);

    TObjDTGKarte zweite;
    ASSERT_TRUE(Load(zweite, SmallDriverCard(days, vehicles)));
    zweite.VervollstaendigeTaetigkeiten(false);
    // The direct assignment stores the vehicle text as it is passed, without a nation in front,
    // and here uses the first matching record: 1000 as begin and end, distance 0. The record with
    // the larger distance does not replace it as it does above.
    zweite.OrdneFahrzeugZu(0, QStringLiteral("A-1"), Ymd(2020, 1, 6));
    EXPECT_EQ(zweite.GetTaetigkeit(0)->Fahrzeug, QStringLiteral("A-1"));
    EXPECT_EQ(zweite.GetTaetigkeit(0)->KMBeginn, 1000);
    EXPECT_EQ(zweite.GetTaetigkeit(0)->KMEnde, 1000);
    EXPECT_EQ(zweite.GetTaetigkeit(0)->Distanz, 0);
}

TEST(TObjDTGKarte, ReadsWorkshopAndControlCards)
{
    // Workshop card: EF 0501 with 3 calibration records, EF 0520 (Annex IB 2.17 + 2.181).
    using namespace WorkshopCardFile;
    const QByteArray ident = Identification();
    ASSERT_EQ(ident.size(), 211);
    const auto calibration = [](int purpose, std::uint32_t oldTime) {
        Calibration c;
        c.Purpose = purpose;
        c.OldTime = oldTime;
        return Record(c);
    };
    // The purposes are 1, 3, 0, 2. The search for the last download stops at the one with purpose
    // 0, so the old times of 2021 and 2022 count and 02.05.2022 09:30 is the latest. The record of
    // 2024 is newer but lies behind the stop.
    const QByteArray cal =
        CalibrationEF({calibration(1, Tr(2021, 3, 1, 10, 0)), calibration(3, Tr(2022, 5, 2, 9, 30)),
                       calibration(0, Tr(2023, 1, 1)), calibration(2, Tr(2024, 1, 1))});
    TObjDTGKarte werkstatt;
    ASSERT_TRUE(Load(werkstatt, File(ident, cal)));
    EXPECT_EQ(werkstatt.Kartentyp(), 2);
    EXPECT_EQ(werkstatt.GetKartennummer(), QStringLiteral("WS00000000123102"));
    EXPECT_EQ(werkstatt.GetAusgabeland(), 13);
    EXPECT_DOUBLE_EQ(werkstatt.GetAblaufdatum(), Ymd(2030, 6, 30));
    // Here the three names differ: the general name is the workshop's, and surname and first name
    // are the card holder's.
    EXPECT_EQ(werkstatt.GetName(), QStringLiteral("Werkstatt Nord"));
    EXPECT_EQ(werkstatt.GetNachname(), QStringLiteral("Meister"));
    EXPECT_EQ(werkstatt.GetVorname(), QStringLiteral("Karl"));
    EXPECT_EQ(werkstatt.GetGeburtsdatum(), 0); // the driver's birth date position holds a name
    // the latest old time of the calibrations up to the first one of purpose 0
    EXPECT_DOUBLE_EQ(werkstatt.GetLetzterDownload(), Ymd(2022, 5, 2, 9, 30));

    // Control card: no card number, nation, names or expiry through these accessors.
    TObjDTGKarte kontrolle;
    // Uses the workshop's identification bytes under card type 3. The load is accepted, yet the
    // accessors must return empty or zero values: the layout depends on the card type, and these
    // bytes may not be read as if they belonged to a driver or workshop card.
    ASSERT_TRUE(Load(kontrolle, Record(0x0501, 0, QByteArray("\x03\x00\x00\x00\x0A", 5)) +
                                    Record(0x0520, 0, ident)));
    EXPECT_EQ(kontrolle.Kartentyp(), 3);
    EXPECT_EQ(kontrolle.LadeStatus(), TObjDTGKarte::LadeOk);
    EXPECT_TRUE(kontrolle.GetKartennummer().isEmpty());
    EXPECT_EQ(kontrolle.GetAusgabeland(), 0);
    EXPECT_EQ(kontrolle.GetAblaufdatum(), 0);
    EXPECT_TRUE(kontrolle.GetNachname().isEmpty());
    EXPECT_EQ(kontrolle.GetTaetigkeitsAnzahl(), 0);
    EXPECT_EQ(kontrolle.GetTageAnzahl(), 0);
}
