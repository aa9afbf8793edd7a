/*
 * Stores vehicles of a tenant together with their two status slots, which live in a table of their
 * own. Reading a row also loads the slots by the vehicle's ID, and the hooks after insert, update
 * and delete carry changes over to them. SetRecFahrzeuge merges downloaded data into the buffered
 * row by rules that differ per group of fields. The lookups by VIN or registration either leave
 * the buffer as it was or, in FindFahrzeug, work directly on it.
 */
#include "tu_Fahrzeuge.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tenant_data.h"
#include "tu_KfzStatus.h"
#include "tu_hlib.h"

#include <algorithm>

namespace {

using C = Column<TRecFahrzeuge>;
using F = TRecFahrzeuge;

// The list is built once, at the first call, and shared by all objects. Text entries carry a
// length next to the name. StatusSlot has no entry here because the slots are read and written
// separately, so a new slot field needs no column in this list.
const Columns<F> &Spalten()
{
    static const Columns<F> spalten = {
        C::integer("Mandant", &F::Mandant),
        C::text("VIN", &F::VIN, 17),
        C::integer("RegLand", &F::RegLand),
        C::text("RegNr", &F::RegNr, 13),
        C::integer("RegNrCodePage", &F::RegNrCodePage),
        C::text("VuManuName", &F::VuManuName, 36),
        C::text("VuManuAdresse", &F::VuManuAdresse, 36),
        C::text("VuPartNr", &F::VuPartNr, 16),
        C::text("VuSerialNr", &F::VuSerialNr, 10),
        C::integer("VuManuJJJJMM", &F::VuManuJJJJMM),
        C::integer("VuType", &F::VuType),
        C::integer("VuManuCode", &F::VuManuCode),
        C::text("VuSwVersion", &F::VuSwVersion, 4),
        C::dateTime("VuSwInstDatum", &F::VuSwInstDatum),
        C::dateTime("VuManuDatum", &F::VuManuDatum),
        C::text("VuApprNr", &F::VuApprNr, 8),
        C::text("SsSerialNr", &F::SsSerialNr, 10),
        C::integer("SsManuJJJJMM", &F::SsManuJJJJMM),
        C::integer("SsType", &F::SsType),
        C::integer("SsManuCode", &F::SsManuCode),
        C::text("SsApprNr", &F::SsApprNr, 8),
        C::dateTime("SsPairingErstDatum", &F::SsPairingErstDatum),
        C::integer("ArchivFahrzeug", &F::ArchivFahrzeug),
        C::dateTime("ArchivBeginn", &F::ArchivBeginn),
        C::dateTime("ArchivEnde", &F::ArchivEnde),
        C::dateTime("LtzAusleseDatum", &F::LtzAusleseDatum),
        C::dateTime("LtzArchivDatum", &F::LtzArchivDatum),
        C::dateTime("LtzAktivitaet", &F::LtzAktivitaet),
        C::integer("LtzKalGrund", &F::LtzKalGrund),
        C::text("LtzKalWsName", &F::LtzKalWsName, 36),
        C::text("LtzKalWsAdresse", &F::LtzKalWsAdresse, 36),
        C::integer("LtzKalWsKartentyp", &F::LtzKalWsKartentyp),
        C::integer("LtzKalWsKartenMitgliedsstaat", &F::LtzKalWsKartenMitgliedsstaat),
        C::text("LtzKalWsKartenNr", &F::LtzKalWsKartenNr, 16),
        C::integer("LtzKalWegdrehzahl", &F::LtzKalWegdrehzahl),
        C::integer("LtzKalKontrGeraeteKonst", &F::LtzKalKontrGeraeteKonst),
        C::integer("LtzKalReifenumfang", &F::LtzKalReifenumfang),
        C::text("LtzKalReifengroesse", &F::LtzKalReifengroesse, 15),
        C::integer("LtzKalZulKMH", &F::LtzKalZulKMH),
        C::integer("LtzKalAltKMStand", &F::LtzKalAltKMStand),
        C::integer("LtzKalNeuKMStand", &F::LtzKalNeuKMStand),
        C::dateTime("LtzKalAltZeit", &F::LtzKalAltZeit),
        C::dateTime("LtzKalNeuZeit", &F::LtzKalNeuZeit),
        C::dateTime("NextKalDatum", &F::NextKalDatum),
        C::dateTime("AktDatum", &F::AktDatum),
        C::integer("AktKMStand", &F::AktKMStand),
        C::text("F1040KfzNr", &F::F1040KfzNr, 15),
        C::text("FremdRef", &F::FremdRef, 20),
        C::text("Gruppe1", &F::Gruppe1, 20),
        C::text("Gruppe2", &F::Gruppe2, 20),
        C::text("Gruppe3", &F::Gruppe3, 20),
        C::dateTime("ErfDatum", &F::ErfDatum),
        C::text("ErfBenutzer", &F::ErfBenutzer, 8),
        C::integer("ErfGrund", &F::ErfGrund),
        C::dateTime("UpdDatum", &F::UpdDatum),
        C::text("UpdBenutzer", &F::UpdBenutzer, 8),
        C::integer("UpdGrund", &F::UpdGrund),
        C::integer("PublicFahrzeug", &F::PublicFahrzeug),
        C::integer("KontrollgeraeteTyp", &F::KontrollgeraeteTyp),
        C::integer("KfzStatus", &F::KfzStatus),
        C::day("KfzStatusDatum", &F::KfzStatusDatum),
        C::integer("Export1", &F::Export1),
        C::integer("Export2", &F::Export2),
        C::integer("Export3", &F::Export3),
        C::integer("Export4", &F::Export4),
        C::integer("Export5", &F::Export5),
        C::integer("Export6", &F::Export6),
        C::text("FahrzeugNr", &F::FahrzeugNr, 15),
        C::text("Matchcode", &F::Matchcode, 20),
        C::text("Abteilung", &F::Abteilung, 20),
        C::text("Kostenstelle", &F::Kostenstelle, 10),
        C::text("Hauptgruppe", &F::Hauptgruppe, 10),
        C::text("Untergruppe", &F::Untergruppe, 10),
        C::text("Mobil", &F::Mobil, 20),
        C::text("EMail", &F::EMail, 128),
        C::integer("Export7", &F::Export7),
        C::integer("Export8", &F::Export8),
        C::integer("Export9", &F::Export9),
        C::integer("Export10", &F::Export10),
        C::integer("Export11", &F::Export11),
        C::integer("Export12", &F::Export12),
        C::integer("Export13", &F::Export13),
        C::integer("Export14", &F::Export14),
        C::integer("Export15", &F::Export15),
    };
    return spalten;
}

// Clears what a slot says but not StatusNr, so an emptied slot still knows which of the two it is.
void SlotNullen(TRecKfzStatusRef &s)
{
    s.ID_KfzStatus = s.ID_Stammsatz = s.Typ = s.Liter = 0;
    s.KZStatus1 = s.KZStatus2 = s.KZStatus3 = s.KZStatus4 = s.KZStatus5 = s.KZAktiv = 0;
}

} // namespace

