/*
 * Checks the stored chart discs (SBKOPF) and their activities (SBEREIGNISSE) against each other
 * and repairs what does not fit. Pruefen and Aktualisieren run the same steps, told apart by a
 * flag: false only counts and reports, true changes rows inside a transaction. Each step with a
 * row loop clears the shared counters and year statistics, fills them and writes a summary, so
 * they hold the values of the latest such step only. A failing statement throws Fehler, which both
 * entry points catch. The row loops stop once Abbruch is set, and Aktualisieren then rolls back.
 */
#include "fo_SchaublattUpdate_logic.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "transaction_guard.h"
#include "tu_SBKopf.h"
#include "tu_hcomplib_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** A failing statement: its engine text ends the step. */
struct Fehler : std::runtime_error
{
    // toStdString() gives UTF-8 and the entry points read what() back with fromStdString(), so
    // umlauts in the engine's text survive the trip.
    explicit Fehler(const QString &text) : std::runtime_error(text.toStdString()) {}
};

/** Binds whole numbers as integers and everything else as a date-time double. */
void bindParameters(THvbQuery &q, const QList<std::pair<QString, QVariant>> &parameter)
{
    for (const auto &[name, wert] : parameter) {
        // The type of the QVariant decides, not the column: an ID has to be passed as a plain int.
        // A 64-bit number would be bound as a date-time, and a text that is no number as 0.
        if (wert.typeId() == QMetaType::Int)
            q.ParamByName(name).SetAsInteger(wert.toInt());
        else
            q.ParamByName(name).SetAsDateTime(wert.toDouble());
    }
}

/** The rows of a query, each as a map of the upper-cased column names. */
QList<QVariantMap> readNext(THvbConnection *c, const QString &sql,
                            const QList<std::pair<QString, QVariant>> &parameter = {})
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    bindParameters(q, parameter);
    if (!q.Open())
        throw Fehler(q.LastErrorText());
    // The rows are all fetched before the query closes, so the steps can delete from a table while
    // they loop over the rows read from it.
    QList<QVariantMap> zeilen;
    const QStringList felder = q.GetFieldNames();
    for (; !q.Eof(); q.Next()) {
        QVariantMap z;
        for (const QString &f : felder) {
            const THvbField feld = q.FieldByName(f);
            // NULL becomes an invalid QVariant, which Int and Zeit below turn into 0.
            z.insert(f.toUpper(), feld.IsNull() ? QVariant() : feld.Value());
        }
        zeilen << z;
    }
    q.Close();
    return zeilen;
}

/** Executes a statement; the rows it changed. */
int changeRows(THvbConnection *c, const QString &sql,
               const QList<std::pair<QString, QVariant>> &parameter = {})
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    bindParameters(q, parameter);
    if (!q.ExecSQL())
        throw Fehler(q.LastErrorText());
    // Callers read this number as the outcome: 0 is no error here but means that no row matched.
    return q.RowsAffected();
}

int Int(const QVariantMap &z, const char *name)
{
    // The name must be given in upper case, as readNext stores it. A column that was not selected
    // gives 0 just like a NULL, so a misspelt name goes unnoticed.
    return z.value(QString::fromLatin1(name)).toInt();
}

/** A date-time column as the date-time double (engines hand back a date-time or a number). */
TDateTime Zeit(const QVariantMap &z, const char *name)
{
    const QVariant v = z.value(QString::fromLatin1(name));
    // 0 is the value for "no time"; ZeitText shows it as an empty text.
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QDateTime)
        return THvbField(QString::fromLatin1(name), v).AsDateTime();
    bool ok = false;
    // A number is taken as it is; a text that is no number is left to THvbField to convert.
    const double d = v.toDouble(&ok);
    return ok ? d : THvbField(QString::fromLatin1(name), v).AsDateTime();
}

QString ZeitText(TDateTime wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                    : QString();
}

/** The comparison text of a date-time, to the second. */
QString Vergleich(TDateTime wert)
{
    // Fixed width with the year first, so comparing the texts with < and > orders them by time,
    // which checkTimeSpan uses: 5 March 2024 08:00 gives "20240305080000". Comparing the doubles
    // directly would also report differences below one second.
    return DateTimeToQDateTime(wert).toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString Uhrzeit()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

QString BeginnZeile()
{
    return QStringLiteral("- Beginn: %1").arg(Uhrzeit());
}

QString EndeZeile()
{
    return QStringLiteral("- Ende..: %1").arg(Uhrzeit());
}

/** The status text of a step's row loop: changing data or only looking at it. */
QString ArbeitetText(bool aendern)
{
    return aendern ? T("Daten werden aktualisiert. Bitte warten...")
                   : T("Daten werden geprüft. Bitte warten...");
}

QString SbZeile(int id, TDateTime beginn, TDateTime ende, const QString &rest)
{
    // The three texts are filled in by one call, so a "%" inside `rest` is not taken for a
    // placeholder. The ID is right-aligned to 7 places to keep the columns of the protocol in
    // line.
    return QStringLiteral("SB: %1 %2 - %3 %4")
        .arg(id, 7)
        .arg(ZeitText(beginn), ZeitText(ende), rest);
}

QString MitAnzahl(int anzahl)
{
    return QStringLiteral("(= %1 Tätigkeiten)").arg(anzahl, 3);
}

QString Stern()
{
    return QString(100, QLatin1Char('*'));
}

/** Runs a step of the protocol and writes its summary after it, also when the step throws. */
template <typename Schritt, typename Zusammenfassung>
void MitZusammenfassung(Schritt &&schritt, Zusammenfassung &&zusammenfassung)
{
    try {
        schritt();
    } catch (...) {
        // Written before the exception travels on, so the counts reached so far stand above the
        // error lines that the entry point adds. Without the rethrow, Aktualisieren would go on
        // and commit after a failed statement.
        zusammenfassung();
        throw;
    }
    zusammenfassung();
}

} // namespace

