/*
 * Finds a starting odometer value per vehicle for one month, shows the values in the data grid and
 * writes the grid rows out as CSV. UebernehmeFahrzeug takes one vehicle row, chooses between the
 * master value and a chart disc, and files the event under a sort key. BildeTachoKmZeilen then
 * turns the list into grid rows and attaches each event to its row. ExportiereTachoKm needs those
 * attached events, so it has to run after the rows are built and while the events still exist.
 */
#include "un_ExpTachoKm.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace DrovanaExp {

namespace {

const QColor Gelb(0xFF, 0xFF, 0x00);

QString Feld(const QString &text, int breite)
{
    return PadRight(text, QLatin1Char(' '), breite);
}

bool ImMonat(TDateTime datum, const TachoKmMonat &m)
{
    // Both ends count: bis carries the end-of-day time, so a value late on the last day still
    // belongs to the month.
    return datum >= m.von && datum <= m.bis;
}

} // namespace

QString GetKMHerkunftText(int herkunft)
{
    // UebernehmeFahrzeug sets 2 for a chart disc and 7 for the master value. A code outside 2 to 8
    // has no origin text.
    if (herkunft == 2)
        return TranslateText(QStringLiteral("SB"));
    if (herkunft >= 3 && herkunft <= 6)
        return TranslateText(QStringLiteral("C"));
    if (herkunft == 7 || herkunft == 8)
        return TranslateText(QStringLiteral("M"));
    return {};
}

// Fields are padded to fixed widths so that a short value does not pull the next field forward and
// upset the comparison. The date stands last and orders entries whose leading fields are equal;
// any sort entry other than 1 to 3 uses country and plate.
QString BildeTachoKmSchluessel(const TRecUniEreignis &f, int sortierung)
{
    QString s;
    switch (sortierung) {
    case 1:
        s = Feld(f.VIN, 20);
        break;
    case 2:
        s = Feld(f.Matchcode, 35) + Feld(f.RegNr, 20);
        break;
    case 3:
        s = Feld(f.Text2, 35) + Feld(f.RegNr, 20);
        break;
    default:
        s = Feld(GetNationText(f.RegLand), 4) + Feld(f.RegNr, 20);
    }
    return s + FormatDateTimePattern(QStringLiteral("yyyymmddhhnn"), f.Datum);
}

TachoKmMonat TachoKmMonat::Von(TDateTime datum, bool lokaleZeit)
{
    const QDate d = DateTimeToQDateTime(datum).date();
    TachoKmMonat m;
    m.von = EncodeDateTime(d.year(), d.month(), 1);
    // daysInMonth takes care of leap years: any day in February 2024 gives a month from the 1st to
    // the end of the 29th.
    m.bis = EncodeDateTime(d.year(), d.month(), d.daysInMonth()) + EndOfDayTime();
    m.lokaleZeit = lokaleZeit;
    return m;
}

void UebernehmeFahrzeug(const THvbQuery &q, const TachoKmMonat &monat, int sortierung,
                        THvbConnection *verbindung, ExportEventList &liste)
{
    TRecUniEreignis f;
    f.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
    f.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
    f.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString();
    f.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
    f.VIN = q.FieldByName(QStringLiteral("VIN")).AsString();
    f.Matchcode = q.FieldByName(QStringLiteral("Matchcode")).AsString();
    f.Text2 = q.FieldByName(QStringLiteral("FahrzeugNr")).AsString();
    // The master value counts up to the end of the month.
    const TDateTime akt = q.FieldByName(QStringLiteral("AktDatum")).AsDateTime();
    const QDate aktTag = DateTimeToQDateTime(akt).date();
    const QDate monatTag = DateTimeToQDateTime(monat.von).date();
    // For March 2024 a master value of 15 February or 20 March counts, one of 2 April does not.
    // The year is compared as well, so March 2025 is refused. An empty date (0) never counts.
    const bool zaehlt = akt > 0 && (akt < monat.von || (aktTag.year() == monatTag.year() &&
                                                        aktTag.month() == monatTag.month()));
    if (zaehlt) {
        f.Datum = UTCToLocalWenn(monat.lokaleZeit, akt);
        f.KMEnde = q.FieldByName(QStringLiteral("AktKMStand")).AsInteger();
        f.Herkunft = 7;
    }
    // The latest chart disc ending in the month with a higher odometer.
    THvbQuery hilfe;
    hilfe.SetConnection(verbindung);
    // The table as the schema names it: MariaDB tells the case of table names apart.
    hilfe.SetSQL(QStringLiteral("Select Ende, KMEnde from SBKOPF Where (ID_Fahrzeug = "
                                ":ID_Fahrzeug) and   (Ende between :Beginn and :Ende) Order By "
                                "Ende desc "));
    hilfe.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(f.ID);
    hilfe.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(monat.von);
    hilfe.ParamByName(QStringLiteral("Ende")).SetAsDateTime(monat.bis);
    // Only the first row is read, which the descending order makes the newest disc of the month. A
    // failed or empty select leaves the values already in f.
    const bool offen = hilfe.Open();
    if (offen && !hilfe.Eof()) {
        const TDateTime ende = hilfe.FieldByName(QStringLiteral("Ende")).AsDateTime();
        const int km = hilfe.FieldByName(QStringLiteral("KMEnde")).AsInteger();
        if (ende > f.Datum && km > f.KMEnde) {
            f.Datum = UTCToLocalWenn(monat.lokaleZeit, ende);
            // A disc with 120450 km replaces an older master value of 120000 km; one with 119800
            // km does not, so the odometer never falls below the master value taken.
            f.KMEnde = km;
            f.Herkunft = 2;
        }
    }
    hilfe.Close();
    f.Text3 = GetKMHerkunftText(f.Herkunft);
    // The vehicle is filed even when neither source gave a value, so it still gets its row. The
    // key is built last because it contains the final date.
    liste.Fuege(BildeTachoKmSchluessel(f, sortierung), f);
}

