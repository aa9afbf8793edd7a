#include "tu_Mandant.h"

#include "db_params.h"
#include "fo_DM_tables.h"
#include "tu_Passwortschutz.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>

namespace {

using M = TRecMandant;

// Every column but ID; the two passwords are bound and read in their protected form.
const Columns<M> &MandantSpalten()
{
    using C = Column<M>;
    static const Columns<M> list = {
        C::integer("Mandant", &M::Mandant),
        C::text("Name", &M::Name, 50),
        C::integer("KZIdent", &M::KZIdent),
        C::text("IdentKennung", &M::IdentKennung, 30),
        C::dateTime("IdentDatum", &M::IdentDatum),
        C::text("IdentBenutzer", &M::IdentBenutzer, 10),
        C::text("Strasse", &M::Strasse, 50),
        C::text("Land", &M::Land, 5),
        C::text("PLZ", &M::PLZ, 10),
        C::text("Ort", &M::Ort, 50),
        C::text("Tel", &M::Tel, 30),
        C::text("Fax", &M::Fax, 30),
        C::text("EMail", &M::Email, 100),
        C::integer("PublicKartenstamm", &M::PublicKartenstamm),
        C::integer("IntervalFE", &M::IntervalFE),
        C::integer("IntervalFK", &M::IntervalFK),
        C::integer("VorlaufKartenablauf", &M::VorlaufKartenablauf),
        C::integer("VorlaufNeukalibrierung", &M::VorlaufNeukalibrierung),
        C::integer("Aufbewahrungsfrist", &M::Aufbewahrungsfrist),
        C::text("ArchivVerzeichnis", &M::ArchivVerzeichnis, 128),
        C::text("Dateimaske_FEDownload", &M::Dateimaske_FEDownload, 255),
        C::text("Dateimaske_FEKartendownload", &M::Dateimaske_FEKartenDownload, 255),
        C::text("Dateimaske_Kartenleser", &M::Dateimaske_KartenLeser, 255),
        C::text("Dateimaske_FEDownload_SDatei", &M::Dateimaske_FEDownload_SDatei, 255),
        C::text("Gruppe1", &M::Gruppe1, 20),
        C::text("Gruppe2", &M::Gruppe2, 20),
        C::text("Gruppe3", &M::Gruppe3, 20),
        C::dateTime("ErfDatum", &M::ErfDatum),
        C::text("ErfBenutzer", &M::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &M::UpdDatum),
        C::text("UpdBenutzer", &M::UpdBenutzer, 10),
        C::integer("KfzStatusRefAktiv", &M::KfzStatusRefAktiv),
        C::integer("WebBackup", &M::WebBackup),
        C::integer("WebMandant", &M::WebMandant),
        C::integer("WebPort", &M::WebPort),
        C::text("WebUser", &M::WebUser, 100),
        C::text("WebPasswort", &M::WebPasswort, 100),
        C::text("WebURL", &M::WebURL, 255),
        C::text("WebSubURL", &M::WebSubURL, 255),
        C::integer("WebProtokoll", &M::WebProtokoll),
        C::text("WebProxyIPAdresse", &M::WebProxyIPAdresse, 15),
        C::integer("WebProxyPort", &M::WebProxyPort),
        C::text("WebProxyUser", &M::WebProxyUser, 100),
        C::text("WebProxyPasswort", &M::WebProxyPasswort, 100),
    };
    return list;
}

using F = TRecMandantFleetboard;

// The values SpeichereFlotte copies to the other fleets of a tenant: all but the tenant, the
// fleet names, the creation fields, the three download times and the two passwords (those are
// bound apart, protected).
const Columns<F> &FlottenWerte()
{
    using C = Column<F>;
    static const Columns<F> list = {
        C::integer("Aktiv", &F::Aktiv),
        C::integer("Modus", &F::Modus),
        C::dateTime("ModusZeit", &F::ModusZeit),
        C::integer("ModusAutoSek", &F::ModusAutoSek),
        C::text("Benutzer", &F::Benutzer, 10),
        C::integer("UmfangZeit", &F::UmfangZeit),
        C::dateTime("UmfangZeitVon", &F::UmfangZeitVon),
        C::dateTime("UmfangZeitBis", &F::UmfangZeitBis),
        C::integer("UmfangZeitBisDatum", &F::UmfangZeitBisDatum),
        C::integer("UmfangFahrer", &F::UmfangFahrer),
        C::text("UmfangFahrerVon", &F::UmfangFahrerVon, 80),
        C::text("UmfangFahrerBis", &F::UmfangFahrerBis, 80),
        C::integer("UmfangFahrzeug", &F::UmfangFahrzeug),
        C::text("UmfangFahrzeugVon", &F::UmfangFahrzeugVon, 20),
        C::text("UmfangFahrzeugBis", &F::UmfangFahrzeugBis, 20),
        C::integer("WebBackup", &F::WebBackup),
        C::integer("WebMandant", &F::WebMandant),
        C::integer("WebPort", &F::WebPort),
        C::text("WebUser", &F::WebUser, 100),
        C::text("WebURL", &F::WebURL, 255),
        C::text("WebSubURL", &F::WebSubURL, 255),
        C::integer("WebProtokoll", &F::WebProtokoll),
        C::text("WebProxyIPAdresse", &F::WebProxyIPAdresse, 15),
        C::integer("WebProxyPort", &F::WebProxyPort),
        C::text("WebProxyUser", &F::WebProxyUser, 100),
        C::integer("Verbindung", &F::Verbindung),
        C::integer("VerbindungZeit", &F::VerbindungZeit),
        C::dateTime("UpdDatum", &F::UpdDatum),
        C::text("UpdBenutzer", &F::UpdBenutzer, 10),
    };
    return list;
}

const QStringList FlottenPasswoerter = {QStringLiteral("WebPasswort"),
                                        QStringLiteral("WebProxyPasswort")};

/** Binds a password in its protected form; false when it cannot be protected. */
bool bindPassword(THvbQuery &q, const QString &name, const QString &klartext)
{
    QString gespeichert;
    if (!Passwortschutz::Schuetze(klartext, gespeichert))
        return false;
    q.ParamByName(name).SetAsString(gespeichert);
    return true;
}

/** The password of a stored column; a value that cannot be opened reads empty. */
QString readPassword(const THvbQuery &q, const QString &name)
{
    QString klartext;
    Passwortschutz::openProtected(TuAbsFBasis::GetFeldString(q, name), klartext);
    return klartext;
}

class TEigeneQuery
{
public:
    explicit TEigeneQuery(TuAbsFBasis &table, const QString &sql)
    {
        q.SetConnection(table.GetConnection());
        q.SetSQL(sql);
    }
    THvbQuery q;
};

} // namespace

