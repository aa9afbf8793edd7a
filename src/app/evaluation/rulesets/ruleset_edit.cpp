/*
 * Holds one rule set for editing, its head in Kopf and its parameters in Positionen, and reads,
 * checks, stores, deletes and prints it. The parameter list follows the active catalogue texts in
 * TEXTE, and a position with an ID above 0 is one that is already stored. Head and positions are
 * linked by the rule set number, so renaming has to touch both tables. The mode decides which
 * checks apply and which positions are inserted. Writing runs inside a TransactionGuard;
 * InsertSatz and UpdateSatz do not call PruefeSatz, so the caller has to do that first.
 */
#include "ruleset_edit.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

namespace {

// The literals are decoded as UTF-8 because some of them contain umlauts.
QString Meldung(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** The text of a code counted from 0 in `texte`; nullptr for a code outside. */
template <std::size_t N> const char *CodeText(const char *const (&texte)[N], int code)
{
    // With three texts, codes 0 to 2 are valid; 3 or -1 gives nullptr, which the callers turn into
    // an empty string.
    return code >= 0 && code < int(N) ? texte[code] : nullptr;
}

QString JaNein(bool ja)
{
    return TranslateText(ja ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

/** Gives the text of a failure to the caller where he asks for it; false. */
bool Fehlschlag(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
    return false;
}

/** The stored row of a position of the rule set `uaNr`. */
template <typename Position> TRecUAPosition PositionsSatz(const QString &uaNr, const Position &p)
{
    // The values are matched by position, so their order has to follow the fields of
    // TRecUAPosition.
    return {uaNr, p.ParameterNr, p.Sollwert, p.Toleranz, p.TypPruefung, p.TypToleranz, p.KZAktiv};
}

} // namespace

QString UATypText(int uaTyp)
{
    // The index is the stored code, so entries must not be reordered; 2 is also the kind
    // SetzeStandardwerte tests for.
    static const char *const texte[] = {"EG 3820/85 (bis 30.04.2007)", "AETR", "EU 561/2006"};
    const char *text = CodeText(texte, uaTyp);
    return text ? Meldung(text) : QString();
}

QString UATypKurztext(int uaTyp)
{
    static const char *const texte[] = {"3820/85", "AETR", "561/2006"};
    const char *text = CodeText(texte, uaTyp);
    return text ? QString::fromLatin1(text) : QString();
}

QString KZAZGText(int kzAZG)
{
    static const char *const texte[] = {
        "keine Arbeitszeitprüfung",
        "mit Arbeitszeitprüfung nach deutschem Arbeitszeitrecht (§ 3 ArbZG)",
        "mit Arbeitszeitprüfung nach österreichischem Arbeitszeitrecht"};
    const char *text = CodeText(texte, kzAZG);
    return text ? Meldung(text) : QString();
}

RuleSetEditLogic::RuleSetEditLogic(THvbConnection *connection) : m_connection(connection) {}

RuleSetEditLogic::~RuleSetEditLogic() = default;

// If the head cannot be read, Kopf, KopfID and the parameter list stay as they were.
bool RuleSetEditLogic::LeseSatz(int id)
{
    tuUAKopf kopf(m_connection);
    kopf.InitSatz();
    kopf.ID = id;
    kopf.ReadSatz();
    if (kopf.GetFehlercode() != 0)
        return false;
    Kopf = kopf.Rec;
    KopfID = id;
    m_gelesenUANr = Kopf.UANr;
    LadeParameter(Kopf.UANr);
    return true;
}

void RuleSetEditLogic::NeuerSatz()
{
    Kopf = TRecUAKopf{};
    KopfID = 0;
    m_gelesenUANr.clear();
    LadeParameter(QString());
}

// Rebuilds the list with one position per active catalogue text of the language. The old positions
// are destroyed first, so pointers to them become invalid and a failing query leaves the list
// empty.
void RuleSetEditLogic::LadeParameter(const QString &uaNr)
{
    Positionen.clear();
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
        "Select TextNr, Text, KZTyp, TYPPruefung, TYPToleranz from TEXTE where (Satzart = "
        ":Satzart) and (KZAktiv = 1) and (Sprachcode = :Sprachcode) order by TextNr "));
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(100);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(m_sprachcode);
    if (!q.Open())
        return;
    for (; !q.Eof(); q.Next()) {
        TUAKatalogZeile z;
        z.TextNr = q.FieldByName(QStringLiteral("TextNr")).AsInteger();
        z.Text = q.FieldByName(QStringLiteral("Text")).AsString().trimmed();
        z.KZTyp = q.FieldByName(QStringLiteral("KZTyp")).AsInteger();
        z.TYPPruefung = q.FieldByName(QStringLiteral("TYPPruefung")).AsInteger();
        z.TYPToleranz = q.FieldByName(QStringLiteral("TYPToleranz")).AsInteger();
        auto pos = std::make_unique<TObjUAPos>(uaNr, z, m_connection);
        // Rows are numbered from 1 in catalogue order.
        pos->Zeile = int(Positionen.size()) + 1;
        Positionen.push_back(std::move(pos));
    }
}

QList<int> RuleSetEditLogic::UATypen() const
{
    // The outdated kind 0 only for a rule set opened for editing, which may keep it.
    if (m_modus == Bearbeiten)
        return {2, 1, 0};
    return {2, 1};
}

// Presets the parameters that depend on the kind of rule set; the others keep their values.
// Durations are in hours: kind 2 gets a split daily rest of 3 plus 9 hours, other kinds 1 plus 8.
// Only the list in memory and Kopf change until the rule set is saved.
void RuleSetEditLogic::SetzeStandardwerte(int uaTyp, int kzAZG)
{
    const bool eu = uaTyp == 2;
    for (auto &p : Positionen) {
        switch (p->ParameterNr) {
        case 2030:
            p->Sollwert = eu ? 3 : 1;
            break;
        case 3010:
            p->Sollwert = eu ? 9 : 8;
            break;
        case 4010:
            p->Sollwert = eu ? 24 : 36;
            break;
        case 5000:
            // Outside kind 2 the weekly driving limit is switched off as well as set to 0.
            p->Sollwert = eu ? 56 : 0;
            p->KZAktiv = eu ? 1 : 0;
            break;
        case 2050:
            // 10 minutes for the Austrian working time law, otherwise 15 minutes.
            p->Sollwert = kzAZG == 2 ? 10.0 / 60.0 : 0.25;
            break;
        default:
            break;
        }
    }
    Kopf.UATyp = uaTyp;
    Kopf.KZAZG = kzAZG;
}

void RuleSetEditLogic::Kopieren()
{
    // Head and positions stay loaded; InsertPositionen needs the IDs of the source to tell which
    // parameters it had stored.
    m_modus = Kopie;
}

// Collects the messages instead of stopping at the first, so a missing number and a missing name
// are reported together. The third value names the input field concerned.
QList<TAZKMeldung> RuleSetEditLogic::PruefeSatz() const
{
    QList<TAZKMeldung> fehler;
    const QString nr = Kopf.UANr.trimmed();
    if (m_modus == Neu || m_modus == Kopie) {
        if (IsEmptyStr(nr)) {
            fehler.append({233, MessageText(233), QStringLiteral("edUANr")});
        } else {
            tuUAKopf kopf(m_connection);
            kopf.InitSatz();
            kopf.Rec.UANr = nr;
            kopf.LeseKopf();
            // Code 0 means that a head with this number was found, so the number is already taken.
            if (kopf.GetFehlercode() == 0)
                fehler.append({232, MessageText(232), QStringLiteral("edUANr")});
        }
    }
    // The range test depends on the order in which the modes are declared.
    if (m_modus >= Bearbeiten && m_modus <= Kopie && Kopf.Bez.trimmed().isEmpty())
        fehler.append({234, MessageText(234), QStringLiteral("edBez")});
    return fehler;
}

// A new or copied rule set has to be stored first, and message 235 is given for it. Any other mode
// except Bearbeiten is refused without a message.
bool RuleSetEditLogic::DarfParameterBearbeiten(TAZKMeldung *meldung) const
{
    if (m_modus == Neu || m_modus == Kopie) {
        if (meldung)
            *meldung = {235, MessageText(235), QString()};
        return false;
    }
    return m_modus == Bearbeiten;
}

// Expects a transaction opened by the caller. If 20 of 26 listed parameters have an ID, a copy
// inserts 20 rows and a new rule set all 26. The first failure stops the loop.
bool RuleSetEditLogic::InsertPositionen(const QString &uaNr)
{
    tuUAPosition pos(m_connection);
    for (const auto &p : Positionen) {
        // A copy takes what the source stored; a new rule set every listed parameter.
        if (m_modus == Kopie && p->ID <= 0)
            continue;
        pos.InitSatz();
        pos.Rec = PositionsSatz(uaNr, *p);
        pos.InsertSatz();
        if (pos.GetFehlercode() != 0)
            return false;
    }
    return true;
}

bool RuleSetEditLogic::InsertSatz(QString *fehler)
{
    // The number is normalised in Kopf itself, so " ab1 " becomes "AB1" and stays so even if
    // storing fails.
    Kopf.UANr = Kopf.UANr.trimmed().toUpper();
    TransactionGuard guard(m_connection);
    if (guard.beginFailed())
        return Fehlschlag(fehler, guard.errorText());
    tuUAKopf kopf(m_connection);
    kopf.InitSatz();
    kopf.Rec = Kopf;
    kopf.InsertSatz();
    // The order matters: positions are inserted only after the head succeeded, and the commit is
    // reached only when both did.
    if (kopf.GetFehlercode() != 0 || !InsertPositionen(Kopf.UANr) || !guard.commit())
        return Fehlschlag(fehler, kopf.GetFehlertext());
    KopfID = kopf.ID;
    m_gelesenUANr = Kopf.UANr;
    // Reloaded under the stored number, because the positions in memory still belong to the source
    // or to no rule set.
    LadeParameter(Kopf.UANr);
    // Switched only now, since InsertPositionen still had to see whether this was a copy; the next
    // save is then an update.
    m_modus = Bearbeiten;
    return true;
}

bool RuleSetEditLogic::UpdateSatz(QString *fehler)
{
    Kopf.UANr = Kopf.UANr.trimmed().toUpper();
    TransactionGuard guard(m_connection);
    if (guard.beginFailed())
        return Fehlschlag(fehler, guard.errorText());
    const auto fail = [&](const QString &text) {
        guard.rollback();
        return Fehlschlag(fehler, text);
    };
    tuUAKopf kopf(m_connection);
    kopf.InitSatz();
    kopf.ID = KopfID;
    kopf.ReadSatz();
    if (kopf.GetFehlercode() != 0)
        return fail(kopf.GetFehlertext());
    // The stored number has to be taken before the record is overwritten. The comparison below is
    // case-sensitive, so a stored "eu1" saved as "EU1" also moves the positions.
    const QString alt = kopf.Rec.UANr.trimmed();
    kopf.Rec = Kopf;
    kopf.UpdateSatz();
    if (kopf.GetFehlercode() != 0)
        return fail(kopf.GetFehlertext());
    if (alt != Kopf.UANr) {
        // Every stored position moves with its rule set, also those the list does not show.
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("update UAPOSITION set UANr=:new where UANr=:old"));
        q.ParamByName(QStringLiteral("new")).SetAsString(Kopf.UANr);
        q.ParamByName(QStringLiteral("old")).SetAsString(alt);
        if (!q.ExecSQL())
            return fail(q.LastErrorText());
    }
    tuUAPosition pos(m_connection);
    for (const auto &p : Positionen) {
        if (p->ID <= 0)
            continue; // stored only through the parameter dialog
        pos.InitSatz();
        pos.ID = p->ID;
        // Each row is read before it is written, so a position that cannot be read makes the whole
        // update fail and roll back.
        pos.ReadSatz();
        if (pos.GetFehlercode() != 0)
            return fail(pos.GetFehlertext());
        pos.Rec = PositionsSatz(Kopf.UANr, *p);
        pos.UpdateSatz();
        if (pos.GetFehlercode() != 0)
            return fail(pos.GetFehlertext());
    }
    if (!guard.commit())
        return fail(guard.errorText());
    // Adopted only after the commit, so a failed update leaves the remembered number and the
    // positions unchanged.
    m_gelesenUANr = Kopf.UANr;
    for (auto &p : Positionen)
        p->UANr = Kopf.UANr;
    return true;
}

