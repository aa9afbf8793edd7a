#pragma once

#include "HvbMain.h"

#include <memory>

/**
 * Writes rows of the logbook (table Logbuch, which has no key) and marks them as accepted.
 * Failures give false and nothing else: the logbook is where failures are reported.
 */
class tuLogbuch
{
public:
    explicit tuLogbuch(THvbConnection *connection = nullptr);
    ~tuLogbuch();

    double DatumZeit = 0;
    int Mandant = 0;
    QString Benutzer;
    QString Bereich;
    QString Meldung;
    int Stufe = 0;
    int Akzeptiert = 0;
    QString AkzeptVon;
    double AkzeptDatum = 0;

    /**
     * Appends one row from the members, stamped now (DatumZeit then holds the stamp), with the
     * user cut to 10, the area to 30 and the message to 256 characters.
     */
    bool InsertMeldung();
    /**
     * Marks the row of DatumZeit as accepted. The row is the one whose time stamp, tenant,
     * user, area, message and level equal the members (as InsertMeldung stores them), so that
     * other rows written in the same instant of the clock stay unaccepted.
     */
    bool AkzeptiereMeldung();

private:
    THvbQuery &Query(std::unique_ptr<THvbQuery> &slot, const QString &sql);

    THvbConnection *m_connection;
    std::unique_ptr<THvbQuery> m_insert, m_accept;
};

/** The import folder of the program: the program folder followed by "import" and a separator. */
QString GetImportVerzeichnis();
/** base with a trailing separator + "hvpda" + separator: the folder of the PDA data program. */
QString GetPDAVerzeichnis(const QString &base);
/** GetPDAVerzeichnis(base) + "dat" + separator. */
QString GetPDADatVerzeichnis(const QString &base);
/** Whether the PDA data program lies on the volume of this root ("<root>/hvpda/hvpda.exe"). */
bool PDAProgrammVorhanden(const QString &root);
/**
 * Finds the first removable volume (in the order of their roots) that holds the PDA data
 * program; drive := its root, folder := its "hvpda" folder with a trailing separator. False
 * leaves both unchanged. The second form searches the given roots (all taken as removable).
 */
bool SuchePDALaufwerk(QString &drive, QString &folder);
bool SuchePDALaufwerk(const QStringList &roots, QString &drive, QString &folder);
