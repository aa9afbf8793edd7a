/*
 * Keeps the other times of one card and day as a list in memory, fills it from table
 * SONSTIGEZEITEN and writes it back as a whole. A load brings in the time groups first, because
 * Hinzufuegen copies the group's names into the item it adds. Hinzufuegen, Ersetzen and Loeschen
 * change only the list; nothing reaches the database before Speichern, which replaces the day's
 * rows and adjusts the day row in one transaction. Mandant, ID_Karte and Datum select the rows in
 * both directions, so changing them between load and save stores the list under another key.
 */
#include "un_SonstigeZeiten.h"

#include "HvbMain.h"
#include "settings_file.h"
#include "transaction_guard.h"
#include "tu_Tage.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <algorithm>

TDateTime ZeitAnteil(TDateTime value)
{
    return CombineDateAndTime(value, 0);
}

TObjSonstigeZeiten::TObjSonstigeZeiten(THvbConnection *connection) : m_connection(connection) {}

TObjSonstigeZeiten::~TObjSonstigeZeiten() = default;

QString TObjSonstigeZeiten::Schluessel(const TRecSonstigeZeiten &rec)
{
    return DateTimeToQDateTime(rec.Beginn).toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TObjSonstigeZeiten::SetGruppen(const TRecZeitGruppen &gruppen)
{
    m_gruppen = gruppen;
    m_gruppenGeladen = true;
}

// The reference points to the object's own list, so the next load or edit changes what the caller
// sees. The static empty list stands in when LeseSaetze gives false.
const std::vector<std::unique_ptr<TObjSatz>> &TObjSonstigeZeiten::LeseTag(int mandant, int karte,
                                                                          TDateTime tag)
{
    static const std::vector<std::unique_ptr<TObjSatz>> keine;
    Mandant = mandant;
    ID_Karte = karte;
    Datum = tag;
    return LeseSaetze() ? m_liste : keine;
}

bool TObjSonstigeZeiten::LeseSaetze()
{
    // Runs once per object: a later SetSprache does not read the groups again, so the language has
    // to be set before the first load. A language below 0 means the program's language.
    if (!m_gruppenGeladen && m_connection) {
        tuEinstellungen einstellungen(m_connection);
        einstellungen.GetZeitGruppen(Mandant, m_sprache >= 0 ? m_sprache : GetLanguageNumber(),
                                     m_gruppen);
        m_gruppenGeladen = true;
    }
    // Cleared before the connection test, so a load that cannot run leaves an empty list and not
    // the rows of the day read before.
    m_liste.clear();
    if (!m_connection)
        return false;
    if (!m_select) {
        m_select = std::make_unique<THvbQuery>();
        m_select->SetConnection(m_connection);
        m_select->SetSQL(QStringLiteral(
            "Select * from SONSTIGEZEITEN where Mandant = :Mandant and ID_Karte = :ID_Karte "
            "and Datum = :Datum order by Datum, Beginn"));
    }
    THvbQuery &q = *m_select;
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(ID_Karte);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(DateOnly(Datum));
    // A failed open adds nothing and ends in the same false as a day without rows; m_fehler is not
    // touched.
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            TRecSonstigeZeiten rec;
            rec.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
            rec.ID_Karte = q.FieldByName(QStringLiteral("ID_Karte")).AsInteger();
            rec.Datum = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
            rec.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
            rec.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
            const THvbField gruppe = q.FieldByName(QStringLiteral("Zeitgruppe"));
            // A null group becomes -1, which keeps it apart from group 0.
            rec.Zeitgruppe = gruppe.IsNull() ? -1 : gruppe.AsInteger();
            rec.Bemerkung1 = q.FieldByName(QStringLiteral("Bemerkung1")).AsString();
            rec.Bemerkung2 = q.FieldByName(QStringLiteral("Bemerkung2")).AsString();
            rec.ErfDatum = q.FieldByName(QStringLiteral("ErfDatum")).AsDateTime();
            rec.ErfBenutzer = q.FieldByName(QStringLiteral("ErfBenutzer")).AsString();
            Hinzufuegen(rec);
        }
        q.Close();
    }
    return !m_liste.empty();
}

