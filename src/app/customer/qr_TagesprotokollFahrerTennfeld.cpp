/*
 * Prints a driver report with one line per grid row, a sum after each driver and a grand total at
 * the end. Gestalten lays out the bands; the walk then alternates between naechsteDaten, which
 * chooses the row or sum that comes next, and detail, which fills the band for it. Both share
 * m_phase (0 rows, 1 driver sum, 2 grand total), m_obj and m_karte, and detail itself switches to
 * phase 1 when it meets another card number. The sums grow in zeile while the lines are filled, so
 * a sum is complete only after its rows have passed through there.
 */
#include "qr_TagesprotokollFahrerTennfeld.h"

#include "c1030c.h"
#include "customreport_p.h"

using namespace customreport;

namespace {

/** The header pictures and captions of the ten time groups, group 1 first. */
const char *const GruppenBilder[10] = {"imSZ01", "imSZ02", "imSZ03", "imSZ04", "imSZ05",
                                       "imSZ06", "imSZ07", "imSZ08", "imSZ09", "imSZ10"};
const char *const GruppenTexte[10] = {"laBez01", "laBez02", "laBez03", "laBez04", "laBez05",
                                      "laBez06", "laBez07", "laBez08", "laBez09", "laBez10"};

// Slots 0 to 4 are the activities, 5 to 14 the ten time groups, 15 and 16 the event sums. The same
// index reads Summe of a record, so columns and data must keep one order.
constexpr int kSlots = 17;

QString hm(TDateTime value)
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), value);
}

// Gestalten names the detail items with this, and zeile and summe find them again by it; slot 3
// gives edSlot03.
QString slotName(int slot)
{
    return QStringLiteral("edSlot%1").arg(slot, 2, 10, QLatin1Char('0'));
}

/** Left edge of a slot column (document units). */
double slotLeft(int slot)
{
    // The blocks keep a small gap: slot 4 runs from 338 to 374, slot 5 starts at 378, slot 14 ends
    // at 836 and slot 15 starts at 840.
    if (slot < 5)
        return 186 + slot * 38;
    if (slot < 15)
        return 378 + (slot - 5) * 46;
    return 840 + (slot - 15) * 46;
}

double slotWidth(int slot)
{
    return slot < 5 ? 36 : 44;
}

} // namespace

