/*
 * Runs a check of drivers' recorded activities against rule sets, from the chosen selection to the
 * displayed rows and the stored driver information. Data flows one way: SetAuswahl and SetRegeln
 * set the inputs, LeseDaten gathers events into m_gathering, Pruefen loads the rule data and fills
 * m_ergebnisse, and the Zeige methods turn both lists into rows. SprungZuAktivitaet and
 * refreshDriverInfo then work on those rows, so the rows have to belong to the lists currently
 * held. Two stale states, one for the data and one for the check, tell a caller which step has to
 * run again. The flag m_cancel is shared by checking and listing, and messages collect in m_fehler
 * until stale data is read anew. The free functions at the top validate and adjust a selection and
 * the rule-set rows before a run.
 */
#include "fo_AZPruefungFahrer_logic.h"

#include "HvbMain.h"
#include "activity_protocol.h"
#include "activitycode.h"
#include "ruleset_edit.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The literals contain umlauts and sharp s, so they are decoded as UTF-8 before the lookup; a
// Latin-1 conversion would produce a different text.
QString tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString tagKurz(TDateTime tag)
{
    return ShortDayName(tag);
}

// The hour field of the format is four wide, so short durations come out with leading blanks,
// which the trim removes: three hours give "3:00".
QString dauer(TDateTime wert)
{
    return FormatDurationHM(QStringLiteral("%4d:%2.2d"), wert).trimmed();
}

QString datumZeit(TDateTime wert)
{
    return DatumToStr(wert) + QLatin1Char(' ') + ZeitToStr(wert);
}

} // namespace

// Collects every failed range instead of stopping at the first, so the result can hold several
// entries; an empty vector means the selection passed. Each range counts only when its tick is
// set, and equal bounds pass.
std::vector<AZSelectionError> AZPlausibilitaet(const GatheringSelection &a)
{
    std::vector<AZSelectionError> fehler;
    const auto add = [&](int nummer, const char *control) {
        fehler.push_back({nummer, MessageText(nummer), QString::fromLatin1(control)});
    };
    if (a.Name && GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname) >
                      GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname))
        add(82, "cbNameVon");
    if (a.KartenNr && a.KartenNrVon > a.KartenNrBis)
        add(83, "cbKartenNrVon");
    static const char *const gruppen[] = {"edGruppe1Von", "edGruppe2Von", "edGruppe3Von"};
    for (int i = 0; i < 3; ++i) {
        const std::size_t n = std::size_t(i);
        // The message number follows the loop index: group 1 reports 121, group 2 reports 122,
        // group 3 reports 123, each with the matching entry of gruppen as the control.
        if (a.Gruppe[n] && a.GruppeVon[n] > a.GruppeBis[n])
            add(121 + i, gruppen[i]);
    }
    // Only the calendar days are compared, so a start at 14:00 and an end at 08:00 on the same day
    // are accepted.
    if (a.Datum && DateOnly(a.DatumBis) < DateOnly(a.DatumVon))
        add(50, "edDatumVon");
    return fehler;
}

// Decides without asking anybody; AZRegelsatzWaehlen puts the question. With uaTypen {0, 2, 1},
// tag 0 and woche 2, Fragen becomes true and both rows become 1. With tag 1 and woche 0 nothing is
// asked and Woche becomes 1.
AZRegelsatzWahl AZRegelsaetzePruefen(const std::vector<int> &uaTypen, int tag, int woche)
{
    AZRegelsatzWahl w;
    w.Tag = tag;
    w.Woche = woche;
    // A row outside the list, such as -1 for a combo without a selection, gives -1. That matches
    // no tested type, so the rows then stay as passed in.
    const auto typ = [&uaTypen](int zeile) {
        return zeile >= 0 && zeile < int(uaTypen.size()) ? uaTypen[std::size_t(zeile)] : -1;
    };
    if (typ(tag) == 0) {
        w.Fragen = true;
        const auto aktuell = std::find(uaTypen.begin(), uaTypen.end(), 2);
        if (aktuell != uaTypen.end())
            w.Tag = w.Woche = int(aktuell - uaTypen.begin());
    } else if (typ(woche) == 0) {
        w.Woche = tag;
    }
    return w;
}

