// Time line, sums, drivers, days and universal events of a vehicle-unit download.
#include "un_DTCO.h"

#include "tachotexts_p.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int KeyLaenge = 20;
const QString NoCardKey = QStringLiteral("OHNEKARTE");

/** Whole minutes of a duration, rounded (durations are differences of minute values). */
std::int64_t minutes(TDTCODateTime dauer)
{
    return std::llround(dauer * 1440.0);
}

TDTCODateTime wholeDay(TDTCODateTime t)
{
    return std::floor(t + 1e-9);
}

/** The parts joined in buf, cut at its size, as a view (no allocation). */
template <std::size_t N>
QStringView joined(char16_t (&buf)[N], std::initializer_list<QStringView> teile)
{
    std::size_t laenge = 0;
    for (const QStringView teil : teile) {
        const std::size_t n = std::min(N - laenge, std::size_t(teil.size()));
        std::copy_n(teil.utf16(), n, buf + laenge);
        laenge += n;
    }
    return QStringView(buf, qsizetype(laenge));
}

/** Key texts are the joined parts padded on the right with '0' to 20 characters, cut to 20. */
QStringView padded(char16_t (&buf)[KeyLaenge], std::initializer_list<QStringView> teile)
{
    const qsizetype n = joined(buf, teile).size();
    std::fill(buf + n, buf + KeyLaenge, u'0');
    return QStringView(buf, KeyLaenge);
}

/** Stamp characters of a date-time as a view into buf (empty when it has none). */
QStringView stampView(TDTCODateTime t, char16_t (&buf)[14])
{
    return TachoStempelZeichen(t, buf) ? QStringView(buf, 14) : QStringView();
}

const char16_t SlotZiffern[] = u"0123";

/**
 * The first 12 stamp characters (to the minute) of an activity's begin, read from its time-line
 * key, which holds them after the slot digit; made anew when the key holds none. A key made
 * without a stamp has "03" and zeros after the slot digit: a month "00" stands in no stamp.
 */
QStringView activityMinute(QStringView key, TDTCODateTime beginn, char16_t (&buf)[14])
{
    if (key.size() == KeyLaenge && !(key[5] == u'0' && key[6] == u'0'))
        return key.mid(1, 12);
    return stampView(beginn, buf).left(12);
}

/** The stamp of t as TachoStempel gives it, in buf or, for a date without one, in ersatz. */
QStringView stampOrPlain(TDTCODateTime t, char16_t (&buf)[14], QString &ersatz)
{
    if (TachoStempelZeichen(t, buf))
        return QStringView(buf, 14);
    ersatz = DateTimeToStampStr(t);
    return ersatz;
}

/**
 * The entries of a sorted referencing list gathered before it is filled: sorted once, each
 * key's entry chosen as the list's Add (first wins) and AddOrReplace (the later wins) would
 * choose it, then put into the list in key order, where each goes in at the end. A key of
 * digits only (the usual case) is compared as two numbers, which gives the same order.
 */
class AchseEintraege
{
public:
    void reserve(std::size_t n) { m_eintraege.reserve(n); }

    void Neu(QStringView key, TDTCO_Obj_Basis *objekt, bool ersetzen)
    {
        Eintrag &e = m_eintraege.emplace_back();
        e.Objekt = objekt;
        e.Folge = std::uint32_t(m_eintraege.size());
        e.Ersetzen = ersetzen;
        e.Laenge = std::uint8_t(std::min<qsizetype>(key.size(), KeyLaenge));
        std::copy_n(key.utf16(), e.Laenge, e.Key);
        e.Ziffern = e.Laenge == KeyLaenge;
        for (int i = 0; i < e.Laenge && e.Ziffern; ++i) {
            const char16_t c = e.Key[i];
            if (c < u'0' || c > u'9') {
                e.Ziffern = false;
                break;
            }
            std::uint64_t &teil = i < KeyLaenge / 2 ? e.Hoch : e.Tief;
            teil = teil * 10 + std::uint64_t(c - u'0');
        }
    }

