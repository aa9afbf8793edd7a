/*
 * Loads and saves terminal records, keeping three passwords apart from the other columns. Plain
 * fields pass through the Spalten list; the passwords go through Passwortschutz, so Rec holds them
 * in clear while the statement parameters carry the protected form. AlleSpalten joins both groups
 * for the UPDATE and INSERT texts, which gives SetSatz a parameter for each value it binds.
 * CreateTable and PruefeTabelle see to the width of the password columns. The Spalten list is
 * built during static initialisation, so no static initialiser in another file should depend on
 * it.
 */
#include "tu_Terminal.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_Passwortschutz.h"
#include "tu_hlib.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

namespace {

using S = TSpalte<TRecTerminal>;

// Every column but ID and the three passwords, which are bound in their protected form.
const TSpalten<TRecTerminal> Spalten = {
    S::I("Mandant", &TRecTerminal::Mandant),
    S::S("Terminal", &TRecTerminal::Terminal, 10),
    S::S("TerminalBez", &TRecTerminal::TerminalBez, 30),
    S::I("TerminalTyp", &TRecTerminal::TerminalTyp),
    S::S("IPAdresse", &TRecTerminal::IPAdresse, 15),
    S::I("VerbindungsTyp", &TRecTerminal::VerbindungsTyp),
    S::S("FTPBenutzer", &TRecTerminal::FTPBenutzer, 20),
    S::S("FTPPfad", &TRecTerminal::FTPPfad, 255),
    S::I("FTPPort", &TRecTerminal::FTPPort),
    S::I("CtrlPort", &TRecTerminal::CtrlPort),
    S::S("RASVerbindung", &TRecTerminal::RASVerbindung, 30),
    S::S("RASTelNr", &TRecTerminal::RASTelNr, 30),
    S::S("RASBenutzer", &TRecTerminal::RASBenutzer, 20),
    S::I("RouterWarten", &TRecTerminal::RouterWarten),
    S::D("AbrufZeit1", &TRecTerminal::AbrufZeit1),
    S::D("AbrufZeit2", &TRecTerminal::AbrufZeit2),
    S::D("LtzAbruf", &TRecTerminal::LtzAbruf),
    S::I("AbrufIntervall", &TRecTerminal::AbrufIntervall),
    S::I("AdressAusricht", &TRecTerminal::AdressAusricht),
    S::S("AdressText1", &TRecTerminal::AdressText1, 32),
    S::S("AdressText2", &TRecTerminal::AdressText2, 32),
    S::S("AdressText3", &TRecTerminal::AdressText3, 32),
    S::S("AdressText4", &TRecTerminal::AdressText4, 32),
    S::I("TALandID", &TRecTerminal::TALandID),
    S::I("TASpracheID", &TRecTerminal::TASpracheID),
    S::I("TASpracheISOID", &TRecTerminal::TASpracheISOID),
    S::I("TAGruppenID", &TRecTerminal::TAGruppenID),
    S::I("TATerminalID", &TRecTerminal::TATerminalID),
    S::I("TAFLAGS", &TRecTerminal::TAFLAGS),
    S::I("TuerAktivierZeit", &TRecTerminal::TuerAktivierZeit),
    S::I("LogAutoLoeschen", &TRecTerminal::LogAutoLoeschen),
    S::I("LogAnzBehalten", &TRecTerminal::LogAnzBehalten),
    S::I("LogExport", &TRecTerminal::LogExport),
    S::I("ZeitzoneBias", &TRecTerminal::ZeitzoneBias),
    S::I("ZeitzoneSommerzeit", &TRecTerminal::ZeitzoneSommerzeit),
    S::I("ZeitzoneID", &TRecTerminal::ZeitzoneID),
    S::I("ZeitSchema", &TRecTerminal::ZeitSchema),
    S::S("TrennerDezimal", &TRecTerminal::TrennerDezimal, 1),
    S::S("TrennerTausender", &TRecTerminal::TrennerTausender, 1),
    S::I("Status1", &TRecTerminal::Status1),
    S::I("Status2", &TRecTerminal::Status2),
    S::I("Status3", &TRecTerminal::Status3),
    S::I("Status4", &TRecTerminal::Status4),
    S::I("Status5", &TRecTerminal::Status5),
    S::D("ErfDatum", &TRecTerminal::ErfDatum),
    S::S("ErfBenutzer", &TRecTerminal::ErfBenutzer, 8),
    S::I("ErfGrund", &TRecTerminal::ErfGrund),
    S::D("UpdDatum", &TRecTerminal::UpdDatum),
    S::S("UpdBenutzer", &TRecTerminal::UpdBenutzer, 8),
    S::I("UpdGrund", &TRecTerminal::UpdGrund),
    S::S("IndoorMacAdresse", &TRecTerminal::IndoorMacAdresse, 17),
    S::S("IndoorIPAdresse", &TRecTerminal::IndoorIPAdresse, 15),
    S::S("IndoorSubnetMaske", &TRecTerminal::IndoorSubnetMaske, 15),
    S::S("IndoorGateway", &TRecTerminal::IndoorGateway, 15),
    S::I("IndoorMaxTageArchiv", &TRecTerminal::IndoorMaxTageArchiv),
    S::I("IndoorMinSpeicherFrei", &TRecTerminal::IndoorMinSpeicherFrei),
    S::S("IndoorSprachKz", &TRecTerminal::IndoorSprachKz, 3),
    S::S("IndoorGPRSAccessPoint", &TRecTerminal::IndoorGPRSAccessPoint, 30),
    S::S("IndoorGPRSBenutzer", &TRecTerminal::IndoorGPRSBenutzer, 30),
    S::S("IndoorGPRSHostAdresse", &TRecTerminal::IndoorGPRSHostAdresse, 30),
    S::I("IndoorGPRSHostPort", &TRecTerminal::IndoorGPRSHostPort),
    S::S("IndoorGPRSDnsServer", &TRecTerminal::IndoorGPRSDnsServer, 30),
    S::D("IndoorGPRSAccessVon", &TRecTerminal::IndoorGPRSAccessVon),
    S::D("IndoorGPRSAccessBis", &TRecTerminal::IndoorGPRSAccessBis),
    S::I("IndoorAbrufMethode", &TRecTerminal::IndoorAbrufMethode),
    S::I("IndoorComPort", &TRecTerminal::IndoorComPort),
    S::I("IndoorTCPDatenport", &TRecTerminal::IndoorTCPDatenport),
    S::I("Export1", &TRecTerminal::Export1),
    S::I("Export2", &TRecTerminal::Export2),
    S::I("Export3", &TRecTerminal::Export3),
    S::I("Export4", &TRecTerminal::Export4),
    S::I("Export5", &TRecTerminal::Export5),
    S::I("Export6", &TRecTerminal::Export6),
    S::S("AssociatedPrinter", &TRecTerminal::AssociatedPrinter, 255),
    S::I("IndoorDisplayOptions", &TRecTerminal::IndoorDisplayOptions),
    S::I("IndoorDisplayDuration", &TRecTerminal::IndoorDisplayDuration),
    S::I("IndoorDisplayNextDL", &TRecTerminal::IndoorDisplayNextDL),
    S::S("IndoorUSBULIdent", &TRecTerminal::IndoorUSBULIdent, 10),
    S::I("Export7", &TRecTerminal::Export7),
    S::I("Export8", &TRecTerminal::Export8),
    S::I("Export9", &TRecTerminal::Export9),
    S::I("Export10", &TRecTerminal::Export10),
    S::I("Export11", &TRecTerminal::Export11),
    S::I("Export12", &TRecTerminal::Export12),
    S::I("Export13", &TRecTerminal::Export13),
    S::I("Export14", &TRecTerminal::Export14),
    S::I("Export15", &TRecTerminal::Export15),
};

// Ties a password column to its field by member pointer, so the loops below can treat all three
// alike; one more password needs one more entry here and none in Spalten.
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

// The password names come last and must be included, because SetSatz looks up a parameter for each
// of them in the statement built from this list.
QStringList AlleSpalten()
{
    QStringList names = SpaltenNamen(Spalten);
    for (const auto &p : Passwoerter)
        names << QString::fromLatin1(p.name);
    return names;
}

} // namespace

