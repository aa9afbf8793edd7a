#include "fo_AutoDruck_liste.h"

#include "HvbMain.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

std::vector<AutoDruckPruefFehler> CheckAutoDruckAuswahl(const AutoDruckAuswahl &a)
{
    std::vector<AutoDruckPruefFehler> fehler;
    if (a.name && GetNamensSchluessel(a.nachnameVon, a.vornameVon) >
                      GetNamensSchluessel(a.nachnameBis, a.vornameBis))
        fehler.push_back({MessageText(82), QStringLiteral("cbNameVon")});
    if (a.kartenNr && a.kartenNrVon > a.kartenNrBis)
        fehler.push_back({MessageText(83), QStringLiteral("cbKartenNrVon")});
    for (int i = 0; i < 3; ++i)
        if (a.gruppe[i] && a.gruppeVon[i] > a.gruppeBis[i])
            fehler.push_back({MessageText(121 + i), QStringLiteral("edGruppe%1Von").arg(i + 1)});
    if (a.datum && a.datumBis < a.datumVon)
        fehler.push_back({MessageText(50), QStringLiteral("edDatumVon")});
    return fehler;
}

QStringList AutoDruckFahrerZellen(const AutoDruckFahrer &f)
{
    const bool gedruckt = f.LtzAutoDruck != 0;
    return {f.Nachname,
            f.Vorname,
            f.Kartennummer,
            f.AutoDruckEnabled > 0 ? Tr("Ja") : Tr("Nein"),
            gedruckt ? DatumZeitToStr(f.LtzAutoDruck) : QStringLiteral("-"),
            gedruckt ? ShortDayName(f.LtzAutoDruck) : QStringLiteral("-")};
}

bool loadAutoPrintDrivers(THvbConnection *connection, const AutoDruckAuswahl &a, int mandant,
                          bool lokaleZeit,
                          const std::function<bool(const AutoDruckFahrer &)> &zeile,
                          QString *fehler, const AutoDruckACL &acl)
{
    // The columns are named with the table: the access list joins a second table.
    QString sql = QStringLiteral("Select KARTEN.ID, KARTEN.Nachname, KARTEN.Vorname, "
                                 "KARTEN.Kartennummer, KARTEN.AutoDruckEnabled, "
                                 "KARTEN.LtzAutoDruck from KARTEN {FROMACL} where "
                                 "((KARTEN.Mandant = :Mandant) or (KARTEN.PublicKarte = 1)) "
                                 "{WHEREACL} ");
    if (a.name)
        sql += QStringLiteral("and upper( KARTEN.NachVorname ) between :VonNachVorname and "
                              ":BisNachVorname ");
    if (a.kartenNr)
        sql += QStringLiteral(
            "and KARTEN.Kartennummer between :VonKartennummer and :BisKartennummer ");
    for (int i = 0; i < 3; ++i)
        if (a.gruppe[i])
            sql += QStringLiteral("and KARTEN.Gruppe%1 between :VonGruppe%1 and :BisGruppe%1 ")
                       .arg(i + 1);
    if (a.datum)
        sql += QStringLiteral("and KARTEN.LtzAutoDruck between :VonDatum and :BisDatum ");
    sql += a.sortierung == 1
               ? QStringLiteral("order by KARTEN.Kartennummer, KARTEN.LtzAutoDruck ")
               : QStringLiteral(
                     "order by KARTEN.NachVorname, KARTEN.Kartennummer, KARTEN.LtzAutoDruck ");
    if (acl)
        sql = acl(sql);
    // A placeholder left over (no access list, or one it did not take) never reaches the database.
    sql.replace(QLatin1String("{FROMACL}"), QString());
    sql.replace(QLatin1String("{WHEREACL}"), QString());
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (a.name) {
        q.ParamByName(QStringLiteral("VonNachVorname"))
            .SetAsString(GetNamensSchluessel(a.nachnameVon, a.vornameVon));
        q.ParamByName(QStringLiteral("BisNachVorname"))
            .SetAsString(GetNamensSchluessel(a.nachnameBis, a.vornameBis));
    }
    if (a.kartenNr) {
        q.ParamByName(QStringLiteral("VonKartennummer")).SetAsString(a.kartenNrVon);
        q.ParamByName(QStringLiteral("BisKartennummer")).SetAsString(a.kartenNrBis);
    }
    for (int i = 0; i < 3; ++i)
        if (a.gruppe[i]) {
            q.ParamByName(QStringLiteral("VonGruppe%1").arg(i + 1)).SetAsString(a.gruppeVon[i]);
            q.ParamByName(QStringLiteral("BisGruppe%1").arg(i + 1)).SetAsString(a.gruppeBis[i]);
        }
    if (a.datum) {
        TDateTime von = EncodeDateTime(a.datumVon.year(), a.datumVon.month(), a.datumVon.day());
        TDateTime bis = EncodeDateTime(a.datumBis.year(), a.datumBis.month(), a.datumBis.day()) +
                        EndOfDayTime();
        if (lokaleZeit) {
            von = LocalTimeToUTC(von);
            bis = LocalTimeToUTC(bis);
        }
        q.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(von);
        q.ParamByName(QStringLiteral("BisDatum")).SetAsDateTime(bis);
    }
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        q.Close();
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        AutoDruckFahrer f;
        f.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        f.Nachname = q.FieldByName(QStringLiteral("Nachname")).AsString();
        f.Vorname = q.FieldByName(QStringLiteral("Vorname")).AsString();
        f.Kartennummer = q.FieldByName(QStringLiteral("Kartennummer")).AsString();
        f.AutoDruckEnabled = q.FieldByName(QStringLiteral("AutoDruckEnabled")).AsInteger();
        f.LtzAutoDruck = q.FieldByName(QStringLiteral("LtzAutoDruck")).AsDateTime();
        if (zeile && !zeile(f))
            break;
    }
    q.Close();
    return true;
}

bool loadAutoPrintTerminals(THvbConnection *connection,
                            const std::function<bool(const AutoDruckTerminal &)> &zeile,
                            QString *fehler)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Terminal, TerminalBez, IPAdresse, AssociatedPrinter from "
                            "TERMINAL where (TerminalTyp=16) or (TerminalTyp=17) order by "
                            "Terminal, ID"));
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        q.Close();
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        AutoDruckTerminal t;
        t.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        t.Terminal = q.FieldByName(QStringLiteral("Terminal")).AsString();
        t.TerminalBez = q.FieldByName(QStringLiteral("TerminalBez")).AsString();
        t.IPAdresse = q.FieldByName(QStringLiteral("IPAdresse")).AsString();
        t.AssociatedPrinter = q.FieldByName(QStringLiteral("AssociatedPrinter")).AsString();
        if (zeile && !zeile(t))
            break;
    }
    q.Close();
    return true;
}
