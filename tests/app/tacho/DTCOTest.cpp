// Small per-block fixtures of vehicle-unit downloads (Annex IB Appendix 7 layouts).
#include "un_DTCO.h"
#include "un_NationTexte.h"

#include "DTCOFixture.h"
#include "TestSupport.h"
#include "tu_hlib.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Gives the day number the tests compare times with: whole days since 30.12.1899 plus the fraction
// of the day. 14.03.2023 is day 44999, so Dt(2023, 3, 14, 12) is 44999.5. It is worked out here
// from QDate, so expected values don't depend on the model's own conversion.
double Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // The seconds are summed as int and divided by the double 86400.0; an integer division would
    // drop the time of day and turn 08:00 into midnight.
    return double(QDate(1899, 12, 30).daysTo(QDate(y, mo, d))) + (h * 3600 + mi * 60 + s) / 86400.0;
}

// Returns the model whether or not the load succeeded, because several tests read FehlerText and
// the records kept after a refused load. The caller owns the model; pointers taken from it are to
// be used only while it lives. With ok left null the result is dropped, so such a test notices a
// failed load just through its later expectations.
std::unique_ptr<TObjDTCO> loadData(const QByteArray &bytes, bool *ok = nullptr)
{
    auto dtco = std::make_unique<TObjDTCO>();
    // Set before the load, so the check is already off while the bytes are read.
    dtco->SetSignaturPruefung(false);
    const bool result = dtco->LoadFromBytes(bytes);
    if (ok)
        *ok = result;
    return dtco;
}

// Collects the activities in file order by walking the model's own First/Next cursor. A call
// therefore moves that cursor and must not be made inside another First/Next loop over the same
// model. The list holds borrowed pointers: fetch it again after a new load or when the model is
// replaced.
QList<TDTCO_Obj_Taetigkeiten *> Taetigkeiten(TObjDTCO &dtco)
{
    QList<TDTCO_Obj_Taetigkeiten *> list;
    // The loop asks Eof and not the pointer: Next gives null past the last object, and Eof becomes
    // true with that same step.
    for (TDTCO_Obj_Basis *o = dtco.First(); !dtco.Eof(); o = dtco.Next()) {
        if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(o))
            list.append(t);
    }
    return list;
}

// The day shared by the fixtures. The lower-case tag in the tests is something else: the bytes of
// a day block, or a day number or day entry.
const QDate Tag(2023, 3, 14);

} // namespace

// Each row damages a download at one place and names the message expected for it. A block start
// that isn't recognised gives the header text, damage within a block the structure text, and a cut
// inside a certificate a text of its own.
TEST(TObjDTCO, RefusesDamagedFilesWithTheirText)
{
    const QString header = QStringLiteral("DTCO-Header: Fileheader invalid");
    const QString struktur = QStringLiteral("DTCO-File: invalid structure");
    // A good day block that several rows bend: some put other bytes before tag.mid(2), which keeps
    // the body and replaces just the two bytes that open the block, others append to it or cut it.
    const QByteArray tag = Tagesblock(Tag, {}, {Wechsel(0, 3, 60)});
    TIWRecord slot2;
    slot2.Einstecken = Utc(2023, 3, 14, 6);
    slot2.Entnahme = Utc(2023, 3, 14, 18);
    // Slots 0 and 1 are the usable numbers and 255 is repaired as unset (see
    // NotesOnUnsetCardData), so 2 stands for a value that is neither and must make the load fail.
    slot2.Slot = 2;
    const struct
    {
        const char *why;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"first byte not 0x76", QByteArray("\x75\x02", 2) + tag.mid(2), header},
        {"block type missing", QByteArray("\x76", 1), header},
        {"block type 06", QByteArray("\x76\x06", 2) + tag.mid(2), header},
        {"second generation overview", QByteArray("\x76\x21", 2) + QByteArray(400, '\0'), header},
        {"garbage after a block", tag + QByteArray("\x00\x00", 2), header},
        {"cut inside a certificate", Ueberblicksblock(Utc(2023, 3, 15), Utc(2023, 3, 15)).left(100),
         QStringLiteral("DTCO-File: invalid certification")},
        {"cut after the certificates",
         Ueberblicksblock(Utc(2023, 3, 15), Utc(2023, 3, 15)).left(400), struktur},
        {"cut inside the signature", tag.left(tag.size() - 1), struktur},
        {"unknown slot number", Tagesblock(Tag, {slot2}, {}), struktur},
        {"place entry type 6",
         Tagesblock(
             Tag, {}, {},
             TDTCOBytes().Fahrerkarte(13, "DF1").Zeit(2023, 3, 14, 6).U8(6).U8(13).U8(0).U24(1), 1),
         struktur},
        {"specific condition type 4",
         Tagesblock(Tag, {}, {}, {}, 0, TDTCOBytes().Zeit(2023, 3, 14, 6).U8(4), 1), struktur},
        {"activity count beyond the end", tag.left(14) + QByteArray("\xFF\xFF", 2) + tag.mid(16, 4),
         struktur},
        {"speed block count beyond the end", QByteArray("\x76\x04\xFF\xFF\x00\x00\x00\x01", 8),
         struktur},
        {"accident recording cut", QByteArray("\x76\x12\x02\x01\x00\x00\x00\x01", 8), struktur},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Starts with the value the test does not want, so a result that was not handed back would
        // fail the check.
        bool ok = true;
        auto dtco = loadData(c.bytes, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(dtco->FehlerText(), c.text);
    }
    // A clean end at a block boundary is a complete file; an empty file has no blocks.
    bool ok = false;
    // Zero bytes load successfully and still leave one object, the entry for the reading itself. A
    // TObjDTCO that was never loaded has none at all, as IteratorWalksInFileOrder shows.
    auto leer = loadData(QByteArray(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leer->GetObjektAnzahl(), 1);
    // The key joins the object's kind and its place counted from 1, padded with zeros: kind 0 at
    // place 1 here, and 00203000000003 for kind 2030 at index 2 in IteratorWalksInFileOrder.
    EXPECT_EQ(leer->GetObjektSchluessel(0), QStringLiteral("00000000000001"));
}

// A failed load is not rolled back. The first 12 bytes of the second day are enough for its day
// record (kind 6000) but not for its activity (kind 2030), so the counts are 2 and 1 and the first
// day stays complete.
TEST(TObjDTCO, KeepsRecordsReadBeforeDamage)
{
    const QByteArray bytes = Tagesblock(Tag, {}, {Wechsel(0, 3, 60)}) +
                             Tagesblock(Tag.addDays(1), {}, {Wechsel(0, 2, 60)}).left(12);
    bool ok = true;
    auto dtco = loadData(bytes, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dtco->Statistik().Anzahl6000, 2);
    EXPECT_EQ(dtco->Statistik().Anzahl2030, 1);
}

// Unset or unusable fields of a card insertion are replaced by fallback values, and each
// replacement leaves a note. The values and the notes are checked together, since the note tells
// the user which value was put in.
TEST(TObjDTCO, NotesOnUnsetCardData)
{
    TIWRecord unset;
    unset.Nachname = QByteArray(35, '\xFF');
    unset.NachnameCodepage = 255;
    unset.Vorname = "ERIKA";
    unset.Karte = QByteArray(18, '\xFF');
    unset.Einstecken = Utc(2023, 3, 14, 10);
    // The withdrawal lies before the insertion (09:30 against 10:00). The insertion time then
    // counts as not set and takes the withdrawal time, which is why both times are expected to be
    // equal.
    unset.Entnahme = Utc(2023, 3, 14, 9, 30);
    // 0xFFFFFF is the unset odometer value; the reading at withdrawal, 4321, takes its place.
    unset.KmEin = 0xFFFFFF;
    unset.KmAus = 4321;
    unset.Slot = 255;
    TIWRecord gut;
    gut.Einstecken = Utc(2023, 3, 14, 12);
    gut.Entnahme = Utc(2023, 3, 14, 13);
    auto dtco = loadData(Tagesblock(Tag, {unset, gut}, {}));
    // Index 0 is the reading and index 1 the day record, so the two insertions stand at 2 and 3 in
    // the order of their records.
    auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(dtco->GetObjekt(2));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Nachname, QStringLiteral("unbekannt"));
    EXPECT_EQ(k->Karte.Kartentyp, 1);
    // The unset nation byte 255 becomes 52, the number that the note calls unknown.
    EXPECT_EQ(k->Karte.Nation, 52);
    EXPECT_EQ(k->Karte.Nummer, QStringLiteral("unbekannt"));
    EXPECT_EQ(k->KmEinstecken, 4321);
    EXPECT_DOUBLE_EQ(k->Einsteckzeit, k->Entnahmezeit);
    EXPECT_EQ(k->Steckplatz, 0);
    // Compared by address: the model points at its own object for the second record instead of
    // keeping a copy. The first record, moved to slot 0 by the repair, comes earlier in the file
    // and does not stay the last driver card.
    EXPECT_EQ(dtco->LetzteKarteFahrer, DTCOAs<TDTCO_Obj_Kartensteckdaten>(dtco->GetObjekt(3)));

    // The heading carries the withdrawal time and comes once for the record. The notes follow in
    // the order 276, 277, 283, 284, 285, 280, 281, 282, not in the order of their numbers, and the
    // list comparison fails if two of them change places.
    const QStringList expected = {
        QStringLiteral("(275) Problem bei An- und Abmeldedaten vom 14.03.2023 09:30:"),
        QStringLiteral(" -(276) Nachname des Fahrers nicht vorhanden (Zeichensatznummer nicht "
                       "gesetzt, wird auf \"Westeuropäisch\" gesetzt)"),
        QStringLiteral(" -(277) Nachname des Fahrers nicht vorhanden (Namensfeld nicht gesetzt, "
                       "wird auf \"Unbekannt\" gesetzt)"),
        QStringLiteral(" -(283) Kartentyp nicht gesetzt. Wird auf Fahrerkarte gesetzt."),
        QStringLiteral(
            " -(284) Mitgliedsstaatennummer nicht gesetzt. Wird auf \"Unbekannt\" gesetzt."),
        QStringLiteral(" -(285) Kartennummer nicht gesetzt. Wird auf \"Unbekannt gesetzt."),
        QStringLiteral(" -(280) Km-Stand der Karteneinführung nicht gesetzt. Wird auf Km-Stand bei "
                       "Kartenentnahme gesetzt."),
        QStringLiteral(" -(281) Datum/Zeit der Karteneinführung nicht gesetzt. Wird auf Datum/Zeit "
                       "der Kartenentnahme gesetzt."),
        QStringLiteral(
            " -(282) Steckplatznummer nicht gesetzt. Wird auf Fahrersteckplatz gesetzt."),
    };
    EXPECT_EQ(dtco->GetMeldungen(), expected);

    // Unset card numbers outside card insertion records leave no notes.
    const QByteArray ort =
        TDTCOBytes().Bytes(QByteArray(18, '\xFF')).Zeit(2023, 3, 14, 6).U8(0).U8(13).U8(0).U24(1);
    auto ohne = loadData(Tagesblock(Tag, {gut}, {}, ort, 1));
    EXPECT_TRUE(ohne->GetMeldungen().isEmpty());

    // A new load forgets the notes of the last one.
    dtco->LoadFromBytes(Tagesblock(Tag, {gut}, {}));
    EXPECT_TRUE(dtco->GetMeldungen().isEmpty());
}

