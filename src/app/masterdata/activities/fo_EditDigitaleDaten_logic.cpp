/*
 * Resolves the card and vehicle rows of an activity, writes, replaces or deletes its manual
 * corrections, and sorts and checks the pieces of a split. A KorrekturSpeicher fixes the row ids
 * in its constructor; schluessel then turns the event into the stored key that the finds and
 * deletes use. The three writing operations clear the results of the previous call, work inside
 * InTransaktion, and write the logbook only after the commit. Display times pass through utc on
 * the way into the table and through anzeige on the way back.
 */
#include "fo_EditDigitaleDaten_logic.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "transaction_guard.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <algorithm>

// Codes 0 to 3 index the table directly, so its order must match the codes and the short texts in
// KorrekturTaetigkeitKurz; the range test keeps other values, negative ones included, away from
// the array.
QString KorrekturTaetigkeitName(int typ)
{
    static const char *const namen[] = {"Ruhezeit", "Bereitschaftszeit", "Arbeitszeit", "Lenkzeit"};
    return TranslateText(typ >= 0 && typ <= 3 ? namen[typ] : "unbekannte Tätigkeit");
}

QString KorrekturTaetigkeitKurz(int typ)
{
    static const char *const texte[] = {"RZ", "BE", "AR", "LZ"};
    return TranslateText(typ >= 0 && typ <= 3 ? texte[typ] : "??");
}

// Only a count of exactly 1 qualifies. With 0 or 2 pieces in both counters the answer is false,
// and the save and delete methods then leave the vehicle side alone.
bool KommtAuchVonFahrzeugeinheit(const TRecUniEreignis &e)
{
    // Zaehler[0] counts the pieces of origin 5-6, Zaehler[2] those of origin 7-8.
    return e.Zaehler[0] == 1 || e.Zaehler[2] == 1;
}

int KorrekturKartenID(THvbConnection *connection, const TRecUniEreignis &e)
{
    if (e.ID_Karte != -1)
        return e.ID_Karte;
    tuKarten karten(connection);
    const int id = karten.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartennummer")},
                                   {e.Mandant, e.Kartennummer});
    // An error code and ids of 0 or below are folded into -1, the same value schluessel uses for
    // the side of a key that does not apply.
    return karten.GetFehlercode() == 0 && id > 0 ? id : -1;
}

int KorrekturFahrzeugID(THvbConnection *connection, const TRecUniEreignis &e)
{
    tuFahrzeuge fahrzeuge(connection);
    const int id = fahrzeuge.FindSatz({QStringLiteral("Mandant"), QStringLiteral("RegNr")},
                                      {e.Mandant, e.RegNr});
    if (fahrzeuge.GetFehlercode() == 0 && id > 0)
        return id;
    // The sign ends at the first blank, so "D AB 123" gives the sign "D" and the number "AB 123";
    // a text without a blank is all number.
    const qsizetype blank = e.RegNr.indexOf(QLatin1Char(' '));
    const QString zeichen = blank < 0 ? QString() : e.RegNr.left(blank).trimmed();
    const QString nummer = blank < 0 ? e.RegNr : e.RegNr.mid(blank + 1);
    // Nation 0 stands for a text without a sign and skips the loop, which runs only while nation
    // is negative. A sign that matches no nation text leaves -1, and the lookup by number is then
    // not tried.
    int nation = zeichen.isEmpty() ? 0 : -1;
    for (int i = 0; nation < 0 && i < GetNationCount(); ++i) {
        const int code = GetNationCode(i);
        if (GetNationText(code).trimmed().compare(zeichen, Qt::CaseInsensitive) == 0)
            nation = code;
    }
    if (nation < 0)
        return -1;
    const int treffer = fahrzeuge.GetIDByRegNr(e.Mandant, nation, nummer);
    return treffer > 0 ? treffer : -1;
}

