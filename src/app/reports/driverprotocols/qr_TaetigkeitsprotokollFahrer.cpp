/*
 * Prints driver activity events line by line, with sum blocks per week, driver and whole print.
 * The base class holds the bands, the grid position and the parts of an event line shared with
 * other protocols; the driver class decides what each band shows. needData advances m_state (0
 * events, 1 week, 2 driver, 3 total) and m_index within a sum block, then beforePrint fills the
 * band. A change of week or driver is found in beforePrint while its event is already loaded, so
 * that event waits until the sum block is done. DoOutput refills the current line without summing
 * again.
 */
#include "qr_TaetigkeitsprotokollFahrer.h"

#include "activitycode.h"
#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    static const std::vector<AuswahlZeile> zeilen = FahrerGruppenAuswahlZeilen({
        {"laCaptionWochensumme", "laAuswahlWochensumme", 18},
    });
    return zeilen;
}

using Spalte = TqrTaetigkeitsprotokollBasis::Spalte;
using Kopf = TqrTaetigkeitsprotokollBasis::Kopf;

// Columns of the detail band (document units from the left margin).
const Spalte kSpalten[] = {
    {"laDatum", 2, 65, false},         {"laTag", 68, 22, false},
    {"laTyp", 110, 42, false},         {"laBeginn", 154, 34, true},
    {"laEnde", 190, 34, true},         {"laDauer", 226, 40, true},
    {"laTeam", 270, 28, false},        {"laGefKM", 300, 40, true},
    {"laKennzeichen", 344, 96, false}, {"laAbgleich", 442, 64, false},
    {"laHerkunft", 508, 30, false},
};
// Some captions span two labels: laHeaderTyp runs from 92 to 152 over the symbol and laTyp,
// laHeaderAbgleich from 442 to 538 over laAbgleich and laHerkunft. The team and distance captions
// are empty here; reset and InitReport fill them.
const Kopf kKoepfe[] = {
    {"laHeaderDatum", "Datum", 2, 65},
    {"laHeaderTag", "Tag", 68, 22},
    {"laHeaderTyp", "Typ", 92, 60},
    {"laHeaderBeginn", "Beginn", 154, 34},
    {"laHeaderEnde", "Ende", 190, 34},
    {"laHeaderDauer", "Dauer", 226, 40},
    {"laHeaderTeam", "", 270, 28},
    {"laHeaderGefKM", "", 300, 40},
    {"laHeaderKennzeichen", "Kennzeichen", 344, 96},
    {"laHeaderAbgleich", "C/M/CR Hk", 442, 96},
    {"laHeaderInfo", "", 540, 176},
};

// The symbol and the info text of the detail band, the same in both activity protocols.
constexpr double kSymbolLeft = 92, kSymbolSize = 16;
constexpr double kInfoLeft = 540, kInfoWidth = 176;

} // namespace

// Counts up before reading, and m_row starts at 0, so row 0 is skipped: with 5 rows, rows 1 to 4
// are read. A row without an event object still returns true; beforePrint then suppresses its
// band.
bool TqrTaetigkeitsprotokollBasis::nextEvent()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    ++m_row;
    m_event = m_row < rows ? m_grid->RowObject<TObjUniEreignis>(m_row) : nullptr;
    return m_row < rows;
}

void TqrTaetigkeitsprotokollBasis::startBand(ReportBand &band)
{
    clearLabels();
    ++m_bands;
    // The first band is white, the second grey. Bands that end up not printed count too, so two
    // printed neighbours can have the same colour.
    band.Color = m_bands % 2 ? QColor(Qt::white) : GetGrauFarbe();
    m_zeile = Zeile::Keine;
}

void TqrTaetigkeitsprotokollBasis::eventOrPlaceholder(bool &print)
{
    ereignisZeile(false);
    if (!m_newPagePending)
        return;
    print = false;
    Engine().NewPage();
    m_newPagePending = false;
    // ereignisZeile has just noted this day as shown although nothing was printed. Without the
    // reset, the event's real line would come out without its date.
    m_prevDate = false;
}

void TqrTaetigkeitsprotokollBasis::endOwnerBlock(int next)
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    m_newPagePending = true;
    if (m_row < rows) {
        m_state = 0;
        // nextEvent counts up first, so stepping back makes it deliver the same row again. It also
        // keeps the placeholder out of the sums: if row 5 opens the new owner, rows up to 4 are
        // summed, the placeholder runs with m_row 4 and adds nothing, and the second fetch of row
        // 5 is counted.
        --m_row;
    } else {
        m_state = next;
        m_index = 0;
    }
    m_prevDate = false;
}

