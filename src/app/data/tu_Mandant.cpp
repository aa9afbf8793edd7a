/*
 * Maps rows of the table MANDANT to a record in memory and supplies the first tenant of a new
 * database. ID and Rec are the shared state: InitSatz or GetSatz fills them, SetSatz binds Rec,
 * and inherited calls do the inserting and searching. LegeStandardmandantAn chains reset, default
 * values and insert. Results are read from the inherited error code, which the counting and lookup
 * methods turn into plain numbers.
 */
#include "tu_Mandant.h"

#include "tu_hcomplib.h"
#include "tu_hlib.h"

tuMandant::tuMandant(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Each parameter named here is bound in SetSatz except :ID, which has to come from outside it. A
// new column must be added to both statements, to GetSatz and to SetSatz.
QString tuMandant::GetUpdateSQL()
{
    return QStringLiteral(
        "UPDATE MANDANT SET Mandant = :Mandant, Name = :Name, KZIdent = :KZIdent, PublicKartenstamm = :PublicKartenstamm,"
        " IntervalFE = :IntervalFE, IntervalFK = :IntervalFK, VorlaufKartenablauf = :VorlaufKartenablauf,"
        " VorlaufNeukalibrierung = :VorlaufNeukalibrierung, Aufbewahrungsfrist = :Aufbewahrungsfrist,"
        " ArchivVerzeichnis = :ArchivVerzeichnis, Dateimaske_FEDownload = :Dateimaske_FEDownload,"
        " Dateimaske_FEKartendownload = :Dateimaske_FEKartendownload, Dateimaske_Kartenleser = :Dateimaske_Kartenleser,"
        " Dateimaske_FEDownload_SDatei = :Dateimaske_FEDownload_SDatei, ErfDatum = :ErfDatum, ErfBenutzer = :ErfBenutzer,"
        " UpdDatum = :UpdDatum, UpdBenutzer = :UpdBenutzer, WebBackup = :WebBackup, WebMandant = :WebMandant,"
        " WebPort = :WebPort, WebProtokoll = :WebProtokoll WHERE ID = :ID ");
}

QString tuMandant::GetInsertSQL()
{
    return QStringLiteral(
        "INSERT INTO MANDANT ( ID, Mandant, Name, KZIdent, PublicKartenstamm, IntervalFE, IntervalFK, VorlaufKartenablauf,"
        " VorlaufNeukalibrierung, Aufbewahrungsfrist, ArchivVerzeichnis, Dateimaske_FEDownload, Dateimaske_FEKartendownload,"
        " Dateimaske_Kartenleser, Dateimaske_FEDownload_SDatei, ErfDatum, ErfBenutzer, UpdDatum, UpdBenutzer, WebBackup,"
        " WebMandant, WebPort, WebProtokoll ) VALUES ( :ID, :Mandant, :Name, :KZIdent, :PublicKartenstamm, :IntervalFE,"
        " :IntervalFK, :VorlaufKartenablauf, :VorlaufNeukalibrierung, :Aufbewahrungsfrist, :ArchivVerzeichnis,"
        " :Dateimaske_FEDownload, :Dateimaske_FEKartendownload, :Dateimaske_Kartenleser, :Dateimaske_FEDownload_SDatei,"
        " :ErfDatum, :ErfBenutzer, :UpdDatum, :UpdBenutzer, :WebBackup, :WebMandant, :WebPort, :WebProtokoll )");
}

// The clock is read once so that both stamps are identical. The other fields get the defaults of
// TRecMandant, for example 90 for IntervalFE.
void tuMandant::InitSatz()
{
    ID = 0;
    Rec = TRecMandant();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuMandant::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.Mandant = GetFeldInteger(q, QStringLiteral("Mandant"));
    Rec.Name = GetFeldString(q, QStringLiteral("Name"));
    Rec.KZIdent = GetFeldInteger(q, QStringLiteral("KZIdent"));
    Rec.PublicKartenstamm = GetFeldInteger(q, QStringLiteral("PublicKartenstamm"));
    Rec.IntervalFE = GetFeldInteger(q, QStringLiteral("IntervalFE"));
    Rec.IntervalFK = GetFeldInteger(q, QStringLiteral("IntervalFK"));
    Rec.VorlaufKartenablauf = GetFeldInteger(q, QStringLiteral("VorlaufKartenablauf"));
    Rec.VorlaufNeukalibrierung = GetFeldInteger(q, QStringLiteral("VorlaufNeukalibrierung"));
    Rec.Aufbewahrungsfrist = GetFeldInteger(q, QStringLiteral("Aufbewahrungsfrist"));
    Rec.ArchivVerzeichnis = GetFeldString(q, QStringLiteral("ArchivVerzeichnis"));
    Rec.Dateimaske_FEDownload = GetFeldString(q, QStringLiteral("Dateimaske_FEDownload"));
    // Column and member differ in case here and in the next line. The SQL texts and the parameter
    // names follow the column's spelling, so copy that one when adding code.
    Rec.Dateimaske_FEKartenDownload = GetFeldString(q, QStringLiteral("Dateimaske_FEKartendownload"));
    Rec.Dateimaske_KartenLeser = GetFeldString(q, QStringLiteral("Dateimaske_Kartenleser"));
    Rec.Dateimaske_FEDownload_SDatei = GetFeldString(q, QStringLiteral("Dateimaske_FEDownload_SDatei"));
    Rec.ErfDatum = GetFeldDatum(q, QStringLiteral("ErfDatum"));
    Rec.ErfBenutzer = GetFeldString(q, QStringLiteral("ErfBenutzer"));
    Rec.UpdDatum = GetFeldDatum(q, QStringLiteral("UpdDatum"));
    Rec.UpdBenutzer = GetFeldString(q, QStringLiteral("UpdBenutzer"));
    Rec.WebBackup = GetFeldInteger(q, QStringLiteral("WebBackup"));
    Rec.WebMandant = GetFeldInteger(q, QStringLiteral("WebMandant"));
    Rec.WebPort = GetFeldInteger(q, QStringLiteral("WebPort"));
    Rec.WebProtokoll = GetFeldInteger(q, QStringLiteral("WebProtokoll"));
}

// Texts go through ParamString with a length per column: 50 for the name, 128 for the archive
// directory, 255 for the file templates and 10 for the users. These lengths have to follow any
// change of the column widths.
void tuMandant::SetSatz(THvbQuery &q)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("Name")).SetAsString(ParamString(Rec.Name, 50));
    q.ParamByName(QStringLiteral("KZIdent")).SetAsInteger(Rec.KZIdent);
    q.ParamByName(QStringLiteral("PublicKartenstamm")).SetAsInteger(Rec.PublicKartenstamm);
    q.ParamByName(QStringLiteral("IntervalFE")).SetAsInteger(Rec.IntervalFE);
    q.ParamByName(QStringLiteral("IntervalFK")).SetAsInteger(Rec.IntervalFK);
    q.ParamByName(QStringLiteral("VorlaufKartenablauf")).SetAsInteger(Rec.VorlaufKartenablauf);
    q.ParamByName(QStringLiteral("VorlaufNeukalibrierung")).SetAsInteger(Rec.VorlaufNeukalibrierung);
    q.ParamByName(QStringLiteral("Aufbewahrungsfrist")).SetAsInteger(Rec.Aufbewahrungsfrist);
    q.ParamByName(QStringLiteral("ArchivVerzeichnis")).SetAsString(ParamString(Rec.ArchivVerzeichnis, 128));
    q.ParamByName(QStringLiteral("Dateimaske_FEDownload")).SetAsString(ParamString(Rec.Dateimaske_FEDownload, 255));
    q.ParamByName(QStringLiteral("Dateimaske_FEKartendownload")).SetAsString(ParamString(Rec.Dateimaske_FEKartenDownload, 255));
    q.ParamByName(QStringLiteral("Dateimaske_Kartenleser")).SetAsString(ParamString(Rec.Dateimaske_KartenLeser, 255));
    q.ParamByName(QStringLiteral("Dateimaske_FEDownload_SDatei")).SetAsString(ParamString(Rec.Dateimaske_FEDownload_SDatei, 255));
    q.ParamByName(QStringLiteral("ErfDatum")).SetAsDateTime(Rec.ErfDatum);
    q.ParamByName(QStringLiteral("ErfBenutzer")).SetAsString(ParamString(Rec.ErfBenutzer, 10));
    q.ParamByName(QStringLiteral("UpdDatum")).SetAsDateTime(Rec.UpdDatum);
    q.ParamByName(QStringLiteral("UpdBenutzer")).SetAsString(ParamString(Rec.UpdBenutzer, 10));
    q.ParamByName(QStringLiteral("WebBackup")).SetAsInteger(Rec.WebBackup);
    q.ParamByName(QStringLiteral("WebMandant")).SetAsInteger(Rec.WebMandant);
    q.ParamByName(QStringLiteral("WebPort")).SetAsInteger(Rec.WebPort);
    q.ParamByName(QStringLiteral("WebProtokoll")).SetAsInteger(Rec.WebProtokoll);
}

