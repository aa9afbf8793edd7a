#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "uplang.h"
#include "vehicle_selection_lists.h"

#include <QBuffer>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const std::vector<TRecGridColumn> kSpeedColumns = {
    {"Land", -1, 4, 0, 9},    {"Kennzeichen", -1, 12, 0, 9}, {"FE-Kennung", -1, 19, 0, 9},
    {"Datum", -1, 8, 0, 4},   {"Tg", -1, 3, 2, 9},           {"von", -1, 6, 1, 5},
    {"bis", -1, 6, 1, 5},     {"Dauer", -1, 7, 1, 8},        {"Km/h", -1, 4, 1, 0},
    {"Weg (m)", -1, 7, 1, 0}, {"Fahrer", -1, 30, 0, 9}};

const QColor kSpeedGroupColour(192, 192, 192);

/** Whole days of a date-time (the day number of its date). */
int speedDay(TDateTime t)
{
    return int(std::floor(t));
}

/** 31.12.3999 23:59:59.099: the upper bound without a date filter. */
TDateTime speedUpperBound()
{
    return EncodeDateTime(3999, 12, 31, 23, 59, 59, 99);
}

} // namespace

std::vector<SelectionError> CheckSpeedSelection(const VehicleSpeedSelection &a,
                                                THvbConnection *connection)
{
    std::vector<SelectionError> fehler;
    CheckVehicleRanges(a, connection, fehler);
    if (a.Datum && a.Bis < a.Von)
        fehler.push_back({172, MessageText(172), QStringLiteral("edDatumVon")});
    return fehler;
}

void SpeedRunBounds(const VehicleSpeedSelection &a, TDateTime &von, TDateTime &bis)
{
    if (!a.Datum) {
        von = 0;
        bis = speedUpperBound();
        return;
    }
    von = a.Von;
    bis = a.Bis;
    if (a.Zeitdarstellung == 1) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
}

ProtocolSelect SpeedFilesSelect(const VehicleSpeedSelection &a,
                                const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // The archive row's ID finds the blob of the download; name and tenant never do.
    s.sql = QStringLiteral(
        "Select FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID, "
        "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad from TAGE left join FAHRZEUGE on "
        "FAHRZEUGE.ID = TAGE.ID_Fahrzeug left join ARCHIVDATEIEN on ARCHIVDATEIEN.ID = "
        "TAGE.ID_Archivdatei {FROMACL} where TAGE.Satzart = :Satzart and ( FAHRZEUGE.Mandant = "
        ":Mandant ) {WHEREACL} ");
    s.params[QStringLiteral("Satzart")] = 100;
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    AppendVehicleConditions(a, s);
    s.sql += QStringLiteral(
        "group by FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID, "
        "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad ");
    // The archive row last: overlapping downloads of a vehicle come in the order archived.
    if (a.Sortierung == 1)
        s.sql += QStringLiteral("order by FAHRZEUGE.VIN, ARCHIVDATEIEN.ID ");
    else
        s.sql += QStringLiteral(
            "order by FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID ");
    if (replaceACL)
        s.sql = replaceACL(s.sql);
    s.sql.replace(QLatin1String("{FROMACL}"), QString());
    s.sql.replace(QLatin1String("{WHEREACL}"), QString());
    return s;
}

namespace {

/** A date-time as whole milliseconds since the day count's zero. */
std::int64_t inMilliseconds(TDateTime t)
{
    return std::llround(t * 86400000.0);
}

} // namespace

