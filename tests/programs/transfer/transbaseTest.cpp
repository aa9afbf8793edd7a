// The recall jobs' shared vocabulary and file handling: texts, names, kinds, the firmware file
// and the post-processing into the auto-import folder.
#include "nachbearbeitung.h"
#include "transfiles.h"
#include "transmain.h"
#include "transtexts.h"

#include "DebugOutput.h"
#include "upContainer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fails when the file cannot be opened or takes fewer bytes than given. The callers wrap it in
// ASSERT_TRUE, so a broken setup stops the test at once and does not show up later as a wrong
// folder listing. An existing file is replaced.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as "<missing>" and not as empty bytes, so a comparison tells
// an absent file from an empty one.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sorted by name, so the result can be compared with a fixed list. Subfolders and hidden files are
// left out.
QStringList Files(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(TransferTexts, LooksUpCodesAndBuildsStepTexts)
{
    // The lookup alone fills nothing in: the %s is still in the text and waits for
    // FillPlaceholders.
    EXPECT_EQ(FehlerText(0x0206),
              QStringLiteral("Kann keine Verbindung zum Terminal mit der Adresse %s aufbauen"));
    EXPECT_EQ(FehlerText(0), QStringLiteral("OK"));
    // A code without a text of its own still gives a usable line, and the code stands in it in
    // decimal as 1234, not as hex like in the step texts.
    EXPECT_EQ(FehlerText(1234), QStringLiteral("Keinen Fehlertext zum Fehler 1234 gefunden"));
    EXPECT_EQ(FehlerText(0x7FFF), QStringLiteral("Fehler bei Übertragung aufgetreten"));
    // The step and the code come first, the code as four hex digits, so 0x0206 in step T02 becomes
    // "(T02/0206)". The name of the step and the text of the code follow.
    const QString step = SchrittText(Transferschritt::T02, 0x0206);
    EXPECT_EQ(step, QStringLiteral("(T02/0206) Login: Kann keine Verbindung zum Terminal mit der "
                                   "Adresse %s aufbauen"));
    EXPECT_EQ(FillPlaceholders(step, {QStringLiteral("10.0.0.7")}),
              QStringLiteral("(T02/0206) Login: Kann keine Verbindung zum Terminal mit der "
                             "Adresse 10.0.0.7 aufbauen"));
    // StationCode writes '$' and eight hex digits in capitals. The result is an ordinary argument
    // that takes the place of the placeholder at the end of the text for 0x0222.
    EXPECT_EQ(
        FillPlaceholders(SchrittText(Transferschritt::T43, 0x0222), {StationCode(0x20000C01)}),
        QStringLiteral("(T43/0222) Import Daten: Fehler beim Import von Daten: $20000C01"));
    // One argument meets two placeholders: the first %s becomes a, the second has nothing left to
    // take.
    EXPECT_EQ(FillPlaceholders(FehlerText(0x0216), {QStringLiteral("a")}),
              QStringLiteral("Kann 'a' nicht in '%s' umbenennen. Bitte manuell umbenennen."))
        << "placeholders without argument stay";
}

TEST(TransferFiles, MatchesMasksAndClassifiesNames)
{
    // A mask has to cover the whole name, without regard to case. '*' also takes an empty run, so
    // "C.DDD" fits "C*.DDD", while '?' needs exactly one character, so "a" does not fit "a?".
    // "XC.DDD" fails because nothing in the mask takes the leading X.
    const struct
    {
        const char *name, *mask;
        bool match;
    } masks[] = {
        {"c_123.ddd", "C*.DDD", true},
        {"C.DDD", "C*.DDD", true},
        {"XC.DDD", "C*.DDD", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"", "", true},
        {"x", "", false},
        {"aXbXc", "a*b*c", true},
        {"abcabd", "*abd", true},
        {"RFID_1.csv", "RFID*.CSV", true},
    };
    // The pair "abcabd" and "*abd" needs a matcher that goes back: after "ab" at the start the c
    // does not fit the d, so the star has to take "abc" before the rest fits.
    for (const auto &c : masks)
        EXPECT_EQ(PasstZuMaske(QString::fromLatin1(c.name), QString::fromLatin1(c.mask)), c.match)
            << c.name << " ~ " << c.mask;

    // Either the letter before the '_' or the extension decides: "m_1.ddd" is a vehicle file by
    // its letter, "x.C1B" a card file by its extension alone. KeinTacho is a known name that is no
    // tachograph file, Unbekannt a name that nothing claims.
    const struct
    {
        const char *name;
        TransferDateiArt art;
    } kinds[] = {
        {"C_123.DDD", TransferDateiArt::Karte},      {"m_1.ddd", TransferDateiArt::Fahrzeug},
        {"S_9.DDD", TransferDateiArt::Sonstige},     {"x.C1B", TransferDateiArt::Karte},
        {"y.A1B", TransferDateiArt::Sonstige},       {"V1.TGD", TransferDateiArt::Fahrzeug},
        {"RFID_X.CSV", TransferDateiArt::KeinTacho}, {"notes.txt", TransferDateiArt::Unbekannt},
    };
    for (const auto &c : kinds)
        EXPECT_EQ(ArchivDateiArt(QString::fromLatin1(c.name)), c.art) << c.name;
    // With bit 16 of TAFLAGS the other tachograph files are not fetched.
    EXPECT_FALSE(WirdGeholt(QStringLiteral("S_9.DDD"), false));
    EXPECT_FALSE(WirdGeholt(QStringLiteral("y.A1B"), false));
    EXPECT_FALSE(WirdGeholt(QStringLiteral("S1.TGD"), false));
    // The flag decides about the kind Sonstige alone: a card file is fetched even with false, and
    // an unknown name is not fetched even with true.
    EXPECT_TRUE(WirdGeholt(QStringLiteral("S_9.DDD"), true));
    EXPECT_TRUE(WirdGeholt(QStringLiteral("C_1.DDD"), false));
    EXPECT_FALSE(WirdGeholt(QStringLiteral("notes.txt"), true));
}

TEST(TransferFiles, LocalNames)
{
    // The second argument goes in front of the last extension, so equal names from two terminals
    // do not meet in one local name. A name without an extension gets .DDD, and an existing one
    // keeps its case, as "a.b.T1.ddd" shows.
    EXPECT_EQ(LokalerDateiname(QStringLiteral("C_123.DDD"), QStringLiteral("T1")),
              QStringLiteral("C_123.T1.DDD"));
    EXPECT_EQ(LokalerDateiname(QStringLiteral("C_123"), QStringLiteral("T1")),
              QStringLiteral("C_123.T1.DDD"));
    EXPECT_EQ(LokalerDateiname(QStringLiteral("a.b.ddd"), QStringLiteral("T1")),
              QStringLiteral("a.b.T1.ddd"));
    // A name in UTF-8 comes through as its bytes; it is read as UTF-8.
    const QString utf8Bytes = QString::fromLatin1(QStringLiteral("C_Müller.DDD").toUtf8());
    // In utf8Bytes the ü is two characters, one for each of its bytes C3 and BC. The result has it
    // as one character again.
    EXPECT_EQ(LokalerDateiname(utf8Bytes, QStringLiteral("T1")), QStringLiteral("C_Müller.T1.DDD"));
    // Here the ü is the single byte FC, which cannot stand alone in UTF-8, so the name is taken as
    // it is.
    EXPECT_EQ(LokalerDateiname(QStringLiteral("C_M\u00fcller.DDD"), QStringLiteral("T1")),
              QStringLiteral("C_Müller.T1.DDD"))
        << "no valid UTF-8: unchanged";
    // The name comes from another machine and becomes part of a local path. Separators of both
    // kinds, the two dot names and the empty name give an empty result, so no name can lead out of
    // the folder.
    for (const char *bad : {"../C_1.DDD", "sub/C_1.DDD", "sub\\C_1.DDD", "..", ".", ""})
        EXPECT_TRUE(LokalerDateiname(QString::fromLatin1(bad), QStringLiteral("T1")).isEmpty())
            << bad;
}

TEST(TransferFiles, NameConversionIsTraced)
{
    QStringList lines;
    // The sink writes into the local list by reference, so it may stay set only as long as this
    // test runs.
    DebugOutput::SetSystemSink([&](const QString &line) {
        if (line.contains(QStringLiteral("TTransMain"))) // not the trace's header lines
            lines << line;
    });
    const QString utf8Bytes = QString::fromLatin1(QStringLiteral("C_Müller.DDD").toUtf8());
    Utf8NachAnsi(utf8Bytes);
    Utf8NachAnsi(QStringLiteral("C_M\u00fcller.DDD"));
    // The sink is taken away before the first ASSERT, because a failing ASSERT leaves the test at
    // once and the sink would then refer to a list that is gone.
    DebugOutput::SetSystemSink({});

    // Per name a line before the check with the name and one after it with the outcome.
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    // The first line of a pair shows the name as it came in, still with two characters for the ü.
    // Only the second line has the converted form.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("-->"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(utf8Bytes)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("UTF8-String converted to \"C_Müller.DDD\"")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("C_Müller.DDD"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("Invalid UTF8-String found.")))
        << lines[3].toStdString();
}

TEST(TransferFiles, ContainerTypes)
{
    // Folder and number prefix are skipped, then one letter directly before the '_' decides: C
    // gives 1, M gives 2, S gives 3. Any other letter gives 0, and so does "CX_", where the C is
    // not directly before the '_'.
    EXPECT_EQ(DateiTyp(QStringLiteral("/x/0002_C_123.T1.DDD")), 1);
    EXPECT_EQ(DateiTyp(QStringLiteral("m_1.DDD")), 2);
    EXPECT_EQ(DateiTyp(QStringLiteral("0002_S_1.DDD")), 3);
    EXPECT_EQ(DateiTyp(QStringLiteral("0002_X_1.DDD")), 0);
    EXPECT_EQ(DateiTyp(QStringLiteral("CX_1.DDD")), 0);
    EXPECT_EQ(DateiTyp(QStringLiteral("abcd_C_1.DDD")), 0) << "no number before the '_'";
}

TEST(TransferFiles, FindsTheNewestFirmwareFile)
{
    QTemporaryDir dir;
    // A folder without a firmware file is no error: the version is -1, which VersionText shows as
    // "-".
    EXPECT_EQ(SucheFirmwareDatei(dir.path()).Version, -1);
    EXPECT_EQ(VersionText(-1), QStringLiteral("-"));
    // Two of the four names count, and case does not matter. "0030" has four digits instead of
    // five, and the .TXT file would win with 400 if its extension were not looked at.
    for (const char *name : {"VDODT_00302_NUTAPP.BIN", "vdodt_00299_nutapp.bin",
                             "VDODT_0030_NUTAPP.BIN", "VDODT_00400_NUTAPP.TXT"})
        ASSERT_TRUE(Write(dir.filePath(QString::fromLatin1(name)), "fw"));
    const TFirmwareDatei found = SucheFirmwareDatei(dir.path());
    EXPECT_EQ(QFileInfo(found.Path).fileName(), QStringLiteral("VDODT_00302_NUTAPP.BIN"));
    EXPECT_EQ(found.Version, 302);
    // The last two digits stand behind the point and keep their zero: 302 is 3 and 02, 1005 is 10
    // and 05.
    EXPECT_EQ(VersionText(302), QStringLiteral("3.02"));
    EXPECT_EQ(VersionText(1005), QStringLiteral("10.05"));
}

TEST(Nachbearbeitung, PacksTachographFilesAndMovesOthers)
{
    QTemporaryDir source, target;
    const QByteArray card = "card bytes";
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("C_123.T1.DDD")), card));
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("RFID_X.CSV")), "uid;1\r\n"));
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("notes.txt")), "stays"));
    TNachbearbeitung result;
    // The 2 becomes the prefix "0002_" of the container and of the member in it. The CSV file
    // moves under its own name, and notes.txt is left alone because its name is of no known kind.
    Nachbearbeitung(source.path(), target.path(), 2, result);
    EXPECT_EQ(result.Fehler, 0);
    EXPECT_TRUE(result.Hinweise.isEmpty()) << result.Hinweise.join(u'\n').toStdString();
    EXPECT_EQ(Files(target.path()),
              (QStringList{QStringLiteral("0002_C_123.T1.hvc"), QStringLiteral("RFID_X.CSV")}));
    EXPECT_EQ(Files(source.path()), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(Read(target.filePath(QStringLiteral("RFID_X.CSV"))), "uid;1\r\n");
    {
        // The block ends the life of this reader before the next run adds a member to the same
        // container.
        thContainer container(target.filePath(QStringLiteral("0002_C_123.T1.hvc")),
                              thContainer::TOpenMode::ReadOnly);
        ASSERT_TRUE(container.IsOpen());
        // Only the container's name ends in .hvc; the member in it keeps the extension of the
        // file, here .DDD.
        const int index = container.IndexOf(QStringLiteral("0002_C_123.T1.DDD"));
        // An index below 0 means that the name was not found, and it must not go on to
        // ExtractToStream.
        ASSERT_GE(index, 0);
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        EXPECT_EQ(container.ExtractToStream(index, &out), 0);
        EXPECT_EQ(out.data(), card);
    }

    // A second file of the name joins the container; a same copy of another file is dropped, a
    // different one gets a number.
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("C_123.T1.DDD")), "second"));
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("RFID_X.CSV")), "uid;1\r\n"));
    Nachbearbeitung(source.path(), target.path(), 2, result);
    // The equal copy of the run before must have used up no number: had it been stored as (02),
    // this file would now be (03).
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("RFID_X.CSV")), "uid;2\r\n"));
    Nachbearbeitung(source.path(), target.path(), 2, result);
    EXPECT_TRUE(result.Hinweise.isEmpty()) << result.Hinweise.join(u'\n').toStdString();
    // The numbered name is listed first because '(' sorts before '.'.
    EXPECT_EQ(Files(target.path()),
              (QStringList{QStringLiteral("0002_C_123.T1.hvc"), QStringLiteral("RFID_X(02).CSV"),
                           QStringLiteral("RFID_X.CSV")}));
    EXPECT_EQ(Read(target.filePath(QStringLiteral("RFID_X(02).CSV"))), "uid;2\r\n");
    EXPECT_EQ(Files(source.path()), QStringList{QStringLiteral("notes.txt")});
    thContainer container(target.filePath(QStringLiteral("0002_C_123.T1.hvc")),
                          thContainer::TOpenMode::ReadOnly);
    // The number goes to the member, not to the container: "0002_C_123.T1.hvc" keeps its name, and
    // the new member is "0002_C_123(02).T1.DDD".
    const int second = container.IndexOf(QStringLiteral("0002_C_123(02).T1.DDD"));
    ASSERT_GE(second, 0) << "the first member is kept, the second joins it";
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_EQ(container.ExtractToStream(second, &out), 0);
    EXPECT_EQ(out.data(), "second");
    EXPECT_GE(container.IndexOf(QStringLiteral("0002_C_123.T1.DDD")), 0);
}

