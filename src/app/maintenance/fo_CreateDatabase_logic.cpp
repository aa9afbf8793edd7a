/*
 * Rebuilds the embedded database by copying its tables one by one into a new file and then
 * swapping the two files. The current file stays untouched until all copies have succeeded; then
 * the connection is closed, the old file is moved aside and the new one takes its name. Failures
 * inside the run are thrown as exceptions and meet in one handler, which restores the old file,
 * reopens the database and reports the error. Progress and protocol lines go out through optional
 * callbacks.
 */
#include "fo_CreateDatabase_logic.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "sql_dialect.h"
#include "tu_hcomplib_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** A failure of a step, with the text the protocol, the logbook and the message show. */
struct Abbruch : std::runtime_error
{
    // Stored as UTF-8 and read back with fromStdString in the handler, so umlauts survive the trip
    // through what().
    explicit Abbruch(const QString &text) : std::runtime_error(text.toStdString()) {}
};

} // namespace

// Keeps a reference, so the data module must outlive the run.
CreateDatabaseRun::CreateDatabaseRun(TfoAbsDMBasis &dm) : m_dm(dm) {}

// Each line is stamped, stored for the log file and passed to the callback if one is set. An empty
// text still gives a line with a time stamp, used as a spacer.
void CreateDatabaseRun::Zeile(const QString &text)
{
    const QString zeile =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) + text;
    m_protokoll << zeile;
    if (OnZeile)
        OnZeile(zeile);
}

void CreateDatabaseRun::Status(int art, const QString &text)
{
    if (OnStatus)
        OnStatus(art, text);
}

// Needs m_aktuell, whose folder decides the drive. The placeholders are replaced by hand because
// the text uses a printf-like form that QString::arg does not know. 2097152 free bytes give
// "2.048" with German grouping; an invalid volume gives 0.
QString CreateDatabaseRun::FreierSpeicherZeile() const
{
    const QStorageInfo platz(QFileInfo(m_aktuell).absolutePath());
    const double kb = platz.isValid() ? double(platz.bytesAvailable()) / 1024.0 : 0.0;
    return T("Freier Speicher auf Laufwerk \"%s\": %.0n KByte")
        .replace(QStringLiteral("%s"), platz.rootPath())
        .replace(QStringLiteral("%.0n"), QLocale(QLocale::German).toString(kb, 'f', 0));
}

// Both names lie in the folder of the current database, so the later renames stay within one
// directory and need not copy data across drives.
CreateDatabaseFiles CreateDatabaseFileNames(const QString &aktuell)
{
    const QDir ordner = QFileInfo(aktuell).absoluteDir();
    const QString endung = SqlDialect::embedded().databaseFileSuffix();
    return {ordner.filePath(QStringLiteral("drovana_new.") + endung),
            ordner.filePath(QStringLiteral("drovana_old.") + endung + QStringLiteral(".tmp"))};
}

