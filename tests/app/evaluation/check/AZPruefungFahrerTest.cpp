// The check run's logic: selection checks, the remark wrapping of the activity list, and a run
// from archived card days through the built-in engine or the stand-in outside library to the
// result list with its filters and the jump to the activity.

#include "DriverWithoutBreak.h"
#include "TestSupport.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "table_fixture.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using TestEngines::AllEngines;
using TestEngines::PrintEngine;

// Hours and minutes become a fraction of a day, so noon adds 720 / 1440 = 0.5. Whole days add
// exactly 0, which lets the tests below compare dates with EXPECT_EQ instead of a tolerance.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d) + (h * 60 + mi) / 1440.0;
}

TEST(AZPruefungFahrer, RemarksWrapAtBlanks)
{
    const QString w = QStringLiteral("abcdefghi");
    // Ten words of nine letters and nine blanks make 99 characters. The cut at blank 40 leaves 59,
    // the next one 19, which is the two words of the third line.
    const QString zehn = QStringList(10, w).join(QLatin1Char(' ')); // blanks at 10, 20, ...
    struct Fall
    {
        QString text;
        QString erwartet;
        // The expected line count, one more than the number of "~" in erwartet.
        int zeilen;
    };
    // The "~" takes the place of the blank at which a line ends, so that blank is missing from the
    // result. A cut without a blank inserts the "~" and drops no letter: 60 letters become 25 +
    // 35, and the 35 fit one line.
    const Fall faelle[] = {
        {QStringLiteral("Ursprünglicher Typ"), QStringLiteral("Ursprünglicher Typ"), 1},
        // Up to 45 characters stay one line.
        {QStringLiteral("Ursprünglicher Typ LZ: Pause"),
         QStringLiteral("Ursprünglicher Typ LZ: Pause"), 1},
        // The last blank at 26 to 45 ends a line: 40 here, then again 40 of the rest.
        {zehn,
         QStringList(4, w).join(QLatin1Char(' ')) + QLatin1Char('~') +
             QStringList(4, w).join(QLatin1Char(' ')) + QLatin1Char('~') +
             QStringList(2, w).join(QLatin1Char(' ')),
         3},
        // No blank: cut after 25.
        {QString(60, QLatin1Char('x')),
         QString(25, QLatin1Char('x')) + QLatin1Char('~') + QString(35, QLatin1Char('x')), 2},
        // A blank at 46: cut after 45.
        {QString(45, QLatin1Char('a')) + QLatin1Char(' ') + QString(10, QLatin1Char('b')),
         QString(45, QLatin1Char('a')) + QLatin1Char('~') + QString(10, QLatin1Char('b')), 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        int zeilen = 0;
        EXPECT_EQ(WrapCheckRemark(f.text, &zeilen), f.erwartet);
        EXPECT_EQ(zeilen, f.zeilen);
    }
}

TEST(AZPruefungFahrer, SelectionChecksAndTheTwentyEightDayButtons)
{
    // Each range that is switched on here runs backwards, so four errors are expected from one
    // call: the check goes on after the first finding.
    GatheringSelection a;
    a.Name = true;
    a.NameVonNachname = QStringLiteral("Zander");
    a.NameBisNachname = QStringLiteral("Adam");
    a.KartenNr = true;
    a.KartenNrVon = QStringLiteral("D2");
    a.KartenNrBis = QStringLiteral("D1");
    a.Gruppe = {false, true, false};
    a.GruppeVon[1] = QStringLiteral("B");
    a.GruppeBis[1] = QStringLiteral("A");
    a.Datum = true;
    a.DatumVon = at(2026, 3, 10);
    a.DatumBis = at(2026, 3, 9);
    std::vector<int> nummern;
    for (const AZSelectionError &f : AZPlausibilitaet(a))
        nummern.push_back(f.Nummer);
    // The comparison covers the order as well as the numbers, so a check that moves within
    // AZPlausibilitaet breaks this line.
    EXPECT_EQ(nummern, (std::vector<int>{82, 83, 122, 50}));
    // The reversed bounds stay in the structure and only the switches go off. An empty result
    // therefore shows that a range that is not switched on is not checked.
    a.Name = a.KartenNr = a.Datum = false;
    a.Gruppe = {};
    EXPECT_TRUE(AZPlausibilitaet(a).empty());

    // Datum is still off here; the two 28-day functions work on the bounds without looking at the
    // switch.
    a.DatumVon = at(2026, 2, 1);
    Plus28(a);
    EXPECT_EQ(a.DatumBis, at(2026, 3, 1)); // February 2026 has 28 days
    // The end has to move before Minus28. From 1 March it would give 1 February, the value
    // DatumVon already holds, and the test could not tell a result from no change.
    a.DatumBis = at(2026, 3, 29);
    Minus28(a);
    EXPECT_EQ(a.DatumVon, at(2026, 3, 1));
}

// typen holds the type per row, while tag, woche and the expected values are row indexes. In the
// first case the daily row 0 has type 0 and the first type 2 stands in row 2, so both checks move
// there, although the weekly row 1 was not obsolete. In the fourth case only the weekly row 2 is
// obsolete and takes the daily row 1 without a question. An index of -1 means no row is chosen and
// comes back unchanged.
TEST(AZPruefungFahrer, ObsoleteRuleSetsAreOfferedTheCurrentRegulation)
{
    // UATyp per combo row: 0 Regulation (EEC) No 3820/85 (valid up to 30.04.2007), 1 AETR,
    // 2 Regulation (EC) No 561/2006.
    const struct
    {
        const char *why;
        std::vector<int> typen;
        int tag, woche;
        bool fragen;
        int neuTag, neuWoche;
    } faelle[] = {
        {"daily 3820/85: both to the first 561/2006 row", {0, 1, 2, 2}, 0, 1, true, 2, 2},
        {"daily 3820/85 on a later row", {1, 2, 0}, 2, 0, true, 1, 1},
        {"no 561/2006 row: nothing to offer", {0, 1}, 0, 1, true, 0, 1},
        {"weekly 3820/85 alone follows the daily row", {2, 1, 0}, 1, 2, false, 1, 1},
        {"current rule sets stay", {2, 1, 2}, 0, 2, false, 0, 2},
        {"empty combos", {}, -1, -1, false, -1, -1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const AZRegelsatzWahl w = AZRegelsaetzePruefen(f.typen, f.tag, f.woche);
        EXPECT_EQ(w.Fragen, f.fragen);
        EXPECT_EQ(w.Tag, f.neuTag);
        EXPECT_EQ(w.Woche, f.neuWoche);
    }
}

TEST(AZPruefungFahrer, CorrectionsPeriodStartsTheDayBeforeAndEndsAtTheLastMillisecond)
{
    GatheringSelection a;
    const TDateTime jetzt = at(2026, 3, 20, 12);
    // Without a date selection the period is open at the start and ends at the given moment, here
    // noon, not at the end of the day.
    EXPECT_EQ(AZKorrekturZeitraum(a, jetzt), std::make_pair(TDateTime(0), jetzt));
    a.Datum = true;
    a.DatumVon = at(2026, 3, 10, 8); // the whole days count
    a.DatumBis = at(2026, 3, 11);
    const auto [von, bis] = AZKorrekturZeitraum(a, jetzt);
    // 08:00 on the 10th is first cut to midnight, then one day is taken off.
    EXPECT_EQ(von, at(2026, 3, 9));
    // The difference in days times 86400000 gives milliseconds. One millisecond has no exact
    // binary fraction of a day, hence the tolerance.
    EXPECT_NEAR((bis - at(2026, 3, 12)) * 86400000.0, -1.0, 1e-3); // 11.03. 23:59:59.999
}

// ---------------------------------------------------------------------------------------------

class AZPruefungFahrerEngine : public TTabellenTest
{
protected:
    // The order matters: the tables must exist before the table classes put their delivered rows
    // into them and before the driver's days are inserted. If the base class has stopped the test,
    // nothing further may touch the connection.
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("SONSTIGEZEITEN"),
                 QStringLiteral("KARTENFAHRERINFO")});
        if (Stopped())
            return;
        // Constructing the table classes creates the rule sets and texts as delivered.
        tuUAKopfBez bez(&m_connection);
        tuUAKopf kopf(&m_connection);
        tuUAPosition pos(&m_connection);
        tuTexte texte(&m_connection);
        DriverWithoutBreak::Insert(m_connection, m_dir.filePath(QStringLiteral("archiv")));
    }

    // The selection shared by the engine tests: three days around 10 March, the day whose driving
    // breaks the rules. Tests that look for that day depend on this period.
    GatheringSelection auswahl()
    {
        GatheringSelection a;
        a.Satzart = {300, 300, 300, 300};
        a.Datum = true;
        a.DatumVon = at(2026, 3, 9);
        a.DatumBis = at(2026, 3, 11);
        a.UngesteckteZeiten = true;
        a.UnbekannteZeiten = false;
        return a;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AZPruefungFahrerEngine, AllEngines, PrintEngine);

