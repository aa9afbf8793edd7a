/*
 * Links rows of the KARTEN table with the tachograph cards they describe. SetKartendaten decodes
 * the raw card images into a fresh record, SetRecKarten merges such a record into the buffer Rec,
 * and SetSatz derives the number parts and the name key before the values go to the query. The
 * Find methods share the same buffer, and some of them leave it changed. HatTage stores its
 * verdict in TageLoeschen, which AfterDelete obeys when a card is deleted. DeleteSatz notes tenant
 * and card number beforehand and keeps the card row and its dependent rows in one transaction.
 */
#include "tu_Karten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tenant_data.h"
#include "transaction_guard.h"
#include "tu_Tage.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hlib.h"
#include "upByteReader.h"
#include "upCodepage.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

using C = Column<TRecKarten>;

const Columns<TRecKarten> &Spalten()
{
    // Built once on the first call and shared by all tables, so the returned reference stays
    // valid. The widths match the composed values: Kartennummer takes 14+1+1 or 13+1+1+1
    // characters, and NachVorname takes a surname padded to 36 plus the first name.
    static const Columns<TRecKarten> spalten = {
        C::integer("Mandant", &TRecKarten::Mandant),
        C::integer("Kartentyp", &TRecKarten::Kartentyp),
        C::integer("Mitgliedsstaat", &TRecKarten::Mitgliedsstaat),
        C::text("Kartennummer", &TRecKarten::Kartennummer, 16),
        C::text("Identnummer", &TRecKarten::Identnummer, 14),
        C::text("ConsIndex", &TRecKarten::ConsIndex, 1),
        C::text("ReplIndex", &TRecKarten::ReplIndex, 1),
        C::text("RenewIndex", &TRecKarten::RenewIndex, 1),
        C::text("Name", &TRecKarten::Name, 36),
        C::text("Adresse", &TRecKarten::Adresse, 36),
        C::text("Nachname", &TRecKarten::Nachname, 36),
        C::text("Vorname", &TRecKarten::Vorname, 36),
        C::text("NachVorname", &TRecKarten::NachVorname, 72),
        C::day("GebDatum", &TRecKarten::GebDatum),
        C::text("Sprache", &TRecKarten::Sprache, 2),
        C::integer("KZGueltig", &TRecKarten::KZGueltig),
        C::integer("ICCClockStop", &TRecKarten::ICCClockStop),
        C::text("ICCExtSerialNr", &TRecKarten::ICCExtSerialNr, 16),
        C::text("ICCApprovalNr", &TRecKarten::ICCApprovalNr, 8),
        C::integer("ICCPersonaliserID", &TRecKarten::ICCPersonaliserID),
        C::text("ICCAssemblerID", &TRecKarten::ICCAssemblerID, 10),
        C::integer("ICCIdentifier", &TRecKarten::ICCIdentifier),
        C::integer("ICSerialNumber", &TRecKarten::ICSerialNumber),
        C::integer("ICManuReferenz", &TRecKarten::ICManuReferenz),
        C::text("Ausgeber", &TRecKarten::Ausgeber, 36),
        C::day("AusgabeDatum", &TRecKarten::AusgabeDatum),
        C::day("GueltigAb", &TRecKarten::GueltigAb),
        C::day("GueltigBis", &TRecKarten::GueltigBis),
        C::text("FS_Ausgeber", &TRecKarten::FS_Ausgeber, 36),
        C::integer("FS_AusgabeLand", &TRecKarten::FS_AusgabeLand),
        C::text("FS_Nummer", &TRecKarten::FS_Nummer, 16),
        C::text("Telefon", &TRecKarten::Telefon, 30),
        C::text("Telefax", &TRecKarten::Telefax, 30),
        C::text("Mobil", &TRecKarten::Mobil, 30),
        C::text("EMail", &TRecKarten::EMail, 128),
        C::text("Strasse", &TRecKarten::Strasse, 50),
        C::text("Land", &TRecKarten::Land, 3),
        C::text("PLZ", &TRecKarten::PLZ, 10),
        C::text("Ort", &TRecKarten::Ort, 50),
        C::text("Anrede", &TRecKarten::Anrede, 50),
        C::text("Gruppe1", &TRecKarten::Gruppe1, 20),
        C::text("Gruppe2", &TRecKarten::Gruppe2, 20),
        C::text("Gruppe3", &TRecKarten::Gruppe3, 20),
        C::dateTime("LtzAktivitaet_FK", &TRecKarten::LtzAktivitaet_FK),
        C::dateTime("LtzAktivitaet_FE", &TRecKarten::LtzAktivitaet_FE),
        C::dateTime("LtzAusleseDatum_FK", &TRecKarten::LtzAusleseDatum_FK),
        C::dateTime("LtzAusleseDatum_FE", &TRecKarten::LtzAusleseDatum_FE),
        C::integer("LtzKontrTyp", &TRecKarten::LtzKontrTyp),
        C::dateTime("LtzKontrDatum", &TRecKarten::LtzKontrDatum),
        C::integer("LtzKontrKarteTyp", &TRecKarten::LtzKontrKarteTyp),
        C::integer("LtzKontrKarteAusgLand", &TRecKarten::LtzKontrKarteAusgLand),
        C::text("LtzKontrKarteNr", &TRecKarten::LtzKontrKarteNr, 16),
        C::integer("LtzKontrVehRegLand", &TRecKarten::LtzKontrVehRegLand),
        C::text("LtzKontrVehRegNr", &TRecKarten::LtzKontrVehRegNr, 14),
        C::dateTime("LtzKontrBeginn", &TRecKarten::LtzKontrBeginn),
        C::dateTime("LtzKontrEnde", &TRecKarten::LtzKontrEnde),
        C::integer("PublicKarte", &TRecKarten::PublicKarte),
        C::integer("ArchivKarte", &TRecKarten::ArchivKarte),
        C::dateTime("ArchivBeginn", &TRecKarten::ArchivBeginn),
        C::dateTime("ArchivEnde", &TRecKarten::ArchivEnde),
        C::dateTime("LtzArchivDatum_FK", &TRecKarten::LtzArchivDatum_FK),
        C::dateTime("LtzArchivDatum_FE", &TRecKarten::LtzArchivDatum_FE),
        C::integer("KZSperre", &TRecKarten::KZSperre),
        C::dateTime("ErfDatum", &TRecKarten::ErfDatum),
        C::text("ErfBenutzer", &TRecKarten::ErfBenutzer, 8),
        C::integer("ErfGrund", &TRecKarten::ErfGrund),
        C::dateTime("UpdDatum", &TRecKarten::UpdDatum),
        C::text("UpdBenutzer", &TRecKarten::UpdBenutzer, 8),
        C::integer("UpdGrund", &TRecKarten::UpdGrund),
        C::integer("TresorDataSpeed", &TRecKarten::TresorDataSpeed),
        C::integer("Export1", &TRecKarten::Export1),
        C::integer("Export2", &TRecKarten::Export2),
        C::integer("Export3", &TRecKarten::Export3),
        C::integer("Export4", &TRecKarten::Export4),
        C::integer("Export5", &TRecKarten::Export5),
        C::integer("Export6", &TRecKarten::Export6),
        C::text("PersonalNr", &TRecKarten::PersonalNr, 15),
        C::text("Matchcode", &TRecKarten::Matchcode, 20),
        C::text("Abteilung", &TRecKarten::Abteilung, 20),
        C::text("Kostenstelle", &TRecKarten::Kostenstelle, 10),
        C::text("Hauptgruppe", &TRecKarten::Hauptgruppe, 10),
        C::text("Untergruppe", &TRecKarten::Untergruppe, 10),
        C::integer("AutoDruckEnabled", &TRecKarten::AutoDruckEnabled),
        C::dateTime("LtzAutoDruck", &TRecKarten::LtzAutoDruck),
        C::number("Basisgehalt", &TRecKarten::Basisgehalt),
        C::dateTime("ArbeitsstundenTag", &TRecKarten::ArbeitsstundenTag),
        C::integer("StreckenkostenKZ", &TRecKarten::StreckenkostenKZ),
        C::integer("BonusKZ", &TRecKarten::BonusKZ),
        C::integer("FSShowTerminliste", &TRecKarten::FSShowTerminliste),
        C::integer("FSShowTerminlisteMonate", &TRecKarten::FSShowTerminlisteMonate),
        C::integer("FSADRBescheinigung", &TRecKarten::FSADRBescheinigung),
        C::dateTime("FSADRGueltigBis", &TRecKarten::FSADRGueltigBis),
        C::integer("FahrerZuschlagKZ", &TRecKarten::FahrerZuschlagKZ),
        C::integer("TourismusfahrtenKZ", &TRecKarten::TourismusfahrtenKZ),
        C::day("ImUnternehmenSeit", &TRecKarten::ImUnternehmenSeit),
        C::integer("FSSKShowTerminliste", &TRecKarten::FSSKShowTerminliste),
        C::integer("FSSKTage", &TRecKarten::FSSKTage),
        C::dateTime("FSSKDatum", &TRecKarten::FSSKDatum),
        C::text("FSSKRFID", &TRecKarten::FSSKRFID, 20),
        C::dateTime("FSSKLtzDatum", &TRecKarten::FSSKLtzDatum),
        C::text("FSSKLtzBenutzer", &TRecKarten::FSSKLtzBenutzer, 8),
        C::integer("Export7", &TRecKarten::Export7),
        C::integer("Export8", &TRecKarten::Export8),
        C::integer("Export9", &TRecKarten::Export9),
        C::integer("Export10", &TRecKarten::Export10),
        C::integer("Export11", &TRecKarten::Export11),
        C::integer("Export12", &TRecKarten::Export12),
        C::integer("Export13", &TRecKarten::Export13),
        C::integer("Export14", &TRecKarten::Export14),
        C::integer("Export15", &TRecKarten::Export15),
    };
    return spalten;
}