    void InListe(TDTCOListe<TDTCO_Obj_Basis> &liste)
    {
        std::sort(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag &a, const Eintrag &b) {
            const int v = Vergleich(a, b);
            return v != 0 ? v < 0 : a.Folge < b.Folge;
        });
        for (std::size_t i = 0; i < m_eintraege.size();) {
            std::size_t ende = i + 1;
            while (ende < m_eintraege.size() && Vergleich(m_eintraege[i], m_eintraege[ende]) == 0)
                ++ende;
            const Eintrag *gewaehlt = &m_eintraege[i]; // the first one added
            for (std::size_t j = i; j < ende; ++j) {
                if (m_eintraege[j].Ersetzen)
                    gewaehlt = &m_eintraege[j]; // the last one put over it
            }
            liste.Add(QStringView(gewaehlt->Key, gewaehlt->Laenge), gewaehlt->Objekt);
            i = ende;
        }
    }

private:
    struct Eintrag
    {
        std::uint64_t Hoch = 0; // the first ten digits of a key of digits
        std::uint64_t Tief = 0; // the last ten
        TDTCO_Obj_Basis *Objekt = nullptr;
        std::uint32_t Folge = 0;
        bool Ersetzen = false;
        bool Ziffern = false;
        std::uint8_t Laenge = 0;
        char16_t Key[KeyLaenge];
    };

    /** The order of the key texts as the list's own: code unit by code unit, then length. */
    static int Vergleich(const Eintrag &a, const Eintrag &b)
    {
        if (a.Ziffern && b.Ziffern) {
            if (a.Hoch != b.Hoch)
                return a.Hoch < b.Hoch ? -1 : 1;
            return a.Tief == b.Tief ? 0 : (a.Tief < b.Tief ? -1 : 1);
        }
        const int n = std::min(a.Laenge, b.Laenge);
        for (int i = 0; i < n; ++i) {
            if (a.Key[i] != b.Key[i])
                return a.Key[i] < b.Key[i] ? -1 : 1;
        }
        return a.Laenge == b.Laenge ? 0 : (a.Laenge < b.Laenge ? -1 : 1);
    }

    std::vector<Eintrag> m_eintraege;
};

QString dayStamp(TDTCODateTime t)
{
    return TachoStempel(t).left(8);
}

/** The end of the day of t: the next midnight, or 23:59:59.999 of that day. */
TDTCODateTime dayEnd(TDTCODateTime t, bool mitternacht)
{
    return mitternacht ? wholeDay(t) + 1.0 : wholeDay(t) + EndOfDayTime();
}

/**
 * What the day entries take of an activity with the given stamp: its key in a day's list (the
 * stamp to the minute, after the slot digit for times without card), in key, and its duration.
 */
DayActivity dayActivity(TDTCO_Obj_Taetigkeiten *t, QStringView stempel, char16_t (&key)[KeyLaenge])
{
    const QStringView minute = stempel.left(12);
    DayActivity a;
    a.Activity = t;
    a.Key = t->KarteNichtGesteckt != 0
                ? padded(key, {QStringView(SlotZiffern + (t->Steckplatz == 1 ? 1 : 0), 1), minute})
                : padded(key, {minute});
    a.Duration = TruncToMinute(false, t->Dauer);
    a.Minutes = minutes(t->Dauer);
    return a;
}

} // namespace

// --- TObjTagesEintrag, TObjFahrerEintrag ---------------------------------------------------

void TObjTagesEintrag::Clear()
{
    TDTCOListe<TDTCO_Obj_Taetigkeiten> taetigkeiten = std::move(Taetigkeiten);
    *this = TObjTagesEintrag();
    taetigkeiten.Clear();
    Taetigkeiten = std::move(taetigkeiten);
}