// Card numbers repeat in the records of a download; each record shows the number of its own
// 18 bytes (Annex IB 2.73: card type, Member State, 16 bytes of number), and an unset number
// gives its notes again in every record that has one.
TEST(TObjDTCO, RepeatedCardNumbersAreThoseOfTheirBytes)
{
    // Builds the 18 bytes of a card number: one byte of type, one of nation (13) and 16
    // characters.
    const auto nummer = [](int typ, const QByteArray &text) {
        return QByteArray(TDTCOBytes().U8(typ).U8(13).Text(text, 16));
    };
    // A driver card splits into 14 characters of number, the replacement index and the renewal
    // index: DF000000000001, 0, 1.
    const QByteArray a = nummer(1, "DF00000000000101");
    const QByteArray b = nummer(1, "DF00000000000102"); // another renewal index
    // A workshop card has one more index, so its number is a character shorter: DW00000000012,
    // then consecutive index 3, replacement index 0 and renewal index 1.
    const QByteArray c = nummer(3, "DW00000000012301"); // a workshop card, with its index
    const QByteArray d = nummer(1, "DF00000000000201");
    // The index characters are taken over byte for byte, so 0xFF appears as U+00FF in both
    // indexes, while the consecutive index stays empty because the repaired type is a driver card.
    const QByteArray unset(18, '\xFF');
    const struct
    {
        QByteArray bytes;
        int typ;
        QString nummer, folge, ersatz, erneuerung;
    } karten[] = {
        {a, 1, "DF000000000001", "", "0", "1"},
        {b, 1, "DF000000000001", "", "0", "2"},
        {a, 1, "DF000000000001", "", "0", "1"},
        {unset, 1, "unbekannt", "", "\u00FF", "\u00FF"},
        {c, 3, "DW00000000012", "3", "0", "1"},
        {unset, 1, "unbekannt", "", "\u00FF", "\u00FF"},
        {d, 1, "DF000000000002", "", "0", "1"},
        {a, 1, "DF000000000001", "", "0", "1"},
        {unset, 1, "unbekannt", "", "\u00FF", "\u00FF"},
    };
    QList<TIWRecord> records;
    QStringList notes;
    // Every record gets an hour of its own, i + 1 o'clock to half past. The withdrawal time in a
    // note's heading thus tells which record it belongs to: the unset row at i = 3 is reported as
    // 04:30.
    for (int i = 0; i < int(std::size(karten)); ++i) {
        TIWRecord r;
        r.Karte = karten[i].bytes;
        r.Einstecken = Utc(2023, 3, 14, i + 1);
        r.Entnahme = Utc(2023, 3, 14, i + 1, 30);
        records.append(r);
        // Notes are expected for type, nation and number alone, since the other fields of these
        // records are left as TIWRecord sets them.
        if (karten[i].bytes == unset) {
            notes << QStringLiteral("(275) Problem bei An- und Abmeldedaten vom 14.03.2023 %1:30:")
                         .arg(i + 1, 2, 10, QLatin1Char('0'))
                  << QStringLiteral(
                         " -(283) Kartentyp nicht gesetzt. Wird auf Fahrerkarte gesetzt.")
                  << QStringLiteral(" -(284) Mitgliedsstaatennummer nicht gesetzt. Wird auf "
                                    "\"Unbekannt\" gesetzt.")
                  << QStringLiteral(
                         " -(285) Kartennummer nicht gesetzt. Wird auf \"Unbekannt gesetzt.");
        }
    }
    auto dtco = loadData(Tagesblock(Tag, records, {}));
    int gefunden = 0;
    for (TDTCO_Obj_Basis *o = dtco->First(); !dtco->Eof(); o = dtco->Next()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(o);
        if (!k)
            continue;
        // Stops before the table is read past its end if the model yields more insertions than
        // were written.
        ASSERT_LT(gefunden, int(std::size(karten)));
        // The increment comes before the trace, so the trace shows the row counted from 1.
        const auto &erwartet = karten[gefunden++];
        SCOPED_TRACE(gefunden);
        EXPECT_EQ(k->Karte.Kartentyp, erwartet.typ);
        EXPECT_EQ(k->Karte.Nation, erwartet.bytes == unset ? 52 : 13);
        EXPECT_EQ(k->Karte.Nummer, erwartet.nummer);
        EXPECT_EQ(k->Karte.Folgeindex, erwartet.folge);
        EXPECT_EQ(k->Karte.Ersatzindex, erwartet.ersatz);
        EXPECT_EQ(k->Karte.Erneuerungsindex, erwartet.erneuerung);
    }
    // Guards against the opposite case: without it, missing insertions would leave the last rows
    // unchecked and the test would still pass.
    EXPECT_EQ(gefunden, int(std::size(karten)));
    EXPECT_EQ(dtco->GetMeldungen(), notes);
}

// The minutes 0, 2000 and 1500 count as unusable here and are replaced according to their slot and
// position. Driver slot: 0, 0, 480, 0 become 00:00, 00:00, 08:00 and 23:59. Co-driver slot: 2000
// and 1500 become 00:00 and 23:59. The two slots are repaired independently, though their changes
// are mixed in one list.
TEST(TObjDTCO, RepairsUnusableMinutes)
{
    auto dtco = loadData(Tagesblock(Tag, {},
                                    {Wechsel(0, 0, 0), Wechsel(1, 0, 2000), Wechsel(0, 1, 0),
                                     Wechsel(0, 3, 480), Wechsel(0, 2, 0), Wechsel(1, 2, 1500)}));
    const auto t = Taetigkeiten(*dtco);
    ASSERT_EQ(t.size(), 6);
    const double tag = Dt(2023, 3, 14);
    EXPECT_DOUBLE_EQ(t[0]->Beginn, tag); // first unusable of the driver slot
    EXPECT_EQ(t[1]->Minute, 0);          // first unusable of the co-driver slot
    // This one has a usable change of the same slot behind it, which t[4] lacks; that is why one
    // goes to the start of the day and the other to its end.
    EXPECT_DOUBLE_EQ(t[2]->Beginn, tag); // resolved by the 08:00 change
    EXPECT_DOUBLE_EQ(t[3]->Beginn, tag + 8.0 / 24);
    EXPECT_EQ(t[4]->Minute, 1439); // unusable at the end: 23:59
    EXPECT_DOUBLE_EQ(t[4]->Beginn, tag + 1439.0 / 1440);
    EXPECT_EQ(t[5]->Minute, 1439);
    // The period of the data follows the repaired times: the raw minute 2000 would reach into the
    // next day, yet DatenBis stays at 23:59.
    EXPECT_DOUBLE_EQ(dtco->DatenVon, tag);
    EXPECT_DOUBLE_EQ(dtco->DatenBis, tag + 1439.0 / 1440);
    EXPECT_EQ(t[3]->Taetigkeit, 3);
}

// An activity ends at the next change of its own slot. The driver's rest from 10:00 is not ended
// by the co-driver's change at 11:00, and the co-driver's activity ends when the card in that slot
// is withdrawn at 12:00. The three loads differ just in the first time of the overview block,
// DownloadBis.
TEST(TObjDTCO, ActivitiesEndAtTheNextChangeOfTheirSlot)
{
    TIWRecord beifahrer;
    beifahrer.Slot = 1;
    beifahrer.Einstecken = Utc(2023, 3, 14, 11);
    beifahrer.Entnahme = Utc(2023, 3, 14, 12);
    const QByteArray tag = Tagesblock(
        Tag, {beifahrer}, {Wechsel(0, 3, 8 * 60), Wechsel(0, 0, 10 * 60), Wechsel(1, 1, 11 * 60)});
    // Without DownloadBis inside the day the rest ends at the following midnight.
    auto dtco = loadData(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20, 8)) + tag);
    // The tests read Ende, Dauer and the time line after BuildLists; the load alone is enough for
    // Beginn.
    dtco->BuildLists(1);
    auto t = Taetigkeiten(*dtco);
    ASSERT_EQ(t.size(), 3);
    EXPECT_DOUBLE_EQ(t[0]->Ende, Dt(2023, 3, 14, 10));
    EXPECT_NEAR(t[0]->Dauer * 24, 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(t[1]->Ende, Dt(2023, 3, 15));
    EXPECT_DOUBLE_EQ(t[2]->Ende, Dt(2023, 3, 14, 12)); // the withdrawal of its card
    // One minute before Ende: 10:00 gives 09:59.
    EXPECT_DOUBLE_EQ(t[0]->EndeMinusMinute, Dt(2023, 3, 14, 9, 59));
    // The latest end is midnight of a later day than its begin: one minute earlier is given.
    EXPECT_DOUBLE_EQ(dtco->GetLetzteAktivitaet(), Dt(2023, 3, 14, 23, 59));

    // DownloadBis with a time of day cuts the rest.
    dtco = loadData(Ueberblicksblock(Utc(2023, 3, 14, 20), Utc(2023, 3, 20, 8)) + tag);
    dtco->BuildLists(1);
    t = Taetigkeiten(*dtco);
    EXPECT_DOUBLE_EQ(t[1]->Ende, Dt(2023, 3, 14, 20));

    // Activities from DownloadBis on stay off the time line.
    dtco = loadData(Ueberblicksblock(Utc(2023, 3, 14, 9), Utc(2023, 3, 20, 8)) + tag);
    dtco->BuildLists(1);
    // With DownloadBis at 09:00 the changes at 10:00 and 11:00 fall away and just the one of 08:00
    // is counted.
    EXPECT_EQ(dtco->AnzahlTaetigkeiten(), 1);
}

