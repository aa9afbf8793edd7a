// Completion of the activity entries of a card (end, duration, vehicle and day text) and the
// filter through which evaluations take them.

#include "un_DTGKarte.h"

#include "tu_hlib.h"
#include "un_DTGKarte_p.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

using namespace DTGKarte;

namespace {

/** Short weekday names of a date-time in the program's locale ("ddd"), made once a weekday. */
class TWochentage
{
public:
    QString Name(TDTCODateTime tag)
    {
        const double ganz = std::floor(tag);
        if (ganz != tag || ganz < 0)
            return ShortDayName(tag);
        // a whole number: below 2^63 its remainder is that of the integer, exactly as fmod's
        const auto rest = ganz < 9223372036854775808.0 ? std::size_t(std::int64_t(ganz) % 7)
                                                       : std::size_t(std::fmod(ganz, 7.0));
        if (!m_gemacht[rest]) {
            m_namen[rest] = ShortDayName(tag);
            m_gemacht[rest] = true;
        }
        return m_namen[rest];
    }

private:
    QString m_namen[7];
    bool m_gemacht[7] = {};
};

} // namespace

/** The completion's view of the entry objects: each day text made at once. */
class TObjDTGKarte_ObjektListe
{
public:
    TObjDTGKarte_ObjektListe(const std::vector<TFahrerEventsObj *> &liste, RegistrationTexts &texte)
        : m_liste(liste), m_texte(texte)
    {
    }
    int Size() const { return int(m_liste.size()); }
    TDTCODateTime Tag(int i) const { return at(i).Tag; }
    TDTCODateTime Zeit(int i) const { return at(i).Zeit; }
    TDTCODateTime Ende(int i) const { return at(i).Ende; }
    int Kartenstatus(int i) const { return at(i).Kartenstatus; }
    void SetFahrzeug(int i, TDTCODateTime) { at(i).Fahrzeug = m_texte.At(at(i).Zeit); }
    void SetEnde(int i, TDTCODateTime ende)
    {
        at(i).Ende = ende;
        at(i).Dauer = ende - at(i).Zeit;
    }
    /** Whether the entry's time has a text (the first begin of a day needs one). */
    bool HatZeitText(int i) const { return !ZeitText(at(i).Zeit).isEmpty(); }
    void SetTagTexte(int von, int bis, TDTCODateTime tag, TObjDTGKarte::TTagRezept rezept)
    {
        const QString text =
            TagesText(rezept.Wochentag, rezept.Tag, rezept.HatErster, rezept.Erster, rezept.Ende);
        for (int j = von; j < bis; ++j) {
            if (at(j).Tag == tag)
                at(j).SetTagText(text);
        }
    }

private:
    TFahrerEventsObj &at(int i) const { return *m_liste[std::size_t(i)]; }
    const std::vector<TFahrerEventsObj *> &m_liste;
    RegistrationTexts &m_texte;
};

/**
 * The completion's view of the packed entries: vehicle texts go to the store of packed texts,
 * day texts are kept as what they are made of until the entries are made.
 */