// ---------------------------------------------------------------------------------------------
void SortiereAufteilung(std::vector<TObjEvent> &stuecke)
{
    // Each piece becomes one text, begin and end first, so that sorting the texts sorts the
    // pieces; equal times are then ordered by the type as text. Every field of TObjEvent must be
    // in this text, because the pieces are rebuilt from it and a field left out would come back
    // with its default.
    QStringList texte;
    for (const TObjEvent &s : stuecke)
        texte << DateTimeToStampStr(s.Beginn) + QLatin1Char(';') + DateTimeToStampStr(s.Ende) +
                     QLatin1Char(';') + QString::number(s.Typ) + QLatin1Char(';') +
                     DateTimeToStampStr(s.TypBeginn) + QLatin1Char(';') +
                     DateTimeToStampStr(s.TypEnde) + QLatin1Char(';');
    if (texte.isEmpty())
        return;
    texte.sort();
    stuecke.clear();
    for (const QString &t : std::as_const(texte)) {
        const QStringList f = t.split(QLatin1Char(';'));
        TObjEvent s;
        s.Beginn = StampStrToDateTime(f.value(0), 0);
        s.Ende = StampStrToDateTime(f.value(1), 0);
        bool ok = false;
        s.Typ = f.value(2).toInt(&ok);
        if (!ok)
            s.Typ = 0;
        s.TypBeginn = StampStrToDateTime(f.value(3), 0);
        s.TypEnde = StampStrToDateTime(f.value(4), 0);
        stuecke.push_back(s);
    }
}

// Walks the sorted pieces with erwartet holding the end of the piece before. For 08:00 to 12:00
// with the pieces 08:00-09:00 and 09:30-11:00, autoFill moves the second begin to 09:00 and
// appends 11:00-12:00 in the default activity; without it both gaps set Fehler and the pieces keep
// their times. The caller's list is reordered either way.
AufteilungsPruefung PruefeAufteilung(std::vector<TObjEvent> &stuecke, TDateTime von, TDateTime bis,
                                     int standardTyp, bool autoFill)
{
    AufteilungsPruefung p;
    SortiereAufteilung(stuecke);
    const QString geaendert = TranslateText("Zeitraum geändert");
    const QString s = DateTimeToStampStr(von), t = DateTimeToStampStr(bis);
    TDateTime erwartet = von;
    // Taken before the loop, so a piece appended by autoFill is neither checked nor given a
    // protocol line of its own.
    const std::size_t anzahl = stuecke.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
        TObjEvent &stueck = stuecke[i];
        QString notiz;
        const QString beginn = DateTimeToStampStr(stueck.Beginn);
        // Times are compared as stamp texts, so a difference below a second is no gap. The first
        // piece is tested only for a begin after von; later ones must match the previous end,
        // which catches overlaps as well as gaps.
        if (i == 0 ? beginn > s : beginn != DateTimeToStampStr(erwartet)) {
            if (autoFill) {
                stueck.Beginn = i == 0 ? von : erwartet;
                notiz = geaendert;
            } else {
                p.Fehler = true;
            }
        }
        TDateTime ende = stueck.Ende;
        if (i + 1 == anzahl && DateTimeToStampStr(stueck.Ende) < t) {
            if (autoFill) {
                stuecke.push_back(
                    {standardTyp, stueck.Ende, bis, stueck.TypBeginn, stueck.TypEnde});
                notiz = geaendert;
                ende = bis;
            } else {
                p.Fehler = true;
            }
        }
        erwartet = ende;
        // Looked up again by index, because push_back above may have moved the elements and left
        // stueck dangling.
        const TObjEvent &zeile = stuecke[i];
        p.Protokoll << QStringLiteral("%1. %2 %3 %4 %5 %6")
                           .arg(int(i + 1), 3)
                           .arg(KorrekturTaetigkeitKurz(zeile.Typ))
                           .arg(KorrekturTaetigkeitName(zeile.Typ), -20)
                           .arg(FormatDateTimePattern(GetDatumZeitFormat(), zeile.Beginn), -20)
                           .arg(FormatDateTimePattern(GetDatumZeitFormat(), zeile.Ende), -20)
                           .arg(notiz);
    }
    return p;
}

// Only the first hit is reported: end before begin, then begin before von, then end after bis. A
// piece of zero length and one that touches the bounds exactly both pass.
int checkSplitPiece(const TObjEvent &stueck, TDateTime von, TDateTime bis)
{
    const QString b = DateTimeToStampStr(stueck.Beginn), e = DateTimeToStampStr(stueck.Ende);
    if (b > e)
        return 435;
    if (b < DateTimeToStampStr(von))
        return 436;
    if (e > DateTimeToStampStr(bis))
        return 437;
    return 0;
}

// ---------------------------------------------------------------------------------------------
KorrekturSpeicher::KorrekturSpeicher(THvbConnection *connection, const TRecUniEreignis &ereignis,
                                     int satzart, bool lokal, const QString &benutzer)
    : Ereignis(ereignis), Satzart(satzart), m_connection(connection), m_lokal(lokal),
      m_benutzer(benutzer.left(8))
{
    // Kind 1 looks up both ids once; a vehicle that is not found leaves -1, and later no twin is
    // written. Otherwise the event's own ID is the vehicle row and m_kartenID stays -1.
    if (Satzart == 1) {
        m_kartenID = KorrekturKartenID(connection, Ereignis);
        m_fahrzeugID = KorrekturFahrzeugID(connection, Ereignis);
    } else {
        m_fahrzeugID = Ereignis.ID;
    }
}

