/*
 * Improves the rows of the mileage grid in three steps that share one state structure. The first
 * step loads card files and fills the list of card values; the second copies later values from it
 * into the rows' events; the third reads vehicle-unit downloads and compares them with both the
 * row and the list, so the steps have to run in this order. Each step does nothing when its source
 * is switched off, and otherwise writes a begin and an end line to the protocol. A cancel ends a
 * step early but keeps what it has changed so far.
 */
#include "un_ExpKmSchritte.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_ExpArchivLeser.h"
#include "un_ExpProtokoll.h"
#include "un_UniEreignis.h"

#include <QElapsedTimer>

#include <cmath>

namespace DrovanaExp {

namespace {

constexpr qint64 PumpenTakt = 250;

// The card days of the month that are bound to no vehicle (the card's own downloads); %1 and
// %2 take the tenant condition or the access list's placeholders.
const char *const KartentageSQL =
    "Select KARTEN.Nachname, KARTEN.Vorname, KARTEN.NachVorname, KARTEN.Kartennummer, "
    "KARTEN.Kartentyp, KARTEN.Mitgliedsstaat, KARTEN.Identnummer, KARTEN.ConsIndex, "
    "KARTEN.ReplIndex, KARTEN.RenewIndex, KARTEN.Gruppe1, KARTEN.Gruppe2, KARTEN.Gruppe3, "
    "KARTEN.PersonalNr, KARTEN.Basisgehalt, KARTEN.ArbeitsstundenTag, KARTEN.StreckenkostenKZ, "
    "KARTEN.BonusKZ, KARTEN.FahrerZuschlagKZ, KARTEN.TourismusfahrtenKZ, TAGE.ID, TAGE.Mandant, "
    "TAGE.Satzart, TAGE.ID_Karte, TAGE.ID_Fahrzeug, TAGE.Datum, TAGE.Beginn, TAGE.Ende, "
    "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei from TAGE left "
    "join KARTEN on KARTEN.ID = TAGE.ID_Karte left join FAHRZEUGE on FAHRZEUGE.ID = "
    "TAGE.ID_Fahrzeug left join ARCHIVDATEIEN on ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei%1 where "
    "( TAGE.Satzart = :Satzart1 or TAGE.Satzart = :Satzart2 or TAGE.Satzart = :Satzart3 ) %2 "
    "and TAGE.ID_Fahrzeug = -1  and TAGE.Datum between :VonDatum and "
    ":BisDatum  Order by TAGE.Mandant, KARTEN.NachVorname, KARTEN.Kartennummer, TAGE.Datum ";

// The vehicle-unit downloads of a registration of the tenant, newest activity first; the
// blob comes along for archives that keep their files in the database.
const char *const MassenspeicherSQL =
    "Select ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei, "
    "ARCHIVDATEIEN.Herkunft, ARCHIVDATEIEN.AktivitaetVon, ARCHIVDATEIEN.AktivitaetBis from "
    "ARCHIVDATEIEN, FAHRZEUGE Where FAHRZEUGE.ID = ARCHIVDATEIEN.ID_Fahrzeug and FAHRZEUGE.RegNr "
    "= :RegNr and FAHRZEUGE.Mandant = :Mandant and ARCHIVDATEIEN.Herkunft = 8 Order by "
    "ARCHIVDATEIEN.AktivitaetVon desc ";

// The texts hold umlauts in UTF-8, so they are decoded as such before they serve as the key of the
// translation.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

bool Abgebrochen(const TachoKmSchritte &s)
{
    return s.abbruch && s.abbruch();
}

void Zeile(const TachoKmSchritte &s, const QString &text)
{
    if (s.protokoll)
        s.protokoll(text);
}

void Zeitpunkt(const TachoKmSchritte &s, const char *label)
{
    const TDateTime jetzt = s.jetzt ? s.jetzt() : Now();
    Zeile(s, ProtokollZeile(Tr(label), DateTimeToQDateTime(jetzt).toString(
                                           QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
}

// Opens a step's block in the protocol; each step closes it with Zeitpunkt(s, "Ende"), also after
// a cancel or a failed select.
void Kopf(const TachoKmSchritte &s, const char *status, const char *titel)
{
    if (s.status)
        s.status(3, Tr(status));
    Zeile(s, QString());
    Zeile(s, Tr(titel));
    Zeitpunkt(s, "Beginn");
}

void Fortschritt(const TachoKmSchritte &s, int wert, int maximum)
{
    if (s.fortschritt)
        s.fortschritt(wert, maximum);
}

void Pumpen(const TachoKmSchritte &s)
{
    if (s.pumpe)
        s.pumpe();
}

// The records of cards and vehicle units carry UTC times, so the end of the month is converted
// once before it is compared with them.
TDateTime EndeUtc(const TachoKmMonat &m)
{
    return LocalTimeToUTC(m.bis);
}

} // namespace

// True also when the source is off or the user cancelled, in which case the list may be only
// partly filled. False means just a failed select, with its text in `s.fehler`.
bool ErmittleKMStandKartendaten(TachoKmSchritte &s)
{
    if (!s.ausKartendaten)
        return true;
    Kopf(s, "Kilometerstände werden aus Kartendaten ermittelt. Bitte warten...",
         "Kilometerstand aus Kartendaten ermitteln:");
    Fortschritt(s, 0, 100);
    THvbQuery q;
    q.SetConnection(s.verbindung);
    const bool acl = s.accessList.Active();
    const QString text = QString::fromLatin1(KartentageSQL);
    // The two forms differ in their parameters: the access list's form has placeholders for its
    // own tables and conditions, the plain form a :Mandant condition. That is why :Mandant is
    // bound below only without an access list.
    q.SetSQL(acl ? s.accessList.Cards(
                       text.arg(QStringLiteral(" {FROMACL}"), QStringLiteral("{WHEREACL} ")))
                 : text.arg(QString(), QStringLiteral("and TAGE.Mandant = :Mandant")));
    if (!acl)
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(s.mandant);
    q.ParamByName(QStringLiteral("Satzart1")).SetAsInteger(200);
    q.ParamByName(QStringLiteral("Satzart2")).SetAsInteger(210);
    q.ParamByName(QStringLiteral("Satzart3")).SetAsInteger(300);
    q.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(s.monat.von);
    q.ParamByName(QStringLiteral("BisDatum")).SetAsDateTime(s.monat.bis);
    bool ok = q.Open();
    if (!ok) {
        s.fehler = q.LastErrorText();
    } else if (!q.Eof()) {
        const int anzahl = q.RecordCount();
        Zeile(s, ProtokollZeile(Tr("Anzahl Kartendaten"), QString::number(anzahl)));
        const TDateTime endeUtc = EndeUtc(s.monat);
        QElapsedTimer takt;
        takt.start();
        int fertig = 0;
        // The query is tested before the cancel callback, and a card file that cannot be loaded is
        // skipped but still moves the progress on.
        for (; !q.Eof() && !Abgebrochen(s); q.Next()) {
            if (s.leser && s.leser->LadeKartendatei(q))
                ErmittleKilometerstaende(*s.leser->Karte(), s.vonRegNr, s.bisRegNr, s.liste,
                                         endeUtc, s.monat.von);
            ++fertig;
            // The bar runs in percent: 1 of 8 rows is 12.5 and shows as 13. std::max keeps a
            // record count of 0 from dividing by zero.
            Fortschritt(s, int(std::lround(100.0 * fertig / std::max(anzahl, 1))), 100);
            if (takt.elapsed() >= PumpenTakt) {
                Pumpen(s);
                takt.restart();
            }
        }
    }
    q.Close();
    Zeitpunkt(s, "Ende");
    return ok;
}

// Needs the list of ErmittleKMStandKartendaten; with an empty list the rows stay as they are. Data
// rows start at 1, so `zeilen` is also the index of the last one.
void AktualisiereKMStandKartendaten(TachoKmSchritte &s, THStringGrid &grid, int zeilen)
{
    if (!s.ausKartendaten)
        return;
    Kopf(s, "Kilometerstände werden aktualisiert. Bitte warten...",
         "Aktualisierung Kilometerstände aus Kartendaten:");
    Zeile(s, ProtokollZeile(Tr("Anzahl Fahrzeuge"), QString::number(s.liste.size())));
    Fortschritt(s, 0, zeilen);
    for (int r = 1; r <= zeilen && !Abgebrochen(s); ++r) {
        auto *f = grid.RowObject<TObjUniEreignis>(r);
        // Column 0 holds the registration; it is trimmed because the keys of the list are.
        const auto it = s.liste.constFind(grid.Cells(0, r).trimmed());
        if (f && it != s.liste.cend()) {
            // Brings the UTC date of the list to the clock of the row, as otherwise the comparison
            // could be off by the time difference.
            const TDateTime datum = UTCToLocalWenn(s.monat.lokaleZeit, it->Datum);
            // Only the date decides: a later card value replaces the row's even when its odometer
            // is lower. An equal date changes nothing.
            if (datum > f->Datum) {
                f->Datum = datum;
                f->KMEnde = it->KM;
                f->Herkunft = it->Herkunft;
                f->Text3 = GetKMHerkunftText(f->Herkunft);
                f->Text4 = it->Fahrer;
                // Comes after the event's fields are set, as it is given the event for the cells.
                // Grid and event then agree, and the export reads the event.
                setMileageCells(grid, r, *f, s.monat);
            }
        }
        Fortschritt(s, r, zeilen);
        Pumpen(s);
    }
    grid.Repaint();
    Zeitpunkt(s, "Ende");
}

// Runs after the card step, since a row may already hold a card value and a download has to beat
// that as well. Each row has its own select and uses at most one loaded file.
void AktualisiereKMStandMassenspeicher(TachoKmSchritte &s, THStringGrid &grid, int zeilen)
{
    if (!s.ausMassenspeicher)
        return;
    Kopf(s, "Kilometerstände werden aktualisiert. Bitte warten...",
         "Aktualisierung Kilometerstände aus Massenspeicherdaten:");
    Zeile(s, ProtokollZeile(Tr("Anzahl Fahrzeuge"), QString::number(zeilen)));
    Fortschritt(s, 0, zeilen);
    const TDateTime endeUtc = EndeUtc(s.monat);
    for (int r = 1; r <= zeilen && !Abgebrochen(s); ++r) {
        auto *f = grid.RowObject<TObjUniEreignis>(r);
        const QString regNr = grid.Cells(0, r).trimmed();
        THvbQuery q;
        q.SetConnection(s.verbindung);
        q.SetSQL(QString::fromLatin1(MassenspeicherSQL));
        q.ParamByName(QStringLiteral("RegNr")).SetAsString(regNr);
        // Rows can belong to different tenants, so the row's own one is used. Without an event the
        // logged-in tenant only completes the statement; the loop below then does not run.
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(f ? f->Mandant : s.mandant);
        // A failed select costs only this row: its text goes to the protocol and the next row
        // follows.
        if (!q.Open() && s.protokoll)
            s.protokoll(q.LastErrorText());
        for (; f && s.leser && q.Active() && !q.Eof() && !Abgebrochen(s); q.Next()) {
            const TDateTime von = q.FieldByName(QStringLiteral("AktivitaetVon")).AsDateTime();
            const TDateTime bis = q.FieldByName(QStringLiteral("AktivitaetBis")).AsDateTime();
            // For March, a download from 10 February to 5 March covers the first day and one from
            // 20 March to 10 April the last. One from 5 to 25 March covers neither and is passed
            // over.
            const auto deckt = [von, bis](TDateTime t) { return von <= t && bis >= t; };
            if (!deckt(s.monat.von) && !deckt(s.monat.bis))
                continue;
            // A file that does not load is passed over.
            if (!s.leser->LadeFEDatei(q))
                continue;
            TDateTime datum = 0;
            int km = 0;
            if (GetKilometerstandImZeitraum(*s.leser->DTCO(), s.herkunftModus, datum, km, endeUtc,
                                            s.monat.von)) {
                // Must come before the comparison: IstKMStandNeuer converts only the card's date
                // and expects this one to be converted already.
                datum = UTCToLocalWenn(s.monat.lokaleZeit, datum);
                // Two separate hurdles: the card value of the registration, by date and odometer,
                // and the date the row holds now. The list is asked even if the card step did not
                // change this row.
                if (IstKMStandNeuer(s.liste, regNr, datum, km, s.monat.lokaleZeit) &&
                    datum > f->Datum) {
                    f->Datum = datum;
                    f->KMEnde = km;
                    f->Herkunft = q.FieldByName(QStringLiteral("Herkunft")).AsInteger();
                    f->Text3 = TranslateText(QStringLiteral("M"));
                    setMileageCells(grid, r, *f, s.monat);
                }
            }
            // Reached only after a file was loaded, so the newest one that covers the month
            // decides alone, even when it gave no value or did not beat the row. Older downloads
            // are read only in place of files skipped by the `continue` lines above.
            break;
        }
        q.Close();
        Fortschritt(s, r, zeilen);
        Pumpen(s);
    }
    grid.Repaint();
    Zeitpunkt(s, "Ende");
}

} // namespace DrovanaExp
