/*
 * Collects input-status records from archived vehicle-unit files and lays them out as a 15-column
 * grid, with helpers for the selection lists and the report's selection lines. Auswerten runs in
 * two passes: it first reads the selected files and stores their records in m_eintraege, then
 * sorts pointers to them, adds the vehicle's status configuration, filters and writes rows. The
 * grid rows keep raw pointers to those entries, so the evaluation object must outlive their use,
 * and a new run invalidates them. CheckPlausibilitaet is separate and has to be called by the user
 * of the class before a run.
 */
#include "fo_AuswertungSDateien_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// The German text itself is the lookup key for TranslateText, so changing a literal at a call also
// changes what is looked up.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Gives a field of exactly laenge characters: shorter text is padded with blanks, longer text is
// cut. With length 4, "D" becomes "D" and three blanks, and "ABCDE" becomes "ABCD".
QString Feld(const QString &text, int laenge)
{
    return text.leftJustified(laenge, QLatin1Char(' '), true);
}

/** Status definition of an input: in use, kind, texts (shown, on, off, designation), colours. */
TRecEingangskanal Grundzustand()
{
    TRecEingangskanal k;
    k.Flag1 = 0;
    k.Wert = 0;
    k.Texte = {Tr("Aus"), Tr("An"), QString(), QString()};
    k.Flag2 = 0;
    // Werte[0] is the colour finally shown; Werte[1] and Werte[2] are the on and off colours that
    // a configuration row may supply. Texte follows the same idea, with the shown text at index 0.
    k.Werte = {0, 0, 0};
    return k;
}

// Ties a range of the selection, through a pointer to member, to its column in FAHRZEUGE. The
// column name also forms the names of the two SQL parameters.
struct Kriterium
{
    const SDateiBereich SDateiAuswahl::*Bereich;
    const char *Spalte;
};
// Auswerten walks this table twice, once to add the conditions and once to bind their values, so a
// new line here takes effect in both places. Eingangszustand is not in it because that range is
// tested on the loaded configuration, not in SQL.
const Kriterium Kriterien[] = {
    {&SDateiAuswahl::RegNr, "RegNr"},
    {&SDateiAuswahl::VIN, "VIN"},
    {&SDateiAuswahl::Matchcode, "Matchcode"},
    {&SDateiAuswahl::Gruppe1, "Gruppe1"},
    {&SDateiAuswahl::Gruppe2, "Gruppe2"},
    {&SDateiAuswahl::Gruppe3, "Gruppe3"},
    {&SDateiAuswahl::Abteilung, "Abteilung"},
    {&SDateiAuswahl::Kostenstelle, "Kostenstelle"},
    {&SDateiAuswahl::Hauptgruppe, "Hauptgruppe"},
    {&SDateiAuswahl::Untergruppe, "Untergruppe"},
};

} // namespace

// The order is fixed by position: the array zellen in Auswerten and the column numbers tested
// there and in GridKopf must match it. Moving or inserting a column means changing all of them
// together.
const SDateiAuswertung::Spalte SDateiAuswertung::Spalten[15] = {
    {"Land", 4, 0},           {"Kennzeichen", 12, 0}, {"FE-Kennung", 19, 0},
    {"Datum/Uhrzeit", 15, 0}, {"Status", 12, 2},      {"Bezeichnung", 20, 0},
    {"Status", 12, 2},        {"Bezeichnung", 20, 0}, {"Gruppe 1", 10, 0},
    {"Gruppe 2", 10, 0},      {"Gruppe 3", 10, 0},    {"Abteilung", 15, 0},
    {"Kostenstelle", 15, 0},  {"Hauptgruppe", 15, 0}, {"Untergruppe", 15, 0}};

// Constructor and destructor are defined here because the header only forward-declares
// TObjEingangszustand, and destroying the unique_ptr entries needs the complete type.
SDateiAuswertung::SDateiAuswertung() = default;
SDateiAuswertung::~SDateiAuswertung() = default;