// `dm` may be null, which only leaves out the compaction. `connection` is used directly by
// AlteTabellen and must not be null.
SchaublattUpdateRun::SchaublattUpdateRun(THvbConnection *connection, TfoAbsDMBasis *dm)
    : m_connection(connection), m_dm(dm)
{
}

void SchaublattUpdateRun::Zeile(const QString &text)
{
    // Kept besides being reported, because Aktualisieren writes the collected lines to its log
    // file at the end.
    m_protokoll << text;
    if (OnZeile)
        OnZeile(text);
}

void SchaublattUpdateRun::Status(int art, const QString &text)
{
    if (OnStatus)
        OnStatus(art, text);
}

void SchaublattUpdateRun::Fortschritt(int erledigt, int gesamt)
{
    if (OnFortschritt)
        OnFortschritt(erledigt, gesamt);
    // Called for each row, but OnNachrichten runs at most once in 250 ms: a loop of 1000 rows
    // lasting one second calls it about four times, not 1000 times. The row loops test Abbruch
    // before their next row, so a stop set during this call takes effect there.
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    if (OnNachrichten && jetzt - m_letzteNachricht >= 250) {
        m_letzteNachricht = jetzt;
        OnNachrichten();
    }
}

int SchaublattUpdateRun::Zaehler(const QString &name) const
{
    // A counter that was never raised has no entry and reads as 0, which is why the summaries can
    // ask for any name without preparing it.
    const auto it = m_zaehler.find(name);
    return it == m_zaehler.end() ? 0 : it->second;
}

void SchaublattUpdateRun::AddJahresstatistik(TDateTime datum)
{
    const QDate d = DateTimeToQDateTime(datum).date();
    // The first disc of a year creates its entry here; Jahr is simply set again for the later
    // ones.
    TJahresstatistik &j = m_jahre[d.year()];
    j.Jahr = d.year();
    // March is month 3 and goes to index 2. An invalid date has month 0, which the clamp moves to
    // index 0 instead of writing in front of the array.
    ++j.Monate[std::clamp(d.month(), 1, 12) - 1];
    ++j.Gesamt;
}

