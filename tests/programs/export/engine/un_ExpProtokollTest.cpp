/*
 * Checks how the export protocol is laid out and stored, and which columns each export variant
 * has. A label is filled with dots or cut to a fixed width, so that values stand below each other;
 * the head lines are built from the same label and line functions. The finished lines go into a
 * log file whose name comes from the given time and whose folder depends on the export file. The
 * tests need no database; the one on storing works in a temporary folder.
 */
#include "un_ExpProtokoll.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Stands in as the text function of ProtokollKopf and gives the text back unchanged, so the
// expected lines can use the German labels directly.
QString Gleich(const QString &s)
{
    return s;
}
} // namespace

TEST(ExpProtokoll, EveryValueStartsInColumn63)
{
    // Covers a label that is too long, a short one, an empty one and one of exactly 60 characters.
    // The label takes 60 places and the colon with its blank two more, so the value has index 62,
    // which is column 63 counted from one. Variante, with 8 characters, gets 52 dots.
    const QString lang(70, QLatin1Char('L'));
    for (const QString &label :
         {lang, QStringLiteral("Benutzer"), QString(), QString(60, QLatin1Char('x'))}) {
        const QString zeile = ProtokollZeile(label, QStringLiteral("WERT"));
        EXPECT_EQ(zeile.indexOf(QStringLiteral("WERT")), 62) << zeile.toStdString();
        EXPECT_EQ(zeile.mid(60, 2), QStringLiteral(": "));
    }
    EXPECT_EQ(ProtokollLabel(lang), QString(60, QLatin1Char('L')));
    EXPECT_EQ(ProtokollLabel(QStringLiteral("Variante")),
              QStringLiteral("Variante") + QString(52, QLatin1Char('.')));
    EXPECT_EQ(ProtokollFortsetzung(QStringLiteral("- 0001 Test")).indexOf(QLatin1Char('-')), 62);
}

TEST(ExpProtokoll, LogLiesBesideTheExportFileElseInTheExportFolder)
{
    QTemporaryDir dir;
    const TDateTime jetzt = EncodeDateTime(2025, 1, 15, 8, 5, 9);
    EXPECT_EQ(GetExportLogDateiname(jetzt), QStringLiteral("DROVANA_EXP_20250115080509.LOG"));
    const QString ziel = dir.filePath(QStringLiteral("ziel"));
    QDir().mkpath(ziel);
    const QString programm = dir.filePath(QStringLiteral("programm"));
    QDir().mkpath(programm);

    // Just the folder of the export file has to exist, not the file itself. An empty entry becomes
    // an empty line, and the last line ends with a line feed too.
    const ExportLogResult a =
        SpeichereProtokoll({QStringLiteral("eins"), QString(), QStringLiteral("zwei")},
                           ziel + QStringLiteral("/drovana_exp.csv"), programm, jetzt);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.path, ziel + QStringLiteral("/DROVANA_EXP_20250115080509.LOG"));
    QFile f(a.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eins\n\nzwei\n"));
    f.close();

    // A second run in the same second overwrites the first.
    ASSERT_TRUE(SpeichereProtokoll({QStringLiteral("drei")},
                                   ziel + QStringLiteral("/drovana_exp.csv"), programm, jetzt)
                    .ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("drei\n"));
    f.close();

    // The export file's folder does not exist: the program's export folder.
    const ExportLogResult b = SpeichereProtokoll(
        {QStringLiteral("x")}, dir.filePath(QStringLiteral("fehlt/datei.csv")), programm, jetzt);
    // The test created the program folder but not its Export folder, so saving has to create that
    // one itself.
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.path, programm + QStringLiteral("/Export/DROVANA_EXP_20250115080509.LOG"));

    // An empty protocol writes nothing.
    const ExportLogResult c = SpeichereProtokoll({}, ziel, programm, jetzt + 1);
    // Success with an empty path means that there was nothing to write, so ok alone does not tell
    // whether a log file exists.
    EXPECT_TRUE(c.ok);
    EXPECT_TRUE(c.path.isEmpty());
}

