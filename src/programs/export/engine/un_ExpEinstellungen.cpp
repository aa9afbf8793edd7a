/*
 * Loads the export settings from an INI file into a TRecEinstellungen, writes them back, and
 * supplies the texts, default files and date ranges that belong to their numbers. Reading goes
 * through Leser, which replaces a missing, malformed or out-of-range entry with a default, so a
 * damaged file still yields a usable record. Reader and writer share their sections, keys and
 * kBereiche, so a renamed key has to change on both sides. SetzeStandardDatei belongs after a
 * read, because a read replaces the whole record and would drop the defaults it filled in.
 */
#include "un_ExpEinstellungen.h"

#include "ini_text.h"
#include "program_ini.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kExport = QStringLiteral("Export");
const QString kAuswahl = QStringLiteral("Auswahl");

/** Longer values are taken as damage: no path or name of the settings comes near it. */
constexpr int MaxTextLength = 1024;

// Day 0 of a TDateTime: the whole part counts days from here and the fraction is the time of day.
// 1 January 2024 is 45292.
const QDate kBasis(1899, 12, 30);

// Typed reads over one loaded IniText. Only a reference is kept, so the IniText has to outlive the
// reader.
class Leser
{
public:
    explicit Leser(const IniText &ini) : m_ini(ini) {}

    QString text(const QString &section, const char *key) const
    {
        QString v;
        if (!m_ini.Value(section, QLatin1String(key), v))
            return QString();
        // An overlong value looks the same as a missing one to the other readers: numbers fall
        // back to their default, dates and times to 0.
        return v.size() > MaxTextLength ? QString() : v;
    }
    // A value outside min to max gives def and is not clamped: a ModusCountdown of 200, with the
    // range 0 to 180 and default 20, is read as 20. An empty or non-numeric text fails toInt and
    // ends the same way.
    int zahl(const QString &section, const char *key, int def, int min, int max) const
    {
        bool ok = false;
        const int v = text(section, key).trimmed().toInt(&ok);
        return ok && v >= min && v <= max ? v : def;
    }
    int flag(const QString &section, const char *key, int def) const
    {
        return zahl(section, key, def, 0, 1);
    }
    // Gives whole days since kBasis, or 0 for an empty or unreadable text, so 0 has to be treated
    // as "no date". The first format that yields a valid date wins, which makes the order of the
    // list matter. "25/04/2020", if the system formats do not take it, is refused by M/d/yyyy
    // because there is no month 25, and dd/MM/yyyy then reads 25 April.
    TDateTime datum(const QString &section, const char *key) const
    {
        const QString t = text(section, key).trimmed();
        if (t.isEmpty())
            return 0;
        // ISO first (what this program writes), then the forms older files carry from the
        // locale they were written in.
        QDate d = QDate::fromString(t, Qt::ISODate);
        const QLocale system = QLocale::system();
        for (const QString &format :
             {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
              system.dateFormat(QLocale::ShortFormat), system.dateFormat(QLocale::LongFormat),
              QStringLiteral("M/d/yyyy"), QStringLiteral("dd/MM/yyyy"),
              QStringLiteral("dd.MM.yy")}) {
            if (d.isValid())
                break;
            d = system.toDate(t, format);
            if (!d.isValid())
                d = QDate::fromString(t, format);
        }
        if (!d.isValid())
            return 0;
        // Two-digit years are parsed into the 1900s and those before 1950 are moved on a century:
        // "01.02.24" goes from 1924 to 2024, while "01.02.75" stays 1975. The check on the text
        // keeps a date with a written-out year, such as 01.02.1924, unchanged.
        if (format2DigitYear(t) && d.year() < 1950)
            d = d.addYears(100);
        return double(kBasis.daysTo(d));
    }
    // Gives the time as a fraction of a day: "08:30" is 30600000 ms of 86400000, about 0.354. Text
    // that fits no format gives 0, which cannot be told from midnight.
    TDateTime zeit(const QString &section, const char *key) const
    {
        const QString t = text(section, key).trimmed();
        for (const char *format : {"HH:mm:ss", "H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
            const QTime v = QTime::fromString(t, QLatin1String(format));
            if (v.isValid())
                return v.msecsSinceStartOfDay() / 86400000.0;
        }
        return 0;
    }

private:
    static bool format2DigitYear(const QString &t)
    {
        const int punkt = t.lastIndexOf(QLatin1Char('.'));
        return punkt > 0 && t.size() - punkt - 1 == 2;
    }
    const IniText &m_ini;
};

/** A range of the selection: its flag "<key>" and its bounds "<key>Von" and "<key>Bis". */
struct Bereich
{
    const char *key;
    int DrovanaExp::TRecEinstellungen::*flag;
    QString DrovanaExp::TRecEinstellungen::*von;
    QString DrovanaExp::TRecEinstellungen::*bis;
};

using R = DrovanaExp::TRecEinstellungen;
// Reading and writing both loop over this table, so a new range needs one row here and its three
// fields in the record. The name range is handled separately because its bounds consist of surname
// and first name.
const Bereich kBereiche[] = {
    {"KartenNr", &R::KartenNr, &R::KartenNrVon, &R::KartenNrBis},
    {"RegNr", &R::RegNr, &R::RegNrVon, &R::RegNrBis},
    {"VIN", &R::VIN, &R::VINVon, &R::VINBis},
    {"Matchcode", &R::Matchcode, &R::MatchcodeVon, &R::MatchcodeBis},
    {"FahrzeugNr", &R::FahrzeugNr, &R::FahrzeugNrVon, &R::FahrzeugNrBis},
};

// Returned by value: a pointer from constData() on the result is valid only until the end of the
// calling statement, which is enough for passing it straight into a read or write.
QByteArray schluessel(const char *key, const char *zusatz)
{
    return QByteArray(key) + zusatz;
}

// Writes the ISO form that Leser::datum tries first, independent of the system locale. The time of
// day is dropped. An unset date of 0 is written as 1899-12-30 and comes back as 0.
QString datumText(TDateTime d)
{
    return kBasis.addDays(qint64(std::floor(d))).toString(Qt::ISODate);
}

} // namespace