// Only ticked criteria are compared, and equal limits pass. Since character codes decide, lower
// case comes after upper case: from "a" to "B" is reported as 91. Several faults are returned
// together, in the order of the checks.
std::vector<int> SDateiAuswertung::CheckPlausibilitaet(const SDateiAuswahl &a)
{
    std::vector<int> fehler;
    // Compared by character codes.
    if (a.RegNr.Aktiv && QString::compare(a.RegNr.Von, a.RegNr.Bis, Qt::CaseSensitive) > 0)
        fehler.push_back(91);
    if (a.VIN.Aktiv && QString::compare(a.VIN.Von, a.VIN.Bis, Qt::CaseSensitive) > 0)
        fehler.push_back(92);
    if (a.Datum && a.DatumBis < a.DatumVon)
        fehler.push_back(50);
    return fehler;
}

// Fixed field widths make the time start at the same position in each key of one sort mode, so
// plain string comparison orders by vehicle field first, then time, then status. Without the
// padding a short registration would be compared against the digits of another entry's time.
QString SDateiAuswertung::SortKey(const TObjEingangszustand &o, int sortierung)
{
    const TRecEingangszustand &e = o.Daten;
    QString key;
    switch (sortierung) {
    case 1:
        key = Feld(e.VIN, 20);
        break;
    case 2:
        key = Feld(e.Matchcode, 20);
        break;
    default:
        key = Feld(GetNationText(e.RegLand), 4) + Feld(e.RegNr, 20);
        break;
    }
    return key + FormatDateTimePattern(QStringLiteral("yyyymmddhhnnss"), e.Zeit) +
           QString::number(e.Zustand);
}

// Resets the grid to the header and one empty data row, the smallest size used here. Row 1
// therefore exists even when a run finds nothing.
void SDateiAuswertung::GridKopf(THStringGrid &grid)
{
    grid.SetColCount(15);
    grid.SetRowCount(2);
    for (int r = 0; r < 2; ++r) {
        // The row objects of an earlier run point to entries that Auswerten has already destroyed,
        // so they are cleared with the texts.
        grid.SetRowObject(r, nullptr);
        for (int c = 0; c < 15; ++c)
            grid.SetCells(c, r, QString());
    }
    for (int c = 0; c < 15; ++c) {
        QString caption = Tr(Spalten[c].Caption);
        // Both inputs use the same caption in Spalten; the number is added after translation and
        // gives "Status 1" and "Status 2" in German.
        if (c == 4)
            caption += QStringLiteral(" 1");
        if (c == 6)
            caption += QStringLiteral(" 2");
        grid.SetCells(c, 0, caption);
        grid.GetCell(c, 0)->Alignment = Spalten[c].Ausrichtung;
    }
}