// Walks the whole chain in its required order: selection and rule sets first, then reading, then
// listing or checking. The rows returned by ZeigeDaten are kept, because the jump at the end
// searches in exactly this list.
TEST_P(AZPruefungFahrerEngine, ReadsListsChecksFiltersAndJumps)
{
    AZPruefungFahrer pruefung;
    pruefung.SetAuswahl(auswahl());
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.LeseDaten(&m_connection));
    std::vector<AZSprungEintrag> sprung;
    const auto daten = pruefung.ZeigeDaten(&sprung);
    ASSERT_EQ(sprung.size(), 2u); // "Alle Fahrer" and the one driver
    EXPECT_EQ(sprung[1].Kartennummer, QStringLiteral("DRIVER0000000100"));
    // The driving of the 10th as a row: card-reader data only, so "C/M/CR" is yellow.
    const auto lenken = std::find_if(daten.begin(), daten.end(), [](const AZAktivitaetsZeile &z) {
        // The activity code alone would match other driving blocks, so the start time picks the
        // one that begins at 06:00.
        return z.Zellen[6] == QStringLiteral("LZ") && z.Zellen[8] == QStringLiteral("06:00");
    });
    ASSERT_NE(lenken, daten.end());
    EXPECT_EQ(lenken->Zellen[9], QStringLiteral("11:30"));
    // 11:30 less 06:00. The hour is padded with a blank to two places, so the leading blank
    // belongs to the expected text.
    EXPECT_EQ(lenken->Zellen[10], QStringLiteral(" 5:30")); // "%2.1d:%2.2d"
    EXPECT_EQ(lenken->Zellen[13], QStringLiteral("0/0/1"));
    EXPECT_TRUE(lenken->Gelb);
    EXPECT_EQ(lenken->Zellen[14], QStringLiteral("DTG"));

    // An empty library path selects the built-in engine.
    const TAZKLaufErgebnis lauf = pruefung.Pruefen(&m_connection, QString());
    ASSERT_TRUE(lauf.Ok) << qPrintable(lauf.Fehler);
    EXPECT_EQ(lauf.Modul, TAZKModul::Eingebaut);
    EXPECT_FALSE(pruefung.UAParameterListe().empty());

    int alle = 0, nurVs = 0;
    const auto zeilen0 = pruefung.ZeigeVerstoesse(&m_connection, 0, 0, &alle);
    const auto zeilen1 = pruefung.ZeigeVerstoesse(&m_connection, 1, 0, &nurVs);
    ASSERT_GE(nurVs, 1);
    // The counter reports infringements under both filters, while the row lists differ: filter 0
    // also returns the notes.
    EXPECT_EQ(alle, nurVs); // notes are no infringements
    EXPECT_GE(zeilen0.size(), zeilen1.size());
    for (const AZErgebnisZeile &z : zeilen1) {
        EXPECT_TRUE(z.Verstoss);
        EXPECT_EQ(z.Zellen[10], QStringLiteral("x"));
        EXPECT_TRUE(z.Rot);
    }
    // The driving-time infringement of the 10th jumps to that day's driving row.
    const auto vs = std::find_if(zeilen1.begin(), zeilen1.end(), [&](const AZErgebnisZeile &z) {
        // A row carries the index of its result in Ergebnis, so the exact start time comes from
        // the result list and not from the formatted cell.
        return DateOnly(pruefung.Ergebnisliste().At(z.Ergebnis).Beginn) == at(2026, 3, 10);
    });
    ASSERT_NE(vs, zeilen1.end());
    const int ziel =
        AZPruefungFahrer::SprungZuAktivitaet(daten, *vs, pruefung.Ergebnisliste().At(vs->Ergebnis));
    // A negative value means that no activity was found; it must be ruled out before it serves as
    // an index into daten.
    ASSERT_GE(ziel, 0);
    EXPECT_EQ(daten[std::size_t(ziel)].Zellen[3], DatumToStr(at(2026, 3, 10)));
}

