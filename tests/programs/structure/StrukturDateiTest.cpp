// The structure file: levels from the indent, the lines refused, and the bytes written.

#include "un_StrukturDatei.h"

#include <gtest/gtest.h>

namespace {

using Z = TStrukturZeile;

TEST(StrukturDatei, TheIndentGivesTheLevelAndADeeperJumpIsRefused)
{
    std::vector<Z> zeilen;
    QString fehler;
    // A, B under A, C under B, D a second top unit.
    ASSERT_TRUE(readStructureFile("A\r\n\tB\r\n\t\tC\r\nD\r\n", zeilen, fehler))
        << fehler.toStdString();
    EXPECT_EQ(zeilen, (std::vector<Z>{{0, QStringLiteral("A")},
                                      {1, QStringLiteral("B")},
                                      {2, QStringLiteral("C")},
                                      {0, QStringLiteral("D")}}));
    // Blanks count as TABs, the first line is a top unit whatever its indent, a smaller level
    // goes back to the ancestor at it, bare LF ends a line too.
    ASSERT_TRUE(readStructureFile("  Oben\n   Mitte\n    Unten\n   Neben\n", zeilen, fehler));
    EXPECT_EQ(zeilen, (std::vector<Z>{{0, QStringLiteral("Oben")},
                                      {1, QStringLiteral("Mitte")},
                                      {2, QStringLiteral("Unten")},
                                      {1, QStringLiteral("Neben")}}));

    struct TFall
    {
        const char *Name;
        QByteArray Datei;
        QString Fehler;
    } faelle[] = {
        {"two TABs on the second line", "A\r\n\t\tB\r\n",
         QStringLiteral("Ungültige Ebene (2) für Eintrag \"B\"")},
        {"empty name", "A\r\n\t\r\n",
         QStringLiteral("Zeile 2 der Strukturdatei enthält keinen Namen")},
        {"500-character name", "A\r\n\t" + QByteArray(500, 'x') + "\r\n",
         QStringLiteral("Der Name in Zeile 2 der Strukturdatei ist länger als 50 Zeichen")},
        {"cut last line", "A\r\n\tB",
         QStringLiteral("Zeile 2 der Strukturdatei ist unvollständig")},
        {"unassigned byte", "A\r\n\tB\x81\r\n",
         QStringLiteral("Zeile 2 der Strukturdatei enthält ungültige Zeichen")},
        {"control byte", QByteArray("A\0B\r\n", 5),
         QStringLiteral("Zeile 1 der Strukturdatei enthält ungültige Zeichen")},
        {"no lines", "", QStringLiteral("Die Strukturdatei enthält keine Einträge")},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        zeilen = {{0, QStringLiteral("alt")}};
        EXPECT_FALSE(readStructureFile(f.Datei, zeilen, fehler));
        EXPECT_EQ(fehler, f.Fehler);
        EXPECT_TRUE(zeilen.empty());
    }
}

TEST(StrukturDatei, TheWrittenFileHoldsTabsCodePageBytesAndCrLfAndReadsBack)
{
    const std::vector<Z> zeilen = {{0, QStringLiteral("Spedition Müller")},
                                   {1, QStringLiteral("Köln")},
                                   {2, QStringLiteral("Fuhrpark €")},
                                   {1, QStringLiteral("Bonn")}};
    const QByteArray datei = writeStructureFile(zeilen);
    EXPECT_EQ(datei,
              QByteArray("Spedition M\xFCller\r\n\tK\xF6ln\r\n\t\tFuhrpark \x80\r\n\tBonn\r\n"));
    std::vector<Z> gelesen;
    QString fehler;
    ASSERT_TRUE(readStructureFile(datei, gelesen, fehler));
    EXPECT_EQ(gelesen, zeilen);
}

} // namespace