// Starts by dropping the entries of the previous run, which ends the validity of pointers held by
// a grid filled earlier. The selection is used as given, without a plausibility check. If the main
// query does not open, no file is counted and the result is Meldung 111.
SDateiAuswertung::Ergebnis SDateiAuswertung::Auswerten(THvbConnection *verbindung,
                                                       const SDateiAuswahl &a, THStringGrid &grid,
                                                       const std::function<bool()> &abbrechen)
{
    Ergebnis erg;
    m_eintraege.clear();
    GridKopf(grid);
    // An empty callback counts as "do not cancel", so callers may leave the argument out.
    const auto abgebrochen = [&] { return abbrechen && abbrechen(); };

    // Archived vehicle-unit files of origin 12 of the selected vehicles and period.
    QString sql = QStringLiteral(
        "Select F.ID as ID_Fahrzeug, F.VIN, F.RegNr, F.RegLand, F.Matchcode, F.Gruppe1, "
        "F.Gruppe2, F.Gruppe3, F.Abteilung, F.Kostenstelle, F.Hauptgruppe, F.Untergruppe, "
        "A.Dateiname, A.Dateipfad, A.ImportDateiDatum, A.DTCODatei "
        "from ARCHIVDATEIEN A, FAHRZEUGE F {FROMACL} "
        "where A.ID_Fahrzeug = F.ID and A.Herkunft = 12 and A.Mandant = :Mandant {WHEREACL} ");
    for (const Kriterium &k : Kriterien) {
        // For VIN this adds " and F.VIN between :VonVIN and :BisVIN". Only the column name from
        // the table enters the text; the limits are bound as parameters below.
        if ((a.*k.Bereich).Aktiv) {
            const QString s = QString::fromLatin1(k.Spalte);
            sql += QStringLiteral(" and F.%1 between :Von%1 and :Bis%1").arg(s);
        }
    }
    TDateTime von = 0;
    TDateTime bis = 0;
    if (a.Datum) {
        // The period covers whole days: the time part of both dates is cut off and the end is
        // moved to the end of its day. In local mode both limits are converted to UTC for the
        // query; a conversion result that is not positive is ignored and the unconverted value
        // stays.
        von = std::floor(a.DatumVon);
        bis = std::floor(a.DatumBis) + EndOfDayTime();
        if (a.Zeitmodus == 1) {
            von = LocalTimeToUTC(von) > 0 ? LocalTimeToUTC(von) : von;
            bis = LocalTimeToUTC(bis) > 0 ? LocalTimeToUTC(bis) : bis;
        }
        // Selects files whose activity period overlaps the chosen one: inside it, starting in it,
        // ending in it or enclosing it. A file covering days 3 to 8 matches a period of days 5 to
        // 10 through the third branch. Each branch has its own parameter pair, which the loop from
        // 1 to 4 below fills.
        sql += QStringLiteral(
            " and ((A.AktivitaetVon >= :VonDatum1 and A.AktivitaetBis <= :BisDatum1)"
            " or (A.AktivitaetVon >= :VonDatum2 and A.AktivitaetVon <= :BisDatum2)"
            " or (A.AktivitaetBis >= :VonDatum3 and A.AktivitaetBis <= :BisDatum3)"
            " or (A.AktivitaetVon <= :VonDatum4 and A.AktivitaetBis >= :BisDatum4))");
    }
    // This order governs reading only; the grid order comes from SortKey later. Reading order
    // still decides between entries whose sort keys are equal.
    switch (a.Sortierung) {
    case 1:
        sql += QStringLiteral(" order by F.VIN, F.RegNr");
        break;
    case 2:
        sql += QStringLiteral(" order by F.Matchcode");
        break;
    default:
        sql += QStringLiteral(" order by F.RegNr");
        break;
    }
    sql += QStringLiteral(", A.ImportDateiDatum, A.Dateiname");
    // The text still contains {FROMACL} and {WHEREACL} at this point. Its second argument is the
    // alias of FAHRZEUGE in this statement, so both have to change together.
    sql = a.AccessList.Vehicles(sql, QStringLiteral("F"));
    THvbQuery q;
    q.SetConnection(verbindung);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
    // The test for Aktiv must be the same as in the loop that built the conditions, because the
    // parameters of an unticked criterion do not exist in the statement.
    for (const Kriterium &k : Kriterien) {
        const SDateiBereich &b = a.*k.Bereich;
        if (b.Aktiv) {
            const QString s = QString::fromLatin1(k.Spalte);
            q.ParamByName(QStringLiteral("Von") + s).SetAsString(b.Von);
            q.ParamByName(QStringLiteral("Bis") + s).SetAsString(b.Bis);
        }
    }
    if (a.Datum) {
        for (int i = 1; i <= 4; ++i) {
            q.ParamByName(QStringLiteral("VonDatum%1").arg(i)).SetAsDateTime(von);
            q.ParamByName(QStringLiteral("BisDatum%1").arg(i)).SetAsDateTime(bis);
        }
    }
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    QString letzteDatei;
    bool geladen = false;
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            ++erg.Dateien;
            if (abgebrochen()) {
                erg.Meldung = 67;
                break;
            }
            const QString pfad =
                QDir(ExpandArchivPfad(q.FieldByName(QStringLiteral("Dateipfad")).AsString()))
                    .filePath(q.FieldByName(QStringLiteral("Dateiname")).AsString());
            // Consecutive rows with the same path reuse the file already parsed, with the vehicle
            // data of the current row. A failed load is remembered in geladen as well, so such a
            // file is reported once and its following rows are skipped.
            if (pfad != letzteDatei) {
                letzteDatei = pfad;
                const QByteArray blob =
                    a.Archivort == 1 || a.Archivort == 2 ? GetDTCODateiStream(q) : QByteArray();
                // A row without stored content is read from its file.
                geladen = !blob.isEmpty() ? dtco.LoadFromBytes(blob) : dtco.LoadFromFile(pfad);
                if (!geladen) {
                    erg.Fehler << QStringLiteral("(133) ") +
                                      Tr("Archivdatei \"%s\" nicht vorhanden!")
                                          .replace(QLatin1String("%s"), pfad);
                    continue;
                }
                dtco.BuildEingangszustandListe();
            }
            if (!geladen)
                continue;
            const auto &liste = dtco.GetEingangszustandListe();
            for (int i = 0; i < liste.Count(); ++i) {
                auto *z = DTCOAs<TDTCO_Obj_Eingangszustand>(liste.Object(i));
                if (!z)
                    continue;
                auto e = std::make_unique<TObjEingangszustand>();
                TRecEingangszustand &d = e->Daten;
                d.ID_Fahrzeug = q.FieldByName(QStringLiteral("ID_Fahrzeug")).AsInteger();
                d.VIN = q.FieldByName(QStringLiteral("VIN")).AsString();
                d.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString();
                d.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
                d.Gruppe1 = q.FieldByName(QStringLiteral("Gruppe1")).AsString();
                d.Gruppe2 = q.FieldByName(QStringLiteral("Gruppe2")).AsString();
                d.Gruppe3 = q.FieldByName(QStringLiteral("Gruppe3")).AsString();
                d.Matchcode = q.FieldByName(QStringLiteral("Matchcode")).AsString();
                d.Abteilung = q.FieldByName(QStringLiteral("Abteilung")).AsString();
                d.Kostenstelle = q.FieldByName(QStringLiteral("Kostenstelle")).AsString();
                d.Hauptgruppe = q.FieldByName(QStringLiteral("Hauptgruppe")).AsString();
                // The sub-group travels in the field Text; the last grid column reads it from
                // there.
                d.Text = q.FieldByName(QStringLiteral("Untergruppe")).AsString();
                // From here on d.Zeit is in the chosen time mode, so sorting, day comparison and
                // display need no further conversion.
                d.Zeit = a.Zeitmodus == 1 ? UTCToLocalTime(z->Zeit) : z->Zeit;
                d.Zustand = z->Zustand;
                m_eintraege.push_back(std::move(e));
            }
        }
        q.Close();
    }
    // Counts the records before the day, configuration and designation filters, so it can be
    // larger than the number of rows.
    erg.Eintraege = int(m_eintraege.size());
    // A run cancelled while reading writes no data rows, and the grid keeps only the header from
    // GridKopf.
    if (erg.Meldung == 67)
        return erg;

    // Sorts pointers while ownership stays in m_eintraege. Upper-casing the keys makes the order
    // independent of case, and the stable sort keeps equal keys in reading order.
    std::vector<std::pair<QString, TObjEingangszustand *>> sortiert;
    for (const auto &e : m_eintraege)
        sortiert.emplace_back(SortKey(*e, a.Sortierung).toUpper(), e.get());
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });

    // Status configuration per vehicle.
    THvbQuery zuordnung;
    zuordnung.SetConnection(verbindung);
    zuordnung.SetSQL(QStringLiteral(
        "select R.StatusNr, R.Typ, R.Liter, T.Kuerzel, T.StatusBez, T.StatusAn, T.StatusAus, "
        "T.KZAktiv, T.ColorAn, T.ColorAus from FAHRZEUGE F, KFZSTATUSREF R "
        "left join KFZSTATUSTEXTE T on R.ID_KfzStatus = T.ID "
        "where F.ID = R.ID_Stammsatz and R.Satzart = 1 and F.ID = :ID_Fahrzeug "
        "Order By R.StatusNr, R.Typ"));
    int letztesFahrzeug = -1;
    bool konfiguration = false;
    bool neuesFahrzeug = true;
    // Templates of inputs 1 and 2 for the current vehicle. Each entry receives its own copy, since
    // the evaluation below overwrites texts and colours.
    TRecEingangskanal definition[2] = {Grundzustand(), Grundzustand()};
    TDateTime vorherigeZeit = -1;
    TDateTime vorherigerTag = -1;
    TObjEingangszustand *vorheriger = nullptr;
    int zeile = 0;
    std::size_t erledigt = 0;
    for (const auto &[key, e] : sortiert) {
        if (abgebrochen()) {
            erg.Meldung = 67;
            break;
        }
        // The percentage is reported before the entry is handled: three entries give 0, 33 and 66,
        // and the final 100 follows after the loop unless the run was cancelled.
        if (OnFortschritt)
            OnFortschritt(int(100 * erledigt / sortiert.size()));
        ++erledigt;
        TRecEingangszustand &d = e->Daten;
        // The SQL chooses whole files that overlap the period, so single records outside it are
        // removed here. The dates are compared unconverted because d.Zeit is already in the chosen
        // time mode.
        if (a.Datum && (std::floor(d.Zeit) < std::floor(a.DatumVon) ||
                        std::floor(d.Zeit) > std::floor(a.DatumBis)))
            continue;
        // The configuration is read again whenever the vehicle changes. Vehicles with the same
        // search field can alternate in sort mode 2, as their entries are then ordered by time;
        // each change simply reloads the templates.
        if (d.ID_Fahrzeug != letztesFahrzeug) {
            definition[0] = definition[1] = Grundzustand();
            konfiguration = false;
            letztesFahrzeug = d.ID_Fahrzeug;
            neuesFahrzeug = true;
            zuordnung.Close();
            zuordnung.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(d.ID_Fahrzeug);
            int zeilen = 0;
            if (zuordnung.Open()) {
                for (; !zuordnung.Eof(); zuordnung.Next()) {
                    ++zeilen;
                    konfiguration = true;
                    const int nr = zuordnung.FieldByName(QStringLiteral("StatusNr")).AsInteger();
                    // Only inputs 1 and 2 have grid columns. Rows with other numbers are passed
                    // over but still count towards the minimum of two rows checked below.
                    if (nr != 1 && nr != 2)
                        continue;
                    TRecEingangskanal &k = definition[nr - 1];
                    const int typ = zuordnung.FieldByName(QStringLiteral("Typ")).AsInteger();
                    // Starting afresh lets a later row for the same input replace the earlier one
                    // completely. As the rows are ordered by StatusNr and Typ, the highest Typ
                    // wins.
                    k = Grundzustand();
                    k.Wert = typ;
                    if (typ == 0) {
                        k.Texte[0].clear();
                    } else if (typ == 1 &&
                               zuordnung.FieldByName(QStringLiteral("KZAktiv")).AsInteger() == 1) {
                        // Flag1 marks an input in use; an entry in the on state is shown bold and
                        // in its configured colour only when it is set.
                        k.Flag1 = 1;
                        k.Texte[1] = zuordnung.FieldByName(QStringLiteral("StatusAn")).AsString();
                        k.Texte[2] = zuordnung.FieldByName(QStringLiteral("StatusAus")).AsString();
                        k.Texte[3] = zuordnung.FieldByName(QStringLiteral("StatusBez")).AsString();
                        k.Werte[1] = zuordnung.FieldByName(QStringLiteral("ColorAn")).AsInteger();
                        k.Werte[2] = zuordnung.FieldByName(QStringLiteral("ColorAus")).AsInteger();
                    } else if (typ == 1) {
                        k.Texte[2].clear();
                    } else if (typ == 2) {
                        k.Flag1 = 1;
                        k.Texte[0] = Tr("Kraftstoff");
                        k.Texte[3] =
                            QStringLiteral("%1 %2")
                                .arg(zuordnung.FieldByName(QStringLiteral("Liter")).AsInteger())
                                .arg(Tr("Liter"));
                    }
                }
                zuordnung.Close();
            }
            if (zeilen < 2)
                konfiguration = false; // a vehicle with fewer than two rows is not shown
        }
        if (!konfiguration)
            continue;
        d.Kanaele = {definition[0], definition[1]};
        // The range is tested on the vehicle's configured designations, before the loop below
        // blanks any of them. An entry passes when either input's designation lies within the
        // limits, both included, whichever input has changed.
        if (a.Eingangszustand.Aktiv) {
            const auto drin = [&a](const QString &bez) {
                return QString::compare(bez, a.Eingangszustand.Von, Qt::CaseSensitive) >= 0 &&
                       QString::compare(bez, a.Eingangszustand.Bis, Qt::CaseSensitive) <= 0;
            };
            if (!drin(d.Kanaele[0].Texte[3]) && !drin(d.Kanaele[1].Texte[3]))
                continue;
        }
        // The upper four bits hold the input counted from zero, the lower four its state. 0x11
        // means input 2 switched on, 0x10 input 2 switched off. An upper value of 2 or more
        // matches neither input, which leaves both pairs of status cells empty.
        const int eingang = ((d.Zustand >> 4) & 0x0F) + 1;
        const bool an = (d.Zustand & 0x0F) == 1;
        for (int n = 1; n <= 2; ++n) {
            TRecEingangskanal &k = d.Kanaele[std::size_t(n - 1)];
            // An entry describes a change of one input, so the cells of the other one are emptied.
            if (eingang != n) {
                k.Flag1 = 0;
                k.Texte[0].clear();
                k.Texte[3].clear();
                k.Flag2 = 0;
                k.Werte[0] = 0;
            } else if (an) {
                // Typ 1 switches to its on text; Typ 2 keeps the fuel text already set as the
                // shown text.
                if (k.Wert == 1)
                    k.Texte[0] = k.Texte[1];
                k.Flag2 = k.Flag1 ? 1 : 0;
                k.Werte[0] = k.Flag1 ? k.Werte[1] : 0;
            } else {
                // The off state shows the off text and colour without bold type or designation.
                // Typ 2 has no off text, so its cells become empty.
                k.Texte[0] = k.Texte[2];
                k.Werte[0] = k.Werte[2];
                k.Flag2 = 0;
                k.Texte[3].clear();
            }
        }
        const bool gleicheZeit = vorheriger && d.Zeit == vorherigeZeit;
        if (gleicheZeit) {
            // Two changes at one time stamp: the row keeps the other input of the entry before.
            for (int n = 1; n <= 2; ++n) {
                // With 0x01 followed by 0x11 at the same time, the second entry has emptied input
                // 1 above; copying it back from the entry before shows both changes in one row.
                if (eingang != n && ((vorheriger->Daten.Zustand >> 4) & 0x0F) + 1 == n)
                    d.Kanaele[std::size_t(n - 1)] = vorheriger->Daten.Kanaele[std::size_t(n - 1)];
            }
        } else {
            // The counter is raised before writing, so the first entry lands in row 1 below the
            // header. An entry of the same time leaves it unchanged and rewrites the current row.
            ++zeile;
            grid.SetRowCount(std::max(2, zeile + 1));
        }
        const QString zellen[15] = {GetNationText(d.RegLand),
                                    d.RegNr,
                                    d.VIN,
                                    FormatDateTimePattern(GetDatumZeitSekFormat(), d.Zeit),
                                    d.Kanaele[0].Texte[0],
                                    d.Kanaele[0].Texte[3],
                                    d.Kanaele[1].Texte[0],
                                    d.Kanaele[1].Texte[3],
                                    d.Gruppe1,
                                    d.Gruppe2,
                                    d.Gruppe3,
                                    d.Abteilung,
                                    d.Kostenstelle,
                                    d.Hauptgruppe,
                                    d.Text};
        // Grey in the first three columns marks the first row of a vehicle, grey in the time
        // column a day different from that of the entry written before.
        const bool erste = neuesFahrzeug && !gleicheZeit;
        const bool neuerTag = std::floor(d.Zeit) != vorherigerTag;
        for (int c = 0; c < 15; ++c) {
            grid.SetCells(c, zeile, zellen[c]);
            THColumnInfo *cell = grid.GetCell(c, zeile);
            cell->Kind = 9;
            cell->Alignment = Spalten[c].Ausrichtung;
            // A second change of the same time keeps the row's marks.
            if (c <= 2 && !gleicheZeit)
                cell->Color = erste ? QColor(192, 192, 192) : QColor(Qt::white);
            else if (c == 3 && !gleicheZeit)
                cell->Color = neuerTag ? QColor(192, 192, 192) : QColor(Qt::white);
            if (c >= 4 && c <= 7) {
                const TRecEingangskanal &k = d.Kanaele[c <= 5 ? 0 : 1];
                cell->FontStyle = k.Flag2 ? fsBold : 0;
                const int farbe = k.Werte[0];
                // The colour number carries red in its lowest byte, then green, then blue: 255
                // gives pure red.
                cell->FontColor = QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
            }
        }
        // The grid receives a plain pointer without ownership. When two entries share a row, the
        // later one becomes its object.
        grid.SetRowObject(zeile, e);
        if (!gleicheZeit)
            ++erg.Zeilen;
        // This state is updated only for entries that were written. Filtered entries leave by
        // continue, so they neither use up the vehicle mark nor serve as predecessor.
        neuesFahrzeug = false;
        vorherigeZeit = d.Zeit;
        vorherigerTag = std::floor(d.Zeit);
        vorheriger = e;
    }
    if (OnFortschritt && erg.Meldung == 0 && !sortiert.empty())
        OnFortschritt(100);
    // Tells an empty selection (111) from files that yielded no visible row (356). A cancelled run
    // keeps its 67.
    if (erg.Meldung == 0 && erg.Zeilen == 0)
        erg.Meldung = erg.Dateien == 0 ? 111 : 356;
    return erg;
}

