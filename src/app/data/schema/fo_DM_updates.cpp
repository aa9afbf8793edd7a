/*
 * Brings the standard data of an existing database up to date in fifteen steps that Ausfuehren
 * runs in a fixed order. Most steps are guarded by a key row in the settings: KeyFehlt asks
 * whether the step is still due, and writeKey records it once the step's own test of success is
 * met, so a step that fell short comes round again at the next run. The text and position steps go
 * through a few shared helpers that read a row by its key, change it and then update or insert it.
 * Later steps build on rows that earlier ones entered, so the order matters.
 */
#include "fo_DM_updates.h"

#include "HvbMain.h"
#include "databasewindows.h"
#include "transaction_guard.h"
#include "tu_Baustein.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_KfzStatus.h"
#include "tu_Logbuch.h"
#include "tu_Region.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCoreApplication>

#include <cmath>
#include <utility>

// Language codes whose standard texts are renewed one after the other. UpdateStandardtexte runs
// code 0 before them, while the one-time pass of UpdateTexteSprachen takes just these seven.
const int TfoDMUpdate::Sprachen[7] = {203, 208, 250, 348, 442, 528, 826};

namespace {

// Column names of the three-part key of a text row. In the steps below Satzart 10 holds the
// violation texts, one row per UATyp, and Satzart 100 the parameter texts, which are kept under
// UATyp 0 alone.
const QString Satzart = QStringLiteral("Satzart");
const QString TextNr = QStringLiteral("TextNr");
const QString UATyp = QStringLiteral("UATyp");

// Reads the numbers of the heads in ascending order. The optional lists are appended to in the
// same loop, so entry i of each belongs to number i as long as the caller passes them in empty. If
// the query cannot be opened the result is empty, and a caller's loop over it does nothing.
QStringList UANummern(THvbConnection *c, QList<int> *uaTyp = nullptr, QList<int> *kzAZG = nullptr)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("Select UANr, UATyp, KZAZG from UAKOPF order by UANr"));
    QStringList list;
    if (!q.Open())
        return list;
    for (; !q.Eof(); q.Next()) {
        list << q.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
        if (uaTyp)
            *uaTyp << q.FieldByName(QStringLiteral("UATyp")).AsInteger();
        if (kzAZG)
            *kzAZG << q.FieldByName(QStringLiteral("KZAZG")).AsInteger();
    }
    return list;
}

// Lets the user interface repaint and react during the long run. Pending event handlers run on
// this thread inside the call, so other code can execute between two steps, and between two heads
// or cards within a step.
void Ereignisse()
{
    QCoreApplication::processEvents();
}

/** The text row of the key, read; or, where there is none, a new row holding the key. */
bool LeseOderNeuerText(tuTexte &t, int satzart, int textNr, int uaTyp)
{
    t.InitSatz();
    // Anything but a positive result counts as no row. The returned flag has to be handed on to
    // Speichere unchanged, because it alone decides there between update and insert.
    if (t.FindSatz({Satzart, TextNr, UATyp}, {satzart, textNr, uaTyp}) > 0)
        return true;
    // Initialised again after the search, so that a new row starts from the defaults and holds
    // nothing but its key until the caller fills it.
    t.InitSatz();
    t.Rec.Satzart = satzart;
    t.Rec.TextNr = textNr;
    t.Rec.UATyp = uaTyp;
    return false;
}

/** A new row is entered by the user now, a row read is changed by him now. */
void Vermerke(TRecTexte &rec, bool vorhanden, const QString &benutzer)
{
    (vorhanden ? rec.UpdBenutzer : rec.ErfBenutzer) = benutzer;
    (vorhanden ? rec.UpdDatum : rec.ErfDatum) = Now();
}

/** Saves a row that was read (update) or made anew (insert); true when it was saved. */
template <typename Table> bool Speichere(Table &t, bool vorhanden)
{
    // The flag must come from the read of this same object: an update relies on the record that
    // was found, an insert on one that was freshly initialised.
    if (vorhanden)
        t.UpdateSatz();
    else
        t.InsertSatz();
    return t.GetFehlercode() == 0;
}

/**
 * Changes the text row of the key with `aendern` and saves it: 1 saved, 0 no row has the key,
 * -1 reading or saving failed.
 */
int AendereText(tuTexte &t, int satzart, int textNr, int uaTyp,
                const std::function<void(TRecTexte &)> &aendern)
{
    t.InitSatz();
    // A missing row and a failed read both give no positive result, and the error code tells them
    // apart. Callers use the difference: a step that merely corrects rows accepts 0, while one
    // that needs the row treats 0 as a failure too.
    if (t.FindSatz({Satzart, TextNr, UATyp}, {satzart, textNr, uaTyp}) <= 0)
        return t.GetFehlercode() == TuFehler::NichtVorhanden ? 0 : -1;
    aendern(t.Rec);
    t.UpdateSatz();
    return t.GetFehlercode() == 0 ? 1 : -1;
}

/** A value other than -1 (not given) replaces the field. */
template <typename Wert, typename Feld> void Uebernimm(Wert wert, Feld &feld)
{
    // Zero is a real value and is stored; -1 is reserved as the mark for "not given" and so cannot
    // be written through this helper. The same holds for the target values and tolerances of type
    // double.
    if (wert != -1)
        feld = wert;
}

} // namespace

// The connection is kept as a pointer and used by each step, so it has to stay valid as long as
// updates are run. regionStep may be empty, in which case UpdateRegion does nothing. A mandant
// above 0 limits the card cleanup of step 5 to that tenant.
TfoDMUpdate::TfoDMUpdate(THvbConnection *connection, const QString &benutzer, int mandant,
                         bool embedded, std::function<bool()> regionStep)
    : m_connection(connection), m_benutzer(benutzer), m_mandant(mandant), m_embedded(embedded),
      m_regionStep(std::move(regionStep))
{
}

// Tells whether a step is still due. A key that was read means it is done. When reading fails for
// another reason than a missing row, the default answer is "not missing", so the step is left out
// rather than repeated on a doubtful state; with anyFailureMissing the step runs in that case as
// well.
bool TfoDMUpdate::KeyFehlt(const QString &key, bool anyFailureMissing)
{
    tuEinstellungen e(m_connection);
    if (e.LeseSchluessel(0, key))
        return false;
    return anyFailureMissing || e.GetFehlercode() == TuFehler::NichtVorhanden;
}

