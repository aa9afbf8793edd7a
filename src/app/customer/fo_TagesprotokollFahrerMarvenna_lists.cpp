/*
 * Fills the month, driver and accounting grids of the monthly evaluation and builds the print
 * object behind each data row. InitGrids sets the headings and empties the stores; Fuelle then
 * runs the follow-up pass, works out the accounting lines and writes the grids row by row. The
 * column tables and the column numbers in the writing methods belong together, so a moved column
 * has to be changed in both. Grid rows hold plain pointers to objects owned by the member lists,
 * and Fuelle only appends to those lists, so InitGrids comes before each filling.
 */
#include "fo_TagesprotokollFahrerMarvenna_lists.h"

#include "c1030c.h"
#include "fo_TagesprotokollFahrerMarvenna_followup.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DruckTypes.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

using D = TObjFahrerTageswertMarvenna;

// Caption, icon (activity index of the header picture, -1 none), width in "M", alignment, kind.
const std::vector<TRecGridColumn> kMonat = {
    {"Nachname", -1, 25, 0, 9},
    {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},
    {"Tg", -1, 4, 2, 9},
    {"Datum", -1, 8, 2, 4},
    {"Arbeitstyp", -1, 10, 2, 9},
    {"Arbeitsanfang", -1, 12, 2, 5},
    {"Arbeitsende", -1, 12, 2, 5},
    {"Amplitude", -1, 10, 2, 8},
    {"Lenkzeit", 3, 12, 2, 8},
    {"Arbeitszeit", 2, 12, 2, 8},
    {"Bereitschaftszeit", 1, 15, 2, 8},
    {"Korrekturzeit", 5, 12, 2, 8},
    {"Nachtstunden", 6, 12, 2, 8},
    {"Arbeitsform", -1, 10, 2, 8},
    {"Überstunden/Tag", -1, 13, 2, 8},
    {"Mehrzeit Amplitude", -1, 15, 2, 8},
    {"Erw. Mehrzeit Amplitude", -1, 20, 2, 8},
    {"R/O", -1, 5, 2, 9},
};

// Columns 0 to 5 match those of kMonat, because tageszeile writes them for both lists.
const std::vector<TRecGridColumn> kFahrer = {
    {"Nachname", -1, 25, 0, 9},  {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},     {"Tg", -1, 4, 2, 9},
    {"Datum", -1, 8, 2, 4},      {"Arbeitstyp", -1, 10, 2, 9},
    {"Amplitude", -1, 10, 2, 8}, {"Erw. Mehrzeit Amplitude", -1, 20, 2, 8},
    {"R/O", -1, 5, 2, 9},
};

// The bonus column has to stay last: InitGrids finds it by the size of this table.
const std::vector<TRecGridColumn> kBuchhaltung = {
    {"Nachname", -1, 25, 0, 9},
    {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},
    {"Monat/Jahr", -1, 10, 2, 9},
    {"Basisgehalt", -1, 10, 1, 9},
    {"Ruhezeit", -1, 12, 2, 8},
    {"Urlaub", -1, 12, 2, 8},
    {"Überstunden", -1, 12, 2, 8},
    {"Nachtstunden", -1, 12, 2, 8},
    {"Sonntagsstunden", -1, 12, 2, 8},
    {"Feiertagsstunden", -1, 12, 2, 8},
    {"Streckenkosten", -1, 12, 2, 8},
    {"Fehlstunden", -1, 10, 2, 8},
    {"Amplitude", -1, 10, 2, 8},
    {"Prämie", -1, 12, 2, 9},
};

// Row 0 holds the captions, rows 1 and 2 the bonus amounts and hours, so the first accounting line
// is at row 3.
constexpr int kBuchhaltungKopf = 3;

QDate datum(TDateTime t)
{
    // The whole part of a TDateTime counts days from this epoch; the time of day is dropped.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(t + 1e-9)));
}

/** "hh:nn" of a duration below a day. */
QString hhnn(TDateTime t)
{
    // The sign is dropped, so callers put a minus in front themselves; 510 minutes give 08:30.
    const int m = MarvennaMinuten(std::fabs(t));
    return QString::asprintf("%2.2d:%2.2d", m / 60, m % 60);
}

/** "%3.2d:%2.2d" with total hours and minutes. */
QString stunden(TDateTime t)
{
    const int m = MarvennaMinuten(std::fabs(t));
    // The hours have at least two digits in a width of three: 300 minutes give 05:00 after a
    // blank, 7530 give 125:30.
    return QString::asprintf("%3.2d:%2.2d", m / 60, m % 60);
}