const Columns<TRecFahrzeuge> &tuFahrzeuge::columns() const
{
    return Spalten();
}

tuFahrzeuge::tuFahrzeuge(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

void tuFahrzeuge::InitRecFahrzeuge(TRecFahrzeuge &rec)
{
    // The copy has to be taken before the reset, because assigning a fresh record replaces the
    // slots too.
    const auto slots = rec.StatusSlot;
    rec = TRecFahrzeuge();
    // One clock reading goes into both fields, so a new row starts with equal creation and change
    // times.
    rec.ErfDatum = rec.UpdDatum = Now();
    for (int i = 0; i < 2; ++i) {
        // ID, kind and slot number stay.
        rec.StatusSlot[i] = slots[i];
        SlotNullen(rec.StatusSlot[i]);
    }
}

void tuFahrzeuge::InitSatz()
{
    // ID lies outside Rec, so resetting the record alone would leave the new row with the ID of
    // the one before.
    ID = 0;
    InitRecFahrzeuge(Rec);
}

void tuFahrzeuge::GetSatz(THvbQuery &query)
{
    // The slots are looked up by ID, so the row itself is read first.
    ColumnTable::GetSatz(query);
    LeseStatusSlot(1);
    LeseStatusSlot(2);
    // A vehicle without stored status is a normal case: the row counts as read whatever the slot
    // lookups found.
    SetFehlercode(0);
}

void tuFahrzeuge::SetSatz(THvbQuery &query)
{
    // The base class binds the columns first and RegNr is then bound again; in the reverse order
    // the uncleaned plate would win. Rec.RegNr itself keeps its original characters.
    ColumnTable::SetSatz(query);
    // Control characters of a plate read from a card never reach the key column.
    query.ParamByName(QStringLiteral("RegNr")).SetAsString(TrimCtl(ParamString(Rec.RegNr, 13)));
}

// Fills the slot from the reference found under kind 1, this vehicle's ID and slot number n. It
// needs the ID of a loaded row.
void tuFahrzeuge::LeseStatusSlot(int n)
{
    // Slot 2 is index 1; any other n ends up at index 0, so callers pass 1 or 2.
    TRecKfzStatusRef &s = Rec.StatusSlot[n == 2 ? 1 : 0];
    tuKfzStatusRef ref(GetConnection());
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    ref.Rec.StatusNr = n;
    if (ref.LeseStatusRef()) {
        s = ref.Rec;
        return;
    }
    // Without a stored reference the values of the vehicle read before must not linger. StatusNr
    // stays, so a later save still knows its slot.
    s.ID_KfzStatus = s.Typ = s.Liter = 0;
    s.KZStatus1 = s.KZStatus2 = s.KZStatus3 = s.KZStatus4 = s.KZStatus5 = s.KZAktiv = 0;
}

// Writes one slot of the buffer under the current vehicle. On failure the slot in the buffer stays
// as it was and this object's error code isn't touched.
void tuFahrzeuge::SpeichereStatusSlot(int n)
{
    TRecKfzStatusRef &s = Rec.StatusSlot[n == 2 ? 1 : 0];
    // A record assigned from elsewhere may carry a slot without a number; a number already set is
    // kept.
    if (s.StatusNr == 0)
        s.StatusNr = n;
    tuKfzStatusRef ref(GetConnection());
    // Kind and owner are set after the copy, so a slot taken over from another vehicle's record is
    // still stored under this ID.
    ref.Rec = s;
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    if (ref.SpeichereStatusRef()) {
        // The record goes back into the buffer so that it shows what the save filled in, such as
        // an ID for the next save.
        s = ref.Rec;
        SetFehlercode(0);
    }
}

// Runs after the insert because the slots refer to the vehicle's ID, which a new row has only
// then.
void tuFahrzeuge::AfterInsert()
{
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
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = ID;
    // The reference object keeps its own error state; copying code and text here makes the failure
    // visible to whoever deleted the vehicle.
    if (!ref.LoescheStatusRefs()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(ref.GetFehlertext());
    }
}

// Merges field group by field group instead of copying the record, so an older or partly filled
// download can't undo newer data. Only the buffer changes; storing the row is left to the caller.
void tuFahrzeuge::SetRecFahrzeuge(const TRecFahrzeuge &r)
{
    // Only records with ErfGrund 7 or 8 replace the Vu and Ss fields. These are taken as they
    // come, even when empty.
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
        // The LtzKal fields belong together and are taken as a whole or not at all. With a stored
        // LtzKalAltZeit of 45000.5, an incoming 45000.5 changes nothing, while 45010.0 replaces
        // the block, including NextKalDatum. Equal times keep the stored values.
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
    // These three dates only move forward, so importing files out of order gives the same result
    // as importing them in order.
    Rec.LtzAusleseDatum = std::max(Rec.LtzAusleseDatum, r.LtzAusleseDatum);
    Rec.LtzArchivDatum = std::max(Rec.LtzArchivDatum, r.LtzArchivDatum);
    Rec.LtzAktivitaet = std::max(Rec.LtzAktivitaet, r.LtzAktivitaet);
    // Country, number and code page change together, since a number is only meaningful with its
    // country. An empty incoming number never replaces a filled one, but a different filled one
    // does, whatever the dates say.
    if (Rec.RegNr.isEmpty() || (r.RegNr != Rec.RegNr && !IsEmptyStr(r.RegNr))) {
        Rec.RegLand = r.RegLand;
        Rec.RegNr = r.RegNr;
        Rec.RegNrCodePage = r.RegNrCodePage;
    }
    // The date advances even when the incoming reading is 0, and the old reading is then kept:
    // 45000 with 120000 km merged with 45010 and 0 km gives 45010 with 120000 km.
    if (r.AktDatum > Rec.AktDatum) {
        Rec.AktDatum = r.AktDatum;
        if (r.AktKMStand > 0)
            Rec.AktKMStand = r.AktKMStand;
    }
}

// Unlike ReadByVIN, this doesn't put the buffer back after the search.
int tuFahrzeuge::FindFahrzeug(const TRecFahrzeuge &rec)
{
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("VIN")}, {rec.Mandant, rec.VIN});
}

