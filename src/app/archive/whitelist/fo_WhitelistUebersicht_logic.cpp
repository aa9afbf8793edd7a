/*
 * Builds the whitelist overview's query, refreshes the WHITELISTAUTOIMPORT table from card and
 * vehicle master data, and checks and writes single entries. Data flows both ways:
 * refreshWhitelist copies master rows into the whitelist, while
 * WhitelistEintrag::Folgeaktualisierungen carries an edited entry back into tenant, card or
 * vehicle. A caller runs check first, then Insert or Update, then the follow-ups; Serienzuweisung
 * does the last two itself for each ID. WhitelistEintrag creates its table objects on first use
 * and shares them between its methods, so each call overwrites the record the previous one left
 * there.
 */
#include "fo_WhitelistUebersicht_logic.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "main_connection.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QDateTime>

namespace {

// The position in this table is the field index that WhitelistSuchfeldDerSpalte returns and
// StandardSuchfeld refers to, so a new row in the middle shifts both. For the card number, names,
// registration number and identification, the edit length is one more than the width Zuschneiden
// cuts to.
constexpr WhitelistSuchfeld Suchfelder[] = {
    {"Kartennummer", 17, false, "WHITELISTAUTOIMPORT.KARTENNR",
     "order by WHITELISTAUTOIMPORT.KartenNr "},
    {"Name", 37, true, "WHITELISTAUTOIMPORT.NACHNAME", "Order by WHITELISTAUTOIMPORT.Nachname "},
    {"Vorname", 37, true, "WHITELISTAUTOIMPORT.VORNAME", "Order by WHITELISTAUTOIMPORT.Vorname "},
    {"Kennzeichen", 14, false, "WHITELISTAUTOIMPORT.KFZNR", "order by WHITELISTAUTOIMPORT.KfzNr "},
    {"Mandant", 5, true, "WHITELISTAUTOIMPORT.MANDANT", "Order by WHITELISTAUTOIMPORT.Mandant "},
    {"Unternehmer-Nr.", 14, true, "WHITELISTAUTOIMPORT.IDENTKENNUNG",
     "Order By WHITELISTAUTOIMPORT.IdentKennung "},
    {"Unternehmen", 50, true, "MANDANT.NAME", "order by MANDANT.Name "},
};

// Index of the "Mandant" row in Suchfelder.
constexpr int StandardSuchfeld = 4;

/** Texts are stored cut to their column width, without trailing blanks. */
QString Spalte(const QString &text, int breite)
{
    // Cutting comes before removing blanks, because the cut itself can leave blanks at the end:
    // "AB  CD" cut to 4 is "AB  " and then "AB".
    QString t = text.left(breite);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Works on the caller's record, so after a save the caller holds the same texts that were written.
void Zuschneiden(TRecWhitelistAutoimport &rec)
{
    rec.KartenNr = Spalte(rec.KartenNr, 16);
    rec.Nachname = Spalte(rec.Nachname, 36);
    rec.Vorname = Spalte(rec.Vorname, 36);
    rec.Ausgeber = Spalte(rec.Ausgeber, 36);
    rec.VIN = Spalte(rec.VIN, 17);
    rec.KfzNr = Spalte(rec.KfzNr, 13);
    rec.IdentKennung = Spalte(rec.IdentKennung, 13);
    rec.ErfBenutzer = Spalte(rec.ErfBenutzer, 10);
    rec.UpdBenutzer = Spalte(rec.UpdBenutzer, 10);
}

// Called by Update only; refreshWhitelist saves through Speichere and leaves the flags as they
// are.
void ExportFlagsLoeschen(TRecWhitelistAutoimport &rec)
{
    for (int *f : {&rec.Export1, &rec.Export2, &rec.Export3, &rec.Export4, &rec.Export5,
                   &rec.Export6, &rec.Export7, &rec.Export8, &rec.Export9, &rec.Export10,
                   &rec.Export11, &rec.Export12, &rec.Export13, &rec.Export14, &rec.Export15})
        *f = 0;
}

/** Days since 1899 stored with the second: compares two time stamps to the second. */
bool Spaeter(double a, double b)
{
    // 86400 seconds make a day, so 45000.5 becomes 3888043200. Rounding keeps a tiny difference in
    // the stored fraction from counting as a later change.
    return std::llround(a * 86400.0) > std::llround(b * 86400.0);
}

/** Saves a row cut to its columns: a new one as entered by the user now, a read one as changed. */
void Speichere(tuWhitelistAutoimport &w, bool neu, const QString &benutzer)
{
    (neu ? w.Rec.ErfDatum : w.Rec.UpdDatum) = Now();
    (neu ? w.Rec.ErfBenutzer : w.Rec.UpdBenutzer) = benutzer;
    // Has to follow the assignment of the user name, which is cut to its 10 characters here too.
    Zuschneiden(w.Rec);
    if (neu)
        w.InsertSatz();
    else
        w.UpdateSatz();
}

} // namespace

// The -1 that WhitelistSuchfeldDerSpalte returns also ends up at the tenant field, so a caller has
// to test for it before asking. The reference points into a constant table and stays valid.
const WhitelistSuchfeld &GetWhitelistSuchfeld(int index)
{
    if (index < 0 || index >= int(std::size(Suchfelder)))
        index = StandardSuchfeld;
    return Suchfelder[index];
}

// Columns 1 to 6 map to the field one lower, column 0 shares the card number with column 1, and
// column 9 is the company name from MANDANT.
int WhitelistSuchfeldDerSpalte(int spalte)
{
    switch (spalte) {
    case 0:
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    case 6:
        return 5;
    case 9:
        return 6;
    default:
        return -1;
    }
}

QString WhitelistUebersichtSQL(WhitelistFilter filter, const QString &where, int suchfeld,
                               bool absteigend)
{
    // The left join keeps entries whose tenant is 0 or has no MANDANT row; their name is then
    // null. :Bereich is left for the caller to bind.
    QString sql = QStringLiteral(
        "Select WHITELISTAUTOIMPORT.*, MANDANT.Name from WHITELISTAUTOIMPORT left join MANDANT "
        "on WHITELISTAUTOIMPORT.Mandant = MANDANT.Mandant Where WHITELISTAUTOIMPORT.Bereich = "
        ":Bereich ");
    if (filter == WhitelistFilter::Zugewiesen)
        sql += QStringLiteral("and WHITELISTAUTOIMPORT.Mandant > 0 ");
    else if (filter == WhitelistFilter::NichtZugewiesen)
        sql += QStringLiteral("and WHITELISTAUTOIMPORT.Mandant = 0 ");
    // Inserted unchanged between complete conditions and the order clause, so a condition that is
    // not empty has to begin with "and" and end with a blank.
    sql += where;
    sql += QString::fromLatin1(GetWhitelistSuchfeld(suchfeld).Order);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

bool WhitelistServerDatenbank(int datenbankArt)
{
    return datenbankArt >= 2 && datenbankArt <= 5;
}

bool SerienzuweisungMoeglich(const QList<int> &mandanten, bool standardsprache, QString *fehler)
{
    // These two refusals leave fehler untouched; only a selected row with a tenant sets a message.
    // Tenants {0, 0} pass, {0, 7} are refused with message 401.
    if (mandanten.size() <= 1 || !standardsprache)
        return false;
    for (const int m : mandanten) {
        if (m != 0) {
            if (fehler)
                *fehler = MessageText(401);
            return false;
        }
    }
    return true;
}

QStringList SerienzuweisungListe(const QStringList &titel, const QList<QStringList> &zeilen)
{
    const auto verbinde = [](const QStringList &werte) {
        QString zeile;
        for (const QString &w : werte)
            zeile += w + QLatin1Char(';');
        return zeile;
    };
    // Titles {"A", "B"} give ";A;B;", and a row {"12", "x", "y"} gives "12;x;y;": the leading
    // empty value keeps the titles above their columns, as each row starts with its ID.
    QStringList liste{verbinde(QStringList{QString()} + titel)};
    for (const QStringList &z : zeilen)
        liste << verbinde(z);
    return liste;
}

int refreshWhitelist(THvbConnection *connection, int bereich, const QString &benutzer,
                     const std::function<void(int prozent)> &fortschritt)
{
    THvbConnection *db = ConnectionOrMain(connection);
    const bool karten = bereich == WhitelistBereich::Karten;
    THvbQuery quUpdate;
    quUpdate.SetConnection(db);
    quUpdate.SetSQL(karten ? QStringLiteral("Select ID from KARTEN Where Kartentyp = 1 or "
                                            "Kartentyp = 2 Order By Kartennummer")
                           : QStringLiteral("Select ID from FAHRZEUGE Where KfzStatus = 0 and "
                                            "KontrollgeraeteTyp = 0 Order By RegNr"));
    if (!quUpdate.Open())
        return -1;
    // All IDs are collected and the query is closed before the loop reads and writes tables; the
    // list also supplies the total for the percentage.
    QList<int> ids;
    for (quUpdate.First(); !quUpdate.Eof(); quUpdate.Next())
        ids << quUpdate.FieldByName(QStringLiteral("ID")).AsInteger();
    quUpdate.Close();

    tuWhitelistAutoimport w(db);
    tuKarten k(db);
    tuFahrzeuge f(db);
    tuMandant m(db);
    // Tenant 0 or one that cannot be read gives an empty identification, which then replaces the
    // one stored in the entry.
    const auto ident = [&m](int mandant) {
        return mandant > 0 && m.LeseMandant(mandant) > 0 ? m.Rec.IdentKennung : QString();
    };
    int anzahl = 0;
    for (const int id : ids) {
        w.InitSatz();
        if (karten) {
            k.ID = id;
            k.ReadSatz();
            // A master row that can no longer be read is skipped and not counted, so the last
            // percentage can stay below 100: 9 of 10 rows end at 90.
            if (k.GetFehlercode() != 0)
                continue;
            w.Rec.KartenNr = k.Rec.Kartennummer;
            w.ReadByKartenNr();
            // An error code after the lookup is taken as "no entry yet" and leads to an insert. It
            // has to be kept now, since it decides the tenant, the clearing and the kind of save
            // below.
            const bool neu = w.GetFehlercode() != 0;
            // An existing entry's tenant wins, even when it is 0: with 3 in the card and 5 in the
            // entry it stays 5.
            const int mandant = neu ? k.Rec.Mandant : w.Rec.Mandant;
            // The key is set again because the lookup works on this same record.
            w.Rec.KartenNr = k.Rec.Kartennummer;
            w.Rec.Nachname = k.Rec.Nachname;
            w.Rec.Vorname = k.Rec.Vorname;
            w.Rec.GebDatum = k.Rec.GebDatum;
            w.Rec.Ausgeber = k.Rec.Ausgeber;
            w.Rec.Mandant = mandant;
            w.Rec.IdentKennung = ident(mandant);
            w.Rec.Bereich = WhitelistBereich::Karten;
            if (!neu)
                w.Rec.KfzNr.clear();
            Speichere(w, neu, benutzer);
        } else {
            f.ID = id;
            f.ReadSatz();
            if (f.GetFehlercode() != 0)
                continue;
            w.Rec.KfzNr = f.Rec.RegNr;
            w.ReadByKfzNr();
            const bool neu = w.GetFehlercode() != 0;
            const int mandant = neu ? f.Rec.Mandant : w.Rec.Mandant;
            w.Rec.KfzNr = f.Rec.RegNr;
            w.Rec.VIN = f.Rec.VIN;
            w.Rec.Mandant = mandant;
            w.Rec.IdentKennung = ident(mandant);
            w.Rec.Bereich = WhitelistBereich::Fahrzeuge;
            // An entry read from the table may still hold card data, which does not belong to a
            // vehicle entry; a new one starts from InitSatz.
            if (!neu) {
                w.Rec.KartenNr.clear();
                w.Rec.Nachname.clear();
                w.Rec.Vorname.clear();
                w.Rec.Ausgeber.clear();
                w.Rec.GebDatum = 0;
            }
            Speichere(w, neu, benutzer);
        }
        ++anzahl;
        // Whole percent, rounded down: 3 of 8 rows report 37.
        if (fortschritt)
            fortschritt(int(anzahl * 100 / std::max<qsizetype>(1, ids.size())));
    }
    if (anzahl > 0) {
        // The number goes in after translation, since the text with its placeholder is what gets
        // looked up.
        const QString was =
            karten
                ? TranslateText(QStringLiteral("%d Fahrer"))
                      .replace(QStringLiteral("%d"), QString::number(anzahl))
                : TranslateText(QStringLiteral("%d aktive Fahrzeuge mit Digitalem Kontrollgerät"))
                      .replace(QStringLiteral("%d"), QString::number(anzahl));
        WriteLogbuchEintrag(0, benutzer, 10,
                            TranslateText(QStringLiteral("Aktualisierung der Whitelist: %s"))
                                .replace(QStringLiteral("%s"), was),
                            QStringLiteral("UPDWHITELIST"), db);
    }
    return anzahl;
}

// ---------------------------------------------------------------------------------------------

WhitelistEintrag::WhitelistEintrag(THvbConnection *connection)
    : m_connection(ConnectionOrMain(connection))
{
}

// Defined here because the header only forward-declares the card, vehicle and tenant classes, and
// unique_ptr needs the complete types to delete them.
WhitelistEintrag::~WhitelistEintrag() = default;

// Insert, Update, Delete and Serienzuweisung all work on this one object, so a reference to its
// Rec does not keep an entry's values beyond the next of these calls.
tuWhitelistAutoimport &WhitelistEintrag::Tabelle()
{
    if (!m_whitelist)
        m_whitelist = std::make_unique<tuWhitelistAutoimport>(m_connection);
    return *m_whitelist;
}

bool WhitelistEintrag::LeseMandant(int mandant, QString &name, QString &identKennung)
{
    name.clear();
    identKennung.clear();
    if (!m_mandant)
        m_mandant = std::make_unique<tuMandant>(m_connection);
    // The range test comes first, so tenant 0 is refused without a read. On success m_mandant
    // holds the tenant's record until the next read.
    if (mandant <= 0 || m_mandant->LeseMandant(mandant) <= 0)
        return false;
    name = m_mandant->Rec.Name;
    identKennung = m_mandant->Rec.IdentKennung;
    return true;
}

QString WhitelistEintrag::VINZuKfzNr(const QString &kfzNr)
{
    if (kfzNr.trimmed().isEmpty())
        return QString();
    if (!m_fahrzeuge)
        m_fahrzeuge = std::make_unique<tuFahrzeuge>(m_connection);
    // Several vehicles with the same number still count as found; the VIN then comes from the
    // record that FindSatz left in Rec.
    if (m_fahrzeuge->FindSatz({QStringLiteral("RegNr")}, {kfzNr}) <= 0 &&
        m_fahrzeuge->GetFehlercode() != TuFehler::MehrereSaetze)
        return QString();
    return m_fahrzeuge->Rec.VIN;
}

// Collects the failures instead of stopping at the first, so the window can show them together.
// Searches use local table objects and leave the record in Tabelle() alone. An empty result means
// the entry may be saved.
QList<WhitelistPruefung> WhitelistEintrag::check(int modus, int bereich,
                                                 const TRecWhitelistAutoimport &rec, int id,
                                                 const QString &vinAngezeigt, double gelesenAm)
{
    QList<WhitelistPruefung> fehler;
    const auto add = [&fehler](int nummer, const char *fokus) {
        fehler << WhitelistPruefung{MessageText(nummer), QString::fromLatin1(fokus)};
    };
    const bool karte = bereich == WhitelistBereich::Karten;
    // Mode 4 is left out: a series run is checked for its tenant only.
    const bool satz = modus == 0 || modus == 1 || modus == 2;
    if (satz || modus == 4) {
        QString name, ident;
        if (rec.Mandant == 0)
            add(13, "edMandant");
        else if (!LeseMandant(rec.Mandant, name, ident))
            add(3, "edMandant");
    }
    if (satz && karte) {
        const QString nr = rec.KartenNr;
        // The length is taken untrimmed, so blanks count towards the 16 characters.
        if (nr.trimmed().isEmpty() || nr.size() != 16)
            add(40, "edKartenNr");
    }
    // Edit mode is excluded because the entry would find itself. A number of the wrong length is
    // still searched, so messages 40 and 41 can come together.
    if ((modus == 1 || modus == 2) && karte && !rec.KartenNr.trimmed().isEmpty()) {
        tuWhitelistAutoimport suche(m_connection);
        suche.Rec.KartenNr = rec.KartenNr;
        suche.ReadByKartenNr();
        if (suche.GetFehlercode() == 0)
            add(41, "edKartenNr");
    }
    if (satz && !karte && rec.KfzNr.trimmed().isEmpty())
        add(54, "edKfzNr");
    // An empty VIN (a vehicle the master data does not know) matches no other entry: only a
    // VIN shown can be a duplicate.
    if ((modus == 1 || modus == 2) && !karte && !vinAngezeigt.trimmed().isEmpty()) {
        tuWhitelistAutoimport suche(m_connection);
        suche.Rec.VIN = vinAngezeigt;
        suche.ReadByVIN();
        if (suche.GetFehlercode() == 0)
            add(53, "edKfzVIN");
    }
    // Runs only when nothing else failed. 118 reports that the entry can no longer be read, 117
    // that it was changed after the window opened it, which keeps the save from overwriting that
    // change.
    if (modus == 0 && fehler.isEmpty()) {
        tuWhitelistAutoimport neu(m_connection);
        neu.ID = id;
        neu.ReadSatz();
        if (neu.GetFehlercode() != 0)
            add(118, "");
        else if (Spaeter(neu.Rec.UpdDatum, gelesenAm))
            add(117, "");
    }
    return fehler;
}

// rec comes back with its stamps set and its texts cut. Use id only when the result is true, as it
// is assigned in either case.
bool WhitelistEintrag::Insert(TRecWhitelistAutoimport &rec, const QString &benutzer, int &id)
{
    tuWhitelistAutoimport &w = Tabelle();
    const double jetzt = Now();
    rec.ErfDatum = jetzt;
    rec.ErfBenutzer = benutzer;
    rec.UpdDatum = jetzt;
    rec.UpdBenutzer = benutzer;
    Zuschneiden(rec);
    // Clears the ID that an earlier call left in the shared object.
    w.ID = 0;
    w.Rec = rec;
    w.InsertSatz();
    id = w.ID;
    return w.GetFehlercode() == 0;
}

bool WhitelistEintrag::Update(int id, TRecWhitelistAutoimport &rec, const QString &benutzer)
{
    tuWhitelistAutoimport &w = Tabelle();
    rec.UpdDatum = Now();
    rec.UpdBenutzer = benutzer;
    ExportFlagsLoeschen(rec);
    Zuschneiden(rec);
    w.ID = id;
    // Replaces the whole record, so rec has to be complete, including the creation date and user,
    // which are not set here.
    w.Rec = rec;
    w.UpdateSatz();
    return w.GetFehlercode() == 0;
}

bool WhitelistEintrag::Delete(int id)
{
    tuWhitelistAutoimport &w = Tabelle();
    w.ID = id;
    w.DeleteSatz();
    return w.GetFehlercode() == 0;
}

// The tenant step stands on its own; the returns further down skip only the card or vehicle
// update.
void WhitelistEintrag::Folgeaktualisierungen(const TRecWhitelistAutoimport &rec, int bereich,
                                             const QString &identKennung,
                                             const QString &vinAngezeigt)
{
    if (!m_mandant)
        m_mandant = std::make_unique<tuMandant>(m_connection);
    // The order matters: LeseMandant fills the record whose identification is tested next. An
    // identification already present is not overwritten.
    if (rec.Mandant > 0 && !identKennung.trimmed().isEmpty() &&
        m_mandant->LeseMandant(rec.Mandant) > 0 &&
        m_mandant->Rec.IdentKennung.trimmed().isEmpty()) {
        m_mandant->Rec.IdentKennung = identKennung.left(13);
        m_mandant->UpdateSatz();
    }
    // An empty value in the entry does not erase the master value. The result tells whether
    // something changed, so an unchanged master record is not written.
    const auto ersetze = [](QString &ziel, const QString &wert) {
        if (!wert.trimmed().isEmpty() && ziel != wert) {
            ziel = wert;
            return true;
        }
        return false;
    };
    if (bereich == WhitelistBereich::Karten) {
        if (!m_karten)
            m_karten = std::make_unique<tuKarten>(m_connection);
        tuKarten &k = *m_karten;
        if (k.FindSatz({QStringLiteral("KARTENNUMMER")}, {rec.KartenNr}) <= 0 &&
            k.GetFehlercode() != TuFehler::MehrereSaetze)
            return;
        bool geaendert = ersetze(k.Rec.Nachname, rec.Nachname);
        // With |= each call runs even when geaendert is already true; a short-circuiting || would
        // skip the later fields.
        geaendert |= ersetze(k.Rec.Vorname, rec.Vorname);
        geaendert |= ersetze(k.Rec.Ausgeber, rec.Ausgeber);
        if (rec.GebDatum > 0 && k.Rec.GebDatum != rec.GebDatum) {
            k.Rec.GebDatum = rec.GebDatum;
            geaendert = true;
        }
        // The tenant moves only if MandantHatDaten() is false; it is asked last, and only when the
        // tenants differ.
        if (rec.Mandant > 0 && k.Rec.Mandant != rec.Mandant && !k.MandantHatDaten()) {
            k.Rec.Mandant = rec.Mandant;
            geaendert = true;
        }
        if (geaendert)
            k.UpdateSatz();
    } else {
        // Without a VIN shown no master record is known to belong to the entry.
        if (vinAngezeigt.trimmed().isEmpty())
            return;
        if (!m_fahrzeuge)
            m_fahrzeuge = std::make_unique<tuFahrzeuge>(m_connection);
        tuFahrzeuge &f = *m_fahrzeuge;
        // The search uses the VIN and not the registration number, so a number changed in the
        // entry still reaches the right vehicle and replaces its old RegNr.
        if (f.FindSatz({QStringLiteral("VIN")}, {vinAngezeigt}) <= 0 &&
            f.GetFehlercode() != TuFehler::MehrereSaetze)
            return;
        bool geaendert = ersetze(f.Rec.RegNr, rec.KfzNr);
        if (rec.Mandant > 0 && f.Rec.Mandant != rec.Mandant && !f.MandantHatDaten()) {
            f.Rec.Mandant = rec.Mandant;
            geaendert = true;
        }
        if (geaendert)
            f.UpdateSatz();
    }
}

// Does not call check itself, so the caller has to test the tenant with mode 4 beforehand. An
// entry that cannot be read or written is passed over and the run goes on.
int WhitelistEintrag::Serienzuweisung(const QList<int> &ids, int bereich, int mandant,
                                      const QString &identKennung, const QString &benutzer,
                                      const std::function<void(int erledigt)> &fortschritt)
{
    int geschrieben = 0;
    int erledigt = 0;
    for (const int id : ids) {
        tuWhitelistAutoimport &w = Tabelle();
        w.ID = id;
        w.ReadSatz();
        if (w.GetFehlercode() == 0) {
            // A copy, because Update changes the record it is given and then assigns it to the
            // shared w.Rec. Fields not set here keep the values just read.
            TRecWhitelistAutoimport rec = w.Rec;
            rec.Mandant = mandant;
            rec.IdentKennung = identKennung;
            rec.Bereich = bereich;
            // No window shows a VIN here, so it is looked up by registration number; if it stays
            // empty, the vehicle follow-up is skipped.
            const QString vin =
                bereich == WhitelistBereich::Fahrzeuge ? VINZuKfzNr(rec.KfzNr) : QString();
            if (Update(id, rec, benutzer)) {
                ++geschrieben;
                Folgeaktualisierungen(rec, bereich, identKennung, vin);
            }
        }
        // Counts entries that failed as well: with 5 IDs and one unreadable, the progress reaches
        // 5 while at most 4 is returned.
        if (fortschritt)
            fortschritt(++erledigt);
    }
    return geschrieben;
}