// Neither slot has a second change, no card is withdrawn and DownloadBis lies days later, so
// nothing but the end of the day can end the activities: the co-driver's lasts 24 - 11 = 13 hours.
TEST(TObjDTCO, TheLastChangeOfADayLastsUntilMidnight)
{
    // Each day's record starts anew at 00:00, so its last change ends at 24:00 of that day,
    // whether or not another day's record follows.
    const QByteArray tag =
        Tagesblock(Tag, {}, {Wechsel(0, 3, 8 * 60), Wechsel(1, 0, 11 * 60, true)});
    auto dtco = loadData(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20, 8)) + tag);
    dtco->BuildLists(1);
    auto t = Taetigkeiten(*dtco);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1]->Steckplatz, 1);
    EXPECT_DOUBLE_EQ(t[1]->Beginn, Dt(2023, 3, 14, 11));
    EXPECT_DOUBLE_EQ(t[1]->Ende, Dt(2023, 3, 15));
    EXPECT_NEAR(t[1]->Dauer * 24, 13.0, 1e-9);
    EXPECT_DOUBLE_EQ(t[0]->Ende, Dt(2023, 3, 15));
}

// Follows one card through everything BuildLists derives: time line, driver list, sums and
// universal events. The changes fall on the minutes of insertion and withdrawal, and the fourth
// argument true marks a change made without a card, so one activity runs under the card and two
// without.
TEST(TObjDTCO, CardEntriesEndActivities)
{
    TIWRecord karte;
    karte.Einstecken = Utc(2023, 3, 14, 7, 15);
    karte.Entnahme = Utc(2023, 3, 14, 9, 30);
    karte.KmEin = 1000;
    karte.KmAus = 1250;
    // Not inserted from 06:00, the card comes at 07:15 and leaves at 09:30.
    const QByteArray block = Tagesblock(Tag, {karte},
                                        {Wechsel(0, 0, 6 * 60, true), Wechsel(0, 3, 7 * 60 + 15),
                                         Wechsel(0, 0, 9 * 60 + 30, true)});
    // The same insertion period listed again in the next day's block.
    const QByteArray block2 = Tagesblock(Tag.addDays(1), {karte}, {});
    auto dtco = loadData(Ueberblicksblock(Utc(2023, 3, 16), Utc(2023, 3, 16, 8)) + block + block2);
    dtco->BuildLists(1);
    const auto t = Taetigkeiten(*dtco);
    ASSERT_EQ(t.size(), 3);
    EXPECT_DOUBLE_EQ(t[0]->Ende, Dt(2023, 3, 14, 7, 15));
    EXPECT_DOUBLE_EQ(t[1]->Ende, Dt(2023, 3, 14, 9, 30));
    // Insertion and withdrawal once each, three activities.
    EXPECT_EQ(dtco->GetZeitachseAnzahl(), 5);

    // Drivers: the card and the entry without card.
    const auto &fahrer = dtco->GetFahrerListe();
    ASSERT_EQ(fahrer.Count(), 2);
    // The entry without card collects what was done with an empty slot. It has no card and no
    // odometer readings, yet it counts in the driver list, while AnzahlFahrer below leaves it out
    // and gives 1.
    const TObjFahrerEintrag *ohne = dtco->OhneKarte();
    ASSERT_NE(ohne, nullptr);
    EXPECT_EQ(ohne->Karte, nullptr);
    EXPECT_EQ(ohne->KmEinstecken, 0);
    EXPECT_EQ(ohne->GetCount(), 1);
    const TObjFahrerEintrag *mit =
        fahrer.Object(fahrer.IndexOf(QStringLiteral("013DF00000000000101")));
    ASSERT_NE(mit, nullptr);
    // The distance is the difference of the odometer readings, 1250 - 1000.
    EXPECT_EQ(mit->Strecke, 250);
    ASSERT_EQ(mit->GetCount(), 1);
    EXPECT_EQ(mit->Tage.Object(0)->KmBeginn, 1000);
    EXPECT_EQ(mit->Tage.Object(0)->KmEnde, 1250);

    // Sums: driving under the card with its kilometres, rests under the driver slot. The
    // last activity of the time line lasts until the end of its day: 06:00-07:15 and 09:30-24:00.
    TRecSummeTaetigkeiten ohneKarte;
    dtco->GetSummeTaetigkeiten(0, ohneKarte);
    // 06:00 to 07:15 is 75 minutes and 09:30 to 24:00 is 870. The comparison is made in minutes
    // with a tolerance, because sums of day fractions are not exact.
    EXPECT_NEAR(ohneKarte.SummeRuhe * 1440, 75 + 870, 1e-6);
    const auto *summe =
        dtco->GetSummen().Object(dtco->GetSummen().IndexOf(QStringLiteral("9013DF00000000000101")));
    ASSERT_NE(summe, nullptr);
    // 07:15 to 09:30 is 135 minutes, the time the card was in the slot.
    EXPECT_NEAR(summe->Daten.SummeLenken * 1440, 135, 1e-6);
    EXPECT_EQ(summe->Daten.Km, 250);
    EXPECT_EQ(summe->Daten.Nachname.trimmed(), QStringLiteral("MUSTER"));

    // Universal events: the driving with the card's names, the rests without.
    const auto &ue = dtco->GetUniEreignisListe();
    ASSERT_EQ(ue.Count(), 3);
    // The event key is the date, the slot and hh:mm of the begin: 20230314, 0, 0715. The list is
    // sorted by it, so Object(0) below is the rest from 06:00, which had no card.
    const TObjUniEreignis *lenken = ue.Object(ue.IndexOf(QStringLiteral("2023031400715")));
    ASSERT_NE(lenken, nullptr);
    EXPECT_EQ(lenken->Typ, 3);
    EXPECT_EQ(lenken->KarteGesteckt, 1);
    EXPECT_EQ(lenken->Name, QStringLiteral("MUSTER, MAX"));
    EXPECT_EQ(lenken->VIN, QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(lenken->Kartennummer, QStringLiteral("013DF00000000000101"));
    EXPECT_EQ(ue.Object(0)->KarteGesteckt, 0);

    // Its end is midnight of a later day than its begin: one minute earlier is given.
    EXPECT_DOUBLE_EQ(dtco->GetLetzteAktivitaet(), Dt(2023, 3, 14, 23, 59));
    EXPECT_EQ(dtco->AnzahlFahrer(), 1);
    // Two day blocks were loaded, but the second has no activities and adds no day.
    EXPECT_EQ(dtco->AnzahlTage(), 1);
}

// Both records belong to slot 0 at 10:00 and therefore claim the same place of the time line. The
// one read last replaces the other, so a single entry with activity 3 remains.
TEST(TObjDTCO, LaterRecordOfTheSameMinuteWins)
{
    const QByteArray a = Tagesblock(Tag, {}, {Wechsel(0, 2, 600)});
    const QByteArray b = Tagesblock(Tag, {}, {Wechsel(0, 3, 600)});
    auto dtco = loadData(a + b);
    dtco->BuildLists(0);
    ASSERT_EQ(dtco->GetZeitachseAnzahl(), 1);
    EXPECT_EQ(DTCOAs<TDTCO_Obj_Taetigkeiten>(dtco->GetZeitachse().Object(0))->Taetigkeit, 3);
}

// A condition claims a place in both slots. In the driver slot it must give way to the activity,
// even when the condition was read first and already held the place, as in the second arrangement.
TEST(TObjDTCO, AConditionNeverTakesTheTimeLinePlaceOfAnActivityOfItsMinute)
{
    // A specific condition at 09:00 and a driver's activity change at 09:00, in either order
    // of the records: the driver slot's entry of that minute is the activity, the co-driver
    // slot's is the condition.
    const QByteArray bedingung = TDTCOBytes().Zeit(2023, 3, 14, 9).U8(2);
    const QByteArray mitBedingung = Tagesblock(Tag, {}, {Wechsel(0, 3, 540)}, {}, 0, bedingung, 1);
    const QByteArray nurBedingung = Tagesblock(Tag, {}, {}, {}, 0, bedingung, 1);
    const QByteArray nurWechsel = Tagesblock(Tag, {}, {Wechsel(0, 3, 540)});
    for (const QByteArray &bloecke : {mitBedingung, nurBedingung + nurWechsel}) {
        auto dtco = loadData(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20)) + bloecke);
        dtco->BuildLists(1);
        const auto &achse = dtco->GetZeitachse();
        ASSERT_EQ(achse.Count(), 2);
        // Time line keys start with 1 for the driver slot and 2 for the co-driver slot, followed
        // by the date and the time 0900. Sorting therefore puts the whole driver slot before the
        // co-driver slot, even where the times are equal.
        EXPECT_EQ(achse.Key(0), QStringLiteral("12023031409000300000"));
        EXPECT_EQ(achse.Object(0)->Art, DTCOArt::Taetigkeit);
        EXPECT_EQ(achse.Key(1), QStringLiteral("22023031409000300000"));
        EXPECT_EQ(achse.Object(1)->Art, DTCOArt::SpecificEvent);
    }
}