AZRegelsatzWahl AZRegelsatzWaehlen(const std::vector<int> &uaTypen, int tag, int woche)
{
    // The proposal already holds the replacement rows, so any answer other than yes has to put the
    // caller's rows back. Fragen stays true in that case and tells that the question was put, not
    // how it was answered.
    AZRegelsatzWahl wahl = AZRegelsaetzePruefen(uaTypen, tag, woche);
    if (wahl.Fragen &&
        ShowUserMessage(TranslateText(QStringLiteral("Eingestellte Überwachungsart ist nicht mehr "
                                                     "gültig. Soll die aktuelle Überwachungsart "
                                                     "eingestellt werden ?")),
                        mtWarning, {mbYes, mbNo}) != mrYes) {
        wahl.Tag = tag;
        wahl.Woche = woche;
    }
    return wahl;
}

std::pair<TDateTime, TDateTime> AZKorrekturZeitraum(const GatheringSelection &a, TDateTime jetzt)
{
    if (!a.Datum)
        return {0, jetzt};
    // Whole days are cut out first and converted to UTC afterwards, so the bounds stay at local
    // midnight and local day end. DatumVon 45000.5 gives 44999.0; DatumBis 45001.3 gives 45001
    // plus a day less one millisecond.
    TDateTime von = std::floor(a.DatumVon) - 1;
    TDateTime bis = std::floor(a.DatumBis) + (86400.0 - 0.001) / 86400.0;
    if (a.Zeitdarstellung == 1) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
    return {von, bis};
}

bool AZKorrekturenVorhanden(THvbConnection *connection, const GatheringSelection &a,
                            const QString &nachVornameVon, const QString &nachVornameBis,
                            TDateTime jetzt)
{
    // Without a connection the answer is the same as for a selection without corrections.
    if (!connection)
        return false;
    QString zusatz;
    // Builds the card condition as text: the IDs 3, -1 and 7 become "( KARTEN.ID = 3 or KARTEN.ID
    // = 7 )". The brackets hold the or terms together as one condition. Without a card selection
    // the text stays empty.
    if (a.KartenAuswahl) {
        bool ok = false;
        const std::vector<int> ids = ParseSelectedIDs(a.SelectedFahrerIDs, &ok);
        QStringList teile;
        for (const int id : ids) { // integers only: nothing of the stored text reaches the SQL
            if (id > 0)
                teile << QStringLiteral("KARTEN.ID = %1").arg(id);
        }
        // A list that is not one of IDs selects no card (no card has the ID 0), as the
        // gathering does.
        if (!ok || teile.isEmpty())
            teile = QStringList{QStringLiteral("KARTEN.ID = 0")};
        zusatz = QStringLiteral("( ") + teile.join(QStringLiteral(" or ")) + QStringLiteral(" )");
    }
    const auto [von, bis] = AZKorrekturZeitraum(a, jetzt);
    tuEditDigitaleDaten korrekturen(connection);
    // A range whose tick is not set is passed as empty strings, so bounds left over in the
    // selection do not reach the search.
    return korrekturen.HatKorrekturenImZeitraum(
        a.Mandant, von, bis, a.Name ? nachVornameVon : QString(),
        a.Name ? nachVornameBis : QString(), a.KartenNr ? a.KartenNrVon : QString(),
        a.KartenNr ? a.KartenNrBis : QString(), QString(), QString(), zusatz);
}

// Moves the end and keeps the start, while Minus28 does the reverse. The time of day is carried
// over, since a TDateTime counts days and 28 is added as whole days.
void Plus28(GatheringSelection &a)
{
    a.DatumBis = a.DatumVon + 28;
}

void Minus28(GatheringSelection &a)
{
    a.DatumVon = a.DatumBis - 28;
}

// The position in the list is the filter number that ZeigeVerstoesse and refreshDriverInfo take,
// so new entries must not shift the existing ones.
QStringList AZErgebnisfilterTexte(bool deutsch)
{
    if (!deutsch)
        return {tr("Keine Auswahl (alle Daten)"), tr("nur Verstösse anzeigen")};
    return {tr("Alle Daten anzeigen (Hinweise und Verstöße)"), tr("nur Verstöße anzeigen"),
            tr("nur Verstöße anzeigen (ohne Arbeitszeitverstöße)"),
            tr("nur Arbeitszeitverstöße anzeigen (inkl. Hinweise)"),
            tr("nur Arbeitszeitverstöße anzeigen (exkl. Hinweise)")};
}

