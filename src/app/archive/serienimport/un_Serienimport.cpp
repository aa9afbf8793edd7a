#include "un_Serienimport.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "archive_group.h"
#include "main_connection.h"
#include "private_files.h"
#include "repaired_name.h"
#include "tu_ArchivDateien.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Serienimport_p.h"
#include "upAES.h"
#include "upContainer.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr std::uint16_t Blockgroesse = 1024;
constexpr int RepairArtFE = 1;
constexpr int RepairArtKarte = 2;
// The first line of an RFID file is short; anything longer is not one.
constexpr qint64 RfidZeileMax = 4096;

TObjSerienimport::TAutoDruck &GlobalerAutoDruck()
{
    static TObjSerienimport::TAutoDruck druck;
    return druck;
}

QString Uhrzeit(const QTime &t)
{
    return t.toString(QStringLiteral("hh:mm:ss.zzz"));
}

/** Result codes of the two recognisers. */
enum Erkennung : int {
    KeinFehler = 0,
    KleinerSignaturfehler = 1,
    SignaturFehler = 2,
    NichtErkannt = 3,
    KeineDaten = 4,
    SchonArchiviert = 5,
};

bool GleicherInhalt(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() != inhalt.size())
        return false;
    return f.readAll() == inhalt;
}

/** Forgets what an earlier pass over the file found out (its card, dates and ending). */
void clearFileOutcome(TRecDateiInfo &info)
{
    info.KarteVIN.clear();
    info.IstKarte = false;
    info.VonDatum = 0;
    info.BisDatum = 0;
    info.DateiLoeschen = false;
    info.Endstatus = 0;
    info.Zusatztext.clear();
}

} // namespace

/** The folder of the user's own below which each run keeps its decrypted and unpacked copies. */
QString TObjSerienimport::TempBasis()
{
    return PrivateUserFolder(QStringLiteral("drovana-import"));
}

namespace {

const QString LaufPrefix = QStringLiteral("lauf-");
const QString LaufSperre = QStringLiteral("lauf.lock");

/**
 * Removes the folders of runs that ended without tidying up (killed or crashed): a run holds the
 * lock in its folder while it lives; a lock whose process is gone is stale and taken over.
 */
void RaeumeVerwaisteLaeufeAuf(const QString &basis)
{
    const QFileInfoList ordner = QDir(basis).entryInfoList(
        {LaufPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &fi : ordner) {
        const QString sperre = QDir(fi.filePath()).filePath(LaufSperre);
        if (!QFileInfo::exists(sperre) && fi.birthTime().isValid() &&
            fi.birthTime().secsTo(QDateTime::currentDateTime()) < 60)
            continue; // a run that is just making its folder
        QLockFile lock(sperre);
        lock.setStaleLockTime(0); // stale only when its process is gone
        if (!lock.tryLock(0))
            continue; // a living run
        lock.unlock();
        QDir(fi.filePath()).removeRecursively();
        DebugLog(QStringLiteral("Import: Ordner eines abgebrochenen Laufs entfernt: %1")
                     .arg(fi.filePath()),
                 1);
    }
}

} // namespace

struct TObjSerienimport::Private
{
    THvbConnection *connection = nullptr;
    std::unique_ptr<tuArchivDateien> archivDateien;
    std::unique_ptr<QTemporaryDir> temp;
    std::unique_ptr<QLockFile> tempSperre;
    bool istRfid = false;
    std::unique_ptr<ArchiveGroup> group; // the run's archive group, when files share one

    QString TempOrdner(int laufnummer)
    {
        if (!temp || !temp->isValid()) {
            tempSperre.reset();
            const QString basis = TObjSerienimport::TempBasis();
            if (basis.isEmpty())
                return QString();
            temp = std::make_unique<QTemporaryDir>(
                QDir(basis).filePath(LaufPrefix + QStringLiteral("XXXXXX")));
            if (!temp->isValid())
                return QString();
            // Held while the run lives: the next run removes the folder of a run that died.
            tempSperre = std::make_unique<QLockFile>(temp->filePath(LaufSperre));
            tempSperre->setStaleLockTime(0);
            if (!tempSperre->tryLock(0)) {
                tempSperre.reset();
                temp.reset();
                return QString();
            }
        }
        const QString ordner = temp->filePath(QString::number(laufnummer));
        QDir(ordner).removeRecursively();
        return QDir().mkpath(ordner) ? ordner : QString();
    }