void TqrTaetigkeitsprotokollBasis::buildTitleBand(const std::vector<AuswahlZeile> &zeilen)
{
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 20);
    buildSelectionBand(*qbTitle, zeilen);
    qbTitle->AfterPrint = [this](ReportBand &) { Engine().NewPage(); };
}

void TqrTaetigkeitsprotokollBasis::buildColumnBand(double hoehe)
{
    qbSpalten = Engine().AddBand(QStringLiteral("qbSpalten"), ReportBand::ColumnHeader, hoehe);
    qbSpalten->FrameBottom = true;
    qbSpalten->BeforePrint = [this](ReportBand &, bool &print) {
        print = Engine().PageNumber() > 1;
    };
}

void TqrTaetigkeitsprotokollBasis::buildColumnHeaders(std::span<const Kopf> koepfe, double y)
{
    for (const Kopf &kopf : koepfe)
        qbSpalten->AddItem(QString::fromLatin1(kopf.name), QRectF(kopf.left, y, kopf.width, 16),
                           kopf.text[0] ? TranslateText(kopf.text) : QString(),
                           ReportFont(8, true));
}

void TqrTaetigkeitsprotokollBasis::buildDetailBand(std::span<const Spalte> spalten,
                                                   const QRectF &bemerkung)
{
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 17);
    for (const Spalte &spalte : spalten) {
        ReportItem &item =
            qbDetail->AddItem(QString::fromLatin1(spalte.name),
                              QRectF(spalte.left, 1, spalte.width, 15), {}, ReportFont(8));
        item.alignment = (spalte.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    qbDetail->AddItem(QStringLiteral("laSymbol"), QRectF(kSymbolLeft, 0, kSymbolSize, kSymbolSize),
                      {}, ReportFont(8));
    qbDetail
        ->AddItem(QStringLiteral("laInfo"), QRectF(kInfoLeft, 1, kInfoWidth, 15), {}, ReportFont(7))
        .alignment = Qt::AlignLeft | Qt::AlignTop;
    qbDetail->AddItem(QStringLiteral("laBemerkung"), bemerkung, {}, ReportFont(7)).alignment =
        Qt::AlignLeft | Qt::AlignTop;
    m_designHeight = qbDetail->Height;

    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] { return needData(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { beforePrint(band, print); };
    // For the driver protocol, reset writes the laHeaderTeam caption, so the column captions must
    // be built before the detail band.
    reset();
}

void TqrTaetigkeitsprotokollBasis::FreeResources()
{
    for (QImage &bitmap : m_bitmaps)
        bitmap = QImage();
}

// Keeps just the pointer, so the grid must outlive its use here. The reset drops the row position
// and the event pointer taken from the previous grid.
void TqrTaetigkeitsprotokollBasis::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    reset();
}

// Writes into the title band, so InitReport must have run.
void TqrTaetigkeitsprotokollBasis::SetZeitdarstellung(int modus)
{
    m_zeit = modus;
    qbTitle->Item(QStringLiteral("laZeitdarstellung"))->text = ZeitdarstellungText(modus);
}

void TqrTaetigkeitsprotokollBasis::resetBasis()
{
    m_row = 0;
    m_event = nullptr;
    m_lastSummed = -1;
    m_newPagePending = false;
    m_prev = TRecUniEreignis{};
    m_prevDate = false;
    m_state = 0;
    m_index = 0;
    m_bands = 0;
    m_zeile = Zeile::Keine;
}

void TqrTaetigkeitsprotokollBasis::clearLabels()
{
    for (ReportItem &item : qbDetail->Items()) {
        item.text.clear();
        item.image = QImage();
    }
    // Sum lines widen this label to 150 for their caption; event lines need the 65 units back, as
    // laTag starts at 68.
    qbDetail->Item(QStringLiteral("laDatum"))->rect.setWidth(65);
    qbDetail->FrameTop = qbDetail->FrameBottom = false;
}

void TqrTaetigkeitsprotokollBasis::ereignisDatumUndSymbol(const TRecUniEreignis &event)
{
    // The date appears once per day. Clearing m_prevDate forces it out again, as is done after sum
    // blocks and on a new page.
    if (!m_prevDate || DateOnly(m_prev.Datum) != DateOnly(event.Datum)) {
        qbDetail->Item(QStringLiteral("laDatum"))->text = DatumToStr(event.Datum);
        qbDetail->Item(QStringLiteral("laTag"))->text = TagKurz(event.Datum);
    }
    if (m_grid) {
        if (const THColumnInfo *cell = m_grid->FindCell(SymbolSpalte, m_row)) {
            if (cell->Graphic)
                qbDetail->Item(QStringLiteral("laSymbol"))->image = *cell->Graphic;
        }
    }
}

bool TqrTaetigkeitsprotokollBasis::ereignisInfoUndEnde(const TRecUniEreignis &event, bool refill)
{
    ReportItem &info = *qbDetail->Item(QStringLiteral("laInfo"));
    // The symbol's 16 units are the least height, so a correction starts below the symbol even
    // when the info text is shorter. An info text 24 high with a correction 12 high puts the
    // correction at 24 and makes the band 36 high.
    double h = std::max(SetMemoText(info, event.Text1), kSymbolSize);
    ReportItem &bemerkung = *qbDetail->Item(QStringLiteral("laBemerkung"));
    if (event.Bearbeitet != 0 && !event.Bemerkung.isEmpty()) {
        bemerkung.rect.moveTop(h);
        h += SetMemoText(bemerkung, event.Bemerkung);
    } else {
        bemerkung.text.clear();
        bemerkung.rect.moveTop(0);
    }
    qbDetail->Height = std::max(m_designHeight, std::ceil(h));
    // m_lastSummed is the highest row already counted. A row that comes up twice, as placeholder
    // or as refill, therefore enters the sums once.
    const bool summieren = !refill && m_row > m_lastSummed;
    if (summieren)
        m_lastSummed = m_row;
    m_prev = event;
    m_prevDate = true;
    return summieren;
}

// Codes outside 1 to 13, such as 0, give "n/a".
QString HerkunftKurztext(int quelle)
{
    const char *text = "n/a";
    if (quelle == 1 || quelle == 2)
        text = "SB";
    else if ((quelle >= 3 && quelle <= 8) || quelle == 12)
        text = "DTG";
    else if (quelle == 9)
        text = "Man";
    else if (quelle == 10)
        text = "VS";
    else if (quelle == 11)
        text = "24h";
    else if (quelle == 13)
        text = "GPS";
    return TranslateText(QString::fromLatin1(text));
}

void TqrTaetigkeitsprotokollFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Tätigkeitsprotokoll Fahrer [04031]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Tätigkeitsprotokoll Fahrer");

    buildTitleBand(auswahlZeilen());

    // The driver's name and the column captions stand under the page header from page 2 on;
    // page 1 holds the selection block alone.
    buildColumnBand(43);
    qbSpalten->AddItem(QStringLiteral("laCaptionName"), QRectF(2, 2, 70, 16), TranslateText("Name"),
                       ReportFont(8));
    qbSpalten->AddItem(QStringLiteral("laName"), QRectF(74, 2, 300, 16), {}, ReportFont(8, true));
    qbSpalten->AddItem(QStringLiteral("laCaptionKartennummer"), QRectF(420, 2, 80, 16),
                       TranslateText("Kartennummer"), ReportFont(8));
    qbSpalten->AddItem(QStringLiteral("laKartennummer"), QRectF(502, 2, 200, 16), {},
                       ReportFont(8, true));
    buildColumnHeaders(kKoepfe, 24);
    qbSpalten->Item(QStringLiteral("laHeaderGefKM"))->text = TranslateText("gef.KM");

    // buildDetailBand comes last because its closing reset needs the finished column header.
    buildDetailBand(kSpalten, QRectF(344, 0, 370, 14));
}