// ---------------------------------------------------------------------------------------------
const Columns<TRecMandant> &tuMandant::columns() const
{
    return MandantSpalten();
}

tuMandant::tuMandant(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

void tuMandant::PruefeTabelle()
{
    Passwortschutz::SpaltenVerbreitern(
        GetConnection(), GetTabellenname(),
        {QStringLiteral("WebPasswort"), QStringLiteral("WebProxyPasswort")},
        Passwortschutz::MaxGespeichert100);
}

void tuMandant::InitSatz()
{
    ID = 0;
    const TRecKfzStatusRef ref1 = Rec.StatusRef1;
    const TRecKfzStatusRef ref2 = Rec.StatusRef2;
    Rec = TRecMandant();
    Rec.StatusRef1 = ref1;
    Rec.StatusRef2 = ref2;
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuMandant::ClearSatz()
{
    ID = 0;
    Rec.Mandant = 0;
    Rec.KZIdent = 0;
    Rec.IdentDatum = 0;
    Rec.Name.clear();
    Rec.IdentKennung.clear();
    Rec.IdentBenutzer.clear();
    Rec.Strasse.clear();
    Rec.Land.clear();
    Rec.PLZ.clear();
    Rec.Ort.clear();
    Rec.Tel.clear();
    Rec.Fax.clear();
    Rec.Email.clear();
    Rec.ArchivVerzeichnis.clear();
    Rec.ErfBenutzer.clear();
    Rec.UpdBenutzer.clear();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuMandant::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.WebPasswort = readPassword(q, QStringLiteral("WebPasswort"));
    Rec.WebProxyPasswort = readPassword(q, QStringLiteral("WebProxyPasswort"));
    LeseStatusRef(1);
    LeseStatusRef(2);
}

void tuMandant::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    if (!bindPassword(q, QStringLiteral("WebPasswort"), ParamString(Rec.WebPasswort, 100)) ||
        !bindPassword(q, QStringLiteral("WebProxyPasswort"),
                      ParamString(Rec.WebProxyPasswort, 100))) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(TranslateText(QStringLiteral("Passwort kann nicht verschlüsselt werden")));
        return;
    }
    SchreibeStatusRef(1);
    SchreibeStatusRef(2);
}

