/*
 * Turns a selection into SQL, reads the matching vehicles or cards and paints their days into a
 * month grid. SetMonat comes first, because the rows LadeStammsaetze adds take their cell count
 * from the month set at that time. Deadline marks and day records are then added to those rows by
 * MarkiereTermine and LadeTagesdaten, and a day record finds its row by ID and its column by date.
 * The loader keeps the selection and the fetched rows, so showPage needs no new query, but it
 * rebuilds the cells, and marks and day data must be added again. A failed query makes a load
 * return false.
 */
#include "fo_ArchivUebersicht_logic.h"

#include "HvbMain.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <algorithm>

using namespace ArchivAnzeige;

// ---------------------------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------------------------

void TArchivUebersichtGitter::SetMonat(double datum)
{
    // Only the two month fields change here. Rows already in the grid keep their old cell count
    // and colours until they are reset.
    m_monat = Monatsanfang(datum);
    // Both ends count as days: with the 1st and the 30th the difference is 29, so the month has 30
    // days. The cast drops any time of day in the difference.
    m_tage = int(Monatsende(m_monat) - m_monat) + 1;
}

// Column 2 is five days before the month, so column 7 is the 1st. In a month of 31 days the last
// column is 42, which gives the fifth day of the next month. The result 0 stands for "no day", and
// callers test for it.
double TArchivUebersichtGitter::DatumVonSpalte(int spalte) const
{
    if (spalte < 2 || spalte >= Spalten())
        return 0;
    return m_monat - 5 + (spalte - 2);
}

// Inverse of DatumVonSpalte over the same 5 + month + 5 days. With 31 days the latest accepted day
// is m_monat + 35, which lands in column 42, the last one.
int TArchivUebersichtGitter::SpalteVonDatum(double datum) const
{
    // The limits below are whole days, so the comparison and the column number work on the day
    // without its time.
    const double tag = Tag(datum);
    if (tag < m_monat - 5 || tag > m_monat + m_tage - 1 + 5)
        return -1;
    return int(tag - (m_monat - 5)) + 2;
}

// The month starts at column 7: the name, the hidden column and five days of the month before take
// columns 0 to 6.
bool TArchivUebersichtGitter::IstMonatstag(int spalte) const
{
    return spalte >= 7 && spalte < 7 + m_tage;
}

std::uint32_t TArchivUebersichtGitter::Grundfarbe(int spalte) const
{
    // Columns 0 and 1 have no date and take the plain weekday colour. The weekday test must come
    // after this check, as it needs a real date.
    const double d = DatumVonSpalte(spalte);
    if (d <= 0)
        return FarbeWerktag;
    // ISO weekdays run from 1 for Monday to 7 for Sunday, so 6 and above is the weekend.
    const bool wochenende = DayOfWeekISO(d) >= 6;
    if (IstMonatstag(spalte))
        return wochenende ? FarbeWochenende : FarbeWerktag;
    // Days of the neighbouring months get their own pair of colours, so they stand apart from the
    // month while weekends still show.
    return wochenende ? 0xFFEEF0 : 0xFFFBF0;
}

QString TArchivUebersichtGitter::Kopftext(int spalte) const
{
    // The name column and the hidden one get an empty header, since they have no day to number.
    const double d = DatumVonSpalte(spalte);
    if (d <= 0)
        return QString();
    int y, m, t, h, n, s, z;
    DecodeDateTime(d, y, m, t, h, n, s, z);
    return QString::number(t);
}

// The reference points into Zeilen and is valid only until the next row is added or the rows are
// cleared. The new row has no name and no Satz yet, and until Satz is set ZeileVonID and
// MarkiereTermine pass over it.
TUebersichtZeile &TArchivUebersichtGitter::NeueZeile()
{
    Zeilen.emplace_back();
    ZeileZuruecksetzen(Zeilen.back());
    return Zeilen.back();
}

void TArchivUebersichtGitter::ZeileZuruecksetzen(TUebersichtZeile &zeile)
{
    // Clearing first makes every cell a fresh one. A resize alone would keep the texts, colours
    // and day objects of the cells that already exist.
    zeile.Zellen.clear();
    // This is where a row takes on the column count of the current month, for example 42 cells for
    // 30 days and 43 for 31.
    zeile.Zellen.resize(std::size_t(Spalten()));
    for (int c = 2; c < Spalten(); ++c)
        zeile.Zellen[std::size_t(c)].Farbe = Grundfarbe(c);
}

