/*
 * Takes one card through a fixed chain of steps: the file step yields ID_Archivdatei, the card
 * step yields ID_Karte, and the day and calibration builders stamp both ids on their rows. Copying
 * the file content comes last, once the rows are written. Status.Herkunft decides, through
 * UeberFE, whether the vehicle-unit or the card-reader date columns and day record type are used.
 * The void builders report failure through Fehlercode and Phase, so SetKarte reads those after
 * each of them. File code -3 leaves the chain and refreshes the dates of a known card row instead.
 */
#include "un_ArchivierungFK.h"

#include "HvbMain.h"
#include "archive_texts_p.h"
#include "card_images.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Tage.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"
#include "upByteReader.h"

#include <QFileInfo>

#include <cmath>
#include <exception>

using ArchivTexte::Text;

namespace {

constexpr int KalibrierungStart = 3;  // calibrationTotalNumber (2) and pointer (1)
constexpr int KalibrierungSatz = 105; // WorkshopCardCalibrationRecord, Annex IB 2.174
// Upper bound of the slots looked at; a smaller image ends the loop earlier.
constexpr int KalibrierungMax = 255;
// Counted from the start of a calibration record, whose first byte is the purpose.
constexpr int OffOldTimeValue = 61;

// SetKarte and UpdateKarte both read the card through this conversion, so a new row and a
// refreshed one rest on the same images.
TKartenAbbilder Abbilder(TObjDTGKarte &karte)
{
    return CardImages(karte.GetCard());
}

} // namespace

TObjArchivierungFK::TObjArchivierungFK(THvbConnection *connection)
    : TObjArchivierungBasis(connection)
{
    // Negative stands for "no archive file", the same test Archivierung makes after the file step.
    ID_Archivdatei = -1;
}

// An open last activity (Ende 0) counts with its start, so it does not turn into date zero; a card
// without activities gives 0. Taking the last entry as the latest relies on the activities being
// in time order.
double TObjArchivierungFK::EndeLetzterTag() const
{
    const int n = Karte->GetTaetigkeitsAnzahl();
    if (n == 0)
        return 0;
    const TObjDTGKarte::TTaetigkeitsWerte e = Karte->GetTaetigkeitsWerte(n - 1);
    return e.Ende != 0 ? e.Ende : e.Zeit;
}

bool TObjArchivierungFK::Archivierung()
{
    TObjArchivierungBasis::Archivierung();
    // The lambda uses Karte without a test of its own; the second argument tells archiviere
    // whether there is a card.
    return archiviere(Status, Karte != nullptr, [this] {
        bool result = false;
        SetArchivdatei();
        if (ID_Archivdatei < 0) {
            // On this path the result stays false even when UpdateKarte has changed and committed
            // the card row.
            if (ID_Archivdatei == -3)
                UpdateKarte();
        } else {
            result = SetKarte();
        }
        // The copy's answer replaces the result, so a file that cannot be copied makes the run
        // fail although its rows were built. The content is held just for the copy and cleared
        // afterwards.
        if (result) {
            SetArchivDateiRefs(ID_Archivdatei, ID_Karte, -1);
            Quellinhalt = Karte->Dateiinhalt();
            QuellinhaltPfad = Karte->DateiinhaltPfad();
            result = DateiKopierenUmbenennen();
            Quellinhalt.clear();
            QuellinhaltPfad.clear();
        }
        return result;
    });
}

// Settles the two times first, because the record fields below are filled from them. A name
// without a time (0) makes both times now. A name time more than 30 days ahead is replaced: with
// now 46000, name time 46100, file date 46010 and last download 45990, the last download is older
// than the file date and 46010 is below 46030, so the file date is taken.
void TObjArchivierungFK::fillImportFile(TRecImportdatei &rec)
{
    const double jetzt = Now();
    m_downloadzeit = Karte->NamensZeit();
    m_dateidatum = Karte->Dateidatum();
    const double letzte = Karte->GetLetzterDownload();
    if (m_downloadzeit == 0) {
        m_downloadzeit = jetzt;
        m_dateidatum = jetzt;
    } else if (m_downloadzeit > jetzt + 30) {
        if (letzte >= m_dateidatum)
            m_downloadzeit = letzte;
        else if (m_dateidatum < jetzt + 30)
            m_downloadzeit = m_dateidatum;
        else
            m_downloadzeit = letzte;
    }
    if (Mandant) {
        QString dir = Mandant->Rec.ArchivVerzeichnis;
        SetzeStandardMasken(dir);
        rec.Dateimaske = UeberFE() ? Mandant->Rec.Dateimaske_FEKartenDownload
                                   : Mandant->Rec.Dateimaske_KartenLeser;
    }
    rec.Kartentyp = Karte->Kartentyp();
    rec.KartenNr = Karte->GetKartennummer();
    rec.Vorname = Karte->GetVorname();
    rec.Nachname = Karte->GetNachname();
    // A workshop card (type 2) may come without a surname; the card's general name then fills the
    // field.
    if (rec.Kartentyp == 2 && rec.Nachname.isEmpty())
        rec.Nachname = Karte->GetName();
    rec.ImportdateiDatum = m_dateidatum;
    rec.FEDatum = m_dateidatum;
    rec.DownloadDatum = m_downloadzeit;
    rec.ImportdateiGroesse = double(Karte->Dateigroesse());
    rec.ImportdateiChecksum = Karte->Pruefsumme();
    rec.KZSignatur = Karte->HatKarte() ? Karte->GetCard().GetSignaturfehlerAnzahl() : 0;
    rec.AktivitaetVon = Karte->ErsteZeit();
    rec.AktivitaetBis = letzte;
    rec.LtzAktivitaet = letzte;
    // Without a tenant object the number already in the record is kept.
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : rec.Mandant;
    rec.Land = Karte->GetAusgabeland();
}