int tuFahrzeuge::ReadByVIN(int mandant, const QString &vin)
{
    // The search can load the found row into Rec, so the caller's record is set aside and
    // restored. ID isn't part of Rec and isn't restored here.
    const TRecFahrzeuge kopie = Rec;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("VIN")}, {mandant, vin});
    // Several matches also set an error code, so 0 means one unambiguous row.
    const int result = GetFehlercode() == 0 ? 0 : -1;
    Rec = kopie;
    return result;
}

int tuFahrzeuge::ReadByRegNr(int mandant, int regLand, const QString &regNr)
{
    const TRecFahrzeuge kopie = Rec;
    // The number is cleaned with TrimCtl just as SetSatz does on storing; otherwise a plate with
    // control characters would miss its own row.
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("RegLand"), QStringLiteral("RegNr")},
             {mandant, regLand, TrimCtl(regNr)});
    const int result = GetFehlercode() == 0 ? 0 : -1;
    Rec = kopie;
    return result;
}

int tuFahrzeuge::GetIDByRegNr(int mandant, int regLand, const QString &regNr)
{
    // Fetches only the ID, so Rec needs no saving here.
    TableQuery a(*this, QStringLiteral("Select ID from FAHRZEUGE  Where Mandant  = :Mandant "
                                       "and   RegLand  = :RegLand and   RegNr    = :RegNr   "));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    a.q.ParamByName(QStringLiteral("RegLand")).SetAsInteger(regLand);
    a.q.ParamByName(QStringLiteral("RegNr")).SetAsString(regNr);
    // A failed query gives 0 as well, the same answer as no match.
    if (!a.q.Open() || a.q.Eof())
        return 0;
    return GetFeldInteger(a.q, QStringLiteral("ID"));
}

