#include "transdataspeed.h"

#include "dsctrlclient.h"
#include "dsrecords.h"
#include "ftpclient.h"
#include "transfiles.h"
#include "transumgebung.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace {

constexpr qint32 FehlerExportAus = 0x0205;
constexpr qint32 FehlerLogVerzeichnis = 0x0210;
constexpr qint32 FehlerKeinLogVerzeichnis = 0x0211;
constexpr qint32 FehlerLogUmbenennen = 0x0212;
constexpr qint32 FehlerWhitelistDatei = 0x0215;
constexpr qint32 FehlerLogVerschieben = 0x0216;
constexpr qint32 FehlerParametertabelle = 0x0219;
constexpr qint32 HinweisBenutzer = 0x0220;
constexpr qint32 FehlerExport = 0x0221;
constexpr qint32 FehlerImport = 0x0222;
constexpr qint32 FehlerZeit = 0x0223;
constexpr qint32 FehlerZustand = 0x0224;
constexpr qint32 FehlerSenden = 0x0204;

constexpr int LoeschVersuche = 3;
constexpr int ExportWarten = 60;
constexpr int ImportWarten = 30;

const QString Whitelistname = QStringLiteral("DSWHITELIST0000000000000.TXT");
const QString Parametertabelle = QStringLiteral("DSBasicParameterTable.dbj");
const QString Sammelverzeichnis =
    QStringLiteral("/DiskC/SiteController/Public/ExportStore/DSCOLLECT");
const QString Exportverzeichnis = QStringLiteral("/DiskC/SiteController/Public/ExportStore");
const QString Importverzeichnis = QStringLiteral("/DiskC/SiteController/Public/ImportStore");
const QString Logmaske = QStringLiteral("DSLog????????????"
                                        "-????????.txt");

QString Tr(const char *german)
{
    return TranslateText(german);
}

QString Zahl(qint64 n)
{
    return QString::number(n);
}

} // namespace

TTransDataSpeed::TTransDataSpeed(const TRecTerminal &terminal, ITransUmgebung *umgebung)
    : TTransMain(terminal, umgebung), m_ftpCommandLine(ServiceCommandLine(ServiceProgram::Ftp)),
      m_ctrlCommandLine(ServiceCommandLine(ServiceProgram::DSCtrl)),
      m_programmVerzeichnis(QCoreApplication::applicationDirPath())
{
}

TTransDataSpeed::~TTransDataSpeed()
{
    FtpAbmelden();
    endControl();
}

bool TTransDataSpeed::Prepare()
{
    TTransMain::Prepare();
    if (!autoimportReady())
        return false;
    if (m_programmVerzeichnis.isEmpty())
        return Fail(Transferschritt::T94, nullptr, FehlerKeinLogVerzeichnis);
    m_logVerzeichnis = QDir(m_programmVerzeichnis).filePath(QStringLiteral("DSLOGS"));
    if (!QDir().mkpath(m_logVerzeichnis))
        return Fail(Transferschritt::T94, nullptr, FehlerLogVerzeichnis, {m_logVerzeichnis});
    if (!SchreibeWhitelist())
        return false;
    m_whitelistSenden = WhitelistSenden(m_terminal.TAFLAGS);
    return true;
}

