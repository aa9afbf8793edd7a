/*
 * Imports files from a watched folder on a timer and keeps a status label in step. A timer tick
 * enters SetAutoImportAktiv, which asks the hooks whether it may run, takes the claim on the
 * import, looks for files, runs the batch import through a hook, parks what is left over and
 * releases the claim. The free functions do the folder work and build the texts, while the class
 * holds the settings, the counters and the timer. Both the claim and the disabled menu entries
 * span the whole working part of a cycle, so whatever is added there has to stay between taking
 * and releasing them.
 */
#include "auto_import.h"

#include "fo_Serienimport_logic.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// A TDateTime counts in days, so a second is 1/86400 and a minute 1/1440.
constexpr TDateTime EineSekunde = 1.0 / 86400.0;

// The literals hold umlauts as UTF-8 bytes, so they are decoded as such before the lookup.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** The names of the files (not folders) of a folder, read in one pass. */
QStringList DateienImOrdner(const QDir &dir)
{
    // Without the Hidden and System flags Qt leaves such files out of the listing. Sorting is left
    // to Treffer, which orders only the matches.
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}

/** The names matching a wildcard pattern, compared without case (as the file system of the
 * devices does), in name order. */
QStringList Treffer(const QStringList &namen, const QString &muster)
{
    // The converted expression is anchored at both ends: "*.ddd" accepts "A.DDD" but not
    // "a.ddd.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(muster),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList treffer;
    for (const QString &n : namen)
        if (re.match(n).hasMatch())
            treffer << n;
    // The sort is case-sensitive although the match is not, so "B.ddd" comes before "a.ddd".
    treffer.sort();
    return treffer;
}

} // namespace

QStringList AutoImportPatterns()
{
    return {QStringLiteral("*.ddd"), QStringLiteral("*.dtg"), QStringLiteral("*.c1b"),
            QStringLiteral("*.v1b"), QStringLiteral("*.hvc"), QStringLiteral("RFID*.CSV")};
}

QStringList FindAutoImportFiles(const QString &verzeichnis)
{
    const QDir dir(verzeichnis);
    if (verzeichnis.isEmpty() || !dir.exists())
        return {};
    // One listing of the folder serves all patterns: it may hold thousands of other files.
    const QStringList namen = DateienImOrdner(dir);
    // The order of the patterns decides: with "x.c1b" and "y.ddd" in the folder only "y.ddd" is
    // returned, and "x.c1b" shows up once no "*.ddd" or "*.dtg" file is left.
    for (const QString &muster : AutoImportPatterns()) {
        const QStringList treffer = Treffer(namen, muster);
        if (!treffer.isEmpty())
            return treffer;
    }
    return {};
}

bool PruefeVerzeichnis(const QString &verzeichnis)
{
    if (verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir())
        return false;
    // The probe's name itself matches "*.ddd", so it has to be gone before FindAutoImportFiles
    // lists the folder.
    const QString probe = QDir(verzeichnis).filePath(QStringLiteral("__Dummy__.DDD"));
    if (QFileInfo::exists(probe)) {
        // Windows refuses to delete a read-only file, so write permission is set first. Its result
        // is not needed, as the removal right after decides.
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner);
        if (!QFile::remove(probe))
            return false;
    }
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Windows does not delete a file that is still open, so the probe is closed first. The removal
    // is part of the test: a folder that lets files be created but not deleted yields false.
    f.close();
    return QFile::remove(probe);
}

int ParkeLoseDateien(const QString &verzeichnis, const QString &importVerzeichnis,
                     const std::function<void(const QString &, const QString &)> &verschoben)
{
    const QDir dir(verzeichnis);
    if (verzeichnis.isEmpty() || !dir.exists())
        return 0;
    int anzahl = 0;
    const QStringList muster{QStringLiteral("*.ddd"), QStringLiteral("*.dtg"),
                             QStringLiteral("*.c1b"), QStringLiteral("*.v1b")};
    // The names are read once, before the first move. The four endings exclude one another, so no
    // name is handled twice.
    const QStringList namen = DateienImOrdner(dir);
    for (const QString &m : muster) {
        const QStringList dateien = Treffer(namen, m);
        if (dateien.isEmpty())
            continue;
        QDir().mkpath(importVerzeichnis);
        for (const QString &name : dateien) {
            if (name.startsWith(QLatin1Char('_')) ||
                name.endsWith(QStringLiteral(".hvc"), Qt::CaseInsensitive))
                continue;
            // When both folders are the same, each target is the file itself and already exists,
            // so nothing is moved.
            const QString ziel = QDir(importVerzeichnis).filePath(name);
            if (QFileInfo::exists(ziel))
                continue; // never overwrite a file parked earlier
            // QFile::rename falls back to copying and deleting when the folders lie on different
            // drives. A file that cannot be moved stays, is not counted and comes up again on the
            // next call.
            if (QFile::rename(dir.filePath(name), ziel)) {
                ++anzahl;
                if (verschoben)
                    verschoben(dir.filePath(name), ziel);
            }
        }
    }
    return anzahl;
}

