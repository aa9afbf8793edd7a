/*
 * Keeps two tables: KFZSTATUSTEXTE with the wording of vehicle statuses per language, and
 * KFZSTATUSREF with rows that tie such a status to an ID_Stammsatz and a status number. Both
 * classes work on one current record, ID plus Rec: InitSatz resets it, GetSatz fills it from a
 * query row and SetSatz binds it to the statements of GetUpdateSQL and GetInsertSQL. The text
 * class writes seven default statuses when its table is created and can later refresh them from
 * the same built-in list. The reference class finds rows by key fields in Rec, so callers fill
 * those before reading, saving or deleting.
 */
#include "tu_KfzStatus.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

// German source texts of one default status; they pass through TranslateText before they reach a
// record.
struct TStatus
{
    const char *kuerzel, *bez, *an, *aus;
};
// Selectors count from 1, so selector 3 is the entry at index 2, "ROLL OFFEN". The loops below run
// to a fixed 7 and must change together with this array.
const TStatus Standardstatus[7] = {
    {"HEBE OFFEN", "Hebebühne offen", "Offen", "Geschlossen"},
    {"HEBE A/Z", "Hebebühne auf/zu", "Offen", "Geschlossen"},
    {"ROLL OFFEN", "Rolltor offen", "Offen", "Geschlossen"},
    {"ROLL ANH O", "Rolltor Anhänger offen", "Offen", "Geschlossen"},
    {"ROLL FZG O", "Rolltor Fahrzeug offen", "Offen", "Geschlossen"},
    {"BLAULICHT", "Blaulicht", "An", "Aus"},
    {"SIRENE", "Sirene", "An", "Aus"},
};

QString KuerzelText(const QString &deutsch)
{
    // Translated first and cut afterwards, because a translation can be longer than 10 characters.
    // Trimming comes last so that a cut just behind a word leaves no blank: "ROLL GATE OPEN" is
    // cut to "ROLL GATE " and ends as "ROLL GATE".
    return UpperStr(TranslateText(deutsch)).left(10).trimmed();
}

} // namespace

tuKfzStatusTexte::tuKfzStatusTexte(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuKfzStatusTexte::GetUpdateSQL()
{
    return QStringLiteral("UPDATE KFZSTATUSTEXTE Set Sprachcode = :Sprachcode, Kuerzel = :Kuerzel, "
                          "StatusBez = :StatusBez, StatusAn = :StatusAn,"
                          " StatusAus = :StatusAus, ColorAn = :ColorAn, ColorAus = :ColorAus, "
                          "KZStatus1 = :KZStatus1, KZStatus2 = :KZStatus2,"
                          " KZStatus3 = :KZStatus3, KZStatus4 = :KZStatus4, KZStatus5 = "
                          ":KZStatus5, KZAktiv = :KZAktiv, ErfDatum = :ErfDatum,"
                          " UpdDatum = :UpdDatum, ErfBenutzer = :ErfBenutzer, UpdBenutzer = "
                          ":UpdBenutzer where ID = :ID ");
}

QString tuKfzStatusTexte::GetInsertSQL()
{
    return QStringLiteral(
        "INSERT INTO KFZSTATUSTEXTE ( ID, Sprachcode, Kuerzel, StatusBez, StatusAn, StatusAus, "
        "ColorAn, ColorAus, KZStatus1,"
        " KZStatus2, KZStatus3, KZStatus4, KZStatus5, KZAktiv, ErfDatum, UpdDatum, ErfBenutzer, "
        "UpdBenutzer ) values ( :ID,"
        " :Sprachcode, :Kuerzel, :StatusBez, :StatusAn, :StatusAus, :ColorAn, :ColorAus, "
        ":KZStatus1, :KZStatus2, :KZStatus3,"
        " :KZStatus4, :KZStatus5, :KZAktiv, :ErfDatum, :UpdDatum, :ErfBenutzer, :UpdBenutzer ) ");
}

// The default rows go in only once the base class reports the table as created. Selector 0 asks
// for all seven, under the language number in force at that moment.
bool tuKfzStatusTexte::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    SchreibeStandardStatus(0, GetLanguageNumber());
    return true;
}

void tuKfzStatusTexte::InitSatz()
{
    ID = 0;
    Rec = TRecKfzStatusTexte();
    Rec.ErfDatum = Rec.UpdDatum = Now();
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("HVB");
}

