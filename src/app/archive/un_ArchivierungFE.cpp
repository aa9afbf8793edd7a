/*
 * Archives a loaded vehicle-unit download: it stores the file row, the vehicle row with its days,
 * and then each driver card with the days it was used in that vehicle. Archivierung hands these
 * steps as one callback to archiviere of the base, which wraps them in the run's transaction. The
 * steps pass their results on through the members ID_Archivdatei, ID_Fahrzeug and ID_Karte, so
 * their order is fixed: the day rows need the file and vehicle IDs. A file that is present already
 * takes a separate path, which refreshes the vehicle row and nothing else.
 */
#include "un_ArchivierungFE.h"

#include "HvbMain.h"
#include "archive_texts_p.h"
#include "tu_Benutzer.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Tage.h"
#include "tu_hlib.h"
#include "un_DTCO.h"

#include <cmath>
#include <exception>

using ArchivTexte::Text;

TObjArchivierungFE::TObjArchivierungFE(THvbConnection *connection)
    : TObjArchivierungBasis(connection)
{
    ID_Archivdatei = -1;
}

bool TObjArchivierungFE::Archivierung()
{
    TObjArchivierungBasis::Archivierung();
    // The steps below use DTCO unchecked; passing DTCO != nullptr as the "source is there" flag is
    // what lets archiviere refuse the run beforehand.
    return archiviere(Status, DTCO != nullptr, [this] {
        bool result = false;
        SetArchivdatei();
        if (ID_Archivdatei >= 0) {
            // Other negative results, such as -2 or -7, match neither branch, so the run ends as
            // failed with no vehicle or card written.
            if (SetFahrzeug())
                result = SetKarten();
        } else if (ID_Archivdatei == -3) {
            // The result stays false here although the vehicle row may have changed;
            // UpdateFahrzeug commits that change itself, since a failed run is rolled back.
            UpdateFahrzeug();
        }
        if (result) {
            // Runs after SetFahrzeug because the link needs the new ID_Fahrzeug. The card argument
            // is -1, as one download can name several cards. The copy made next has a temporary
            // name until the commit.
            SetArchivDateiRefs(ID_Archivdatei, -1, ID_Fahrzeug);
            result = DateiKopierenUmbenennen();
        }
        return result;
    });
}

// Fills the fields shared by the real run and the name preview in GetArchivdateiname. Without a
// tenant, the mask and tenant number already in rec are kept.
void TObjArchivierungFE::fillImportFile(TRecImportdatei &rec)
{
    if (Mandant)
        rec.Dateimaske = DTCO->IsSDatei() ? Mandant->Rec.Dateimaske_FEDownload_SDatei
                                          : Mandant->Rec.Dateimaske_FEDownload;
    rec.VIN = DTCO->GetVIN();
    rec.VRN = DTCO->GetKennzeichenMitLand();
    rec.VRN2 = DTCO->GetKennzeichen();
    rec.Land = DTCO->GetZulassungsland();
    // Without an Ueberblick the current time stands in, so two calls can then give different
    // values.
    rec.FEDatum = DTCO->Ueberblick ? DTCO->Ueberblick->AktuelleZeit : Now();
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : rec.Mandant;
}

void TObjArchivierungFE::SetArchivdatei()
{
    // A reference, so what is filled in here stays in Status.Importdatei after the run.
    TRecImportdatei &rec = Status.Importdatei;
    if (Mandant) {
        QString dir = Mandant->Rec.ArchivVerzeichnis;
        SetzeStandardMasken(dir);
    }
    fillImportFile(rec);
    rec.KZSignatur = DTCO->GetSignaturPruefergebnisAnzahl();
    if (DTCO->GetTageListe().IsEmpty())
        DTCO->BuildLists(1);
    const auto &tage = DTCO->GetTageListe();
    if (!tage.IsEmpty()) {
        // The range is read from the two ends of the list, which relies on the days being in
        // ascending order. A single day gives the same date twice; an empty list leaves both
        // fields as they were.
        rec.AktivitaetVon = tage.Object(0)->Datum;
        rec.AktivitaetBis = tage.Object(tage.Count() - 1)->Datum;
    }
    rec.LtzAktivitaet = DTCO->GetLetzteAktivitaet();
    rec.ImportdateiGroesse = double(DTCO->DateiGroesse);
    rec.ImportdateiChecksum = DTCO->DateiCRC;
    ID_Archivdatei = Dateiarchivierung(Status.Herkunft, rec);
}

