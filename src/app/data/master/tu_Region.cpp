/*
 * Maintains regions, the translated names of public holidays, and the holidays of each region. The
 * constant tables at the top drive all of it: a standard region has a selector, the selector picks
 * one list of fixed and one of movable holidays, and each entry points to a name.
 * tuRegionFeiertage brings these together, looking up region and name IDs through helper objects
 * it creates on first use, computing the dates from Easter and inserting the days not yet present.
 * Regions and names should be stored before holidays are generated, because the holiday rows refer
 * to their IDs.
 */
#include "tu_Region.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <memory>
#include <span>

namespace {

// One built-in region. gruppe decides which table objects handle it, by comparison with their
// Regionsgruppe. standardID is the ID assumed when the region cannot be found by its code.
struct TStandardRegion
{
    int selektor;
    int gruppe;
    const char *code;
    const char *name;
    int standardID;
};
// Selectors start at 1 because 0 means all regions in LegeStandardRegionenAn. Selectors 2 to 4
// have their own case in Feiertage, and 1 takes the default there.
const TStandardRegion StandardRegionen[] = {
    {1, 0, "STANDARD", "Feiertage in Deutschland", 1},
    {2, 0, "LUXEMBURG", "Feiertage in Luxemburg", 2},
    {3, 1, "D_BAYERN", "Feiertage in Bayern", 3},
    {4, 1, "D_SACHSEN", "Feiertage in Sachsen", 4},
};

// The values serve as indexes into StandardNamen(), from Neujahr at 0 to BussBettag at 17. A new
// entry must go to the same place in both lists, or holidays get the wrong names.
enum TName {
    Neujahr,
    DreiKoenige,
    TagDerArbeit,
    MariaeHimmelfahrt,
    DeutscheEinheit,
    Reformationstag,
    Allerheiligen,
    Weihnachten1,
    Weihnachten2,
    Nationalfeiertag,
    Karfreitag,
    Ostersonntag,
    Ostermontag,
    Himmelfahrt,
    Pfingstsonntag,
    Pfingstmontag,
    Fronleichnam,
    BussBettag
};

// A holiday on the same day each year, written day first: {DreiKoenige, 6, 1} is 6 January.
struct TFest
{
    TName name;
    int tag, monat;
};
struct TBeweglich
{
    TName name;
    int abstand; // days after Easter Sunday; not used for Buss- und Bettag
};

// Used for Bavaria as well as for the standard region; those two differ in their movable holidays.
const TFest FestStandard[] = {{Neujahr, 1, 1},          {DreiKoenige, 6, 1},
                              {TagDerArbeit, 1, 5},     {MariaeHimmelfahrt, 15, 8},
                              {DeutscheEinheit, 3, 10}, {Allerheiligen, 1, 11},
                              {Weihnachten1, 25, 12},   {Weihnachten2, 26, 12}};
const TFest FestLuxemburg[] = {{Neujahr, 1, 1},           {TagDerArbeit, 1, 5},
                               {Nationalfeiertag, 23, 6}, {MariaeHimmelfahrt, 15, 8},
                               {Allerheiligen, 1, 11},    {Weihnachten1, 25, 12},
                               {Weihnachten2, 26, 12}};
const TFest FestSachsen[] = {{Neujahr, 1, 1},          {TagDerArbeit, 1, 5},
                             {DeutscheEinheit, 3, 10}, {Reformationstag, 31, 10},
                             {Weihnachten1, 25, 12},   {Weihnachten2, 26, 12}};
// With Easter on 31 March 2024, -2 gives 29 March, 39 gives 9 May, 49 and 50 give 19 and 20 May,
// and 60 gives 30 May. The 0 beside BussBettag is a filler, since Feiertage computes that day
// separately.
const TBeweglich BewStandard[] = {{Karfreitag, -2},   {Ostersonntag, 0},    {Ostermontag, 1},
                                  {Himmelfahrt, 39},  {Pfingstsonntag, 49}, {Pfingstmontag, 50},
                                  {Fronleichnam, 60}, {BussBettag, 0}};
const TBeweglich BewLuxemburg[] = {{Ostersonntag, 0},
                                   {Ostermontag, 1},
                                   {Himmelfahrt, 39},
                                   {Pfingstsonntag, 49},
                                   {Pfingstmontag, 50}};
const TBeweglich BewBayern[] = {{Karfreitag, -2},  {Ostersonntag, 0},    {Ostermontag, 1},
                                {Himmelfahrt, 39}, {Pfingstsonntag, 49}, {Pfingstmontag, 50},
                                {Fronleichnam, 60}};
const TBeweglich BewSachsen[] = {{Karfreitag, -2},  {Ostersonntag, 0},    {Ostermontag, 1},
                                 {Himmelfahrt, 39}, {Pfingstsonntag, 49}, {Pfingstmontag, 50},
                                 {BussBettag, 0}};

QString Create(const QString &table)
{
    const TRecTabellen *t = findTable(table);
    return t ? t->CreateSQL : QString();
}

// Prepares a query on the table's own connection without opening it. The caller binds the
// parameters, runs it and owns the result.
std::unique_ptr<THvbQuery> NeueQuery(TuAbsFBasis &table, const QString &sql)
{
    auto q = std::make_unique<THvbQuery>();
    q->SetConnection(table.GetConnection());
    q->SetSQL(sql);
    return q;
}

} // namespace

