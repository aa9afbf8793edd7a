#include "un_SBTypes.h"

#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <algorithm>

void InitTaetigkeitsFarben(TRecTaetigkeitsFarben &farben)
{
    const auto win = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return r | (g << 8) | (b << 16);
    };
    farben.Farbe = {win(0, 0, 0),   win(0, 0, 255),   win(128, 128, 128), win(255, 0, 0),
                    win(0, 255, 0), win(0, 255, 255), win(0, 128, 128)};
}

std::uint32_t WindowsFarbeNachRgb(std::uint32_t farbe)
{
    const std::uint32_t r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

QString SBTaetigkeitsSchluessel(double beginn)
{
    return DateTimeToStampStr(beginn);
}

TObjSchaublatt::TObjSchaublatt(int nummer)
{
    Clear();
    Nummer = nummer;
}

void TObjSchaublatt::Clear()
{
    Status = 0;
    ClearHeader();
    m_taetigkeiten.clear();
    m_fahrer.clear();
    m_fahrzeuge.clear();
    m_bild.clear();
}

void TObjSchaublatt::ClearHeader()
{
    TRecSBHeader neu;
    neu.Datum = Now();
    neu.Bemerkung1 = Header.Bemerkung1;
    neu.Bemerkung2 = Header.Bemerkung2;
    neu.ErfDatum = Header.ErfDatum;
    neu.ErfBenutzer = Header.ErfBenutzer;
    neu.UpdDatum = Header.UpdDatum;
    neu.UpdBenutzer = Header.UpdBenutzer;
    Header = neu;
}

bool TObjSchaublatt::AddTaetigkeit(const TRecSBTaetigkeit &rec)
{
    return m_taetigkeiten
        .try_emplace(SBTaetigkeitsSchluessel(rec.Beginn), std::make_unique<TObjSBTaetigkeit>(rec))
        .second;
}

void TObjSchaublatt::CalcBeginnEnde()
{
    if (m_taetigkeiten.empty()) {
        Header.Beginn = 0;
        Header.Ende = 0;
    } else {
        Header.Beginn = m_taetigkeiten.begin()->second->Rec.Beginn;
        Header.Ende = m_taetigkeiten.rbegin()->second->Rec.Ende;
    }
    Header.Dauer = Header.Beginn > Header.Ende ? 0 : Header.Ende - Header.Beginn;
}

void TObjSchaublatt::AddSortiert(QStringList &liste, const QString &zeile)
{
    const auto it = std::lower_bound(liste.begin(), liste.end(), zeile);
    if (it == liste.end() || *it != zeile)
        liste.insert(it, zeile);
}

bool TObjSchaublatt::LoadBild(const QString &datei)
{
    m_bild.clear();
    if (!QFileInfo::exists(datei))
        return false;
    const QImage bild(datei);
    if (bild.isNull())
        return false;
    QBuffer puffer(&m_bild);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "JPEG")) {
        m_bild.clear();
        return false;
    }
    return true;
}

QString TObjSchaublatt::GetFahrerName() const
{
    const QString vorname = Header.Vorname.trimmed();
    const QString name = Header.Name.trimmed();
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

const std::array<TRecScannerTypen, 7> &ScannerTypen()
{
    static const std::array<TRecScannerTypen, 7> tabelle{{
        {"Plustek Mobile OpticSlim M12", 0, true},
        {"Plustek OpticSlim 2400+", 5, true},
        {"Plustek OpticSlim 2420", 6, true},
        {"Plustek OpticSlim 2420+", 7, true},
        {"Plustek Unicsan T5", 8, false},
        {"Plustek PL806", 11, true},
        {"Plustek OpticSlim 2600", 12, true},
    }};
    return tabelle;
}

QString TwainTreiberPfad(int scannertyp, const QString &systemordner)
{
    const QString basis = AddBackslash(systemordner) + QStringLiteral("Twain_32/");
    switch (scannertyp) {
    case 0: {
        const QString erster = basis + QStringLiteral("scndriu/twain_32.ds");
        return QFileInfo::exists(erster) ? erster : basis + QStringLiteral("741/twain_32.ds");
    }
    case 1:
        return basis + QStringLiteral("epfb4/estwn324.ds");
    case 2:
        return basis + QStringLiteral("escndv/per1670.ds");
    case 3:
        return basis + QStringLiteral("escndv/per2400.ds");
    case 4:
        return basis + QStringLiteral("escndv/per2480.ds");
    case 5:
    case 6:
        return basis + QStringLiteral("scndrvu/twain_32.ds");
    case 7:
        return basis + QStringLiteral("OpticSlim 2420+/twain_32.ds");
    case 8:
        return basis + QStringLiteral("Uniscan/twain_32.ds");
    case 9:
    case 10:
        return basis + QStringLiteral("viatwain.ds");
    case 11:
        return basis + QStringLiteral("Plustek PL806/twain.ds");
    case 12:
        return basis + QStringLiteral("71Q/twain_32.ds");
    default:
        return QString();
    }
}

void SetTwainStandardquelle(const TRecParamDiscReader &param, const QString &systemordner)
{
    const QString ordner = systemordner.isEmpty() ? GetWindowsDir() : systemordner;
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return;
    const QString schluessel =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Twain");
    const QString wertname = QStringLiteral("Standardquelle");
    TRegistryIni reg;
    if (!reg.OpenKey(schluessel, false)) {
        if (!reg.OpenKey(schluessel, true))
            return;
        reg.WriteString(wertname, QString());
    }
    // The key holds the one value of the default source.
    QString aktuell;
    if (!reg.ReadString(wertname, aktuell))
        return;
    const QString pfad = TwainTreiberPfad(param.Scannertyp, ordner);
    if (pfad.isEmpty())
        return;
    if (aktuell.compare(pfad, Qt::CaseInsensitive) != 0 && QFileInfo::exists(pfad))
        reg.WriteString(wertname, pfad);
}

namespace {

QString CacheOrdner()
{
    return AddBackslash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                        QStringLiteral("/drovana"));
}

bool NameVerlaesstOrdner(const QString &benutzer)
{
    return benutzer.contains(QLatin1Char('/')) || benutzer.contains(QLatin1Char('\\')) ||
           benutzer.contains(QStringLiteral("..")) || benutzer.trimmed() == QLatin1String(".");
}

} // namespace

QString GetScanVerzeichnis(const QString &benutzer)
{
    if (benutzer.isEmpty())
        return CacheOrdner() + QStringLiteral("discreader/");
    if (NameVerlaesstOrdner(benutzer))
        return QString();
    return CacheOrdner() + QStringLiteral("temp/") + benutzer + QLatin1Char('/');
}

QString GetPartBildDatei(int nummer, const QString &benutzer)
{
    const QString name = QStringLiteral("part%1.bmp").arg(nummer);
    const QString ordner = GetScanVerzeichnis(benutzer);
    if (!ordner.isEmpty() && QFileInfo::exists(ordner + name))
        return ordner + name;
    return GetScanVerzeichnis(QString()) + name;
}