// Counterpart of anzeige. Times taken from schluessel have already been converted, so passing them
// through here again would shift them twice when m_lokal is set.
TDateTime KorrekturSpeicher::utc(TDateTime t) const
{
    return m_lokal ? LocalTimeToUTC(t) : t;
}

TDateTime KorrekturSpeicher::anzeige(TDateTime t) const
{
    return UTCToLocalWenn(m_lokal, t);
}

// Builds the key under which a correction is found again. A card key has vehicle -1 and a vehicle
// key has card -1, so a row belongs to one side only. The begin and end times are converted to
// stored time, while Datum is taken over as it is.
TRecEditDigitaleDaten KorrekturSpeicher::schluessel(int satzart) const
{
    TRecEditDigitaleDaten k;
    k.Mandant = Ereignis.Mandant;
    k.Satzart = satzart;
    k.ID_Karte = satzart == 1 ? m_kartenID : -1;
    k.ID_Fahrzeug = satzart == 1 ? -1 : m_fahrzeugID;
    k.Datum = Ereignis.Datum;
    k.Beginn = utc(Ereignis.Beginn);
    k.Ende = utc(Ereignis.Ende);
    k.TypBeginn = utc(Ereignis.TypBeginn);
    k.TypEnde = utc(Ereignis.TypEnde);
    k.Typ = Ereignis.Typ;
    k.Herkunft = Ereignis.Herkunft;
    return k;
}

// FindKorrektur leaves the row it found in the table object's Rec, from where it is copied out;
// kopf stays untouched when nothing is found.
bool KorrekturSpeicher::LeseKopf(TRecEditDigitaleDaten &kopf)
{
    tuEditDigitaleDaten t(m_connection);
    if (t.FindKorrektur(schluessel(Satzart)) <= 0)
        return false;
    kopf = t.Rec;
    return true;
}