bool TTransDataSpeed::SchreibeWhitelist()
{
    m_whitelistAnzahl = 0;
    m_identitaeten.clear();
    const QString work = ArbeitsVerzeichnis();
    m_whitelistPfad = work.isEmpty() ? Whitelistname : QDir(work).filePath(Whitelistname);
    std::vector<TWhitelistKarte> karten;
    QFile datei(m_whitelistPfad);
    // No whitelist of some cards only: a card table that cannot be read fails like the file.
    if (work.isEmpty() || (m_umgebung && !m_umgebung->Archivkarten(karten)) ||
        !datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(Transferschritt::T02, nullptr, FehlerWhitelistDatei, {m_whitelistPfad});
    const TDateTime heute = Now();
    for (const TWhitelistKarte &k : karten) {
        const QByteArray satz = Whitelistsatz(k, heute);
        if (datei.write(satz) != satz.size())
            return Fail(Transferschritt::T02, nullptr, FehlerWhitelistDatei, {m_whitelistPfad});
        ++m_whitelistAnzahl;
        if (!k.IdentKennung.trimmed().isEmpty())
            m_identitaeten << DsIdentitaet(k.IdentKennung);
    }
    if (!datei.flush())
        return Fail(Transferschritt::T02, nullptr, FehlerWhitelistDatei, {m_whitelistPfad});
    m_identitaeten.sort();
    m_identitaeten.removeDuplicates();
    return true;
}

bool TTransDataSpeed::Execute()
{
    TTransMain::Execute();
    WarteAufRouter();
    Nachbearbeiten();
    if (!ZeitUndStatus())
        return false;
    if (m_archiv) {
        bool ok = FtpAnmelden();
        if (ok) {
            ok = HoleArchivdateien();
            if (!ok && m_fehler == TransferFehler::Verzeichnis) {
                // A station without collect folder yet has nothing to give in this pass.
                m_statusArchiv = 0;
                m_fehler = 0;
                ok = true;
            }
        }
        if (ok)
            ok = HoleLogbuecher();
        FtpAbmelden();
        if (!ok)
            return false;
        if (!ExportJob())
            return false;
    }
    bool ok = FtpAnmelden();
    if (ok && m_archiv) {
        ok = HoleArchivdateien();
        if (!ok && m_fehler == TransferFehler::Verzeichnis) {
            Warnung(Transferschritt::T06, TransferFehler::Verzeichnis,
                    {QStringLiteral("DSCOLLECT")});
            m_statusArchiv = 0;
            m_fehler = 0;
            ok = true;
        }
    }
    if (ok && m_whitelist)
        ok = SendeWhitelist();
    FtpAbmelden();
    if (!ok)
        return false;
    if (m_whitelist && !ImportJob(true))
        return false;
    if (m_systemparameter && !Systemparameter())
        return false;
    return true;
}

void TTransDataSpeed::Finish()
{
    TTransMain::Finish();
    Nachbearbeiten();
}

bool TTransDataSpeed::startControl(const char *step, Schrittstatus *state)
{
    if (!startService(m_ctrl, m_ctrlCommandLine, ServiceProgram::DSCtrl, step, state))
        return false;
    m_ctrl->SetTraceEin(false);
    m_ctrl->SetTraceDatei(QString());
    m_ctrl->SetAdresse(NormalisiereIPAdresse(m_terminal.IPAdresse));
    // The row's port when it names one, else the service's own default.
    if (m_terminal.CtrlPort > 0)
        m_ctrl->SetPort(QString::number(m_terminal.CtrlPort));
    if (!m_ctrl->Verbinden())
        return Fail(step, state, TransferFehler::Verbindung, {m_ctrl->GetAdresse()});
    return true;
}

void TTransDataSpeed::endControl()
{
    stopService(m_ctrl, [](THDSCtrlClient &client) { client.Auflegen(); });
}

bool TTransDataSpeed::ZeitUndStatus()
{
    Status(Tr("Login-Anfrage wird gesendet"));
    m_statusLogin = SchrittLaeuft;
    const auto ende = qScopeGuard([this] { endControl(); });
    if (!startControl(Transferschritt::T02, &m_statusLogin))
        return false;
    QByteArray zeitInfo(37, '\0');
    const qint32 zeit = m_ctrl->PutTimeInfo(Zeitsatz(GetUTCDateTime(false), Now()), zeitInfo);
    if (zeit != 0)
        return Fail(Transferschritt::T02, &m_statusLogin, FehlerZeit, {StationCode(zeit)});
    QByteArray zustand(128, '\0');
    const qint32 status = m_ctrl->GetStateInfo(zustand);
    if (status != 0)
        return Fail(Transferschritt::T02, &m_statusLogin, FehlerZustand, {StationCode(status)});
    for (const QString &hinweis : DsZustandsHinweise(zustand))
        Hinweis(hinweis);
    if (DsWeitereBenutzer(zustand)) {
        Warnung(Transferschritt::T02, HinweisBenutzer);
        m_fehler = 0;
    }
    m_statusLogin = 0;
    return true;
}

bool TTransDataSpeed::FtpAnmelden()
{
    FtpZugang zugang;
    zugang.CommandLine = m_ftpCommandLine;
    if (m_terminal.FTPPort > 0)
        zugang.Port = QString::number(m_terminal.FTPPort);
    zugang.FormatListe = QStringLiteral("T(17)R(12)SF(*)");
    zugang.OnInfo = [this](const THFtpInfo &info) { FtpInfo(info); };
    return ftpLogin(m_ftp, zugang);
}

void TTransDataSpeed::FtpAbmelden()
{
    ftpLogout(m_ftp);
}

bool TTransDataSpeed::deleteOnStation(const QString &name)
{
    return ftpDelete(*m_ftp, name, LoeschVersuche, m_pause);
}

bool TTransDataSpeed::HoleArchivdateien()
{
    Status(Tr("Transfer Archivdateien"));
    m_statusArchiv = SchrittLaeuft;
    QStringList verzeichnisse{Sammelverzeichnis};
    for (auto it = m_identitaeten.crbegin(); it != m_identitaeten.crend(); ++it)
        verzeichnisse << Sammelverzeichnis + u'/' + *it;
    const QString work = ArbeitsVerzeichnis();
    bool alleGeholt = true;
    for (int v = 0; v < verzeichnisse.size(); ++v) {
        if (!m_ftp->WechselVerzeichnis(verzeichnisse.at(v))) {
            if (v == 0)
                return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Verzeichnis,
                            {QStringLiteral("DSCOLLECT")});
            continue;
        }
        if (!m_ftp->HolListe())
            return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Dateiliste);
        // Files of kind 2 that are not to be fetched are deleted on the station.
        const FtpArchivdateien dateien = ftpArchivdateien(*m_ftp, QStringLiteral("<DIR>"));
        for (const QString &name : dateien.Holen) {
            if (!m_ftp->HolDatei(name)) {
                // Only a fetched file counts; the file stays on the station for the next recall
                // and what arrived of it is dropped here.
                QFile::remove(QDir(work).filePath(name));
                alleGeholt = false;
                Warnung(Transferschritt::T06, TransferFehler::Uebertragung, {}, name);
                continue;
            }
            const QString lokal = LokalerDateiname(name, m_terminal.Terminal);
            if (!lokal.isEmpty() && lokal != name)
                QFile::rename(QDir(work).filePath(name), QDir(work).filePath(lokal));
            if (!deleteOnStation(name))
                return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Loeschen,
                            {name});
            m_zaehler.EmpfangeneArchivdateien += 1;
            ZaehlerGeaendert();
        }
        for (const QString &name : dateien.SonstigeNichtHolen)
            if (!deleteOnStation(name))
                return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Loeschen,
                            {name});
    }
    m_fehler = 0;
    m_statusArchiv = alleGeholt ? 0 : TransferFehler::Uebertragung;
    return true;
}