TDateTime IntervallAlsZeit(int sekunden)
{
    if (sekunden <= 0)
        return EineSekunde;
    // The inner division is between integers and drops the rest: 180 and 200 seconds both give 3
    // minutes (3/1440), 59 seconds give 0.
    return (sekunden / 60) / 1440.0;
}

// The fields of the run have to be set before runAutomatic, and the results are read after it
// returns. A null Benutzer or SystemEinstellungen leaves the run's own default in place.
TSerienimportZaehler runAutoBatchImport(const TAutoSerienimportKontext &kontext)
{
    BatchImportRun lauf(kontext.Connection);
    if (kontext.Benutzer)
        lauf.Benutzer = *kontext.Benutzer;
    lauf.Mandant = kontext.Mandant;
    if (kontext.SystemEinstellungen)
        lauf.System = *kontext.SystemEinstellungen;
    // Processing events lets timers and user input run in the middle of an import, so code reached
    // that way must cope with a cycle still in progress.
    lauf.OnNachrichten = [] { QCoreApplication::processEvents(); };
    lauf.runAutomatic(kontext.Station, kontext.Kennung);
    TSerienimportZaehler z;
    z.Archiviert = lauf.ErgebnisImportiert;
    z.Vorhanden = lauf.ErgebnisBereitsVorhanden;
    z.Fehlerhaft = lauf.ErgebnisNichtImportiert;
    z.NichtInWhitelist = lauf.ErgebnisOhneMandant;
    return z;
}

QString AutoImportStatusText(TAutoImportStatus status, int archiviert, int nichtImportiert,
                             int bereitsVorhanden)
{
    // The translated texts carry a printf-style "%d", which QString::arg does not know, hence the
    // plain replacement.
    const QString nicht = Tr("%d Datei(en) nicht importiert")
                              .replace(QStringLiteral("%d"), QString::number(nichtImportiert));
    const QString vorhanden = Tr("%d Datei(en) bereits vorhanden")
                                  .replace(QStringLiteral("%d"), QString::number(bereitsVorhanden));
    QString inhalt;
    switch (status) {
    case TAutoImportStatus::Aus:
        // Returns before the common prefix is added, so the label is really empty.
        return QString();
    case TAutoImportStatus::Warten:
        inhalt = Tr("Warten auf Prüfung");
        break;
    case TAutoImportStatus::PruefungAktiv:
        inhalt = Tr("Prüfung aktiv");
        break;
    case TAutoImportStatus::Importiert:
        // With 5 archived, 2 not imported and 1 already present the German text reads "Daten
        // wurden importiert: 5 Datei(en) fehlerfrei importiert, 2 Datei(en) nicht importiert, 1
        // Datei(en) bereits vorhanden".
        inhalt = QStringLiteral("%1: %2").arg(
            Tr("Daten wurden importiert"),
            Tr("%d Datei(en) fehlerfrei importiert")
                .replace(QStringLiteral("%d"), QString::number(archiviert)));
        if (nichtImportiert > 0)
            inhalt += QStringLiteral(", ") + nicht;
        if (bereitsVorhanden > 0)
            inhalt += QStringLiteral(", ") + vorhanden;
        break;
    case TAutoImportStatus::NichtImportiert:
        inhalt = nicht;
        if (bereitsVorhanden > 0)
            inhalt += QStringLiteral(", ") + vorhanden;
        break;
    case TAutoImportStatus::KeineDaten:
        inhalt = Tr("Keine Daten zu importieren");
        // Files archived before were moved aside without a word otherwise.
        if (bereitsVorhanden > 0)
            inhalt = QStringLiteral("%1: %2").arg(inhalt, vorhanden);
        break;
    case TAutoImportStatus::AndererArbeitsplatz:
        inhalt = QStringLiteral("%1. %2").arg(Tr("Aktiv").toUpper(), Tr("Warten auf Prüfung"));
        break;
    }
    return Tr("Automatischer Dateiimport: %s").replace(QStringLiteral("%s"), inhalt);
}