QString WrapCheckRemark(const QString &text, int *zeilen)
{
    return BreakRemark(
        text, 20,
        [](const QString &rest) {
            // Positions count from 1: a break after position p keeps rest.left(p).
            if (rest.at(45) == QLatin1Char(' '))
                return 45;
            for (int p = 45; p >= 26; --p) {
                if (rest.at(p - 1) == QLatin1Char(' '))
                    return p;
            }
            return 25;
        },
        zeilen);
}

// ---------------------------------------------------------------------------------------------

AZPruefungFahrer::AZPruefungFahrer() = default;
AZPruefungFahrer::~AZPruefungFahrer() = default;

// The check is marked stale without comparing old and new selection; whether the events must be
// read again is left to m_gathering.
void AZPruefungFahrer::SetAuswahl(const GatheringSelection &auswahl)
{
    m_gathering.SetSelection(auswahl);
    m_pruefungVeraltet = true;
}

// New rules leave the gathered events untouched, so only the check has to be repeated. The
// tolerance option takes effect when Pruefen reads the parameters again.
void AZPruefungFahrer::SetRegeln(const QString &uaNrTag, const QString &uaNrWoche,
                                 bool ohneToleranz)
{
    m_uaNrTag = uaNrTag;
    m_uaNrWoche = uaNrWoche;
    m_ohneToleranz = ohneToleranz;
    m_pruefungVeraltet = true;
}

// Only marks both steps as due. The results of the last check stay in m_ergebnisse until the next
// Pruefen clears them.
void AZPruefungFahrer::ResetErgebnis()
{
    m_gathering.SetVeraltet();
    m_pruefungVeraltet = true;
}

// Cancelling is cooperative: the gathering gets its own request, while m_cancel is looked at in
// the progress handler of Pruefen and in the row loop of ZeigeVerstoesse.
void AZPruefungFahrer::Cancel()
{
    m_cancel = true;
    m_gathering.Cancel();
}

// Messages of the gathering come first, then those of this class. Repeated checks on the same data
// append the same text to m_fehler again, and the test here shows it once.
QStringList AZPruefungFahrer::Fehler() const
{
    QStringList out = m_gathering.Fehler();
    for (const QString &f : m_fehler) {
        if (!out.contains(f))
            out << f;
    }
    return out;
}

bool AZPruefungFahrer::LeseDaten(THvbConnection *connection)
{
    // Data that is still current ends the call before the cancel flag and the old messages are
    // reset.
    if (!m_gathering.Veraltet())
        return true;
    m_cancel = false;
    m_fehler.clear();
    const bool ok = m_gathering.LeseDaten(connection);
    // Set even when reading failed or was cancelled, because earlier results no longer match the
    // event list.
    m_pruefungVeraltet = true;
    // An empty selection is reported as a message but does not make the return value false;
    // callers that need events have to look at the count.
    if (ok && m_gathering.Anzahl() == 0)
        m_fehler << MessageText(111);
    return ok && !m_gathering.Cancelled();
}