// A library that is named and present but cannot be loaded must not be replaced by the built-in
// engine without a word: the module stays Bibliothek, the list stays empty and the error text
// reaches Fehler().
TEST_P(AZPruefungFahrerEngine, AnUnusableLibraryChecksNothingAndSaysSo)
{
    AZPruefungFahrer pruefung;
    pruefung.SetAuswahl(auswahl());
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.LeseDaten(&m_connection));
    // A file in the library's place that is no library.
    const QString kaputt = m_dir.filePath(QStringLiteral("librestcheck.so"));
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    // Closing writes the buffered text out, so the file has its content before Pruefen opens it.
    f.close();
    const TAZKLaufErgebnis lauf = pruefung.Pruefen(&m_connection, kaputt);
    EXPECT_FALSE(lauf.Ok);
    EXPECT_EQ(lauf.Modul, TAZKModul::Bibliothek);
    EXPECT_FALSE(lauf.Fehler.isEmpty());
    EXPECT_EQ(pruefung.Ergebnisliste().Count(), 0);
    EXPECT_TRUE(pruefung.Fehler().contains(lauf.Fehler));
}

TEST_P(AZPruefungFahrerEngine, TheStandInLibraryChecksTheGatheredDrivers)
{
    // A file copied by the test belongs to the user running it, so the ownership condition can be
    // met only when that user is root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the library must belong to the administrator";
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("librestcheck.so"));
    // The test works on a copy, so the permissions set next do not alter the built file. dir is
    // declared before pruefung and is therefore removed after it.
    ASSERT_TRUE(QFile::copy(TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)), pfad));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    AZPruefungFahrer pruefung;
    pruefung.SetAuswahl(auswahl());
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.LeseDaten(&m_connection));
    const TAZKLaufErgebnis lauf = pruefung.Pruefen(&m_connection, pfad);
    ASSERT_TRUE(lauf.Ok) << qPrintable(lauf.Fehler);
    EXPECT_EQ(lauf.Modul, TAZKModul::Bibliothek);
    EXPECT_EQ(lauf.ModulText, QStringLiteral("librestcheck.so"));
    EXPECT_EQ(lauf.Fahrer, 1);
}

