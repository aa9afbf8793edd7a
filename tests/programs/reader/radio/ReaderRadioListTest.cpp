// The radio series download's vehicle list.
#include "fo_SerienimportFESK_logic.h"
#include "fo_SerienimportFESK_run.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the radio download's vehicle list and its series settings on files in temporary folders.
// A vehicle becomes a text line through FunkZeileSK and comes back through readRadioLine;
// FunkListeSK keeps such lines sorted in a file and answers when a vehicle was last read. While
// the list is rewritten, the old one waits under a numbered backup name and returns if writing
// fails. The settings share an INI with other keys, which have to survive a save.
QByteArray Inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

TEST(FunkZeileSK, BackslashAndSemicolonSurviveTheLine)
{
    const FunkFahrzeugSK f{QStringLiteral("WDB;9\\x"), QStringLiteral("B\\~ 1"),
                           EncodeDateTime(2024, 3, 20)};
    // A semicolon ends a field, so inside one it is written as backslash and tilde, and a
    // backslash is doubled. The plate's own backslash and tilde thus stay distinct from an escaped
    // semicolon when read back.
    const QString zeile = FunkZeileSK(f);
    EXPECT_EQ(zeile, QStringLiteral("WDB\\~9\\\\x;B\\\\~ 1;20240320;"));
    FunkFahrzeugSK g;
    ASSERT_TRUE(readRadioLine(zeile, g));
    EXPECT_EQ(g.VIN, f.VIN);
    EXPECT_EQ(g.Kennzeichen, f.Kennzeichen);
    EXPECT_EQ(g.LetzterAbruf, f.LetzterAbruf);
    // The date 0 is 30 December 1899, the zero day of TDateTime.
    EXPECT_EQ(FunkZeileSK({QStringLiteral("A\nB"), QString(), 0}), QStringLiteral("A B;;18991230;"))
        << "a line break cannot cut the line";
}

TEST(readRadioLine, DatePartsThatAreNoNumberTakeTheirStandIns)
{
    // The parts are replaced one by one: year 1899, month 12, day 31. "2024xx05" thus gives 5
    // December 2024, and an empty date 31 December 1899. "20240231" has readable parts but names
    // no real day, so the result is 0.
    const struct
    {
        const char *zeile;
        TDateTime tag;
    } cases[] = {
        {"V;K;20240320;", EncodeDateTime(2024, 3, 20)},
        {"V;K;2024xx05;", EncodeDateTime(2024, 12, 5)},
        {"V;K;abcd0101;", EncodeDateTime(1899, 1, 1)},
        {"V;K;20240231;", 0},
        {"V;K;;", EncodeDateTime(1899, 12, 31)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zeile);
        FunkFahrzeugSK f;
        ASSERT_TRUE(readRadioLine(QString::fromLatin1(c.zeile), f));
        EXPECT_EQ(f.LetzterAbruf, c.tag);
    }
    FunkFahrzeugSK f;
    EXPECT_FALSE(readRadioLine(QStringLiteral("V;K"), f)) << "a cut line";
}

TEST(FunkListeSK, AChangedPlateUpdatesTheLineOrAddsOneByTheSetting)
{
    for (const bool mitKennzeichen : {false, true}) {
        SCOPED_TRACE(mitKennzeichen ? "vehicle is VIN and plate" : "vehicle is the VIN");
        QTemporaryDir dir;
        FunkListeSK liste(dir.path(), mitKennzeichen);
        Schreibe(liste.Datei(), "\r\nVIN2;B-X 2;20240301;\r\nVIN1;B-A 1;20240305;\r\n");
        ASSERT_TRUE(liste.MerkeAbruf(QStringLiteral("VIN1"), QStringLiteral("B-N 9"),
                                     EncodeDateTime(2024, 3, 20)));
        // With the plate as part of the identity, VIN1 under a new plate is another vehicle and
        // gets its own line; otherwise its old line is replaced.
        const QByteArray erwartet = mitKennzeichen
                                        ? QByteArray("VIN1;B-A 1;20240305;\r\nVIN1;B-N 9;20240320;"
                                                     "\r\nVIN2;B-X 2;20240301;\r\n")
                                        : QByteArray("VIN1;B-N 9;20240320;\r\nVIN2;B-X 2;20240301;"
                                                     "\r\n");
        EXPECT_EQ(Inhalt(liste.Datei()), erwartet) << "sorted, blank lines dropped";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(FunkListeSK::Dateiname()))
            << "no backup is left";
        EXPECT_EQ(liste.LetzterAbruf(QStringLiteral("VIN1"), QStringLiteral("B-A 1"), 7),
                  mitKennzeichen ? EncodeDateTime(2024, 3, 5) : EncodeDateTime(2024, 3, 20));
        // An unknown vehicle yields the third argument, here 7.
        EXPECT_EQ(liste.LetzterAbruf(QStringLiteral("VIN3"), QString(), 7), 7);
    }
}