// With `namen` the row list ends up empty and the loop has nothing to do. Without it, names and
// row records stay and only the cells are rebuilt for the current month.
void TArchivUebersichtGitter::Zuruecksetzen(bool namen)
{
    if (namen)
        Zeilen.clear();
    for (TUebersichtZeile &z : Zeilen)
        ZeileZuruecksetzen(z);
}

// Unlike a reset, this keeps the cells and their day objects and does not adapt the cell count to
// a new month. Only the three listed slots are marked as absent; other slots of a day object keep
// their state.
void TArchivUebersichtGitter::Ausgrauen()
{
    for (TUebersichtZeile &z : Zeilen) {
        for (std::size_t c = 1; c < z.Zellen.size(); ++c) {
            TArchivZelle &zelle = z.Zellen[c];
            zelle.Text.clear();
            zelle.Farbe = FarbeWerktag;
            if (zelle.Tag) {
                for (TObjTag::Slot s : {TObjTag::SlotGPS, TObjTag::SlotD8, TObjTag::SlotManuell})
                    zelle.Tag->Slots[s].Vorhanden = false;
            }
        }
    }
}

// The result is an index into Zeilen, not a grid row number, which is one higher. Rows without a
// record are skipped, and the first match wins.
int TArchivUebersichtGitter::ZeileVonID(int id) const
{
    for (std::size_t i = 0; i < Zeilen.size(); ++i)
        if (Zeilen[i].Satz && Zeilen[i].Satz->ID == id)
            return int(i);
    return -1;
}

TArchivZelle *TArchivUebersichtGitter::Zelle(int zeile, int spalte)
{
    // The column is checked against the row's own cell count, not against Spalten(), because the
    // two can differ between SetMonat and the next reset. Callers get nullptr for anything
    // outside, and a returned pointer ends with the next reset of the row.
    if (zeile < 0 || zeile >= int(Zeilen.size()) || spalte < 0 ||
        spalte >= int(Zeilen[std::size_t(zeile)].Zellen.size()))
        return nullptr;
    return &Zeilen[std::size_t(zeile)].Zellen[std::size_t(spalte)];
}

void TArchivUebersichtGitter::MarkiereTermine(int zeile, bool lokal)
{
    if (zeile < 0 || zeile >= int(Zeilen.size()) || !Zeilen[std::size_t(zeile)].Satz)
        return;
    const TObjStammsatz &s = *Zeilen[std::size_t(zeile)].Satz;
    // The dates come from the row record alone, so this needs no query. Deadlines outside the
    // shown days are skipped through the -1 of SpalteVonDatum.
    for (const TMarke &m :
         Termine(s.LetzteAktivitaet, s.TerminDatum, s.Vorlauf, s.ArchivFaellig, lokal)) {
        const int spalte = SpalteVonDatum(m.Datum);
        if (spalte < 2)
            continue;
        TArchivZelle *z = Zelle(zeile, spalte);
        if (!z)
            continue;
        // The sign is appended, so two deadlines on one day both show, while the colour is that of
        // the later one in the list. A second run without a reset in between would append the
        // signs again.
        z->Text += m.Zeichen;
        z->Farbe = m.Farbe;
    }
}

// Pieces that fall outside the shown days or belong to a record without a row are dropped
// silently. That is normal: a record may reach past the edge of the grid, and without paging the
// queries are not limited to the listed IDs.
void TArchivUebersichtGitter::AddTeil(const TRecTagesdaten &teil)
{
    const int spalte = SpalteVonDatum(teil.Beginn);
    if (spalte < 2 || spalte >= Spalten())
        return;
    const int zeile = ZeileVonID(teil.ID_Stamm);
    if (zeile < 0)
        return;
    TArchivZelle *z = Zelle(zeile, spalte);
    if (!z)
        return;
    AddDayPart(*z, teil);
}

void TArchivUebersichtGitter::AddSatz(const TRecTagesdaten &satz)
{
    // Each piece is placed by its own start, so a record that runs over midnight can mark several
    // cells, and the part beyond the grid is dropped without losing the rest.
    for (const TRecTagesdaten &teil : splitIntoDays(satz))
        AddTeil(teil);
}

// ---------------------------------------------------------------------------------------------
// Texts, selects and checks
// ---------------------------------------------------------------------------------------------