void SDateiDruckAuswahl(const SDateiAuswahl &a, TRecAuswahl &druck)
{
    static const char *const sortierungen[] = {"nach Kennzeichen", "nach FE-Kennung",
                                               "nach Suchfeld (Matchcode)"};
    druck.Kriterium(1).Caption = Tr("Sortierung");
    // The index is limited to the table, so a value of 7 prints the text for 2.
    druck.Kriterium(1).Wert = Tr(sortierungen[std::clamp(a.Sortierung, 0, 2)]);
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    // The table refers to the ranges in the selection instead of copying them, which is fine
    // because it is used only within this call.
    const struct
    {
        int zeile;
        const char *caption;
        const SDateiBereich &bereich;
    } zeilen[] = {{4, "Kennzeichen", a.RegNr},        {5, "FE-Kennung", a.VIN},
                  {6, "Suchfeld", a.Matchcode},       {7, "Gruppe 1", a.Gruppe1},
                  {8, "Gruppe 2", a.Gruppe2},         {9, "Gruppe 3", a.Gruppe3},
                  {10, "Abteilung", a.Abteilung},     {11, "Kostenstelle", a.Kostenstelle},
                  {12, "Hauptgruppe", a.Hauptgruppe}, {13, "Untergruppe", a.Untergruppe}};
    for (const auto &z : zeilen) {
        druck.Kriterium(z.zeile).Caption = Tr(z.caption);
        druck.Kriterium(z.zeile).Wert =
            z.bereich.Aktiv ? z.bereich.Von + QStringLiteral(" - ") + z.bereich.Bis : keine;
    }
    // The dates are printed as the user chose them, without the conversion to UTC made for the
    // query.
    druck.Kriterium(14).Caption = Tr("Datum");
    druck.Kriterium(14).Wert =
        a.Datum ? DatumToStr(a.DatumVon) + QStringLiteral(" - ") + DatumToStr(a.DatumBis) : keine;
}

