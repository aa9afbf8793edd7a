/*
 * Folds neighbouring events into day values and writes each finished value as one grid row. Both
 * builders keep a single value in progress, start a new one when the key of the next event
 * differs, and pass the old one to a write method that stores a copy in the member lists. The grid
 * holds plain pointers to these copies as its row objects, and the CSV export later reads them
 * back from there. Only neighbours are merged, so the event list has to arrive grouped by the key
 * fields.
 */
#include "un_ExpTageszeilen.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_ExpZeilen.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <QStringList>

#include <cmath>

namespace DrovanaExp {

namespace {

// Behind cells 0 to 12 (master data, times, mileage) and 13 to 18 (six duration sums) comes index
// 19, the begin as a sortable text.
constexpr int SortSpalte = 19;
const QColor Gelb(0xFF, 0xFF, 0x00);

TDateTime Minuten(TDateTime d)
{
    return TruncToMinute(false, d);
}

// -1 stands for an unknown mileage and leaves the cell empty, while 0 is printed as "0".
QString KmText(int km)
{
    return km == -1 ? QString() : QString::number(km);
}

void Zellen(THStringGrid &grid, int variante, int zeile, const QStringList &texte)
{
    const std::vector<TRecGridColumn> spalten = GridSpalten(variante);
    // Row 0 is not used for data, so data row 3 needs a row count of 4. The grid is grown here but
    // never shrunk.
    if (grid.RowCount() < zeile + 1)
        grid.SetRowCount(zeile + 1);
    // The shorter of the two lists sets the limit, so a surplus text without a column is dropped.
    for (int c = 0; c < int(spalten.size()) && c < int(texte.size()); ++c) {
        THColumnInfo *z = grid.GetCell(c, zeile);
        z->Text = texte.at(c);
        z->Alignment = spalten[c].Ausrichtung;
        z->Kind = spalten[c].Wertart;
        z->Color = Qt::white;
    }
}

/** The first crew partner of a part: same vehicle and day, other slot, driving at its begin. */
const TObjUniEreignis *findPartner(const std::vector<TObjUniEreignis *> &ereignisse,
                                   const TRecUniEreignis &teil)
{
    for (const TObjUniEreignis *e : ereignisse) {
        if (e->RegNr != teil.RegNr || std::floor(e->Datum) != std::floor(teil.Datum))
            continue;
        // Comparing the flags as zero or non-zero puts any two non-zero values into the same slot.
        if ((e->Beifahrer != 0) == (teil.Beifahrer != 0))
            continue;
        if (teil.Beginn < e->Beginn || teil.Beginn > e->Ende)
            continue;
        // The same name in the other slot is the same person after a change of slot, not a
        // partner.
        if (e->Name.compare(teil.Name, Qt::CaseInsensitive) == 0)
            continue;
        return e;
    }
    return nullptr;
}

} // namespace

QString GetBemerkungFahrerTag(const ExportFahrerTag &tag)
{
    // Only the kind and the remark are filled in; the other event fields keep their defaults while
    // the shared remark builder does the work.
    TRecUniEreignis e;
    e.Typ = tag.TypAlt;
    e.Bemerkung = tag.Bemerkung;
    return GetBemerkungEreignis(e);
}

void ExportTageszeilen::Clear()
{
    // This destroys the objects that grid rows point to. The grid must be cleared along with it,
    // or a later RowObject call would reach freed memory.
    m_fahrzeugTage.clear();
    m_fahrerTage.clear();
}

// Converts each event to the wanted time basis, cuts it at midnight and folds the parts into day
// values. The gap pass and the sort follow once the rows are written. After a cancel the rows
// written so far stay and are still checked and sorted.
int ExportTageszeilen::BildeFahrzeugTageszeilen(const std::vector<TObjUniEreignis *> &ereignisse,
                                                THStringGrid &grid)
{
    int zeilen = 0;
    std::unique_ptr<ExportFahrzeugTag> aktuell;
    // Starts a value afresh from its first part. The reset drops the sums and partners of the
    // previous value; the mileage set here is that of the first part.
    const auto fuelle = [](ExportFahrzeugTag &t, const TRecUniEreignis &teil) {
        t = ExportFahrzeugTag{};
        t.Mandant = teil.Mandant;
        t.VIN = teil.VIN;
        t.Land = GetNationText(teil.RegLand);
        t.RegNr = teil.RegNr;
        t.Gruppe1 = teil.Gruppe1;
        t.Gruppe2 = teil.Gruppe2;
        t.Gruppe3 = teil.Gruppe3;
        t.Fahrer = UniEreignisName(teil.Nachname, teil.Vorname);
        t.Schaublatt = teil.Herkunft == 2;
        t.QuellID = teil.ID;
        t.Wert.Datum = teil.Datum;
        t.Wert.Beginn = teil.Beginn;
        t.Wert.KmAnfang = teil.KMBeginn;
        t.Wert.KmEnde = teil.KMEnde;
    };
    bool abgebrochen = false;
    for (const TObjUniEreignis *e : ereignisse) {
        if (abbruch && abbruch()) {
            abgebrochen = true;
            break;
        }
        if (schritt)
            schritt();
        // Events of origin 9 keep their times as they are, even when local time is wanted.
        const bool umrechnen = LokaleZeit && e->Herkunft != 9;
        const TDateTime von = UTCToLocalWenn(umrechnen, e->Beginn);
        const TDateTime bis = UTCToLocalWenn(umrechnen, e->Ende);
        for (const auto &[teilVon, teilBis] : splitByDays(von, bis)) {
            // Works on a copy, so the caller's events keep their own times and can be used for
            // another run.
            TRecUniEreignis teil = *e;
            teil.Beginn = teilVon;
            teil.Ende = teilBis;
            // The whole part of a TDateTime is the day: 45000.75 is 18:00 on day 45000.
            teil.Datum = std::floor(teilVon);
            teil.Dauer = Minuten(teilBis - teilVon);
            const QString name = UniEreignisName(e->Nachname, e->Vorname);
            if (!aktuell) {
                aktuell = std::make_unique<ExportFahrzeugTag>();
                // A new value opens on a change of registration, driver, disc flag or source row.
                // A change of day alone does not open one, so parts of one source row continue in
                // the same value.
                fuelle(*aktuell, teil);
            } else if (teil.RegNr != aktuell->RegNr || name != aktuell->Fahrer ||
                       (teil.Herkunft == 2) != aktuell->Schaublatt || teil.ID != aktuell->QuellID) {
                writeVehicleDay(*aktuell, grid, zeilen);
                fuelle(*aktuell, teil);
            }
            aktuell->Wert.Ende = teil.Ende;
            // The span runs from the first begin to the latest end, pauses included: 08:00-10:00
            // and 12:00-13:00 give 5:00, not 3:00.
            aktuell->Wert.Spanne = Minuten(aktuell->Wert.Ende - aktuell->Wert.Beginn);
            if (teil.Team != 0)
                if (const TObjUniEreignis *p = findPartner(ereignisse, teil)) {
                    // The first partner gives the name; a later one raises the count only if its
                    // name differs. Parts with the partners A, A, B give partner A and the count
                    // 2.
                    if (aktuell->PartnerAnzahl == 0) {
                        aktuell->Partner = p->Name;
                        aktuell->PartnerAnzahl = 1;
                    } else if (p->Name.compare(aktuell->Partner, Qt::CaseInsensitive) != 0) {
                        ++aktuell->PartnerAnzahl;
                    }
                }
            AddFahrzeugTageswertEreignis(aktuell->Wert, teil);
        }
    }
    // A cancelled run drops the value in progress, because further events could still belong to
    // it.
    if (aktuell && !abgebrochen)
        writeVehicleDay(*aktuell, grid, zeilen);

    // Mileage gaps between neighbouring rows of one vehicle.
    for (int r = 1; r < zeilen; ++r) {
        // This pass has to run before the sort, because it compares rows in the order they were
        // written. If a row ends at 120500 and the next one of the same VIN begins at 120530, the
        // upper row gets cells 11, 12 and 1 in yellow and the lower row gets cell 10.
        ExportFahrzeugTag *oben = grid.RowObject<ExportFahrzeugTag>(r);
        const ExportFahrzeugTag *unten = grid.RowObject<ExportFahrzeugTag>(r + 1);
        if (!oben || !unten || oben->VIN != unten->VIN || oben->Wert.KmEnde == unten->Wert.KmAnfang)
            continue;
        oben->KMLuecke = true;
        grid.GetCell(10, r + 1)->Color = Gelb;
        for (const int c : {11, 12, 1})
            grid.GetCell(c, r)->Color = Gelb;
    }
    // The key "yyyymmddhhnnss" puts the begins in time order when compared as text.
    grid.SortRows({{1, 0, 40}, {SortSpalte, 0, 15}, {3, 0, 12}});
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(SortSpalte, r, QString());
    // A column count of 19 leaves the columns 0 to 18 and so removes the sort key.
    grid.SetColCount(SortSpalte);
    grid.SetRow(1);
    return zeilen;
}

void ExportTageszeilen::writeVehicleDay(const ExportFahrzeugTag &tag, THStringGrid &grid,
                                        int &zeilen)
{
    // A value without a whole minute is neither written nor counted, so it cannot hand its mileage
    // to the next row either.
    if (Minuten(tag.Wert.Spanne) <= 0)
        return;
    // The builder reuses its value for the next day, so the row needs a copy of its own.
    auto kopie = std::make_unique<ExportFahrzeugTag>(tag);
    TRecFahrzeugTageswert &w = kopie->Wert;
    // A missing begin mileage is taken from the row written last, if that has the same VIN;
    // otherwise it becomes -1. With a previous end of 120500 and an own end of 120700 the row
    // shows 200 km. The lookup must come before the row counter is raised.
    if (zeilen > 0 && w.KmAnfang < 1) {
        const ExportFahrzeugTag *vorher = grid.RowObject<ExportFahrzeugTag>(zeilen);
        w.KmAnfang = vorher && vorher->VIN == kopie->VIN ? vorher->Wert.KmEnde : -1;
    }
    w.KmGefahren =
        w.KmAnfang == -1 || w.KmEnde == -1 || w.KmEnde < w.KmAnfang ? 0 : w.KmEnde - w.KmAnfang;
    // Tells a real distance of 0, shown as "0", from one that cannot be worked out, which stays
    // empty.
    const bool gefahren = !(w.KmAnfang == -1 || w.KmEnde == -1 || w.KmEnde < w.KmAnfang);
    ++zeilen;
    QStringList z;
    z << QString::number(kopie->Mandant) << kopie->Fahrer << kopie->Land << kopie->RegNr
      << kopie->VIN << DatumToStr(w.Datum) << ShortDayName(w.Datum) << ZeitToStr(w.Beginn)
      << ZeitToStr(w.Ende) << DauerText(w.Spanne) << KmText(w.KmAnfang) << KmText(w.KmEnde)
      << (gefahren ? QString::number(w.KmGefahren) : QString());
    for (int k = 0; k <= 5; ++k)
        z << DauerText(w.Summe[std::size_t(k)].Dauer);
    z << FormatDateTimePattern(QStringLiteral("yyyymmddhhnnss"), w.Beginn) << QString();
    Zellen(grid, 0, zeilen, z);
    // The pointer stays valid when the list grows, because the list moves the unique_ptr and not
    // the object behind it.
    grid.SetRowObject(zeilen, kopie.get());
    m_fahrzeugTage.push_back(std::move(kopie));
}

// Unlike the vehicle rows, events are not cut at midnight here, and the rows are neither checked
// for gaps nor sorted. Card number, disc flag and source row form the key; the driver's name plays
// no part in it.
int ExportTageszeilen::BildeFahrerTageszeilen(const std::vector<TObjUniEreignis *> &ereignisse,
                                              THStringGrid &grid, std::vector<int> *hoehen)
{
    int zeilen = 0;
    if (hoehen)
        hoehen->clear();
    std::unique_ptr<ExportFahrerTag> aktuell;
    const auto fuelle = [](ExportFahrerTag &t, const TRecUniEreignis &e) {
        t = ExportFahrerTag{};
        t.Mandant = e.Mandant;
        t.Rec.Kartennummer = e.Kartennummer;
        t.Rec.Nachname = e.Nachname;
        t.Rec.Vorname = e.Vorname;
        t.Rec.Name = UniEreignisName(e.Nachname, e.Vorname);
        t.Rec.Gruppe1 = e.Gruppe1;
        t.Rec.Gruppe2 = e.Gruppe2;
        t.Rec.Gruppe3 = e.Gruppe3;
        t.Rec.PersonalNr = e.PersonalNr;
        t.Rec.Datum = e.Datum;
        t.Rec.Beginn = e.Beginn;
        t.KMBeginn = e.KMBeginn;
        t.KMEnde = e.KMEnde;
        t.KM = e.KM;
        t.Schaublatt = e.Herkunft == 2;
        t.QuellID = e.ID;
        t.Kennzeichen = KennzeichenText(e);
        t.Bearbeitet = e.Bearbeitet != 0;
        t.TypAlt = e.Typ;
        t.Bemerkung = e.Bemerkung;
    };
    for (const TObjUniEreignis *e : ereignisse) {
        if (abbruch && abbruch())
            break;
        if (schritt)
            schritt();
        TRecUniEreignis x = *e;
        const bool umrechnen = LokaleZeit && e->Herkunft != 9;
        x.Beginn = UTCToLocalWenn(umrechnen, e->Beginn);
        x.Ende = UTCToLocalWenn(umrechnen, e->Ende);
        x.Datum = std::floor(x.Beginn);
        x.Dauer = Minuten(x.Ende - x.Beginn);
        if (!aktuell) {
            aktuell = std::make_unique<ExportFahrerTag>();
            fuelle(*aktuell, x);
        } else if (x.Kartennummer != aktuell->Rec.Kartennummer ||
                   (x.Herkunft == 2) != aktuell->Schaublatt || x.ID != aktuell->QuellID) {
            writeDriverDay(*aktuell, grid, zeilen, hoehen);
            fuelle(*aktuell, x);
        }
        aktuell->Rec.Ende = x.Ende;
        aktuell->Rec.Spanne = Minuten(aktuell->Rec.Ende - aktuell->Rec.Beginn);
        AddTageswertEreignis(aktuell->Rec, x);
    }
    // The day value in progress is written also after a cancel.
    if (aktuell)
        writeDriverDay(*aktuell, grid, zeilen, hoehen);
    return zeilen;
}

void ExportTageszeilen::writeDriverDay(const ExportFahrerTag &tag, THStringGrid &grid, int &zeilen,
                                       std::vector<int> *hoehen)
{
    if (Minuten(tag.Rec.Spanne) <= 0)
        return;
    auto kopie = std::make_unique<ExportFahrerTag>(tag);
    const TRecFahrerTageswert &w = kopie->Rec;
    ++zeilen;
    // The edited flag and the remark come from the first event of the value. Without an edit the
    // default Umbruch is used, which counts as one piece and gives a row of single height.
    const Umbruch bemerkung = kopie->Bearbeitet
                                  ? UmbrecheText(GetBemerkungFahrerTag(*kopie), BemerkungBreite(1))
                                  : Umbruch{};
    QStringList z;
    z << QString::number(kopie->Mandant) << w.Nachname << w.Vorname << w.Kartennummer
      << ShortDayName(w.Datum) << DatumZeitToStr(w.Beginn) << DatumZeitToStr(w.Ende)
      << DauerText(w.Spanne);
    for (int k = 0; k <= 6; ++k)
        z << DauerText(w.Summe[std::size_t(k)].Dauer);
    z << QString::number(kopie->KMBeginn) << QString::number(kopie->KMEnde)
      << QString::number(kopie->KM) << kopie->Kennzeichen << bemerkung.text;
    Zellen(grid, 1, zeilen, z);
    grid.SetRowObject(zeilen, kopie.get());
    m_fahrerTage.push_back(std::move(kopie));
    // One entry is added per written row, so entry 0 belongs to grid row 1.
    if (hoehen)
        hoehen->push_back(bemerkung.teile);
}

int ExportiereTagesprotokoll(const THStringGrid &grid, const CsvZiel &ziel)
{
    int anzahl = 0;
    const QString format = GetDatumZeitFormat();
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Walks the grid and not the stored list, so the lines follow the sorted order on screen.
        // Rows without a day value are passed over.
        const auto *t = grid.RowObject<ExportFahrzeugTag>(r);
        if (!t)
            continue;
        const TRecFahrzeugTageswert &w = t->Wert;
        const QString zeile = JoinValues(
            {QStringLiteral("100"), DatumToStr(w.Datum), grid.Cells(1, r), t->Partner,
             t->PartnerAnzahl, t->RegNr, w.KmGefahren, FormatDateTimePattern(format, w.Beginn),
             FormatDateTimePattern(format, w.Ende), DauerToStr(w.Summe[0].Dauer),
             DauerToStr(w.Summe[3].Dauer), DauerToStr(w.Summe[1].Dauer),
             DauerToStr(w.Summe[2].Dauer)},
            QStringLiteral(";"), true);
        // Both callbacks are optional; the row is counted even if neither is set.
        if (ziel.zeile)
            ziel.zeile(zeile + QStringLiteral("\r\n"));
        if (ziel.geschrieben)
            ziel.geschrieben();
        ++anzahl;
    }
    return anzahl;
}

} // namespace DrovanaExp