// Annex IB sizes of the parts of the card images.
constexpr int GroesseKartenIdentifikation = 65; // CardIdentification
constexpr int GroesseName = 36;                 // Name, Address: code page byte + 35 characters

// Consumes n bytes of the reader, so calls have to follow the field order of the card structure.
QString Zeichen(TByteReader &r, int n)
{
    // Character fields are copied over their full length, whatever they hold.
    return CharArrayToStr(QByteArrayView(r.ReadBytes(n)), -1);
}

// Consumes 36 bytes. Unlike Zeichen it lets the leading code page byte steer the conversion and
// then trims the result.
QString NameText(TByteReader &r)
{
    return TrimCtl(CodepageNameToStr(r.ReadBytes(GroesseName)));
}

// Card times are four bytes, most significant first. The result is a day count in which 1.0 is one
// day, like the other dates of the record.
double Zeit(TByteReader &r)
{
    return TimeRealToDateTime(r.ReadU32BE());
}

// Gives two upper case digits per byte: the 8 byte serial number fills its 16 character column,
// the 5 byte assembler ID its 10 characters.
QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

// Reads 25 bytes from icc and 8 from ic, strictly in card order. Short input is not reported here;
// the caller has to ask both readers with Ok() afterwards.
void SetICCDaten(TByteReader &icc, TByteReader &ic, TRecKarten &rec)
{
    rec.ICCClockStop = icc.ReadU8();
    rec.ICCExtSerialNr = Hex(icc.ReadBytes(8));
    rec.ICCApprovalNr = Zeichen(icc, 8);
    rec.ICCPersonaliserID = icc.ReadU8();
    rec.ICCAssemblerID = Hex(icc.ReadBytes(5));
    // The chip numbers are kept with their first byte least significant, as stored rows hold them.
    rec.ICCIdentifier = int(icc.ReadLE(2));
    // Least significant byte first: the bytes 01 02 00 00 give 513.
    rec.ICSerialNumber = int(ic.ReadLE(4));
    rec.ICManuReferenz = int(ic.ReadLE(4));
}

