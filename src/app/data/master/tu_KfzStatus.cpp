#include "tu_KfzStatus.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

struct TStatus
{
    const char *kuerzel, *bez, *an, *aus;
};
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
    return UpperStr(TranslateText(deutsch)).left(10).trimmed();
}

} // namespace

tuKfzStatusTexte::tuKfzStatusTexte(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

bool tuKfzStatusTexte::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    SchreibeStandardStatus(0, GetLanguageNumber());
    return true;
}

const Columns<TRecKfzStatusTexte> &tuKfzStatusTexte::columns() const
{
    using R = TRecKfzStatusTexte;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("Sprachcode", &R::Sprachcode),    C::text("Kuerzel", &R::Kuerzel, 10),
        C::text("StatusBez", &R::StatusBez, 30),     C::text("StatusAn", &R::StatusAn, 15),
        C::text("StatusAus", &R::StatusAus, 15),     C::integer("ColorAn", &R::ColorAn),
        C::integer("ColorAus", &R::ColorAus),        C::integer("KZStatus1", &R::KZStatus1),
        C::integer("KZStatus2", &R::KZStatus2),      C::integer("KZStatus3", &R::KZStatus3),
        C::integer("KZStatus4", &R::KZStatus4),      C::integer("KZStatus5", &R::KZStatus5),
        C::integer("KZAktiv", &R::KZAktiv),          C::dateTime("ErfDatum", &R::ErfDatum),
        C::dateTime("UpdDatum", &R::UpdDatum),       C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

void tuKfzStatusTexte::InitSatz()
{
    ID = 0;
    Rec = TRecKfzStatusTexte();
    Rec.ErfDatum = Rec.UpdDatum = Now();
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("HVB");
}

void tuKfzStatusTexte::ClearSatz()
{
    ID = 0;
    Rec.KZStatus1 = Rec.KZStatus2 = Rec.KZStatus3 = Rec.KZStatus4 = Rec.KZStatus5 = 0;
}

int tuKfzStatusTexte::FindeStatustext(int sprache, const QString &kuerzelDeutsch,
                                      const QString &bezDeutsch)
{
    return FindID(
        {QStringLiteral("Sprachcode"), QStringLiteral("Kuerzel"), QStringLiteral("StatusBez")},
        {sprache, KuerzelText(kuerzelDeutsch), ParamString(TranslateText(bezDeutsch), 30)});
}

void tuKfzStatusTexte::setTexts(int selektor, int sprache)
{
    const TStatus &s = Standardstatus[selektor - 1];
    Rec.Sprachcode = sprache;
    Rec.Kuerzel = KuerzelText(QString::fromUtf8(s.kuerzel));
    Rec.StatusBez = TranslateText(QString::fromUtf8(s.bez));
    Rec.StatusAn = UpperStr(TranslateText(QString::fromUtf8(s.an)));
    Rec.StatusAus = UpperStr(TranslateText(QString::fromUtf8(s.aus)));
}

void tuKfzStatusTexte::SchreibeStandardStatus(int selektor, int sprache)
{
    for (int k = 1; k <= 7; ++k) {
        if (selektor != 0 && selektor != k)
            continue;
        InitSatz();
        setTexts(k, sprache);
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
        if (ID > 0)
            ReadSatz();
        if (ID <= 0 || GetFehlercode() != 0) {
            SchreibeStandardStatus(k, sprache);
        } else {
            setTexts(k, sprache);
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

const Columns<TRecKfzStatusRef> &tuKfzStatusRef::columns() const
{
    using R = TRecKfzStatusRef;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("Satzart", &R::Satzart),
        C::integer("ID_KfzStatus", &R::ID_KfzStatus),
        C::integer("ID_Stammsatz", &R::ID_Stammsatz),
        C::integer("StatusNr", &R::StatusNr),
        C::integer("Typ", &R::Typ),
        C::integer("Liter", &R::Liter),
        C::integer("KZStatus1", &R::KZStatus1),
        C::integer("KZStatus2", &R::KZStatus2),
        C::integer("KZStatus3", &R::KZStatus3),
        C::integer("KZStatus4", &R::KZStatus4),
        C::integer("KZStatus5", &R::KZStatus5),
        C::integer("KZAktiv", &R::KZAktiv),
    };
    return spalten;
}

void tuKfzStatusRef::InitSatz()
{
    ID = 0;
    Rec = TRecKfzStatusRef();
    Rec.ID_KfzStatus = -1;
    Rec.ID_Stammsatz = -1;
}

QStringList tuKfzStatusTexte::StatusTexteFahrzeug(int mandant, int regLand, const QString &regNr)
{
    THvbQuery q;
    q.SetConnection(GetConnection());
    // Table names in capitals: MariaDB on Linux tells them apart by case.
    q.SetSQL(QStringLiteral(
        "Select T.StatusBez, T.StatusAn, T.StatusAus, R.StatusNr, T.ColorAn, T.ColorAus "
        "from KFZSTATUSTEXTE T, KFZSTATUSREF R, FAHRZEUGE F "
        "Where T.ID = R.ID_KfzStatus and R.ID_Stammsatz = F.ID and T.KZAktiv = 1 "
        "and R.Satzart = :Satzart and F.Mandant = :Mandant and F.RegLand = :RegLand "
        "and F.RegNr = :RegNr Order By R.StatusNr"));
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("RegLand")).SetAsInteger(regLand);
    q.ParamByName(QStringLiteral("RegNr")).SetAsString(regNr.trimmed());
    QStringList zeilen;
    if (!q.Open())
        return zeilen;
    for (; !q.Eof(); q.Next()) {
        zeilen << QStringList{q.FieldByName(QStringLiteral("StatusNr")).AsString(),
                              q.FieldByName(QStringLiteral("StatusBez")).AsString(),
                              q.FieldByName(QStringLiteral("StatusAn")).AsString(),
                              q.FieldByName(QStringLiteral("StatusAus")).AsString(),
                              q.FieldByName(QStringLiteral("ColorAn")).AsString(),
                              q.FieldByName(QStringLiteral("ColorAus")).AsString()}
                      .join(QLatin1Char(';'));
    }
    q.Close();
    return zeilen;
}

void tuKfzStatusRef::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.ID = ID;
}

bool tuKfzStatusRef::LeseStatusRef()
{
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
    const TRecKfzStatusRef neu = Rec;
    const bool found = LeseStatusRef();
    const int id = ID;
    Rec = neu;
    if (found) {
        ID = id;
        Rec.ID = id;
        UpdateSatz();
    } else {
        ID = 0;
        InsertSatz();
        Rec.ID = ID;
    }
    return GetFehlercode() == 0;
}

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
