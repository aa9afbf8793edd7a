/*
 * Prints event rows as report lines grouped by VIN, closes each vehicle with a six-line sum block
 * and ends with a block over all vehicles. needData moves the state machine: state 0 fetches
 * events, state 1 steps through the vehicle sums, and the remaining state steps through the
 * totals. beforePrint then fills the detail band for that state and is also where a change of VIN
 * is noticed. Sums grow only while event lines are drawn, so a block must be printed before the
 * next vehicle's first line. InitReport has to come before SetAuswahl, which writes into the bands
 * it builds.
 */
#include "qr_TaetigkeitsprotokollFahrzeug.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

using namespace Fahrerprotokoll;

namespace {

// One table serves both the building and the filling of the title band, so the item names cannot
// drift apart. The number is the criterion's number in the selection; the order is that of the
// printed lines, which is why 17 stands between 6 and 7.
const std::vector<AuswahlZeile> &auswahlZeilen()
{
    static const std::vector<AuswahlZeile> zeilen = {
        {"laCaptionSortierung", "laAuswahlSortierung", 1},
        {"laCaptionKennzeichen", "laAuswahlKennzeichen", 4},
        {"laCaptionFEKennung", "laAuswahlFEKennung", 5},
        {"laCaptionSuchfeld", "laAuswahlSuchfeld", 6},
        {"laCaptionAuswahl", "laAuswahlAuswahl", 17},
        {"laCaptionGruppe1", "laAuswahlGruppe1", 7},
        {"laCaptionGruppe2", "laAuswahlGruppe2", 8},
        {"laCaptionGruppe3", "laAuswahlGruppe3", 9},
        {"laCaptionDatum", "laAuswahlDatum", 14},
        {"laCaptionMitKarten", "laAuswahlMitKarten", 15},
        {"laCaptionMitBeifahrer", "laAuswahlMitBeifahrer", 16},
    };
    return zeilen;
}

using Spalte = TqrTaetigkeitsprotokollBasis::Spalte;
using Kopf = TqrTaetigkeitsprotokollBasis::Kopf;

// Columns of the detail band (document units from the left margin).
const Spalte kSpalten[] = {
    {"laDatum", 2, 65, false},       {"laTag", 68, 22, false},
    {"laTyp", 110, 36, false},       {"laBeginn", 148, 40, true},
    {"laEnde", 190, 34, true},       {"laDauer", 226, 40, true},
    {"laGefKM", 268, 40, true},      {"laMitKarte", 312, 34, false},
    {"laBeifahrer", 348, 30, false}, {"laFahrername", 380, 156, false},
};
// Captions left empty for type and kilometres are written by reset. Some captions start elsewhere
// than their column but share its right edge: laHeaderBeginn ends at 154 + 34 = 188, as laBeginn
// does at 148 + 40.
const Kopf kKoepfe[] = {
    {"laHeaderDatum", "Datum", 2, 65}, {"laHeaderTag", "Tag", 68, 22},
    {"laHeaderTyp", "", 92, 60},       {"laHeaderBeginn", "Beginn", 154, 34},
    {"laHeaderEnde", "Ende", 190, 34}, {"laHeaderDauer", "Dauer", 226, 40},
    {"laHeaderGefKM", "", 268, 40},    {"laHeaderKarte", "Karte", 312, 30},
    {"laHeaderBeif", "Beif", 344, 30}, {"laHeaderFahrername", "Fahrername", 376, 160},
    {"laHeaderInfo", "", 540, 176},
};
// Must equal the size of Block: entries 0-4 are the activity kinds, entry 5 is the total, and the
// index is used unchecked.
constexpr int kBlockZeilen = 6;

} // namespace

