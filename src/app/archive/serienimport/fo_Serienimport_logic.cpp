#include "fo_Serienimport_logic.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "VersionInfo.h"
#include "c1030c.h"
#include "main_connection.h"
#include "private_files.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct Filter
{
    const char *Name;
    const char *Masken;
};

constexpr Filter Filterliste[] = {
    {"Alle DTG-Dateien", "*.DDD;*.*1B;*.TGD;*.CRD;*.ESM;*.HVC"},
    {"Fahrzeugeinheitdateien", "M*.DDD;S*.DDD;*.V1B;V*.TGD;S*.TGD;*.ESM"},
    {"Kartendateien", "C*.DDD;*.C1B;C*.TGD;*.CRD"},
    {"Fahrzeugeinheit- und Kartendateien", "M*.DDD;C*.DDD;*.*1B;*.TGD;*.CRD;*.ESM"},
    {"Fahrzeugeinheit S-Dateien", "S*.DDD;S*.*1B;S*.TGD"},
    {"DROVANA Containerdateien", "*.HVC"},
    {"RFID-Dateien", "RFID*.CSV"},
    {"Alle Dateien", "*.*"},
};

// The protocol's columns.
enum Spalte { SpNr = 0, SpDatei, SpStatus, SpTyp, SpKarteVIN, SpVon, SpBis, SpArchiviert };
constexpr int Spaltenzahl = 8;
const QColor InfoFarbe(255, 255, 225); // tooltip background
const QColor Rot(255, 0, 0);

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** Fills the "%s" and "%d" of a translated format one after the other. */
QString fill(QString format, const QStringList &werte)
{
    int pos = 0;
    for (const QString &w : werte) {
        const int s = format.indexOf(QStringLiteral("%s"), pos);
        const int d = format.indexOf(QStringLiteral("%d"), pos);
        const int at = s < 0 ? d : (d < 0 ? s : std::min(s, d));
        if (at < 0)
            break;
        format.replace(at, 2, w);
        pos = at + int(w.size());
    }
    return format;
}

QFileInfoList Gewoehnliche(const QString &directory, const QString &mask)
{
    // Ordinary files only: no folders, no hidden files; "." and ".." never.
    return QDir(directory).entryInfoList({mask}, QDir::Files | QDir::NoDotAndDotDot,
                                         QDir::Name | QDir::IgnoreCase);
}

BatchImportFile Eintrag(const QFileInfo &fi)
{
    return {fi.fileName(), fi.lastModified(), fi.size()};
}