void TqrTagesprotokollFahrerTennfeld::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"),
             TranslateText("DRO|VANA Tagesprotokoll Sonstige Zeiten"));
    SetLandscape(true);
    qbTitel->FrameBottom = true;
    label(qbTitel, QStringLiteral("laAuswahl"), 6, 2, 200, 16, TranslateText("Auswahl"),
          ReportFont(9, true));
    label(qbTitel, QStringLiteral("laZeitdarstellung"), 700, 2, 340, 16, {}, ReportFont(8),
          Qt::AlignRight | Qt::AlignVCenter);
    AddFahrerAuswahlZeilen();
    AddAuswahlZeile("laCaptionAuswahl", "laAuswahlAuswahl", 17);
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    // Ends page 1 right after the title band, so the table starts on page 2.
    qbTitel->AfterPrint = [this](ReportBand &) { Engine().NewPage(); };

    AddSpalte({"edDatum", -1, 2, 56, 0}, TranslateText("Datum"));
    AddSpalte({"edTag", -1, 60, 22, 0}, TranslateText("Tag"));
    AddSpalte({"edBeginn", -1, 84, 30, 0}, TranslateText("Beg"));
    AddSpalte({"edEnde", -1, 116, 30, 0}, TranslateText("Ende"));
    AddSpalte({"edDauer", -1, 148, 36, 0}, TranslateText("Dauer"));
    static const char *const kurz[] = {"RZ", "BE", "AR", "LZ", "??"};
    for (int slot = 0; slot < kSlots; ++slot) {
        // Slots 5 to 14 get no caption here because setHeader writes the group names above them.
        const QString caption = slot < 5     ? TranslateText(kurz[slot])
                                : slot == 16 ? TranslateText("Summe")
                                             : QString();
        AddSpalte({nullptr, -1, slotLeft(slot), slotWidth(slot), 0}, caption);
        // The slot names are built at run time, so the column is added without one and its two new
        // items are named right afterwards, for slot 0 laedSlot00 and edSlot00.
        qbSpalten->Items().back().name = QStringLiteral("la") + slotName(slot);
        qbDetail->Items().back().name = slotName(slot);
    }
    m_spalten.clear();
    // Must run before the labels below are added, because it moves every item the band holds at
    // this point to the caption row at its foot.
    for (ReportItem &item : qbSpalten->Items()) {
        item.rect.moveTop(86);
        item.rect.setHeight(14);
    }
    const QFont bold = ReportFont(8, true);
    const QFont normal = ReportFont(8);
    const QFont klein = ReportFont(6);
    label(qbSpalten, QStringLiteral("laNameCaption"), 2, 2, 100, 16, TranslateText("Name"), bold);
    label(qbSpalten, QStringLiteral("laName"), 104, 2, 300, 16, {}, normal);
    label(qbSpalten, QStringLiteral("laKartennummerCaption"), 420, 2, 100, 16,
          TranslateText("Kartennummer"), bold);
    label(qbSpalten, QStringLiteral("laKartennummer"), 522, 2, 200, 16, {}, normal);
    label(qbSpalten, QStringLiteral("laAbwesenheit"), 186, 22, 188, 12,
          QStringLiteral("A b w e s e n h e i t"), klein, Qt::AlignCenter);
    label(qbSpalten, QStringLiteral("laManuelleZeiten"), 378, 22, 460, 12,
          QStringLiteral("*----------------------------------------------------- M a n u e l l e  "
                         "Z e i t e n  -------------------------------------------------------* "),
          klein, Qt::AlignCenter);
    label(qbSpalten, QStringLiteral("laEreignissummen"), 840, 22, 90, 12,
          QStringLiteral("*------------ E r e i g n i s s u m m e n --------------* "), klein,
          Qt::AlignCenter);
    for (int slot = 0; slot < 15; ++slot) {
        const QString n = slot < 5 ? QStringLiteral("imTaetigkeit%1").arg(slot)
                                   : QString::fromLatin1(GruppenBilder[slot - 5]);
        label(qbSpalten, n, slotLeft(slot) + 10, 38, 16, 16, {}, normal);
        if (slot >= 5)
            label(qbSpalten, QString::fromLatin1(GruppenTexte[slot - 5]), slotLeft(slot), 56,
                  slotWidth(slot), 28, {}, klein,
                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    }
    qbSpalten->FrameBottom = true;
    qbSpalten->Height = 102;
    qbSpalten->BeforePrint = [this](ReportBand &, bool &print) {
        print = Engine().PageNumber() > 1; // page 1 holds only the selection
    };
    qbDetail->Height = 16;
}