QString ExpEinstellungenDatei(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("DROVANA_EXP.INI"));
}

// Everything is collected in a local record and assigned to rec at the end, so no earlier value of
// rec survives, including those of fields that have no key in the file. The upper limits for
// Variante, Umfang, Modus, ModusZeitraum and Status match the text tables further down and have to
// grow with them.
void LeseEinstellungen(DrovanaExp::TRecEinstellungen &rec, const QString &datei, TDateTime heute)
{
    const IniText ini = IniText::Load(datei);
    const Leser l(ini);
    DrovanaExp::TRecEinstellungen r;
    r.Variante = l.zahl(kAllgemein, "Variante", 0, 0, ExportVariantCount - 1);
    r.Umfang = l.zahl(kAllgemein, "Umfang", 0, 0, 2);
    r.Modus = l.zahl(kAllgemein, "Modus", 0, 0, 2);
    r.ModusUhrzeit = l.zeit(kAllgemein, "ModusUhrzeit");
    r.ModusCountdown = l.zahl(kAllgemein, "ModusCountdown", 20, 0, 180);
    r.ModusStart = l.flag(kAllgemein, "ModusStart", 0);
    r.ModusClose = l.flag(kAllgemein, "ModusClose", 0);
    r.ModusZeitraum = l.zahl(kAllgemein, "ModusZeitraum", 0, 0, 2);
    r.ModusZeitraumAb = l.zahl(kAllgemein, "ModusZeitraumAb", 56, 0, 999);
    r.Standort = l.zahl(kExport, "Standort", 0, 0, 999999);
    r.Verzeichnis = l.text(kExport, "Verzeichnis");
    for (int i = 0; i < ExportVariantCount; ++i)
        r.Datei[i] = l.text(kExport, QStringLiteral("Datei_%1").arg(i).toLatin1().constData());
    r.Status = l.zahl(kExport, "Status", 0, 0, 4);
    r.Schaublatt = l.flag(kExport, "Schaublatt", 0);
    r.Option = l.flag(kExport, "Option", 0);
    r.DateiMandant = l.flag(kExport, "Mandant", 0);
    r.Sortierung = l.zahl(kAuswahl, "Sortierung", 0, 0, 99);
    r.Mandant = l.zahl(kAuswahl, "Mandant", 0, 0, 999999);
    r.Name = l.flag(kAuswahl, "Name", 0);
    r.NameVon = l.text(kAuswahl, "NameVon");
    r.VornameVon = l.text(kAuswahl, "VornameVon");
    r.NameBis = l.text(kAuswahl, "NameBis");
    r.VornameBis = l.text(kAuswahl, "VornameBis");
    for (const Bereich &b : kBereiche) {
        r.*b.flag = l.flag(kAuswahl, b.key, 0);
        r.*b.von = l.text(kAuswahl, schluessel(b.key, "Von").constData());
        r.*b.bis = l.text(kAuswahl, schluessel(b.key, "Bis").constData());
    }
    r.AuswahlDatum = l.flag(kAuswahl, "Datum", 0);
    r.DatumVon = l.datum(kAuswahl, "DatumVon");
    r.DatumBis = l.datum(kAuswahl, "DatumBis");
    r.Zeiten = l.zahl(kAuswahl, "Zeiten", 1, 0, 2);
    r.Beifahrer = l.flag(kAuswahl, "Beifahrer", 0);
    r.KMStandKartendaten = l.flag(kAuswahl, "KMStandKartendaten", 1);
    r.KMStandMassenspeicherdaten = l.flag(kAuswahl, "KMStandMassenspeicherdaten", 1);
    r.KMStandHerkunft = l.flag(kAuswahl, "KMStandHerkunft", 0);
    // These two do not come from the file: Konfiguriert starts out false after each read, and
    // Datum is the day passed in, without its time.
    r.Konfiguriert = false;
    r.Datum = std::floor(heute);
    rec = r;
}

