/*
 * Keeps rule sets, their parameters and their translated names in three database tables, and turns
 * the stored parameters of a set into target values and limits. The constant tables Koepfe and
 * Params supply the default rows, both when a table is created and when an existing set is
 * completed later. A set is addressed by its index 0 to 5 in these constants, but by its UANr in
 * the database. The read methods take their key from Rec, run a query cached in the object and
 * report through Fehlercode, so callers check that code before they use the record.
 */
#include "tu_UAKopf.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

// The six default rule sets, in the order of their parameter blocks.
struct TKopf
{
    const char *uaNr;
    const char *bez;
    int uaTyp;
    int kzAZG;
};
// The position in this array is the set index used for TParam::wert, buildList and
// BildeInsertSkript, so a new order here needs the same order there. The names contain an umlaut
// and are therefore read with fromUtf8, the numbers with fromLatin1.
const TKopf Koepfe[6] = {
    {"0050", "EG Standard 561/2006", 2, 1},
    {"0150", "EG Standard Unternehmer 561/2006", 2, 1},
    {"0080", "AETR Standard", 1, 0},
    {"0180", "AETR Standard Unternehmer", 1, 0},
    {"0055", "EG Standard 561/2006 (Österreich)", 2, 2},
    {"0155", "EG Standard Unternehmer 561/2006 (Österreich)", 2, 2},
};

// Default parameters per set (columns 0050, 0150, 0080, 0180, 0055, 0155); nullptr = not created.
struct TParam
{
    int nr;
    // Kept as text so that it goes into the insert script digit for digit; buildList converts it
    // to a number.
    const char *wert[6];
    int pruefung;
    // The kind of tolerance, written to TypToleranz. The amount is TWert::toleranz, which is "0"
    // for nearly every parameter.
    int toleranz;
};
// The row order decides which fixed ID each default row gets in BildeInsertSkript, so a row
// inserted in the middle shifts the IDs after it.
const TParam Params[] = {
    {1000, {"9", "9", "9", "9", "9", "9"}, 0, 1},
    {1010, {"10", "10", "10", "10", "10", "10"}, 0, 1},
    {1020, {"2", "2", "2", "2", "2", "2"}, 1, 1},
    {1100, {"8", "8", "8", "8", "8", "8"}, 1, 0},
    {1110, {"10", "10", "10", "10", "10", "10"}, 1, 0},
    {2000, {"4.5", "4.5", "4.5", "4.5", "4.5", "4.5"}, 0, 1},
    {2010, {"0.25", "0.25", "0.25", "0.25", "0.25", "0.25"}, 0, 2},
    {2020, {"0.75", "0.75", "0.75", "0.75", "0.75", "0.75"}, 0, 2},
    {2022, {"0.5", "0.5", "0.5", "0.5", "0.5", "0.5"}, 0, 2},
    {2030, {"3", "3", "1", "1", "3", "3"}, 0, 2},
    {2040, {"8", "8", "8", "8", "6", "6"}, 0, 1},
    {2042, {"0.5", "0.5", "0.5", "0.5", "0.5", "0.5"}, 0, 2},
    {2044, {"9", "9", "9", "9", "9", "9"}, 0, 1},
    {2046, {"0.75", "0.75", "0.75", "0.75", "0.75", "0.75"}, 0, 2},
    {2048, {nullptr, nullptr, nullptr, nullptr, "6", "6"}, 0, 1},
    {2050, {nullptr, nullptr, nullptr, nullptr, "0.1667", "0.1667"}, 0, 2},
    {3000, {"11", "11", "11", "11", "11", "11"}, 0, 2},
    {3010, {"9", "9", "8", "8", "9", "9"}, 0, 2},
    {3020, {"12", "12", "12", "12", "12", "12"}, 0, 2},
    {3030, {"9", "9", "9", "9", "9", "9"}, 0, 2},
    {3040, {"3", "3", "3", "3", "3", "3"}, 1, 2},
    {3050, {"9", "9", "8", "8", "9", "9"}, 0, 2},
    {3060, {"24", "24", "24", "24", "24", "24"}, 1, 1},
    {3070, {"30", "30", "30", "30", "30", "30"}, 1, 1},
    {4000, {"45", "45", "45", "45", "45", "45"}, 1, 2},
    {4010, {"24", "24", "36", "36", "24", "24"}, 1, 2},
    {4030, {"144", "144", "144", "144", "144", "144"}, 1, 1},
    {4032, {"288", "288", "288", "288", "288", "288"}, 1, 1},
    {5000, {"56", "56", "0", "45", "56", "56"}, 1, 1},
    {5010, {"90", "90", "90", "90", "90", "90"}, 1, 1},
    {5100, {"48", "48", "48", "48", "48", "48"}, 1, 0},
    {5110, {"60", "60", "60", "60", "60", "60"}, 1, 0},
    {6000, {"1", "1", "1", "0.5", "1", "1"}, 0, 1},
    {6010, {"1", "1", "1", "1", "1", "1"}, 1, 1},
    {9000, {"1", "1", "12", "12", "1", "1"}, 0, 1},
};

