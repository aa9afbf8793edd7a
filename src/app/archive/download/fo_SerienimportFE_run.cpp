/*
 * Serves one vehicle unit after another over a radio module: Start resets the module, waits for a
 * link, reads the overview, fetches the vehicle unit's blocks and then the card, and waits for the
 * link to drop before the next round. Laufzustand steers it: the polling and retry loops run only
 * while it is Running, so a stop takes effect at their next check. The overview fills AktVIN, Von,
 * Bis and KarteGesteckt for the later steps. Downloads pass through the holder, which is cleared
 * before each load, and end in Store, the archive or the import folder.
 */
#include "fo_SerienimportFE_run.h"

#include "Serial.h"
#include "devicedownload.h"
#include "modemline.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "uprddtco.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cmath>

namespace {

QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

QString ZeitText(double zeit, bool sekunden)
{
    return DateTimeToQDateTime(zeit).toString(sekunden ? QStringLiteral("dd.MM.yyyy hh:mm:ss")
                                                       : QStringLiteral("dd.MM.yyyy hh:mm"));
}

/** Copies a file in blocks of 1024 bytes; a partial copy is removed. */
bool copyFile(const QString &quelle, const QString &ziel)
{
    QFile ein(quelle), aus(ziel);
    if (!ein.open(QIODevice::ReadOnly) || !aus.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char puffer[1024];
    bool ok = true;
    // read() gives 0 at the end of the file and -1 on an error. Both end the loop, but only the
    // error, like a short write, sets ok to false; a file of 2500 bytes is copied as 1024, 1024
    // and 452.
    for (qint64 n = 0; ok && (n = ein.read(puffer, sizeof puffer)) != 0;)
        ok = n > 0 && aus.write(puffer, n) == n;
    // Buffered bytes may fail only when they are flushed, so the flush counts towards the result.
    // It stands before && so that it runs even after an earlier failure.
    ok = aus.flush() && ok;
    aus.close();
    if (!ok)
        aus.remove();
    return ok;
}

constexpr int WarteZwischenVersuchen = 3000;
constexpr int Abfragetakt = 500;

} // namespace

BatchDownloadRun::BatchDownloadRun(ModemLine &modul, TDTCOReader &reader, TDTGDaten &halter)
    : m_modul(modul), m_reader(reader), m_halter(halter)
{
    Clock = [] { return Now(); };
    // The state is checked before each slice, so a stop ends the wait within about 10 ms; outside
    // Running it returns at once.
    Wait = [this](int ms) {
        for (int t = 0; t < ms && Laufzustand == Running; t += 10)
            QThread::msleep(10);
    };
    LastActivity = [](const QString &) { return 0.0; };
}

void BatchDownloadRun::SetzeFunkstatus(int zustand)
{
    if (OnLamp)
        OnLamp(zustand);
}

void BatchDownloadRun::ShowStep(const QString &text)
{
    if (OnStep)
        OnStep(text);
}

void BatchDownloadRun::ShowStatus(const QString &text)
{
    if (OnStatus)
        OnStatus(text);
}

// Keeps each line in ProtocolLines and hands it to the callback. The very first call puts the
// caption line in front, with the same time as the entry because the clock is read once. An empty
// text gives an empty line without mark and time.
void BatchDownloadRun::AddLine(QChar marke, const QString &text)
{
    const double jetzt = Clock();
    const auto add = [this](const QString &line) {
        ProtocolLines << line;
        if (OnProtocolLine)
            OnProtocolLine(line);
    };
    if (ProtocolLines.isEmpty())
        add(QLatin1Char(' ') + ZeitText(jetzt, true) + QLatin1Char(' ') + WindowCaption);
    add(text.isEmpty() ? QString()
                       : QString(marke) + ZeitText(jetzt, true) + QLatin1Char(' ') + text);
}

void BatchDownloadRun::AddReaderError(const QString &schritt)
{
    QString text = MessageText(37, {QString::number(LetzterFehler)});
    text += QStringLiteral("; ") + Tr(schritt.toUtf8().constData());
    if (LetzterFehler >= 1 && LetzterFehler <= 7)
        text += QStringLiteral("; ") + DeviceDownload::ReaderErrorText(LetzterFehler);
    AddLine(u'E', text);
}

void BatchDownloadRun::WaitBetweenAttempts(int ms)
{
    ShowStep(Tr("Warten auf Abruf ..."));
    Wait(ms);
}

void BatchDownloadRun::Stop()
{
    Laufzustand = StopRequested;
    ShowStep(Tr("Verarbeitung wird abgebrochen - bitte warten ..."));
}

// ---------------------------------------------------------------------------------------------
// Radio module

void BatchDownloadRun::ResetModule()
{
    if (!m_modul.Open())
        return;
    m_modul.SetDtr(false);
    Wait(500);
    m_modul.Write(QByteArrayLiteral("0"));
    Wait(500);
    m_modul.Close();
}

// Returns true once the module reports a link and the reader reaches the vehicle unit over it;
// false only after a stop. There is no time limit: a port that will not open, missing line signals
// or a failed test each lead to another try.
bool BatchDownloadRun::WaitForConnection()
{
    SetzeFunkstatus(NoRadioLink);
    bool verbunden = false;
    while (Laufzustand == Running && !verbunden) {
        ShowStep(Tr("Warten auf Verbindung zu einem Funkmodul ..."));
        TCustomSerial::DetectComPorts(99);
        bool gemeldet = false;
        if (m_modul.Open()) {
            Wait(100);
            m_modul.SetDtr(false);
            m_modul.Write(QByteArrayLiteral("0"));
            while (Laufzustand == Running && !gemeldet) {
                std::uint32_t status = 0;
                if (!m_modul.ModemStatus(status))
                    status = 0; // unreadable: both lines count as off
                gemeldet = (status & ModemRlsdOn) && (status & ModemDsrOn);
                if (gemeldet)
                    SetzeFunkstatus(RadioLinkUp);
                else
                    Wait(Abfragetakt);
            }
            // The module gives up the port before TestConnection, since the window sets up reader
            // and module with the same port number.
            m_modul.Close();
        } else {
            Wait(Abfragetakt); // a port that cannot be opened is tried again, not in a spin
        }
        if (gemeldet && Laufzustand == Running) {
            ShowStep(Tr("Warten auf Verbindung zur FE ..."));
            verbunden = m_reader.TestConnection();
            if (!verbunden)
                Wait(Abfragetakt);
        }
    }
    return verbunden;
}

// Keeps the loop from serving the same connection twice: it polls until both lines are off or a
// stop comes. If the port cannot be opened it returns at once.
void BatchDownloadRun::WaitForRelease()
{
    ShowStep(Tr("Warten auf Verbindungsabbau ..."));
    m_modul.SetDtr(false);
    if (!m_modul.Open())
        return;
    Wait(500);
    m_modul.Write(QByteArrayLiteral("4"));
    while (Laufzustand == Running) {
        std::uint32_t status = 0;
        // The opposite default to WaitForConnection, for the same reason: an unreadable status
        // must not pass for the change being waited for.
        if (!m_modul.ModemStatus(status))
            status = ModemRlsdOn | ModemDsrOn; // unreadable: both lines count as on
        if (!(status & ModemRlsdOn) && !(status & ModemDsrOn)) {
            SetzeFunkstatus(NoRadioLink);
            break;
        }
        Wait(Abfragetakt);
    }
    m_modul.Write(QByteArrayLiteral("0"));
    Wait(500);
    m_modul.Close();
}

// ---------------------------------------------------------------------------------------------
// The loop

void BatchDownloadRun::Start()
{
    AddLine(u' ', QString());
    AddLine(u' ', Tr("Serienabruf über Funkmodul gestartet"));
    Laufzustand = Running;
    // The reader's transfers stop at their next report once a stop is requested.
    const auto vorher = m_reader.OnProgress;
    // Wraps the handler already set on the reader. Its return value is dropped and the state
    // decides instead; true ends the transfer. The old handler has to run first, because the
    // window's handler processes events and a click on stop may change the state there.
    m_reader.OnProgress = [this, vorher](std::uint8_t stufe, std::int32_t art, const QString &g,
                                         const QString &s, std::int32_t i, std::int32_t n) {
        if (vorher)
            vorher(stufe, art, g, s, i, n);
        return Laufzustand != Running;
    };
    while (Laufzustand == Running) {
        ResetModule();
        if (!WaitForConnection())
            break;
        // Starting value for a round without an overview, so that the card is still tried when the
        // vehicle unit is switched off in the settings. LeseUebersicht replaces it by what the
        // slots report.
        KarteGesteckt = true;
        if (Einstellungen.AbrufFahrzeugeinheit) {
            m_halter.Clear();
            SetzeFunkstatus(Downloading);
            if (LeseUebersicht()) {
                ShowStatus(QString());
                // A vehicle unit counts as done when both VIN and last downloadable day match.
                // After an archived download with Bis 45000.6, a connection with Bis 45000.9 is
                // skipped, and one with 45001.1 is read again.
                const bool neu = !(AktVIN == LetzteVIN && std::floor(Bis) == LetzterFETag);
                if (!neu) {
                    SetzeFunkstatus(RadioLinkUp);
                    ShowStatus(Tr("Das angeschlossene Fahrzeug wurde bereits ausgelesen"));
                } else {
                    if (LeseFEDaten()) {
                        LetzteVIN = AktVIN;
                        LetzterFETag = std::floor(Bis);
                    }
                    if (Einstellungen.AbrufFahrerkarte && !KarteGesteckt)
                        AddLine(u'W', Tr("Keine Fahrerkarte in FE gesteckt"));
                }
            } else {
                SetzeFunkstatus(RadioLinkUp);
                ShowStatus(Tr("Kein Fahrzeug angeschlossen"));
            }
        }
        SetzeFunkstatus(RadioLinkUp);
        // Also reached when the vehicle unit was skipped as already read; the card has its own
        // check in LeseKarte. After a failed overview KarteGesteckt is false and the card is left
        // out.
        if (Einstellungen.AbrufFahrerkarte && KarteGesteckt && Laufzustand == Running) {
            SetzeFunkstatus(Downloading);
            if (LeseKarte()) {
                LetzteKarte = AktKarte;
                LetzterKartenTag = AktKartenTag;
            }
        }
        SetzeFunkstatus(DownloadDone);
        if (Laufzustand == Running)
            WaitForRelease();
    }
    // The wrapper captures this run and must not stay on the reader; without this a second Start
    // would wrap the wrapper.
    m_reader.OnProgress = vorher;
    SetzeFunkstatus(LampOff);
    ResetModule();
    ShowStatus(QString());
    AddLine(u' ', Tr("Serienabruf beendet"));
    ShowStep(QString());
}

bool BatchDownloadRun::LeseUebersicht()
{
    const QString schritt = QStringLiteral("Auslesen Fahrzeugeinheit - Übersicht");
    ShowStep(Tr("Auslesen Fahrzeugeinheit - Übersicht"));
    Versuche = 3;
    LetzterFehler = -1;
    bool fertig = false;
    while (Laufzustand == Running && !fertig && Versuche > 0) {
        if (m_reader.ReadOverview()) {
            const TDTCOReader_DataOverview &o = m_reader.DataOverview();
            AktVIN = QString::fromLatin1(o.VehicleIdentificationNumber).left(17);
            const QByteArray &vrn = o.VehicleRegistrationIdentification;
            // Byte 0 is the nation, byte 1 is skipped, and the 13 bytes from index 2 hold the
            // number, whose padding blanks are trimmed.
            AktKennzeichen = QString::fromLatin1(vrn.mid(2, 13)).trimmed();
            const QString kennzeichen =
                GetNationText(std::uint8_t(vrn.at(0))) + QLatin1Char('/') + AktKennzeichen;
            if (OnServed)
                OnServed(Tr("FE-Kennung"), AktVIN, Tr("Kennzeichen"), kennzeichen);
            Von = TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.MinDownloadableTime));
            Bis = TimeRealToDateTime(TDTCOReader_DataOverview::TimeOf(o.MaxDownloadableTime));
            const auto slots = std::uint8_t(o.CardSlotsStatus.at(0));
            const int fahrer = slots & 0x0F, beifahrer = slots >> 4;
            // The low half of the byte is the driver's slot, the high half the co-driver's. 0x12
            // gives 2 and 1 and counts as a card; 0x20 gives 0 and 2 and does not, as the value 2
            // is accepted only in the driver's slot.
            KarteGesteckt = fahrer == 1 || fahrer == 2 || beifahrer == 1;
            if (Einstellungen.Block2) {
                if (Einstellungen.Zeitraum == 1) {
                    Von = TimeRealToDateTime(
                        TDTCOReader_DataOverview::TimeOf(o.VuDownloadActivityData.left(4)));
                } else if (Einstellungen.Zeitraum == 2) {
                    const double letzte = LastActivity(AktVIN);
                    if (letzte > 0)
                        Von = std::floor(letzte);
                } else if (Einstellungen.Zeitraum == 3) {
                    // Whole days back from today: with the clock at 45000.6 and Tage at 28, Von is
                    // 44972.0. Bis stays at the overview's latest time under each period option.
                    Von = std::floor(Clock()) - Einstellungen.Tage;
                }
            }
            if (OnPeriod) {
                QString umfang = Tr("Block") + QStringLiteral(": 1");
                const bool bloecke[] = {Einstellungen.Block2, Einstellungen.Block3,
                                        Einstellungen.Block4, Einstellungen.Block5};
                // Index b stands for block b + 2. With blocks 3 and 5 chosen the list reads 1, 3,
                // 5; block 1 is in it without a choice.
                for (int b = 0; b < 4; ++b)
                    if (bloecke[b])
                        umfang += QStringLiteral(", %1").arg(b + 2);
                OnPeriod(umfang, DatumToStr(Von) + QStringLiteral(" - ") + DatumToStr(Bis));
            }
            fertig = true;
        } else {
            LetzterFehler = m_reader.ErrorCode();
            --Versuche;
            WaitBetweenAttempts(WarteZwischenVersuchen);
            // A later successful attempt sets this again from the slots; if none succeeds, Start
            // does not try the card.
            KarteGesteckt = false;
        }
    }
    // -1 means no reader error was recorded, as after a stop before the first failure; then
    // nothing is logged.
    if (!fertig && LetzterFehler != -1)
        AddReaderError(schritt);
    return fertig;
}