bool tuMandant::ReferenzVorhanden(const QString &table, const QString &field)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(field).hasMatch())
        return false;
    // Table names of the schema are upper case (engines that compare them case-sensitively).
    TEigeneQuery e(*this, QStringLiteral("Select count(*) Anzahl from %1 where %2 = :Mandant ")
                              .arg(table.toUpper(), field));
    e.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    return e.q.Open() && !e.q.Eof() && e.q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

bool tuMandant::HatFahrzeuge()
{
    return ReferenzVorhanden(QStringLiteral("Fahrzeuge"), QStringLiteral("Mandant"));
}

bool tuMandant::HatKarten()
{
    return ReferenzVorhanden(QStringLiteral("Karten"), QStringLiteral("Mandant"));
}

void tuMandant::LeseStatusRef(int nummer)
{
    TRecKfzStatusRef &ref = nummer == 1 ? Rec.StatusRef1 : Rec.StatusRef2;
    if (ID <= 0)
        return;
    TEigeneQuery e(
        *this, QStringLiteral(
                   "Select * from KFZSTATUSREF where Satzart = 2 and ID_Stammsatz = :ID_Stammsatz"
                   " and StatusNr = :StatusNr "));
    e.q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(ID);
    e.q.ParamByName(QStringLiteral("StatusNr")).SetAsInteger(nummer);
    ref = TRecKfzStatusRef();
    if (!e.q.Open() || e.q.Eof())
        return;
    ref.ID = GetFeldInteger(e.q, QStringLiteral("ID"));
    ref.Satzart = GetFeldInteger(e.q, QStringLiteral("Satzart"));
    ref.ID_KfzStatus = GetFeldInteger(e.q, QStringLiteral("ID_KfzStatus"));
    ref.ID_Stammsatz = GetFeldInteger(e.q, QStringLiteral("ID_Stammsatz"));
    ref.StatusNr = GetFeldInteger(e.q, QStringLiteral("StatusNr"));
    ref.Typ = GetFeldInteger(e.q, QStringLiteral("Typ"));
    ref.Liter = GetFeldInteger(e.q, QStringLiteral("Liter"));
    ref.KZStatus1 = GetFeldInteger(e.q, QStringLiteral("KZStatus1"));
    ref.KZStatus2 = GetFeldInteger(e.q, QStringLiteral("KZStatus2"));
    ref.KZStatus3 = GetFeldInteger(e.q, QStringLiteral("KZStatus3"));
    ref.KZStatus4 = GetFeldInteger(e.q, QStringLiteral("KZStatus4"));
    ref.KZStatus5 = GetFeldInteger(e.q, QStringLiteral("KZStatus5"));
    ref.KZAktiv = GetFeldInteger(e.q, QStringLiteral("KZAktiv"));
}