bool RuleSetEditLogic::DeleteSatz(QString *fehler)
{
    TransactionGuard guard(m_connection);
    tuUAKopf kopf(m_connection);
    kopf.InitSatz();
    kopf.ID = KopfID;
    kopf.ReadSatz();
    // The code tested next comes from the read if that failed, otherwise from the delete; either
    // failure prevents the commit.
    if (kopf.GetFehlercode() == 0)
        kopf.DeleteSatz();
    if (kopf.GetFehlercode() != 0 || !guard.commit())
        return Fehlschlag(fehler, kopf.GetFehlertext());
    return true;
}

// The lines show what is stored in the database, while the header block is taken from Kopf and so
// includes changes not yet saved. The joins drop positions without a catalogue text in the
// language; if no line remains, or the query fails, message 111 is given and Auswahl stays empty.
bool RuleSetEditLogic::buildPrintText(TRuleSetDruck &druck, TAZKMeldung *meldung) const
{
    druck = TRuleSetDruck{};
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
        "select UAKOPF.UANr, UAKOPF.Bez, UAKOPF.Kommentar, UAKOPF.KZAktiv UAAktiv, UAKOPF.UATyp, "
        "UAPOSITION.ParameterNr, UAPOSITION.Sollwert, UAPOSITION.Toleranz, "
        "UAPOSITION.TypPruefung, UAPOSITION.TypToleranz, UAPOSITION.KZAktiv UAPosAktiv, "
        "TEXTE.KZTyp, TEXTE.Text from UAKOPF, UAPOSITION, TEXTE where UAKOPF.UANr = "
        "UAPOSITION.UANr and (UAPOSITION.ParameterNr = TEXTE.TextNr and TEXTE.Satzart = 100) and "
        "UAKOPF.UANr = :UANr and TEXTE.Sprachcode = :Sprachcode order by UAPOSITION.ParameterNr"));
    q.ParamByName(QStringLiteral("UANr")).SetAsString(Kopf.UANr.trimmed().toUpper());
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(m_sprachcode);
    if (q.Open()) {
        // Both helpers read from the row the query currently stands on.
        const auto text = [&q](const char *f) {
            return q.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
        };
        const auto zahl = [&q](const char *f) {
            return q.FieldByName(QString::fromLatin1(f)).AsInteger();
        };
        for (; !q.Eof(); q.Next()) {
            const int kzTyp = zahl("KZTyp");
            const int tolTyp = zahl("TypToleranz");
            // The twelve values form one print line in fixed column order; limit and tolerance are
            // formatted by the same parameter type.
            druck.Zeilen.append(
                {text("UANr"), text("Bez"), text("Kommentar"), JaNein(zahl("UAAktiv") == 1),
                 UATypKurztext(zahl("UATyp")), QString::number(zahl("ParameterNr")), text("Text"),
                 FormatWert(kzTyp, q.FieldByName(QStringLiteral("Sollwert")).AsFloat()),
                 tolTyp == 1   ? QStringLiteral("+")
                 : tolTyp == 2 ? QStringLiteral("-")
                               : QString(),
                 FormatWert(kzTyp, q.FieldByName(QStringLiteral("Toleranz")).AsFloat()),
                 Meldung(zahl("TypPruefung") == 1 ? "Woche" : "Tag"),
                 JaNein(zahl("UAPosAktiv") == 1)});
        }
    }
    if (druck.Zeilen.isEmpty()) {
        if (meldung)
            *meldung = {111, MessageText(111), QString()};
        return false;
    }
    druck.Auswahl = {
        {Meldung("Nummer"), Kopf.UANr},
        {Meldung("Bezeichnung"), Kopf.Bez},
        {Meldung("Kommentar"), Kopf.Kommentar},
        {Meldung("Typ"), UATypText(Kopf.UATyp)},
        {Meldung("Umfang"), KZAZGText(Kopf.KZAZG)},
        {Meldung("Aktiv"), JaNein(Kopf.KZAktiv == 1)},
        {Meldung("Grenzüberschreitende Personenbeförderung"), JaNein(Kopf.KZPersBefoerd == 1)}};
    return true;
}

// Type 1 is a count and is shown without decimals. Everything else is in hours and is divided by
// 24 to give days: 4.5 becomes 0.1875 and is shown as 4:30.
QString RuleSetEditLogic::FormatWert(int kzTyp, double wert)
{
    if (kzTyp == 1)
        return QString::asprintf("%1.0f", wert);
    return FormatDurationHM(QStringLiteral("%3.1d:%2.2d"), wert / 24.0);
}