namespace ArchivUebersicht {

QString BereichWort(int bereich)
{
    switch (bereich) {
    case 1:
        return TranslateText(QStringLiteral("Fahrerkarte"));
    case 2:
        return TranslateText(QStringLiteral("Werkstattkarte"));
    default:
        return TranslateText(QStringLiteral("Fahrzeuge"));
    }
}

QString AuswahlLabel(int bereich)
{
    return TranslateText(bereich == 0 ? QStringLiteral("Kennzeichen") : QStringLiteral("Name"));
}

QString Eckzelle(int bereich)
{
    return BereichWort(bereich) + QLatin1Char('/') + TranslateText(QStringLiteral("Tg"));
}

// The position in the list is the `sortierung` number that OrderBy and the page key in
// LadeStammsaetze switch on. A changed order here has to be made in all three places.
QStringList Sortierungen(int bereich)
{
    if (bereich == 0)
        return {TranslateText(QStringLiteral("nach Kennzeichen")),
                TranslateText(QStringLiteral("nach FE-Kennung")),
                TranslateText(QStringLiteral("nach Suchfeld (Matchcode)"))};
    return {TranslateText(QStringLiteral("nach Name")),
            TranslateText(QStringLiteral("nach Kartennummer")),
            TranslateText(QStringLiteral("nach Personalnummer"))};
}

// Choice 0 and unknown numbers share the default order. Further columns settle the order of rows
// with equal values, as with vehicles that share a Matchcode.
QString OrderBy(int bereich, int sortierung)
{
    if (bereich == 0) {
        switch (sortierung) {
        case 1:
            return QStringLiteral("order by VIN ");
        case 2:
            return QStringLiteral("order by Matchcode, RegNr ");
        default:
            return QStringLiteral("order by RegNr ");
        }
    }
    switch (sortierung) {
    case 1:
        return QStringLiteral("order by Kartennummer, NachVorname ");
    case 2:
        return QStringLiteral("order by PersonalNr, NachVorname, Kartennummer ");
    default:
        return QStringLiteral("order by NachVorname, Kartennummer ");
    }
}

QString Caption(const QString &caption, int bereich)
{
    const QString marke = QStringLiteral("[04020]");
    const qsizetype p = caption.indexOf(marke);
    if (p < 0)
        return caption;
    // The word goes between the text before the mark and the mark itself: "Archiv [04020]" becomes
    // "Archiv Fahrerkarte [04020]" for area 1 when the word is untranslated.
    return caption.left(p) + BereichWort(bereich) + QLatin1Char(' ') + caption.mid(p);
}

// The text still holds {FROMACL} and {WHEREACL}, unlike that of ZeilenSQL, so the caller has to
// replace them before running it, and has to bind :Mandant.
QString AuswahllisteSQL(bool karten, const SqlDialect &dialect)
{
    if (karten)
        return QStringLiteral("Select ID, Nachname, Vorname, Kartennummer, KartenTyp, NachVorname "
                              "from KARTEN {FROMACL} where (( Mandant = :Mandant ) or ( "
                              "PublicKarte = 1 )) and (ArchivKarte = 1) {WHEREACL} ") +
               dialect.listOrderBy(QStringLiteral("NachVorname"), QStringLiteral("Kartennummer"));
    return QStringLiteral(
        "Select ID, Mandant, VIN, RegLand, RegNr, Matchcode, LtzAktivitaet, "
        "LtzAuslesedatum, NextKalDatum, ErfDatum from FAHRZEUGE {FROMACL} where "
        "Mandant = :Mandant and   ArchivFahrzeug = 1  {WHEREACL} order by RegNr ");
}

namespace {

QString OhnePlatzhalter(QString sql)
{
    sql.replace(QStringLiteral("{FROMACL}"), QString());
    sql.replace(QStringLiteral("{WHEREACL}"), QString());
    return sql;
}

} // namespace

// The statement is built in a fixed order: base select, access placeholders, range, groups, sort.
// Each added condition starts with "and" and relies on the where clause of the base select. Every
// parameter named in the text gets its entry in `werte` in the same branch, so the two must be
// changed together.
QString ZeilenSQL(const TUebersichtAuswahl &a, QVariantMap &werte)
{
    werte.clear();
    const bool fahrzeug = a.Bereich == 0;
    QString sql;
    if (fahrzeug)
        sql = QStringLiteral("Select ID, Mandant, VIN, RegLand, RegNr, Matchcode, LtzAktivitaet, "
                             "LtzAuslesedatum, NextKalDatum, ErfDatum from FAHRZEUGE {FROMACL} "
                             "where Mandant = :Mandant and   ArchivFahrzeug = 1  {WHEREACL} ");
    else
        sql = QStringLiteral(
            "Select ID, Mandant, Kartennummer, Nachname, Vorname, NachVorname, PersonalNr, "
            "GueltigBis, LtzAktivitaet_FE, LtzAktivitaet_FK, LtzAuslesedatum_FE, "
            "LtzAuslesedatum_FK, ArchivKarte, ErfDatum from KARTEN {FROMACL} where Kartentyp = "
            ":Kartentyp and   ArchivKarte = 1 and ( ( Mandant = :Mandant ) or ( PublicKarte = 1 "
            ") ) {WHEREACL} ");
    if (a.ReplaceACL)
        sql = fahrzeug ? a.ReplaceACL(sql, QStringLiteral("FAHRZEUGE"), 3, 110, 10)
                       : a.ReplaceACL(sql, QStringLiteral("KARTEN"), 4, 120, 10);
    // Removes placeholders that are still there, which is the case when no ReplaceACL is set. Left
    // in, they would make the statement invalid.
    sql = OhnePlatzhalter(sql);
    werte.insert(QStringLiteral("Mandant"), a.Mandant);
    // The area number doubles as the card type, 1 or 2. The vehicle statement has no such
    // parameter, so the value is added for cards only.
    if (!fahrzeug)
        werte.insert(QStringLiteral("Kartentyp"), a.Bereich);
    if (a.Auswahl) {
        if (fahrzeug) {
            sql += QStringLiteral("and FAHRZEUGE.RegNr between :VonRegNr and :BisRegNr ");
            werte.insert(QStringLiteral("VonRegNr"), a.VonRegNr);
            werte.insert(QStringLiteral("BisRegNr"), a.BisRegNr);
        } else {
            sql += QStringLiteral(
                "and upper( KARTEN.NachVorname ) between :VonNachVorname and :BisNachVorname ");
            // The bounds go through the same key function that check and the row loop use, so all
            // three compare like with like.
            werte.insert(QStringLiteral("VonNachVorname"),
                         GetNamensSchluessel(a.VonNachname, a.VonVorname));
            werte.insert(QStringLiteral("BisNachVorname"),
                         GetNamensSchluessel(a.BisNachname, a.BisVorname));
        }
    }
    const QString tabelle = fahrzeug ? QStringLiteral("FAHRZEUGE") : QStringLiteral("KARTEN");
    for (int g = 0; g < 3; ++g) {
        if (!a.Gruppe[std::size_t(g)])
            continue;
        // The second arg fills every %2 at once. For g = 0 and vehicles this gives "and
        // FAHRZEUGE.Gruppe1 between :VonGruppe1 and :BisGruppe1", matching the names inserted
        // below.
        sql += QStringLiteral("and %1.Gruppe%2 between :VonGruppe%2 and :BisGruppe%2 ")
                   .arg(tabelle)
                   .arg(g + 1);
        werte.insert(QStringLiteral("VonGruppe%1").arg(g + 1), a.GruppeVon[std::size_t(g)]);
        werte.insert(QStringLiteral("BisGruppe%1").arg(g + 1), a.GruppeBis[std::size_t(g)]);
    }
    return sql + OrderBy(a.Bereich, a.Sortierung);
}

QString AnzeigeName(bool fahrzeug, int regLand, const QString &regNr, const QString &vin,
                    const QString &nachname, const QString &vorname)
{
    if (fahrzeug)
        return GetNationText(regLand) + QLatin1Char(' ') + regNr.trimmed() + QLatin1Char('/') +
               vin.trimmed();
    // A card holder without a first name gets the surname alone, without a trailing comma: "Huber,
    // Anna" but "Huber".
    QString name = nachname.trimmed();
    if (!vorname.trimmed().isEmpty())
        name += QStringLiteral(", ") + vorname.trimmed();
    return name;
}

// Collects all failures instead of stopping at the first: at most one for the range and one for
// each group. Equal bounds pass, and ranges that are switched off are not looked at.
std::vector<TFehler> check(const TUebersichtAuswahl &a)
{
    std::vector<TFehler> f;
    if (a.Auswahl) {
        if (a.Bereich != 0) {
            if (GetNamensSchluessel(a.VonNachname, a.VonVorname) >
                GetNamensSchluessel(a.BisNachname, a.BisVorname))
                f.push_back({MessageText(82), QStringLiteral("cbVon")});
        } else if (a.VonRegNr > a.BisRegNr) {
            f.push_back({MessageText(91), QStringLiteral("cbVon")});
        }
    }
    for (int g = 0; g < 3; ++g)
        if (a.Gruppe[std::size_t(g)] && a.GruppeVon[std::size_t(g)] > a.GruppeBis[std::size_t(g)])
            f.push_back({MessageText(121 + g), QStringLiteral("edGruppe%1Von").arg(g + 1)});
    return f;
}

// With seitenInfo 3, "Huber" and "Meier" give "Hub-Mei", and an empty last key gives "Hub-". With
// 0 or less the keys are shown in full.
QString TabCaption(const QString &erster, const QString &letzter, int seitenInfo)
{
    if (letzter.isEmpty())
        return (seitenInfo > 0 ? erster.left(seitenInfo) : erster) + QLatin1Char('-');
    if (seitenInfo > 0)
        return erster.left(seitenInfo) + QLatin1Char('-') + letzter.left(seitenInfo);
    return erster + QLatin1Char('-') + letzter;
}

// The entry "12;7;x" for TAGE and ID_Karte gives " and TAGE.ID_Karte in ( 7, 12 ) ". Only text
// that parses as a number of 0 or more gets into the statement; the rest is skipped.
QString SeitenFilter(const QString &tabelle, const QString &spalte, const QString &eintrag)
{
    QStringList ids;
    for (const QString &t : eintrag.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = t.trimmed().toLongLong(&ok);
        // Padding to ten digits makes the text sort below a numeric one: unpadded, "12" would come
        // before "7". The zeros go again when the list is turned back into numbers.
        if (ok && id >= 0)
            ids << QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0'));
    }
    if (ids.isEmpty())
        ids << QStringLiteral("-1");
    ids.sort();
    QStringList zahlen;
    for (const QString &t : std::as_const(ids))
        zahlen << QString::number(t.toLongLong());
    return QStringLiteral(" and %1.%2 in ( %3 ) ")
        .arg(tabelle, spalte, zahlen.join(QStringLiteral(", ")));
}

} // namespace ArchivUebersicht

