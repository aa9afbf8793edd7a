/*
 * Gathers the time pieces of drivers into one value per card and day and turns each finished value
 * into a grid row. AddTageswertTeil collects into the pending value and calls AddZeile when the
 * card or day changes; AddZeile works out the totals on a copy, fills the cells and keeps the copy
 * in m_zeilen. The grid holds plain pointers to those copies, so m_zeilen has to live as long as
 * the grid uses them. BrackwellWert and BrackwellNurPositiv define what a column contains, and the
 * workbook export relies on the same column numbers.
 */
#include "fo_TagesprotokollFahrerBrackwell_logic.h"

#include "c1030c.h"
#include "customer_protocol.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QColor>

#include <cmath>

namespace {

// The 25 entries of the second list are columns 9 to 33. Their order is tied to the numbers in
// BrackwellWert, BrackwellNurPositiv and AddZeile, so inserting a column means shifting all of
// these.
const std::vector<TRecGridColumn> kSpalten = TagesSpalten(
    {{"Personal-~nummer", -1, 15, 0, 9}}, {{"RZ", 0, 5, 1, 8},
                                           {"AZ~20:00-~06:00", 2, 10, 1, 8},
                                           {"LZ~20:00-~06:00", 3, 10, 1, 8},
                                           {"BZ~20:00-~06:00", 1, 10, 1, 8},
                                           {"BZ<2 Std.~20:00-~06:00", 1, 10, 1, 8},
                                           {"RZ~15/30/45~20:00-06:00", 0, 10, 1, 8},
                                           {"Gesamt~20:00-06:00", -1, 10, 1, 8},
                                           {"AZ/LZ~BZ<2Std.~0-4 Uhr", -1, 10, 1, 8},
                                           {"Zuschlagfähige~Nacht-AZ", -1, 10, 1, 8},
                                           {"So-AZ~00:00-23:59", 2, 10, 1, 8},
                                           {"So-LZ~00:00-23:59", 3, 10, 1, 8},
                                           {"So-BZ~00:00-23:59", 1, 10, 1, 8},
                                           {"So-BR<2Std.~00:00-23:59", 1, 12, 1, 8},
                                           {"So-RZ~15/30/45~00:00-23:59", 0, 10, 1, 8},
                                           {"So-ges.~00:00-23:59", -1, 10, 1, 8},
                                           {"Zuschlagfähige~Sonntags-AZ", -1, 10, 1, 8},
                                           {"Fe-AZ~00:00-23:59", 2, 10, 1, 8},
                                           {"Fe-LZ~00:00-23:59", 3, 10, 1, 8},
                                           {"Fe-BZ~00:00-23:59", 1, 10, 1, 8},
                                           {"Fe-BR<2Std.~00:00-23:59", 1, 12, 1, 8},
                                           {"Fe-RZ~15/30/45~00:00-23:59", 0, 10, 1, 8},
                                           {"Fe-ges.~00:00-23:59", -1, 10, 1, 8},
                                           {"Zuschlagfähige~Feiertags-AZ", -1, 10, 1, 8},
                                           {"Tage~Urlaub", 5, 8, 1, 8},
                                           {"Tage~Krank", 5, 8, 1, 8}});

// Text that is not wholly a number counts as 0, which selects no region: " 2 " gives 2, "2a" gives
// 0.
int gruppe1Zahl(const QString &text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok);
    return ok ? zahl : 0;
}

} // namespace

bool BrackwellNurPositiv(int spalte)
{
    // The totals and supplements in 23, 24, 30 and 31 are left out on purpose of both ranges, so
    // they appear even when zero.
    return (spalte >= 18 && spalte <= 22) || (spalte >= 25 && spalte <= 29);
}

const std::vector<TRecGridColumn> &BrackwellSpalten()
{
    return kSpalten;
}

