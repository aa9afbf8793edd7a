/*
 * Runs the exchange file reader, writer and folder functions against real files in temporary
 * directories. ReadExchangeFile hands each accepted record to a callback and tells by its outcome
 * how the reading ended; Lies gathers both for comparison. Schreiben puts down exact bytes, so the
 * reader is mostly tested without relying on the writer, and one test sends the writer's output
 * back through the reader.
 */
#include "exchange_file.h"

#include "exchange_record.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Replaces an existing file, and the content is on disk on return because QFile closes in its
// destructor. A failed ASSERT leaves only this helper; the calling test goes on.
void Schreiben(const QString &name, const QByteArray &inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

struct Gelesen
{
    ExchangeFileOutcome outcome;
    QStringList records; // "type|line"
};

// The cancel callback answers false abbruchNach times and true from then on. With 2 the answers
// are false, false, true; with -1 the reading is never cancelled.
Gelesen Lies(const QString &pfad, int variante, int abbruchNach = -1)
{
    Gelesen g;
    int gefragt = 0;
    g.outcome = ReadExchangeFile(
        pfad, variante, [&] { return abbruchNach >= 0 && gefragt++ >= abbruchNach; },
        [&](const QString &satzart, const QString &line) { g.records << satzart + u'|' + line; });
    return g;
}

} // namespace

TEST(ExchangeFile, DispatchesRecordLinesByTypeAndVariant)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("export.txt"));
    // The ü is two UTF-8 bytes here, while the writer test below reads back a single Windows-1252
    // byte, so the reader has to cope with both. The blank lines, one of them before the header,
    // and the unknown type 999 must not end the reading.
    Schreiben(datei, "\r\n000;DROVANA;\r\n005;1;7;Firma M\xc3\xbcller;\r\n  \r\n"
                     "010;4;7;\r\n120;1;7;\r\n999;unbekannt;\r\n146;0;7;\r\n111;1;2;\r\n");
    struct Case
    {
        int variante;
        QStringList records;
    };
    const QStringList stamm = {QStringLiteral("005|005;1;7;Firma Müller;"),
                               QStringLiteral("010|010;4;7;")};
    // Variant 0 leaves out 120 and 146, the other two deliver them. The records come in file
    // order, and 999 reaches the callback in no variant.
    const QList<Case> cases = {
        {0, stamm + QStringList{QStringLiteral("111|111;1;2;")}},
        {1, stamm + QStringList{QStringLiteral("120|120;1;7;"), QStringLiteral("146|146;0;7;"),
                                QStringLiteral("111|111;1;2;")}},
        {2, stamm + QStringList{QStringLiteral("120|120;1;7;"), QStringLiteral("146|146;0;7;"),
                                QStringLiteral("111|111;1;2;")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variante);
        const Gelesen g = Lies(datei, c.variante);
        EXPECT_EQ(g.outcome, ExchangeFileOutcome::Valid);
        EXPECT_EQ(g.records, c.records);
    }
}