TEST(Nachbearbeitung, WhatCannotBeMovedStaysWithAHint)
{
    QTemporaryDir source;
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("M_1.DDD")), "vu"));
    ASSERT_TRUE(Write(source.filePath(QStringLiteral("RFID_1.CSV")), "x"));
    TNachbearbeitung result;
    // The target folder does not exist and is not made on the way, so the packing and the plain
    // move both fail.
    Nachbearbeitung(source.path(), source.filePath(QStringLiteral("missing")), 7, result);
    EXPECT_EQ(result.Fehler, 0x0218);
    // Each of the two files has its own hint; a failure with the first does not keep the second
    // from being tried.
    ASSERT_EQ(result.Hinweise.size(), 2);
    EXPECT_TRUE(result.Hinweise[0].startsWith(QStringLiteral("(T93/0218) Nachbearbeitung: Kann '")))
        << result.Hinweise[0].toStdString();
    // The tachograph file got its prefix while still in the source folder, so it stays behind as
    // 0007_M_1.DDD. The CSV file never gets a prefix.
    EXPECT_EQ(Files(source.path()),
              (QStringList{QStringLiteral("0007_M_1.DDD"), QStringLiteral("RFID_1.CSV")}));
    // The next run takes the file that carries the prefix already: no second prefix.
    Nachbearbeitung(source.path(), source.path(), 7, result);
    // Source and target are the same folder in this run, so the container appears beside the file
    // it replaces.
    EXPECT_TRUE(Files(source.path()).contains(QStringLiteral("0007_M_1.hvc")));
    EXPECT_FALSE(Files(source.path()).contains(QStringLiteral("0007_M_1.DDD")));
}