void TqrTaetigkeitsprotokollFahrer::OhneAuswahlblock()
{
    const ReportItem *zeit = qbTitle->Item(QStringLiteral("laZeitdarstellung"));
    if (!zeit)
        return;
    // A copy is needed: assign replaces the items, among them the one zeit points to.
    const ReportItem behalten = *zeit;
    qbTitle->Items().assign(1, behalten);
    qbTitle->Height = behalten.rect.height() + 2 * behalten.rect.top();
}

void TqrTaetigkeitsprotokollFahrer::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    fillSelectionBand(*qbTitle, auswahlZeilen(), auswahl);
}

TqrTaetigkeitsprotokollFahrer::Block &TqrTaetigkeitsprotokollFahrer::block(int state)
{
    // Any state other than 1 or 2 gives the grand total.
    return state == 1 ? m_woche : state == 2 ? m_fahrer : m_gesamt;
}

void TqrTaetigkeitsprotokollFahrer::reset()
{
    resetBasis();
    m_lineAbove = false;
    m_lastCard.clear();
    m_lastWeek = 0;
    m_woche = Block{};
    m_fahrer = Block{};
    m_gesamt = Block{};
    m_firstLine = false;
    // SetGrid can call this before InitReport, when the band does not exist yet.
    if (qbSpalten)
        qbSpalten->Item(QStringLiteral("laHeaderTeam"))->text = TranslateText("Team");
}

