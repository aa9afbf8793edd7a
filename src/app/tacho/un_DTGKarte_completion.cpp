// Completion of the activity entries of a card (end, duration, vehicle and day text) and the
// filter through which evaluations take them.

#include "un_DTGKarte.h"

#include "tu_hlib.h"
#include "un_DTGKarte_p.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <QCoreApplication>

#include <cmath>

using namespace DTGKarte;

namespace {

/** Short weekday name of a date-time in the program's locale ("ddd"). */
QString ShortWeekday(TDTCODateTime tag)
{
    return ShortDayName(tag);
}

} // namespace

void TObjDTGKarte::VervollstaendigeTaetigkeiten(bool nachrichten)
{
    const std::vector<TFahrerEventsObj *> &liste = m_Taetigkeiten;
    const int anzahl = int(liste.size());
    if (anzahl == 0)
        return;

    // Decode the vehicles once for all entries.
    const std::vector<DayVehicle> fahrzeuge =
        m_Card ? DayVehicles(m_Card->ImageBytes(efVehiclesUsed)) : std::vector<DayVehicle>();
    RegistrationTexts texte(fahrzeuge);

    TDTCODateTime tagBeginn = 0;
    bool tagAktiv = false;
    int tagErster = 0;    // position of the current day's first entry
    QString ersterBeginn; // first begin time of the current day
    bool mehrEintraege = false;

    // Closes the day [tagErster, ende) whose last entry is L = liste[ende - 1].
    const auto schliesseTag = [&](int ende, bool letzterTag) {
        TFahrerEventsObj &l = *liste[std::size_t(ende - 1)];
        TDTCODateTime tagEnde;
        QString endeText;
        if (!letzterTag) {
            tagEnde = std::min(std::floor(tagBeginn) + 1.0, GetUTCDateTime(false));
            endeText = l.Kartenstatus == 0 ? ZeitText(tagEnde) : l.ZeitText();
        } else {
            tagEnde = l.Zeit;
            endeText = l.Kartenstatus == 0 || ende < 2
                           ? l.ZeitText()
                           : ZeitText(liste[std::size_t(ende - 2)]->Ende);
        }
        l.Ende = tagEnde;
        l.Dauer = tagEnde - l.Zeit;
        const QString datum = DatumText(tagBeginn);
        const QString tagText = QStringLiteral("%1 %2 %3-%4")
                                    .arg(ShortWeekday(tagBeginn), datum, ersterBeginn, endeText);
        for (int j = tagErster; j < ende; ++j) {
            if (liste[std::size_t(j)]->Tag == std::floor(tagBeginn))
                liste[std::size_t(j)]->SetTagText(tagText);
        }
    };

    for (int i = 0; i < anzahl; ++i) {
        TFahrerEventsObj &e = *liste[std::size_t(i)];
        e.Fahrzeug = texte.At(e.Zeit);
        if (!tagAktiv) {
            tagBeginn = e.Tag;
            tagAktiv = true;
            tagErster = i;
        } else if (e.Tag != tagBeginn) {
            schliesseTag(i, false);
            tagBeginn = e.Tag;
            tagErster = i;
            ersterBeginn.clear();
            mehrEintraege = false;
        } else {
            mehrEintraege = true;
        }
        if (ersterBeginn.isEmpty() && e.Kartenstatus == 0)
            ersterBeginn = e.ZeitText();
        e.Ende = i + 1 < anzahl ? liste[std::size_t(i + 1)]->Zeit : e.Zeit;
        e.Dauer = e.Ende - e.Zeit;
        if (nachrichten && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    if (mehrEintraege)
        schliesseTag(anzahl, true);
}

bool TObjDTGKarte::IsEreignisSichtbar(const TFahrerEventsObj &entry, bool manuelleZeiten,
                                      bool unbekannteZeiten)
{
    if (entry.Kartenstatus == 0)
        return true;
    return entry.Fahrstatus == 1 ? manuelleZeiten : unbekannteZeiten;
}

void TObjDTGKarte::TaetigkeitAlsUniEreignis(const TFahrerEventsObj &entry,
                                            TRecUniEreignis &ereignis)
{
    ClearRecUniEreignis(ereignis);
    ereignis.Datum = entry.Tag;
    ereignis.Beginn = entry.Zeit;
    ereignis.Ende = entry.Ende;
    ereignis.Dauer = entry.Dauer;
    // Without a card and without a manual entry the activity is unknown.
    ereignis.Typ = entry.Kartenstatus == 1 && entry.Fahrstatus == 0 ? 4 : entry.Aktivitaet;
    ereignis.KarteGesteckt = entry.Kartenstatus == 0 ? 1 : 0;
    ereignis.Team = entry.Kartenstatus == 0 && entry.Fahrstatus == 1 ? 1 : 0;
    ereignis.Beifahrer = entry.Slot == 1 ? 1 : 0;
    ereignis.RegLand = entry.Nation;
    ereignis.RegNr = entry.Kennzeichen;
    ereignis.KMBeginn = entry.KMBeginn;
    ereignis.KMEnde = entry.KMEnde;
    ereignis.KM = entry.Distanz > 0 ? entry.Distanz : 0;
}