void TObjTagesEintrag::AddTaetigkeit(TDTCO_Obj_Taetigkeiten *t)
{
    char16_t zeichen[14];
    AddTaetigkeit(t, stampView(t->Beginn, zeichen));
}

void TObjTagesEintrag::AddTaetigkeit(TDTCO_Obj_Taetigkeiten *t, QStringView stempel)
{
    char16_t key[KeyLaenge];
    addActivity(dayActivity(t, stempel, key));
}

void TObjTagesEintrag::addActivity(const DayActivity &a)
{
    TDTCO_Obj_Taetigkeiten *t = a.Activity;
    Taetigkeiten.Add(a.Key, t);
    if (Beginn == 0 || t->Beginn < Beginn)
        Beginn = t->Beginn;
    if (t->Ende > Ende)
        Ende = t->Ende;
    const TDTCODateTime dauer = a.Duration;
    switch (t->Taetigkeit) {
    case 0:
        SummeRuhe += dauer;
        if (a.Minutes < 15) {
            SummeKurzpausen += dauer;
            ++AnzahlKurzpausen;
        }
        break;
    case 1:
        SummeBereitschaft += dauer;
        break;
    case 2:
        SummeArbeit += dauer;
        break;
    case 3:
        SummeLenken += dauer;
        if (a.Minutes > 270) {
            SummeLangeLenkzeiten += dauer;
            ++AnzahlLangeLenkzeiten;
        }
        break;
    default:
        SummeSonstige += dauer;
        break;
    }
}

void TObjFahrerEintrag::Clear()
{
    TDTCOListe<TObjTagesEintrag, std::unique_ptr<TObjTagesEintrag>> tage = std::move(Tage);
    *this = TObjFahrerEintrag();
    tage.Clear();
    Tage = std::move(tage);
}

void TObjFahrerEintrag::SetKarte(TDTCO_Obj_Kartensteckdaten *karte)
{
    Karte = karte;
    KmEinstecken = karte ? karte->KmEinstecken : 0;
    KmEntnahme = karte ? karte->KmEntnahme : 0;
    Strecke = KmEntnahme > KmEinstecken ? KmEntnahme - KmEinstecken : 0;
}

void TObjFahrerEintrag::AddTaetigkeit(TDTCO_Obj_Taetigkeiten *t, const TObjDTCO &objekte)
{
    char16_t zeichen[14];
    AddTaetigkeit(t, objekte, stampView(t->Beginn, zeichen));
}

void TObjFahrerEintrag::AddTaetigkeit(TDTCO_Obj_Taetigkeiten *t, const TObjDTCO &objekte,
                                      QStringView stempel)
{
    char16_t key[KeyLaenge];
    addActivity(dayActivity(t, stempel, key), objekte, stempel.left(8));
}

void TObjFahrerEintrag::addActivity(const DayActivity &a, const TObjDTCO &objekte, QStringView key)
{
    TDTCO_Obj_Taetigkeiten *t = a.Activity;
    TObjTagesEintrag *tagEintrag = Tage.Find(key);
    if (!tagEintrag) {
        TObjTagesEintrag *tag = Tage.AddReused(key, [](TObjTagesEintrag &alt) { alt.Clear(); });
        tag->Datum = t->Beginn;
        if (Karte) {
            const TDTCODateTime tagDatum = wholeDay(t->Beginn);
            std::int32_t km = 0;
            if (wholeDay(Karte->Einsteckzeit) == tagDatum)
                tag->KmBeginn = Karte->KmEinstecken;
            else
                tag->KmBeginn = objekte.KmMitternachtAm(tagDatum - 1.0, km) ? km : 0;
            km = 0;
            if (wholeDay(Karte->Entnahmezeit) == tagDatum)
                tag->KmEnde = Karte->KmEntnahme;
            else
                tag->KmEnde = objekte.KmMitternachtAm(tagDatum, km) ? km : 0;
            if (tag->KmEnde < tag->KmBeginn)
                tag->KmEnde = tag->KmBeginn;
            tag->Strecke = tag->KmEnde - tag->KmBeginn;
        }
        tagEintrag = tag;
    }
    tagEintrag->addActivity(a);
}