void TqrTaetigkeitsprotokollFahrzeug::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Taetigkeitsprotokoll Fahrzeug  [04051]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Tätigkeitsprotokoll Fahrzeug");

    buildTitleBand(auswahlZeilen());

    // The vehicle and the column captions stand under the page header from page 2 on; page 1
    // holds the selection block alone.
    buildColumnBand(48);
    // The two value items start empty; kopfZeigen finds them by name and fills them with each
    // event line.
    qbSpalten->AddItem(QStringLiteral("laTitelRegNr"), QRectF(2, 2, 104, 16),
                       TranslateText("Land/Kennzeichen"), ReportFont(8));
    qbSpalten->AddItem(QStringLiteral("laRegNr"), QRectF(108, 2, 200, 16), {}, ReportFont(8, true));
    qbSpalten->AddItem(QStringLiteral("laTitelFEKennung"), QRectF(320, 2, 80, 16),
                       TranslateText("FE-Kennung"), ReportFont(8));
    qbSpalten->AddItem(QStringLiteral("laVIN"), QRectF(402, 2, 300, 16), {}, ReportFont(8, true));
    buildColumnHeaders(kKoepfe, 28);

    buildDetailBand(kSpalten, QRectF(380, 0, 336, 14));
}

void TqrTaetigkeitsprotokollFahrzeug::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    fillSelectionBand(*qbTitle, auswahlZeilen(), auswahl);
    // Uses the same condition as kopfZeigen, so that caption and value both switch to the search
    // field.
    if (auswahl.Unterabschnitt == 1)
        qbSpalten->Item(QStringLiteral("laTitelFEKennung"))->text = TranslateText("Suchfeld");
}

void TqrTaetigkeitsprotokollFahrzeug::reset()
{
    resetBasis();
    m_lastVehicle.clear();
    m_lastVehicleSet = false;
    m_fahrzeug = Block{};
    m_gesamt = Block{};
    // The column band exists only once it has been built, so a reset before that skips the
    // captions.
    if (qbSpalten) {
        qbSpalten->Item(QStringLiteral("laHeaderTyp"))->text = TranslateText("Typ");
        qbSpalten->Item(QStringLiteral("laHeaderGefKM"))->text = TranslateText("gef.KM");
        qbSpalten->Item(QStringLiteral("laHeaderInfo"))->text.clear();
    }
}

void TqrTaetigkeitsprotokollFahrzeug::weiter()
{
    ++m_index;
    NormalisiereTaetigkeit(m_index);
}

bool TqrTaetigkeitsprotokollFahrzeug::needData()
{
    switch (m_state) {
    case 0:
        m_newPagePending = false;
        if (nextEvent())
            return true;
        // The events are used up, but the last vehicle still lacks its sums, since no further VIN
        // change will trigger them.
        m_index = 0;
        m_state = 1;
        return true;
    case 1:
        m_newPagePending = false;
        weiter();
        if (m_index < kBlockZeilen)
            return true;
        m_fahrzeug = Block{};
        endOwnerBlock(2);
        return true;
    default:
        weiter();
        return m_index < kBlockZeilen;
    }
}

void TqrTaetigkeitsprotokollFahrzeug::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    // The state doubles as the block number: 1 selects the vehicle sums, any other value the
    // totals.
    if (m_state != 0) {
        summenZeile(m_state, m_index);
        return;
    }
    if (!m_event) {
        print = false;
        return;
    }
    const TObjUniEreignis &event = *m_event;
    // The first event only sets the grouping key; without this, a sum block would be printed ahead
    // of the first vehicle.
    if (!m_lastVehicleSet) {
        m_lastVehicle = event.VIN;
        m_lastVehicleSet = true;
        m_prevDate = false;
    }
    if (event.VIN == m_lastVehicle) {
        eventOrPlaceholder(print);
        return;
    }
    m_index = 0;
    m_state = 1;
    m_lastVehicle = event.VIN;
    m_prevDate = false;
    summenZeile(m_state, 0);
}

void TqrTaetigkeitsprotokollFahrzeug::DoOutput()
{
    // The line waiting for the next page shows its date (and the header its vehicle) there.
    m_prevDate = false;
    // Sum lines are redrawn from the block and index stored when they were last drawn, event lines
    // from m_event with refill set.
    if (m_zeile == Zeile::Ereignis && m_event)
        ereignisZeile(true);
    else if (m_zeile == Zeile::Summe)
        summenZeile(m_zeileBlock, m_zeileIndex);
}