bool AutoImportStatusRot(TAutoImportStatus status, int nichtImportiert)
{
    // Files already present never turn the label red; a partly successful import does as soon as
    // one file failed.
    return status == TAutoImportStatus::AndererArbeitsplatz ||
           status == TAutoImportStatus::NichtImportiert ||
           (status == TAutoImportStatus::Importiert && nichtImportiert > 0);
}

// ---------------------------------------------------------------------------------------------

AutoImport::AutoImport(THvbConnection *connection, const QString &station, Hooks hooks)
    : m_connection(connection), m_station(station), m_hooks(std::move(hooks)),
      m_timer(std::make_unique<QTimer>()),
      m_kennung(static_cast<int>(QCoreApplication::applicationPid() & 0x7fffffff))
{
    m_timer->setSingleShot(false);
    m_timer->setInterval(m_einstellungen.IntervallSekunden * 1000);
    // The timer is also the context object of the connection. It is owned by this object and dies
    // with it, so the captured pointer is not used afterwards.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        Trace(QStringLiteral("procedure AutoImportCallBack"));
        SetAutoImportAktiv();
    });
}

// Defined here because the header only forward-declares QTimer, and unique_ptr needs the full type
// to delete it.
AutoImport::~AutoImport() = default;

void AutoImport::SetEinstellungen(const TAutoImportEinstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    if (m_einstellungen.ImportVerzeichnis.isEmpty())
        m_einstellungen.ImportVerzeichnis = GetImportVerzeichnis();
    // Overwrites what SetFormularSichtbar set before, so a caller that wants another value has to
    // call that one after this.
    m_formularSichtbar = einstellungen.FormularAnzeigen;
    // A QTimer takes an int of milliseconds: keep a hostile setting inside that range.
    const qint64 ms = std::clamp<qint64>(qint64(m_einstellungen.IntervallSekunden) * 1000, 1000,
                                         qint64(24) * 3600 * 1000);
    m_timer->setInterval(static_cast<int>(ms));
}

void AutoImport::Trace(const QString &text) const
{
    if (m_hooks.trace)
        m_hooks.trace(text);
}

void AutoImport::ZeigeStatus(TAutoImportStatus status, int archiviert, int nichtImportiert,
                             int bereitsVorhanden)
{
    // Stored before the hook is called, so Status() is already up to date inside it and also when
    // no hook is set.
    m_status = status;
    if (m_hooks.status)
        m_hooks.status(AutoImportStatusText(status, archiviert, nichtImportiert, bereitsVorhanden),
                       AutoImportStatusRot(status, nichtImportiert));
}

void AutoImport::showNextCheck()
{
    if (m_hooks.panel)
        m_hooks.panel(
            3, FormatDateTimePattern(GetZeitSekFormat(),
                                     Now() + IntervallAlsZeit(m_einstellungen.IntervallSekunden)));
}