// The initial values of toleranz and aktiv count as defaults: Standardwert writes them only in its
// special cases, so it needs a fresh TWert for each call.
struct TWert
{
    QString sollwert;
    QString toleranz = QStringLiteral("0");
    int pruefung = 0;
    int toleranzTyp = 0;
    int aktiv = 1;
};

/** The creation value of one parameter of one set (column 0..5); false when not created. */
bool Standardwert(const TParam &p, int set, TWert &w)
{
    // w stays untouched here, which lets buildList fill in its own replacement values.
    if (!p.wert[set])
        return false;
    w.sollwert = QString::fromLatin1(p.wert[set]);
    w.pruefung = p.pruefung;
    w.toleranzTyp = p.toleranz;
    // Set 0180 departs from the table: these two parameters get check type 0 instead of 1.
    if ((p.nr == 3060 || p.nr == 3070) && set == 3)
        w.pruefung = 0;
    // These rows are created but switched off: 5000 in set 0080 and 5010 in set 0180.
    if ((p.nr == 5000 && set == 2) || (p.nr == 5010 && set == 3))
        w.aktiv = 0;
    // The only default tolerance other than 0. In LeseUAWerte the 9000 row of set 0150 thus gives
    // a target of 1 hour and a limit of 1 + 1 = 2 hours, while set 0050 stays at 1 hour for both.
    if (p.nr == 9000 && set == 1)
        w.toleranz = QStringLiteral("1");
    return true;
}

// Returns all rows of Params for setA, followed by all rows for setB, including those that are not
// created by default.
std::vector<TRecUAPosition> buildList(int setA, int setB)
{
    std::vector<TRecUAPosition> list;
    for (int set : {setA, setB}) {
        for (const TParam &p : Params) {
            TWert w;
            if (!Standardwert(p, set, w)) {
                // Sets created without the working-time parameters get them in the completion.
                w.pruefung = p.pruefung;
                w.toleranzTyp = p.toleranz;
                // Only 2048 and 2050 have empty entries, and only in sets 0 to 3. Set 0050
                // therefore gets 2050 with 0.25 and active, set 0080 gets it with 0 and inactive,
                // and 2048 becomes 6 and active in both.
                if (p.nr == 2048)
                    w.sollwert = QStringLiteral("6");
                else
                    w.sollwert = set < 2 ? QStringLiteral("0.25") : QStringLiteral("0");
                w.aktiv = p.nr == 2050 && set >= 2 ? 0 : 1;
            }
            TRecUAPosition r;
            r.UANr = QString::fromLatin1(Koepfe[set].uaNr);
            r.ParameterNr = p.nr;
            r.Sollwert = w.sollwert.toDouble();
            r.Toleranz = w.toleranz.toDouble();
            r.TypPruefung = w.pruefung;
            r.TypToleranz = w.toleranzTyp;
            r.KZAktiv = w.aktiv;
            list.push_back(r);
        }
    }
    return list;
}