int tuFahrzeuge::AnzahlAndereVIN(int mandant, int regLand, const QString &regNr, const QString &vin)
{
    TableQuery a(*this, QStringLiteral("Select count( id ) Anzahl from FAHRZEUGE where Mandant = "
                                       ":Mandant and RegLand = :RegLand and RegNr = :RegNr and "
                                       "VIN <> :VIN "));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    a.q.ParamByName(QStringLiteral("RegLand")).SetAsInteger(regLand);
    a.q.ParamByName(QStringLiteral("RegNr")).SetAsString(regNr.trimmed());
    a.q.ParamByName(QStringLiteral("VIN")).SetAsString(vin);
    // Since 0 is a valid count, meaning no other vehicle holds the registration, a failure needs a
    // value of its own.
    if (!a.q.Open() || a.q.Eof())
        return -1;
    return GetFeldInteger(a.q, QStringLiteral("Anzahl"));
}

// Like HatSBKopf, this asks about rows that point to the current vehicle through ID_Fahrzeug, so a
// row has to be loaded first.
bool tuFahrzeuge::HatTage()
{
    return ReferenzVorhanden(QStringLiteral("TAGE"), QStringLiteral("ID_Fahrzeug"));
}
bool tuFahrzeuge::HatSBKopf()
{
    return ReferenzVorhanden(QStringLiteral("SBKOPF"), QStringLiteral("ID_Fahrzeug"));
}

// Answers for the whole tenant in Rec.Mandant, not for this one vehicle.
bool tuFahrzeuge::MandantHatDaten()
{
    return TenantHasArchivedData(*this, Rec.Mandant);
}

double tuFahrzeuge::GetLetztesDatumGesamt() const
{
    const double d = std::max(Rec.LtzAktivitaet, Rec.LtzAusleseDatum);
    // Dates are day numbers with 0 for unset, so a value below 1.0 means neither date is known and
    // the creation date stands in. 45000.25 and 45002.0 give 45002.0; 0 and 0 give ErfDatum.
    return d < 1.0 ? Rec.ErfDatum : d;
}