void tuMandant::SchreibeStatusRef(int nummer)
{
    TRecKfzStatusRef &ref = nummer == 1 ? Rec.StatusRef1 : Rec.StatusRef2;
    if (ID <= 0)
        return;
    // A fuel input names no status text, and switching an input off must reach the stored row:
    // only an input that is off and was never stored is left out.
    const bool leer = ref.ID_KfzStatus <= 0 && ref.Typ == 0;
    ref.Satzart = 2;
    ref.ID_Stammsatz = ID;
    ref.StatusNr = nummer;
    TEigeneQuery find(
        *this, QStringLiteral(
                   "Select ID from KFZSTATUSREF where Satzart = 2 and ID_Stammsatz = :ID_Stammsatz"
                   " and StatusNr = :StatusNr "));
    find.q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(ID);
    find.q.ParamByName(QStringLiteral("StatusNr")).SetAsInteger(nummer);
    if (!find.q.Open())
        return;
    const bool vorhanden = !find.q.Eof();
    int refID = vorhanden ? find.q.FieldByName(QStringLiteral("ID")).AsInteger() : 0;
    find.q.Close();
    if (leer && !vorhanden)
        return;
    const QStringList spalten = {
        QStringLiteral("Satzart"),   QStringLiteral("ID_KfzStatus"), QStringLiteral("ID_Stammsatz"),
        QStringLiteral("StatusNr"),  QStringLiteral("Typ"),          QStringLiteral("Liter"),
        QStringLiteral("KZStatus1"), QStringLiteral("KZStatus2"),    QStringLiteral("KZStatus3"),
        QStringLiteral("KZStatus4"), QStringLiteral("KZStatus5"),    QStringLiteral("KZAktiv")};
    if (!vorhanden) {
        QString error;
        if (!GetSatzIDObjekt().GetNextID(QStringLiteral("KFZSTATUSREF"), refID, error))
            return;
    }
    TEigeneQuery w(*this, vorhanden ? updateStatement(QStringLiteral("KFZSTATUSREF"), spalten)
                                    : insertStatement(QStringLiteral("KFZSTATUSREF"), spalten));
    const int werte[] = {ref.Satzart,   ref.ID_KfzStatus, ref.ID_Stammsatz, ref.StatusNr,
                         ref.Typ,       ref.Liter,        ref.KZStatus1,    ref.KZStatus2,
                         ref.KZStatus3, ref.KZStatus4,    ref.KZStatus5,    ref.KZAktiv};
    for (int i = 0; i < spalten.size(); ++i)
        w.q.ParamByName(spalten.at(i)).SetAsInteger(werte[i]);
    w.q.ParamByName(QStringLiteral("ID")).SetAsInteger(refID);
    if (w.q.ExecSQL()) {
        ref.ID = refID;
        SetFehlercode(0);
    }
}

void tuMandant::AfterUpdate()
{
    SchreibeStatusRef(1);
    SchreibeStatusRef(2);
}

void tuMandant::AfterInsert()
{
    SchreibeStatusRef(1);
    SchreibeStatusRef(2);
}

void tuMandant::AfterDelete()
{
    TEigeneQuery refs(
        *this, QStringLiteral(
                   "Delete from KFZSTATUSREF where Satzart = 2 and ID_Stammsatz = :ID_Stammsatz "));
    refs.q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(ID);
    refs.q.ExecSQL();
    tuMandantFleetboard flotten(GetConnection());
    flotten.Rec.Mandant = Rec.Mandant;
    flotten.LoescheFlottenDesMandanten();
}

int tuMandant::LeseMandant(int mandant)
{
    const int result = FindSatz({QStringLiteral("Mandant")}, {mandant});
    return GetFehlercode() == 0 || GetFehlercode() == TuFehler::MehrereSaetze ? result : -1;
}

int tuMandant::GetMandantID(int mandant)
{
    const int id = FindID({QStringLiteral("Mandant")}, {mandant});
    return GetFehlercode() == 0 ? id : -1;
}

QString tuMandant::ArchivVerzeichnisAbsolut(const QString &verzeichnis)
{
    QString path = verzeichnis;
    if (!path.contains(QLatin1Char(':')) && !path.contains(QLatin1Char('\\')) &&
        !path.startsWith(QLatin1Char('/')))
        return AddBackslash(GetDBPfad()) + path;
    if (path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char(':'))) {
        // A path in the stored notation ("archiv\m0001"): relative unless it starts at a root.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(path))
            return AddBackslash(GetDBPfad()) + path;
    }
    return path;
}