class TObjDTGKarte_GepacktListe
{
public:
    using TGepackt = TObjDTGKarte::TGepackt;
    using TTagRezept = TObjDTGKarte::TTagRezept;
    TObjDTGKarte_GepacktListe(TObjDTGKarte::TGepacktListe &liste,
                              const std::vector<TDTCODateTime> &tagWerte,
                              std::vector<QString> &texte, std::vector<TTagRezept> &tage,
                              RegistrationTexts &fahrzeuge)
        : m_liste(liste), m_eintrag(liste.data()), m_tagWert(tagWerte.data()),
          m_anzahl(int(liste.size())), m_texte(texte), m_tage(tage), m_fahrzeuge(fahrzeuge),
          m_fahrzeugText(fahrzeuge.Size(), TGepackt::KeinText)
    {
        // Every vehicle text is made again; the day texts of entries that keep theirs stay.
        const bool fahrzeugTexte = !m_texte.empty();
        m_texte.clear();
        if (m_tage.empty()) {
            for (TGepackt &e : m_liste) {
                if (!fahrzeugTexte)
                    break; // the first completion: no entry has a text yet
                e.Fahrzeug = TGepackt::KeinText;
            }
            return;
        }
        std::vector<TTagRezept> alt;
        alt.swap(m_tage);
        std::vector<std::int16_t> neu(alt.size(), -1);
        for (TGepackt &e : m_liste) {
            e.Fahrzeug = TGepackt::KeinText;
            if (e.TagText < 0)
                continue;
            std::int16_t &n = neu[std::size_t(e.TagText)];
            if (n < 0) {
                n = std::int16_t(m_tage.size());
                m_tage.push_back(std::move(alt[std::size_t(e.TagText)]));
            }
            e.TagText = n;
        }
    }
    int Size() const { return m_anzahl; }
    TDTCODateTime Tag(int i) const { return m_tagWert[at(i).TagNummer]; }
    TDTCODateTime Zeit(int i) const { return at(i).Zeit; }
    TDTCODateTime Ende(int i) const { return at(i).Ende; }
    int Kartenstatus(int i) const { return at(i).Kartenstatus; }
    /** `tag`: the entry's `Tag(i)`. */
    void SetFahrzeug(int i, TDTCODateTime tag) { setFahrzeug(at(i), tag); }
    /**
     * The loop body of the completion for the further entries of the current day from `i` on
     * (those of the day `tagBeginn`, whose first entry the loop has taken): vehicle, first
     * begin with the card inserted, end at the next entry's time. Returns the position of the
     * first entry of another day (or the size).
     */
    int Lauf(int i, TDTCODateTime tagBeginn, bool &hatErster, TDTCODateTime &ersterBeginn)
    {
        TGepackt *const e = m_eintrag;
        const TDTCODateTime *const tage = m_tagWert;
        const int n = m_anzahl;
        // Most days have no vehicle first used on them: then no entry of the day has one.
        const bool ohneFahrzeug = m_fahrzeuge.OhneFahrzeug(std::int64_t(tagBeginn - UnixEpoch));
        bool erster = hatErster;
        TDTCODateTime beginn = ersterBeginn;
        int j = i;
        for (; j < n; ++j) {
            TGepackt &x = e[j];
            if (tage[x.TagNummer] != tagBeginn)
                break;
            if (ohneFahrzeug)
                x.Fahrzeug = TGepackt::KeinText;
            else
                setFahrzeug(x, tagBeginn);
            if (!erster && x.Kartenstatus == 0) {
                erster = true;
                beginn = x.Zeit;
            }
            x.Ende = j + 1 < n ? e[j + 1].Zeit : x.Zeit;
            x.Vollendet = true;
        }
        hatErster = erster;
        ersterBeginn = beginn;
        return j;
    }
    void SetEnde(int i, TDTCODateTime ende)
    {
        at(i).Ende = ende;
        at(i).Vollendet = true;
    }
    /** A packed entry's time lies in the years 1970 to 2106: it always has a text. */
    bool HatZeitText(int) const { return true; }
    void SetTagTexte(int von, int bis, TDTCODateTime tag, TTagRezept rezept)
    {
        const auto n = std::int16_t(m_tage.size());
        m_tage.push_back(std::move(rezept));
        for (int j = von; j < bis; ++j) {
            if (Tag(j) == tag)
                at(j).TagText = n;
        }
    }

private:
    TGepackt &at(int i) const { return m_eintrag[i]; }
    void setFahrzeug(TGepackt &e, TDTCODateTime tag)
    {
        // A packed entry's time lies within its day: its day number is that of `Tag`.
        const std::size_t f = m_fahrzeuge.Index(std::int64_t(tag - UnixEpoch), e.Zeit);
        if (f == m_fahrzeuge.Size()) {
            e.Fahrzeug = TGepackt::KeinText;
            return;
        }
        std::uint8_t &n = m_fahrzeugText[f];
        if (n == TGepackt::KeinText) {
            n = std::uint8_t(m_texte.size());
            m_texte.push_back(m_fahrzeuge.Text(f));
        }
        e.Fahrzeug = n;
    }
    TObjDTGKarte::TGepacktListe &m_liste;
    // The storage of both lists, which nothing here resizes: the entries' stores could
    // otherwise be taken to change the lists, and they would be looked up for every entry.
    TGepackt *m_eintrag = nullptr;
    const TDTCODateTime *m_tagWert = nullptr;
    int m_anzahl = 0;
    std::vector<QString> &m_texte;
    std::vector<TTagRezept> &m_tage;
    RegistrationTexts &m_fahrzeuge;
    std::vector<std::uint8_t> m_fahrzeugText; ///< by vehicle: its text's number, if made yet
};

