/*
 * Builds the selects for status texts and text modules, checks what a user typed into them, and
 * turns a status selection into a record and a record into grid cells. The functions keep no
 * state; the selects leave :Sprachcode for the caller to bind. StatusAusWahl and KfzStatusSpalten
 * mirror each other: the Typ and KZAktiv that one sets decide which cells the other returns.
 */
#include "fo_KfzStatus_logic.h"

#include "settings_file.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <algorithm>

int AktuelleSprachnummer()
{
    return GetLanguageNumber();
}

// `where` is pasted in unchanged between the language condition and "order by", so it must be
// empty or start with "and" and end with a space.
QString KfzStatusUebersichtSQL(const QString &where, int suchfeld, bool absteigend)
{
    QString sql = QStringLiteral("Select ID, Kuerzel, StatusBez from KFZSTATUSTEXTE where "
                                 "Sprachcode = :Sprachcode ") +
                  where +
                  (suchfeld == 1 ? QStringLiteral("order by StatusBez ")
                                 : QStringLiteral("order by Kuerzel "));
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

QString KfzStatusAuswahlSQL()
{
    return QStringLiteral("Select ID, Kuerzel, StatusBez from KFZSTATUSTEXTE where Sprachcode = "
                          ":Sprachcode and KZAktiv = 1 order by Kuerzel, StatusBez");
}

QString BausteinUebersichtSQL(const QString &where, bool absteigend)
{
    QString sql =
        QStringLiteral("Select ID, Kuerzel from BAUSTEIN where Sprachcode = :Sprachcode ") + where +
        QStringLiteral("order by Kuerzel ");
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

// Returns every failed check, abbreviation first. Mode 0 skips the abbreviation but still needs a
// designation; a mode outside 0 to 2 checks nothing.
QList<FeldFehler> checkStatusText(int modus, const QString &kuerzel, const QString &bezeichnung)
{
    QList<FeldFehler> fehler;
    if ((modus == 1 || modus == 2) && kuerzel.trimmed().isEmpty())
        fehler << FeldFehler{297, QStringLiteral("edKuerzel")};
    if (modus >= 0 && modus <= 2 && bezeichnung.trimmed().isEmpty())
        fehler << FeldFehler{234, QStringLiteral("edStatusBez")};
    return fehler;
}

QList<FeldFehler> checkTextModule(int modus, const QString &kuerzel)
{
    if ((modus == 1 || modus == 2) && kuerzel.trimmed().isEmpty())
        return {FeldFehler{297, QStringLiteral("edKuerzel")}};
    return {};
}

TRecKfzStatusRef StatusAusWahl(const TRecKfzStatusRef &basis, int statusNr, int wahl, int idText,
                               int liter)
{
    // Starting from a copy keeps the columns a choice does not set: choosing fuel leaves
    // ID_KfzStatus as it was in `basis`.
    TRecKfzStatusRef r = basis;
    r.StatusNr = statusNr;
    if (wahl == StatusAls) {
        r.Typ = 1;
        r.KZAktiv = 1;
        r.ID_KfzStatus = idText;
    } else if (wahl == StatusKraftstoff) {
        r.Typ = 2;
        r.KZAktiv = 1;
        // Litres are forced into 0 to 999, so 1500 is stored as 999 and -5 as 0.
        r.Liter = std::clamp(liter, 0, 999);
    } else {
        r.Typ = 0;
        r.KZAktiv = 0;
    }
    return r;
}

QStringList KfzStatusSpalten(bool vorhanden, const TRecKfzStatusRef &ref, const QString &statusBez)
{
    // Without a row the contents of `ref` are not looked at.
    if (!vorhanden)
        return {TranslateText(QStringLiteral("Nein")), TranslateText(QStringLiteral("Aus")),
                QString()};
    const QString aktiv =
        TranslateText(ref.KZAktiv == 1 ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    switch (ref.Typ) {
    case 1:
        return {
            aktiv,
            QStringLiteral("%1 %2").arg(TranslateText(QStringLiteral("Status"))).arg(ref.StatusNr),
            statusBez};
    case 2:
        return {aktiv, TranslateText(QStringLiteral("Kraftstoff")),
                QStringLiteral("%1 %2").arg(ref.Liter).arg(TranslateText(QStringLiteral("Liter")))};
    default:
        return {aktiv, TranslateText(QStringLiteral("Aus")), QString()};
    }
}