int tuMandant::PruefeMandant(int mandant)
{
    int result = -1;
    const int id = FindSatz({QStringLiteral("Mandant")}, {mandant});
    if (GetFehlercode() == 0)
        result = DirExists(ArchivVerzeichnisAbsolut(Rec.ArchivVerzeichnis)) ? id : -3;
    LogText(QStringLiteral("PruefeMandant: Result = %1").arg(result), 1);
    return result;
}

void tuMandant::SetzeStandardwerte()
{
    Rec.Mandant = 1;
    Rec.Name = TranslateText(QStringLiteral("Mandant 1 (Unternehmen)"));
    Rec.IntervalFE = 90;
    Rec.IntervalFK = 28;
    Rec.VorlaufKartenablauf = 21;
    Rec.VorlaufNeukalibrierung = 21;
    Rec.Aufbewahrungsfrist = 366;
    Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m%1").arg(Rec.Mandant, 4, 10, QLatin1Char('0'));
    Rec.Dateimaske_FEDownload = QStringLiteral("M_<FEDATUM>_<VRN>_<VIN>.DDD");
    Rec.Dateimaske_FEKartenDownload =
        QStringLiteral("C_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
    Rec.Dateimaske_KartenLeser = QStringLiteral("CR_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
    Rec.Dateimaske_FEDownload_SDatei = QStringLiteral("S_<FEDATUM>_<VRN>_<VIN>.DDD");
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
    Rec.ErfBenutzer = QStringLiteral("HVB");
    Rec.UpdBenutzer = QStringLiteral("HVB");
    Rec.WebBackup = 0;
    Rec.WebMandant = 1;
    Rec.WebPort = 443;
    Rec.WebProtokoll = 0;
    Rec.WebUser.clear();
    Rec.WebPasswort.clear();
    Rec.WebURL.clear();
    Rec.WebSubURL.clear();
    Rec.WebProxyIPAdresse.clear();
    Rec.WebProxyPort = 0;
    Rec.WebProxyUser.clear();
    Rec.WebProxyPasswort.clear();
}

bool tuMandant::LegeStandardmandantAn()
{
    InitSatz();
    SetzeStandardwerte();
    InsertSatz();
    return GetFehlercode() == 0;
}

int tuMandant::Anzahl(const QString &sql, bool mitMandant)
{
    TEigeneQuery e(*this, sql);
    if (mitMandant)
        e.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    if (!e.q.Open() || e.q.Eof())
        return -1;
    return e.q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

bool tuMandant::KeineMandantenVorhanden()
{
    return Anzahl(QStringLiteral("Select count(*) Anzahl from MANDANT "), false) == 0;
}

bool tuMandant::IstWebBackupAktiv()
{
    return Anzahl(QStringLiteral("select count(*) Anzahl from MANDANT where WebBackup = 1"),
                  false) > 0;
}

bool tuMandant::HatFleetboardAktiv()
{
    return Anzahl(QStringLiteral("select count(*) Anzahl from MANDANTFLEETBOARD where Mandant = "
                                 ":Mandant and Aktiv = 1"),
                  true) > 0;
}

int tuMandant::AnzahlMandanten()
{
    return Anzahl(QStringLiteral("Select count(*) Anzahl from MANDANT "), false);
}

// ---------------------------------------------------------------------------------------------
tuMandantFleetboard::tuMandantFleetboard(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<F> &tuMandantFleetboard::columns() const
{
    using C = Column<F>;
    static const Columns<F> list = [] {
        Columns<F> l = {
            C::integer("Mandant", &F::Mandant),
            C::text("Flottenname", &F::Flottenname, 40),
            C::text("FlottennameBez", &F::FlottennameBez, 80),
        };
        l.insert(l.end(), FlottenWerte().begin(), FlottenWerte().end());
        l.insert(l.end(), {C::dateTime("ErfDatum", &F::ErfDatum),
                           C::text("ErfBenutzer", &F::ErfBenutzer, 10),
                           C::dateTime("LtzDownload", &F::LtzDownload),
                           C::dateTime("LtzDownloadVon", &F::LtzDownloadVon),
                           C::dateTime("LtzDownloadBis", &F::LtzDownloadBis)});
        return l;
    }();
    return list;
}

QStringList tuMandantFleetboard::extraColumnNames() const
{
    return FlottenPasswoerter;
}

bool tuMandantFleetboard::CreateTable()
{
    const bool ok = TuAbsFBasis::CreateTable();
    if (ok)
        PruefeTabelle();
    return ok;
}

void tuMandantFleetboard::PruefeTabelle()
{
    Passwortschutz::SpaltenVerbreitern(
        GetConnection(), GetTabellenname(),
        {QStringLiteral("WebPasswort"), QStringLiteral("WebProxyPasswort")},
        Passwortschutz::MaxGespeichert100);
}

void tuMandantFleetboard::InitSatz()
{
    ID = 0;
    Rec = TRecMandantFleetboard();
    const double now = Now();
    Rec.ModusZeit = now - DateOnly(now);
    Rec.UmfangZeitVon = DateOnly(now);
    Rec.UmfangZeitBis = now;
    Rec.ErfDatum = now;
    Rec.UpdDatum = now;
}

void tuMandantFleetboard::ClearSatz()
{
    ID = 0;
    Rec.Flottenname.clear();
    Rec.FlottennameBez.clear();
    Rec.ErfBenutzer.clear();
    Rec.UpdBenutzer.clear();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
    Rec.LtzDownload = 0;
    Rec.LtzDownloadVon = 0;
    Rec.LtzDownloadBis = 0;
}

void tuMandantFleetboard::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.WebPasswort = readPassword(q, QStringLiteral("WebPasswort"));
    Rec.WebProxyPasswort = readPassword(q, QStringLiteral("WebProxyPasswort"));
}

bool tuMandantFleetboard::bindValues(THvbQuery &q)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    bindColumns(q, Rec, FlottenWerte());
    return bindPassword(q, QStringLiteral("WebPasswort"), ParamString(Rec.WebPasswort, 100)) &&
           bindPassword(q, QStringLiteral("WebProxyPasswort"),
                        ParamString(Rec.WebProxyPasswort, 100));
}

void tuMandantFleetboard::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    if (!bindValues(q)) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(TranslateText(QStringLiteral("Passwort kann nicht verschlüsselt werden")));
    }
}