TEST(ExchangeFile, FilesWithoutHeaderCancelAndUnreadableFilesEndTheReading)
{
    QTemporaryDir dir;
    const QString ohne = dir.filePath(QStringLiteral("ohne.txt"));
    // The header has to be the first line that is not blank. Here 005 stands before it, so nothing
    // is delivered, not even the 010 after the header.
    Schreiben(ohne, "005;1;7;\r\n000;DROVANA;\r\n010;4;7;\r\n");
    const Gelesen g = Lies(ohne, 1);
    EXPECT_EQ(g.outcome, ExchangeFileOutcome::NoHeader);
    EXPECT_TRUE(g.records.isEmpty());

    const QString leer = dir.filePath(QStringLiteral("leer.txt"));
    // Blank lines alone count as a missing header, not as a valid file without records.
    Schreiben(leer, "\r\n   \r\n");
    EXPECT_EQ(Lies(leer, 1).outcome, ExchangeFileOutcome::NoHeader);

    const QString gut = dir.filePath(QStringLiteral("gut.txt"));
    Schreiben(gut, "000;DROVANA;\r\n005;1;7;\r\n010;4;7;\r\n");
    // The third question cancels: the header and 005 get through, 010 does not, and the record
    // already delivered stays with the caller.
    const Gelesen abgebrochen = Lies(gut, 1, 2);
    EXPECT_EQ(abgebrochen.outcome, ExchangeFileOutcome::Cancelled);
    EXPECT_EQ(abgebrochen.records, QStringList{QStringLiteral("005|005;1;7;")});

    QString fehler;
    // An empty function is accepted as the cancel callback and means that nobody cancels.
    EXPECT_EQ(ReadExchangeFile(
                  dir.filePath(QStringLiteral("fehlt.txt")), 1, {},
                  [](const QString &, const QString &) {}, &fehler),
              ExchangeFileOutcome::Unreadable);
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(ExchangeFile, FolderListsTextFilesAndHandledFilesMoveWithoutReplacing)
{
    QTemporaryDir dir;
    for (const char *n : {"b.txt", "a.TXT", "c.txt.AAA", "d.csv", "DROVANA_IMP_1.LOG"})
        Schreiben(dir.filePath(QString::fromLatin1(n)), "000;DROVANA;\r\n");
    // A directory whose name fits the pattern must not turn up in the list of files.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("e.txt")));
    // The ending is matched without regard to case, and the full paths come sorted by name
    // although b.txt was created first.
    EXPECT_EQ(ImportDateien(dir.path()), QStringList({dir.filePath(QStringLiteral("a.TXT")),
                                                      dir.filePath(QStringLiteral("b.txt"))}));

    const TDateTime jetzt = EncodeDateTime(2024, 3, 5, 10, 11, 12);
    EXPECT_EQ(GetProtokollDateiname(jetzt), QStringLiteral("DROVANA_IMP_20240305101112.LOG"));
    EXPECT_EQ(BenenneImportierteDateiUm(dir.filePath(QStringLiteral("b.txt")), 0, jetzt),
              dir.filePath(QStringLiteral("b.AAA")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    // A second b.txt finds b.AAA taken and keeps its name and content.
    Schreiben(dir.filePath(QStringLiteral("b.txt")), "neu");
    // An empty result says that the file was not moved; otherwise the new path comes back.
    EXPECT_TRUE(
        BenenneImportierteDateiUm(dir.filePath(QStringLiteral("b.txt")), 1, jetzt).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
    QFile alt(dir.filePath(QStringLiteral("b.AAA")));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("000;DROVANA;\r\n"));
    // The delivered file of the other-times variant takes the moment into its name.
    EXPECT_EQ(BenenneImportierteDateiUm(dir.filePath(QStringLiteral("b.txt")), 2, jetzt),
              dir.filePath(QStringLiteral("b_20240305101112.AAA")));
}

TEST(ExchangeFile, TheWriterEscapesJoinsAndKeepsEveryRecordOnOneLine)
{
    // Traced: ";" becomes "\~" and "\" becomes "\\". CR LF together give one blank, as do a lone
    // CR and a lone LF. The empty last text leaves only its closing ";", hence the ";;" at the
    // end.
    EXPECT_EQ(ExchangeLine({QStringLiteral("010"), QStringLiteral("a;b\\c"),
                            QStringLiteral("x\r\ny\rz\nw"), QString()}),
              QStringLiteral("010;a\\~b\\\\c;x y z w;;"));
    EXPECT_EQ(ExchangeLine({QStringLiteral("x")}), JoinValues({QStringLiteral("x")}, ";", true));
    // The values cover day zero, a time without a date, milliseconds, for which the stamp has no
    // digits, and the years 1 and 9999.
    for (const TDateTime t : {0.0, 2.5 / 24, EncodeDateTime(2024, 2, 29, 23, 59, 59, 999),
                              EncodeDateTime(1, 1, 1), EncodeDateTime(9999, 12, 31, 12)})
        EXPECT_EQ(ExchangeStamp(t), DateTimeToStampStr(t));
    EXPECT_EQ(ExchangeStamp(0), QStringLiteral("18991230000000"));

    // Written and read again: the texts arrive as they were, a text's line break as a blank,
    // characters beyond Windows-1252 as "?", and a line that is no record is reported.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    ExchangeFileWriter w;
    ASSERT_TRUE(w.Open(pfad, false));
    ASSERT_TRUE(w.WriteHeader());
    ASSERT_TRUE(
        w.WriteRecord({QStringLiteral("005"), QStringLiteral("1"), QStringLiteral("Mü;ller\\"),
                       QStringLiteral("Zeile1\nZeile2"), QStringLiteral("€ und \u4e2d")}));
    ASSERT_TRUE(w.WriteLine(QStringLiteral("rest of a split text")));
    ASSERT_TRUE(w.Close());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In Windows-1252 ü is the byte FC and € is 80. WriteRecord closes each text with ";", whereas
    // WriteLine adds only the line end to this text.
    EXPECT_EQ(f.readAll(),
              QByteArray("000;DROVANA;\r\n005;1;M\xfc\\~ller\\\\;Zeile1 Zeile2;\x80 und "
                         "?;\r\nrest of a split text\r\n"));
    QStringList texte;
    QList<int> uebergangen;
    EXPECT_EQ(ReadExchangeFile(
                  pfad, 0, {},
                  [&](const QString &, const QString &line) {
                      // The callback gets the line with its escapes still in it; FromLine undoes
                      // them. Fields count from 1 with the type as field 1, so the first long text
                      // is field 3.
                      ExchangeRecord r = ExchangeRecord::FromLine(line);
                      texte << r.Text(3) << r.Text(4) << r.Text(5);
                  },
                  nullptr, [&](int zeile, const QString &) { uebergangen << zeile; }),
              ExchangeFileOutcome::Valid);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Mü;ller\\"), QStringLiteral("Zeile1 Zeile2"),
                                  QStringLiteral("€ und ?")}));
    EXPECT_EQ(uebergangen, QList<int>{3});
}

