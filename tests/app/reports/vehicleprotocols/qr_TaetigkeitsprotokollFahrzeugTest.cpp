/*
 * Prints hand-made lists of vehicle events through print type 4 and compares the recorded texts
 * with sums worked out by hand. Each test fills an Ereignisse object, passes its finished grid to
 * drucke and generates the report; the result is then read as detail lines (zeilen) or as the
 * column heading of one page (kopf). Page 1 holds the selection, so event lines start on page 2.
 * The Ereignisse object stays alive until the report is generated, because the print job holds
 * only a pointer to the grid. The first test also renders a PDF and needs pdfinfo and pdftotext on
 * the search path.
 */
#include "qr_TaetigkeitsprotokollFahrzeug.h"

#include "ProtokollTestSupport.h"
#include "c1030c.h"
#include "reportdocument.h"
#include "tu_hlib.h"
#include "un_Drucken.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ProtokollTest;

/** Nation code 0x0D is Germany ("D"), 0x0E Denmark ("DK"): Regulation 2016/799 Annex IC,
 *  NationNumeric. */
struct Fahrzeug
{
    const char *vin;
    // Printed as letters in front of the plate: 0x0D with "KI-A 1" becomes "D / KI-A 1".
    int land;
    const char *kennzeichen;
    // Stored as Matchcode; the heading shows it instead of the VIN when Unterabschnitt is 1.
    const char *suchfeld;
};
const Fahrzeug kA{"WDB9634031L000001", 0x0D, "KI-A 1", "SATTEL-1"};
const Fahrzeug kB{"WDB9634031L000002", 0x0E, "AB 12", "SATTEL-2"};

struct Ereignisse : GridObjekte<TObjUniEreignis, 8>
{
    // The returned reference lets a test change single fields after the defaults are set. It
    // points to the heap object behind the unique_ptr, so it stays valid while further events are
    // added.
    TObjUniEreignis &add(const Fahrzeug &f, TDateTime beginn, TDateTime ende, int typ,
                         int herkunft = 3)
    {
        auto e = std::make_unique<TObjUniEreignis>();
        e->VIN = QString::fromLatin1(f.vin);
        e->RegLand = f.land;
        e->RegNr = QString::fromLatin1(f.kennzeichen);
        e->Matchcode = QString::fromLatin1(f.suchfeld);
        e->Kartennummer = QStringLiteral("DF00000001");
        e->Name = QStringLiteral("Adler, Anna");
        e->KarteGesteckt = 1;
        e->Datum = DateOnly(beginn);
        e->Beginn = beginn;
        e->Ende = ende;
        // Derived from the two times so that the duration cannot contradict them: 08:00 to 08:45
        // is 45/1440 of a day.
        e->Dauer = TruncToMinute(false, ende - beginn);
        e->Typ = typ;
        e->Herkunft = std::uint8_t(herkunft);
        objekte.push_back(std::move(e));
        return *objekte.back();
    }
};

std::vector<Zeile> zeilen(const ReportDocument &document)
{
    return DetailZeilen(document);
}

// Pages count from 1. A page without this band gives an empty list, so a check for a heading text
// fails instead of crashing.
QStringList kopf(const ReportDocument &document, int page)
{
    QStringList texte;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.page == page && t.band == QStringLiteral("qbSpalten"))
            texte << t.text;
    }
    return texte;
}

// Goes through createReport, so the choice of the report class by print type is tested as well.
// The report comes back not yet generated; the caller runs Generate.
TqrAbsBasis::Ptr<TqrAbsBasis> drucke(THStringGrid *grid, bool standzeit = false,
                                     int unterabschnitt = 0)
{
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(4);
    auftrag.Grid = grid;
    auftrag.FormState = false;
    auftrag.Standzeitmodus = standzeit;
    auftrag.Auswahl.Unterabschnitt = unterabschnitt;
    auftrag.Auswahl.Kriterium(4) = {QStringLiteral("Kennzeichen"), QStringLiteral("Alle")};
    return createReport(auftrag);
}