// The changes at minutes 1, 271, 285 and 571 give stretches of 270, 14 and 286 minutes. The values
// sit at the limits: a driving time of exactly 270 minutes is not yet a long one, and a rest of 14
// minutes counts as a short break.
TEST(TObjDTCO, DaySumsCountShortBreaksAndLongDriving)
{
    // Driving 00:00-04:30 (exactly 4:30), rest 14 min, driving 04:44-09:30 (4:46), work.
    auto dtco = loadData(
        Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20)) +
        Tagesblock(Tag, {},
                   {Wechsel(0, 3, 1), Wechsel(0, 0, 271), Wechsel(0, 3, 285), Wechsel(0, 2, 571)}));
    dtco->BuildLists(1);
    ASSERT_EQ(dtco->GetTageListe().Count(), 1);
    const TObjTagesEintrag *tag = dtco->GetTageListe().Object(0);
    EXPECT_EQ(tag->AnzahlKurzpausen, 1);
    EXPECT_EQ(tag->AnzahlLangeLenkzeiten, 1);
    // The long driving time enters with its full 286 minutes, not just with the 16 beyond the
    // limit.
    EXPECT_NEAR(tag->SummeLangeLenkzeiten * 1440, 286, 1e-6);
    EXPECT_NEAR(tag->SummeLenken * 1440, 270 + 286, 1e-6);
    EXPECT_EQ(tag->GetCount(), 4);
    EXPECT_DOUBLE_EQ(tag->Datum, Dt(2023, 3, 14));
}

// A condition marks the event whose span contains its time: 09:00 lies in the driving from 08:00
// to 10:00. The rest from 10:00 on keeps 0, so a condition does not carry over to later events.
TEST(TObjDTCO, SpecificConditionMarksItsEvent)
{
    const QByteArray bed = TDTCOBytes().Zeit(2023, 3, 14, 9).U8(2);
    auto dtco =
        loadData(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20)) +
                 Tagesblock(Tag, {}, {Wechsel(0, 3, 480), Wechsel(0, 0, 600)}, {}, 0, bed, 1));
    dtco->BuildLists(1);
    const auto &ue = dtco->GetUniEreignisListe();
    ASSERT_EQ(ue.Count(), 2);
    EXPECT_EQ(ue.Object(0)->Bedingung, 2);
    EXPECT_DOUBLE_EQ(ue.Object(0)->BedingungZeit, Dt(2023, 3, 14, 9));
    EXPECT_EQ(ue.Object(1)->Bedingung, 0);
}

// A speed block is a count of minutes, then for each minute a four-byte time and 60 speeds, one
// per second. A steady minute becomes one segment of 60 seconds, the minute alternating between 51
// and 50 becomes 60 segments of one second: 61 in all.
TEST(TObjDTCO, DetailedSpeedBecomesSegments)
{
    TDTCOBytes b;
    b.U8(0x76).U8(0x04).U16(2).Zeit(2023, 3, 14, 10);
    for (int i = 0; i < 60; ++i)
        b.U8(80);
    b.Zeit(2023, 3, 14, 10, 1);
    for (int i = 0; i < 60; ++i)
        b.U8(i % 2 ? 50 : 51);
    b.Signatur();
    auto dtco = loadData(b);
    EXPECT_EQ(dtco->Statistik().Anzahl4010, 61);
    // Index 0 is the reading and 1 the header of the speed block, so the 61 segments take the
    // places 2 to 62.
    auto *erstes = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco->GetObjekt(2));
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->Geschwindigkeit, 80);
    EXPECT_NEAR(erstes->Dauer * 86400, 60, 1e-6);
    auto *letztes = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco->GetObjekt(62));
    ASSERT_NE(letztes, nullptr);
    EXPECT_NEAR((letztes->Beginn - Dt(2023, 3, 14, 10, 1)) * 86400, 59, 1e-6);
    EXPECT_DOUBLE_EQ(dtco->GetGeschwindigkeitVon(), Dt(2023, 3, 14, 10));
    // The end is that of the last minute, 10:01 plus 60 seconds, and not the begin of the last
    // segment.
    EXPECT_NEAR((dtco->GetGeschwindigkeitBis() - Dt(2023, 3, 14, 10, 2)) * 86400, 0, 1e-6);
    EXPECT_FALSE(dtco->IsSDatei());
}

// A download of many minutes of detailed speed read from its file: the minutes are kept with the
// bytes read until their segments are made, also when the file is gone by then, and the bytes of
// a second file loaded before they are asked for take the place of the first's.
TEST(TObjDTCO, DetailedSpeedOfALargeFileComesFromItsBytes)
{
    // A minute holds one speed throughout and differs from the next through m % 7, so every minute
    // is one segment and the sequence betrays a lost or displaced minute. The base speeds 40 and
    // 90 give ranges that don't overlap, which tells the two files apart. 700 minutes from 10:00
    // end before midnight, so the hour stays valid.
    const auto datei = [](int minuten, int grund) {
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(std::uint16_t(minuten));
        for (int m = 0; m < minuten; ++m) {
            b.Zeit(2023, 3, 14, 10 + m / 60, m % 60);
            for (int i = 0; i < 60; ++i)
                b.U8(std::uint8_t(grund + m % 7));
        }
        b.Signatur();
        return QByteArray(b);
    };
    // Reads by index and so works on a const model, without touching the First/Next cursor.
    const auto speeds = [](const TObjDTCO &dtco) {
        std::vector<int> v;
        for (int i = 0; i < dtco.GetObjektAnzahl(); ++i) {
            if (auto *s = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco.GetObjekt(i)))
                v.push_back(s->Geschwindigkeit);
        }
        return v;
    };
    const auto erwartet = [](int minuten, int grund) {
        std::vector<int> v;
        for (int m = 0; m < minuten; ++m)
            v.push_back(grund + m % 7);
        return v;
    };
    QTemporaryDir dir;
    const QString erste = dir.filePath(QStringLiteral("a.ddd"));
    const QString zweite = dir.filePath(QStringLiteral("b.ddd"));
    for (const auto &[name, bytes] : {std::pair{erste, datei(700, 40)}, {zweite, datei(650, 90)}}) {
        // At 64 bytes a minute, the shorter file already has 4 + 650 * 64 = 41604 bytes before its
        // signature.
        ASSERT_GT(bytes.size(), 40000);
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromFile(erste)) << dtco.FehlerText().toStdString();
    // The number of segments is known after the load, before a single one of them has been asked
    // for.
    EXPECT_EQ(dtco.Statistik().Anzahl4010, 700);
    ASSERT_TRUE(dtco.LoadFromFile(zweite)) << dtco.FehlerText().toStdString();
    {
        QFile out(zweite); // the file overwritten: the bytes read stay with the object
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray(100, '\0'));
    }
    EXPECT_EQ(speeds(dtco), erwartet(650, 90));
    EXPECT_DOUBLE_EQ(dtco.GetGeschwindigkeitVon(), Dt(2023, 3, 14, 10));

    TObjDTCO wieder;
    wieder.SetSignaturPruefung(false);
    ASSERT_TRUE(wieder.LoadFromFile(erste));
    EXPECT_EQ(speeds(wieder), erwartet(700, 40));
}

// The table places changes at the borders of groups of 8 and 16 seconds as well as at the first
// and last seconds of the minute. A run that is ended too late, or split where nothing changes,
// alters the count of segments.
TEST(TObjDTCO, DetailedSpeedRunsEndWhereverTheSpeedChanges)
{
    // One minute of 60 speeds (Annex IB, VuDetailedSpeedBlock): each change of speed from one
    // second to the next starts a new segment.
    const struct
    {
        const char *why;
        // The changes build on this value, and each reaches to the end of the minute until the
        // next one overwrites it. They must therefore be listed by rising second: {56, 11}, {57,
        // 12}, {59, 13} on 10 leaves runs of 56, 1, 2 and 1 seconds, four segments.
        int anfang;                         // speed of second 0 (km/h)
        QList<std::pair<int, int>> wechsel; // from second, speed
        int segmente;
    } faelle[] = {
        {"constant", 10, {}, 1},
        {"change at the second second", 10, {{1, 11}}, 2},
        {"change at second 8", 10, {{8, 11}}, 2},
        {"changes at seconds 56, 57 and 59", 10, {{56, 11}, {57, 12}, {59, 13}}, 4},
        {"speeds differing in their top bit only", 0x48, {{30, 0xC8}}, 2},
        {"changes around seconds 8 and 56", 0, {{7, 1}, {8, 2}, {9, 3}, {55, 4}, {56, 5}}, 6},
        {"back to the first speed", 10, {{20, 90}, {40, 10}}, 3},
        {"changes at both sides of seconds 16, 32 and 48",
         0,
         {{15, 1}, {16, 2}, {17, 3}, {32, 4}, {33, 5}, {44, 6}, {47, 7}, {48, 8}, {49, 9}},
         10},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        std::array<int, 60> speed;
        speed.fill(f.anfang);
        // Overwrites everything from second ab on, including what an earlier change has put there.
        for (const auto &[ab, v] : f.wechsel)
            std::fill(speed.begin() + ab, speed.end(), v);
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 14, 10);
        for (const int v : speed)
            b.U8(v);
        b.Signatur();
        auto dtco = loadData(b);
        EXPECT_EQ(dtco->Statistik().Anzahl4010, f.segmente);
    }
    // Every second a new speed.
    TDTCOBytes b;
    b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 14, 10);
    for (int i = 0; i < 60; ++i)
        b.U8(i % 2 ? 0 : 255);
    b.Signatur();
    EXPECT_EQ(loadData(b)->Statistik().Anzahl4010, 60);
}