// Called for event lines only, so the header keeps naming the old vehicle while its sums print,
// even though m_event already holds the next one.
void TqrTaetigkeitsprotokollFahrzeug::kopfZeigen(const TRecUniEreignis &event)
{
    qbSpalten->Item(QStringLiteral("laRegNr"))->text =
        GetNationText(event.RegLand) + QStringLiteral(" / ") + event.RegNr;
    qbSpalten->Item(QStringLiteral("laVIN"))->text =
        m_auswahl.Unterabschnitt == 1 ? event.Matchcode : event.VIN;
}

void TqrTaetigkeitsprotokollFahrzeug::ereignisZeile(bool refill)
{
    const TObjUniEreignis &event = *m_event;
    clearLabels();
    m_zeile = Zeile::Ereignis;
    kopfZeigen(event);
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    ereignisDatumUndSymbol(event);
    // An edited event shows its edited kind; addUp chooses the same way, so line and sum agree.
    const int kind = event.Bearbeitet != 0 ? event.TypEdit : event.Typ;
    set("laTyp", TaetigkeitKurztext(GetAnzeigeTaetigkeit(kind)));
    set("laBeginn", ZeitToStr(event.Beginn));
    set("laEnde", ZeitToStr(event.Ende));
    set("laDauer", DauerText(event.Dauer));
    set("laGefKM", QString::asprintf("%3.1f", double(event.KM)));
    // A GPS track knows no card, co-driver or driver; a chart disc is its own card column.
    if (event.Herkunft == 2)
        set("laMitKarte", TranslateText("SB"));
    else if (event.Herkunft != 13)
        set("laMitKarte", JaNeinText(event.KarteGesteckt != 0));
    if (event.Herkunft != 13) {
        set("laBeifahrer", JaNeinText(event.Beifahrer != 0));
        set("laFahrername", event.Name);
    }
    // The same event can be drawn twice, here and again through DoOutput, so adding it up depends
    // on this result instead of happening on every call.
    if (ereignisInfoUndEnde(event, refill))
        addUp(event);
}

void TqrTaetigkeitsprotokollFahrzeug::addUp(const TRecUniEreignis &event)
{
    int kind = event.Bearbeitet != 0 ? event.TypEdit : event.Typ;
    // Kinds outside 0-4 count as 4, which keeps the index valid and the total line equal to the
    // sum of the five kinds.
    if (kind < 0 || kind > 4)
        kind = 4;
    for (Block *sums : {&m_fahrzeug, &m_gesamt}) {
        // Each event goes into its kind and into entry 5 of both blocks. An event of kind 3
        // lasting 30 raises the count by 1 and the duration by 30 in entries 3 and 5.
        for (int i : {kind, kBlockZeilen - 1}) {
            TRecSumme &sum = (*sums)[std::size_t(i)];
            ++sum.Anzahl;
            sum.Dauer += event.Dauer;
        }
    }
}

void TqrTaetigkeitsprotokollFahrzeug::summenZeile(int blockNr, int index)
{
    // Every line of the block prints, also that of a kind without events.
    const TRecSumme &sum = (blockNr == 1 ? m_fahrzeug : m_gesamt)[std::size_t(index)];
    clearLabels();
    m_zeile = Zeile::Summe;
    // Remembered so that DoOutput can draw this same line again on the next page.
    m_zeileBlock = blockNr;
    m_zeileIndex = index;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    ReportItem &datum = *qbDetail->Item(QStringLiteral("laDatum"));
    // The block caption needs more room than the 65 units of the date column.
    datum.rect.setWidth(150);
    const bool last = index == kBlockZeilen - 1;
    if (index == 0) {
        datum.text = TranslateText(blockNr == 1 ? "Fahrzeugsumme" : "Gesamtsumme");
        qbDetail->FrameTop = true;
    } else {
        qbDetail->FrameTop = qbDetail->FrameBottom = last;
    }
    qbDetail->Height = 17;
    set("laBeginn", TranslateText("Anzahl"));
    set("laEnde", QString::number(sum.Anzahl));
    set("laDauer", DauerText(sum.Dauer));
    // The total line has no kind of its own, so it gets a caption but no picture.
    if (last) {
        set("laTyp", TranslateText("Sum"));
    } else {
        set("laTyp", TaetigkeitKurztext(GetAnzeigeTaetigkeit(index)));
        qbDetail->Item(QStringLiteral("laSymbol"))->image = m_bitmaps[std::size_t(index)];
    }
}