    void EndeTemp()
    {
        tempSperre.reset(); // unlocks before the folder goes
        temp.reset();
    }
};

TObjSerienimport::TObjSerienimport(THvbConnection *connection) : d(std::make_unique<Private>())
{
    d->connection = ConnectionOrMain(connection);
}

TObjSerienimport::~TObjSerienimport() = default;

void TObjSerienimport::SetAutomaticPrint(TAutoDruck druck)
{
    GlobalerAutoDruck() = std::move(druck);
}

tuArchivDateien &TObjSerienimport::ArchivDateienTabelle()
{
    if (!d->archivDateien)
        d->archivDateien = std::make_unique<tuArchivDateien>(d->connection);
    return *d->archivDateien;
}

// ---------------------------------------------------------------------------------------------
// The steps of one file. They live in a helper that sees the object's fields.
// ---------------------------------------------------------------------------------------------

class SerienimportLauf
{
public:
    explicit SerienimportLauf(TObjSerienimport &s, TObjSerienimport::Private &d) : s(s), d(d) {}

    /**
     * Reports the file's state; while an earlier file waits for its group (or this one does),
     * the report is kept and delivered in order once the group's outcome is known.
     */
    void Benachrichtige()
    {
        if (m_aktuell) {
            m_aktuell->meldungen.push_back(
                {s.DateiPhase, s.DateiStatus, s.DateiInfo, s.Fehlerbereich, s.Fehlercode, false});
            return;
        }
        if (m_neu)
            ++m_neu->gemeldet;
        Melde();
    }

    /** A listed name that is no file of the directory. */
    void Fehlname(const QString &name)
    {
        Beginne();
        s.DateiInfo.Quelldatei = name;
        s.DateiInfo.Arbeitsdatei = name;
        s.DateiStatus = SerienStatus::FehltDatei;
        Benachrichtige();
        Beende(false);
    }

    /**
     * Commits the run's archive group, then delivers what the files since its opening kept:
     * their reports and final steps, in file order, each pending file with its outcome.
     */
    void Festschreiben()
    {
        if (d.group && d.group->isOpen() && !d.group->commit())
            DebugLog(QStringLiteral("Import: Gruppe nicht festgeschrieben: %1")
                         .arg(d.group->errorText()),
                     1);
        while (!m_warteschlange.empty()) {
            const std::shared_ptr<Aufgeschoben> e = m_warteschlange.front();
            m_warteschlange.pop_front();
            Liefere(*e);
        }
    }

    /**
     * The group undid its pending files because the file just archived failed after writing:
     * those files and that one are archived again, each alone, their kept reports dropped; the
     * reports of the files between them are delivered as they were, all in file order.
     */
    void Wiederhole()
    {
        std::deque<std::shared_ptr<Aufgeschoben>> warteschlange;
        warteschlange.swap(m_warteschlange);
        for (const std::shared_ptr<Aufgeschoben> &e : warteschlange) {
            const bool letzte = e == warteschlange.back();
            if (!e->wiederholen && !(letzte && e->versucht)) {
                Liefere(*e);
                continue;
            }
            e->halter.reset();
            DebugLog(QStringLiteral("Import: Datei allein wiederholt: %1").arg(e->info.Quelldatei),
                     1);
            // As the file stood once prepared: its working file is the same one.
            s.DateiInfo = e->info;
            TRecDateiInfo &info = s.DateiInfo;
            clearFileOutcome(info);
            info.Repariert = IsRepairedFileName(info.Arbeitsdatei);
            s.Fehlerbereich = e->bereich;
            s.Fehlercode = e->code;
            s.DateiPhase = SerienPhase::Nichts;
            s.DateiStatus = SerienStatus::Ok;
            d.istRfid = false;
            const auto neu = std::make_shared<Aufgeschoben>();
            m_neu = neu;
            m_aktuell = neu;
            m_allein = true;
            Importdatei();
            m_allein = false;
            m_aktuell.reset();
            m_neu.reset();
            neu->nachlauf = true;
            neu->info = s.DateiInfo;
            neu->status = s.DateiStatus;
            // What the first attempt delivered before its reports were kept is not repeated.
            Liefere(*neu, neu->meldungen.empty()
                              ? 0
                              : std::min(std::size_t(e->gemeldet), neu->meldungen.size() - 1));
        }
    }

