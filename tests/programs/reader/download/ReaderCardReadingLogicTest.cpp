// The names, the card reader choice and the storing of the reduced reader's card reading
// windows.
#include "fo_ImportFKSK_logic.h"

#include "CardSampleFiles.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const TDateTime Jetzt = EncodeDateTime(2024, 3, 5, 14, 7, 9);

} // namespace

TEST(cardArchiveFileName, TheReaderKeepsSecondsAndNoPartLeavesTheFolder)
{
    const struct
    {
        const char *why;
        KartenquelleSK quelle;
        QString vorname, nachname, nummer, erwartet;
    } cases[] = {
        {"card reader", KartenquelleSK::Kartenleser, QStringLiteral(" Anna Maria "),
         QStringLiteral(" Muster "), QStringLiteral("DRIVER0000000100"),
         QStringLiteral("_0001_C_20240305_140709_A_Muster_DRIVER0000000100.ddd")},
        {"through the vehicle unit", KartenquelleSK::Fahrzeugeinheit, QStringLiteral("Anna"),
         QStringLiteral("Muster"), QStringLiteral("DRIVER0000000100"),
         QStringLiteral("_0001_C_20240305_1407_A_Muster_DRIVER0000000100.ddd")},
        {"slashes and dots", KartenquelleSK::Kartenleser, QStringLiteral("/x"),
         QStringLiteral("../../etc"), QStringLiteral(".."),
         QStringLiteral("_0001_C_20240305_140709___.._.._etc___.ddd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = cardArchiveFileName(c.quelle, QStringLiteral("0001"), Jetzt, c.vorname,
                                                 c.nachname, c.nummer);
        EXPECT_EQ(name, c.erwartet);
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
    }
    EXPECT_EQ(cardFileName(KartenquelleSK::Fahrzeugeinheit, QStringLiteral("/a/ARCHIV"),
                           QStringLiteral("0001"), Jetzt),
              QStringLiteral("/a/ARCHIV/0001_CR_20240305_140709.DDD"));
    EXPECT_EQ(cardFileName(KartenquelleSK::Kartenleser, QStringLiteral("/a/ARCHIV"),
                           QStringLiteral("0001"), Jetzt),
              QStringLiteral("/a/ARCHIV/0001_C_20240305_140709.DDD"));
}

TEST(chooseCardReaderForImport, NoNameTakesTheFirstReaderAnAbsentNameIsRefused)
{
    const QStringList zwei = {QStringLiteral("Leser A 00 00"), QStringLiteral("Leser B 01 00")};
    const struct
    {
        const char *why;
        QString eingestellt;
        QStringList leser;
        QString name;
        int meldung;
    } cases[] = {
        {"no name, two readers", QStringLiteral("  "), zwei, zwei.first(), 0},
        {"the second named", zwei.last(), zwei, zwei.last(), 0},
        {"a named reader that is absent", QStringLiteral("Weg 00 00"), zwei,
         QStringLiteral("Weg 00 00"), 167},
        {"no name, no reader", QString(), {}, QString(), 168},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const KartenleserWahlSK wahl = chooseCardReaderForImport(c.eingestellt, c.leser);
        EXPECT_EQ(wahl.Name, c.name);
        EXPECT_EQ(wahl.Meldung, c.meldung);
        EXPECT_EQ(wahl.Ok(), c.meldung == 0);
    }
}

TEST(FKLesenSK, ACardFromTheReaderIsWrittenStoredUnderItsDateAndCounted)
{
    QTemporaryDir dir;
    TDTGDaten daten;
    daten.Karte->SetSignaturPruefung(false);
    const QString probe = dir.filePath(QStringLiteral("probe.DDD"));
    {
        QFile f(probe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CardSampleFiles::SampleCardFile());
    }
    // The card as the card reader leaves it: its images in the card object.
    ASSERT_TRUE(daten.Karte->LoadFromFile(probe, false));
    QFile::remove(probe);

    FKLesenSK lesen(KartenquelleSK::Kartenleser, daten, [] { return Jetzt; });
    lesen.Einstellungen.ArchivVerzeichnis = dir.path();
    lesen.Einstellungen.ServerKopieren = 1;
    lesen.MandantText = QStringLiteral("0001");
    lesen.NeueKartendatei();
    EXPECT_EQ(QFileInfo(lesen.Kartendatei).fileName(),
              QStringLiteral("0001_C_20240305_140709.DDD"));
    ASSERT_TRUE(lesen.writeCardFile());
    EXPECT_EQ(QFileInfo(lesen.Kartendatei).lastModified(), DateTimeToQDateTime(Jetzt));
    ASSERT_TRUE(lesen.loadAndStore(
        [&](const QString &datei) { return daten.Karte->LoadFromFile(datei, false); }));
    EXPECT_TRUE(lesen.Fehlerliste.isEmpty()) << lesen.Fehlerliste.join('\n').toStdString();
    const QString container =
        QStringLiteral("0001_C_20240305_140709_T_TEST_SURNAME_DRIVER0000000100.hvc");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(container))
        << "the raw card file is gone";
    EXPECT_EQ(QFileInfo(lesen.Kartendatei).fileName(), container);
    EXPECT_TRUE(daten.StatusFK.Geladen);
    EXPECT_EQ(daten.StatusFK.Importdatei.Importdateiname,
              QStringLiteral("0001_C_20240305_140709.DDD"));
    EXPECT_TRUE(lesen.KopierenMoeglich);
    EXPECT_EQ(lesen.Einstellungen.AnzahlGelesen, 1);
}

TEST(FKLesenSK, AMissingOrUnloadableFileStoresAndCountsNothing)
{
    QTemporaryDir dir;
    TDTGDaten daten;
    FKLesenSK lesen(KartenquelleSK::Fahrzeugeinheit, daten, [] { return Jetzt; });
    lesen.Einstellungen.ArchivVerzeichnis = dir.path();
    lesen.Einstellungen.ServerKopieren = 1;
    lesen.MandantText = QStringLiteral("0001");
    lesen.NeueKartendatei();
    const auto laden = [&](const QString &datei) {
        return daten.Karte->LoadFromFile(datei, false);
    };
    EXPECT_FALSE(lesen.loadAndStore(laden));
    EXPECT_EQ(lesen.Fehlerliste,
              QStringList(QStringLiteral("(009) Die angegebene Datei ist nicht vorhanden")));

    lesen.Fehlerliste.clear();
    QFile f(lesen.Kartendatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, '\x55'));
    f.close();
    EXPECT_FALSE(lesen.loadAndStore(laden));
    EXPECT_TRUE(lesen.Fehlerliste.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList(QStringLiteral("0001_CR_20240305_140709.DDD")))
        << "the raw file stays, nothing is stored";
    EXPECT_FALSE(lesen.KopierenMoeglich);
    EXPECT_EQ(lesen.Einstellungen.AnzahlGelesen, 0);
}
