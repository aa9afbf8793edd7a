/*
 * Checks how the offered print languages are read from a language folder and how a guard switches
 * the active language for the length of a print. Each test fills a temporary folder through the
 * fixture, with text files per language code and a sprache.cfg, and then runs the reader or the
 * guard on it. The active language code and folder live outside the fixture object, so they are
 * reset after each test.
 */
#include "un_Sprachauswahl.h"

#include "LngWriter.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

#include <gtest/gtest.h>

namespace {

// The order is that of the last five columns of a sprache.cfg line, so a line ending in 2;2;1;1;2
// is expected as {2, 2, 1, 1, 2}.
std::array<int, 5> Zahlen(const TObjSprachauswahl &e)
{
    return {e.DatumFormat, e.TrennerDatum, e.TrennerZeit, e.TrennerDatumZeit, e.TrennerDezimal};
}

/** A program's lng folder: sprache.cfg and, per code, the form and message text files. */
class SprachOrdner : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // Both settings outlive the fixture, whose folder is deleted with it, so a later test
        // would otherwise start with a leftover language.
        SetLanguageCode(QString());
        SetLanguageDir(QString());
    }

    QString lng() const { return m_dir.path(); }

    // Code 250 gives 250/Form250.lng and 250/Text250.lng, both with the same texts. A failing
    // ASSERT leaves only this helper; the calling test runs on.
    void sprache(const QString &code, bool form, bool text,
                 const QHash<QString, QString> &texte = {})
    {
        QDir(lng()).mkpath(code);
        LngWriter writer;
        for (auto it = texte.begin(); it != texte.end(); ++it)
            writer.Add(it.key(), it.value());
        if (form)
            ASSERT_TRUE(writer.Write(QDir(lng()).filePath(code + QStringLiteral("/Form") + code +
                                                          QStringLiteral(".lng"))));
        if (text)
            ASSERT_TRUE(writer.Write(QDir(lng()).filePath(code + QStringLiteral("/Text") + code +
                                                          QStringLiteral(".lng"))));
    }

    void cfg(const QByteArray &content)
    {
        // The bytes are written as they come, so the test alone decides on encoding and line ends.
        // The file is closed when f goes out of scope, before the reader opens it.
        QFile f(QDir(lng()).filePath(QStringLiteral("sprache.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static QStringList namen(const std::vector<TObjSprachauswahl> &list)
    {
        // The German entry has an empty code and therefore shows as "=Deutsch".
        QStringList out;
        for (const auto &e : list)
            out << e.Code + QLatin1Char('=') + e.Name;
        return out;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SprachOrdner, MissingFileGivesGermanOnly)
{
    const auto list = readLanguageChoice(lng());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Code, QString());
    EXPECT_EQ(list[0].Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(Zahlen(list[0]), (std::array<int, 5>{1, 1, 1, 1, 1}));
}

TEST_F(SprachOrdner, OnlyPrintLanguagesWithBothFilesAreOffered)
{
    sprache(QStringLiteral("250"), true, true);
    sprache(QStringLiteral("826"), true, false); // message text file missing
    sprache(QStringLiteral("528"), true, true);  // files present, not a print language
    sprache(QStringLiteral("208"), true, true);
    // The byte E7 is ç in Latin-1 and not valid UTF-8 here, yet the name must arrive as Français.
    // The literal is split after it because the following "a" would count as another hex digit of
    // the escape.
    cfg("# Sprachen\r\n"
        "\r\n"
        "250;Fran\xE7"
        "ais;;2;2;1;1;2\r\n"
        "826;English;;1;1;1;1;1\r\n"
        "528;Nederlands;;1;1;1;1;1\r\n"
        "208;Dansk;;9;0;5;-1;3\r\n"
        "abc;Kaputt;;1;1;1;1;1\r\n"
        "1234;Zu lang\r\n"
        "nur ein Feld\r\n");
    const auto list = readLanguageChoice(lng());
    // German comes first although no line of the list names it; the others keep the order of the
    // file.
    EXPECT_EQ(namen(list),
              (QStringList{QStringLiteral("=Deutsch"), QString::fromUtf8("250=Français"),
                           QStringLiteral("208=Dansk")}));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Zahlen(list[1]), (std::array<int, 5>{2, 2, 1, 1, 2}));
    // The line of 208 ends in 9;0;5;-1;3, and each of the five falls back to 1.
    EXPECT_EQ(Zahlen(list[2]), (std::array<int, 5>{1, 1, 1, 1, 1})) << "numbers out of range are 1";
}

TEST_F(SprachOrdner, ShortCodesArePaddedWithZeros)
{
    // Blanks around the code are dropped and 8 becomes 008, but an empty code stays empty and is
    // not padded to 000. A line needs a second field, so "250" alone is refused.
    const struct
    {
        const char *line;
        bool ok;
        const char *code;
    } faelle[] = {
        {"40;Deutsch AT", true, "040"},
        {";Deutsch;;1;1;1;1;1;", true, ""},
        {"8;x", true, "008"},
        {" 250 ;Fr", true, "250"},
        {"25a;x", false, ""},
        {"2500;x", false, ""},
        {"250", false, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.line);
        TObjSprachauswahl entry;
        EXPECT_EQ(ParseSprachauswahl(QString::fromLatin1(f.line), entry), f.ok);
        if (f.ok)
            EXPECT_EQ(entry.Code, QString::fromLatin1(f.code));
    }
}

TEST_F(SprachOrdner, GuardBringsLanguageAndFolderBackAlsoWhenPrintingThrows)
{
    sprache(QStringLiteral("250"), true, true,
            {{QStringLiteral("Bescheinigung"), QStringLiteral("Attestation")}});
    SetLanguageCode(QString());
    // A folder other than the fixture's shows that the guard switches the folder too and brings
    // back a value that is not empty.
    SetLanguageDir(QStringLiteral("/nirgends"));
    ASSERT_EQ(TranslateText(QStringLiteral("Bescheinigung")), QStringLiteral("Bescheinigung"));
    try {
        // The guard lives inside the try block, so unwinding destroys it before the handler is
        // entered and the checks below see the restored state.
        const PrintLanguageGuard guard(QStringLiteral(" 250 "), lng());
        EXPECT_EQ(LanguageCode(), QStringLiteral("250"));
        EXPECT_EQ(TranslateText(QStringLiteral("Bescheinigung")), QStringLiteral("Attestation"));
        throw std::runtime_error("printing failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(LanguageCode(), QString());
    EXPECT_EQ(LanguageDir(), QStringLiteral("/nirgends"));
    EXPECT_EQ(TranslateText(QStringLiteral("Bescheinigung")), QStringLiteral("Bescheinigung"));
}

TEST_F(SprachOrdner, ListInUtf8IsReadAsUtf8)
{
    sprache(QStringLiteral("250"), true, true);
    sprache(QStringLiteral("792"), true, true);
    // The line of 792 stops after the third field, which ends up in Land; an entry without the
    // five numbers is still accepted.
    cfg(QStringLiteral("250;Français;FR;2;1;1;1;2\n792;Türkçe;TR\n").toUtf8());
    const auto list = readLanguageChoice(lng());
    EXPECT_EQ(namen(list),
              (QStringList{QStringLiteral("=Deutsch"), QString::fromUtf8("250=Français"),
                           QString::fromUtf8("792=Türkçe")}));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].Land, QStringLiteral("TR"));
    EXPECT_EQ(Zahlen(list[1]), (std::array<int, 5>{2, 1, 1, 1, 2}));
}