void ExtractSpeedRuns(const TObjDTCO &dtco, const SpeedRunVehicle &fahrzeug, TDateTime von,
                      TDateTime bis, int kmhAb, bool ortszeit,
                      const std::function<void(const TRecGeschwindigkeitsEreignis &)> &visit)
{
    if (fahrzeug.VIN.trimmed().isEmpty())
        return; // a run without VIN is never listed
    TRecGeschwindigkeitsEreignis offen;
    offen.VIN = fahrzeug.VIN;
    offen.RegLand = fahrzeug.RegLand;
    offen.RegNr = fahrzeug.RegNr;
    bool hatOffen = false;
    const int anzahl = dtco.GetObjektAnzahl();
    for (int i = 0; i < anzahl; ++i) {
        const auto *g = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco.GetObjekt(i));
        if (!g)
            continue;
        if (g->Beginn > bis)
            break;
        if (g->Geschwindigkeit < kmhAb)
            continue;
        const TDateTime ende = g->Beginn + g->Dauer;
        const bool drin = (g->Beginn >= von && g->Beginn <= bis) || (ende >= von && ende <= bis);
        if (!drin)
            continue;
        // Touching is judged in whole milliseconds: a segment's end (start plus duration) and the
        // next segment's start come from different sums and rarely agree to the last bit.
        if (hatOffen && offen.Geschwindigkeit == g->Geschwindigkeit &&
            !(inMilliseconds(offen.Ende) < inMilliseconds(g->Beginn))) {
            if (ende > offen.Ende)
                offen.Ende = ende;
            continue;
        }
        if (hatOffen)
            visit(offen);
        offen.Datum = std::floor(UTCToLocalWenn(ortszeit, g->Beginn));
        offen.Beginn = g->Beginn;
        offen.Ende = ende;
        offen.Geschwindigkeit = g->Geschwindigkeit;
        hatOffen = true;
    }
    if (hatOffen)
        visit(offen);
}

std::vector<TRecGeschwindigkeitsEreignis> ExtractSpeedRuns(const TObjDTCO &dtco,
                                                           const SpeedRunVehicle &fahrzeug,
                                                           TDateTime von, TDateTime bis, int kmhAb,
                                                           bool ortszeit)
{
    std::vector<TRecGeschwindigkeitsEreignis> laeufe;
    ExtractSpeedRuns(dtco, fahrzeug, von, bis, kmhAb, ortszeit,
                     [&](const TRecGeschwindigkeitsEreignis &lauf) { laeufe.push_back(lauf); });
    return laeufe;
}

namespace {

/** Whether a card inserted at `ein` and withdrawn at `aus` was in the slot during [b, e]. */
bool cardMatchesRun(TDateTime ein, TDateTime aus, TDateTime b, TDateTime e)
{
    if ((b <= ein && ein <= e) || (b <= aus && aus <= e))
        return true;
    if ((ein < b && aus < e) || (ein > b && aus > e))
        return false;
    // Inserted before the run and withdrawn after it.
    const int tagEin = speedDay(ein), tagAus = speedDay(aus);
    const int tagB = speedDay(b), tagE = speedDay(e);
    const double tage = std::trunc(aus - b);
    return (tagEin == tagB && tagAus == tagE) || (tagB >= tagEin && tagAus == tagE) ||
           (tagEin == tagB && tagAus >= tagE) || (ein <= b && aus >= e && tage > -5 && tage <= 28);
}

TRecFahrerdaten fahrerdaten(const TDTCO_Obj_Kartensteckdaten &k)
{
    TRecFahrerdaten f;
    f.Gefunden = 1;
    f.Nachname = k.Nachname.trimmed();
    f.Vorname = k.Vorname.trimmed();
    f.Kartennummer = GetKartenSchluessel(k.Karte);
    return f;
}

} // namespace

/**
 * The card insertions of the driver slot of one download, to find the first one (in timeline
 * order) that matches a run without walking the whole timeline per run. Only a card inserted
 * no later than the run's end and withdrawn no earlier than its begin can match; the cards are
 * kept by insertion time with the latest withdrawal so far, so that a search looks only at
 * the cards that can.
 */
