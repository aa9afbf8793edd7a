#include "un_SonstigeZeiten.h"

#include "HvbMain.h"
#include "settings_file.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <algorithm>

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

bool TObjSonstigeZeiten::LeseSaetze()
{
    if (!m_gruppenGeladen && m_connection) {
        tuEinstellungen einstellungen(m_connection);
        einstellungen.GetZeitGruppen(Mandant, m_sprache >= 0 ? m_sprache : GetLanguageNumber(),
                                     m_gruppen);
        m_gruppenGeladen = true;
    }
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
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            TRecSonstigeZeiten rec;
            rec.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
            rec.ID_Karte = q.FieldByName(QStringLiteral("ID_Karte")).AsInteger();
            rec.Datum = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
            rec.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
            rec.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
            const THvbField gruppe = q.FieldByName(QStringLiteral("Zeitgruppe"));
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

void TObjSonstigeZeiten::Hinzufuegen(const TRecSonstigeZeiten &rec)
{
    const QString key = Schluessel(rec);
    for (const auto &satz : m_liste) {
        if (Schluessel(satz->Rec) == key)
            return;
    }
    auto satz = std::make_unique<TObjSatz>();
    satz->Rec = rec;
    if (rec.Zeitgruppe >= 0 && rec.Zeitgruppe <= 9) {
        const TRecZeitGruppe &g = m_gruppen.Gruppen[std::size_t(rec.Zeitgruppe)];
        satz->Gruppenname = g.Name;
        satz->Gruppenkuerzel = g.Kuerzel;
    }
    m_liste.push_back(std::move(satz));
}

int TObjSonstigeZeiten::GetGruppenWert(int gruppe) const
{
    if (!m_gruppenGeladen || gruppe < 0 || gruppe > 9)
        return 0;
    return std::max(0, m_gruppen.Gruppen[std::size_t(gruppe)].Art);
}

int TObjSonstigeZeiten::GetGruppenArt(int gruppe) const
{
    const int art = GetGruppenWert(gruppe) - 1;
    return art < 0 ? 4 : art;
}