std::vector<SDateiFahrzeug> SDateiFahrzeuge(THvbConnection *verbindung, int mandant, int ordnung,
                                            const AccessListFilter &accessList)
{
    static const char *const spalten[] = {"RegNr", "VIN", "Matchcode"};
    std::vector<SDateiFahrzeug> liste;
    THvbQuery q;
    q.SetConnection(verbindung);
    // A column name cannot be bound as a parameter, so it is taken from the fixed list by a
    // limited index; an ordnung below 0 sorts by RegNr.
    q.SetSQL(accessList.Vehicles(
        QStringLiteral("Select FAHRZEUGE.ID, FAHRZEUGE.Mandant, FAHRZEUGE.RegLand, "
                       "FAHRZEUGE.RegNr, FAHRZEUGE.VIN, FAHRZEUGE.Matchcode, FAHRZEUGE.FahrzeugNr "
                       "from FAHRZEUGE {FROMACL} where ( FAHRZEUGE.Mandant = :Mandant ) "
                       "{WHEREACL} order by FAHRZEUGE.") +
        QString::fromLatin1(spalten[std::clamp(ordnung, 0, 2)]) + QLatin1Char(' ')));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    // A query that does not open gives an empty list, which the caller cannot tell from a tenant
    // without vehicles. The two list functions below behave the same way.
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next()) {
        SDateiFahrzeug f;
        f.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        f.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
        f.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString();
        f.VIN = q.FieldByName(QStringLiteral("VIN")).AsString();
        f.Matchcode = q.FieldByName(QStringLiteral("Matchcode")).AsString();
        if (ordnung == 2 && f.Matchcode.isEmpty())
            continue;
        liste.push_back(std::move(f));
    }
    return liste;
}