// Records a step as done, under tenant 0 and therefore for the whole database, with the present
// time as value. It inserts and does not look for an existing row, so callers ask KeyFehlt first.
bool TfoDMUpdate::writeKey(const QString &key)
{
    tuEinstellungen e(m_connection);
    e.InitSatz();
    e.Rec.Mandant = 0;
    e.Rec.Schluessel = key;
    e.Rec.Wert_Datum = Now();
    e.InsertSatz();
    return e.GetFehlercode() == 0;
}

void TfoDMUpdate::Ausfuehren(DatabaseProgress *progress)
{
    // The counter is raised before each step, so the bar shows the number of the step now running,
    // 1 to 15, and reaches 16 after the last one. A step that finds its key and returns at once
    // still counts, which keeps the positions the same from run to run.
    int step = 0;
    auto schritt = [&]() {
        if (progress)
            progress->SetPosition(++step);
        Ereignisse();
    };
    schritt();
    UpdateParameterTexte();
    schritt();
    UpdateWhitelist();
    schritt();
    UpdateTexteUndAustria();
    schritt();
    UpdateArbZGUndKoepfe();
    schritt();
    UpdateKartenDownloadFE();
    schritt();
    UpdateTexteSprachen();
    schritt();
    // The rename uses statements of the embedded dialect. On other engines the step is passed
    // over, yet its place in the progress count stays.
    if (m_embedded)
        UmbenennenStrukturtabellen();
    schritt();
    UpdateKarten();
    schritt();
    UpdateFeiertage();
    schritt();
    UpdateBausteintexte2();
    schritt();
    UpdateEditDigitaleDaten();
    schritt();
    UpdateTexteParameter1();
    schritt();
    UpdateVerstosstexte3();
    schritt();
    UpdateRegion();
    schritt();
    UpdateKartenstammUmlaute();
    schritt();
}

// 9 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateFeiertage()
{
    // The year is part of the key, so the step falls due again with each new year and leaves the
    // keys of former years in place.
    const int jahr = tuRegionFeiertage::AktuellesJahr();
    const QString key = QStringLiteral("UPDATE_FEIERTAGE_%1").arg(jahr);
    if (!KeyFehlt(key))
        return;
    // One success is enough: if group 0 fails and group 1 succeeds, ok ends up true and the year
    // is marked as done. The call stands before "|| ok" so that the second group is still worked
    // on when the first has succeeded.
    bool ok = false;
    for (const int gruppe : {0, 1}) {
        tuRegionFeiertage feiertage(m_connection, gruppe);
        feiertage.InitSatz();
        // The whole part of the date value is the day; floor cuts off the time of day.
        feiertage.Rec.Datum = std::floor(Now());
        ok = feiertage.ErmittleFeiertage(GetLanguageNumber()) || ok;
    }
    // Looked up once more because writeKey inserts without checking, and the key may have come
    // into being while the holidays were determined.
    if (ok && KeyFehlt(key))
        writeKey(key);
}

// 14 -------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateRegion()
{
    const QString key = QStringLiteral("UPDATE_REGION");
    if (!KeyFehlt(key, true))
        return;
    // The region work is done by the function given to the constructor. If there is none, or if it
    // returns false, no key is written and the step stays due.
    if (m_regionStep && m_regionStep())
        writeKey(key);
}

// 1 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateParameterTexte()
{
    const QString az = QStringLiteral("UPDATE_AZ_PRUEFUNG1");
    const QString p561 = QStringLiteral("UPDATE_561_PRUEFUNG1");
    // Two keys guard this one pass, and it runs as long as either is missing. Which of them was
    // missing is remembered, since it decides at the end which key is written.
    const bool azFehlt = KeyFehlt(az);
    if (!azFehlt && !KeyFehlt(p561))
        return;
    TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
    tuTexte texte(m_connection);
    for (int i = 0; i < TexteStandard::AnzahlParametertexte; ++i) {
        const TRecParametertext p = TexteStandard::Parametereintrag(i);
        // A text row that exists is left as it is, so wording and flags changed in the database
        // survive. Only missing parameter texts are entered from the standard list.
        if (texte.FindID({Satzart, TextNr, UATyp}, {100, p.TextNr, 0}) > 0)
            continue;
        texte.InitSatz();
        texte.Rec.Satzart = 100;
        texte.Rec.TextNr = p.TextNr;
        texte.Rec.UATyp = 0;
        texte.Rec.Text = TranslateText(p.Text);
        texte.Rec.KZTyp = p.KZTyp;
        texte.Rec.TYPPruefung = p.TYPPruefung;
        texte.Rec.TYPToleranz = p.TYPToleranz;
        texte.Rec.Freigabe = p.Freigabe;
        texte.Rec.ErfBenutzer = texte.Rec.UpdBenutzer = m_benutzer;
        texte.InsertSatz();
    }
    struct TNeu
    {
        int nr;
        double soll;
        int pruefung, toleranz;
    };
    static const TNeu Neu[] = {{1100, 8, 0, 0},      {1110, 10, 0, 0},  {5100, 48, 1, 0},
                               {5110, 60, 1, 0},     {2022, 0.5, 0, 1}, {2040, 6, 0, 1},
                               {2042, 0.5, 0, 1},    {2044, 9, 0, 1},   {2046, 0.75, 0, 1},
                               {2050, 0.1667, 0, 2}, {4032, 288, 1, 1}};
    tuUAPosition pos(m_connection);
    int eingefuegt = 0;
    // Each head is given those of the eleven positions it lacks; positions it has keep their
    // values. A head that already holds 1100 and 1110, for example, gets nine new rows, all of
    // them active.
    for (const QString &uaNr : UANummern(m_connection)) {
        for (const TNeu &n : Neu) {
            if (pos.FindID({QStringLiteral("UANr"), QStringLiteral("ParameterNr")}, {uaNr, n.nr}) >
                0)
                continue;
            pos.InitSatz();
            pos.Rec.UANr = uaNr;
            pos.Rec.ParameterNr = n.nr;
            pos.Rec.Sollwert = n.soll;
            pos.Rec.TypPruefung = n.pruefung;
            pos.Rec.TypToleranz = n.toleranz;
            pos.Rec.KZAktiv = 1;
            pos.InsertSatz();
            if (pos.GetFehlercode() == 0)
                ++eingefuegt;
        }
        Ereignisse();
    }
    // The keys are written after the commit and only if it succeeded. Otherwise they would claim
    // rows that the database does not hold, and the pass would not be repeated.
    if (!t.commit())
        return;
    if (eingefuegt > 0) {
        writeKey(p561);
        if (azFehlt)
            writeKey(az);
    } else {
        // With nothing inserted, one key is written per run. If both are missing, this run writes
        // the first; the next run finds the second missing, goes through the rows again and writes
        // that one.
        writeKey(azFehlt ? az : p561);
    }
}

