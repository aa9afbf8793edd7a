/*
 * Prints day lines with activity sums and night hours, a sum line per driver and a grand total.
 * m_state steers the run: 0 reads day rows, 1 stands for the driver sum, 2 for the grand total.
 * needData says whether another detail band is due; beforePrint then fills that band or suppresses
 * it through print. tageszeile passes each row to the sums m_fahrer and m_gesamt, and summenzeile
 * prints one of them and empties it. InitReport must have built the bands first, since the
 * printing methods look up their labels by name.
 */
#include "qr_NachtstundenprotokollFahrer.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    // Built once on first use. InitReport and selectionLines share this list, so the labels
    // created and the lines reported have the same names. The night-hours line carries -1 and gets
    // its texts in selectionSet.
    static const std::vector<AuswahlZeile> zeilen = FahrerGruppenAuswahlZeilen({
        {"laCaptionNachtstunden", "laNachtstunden", -1},
        {"laCaptionLZ", "laAuswahlLZ", 21},
        {"laCaptionAZ", "laAuswahlAZ", 20},
        {"laCaptionRZ", "laAuswahlRZ", 19},
        {"laCaptionOptionen", "laAuswahlOptionen", 18},
    });
    return zeilen;
}

// One printed column: the heading in the column header and the value label in the detail band
// share left and width. Without kopf, bild is the activity index of the heading picture, or -2 for
// a text heading that reset fills in.
struct Spalte
{
    const char *name;
    const char *kopf; ///< nullptr: a picture
    int bild;
    double left, width;
};

const Spalte kSpalten[] = {
    {"laDatum", "Datum", -1, 2, 56},       {"laTag", "Tag", -1, 62, 20},
    {"laBeginn", "Beginn", -1, 84, 34},    {"laEnde", "Ende", -1, 120, 34},
    {"laDauer", "Dauer", -1, 156, 38},     {"laRZ", nullptr, 0, 198, 38},
    {"laBE", nullptr, 1, 238, 38},         {"laAR", nullptr, 2, 278, 38},
    {"laLZ", nullptr, 3, 318, 38},         {"laUNB", nullptr, 4, 358, 38},
    {"laSZ", nullptr, 5, 398, 38},         {"laSumme", "Summe", -1, 440, 44},
    {"laNachtstdRZ", nullptr, 0, 494, 44}, {"laNachtstdAZ", nullptr, 2, 540, 44},
    {"laNachtstdLZ", nullptr, 3, 586, 44}, {"laNachtStdSum", nullptr, -2, 634, 48},
};

} // namespace

void TqrNachtstundenprotokollFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Nachtstundenprotokoll Fahrer [04045]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Nachtstundenprotokoll Fahrer");
    // The 20 is only a starting height; buildSelectionBand sets 22 + 14 * 14 + 6 = 224 for the 14
    // selection lines.
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 20);
    buildSelectionBand(*qbTitle, auswahlZeilen());
    qbTitle->Item(QStringLiteral("laCaptionNachtstunden"))->font = ReportFont(9, true);

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 58);
    qbColHeader->FrameBottom = true;
    addDriverCaptions(*qbColHeader);
    qbColHeader
        ->AddItem(QStringLiteral("laAbwesenheit"), QRectF(84, 20, 110, 16),
                  QStringLiteral("A b w e s e n h e i t"), ReportFont(7))
        .alignment = Qt::AlignCenter;
    qbColHeader
        ->AddItem(QStringLiteral("laEreignissummen"), QRectF(198, 20, 286, 16),
                  QStringLiteral("*------------------ E r e i g n i s s u m m e n "
                                 "--------------------* "),
                  ReportFont(6))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    qbColHeader
        ->AddItem(QStringLiteral("laNachtstunden"), QRectF(494, 20, 188, 16),
                  QStringLiteral("*----- N a c h t s t u n d e n -----* "), ReportFont(7))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
    int n = 0;
    for (const Spalte &s : kSpalten) {
        // n advances for every column, so the number in the name is the position in kSpalten even
        // past columns with pictures.
        const QString kopfName = QStringLiteral("laHeader%1").arg(n++);
        if (s.kopf) {
            qbColHeader
                ->AddItem(kopfName, QRectF(s.left, 38, s.width, 16), TranslateText(s.kopf),
                          ReportFont(8, true))
                .alignment = (s.left < 80 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        } else if (s.bild == -2) {
            // Gets a fixed name instead of a number because reset looks this label up to write its
            // text.
            qbColHeader
                ->AddItem(QStringLiteral("laHeaderNachtStdSum"), QRectF(s.left, 38, s.width, 16),
                          {}, ReportFont(8, true))
                .alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else {
            // Puts the 16 wide picture at the right edge, above the right-aligned values: for laRZ
            // it starts at 198 + 38 - 16 = 220.
            qbColHeader
                ->AddItem(kopfName, QRectF(s.left + s.width - 16, 38, 16, 16), {}, ReportFont(8))
                .image = TaetigkeitsBild(s.bild);
        }
        // Only date and weekday (lefts 2 and 62) lie below 80 and are left-aligned; times and
        // durations are right-aligned.
        qbDetail
            ->AddItem(QString::fromLatin1(s.name), QRectF(s.left, 1, s.width, 14), {},
                      ReportFont(8))
            .alignment = (s.left < 80 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
    connectWalk();
}

const std::vector<AuswahlZeile> &TqrNachtstundenprotokollFahrer::selectionLines() const
{
    return auswahlZeilen();
}

void TqrNachtstundenprotokollFahrer::selectionSet()
{
    qbTitle->Item(QStringLiteral("laCaptionNachtstunden"))->text =
        TranslateText("Zeitraum Nachtstunden");
    qbTitle->Item(QStringLiteral("laNachtstunden"))->text.clear();
}

void TqrNachtstundenprotokollFahrer::reset()
{
    // Everything carried from one row to the next is cleared here; a sum or card number left over
    // would leak into the next run.
    resetWalk();
    m_prev = TRecFahrerTageswert();
    m_prevGesetzt = false;
    m_card.clear();
    m_fahrer = m_gesamt = TSumme();
    m_state = 0;
    m_printed = false;
    m_pageBreak = false;
    m_tageszeile = false;
    if (qbColHeader)
        qbColHeader->Item(QStringLiteral("laHeaderNachtStdSum"))->text = TranslateText("Summe");
}

bool TqrNachtstundenprotokollFahrer::needData()
{
    switch (m_state) {
    case 0:
        if (nextDriverRow(*qbColHeader))
            return true;
        // The rows are used up, but the last driver's sum is still due, since beforePrint
        // otherwise prints a sum only when another driver's row follows.
        m_state = 1;
        m_printed = false;
        return true;
    case 1:
        afterSum(m_state, m_printed, 2);
        return true;
    default:
        // Asks for the grand total band until beforePrint has set m_printed, then ends the report.
        return !m_printed;
    }
}

void TqrNachtstundenprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    // Undoes the widening to 81 that summenzeile makes for the driver's name.
    qbDetail->Item(QStringLiteral("laDatum"))->rect.setWidth(56);
    band.ForceNewPage = false;
    m_tageszeile = false;
    if (m_state == 1) {
        print = summenzeile(1);
        m_printed = true;
        return;
    }
    if (m_state == 2) {
        band.ForceNewPage = m_auswahl.Option != 0;
        qbColHeader->Item(QStringLiteral("laName"))->text = TranslateText("Alle Fahrer");
        qbColHeader->Item(QStringLiteral("laKartennummer"))->text.clear();
        print = summenzeile(2);
        m_printed = true;
        return;
    }
    if (!m_wert) {
        print = false;
        return;
    }
    // The row just read belongs to another driver, so this band shows the previous driver's sum
    // instead. The new row is not printed or added here; only its card number is remembered.
    if (otherDriver(m_card)) {
        m_state = 1;
        // The header still names the driver whose sum this is, should the page end here.
        nameDriver(*qbColHeader, m_fahrer.Wert);
        // Must follow nameDriver, because summenzeile empties m_fahrer, from which the header name
        // is taken.
        print = summenzeile(1);
        m_card = m_wert->Rec.Kartennummer;
        m_printed = true;
        // The break is kept for the next day line, so the sum stays on the page of its driver and
        // the new driver starts the new page.
        if (m_auswahl.Option != 0)
            m_pageBreak = true;
        return;
    }
    band.ForceNewPage = m_pageBreak;
    m_pageBreak = false;
    tageszeile();
}

// Serves day lines and sum lines alike. Summe[0] to Summe[6] follow the order of slots. The night
// total adds the indexes 0, 2 and 3 before DauerText cuts to minutes, so it can exceed the printed
// parts: three times 0:00:40 prints as 0:00 each, but 0:02 in total.
void TqrNachtstundenprotokollFahrer::werte(const TRecFahrerTageswert &w)
{
    auto set = [this](const char *name, TDateTime dauer) {
        qbDetail->Item(QString::fromLatin1(name))->text = DauerText(dauer);
    };
    static const char *const slots[] = {"laRZ", "laBE", "laAR", "laLZ", "laUNB", "laSZ", "laSumme"};
    for (std::size_t i = 0; i < 7; ++i)
        set(slots[i], w.Summe[i].Dauer);
    set("laNachtstdRZ", w.Nacht[0]);
    set("laNachtstdAZ", w.Nacht[2]);
    set("laNachtstdLZ", w.Nacht[3]);
    set("laNachtStdSum", w.Nacht[0] + w.Nacht[2] + w.Nacht[3]);
}

void TqrNachtstundenprotokollFahrer::tageszeile()
{
    const TRecFahrerTageswert &w = m_wert->Rec;
    m_tageszeile = true;
    qbDetail->Height = m_lineHeight;
    // Header texts are written only on a change from the previous day line, or when m_prevGesetzt
    // is false.
    if (!m_prevGesetzt || w.Name != m_prev.Name)
        qbColHeader->Item(QStringLiteral("laName"))->text = w.Name;
    if (!m_prevGesetzt || w.Kartennummer != m_prev.Kartennummer)
        qbColHeader->Item(QStringLiteral("laKartennummer"))->text = w.Kartennummer;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    set("laDatum", DatumToStr(w.Datum));
    set("laTag", TagKurz(w.Datum));
    set("laBeginn", ZeitToStr(w.Beginn));
    set("laEnde", ZeitToStr(w.Ende));
    set("laDauer", DauerText(w.Spanne));
    werte(w);
    sumRow(w, {&m_fahrer, &m_gesamt});
    m_prev = w;
    m_prevGesetzt = true;
}

bool TqrNachtstundenprotokollFahrer::summenzeile(int state)
{
    TSumme &s = state == 1 ? m_fahrer : m_gesamt;
    // No rows were summed, so beforePrint gets false and suppresses the band.
    if (s.Anzahl == 0)
        return false;
    qbDetail->Height = m_lineHeight + 10;
    qbDetail->FrameTop = qbDetail->FrameBottom = true;
    ReportItem &datum = *qbDetail->Item(QStringLiteral("laDatum"));
    if (state == 1) {
        // The name takes the room of date and weekday: from left 2 it reaches 83, just short of
        // the text at 84.
        datum.rect.setWidth(81);
        datum.text = s.Wert.Name;
        qbDetail->Item(QStringLiteral("laBeginn"))->text = TranslateText("Fahrersumme");
    } else {
        qbDetail->Color = GetGrauFarbe();
        qbDetail->Item(QStringLiteral("laBeginn"))->text = TranslateText("Gesamtsumme");
    }
    qbDetail->Item(QStringLiteral("laBeginn"))->rect.setLeft(84);
    qbDetail->Item(QStringLiteral("laDauer"))->text = DauerText(s.Wert.Spanne);
    werte(s.Wert);
    // Starts the next driver at zero; a second call without new rows returns false.
    s = TSumme();
    return true;
}

void TqrNachtstundenprotokollFahrer::DoOutput()
{
    // Forces tageszeile to write name and card number into the column header again even if the
    // driver is unchanged. Sum lines are left alone, as m_tageszeile is true only for a day line.
    m_prevGesetzt = false;
    if (m_tageszeile && m_wert)
        tageszeile();
}
