// The records of the DataSpeed station recall: whitelist record, time record, parameter record.
#include "dsrecords.h"

#include "tu_hlib.h"

#include <QtEndian>

#include <gtest/gtest.h>

// Pins the fixed-width layout: columns of 2+1+3+17+14+3+16+2+8+8+2 characters make 76 bytes, so
// one wrong padding shifts whatever follows it. The second record feeds in values that are missing
// or too wide for their columns.
TEST(DataSpeedRecords, WhitelistRecordOfAnArchiveCard)
{
    TWhitelistKarte k;
    k.Kartentyp = 1;
    k.Mitgliedsstaat = QStringLiteral("D");
    k.Kartennummer = QStringLiteral("DF00000000000100");
    k.LtzAusleseDatumFE = EncodeDateTime(2026, 12, 1, 10, 0);
    k.LtzAusleseDatumFK = EncodeDateTime(2026, 12, 3, 8, 30);
    k.IdentKennung = QStringLiteral(" ABC ");
    k.TresorDataSpeed = 10;
    const QByteArray satz = Whitelistsatz(k, EncodeDateTime(2026, 12, 19));
    ASSERT_EQ(satz.size(), WhitelistsatzLaenge);
    // The state code is filled with zeros on the left, the card number with blanks on the right to
    // 17. The identity is trimmed and filled to 13 before its 000, and safe number 10 appears as
    // hex 0A. Of the two read dates, the printed one is that of 3 December.
    EXPECT_EQ(satz, QByteArray("10"
                               "1"
                               "00D"
                               "DF00000000000100 "
                               "              "
                               "00D"
                               "ABC          000"
                               "0A"
                               "20261203"
                               "20261231"
                               "\r\n"));

    // Never read, no identity, a long state code and safe number: the ends that count.
    TWhitelistKarte n;
    n.Kartentyp = 2;
    n.Mitgliedsstaat = QStringLiteral("1234");
    n.Kartennummer = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    n.TresorDataSpeed = 0x1FF;
    const QByteArray neu = Whitelistsatz(n, EncodeDateTime(2026, 12, 19, 15, 0));
    ASSERT_EQ(neu.size(), WhitelistsatzLaenge);
    // Type 2 is followed by 234: a state code that is too long loses its front, while the card
    // number below loses its end and keeps 17 of 21 letters.
    EXPECT_EQ(neu.mid(2, 4), QByteArray("2234"));
    EXPECT_EQ(neu.mid(6, 17), QByteArray("ABCDEFGHIJKLMNOPQ"));
    // With no identity the closing 000 is dropped as well, leaving 16 blanks.
    EXPECT_EQ(neu.mid(40, 16), QByteArray(16, ' '));
    EXPECT_EQ(neu.mid(56, 2), QByteArray("FF"));
    // An unset read date becomes eight zeros, and the second date falls back to the day passed in,
    // without its 15:00.
    EXPECT_EQ(neu.mid(58, 16), QByteArray("0000000020261219"));
}

TEST(DataSpeedRecords, TimeRecordWithTheNextDaylightSavingChange)
{
    const TDateTime utc = EncodeDateTime(2026, 12, 19, 11, 41, 21, 500); // a Saturday
    // The eight numbers come from the first argument, the flag from the second, which is local
    // time and here one hour ahead.
    const QByteArray satz = Zeitsatz(utc, utc + 1.0 / 24);
    ASSERT_EQ(satz.size(), ZeitsatzLaenge);
    // The weekday stands between month and day; Saturday counts as 6.
    const int expected[] = {2026, 12, 6, 19, 11, 41, 21, 500};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(qFromLittleEndian<quint16>(satz.constData() + 2 * i), expected[i]) << i;
    EXPECT_EQ(satz[16], 1) << "winter: the next change is to summer time";
    // 2026: summer time from 29 March 02:00 to 25 October 03:00 local time.
    const struct
    {
        // Flag 1 means the next change starts summer time, 2 that it ends it. The minute of a
        // change already carries the new flag, and 02:59 on 25 October, which the clock shows
        // twice, still counts as summer time.
        TDateTime lokal;
        int flag;
    } cases[] = {{EncodeDateTime(2026, 3, 29, 1, 59), 1}, {EncodeDateTime(2026, 3, 29, 2, 0), 2},
                 {EncodeDateTime(2026, 7, 1, 12, 0), 2},  {EncodeDateTime(2026, 10, 25, 2, 59), 2},
                 {EncodeDateTime(2026, 10, 25, 3, 0), 1}, {EncodeDateTime(2026, 1, 2), 1}};
    for (const auto &c : cases)
        EXPECT_EQ(Zeitsatz(utc, c.lokal)[16], c.flag) << DateTimeToStampStr(c.lokal).toStdString();
}