// Slots of the disposition values: parameter, sign of the tolerance, default in hours.
struct TSlot
{
    int nr;
    // With 1 the tolerance raises the limit above the target, as for a maximum; with -1 it lowers
    // the limit, as for a minimum.
    int vorzeichen;
    // For the two count slots this is a plain number, not hours.
    double standard;
};
// The index is the position in TUAWerteBlock::Dauer, so entries must not be sorted or moved; 3030
// stands before 3020, for example. The length 26 is repeated in the loops of LeseUAWerte.
const TSlot Slots[26] = {
    {1000, 1, 9},   {1010, 1, 10},    {1020, 1, 2},     {1100, 1, 8},    {1110, 1, 10},
    {2000, 1, 4.5}, {2010, -1, 0.25}, {2020, -1, 0.75}, {2022, -1, 0.5}, {3000, -1, 11},
    {3030, -1, 9},  {3020, -1, 12},   {2030, -1, 3},    {3010, -1, 9},   {3040, 1, 3},
    {3050, -1, 9},  {3060, 1, 24},    {3070, 1, 30},    {9000, 1, 1},    {4000, -1, 45},
    {4010, -1, 24}, {4030, 1, 144},   {5000, 1, 56},    {5010, 1, 90},   {5100, 1, 48},
    {5110, 1, 60},
};

// Slots 2 and 14 belong to parameters 1020 and 3040, whose values are counts and must not be
// divided by 24.
bool IstAnzahl(int slot)
{
    return slot == 2 || slot == 14;
}

// Callers pass both a duration and a count; the slot decides which of them is stored, and the
// other is dropped.
void setSlot(TUAWerteBlock &b, int slot, double dauer, int anzahl)
{
    if (slot == 2)
        b.Anzahl2 = anzahl;
    else if (slot == 14)
        b.Anzahl14 = anzahl;
    else
        b.Dauer[slot] = dauer;
}

// An unknown table name gives an empty statement.
QString CreateAusSchema(const QString &name)
{
    const TRecTabellen *t = findTable(name);
    return t ? t->CreateSQL : QString();
}

// Creates the query on the first call and keeps it in the slot, which owns it. Connection and SQL
// are fixed from then on, since later calls ignore both arguments, so each slot must serve one
// statement only. Closing it on every call ends an earlier read before new parameters are bound.
THvbQuery &Privat(std::unique_ptr<THvbQuery> &slot, THvbConnection *c, const QString &sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        slot->SetConnection(c);
        slot->SetSQL(sql);
    }
    slot->Close();
    return *slot;
}

/**
 * Opens the bound query and reads its first row into the table's record; an engine error sets
 * the SQL error, no row sets `fehlt`.
 */
void LeseErstenSatz(TuAbsFBasis &tabelle, THvbQuery &q, int fehlt)
{
    // Clears the code of an earlier read, so that 0 afterwards means a row was found.
    tabelle.SetFehlercode(0);
    if (!q.Open()) {
        tabelle.SetFehlertext(q.LastErrorText());
        tabelle.SetFehlercode(TuFehler::SQLFehler);
    } else if (q.Eof()) {
        tabelle.SetFehlercode(fehlt);
    } else {
        // For a tuUAKopf this also looks up the translated name. The query has to stay open until
        // the record is filled.
        tabelle.GetSatz(q);
    }
    q.Close();
}

} // namespace

namespace UAStandard {
// All three lists are built on the first call and live until the program ends, so the returned
// reference stays valid. Each holds two sets: 0055 and 0155 for "AT", 0050 and 0150 for "EG", 0080
// and 0180 otherwise.
const std::vector<TRecUAPosition> &Positionen(const QString &liste)
{
    static const std::vector<TRecUAPosition> at = buildList(4, 5);
    static const std::vector<TRecUAPosition> eg = buildList(0, 1);
    static const std::vector<TRecUAPosition> aetr = buildList(2, 3);
    if (liste == QStringLiteral("AT"))
        return at;
    if (liste == QStringLiteral("EG"))
        return eg;
    // Any other name ends up here, not only "AETR".
    return aetr;
}
} // namespace UAStandard

// ---------------------------------------------------------------------------------------------
const Columns<TRecUAKopfBez> &tuUAKopfBez::columns() const
{
    using C = Column<TRecUAKopfBez>;
    static const Columns<TRecUAKopfBez> list = {
        C::integer("ID_UAKopf", &TRecUAKopfBez::ID_UAKopf),
        C::integer("Sprachcode", &TRecUAKopfBez::Sprachcode),
        C::text("Bez", &TRecUAKopfBez::Bez, 50),
        C::text("Kommentar", &TRecUAKopfBez::Kommentar, 50),
    };
    return list;
}

