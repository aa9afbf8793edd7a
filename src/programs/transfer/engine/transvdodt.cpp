#include "transvdodt.h"

#include "transfiles.h"
#include "vdodtclient.h"

#include "Errcode.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

namespace {

constexpr qint32 FehlerSchnittstelle = 0x0207;
constexpr qint32 FehlerArchivieren = 0x0208;
constexpr qint32 FehlerKonfigDatei = 0x0219;
constexpr qint32 FehlerSystemkonfig = 0x0225;
constexpr qint32 FehlerAktivieren = 0x0227;
constexpr qint32 FehlerNeustart = 0x0228;
constexpr qint32 FehlerZeit = 0x0229;
constexpr qint32 FehlerDateizugriff = 0x0226;

constexpr int ModusSeriell = 1;

const QString FirmwareZiel = QStringLiteral("/UPDATE/NutApp.Bin");
const QString KonfigZiel = QStringLiteral("/UPDATE/Nut.CFG");

QString Tr(const char *german)
{
    return TranslateText(german);
}

QString Sprachdatei(const QString &kz)
{
    return QStringLiteral("Language.") + kz;
}

} // namespace

TTransVDODT::TTransVDODT(const TRecTerminal &terminal, ITransUmgebung *umgebung)
    : TTransMain(terminal, umgebung), m_commandLine(ServiceCommandLine(ServiceProgram::VdoDt)),
      m_programmVerzeichnis(QCoreApplication::applicationDirPath())
{
}

TTransVDODT::~TTransVDODT()
{
    Abmelden();
}

void TTransVDODT::SetFirmware(const QString &path, int version)
{
    m_firmwarePfad = path;
    m_firmwareVersion = version;
}

QString TTransVDODT::FehlerTextVDO(qint32 errNo, qint32 dosErrNo)
{
    switch (errNo) {
    case 1:
        return FehlerText(0x0011);
    case 2:
        return FehlerText(0x0010);
    case 3:
        return FehlerText(0x0009);
    case 4:
        return FehlerText(0x0012);
    case 5:
        return FehlerText(0x0008);
    case 6:
        return FehlerText(0x0209) + QStringLiteral(": ") + ErrorCodeText(dosErrNo);
    case 7:
        return FehlerText(FehlerDateizugriff) + QStringLiteral(": ") + ErrorCodeText(dosErrNo);
    case 8:
        return FehlerText(0x0006);
    case 9:
        return FehlerText(0x0005);
    default:
        return FillPlaceholders(FehlerText(TransferFehler::KeinText), {QString::number(errNo)});
    }
}

QString TTransVDODT::VdoText()
{
    return FehlerTextVDO(m_dt->GetErrNo(), m_dt->GetDosErrNo());
}

void TTransVDODT::Label(const QString &text)
{
    m_label = text;
    Status(text);
}

bool TTransVDODT::Prepare()
{
    TTransMain::Prepare();
    m_wechsel = {};
    return autoimportReady();
}

bool TTransVDODT::Execute()
{
    TTransMain::Execute();
    WarteAufRouter();
    Nachbearbeiten();
    bool ok = Anmelden();
    if (ok && m_archiv)
        ok = HoleArchivdateien();
    if (ok)
        ok = m_systemparameter ? Konfiguration() : ZeitSetzen();
    Abmelden();
    return ok;
}

void TTransVDODT::Finish()
{
    Protokoll(FillPlaceholders(Tr("  aktuelle Version: %s"), {VersionText(m_versionAngezeigt)}),
              10);
    TTransMain::Finish();
    if (m_statusKonfiguration == 0 && (m_wechsel.Adresse || m_wechsel.Port)) {
        if (m_wechsel.Adresse) {
            m_terminal.IPAdresse = m_terminal.IndoorIPAdresse;
            m_terminal.IndoorIPAdresse = QStringLiteral("0.0.0.0");
        }
        if (m_wechsel.Port) {
            m_terminal.CtrlPort = m_terminal.IndoorTCPDatenport;
            m_terminal.IndoorTCPDatenport = 0;
        }
        if (m_umgebung)
            m_umgebung->saveTerminal(m_terminal);
    }
    Nachbearbeiten();
}