// Fills two lists: the heads as text lines for the engine and the parameters as TObjUW records.
// Both are emptied first, so after a failure no parameters of an earlier run remain.
bool AZPruefungFahrer::LeseUAParameter(THvbConnection *connection)
{
    m_uaKopf.clear();
    m_uaParameter.clear();
    THvbQuery kopf;
    kopf.SetConnection(connection);
    kopf.SetSQL(QStringLiteral("Select * from UAKOPF Where KZAktiv = 1 Order By UANr"));
    if (!kopf.Open()) {
        m_fehler << kopf.LastErrorText();
        return false;
    }
    for (; !kopf.Eof(); kopf.Next()) {
        // Each head becomes one line with a semicolon after every field, the last one included, in
        // the form "UANr;Bez;UATyp;KZAZG;KZPersBefoerd;". The order of the fields is part of the
        // format.
        QString zeile;
        for (const char *f : {"UANr", "Bez", "UATyp", "KZAZG", "KZPersBefoerd"})
            zeile +=
                kopf.FieldByName(QString::fromLatin1(f)).AsString().trimmed() + QLatin1Char(';');
        m_uaKopf << zeile;
    }
    THvbQuery pos;
    pos.SetConnection(connection);
    // The join with TEXTE keeps only parameters that have a text of Satzart 100 in language 0.
    // KZAktiv is not a filter here but travels along in each record.
    pos.SetSQL(QStringLiteral(
        "Select UAPOSITION.UANr, UAPOSITION.ParameterNr, UAPOSITION.Sollwert, "
        "UAPOSITION.Toleranz, UAPOSITION.TypPruefung, UAPOSITION.TypToleranz, UAPOSITION.KZAktiv, "
        "UAKOPF.UATyp, UAKOPF.KZAZG, UAKOPF.KZPersBefoerd from UAPOSITION, UAKOPF, TEXTE where "
        "UAKOPF.UANr = UAPOSITION.UANr and TEXTE.Satzart = 100 and TEXTE.TextNr = "
        "UAPOSITION.ParameterNr and TEXTE.Sprachcode = 0 order by UAPOSITION.UANr, "
        "UAPOSITION.ParameterNr"));
    if (!pos.Open()) {
        m_fehler << pos.LastErrorText();
        return false;
    }
    for (; !pos.Eof(); pos.Next()) {
        const auto zahl = [&pos](const char *f) {
            return pos.FieldByName(QString::fromLatin1(f)).AsInteger();
        };
        TObjUW uw;
        uw.UANr = pos.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
        uw.ParameterNr = zahl("ParameterNr");
        uw.Sollwert = pos.FieldByName(QStringLiteral("Sollwert")).AsFloat();
        // Leaving out the tolerance is done by loading it as zero, so a change of the option needs
        // the parameters to be read again.
        uw.Toleranz = m_ohneToleranz ? 0 : pos.FieldByName(QStringLiteral("Toleranz")).AsFloat();
        uw.TypPruefung = zahl("TypPruefung");
        uw.TypToleranz = zahl("TypToleranz");
        uw.KZAktiv = zahl("KZAktiv");
        uw.UATyp = zahl("UATyp");
        uw.KZAZG = zahl("KZAZG");
        uw.KZPersBefoerd = zahl("KZPersBefoerd");
        m_uaParameter.push_back(uw);
    }
    return true;
}

// Works on the events already gathered and does not read them itself, so LeseDaten has to come
// first. Old results are dropped at once, which means that a run that fails early leaves an empty
// list.
TAZKLaufErgebnis AZPruefungFahrer::Pruefen(THvbConnection *connection, const QString &bibliothek,
                                           std::function<void(TProgressDaten &)> progress)
{
    m_ergebnisse.Clear();
    m_cancel = false;
    TAZKLaufErgebnis lauf;
    if (!LeseUAParameter(connection) || m_uaParameter.empty()) {
        // No silent "no infringements": without rule data nothing is checked.
        lauf.Fehler = tr("Die Prüfregeln konnten nicht gelesen werden.");
        m_fehler << lauf.Fehler;
        return lauf;
    }
    const auto &liste = m_gathering.Ereignisliste();
    const TEreignisListe ereignisse(liste.begin(), liste.end());
    TAZKLaufEinstellungen e;
    e.UANrTag = m_uaNrTag;
    e.UANrWoche = m_uaNrWoche;
    e.OhneToleranz = m_ohneToleranz;
    // Hands over a pointer to the member, not a copy, so m_uaParameter must not be reloaded while
    // the run is going on, for instance from the progress handler.
    e.Parameter = &m_uaParameter;
    e.Prueftypen = m_uaKopf;
    e.Sortierung = m_gathering.Selection().Sortierung;
    e.BibliothekPfad = bibliothek.isEmpty() ? QString() : AZKBibliothekFuerLauf(bibliothek);
    // The caller's handler runs before the flag is tested, so a Cancel triggered inside it stops
    // the run with this same progress call.
    e.Progress = [this, progress](TProgressDaten &p) {
        if (progress)
            progress(p);
        if (m_cancel)
            p.Abbruch = true;
    };
    lauf = runAzkCheck(ereignisse, e, m_ergebnisse);
    if (!lauf.Ok && !lauf.Fehler.isEmpty())
        m_fehler << lauf.Fehler;
    if (m_cancel) {
        lauf.Ok = false;
        return lauf; // the check stays stale
    }
    // Reached by every run that was not cancelled, including one that ended with an error.
    // Unreadable rules and a cancel return earlier and leave the check stale.
    m_pruefungVeraltet = false;
    // No results at all from the built-in engine is reported as no data; a run by the outside
    // library gets no such message.
    if (lauf.Ok && lauf.Modul == TAZKModul::Eingebaut && m_ergebnisse.Count() == 0)
        m_fehler << MessageText(111);
    return lauf;
}