tuUAKopfBez::tuUAKopfBez(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuUAKopfBez::~tuUAKopfBez() = default;

QString tuUAKopfBez::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

void tuUAKopfBez::LeseBez()
{
    THvbQuery &q = Privat(m_bezQuery, GetConnection(),
                          QStringLiteral("SELECT * from UAKOPFBEZ WHERE ( ID_UAKopf = :ID_UAKopf "
                                         "and Sprachcode = :Sprachcode ) "));
    // Both keys must be in Rec before the call; a row that is found then replaces the record.
    q.ParamByName(QStringLiteral("ID_UAKopf")).SetAsInteger(Rec.ID_UAKopf);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(Rec.Sprachcode);
    // No name in this language: -2.
    LeseErstenSatz(*this, q, TuFehler::BereitsVorhanden);
}

// bez and kommentar are written only when a name was found. Callers can therefore pass in a
// fallback text, as tuUAKopf::GetSatz does.
void tuUAKopfBez::HoleBezeichnung(int idUAKopf, int sprache, QString &bez, QString &kommentar)
{
    InitSatz();
    Rec.ID_UAKopf = idUAKopf;
    Rec.Sprachcode = sprache;
    LeseBez();
    if (GetFehlercode() == 0) {
        bez = Rec.Bez;
        kommentar = Rec.Kommentar;
    }
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecUAPosition> &tuUAPosition::columns() const
{
    using C = Column<TRecUAPosition>;
    static const Columns<TRecUAPosition> list = {
        C::text("UANr", &TRecUAPosition::UANr, 4),
        C::integer("ParameterNr", &TRecUAPosition::ParameterNr),
        C::number("Sollwert", &TRecUAPosition::Sollwert),
        C::number("Toleranz", &TRecUAPosition::Toleranz),
        C::integer("TypPruefung", &TRecUAPosition::TypPruefung),
        C::integer("TypToleranz", &TRecUAPosition::TypToleranz),
        C::integer("KZAktiv", &TRecUAPosition::KZAktiv),
    };
    return list;
}

tuUAPosition::tuUAPosition(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuUAPosition::~tuUAPosition() = default;

QString tuUAPosition::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

bool tuUAPosition::CreateTable()
{
    // The default rows are written only after the table itself was created; false can come from
    // either step.
    return TuAbsFBasis::CreateTable() && SchreibeStandardPositionen();
}

// TypPruefung, TypToleranz and KZAktiv keep the values they had.
void tuUAPosition::ClearSatz()
{
    ID = 0;
    Rec.UANr.clear();
    Rec.ParameterNr = 0;
    Rec.Sollwert = 0;
    Rec.Toleranz = 0;
}

void tuUAPosition::LesePosition()
{
    THvbQuery &q = Privat(m_posQuery, GetConnection(),
                          QStringLiteral("SELECT * from UAPOSITION WHERE ( UANr = :PUANr )  AND   "
                                         "( ParameterNr = :PParameterNr )"));
    q.ParamByName(QStringLiteral("PUANr")).SetAsString(ParamString(Rec.UANr, 4));
    q.ParamByName(QStringLiteral("PParameterNr")).SetAsInteger(Rec.ParameterNr);
    LeseErstenSatz(*this, q, TuFehler::NichtVorhanden);
}

// Adds a parameter only when it is missing. An existing row keeps its values, even if they differ
// from the defaults, and counts as success.
bool tuUAPosition::ErgaenzePosition(const TRecUAPosition &pos)
{
    InitSatz();
    Rec.UANr = pos.UANr;
    Rec.ParameterNr = pos.ParameterNr;
    if (FindSatz({QStringLiteral("UANr"), QStringLiteral("ParameterNr")},
                 {ParamString(pos.UANr, 4), pos.ParameterNr}) > 0)
        return true;
    InitSatz();
    Rec = pos;
    InsertSatz();
    // A row that already exists is no failure, because the parameter is then present as wanted.
    return GetFehlercode() == 0 || GetFehlercode() == TuFehler::BereitsVorhanden;
}

// Stops at the first parameter that cannot be added. A uaNr without entries in the list gives
// true, since there was nothing to add.
bool tuUAPosition::ErgaenzePositionenAT(const QString &uaNr)
{
    for (const TRecUAPosition &p : UAStandard::Positionen(QStringLiteral("AT")))
        if (p.UANr == uaNr && !ErgaenzePosition(p))
            return false;
    return true;
}

bool tuUAPosition::ErgaenzePositionenEG(const QString &uaNr)
{
    // Stays false for a number other than 0050 and 0150, and the table is not touched then.
    bool result = false;
    for (const TRecUAPosition &p : UAStandard::Positionen(QStringLiteral("EG")))
        if (p.UANr == uaNr)
            result = ErgaenzePosition(p);
    return result;
}

bool tuUAPosition::ErgaenzePositionenAETR(const QString &uaNr)
{
    // As for the EG sets, but with the numbers 0080 and 0180.
    bool result = false;
    for (const TRecUAPosition &p : UAStandard::Positionen(QStringLiteral("AETR")))
        if (p.UANr == uaNr)
            result = ErgaenzePosition(p);
    return result;
}

QString tuUAPosition::BildeInsertSkript()
{
    // Fixed record IDs: each set has its block, parameter 4032 of all six sets comes last.
    const int ersteID[6] = {33, 97, 129, 161, 193, 227};
    QString script;
    auto zeile = [&](int id, int set, const TParam &p) {
        TWert w;
        if (!Standardwert(p, set, w))
            return;
        // Target and tolerance are inserted as their original text, so the decimal point does not
        // depend on the locale.
        script += QStringLiteral("INSERT INTO UAPOSITION (ID, UANR, PARAMETERNR, SOLLWERT, "
                                 "TOLERANZ, TYPPRUEFUNG, TYPTOLERANZ, KZAKTIV) VALUES (") +
                  QStringLiteral("%1, '%2', %3, %4, %5, %6, %7, %8")
                      .arg(id)
                      .arg(QString::fromLatin1(Koepfe[set].uaNr))
                      .arg(p.nr)
                      .arg(w.sollwert, w.toleranz)
                      .arg(w.pruefung)
                      .arg(w.toleranzTyp)
                      .arg(w.aktiv) +
                  QStringLiteral("); ");
    };
    for (int set = 0; set < 6; ++set) {
        // Set 0050 gets 32 rows here, IDs 33 to 64. Set 0055 gets 34, because 2048 and 2050 exist
        // there: 193 to 226, directly before the block of 0155 at 227. Sets 0150, 0080 and 0180
        // fill their blocks completely as well, so one more parameter in Params would run into the
        // next block unless the start IDs are moved.
        int id = ersteID[set];
        for (const TParam &p : Params) {
            TWert w;
            // Checked before the ID is counted up, so that parameters which are not created leave
            // no gap in the block.
            if (p.nr == 4032 || !Standardwert(p, set, w))
                continue;
            zeile(id++, set, p);
        }
    }
    // These rows get 261 to 266, in the order of the sets.
    for (const TParam &p : Params)
        if (p.nr == 4032)
            for (int set = 0; set < 6; ++set)
                zeile(261 + set, set, p);
    return script;
}

bool tuUAPosition::SchreibeStandardPositionen()
{
    THvbQuery q;
    q.SetConnection(GetConnection());
    // All inserts go to the database as one script in a single ExecSQL.
    q.SetSQL(BildeInsertSkript());
    if (!q.ExecSQL()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    // The script assigns its IDs itself, so the counter is set to the highest of them, 261 + 5 =
    // 266. It has to change together with the ID blocks.
    q.SetSQL(QStringLiteral(
        "INSERT into SATZZAEHLER ( Tabelle, LastID ) values ( 'UAPOSITION', 266 ) "));
    return q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------
tuUAKopf::tuUAKopf(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuUAKopf::~tuUAKopf() = default;

QString tuUAKopf::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

const Columns<TRecUAKopf> &tuUAKopf::columns() const
{
    using C = Column<TRecUAKopf>;
    static const Columns<TRecUAKopf> list = {
        C::text("UANr", &TRecUAKopf::UANr, 4),
        C::text("Bez", &TRecUAKopf::Bez, 50),
        C::text("Kommentar", &TRecUAKopf::Kommentar, 50),
        C::integer("KZAktiv", &TRecUAKopf::KZAktiv),
        C::integer("UATyp", &TRecUAKopf::UATyp),
        C::integer("KZAZG", &TRecUAKopf::KZAZG),
        C::integer("KZPersBefoerd", &TRecUAKopf::KZPersBefoerd),
    };
    return list;
}

bool tuUAKopf::CreateTable()
{
    return TuAbsFBasis::CreateTable() && SchreibeStandardKoepfe();
}

// Empties only the ID, number and name; the other fields keep their values.
void tuUAKopf::ClearSatz()
{
    ID = 0;
    Rec.UANr.clear();
    Rec.Bez.clear();
}

// The base call must come first, because the name lookup needs the ID it reads. Without a name in
// the current language, Bez and Kommentar stay as stored in UAKOPF. Each row read this way costs
// one further query.
void tuUAKopf::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    tuUAKopfBez bez(GetConnection());
    bez.HoleBezeichnung(ID, GetLanguageNumber(), Rec.Bez, Rec.Kommentar);
}

// The parameters are found through Rec.UANr, so the buffer must still hold the deleted set at this
// point.
void tuUAKopf::AfterDelete()
{
    TuAbsFBasis::AfterDelete();
    LoeschePositionen();
}

void tuUAKopf::LoeschePositionen()
{
    THvbQuery &q = Privat(m_loeschQuery, GetConnection(),
                          QStringLiteral("Delete from UAPOSITION where UANr = :UANr "));
    q.ParamByName(QStringLiteral("UANr")).SetAsString(ParamString(Rec.UANr, 4));
    if (!q.ExecSQL()) {
        SetFehlertext(q.LastErrorText());
        SetFehlercode(TuFehler::SQLFehler);
    }
}

// Expects the number in Rec.UANr. The row is read through GetSatz, so Bez and Kommentar come back
// in the current language where a translation exists.
void tuUAKopf::LeseKopf()
{
    THvbQuery &q = Privat(m_kopfQuery, GetConnection(),
                          QStringLiteral("SELECT * from UAKOPF WHERE ( UANr = :pUANr ) "));
    q.ParamByName(QStringLiteral("pUANr")).SetAsString(ParamString(Rec.UANr, 4));
    LeseErstenSatz(*this, q, TuFehler::NichtVorhanden);
}

void tuUAKopf::HoleBezeichnung(int idUAKopf, int sprache, QString &bez, QString &kommentar)
{
    // A separate object does the lookup, so the current record of this table is left alone.
    tuUAKopfBez b(GetConnection());
    b.HoleBezeichnung(idUAKopf, sprache, bez, kommentar);
}

// True only when a new set was inserted. False means either that the number already exists, in
// which case its row is not changed, or that the insert failed. The parameters of the set are not
// added here.
bool tuUAKopf::ErgaenzeKopf(const QString &uaNr, const QString &bezDeutsch, int uaTyp, int kzAZG,
                            int kzPersBefoerd)
{
    InitSatz();
    Rec.UANr = uaNr;
    if (FindSatz({QStringLiteral("UANr")}, {ParamString(uaNr, 4)}) > 0)
        return false;
    InitSatz();
    Rec.UANr = uaNr;
    Rec.Bez = TranslateText(bezDeutsch);
    Rec.Kommentar = Rec.Bez;
    Rec.UATyp = uaTyp;
    Rec.KZAZG = kzAZG;
    Rec.KZPersBefoerd = kzPersBefoerd;
    Rec.KZAktiv = 1;
    InsertSatz();
    return GetFehlercode() == 0;
}

bool tuUAKopf::SchreibeStandardKoepfe()
{
    for (const TKopf &k : Koepfe) {
        // Starts each set with a fresh record, so nothing of the previous one is carried into the
        // next insert.
        InitSatz();
        Rec.UANr = QString::fromLatin1(k.uaNr);
        Rec.Bez = TranslateText(QString::fromUtf8(k.bez));
        Rec.Kommentar = Rec.Bez;
        Rec.KZAktiv = 1;
        Rec.UATyp = k.uaTyp;
        Rec.KZAZG = k.kzAZG;
        Rec.KZPersBefoerd = 0;
        InsertSatz();
        if (GetFehlercode() != 0)
            return false;
    }
    return true;
}

void tuUAKopf::SchreibeBezeichnungen(int sprache)
{
    // Also names 0010 and 0100, which are not among the default sets; numbers without a row in
    // UAKOPF are skipped below.
    static const char *const Namen[][2] = {
        {"0010", "EG Standard"},
        {"0050", "EG Standard 561/2006"},
        {"0080", "AETR Standard"},
        {"0055", "EG Standard 561/2006 (Österreich)"},
        {"0100", "EG Standard Unternehmer"},
        {"0150", "EG Standard Unternehmer 561/2006"},
        {"0180", "AETR Standard Unternehmer"},
        {"0155", "EG Standard Unternehmer 561/2006 (Österreich)"},
    };
    tuUAKopfBez bez(GetConnection());
    for (const auto &n : Namen) {
        InitSatz();
        Rec.UANr = QString::fromLatin1(n[0]);
        LeseKopf();
        if (GetFehlercode() != 0)
            continue;
        const int idKopf = ID;
        bez.InitSatz();
        bez.Rec.ID_UAKopf = idKopf;
        bez.Rec.Sprachcode = sprache;
        bez.LeseBez();
        // The language number is not passed on here, so the language of the text must already be
        // set to match it when this method is called.
        const QString name = TranslateText(QString::fromUtf8(n[1]));
        // Inserts a missing name and updates an existing one, so a repeated call creates no second
        // row for the same language.
        if (bez.GetFehlercode() != 0) {
            bez.InitSatz();
            bez.Rec.ID_UAKopf = idKopf;
            bez.Rec.Sprachcode = sprache;
            bez.Rec.Bez = name;
            bez.InsertSatz();
        } else {
            // LeseBez has loaded the row, so the update changes the name and keeps its Kommentar.
            bez.Rec.Bez = name;
            bez.UpdateSatz();
        }
    }
}

// Fills both blocks with durations as fractions of a day and with two plain counts. True means at
// least one row was read for the set; otherwise both blocks hold the defaults from Slots.
bool tuUAKopf::LeseUAWerte(const QString &uaNr, TUAWerteBlock &soll, TUAWerteBlock &grenze)
{
    for (int s = 0; s < 26; ++s)
        setSlot(soll, s, TruncToMinute(false, Slots[s].standard / 24.0), int(Slots[s].standard));
    // A parameter without a row thus has a limit equal to its target.
    grenze = soll;
    THvbQuery &q =
        Privat(m_positionenQuery, GetConnection(),
               QStringLiteral("Select * from UAPOSITION where UANr = :UANr order by ParameterNr"));
    q.ParamByName(QStringLiteral("UANr")).SetAsString(ParamString(uaNr, 4));
    bool result = false;
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            const int nr = GetFeldInteger(q, QStringLiteral("ParameterNr"));
            const double sollwert = GetFeldZahl(q, QStringLiteral("Sollwert"));
            const double toleranz = GetFeldZahl(q, QStringLiteral("Toleranz"));
            result = true;
            // Parameters without a slot, such as 2048 or 4032, match nothing and are passed over,
            // though they still make the result true.
            for (int s = 0; s < 26; ++s) {
                if (Slots[s].nr != nr)
                    continue;
                if (IstAnzahl(s)) {
                    const int t = int(sollwert);
                    setSlot(soll, s, 0, t);
                    // For 3040 with target 3 and tolerance 1 the limit is 3 + 1 = 4.
                    setSlot(grenze, s, 0, t + Slots[s].vorzeichen * int(toleranz));
                } else {
                    const double t = TruncToMinute(false, sollwert / 24.0);
                    const double tol = TruncToMinute(false, toleranz / 24.0);
                    setSlot(soll, s, t, 0);
                    // The sign gives the direction: 1000 with target 9 and tolerance 1 has its
                    // limit at 10 hours, 3000 with target 11 and tolerance 1 also at 10 hours, but
                    // from above.
                    setSlot(grenze, s, t + Slots[s].vorzeichen * tol, 0);
                }
            }
        }
    }
    q.Close();
    return result;
}
