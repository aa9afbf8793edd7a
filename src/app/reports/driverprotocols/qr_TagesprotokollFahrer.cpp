/*
 * Prints day values from a grid as report lines with subtotals: a table of columns is fitted to
 * the page, then the grid is walked row by row and each printed line reuses one detail band. The
 * base class holds the walk (row, current value, stripe count, row last summed), and the day
 * protocol adds a small state machine on top. The engine calls needData to choose the next line
 * and beforePrint to fill it; both share m_state and m_printed. A row that opens a new week or
 * driver is held back until the sum lines before it are out. InitReport must run before SetGrid,
 * SetAuswahl and SetZeitdarstellung, because these use the bands it creates.
 */
#include "qr_TagesprotokollFahrer.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    // Built on the first call and shared from then on. InitReport lays out the selection block
    // from this list and SetAuswahl fills it from the same one, so both see the same lines.
    static const std::vector<AuswahlZeile> zeilen = FahrerGruppenAuswahlZeilen({
        {"laCaptionWochensumme", "laAuswahlWochensumme", 18},
    });
    return zeilen;
}

// One column of the table. The name is also the name of its item in the detail band, and a null
// kopf means that a picture stands over the column instead of a caption.
struct Spalte
{
    const char *name;
    const char *kopf;
    double width; // the designed width, the least the column gets
    bool rechts;
    double gap; // space before the column
};

// The order counts: ColumnPlaces takes the first entry for the name column that gives way, and the
// entries without a caption take the pictures of kSymbole one after the other. The designed widths
// add up to 656 and the gaps to 48, so the design needs 704.
const Spalte kSpalten[] = {
    // The card number, the date and the weekday are texts side by side: a blank's room or more
    // apart, so that no two of them read as one.
    {"laName", "Name", 118, false, 2},  {"laKartennummer", "Kartennummer", 92, false, 4},
    {"laDatum", "Datum", 52, false, 8}, {"laTag", "Tag", 20, false, 6},
    {"laBeginn", "Beg", 32, true, 6},   {"laEnde", "Ende", 32, true, 2},
    {"laDauer", "Dauer", 38, true, 2},  {"laRZ", nullptr, 38, true, 4},
    {"laBE", nullptr, 38, true, 2},     {"laAR", nullptr, 38, true, 2},
    {"laLZ", nullptr, 38, true, 2},     {"laUNB", nullptr, 38, true, 2},
    {"laSZ", nullptr, 38, true, 2},     {"laSumme", "Summe", 44, true, 4},
};
constexpr double kIconWidth = 16;
const char *const kSymbole[] = {"laSymbolRZ", "laSymbolBE",  "laSymbolAR",
                                "laSymbolLZ", "laSymbolUnb", "laSymbolSZ"};
// Lower limit for the name column; a week text or a name's word that needs more raises it in
// ColumnPlaces.
constexpr double kNarrowestName = 60;

/** The widest text of a week sum line in the name column ("Woche 53/2088"). */
QString WidestWeekText()
{
    return QStringLiteral("%1 53/2088").arg(TranslateText("Woche"));
}

/** The widest text a column shows: its caption and the longest values it prints. */
QStringList WidestTexts(const Spalte &s)
{
    // The name column matches no branch and yields an empty list: its longest name does not count
    // here, since names may wrap.
    const QString name = QString::fromLatin1(s.name);
    QStringList texts;
    if (name == QLatin1String("laKartennummer")) {
        // A card number has 16 characters (Regulation (EEC) 3821/85 Annex IB, CardNumber).
        texts << QStringLiteral("DF00000000000000") << TranslateText("Wochensumme")
              << TranslateText("Fahrersumme") << TranslateText("Gesamtsumme");
    } else if (name == QLatin1String("laDatum")) {
        texts << DatumToStr(EncodeDateTime(2088, 12, 28));
    } else if (name == QLatin1String("laTag")) {
        for (int d = 0; d < 7; ++d) // 3 to 9 January 2000 are Monday to Sunday
            texts << TagKurz(EncodeDateTime(2000, 1, 3 + d));
    } else if (name == QLatin1String("laBeginn") || name == QLatin1String("laEnde")) {
        texts << ZeitToStr(EncodeDateTime(2000, 1, 3, 23, 58));
    } else if (name == QLatin1String("laSumme")) {
        texts << QStringLiteral("9999:59");
    } else if (name != QLatin1String("laName")) {
        texts << QStringLiteral("999:59"); // sums of a week or a driver over many days
    }
    return texts;
}