// Consumes 46 bytes: 1+4+1+1+16 up to the control card number, 1+1+13 for the vehicle registration
// and 4+4 for the period. As with SetICCDaten, checking Ok() is left to the caller.
void SetKontrolle(TByteReader &r, TRecKarten &rec)
{
    // CardControlActivityDataRecord (Annex IB 2.15).
    rec.LtzKontrTyp = r.ReadU8();
    rec.LtzKontrDatum = Zeit(r);
    rec.LtzKontrKarteTyp = r.ReadU8();
    rec.LtzKontrKarteAusgLand = r.ReadU8();
    rec.LtzKontrKarteNr = Zeichen(r, 16);
    rec.LtzKontrVehRegLand = r.ReadU8();
    r.Skip(1); // code page of the registration number
    // The 13 characters are read without regard to the skipped code page, unlike the names, which
    // are converted by theirs.
    rec.LtzKontrVehRegNr = Zeichen(r, 13);
    rec.LtzKontrBeginn = Zeit(r);
    rec.LtzKontrEnde = Zeit(r);
}

} // namespace

QString GetNamensSchluessel(const QString &nachname, const QString &vorname)
{
    // The padding makes the first name start at position 37, so sorting compares surnames first.
    // "Berg", "Anna" gives "BERG", 32 blanks and "ANNA"; without the blanks, "Berga", "nna" would
    // yield the same key.
    return UpperStr(PadRight(TrimCtl(ReplaceUmlauts(nachname)), QLatin1Char(' '), 36) +
                    TrimCtl(ReplaceUmlauts(vorname)));
}

const Columns<TRecKarten> &tuKarten::columns() const
{
    return Spalten();
}

tuKarten::tuKarten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Resets every field to its default and then sets those that need another start value.
// SetKartendaten uses it too, so a decoded card starts from the same values as a new row.
void tuKarten::InitRecKarten(TRecKarten &rec)
{
    rec = TRecKarten();
    // Cuts off the time of day, so the archive period begins at midnight: 45000.75 becomes 45000.
    rec.ArchivBeginn = std::floor(Now());
    rec.ArchivEnde = EncodeDateTime(3999, 12, 31);
    // Eight hours as a fraction of a day, about 0.333.
    rec.ArbeitsstundenTag = 8.0 / 24.0;
}