tuTerminal::tuTerminal(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Builds one assignment per column. With just Mandant and Terminal in the list, the text would
// read UPDATE TERMINAL SET Mandant = :Mandant, Terminal = :Terminal WHERE ( ID = :ID ).
QString tuTerminal::GetUpdateSQL()
{
    QStringList sets;
    for (const QString &s : AlleSpalten())
        sets << s + QStringLiteral(" = :") + s;
    return QStringLiteral("UPDATE TERMINAL SET %1 WHERE ( ID = :ID ) ")
        .arg(sets.join(QStringLiteral(", ")));
}

QString tuTerminal::GetInsertSQL()
{
    const QStringList all = QStringList{QStringLiteral("ID")} + AlleSpalten();
    // The template holds the first colon and the separator the others: ID, Mandant, Terminal gives
    // VALUES ( :ID, :Mandant, :Terminal ). Both lists come from the same sequence, so columns and
    // values line up.
    return QStringLiteral("INSERT INTO TERMINAL ( %1 ) VALUES ( :%2 )")
        .arg(all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

// Widening runs only after a successful creation; the return value reports the creation alone, as
// PruefeTabelle returns nothing.
bool tuTerminal::CreateTable()
{
    const bool ok = TuAbsFBasis::CreateTable();
    if (ok)
        PruefeTabelle();
    return ok;
}

// Passes just the three password columns on for widening to PasswortSpaltenBreite; PasswortLaenge
// limits the entered text and is not the column width needed here.
void tuTerminal::PruefeTabelle()
{
    QStringList spalten;
    for (const auto &p : Passwoerter)
        spalten << QString::fromLatin1(p.name);
    Passwortschutz::SpaltenVerbreitern(GetConnection(), GetTabellenname(), spalten,
                                       PasswortSpaltenBreite);
}

// Sets the defaults of a new terminal; fields not named here, the three passwords among them, keep
// what TRecTerminal() gives them.
void tuTerminal::InitSatz()
{
    ID = 0;
    Rec = TRecTerminal();
    Rec.FTPPort = 21;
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
    // Copied instead of reading the clock again, so both times are equal in a new record.
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuTerminal::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    LeseSpalten(q, Rec, Spalten);
    for (const auto &p : Passwoerter) {
        // A value not in the protected form is a password stored in clear earlier: as it is.
        QString klartext;
        Passwortschutz::Oeffne(GetFeldString(q, QString::fromLatin1(p.name)), klartext);
        Rec.*p.feld = klartext;
    }
}

// Fills the statement parameters from Rec. The error code is cleared first, so a code set in the
// loop survives to the caller; as the method returns nothing, that code is the sign that the
// statement must not be run.
void tuTerminal::SetSatz(THvbQuery &q)
{
    SetFehlercode(0);
    BindeSpalten(q, Rec, Spalten);
    for (const auto &p : Passwoerter) {
        QString gespeichert;
        // The 30-character limit goes with the plain text, before Schuetze turns it into the
        // stored form.
        if (!Passwortschutz::Schuetze(ParamString(Rec.*p.feld, PasswortLaenge), gespeichert)) {
            // Never store a password that could not be protected.
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(QStringLiteral("Passwort kann nicht verschluesselt werden"));
            // Leaves at the first failure: if RASPasswort fails, FTPPasswort is already bound and
            // IndoorGPRSPasswort is not.
            return;
        }
        q.ParamByName(QString::fromLatin1(p.name)).SetAsString(gespeichert);
    }
}

// Returns 0 when a row with this tenant and terminal number is found and -1 for every other
// outcome, a failed search included.
int tuTerminal::PruefeTerminalNr(int mandant, const QString &terminal)
{
    // The search works on this same object, so Rec and ID are saved and put back; without that,
    // checking a number could replace the loaded record with the one found.
    const TRecTerminal gemerkt = Rec;
    const int gemerkteID = ID;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
             {mandant, ParamString(terminal, 10)});
    // The code is not restored like Rec and ID: after the call GetFehlercode() still tells how the
    // search ended.
    const int code = GetFehlercode();
    Rec = gemerkt;
    ID = gemerkteID;
    return code == 0 ? 0 : -1;
}