// ---------------------------------------------------------------------------------------------
const Columns<TRecRegion> &tuRegion::columns() const
{
    using C = Column<TRecRegion>;
    static const Columns<TRecRegion> list = {
        C::integer("Sprachcode", &TRecRegion::Sprachcode),
        C::text("Region", &TRecRegion::Region, 10),
        C::text("RegionBez", &TRecRegion::RegionBez, 50),
        C::integer("Aktiv", &TRecRegion::Aktiv),
        C::dateTime("ErfDatum", &TRecRegion::ErfDatum),
        C::text("ErfBenutzer", &TRecRegion::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &TRecRegion::UpdDatum),
        C::text("UpdBenutzer", &TRecRegion::UpdBenutzer, 10),
    };
    return list;
}

tuRegion::tuRegion(THvbConnection *connection, int regionsgruppe) : Regionsgruppe(regionsgruppe)
{
    SetConnection(connection);
    Initialize();
}

QString tuRegion::GetCreateSQL()
{
    return Create(GetTabellenname());
}

// The result tells whether the table was created. How the inserts of the standard regions went
// shows in the error code, not in the return value.
bool tuRegion::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    LegeStandardRegionenAn(GetLanguageNumber(), 0);
    return true;
}

void tuRegion::InitSatz()
{
    ID = 0;
    Rec = TRecRegion();
    // Both times come from one call of Now(), so a new row has equal creation and update times.
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

// Removes the holidays that belong to the deleted region. It depends on ID still holding the
// deleted row's value. A failure is reported as Referenzdaten, which sets it apart from a failure
// to delete the region itself.
void tuRegion::AfterDelete()
{
    auto q = NeueQuery(*this,
                       QStringLiteral("Delete from REGIONFEIERTAGE Where ID_Region = :ID_Region "));
    q->ParamByName(QStringLiteral("ID_Region")).SetAsInteger(ID);
    if (!q->ExecSQL()) {
        SetFehlercode(TuFehler::Referenzdaten);
        SetFehlertext(q->LastErrorText());
    }
}

// Translates the name itself, so callers pass the untranslated code. 0 means either not found or a
// failed query.
int tuRegion::GetIDByName(int sprache, const QString &name)
{
    auto q = NeueQuery(
        *this,
        QStringLiteral(
            "Select ID from REGION Where Sprachcode = :Sprachcode and upper(Region) = :Region "));
    q->ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    // The search text gets the same upper case as the column in the statement, and is cut to the
    // 10 characters the Region column is declared with, since a longer text could not match.
    q->ParamByName(QStringLiteral("Region")).SetAsString(TranslateText(name).toUpper().left(10));
    if (!q->Open() || q->Eof())
        return 0;
    return q->FieldByName(QStringLiteral("ID")).AsInteger();
}

// Inserts the standard regions of this object's group, or just the one with the given selector.
// Group 0 with selector 0 inserts STANDARD and LUXEMBURG; group 1 with selector 3 inserts
// D_BAYERN. The result is that of the last insert, and false when no entry fits. Existing regions
// are not looked for, so callers check first.
bool tuRegion::LegeStandardRegionenAn(int sprache, int selektor)
{
    bool ok = false;
    for (const TStandardRegion &r : StandardRegionen) {
        if (r.gruppe != Regionsgruppe || (selektor != 0 && selektor != r.selektor))
            continue;
        InitSatz();
        Rec.Sprachcode = sprache;
        Rec.Region = TranslateText(QString::fromLatin1(r.code)).toUpper();
        Rec.RegionBez = TranslateText(QString::fromUtf8(r.name));
        Rec.Aktiv = 1;
        Rec.ErfBenutzer = QStringLiteral("HVB");
        Rec.UpdBenutzer = QStringLiteral("HVB");
        InsertSatz();
        ok = GetFehlercode() == 0;
    }
    return ok;
}

// For group 0 an empty table is the sign; for another group the Bavarian entry stands for the
// whole group. A failed query gives false, so an error is not taken for missing regions.
bool tuRegion::StandardRegionenFehlen()
{
    std::unique_ptr<THvbQuery> q;
    if (Regionsgruppe == 0) {
        q = NeueQuery(*this, QStringLiteral("Select count(*) Anzahl from REGION "));
    } else {
        q = NeueQuery(
            *this,
            QStringLiteral("Select count(*) Anzahl from REGION Where RegionBez = :RegionBez"));
        q->ParamByName(QStringLiteral("RegionBez"))
            .SetAsString(TranslateText(QStringLiteral("Feiertage in Bayern")));
    }
    return q->Open() && !q->Eof() && q->FieldByName(QStringLiteral("Anzahl")).AsInteger() == 0;
}

bool tuRegion::LegeAlleStandardRegionenAn(int sprache)
{
    LegeStandardRegionenAn(sprache, 0);
    return GetFehlercode() == 0;
}

// Brings code and description of the group's standard regions up to the given language and creates
// those that are missing. The other columns of an existing region, such as Aktiv, keep the values
// just read.
bool tuRegion::AktualisiereRegionen(int sprache)
{
    bool ok = true;
    for (const TStandardRegion &r : StandardRegionen) {
        if (r.gruppe != Regionsgruppe)
            continue;
        InitSatz();
        // Must follow InitSatz, which sets ID to 0, and precede ReadSatz, which is meant to load
        // the row with this ID. An unknown region leaves 0 here, and the failing read then leads
        // to the insert below.
        ID = GetIDByName(sprache, QString::fromLatin1(r.code));
        ReadSatz();
        if (GetFehlercode() != 0) {
            // The call stands to the left of && so that it runs even when an earlier region
            // failed; the lines like this further down follow the same rule.
            ok = LegeStandardRegionenAn(sprache, r.selektor) && ok;
            continue;
        }
        Rec.Region = TranslateText(QString::fromLatin1(r.code)).toUpper();
        Rec.RegionBez = TranslateText(QString::fromUtf8(r.name));
        UpdateSatz();
        ok = GetFehlercode() == 0 && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecRegionFeiertageBez> &tuRegionFeiertageBez::columns() const
{
    using C = Column<TRecRegionFeiertageBez>;
    static const Columns<TRecRegionFeiertageBez> list = {
        C::integer("Sprachcode", &TRecRegionFeiertageBez::Sprachcode),
        C::text("Bez", &TRecRegionFeiertageBez::Bez, 50),
    };
    return list;
}

tuRegionFeiertageBez::tuRegionFeiertageBez(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// The untranslated names, in the order of TName. They are the source for both storing and looking
// up, so changing a text here means that rows stored under the old one are no longer found.
const QStringList &tuRegionFeiertageBez::StandardNamen()
{
    static const QStringList namen = {QStringLiteral("Neujahr"),
                                      QStringLiteral("Hl. Drei Könige"),
                                      QStringLiteral("Tag der Arbeit"),
                                      QStringLiteral("Mariä Himmelfahrt"),
                                      QStringLiteral("Tag der Deutschen Einheit"),
                                      QStringLiteral("Reformationstag"),
                                      QStringLiteral("Allerheiligen"),
                                      QStringLiteral("1. Weihnachtsfeiertag"),
                                      QStringLiteral("2. Weihnachtsfeiertag"),
                                      QStringLiteral("Nationalfeiertag"),
                                      QStringLiteral("Karfreitag"),
                                      QStringLiteral("Ostersonntag"),
                                      QStringLiteral("Ostermontag"),
                                      QStringLiteral("Chr. Himmelfahrt"),
                                      QStringLiteral("Pfingstsonntag"),
                                      QStringLiteral("Pfingstmontag"),
                                      QStringLiteral("Fronleichnam"),
                                      QStringLiteral("Buss- und Bettag")};
    return namen;
}

QString tuRegionFeiertageBez::GetCreateSQL()
{
    return Create(GetTabellenname());
}

bool tuRegionFeiertageBez::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    LegeNamenAn(GetLanguageNumber());
    return true;
}

// Compares the text exactly and does not translate it, unlike tuRegion::GetIDByName, so callers
// pass the translated name. 0 means not found or a failed query.
int tuRegionFeiertageBez::GetIDByBez(int sprache, const QString &bez)
{
    auto q = NeueQuery(
        *this,
        QStringLiteral(
            "Select ID from REGIONFEIERTAGEBEZ Where Sprachcode = :Sprachcode and Bez = :Bez "));
    q->ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    q->ParamByName(QStringLiteral("Bez")).SetAsString(bez);
    if (!q->Open() || q->Eof())
        return 0;
    return q->FieldByName(QStringLiteral("ID")).AsInteger();
}

// Inserts all names without looking for existing ones, which suits a table just created.
// AktualisiereNamen is the variant for a table that already has rows.
void tuRegionFeiertageBez::LegeNamenAn(int sprache)
{
    for (const QString &name : StandardNamen()) {
        InitSatz();
        Rec.Sprachcode = sprache;
        Rec.Bez = TranslateText(name);
        InsertSatz();
    }
}

void tuRegionFeiertageBez::AktualisiereNamen(int sprache)
{
    for (const QString &name : StandardNamen()) {
        const QString t = TranslateText(name).trimmed();
        const int id = GetIDByBez(sprache, t);
        InitSatz();
        Rec.Sprachcode = sprache;
        Rec.Bez = t;
        if (id <= 0) {
            InsertSatz();
        } else {
            // Set after InitSatz, so that the initialisation cannot replace the ID that was found.
            ID = id;
            UpdateSatz();
        }
    }
}

// ---------------------------------------------------------------------------------------------
tuRegionFeiertage::tuRegionFeiertage(THvbConnection *connection, int regionsgruppe)
    : Regionsgruppe(regionsgruppe)
{
    SetConnection(connection);
    Initialize();
}

QString tuRegionFeiertage::GetCreateSQL()
{
    return Create(GetTabellenname());
}

bool tuRegionFeiertage::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    // Unlike the other two tables, a failure while filling makes the whole creation return false.
    // Since Rec.Datum decides the years, a date set beforehand limits the holidays to that year.
    return ErmittleFeiertage(GetLanguageNumber());
}

void tuRegionFeiertage::InitSatz()
{
    ColumnTable::InitSatz();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

const Columns<TRecRegionFeiertage> &tuRegionFeiertage::columns() const
{
    using R = TRecRegionFeiertage;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("ID_Region", &R::ID_Region),
        C::dateTime("Datum", &R::Datum),
        C::integer("Jahr", &R::Jahr),
        C::integer("Monat", &R::Monat),
        C::integer("Tag", &R::Tag),
        C::integer("ID_FeiertagBez", &R::ID_FeiertagBez),
        C::integer("Typ", &R::Typ),
        C::integer("Aktiv", &R::Aktiv),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

void tuRegionFeiertage::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    // Bezeichnung is not among the columns of this table, so without this the text belonging to
    // the previous row would remain.
    Rec.Bezeichnung.clear();
}

int tuRegionFeiertage::AktuellesJahr()
{
    return YearOfDate(Now());
}

// Finds the Wednesday before 23 November from the date of Easter. As Easter is a Sunday and the
// number of days from March to November does not vary, its day of the month fixes the weekdays in
// November.
double tuRegionFeiertage::BussUndBettag(int jahr)
{
    const double ostern = EasterSunday(jahr);
    const int tag = DayOfDate(ostern);
    // Days to go back from 22 November, between 0 and 6. Easter on 31 March 2024 gives (33 - 31) %
    // 7 = 2, so 20 November; Easter on 20 April 2025 gives (30 - 20) % 7 = 3, so 19 November.
    // Easter falls between 22 March and 25 April, so neither difference is negative.
    int o = 0;
    if (MonthOfDate(ostern) == 3)
        o = (33 - tag) % 7;
    else if (MonthOfDate(ostern) == 4)
        o = (30 - tag) % 7;
    // 24 December minus 32 days is 22 November, the latest possible date.
    return EncodeDateTime(jahr, 12, 24) - 32 - o;
}

// Creates the helper on first use and keeps it for later calls. It takes over the connection of
// that moment and the same Regionsgruppe.
tuRegion &tuRegionFeiertage::Regionen()
{
    if (!m_regionen)
        m_regionen = std::make_unique<tuRegion>(GetConnection(), Regionsgruppe);
    return *m_regionen;
}

tuRegionFeiertageBez &tuRegionFeiertage::Namen()
{
    if (!m_namen)
        m_namen = std::make_unique<tuRegionFeiertageBez>(GetConnection());
    return *m_namen;
}

// Falls back to the built-in ID when the lookup gives 0, so holidays can be generated even if the
// region's row is not found.
int tuRegionFeiertage::GetRegionID(int sprache, int standardID, const QString &region)
{
    const int id = Regionen().GetIDByName(sprache, region);
    return id > 0 ? id : standardID;
}

int tuRegionFeiertage::GetNamenID(int sprache, const QString &name)
{
    return Namen().GetIDByBez(sprache, TranslateText(name));
}

// Inserts a holiday unless the region already has one on that day. Type 1 is a movable holiday and
// stores its full date and year. Type 0 is a fixed one and stores month and day, while Datum and
// Jahr stay as InitSatz leaves them, so one row serves all years: after 1 January was inserted for
// 2023, the run for 2024 finds it and adds nothing.
bool tuRegionFeiertage::LegeFeiertagAn(int idRegion, int typ, int idName, double datum)
{
    InitSatz();
    Rec.ID_Region = idRegion;
    if (typ == 1) {
        Rec.Datum = DateOnly(datum);
        Rec.Jahr = YearOfDate(datum);
    }
    Rec.Monat = MonthOfDate(datum);
    Rec.Tag = DayOfDate(datum);
    // Jahr is part of the search, so a movable holiday is compared with those of its own year,
    // while fixed ones are compared with each other.
    FindID({QStringLiteral("ID_Region"), QStringLiteral("Jahr"), QStringLiteral("Monat"),
            QStringLiteral("Tag")},
           {Rec.ID_Region, Rec.Jahr, Rec.Monat, Rec.Tag});
    if (GetFehlercode() == 0 || GetFehlercode() == TuFehler::MehrereSaetze)
        return true; // the holiday exists for this region and day
    // NichtVorhanden is the one outcome that permits the insert. Any other code means the search
    // itself failed, and inserting then could create a duplicate.
    if (GetFehlercode() != TuFehler::NichtVorhanden)
        return false;
    Rec.ID_FeiertagBez = idName;
    Rec.Typ = typ;
    Rec.Aktiv = 1;
    Rec.ErfBenutzer = QStringLiteral("HVB");
    Rec.UpdBenutzer = QStringLiteral("HVB");
    InsertSatz();
    return GetFehlercode() == 0;
}

// Creates the holidays of one list pair for a region and year. teil 0 takes both kinds, 1 the
// fixed and 2 the movable ones. All days are attempted even if one fails, and the result is true
// when none failed.
bool tuRegionFeiertage::Feiertage(int satz, int teil, int sprache, int jahr, int idRegion)
{
    const QStringList &namen = tuRegionFeiertageBez::StandardNamen();
    // The spans refer to the constant tables above, which live as long as the program, so nothing
    // is copied.
    std::span<const TFest> fest;
    std::span<const TBeweglich> beweglich;
    switch (satz) {
    case 2:
        fest = FestLuxemburg;
        beweglich = BewLuxemburg;
        break;
    case 3:
        fest = FestStandard;
        beweglich = BewBayern;
        break;
    case 4:
        fest = FestSachsen;
        beweglich = BewSachsen;
        break;
    default:
        fest = FestStandard;
        beweglich = BewStandard;
        break;
    }
    bool ok = true;
    if (teil == 0 || teil == 1)
        for (const TFest &f : fest)
            ok = LegeFeiertagAn(idRegion, 0, GetNamenID(sprache, namen.at(f.name)),
                                EncodeDateTime(jahr, f.monat, f.tag)) &&
                 ok;
    if (teil == 0 || teil == 2) {
        const double ostern = EasterSunday(jahr);
        for (const TBeweglich &b : beweglich) {
            const double datum = b.name == BussBettag ? BussUndBettag(jahr) : ostern + b.abstand;
            ok = LegeFeiertagAn(idRegion, 1, GetNamenID(sprache, namen.at(b.name)), datum) && ok;
        }
    }
    return ok;
}

// Works backwards from a region's ID to its selector by resolving each standard region the same
// way the generation does. If D_BAYERN is not stored, for example, ID 3 still matches through its
// standardID. A region that matches none gets the standard set.
bool tuRegionFeiertage::ErmittleFeiertageRegion(int teil, int sprache, int jahr, int idRegion)
{
    int satz = 1;
    for (const TStandardRegion &r : StandardRegionen)
        if (GetRegionID(sprache, r.standardID, QString::fromLatin1(r.code)) == idRegion) {
            satz = r.selektor;
            break;
        }
    return Feiertage(satz, teil, sprache, jahr, idRegion);
}

// Generates the holidays for all standard regions of the group, for the year of Rec.Datum if it is
// set, otherwise for the current year and the two before it; in 2024 these are 2022, 2023 and
// 2024.
bool tuRegionFeiertage::ErmittleFeiertage(int sprache)
{
    // The years are collected before any holiday is created, because LegeFeiertagAn reinitialises
    // Rec and the date in it would be lost.
    QList<int> jahre;
    if (Rec.Datum != 0) {
        jahre << YearOfDate(Rec.Datum);
    } else {
        const int jetzt = AktuellesJahr();
        jahre << jetzt - 2 << jetzt - 1 << jetzt;
    }
    bool ok = true;
    for (const int jahr : jahre) {
        for (const TStandardRegion &r : StandardRegionen)
            if (r.gruppe == Regionsgruppe)
                ok = Feiertage(r.selektor, 0, sprache, jahr,
                               GetRegionID(sprache, r.standardID, QString::fromLatin1(r.code))) &&
                     ok;
        // Leaves a dated mark per year in the settings, with a key such as UPDATE_FEIERTAGE_2024
        // under tenant 0. A failure to save it makes the overall result false.
        tuEinstellungen einstellungen(GetConnection());
        einstellungen.InitSatz();
        einstellungen.Rec.Mandant = 0;
        einstellungen.Rec.Schluessel = QStringLiteral("UPDATE_FEIERTAGE_%1").arg(jahr);
        einstellungen.Rec.Wert_Datum = Now();
        einstellungen.SaveSatz();
        ok = einstellungen.GetFehlercode() == 0 && ok;
    }
    return ok;
}

// Takes region and year from Rec, so both must be set first. Rows match on Jahr, which
// LegeFeiertagAn fills from the date for movable holidays and not for fixed ones.
bool tuRegionFeiertage::LoescheJahr()
{
    auto q = NeueQuery(
        *this, QStringLiteral(
                   "Delete from REGIONFEIERTAGE Where ID_Region = :ID_Region and Jahr = :Jahr"));
    q->ParamByName(QStringLiteral("ID_Region")).SetAsInteger(Rec.ID_Region);
    q->ParamByName(QStringLiteral("Jahr")).SetAsInteger(Rec.Jahr);
    return q->ExecSQL();
}

// Expects the region in Rec.ID_Region. A failed query gives false, so an error does not look like
// a region without holidays.
bool tuRegionFeiertage::RegionOhneFeiertage()
{
    auto q = NeueQuery(
        *this, QStringLiteral(
                   "Select count(*) Anzahl from REGIONFEIERTAGE Where ID_Region = :ID_Region "));
    q->ParamByName(QStringLiteral("ID_Region")).SetAsInteger(Rec.ID_Region);
    return q->Open() && !q->Eof() && q->FieldByName(QStringLiteral("Anzahl")).AsInteger() == 0;
}