// 2 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateWhitelist()
{
    const QString key = QStringLiteral("UPDATE_WHITELIST");
    if (!KeyFehlt(key))
        return;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
        "Update WHITELISTAUTOIMPORT Set Bereich = 1 where Bereich = 0 and KfzNr <> :KfzNr "));
    q.ParamByName(QStringLiteral("KfzNr")).SetAsString(QString());
    // The statement having run is what counts, not the number of rows it changed, so a table
    // without matching rows also completes the step.
    if (q.ExecSQL())
        writeKey(key);
}

// Ways of writing a Texte row -------------------------------------------------------------------
// werte: KZVerstoss, KZStatistik, KZBussgeld, KZAktiv, KZTyp, TYPPruefung, TYPToleranz, Freigabe,
// KZAZG
// (-1 keeps the stored value); texte: Text, Text2, Kuerzel, Rechtsnorm, Baustein, EUCode,
// LaenderCode, Artikel (an empty one keeps the stored text).
bool TfoDMUpdate::MergeText(int satzart, int textNr, int uaTyp, const int werte[9],
                            const QString texte[8])
{
    tuTexte t(m_connection);
    const bool vorhanden = LeseOderNeuerText(t, satzart, textNr, uaTyp);
    // These two fields are not among the given values, so a new row has them set here, while an
    // existing row keeps its own.
    if (!vorhanden) {
        t.Rec.Wertigkeit = 0;
        t.Rec.Sprachcode = 0;
    }
    Vermerke(t.Rec, vorhanden, m_benutzer);
    // The pointers stand in the order of werte, and those below in the order of texte. The callers
    // fill plain arrays by position, so a field moved here without changing them would put values
    // into the wrong column.
    int *ziel[9] = {&t.Rec.KZVerstoss,  &t.Rec.KZStatistik, &t.Rec.KZBussgeld,
                    &t.Rec.KZAktiv,     &t.Rec.KZTyp,       &t.Rec.TYPPruefung,
                    &t.Rec.TYPToleranz, &t.Rec.Freigabe,    &t.Rec.KZAZG};
    for (int k = 0; k < 9; ++k)
        Uebernimm(werte[k], *ziel[k]);
    QString *zt[8] = {&t.Rec.Text,     &t.Rec.Text2,  &t.Rec.Kuerzel,     &t.Rec.Rechtsnorm,
                      &t.Rec.Baustein, &t.Rec.EUCode, &t.Rec.LaenderCode, &t.Rec.Artikel};
    for (int k = 0; k < 8; ++k)
        if (!texte[k].isEmpty())
            *zt[k] = texte[k];
    return Speichere(t, vorhanden);
}

// Writes one standard violation text for one UATyp. The flags are taken from the standard only for
// a new row, so an existing row keeps its settings. The eight texts are replaced in either case,
// and unlike in MergeText an empty standard text overwrites the stored one.
bool TfoDMUpdate::ReplaceText(int index, int uaTyp)
{
    const TRecUAVerstosstexteParameter e = TexteStandard::Verstosseintrag(index);
    const TRecVerstosstextSprache s = TexteStandard::Verstosstext(index, uaTyp);
    tuTexte t(m_connection);
    const bool vorhanden = LeseOderNeuerText(t, e.Satzart, e.TextNr, uaTyp);
    if (!vorhanden) {
        t.Rec.Sprachcode = 0;
        t.Rec.KZVerstoss = e.KZVerstoss;
        t.Rec.KZStatistik = e.KZStatistik;
        t.Rec.KZBussgeld = e.KZBussgeld;
        t.Rec.KZAktiv = e.KZAktiv;
        t.Rec.KZTyp = e.KZTyp;
        t.Rec.TYPPruefung = e.TYPPruefung;
        t.Rec.TYPToleranz = e.TYPToleranz;
        t.Rec.KZAZG = e.KZAZG;
    }
    Vermerke(t.Rec, vorhanden, m_benutzer);
    t.Rec.Text = TranslateText(s.Text);
    t.Rec.Text2 = TranslateText(s.Text2);
    t.Rec.Kuerzel = TranslateText(e.Kuerzel);
    t.Rec.Rechtsnorm = TranslateText(s.Rechtsnorm);
    t.Rec.Baustein = TranslateText(e.Baustein);
    t.Rec.EUCode = TranslateText(s.EUCode);
    t.Rec.LaenderCode = TranslateText(s.LaenderCode);
    t.Rec.Artikel = TranslateText(s.Artikel);
    return Speichere(t, vorhanden);
}

// Writes the wording of a text row and leaves its flags alone. An empty text2 keeps the stored
// second text, whereas text is taken over even when empty. A new row is made active and gets user
// and time; for an existing row these are not set here.
bool TfoDMUpdate::TextSchreiben(int satzart, int textNr, int uaTyp, const QString &text,
                                const QString &text2)
{
    tuTexte t(m_connection);
    const bool vorhanden = LeseOderNeuerText(t, satzart, textNr, uaTyp);
    if (!vorhanden) {
        t.Rec.KZAktiv = 1;
        Vermerke(t.Rec, false, m_benutzer);
    }
    t.Rec.Text = text;
    if (!text2.isEmpty())
        t.Rec.Text2 = text2;
    return Speichere(t, vorhanden);
}

