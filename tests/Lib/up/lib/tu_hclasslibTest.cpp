#include "tu_hclasslib.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

TEST(THVelmoraPathExpander, ReplacesPlaceholdersPassByPass)
{
    const THVelmoraPathExpander expander(
        QStringList{QStringLiteral("LNG=C:\\Lang\\$(COUNTRY)"), QStringLiteral("COUNTRY=de")});
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"$(LNG)\\x", "C:\\Lang\\de\\x"}, {"$(lng)\\x", "C:\\Lang\\de\\x"}, // case-insensitive
        {"$LNGX", "C:\\Lang\\deX"}, // bare form matches a longer word
        {"plain\\path", "plain\\path"},   {"$(MISSING)", "$(MISSING)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        QString path = QString::fromUtf8(c.in);
        EXPECT_TRUE(expander.Expand(path));
        EXPECT_EQ(path, QString::fromUtf8(c.out));
    }
    EXPECT_EQ(THVelmoraPathExpander(QStringList{}).Lines(),
              QStringList{QStringLiteral("Country=")});
}

TEST(THVelmoraPathExpander, StopsOnSelfReferencingValues)
{
    const struct
    {
        const char *why;
        QStringList lines;
    } cases[] = {
        {"direct", {QStringLiteral("A=$(A)")}},
        {"through another key", {QStringLiteral("A=x$(B)"), QStringLiteral("B=$(A)y")}},
        {"growing", {QStringLiteral("A=x$(A)")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const THVelmoraPathExpander expander(c.lines);
        QString path = QStringLiteral("$(A)\\f");
        EXPECT_FALSE(expander.Expand(path));
        EXPECT_EQ(path, QStringLiteral("$(A)\\f"));
    }
}

TEST(THVelmoraIni, ReadsSectionPfadeOfTheFamilyFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("family.ini"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\r\nDATUMFORMAT=dd.mm.yyyy\r\n[Pfade]\r\nLNG=/opt/l/"
                "$(COUNTRY)\r\ncountry=at\r\n");
    }
    THVelmoraIni ini(name);
    EXPECT_EQ(ini.ReadString(QStringLiteral("system"), QStringLiteral("datumformat"), {}),
              QStringLiteral("dd.mm.yyyy"));
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("LNGTEST"), 3));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("LNGTEST"), 0), 3);
    const THVelmoraPathExpander expander(name);
    QString path = QStringLiteral("$(LNG)/x");
    EXPECT_TRUE(expander.Expand(path));
    EXPECT_EQ(path, QStringLiteral("/opt/l/at/x"));
}

TEST(THVelmoraIni, ReadsAndKeepsTheEncodingAnEditorSavedTheFileIn)
{
    // Bytes written out by hand: "ü" is C3 BC in UTF-8 and FC in Windows-1252, "ö" C3 B6 / F6.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray utf8Body("[Crypt]\r\nFileKey=ab\r\n[Benutzer]\r\nName=j\xC3\xBCrgen\r\n");
    const QByteArray ansiBody("[Crypt]\r\nFileKey=ab\r\n[Benutzer]\r\nName=j\xFCrgen\r\n");
    const QByteArray asciiBody("[Crypt]\r\nFileKey=ab\r\n[Benutzer]\r\nName=juergen\r\n");
    const struct
    {
        const char *why;
        QByteArray bytes;
        const char *name;
        QByteArray writtenStart; // how the file begins after writing a value
        QByteArray writtenCity;  // "Köln" as the file stores it after writing
    } cases[] = {
        {"UTF-8 with byte-order mark", bom + utf8Body, "jürgen", bom + "[Crypt]", "K\xC3\xB6ln"},
        {"UTF-8 without byte-order mark", utf8Body, "jürgen", "[Crypt]", "K\xC3\xB6ln"},
        {"Windows-1252", ansiBody, "jürgen", "[Crypt]", "K\xF6ln"},
        {"ASCII with byte-order mark", bom + asciiBody, "juergen", bom + "[Crypt]", "K\xC3\xB6ln"},
        {"ASCII", asciiBody, "juergen", "[Crypt]", "K\xF6ln"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("family.ini"));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        THVelmoraIni ini(name);
        EXPECT_EQ(ini.ReadSections(),
                  QStringList({QStringLiteral("Crypt"), QStringLiteral("Benutzer")}));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Crypt"), QStringLiteral("FileKey"), {}),
                  QStringLiteral("ab"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Benutzer"), QStringLiteral("Name"), {}),
                  QString::fromUtf8(c.name));

        ASSERT_TRUE(ini.WriteString(QStringLiteral("Benutzer"), QStringLiteral("Ort"),
                                    QString::fromUtf8("Köln")));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_TRUE(written.startsWith(c.writtenStart));
        EXPECT_TRUE(written.contains("Ort=" + c.writtenCity + "\r\n"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Benutzer"), QStringLiteral("Name"), {}),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Benutzer"), QStringLiteral("Ort"), {}),
                  QString::fromUtf8("Köln"));
    }
}

TEST(TBaumListe, WalksInKeyOrderAndClears)
{
    TBaumListe tree;
    int a = 1, b = 2, c = 3, b2 = 4;
    tree.Add(QStringLiteral("B"), &b);
    tree.Add(QStringLiteral("A"), &a);
    tree.Add(QStringLiteral("C"), &c);
    QStringList keys;
    for (TBaumElem *n = tree.First(); n; n = tree.Next(n))
        keys.append(n->Key);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.Find(QStringLiteral("C"))->Data, &c);
    EXPECT_EQ(tree.Find(QStringLiteral("D")), nullptr);
    tree.Add(QStringLiteral("B"), &b2); // equal keys go left, here below A
    EXPECT_EQ(tree.Find(QStringLiteral("B"))->Data, &b);
    EXPECT_EQ(tree.Count(), 4);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.First(), nullptr);
    EXPECT_EQ(TBaumListe().Find(QStringLiteral("x")), nullptr);
}