void tuKarten::InitSatz()
{
    // The key is reset with the buffer, so the ID of the row handled before does not stay attached
    // to the empty record.
    ID = 0;
    InitRecKarten(Rec);
}

// Sets its two values after InitSatz, because InitSatz replaces the whole buffer and would wipe
// them out.
void tuKarten::ClearSatz()
{
    InitSatz();
    Rec.StreckenkostenKZ = 0;
    Rec.FSShowTerminliste = 1;
}

// Kartennummer is the leading value: the number parts and NachVorname are derived from the buffer
// on each call, so direct changes to them are overwritten. They have to be ready before the base
// class takes over the values.
void tuKarten::SetSatz(THvbQuery &query)
{
    ZerlegeKartennummer();
    Rec.NachVorname = GetNamensSchluessel(Rec.Nachname, Rec.Vorname);
    ColumnTable::SetSatz(query);
}

// Counterpart of ZerlegeKartennummer. Type 1 has 14 identification characters and no consecutive
// index; types 2 to 4 have 13 plus that index, so both forms reach 16 characters. With an empty
// Identnummer or another type, Kartennummer keeps its value.
void tuKarten::BildeKartennummer(TRecKarten &rec)
{
    if (rec.Identnummer.isEmpty())
        return;
    // For example "12345678901234" with replacement index "0" and renewal index "1" becomes
    // "1234567890123401".
    if (rec.Kartentyp == 1)
        rec.Kartennummer = rec.Identnummer + rec.ReplIndex + rec.RenewIndex;
    else if (rec.Kartentyp >= 2 && rec.Kartentyp <= 4)
        rec.Kartennummer = rec.Identnummer + rec.ConsIndex + rec.ReplIndex + rec.RenewIndex;
}

// Splits the number by position. For type 2, "ABCDEFGHIJKLM012" gives Identnummer "ABCDEFGHIJKLM",
// ConsIndex "0", ReplIndex "1" and RenewIndex "2". With an empty number or a type outside 1 to 4
// the parts stay as they are.
void tuKarten::ZerlegeKartennummer()
{
    const QString &nr = Rec.Kartennummer;
    if (nr.isEmpty() || Rec.Kartentyp < 1 || Rec.Kartentyp > 4)
        return;
    if (Rec.Kartentyp == 1) {
        Rec.Identnummer = nr.left(14);
        // Driver cards have no consecutive index; a value left from another card type must not
        // survive.
        Rec.ConsIndex.clear();
    } else {
        Rec.Identnummer = nr.left(13);
        Rec.ConsIndex = nr.mid(13, 1);
    }
    // Both layouts keep these two indexes at positions 14 and 15. A shorter number leaves them
    // empty, since mid() past the end returns an empty string.
    Rec.ReplIndex = nr.mid(14, 1);
    Rec.RenewIndex = nr.mid(15, 1);
}

