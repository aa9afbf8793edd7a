/*
 * Condenses the events of vehicles into one value per vehicle and day, and holds the selects,
 * period and criteria helpers that the activity protocol uses too. LeseDaten only collects events
 * in a sorted map; BaueTageswerte is a second step that cuts them at midnight, gathers the pieces
 * in m_aktuell and writes each finished day to m_werte, the jump list and, if given, a grid.
 * Events stay in the time they were read in until writeDayValue shifts a finished day to local
 * time. The grouping works only because the map delivers the events by vehicle and begin.
 */
#include "fo_TagesprotokollFahrzeug_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "vehicle_selection_lists.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

// The second value is the activity whose short text and picture head the column, or -1 for a plain
// caption. The order is repeated in the cells of writeDayValue and in the column numbers of
// odometerCheck, so a new column has to be followed there.
const std::vector<TRecGridColumn> kFahrzeugTagSpalten = {{"Land", -1, 4, 0, 9},
                                                         {"Kennzeichen", -1, 12, 0, 9},
                                                         {"FE-Kennung", -1, 19, 0, 9},
                                                         {"Datum", -1, 8, 0, 4},
                                                         {"Tg", -1, 3, 2, 9},
                                                         {"Beginn", -1, 5, 1, 5},
                                                         {"Ende", -1, 5, 1, 5},
                                                         {"Dauer", -1, 5, 1, 8},
                                                         {"KMBeg", -1, 7, 1, 0},
                                                         {"KMEnd", -1, 7, 1, 0},
                                                         {"", -1, 2, 2, 9},
                                                         {"RZ", 0, 5, 1, 8},
                                                         {"BE", 1, 5, 1, 8},
                                                         {"AR", 2, 5, 1, 8},
                                                         {"LZ", 3, 5, 1, 8},
                                                         {"??", 4, 5, 1, 8},
                                                         {"Summe", -1, 5, 1, 8},
                                                         {"Gruppe 1", -1, 15, 0, 9},
                                                         {"Gruppe 2", -1, 15, 0, 9},
                                                         {"Gruppe 3", -1, 15, 0, 9},
                                                         {"Fahrer", -1, 20, 0, 9}};

const QColor kFahrzeugSilber(192, 192, 192);
const QColor kKmGelb(255, 255, 0);

/** The odometer 16777215 (FFFFFF) of a day header means none. */
constexpr std::int32_t kKeinKm = 16777215;

QString keineAuswahlText()
{
    return TranslateText("Keine Auswahl (alle Daten)");
}

// The whole part of a TDateTime is the day and the fraction the time, so rounding down gives 00:00
// of the same day.
TDateTime tagVonZeit(TDateTime t)
{
    return std::floor(t);
}

// The callback may be unset or leave a placeholder standing; the rest is removed afterwards,
// because the database would not understand the braces.
QString mitZugriff(QString sql, const ProtocolAccessList &replaceACL)
{
    if (replaceACL)
        sql = replaceACL(sql);
    sql.replace(QLatin1String("{FROMACL}"), QString());
    sql.replace(QLatin1String("{WHEREACL}"), QString());
    return sql;
}

/** The driver text of a chart-disc day: "Surname, F." or the surname alone. */
QString fahrerText(const TRecUniEreignis &e)
{
    const QString nachname = e.Nachname.trimmed();
    // Events from a vehicle unit carry origin 7 here and thus show no driver; for a disc, "Muster"
    // and "Max" give "Muster, M.".
    if (e.Herkunft != 2 || nachname.isEmpty())
        return QString();
    const QString vorname = e.Vorname.trimmed();
    if (vorname.isEmpty())
        return nachname;
    return QStringLiteral("%1, %2.").arg(nachname, vorname.left(1));
}

} // namespace

