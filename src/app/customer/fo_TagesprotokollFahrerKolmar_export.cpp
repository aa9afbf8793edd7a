/*
 * Writes driver days as fixed-width text lines and, for a final export, marks the exported records
 * in the database. ExportKolmar runs the whole job: it filters the grid rows, formats them, and
 * writes them through a QSaveFile, which leaves the target alone until commit. Entries to be
 * marked arrive as semicolon texts built by KolmarUpdateText and are read back by
 * KolmarUpdateAusText inside markiere. Checking the parameters and building the file name are
 * separate steps for the caller, as ExportKolmar takes a ready name. Its result carries errors,
 * log lines and counts.
 */
#include "fo_TagesprotokollFahrerKolmar_export.h"

#include "DebugOutput.h"
#include "c1030c.h"
#include "export_marks.h"
#include "transaction_guard.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DruckTypes.h"
#include "un_Fehlertexte.h"
#include "upCodepage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace {

constexpr int kMarke = 9; // finally exported

/** A stored time as calendar fields, without a time zone (the stored values are as they are). */
struct Zeitpunkt
{
    QDate Datum;
    int Stunde = 0, Minute = 0, Sekunde = 0;
};

Zeitpunkt zerlege(TDateTime t)
{
    // Whole seconds, fractions dropped (23:59:59.999 stays on its day); the half millisecond
    // absorbs the binary error of a stored value.
    const qint64 sekunden = qint64(std::floor(t * 86400.0 + 0.0005));
    // Rounds down for times before the base date too, so that the remainder is never negative: -1
    // second gives day -1 and a remainder of 86399, which is 23:59:59 on 29 December 1899.
    const qint64 tage = sekunden >= 0 ? sekunden / 86400 : -((-sekunden + 86399) / 86400);
    const int rest = int(sekunden - tage * 86400);
    return {QDate(1899, 12, 30).addDays(tage), rest / 3600, rest / 60 % 60, rest % 60};
}

// Fourteen digits that ausStempel can read back: 45000.5 becomes "20230315120000". Fractions of a
// second are lost on the way.
QString stempel(TDateTime t)
{
    const Zeitpunkt z = zerlege(t);
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", z.Datum.year(), z.Datum.month(),
                             z.Datum.day(), z.Stunde, z.Minute, z.Sekunde);
}

QString datumText(TDateTime t)
{
    const Zeitpunkt z = zerlege(t);
    return QString::asprintf("%02d.%02d.%04d", z.Datum.day(), z.Datum.month(), z.Datum.year());
}

QString zeitText(TDateTime t)
{
    const Zeitpunkt z = zerlege(t);
    return datumText(t) + QString::asprintf(" %02d:%02d:%02d", z.Stunde, z.Minute, z.Sekunde);
}

/** "yyyymmddhhnnss" back to a stored time; 0 when it is no such text. */
TDateTime ausStempel(const QString &text)
{
    if (text.size() != 14)
        return 0;
    // Cuts the text by the lengths below, so "20230315120000" gives 2023, 3, 15, 12, 0, 0 and in
    // the end 45000.5 again.
    int teile[6] = {};
    const int laengen[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0, pos = 0; i < 6; pos += laengen[i], ++i) {
        bool ok = false;
        teile[i] = QStringView(text).mid(pos, laengen[i]).toInt(&ok);
        if (!ok)
            return 0;
    }
    const QDate datum(teile[0], teile[1], teile[2]);
    if (!datum.isValid() || teile[3] > 23 || teile[4] > 59 || teile[5] > 59)
        return 0;
    return double(QDate(1899, 12, 30).daysTo(datum)) +
           (teile[3] * 3600 + teile[4] * 60 + teile[5]) / 86400.0;
}

/** Fits a number to 6: padded on the left with "0", a longer text keeps its first 6. */
QString zahl6(qint64 wert)
{
    const QString text = QString::number(wert);
    return text.size() >= 6 ? text.left(6) : QString(6 - text.size(), QLatin1Char('0')) + text;
}

/** Driving minutes of a duration: days × 1440 + hours × 60 + minutes, seconds dropped. */
qint64 minuten(TDateTime dauer)
{
    // The small addition absorbs binary error: 455 minutes that come out as 454.9999999999 stay
    // 455 instead of becoming 454.
    return qint64(std::floor(dauer * 1440.0 + 1e-6));
}

} // namespace

QString KolmarVariantenBuchstabe(KolmarVariante variante)
{
    switch (variante) {
    case KolmarVariante::Endgueltig:
        return QStringLiteral("E");
    case KolmarVariante::Wiederholung:
        return QStringLiteral("W");
    default:
        return QStringLiteral("V");
    }
}