// fertig ends the attempts, archiviert is the result. They differ for a file put aside or refused
// by the tenant rule: the step is done, yet false is returned, so Start does not remember the
// vehicle and reads it again at its next connection.
bool BatchDownloadRun::LeseFEDaten()
{
    const QString schritt = QStringLiteral("Auslesen Fahrzeugeinheit - Daten");
    ShowStep(Tr("Auslesen Fahrzeugeinheit - Daten"));
    const QString datei = QDir(WorkFolder).filePath(QStringLiteral("M_Download.DDD"));
    Versuche = 3;
    LetzterFehler = -1;
    bool fertig = false, archiviert = false;
    while (Laufzustand == Running && !fertig && Versuche > 0) {
        if (!m_reader.DownloadToFile(true, Einstellungen.Block2, Einstellungen.Block3,
                                     Einstellungen.Block4, Einstellungen.Block5, Von, Bis, datei)) {
            if (m_reader.Aborted())
                break;
            LetzterFehler = m_reader.ErrorCode();
            --Versuche;
            WaitBetweenAttempts(WarteZwischenVersuchen);
            continue;
        }
        SetzeFunkstatus(RadioLinkUp);
        m_halter.Clear();
        if (!DeviceDownload::LoadVuFile(m_halter, datei, DeviceDownload::OriginVu)) {
            --Versuche; // a download that cannot be loaded uses up an attempt
            continue;
        }
        AddLine(u' ', QString());
        AddLine(u' ', Tr("Abruf FE") + QStringLiteral(": ") + Tr("FE-Kennung") + QLatin1Char(' ') +
                          QLatin1Char('"') + AktVIN + QLatin1Char('"') + QLatin1Char(' ') +
                          Tr("Zeitraum") + QStringLiteral(": ") + ZeitText(Von, false) +
                          QStringLiteral(" - ") + ZeitText(Bis, false));
        if (Store) {
            Store(false, datei);
            fertig = archiviert = true;
            continue;
        }
        const int fehler = DeviceDownload::VuSignatureFailures(m_halter);
        if (fehler > 0)
            AddLine(u'W', Tr("Signaturfehler"));
        // Only what the signature rule accepts is archived; the rest is put aside, whatever
        // the setting says.
        if (!DeviceDownload::VuSignatureAccepted(m_halter) ||
            (fehler > 0 && Einstellungen.BeiSignaturfehler == 1)) {
            // Reached with 2 signature failures when the setting is 1, even if the rule accepts
            // the file. With another setting value an accepted file is archived despite the
            // warning.
            PutAside(datei, false);
            fertig = true;
            continue;
        }
        if (fehler == 0)
            ShowStep(Tr("Daten werden archiviert ..."));
        // Passes the shared counter, so a failed archiving costs an attempt just like a failed
        // read, and the next attempt downloads the file afresh.
        fertig = ArchiveHeld(Versuche);
        archiviert = fertig && m_halter.StatusFE.Archiviert;
    }
    if (!fertig && LetzterFehler != -1)
        AddReaderError(schritt);
    return archiviert;
}