// Only the text in the title depends on the index; the durations keep the fixed layout of hm.
void TqrTagesprotokollFahrerTennfeld::SetZeitdarstellung(int index)
{
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

// The empty m_karte makes naechsteDaten adopt the card of the first row, so no driver sum comes
// before the first line.
void TqrTagesprotokollFahrerTennfeld::resetWalk()
{
    m_fahrer = TSumme();
    m_gesamt = TSumme();
    m_vorigerTag = 0;
    m_karte.clear();
    m_seite = 1;
    m_obj = nullptr;
    m_zeileGefuellt = false;
}

// After a driver change m_obj already holds the new driver's first row, so the new page carries
// that driver's name. During the closing sums it is null and the header keeps the last driver.
void TqrTagesprotokollFahrerTennfeld::beforeNewPage()
{
    if (m_obj)
        setHeader(m_obj->Rec);
}

void TqrTagesprotokollFahrerTennfeld::setHeader(const TRecFahrerTageswertTennfeld &r)
{
    setItemText(*qbSpalten, "laName", r.Name);
    setItemText(*qbSpalten, "laKartennummer", r.Kartennummer);
    static const char *const bilder[] = {"imTaetigkeit0", "imTaetigkeit1", "imTaetigkeit2",
                                         "imTaetigkeit3", "imTaetigkeit4"};
    for (int i = 0; i < 5; ++i)
        qbSpalten->Item(QString::fromLatin1(bilder[i]))->image = m_bitmaps[std::size_t(i)];
    for (int g = 1; g <= 10; ++g) {
        const TRecZeitGruppe &gruppe = m_gruppen.Gruppen[std::size_t(g - 1)];
        const int symbol = gruppe.Symbol;
        ReportItem *bild = qbSpalten->Item(QString::fromLatin1(GruppenBilder[g - 1]));
        // Symbol 0 shows the undetermined picture, 1 to 5 the pictures at index 0 to 4 (4 gives
        // driving at index 3), and any other number leaves the place empty.
        bild->image = symbol == 0                  ? m_bitmaps[4]
                      : symbol >= 1 && symbol <= 5 ? m_bitmaps[std::size_t(symbol - 1)]
                                                   : QImage();
        qbSpalten->Item(QString::fromLatin1(GruppenTexte[g - 1]))->text = gruppe.Name;
    }
}

// Returns true as long as detail has another band to fill. For the cards A, A, B the bands are two
// lines, sum A, one line, sum B and the grand total.
bool TqrTagesprotokollFahrerTennfeld::naechsteDaten()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    switch (m_phase) {
    case 0:
        m_fahrerwechsel = false;
        ++m_row;
        if (m_row >= rows) {
            m_obj = nullptr;
            m_phase = 1; // the last driver's sum
            m_summeGedruckt = false;
            return true;
        }
        m_obj = m_grid->RowObject<TObjFahrerTageswertTennfeld>(m_row);
        if (m_obj) {
            if (m_karte.isEmpty()) {
                m_karte = m_obj->Rec.Kartennummer;
                m_vorigerTag = 0;
            }
            // A row of another card leaves the header alone, because the band that comes next is
            // still the sum of the previous driver.
            if (m_obj->Rec.Kartennummer == m_karte)
                setHeader(m_obj->Rec);
        }
        return true;
    case 1:
        if (m_summeGedruckt) {
            // When the sum came from a driver change, m_row stays where it is and m_obj still
            // holds the row that detail has not printed yet. Past the last row the grand total
            // follows instead.
            if (m_row < rows) {
                m_phase = 0; // the row that opened the new driver comes next
            } else {
                m_phase = 2;
                m_summeGedruckt = false;
            }
        }
        return true;
    default:
        return !m_summeGedruckt;
    }
}

void TqrTagesprotokollFahrerTennfeld::detail(ReportBand &band, bool &print)
{
    // The same items serve lines and sums, so the bold type, wide date field and frames of a sum
    // are taken back before the band is filled again.
    clearItems(band);
    m_zeileGefuellt = false;
    for (ReportItem &item : band.Items())
        item.font.setBold(false);
    band.Item(QStringLiteral("edDatum"))->rect.setWidth(56);
    band.FrameTop = band.FrameBottom = false;
    if (m_phase == 1 || m_phase == 2) {
        summe(band, print, m_phase == 1 ? m_fahrer : m_gesamt, m_phase == 2);
        m_summeGedruckt = true;
        return;
    }
    if (!m_obj) {
        print = false;
        return;
    }
    const TRecFahrerTageswertTennfeld &r = m_obj->Rec;
    // The band meant for this row becomes the sum of the previous driver. Since m_karte then moves
    // on to the new card, the same row passes as a normal line at the next call.
    if (r.Kartennummer != m_karte) {
        m_phase = 1;
        summe(band, print, m_fahrer, false);
        m_karte = r.Kartennummer;
        m_vorigerTag = 0;
        m_summeGedruckt = true;
        m_fahrerwechsel = true;
        m_neueSeite = true;
        return;
    }
    zeile(band, r);
}