// --- sums ---------------------------------------------------------------------------------

void ClearRecSummeTaetigkeiten(TRecSummeTaetigkeiten &rec)
{
    rec = TRecSummeTaetigkeiten{};
}

void TObjDTCO::AddSumme(const TDTCO_Obj_Taetigkeiten *t, std::int32_t km, const QString &nachname,
                        const QString &vorname, const QString &kartenSchluessel,
                        const TDTCO_Rec_CardIdent &karte)
{
    QString schluessel = kartenSchluessel;
    if (t && t->KarteNichtGesteckt != 0)
        schluessel.clear();
    // The key of the last card is kept: the activities of one card come one after another.
    static const QString slotKeys[] = {QStringLiteral("01"), QStringLiteral("02")};
    QString key;
    if (!schluessel.isEmpty()) {
        if (schluessel != m_summenKeyKarte) {
            m_summenKeyKarte = schluessel;
            m_summenKey = QLatin1Char('9') + schluessel;
        }
        key = m_summenKey;
    } else if (t) {
        key = t->Steckplatz <= 1 ? slotKeys[t->Steckplatz]
                                 : QLatin1Char('0') + QString::number(t->Steckplatz + 1);
    } else {
        return; // kilometres are only ever added under a card
    }
    TDTCO_Summe_Taetigkeiten *eintrag = m_summen.Find(key);
    if (!eintrag) {
        if (!t)
            return;
        auto summe = std::make_unique<TDTCO_Summe_Taetigkeiten>();
        if (!schluessel.isEmpty()) {
            summe->Art = 9;
            summe->Daten.Nachname = nachname;
            summe->Daten.Vorname = vorname;
            summe->Daten.KartenSchluessel = schluessel;
            summe->Daten.Karte = karte;
        } else {
            summe->Art = t->Steckplatz + 1;
        }
        eintrag = m_summen.Add(key, std::move(summe));
    }
    TRecSummeTaetigkeiten &d = eintrag->Daten;
    if (t) {
        switch (t->Taetigkeit) {
        case 0:
            d.SummeRuhe += t->Dauer;
            break;
        case 1:
            d.SummeBereitschaft += t->Dauer;
            break;
        case 2:
            d.SummeArbeit += t->Dauer;
            break;
        case 3:
            d.SummeLenken += t->Dauer;
            break;
        default:
            d.SummeSonstige += t->Dauer;
            break;
        }
        if (t->Team != 0)
            d.SummeTeam += t->Dauer;
    } else if (km > 0) {
        d.Km += km;
    }
}

void TObjDTCO::GetSummeTaetigkeiten(std::uint8_t steckplatz, TRecSummeTaetigkeiten &rec) const
{
    ClearRecSummeTaetigkeiten(rec);
    for (int i = 0; i < m_summen.Count(); ++i) {
        const TDTCO_Summe_Taetigkeiten *s = m_summen.Object(i);
        if (s->Art == steckplatz + 1) {
            rec = s->Daten;
            return;
        }
    }
}

// --- time line ----------------------------------------------------------------------------