// Changes single fields of one position of a head, or enters the position. A new one starts
// inactive, so it becomes active only if aktiv is given as 1. The call with 2040, 8 and four times
// -1 therefore sets just the target value of an existing row, but enters an inactive row where the
// position is missing.
bool TfoDMUpdate::MergePosition(const QString &uaNr, int parameterNr, double sollwert,
                                double toleranz, int pruefung, int toleranzTyp, int aktiv)
{
    tuUAPosition p(m_connection);
    p.InitSatz();
    const bool vorhanden = p.FindSatz({QStringLiteral("UANr"), QStringLiteral("ParameterNr")},
                                      {uaNr, parameterNr}) > 0;
    if (!vorhanden) {
        p.InitSatz();
        p.Rec.UANr = uaNr;
        p.Rec.ParameterNr = parameterNr;
        p.Rec.KZAktiv = 0;
    }
    Uebernimm(sollwert, p.Rec.Sollwert);
    Uebernimm(toleranz, p.Rec.Toleranz);
    Uebernimm(pruefung, p.Rec.TypPruefung);
    Uebernimm(toleranzTyp, p.Rec.TypToleranz);
    Uebernimm(aktiv, p.Rec.KZAktiv);
    return Speichere(p, vorhanden);
}

// 3 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateTexteUndAustria()
{
    // The blocks of this step have a key each and are independent: one that fails is tried again
    // at the next run without repeating those already recorded.
    if (KeyFehlt(QStringLiteral("UPDATE_TEXTE"))) {
        bool ok = true;
        tuTexte t(m_connection);
        for (int nr : {7, 8, 9, 105}) {
            for (int uaTyp : {0, 1, 2}) {
                // Only existing rows are corrected; a row that is not there has nothing to correct.
                const auto text = [nr, uaTyp](TRecTexte &rec) {
                    rec.Text = TranslateText(
                        TexteStandard::Verstosstext(TexteStandard::VerstossIndex(nr), uaTyp).Text);
                };
                // A result of 0, no such row, is accepted; only a failed read or save ends both
                // loops and keeps the key from being written. The next run then starts again with
                // the first row, which does no harm, as the same text is written anew.
                if (AendereText(t, 10, nr, uaTyp, text) < 0) {
                    ok = false;
                    break;
                }
            }
            if (!ok)
                break;
        }
        if (ok)
            writeKey(QStringLiteral("UPDATE_TEXTE"));
    }
    if (KeyFehlt(QStringLiteral("UPDATE_TEXTE_TYPTOLERANZ"))) {
        bool ok = true;
        tuTexte t(m_connection);
        // Here all three rows must exist: a missing one gives 0 and counts as a failure, so the
        // key waits until each of them has been changed.
        for (int nr : {2022, 2042, 2046})
            if (AendereText(t, 100, nr, 0, [](TRecTexte &rec) { rec.TYPToleranz = 2; }) <= 0)
                ok = false;
        if (ok)
            writeKey(QStringLiteral("UPDATE_TEXTE_TYPTOLERANZ"));
    }
    if (KeyFehlt(QStringLiteral("INSERT_UAKOPF_AUSTRIA"))) {
        tuUAKopf kopf(m_connection);
        tuUAPosition pos(m_connection);
        bool ok = true;
        const std::pair<const char *, const char *> koepfe[] = {
            {"0055", "EG Standard 561/2006 (Österreich)"},
            {"0155", "EG Standard Unternehmer 561/2006 (Österreich)"}};
        for (const auto &k : koepfe) {
            const QString nr = QString::fromLatin1(k.first);
            // The name contains an umlaut and must be read as UTF-8, or it would be stored
            // garbled. The number is plain ASCII, so Latin-1 serves for it.
            kopf.ErgaenzeKopf(nr, QString::fromUtf8(k.second), 2, 2, 0);
            kopf.InitSatz();
            kopf.Rec.UANr = nr;
            kopf.LeseKopf();
            // Success is judged by reading the head back, not by the result of ErgaenzeKopf. Once
            // one head has failed, the && also skips the positions of the next, though its head is
            // still entered.
            ok = ok && kopf.GetFehlercode() == 0 && pos.ErgaenzePositionenAT(nr);
        }
        if (ok)
            writeKey(QStringLiteral("INSERT_UAKOPF_AUSTRIA"));
    }
    if (KeyFehlt(QStringLiteral("INSERT_TEXTE_AZG_AUSTRIA"))) {
        bool ok = true;
        tuTexte t(m_connection);
        const int index = TexteStandard::VerstossIndex(1004);
        for (int uaTyp : {1, 2}) {
            t.InitSatz();
            // An existing row is neither changed nor counted as a failure, so the key is also
            // written when there was nothing to insert.
            if (t.FindID({Satzart, TextNr, UATyp}, {10, 1004, uaTyp}) > 0)
                continue;
            const TRecVerstosstextSprache s = TexteStandard::Verstosstext(index, uaTyp);
            t.InitSatz();
            t.Rec.Satzart = 10;
            t.Rec.TextNr = 1004;
            t.Rec.UATyp = uaTyp;
            t.Rec.Sprachcode = GetLanguageNumber();
            t.Rec.Text = TranslateText(s.Text);
            t.Rec.Text2 = TranslateText(s.Text2);
            t.Rec.Rechtsnorm = TranslateText(s.Rechtsnorm);
            t.Rec.Artikel = TranslateText(s.Artikel);
            t.Rec.Kuerzel = t.Rec.Baustein = QStringLiteral("AZU1004");
            t.Rec.KZVerstoss = 1;
            t.Rec.KZAktiv = 0;
            // Value 2 is the one that the Austrian heads 0055 and 0155 carry; the German steps
            // below use 1.
            t.Rec.KZAZG = 2;
            t.Rec.ErfBenutzer = m_benutzer;
            t.InsertSatz();
            ok = ok && t.GetFehlercode() == 0;
        }
        t.InitSatz();
        if (t.FindID({Satzart, TextNr, UATyp}, {100, 2050, 0}) <= 0) {
            t.InitSatz();
            t.Rec.Satzart = 100;
            t.Rec.TextNr = 2050;
            t.Rec.UATyp = 0;
            t.Rec.Sprachcode = GetLanguageNumber();
            t.Rec.Text = TranslateText(QStringLiteral("Mindestdauer Einzelpause Arbeitszeit"));
            t.Rec.KZAktiv = 1;
            t.Rec.TYPPruefung = 0;
            t.Rec.TYPToleranz = 2;
            t.Rec.Freigabe = 1;
            t.Rec.KZAZG = 2;
            t.Rec.ErfBenutzer = m_benutzer;
            t.InsertSatz();
            ok = ok && t.GetFehlercode() == 0;
        }
        if (ok)
            writeKey(QStringLiteral("INSERT_TEXTE_AZG_AUSTRIA"));
    }
    if (KeyFehlt(QStringLiteral("UPDATE_TEXTE_AZG_DEUTSCH"))) {
        bool ok = true;
        tuTexte t(m_connection);
        for (int uaTyp : {0, 1, 2}) {
            // Four violation texts are marked for each UATyp. The five parameter texts join for
            // UATyp 0 alone, as they have no rows under the other types: 9 + 4 + 4 = 17 rows in
            // all. Missing rows are passed over, and a failure withholds the key without stopping
            // the remaining rows.
            QList<std::pair<int, int>> rows{{10, 1120}, {10, 1200}, {10, 1202}, {10, 2120}};
            if (uaTyp == 0)
                rows << std::pair{100, 2040} << std::pair{100, 2042} << std::pair{100, 2044}
                     << std::pair{100, 2046} << std::pair{100, 2048};
            for (const auto &r : rows)
                if (AendereText(t, r.first, r.second, uaTyp,
                                [](TRecTexte &rec) { rec.KZAZG = 1; }) < 0)
                    ok = false;
        }
        if (ok)
            writeKey(QStringLiteral("UPDATE_TEXTE_AZG_DEUTSCH"));
    }
    if (KeyFehlt(QStringLiteral("UPDATE_UAKOPF_AZG_DEUTSCH"))) {
        tuUAKopf kopf(m_connection);
        int geaendert = 0;
        for (const QString &nr : UANummern(m_connection)) {
            kopf.InitSatz();
            kopf.Rec.UANr = nr;
            kopf.LeseKopf();
            // Heads already marked 2 are the Austrian ones and must keep that mark. Heads that
            // cannot be read are left out too.
            if (kopf.GetFehlercode() != 0 || kopf.Rec.KZAZG == 2)
                continue;
            // Saving must keep the table's own name, not the overlay of the current language.
            THvbQuery q;
            q.SetConnection(m_connection);
            q.SetSQL(QStringLiteral("Update UAKOPF Set KZAZG = :KZAZG where ID = :ID"));
            // Of the remaining heads, type 2 gets 1 and the others get 0. So 0050 (type 2) becomes
            // 1, 0080 (type 1) becomes 0, and 0055 is not reached because of its 2.
            q.ParamByName(QStringLiteral("KZAZG")).SetAsInteger(kopf.Rec.UATyp == 2 ? 1 : 0);
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(kopf.ID);
            if (q.ExecSQL())
                ++geaendert;
        }
        if (geaendert > 0)
            writeKey(QStringLiteral("UPDATE_UAKOPF_AZG_DEUTSCH"));
    }
    if (KeyFehlt(QStringLiteral("UPDATE_UAPOSITION_AZG_DEUTSCH"))) {
        tuUAPosition pos(m_connection);
        pos.ErgaenzePositionenAETR(QStringLiteral("0080"));
        pos.ErgaenzePositionenEG(QStringLiteral("0050"));
        pos.ErgaenzePositionenEG(QStringLiteral("0150"));
        writeKey(QStringLiteral("UPDATE_UAPOSITION_AZG_DEUTSCH"));
    }
    // A key of its own makes the positions be completed once more in databases that already hold
    // the key of the block above, this time for the entrepreneur and Austrian heads as well.
    if (KeyFehlt(QStringLiteral("UPDATE_UAPOSITION_PERS_BEFOERDERUNG"))) {
        tuUAPosition pos(m_connection);
        pos.ErgaenzePositionenAETR(QStringLiteral("0080"));
        pos.ErgaenzePositionenAETR(QStringLiteral("0180"));
        pos.ErgaenzePositionenEG(QStringLiteral("0050"));
        pos.ErgaenzePositionenEG(QStringLiteral("0150"));
        pos.ErgaenzePositionenAT(QStringLiteral("0055"));
        pos.ErgaenzePositionenAT(QStringLiteral("0155"));
        writeKey(QStringLiteral("UPDATE_UAPOSITION_PERS_BEFOERDERUNG"));
    }
}

