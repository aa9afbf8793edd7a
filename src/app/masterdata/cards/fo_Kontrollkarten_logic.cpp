#include "fo_Kontrollkarten_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "tu_KartenZusatz.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The join of the cards and their records with the selection's conditions and values. */
QString AuswahlBedingung(const KontrollkartenAuswahl &a, int idKarte)
{
    QString sql = QStringLiteral(" and KARTEN.Mandant = :Mandant ");
    if (a.Umfang == 1 || a.Umfang == 2)
        sql += QStringLiteral(" and KARTEN.Kartentyp = :Kartentyp ");
    if (a.Kartennummer)
        sql += QStringLiteral(" and KONTROLLKARTENDETAILS.ID_Karte = :ID_Karte ");
    if (a.Bis)
        sql += QStringLiteral(" and KONTROLLKARTENDETAILS.KontrollDatum <= :Bis ");
    return sql;
}

void BindeAuswahl(THvbQuery &q, const KontrollkartenAuswahl &a, int idKarte)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
    if (a.Umfang == 1 || a.Umfang == 2)
        q.ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(a.Umfang == 1 ? 3 : 4);
    if (a.Kartennummer)
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
    if (a.Bis)
        q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(*a.Bis);
}

bool Zaehle(THvbQuery &q, KontrollkartenAnzahl &anzahl, QString *fehler)
{
    anzahl = {0, 0};
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        const int typ = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
        if (typ == 3 || typ == 4)
            anzahl[std::size_t(typ - 3)] += q.FieldByName(QStringLiteral("AnzKarten")).AsInteger();
    }
    return true;
}

const QString ZaehlSQL = QStringLiteral(
    "Select KARTEN.Kartentyp, count(*) AnzKarten from KARTEN, KONTROLLKARTENDETAILS where "
    "KARTEN.ID = KONTROLLKARTENDETAILS.ID_Karte ");

} // namespace

QString KontrollkartenOrder(int spalte, bool absteigend)
{
    static const char *const order[] = {"KontrollDatum %1, KontrollKartenNr",
                                        "KontrollKartenNr %1, KontrollDatum",
                                        "KontrollKennzeichen %1, KontrollDatum",
                                        "KontrollDaten %1, KontrollDatum",
                                        "KontrollZeitraumVon %1, KontrollZeitraumBis, "
                                        "KontrollKartenNr",
                                        "KontrollZeitraumBis %1 , KontrollZeitraumVon, "
                                        "KontrollKartenNr"};
    const int i = spalte >= 1 && spalte <= 6 ? spalte - 1 : 0;
    return QString::fromLatin1(order[i]).arg(absteigend ? QStringLiteral("desc")
                                                        : QStringLiteral("asc"));
}

std::optional<std::vector<KontrollkartenZeile>> readControlCardDetails(THvbConnection *connection,
                                                                       int mandant, int idKarte,
                                                                       int spalte, bool absteigend,
                                                                       bool lokal, QString *fehler)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select * from KONTROLLKARTENDETAILS Where Mandant = :Mandant and "
                            "ID_Karte = :ID_Karte Order By ") +
             KontrollkartenOrder(spalte, absteigend));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return std::nullopt;
    }
    const auto zeit = [&](const char *feld) {
        return DatumZeitToStrLeer(
            UTCToLocalWenn(lokal, q.FieldByName(QLatin1String(feld)).AsDateTime()));
    };
    std::vector<KontrollkartenZeile> zeilen;
    for (; !q.Eof(); q.Next()) {
        KontrollkartenZeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        // Each value keeps its own column, whatever it holds.
        z.Werte = {zeit("KontrollDatum"),
                   q.FieldByName(QStringLiteral("KontrollKartenNr")).AsString().trimmed(),
                   q.FieldByName(QStringLiteral("KontrollKennzeichen")).AsString().trimmed(),
                   q.FieldByName(QStringLiteral("KontrollDaten")).AsString().trimmed(),
                   zeit("KontrollZeitraumVon"),
                   zeit("KontrollZeitraumBis")};
        zeilen.push_back(z);
    }
    return zeilen;
}

void KontrollkartenSortierung::Klick(int spalte)
{
    if (spalte < 1 || spalte > 6)
        return;
    bool &ab = m_absteigend[std::size_t(spalte)];
    ab = !ab;
    m_spalte = spalte;
}