void TObjDTCO::BuildLists(int modus, bool processMessages)
{
    m_zeitachse.Clear();
    m_summen.Clear();
    FahrerTageVerwerfen();
    m_fahrer.Clear();
    m_ohneKarte = nullptr;
    m_ortsdaten.Clear();
    BuildModus = modus;
    const bool mitGrenze = Ueberblick != nullptr;
    const TDTCODateTime grenze = mitGrenze ? Ueberblick->DownloadBis : 0;

    // The walk of the record iterator over the kinds it takes, in file order, from the places
    // noted while loading (tens of thousands of speed segments are not passed by); the
    // iterator is left at its end as a walk with Next leaves it. The entries are gathered
    // first and sorted once, then go into the list in key order: a card's insertion or
    // withdrawal and a condition keep the first entry of their key, an activity takes the
    // key's entry over (the later record wins).
    AchseEintraege eintraege;
    eintraege.reserve(2 * m_zeitachsenObjekte.size());
    for (TDTCO_Obj_Basis *obj : m_zeitachsenObjekte) {
        char16_t key[KeyLaenge];
        if (auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(obj)) {
            char16_t einZeichen[14];
            char16_t ausZeichen[14];
            QString einErsatz;
            QString ausErsatz;
            const QStringView ein = stampOrPlain(k->Einsteckzeit, einZeichen, einErsatz);
            const QStringView aus = stampOrPlain(k->Entnahmezeit, ausZeichen, ausErsatz);
            const QString slotNr = QString::number(k->Steckplatz + 1);
            eintraege.Neu(padded(key, {slotNr, ein.left(12), u"0002"}), k, false);
            eintraege.Neu(padded(key, {slotNr, aus.left(12), u"0001"}), k, false);
        } else if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(obj)) {
            if (mitGrenze && !(t->Beginn < grenze))
                continue;
            char16_t buf[14];
            eintraege.Neu(padded(key, {QStringView(SlotZiffern + t->Steckplatz + 1, 1),
                                       stampView(t->Beginn, buf).left(12), u"03"}),
                          t, true);
        } else if (auto *b = DTCOAs<TDTCO_Obj_SpecficEvent>(obj)) {
            char16_t buf[14];
            const QStringView minute = stampView(b->Zeit, buf).left(12);
            eintraege.Neu(padded(key, {u"1", minute, u"03"}), b, false);
            eintraege.Neu(padded(key, {u"2", minute, u"03"}), b, false);
        }
        if (processMessages && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    eintraege.InListe(m_zeitachse);
    m_position = GetObjektAnzahl();
    m_eof = true;
    BerechneEnden();
    FahrerTageVormerken();
}

namespace {
int slotOf(const TDTCO_Obj_Basis *obj)
{
    if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(const_cast<TDTCO_Obj_Basis *>(obj)))
        return t->Steckplatz;
    if (auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(const_cast<TDTCO_Obj_Basis *>(obj)))
        return k->Steckplatz;
    return -1;
}
} // namespace

TDTCODateTime TObjDTCO::BerechneEnde(int index, int slot)
{
    auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(m_zeitachse.Object(index));
    const TDTCODateTime e = t->Beginn;
    const bool gesteckt = t->KarteNichtGesteckt == 0;
    // The last change of a day lasts until the end of that day: each day starts anew at 00:00.
    TDTCODateTime f = dayEnd(e, TagesendeMitternacht);
    bool gefunden = false;
    for (int i = index + 1; i < m_zeitachse.Count(); ++i) {
        TDTCO_Obj_Basis *obj = m_zeitachse.Object(i);
        if (obj->Art == DTCOArt::SpecificEvent)
            continue;
        gefunden = true;
        if (slotOf(obj) == slot) {
            if (auto *a = DTCOAs<TDTCO_Obj_Taetigkeiten>(obj)) {
                f = a->Beginn;
            } else if (auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(obj)) {
                if (gesteckt)
                    f = k->Entnahmezeit;
                else
                    f = k->Einsteckzeit < e ? k->Entnahmezeit : k->Einsteckzeit;
            }
        }
        break;
    }
    if (gefunden && wholeDay(f) != wholeDay(e))
        f = dayEnd(e, TagesendeMitternacht);
    if (Ueberblick) {
        const TDTCODateTime bis = Ueberblick->DownloadBis;
        if (f > bis && bis != wholeDay(bis))
            f = bis;
        else if (f > Ueberblick->AktuelleZeit)
            f = Ueberblick->AktuelleZeit;
    } else {
        const TDTCODateTime jetzt = GetUTCDateTime(false);
        if (f > jetzt)
            f = jetzt;
    }
    return f;
}