TAutoImportZyklus AutoImport::SetAutoImportAktiv()
{
    Trace(QStringLiteral("SetAutoImportAktiv"));
    // Counts the nested calls of this method. The destructor lowers the count on every way out,
    // early returns and exceptions included.
    struct Zaehler
    {
        int &n;
        explicit Zaehler(int &z) : n(z) { ++n; }
        ~Zaehler() { --n; }
    } zaehler(m_zaehlerZyklus);
    const auto ende = [this](TAutoImportZyklus e) {
        Trace(QStringLiteral("SetAutoImportAktiv"));
        return e;
    };
    // A call that arrives while a cycle is processing events finds the count at 2 and leaves
    // without touching the claim or the label.
    if (m_zaehlerZyklus != 1)
        return ende(TAutoImportZyklus::Uebersprungen);

    if (m_hooks.unterformularAktiv && m_hooks.unterformularAktiv()) {
        Trace(QStringLiteral("CheckUnterformularAktiv = True"));
        ZeigeStatus(TAutoImportStatus::Warten);
        return ende(TAutoImportZyklus::UnterformularAktiv);
    }
    Trace(QStringLiteral("CheckUnterformularAktiv = False"));
    // The label keeps its last status here; only the time of the next check moves on.
    if (m_hooks.keineWartungAktiv && !m_hooks.keineWartungAktiv()) {
        showNextCheck();
        return ende(TAutoImportZyklus::WartungAktiv);
    }
    Trace(QStringLiteral("CheckKeineWartungAktiv = True"));

    // The claim call gets a local variable, so m_kennung keeps its value whatever happens to the
    // argument.
    int kennung = m_kennung;
    // From here on the claim is held. The returns above need no release; a new early return below
    // would have to release it and enable the entries again.
    if (!BelegeAutoImport(m_connection, kennung, m_station)) {
        Trace(QStringLiteral("AutoImport already active = True"));
        showNextCheck();
        ZeigeStatus(TAutoImportStatus::AndererArbeitsplatz);
        return ende(TAutoImportZyklus::AndererArbeitsplatz);
    }
    Trace(QStringLiteral("CheckAutoImportAktiv = True"));

    if (m_hooks.eintraegeAktiv)
        m_hooks.eintraegeAktiv(false);
    ZeigeStatus(TAutoImportStatus::PruefungAktiv);

    TAutoImportZyklus ergebnis = TAutoImportZyklus::KeineDateien;
    const QString &verzeichnis = m_einstellungen.Verzeichnis;
    // Both findings are only traced and do not end the cycle. A missing folder then gives an empty
    // file list and ends as KeineDateien.
    if (!QFileInfo(verzeichnis).isDir())
        Trace(QStringLiteral("File path \"%1\" inaccessible !").arg(verzeichnis));
    else if (!PruefeVerzeichnis(verzeichnis))
        Trace(QStringLiteral("Not enough permissions to Read/Write files in \"%1\" !")
                  .arg(verzeichnis));
    Trace(QStringLiteral("Start Dateiimport nach Methode %1").arg(m_einstellungen.Methode));

    // The list only decides whether an import is worth starting; it is not handed on to the
    // import.
    if (FindAutoImportFiles(verzeichnis).isEmpty()) {
        Trace(QStringLiteral("keine neuen Dateien vorhanden ..."));
        if (m_einstellungen.Methode == 0 || m_einstellungen.Methode == 2) {
            ParkLooseFilesAndReport();
            ZeigeStatus(TAutoImportStatus::KeineDaten);
        }
    } else {
        Trace(QStringLiteral("neue Dateien vorhanden ..."));
        // The import comes first, since parking would take the files out of the folder before they
        // could be archived.
        AktiviereDateiimport();
        ParkLooseFilesAndReport();
        // Tells that the import was started, not that it succeeded; the outcome is in the
        // counters.
        ergebnis = TAutoImportZyklus::Importiert;
    }

    // Released only after the parking, so that no other station begins a cycle while files are
    // still being moved.
    GibAutoImportFrei(m_connection, m_station);
    if (m_hooks.eintraegeAktiv)
        m_hooks.eintraegeAktiv(true);
    Trace(QStringLiteral("Ende Dateiimport"));
    return ende(ergebnis);
}

void AutoImport::ParkLooseFilesAndReport()
{
    // Nothing the program does by itself with a user's download goes unseen: each parked file
    // is named in the trace and in the logbook.
    ParkeLoseDateien(
        m_einstellungen.Verzeichnis, m_einstellungen.ImportVerzeichnis,
        [this](const QString &quelle, const QString &ziel) {
            // A move from "/in/a.ddd" to "/imp/a.ddd" names "a.ddd" and "/imp". The file has
            // already been moved at this point, so the source path serves for its name only.
            const QString text = FillMessage(
                Tr("Automatischer Dateiimport: Datei %s nicht archiviert, nach %s verschoben"),
                {QFileInfo(quelle).fileName(), QFileInfo(ziel).path()});
            Trace(text);
            tuLogbuch logbuch(m_connection);
            logbuch.Mandant = m_einstellungen.Mandant;
            logbuch.Benutzer = m_station;
            logbuch.Bereich = QStringLiteral("ALLGEMEIN");
            logbuch.Stufe = 10;
            logbuch.Meldung = text;
            logbuch.InsertMeldung();
        });
}