QStringList checkControlCardSelection(THvbConnection *connection,
                                      const KontrollkartenAuswahl &auswahl, int *idKarte)
{
    if (!auswahl.Kartennummer)
        return {};
    if (auswahl.Kartennummer->trimmed().isEmpty())
        return {MessageText(316)};
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Kartentyp from KARTEN where Kartennummer = :Nummer"));
    q.ParamByName(QStringLiteral("Nummer")).SetAsString(*auswahl.Kartennummer);
    if (!q.Open() || q.RecordCount() != 1)
        return {MessageText(319)};
    const int typ = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
    if (idKarte)
        *idKarte = q.FieldByName(QStringLiteral("ID")).AsInteger();
    if (auswahl.Umfang == 1 && typ == 4)
        return {MessageText(317)};
    if (auswahl.Umfang == 2 && typ == 3)
        return {MessageText(318)};
    return {};
}

bool countControlCardsTotal(THvbConnection *connection, KontrollkartenAnzahl &anzahl,
                            QString *fehler)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(ZaehlSQL + QStringLiteral(" group by KARTEN.Kartentyp order by KARTEN.Kartentyp"));
    return Zaehle(q, anzahl, fehler);
}

bool countControlCardSelection(THvbConnection *connection, const KontrollkartenAuswahl &auswahl,
                               int idKarte, KontrollkartenAnzahl &anzahl, QString *fehler)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(ZaehlSQL + AuswahlBedingung(auswahl, idKarte) +
             QStringLiteral(" group by KARTEN.Kartentyp order by KARTEN.Kartentyp"));
    BindeAuswahl(q, auswahl, idKarte);
    return Zaehle(q, anzahl, fehler);
}

bool deleteControlCards(THvbConnection *connection, const KontrollkartenAuswahl &auswahl,
                        int idKarte, KontrollkartenAnzahl &geloescht,
                        const std::function<void(int kartentyp)> &nachLoeschen, QString *fehler,
                        int *ausgewaehlt)
{
    geloescht = {0, 0};
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select KARTEN.Kartentyp, KONTROLLKARTENDETAILS.ID from KARTEN, "
                            "KONTROLLKARTENDETAILS where KARTEN.ID = "
                            "KONTROLLKARTENDETAILS.ID_Karte ") +
             AuswahlBedingung(auswahl, idKarte));
    BindeAuswahl(q, auswahl, idKarte);
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return false;
    }
    if (ausgewaehlt)
        *ausgewaehlt = q.RecordCount();
    tuKontrollkartenDetails details(connection);
    for (; !q.Eof(); q.Next()) {
        const int typ = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
        details.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        details.DeleteSatz();
        if (details.GetFehlercode() != 0) {
            if (fehler)
                *fehler = details.GetFehlertext();
            continue;
        }
        if (typ == 3 || typ == 4)
            ++geloescht[std::size_t(typ - 3)];
        if (nachLoeschen)
            nachLoeschen(typ);
    }
    return true;
}

QStringList KontrollkartenReorgZeilen(const QString &caption, const QString &umfangText,
                                      const KontrollkartenAuswahl &auswahl, const QString &bisText,
                                      const KontrollkartenAnzahl &geloescht)
{
    const auto zeile = [](const QString &titel, const QString &wert) {
        return QStringLiteral("%1: %2").arg(titel, -20).arg(wert);
    };
    QStringList z{caption, zeile(Tr("Umfang"), umfangText)};
    if (auswahl.Kartennummer)
        z << zeile(Tr("Kartennummer"), *auswahl.Kartennummer);
    if (auswahl.Bis)
        z << zeile(Tr("Zeitraum") + QLatin1Char(' ') + Tr("bis"), bisText);
    z << zeile(Tr("Kontrollkarten"), QString::number(geloescht[0]))
      << zeile(Tr("Unternehmerkarten"), QString::number(geloescht[1]))
      << zeile(Tr("Gesamt"), QString::number(geloescht[0] + geloescht[1]));
    return z;
}

std::vector<KontrollkartenEintrag> KontrollkartenListe(THvbConnection *connection, int mandant,
                                                       int umfang, const AccessListFilter &acl)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(acl.Cards(QStringLiteral(
        "Select KARTEN.ID, KARTEN.Mandant, KARTEN.Nachname, KARTEN.Vorname, KARTEN.NachVorname, "
        "KARTEN.Kartennummer, KARTEN.Kartentyp from KARTEN {FROMACL} where ( KARTEN.Mandant = "
        ":Mandant or KARTEN.PublicKarte = 1 ) {WHEREACL} order by KARTEN.Kartennummer")));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    std::vector<KontrollkartenEintrag> liste;
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next()) {
        const int typ = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
        const bool passt = umfang == 1 ? typ == 3 : umfang == 2 ? typ == 4 : typ == 3 || typ == 4;
        if (passt)
            liste.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                             q.FieldByName(QStringLiteral("Kartennummer")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("Nachname")).AsString().trimmed()});
    }
    return liste;
}