TEST(ExchangeFile, ALineBeyondTheBoundEndsTheReadingBeforeItIsHeldWhole)
{
    QTemporaryDir dir;
    // In the first case the 4 bytes of "005;" and the filling make exactly ExchangeMaxLineBytes,
    // so the line end does not count towards the bound.
    const struct
    {
        const char *why;
        QByteArray tail; // after the header and one record
        bool valid;
    } cases[] = {
        // The longest line the bound allows, with its CR LF: read.
        {"at the bound", "005;" + QByteArray(ExchangeMaxLineBytes - 4, 'a') + "\r\n", true},
        {"one byte more", "005;" + QByteArray(ExchangeMaxLineBytes - 1, 'a') + "\r\n", false},
        // A line of 150 MB without any line break.
        {"no line break", "005;" + QByteArray(150 << 20, 'x'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString datei = dir.filePath(QStringLiteral("lang.txt"));
        Schreiben(datei, "000;DROVANA;\r\n010;4;7;\r\n" + c.tail);
        QString fehler;
        QStringList records;
        const ExchangeFileOutcome o = ReadExchangeFile(
            datei, 1, {}, [&](const QString &s, const QString &) { records << s; }, &fehler);
        if (c.valid) {
            EXPECT_EQ(o, ExchangeFileOutcome::Valid);
            EXPECT_EQ(records, (QStringList{QStringLiteral("010"), QStringLiteral("005")}));
        } else {
            EXPECT_EQ(o, ExchangeFileOutcome::TooLong);
            EXPECT_EQ(fehler, QStringLiteral("Zeile 3 ist länger als 1048576 Bytes"));
            // The record before the long line has already been handed out, so a caller must expect
            // records even when the outcome is TooLong.
            EXPECT_EQ(records, QStringList{QStringLiteral("010")});
        }
    }
}
