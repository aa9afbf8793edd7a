#include "un_ImpEinstellungen.h"

#include "ini_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QTime>

#include <cmath>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kImport = QStringLiteral("Import");

class Leser
{
public:
    explicit Leser(const IniText &ini) : m_ini(ini) {}

    QString text(const QString &section, const char *key, const QString &def = QString()) const
    {
        QString v;
        return m_ini.Value(section, QLatin1String(key), v) ? v : def;
    }
    int integer(const QString &section, const char *key, int def) const
    {
        bool ok = false;
        const int v = text(section, key).toInt(&ok);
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

QString zeitText(TDateTime zeit)
{
    const double teil = zeit - std::floor(zeit);
    const int sekunden = int(std::lround(teil * 86400)) % 86400;
    return QTime(0, 0).addSecs(sekunden).toString(QStringLiteral("HH:mm:ss"));
}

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
    r.ImportMandant = l.integer(kImport, "Mandant", r.ImportMandant);
    r.Index = l.integer(kImport, "Index", r.Index);
    r.NaechsterTermin = std::floor(heute);
    return r;
}

bool SpeichereImpEinstellungen(const QString &datei, const TRecImpEinstellungen &r)
{
    IniText ini = IniText::Load(datei);
    const auto zahl = [&ini](const QString &section, const char *key, int v) {
        ini.SetValue(section, QLatin1String(key), QString::number(v));
    };
    const auto text = [&ini](const QString &section, const char *key, const QString &v) {
        ini.SetValue(section, QLatin1String(key), v);
    };
    zahl(kAllgemein, "Mandant", r.Mandant);
    zahl(kAllgemein, "Variante", r.Variante);
    zahl(kAllgemein, "Schaublatt", r.Schaublatt);
    zahl(kAllgemein, "SchaublattBmp", r.SchaublattBmp);
    zahl(kAllgemein, "SonstigeZeiten", r.SonstigeZeiten);
    zahl(kAllgemein, "Fahrerkarten", r.Fahrerkarten);
    zahl(kAllgemein, "Massenspeicher", r.Massenspeicher);
    zahl(kAllgemein, "EditDigitaleDaten", r.EditDigitaleDaten);
    zahl(kAllgemein, "Modus", r.Modus);
    text(kAllgemein, "ModusUhrzeit", zeitText(r.ModusUhrzeit));
    zahl(kAllgemein, "ModusStart", r.ModusStart);
    zahl(kAllgemein, "ModusClose", r.ModusClose);
    text(kImport, "Verzeichnis", r.Verzeichnis);
    text(kImport, "Datei", r.Datei);
    text(kImport, "Datei_0", r.DateiVariante[0]);
    text(kImport, "Datei_1", r.DateiVariante[1]);
    text(kImport, "Datei_2", r.DateiVariante[2]);
    zahl(kImport, "Typ", r.Typ);
    zahl(kImport, "Status", r.Status);
    zahl(kImport, "Mandant", r.ImportMandant);
    zahl(kImport, "Index", r.Index);
    return ini.Save(datei);
}