// Does less than InitSatz: only ID and the five KZStatus fields go to 0, while texts, colours,
// KZAktiv, dates and users stay in Rec.
void tuKfzStatusTexte::ClearSatz()
{
    ID = 0;
    Rec.KZStatus1 = Rec.KZStatus2 = Rec.KZStatus3 = Rec.KZStatus4 = Rec.KZStatus5 = 0;
}

void tuKfzStatusTexte::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.Sprachcode = GetFeldInteger(q, QStringLiteral("Sprachcode"));
    Rec.Kuerzel = GetFeldString(q, QStringLiteral("Kuerzel"));
    Rec.StatusBez = GetFeldString(q, QStringLiteral("StatusBez"));
    Rec.StatusAn = GetFeldString(q, QStringLiteral("StatusAn"));
    Rec.StatusAus = GetFeldString(q, QStringLiteral("StatusAus"));
    Rec.ColorAn = GetFeldInteger(q, QStringLiteral("ColorAn"));
    Rec.ColorAus = GetFeldInteger(q, QStringLiteral("ColorAus"));
    Rec.KZStatus1 = GetFeldInteger(q, QStringLiteral("KZStatus1"));
    Rec.KZStatus2 = GetFeldInteger(q, QStringLiteral("KZStatus2"));
    Rec.KZStatus3 = GetFeldInteger(q, QStringLiteral("KZStatus3"));
    Rec.KZStatus4 = GetFeldInteger(q, QStringLiteral("KZStatus4"));
    Rec.KZStatus5 = GetFeldInteger(q, QStringLiteral("KZStatus5"));
    Rec.KZAktiv = GetFeldInteger(q, QStringLiteral("KZAktiv"));
    Rec.ErfDatum = GetFeldDatum(q, QStringLiteral("ErfDatum"));
    Rec.UpdDatum = GetFeldDatum(q, QStringLiteral("UpdDatum"));
    Rec.ErfBenutzer = GetFeldString(q, QStringLiteral("ErfBenutzer"));
    Rec.UpdBenutzer = GetFeldString(q, QStringLiteral("UpdBenutzer"));
}

// Binds each parameter of both statements except :ID, which has to be supplied outside this
// method. A new column needs an entry here, in GetSatz and in both SQL texts.
void tuKfzStatusTexte::SetSatz(THvbQuery &q)
{
    auto i = [&](const char *n, int v) { q.ParamByName(QLatin1String(n)).SetAsInteger(v); };
    auto s = [&](const char *n, const QString &v, int len) {
        q.ParamByName(QLatin1String(n)).SetAsString(ParamString(v, len));
    };
    i("Sprachcode", Rec.Sprachcode);
    s("Kuerzel", Rec.Kuerzel, 10);
    s("StatusBez", Rec.StatusBez, 30);
    s("StatusAn", Rec.StatusAn, 15);
    s("StatusAus", Rec.StatusAus, 15);
    i("ColorAn", Rec.ColorAn);
    i("ColorAus", Rec.ColorAus);
    i("KZStatus1", Rec.KZStatus1);
    i("KZStatus2", Rec.KZStatus2);
    i("KZStatus3", Rec.KZStatus3);
    i("KZStatus4", Rec.KZStatus4);
    i("KZStatus5", Rec.KZStatus5);
    i("KZAktiv", Rec.KZAktiv);
    q.ParamByName(QStringLiteral("ErfDatum")).SetAsDateTime(Rec.ErfDatum);
    q.ParamByName(QStringLiteral("UpdDatum")).SetAsDateTime(Rec.UpdDatum);
    s("ErfBenutzer", Rec.ErfBenutzer, 10);
    s("UpdBenutzer", Rec.UpdBenutzer, 10);
    SetFehlercode(0);
}

// The search values are built the same way as the saved ones: the short code through KuerzelText,
// the description through ParamString with length 30. If one side changed alone, existing rows
// would no longer be found and AktualisiereStatus would insert them again. sprache only selects on
// the Sprachcode column; TranslateText is not told the language.
int tuKfzStatusTexte::FindeStatustext(int sprache, const QString &kuerzelDeutsch,
                                      const QString &bezDeutsch)
{
    return FindID(
        {QStringLiteral("Sprachcode"), QStringLiteral("Kuerzel"), QStringLiteral("StatusBez")},
        {sprache, KuerzelText(kuerzelDeutsch), ParamString(TranslateText(bezDeutsch), 30)});
}