void TObjDTGKarte::VervollstaendigeTaetigkeiten(bool nachrichten)
{
    if (GetTaetigkeitsAnzahl() == 0)
        return;
    // Decode the vehicles once for all entries; a registration only when an entry takes it.
    const QByteArrayView image =
        m_Card ? QByteArrayView(m_Card->ImageBytes(efVehiclesUsed)) : QByteArrayView();
    const std::vector<DayVehicle> fahrzeuge =
        m_Card ? DayVehicles(image, false) : std::vector<DayVehicle>();
    RegistrationTexts texte(fahrzeuge, image);
    if (!m_Gepackt.empty()) {
        TObjDTGKarte_GepacktListe liste(m_Gepackt, m_GepacktTagWerte, m_GepacktTexte, m_GepacktTage,
                                        texte);
        vervollstaendige(liste, nachrichten);
    } else {
        TObjDTGKarte_ObjektListe liste(m_Taetigkeiten, texte);
        vervollstaendige(liste, nachrichten);
    }
}

template <class Liste> void TObjDTGKarte::vervollstaendige(Liste &liste, bool nachrichten)
{
    const int anzahl = liste.Size();
    TDTCODateTime tagBeginn = 0;
    bool tagAktiv = false;
    int tagErster = 0; // position of the current day's first entry
    // The first begin time of the current day: the first inserted entry's with a time text.
    bool hatErster = false;
    TDTCODateTime ersterBeginn = 0;
    bool mehrEintraege = false;
    TWochentage wochentage;
    // The clock is read again only for a day that may end after the last reading: a day that
    // ended before it ends before every later reading too.
    TDTCODateTime jetzt = -std::numeric_limits<TDTCODateTime>::infinity();

    // Closes the day [tagErster, ende) whose last entry is L = liste[ende - 1].
    const auto schliesseTag = [&](int ende, bool letzterTag) {
        const int l = ende - 1;
        TDTCODateTime tagEnde;
        TDTCODateTime endeZeit; // the time of the day text's end
        if (!letzterTag) {
            tagEnde = std::floor(tagBeginn) + 1.0;
            if (!(tagEnde <= jetzt)) {
                jetzt = GetUTCDateTime(false);
                tagEnde = std::min(tagEnde, jetzt);
            }
            endeZeit = liste.Kartenstatus(l) == 0 ? tagEnde : liste.Zeit(l);
        } else {
            tagEnde = liste.Zeit(l);
            endeZeit =
                liste.Kartenstatus(l) == 0 || ende < 2 ? liste.Zeit(l) : liste.Ende(ende - 2);
        }
        liste.SetEnde(l, tagEnde);
        TTagRezept rezept;
        rezept.Wochentag = wochentage.Name(tagBeginn);
        rezept.Tag = tagBeginn;
        rezept.HatErster = hatErster;
        rezept.Erster = ersterBeginn;
        rezept.Ende = endeZeit;
        liste.SetTagTexte(tagErster, ende, std::floor(tagBeginn), std::move(rezept));
    };

    for (int i = 0; i < anzahl; ++i) {
        const TDTCODateTime tag = liste.Tag(i);
        liste.SetFahrzeug(i, tag);
        if (!tagAktiv) {
            tagBeginn = tag;
            tagAktiv = true;
            tagErster = i;
        } else if (tag != tagBeginn) {
            schliesseTag(i, false);
            tagBeginn = tag;
            tagErster = i;
            hatErster = false;
            mehrEintraege = false;
        } else {
            mehrEintraege = true;
        }
        if (!hatErster && liste.Kartenstatus(i) == 0 && liste.HatZeitText(i)) {
            hatErster = true;
            ersterBeginn = liste.Zeit(i);
        }
        liste.SetEnde(i, i + 1 < anzahl ? liste.Zeit(i + 1) : liste.Zeit(i));
        if (nachrichten && QCoreApplication::instance()) {
            QCoreApplication::processEvents();
        } else if constexpr (requires { liste.Lauf(i, tagBeginn, hatErster, ersterBeginn); }) {
            // the day's further entries at once, as the loop would take them one by one
            const int bis = liste.Lauf(i + 1, tagBeginn, hatErster, ersterBeginn);
            if (bis > i + 1) {
                mehrEintraege = true;
                i = bis - 1;
            }
        }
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
