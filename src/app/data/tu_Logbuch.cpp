/*
 * Appends messages to the table LOGBUCH and later marks them as accepted, taking the values from
 * the public members and running each task through its own statement, which is created on first
 * use.
 */
#include "tu_Logbuch.h"

#include "tu_hlib.h"

tuLogbuch::tuLogbuch(THvbConnection *connection) : m_connection(connection) {}

tuLogbuch::~tuLogbuch() = default;

// sql counts only while the slot is empty, so each slot must belong to one fixed statement.
// Without a connection the query goes by a database name instead.
THvbQuery &tuLogbuch::Query(std::unique_ptr<THvbQuery> &slot, const QString &sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        if (m_connection)
            slot->SetConnection(m_connection);
        else
            slot->SetDatabaseName(QStringLiteral("dbHVABS"));
        slot->SetSQL(sql);
    }
    return *slot;
}

// The row starts unaccepted whatever Akzeptiert holds. DatumZeit is neither used nor set here, so
// a later acceptance needs it filled with the time of the row.
bool tuLogbuch::InsertMeldung()
{
    THvbQuery &q = Query(m_insert, QStringLiteral(
        "Insert into LOGBUCH ( DatumZeit, Mandant, Benutzer, Bereich, Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum )"
        " values ( :DatumZeit, :Mandant, :Benutzer, :Bereich, :Meldung, :Stufe, :Akzeptiert, :AkzeptVon, :AkzeptDatum )"));
    q.ParamByName(QStringLiteral("DatumZeit")).SetAsDateTime(Now());
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(Benutzer.left(10));
    q.ParamByName(QStringLiteral("Bereich")).SetAsString(Bereich.left(30));
    q.ParamByName(QStringLiteral("Meldung")).SetAsString(Meldung.left(256));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(Stufe);
    q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("AkzeptVon")).SetAsString(QString());
    q.ParamByName(QStringLiteral("AkzeptDatum")).SetAsDateTime(0);
    return q.ExecSQL();
}

// Akzeptiert is written as it stands, so the caller sets it beforehand, together with AkzeptVon
// and AkzeptDatum.
bool tuLogbuch::AkzeptiereMeldung()
{
    THvbQuery &q = Query(m_accept, QStringLiteral(
        "Update LOGBUCH Set Akzeptiert = :Akzeptiert, AkzeptVon = :AkzeptVon, AkzeptDatum = :AkzeptDatum Where DatumZeit = :DatumZeit "));
    q.ParamByName(QStringLiteral("DatumZeit")).SetAsDateTime(DatumZeit);
    q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(Akzeptiert);
    q.ParamByName(QStringLiteral("AkzeptVon")).SetAsString(AkzeptVon.left(10));
    q.ParamByName(QStringLiteral("AkzeptDatum")).SetAsDateTime(AkzeptDatum);
    return q.ExecSQL();
}