// 4 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateArbZGUndKoepfe()
{
    if (KeyFehlt(QStringLiteral("UPDATE_PARAMETER_ARBZG"))) {
        TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
        QList<int> typen, azg;
        // The heads are read after step 3, so the Austrian ones entered there are included and
        // their mark 2 is known when the value for 2050 is chosen.
        const QStringList nummern = UANummern(m_connection, &typen, &azg);
        for (int i = 0; i < nummern.size(); ++i) {
            const QString &nr = nummern.at(i);
            // The numbers after the position are target value, tolerance, check type, tolerance
            // type and active flag. Rows entered by step 1 are adjusted here: 2040 goes from 6 to
            // 8 and stays active, 2042 keeps 0.5 and changes its tolerance type from 1 to 2.
            MergePosition(nr, 2048, 6, 0, 0, 1, 1);
            MergePosition(nr, 2050, azg.at(i) == 2 ? 0.16667 : 0.25, 0, 0, 2, 1);
            MergePosition(nr, 2040, 8, -1, -1, -1, -1);
            MergePosition(nr, 2042, -1, -1, -1, 2, -1);
            MergePosition(nr, 2044, 9, -1, -1, -1, -1);
            MergePosition(nr, 2046, -1, -1, -1, 2, -1);
            MergePosition(nr, 5010, -1, -1, -1, -1, 1);
            // For heads of a type below 2 the position 5000 is set to 0 and switched off; heads of
            // type 2 keep theirs untouched.
            if (typen.at(i) < 2)
                MergePosition(nr, 5000, 0, -1, -1, -1, 0);
        }
        for (int uaTyp : {0, 1, 2}) {
            for (int i = 0; i < TexteStandard::AnzahlVerstosstexte; ++i) {
                const TRecUAVerstosstexteParameter e = TexteStandard::Verstosseintrag(i);
                const TRecVerstosstextSprache s = TexteStandard::Verstosstext(i, uaTyp);
                // The order is that of MergeText. Freigabe is given as 0 and not as -1, so it is
                // reset in existing rows as well.
                const int werte[9] = {e.KZVerstoss, e.KZStatistik, e.KZBussgeld,  e.KZAktiv,
                                      e.KZTyp,      e.TYPPruefung, e.TYPToleranz, 0,
                                      e.KZAZG};
                const QString texte[8] = {TranslateText(s.Text),        TranslateText(s.Text2),
                                          TranslateText(e.Kuerzel),     TranslateText(s.Rechtsnorm),
                                          TranslateText(e.Baustein),    TranslateText(s.EUCode),
                                          TranslateText(s.LaenderCode), TranslateText(s.Artikel)};
                MergeText(10, e.TextNr, uaTyp, werte, texte);
            }
        }
        // Sets the active flag and tolerance type 1, matching the position 2048 written above. The
        // zeros are values too and overwrite what is stored.
        const int w2048[9] = {0, 0, 0, 1, 0, 0, 1, 0, 0};
        // Only the first of the eight texts is given. The others are empty, and MergeText leaves
        // the stored ones as they are.
        const QString t2048[8] = {TranslateText(QStringLiteral("Längster Arbeitsabschnitt"))};
        MergeText(100, 2048, 0, w2048, t2048);
        const int wPause[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
        const QString leer[8];
        MergeText(100, 2042, 0, wPause, leer);
        MergeText(100, 2046, 0, wPause, leer);
        // The results of the single rows are not collected; the commit decides whether the step
        // counts as done.
        if (t.commit())
            writeKey(QStringLiteral("UPDATE_PARAMETER_ARBZG"));
    }
    if (KeyFehlt(QStringLiteral("UPDATE_UAKOPF"))) {
        struct TK
        {
            const char *nr, *bez;
            int typ, azg;
            const char *liste;
        };
        static const TK Koepfe[] = {
            {"0050", "EG Standard 561/2006", 2, 1, "EG"},
            {"0150", "EG Standard Unternehmer 561/2006", 2, 1, "EG"},
            {"0080", "AETR Standard", 1, 0, "AETR"},
            {"0180", "AETR Standard Unternehmer", 1, 0, "AETR"},
            {"0055", "EG Standard 561/2006 (Österreich)", 2, 2, "AT"},
            {"0155", "EG Standard Unternehmer 561/2006 (Österreich)", 2, 2, "AT"}};
        tuUAKopf kopf(m_connection);
        tuUAPosition pos(m_connection);
        for (const TK &k : Koepfe) {
            const QString nr = QString::fromLatin1(k.nr);
            // The positions are completed only when ErgaenzeKopf reports success, because they
            // belong to the head of that number. The last column of the table picks the list, and
            // anything other than EG or AETR takes the Austrian one.
            if (!kopf.ErgaenzeKopf(nr, QString::fromUtf8(k.bez), k.typ, k.azg, 0))
                continue;
            const QString liste = QString::fromLatin1(k.liste);
            if (liste == QStringLiteral("EG"))
                pos.ErgaenzePositionenEG(nr);
            else if (liste == QStringLiteral("AETR"))
                pos.ErgaenzePositionenAETR(nr);
            else
                pos.ErgaenzePositionenAT(nr);
        }
        writeKey(QStringLiteral("UPDATE_UAKOPF"));
    }
}

// 6 --------------------------------------------------------------------------------------------
void TfoDMUpdate::TexteDerSpracheErneuern(int sprache, bool mitBenutzern)
{
    Q_UNUSED(mitBenutzern)
    TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
    // The four kinds of standard text of one language are renewed within one transaction. Each
    // table object lives for its one statement only, so no record state passes from one to the
    // next. Events are handled after the commit, between two languages.
    tuBaustein(m_connection).AktualisiereBausteine(sprache);
    tuKfzStatusTexte(m_connection).AktualisiereStatus(sprache);
    tuTexte(m_connection).AktualisiereTexte(sprache);
    tuUAKopf(m_connection).SchreibeBezeichnungen(sprache);
    t.commit();
    Ereignisse();
}

// Two occasions lead to a renewal. A pending request in the settings renews just the current
// language, is acknowledged and ends the step. The one-time pass over the seven languages is then
// left for a later run in which no request is pending.
void TfoDMUpdate::UpdateTexteSprachen()
{
    tuEinstellungen e(m_connection);
    if (e.IstTexteSprachenUpdateNoetig()) {
        TexteDerSpracheErneuern(GetLanguageNumber(), true);
        e.QuittiereTexteSprachenUpdate();
        return;
    }
    const QString key = QStringLiteral("UPDATE_TEXTE_SPRACHEN_LFDNR_1");
    if (!KeyFehlt(key))
        return;
    for (int sprache : Sprachen)
        TexteDerSpracheErneuern(sprache, false);
    writeKey(key);
}

// Renews the standard texts without asking for a key or writing one, so each call does the full
// work. It is not part of the sequence in Ausfuehren.
void TfoDMUpdate::UpdateStandardtexte()
{
    TexteDerSpracheErneuern(0, false);
    for (int sprache : Sprachen)
        TexteDerSpracheErneuern(sprache, false);
}

// 7 --------------------------------------------------------------------------------------------
void TfoDMUpdate::UmbenennenStrukturtabellen()
{
    // No key guards this step, since the names themselves show what is left to do: a renamed table
    // no longer begins with an underscore and is not touched again. The list is taken before the
    // first rename, so the loop does not depend on names that change under it.
    const QStringList namen = m_connection->GetTableNames();
    for (const QString &name : namen) {
        if (!name.startsWith(QLatin1Char('_')))
            continue;
        // The underscore is dropped and SV put in its place, so _Methode becomes SVMethode.
        const QString neu = QStringLiteral("SV") + name.mid(1);
        THvbQuery q;
        q.SetConnection(m_connection);
        // Only names of the engine's own table list reach the statement, quoted as identifiers.
        q.SetSQL(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(name, neu));
        bool ok = q.ExecSQL();
        // This table also changes its index: the old one goes and a unique one over Gruppe and
        // Recht is created. Creating it fails if two rows share the same pair. IF EXISTS lets
        // databases without the old index pass.
        if (ok && neu.toUpper() == QStringLiteral("SVMETHODE")) {
            q.SetSQL(QStringLiteral("DROP INDEX IF EXISTS IDX_STRUKTUR_EBENE"));
            ok = q.ExecSQL();
            q.SetSQL(QStringLiteral(
                "CREATE UNIQUE INDEX IDX_METHODE_GRUPPE ON SVMETHODE ( Gruppe, Recht )"));
            ok = ok && q.ExecSQL();
        }
        if (!ok) {
            // The first failure is logged with the old table name and ends the whole step, so the
            // counter names below are not adjusted in that run.
            tuLogbuch log(m_connection);
            log.Mandant = m_mandant;
            log.Benutzer = m_benutzer;
            log.Bereich = QStringLiteral("DATABASE");
            log.Stufe = 30;
            log.Meldung = QStringLiteral("Rename %1: %2").arg(name, q.LastErrorText());
            log.InsertMeldung();
            return;
        }
    }
    // The record counters are kept by table name and have to follow the rename, or the renamed
    // tables would no longer find their entries. This part also runs when no table was renamed,
    // and so catches up on names left over from a run that stopped early.
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select Tabelle from SATZZAEHLER"));
    if (!q.Open())
        return;
    THvbQuery w;
    w.SetConnection(m_connection);
    w.SetSQL(QStringLiteral("Update SATZZAEHLER Set Tabelle = :Neu where Tabelle = :Alt"));
    for (; !q.Eof(); q.Next()) {
        const QString alt = q.FieldByName(QStringLiteral("Tabelle")).AsString().trimmed();
        if (!alt.startsWith(QLatin1Char('_')))
            continue;
        w.ParamByName(QStringLiteral("Neu")).SetAsString(QStringLiteral("SV") + alt.mid(1));
        w.ParamByName(QStringLiteral("Alt")).SetAsString(alt);
        w.ExecSQL();
    }
}

// 10 -------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateBausteintexte2()
{
    const QString key = QStringLiteral("UPDATE_BAUSTEINTEXTE2");
    if (!KeyFehlt(key))
        return;
    const int sprache = GetLanguageNumber();
    tuBaustein b(m_connection);
    // The two calls count differently: the module searched under 5 is written by the call with 6,
    // and the one searched under 6 by the call with 7.
    if (b.FindeBaustein(5, sprache, QStringLiteral("Nachsatz 2")) <= 0)
        b.SchreibeStandardBausteine(6, sprache);
    bool ok = false;
    const int id = b.FindeBaustein(6, sprache, QStringLiteral("Unterschrift 2"));
    if (id <= 0) {
        b.SchreibeStandardBausteine(7, sprache);
        // After writing, the module is searched again, so the key depends on its really being
        // there and not merely on the absence of an error. The module "Nachsatz 2" has no
        // influence on the key.
        ok = b.GetFehlercode() == 0 &&
             b.FindeBaustein(6, sprache, QStringLiteral("Unterschrift 2")) > 0;
    } else {
        // The found module itself is rewritten (not a fixed record number).
        b.InitSatz();
        b.ID = id;
        b.ReadSatz();
        if (b.GetFehlercode() == 0) {
            b.Rec.Sprachcode = sprache;
            b.Zeilen = QStringList{TranslateText(QStringLiteral("Unterschrift/Disponent"))};
            b.Rec.UpdDatum = Now();
            b.UpdateSatz();
            ok = b.GetFehlercode() == 0;
        }
    }
    if (ok)
        writeKey(key);
}

// 11 -------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateEditDigitaleDaten()
{
    const QString key = QStringLiteral("UPDATE_EDIT_DIGITALE_DATEN");
    if (!KeyFehlt(key))
        return;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
        "Select ID, ID_Karte, ID_Fahrzeug, Beginn from EDITDIGITALEDATEN order by ID"));
    if (!q.Open())
        return;
    int aktualisiert = 0;
    THvbQuery w;
    w.SetConnection(m_connection);
    for (; !q.Eof(); q.Next()) {
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        // -1 means no assignment. A row that belongs to neither a card nor a vehicle is deleted;
        // one that has either of them is kept and gets its date.
        if (q.FieldByName(QStringLiteral("ID_Karte")).AsInteger() == -1 &&
            q.FieldByName(QStringLiteral("ID_Fahrzeug")).AsInteger() == -1) {
            w.SetSQL(QStringLiteral("Delete from EDITDIGITALEDATEN where ID = :ID"));
            w.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            w.ExecSQL();
            continue;
        }
        w.SetSQL(QStringLiteral("Update EDITDIGITALEDATEN Set Datum = :Datum where ID = :ID"));
        // Datum becomes the day on which the entry begins, the whole part of the date value: a
        // Beginn of 45000.75 gives 45000.
        w.ParamByName(QStringLiteral("Datum"))
            .SetAsDateTime(std::floor(q.FieldByName(QStringLiteral("Beginn")).AsDateTime()));
        w.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        if (w.ExecSQL())
            ++aktualisiert;
    }
    // Deleted rows do not count. If no row was updated the key stays unwritten and the next run
    // looks through the table again.
    if (aktualisiert > 0)
        writeKey(key);
}

