/*
 * Loads, stores and merges vehicle master rows, together with the two status slots that are kept
 * as separate records. Spalten drives the SQL texts, the reading and the binding of the vehicle's
 * own columns. GetSatz fills the slots after the row, and the After methods save or delete them,
 * linked to the vehicle by its ID. SetRecFahrzeuge merges newly read data into Rec in memory only,
 * so the caller has to save afterwards. The lookups by VIN and registration number serve to find a
 * vehicle without replacing Rec.
 */
#include "tu_Fahrzeuge.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_KfzStatus.h"
#include "tu_hlib.h"

#include <algorithm>

namespace {

using S = TSpalte<TRecFahrzeuge>;
using F = TRecFahrzeuge;

const TSpalten<F> &Spalten()
{
    // Built once and shared by all objects. ID and the status slots are absent on purpose of their
    // own handling: GetSatz reads ID itself, and the slots go through tuKfzStatusRef.
    static const TSpalten<F> spalten = {
        S::I("Mandant", &F::Mandant),
        S::S("VIN", &F::VIN, 17),
        S::I("RegLand", &F::RegLand),
        S::S("RegNr", &F::RegNr, 13),
        S::I("RegNrCodePage", &F::RegNrCodePage),
        S::S("VuManuName", &F::VuManuName, 36),
        S::S("VuManuAdresse", &F::VuManuAdresse, 36),
        S::S("VuPartNr", &F::VuPartNr, 16),
        S::S("VuSerialNr", &F::VuSerialNr, 10),
        S::I("VuManuJJJJMM", &F::VuManuJJJJMM),
        S::I("VuType", &F::VuType),
        S::I("VuManuCode", &F::VuManuCode),
        S::S("VuSwVersion", &F::VuSwVersion, 4),
        S::D("VuSwInstDatum", &F::VuSwInstDatum),
        S::D("VuManuDatum", &F::VuManuDatum),
        S::S("VuApprNr", &F::VuApprNr, 8),
        S::S("SsSerialNr", &F::SsSerialNr, 10),
        S::I("SsManuJJJJMM", &F::SsManuJJJJMM),
        S::I("SsType", &F::SsType),
        S::I("SsManuCode", &F::SsManuCode),
        S::S("SsApprNr", &F::SsApprNr, 8),
        S::D("SsPairingErstDatum", &F::SsPairingErstDatum),
        S::I("ArchivFahrzeug", &F::ArchivFahrzeug),
        S::D("ArchivBeginn", &F::ArchivBeginn),
        S::D("ArchivEnde", &F::ArchivEnde),
        S::D("LtzAusleseDatum", &F::LtzAusleseDatum),
        S::D("LtzArchivDatum", &F::LtzArchivDatum),
        S::D("LtzAktivitaet", &F::LtzAktivitaet),
        S::I("LtzKalGrund", &F::LtzKalGrund),
        S::S("LtzKalWsName", &F::LtzKalWsName, 36),
        S::S("LtzKalWsAdresse", &F::LtzKalWsAdresse, 36),
        S::I("LtzKalWsKartentyp", &F::LtzKalWsKartentyp),
        S::I("LtzKalWsKartenMitgliedsstaat", &F::LtzKalWsKartenMitgliedsstaat),
        S::S("LtzKalWsKartenNr", &F::LtzKalWsKartenNr, 16),
        S::I("LtzKalWegdrehzahl", &F::LtzKalWegdrehzahl),
        S::I("LtzKalKontrGeraeteKonst", &F::LtzKalKontrGeraeteKonst),
        S::I("LtzKalReifenumfang", &F::LtzKalReifenumfang),
        S::S("LtzKalReifengroesse", &F::LtzKalReifengroesse, 15),
        S::I("LtzKalZulKMH", &F::LtzKalZulKMH),
        S::I("LtzKalAltKMStand", &F::LtzKalAltKMStand),
        S::I("LtzKalNeuKMStand", &F::LtzKalNeuKMStand),
        S::D("LtzKalAltZeit", &F::LtzKalAltZeit),
        S::D("LtzKalNeuZeit", &F::LtzKalNeuZeit),
        S::D("NextKalDatum", &F::NextKalDatum),
        S::D("AktDatum", &F::AktDatum),
        S::I("AktKMStand", &F::AktKMStand),
        S::S("F1040KfzNr", &F::F1040KfzNr, 15),
        S::S("FremdRef", &F::FremdRef, 20),
        S::S("Gruppe1", &F::Gruppe1, 20),
        S::S("Gruppe2", &F::Gruppe2, 20),
        S::S("Gruppe3", &F::Gruppe3, 20),
        S::D("ErfDatum", &F::ErfDatum),
        S::S("ErfBenutzer", &F::ErfBenutzer, 8),
        S::I("ErfGrund", &F::ErfGrund),
        S::D("UpdDatum", &F::UpdDatum),
        S::S("UpdBenutzer", &F::UpdBenutzer, 8),
        S::I("UpdGrund", &F::UpdGrund),
        S::I("PublicFahrzeug", &F::PublicFahrzeug),
        S::I("KontrollgeraeteTyp", &F::KontrollgeraeteTyp),
        S::I("KfzStatus", &F::KfzStatus),
        S::T("KfzStatusDatum", &F::KfzStatusDatum),
        S::I("Export1", &F::Export1),
        S::I("Export2", &F::Export2),
        S::I("Export3", &F::Export3),
        S::I("Export4", &F::Export4),
        S::I("Export5", &F::Export5),
        S::I("Export6", &F::Export6),
        S::S("FahrzeugNr", &F::FahrzeugNr, 15),
        S::S("Matchcode", &F::Matchcode, 20),
        S::S("Abteilung", &F::Abteilung, 20),
        S::S("Kostenstelle", &F::Kostenstelle, 10),
        S::S("Hauptgruppe", &F::Hauptgruppe, 10),
        S::S("Untergruppe", &F::Untergruppe, 10),
        S::S("Mobil", &F::Mobil, 20),
        S::S("EMail", &F::EMail, 128),
        S::I("Export7", &F::Export7),
        S::I("Export8", &F::Export8),
        S::I("Export9", &F::Export9),
        S::I("Export10", &F::Export10),
        S::I("Export11", &F::Export11),
        S::I("Export12", &F::Export12),
        S::I("Export13", &F::Export13),
        S::I("Export14", &F::Export14),
        S::I("Export15", &F::Export15),
    };
    return spalten;
}

// Clears the contents of a slot and its link to a vehicle, but leaves its own ID, its kind and
// StatusNr alone.
void SlotNullen(TRecKfzStatusRef &s)
{
    s.ID_KfzStatus = s.ID_Stammsatz = s.Typ = s.Liter = 0;
    s.KZStatus1 = s.KZStatus2 = s.KZStatus3 = s.KZStatus4 = s.KZStatus5 = s.KZAktiv = 0;
}

} // namespace

