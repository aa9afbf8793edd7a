// The daily printout of driver activities of a vehicle-unit download: a day of the sample
// download against the printout layout and the file's records, the five-event limit, no days.
#include "fo_AnzeigeFEFahrertaetigkeiten_logic.h"

#include "TestSupport.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Gives an empty model. The signature check is switched off here, before Beispiel loads any bytes,
// so the tests depend only on the records.
std::unique_ptr<TObjDTCO> Modell()
{
    auto m = std::make_unique<TObjDTCO>(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), QStringLiteral("/nonexistent")));
    m->SetSignaturPruefung(false);
    return m;
}

// Uses EXPECT because ASSERT needs a function that returns void. If the sample cannot be read, the
// failure is recorded and the model still comes back; the tests' own assertions on the days then
// stop them.
std::unique_ptr<TObjDTCO> Beispiel()
{
    auto m = Modell();
    QFile f(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(m->LoadFromBytes(f.readAll()));
    return m;
}

/** A row as "column-1 pictograms|text|label|column-2 pictograms". */
QStringList Listing(const FEPrintout &p)
{
    QStringList out;
    // Each row has exactly three separators from here, so a row with no content reads "|||" and a
    // separator row shows only its pictogram at the end.
    for (const FEPrintoutRow &r : p.Zeilen)
        out << r.Zellen[1].Bilder.join(QLatin1Char(',')) + QLatin1Char('|') + r.Zellen[2].Text +
                   QLatin1Char('|') + r.Zellen[3].Text + QLatin1Char('|') +
                   r.Zellen[2].Bilder.join(QLatin1Char(','));
    return out;
}

/** Whether `teil` stands in `ganz` as consecutive rows; prints the listing when not. */
::testing::AssertionResult Enthaelt(const QStringList &ganz, const QStringList &teil)
{
    // The sum stands on the left of the comparison so that a part longer than the whole never
    // enters the loop. With 81 rows and a part of 10, i runs from 0 to 71.
    for (qsizetype i = 0; i + teil.size() <= ganz.size(); ++i)
        if (ganz.mid(i, teil.size()) == teil)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing:\n"
                                         << teil.join(QLatin1Char('\n')).toStdString() << "\nin:\n"
                                         << ganz.join(QLatin1Char('\n')).toStdString();
}

// The pointer leads into the caller's vector and is valid only while that vector lives unchanged.
// An unknown date gives nullptr, so callers assert the result before using it.
const FEPrintoutDay *TagVon(const std::vector<FEPrintoutDay> &tage, const char *datum)
{
    for (const FEPrintoutDay &t : tage)
        if (t.Datum == QLatin1String(datum))
            return &t;
    return nullptr;
}

// Decodes UTF-8, for expected rows with umlauts.
QString R(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each block is compared as a run of consecutive rows, so a missing, extra or swapped row inside
// it fails. The row count at the end catches additions between the compared runs.
TEST(AnzeigeFEFahrertaetigkeiten, SampleDayFollowsThePrintoutLayout)
{
    auto m = Beispiel();
    const auto tage = FEPrintoutDays(*m);
    // One day per midnight record, 31 July to 29 August 2022; the odometer of 14 August.
    ASSERT_EQ(tage.size(), 30u);
    EXPECT_EQ(tage.front().Datum, QStringLiteral("31.07.2022"));
    EXPECT_EQ(tage.back().Datum, QStringLiteral("29.08.2022"));
    const FEPrintoutDay *tag = TagVon(tage, "14.08.2022");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->KMStand, QStringLiteral("     266 123 km"));
    // Qt counts weekdays from Monday = 1, so 7 is Sunday. The expected name comes from the default
    // locale, which keeps the test independent of the machine's language.
    EXPECT_EQ(tag->WoTag, QLocale().dayName(7, QLocale::ShortFormat)) << "a Sunday";

    const FEPrintout p = FEPrintoutRows(*m, *tag);
    const QStringList l = Listing(p);
    // The same card row recurs in blocks 3, 8 and 11.
    const QString karte = QStringLiteral("imFahrer,imKarte|E  /E51372045G0000 0 1||");
    // Blocks 1 to 5: date, printout type, the driver of the latest insertion, vehicle, unit.
    EXPECT_TRUE(
        Enthaelt(l, {QStringLiteral("imTagesdatum|14.08.2022||"), QStringLiteral("|||imTagesdatum"),
                     R("imTagesausdruckFahrerAusFE||Ausdruck Fahrertätigkeiten von der FE|"),
                     QStringLiteral("|||imFahrer"),
                     QStringLiteral("imFahrer|ORTEGA SANCHEZ JUAN JESUS|Fahrer|"), karte,
                     QStringLiteral("|||imFahrzeugkennung"),
                     QStringLiteral("imFahrzeugkennung|LZYTCTE60F1047099|Fahrzeugkennung|"),
                     QStringLiteral("|E 5104JNL||")}));
    // Bloecke maps a button name to the row where its block starts: row 0 is the date, row 1 the
    // separator that opens block 2. A block that was not printed has no key.
    EXPECT_EQ(p.Bloecke.value(QStringLiteral("sb1")), 0);
    EXPECT_EQ(p.Bloecke.value(QStringLiteral("sb2")), 1);
    EXPECT_FALSE(p.Bloecke.contains(QStringLiteral("sb3")));

    // Block 8, driver slot: the day opens without card, the card inserted at 14:53 and taken
    // out the next morning at 266,236 km (222 km), rest of an hour or more starred.
    const QString leer = QStringLiteral("imTeamLeer,imTeamLeer"),
                  stern = QStringLiteral("imTeamLeer,imRuhezeitStern");
    // Work runs from 14:39 to 14:57 but is split at the insertion at 14:53, so the minutes before
    // it count without card and those after it for the driver. The block 11 sums follow from these
    // rows: driving 4 + 1 = 5 minutes, work 14 minutes, rest 13h41 + 0h07 + 0h46 = 14h34, together
    // 14h53, which is the time of insertion.
    EXPECT_TRUE(
        Enthaelt(l, {R("||Fahrertätigkeiten Steckplatz Fahrer|imSlot1"),
                     QStringLiteral("imFahrer,imKarte|- - -|ohne Karte Steckplatz Fahrer|"),
                     QStringLiteral("imPause|00:00 13:41 13h41 ||") + stern,
                     QStringLiteral("imLenkzeit|13:41 13:45 00h04 ||") + leer,
                     QStringLiteral("imPause|13:45 13:52 00h07 ||") + leer,
                     QStringLiteral("imLenkzeit|13:52 13:53 00h01 ||") + leer,
                     QStringLiteral("imPause|13:53 14:39 00h46 ||") + leer,
                     QStringLiteral("imArbeitszeit|14:39 14:53 00h14 ||") + leer,
                     QStringLiteral("||Einstecken der Karte|"),
                     QStringLiteral("imFahrer|ORTEGA SANCHEZ JUAN JESUS||"), karte,
                     QStringLiteral("|05.03.2023||"), QStringLiteral("imLtzFahrzeug|E/5104JNL||"),
                     QStringLiteral("|12.08.2022 18:49||"), QStringLiteral("|||"),
                     QStringLiteral("|  266 014 km        M||"),
                     QStringLiteral("imArbeitszeit|14:53 14:57 00h04 ||") + leer}));
    // The last rest is cut at midnight: 17:16 to 24:00 is 6h44. The distance is withdrawal minus
    // insertion odometer, 266 236 - 266 014 = 222 km. With the card, 1h47 + 0h36 + 6h44 = 9h07
    // fill the rest of the day from 14:53.
    EXPECT_TRUE(
        Enthaelt(l, {QStringLiteral("imPause|17:16 00:00 06h44 ||") + stern,
                     QStringLiteral("|  266 236 km;    222 km|Entnahme der Karte|"),
                     R("||Fahrertätigkeiten Steckplatz 2. Fahrer|imSlot2"),
                     QStringLiteral("imFahrer,imKarte|- - -|ohne Karte Steckplatz 2. Fahrer|"),
                     QStringLiteral("imPause|00:00 13:41 13h41 ||") + stern,
                     QStringLiteral("imBereitschaft|13:41 13:45 00h04 ||") + leer}));

    // Block 11: sums without card per slot, then the card with its place and its sums.
    EXPECT_TRUE(Enthaelt(
        l, {QStringLiteral("imSlot1,imFahrerkarte|- - -|ohne Karte Steckplatz Fahrer|"),
            QStringLiteral("imLenkzeit|00h05              0 km||"),
            QStringLiteral("imArbeitszeit|00h14        00h00||imBereitschaft"),
            QStringLiteral("imPause|14h34||"),
            QStringLiteral("imSlot2,imFahrerkarte|- - -|ohne Karte Steckplatz 2. Fahrer|"),
            QStringLiteral("imArbeitszeit|00h00        02h42||imBereitschaft"),
            QStringLiteral("imPause|21h18||"), R("||Tageszusammenfassung für einen Fahrer|"),
            QStringLiteral("imFahrer|ORTEGA SANCHEZ||"), QStringLiteral("|JUAN JESUS||"), karte,
            QStringLiteral("imBeginnOrt|14:53 E    14||"), QStringLiteral("|  266 014 km||"),
            QStringLiteral("imLenkzeit|01h47            222 km||"),
            QStringLiteral("imArbeitszeit|00h36        00h00||imBereitschaft"),
            QStringLiteral("imPause|06h44||"), QStringLiteral("imTeam|00h00||")}));

    // Block 12: the one event of the day, driving without an appropriate card, 8 similar.
    EXPECT_TRUE(
        Enthaelt(l, {QStringLiteral("|||"),
                     QStringLiteral("imEreignis,imLenkzeit,imKarte|   (1) 14.08.2022 13:41||"),
                     QStringLiteral("imEreignis|004    (008)      00h01||"),
                     QStringLiteral("imKarte|- - -||")}));
    EXPECT_EQ(l.size(), 81); // 19 rows in blocks 1-7, 39 in block 8, 18 in block 11, 5 in 12/13
    EXPECT_TRUE(p.Bloecke.contains(QStringLiteral("sb12")));
    EXPECT_FALSE(p.Bloecke.contains(QStringLiteral("sb13")));
}

TEST(AnzeigeFEFahrertaetigkeiten, AtMostTheLastFiveEventsAndFaultsSortedByBegin)
{
    auto m = Modell();
    // The days are built from these midnight records, so without this header the events below
    // would have no day to be printed on.
    auto kopf = std::make_unique<TDTCO_Obj_Header_NullUhrDaten>();
    kopf->Datum = EncodeDateTime(2024, 3, 4);
    kopf->KmMitternacht = 1000;
    m->AddObjekt(std::move(kopf));
    // Seven records of the day in file order; the last five are kept, sorted by begin.
    const int stunden[] = {1, 2, 9, 3, 8, 5, 3};
    // Even numbers become events of type 7, odd ones faults of type 53. Zweck carries the index
    // and is printed in brackets, which shows in the listing which record a row came from.
    for (int i = 0; i < 7; ++i) {
        std::unique_ptr<TDTCO_Obj_StoerungBasis> e;
        if (i % 2 == 0)
            e = std::make_unique<TDTCO_Obj_Ereignis>();
        else
            e = std::make_unique<TDTCO_Obj_Stoerung>();
        e->Typ = i % 2 == 0 ? 7 : 53;
        e->Zweck = i;
        e->Beginn = EncodeDateTime(2024, 3, 4, stunden[i], 0);
        // Times are fractions of a day, so 1.5 / 24 is one and a half hours.
        e->Ende = e->Beginn + 1.5 / 24;
        m->AddObjekt(std::move(e));
    }
    const auto tage = FEPrintoutDays(*m);
    ASSERT_EQ(tage.size(), 1u);
    const QStringList l = Listing(FEPrintoutRows(*m, tage[0]));
    QStringList typen;
    // The space after the date picks the rows with a time; the date row of block 1 has a bar there
    // and is left out.
    for (const QString &z : l)
        if (z.contains(QLatin1String("04.03.2024 ")))
            typen << z.section(QLatin1Char('|'), 0, 1);
    // Records 0 and 1 drop out. Records 2 to 6 begin at 9, 3, 8, 5 and 3 o'clock; of the two at
    // 03:00, event 6 comes before fault 3.
    EXPECT_EQ(
        typen,
        (QStringList{QStringLiteral("imGeschwindigkeitsueberschreitung|   (6) 04.03.2024 03:00"),
                     QStringLiteral("imStoerung,imSensor|   (3) 04.03.2024 03:00"),
                     QStringLiteral("imStoerung,imSensor|   (5) 04.03.2024 05:00"),
                     QStringLiteral("imGeschwindigkeitsueberschreitung|   (4) 04.03.2024 08:00"),
                     QStringLiteral("imGeschwindigkeitsueberschreitung|   (2) 04.03.2024 09:00")}));
    // No card in any record: one "- - -" card row each; the fault's duration row.
    EXPECT_EQ(l.count(QStringLiteral("imKarte|- - -||")), 5);
    // The type is padded to three digits. The place where the sample day shows "(008)" stays
    // blank, as no number of similar events is set here.
    EXPECT_TRUE(l.contains(QStringLiteral("imStoerung|053               01h30||")));
}

// Without a midnight record the list is empty; no placeholder day is made up.
TEST(AnzeigeFEFahrertaetigkeiten, NoDayRecordsGiveNoDays)
{
    auto m = Modell();
    EXPECT_TRUE(FEPrintoutDays(*m).empty());
}

// The window over the held download: no vehicle-unit object, no window; the days with the last
// one picked; a picked day fills the grid and its block buttons.
#include "c1030c.h"
#include "fo_AnzeigeFEFahrertaetigkeiten.h"
#include "un_DTGDaten.h"

#include <QComboBox>
#include <QDir>
#include <QToolButton>

TEST(AnzeigeFEFahrertaetigkeiten, WindowShowsTheBlocksOfThePickedDay)
{
    {
        // The inner scope ends this window and its data before the real case begins.
        TDTGDaten leer;
        leer.DTCO.reset();
        TfoAnzeigeFEFahrertaetigkeiten w(WindowSession{}, &leer);
        EXPECT_EQ(w.Execute(), 0) << "no vehicle-unit object";
        EXPECT_FALSE(w.isVisible());
    }
    // Declared before the window, which keeps a pointer to it, so it is destroyed after the
    // window.
    TDTGDaten daten;
    // release hands the model over to the DTCO holder; no second owner remains.
    daten.DTCO.reset(Beispiel().release());
    TfoAnzeigeFEFahrertaetigkeiten w(WindowSession{}, &daten);
    // Called directly instead of Execute, so the controls can be checked before the window is
    // shown.
    ASSERT_TRUE(w.Vorbereiten());
    auto *tage = w.findChild<QComboBox *>(QStringLiteral("edTage"));
    ASSERT_TRUE(tage);
    EXPECT_EQ(tage->count(), 30);
    // The last of 30 entries, counted from 0.
    EXPECT_EQ(tage->currentIndex(), 29);
    auto *sb8 = w.findChild<QToolButton *>(QStringLiteral("sb8"));
    ASSERT_TRUE(sb8);
    EXPECT_FALSE(sb8->isEnabled()) << "nothing built before a day is picked";
    EXPECT_EQ(w.Grid().RowCount(), 1);

    // Matches by the start of the entry, so text after the date does not matter. The change
    // handler is then called explicitly to build the printout for the new index.
    tage->setCurrentIndex(tage->findText(QStringLiteral("14.08.2022"), Qt::MatchStartsWith));
    w.edTageChange();
    EXPECT_EQ(w.Grid().RowCount(), 81);
    // GetCell takes the column first, then the row: this is the date in row 0, the next check its
    // pictogram in column 1.
    EXPECT_EQ(w.Grid().GetCell(2, 0)->Text, QStringLiteral("14.08.2022"));
    EXPECT_NE(w.Grid().GetCell(1, 0)->Graphic, nullptr);
    ASSERT_TRUE(sb8->isEnabled());
    // The button's tag holds the first row of its block, where column 3 carries the heading
    // checked next.
    const int row = sb8->property("tag").toInt();
    EXPECT_EQ(w.Grid().GetCell(3, row)->Text, QString::fromUtf8("Fahrertätigkeiten"));
    // The handler is shared by the block buttons and goes by the button passed in: called with
    // sb8, it moves the grid to the start of block 8.
    w.sb1Click(sb8);
    EXPECT_EQ(w.Grid().Row(), row);
    // Blocks 3 and 13 were not printed for this day, so their buttons have no row to jump to.
    EXPECT_FALSE(w.findChild<QToolButton *>(QStringLiteral("sb3"))->isEnabled());
    EXPECT_FALSE(w.findChild<QToolButton *>(QStringLiteral("sb13"))->isEnabled());
    w.show();
    // Leaves a picture of the window in the temporary directory for viewing; no check depends on
    // it.
    w.grab().save(QDir::temp().filePath(QStringLiteral("fe_fahrertaetigkeiten.png")));
}