QString Dauer(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace BatchImport {

QString FilterName(int index)
{
    return index >= 0 && index < FilterCount ? QString::fromUtf8(Filterliste[index].Name)
                                             : QString();
}

QString FilterMasks(int index)
{
    return index >= 0 && index < FilterCount ? QString::fromLatin1(Filterliste[index].Masken)
                                             : QStringLiteral("*.*");
}

QStringList SplitMasks(const QString &text)
{
    QStringList out;
    for (const QString &m : text.split(QLatin1Char(';'))) {
        const QString t = m.trimmed();
        if (t.isEmpty())
            break;
        out << t;
    }
    return out;
}

QList<BatchImportFile> ListFiles(const QString &directory, const QStringList &masks)
{
    QList<BatchImportFile> out;
    for (const QString &mask : masks) {
        for (const QFileInfo &fi : Gewoehnliche(directory, mask)) {
            if (fi.suffix().toUpper() == QLatin1String("HVC") &&
                fi.fileName().toUpper().contains(QLatin1String("_SB_")))
                continue;
            out << Eintrag(fi);
        }
    }
    return out;
}

QList<BatchImportFile> ListNamedFiles(const QString &directory, const QString &names)
{
    return ListNamedFiles(directory, names.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

QStringList UnreadableNames(const QString &directory, const QStringList &masks)
{
    QStringList out;
    const QByteArray native = QFile::encodeName(directory);
    DIR *dir = ::opendir(native.constData());
    if (!dir)
        return out;
    QList<QRegularExpression> muster;
    for (const QString &mask : masks)
        muster << QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        // Qt's listing leaves out what it cannot decode: those are the ones looked for here.
        if (QString::fromUtf8(name).toUtf8() == name)
            continue;
        struct stat info = {};
        if (::fstatat(::dirfd(dir), e->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        QString lesbar;
        for (const char c : name)
            lesbar += uchar(c) < 0x80
                          ? QString(QLatin1Char(c))
                          : QStringLiteral("\\x") + QString::number(uchar(c), 16)
                                                        .toUpper()
                                                        .rightJustified(2, QLatin1Char('0'));
        if (std::any_of(muster.cbegin(), muster.cend(),
                        [&](const QRegularExpression &re) { return re.match(lesbar).hasMatch(); }))
            out << lesbar;
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

QStringList Names(const QList<BatchImportFile> &files)
{
    QStringList names;
    for (const BatchImportFile &f : files)
        names << f.Name;
    return names;
}

QList<BatchImportFile> ListNamedFiles(const QString &directory, const QStringList &names)
{
    QList<BatchImportFile> out;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        // Names only: a name reaching into another folder is not one of this directory.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            continue;
        const QFileInfo fi(QDir(directory).filePath(name));
        if (fi.isFile())
            out << Eintrag(fi);
    }
    return out;
}

QStringList CollectAutoImportFiles(const QString &directory, int tenantChoice,
                                   const std::function<void(const QString &, qint64)> &geloescht)
{
    const auto leereLoeschen = [&](const QString &mask) {
        for (const QFileInfo &fi : Gewoehnliche(directory, mask)) {
            if (fi.size() == 0 && QFile::remove(fi.filePath()) && geloescht)
                geloescht(fi.filePath(), 0);
        }
    };
    leereLoeschen(QStringLiteral("*.ddd"));
    QStringList out;
    if (tenantChoice < 0 || tenantChoice > 2)
        return out;
    for (const char *mask : {"_*.ddd", "_*.dtg", "_*.c1b", "_*.v1b", "*.hvc", "RFID*.csv"}) {
        const QString m = QString::fromLatin1(mask);
        leereLoeschen(m);
        for (const QFileInfo &fi : Gewoehnliche(directory, m))
            out << fi.fileName();
    }
    return out;
}

QString AutoImportDirectory(const TRecEinstellungenAllgemein &settings)
{
    return settings.AutoimportVerzeichnis.isEmpty() ? GetAutoImportVerzeichnis()
                                                    : settings.AutoimportVerzeichnis;
}

QStringList CollectAutoImportFiles(THvbConnection *connection, const QString &directory,
                                   const TRecEinstellungenAllgemein &settings, int mandant,
                                   const QString &benutzer)
{
    return CollectAutoImportFiles(
        directory, settings.MandantArchivierung, [&](const QString &pfad, qint64 groesse) {
            tuLogbuch log(connection);
            log.Mandant = mandant;
            log.Benutzer = benutzer;
            log.Bereich = QStringLiteral("ALLGEMEIN");
            log.Stufe = 10;
            log.Meldung = QStringLiteral("%1 %2 %3. %4: %5 ")
                              .arg(T("Archivdatei:"), pfad, T("gelöscht"), T("Größe"))
                              .arg(groesse);
            log.InsertMeldung();
        });
}

QString Caption()
{
    return T("DRO|VANA Serienimport von Dateien [02070]");
}

QString ClaimRefusedText(int holderKind)
{
    return QStringLiteral("%1 %2. %3")
        .arg(holderKind != 0 ? Caption() : T("Archivierung"), T("Aktiv").toLower(),
             T("Bitte warten..."));
}

QString WrapStatus(const QString &text, int *zeilen)
{
    constexpr int Max = 56;
    constexpr int Min = 36;
    QStringList lines;
    QString rest = text;
    int max = Max;
    int min = Min;
    while (rest.size() >= max && max > 0) {
        int bruch = -1;
        for (int p = max; p >= min; --p) { // 1-based positions
            if (p - 1 < rest.size() && rest.at(p - 1) == QLatin1Char(' ')) {
                bruch = p - 1;
                break;
            }
        }
        QString zeile;
        if (bruch < 0) {
            zeile = rest.left(min - 1);
            rest = rest.mid(min - 1);
        } else {
            zeile = rest.left(bruch);
            rest = rest.mid(bruch + 1);
        }
        lines << zeile;
        // Later lines end no further on than the line before.
        max = std::max(1, int(zeile.size()));
        min = std::max(1, max - (Max - Min));
        if (rest.size() < max)
            break;
    }
    if (!rest.isEmpty() || lines.isEmpty())
        lines << rest;
    if (zeilen)
        *zeilen = int(lines.size());
    return lines.join(QLatin1Char('~'));
}

QString ArchiveFailureText(int bereich, int code, bool *ohneMandant)
{
    if (ohneMandant)
        *ohneMandant = false;
    if (code == -1) {
        switch (bereich) {
        case 1:
            return T("Karte konnte nicht angelegt werden");
        case 2:
            return T("Fahrzeug konnte nicht angelegt werden");
        case 3:
            return T("Tag(e) konnte(n) nicht angelegt werden");
        case 0:
            return T("Archivdateisatz bereits vorhanden");
        default:
            break;
        }
    }
    if (bereich == 0) {
        switch (code) {
        case -2:
            return T("Archivverzeichnis ungültig");
        case -3:
            return T("Archivdatei bereits vorhanden") + QLatin1Char('/') + T("Datei gelöscht");
        case -4:
            return T("Archivdatei konnte nicht angelegt werden");
        case -5:
            return QStringLiteral("%1, %2").arg(T("Keine Daten vorhanden"), T("nicht archiviert"));
        case -6:
            if (ohneMandant)
                *ohneMandant = true;
            return T("nicht archiviert") + QStringLiteral(": ") +
                   T("Kein Mandant zugewiesen (Whitelist)");
        case -7:
            return T("Fehler Archivdateientabelle/Satzzähler");
        default:
            break;
        }
    }
    return T("nicht archiviert");
}

int DeleteOldImportedFiles(const QString &directory, int days, const QDate &heute, QDate *grenze)
{
    const QDate cut = heute.addDays(-days);
    if (grenze)
        *grenze = cut;
    const QDateTime grenzzeit(cut, QTime(0, 0));
    int anzahl = 0;
    for (const QFileInfo &fi : Gewoehnliche(directory, QStringLiteral("*.AAA"))) {
        if (fi.lastModified() < grenzzeit && QFile::remove(fi.filePath()))
            ++anzahl;
    }
    for (const QFileInfo &fi : Gewoehnliche(directory, QStringLiteral("*.log"))) {
        if (fi.lastModified() < grenzzeit)
            QFile::remove(fi.filePath());
    }
    return anzahl;
}

QString LogFileName(const QDateTime &zeit)
{
    return QStringLiteral("DROVANA_IMPORT_") + zeit.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".log");
}

} // namespace BatchImport

// ---------------------------------------------------------------------------------------------

BatchImportRun::BatchImportRun(THvbConnection *connection)
    : ProgrammVersion(BuildVersionText()), m_connection(ConnectionOrMain(connection))
{
}

BatchImportRun::~BatchImportRun() = default;

THStringGrid &BatchImportRun::Protokoll()
{
    if (!m_grid) {
        m_grid = std::make_unique<THStringGrid>();
        m_grid->SetColCount(Spaltenzahl);
        m_grid->SetFixedRows(1);
        m_grid->SetFixedCols(0);
        const char *titel[] = {"Nr",        "Dateiname", "Status",    "Typ",
                               "Karte/VIN", "von Datum", "bis Datum", "archiviert"};
        const int breiten[] = {40, 402, 283, 24, 133, 67, 64, 62};
        for (int c = 0; c < Spaltenzahl; ++c) {
            m_grid->SetColWidths(c, breiten[c]);
            m_grid->SetCells(c, 0, T(titel[c]));
        }
        m_grid->GetCell(SpArchiviert, 0)->Alignment = 2;
        clearProtocol();
    }
    return *m_grid;
}

TObjSerienimport &BatchImportRun::Importobjekt()
{
    if (!m_import) {
        m_import = std::make_unique<TObjSerienimport>(m_connection);
        m_import->OnDateiEreignis = [this](std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                           const TRecDateiInfo &info) {
            Ereignis(phase, status, abbruch, info);
        };
    }
    return *m_import;
}

void BatchImportRun::clearProtocol()
{
    THStringGrid &g = Protokoll();
    g.DeleteRowsFrom(1);
    g.SetRowCount(2);
    for (int c = 0; c < Spaltenzahl; ++c)
        g.SetCells(c, 1, QString());
    Protokollzeilen = 0;
    Zeilenhoehen = {1, 1};
    m_zeileLauf = -1;
}

void BatchImportRun::NeueZeile(int laufnummer)
{
    THStringGrid &g = Protokoll();
    ++Protokollzeilen;
    g.SetRowCount(std::max(2, Protokollzeilen + 1));
    g.SetRow(Protokollzeilen);
    while (Zeilenhoehen.size() <= Protokollzeilen)
        Zeilenhoehen << 1;
    m_zeileLauf = laufnummer;
}

void BatchImportRun::InfoZeile(const QString &text)
{
    if (text.isEmpty())
        return;
    NeueZeile(-1);
    THStringGrid &g = Protokoll();
    for (int c = 0; c < Spaltenzahl; ++c)
        g.SetCells(c, Protokollzeilen, QString());
    g.SetCells(SpDatei, Protokollzeilen, text);
    g.GetCell(SpDatei, Protokollzeilen)->Color = InfoFarbe;
    m_zeileLauf = -1;
    if (OnProtokollGeaendert)
        OnProtokollGeaendert();
}

void BatchImportRun::FehlerZeile(const QString &text)
{
    // A row of its own in red, the whole text in the file column (so the log file keeps it).
    NeueZeile(-1);
    THStringGrid &g = Protokoll();
    for (int c = 0; c < Spaltenzahl; ++c)
        g.SetCells(c, Protokollzeilen, QString());
    g.SetCells(SpDatei, Protokollzeilen, text);
    g.GetCell(SpDatei, Protokollzeilen)->Color = Rot;
    m_zeileLauf = -1;
    if (OnProtokollGeaendert)
        OnProtokollGeaendert();
}

QString BatchImportRun::VersionZeile() const
{
    return fill(T("Version: Programm: %s (Rev. %s)  -  Datenbank: %d"),
                {ProgrammVersion, QStringLiteral("1074"), QString::number(System.DBVersion)});
}

void BatchImportRun::SetzeStatus(const QString &text, bool fehler)
{
    THStringGrid &g = Protokoll();
    int zeilen = 1;
    g.SetCells(SpStatus, Protokollzeilen, BatchImport::WrapStatus(text, &zeilen));
    Zeilenhoehen[Protokollzeilen] = zeilen;
    if (fehler)
        g.GetCell(SpDatei, Protokollzeilen)->Color = Rot;
}

void BatchImportRun::Logbuch(const QString &text, const QString &datei)
{
    tuLogbuch log(m_connection);
    log.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    log.Benutzer = Benutzer.Benutzer;
    log.Bereich = QStringLiteral("CONTAINER");
    log.Stufe = 30;
    log.Meldung = QStringLiteral("%1 %2").arg(text, datei);
    log.InsertMeldung();
}

void BatchImportRun::Ereignis(std::uint8_t phase, std::uint8_t status, bool &abbruch,
                              const TRecDateiInfo &info)
{
    THStringGrid &g = Protokoll();
    const bool neueDatei = m_zeileLauf != info.Laufnummer;
    if (status == SerienStatus::Ok || status == SerienStatus::RFIDVerarbeitet) {
        if (phase == SerienPhase::Lesen) {
            NeueZeile(info.Laufnummer);
            SetzeStatus(T("wird eingelesen ..."), false);
        } else if (neueDatei) {
            NeueZeile(info.Laufnummer);
        }
        switch (phase) {
        case SerienPhase::Fahrzeugeinheit:
            g.SetCells(SpTyp, Protokollzeilen, QStringLiteral("M"));
            break;
        case SerienPhase::SDatei:
            g.SetCells(SpTyp, Protokollzeilen, QStringLiteral("S"));
            break;
        case SerienPhase::Karte:
            g.SetCells(SpTyp, Protokollzeilen, QStringLiteral("C"));
            break;
        case SerienPhase::Archivieren:
            SetzeStatus(T("wird archiviert ..."), false);
            break;
        case SerienPhase::Fertig:
            ++Importiert;
            SetzeStatus(QStringLiteral("OK"), false);
            g.SetCells(SpArchiviert, Protokollzeilen,
                       QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
            g.GetCell(SpArchiviert, Protokollzeilen)->Alignment = 2;
            break;
        default:
            break;
        }
    } else {
        if (neueDatei || status == SerienStatus::ContainerDefekt)
            NeueZeile(info.Laufnummer);
        switch (status) {
        case SerienStatus::FehltDatei:
            SetzeStatus(T("nicht vorhanden"), true);
            break;
        case SerienStatus::KeinDownload:
            SetzeStatus(QStringLiteral("%1: %2").arg(T("Format ungültig"),
                                                     T("Datei entspricht nicht Anhang 1B-Format")),
                        true);
            break;
        case SerienStatus::Unlesbar:
            SetzeStatus(T("Lesefehler"), true);
            break;
        case SerienStatus::BereitsArchiviert:
            // Counted for the opener: the archiving information shows how many of the files
            // not archived were there already.
            ++BereitsVorhanden;
            SetzeStatus(T("bereits archiviert") + QLatin1Char('/') + T("Datei gelöscht"), true);
            break;
        case SerienStatus::Signaturfehler:
            SetzeStatus(QStringLiteral("%1. %2").arg(T("Signaturfehler"), T("Keine Archivierung")),
                        true);
            break;
        case SerienStatus::ArchivierungFehler: {
            TObjSerienimport &s = Importobjekt();
            bool ohne = false;
            const QString text =
                BatchImport::ArchiveFailureText(s.Fehlerbereich, s.Fehlercode, &ohne);
            if (ohne)
                ++OhneMandant;
            if (text == T("nicht archiviert"))
                DebugLog(QStringLiteral("Archivierungsfehler in Bereich %1, Fehlercode %2")
                             .arg(s.Fehlerbereich)
                             .arg(s.Fehlercode),
                         1);
            SetzeStatus(text, true);
            break;
        }
        case SerienStatus::ContainerDefekt: {
            const QString text = T("Container defekt! Datei konnte aus Container (.HVC) nicht "
                                   "entpackt werden !");
            SetzeStatus(text, true);
            Logbuch(text, info.Arbeitsdatei);
            break;
        }
        case SerienStatus::RFIDUnbekannt:
        case SerienStatus::RFIDFehler: {
            const QString text = T("RFID %s in Stammdaten nicht vorhanden")
                                     .replace(QStringLiteral("%s"), info.Zusatztext);
            SetzeStatus(text, true);
            Logbuch(text, info.Arbeitsdatei);
            break;
        }
        default:
            SetzeStatus(T("nicht archiviert"), true);
            break;
        }
    }
    // Number, file name, card or VIN and the two dates of the file's row.
    g.SetCells(SpNr, Protokollzeilen, QString::number(info.Laufnummer) + QLatin1Char('.'));
    g.SetCells(SpDatei, Protokollzeilen, QFileInfo(info.Arbeitsdatei).fileName());
    if (!info.KarteVIN.isEmpty())
        g.SetCells(SpKarteVIN, Protokollzeilen, info.KarteVIN);
    const auto datum = [](double d) {
        return d > 0 ? DateTimeToQDateTime(d).date().toString(QStringLiteral("dd.MM.yyyy"))
                     : QString();
    };
    g.SetCells(SpVon, Protokollzeilen, datum(info.VonDatum));
    g.SetCells(SpBis, Protokollzeilen, datum(info.BisDatum));
    if (OnProtokollGeaendert)
        OnProtokollGeaendert();

    const int prozent = Ausgewaehlt > 0 ? info.Laufnummer * 100 / Ausgewaehlt : 0;
    const QString f1 = fill(T("%d von %d Dateien"),
                            {QString::number(info.Laufnummer), QString::number(Ausgewaehlt)});
    const QString f2 =
        T("davon archiviert: %d").replace(QStringLiteral("%d"), QString::number(Importiert));
    const qint64 vergangen =
        Startzeit.isValid() ? Startzeit.msecsTo(QDateTime::currentDateTime()) : 0;
    const qint64 geschaetzt =
        info.Laufnummer > 0 ? vergangen / info.Laufnummer * std::max(1, Ausgewaehlt) : 0;
    const QString f3 = QStringLiteral("%1 %2").arg(T("Dauer ca."), Dauer(geschaetzt));
    if (OnFortschritt)
        OnFortschritt(std::min(100, prozent), f1, f2, f3);
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    if (OnNachrichten && jetzt - m_letzteNachricht >= 250) {
        m_letzteNachricht = jetzt;
        OnNachrichten();
    }
    if (System.Unbeaufsichtigt && OnDateiEreignis) {
        bool egal = false;
        OnDateiEreignis(phase, status, egal, info);
    }
    abbruch = AbbruchAngefordert;
}

void BatchImportRun::startImport(const QString &verzeichnis, const QStringList &namen,
                                 const QString &filterLabel, const QString &masken)
{
    DebugLog(QStringLiteral("procedure TfoSerienimport.StartSerienimport"), 0);
    AbbruchAngefordert = false;
    Logdatei.clear();
    clearProtocol();
    InfoZeile(T("Dateien werden importiert von: ") + verzeichnis);
    InfoZeile(filterLabel + QStringLiteral(": ") + masken);
    InfoZeile(VersionZeile());
    Startzeit = QDateTime::currentDateTime();
    Ausgewaehlt = int(namen.size());
    Importiert = 0;
    BereitsVorhanden = 0;
    OhneMandant = 0;

    struct Abschluss
    {
        BatchImportRun *r;
        QString verzeichnis;
        ~Abschluss()
        {
            if (r->Einstellungen.ImportDateienLoeschen) {
                QDate grenze;
                const int n = BatchImport::DeleteOldImportedFiles(
                    verzeichnis, r->Einstellungen.LoeschenNachTagen, QDate::currentDate(), &grenze);
                if (n > 0)
                    r->InfoZeile(T("%d importierte Dateien (*.AAA) älter als %s wurden gelöscht")
                                     .replace(QStringLiteral("%d"), QString::number(n))
                                     .replace(QStringLiteral("%s"),
                                              grenze.toString(QStringLiteral("dd.MM.yyyy"))));
            }
            if (r->Modus == 2)
                r->Logdatei = r->writeLogFile(verzeichnis, QDateTime::currentDateTime());
        }
    } abschluss{this, verzeichnis};

    TObjSerienimport &s = Importobjekt();
    s.BenutzerDaten = nullptr;
    s.MandantDaten = Mandant;
    s.SystemEinstellungen = System;
    s.LetzteKarteID = LetzteKarteID;
    s.Importverzeichnis = verzeichnis;
    QString liste;
    for (const QString &n : namen)
        liste += n + QLatin1Char(';');
    s.Dateiliste = liste;
    s.Dateinamen = namen; // names holding ";" stay whole
    DebugLog(QStringLiteral("%1 File(s) in directory \"%2\" selected.")
                 .arg(Ausgewaehlt)
                 .arg(verzeichnis),
             1);
    s.MandantenAuswahl = Einstellungen.MandantArchivierung;
    s.ArchivOrt = Einstellungen.Archivierungsziel;
    s.FahrerAusFE = Einstellungen.KartenstammAusFE;
    s.AutoImportVerzeichnis = Einstellungen.AutoimportVerzeichnis;
    s.ImportModus = Modus == 2 ? 2 : 1;
    tuBenutzer benutzer(m_connection);
    benutzer.Rec = Benutzer;
    s.BenutzerDaten = &benutzer;
    s.Import();
    s.BenutzerDaten = nullptr;

    // Files whose names the program cannot read are named with the reason, not passed over.
    for (const QString &name :
         BatchImport::UnreadableNames(verzeichnis, BatchImport::SplitMasks(masken)))
        FehlerZeile(name + QStringLiteral(": ") +
                    T("Dateiname ist kein gültiges UTF-8, Datei nicht importiert"));
    const QDateTime ende = QDateTime::currentDateTime();
    const qint64 ms = Startzeit.msecsTo(ende);
    DebugLog(QStringLiteral("procedure TfoSerienimport.StartSerienimport: Dauer = %1.%2")
                 .arg(Dauer(ms))
                 .arg(ms % 1000, 3, 10, QLatin1Char('0')),
             1);
    InfoZeile(QStringLiteral("%1: %2 %3: %4 %5: %6")
                  .arg(T("Beginn"), Startzeit.toString(QStringLiteral("HH:mm:ss")), T("Ende"),
                       ende.toString(QStringLiteral("HH:mm:ss")), T("Dauer"), Dauer(ms)));
    const auto zahl = [](const char *text, int n) {
        return T(text).replace(QStringLiteral("%d"), QString::number(n));
    };
    InfoZeile(zahl("%d Datei(en) ausgewählt", Ausgewaehlt));
    InfoZeile(zahl("%d Datei(en) fehlerfrei importiert", Importiert));
    InfoZeile(zahl("%d Datei(en) nicht importiert", Ausgewaehlt - Importiert));
    ErgebnisImportiert = Importiert;
    ErgebnisBereitsVorhanden = BereitsVorhanden;
    ErgebnisNichtImportiert = Ausgewaehlt - Importiert;
    ErgebnisOhneMandant = OhneMandant;
    LetzteKarteID = s.LetzteKarteID;
    DebugLog(QStringLiteral("procedure TfoSerienimport.StartSerienimport"), 2);
}

void BatchImportRun::runAutomatic(const QString &station, int kennung)
{
    DebugLog(QStringLiteral("procedure foSerienimport.Execute"), 0);
    Modus = 2;
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    Einstellungen =
        tuEinstellungen(m_connection).GetEinstellungenAllgemein(mandant, Benutzer.Benutzer);
    if (!Einstellungen.Gefunden)
        DebugLog(QStringLiteral("Allgemeine Einstellungen konnten nicht gelesen werden !"), 3);
    const QString verzeichnis = BatchImport::AutoImportDirectory(Einstellungen);
    const QStringList gesammelt = BatchImport::CollectAutoImportFiles(
        m_connection, verzeichnis, Einstellungen, mandant, Benutzer.Benutzer);
    if (!verzeichnis.isEmpty() && !gesammelt.isEmpty()) {
        Caption = BatchImport::Caption();
        if (BelegeAutoImport(m_connection, kennung, station)) {
            startImport(verzeichnis,
                        BatchImport::Names(BatchImport::ListNamedFiles(verzeichnis, gesammelt)),
                        T("Dateifilter"), BatchImport::FilterMasks(0));
        } else {
            DebugLog(BatchImport::ClaimRefusedText(kennung), 3);
        }
    }
    DebugLog(QStringLiteral("procedure foSerienimport.Execute"), 2);
}

QString BatchImportRun::writeLogFile(const QString &verzeichnis, const QDateTime &zeit)
{
    const QString pfad = QDir(verzeichnis).filePath(BatchImport::LogFileName(zeit));
    QFile f(pfad);
    // Card numbers, VINs and file names: the owner's alone from the first byte.
    if (!OpenPrivate(f, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QString();
    QTextStream out(&f);
    out << zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")) << QStringLiteral("   ") << Caption
        << '\n';
    out << VersionZeile() << '\n';
    const THStringGrid &g = Protokoll();
    for (int r = 1; r <= Protokollzeilen; ++r) {
        if (g.Cells(SpNr, r).isEmpty()) {
            out << g.Cells(SpDatei, r) << '\n';
            continue;
        }
        QString zeile = g.Cells(SpNr, r) + QStringLiteral(": \"") + g.Cells(SpDatei, r) +
                        QStringLiteral("\" ") + T("Status") + QStringLiteral(": ") +
                        g.Cells(SpStatus, r) + QLatin1Char(' ') + T("Typ") + QStringLiteral(": ") +
                        g.Cells(SpTyp, r) + QLatin1Char(' ') + T("Karte/VIN") +
                        QStringLiteral(": \"") + g.Cells(SpKarteVIN, r) + QStringLiteral("\" ") +
                        T("Zeitraum") + QStringLiteral(": ") + g.Cells(SpVon, r) +
                        QLatin1Char('-') + g.Cells(SpBis, r);
        zeile.replace(QLatin1Char('~'), QLatin1Char(' '));
        out << zeile << '\n';
    }
    return f.error() == QFile::NoError ? pfad : QString();
}