void TObjDTCO::BerechneEnden()
{
    LetzteAktivitaet = nullptr;
    TDTCO_Obj_Kartensteckdaten *offen = nullptr;
    QString offenSchluessel;
    for (int i = 0; i < m_zeitachse.Count(); ++i) {
        TDTCO_Obj_Basis *obj = m_zeitachse.Object(i);
        if (auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(obj)) {
            if (offen) {
                AddSumme(nullptr, k->KmEntnahme - k->KmEinstecken, offen->Nachname, offen->Vorname,
                         offenSchluessel, offen->Karte);
                offen = nullptr;
                offenSchluessel.clear();
            } else {
                offen = k;
                offenSchluessel = GetKartenSchluessel(k->Karte);
            }
        } else if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(obj)) {
            TDTCODateTime ende = BerechneEnde(i, t->Steckplatz);
            if (ende < t->Beginn) {
                // Whole days up to the begin at once: a hostile date must not make this slow.
                ende += std::ceil(t->Beginn - ende);
                while (ende < t->Beginn)
                    ende += 1.0;
            }
            t->Ende = ende;
            t->EndeMinusMinute = ende - 1.0 / 1440.0;
            t->Dauer = ende - t->Beginn;
            if (offen) {
                AddSumme(t, 0, offen->Nachname, offen->Vorname, offenSchluessel, offen->Karte);
            } else {
                AddSumme(t, 0, QString(), QString(), QString(), TDTCO_Rec_CardIdent{});
            }
            if (!LetzteAktivitaet || t->Ende > LetzteAktivitaet->Ende)
                LetzteAktivitaet = t;
        }
    }
}

TDTCO_Obj_Basis *TObjDTCO::FirstZeitachse()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_zeitachsePosition = 0;
    m_zeitachseEof = true;
    return NextZeitachse();
}

TDTCO_Obj_Basis *TObjDTCO::NextZeitachse()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    if (m_zeitachsePosition >= m_zeitachse.Count()) {
        m_zeitachseEof = true;
        return nullptr;
    }
    TDTCO_Obj_Basis *obj = m_zeitachse.Object(m_zeitachsePosition++);
    m_zeitachseEof = false;
    return obj;
}

TDTCO_Summe_Taetigkeiten *TObjDTCO::FirstSumme()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_summenPosition = 0;
    m_summenEof = true;
    return NextSumme();
}

TDTCO_Summe_Taetigkeiten *TObjDTCO::NextSumme()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    if (m_summenPosition >= m_summen.Count()) {
        m_summenEof = true;
        return nullptr;
    }
    TDTCO_Summe_Taetigkeiten *obj = m_summen.Object(m_summenPosition++);
    m_summenEof = false;
    return obj;
}

// --- drivers and days ---------------------------------------------------------------------

TObjFahrerEintrag *TObjDTCO::FahrerEintragFuer(TDTCO_Obj_Kartensteckdaten *karte) const
{
    // The entry without card, once made, is the first of its key: the one a search finds.
    if (!karte && m_ohneKarte)
        return m_ohneKarte;
    const QString key = karte ? GetKartenSchluessel(karte->Karte) : NoCardKey;
    if (karte) {
        ++m_anzahlKarten;
        if (!(karte->Entnahmezeit > m_jetzt))
            ++m_anzahlKartenBeendet;
    }
    if (TObjFahrerEintrag *vorhanden = m_fahrer.Find(key))
        return vorhanden;
    TObjFahrerEintrag *raw = m_fahrer.AddReused(key, [](TObjFahrerEintrag &alt) { alt.Clear(); });
    raw->SetKarte(karte);
    if (karte)
        ++m_anzahlFahrer;
    else
        m_ohneKarte = raw;
    return raw;
}