// Refreshes the cells that depend on the value, columns 4 to 9, and leaves the vehicle's own
// columns 0 to 3 alone.
void setMileageCells(THStringGrid &grid, int zeile, const TRecUniEreignis &e, const TachoKmMonat &m)
{
    const QString datum = DatumToStrLeer(e.Datum);
    grid.SetCells(4, zeile, datum.isEmpty() ? QString() : ShortDayName(e.Datum));
    grid.SetCells(5, zeile, datum);
    grid.SetCells(6, zeile, ZeitToStr(e.Datum));
    grid.SetCells(7, zeile, QString::number(e.KMEnde));
    grid.SetCells(8, zeile, e.Text3);
    grid.SetCells(9, zeile, e.Text4);
    // Yellow marks a value from outside the month, such as one of 15 February in the list for
    // March. White is set explicitly, so a row whose date has changed loses its old marking.
    const bool gelb = !datum.isEmpty() && !ImMonat(e.Datum, m);
    for (const int c : {5, 6})
        grid.GetCell(c, zeile)->Color = gelb ? Gelb : QColor(Qt::white);
}

int BildeTachoKmZeilen(const ExportEventList &liste, const TachoKmMonat &monat, THStringGrid &grid)
{
    const std::vector<TRecGridColumn> spalten = GridSpalten(5);
    int zeilen = 0;
    for (TObjUniEreignis *f : liste.Ereignisse()) {
        ++zeilen;
        // Row 0 is left for the headings, so three events need four rows. The grid only grows
        // here; rows beyond the returned count are not touched.
        if (grid.RowCount() < zeilen + 1)
            grid.SetRowCount(zeilen + 1);
        // The order and number of these texts must match GridSpalten(5), because the loop below
        // takes them by column number. The empty ones are filled by setMileageCells.
        const QStringList z{f->RegNr,  f->VIN,    f->Matchcode, f->Text2,
                            QString(), QString(), QString(),    QString::number(f->KMEnde),
                            f->Text3,  QString()};
        for (int c = 0; c < int(spalten.size()); ++c) {
            THColumnInfo *zelle = grid.GetCell(c, zeilen);
            zelle->Text = z.at(c);
            zelle->Alignment = spalten[c].Ausrichtung;
            zelle->Kind = spalten[c].Wertart;
            zelle->Color = Qt::white;
        }
        // Must follow the loop, which would otherwise blank the date cells again and paint over
        // the yellow.
        setMileageCells(grid, zeilen, *f, monat);
        grid.SetRowObject(zeilen, f);
    }
    return zeilen;
}

int ExportiereTachoKm(const THStringGrid &grid, const CsvZiel &ziel)
{
    int anzahl = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Rows without an attached event are skipped and not counted.
        const auto *f = grid.RowObject<TObjUniEreignis>(r);
        if (!f)
            continue;
        // Vehicle number, odometer, plate and origin come from the cells, date, time and VIN from
        // the event. An odometer text that is not a number is written as 0.
        const QString zeile =
            JoinValues({grid.Cells(3, r), grid.Cells(7, r).toInt(), DatumToStrLeer(f->Datum),
                        ZeitToStr(f->Datum), f->VIN, grid.Cells(0, r), grid.Cells(8, r)},
                       QStringLiteral(";"), true);
        // Both callbacks are optional; the row is counted even when neither is set.
        if (ziel.zeile)
            ziel.zeile(zeile + QStringLiteral("\r\n"));
        if (ziel.geschrieben)
            ziel.geschrieben();
        ++anzahl;
    }
    return anzahl;
}

} // namespace DrovanaExp
