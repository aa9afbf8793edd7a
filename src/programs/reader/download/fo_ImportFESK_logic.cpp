/*
 * Reads a vehicle unit in steps, stores the download in the local archive and copies stored files
 * into a server folder. LeseUebersicht fetches the vehicle and its date limits, LeseDaten writes
 * the chosen period to a raw file, and Speichere turns that file into a container once the caller
 * has loaded it. Downloaddatei carries the current path between the steps and Stufe the progress.
 * A cancel sets m_abbruch, which reaches the reader through its progress callback. The free
 * functions build the names and texts.
 */
#include "fo_ImportFESK_logic.h"

#include "comport.h"
#include "devicedownload.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_FehlertexteSK.h"
#include "uprddtco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace {

QString Tr(const QString &text)
{
    return TranslateText(text);
}

} // namespace

QString ArchivnamenTeilSK(const QString &teil)
{
    QString t = teil.trimmed();
    t.replace(QLatin1Char('/'), QLatin1Char('_'));
    t = BereinigeDateiname(t, QStringLiteral("_"));
    // A part of dots alone keeps its length: ".." has two dots and size 2 and becomes "__", while
    // "A.1" stays as it is.
    if (!t.isEmpty() && t.count(QLatin1Char('.')) == t.size())
        t = QString(t.size(), QLatin1Char('_'));
    return t;
}

QString vuArchiveFileName(const QString &mandantText, TDateTime jetzt, const QString &kennzeichen,
                          const QString &vin)
{
    // In this pattern "nn" stands for the minutes and "mm" for the month, so a download at 14:05
    // carries "_1405".
    return QStringLiteral("_") + mandantText + QStringLiteral("_M_") +
           FormatDateTimePattern(QStringLiteral("yyyymmdd_hhnn"), jetzt) + QLatin1Char('_') +
           ArchivnamenTeilSK(kennzeichen) + QLatin1Char('_') + ArchivnamenTeilSK(vin) +
           QStringLiteral(".ddd");
}

// The raw name holds the seconds too, so two downloads within one minute get different files.
QString vuDownloadFileName(const QString &archivVerzeichnis, const QString &mandantText,
                           TDateTime jetzt)
{
    return AddBackslash(archivVerzeichnis) + mandantText + QStringLiteral("_M_") +
           FormatDateTimePattern(QStringLiteral("yyyymmdd"), jetzt) + QLatin1Char('_') +
           FormatDateTimePattern(QStringLiteral("hhnnss"), jetzt) + QStringLiteral(".DDD");
}

QString LesefehlerTextSK(int code, const QString &schritt)
{
    QString text = MessageTextSK(37, {QString::number(code)}) + QLatin1Char('\n') + Tr(schritt);
    if (code >= 1 && code <= 7)
        text += QLatin1Char('\n') + DeviceDownload::ReaderErrorText(code);
    return text;
}