// The record has to be filled before Dateiarchivierung receives it. The times settled here are
// used again by SetKarte as the card's read date.
void TObjArchivierungFK::SetArchivdatei()
{
    fillImportFile(Status.Importdatei);
    ID_Archivdatei = Dateiarchivierung(Status.Herkunft, Status.Importdatei);
}

bool TObjArchivierungFK::SetKarte()
{
    TObjArchivierungBasis::Status(Text("Anlage/Abgleich Kontrollgerätekarte"));
    // Reset first, so that a failure below does not leave the id of an earlier card.
    ID_Karte = -1;
    TRecKarten rec;
    InitRecKarten(rec);
    if (!tuKarten::SetKartendaten(Abbilder(*Karte), rec)) {
        Phase = 1;
        TObjArchivierungBasis::Status(
            QString(), Text("(065) Fehler! Die Karte \"%s\" konnte nicht angelegt/geändert werden!",
                            {Karte->GetKartennummer()}));
        SetFehler(-1);
        return false;
    }
    rec.ErfGrund = Status.Herkunft;
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const double jetzt = Now();
    // A download time of 1.0 or less counts as unset, and the file date takes its place.
    const double gelesen = m_downloadzeit > 1.0 ? m_downloadzeit : m_dateidatum;
    // One set of three dates is filled; the other set stays as InitRecKarten left it.
    if (UeberFE()) {
        rec.LtzAktivitaet_FE = EndeLetzterTag();
        rec.LtzArchivDatum_FE = jetzt;
        rec.LtzAusleseDatum_FE = gelesen;
    } else {
        rec.LtzAktivitaet_FK = EndeLetzterTag();
        rec.LtzArchivDatum_FK = jetzt;
        rec.LtzAusleseDatum_FK = gelesen;
    }
    ID_Karte = AnlageKarte(1, rec);
    if (ID_Karte < 0) {
        TObjArchivierungBasis::Status(
            QString(), Text("(065) Fehler! Die Karte \"%s\" konnte nicht angelegt/geändert werden!",
                            {rec.Kartennummer}));
        return false;
    }
    SetKarteArchivdaten();
    // SetKarteArchivdaten returns nothing, so its failure is read here. It sets Fehlercode to 0 at
    // its start, which keeps an older error from stopping the run; a negative code outside phase 3
    // does not stop it either.
    if (Fehlercode < 0 && Phase == 3)
        return false;
    if (rec.Kartentyp == 2) {
        SetKarteKalibrierungsdaten();
        if (Fehlercode < 0 && Phase == 3)
            return false;
    }
    return true;
}

// Folds the activities into one row per day in a single pass: the first accepted entry of a day
// gives Beginn, each further one moves Ende. Entries 46000.25 to 46000.50 and 46000.50 to
// 46000.75, then one at 46001.30, give a row 46000.25 to 46000.75 and start a second. The pass
// needs time order; a day met again later would get a second row.
void TObjArchivierungFK::SetKarteArchivdaten()
{
    TObjArchivierungBasis::Status(Text("Aufbau Tagesarchiv für Kontrollgerätekarte"));
    Fehlercode = 0;
    // Only times and states are read here: the entries stay as the load made them.
    if (Karte->GetTaetigkeitsAnzahl() > 0 && Karte->GetTaetigkeitsWerte(0).Ende == 0)
        Karte->VervollstaendigeTaetigkeiten(false);
    const int satzart = UeberFE() ? TageSatzart::KarteFE : TageSatzart::KarteLeser;
    double tag = -1, beginn = 0, ende = 0;
    // What all the card's day rows share, made once; each day sets its own date and times.
    TRecTage vorlage;
    InitRecTage(vorlage);
    vorlage.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    vorlage.Satzart = satzart;
    vorlage.ID_Karte = ID_Karte;
    vorlage.ID_Fahrzeug = -1;
    vorlage.ID_ArchivDatei = ID_Archivdatei;
    std::vector<TRecTage> tage;
    tage.reserve(std::size_t(Karte->GetDistanzAnzahl())); // a daily record a day, as a rule
    const auto merke = [&] {
        TRecTage &rec = tage.emplace_back(vorlage);
        rec.Datum = std::floor(beginn);
        rec.Beginn = beginn;
        rec.Ende = ende;
    };
    const int anzahl = Karte->GetTaetigkeitsAnzahl();
    for (int i = 0; i < anzahl; ++i) {
        const TObjDTGKarte::TTaetigkeitsWerte e = Karte->GetTaetigkeitsWerte(i);
        // Entries with other states are skipped entirely: they neither open a day nor extend its
        // end.
        if (!(e.Kartenstatus == 0 || (e.Kartenstatus == 1 && e.Fahrstatus == 1)))
            continue;
        // another day than the current one (whose value is whole): only then is its day taken
        if (!(e.Zeit >= tag && e.Zeit < tag + 1)) {
            // The value -1 means no day is open yet, so the first accepted entry writes no row.
            if (tag >= 0)
                merke();
            tag = std::floor(e.Zeit);
            beginn = e.Zeit;
        }
        ende = e.Ende != 0 ? e.Ende : e.Zeit;
    }
    // No later entry closes the last day, so it is stored here.
    if (tag >= 0)
        merke();
    if (!tage.empty())
        ID_Tag = AnlageTage(tage);
}

