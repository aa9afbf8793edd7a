/*
 * Exercises ImportRunState as an import uses it: counters filled per group, an ID map, lists of
 * messages and files, and the protocol text made from them. The sequence StartRun, EndFile,
 * StartFile matters, because the totals restart with a file while the error count of the run is
 * carried on until the next StartRun. The ID map also lasts for one file. The protocol is built
 * from the same group counters that feed the totals.
 */
#include "import_run_state.h"

#include <gtest/gtest.h>

TEST(ImportRunState, TotalsTakeTheGridGroupsAndTheRunKeepsEveryFilesErrors)
{
    ImportRunState s;
    s.StartRun();
    s[ImportGroup::Fahrer].Neu = 2;
    s[ImportGroup::Fahrer].Vorhanden = 1;
    s[ImportGroup::Tage].Neu = 5;
    s[ImportGroup::Tage].Fehler = 1;
    // Shown in the protocol only: in no total.
    s[ImportGroup::FSDetaildaten].Neu = 9;
    s[ImportGroup::FahrerInfo].Fehler = 9;
    s[ImportGroup::Duplikate].Fehler = 9;
    // 2 + 5 = 7: the 9 of FSDetaildaten is left out. Gesamt below adds new and existing, 7 + 1 =
    // 8, and leaves the error out.
    EXPECT_EQ(s.GesamtNeu(), 7);
    EXPECT_EQ(s.GesamtUpd(), 1);
    EXPECT_EQ(s.GesamtErr(), 1);
    EXPECT_EQ(s.Gesamt(), 8);

    s.EndFile();
    s.StartFile();
    EXPECT_EQ(s.GesamtErr(), 0) << "the grid shows one file";
    s[ImportGroup::SonstigeZeiten].Neu = 3;
    // The 1 comes from Tage of the first file. The two 9s set on protocol-only groups did not
    // reach it, so such groups cannot make a run count as failed.
    EXPECT_EQ(s.FehlerLauf(), 1) << "an error of the first file still decides the run";
    s[ImportGroup::MDateien].Fehler = 2;
    // 1 from the closed file + 2 from the current one: finished and running files are added
    // together.
    EXPECT_EQ(s.FehlerLauf(), 3);
    s.StartRun();
    EXPECT_EQ(s.FehlerLauf(), 0);
}

TEST(ImportRunState, IdMapTranslatesPerTypeAndEndsWithTheFile)
{
    ImportRunState s;
    s.AddIDZuordnung(QStringLiteral("010"), 17, 401, 2);
    s.AddIDZuordnung(QStringLiteral("010"), 17, 999, 3); // a later entry of the same ID
    s.AddIDZuordnung(QStringLiteral("020"), 17, 502, 2);
    struct Case
    {
        const char *satzart;
        int quelle, erwartet;
    };
    // 17 appears under "010" and "020" with different targets, so the type is part of the key. An
    // ID without an entry comes back unchanged, also for 0 and -1, and for "130" although other
    // types know 17. The first entry wins: 401, not 999.
    const Case cases[] = {
        {"010", 17, 401}, {"020", 17, 502}, {"130", 17, 17},
        {"010", 18, 18},  {"010", 0, 0},    {"010", -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.satzart) + " " + std::to_string(c.quelle));
        EXPECT_EQ(s.GetIDZuordnung(QString::fromLatin1(c.satzart), c.quelle), c.erwartet);
    }
    // The client comes from the same first entry; the later one had 3.
    EXPECT_EQ(s.GetIDMandant(QStringLiteral("010"), 17), 2);
    s.EndFile();
    EXPECT_EQ(s.GetIDZuordnung(QStringLiteral("010"), 17), 17);
}

TEST(ImportRunState, ListsKeepEachTextOnceAndWriteTheProtocol)
{
    ImportRunState s;
    s.AddImportFehler(QStringLiteral("Fehler beim Insert Fahrerstamm (-3): x"));
    s.AddImportFehler(QStringLiteral("Fehler beim Insert Fahrerstamm (-3): x"));
    s.AddImportFehler(QStringLiteral("zweiter"));
    s.AddImportierteDatei(QStringLiteral("/imp/a.txt"));
    s.AddImportierteDatei(QStringLiteral("/imp/a.txt"));
    EXPECT_EQ(s.ImportierteDateien().size(), 1);
    // The heading counts distinct texts, 2 for three calls. An empty line closes the block,
    // whereas an empty list yields no block at all, as the warnings show.
    EXPECT_EQ(s.ProtokolliereFehler(),
              QStringList({QStringLiteral("Liste der aufgetretenen Fehler: 2"),
                           QStringLiteral("  o Fehler beim Insert Fahrerstamm (-3): x"),
                           QStringLiteral("  o zweiter"), QString()}));
    EXPECT_TRUE(s.ProtokolliereWarnungen().isEmpty());

    s[ImportGroup::Mandanten].Neu = 1;
    s[ImportGroup::Mandanten].Vorhanden = 2;
    s[ImportGroup::Duplikate].Fehler = 4;
    const QStringList p = s.ProtokolliereStatistik();
    // Labels padded with dots to 31 characters.
    ASSERT_GE(p.size(), 5);
    EXPECT_EQ(p[0], QStringLiteral("Mandanten:"));
    EXPECT_EQ(p[1], QStringLiteral("  o Neu............................: 1"));
    EXPECT_EQ(p[2], QStringLiteral("  o Vorhanden......................: 2"));
    // 1 new + 2 existing = 3; errors have a line of their own and are not part of Gesamt.
    EXPECT_EQ(p[3], QStringLiteral("  o Gesamt.........................: 3"));
    EXPECT_EQ(p[4], QStringLiteral("  o Fehler.........................: 0"));
    EXPECT_EQ(p[5], QStringLiteral("Stammdaten:"));
    EXPECT_EQ(p[6], QStringLiteral("- Fahrer:"));
    EXPECT_TRUE(p.contains(QStringLiteral("- Manuell geänderte Digitale Daten:")));
    // Duplikate is the group with a single figure, and it ends the protocol.
    EXPECT_EQ(p.mid(p.size() - 3),
              QStringList({QStringLiteral("Doppelte Datensätze (Indexfehler):"),
                           QStringLiteral("  o Fehler.........................: 4"), QString()}));
    // 19 headings, 15 groups of four figures, one of one, the empty line.
    EXPECT_EQ(p.size(), 19 + 15 * 4 + 1 + 1);
}