// ---------------------------------------------------------------------------------------------
// Loader
// ---------------------------------------------------------------------------------------------

using namespace ArchivUebersicht;

// The connection is borrowed: the loader does not delete it, so it must outlive the loader.
TArchivUebersichtLader::TArchivUebersichtLader(THvbConnection *connection)
    : m_connection(connection)
{
}

TArchivUebersichtLader::~TArchivUebersichtLader() = default;

namespace {

double Feld(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QLatin1String(name)).AsDateTime();
}

QString Text(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QLatin1String(name)).AsString();
}

} // namespace

bool TArchivUebersichtLader::LadeStammsaetze(const TUebersichtAuswahl &a,
                                             TArchivUebersichtGitter &gitter)
{
    // The copy is what showPage, SeiteVonID, MarkiereTermine and LadeTagesdaten work with later,
    // so changes to the caller's selection take effect only with the next load.
    m_auswahl = a;
    m_zeilen.clear();
    SeitenIDs.clear();
    TabCaptions.clear();
    Seiten.clear();
    AktuelleSeite = -1;
    Fehler.clear();
    // The old rows go before the query runs, so after a failed load the grid and the page lists
    // are empty and do not show the previous selection.
    gitter.Zuruecksetzen(true);

    const bool fahrzeug = a.Bereich == 0;
    QVariantMap werte;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(ZeilenSQL(a, werte));
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // Tenant and card type are bound as integers; range and group bounds are text.
        if (it.value().typeId() == QMetaType::Int)
            q.ParamByName(it.key()).SetAsInteger(it.value().toInt());
        else
            q.ParamByName(it.key()).SetAsString(it.value().toString());
    }
    if (Fortschritt)
        Fortschritt(0);
    if (!q.Open()) {
        Fehler = q.LastErrorText();
        return false;
    }
    const QString vonSchluessel = GetNamensSchluessel(a.VonNachname, a.VonVorname);
    const QString bisSchluessel = GetNamensSchluessel(a.BisNachname, a.BisVorname);
    const int anzahl = q.RecordCount();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        // The count guards the division. The percentage is cut to a whole number: row 3 of 8
        // reports 37.
        if (Fortschritt && anzahl > 0)
            Fortschritt(++n * 100 / anzahl);
        TStammZeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        z.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
        TObjStammsatz &s = z.Satz;
        s.Bereich = a.Bereich;
        s.ID = z.ID;
        s.Mandant = z.Mandant;
        double letzteRelevant = 0;
        double letzteAktivitaet = 0;
        int intervall = 0;
        if (fahrzeug) {
            z.RegNr = Text(q, "RegNr");
            z.VIN = Text(q, "VIN");
            z.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
            z.Name = AnzeigeName(true, z.RegLand, z.RegNr, z.VIN, QString(), QString());
            // The key for the page tabs follows the sort choice. It must match OrderBy, or a tab
            // would name a first and last key that do not bound its page.
            z.Schluessel = a.Sortierung == 1   ? z.VIN
                           : a.Sortierung == 2 ? Text(q, "Matchcode")
                                               : z.RegNr;
            s.Schluessel = z.VIN;
            s.Bezeichnung = z.RegNr;
            s.ArchivPruefung = true;
            s.TerminDatum = Feld(q, "NextKalDatum");
            s.Vorlauf = a.VorlaufNeukalibrierung;
            // The later of readout and activity counts. A value below 1 means that neither date is
            // set, and the entry date takes its place, so that a new vehicle still gets a due
            // date.
            letzteRelevant = std::max(Feld(q, "LtzAuslesedatum"), Feld(q, "LtzAktivitaet"));
            if (letzteRelevant < 1)
                letzteRelevant = Feld(q, "ErfDatum");
            letzteAktivitaet = Feld(q, "LtzAktivitaet");
            intervall = a.IntervalFE;
        } else {
            z.Nachname = Text(q, "Nachname");
            z.Vorname = Text(q, "Vorname");
            if (a.Auswahl) {
                const QString schluessel = GetNamensSchluessel(z.Nachname, z.Vorname);
                // The query has already limited the names, but the database compares by its own
                // collation and on the stored NachVorname. This second test uses the key of both
                // name fields and QString order. Rows dropped here appear on no page, though they
                // count towards the progress.
                if (schluessel < vonSchluessel || schluessel > bisSchluessel)
                    continue;
            }
            z.Name = AnzeigeName(false, 0, QString(), QString(), z.Nachname, z.Vorname);
            z.Schluessel = a.Sortierung == 1   ? Text(q, "Kartennummer")
                           : a.Sortierung == 2 ? Text(q, "PersonalNr")
                                               : z.Nachname;
            s.Schluessel = Text(q, "Kartennummer");
            s.Bezeichnung = z.Name;
            s.ArchivPruefung = q.FieldByName(QStringLiteral("ArchivKarte")).AsInteger() == 1;
            s.TerminDatum = Feld(q, "GueltigBis");
            s.Vorlauf = a.VorlaufKartenablauf;
            // Cards have two pairs of dates, and the latest of the four counts, with the entry
            // date as the fallback.
            letzteRelevant = std::max({Feld(q, "LtzAuslesedatum_FK"), Feld(q, "LtzAuslesedatum_FE"),
                                       Feld(q, "LtzAktivitaet_FE"), Feld(q, "LtzAktivitaet_FK")});
            if (letzteRelevant <= 1)
                letzteRelevant = Feld(q, "ErfDatum");
            letzteAktivitaet = std::max(Feld(q, "LtzAktivitaet_FK"), Feld(q, "LtzAktivitaet_FE"));
            intervall = a.IntervalFK;
        }
        if (letzteAktivitaet > 0)
            s.LetzteAktivitaet = letzteAktivitaet;
        // Normally the interval runs from the latest date: 45000 plus 28 is 45028. If that date
        // lies after Jetzt, the last activity is used instead, so a latest date in the future does
        // not push the deadline out. Without the archive check the due date stays 0.
        if (s.ArchivPruefung)
            s.ArchivFaellig =
                intervall + (letzteRelevant > a.Jetzt ? letzteAktivitaet : letzteRelevant);
        m_zeilen.push_back(std::move(z));
    }
    q.Close();

    const int p = a.ZeilenProSeite;
    // Without paging AktuelleSeite stays -1, which LadeTagesdaten reads as "no page filter".
    if (p <= 0) {
        for (const TStammZeile &z : m_zeilen)
            fillRow(gitter, z);
        return true;
    }
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const TStammZeile &z = m_zeilen[i];
        // With 65 rows and 30 per page, pages start at rows 0, 30 and 60. Row 0 always opens a
        // page, so the else branch has a last entry to append to.
        if (i % std::size_t(p) == 0) {
            Seiten.push_back({z.ID, z.Name});
            SeitenIDs << QString::number(z.ID);
            // The last page may be short: for i = 60 of 65 rows the smaller of 65 and 90, less 1,
            // gives row 64.
            const std::size_t letzte = std::min(m_zeilen.size(), i + std::size_t(p)) - 1;
            TabCaptions << TabCaption(z.Schluessel, m_zeilen[letzte].Schluessel, a.SeitenInfo);
        } else {
            SeitenIDs.last() += QLatin1Char(';') + QString::number(z.ID);
        }
    }
    // A selection without rows is a success with no pages, and AktuelleSeite stays -1.
    if (!Seiten.empty())
        return showPage(0, gitter);
    return true;
}

