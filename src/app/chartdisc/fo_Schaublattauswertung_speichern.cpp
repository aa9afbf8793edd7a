// The checks of an evaluated disc before it is saved and the writing of its rows.
#include "fo_EditSchaublatt_logic.h"
#include "fo_Schaublattauswertung_logic.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_SBKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <cmath>
#include <exception>
#include <vector>

namespace SBAuswertung {

namespace {

/** Half a second: sums of doubles that agree to the second agree. */
constexpr double kToleranz = 0.5 / 86400.0;

} // namespace

// The stamps are compared as text, so the rule relies on a stamp format that sorts in time order.
// An end at 12:00:00.4 and a begin at 12:00:00.1 give the same stamp and count as touching, not as
// overlapping.
bool UeberschneidetVorgaenger(double vorherigesEnde, double beginn)
{
    // To the second and across midnight: a begin before the previous end overlaps it.
    return DateTimeToStampStr(beginn) < DateTimeToStampStr(vorherigesEnde);
}

// The first failed check returns, so a disc that breaks both rules is reported for its sum and the
// order loop is not reached. Both failures carry message 208 with the disc number; title, labels
// and prefix tell them apart.
TSummenMeldung CheckSummen(const TObjSchaublatt &disc, int n, bool endeMinusBeginn,
                           const QString &prefixSumme, const QString &prefixReihenfolge)
{
    TSummenMeldung m;
    double summe = 0;
    for (const auto &[key, t] : disc.GetTaetigkeiten())
        summe += endeMinusBeginn ? t->Rec.Ende - t->Rec.Beginn : t->Rec.Dauer;
    const QString meldung = MessageText(208, {QString::number(n)});
    // The tolerance absorbs rounding in the added doubles: under a header of 8 h, activities of 8
    // h 0.3 s in total pass and 8 h 1 s fail.
    if (summe > disc.Header.Dauer + kToleranz) {
        m.Ok = false;
        m.Titel = TranslateText("Schaublattsummen");
        m.Label1 = TranslateText("Schaublatt-Header");
        m.Label2 = TranslateText("Fahrertätigkeiten");
        m.Meldung = prefixSumme + meldung;
        m.Fazit = TranslateText("Schaublatt bitte neu auswerten !");
        m.Wert1 = disc.Header.Dauer;
        m.Wert2 = summe;
        return m;
    }
    bool erste = true;
    double vorherigesEnde = 0;
    // Each activity is compared with the one directly before it, so the container has to hand them
    // out in time order. The first has no predecessor and passes unchecked.
    for (const auto &[key, t] : disc.GetTaetigkeiten()) {
        if (!erste && UeberschneidetVorgaenger(vorherigesEnde, t->Rec.Beginn)) {
            m.Ok = false;
            m.Reihenfolge = true;
            m.Titel = TranslateText("Zeitüberschneidung !");
            m.Label1 = TranslateText("Beginn");
            m.Label2 = TranslateText("Ende");
            m.Meldung = prefixReihenfolge + meldung;
            m.Fazit = TranslateText("Schaublatt bitte neu auswerten !");
            // Both moments are shown as times of day.
            m.Wert1 = t->Rec.Beginn - std::floor(t->Rec.Beginn);
            m.Wert2 = vorherigesEnde - std::floor(vorherigesEnde);
            return m;
        }
        erste = false;
        vorherigesEnde = t->Rec.Ende;
    }
    return m;
}

bool SammleUeberschneidungen(THvbConnection *connection, int mandant, int karte, double beginn,
                             double ende, QStringList &liste, QString *fehler)
{
    // Preset with the local times, so both hold a defined value even if a conversion writes
    // nothing.
    double b = beginn, e = ende;
    LokalzeitNachUTC(beginn, b);
    LokalzeitNachUTC(ende, e);
    QStringList treffer;
    // The hits go into a list of their own first, so a failed select leaves the caller's list as
    // it was.
    if (!SBEdit::SammleUeberschneidungen(connection, SBEdit::Pruefart::Fahrer, mandant, karte, b, e,
                                         -1, treffer, fehler))
        return false;
    // Appended to what the caller already collected; a hit "1;17" becomes "1;17;".
    for (const QString &t : treffer)
        liste << t + QLatin1Char(';');
    return true;
}

TUeberschneidungsEntscheid EntscheideUeberschneidung(TAntwort &zustand,
                                                     const std::function<int()> &frage)
{
    TUeberschneidungsEntscheid d;
    // The two answers for all discs settle the matter without calling `frage`: once disc 1 was
    // answered with button 8, disc 2 gets Logbuch and no window.
    switch (zustand) {
    case TAntwort::AlleJa:
        d.Logbuch = true;
        return d;
    case TAntwort::AlleNein:
        d.NichtSpeichern = true;
        return d;
    default:
        break; // 0, 1, 3 and 5 ask
    }
    // An empty callback counts as not shown. Button numbers and TAntwort values differ (2 is
    // Abbrechen here but AlleJa there, 5 is AlleNein here but Abbrechen there), so each result is
    // mapped by name and must not be cast.
    const int antwort = frage ? frage() : -1;
    switch (antwort) {
    case -1:
        zustand = TAntwort::Nein;
        d.NichtSpeichern = true;
        break;
    case Knopf::Ja:
        zustand = TAntwort::Ja;
        d.Logbuch = true;
        break;
    case Knopf::AlleJa:
        zustand = TAntwort::AlleJa;
        d.Logbuch = true;
        break;
    case Knopf::Nein:
        zustand = TAntwort::Nein;
        d.NichtSpeichern = true;
        break;
    case Knopf::AlleNein:
        zustand = TAntwort::AlleNein;
        d.NichtSpeichern = true;
        break;
    // Button 2 and every result not listed above end here: the disc is not saved, and the next one
    // asks again.
    default:
        zustand = TAntwort::Abbrechen;
        d.NichtSpeichern = true;
        break;
    }
    return d;
}

QStringList LogbuchUeberschneidung(const TObjSchaublatt &disc)
{
    const TRecSBHeader &h = disc.Header;
    const QString format = GetDatumZeitSekFormat();
    // The placeholders are filled in order, so a translation has to keep their number and
    // sequence; the card id for %d is passed as text too.
    return {TranslateText("Schaublatt trotz Überschneidungen mit anderen Schaublättern "
                          "gespeichert:"),
            FillMessage(TranslateText("Fahrer: %d/%s,%s (%s) Fahrzeug: %s Zeitraum: %s bis %s"),
                        {QString::number(h.ID_Karte), h.Name, h.Vorname, h.Kartennummer,
                         h.Kennzeichen, FormatDateTimePattern(format, h.Beginn),
                         FormatDateTimePattern(format, h.Ende)})};
}

TSchreibErgebnis SchreibeSchaublatt(THvbConnection *connection, const TObjSchaublatt &disc,
                                    int mandant, const QString &benutzer, bool bildSpeichern)
{
    TSchreibErgebnis r;
    try {
        // The table classes' own per-write transactions stay off while this one is open, and
        // are what they were once it is over, whichever way it ends.
        AutoTransactionPause pause(connection);
        // Declared after the pause and therefore destroyed before it: on each early return or
        // exception the transaction ends first, and then the per-write transactions come back.
        TransactionGuard transaktion(connection);
        if (transaktion.beginFailed()) {
            r.Ergebnis = -3;
            r.Fehlertext = transaktion.errorText();
            return r;
        }
        const TRecSBHeader &h = disc.Header;
        tuSBKopf kopf(connection);
        kopf.InitSatz();
        TRecSBKopf &rec = kopf.Rec;
        rec.Mandant = mandant;
        rec.ID_Karte = h.ID_Karte;
        rec.ID_Fahrzeug = h.ID_Fahrzeug;
        rec.Datum = h.Datum;
        // The times go to the table object exactly as the disc holds them; no conversion happens
        // at this level.
        rec.Beginn = h.Beginn;
        rec.Ende = h.Ende;
        rec.Dauer = h.Dauer;
        rec.KMBeginn = h.KMBeginn;
        rec.KMEnde = h.KMEnde;
        rec.GefKM = h.GefKM;
        rec.AusgewKM = h.AusgewKM;
        rec.Team = h.Team ? 1 : 0;
        rec.Bild = bildSpeichern ? disc.GetBildStream() : QByteArray();
        rec.ErfDatum = Now();
        rec.ErfBenutzer = benutzer;
        kopf.InsertSatz();
        if (kopf.GetFehlercode() != 0) {
            transaktion.rollback();
            r.Ergebnis = -3;
            r.Meldung = kopf.GetFehlermeldung();
            r.Fehlertext = kopf.GetFehlertext();
            return r;
        }
        // The activity rows refer to this id, so the header has to be inserted before them.
        r.KopfID = kopf.ID;
        tuSBEreignisse ereignis(connection);
        for (const auto &[key, t] : disc.GetTaetigkeiten()) {
            // The one table object serves all rows, so each round starts from a fresh record and
            // nothing of the previous activity carries over.
            ereignis.InitSatz();
            ereignis.Rec.ID_SBKopf = r.KopfID;
            ereignis.Rec.Beginn = t->Rec.Beginn;
            ereignis.Rec.Ende = t->Rec.Ende;
            ereignis.Rec.Dauer = t->Rec.Dauer;
            ereignis.Rec.Typ = t->Rec.Typ;
            ereignis.Rec.GefKM = t->Rec.GefKM;
            ereignis.InsertSatz();
            if (ereignis.GetFehlercode() != 0) {
                transaktion.rollback();
                r.Ergebnis = -4;
                // The rollback removes the header row as well, so its id must not reach the
                // caller.
                r.KopfID = 0;
                r.Meldung = ereignis.GetFehlermeldung();
                r.Fehlertext = ereignis.GetFehlertext();
                return r;
            }
        }
        // A failed commit counts as a failed activity insert (-4) and, like a failed begin, fills
        // Fehlertext but leaves Meldung empty.
        if (!transaktion.commit()) {
            r.Ergebnis = -4;
            r.KopfID = 0;
            r.Fehlertext = transaktion.errorText();
            return r;
        }
    } catch (const std::exception &e) {
        // The guard and the pause are already destroyed when this handler runs. The code is -3
        // whichever step threw.
        r.Ergebnis = -3;
        r.KopfID = 0;
        r.Fehlertext = QString::fromUtf8(e.what());
    }
    return r;
}

bool UebernehmeKarte(THvbConnection *connection, int id, TRecSBHeader &header)
{
    tuKarten karten(connection);
    karten.ID = id;
    karten.ReadSatz();
    // The header is touched after a successful read, so on failure the caller keeps its previous
    // driver complete.
    if (karten.GetFehlercode() != 0)
        return false;
    header.ID_Karte = id;
    header.Kartennummer = karten.Rec.Kartennummer.trimmed();
    header.Name = karten.Rec.Nachname;
    header.Vorname = karten.Rec.Vorname;
    header.Geburtsdatum = karten.Rec.GebDatum;
    return true;
}

QString checkDriver(THvbConnection *connection, int mandant, const QString &kartennummer, int n,
                    TRecSBHeader &header)
{
    const QString nr = QString::number(n);
    if (kartennummer.trimmed().isEmpty())
        return MessageText(200, {nr});
    tuKarten karten(connection);
    // Preset to -1, so a search that sets no id fails the `id > 0` test below.
    int id = -1;
    const int r = karten.FindKartennummerMandant(mandant, kartennummer.trimmed(), id);
    if (r == 3)
        return MessageText(202, {nr});
    // Results 1 and 2 take the card. Any other result except 3, an id not above 0 and a card row
    // that cannot be read all end in message 198.
    if ((r == 1 || r == 2) && id > 0 && UebernehmeKarte(connection, id, header))
        return QString();
    return MessageText(198, {nr});
}

bool UebernehmeFahrzeug(THvbConnection *connection, int id, TRecSBHeader &header)
{
    tuFahrzeuge fahrzeuge(connection);
    fahrzeuge.ID = id;
    fahrzeuge.ReadSatz();
    if (fahrzeuge.GetFehlercode() != 0)
        return false;
    header.ID_Fahrzeug = id;
    header.VIN = fahrzeuge.Rec.VIN.trimmed();
    header.Kennzeichen = fahrzeuge.Rec.RegNr.trimmed();
    return true;
}

QString checkVehicle(THvbConnection *connection, int mandant, const QString &vin, int n,
                     TRecSBHeader &header)
{
    const QString nr = QString::number(n);
    if (vin.trimmed().isEmpty())
        return MessageText(201, {nr});
    tuFahrzeuge fahrzeuge(connection);
    // The order of the tests matters: ID is meaningful after a successful ReadByVIN, and the row
    // with that ID is then read again by UebernehmeFahrzeug to fill the header.
    if (fahrzeuge.ReadByVIN(mandant, vin.trimmed()) != 0 || fahrzeuge.ID <= 0 ||
        !UebernehmeFahrzeug(connection, fahrzeuge.ID, header))
        return MessageText(199, {nr});
    return QString();
}

void moveDisc(TObjSchaublatt &disc, double neuesDatum)
{
    // Whole days between the two dates: from 45000 to 45003.25 gives 3, and an activity beginning
    // at 45000.25 moves to 45003.25. With 0 days the new date is still stored, but no activity is
    // touched.
    const double tage = std::floor(neuesDatum) - std::floor(disc.Header.Datum);
    disc.Header.Datum = neuesDatum;
    if (tage == 0)
        return;
    // The records are copied out first because clearing the container gives up the originals; they
    // are then added anew with their shifted times.
    std::vector<TRecSBTaetigkeit> alle;
    for (const auto &[key, t] : disc.GetTaetigkeiten())
        alle.push_back(t->Rec);
    disc.GetTaetigkeiten().clear();
    for (TRecSBTaetigkeit t : alle) {
        t.Beginn += tage;
        t.Ende += tage;
        disc.AddTaetigkeit(t);
    }
    TRecSBHeader &h = disc.Header;
    // A header with both times 0 has no period yet; shifting it would turn the zeros into a date a
    // few days after day 0.
    if (h.Beginn != 0 || h.Ende != 0) {
        h.Beginn += tage;
        h.Ende += tage;
    }
    h.Dauer = std::max(0.0, h.Ende - h.Beginn);
}

} // namespace SBAuswertung