TEST(DataSpeedRecords, ParameterRecordKeepsWhatItDoesNotSet)
{
    // Filled with 0xFF so that a byte the function leaves alone can be told from one it sets to
    // zero.
    QByteArray satz(ParametersatzLaenge, char(0xFF));
    TRecTerminal t;
    t.TALandID = 0x0102;
    t.TAGruppenID = 7;
    t.TATerminalID = 300;
    t.TASpracheISOID = 49;
    t.ZeitzoneBias = -60;
    t.ZeitzoneSommerzeit = -60;
    t.TrennerDezimal = QStringLiteral(",");
    t.TAFLAGS = 0x10001;
    t.TuerAktivierZeit = 0x105;
    t.LogAutoLoeschen = 1;
    t.LogAnzBehalten = 20;
    t.LogExport = 0;
    t.AdressAusricht = 2;
    t.AdressText1 = QStringLiteral("Hof");
    t.AdressText4 = QString(40, u'x');
    setParameterRecord(satz, t);
    ASSERT_EQ(satz.size(), ParametersatzLaenge);
    // Numbers are stored low byte first: 300 is 0x012C and stands as 2C 01, 49 as 31 00. The
    // explicit length 9 is needed because the literal contains zero bytes.
    EXPECT_EQ(satz.left(9), QByteArray("\x01\x02\x01\x07\x00\x2C\x01\x31\x00", 9));
    EXPECT_EQ(quint8(satz[9]), 0xFF) << "untouched";
    EXPECT_EQ(satz[29], 1);
    EXPECT_EQ(qFromLittleEndian<qint16>(satz.constData() + 30), -60);
    EXPECT_EQ(satz[34], ',');
    EXPECT_EQ(satz[35], 0);
    EXPECT_EQ(quint8(satz[50]), 0x01);
    EXPECT_EQ(quint8(satz[51]), 0x05);
    // The 20 entries to keep are capped at 15. Cutting 20 to its low four bits would give 4 and
    // leave more than one bit of this byte clear.
    EXPECT_EQ(quint8(satz[70]), 0xFE) << "bits 6 and 7 as read, 15 kept, export on";
    EXPECT_EQ(satz[91], 2);
    // Address texts take 33 bytes each, so the fourth starts at 92 + 3 * 33 = 191. A short text is
    // filled with zeros over the old content; one of 40 characters is cut to 33 with no closing
    // zero, and byte 224 after it stays as read.
    EXPECT_EQ(satz.mid(92, 33), QByteArray("Hof") + QByteArray(30, '\0'));
    EXPECT_EQ(satz.mid(191, 33), QByteArray(33, 'x'));
    EXPECT_EQ(quint8(satz[224]), 0xFF);
}

TEST(DataSpeedRecords, StateHintsUsersAndJobStatus)
{
    QByteArray zustand(128, '\0');
    // Three bits in bytes 2 and 3 and one in byte 8 give the four hints expected below.
    zustand[2] = char(0x02);
    zustand[3] = char(0x48);
    zustand[8] = char(0x01);
    EXPECT_EQ(
        DsZustandsHinweise(zustand),
        (QStringList{QStringLiteral("[ErrDATABASE] Probleme mit Terminal-Datenbank aufgetreten"),
                     QStringLiteral("[ErrDATEANDTIME] merkwürdige Datum/Zeit-Info"),
                     QStringLiteral("[Commanded] von außen befohlen"),
                     QStringLiteral("[ErrDATABASETABLE] Fehlerhafte oder fehlende Tabelle: "
                                    "DSBasicParameterTable.dbj")}));
    EXPECT_TRUE(DsZustandsHinweise(QByteArray(3, '\xFF')).size() == 2) << "a short record";
    EXPECT_FALSE(DsWeitereBenutzer(zustand));
    // The two count bytes are added and compared with one: 1 + 0 is this program alone, 1 + 1 is
    // somebody else too. Read as signed, 0xFF would be -1 and hide 255 users.
    zustand[125] = 1;
    EXPECT_FALSE(DsWeitereBenutzer(zustand)) << "this program alone";
    zustand[127] = 1;
    EXPECT_TRUE(DsWeitereBenutzer(zustand));
    zustand[125] = char(0xFF);
    zustand[127] = 0;
    EXPECT_TRUE(DsWeitereBenutzer(zustand)) << "unsigned bytes";

    // The first byte is the state, read unsigned; the next four are the error code, low byte
    // first, so 04 03 02 81 becomes 0x81020304, a negative number as qint32.
    const TDsJobStatus failed = DsJobStatus(QByteArray("\xFF\x04\x03\x02\x81", 5));
    EXPECT_EQ(failed.Zustand, 255);
    EXPECT_EQ(failed.Fehler, qint32(0x81020304));
    EXPECT_EQ(DsJobStatus(QByteArray("\x02", 1)).Zustand, 0) << "too short: nothing known";
}