/** The header picture of a column's icon kind: the activity pictures, 6 the night work. */
const QImage *kopfBild(int art)
{
    // Static, because the header cells keep pointers to these pictures after the call.
    static const Fahrerprotokoll::TaetigkeitsBilder bilder;
    static const QImage imNachtarbeit = Fahrerprotokoll::NachtBild(2);
    if (art == 6)
        return &imNachtarbeit;
    return art >= 0 ? bilder.Bild(art) : nullptr;
}

void kopf(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten, int fest, int zeilen)
{
    grid.SetFixedCols(0);
    grid.DeleteRowsFrom(0);
    grid.SetColCount(int(spalten.size()));
    grid.SetRowCount(zeilen);
    grid.SetFixedRows(fest);
    grid.DefaultRowHeight = 20;
    // Only row 0 is written here; further heading rows are left to the caller. The grid has its
    // size before its cells are fetched.
    for (std::size_t c = 0; c < spalten.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = TranslateText(spalten[c].Caption);
        cell->Alignment = std::uint8_t(spalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(spalten[c].Zellart);
        cell->Graphic = kopfBild(spalten[c].Taetigkeit);
        cell->PictureAlignment = 0;
        cell->PictureOffset = 2;
    }
}

void zelle(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten, int col, int row,
           const QString &text, const QColor &farbe = QColor())
{
    THColumnInfo *cell = grid.GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(spalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(spalten[std::size_t(col)].Zellart);
    // Without a colour the cell keeps the one it has.
    if (farbe.isValid())
        cell->Color = farbe;
}

bool gleicherFahrer(const MarvennaZeile &a, const MarvennaZeile &b)
{
    // Compares the same three fields by which MarvennaNachlauf notices a new driver, so both have
    // to change together.
    return a.Kartennummer == b.Kartennummer && a.Nachname == b.Nachname && a.Vorname == b.Vorname;
}

} // namespace

const std::vector<TRecGridColumn> &MarvennaMonatSpalten()
{
    return kMonat;
}

const std::vector<TRecGridColumn> &MarvennaFahrerSpalten()
{
    return kFahrer;
}

const std::vector<TRecGridColumn> &MarvennaBuchhaltungSpalten()
{
    return kBuchhaltung;
}

MarvennaListen::MarvennaListen() = default;
MarvennaListen::~MarvennaListen() = default;

void MarvennaListen::InitGrids(THStringGrid &monat, THStringGrid &fahrer, THStringGrid &buchhaltung)
{
    kopf(monat, kMonat, 1, 2);
    kopf(fahrer, kFahrer, 1, 2);
    kopf(buchhaltung, kBuchhaltung, kBuchhaltungKopf, kBuchhaltungKopf + 1);
    const TRecEinstellungenMarvenna &e = Einstellungen;
    const int spalte = int(kBuchhaltung.size()) - 1;
    zelle(buchhaltung, kBuchhaltung, spalte, 1,
          QString::asprintf("%8.2f  %8.2f", e.Bonus1, e.Bonus2));
    // Whole hours only: 10830 minutes give 180hrs, and the 30 minutes left over are dropped.
    const auto hrs = [](TDateTime t) {
        return QString::asprintf("%2.2d", MarvennaMinuten(t) / 60) + QStringLiteral("hrs");
    };
    zelle(
        buchhaltung, kBuchhaltung, spalte, 2,
        QString::asprintf("%8s    %8s", qPrintable(hrs(e.Bonus1Ab)), qPrintable(hrs(e.Bonus2Ab))));
    // Cleared only after the kopf calls have rebuilt the grids, because rows of an earlier filling
    // point to objects in `m_tage` and `m_linien`.
    m_zeilen.clear();
    m_buchungen.clear();
    m_tage.clear();
    m_linien.clear();
    m_sprung.clear();
}

// `z` has to be an element of `m_zeilen` and not a copy, since its day in the accounting line is
// found by address. `b` is the line of the same driver, from the set of lines that belongs to the
// list being written.
std::unique_ptr<TObjFahrerTageswertMarvenna> MarvennaListen::druckObjekt(const MarvennaZeile &z,
                                                                         const MarvennaBuchung &b,
                                                                         bool ausgeschlossen) const
{
    const TRecEinstellungenMarvenna &e = Einstellungen;
    const MarvennaTageswert &w = z.Wert;
    const MarvennaMonatsWerte &s = z.Spalten;
    const bool feiertag = IstFeiertag && IstFeiertag(w.Datum);
    auto obj = std::make_unique<TObjFahrerTageswertMarvenna>();
    TRecFahrerTageswert &r = obj->Rec;
    r.Kartennummer = z.Kartennummer;
    r.Nachname = z.Nachname;
    r.Vorname = z.Vorname;
    r.Name = z.Vorname.isEmpty() ? z.Nachname : z.Nachname + QStringLiteral(", ") + z.Vorname;
    r.PersonalNr = z.PersonalNr;
    r.Datum = w.Datum;
    r.Beginn = w.Beginn;
    r.Ende = w.Ende;
    r.Spanne = w.Spanne;
    r.Summe[0].Dauer = MarvennaPausenzeit(w);
    r.Summe[1].Dauer = w.Bereitschaft;
    r.Summe[2].Dauer = MarvennaArbeitszeit(w);
    r.Summe[3].Dauer = MarvennaLenkzeit(w);
    r.Summe[4].Dauer = MarvennaKorrekturzeit(w);
    r.Summe[5].Dauer = w.Sonstige;
    r.Zusatzwerte2[1] = w.SonstigeKlasse;
    r.Zusatzwerte2[2] = w.Tagesart;
    r.Zusatztext2 = s.Code;
    r.Zusatzwert4 = feiertag ? 1 : 0;
    r.Zusatzbytes[0] = w.Kombiniert ? 1 : 0;
    r.Zusatzbytes[1] = z.Uebertragen ? 1 : 0;
    r.Monatsdauern[1] = s.MitArbeitsform ? w.StundenProTag : 0;
    // The first value is 1 from Monday to Friday outside holidays, the second is 1 on a paid day.
    r.Festwerte = {datum(w.Datum).dayOfWeek() < 6 && !feiertag ? 1 : 0,
                   IstBezahlterTag(e,
                                   [&] {
                                       // The paid-day rule is asked with the code shown in the
                                       // row, which is the holiday code on a holiday, and not with
                                       // the day's own code.
                                       MarvennaTageswert m = w;
                                       m.Code = s.Code;
                                       return m;
                                   }())
                       ? 1
                       : 0};
    // Returns a reference, so that the calls below can be assigned to.
    auto dauer = [&r](D::MarvennaDauer i) -> TDateTime & { return r.Zusatzdauern[std::size_t(i)]; };
    if (s.ZeigtZeiten) {
        dauer(D::Amplitude) = s.Amplitude;
        dauer(D::Nachtstunden) = z.Nacht;
    } else {
        // Break and other time, at 0 and 5, keep their values.
        r.Summe[1].Dauer = r.Summe[2].Dauer = r.Summe[3].Dauer = r.Summe[4].Dauer = 0;
    }
    // Has to follow the block above: without a value from the follow-up pass it takes the sum,
    // which is 0 by then when the row shows no times.
    dauer(D::Lenkzeit) = z.AngezeigteLenkzeit >= 0 ? z.AngezeigteLenkzeit : r.Summe[3].Dauer;
    dauer(D::Ueberstunden) = s.Ueberstunden.Ueberstunden;
    dauer(D::Unterstunden) = s.Ueberstunden.Fehlzeit;
    dauer(D::MehrzeitAmplitude) = s.Mehrzeit;
    TDateTime erw = s.Erweitert;
    QString ro = s.RO;
    for (const MarvennaBuchung::Tag &t : b.Tage) {
        if (&m_zeilen[std::size_t(t.Zeile)] == &z) {
            // The extended value is replaced only by a positive one, the mark in any case, even by
            // an empty one.
            if (t.Erweitert.Wert > 0)
                erw = t.Erweitert.Wert;
            ro = t.Erweitert.RO;
        }
    }
    const MarvennaCode art = MarvennaCodeArt(e, s.Code);
    // Placed after the loop so that the marker wins over a value found there; the grids show it as
    // an asterisk.
    if (ausgeschlossen &&
        (art == MarvennaCode::Normal || (art == MarvennaCode::Ruhe && s.Amplitude > 0)))
        erw = D::KeineErwMehrzeit;
    dauer(D::ErwMehrzeitAmplitude) = erw;
    dauer(D::DurchschnittAmplitude) = b.Amplitude.value_or(0);
    // Taken from the day value and not from `r.Summe`, which may have been set to 0 above. A
    // holiday on a Sunday counts in both durations.
    const TDateTime lenkArbeit = MarvennaLenkzeit(w) + MarvennaArbeitszeit(w);
    if (datum(w.Datum).dayOfWeek() == 7)
        dauer(D::Sonntagsstunden) = lenkArbeit;
    if (feiertag)
        dauer(D::Feiertagsstunden) = lenkArbeit;
    r.Zusatztext3 = ro;
    // Copied last, because the list writers read `DruckRec`; a field set after this line would be
    // missing there.
    obj->DruckRec = r;
    return obj;
}

const TObjFahrerTageswertMarvenna &
MarvennaListen::tageszeile(THStringGrid &g, const std::vector<TRecGridColumn> &sp, int row,
                           const MarvennaZeile &z, const MarvennaBuchung &b, bool ausgeschlossen)
{
    // The vector owns the objects through pointers, so the address given to the grid and the
    // returned reference still hold when `m_tage` grows. A day gets one object per list, since the
    // two lists can differ in extended value and mark.
    m_tage.push_back(druckObjekt(z, b, ausgeschlossen));
    // Grey sets off the first row of a driver.
    const QColor farbe = z.ErsterDesFahrers ? QColor(192, 192, 192) : QColor(255, 255, 255);
    zelle(g, sp, 0, row, z.Nachname, farbe);
    zelle(g, sp, 1, row, z.Vorname, farbe);
    zelle(g, sp, 2, row, z.Kartennummer, farbe);
    zelle(g, sp, 3, row, Fahrerprotokoll::TagKurz(z.Wert.Datum));
    zelle(g, sp, 4, row, DatumToStrLeer(z.Wert.Datum));
    zelle(g, sp, 5, row, z.Spalten.Code);
    g.SetRowObject(row, m_tage.back().get());
    return *m_tage.back();
}

void MarvennaListen::schreibeMonat(THStringGrid &g, int row, const MarvennaZeile &z,
                                   const MarvennaBuchung &b, bool ausgeschlossen)
{
    const auto &sp = kMonat;
    const MarvennaTageswert &w = z.Wert;
    const MarvennaMonatsWerte &s = z.Spalten;
    const TRecFahrerTageswert &r = tageszeile(g, sp, row, z, b, ausgeschlossen).DruckRec;
    // Emptied first, because the blocks below write only the columns that apply to the day.
    for (int c = 6; c < int(sp.size()); ++c)
        zelle(g, sp, c, row, QString());
    if (s.ZeigtZeiten) {
        zelle(g, sp, 6, row, ZeitToStr(w.Beginn));
        zelle(g, sp, 7, row, ZeitToStr(w.Ende));
        zelle(g, sp, 8, row, hhnn(s.Amplitude));
        zelle(g, sp, 9, row, hhnn(MarvennaLenkzeit(w)));
        zelle(g, sp, 10, row, hhnn(MarvennaArbeitszeit(w)));
        zelle(g, sp, 11, row, hhnn(w.Bereitschaft));
        zelle(g, sp, 12, row, hhnn(MarvennaKorrekturzeit(w)));
        zelle(g, sp, 13, row, hhnn(z.Nacht));
    }
    // The values of the follow-up pass replace the driving and work cells written above: a
    // negative one means that none was set, 0 empties the cell, and a positive one is shown with
    // total hours.
    if (MarvennaMinuten(w.Spanne) > 0) {
        if (z.Spalte9 >= 0)
            zelle(g, sp, 9, row, z.Spalte9 > 0 ? stunden(z.Spalte9) : QString());
        if (z.Spalte10 >= 0)
            zelle(g, sp, 10, row, z.Spalte10 > 0 ? stunden(z.Spalte10) : QString());
    }
    if (s.MitArbeitsform)
        zelle(g, sp, 14, row, hhnn(w.StundenProTag));
    // Missing time is negative and hhnn drops the sign, so the minus is added here: -60 minutes
    // become -01:00.
    if (s.Ueberstunden.Ueberstunden > 0)
        zelle(g, sp, 15, row, hhnn(s.Ueberstunden.Ueberstunden));
    else if (s.Ueberstunden.Fehlzeit < 0)
        zelle(g, sp, 15, row, QStringLiteral("-") + hhnn(s.Ueberstunden.Fehlzeit));
    if (s.Mehrzeit > 0)
        zelle(g, sp, 16, row, hhnn(s.Mehrzeit));
    // A row without times shows this value only if the accounting changed it; a vacation day still
    // at a credited 8:00 stays blank.
    const TDateTime erw = r.Zusatzdauern[D::ErwMehrzeitAmplitude];
    // An exact comparison is enough, as druckObjekt stores the marker unchanged.
    if (erw == D::KeineErwMehrzeit)
        zelle(g, sp, 17, row, QStringLiteral("*"));
    else if (erw > 0 && (s.ZeigtZeiten || erw != s.Erweitert))
        zelle(g, sp, 17, row, stunden(erw));
    zelle(g, sp, 18, row, TranslateText(qPrintable(r.Zusatztext3)));
}

void MarvennaListen::schreibeFahrer(THStringGrid &g, int row, const MarvennaZeile &z,
                                    const MarvennaBuchung &b, bool ausgeschlossen)
{
    const auto &sp = kFahrer;
    const MarvennaMonatsWerte &s = z.Spalten;
    const TRecFahrerTageswert &r = tageszeile(g, sp, row, z, b, ausgeschlossen).DruckRec;
    const bool zeiten = s.Amplitude > 0 && s.ZeigtZeiten;
    zelle(g, sp, 6, row, zeiten ? hhnn(s.Amplitude) : QString());
    // Same rule as in the month list, but this cell is written in each case and so needs no
    // emptying beforehand.
    const TDateTime erw = r.Zusatzdauern[D::ErwMehrzeitAmplitude];
    if (erw == D::KeineErwMehrzeit)
        zelle(g, sp, 7, row, QStringLiteral("*"));
    else
        zelle(g, sp, 7, row, erw > 0 && (zeiten || erw != s.Erweitert) ? stunden(erw) : QString());
    zelle(g, sp, 8, row, TranslateText(qPrintable(r.Zusatztext3)));
}

void MarvennaListen::schreibeBuchung(THStringGrid &g, int row, const MarvennaBuchung &b,
                                     const MarvennaZeile &erster)
{
    const auto &sp = kBuchhaltung;
    // The print object keeps overtime and missing hours as summed; only the cells show them
    // netted.
    auto obj = std::make_unique<TObjFahrerBuchhaltungMarvenna>();
    obj->Nachname = b.Nachname;
    obj->Vorname = b.Vorname;
    obj->Kartennummer = b.Kartennummer;
    obj->Monat = b.Monat;
    obj->Basisgehalt = b.Basisgehalt;
    obj->Ruhezeit = b.Ruhezeit;
    obj->Urlaub = b.Urlaub;
    obj->Ueberstunden = b.Ueberstunden;
    obj->Nachtstunden = b.Nachtstunden;
    obj->Sonntagsstunden = b.Sonntagsstunden;
    obj->Feiertagsstunden = b.Feiertagsstunden;
    obj->Streckenkosten = b.Streckenkosten;
    obj->Fehlstunden = b.Fehlstunden;
    obj->Amplitude = b.Amplitude.value_or(0);
    // The code and the four marks are taken from the driver's first row and stand for the whole
    // line.
    obj->Kuerzel = erster.Spalten.Code;
    obj->StreckenkostenKZ = erster.Streckenkosten ? 1 : 0;
    obj->BonusKZ = erster.Bonus ? 1 : 0;
    obj->FahrerZuschlagKZ = erster.FahrerZuschlag ? 1 : 0;
    obj->TourismusfahrtenKZ = erster.Tourismus ? 1 : 0;
    zelle(g, sp, 0, row, b.Nachname);
    zelle(g, sp, 1, row, b.Vorname);
    zelle(g, sp, 2, row, b.Kartennummer);
    zelle(g, sp, 3, row, datum(b.Monat).toString(QStringLiteral("MM.yyyy")));
    zelle(g, sp, 4, row, QString::asprintf("%1.2f", b.Basisgehalt));
    zelle(g, sp, 5, row, stunden(b.Ruhezeit));
    zelle(g, sp, 6, row, stunden(b.Urlaub));
    // Overtime and missing hours net against each other; the side that remains is shown.
    const TDateTime saldo = b.Ueberstunden + b.Fehlstunden;
    // 10:00 of overtime with -4:00 missing leaves 6:00 here and an empty cell in column 12.
    zelle(g, sp, 7, row,
          b.Ueberstunden > 0 && MarvennaMinuten(saldo) > 0 ? stunden(saldo) : QString());
    // 3:00 of overtime with -5:00 missing leaves -2:00, shown here with a minus because stunden
    // drops the sign. A balance of 0 leaves both cells empty.
    zelle(g, sp, 12, row,
          b.Fehlstunden < 0 && saldo < 0 && MarvennaMinuten(-saldo) > 0
              ? QStringLiteral("-") + stunden(saldo)
              : QString());
    zelle(g, sp, 8, row, stunden(b.Nachtstunden));
    zelle(g, sp, 9, row, stunden(b.Sonntagsstunden));
    zelle(g, sp, 10, row, stunden(b.Feiertagsstunden));
    zelle(g, sp, 11, row, QString::asprintf("%1.2f", b.Streckenkosten));
    // Without an average the cell stays empty, while the print object holds 0.
    zelle(g, sp, 13, row, b.Amplitude ? stunden(*b.Amplitude) : QString());
    zelle(g, sp, 14, row, b.Praemie);
    // Moving the unique_ptr below does not move the object, so this pointer holds as long as
    // `m_linien` owns it.
    g.SetRowObject(row, obj.get());
    m_linien.push_back(std::move(obj));
}

void MarvennaListen::Fuelle(std::vector<MarvennaZeile> zeilen, THStringGrid &monat,
                            THStringGrid &fahrer, THStringGrid &buchhaltung)
{
    // Changes the rows in place, which is why they are taken by value. It has to run before the
    // accounting, which reads the raised work times and the combined-day flags.
    MarvennaNachlauf(Einstellungen, zeilen, IstFeiertag);
    m_zeilen = std::move(zeilen);
    m_buchungen = MarvennaBuchhaltung(Einstellungen, m_zeilen, IstFeiertag);
    // The driver list closes its drivers with its own combined-day flags.
    std::vector<MarvennaZeile> fahrerZeilen = m_zeilen;
    // Only the flag changes and the order stays, so row indexes in `fahrerBuchungen` also fit
    // `m_zeilen`.
    for (MarvennaZeile &z : fahrerZeilen)
        z.Wert.Kombiniert = z.KombiniertFahrerliste;
    const std::vector<MarvennaBuchung> fahrerBuchungen =
        MarvennaBuchhaltung(Einstellungen, fahrerZeilen, IstFeiertag);

    const int n = int(m_zeilen.size());
    // A heading and at least one row below it: an empty month still gives 2 rows.
    monat.SetRowCount(std::max(2, n + 1));
    fahrer.SetRowCount(std::max(2, n + 1));
    buchhaltung.SetRowCount(
        std::max(kBuchhaltungKopf + 1, kBuchhaltungKopf + int(m_buchungen.size())));
    // Counts the drivers in step with the accounting lines, so both have to group the rows the
    // same way; the size checks below cover a shorter list of lines.
    std::size_t linie = 0;
    for (int i = 0; i < n; ++i) {
        const MarvennaZeile &z = m_zeilen[std::size_t(i)];
        if (i == 0 || !gleicherFahrer(m_zeilen[std::size_t(i - 1)], z)) {
            if (i > 0)
                ++linie;
            // `i + 1` is the driver's first row in the month and driver grids, where row 0 is the
            // heading.
            m_sprung.push_back({z.Nachname, z.Vorname, z.Kartennummer, z.PersonalNr, i + 1});
            if (linie < m_buchungen.size())
                schreibeBuchung(buchhaltung, kBuchhaltungKopf + int(linie), m_buchungen[linie], z);
        }
        // Rows left out of the average are listed by index, and the two sets of lines can leave
        // out different ones.
        const auto aus = [i](const MarvennaBuchung &b) {
            return std::find(b.Ausgeschlossen.begin(), b.Ausgeschlossen.end(), i) !=
                   b.Ausgeschlossen.end();
        };
        if (linie < m_buchungen.size())
            schreibeMonat(monat, i + 1, z, m_buchungen[linie], aus(m_buchungen[linie]));
        // Here too `z` comes from `m_zeilen` and not from `fahrerZeilen`, because druckObjekt
        // compares addresses.
        if (linie < fahrerBuchungen.size())
            schreibeFahrer(fahrer, i + 1, z, fahrerBuchungen[linie], aus(fahrerBuchungen[linie]));
    }
}
