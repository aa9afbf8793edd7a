#include "qr_TaetigkeitsprotokollFahrer.h"

#include "ProtokollTestSupport.h"
#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "qr_TaetigkeitsprotokollFahrzeug.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace ProtokollTest;

struct Ereignisse : GridObjekte<TObjUniEreignis, 8>
{
    TObjUniEreignis &add(const QString &karte, const QString &name, TDateTime beginn,
                         TDateTime ende, int typ, int herkunft = 3)
    {
        auto e = std::make_unique<TObjUniEreignis>();
        e->Kartennummer = karte;
        e->Name = name;
        e->Datum = DateOnly(beginn);
        e->Beginn = beginn;
        e->Ende = ende;
        e->Dauer = TruncToMinute(false, ende - beginn);
        e->Typ = typ;
        e->Herkunft = std::uint8_t(herkunft);
        e->Uebernahmetext = QStringLiteral("D B-XY 12");
        objekte.push_back(std::move(e));
        return *objekte.back();
    }
};

std::vector<Zeile> zeilen(const ReportDocument &document)
{
    return DetailZeilen(document, true);
}

QString kopfName(const ReportDocument &document, int page)
{
    for (const RecordedText &t : RecordReport(document)) {
        if (t.page == page && t.band == QStringLiteral("qbSpalten") && t.rect.left() > 100 &&
            t.rect.left() < 150)
            return t.text;
    }
    return {};
}

TqrAbsBasis::Ptr<TqrTaetigkeitsprotokollFahrer> report(THStringGrid *grid, int wochensumme,
                                                       bool standzeit = false)
{
    auto r = TqrAbsBasis::Create<TqrTaetigkeitsprotokollFahrer>();
    r->Standzeitmodus = standzeit;
    TRecAuswahl auswahl;
    auswahl.Abschnitt = wochensumme;
    auswahl.Kriterium(0) = {QStringLiteral("Herkunft"), QStringLiteral("Alle Fahrerdaten")};
    r->SetAuswahl(auswahl);
    r->SetZeitdarstellung(0);
    r->SetGrid(grid);
    return r;
}

} // namespace

TEST(TqrTaetigkeitsprotokollFahrer, EachDriverOnHisOwnPagesAndSumLinesOnlyForOccurringKinds)
{
    Ereignisse e;
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 8), 3);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 8), at(2026, 3, 2, 8, 45), 0);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 8, 45), at(2026, 3, 2, 10), 3);
    e.add("B2", "Beta, Bernd", at(2026, 3, 2, 7), at(2026, 3, 2, 9, 30), 2);
    auto r = report(e.fertig(), 0);
    const ReportDocument &doc = r->Generate();
    ASSERT_EQ(doc.pages.size(), 3u);
    const auto lines = zeilen(doc);
    for (const Zeile &z : lines)
        EXPECT_GE(z.seite, 2) << z.texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kopfName(doc, 2), QStringLiteral("Alpha, Anna"));
    EXPECT_EQ(kopfName(doc, 3), QStringLiteral("Beta, Bernd"));
    // Page 2: three events, the driver block with RZ, LZ and Sum (no BE, AR, ??).
    std::vector<QStringList> seite2, seite3;
    for (const Zeile &z : lines)
        (z.seite == 2 ? seite2 : seite3).push_back(z.texte);
    ASSERT_EQ(seite2.size(), 6u);
    EXPECT_TRUE(seite2[3].contains(QStringLiteral("Fahrersumme")));
    EXPECT_TRUE(seite2[3].contains(QStringLiteral("RZ")));
    EXPECT_TRUE(seite2[3].contains(QStringLiteral("0:45")));
    EXPECT_TRUE(seite2[4].contains(QStringLiteral("LZ")));
    EXPECT_TRUE(seite2[4].contains(QStringLiteral("3:15")));
    EXPECT_TRUE(seite2[4].contains(QStringLiteral("2")));
    EXPECT_TRUE(seite2[5].contains(QStringLiteral("Sum")));
    EXPECT_TRUE(seite2[5].contains(QStringLiteral("4:00")));
    // Page 3: B's event, his block (AR, Sum), then the total block without a page change.
    ASSERT_EQ(seite3.size(), 1u + 2u + 4u);
    EXPECT_TRUE(seite3[1].contains(QStringLiteral("Fahrersumme")));
    EXPECT_TRUE(seite3[3].contains(QStringLiteral("Gesamtsumme")));
    EXPECT_TRUE(seite3[6].contains(QStringLiteral("Sum")));
    EXPECT_TRUE(seite3[6].contains(QStringLiteral("6:30")));
}