// Produces one row per event in list order, so row index and event index agree. The rows point to
// the events without owning them and must not be used after the gathering has replaced its list.
std::vector<AZAktivitaetsZeile> AZPruefungFahrer::ZeigeDaten(std::vector<AZSprungEintrag> *sprung)
{
    std::vector<AZAktivitaetsZeile> zeilen;
    if (sprung) {
        sprung->clear();
        sprung->push_back({tr("Alle Fahrer"), QString(), QString(), 0});
    }
    const auto &liste = m_gathering.Ereignisliste();
    zeilen.reserve(liste.size());
    const int sort = m_gathering.Selection().Sortierung;
    QString nach, vor, karte;
    bool erste = true;
    for (TObjUniEreignis *e : liste) {
        AZAktivitaetsZeile z;
        // Sorted by card (1), a new card number starts a new block; otherwise a new name does. One
        // driver with two cards thus forms two blocks in the first case and one in the second. The
        // flag erste covers a first event whose fields are all empty and would equal the starting
        // values.
        z.NeuerFahrer = erste || (sort == 1 ? e->Kartennummer != karte
                                            : (e->Nachname != nach || e->Vorname != vor));
        erste = false;
        nach = e->Nachname;
        vor = e->Vorname;
        karte = e->Kartennummer;
        // The size is taken before the row is appended and is therefore the index of this row.
        if (z.NeuerFahrer && sprung)
            sprung->push_back({nach, vor, karte, int(zeilen.size())});
        // A corrected event is shown with its corrected type. The picture number equals the type
        // for 0 to 3, types 5 to 14 share picture 5, and everything else, such as 4, -1 or 15,
        // gets 4.
        const int art = e->Bearbeitet != 0 ? e->TypEdit : e->Typ;
        z.Bild = art >= 0 && art <= 3 ? art : (art >= 5 && art <= 14 ? 5 : 4);
        z.BedingungBild = e->Bedingung >= 1 && e->Bedingung <= 3 ? e->Bedingung : 0;
        auto &c = z.Zellen;
        FillActivityCells(c.data(), *e);
        c[6] = GetTypText(art);
        // The mark tests the recorded Typ, not the corrected one, so a correction of the type does
        // not change the colour.
        const auto &n = e->Zaehler;
        // Known only from card-reader data: neither a C nor an M file holds the activity.
        z.Gelb = e->Herkunft != 0 && e->Herkunft != 2 && e->Herkunft != 9 && n[0] == 0 &&
                 n[2] == 0 && e->Typ < ToInt(ActivityCode::OtherTime);
        if (e->Bearbeitet != 0) {
            QString text =
                tr("Ursprünglicher Typ %s").replace(QLatin1String("%s"), GetTypText(e->Typ));
            if (!e->Bemerkung.trimmed().isEmpty())
                text += QStringLiteral(": ") + e->Bemerkung.trimmed();
            c[20] = WrapCheckRemark(text, &z.Zeilen);
            e->Bemerkung = c[20]; // the reports print the remark as shown
        }
        z.Ereignis = e;
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// Lists results as they stand in m_ergebnisse and counts only infringements that pass the filter.
// With the cancel flag still set the list comes back empty, so the flag has to be cleared before a
// listing.
std::vector<AZErgebnisZeile> AZPruefungFahrer::ZeigeVerstoesse(THvbConnection *connection,
                                                               int filter, int sprachcode,
                                                               int *verstoesse,
                                                               std::vector<AZSprungEintrag> *sprung)
{
    std::vector<AZErgebnisZeile> zeilen;
    if (sprung) {
        sprung->clear();
        sprung->push_back({tr("Alle Fahrer"), QString(), QString(), 0});
    }
    // The texts of the result codes, once per listing: (code, UATyp) -> texts.
    struct Texte
    {
        QString Text, Text2, Rechtsnorm, EUCode, Artikel;
    };
    // Reading all texts up front saves a query per row. If the query fails the listing still
    // appears, with empty text columns.
    QHash<QString, Texte> texte;
    {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select * from TEXTE Where Satzart = 10 and Sprachcode = "
                                ":Sprachcode Order by Satzart, TextNr, UATyp"));
        q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprachcode);
        if (q.Open()) {
            for (; !q.Eof(); q.Next()) {
                const auto f = [&q](const char *n) {
                    return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed();
                };
                // The key has the form "TextNr;UATyp", for example "3;2", and must be built the
                // same way in the lookup below. Of two records with the same key the one read last
                // wins.
                texte.insert(f("TextNr") + QLatin1Char(';') + f("UATyp"),
                             {f("Text"), f("Text2"), f("Rechtsnorm"), f("EUCode"), f("Artikel")});
            }
        }
    }
    QHash<QString, int> uaTypen;
    // Looks up the type of a rule set once and remembers it. An unknown number or a failed query
    // gives type 2, and that answer is remembered too.
    const auto uaTyp = [&](const QString &uaNr) {
        auto it = uaTypen.constFind(uaNr);
        if (it != uaTypen.constEnd())
            return *it;
        int typ = 2;
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select UATyp from UAKOPF Where UANr = :UANr"));
        q.ParamByName(QStringLiteral("UANr")).SetAsString(uaNr);
        if (q.Open() && !q.Eof())
            typ = q.FieldByName(QStringLiteral("UATyp")).AsInteger();
        uaTypen.insert(uaNr, typ);
        return typ;
    };
    int anzahl = 0;
    QString nach, vor;
    bool erste = true;
    for (int i = 0; i < m_ergebnisse.Count() && !m_cancel; ++i) {
        const TObjUniEreignis &r = m_ergebnisse.At(i);
        const TAZKErgebnisWerte w = GetAZKErgebnisWerte(r);
        if (!ErgebnisPasstFilter(filter, w.Art, w.Code))
            continue;
        AZErgebnisZeile z;
        z.Ergebnis = i;
        // The comparison runs after the filter, so the mark and the jump entry go to the driver's
        // first visible row. Drivers are told apart by name here, whatever the sorting.
        const bool neu = erste || r.Nachname != nach || r.Vorname != vor;
        erste = false;
        nach = r.Nachname;
        vor = r.Vorname;
        if (neu && sprung)
            sprung->push_back({nach, vor, r.Kartennummer, int(zeilen.size())});
        z.Silber = neu || (w.Art == 0 && w.Code == 1);
        auto &c = z.Zellen;
        // The "~" separates the two lines of a cell. A first name that is empty or repeats the
        // last name is left out, so the name does not appear twice.
        c[0] = r.Vorname.isEmpty() || r.Vorname == r.Nachname
                   ? r.Nachname
                   : r.Nachname + QLatin1Char('~') + r.Vorname;
        c[1] = QString::number(WeekOfYearISO(r.Beginn));
        c[2] = tagKurz(r.Beginn);
        c[3] = datumZeit(r.Beginn);
        if (r.Ende > 0) {
            c[4] = tagKurz(r.Ende);
            c[5] = datumZeit(r.Ende);
        }
        const int code = w.Code;
        const bool ohneWerte = code >= 10 && code <= 12;
        if (!ohneWerte && w.Grenzwert != 0)
            c[6] = dauer(w.Grenzwert);
        // Above 8999 the value is a plain number and loses its fraction: 12.7 is shown as "12". Up
        // to 8999 it is a duration.
        if (!ohneWerte && code != 1 && code != 2)
            c[7] = code > 8999 ? QString::asprintf("%5.0f", std::floor(w.Istwert)).trimmed()
                               : dauer(w.Istwert);
        if (!ohneWerte && code <= 8999) {
            // A deviation needs both values, with two exceptions: an infringement of Art 1 may
            // lack one of them, and codes 3, 1102 and 1103 show it regardless. Grenzwert 0.375 and
            // Istwert 0.5 differ by 0.125 day, three hours, in either direction.
            const bool zeigen = (w.Grenzwert != 0 && w.Istwert != 0) ||
                                (w.Grenzwert + w.Istwert != 0 && w.Art == 1) || code == 3 ||
                                code == 1102 || code == 1103;
            if (zeigen)
                c[8] = dauer(std::fabs(w.Grenzwert - w.Istwert));
        }
        z.Rot = w.Art == 1;
        z.AbwGelb = w.Art == 0 && (code == 1102 || code == 1103) && w.Grenzwert > w.Istwert;
        if (r.Team != 0)
            c[9] = QStringLiteral("x");
        // Wider than the red mark: any Art other than 0 counts as an infringement, while red is
        // given for Art 1 alone.
        z.Verstoss = w.Art != 0;
        if (z.Verstoss) {
            c[10] = QStringLiteral("x");
            ++anzahl;
        }
        // Codes above 8999 have no text columns, which also spares the rule-set lookup for them. A
        // missing key yields empty texts instead of an error.
        if (code <= 8999) {
            const Texte t = texte.value(QString::number(code) + QLatin1Char(';') +
                                        QString::number(uaTyp(w.UANr)));
            c[11] = TranslateText(t.Text);
            if (!t.Text2.isEmpty() && t.Text2 != t.Text)
                c[11] += QLatin1Char('~') + TranslateText(t.Text2);
            c[12] = TranslateText(t.Rechtsnorm);
            if (!t.EUCode.isEmpty() || !t.Artikel.isEmpty())
                c[13] = TranslateText(t.EUCode) + QLatin1Char('~') + TranslateText(t.Artikel);
        }
        c[14] = w.UANr;
        c[15] = r.RegNr;
        zeilen.push_back(std::move(z));
    }
    if (verstoesse)
        *verstoesse = anzahl;
    return zeilen;
}