// Collects the range errors first and the date error last, so several messages can come back at
// once. The dates are compared by day: a to-date on the same day but with an earlier time of day
// is accepted.
std::vector<SelectionError> CheckVehicleDaySelection(const VehicleDaySelection &a,
                                                     THvbConnection *connection,
                                                     const VehicleTextRange &suchfeld)
{
    std::vector<SelectionError> fehler;
    CheckVehicleRanges(a, connection, fehler, suchfeld);
    if (a.Datum && tagVonZeit(a.DatumBis) < tagVonZeit(a.DatumVon))
        fehler.push_back({50, MessageText(50), QStringLiteral("edDatumVon")});
    return fehler;
}

// MitKarten 1 keeps only events with a card inserted, 2 only those without, and other values keep
// both; co-driver events need MitBeifahrer on top. Both protocols ask this for vehicle-unit events
// only, so disc events are added regardless of these options.
bool VehicleDaySelection::Takes(const TRecUniEreignis &event) const
{
    if (MitKarten == 1 && !event.KarteGesteckt)
        return false;
    if (MitKarten == 2 && event.KarteGesteckt)
        return false;
    return MitBeifahrer || !event.Beifahrer;
}

// Gives the bounds for the selects. A local day begins in the previous UTC day where local time is
// ahead, so the start moves back one day before it is converted: from the 5th, at one hour ahead,
// reading starts on the 3rd at 23:00 UTC. The days read in excess are filtered out when the values
// or rows are built. Meant for selections with Datum set, since it does not test that itself.
void VehicleDayPeriod(const VehicleDaySelection &a, TDateTime &von, TDateTime &bis)
{
    von = tagVonZeit(a.DatumVon);
    bis = tagVonZeit(a.DatumBis) + EndOfDayTime();
    if (a.Zeitdarstellung == 1) {
        von = LocalTimeToUTC(von - 1);
        bis = LocalTimeToUTC(bis);
    }
}