bool TObjSonstigeZeiten::Hinzufuegen(const TRecSonstigeZeiten &rec)
{
    const QString key = Schluessel(rec);
    for (const auto &satz : m_liste) {
        if (Schluessel(satz->Rec) == key)
            return false;
    }
    auto satz = std::make_unique<TObjSatz>();
    satz->Rec = rec;
    // Group numbers outside 0..9 have no slot in Gruppen; such an item is still added, with empty
    // names.
    if (rec.Zeitgruppe >= 0 && rec.Zeitgruppe <= 9) {
        const TRecZeitGruppe &g = m_gruppen.Gruppen[std::size_t(rec.Zeitgruppe)];
        satz->Gruppenname = g.Name;
        satz->Gruppenkuerzel = g.Kuerzel;
    }
    m_liste.push_back(std::move(satz));
    return true;
}

bool TObjSonstigeZeiten::Ersetzen(int index, const TRecSonstigeZeiten &rec)
{
    if (index < 0 || index >= int(m_liste.size()))
        return false;
    // The key test runs before Loeschen because the old item is gone afterwards. Once it has
    // passed, Hinzufuegen finds no equal key and cannot refuse. The item's own begin is left out,
    // so a record with an unchanged begin is accepted.
    const QString key = Schluessel(rec);
    for (int i = 0; i < int(m_liste.size()); ++i) {
        if (i != index && Schluessel(m_liste[std::size_t(i)]->Rec) == key)
            return false;
    }
    Loeschen(index);
    return Hinzufuegen(rec);
}

void TObjSonstigeZeiten::Loeschen(int index)
{
    if (index < 0 || index >= int(m_liste.size()))
        return;
    m_liste.erase(m_liste.begin() + index);
}

// Compares minutes of the day. With an item from 08:00 to 09:30 (480..570), a new 09:00 to 10:00
// (540..600) gives 540 < 570 and 480 < 600, so true; 09:30 to 10:00 fails at 570 < 570. A new
// period 08:00 to 08:00 fails at 480 < 480 and is caught by the equal begin.
bool TObjSonstigeZeiten::Ueberschneidung(int ueberspringen, TDateTime beginn, TDateTime ende) const
{
    const auto minute = [](TDateTime t) {
        return DateTimeToMinutes(TruncToMinute(false, ZeitAnteil(t)));
    };
    const int b = minute(beginn), e = minute(ende);
    for (int i = 0; i < int(m_liste.size()); ++i) {
        if (i == ueberspringen)
            continue;
        const TRecSonstigeZeiten &rec = m_liste[std::size_t(i)]->Rec;
        const int ib = minute(rec.Beginn), ie = minute(rec.Ende);
        // Two periods share time exactly when each begins before the other ends; a common
        // begin counts too, as the list can hold only one item per begin.
        if ((b < ie && ib < e) || b == ib)
            return true;
    }
    return false;
}

bool TObjSonstigeZeiten::Speichern()
{
    m_fehler.clear();
    if (!m_connection) {
        m_fehler = QStringLiteral("no database connection");
        return false;
    }
    // Declared before the guard and so destroyed after it: the pause lasts until the transaction
    // has ended.
    const AutoTransactionPause pause(m_connection);
    TransactionGuard transaktion(m_connection);
    if (transaktion.beginFailed()) {
        m_fehler = transaktion.errorText();
        return false;
    }
    // The inner method has already set m_fehler when it gives false, so the text is left as it is.
    if (!speichernInTransaktion()) {
        transaktion.rollback();
        return false;
    }
    if (!transaktion.commit()) {
        m_fehler = transaktion.errorText();
        return false;
    }
    return true;
}