// Keeps the fixed columns of the line in place whatever the length: "4711" becomes "004711" and
// "12345678" becomes "123456".
QString FormatFeld6(const QString &text)
{
    return text.size() >= 6 ? text.left(6) : QString(6 - text.size(), QLatin1Char('0')) + text;
}

// Drops days that would show zero in both number fields, such as 0 km with 59 seconds of driving.
// It uses the same minute rule as the line itself, so filter and output agree.
bool IstKolmarExportZeile(const TRecFahrerTageswert &wert)
{
    return wert.Werte[2] > 0 || minuten(wert.Summe[3].Dauer) > 0;
}

// A line is a ten-character date and four fields of six, 34 characters plus the line end. 15 March
// 2023, number "4711", 312 km, 4 h 5 min and vehicle "88" give
// "15.03.2023004711000312000245000088".
QByteArray KolmarExportZeile(const TRecFahrerTageswert &wert,
                             std::vector<KolmarUeberlauf> *ueberlauf)
{
    const qint64 km = wert.Werte[2];
    const qint64 lenk = minuten(wert.Summe[3].Dauer);
    const struct
    {
        const char *Feld;
        QString Wert;
    } felder[] = {{"Personalnummer", wert.PersonalNr},
                  {"Kilometer", QString::number(km)},
                  {"Lenkzeit", QString::number(lenk)},
                  {"Fahrzeugnummer", wert.Zusatztext6}};
    // Values over six characters are still written, cut to their first six; the list only reports
    // them with driver, field and full value. Without a list the cut goes unreported.
    if (ueberlauf) {
        for (const auto &f : felder)
            if (f.Wert.size() > 6)
                ueberlauf->push_back({wert.Nachname + QStringLiteral(", ") + wert.Vorname +
                                          QStringLiteral(" (") + wert.Kartennummer +
                                          QLatin1Char(')'),
                                      QString::fromLatin1(f.Feld), f.Wert});
    }
    const QString zeile = datumText(wert.Datum) + FormatFeld6(wert.PersonalNr) + zahl6(km) +
                          zahl6(lenk) + FormatFeld6(wert.Zusatztext6);
    return StrToWindows1252(zeile) + QByteArrayLiteral("\r\n");
}

// Keeps the first three ASCII letters or digits in upper case, so "k-o 1x" becomes "KO1". The
// result can be shorter than three, or empty if nothing qualifies.
QString KolmarKonstante(const QString &text)
{
    QString ergebnis;
    for (const QChar c : text.toUpper())
        if (ergebnis.size() < 3 && c.isLetterOrNumber() && c.unicode() < 0x80)
            ergebnis += c;
    return ergebnis;
}

QString KolmarExportDateiname(const QString &verzeichnis, const QString &konstante, TDateTime bis,
                              KolmarVariante variante)
{
    // Takes the month and then the two-digit year from the end of the period: "KOL", 31 March 2023
    // and the final variant give "KOL0323E.txt". Exports of the same month and variant therefore
    // share one name.
    const QString name = KolmarKonstante(konstante) + stempel(bis).mid(4, 2) +
                         stempel(bis).mid(2, 2) + KolmarVariantenBuchstabe(variante) +
                         QStringLiteral(".txt");
    return QDir(QDir::fromNativeSeparators(verzeichnis.trimmed())).filePath(name);
}

// Reports a folder problem and a constant problem together, so the user can correct both at once.
// The constant is judged after filtering, which means "--" counts as empty.
QStringList CheckKolmarExportParameter(const QString &verzeichnis, const QString &konstante)
{
    QStringList fehler;
    const QString ordner = verzeichnis.trimmed();
    if (ordner.isEmpty())
        fehler << MessageText(397);
    else if (!QFileInfo(QDir::fromNativeSeparators(ordner)).isDir())
        fehler << MessageText(398);
    if (KolmarKonstante(konstante).isEmpty())
        fehler << MessageText(400);
    return fehler;
}

// The field order is a contract with KolmarUpdateAusText, which reads by position. A disc entry
// may look like "3;0;1;42;7;20230315000000;20230315081500;".
QString KolmarUpdateText(const KolmarUpdateEintrag &e)
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;")
        .arg(e.Typ)
        .arg(e.Satzart)
        .arg(e.Mandant)
        .arg(e.Karte)
        .arg(e.Fahrzeug)
        .arg(stempel(e.Datum), stempel(e.Beginn));
}