TEST_P(AZPruefungFahrerEngine, CancelLeavesTheCheckStale)
{
    AZPruefungFahrer pruefung;
    pruefung.SetAuswahl(auswahl());
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.LeseDaten(&m_connection));
    // The callback runs inside Pruefen and cancels the same object that is checking, so the flag
    // is set while the run is still under way.
    const TAZKLaufErgebnis lauf = pruefung.Pruefen(
        &m_connection, QString(), [&pruefung](TProgressDaten &) { pruefung.Cancel(); });
    EXPECT_FALSE(lauf.Ok);
    EXPECT_TRUE(pruefung.PruefungVeraltet());
}

TEST_P(AZPruefungFahrerEngine, ParameterPrintListsEachRuleSetOnce)
{
    // Counts the parameters of a rule set that have a German text, which is the number of rows the
    // print list should have for it.
    const auto zeilenVon = [this](const char *nr) {
        return Anzahl(QStringLiteral("select count(*) from UAPOSITION, TEXTE where "
                                     "UAPOSITION.UANr = :n and TEXTE.Satzart = 100 and "
                                     "TEXTE.TextNr = UAPOSITION.ParameterNr and TEXTE.Sprachcode "
                                     "= 0"),
                      {QString::fromLatin1(nr)});
    };
    const int eg = zeilenVon("0050"), aetr = zeilenVon("0080");
    ASSERT_GT(eg, 0);
    ASSERT_GT(aetr, 0);
    AZPruefungFahrer pruefung;
    QList<QStringList> zeilen;
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.FuelleUADruckliste(&m_connection, 0, zeilen));
    EXPECT_EQ(zeilen.size(), eg); // the same weekly set is printed once
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0080"), false);
    ASSERT_TRUE(pruefung.FuelleUADruckliste(&m_connection, 0, zeilen));
    // The same list is passed in again. Its size is eg + aetr and not 2 * eg + aetr, so the call
    // replaces the earlier rows instead of appending to them.
    ASSERT_EQ(zeilen.size(), eg + aetr);
    // The daily set's rows come first, the weekly set's after them.
    EXPECT_EQ(zeilen.first().first(), QStringLiteral("0050"));
    EXPECT_EQ(zeilen.last().first(), QStringLiteral("0080"));
    EXPECT_EQ(zeilen.first().size(), 12);
    pruefung.SetRegeln(QStringLiteral("9999"), QStringLiteral("9999"), false);
    EXPECT_FALSE(pruefung.FuelleUADruckliste(&m_connection, 0, zeilen));
    EXPECT_TRUE(pruefung.Fehler().contains(MessageText(111)));
}