// Expects the transaction opened by Speichern: the old rows are deleted before the new ones are
// inserted, and a false return relies on the caller's rollback to bring them back.
bool TObjSonstigeZeiten::speichernInTransaktion()
{
    const TDateTime tag = DateOnly(Datum);
    if (!m_delete) {
        m_delete = std::make_unique<THvbQuery>();
        m_delete->SetConnection(m_connection);
        m_delete->SetSQL(QStringLiteral("Delete from SONSTIGEZEITEN where Mandant = :Mandant and "
                                        "ID_Karte = :ID_Karte and Datum = :Datum"));
    }
    m_delete->ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    m_delete->ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(ID_Karte);
    m_delete->ParamByName(QStringLiteral("Datum")).SetAsDateTime(tag);
    if (!m_delete->ExecSQL()) {
        m_fehler = m_delete->LastErrorText();
        return false;
    }
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuSonstigeZeiten>(m_connection);
    tuSonstigeZeiten &t = *m_tabelle;
    const TDateTime jetzt = Now();
    // Starting values that the items narrow down through min and max. Items 08:00 to 09:00 and
    // 13:00 to 14:30 end in 08:00 and 14:30, the span written to the day row.
    TDateTime fruehesterBeginn = EndOfDayTime(), spaetestesEnde = 0;
    for (const auto &satz : m_liste) {
        const TRecSonstigeZeiten &item = satz->Rec;
        t.InitSatz();
        t.Rec.Mandant = Mandant;
        t.Rec.ID_Karte = ID_Karte;
        t.Rec.Datum = tag;
        // Just the time of day is taken from the item and set on the saved day, so a record
        // carrying another date still lands on Datum.
        t.Rec.Beginn = tag + ZeitAnteil(item.Beginn);
        t.Rec.Ende = tag + ZeitAnteil(item.Ende);
        t.Rec.Zeitgruppe = item.Zeitgruppe;
        t.Rec.Bemerkung1 = item.Bemerkung1.left(256);
        t.Rec.Bemerkung2 = item.Bemerkung2.left(256);
        t.Rec.ErfBenutzer = Benutzer.left(8);
        t.Rec.ErfDatum = jetzt;
        t.InsertSatz();
        if (t.GetFehlercode() != 0) {
            m_fehler = t.GetFehlertext();
            return false;
        }
        fruehesterBeginn = std::min(fruehesterBeginn, ZeitAnteil(item.Beginn));
        spaetestesEnde = std::max(spaetestesEnde, ZeitAnteil(item.Ende));
    }
    if (m_liste.empty())
        fruehesterBeginn = spaetestesEnde = 0;

    if (!m_tage)
        m_tage = std::make_unique<tuTage>(m_connection);
    tuTage &tage = *m_tage;
    TRecTage key;
    key.Mandant = Mandant;
    key.Satzart = TageSatzart::SonstigeZeiten;
    key.ID_Karte = ID_Karte;
    key.ID_Fahrzeug = -1;
    key.Datum = tag;
    tage.FindTag(key);
    const int suche = tage.GetFehlercode();
    // NichtVorhanden and MehrereSaetze are answers, not failures: with several matching rows the
    // day counts as found, so no further row is inserted.
    if (suche != TuFehler::OK && suche != TuFehler::NichtVorhanden &&
        suche != TuFehler::MehrereSaetze) {
        m_fehler = tage.GetFehlertext();
        return false;
    }
    const bool gefunden = suche != TuFehler::NichtVorhanden;
    // Shared by update and insert. It sets Export1 to Export6 back to 0 but leaves the Erf fields
    // alone, so an update keeps the first entry's date and user.
    const auto stempeln = [&] {
        tage.Rec.Beginn = tag + fruehesterBeginn;
        tage.Rec.Ende = tag + spaetestesEnde;
        tage.Rec.UpdDatum = jetzt;
        tage.Rec.UpdBenutzer = Benutzer.left(8);
        tage.Rec.Export1 = tage.Rec.Export2 = tage.Rec.Export3 = 0;
        tage.Rec.Export4 = tage.Rec.Export5 = tage.Rec.Export6 = 0;
    };
    if (m_liste.empty()) {
        if (gefunden)
            tage.DeleteSatz();
    } else if (gefunden) {
        stempeln();
        tage.UpdateSatz();
    } else {
        tage.InitSatz();
        tage.Rec.Mandant = Mandant;
        tage.Rec.Satzart = TageSatzart::SonstigeZeiten;
        tage.Rec.ID_Karte = ID_Karte;
        tage.Rec.ID_Fahrzeug = -1;
        tage.Rec.Datum = tag;
        tage.Rec.ErfDatum = jetzt;
        tage.Rec.ErfBenutzer = Benutzer.left(8);
        stempeln();
        tage.InsertSatz();
    }
    if (tage.GetFehlercode() != 0) {
        m_fehler = tage.GetFehlertext();
        return false;
    }
    return true;
}

int TObjSonstigeZeiten::GetGruppenWert(int gruppe) const
{
    if (!m_gruppenGeladen || gruppe < 0 || gruppe > 9)
        return 0;
    // A negative Art is treated like one that is not set.
    return std::max(0, m_gruppen.Gruppen[std::size_t(gruppe)].Art);
}

// A stored 1 gives slot 0 and a stored 3 gives slot 2; 0 becomes -1 and so 4. A stored 5 ends in
// slot 4 as well, so 4 alone does not prove that the kind is unset.
int TObjSonstigeZeiten::GetGruppenArt(int gruppe) const
{
    const int art = GetGruppenWert(gruppe) - 1;
    return art < 0 ? 4 : art;
}