// Builds the select around the caller's column list and leaves the access placeholders in the text
// for the caller to resolve. The further conditions each start with "and", and the sort order must
// come last.
ProtocolSelect VehicleUnitDaysSelect(const VehicleDaySelection &a, const QString &spalten)
{
    ProtocolSelect s;
    s.sql = QStringLiteral("Select ") + spalten +
            QStringLiteral(" from TAGE, FAHRZEUGE, ARCHIVDATEIEN {FROMACL} where "
                           "TAGE.ID_Fahrzeug = FAHRZEUGE.ID and TAGE.ID_Archivdatei = "
                           "ARCHIVDATEIEN.ID and TAGE.Mandant = :Mandant and TAGE.Satzart = "
                           ":Satzart {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    s.params[QStringLiteral("Satzart")] = 100;
    AppendVehicleConditions(a, s, {a.Matchcode, a.MatchcodeVon, a.MatchcodeBis});
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        VehicleDayPeriod(a, von, bis);
        s.sql += QStringLiteral("and TAGE.Datum between :VonDatum and :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    s.sql += VehicleOrderBy(a, QStringLiteral("TAGE.Datum, TAGE.Beginn "));
    return s;
}

ProtocolSelect VehicleUnitDaysSelect(const VehicleDaySelection &a,
                                     const ProtocolAccessList &replaceACL)
{
    // The archive row's ID finds the blob of the download; name and tenant never do.
    ProtocolSelect s = VehicleUnitDaysSelect(
        a, QStringLiteral("FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, FAHRZEUGE.Gruppe1, "
                          "FAHRZEUGE.Gruppe2, FAHRZEUGE.Gruppe3, FAHRZEUGE.Matchcode, "
                          "FAHRZEUGE.FahrzeugNr, TAGE.Datum, TAGE.Beginn, TAGE.Ende, "
                          "ARCHIVDATEIEN.ID ID_Archiv, ARCHIVDATEIEN.Dateiname, "
                          "ARCHIVDATEIEN.Dateipfad"));
    s.sql = mitZugriff(s.sql, replaceACL);
    return s;
}

// One result row per disc event, so the header's odometer and team values repeat on each of them.
// The tables are joined by equality: a disc without events, or without a matching card or vehicle,
// does not appear.
ProtocolSelect VehicleDiscSelect(const VehicleDaySelection &a, const QString &spalten)
{
    ProtocolSelect s;
    s.sql = QStringLiteral("Select ") + spalten +
            QStringLiteral(" from SBKOPF, KARTEN, FAHRZEUGE, SBEREIGNISSE {FROMACL} where "
                           "SBKOPF.ID_Karte = KARTEN.ID and SBKOPF.ID_Fahrzeug = FAHRZEUGE.ID "
                           "and SBKOPF.ID = SBEREIGNISSE.ID_SBKopf and SBKOPF.Mandant = :Mandant "
                           "{WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    AppendVehicleConditions(a, s, {a.Matchcode, a.MatchcodeVon, a.MatchcodeBis});
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        VehicleDayPeriod(a, von, bis);
        AppendDiscHeaderPeriod(s, QStringLiteral("SBKOPF"), von, bis);
    }
    s.sql += VehicleOrderBy(a, QStringLiteral("SBKOPF.Datum, SBKOPF.Beginn "));
    return s;
}

ProtocolSelect VehicleDiscSelect(const VehicleDaySelection &a, const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s = VehicleDiscSelect(
        a, QStringLiteral("SBKOPF.Satzart, SBKOPF.Datum, SBKOPF.KMBeginn, SBKOPF.KMEnde, "
                          "SBKOPF.Team, SBEREIGNISSE.Beginn, SBEREIGNISSE.Ende, "
                          "SBEREIGNISSE.Dauer, SBEREIGNISSE.Typ, KARTEN.Nachname, "
                          "KARTEN.Vorname, KARTEN.Kartennummer, FAHRZEUGE.VIN, "
                          "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.Gruppe1, "
                          "FAHRZEUGE.Gruppe2, FAHRZEUGE.Gruppe3, FAHRZEUGE.Matchcode, "
                          "FAHRZEUGE.FahrzeugNr"));
    s.sql = mitZugriff(s.sql, replaceACL);
    return s;
}

const std::vector<TRecGridColumn> &TagesprotokollFahrzeugSpalten()
{
    return kFahrzeugTagSpalten;
}

// ---------------------------------------------------------------------------------------------

VehicleDayProtocol::VehicleDayProtocol() = default;
VehicleDayProtocol::~VehicleDayProtocol() = default;

// Frees the day values too, to which the row objects of a filled grid point; such a grid has to be
// built again before its rows are used.
void VehicleDayProtocol::Clear()
{
    m_events.clear();
    m_werte.clear();
    m_aktuell.reset();
    clearRun();
}

// Collects the events but builds no day values; BaueTageswerte has to follow. Vehicle-unit days
// are read before discs, so where both have the same key the unit's event stays and a disc can
// only lengthen it. A cancelled reading returns true with what was read so far.
bool VehicleDayProtocol::LeseDaten(THvbConnection *connection)
{
    Clear();
    if (!startRead(connection))
        return false;
    for (const ProtocolSelect &s :
         {VehicleUnitDaysSelect(m_auswahl, ReplaceACL), VehicleDiscSelect(m_auswahl, ReplaceACL)}) {
        // Tells the two selects apart by a table name that only the disc select contains.
        const bool discs = s.sql.contains(QLatin1String("SBEREIGNISSE"));
        THvbQuery q;
        if (!OpenProtocolSelect(q, connection, s))
            return false;
        m_recordTotal += q.RecordCount();
        for (; !q.Eof() && !m_run.Cancelled(); q.Next()) {
            const auto text = [&q](const char *feld) {
                return q.FieldByName(QString::fromLatin1(feld)).AsString().trimmed();
            };
            VehicleDayRow row;
            row.VIN = text("VIN");
            row.RegNr = text("RegNr");
            row.Matchcode = text("Matchcode");
            row.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
            row.Gruppen = {text("Gruppe1"), text("Gruppe2"), text("Gruppe3")};
            // Cut to the whole day, because AddVehicleUnitDay compares it with the day of an
            // event's begin.
            row.Datum = tagVonZeit(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
            if (discs) {
                TRecUniEreignis e;
                e.VIN = row.VIN;
                e.RegLand = row.RegLand;
                e.RegNr = row.RegNr;
                e.Gruppe1 = row.Gruppen[0];
                e.Gruppe2 = row.Gruppen[1];
                e.Gruppe3 = row.Gruppen[2];
                e.Matchcode = row.Matchcode;
                e.Nachname = text("Nachname");
                e.Vorname = text("Vorname");
                e.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
                e.Datum = row.Datum;
                e.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
                e.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
                e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
                // The odometer belongs to the whole disc, so each of its events carries the same
                // begin and end.
                e.KMBeginn = q.FieldByName(QStringLiteral("KMBeginn")).AsInteger();
                e.KMEnde = q.FieldByName(QStringLiteral("KMEnde")).AsInteger();
                e.Herkunft = 2;
                AddEreignis(e);
            } else {
                const QString pfad = ExpandArchivPfad(
                    AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                    q.FieldByName(QStringLiteral("Dateiname")).AsString());
                // Without its download the day contributes no events.
                if (!loadDownload(connection,
                                  q.FieldByName(QStringLiteral("ID_Archiv")).AsInteger(), pfad)) {
                    m_run.Pump();
                    // In a for loop this still runs q.Next(), so the reading moves on to the next
                    // day.
                    continue;
                }
                AddVehicleUnitDay(m_download.Dtco(), row);
            }
            m_run.Pump();
        }
    }
    return true;
}

// Adds the events that begin on the row's day. A stored day and its download may cover different
// spans, so events before the day are passed over and the loop ends at the first later one, which
// relies on ascending begins.
void VehicleDayProtocol::AddVehicleUnitDay(const TObjDTCO &dtco, const VehicleDayRow &row)
{
    const auto &liste = dtco.GetUniEreignisListe();
    bool kmGefunden = false;
    for (int i = 0; i < liste.Count(); ++i) {
        const TObjUniEreignis *quelle = liste.Object(i);
        if (!quelle || !m_auswahl.Takes(*quelle))
            continue;
        const TDateTime tag = tagVonZeit(quelle->Beginn);
        if (tag < row.Datum)
            continue;
        if (tag > row.Datum)
            break;
        TRecUniEreignis e = *quelle;
        e.Gruppe1 = row.Gruppen[0];
        e.Gruppe2 = row.Gruppen[1];
        e.Gruppe3 = row.Gruppen[2];
        e.Matchcode = row.Matchcode;
        // The value -1 stands for an unknown odometer. The start is never set here; writeDayValue
        // takes it from the end of the vehicle's previous day.
        e.KMBeginn = -1;
        e.KMEnde = -1;
        // The day header's midnight odometer ends the day; asked until it is found.
        if (!kmGefunden) {
            std::int32_t km = 0;
            if (dtco.KmMitternachtAm(row.Datum, km)) {
                // Set even when the day header holds no reading, so the search ends there too.
                // Only one event of the day receives the end value, and the later ones keep -1.
                kmGefunden = true;
                e.KMEnde = km == kKeinKm ? -1 : km;
            }
        }
        e.Herkunft = 7;
        AddEreignis(e);
    }
}

// Padding to fixed widths makes the order of the map that of vehicle, begin and slot. Two events
// of one vehicle starting in the same minute differ only by the last digit, 0 for the driver and 1
// for the co-driver. BaueTageswerte relies on this order to see a vehicle's day in one run.
QByteArray VehicleDayProtocol::key(const TRecUniEreignis &e) const
{
    QString k = m_auswahl.Sortierung == 1
                    ? PadRight(e.VIN.trimmed(), QLatin1Char(' '), 20)
                    : PadRight(GetNationText(e.RegLand), QLatin1Char(' '), 4) +
                          PadRight(e.RegNr.trimmed(), QLatin1Char(' '), 20);
    k += FormatDateTimePattern(QStringLiteral("yyyymmddhhnn"), e.Beginn);
    k += e.Beifahrer ? QLatin1Char('1') : QLatin1Char('0');
    return k.toUtf8();
}

void VehicleDayProtocol::AddEreignis(const TRecUniEreignis &event)
{
    // Inserts only if the key is free; otherwise the stored event keeps its type, names and
    // origin, and just its end and duration can grow.
    auto [it, neu] = m_events.try_emplace(key(event), event);
    if (!neu && event.Ende > it->second.Ende) {
        // The same minute from another download: the longer event counts once.
        it->second.Ende = event.Ende;
        it->second.Dauer = event.Dauer;
    }
}

// Resets the grid to the header and one blank row, which is what remains visible when no day value
// follows. writeDayValue then raises the row count as it goes.
void VehicleDayProtocol::buildGridHeader(THStringGrid &grid) const
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kFahrzeugTagSpalten.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kFahrzeugTagSpalten.size(); ++c) {
        const TRecGridColumn &s = kFahrzeugTagSpalten[c];
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        // The five activity columns take their caption from the activity number, so the captions
        // in the table are not shown for them.
        cell->Text = s.Taetigkeit >= 0 ? Fahrerprotokoll::TaetigkeitKurztext(s.Taetigkeit)
                                       : TranslateText(QString::fromUtf8(s.Caption));
        if (c == 2 && m_auswahl.OptionMatchcode)
            cell->Text = TranslateText("Suchfeld");
        cell->Alignment = std::uint8_t(s.Ausrichtung);
        cell->Kind = std::uint8_t(s.Zellart);
        // Created at the first header and kept for all later ones, so the pictures are not built
        // again for each column or grid.
        static const Fahrerprotokoll::TaetigkeitsBilder bilder;
        cell->Graphic = bilder.Bild(s.Taetigkeit);
        cell->PictureAlignment = 0;
    }
    SetzeSpaltenBreiten(grid, kFahrzeugTagSpalten);
    // The search field is wider than the unit's identification.
    if (m_auswahl.OptionMatchcode)
        grid.SetColWidthInM(2, 36);
}

// Takes row before column, while the grid's GetCell expects column before row. The colour is left
// alone, so cells may be coloured before or after their text is set.
void VehicleDayProtocol::setCell(THStringGrid *grid, int row, int col, const QString &text)
{
    THColumnInfo *cell = grid->GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(kFahrzeugTagSpalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(kFahrzeugTagSpalten[std::size_t(col)].Zellart);
}

// Builds the day values, the jump list and the odometer marks from the collected events. It can be
// called again on the same events, as it only reads them; without a grid the values are built all
// the same.
void VehicleDayProtocol::BaueTageswerte(THStringGrid *grid)
{
    // The grid is reset before the values are freed, because its rows carry pointers to the old
    // ones.
    if (grid)
        buildGridHeader(*grid);
    m_werte.clear();
    m_sprung.clear();
    // No half-finished day of an earlier, cancelled run may flow into the first day of this one.
    m_aktuell.reset();
    const int maximum = int(m_events.size());
    int position = 0;
    for (const auto &[schluessel, ereignis] : m_events) {
        if (m_run.Cancelled())
            break;
        // Pieces end at the next 00:00, exclusive: 22:00 to 02:00 counts 2:00 and 2:00.
        TDateTime b = ereignis.Beginn;
        const TDateTime e0 = ereignis.Ende;
        TDateTime i = tagVonZeit(b);
        const TDateTime letzter = tagVonZeit(e0);
        while (true) {
            TDateTime e = e0;
            // i is the midnight last reached. For 22:00 to 02:00 it moves to the next 00:00 and
            // gives the first piece; in the next pass it equals the last day, so the piece runs to
            // 02:00. An event ending exactly at 00:00 is finished after the first pass and leaves
            // no empty piece behind.
            if (i < letzter) {
                i += 1;
                e = i;
            }
            // Events without length, or with an end before the begin, add nothing, and the check
            // below then ends the loop.
            if (e - b > 0)
                addPiece(grid, ereignis, b, e);
            if (e >= e0)
                break;
            b = i;
        }
        if (Progress)
            Progress(++position, maximum);
        m_run.Pump();
    }
    // Days are written when the next one begins, so the last one is still open here. After a
    // cancel it is left out, since it may be incomplete.
    if (m_aktuell && !m_run.Cancelled())
        writeDayValue(grid);
    m_aktuell.reset();
    odometerCheck(grid);
}

// Adds one piece, lying within a single day, to the open day value. A different VIN or date closes
// the open value first, so each value covers one vehicle and one day.
void VehicleDayProtocol::addPiece(THStringGrid *grid, const TRecUniEreignis &ereignis, TDateTime b,
                                  TDateTime e)
{
    TRecUniEreignis stueck = ereignis;
    stueck.Datum = tagVonZeit(b);
    stueck.Beginn = b;
    stueck.Ende = e;
    stueck.Dauer = TruncToMinute(false, e - b);
    // Sets what the first piece of a day decides: vehicle, groups, date, begin, odometer and
    // driver. Later pieces do not pass through here.
    const auto fuellen = [&](TRecFahrzeugTageswert &w) {
        w.Fahrzeugkennung = stueck.VIN;
        w.Wert1 = stueck.RegLand;
        w.Texte[0] = stueck.RegNr;
        w.Texte[1] = stueck.Gruppe1;
        w.Texte[2] = stueck.Gruppe2;
        w.Texte[3] = stueck.Gruppe3;
        w.Texte[4] = stueck.Matchcode;
        w.Datum = stueck.Datum;
        w.Beginn = b;
        w.KmAnfang = stueck.KMBeginn;
        w.KmEnde = stueck.KMEnde;
        w.KmDifferenz = 0;
        w.Zusatztexte1[0] = fahrerText(stueck);
    };
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjFahrzeugTageswert>();
        fuellen(m_aktuell->Rec);
    } else if (m_aktuell->Rec.Fahrzeugkennung != stueck.VIN ||
               m_aktuell->Rec.Datum != stueck.Datum) {
        writeDayValue(grid);
        m_aktuell->Clear();
        fuellen(m_aktuell->Rec);
    } else if (m_auswahl.Zeitdarstellung == 1 &&
               tagVonZeit(LocalTimeToUTC(m_aktuell->Rec.Beginn)) < tagVonZeit(LocalTimeToUTC(b)) &&
               m_aktuell->Rec.KmAnfang < stueck.KMBeginn) {
        m_aktuell->Rec.KmAnfang = stueck.KMBeginn;
    }
    TRecFahrzeugTageswert &w = m_aktuell->Rec;
    w.Ende = e;
    // The span reaches from the first begin to the end of the current piece, gaps included: 08:00
    // to 09:00 and 10:00 to 12:00 give 4:00.
    w.Spanne = TruncToMinute(false, w.Ende - w.Beginn);
    AddFahrzeugTageswertEreignis(w, stueck);
}

// Closes the open day: filters it, shifts it to local time if selected, completes the odometer and
// stores it. The filters return before anything is stored, so a skipped day leaves neither a jump
// entry nor a row.
void VehicleDayProtocol::writeDayValue(THStringGrid *grid)
{
    const TRecFahrzeugTageswert &w = m_aktuell->Rec;
    // A day has 1440 minutes, so this is the span in minutes. Rounding keeps a one-minute day
    // whose fraction comes out slightly below 1/1440.
    if (std::lround(w.Spanne * 1440) == 0)
        return;
    const bool lokal = m_auswahl.Zeitdarstellung == 1;
    // The day value is a UTC day; with local time it is filtered by that UTC day.
    if (lokal && m_auswahl.Datum &&
        (w.Datum < tagVonZeit(m_auswahl.DatumVon) || w.Datum > tagVonZeit(m_auswahl.DatumBis)))
        return;
    // m_aktuell is cleared and reused for the next day, so the stored value has to be an object of
    // its own.
    auto kopie = std::make_unique<TObjFahrzeugTageswert>(*m_aktuell);
    TRecFahrzeugTageswert &k = kopie->Rec;
    // Only the display moves; the sums stay those of the UTC day. A full day from 00:00 to 24:00
    // UTC appears as 01:00 to 01:00 when local time is one hour ahead.
    if (lokal) {
        k.Beginn = UTCToLocalWenn(true, k.Beginn);
        k.Ende = UTCToLocalWenn(true, k.Ende);
        k.Datum = tagVonZeit(k.Beginn);
    }
    // Without a start reading the end of the previous stored value is taken: if that day closed at
    // 120500, this one starts at 120500. The first value of a vehicle has no predecessor and gets
    // -1, shown as an empty cell.
    if (!m_werte.empty() && k.KmAnfang <= 0) {
        const TRecFahrzeugTageswert &vorher = m_werte.back()->Rec;
        k.KmAnfang = vorher.Fahrzeugkennung == k.Fahrzeugkennung ? vorher.KmEnde : -1;
    }
    bool wechsel = true;
    if (!m_sprung.empty()) {
        const JumpEntry &l = m_sprung.back();
        if (m_auswahl.Sortierung == 0)
            wechsel = l.RegNr != k.Texte[0];
        else if (m_auswahl.Sortierung == 1)
            wechsel = l.VIN != k.Fahrzeugkennung;
        else if (m_auswahl.Sortierung == 2)
            wechsel = l.Matchcode != k.Texte[4];
    }
    // Moving the pointer does not move the object, so the reference k stays usable below.
    m_werte.push_back(std::move(kopie));
    // Row 0 is the header, so the value at index 0 stands in grid row 1; the jump list and
    // odometerCheck count the same way.
    const int row = int(m_werte.size());
    if (wechsel)
        m_sprung.push_back({k.Texte[0], k.Fahrzeugkennung, k.Texte[4], row});
    if (!grid)
        return;
    grid->SetRowCount(row + 1);
    const auto dauer = [](TDateTime d) { return Fahrerprotokoll::DauerText(d); };
    // Only -1 is left blank; a reading of 0 is printed.
    const auto km = [](std::int32_t v) { return v == -1 ? QString() : QString::number(v); };
    const QString zellen[21] = {GetNationText(k.Wert1),
                                k.Texte[0],
                                m_auswahl.OptionMatchcode ? k.Texte[4] : k.Fahrzeugkennung,
                                DatumToStr(k.Datum),
                                Fahrerprotokoll::TagKurz(k.Datum),
                                ZeitToStr(k.Beginn),
                                ZeitToStr(k.Ende),
                                dauer(k.Spanne),
                                km(k.KmAnfang),
                                km(k.KmEnde),
                                QString(),
                                dauer(k.Summe[0].Dauer),
                                dauer(k.Summe[1].Dauer),
                                dauer(k.Summe[2].Dauer),
                                dauer(k.Summe[3].Dauer),
                                dauer(k.Summe[4].Dauer),
                                dauer(k.Summe[5].Dauer),
                                k.Texte[1],
                                k.Texte[2],
                                k.Texte[3],
                                k.Zusatztexte1[0]};
    for (int c = 0; c < 21; ++c) {
        setCell(grid, row, c, zellen[c]);
        grid->GetCell(c, row)->Color = c < 3 && wechsel ? kFahrzeugSilber : QColor(Qt::white);
    }
    // The grid only borrows the value. m_werte holds pointers, so its growth leaves the addresses
    // already handed out valid.
    grid->SetRowObject(row, m_werte.back().get());
}

// Compares the end of each day with the start of the next stored day of the same vehicle. With
// 1000 followed by 1010 the earlier day is flagged and both rows are marked. A start that
// writeDayValue took over from the day before equals that end and is never marked.
void VehicleDayProtocol::odometerCheck(THStringGrid *grid)
{
    // Adding to the index instead of subtracting from the size keeps the loop from running when
    // there are no values, as the size is unsigned.
    for (std::size_t a = 0; a + 1 < m_werte.size(); ++a) {
        TRecFahrzeugTageswert &w = m_werte[a]->Rec;
        const TRecFahrzeugTageswert &n = m_werte[a + 1]->Rec;
        if (w.Fahrzeugkennung != n.Fahrzeugkennung || w.KmEnde == n.KmAnfang)
            continue;
        // A flag, not the distance: it is 1 whether the readings differ by 10 or by 500.
        w.KmDifferenz = 1;
        if (!grid)
            continue;
        // The value at index a is in row a + 1, so its successor is in row + 1. Yellow marks the
        // successor's start and, in the earlier row, the end, the star column and the driver.
        const int row = int(a) + 1;
        grid->GetCell(8, row + 1)->Color = kKmGelb;
        for (int c : {9, 10, 20})
            grid->GetCell(c, row)->Color = kKmGelb;
        setCell(grid, row, 10, QStringLiteral("*"));
    }
}

// Fills the criteria for both vehicle protocols, which differ only in how the date text is made.
// The numbers are fixed positions of the selection record, and those not set here keep their
// defaults.
TRecAuswahl VehicleDayCriteria(const VehicleDaySelection &a, const VehiclePrintTexts &t,
                               const QStringList &captions, const QString &datum)
{
    // The captions are indexed by criterion number, so entry 4 belongs to criterion 4. A list that
    // is too short or has an empty entry falls back to the translated standard text.
    auto caption = [&](int i, const char *standard) {
        return i < captions.size() && !captions.at(i).isEmpty() ? captions.at(i)
                                                                : TranslateText(standard);
    };
    // A criterion that is switched off prints the "no selection" text, even if a range is still
    // filled in.
    const auto wert = [](bool an, const QString &text) { return an ? text : keineAuswahlText(); };
    TRecAuswahl r;
    r.Kriterium(1) = {caption(1, "Sortierung"), a.SortierungText};
    r.Kriterium(4) = {caption(4, "Kennzeichen"), wert(a.RegNr, t.Bereich[0])};
    r.Kriterium(5) = {caption(5, "FE-Kennung"), wert(a.VIN, t.Bereich[1])};
    r.Kriterium(6) = {caption(6, "Suchfeld"), wert(a.Matchcode, t.Bereich[2])};
    static const char *const gruppen[] = {"Gruppe 1", "Gruppe 2", "Gruppe 3"};
    for (std::size_t i = 0; i < 3; ++i)
        r.Kriterium(7 + int(i)) = {caption(7 + int(i), gruppen[i]), wert(a.Gruppe[i], t.Gruppe[i])};
    r.Kriterium(14) = {caption(14, "Datum"), wert(a.Datum, datum)};
    r.Kriterium(15) = {caption(15, "Umfang"), t.Umfang};
    r.Kriterium(16) = {caption(16, "mit Beifahrer"),
                       a.MitBeifahrer ? TranslateText("Ja") : TranslateText("Nein")};
    r.Kriterium(17) = {caption(17, "Auswahl"), wert(a.FahrzeugAuswahl, t.Liste)};
    r.Unterabschnitt = a.OptionMatchcode ? 1 : 0;
    return r;
}

// The date range is composed even when no period is selected; VehicleDayCriteria then replaces it
// by the "no selection" text.
TRecAuswahl VehicleDayProtocol::GetAuswahl(const PrintTexts &t, const QStringList &captions) const
{
    const VehicleDaySelection &a = m_auswahl;
    return VehicleDayCriteria(
        a, t, captions, DatumToStr(a.DatumVon) + QStringLiteral(" - ") + DatumToStr(a.DatumBis));
}