// The count in the block must not be trusted for the number of places: it may announce minutes
// whose bytes are missing. Two whole minutes give the segments 80, 50 and 51, and the incomplete
// third adds none, not even when a single speed is missing.
TEST(TObjDTCO, DetailedSpeedCutInAMinuteKeepsTheWholeMinutes)
{
    // Two whole minutes (one run, then two) and a third cut at several places, or a block that
    // announces far more minutes than the bytes hold: the load fails, the segments of the
    // whole minutes stay, and every place holds its segment.
    const struct
    {
        const char *why;
        int anzahl;       // minutes the block announces
        qsizetype dritte; // bytes of the third minute present
    } faelle[] = {
        {"cut in the time of the third minute", 3, 2},
        {"cut after the time of the third minute", 3, 4},
        {"cut before the last speed of the third minute", 3, 63},
        {"far more minutes announced", 0xFFFF, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(f.anzahl).Zeit(2023, 3, 14, 10);
        for (int i = 0; i < 60; ++i)
            b.U8(80);
        b.Zeit(2023, 3, 14, 10, 1);
        for (int i = 0; i < 60; ++i)
            b.U8(i < 30 ? 50 : 51);
        b.Zeit(2023, 3, 14, 10, 2);
        for (int i = 0; i < 60; ++i)
            b.U8(90);
        // 4 bytes of block start and count and two minutes of 64 bytes are kept. Of the third
        // minute, 4 bytes are its time alone and 63 are its time and 59 of the 60 speeds.
        const QByteArray bytes = QByteArray(b).left(4 + 2 * 64 + f.dritte);
        bool ok = true;
        auto dtco = loadData(bytes, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(dtco->Statistik().Anzahl4010, 3);
        std::vector<int> speeds;
        for (int i = 0; i < dtco->GetObjektAnzahl(); ++i) {
            TDTCO_Obj_Basis *o = dtco->GetObjekt(i);
            // A place set aside for a segment that was not read would show up here as null.
            ASSERT_NE(o, nullptr) << i;
            if (auto *s = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(o))
                speeds.push_back(s->Geschwindigkeit);
        }
        EXPECT_EQ(speeds, (std::vector<int>{80, 50, 51}));
    }
}

// Records between two blocks of detailed speed keep their places in file order: the file
// header, a speed block's header and its segments, the day's records, then the second speed
// block's header and segments.
TEST(TObjDTCO, RecordsBetweenSpeedBlocksKeepTheirPlaces)
{
    // The lengths of the runs must add up to 60 seconds, because the block announces one minute.
    const auto speedBlock = [](std::initializer_list<std::pair<int, int>> laeufe) {
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 14, 10);
        for (const auto &[sekunden, speed] : laeufe) {
            for (int i = 0; i < sekunden; ++i)
                b.U8(speed);
        }
        b.Signatur();
        return QByteArray(b);
    };
    const QByteArray datei = speedBlock({{30, 40}, {30, 41}}) +
                             Tagesblock(Tag, {}, {Wechsel(0, 3, 60), Wechsel(0, 2, 120)}) +
                             speedBlock({{20, 70}, {20, 71}, {20, 72}});
    auto dtco = loadData(datei);
    const int n = dtco->GetObjektAnzahl();
    // 9 places are fixed: the reading, two speed headers, five segments and the day record. What
    // is beyond them are the activities, so this also makes sure that the indexes counted back
    // from n below are valid.
    ASSERT_GT(n, 9);
    std::vector<int> segmentPlaetze;
    std::vector<int> speeds;
    for (int i = 0; i < n; ++i) {
        TDTCO_Obj_Basis *o = dtco->GetObjekt(i);
        ASSERT_NE(o, nullptr) << i;
        if (auto *s = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(o)) {
            segmentPlaetze.push_back(i);
            speeds.push_back(s->Geschwindigkeit);
        }
    }
    // The first block's segments directly follow its header and the second block's end the file,
    // so neither group is moved behind the day's records.
    EXPECT_EQ(segmentPlaetze, (std::vector<int>{2, 3, n - 3, n - 2, n - 1}));
    EXPECT_EQ(speeds, (std::vector<int>{40, 41, 70, 71, 72}));
    EXPECT_EQ(dtco->GetObjekt(0)->Art, DTCOArt::Lesung);
    EXPECT_EQ(dtco->GetObjekt(1)->Art, DTCOArt::Geschwindigkeit);
    EXPECT_EQ(dtco->GetObjekt(4)->Art, DTCOArt::NullUhr);
    // The model's pointer to the last day and the indexed access must name the very same object.
    EXPECT_EQ(dtco->GetObjekt(4), dtco->LetzterTag);
    EXPECT_EQ(dtco->GetObjekt(n - 4)->Art, DTCOArt::Geschwindigkeit);
    // One past the end gives null.
    EXPECT_EQ(dtco->GetObjekt(n), nullptr);
    EXPECT_EQ(Taetigkeiten(*dtco).size(), n - 9);
    // The walk passes every place once, in the same order.
    int gegangen = 0;
    for (TDTCO_Obj_Basis *o = dtco->First(); !dtco->Eof(); o = dtco->Next())
        EXPECT_EQ(o, dtco->GetObjekt(gegangen++));
    EXPECT_EQ(gegangen, n);
}

// The segments of a model are those of its last load, whether or not the load before was ever
// asked for them, and two threads asking at once are given the same segments.
TEST(TObjDTCO, DetailedSpeedSegmentsBelongToTheLastLoad)
{
    const auto minute = [](int speed) {
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 14, 10);
        for (int i = 0; i < 60; ++i)
            b.U8(i < 30 ? speed : speed + 1);
        b.Signatur();
        return QByteArray(b);
    };
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromBytes(minute(40))); // its segments are never asked for
    ASSERT_TRUE(dtco.LoadFromBytes(minute(90)));
    // The reading, the block header and the two segments of the second load.
    ASSERT_EQ(dtco.GetObjektAnzahl(), 4);
    TDTCO_Obj_Basis *gesehen[2][2] = {};
    // The two threads ask for the places in opposite order, so either one may be the first to need
    // the segments. Each writes just its own row of gesehen, and the rows are compared after both
    // joins.
    std::thread a([&] { gesehen[0][0] = dtco.GetObjekt(2), gesehen[0][1] = dtco.GetObjekt(3); });
    std::thread b([&] { gesehen[1][1] = dtco.GetObjekt(3), gesehen[1][0] = dtco.GetObjekt(2); });
    a.join();
    b.join();
    // Equal addresses mean that the segments were made once and are shared; a second set with the
    // same values would fail.
    EXPECT_EQ(gesehen[0][0], gesehen[1][0]);
    EXPECT_EQ(gesehen[0][1], gesehen[1][1]);
    const struct
    {
        int index;
        int speed;
        int start;
    } cases[] = {{2, 90, 0}, {3, 91, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        auto *seg = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco.GetObjekt(c.index));
        ASSERT_NE(seg, nullptr);
        EXPECT_EQ(seg->Geschwindigkeit, c.speed);
        EXPECT_NEAR((seg->Beginn - Dt(2023, 3, 14, 10)) * 86400, c.start, 1e-6);
        EXPECT_NEAR(seg->Dauer * 86400, 30, 1e-6);
    }
}

// A model loaded again reuses the storage of its places: where the last file had records or
// made segments, the next one shows exactly its own objects, as a fresh model does.
TEST(TObjDTCO, ALoadShowsNothingOfThePlacesOfTheLoadBefore)
{
    // Second wechsel is the first with speed + 1, so 20 gives two runs and 60 gives one.
    const auto minute = [](int speed, int wechsel) {
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 14, 10);
        for (int i = 0; i < 60; ++i)
            b.U8(i < wechsel ? speed : speed + 1);
        b.Signatur();
        return QByteArray(b);
    };
    const QByteArray tag = Tagesblock(Tag, {}, {Wechsel(0, 3, 60), Wechsel(0, 2, 120)});
    // The first two rows have 7 places before and after, but with the roles changed: in the first,
    // the places 2 and 3 held segments and then hold the day's activities. The third shrinks from
    // 7 places to 3.
    const struct
    {
        const char *why;
        QByteArray vorher;
        bool segmenteVorher; // the segments of the first load are made
        QByteArray datei;
        std::vector<int> geschwindigkeiten; // of the file's segments, in order
    } cases[] = {
        {"records where segments were made",
         minute(40, 20) + tag,
         true,
         tag + minute(70, 30),
         {70, 71}},
        {"segments where records were",
         tag + minute(40, 20),
         false,
         minute(70, 30) + tag,
         {70, 71}},
        {"fewer places than before", tag + minute(40, 20), true, minute(70, 60), {70}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        ASSERT_TRUE(dtco.LoadFromBytes(c.vorher));
        // Asking for each object makes the segments, so their places are filled before the next
        // load. In the other case they are still unmade when it comes.
        if (c.segmenteVorher) {
            for (int i = 0; i < dtco.GetObjektAnzahl(); ++i)
                ASSERT_NE(dtco.GetObjekt(i), nullptr);
        }
        ASSERT_TRUE(dtco.LoadFromBytes(c.datei));
        // A model without a past is the measure: the reused one has to agree with it place by
        // place.
        const auto frisch = loadData(c.datei);
        ASSERT_EQ(dtco.GetObjektAnzahl(), frisch->GetObjektAnzahl());
        std::vector<int> geschwindigkeiten;
        for (int i = 0; i < frisch->GetObjektAnzahl(); ++i) {
            SCOPED_TRACE(i);
            TDTCO_Obj_Basis *o = dtco.GetObjekt(i);
            TDTCO_Obj_Basis *f = frisch->GetObjekt(i);
            ASSERT_NE(o, nullptr);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(o->Art, f->Art);
            const auto *seg = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(o);
            const auto *segFrisch = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(f);
            // Must stop the test on a mismatch, because segFrisch is used below on the strength of
            // seg alone.
            ASSERT_EQ(seg != nullptr, segFrisch != nullptr);
            if (seg) {
                geschwindigkeiten.push_back(seg->Geschwindigkeit);
                EXPECT_EQ(seg->Geschwindigkeit, segFrisch->Geschwindigkeit);
                EXPECT_EQ(seg->Beginn, segFrisch->Beginn);
            }
        }
        EXPECT_EQ(geschwindigkeiten, c.geschwindigkeiten);
        EXPECT_EQ(Taetigkeiten(dtco).size(), c.datei.contains(tag) ? 2 : 0);
        EXPECT_EQ(Taetigkeiten(dtco).size(), Taetigkeiten(*frisch).size());
    }
}

// A run added with duration 0 counts as one unit. Within a tolerance of 1 the values 50, 50, 51,
// 50 merge into one run of 4; with tolerance 0 just the equal neighbours merge, leaving 50 twice,
// 51 and 50.
TEST(TDTCOGeschwKomp, MergesRunsWithinTolerance)
{
    TDTCOGeschwKomp k;
    k.Add(0, 50);
    EXPECT_EQ(k.Item(0).Dauer, 1);
    k.Clear();
    for (const int v : {50, 50, 51, 50})
        k.Add(1, v);
    // Komprimieren changes the object in place, so the copy is taken first and keeps the four runs
    // for the second tolerance.
    TDTCOGeschwKomp k0 = k;
    k.Komprimieren(1);
    ASSERT_EQ(k.Count(), 1);
    EXPECT_EQ(k.Item(0).Dauer, 4);
    k0.Komprimieren(0);
    ASSERT_EQ(k0.Count(), 3);
    EXPECT_EQ(k0.Item(0).Dauer, 2);
    EXPECT_EQ(k0.Item(1).Wert, 51);
}

