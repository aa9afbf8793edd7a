/*
 * Finds the tenant that a downloaded card or vehicle file belongs to, using whitelist rows and,
 * last, the tenant table. The ReadBy methods pass a value from Rec to Lookup, which puts the first
 * matching row into Rec and reports through the error code. GetMandantFuerImport chains these
 * lookups and accepts a card or registration hit only when its rows agree on one tenant. Rec and
 * the error code are shared by all these steps, so the code has to be checked before Rec is used.
 */
#include "tu_WhitelistAutoimport.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using C = Column<TRecWhitelistAutoimport>;
using W = TRecWhitelistAutoimport;

const Columns<W> &Spalten()
{
    // Built once and shared by all objects of the class; the numbers are the widths to which texts
    // are cut when they are bound.
    static const Columns<W> spalten = {
        C::text("KartenNr", &W::KartenNr, 16),
        C::text("Nachname", &W::Nachname, 36),
        C::text("Vorname", &W::Vorname, 36),
        C::day("GebDatum", &W::GebDatum),
        C::text("Ausgeber", &W::Ausgeber, 36),
        C::text("VIN", &W::VIN, 17),
        C::text("KfzNr", &W::KfzNr, 13),
        C::text("IdentKennung", &W::IdentKennung, 13),
        C::integer("Mandant", &W::Mandant),
        C::integer("Bereich", &W::Bereich),
        C::integer("Status1", &W::Status1),
        C::integer("Status2", &W::Status2),
        C::integer("Status3", &W::Status3),
        C::dateTime("ErfDatum", &W::ErfDatum),
        C::text("ErfBenutzer", &W::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &W::UpdDatum),
        C::text("UpdBenutzer", &W::UpdBenutzer, 10),
        C::integer("Export1", &W::Export1),
        C::integer("Export2", &W::Export2),
        C::integer("Export3", &W::Export3),
        C::integer("Export4", &W::Export4),
        C::integer("Export5", &W::Export5),
        C::integer("Export6", &W::Export6),
        C::integer("Export7", &W::Export7),
        C::integer("Export8", &W::Export8),
        C::integer("Export9", &W::Export9),
        C::integer("Export10", &W::Export10),
        C::integer("Export11", &W::Export11),
        C::integer("Export12", &W::Export12),
        C::integer("Export13", &W::Export13),
        C::integer("Export14", &W::Export14),
        C::integer("Export15", &W::Export15),
    };
    return spalten;
}

struct TSuchDef
{
    const char *Spalte;
    const char *Param;
};
// Indexed by TSuche, so the order here must match SucheKarte, SucheKfz, SucheVIN, SucheIdent.
constexpr TSuchDef SuchDefs[] = {{"KartenNr", "PKartenNr"},
                                 {"KfzNr", "PKfzNr"},
                                 {"VIN", "PVIN"},
                                 {"IdentKennung", "PIdentKennung"}};

} // namespace

const Columns<TRecWhitelistAutoimport> &tuWhitelistAutoimport::columns() const
{
    return Spalten();
}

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

void tuWhitelistAutoimport::InitSatz()
{
    ID = 0;
    Rec = W();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

// Runs one of the four searches. The query is made on first use and kept in m_suche, so later
// calls only bind a new value. When nothing is found or the read fails, GetSatz is not called and
// Rec keeps what it held before, including the tenant of an earlier hit.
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
    q->ParamByName(QLatin1String(def.Param)).SetAsString(wert);
    // Clears the result of an earlier call; otherwise a successful search would still look failed.
    SetFehlercode(0);
    if (!q->Open()) {
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(q->LastErrorText());
    } else if (q->Eof() || (suche == SucheIdent && q->RecordCount() != 1)) {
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

int tuWhitelistAutoimport::AnzahlMandanten(const QString &spalte, const QString &wert)
{
    // The column name goes into the statement text and must therefore be a fixed name from the
    // code, as in GetMandantFuerImport; only the value is bound.
    TableQuery a(
        *this,
        QStringLiteral(
            "Select count(distinct Mandant) Anzahl from WHITELISTAUTOIMPORT where %1 = :Wert")
            .arg(spalte));
    a.q.ParamByName(QStringLiteral("Wert")).SetAsString(wert);
    if (!a.q.Open() || a.q.Eof())
        return -1;
    return GetFeldInteger(a.q, QStringLiteral("Anzahl"));
}

int tuWhitelistAutoimport::GetMandantFuerImport(const QString &kartenNr, const QString &kfzNr,
                                                const QString &identKennung)
{
    // A given card number decides the path: the registration and the whitelist's IdentKennung are
    // then not searched, and a miss goes directly to the tenant table.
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
        // Reached after a miss, an empty registration or a read error alike, since any code other
        // than 0 counts as not found.
        if (GetFehlercode() != 0 && !IsEmptyStr(identKennung)) {
            Rec.IdentKennung = identKennung;
            ReadByIdentKennung();
            spalte.clear(); // exactly one row: nothing to weigh
        }
    }
    if (GetFehlercode() == 0) {
        // A number that the rows of several tenants name decides nothing: which row the engine
        // reads first is no reason to put a driver's data into one tenant or another.
        if (!spalte.isEmpty() && AnzahlMandanten(spalte, wert) != 1)
            return 0;
        return Rec.Mandant;
    }
    if (!IsEmptyStr(identKennung)) {
        TableQuery a(*this, QStringLiteral(
                                "Select Mandant from MANDANT Where IdentKennung = :PIdentKennung"));
        a.q.ParamByName(QStringLiteral("PIdentKennung")).SetAsString(identKennung);
        // Two tenants with the same identification decide nothing, so the result stays 0.
        if (a.q.Open() && a.q.RecordCount() == 1)
            result = GetFeldInteger(a.q, QStringLiteral("Mandant"));
    }
    return result;
}