// Returns false when the application data is missing or a needed image is too short; rec then
// holds only the start values. A type outside 1 to 4 returns true, also with nothing but the start
// values, so true alone does not mean that a card was decoded.
bool tuKarten::SetKartendaten(const TKartenAbbilder &karte, TRecKarten &rec)
{
    InitRecKarten(rec);
    if (karte.ApplicationIdentification.isEmpty())
        return false;
    const int typ = static_cast<unsigned char>(karte.ApplicationIdentification.at(0));
    // The types are 1 driver, 2 workshop, 3 control and 4 company card.
    if (typ < 1 || typ > 4)
        return true;

    // Decoding goes into a local record that is copied to rec only after every reader has reported
    // success, so a truncated image never leaves a half filled result.
    TRecKarten r;
    InitRecKarten(r);
    r.Kartentyp = typ;
    TByteReader id(karte.Identification);
    // CardIdentification (Annex IB 2.24): the same on every card type.
    r.Mitgliedsstaat = id.ReadU8();
    if (typ == 1) {
        r.Identnummer = Zeichen(id, 14);
    } else {
        r.Identnummer = Zeichen(id, 13);
        r.ConsIndex = Zeichen(id, 1);
    }
    r.ReplIndex = Zeichen(id, 1);
    r.RenewIndex = Zeichen(id, 1);
    // Needs Kartentyp and all number parts, so it can run only after they have been read.
    BildeKartennummer(r);
    r.Ausgeber = NameText(id);
    r.AusgabeDatum = Zeit(id);
    r.GueltigAb = Zeit(id);
    r.GueltigBis = Zeit(id);
    // 1 state byte, 16 number characters, 36 for the issuer and three times of 4 bytes make 65.
    // The holder part follows in the same reader, so a wrong offset here would shift all further
    // fields. A short image passes the assertion and is caught by the Ok() check below.
    Q_ASSERT(!id.Ok() || id.Offset() == GroesseKartenIdentifikation);

    // The holder part by card type (Annex IB 2.62, 2.131, 2.10, 2.12).
    if (typ == 1) {
        r.Nachname = NameText(id);
        r.Vorname = NameText(id);
        // The birth date is packed decimal, not a time in seconds: the bytes 19 80 01 15 stand for
        // 15 January 1980.
        r.GebDatum = BcdDateToDateTime(id.ReadU32BE());
    } else {
        r.Name = NameText(id);
        r.Adresse = NameText(id);
        // A company card names no person. Its language follows the address directly, and reading
        // names here would take the wrong bytes for Sprache.
        if (typ != 4) {
            r.Nachname = NameText(id);
            r.Vorname = NameText(id);
        }
    }
    r.Sprache = Zeichen(id, 2);

    TByteReader icc(karte.ICC);
    TByteReader ic(karte.IC);
    SetICCDaten(icc, ic, r);
    // The readers are checked together at this point instead of after each field; the results of
    // the type dependent images are added below.
    bool ok = id.Ok() && icc.Ok() && ic.Ok();

    if (typ == 1) {
        // DriverCardHolderIdentification is followed by nothing; the licence has its own file.
        TByteReader fs(karte.DrivingLicenceInfo);
        r.FS_Ausgeber = NameText(fs);
        r.FS_AusgabeLand = fs.ReadU8();
        r.FS_Nummer = Zeichen(fs, 16);
        ok = ok && fs.Ok();
    }
    // Control data is evaluated for driver and workshop cards only. For the other types the fields
    // keep their defaults, and an empty image is no error.
    if (typ == 1 || typ == 2) {
        TByteReader k(karte.ControlActivityData);
        SetKontrolle(k, r);
        ok = ok && k.Ok();
    }
    if (!ok)
        return false;
    rec = r;
    return true;
}

// Merges a decoded or otherwise filled record into the stored row in Rec. State and expiry date
// are taken over unconditionally, the details depend on rec.ErfGrund, and names and dates follow
// their own rules. SetKartendaten does not set ErfGrund, so the caller has to do so before
// merging. NachVorname is not touched here; SetSatz rebuilds it.
void tuKarten::SetRecKarten(const TRecKarten &rec)
{
    Rec.Mitgliedsstaat = rec.Mitgliedsstaat;
    Rec.GueltigBis = rec.GueltigBis;
    if (rec.ErfGrund == 3 || rec.ErfGrund == 4 || rec.ErfGrund == 6) {
        Rec.GebDatum = rec.GebDatum;
        Rec.Sprache = rec.Sprache;
        Rec.ICCClockStop = rec.ICCClockStop;
        Rec.ICCExtSerialNr = rec.ICCExtSerialNr;
        Rec.ICCApprovalNr = rec.ICCApprovalNr;
        Rec.ICCPersonaliserID = rec.ICCPersonaliserID;
        Rec.ICCAssemblerID = rec.ICCAssemblerID;
        Rec.ICCIdentifier = rec.ICCIdentifier;
        Rec.ICSerialNumber = rec.ICSerialNumber;
        Rec.ICManuReferenz = rec.ICManuReferenz;
        Rec.Ausgeber = rec.Ausgeber;
        Rec.AusgabeDatum = rec.AusgabeDatum;
        Rec.GueltigAb = rec.GueltigAb;
        // The three licence fields change together and only when a number is present, so a record
        // without licence data does not erase the stored licence.
        if (!IsEmptyStr(rec.FS_Nummer)) {
            Rec.FS_Ausgeber = rec.FS_Ausgeber;
            Rec.FS_AusgabeLand = rec.FS_AusgabeLand;
            Rec.FS_Nummer = rec.FS_Nummer;
        }
        // The control fields describe one event and move as a block. An equal or older date leaves
        // the whole block alone, so details of two controls never mix.
        if (rec.LtzKontrDatum > Rec.LtzKontrDatum) {
            Rec.LtzKontrTyp = rec.LtzKontrTyp;
            Rec.LtzKontrDatum = rec.LtzKontrDatum;
            Rec.LtzKontrKarteTyp = rec.LtzKontrKarteTyp;
            Rec.LtzKontrKarteAusgLand = rec.LtzKontrKarteAusgLand;
            Rec.LtzKontrKarteNr = rec.LtzKontrKarteNr;
            Rec.LtzKontrVehRegLand = rec.LtzKontrVehRegLand;
            Rec.LtzKontrVehRegNr = rec.LtzKontrVehRegNr;
            Rec.LtzKontrBeginn = rec.LtzKontrBeginn;
            Rec.LtzKontrEnde = rec.LtzKontrEnde;
        }
    }
    // An empty name means that nothing was supplied and does not clear the stored one.
    if (rec.Nachname != Rec.Nachname && !IsEmptyStr(rec.Nachname))
        Rec.Nachname = rec.Nachname;
    if (rec.Vorname != Rec.Vorname && !IsEmptyStr(rec.Vorname))
        Rec.Vorname = rec.Vorname;
    // Has an effect only for the other values of ErfGrund, as the block above has already copied
    // the date. Here 0 counts as no date and is ignored.
    if (rec.GebDatum != Rec.GebDatum && rec.GebDatum > 0)
        Rec.GebDatum = rec.GebDatum;
    // These dates only move forward. With 45010.5 stored, a card reading from day 45003 changes
    // nothing, so files may be imported in any order.
    const auto heben = [](double &gespeichert, double neu) {
        if (neu > gespeichert)
            gespeichert = neu;
    };
    heben(Rec.LtzAktivitaet_FK, rec.LtzAktivitaet_FK);
    heben(Rec.LtzAktivitaet_FE, rec.LtzAktivitaet_FE);
    heben(Rec.LtzAusleseDatum_FK, rec.LtzAusleseDatum_FK);
    heben(Rec.LtzAusleseDatum_FE, rec.LtzAusleseDatum_FE);
    heben(Rec.LtzArchivDatum_FK, rec.LtzArchivDatum_FK);
    heben(Rec.LtzArchivDatum_FE, rec.LtzArchivDatum_FE);
}