tuFahrzeuge::tuFahrzeuge(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuFahrzeuge::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuFahrzeuge::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}

void tuFahrzeuge::InitRecFahrzeuge(TRecFahrzeuge &rec)
{
    // The slots are copied before the reset, because the assignment of a new TRecFahrzeuge
    // replaces them too.
    const auto slots = rec.StatusSlot;
    rec = TRecFahrzeuge();
    rec.ErfDatum = rec.UpdDatum = Now();
    for (int i = 0; i < 2; ++i) {
        // ID, kind and slot number stay.
        rec.StatusSlot[i] = slots[i];
        SlotNullen(rec.StatusSlot[i]);
    }
}

void tuFahrzeuge::InitSatz()
{
    ID = 0;
    InitRecFahrzeuge(Rec);
}

void tuFahrzeuge::GetSatz(THvbQuery &query)
{
    // ID must be set before the slots are read, since LeseStatusSlot searches with it.
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    LeseStatusSlot(1);
    LeseStatusSlot(2);
    // Comes last, so the code reports the vehicle row as read whatever the slot lookups found; a
    // vehicle without status records is valid.
    SetFehlercode(0);
}

void tuFahrzeuge::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    // Binds RegNr a second time, over the value from BindeSpalten, so that the number is stored
    // after TrimCtl. It therefore has to stay behind that call; ReadByRegNr treats its search
    // value with TrimCtl as well.
    query.ParamByName(QStringLiteral("RegNr")).SetAsString(TrimCtl(ParamString(Rec.RegNr, 13)));
    SetFehlercode(0);
}

void tuFahrzeuge::LeseStatusSlot(int n)
{
    // Slot numbers count from 1 and the array from 0. Anything but 2 lands in the first element,
    // while the search below still uses n itself, so pass only 1 or 2.
    TRecKfzStatusRef &s = Rec.StatusSlot[n == 2 ? 1 : 0];
    tuKfzStatusRef ref(GetConnection());
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    ref.Rec.StatusNr = n;
    if (ref.LeseStatusRef()) {
        // Takes over the whole record including its ID, so a later save starts from the record
        // that was found.
        s = ref.Rec;
        return;
    }
    // Without a record the slot is emptied so that no status of the previously loaded vehicle
    // remains. ID_Stammsatz is not reset here; SpeichereStatusSlot sets it from ID in the copy it
    // saves.
    s.ID_KfzStatus = s.Typ = s.Liter = 0;
    s.KZStatus1 = s.KZStatus2 = s.KZStatus3 = s.KZStatus4 = s.KZStatus5 = s.KZAktiv = 0;
}

