/*
 * Moves the import settings between the INI file and a TRecImpEinstellungen record. Loading parses
 * the file once and reads each key through Leser, which falls back to the value already in the
 * record. Saving loads the current text again, sets single keys in it and writes it back, so a key
 * added to one direction needs its counterpart in the other if it is to survive a restart.
 */
#include "un_ImpEinstellungen.h"

#include "ini_text.h"
#include "program_ini.h"
#include "tu_hlib.h"

#include <QDir>
#include <QTime>

#include <cmath>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kImport = QStringLiteral("Import");

// Typed reading over a loaded IniText. It keeps only a reference, so the IniText must outlive it.
class Leser
{
public:
    explicit Leser(const IniText &ini) : m_ini(ini) {}

    QString text(const QString &section, const char *key, const QString &def = QString()) const
    {
        // The default stands in for a key that is not found; a key found with an empty value gives
        // an empty text.
        QString v;
        return m_ini.Value(section, QLatin1String(key), v) ? v : def;
    }
    int integer(const QString &section, const char *key, int def) const
    {
        bool ok = false;
        const int v = text(section, key).toInt(&ok);
        // A missing key yields an empty text, which toInt refuses just like "12a", so both end in
        // the default.
        return ok ? v : def;
    }
    // Booleans are stored as integers: anything but 0 is true.
    bool boolean(const QString &section, const char *key, bool def) const
    {
        return integer(section, key, def ? 1 : 0) != 0;
    }
    TDateTime time(const QString &section, const char *key) const
    {
        const QString t = text(section, key);
        // "6:30:00" fits the first format and "6:30" the second; both give 23400000 / 86400000 =
        // 0.2708. Text that fits neither, or a missing key, gives 0, which is midnight.
        for (const char *format : {"H:mm:ss", "H:mm"}) {
            const QTime v = QTime::fromString(t, QLatin1String(format));
            if (v.isValid())
                return v.msecsSinceStartOfDay() / 86400000.0;
        }
        return 0;
    }

private:
    const IniText &m_ini;
};

} // namespace

QString ImpEinstellungenDatei(const QString &programmOrdner)
{
    return QDir(programmOrdner).filePath(QStringLiteral("DROVANA_IMP.INI"));
}

TRecImpEinstellungen LadeImpEinstellungen(const QString &datei, TDateTime heute)
{
    const IniText ini = IniText::Load(datei);
    const Leser l(ini);
    TRecImpEinstellungen r;
    // The record's own initial values serve as defaults, so a default is changed in the struct and
    // not here.
    r.Mandant = l.integer(kAllgemein, "Mandant", r.Mandant);
    r.Variante = l.integer(kAllgemein, "Variante", r.Variante);
    r.Mandanten = l.boolean(kAllgemein, "Mandanten", r.Mandanten);
    r.Fahrer = l.boolean(kAllgemein, "Fahrer", r.Fahrer);
    r.Fahrzeug = l.boolean(kAllgemein, "Fahrzeug", r.Fahrzeug);
    r.Whitelist = l.boolean(kAllgemein, "Whitelist", r.Whitelist);
    r.Schaublatt = l.boolean(kAllgemein, "Schaublatt", r.Schaublatt);
    r.SchaublattBmp = l.boolean(kAllgemein, "SchaublattBmp", r.SchaublattBmp);
    r.SonstigeZeiten = l.boolean(kAllgemein, "SonstigeZeiten", r.SonstigeZeiten);
    r.Fahrerkarten = l.boolean(kAllgemein, "Fahrerkarten", r.Fahrerkarten);
    r.Massenspeicher = l.boolean(kAllgemein, "Massenspeicher", r.Massenspeicher);
    r.EditDigitaleDaten = l.boolean(kAllgemein, "EditDigitaleDaten", r.EditDigitaleDaten);
    r.Modus = l.integer(kAllgemein, "Modus", r.Modus);
    r.ModusUhrzeit = l.time(kAllgemein, "ModusUhrzeit");
    r.ModusStart = l.integer(kAllgemein, "ModusStart", r.ModusStart);
    r.ModusClose = l.integer(kAllgemein, "ModusClose", r.ModusClose);
    r.Verzeichnis = l.text(kImport, "Verzeichnis");
    r.Datei = l.text(kImport, "Datei");
    r.DateiVariante = {l.text(kImport, "Datei_0"), l.text(kImport, "Datei_1"),
                       l.text(kImport, "Datei_2")};
    r.Typ = l.integer(kImport, "Typ", r.Typ);
    r.Status = l.integer(kImport, "Status", r.Status);
    // The key "Mandant" exists in both sections; this one is the chosen tenant, the one in
    // "Allgemein" the rule for finding it.
    r.ImportMandant = l.integer(kImport, "Mandant", r.ImportMandant);
    r.Index = l.integer(kImport, "Index", r.Index);
    // The time of day is cut off: 45000.75 becomes 45000.
    r.NaechsterTermin = std::floor(heute);
    return r;
}

bool SpeichereImpEinstellungen(const QString &datei, const TRecImpEinstellungen &r)
{
    IniText ini = IniText::Load(datei);
    SettingsWriter w(ini);
    // Mandanten, Fahrer, Fahrzeug and Whitelist are read by LadeImpEinstellungen but not written
    // here, so values entered in the file by hand stay.
    w.Zahl(kAllgemein, "Mandant", r.Mandant);
    w.Zahl(kAllgemein, "Variante", r.Variante);
    w.Zahl(kAllgemein, "Schaublatt", r.Schaublatt);
    w.Zahl(kAllgemein, "SchaublattBmp", r.SchaublattBmp);
    w.Zahl(kAllgemein, "SonstigeZeiten", r.SonstigeZeiten);
    w.Zahl(kAllgemein, "Fahrerkarten", r.Fahrerkarten);
    w.Zahl(kAllgemein, "Massenspeicher", r.Massenspeicher);
    w.Zahl(kAllgemein, "EditDigitaleDaten", r.EditDigitaleDaten);
    w.Zahl(kAllgemein, "Modus", r.Modus);
    // The text has to fit one of the two formats Leser::time accepts, or the next load falls back
    // to midnight.
    w.Text(kAllgemein, "ModusUhrzeit", UhrzeitText(r.ModusUhrzeit));
    w.Zahl(kAllgemein, "ModusStart", r.ModusStart);
    w.Zahl(kAllgemein, "ModusClose", r.ModusClose);
    w.Text(kImport, "Verzeichnis", r.Verzeichnis);
    w.Text(kImport, "Datei", r.Datei);
    w.Text(kImport, "Datei_0", r.DateiVariante[0]);
    w.Text(kImport, "Datei_1", r.DateiVariante[1]);
    w.Text(kImport, "Datei_2", r.DateiVariante[2]);
    w.Zahl(kImport, "Typ", r.Typ);
    w.Zahl(kImport, "Status", r.Status);
    w.Zahl(kImport, "Mandant", r.ImportMandant);
    w.Zahl(kImport, "Index", r.Index);
    return ini.Save(datei);
}