void SchaublattUpdateRun::ProtokollJahresstatistik()
{
    static const char *const monate[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    for (const auto &[jahr, j] : m_jahre) {
        // Years and months without a count are left out, so a step that found nothing adds no
        // lines.
        if (j.Gesamt <= 0)
            continue;
        Zeile(QStringLiteral("  - davon aus %1.......: %2").arg(jahr).arg(j.Gesamt));
        for (int m = 0; m < 12; ++m)
            if (j.Monate[m] > 0)
                Zeile(QStringLiteral("    - davon aus %1......: %2")
                          .arg(QString::fromUtf8(monate[m]))
                          .arg(j.Monate[m]));
    }
}

/** The protocol texts of a step that sorts rows into those with and those without a partner. */
struct SchaublattUpdateRun::MitOhneTexte
{
    const char *titelPruefen;
    const char *titelLoeschen;
    const char *anzahlZeile; ///< "%1": the rows
    // This text and `ohne` are keys into m_zaehler and must match, character for character, the
    // names the step counts under. A different spelling raises no error, the summary just shows 0.
    const char *mit;         ///< the counter of the rows with a partner
    const char *mitZeile;    ///< "%1": that counter
    const char *ohne;        ///< the counter of the rows without a partner
    const char *ohneZeile;   ///< "%1": that counter, "%2": the mark of the deletion
};

// The common frame of checkChartDiscs and checkActivities: title, cleared counters, the step's own
// loop, summary. The loop raises `anzahl` through the reference, so the summary has the right
// number of rows even when the step ends with an exception.
void SchaublattUpdateRun::MitOhneSchritt(const MitOhneTexte &texte, bool loeschen,
                                         const std::function<void(int &anzahl)> &schritt)
{
    Zeile(loeschen ? T(texte.titelLoeschen) : T(texte.titelPruefen));
    if (loeschen)
        Zeile(BeginnZeile());
    // The previous step's values must go first, since the counters are shared; its summary has
    // already been written by now.
    m_zaehler.clear();
    m_jahre.clear();
    int anzahl = 0;
    MitZusammenfassung(
        [&] { schritt(anzahl); },
        [&] {
            if (loeschen)
                Zeile(EndeZeile());
            Zeile(QString::fromUtf8(texte.anzahlZeile).arg(anzahl));
            Zeile(QString::fromUtf8(texte.mitZeile).arg(Zaehler(QString::fromUtf8(texte.mit))));
            // With 5 rows and deletion switched on, "%1%2" becomes "5 (GELÖSCHT)"; in a check "%2"
            // is replaced by nothing.
            Zeile(QString::fromUtf8(texte.ohneZeile)
                      .arg(Zaehler(QString::fromUtf8(texte.ohne)))
                      .arg(loeschen ? QStringLiteral(" (GELÖSCHT)") : QString()));
            // The steps feed the year statistics only while checking; in a deletion run they would
            // be empty.
            if (!loeschen)
                ProtokollJahresstatistik();
            Zeile(QString());
        });
}

bool SchaublattUpdateRun::HatTaetigkeiten(int id)
{
    // Asks for the activities under the ID that the disc had in the old table, because the old
    // discs' activities lie in SBEREIGNISSE as well.
    const QList<QVariantMap> z = readNext(
        m_connection,
        QStringLiteral("Select count(*) Anzahl from SBEREIGNISSE Where ID_SBKopf = :ID_SBKopf"),
        {{QStringLiteral("ID_SBKopf"), id}});
    return !z.isEmpty() && Int(z.first(), "ANZAHL") > 0;
}

QStringList SchaublattUpdateRun::AlteTabellen() const
{
    // Engines report table names in their own case: the name is compared without case in the
    // check and in the update alike, so that the update takes over what the check promised.
    QStringList alte;
    // Any table whose name contains the text is taken, so a suffixed name such as "OLD_SBKopf_1"
    // is found too.
    for (const QString &t : m_connection->GetTableNames())
        if (t.contains(QStringLiteral("OLD_SBKopf"), Qt::CaseInsensitive))
            alte << t;
    return alte;
}

bool SchaublattUpdateRun::UebernehmeSchaublatt(const QVariantMap &zeile)
{
    // Two steps belong together here: the disc is inserted and gets a new ID, then its activities
    // are moved from the old ID to the new one. The caller must hold a transaction, so that a disc
    // whose activities could not be moved does not remain.
    tuSBKopf kopf(m_connection);
    kopf.KonvertiereUTC = false;
    kopf.InitSatz();
    kopf.Rec.Mandant = Int(zeile, "MANDANT");
    kopf.Rec.ID_Karte = Int(zeile, "ID_KARTE");
    kopf.Rec.ID_Fahrzeug = Int(zeile, "ID_FAHRZEUG");
    kopf.Rec.Datum = Zeit(zeile, "DATUM");
    kopf.Rec.Beginn = Zeit(zeile, "BEGINN");
    kopf.Rec.Ende = Zeit(zeile, "ENDE");
    // Worked out from the two times and not read from the row; an end before the begin gives 0 and
    // no negative duration.
    kopf.Rec.Dauer = std::max(0.0, kopf.Rec.Ende - kopf.Rec.Beginn);
    // The km, team and capture columns come only with the wider select that checkOldTable uses for
    // the update. With the short select of the check they would read as 0 or empty without an
    // error.
    kopf.Rec.KMBeginn = Int(zeile, "KMBEGINN");
    kopf.Rec.KMEnde = Int(zeile, "KMENDE");
    kopf.Rec.GefKM = Int(zeile, "GEFKM");
    kopf.Rec.AusgewKM = Int(zeile, "AUSGEWKM");
    kopf.Rec.Team = Int(zeile, "TEAM");
    kopf.Rec.ErfDatum = Zeit(zeile, "ERFDATUM");
    kopf.Rec.ErfBenutzer = zeile.value(QStringLiteral("ERFBENUTZER")).toString();
    kopf.InsertSatz();
    // A refused insert does not throw: its text goes to the protocol, and the caller counts the
    // disc as not inserted and carries on with the next one.
    if (kopf.GetFehlercode() != 0) {
        Zeile(QStringLiteral("   => ") + kopf.GetFehlertext());
        return false;
    }
    // Counts as success only when at least one activity has moved. The caller has just seen
    // activities under the old ID, so 0 means that the takeover did not work.
    return changeRows(
               m_connection,
               QStringLiteral("Update SBEREIGNISSE Set ID_SBKopf = :NeueID Where ID_SBKopf = "
                              ":AlteID "),
               {{QStringLiteral("NeueID"), kopf.ID},
                {QStringLiteral("AlteID"), Int(zeile, "ID")}}) > 0;
}

void SchaublattUpdateRun::checkOldTable(const QString &tabelle, bool uebernehmen,
                                        int &nichtEingefuegt)
{
    Zeile(T("Schaublätter aus alter Tabelle übernehmen"));
    m_zaehler.clear();
    m_jahre.clear();
    int anzahl = 0;
    // Captures by reference, so it shows the counts at the time it runs, after the loop or after
    // an exception.
    const auto zusammenfassung = [&] {
        Zeile(QStringLiteral("Anzahl Schaublätter......: %1").arg(anzahl));
        Zeile(QStringLiteral("- davon bereits vorhanden: %1")
                  .arg(Zaehler(QStringLiteral("bereits vorhanden"))));
        Zeile(QStringLiteral("- davon werden übernommen: %1")
                  .arg(Zaehler(QStringLiteral("werden übernommen"))));
        Zeile(QStringLiteral("- davon ohne Tätigkeiten.: %1")
                  .arg(Zaehler(QStringLiteral("ohne Tätigkeiten"))));
        if (uebernehmen)
            Zeile(QStringLiteral("- davon nicht eingefügt..: %1")
                      .arg(Zaehler(QStringLiteral("nicht eingefügt"))));
        else
            ProtokollJahresstatistik();
        Zeile(QString());
    };
    MitZusammenfassung(
        [&] {
            // The name comes from the engine's own table list, never from input.
            const QList<QVariantMap> alte = readNext(
                m_connection,
                (uebernehmen
                     ? QStringLiteral("Select ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
                                      "Ende, Dauer, KMBeginn, KMEnde, GefKM, AusgewKM, Team, "
                                      "ErfDatum, ErfBenutzer From %1 Order By Beginn")
                     : QStringLiteral("Select ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
                                      "Ende From %1 Order By Beginn"))
                    .arg(tabelle));
            QSet<QString> vorhanden; // the current discs as they were when the step began
            // A disc is recognised by tenant, card, vehicle, date and begin, the times to the
            // second: "1|17|4|20240305000000|20240305080000". The ID is left out because a disc
            // gets a new one when taken over; the end is left out too, so a disc that differs only
            // there counts as already present.
            const auto schluessel = [](const QVariantMap &z) {
                return QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(Int(z, "MANDANT"))
                    .arg(Int(z, "ID_KARTE"))
                    .arg(Int(z, "ID_FAHRZEUG"))
                    .arg(Vergleich(Zeit(z, "DATUM")), Vergleich(Zeit(z, "BEGINN")));
            };
            for (const QVariantMap &z :
                 readNext(m_connection,
                          QStringLiteral("Select Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn "
                                         "From SBKOPF Order By Beginn")))
                vorhanden.insert(schluessel(z));
            Status(StatusArbeitet, ArbeitetText(uebernehmen));
            for (const QVariantMap &z : alte) {
                if (Abbruch)
                    break;
                // Counted after the test for a stop, so the summary names only rows that were
                // really looked at.
                ++anzahl;
                // The cheap lookup comes first; HatTaetigkeiten runs a select of its own for each
                // disc that gets past it.
                if (vorhanden.contains(schluessel(z))) {
                    ++m_zaehler[QStringLiteral("bereits vorhanden")];
                } else if (HatTaetigkeiten(Int(z, "ID"))) {
                    if (!uebernehmen) {
                        Zeile(QStringLiteral("SB: %1 %2 - %3")
                                  .arg(Int(z, "ID"), 7)
                                  .arg(ZeitText(Zeit(z, "BEGINN")), ZeitText(Zeit(z, "ENDE"))));
                        AddJahresstatistik(Zeit(z, "BEGINN"));
                        // Here the counter means discs that an update would take over; in the
                        // branch below it means discs that have been taken over.
                        ++m_zaehler[QStringLiteral("werden übernommen")];
                    } else if (UebernehmeSchaublatt(z)) {
                        ++m_zaehler[QStringLiteral("werden übernommen")];
                    } else {
                        ++m_zaehler[QStringLiteral("nicht eingefügt")];
                    }
                } else {
                    ++m_zaehler[QStringLiteral("ohne Tätigkeiten")];
                }
                Fortschritt(anzahl, int(alte.size()));
            }
        },
        zusammenfassung);
    // Handed out after the loop, before the next step clears the counters. When the step throws,
    // this is not reached and the caller's value stays as it was.
    nichtEingefuegt = Zaehler(QStringLiteral("nicht eingefügt"));
}

// Finds discs without activities and, with `loeschen`, deletes them from SBKOPF.
void SchaublattUpdateRun::checkChartDiscs(bool loeschen)
{
    static const MitOhneTexte texte{.titelPruefen = "Schaublätter mit / ohne Tätigkeiten",
                                    .titelLoeschen = "Schaublätter aktualisieren",
                                    .anzahlZeile = "Anzahl Schaublätter......: %1",
                                    .mit = "mit Tätigkeiten",
                                    .mitZeile = "- davon mit Tätigkeiten..: %1",
                                    .ohne = "ohne Tätigkeiten",
                                    .ohneZeile = "- davon ohne Tätigkeiten.: %1%2"};
    MitOhneSchritt(texte, loeschen, [&](int &anzahl) {
        const QList<QVariantMap> scheiben = readNext(
            m_connection, QStringLiteral("Select ID, Beginn, Ende from SBKOPF Order By ID"));
        // One grouped select replaces a count for each disc. A disc without activities has no
        // group, so a missing key in this map is the sign the loop looks for.
        std::map<int, int> gruppen;
        for (const QVariantMap &g : readNext(
                 m_connection, QStringLiteral("Select Count(*) Anzahl, ID_SBKopf From SBEREIGNISSE "
                                              "Group By ID_SBKopf Order By ID_SBKopf")))
            gruppen[Int(g, "ID_SBKOPF")] = Int(g, "ANZAHL");
        Status(StatusArbeitet, ArbeitetText(loeschen));
        for (const QVariantMap &s : scheiben) {
            if (Abbruch)
                break;
            ++anzahl;
            const int id = Int(s, "ID");
            const auto g = gruppen.find(id);
            if (g != gruppen.end()) {
                ++m_zaehler[QStringLiteral("mit Tätigkeiten")];
                // The discs in order are listed only on request and only in a check, since they
                // can be the bulk of the table.
                if (AllesProtokollieren && !loeschen)
                    Zeile(SbZeile(id, Zeit(s, "BEGINN"), Zeit(s, "ENDE"), MitAnzahl(g->second)));
            } else if (!loeschen) {
                Zeile(SbZeile(id, Zeit(s, "BEGINN"), Zeit(s, "ENDE"),
                              QStringLiteral("(%1)").arg(T("OHNE TÄTIGKEITEN"))));
                AddJahresstatistik(Zeit(s, "BEGINN"));
                ++m_zaehler[QStringLiteral("ohne Tätigkeiten")];
            } else if (changeRows(m_connection, QStringLiteral("Delete from SBKOPF Where ID = :ID"),
                                  {{QStringLiteral("ID"), id}}) > 0) {
                Zeile(SbZeile(id, Zeit(s, "BEGINN"), Zeit(s, "ENDE"),
                              QStringLiteral("(%1)").arg(T("GELÖSCHT"))));
                // Raised only when the delete hit a row, so the number marked "(GELÖSCHT)" in the
                // summary is that of discs really removed.
                ++m_zaehler[QStringLiteral("ohne Tätigkeiten")];
            }
            Fortschritt(anzahl, int(scheiben.size()));
        }
    });
}

// The counterpart of checkChartDiscs: finds activities whose ID_SBKopf belongs to no disc and,
// with `loeschen`, deletes them.
void SchaublattUpdateRun::checkActivities(bool loeschen)
{
    Status(StatusSelektieren, T("Daten werden selektiert. Bitte warten..."));
    static const MitOhneTexte texte{.titelPruefen = "Tätigkeiten mit / ohne Schaublätter",
                                    .titelLoeschen = "Tätigkeiten aktualisieren",
                                    .anzahlZeile = "Anzahl Tätigkeiten.......: %1",
                                    .mit = "mit Schaublatt",
                                    .mitZeile = "- davon mit Schaublatt...: %1",
                                    .ohne = "ohne Schaublatt",
                                    .ohneZeile = "- davon ohne Schaublatt..: %1%2"};
    MitOhneSchritt(texte, loeschen, [&](int &anzahl) {
        // Read afresh from SBKOPF, so in an update the discs taken over or deleted by the earlier
        // steps are already accounted for.
        std::map<int, QVariantMap> scheiben;
        for (const QVariantMap &s : readNext(
                 m_connection, QStringLiteral("Select ID, Beginn, Ende From SBKOPF Order By ID")))
            scheiben[Int(s, "ID")] = s;
        const QList<QVariantMap> gruppen = readNext(
            m_connection, QStringLiteral("Select ID_SBKopf, count(*) Anzahl, Min(Beginn) "
                                         "Beginn, Max(Ende) Ende from SBEREIGNISSE Group By "
                                         "ID_SBKopf Order By ID_SBKopf"));
        Status(StatusArbeitet, ArbeitetText(loeschen));
        for (const QVariantMap &g : gruppen) {
            if (Abbruch)
                break;
            // Counts groups, one for each disc ID, and not single activities: 40 activities of one
            // missing disc raise it by 1.
            ++anzahl;
            const int id = Int(g, "ID_SBKOPF");
            const auto s = scheiben.find(id);
            if (s != scheiben.end()) {
                ++m_zaehler[QStringLiteral("mit Schaublatt")];
                if (AllesProtokollieren && !loeschen)
                    Zeile(SbZeile(id, Zeit(s->second, "BEGINN"), Zeit(s->second, "ENDE"),
                                  MitAnzahl(Int(g, "ANZAHL"))));
            } else {
                if (!loeschen) {
                    // There is no disc to take the times from, so the line shows the earliest
                    // begin and the latest end of the group.
                    Zeile(SbZeile(id, Zeit(g, "BEGINN"), Zeit(g, "ENDE"),
                                  QStringLiteral("(%1)").arg(T("OHNE SCHAUBLATT"))));
                    AddJahresstatistik(Zeit(g, "BEGINN"));
                } else {
                    // One statement removes the whole group; n is the number of single activities
                    // and can be larger than what the counter below adds.
                    const int n = changeRows(
                        m_connection,
                        QStringLiteral("Delete from SBEREIGNISSE Where ID_SBKopf = :ID_SBKopf"),
                        {{QStringLiteral("ID_SBKopf"), id}});
                    Zeile(SbZeile(id, Zeit(g, "BEGINN"), Zeit(g, "ENDE"),
                                  n > 0 ? QStringLiteral("(= %1 Tätigkeiten gelöscht)").arg(n, 3)
                                        : QStringLiteral("(=> keine Tätigkeiten gelöscht)")));
                }
                ++m_zaehler[QStringLiteral("ohne Schaublatt")];
            }
            Fortschritt(anzahl, int(gruppen.size()));
        }
    });
}

// Compares the begin and end of a disc with the earliest begin and latest end of its activities.
// With `aktualisieren` it deletes activities that lie outside the disc; the disc's own times are
// not changed.
void SchaublattUpdateRun::checkTimeSpan(bool aktualisieren)
{
    if (aktualisieren) {
        Status(StatusSelektieren, T("Daten werden selektiert. Bitte warten..."));
        Zeile(T("Tätigkeiten aktualisieren (Zeitraum)"));
        Zeile(BeginnZeile());
    } else {
        Zeile(T("Zeitraumprüfung"));
        Zeile(
            QStringLiteral("            Schaublatt:                                Tätigkeiten:"));
        Zeile(QStringLiteral("            Beginn     Ende                            Beginn        "
                             "        Ende"));
    }
    m_zaehler.clear();
    m_jahre.clear();
    int anzahl = 0;
    const auto zusammenfassung = [&] {
        Zeile(QStringLiteral("Anzahl Schaublätter......: %1").arg(anzahl));
        Zeile(QStringLiteral("- davon Zeitraum korrekt.: %1")
                  .arg(Zaehler(QStringLiteral("Zeitraum korrekt"))));
        Zeile(QStringLiteral("- davon Zeitraum falsch..: %1%2")
                  .arg(Zaehler(QStringLiteral("Zeitraum falsch")))
                  .arg(aktualisieren ? QStringLiteral(" (AKTUALISIERT)") : QString()));
        if (!aktualisieren)
            ProtokollJahresstatistik();
        Zeile(QString());
    };
    MitZusammenfassung(
        [&] {
            // The join returns only discs that have activities, one row for each disc, so the
            // discs handled by checkChartDiscs do not turn up here as wrong.
            const QList<QVariantMap> scheiben = readNext(
                m_connection,
                QStringLiteral(
                    "select SBKOPF.ID, SBKOPF.Beginn, SBKOPF.Ende,  Min(SBEREIGNISSE.Beginn) "
                    "SBEreignisseBeginn,  Max(SBEREIGNISSE.Ende) SBEreignisseEnde from "
                    "SBKOPF, SBEREIGNISSE Where SBKOPF.ID = SBEREIGNISSE.ID_SBKopf Group by "
                    "SBKOPF.ID, SBKOPF.Beginn, SBKOPF.Ende Order By SBKOPF.ID, "
                    "SBKOPF.Beginn, SBKOPF.Ende "));
            Status(StatusArbeitet, T("Daten werden geprüft. Bitte warten..."));
            for (const QVariantMap &s : scheiben) {
                if (Abbruch)
                    break;
                ++anzahl;
                const int id = Int(s, "ID");
                const TDateTime beginn = Zeit(s, "BEGINN"), ende = Zeit(s, "ENDE");
                const TDateTime tBeginn = Zeit(s, "SBEREIGNISSEBEGINN");
                const TDateTime tEnde = Zeit(s, "SBEREIGNISSEENDE");
                const QString zweiZeitraeume =
                    QStringLiteral("(%1 - %2)").arg(ZeitText(tBeginn), ZeitText(tEnde));
                // Both ends must agree to the second; comparing the raw doubles could report discs
                // whose times look the same in the protocol.
                if (Vergleich(beginn) == Vergleich(tBeginn) &&
                    Vergleich(ende) == Vergleich(tEnde)) {
                    ++m_zaehler[QStringLiteral("Zeitraum korrekt")];
                } else if (!aktualisieren) {
                    Zeile(SbZeile(id, beginn, ende, zweiZeitraeume));
                    AddJahresstatistik(beginn);
                    ++m_zaehler[QStringLiteral("Zeitraum falsch")];
                } else {
                    // Only one side is repaired per run: the early activities first.
                    int n = -1;
                    // Only activities that end before the disc begins are deleted. For a disc from
                    // 08:00 to 17:00 with activities from 06:00 on, 06:00-07:30 goes, while
                    // 07:30-08:30 reaches into the disc and stays. The branch below does the same
                    // at the other end: activities that begin after 17:00 go, 16:30-17:30 stays.
                    if (Vergleich(beginn) > Vergleich(tBeginn))
                        n = changeRows(
                            m_connection,
                            QStringLiteral("Delete from SBEREIGNISSE Where ID_SBKopf = "
                                           ":ID_SBKopf and (Beginn >= :Beginn) and (Ende < "
                                           ":Ende) "),
                            {{QStringLiteral("ID_SBKopf"), id},
                             {QStringLiteral("Beginn"), tBeginn},
                             {QStringLiteral("Ende"), beginn}});
                    else if (Vergleich(ende) < Vergleich(tEnde))
                        n = changeRows(
                            m_connection,
                            QStringLiteral("Delete from SBEREIGNISSE Where ID_SBKopf = "
                                           ":ID_SBKopf and (Beginn > :Beginn) and (Ende <= "
                                           ":Ende) "),
                            {{QStringLiteral("ID_SBKopf"), id},
                             {QStringLiteral("Beginn"), ende},
                             {QStringLiteral("Ende"), tEnde}});
                    // n is still -1 when the disc begins earlier or ends later than its activities
                    // and nothing sticks out: such a disc is neither listed nor counted, so the
                    // two sub-counts can add up to less than the total. With n = 0 the line shows
                    // the activities' time span in place of a number deleted.
                    if (n >= 0) {
                        Zeile(
                            n == 0
                                ? SbZeile(id, beginn, ende, zweiZeitraeume)
                                : SbZeile(id, beginn, ende,
                                          QStringLiteral("(= %1 Tätigkeiten gelöscht)").arg(n, 3)));
                        ++m_zaehler[QStringLiteral("Zeitraum falsch")];
                    }
                }
                Fortschritt(anzahl, int(scheiben.size()));
            }
        },
        zusammenfassung);
}

bool SchaublattUpdateRun::WriteLogbuch(const QString &text, int stufe)
{
    // The entry goes over the same connection as the steps' changes. The calls here pass 10 for
    // work done and 30 for a compaction that failed.
    return WriteLogbuchEintrag(Mandant, Benutzer, stufe, text, QStringLiteral("DBREORG"),
                               m_connection);
}

// The dry run: the same steps in the same order as Aktualisieren, each with false, so no row is
// changed. Returns false after a stop as well as after an error.
bool SchaublattUpdateRun::Pruefen()
{
    Abbruch = false;
    // Only the check empties the protocol. Aktualisieren appends to it, so its log file also holds
    // the lines of a check made before on the same object.
    m_protokoll.clear();
    Zeile(Caption);
    Zeile(QString());
    Status(StatusSelektieren, T("Daten werden selektiert. Bitte warten..."));
    try {
        if (InsertFromOldSBKopf) {
            // Required by the signature only: a check inserts nothing, so this number stays 0. As
            // nothing is moved either, activities of old discs can still be reported by
            // checkActivities as having no disc, although an update would take them over first.
            int egal = 0;
            for (const QString &t : AlteTabellen())
                checkOldTable(t, false, egal);
        }
        checkChartDiscs(false);
        if (!Abbruch)
            checkActivities(false);
        if (!Abbruch && CheckZeitraum)
            checkTimeSpan(false);
        if (!Abbruch && DeleteSB) {
            Zeile(T("Zu löschende Schaublattbilder"));
            // Only counts the pictures; Aktualisieren removes the same rows' pictures with the
            // same condition.
            const QList<QVariantMap> z = readNext(
                m_connection,
                QStringLiteral("Select count(*) Anzahl from SBKOPF Where Bild is not Null "));
            Zeile(QStringLiteral("=> %1 %2")
                      .arg(z.isEmpty() ? 0 : Int(z.first(), "ANZAHL"))
                      .arg(T("zu löschende Schaublattbilder")));
        }
        Status(StatusRuhe, QStringLiteral("Prüfung erfolgreich durchgeführt"));
        return !Abbruch;
    } catch (const std::exception &e) {
        Status(StatusFehler, T("Fehler beim Prüfen der Schaublatttabelle"));
        Zeile(T("=> Fehler beim Prüfen:"));
        Zeile(QStringLiteral("   => ") + QString::fromStdString(e.what()));
        return false;
    }
}

// Runs the steps for real. Each old table that yields discs is committed by itself, the remaining
// steps together; dropping the old tables and compacting the database wait until that last commit
// has gone through. Returns true only when the run reached its end without a stop or an error.
bool SchaublattUpdateRun::Aktualisieren()
{
    Abbruch = false;
    Zeile(QString());
    Zeile(Stern());
    Zeile(T("Schaublattdaten aktualisieren vom %s")
              .replace(QStringLiteral("%s"), QDateTime::currentDateTime().toString(
                                                 QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    Zeile(Stern());
    Status(StatusSelektieren, T("Daten werden selektiert. Bitte warten..."));
    // The update holds the transaction itself: no table write commits on its own meanwhile.
    const AutoTransactionPause pause(m_connection);
    // Declared after the pause and therefore destroyed before it, so the guard ends while the
    // automatic transactions are still held off.
    std::optional<TransactionGuard> transaction;
    const auto begin = [&] {
        // emplace() destroys the former guard before it builds the new one, so after the first
        // call this may only follow a commit.
        transaction.emplace(m_connection);
        if (transaction->beginFailed())
            throw Fehler(transaction->errorText());
    };
    const auto commit = [&] {
        // A commit that fails must throw: the lines after it report success and later drop the old
        // tables.
        if (transaction && !transaction->commit())
            throw Fehler(transaction->errorText());
    };
    bool ok = false;
    try {
        begin();
        // Has to come before checkActivities(true): until the takeover gives them a new ID, the
        // old discs' activities may point to an ID that SBKOPF does not have, and that step would
        // delete them.
        if (!Abbruch && InsertFromOldSBKopf) {
            for (const QString &t : AlteTabellen()) {
                int nichtEingefuegt = 0;
                checkOldTable(t, true, nichtEingefuegt);
                // One disc that was not inserted is enough to give up the whole run. Setting
                // Abbruch skips the steps below and leads to the rollback, which also undoes the
                // discs of this table that did go in.
                if (nichtEingefuegt > 0) {
                    Status(StatusFehler,
                           QStringLiteral("Fehler bei Schaublattübernahme aus \"alter\" Tabelle"));
                    Abbruch = true;
                    break;
                }
                // The counter still belongs to the table just handled, as only the next step
                // clears it.
                if (Zaehler(QStringLiteral("werden übernommen")) > 0) {
                    // Closes this table's takeover, so a later stop or error undoes only what came
                    // after: if the second of two old tables fails, the discs of the first one
                    // stay.
                    commit();
                    WriteLogbuch(T("Datenübernahme aus \"alter\" Schaublatt-Tabelle durchgeführt"),
                                 10);
                    begin();
                }
            }
        }
        if (!Abbruch)
            checkChartDiscs(true);
        if (!Abbruch)
            checkActivities(true);
        if (!Abbruch && CheckZeitraum)
            checkTimeSpan(true);
        if (!Abbruch && DeleteSB) {
            Status(StatusArbeitet, T("Schaublattbilder werden gelöscht. Bitte warten..."));
            Zeile(T("Schaublattbilder löschen"));
            Zeile(BeginnZeile());
            // Lives outside both lambdas, so the summary can still write 0 when the statement
            // throws.
            int n = 0;
            MitZusammenfassung(
                [&] {
                    n = changeRows(
                        m_connection,
                        QStringLiteral("Update SBKOPF Set Bild = Null Where Bild is not Null"));
                    if (n > 0)
                        WriteLogbuch(T("Schaublattbilder gelöscht"), 10);
                },
                [&] {
                    Zeile(EndeZeile());
                    Zeile(QStringLiteral("Schaublattbilder gelöscht: %1").arg(n));
                    Zeile(QString());
                });
        }
        // A stop can also have come during the last loop, so it is tested once more before
        // anything is committed. The guard is certain to exist here, because begin() has either
        // filled it or thrown.
        if (Abbruch) {
            transaction->rollback();
            Zeile(T("Aktualisierung abgebrochen."));
            Zeile(QString());
        } else {
            commit();
            // Written after the commit, since a commit that fails throws and must not leave an
            // entry that reports success.
            WriteLogbuch(T("Aktualisierung Schaublatt-Tabelle durchgeführt"), 10);
            Zeile(T("Aktualisierung erfolgreich durchgeführt."));
            Zeile(QString());
        }
        // Only after the commit: the old tables are the source of the takeover and may go only
        // once the new rows are stored for good.
        if (!Abbruch && DeleteOldTables) {
            Status(StatusArbeitet,
                   T("\"Alte\" temporäre Tabellen werden gelöscht. Bitte warten..."));
            Zeile(T("\"Alte\" temporäre Tabellen löschen"));
            Zeile(BeginnZeile());
            if (TfoAbsDMBasis::LoescheAlteTabellen(m_connection)) {
                WriteLogbuch(T("\"Alte\" Schaublatt-Tabelle gelöscht"), 10);
                Zeile(EndeZeile());
                Zeile(T("\"Alte\" temporäre Tabellen gelöscht"));
            } else {
                Zeile(EndeZeile());
                Zeile(T("Keine temporären Tabellen gelöscht"));
            }
            Zeile(QString());
        }
        // Comes last because it closes the database, which must not happen while a transaction is
        // open on it.
        if (!Abbruch && DatenbankKomprimieren && m_dm) {
            Fortschritt(0, 100);
            Status(StatusArbeitet, T("Datenbank wird komprimiert. Bitte warten..."));
            m_dm->CloseDatabase();
            Zeile(QString());
            Zeile(T("Datenbank komprimieren"));
            Zeile(BeginnZeile());
            Zeile(QStringLiteral("- %1").arg(T("Datenbank geschlossen")));
            const bool komprimiert = m_dm->CompactDatabase();
            Zeile(EndeZeile());
            const QString text = komprimiert ? T("Datenbank erfolgreich komprimiert")
                                             : T("Datenbank konnte nicht komprimiert werden");
            Zeile(QStringLiteral("- %1").arg(text));
            m_dm->SetExklusiv(false); // reopens the database
            Zeile(QStringLiteral("- %1").arg(T("Datenbank geschlossen")));
            // The connection has to be open again for the log entry below and for whoever uses it
            // after this run, whether or not the compaction worked.
            if (!m_connection->Connected())
                m_dm->OpenDatabase();
            Zeile(QStringLiteral("- %1").arg(T("Datenbank wieder geöffnet")));
            // The result is remembered in `text` and entered only now, since no entry could be
            // written while the database was closed.
            WriteLogbuch(text, komprimiert ? 10 : 30);
        }
        Zeile(Stern());
        if (!Abbruch) {
            // The file is overwritten by each completed run. If it cannot be opened, the run still
            // counts as successful, because the data has been committed by then.
            QFile log(QDir(ProgrammVerzeichnis).filePath(QStringLiteral("SchaublattUpdate.log")));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                QTextStream out(&log);
                // as_const keeps the loop from detaching, that is copying, the Qt list.
                for (const QString &z : std::as_const(m_protokoll))
                    out << z << '\n';
            }
            Status(StatusErfolg,
                   QStringLiteral("Schaublattaktualisierung erfolgreich durchgeführt"));
            ok = true;
        }
    } catch (const std::exception &e) {
        // An error skips the log file above, so its lines are found only in m_protokoll and in
        // what OnZeile received.
        Status(StatusFehler, T("Fehler beim Aktualisieren der Schaublattabelle"));
        Zeile(T("=> Fehler beim Aktualisieren:"));
        Zeile(QStringLiteral("   => ") + QString::fromStdString(e.what()));
        if (transaction)
            transaction->rollback();
    }
    return ok;
}
