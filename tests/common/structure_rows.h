#pragma once
// Rows of the organisation structure written by the access-list suites: a user, an object
// assigned to a unit of the structure, and a right given to a group.
#include "HvbMain.h"
#include "tu_Benutzer.h"

#include <gtest/gtest.h>

namespace StructureRows {

inline bool Exec(THvbConnection &connection, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(sql);
    const bool ok = q.ExecSQL();
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.LastErrorText().toStdString();
    return ok;
}

/** A new user; its ID. */
inline int AddUser(THvbConnection &connection, const QString &name)
{
    tuBenutzer b(&connection);
    b.InitSatz();
    b.Rec.Benutzer = name;
    b.InsertSatz();
    EXPECT_EQ(b.GetFehlercode(), 0);
    return b.ID;
}

/** The object of the kind `type` assigned to the unit `container`. */
inline void Assign(THvbConnection &connection, int container, int type, int object)
{
    Exec(connection, QStringLiteral("insert into SVACL (ID_Struktur, Objekttyp, ID_Objekt, "
                                    "StammTyp, ID_Stamm) values (%1, %2, %3, 0, 0)")
                         .arg(container)
                         .arg(type)
                         .arg(object));
}

/** The right `right` of the rights group `rightsGroup` given to the user group `group`. */
inline void Grant(THvbConnection &connection, int group, int rightsGroup, int right)
{
    for (int i = 1; i <= TObjACL::AnzahlMethoden(); ++i)
        if (TObjACL::Methode(i).Gruppe == rightsGroup && TObjACL::Methode(i).Recht == right)
            Exec(connection, QStringLiteral("insert into SVMETHODENRELATION (ObjektTyp, "
                                            "ID_Objekt, ID_Methode) values (1, %1, %2)")
                                 .arg(group)
                                 .arg(TObjACL::Methode(i).Methode));
}

} // namespace StructureRows