// Existence test: 0 when FindSatz ends without an error code, -1 in all other cases, never the key
// of the row.
int tuKarten::FindKartenFeld(int mandant, int kartentyp, int mitgliedsstaat, const QString &spalte,
                             const QString &wert)
{
    // FindSatz can load the row it finds into Rec, so the buffer is saved and put back. ID and the
    // error code are not restored and stay as the search left them.
    const TRecKarten kopie = Rec;
    FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartentyp"),
              QStringLiteral("Mitgliedsstaat"), spalte},
             {mandant, kartentyp, mitgliedsstaat, wert});
    const int result = GetFehlercode() == 0 ? 0 : -1;
    Rec = kopie;
    return result;
}

int tuKarten::FindIdentnummer(int mandant, int kartentyp, int mitgliedsstaat,
                              const QString &identnummer)
{
    return FindKartenFeld(mandant, kartentyp, mitgliedsstaat, QStringLiteral("IDENTNUMMER"),
                          identnummer);
}

// Compares the complete number including its indexes, so a replaced or renewed card counts as a
// different one; FindIdentnummer ignores the replacement and renewal index.
int tuKarten::FindKartennummer(int mandant, int kartentyp, int mitgliedsstaat,
                               const QString &kartennummer)
{
    return FindKartenFeld(mandant, kartentyp, mitgliedsstaat, QStringLiteral("KARTENNUMMER"),
                          kartennummer);
}

// Unlike FindKartennummer, this passes on the result of FindSatz itself and does not restore Rec,
// so the caller's buffer may be replaced.
int tuKarten::FindKarte(const TRecKarten &rec)
{
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartentyp"),
                     QStringLiteral("Mitgliedsstaat"), QStringLiteral("Kartennummer")},
                    {rec.Mandant, rec.Kartentyp, rec.Mitgliedsstaat, rec.Kartennummer});
}

// Returns 0 when nothing was found or the search failed, 1 for the tenant's own card, 2 for a
// public card of another tenant and 3 for another tenant's card that is not public. With 0 and 3,
// id stays -1.
int tuKarten::FindKartennummerMandant(int mandant, const QString &kartennummer, int &id)
{
    id = -1;
    const int n = FindSatz({QStringLiteral("Kartennummer")}, {kartennummer});
    // The first search ignores the tenant, so the same number may turn up in several rows; the
    // second search then narrows it to this tenant.
    if (GetFehlercode() == TuFehler::MehrereSaetze) {
        id = FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartennummer")},
                      {mandant, kartennummer});
        return 1;
    }
    if (n < 0 || GetFehlercode() != 0)
        return 0;
    // From here on exactly one row matched, and Rec holds it, so its tenant and PublicKarte decide
    // the result.
    if (Rec.Mandant == mandant) {
        id = n;
        return 1;
    }
    if (Rec.PublicKarte == 1) {
        id = n;
        return 2;
    }
    return 3;
}

