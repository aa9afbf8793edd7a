#include "fo_DROVANA_SK_MainTy.h"

#include "DebugOutput.h"
#include "ini_text.h"
#include "private_files.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "upAES.h"
#include "upContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>

namespace {

const QString kMandant = QStringLiteral("Mandant");
const QString kKartenleser = QStringLiteral("Kartenleser");
const QString kDownloadkey = QStringLiteral("Downloadkey");
const QString kFahrzeugeinheit = QStringLiteral("Fahrzeugeinheit");
const QString kServer = QStringLiteral("Server");
const QString kEMail = QStringLiteral("EMail");
const QString kSerienimport = QStringLiteral("Serienimport");
const QString kSystem = QStringLiteral("System");

TContainerFortschrittFabrik &Fabrik()
{
    static TContainerFortschrittFabrik fabrik;
    return fabrik;
}

QString ohneEndstrich(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

/** The names of a folder matching a mask in any case; directories only with `ordnerAuch`. */
QStringList passende(const QString &verzeichnis, const QString &maske, bool ordnerAuch)
{
    QStringList namen;
    const QByteArray ordner = QFile::encodeName(verzeichnis);
    DIR *d = ::opendir(ordner.constData());
    if (!d)
        return namen;
    const QByteArray muster = QFile::encodeName(maske);
    while (const dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (::fnmatch(muster.constData(), n, FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        if (!ordnerAuch) {
            bool datei = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
                datei = QFileInfo(verzeichnis + QLatin1Char('/') + QFile::decodeName(n)).isFile();
            if (!datei)
                continue;
        }
        namen.append(QFile::decodeName(n));
    }
    ::closedir(d);
    return namen;
}

} // namespace

QString EinstellungenDatei(const QString &programmOrdner)
{
    return QDir(programmOrdner).filePath(QStringLiteral("DROVANA_VPN.INI"));
}

void LeseEinstellungen(TEinstellungen &rec, const QString &programmOrdner)
{
    rec = TEinstellungen();
    const QDir ordner(programmOrdner);
    rec.ArchivVerzeichnis = ordner.filePath(QStringLiteral("VPN_ARCHIV"));
    rec.EMailVerzeichnis = ordner.filePath(QStringLiteral("VPN_EMAIL"));
    rec.FunkVerzeichnis = ordner.filePath(QStringLiteral("VPN_FUNK"));

    const IniText ini = IniText::Load(EinstellungenDatei(programmOrdner));
    const auto text = [&ini](const QString &section, const char *key, const QString &def) {
        QString v;
        return ini.Value(section, QLatin1String(key), v) ? v : def;
    };
    const auto zahl = [&text](const QString &section, const char *key, int def) {
        bool ok = false;
        const int v = text(section, key, QString()).toInt(&ok);
        return ok ? v : def;
    };
    const auto schalter = [&zahl](const QString &section, const char *key, bool def) {
        return zahl(section, key, def ? 1 : 0) != 0;
    };
    rec.MandantNr = zahl(kMandant, "Nr", rec.MandantNr);
    rec.MandantName = text(kMandant, "Name", rec.MandantName);
    rec.KartenleserTyp = text(kKartenleser, "Typ", rec.KartenleserTyp);
    rec.DownloadkeyModus = zahl(kDownloadkey, "Status", rec.DownloadkeyModus);
    rec.FEPort = zahl(kFahrzeugeinheit, "Port", rec.FEPort);
    rec.ServerKopieren = zahl(kServer, "Kopieren", rec.ServerKopieren);
    rec.ServerVerzeichnis = text(kServer, "Verzeichnis", rec.ServerVerzeichnis);
    rec.EMailVersand = zahl(kEMail, "Versand", rec.EMailVersand);
    rec.EMailUmfang = zahl(kEMail, "Umfang", rec.EMailUmfang);
    rec.EMailTyp = zahl(kEMail, "Typ", rec.EMailTyp);
    rec.EMailServer = text(kEMail, "Server", rec.EMailServer);
    rec.EMailAbsender = text(kEMail, "Absender", rec.EMailAbsender);
    rec.EMailEmpfaenger = text(kEMail, "Empfaenger", rec.EMailEmpfaenger);
    rec.EMailKopieAn = text(kEMail, "KopieAn", rec.EMailKopieAn);
    rec.SerienimportFunk = schalter(kSerienimport, "Funk", rec.SerienimportFunk);
    rec.SerienimportAutomatisch =
        schalter(kSerienimport, "Automatisch", rec.SerienimportAutomatisch);
    rec.SerienimportKfzNr = schalter(kSerienimport, "KfzNr", rec.SerienimportKfzNr);
    rec.SerienimportUSBPort = zahl(kSerienimport, "USBPort", rec.SerienimportUSBPort);
    rec.Layout = zahl(kSystem, "Layout", rec.Layout);
    rec.EinstellungenVollstaendig = ini.HasSection(kMandant) && ini.HasSection(kKartenleser);
}

bool SchreibeEinstellungen(TEinstellungen &rec, const QString &programmOrdner)
{
    const QString datei = EinstellungenDatei(programmOrdner);
    IniText ini = IniText::Load(datei);
    const auto zahl = [&ini](const QString &section, const char *key, int v) {
        ini.SetValue(section, QLatin1String(key), QString::number(v));
    };
    const auto text = [&ini](const QString &section, const char *key, const QString &v) {
        // A line break would start a key of its own: the value keeps one line.
        QString einzeilig = v;
        einzeilig.replace(QLatin1Char('\r'), QLatin1Char(' '));
        einzeilig.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ini.SetValue(section, QLatin1String(key), einzeilig);
    };
    zahl(kMandant, "Nr", rec.MandantNr);
    text(kMandant, "Name", rec.MandantName);
    text(kKartenleser, "Typ", rec.KartenleserTyp);
    zahl(kDownloadkey, "Status", rec.DownloadkeyModus);
    zahl(kFahrzeugeinheit, "Port", rec.FEPort);
    zahl(kServer, "Kopieren", rec.ServerKopieren);
    text(kServer, "Verzeichnis", rec.ServerVerzeichnis);
    zahl(kEMail, "Versand", rec.EMailVersand);
    zahl(kEMail, "Umfang", rec.EMailUmfang);
    zahl(kEMail, "Typ", rec.EMailTyp);
    text(kEMail, "Server", rec.EMailServer);
    text(kEMail, "Absender", rec.EMailAbsender);
    text(kEMail, "Empfaenger", rec.EMailEmpfaenger);
    text(kEMail, "KopieAn", rec.EMailKopieAn);
    zahl(kSerienimport, "Funk", rec.SerienimportFunk ? 1 : 0);
    zahl(kSerienimport, "Automatisch", rec.SerienimportAutomatisch ? 1 : 0);
    zahl(kSerienimport, "KfzNr", rec.SerienimportKfzNr ? 1 : 0);
    zahl(kSerienimport, "USBPort", rec.SerienimportUSBPort);
    zahl(kSystem, "Layout", rec.Layout);
    if (!ini.Save(datei))
        return false;
    rec.EinstellungenVollstaendig = true;
    return true;
}

QString ErsetzeEditionsname(int edition, const QString &caption)
{
    static const QString platzhalter = QStringLiteral("DRO|VANA-WebClient");
    const qsizetype pos = caption.indexOf(platzhalter);
    if (pos < 0 || edition != 1)
        return caption;
    QString result = caption;
    result.replace(pos, platzhalter.size(), QStringLiteral("DRO|VANA_VPN"));
    return result;
}

bool EntschluesseleDatei(QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.fileName().startsWith(QLatin1Char('_')))
        return false;
    const QString ziel = info.dir().filePath(info.fileName().mid(1));
    if (!IstReinerDateiname(info.fileName().mid(1)) || !DecryptFileAES(ziel, pfad))
        return false;
    if (!QFileInfo::exists(ziel))
        return false;
    pfad = ziel;
    return true;
}

void MarkiereImportierteDatei(int downloadkeyModus, const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString ziel = info.dir().filePath(info.completeBaseName() + QStringLiteral(".AAA"));
    const auto umbenennen = [&] {
        if (MoveFileNoReplace(pfad, ziel) == -2) {
            QFile::remove(ziel);
            MoveFileNoReplace(pfad, ziel);
        }
    };
    QString key;
    if (!FindeDownloadKey(key, 0)) {
        umbenennen();
        return;
    }
    const QString keyOrdner = ohneEndstrich(QDir::cleanPath(key)).toUpper();
    const QString dateiOrdner = ohneEndstrich(QDir::cleanPath(info.absolutePath())).toUpper();
    if (DirExists(key) && keyOrdner == dateiOrdner) {
        if (downloadkeyModus == 1)
            umbenennen();
        else if (downloadkeyModus == 2)
            QFile::remove(pfad);
        return;
    }
    umbenennen();
}

QString GetMandantFormat(int nummer)
{
    const int stellen = int(QString::number(std::abs(qint64(nummer))).size());
    return stellen <= 4 ? QStringLiteral("%4.4d") : QStringLiteral("%%1.%1d").arg(stellen);
}

QString MandantText(int nummer)
{
    const int stellen = std::max(4, int(QString::number(std::abs(qint64(nummer))).size()));
    if (nummer < 0)
        return QLatin1Char('-') +
               QString::number(-qint64(nummer)).rightJustified(stellen, QLatin1Char('0'));
    return QString::number(nummer).rightJustified(stellen, QLatin1Char('0'));
}

QString DateinameOhneLeerzeichen(const QString &pfad)
{
    return QFileInfo(pfad).fileName().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString DateinameOhneUnterstrich(const QString &pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    return name.startsWith(QLatin1Char('_')) ? name.mid(1) : name;
}

bool FuegeDateiInContainer(QString &ziel, const QString &quelle, int dateityp)
{
    const QFileInfo info(ziel);
    QString name = info.fileName();
    if (name.startsWith(QLatin1Char('_')))
        name = name.mid(1);
    if (!IstReinerDateiname(name)) {
        DebugLog(QStringLiteral("Error in AddFileToContainer.Add --> invalid name ") + ziel,
                 DebugError);
        return false;
    }
    QString container = info.dir().filePath(name);
    if (!AddFileToContainer(container, quelle, TContainerFileType(dateityp), false)) {
        DebugLog(QStringLiteral("Error in AddFileToContainer.Add --> ") + quelle, DebugError);
        return false;
    }
    // The container holds a download of a driver's card or a vehicle unit: its owner's alone.
    if (!MakeFilePrivate(container))
        DebugLog(QStringLiteral("Container not narrowed to its owner: ") + container, DebugError);
    ziel = container;
    return true;
}

int GetContainerDateityp(bool statusDatei)
{
    return statusDatei ? 3 : 2;
}

void TContainerFortschritt::SetAnzahl(int anzahl)
{
    m_anzahl = std::max(1, anzahl);
}

void TContainerFortschritt::ZeigeDatei(int index, const QString &pfad)
{
    m_index = index;
    m_pfad = pfad;
    m_schritt = 0;
    m_schritte = 1;
    Aktualisieren(m_pfad, m_position);
}

void TContainerFortschritt::Schritt(int schritt, int schritte)
{
    m_schritt = schritt;
    m_schritte = std::max(1, schritte);
    berechne(0);
}

void TContainerFortschritt::Prozent(double prozent)
{
    if (prozent > 0)
        berechne(prozent);
}

void TContainerFortschritt::SetPosition(double position)
{
    m_position = std::clamp(position, 0.0, 100.0);
    Aktualisieren(m_pfad, m_position);
}

void TContainerFortschritt::berechne(double prozent)
{
    SetPosition(((prozent / 100.0 + m_schritt) / m_schritte + m_index) * 100.0 / m_anzahl);
}

void TContainerFortschritt::Warten(int) {}

void SetContainerFortschrittFabrik(TContainerFortschrittFabrik fabrik)
{
    Fabrik() = std::move(fabrik);
}

int KonvertiereAlteDateien(const QString &maske)
{
    QString voll = maske;
    if (!voll.contains(QLatin1Char('/')))
        voll = GetProgramDir() + voll;
    const QFileInfo info(voll);
    const QString ordner = info.path();
    QStringList namen = passende(ordner, info.fileName(), false);
    if (namen.isEmpty())
        return 0;
    std::unique_ptr<TContainerFortschritt> fenster =
        Fabrik() ? Fabrik()() : std::make_unique<TContainerFortschritt>();
    if (!fenster)
        fenster = std::make_unique<TContainerFortschritt>();
    fenster->SetAnzahl(int(namen.size()));
    std::sort(namen.begin(), namen.end());
    int anzahl = 0;
    for (int i = 0; i < namen.size(); ++i) {
        const QString datei = QDir(ordner).filePath(namen.at(i));
        fenster->ZeigeDatei(i, datei);
        fenster->SetPosition(i * 100.0 / namen.size());
        TContainerFortschritt *f = fenster.get();
        QString ergebnis;
        ConvertFileToContainer(
            datei, ergebnis, [f](int schritt, int schritte) { f->Schritt(schritt, schritte); },
            [f](double prozent) { f->Prozent(prozent); });
        if (!ergebnis.isEmpty() && ergebnis != datei)
            ++anzahl;
    }
    fenster->SetPosition(100);
    fenster->Warten(1000);
    return anzahl;
}

void BereiteArchivmaskeVor(const QString &mandantText, const QString &verzeichnis, QString &maske,
                           bool container)
{
    KonvertiereAlteDateien(AddBackslash(verzeichnis) + ExpandiereMaske(maske, mandantText));
    if (maske.startsWith(QLatin1Char('_')))
        maske = maske.mid(1);
    if (container) {
        static const QString ddd = QStringLiteral(".ddd");
        maske.replace(ddd, QStringLiteral(".hvc"), Qt::CaseInsensitive);
    }
}

QString ExpandiereMaske(const QString &maske, const QString &mandantText)
{
    QString result = maske;
    const qsizetype pos = result.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        result.replace(pos, 2, mandantText);
    return result;
}

bool IstReinerDateiname(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