/** The widest word of the names a grid's rows print: a name is wrapped at its blanks only. */
double WidestNameWord(const THStringGrid *grid, const QFontMetricsF &metrics)
{
    double widest = 0;
    // InitReport places the columns even when no grid is set yet; the width of 0 then leaves the
    // other limits to decide.
    if (!grid)
        return widest;
    // Row 0 is the header, and rows without a day value have no name to measure.
    for (int r = 1; r < grid->RowCount(); ++r) {
        const auto *wert = grid->RowObject<TObjFahrerTageswert>(r);
        if (!wert)
            continue;
        for (const QString &word : wert->Rec.Name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, std::ceil(metrics.horizontalAdvance(word)) + 2);
    }
    return widest;
}

/**
 * The columns' places: each at least as wide as its design, its caption and its widest value
 * in the report fonts, so that nothing is cut. Where the page lacks room, the name column
 * gives way, down to the width of a week sum's text and of the widest word of a name (a
 * longer name wraps onto further lines of its band), then the gaps between the columns.
 */
std::vector<QRectF> ColumnPlaces(double printWidth, double widestNameWord)
{
    const QFontMetricsF valueMetrics(ReportFont(8), ReportMetricsDevice());
    const QFontMetricsF captionMetrics(ReportFont(8, true), ReportMetricsDevice());
    std::vector<double> widths;
    double total = 0, gaps = 0;
    for (const Spalte &s : kSpalten) {
        // Captions are measured in the bold font they are printed in, values in the regular one;
        // rounding up and adding 2 keeps a text from touching the edge of its column.
        double width =
            s.kopf
                ? std::max(s.width,
                           std::ceil(captionMetrics.horizontalAdvance(TranslateText(s.kopf))) + 2)
                : std::max(s.width, kIconWidth);
        for (const QString &t : WidestTexts(s))
            width = std::max(width, std::ceil(valueMetrics.horizontalAdvance(t)) + 2);
        widths.push_back(width);
        total += s.gap + width;
        gaps += s.gap;
    }
    // What the page lacks the name column gives, then the gaps between the columns, evenly.
    if (total > printWidth) {
        // The name column may shrink only as far as its longest unbreakable text. If a word needs
        // 130 and the column has 118, the difference is negative and the outer maximum turns it
        // into 0, so the column gives nothing.
        const double narrowest = std::max(
            {kNarrowestName, std::ceil(valueMetrics.horizontalAdvance(WidestWeekText())) + 2,
             widestNameWord});
        const double given = std::max(0.0, std::min(widths[0] - narrowest, total - printWidth));
        widths[0] -= given;
        total -= given;
    }
    // With the designed widths, a narrowest name of 60 and a page of 640, the excess is 64: the
    // name gives 58, which leaves 646, and the gaps of 48 shrink by the factor 1 - 6/48 = 0.875.
    // The factor stops at 0, so columns do not overlap.
    const double gapScale =
        total > printWidth && gaps > 0 ? std::max(0.0, 1 - (total - printWidth) / gaps) : 1.0;
    std::vector<QRectF> places;
    double x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        x += kSpalten[i].gap * gapScale;
        // Carries left edge and width only; arrangeColumns supplies top and height for header and
        // detail items.
        places.emplace_back(x, 0, widths[i], 0);
        x += widths[i];
    }
    return places;
}

} // namespace

void AddTageswert(TSumme &summe, const TRecFahrerTageswert &wert)
{
    ++summe.Anzahl;
    TRecFahrerTageswert &s = summe.Wert;
    s.Spanne = AddTimes(wert.Spanne, s.Spanne);
    for (std::size_t i = 0; i < s.Summe.size(); ++i) {
        s.Summe[i].Anzahl += wert.Summe[i].Anzahl;
        s.Summe[i].Dauer = AddTimes(wert.Summe[i].Dauer, s.Summe[i].Dauer);
    }
    for (std::size_t i = 0; i < s.Nacht.size(); ++i)
        s.Nacht[i] = AddTimes(wert.Nacht[i], s.Nacht[i]);
    // Date, name and card number are not summed but taken from the day added last, so that a sum
    // line can name its week and driver after the walk has moved on to the next row.
    s.Datum = wert.Datum;
    s.Name = wert.Name;
    s.Kartennummer = wert.Kartennummer;
}

