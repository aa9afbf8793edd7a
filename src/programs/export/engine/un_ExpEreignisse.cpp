/*
 * Merges activity events of drivers and vehicles into one list whose order is the text order of
 * composed keys. An event arrives through UebernehmeFahrerEreignis or UebernehmeFahrzeugEreignis,
 * gets a key from its identity fields and its begin, and is then stored or merged by Uebernehme.
 * Fuege bypasses the merge. Sortierung, Variante and LokaleZeit are read on each call, so they
 * must be set before the first event, or the list mixes differently built keys. The text functions
 * work on a single event without the list.
 */
#include "un_ExpEreignisse.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_NationTexte.h"

namespace DrovanaExp {

namespace {

// The stamp has no seconds, so events starting in the same minute can share a key. The first part
// of a correction uses TypBeginn to meet the event it corrects: moved from 08:00 to 08:10, it
// still ends in 0800.
QString Stempel(const TRecUniEreignis &e)
{
    const bool korrekturErsterTeil = e.Bearbeitet != 0 && e.LfdNr == 1;
    return FormatDateTimePattern(QStringLiteral("yyyymmddhhnn"),
                                 korrekturErsterTeil ? e.TypBeginn : e.Beginn);
}

// Fixed widths keep the fields apart in the joined key: without them "Ab" + "c" and "A" + "bc"
// would give the same text.
QString Feld(const QString &text, int breite)
{
    return PadRight(text, QLatin1Char(' '), breite);
}

} // namespace

QString GetTaetigkeitText(int typ)
{
    return UniEreignisTypText(typ, 16);
}

QString GetBemerkungEreignis(const TRecUniEreignis &e)
{
    if (e.Bemerkung.trimmed().isEmpty())
        return {};
    const QString typ = TranslateText(QStringLiteral("Ursprünglicher Typ %s"))
                            .replace(QStringLiteral("%s"), GetTaetigkeitText(e.Typ));
    return typ + QStringLiteral(": ") + e.Bemerkung;
}

// The correction is tested first, so a corrected event of kind 5 shows its corrected kind and not
// its own text.
QString GetTypTextEreignis(const TRecUniEreignis &e)
{
    if (e.Bearbeitet != 0)
        return GetTaetigkeitText(e.TypEdit);
    if (e.Typ == 5)
        return e.TypText;
    return GetTaetigkeitText(e.Typ);
}

QString KennzeichenText(const TRecUniEreignis &e)
{
    if (!e.Text1.isEmpty())
        return e.Text1;
    if (e.RegNr.trimmed().isEmpty())
        return {};
    return GetNationText(e.RegLand) + QLatin1Char(' ') + e.RegNr.trimmed();
}

QString BildeFahrerSchluessel(const TRecUniEreignis &e, int sortierung)
{
    QString s;
    if (sortierung == 1)
        s = Feld(e.Kartennummer, 30);
    else if (sortierung == 2)
        s = Feld(e.PersonalNr, 30);
    else
        s = Feld(e.Nachname, 36) + Feld(e.Vorname, 36) + Feld(e.Kartennummer, 20);
    return s + Stempel(e);
}

QString BildeFahrzeugSchluessel(const TRecUniEreignis &e, int sortierung)
{
    QString s = e.Kartennummer;
    if (sortierung == 1)
        s += Feld(e.VIN, 20);
    else
        s += Feld(GetNationText(e.RegLand), 4) + Feld(e.RegNr, 20);
    // The co-driver flag keeps driver and co-driver events that start in the same minute from
    // merging.
    return s + Stempel(e) + QString::number(e.Beifahrer);
}

void ExportEventList::UebernehmeFahrerEreignis(const TRecUniEreignis &ereignis)
{
    // The key is built before the conversion. When summer time ends, 00:30 and 01:30 UTC are both
    // 02:30 in Central Europe, and a local key would merge the two.
    const QString schluessel = BildeFahrerSchluessel(ereignis, Sortierung);
    if ((Variante == 3 || Variante == 4) && LokaleZeit) {
        TRecUniEreignis lokal = ereignis;
        lokal.Beginn = UTCToLocalWenn(true, ereignis.Beginn);
        lokal.Ende = UTCToLocalWenn(true, ereignis.Ende);
        Uebernehme(schluessel, lokal, true);
        return;
    }
    Uebernehme(schluessel, ereignis, true);
}

void ExportEventList::UebernehmeFahrzeugEreignis(const TRecUniEreignis &ereignis)
{
    Uebernehme(BildeFahrzeugSchluessel(ereignis, Sortierung), ereignis, false);
}

void ExportEventList::Uebernehme(const QString &schluessel, const TRecUniEreignis &e, bool fahrer)
{
    const auto it = m_liste.find(schluessel);
    if (it == m_liste.end() || e.LfdNr >= 2) {
        // A further part of a correction stands beside an event of the same key, after it.
        auto neu = std::make_unique<TObjUniEreignis>();
        static_cast<TRecUniEreignis &>(*neu) = e;
        if (neu->Name.isEmpty())
            neu->Name = UniEreignisName(e.Nachname, e.Vorname);
        // The upper bound as hint places the new entry behind those of equal key, so they stay in
        // order of arrival.
        m_liste.emplace_hint(m_liste.upper_bound(schluessel), schluessel, std::move(neu));
        return;
    }
    TObjUniEreignis &alt = *it->second;
    // Only a later end extends the stored event: 08:00 to 09:00 merged with an end of 10:00 gives
    // a Dauer of two hours, an earlier end changes nothing.
    if (e.Ende > alt.Ende) {
        alt.Ende = e.Ende;
        alt.Dauer = alt.Ende - alt.Beginn;
    }
    // The record kinds that contributed.
    for (std::size_t i = 0; i < alt.Zaehler.size(); ++i)
        alt.Zaehler[i] += e.Zaehler[i];
    // An uncorrected event adds just its end and counters, so it cannot wipe out a correction
    // merged earlier.
    if (e.Bearbeitet == 0)
        return;
    alt.Bearbeitet = e.Bearbeitet;
    alt.Typ = e.Typ;
    alt.TypEdit = e.TypEdit;
    alt.TypText = e.TypText;
    alt.Bemerkung = e.Bemerkung;
    if (fahrer) {
        alt.TypBeginn = e.TypBeginn;
        alt.TypEnde = e.TypEnde;
    }
}

// The list keeps ownership. The returned pointer stays valid while further events are added, until
// Clear or the end of the list.
TObjUniEreignis *ExportEventList::Fuege(const QString &schluessel, const TRecUniEreignis &e)
{
    auto neu = std::make_unique<TObjUniEreignis>();
    static_cast<TRecUniEreignis &>(*neu) = e;
    TObjUniEreignis *zeiger = neu.get();
    m_liste.emplace_hint(m_liste.upper_bound(schluessel), schluessel, std::move(neu));
    return zeiger;
}

std::vector<TObjUniEreignis *> ExportEventList::Ereignisse() const
{
    std::vector<TObjUniEreignis *> v;
    v.reserve(m_liste.size());
    for (const auto &[k, e] : m_liste)
        v.push_back(e.get());
    return v;
}

// Runs in the same order as Ereignisse, so equal indexes belong together as long as the list is
// not changed between the two calls.
QStringList ExportEventList::Schluessel() const
{
    QStringList l;
    l.reserve(qsizetype(m_liste.size()));
    for (const auto &[k, e] : m_liste)
        l << k;
    return l;
}

} // namespace DrovanaExp