class SlotCards
{
public:
    explicit SlotCards(const TObjDTCO &dtco)
    {
        const auto &zeitachse = dtco.GetZeitachse();
        int reihe = 0;
        for (int n = 0; n < zeitachse.Count(); ++n) {
            const auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(zeitachse.Object(n));
            if (!k || k->Steckplatz != 0)
                continue;
            // A withdrawal before the insertion (damaged data) escapes the order: asked always.
            (k->Entnahmezeit < k->Einsteckzeit ? m_verdreht : m_karten)
                .push_back({k->Einsteckzeit, k->Entnahmezeit, reihe++, k});
        }
        std::stable_sort(m_karten.begin(), m_karten.end(),
                         [](const Karte &a, const Karte &b) { return a.ein < b.ein; });
        TDateTime spaeteste = -1e300;
        for (Karte &k : m_karten) {
            spaeteste = std::max(spaeteste, k.aus);
            k.spaetesteEntnahme = spaeteste;
        }
    }

    /** The first card of the timeline that was in the driver slot during [b, e], or null. */
    const TDTCO_Obj_Kartensteckdaten *Find(TDateTime b, TDateTime e) const
    {
        auto hi = std::upper_bound(m_karten.begin(), m_karten.end(), e,
                                   [](TDateTime t, const Karte &k) { return t < k.ein; });
        const Karte *best = nullptr;
        while (hi != m_karten.begin()) {
            --hi;
            if (hi->spaetesteEntnahme < b)
                break; // no card inserted earlier was still in the slot at b
            if ((!best || hi->reihe < best->reihe) && hi->aus >= b &&
                cardMatchesRun(hi->ein, hi->aus, b, e))
                best = &*hi;
        }
        for (const Karte &k : m_verdreht) {
            if ((!best || k.reihe < best->reihe) && cardMatchesRun(k.ein, k.aus, b, e))
                best = &k;
        }
        return best ? best->objekt : nullptr;
    }

private:
    struct Karte
    {
        TDateTime ein, aus;
        int reihe; ///< the place in the timeline
        const TDTCO_Obj_Kartensteckdaten *objekt;
        TDateTime spaetesteEntnahme = 0;
    };
    std::vector<Karte> m_karten;
    std::vector<Karte> m_verdreht;
};

TRecFahrerdaten FindSlotDriver(const TObjDTCO &dtco, TDateTime b, TDateTime e)
{
    const TDTCO_Obj_Kartensteckdaten *k = SlotCards(dtco).Find(b, e);
    return k ? fahrerdaten(*k) : TRecFahrerdaten();
}

const std::vector<TRecGridColumn> &GeschwindigkeitsdatenSpalten()
{
    return kSpeedColumns;
}

// ---------------------------------------------------------------------------------------------

VehicleSpeedRuns::VehicleSpeedRuns() = default;
VehicleSpeedRuns::~VehicleSpeedRuns() = default;

void VehicleSpeedRuns::Clear()
{
    m_laeufe.clear();
    m_fahrzeuge.clear();
    m_fahrer.clear();
    m_zeilen.clear();
    m_schluessel.clear();
    m_anzahlSchluessel = 0;
    m_fahrzeugIndex.clear();
    clearRun();
}

int VehicleSpeedRuns::vehicleIndex(const TRecGeschwindigkeitsEreignis &l)
{
    // With the VIN sort the Part keys a run by nation and registration, else by VIN.
    const QString fahrzeug = m_auswahl.Sortierung == 1 ? GetNationText(l.RegLand).left(4) +
                                                             QLatin1Char('|') + l.RegNr.left(20)
                                                       : l.VIN.left(20);
    auto it = m_fahrzeugIndex.find(fahrzeug);
    if (it == m_fahrzeugIndex.end())
        it = m_fahrzeugIndex.emplace(fahrzeug, int(m_fahrzeugIndex.size())).first;
    return it->second;
}

