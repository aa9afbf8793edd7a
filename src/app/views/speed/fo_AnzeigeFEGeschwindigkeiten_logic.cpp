/*
 * Turns single speed records into runs of equal speed and writes them into a grid. SetDTCO chooses
 * the model and a default period, CheckPlausibilitaet judges the period, SammleLaeufe collects the
 * runs and FuelleGrid shows them. The steps don't call each other, so the caller keeps this order.
 * The runs belong to this object, and the grid only borrows pointers to them.
 */
#include "fo_AnzeigeFEGeschwindigkeiten_logic.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <cmath>

// The order is binding: FuelleGrid pairs entry c with the c-th text of each row.
const SpeedDataState::Spalte SpeedDataState::Spalten[11] = {
    {"Land", 4, 0, 9}, {"Kennzeichen", 12, 0, 9}, {"FE-Kennung", 19, 0, 9}, {"Datum", 8, 0, 4},
    {"Tg", 3, 2, 9},   {"von", 6, 1, 6},          {"bis", 6, 1, 6},         {"Dauer", 7, 1, 8},
    {"Km/h", 4, 1, 0}, {"Weg (m)", 7, 1, 0},      {"Fahrer", 20, 0, 9}};

// Constructor and destructor are defined here because the header only forward-declares the run
// type, which unique_ptr needs complete to delete.
SpeedDataState::SpeedDataState() = default;
SpeedDataState::~SpeedDataState() = default;

void SpeedDataState::SetDTCO(TObjDTCO *dtco)
{
    m_dtco = dtco;
    // Destroys the runs, so a grid filled from them must be refilled before its row objects are
    // used again.
    m_laeufe.clear();
    VerfuegbarVon = dtco ? dtco->GetGeschwindigkeitVon() : 0;
    VerfuegbarBis = dtco ? dtco->GetGeschwindigkeitBis() : 0;
    Bis = VerfuegbarBis;
    // TDateTime counts days and a day has 1440 minutes, so this is 15 minutes before the end.
    Von = VerfuegbarBis - 15.0 / 1440;
}

std::vector<SpeedDataFehler> SpeedDataState::CheckPlausibilitaet() const
{
    std::vector<SpeedDataFehler> f;
    // The limits themselves are allowed. The three checks are independent: Von 10:30 and Bis 10:00
    // inside the available period give only 172.
    if (Von < VerfuegbarVon || Von > VerfuegbarBis)
        f.push_back({174, false});
    if (Bis < VerfuegbarVon || Bis > VerfuegbarBis)
        f.push_back({175, true});
    if (Von > Bis)
        f.push_back({172, false});
    return f;
}

void SpeedDataState::Fahrer(TObjGeschwindigkeitsEreignis &lauf) const
{
    for (TDTCO_Obj_Basis *o = m_dtco->FirstZeitachse(); o; o = m_dtco->NextZeitachse()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(o);
        // The card must be in slot 0 at the moment the run ends, limits included: a card in from
        // 08:00 to 12:00 matches a run ending at 12:00, not one ending at 12:01. The first match
        // wins; without one the run keeps its driver data as they are.
        if (!k || k->Steckplatz != 0 || k->Einsteckzeit > lauf.Ende || k->Entnahmezeit < lauf.Ende)
            continue;
        TRecFahrerdaten f;
        f.Gefunden = 1;
        f.Nachname = k->Nachname;
        f.Vorname = k->Vorname;
        f.Kartennummer = GetKartenSchluessel(k->Karte);
        lauf.SetFahrerdaten(f);
        return;
    }
}

void SpeedDataState::SammleLaeufe()
{
    m_laeufe.clear();
    if (!m_dtco || !m_dtco->HatDaten())
        return;
    std::unique_ptr<TObjGeschwindigkeitsEreignis> lauf;
    // Closes the open run. The driver is looked up only now, because Fahrer tests the end time,
    // which grows until the run is complete. Runs with a blank VIN are dropped.
    const auto hinzu = [&] {
        if (lauf && !lauf->VIN.trimmed().isEmpty()) {
            Fahrer(*lauf);
            m_laeufe.push_back(std::move(lauf));
        }
        lauf.reset();
    };
    const QString vin = m_dtco->GetVIN();
    const int land = m_dtco->GetZulassungsland();
    const QString kennzeichen = m_dtco->GetKennzeichen();
    for (int i = 0; i < m_dtco->GetObjektAnzahl(); ++i) {
        auto *g = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(m_dtco->GetObjekt(i));
        if (!g)
            continue;
        // Stopping here relies on the speed records being ordered by start time.
        if (g->Beginn > Bis)
            break;
        const TDateTime ende = g->Beginn + g->Dauer;
        const bool drin = (g->Beginn >= Von && g->Beginn <= Bis) || (ende >= Von && ende <= Bis);
        if (!drin)
            continue;
        // Records of 80, 80 and 81 km/h, one second each from 10:00:00, give one run of 80 until
        // 10:00:02 and a new one of 81.
        if (lauf && lauf->VIN == vin.trimmed() && lauf->Geschwindigkeit == g->Geschwindigkeit) {
            lauf->SetEnde(ende);
            continue;
        }
        hinzu();
        TRecGeschwindigkeitsEreignis rec;
        rec.VIN = vin;
        rec.RegLand = land;
        rec.RegNr = kennzeichen;
        rec.Datum = std::floor(g->Beginn);
        rec.Beginn = g->Beginn;
        rec.Ende = ende;
        rec.Geschwindigkeit = g->Geschwindigkeit;
        lauf = std::make_unique<TObjGeschwindigkeitsEreignis>();
        lauf->AssignRec(rec);
    }
    // The last run is still open when the loop ends and would otherwise be lost.
    hinzu();
}

void SpeedDataState::FuelleGrid(THStringGrid &grid) const
{
    grid.SetColCount(11);
    // Keeps one row under the header even when there are no runs.
    grid.SetRowCount(std::max<int>(2, int(m_laeufe.size()) + 1));
    for (int c = 0; c < 11; ++c) {
        grid.SetCells(c, 0, TranslateText(QString::fromUtf8(Spalten[c].Caption)));
        grid.GetCell(c, 0)->Alignment = Spalten[c].Ausrichtung;
    }
    int r = 0;
    for (const auto &p : m_laeufe) {
        const TObjGeschwindigkeitsEreignis &l = *p;
        ++r;
        const QString zellen[11] = {
            GetNationText(l.RegLand),
            l.RegNr,
            l.VIN,
            DatumToStr(l.Datum),
            ShortDayName(l.Datum),
            FormatDateTimePattern(GetZeitSekFormat(), l.Beginn),
            FormatDateTimePattern(GetZeitSekFormat(), l.Ende),
            FormatDurationLong(QStringLiteral("%2.1d:%2.2d:%2.2d"), l.Dauer),
            QString::number(l.Geschwindigkeit),
            QString::number(l.Strecke),
            l.Name};
        for (int c = 0; c < 11; ++c) {
            grid.SetCells(c, r, zellen[c]);
            grid.GetCell(c, r)->Alignment = Spalten[c].Ausrichtung;
            grid.GetCell(c, r)->Kind = Spalten[c].Art;
        }
        grid.SetRowObject(r, p.get());
    }
}