void tuFahrzeuge::SpeichereStatusSlot(int n)
{
    TRecKfzStatusRef &s = Rec.StatusSlot[n == 2 ? 1 : 0];
    // A slot that never came from a record has no number yet and gets the one it is saved under; a
    // number already present is kept.
    if (s.StatusNr == 0)
        s.StatusNr = n;
    tuKfzStatusRef ref(GetConnection());
    // Works on a copy: kind and vehicle link are forced to this vehicle, whatever the slot
    // contained, and the slot itself is replaced only after the save has succeeded.
    ref.Rec = s;
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    if (ref.SpeichereStatusRef()) {
        s = ref.Rec;
        SetFehlercode(0);
    }
}

void tuFahrzeuge::AfterInsert()
{
    // The status records carry the vehicle's ID, so they can be written only once ID holds that of
    // the inserted row.
    SpeichereStatusSlot(1);
    SpeichereStatusSlot(2);
}

void tuFahrzeuge::AfterUpdate()
{
    SpeichereStatusSlot(1);
    SpeichereStatusSlot(2);
}

void tuFahrzeuge::AfterDelete()
{
    tuKfzStatusRef ref(GetConnection());
    // Kind and ID_Stammsatz together select this vehicle's records. The kind has to match the 1
    // used when reading and saving slots.
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    if (!ref.LoescheStatusRefs()) {
        // The failure arose in the helper object; code and text are carried over so that a caller
        // who checks only this object sees it.
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(ref.GetFehlertext());
    }
}

// Merges r into the loaded record field by field instead of replacing it, because r may be older
// or less complete in places. Each group below has its own condition. Mandant, VIN and the master
// data not named here keep their values.
void tuFahrzeuge::SetRecFahrzeuge(const TRecFahrzeuge &r)
{
    // The data of the recording unit and its sensor are taken only for these two values of
    // ErfGrund; with others, those fields and the calibration stay as they are.
    if (r.ErfGrund == 7 || r.ErfGrund == 8) {
        Rec.VuManuName = r.VuManuName;
        Rec.VuManuAdresse = r.VuManuAdresse;
        Rec.VuPartNr = r.VuPartNr;
        Rec.VuSerialNr = r.VuSerialNr;
        Rec.VuManuJJJJMM = r.VuManuJJJJMM;
        Rec.VuType = r.VuType;
        Rec.VuManuCode = r.VuManuCode;
        Rec.VuSwVersion = r.VuSwVersion;
        Rec.VuSwInstDatum = r.VuSwInstDatum;
        Rec.VuManuDatum = r.VuManuDatum;
        Rec.VuApprNr = r.VuApprNr;
        Rec.SsSerialNr = r.SsSerialNr;
        Rec.SsManuJJJJMM = r.SsManuJJJJMM;
        Rec.SsType = r.SsType;
        Rec.SsManuCode = r.SsManuCode;
        Rec.SsApprNr = r.SsApprNr;
        Rec.SsPairingErstDatum = r.SsPairingErstDatum;
        // The calibration fields move as one block, so values of two calibrations never mix. With
        // equal times the comparison is false and the stored block stays.
        if (r.LtzKalAltZeit > Rec.LtzKalAltZeit) {
            Rec.LtzKalGrund = r.LtzKalGrund;
            Rec.LtzKalWsName = r.LtzKalWsName;
            Rec.LtzKalWsAdresse = r.LtzKalWsAdresse;
            Rec.LtzKalWsKartentyp = r.LtzKalWsKartentyp;
            Rec.LtzKalWsKartenMitgliedsstaat = r.LtzKalWsKartenMitgliedsstaat;
            Rec.LtzKalWsKartenNr = r.LtzKalWsKartenNr;
            Rec.LtzKalWegdrehzahl = r.LtzKalWegdrehzahl;
            Rec.LtzKalKontrGeraeteKonst = r.LtzKalKontrGeraeteKonst;
            Rec.LtzKalReifenumfang = r.LtzKalReifenumfang;
            Rec.LtzKalReifengroesse = r.LtzKalReifengroesse;
            Rec.LtzKalZulKMH = r.LtzKalZulKMH;
            Rec.LtzKalAltKMStand = r.LtzKalAltKMStand;
            Rec.LtzKalNeuKMStand = r.LtzKalNeuKMStand;
            Rec.LtzKalAltZeit = r.LtzKalAltZeit;
            Rec.LtzKalNeuZeit = r.LtzKalNeuZeit;
            Rec.NextKalDatum = r.NextKalDatum;
        }
    }
    // These three dates only move forward: reading in an older file cannot set them back, and an
    // unset 0 in r changes nothing.
    Rec.LtzAusleseDatum = std::max(Rec.LtzAusleseDatum, r.LtzAusleseDatum);
    Rec.LtzArchivDatum = std::max(Rec.LtzArchivDatum, r.LtzArchivDatum);
    Rec.LtzAktivitaet = std::max(Rec.LtzAktivitaet, r.LtzAktivitaet);
    // Country, number and code page change together. With "AB 1" stored, an empty number in r is
    // ignored, while "CD 2" replaces all three. If no number is stored yet, the three are taken
    // from r in any case.
    if (Rec.RegNr.isEmpty() || (r.RegNr != Rec.RegNr && !IsEmptyStr(r.RegNr))) {
        Rec.RegLand = r.RegLand;
        Rec.RegNr = r.RegNr;
        Rec.RegNrCodePage = r.RegNrCodePage;
    }
    if (r.AktDatum > Rec.AktDatum) {
        Rec.AktDatum = r.AktDatum;
        // A newer date without an odometer reading moves only the date: with 100000 km stored and
        // 0 in r, 100000 stays.
        if (r.AktKMStand > 0)
            Rec.AktKMStand = r.AktKMStand;
    }
}

