#include "un_ArchivHilfen.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "Tu_AbsBasis.h"
#include "VersionInfo.h"
#include "archive_texts_p.h"
#include "maintenance_marker.h"
#include "private_files.h"
#include "settings_file.h"
#include "stop_step.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_DTGKarte.h"
#include "upDTCORepair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTextStream>
#include <QUuid>

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

using ArchivTexte::Text;

namespace {

/** The number of `anzahl` digits at `pos`; -1 when the text holds anything else there. */
int Ziffern(const QString &text, qsizetype pos, int anzahl)
{
    if (pos < 0 || pos + anzahl > text.size())
        return -1;
    int wert = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QChar c = text.at(pos + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        wert = wert * 10 + (c.unicode() - u'0');
    }
    return wert;
}

double Datum(int jahr, int monat, int tag)
{
    bool ok = false;
    const double d = EncodeDateTime(jahr, monat, tag, 0, 0, 0, 0, &ok);
    return ok ? d : -1;
}

double Zeit(int stunde, int minute, int sekunde)
{
    if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59)
        return -1;
    return (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

} // namespace

double GetDateiDatumAusName(const QString &name)
{
    const QString n = QFileInfo(name).fileName().toUpper();
    qsizetype p = n.indexOf(QLatin1String("C_"));
    qsizetype start = -1;
    if (p >= 0) {
        start = p + 2;
    } else {
        p = n.indexOf(QLatin1String("CR_"));
        if (p >= 0)
            start = p + 3;
    }
    double datum = -1, zeit = -1;
    if (start >= 0) {
        const int j = Ziffern(n, start, 4), m = Ziffern(n, start + 4, 2),
                  t = Ziffern(n, start + 6, 2);
        if (j >= 0 && m >= 0 && t >= 0)
            datum = Datum(j, m, t);
        const int h = Ziffern(n, start + 9, 2), mi = Ziffern(n, start + 11, 2);
        const int s = Ziffern(n, start + 13, 2);
        if (h >= 0 && mi >= 0)
            zeit = Zeit(h, mi, s < 0 ? 0 : s);
    } else {
        const qsizetype q = n.indexOf(QLatin1Char('.'));
        if (q >= 19) {
            const int j = Ziffern(n, q - 19, 4), m = Ziffern(n, q - 14, 2),
                      t = Ziffern(n, q - 11, 2);
            if (j >= 0 && m >= 0 && t >= 0)
                datum = Datum(j, m, t);
            const int h = Ziffern(n, q - 8, 2), mi = Ziffern(n, q - 5, 2), s = Ziffern(n, q - 2, 2);
            if (h >= 0 && mi >= 0 && s >= 0)
                zeit = Zeit(h, mi, s);
        }
    }
    if (datum < 0 || zeit < 0)
        return 0;
    return datum + zeit;
}

QString FuegeVorEndungEin(const QString &datei, const QString &suffix)
{
    if (datei.contains(suffix))
        return datei;
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    const qsizetype trenner = datei.lastIndexOf(QLatin1Char('/'));
    if (punkt < 0 || punkt < trenner)
        return datei + suffix;
    return datei.left(punkt) + suffix + datei.mid(punkt);
}

void ArchivHooksEinrichten()
{
    TObjDTGKarte::SetPfadAufloesung([](const QString &pfad) { return ExpandArchivPfad(pfad); });
    TObjDTGKarte::SetNamenszeit([](const QString &name) { return GetDateiDatumAusName(name); });
}

// ---------------------------------------------------------------------------------------------
namespace {

struct THerkunft
{
    const char *lang;
    const char *kurz;
};

const THerkunft Herkuenfte[] = {
    {"Unbekannte Datenherkunft", "n/a"},
    {"Schaublatt FMS1300-45/46", "SB-FMS"},
    {"Schaublatt Scanner", "SB-Sca"},
    {"Kartendaten vom Kartenleser", "CR"},
    {"Kartendaten von einer Datei vom Kartenleser", "CR-Datei"},
    {"Kartendaten aus der Fahrzeugeinheit", "C"},
    {"Kartendaten von einer Datei aus der Fahrzeugeinheit", "C-Datei"},
    {"Fahrzeugdaten aus der Fahrzeugeinheit", "M"},
    {"Fahrzeugdaten von einer Datei aus der Fahrzeugeinheit", "M-Datei"},
    {"Manuelle Daten ", "Manuell"},
    {"Formverstöße manuell", "FormVS"},
    {"Tagesausdruck einer Fahrerkarte/Fahrzeugeinheit", "Ausdruck"},
    {"Fahrzeugdaten von einer S-Datei aus der Fahrzeugeinheit", "S-Datei"},
    {"GPS-Daten", "GPS-Daten"},
};

const THerkunft &Herkunft(int h)
{
    return h >= 0 && h < int(std::size(Herkuenfte)) ? Herkuenfte[h] : Herkuenfte[0];
}

QString Stempel(double zeit, bool mitZeit)
{
    if (zeit == 0)
        zeit = Now();
    const QString s = DateTimeToStampStr(zeit); // yyyymmddhhnnss
    return mitZeit ? s.left(8) + QLatin1Char('_') + s.mid(8, 6) : s.left(8);
}

/** Volumes of the system: removable when the device looks like a stick or card. */
class TSystemLaufwerke final : public TLaufwerksliste
{
public:
    std::vector<TLaufwerk> Laufwerke() const override
    {
        std::vector<TLaufwerk> out;
        for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
            if (!v.isValid() || !v.isReady())
                continue;
            const QString root = v.rootPath();
            const QByteArray typ = v.fileSystemType().toLower();
            const bool wechselbar = root.startsWith(QLatin1String("/media/")) ||
                                    root.startsWith(QLatin1String("/run/media/")) ||
                                    typ == "vfat" || typ == "exfat" || typ == "msdos";
            out.push_back({root, v.name(), wechselbar});
        }
        return out;
    }
};

QMutex laufwerkeMutex;
std::shared_ptr<const TLaufwerksliste> &LaufwerkslisteSlot()
{
    static std::shared_ptr<const TLaufwerksliste> slot;
    return slot;
}

/** The sub-folder of a root, matched in any case (download devices write any case). */
QString Unterordner(const QString &root, const QString &pfad)
{
    QString aktuell = AddBackslash(root);
    for (const QString &teil : pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QDir dir(aktuell);
        QString gefunden;
        for (const QString &e : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (e.compare(teil, Qt::CaseInsensitive) == 0) {
                gefunden = e;
                break;
            }
        }
        if (gefunden.isEmpty())
            return QString();
        aktuell = AddBackslash(aktuell + gefunden);
    }
    return aktuell;
}

bool DateiImWurzel(const QString &root, const QString &name)
{
    const QDir dir(root);
    for (const QString &e : dir.entryList(QDir::Files | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString GetHerkunftText(int herkunft)
{
    return Text(Herkunft(herkunft).lang);
}

QString GetHerkunftKurztext(int herkunft)
{
    return Text(Herkunft(herkunft).kurz);
}

QString FormatTausender(qint64 wert, bool km, int breite)
{
    QString ziffern = QString::number(wert < 0 ? -wert : wert);
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, QLatin1Char(' '));
    if (wert < 0)
        ziffern.prepend(QLatin1Char('-'));
    QString out = ziffern.rightJustified(breite, QLatin1Char(' '), true);
    if (km)
        out += QLatin1Char(' ') + Text("km");
    return out;
}

QString FormatDauerText(const QString &format, double dauer)
{
    return FormatDurationHM(format, dauer);
}

QString VerbindeText(const QString &a, const QString &b)
{
    return b.isEmpty() ? a : a + QStringLiteral(", ") + b;
}

QString BuildOderBedingung(const QString &feld, const QString &wertliste, QVariantList &werte,
                           const QString &praefix)
{
    QStringList teile;
    for (const QString &wert : wertliste.split(QLatin1Char(';'))) {
        if (wert.isEmpty())
            continue;
        teile << QStringLiteral("(%1 = :%2%3) ").arg(feld, praefix).arg(werte.size());
        werte << wert;
    }
    return QLatin1Char(' ') + teile.join(QStringLiteral("or "));
}

QString GetDatenarchivVerzeichnis()
{
    return AddBackslash(ProgramDataDir() + QStringLiteral("Datenarchiv"));
}

QString GetTempVerzeichnis(const QString &benutzer)
{
    // The user name comes from the login; cleaned, it can name no other folder.
    QString name = BereinigeDateiname(
        QString(benutzer).replace(QLatin1Char('/'), QLatin1Char('\\')), QStringLiteral("-"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return AddBackslash(ProgramDataDir() + QStringLiteral("temp/") + name);
}

QString GetEMailVerzeichnis(const QString &benutzer)
{
    return GetTempVerzeichnis(benutzer) + QStringLiteral("EMail");
}

QString GetRepairedFilesVerzeichnis(const QString &benutzer)
{
    return GetTempVerzeichnis(benutzer) + QStringLiteral("RepairedFiles");
}

QString GetSignatureErrorFilesVerzeichnis(const QString &benutzer)
{
    return GetTempVerzeichnis(benutzer) + QStringLiteral("SignatureErrorFiles");
}

QString GetBackupDir()
{
    return AddBackslash(ProgramDataDir() + QStringLiteral("backup"));
}

QString GetBackupZipName(const QString &verzeichnis, double zeit)
{
    return AddBackslash(verzeichnis) + QStringLiteral("DROVANA_") + Stempel(zeit, true) +
           QStringLiteral(".zip");
}

QString GetMandantBackupZipName(int mandant, double zeit, double datum)
{
    return GetBackupDir() +
           QStringLiteral("DROVANA_M%1_%2_%3.zip")
               .arg(mandant, 4, 10, QLatin1Char('0'))
               .arg(Stempel(datum == 0 ? zeit : datum, false), Stempel(zeit, true));
}

int ZaehleDateien(const QString &verzeichnis, const QString &maske, QString &letzte)
{
    // The directory itself, not a listing sorted into a list: an archive holds tens of
    // thousands of files. Masks match in any case of letters, as on the system the archive
    // folders come from ("*.HVC" counts "x.hvc").
    QString ordner = verzeichnis;
    while (ordner.size() > 1 && ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    DIR *d = ::opendir(QFile::encodeName(ordner).constData());
    if (!d)
        return 0;
    const QByteArray muster = QFile::encodeName(maske);
    int anzahl = 0;
    QByteArray letzter;
    while (const dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (::fnmatch(muster.constData(), n, FNM_CASEFOLD) != 0)
            continue;
        ++anzahl;
        letzter = QByteArray(n);
    }
    ::closedir(d);
    if (anzahl > 0)
        letzte = QFile::decodeName(letzter);
    return anzahl;
}

bool IstKeinArchivVerzeichnis(THvbConnection *connection, const QString &verzeichnis)
{
    const QString gesucht = AddBackslash(verzeichnis).toUpper();
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("SELECT Mandant, ArchivVerzeichnis FROM MANDANT"));
    if (!q.Open())
        return true;
    for (; !q.Eof(); q.Next()) {
        QString dir = q.FieldByName(QStringLiteral("ArchivVerzeichnis")).AsString().trimmed();
        if (dir.isEmpty())
            dir =
                GetStandardArchivVerzeichnis(q.FieldByName(QStringLiteral("Mandant")).AsInteger());
        const QString archiv = AddBackslash(ExpandArchivPfad(dir)).toUpper();
        if (archiv == gesucht || archiv.contains(gesucht))
            return false;
    }
    return true;
}

QString GetDBWartungLogName(const QString &datenbankdatei)
{
    const QFileInfo info(datenbankdatei);
    return AddBackslash(info.path()) + info.completeBaseName() + QStringLiteral(".Backup");
}

bool CreateDBWartungLog(const QString &datenbankdatei, const QString &operation)
{
    // Written in every language: the marker keeps the other programs from starting, whatever
    // language the program that runs the maintenance speaks.
    const QString name = GetDBWartungLogName(datenbankdatei);
    WriteDebug(QStringLiteral("DBWartungLog: ") + name, 1);
    WriteDebug(QStringLiteral("DBWartungLog: ") + operation, 1);
    // The first line is the operation word the programs read; the second names this machine,
    // process and start, so that a start can tell the marker of a killed operation. Written
    // whole or not at all: a marker cut short by a kill would lock without telling whose it is.
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray inhalt = operation.toUtf8() + '\n' + maintenanceMarkerOriginLine() + '\n';
    if (f.write(inhalt) != inhalt.size() || !f.commit())
        return false;
    StopAtStep("maintenance-marker-written");
    return true;
}

bool DeleteDBWartungLog(const QString &datenbankdatei)
{
    const QString name = GetDBWartungLogName(datenbankdatei);
    if (!QFileInfo::exists(name))
        return true;
    WriteDebug(QStringLiteral("DBWartungLog: ") + name, 1);
    const bool ok = QFile::remove(name);
    WriteDebug(ok ? QStringLiteral("DBWartungLog gelöscht.")
                  : QStringLiteral("DBWartungLog NICHT GELÖSCHT"),
               1);
    return ok;
}

QString readDbMaintenanceLog(const QString &datenbankdatei)
{
    QFile f(GetDBWartungLogName(datenbankdatei));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

void SetLaufwerksliste(std::shared_ptr<const TLaufwerksliste> liste)
{
    QMutexLocker lock(&laufwerkeMutex);
    LaufwerkslisteSlot() = std::move(liste);
}

QString GetLaufwerksname(QChar laufwerk)
{
    Q_UNUSED(laufwerk)
    return QString();
}

bool FindeDownloadKey(QString &verzeichnis, int modus)
{
    std::shared_ptr<const TLaufwerksliste> liste;
    {
        QMutexLocker lock(&laufwerkeMutex);
        liste = LaufwerkslisteSlot();
    }
    if (!liste)
        liste = std::make_shared<TSystemLaufwerke>();
    std::vector<TLaufwerk> laufwerke = liste->Laufwerke();
    std::sort(laufwerke.begin(), laufwerke.end(),
              [](const TLaufwerk &a, const TLaufwerk &b) { return a.Wurzel < b.Wurzel; });
    for (const TLaufwerk &lw : laufwerke) {
        if (!lw.Wechselbar)
            continue;
        const QString label = QStringLiteral("[%1]").arg(lw.Label).toUpper();
        QString gefunden;
        if (label == QLatin1String("[DOWNLOADKEY]") || label == QLatin1String("[TACHODRIVE]") ||
            label == QLatin1String("[TIS-COMPACT]")) {
            gefunden = Unterordner(lw.Wurzel, QStringLiteral("download"));
        } else if (label == QLatin1String("[OPTAC]")) {
            gefunden = AddBackslash(lw.Wurzel);
        } else if (label == QLatin1String("[DIGIDOWN]")) {
            const QString karte = Unterordner(lw.Wurzel, QStringLiteral("DIGIDOWN/CARD"));
            const QString fe = Unterordner(lw.Wurzel, QStringLiteral("DIGIDOWN/VU"));
            if (modus == 0)
                gefunden = !karte.isEmpty() ? karte
                           : !fe.isEmpty()  ? fe
                                            : Unterordner(lw.Wurzel, QStringLiteral("DIGIDOWN"));
            else if (modus == 1)
                gefunden = karte;
            else if (modus == 2)
                gefunden = fe;
            if (gefunden.isEmpty())
                continue; // a drive without the requested folder does not count
        } else if (label == QLatin1String("[]")) {
            if (!DateiImWurzel(lw.Wurzel, QStringLiteral("DSEXPORT.TXT")))
                continue;
            gefunden = Unterordner(lw.Wurzel, QStringLiteral("DSCollect"));
        } else {
            continue;
        }
        // The first matching drive wins, also when its folder is missing.
        if (!gefunden.isEmpty() && QFileInfo(gefunden).isDir()) {
            verzeichnis = AddBackslash(gefunden);
            return true;
        }
        return false;
    }
    return false;
}

bool BelegeAutoImport(THvbConnection *connection, int &id, const QString &station)
{
    const QString schluessel = QStringLiteral("AUTOIMPORT.AKTIV");
    const double jetzt = Now();
    const double grenze = jetzt - 1.0 / 24.0;
    // One statement decides: the claim moves to this station only when it is stale or already
    // this station's. Two stations can never both see "changed one row".
    THvbQuery update;
    update.SetConnection(connection);
    update.SetSQL(QStringLiteral(
        "UPDATE EINSTELLUNGEN SET Wert_Datum = :Jetzt, Wert_Char = :Station, Wert_Int = :Id "
        "WHERE Mandant = 0 AND Schluessel = :Schluessel AND "
        "(Wert_Datum IS NULL OR Wert_Datum < :Grenze OR (Wert_Int = :Id2 AND Wert_Char = "
        ":Station2))"));
    update.ParamByName(QStringLiteral("Jetzt")).SetAsDateTime(jetzt);
    update.ParamByName(QStringLiteral("Station")).SetAsString(station);
    update.ParamByName(QStringLiteral("Id")).SetAsInteger(id);
    update.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
    update.ParamByName(QStringLiteral("Grenze")).SetAsDateTime(grenze);
    update.ParamByName(QStringLiteral("Id2")).SetAsInteger(id);
    update.ParamByName(QStringLiteral("Station2")).SetAsString(station);
    if (update.ExecSQL() && update.RowsAffected() == 1)
        return true;

    // No row changed: either there is no claim yet (insert it; the unique key on tenant and key
    // lets only one of two inserting stations through) or another station holds it.
    const auto lese = [&](int &wertInt, QString &wertChar) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("SELECT Wert_Int, Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 "
                                "AND Schluessel = :Schluessel"));
        q.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
        if (!q.Open() || q.Eof())
            return false;
        wertInt = q.FieldByName(QStringLiteral("Wert_Int")).AsInteger();
        wertChar = q.FieldByName(QStringLiteral("Wert_Char")).AsString().trimmed();
        return true;
    };
    int wertInt = 0;
    QString wertChar;
    if (!lese(wertInt, wertChar)) {
        tuSatzID satzID(connection);
        int neu = 0;
        QString fehler;
        if (satzID.GetNextID(QStringLiteral("EINSTELLUNGEN"), neu, fehler)) {
            THvbQuery insert;
            insert.SetConnection(connection);
            insert.SetSQL(QStringLiteral(
                "INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char, Wert_Int, "
                "Wert_Bool, Wert_Datum, Wert_Zahl) VALUES (:NeueID, 0, :Schluessel, :Station, "
                ":Kennung, 0, "
                ":Jetzt, 0)"));
            insert.ParamByName(QStringLiteral("NeueID")).SetAsInteger(neu);
            insert.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
            insert.ParamByName(QStringLiteral("Station")).SetAsString(station);
            insert.ParamByName(QStringLiteral("Kennung")).SetAsInteger(id);
            insert.ParamByName(QStringLiteral("Jetzt")).SetAsDateTime(jetzt);
            if (insert.ExecSQL())
                return true;
        }
        if (!lese(wertInt, wertChar))
            return false;
    }
    // A claim renewed within the same second leaves the row unchanged (no row "changed").
    if (wertInt == id && wertChar == station)
        return true;
    id = wertInt;
    return false;
}

void GibAutoImportFrei(THvbConnection *connection, const QString &station)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(
        QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE Mandant = 0 AND Schluessel = :Schluessel"));
    q.ParamByName(QStringLiteral("Schluessel")).SetAsString(QStringLiteral("AUTOIMPORT.AKTIV"));
    if (q.ExecSQL())
        return;
    tuLogbuch log(connection);
    log.Benutzer = station;
    log.Bereich = QStringLiteral("TRANSFER");
    log.Stufe = 30;
    log.Meldung = q.LastErrorText();
    log.InsertMeldung();
}

int GetLandIndex(const QString &code)
{
    static const char *const laender[] = {"826", "250", "528", "203", "616",
                                          "348", "792", "442", "208"};
    if (code.isEmpty())
        return 0;
    for (int i = 0; i < int(std::size(laender)); ++i)
        if (code == QLatin1String(laender[i]))
            return i + 1;
    return -1;
}

bool IsErweitertesSystem()
{
    return IsErweitertesSystemLand(GetLanguageCode());
}

void FillComboAusTabelle(QStringList &combo, const QString &feld, const QString &tabelle,
                         int mandant, THvbConnection *connection)
{
    combo.clear();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(feld).hasMatch() || !name.match(tabelle).hasMatch())
        return;
    THvbQuery q;
    q.SetConnection(connection ? connection
                               : THvbConnection::FindConnection(QStringLiteral("dbHVABS")));
    q.SetSQL(QStringLiteral("Select ") + feld + QStringLiteral(" from ") + tabelle +
             QStringLiteral(" where Mandant = :Mandant group by ") + feld +
             QStringLiteral(" order by ") + feld);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.Open())
        return;
    for (; !q.Eof(); q.Next()) {
        const QString wert = q.FieldByName(feld).AsString();
        if (!wert.isEmpty())
            combo << wert;
    }
}

bool IsErweitertesSystemLand(const QString &code)
{
    static const char *const laender[] = {"348", "203", "826", "250", "792", "208"};
    if (code.isEmpty())
        return true;
    return std::any_of(std::begin(laender), std::end(laender),
                       [&](const char *l) { return code == QLatin1String(l); });
}

bool SpracheVorhanden(const QString &code)
{
    if (code.isEmpty())
        return true;
    const QString dir =
        AddBackslash(GetProgramDir()) + QStringLiteral("lng/") + code + QLatin1Char('/');
    return QFileInfo(dir).isDir() &&
           QFileInfo::exists(dir + QStringLiteral("Form") + code + QStringLiteral(".lng")) &&
           QFileInfo::exists(dir + QStringLiteral("Text") + code + QStringLiteral(".lng"));
}

bool IsSprachkombinationGueltig(const QString &code, const QString &land)
{
    if (land == QLatin1String("442"))
        return code.mid(2, 3) == QLatin1String("672");
    return true;
}

QString GetFirebirdVerzeichnis(int art)
{
    Q_UNUSED(art)
    return QString();
}

QString GetFirebirdClientVersion()
{
    return QString();
}

QString GetDateiVersion(const QString &verzeichnis, const QString &datei)
{
    const THVersionInfo info = GetVersionInfo(AddBackslash(verzeichnis) + datei);
    return info.FileVersion.trimmed();
}

QByteArray GetDTCODateiStream(const THvbQuery &query)
{
    return query.FieldByName(QStringLiteral("DTCODatei")).AsBytes();
}

QString ExportDTCODateiTemp(const QString &benutzer, const QString &standard,
                            const THvbQuery &query)
{
    const QByteArray daten = GetDTCODateiStream(query);
    if (daten.isEmpty())
        return standard;
    const QString roh = query.FieldByName(QStringLiteral("Dateiname")).AsString().trimmed();
    // Only a bare file name: a name with a folder or ".." could write outside the folder.
    if (roh.contains(QLatin1Char('/')) || roh.contains(QLatin1Char('\\')) ||
        roh.contains(QLatin1String("..")))
        return standard;
    const QString name = BereinigeDateiname(roh, QStringLiteral("-"));
    if (name.isEmpty() || name == QLatin1String("."))
        return standard;
    const QString dir = GetTempVerzeichnis(benutzer);
    if (!DirExists(dir) && ForceDir(dir) != 0)
        return standard;
    const QString pfad = dir + name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(daten) != daten.size())
        return standard;
    f.close();
    return QFileInfo::exists(pfad) ? pfad : standard;
}

double UTCToLocalWenn(bool umrechnen, double zeit)
{
    return umrechnen ? UTCToLocalTimeChecked(zeit) : zeit;
}

void GetNibbles(std::uint8_t wert, std::uint8_t &low, std::uint8_t &high)
{
    low = wert & 0x0F;
    high = wert >> 4;
}

void TObjTag::Dateieintrag(const TRecTagesdaten &rec, Slot slot, bool zaehlen)
{
    if (!rec.Dateiname.isEmpty()) {
        const QString text = QString::number(rec.Herkunft) + QLatin1Char('~') +
                             AddBackslash(ExpandArchivPfad(rec.Dateipfad)) + rec.Dateiname;
        if (!Dateiliste.split(QLatin1Char('|')).contains(text)) {
            Dateiliste += text + QLatin1Char('|');
            if (zaehlen)
                ++AnzahlDateien;
        }
    }
    Slots[slot].Vorhanden = true;
}

void TObjTag::AddTagesdaten(const TRecTagesdaten &rec)
{
    const int art = rec.Satzart;
    if (art == 100)
        Dateieintrag(rec, SlotFahrzeug, true);
    else if (art == 110)
        Dateieintrag(rec, SlotSchaublatt, true);
    else if (art == 120)
        Dateieintrag(rec, SlotFahrzeug, false);
    else if (art == 200)
        Dateieintrag(rec, SlotKarteFE, true);
    else if (art == 210)
        Dateieintrag(rec, SlotKarteImFE, true);
    else if (art == 300)
        Dateieintrag(rec, SlotKarteLeser, true);
    else if (art == 400)
        Dateieintrag(rec, SlotSonstigeZeiten, true);
    else if (art >= 500 && art <= 699) {
        TRecTagSlot &s = Slots[art < 600 ? SlotGPS : SlotD8];
        s.Vorhanden = true;
        s.ID = rec.Herkunft;
    } else if (art == 700) {
        Slots[SlotManuell].Vorhanden = true;
        Slots[SlotManuell].ID = rec.Herkunft;
    } else if (art == 1000) {
        TRecTagSlot &s = Slots[SlotSchaublatt];
        s.Vorhanden = true;
        s.Text1 += QString::number(rec.Herkunft) + QLatin1Char('~') +
                   DateTimeToStampStr(rec.Beginn) + QLatin1Char('~') +
                   DateTimeToStampStr(rec.Ende) + QLatin1Char('|');
    }
    if (m_erster) {
        Beginn = rec.Beginn;
        Ende = rec.Ende;
        m_erster = false;
    } else {
        Beginn = std::min(Beginn, rec.Beginn);
        Ende = std::max(Ende, rec.Ende);
    }
    IstSDatei = art == 120;
}

std::uint32_t TObjTag::GetFarbe() const
{
    if (Slots[SlotFahrzeug].Vorhanden)
        return AnzahlDateien > 1 ? 0x008000 : 0xFFFF00;
    const int karten = (Slots[SlotKarteFE].Vorhanden ? 1 : 0) +
                       (Slots[SlotKarteImFE].Vorhanden ? 2 : 0) +
                       (Slots[SlotKarteLeser].Vorhanden ? 4 : 0);
    switch (karten) {
    case 1:
        return 0xFFFF00;
    case 2:
        return 0x008080;
    case 4:
        return 0x808000;
    case 3:
    case 5:
    case 6:
    case 7:
        return 0x008000;
    default:
        break;
    }
    if (Slots[SlotSonstigeZeiten].Vorhanden)
        return 0x00FFFF;
    if (Slots[SlotSchaublatt].Vorhanden)
        return 0x808080;
    return 0xE6E6E6;
}

namespace {

/** Copies a file in blocks of 1024 bytes; a partial copy is removed. */
bool KopiereDatei(const QString &quelle, const QString &ziel)
{
    QFile ein(quelle);
    QFile aus(ziel);
    if (!ein.open(QIODevice::ReadOnly))
        return false;
    // A new file, for its owner alone: the copy of a download.
    if (QFileInfo::exists(ziel) || !OpenPrivate(aus, QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char puffer[1024];
    bool ok = true;
    for (;;) {
        const qint64 n = ein.read(puffer, sizeof puffer);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (aus.write(puffer, n) != n) {
            ok = false;
            break;
        }
    }
    ok = aus.flush() && ok;
    aus.close();
    if (!ok)
        aus.remove();
    return ok;
}

/** A name beside `ziel` that no file has yet: where a new version is written first. */
QString NeuerName(const QString &ziel)
{
    const QFileInfo info(ziel);
    return info.dir().filePath(
        QStringLiteral(".%1.%2").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

/** Puts the file `neu` in the place of `ziel`, replacing what was there; false leaves both. */
bool Ersetze(const QString &neu, const QString &ziel)
{
    std::error_code fehler;
    std::filesystem::rename(QFile::encodeName(neu).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehler);
    return !fehler;
}

} // namespace

bool RepairDTCODatei(const QString &benutzer, int art, QString &datei)
{
    const QString rep = FuegeVorEndungEin(datei, QStringLiteral("_REP"));
    const QString dmp = FuegeVorEndungEin(datei, QStringLiteral("_DMP"));
    {
        TDTCORepair pruefung;
        if (pruefung.GetFileKind(datei) != art)
            return false;
    }
    // The repair writes into new files first: only a repair that succeeded replaces the
    // repaired file and the dump of an earlier one, a failed one leaves them as they were.
    const QString neuRep = NeuerName(rep);
    const QString neuDmp = NeuerName(dmp);
    TDTCORepair repair;
    const bool repariert = repair.Repair(datei, neuRep, neuDmp);
    if (!repariert || !Ersetze(neuRep, rep)) {
        QFile::remove(neuRep);
        QFile::remove(neuDmp);
        return false;
    }
    if (!Ersetze(neuDmp, dmp))
        QFile::remove(neuDmp);
    const QString ablage = GetRepairedFilesVerzeichnis(benutzer);
    MakePrivateWorkFolder(ablage);
    const QString kopie = AddBackslash(ablage) + QFileInfo(datei).fileName();
    // The folder of repaired files keeps a copy of the damaged file (the copy of an earlier
    // repair of that name is replaced); the user's original stays where it was, untouched:
    // reading a file never takes it away.
    const QString neueKopie = NeuerName(kopie);
    if (KopiereDatei(datei, neueKopie) && Ersetze(neueKopie, kopie))
        QFile::remove(dmp);
    else
        QFile::remove(neueKopie);
    datei = rep;
    return true;
}