// Starts from the file's present content and sets the known keys in it, rather than building a new
// INI from nothing. Konfiguriert and Datum are not written. Values go out unchecked; the ranges
// are applied on the next read, where a number outside them turns into its default.
bool SchreibeEinstellungen(const DrovanaExp::TRecEinstellungen &r, const QString &datei)
{
    IniText ini = IniText::Load(datei);
    SettingsWriter w(ini);
    w.Zahl(kAllgemein, "Variante", r.Variante);
    w.Zahl(kAllgemein, "Umfang", r.Umfang);
    w.Zahl(kAllgemein, "Modus", r.Modus);
    w.Text(kAllgemein, "ModusUhrzeit", UhrzeitText(r.ModusUhrzeit));
    w.Zahl(kAllgemein, "ModusCountdown", r.ModusCountdown);
    w.Zahl(kAllgemein, "ModusStart", r.ModusStart);
    w.Zahl(kAllgemein, "ModusClose", r.ModusClose);
    w.Zahl(kAllgemein, "ModusZeitraum", r.ModusZeitraum);
    w.Zahl(kAllgemein, "ModusZeitraumAb", r.ModusZeitraumAb);
    w.Zahl(kExport, "Standort", r.Standort);
    w.Text(kExport, "Verzeichnis", r.Verzeichnis);
    for (int i = 0; i < ExportVariantCount; ++i)
        ini.SetValue(kExport, QStringLiteral("Datei_%1").arg(i), r.Datei[i]);
    w.Zahl(kExport, "Status", r.Status);
    w.Zahl(kExport, "Schaublatt", r.Schaublatt);
    w.Zahl(kExport, "Option", r.Option);
    w.Zahl(kExport, "Mandant", r.DateiMandant);
    w.Zahl(kAuswahl, "Sortierung", r.Sortierung);
    w.Zahl(kAuswahl, "Mandant", r.Mandant);
    w.Zahl(kAuswahl, "Name", r.Name);
    w.Text(kAuswahl, "NameVon", r.NameVon);
    w.Text(kAuswahl, "VornameVon", r.VornameVon);
    w.Text(kAuswahl, "NameBis", r.NameBis);
    w.Text(kAuswahl, "VornameBis", r.VornameBis);
    for (const Bereich &b : kBereiche) {
        w.Zahl(kAuswahl, b.key, r.*b.flag);
        w.Text(kAuswahl, schluessel(b.key, "Von").constData(), r.*b.von);
        w.Text(kAuswahl, schluessel(b.key, "Bis").constData(), r.*b.bis);
    }
    w.Zahl(kAuswahl, "Datum", r.AuswahlDatum);
    w.Text(kAuswahl, "DatumVon", datumText(r.DatumVon));
    w.Text(kAuswahl, "DatumBis", datumText(r.DatumBis));
    w.Zahl(kAuswahl, "Zeiten", r.Zeiten);
    w.Zahl(kAuswahl, "Beifahrer", r.Beifahrer);
    w.Zahl(kAuswahl, "KMStandKartendaten", r.KMStandKartendaten);
    w.Zahl(kAuswahl, "KMStandMassenspeicherdaten", r.KMStandMassenspeicherdaten);
    w.Zahl(kAuswahl, "KMStandHerkunft", r.KMStandHerkunft);
    return ini.Save(datei, true);
}