TEST_P(AZPruefungFahrerEngine, DriverInformationIsWrittenPerCardAndPeriod)
{
    AZPruefungFahrer pruefung;
    pruefung.SetAuswahl(auswahl());
    pruefung.SetRegeln(QStringLiteral("0050"), QStringLiteral("0050"), false);
    ASSERT_TRUE(pruefung.LeseDaten(&m_connection));
    ASSERT_TRUE(pruefung.Pruefen(&m_connection, QString()).Ok);
    int verstoesse = 0;
    const auto zeilen = pruefung.ZeigeVerstoesse(&m_connection, 1, 0, &verstoesse);
    ASSERT_GT(verstoesse, 0);
    // A driver with notes only: "only drivers with infringements" writes nothing for him.
    std::vector<AZErgebnisZeile> hinweise;
    for (const AZErgebnisZeile &z : pruefung.ZeigeVerstoesse(&m_connection, 0, 0))
        if (!z.Verstoss)
            hinweise.push_back(z);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(
        pruefung.refreshDriverInfo(&m_connection, hinweise, 0, 2, 0, QStringLiteral("TESTER")), 0);
    // Checked while the table is still empty; after the loop below a wrongly written row could no
    // longer be told apart.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTENFAHRERINFO")), 0);

    // The first pass inserts the record and the second finds it by card and period and updates it.
    // That is why there is one row afterwards with AnzUpdate at 1, although both calls report one
    // driver.
    for (int lauf = 0; lauf < 2; ++lauf) {
        EXPECT_EQ(
            pruefung.refreshDriverInfo(&m_connection, zeilen, 1, 1, 0, QStringLiteral("TESTER")),
            1);
    }
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTENFAHRERINFO")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("select AnzVerstoesse from KARTENFAHRERINFO")), verstoesse);
    EXPECT_EQ(Anzahl(QStringLiteral("select AnzUpdate from KARTENFAHRERINFO")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("select ID_Karte from KARTENFAHRERINFO")), 1);
    EXPECT_EQ(Wert(QStringLiteral("select ErfBenutzer from KARTENFAHRERINFO")),
              QStringLiteral("TESTER"));
}

} // namespace