// The list is empty both when no split is stored and when the query fails; only the failure sets
// Fehler.
std::vector<TObjEvent> KorrekturSpeicher::readSplit(TRecEditDigitaleDaten *erster)
{
    std::vector<TObjEvent> stuecke;
    const TRecEditDigitaleDaten k = schluessel(Satzart);
    THvbQuery q;
    q.SetConnection(m_connection);
    // LfdNr above 0 leaves out the header row, and the Typ bounds select pieces whose whole
    // activity lies within that of the event. Ordering by LfdNr returns them in the sequence in
    // which saveSplit numbered them.
    q.SetSQL(QStringLiteral(
        "Select * from EDITDIGITALEDATEN where Mandant = :Mandant and Satzart = :Satzart and "
        "ID_Karte = :ID_Karte and ID_Fahrzeug = :ID_Fahrzeug and Datum = :Datum and LfdNr > 0 "
        "and TypBeginn >= :TypBeginn and TypEnde <= :TypEnde order by Mandant, Satzart, "
        "ID_Karte, ID_Fahrzeug, Datum, LfdNr"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(k.Mandant);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(k.Satzart);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(k.ID_Karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(k.ID_Fahrzeug);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(k.Datum);
    q.ParamByName(QStringLiteral("TypBeginn")).SetAsDateTime(k.TypBeginn);
    q.ParamByName(QStringLiteral("TypEnde")).SetAsDateTime(k.TypEnde);
    if (!q.Open()) {
        Fehler = q.LastErrorText();
        return stuecke;
    }
    for (; !q.Eof(); q.Next()) {
        // Remark, creation and change data come from the first row only; saveSplit writes the same
        // remark to each piece.
        if (erster && stuecke.empty()) {
            erster->Bemerkung = q.FieldByName(QStringLiteral("Bemerkung")).AsString();
            erster->ErfDatum = q.FieldByName(QStringLiteral("ErfDatum")).AsDateTime();
            erster->ErfBenutzer = q.FieldByName(QStringLiteral("ErfBenutzer")).AsString();
            erster->UpdDatum = q.FieldByName(QStringLiteral("UpdDatum")).AsDateTime();
            erster->UpdBenutzer = q.FieldByName(QStringLiteral("UpdBenutzer")).AsString();
        }
        TObjEvent s;
        s.Typ = q.FieldByName(QStringLiteral("TypEdit")).AsInteger();
        s.Beginn = anzeige(q.FieldByName(QStringLiteral("Beginn")).AsDateTime());
        s.Ende = anzeige(q.FieldByName(QStringLiteral("Ende")).AsDateTime());
        s.TypBeginn = anzeige(q.FieldByName(QStringLiteral("TypBeginn")).AsDateTime());
        s.TypEnde = anzeige(q.FieldByName(QStringLiteral("TypEnde")).AsDateTime());
        stuecke.push_back(s);
    }
    return stuecke;
}

namespace {

// Called for a changed header row and for twin rows, so that marks from an earlier state, or
// copied from the card row, do not stay set.
void ExportMarkenNull(TRecEditDigitaleDaten &r)
{
    r.Export1 = r.Export2 = r.Export3 = r.Export4 = r.Export5 = r.Export6 = r.Export7 = 0;
    r.Export8 = r.Export9 = r.Export10 = r.Export11 = r.Export12 = r.Export13 = 0;
    r.Export14 = r.Export15 = 0;
}

/** Runs the work in one transaction of its own; false (nothing kept) when it fails. */
template <typename F> bool InTransaktion(THvbConnection *connection, QString &fehler, F &&work)
{
    // Declared before the guard and therefore destroyed after it, so the pause spans the whole
    // transaction.
    const AutoTransactionPause pause(connection);
    TransactionGuard transaktion(connection);
    if (transaktion.beginFailed()) {
        fehler = transaktion.errorText();
        return false;
    }
    // The work sets the error text itself before it returns false, so the text is not touched
    // here.
    if (!work()) {
        transaktion.rollback();
        return false;
    }
    if (!transaktion.commit()) {
        fehler = transaktion.errorText();
        return false;
    }
    return true;
}

} // namespace

// The row must be passed by value: saveSplit hands over t.Rec itself, which is overwritten below.
// With nurKopf an existing twin gets only new change data and export marks, while a new twin
// receives the full row either way.
bool KorrekturSpeicher::schreibeZwilling(tuEditDigitaleDaten &t, TRecEditDigitaleDaten zeile,
                                         bool nurKopf)
{
    // The twin's key is the card row moved to kind 2, with the vehicle in place of the card; date,
    // times and origin stay the same.
    TRecEditDigitaleDaten key = zeile;
    key.Satzart = 2;
    key.ID_Karte = -1;
    key.ID_Fahrzeug = m_fahrzeugID;
    if (t.FindKorrektur(key) > 0) {
        if (!nurKopf) {
            t.Rec.TypEdit = zeile.TypEdit;
            t.Rec.TypBeginn = zeile.TypBeginn;
            t.Rec.TypEnde = zeile.TypEnde;
            t.Rec.Bemerkung = zeile.Bemerkung;
        }
        // A card row that was just inserted has no change date yet, so its creation date becomes
        // the change date of the twin.
        t.Rec.UpdDatum = zeile.UpdDatum > 0 ? zeile.UpdDatum : zeile.ErfDatum;
        t.Rec.UpdBenutzer = m_benutzer;
        ExportMarkenNull(t.Rec);
        t.UpdateSatz();
    } else {
        t.InitSatz();
        t.Rec = key;
        t.Rec.UpdDatum = 0;
        t.Rec.UpdBenutzer.clear();
        ExportMarkenNull(t.Rec);
        t.InsertSatz();
    }
    if (t.GetFehlercode() != 0) {
        Fehler = t.GetFehlertext();
        return false;
    }
    return true;
}

// Runs after the commit, so the logbook does not report work that was rolled back. The times are
// printed as passed in, and the callers pass the stored form, which is UTC when m_lokal is set.
// With a twin, a second text names the vehicle.
void KorrekturSpeicher::protokolliere(const QString &was, TDateTime von, TDateTime bis,
                                      bool zwilling)
{
    const QString zeit =
        QStringLiteral("%1-%2").arg(FormatDateTimePattern(GetDatumZeitFormat(), von),
                                    FormatDateTimePattern(GetDatumZeitFormat(), bis));
    const QString wer = Satzart == 1 ? Ereignis.Name : Ereignis.RegNr;
    QStringList texte{QStringLiteral("%1: %2 (%3)").arg(TranslateText(was), wer, zeit)};
    if (zwilling)
        texte << QStringLiteral("%1: %2 (%3)").arg(TranslateText(was), Ereignis.RegNr, zeit);
    for (const QString &text : std::as_const(texte)) {
        WriteLogbuchEintrag(Ereignis.Mandant, m_benutzer, 10, text, QStringLiteral("ALLGEMEIN"),
                            m_connection);
        Logbuch << text;
    }
}

bool KorrekturSpeicher::saveChange(int aktion, int typEdit, const QString &bemerkung)
{
    Fehler.clear();
    Meldung = 0;
    Logbuch.clear();
    const TDateTime jetzt = Now();
    // A twin needs a card correction, an activity also read from a vehicle unit, and a vehicle row
    // that was found. If one of these is missing, only the event's own side is written.
    const bool zwilling =
        Satzart == 1 && KommtAuchVonFahrzeugeinheit(Ereignis) && m_fahrzeugID != -1;
    TRecEditDigitaleDaten zeile = schluessel(Satzart);
    const bool ok = InTransaktion(m_connection, Fehler, [&] {
        tuEditDigitaleDaten t(m_connection);
        if (aktion == 0) {
            t.InitSatz();
            t.Rec = zeile;
            // A correction of the whole activity spans exactly its own time, so the Typ bounds
            // equal Beginn and Ende. LfdNr 0 sets the row apart from split pieces.
            t.Rec.TypBeginn = zeile.Beginn;
            t.Rec.TypEnde = zeile.Ende;
            t.Rec.LfdNr = 0;
            t.Rec.TypEdit = typEdit;
            t.Rec.Bemerkung = bemerkung.left(255);
            t.Rec.ErfDatum = jetzt;
            t.Rec.ErfBenutzer = m_benutzer;
            t.InsertSatz();
        } else {
            // Any aktion other than 0 lands here and needs a stored row; without one the operation
            // fails instead of inserting.
            if (t.FindKorrektur(zeile) <= 0) {
                Fehler = QStringLiteral("no correction of this activity is stored");
                return false;
            }
            t.Rec.TypEdit = typEdit;
            t.Rec.TypBeginn = zeile.Beginn;
            t.Rec.TypEnde = zeile.Ende;
            t.Rec.Bemerkung = bemerkung.left(255);
            t.Rec.UpdDatum = jetzt;
            t.Rec.UpdBenutzer = m_benutzer;
            ExportMarkenNull(t.Rec);
            t.UpdateSatz();
        }
        if (t.GetFehlercode() != 0) {
            Fehler = t.GetFehlertext();
            return false;
        }
        // The row as written is the source for the twin, so both sides carry the same type, times
        // and remark.
        zeile = t.Rec;
        if (aktion != 0)
            zeile.UpdDatum = jetzt;
        // A failed twin returns false and thereby rolls back the card row written just before.
        return !zwilling || schreibeZwilling(t, zeile, false);
    });
    if (!ok)
        return false;
    protokolliere("Tätigkeit geändert", zeile.Beginn, zeile.Ende, zwilling);
    // The event is changed only after the commit, so a failed save leaves it as it was.
    Ereignis.Bearbeitet = 1;
    Ereignis.TypEdit = typEdit;
    Ereignis.TypText = KorrekturTaetigkeitKurz(typEdit);
    Ereignis.Bemerkung = bemerkung;
    return true;
}

bool KorrekturSpeicher::saveSplit(int aktion, const std::vector<TObjEvent> &stuecke,
                                  const QString &bemerkung)
{
    Fehler.clear();
    Meldung = 0;
    Logbuch.clear();
    if (stuecke.empty()) {
        Meldung = 428;
        return false;
    }
    const TDateTime jetzt = Now();
    const bool zwilling =
        Satzart == 1 && KommtAuchVonFahrzeugeinheit(Ereignis) && m_fahrzeugID != -1;
    const TRecEditDigitaleDaten key = schluessel(Satzart);
    // The first piece supplies the bounds of the split activity for the delete and the logbook, so
    // all pieces must carry the same TypBeginn and TypEnde.
    const TDateTime typBeginn = utc(stuecke.front().TypBeginn);
    const TDateTime typEnde = utc(stuecke.front().TypEnde);
    const bool ok = InTransaktion(m_connection, Fehler, [&] {
        tuEditDigitaleDaten t(m_connection);
        // A change replaces the split as a whole: the old pieces of both sides go first, because
        // the new list may have more or fewer of them. The inserts share the transaction, so a
        // failure brings the old pieces back.
        if (aktion == 1) {
            if (!t.LoescheKorrekturen(key.Mandant, Satzart, key.Datum, typBeginn, typEnde,
                                      key.ID_Karte, key.ID_Fahrzeug) ||
                (zwilling && !t.LoescheKorrekturen(key.Mandant, 2, key.Datum, typBeginn, typEnde,
                                                   -1, m_fahrzeugID))) {
                Fehler = t.GetFehlertext();
                return false;
            }
        }
        int n = 0;
        for (const TObjEvent &s : stuecke) {
            t.InitSatz();
            // Every piece starts from the event's key and keeps its original Typ and Herkunft; the
            // new activity is in TypEdit. Numbering starts at 1, since readSplit skips LfdNr 0.
            t.Rec = key;
            t.Rec.Beginn = utc(s.Beginn);
            t.Rec.Ende = utc(s.Ende);
            t.Rec.LfdNr = ++n;
            t.Rec.TypEdit = s.Typ;
            t.Rec.TypBeginn = utc(s.TypBeginn);
            t.Rec.TypEnde = utc(s.TypEnde);
            t.Rec.Bemerkung = bemerkung.left(255);
            t.Rec.ErfDatum = jetzt;
            t.Rec.ErfBenutzer = m_benutzer;
            t.InsertSatz();
            if (t.GetFehlercode() != 0) {
                Fehler = t.GetFehlertext();
                return false;
            }
            if (zwilling && !schreibeZwilling(t, t.Rec, true))
                return false;
        }
        return true;
    });
    if (!ok) {
        // 427 covers every failure from the start of the transaction to the commit; Fehler keeps
        // the detail.
        Meldung = 427;
        return false;
    }
    protokolliere("Tätigkeit geändert", typBeginn, typEnde, zwilling);
    return true;
}

int KorrekturSpeicher::Loesche()
{
    Fehler.clear();
    Meldung = 0;
    Logbuch.clear();
    const bool zwilling =
        Satzart == 1 && KommtAuchVonFahrzeugeinheit(Ereignis) && m_fahrzeugID != -1;
    const TRecEditDigitaleDaten key = schluessel(Satzart);
    // Split pieces are numbered from 1, so LfdNr decides between removing all pieces within the
    // Typ bounds and removing a single header row.
    const bool aufteilung = Ereignis.LfdNr >= 1;
    bool zwillingGeloescht = false;
    const bool ok = InTransaktion(m_connection, Fehler, [&] {
        tuEditDigitaleDaten t(m_connection);
        if (aufteilung) {
            if (!t.LoescheKorrekturen(key.Mandant, Satzart, key.Datum, key.TypBeginn, key.TypEnde,
                                      key.ID_Karte, key.ID_Fahrzeug) ||
                (zwilling && !t.LoescheKorrekturen(key.Mandant, 2, key.Datum, key.TypBeginn,
                                                   key.TypEnde, -1, m_fahrzeugID))) {
                Fehler = t.GetFehlertext();
                return false;
            }
            return true;
        }
        if (t.FindKorrektur(key) <= 0) {
            Fehler = QStringLiteral("no correction of this activity is stored");
            return false;
        }
        // DeleteSatz acts on the row that FindKorrektur has just loaded, so each delete must
        // follow its own find.
        t.DeleteSatz();
        if (t.GetFehlercode() == 0 && zwilling) {
            TRecEditDigitaleDaten zk = key;
            zk.Satzart = 2;
            zk.ID_Karte = -1;
            zk.ID_Fahrzeug = m_fahrzeugID;
            // The flag is set only when a twin row was found here, and the logbook names the
            // vehicle only then.
            if (t.FindKorrektur(zk) > 0) {
                t.DeleteSatz();
                zwillingGeloescht = true;
            }
        }
        if (t.GetFehlercode() != 0) {
            Fehler = t.GetFehlertext();
            return false;
        }
        return true;
    });
    if (!ok)
        return 0;
    // A split is logged with the span of the whole activity, a header correction with its own
    // begin and end.
    protokolliere("Tätigkeit gelöscht", aufteilung ? key.TypBeginn : key.Beginn,
                  aufteilung ? key.TypEnde : key.Ende, zwillingGeloescht);
    // Without a correction the edited type equals the downloaded one again, and the remark goes
    // with the deleted row.
    Ereignis.Bearbeitet = 0;
    Ereignis.TypEdit = Ereignis.Typ;
    Ereignis.TypText = KorrekturTaetigkeitKurz(Ereignis.Typ);
    Ereignis.Bemerkung.clear();
    return aufteilung ? 2 : 1;
}