// Not a pure search: each card carrying this tag gets the check recorded and its next due date
// set. Returns 0 when done, -1 for an unknown tag and -2 with fehlertext on a database error. ID,
// Rec and kartennummer end up on the card with the highest ID.
int tuKarten::FindRFID(const QString &rfid, const QString &benutzer, double pruefzeit,
                       QString &kartennummer, QString &fehlertext)
{
    TableQuery a(*this,
                 QStringLiteral("Select ID from KARTEN Where FSSKRFID = :FSSKRFID Order By ID "));
    a.q.ParamByName(QStringLiteral("FSSKRFID")).SetAsString(rfid);
    if (!a.q.Open()) {
        fehlertext = a.q.LastErrorText();
        return -2;
    }
    if (a.q.Eof())
        return -1;
    // The keys are collected before the first update, so the loop does not step through a result
    // while changing the table it came from.
    QList<int> ids;
    for (a.q.First(); !a.q.Eof(); a.q.Next())
        ids << GetFeldInteger(a.q, QStringLiteral("ID"));
    for (const int key : ids) {
        ID = key;
        // The row has to be loaded first: FSSKTage comes from it, and UpdateSatz writes the whole
        // buffer back.
        ReadSatz();
        if (GetFehlercode() != 0) {
            fehlertext = GetFehlertext();
            return -2;
        }
        Rec.FSSKLtzDatum = pruefzeit;
        Rec.FSSKLtzBenutzer = benutzer;
        // The interval is in days: a check at 45000.5 with 90 days is due again at 45090.5.
        Rec.FSSKDatum = pruefzeit + Rec.FSSKTage;
        UpdateSatz();
        if (GetFehlercode() != 0) {
            fehlertext = GetFehlertext();
            return -2;
        }
        kartennummer = Rec.Kartennummer;
    }
    return 0;
}

// Tells whether day rows stand against deleting the card, and sets TageLoeschen to the opposite as
// a side effect. It works on the current ID, so it has to run again after a change of card.
bool tuKarten::HatTage()
{
    bool r = ReferenzVorhanden(QStringLiteral("TAGE"), QStringLiteral("ID_Karte"));
    if (r) {
        TableQuery a(*this,
                     QStringLiteral("Select Satzart, count(*) Anzahl From TAGE Where id_karte  "
                                    "= :ID Group by satzart Order by satzart "));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
        // The grouping yields one row per Satzart. If 210 is the only one, the card counts as
        // having no days; 210 together with another value gives two rows and the answer stays
        // true. It also stays true when the query fails, so the days are then kept.
        if (a.q.Open() && a.q.RecordCount() == 1 &&
            GetFeldInteger(a.q, QStringLiteral("Satzart")) == 210)
            r = false;
    }
    TageLoeschen = !r;
    return r;
}

bool tuKarten::HatSBKopf()
{
    return ReferenzVorhanden(QStringLiteral("SBKOPF"), QStringLiteral("ID_Karte"));
}

bool tuKarten::MandantHatDaten()
{
    return TenantHasArchivedData(*this, Rec.Mandant);
}

double tuKarten::GetLetztesDatum() const
{
    return std::max(Rec.LtzAktivitaet_FK, Rec.LtzAktivitaet_FE);
}

double tuKarten::GetLetztesDatumGesamt() const
{
    const double d = std::max({GetLetztesDatum(), Rec.LtzAusleseDatum_FK, Rec.LtzAusleseDatum_FE});
    // A value below 1.0 means that none of the four dates is set, so the creation date of the row
    // stands in.
    return d < 1.0 ? Rec.ErfDatum : d;
}

void tuKarten::DeleteSatz()
{
    // The card row and its dependent rows go together or not at all: one transaction, the
    // caller's when one is open, with the automatic transactions of the single writes off.
    THvbConnection *connection = GetConnection();
    if (!connection) {
        SetFehlercode(TuFehler::SQLFehler);
        return;
    }
    {
        // Tenant and number are read from the stored row before it disappears, because AfterDelete
        // needs them and Rec may hold another card or unsaved changes. The block closes this query
        // before the transaction starts.
        TableQuery a(*this,
                     QStringLiteral("Select Mandant, Kartennummer from KARTEN where ID = :ID"));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
        if (!a.q.Open()) {
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(a.q.LastErrorText());
            return;
        }
        // Without a stored row the values of the buffer are used.
        m_loeschMandant = a.q.Eof() ? Rec.Mandant : GetFeldInteger(a.q, QStringLiteral("Mandant"));
        m_loeschNummer =
            a.q.Eof() ? Rec.Kartennummer : GetFeldString(a.q, QStringLiteral("Kartennummer"));
    }
    TransactionGuard transaction(connection);
    if (transaction.beginFailed()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(transaction.errorText());
        return;
    }
    {
        // The inner block ends the pause before the commit below.
        const AutoTransactionPause pause(connection);
        TuAbsFBasis::DeleteSatz();
    }
    // A failure rolls back on leaving; a caller's transaction stays the caller's.
    if (GetFehlercode() == 0 && !transaction.commit()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(transaction.errorText());
    }
}