TEST(TqrTaetigkeitsprotokollFahrer, StandingTimeModePrintsSZAndLeavesOutAvailabilityWorkUnknown)
{
    Ereignisse e;
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 0);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 7), at(2026, 3, 2, 8), 1);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 8), at(2026, 3, 2, 9), 2);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 9), at(2026, 3, 2, 10), 4);
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 10), at(2026, 3, 2, 11), 3);
    auto r = report(e.fertig(), 0, true);
    const auto lines = zeilen(r->Generate());
    QStringList typen;
    for (const Zeile &z : lines) {
        if (z.texte.contains(QStringLiteral("Anzahl")))
            typen << z.texte.filter(
                QRegularExpression(QStringLiteral("^(RZ|BE|AR|LZ|\\?\\?|SZ|Sum)$")));
    }
    // Driver block and total block: SZ (rest), LZ, Sum each.
    EXPECT_EQ(typen, (QStringList{"SZ", "LZ", "Sum", "SZ", "LZ", "Sum"}));
    EXPECT_TRUE(lines.front().texte.contains(QStringLiteral("SZ")));
}

TEST(TqrTaetigkeitsprotokollFahrer, SourceDecidesDistanceRegistrationAndCounters)
{
    Ereignisse e;
    auto &karte = e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 3, 3);
    karte.Zaehler = {1, 2, 3};
    auto &gps = e.add("A1", "Alpha, Anna", at(2026, 3, 2, 7), at(2026, 3, 2, 8), 3, 13);
    gps.KM = 57;
    gps.Zaehler = {4, 5, 6};
    auto &scheibe = e.add("A1", "Alpha, Anna", at(2026, 3, 2, 8), at(2026, 3, 2, 9), 3, 2);
    scheibe.Zaehler = {7, 8, 9};
    auto &manuell = e.add("A1", "Alpha, Anna", at(2026, 3, 2, 9), at(2026, 3, 2, 10), 5, 9);
    manuell.TypText = QStringLiteral("Urlaub");
    manuell.Zaehler = {1, 1, 1};
    auto r = report(e.fertig(), 0);
    const auto lines = zeilen(r->Generate());
    ASSERT_GE(lines.size(), 4u);
    struct Fall
    {
        int zeile;
        QStringList da, nicht;
    };
    const Fall faelle[] = {
        {0, {"D B-XY 12", "1/3/2", "DTG"}, {"57.0"}},
        {1, {"57.0", "4/6/5", "GPS"}, {"D B-XY 12"}},
        {2, {"D B-XY 12", "SB"}, {"7/9/8"}},
        {3, {"Urlaub", "Man"}, {"1/1/1"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const QStringList &texte = lines[std::size_t(f.zeile)].texte;
        for (const QString &t : f.da)
            EXPECT_TRUE(texte.contains(t)) << t.toStdString();
        for (const QString &t : f.nicht)
            EXPECT_FALSE(texte.contains(t)) << t.toStdString();
    }
}

TEST(TqrTaetigkeitsprotokollFahrer, IsoWeeksKeepTheirYearAcrossNewYear)
{
    // ISO 8601: Monday 30 Dec 2024 begins week 1 of 2025; Sunday 29 Dec 2024 ends week 52.
    Ereignisse e;
    e.add("A1", "Alpha, Anna", at(2024, 12, 29, 6), at(2024, 12, 29, 7), 3);
    e.add("A1", "Alpha, Anna", at(2024, 12, 30, 6), at(2024, 12, 30, 7), 3);
    e.add("A1", "Alpha, Anna", at(2024, 12, 31, 6), at(2024, 12, 31, 7), 3);
    e.add("A1", "Alpha, Anna", at(2025, 1, 1, 6), at(2025, 1, 1, 7), 3);
    auto r = report(e.fertig(), 1);
    QStringList wochen;
    for (const Zeile &z : zeilen(r->Generate())) {
        for (const QString &t : z.texte) {
            if (t.startsWith(QStringLiteral("Woche ")))
                wochen << t;
        }
    }
    EXPECT_EQ(wochen, (QStringList{"Woche 52/2024", "Woche 1/2025"}));
}

TEST(TqrTaetigkeitsprotokollFahrer, CorrectedKindIsShownAndSummedWithItsRemark)
{
    Ereignisse e;
    auto &k = e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 0);
    k.Bearbeitet = 1;
    k.TypEdit = 2;
    k.Bemerkung = QStringLiteral("Werkstatt statt Pause");
    auto r = report(e.fertig(), 0);
    const auto lines = zeilen(r->Generate());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].texte.contains(QStringLiteral("AR")));
    EXPECT_TRUE(lines[0].texte.contains(QStringLiteral("Werkstatt statt Pause")));
    EXPECT_TRUE(lines[1].texte.contains(QStringLiteral("AR")));
    EXPECT_TRUE(lines[1].texte.contains(QStringLiteral("Fahrersumme")));
}