// Works like LeseFEDaten, with two differences: a card already archived today is recognised only
// after its download, and BeiSignaturfehler has no influence.
bool BatchDownloadRun::LeseKarte()
{
    const QString schritt = QStringLiteral("Auslesen der Kartendaten");
    ShowStep(Tr("Auslesen der Kartendaten"));
    const QString datei = QDir(WorkFolder).filePath(QStringLiteral("C_Download.DDD"));
    Versuche = 3;
    LetzterFehler = -1;
    bool fertig = false, archiviert = false;
    while (Laufzustand == Running && !fertig && Versuche > 0) {
        if (!m_reader.DownloadCardToFile(datei)) {
            if (m_reader.Aborted())
                break;
            LetzterFehler = m_reader.ErrorCode();
            --Versuche;
            WaitBetweenAttempts(WarteZwischenVersuchen);
            KarteGesteckt = false;
            continue;
        }
        SetzeFunkstatus(RadioLinkUp);
        m_halter.Clear();
        if (!DeviceDownload::LoadCardFile(m_halter, datei, DeviceDownload::OriginCardFromVu)) {
            --Versuche;
            continue;
        }
        AktKarte = DeviceDownload::CardNumber(m_halter);
        // The day comes from Clock, not from the card, so the same card is archived again from the
        // next calendar day on.
        AktKartenTag = std::floor(Clock());
        if (OnServed)
            OnServed(Tr("Kartennummer"), AktKarte, Tr("Name"),
                     DeviceDownload::CardHolderName(m_halter));
        if (AktKarte == LetzteKarte && AktKartenTag == LetzterKartenTag) {
            // Read already today: the step ends (asking the card again would never change it).
            ShowStatus(Tr("Die eingelegte Fahrerkarte wurde bereits ausgelesen"));
            fertig = true;
            continue;
        }
        AddLine(u' ', QString());
        AddLine(u' ', Tr("Abruf Karte") + QStringLiteral(": ") + Tr("Kartennummer") +
                          QLatin1Char(' ') + QLatin1Char('"') + AktKarte + QLatin1Char('"'));
        if (Store) {
            Store(true, datei);
            fertig = archiviert = true;
            continue;
        }
        if (!DeviceDownload::CardSignatureAccepted(m_halter)) {
            AddLine(u'W', Tr("Signaturfehler"));
            PutAside(datei, true);
            fertig = true;
            continue;
        }
        ShowStep(Tr("Daten werden archiviert ..."));
        fertig = ArchiveHeld(Versuche);
        archiviert = fertig && m_halter.StatusFK.Archiviert;
    }
    if (!fertig && LetzterFehler != -1)
        AddReaderError(schritt);
    return archiviert;
}