void TArchivUebersichtLader::fillRow(TArchivUebersichtGitter &gitter, const TStammZeile &z) const
{
    TUebersichtZeile &zeile = gitter.NeueZeile();
    zeile.Name = z.Name;
    // The grid row gets its own copy of the record, so it stays valid and separate from m_zeilen
    // when the rows are cleared.
    zeile.Satz = std::make_unique<TObjStammsatz>(z.Satz);
}

bool TArchivUebersichtLader::showPage(int seite, TArchivUebersichtGitter &gitter)
{
    const int p = m_auswahl.ZeilenProSeite;
    // A refused page number leaves the grid and AktuelleSeite as they were.
    if (p <= 0 || seite < 0 || seite >= int(Seiten.size()))
        return false;
    AktuelleSeite = seite;
    gitter.Zuruecksetzen(true);
    // Page 2 with 30 rows per page takes rows 60 to 89, cut off at the end of the list. The new
    // rows have empty day cells without marks.
    const std::size_t von = std::size_t(seite) * std::size_t(p);
    for (std::size_t i = von; i < std::min(m_zeilen.size(), von + std::size_t(p)); ++i)
        fillRow(gitter, m_zeilen[i]);
    return true;
}

// Marks are appended to the cell texts, so this belongs once after each filling of the grid.
void TArchivUebersichtLader::MarkiereTermine(TArchivUebersichtGitter &gitter) const
{
    for (int i = 0; i < int(gitter.Zeilen.size()); ++i)
        gitter.MarkiereTermine(i, m_auswahl.Lokal);
}