KolmarUpdateEintrag KolmarUpdateAusText(const QString &text)
{
    // The closing semicolon yields an eighth, empty part that is ignored. Missing or unreadable
    // fields become 0 without an error, because value() returns an empty text past the end.
    const QStringList t = text.split(QLatin1Char(';'));
    KolmarUpdateEintrag e;
    e.Typ = t.value(0).toInt();
    e.Satzart = t.value(1).toInt();
    e.Mandant = t.value(2).toInt();
    e.Karte = t.value(3).toInt();
    e.Fahrzeug = t.value(4).toInt();
    e.Datum = ausStempel(t.value(5));
    e.Beginn = ausStempel(t.value(6));
    return e;
}

namespace {

QString nichtMarkiert(const QString &grund)
{
    return TranslateText("Die exportierten Daten konnten nicht markiert werden: %1").arg(grund);
}

/** Marks the entries inside the caller's transaction; false on a database error. */
bool markiere(const KolmarExportInput &input, KolmarExportResult &r)
{
    if (input.Status)
        input.Status(TranslateText("Exportierte Daten werden aktualisiert. Bitte warten..."));
    const QString schritt = TranslateText("Update Tage/Sonstige Zeiten/Schaublätter");
    r.Protokoll << schritt;
    DebugLog(schritt, DebugInfo);
    DebugLog(QStringLiteral("Anzahl UpdateListe: %1").arg(input.UpdateListe.size()), DebugInfo);
    ExportMarks marks(input.Connection);
    // Counted locally and copied to the result only at the end, so a failure midway reports no
    // marked records.
    int digital = 0, sonstige = 0, schaublatt = 0;
    const auto fehler = [&](const QString &text) {
        r.Protokoll << QStringLiteral("   ---> (001) ") +
                           TranslateText("Fehler beim Aktualisieren der exportierten Daten: ") +
                           text;
    };
    for (const QString &text : input.UpdateListe) {
        const KolmarUpdateEintrag e = KolmarUpdateAusText(text);
        // Status is only for the log line: 1 when the entry's record was marked, else 0. For
        // ergebnis, a positive value means marked, 0 that no record matched and a negative one a
        // database error.
        int status = 0;
        int ergebnis = 0;
        if (e.Typ == 3) {
            ergebnis =
                marks.markChartDisc(kMarke, e.Mandant, e.Karte, e.Fahrzeug, e.Datum, e.Beginn);
            if (ergebnis > 0) {
                ++schaublatt;
                status = 1;
            } else if (ergebnis == 0) {
                // Only the event that begins with the disc matches the disc row.
                ++schaublatt;
            }
        } else {
            ergebnis =
                marks.markDay(kMarke, e.Mandant, e.Satzart, e.Karte, e.Fahrzeug, e.Datum, e.Beginn);
            // For type 2 the day must be marked before the other time is tried. If the day matches
            // but the other time does not, the entry is logged and counted nowhere.
            if (ergebnis > 0 && e.Typ == 2) {
                ergebnis = marks.markOtherTime(kMarke, e.Mandant, e.Karte, e.Datum, e.Beginn);
                if (ergebnis > 0) {
                    ++sonstige;
                    status = 1;
                } else if (ergebnis == 0) {
                    r.Protokoll << QStringLiteral("  -> KEIN UPDATE SONSTIGE ZEITEN:");
                }
            } else if (ergebnis > 0) {
                ++digital;
                status = 1;
            } else if (ergebnis == 0) {
                r.Protokoll << QStringLiteral("  -> KEIN UPDATE TAGE:");
            }
        }
        // Catches a failure from any of the three calls above, since they share ergebnis. Only a
        // negative result stops the run; an entry without a matching record does not. Marks
        // already set are left for the caller's transaction to undo.
        if (ergebnis < 0) {
            fehler(marks.lastError());
            r.Fehler << nichtMarkiert(marks.lastError());
            return false;
        }
        r.Protokoll << QString::asprintf(
            "  ---> Status %d Typ %d Satzart %5.5d Mandant %5.5d Karte %5.5d Fahrzeug %5.5d %s %s",
            status, e.Typ, e.Satzart, e.Mandant, e.Karte, e.Fahrzeug,
            qPrintable(datumText(e.Datum)), qPrintable(zeitText(e.Beginn)));
    }
    r.DigitaleDaten = digital;
    r.SonstigeZeiten = sonstige;
    r.Schaublattdaten = schaublatt;
    r.Protokoll << QStringLiteral("  => ") + TranslateText("Aktualisiert %1 Gesamt %2")
                                                 .arg(digital + sonstige + schaublatt)
                                                 .arg(input.UpdateListe.size())
                << QString();
    return true;
}

} // namespace

