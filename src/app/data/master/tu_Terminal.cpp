#include "tu_Terminal.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_Passwortschutz.h"
#include "tu_hlib.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

namespace {

using C = Column<TRecTerminal>;

// Every column but ID; the three passwords at the end are bound in their protected form.
const Columns<TRecTerminal> Spalten = {
    C::integer("Mandant", &TRecTerminal::Mandant),
    C::text("Terminal", &TRecTerminal::Terminal, 10),
    C::text("TerminalBez", &TRecTerminal::TerminalBez, 30),
    C::integer("TerminalTyp", &TRecTerminal::TerminalTyp),
    C::text("IPAdresse", &TRecTerminal::IPAdresse, 15),
    C::integer("VerbindungsTyp", &TRecTerminal::VerbindungsTyp),
    C::text("FTPBenutzer", &TRecTerminal::FTPBenutzer, 20),
    C::text("FTPPfad", &TRecTerminal::FTPPfad, 255),
    C::integer("FTPPort", &TRecTerminal::FTPPort),
    C::integer("CtrlPort", &TRecTerminal::CtrlPort),
    C::text("RASVerbindung", &TRecTerminal::RASVerbindung, 30),
    C::text("RASTelNr", &TRecTerminal::RASTelNr, 30),
    C::text("RASBenutzer", &TRecTerminal::RASBenutzer, 20),
    C::integer("RouterWarten", &TRecTerminal::RouterWarten),
    C::dateTime("AbrufZeit1", &TRecTerminal::AbrufZeit1),
    C::dateTime("AbrufZeit2", &TRecTerminal::AbrufZeit2),
    C::dateTime("LtzAbruf", &TRecTerminal::LtzAbruf),
    C::integer("AbrufIntervall", &TRecTerminal::AbrufIntervall),
    C::integer("AdressAusricht", &TRecTerminal::AdressAusricht),
    C::text("AdressText1", &TRecTerminal::AdressText1, 32),
    C::text("AdressText2", &TRecTerminal::AdressText2, 32),
    C::text("AdressText3", &TRecTerminal::AdressText3, 32),
    C::text("AdressText4", &TRecTerminal::AdressText4, 32),
    C::integer("TALandID", &TRecTerminal::TALandID),
    C::integer("TASpracheID", &TRecTerminal::TASpracheID),
    C::integer("TASpracheISOID", &TRecTerminal::TASpracheISOID),
    C::integer("TAGruppenID", &TRecTerminal::TAGruppenID),
    C::integer("TATerminalID", &TRecTerminal::TATerminalID),
    C::integer("TAFLAGS", &TRecTerminal::TAFLAGS),
    C::integer("TuerAktivierZeit", &TRecTerminal::TuerAktivierZeit),
    C::integer("LogAutoLoeschen", &TRecTerminal::LogAutoLoeschen),
    C::integer("LogAnzBehalten", &TRecTerminal::LogAnzBehalten),
    C::integer("LogExport", &TRecTerminal::LogExport),
    C::integer("ZeitzoneBias", &TRecTerminal::ZeitzoneBias),
    C::integer("ZeitzoneSommerzeit", &TRecTerminal::ZeitzoneSommerzeit),
    C::integer("ZeitzoneID", &TRecTerminal::ZeitzoneID),
    C::integer("ZeitSchema", &TRecTerminal::ZeitSchema),
    C::text("TrennerDezimal", &TRecTerminal::TrennerDezimal, 1),
    C::text("TrennerTausender", &TRecTerminal::TrennerTausender, 1),
    C::integer("Status1", &TRecTerminal::Status1),
    C::integer("Status2", &TRecTerminal::Status2),
    C::integer("Status3", &TRecTerminal::Status3),
    C::integer("Status4", &TRecTerminal::Status4),
    C::integer("Status5", &TRecTerminal::Status5),
    C::dateTime("ErfDatum", &TRecTerminal::ErfDatum),
    C::text("ErfBenutzer", &TRecTerminal::ErfBenutzer, 8),
    C::integer("ErfGrund", &TRecTerminal::ErfGrund),
    C::dateTime("UpdDatum", &TRecTerminal::UpdDatum),
    C::text("UpdBenutzer", &TRecTerminal::UpdBenutzer, 8),
    C::integer("UpdGrund", &TRecTerminal::UpdGrund),
    C::text("IndoorMacAdresse", &TRecTerminal::IndoorMacAdresse, 17),
    C::text("IndoorIPAdresse", &TRecTerminal::IndoorIPAdresse, 15),
    C::text("IndoorSubnetMaske", &TRecTerminal::IndoorSubnetMaske, 15),
    C::text("IndoorGateway", &TRecTerminal::IndoorGateway, 15),
    C::integer("IndoorMaxTageArchiv", &TRecTerminal::IndoorMaxTageArchiv),
    C::integer("IndoorMinSpeicherFrei", &TRecTerminal::IndoorMinSpeicherFrei),
    C::text("IndoorSprachKz", &TRecTerminal::IndoorSprachKz, 3),
    C::text("IndoorGPRSAccessPoint", &TRecTerminal::IndoorGPRSAccessPoint, 30),
    C::text("IndoorGPRSBenutzer", &TRecTerminal::IndoorGPRSBenutzer, 30),
    C::text("IndoorGPRSHostAdresse", &TRecTerminal::IndoorGPRSHostAdresse, 30),
    C::integer("IndoorGPRSHostPort", &TRecTerminal::IndoorGPRSHostPort),
    C::text("IndoorGPRSDnsServer", &TRecTerminal::IndoorGPRSDnsServer, 30),
    C::dateTime("IndoorGPRSAccessVon", &TRecTerminal::IndoorGPRSAccessVon),
    C::dateTime("IndoorGPRSAccessBis", &TRecTerminal::IndoorGPRSAccessBis),
    C::integer("IndoorAbrufMethode", &TRecTerminal::IndoorAbrufMethode),
    C::integer("IndoorComPort", &TRecTerminal::IndoorComPort),
    C::integer("IndoorTCPDatenport", &TRecTerminal::IndoorTCPDatenport),
    C::integer("Export1", &TRecTerminal::Export1),
    C::integer("Export2", &TRecTerminal::Export2),
    C::integer("Export3", &TRecTerminal::Export3),
    C::integer("Export4", &TRecTerminal::Export4),
    C::integer("Export5", &TRecTerminal::Export5),
    C::integer("Export6", &TRecTerminal::Export6),
    C::text("AssociatedPrinter", &TRecTerminal::AssociatedPrinter, 255),
    C::integer("IndoorDisplayOptions", &TRecTerminal::IndoorDisplayOptions),
    C::integer("IndoorDisplayDuration", &TRecTerminal::IndoorDisplayDuration),
    C::integer("IndoorDisplayNextDL", &TRecTerminal::IndoorDisplayNextDL),
    C::text("IndoorUSBULIdent", &TRecTerminal::IndoorUSBULIdent, 10),
    C::integer("Export7", &TRecTerminal::Export7),
    C::integer("Export8", &TRecTerminal::Export8),
    C::integer("Export9", &TRecTerminal::Export9),
    C::integer("Export10", &TRecTerminal::Export10),
    C::integer("Export11", &TRecTerminal::Export11),
    C::integer("Export12", &TRecTerminal::Export12),
    C::integer("Export13", &TRecTerminal::Export13),
    C::integer("Export14", &TRecTerminal::Export14),
    C::integer("Export15", &TRecTerminal::Export15),
    C::text("FTPPasswort", &TRecTerminal::FTPPasswort, 30),
    C::text("RASPasswort", &TRecTerminal::RASPasswort, 30),
    C::text("IndoorGPRSPasswort", &TRecTerminal::IndoorGPRSPasswort, 30),
};

struct TPasswortSpalte
{
    const char *name;
    QString TRecTerminal::*feld;
};
const TPasswortSpalte Passwoerter[] = {{"FTPPasswort", &TRecTerminal::FTPPasswort},
                                       {"RASPasswort", &TRecTerminal::RASPasswort},
                                       {"IndoorGPRSPasswort", &TRecTerminal::IndoorGPRSPasswort}};
/** Length of a password as entered (the column width of the plain form). */
constexpr int PasswortLaenge = 30;

} // namespace