TEST(ExpProtokoll, ColumnTablesOfTheVariants)
{
    // The index is the variant. A number past the last variant gives an empty table, not an error.
    const int anzahl[] = {20, 20, 20, 11, 12, 10, 20};
    for (int v = 0; v < 7; ++v)
        EXPECT_EQ(int(GridSpalten(v).size()), anzahl[v]) << v;
    EXPECT_TRUE(GridSpalten(7).empty());
    const auto v0 = GridSpalten(0);
    // The last of the 20 columns has no width and no caption, so it is not meant to be seen.
    EXPECT_EQ(v0.back().Breite, 0);
    EXPECT_TRUE(v0.back().Caption.isEmpty());
    EXPECT_EQ(v0.at(13).Caption, QStringLiteral("RZ"));
    EXPECT_EQ(v0.at(13).Taetigkeit, 0);
    EXPECT_EQ(v0.at(13).Ausrichtung, 1);
    EXPECT_EQ(v0.at(13).Wertart, 8);
    const auto v1 = GridSpalten(1);
    EXPECT_EQ(v1.at(13).Caption, QStringLiteral("Man"));
    EXPECT_EQ(v1.at(5).Wertart, 7);
    EXPECT_EQ(v1.at(5).Ausrichtung, 2);
}

TEST(ExpProtokoll, HeadLinesByDatabaseKindAndMode)
{
    ExportProtocolHead h;
    h.caption = QStringLiteral("DRO|VANA_EXP Archivierung Digitaler Tachograph [00000]");
    h.vom = QStringLiteral("vom");
    h.jetzt = QStringLiteral("15.01.2025 08:05:09");
    h.benutzer = QStringLiteral("ADMIN");
    h.nachname = QStringLiteral("Muster");
    h.datenbankArt = 4;
    h.dbServer = QStringLiteral("srv");
    h.dbName = QStringLiteral("TNS1");
    h.variante = 3;
    h.modus = 1;
    h.modusCountdown = 20;
    h.modusZeitraum = 1;
    h.modusZeitraumAb = 56;
    h.zeitraumName = QStringLiteral("bis Tagesdatum");
    h.auswahl = {QStringLiteral("Auswahl")};
    const QStringList z = ProtokollKopf(h, &Gleich);
    EXPECT_EQ(z.at(0), h.caption + QStringLiteral(" vom 15.01.2025 08:05:09"));
    EXPECT_EQ(z.at(2), ProtokollZeile(QStringLiteral("Benutzer"), QStringLiteral("ADMIN Muster")));
    // Kind 4 shows the database name alone, although a server is set as well.
    EXPECT_EQ(z.at(3), ProtokollZeile(QStringLiteral("Datenbank"), QStringLiteral("TNS1")));
    EXPECT_TRUE(
        z.contains(ProtokollZeile(QStringLiteral("Sofort starten"), QStringLiteral("Nein"))));
    EXPECT_TRUE(
        z.contains(ProtokollZeile(QStringLiteral("Programm beenden"), QStringLiteral("Nein"))));
    EXPECT_TRUE(z.contains(
        ProtokollZeile(QStringLiteral("Zeitraum"),
                       QStringLiteral("von 56 Tagen in die Vergangenheit bis Tagesdatum"))));
    EXPECT_TRUE(z.contains(ProtokollLabel(QStringLiteral("Countdown in Sekunden")) +
                           QStringLiteral(": 20")));
    EXPECT_FALSE(z.join(QLatin1Char('\n')).contains(QStringLiteral("Exportdatei")));
    // The head ends with an empty line, which sets it apart from what follows.
    EXPECT_EQ(z.last(), QString());

    // The same head is used again with another kind, so server and name are still filled. Kind 1
    // shows path and file, kind 5 server and name. The unknown kind 9 has no database line, so
    // Version moves up to index 3.
    h.datenbankArt = 1;
    h.dbPfad = QStringLiteral("/daten");
    EXPECT_EQ(ProtokollKopf(h, &Gleich).at(3),
              ProtokollZeile(QStringLiteral("Datenbank"), QStringLiteral("/daten/drovana.sqlite")));
    h.datenbankArt = 5;
    EXPECT_EQ(ProtokollKopf(h, &Gleich).at(3),
              ProtokollZeile(QStringLiteral("Datenbank"), QStringLiteral("srv:TNS1")));
    h.datenbankArt = 9;
    EXPECT_EQ(ProtokollKopf(h, &Gleich).at(3).left(7), QStringLiteral("Version"));
}