bool TTransVDODT::Anmelden()
{
    Status(Tr("Login-Anfrage wird gesendet"));
    m_statusLogin = SchrittLaeuft;
    if (!startService(m_dt, m_commandLine, ServiceProgram::VdoDt, Transferschritt::T02,
                      &m_statusLogin))
        return false;
    m_dt->SetOnProgress([this](const TDTProgress &p) { Fortschritt(p); });
    const int modus = m_terminal.IndoorAbrufMethode;
    m_dt->SetTransferMode(modus);
    if (modus == ModusSeriell) {
        m_dt->SetPort(QString::number(m_terminal.IndoorComPort));
    } else {
        m_dt->SetAddress(NormalisiereIPAdresse(m_terminal.IPAdresse));
        // The row's port when it names one, else the service's own default.
        if (m_terminal.CtrlPort > 0)
            m_dt->SetPort(QString::number(m_terminal.CtrlPort));
    }
    if (!m_dt->Open()) {
        if (modus == ModusSeriell)
            return Fail(
                Transferschritt::T02, &m_statusLogin, FehlerSchnittstelle,
                {QString::number(m_dt->GetPort().toInt()), ErrorCodeText(m_dt->GetDosErrNo())},
                true);
        return Fail(Transferschritt::T02, &m_statusLogin, TransferFehler::Verbindung,
                    {m_dt->GetAddress()});
    }
    quint16 version = 0;
    if (!m_dt->QueryDeviceId(&m_geraeteId, &version))
        return Fail(Transferschritt::T02, &m_statusLogin, FehlerSystemkonfig,
                    {StationCode(quint32(m_dt->GetErrNo()))});
    m_version = m_versionAngezeigt = version;
    m_statusLogin = 0;
    return true;
}

void TTransVDODT::Abmelden()
{
    if (!m_dt)
        return;
    Status(Tr("Logout wird gesendet"));
    stopService(m_dt, [](TVDODownloadTerminalClient &client) { client.Close(); });
}

bool TTransVDODT::HoleArchivdateien()
{
    Label(Tr("Transfer Archivdateien"));
    m_statusArchiv = SchrittLaeuft;
    const auto ende = qScopeGuard([this] {
        m_label.clear();
        m_bytesGesamt = m_bytesFertig = 0;
    });
    if (!m_dt->GetDirectory())
        return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Dateiliste, {VdoText()},
                    true);
    struct TEintrag
    {
        QString Name;
        qint64 Groesse;
    };
    std::vector<TEintrag> holen;
    QStringList nurArchivieren;
    for (int i = 0; i < m_dt->GetEintragCount(); ++i) {
        const TDT_DirectoryItem *e = m_dt->GetEintrag(i);
        const TransferDateiArt art = ArchivDateiArt(e->Name);
        if (art == TransferDateiArt::Unbekannt)
            continue;
        if (art == TransferDateiArt::Sonstige && !m_holeSonstige) {
            nurArchivieren << e->Name;
            continue;
        }
        holen.push_back({e->Name, qint64(e->FileSize)});
        m_bytesGesamt += e->FileSize;
    }
    m_zaehler.SollArchivdateien = int(holen.size());
    ZaehlerGeaendert();
    const QString work = ArbeitsVerzeichnis();
    bool alleGeholt = true;
    for (const TEintrag &e : holen) {
        const QString local = LokalerDateiname(e.Name, m_terminal.Terminal);
        // A name with a folder part would leave the work folder: not fetched, with a hint.
        if (local.isEmpty() || work.isEmpty()) {
            alleGeholt = false;
            Warnung(Transferschritt::T06, FehlerDateizugriff, {}, e.Name);
            continue;
        }
        const QString pfad = QDir(work).filePath(local);
        const bool geholt = m_dt->TransferFileFromDT(e.Name, qint32(e.Groesse), pfad) &&
                            QFileInfo(pfad).size() == e.Groesse;
        m_bytesFertig += e.Groesse;
        if (!geholt) {
            // Only a whole file counts and is archived on the terminal; the rest is dropped
            // here and stays on the terminal for the next recall.
            QFile::remove(pfad);
            alleGeholt = false;
            Warnung(Transferschritt::T06, TransferFehler::Uebertragung, {}, e.Name);
            continue;
        }
        if (!m_dt->ArchiveFile(e.Name))
            return Fail(Transferschritt::T06, &m_statusArchiv, FehlerArchivieren,
                        {e.Name, VdoText()}, true);
        m_zaehler.EmpfangeneArchivdateien += 1;
        ZaehlerGeaendert();
    }
    for (const QString &name : nurArchivieren)
        if (!m_dt->ArchiveFile(name))
            return Fail(Transferschritt::T06, &m_statusArchiv, FehlerArchivieren, {name, VdoText()},
                        true);
    m_statusArchiv = alleGeholt ? 0 : TransferFehler::Uebertragung;
    return true;
}

