/*
 * Finds the tenant to which imported data belongs, using the whitelist table. GetMandantFuerImport
 * is the entry for that: it puts a search value into Rec, calls a ReadBy method and then judges
 * the error code. Those methods share Lookup, which keeps one query per search type and loads a
 * hit into Rec. The searches therefore overwrite the current record, and the result 0 means that
 * no tenant could be determined.
 */
#include "tu_WhitelistAutoimport.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using S = TSpalte<TRecWhitelistAutoimport>;
using W = TRecWhitelistAutoimport;

const TSpalten<W> &Spalten()
{
    static const TSpalten<W> spalten = {
        S::S("KartenNr", &W::KartenNr, 16),
        S::S("Nachname", &W::Nachname, 36),
        S::S("Vorname", &W::Vorname, 36),
        S::T("GebDatum", &W::GebDatum),
        S::S("Ausgeber", &W::Ausgeber, 36),
        S::S("VIN", &W::VIN, 17),
        S::S("KfzNr", &W::KfzNr, 13),
        S::S("IdentKennung", &W::IdentKennung, 13),
        S::I("Mandant", &W::Mandant),
        S::I("Bereich", &W::Bereich),
        S::I("Status1", &W::Status1),
        S::I("Status2", &W::Status2),
        S::I("Status3", &W::Status3),
        S::D("ErfDatum", &W::ErfDatum),
        S::S("ErfBenutzer", &W::ErfBenutzer, 10),
        S::D("UpdDatum", &W::UpdDatum),
        S::S("UpdBenutzer", &W::UpdBenutzer, 10),
        S::I("Export1", &W::Export1),
        S::I("Export2", &W::Export2),
        S::I("Export3", &W::Export3),
        S::I("Export4", &W::Export4),
        S::I("Export5", &W::Export5),
        S::I("Export6", &W::Export6),
        S::I("Export7", &W::Export7),
        S::I("Export8", &W::Export8),
        S::I("Export9", &W::Export9),
        S::I("Export10", &W::Export10),
        S::I("Export11", &W::Export11),
        S::I("Export12", &W::Export12),
        S::I("Export13", &W::Export13),
        S::I("Export14", &W::Export14),
        S::I("Export15", &W::Export15),
    };
    return spalten;
}

struct TSuchDef
{
    const char *Spalte;
    const char *Param;
};
// Lookup indexes this table and m_suche with the same TSuche value, so the rows must stay in the
// order of that enumeration.
constexpr TSuchDef SuchDefs[] = {{"KartenNr", "PKartenNr"},
                                 {"KfzNr", "PKfzNr"},
                                 {"VIN", "PVIN"},
                                 {"IdentKennung", "PIdentKennung"}};

} // namespace

tuWhitelistAutoimport::tuWhitelistAutoimport(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuWhitelistAutoimport::~tuWhitelistAutoimport()
{
    for (auto &q : m_suche)
        if (q)
            q->Close();
}

QString tuWhitelistAutoimport::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuWhitelistAutoimport::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}