int tuMandantFleetboard::LeseFlotte(int mandant, const QString &flottenname)
{
    const int id = FindSatz({QStringLiteral("Mandant"), QStringLiteral("Flottenname")},
                            {mandant, ParamString(flottenname, 40)});
    return GetFehlercode() == 0 ? id : -1;
}

bool tuMandantFleetboard::LoescheFlottenDesMandanten()
{
    TEigeneQuery e(*this,
                   QStringLiteral("Delete From MANDANTFLEETBOARD Where Mandant = :Mandant "));
    e.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    return e.q.ExecSQL();
}

bool tuMandantFleetboard::SpeichereFlotte()
{
    TEigeneQuery e(*this,
                   QStringLiteral("UPDATE MANDANTFLEETBOARD SET %1 Where Mandant = :Mandant "
                                  "and Flottenname <> :Flottenname ")
                       .arg(assignmentList(columnNames(FlottenWerte()) + FlottenPasswoerter)));
    e.q.ParamByName(QStringLiteral("Flottenname")).SetAsString(ParamString(Rec.Flottenname, 40));
    const bool ok = bindValues(e.q) && e.q.ExecSQL();
    if (!ok) {
        SetFehlercode(-15);
        SetFehlertext(
            e.q.LastErrorText().isEmpty()
                ? TranslateText(QStringLiteral("Passwort kann nicht verschlüsselt werden"))
                : e.q.LastErrorText());
        return false;
    }
    SetFehlercode(0);
    return true;
}