QString TTransDataSpeed::LogDateiname(const QString &name) const
{
    return QDir(m_logVerzeichnis)
        .filePath(EscapeDateiname(m_terminal.Terminal) + QStringLiteral("!00") + name);
}

bool TTransDataSpeed::HoleLogbuecher()
{
    const QString fortschritt = Tr("Transfer Logbuchdateien (%d%% fertig)");
    Status(FillPlaceholders(fortschritt, {Zahl(0)}));
    m_statusLogbuecher = SchrittLaeuft;
    const auto ende = qScopeGuard([this] { m_phase = 0; });
    if (!m_ftp->WechselVerzeichnis(Exportverzeichnis))
        return Fail(Transferschritt::T40, &m_statusLogbuecher, TransferFehler::Verzeichnis,
                    {QStringLiteral("ExportStore")});
    const auto namen = [this](const QString &maske, QList<qint64> *groessen) {
        QStringList result;
        const qint32 count = m_ftp->GetDateiListeCount();
        for (qint32 k = 0; k < count; ++k) {
            const THFtpListeElem *e = m_ftp->GetDateiListeElem(k);
            if (!e || !PasstZuMaske(e->Name.toUpper(), maske) || !IstBasisname(e->Name))
                continue;
            result << e->Name;
            if (groessen)
                *groessen << e->Size;
        }
        return result;
    };
    if (!m_ftp->HolListe())
        return Fail(Transferschritt::T40, &m_statusLogbuecher, TransferFehler::Dateiliste);
    const QString maske = Logmaske.toUpper();
    // Names with exactly one leading "_" go to "__": the station writes no more to them.
    QStringList einfach;
    for (const QString &name : namen(QStringLiteral("_") + maske, nullptr))
        if (!name.startsWith(QStringLiteral("__")))
            einfach << name;
    for (int i = 0; i < einfach.size(); ++i) {
        Status(FillPlaceholders(Tr("Umbenennen Logdateien (%d/%d)"),
                                {Zahl(i + 1), Zahl(einfach.size())}));
        if (!m_ftp->UmbenennDatei(einfach.at(i), QStringLiteral("_") + einfach.at(i)))
            return Fail(Transferschritt::T40, &m_statusLogbuecher, FehlerLogUmbenennen,
                        {einfach.at(i)});
    }
    if (!m_ftp->HolListe())
        return Fail(Transferschritt::T40, &m_statusLogbuecher, TransferFehler::Dateiliste);
    QList<qint64> groessen;
    const QStringList fertig = namen(QStringLiteral("__") + maske, &groessen);
    m_logBytesGesamt = 0;
    for (qint64 g : groessen)
        m_logBytesGesamt += g;
    m_logBytesFertig = 0;
    m_phase = 2;
    const QString work = ArbeitsVerzeichnis();
    for (int i = 0; i < fertig.size(); ++i) {
        const QString &name = fertig.at(i);
        if (!m_ftp->HolDatei(name)) {
            QFile::remove(QDir(work).filePath(name));
            continue;
        }
        if (!deleteOnStation(name))
            return Fail(Transferschritt::T40, &m_statusLogbuecher, TransferFehler::Loeschen,
                        {name});
        m_logBytesFertig += groessen.at(i);
        const QString quelle = QDir(work).filePath(name);
        const QString ziel = LogDateiname(name);
        QFile::remove(ziel);
        if (!QFile::rename(quelle, ziel))
            return Fail(Transferschritt::T40, &m_statusLogbuecher, FehlerLogVerschieben,
                        {quelle, ziel});
    }
    m_statusLogbuecher = 0;
    return true;
}