TEST(Nachbearbeitung, NumbersGoBeforeTheFirstDot)
{
    // The first dot counts, not the last, so the number stays with the base name and the ".T1"
    // part stays whole. It has at least two digits, and without a dot it goes to the end.
    EXPECT_EQ(NummerierterName(QStringLiteral("0002_C_123.T1.hvc"), 2),
              QStringLiteral("0002_C_123(02).T1.hvc"));
    EXPECT_EQ(NummerierterName(QStringLiteral("README"), 12), QStringLiteral("README(12)"));
}

// The wait before a router connection counts its seconds down to 0 for whoever shows it, one
// pause of a second per step, and always ends; other connections and rows do not wait.
TEST(TransferRouterWait, CountsDownForTheWindowAndEndsAlways)
{
    // A row waits only with connection type 1, RouterWarten 1 and more than 0 seconds; the last
    // three cases each set one of these to 0 and expect no call at all. With 3 seconds there are
    // three pauses, each followed by the lowered number, and "ende" comes after the 0.
    const struct
    {
        int verbindungsTyp, routerWarten, sekunden;
        const char *erwartet;
    } faelle[] = {
        {1, 1, 3, "beginn 3|pause 1000|schritt 2|pause 1000|schritt 1|pause 1000|schritt 0|ende"},
        {1, 1, 1, "beginn 1|pause 1000|schritt 0|ende"},
        {0, 1, 3, ""},
        {1, 0, 3, ""},
        {1, 1, 0, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.erwartet);
        TRecTerminal row;
        row.VerbindungsTyp = f.verbindungsTyp;
        row.RouterWarten = f.routerWarten;
        TTransMain job(row, nullptr);
        job.SetRouterwartezeit(f.sekunden);
        // All callbacks of the countdown write into this one list, so the test checks their order
        // among each other and not just how often each one is called.
        QStringList ablauf, status;
        // The pause is only written down, so the test does not take the seconds it counts.
        job.SetWarten([&](int ms) { ablauf << QStringLiteral("pause %1").arg(ms); });
        job.SetOnStatus([&](const QString &text) { status << text; });
        TRouterCountdown c;
        c.beginn = [&](int n) { ablauf << QStringLiteral("beginn %1").arg(n); };
        c.schritt = [&](int n) { ablauf << QStringLiteral("schritt %1").arg(n); };
        c.ende = [&] { ablauf << QStringLiteral("ende"); };
        job.SetRouterCountdown(c);
        job.WarteAufRouter();
        EXPECT_EQ(ablauf.join(u'|'), QString::fromLatin1(f.erwartet));
        if (!ablauf.isEmpty()) {
            EXPECT_EQ(
                status.first(),
                QStringLiteral("Datentransfer wird fortgesetzt in %1 Sekunden").arg(f.sekunden));
            EXPECT_EQ(status.last(),
                      QStringLiteral("Datentransfer wird fortgesetzt in 0 Sekunden"));
        } else {
            EXPECT_TRUE(status.isEmpty());
        }
    }
}