// 12 -------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateTexteParameter1()
{
    const QString key = QStringLiteral("UPDATE_TEXTE_PARAMETER1");
    if (!KeyFehlt(key, true))
        return;
    TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
    // Seven violation texts for two types give 14 rows. UATyp 0 is not touched here, nor in step
    // 13.
    for (int uaTyp : {1, 2})
        for (int nr : {10, 11, 12, 1102, 1111, 1112, 2111}) {
            const TRecVerstosstextSprache s =
                TexteStandard::Verstosstext(TexteStandard::VerstossIndex(nr), uaTyp);
            TextSchreiben(10, nr, uaTyp, s.Text, s.Text2);
        }
    for (int i = 0; i < TexteStandard::AnzahlParametertexte; ++i) {
        const TRecParametertext p = TexteStandard::Parametereintrag(i);
        if (p.TextNr == 4032) // entered by update 1 only
            continue;
        // The empty second text tells TextSchreiben to keep the stored Text2, so only the name of
        // the parameter is renewed.
        TextSchreiben(100, p.TextNr, 0, p.Text, QString());
    }
    if (t.commit())
        writeKey(key);
}

// 13 -------------------------------------------------------------------------------------------
void TfoDMUpdate::UpdateVerstosstexte3()
{
    const QString key = QStringLiteral("UPDATE_VERSTOSSTEXTE3");
    if (!KeyFehlt(key, true))
        return;
    // One transaction holds all standard violation texts of both types. The key follows a
    // successful commit, so a failed one leads to the complete pass again.
    TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
    for (int uaTyp : {1, 2})
        for (int i = 0; i < TexteStandard::AnzahlVerstosstexte; ++i)
            ReplaceText(i, uaTyp);
    if (t.commit())
        writeKey(key);
}