int tuFahrzeuge::FindFahrzeug(const TRecFahrzeuge &rec)
{
    // Goes through FindSatz without saving Rec, unlike ReadByVIN; use that one if the record in
    // hand is still needed.
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("VIN")}, {rec.Mandant, rec.VIN});
}

int tuFahrzeuge::ReadByVIN(int mandant, const QString &vin)
{
    // Only the test for existence is wanted, so Rec is put back after the search. ID and the error
    // code are not restored.
    const TRecFahrzeuge kopie = Rec;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("VIN")}, {mandant, vin});
    // The result is 0 for a hit and -1 for everything else; the error code still tells a missing
    // row from a failed query.
    const int result = GetFehlercode() == 0 ? 0 : -1;
    Rec = kopie;
    return result;
}

int tuFahrzeuge::ReadByRegNr(int mandant, int regLand, const QString &regNr)
{
    const TRecFahrzeuge kopie = Rec;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("RegLand"), QStringLiteral("RegNr")},
             {mandant, regLand, TrimCtl(regNr)});
    const int result = GetFehlercode() == 0 ? 0 : -1;
    Rec = kopie;
    return result;
}

int tuFahrzeuge::GetIDByRegNr(int mandant, int regLand, const QString &regNr)
{
    // Runs in a query of its own and touches neither Rec nor ID, so it can be called while a
    // record is being edited.
    TEigeneAbfrage a(*this, QStringLiteral("Select ID from FAHRZEUGE  Where Mandant  = :Mandant "
                                           "and   RegLand  = :RegLand and   RegNr    = :RegNr   "));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    a.q.ParamByName(QStringLiteral("RegLand")).SetAsInteger(regLand);
    a.q.ParamByName(QStringLiteral("RegNr")).SetAsString(regNr);
    // 0 stands for no ID, both when no row matches and when the query cannot be opened.
    if (!a.q.Open() || a.q.Eof())
        return 0;
    return GetFeldInteger(a.q, QStringLiteral("ID"));
}

bool tuFahrzeuge::HatTage()
{
    return ReferenzVorhanden(QStringLiteral("TAGE"), QStringLiteral("ID_Fahrzeug"));
}
bool tuFahrzeuge::HatSBKopf()
{
    return ReferenzVorhanden(QStringLiteral("SBKOPF"), QStringLiteral("ID_Fahrzeug"));
}

bool tuFahrzeuge::MandantHatDaten()
{
    for (const QString &table : {QStringLiteral("TAGE"), QStringLiteral("SBKOPF")}) {
        // A table name cannot be a bound parameter, so it is inserted into the text; it comes only
        // from the two literals above. The tenant is bound as usual, and the first table with a
        // row ends the search.
        TEigeneAbfrage a(
            *this,
            QStringLiteral("Select count(*) Anzahl from %1 Where Mandant = :Mandant").arg(table));
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
        if (a.q.Open() && !a.q.Eof() && GetFeldInteger(a.q, QStringLiteral("Anzahl")) > 0)
            return true;
    }
    return false;
}

double tuFahrzeuge::GetLetztesDatumGesamt() const
{
    // Dates are day numbers here, and a value below 1.0 counts as not set. With 45000 and 45010
    // the result is 45010; with 0 in both, the date of entry steps in.
    const double d = std::max(Rec.LtzAktivitaet, Rec.LtzAusleseDatum);
    return d < 1.0 ? Rec.ErfDatum : d;
}