// True means the caller should stop trying, not that the data were archived. Other results take
// one attempt from the caller's counter.
bool BatchDownloadRun::ArchiveHeld(int &fehlerVersuche)
{
    const ArchiveResult result = m_halter.Archiviere();
    const QString fehlertext = DeviceDownload::ArchiveFailureText(m_halter.LetzterFehler.Phase,
                                                                  m_halter.LetzterFehler.Code);
    if (result == ArchiveResult::Archived) {
        AddLine(u' ', Tr("Archivierung erfolgreich abgeschlossen"));
        return true;
    }
    if (result == ArchiveResult::RefusedByTenantRule) {
        // Refused by the tenant rule: the holder has handed the file to the automatic import;
        // downloading it again would be refused again.
        AddLine(u'E', MessageText(244));
        AddLine(u'E', fehlertext);
        return true;
    }
    if (result == ArchiveResult::Failed) {
        AddLine(u'E', Tr("Archivierung fehlerhaft"));
        AddLine(u'E', fehlertext);
        // Drops a reader code left from an earlier attempt; otherwise the caller would log a
        // reader error on top of the archiving error.
        LetzterFehler = -1;
    }
    --fehlerVersuche; // a failed archiving uses up an attempt: no endless repeats
    return false;
}

// Copies the download into the import folder under a name built from a template. Success and
// failure are only logged: the callers end their step either way, and the source file is left in
// place.
void BatchDownloadRun::PutAside(const QString &quelle, bool karte)
{
    const TRecStatusdaten &status = karte ? m_halter.StatusFK : m_halter.StatusFE;
    TRecImportdatei rec = status.Importdatei;
    rec.Dateimaske = karte ? CardNameTemplate : VuNameTemplate;
    if (rec.Dateimaske.isEmpty())
        rec.Dateimaske = karte ? ArchivMasken::FEKartenDownload : ArchivMasken::FEDownload;
    rec.FEDatum = Bis;
    rec.DownloadDatum = Clock();
    rec.KartenNr = karte ? AktKarte : rec.KartenNr;
    QString ziel = BuildDateiname(status.Herkunft, ImportFolder, rec);
    bool ok = !ziel.isEmpty() && QDir().mkpath(ImportFolder);
    if (ok) {
        // copyFile opens its target with NewOnly and fails on an existing file, so the name has to
        // be an unused one.
        ziel = DeviceDownload::FreeFileName(ziel);
        ok = copyFile(quelle, ziel);
    }
    if (ok)
        AddLine(u' ', Tr("Daten abgestellt unter") + QStringLiteral(": ") + ziel);
    else
        AddLine(u'E', Tr("Daten konnten nicht im Importverzeichnis abgestellt werden"));
}
