#pragma once
// The users' references and the work areas a user is registered in while logged in.

#include "table_columns.h"

#include <QList>
#include <QString>

/** A reference of a user (the row belongs to the user `ID_Benutzer`). */
struct TRecBenutzerRef
{
    int ID_Benutzer = 0;
};

/** Table class of the users' references. */
class tuBenutzerRef : public ColumnTable<TRecBenutzerRef>
{
public:
    explicit tuBenutzerRef(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("BENUTZERREF"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;

    /** Deletes every reference of the user; false when the delete failed. */
    bool LoescheBenutzer(int idBenutzer);

protected:
    const Columns<TRecBenutzerRef> &columns() const override;
};

/** One work area a user is registered in. */
struct TRecBenutzerStati
{
    QString Benutzer;
    int Bereich = 0;
};

/** Table class of the users' work areas. */
class tuBenutzerStati : public ColumnTable<TRecBenutzerStati>
{
public:
    /** The work area of the main program. */
    static constexpr int BereichHauptprogramm = 1;

    explicit tuBenutzerStati(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("BENUTZERSTATI"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;

    /** The user's current work areas, in the order of their numbers. */
    QList<int> Bereiche(const QString &benutzer);
    /** Registers the user in a work area (once). */
    bool Melde(const QString &benutzer, int bereich);
    /** Ends every work area of the user; false when the delete failed. */
    bool LoescheBenutzer(const QString &benutzer);

    /** The translated name of a work area ("Bereich %d" for a number without a name). */
    static QString BereichText(int bereich);
    /** The work area of the running program (by its name); 0 for a program without one. */
    static int ProgrammBereich();

protected:
    const Columns<TRecBenutzerStati> &columns() const override;
};
