#pragma once

#include "archiveresult.h"

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;
class TDTGDaten;

/**
 * One run of the archiving dialog: reads the tenant's general archiving settings into the
 * holder, archives what it holds and says how the run ended and what the protocol shows. The
 * dialog shows the stamp, plays the sound and the message; this unit shows nothing.
 */
class ArchivingRun
{
public:
    /** How a run ended. */
    enum class Outcome { Archived, Whitelist, Failed };

    ArchivingRun(TDTGDaten &halter, THvbConnection *connection);

    int Mandant = 0;
    QString Benutzer;
    /** The user's repaired-files folder, named in the note on a not EU-conformant file. */
    QString RepariertVerzeichnis;
    /** Protocol lines: with time stamp or without. */
    std::function<void(bool mitZeit, const QString &text)> Protokoll;

    /** The title of the run: "Archivierung" and the origin text of the held data. */
    QString Titel() const;
    /** Runs Archiviere with the settings; the holder's status callback is the caller's. */
    Outcome Start();
    /** The result of Archiviere of the last Start. */
    ArchiveResult Ergebnis() const { return m_ergebnis; }
    /** The number of the message that ends the run (126, 244 or 127). */
    int Meldung() const;
    /**
     * Writes the note on an archived, not EU-conformant file into the protocol (default
     * language only); false when there is nothing to note.
     */
    bool NichtEUHinweis() const;

private:
    TDTGDaten &m_halter;
    THvbConnection *m_connection;
    QStringList m_whitelist;
    ArchiveResult m_ergebnis = ArchiveResult::Failed;
    Outcome m_outcome = Outcome::Failed;
};