bool TObjDTCO::KmMitternachtAm(TDTCODateTime zeit, std::int32_t &km) const
{
    const TDTCODateTime tag = wholeDay(zeit);
    for (const TDTCO_Obj_Header_NullUhrDaten *kopf : m_tagesKoepfe) {
        if (wholeDay(kopf->Datum) == tag) {
            km = kopf->KmMitternacht;
            return true;
        }
    }
    return false;
}

void TObjDTCO::BuildFahrerTage()
{
    FahrerTageVormerken();
    FahrerTageAufbauen();
}

void TObjDTCO::FahrerTageVormerken()
{
    m_ortsdaten.Clear();
    // What the walk over the time line leaves, as a walk with NextZeitachse leaves it.
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_zeitachsePosition = m_zeitachse.Count();
    m_zeitachseEof = true;
    m_jetzt = Now(); // one clock reading for the whole build, whenever it is made
    // The sorted time line's positional index is made now, not by a reader on another thread.
    (void)m_zeitachse.Object(0);
    m_fahrerTageOffen.store(true, std::memory_order_release);
}

void TObjDTCO::clearDriverDays() const
{
    m_uniEreignisse.Clear();
    m_fahrer.Clear();
    m_ohneKarte = nullptr;
    m_tage.Clear();
    m_anzahlTaetigkeiten = 0;
    m_anzahlTage = 0;
    m_anzahlKartenBeendet = 0;
    m_anzahlKarten = 0;
    m_anzahlFahrer = 0;
}

void TObjDTCO::FahrerTageVerwerfen()
{
    const std::lock_guard sperre(m_fahrerTageSperre);
    m_fahrerTageOffen.store(false, std::memory_order_release);
    clearDriverDays();
}

