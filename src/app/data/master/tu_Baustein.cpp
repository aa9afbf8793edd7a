/*
 * Stores text modules as one BAUSTEIN row plus numbered line pieces in BAUSTEINTEXTE, and fills
 * them with translated standard texts. Saving writes the row first; the After hooks then replace
 * its lines within the same transaction. Reading fills the record and then loads the lines for the
 * ID just read. Standard modules are found again by area, language and translated short name.
 */
#include "tu_Baustein.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

// Both the short name and the lines are German source texts that go through TranslateText before
// they are stored or searched for.
struct TStandardBaustein
{
    const char *kuerzel;
    std::initializer_list<const char *> zeilen;
};

const char *const Nachsatz2 = "Wir weisen den Fahrer zusätzlich darauf hin, daß er im "
                              "Wiederholungsfall mit arbeitsrechtlichen Schritten, bis hin zur "
                              "fristlosen Kündigung seines Arbeitsvertrages rechnen muß.";

// The index is the module's Bereich, 0 to 6, and UebersetzteZeilen treats 6 specially, so the
// order must stay. The loops over the areas run to a literal 7 and have to change together with
// the array size.
const TStandardBaustein Standard[7] = {
    {"Titel", {"Fahrerinformation über Verstöße gegen die VO(EG) 561/2006"}},
    {"Einleitungssatz",
     {"Folgende Verstöße gegen die gesetzlich festgelegten EU-Lenk- und Ruhezeitverordnung VO(EG) "
      "561/2006 wurden in dem oben "
      "genannten Zeitraum festgestellt:"}},
    {"Nachsatz",
     {"Der Fahrer wurde hiermit über die Verstöße belehrt und vom Unternehmen aufgefordert, in "
      "Zukunft die gesetzlichen Lenk- und "
      "Ruhezeiten einzuhalten.",
      "Durch seine Unterschrift bestätigt der Fahrer, dass er über die Verstöße belehrt wurde und "
      "diese zur Kenntnis genommen hat."}},
    {"Ort/Datum", {"Ort/Datum"}},
    {"Unterschrift", {"Unterschrift/Fahrer"}},
    {"Nachsatz 2", {Nachsatz2}},
    {"Unterschrift 2", {"Unterschrift/Fahrer"}},
};

// Indexes the table unchecked, so bereich must lie between 0 and 6.
QStringList UebersetzteZeilen(int bereich, bool aktualisierung)
{
    QStringList zeilen;
    for (const char *z : Standard[bereich].zeilen)
        zeilen << TranslateText(QString::fromUtf8(z));
    // The refresh names the second signature the dispatcher's.
    if (aktualisierung && bereich == 6)
        zeilen = QStringList{TranslateText(QStringLiteral("Unterschrift/Disponent"))};
    return zeilen;
}

// The list is built on the first call and then shared, which lets columns() return a reference.
// The width of 100 is also the limit in Stuecke, so binding does not shorten a piece further.
const Columns<TRecBausteinTexte> &TextSpalten()
{
    using R = TRecBausteinTexte;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("ID_Baustein", &R::ID_Baustein),
        C::integer("LfdNr", &R::LfdNr),
        C::text("Text", &R::Text, 100),
    };
    return spalten;
}

// Kuerzel is cut to 20 characters on binding, so searches by it must cut their text to the same
// 20.
const Columns<TRecBaustein> &BausteinSpalten()
{
    using R = TRecBaustein;
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("Bereich", &R::Bereich),         C::integer("Sprachcode", &R::Sprachcode),
        C::text("Kuerzel", &R::Kuerzel, 20),        C::integer("KZAktiv", &R::KZAktiv),
        C::dateTime("ErfDatum", &R::ErfDatum),      C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 8), C::text("UpdBenutzer", &R::UpdBenutzer, 8),
    };
    return spalten;
}

// Gives an empty text for a table that the catalogue does not hold.
QString CreateAusSchema(const QString &name)
{
    const TRecTabellen *t = findTable(name);
    return t ? t->CreateSQL : QString();
}

} // namespace

