#include "un_UniEreignis.h"

#include "activitycode.h"
#include "tachotexts_p.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

QString UniEreignisName(const QString &nachname, const QString &vorname)
{
    const QString n = nachname.trimmed();
    const QString v = vorname.trimmed();
    return v.isEmpty() ? n : n + QStringLiteral(", ") + v;
}

namespace {

/** Trims s when it begins or ends with white space (the rule of QString::trimmed). */
void Trimmen(QString &s)
{
    const QStringView v(s); // read only: a shared text is not detached
    if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
        s = s.trimmed();
}

/** Whether name is already what UniEreignisName makes of the trimmed names n and v. */
bool IstNameAus(const QString &name, QStringView n, QStringView v)
{
    if (v.isEmpty())
        return name == n;
    return name.size() == n.size() + 2 + v.size() && name.startsWith(n) &&
           QStringView(name).mid(n.size(), 2) == u", " && name.endsWith(v);
}

} // namespace

void ClearRecUniEreignis(TRecUniEreignis &rec)
{
    rec = TRecUniEreignis{};
}

QString UniEreignisTypKurztext(int typ)
{
    static const char *const texts[] = {"RZ", "BE", "AR", "LZ", "??"};
    if (typ < 0 || typ > 4)
        return {};
    return TachoTr(texts[typ]);
}

QString UniEreignisTypText(int typ, int bekannt)
{
    static const char *const texte[] = {"RZ",
                                        "BE",
                                        "AR",
                                        "LZ",
                                        "??",
                                        "Man",
                                        "Sum",
                                        "LZ",
                                        "SZ",
                                        "Ok.",
                                        "15 min bis Pause",
                                        "Pause erforderlich",
                                        "15 min bis Tageslimit",
                                        "Tageslimit erreicht",
                                        "15 min bis Schichtende",
                                        "Schichtende erreicht",
                                        "unbekannt",
                                        "keine Information",
                                        "keine Überwachungsart vorgegeben",
                                        "keine Ereignisse vorhanden",
                                        "Ok.",
                                        "Warnung",
                                        "nicht Ok."};
    if (typ < 0 || typ >= std::min(bekannt, int(std::size(texte))))
        return QString::number(typ);
    return TachoTr(texte[typ]);
}

QString UniEreignisHerkunftText(int herkunft)
{
    static const char *const texte[] = {"n/a", "SB",  "SB",  "DTG", "DTG", "DTG", "DTG",
                                        "DTG", "DTG", "Man", "VS",  "24h", "DTG", "GPS"};
    if (herkunft < 0 || herkunft >= int(std::size(texte)))
        return TachoTr(texte[0]);
    return TachoTr(texte[herkunft]);
}

TObjUniEreignis::TObjUniEreignis()
{
    Zahl6 = -1; // every other field starts zero or empty
}

void TObjUniEreignis::Clear()
{
    // Made anew in place: cheaper than assigning a fresh record field by field (lists reset
    // their kept events with it on every build), and nothing of the old state can remain.
    std::destroy_at(this);
    std::construct_at(this);
}

void TObjUniEreignis::AssignRec(const TRecUniEreignis &rec)
{
    const std::uint8_t kennung = Kennung;
    const TDTCODateTime dauer = Dauer;
    if (&rec != this) // producers may fill the object as its own record
        static_cast<TRecUniEreignis &>(*this) = rec;
    Kennung = kennung;

    // The record's texts are in place now; most of them need no trimming.
    for (QString *text : {&Kartennummer, &VIN, &Nachname, &Vorname, &RegNr})
        Trimmen(*text);
    if (!IstNameAus(Name, Nachname, Vorname)) // a producer may have set it (no allocation)
        Name = UniEreignisName(Nachname, Vorname);

    Dauer = rec.Ende > rec.Beginn ? TruncToMinute(false, rec.Ende - rec.Beginn) : dauer;

    const bool bekannt =
        (rec.Typ >= 0 && rec.Typ <= 4) || (rec.Typ >= 5 && rec.Typ <= 14 && VIN.isEmpty());
    Typ = bekannt ? rec.Typ : 4;

    if (rec.Bearbeitet != 0)
        TypText = IsRecordedActivity(rec.TypEdit) ? UniEreignisTypKurztext(rec.TypEdit) : QString();
}

void TObjGeschwindigkeitsEreignis::Clear()
{
    *this = TObjGeschwindigkeitsEreignis{};
}

void TObjGeschwindigkeitsEreignis::AssignRec(const TRecGeschwindigkeitsEreignis &rec)
{
    VIN = rec.VIN.trimmed();
    RegLand = rec.RegLand;
    RegNr = rec.RegNr.trimmed();
    Texte = rec.Texte;
    Datum = rec.Datum;
    Beginn = rec.Beginn;
    Ende = rec.Ende;
    if (rec.Ende > rec.Beginn)
        Dauer = rec.Ende - rec.Beginn;
    Nachname = rec.Nachname.trimmed();
    Vorname = rec.Vorname.trimmed();
    Kartennummer = rec.Kartennummer.trimmed();
    Name = UniEreignisName(Nachname, Vorname);
    Geschwindigkeit = rec.Geschwindigkeit;
    computeDistance();
}

void TObjGeschwindigkeitsEreignis::SetEnde(TDTCODateTime zeit)
{
    if (zeit <= Ende)
        return;
    Ende = zeit;
    Dauer = Ende - Beginn;
    computeDistance();
}

void TObjGeschwindigkeitsEreignis::SetFahrerdaten(const TRecFahrerdaten &rec)
{
    if (rec.Gefunden == 0)
        return;
    Nachname = rec.Nachname.trimmed();
    Vorname = rec.Vorname.trimmed();
    Kartennummer = rec.Kartennummer.trimmed();
    Name = UniEreignisName(Nachname, Vorname);
}

void TObjGeschwindigkeitsEreignis::computeDistance()
{
    // km/h times hours gives km; the distance is kept in whole metres, cut (not rounded). The
    // day fraction of a duration is inexact: a micrometre makes up for it.
    Strecke = std::int32_t(std::trunc(double(Geschwindigkeit) * Dauer * 24.0 * 1000.0 + 1e-6));
}