QString FormatIndustrieDauer(TDateTime dauer)
{
    if (!std::isfinite(dauer))
        return QString();
    // Rounding to whole seconds first keeps a duration stored a hair below a full minute from
    // losing that minute. Hours are not wrapped at a day, so 25 hours give "25:00".
    const std::int64_t sekunden = std::llround(dauer * 86400.0);
    if (sekunden < 0)
        return QString();
    const std::int64_t stunden = sekunden / 3600;
    const std::int64_t minuten = (sekunden % 3600) / 60;
    // minutes x 1.66665 in units of 1e-5, rounded half up to hundredths, fraction dropped.
    const std::int64_t hundertstel = ((minuten * 166665 + 500) / 1000) / 100;
    return QString::asprintf("%2lld:%02lld", static_cast<long long>(stunden),
                             static_cast<long long>(hundertstel));
}

// Serves both the grid cells and the workbook, so a changed number here moves the value in both
// and has to match the headings of both.
TDateTime BrackwellWert(const TRecSpesenTageswert &w, int spalte)
{
    switch (spalte) {
    case 8:
        return w.Spanne;
    case 9:
        return w.Ruhe;
    case 10:
        return w.NachtArbeit;
    case 11:
        return w.NachtLenken;
    case 12:
        return w.NachtBereitschaft;
    case 13:
        return w.NachtBereitschaftKurz;
    case 14:
        return w.NachtRuheKurz;
    case 15:
        return w.NachtGesamt;
    case 16:
        return w.NachtFortgesetzt;
    case 17:
        return w.NachtZuschlag;
    case 18:
        return w.SonntagArbeit;
    case 19:
        return w.SonntagLenken;
    case 20:
        return w.SonntagBereitschaft1;
    case 21:
        return w.SonntagBereitschaft2;
    case 22:
        return w.SonntagRuhe;
    case 23:
        return w.SonntagGesamt;
    case 24:
        return w.SonntagZuschlag;
    case 25:
        return w.FeiertagArbeit;
    case 26:
        return w.FeiertagLenken;
    case 27:
        return w.FeiertagBereitschaft1;
    case 28:
        return w.FeiertagBereitschaft2;
    case 29:
        return w.FeiertagRuhe;
    case 30:
        return w.FeiertagGesamt;
    case 31:
        return w.FeiertagZuschlag;
    default:
        return 0;
    }
}

void BrackwellProtocol::InitGrid(THStringGrid &grid)
{
    InitCustomerGrid(grid, kSpalten, [](std::size_t c, THColumnInfo &cell) {
        cell.Text = TranslateText(kSpalten[c].Caption);
        cell.Alignment = 2;
    });
}

void BrackwellProtocol::Clear()
{
    CustomerDayRows::Clear();
    m_vorherigeArt = -1;
}

// A region of 0 means no holiday. A ticked region applies to every driver; otherwise group 1 of
// the piece decides, and drivers in neither group 1 nor 2 have no holidays. Without a calendar
// function no day is a holiday.
bool BrackwellProtocol::holiday(const TRecUniEreignis &piece) const
{
    if (!IsFeiertag)
        return false;
    int region = 0;
    if (Feiertage.RegionGewaehlt) {
        region = Feiertage.Region;
    } else {
        const int gruppe = gruppe1Zahl(piece.Gruppe1);
        region = gruppe == 1 ? Feiertage.Bayern : gruppe == 2 ? Feiertage.Sachsen : 0;
    }
    return region > 0 && IsFeiertag(region, piece.Datum);
}