bool TTransDataSpeed::ExportJob()
{
    m_statusArchiv = SchrittLaeuft;
    const auto ende = qScopeGuard([this] { endControl(); });
    if (!startControl(Transferschritt::T06, &m_statusArchiv))
        return false;
    QStringList firmen{QString()};
    for (auto it = m_identitaeten.crbegin(); it != m_identitaeten.crend(); ++it)
        firmen << *it;
    for (const QString &firma : firmen) {
        if (!firma.isEmpty())
            QThread::msleep(m_pause);
        const QString zusatz = firma.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(firma);
        QByteArray satz(5, '\0');
        const qint32 start = m_ctrl->StartExportJob(firma, satz);
        const StationJob job{
            Transferschritt::T06,
            &m_statusArchiv,
            FehlerExport,
            ExportWarten,
            Tr("Warten auf Exportbestätigung (%d)") + zusatz,
            [this](QByteArray &status) { return m_ctrl->GetExportJobStatus(status); }};
        if (!WarteAufJob(job, start, satz))
            return false;
    }
    m_statusArchiv = 0;
    return true;
}

bool TTransDataSpeed::WarteAufJob(const StationJob &job, qint32 start, QByteArray &satz)
{
    if (start != 0)
        return Fail(job.Step, job.State, job.Fehler, {StationCode(start)});
    TDsJobStatus status = DsJobStatus(satz);
    for (int n = job.Warten; status.Zustand == 1; --n) {
        Status(FillPlaceholders(job.Text, {Zahl(n)}));
        if (n <= 0)
            return Fail(job.Step, job.State, FehlerExportAus);
        QThread::msleep(m_pause);
        satz.fill('\0');
        const qint32 result = job.Abfrage(satz);
        if (result != 0)
            return Fail(job.Step, job.State, job.Fehler, {StationCode(result)});
        status = DsJobStatus(satz);
    }
    if (status.Zustand == 255)
        return Fail(job.Step, job.State, job.Fehler, {StationCode(quint32(status.Fehler))});
    if (status.Zustand != 2)
        return Fail(job.Step, job.State, job.Fehler, {StationCode(quint32(status.Zustand))});
    return true;
}