// Needs in result the very event that the row's Ergebnis index refers to. Matching is done on the
// displayed texts, so the cells and the result must be formatted alike.
int AZPruefungFahrer::SprungZuAktivitaet(const std::vector<AZAktivitaetsZeile> &aktivitaeten,
                                         const AZErgebnisZeile &ergebnis,
                                         const TObjUniEreignis &result)
{
    if (!ergebnis.Verstoss)
        return -1;
    const QString tag = DatumToStr(result.Beginn);
    const QString zeit = ZeitToStr(result.Beginn);
    int treffer = -1;
    for (std::size_t i = 0; i < aktivitaeten.size(); ++i) {
        const auto &c = aktivitaeten[i].Zellen;
        if (c[0] != result.Nachname || c[1] != result.Vorname || c[3] != tag)
            continue;
        // The row is noted before the time test, so the row that ends the search is the hit. With
        // column 8 holding 06:00, 08:00 and 12:00, a time of 09:00 gives the third row. If no row
        // reaches the time, the last one of that driver and day remains; without a match it stays
        // -1.
        treffer = int(i);
        if (c[8] >= zeit)
            break;
    }
    return treffer;
}

bool AZPruefungFahrer::FuelleUADruckliste(THvbConnection *connection, int sprachcode,
                                          QList<QStringList> &zeilen)
{
    zeilen.clear();
    // A rule set chosen for both day and week enters the list once, so its rows are not printed
    // twice.
    QStringList nummern{m_uaNrTag};
    if (m_uaNrWoche != m_uaNrTag)
        nummern << m_uaNrWoche;
    for (const QString &nr : nummern) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select ID from UAKOPF Where UANr = :UANr"));
        q.ParamByName(QStringLiteral("UANr")).SetAsString(nr);
        // A rule set that cannot be found or read is passed over and the other one is still
        // listed; the call fails only when no rows come together at all.
        if (!q.Open() || q.Eof())
            continue;
        RuleSetEditLogic regeln(connection);
        regeln.SetSprachcode(sprachcode);
        if (!regeln.LeseSatz(q.FieldByName(QStringLiteral("ID")).AsInteger()))
            continue;
        TRuleSetDruck druck;
        if (regeln.buildPrintText(druck, nullptr))
            zeilen += druck.Zeilen;
    }
    if (zeilen.isEmpty()) {
        m_fehler << MessageText(111);
        return false;
    }
    return true;
}

