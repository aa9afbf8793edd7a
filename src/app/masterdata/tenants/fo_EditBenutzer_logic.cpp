/*
 * Builds the select behind the user list and decides, from levels and IDs alone, who may create,
 * change or delete whom. Only AndereAdministratoren and deleteLogin touch the database. The count
 * from the former is meant as input to checkLevelChange, which does no query itself.
 * MandantReferenzen writes the tenant text that MandantZugewiesen reads, so the two must agree on
 * its delimiters.
 */
#include "fo_EditBenutzer_logic.h"

#include "tu_BenutzerStati.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

QString BenutzerUebersichtSQL(int eigeneStufe, const QString &where, int suchfeld, bool absteigend)
{
    QString sql = QStringLiteral("Select ID, Benutzer, Nachname, Aktiv from BENUTZER where Stufe "
                                 "<= :Stufe and Aktiv between :Aktiv1 and :Aktiv2 ");
    // The placeholder :Benutzer exists only in this case, so the code that binds the parameters
    // has to make the same level test.
    if (eigeneStufe < StufeAdministrator)
        sql += QStringLiteral("and Benutzer = :Benutzer ");
    // Inserted as it stands: the text must bring its own leading "and" and end with a space,
    // because "order by" follows directly.
    sql += where;
    sql +=
        suchfeld == 1 ? QStringLiteral("order by Nachname ") : QStringLiteral("order by Benutzer ");
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

bool BenutzerAnlegenErlaubt(int eigeneStufe)
{
    return eigeneStufe > StufeAdministrator - 1;
}

bool BenutzerAenderbar(const TRecBenutzer &angemeldet, int bearbeiteteId, int bearbeiteteStufe)
{
    if (angemeldet.Stufe < StufeAdministrator)
        return bearbeiteteId == angemeldet.ID && bearbeiteteStufe <= angemeldet.Stufe;
    return bearbeiteteStufe <= angemeldet.Stufe;
}

int AndereAdministratoren(THvbConnection *connection, const QString &benutzer)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select count(*) Anzahl from BENUTZER Where Stufe between 9000 and "
                            "9999 and Benutzer <> :Benutzer"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    // A failed query counts as no other administrator, which makes checkLevelChange refuse the
    // lowering.
    if (!q.Open() || q.Eof())
        return 0;
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

StufenAenderung checkLevelChange(bool eigenerSatz, int alteStufe, int neueStufe,
                                 int andereAdministratoren)
{
    // Own level 9500 to 9000 is a lowering and goes on to the count; 9000 to 9000, or another
    // user's row, is free.
    if (!eigenerSatz || neueStufe >= alteStufe)
        return StufenAenderung::Frei;
    return andereAdministratoren > 0 ? StufenAenderung::Rueckfrage
                                     : StufenAenderung::KeinWeitererAdmin;
}

int BenutzerLoeschSperre(int angemeldeteId, int bearbeiteteId)
{
    return angemeldeteId == bearbeiteteId ? 182 : 0;
}

bool MandantZugewiesen(const QString &referenzen, int mandant)
{
    // Both delimiters belong to the search: tenant 1 is looked up as ";1|" and so does not match
    // ";11|" or ";21|".
    return referenzen.isEmpty() ||
           referenzen.contains(QLatin1Char(';') + QString::number(mandant) + QLatin1Char('|'));
}

QString MandantReferenzen(const QList<QPair<int, int>> &markiert, int anzahl)
{
    // With nothing marked out of three tenants the result is ";", which is not empty and therefore
    // allows no tenant; an empty text would allow all of them.
    if (markiert.size() >= anzahl)
        return QString();
    QString text = QStringLiteral(";");
    for (const auto &[nummer, id] : markiert)
        text += QStringLiteral("%1|%2;").arg(nummer).arg(id);
    return text;
}

bool deleteLogin(tuBenutzer &benutzer, int mandant, const QString &angemeldet, QString *fehler)
{
    // Kept so that a failed save can put the record in memory back to what the row still holds.
    const int aktiv = benutzer.Rec.Aktiv;
    benutzer.Rec.Aktiv = 0;
    benutzer.UpdateSatz();
    if (benutzer.GetFehlercode() != 0) {
        benutzer.Rec.Aktiv = aktiv;
        if (fehler)
            *fehler = benutzer.GetFehlertext();
        return false;
    }
    // The deleted login ends the user's work areas as a logout does.
    tuBenutzerStati(benutzer.GetConnection()).LoescheBenutzer(benutzer.Rec.Benutzer);
    WriteLogbuchEintrag(mandant, angemeldet, 10,
                        TranslateText(QStringLiteral("Anmeldung für \"%s\" gelöscht"))
                            .replace(QStringLiteral("%s"), benutzer.Rec.Benutzer),
                        QStringLiteral("EDITUSER"), benutzer.GetConnection());
    return true;
}