bool TTransVDODT::ZeitSetzen()
{
    m_statusKonfiguration = SchrittLaeuft;
    if (!m_dt->SetSystemTime(GetUTCDateTime(false)))
        return Fail(Transferschritt::T01, &m_statusKonfiguration, FehlerZeit, {VdoText()});
    m_statusKonfiguration = 0;
    return true;
}

bool TTransVDODT::Konfiguration()
{
    m_statusKonfiguration = SchrittLaeuft;
    m_wechsel = {};
    if (!SendeFirmware() || !SendeSprache() || !SendeKonfiguration() || !AktiviereUndStarteNeu()) {
        m_wechsel = {};
        return false;
    }
    m_statusKonfiguration = 0;
    return true;
}

bool TTransVDODT::SendeFirmware()
{
    if (m_firmwarePfad.isEmpty())
        return true;
    Label(FillPlaceholders(Tr("Konfiguration wird geändert (%s)"), {QStringLiteral("NutApp.Bin")}));
    // A firmware file that is gone is an error, not an update done.
    const bool ok =
        QFileInfo(m_firmwarePfad).isFile() && m_dt->TransferFileToDT(FirmwareZiel, m_firmwarePfad);
    m_label.clear();
    if (!ok)
        return Fail(
            Transferschritt::T29, &m_statusKonfiguration, FehlerKonfigDatei,
            {FirmwareZiel, QFileInfo(m_firmwarePfad).isFile()
                               ? VdoText()
                               : FehlerText(0x0209) + QStringLiteral(": ") + ErrorCodeText(2)});
    m_version = m_firmwareVersion;
    return true;
}

bool TTransVDODT::SendeSprache()
{
    const QString name = Sprachdatei(m_terminal.IndoorSprachKz);
    const QString ziel = QStringLiteral("/UPDATE/") + name;
    const QString lokal = QDir(m_programmVerzeichnis).filePath(QStringLiteral("lng/VDODT/") + name);
    Label(FillPlaceholders(Tr("Konfiguration wird geändert (%s)"), {name}));
    const bool vorhanden = QFileInfo(lokal).isFile();
    const bool ok = vorhanden && m_dt->TransferFileToDT(ziel, lokal);
    m_label.clear();
    if (!ok)
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerKonfigDatei,
                    {ziel, vorhanden
                               ? VdoText()
                               : FehlerText(0x0209) + QStringLiteral(": ") + ErrorCodeText(2)});
    return true;
}

bool TTransVDODT::SendeKonfiguration()
{
    Label(FillPlaceholders(Tr("Konfiguration wird geändert (%s)"), {QStringLiteral("Nut.CFG")}));
    const QByteArray satz = VdoKonfigurationssatz(m_terminal, GetUTCDateTime(false), &m_wechsel);
    const bool ok = m_dt->TransferBufferToDT(KonfigZiel, satz.left(VdoKonfigLaenge(m_version)));
    m_label.clear();
    if (!ok)
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerKonfigDatei,
                    {KonfigZiel, VdoText()});
    return true;
}

bool TTransVDODT::AktiviereUndStarteNeu()
{
    // A configuration that was not activated, or a terminal that did not restart, is no
    // reconfiguration done: it is reported and the row keeps its address.
    if (!m_dt->ActivateUpload())
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerAktivieren, {VdoText()});
    if (!m_dt->SystemRestart())
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerNeustart, {VdoText()});
    return true;
}

void TTransVDODT::Fortschritt(const TDTProgress &p)
{
    if (m_label.isEmpty())
        return;
    qint64 prozent = -1;
    if (m_bytesGesamt > 0)
        prozent = (p.DataTransferred + m_bytesFertig) * 100 / m_bytesGesamt;
    else if (p.DataSize > 0)
        prozent = p.DataTransferred * 100 / p.DataSize;
    if (prozent >= 0)
        Status(QStringLiteral("%1 (%2%)").arg(m_label).arg(prozent));
}