// 5 --------------------------------------------------------------------------------------------
bool TfoDMUpdate::UpdateKartenDownloadFE()
{
    // A tenant that makes driver master rows from vehicle-unit downloads on purpose keeps them.
    if (m_mandant > 0) {
        tuEinstellungen e(m_connection);
        if (e.GetEinstellungenAllgemein(m_mandant, m_benutzer).KartenstammAusFE)
            return false;
    }
    // With a tenant the cleanup is recorded for that tenant alone, so each tenant has its own
    // turn; without one it covers the whole database under a single key. The return value is true
    // only if the pass was made and its key was saved.
    const QString key = m_mandant > 0
                            ? QStringLiteral("UPDATE_KARTEN_DOWNLOAD_FE_%1").arg(m_mandant)
                            : QStringLiteral("UPDATE_KARTEN_DOWNLOAD_FE");
    if (!KeyFehlt(key))
        return false;

    struct TKarte
    {
        int id;
        int mandant;
        int satzart;
    };
    // The result is read completely into memory and the query is closed by its block before the
    // first card is deleted, so no deletion happens under an open read of the same tables.
    QList<TKarte> zeilen;
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        // DISTINCT leaves one row per card and day kind, and the order puts the rows of a card
        // next to each other, which the grouping below relies on. The join leaves out cards
        // without any day, so these are not deleted.
        q.SetSQL(QStringLiteral("Select distinct k.ID, k.Mandant, t.Satzart from KARTEN k join "
                                "TAGE t on t.ID_Karte = k.ID ") +
                 (m_mandant > 0 ? QStringLiteral("where t.Mandant = :Mandant ") : QString()) +
                 QStringLiteral("order by k.ID, k.Mandant, t.Satzart"));
        if (m_mandant > 0)
            q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
        if (!q.Open())
            return false;
        for (; !q.Eof(); q.Next())
            zeilen.append({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                           q.FieldByName(QStringLiteral("Mandant")).AsInteger(),
                           q.FieldByName(QStringLiteral("Satzart")).AsInteger()});
    }

    // A card whose only day kind is 210 (days seen in vehicle-unit downloads) goes, unless a
    // chart disc or an archived card download (origin 3 to 6) belongs to it.
    auto pruefen = [this](int id, int mandant) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from SBKOPF where Mandant = :Mandant and "
                                "ID_Karte = :ID_Karte"));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(id);
        // A query that fails or returns nothing ends the check like a count above 0: in doubt the
        // card stays.
        if (!q.Open() || q.Eof() || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
            return;
        q.Close();
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from ARCHIVDATEIEN where Mandant  = "
                                ":Mandant and   ID_Karte = :ID_Karte "
                                "and Herkunft between :HerkunftVon and :HerkunftBis  "));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("HerkunftVon")).SetAsInteger(KartenHerkunft::Kartenleser);
        q.ParamByName(QStringLiteral("HerkunftBis")).SetAsInteger(KartenHerkunft::FEKartenDatei);
        if (!q.Open() || q.Eof() || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
            return;
        q.Close();
        tuKarten karte(m_connection);
        karte.InitSatz();
        karte.ID = id;
        karte.Rec.Mandant = mandant;
        karte.DeleteSatz();
    };
    for (int i = 0; i < zeilen.size();) {
        int j = i + 1;
        while (j < zeilen.size() && zeilen.at(j).id == zeilen.at(i).id)
            ++j;
        // A group of one row means a single day kind. A card with the row 210 alone is checked for
        // deletion; one with 210 and a second kind has two rows and stays, as does one whose only
        // kind is another.
        if (j == i + 1 && zeilen.at(i).satzart == 210)
            pruefen(zeilen.at(i).id, zeilen.at(i).mandant);
        Ereignisse();
        i = j;
    }
    return writeKey(key);
}

