/*
 * Carries out one export run so that file and database change together at its end.
 * ExportDurchfuehren gets the target name from GetExportDateiname, lets the file status decide
 * about an existing file and writes into a working file beside the target. The exchange writer
 * fills it for variants 1 and 2, the csv callback for the others. The export flags are then
 * updated over the connection, the working file takes the target's name and the transaction is
 * committed. A failure or user abort before that replacement discards the working file, the
 * companion files and a transaction started here.
 */
#include "un_ExpExportlauf.h"

#include "HvbMain.h"
#include "exchange_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpCSV.h"
#include "un_ExpKennzeichen.h"
#include "un_ExpProtokoll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace DrovanaExp {

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString ergebniszeile(const char *text)
{
    return QStringLiteral("%1 - %2").arg(QString(62, u' '), Tr(text));
}

// Site number padded to six digits with a leading underscore: 42 gives "_000042".
QString site(int standort)
{
    return QStringLiteral("_%1").arg(standort, 6, 10, QLatin1Char('0'));
}

/** Replaces the target by the working file in one step (the old content until then). */
bool ersetze(const QString &arbeit, const QString &ziel)
{
    // std::rename replaces an existing target on POSIX systems, where QFile::rename would refuse.
    // Both names must lie on the same file system, which is why the working file is created in the
    // target's folder.
    return std::rename(QFile::encodeName(arbeit).constData(),
                       QFile::encodeName(ziel).constData()) == 0;
}

// A time that cannot be decoded gives three zeros, so no half-filled date gets into a file name.
void DecodeDate(TDateTime t, int &j, int &m, int &d)
{
    int h = 0, n = 0, s = 0, z = 0;
    if (!DecodeDateTime(t, j, m, d, h, n, s, z))
        j = m = d = 0;
}

} // namespace

QString GetExportDateiname(const TRecEinstellungen &e, const ExportNamensangaben &n)
{
    const int v = e.Variante;
    // A variant outside the table yields an empty name instead of an access beyond the array.
    const QString datei = v >= 0 && v < ExportVariantCount ? e.Datei[size_t(v)] : QString();
    const QFileInfo info(datei);
    const QString ordner = info.path();
    switch (v) {
    case 2: {
        const QString stempel = DateTimeToStampStr(n.jetzt);
        // completeBaseName drops just the last suffix, so "a.b.txt" keeps "a.b". The site number
        // is added unless the stored name already contains it: "daten.txt" with site 42 becomes
        // "daten_000042_" plus the stamp and ".txt".
        const QString basis = QDir(ordner).filePath(info.completeBaseName());
        if (e.Standort > 0 && !datei.contains(site(e.Standort)))
            return basis + QStringLiteral("%1_%2.txt").arg(site(e.Standort), stempel);
        return basis + QStringLiteral("_%1.txt").arg(stempel);
    }
    case 3: {
        // Only a manual run with tervoDatum set is named after tervoBis; an automatic run takes
        // the current day even when the flag is set.
        const TDateTime tag = n.tervoDatum && n.vonHand ? n.tervoBis : n.jetzt;
        int j = 0, m = 0, t = 0;
        DecodeDate(tag, j, m, t);
        // Tenant 12 on 5 March 2024 with the stored name "x.csv" gives "0012_2024_03_05_x.csv" in
        // Verzeichnis. The stored name is inserted last, so a percent sign in it is not taken for
        // a placeholder.
        return QDir(e.Verzeichnis)
            .filePath(QStringLiteral("%1_%2_%3_%4_%5")
                          .arg(n.mandant, 4, 10, QLatin1Char('0'))
                          .arg(j)
                          .arg(m, 2, 10, QLatin1Char('0'))
                          .arg(t, 2, 10, QLatin1Char('0'))
                          .arg(datei));
    }
    case 5: {
        if (n.vonHand)
            return datei;
        int j = 0, m = 0, t = 0;
        // In an automatic run the stored name supplies the folder, while the file is named after
        // the month: March 2024 gives "TachoKm_202403.csv", with site 42
        // "TachoKm_000042_202403.csv".
        DecodeDate(n.linviaMonat, j, m, t);
        const QString monat = QStringLiteral("%1%2").arg(j).arg(m, 2, 10, QLatin1Char('0'));
        if (e.Standort > 0 && !info.fileName().contains(site(e.Standort)))
            return QDir(ordner).filePath(
                QStringLiteral("TachoKm%1_%2.csv").arg(site(e.Standort), monat));
        return QDir(ordner).filePath(QStringLiteral("TachoKm_%1.csv").arg(monat));
    }
    default:
        return datei;
    }
}

