// The activity lists of the archive file loaded for the GPS evaluation, as the rows of the merged
// grid read their details from them.
#include "fo_AuswertungNMEA_p.h"

#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

namespace AuswertungNMEA {

// Null entries are left out, so an index into the result can differ from the index in the card's
// own list.
std::vector<ActivityRecord> cardActivities(const TDTGDaten &daten)
{
    std::vector<ActivityRecord> out;
    const TObjDTGKarte *karte = daten.Karte.get();
    if (!karte)
        return out;
    // A negative count would become a huge size in the cast, hence the lower bound of 0.
    out.reserve(std::size_t(std::max(karte->GetTaetigkeitsAnzahl(), 0)));
    for (int i = 0; i < karte->GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *a = karte->GetTaetigkeit(i);
        if (!a)
            continue;
        ActivityRecord r;
        r.Art = a->Aktivitaet;
        r.Beginn = a->Zeit;
        r.Ende = a->Ende;
        r.Dauer = a->Dauer;
        r.KarteGesteckt = a->Kartenstatus == 0;
        // A crew is recorded only while the card is inserted; without a card the driving status is
        // ignored.
        r.Team = r.KarteGesteckt && a->Fahrstatus == 1;
        r.Beifahrer = a->Slot == 1;
        // The card's list names the vehicle of each activity, which goes into the free text; the
        // name and card number fields stay at their defaults.
        r.Text = a->Fahrzeug;
        out.push_back(std::move(r));
    }
    return out;
}

// In contrast to the card's list, each entry brings its own card number and names, which are
// copied along. The numeric flags become true for any value other than 0.
std::vector<ActivityRecord> vehicleUnitActivities(const TDTGDaten &daten)
{
    std::vector<ActivityRecord> out;
    const TObjDTCO *dtco = daten.DTCO.get();
    if (!dtco)
        return out;
    const auto &liste = dtco->GetUniEreignisListe();
    out.reserve(std::size_t(std::max(liste.Count(), 0)));
    for (int i = 0; i < liste.Count(); ++i) {
        const TObjUniEreignis *e = liste.Object(i);
        if (!e)
            continue;
        ActivityRecord r;
        r.Art = e->Typ;
        r.Beginn = e->Beginn;
        r.Ende = e->Ende;
        r.Dauer = e->Dauer;
        r.Team = e->Team != 0;
        r.Beifahrer = e->Beifahrer != 0;
        r.KarteGesteckt = e->KarteGesteckt != 0;
        r.Kartennummer = e->Kartennummer;
        r.Nachname = e->Nachname;
        r.Vorname = e->Vorname;
        r.Name = e->Name;
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace AuswertungNMEA
