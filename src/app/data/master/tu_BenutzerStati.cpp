/*
 * Keeps two small user tables: the references of a user by ID, and the work areas a user is
 * registered in by name. ProgrammBereich maps the running program to an area number, Melde stores
 * such a number for a user, Bereiche reads them back and LoescheBenutzer removes them. User names
 * are trimmed and upper-cased on storing, reading and deleting alike, so all three meet on the
 * same key.
 */
#include "tu_BenutzerStati.h"

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "uplang.h"

#include <QCoreApplication>

namespace {

/** The work areas: the suite's programs in which a user logs in, by their program names. */
struct Bereich
{
    // The value stored in column Bereich, so renumbering an entry would change the meaning of rows
    // already in the table.
    int nummer;
    const char *programm;
    const char *text;
};

constexpr Bereich ProgrammBereiche[] = {
    {tuBenutzerStati::BereichHauptprogramm, "drovana", "Archivierung"},
    {2, "drovana_exp", "Archivexport"},
    {3, "drovana_imp", "Archivimport"},
    {4, "drovana_sv", "Strukturverwaltung"},
    {5, "drovana_fs", "Führerscheinkontrolle"},
    {6, "drovana_tm", "Trackingmonitor"},
};

// Serves statements with exactly one named parameter; the QVariant lets it bind the integer ID as
// well as the text name.
bool ausfuehren(THvbConnection *connection, const QString &sql, const QString &name,
                const QVariant &wert)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(name).SetValue(wert);
    return q.ExecSQL();
}

} // namespace

const Columns<TRecBenutzerRef> &tuBenutzerRef::columns() const
{
    using C = Column<TRecBenutzerRef>;
    static const Columns<TRecBenutzerRef> list = {
        C::integer("ID_Benutzer", &TRecBenutzerRef::ID_Benutzer),
    };
    return list;
}

tuBenutzerRef::tuBenutzerRef(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuBenutzerRef::GetCreateSQL()
{
    return findTable(GetTabellenname())->CreateSQL;
}

bool tuBenutzerRef::LoescheBenutzer(int idBenutzer)
{
    return ausfuehren(GetConnection(),
                      QStringLiteral("Delete from BENUTZERREF where ID_Benutzer = :ID_Benutzer "),
                      QStringLiteral("ID_Benutzer"), idBenutzer);
}

const Columns<TRecBenutzerStati> &tuBenutzerStati::columns() const
{
    using C = Column<TRecBenutzerStati>;
    static const Columns<TRecBenutzerStati> list = {
        C::text("Benutzer", &TRecBenutzerStati::Benutzer, 10),
        C::integer("Bereich", &TRecBenutzerStati::Bereich),
    };
    return list;
}

tuBenutzerStati::tuBenutzerStati(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuBenutzerStati::GetCreateSQL()
{
    return findTable(GetTabellenname())->CreateSQL;
}

QList<int> tuBenutzerStati::Bereiche(const QString &benutzer)
{
    QList<int> bereiche;
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral(
        "Select Bereich from BENUTZERSTATI where Benutzer = :Benutzer order by Bereich "));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer.trimmed().toUpper());
    // A failed query and a user without rows give the caller the same empty list.
    if (!q.Open())
        return bereiche;
    for (; !q.Eof(); q.Next())
        bereiche << q.FieldByName(QStringLiteral("Bereich")).AsInteger();
    return bereiche;
}

bool tuBenutzerStati::Melde(const QString &benutzer, int bereich)
{
    // Looking first lets a repeated registration succeed without a second row.
    if (Bereiche(benutzer).contains(bereich))
        return true;
    InitSatz();
    Rec.Benutzer = benutzer.trimmed().toUpper();
    Rec.Bereich = bereich;
    InsertSatz();
    return GetFehlercode() == 0;
}

bool tuBenutzerStati::LoescheBenutzer(const QString &benutzer)
{
    return ausfuehren(GetConnection(),
                      QStringLiteral("Delete from BENUTZERSTATI where Benutzer = :Benutzer "),
                      QStringLiteral("Benutzer"), benutzer.trimmed().toUpper());
}

// The number is filled in after translation, so one entry with %1 serves every unnamed area: 2
// gives the translation of "Archivexport", 9 that of "Bereich %1" with 9 in it. The names are read
// as UTF-8 because one holds an umlaut.
QString tuBenutzerStati::BereichText(int bereich)
{
    for (const Bereich &b : ProgrammBereiche)
        if (b.nummer == bereich)
            return TranslateText(QString::fromUtf8(b.text));
    return TranslateText(QStringLiteral("Bereich %1")).arg(bereich);
}

int tuBenutzerStati::ProgrammBereich()
{
    // The match is exact, including case; 0 is no entry's number, so it can't be mistaken for an
    // area.
    const QString name = QCoreApplication::applicationName();
    for (const Bereich &b : ProgrammBereiche)
        if (name == QLatin1String(b.programm))
            return b.nummer;
    return 0;
}