    void Datei(const QString &name)
    {
        Beginne();
        m_ohneNachlauf = false;
        Bearbeite(name);
        Beende(!m_ohneNachlauf);
    }

private:
    /** A report kept for later, with the object's fields it is read with. */
    struct Meldung
    {
        std::uint8_t phase;
        std::uint8_t status;
        TRecDateiInfo info;
        std::uint8_t bereich;
        int code;
        bool ausgang; // the archiving's own report: its outcome is the group's
    };
    /** A file whose reports and final steps wait for an earlier file's group (or its own). */
    struct Aufgeschoben
    {
        std::vector<Meldung> meldungen;
        bool wartet = false; // archived in the group, waiting for its commit
        bool festgeschrieben = false;
        QString fehler;
        int letzteKarteID = 0;
        std::unique_ptr<TDTGDaten> halter;
        bool nachlauf = false; // the final steps are to run
        TRecDateiInfo info;
        std::uint8_t status = 0;
        bool istRfid = false;
        bool versucht = false;    // its archiving was tried
        bool wiederholen = false; // undone with another file: to be archived again
        int gemeldet = 0;         // reports delivered at once, before they were kept
        std::uint8_t bereich = 0; // the error fields as the file began
        int code = 0;
    };

    /** Delivers a file's kept reports from the `ab`-th on, then runs its final steps. */
    void Liefere(Aufgeschoben &e, std::size_t ab = 0)
    {
        for (std::size_t i = ab; i < e.meldungen.size(); ++i) {
            const Meldung &m = e.meldungen[i];
            s.DateiPhase = m.phase;
            s.DateiStatus = m.status;
            s.DateiInfo = m.info;
            s.Fehlerbereich = m.bereich;
            s.Fehlercode = m.code;
            if (m.ausgang)
                Ausgang(e);
            Melde();
        }
        if (e.nachlauf) {
            s.DateiInfo = e.info;
            s.DateiStatus = e.status;
            d.istRfid = e.istRfid;
            if (e.wartet) {
                Ausgang(e);
                s.DateiInfo.Endstatus = s.DateiStatus;
            }
            Nachlauf();
        }
        e.halter.reset();
    }

    void Melde()
    {
        if (s.OnDateiEreignis)
            s.OnDateiEreignis(s.DateiPhase, s.DateiStatus, s.Abbruch, s.DateiInfo);
        if (s.OnFortschritt)
            s.OnFortschritt(s.DateiInfo.Laufnummer);
    }

    void Beginne()
    {
        m_neu = std::make_shared<Aufgeschoben>();
        m_neu->bereich = s.Fehlerbereich;
        m_neu->code = s.Fehlercode;
        m_aktuell = m_warteschlange.empty() ? nullptr : m_neu;
    }

    /** Ends the file: its final steps run now, or are kept when its reports are. */
    void Beende(bool nachlauf)
    {
        if (m_aktuell) {
            m_aktuell->nachlauf = nachlauf;
            m_aktuell->info = s.DateiInfo;
            m_aktuell->status = s.DateiStatus;
            m_aktuell->istRfid = d.istRfid;
            m_warteschlange.push_back(m_aktuell);
        } else if (nachlauf) {
            Nachlauf();
        }
        m_aktuell.reset();
        m_neu.reset();
    }

    /** The outcome of a file that waited for its group, as its report says it. */
    void Ausgang(const Aufgeschoben &e)
    {
        if (e.festgeschrieben) {
            s.DateiPhase = SerienPhase::Fertig;
            if (s.DateiInfo.IstKarte && e.letzteKarteID > 0)
                s.LetzteKarteID = e.letzteKarteID;
            return;
        }
        s.DateiStatus = SerienStatus::ArchivierungFehler;
        s.Fehlerbereich = 0;
        s.Fehlercode = 0;
        s.DateiInfo.Zusatztext = e.fehler;
    }

    /** What follows a file's import: its copies tidied up, the automatic print. */
    void Nachlauf()
    {
        TRecDateiInfo &info = s.DateiInfo;
        RaeumeAuf();
        DruckeAutomatisch();
        if (info.DateiLoeschen && (s.ImportModus == 1 || s.ImportModus == 2) && !s.Neuaufbau &&
            (s.DateiStatus == SerienStatus::BereitsArchiviert ||
             s.DateiStatus == SerienStatus::ArchivierungFehler)) {
            for (const QString &f : {info.Quelldatei, info.Arbeitsdatei})
                if (QFileInfo::exists(f))
                    QFile::remove(f);
        }
        if (info.Temporaer && QFileInfo::exists(info.Arbeitsdatei) &&
            info.Arbeitsdatei != info.Quelldatei && IstImTempOrdner(info.Arbeitsdatei))
            QFile::remove(info.Arbeitsdatei);
    }

    void Bearbeite(const QString &name)
    {
        TRecDateiInfo &info = s.DateiInfo;
        info.Quelldatei = AddBackslash(s.Importverzeichnis) + name;
        clearFileOutcome(info);
        info.Repariert = false;
        if (!BereiteDateiVor()) {
            m_ohneNachlauf = true;
            return;
        }
        DebugLog(QStringLiteral("importiere Datei \"%1\"").arg(info.Quelldatei), 1);
        d.istRfid = IstRFIDDatei();
        if (d.istRfid)
            ImportiereRFIDDatei();
        else
            Importdatei();
    }