TEST(TqrTaetigkeitsprotokollFahrer, LineMovedByAPageBreakShowsItsDateAndIsSummedOnce)
{
    Ereignisse e;
    const int n = 120; // more than fit on one page
    for (int i = 0; i < n; ++i)
        e.add("A1", "Alpha, Anna", at(2026, 3, 2, 0) + i * (5.0 / 1440),
              at(2026, 3, 2, 0) + (i * 5 + 4) / 1440.0, 3);
    auto r = report(e.fertig(), 0);
    const ReportDocument &doc = r->Generate();
    ASSERT_GE(doc.pages.size(), 4u);
    const auto lines = zeilen(doc);
    int firstOnPage3 = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].seite == 3) {
            firstOnPage3 = int(i);
            break;
        }
    }
    ASSERT_GE(firstOnPage3, 0);
    EXPECT_TRUE(lines[std::size_t(firstOnPage3)].texte.contains(DatumToStr(at(2026, 3, 2))));
    for (const Zeile &z : lines) {
        if (z.texte.contains(QStringLiteral("Gesamtsumme")))
            EXPECT_TRUE(z.texte.contains(QString::number(n)));
    }
}

TEST(TqrTaetigkeitsprotokollFahrer, DispatcherBuildsTypeOneWithThePictures)
{
    Ereignisse e;
    e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 3);
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(1);
    auftrag.Grid = e.fertig();
    auftrag.FormState = false;
    auto r = createReport(auftrag);
    ASSERT_TRUE(r);
    auto *t = dynamic_cast<TqrTaetigkeitsprotokollFahrer *>(r.get());
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(t->GetBitmaps()[std::size_t(i)].isNull()) << i;
    const ReportDocument &doc = r->Generate();
    int images = 0;
    for (const ReportPage &page : doc.pages)
        for (const ReportDrawOp &op : page.ops)
            images += op.kind == ReportDrawOp::Image && op.band == QStringLiteral("qbDetail");
    EXPECT_GE(images, 2); // the driver block's LZ line and the total block's
}

// The dispatcher hands the activity protocols their pictures: rest or standing time first, and
// as the sixth the manual picture (driver) or the sum picture (vehicle).
TEST(ActivityPictureSet, RestOrStandingTimeAndManualOrSum)
{
    const struct
    {
        int typ;
        bool standzeit;
    } faelle[] = {{1, false}, {1, true}, {4, false}, {4, true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.typ * 10 + f.standzeit);
        Ereignisse e;
        e.add("A1", "Alpha, Anna", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 3);
        TDruckAuftrag auftrag;
        auftrag.DruckTyp = DruckTyp(f.typ);
        auftrag.Grid = e.fertig();
        auftrag.FormState = false;
        auftrag.Standzeitmodus = f.standzeit;
        auto r = createReport(auftrag);
        ASSERT_TRUE(r);
        auto *protokoll = dynamic_cast<TqrTaetigkeitsprotokollBasis *>(r.get());
        ASSERT_NE(protokoll, nullptr);
        EXPECT_EQ(dynamic_cast<TqrTaetigkeitsprotokollFahrzeug *>(r.get()) != nullptr, f.typ == 4);
        const std::array<QImage, 11> *bilder = &protokoll->GetBitmaps();
        EXPECT_EQ((*bilder)[0], Fahrerprotokoll::TaetigkeitsBild(0, f.standzeit));
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ((*bilder)[std::size_t(i)], Fahrerprotokoll::TaetigkeitsBild(i)) << i;
        ASSERT_FALSE((*bilder)[5].isNull());
        EXPECT_EQ((*bilder)[5] == Fahrerprotokoll::TaetigkeitsBild(5), f.typ == 1);
    }
}