QString DauerTextSK(TDateTime von, TDateTime bis)
{
    // The times count days, hence 86400 seconds per unit. Rounding absorbs the floating-point
    // error, and a clock set back gives 0 instead of a negative duration. 3725 seconds show as
    // "02:05".
    const qint64 sekunden = std::max<qint64>(0, std::llround((bis - von) * 86400.0));
    return Tr(QStringLiteral("Dauer")) + QStringLiteral(": ") +
           QStringLiteral("%1:%2")
               .arg((sekunden / 60) % 60, 2, 10, QLatin1Char('0'))
               .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

ServerKopieSK copyToServerFolder(const TEinstellungen &e, const QString &datei, bool grossschreiben)
{
    if (e.ServerKopieren != 1)
        return ServerKopieSK::Aus;
    if (e.ServerVerzeichnis.trimmed().isEmpty() || !DirExists(e.ServerVerzeichnis))
        return ServerKopieSK::KeinVerzeichnis;
    // Only the name is upper-cased: the folders of a case-sensitive file system keep theirs.
    const QString name = QFileInfo(datei).fileName();
    const QString ziel =
        AddBackslash(e.ServerVerzeichnis) + (grossschreiben ? name.toUpper() : name);
    // The part file lies in the same folder as the target, because a rename across file systems
    // can fail.
    const QString teil = ziel + QStringLiteral(".part");
    // Removes what an interrupted earlier copy may have left under this name.
    QFile::remove(teil);
    if (!CopyFileBuffered(datei, teil, 1024, false)) {
        QFile::remove(teil);
        return ServerKopieSK::Fehlgeschlagen;
    }
    // rename() replaces a file of the final name in one step.
    if (std::rename(QFile::encodeName(teil).constData(), QFile::encodeName(ziel).constData()) !=
        0) {
        // As after a failed copy, the part file is removed, so a failure leaves no remains in the
        // server folder.
        QFile::remove(teil);
        return ServerKopieSK::Fehlgeschlagen;
    }
    return QFileInfo::exists(ziel) ? ServerKopieSK::Kopiert : ServerKopieSK::Fehlgeschlagen;
}

// An empty clock is replaced by Now(), so m_uhr can be called without a test. Reader and data are
// held by reference and must outlive this object.
FEDownloadSK::FEDownloadSK(TDTCOReader &reader, TDTGDaten &daten, std::function<TDateTime()> uhr)
    : m_reader(reader), m_daten(daten), m_uhr(uhr ? std::move(uhr) : [] { return Now(); })
{
}

void FEDownloadSK::verbinde()
{
    // The numbered port as the suite maps it to a device.
    const QString geraet = ComPortGeraet(Einstellungen.FEPort);
    if (geraet.isEmpty())
        m_reader.SetComPort(Einstellungen.FEPort);
    else
        m_reader.SetDevicePath(geraet);
    // The callback captures this, so both reading methods clear it when the reader returns.
    // m_abbruch is tested after OnFortschritt, so an Abbrechen() called from within the view's
    // handler stops the reader at the same report.
    m_reader.OnProgress = [this](std::uint8_t art, std::int32_t, const QString &a, const QString &b,
                                 std::int32_t pos, std::int32_t max) {
        const bool halt = OnFortschritt ? OnFortschritt(art, a, b, pos, max) : false;
        return halt || m_abbruch;
    };
}

bool FEDownloadSK::LeseUebersicht()
{
    Fehlerliste.clear();
    Stufe = Liest;
    m_abbruch = false;
    LetzterFehler = -1;
    verbinde();
    const bool ok = ReadWithRetries(
        m_reader, [this] { return m_reader.ReadOverview(); }, 3, LetzterFehler, m_abbruch);
    m_reader.OnProgress = nullptr;
    if (ok) {
        const TDTCOReader_DataOverview &o = m_reader.DataOverview();
        // A vehicle identification number has 17 characters; anything beyond is cut off.
        FahrzeugIdentNo = QString::fromLatin1(o.VehicleIdentificationNumber).left(17);
        LtzDownload =
            TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.VuDownloadActivityData.left(4)));
        // The period starts out as everything since the last download. EndDatum keeps the unit's
        // own limit, from which GetVonDatum counts back, apart from the BisDatumFE used for a
        // chosen period.
        VonDatumFE = LtzDownload;
        BisDatumFE = EndDatum =
            TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.MaxDownloadableTime));
    } else if (!m_abbruch && LetzterFehler != -1 && OnFehlerDialog) {
        // Not shown after a cancel, nor while LetzterFehler still has its starting value of -1.
        OnFehlerDialog(LesefehlerTextSK(LetzterFehler,
                                        QStringLiteral("Auslesen Fahrzeugeinheit - Übersicht")));
    }
    if (m_abbruch)
        Fehlerliste << MessageTextSK(67);
    // A cancel that comes during a successful last read still counts as a failure, and Stufe falls
    // back to Bereit.
    const bool erfolg = ok && !m_abbruch;
    Stufe = erfolg ? UebersichtGelesen : Bereit;
    return erfolg;
}

bool FEDownloadSK::PruefeBloecke()
{
    Fehlerliste.clear();
    if (!Block2 && !Block3 && !Block4 && !Block5)
        Fehlerliste << MessageTextSK(171);
    return Fehlerliste.isEmpty();
}