void TqrTagesprotokollFahrerTennfeld::zeile(ReportBand &band, const TRecFahrerTageswertTennfeld &r)
{
    ++m_bandZaehler;
    band.Color = zebra(m_bandZaehler);
    band.Height = m_designHoehe;
    // Only the first line of a day shows date and weekday. m_vorigerTag is 0 after a driver change
    // or a page end, which brings the date back even within the same day.
    if (DateOnly(r.Datum) != DateOnly(m_vorigerTag)) {
        setItemText(band, "edDatum", DatumToStr(r.Datum));
        setItemText(band, "edTag", Fahrerprotokoll::TagKurz(r.Datum));
    }
    setItemText(band, "edBeginn", ZeitToStr(r.Beginn));
    setItemText(band, "edEnde", ZeitToStr(r.Ende));
    setItemText(band, "edDauer", hm(r.Spanne));
    for (int slot = 0; slot < kSlots; ++slot)
        band.Item(slotName(slot))->text = hm(r.Summe[std::size_t(slot)].Dauer);
    m_zeileGefuellt = true;
    m_vorigerTag = r.Datum;
    // A row that is filled a second time must not be added twice, so the highest row already
    // summed is remembered.
    if (m_row <= m_summiert)
        return;
    m_summiert = m_row;
    for (TSumme *s : {&m_fahrer, &m_gesamt}) {
        ++s->Zeilen;
        s->Wert.Name = r.Name;
        s->Wert.Spanne = AddTimes(s->Wert.Spanne, r.Spanne);
        for (std::size_t i = 0; i < std::size_t(kSlots); ++i) {
            s->Wert.Summe[i].Anzahl += r.Summe[i].Anzahl;
            s->Wert.Summe[i].Dauer = AddTimes(s->Wert.Summe[i].Dauer, r.Summe[i].Dauer);
        }
    }
}

void TqrTagesprotokollFahrerTennfeld::summe(ReportBand &band, bool &print, TSumme &summe,
                                            bool gesamt)
{
    // Takes the sum and leaves an empty one behind, so the next driver starts from zero. Without
    // any rows, as with an empty grid, the band is not printed.
    const TSumme s = std::exchange(summe, TSumme());
    if (s.Zeilen == 0) {
        print = false;
        return;
    }
    ++m_bandZaehler;
    band.Color = gesamt ? GetGrauFarbe() : zebra(m_bandZaehler);
    band.Height = m_designHoehe + 10;
    band.FrameTop = band.FrameBottom = true;
    ReportItem *datumItem = band.Item(QStringLiteral("edDatum"));
    datumItem->text = gesamt ? TranslateText("Gesamtsumme") : TranslateText("Fahrersumme");
    // From 2 the field now reaches to 146, over the day, begin and end columns that a sum leaves
    // unfilled, and stops before edDauer at 148.
    datumItem->rect.setWidth(144); // the wider date field of the sums
    setItemText(band, "edDauer", hm(s.Wert.Spanne));
    for (int slot = 0; slot < kSlots; ++slot)
        band.Item(slotName(slot))->text = hm(s.Wert.Summe[std::size_t(slot)].Dauer);
    for (ReportItem &item : band.Items())
        item.font.setBold(true);
}

void TqrTagesprotokollFahrerTennfeld::DoOutput()
{
    // The page ends: the next page repeats the date of its first line.
    ++m_seite;
    m_vorigerTag = 0;
    // A line filled before the page ended may lack its date because the line above had the same
    // day, so the date is written now. Sums leave m_zeileGefuellt false, which keeps their caption
    // in edDatum from being overwritten.
    if (m_zeileGefuellt && m_obj) {
        setItemText(*qbDetail, "edDatum", DatumToStr(m_obj->Rec.Datum));
        setItemText(*qbDetail, "edTag", Fahrerprotokoll::TagKurz(m_obj->Rec.Datum));
        m_vorigerTag = m_obj->Rec.Datum;
    }
}