QString werkzeug(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // False also when the program could not be started; the empty result then fails the callers'
    // checks for expected text.
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(TqrTaetigkeitsprotokollFahrzeug, EachVehicleOnItsOwnPagesWithAFullSumBlock)
{
    Ereignisse e;
    e.add(kA, at(2026, 3, 2, 6), at(2026, 3, 2, 8), 3);
    e.add(kA, at(2026, 3, 2, 8), at(2026, 3, 2, 8, 45), 0);
    e.add(kA, at(2026, 3, 2, 8, 45), at(2026, 3, 2, 10), 2);
    e.add(kB, at(2026, 3, 3, 7), at(2026, 3, 3, 9, 30), 3);
    auto report = drucke(e.fertig());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->ReportTitle(),
              QStringLiteral("DRO|VANA Taetigkeitsprotokoll Fahrzeug  [04051]"));
    const ReportDocument &doc = report->Generate();
    // One selection page and one page for each of the two vehicles.
    ASSERT_EQ(doc.pages.size(), 3u);
    const auto lines = zeilen(doc);
    // Indexed by page number, so entries 0 and 1 stay empty; the page count of 3 asserted above
    // keeps the index in range.
    std::vector<QStringList> seite[4];
    for (const Zeile &z : lines) {
        ASSERT_GE(z.seite, 2) << z.texte.join(QLatin1Char('|')).toStdString();
        seite[z.seite].push_back(z.texte);
    }
    EXPECT_TRUE(kopf(doc, 2).contains(QStringLiteral("D / KI-A 1")));
    EXPECT_TRUE(kopf(doc, 2).contains(QString::fromLatin1(kA.vin)));
    EXPECT_TRUE(kopf(doc, 3).contains(QStringLiteral("DK / AB 12")));

    // Expected block lines: kind, count, duration (sums of the events above, by hand).
    struct Summe
    {
        const char *typ;
        const char *anzahl;
        const char *dauer;
    };
    auto pruefe = [](const std::vector<QStringList> &block, const char *titel,
                     const std::vector<Summe> &soll) {
        // Guards the indexing below. A failed ASSERT leaves only this lambda, and the test goes on
        // with the next block.
        ASSERT_EQ(block.size(), soll.size());
        EXPECT_TRUE(block[0].contains(QString::fromUtf8(titel)));
        for (std::size_t i = 0; i < soll.size(); ++i) {
            SCOPED_TRACE(block[i].join(QLatin1Char('|')).toStdString());
            EXPECT_TRUE(block[i].contains(QString::fromLatin1(soll[i].typ)));
            EXPECT_TRUE(block[i].contains(QStringLiteral("Anzahl")));
            EXPECT_TRUE(block[i].contains(QString::fromLatin1(soll[i].anzahl)));
            EXPECT_TRUE(block[i].contains(QString::fromLatin1(soll[i].dauer)));
        }
    };
    // Page 2: A's three events, then all six lines of its block, availability with 0 and 0:00.
    ASSERT_EQ(seite[2].size(), 3u + 6u);
    EXPECT_TRUE(seite[2][0].contains(QStringLiteral("LZ")));
    EXPECT_TRUE(seite[2][0].contains(QStringLiteral("2:00")));
    // Skips the three event lines. By hand: 0:45 rest + 1:15 work + 2:00 driving = 4:00 in three
    // events.
    pruefe({seite[2].begin() + 3, seite[2].end()}, "Fahrzeugsumme",
           {{"RZ", "1", "0:45"},
            {"BE", "0", "0:00"},
            {"AR", "1", "1:15"},
            {"LZ", "1", "2:00"},
            {"??", "0", "0:00"},
            {"Sum", "3", "4:00"}});
    // Page 3: B's event, its block, and directly after it the grand total.
    ASSERT_EQ(seite[3].size(), 1u + 6u + 6u);
    pruefe({seite[3].begin() + 1, seite[3].begin() + 7}, "Fahrzeugsumme",
           {{"RZ", "0", "0:00"},
            {"BE", "0", "0:00"},
            {"AR", "0", "0:00"},
            {"LZ", "1", "2:30"},
            {"??", "0", "0:00"},
            {"Sum", "1", "2:30"}});
    // Both vehicles together: driving 2:00 + 2:30 = 4:30 in two events, in total 4:00 + 2:30 =
    // 6:30 in four.
    pruefe({seite[3].begin() + 7, seite[3].end()}, "Gesamtsumme",
           {{"RZ", "1", "0:45"},
            {"BE", "0", "0:00"},
            {"AR", "1", "1:15"},
            {"LZ", "2", "4:30"},
            {"??", "0", "0:00"},
            {"Sum", "4", "6:30"}});

    // The same print as a PDF file, read back by poppler.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fahrzeug.pdf"));
    ASSERT_TRUE(RenderReportPdf(doc, pdf));
    // The word boundary keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(werkzeug(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
    const QString text = werkzeug(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so three pages may split into four pieces, the
    // last one empty. Empty tool output gives a single piece and stops here, before pages[1] is
    // read.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Auswahl")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Fahrzeugsumme")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("D / KI-A 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Fahrzeugsumme")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Gesamtsumme")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("DK / AB 12")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Gesamtsumme")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Fahrername")));
}

TEST(TqrTaetigkeitsprotokollFahrzeug, StandingTimeModeHasThreeLinesPerBlock)
{
    Ereignisse e;
    e.add(kA, at(2026, 3, 2, 6), at(2026, 3, 2, 7), 0);
    e.add(kA, at(2026, 3, 2, 7), at(2026, 3, 2, 8), 1);
    e.add(kA, at(2026, 3, 2, 8), at(2026, 3, 2, 9), 2);
    e.add(kA, at(2026, 3, 2, 9), at(2026, 3, 2, 10), 3);
    auto report = drucke(e.fertig(), true);
    const auto lines = zeilen(report->Generate());
    QStringList typen;
    for (const Zeile &z : lines) {
        // Only sum lines contain "Anzahl". The filter also lets the normal kinds through, so a
        // stray RZ, BE or AR line would show up in the comparison.
        if (z.texte.contains(QStringLiteral("Anzahl")))
            typen << z.texte.filter(
                QRegularExpression(QStringLiteral("^(RZ|BE|AR|LZ|\\?\\?|SZ|Sum)$")));
    }
    // Rest, availability and work fall together into SZ. The three lines come twice: once for the
    // only vehicle and once for the grand total.
    EXPECT_EQ(typen, (QStringList{"SZ", "LZ", "Sum", "SZ", "LZ", "Sum"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().texte.contains(QStringLiteral("SZ")));
}

TEST(TqrTaetigkeitsprotokollFahrzeug, SourceDecidesCardCoDriverAndDriverColumns)
{
    Ereignisse e;
    auto &karte = e.add(kA, at(2026, 3, 2, 6), at(2026, 3, 2, 7), 3, 3);
    karte.KM = 12;
    karte.Beifahrer = 1;
    // add has given this event a card and a driver name too, so their absence from the printed
    // line follows from origin 13 and not from empty data.
    auto &gps = e.add(kA, at(2026, 3, 2, 7), at(2026, 3, 2, 8), 3, 13);
    gps.KM = 57;
    auto &scheibe = e.add(kA, at(2026, 3, 2, 8), at(2026, 3, 2, 9), 3, 2);
    scheibe.KarteGesteckt = 0;
    auto report = drucke(e.fertig());
    const auto lines = zeilen(report->Generate());
    ASSERT_GE(lines.size(), 3u);
    struct Fall
    {
        int zeile;
        QStringList da, nicht;
    };
    const Fall faelle[] = {
        {0, {"12.0", "Ja", "Adler, Anna"}, {"SB"}},
        {1, {"57.0"}, {"Ja", "Nein", "Adler, Anna", "SB"}},
        {2, {"0.0", "SB", "Nein", "Adler, Anna"}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const QStringList &texte = lines[std::size_t(f.zeile)].texte;
        // Compares whole texts, so "Ja" is not found inside a longer text.
        for (const QString &t : f.da)
            EXPECT_TRUE(texte.contains(t)) << t.toStdString();
        for (const QString &t : f.nicht)
            EXPECT_FALSE(texte.contains(t)) << t.toStdString();
    }
}

TEST(TqrTaetigkeitsprotokollFahrzeug, SearchFieldModeShowsTheSearchFieldInTheHeader)
{
    Ereignisse e;
    e.add(kA, at(2026, 3, 2, 6), at(2026, 3, 2, 7), 3);
    auto report = drucke(e.fertig(), false, 1);
    const QStringList texte = kopf(report->Generate(), 2);
    EXPECT_TRUE(texte.contains(QStringLiteral("Suchfeld")));
    EXPECT_TRUE(texte.contains(QStringLiteral("SATTEL-1")));
    EXPECT_FALSE(texte.contains(QString::fromLatin1(kA.vin)));
}

TEST(TqrTaetigkeitsprotokollFahrzeug, LineMovedByAPageBreakShowsItsDateAndIsSummedOnce)
{
    Ereignisse e;
    const int n = 120; // more than fit on one page
    // Event i begins at minute 5 * i and lasts four minutes; the last one runs from 09:55 to
    // 09:59, so all lie on one day.
    for (int i = 0; i < n; ++i)
        e.add(kA, at(2026, 3, 2, 0) + i * (5.0 / 1440), at(2026, 3, 2, 0) + (i * 5 + 4) / 1440.0,
              3);
    auto report = drucke(e.fertig());
    const ReportDocument &doc = report->Generate();
    ASSERT_GE(doc.pages.size(), 4u);
    const auto lines = zeilen(doc);
    // Page 2 is the first page with events; lines moved by a page break can only stand from page 3
    // on.
    for (int page = 3; page <= int(doc.pages.size()); ++page) {
        SCOPED_TRACE(page);
        const auto first = std::find_if(lines.begin(), lines.end(),
                                        [page](const Zeile &z) { return z.seite == page; });
        ASSERT_NE(first, lines.end());
        // A page may also begin with a sum line, which is not checked for a date.
        if (!first->texte.contains(QStringLiteral("Anzahl")))
            EXPECT_TRUE(first->texte.contains(QStringLiteral("02.03.2026")));
        EXPECT_TRUE(kopf(doc, page).contains(QStringLiteral("D / KI-A 1")));
    }
    // 120 drives of 4 minutes: 8:00 in total, counted once each.
    const auto sum = std::find_if(lines.rbegin(), lines.rend(), [](const Zeile &z) {
        return z.texte.contains(QStringLiteral("Sum"));
    });
    // Searched from the end, so this is the sum line of the grand total; with one vehicle it must
    // equal the vehicle's own sum.
    ASSERT_NE(sum, lines.rend());
    EXPECT_TRUE(sum->texte.contains(QStringLiteral("120")));
    EXPECT_TRUE(sum->texte.contains(QStringLiteral("8:00")));
}
