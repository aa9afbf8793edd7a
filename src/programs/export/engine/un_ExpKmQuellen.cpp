/*
 * Finds odometer values for one period, either in the raw vehicles-used bytes of a driver card or
 * in the parsed records of a vehicle-unit download. Card values collect in a list shared by all
 * cards read, where the latest use of a registration wins; a download gives a single date and
 * value. The last function compares the two sources, so the list has to be filled before it is
 * asked.
 */
#include "un_ExpKmQuellen.h"

#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_CTCard.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_DTGKarte.h"
#include "upByteReader.h"
#include "upCodepage.h"

namespace DrovanaExp {

namespace {

// The vehicles-used file: the pointer to the newest record (2 bytes), then 200 records of 31.
constexpr int FahrzeugStart = 2;
// The reads below add up to this size: 3 + 3 + 4 + 4 + 1 + 1 + 13 + 2 = 31. A changed read shifts
// every field behind it.
constexpr int FahrzeugSatz = 31;
constexpr int FahrzeugAnzahl = 200;

} // namespace

void ErmittleKilometerstaende(QByteArrayView bild, const QString &inhaber, const QString &vonRegNr,
                              const QString &bisRegNr, TachoKmListe &liste, TDateTime endeUtc,
                              TDateTime ersterTag)
{
    // Visits all slots and ignores the pointer to the newest record, as the comparison of dates
    // below makes the order of the records irrelevant.
    for (int i = 0; i < FahrzeugAnzahl; ++i) {
        const qsizetype start = FahrzeugStart + qsizetype(i) * FahrzeugSatz;
        // A shorter image ends the walk at its last whole record; a full one has 2 + 200 * 31 =
        // 6202 bytes.
        if (start + FahrzeugSatz > bild.size())
            break;
        TByteReader r(bild.sliced(start, FahrzeugSatz));
        r.ReadU24BE(); // odometer at the begin of the use
        const int kmEnde = int(r.ReadU24BE());
        const TDateTime erste = TimeRealToDateTime(r.ReadU32BE());
        const TDateTime letzte = TimeRealToDateTime(r.ReadU32BE());
        r.ReadU8(); // nation
        const int codepage = r.ReadU8();
        const QByteArray kennzeichen = r.ReadBytes(13);
        const int zaehler = r.ReadU16BE();
        const QString reg = CodepageTextToStr(codepage, kennzeichen).trimmed();
        if (zaehler == 0 || reg.isEmpty())
            continue;
        if (!vonRegNr.isEmpty() && reg < vonRegNr)
            continue;
        // Both bounds are inclusive, but a longer text sorts after its own beginning: an upper
        // bound of "M" leaves out "M-XY 1".
        if (!bisRegNr.isEmpty() && reg > bisRegNr)
            continue;
        if (erste < ersterTag || letzte > endeUtc)
            continue;
        // The entry may stem from an earlier card. With equal dates the first one found stays,
        // along with its driver.
        const auto it = liste.find(reg);
        if (it == liste.end())
            liste.insert(reg, TObjTachoKm{letzte, kmEnde, 4, inhaber});
        else if (letzte > it->Datum)
            *it = TObjTachoKm{letzte, kmEnde, 4, inhaber};
    }
}

void ErmittleKilometerstaende(TObjDTGKarte &karte, const QString &vonRegNr, const QString &bisRegNr,
                              TachoKmListe &liste, TDateTime endeUtc, TDateTime ersterTag)
{
    if (!karte.HatKarte())
        return;
    const QString inhaber =
        karte.GetNachname().trimmed() + QStringLiteral(", ") + karte.GetVorname().trimmed();
    ErmittleKilometerstaende(karte.GetCard().ImageBytes(efVehiclesUsed), inhaber, vonRegNr,
                             bisRegNr, liste, endeUtc, ersterTag);
}

// `datum` and `km` are written only on a hit; otherwise they keep the caller's values.
bool GetKilometerstandImZeitraum(const TObjDTCO &dtco, int modus, TDateTime &datum, int &km,
                                 TDateTime endeUtc, TDateTime beginn)
{
    bool gefunden = false;
    if (modus == 0) {
        for (int i = 0; i < dtco.GetObjektAnzahl(); ++i) {
            const auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(dtco.GetObjekt(i));
            if (!k)
                continue;
            // Stopping here relies on the records being in ascending order of withdrawal. For the
            // same reason the last hit, which overwrites the earlier ones, is the latest.
            if (k->Entnahmezeit > endeUtc)
                break;
            if (k->Entnahmezeit >= beginn) {
                datum = k->Entnahmezeit;
                km = k->KmEntnahme;
                gefunden = true;
            }
        }
    }
    if (gefunden)
        return true;
    for (int i = 0; i < dtco.GetObjektAnzahl(); ++i) {
        const auto *n = DTCOAs<TDTCO_Obj_Header_NullUhrDaten>(dtco.GetObjekt(i));
        if (!n)
            continue;
        if (n->Datum > endeUtc)
            break;
        if (n->Datum < beginn)
            continue;
        // `!gefunden` lets the first record in without comparing it to the caller's `km`. Midnight
        // values of 1000, 1200 and 1100 give 1200 in mode 0 and 1100 in mode 1.
        if (modus == 1 || !gefunden || n->KmMitternacht > km) {
            datum = n->Datum;
            km = n->KmMitternacht;
            gefunden = true;
        }
    }
    return gefunden;
}

bool IstKMStandNeuer(const TachoKmListe &liste, const QString &regNr, TDateTime datum, int km,
                     bool lokaleZeit)
{
    const auto it = liste.constFind(regNr.trimmed());
    if (it == liste.cend())
        return true;
    // The list holds UTC, so `datum` must already be in the clock that `lokaleZeit` names. Equal
    // odometers do not beat the card: 5000 km on the 12th loses to 5000 km on the 10th.
    return datum > UTCToLocalWenn(lokaleZeit, it->Datum) && it->KM < km;
}

} // namespace DrovanaExp
