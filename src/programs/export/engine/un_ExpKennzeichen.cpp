/*
 * Maps each remembered export key to a table and flag column and runs one update for each key that
 * has such a column. The mapping is a pure lookup, used twice by the update: first to count the
 * flags that are due, then to build the statements. No transaction is begun or ended here, so
 * after a failure or a cancel the rows already updated stay changed until the caller rolls back.
 */
#include "un_ExpKennzeichen.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpProtokoll.h"

#include <QElapsedTimer>

#include <map>
#include <memory>

namespace DrovanaExp {

namespace {

/** The column of a variant's own rows: variants 0 to 4 and 6 (5 keeps none). */
int eigeneSpalte(int variante)
{
    // Indexed by the variant, so variant 6 gives column 7. The 0 of variant 5 and of numbers out
    // of range means "no column" and must never reach a column name.
    static const int spalten[] = {1, 2, 3, 4, 5, 0, 7};
    return variante >= 0 && variante < 7 ? spalten[variante] : 0;
}

} // namespace

QString KennzeichenSpalte(int art, int variante)
{
    // Variant 5 has to leave here: its own column is 0 and would give the name "Export0".
    if (variante < 0 || variante > 6 || variante == 5)
        return QString();
    // The table of each kind, and its column for variants 0 to 2 (empty: the variant's own).
    struct Art
    {
        const char *tabelle;
        int spalte012;
        bool variantenSpalte; ///< variants 3, 4 and 6 set their own column
    };
    static const std::map<int, Art> arten = {
        {1, {"TAGE", 0, true}},
        {2, {"SBKOPF", 0, true}},
        {3, {"KARTEN", 2, false}},
        {4, {"FAHRZEUGE", 2, false}},
        {5, {"SBKOPF", 2, false}},
        {6, {"KARTEN", 3, false}},
        {7, {"FAHRZEUGE", 3, false}},
        {8, {"SBKOPF", 3, true}},
        {9, {"ARCHIVDATEIEN", 3, false}},
        {10, {"TAGE", 0, true}},
        {11, {"SONSTIGEZEITEN", 3, true}},
        {12, {"EDITDIGITALEDATEN", 0, true}},
        {13, {"EDITFSDETAILDATEN", 2, false}},
        {14, {"EDITFSDETAILDATEN", 3, false}},
    };
    const auto it = arten.find(art);
    if (it == arten.end())
        return QString();
    const Art &a = it->second;
    // Kind 8, for example, sets SBKOPF.Export3 in variant 1 (fixed column) but SBKOPF.Export5 in
    // variant 4 (own column), while kind 3 stays at KARTEN.Export2 in all of them.
    int spalte = 0;
    if (variante <= 2)
        spalte = a.spalte012 ? a.spalte012 : eigeneSpalte(variante);
    else
        spalte = a.variantenSpalte ? eigeneSpalte(variante) : a.spalte012;
    // Variant 4 keeps no chart-disc flag of the reading runs (kind 2).
    if (variante == 4 && art == 2)
        return QString();
    // Both parts come from the fixed tables above, so the update may put them into its statement
    // text, where table and column names cannot be bound as parameters.
    return QStringLiteral("%1.Export%2").arg(QLatin1String(a.tabelle)).arg(spalte);
}

KennzeichenErgebnis AktualisiereExportkennzeichen(THvbConnection *verbindung, int variante,
                                                  bool mitKennzeichnung, QStringList schluessel,
                                                  const KennzeichenRueckmeldung &r, QString *fehler)
{
    // Flags switched off count as success, without any status or protocol line.
    if (!mitKennzeichnung)
        return KennzeichenErgebnis::Gesetzt;
    if (r.status)
        r.status(4, TranslateText(QStringLiteral("Datenbank wird aktualisiert. Bitte warten...")));
    if (r.protokoll) {
        r.protokoll(QString());
        r.protokoll(TranslateText(QStringLiteral("Datenbankaktualisierung")));
    }
    if (r.start)
        r.start(int(schluessel.size()) - 1);
    // Sorts the by-value copy, so the caller's list keeps its order. The order is that of text,
    // not numbers: "10;5" comes before "1;5", because '0' sorts before ';'.
    schluessel.sort();
    auto q = std::make_unique<THvbQuery>();
    q->SetConnection(verbindung);
    QElapsedTimer takt;
    takt.start();
    // The protocol counts flags: an entry of a kind without a flag column (a driver's
    // information, say) sets none.
    int gesetzt = 0;
    // Counted before the first update so that the closing line is right after an early end too:
    // with four keys of kind 1 and one of kind 15, a cancel after the third entry reports 2 of 4.
    int faellig = 0;
    for (const QString &eintrag : std::as_const(schluessel))
        if (!KennzeichenSpalte(StrToIntDefTrim(eintrag.section(QLatin1Char(';'), 0, 0), 0),
                               variante)
                 .isEmpty())
            ++faellig;
    KennzeichenErgebnis ergebnis = KennzeichenErgebnis::Gesetzt;
    for (const QString &eintrag : std::as_const(schluessel)) {
        QString rest = eintrag;
        // Takes the kind off the front of `rest`, which leaves the ID for the next line; the two
        // lines cannot be swapped. A kind that is not a number becomes 0, which has no column.
        const int art = StrToIntDefTrim(ExtractToken(rest, QStringLiteral(";")), 0);
        const int id = StrToIntDefTrim(rest, 0);
        const QString ziel = KennzeichenSpalte(art, variante);
        if (!ziel.isEmpty()) {
            const QString tabelle = ziel.section(QLatin1Char('.'), 0, 0);
            const QString spalte = ziel.section(QLatin1Char('.'), 1, 1);
            // %2 is filled in twice, as column and as parameter name: "Update TAGE Set Export1 =
            // :Export1 Where ID = :ID".
            q->SetSQL(QStringLiteral("Update %1 Set %2 = :%2 Where ID = :ID").arg(tabelle, spalte));
            q->ParamByName(spalte).SetAsInteger(9);
            q->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            if (!q->ExecSQL()) {
                if (fehler)
                    *fehler = q->LastErrorText();
                ergebnis = KennzeichenErgebnis::Fehler;
                break;
            }
            ++gesetzt;
        }
        if (r.schritt)
            r.schritt();
        if (r.pumpe && takt.elapsed() >= 250) {
            r.pumpe();
            takt.restart();
        }
        // Asked after the pump, so a click handled there already counts for this entry. A cancel
        // after the last entry still ends the update as cancelled, although every flag was set.
        if (r.abbruch && r.abbruch()) {
            ergebnis = KennzeichenErgebnis::Abgebrochen;
            break;
        }
    }
    if (r.protokoll) {
        r.protokoll(QStringLiteral("%1: %2 %3 %4 %5")
                        .arg(ProtokollLabel(QStringLiteral("Datenbankstatus")))
                        .arg(gesetzt)
                        .arg(TranslateText(QStringLiteral("von")))
                        .arg(faellig)
                        // The flags of rows of every table the run exported, not only days.
                        .arg(TranslateText(QStringLiteral("Exportkennzeichen gesetzt"))));
        r.protokoll(QString());
    }
    return ergebnis;
}

} // namespace DrovanaExp