// Changes Rec only and saves nothing. KZIdent and PublicKartenstamm are not touched, so InitSatz
// has to run first if they are to hold their defaults 0 and 1.
void tuMandant::SetzeStandardwerte()
{
    Rec.Mandant = 1;
    Rec.Name = TranslateText(QStringLiteral("Mandant 1 (Unternehmen)"));
    Rec.IntervalFE = 90;
    Rec.IntervalFK = 28;
    Rec.VorlaufKartenablauf = 21;
    Rec.VorlaufNeukalibrierung = 21;
    Rec.Aufbewahrungsfrist = 366;
    // The number is padded with zeros to four digits, so tenant 1 gives archiv\m0001. Rec.Mandant
    // must already be set at this point.
    Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m%1").arg(Rec.Mandant, 4, 10, QLatin1Char('0'));
    // The parts in angle brackets are stored as literal text in all four templates; nothing is
    // filled in here.
    Rec.Dateimaske_FEDownload = QStringLiteral("M_<FEDATUM>_<VRN>_<VIN>.DDD");
    Rec.Dateimaske_FEKartenDownload = QStringLiteral("C_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
    Rec.Dateimaske_KartenLeser = QStringLiteral("CR_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
    Rec.Dateimaske_FEDownload_SDatei = QStringLiteral("S_<FEDATUM>_<VRN>_<VIN>.DDD");
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
    Rec.ErfBenutzer = QStringLiteral("HVB");
    Rec.UpdBenutzer = QStringLiteral("HVB");
    Rec.WebBackup = 0;
    // WebMandant and WebPort move away from the 0 that InitSatz gives them, so a default tenant
    // differs from a blank record in these two.
    Rec.WebMandant = 1;
    Rec.WebPort = 443;
    Rec.WebProtokoll = 0;
}

// InitSatz comes first to remove the ID and any remains of an earlier record. Existing rows are
// not looked at, so the caller decides whether a tenant is needed, for example when
// AnzahlMandanten returns 0.
bool tuMandant::LegeStandardmandantAn()
{
    InitSatz();
    SetzeStandardwerte();
    InsertSatz();
    return GetFehlercode() == 0;
}

// Searches without any condition and derives the count from the error code, since the value FindID
// returns changes its meaning with that code.
int tuMandant::AnzahlMandanten()
{
    const int found = FindID({}, {});
    switch (GetFehlercode()) {
    case TuFehler::NichtVorhanden: return 0;
    // With a single row FindID returns its ID and not a count: one tenant with ID 7 must still
    // give 1.
    case TuFehler::OK: return 1;
    // Only in this case is the returned value the number of rows, so three tenants give 3.
    case TuFehler::MehrereSaetze: return found;
    // The remaining codes are failures; -1 keeps them apart from an empty table.
    default: return -1;
    }
}

// Any non-zero error code gives -1, so a failed search looks the same as an unknown tenant number.
// The result is the row's ID, which need not equal the number passed in.
int tuMandant::GetMandantID(int mandant)
{
    const int id = FindID({QStringLiteral("Mandant")}, {mandant});
    return GetFehlercode() == 0 ? id : -1;
}
