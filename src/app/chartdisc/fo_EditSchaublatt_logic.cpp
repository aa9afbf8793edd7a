/*
 * Reads, checks and saves a stored chart disc for its editor without any window. The selection
 * lists all run through readEntries, which binds the tenant, walks the rows and lets a lambda fill
 * the columns of the particular kind. The overlap check collects its hits as strings, and saveDisc
 * writes one header and moves its activities in the same transaction. Failures are reported
 * through return values and message numbers, exceptions during a save included. The change log is
 * worked out from the old and the new header passed in.
 */
#include "fo_EditSchaublatt_logic.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace SBEdit {

namespace {

// A null connection is allowed: the query then goes by the database name.
void connect(THvbQuery &q, THvbConnection *connection)
{
    if (connection)
        q.SetConnection(connection);
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
}

// The filter sees the select with its placeholders still in place. Whatever it leaves of them is
// removed afterwards, since the braces are not SQL and the select would fail on them.
QString withAccessList(QString sql, const AccessListFilter &acl)
{
    if (acl)
        sql = acl(sql);
    sql.replace(QLatin1String("{FROMACL}"), QString());
    sql.replace(QLatin1String("{WHEREACL}"), QString());
    return sql;
}

QString text(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
}

/**
 * The rows of a select of records with their ID and tenant (the parameter "Mandant" bound when
 * given), each completed by `fill`; none when the select fails.
 */
std::vector<ListEntry> readEntries(THvbConnection *connection, const QString &sql,
                                   std::optional<int> mandant,
                                   const std::function<void(const THvbQuery &, ListEntry &)> &fill)
{
    std::vector<ListEntry> out;
    THvbQuery q;
    connect(q, connection);
    q.SetSQL(sql);
    // The tenant list has no parameter of this name, so it is bound only on request.
    if (mandant)
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(*mandant);
    if (!q.Open())
        return out;
    for (; !q.Eof(); q.Next()) {
        ListEntry e;
        e.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        e.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
        fill(q, e);
        out.push_back(e);
    }
    return out;
}

// Works through pointers to the fields; a further export mark in the record is reset only once it
// is added to this list.
void resetExportMarks(TRecSBKopf &r)
{
    for (int *e : {&r.Export1, &r.Export2, &r.Export3, &r.Export4, &r.Export5, &r.Export6,
                   &r.Export7, &r.Export8, &r.Export9, &r.Export10, &r.Export11, &r.Export12,
                   &r.Export13, &r.Export14, &r.Export15})
        *e = 0;
}

} // namespace

std::vector<ListEntry> readTenants(THvbConnection *connection)
{
    return readEntries(
        connection, QStringLiteral("Select ID, Mandant, Name from MANDANT Order by Mandant"),
        std::nullopt, [](const THvbQuery &q, ListEntry &e) { e.Name = text(q, "Name"); });
}

// Public cards can belong to other tenants, so an entry's Mandant may differ from the one asked
// for. The outer brackets hold the OR together, so that a condition put in at {WHEREACL} restricts
// both halves.
std::vector<ListEntry> readDrivers(THvbConnection *connection, int mandant,
                                   const AccessListFilter &acl)
{
    return readEntries(
        connection,
        withAccessList(
            QStringLiteral("Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, "
                           "KartenTyp from KARTEN {FROMACL} where (( Mandant = :Mandant ) or ( "
                           "PublicKarte = 1 )) {WHEREACL} order by NachVorname "),
            acl),
        mandant, [](const THvbQuery &q, ListEntry &e) {
            e.Nachname = text(q, "Nachname");
            e.Vorname = text(q, "Vorname");
            e.Kartennummer = text(q, "Kartennummer");
        });
}

std::vector<ListEntry> LeseFahrzeuge(THvbConnection *connection, int mandant,
                                     const AccessListFilter &acl)
{
    return readEntries(
        connection,
        withAccessList(
            QStringLiteral("Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, FahrzeugNr from "
                           "FAHRZEUGE {FROMACL} where ( Mandant = :Mandant ) {WHEREACL} order by "
                           "RegNr "),
            acl),
        mandant, [](const THvbQuery &q, ListEntry &e) {
            e.RegNr = text(q, "RegNr");
            // The column holds a number; the entry carries its text, which FahrzeugText and the
            // change log use as it stands.
            e.RegLand = GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger());
            e.VIN = text(q, "VIN");
        });
}

// All values go into one arg call: with chained calls a "%2" inside a name would be taken for a
// placeholder.
QString FahrerText(const ListEntry &f)
{
    return QStringLiteral("%1, %2 (%3)").arg(f.Nachname, f.Vorname, f.Kartennummer);
}

