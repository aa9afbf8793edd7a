/*
 * Builds language files with LngWriter in a temporary folder and checks how keys are found in
 * them. Some tests search the raw bytes directly, others go through the lookup by language code,
 * which adds file names, a cache and the settings file. The ini name, folder and code are global
 * settings, so the fixture sets them before each test and moves them away afterwards. The
 * remaining tests cover the escapes in the texts and the date display settings.
 */
#include "uplang.h"

#include "LngWriter.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LanguageFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("lng/826")));
        SetLanguageIni(m_dir.filePath(QStringLiteral("drovana.ini"))); // not there: defaults
        SetLanguageDir(Folder());
        SetLanguageCode(QStringLiteral("826"));
    }
    void TearDown() override
    {
        SetLanguageCode(QString());
        SetLanguageDir(QString());
        // No test creates this file, so the settings fall back to their defaults whether or not
        // the folder still exists.
        SetLanguageIni(m_dir.filePath(QStringLiteral("fehlt.ini")));
    }
    QString Folder() const { return m_dir.filePath(QStringLiteral("lng/826")); }
    // Replaces the whole settings file, so nothing carries over from earlier content, and then
    // repeats the three settings in the order SetUp uses. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    void WriteIni(const QByteArray &content)
    {
        QFile f(m_dir.filePath(QStringLiteral("drovana.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        // Closing first makes sure the buffered content is on disk before the settings are read.
        f.close();
        SetLanguageIni(f.fileName());
        SetLanguageDir(Folder());
        SetLanguageCode(QStringLiteral("826"));
    }
    // Returns "<unchanged>" when the key is not found, which keeps that case apart from a key
    // found with an empty translation. It also checks that a failed lookup leaves the caller's
    // text alone.
    static QString Lookup(int art, const QString &key)
    {
        QString text = QStringLiteral("<unchanged>");
        if (!GetLanguageText(art, key, text))
            EXPECT_EQ(text, QStringLiteral("<unchanged>"));
        return text;
    }

    // Removed from disk when the fixture object is destroyed, which is after TearDown.
    QTemporaryDir m_dir;
};

QByteArray Repeat(char c, int n)
{
    return QByteArray(n, c);
}

} // namespace

TEST_F(LanguageFilesTest, FindsEveryEntryOfASortedFile)
{
    // Keys and translations of every length up to four records, so that the probes of the
    // search land on key, further-text and translation records of all positions.
    LngWriter w;
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    // 7 and 60 share no factor, so i * 7 % 60 gives every number from 0 to 59 once but out of
    // order: 0, 7, 14 and so on, with 3 at i = 9. The longest key has 4 + 199 = 203 bytes, which
    // needs four records of 64.
    for (int i = 0; i < 60; ++i) {
        const QByteArray key = QByteArray("K") +
                               QByteArray::number(i * 7 % 60).rightJustified(3, '0') +
                               Repeat('k', (i * 37) % 200);
        const QByteArray tr = QByteArray("T") + QByteArray::number(i) + Repeat('t', (i * 53) % 250);
        // Every third entry also carries 70 bytes of extra text, more than one record holds.
        w.Add(key, tr, i % 3 == 0 ? Repeat('e', 70) : QByteArray());
        entries.emplace_back(key, tr);
    }
    const QByteArray bytes = w.Bytes();
    for (const auto &[key, tr] : entries) {
        SCOPED_TRACE(key.constData());
        // A fresh record for each key, so no result can be left over from the key before.
        TLangRecord e;
        ASSERT_TRUE(FindLngEntryInBytes(bytes, key, e));
        EXPECT_EQ(e.Key, key);
        EXPECT_EQ(e.Uebersetzung, tr);
    }
    TLangRecord e;
    EXPECT_FALSE(FindLngEntryInBytes(bytes, "K00", e)); // a prefix of a key is no key
    EXPECT_FALSE(FindLngEntryInBytes(bytes, "A", e));
    EXPECT_FALSE(FindLngEntryInBytes(bytes, "Z", e));
    EXPECT_FALSE(FindLngEntryInBytes(QByteArray(), "A", e));
}

TEST_F(LanguageFilesTest, DamagedFilesAnswerNotFound)
{
    LngWriter w;
    for (const char *k : {"Abbrechen", "Datei", "Ende", "Hilfe", "Name:", "Speichern"})
        w.Add(QByteArray(k), QByteArray("x-") + k);
    const QByteArray good = w.Bytes();
    // Overwrites bytes in a copy of the good file. The length stays the same, so all later records
    // keep their offsets.
    auto patched = [&](qsizetype at, const QByteArray &bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // Each entry here takes two records of 72 bytes, key and translation, so "Datei" as the second
    // entry starts at 144 and its translation at 216. Within a record the two-digit fields lie at
    // 0 (kind), 2 (position), 4 (entry number) and 6 (length), followed by 64 bytes of text.
    // Cutting 72 bytes off the end therefore leaves "Speichern" with its key only.
    const qsizetype entry = 2 * 72; // the records of "Datei", a key the search reaches
    const struct
    {
        const char *why;
        QByteArray bytes;
        const char *key;
    } cases[] = {
        {"kind not digits", patched(entry, "0x"), "Datei"},
        {"position not digits", patched(entry + 72 + 2, " 2"), "Datei"},
        {"length not digits", patched(entry + 6, "?5"), "Datei"},
        {"length over 64", patched(entry + 6, "99"), "Datei"},
        {"entry number not digits", patched(entry + 4, "ab"), "Datei"},
        {"cut inside the last record", good.left(good.size() - 30), "Speichern"},
        {"cut before the translation", good.left(good.size() - 72), "Speichern"},
        {"only a piece of a record", good.left(40), "Abbrechen"},
        {"position pointing before the file", patched(72 + 2, "99"), "Abbrechen"},
        {"no entry start at all",
         LngWriter::Record(5, 1, 0, "a").repeated(50) + LngWriter::Record(6, 0, 0, "b"), "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TLangRecord e;
        EXPECT_FALSE(FindLngEntryInBytes(c.bytes, c.key, e));
    }
    // Keys out of order: the search ends, and a key it cannot reach is not found.
    QByteArray unsorted = good.mid(5 * 144) + good.left(5 * 144);
    // "Speichern" now stands first, ahead of smaller keys. Whether a key is found is left open;
    // the search must only end and never return another entry's translation. "Q" is in no entry,
    // so finding it would fail the check below.
    for (const char *k : {"Abbrechen", "Datei", "Ende", "Hilfe", "Name:", "Speichern", "Q"}) {
        SCOPED_TRACE(k);
        TLangRecord e;
        if (FindLngEntryInBytes(unsorted, k, e)) {
            EXPECT_EQ(e.Uebersetzung, QByteArray("x-") + k); // found only as itself
        }
    }
}

TEST_F(LanguageFilesTest, LooksUpThroughTheFilesOfTheCode)
{
    LngWriter text;
    text.Add(QStringLiteral("(027) Eingaben verwerfen?"), QStringLiteral("(027) Discard input?"));
    text.Add(QStringLiteral("Leer"), QString());
    // 150 bytes split into 64 + 64 + 22.
    const QByteArray longKey = Repeat('L', 150); // three key records: 01, 02, 02
    text.Add(longKey, "long");
    // The file is found whatever the case of its name.
    ASSERT_TRUE(text.Write(QDir(Folder()).filePath(QStringLiteral("Text826.lng"))));
    // The message texts use the same lookup: no translation was added in memory, so this one comes
    // from the file.
    EXPECT_EQ(MessageText(27), QStringLiteral("(027) Discard input?"));
    EXPECT_EQ(Lookup(lngText, QStringLiteral("Leer")), QString()); // found, empty
    EXPECT_EQ(Lookup(lngText, QString::fromLatin1(longKey)), QStringLiteral("long"));
    EXPECT_EQ(Lookup(lngText, QStringLiteral("Fehlt")), QStringLiteral("<unchanged>"));
    // For a key without translation the part from "::" on is dropped from the shown text.
    EXPECT_EQ(TranslateText(QStringLiteral("Fehlt::Zusatz")), QStringLiteral("Fehlt"));
    EXPECT_EQ(Lookup(lngForm, QStringLiteral("X|Y")), QStringLiteral("<unchanged>")); // no file
}

TEST_F(LanguageFilesTest, EmptyCodeOpensNoFile)
{
    LngWriter text;
    text.Add(QStringLiteral("Ja"), QStringLiteral("Yes"));
    ASSERT_TRUE(text.Write(QDir(Folder()).filePath(QStringLiteral("TEXT826.LNG"))));
    // This is the name that an empty code would produce, so the file exists and could be opened by
    // mistake.
    ASSERT_TRUE(text.Write(QDir(Folder()).filePath(QStringLiteral("TEXT.LNG"))));
    SetLanguageCode(QString());
    // The counter is a running total, so only the difference between two readings means anything.
    const std::int64_t before = LngRecordReads();
    EXPECT_EQ(Lookup(lngText, QStringLiteral("Ja")), QStringLiteral("<unchanged>"));
    EXPECT_EQ(TranslateText(QStringLiteral("Ja")), QStringLiteral("Ja"));
    EXPECT_EQ(LngRecordReads(), before);
}

TEST_F(LanguageFilesTest, TestModeShowsTheKeyOfAnEmptyTranslation)
{
    LngWriter form;
    form.Add(QStringLiteral("TFOKUNDE|Name:"), QString());
    form.Add(QStringLiteral("TFOKUNDE|Ort:"), QStringLiteral("Town:"));
    ASSERT_TRUE(form.Write(QDir(Folder()).filePath(QStringLiteral("FORM826.LNG"))));
    EXPECT_EQ(Lookup(lngForm, QStringLiteral("TFOKUNDE|Name:")), QString());
    // The same key has just been answered with an empty text, so the new setting must take effect
    // despite that earlier lookup.
    WriteIni("[SYSTEM]\r\nLNGTEST=1\r\n");
    // Only the part after "|" is shown, in capitals. A translation that is not empty stays as it
    // is.
    EXPECT_EQ(Lookup(lngForm, QStringLiteral("TFOKUNDE|Name:")), QStringLiteral("NAME:"));
    EXPECT_EQ(Lookup(lngForm, QStringLiteral("TFOKUNDE|Ort:")), QStringLiteral("Town:"));
}

TEST_F(LanguageFilesTest, KeysAskedAgainSurviveACacheRotation)
{
    LngWriter text;
    for (int i = 0; i < 200; ++i)
        text.Add(QStringLiteral("Text %1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("T%1").arg(i));
    ASSERT_TRUE(text.Write(QDir(Folder()).filePath(QStringLiteral("TEXT826.LNG"))));
    const QString twice = QStringLiteral("Text 000");
    const QString once = QStringLiteral("Text 001");
    // Both keys are read from the file once here. Only the first is asked again before the cache
    // fills, and that second request is the whole difference between them.
    Lookup(lngText, twice);
    Lookup(lngText, once);
    std::int64_t before = LngRecordReads();
    EXPECT_EQ(Lookup(lngText, twice), QStringLiteral("T0")); // from the cache
    EXPECT_EQ(LngRecordReads(), before);
    // These 58 keys and the two above make 60.
    for (int i = 2; i < 60; ++i) // fills the cache past its 50 entries: it rotates
        Lookup(lngText, QStringLiteral("Text %1").arg(i, 3, 10, QLatin1Char('0')));
    // One reading serves both checks below, so the order matters: the cached key must come first,
    // because looking up the other one raises the counter.
    before = LngRecordReads();
    EXPECT_EQ(Lookup(lngText, twice), QStringLiteral("T0"));
    EXPECT_EQ(LngRecordReads(), before) << "asked twice before the rotation: still cached";
    EXPECT_EQ(Lookup(lngText, once), QStringLiteral("T1"));
    EXPECT_GT(LngRecordReads(), before) << "asked once: read from the file again";
}

TEST_F(LanguageFilesTest, EscapesAndUnescapes)
{
    const struct
    {
        const char *text;
        const char *escaped;
    } both[] = {
        {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
        {"\x01x", "\\x01x"},
        {"Größe [m]", "Größe [m]"},
    };
    for (const auto &c : both) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(EscapeLngText(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped));
        EXPECT_EQ(UnescapeLngText(QString::fromUtf8(c.escaped)), QString::fromUtf8(c.text));
    }
    // Several spellings lead to the same text, so these rows are checked in the reading direction
    // only. "\$4142" takes its digits in pairs, 41 and 42, giving "AB". An unknown escape such as
    // "\q" keeps just its letter, invalid hex digits give a zero character, and a lone backslash
    // at the end stays.
    const struct
    {
        const char *escaped;
        const char *text;
    } read[] = {
        {"\\x41", "A"},          {"\\$4142", "AB"}, {"\\q", "q"},       {"\\\\", "\\"},
        {"\\N\\R\\T", "\n\r\t"}, {"\\xZZ", "\0"},   {"end\\", "end\\"},
    };
    for (const auto &c : read) {
        SCOPED_TRACE(c.escaped);
        // With -1 the length is found by the terminating zero, which would turn the expected zero
        // character into an empty string. Such a row passes the length 1 instead.
        const QString expected = QString::fromUtf8(c.text, c.text[0] ? -1 : 1);
        EXPECT_EQ(UnescapeLngText(QString::fromUtf8(c.escaped)), expected);
    }
}

TEST_F(LanguageFilesTest, DateDisplaySettingsComeFromTheSettingsFile)
{
    // Missing entries give DMY and a dot, separator 9 also ends at the dot, and format 7 leaves
    // all three places blank. Section and entry names match in any case.
    const struct
    {
        QByteArray ini;
        const char *order;
        char separator;
    } cases[] = {
        {"", "DMY", '.'},
        {"[SYSTEM]\nDATUMFORMAT=2\nTRENNERDATUM=3\n", "YMD", '-'},
        {"[System]\nDatumFormat=3\nTrennerDatum=2\n", "MDY", '/'},
        {"[SYSTEM]\nDATUMFORMAT=6\nTRENNERDATUM=9\n", "DYM", '.'},
        {"[SYSTEM]\nDATUMFORMAT=7\n", "   ", '.'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini.constData());
        WriteIni(c.ini);
        // Places count from 1, so p = 1 is compared with the first letter of the order; place 0
        // gives a blank.
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(GetDatumFormatZeichen(p), QLatin1Char(c.order[p - 1]));
        EXPECT_EQ(GetDatumFormatZeichen(0), QLatin1Char(' '));
        EXPECT_EQ(GetTrennerDatum(), QLatin1Char(c.separator));
        EXPECT_EQ(GetTrennerZeit(), QLatin1Char(':'));
        EXPECT_EQ(GetTrennerDatumZeit(), QLatin1Char(' '));
    }
}