void tuKarten::AfterDelete()
{
    if (!TageLoeschen)
        return;
    // deleteDependents supplies only the error text, so the code is set here unless a more
    // specific one exists. The code matters: DeleteSatz commits only while it is 0, so a failure
    // here also brings the card row back.
    if (!deleteDependents(m_loeschMandant, m_loeschNummer) && GetFehlercode() == 0)
        SetFehlercode(TuFehler::SQLFehler);
}

// Removes the days, the whitelist entry and the driver information of the card in ID. It stops at
// the first failure with the error text set and returns false; undoing the earlier steps is left
// to the transaction of DeleteSatz.
bool tuKarten::deleteDependents(int mandant, const QString &kartennummer)
{
    THvbConnection *connection = GetConnection();
    QList<int> tage;
    {
        // The keys are read completely and the query is closed before tuTage starts deleting from
        // the same table.
        TableQuery a(
            *this,
            QStringLiteral("Select ID from TAGE Where ID_Karte = :ID and Mandant = :Mandant "));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!a.q.Open()) {
            SetFehlertext(a.q.LastErrorText());
            return false;
        }
        for (a.q.First(); !a.q.Eof(); a.q.Next())
            tage << GetFeldInteger(a.q, QStringLiteral("ID"));
    }
    if (!tage.isEmpty()) {
        // Days are deleted one by one through their own table class, so that its DeleteSatz runs
        // for each. Sharing the connection keeps these deletions inside the open transaction.
        tuTage tag(connection);
        for (const int key : tage) {
            tag.ID = key;
            tag.DeleteSatz();
            if (tag.GetFehlercode() != 0) {
                SetFehlertext(tag.GetFehlertext());
                return false;
            }
        }
    }
    {
        // The whitelist entry of this number and tenant only: other tenants keep theirs.
        TableQuery a(*this, QStringLiteral("Delete from WHITELISTAUTOIMPORT where KartenNr = "
                                           ":KartenNr and Mandant = :Mandant "));
        a.q.ParamByName(QStringLiteral("KartenNr")).SetAsString(kartennummer);
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!a.q.ExecSQL()) {
            SetFehlertext(a.q.LastErrorText());
            return false;
        }
    }
    // ID_Karte already identifies the card, so no tenant is needed here, unlike for the whitelist,
    // which is keyed by card number.
    TableQuery a(*this, QStringLiteral("Delete from KARTENFAHRERINFO where ID_Karte = :ID_Karte "));
    a.q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(ID);
    if (!a.q.ExecSQL()) {
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    return true;
}

// Collects the driver and workshop cards marked for archiving across all tenants. The list is
// emptied first, so a failed query leaves no old entries behind. The left join keeps cards whose
// tenant has no row in MANDANT.
bool tuKarten::readArchiveCards(std::vector<TRecArchivkarte> &karten)
{
    karten.clear();
    TableQuery a(
        *this, QStringLiteral("SELECT KARTENTYP, MITGLIEDSSTAAT, KARTENNUMMER, LTZAUSLESEDATUM_FE, "
                              "LTZAUSLESEDATUM_FK, IDENTKENNUNG, TRESORDATASPEED FROM KARTEN "
                              "LEFT JOIN MANDANT ON (KARTEN.MANDANT = MANDANT.MANDANT) WHERE ( ( "
                              "KARTENTYP=1 ) OR ( KARTENTYP=2 ) ) AND ( ARCHIVKARTE=1 ) ORDER BY "
                              "KARTENTYP, MITGLIEDSSTAAT, KARTENNUMMER"));
    if (!a.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    // Starts without First(): an opened query already stands on its first row.
    for (; !a.q.Eof(); a.q.Next()) {
        TRecArchivkarte k;
        k.Kartentyp = GetFeldInteger(a.q, QStringLiteral("KARTENTYP"));
        k.Mitgliedsstaat = GetFeldInteger(a.q, QStringLiteral("MITGLIEDSSTAAT"));
        k.Kartennummer = GetFeldString(a.q, QStringLiteral("KARTENNUMMER"), false);
        k.LtzAusleseDatum_FE = GetFeldDatum(a.q, QStringLiteral("LTZAUSLESEDATUM_FE"));
        k.LtzAusleseDatum_FK = GetFeldDatum(a.q, QStringLiteral("LTZAUSLESEDATUM_FK"));
        k.IdentKennung = GetFeldString(a.q, QStringLiteral("IDENTKENNUNG"), false);
        k.TresorDataSpeed = GetFeldInteger(a.q, QStringLiteral("TRESORDATASPEED"));
        karten.push_back(k);
    }
    return true;
}