// Overwrites only the language and the four texts, so colours, flags and dates already in Rec
// survive. selektor must lie between 1 and 7, since it indexes the array directly.
void tuKfzStatusTexte::SetzeTexte(int selektor, int sprache)
{
    const TStatus &s = Standardstatus[selektor - 1];
    Rec.Sprachcode = sprache;
    Rec.Kuerzel = KuerzelText(QString::fromUtf8(s.kuerzel));
    Rec.StatusBez = TranslateText(QString::fromUtf8(s.bez));
    // The on and off texts are kept in capitals, unlike the description: an untranslated "Offen"
    // becomes "OFFEN".
    Rec.StatusAn = UpperStr(TranslateText(QString::fromUtf8(s.an)));
    Rec.StatusAus = UpperStr(TranslateText(QString::fromUtf8(s.aus)));
}

// selektor 0 writes all seven statuses, 1 to 7 just that one, and any other value none.
void tuKfzStatusTexte::SchreibeStandardStatus(int selektor, int sprache)
{
    for (int k = 1; k <= 7; ++k) {
        if (selektor != 0 && selektor != k)
            continue;
        // Each pass starts from a blank record; otherwise the ID and values of the previous row
        // would still be in place for the next insert.
        InitSatz();
        SetzeTexte(k, sprache);
        Rec.KZAktiv = 1;
        InsertSatz();
    }
}

void tuKfzStatusTexte::AktualisiereStatus(int sprache)
{
    for (int k = 1; k <= 7; ++k) {
        const TStatus &s = Standardstatus[k - 1];
        InitSatz();
        ID = FindeStatustext(sprache, QString::fromUtf8(s.kuerzel), QString::fromUtf8(s.bez));
        // The whole row has to be loaded before the update, because GetUpdateSQL sets the colours
        // and flags too. Without the read, they would be replaced by the defaults from InitSatz.
        if (ID > 0)
            ReadSatz();
        if (ID <= 0 || GetFehlercode() != 0) {
            SchreibeStandardStatus(k, sprache);
        } else {
            SetzeTexte(k, sprache);
            // Only the update stamp moves; ErfDatum keeps the value just read.
            Rec.UpdDatum = Now();
            UpdateSatz();
        }
    }
}