tuBausteinTexte::tuBausteinTexte(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuBausteinTexte::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

const Columns<TRecBausteinTexte> &tuBausteinTexte::columns() const
{
    return TextSpalten();
}

// ---------------------------------------------------------------------------------------------
tuBaustein::tuBaustein(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuBaustein::~tuBaustein() = default;

const Columns<TRecBaustein> &tuBaustein::columns() const
{
    return BausteinSpalten();
}

QString tuBaustein::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

// Once the table exists, selector 0 writes the seven standard modules for the program's language
// number. The result tells only whether the table was created, not whether these inserts worked.
bool tuBaustein::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    SchreibeStandardBausteine(0, GetLanguageNumber());
    return true;
}

void tuBaustein::InitSatz()
{
    // The lines live outside Rec, so resetting the record does not reach them; left uncleared,
    // they would be stored with the next module inserted.
    ColumnTable::InitSatz();
    Zeilen.clear();
}

void tuBaustein::GetSatz(THvbQuery &q)
{
    // This call must come first because it sets ID, the key by which LeseZeilen finds the lines.
    ColumnTable::GetSatz(q);
    LeseZeilen();
}

// Created on first use with the connection held at that moment, so the connection must be set
// before the first line is written.
tuBausteinTexte &tuBaustein::Texte()
{
    if (!m_texte)
        m_texte = std::make_unique<tuBausteinTexte>(GetConnection());
    return *m_texte;
}

void tuBaustein::InsertSatz()
{
    // The insert can change ID; after a rollback no row has the new value, so the earlier one is
    // put back.
    const int before = ID;
    bool rolledBack = false;
    if (!runInAutoTransaction([this] { TuAbsFBasis::InsertSatz(); }, &rolledBack) && rolledBack)
        ID = before; // the row and its lines were rolled back together
}

void tuBaustein::UpdateSatz()
{
    runInAutoTransaction([this] { TuAbsFBasis::UpdateSatz(); });
}

void tuBaustein::DeleteSatz()
{
    runInAutoTransaction([this] { TuAbsFBasis::DeleteSatz(); });
}

// Deletes the stored lines and inserts the current ones, so a shortened text leaves no old pieces
// behind. It does nothing when the row itself failed.
void tuBaustein::ZeilenSchreibenNachErfolg()
{
    if (GetFehlercode() != 0)
        return;
    // The inserts are skipped when the delete failed. Both helpers leave the error text
    // themselves, so only the code is set here.
    if (!LoescheZeilen() || !SchreibeZeilen())
        SetFehlercode(TuFehler::SQLFehler);
}

void tuBaustein::AfterInsert()
{
    ZeilenSchreibenNachErfolg();
}

void tuBaustein::AfterUpdate()
{
    ZeilenSchreibenNachErfolg();
}

void tuBaustein::AfterDelete()
{
    if (LoescheZeilenBeimLoeschen && !LoescheZeilen())
        SetFehlercode(TuFehler::SQLFehler);
}

// Each stored piece becomes an entry of its own: a line of 250 characters without blanks was cut
// into 80, 80 and 90 and comes back as three entries.
void tuBaustein::LeseZeilen()
{
    Zeilen.clear();
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral(
        "Select * from BAUSTEINTEXTE Where ID_Baustein = :ID_Baustein Order By LfdNr "));
    q.ParamByName(QStringLiteral("ID_Baustein")).SetAsInteger(ID);
    if (!q.Open())
        return;
    for (; !q.Eof(); q.Next())
        Zeilen << GetFeldString(q, QStringLiteral("Text"), false);
}

bool tuBaustein::LoescheZeilen()
{
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("Delete from BAUSTEINTEXTE Where ID_Baustein = :ID_Baustein "));
    q.ParamByName(QStringLiteral("ID_Baustein")).SetAsInteger(ID);
    if (!q.ExecSQL()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    return true;
}

// A text of up to 100 characters stays whole. A longer one is cut at 100 if character 100 or 101
// is a blank, else after the last blank among characters 99 to 81, else at 80. With 150 characters
// and one blank at 90, the pieces have 90 and 60 characters; without a blank, 80 and 70.
QStringList tuBaustein::Stuecke(const QString &zeile)
{
    QStringList result;
    QString rest = zeile;
    while (!IsEmptyStr(rest)) {
        if (rest.size() <= 100) {
            result << rest;
            break;
        }
        int cut = 0; // characters in the piece
        // At least 101 characters are left here, so index 100 exists.
        if (rest.at(99) == QLatin1Char(' ') || rest.at(100) == QLatin1Char(' ')) {
            cut = 100;
        } else {
            for (int pos = 99; pos >= 81; --pos) // 1-based positions 99..81
                if (rest.at(pos - 1) == QLatin1Char(' ')) {
                    cut = pos;
                    break;
                }
            if (cut == 0)
                cut = 80;
        }
        result << rest.left(cut);
        rest = rest.mid(cut);
    }
    return result;
}