double FEDownloadSK::GetVonDatum() const
{
    // Both end days count, hence the + 1: an EndDatum of 45000.6 with 15 days gives 44986 to
    // 45000.
    return LetzteTage ? std::floor(EndDatum) - AnzTage + 1 : VonDatumFE;
}

double FEDownloadSK::GetBisDatum() const
{
    return LetzteTage ? std::floor(EndDatum) : BisDatumFE;
}

bool FEDownloadSK::LeseDaten()
{
    Fehlerliste.clear();
    Stufe = Liest;
    m_abbruch = false;
    LetzterFehler = -1;
    // From here Downloaddatei names a raw file, so the permission to copy the previously stored
    // one must end.
    KopierenMoeglich = false;
    Downloaddatei = vuDownloadFileName(Einstellungen.ArchivVerzeichnis, MandantText, m_uhr());
    verbinde();
    const bool ok = DownloadWithRetries(m_reader, Block2, Block3, Block4, Block5, GetVonDatum(),
                                        GetBisDatum(), Downloaddatei, LetzterFehler, m_abbruch);
    m_reader.OnProgress = nullptr;
    // A cancel adds message 67 alone, without the reader's error text.
    if (!ok && !m_abbruch) {
        QString grund;
        m_reader.GetErrorText(grund);
        Fehlerliste << MessageTextSK(37, {QString::number(LetzterFehler)}) + QLatin1Char('\n') +
                           grund;
    }
    if (m_abbruch)
        Fehlerliste << MessageTextSK(67);
    const bool erfolg = ok && !m_abbruch;
    Stufe = erfolg ? DatenGelesen : Bereit;
    return erfolg;
}

QString FEDownloadSK::Speichere(bool geladen, const QString &ladefehler)
{
    KopierenMoeglich = false;
    // Dereferenced on both paths, as HatDaten() is asked at the end; m_daten.DTCO must be set even
    // when loading failed.
    TObjDTCO &dtco = *m_daten.DTCO;
    QString fehler;
    if (geladen) {
        const QFileInfo info(Downloaddatei);
        TRecImportdatei &rec = m_daten.StatusFE.Importdatei;
        // Name, time and size describe the raw file, so they are taken before it is deleted and
        // Downloaddatei changes.
        rec.Importdateiname = info.fileName();
        rec.Importdateipfad = info.path();
        rec.ImportdateiDatum = QDateTimeToDateTime(info.lastModified());
        rec.ImportdateiGroesse = double(info.size());
        rec.ObjektAnzahl = dtco.GetObjektAnzahl();
        QString ziel =
            AddBackslash(Einstellungen.ArchivVerzeichnis) +
            vuArchiveFileName(MandantText, m_uhr(), dtco.GetKennzeichen(), dtco.GetVIN());
        // The raw file is deleted only once the container exists; otherwise the download stays on
        // disk and Downloaddatei still names it.
        if (FuegeDateiInContainer(ziel, Downloaddatei, GetContainerDateityp(false)) &&
            QFileInfo::exists(ziel)) {
            const QString roh = Downloaddatei;
            Downloaddatei = ziel;
            if (QFile::remove(roh)) {
                // Offered only when the server copy is switched on, the same test with which
                // copyToServerFolder begins.
                KopierenMoeglich = Einstellungen.ServerKopieren == 1;
                ++Einstellungen.AnzahlGelesen;
            }
        } else {
            fehler = Tr(QStringLiteral("Die Datei konnte nicht im lokalen Archiv gespeichert "
                                       "werden: %s"))
                         .replace(QStringLiteral("%s"), ziel);
        }
    } else {
        // The download stays in the archive folder under its raw name; nothing is stored.
        fehler = ladefehler.isEmpty() ? MessageTextSK(49) : ladefehler;
    }
    // Taken from the data object rather than from the parameter, so it tells what is really held
    // after either path.
    m_daten.StatusFE.Geladen = dtco.HatDaten();
    Stufe = Bereit;
    return fehler;
}
