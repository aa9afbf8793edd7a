/*
 * Writes the Export6 mark through three UPDATE statements, one each for TAGE, SONSTIGEZEITEN and
 * SBKOPF, which the constructor creates on one connection and which live as long as the object.
 * Each mark method binds every parameter of its statement anew and passes it to run(), which turns
 * the outcome into a row count or -1. Nothing here commits.
 */
#include "export_marks.h"

#include "HvbMain.h"

#include <cmath>

namespace {

std::unique_ptr<THvbQuery> statement(THvbConnection *connection, const QString &sql)
{
    auto q = std::make_unique<THvbQuery>();
    q->SetConnection(connection);
    q->SetSQL(sql);
    return q;
}

} // namespace

ExportMarks::ExportMarks(THvbConnection *connection)
    : m_day(statement(connection,
                      QStringLiteral("Update TAGE Set Export6 = :Export6 Where Mandant = :Mandant "
                                     "and Satzart = :Satzart and ID_Karte = :ID_Karte and "
                                     "ID_Fahrzeug = :ID_Fahrzeug and Datum = :Datum and Beginn = "
                                     ":Beginn"))),
      m_otherTime(statement(
          connection, QStringLiteral("Update SONSTIGEZEITEN Set Export6 = :Export6 Where Mandant = "
                                     ":Mandant and ID_Karte = :ID_Karte and Datum = :Datum and "
                                     "Beginn = :Beginn"))),
      m_chartDisc(statement(connection,
                            QStringLiteral("Update SBKOPF Set Export6 = :Export6 Where Mandant = "
                                           ":Mandant and ID_Karte = :ID_Karte and ID_Fahrzeug = "
                                           ":ID_Fahrzeug and Datum = :Datum and Beginn = :Beginn")))
{
}

// Defined here because the header only forward-declares THvbQuery, and unique_ptr needs the
// complete type to delete it.
ExportMarks::~ExportMarks() = default;

// A result of 0 means that the statement ran but no row matched the key. The error text is not
// cleared by a later success, so it describes the last failure and counts only after -1.
int ExportMarks::run(THvbQuery &q)
{
    if (!q.ExecSQL()) {
        m_error = q.LastErrorText();
        return -1;
    }
    return q.RowsAffected();
}

int ExportMarks::markDay(int mark, int mandant, int satzart, int karte, int fahrzeug,
                         TDateTime datum, TDateTime beginn)
{
    THvbQuery &q = *m_day;
    q.ParamByName(QStringLiteral("Export6")).SetAsInteger(mark);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(satzart);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(fahrzeug);
    // The day is compared for equality, so the time of day is cut off: 45000.75 is bound as 45000.
    // Beginn goes in unchanged and must equal the stored value.
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(std::floor(datum));
    q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(beginn);
    return run(q);
}

// This key has neither record kind nor vehicle, so the statement has no such parameters to bind.
int ExportMarks::markOtherTime(int mark, int mandant, int karte, TDateTime datum, TDateTime beginn)
{
    THvbQuery &q = *m_otherTime;
    q.ParamByName(QStringLiteral("Export6")).SetAsInteger(mark);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(std::floor(datum));
    q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(beginn);
    return run(q);
}

// Unlike a day row, a chart disc is found without a record kind; the vehicle is part of the key.
int ExportMarks::markChartDisc(int mark, int mandant, int karte, int fahrzeug, TDateTime datum,
                               TDateTime beginn)
{
    THvbQuery &q = *m_chartDisc;
    q.ParamByName(QStringLiteral("Export6")).SetAsInteger(mark);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(fahrzeug);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(std::floor(datum));
    q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(beginn);
    return run(q);
}