bool VehicleSpeedRuns::insertKey(std::uint64_t key)
{
    // Open addressing with linear probing; 0 marks a free place (keys are never 0).
    if ((m_anzahlSchluessel + 1) * 2 > m_schluessel.size()) {
        std::vector<std::uint64_t> alt(std::max<std::size_t>(1024, m_schluessel.size() * 2), 0);
        alt.swap(m_schluessel);
        m_anzahlSchluessel = 0;
        for (std::uint64_t k : alt)
            if (k)
                insertKey(k);
    }
    const std::size_t maske = m_schluessel.size() - 1;
    std::uint64_t h = key;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull; // the finaliser of splitmix64
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    for (std::size_t i = std::size_t(h) & maske;; i = (i + 1) & maske) {
        if (m_schluessel[i] == key)
            return false;
        if (m_schluessel[i] == 0) {
            m_schluessel[i] = key;
            ++m_anzahlSchluessel;
            return true;
        }
    }
}

void VehicleSpeedRuns::AddDownload(const TObjDTCO &dtco, const SpeedRunVehicle &fahrzeug)
{
    TDateTime von = 0, bis = 0;
    SpeedRunBounds(m_auswahl, von, bis);
    const SlotCards karten(dtco);
    const TDTCO_Obj_Kartensteckdaten *letzte = nullptr;
    int fahrerNr = -1;
    int schluesselNr = -1;
    const auto fahrzeugNr = std::int32_t(m_fahrzeuge.size());
    m_fahrzeuge.push_back(fahrzeug);
    ExtractSpeedRuns(
        dtco, fahrzeug, von, bis, m_auswahl.KMHAb, m_auswahl.Zeitdarstellung == 1,
        [&](const TRecGeschwindigkeitsEreignis &rec) {
            if (m_run.Cancelled())
                return;
            if (schluesselNr < 0)
                schluesselNr = vehicleIndex(rec);
            // The start to the second and the vehicle: the same minutes from an overlapping
            // download are listed once. Bit 63 keeps a key from being 0.
            const std::uint64_t sekunde = std::uint64_t(std::llround(rec.Beginn * 86400.0));
            const std::uint64_t key =
                (1ull << 63) | (std::uint64_t(schluesselNr) << 40) | (sekunde & ((1ull << 40) - 1));
            if (!insertKey(key))
                return;
            SpeedRun lauf;
            lauf.Datum = rec.Datum;
            lauf.Beginn = rec.Beginn;
            lauf.Ende = rec.Ende;
            lauf.Geschwindigkeit = rec.Geschwindigkeit;
            lauf.Fahrzeug = fahrzeugNr;
            // The first matching card of the timeline names the driver; runs in a row mostly
            // share it, so its names are made once.
            if (const TDTCO_Obj_Kartensteckdaten *k = karten.Find(rec.Beginn, rec.Ende)) {
                if (k != letzte) {
                    letzte = k;
                    fahrerNr = int(m_fahrer.size());
                    m_fahrer.push_back(fahrerdaten(*k));
                }
                lauf.Fahrer = fahrerNr;
            }
            m_laeufe.push_back(lauf);
            m_run.Pump();
        });
}

TObjGeschwindigkeitsEreignis VehicleSpeedRuns::Lauf(std::size_t index) const
{
    TObjGeschwindigkeitsEreignis objekt;
    fillRun(m_laeufe.at(index), objekt);
    return objekt;
}

void VehicleSpeedRuns::fillRun(const SpeedRun &lauf, TObjGeschwindigkeitsEreignis &objekt) const
{
    const SpeedRunVehicle &f = m_fahrzeuge[std::size_t(lauf.Fahrzeug)];
    TRecGeschwindigkeitsEreignis rec;
    rec.VIN = f.VIN;
    rec.RegLand = f.RegLand;
    rec.RegNr = f.RegNr;
    rec.Datum = lauf.Datum;
    rec.Beginn = lauf.Beginn;
    rec.Ende = lauf.Ende;
    rec.Geschwindigkeit = lauf.Geschwindigkeit;
    objekt.AssignRec(rec); // duration and distance
    if (lauf.Fahrer >= 0)
        objekt.SetFahrerdaten(m_fahrer[std::size_t(lauf.Fahrer)]);
}

