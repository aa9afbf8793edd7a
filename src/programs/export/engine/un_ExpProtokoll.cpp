/*
 * Builds the text lines of an export run's protocol, saves them as a log file and supplies the
 * column tables of the data grid. Value lines share one label width, so that values and
 * continuation lines stand below each other. ProtokollKopf makes the head from a filled
 * ExportProtocolHead and leaves out lines that do not apply to its mode, variant or database kind.
 * SpeichereProtokoll takes finished lines and tries two folders in turn. The column tables are
 * independent of the protocol, but their order matters to the mileage code, which addresses cells
 * by number.
 */
#include "un_ExpProtokoll.h"

#include "app_config.h"
#include "private_files.h"
#include "un_ExpEinstellungen.h"

#include "tu_hlib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

QString ProtokollLabel(const QString &label)
{
    // Cutting comes first because leftJustified alone lets a longer label through at full length,
    // which would push its value out of line. "Version" has 7 characters and gets 53 dots.
    return label.left(60).leftJustified(60, QLatin1Char('.'));
}

QString ProtokollZeile(const QString &label, const QString &wert)
{
    // Both texts go into a single arg call, so a "%1" or "%2" inside a value, such as a file path,
    // is kept as it stands and not filled in.
    return QStringLiteral("%1: %2").arg(ProtokollLabel(label), wert);
}

QString ProtokollFortsetzung(const QString &text)
{
    // 62 is the label's 60 characters plus the two of ": ". A new label width has to be followed
    // here.
    return QString(62, QLatin1Char(' ')) + text;
}

QString GetExportLogDateiname(TDateTime jetzt)
{
    // In a Qt pattern "MM" is the month and "mm" the minute: 5 March 2024, 14:07:09 gives
    // DROVANA_EXP_20240305140709.LOG. Two calls within the same second get the same name.
    return QStringLiteral("DROVANA_EXP_%1.LOG")
        .arg(DateTimeToQDateTime(jetzt).toString(QStringLiteral("yyyyMMddHHmmss")));
}

namespace {
// QSaveFile puts the new content in place only on commit, so a failure on the way leaves an
// existing file of that name as it was. fehler is set only when the result is false.
bool schreibe(const QString &pfad, const QStringList &zeilen, QString &fehler)
{
    // The log names drivers and vehicles: its owner's alone.
    QSaveFile f(pfad);
    if (!OpenPrivate(f, QIODevice::WriteOnly | QIODevice::Text)) {
        fehler = f.errorString();
        return false;
    }
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &z : zeilen)
        out << z << '\n';
    // Hands the buffered text to the file before commit. The loop needs no check of its own,
    // because commit returns false when an earlier write to the file failed.
    out.flush();
    if (!f.commit()) {
        fehler = f.errorString();
        return false;
    }
    return true;
}
} // namespace

ExportLogResult SpeichereProtokoll(const QStringList &zeilen, const QString &exportDatei,
                                   const QString &programDir, TDateTime jetzt)
{
    ExportLogResult r;
    if (zeilen.isEmpty()) {
        r.ok = true;
        return r;
    }
    const QString name = GetExportLogDateiname(jetzt);
    QString fehler;
    // Without an export file, or when writing beside it fails, control falls through to the
    // program folder. A relative export path is resolved against the current directory.
    if (!exportDatei.isEmpty()) {
        const QString pfad = QFileInfo(exportDatei).absoluteDir().filePath(name);
        if (schreibe(pfad, zeilen, fehler)) {
            r.ok = true;
            r.path = pfad;
            return r;
        }
    }
    const QString ordner = QDir(programDir).filePath(ExportOrdnerName());
    // The folder has to be there before the write, since QSaveFile does not create directories.
    MakePrivateWorkFolder(ordner);
    const QString pfad = QDir(ordner).filePath(name);
    if (schreibe(pfad, zeilen, fehler)) {
        r.ok = true;
        r.path = pfad;
        return r;
    }
    // Reached only when the program folder failed too; the text is that of this second attempt,
    // which has replaced the first one's.
    r.error = fehler;
    return r;
}

QString TaetigkeitKurzname(int art)
{
    static const char *const namen[] = {"RZ", "BE", "AR", "LZ", "??", "Man"};
    // The range test keeps the index inside the six names. The -1 of a text column therefore gives
    // an empty name.
    return art >= 0 && art < 6 ? QString::fromLatin1(namen[art]) : QString();
}

