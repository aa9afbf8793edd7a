/*
 * Deletes old logbook rows when the settings say a run is due, and records the outcome in the same
 * logbook. The caller's settings are both read and updated: after a successful delete they carry
 * today as the last run, which sets the next due day. A run that is not due returns before the
 * callback, the database or the settings are touched.
 */
#include "logbook_reorg.h"

#include "HvbMain.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TLogbuchReorg ReorganisiereLogbuch(THvbConnection *connection, TRecEinstellungenLogbuch &einst,
                                   const TLogbuchReorgKontext &kontext,
                                   const std::function<void(bool)> &arbeitet)
{
    const TDateTime jetzt = kontext.Jetzt > 0 ? kontext.Jetzt : Now();
    // The time is cut off so that due day and cut-off are whole days. A last run on day 45000 with
    // an interval of 7 is due again from 45007.
    const TDateTime heute = DateOnly(jetzt);
    if (!kontext.Sprache.isEmpty() || kontext.Strukturverwaltung)
        return TLogbuchReorg::NichtFaellig;
    // Whole days: a run at 23:59 yesterday and one at 00:01 today are a day apart.
    if (heute < DateOnly(einst.LetzteReorganisation) + einst.IntervallTage)
        return TLogbuchReorg::NichtFaellig;

    // Midnight of the oldest day kept: 45000 less 30 gives 44970, and rows of day 44970 itself
    // stay.
    const TDateTime bis = heute - einst.TageBehalten;
    if (arbeitet)
        arbeitet(true);
    QString sql = QStringLiteral("Delete from LOGBUCH Where DatumZeit < :BisDatumZeit ");
    // Scope 0 is one user in one tenant, 1 the user in all tenants; any other value deletes for
    // everyone. The binding below must follow the same cases.
    if (einst.Umfang == 0)
        sql += QStringLiteral("and Benutzer = :Benutzer and Mandant  = :Mandant ");
    else if (einst.Umfang == 1)
        sql += QStringLiteral("and Benutzer = :Benutzer ");
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("BisDatumZeit")).SetAsDateTime(bis);
    if (einst.Umfang == 0 || einst.Umfang == 1)
        q.ParamByName(QStringLiteral("Benutzer")).SetAsString(kontext.Benutzer);
    if (einst.Umfang == 0)
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(kontext.Mandant);

    tuLogbuch logbuch(connection);
    logbuch.Mandant = kontext.Mandant;
    logbuch.Benutzer = kontext.Benutzer;
    logbuch.Bereich = QStringLiteral("DBREORG");
    TLogbuchReorg ergebnis = TLogbuchReorg::Reorganisiert;
    if (q.ExecSQL()) {
        einst.LetzteReorganisation = heute;
        tuEinstellungen einstellungen(connection);
        einstellungen.SetLogbuchEinstellungen(einst);
        logbuch.Stufe = 0;
        logbuch.Meldung =
            Tr("Logbuch reorganisiert bis: %s")
                .replace(QStringLiteral("%s"), FormatDateTimePattern(GetDatumFormat(), bis));
    } else {
        logbuch.Stufe = 30;
        logbuch.Meldung = Tr("Fehler beim Reorganisieren des Logbuchs: %s")
                              .replace(QStringLiteral("%s"), q.LastErrorText());
        ergebnis = TLogbuchReorg::Fehler;
    }
    logbuch.InsertMeldung();
    if (arbeitet)
        arbeitet(false);
    return ergebnis;
}