bool TqrTaetigkeitsprotokollFahrer::needData()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    auto weiter = [this] {
        do {
            ++m_index;
        } while (Standzeitmodus && (m_index == 1 || m_index == 2 || m_index == 4));
    };
    switch (m_state) {
    case 0:
        m_newPagePending = false;
        if (nextEvent())
            return true;
        m_index = 0;
        m_firstLine = true;
        // The rows are used up. The last week or driver is still open, since no later event closes
        // it.
        m_state = m_auswahl.Abschnitt == 1 ? 1 : 2;
        return true;
    case 1:
        weiter();
        if (m_index < 16)
            return true;
        m_woche = Block{};
        // The week changed but the driver did not. m_row stays put, because the event that
        // triggered the block is still loaded and the next band prints it.
        if (m_row < rows && m_event && m_event->Kartennummer == m_lastCard) {
            m_state = 0;
        } else {
            m_state = 2;
            m_index = 0;
            m_firstLine = true;
            // The empty card makes beforePrint take over the card of the next event instead of
            // seeing another change of driver.
            m_lastCard.clear();
        }
        m_prevDate = false;
        return true;
    case 2:
        weiter();
        if (m_index < 16)
            return true;
        m_fahrer = Block{};
        // m_fahrer is emptied just before this, so the next driver starts at zero; m_gesamt keeps
        // running to the end.
        endOwnerBlock(3);
        if (m_state == 3)
            m_firstLine = true;
        return true;
    default:
        weiter();
        return m_index < 16;
    }
}

void TqrTaetigkeitsprotokollFahrer::startBlock(int state)
{
    m_index = 0;
    m_firstLine = true;
    m_state = state;
}

void TqrTaetigkeitsprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    if (m_state != 0) {
        const bool first = m_firstLine;
        print = summenZeile(m_state, m_index, first, false);
        return;
    }
    if (!m_event) {
        print = false;
        return;
    }
    const TObjUniEreignis &event = *m_event;
    const int week = WocheVon(event.Datum).Schluessel();
    if (m_lastCard.isEmpty()) {
        m_lastCard = event.Kartennummer;
        m_prevDate = false;
        if (m_lastWeek == 0)
            m_lastWeek = week;
    }
    if (event.Kartennummer == m_lastCard) {
        if (week == m_lastWeek || m_auswahl.Abschnitt != 1) {
            eventOrPlaceholder(print);
            return;
        }
        startBlock(1);
    } else if (m_auswahl.Abschnitt == 1) {
        startBlock(1);
    } else {
        startBlock(2);
        // Without week sums the new card is noted at once. With them the old card must stay, as
        // needData compares against it after the week block to tell a new week from a new driver.
        m_lastCard = event.Kartennummer;
    }
    // Noted before the block prints, so that the waiting event matches its own week afterwards and
    // does not start another block.
    m_lastWeek = week;
    m_prevDate = false;
    print = summenZeile(m_state, 0, true, false);
}

void TqrTaetigkeitsprotokollFahrer::DoOutput()
{
    // The line waiting for the next page shows its date (and the header its driver) there.
    m_prevDate = false;
    if (m_zeile == Zeile::Ereignis && m_event)
        ereignisZeile(true);
    else if (m_zeile == Zeile::Summe)
        summenZeile(m_zeileBlock, m_zeileIndex, m_zeileFirst, true);
}

void TqrTaetigkeitsprotokollFahrer::ereignisZeile(bool refill)
{
    const TObjUniEreignis &event = *m_event;
    // Needed here as well as in startBand, because a refill from DoOutput does not pass through
    // startBand.
    clearLabels();
    m_zeile = Zeile::Ereignis;
    if (!refill) {
        // m_lineAbove is used up by the first event after a week's total; the copy lets a refill
        // on the next page draw the same line.
        m_zeileLinie = m_lineAbove;
        m_lineAbove = false;
    }
    qbDetail->FrameTop = m_zeileLinie;
    qbSpalten->Item(QStringLiteral("laName"))->text = event.Name;
    qbSpalten->Item(QStringLiteral("laKartennummer"))->text = event.Kartennummer;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    ereignisDatumUndSymbol(event);
    if (event.Typ == ActivityCode::OtherTime) {
        set("laTyp", event.TypText);
    } else {
        // addUp picks the kind the same way, so a corrected event is shown and summed under its
        // corrected kind.
        const int kind = event.Bearbeitet != 0 ? event.TypEdit : event.Typ;
        set("laTyp", TaetigkeitKurztext(GetAnzeigeTaetigkeit(kind)));
    }
    set("laBeginn", ZeitToStr(event.Beginn));
    set("laEnde", ZeitToStr(event.Ende));
    set("laDauer", DauerText(event.Dauer));
    set("laTeam", JaNeinText(event.Team != 0));
    // Source 13 shows the distance with one decimal and no registration; the other sources show
    // the registration and no distance.
    if (event.Herkunft == 13)
        set("laGefKM", QString::asprintf("%3.1f", double(event.KM)));
    else
        set("laKennzeichen", event.Uebernahmetext);
    // The last two counters are swapped in print: values 5, 7, 2 appear as "5/2/7".
    if (event.Herkunft >= 3 && event.Herkunft != 9)
        set("laAbgleich", QStringLiteral("%1/%2/%3")
                              .arg(event.Zaehler[0])
                              .arg(event.Zaehler[2])
                              .arg(event.Zaehler[1]));
    set("laHerkunft", HerkunftKurztext(event.Herkunft));
    if (ereignisInfoUndEnde(event, refill))
        addUp(event);
}