namespace {
// A text column carries activity -1. Callers name a value kind only where it differs from 9
// (text), and an alignment only where it is not left or a kind has to follow it.
DrovanaExp::TRecGridColumn text(const char *caption, int breite, std::uint8_t ausrichtung = 0,
                                std::uint8_t art = 9)
{
    return {QString::fromUtf8(caption), -1, breite, ausrichtung, art};
}
// The heading comes from the activity's short name, so aktiv(2) is headed "AR"; the cells are
// right-aligned durations, 5 characters wide.
DrovanaExp::TRecGridColumn aktiv(int art)
{
    return {TaetigkeitKurzname(art), art, 5, 1, 8};
}
} // namespace

std::vector<DrovanaExp::TRecGridColumn> GridSpalten(int variante)
{
    switch (variante) {
    case 0:
        return {text("Mandant", 8, 0, 0),
                text("Fahrer", 40),
                text("Land", 4),
                text("Kennzeichen", 12),
                text("FE-Kennung", 19),
                text("Datum", 8, 0, 4),
                text("Tag", 3, 2),
                text("Beginn", 5, 1, 5),
                text("Ende", 5, 1, 5),
                text("Dauer", 5, 1, 8),
                text("KMBeg", 7, 1, 0),
                text("KMEnd", 7, 1, 0),
                text("gef.KM", 6, 1, 0),
                aktiv(0),
                aktiv(1),
                aktiv(2),
                aktiv(3),
                aktiv(4),
                text("Summe", 5, 1, 8),
                text("", 0)};
    // Both variants share one table. Unlike variant 0 it also has a column for activity 5, "Man".
    case 1:
    case 2:
        return {text("Mandant", 8, 0, 0),
                text("Nachname", 20),
                text("Vorname", 15),
                text("Karte", 16),
                text("Tag", 3, 2),
                text("von Datum", 12, 2, 7),
                text("bis Datum", 12, 2, 7),
                text("Dauer", 5, 1, 8),
                aktiv(0),
                aktiv(1),
                aktiv(2),
                aktiv(3),
                aktiv(4),
                aktiv(5),
                text("Summe", 5, 1, 8),
                text("Beginn KM", 8, 1, 0),
                text("Ende KM", 8, 1, 0),
                text("gef.KM", 5, 1, 0),
                text("Zul.Land/Kennzeichen", 15),
                text("Bemerkung", 30)};
    case 3:
        return {text("Nachname", 20),    text("Vorname", 15),
                text("Karte", 16),       text("Tag", 3, 2),
                text("Datum", 12, 2, 7), text("Typ", 5, 2),
                text("von", 5, 2, 8),    text("bis", 5, 2, 8),
                text("Dauer", 5, 2, 8),  text("Zul.Land/Kennzeichen", 15),
                text("Bemerkung", 30)};
    case 4:
        return {text("Mandant", 8, 0, 0), text("Personalnummer", 15), text("Nachname", 20),
                text("Vorname", 15),      text("Karte", 16),          text("Tag", 3, 2),
                text("Datum", 12, 2, 7),  text("Typ", 5, 2),          text("von", 5, 2, 8),
                text("bis", 5, 2, 8),     text("Dauer", 5, 2, 8),     text("Bemerkung", 30)};
    // The mileage code fills columns 4 to 9 by number and reads 0, 3, 7 and 8 on export. Moving,
    // adding or removing a column here needs the same change there.
    case 5:
        return {text("Kennzeichen", 12),    text("FE-Kennung", 19),    text("Suchfeld", 19),
                text("Fahrzeugnummer", 19), text("Tag", 3, 2),         text("Datum", 8, 2, 4),
                text("Zeit", 5, 2, 5),      text("km-Stand", 7, 1, 0), text("Hk", 3, 2),
                text("Fahrer", 30)};
    case 6:
        return {text("Mandant", 8, 0, 0),
                text("Nachname", 20),
                text("Vorname", 15),
                text("Karte", 16),
                text("Tag", 3, 2),
                text("Datum", 12, 2, 7),
                text("Typ", 5, 2),
                text("Lfd.-Nr.", 5, 2, 0),
                text("von", 5, 2, 8),
                text("bis", 5, 2, 8),
                text("Dauer", 5, 2, 8),
                text("Team", 5),
                text("Zul.Land/Kennzeichen", 15),
                text("C/M/CR", 10),
                text("Hk", 5),
                text("Gruppe 1", 15),
                text("Gruppe 2", 15),
                text("Gruppe 3", 15),
                text("Personalnummer", 15),
                text("Bemerkung", 30)};
    default:
        return {};
    }
}