// Returns Erstellt after a complete swap, Fehler after the handler has run, and NichtsZuTun when
// there are no tables or the new file could not be created.
CreateDatabaseRun::Ergebnis CreateDatabaseRun::ErstelleDatenbank()
{
    m_protokoll.clear();
    m_fehler.clear();
    Zeile(Caption);
    Zeile(QString());
    THvbConnection *c = m_dm.Connection();
    m_aktuell = QFileInfo(c->Database()).absoluteFilePath();
    const CreateDatabaseFiles dateien = CreateDatabaseFileNames(m_aktuell);
    m_neu = dateien.Neu;
    m_tmpAlt = dateien.TmpAlt;
    QString alt; // where the current file was moved
    try {
        // Checked inside the try block, so a wrong database kind or a missing connection is
        // reported like any other failure.
        if (!c->dialect().has(SqlDialect::Capability::Embedded) || !c->Connected())
            throw Abbruch(T("Nur die eingebettete Datenbank kann neu erstellt werden"));
        QStringList tabellen = c->GetTableNames();
        if (tabellen.isEmpty())
            return Ergebnis::NichtsZuTun;
        Zeile(FreierSpeicherZeile());
        Status(StatusArbeitet, T("Datenbank wird neu erstellt. Bitte warten..."));
        Zeile(T("Aktuelle Datenbank:"));
        Zeile(QStringLiteral("- ") + m_aktuell);
        Zeile(QString());
        Zeile(T("Neue Datenbank:"));
        // A file left by an earlier run that failed would make every copy fail.
        QFile::remove(m_neu);
        {
            // This connection serves only to create the empty file. It goes out of scope before
            // the tables are copied through the current connection.
            THvbConnection neu;
            neu.SetDatabaseName(QStringLiteral("dbCreate"));
            neu.SetDatabaseTyp(SqlDialect::embedded().kind());
            neu.SetDatabase(m_neu);
            if (!neu.CreateDatabase() || !neu.DatabaseExists()) {
                Status(StatusNeutral, QString());
                return Ergebnis::NichtsZuTun;
            }
        }
        Zeile(QStringLiteral("- ") + m_neu);
        Zeile(QString());
        if (OnGesamt)
            OnGesamt(0, int(tabellen.size()));
        Zeile(T("Kopieren Tabellen:"));
        std::sort(tabellen.begin(), tabellen.end());
        int kopiert = 0;
        for (const QString &tabelle : tabellen) {
            Zeile(QStringLiteral("- ") + tabelle);
            if (OnFortschritt)
                OnFortschritt(0);
            // The first table that fails ends the run. Nothing has been renamed by then, so the
            // handler only has to remove the partial copy.
            if (!c->CopyTableToDatabase(tabelle, m_neu))
                throw Abbruch(c->LastErrorText());
            if (OnFortschritt)
                OnFortschritt(100);
            // Counts finished tables: with 12 tables the calls run from (0, 12) before the loop to
            // (12, 12) after the last copy.
            if (OnGesamt)
                OnGesamt(++kopiert, int(tabellen.size()));
            if (OnNachrichten)
                OnNachrichten();
        }
        Zeile(QString());
        // The file has to be released before it can be renamed. The success path does not open the
        // database again; only the failure path does.
        m_dm.CloseDatabase();

        // QFile::rename does not overwrite an existing file, so a leftover under the parking name
        // has to go first.
        if (QFileInfo::exists(m_tmpAlt)) {
            Zeile(T("Temporäre Datei bereits vorhanden:"));
            if (QFile::remove(m_tmpAlt)) {
                Zeile(QStringLiteral("- ") + m_tmpAlt);
                Zeile(QStringLiteral("  => ") + T("Temporäre Datei gelöscht"));
            }
        }
        Zeile(T("Defekte/alte Datenbank umbenannt:"));
        QString ziel = m_tmpAlt;
        if (QFileInfo::exists(m_tmpAlt)) {
            // The parking name cannot be freed: the first free number as the extension.
            const QFileInfo info(m_aktuell);
            ziel.clear();
            // Tries the extensions .000 to .999. If "data.000" exists, "data.001" is taken; if all
            // are in use, ziel stays empty and the run is aborted below.
            for (int n = 0; n <= 999 && ziel.isEmpty(); ++n) {
                const QString name =
                    info.dir().filePath(info.completeBaseName() +
                                        QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0')));
                if (!QFileInfo::exists(name))
                    ziel = name;
            }
        }
        if (ziel.isEmpty() || !QFile::rename(m_aktuell, ziel))
            throw Abbruch(T("Aktuelle Datenbank konnte nicht umbenannt werden"));
        // Set only after the rename has succeeded, so a filled name tells the handler that there
        // is a file to move back.
        alt = ziel;
        Zeile(QStringLiteral("- ") + ziel);
        Zeile(QString());
        // If this fails, no file has the current name any more and alt is still set, which makes
        // the handler put the old database back.
        if (!QFile::rename(m_neu, m_aktuell))
            throw Abbruch(T("Neue Datenbank konnte nicht umbenannt werden"));
        alt.clear(); // the new database is in place
        Zeile(T("Neue Datenbank umbenannt:"));
        Zeile(QStringLiteral("- ") + m_aktuell);
        Zeile(QString());
        Zeile(FreierSpeicherZeile());

        // Written only after a successful swap and replaced each time. If the file cannot be
        // opened, the result is still Erstellt.
        QFile log(QDir(ProgrammVerzeichnis).filePath(QStringLiteral("create_database.log")));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream out(&log);
            for (const QString &z : std::as_const(m_protokoll))
                out << z << '\n';
        }
        Status(StatusNeutral, QString());
        ShowUserMessage(T("Datenbank erfolgreich erstellt !"), mtInformation, {mbOK});
        return Ergebnis::Erstellt;
    } catch (const std::exception &e) {
        m_fehler = QString::fromStdString(e.what());
    }
    // The current database must never be lost: a file moved aside goes back to its name, and
    // the half-made copy goes away.
    if (!alt.isEmpty() && !QFileInfo::exists(m_aktuell))
        QFile::rename(alt, m_aktuell);
    // If the failure came before the new file existed, this simply returns false.
    QFile::remove(m_neu);
    // After a failure during copying the connection is still open. Once it has been closed, it
    // must be reopened after the rename above, when the file is back under its name.
    if (!c->Connected())
        m_dm.OpenDatabase(); // the logbook lives in the database
    Status(StatusFehler, T("Fehler beim Erstellen der neuen Datenbank"));
    WriteLogbuchEintrag(Mandant, Benutzer, 9000, m_fehler, QStringLiteral("DATABASE"), c);
    ShowUserMessage(
        QStringLiteral("%1: %2").arg(T("Fehler beim Erstellen der neuen Datenbank"), m_fehler),
        mtError, {mbOK});
    return Ergebnis::Fehler;
}