void tuWhitelistAutoimport::InitSatz()
{
    ID = 0;
    Rec = W();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

void tuWhitelistAutoimport::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuWhitelistAutoimport::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

// The outcome is in the error code: 0 with the row in Rec, Lesefehler when the query fails,
// NichtVorhanden without a usable row. Rec is left as it was in the last two cases.
void tuWhitelistAutoimport::Lookup(TSuche suche, const QString &wert)
{
    const TSuchDef &def = SuchDefs[suche];
    std::unique_ptr<THvbQuery> &q = m_suche[suche];
    if (!q) {
        q = std::make_unique<THvbQuery>();
        q->SetConnection(GetConnection());
        q->SetSQL(QStringLiteral("SELECT * from WHITELISTAUTOIMPORT WHERE ( %1 = :%2 ) ")
                      .arg(QLatin1String(def.Spalte), QLatin1String(def.Param)));
    }
    q->Close();
    // wert may refer to a field of Rec, which GetSatz overwrites further down, so it has to be
    // used before that.
    q->ParamByName(QLatin1String(def.Param)).SetAsString(wert);
    SetFehlercode(0);
    if (!q->Open()) {
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(q->LastErrorText());
    } else if (q->Eof() || (suche == SucheIdent && q->RecordCount() != 1)) {
        // Also reached when an IdentKennung matches two or more rows; the other searches take the
        // first row.
        SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        GetSatz(*q);
    }
    q->Close();
}

void tuWhitelistAutoimport::ReadByKartenNr()
{
    Lookup(SucheKarte, Rec.KartenNr);
}
void tuWhitelistAutoimport::ReadByKfzNr()
{
    Lookup(SucheKfz, Rec.KfzNr);
}
void tuWhitelistAutoimport::ReadByVIN()
{
    Lookup(SucheVIN, Rec.VIN);
}
void tuWhitelistAutoimport::ReadByIdentKennung()
{
    Lookup(SucheIdent, Rec.IdentKennung);
}

// Counts the different tenants among the matching rows, or returns -1 on failure. spalte becomes
// part of the SQL text, because a column name cannot be bound, so it must be a fixed name such as
// KartenNr and not input.
int tuWhitelistAutoimport::AnzahlMandanten(const QString &spalte, const QString &wert)
{
    TEigeneAbfrage a(
        *this,
        QStringLiteral(
            "Select count(distinct Mandant) Anzahl from WHITELISTAUTOIMPORT where %1 = :Wert")
            .arg(spalte));
    a.q.ParamByName(QStringLiteral("Wert")).SetAsString(wert);
    if (!a.q.Open() || a.q.Eof())
        return -1;
    return GetFeldInteger(a.q, QStringLiteral("Anzahl"));
}

// A card number, when given, is the only whitelist search made; the registration is not tried.
// Example: two rows for the card, both with tenant 3, count as one tenant and give 3; rows with 3
// and 7 count as two and give 0 at once, without the search in MANDANT.
int tuWhitelistAutoimport::GetMandantFuerImport(const QString &kartenNr, const QString &kfzNr,
                                                const QString &identKennung)
{
    int result = 0;
    QString spalte;
    QString wert;
    if (!IsEmptyStr(kartenNr)) {
        Rec.KartenNr = kartenNr;
        ReadByKartenNr();
        spalte = QStringLiteral("KartenNr");
        wert = kartenNr;
    } else {
        Rec.KfzNr = kfzNr;
        // An empty registration would match every card entry (their KfzNr is empty too).
        if (IsEmptyStr(kfzNr))
            SetFehlercode(TuFehler::NichtVorhanden);
        else
            ReadByKfzNr();
        spalte = QStringLiteral("KfzNr");
        wert = kfzNr;
        // A non-zero code here can stem from an empty kfzNr, a missing row or a failed read; each
        // leads on to the IdentKennung.
        if (GetFehlercode() != 0 && !IsEmptyStr(identKennung)) {
            Rec.IdentKennung = identKennung;
            ReadByIdentKennung();
            spalte.clear(); // exactly one row: nothing to weigh
        }
    }
    // A failed count returns -1, which differs from 1 and so also ends in 0.
    if (GetFehlercode() == 0) {
        // A number that the rows of several tenants name decides nothing: which row the engine
        // reads first is no reason to put a driver's data into one tenant or another.
        if (!spalte.isEmpty() && AnzahlMandanten(spalte, wert) != 1)
            return 0;
        return Rec.Mandant;
    }
    if (!IsEmptyStr(identKennung)) {
        TEigeneAbfrage a(
            *this,
            QStringLiteral("Select Mandant from MANDANT Where IdentKennung = :PIdentKennung"));
        a.q.ParamByName(QStringLiteral("PIdentKennung")).SetAsString(identKennung);
        // Last resort after the whitelist gave no row; two tenants with the same IdentKennung
        // leave the result at 0.
        if (a.q.Open() && a.q.RecordCount() == 1)
            result = GetFeldInteger(a.q, QStringLiteral("Mandant"));
    }
    return result;
}