QStringList KontrollkartenDruckSortierungen()
{
    return {Tr("Kontrolldatum, Karte"),
            Tr("Karte, Kontrolldatum"),
            Tr("Kennzeichen, Kontrolldatum"),
            Tr("Kontrollaktivitäten, Kontrolldatum"),
            Tr("Zeitraum von, Zeitraum bis, Karte"),
            Tr("Zeitraum bis , Zeitraum von, Karte")};
}

std::optional<std::vector<KontrollkartenDruckZeile>>
readControlCardPrint(THvbConnection *connection, const KontrollkartenDruckAuswahl &auswahl,
                     bool lokal, QString *fehler)
{
    static const char *const order[] = {
        "KONTROLLKARTENDETAILS.KontrollDatum, KONTROLLKARTENDETAILS.KontrollKartenNr",
        "KONTROLLKARTENDETAILS.KontrollKartenNr, KONTROLLKARTENDETAILS.KontrollDatum",
        "KONTROLLKARTENDETAILS.KontrollKennzeichen, KONTROLLKARTENDETAILS.KontrollDatum",
        "KONTROLLKARTENDETAILS.KontrollDaten, KONTROLLKARTENDETAILS.KontrollDatum",
        "KONTROLLKARTENDETAILS.KontrollZeitraumVon, KONTROLLKARTENDETAILS.KontrollZeitraumBis, "
        "KONTROLLKARTENDETAILS.KontrollKartenNr",
        "KONTROLLKARTENDETAILS.KontrollZeitraumBis, KONTROLLKARTENDETAILS.KontrollZeitraumVon, "
        "KONTROLLKARTENDETAILS.KontrollKartenNr"};
    QString sql = QStringLiteral(
        "Select KARTEN.Kartennummer, KARTEN.Name, KONTROLLKARTENDETAILS.KontrollDatum, "
        "KONTROLLKARTENDETAILS.KontrollKartenNr, KONTROLLKARTENDETAILS.KontrollKennzeichen, "
        "KONTROLLKARTENDETAILS.KontrollDaten, KONTROLLKARTENDETAILS.KontrollZeitraumVon, "
        "KONTROLLKARTENDETAILS.KontrollZeitraumBis from KARTEN, KONTROLLKARTENDETAILS where "
        "KARTEN.ID = KONTROLLKARTENDETAILS.ID_Karte and KARTEN.Mandant = :Mandant ");
    if (auswahl.Umfang == 1 || auswahl.Umfang == 2)
        sql += QStringLiteral(" and KARTEN.Kartentyp = :Kartentyp ");
    if (auswahl.IdKarte)
        sql += QStringLiteral(" and KONTROLLKARTENDETAILS.ID_Karte = :ID_Karte ");
    if (auswahl.Zeitraum)
        sql += QStringLiteral(" and KONTROLLKARTENDETAILS.KontrollDatum between :Von and :Bis ");
    const int sortierung =
        auswahl.Sortierung >= 0 && auswahl.Sortierung <= 5 ? auswahl.Sortierung : 0;
    sql += QStringLiteral(" order by KARTEN.Kartennummer, ") +
           QLatin1String(order[std::size_t(sortierung)]);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(auswahl.Mandant);
    if (auswahl.Umfang == 1 || auswahl.Umfang == 2)
        q.ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(auswahl.Umfang == 1 ? 3 : 4);
    if (auswahl.IdKarte)
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(*auswahl.IdKarte);
    if (auswahl.Zeitraum) {
        q.ParamByName(QStringLiteral("Von")).SetAsDateTime(auswahl.Zeitraum->first);
        q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(auswahl.Zeitraum->second);
    }
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return std::nullopt;
    }
    const auto text = [&](const char *feld) {
        return q.FieldByName(QLatin1String(feld)).AsString().trimmed();
    };
    const auto zeit = [&](const char *feld) {
        return DatumZeitToStrLeer(
            UTCToLocalWenn(lokal, q.FieldByName(QLatin1String(feld)).AsDateTime()));
    };
    std::vector<KontrollkartenDruckZeile> zeilen;
    for (; !q.Eof(); q.Next())
        zeilen.push_back({text("Kartennummer"), text("Name"), zeit("KontrollDatum"),
                          text("KontrollKartenNr"), text("KontrollKennzeichen"),
                          text("KontrollDaten"), zeit("KontrollZeitraumVon"),
                          zeit("KontrollZeitraumBis")});
    return zeilen;
}
