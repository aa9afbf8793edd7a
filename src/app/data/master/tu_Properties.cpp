/*
 * Maps two tables to records: saved window and control properties, and data sources. The data
 * source class relies on the base class for its statements and adds a column list and start
 * values. The property class replaces the select, update and delete statements, because its rows
 * are addressed by four texts instead of ID. Those texts pass through SchluesselText when they are
 * bound and when rows are compared, so a blank key part and its stored filler count as the same
 * key.
 */
#include "tu_Properties.h"

#include "fo_DM_tables.h"
#include "tu_hlib.h"

namespace {

// Looks up the create statement in the common table list; a table that is not listed gives an
// empty text.
QString Create(const QString &table)
{
    const TRecTabellen *t = findTable(table);
    return t ? t->CreateSQL : QString();
}

// Shared condition for select and update. Its parameter names are the ones SetPrimary binds, so
// both must change together.
const QString Schluessel = QStringLiteral("SerialNo = :SerialNo and Benutzer = :Benutzer and "
                                          "Formular = :Formular and Komponente = :Komponente ");

} // namespace

tuProperties::tuProperties(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Gives a blank key part a visible value: with width 10 an empty user becomes "AAAAAAAAAA".
// Applying it to that stored text again changes nothing, so a row that was read can be saved under
// the same key.
QString tuProperties::SchluesselText(const QString &text, int width)
{
    if (text.trimmed().isEmpty())
        return QString(width, QLatin1Char('A'));
    return ParamString(text, width);
}

QString tuProperties::GetSelectSQL()
{
    return QStringLiteral("Select * from PROPERTIES where ") + Schluessel;
}

const Columns<TRecProperties> &tuProperties::columns() const
{
    using C = Column<TRecProperties>;
    // The key columns are missing here on purpose: they need SchluesselText before binding, which
    // the generic column binding would not apply. extraColumnNames supplies their names instead.
    static const Columns<TRecProperties> list = {
        C::integer("VTop", &TRecProperties::VTop),
        C::integer("VLeft", &TRecProperties::VLeft),
        C::integer("VWidth", &TRecProperties::VWidth),
        C::integer("VHeight", &TRecProperties::VHeight),
        C::integer("VWindowState", &TRecProperties::VWindowState),
        C::text("VString", &TRecProperties::VString, 128),
        C::integer("VInteger", &TRecProperties::VInteger),
        C::number("VDouble", &TRecProperties::VDouble),
        C::boolean("VBoolean", &TRecProperties::VBoolean),
    };
    return list;
}

QStringList tuProperties::extraColumnNames() const
{
    return {QStringLiteral("SerialNo"), QStringLiteral("Benutzer"), QStringLiteral("Formular"),
            QStringLiteral("Komponente")};
}

// The key columns are not in the SET list, so an update cannot move a row to another key. The
// condition is appended after arg() has filled in the list and is not searched for place markers.
QString tuProperties::GetUpdateSQL()
{
    // The row is found by its key texts; ID is written like a value.
    return QStringLiteral("UPDATE PROPERTIES SET ID = :ID, %1 WHERE ")
               .arg(assignmentList(columnNames(columns()))) +
           Schluessel;
}

QString tuProperties::GetDeleteSQL()
{
    return QStringLiteral("DELETE FROM ") + GetTabellenname() +
           QStringLiteral(" WHERE SerialNo = :SerialNo and Benutzer = :Benutzer and Formular = "
                          ":Formular and Komponente = :Komponente");
}

QString tuProperties::GetCreateSQL()
{
    return Create(GetTabellenname());
}

// The base class reads the columns of columns(), and the key texts are added here. They arrive in
// stored form, so a part saved as blank comes back as a run of "A".
void tuProperties::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.SerialNo = GetFeldString(q, QStringLiteral("SerialNo"));
    Rec.Benutzer = GetFeldString(q, QStringLiteral("Benutzer"));
    Rec.Formular = GetFeldString(q, QStringLiteral("Formular"));
    Rec.Komponente = GetFeldString(q, QStringLiteral("Komponente"));
}

void tuProperties::SetPrimary(THvbQuery &q)
{
    // The key is the four texts; ID stays as it is and the error code is not touched.
    q.ParamByName(QStringLiteral("SerialNo")).SetAsString(SchluesselText(Rec.SerialNo, 20));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(SchluesselText(Rec.Benutzer, 10));
    q.ParamByName(QStringLiteral("Formular")).SetAsString(SchluesselText(Rec.Formular, 64));
    q.ParamByName(QStringLiteral("Komponente")).SetAsString(SchluesselText(Rec.Komponente, 64));
}

void tuProperties::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    // The update statement contains :ID as a value, and neither columns() nor SetPrimary covers
    // it, so it is bound separately.
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    SetPrimary(q);
}

bool tuProperties::IstGeaendert(const TRecProperties &row) const
{
    // Both sides of each key part are normalised, so a held "AAAAAAAAAA" equals an empty Benutzer
    // in the given row. For VString this is done to the given row alone, so the held text is
    // expected in stored form, as after reading. ID is not compared.
    const bool gleich =
        SchluesselText(Rec.SerialNo, 20) == SchluesselText(row.SerialNo, 20) &&
        SchluesselText(Rec.Benutzer, 10) == SchluesselText(row.Benutzer, 10) &&
        SchluesselText(Rec.Formular, 64) == SchluesselText(row.Formular, 64) &&
        SchluesselText(Rec.Komponente, 64) == SchluesselText(row.Komponente, 64) &&
        Rec.VTop == row.VTop && Rec.VLeft == row.VLeft && Rec.VWidth == row.VWidth &&
        Rec.VHeight == row.VHeight && Rec.VWindowState == row.VWindowState &&
        Rec.VString == ParamString(row.VString, 128) && Rec.VInteger == row.VInteger &&
        Rec.VDouble == row.VDouble && Rec.VBoolean == row.VBoolean;
    return !gleich;
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecDatenquellen> &tuDatenquellen::columns() const
{
    using C = Column<TRecDatenquellen>;
    static const Columns<TRecDatenquellen> list = {
        C::text("Identification", &TRecDatenquellen::Identification, 8),
        C::text("Name", &TRecDatenquellen::Name, 80),
        C::integer("Typ", &TRecDatenquellen::Typ),
        C::integer("Modul", &TRecDatenquellen::Modul),
        C::text("Archiver", &TRecDatenquellen::Archiver, 20),
        C::text("ArchiverVersion", &TRecDatenquellen::ArchiverVersion, 20),
        C::dateTime("LastAccess", &TRecDatenquellen::LastAccess),
        C::integer("CRC", &TRecDatenquellen::CRC),
    };
    return list;
}

tuDatenquellen::tuDatenquellen(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuDatenquellen::GetCreateSQL()
{
    return Create(GetTabellenname());
}

// Resets the values but leaves ID alone, so it can also refill the record of an existing row.
// InitSatz adds the reset of ID for a new one.
void tuDatenquellen::InitDaten()
{
    Rec = TRecDatenquellen();
    Rec.LastAccess = TruncToSecond(Now());
}

void tuDatenquellen::InitSatz()
{
    ID = 0;
    InitDaten();
}