    bool IstImTempOrdner(const QString &datei) const
    {
        return d.temp && d.temp->isValid() &&
               QFileInfo(datei).absoluteFilePath().startsWith(d.temp->path() + QLatin1Char('/'));
    }

    /** Ends the preparation with a status: reported, the temporary copy removed. */
    bool finish(std::uint8_t status)
    {
        s.DateiStatus = status;
        Benachrichtige();
        if (s.DateiInfo.Temporaer && QFileInfo::exists(s.DateiInfo.Arbeitsdatei))
            QFile::remove(s.DateiInfo.Arbeitsdatei);
        return false;
    }

    bool BereiteDateiVor()
    {
        TRecDateiInfo &info = s.DateiInfo;
        info.Temporaer = false;
        info.Arbeitsdatei = info.Quelldatei;
        const QString name = QFileInfo(info.Quelldatei).fileName();
        if (name.startsWith(QLatin1Char('_'))) {
            // Decrypted beside the listed file as the automatic import expects, unless a file
            // of that name lies there already: that one is never overwritten.
            QString ziel = AddBackslash(QFileInfo(info.Quelldatei).path()) + name.mid(1);
            if (QFileInfo::exists(ziel)) {
                const QString ordner = d.TempOrdner(info.Laufnummer);
                ziel = ordner.isEmpty() ? QString() : QDir(ordner).filePath(name.mid(1));
            }
            if (!ziel.isEmpty() && DecryptFileAES(ziel, info.Quelldatei)) {
                info.Arbeitsdatei = ziel;
                info.Temporaer = true;
            }
        }
        if (QFileInfo(info.Arbeitsdatei).suffix().toUpper() == QLatin1String("HVC")) {
            if (!IsContainerValid(info.Arbeitsdatei))
                return finish(SerienStatus::Unlesbar);
            const QString ordner = d.TempOrdner(info.Laufnummer);
            QString geschrieben;
            {
                thContainer container(info.Arbeitsdatei, thContainer::TOpenMode::ReadOnly);
                if (ordner.isEmpty() || !container.IsOpen() || container.Count() < 1 ||
                    container.ExtractToFolder(0, ordner, &geschrieben) != 0 ||
                    geschrieben.isEmpty())
                    return finish(SerienStatus::ContainerDefekt);
            }
            // A container made from a decrypted file: that copy is not needed any more.
            if (info.Temporaer && QFileInfo::exists(info.Arbeitsdatei))
                QFile::remove(info.Arbeitsdatei);
            QString arbeit = geschrieben;
            const QFileInfo fi(geschrieben);
            if (fi.suffix().toUpper() == QLatin1String("HVC")) {
                arbeit = QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".ddd"));
                QFile::remove(arbeit);
                if (!QFile::rename(geschrieben, arbeit)) {
                    QFile::remove(geschrieben);
                    info.Temporaer = false;
                    return finish(SerienStatus::ContainerDefekt);
                }
            }
            info.Arbeitsdatei = arbeit;
            info.Temporaer = true;
        }
        info.Repariert = IsRepairedFileName(info.Arbeitsdatei);
        return true;
    }

    bool IstRFIDDatei() const
    {
        const QFileInfo fi(s.DateiInfo.Arbeitsdatei);
        return fi.fileName().toUpper().startsWith(QLatin1String("RFID")) &&
               fi.suffix().toUpper() == QLatin1String("CSV");
    }

    TDTGDaten &NeuerHalter()
    {
        halter = std::make_unique<TDTGDaten>(d.connection);
        TDTGDaten &h = *halter;
        h.SystemEinstellungen = s.SystemEinstellungen;
        h.Benutzer = s.BenutzerDaten;
        h.Mandant = s.MandantDaten;
        h.WhitelistNeu = &s.Whitelistliste;
        h.Quelle = s.ImportModus;
        h.MitVerschluesselterDatei = s.DateiInfo.Temporaer;
        h.OhneKopie = s.Neuaufbau;
        h.MandantRegel = s.MandantenAuswahl;
        h.Archivierungsmodus = s.ArchivOrt;
        h.KartenAnlegen = s.FahrerAusFE;
        h.AutoImportVerzeichnis = s.AutoImportVerzeichnis;
        h.ArchivdateiVorhanden = false;
        h.Group = m_allein ? nullptr : d.group.get();
        if (s.OnHolderCreated)
            s.OnHolderCreated(h);
        return h;
    }

    QString Benutzername() const
    {
        return s.BenutzerDaten ? s.BenutzerDaten->Rec.Benutzer : QString();
    }

    void Importdatei()
    {
        DebugLog(QStringLiteral("procedure Importdatei"), 0);
        TDTGDaten &h = NeuerHalter();
        TRecDateiInfo &info = s.DateiInfo;
        s.DateiStatus = SerienStatus::Ok;
        s.DateiPhase = SerienPhase::Nichts;
        bool archivieren = false;
        if (!QFileInfo::exists(info.Arbeitsdatei)) {
            s.DateiStatus = SerienStatus::FehltDatei;
            Benachrichtige();
        } else {
            s.DateiPhase = SerienPhase::Lesen;
            Benachrichtige();
            // A file whose first bytes rule out a vehicle-unit file goes to the card at once:
            // neither its load nor its repair as one could hold.
            const int r =
                MayBeVehicleUnitFile(info.Arbeitsdatei) ? FileIsMemoryFile(h) : int(NichtErkannt);
            if (r == SignaturFehler) {
                Signaturfehler();
                Benachrichtige();
            } else if (r == NichtErkannt) {
                const int c = FileIsCardFile(h);
                if (c == SignaturFehler) {
                    Signaturfehler();
                } else if (c == NichtErkannt) {
                    s.DateiStatus = SerienStatus::KeinDownload;
                } else if (c == KeineDaten) {
                    s.DateiStatus = SerienStatus::Unlesbar;
                } else if (c == SchonArchiviert) {
                    s.DateiStatus = SerienStatus::BereitsArchiviert;
                } else {
                    archivieren = true;
                }
                if (!archivieren)
                    Benachrichtige();
            } else if (r == KeineDaten) {
                s.DateiStatus = SerienStatus::Unlesbar;
                Benachrichtige();
            } else if (r == SchonArchiviert) {
                s.DateiStatus = SerienStatus::BereitsArchiviert;
                Benachrichtige();
            } else {
                archivieren = true;
            }
        }
        if (archivieren) {
            s.DateiPhase = SerienPhase::Archivieren;
            Benachrichtige();
            if (m_neu)
                m_neu->versucht = true;
            const ArchiveResult ergebnis = ArchiviereDatei(h);
            if (ergebnis == ArchiveResult::Pending) {
                // Reported (and finished) once the group's outcome is known.
                const std::shared_ptr<Aufgeschoben> e = m_neu;
                e->wartet = true;
                TDTGDaten *hp = &h;
                ArchiveGroup *gruppe = d.group.get();
                gruppe->whenSettled([e, hp, gruppe](bool festgeschrieben, const QString &fehler) {
                    e->festgeschrieben = festgeschrieben;
                    e->fehler = fehler;
                    e->wiederholen = !festgeschrieben && gruppe->replayWanted();
                    if (festgeschrieben)
                        e->letzteKarteID = hp->LetzteKartenID;
                });
                m_aktuell = e;
                Benachrichtige();
                e->meldungen.back().ausgang = true;
                info.Endstatus = s.DateiStatus;
                e->halter = std::move(halter);
                DebugLog(QStringLiteral("procedure Importdatei"), 2);
                return;
            }
            if (ergebnis == ArchiveResult::Archived) {
                s.DateiPhase = SerienPhase::Fertig;
                if (info.IstKarte && h.LetzteKartenID > 0)
                    s.LetzteKarteID = h.LetzteKartenID;
            } else {
                s.DateiStatus = SerienStatus::ArchivierungFehler;
                // The archive file exists already: the import file goes only when it is the
                // very same content.
                info.DateiLoeschen = h.ArchivdateiVorhanden && ArchivkopieGleich(h);
            }
            Benachrichtige();
        }
        info.Endstatus = s.DateiStatus;
        halter.reset();
        DebugLog(QStringLiteral("procedure Importdatei"), 2);
    }

    void Signaturfehler()
    {
        s.DateiStatus = SerienStatus::Signaturfehler;
        s.DateiPhase = SerienPhase::Archivieren;
        s.DateiInfo.DateiLoeschen = false;
        VerschiebeNachSignaturfehler();
    }

    int FileIsMemoryFile(TDTGDaten &h)
    {
        DebugLog(QStringLiteral("FileIsMemoryFile"), 0);
        TRecDateiInfo &info = s.DateiInfo;
        info.Repariert = IsRepairedFileName(info.Arbeitsdatei);
        int ergebnis = KeinFehler;
        for (int versuch = 0; versuch < 3; ++versuch) {
            const auto e = SerienimportLaden::loadVehicleUnit(h, info.Arbeitsdatei, info.Repariert);
            if (e.Geladen) {
                s.DateiPhase = e.SDatei ? SerienPhase::SDatei : SerienPhase::Fahrzeugeinheit;
                info.KarteVIN = e.KarteVIN;
                info.VonDatum = e.Von;
                info.BisDatum = e.Bis;
                info.IstKarte = false;
                Benachrichtige();
                if (!e.HatDaten) {
                    ergebnis = KeineDaten;
                } else if (e.Signatur == 2) {
                    DebugLog(QStringLiteral("%1 Signaturfehler").arg(e.Fehlschlaege), 1);
                    ergebnis = SignaturFehler;
                } else if (IstBereitsArchiviert(h, h.StatusFE.Importdatei)) {
                    info.DateiLoeschen = true;
                    ergebnis = SchonArchiviert;
                } else if (e.Signatur == 1) {
                    DebugLog(QStringLiteral("%1 Signaturfehler").arg(e.Fehlschlaege), 1);
                    ergebnis = KleinerSignaturfehler;
                }
                break;
            }
            if (!Repariere(RepairArtFE)) {
                ergebnis = NichtErkannt;
                break;
            }
        }
        DebugLog(QStringLiteral("FileIsMemoryFile"), 2);
        return ergebnis;
    }

    int FileIsCardFile(TDTGDaten &h)
    {
        DebugLog(QStringLiteral("FileIsCardFile"), 0);
        TRecDateiInfo &info = s.DateiInfo;
        int ergebnis = KeinFehler;
        for (int versuch = 0; versuch < 3; ++versuch) {
            const auto e = SerienimportLaden::loadCard(h, info.Arbeitsdatei, info.Repariert);
            if (e.Geladen) {
                s.DateiPhase = SerienPhase::Karte;
                info.KarteVIN = e.KarteVIN;
                info.VonDatum = e.Von;
                info.BisDatum = e.Bis;
                info.IstKarte = true;
                Benachrichtige();
                if (!e.HatDaten) {
                    ergebnis = KeineDaten;
                } else if (e.Signatur != 0) {
                    DebugLog(QStringLiteral("Signaturfehler"), 1);
                    ergebnis = SignaturFehler;
                } else if (IstBereitsArchiviert(h, h.StatusFK.Importdatei)) {
                    info.DateiLoeschen = true;
                    ergebnis = SchonArchiviert;
                }
                break;
            }
            if (!Repariere(RepairArtKarte)) {
                ergebnis = NichtErkannt;
                break;
            }
        }
        DebugLog(QStringLiteral("FileIsCardFile"), 2);
        return ergebnis;
    }

    bool Repariere(int art)
    {
        TRecDateiInfo &info = s.DateiInfo;
        const QString beschaedigt = info.Arbeitsdatei;
        QString datei = beschaedigt;
        if (!RepairDTCODatei(Benutzername(), art, datei))
            return false;
        // The automatic import's folder is the program's own: there the damaged file goes once
        // its copy is safe among the repaired files, so that the next cycle does not read it
        // again. A folder the user chose keeps its file.
        if (s.ImportModus == 2) {
            const QString kopie = QDir(GetRepairedFilesVerzeichnis(Benutzername()))
                                      .filePath(QFileInfo(beschaedigt).fileName());
            if (CompareFilesBuffered(beschaedigt, kopie, Blockgroesse))
                QFile::remove(beschaedigt);
        }
        info.Arbeitsdatei = datei;
        info.Repariert = true;
        return true;
    }

    /**
     * The same file was archived already for this tenant: a row under the working file's name
     * with its date, size and checksum, whose archived copy holds the very same bytes.
     */
    bool IstBereitsArchiviert(TDTGDaten &h, const TRecImportdatei &rec)
    {
        Q_UNUSED(h)
        if (!s.MandantDaten)
            return false;
        const QString datei = s.DateiInfo.Arbeitsdatei;
        tuArchivDateien &a = s.ArchivDateienTabelle();
        if (a.FindSatz({QStringLiteral("Mandant"), QStringLiteral("ImportDateiname"),
                        QStringLiteral("ImportdateiChecksum")},
                       {s.MandantDaten->Rec.Mandant, QFileInfo(datei).fileName(),
                        rec.ImportdateiChecksum}) <= 0)
            return false;
        if (qint64(a.Rec.ImportDateiGroesse) != qint64(rec.ImportdateiGroesse))
            return false;
        // The date as stored by the database may lose the milliseconds.
        if (std::abs(a.Rec.ImportDateiDatum - GetFileDate(datei)) > 1.0 / 86400.0)
            return false;
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray inhalt = f.readAll();
        const QString kopie = AddBackslash(ExpandArchivPfad(
                                  a.Rec.Dateipfad.isEmpty() ? s.MandantDaten->Rec.ArchivVerzeichnis
                                                            : a.Rec.Dateipfad)) +
                              a.Rec.Dateiname;
        if (QFileInfo(kopie).isFile())
            return GleicherInhalt(kopie, inhalt);
        return !a.DTCODatei.isEmpty() && a.DTCODatei == inhalt;
    }

    /** The archive file that archiving found present holds the working file's bytes. */
    bool ArchivkopieGleich(TDTGDaten &h)
    {
        const QString kopie = h.GetArchivdateiname();
        if (kopie.isEmpty() || !QFileInfo(kopie).isFile())
            return false;
        QFile f(s.DateiInfo.Arbeitsdatei);
        return f.open(QIODevice::ReadOnly) && GleicherInhalt(kopie, f.readAll());
    }

    ArchiveResult ArchiviereDatei(TDTGDaten &h)
    {
        DebugLog(QStringLiteral("TObjSerienimport.ArchiviereDatei"), 0);
        const ArchiveResult r = h.Archiviere();
        if (r != ArchiveResult::Archived && r != ArchiveResult::Pending) {
            s.Fehlerbereich = std::uint8_t(h.LetzterFehler.Phase);
            s.Fehlercode = h.LetzterFehler.Code;
            DebugLog(QStringLiteral("TObjSerienimport.ArchiviereDatei (%1) in Bereich %2, "
                                    "Fehlercode %3")
                         .arg(ToInt(r))
                         .arg(s.Fehlerbereich)
                         .arg(s.Fehlercode),
                     1);
        }
        DebugLog(QStringLiteral("TObjSerienimport.ArchiviereDatei"), 2);
        return r;
    }

    void VerschiebeNachSignaturfehler()
    {
        const QString datei = s.DateiInfo.Arbeitsdatei;
        const QString ordner = GetSignatureErrorFilesVerzeichnis(Benutzername());
        if (MakePrivateWorkFolder(ordner) != 0)
            return;
        // An earlier file of that name stays: the new one gets a numbered name. The copy is a
        // download: its owner's alone.
        const QString ziel = MakeUniqueFileName(QDir(ordner).filePath(QFileInfo(datei).fileName()));
        if (!PreparePrivateFile(ziel) || !CopyFileBuffered(datei, ziel, Blockgroesse, true) ||
            !CompareFilesBuffered(datei, ziel, Blockgroesse))
            return;
        // Only what the program made or manages goes: a decrypted or unpacked copy, a repaired
        // copy, or a file of the automatic import's folder. A file the user picked stays.
        const bool eigeneKopie = s.DateiInfo.Temporaer || datei != s.DateiInfo.Quelldatei;
        if (eigeneKopie || s.ImportModus == 2)
            QFile::remove(datei);
    }

    void ImportiereRFIDDatei()
    {
        TRecDateiInfo &info = s.DateiInfo;
        if (!QFileInfo::exists(info.Arbeitsdatei))
            return;
        s.DateiPhase = SerienPhase::Lesen;
        s.DateiStatus = SerienStatus::Ok;
        Benachrichtige();
        QFile f(info.Arbeitsdatei);
        QByteArray zeile;
        if (f.open(QIODevice::ReadOnly))
            zeile = f.readLine(RfidZeileMax);
        f.close();
        const RfidLine rfid = ParseRfidLine(zeile);
        if (rfid.Number.isEmpty())
            return;
        s.DateiPhase = SerienPhase::Archivieren;
        double moment = 0;
        QString kartennummer;
        QString fehler;
        int r = -2;
        if (!RfidMoment(rfid, moment)) {
            fehler =
                QStringLiteral("%1: \"%2\"").arg(TranslateText(QStringLiteral("Datum")), rfid.Date);
        } else {
            tuKarten karten(d.connection);
            r = karten.FindRFID(rfid.Number, rfid.Reader.left(8).toUpper(), moment, kartennummer,
                                fehler);
        }
        if (r == -1) {
            s.DateiStatus = SerienStatus::RFIDUnbekannt;
            info.Zusatztext = rfid.Number;
        } else if (r != 0) {
            s.DateiStatus = SerienStatus::RFIDFehler;
            info.Zusatztext = fehler;
        }
        if (r != 0) {
            info.KarteVIN.clear();
            info.VonDatum = 0;
            info.BisDatum = 0;
        } else {
            s.DateiPhase = SerienPhase::Fertig;
            s.DateiStatus = SerienStatus::RFIDVerarbeitet;
            info.Zusatztext.clear();
            info.KarteVIN = kartennummer;
            info.VonDatum = moment;
            info.BisDatum = moment;
            const QFileInfo fi(info.Arbeitsdatei);
            const QString aaa =
                QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".AAA"));
            if (!QFileInfo::exists(aaa) && QFile::rename(info.Arbeitsdatei, aaa))
                MakeFilePrivate(aaa);
        }
        Benachrichtige();
    }

    void RaeumeAuf()
    {
        const TRecDateiInfo &info = s.DateiInfo;
        if (!info.Temporaer || info.Endstatus != 0 || s.Neuaufbau)
            return;
        // An RFID file leaves no final status: its source goes only once it was processed.
        if (d.istRfid && s.DateiStatus != SerienStatus::RFIDVerarbeitet)
            return;
        if (QFileInfo::exists(info.Quelldatei))
            QFile::remove(info.Quelldatei);
    }

    void DruckeAutomatisch()
    {
        const TRecDateiInfo &info = s.DateiInfo;
        if (!info.IstKarte || info.KarteVIN.trimmed().isEmpty())
            return;
        const TObjSerienimport::TAutoDruck &druck = s.AutoDruck ? s.AutoDruck : GlobalerAutoDruck();
        if (!druck)
            return;
        tuKarten karten(d.connection);
        if (karten.FindSatz({QStringLiteral("Kartennummer")}, {info.KarteVIN}) <= 0 &&
            karten.GetFehlercode() != TuFehler::MehrereSaetze)
            return;
        if (karten.Rec.AutoDruckEnabled > 0)
            druck(info, s.BenutzerDaten, s.SystemEinstellungen, s.MandantDaten);
    }

    TObjSerienimport &s;
    TObjSerienimport::Private &d;
    std::unique_ptr<TDTGDaten> halter;
    std::deque<std::shared_ptr<Aufgeschoben>> m_warteschlange; // files waiting, in order
    std::shared_ptr<Aufgeschoben> m_neu;                       // the file under way
    std::shared_ptr<Aufgeschoben> m_aktuell; // the same, while its reports are kept
    bool m_ohneNachlauf = false;             // the file ended in its preparation
    bool m_allein = false;                   // files are archived each in a transaction alone
};