bool VehicleSpeedRuns::LeseDaten(THvbConnection *connection)
{
    Clear();
    if (!startRead(connection))
        return false;
    const ProtocolSelect s = SpeedFilesSelect(m_auswahl, ReplaceACL);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    if (!q.Open())
        return false;
    m_recordTotal += q.RecordCount();
    for (; !q.Eof() && !m_run.Cancelled(); q.Next()) {
        const QString pfad =
            ExpandArchivPfad(AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                             q.FieldByName(QStringLiteral("Dateiname")).AsString());
        if (!loadDownload(connection, q.FieldByName(QStringLiteral("ID")).AsInteger(), pfad)) {
            m_run.Pump();
            continue;
        }
        SpeedRunVehicle fahrzeug;
        fahrzeug.VIN = q.FieldByName(QStringLiteral("VIN")).AsString().trimmed();
        fahrzeug.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
        fahrzeug.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString().trimmed();
        AddDownload(m_download.Dtco(), fahrzeug);
        m_run.Pump();
    }
    return true;
}

void VehicleSpeedRuns::buildGridHeader(THStringGrid &grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kSpeedColumns.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kSpeedColumns.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = TranslateText(QString::fromUtf8(kSpeedColumns[c].Caption));
        cell->Alignment = std::uint8_t(kSpeedColumns[c].Ausrichtung);
        cell->Kind = std::uint8_t(kSpeedColumns[c].Zellart);
    }
    SetzeSpaltenBreiten(grid, kSpeedColumns);
}

void VehicleSpeedRuns::FuelleGrid(THStringGrid &grid)
{
    buildGridHeader(grid);
    m_sprung.clear();
    const bool lokal = m_auswahl.Zeitdarstellung == 1;
    QString letzteRegNr, letzteVIN, letzterMatchcode;
    bool erste = true;
    int row = 0;
    // The row objects: one run object per row, made now (the reading keeps runs small).
    m_zeilen.clear();
    m_zeilen.resize(m_laeufe.size());
    for (std::size_t n = 0; n < m_laeufe.size(); ++n) {
        if (m_run.Cancelled())
            break;
        TObjGeschwindigkeitsEreignis &l = m_zeilen[n];
        fillRun(m_laeufe[n], l);
        ++row;
        grid.SetRowCount(row + 1);
        // Runs carry no search field: with that sort no run starts a group after the first.
        const QString matchcode;
        bool gruppe = erste;
        if (m_auswahl.Sortierung == 0)
            gruppe = gruppe || l.RegNr != letzteRegNr;
        else if (m_auswahl.Sortierung == 1)
            gruppe = gruppe || l.VIN != letzteVIN;
        else
            gruppe = gruppe || matchcode != letzterMatchcode;
        erste = false;
        if (gruppe) {
            m_sprung.push_back({l.RegNr, l.VIN, matchcode, row});
            letzteRegNr = l.RegNr;
            letzteVIN = l.VIN;
            letzterMatchcode = matchcode;
        }
        const QString zellen[11] = {
            GetNationText(l.RegLand),
            l.RegNr,
            l.VIN,
            DatumToStr(l.Datum),
            ShortDayName(l.Datum),
            FormatDateTimePattern(GetZeitSekFormat(), UTCToLocalWenn(lokal, l.Beginn)),
            FormatDateTimePattern(GetZeitSekFormat(), UTCToLocalWenn(lokal, l.Ende)),
            FormatDurationLong(QStringLiteral("%2.1d:%2.2d:%2.2d"), l.Dauer),
            QString::number(l.Geschwindigkeit),
            QString::number(l.Strecke),
            l.Name};
        for (std::size_t c = 0; c < kSpeedColumns.size(); ++c) {
            THColumnInfo *cell = grid.GetCell(int(c), row);
            cell->Text = zellen[c];
            cell->Alignment = std::uint8_t(kSpeedColumns[c].Ausrichtung);
            cell->Kind = std::uint8_t(kSpeedColumns[c].Zellart);
            if (c < 3)
                cell->Color = gruppe ? kSpeedGroupColour : QColor(Qt::white);
        }
        grid.SetRowObject(row, &l);
        m_run.Pump();
    }
}