bool TObjArchivierungFE::SetFahrzeug()
{
    // The base method has to be named in full, because the member Status of this class, the record
    // of the held download, hides it.
    TObjArchivierungBasis::Status(Text("Anlage/Abgleich Fahrzeug"));
    ID_Fahrzeug = -1;
    TRecFahrzeuge rec;
    InitRecFahrzeuge(rec);
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    rec.VIN = DTCO->GetVIN();
    // Taken once, so that the archive date and the checks for card insertions in the future below
    // use the same moment.
    const double jetzt = Now();
    if (const auto *u = DTCO->Ueberblick) {
        rec.RegLand = u->Fahrzeug.Nation;
        rec.RegNr = u->Fahrzeug.Kennzeichen;
        rec.RegNrCodePage = u->Fahrzeug.Codepage;
        rec.LtzAusleseDatum = u->AktuelleZeit;
    }
    if (const auto *t = DTCO->TechnischeDaten) {
        rec.VuManuName = t->Hersteller.Name;
        rec.VuManuAdresse = t->Hersteller.Adresse;
        rec.VuPartNr = t->Teilenummer;
        rec.VuSerialNr = QString::number(qint64(t->Seriennummer));
        // Year and month are packed into one number: 2019 and 7 give 201907. The sensor's date
        // below is built the same way.
        rec.VuManuJJJJMM = t->SerieJahr * 100 + t->SerieMonat;
        rec.VuType = t->SerieTyp;
        rec.VuManuCode = t->SerieHersteller;
        rec.VuSwVersion = t->SoftwareVersion;
        rec.VuSwInstDatum = t->SoftwareInstallation;
        rec.VuManuDatum = t->Herstellungsdatum;
        rec.VuApprNr = t->Zulassungsnummer;
        rec.SsSerialNr = QString::number(qint64(t->SensorSeriennummer));
        rec.SsManuJJJJMM = t->SensorJahr * 100 + t->SensorMonat;
        rec.SsType = t->SensorTyp;
        rec.SsManuCode = t->SensorHersteller;
        rec.SsApprNr = t->SensorZulassungsnummer;
        rec.SsPairingErstDatum = t->SensorErstePaarung;
    }
    rec.LtzArchivDatum = jetzt;
    rec.LtzAktivitaet = DTCO->GetLetzteAktivitaet();
    if (const auto *k = DTCO->LetzteKalibrierung) {
        rec.LtzKalGrund = k->Zweck;
        rec.LtzKalWsName = k->Werkstatt.Name;
        rec.LtzKalWsAdresse = k->Werkstatt.Adresse;
        rec.LtzKalWsKartentyp = k->Werkstattkarte.Kartentyp;
        rec.LtzKalWsKartenMitgliedsstaat = k->Werkstattkarte.Nation;
        rec.LtzKalWsKartenNr = k->Werkstattkarte.Nummer + k->Werkstattkarte.Folgeindex +
                               k->Werkstattkarte.Ersatzindex + k->Werkstattkarte.Erneuerungsindex;
        rec.LtzKalWegdrehzahl = k->W;
        rec.LtzKalKontrGeraeteKonst = k->K;
        rec.LtzKalReifenumfang = k->L;
        rec.LtzKalReifengroesse = k->Reifengroesse;
        rec.LtzKalZulKMH = k->ZulGeschwindigkeit;
        rec.LtzKalAltKMStand = k->KmAlt;
        rec.LtzKalNeuKMStand = k->KmNeu;
        rec.LtzKalAltZeit = k->ZeitAlt;
        rec.LtzKalNeuZeit = k->ZeitNeu;
        rec.NextKalDatum = k->NaechsteKalibrierung;
    }
    // Current date and odometer: the midnight odometer, then later card insertions.
    if (const auto *n = DTCO->LetzterTag) {
        rec.AktDatum = n->Datum;
        rec.AktKMStand = n->KmMitternacht;
        // The driver's card is chosen by time, the co-driver's by a higher odometer. With 120000
        // km at midnight, a driver insertion at 08:00 with 120040 and a co-driver insertion at
        // 11:30 with 120095, the result is 11:30 and 120095. A co-driver value of 120040 would
        // change nothing, as it must be strictly greater.
        if (const auto *k1 = DTCO->LetzteKarteFahrer;
            k1 && k1->Einsteckzeit >= rec.AktDatum && k1->Einsteckzeit <= jetzt) {
            rec.AktDatum = k1->Einsteckzeit;
            rec.AktKMStand = k1->KmEinstecken;
        }
        if (const auto *k2 = DTCO->LetzteKarteBeifahrer;
            k2 && k2->Einsteckzeit <= jetzt && k2->KmEinstecken > rec.AktKMStand) {
            rec.AktDatum = k2->Einsteckzeit;
            rec.AktKMStand = k2->KmEinstecken;
        }
    }
    rec.ErfGrund = Status.Herkunft;
    ID_Fahrzeug = AnlageFahrzeug(rec);
    if (ID_Fahrzeug < 0) {
        TObjArchivierungBasis::Status(
            QString(),
            Text("(066) Fehler! Die Fahrzeugeinheit \"%s\" konnte nicht angelegt/geändert werden!",
                 {rec.VIN}));
        return false;
    }
    return SetFahrzeugArchivdaten();
}