// Loads one block of each kind from 0x11 to 0x15, which makes the model a status file.
// BuildSDatenListen then fills the lists, whose keys end in the stamp yyyymmddhhmmss:
// 20230301000000 for 1 March.
TEST(TObjDTCO, StatusFileBlocks)
{
    TDTCOBytes b;
    b.U8(0x76)
        .U8(0x11)
        .Fuellung(16, '\x0A')
        .U8(1)
        .Fahrerkarte(13, "DF1")
        .Zeit(2023, 3, 1)
        .Zeit(2023, 3, 2);
    for (int i = 0; i < 16; ++i)
        b.U16(i);
    b.U8(0x76).U8(0x12).U8(1).U8(7).Zeit(2023, 3, 5, 12).Fuellung(480, '\x20');
    b.U8(0x76).U8(0x13);
    for (int i = 0; i < 15; ++i)
        b.U16(1000 + i);
    b.U16(1).Fahrerkarte(13, "DF1").Zeit(2023, 2, 28).Zeit(2023, 3, 1);
    for (int i = 0; i < 16; ++i)
        b.U16(i * 2);
    b.U8(0x76).U8(0x14).U16(2).U8(1).Zeit(2023, 3, 3).U8(0).Zeit(2023, 3, 4);
    b.U8(0x76)
        .U8(0x15)
        .U16(1)
        .Zeit(2023, 3, 6)
        .U16(7)
        .Text("ABC", 13, '\0')
        .U16(1)
        .U16(2)
        .U16(3)
        .Text("LOG", 40, '\0');
    bool ok = false;
    auto dtco = loadData(b, &ok);
    ASSERT_TRUE(ok) << dtco->FehlerText().toStdString();
    EXPECT_TRUE(dtco->IsSDatei());
    EXPECT_EQ(dtco->GetSignaturPruefergebnisAnzahl(), 0);
    // The period starts with the profile of block 0x13, although block 0x11 comes first in the
    // file, and ends with the accident recording. The log entry of 6 March is later but does not
    // extend it.
    EXPECT_DOUBLE_EQ(dtco->DatenVon, Dt(2023, 2, 28));
    EXPECT_DOUBLE_EQ(dtco->DatenBis, Dt(2023, 3, 5, 12));
    dtco->BuildSDatenListen();
    EXPECT_EQ(dtco->GetGeschwindigkeitsprofilListe().Count(), 2);
    EXPECT_EQ(dtco->GetGeschwindigkeitsprofilListe().Key(1), QStringLiteral("1701020230301000000"));
    // The recording itself and its 480 values.
    EXPECT_EQ(dtco->GetUnfallListe().Count(), 481);
    EXPECT_EQ(dtco->GetDrehzahlprofilListe().Count(), 2);
    EXPECT_EQ(dtco->GetEingangszustandListe().Count(), 2);
    EXPECT_EQ(dtco->GetEingangszustandListe().Key(0), QStringLiteral("2001020230303000000"));
    // Building this one list empties the accident and engine speed lists, so a caller who needs
    // them together has to use BuildSDatenListen.
    dtco->BuildEingangszustandListe();
    EXPECT_EQ(dtco->GetUnfallListe().Count(), 0);
    EXPECT_EQ(dtco->GetDrehzahlprofilListe().Count(), 0);
    EXPECT_EQ(dtco->GetEingangszustandListe().Count(), 2);
    TDTCO_Obj_Systemlogbuch *log = nullptr;
    // The first log entry is kept; the walk still runs on to Eof.
    for (TDTCO_Obj_Basis *o = dtco->First(); !dtco->Eof(); o = dtco->Next())
        if (!log)
            log = DTCOAs<TDTCO_Obj_Systemlogbuch>(o);
    ASSERT_NE(log, nullptr);
    // The fields are 13 and 40 bytes wide and filled with zero bytes, which must not become part
    // of the text.
    EXPECT_EQ(log->Text1, QStringLiteral("ABC"));
    EXPECT_EQ(log->Wert4, 3);
    EXPECT_EQ(log->Text2, QStringLiteral("LOG"));
}

// First and Last return null and set Eof on a model without objects. Going past either end also
// returns null, and Last places the cursor anew after Next has run out, so a caller can turn round
// without a new load.
TEST(TObjDTCO, IteratorWalksInFileOrder)
{
    TObjDTCO leer;
    EXPECT_EQ(leer.First(), nullptr);
    EXPECT_TRUE(leer.Eof());
    EXPECT_EQ(leer.Last(), nullptr);
    EXPECT_TRUE(leer.Eof());

    auto dtco = loadData(Tagesblock(Tag, {}, {Wechsel(0, 3, 60)}));
    ASSERT_EQ(dtco->GetObjektAnzahl(), 3);
    TDTCO_Obj_Basis *a = dtco->First();
    TDTCO_Obj_Basis *b = dtco->Next();
    TDTCO_Obj_Basis *c = dtco->Next();
    EXPECT_EQ(a->Art, 0);
    EXPECT_EQ(b->Art, 6000);
    EXPECT_EQ(c->Art, 2030);
    EXPECT_FALSE(dtco->Eof());
    EXPECT_EQ(dtco->Next(), nullptr);
    EXPECT_TRUE(dtco->Eof());
    EXPECT_EQ(dtco->Last(), c);
    EXPECT_EQ(dtco->Prior(), b);
    EXPECT_EQ(dtco->Prior(), a);
    EXPECT_EQ(dtco->Prior(), nullptr);
    EXPECT_EQ(dtco->GetObjektSchluessel(2), QStringLiteral("00203000000003"));

    // Clear destroys the objects, so a, b and c are dead from here on, and the model's own pointer
    // to the reading is reset.
    EXPECT_TRUE(dtco->Clear());
    EXPECT_FALSE(dtco->HatDaten());
    EXPECT_EQ(dtco->Lesung, nullptr);
}

// BuildEreignisListe picks the entries of one day; the time of day in its argument doesn't matter,
// as 17:00 still finds the fault of 01:00. With true, 5 events and 3 faults are listed, and with
// false the faults are missing.
TEST(TObjDTCO, EventsOfADay)
{
    TDTCOBytes b;
    b.U8(0x76).U8(0x03).U8(3);
    for (int i = 0; i < 3; ++i) // faults at 01:00, 02:00, 03:00
        b.U8(1).U8(2).Zeit(2023, 3, 14, 1 + i).Zeit(2023, 3, 14, 4).Fuellung(72, '\xFF');
    b.U8(5);
    for (int i = 0; i < 5; ++i) // events at 10:00 .. 14:00
        b.U8(5).U8(1).Zeit(2023, 3, 14, 10 + i).Zeit(2023, 3, 14, 15).Fuellung(72, '\xFF').U8(0);
    // The remaining parts of the block are empty; their times and counts are still needed for the
    // structure to be complete.
    b.Zeit(2023, 3, 1).Zeit(2023, 3, 1).U8(0).U8(0).U8(0).Signatur();
    auto dtco = loadData(b);
    dtco->BuildEreignisListe(true, Dt(2023, 3, 14, 17));
    const auto &alle = dtco->GetEreignisListe();
    ASSERT_EQ(alle.Count(), 8);
    // Events come before faults, although the faults stand first in the file and are earlier in
    // the day.
    EXPECT_EQ(alle.Object(0)->Art, DTCOArt::Ereignis);
    EXPECT_EQ(alle.Object(7)->Art, DTCOArt::Stoerung);
    dtco->BuildEreignisListe(false, Dt(2023, 3, 14));
    const auto &fuenf = dtco->GetEreignisListe();
    ASSERT_EQ(fuenf.Count(), 5);
    EXPECT_DOUBLE_EQ(fuenf.Object(0)->Beginn, Dt(2023, 3, 14, 10));
    EXPECT_DOUBLE_EQ(fuenf.Object(4)->Beginn, Dt(2023, 3, 14, 14));
    int n = 0;
    for (auto *e = dtco->FirstEreignis(); !dtco->EreignisEof(); e = dtco->NextEreignis())
        n += e ? 1 : 0;
    EXPECT_EQ(n, 5);
    // A day without entries leaves an empty list, not the result of the previous call.
    dtco->BuildEreignisListe(true, Dt(2023, 3, 15));
    EXPECT_EQ(dtco->GetEreignisListe().Count(), 0);
}

// Pairs a begin (0) with the end (1) that follows it. Of the four entries, the end at 05:00 has no
// begin and is dropped, the begin at 06:00 is replaced by the one at 07:00, and 07:00 to 18:00
// remains as the one pair.
TEST(TObjDTCO, PlacesOfDailyWorkPeriods)
{
    TDTCOBytes orte;
    // Appends to orte by reference, so the order of the calls is the order of the entries in the
    // file, on which the pairing depends.
    const auto ort = [&orte](int art, int h, int land, int region, std::uint32_t km) {
        orte.Fahrerkarte(13, "DF1").Zeit(2023, 3, 14, h).U8(art).U8(land).U8(region).U24(km);
    };
    ort(1, 5, 13, 0, 100); // an end without begin: nothing
    ort(0, 6, 13, 0, 110); // replaced by the next begin
    ort(0, 7, 15, 5, 120);
    ort(1, 18, 15, 99, 0xFFFFFF);
    auto dtco = loadData(Tagesblock(Tag, {}, {}, orte, 4));
    dtco->BuildOrtsdatenListe();
    const auto &liste = dtco->GetOrtsdatenListe();
    ASSERT_EQ(liste.Count(), 1);
    const TFahrerOrtsdatenObj *o = liste.Object(0);
    EXPECT_EQ(o->Beginn.Ort, QStringLiteral("E (Spanien - Cataluña)"));
    EXPECT_DOUBLE_EQ(o->Beginn.Zeit, Dt(2023, 3, 14, 7));
    EXPECT_EQ(o->Beginn.Km, 120);
    // Region 99 has no name, so the country stands alone.
    EXPECT_EQ(o->Ende.Ort, QStringLiteral("E"));
    // The unset odometer value 0xFFFFFF is shown as 0.
    EXPECT_EQ(o->Ende.Km, 0);
    // Nation in three digits, the card number filled up to 16 characters with its indexes 01 at
    // the end, and the stamp of the begin.
    EXPECT_EQ(liste.Key(0), QStringLiteral("013DF1           0120230314070000"));
    // The search takes the card part of the key without a time. It yields four hits, as many as
    // there are place entries, although the list holds a single pair.
    EXPECT_NE(dtco->FindeOrtsdaten(QStringLiteral("013DF1           01")), nullptr);
    EXPECT_NE(dtco->FindeNaechsteOrtsdaten(), nullptr);
    EXPECT_NE(dtco->FindeNaechsteOrtsdaten(), nullptr);
    EXPECT_NE(dtco->FindeNaechsteOrtsdaten(), nullptr);
    EXPECT_EQ(dtco->FindeNaechsteOrtsdaten(), nullptr);
}