QString FahrzeugText(const ListEntry &f)
{
    return QStringLiteral("%1 %2 (%3)").arg(f.RegLand, f.RegNr, f.VIN);
}

// Readings of 120500 and 120830 give 330; an end of 0 gives 0 instead of -120500.
int GefahreneKM(int kmBeginn, int kmEnde)
{
    return kmEnde < 1 ? 0 : kmEnde - kmBeginn;
}

// A remark of 300 characters is split into 256 and 44. Whatever follows character 512 is dropped.
void splitRemark(const QString &bemerkung, QString &bemerkung1, QString &bemerkung2)
{
    bemerkung1 = bemerkung.left(256);
    bemerkung2 = bemerkung.mid(256, 256);
}

// Runs the selects for the kind of check one after the other and appends to `treffer` without
// clearing it. Against a stored period of 08:00 to 12:00, testing 11:00 to 14:00 is a hit (8 < 14
// and 12 > 11); testing 12:00 to 14:00 is not, because 12 > 12 is false.
bool SammleUeberschneidungen(THvbConnection *connection, Pruefart art, int mandant, int id,
                             double beginn, double ende, int eigeneId, QStringList &treffer,
                             QString *fehler)
{
    // A stored period overlaps when it begins before the tested one ends and ends after it
    // begins: identical periods count, periods that only touch do not.
    const QString bedingung = QStringLiteral("and ( Beginn < :Ende ) and ( Ende > :Beginn ) ");
    struct Abfrage
    {
        // Goes in front of the ID in each hit, because a row of SBKOPF and one of TAGE can have
        // the same ID.
        int Art;
        QString sql;
    };
    std::vector<Abfrage> abfragen;
    if (art == Pruefart::Fahrer) {
        abfragen.push_back(
            {1, QStringLiteral("Select ID, Beginn, Ende, ID_Karte, ID_Fahrzeug from SBKOPF where "
                               "Mandant = :Mandant and ID_Karte = :ID_Karte and ID <> :Eigene ") +
                    bedingung + QStringLiteral("ORDER BY ID_Karte, Beginn, Ende, ID")});
        // The edited disc's ID says nothing about rows of TAGE, so this select has no Eigene and
        // excludes by Satzart instead.
        abfragen.push_back(
            {2, QStringLiteral("Select ID, Beginn, Ende, ID_Karte, ID_Fahrzeug from TAGE where "
                               "Mandant = :Mandant and ID_Karte = :ID_Karte and Satzart <> "
                               ":Satzart ") +
                    bedingung + QStringLiteral("ORDER BY ID_Karte, Beginn, Ende, ID")});
    } else {
        abfragen.push_back(
            {3, QStringLiteral("Select ID, Beginn, Ende, ID_Karte, ID_Fahrzeug from SBKOPF where "
                               "Mandant = :Mandant and ID_Fahrzeug = :ID_Fahrzeug and ID <> "
                               ":Eigene ") +
                    bedingung + QStringLiteral("ORDER BY ID_Fahrzeug, Beginn, Ende, ID")});
    }
    for (const Abfrage &a : abfragen) {
        THvbQuery q;
        connect(q, connection);
        q.SetSQL(a.sql);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ParamByName(art == Pruefart::Fahrer ? QStringLiteral("ID_Karte")
                                              : QStringLiteral("ID_Fahrzeug"))
            .SetAsInteger(id);
        // Eigene and Satzart each occur in only some of the selects and are bound only where the
        // SQL names them.
        if (q.HasParam(QStringLiteral("Eigene")))
            q.ParamByName(QStringLiteral("Eigene")).SetAsInteger(eigeneId);
        if (q.HasParam(QStringLiteral("Satzart")))
            q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(1000);
        q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("Ende")).SetAsDateTime(ende);
        // Hits of a select that ran before stay in `treffer`, so the list is complete only when
        // the result is true.
        if (!q.Open()) {
            if (fehler)
                *fehler = q.LastErrorText();
            return false;
        }
        for (; !q.Eof(); q.Next())
            treffer << QStringLiteral("%1;%2").arg(a.Art).arg(
                q.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    return true;
}

// Lays the editor's values over a copy of the stored header and writes that copy. Each failure
// sets a message number and leaves Gespeichert at its defaults; it is filled only after the
// commit.
TSpeicherErgebnis saveDisc(THvbConnection *connection, int id, const TSchaublattAenderung &neu,
                           int tage)
{
    TSpeicherErgebnis r;
    try {
        tuSBKopf kopf(connection);
        // The header is read unconverted. The switch is set from `Lokal` just before the write,
        // because only then can the times in the record be local ones.
        kopf.KonvertiereUTC = false;
        kopf.ID = id;
        kopf.ReadSatz();
        if (kopf.GetFehlercode() != 0) {
            r.Meldung = 421;
            r.Text = MessageText(421);
            return r;
        }
        // Picture, creation stamp and the other stored columns stay as they are.
        TRecSBKopf rec = kopf.Rec;
        rec.Mandant = neu.Mandant;
        rec.Datum = neu.Datum;
        rec.Beginn = neu.Beginn;
        rec.Ende = neu.Ende;
        rec.ID_Karte = neu.ID_Karte;
        rec.ID_Fahrzeug = neu.ID_Fahrzeug;
        rec.KMBeginn = neu.KMBeginn;
        rec.KMEnde = neu.KMEnde;
        rec.GefKM = neu.GefKM;
        rec.AusgewKM = neu.AusgewKM;
        rec.Team = neu.Team ? 1 : 0;
        splitRemark(neu.Bemerkung, rec.Bemerkung1, rec.Bemerkung2);
        rec.UpdDatum = Now();
        rec.UpdBenutzer = neu.Benutzer;
        resetExportMarks(rec);
        // From 0.50 to 0.75 gives 0.25 of a day; an end before the begin gives 0 instead of a
        // negative duration.
        rec.Dauer = std::max(0.0, rec.Ende - rec.Beginn);

        TransactionGuard transaktion(connection);
        if (transaktion.beginFailed()) {
            r.Meldung = 422;
            r.Text = MessageText(422, {transaktion.errorText()});
            return r;
        }
        kopf.KonvertiereUTC = neu.Lokal;
        kopf.Rec = rec;
        kopf.UpdateSatz();
        if (kopf.GetFehlercode() != 0) {
            transaktion.rollback();
            r.Meldung = 421;
            r.Text = MessageText(421);
            return r;
        }
        // Runs after the header update but before the commit, so a failed move takes the header
        // change back too. With 0 days the activities are not touched.
        if (tage != 0 && !kopf.VerschiebeEreignisse(tage)) {
            transaktion.rollback();
            r.Meldung = 420;
            r.Text = MessageText(420);
            return r;
        }
        if (!transaktion.commit()) {
            r.Meldung = 422;
            r.Text = MessageText(422, {transaktion.errorText()});
            return r;
        }
        r.Gespeichert = rec;
    } catch (const std::exception &e) {
        r.Meldung = 422;
        r.Text = MessageText(422, {QString::fromLocal8Bit(e.what())});
    }
    return r;
}

// The heading line is written even when no field differs; the lines after it depend on the
// comparisons.
QStringList Aenderungsprotokoll(const TRecSBKopf &alt, const TRecSBKopf &neu,
                                const TAenderungsTexte &t)
{
    // Each format is translated first, then filled.
    const auto zeile = [](const char *format, const QStringList &args = {}) {
        return FillMessage(TranslateText(format), args);
    };
    QStringList zeilen;
    zeilen << zeile("Schaublatt geändert: %s (%4.4d/%s/%s)",
                    {FormatDateTimePattern(GetDatumZeitFormat(), alt.Datum),
                     QStringLiteral("%1").arg(alt.Mandant, 4, 10, QLatin1Char('0')),
                     t.AlterFahrerText, t.AlterFahrzeugText});
    // The time of day is the fraction of the value, so only whole days are compared: 45000.25 and
    // 45000.75 count as the same date.
    if (std::floor(neu.Datum) != std::floor(alt.Datum))
        zeilen << zeile("- Datum geändert: %s", {t.NeuesDatumText});
    if (neu.ID_Karte != alt.ID_Karte)
        zeilen << zeile("- Fahrer geändert: %s, %s", {t.NeuerNachname, t.NeuerVorname});
    if (neu.ID_Fahrzeug != alt.ID_Fahrzeug)
        zeilen << zeile("- Fahrzeug geändert: %s %s (%s)",
                        {t.NeuesFahrzeug.RegLand, t.NeuesFahrzeug.RegNr, t.NeuesFahrzeug.VIN});
    if (neu.KMEnde != alt.KMEnde)
        zeilen << zeile("- KM-Ende geändert: %d", {QString::number(neu.KMEnde)});
    if (neu.KMBeginn != alt.KMBeginn)
        zeilen << zeile("- KM-Beginn geändert: %d", {QString::number(neu.KMBeginn)});
    if (neu.Team != alt.Team)
        zeilen << zeile("- Team geändert: %s", {JaNeinText(neu.Team == 1)});
    // A change behind character 256 shows in the second half only, so both are compared, yet they
    // give a single line.
    if (neu.Bemerkung1 != alt.Bemerkung1 || neu.Bemerkung2 != alt.Bemerkung2)
        zeilen << zeile("- Bemerkung geändert");
    return zeilen;
}

} // namespace SBEdit