// Turns a list of day entries into rows of one kind for one card or vehicle and writes them in a
// single AnlageTage call. ID_Fahrzeug and ID_Archivdatei must be set before.
template <typename Liste>
bool TObjArchivierungFE::tagesarchiv(const char *status, const Liste &liste, int satzart,
                                     int idKarte)
{
    TObjArchivierungBasis::Status(Text(status));
    std::vector<TRecTage> tage;
    tage.reserve(std::size_t(liste.Count()));
    for (int i = 0; i < liste.Count(); ++i) {
        const TObjTagesEintrag *t = liste.Object(i);
        TRecTage rec;
        InitRecTage(rec);
        rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
        rec.Satzart = satzart;
        rec.ID_Karte = idKarte;
        rec.ID_Fahrzeug = ID_Fahrzeug;
        // The fraction of the start is cut off to get the day: 45000.75 gives 45000. An entry
        // running past midnight therefore counts for the day it begins on.
        rec.Datum = std::floor(t->Beginn);
        rec.Beginn = t->Beginn;
        rec.Ende = t->Ende;
        rec.ID_ArchivDatei = ID_Archivdatei;
        tage.push_back(rec);
    }
    // Nothing to write counts as success and leaves ID_Tag unchanged.
    if (tage.empty())
        return true;
    ID_Tag = AnlageTage(tage);
    return ID_Tag > 0;
}

bool TObjArchivierungFE::SetFahrzeugArchivdaten()
{
    return tagesarchiv("Aufbau Tagesarchiv für Fahrzeug", DTCO->GetTageListe(),
                       TageSatzart::Fahrzeug, -1);
}

bool TObjArchivierungFE::SetKarten()
{
    if (DTCO->GetFahrerListe().IsEmpty())
        DTCO->BuildLists(1);
    TObjArchivierungBasis::Status(Text("Anlage/Abgleich Kontrollgerätekarten und Tagesarchiv"));
    const auto &fahrer = DTCO->GetFahrerListe();
    // The first card that reports failure ends the loop and, through the false result, the whole
    // run.
    for (int i = 0; i < fahrer.Count(); ++i)
        if (!SetKartendaten(*fahrer.Object(i)))
            return false;
    return true;
}