// Writes one row per used slot. Slot 2, for example, begins at 3 + 2 * 105 = 213 and has its time
// at 213 + 61 = 274. Each slot is sought from the start of the image, so skipping an empty one
// does not shift the next.
void TObjArchivierungFK::SetKarteKalibrierungsdaten()
{
    TObjArchivierungBasis::Status(Text("Aufbau Kalibrierungsarchiv für Werkstattkarte"));
    TByteReader reader(Karte->GetCard().ImageBytes(efCalibration));
    for (int i = 0; i < KalibrierungMax; ++i) {
        // The image has the file's capacity: a slot it does not hold whole ends the slots.
        if (!reader.Seek(KalibrierungStart + qsizetype(i) * KalibrierungSatz) ||
            !reader.CanHold(1, KalibrierungSatz))
            break;
        const std::uint8_t purpose = reader.ReadU8();
        if (purpose == 0)
            continue; // empty slot; later slots are still examined
        // The purpose byte is already read, hence one byte less to skip.
        reader.Skip(OffOldTimeValue - 1);
        const double zeit = TimeRealToDateTime(reader.ReadU32BE());
        TRecTage rec;
        InitRecTage(rec);
        rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
        rec.Satzart = 2000;
        rec.ID_Karte = ID_Karte;
        rec.ID_Fahrzeug = -1;
        rec.Datum = std::floor(zeit);
        // A calibration is a point in time, so begin and end are equal.
        rec.Beginn = rec.Ende = zeit;
        rec.ID_ArchivDatei = ID_Archivdatei;
        ID_Tag = AnlageTag(rec);
        // The first row that cannot be stored ends the loop; SetKarte then looks at Fehlercode and
        // Phase.
        if (ID_Tag <= 0)
            return;
    }
}

// Refreshes dates without inserting: a card whose images cannot be read, or that has no row yet,
// is left alone.
void TObjArchivierungFK::UpdateKarte()
{
    TRecKarten rec;
    InitRecKarten(rec);
    if (!tuKarten::SetKartendaten(Abbilder(*Karte), rec))
        return;
    rec.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    tuKarten &k = Karten();
    const int id = k.FindKarte(rec);
    if (id <= 0)
        return;
    // The suffix is one of two fixed literals and replaces every %1 in the statement; the values
    // themselves are bound as parameters.
    const QString f = UeberFE() ? QStringLiteral("_FE") : QStringLiteral("_FK");
    const double jetzt = Now();
    THvbQuery q;
    q.SetConnection(Connection());
    q.SetSQL(QStringLiteral("UPDATE KARTEN SET UpdDatum = :UpdDatum, UpdBenutzer = :UpdBenutzer, "
                            "Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, "
                            "LtzAktivitaet%1 = :Aktivitaet, LtzArchivDatum%1 = :Archiv, "
                            "LtzAusleseDatum%1 = :Auslese WHERE ID = :ID")
                 .arg(f));
    q.ParamByName(QStringLiteral("UpdDatum")).SetAsDateTime(jetzt);
    q.ParamByName(QStringLiteral("UpdBenutzer")).SetAsString(BenutzerName().left(8));
    q.ParamByName(QStringLiteral("Aktivitaet")).SetAsDateTime(EndeLetzterTag());
    q.ParamByName(QStringLiteral("Archiv")).SetAsDateTime(jetzt);
    // A card read through a vehicle unit gets the bare date, other sources keep the time of day.
    q.ParamByName(QStringLiteral("Auslese")).SetAsDateTime(UeberFE() ? std::floor(jetzt) : jetzt);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    // Archivierung answers false on this path, so the commit is made here, and just when a row was
    // really changed.
    if (q.ExecSQL() && q.RowsAffected() > 0)
        CommitLauf();
}

// Fills a copy, so Status.Importdatei stays as it is; m_downloadzeit and m_dateidatum are settled
// anew all the same.
QString TObjArchivierungFK::GetArchivdateiname()
{
    if (!Mandant || !Karte)
        return QString();
    TRecImportdatei rec = Status.Importdatei;
    fillImportFile(rec);
    return BuildDateiname(Status.Herkunft, ExpandArchivPfad(Mandant->Rec.ArchivVerzeichnis), rec);
}