TEST(FunkListeSK, AFailedWriteBringsTheOldListBack)
{
    QTemporaryDir dir;
    FunkListeSK liste(dir.path(), false);
    const QByteArray alt = "VIN1;B-A 1;20240305;\r\n";
    Schreibe(liste.Datei(), alt);
    // Occupies the first backup name with a foreign file, which must neither be overwritten nor
    // removed.
    Schreibe(dir.filePath(QStringLiteral("DROVANA_VPN_FUNK.000")), "fremd");
    QString gesichert;
    // Leaves a half-written list behind and reports failure, so the restore has to replace an
    // existing file.
    liste.Schreiben = [&](const QString &datei, const QByteArray &) {
        // The old list lies under the first free backup name while the new one is written.
        gesichert =
            QString::fromLatin1(Inhalt(dir.filePath(QStringLiteral("DROVANA_VPN_FUNK.001"))));
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write("halb");
        return false;
    };
    EXPECT_FALSE(liste.MerkeAbruf(QStringLiteral("VIN1"), QString(), EncodeDateTime(2024, 3, 20)));
    EXPECT_EQ(gesichert, QString::fromLatin1(alt));
    EXPECT_EQ(Inhalt(liste.Datei()), alt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("DROVANA_VPN_FUNK.000"), FunkListeSK::Dateiname()}));
}

TEST(SerienimportVorgaben, DefaultsForAbsentKeysAndTheWrittenOptionsReadBack)
{
    QTemporaryDir dir;
    Schreibe(QDir(dir.path()).filePath(QStringLiteral("DROVANA_VPN.INI")),
             "[Mandant]\r\nNr=3\r\n[Serienimport]\r\nFunk=1\r\nFEAbrufAnzTage=x\r\n");
    TSerienimportVorgaben v = LeseVorgaben(dir.path());
    EXPECT_TRUE(v.FEAbruf);
    EXPECT_TRUE(v.FEAbrufBlock2);
    EXPECT_EQ(v.FEAbrufBlock2Modus, 2);
    EXPECT_EQ(v.FEAbrufAnzTage, 14) << "a number that does not read";
    EXPECT_FALSE(v.FEAbrufBlock3 || v.FEAbrufBlock4 || v.FEAbrufBlock5 || v.FKAbruf);
    EXPECT_EQ(v.AnzahlKanaele, 1);

    // These values differ from those read above, so finding them again proves that they were
    // stored and not filled in as defaults.
    v.FEAbrufBlock2Modus = 3;
    v.FEAbrufAnzTage = 21;
    v.FKAbruf = true;
    v.FEAbrufBlock4 = true;
    ASSERT_TRUE(SpeichereVorgaben(v, dir.path()));
    const TSerienimportVorgaben w = LeseVorgaben(dir.path());
    EXPECT_EQ(w.FEAbrufBlock2Modus, 3);
    EXPECT_EQ(w.FEAbrufAnzTage, 21);
    EXPECT_TRUE(w.FKAbruf);
    EXPECT_TRUE(w.FEAbrufBlock4);
    TEinstellungen e;
    LeseEinstellungen(e, dir.path());
    EXPECT_EQ(e.MandantNr, 3) << "the other keys stay";
    EXPECT_TRUE(e.SerienimportFunk);
}