// gridSet comes first so that the columns fit the names of the new grid before the walk is put
// back to its start. The grid must outlive its use here, as only the pointer is kept.
void TqrFahrerSummenBasis::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    gridSet();
    reset();
}

void TqrFahrerSummenBasis::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    fillSelectionBand(*qbTitle, selectionLines(), auswahl);
    selectionSet();
}

void TqrFahrerSummenBasis::connectWalk()
{
    // Must be read before the first line prints, because sum lines and wrapped names change the
    // band's height and later lines return to this value.
    m_lineHeight = qbDetail->Height;
    // Resetting at the start of a run lets the same report run again without sums or row position
    // left from the run before.
    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] { return needData(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { beforePrint(band, print); };
    reset();
}

// The row is not moved on here. The row that caused the break is still current, so state 0 prints
// it next without calling nextRow.
void TqrFahrerSummenBasis::afterSum(int &state, bool &printed, int next) const
{
    if (!printed)
        return;
    if (m_row < rows()) {
        state = 0;
    } else {
        state = next;
        printed = false;
    }
}

void TqrFahrerSummenBasis::SetZeitdarstellung(int modus)
{
    m_zeit = modus;
    qbTitle->Item(QStringLiteral("laZeitdarstellung"))->text = ZeitdarstellungText(modus);
}

void TqrFahrerSummenBasis::resetWalk()
{
    m_row = 0;
    m_wert = nullptr;
    m_lastSummed = -1;
    m_bands = 0;
}

// Counts the header row too, so it is the exclusive upper bound for m_row: with 5 grid rows the
// walk takes rows 1 to 4.
int TqrFahrerSummenBasis::rows() const
{
    return m_grid ? m_grid->RowCount() : 0;
}

bool TqrFahrerSummenBasis::nextRow()
{
    ++m_row;
    // A row inside the grid may carry no day value; m_wert is then null although the result is
    // true, so callers have to test both.
    m_wert = m_row < rows() ? m_grid->RowObject<TObjFahrerTageswert>(m_row) : nullptr;
    return m_row < rows();
}

void TqrFahrerSummenBasis::startBand(ReportBand &band)
{
    // The items live on from line to line, and a day line sets only what changed, so old texts
    // would otherwise show through.
    for (ReportItem &item : band.Items())
        item.text.clear();
    band.FrameTop = band.FrameBottom = false;
    ++m_bands;
    // The first band counts 1 and is white, the second is grey. Bands that are left out afterwards
    // have been counted as well.
    band.Color = m_bands % 2 ? QColor(Qt::white) : GetGrauFarbe();
}

void TqrFahrerSummenBasis::sumRow(const TRecFahrerTageswert &wert,
                                  std::initializer_list<TSumme *> summen)
{
    // A line can be filled twice, for instance when it moves to a new page. Once row 5 is summed,
    // m_lastSummed is 5 and a second call for that row adds nothing.
    if (m_row <= m_lastSummed)
        return;
    for (TSumme *s : summen)
        AddTageswert(*s, wert);
    m_lastSummed = m_row;
}

// The value items start empty; nameDriver finds them by these names, so the names must stay the
// same in both.
void TqrFahrerSummenBasis::addDriverCaptions(ReportBand &band)
{
    band.AddItem(QStringLiteral("laCaptionName"), QRectF(2, 2, 60, 16), TranslateText("Name"),
                 ReportFont(8));
    band.AddItem(QStringLiteral("laName"), QRectF(64, 2, 300, 16), {}, ReportFont(8, true));
    band.AddItem(QStringLiteral("laCaptionKartennummer"), QRectF(420, 2, 80, 16),
                 TranslateText("Kartennummer"), ReportFont(8));
    band.AddItem(QStringLiteral("laKartennummer"), QRectF(502, 2, 200, 16), {},
                 ReportFont(8, true));
}

void TqrFahrerSummenBasis::nameDriver(ReportBand &band, const TRecFahrerTageswert &wert)
{
    band.Item(QStringLiteral("laName"))->text = wert.Name;
    band.Item(QStringLiteral("laKartennummer"))->text = wert.Kartennummer;
}

bool TqrFahrerSummenBasis::nextDriverRow(ReportBand &band)
{
    if (!nextRow())
        return false;
    // A row without a day value leaves the driver shown before in place.
    if (m_wert)
        nameDriver(band, m_wert->Rec);
    return true;
}

// Needs a row with a day value. On a change `card` keeps the old number, so the caller must store
// the new one once it has dealt with the break, or the same row would count as a change again.
bool TqrFahrerSummenBasis::otherDriver(QString &card) const
{
    const QString &kartennummer = m_wert->Rec.Kartennummer;
    if (card.isEmpty())
        card = kartennummer;
    return kartennummer != card;
}

void TqrTagesprotokollFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrer [04041]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Tagesprotokoll Fahrer");
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 20);
    buildSelectionBand(*qbTitle, auswahlZeilen());

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 40);
    qbColHeader->FrameBottom = true;
    qbColHeader
        ->AddItem(QStringLiteral("laAbwesenheit"), {}, QStringLiteral("A b w e s e n h e i t"),
                  ReportFont(7))
        .alignment = Qt::AlignCenter;
    qbColHeader
        ->AddItem(QStringLiteral("laEreignissummen"), {},
                  QStringLiteral("*------------------ E r e i g n i s s u m m e n "
                                 "--------------------* "),
                  ReportFont(7))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    int symbol = 0;
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
    for (const Spalte &s : kSpalten) {
        if (s.kopf) {
            // The caption's item is named after its column: laDatum gives laKopfDatum.
            // arrangeColumns builds the same name to find it again.
            qbColHeader
                ->AddItem(QStringLiteral("laKopf") + QString::fromLatin1(s.name).mid(2), {},
                          TranslateText(s.kopf), ReportFont(8, true))
                .alignment = (s.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        } else {
            ReportItem &bild =
                qbColHeader->AddItem(QString::fromLatin1(kSymbole[symbol]), {}, {}, ReportFont(8));
            bild.image = TaetigkeitsBild(symbol == 5 ? 5 : symbol);
            ++symbol;
        }
        qbDetail->AddItem(QString::fromLatin1(s.name), {}, {}, ReportFont(8)).alignment =
            (s.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // A name wider than its column goes on in further lines of its band.
    qbDetail->Item(QStringLiteral("laName"))->alignment =
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    // The items were added with empty rectangles; placing them looks them up by name, so it has to
    // follow the loop. SetGrid repeats it when the names are known.
    arrangeColumns();
    connectWalk();
}

void TqrTagesprotokollFahrer::arrangeColumns()
{
    const QFontMetricsF metrics(ReportFont(8), ReportMetricsDevice());
    m_plaetze = ColumnPlaces(Engine().PrintWidth(), WidestNameWord(m_grid, metrics));
    // m_plaetze runs parallel to kSpalten, so the index of a column's entry is also the index of
    // its place.
    const auto place = [this](const char *name) {
        for (std::size_t i = 0; i < std::size(kSpalten); ++i)
            if (qstrcmp(kSpalten[i].name, name) == 0)
                return m_plaetze[i];
        return QRectF();
    };
    // The group captions follow the real places of their outer columns, so they still span their
    // block after widths or gaps have changed.
    const double absence = place("laBeginn").left();
    qbColHeader->Item(QStringLiteral("laAbwesenheit"))->rect =
        QRectF(absence, 2, place("laDauer").right() - absence, 16);
    const double sums = place("laRZ").left();
    qbColHeader->Item(QStringLiteral("laEreignissummen"))->rect =
        QRectF(sums, 2, place("laSumme").right() - sums, 16);
    int symbol = 0;
    for (std::size_t i = 0; i < std::size(kSpalten); ++i) {
        const Spalte &s = kSpalten[i];
        const double left = m_plaetze[i].left();
        const double width = m_plaetze[i].width();
        // Header items are told apart by kopf just as in InitReport, so the picture counter stays
        // in step. Pictures sit at the right edge over right-aligned figures: a column at 100 with
        // width 38 has its picture at 122.
        if (s.kopf)
            qbColHeader->Item(QStringLiteral("laKopf") + QString::fromLatin1(s.name).mid(2))->rect =
                QRectF(left, 20, width, 16);
        else
            qbColHeader->Item(QString::fromLatin1(kSymbole[symbol++]))->rect =
                QRectF(left + width - kIconWidth, 20, kIconWidth, 16);
        qbDetail->Item(QString::fromLatin1(s.name))->rect = QRectF(left, 1, width, 14);
    }
}

void TqrTagesprotokollFahrer::setName(const QString &name)
{
    // The band grows by the lines a long name needs; the other labels keep their first line.
    ReportItem &item = *qbDetail->Item(QStringLiteral("laName"));
    item.text = name;
    const QFontMetricsF metrics(item.font, ReportMetricsDevice());
    // The huge height leaves the wrapped text free to grow downwards at the column's width, with
    // the same word wrap the item prints with.
    const double height =
        std::ceil(metrics
                      .boundingRect(QRectF(0, 0, item.rect.width(), 1e6),
                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name)
                      .height());
    item.rect.setHeight(std::max(14.0, height));
    // The item begins at 1, so 2 more leave a margin of 1 above and below: one line of 14 fits the
    // designed 16, a text of 25 makes the band 27. The height only grows here, so callers set it
    // to the line's base height first.
    qbDetail->Height = std::max(qbDetail->Height, item.rect.height() + 2);
}

void TqrTagesprotokollFahrer::gridSet()
{
    arrangeColumns();
}

const std::vector<AuswahlZeile> &TqrTagesprotokollFahrer::selectionLines() const
{
    return auswahlZeilen();
}

void TqrTagesprotokollFahrer::reset()
{
    resetWalk();
    m_prev = TRecFahrerTageswert();
    m_prevGesetzt = false;
    m_lastCard.clear();
    // 0 stands for no week seen yet; the first row with a day value replaces it.
    m_lastWeek = 0;
    m_woche = m_fahrer = m_gesamt = TSumme();
    m_state = 0;
    m_printed = false;
    m_tageszeile = false;
}

// Answers true for each line still to come and picks its state: 0 a day line, 1 the week sum, 2
// the driver sum, 3 the total. After the last row the states run 1, 2, 3, or 2, 3 without week
// sums, and the request after the total ends the report.
bool TqrTagesprotokollFahrer::needData()
{
    const int rows = this->rows();
    switch (m_state) {
    case 0:
        if (nextRow())
            return true;
        m_state = m_auswahl.Abschnitt == 1 ? 1 : 2;
        m_printed = false;
        return true;
    case 1:
        // A week sum that is printed while rows remain came from a change of week within one
        // driver, so the walk returns to the held row. Otherwise the driver ended, or the grid
        // did, and the driver sum is next.
        if (m_printed && m_row < rows) {
            m_state = 0;
        } else {
            m_state = 2;
            m_printed = false;
        }
        return true;
    case 2:
        afterSum(m_state, m_printed, 3);
        return true;
    default:
        return !m_printed;
    }
}

// Compares the current row with the last card and week. On a break it prints a sum line in place
// of the row, which comes back in a later call. Rows must be grouped by card number: cards in the
// order A, B, A give A two driver sums.
void TqrTagesprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    m_tageszeile = false;
    if (m_state != 0) {
        print = summenzeile(m_state);
        // Set even if the sum was empty and its line is left out; otherwise needData would offer
        // the same state again without end.
        m_printed = true;
        return;
    }
    if (!m_wert) {
        print = false;
        return;
    }
    const TRecFahrerTageswert &w = m_wert->Rec;
    const int week = WocheVon(w.Datum).Schluessel();
    if (m_lastCard.isEmpty()) {
        m_lastCard = w.Kartennummer;
        m_prevGesetzt = false;
        if (m_lastWeek == 0)
            m_lastWeek = week;
    }
    const bool wochen = m_auswahl.Abschnitt == 1;
    if (w.Kartennummer == m_lastCard) {
        // Without week sums a change of week is no break, and the day lines run on until the
        // driver changes.
        if (week == m_lastWeek || !wochen) {
            tageszeile();
            return;
        }
        m_state = 1;
        print = summenzeile(1);
        m_printed = true;
    } else if (wochen) {
        m_state = 1;
        print = summenzeile(1);
        m_printed = false; // the driver sum follows
    } else {
        m_state = 2;
        print = summenzeile(2);
        m_printed = true;
    }
    // Stored before the held row returns, so that it then matches card and week and prints as a
    // day line instead of causing the same break again.
    m_lastCard = w.Kartennummer;
    m_lastWeek = week;
    // The first day line after a sum shows name, card number and date in full.
    m_prevGesetzt = false;
}

void TqrTagesprotokollFahrer::werte(const TRecFahrerTageswert &w, TDateTime spanne)
{
    auto set = [this](const char *name, TDateTime dauer) {
        qbDetail->Item(QString::fromLatin1(name))->text = DauerText(dauer);
    };
    set("laDauer", spanne);
    // The position in this list is the index into Summe, so laRZ shows slot 0 and laSumme slot 6;
    // reordering the names would put durations under the wrong caption.
    static const char *const slots[] = {"laRZ", "laBE", "laAR", "laLZ", "laUNB", "laSZ", "laSumme"};
    for (std::size_t i = 0; i < 7; ++i)
        set(slots[i], w.Summe[i].Dauer);
}

// Fills the band from the current row and leaves out name, card number and date where they equal
// the line before. A second row of the same driver and day shows just its times and durations.
// DoOutput calls it again for a line that moves to a new page.
void TqrTagesprotokollFahrer::tageszeile()
{
    const TRecFahrerTageswert &w = m_wert->Rec;
    m_tageszeile = true;
    // Back to the plain height before setName, which can only enlarge the band; a wrapped name in
    // the line before would otherwise leave this one too high.
    qbDetail->Height = m_lineHeight;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    qbDetail->Item(QStringLiteral("laName"))->rect.setHeight(14);
    if (!m_prevGesetzt || w.Name != m_prev.Name)
        setName(w.Name);
    if (!m_prevGesetzt || w.Kartennummer != m_prev.Kartennummer)
        set("laKartennummer", w.Kartennummer);
    if (!m_prevGesetzt || DateOnly(w.Datum) != DateOnly(m_prev.Datum)) {
        set("laDatum", DatumToStr(w.Datum));
        set("laTag", TagKurz(w.Datum));
    }
    set("laBeginn", ZeitToStr(w.Beginn));
    set("laEnde", ZeitToStr(w.Ende));
    werte(w, w.Spanne);
    // Each day goes into the three sums at once, so clearing the week sum later takes nothing from
    // the driver sum or the total.
    sumRow(w, {&m_woche, &m_fahrer, &m_gesamt});
    m_prev = w;
    m_prevGesetzt = true;
}

bool TqrTagesprotokollFahrer::summenzeile(int state)
{
    TSumme &s = state == 1 ? m_woche : state == 2 ? m_fahrer : m_gesamt;
    // No day was added since this sum was last cleared, as with an empty grid; the caller then
    // leaves the line out.
    if (s.Anzahl == 0)
        return false;
    // With the designed height of 16 a week sum is 16 high, the driver sum and the total 26;
    // setName may raise the driver's line further.
    qbDetail->Height = state == 1 ? m_lineHeight : m_lineHeight + 10;
    qbDetail->Item(QStringLiteral("laName"))->rect.setHeight(14);
    qbDetail->FrameTop = qbDetail->FrameBottom = true;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    if (state == 1) {
        // The date is that of the last day added, which lies in the week being closed, not in the
        // week of the row now waiting. The week number is padded to two digits: week 1 of 2025
        // reads 01/2025.
        const IsoWoche woche = WocheVon(s.Wert.Datum);
        set("laName", QStringLiteral("%1 %2/%3")
                          .arg(TranslateText("Woche"))
                          .arg(woche.woche, 2, 10, QLatin1Char('0'))
                          .arg(woche.jahr));
        set("laKartennummer", TranslateText("Wochensumme"));
    } else if (state == 2) {
        setName(s.Wert.Name);
        set("laKartennummer", TranslateText("Fahrersumme"));
    } else {
        // Replaces the colour of the alternating stripes, so the total is grey wherever it falls.
        qbDetail->Color = GetGrauFarbe();
        set("laKartennummer", TranslateText("Gesamtsumme"));
    }
    werte(s.Wert, s.Wert.Spanne);
    // Cleared after its texts are set, so the next week or driver starts from zero.
    s = TSumme();
    return true;
}

void TqrTagesprotokollFahrer::DoOutput()
{
    // A day line carried to the next page shows name, card number and date there.
    m_prevGesetzt = false;
    // Sum lines are left as they are: their sum is already cleared and could not be filled in a
    // second time.
    if (m_tageszeile && m_wert) {
        const int summiert = m_lastSummed;
        for (ReportItem &item : qbDetail->Items())
            item.text.clear();
        // Fills the line again with its full details; sumRow passes over the row, as it was summed
        // when the line was first filled.
        tageszeile();
        m_lastSummed = summiert;
    }
}
