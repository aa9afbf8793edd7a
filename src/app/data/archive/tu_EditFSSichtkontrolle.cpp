/*
 * Stores licence checks in EDITFSSICHTKONTROLLE and lists, counts, deletes or accepts them, one
 * tenant at a time. The list and the count share FilterText, which adds the optional conditions to
 * the SQL, and BindeFilter, which then fills their parameters. Results go to the caller's
 * containers, while failures are left in the error code and text of the table object. Both kinds
 * of changes run inside runInAutoTransaction and use the tenant in their where clause, so an ID of
 * another tenant matches no row.
 */
#include "tu_EditFSSichtkontrolle.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using R = TRecEditFSSichtkontrolle;
const Columns<R> &Spalten()
{
    using C = Column<R>;
    // A single static list serves all objects of the class; it is created when first asked for.
    // Each entry ties a database column to a record member, and the numbers are text widths.
    static const Columns<R> spalten = {
        C::integer("ID_Karte", &R::ID_Karte),
        C::integer("Mandant", &R::Mandant),
        C::text("RFID", &R::RFID, 20),
        C::dateTime("Datum", &R::Datum),
        C::integer("Vorgang", &R::Vorgang),
        C::text("Bemerkung", &R::Bemerkung, 256),
        C::integer("KZ_Akzeptiert", &R::KZ_Akzeptiert),
        C::text("Ident_Station", &R::Ident_Station, 50),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

} // namespace

const Columns<TRecEditFSSichtkontrolle> &tuEditFSSichtkontrolle::columns() const
{
    return Spalten();
}

tuEditFSSichtkontrolle::tuEditFSSichtkontrolle(THvbConnection *connection)
{
    // The connection must be set before Initialize runs. Virtual calls made from here reach the
    // overrides of this class, which they would not do from a base constructor.
    SetConnection(connection);
    Initialize();
}

void tuEditFSSichtkontrolle::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

namespace {

// The text starts with "and", so it can only follow an existing where condition. Columns carry the
// table name because the list query joins KARTEN, where a bare name could be ambiguous.
QString FilterText(const TFSVorgangFilter &f)
{
    QString s = QStringLiteral(" and EDITFSSICHTKONTROLLE.Mandant = :Mandant ");
    if (f.NachBenutzer)
        s += QStringLiteral(" and EDITFSSICHTKONTROLLE.ErfBenutzer = :Benutzer ");
    if (f.NachDatum)
        s += QStringLiteral(" and EDITFSSICHTKONTROLLE.ErfDatum between :VonDat and :BisDat ");
    return s;
}

// Must test the same flags as FilterText: a parameter is bound only if its condition was put into
// the SQL. Both bounds of "between" are included, so a Bis of 45000.0 takes a check captured
// exactly at midnight but not one at 45000.5, noon of that day.
void BindeFilter(THvbQuery &q, const TFSVorgangFilter &f)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(f.Mandant);
    if (f.NachBenutzer)
        q.ParamByName(QStringLiteral("Benutzer")).SetAsString(f.Benutzer);
    if (f.NachDatum) {
        q.ParamByName(QStringLiteral("VonDat")).SetAsDateTime(f.Von);
        q.ParamByName(QStringLiteral("BisDat")).SetAsDateTime(f.Bis);
    }
}

} // namespace

