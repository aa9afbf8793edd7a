/*
 * Turns driver event pieces into day rows and writes them to a grid. AddTageswertTeil gathers
 * pieces in m_aktuell until one belongs to another row; AddZeile then copies the finished row,
 * fills the cells and hands the copy on. The last row stays in m_aktuell until AddZeile is called
 * for it. The column table, the header pictures and the cell writing share fixed column numbers,
 * so a change to one of them has to be followed in the others.
 */
#include "fo_TagesprotokollFahrerTennfeld_logic.h"

#include "c1030c.h"
#include "customer_protocol.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QColor>
#include <QDate>

#include <cmath>

namespace {

// The position of an entry is its column number: 0 to 8 describe the row, 9 to 25 hold the 17
// duration sums, 26 to 30 distance, vehicle and the three group texts.
const std::vector<TRecGridColumn> kSpalten = {
    {"Nachname", -1, 25, 0, 9}, {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},    {"Personalnummer", -1, 15, 0, 9},
    {"Datum", -1, 8, 0, 4},     {"Tg", -1, 3, 2, 9},
    {"von", -1, 5, 1, 5},       {"bis", -1, 5, 1, 5},
    {"Dauer", -1, 5, 1, 8},     {"RZ", 0, 6, 1, 8},
    {"BE", 1, 6, 1, 8},         {"AR", 2, 6, 1, 8},
    {"LZ", 3, 6, 1, 8},         {"??", 4, 6, 1, 8},
    {"", 5, 6, 1, 8},           {"", 5, 6, 1, 8},
    {"", 5, 6, 1, 8},           {"", 5, 6, 1, 8},
    {"", 5, 6, 1, 8},           {"", 5, 6, 1, 8},
    {"", 5, 6, 1, 8},           {"", 5, 6, 1, 8},
    {"", 5, 6, 1, 8},           {"", 5, 6, 1, 8},
    {"Man", 5, 6, 1, 8},        {"Summe", -1, 6, 1, 8},
    {"gef.KM", -1, 6, 1, 0},    {"Kennzeichen", -1, 15, 0, 9},
    {"Gruppe 1", -1, 15, 0, 9}, {"Gruppe 2", -1, 15, 0, 9},
    {"Gruppe 3", -1, 15, 0, 9},
};

/** Picture of a header: the activity kinds, the groups' symbols, the hand-entered times. */
QImage kopfBild(int spalte, const TRecZeitGruppen &gruppen)
{
    const int art = kSpalten[std::size_t(spalte)].Taetigkeit;
    if (art >= 0 && art <= 4)
        return Fahrerprotokoll::TaetigkeitsBild(art);
    // These columns share Taetigkeit 5 with column 24, so they are told apart by number. Column 14
    // is group 0. Symbol 0 gives picture 4, symbols 1 to 4 give pictures 0 to 3, and other values
    // leave the header without a picture.
    if (spalte >= 14 && spalte <= 23) {
        const int symbol = gruppen.Gruppen[std::size_t(spalte - 14)].Symbol;
        if (symbol == 0)
            return Fahrerprotokoll::TaetigkeitsBild(4);
        if (symbol >= 1 && symbol <= 4)
            return Fahrerprotokoll::TaetigkeitsBild(symbol - 1);
        return QImage();
    }
    if (spalte == 24)
        return Fahrerprotokoll::TaetigkeitsBild(5);
    return QImage();
}

} // namespace

const std::vector<TRecGridColumn> &TennfeldSpalten()
{
    return kSpalten;
}

QString TennfeldDauer(TDateTime dauer)
{
    // Rounding to whole seconds first keeps a floating-point remainder from costing a minute: 8
    // hours held as 28799.9999 seconds still give 480 minutes. Leftover seconds are cut off, and
    // the sign appears from a full minute on, so -30 seconds print as " 0:00" and -90 seconds as
    // "- 0:01".
    const std::int64_t minuten = std::llround(std::fabs(dauer) * 86400.0) / 60;
    return QString::asprintf("%s%2lld:%02lld", dauer < 0 && minuten > 0 ? "-" : "",
                             static_cast<long long>(minuten / 60),
                             static_cast<long long>(minuten % 60));
}