// Adds the event to its kind and to entry 15, the total line, in all three blocks. An event of
// kind 3 lasting one hour raises entries 3 and 15 by one hour each. Text and Tag keep the values
// of the latest event.
void TqrTaetigkeitsprotokollFahrer::addUp(const TRecUniEreignis &event)
{
    int kind = event.Bearbeitet != 0 ? event.TypEdit : event.Typ;
    // Unknown kinds go to entry 4. The limit of 14 also keeps a kind of 15 from counting twice in
    // the total line.
    if (kind < 0 || kind > 14)
        kind = 4;
    for (Block *sums : {&m_woche, &m_fahrer, &m_gesamt}) {
        for (int i : {kind, 15}) {
            TRecSumme &sum = (*sums)[std::size_t(i)];
            ++sum.Anzahl;
            sum.Dauer = AddTimes(event.Dauer, sum.Dauer);
            sum.Text = event.TypText;
            sum.Tag = event.Datum;
        }
    }
}

bool TqrTaetigkeitsprotokollFahrer::summenZeile(int blockNr, int index, bool first, bool refill)
{
    if (index < 0 || index > 15)
        return false;
    const TRecSumme &sum = block(blockNr)[std::size_t(index)];
    // Kinds without events give no line. m_firstLine stays set then, so the block's caption moves
    // to the first line that does print: with nothing in entry 0, "Fahrersumme" stands beside
    // entry 1.
    if (sum.Anzahl == 0)
        return false;
    clearLabels();
    m_zeile = Zeile::Summe;
    m_zeileBlock = blockNr;
    m_zeileIndex = index;
    m_zeileFirst = first;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    ReportItem &datum = *qbDetail->Item(QStringLiteral("laDatum"));
    datum.rect.setWidth(150);
    if (first) {
        datum.text = TranslateText(blockNr == 1   ? "Wochensumme"
                                   : blockNr == 2 ? "Fahrersumme"
                                                  : "Gesamtsumme");
        if (!refill)
            m_firstLine = false;
    }
    // A line above the first entry and lines around the total set the block off from the events.
    qbDetail->FrameTop = first || index == 15;
    qbDetail->FrameBottom = index == 15;
    qbDetail->Height = 17;
    set("laBeginn", TranslateText("Anzahl"));
    set("laEnde", QString::number(sum.Anzahl));
    set("laDauer", DauerText(sum.Dauer));
    ReportItem &symbol = *qbDetail->Item(QStringLiteral("laSymbol"));
    // Entries 0 to 4 have their own short text and picture. Entries 5 to 14 share picture 5 and
    // show the text of the last event added, and entry 15 has no picture.
    if (index <= 4) {
        set("laTyp", TaetigkeitKurztext(GetAnzeigeTaetigkeit(index)));
        symbol.image = m_bitmaps[std::size_t(index)];
    } else if (index == 15) {
        set("laTyp", TranslateText("Sum"));
        if (blockNr == 1) {
            // Tag is the day of the last event summed, so the label names the week just closed and
            // not that of the waiting event.
            const IsoWoche woche = WocheVon(sum.Tag);
            datum.text = QStringLiteral("%1 %2/%3")
                             .arg(TranslateText("Woche"))
                             .arg(woche.woche)
                             .arg(woche.jahr);
            // The next event line is to be drawn with a line above it.
            if (!refill)
                m_lineAbove = true;
        }
    } else {
        set("laTyp", sum.Text);
        symbol.image = m_bitmaps[5];
    }
    return true;
}