// Searches the rows of all pages, not just those shown: index 65 with 30 per page is page 2.
// Without paging a known ID gives 0, although showPage accepts no page then.
int TArchivUebersichtLader::SeiteVonID(int id) const
{
    const int p = m_auswahl.ZeilenProSeite;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].ID == id)
            return p > 0 ? int(i) / p : 0;
    return -1;
}

// Looks only at the rows in the grid, so with paging only at the shown page. The whole name has to
// match, apart from upper and lower case.
int TArchivUebersichtLader::findRow(const TArchivUebersichtGitter &gitter, const QString &text)
{
    const QString ziel = text.toUpper();
    for (std::size_t i = 0; i < gitter.Zeilen.size(); ++i)
        if (gitter.Zeilen[i].Name.toUpper() == ziel)
            return int(i);
    return -1;
}

// Runs the queries one after another and stops at the first that fails; what earlier ones added
// stays in the grid. The cells are not cleared here, so the caller resets them before loading the
// same rows again.
bool TArchivUebersichtLader::LadeTagesdaten(TArchivUebersichtGitter &gitter)
{
    const TUebersichtAuswahl &a = m_auswahl;
    const bool fahrzeug = a.Bereich == 0;
    // The same column serves the page filter and the ID by which AddTeil finds the row, so both
    // always speak of the same record.
    const QString stamm = fahrzeug ? QStringLiteral("ID_Fahrzeug") : QStringLiteral("ID_Karte");
    const double von = gitter.VonDatum();
    const double bis = gitter.BisDatum();
    // Copies need both a Kopien object and storage mode 1 or 2; otherwise the steps below are
    // handed a null pointer.
    const bool kopien = Kopien && (a.Speichermodus == 1 || a.Speichermodus == 2);
    TPfade pfade;
    SDateienGefunden = false;
    Fehler.clear();
    const QString eintrag = AktuelleSeite >= 0 && AktuelleSeite < SeitenIDs.size()
                                ? SeitenIDs[AktuelleSeite]
                                : QString();
    const auto filter = [&](const QString &tabelle, const QString &spalte) {
        // With a page shown, a missing ID entry gives a filter that selects no listed row, not an
        // unfiltered query. Without paging there is no filter, and AddTeil drops records that have
        // no row.
        return AktuelleSeite >= 0 ? SeitenFilter(tabelle, spalte, eintrag) : QString();
    };
    const auto lauf = [&](THvbQuery &q, bool fortschrittZuruecksetzen,
                          const std::function<void(THvbQuery &)> &zeile) {
        return LaufeTagesteile(q, Fortschritt, fortschrittZuruecksetzen, Fehler, zeile);
    };
    TTempKopien *const kopie = kopien ? Kopien : nullptr;

    // 1. GPS data.
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(
            GpsTeileSQL(filter(QStringLiteral("ZUWEISUNGEN"), QStringLiteral("ID_Stammsatz"))));
        // ID_Stammsatz is the ID column for every area here, so the area is passed along with the
        // period.
        BindeGpsTeile(q, a.Bereich, a.Mandant, von, bis);
        if (!lauf(q, true, [&](THvbQuery &r) {
                gitter.AddSatz(
                    Tagesteil(r, 0, QStringLiteral("ID_Stammsatz"), a.Lokal, "ID_Geraet"));
            }))
            return false;
    }
    // 2. Archived days.
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select TAGE.*, ARCHIVDATEIEN.Herkunft, ARCHIVDATEIEN.Dateiname, "
                                "ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei from TAGE join "
                                "ARCHIVDATEIEN on ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei where "
                                "TAGE.Mandant = :Mandant and TAGE.Satzart between :VonSatzart and "
                                ":BisSatzart and TAGE.Datum between :VonDatum and :BisDatum ") +
                 filter(QStringLiteral("TAGE"), stamm));
        BindeZeitraum(q, a.Mandant, von, bis);
        // Vehicles use one record type, so both bounds are 100 and the "between" acts as an
        // equality. Cards take the range from 200 to 300 with the same statement.
        q.ParamByName(QStringLiteral("VonSatzart")).SetAsInteger(fahrzeug ? 100 : 200);
        q.ParamByName(QStringLiteral("BisSatzart")).SetAsInteger(fahrzeug ? 100 : 300);
        if (!lauf(q, true, [&](THvbQuery &r) {
                TRecTagesdaten t = Tagesteil(r, 0, stamm, a.Lokal);
                DateiDesTeils(r, t, pfade, kopie);
                gitter.AddSatz(t);
            }))
            return false;
    }
    // 3. Status files of vehicles.
    if (fahrzeug) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(SDateienSQL(filter(QStringLiteral("ARCHIVDATEIEN"), stamm)));
        BindeSDateien(q, a.Mandant, von, bis);
        if (!lauf(q, true, [&](THvbQuery &r) {
                // Set as soon as one status file is read, even if its day or its vehicle has no
                // cell in the grid.
                SDateienGefunden = true;
                gitter.AddSatz(SDateiTeil(r, a.Lokal, pfade, kopie));
            }))
            return false;
    }
    // 4. Manual edits.
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(KorrekturenSQL(filter(QStringLiteral("EDITDIGITALEDATEN"), stamm)));
        BindeZeitraum(q, a.Mandant, von, bis);
        q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(fahrzeug ? 2 : 1);
        if (!lauf(q, true,
                  [&](THvbQuery &r) { gitter.AddSatz(Tagesteil(r, 700, stamm, a.Lokal, "ID")); }))
            return false;
    }
    // 5. Chart discs.
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
                                "Dauer, KMBeginn, KMEnde, GefKM, AusgewKM, Team, Bemerkung1, "
                                "Bemerkung2, Satzart, ErfDatum, ErfBenutzer from SBKOPF Where "
                                "Mandant = :Mandant and Datum between :VonDatum and :BisDatum ") +
                 filter(QStringLiteral("SBKOPF"), stamm));
        BindeZeitraum(q, a.Mandant, von, bis);
        // This run passes false for the progress reset, unlike the other five.
        if (!lauf(q, false,
                  [&](THvbQuery &r) { gitter.AddSatz(Tagesteil(r, 0, stamm, a.Lokal, "ID")); }))
            return false;
    }
    // 6. Other times of driver cards, in their stored time.
    if (a.Bereich == 1) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(SonstigeZeitenSQL(filter(QStringLiteral("TAGE"), QStringLiteral("ID_Karte"))));
        BindeZeitraum(q, a.Mandant, von, bis);
        q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(400);
        if (!lauf(q, true, [&](THvbQuery &r) {
                gitter.AddSatz(Tagesteil(r, 400, QStringLiteral("ID_Karte"), false));
            }))
            return false;
    }
    return true;
}