void TennfeldProtocol::InitGrid(THStringGrid &grid)
{
    // The cells receive pointers into this vector, so it gets its full size before the first one
    // is taken, and it must not grow or go away while the grid uses them.
    m_bilder.assign(kSpalten.size(), QImage());
    InitCustomerGrid(grid, kSpalten, [this](std::size_t c, THColumnInfo &cell) {
        // The table's captions serve the columns with Taetigkeit -1; kinds 0 to 5 outside the
        // group columns get their text from TaetigkeitKurztext.
        const TRecGridColumn &s = kSpalten[c];
        if (c >= 14 && c <= 23)
            cell.Text = Zeitgruppen.Gruppen[c - 14].Kuerzel;
        else if (s.Taetigkeit >= 0 && s.Taetigkeit <= 5)
            cell.Text = Fahrerprotokoll::TaetigkeitKurztext(s.Taetigkeit <= 4 ? s.Taetigkeit : 5);
        else
            cell.Text = TranslateText(s.Caption);
        m_bilder[c] = kopfBild(int(c), Zeitgruppen);
        if (!m_bilder[c].isNull()) {
            // The picture sits at the left edge, the caption stays centred.
            cell.Graphic = &m_bilder[c];
            cell.PictureAlignment = 0;
        }
    });
}

// Starts the row in m_aktuell, which must exist, from its first piece. Distance, odometers and
// vehicle are provisional, as later pieces with a registration replace them.
void TennfeldProtocol::NewTageswert(const TRecUniEreignis &p)
{
    TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    StartDayRow(w, p);
    w.KmBeginn = p.KMBeginn;
    w.KmEnde = p.KMEnde;
    w.Km = p.KM;
    w.AusgewKm = p.AusgewKM;
    w.Kennzeichen = p.Uebernahmetext;
    w.Zeitgruppe = p.Zahl1;
    w.Zeitklasse = p.Zahl2;
    w.Art = p.Typ;
}

void TennfeldProtocol::AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid)
{
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjFahrerTageswertTennfeld>();
        NewTageswert(piece);
    } else if (IsNeueCustomerZeile(piece, m_aktuell->Rec.Datum, m_aktuell->Rec.Kartennummer,
                                   m_aktuell->Rec.Kennzeichen)) {
        // The finished row has to be written before Clear wipes it; the piece at hand then opens
        // the next row.
        AddZeile(grid);
        m_aktuell->Clear();
        NewTageswert(piece);
    }
    TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    w.Ende = piece.Ende;
    // The span runs from the row's begin to the end of the newest piece, gaps included: a begin of
    // 06:00 and a last end of 12:00 give 6:00. Ende is overwritten without a comparison, so pieces
    // are expected in time order.
    w.Spanne = TruncToMinute(false, w.Ende - w.Beginn);
    // Distance and odometers come with the vehicle: a piece without one (an other time that
    // joins the row) keeps the row's.
    if (!piece.Uebernahmetext.trimmed().isEmpty()) {
        // Assigned, not added: the latest piece with a vehicle supplies the row's values.
        w.Km = piece.KM;
        w.KmBeginn = piece.KMBeginn;
        w.KmEnde = piece.KMEnde;
        w.Kennzeichen = piece.Uebernahmetext;
    }
    AddTennfeldTageswertEreignis(w, piece);
}

void TennfeldProtocol::AddZeile(THStringGrid *grid)
{
    const TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    if (!zeileGilt(w))
        return;
    // The end is adjusted for display on a copy, so m_aktuell keeps the real one.
    auto kopie = std::make_unique<TObjFahrerTageswertTennfeld>();
    kopie->Rec = w;
    TRecFahrerTageswertTennfeld &k = kopie->Rec;
    // A row that runs to midnight shows 23:59 as its end (the span counts to midnight).
    k.Ende = CustomerRowEnd(k.Ende, k.Datum);
    const RowChange change = beginRow(k, true);
    const int row = change.Row;
    // Without a grid the row is still begun and ended; just the cell texts are skipped.
    if (grid) {
        GrowCustomerGrid(*grid, row);
        auto cell = [&](int c, const QString &text) {
            SetCustomerCell(*grid, kSpalten, c, row, text, true);
        };
        cell(0, k.Nachname);
        cell(1, k.Vorname);
        cell(2, k.Kartennummer);
        cell(3, k.PersonalNr);
        cell(4, DatumToStr(k.Datum));
        cell(5, Fahrerprotokoll::TagKurz(k.Datum));
        cell(6, ZeitToStr(k.Beginn));
        cell(7, ZeitToStr(k.Ende));
        cell(8, TennfeldDauer(k.Spanne));
        // Slots 0 to 4 are the activity kinds, 5 to 14 the ten groups, 15 the hand-entered times
        // and 16 the total. Slot 7 thus lands in column 16, the third group.
        for (int slot = 0; slot <= 16; ++slot)
            cell(9 + slot, TennfeldDauer(k.Summe[std::size_t(slot)].Dauer));
        cell(26, QString::number(k.Km));
        cell(27, k.Kennzeichen);
        cell(28, k.Gruppe1);
        cell(29, k.Gruppe2);
        cell(30, k.Gruppe3);
    }
    // Ownership of the copy passes on here, so k must not be used afterwards.
    endRow(grid, change, std::move(kopie));
}