// Three queries over card periods. All of them take the end of the period before its begin, so
// swapped arguments still compile.
TEST(TObjDTCO, CardInsertionsOfAPeriod)
{
    TIWRecord a;
    a.Einstecken = Utc(2023, 3, 13, 20);
    a.Entnahme = Utc(2023, 3, 16, 8);
    a.KmEin = 1000;
    a.KmAus = 1900;
    TIWRecord offen;
    offen.Einstecken = Utc(2023, 3, 16, 9);
    // 0xFFFFFFFF seconds is the unset time: this card has not been withdrawn yet.
    offen.Entnahme = QDateTime::fromSecsSinceEpoch(0xFFFFFFFFll, Qt::UTC);
    offen.KmEin = 1900;
    offen.KmAus = 0xFFFFFF;
    offen.Slot = 1;
    // The last argument is the odometer reading at midnight of the day, which GetKmImZeitraum
    // falls back on. The card is in the slot from the 13th to the 16th, so both ends of the period
    // asked for lie within its insertion.
    const QByteArray bytes = Tagesblock(QDate(2023, 3, 13), {a}, {}, {}, 0, {}, 0, 1100) +
                             Tagesblock(QDate(2023, 3, 14), {}, {}, {}, 0, {}, 0, 1400) +
                             Tagesblock(QDate(2023, 3, 15), {}, {}, {}, 0, {}, 0, 1700) +
                             Tagesblock(QDate(2023, 3, 16), {offen}, {}, {}, 0, {}, 0, 2000);
    auto dtco = loadData(bytes);
    const QString karte = QStringLiteral("DF00000000000101");
    std::int32_t kmVon = 0, kmBis = 0;
    dtco->GetKmImZeitraum(karte, kmVon, kmBis, Dt(2023, 3, 15, 12), Dt(2023, 3, 14, 6));
    EXPECT_EQ(kmVon, 1100); // midnight of the day before von
    EXPECT_EQ(kmBis, 1700); // midnight of bis

    QStringList zeilen;
    const QLocale vorher;
    // The day numbers in the lines are written with the default locale, whose decimal sign may be
    // a comma. The C locale fixes the point, and the old default is set again for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
    dtco->GetKartensteckZeilen(karte, zeilen, Dt(2023, 3, 17), Dt(2023, 3, 16));
    QLocale::setDefault(vorher);
    ASSERT_EQ(zeilen.size(), 2);
    // Day numbers: 13.03.2023 is day 44998 after 30.12.1899.
    EXPECT_EQ(zeilen[0],
              QStringLiteral("2023031320000020230316080000;0;44998.83;45001.33;1000;1900;900"));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("2023031609000018991230000000;1;")));
    // An open insertion shows day 0, which is 30.12.1899, as its withdrawal. Its distance is 0 and
    // not 0 - 1900.
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(";0.00;1900;0;0")));

    QString nachname = QStringLiteral("-"), vorname = QStringLiteral("-");
    // The card comes at 20:00, after the begin of this period, and the names stay as they were
    // passed in. The caller therefore has to preset them.
    dtco->GetFahrerImZeitraum(nachname, vorname, Dt(2023, 3, 14), Dt(2023, 3, 13));
    EXPECT_EQ(nachname, QStringLiteral("-"));
    // The open insertion of 09:00 already runs at 10:00 and, having no end, covers the period.
    dtco->GetFahrerImZeitraum(nachname, vorname, Dt(2023, 3, 17), Dt(2023, 3, 16, 10));
    EXPECT_EQ(nachname, QStringLiteral("MUSTER"));
    EXPECT_EQ(vorname, QStringLiteral("MAX"));
}

// Without an overview block the queries give empty texts, four dots for the kind of control and 0
// for the last activity, so callers need not check for the block first.
TEST(TObjDTCO, OverviewQueriesWithoutOverview)
{
    TObjDTCO dtco;
    EXPECT_TRUE(dtco.GetKennzeichenMitLand().isEmpty());
    EXPECT_TRUE(dtco.GetVIN().isEmpty());
    EXPECT_EQ(dtco.GetKontrollArt(), QStringLiteral("...."));
    EXPECT_TRUE(dtco.GetKalibrierungDatum().isEmpty());
    EXPECT_EQ(dtco.GetLetzteAktivitaet(), 0);

    // A control of the kind card download and display (bits 7 and 4).
    const QByteArray kontrolle = TDTCOBytes()
                                     .U8(0x90)
                                     .Zeit(2023, 3, 14, 9, 5)
                                     .Fahrerkarte(13, "DK1")
                                     .Zeit(2023, 3, 1)
                                     .Zeit(2023, 3, 14);
    auto mit = loadData(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20), kontrolle, 1));
    // 0x90 has the bits 7 and 4 set, which fill the first and last of the four positions; the dots
    // stand for bits 6 and 5.
    EXPECT_EQ(mit->GetKontrollArt(), QStringLiteral("K..A"));
    EXPECT_EQ(mit->GetKontrollZeit(), QStringLiteral("14.03.2023 09:05"));
    EXPECT_EQ(mit->GetKennzeichenMitLand(), QStringLiteral("D B-DV 100"));
    EXPECT_EQ(mit->GetKontrollkarte().Nummer.trimmed(), QStringLiteral("DK1"));
}

