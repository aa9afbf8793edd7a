/*
 * Checks the two parts of the import protocol that need no database: the text of its head, and
 * where its log file is stored. The head is built from a plain record of data, so one test fills
 * that record and compares the resulting lines. The other saves twice with the same moment and
 * follows the path each call returns. Both pass in a fixed time, because the log's name is made
 * from it.
 */
#include "import_protocol.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ImportProtocol, TheHeadTellsUserDatabaseAndSettings)
{
    ProtokollKopfDaten d;
    d.Fenstertitel = QStringLiteral("DRO|VANA_IMP Archivierung Digitaler Tachograph [00000]");
    d.Jetzt = EncodeDateTime(2024, 3, 9, 10, 11, 12);
    d.Benutzer = QStringLiteral("ADMIN");
    d.Nachname = QStringLiteral("Abel");
    d.Vorname = QStringLiteral("Ute");
    d.Datenbank = QStringLiteral("/srv/drovana/drovana.sqlite");
    d.Programmversion = QStringLiteral("1.2.3");
    d.DBVersion = 35;
    // These numbers come back as words in the head: tenant setting 2 as "Auswahl", variant 1 as
    // the list of three record kinds, mode 1 as "Automatisch starten" and ModusClose 1 as "Ja".
    d.Einstellungen.Mandant = 2;
    d.Einstellungen.Variante = 1;
    d.Einstellungen.Modus = 1;
    d.Einstellungen.ModusClose = 1;
    // With type 0 the source is the folder in Verzeichnis; the other test uses type 1 with a
    // single file.
    d.Einstellungen.Typ = 0;
    d.Einstellungen.Verzeichnis = QStringLiteral("/srv/import");
    d.MandantLabel = QStringLiteral("Importieren für Mandant");
    // Printed with four digits, so 7 must appear as 0007.
    d.MandantNummer = 7;
    d.MandantName = QStringLiteral("Spedition Sieben");
    const QStringList p = ProtokolliereKopf(d);
    ASSERT_GE(p.size(), 3);
    // Stops after " vom ", so the format of the time is not pinned down here.
    EXPECT_TRUE(p[0].startsWith(d.Fenstertitel + QStringLiteral(" vom ")));
    EXPECT_EQ(p[1], QString());
    const QStringList erwartet = {
        QStringLiteral("Benutzer...........................: ADMIN Abel, Ute"),
        QStringLiteral("Datenbank..........................: /srv/drovana/drovana.sqlite"),
        QStringLiteral("Version............................: 1.2.3 / 35"),
        QStringLiteral("Mandant aus........................: Auswahl"),
        QStringLiteral("Variante...........................: Schaublätter/Sonstige Zeiten/Digitale "
                       "Daten"),
        QStringLiteral("- Bitmaps..........................: Nein"),
        QStringLiteral("Modus..............................: Automatisch starten"),
        QStringLiteral("Sofort starten.....................: Nein"),
        QStringLiteral("Programm beenden...................: Ja"),
        QStringLiteral("Importverzeichnis..................: /srv/import"),
        QStringLiteral("Status.............................: Datei(en) nach erfolgreichem Import "
                       "umbenennen"),
        QStringLiteral("Importieren für Mandant............: 0007 Spedition Sieben"),
    };
    // Looks for each line anywhere in the head, so the order and additional lines are left open.
    for (const QString &zeile : erwartet)
        EXPECT_TRUE(p.contains(zeile)) << zeile.toStdString();
    EXPECT_FALSE(p.join(u'\n').contains(QStringLiteral("Uhrzeit"))) << "mode 2 only";

    // The tenant of the file needs no tenant line.
    d.Einstellungen.Mandant = 0;
    EXPECT_FALSE(ProtokolliereKopf(d).join(u'\n').contains(QStringLiteral("0007")));
}

TEST(ImportProtocol, TheLogGoesBesideTheImportFileAndNeverReplacesOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("import")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("programm")));
    TRecImpEinstellungen e;
    e.Typ = 1;
    e.Variante = 1;
    // Index 1 belongs to variant 1 chosen above; this file's folder decides where the log goes.
    e.DateiVariante[1] = dir.filePath(QStringLiteral("import/export.txt"));
    const TDateTime jetzt = EncodeDateTime(2024, 3, 9, 10, 11, 12);
    const QString programm = dir.filePath(QStringLiteral("programm"));
    // An empty protocol returns no path and leaves no file, otherwise the next call would find its
    // name already taken.
    EXPECT_TRUE(SpeichereProtokoll({}, e, programm, jetzt).isEmpty()) << "an empty protocol";
    const QString erste = SpeichereProtokoll({QStringLiteral("eins")}, e, programm, jetzt);
    EXPECT_EQ(erste, dir.filePath(QStringLiteral("import/DROVANA_IMP_20240309101112.LOG")));
    // The same moment again: the first log stays, the second goes to the program folder.
    const QString zweite = SpeichereProtokoll({QStringLiteral("zwei")}, e, programm, jetzt);
    EXPECT_EQ(zweite, dir.filePath(QStringLiteral("programm/DROVANA_IMP_20240309101112.LOG")));
    QFile f(erste);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each protocol line is stored with CR LF at its end, the last one included.
    EXPECT_EQ(f.readAll(), "eins\r\n");
    // The folder is returned with a slash at its end, ready for a name to be appended.
    EXPECT_EQ(GetImportVerzeichnis(e), dir.filePath(QStringLiteral("import/")));
    EXPECT_EQ(GetImportDateien(e), QStringList{e.DateiVariante[1]});
}