// ---------------------------------------------------------------------------------------------
tuKfzStatusRef::tuKfzStatusRef(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuKfzStatusRef::~tuKfzStatusRef() = default;

namespace {
// This list drives both SQL texts and the binding. GetSatz and SetSatz pair it with their own
// arrays by position, so a new or moved column must take the same place in all three.
const char *const RefSpalten[] = {"Satzart",   "ID_KfzStatus", "ID_Stammsatz", "StatusNr",
                                  "Typ",       "Liter",        "KZStatus1",    "KZStatus2",
                                  "KZStatus3", "KZStatus4",    "KZStatus5",    "KZAktiv"};
}

QString tuKfzStatusRef::GetUpdateSQL()
{
    QStringList sets;
    // Both %1 in the pattern are replaced by the same name, giving for instance "Typ = :Typ".
    for (const char *c : RefSpalten)
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    return QStringLiteral("UPDATE KFZSTATUSREF Set ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" where ID = :ID ");
}

QString tuKfzStatusRef::GetInsertSQL()
{
    QStringList cols{QStringLiteral("ID")}, params{QStringLiteral(":ID")};
    for (const char *c : RefSpalten) {
        cols << QLatin1String(c);
        params << QLatin1Char(':') + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO KFZSTATUSREF ( ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" ) values ( ") + params.join(QStringLiteral(", ")) +
           QStringLiteral(" ) ");
}

// The two references start at -1, not 0. LeseStatusRef sets ID_KfzStatus to 0 when it finds no
// row, so a blank record and a missed lookup can be told apart.
void tuKfzStatusRef::InitSatz()
{
    ID = 0;
    Rec = TRecKfzStatusRef();
    Rec.ID_KfzStatus = -1;
    Rec.ID_Stammsatz = -1;
}

void tuKfzStatusRef::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.ID = ID;
    int *felder[] = {&Rec.Satzart,   &Rec.ID_KfzStatus, &Rec.ID_Stammsatz, &Rec.StatusNr,
                     &Rec.Typ,       &Rec.Liter,        &Rec.KZStatus1,    &Rec.KZStatus2,
                     &Rec.KZStatus3, &Rec.KZStatus4,    &Rec.KZStatus5,    &Rec.KZAktiv};
    for (std::size_t k = 0; k < std::size(RefSpalten); ++k)
        *felder[k] = GetFeldInteger(q, QLatin1String(RefSpalten[k]));
}

void tuKfzStatusRef::SetSatz(THvbQuery &q)
{
    const int werte[] = {Rec.Satzart,   Rec.ID_KfzStatus, Rec.ID_Stammsatz, Rec.StatusNr,
                         Rec.Typ,       Rec.Liter,        Rec.KZStatus1,    Rec.KZStatus2,
                         Rec.KZStatus3, Rec.KZStatus4,    Rec.KZStatus5,    Rec.KZAktiv};
    for (std::size_t k = 0; k < std::size(RefSpalten); ++k)
        q.ParamByName(QLatin1String(RefSpalten[k])).SetAsInteger(werte[k]);
    // Also clears the -12 that a missed LeseStatusRef leaves behind.
    SetFehlercode(0);
}

// Looks up Satzart, ID_Stammsatz and StatusNr from Rec and takes the first row. A hit replaces the
// record through GetSatz. A miss zeroes only ID_KfzStatus and Typ, while ID and the other fields
// keep what they held. False also stands for an Open that failed.
bool tuKfzStatusRef::LeseStatusRef()
{
    // The statement is built on first use and kept, so later calls only bind new values.
    if (!m_lese) {
        m_lese = std::make_unique<THvbQuery>();
        m_lese->SetConnection(GetConnection());
        m_lese->SetSQL(QStringLiteral("Select * FROM KFZSTATUSREF WHERE Satzart = :Satzart and "
                                      "ID_Stammsatz = :ID_Stammsatz and StatusNr = :StatusNr "));
    }
    THvbQuery &q = *m_lese;
    q.Close();
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(Rec.Satzart);
    q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(Rec.ID_Stammsatz);
    q.ParamByName(QStringLiteral("StatusNr")).SetAsInteger(Rec.StatusNr);
    const bool found = q.Open() && !q.Eof();
    if (found) {
        SetFehlercode(0);
        GetSatz(q);
    } else {
        SetFehlercode(-12);
        Rec.ID_KfzStatus = 0;
        Rec.Typ = 0;
    }
    q.Close();
    return found;
}

bool tuKfzStatusRef::SpeichereStatusRef()
{
    // The lookup changes Rec either way, so the values to be saved are set aside first and put
    // back afterwards. Only the ID of the found row is taken from it.
    const TRecKfzStatusRef neu = Rec;
    const bool found = LeseStatusRef();
    const int id = ID;
    Rec = neu;
    if (found) {
        ID = id;
        Rec.ID = id;
        UpdateSatz();
    } else {
        // A missed lookup leaves ID as it was, so it is reset here and cannot carry an earlier
        // record's key into the insert.
        ID = 0;
        InsertSatz();
        Rec.ID = ID;
    }
    return GetFehlercode() == 0;
}

// StatusNr is not part of the condition: one call removes the rows of all status numbers for the
// given Satzart and ID_Stammsatz.
bool tuKfzStatusRef::LoescheStatusRefs()
{
    if (!m_loesche) {
        m_loesche = std::make_unique<THvbQuery>();
        m_loesche->SetConnection(GetConnection());
        m_loesche->SetSQL(QStringLiteral(
            "DELETE FROM KFZSTATUSREF WHERE Satzart = :Satzart and ID_Stammsatz = :ID_Stammsatz "));
    }
    m_loesche->ParamByName(QStringLiteral("Satzart")).SetAsInteger(Rec.Satzart);
    m_loesche->ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(Rec.ID_Stammsatz);
    if (!m_loesche->ExecSQL()) {
        SetFehlertext(m_loesche->LastErrorText());
        SetFehlercode(TuFehler::SQLFehler);
        return false;
    }
    return true;
}