// The size and modification time of a loaded file are those of the file system; a link loads
// the file it names, while a folder and a FIFO in the place of a file are no download (and the
// FIFO never blocks).
TEST(TObjDTCO, FileSizeTimeAndWhatIsAFile)
{
    const QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(sample.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vu.ddd"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(sample), sample.size());
    }
    // a modification time with milliseconds, as the file system keeps it, in a time zone that
    // is not UTC (the file's date is the local one)
    const QByteArray zone = qgetenv("TZ");
    // Keeps an unset variable apart from an empty one, since qgetenv gives an empty array for
    // both.
    const bool hatteZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    ::tzset();
    // A failed ASSERT leaves the test function at once; the guard restores the time zone on that
    // path too, so later tests don't run in the changed one.
    const auto zurueck = qScopeGuard([&] {
        if (hatteZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        ::tzset();
    });
    // 23:06 UTC on 4 March is 00:06 on 5 March in the zone set above. A date taken in UTC would
    // thus be wrong by a whole day number and not just by an hour.
    const QDateTime utc(QDate(2021, 3, 4), QTime(23, 6, 7, 891), Qt::UTC);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(utc, QFileDevice::FileModificationTime));
    }
    const QDateTime local = utc.toLocalTime();
    ASSERT_EQ(local.date(), QDate(2021, 3, 5));
    // The same day number as Dt gives, but with milliseconds, which Dt cannot express.
    const double expected = double(QDate(1899, 12, 30).daysTo(local.date())) +
                            local.time().msecsSinceStartOfDay() / 86400000.0;
    const QString link = dir.filePath(QStringLiteral("link.ddd"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString &name : {path, link}) {
        SCOPED_TRACE(name.toStdString());
        // Size, date and CRC must be there in both modes; the records are loaded just without
        // nurInfo.
        for (const bool nurInfo : {false, true}) {
            TObjDTCO dtco;
            dtco.SetSignaturPruefung(false);
            ASSERT_TRUE(dtco.LoadFromFile(name, nurInfo)) << dtco.FehlerText().toStdString();
            EXPECT_EQ(dtco.DateiGroesse, sample.size());
            EXPECT_NEAR(dtco.DateiDatum, expected, 1e-9);
            EXPECT_EQ(dtco.DateiCRC, GetFileCRC16(path, -1));
            EXPECT_EQ(dtco.HatDaten(), !nurInfo);
        }
    }
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a plain
    // open would hang the test.
    const QString fifo = dir.filePath(QStringLiteral("fifo.ddd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &keine : {dir.path(), fifo, dir.filePath(QStringLiteral("none.ddd"))}) {
        SCOPED_TRACE(keine.toStdString());
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        EXPECT_FALSE(dtco.LoadFromFile(keine));
        EXPECT_FALSE(dtco.LoadFromFile(keine, true));
    }
}

// An info-only load of the sample gives the CRC and no records. The stream load that follows on
// the same object must give the records and drop the CRC of the file before.
TEST(TObjDTCO, FileInfoAndStreams)
{
    const QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(sample.isEmpty());
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    const QString path = TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_TRUE(dtco.LoadFromFile(path, true)) << path.toStdString();
    EXPECT_EQ(dtco.DateiCRC, GetFileCRC16(path, -1));
    EXPECT_FALSE(dtco.HatDaten());
    EXPECT_FALSE(dtco.LoadFromFile(path + QStringLiteral(".missing")));

    // The CRC of other lengths equals the base library's file CRC too.
    QTemporaryDir dir;
    // The lengths lie around multiples of 8 and include an empty file, so a CRC worked out in
    // larger steps is checked with and without leftover bytes.
    for (const int n : {0, 1, 7, 8, 9, 17}) {
        SCOPED_TRACE(n);
        const QString f = dir.filePath(QString::number(n));
        QFile out(f);
        out.open(QIODevice::WriteOnly);
        out.write(sample.mid(1000, n));
        // Closing writes the buffered bytes out; before that the load could see a shorter file.
        out.close();
        // The result is ignored because these fragments need not be downloads; just the CRC
        // matters.
        dtco.LoadFromFile(f, true);
        EXPECT_EQ(dtco.DateiCRC, GetFileCRC16(f, -1));
    }

    QBuffer buffer;
    buffer.setData(sample);
    buffer.open(QIODevice::ReadOnly);
    // The stream stands at 500 when it is handed over, and the download must still be read from
    // its first byte.
    buffer.seek(500);
    ASSERT_TRUE(dtco.LoadFromStream(buffer));
    EXPECT_EQ(dtco.DateiCRC, 0);
    EXPECT_EQ(dtco.GetVIN(), QStringLiteral("LZYTCTE60F1047099"));
}

// One model takes all the damaged inputs in turn, so what a failed load leaves behind also meets
// the next load. The lists are built after failures as well, because the records read before the
// damage remain.
TEST(TObjDTCO, DamagedSampleNeverCrashes)
{
    const QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(sample.isEmpty());
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    const QStringList texte = {QStringLiteral("DTCO-Header: Fileheader invalid"),
                               QStringLiteral("DTCO-File: invalid structure"),
                               QStringLiteral("DTCO-File: invalid certification")};
    // Cut at many places: every cut inside a block is refused with one of the texts.
    for (int n = 1; n < sample.size(); n += 97) {
        // A cut that happens to fall on the end of a block leaves a complete download, which
        // loads.
        if (dtco.LoadFromBytes(sample.left(n)))
            continue;
        EXPECT_TRUE(texte.contains(dtco.FehlerText())) << n;
        dtco.BuildLists(1);
    }
    // Changed counts and bytes: loading and building end, whatever the result.
    for (int pos = 0; pos < 11000; pos += 13) {
        QByteArray bytes = sample;
        // Inverts all bits of one byte, so small counts turn into very large ones: 0x01 becomes
        // 0xFE.
        bytes[pos] = char(~bytes[pos]);
        dtco.LoadFromBytes(bytes);
        dtco.BuildLists(1);
        dtco.BuildOrtsdatenListe();
    }
    SUCCEED();
}

// The list is built on the first file and not built again after the second load. Entries left in
// it would point at destroyed records, so the list must be empty and FirstEreignis must give null.
TEST(TObjDTCO, NewLoadForgetsListsOfTheLastFile)
{
    TDTCOBytes b;
    b.U8(0x76)
        .U8(0x03)
        .U8(1)
        .U8(1)
        .U8(2)
        .Zeit(2023, 3, 14, 1)
        .Zeit(2023, 3, 14, 4)
        .Fuellung(72, '\xFF')
        .U8(0)
        .Zeit(2023, 3, 1)
        .Zeit(2023, 3, 1)
        .U8(0)
        .U8(0)
        .U8(0)
        .Signatur();
    auto dtco = loadData(b);
    dtco->BuildEreignisListe(true, Dt(2023, 3, 14));
    ASSERT_EQ(dtco->GetEreignisListe().Count(), 1);
    // The list pointed into the records of the last file: a new load empties it.
    ASSERT_TRUE(dtco->LoadFromBytes(Tagesblock(Tag, {}, {Wechsel(0, 3, 60)})));
    EXPECT_EQ(dtco->GetEreignisListe().Count(), 0);
    EXPECT_EQ(dtco->FirstEreignis(), nullptr);
}

// The period of detailed speed is that of the last speed block: from the earliest begin of its
// minutes to the end of its latest minute, whatever their order; a minute without a time counts
// from its second run when it has one, and a minute without a time and with one run counts
// only for the end.
TEST(TObjDTCO, DetailedSpeedPeriodOfTheLastBlock)
{
    struct Minute
    {
        QDateTime zeit; // invalid: no time (TimeReal 0)
        int wechsel;    // first second of the second run, 0 for one run
    };
    const auto block = [](std::initializer_list<Minute> minuten) {
        TDTCOBytes b;
        b.U8(0x76).U8(0x04).U16(int(minuten.size()));
        for (const Minute &m : minuten) {
            // An invalid time is written as 0, the value the block uses for a missing time. Such a
            // minute then counts from day number 0, so its second 20 is 20 / 86400 of a day.
            b.U32(m.zeit.isValid() ? std::uint32_t(m.zeit.toSecsSinceEpoch()) : 0U);
            for (int i = 0; i < 60; ++i)
                b.U8(m.wechsel > 0 && i >= m.wechsel ? 51 : 50);
        }
        b.Signatur();
        return QByteArray(b);
    };
    // In the first row the begin comes from the minute of 10:01 and the end from that of 10:05,
    // plus 60 seconds. In the row with just minutes without a time, the second run at second 45
    // gives the begin and second 60 the end. In the last row the block of 08:00 has no effect.
    const struct
    {
        const char *why;
        QByteArray datei;
        double von, bis;
    } faelle[] = {
        {"minutes out of order",
         block({{Utc(2023, 3, 14, 10, 5), 0},
                {Utc(2023, 3, 14, 10, 1), 30},
                {Utc(2023, 3, 14, 10, 3), 0}}),
         Dt(2023, 3, 14, 10, 1), Dt(2023, 3, 14, 10, 6)},
        {"a minute without a time, two runs", block({{Utc(2023, 3, 14, 10), 0}, {QDateTime(), 20}}),
         20.0 / 86400.0, Dt(2023, 3, 14, 10, 1)},
        {"a minute without a time, one run", block({{QDateTime(), 0}, {Utc(2023, 3, 14, 10), 0}}),
         Dt(2023, 3, 14, 10), Dt(2023, 3, 14, 10, 1)},
        {"only minutes without a time", block({{QDateTime(), 0}, {QDateTime(), 45}}),
         45.0 / 86400.0, 60.0 / 86400.0},
        {"two blocks", block({{Utc(2023, 3, 14, 8), 0}}) + block({{Utc(2023, 3, 14, 10), 10}}),
         Dt(2023, 3, 14, 10), Dt(2023, 3, 14, 10, 1)},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        bool ok = false;
        auto dtco = loadData(f.datei, &ok);
        ASSERT_TRUE(ok) << dtco->FehlerText().toStdString();
        // The difference is turned into seconds, so the tolerance is a tenth of a millisecond.
        EXPECT_NEAR((dtco->GetGeschwindigkeitVon() - f.von) * 86400, 0, 1e-4);
        EXPECT_NEAR((dtco->GetGeschwindigkeitBis() - f.bis) * 86400, 0, 1e-4);
    }
}

// 2 bytes of count and 1700 minutes of 64 bytes make the 108802 bytes. Neighbouring minutes differ
// in speed, so each is one segment. The recording runs for 28 hours and 20 minutes and ends on the
// next day at 04:20.
TEST(TObjDTCO, BlocksBeyondOneHundredThousandBytes)
{
    // 1700 minutes of detailed speed: a signed body of 108802 bytes.
    TDTCOBytes b;
    b.U8(0x76).U8(0x04).U16(1700);
    for (int m = 0; m < 1700; ++m) {
        // Counts in seconds from midnight, because the minutes run past 24:00, where an hour and
        // minute would no longer be valid.
        b.U32(std::uint32_t(Utc(2023, 3, 14).toSecsSinceEpoch() + m * 60));
        b.Fuellung(60, char(m % 90));
    }
    b.Signatur();
    bool ok = false;
    auto dtco = loadData(b, &ok);
    ASSERT_TRUE(ok) << dtco->FehlerText().toStdString();
    EXPECT_EQ(dtco->Statistik().Anzahl4010, 1700);
    EXPECT_DOUBLE_EQ(dtco->GetGeschwindigkeitBis(), Dt(2023, 3, 15, 4, 20));
}

// The days and universal events are keyed by the stamp of an activity's begin: day
// (yyyymmdd), then slot and hh:mm for an event; a begin beyond the year 9999 has no stamp, and
// its activity keeps its event and day under keys without one.
TEST(TObjDTCO, EventsAndDaysAreKeyedByTheBeginStampOrWithoutOne)
{
    TObjDTCO dtco;
    // AddObjekt takes over the object and returns its index, negative on failure. A failed ASSERT
    // leaves just this lambda and not the test.
    const auto taetigkeit = [&](TDTCODateTime beginn, int slot) {
        auto t = std::make_unique<TDTCO_Obj_Taetigkeiten>();
        t->Beginn = beginn;
        t->Steckplatz = std::uint8_t(slot);
        t->KarteNichtGesteckt = 1;
        t->Taetigkeit = 2;
        ASSERT_GE(dtco.AddObjekt(std::move(t)), 0);
    };
    taetigkeit(EncodeDateTime(2023, 3, 14, 8, 5), 0);
    taetigkeit(EncodeDateTime(2023, 3, 14, 9, 30), 1);
    // 400 days after the last day of 9999, so the year no longer fits the four digits of the
    // stamp.
    const TDTCODateTime ohneStempel = EncodeDateTime(9999, 12, 31) + 400.0;
    taetigkeit(ohneStempel, 0);
    dtco.BuildLists(1);

    const auto &ue = dtco.GetUniEreignisListe();
    ASSERT_EQ(ue.Count(), 3);
    // The stamp is empty and the slot digit alone remains. This key sorts before those with a
    // date, so the latest activity stands first.
    EXPECT_EQ(ue.Key(0), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(ue.Object(0)->Beginn, ohneStempel);
    EXPECT_EQ(ue.Key(1), QStringLiteral("2023031400805"));
    EXPECT_DOUBLE_EQ(ue.Object(1)->Beginn, EncodeDateTime(2023, 3, 14, 8, 5));
    EXPECT_EQ(ue.Key(2), QStringLiteral("2023031410930"));
    EXPECT_EQ(ue.Object(2)->Beifahrer, 1);

    const auto &tage = dtco.GetTageListe();
    ASSERT_EQ(tage.Count(), 2);
    // The day key has no slot, so without a stamp it is empty. The activities of both slots share
    // one day entry on 14 March, and the one without a stamp gets a day of its own instead of
    // being lost.
    EXPECT_EQ(tage.Key(0), QString());
    EXPECT_EQ(tage.Object(0)->GetCount(), 1);
    EXPECT_EQ(tage.Key(1), QStringLiteral("20230314"));
    EXPECT_EQ(tage.Object(1)->GetCount(), 2);
}