bool TTransDataSpeed::SendeWhitelist()
{
    m_statusWhitelist = SchrittLaeuft;
    Status(Tr("Transfer Whitelist"));
    // These failures leave the whitelist state running: the recall fails all the same.
    if (!m_ftp->WechselVerzeichnis(Importverzeichnis))
        return Fail(Transferschritt::T10, nullptr, TransferFehler::Verzeichnis,
                    {QStringLiteral("ImportStore")});
    if (!m_ftp->HolListe())
        return Fail(Transferschritt::T10, nullptr, TransferFehler::Dateiliste);
    if (m_ftp->DateiListeIndexOf(Whitelistname) >= 0 && !m_ftp->LoeschDatei(Whitelistname))
        return Fail(Transferschritt::T08, nullptr, TransferFehler::Loeschen, {Whitelistname});
    if (m_whitelistSenden) {
        m_zaehler.SollZulassungen = m_whitelistAnzahl;
        ZaehlerGeaendert();
        if (!m_ftp->WechselVerzeichnis(Importverzeichnis))
            return Fail(Transferschritt::T08, nullptr, TransferFehler::Verzeichnis,
                        {QStringLiteral("ImportStore")});
        m_ftp->SetPattern(QStringLiteral("\r\n"));
        m_phase = 1;
        const bool ok = m_ftp->SendeDatei(Whitelistname, true);
        m_phase = 0;
        m_ftp->SetPattern(QString());
        if (!ok)
            return Fail(Transferschritt::T08, nullptr, FehlerSenden, {Whitelistname});
    }
    m_statusWhitelist = 0;
    return true;
}

bool TTransDataSpeed::ImportJob(bool eigeneVerbindung)
{
    m_statusKonfiguration = SchrittLaeuft;
    const auto ende = qScopeGuard([this, eigeneVerbindung] {
        if (eigeneVerbindung)
            endControl();
    });
    if (eigeneVerbindung && !startControl(Transferschritt::T43, &m_statusKonfiguration))
        return false;
    QByteArray satz(5, '\0');
    const qint32 start = m_ctrl->StartImportJob(satz);
    const StationJob job{Transferschritt::T43,
                         &m_statusKonfiguration,
                         FehlerImport,
                         ImportWarten,
                         Tr("Warten auf Importbestätigung (%d)"),
                         [this](QByteArray &status) { return m_ctrl->GetImportJobStatus(status); }};
    if (!WarteAufJob(job, start, satz))
        return false;
    m_statusKonfiguration = 0;
    return true;
}

bool TTransDataSpeed::Systemparameter()
{
    const auto ende = qScopeGuard([this] { endControl(); });
    if (!startControl(Transferschritt::T02, &m_statusLogin))
        return false;
    if (m_systemparameter && !SchreibeParametertabelle())
        return false;
    return ImportJob(false);
}

bool TTransDataSpeed::SchreibeParametertabelle()
{
    m_statusKonfiguration = SchrittLaeuft;
    Status(FillPlaceholders(Tr("Konfiguration wird geändert (%s)"), {Parametertabelle}));
    QByteArray satz(ParametersatzLaenge, '\xFF');
    const QByteArray modus(1, '\x01');
    if (m_ctrl->DBQueryItem(modus, 1, satz) != 0)
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerParametertabelle,
                    {Parametertabelle, m_ctrl->GetFehlermeldung()});
    setParameterRecord(satz, m_terminal);
    if (m_ctrl->DBUpdateItem(satz) != 0)
        return Fail(Transferschritt::T29, &m_statusKonfiguration, FehlerParametertabelle,
                    {Parametertabelle, m_ctrl->GetFehlermeldung()});
    m_statusKonfiguration = 0;
    return true;
}

void TTransDataSpeed::FtpInfo(const THFtpInfo &info)
{
    if (m_phase == 1 && info.Status == FtpEvent::Put && info.AnzGesamtBytes > 0) {
        m_zaehler.GesendeteZulassungen = info.AnzPattern[0];
        ZaehlerGeaendert();
    } else if (m_phase == 2 && info.Status == FtpEvent::Get && info.AnzGesamtBytes > 0 &&
               m_logBytesGesamt > 0) {
        Status(
            FillPlaceholders(Tr("Transfer Logbuchdateien (%d%% fertig)"),
                             {Zahl((info.AnzBytes + m_logBytesFertig) * 100 / m_logBytesGesamt)}));
    }
}