// Gives start and end of the period, the start lying tage days before the end. Any art other than
// 1 or 2 gives {0, 0}, meaning no period. With art 2, tage 56 and a day in March 2024, the end
// falls on 29 February and the start on 4 January.
std::pair<TDateTime, TDateTime> BerechneZeitraum(int art, int tage, TDateTime heute)
{
    TDateTime bis = 0;
    if (art == 1) {
        bis = std::floor(heute);
    } else if (art == 2) {
        const QDate h = kBasis.addDays(qint64(std::floor(heute)));
        // Stepping back one day from the first of the month handles month lengths, leap years and
        // the change of year: any day in January leads to 31 December.
        const QDate letzter = QDate(h.year(), h.month(), 1).addDays(-1);
        // Adds 23:59:59.999, so the last day of the month is included up to its final millisecond.
        bis = double(kBasis.daysTo(letzter)) + (86400000.0 - 1.0) / 86400000.0;
    } else {
        return {0, 0};
    }
    return {bis - tage, bis};
}

QString ExportOrdnerName()
{
    // The folder the main program makes beside its settings file; names differ in case here.
    return QStringLiteral("Export");
}

QString VariantenName(int variante)
{
    // The index is checked against ExportVariantCount and not against the table's own length, so
    // each variant needs an entry here and in VariantenStandardDatei, in the same order.
    static const char *const namen[] = {"Tagesprotokoll Fahrer/Fahrzeug (csv-Format)",
                                        "Schaublätter",
                                        "Schaublätter/Sonstige Zeiten/Digitale Daten",
                                        "Zeiterfassungsdaten Tätigkeitsprotokoll (csv-Format)",
                                        "Fahrertätigkeiten nach Personalnummer (csv-Format)",
                                        "Tacho \"km\" (csv-Format)",
                                        "Tätigkeitsprotokoll Fahrer (csv-Format)"};
    return variante >= 0 && variante < ExportVariantCount ? QString::fromUtf8(namen[variante])
                                                          : QString();
}

QString VariantenStandardDatei(int variante)
{
    static const char *const dateien[] = {
        "drovana_exp.csv", "drovana_exp_sb.txt", "drovana_exp_dtc.txt", "DigTa2TC.csv",
        "drovana_exp.csv", "TachoKm.csv",        "drovana_exp_fk.csv"};
    return variante >= 0 && variante < ExportVariantCount ? QString::fromLatin1(dateien[variante])
                                                          : QString();
}

namespace {
// Gives an empty text for an index outside the table. n is passed by hand and has to equal the
// number of entries, or valid entries are hidden or memory beyond the table is read.
QString aus(const char *const *texte, int n, int i)
{
    return i >= 0 && i < n ? QString::fromUtf8(texte[i]) : QString();
}
} // namespace

QString UmfangText(int umfang)
{
    static const char *const t[] = {"Nur neue Datensätze", "Nur bereits exportierte Datensätze",
                                    "Neue und bereits exportierte Datensätze"};
    return aus(t, 3, umfang);
}

QString ExpModusText(int modus)
{
    static const char *const t[] = {"Manuell starten", "Automatisch starten", "Zeitgesteuert"};
    return aus(t, 3, modus);
}

QString ZeitraumText(int art)
{
    static const char *const t[] = {"ohne Zeitraum", "bis Tagesdatum",
                                    "bis Monatsletzter des Vormonats"};
    return aus(t, 3, art);
}

QString StatusText(int status)
{
    static const char *const t[] = {
        "dann ohne Nachfrage überschreiben (ersetzen)",
        "dann mit Nachfrage überschreiben (ersetzen) - nur bei manuellem Export -",
        "vor Export umbenennen", "neue Daten an vorhandene Datei anhängen",
        "keinen Export durchführen"};
    return aus(t, 5, status);
}

// Fills only empty file names, so names already chosen stay. For a program folder C:\Prog, variant
// 5 gets C:\Prog\Export\TachoKm.csv.
void SetzeStandardDatei(DrovanaExp::TRecEinstellungen &rec, const QString &programDir)
{
    const QString exportOrdner = AddBackslash(AddBackslash(programDir) + ExportOrdnerName());
    for (int v = 0; v < ExportVariantCount; ++v) {
        // Once the record is marked Konfiguriert, an empty name for variants 0 to 2 is left empty;
        // the later variants still get their default.
        if (!rec.Datei[v].isEmpty() || (v <= 2 && rec.Konfiguriert))
            continue;
        // Variant 3 keeps folder and file name apart: Datei holds the bare name and Verzeichnis
        // the folder. Filling the name therefore also replaces the directory rec held before.
        if (v == 3) {
            rec.Datei[v] = VariantenStandardDatei(v);
            rec.Verzeichnis = exportOrdner;
        } else {
            rec.Datei[v] = exportOrdner + VariantenStandardDatei(v);
        }
    }
}
