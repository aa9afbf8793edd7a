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

constexpr std::int64_t kMsPerDay = 86400000;

const QColor kSilber(192, 192, 192);

/** Picture of a header: the activity kinds, the groups' symbols, the hand-entered times. */
QImage kopfBild(int spalte, const TRecZeitGruppen &gruppen)
{
    const int art = kSpalten[std::size_t(spalte)].Taetigkeit;
    if (art >= 0 && art <= 4)
        return Fahrerprotokoll::TaetigkeitsBild(art);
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
    const std::int64_t minuten = std::llround(std::fabs(dauer) * 86400.0) / 60;
    return QString::asprintf("%s%2lld:%02lld", dauer < 0 && minuten > 0 ? "-" : "",
                             static_cast<long long>(minuten / 60),
                             static_cast<long long>(minuten % 60));
}

void TennfeldProtocol::InitGrid(THStringGrid &grid)
{
    m_bilder.assign(kSpalten.size(), QImage());
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kSpalten.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kSpalten.size(); ++c) {
        const TRecGridColumn &s = kSpalten[c];
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        if (c >= 14 && c <= 23)
            cell->Text = Zeitgruppen.Gruppen[c - 14].Kuerzel;
        else if (s.Taetigkeit >= 0 && s.Taetigkeit <= 5)
            cell->Text = Fahrerprotokoll::TaetigkeitKurztext(s.Taetigkeit <= 4 ? s.Taetigkeit : 5);
        else
            cell->Text = TranslateText(s.Caption);
        cell->Alignment = std::uint8_t(s.Ausrichtung);
        cell->Kind = std::uint8_t(s.Zellart);
        m_bilder[c] = kopfBild(int(c), Zeitgruppen);
        if (!m_bilder[c].isNull()) {
            // The picture sits at the left edge, the caption stays centred.
            cell->Graphic = &m_bilder[c];
            cell->PictureAlignment = 0;
        }
    }
}

void TennfeldProtocol::Clear()
{
    m_aktuell.reset();
    m_zeilen.clear();
    m_sprung.clear();
    m_letzterNachname.clear();
    m_letzterVorname.clear();
    m_letzteKarte.clear();
    m_letztePersonalNr.clear();
    m_letzterTag = 0;
    m_ersteZeile = true;
}

void TennfeldProtocol::BuildZeilen(DriverDayProtocol &leser, THStringGrid *grid)
{
    if (grid)
        InitGrid(*grid);
    Clear();
    if (WalkDayPieces(leser, Lokal,
                      [&](const TRecUniEreignis &piece) { AddTageswertTeil(piece, grid); }))
        Abschliessen(grid);
    m_aktuell.reset();
    if (grid)
        grid->SetRowCount(std::max(2, Zeilen() + 1));
}

bool TennfeldProtocol::IsNeueZeile(const TRecUniEreignis &p) const
{
    const TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    if (std::llround(DateOnly(p.Datum)) != std::llround(w.Datum))
        return true;
    if (!p.Kartennummer.trimmed().isEmpty() && p.Kartennummer != w.Kartennummer)
        return true;
    return !w.Kennzeichen.trimmed().isEmpty() && !p.Uebernahmetext.trimmed().isEmpty() &&
           p.Uebernahmetext != w.Kennzeichen;
}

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
    } else if (IsNeueZeile(piece)) {
        AddZeile(grid);
        m_aktuell->Clear();
        NewTageswert(piece);
    }
    TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    w.Ende = piece.Ende;
    w.Spanne = TruncToMinute(false, w.Ende - w.Beginn);
    // Distance and odometers come with the vehicle: a piece without one (an other time that
    // joins the row) keeps the row's.
    if (!piece.Uebernahmetext.trimmed().isEmpty()) {
        w.Km = piece.KM;
        w.KmBeginn = piece.KMBeginn;
        w.KmEnde = piece.KMEnde;
        w.Kennzeichen = piece.Uebernahmetext;
    }
    AddTennfeldTageswertEreignis(w, piece);
}

void TennfeldProtocol::Abschliessen(THStringGrid *grid)
{
    if (m_aktuell)
        AddZeile(grid);
}

void TennfeldProtocol::AddZeile(THStringGrid *grid)
{
    const TRecFahrerTageswertTennfeld &w = m_aktuell->Rec;
    if (TruncToMinute(false, w.Spanne) <= 0)
        return;
    if (Datum && Lokal && (w.Datum < DateOnly(DatumVon) || w.Datum > DateOnly(DatumBis)))
        return;
    auto kopie = std::make_unique<TObjFahrerTageswertTennfeld>();
    kopie->Rec = w;
    TRecFahrerTageswertTennfeld &k = kopie->Rec;
    // A row that runs to midnight shows 23:59 as its end (the span counts to midnight).
    if (std::llround(k.Ende * kMsPerDay) % kMsPerDay == 0 && k.Ende > k.Datum)
        k.Ende -= 1.0 / kMsPerDay;
    const int row = int(m_zeilen.size()) + 1;
    const bool fahrerwechsel = m_ersteZeile || k.Nachname != m_letzterNachname ||
                               k.Vorname != m_letzterVorname || k.Kartennummer != m_letzteKarte ||
                               k.PersonalNr != m_letztePersonalNr;
    const QDate tag = DateTimeToQDateTime(k.Datum).date();
    const QDate vorher = DateTimeToQDateTime(m_letzterTag).date();
    const bool monatswechsel =
        m_ersteZeile || tag.month() != vorher.month() || tag.year() != vorher.year();
    if (fahrerwechsel) {
        m_sprung.push_back({k.Nachname, k.Vorname, k.Kartennummer, k.PersonalNr, row});
        m_letztePersonalNr = k.PersonalNr;
    }
    if (grid) {
        if (grid->RowCount() < row + 1)
            grid->SetRowCount(std::max(row + 1, grid->RowCount() * 2));
        auto cell = [&](int c, const QString &text) {
            THColumnInfo *z = grid->GetCell(c, row);
            z->Text = text;
            z->Alignment = std::uint8_t(kSpalten[std::size_t(c)].Ausrichtung);
            z->Kind = std::uint8_t(kSpalten[std::size_t(c)].Zellart);
            z->Color = Qt::white;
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
        for (int slot = 0; slot <= 16; ++slot)
            cell(9 + slot, TennfeldDauer(k.Summe[std::size_t(slot)].Dauer));
        cell(26, QString::number(k.Km));
        cell(27, k.Kennzeichen);
        cell(28, k.Gruppe1);
        cell(29, k.Gruppe2);
        cell(30, k.Gruppe3);
        for (int c = 0; c < 4; ++c)
            grid->GetCell(c, row)->Color = fahrerwechsel ? kSilber : QColor(Qt::white);
        grid->GetCell(4, row)->Color = monatswechsel ? kSilber : QColor(Qt::white);
        grid->SetRowObject(row, kopie.get());
    }
    m_letzterNachname = k.Nachname;
    m_letzterVorname = k.Vorname;
    m_letzteKarte = k.Kartennummer;
    m_letzterTag = k.Datum;
    m_ersteZeile = false;
    m_zeilen.push_back(std::move(kopie));
}