bool TObjArchivierungFE::SetKartendaten(const TObjFahrerEintrag &eintrag)
{
    // Reset for each entry, so that one without a card does not keep the ID of the previous
    // driver.
    ID_Karte = -1;
    if (!eintrag.Karte)
        return true; // driving without card: nothing to write
    const TDTCO_Rec_CardIdent &id = eintrag.Karte->Karte;
    TRecKarten rec;
    InitRecKarten(rec);
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    rec.ErfGrund = Status.Herkunft;
    rec.Kartentyp = id.Kartentyp;
    rec.Mitgliedsstaat = id.Nation;
    rec.Identnummer = id.Nummer;
    rec.ConsIndex = id.Folgeindex;
    rec.ReplIndex = id.Ersatzindex;
    rec.RenewIndex = id.Erneuerungsindex;
    tuKarten::BildeKartennummer(rec);
    rec.Nachname = eintrag.Karte->Nachname;
    rec.Vorname = eintrag.Karte->Vorname;
    rec.NachVorname = GetNamensSchluessel(rec.Nachname, rec.Vorname);
    rec.GueltigBis = eintrag.Karte->Ablaufdatum;
    // Either mode can yield an existing card's ID; days are written from 0 upwards.
    ID_Karte = AnlageKarte(KartenAnlegen ? 1 : 2, rec);
    if (ID_Karte >= 0)
        return SetKarteArchivdaten(eintrag);
    // An unknown card without creation is no failure of the run.
    Fehlercode = 0;
    // Success with a negative ID_Karte: this card's days are left out and SetKarten goes on with
    // the next entry. Clearing Fehlercode keeps the skipped card from leaving an error code
    // behind.
    return true;
}

bool TObjArchivierungFE::SetKarteArchivdaten(const TObjFahrerEintrag &eintrag)
{
    // These rows carry both the card and the vehicle ID, unlike the vehicle's own day rows, which
    // have -1 as card.
    return tagesarchiv("Aufbau Tagesarchiv für Kontrollgerätekarte", eintrag.Tage,
                       TageSatzart::FahrerImFahrzeug, ID_Karte);
}

// Refreshes the stored vehicle when its download is archived already; a vehicle that is not found
// is not created.
void TObjArchivierungFE::UpdateFahrzeug()
{
    TRecFahrzeuge key;
    InitRecFahrzeuge(key);
    key.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    key.VIN = DTCO->GetVIN();
    tuFahrzeuge &f = Fahrzeuge();
    if (f.FindFahrzeug(key) <= 0)
        return;
    const double jetzt = Now();
    f.Rec.UpdDatum = jetzt;
    f.Rec.UpdBenutzer = BenutzerName();
    f.Rec.Export1 = f.Rec.Export2 = f.Rec.Export3 = f.Rec.Export4 = 0;
    if (DTCO->Ueberblick)
        f.Rec.LtzAusleseDatum = DTCO->Ueberblick->AktuelleZeit;
    f.Rec.LtzArchivDatum = jetzt;
    f.Rec.LtzAktivitaet = DTCO->GetLetzteAktivitaet();
    f.UpdateSatz();
    // Commits only an update without error; after a failed one the run's normal rollback applies.
    if (f.GetFehlercode() == 0)
        CommitLauf();
}

QString TObjArchivierungFE::GetArchivdateiname()
{
    if (!Mandant || !DTCO)
        return QString();
    QString dir = Mandant->Rec.ArchivVerzeichnis;
    SetzeStandardMasken(dir);
    // A copy, unlike in SetArchivdatei, so asking for the name does not alter the held import
    // data.
    TRecImportdatei rec = Status.Importdatei;
    fillImportFile(rec);
    return BuildDateiname(Status.Herkunft, ExpandArchivPfad(Mandant->Rec.ArchivVerzeichnis), rec);
}
