#pragma once

// The re-creation of the embedded database, without a window: a new database file receives a
// copy of every table, the current file is moved aside and the new one takes its name. The
// window shows the protocol lines, the status and the two progress bars this run reports.

#include <QString>
#include <QStringList>

#include <functional>

class TfoAbsDMBasis;

/**
 * One re-creation of the embedded database of a data module. The data module's connection is
 * open (the caller holds it exclusively); it is closed during the run and left closed: the
 * caller reopens it when it gives up the exclusive mode.
 */
/** The work files of a re-creation beside the current database file: the new file and the
 * name under which the current one waits until the new one has taken its place. */
struct CreateDatabaseFiles
{
    QString Neu;
    QString TmpAlt;
};
CreateDatabaseFiles CreateDatabaseFileNames(const QString &aktuell);

class CreateDatabaseRun
{
public:
    /** Status kinds: 0 neutral, 2 working, 9 failed. */
    enum Statusart { StatusNeutral = 0, StatusArbeitet = 2, StatusFehler = 9 };
    enum class Ergebnis {
        NichtsZuTun, ///< no table, or the new file could not be created: nothing changed
        Erstellt,    ///< the new database took the current one's name
        Fehler,      ///< failed; the current database keeps its name and content
    };

    explicit CreateDatabaseRun(TfoAbsDMBasis &dm);

    /** The first protocol line (the window's caption). */
    QString Caption;
    /** Where "create_database.log" is written. */
    QString ProgrammVerzeichnis;
    /** The tenant and user of the logbook row of a failure. */
    int Mandant = 0;
    QString Benutzer;

    /** A protocol line as it was added (with its time stamp). */
    std::function<void(const QString &)> OnZeile;
    std::function<void(int art, const QString &text)> OnStatus;
    /** Tables copied so far of all tables. */
    std::function<void(int position, int anzahl)> OnGesamt;
    /** The copy of the current table in percent. */
    std::function<void(int prozent)> OnFortschritt;
    /** Gives the window a chance to process pending events after each table. */
    std::function<void()> OnNachrichten;

    /** Runs the re-creation; a failure is shown, logged at level 9000 and returned. */
    Ergebnis ErstelleDatenbank();

    const QStringList &Protokoll() const { return m_protokoll; }
    QString Fehlertext() const { return m_fehler; }
    /** The files of the run: the current database, the new one and the old one's parking name. */
    QString AktuelleDatei() const { return m_aktuell; }
    QString NeueDatei() const { return m_neu; }
    QString TemporaereAlteDatei() const { return m_tmpAlt; }

private:
    void Zeile(const QString &text);
    void Status(int art, const QString &text);
    QString FreierSpeicherZeile() const;

    TfoAbsDMBasis &m_dm;
    QStringList m_protokoll;
    QString m_fehler;
    QString m_aktuell, m_neu, m_tmpAlt;
};