void AutoImport::AktiviereDateiimport()
{
    Trace(QStringLiteral("SetAutoImportAktiv.AktiviereDateiimport"));
    if (m_hooks.panelAktiv)
        m_hooks.panelAktiv(true);
    // The timer stays off during the import, and switching it on again below starts a full
    // interval, so the pause counts from the end of the import and not from its start.
    SetAutoImportTimerEnabled(false);
    Trace(QStringLiteral("Begin import"));
    // Cleared first so that LetzteZaehler does not show the previous run's numbers when this one
    // yields none.
    m_zaehler = {};
    std::optional<TSerienimportZaehler> gezaehlt;
    if (m_hooks.serienimport) {
        Trace(QStringLiteral("procedure StartSerienimport"));
        // A batch import that throws must not leave the timer off: the next cycle would never
        // come. The exception is reported as a failed import.
        try {
            gezaehlt = m_hooks.serienimport(m_formularSichtbar);
        } catch (...) {
            gezaehlt.reset();
        }
    }
    if (gezaehlt)
        m_zaehler = *gezaehlt;
    Trace(QStringLiteral("End import"));
    // A file that could not be archived (refused, damaged) is told: the batch import's window
    // closes with the run, and "Keine Daten zu importieren" would hide it. One archived before
    // is no failure.
    const int nicht = std::max(0, m_zaehler.Fehlerhaft - m_zaehler.Vorhanden);
    const int vorhanden = std::max(0, m_zaehler.Vorhanden);
    if (m_zaehler.Archiviert > 0)
        ZeigeStatus(TAutoImportStatus::Importiert, m_zaehler.Archiviert, nicht, vorhanden);
    else if (nicht > 0)
        ZeigeStatus(TAutoImportStatus::NichtImportiert, 0, nicht, vorhanden);
    else
        ZeigeStatus(TAutoImportStatus::KeineDaten, 0, 0, vorhanden);
    Trace(QStringLiteral("Status set"));

    Trace(QStringLiteral("Begin prepare next import"));
    showNextCheck();
    if (m_hooks.panelAktiv)
        m_hooks.panelAktiv(false);
    SetAutoImportTimerEnabled(true);
    Trace(QStringLiteral("AutoImportTimerEnabled = %1")
              .arg(TimerAktiv() ? QStringLiteral("True") : QStringLiteral("False")));
    // Shown only when the import handed back counters. The timer is running again by now but the
    // cycle is not over, so ticks that arrive while the hook waits are skipped and the claim stays
    // held until it returns.
    if (gezaehlt && m_einstellungen.ArchivInfoAnzeigen && IsErweitertesSystem() &&
        m_hooks.archivierungInfo)
        m_hooks.archivierungInfo(m_zaehler);
    Trace(QStringLiteral("End prepare next import"));
}

void AutoImport::StartAutoDateiimport()
{
    Trace(QStringLiteral("procedure StartAutoDateiimport"));
    ZeigeStatus(TAutoImportStatus::Warten);
    Trace(QStringLiteral("Autoimport-Verzeichnis = ") + m_einstellungen.Verzeichnis);
    Trace(
        QStringLiteral("Autoimport-Interval = %1 Sekunden").arg(m_einstellungen.IntervallSekunden));
    // Only starts the timer, so the first check comes after one full interval.
    SetAutoImportTimerEnabled(true);
}

void AutoImport::StopAutoDateiimport()
{
    Trace(QStringLiteral("Procedure StopAutoDateiimport"));
    SetAutoImportTimerEnabled(false);
    ZeigeStatus(TAutoImportStatus::Aus);
    if (m_hooks.panel)
        m_hooks.panel(3, QString());
}

void AutoImport::SetAutoImportTimerEnabled(bool an)
{
    Trace(QStringLiteral("procedure SetAutoImportTimerEnabled   Enabled = %1")
              .arg(an ? QStringLiteral("True") : QStringLiteral("False")));
    if (an) {
        // Starting a running QTimer would begin its interval anew, so enabling it twice must not
        // push the next check back.
        if (!m_timer->isActive())
            m_timer->start();
        Trace(QStringLiteral("Start timer  idEvent = %1").arg(m_timer->timerId()));
    } else {
        m_timer->stop();
        Trace(QStringLiteral("Stop timer  idEvent = 0"));
    }
}

bool AutoImport::TimerAktiv() const
{
    return m_timer->isActive();
}

int AutoImport::TimerIntervall() const
{
    // This is the limited value from SetEinstellungen and can differ from the setting: 0 seconds
    // give 1000 here.
    return m_timer->interval();
}