// ---------------------------------------------------------------------------------------------
tuAdressen::tuAdressen(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

bool tuAdressen::CreateTable()
{
    const bool ok = TuAbsFBasis::CreateTable();
    if (ok)
        PruefeTabelle();
    return ok;
}

void tuAdressen::PruefeTabelle()
{
    Passwortschutz::SpaltenVerbreitern(GetConnection(), GetTabellenname(),
                                       {QStringLiteral("Anhaenge_Passwort")},
                                       Passwortschutz::MaxGespeichert20);
}

void tuAdressen::InitSatz()
{
    ColumnTable::InitSatz();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

const Columns<TRecAdresse> &tuAdressen::columns() const
{
    using R = TRecAdresse;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("Mandant", &R::Mandant),
        C::text("Name", &R::Name, 50),
        C::text("Anschrift1", &R::Anschrift1, 50),
        C::text("Anschrift2", &R::Anschrift2, 50),
        C::text("Anschrift3", &R::Anschrift3, 50),
        C::text("Land", &R::Land, 5),
        C::text("PLZ", &R::PLZ, 10),
        C::text("Ort", &R::Ort, 50),
        C::text("Anrede", &R::Anrede, 30),
        C::text("Kontaktperson", &R::Kontaktperson, 60),
        C::text("Tel", &R::Tel, 30),
        C::text("Fax", &R::Fax, 30),
        C::text("Mobil", &R::Mobil, 30),
        C::text("EMail", &R::EMail, 128),
        C::text("CCEMail", &R::CCEMail, 128),
        C::text("EMail_Betreff", &R::EMail_Betreff, 128),
        C::integer("Anhaenge_Gepackt", &R::Anhaenge_Gepackt),
        C::integer("Anhaenge_Verschluesselt", &R::Anhaenge_Verschluesselt),
        C::text("Datenverzeichnis", &R::Datenverzeichnis, 250),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

QStringList tuAdressen::extraColumnNames() const
{
    return {QStringLiteral("Anhaenge_Passwort")};
}

void tuAdressen::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.Anhaenge_Passwort = readPassword(q, QStringLiteral("Anhaenge_Passwort"));
}

void tuAdressen::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    if (!bindPassword(q, QStringLiteral("Anhaenge_Passwort"),
                      ParamString(Rec.Anhaenge_Passwort, 20))) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(TranslateText(QStringLiteral("Passwort kann nicht verschlüsselt werden")));
    }
}

int tuAdressen::FindeAdresse(int mandant, const QString &name)
{
    TEigeneQuery e(
        *this, QStringLiteral(
                   "Select ID from ADRESSEN where Mandant = :Mandant and upper(Name) = :Name "));
    e.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    e.q.ParamByName(QStringLiteral("Name")).SetAsString(name.toUpper());
    if (!e.q.Open() || e.q.RecordCount() != 1)
        return -1;
    return e.q.FieldByName(QStringLiteral("ID")).AsInteger();
}

std::vector<TenantEntry> TenantsForSwitch(THvbConnection *connection, int userId,
                                          const std::function<void()> &afterRow)
{
    std::vector<TenantEntry> tenants;
    if (!connection)
        return tenants;
    THvbQuery query;
    query.SetConnection(connection);
    query.SetSQL(QStringLiteral(
        "Select Mandant.Mandant, Mandant.Name from BenutzerMandRef, Mandant Where "
        "BenutzerMandRef.ID_Mandant = Mandant.ID and BenutzerMandRef.ID_Benutzer = :Benutzer "
        "Order By Mandant.Mandant "));
    query.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(userId);
    bool open = query.Open();
    if (!open || query.IsEmpty()) {
        query.Close();
        query.SetSQL(QStringLiteral("Select Mandant, Name from Mandant Order By Mandant "));
        open = query.Open();
    }
    if (open) {
        for (query.First(); !query.Eof(); query.Next()) {
            tenants.push_back({query.FieldByName(QStringLiteral("Mandant")).AsInteger(),
                               query.FieldByName(QStringLiteral("Name")).AsString()});
            if (afterRow)
                afterRow();
        }
    }
    return tenants;
}