// Exportiert becomes true only after the file is in place and, where marks are needed, the
// transaction is committed. Other ways out leave it false.
KolmarExportResult ExportKolmar(const KolmarExportInput &input)
{
    KolmarExportResult r;
    const auto keineDaten = [&r] {
        r.Fehler << MessageText(399, {TranslateText("Keine Daten exportiert !")});
    };
    if (!input.Grid) {
        keineDaten();
        return r;
    }
    // Writes go to a temporary file. Leaving the function without commit discards it, so early
    // returns need no cleanup.
    QSaveFile datei(input.Dateiname);
    if (!datei.open(QIODevice::WriteOnly)) {
        r.Fehler << MessageText(399, {datei.errorString()});
        keineDaten();
        return r;
    }
    const THStringGrid &grid = *input.Grid;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Asked before each grid row, including those skipped afterwards. The callback gets the
        // lines written so far and the row count including the header.
        if (input.Abbruch && input.Abbruch(r.Zeilen, grid.RowCount())) {
            r.Abgebrochen = true;
            break;
        }
        const auto *wert = grid.RowObject<TObjFahrerTageswertKolmar>(row);
        if (!wert || !IstKolmarExportZeile(wert->Rec))
            continue;
        const QByteArray zeile = KolmarExportZeile(wert->Rec, &r.Ueberlauf);
        if (datei.write(zeile) != zeile.size()) {
            r.Fehler << MessageText(399, {datei.errorString()});
            keineDaten();
            return r; // the target stays as it was
        }
        ++r.Zeilen;
    }
    // Logged before the checks for cancelling and empty output, so shortened values are reported
    // in those cases too.
    for (const KolmarUeberlauf &u : r.Ueberlauf)
        r.Protokoll << TranslateText("Wert zu lang, gekürzt auf 6 Zeichen: %1, %2: %3")
                           .arg(u.Fahrer, u.Feld, u.Wert);
    if (r.Abgebrochen) {
        // A cut file would pass for a whole one: nothing is written and nothing marked.
        datei.cancelWriting();
        r.Fehler << MessageText(67);
        r.Zeilen = 0;
        return r;
    }
    // All rows may have been filtered out; an empty file is not written.
    if (r.Zeilen == 0) {
        datei.cancelWriting();
        keineDaten();
        return r;
    }
    // Marking concerns only a final export with entries to mark. Other exports just commit the
    // file and never touch the database.
    const bool markieren =
        input.Variante == KolmarVariante::Endgueltig && !input.UpdateListe.isEmpty();
    if (!markieren) {
        if (!datei.commit()) {
            r.Fehler << MessageText(399, {datei.errorString()});
            keineDaten();
            r.Zeilen = 0;
            return r;
        }
        r.Exportiert = true;
        return r;
    }
    // The marks and the file stand or fall together: the marks are set in a transaction that
    // is committed only once the file is in place, and a file whose marks were refused is
    // taken back, so that no final export is lost or exported twice.
    std::optional<TransactionGuard> transaktion;
    // The guard is created in place only when there is a connection, and its lifetime spans all
    // the steps below.
    if (input.Connection)
        transaktion.emplace(input.Connection);
    // A final export with entries to mark but no usable database writes no file at all, since its
    // records would stay unmarked.
    if (!input.Connection || transaktion->beginFailed()) {
        r.Fehler << nichtMarkiert(transaktion ? transaktion->errorText()
                                              : TranslateText("keine Datenbank"));
        datei.cancelWriting();
        r.Zeilen = 0;
        return r;
    }
    if (!markiere(input, r)) {
        datei.cancelWriting();
        r.Zeilen = 0;
        return r;
    }
    if (!datei.commit()) {
        r.Fehler << MessageText(399, {datei.errorString()});
        // markiere has already filled in the counts, so they are reset to match the marks being
        // rolled back.
        r.DigitaleDaten = r.SonstigeZeiten = r.Schaublattdaten = 0;
        r.Zeilen = 0;
        return r; // the guard rolls the marks back
    }
    // The database commit comes last because a file can still be removed afterwards, while
    // committed marks could no longer be rolled back.
    if (!transaktion->commit()) {
        QFile::remove(input.Dateiname);
        r.Fehler << nichtMarkiert(transaktion->errorText());
        r.DigitaleDaten = r.SonstigeZeiten = r.Schaublattdaten = 0;
        r.Zeilen = 0;
        return r;
    }
    r.Exportiert = true;
    return r;
}