QString Spaltenkopf(int variante)
{
    if (variante != 3)
        return QString();
    return JoinValues({Tr("Karte"), Tr("Datum"), Tr("Typ"), Tr("von"), Tr("bis"), Tr("Dauer"),
                       Tr("Kennzeichen")},
                      QStringLiteral(";"), true) +
           QStringLiteral("\r\n");
}

// The context is taken by value because the run fills in its own variant, folder and time. Each
// way out sets b.ergebnis; the status callback gets 1 for success, 8 for a refusal or an abort and
// 9 for a failure.
ExportlaufBericht ExportDurchfuehren(const TRecEinstellungen &e, const ExportNamensangaben &n,
                                     AustauschKontext kontext, const QStringList &schluessel,
                                     const ExportlaufUmgebung &u)
{
    ExportlaufBericht b;
    const auto protokoll = [&u](const QString &z) {
        if (u.protokoll)
            u.protokoll(z);
    };
    // Without an abort callback the run counts as not aborted.
    const auto abbruch = [&u] { return u.abbruch && u.abbruch(); };
    const int v = e.Variante;
    b.datei = GetExportDateiname(e, n);
    protokoll(Tr("Export"));
    const QFileInfo ziel(b.datei);
    // The process number keeps two running programs from writing to the same working file: "x.csv"
    // in process 4711 uses ".x.csv.4711.part".
    const QString arbeit = ziel.dir().filePath(
        QStringLiteral(".%1.%2.part").arg(ziel.fileName()).arg(QCoreApplication::applicationPid()));
    const QString dateistatus =
        ProtokollLabel(QStringLiteral("Dateistatus")) + QStringLiteral(": ");
    bool anhaengen = false;
    bool nummerieren = false;
    if (!ziel.exists()) {
        protokoll(dateistatus + Tr("Exportdatei neu erstellt"));
    } else {
        protokoll(dateistatus + Tr("Exportdatei bereits vorhanden"));
        const bool automatisch = !n.vonHand;
        bool abgelehnt = false;
        switch (e.Status) {
        case 0:
            protokoll(ergebniszeile("Überschrieben"));
            break;
        case 1:
            // Only a manual run can ask. A missing question callback counts as a no, and an
            // automatic run falls through to the numbering, so it never overwrites unasked in this
            // status.
            if (!automatisch) {
                if (u.frageUeberschreiben && u.frageUeberschreiben())
                    protokoll(ergebniszeile("Exportdatei nach Rückfrage überschrieben"));
                else {
                    protokoll(ergebniszeile("Export nach Rückfrage vom Benutzer abgebrochen"));
                    abgelehnt = true;
                }
                break;
            }
            [[fallthrough]];
        case 2:
            nummerieren = true;
            protokoll(ergebniszeile("vorhandene Exportdatei umbenannt und neu erstellt"));
            break;
        case 3:
            anhaengen = true;
            protokoll(ergebniszeile("vorhandene Exportdatei erweitert"));
            break;
        default:
            protokoll(ergebniszeile("Export wg. vorhandener Exportdatei abgebrochen"));
            abgelehnt = true;
            break;
        }
        if (abgelehnt) {
            // The file name is logged here as well, because the return below skips the regular
            // line.
            protokoll(ProtokollLabel(QStringLiteral("Exportdatei")) + QStringLiteral(": ") +
                      b.datei);
            b.ergebnis = ExportlaufErgebnis::Abgelehnt;
            if (u.status)
                u.status(8, Tr("Exportdatei bereits vorhanden. Abbruch durch Benutzer"));
            return b;
        }
    }
    protokoll(ProtokollLabel(QStringLiteral("Exportdatei")) + QStringLiteral(": ") + b.datei);

    ExchangeFileWriter datei;
    QStringList begleit;
    THvbConnection *c = u.verbindung;
    bool transaktion = false;
    // Closes first, since an open file cannot be removed on every platform. A transaction the
    // caller had already opened is left alone, as only the caller knows what else belongs to it.
    const auto verwerfen = [&] {
        datei.Close();
        QFile::remove(arbeit);
        for (const QString &f : std::as_const(begleit))
            QFile::remove(f);
        if (transaktion && c && c->InTransaction())
            c->Rollback();
    };
    // Cleans up before reporting and hands back the report, so that a failing step can simply
    // return its result.
    const auto scheitern = [&](const QString &text) {
        verwerfen();
        b.fehler = text;
        b.ergebnis = ExportlaufErgebnis::Fehler;
        protokoll(QStringLiteral("%1: %2. %3")
                      .arg(ProtokollLabel(QStringLiteral("Exportstatus")), text,
                           Tr("Transaktion zurückgesetzt")));
        if (u.status)
            u.status(9, Tr("Export nicht erfolgreich. Bitte Protokoll kontrollieren"));
        return b;
    };

    // The working file: new, or a copy of the file to be extended.
    QFile::remove(arbeit);
    QString text;
    // QFile::copy refuses an existing destination, so the leftover file has to be removed first.
    // Extending a copy leaves the target unchanged if the run fails.
    if (anhaengen && !QFile::copy(b.datei, arbeit))
        return scheitern(Tr("Exportdatei kann nicht kopiert werden: %1").arg(b.datei));
    if (!datei.Open(arbeit, anhaengen, &text))
        return scheitern(QStringLiteral("%1: %2").arg(b.datei, text));
    // An extended file gets no second heading.
    if (!anhaengen && v == 3)
        datei.WriteText(Spaltenkopf(3));

    // Starts before the exchange writer receives the connection, so that its work and the flag
    // update fall into one transaction. The flag remembers who has to end it.
    if (c && !c->InTransaction()) {
        c->StartTransaction();
        transaktion = true;
    }
    int exportiert = 0;
    QStringList alle = schluessel;
    bool ok = true;
    if (v == 1 || v == 2) {
        if (u.fortschrittStart)
            u.fortschrittStart(0);
        kontext.variante = v;
        kontext.verzeichnis = ziel.path();
        kontext.exportZeitpunkt = n.jetzt;
        ExportAustauschSchreiber s(c, datei, kontext);
        s.Abbruch = u.abbruch;
        s.Pumpe = u.pumpe;
        s.Protokoll = u.protokoll;
        s.Status = u.status;
        s.FortschrittStart = u.fortschrittStart;
        s.FortschrittSchritt = [&u, &b] {
            ++b.anzahlExportiert;
            if (u.fortschrittSchritt)
                u.fortschrittSchritt();
        };
        ok = v == 1 ? s.ExportiereSchaublaetter() : s.ExportiereDigitaleDaten();
        // Taken over before the result is checked: scheitern deletes the companion files by this
        // list, and they would stay behind after a failure otherwise.
        begleit = s.Begleitdateien;
        b.anzahlDatensaetze = s.AnzahlDatensaetze;
        if (!ok)
            return scheitern(s.Fehler());
        // Adds the writer's keys to the caller's without duplicates; the flag update below
        // receives the joint list.
        for (const QString &k : std::as_const(s.ExportSchluessel))
            if (!alle.contains(k))
                alle << k;
        // An exchange run counts as exported even without a single record, which makes the default
        // decision about the flags a yes.
        exportiert = 1;
    } else if (u.csv) {
        if (u.fortschrittStart)
            u.fortschrittStart(u.gridZeilen);
        CsvZiel z;
        // The callbacks refer to local objects of this run, so u.csv must not keep them beyond its
        // call.
        z.zeile = [&datei](const QString &zeile) { datei.WriteText(zeile); };
        z.protokoll = u.protokoll;
        z.geschrieben = [&u, &b] {
            ++b.anzahlExportiert;
            ++b.anzahlDatensaetze;
            if (u.fortschrittSchritt)
                u.fortschrittSchritt();
        };
        exportiert = u.csv(z);
    }
    // Write errors may surface only when buffered data is flushed at closing, so the result is
    // checked here, before the flags are touched and the file is renamed.
    if (!datei.Close(&text))
        return scheitern(QStringLiteral("%1: %2").arg(b.datei, text));

    const QString exportstatus =
        ProtokollLabel(QStringLiteral("Exportstatus")) + QStringLiteral(": ");
    if (abbruch()) {
        verwerfen();
        protokoll(exportstatus + Tr("Export fehlerhaft. Transaktion zurückgesetzt"));
        protokoll(exportstatus + Tr("Export vom Benutzer abgebrochen"));
        if (u.status)
            u.status(8, Tr("Export vom Benutzer abgebrochen"));
        b.ergebnis = ExportlaufErgebnis::Abgebrochen;
        return b;
    }
    if (v == 0 || v == 3 || v == 4)
        protokoll(QStringLiteral("%1: %2 %3")
                      .arg(ProtokollLabel(QStringLiteral("Exportiert")))
                      .arg(b.anzahlExportiert, 6)
                      .arg(Tr("Datensätze")));
    protokoll(QStringLiteral("%1: %2 %3")
                  .arg(ProtokollLabel(QStringLiteral("Gesamt")))
                  .arg(b.anzahlDatensaetze, 6)
                  .arg(Tr("Datensätze")));
    KennzeichenRueckmeldung r;
    r.abbruch = u.abbruch;
    r.pumpe = u.pumpe;
    r.start = u.fortschrittStart;
    r.schritt = u.fortschrittSchritt;
    r.protokoll = u.protokoll;
    r.status = u.status;
    // The callback may overrule the default, which sets the flags only when something was
    // exported.
    const bool mit = u.mitKennzeichnung ? u.mitKennzeichnung(exportiert) : exportiert > 0;
    if (!mit && exportiert == 0 && u.fortschrittStart)
        u.fortschrittStart(0);
    // Runs before the file is replaced, so a database error still leaves the old export file in
    // place.
    const KennzeichenErgebnis k = AktualisiereExportkennzeichen(c, v, mit, alle, r, &text);
    if (k == KennzeichenErgebnis::Fehler)
        return scheitern(text);
    // An abort during the update is undone like a failure but reported as Abgebrochen, with
    // b.fehler left empty.
    if (k == KennzeichenErgebnis::Abgebrochen) {
        verwerfen();
        protokoll(exportstatus + Tr("Datenbankaktualisierung fehlerhaft. Transaktion "
                                    "zurückgesetzt"));
        protokoll(exportstatus + Tr("Export vom Benutzer abgebrochen"));
        if (u.status)
            u.status(8, Tr("Export vom Benutzer abgebrochen"));
        b.ergebnis = ExportlaufErgebnis::Abgebrochen;
        return b;
    }
    // The commit: the old file moves to its numbered name first where the status says so, then
    // the working file takes the name, then the flags are committed.
    if (nummerieren && QFileInfo::exists(b.datei) && !RenameToNumberedExt(b.datei, 999))
        return scheitern(Tr("Exportdatei kann nicht umbenannt werden: %1").arg(b.datei));
    if (!ersetze(arbeit, b.datei))
        return scheitern(Tr("Exportdatei kann nicht angelegt werden: %1").arg(b.datei));
    // Commits only a transaction started here. With one opened by the caller, the flags become
    // permanent when the caller commits.
    if (transaktion && c && c->InTransaction() && !c->Commit()) {
        b.fehler = Tr("Transaktion kann nicht abgeschlossen werden");
        b.ergebnis = ExportlaufErgebnis::Fehler;
        protokoll(exportstatus + b.fehler);
        if (u.status)
            u.status(9, Tr("Export nicht erfolgreich. Bitte Protokoll kontrollieren"));
        return b;
    }
    protokoll(exportstatus + Tr("Export erfolgreich durchgeführt"));
    if (u.status)
        u.status(1, v == 3 ? Tr("Export für Mandant %1 erfolgreich durchgeführt")
                                 .arg(n.mandant, 4, 10, QLatin1Char('0'))
                           : Tr("Export erfolgreich durchgeführt"));
    b.ergebnis = ExportlaufErgebnis::Erfolg;
    return b;
}

} // namespace DrovanaExp