void TObjSerienimport::Import()
{
    DebugLog(QStringLiteral("procedure Import"), 0);
    DateiStatus = SerienStatus::Ok;
    Abbruch = false;
    DateiInfo.Laufnummer = 0;
    // The list of names, else the text list cut at ";" (an empty entry is no file).
    QStringList namen = Dateinamen;
    if (namen.isEmpty()) {
        QString liste = Dateiliste;
        while (!liste.isEmpty()) {
            const int pos = liste.indexOf(QLatin1Char(';'));
            namen << (pos < 0 ? liste : liste.left(pos));
            liste = pos < 0 ? QString() : liste.mid(pos + 1);
        }
    }
    if (const QString basis = TempBasis(); !basis.isEmpty())
        RaeumeVerwaisteLaeufeAuf(basis);
    // Files share a transaction unless the caller holds one open or each file registers in
    // place (a rebuild of the archive).
    d->group.reset();
    if (GroupFiles > 1 && !Neuaufbau && d->connection && !d->connection->InTransaction())
        d->group = std::make_unique<ArchiveGroup>(
            d->connection, ArchiveGroup::Limits{GroupFiles, GroupMilliseconds});
    SerienimportLauf lauf(*this, *d);
    for (qsizetype i = 0; i < namen.size() && !Abbruch; ++i) {
        const QTime beginn = QTime::currentTime();
        QElapsedTimer uhr;
        uhr.start();
        DebugLog(QStringLiteral("procedure Import: Beginn = %1").arg(Uhrzeit(beginn)), 1);
        ++DateiInfo.Laufnummer;
        const QString &name = namen.at(i);
        DateiPhase = SerienPhase::Nichts;
        DateiStatus = SerienStatus::Ok;
        // Names come from a list of one directory: a name that reaches into another folder is
        // not taken (it would read or delete a file outside the directory).
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..")) {
            lauf.Fehlname(name);
        } else if (!name.isEmpty()) {
            lauf.Datei(name);
        }
        if (d->group && d->group->takeReplayWanted())
            lauf.Wiederhole();
        if (d->group && d->group->isDue())
            lauf.Festschreiben();
        const QTime ende = QTime::currentTime();
        DebugLog(QStringLiteral("procedure Import: Ende   = %1").arg(Uhrzeit(ende)), 1);
        DebugLog(QStringLiteral("procedure Import: Dauer  = %1")
                     .arg(Uhrzeit(QTime(0, 0).addMSecs(int(uhr.elapsed())))),
                 1);
    }
    lauf.Festschreiben();
    d->group.reset();
    d->EndeTemp();
    DebugLog(QStringLiteral("procedure Import"), 2);
}