// tr is called for the labels without a test, so it must not be null. The values in h are written
// as they come, apart from the fixed texts added here.
QStringList ProtokollKopf(const ExportProtocolHead &h, QString (*tr)(const QString &))
{
    const auto t = [tr](const char *s) { return tr(QString::fromUtf8(s)); };
    const auto ja = [&t](bool on) { return on ? t("Ja") : t("Nein"); };
    QStringList z;
    z << QStringLiteral("%1 %2 %3").arg(h.caption, h.vom, h.jetzt) << QString();
    QString benutzer = h.benutzer + QLatin1Char(' ') + h.nachname;
    if (!h.vorname.isEmpty())
        benutzer += QStringLiteral(", ") + h.vorname;
    z << ProtokollZeile(t("Benutzer"), benutzer);
    // Kinds 2, 3 and 5 show server and name, so "srv" and "exp" become "srv:exp"; kind 4 shows the
    // name alone. An unlisted kind, including the default 0, gets no database line.
    switch (h.datenbankArt) {
    case 1:
        // The embedded engine's file in the database folder.
        z << ProtokollZeile(t("Datenbank"), AddBackslash(h.dbPfad) + EmbeddedDatabaseFileName());
        break;
    case 2:
    case 3:
    case 5:
        z << ProtokollZeile(t("Datenbank"), h.dbServer + QLatin1Char(':') + h.dbName);
        break;
    case 4:
        z << ProtokollZeile(t("Datenbank"), h.dbName);
        break;
    default:
        break;
    }
    z << ProtokollZeile(t("Version"), h.version) << QString();
    z << t("Einstellungen");
    z << ProtokollZeile(t("Variante"), h.varianteName);
    z << ProtokollZeile(t("Umfang"), h.umfangName);
    z << ProtokollZeile(t("Modus"), h.modusName);
    // The time belongs to mode 2 alone, the immediate start to modes 1 and 2, and closing the
    // program to mode 1 alone.
    if (h.modus == 2)
        z << ProtokollZeile(t("Uhrzeit"), h.uhrzeit);
    if (h.modus == 1 || h.modus == 2)
        z << ProtokollZeile(t("Sofort starten"), ja(h.modusStart == 1));
    if (h.modus == 1)
        z << ProtokollZeile(t("Programm beenden"), ja(h.modusClose == 1));
    if (h.variante == 0 || h.variante == 1 || h.variante == 2 || h.variante == 4)
        z << ProtokollZeile(t("Exportdatei"), h.exportDatei);
    z << ProtokollZeile(t("Status"),
                        t("Falls Datei vorhanden") + QStringLiteral("...") + h.statusText);
    if (h.variante == 1 || h.variante == 2 || h.variante == 4) {
        z << ProtokollZeile(t("Schaublattdateien verschlüsseln"), ja(h.option == 1));
        z << ProtokollZeile(t("Digitale Dateien verschlüsseln"), ja(h.option == 1));
    }
    if ((h.variante == 3 || h.variante == 5) && h.modus == 1) {
        // The countdown is a number, so it is added by a second arg; ProtokollZeile takes only
        // strings. The padded label is the same.
        z << QStringLiteral("%1: %2")
                 .arg(ProtokollLabel(t("Countdown in Sekunden")))
                 .arg(h.modusCountdown);
        // The translated sentence must keep "%d" and "%s". The days go in first and the period
        // name last, so a "%d" within the name stays untouched. With 14 days the untranslated text
        // starts "von 14 Tagen in die Vergangenheit".
        const QString zeitraum =
            h.modusZeitraum == 0
                ? h.zeitraumName
                : t("von %d Tagen in die Vergangenheit %s")
                      .replace(QStringLiteral("%d"), QString::number(h.modusZeitraumAb))
                      .replace(QStringLiteral("%s"), h.zeitraumName);
        z << ProtokollZeile(t("Zeitraum"), zeitraum);
    }
    // The selection lines stand between two blank lines, which remain even when there is no
    // selection.
    z << QString();
    z << h.auswahl;
    z << QString();
    return z;
}
