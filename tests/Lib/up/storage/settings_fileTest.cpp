/*
 * Checks the reading and writing of the program's ini file and of the file-based registry beside
 * it. The fixture points both at a temporary folder of its own; its tests then write raw bytes or
 * registry values, call the free functions and look at the files again. The IniText tests need no
 * files and compare bytes in memory before and after parsing and serializing. Recurring themes are
 * names that ignore case, text encodings that survive a write, and access rights for the owner
 * alone.
 */
#include "settings_file.h"

#include "ini_text.h"
#include "tu_Registry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was not created.
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(Ini());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
    }
    void TearDown() override
    {
        // Both file names hold for the whole process. They are reset so that later tests do not go
        // on using this folder, which is deleted with the fixture.
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }
    QString Ini() const { return m_dir.filePath(QStringLiteral("drovana.ini")); }
    void WriteIni(const QByteArray &content) const
    {
        // Opened without text translation, so line ends and single bytes such as 0xFC reach the
        // file exactly as given.
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Opens the key without creating it. A missing key or value gives an empty string, so looking
    // does not change what is stored.
    static QString Registry()
    {
        QString value;
        TRegistryIni r;
        if (r.OpenKey(RegistryKeyDrovana(), false))
            r.ReadString(QStringLiteral("Language"), value);
        return value;
    }
    static void SetRegistry(const QString &value)
    {
        TRegistryIni r;
        ASSERT_TRUE(r.OpenKey(RegistryKeyDrovana(), true));
        r.WriteString(QStringLiteral("Language"), value);
    }

    // gtest makes a new fixture object for each test, so each has its own folder and starts
    // without an ini file.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsFileTest, SectionAndKeyNamesIgnoreCase)
{
    WriteIni("[System]\r\nDB=2\r\nDBName=/srv/a.fdb\r\n\r\n[SYSTEM]\r\nDATUMFORMAT=2\r\n"
             "db=9\r\n[Other]\r\nx=1\n");
    EXPECT_EQ(ReadIniInteger(QStringLiteral("SYSTEM"), QStringLiteral("db"), 0), 2); // first wins
    // DatumFormat stands only in the second section of that name, so the search must go on past
    // the first. A key found in both, such as DB, is taken from the first: 2, not 9.
    EXPECT_EQ(ReadIniInteger(QStringLiteral("system"), QStringLiteral("DatumFormat"), 1), 2);
    EXPECT_EQ(ReadIniString(QStringLiteral("System"), QStringLiteral("dbname"), QString()),
              QStringLiteral("/srv/a.fdb"));
    EXPECT_EQ(ReadIniString(QStringLiteral("System"), QStringLiteral("Fehlt"), QStringLiteral("d")),
              QStringLiteral("d"));
    // A write changes the key where it stands and adds nothing in the other spelling.
    ASSERT_TRUE(WriteIniInteger(QStringLiteral("SYSTEM"), QStringLiteral("DB"), 3));
    // A key that exists nowhere yet goes into the first matching section, which is why it is
    // looked for in sections[0] below.
    ASSERT_TRUE(WriteIniInteger(QStringLiteral("system"), QStringLiteral("TRENNERDATUM"), 3));
    const IniText ini = IniText::Load(Ini());
    // [System], [SYSTEM] and [Other] are kept as three sections: the writes neither merged the two
    // spellings nor added a fourth.
    EXPECT_EQ(ini.sections.size(), 3u);
    EXPECT_EQ(ini.sections[0].lines.first(), QStringLiteral("DB=3"));
    EXPECT_TRUE(ini.sections[0].lines.contains(QStringLiteral("TRENNERDATUM=3")));
}

TEST_F(SettingsFileTest, ReadsWhatQtsIniStoreWrote)
{
    {
        // QSettings writes its file at the latest when it is destroyed, so the block has to end
        // before the values are read.
        QSettings s(Ini(), QSettings::IniFormat);
        // Qt puts values containing "=" or ";" in quotation marks, which the reader has to take
        // off again.
        s.setValue(QStringLiteral("System/DBPasswort"), QStringLiteral("ENC1:ab+/cd=="));
        s.setValue(QStringLiteral("System/Liste"), QStringLiteral("a;b"));
        s.setValue(QStringLiteral("System/Flag"), true);
        s.setValue(QStringLiteral("System/DB"), 5);
    }
    EXPECT_EQ(ReadIniString(QStringLiteral("SYSTEM"), QStringLiteral("DBPasswort"), QString()),
              QStringLiteral("ENC1:ab+/cd=="));
    EXPECT_EQ(ReadIniString(QStringLiteral("SYSTEM"), QStringLiteral("Liste"), QString()),
              QStringLiteral("a;b"));
    // Qt stores the flag as the word true, not as 1, so both forms have to be understood.
    EXPECT_TRUE(ReadIniBool(QStringLiteral("SYSTEM"), QStringLiteral("Flag"), false));
    EXPECT_EQ(ReadIniInteger(QStringLiteral("SYSTEM"), QStringLiteral("DB"), 0), 5);
}

TEST_F(SettingsFileTest, WritesLeaveTheFileToItsOwner)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A new file is owner-only from its first write.
    ASSERT_TRUE(WriteIniString(QStringLiteral("System"), QStringLiteral("DBBenutzer"),
                               QStringLiteral("x")));
    // Just the group and other bits are compared; the owner's rights are not part of the check.
    EXPECT_EQ(QFile::permissions(Ini()) & others, QFileDevice::Permissions());
    // A file readable by all (an older version's) becomes owner-only with the next write.
    ASSERT_TRUE(
        QFile::setPermissions(Ini(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Removing a key saves the file as well, so this too has to tighten the rights.
    ASSERT_TRUE(DeleteIniKey(QStringLiteral("System"), QStringLiteral("DBBenutzer")));
    EXPECT_EQ(QFile::permissions(Ini()) & others, QFileDevice::Permissions());
}

// Each case sets the file and the registry, asks for the code and then looks at what the registry
// holds. German is the special one: it is stored as 276 but answered as an empty code.
TEST_F(SettingsFileTest, LanguageCodeComesFromTheRegistryElseTheFile)
{
    const struct
    {
        const char *why;
        // An empty value or one of blanks counts as not set, and the file is asked next: Language
        // first, then Country.
        const char *registry;
        QByteArray ini;
        const char *code;
        const char *registryAfter;
    } cases[] = {
        {"registry value wins", "250", "[System]\nLanguage=826\n", "250", "250"},
        {"registry German", "276", "[System]\nLanguage=826\n", "", "276"},
        {"empty registry takes the file's Language", "", "[SYSTEM]\nLanguage= 826 \n", "826",
         "826"},
        {"then Country", " ", "[System]\nCountry=616\n", "616", "616"},
        {"nothing: German, written as 276", "", "", "", "276"},
        {"the file's German is German at once", "", "[System]\nLanguage=276\n", "", "276"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        WriteIni(c.ini);
        // Overwrites what the previous case left, since GetLanguageCode itself stores the code it
        // found.
        SetRegistry(QString::fromLatin1(c.registry));
        EXPECT_EQ(GetLanguageCode(), QString::fromLatin1(c.code));
        // Must follow the call above, which writes the registry. With " 826 " in the file, the
        // trimmed "826" is stored.
        EXPECT_EQ(Registry(), QString::fromLatin1(c.registryAfter));
        // For German the code is empty, toInt gives 0, and so the number expected is 0 and not
        // 276.
        EXPECT_EQ(GetLanguageNumber(), QString::fromLatin1(c.code).toInt());
    }
}

TEST_F(SettingsFileTest, LanguageUpdateAnswersTrueOnce)
{
    WriteIni("[System]\nLanguageUpdate=1\nDB=1\n");
    // The first call clears the mark in the file, so the second finds nothing to do. The other
    // keys of the section must survive that write.
    EXPECT_TRUE(CheckLanguageUpdate());
    EXPECT_FALSE(CheckLanguageUpdate());
    EXPECT_EQ(ReadIniInteger(QStringLiteral("System"), QStringLiteral("DB"), 0), 1);
}

TEST_F(SettingsFileTest, TextKeepsItsCharactersThroughAWrite)
{
    const struct
    {
        const char *why;
        QByteArray content;
        const char *value;
    } cases[] = {
        {"Windows-1252", "[System]\r\nOrt=M\xfcnchen\r\n", "M\u00fcnchen"},
        {"UTF-8", "[System]\r\nOrt=M\xc3\xbcnchen\r\n", "M\u00fcnchen"},
        // Windows-1252 whose only byte that is no UTF-8 goes away with the write: the rest
        // must not be read as UTF-8 afterwards.
        {"Windows-1252 that would read as UTF-8", "[System]\xa0\r\nOrt=\xc3\xbc\r\n",
         "\u00c3\u00bc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        WriteIni(c.content);
        EXPECT_EQ(ReadIniString(QStringLiteral("System"), QStringLiteral("Ort"), QString()),
                  QString::fromUtf8(c.value));
        // Writing an unrelated key saves the whole file again, which is enough to damage Ort if
        // the encoding were lost on the way. In the last case the two bytes C3 BC must stay two
        // characters and not turn into one ü.
        ASSERT_TRUE(WriteIniInteger(QStringLiteral("System"), QStringLiteral("DB"), 1));
        EXPECT_EQ(ReadIniString(QStringLiteral("System"), QStringLiteral("Ort"), QString()),
                  QString::fromUtf8(c.value));
    }
}

TEST(IniText, WhatIsReadComesBackAfterWritingAndReadingAgain)
{
    const struct
    {
        const char *why;
        QByteArray content;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[System]\r\nOrt=M\xC3\xBCnchen\r\n"},
        {"a line before the sections beginning like a byte-order mark (UTF-8)",
         "\n\xEF\xBB\xBF[x]\r\n[S]\r\na=1\r\n"},
        {"the same in Windows-1252", "\n\xEF\xBB\xBF[x]\xFF\r\n[S]\r\na=1\r\n"},
        {"a byte-order mark before Windows-1252", "\xEF\xBB\xBF\n\xEF\xBB\xBF[x]\r\n[S\xFF]\r\n"},
        {"a byte-order mark before a line beginning like one",
         "\xEF\xBB\xBF\n\xEF\xBB\xBF[x]\r\n[S]\r\na=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const IniText first = IniText::Parse(c.content);
        // The second parse knows nothing but the bytes, so any encoding the writer chose has to be
        // recognisable from them alone.
        const IniText again = IniText::Parse(first.Serialize());
        EXPECT_EQ(again.SectionNames(), first.SectionNames());
        // Covers the text ahead of the first section, where several cases place bytes that could
        // be mistaken for a byte-order mark.
        EXPECT_EQ(again.head, first.head);
        for (const QString &section : first.SectionNames())
            for (const QString &key : first.Keys(section)) {
                QString a, b;
                EXPECT_TRUE(first.Value(section, key, a));
                EXPECT_TRUE(again.Value(section, key, b));
                EXPECT_EQ(a, b);
            }
    }
}

// The user's store holds personal values: its folder and file are made for the owner alone and a
// save keeps them so, whatever the user's file-creation mask lets others read.
// A value that Windows-1252 cannot hold (a Polish name, say) is written whole: the file becomes
// UTF-8 with a byte-order mark, and what it held before keeps its characters.
TEST(IniText, AValueOutsideWindows1252IsWrittenWhole)
{
    const struct
    {
        const char *why;
        QByteArray vorher;
    } cases[] = {
        {"a new file", QByteArray()},
        {"a Windows-1252 file", "[Auswahl]\r\nOrt=M\xfcnchen\r\n"},
        {"an ASCII file", "[Auswahl]\r\nOrt=Muenchen\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        IniText ini = IniText::Parse(c.vorher);
        QString ort;
        // The result is not checked because the new file has no Ort; ort then stays empty, and so
        // must its counterpart at the end.
        ini.Value(QStringLiteral("Auswahl"), QStringLiteral("Ort"), ort);
        ini.SetValue(QStringLiteral("Auswahl"), QStringLiteral("NameBis"),
                     QStringLiteral("\u017b\u00f3\u0142\u0107"));
        ini.SetValue(QStringLiteral("Auswahl"), QStringLiteral("VornameBis"),
                     QStringLiteral("\u0141ukasz"));
        const QByteArray bytes = ini.Serialize();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.toStdString();
        // The UTF-8 form of the four letters, two bytes each: U+017B, for example, becomes C5 BB.
        EXPECT_TRUE(bytes.contains("NameBis=\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"))
            << bytes.toStdString();
        const IniText wieder = IniText::Parse(bytes);
        QString wert;
        EXPECT_TRUE(wieder.Value(QStringLiteral("Auswahl"), QStringLiteral("NameBis"), wert));
        EXPECT_EQ(wert, QStringLiteral("\u017b\u00f3\u0142\u0107"));
        EXPECT_TRUE(wieder.Value(QStringLiteral("Auswahl"), QStringLiteral("VornameBis"), wert));
        EXPECT_EQ(wert, QStringLiteral("\u0141ukasz"));
        QString ortWieder;
        wieder.Value(QStringLiteral("Auswahl"), QStringLiteral("Ort"), ortWieder);
        EXPECT_EQ(ortWieder, ort);
    }
    // Text Windows-1252 holds stays Windows-1252.
    IniText ini;
    ini.SetValue(QStringLiteral("Auswahl"), QStringLiteral("NameBis"),
                 QStringLiteral("M\u00fcller"));
    // The ü fits into Windows-1252 and is written as the single byte FC, where UTF-8 would need C3
    // BC.
    EXPECT_TRUE(ini.Serialize().contains("NameBis=M\xfcller\r\n"));
}

TEST_F(SettingsFileTest, UsersStoreIsTheOwnersAlone)
{
    // With this mask, files and folders made with the usual modes would be readable by everyone
    // (0644 and 0755), so the strict rights below must come from the store itself. The old mask is
    // put back right after the writes.
    const mode_t alt = ::umask(022);
    // Neither of the two folders exists yet; the first save has to create both.
    const QString ordner = m_dir.filePath(QStringLiteral("config/drovana"));
    const QString datei = ordner + QStringLiteral("/registry.ini");
    TRegistryIni::SetFileName(datei);
    SetRegistry(QStringLiteral("DE"));
    SetRegistry(QStringLiteral("EN")); // a second save replaces the file
    ::umask(alt);
    EXPECT_EQ(Registry(), QStringLiteral("EN"));
    // Gives the full permission bits for an exact comparison. If stat fails the result is 0, which
    // matches none of the expected modes.
    const auto rechte = [](const QString &pfad) {
        struct stat info = {};
        return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? (info.st_mode & 07777)
                                                                       : mode_t(0);
    };
    EXPECT_EQ(rechte(datei), mode_t(0600));
    EXPECT_EQ(rechte(ordner), mode_t(0700));
    // The parent folder was created by the same save and must be just as closed, not only the
    // innermost one.
    EXPECT_EQ(rechte(m_dir.filePath(QStringLiteral("config"))), mode_t(0700));
}
