/*
 * Decides, without any widget, which actions a user may use and how the tenant menu is laid out.
 * Rights follow from the user's level or from the ACL, and an administrator gets a separate way in
 * while the tenant has no group, a count that the database query here supplies. The tenant list
 * read from the database is the input from which the menu texts and column breaks are made. The
 * functions share no state.
 */
#include "un_SVProgramm.h"

#include "HvbMain.h"
#include "tu_Benutzer.h"

TSVAktionsrechte SVAktionsrechte(int stufe, const TObjACL *acl)
{
    TSVAktionsrechte r;
    if (stufe >= SVSystembenutzerStufe) {
        r.Benutzerwechsel = r.Struktur = r.Einstellungen = r.Benutzer = r.Gruppe = r.Mandanten =
            true;
        return r;
    }
    // A null ACL leaves the defaults, so a user below the system level gets no action at all.
    if (!acl)
        return r;
    r.Benutzerwechsel = acl->HatRecht(10, 9010);
    r.Struktur = acl->HatRecht(40, 0);
    r.Einstellungen = acl->HatRecht(610, 0);
    r.Benutzer = acl->HatRecht(10, 0);
    r.Gruppe = acl->HatRecht(20, 0);
    r.Mandanten = acl->HatRecht(30, 0);
    return r;
}

bool SVAdministratorOhneGruppen(int stufe, int gruppenDesMandanten)
{
    // The test is for exactly 0, so the -1 of a failed readStructureGroupCount does not open the
    // actions.
    return stufe >= SVAdministratorStufe && gruppenDesMandanten == 0;
}

int readStructureGroupCount(THvbConnection *connection, int mandant)
{
    THvbQuery q;
    if (connection)
        q.SetConnection(connection);
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
    q.SetSQL(QStringLiteral("Select count(*) N from SVBENUTZERGRUPPE where Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.Open())
        return -1;
    return q.FieldByName(QStringLiteral("N")).AsInteger();
}

int SVMenueSpaltenlaenge(int anzahl)
{
    // The floor of 10 keeps the result above zero, which SVMandantenMenue needs because it divides
    // by it. 60 tenants give 30 per column, 61 give 20.
    if (anzahl < 20)
        return 10;
    if (anzahl <= 60)
        return anzahl / 2;
    if (anzahl <= 100)
        return anzahl / 3;
    if (anzahl <= 150)
        return anzahl / 4;
    return anzahl / 5;
}

std::vector<TSVMandantEintrag>
SVMandantenMenue(const std::vector<std::pair<int, QString>> &mandanten)
{
    std::vector<TSVMandantEintrag> eintraege;
    const int spalte = SVMenueSpaltenlaenge(int(mandanten.size()));
    for (std::size_t i = 0; i < mandanten.size(); ++i) {
        TSVMandantEintrag e;
        e.Mandant = mandanten[i].first;
        // The name is filled in last, so a "%1" inside it is not taken for a placeholder. Number 7
        // becomes "0007".
        e.Text = QStringLiteral("%1 %2")
                     .arg(mandanten[i].first, 4, 10, QLatin1Char('0'))
                     .arg(mandanten[i].second);
        // 25 tenants give columns of 12, so breaks fall before entries 12 and 24 and the menu has
        // three columns.
        e.NeueSpalte = i > 0 && int(i) % spalte == 0;
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

bool readStructureTenants(THvbConnection *connection, int benutzerID,
                          std::vector<std::pair<int, QString>> &mandanten, QString &fehler)
{
    mandanten.clear();
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select MANDANT.Mandant, MANDANT.Name from BENUTZERMANDREF, MANDANT "
                            "Where BENUTZERMANDREF.ID_Mandant = MANDANT.ID and "
                            "BENUTZERMANDREF.ID_Benutzer = :Benutzer Order By MANDANT.Mandant "));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzerID);
    if (!q.Open()) {
        fehler = q.LastErrorText();
        return false;
    }
    // No row means the user has no tenant list, which is not an error. The second query yields the
    // same column names, so one loop reads either result.
    if (q.Eof()) {
        q.Close();
        q.SetSQL(QStringLiteral("Select Mandant, Name from MANDANT Order By Mandant "));
        if (!q.Open()) {
            fehler = q.LastErrorText();
            return false;
        }
    }
    for (q.First(); !q.Eof(); q.Next())
        mandanten.emplace_back(q.FieldByName(QStringLiteral("Mandant")).AsInteger(),
                               q.FieldByName(QStringLiteral("Name")).AsString().trimmed());
    return true;
}