TEST(TransferWorkFolder, LiesInTheUsersOwnFolderNotInTheSharedTemporaryOne)
{
    // Another local user could make the predictable name in the shared temporary folder first;
    // here a plain file stands in its place. The work folder is made in the user's own folder.
    QTemporaryDir runtime, shared;
    // Only the owner may enter, as the desktop convention asks of the folder named by
    // XDG_RUNTIME_DIR.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(Write(QDir(shared.path()).filePath(QStringLiteral("drovana_ta-%1").arg(::getuid())),
                      "taken"));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Both variables are switched only around the making of the path, and they are set back before
    // the first ASSERT on it, which would leave the test on failure and hand the test folders on
    // to later tests.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    TRecTerminal row;
    row.Terminal = QStringLiteral("FTP 1/a");
    TTransMain job(row, nullptr);
    const QString work = job.ArbeitsVerzeichnis();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);
    ASSERT_FALSE(work.isEmpty());
    EXPECT_TRUE(work.startsWith(runtime.path() + u'/')) << work.toStdString();
    EXPECT_TRUE(QFileInfo(work).isDir());
    // The folder above is checked too, because whoever may write there could rename or replace the
    // work folder.
    for (const QString &folder : {work, QFileInfo(work).absolutePath()}) {
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask drops the file type bits of st_mode, so only the nine permission bits are
        // compared.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
    // The space and the slash of "FTP 1/a" both become '_'; a slash left in the name would make a
    // second folder level.
    EXPECT_EQ(QFileInfo(work).fileName(), QStringLiteral("0000_FTP_1_a"));
}