// 8 and 15 -------------------------------------------------------------------------------------
bool TfoDMUpdate::NamensSchluesselSetzen(int &geschrieben)
{
    // Computes the name key of each card anew and stores it. The result tells whether all rows
    // were written, while geschrieben tells how many. The two callers judge by different ones:
    // with 100 cards and one failed update the result is false and the count 99.
    geschrieben = 0;
    struct TName
    {
        int id;
        QString schluessel;
    };
    // The names are read to the end before writing begins, so the transaction covers the updates
    // alone.
    QList<TName> namen;
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select ID, Nachname, Vorname from KARTEN order by ID"));
        if (!q.Open())
            return false;
        for (; !q.Eof(); q.Next())
            namen.append(
                {q.FieldByName(QStringLiteral("ID")).AsInteger(),
                 // Stored as the card class stores it: cut to the column, right-trimmed.
                 TuAbsFBasis::ParamString(
                     GetNamensSchluessel(q.FieldByName(QStringLiteral("Nachname")).AsString(),
                                         q.FieldByName(QStringLiteral("Vorname")).AsString()),
                     72)});
    }
    bool alle = true;
    TransactionGuard t(m_connection, TransactionGuard::Policy::AutoTransaction);
    THvbQuery w;
    w.SetConnection(m_connection);
    w.SetSQL(QStringLiteral("Update KARTEN Set NachVorname = :NachVorname Where ID = :ID"));
    // One failed update does not stop the others; it only makes the result false.
    for (const TName &n : namen) {
        w.ParamByName(QStringLiteral("NachVorname")).SetAsString(n.schluessel);
        w.ParamByName(QStringLiteral("ID")).SetAsInteger(n.id);
        if (w.ExecSQL())
            ++geschrieben;
        else
            alle = false;
    }
    if (!t.commit()) {
        // After a failed commit none of the counted updates may be reported, or
        // UpdateKartenstammUmlaute would take the step as done.
        geschrieben = 0;
        return false;
    }
    return alle;
}

// Demands that every card was written. In an empty table nothing fails, so the key is written
// there too.
void TfoDMUpdate::UpdateKarten()
{
    const QString key = QStringLiteral("UPDATE_KARTEN");
    if (!KeyFehlt(key))
        return;
    int geschrieben = 0;
    if (NamensSchluesselSetzen(geschrieben))
        writeKey(key);
}

// Rewrites the same name keys once more under a key of its own, which reaches databases where
// UpdateKarten is already recorded. Here one written card is enough, and an empty table leaves the
// step due.
void TfoDMUpdate::UpdateKartenstammUmlaute()
{
    const QString key = QStringLiteral("UPDATE_KARTENSTAMM_UMLAUTE");
    if (!KeyFehlt(key, true))
        return;
    int geschrieben = 0;
    NamensSchluesselSetzen(geschrieben);
    if (geschrieben > 0)
        writeKey(key);
}