bool tuBaustein::SchreibeZeilen()
{
    tuBausteinTexte &t = Texte();
    // Counts on across the lines, so LfdNr alone restores the order when reading.
    int lfdNr = 0;
    for (const QString &zeile : std::as_const(Zeilen)) {
        // Empty lines use no number and are not stored, so they are gone after the next read.
        if (IsEmptyStr(zeile))
            continue;
        for (const QString &stueck : Stuecke(zeile)) {
            t.InitSatz();
            t.Rec.ID_Baustein = ID;
            t.Rec.LfdNr = ++lfdNr;
            t.Rec.Text = stueck;
            t.InsertSatz();
            if (t.GetFehlercode() != 0) {
                // Callers ask the module for the error, so the text is taken over from the helper
                // object.
                SetFehlertext(t.GetFehlertext());
                return false;
            }
        }
    }
    return true;
}

bool tuBaustein::OpenBereich(int bereich, int sprache)
{
    // Cleared before the search, so a caller that gets false holds an empty module and not the
    // previous one.
    InitSatz();
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("Select * from BAUSTEIN Where Bereich = :Bereich and Sprachcode = "
                            ":Sprachcode and KZAktiv=1 Order By Kuerzel "));
    q.ParamByName(QStringLiteral("Bereich")).SetAsInteger(bereich);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    if (!q.Open() || q.Eof())
        return false;
    GetSatz(q);
    return true;
}

// The search text is translated and cut to 20 characters like the stored value. Unlike
// OpenBereich, this also finds modules that are not active.
int tuBaustein::FindeBaustein(int bereich, int sprache, const QString &kuerzelDeutsch)
{
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("Select ID from BAUSTEIN Where Bereich = :Bereich and Sprachcode = "
                            ":Sprachcode and Kuerzel = :Kuerzel "));
    q.ParamByName(QStringLiteral("Bereich")).SetAsInteger(bereich);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    q.ParamByName(QStringLiteral("Kuerzel"))
        .SetAsString(ParamString(TranslateText(kuerzelDeutsch), 20));
    if (!q.Open() || q.Eof())
        return 0;
    return q.FieldByName(QStringLiteral("ID")).AsInteger();
}

// Selector 0 stands for all areas and 1 to 7 for a single one, shifted by one: 7 means Bereich 6.
// Modules that exist already are left as they are.
void tuBaustein::SchreibeStandardBausteine(int selektor, int sprache)
{
    for (int bereich = 0; bereich < 7; ++bereich) {
        if (selektor != 0 && selektor != bereich + 1)
            continue;
        InitSatz();
        Rec.Bereich = bereich;
        Rec.Sprachcode = sprache;
        Rec.Kuerzel = TranslateText(QString::fromUtf8(Standard[bereich].kuerzel));
        if (FindID({QStringLiteral("Bereich"), QStringLiteral("Sprachcode"),
                    QStringLiteral("Kuerzel")},
                   {bereich, sprache, ParamString(Rec.Kuerzel, 20)}) > 0)
            continue;
        Rec.KZAktiv = 1;
        Zeilen = UebersetzteZeilen(bereich, false);
        Rec.ErfDatum = Now();
        Rec.ErfBenutzer = QStringLiteral("HVB");
        InsertSatz();
    }
}

void tuBaustein::AktualisiereBausteine(int sprache)
{
    for (int bereich = 0; bereich < 7; ++bereich) {
        InitSatz();
        ID = FindeBaustein(bereich, sprache, QString::fromUtf8(Standard[bereich].kuerzel));
        // Loads the stored row, so the fields not set below, such as KZAktiv and ErfDatum, keep
        // their values in the update.
        if (ID > 0)
            ReadSatz();
        if (ID <= 0 || GetFehlercode() != 0) {
            // Adding one turns the area into its selector; a plain 0 would mean all areas.
            SchreibeStandardBausteine(bereich + 1, sprache);
            continue;
        }
        Rec.Bereich = bereich;
        Rec.Sprachcode = sprache;
        Rec.Kuerzel = TranslateText(QString::fromUtf8(Standard[bereich].kuerzel));
        Zeilen = UebersetzteZeilen(bereich, true);
        Rec.UpdDatum = Now();
        Rec.UpdBenutzer = QStringLiteral("HVB");
        UpdateSatz();
    }
}