namespace {

/** Whether a result counts for the period of the driver information under a filter. */
bool zaehltFuerZeitraum(int filter, const TAZKErgebnisWerte &w, bool beginn)
{
    // The argument beginn matters for filter 0 alone, where a note with code 1 opens the period
    // and one with code 2 closes it. Under the other filters the same results serve for both ends.
    switch (filter) {
    case 0:
        return w.Art == 0 && w.Code == (beginn ? 1 : 2);
    case 1:
        return w.Art == 1;
    case 2:
        return w.Art == 1 && !IstVerstossGruppe2(w.Code);
    case 3:
        return IstVerstossGruppe1(w.Code);
    case 4:
        return IstVerstossGruppe2(w.Code);
    default:
        return false;
    }
}

} // namespace

// Walks the rows once and writes a group whenever the card number changes, so rows of one card
// have to be adjacent. The rows must stem from the current m_ergebnisse, since their Ergebnis
// values are used as indexes into it.
int AZPruefungFahrer::refreshDriverInfo(THvbConnection *connection,
                                        const std::vector<AZErgebnisZeile> &zeilen, int filter,
                                        int modus, int sprachcode, const QString &benutzer)
{
    if (modus != 1 && modus != 2)
        return 0;
    int geschrieben = 0;
    struct Fahrer
    {
        QString Kartennummer;
        TDateTime Von = 0, Bis = 0;
        int Verstoesse = 0;
    };
    const auto schreibe = [&](const Fahrer &f) {
        // Also swallows the empty starting group, which the first card change in the loop below
        // hands over.
        if (f.Kartennummer.isEmpty() || (modus == 2 && f.Verstoesse <= 0))
            return;
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select ID, Mandant, PublicKarte from KARTEN Where Kartennummer = "
                                ":Kartennummer Order By Kartennummer"));
        q.ParamByName(QStringLiteral("Kartennummer")).SetAsString(f.Kartennummer);
        if (!q.Open())
            return;
        // A card number may yield several records. Each is handled on its own, and records of
        // another tenant are skipped unless the card is marked public.
        for (; !q.Eof(); q.Next()) {
            const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            const bool eigen =
                q.FieldByName(QStringLiteral("Mandant")).AsInteger() == Auswahl().Mandant ||
                q.FieldByName(QStringLiteral("PublicKarte")).AsInteger() == 1;
            if (id <= 0 || !eigen)
                continue;
            tuKartenFahrerInfo info(connection);
            info.ReadFahrerInfo(id, f.Von, f.Bis, sprachcode);
            // Code -2 leads to a new record and 0 to an update of the one just read, which keeps
            // its ErfDatum and ErfBenutzer. Any other code writes nothing.
            if (info.GetFehlercode() == -2) {
                info.InitSatz();
                info.Rec.ID_Karte = id;
                info.Rec.DatumVon = f.Von;
                info.Rec.DatumBis = f.Bis;
                info.Rec.Sprachcode = sprachcode;
                info.Rec.AnzVerstoesse = f.Verstoesse;
                info.Rec.ErfDatum = Now();
                info.Rec.ErfBenutzer = benutzer;
                info.InsertSatz();
            } else if (info.GetFehlercode() == 0) {
                info.Rec.AnzVerstoesse = f.Verstoesse;
                ++info.Rec.AnzUpdate;
                info.Rec.UpdDatum = Now();
                info.Rec.UpdBenutzer = benutzer;
                info.UpdateSatz();
            }
            // The code is asked again because the insert or update has set it anew; only
            // successful writes are counted.
            if (info.GetFehlercode() == 0)
                ++geschrieben;
        }
    };
    Fahrer f;
    for (const AZErgebnisZeile &z : zeilen) {
        const TObjUniEreignis &r = m_ergebnisse.At(z.Ergebnis);
        const TAZKErgebnisWerte w = GetAZKErgebnisWerte(r);
        if (r.Kartennummer != f.Kartennummer) {
            schreibe(f);
            // Only the card number is given, so period and count restart at their default of 0.
            f = Fahrer{r.Kartennummer};
        }
        // The first counted result sets the start, with 0 standing for not yet set, and each later
        // one moves the end. Two infringements under filter 1, from 45000 and from 45003 to
        // 45003.5, give the period 45000 to 45003.5. A result without an end contributes its
        // begin.
        if (zaehltFuerZeitraum(filter, w, true) && f.Von == 0)
            f.Von = r.Beginn;
        if (zaehltFuerZeitraum(filter, w, false))
            f.Bis = r.Ende > 0 ? r.Ende : r.Beginn;
        if (z.Verstoss)
            ++f.Verstoesse;
    }
    // No card change follows the last group, so it has to be written after the loop.
    schreibe(f);
    return geschrieben;
}
