#pragma once

#include "HvbMain.h"

#include <memory>

/** Writes rows of the logbook, which has no key. */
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

    /** Appends one row from the members (now, cut to the column widths); false on failure. */
    bool InsertMeldung();
    /** Marks the rows of DatumZeit as accepted. */
    bool AkzeptiereMeldung();

private:
    THvbQuery &Query(std::unique_ptr<THvbQuery> &slot, const QString &sql);

    THvbConnection *m_connection;
    std::unique_ptr<THvbQuery> m_insert, m_accept;
};
