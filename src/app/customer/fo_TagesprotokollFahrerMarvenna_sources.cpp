/*
 * Collects one month of driver events for the Marvenna evaluation and lays manual corrections over
 * them. Rows of the shared reading pass through MarvennaEreignisAusLeser and correction rows
 * through readMarvennaCorrections; both kinds fit the same MarvennaEreignisliste. The list finds
 * matching events by a byte key of driver and minutes, which also gives the output order.
 * Corrections belong after the readings: a reading merged later would overwrite the kind and day
 * code of an edited event, and a removal finds just what is already stored.
 */
#include "fo_TagesprotokollFahrerMarvenna_sources.h"

#include "activity_gathering.h"
#include "c1030c.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <algorithm>

namespace {

QString text(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

QString nameVorname(const QString &nachname, const QString &vorname)
{
    // Without a first name the comma is left out as well.
    return vorname.isEmpty() ? nachname : nachname + QStringLiteral(", ") + vorname;
}

} // namespace

void MarvennaZeitraum(int jahr, int monat, bool lokal, TDateTime &von, TDateTime &bis)
{
    const QDate erster(jahr, monat, 1);
    von = QDateTimeToDateTime(erster.startOfDay());
    // daysInMonth gives the last day, so February 2024 ends on the 29th; EndOfDayTime then moves
    // the start of that day to its end.
    bis =
        QDateTimeToDateTime(QDate(jahr, monat, erster.daysInMonth()).startOfDay()) + EndOfDayTime();
    if (lokal) {
        // TDateTime counts days, so 1 is one day. It is taken off before the conversion; the upper
        // bound is converted but not widened.
        von = LocalTimeToUTC(von - 1);
        bis = LocalTimeToUTC(bis);
    }
}

ProtocolSelect MarvennaKorrekturenSelect(const DriverProtocolSelection &a, TDateTime von,
                                         TDateTime bis, const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // Each appended piece relies on the blank that ends the text before it. The placeholders
    // {FROMACL} and {WHEREACL} stay in the text until WithProtocolAccessList handles them below.
    s.sql = QStringLiteral(
        "Select Karten.id, Karten.Nachname, Karten.Vorname, Karten.NachVorname, Karten.GebDatum, "
        "Karten.Kartennummer, Karten.Kartentyp, Karten.Mitgliedsstaat, Karten.Identnummer, "
        "Karten.ConsIndex, Karten.ReplIndex, Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, "
        "Karten.Gruppe3, Karten.PersonalNr, Karten.Basisgehalt, Karten.ArbeitsstundenTag, "
        "Karten.StreckenkostenKZ, Karten.BonusKZ, Karten.FahrerZuschlagKZ, "
        "Karten.TourismusfahrtenKZ, EditDigitaleDaten.ID, EditDigitaleDaten.Mandant, "
        "EditDigitaleDaten.Satzart, EditDigitaleDaten.ID_Karte, EditDigitaleDaten.Datum, "
        "EditDigitaleDaten.Beginn, EditDigitaleDaten.Ende, EditDigitaleDaten.LfdNr, "
        "EditDigitaleDaten.Typ, EditDigitaleDaten.TypEdit, EditDigitaleDaten.TypBeginn, "
        "EditDigitaleDaten.TypEnde, EditDigitaleDaten.Herkunft, EditDigitaleDaten.Bemerkung "
        "from EditDigitaleDaten, Karten {FROMACL} where (EditDigitaleDaten.id_karte = Karten.id) "
        "and (EditDigitaleDaten.Mandant = :Mandant ) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    // The name, card-number and group ranges; a card list does not narrow the corrections.
    DriverProtocolSelection ohneListe = a;
    ohneListe.KartenAuswahl = false;
    AppendDriverConditions(ohneListe, s);
    s.sql += QStringLiteral("and (EditDigitaleDaten.Datum between :VonDatum and :BisDatum ) ");
    s.params[QStringLiteral("VonDatum")] = von;
    s.params[QStringLiteral("BisDatum")] = bis;
    // Within a driver the rows come by date, begin, end and running number. AddKorrektur depends
    // on that sequence, as one row can store a period that the next row takes over.
    const QString rest = QStringLiteral("EditDigitaleDaten.Datum, EditDigitaleDaten.Beginn, "
                                        "EditDigitaleDaten.Ende, EditDigitaleDaten.LfdNr ");
    if (a.Sortierung == 1)
        s.sql += QStringLiteral("order by Karten.Kartennummer, ") + rest;
    else if (a.Sortierung == 2)
        s.sql += QStringLiteral("order by Karten.PersonalNr, ") + rest;
    else
        s.sql += QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, ") + rest;
    QString sql = WithProtocolAccessList(s.sql, replaceACL);
    // Replaced last, so that the table name changes in the select list, the conditions and the
    // order clause alike. The replace is case-sensitive.
    sql.replace(QStringLiteral("EditDigitaleDaten"), QStringLiteral("EDITDIGITALEDATEN"));
    s.sql = sql;
    return s;
}

QString MarvennaKorrekturKuerzel(int typEdit)
{
    return UniEreignisTypText(typEdit, 12);
}

int MarvennaSonstigeKlasse(const TRecZeitGruppen &gruppen, int gruppe)
{
    // A group number outside the configured list falls to class 4 instead of being used as an
    // index.
    if (gruppe < 0 || gruppe >= int(gruppen.Gruppen.size()))
        return 4;
    const int symbol = gruppen.Gruppen[std::size_t(gruppe)].Symbol;
    // Symbols 1 to 4 become classes 0 to 3, so symbol 3 gives class 2, while 0 or 5 gives class 4.
    return symbol >= 1 && symbol <= 4 ? symbol - 1 : 4;
}

MarvennaStammdaten MarvennaStammdatenAus(const THvbQuery &q)
{
    MarvennaStammdaten s;
    s.Basisgehalt = q.FieldByName(QStringLiteral("Basisgehalt")).AsFloat();
    s.ArbeitsstundenTag = q.FieldByName(QStringLiteral("ArbeitsstundenTag")).AsDateTime();
    s.StreckenkostenKZ = q.FieldByName(QStringLiteral("StreckenkostenKZ")).AsInteger();
    s.BonusKZ = q.FieldByName(QStringLiteral("BonusKZ")).AsInteger();
    s.FahrerZuschlagKZ = q.FieldByName(QStringLiteral("FahrerZuschlagKZ")).AsInteger();
    s.TourismusfahrtenKZ = q.FieldByName(QStringLiteral("TourismusfahrtenKZ")).AsInteger();
    return s;
}

TRecUniEreignis MarvennaEreignisAusLeser(const TRecUniEreignis &gelesen,
                                         const TRecZeitGruppen &gruppen,
                                         const QHash<QString, MarvennaStammdaten> &stammdaten)
{
    TRecUniEreignis e = gelesen;
    e.Zahl2 = -1;
    if (e.Herkunft == 9) {
        // An other time: its group's short name is the day code, its symbol the class.
        const int gruppe = std::clamp(e.Zahl1, 0, int(gruppen.Gruppen.size()) - 1);
        // The number is clamped for the short name but not for the class: with ten groups, a Zahl1
        // of 12 takes the name of group 9 and class 4.
        e.Text1 = gruppen.Gruppen[std::size_t(gruppe)].Kuerzel;
        e.Zahl2 = MarvennaSonstigeKlasse(gruppen, e.Zahl1);
    } else {
        e.Text1.clear();
        e.RegNr = e.Uebernahmetext;
        e.Text2 = e.Uebernahmetext;
        // Counts already present are kept. When the first three add up to 0 the event counts once,
        // in slot 0 for Herkunft 2 and in slot 1 for the other origins.
        if (e.Zaehler[0] + e.Zaehler[1] + e.Zaehler[2] == 0)
            e.Zaehler[e.Herkunft == 2 ? 0 : 1] = 1; // read from a stored row
    }
    e.Team = e.Herkunft == 3 && gelesen.Team != 0 && gelesen.Beifahrer != 0 ? 1 : 0;
    // QHash::value returns a default MarvennaStammdaten for an unknown card, so all six fields
    // then become 0.
    const MarvennaStammdaten s = stammdaten.value(e.Kartennummer);
    e.Basisgehalt = s.Basisgehalt;
    e.ArbeitsstundenTag = s.ArbeitsstundenTag;
    e.StreckenkostenKZ = s.StreckenkostenKZ;
    e.BonusKZ = s.BonusKZ;
    e.FahrerZuschlagKZ = s.FahrerZuschlagKZ;
    e.TourismusfahrtenKZ = s.TourismusfahrtenKZ;
    return e;
}

// Builds a key whose byte order is the driver order, then begin, then end. Padding keeps the
// minute stamps behind a driver part of even width, so a short number is not compared with the
// digits of a time. The sort numbers are those of MarvennaKorrekturenSelect.
QByteArray MarvennaEreignisliste::Schluessel(const TRecUniEreignis &e) const
{
    QString fahrer;
    switch (m_sortierung) {
    case 1:
        fahrer = PadRight(e.Kartennummer, QLatin1Char(' '), 30);
        break;
    case 2:
        fahrer = PadRight(e.PersonalNr, QLatin1Char(' '), 20);
        break;
    default:
        fahrer = PadRight(e.Nachname, QLatin1Char(' '), 36) +
                 PadRight(e.Vorname, QLatin1Char(' '), 36) +
                 PadRight(e.Kartennummer, QLatin1Char(' '), 20);
        break;
    }
    QByteArray key = fahrer.toUtf8();
    // An activity moved from 08:00-09:00 to 08:15-09:00 still keys on 08:00-09:00 and so meets the
    // recorded one. If either original time is 0, the current period is used.
    const bool original = e.Bearbeitet && e.LfdNr == 1 && e.TypBeginn > 0 && e.TypEnde > 0;
    AppendMinuteStamp(key, original ? e.TypBeginn : e.Beginn);
    AppendMinuteStamp(key, original ? e.TypEnde : e.Ende);
    return key;
}

void MarvennaEreignisliste::Add(TRecUniEreignis e)
{
    if (e.Bearbeitet)
        e.Typ = e.TypEdit;
    const QByteArray key = Schluessel(e);
    const auto it = m_events.find(key);
    // A running number above 1 goes in beside an event of equal key, which is why the container is
    // a multimap. The key is computed before e is moved from.
    if (it == m_events.end() || e.LfdNr > 1) {
        m_events.emplace(key, std::move(e));
        return;
    }
    TRecUniEreignis &s = it->second;
    for (std::size_t k = 0; k < s.Zaehler.size(); ++k)
        s.Zaehler[k] += e.Zaehler[k];
    s.Uebernahmetext = e.Uebernahmetext;
    s.RegNr = e.RegNr;
    s.Typ = e.Typ;
    s.Text1 = e.Text1;
    // The duration is taken along with the later end, so that both come from the same event.
    if (e.Ende > s.Ende) {
        s.Ende = e.Ende;
        s.Dauer = e.Dauer;
    }
    // An edit replaces the period outright, even if that shortens it: 08:00-09:00 corrected to
    // 08:00-08:30 ends at 08:30 with a duration of 0:30. The counts summed above remain.
    if (e.Bearbeitet) {
        s.Bearbeitet = e.Bearbeitet;
        s.LfdNr = e.LfdNr;
        s.Typ = e.Typ;
        s.TypEdit = e.TypEdit;
        s.Text1 = e.Text1;
        s.Bemerkung = e.Bemerkung;
        s.TypBeginn = e.TypBeginn;
        s.TypEnde = e.TypEnde;
        s.Beginn = e.Beginn;
        s.Ende = e.Ende;
        s.Dauer = s.Ende - s.Beginn;
    }
    // The key follows the (possibly replaced) period of the stored event.
    const QByteArray neu = Schluessel(s);
    // A map key cannot change in place, so the event is moved out, its node erased and a new one
    // inserted. s refers into that node and must not be used after the erase.
    if (neu != key) {
        TRecUniEreignis bewegt = std::move(s);
        m_events.erase(it);
        m_events.emplace(neu, std::move(bewegt));
    }
}

// Works across consecutive rows, with m_offen and its two times as memory. A row of kind 5 and
// running number 1 opens its original period; a following row of kind 0 to 3 takes that period
// over, becomes running number 1 and so keys on the activity it replaces.
void MarvennaEreignisliste::AddKorrektur(TRecUniEreignis e)
{
    e.Bearbeitet = 1;
    if (e.TypEdit >= 0 && e.TypEdit <= 3) {
        if (m_offen) {
            e.LfdNr = 1;
            e.TypBeginn = m_offenBeginn;
            e.TypEnde = m_offenEnde;
            m_offen = false;
        }
        Add(std::move(e));
        return;
    }
    // A period that is already open is kept, so the first of several such rows counts.
    if (e.LfdNr < 2 && !m_offen) {
        m_offen = true;
        m_offenBeginn = e.TypBeginn;
        m_offenEnde = e.TypEnde;
    }
    // Kind 4 closes the period at once, so that the next changed activity does not inherit it. If
    // no event has the key, the list stays as it is.
    if (e.TypEdit == 4) {
        Remove(Schluessel(e));
        m_offen = false;
    }
}

bool MarvennaEreignisliste::Remove(const QByteArray &key)
{
    const auto it = m_events.find(key);
    if (it == m_events.end())
        return false;
    m_events.erase(it);
    return true;
}

std::vector<TRecUniEreignis> MarvennaEreignisliste::Ereignisse() const
{
    std::vector<TRecUniEreignis> out;
    out.reserve(m_events.size());
    for (const auto &[key, e] : m_events)
        out.push_back(e);
    return out;
}

// Expects an opened query and runs forward from its current row. A stop keeps the rows taken so
// far in the list and the hash.
void readMarvennaCorrections(THvbQuery &q, int mandant, MarvennaEreignisliste &liste,
                             QHash<QString, MarvennaStammdaten> &stammdaten,
                             const std::function<bool()> &abbruch)
{
    for (; !q.Eof(); q.Next()) {
        if (abbruch && abbruch())
            return;
        TRecUniEreignis e;
        e.Mandant = mandant;
        e.ID_Karte = q.FieldByName(QStringLiteral("ID_Karte")).AsInteger();
        FahrerAusKartenzeile(q, e);
        e.Name = nameVorname(e.Nachname, e.Vorname);
        const MarvennaStammdaten s = MarvennaStammdatenAus(q);
        // insert overwrites an existing entry, so the last row read for a card supplies its master
        // data.
        stammdaten.insert(e.Kartennummer, s);
        e.Basisgehalt = s.Basisgehalt;
        e.ArbeitsstundenTag = s.ArbeitsstundenTag;
        e.StreckenkostenKZ = s.StreckenkostenKZ;
        e.BonusKZ = s.BonusKZ;
        e.FahrerZuschlagKZ = s.FahrerZuschlagKZ;
        e.TourismusfahrtenKZ = s.TourismusfahrtenKZ;
        e.Datum = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
        e.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
        e.TypEdit = q.FieldByName(QStringLiteral("TypEdit")).AsInteger();
        e.Text1 = MarvennaKorrekturKuerzel(e.TypEdit);
        e.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
        e.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
        e.Dauer = e.Ende - e.Beginn;
        e.Herkunft = std::uint8_t(q.FieldByName(QStringLiteral("Herkunft")).AsInteger());
        e.Bemerkung = text(q, "Bemerkung");
        e.Bearbeitet = 1;
        e.LfdNr = q.FieldByName(QStringLiteral("LfdNr")).AsInteger();
        e.TypBeginn = q.FieldByName(QStringLiteral("TypBeginn")).AsDateTime();
        e.TypEnde = q.FieldByName(QStringLiteral("TypEnde")).AsDateTime();
        // -1 stands for no work class, as MarvennaEreignisAusLeser sets it for events that are not
        // other times.
        e.Zahl2 = -1;
        liste.AddKorrektur(std::move(e));
    }
}