const Columns<TRecTerminal> &tuTerminal::columns() const
{
    return Spalten;
}

tuTerminal::tuTerminal(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

bool tuTerminal::CreateTable()
{
    const bool ok = TuAbsFBasis::CreateTable();
    if (ok)
        PruefeTabelle();
    return ok;
}

void tuTerminal::PruefeTabelle()
{
    QStringList spalten;
    for (const auto &p : Passwoerter)
        spalten << QString::fromLatin1(p.name);
    Passwortschutz::SpaltenVerbreitern(GetConnection(), GetTabellenname(), spalten,
                                       PasswortSpaltenBreite);
}

void tuTerminal::InitSatz()
{
    ID = 0;
    Rec = TRecTerminal();
    Rec.FTPPort = StandardFtpPort;
    Rec.CtrlPort = 50010;
    Rec.TALandID = 276; // ISO 3166 numeric code of Germany
    Rec.TASpracheID = 50;
    Rec.TASpracheISOID = 0x6465; // "de", first letter in the high byte
    Rec.TAFLAGS = 1;             // approval-list processing
    Rec.TuerAktivierZeit = 10;
    Rec.LogAnzBehalten = 3;
    Rec.LogExport = 1;
    Rec.ZeitzoneBias = 60; // GMT+1
    Rec.ZeitzoneSommerzeit = 60;
    Rec.ZeitzoneID = 2;
    Rec.ZeitSchema = 1;
    Rec.TrennerDezimal = QStringLiteral(",");
    Rec.TrennerTausender = QStringLiteral(".");
    Rec.IndoorDisplayDuration = 5;
    Rec.IndoorDisplayNextDL = 28;
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuTerminal::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    for (const auto &p : Passwoerter) {
        // A value not in the protected form is a password stored in clear earlier: as it is.
        QString klartext;
        Passwortschutz::openProtected(GetFeldString(q, QString::fromLatin1(p.name)), klartext);
        Rec.*p.feld = klartext;
    }
}

void tuTerminal::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    for (const auto &p : Passwoerter) {
        QString gespeichert;
        if (!Passwortschutz::Schuetze(ParamString(Rec.*p.feld, PasswortLaenge), gespeichert)) {
            // Never store a password that could not be protected.
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(QStringLiteral("Passwort kann nicht verschluesselt werden"));
            return;
        }
        q.ParamByName(QString::fromLatin1(p.name)).SetAsString(gespeichert);
    }
}

int tuTerminal::PruefeTerminalNr(int mandant, const QString &terminal)
{
    const TRecTerminal gemerkt = Rec;
    const int gemerkteID = ID;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
             {mandant, ParamString(terminal, 10)});
    const int code = GetFehlercode();
    Rec = gemerkt;
    ID = gemerkteID;
    return code == 0 ? 0 : -1;
}

bool tuTerminal::readTerminals(int mandant, std::vector<TRecTerminal> &rows)
{
    rows.clear();
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("SELECT * FROM TERMINAL WHERE MANDANT=:PMANDANT ORDER BY TERMINAL"));
    q.ParamByName(QStringLiteral("PMANDANT")).SetAsInteger(mandant);
    if (!q.Open()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    const TRecTerminal gemerkt = Rec;
    for (; !q.Eof(); q.Next()) {
        GetSatz(q);
        rows.push_back(Rec);
    }
    Rec = gemerkt;
    return true;
}