// Auswerten compares the range Eingangszustand with StatusBez, so that field, not Kuerzel,
// supplies its limits.
std::vector<SDateiStatustext> SDateiStatustexte(THvbConnection *verbindung)
{
    std::vector<SDateiStatustext> liste;
    THvbQuery q;
    q.SetConnection(verbindung);
    q.SetSQL(QStringLiteral("Select ID, Kuerzel, StatusBez from KFZSTATUSTEXTE Where KZAktiv = 1 "
                            "Order By StatusBez "));
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next()) {
        SDateiStatustext t;
        t.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        t.Kuerzel = q.FieldByName(QStringLiteral("Kuerzel")).AsString();
        t.StatusBez = q.FieldByName(QStringLiteral("StatusBez")).AsString();
        if (!t.Kuerzel.isEmpty())
            liste.push_back(std::move(t));
    }
    return liste;
}

// ID and Mandant are separate values. The queries in SDateiFahrzeuge and Auswerten filter by the
// number in Mandant, so that is the one to pass on.
std::vector<SDateiMandant> SDateiMandanten(THvbConnection *verbindung)
{
    std::vector<SDateiMandant> liste;
    THvbQuery q;
    q.SetConnection(verbindung);
    q.SetSQL(QStringLiteral(
        "Select ID, Mandant, Name, ArchivVerzeichnis from MANDANT Order by Mandant"));
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next()) {
        SDateiMandant m;
        m.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        m.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
        m.Name = q.FieldByName(QStringLiteral("Name")).AsString();
        m.ArchivVerzeichnis = q.FieldByName(QStringLiteral("ArchivVerzeichnis")).AsString();
        liste.push_back(std::move(m));
    }
    return liste;
}