// Pieces have to arrive grouped by card and day: a piece that returns to an earlier day opens a
// second row for it. A row is written only when a different card or day follows, so the last day
// is still pending in m_aktuell after the last piece.
void BrackwellProtocol::AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid)
{
    const bool feiertag = holiday(piece);
    auto start = [&](TRecSpesenTageswert &w) {
        w.Texte = {piece.PersonalNr, piece.Kartennummer, piece.Nachname, piece.Vorname};
        w.Datum = DateOnly(piece.Datum);
        w.Beginn = piece.Beginn;
    };
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjSpesenTageswert>();
        start(m_aktuell->Rec);
    } else if (m_aktuell->Rec.Texte[1] != piece.Kartennummer ||
               std::llround(m_aktuell->Rec.Datum) != std::llround(DateOnly(piece.Datum))) {
        // The finished day must be written before Clear, which empties the same object for reuse.
        AddZeile(grid);
        m_aktuell->Clear();
        start(m_aktuell->Rec);
    }
    TRecSpesenTageswert &w = m_aktuell->Rec;
    w.Ende = piece.Ende;
    // The span runs from the first piece's begin to the latest piece's end, so gaps between pieces
    // are included.
    w.Spanne = TruncToMinute(false, w.Ende - w.Beginn);
    AddSpesenEreignis(w, piece, m_vorherigeArt, feiertag);
}

void BrackwellProtocol::AddZeile(THStringGrid *grid)
{
    const TRecSpesenTageswert &w = m_aktuell->Rec;
    if (!zeileGilt(w))
        return;
    // The totals go into a copy, leaving the pending value with just the gathered amounts.
    auto kopie = std::make_unique<TObjSpesenTageswert>();
    kopie->Rec = w;
    TRecSpesenTageswert &k = kopie->Rec;
    // With work 1 h, driving 3 h, standby 1 h and short rest 0.5 h the night total is 5.5 h; if 2
    // h of it are NachtFortgesetzt, the supplement column keeps 3.5 h.
    k.NachtGesamt = k.NachtArbeit + k.NachtLenken + k.NachtBereitschaft + k.NachtRuheKurz;
    k.NachtZuschlag = k.NachtGesamt - k.NachtFortgesetzt;
    // Total and supplement differ only in the standby amount. With work 1 h, driving 4 h,
    // Bereitschaft1 3 h, Bereitschaft2 1 h and rest 0.5 h the total is 8.5 h and the supplement
    // time 6.5 h. The holiday amounts follow the same pattern.
    k.SonntagGesamt = k.SonntagArbeit + k.SonntagLenken + k.SonntagBereitschaft1 + k.SonntagRuhe;
    k.SonntagZuschlag = k.SonntagArbeit + k.SonntagLenken + k.SonntagBereitschaft2 + k.SonntagRuhe;
    k.FeiertagGesamt =
        k.FeiertagArbeit + k.FeiertagLenken + k.FeiertagBereitschaft1 + k.FeiertagRuhe;
    k.FeiertagZuschlag =
        k.FeiertagArbeit + k.FeiertagLenken + k.FeiertagBereitschaft2 + k.FeiertagRuhe;
    // Row 0 is the header, so the first kept day goes to row 1. Days refused by zeileGilt use up
    // no row.
    const int row = int(m_zeilen.size()) + 1;
    if (grid) {
        GrowCustomerGrid(*grid, row);
        auto cell = [&](int c, const QString &text) {
            SetCustomerCell(*grid, kSpalten, c, row, text, false);
        };
        cell(0, k.Texte[0]);
        cell(1, k.Texte[2]);
        cell(2, k.Texte[3]);
        cell(3, k.Texte[1]);
        cell(4, DatumToStr(k.Datum));
        cell(5, Fahrerprotokoll::TagKurz(k.Datum));
        cell(6, ZeitToStr(k.Beginn));
        // A day that runs to midnight shows 23:59 as its end.
        cell(7, ZeitToStr(CustomerRowEnd(k.Ende, k.Datum)));
        for (int c = 8; c <= 31; ++c) {
            const TDateTime wert = BrackwellWert(k, c);
            cell(c, BrackwellNurPositiv(c) && !(wert > 0) ? QString() : FormatIndustrieDauer(wert));
        }
        cell(32, k.SonstZeitenFlag0 == 1 ? QStringLiteral("1") : QString());
        cell(33, k.SonstZeitenFlag1 == 1 ? QStringLiteral("1") : QString());
        grid->SetRowObject(row, kopie.get());
    }
    // Moving the pointer into the list does not move the object, so the address given to the grid
    // stays valid.
    m_zeilen.push_back(std::move(kopie));
}