TEST(THTimer, CountsDownAndStops)
{
    THTimer timer;
    EXPECT_TRUE(timer.Expired());
    QElapsedTimer clock;
    clock.start();
    timer.Start(20, 10);
    EXPECT_FALSE(timer.Expired());
    while (!timer.Expired() && clock.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_TRUE(timer.Expired());
    EXPECT_GE(clock.elapsed(), 150);
    timer.Start(1000, 10);
    EXPECT_FALSE(timer.Expired());
    timer.Stop();
    EXPECT_TRUE(timer.Expired());
}

TEST(THMemorySniffer, FreesLevelByLevel)
{
    THMemorySniffer sniffer;
    EXPECT_EQ(sniffer.Levels(), 1);
    QObject *first = new QObject; // handed to the sniffer
    bool firstGone = false;
    QObject::connect(first, &QObject::destroyed, [&] { firstGone = true; });
    sniffer.Add(first);
    sniffer.PushLevel();
    QObject *second = new QObject;
    bool secondGone = false;
    QObject::connect(second, &QObject::destroyed, [&] { secondGone = true; });
    sniffer.Add(second);
    sniffer.PopLevel();
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(firstGone);
    sniffer.FreeLevel();
    EXPECT_TRUE(firstGone);
    sniffer.PopLevel();
    EXPECT_EQ(sniffer.Levels(), 0);
}

TEST(THVelmoraIni, SwitchNamesTheFamilyFileWhenItExists)
{
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    {
        QFile f(dir.filePath(QStringLiteral("FAMILY.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Pfade]\r\nLNG=x\r\n");
    }
    SetParamList({QStringLiteral("prog"), QStringLiteral("/ini=family.ini")});
    EXPECT_EQ(THVelmoraIni(QStringLiteral("other.ini")).FileName(),
              dir.filePath(QStringLiteral("FAMILY.INI")));
    SetParamList({QStringLiteral("prog"), QStringLiteral("/INI=missing.ini")});
    EXPECT_EQ(THVelmoraIni(QStringLiteral("other.ini")).FileName(),
              dir.filePath(QStringLiteral("other.ini")));
    EXPECT_EQ(THVelmoraIni(QString()).FileName(), dir.filePath(QStringLiteral("VELMORA32.INI")));
    SetParamList({});
    if (oldHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldHome);
}

// Every reading sees the file as it is, however it was changed since the reading before: by
// the object itself, rewritten in place with the same size (also with its modification time
// put back), replaced by another file, or removed; both long after and right after a reading.
TEST(THVelmoraIni, ReadingSeesEveryChangeOfTheFile)
{
    const auto writeInPlace = [](const QString &name, const QByteArray &bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // neither truncated nor replaced
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    enum class Change { Setter, InPlace, InPlaceTimeKept, Replaced, Removed };
    const struct
    {
        const char *why;
        Change change;
        bool settledFirst; // the file's last change lies well before the first reading
        const char *expected;
    } cases[] = {
        {"own setter", Change::Setter, true, "BBBB"},
        {"own setter, fresh file", Change::Setter, false, "BBBB"},
        {"rewritten in place", Change::InPlace, true, "BBBB"},
        {"rewritten in place, fresh file", Change::InPlace, false, "BBBB"},
        {"rewritten, modification time put back", Change::InPlaceTimeKept, true, "BBBB"},
        {"replaced by another file", Change::Replaced, true, "BBBB"},
        {"removed", Change::Removed, true, "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("settings.ini"));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[System]\r\nDBPfad=AAAA\r\n");
        }
        if (c.settledFirst)
            QThread::msleep(300);
        THVelmoraIni ini(name);
        const QString section = QStringLiteral("System"), key = QStringLiteral("DBPfad");
        ASSERT_EQ(ini.ReadString(section, key, QStringLiteral("none")), QStringLiteral("AAAA"));
        ASSERT_EQ(ini.ReadString(section, key, QStringLiteral("none")), QStringLiteral("AAAA"));
        const QDateTime modified = QFileInfo(name).lastModified();
        switch (c.change) {
        case Change::Setter:
            ASSERT_TRUE(THVelmoraIni(name).WriteString(section, key, QStringLiteral("BBBB")));
            break;
        case Change::InPlace:
            writeInPlace(name, "[System]\r\nDBPfad=BBBB\r\n");
            break;
        case Change::InPlaceTimeKept: {
            writeInPlace(name, "[System]\r\nDBPfad=BBBB\r\n");
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
            break;
        }
        case Change::Replaced: {
            const QString other = dir.filePath(QStringLiteral("other.ini"));
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[System]\r\nDBPfad=BBBB\r\n");
            f.close();
            ASSERT_TRUE(QFile::remove(name));
            ASSERT_TRUE(QFile::rename(other, name));
            break;
        }
        case Change::Removed:
            ASSERT_TRUE(QFile::remove(name));
            break;
        }
        EXPECT_EQ(ini.ReadString(section, key, QStringLiteral("none")),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(THVelmoraIni(name).ReadSectionValues(section),
                  c.change == Change::Removed
                      ? QStringList()
                      : QStringList{QStringLiteral("DBPfad=") + QString::fromLatin1(c.expected)});
    }
}
