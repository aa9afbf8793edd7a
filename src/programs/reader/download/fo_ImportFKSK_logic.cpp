#include "fo_ImportFKSK_logic.h"

#include "comport.h"
#include "fo_ImportFESK_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_FehlertexteSK.h"
#include "uprddtco.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString cardFileName(KartenquelleSK quelle, const QString &archivVerzeichnis,
                     const QString &mandantText, TDateTime jetzt)
{
    const QString art =
        quelle == KartenquelleSK::Fahrzeugeinheit ? QStringLiteral("_CR_") : QStringLiteral("_C_");
    return AddBackslash(archivVerzeichnis) + mandantText + art +
           FormatDateTimePattern(QStringLiteral("yyyymmdd"), jetzt) + QLatin1Char('_') +
           FormatDateTimePattern(QStringLiteral("hhnnss"), jetzt) + QStringLiteral(".DDD");
}

QString cardArchiveFileName(KartenquelleSK quelle, const QString &mandantText, TDateTime dateidatum,
                            const QString &vorname, const QString &nachname,
                            const QString &kartennummer)
{
    const QString muster = quelle == KartenquelleSK::Fahrzeugeinheit
                               ? QStringLiteral("yyyymmdd_hhnn")
                               : QStringLiteral("yyyymmdd_hhnnss");
    return QStringLiteral("_") + mandantText + QStringLiteral("_C_") +
           FormatDateTimePattern(muster, dateidatum) + QLatin1Char('_') +
           ArchivnamenTeilSK(vorname.trimmed().left(1)) + QLatin1Char('_') +
           ArchivnamenTeilSK(nachname) + QLatin1Char('_') + ArchivnamenTeilSK(kartennummer) +
           QStringLiteral(".ddd");
}

KartenleserWahlSK chooseCardReaderForImport(const QString &eingestellt, const QStringList &leser)
{
    KartenleserWahlSK wahl;
    wahl.Name = eingestellt.trimmed();
    if (wahl.Name.isEmpty() && !leser.isEmpty())
        wahl.Name = leser.first();
    if (wahl.Name.isEmpty())
        wahl.Meldung = 168;
    else if (!leser.contains(wahl.Name))
        wahl.Meldung = 167;
    return wahl;
}

FKLesenSK::FKLesenSK(KartenquelleSK quelle, TDTGDaten &daten, std::function<TDateTime()> uhr)
    : m_quelle(quelle), m_daten(daten), m_uhr(uhr ? std::move(uhr) : [] { return Now(); })
{
}

void FKLesenSK::NeueKartendatei()
{
    Kartendatei = cardFileName(m_quelle, Einstellungen.ArchivVerzeichnis, MandantText, m_uhr());
}

void FKLesenSK::setFileDate()
{
    QFile f(Kartendatei);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(DateTimeToQDateTime(m_uhr()), QFileDevice::FileModificationTime);
}

bool FKLesenSK::readThroughVehicleUnit(TDTCOReader &reader)
{
    Fehlerliste.clear();
    KopierenMoeglich = false;
    // The numbered port as the suite maps it to a device.
    const QString geraet = ComPortGeraet(Einstellungen.FEPort);
    if (geraet.isEmpty())
        reader.SetComPort(Einstellungen.FEPort);
    else
        reader.SetDevicePath(geraet);
    if (!reader.DownloadCardToFile(Kartendatei)) {
        Fehlerliste << MessageTextSK(37, {QString::number(reader.ErrorCode())});
        return false;
    }
    setFileDate();
    return true;
}

bool FKLesenSK::writeCardFile()
{
    Fehlerliste.clear();
    KopierenMoeglich = false;
    if (!m_daten.Karte->SaveCardFile(Kartendatei))
        return false;
    setFileDate();
    return true;
}

bool FKLesenSK::loadAndStore(const std::function<bool(const QString &datei)> &laden)
{
    KopierenMoeglich = false;
    if (!QFileInfo::exists(Kartendatei)) {
        Fehlerliste << MessageTextSK(9);
        return false;
    }
    if (!laden(Kartendatei))
        return false;
    TObjDTGKarte &karte = *m_daten.Karte;
    const QFileInfo info(Kartendatei);
    TRecImportdatei &rec = m_daten.StatusFK.Importdatei;
    rec.Importdateiname = info.fileName();
    rec.Importdateipfad = info.path();
    rec.ImportdateiDatum = QDateTimeToDateTime(info.lastModified());
    rec.ImportdateiGroesse = double(info.size());
    rec.ObjektAnzahl = karte.RecordAnzahl();
    m_daten.StatusFK.Geladen = karte.Geladen();
    const bool ueberFE = m_quelle == KartenquelleSK::Fahrzeugeinheit;
    // The download is written again from the images the view took over.
    if (ueberFE && karte.HatKarte())
        karte.SaveCardFile(Kartendatei);
    QString ziel =
        AddBackslash(Einstellungen.ArchivVerzeichnis) +
        cardArchiveFileName(m_quelle, MandantText, rec.ImportdateiDatum, karte.GetVorname(),
                            karte.GetNachname(), karte.GetKartennummer());
    const bool gespeichert = FuegeDateiInContainer(ziel, Kartendatei, 1) && QFileInfo::exists(ziel);
    if (gespeichert) {
        QFile::remove(Kartendatei);
        Kartendatei = ziel;
    }
    if (ueberFE) {
        KopierenMoeglich = gespeichert && Einstellungen.ServerKopieren == 1;
    } else if (m_daten.StatusFK.Geladen) {
        KopierenMoeglich = Einstellungen.ServerKopieren == 1 && !karte.Signaturfehler();
        if (karte.Signaturfehler())
            Fehlerliste << TranslateText(QStringLiteral("Signaturfehler ! Keine Archivierung "
                                                        "möglich."));
    }
    if (m_daten.StatusFK.Geladen)
        ++Einstellungen.AnzahlGelesen;
    return true;
}