void TObjDTCO::FahrerTageAufbauen() const
{
    const std::lock_guard sperre(m_fahrerTageSperre);
    if (!m_fahrerTageOffen.load(std::memory_order_acquire))
        return; // another thread made them meanwhile
    clearDriverDays();

    // The vehicle of every universal event, trimmed once.
    const QString vin = Ueberblick ? Ueberblick->Fahrzeug.VIN.trimmed() : QString();
    const QString regNr = Ueberblick ? Ueberblick->Fahrzeug.Kennzeichen.trimmed() : QString();
    TDTCO_Obj_Kartensteckdaten *karte = nullptr;
    // Card key, trimmed names and event name of the current card record, made once per record.
    QString karteSchluessel;
    QString karteNachname;
    QString karteVorname;
    QString karteName;
    TObjFahrerEintrag *fahrer = nullptr;
    TObjTagesEintrag *letzterTag = nullptr; // the day of the activity before, and its key
    char16_t letzterTagKey[8] = {};
    for (int i = 0; i < m_zeitachse.Count(); ++i) {
        TDTCO_Obj_Basis *obj = m_zeitachse.Object(i);
        if (auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(obj)) {
            if (k != karte) {
                karteSchluessel = GetKartenSchluessel(k->Karte).trimmed();
                karteNachname = k->Nachname.trimmed();
                karteVorname = k->Vorname.trimmed();
                karteName = UniEreignisName(karteNachname, karteVorname);
            }
            karte = k;
            fahrer = FahrerEintragFuer(k);
        } else if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(obj)) {
            const bool gesteckt = t->KarteNichtGesteckt == 0;
            if (gesteckt) {
                if (!fahrer || !fahrer->Karte)
                    fahrer = FahrerEintragFuer(karte);
            } else {
                fahrer = FahrerEintragFuer(nullptr);
            }
            char16_t stempelZeichen[14];
            const QStringView stempel =
                activityMinute(m_zeitachse.Key(i), t->Beginn, stempelZeichen);
            const QStringView tagKey = stempel.left(8);
            // The same for the driver's day and the file's day: made once.
            char16_t tagesKey[KeyLaenge];
            const DayActivity tagesTaetigkeit = dayActivity(t, stempel, tagesKey);
            fahrer->addActivity(tagesTaetigkeit, *this, tagKey);

            // A second activity of the same slot and minute gives no event.
            char16_t key[13];
            TObjUniEreignis *ereignis = m_uniEreignisse.AddReused(
                joined(key, {tagKey, t->Steckplatz == 1 ? u"1" : u"0", stempel.mid(8, 4)}),
                [](TObjUniEreignis &alt) { alt.Clear(); });
            if (ereignis) {
                TRecUniEreignis &rec = *ereignis; // filled in place, then assigned as its record
                if (Ueberblick) {
                    rec.VIN = vin;
                    rec.RegLand = Ueberblick->Fahrzeug.Nation;
                    rec.RegNr = regNr;
                }
                rec.Datum = wholeDay(t->Beginn);
                rec.Beginn = t->Beginn;
                rec.Ende = t->Ende;
                rec.Dauer = t->Dauer;
                rec.Typ = t->Taetigkeit;
                rec.Team = t->Team == 1 ? 1 : 0;
                rec.Beifahrer = t->Steckplatz == 1 ? 1 : 0;
                if (gesteckt && karte) {
                    rec.KarteGesteckt = 1;
                    if (t->Steckplatz == 0) {
                        rec.Nachname = karteNachname;
                        rec.Vorname = karteVorname;
                        rec.Name = karteName; // kept by AssignRec, which would make it anew
                        rec.Kartennummer = karteSchluessel;
                    }
                }
                ereignis->AssignRec(rec);
            }

            // Activities come in time order: mostly the day of the one before.
            TObjTagesEintrag *tagEintrag = letzterTag && tagKey == QStringView(letzterTagKey, 8)
                                               ? letzterTag
                                               : m_tage.Find(tagKey);
            if (!tagEintrag) {
                tagEintrag = m_tage.AddReused(tagKey, [](TObjTagesEintrag &alt) { alt.Clear(); });
                tagEintrag->Datum = wholeDay(t->Beginn);
                ++m_anzahlTage;
            }
            if (tagEintrag != letzterTag && tagKey.size() == 8) {
                letzterTag = tagEintrag;
                std::copy_n(tagKey.utf16(), 8, letzterTagKey);
            }
            tagEintrag->addActivity(tagesTaetigkeit);
            ++m_anzahlTaetigkeiten;
        } else if (auto *b = DTCOAs<TDTCO_Obj_SpecficEvent>(obj)) {
            // The first event in key order whose period holds the condition's time. An
            // activity lasts at most about a day, so only events of that day and the day
            // before can hold it; the walk starts there (keys begin with the day).
            const TDTCODateTime tag = wholeDay(b->Zeit);
            const QString bis = dayStamp(tag);
            m_uniEreignisse.Ab(dayStamp(tag - 1.0), [&](const QString &key, TObjUniEreignis *e) {
                if (QStringView(key).left(8) > QStringView(bis))
                    return false;
                if (e->Beginn <= b->Zeit && e->Ende >= b->Zeit) {
                    e->Bedingung = b->Bedingung;
                    e->BedingungZeit = b->Zeit;
                    if (fahrer && fahrer->Karte)
                        e->Beifahrer = fahrer->Karte->Steckplatz;
                    e->AssignRec(*e);
                    return false;
                }
                return true;
            });
        }
    }
    m_fahrerTageOffen.store(false, std::memory_order_release);
}

TDTCODateTime TObjDTCO::GetLetzteAktivitaet()
{
    if (!LetzteAktivitaet)
        BuildLists(1, false);
    if (LetzteAktivitaet) {
        const TDTCODateTime ende = LetzteAktivitaet->Ende;
        if (ende == wholeDay(ende) && wholeDay(ende) > wholeDay(LetzteAktivitaet->Beginn))
            return ende - 1.0 / 1440.0;
        return ende;
    }
    return Ueberblick ? Ueberblick->AktuelleZeit : 0;
}