// The target list is emptied first, so after a failed query it is empty and does not show the rows
// of an earlier call. The left join keeps checks whose card has no row in KARTEN, and the ID as
// second sort key gives checks with the same stamp a fixed order.
bool tuEditFSSichtkontrolle::LadeVorgaenge(const TFSVorgangFilter &filter,
                                           std::vector<TFSVorgangZeile> &zeilen)
{
    zeilen.clear();
    SetFehlercode(0);
    // The driver's names come separately: "||" joins texts on some engines only.
    TableQuery a(*this,
                 QStringLiteral("select EDITFSSICHTKONTROLLE.*, KARTEN.Nachname FS_NACHNAME, "
                                "KARTEN.Vorname FS_VORNAME from EDITFSSICHTKONTROLLE left join "
                                "KARTEN on EDITFSSICHTKONTROLLE.ID_Karte = KARTEN.ID where "
                                "EDITFSSICHTKONTROLLE.Vorgang = :Vorgang and "
                                "EDITFSSICHTKONTROLLE.KZ_Akzeptiert = :KZ_A %1 order by "
                                "EDITFSSICHTKONTROLLE.ErfDatum, EDITFSSICHTKONTROLLE.ID")
                     .arg(FilterText(filter)));
    a.q.ParamByName(QStringLiteral("Vorgang")).SetAsInteger(filter.Vorgang);
    // Codes 0 and 4 are listed with KZ_Akzeptiert = 1, the other codes with 0: a filter for code 4
    // asks for 1, one for code 2 asks for 0. This fits setAcceptedLater, which writes 4 and 1
    // together.
    a.q.ParamByName(QStringLiteral("KZ_A"))
        .SetAsInteger(filter.Vorgang == 0 || filter.Vorgang == 4 ? 1 : 0);
    BindeFilter(a.q, filter);
    if (!a.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    for (a.q.First(); !a.q.Eof(); a.q.Next()) {
        TFSVorgangZeile z;
        z.ID = GetFeldInteger(a.q, QStringLiteral("ID"));
        // Reads into the record of the list row, so the current record Rec of this table object
        // stays as it was.
        readColumns(a.q, z.Rec, columns());
        z.Nachname = GetFeldString(a.q, QStringLiteral("FS_NACHNAME"));
        z.Vorname = GetFeldString(a.q, QStringLiteral("FS_VORNAME"));
        zeilen.push_back(std::move(z));
    }
    return true;
}

// Codes without a check get no entry in the map, so callers must treat a missing key as zero.
// KZ_Akzeptiert is not tested here, unlike in LadeVorgaenge. The condition on Vorgang also gives
// the appended filter text a where clause to continue.
bool tuEditFSSichtkontrolle::countChecks(const TFSVorgangFilter &filter, std::map<int, int> &anzahl)
{
    anzahl.clear();
    SetFehlercode(0);
    TableQuery a(*this, QStringLiteral("select count(ID) ANZAHL, Vorgang from "
                                       "EDITFSSICHTKONTROLLE where Vorgang > -1 %1 group by "
                                       "Vorgang order by Vorgang")
                            .arg(FilterText(filter)));
    BindeFilter(a.q, filter);
    if (!a.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    for (a.q.First(); !a.q.Eof(); a.q.Next())
        anzahl[GetFeldInteger(a.q, QStringLiteral("Vorgang"))] =
            GetFeldInteger(a.q, QStringLiteral("ANZAHL"));
    return true;
}

// Each ID gets its own transaction, so one failure does not undo the deletes before it. An ID that
// matches no row is no failure but is not counted: for 5, 6 and 7 with 6 absent the result is 2.
// An ID given twice counts once, and an empty list gives 0.
int tuEditFSSichtkontrolle::deleteChecks(int mandant, const std::vector<int> &ids)
{
    SetFehlercode(0);
    int geloescht = 0;
    bool fehler = false;
    TableQuery a(*this, QStringLiteral("delete from EDITFSSICHTKONTROLLE where ID = :ID and "
                                       "Mandant = :Mandant"));
    for (const int id : ids) {
        bool ok = false;
        runInAutoTransaction([&] {
            a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
            ok = a.q.ExecSQL();
            if (!ok) {
                SetFehlercode(TuFehler::SQLFehler);
                SetFehlertext(a.q.LastErrorText());
            }
        });
        // The error code is tested besides ok, so that an error recorded outside the statement
        // itself also counts as a failure.
        if (ok && GetFehlercode() == 0)
            geloescht += a.q.RowsAffected() > 0 ? 1 : 0;
        else
            fehler = true;
    }
    return fehler ? -1 : geloescht;
}

bool tuEditFSSichtkontrolle::setAcceptedLater(int mandant, int id, int idKarte,
                                              const QString &benutzer, double zeit)
{
    return runInAutoTransaction([&] {
        TableQuery a(*this, QStringLiteral("update EDITFSSICHTKONTROLLE set ID_Karte = :ID_Karte, "
                                           "KZ_Akzeptiert = 1, Vorgang = 4, UpdDatum = :Datum, "
                                           "UpdBenutzer = :Benutzer where ID = :ID and Mandant = "
                                           ":Mandant"));
        a.q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
        a.q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(zeit);
        a.q.ParamByName(QStringLiteral("Benutzer")).SetAsString(ParamString(benutzer, 10));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!a.q.ExecSQL()) {
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(a.q.LastErrorText());
        } else if (a.q.RowsAffected() < 1) {
            SetFehlercode(TuFehler::NichtVorhanden);
            SetFehlertext(QStringLiteral("Vorgang %1 nicht vorhanden").arg(id));
        }
    });
}
