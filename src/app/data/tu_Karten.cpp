#include "tu_Karten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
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

using S = TSpalte<TRecKarten>;

const TSpalten<TRecKarten> &Spalten()
{
    static const TSpalten<TRecKarten> spalten = {
        S::I("Mandant", &TRecKarten::Mandant),
        S::I("Kartentyp", &TRecKarten::Kartentyp),
        S::I("Mitgliedsstaat", &TRecKarten::Mitgliedsstaat),
        S::S("Kartennummer", &TRecKarten::Kartennummer, 16),
        S::S("Identnummer", &TRecKarten::Identnummer, 14),
        S::S("ConsIndex", &TRecKarten::ConsIndex, 1),
        S::S("ReplIndex", &TRecKarten::ReplIndex, 1),
        S::S("RenewIndex", &TRecKarten::RenewIndex, 1),
        S::S("Name", &TRecKarten::Name, 36),
        S::S("Adresse", &TRecKarten::Adresse, 36),
        S::S("Nachname", &TRecKarten::Nachname, 36),
        S::S("Vorname", &TRecKarten::Vorname, 36),
        S::S("NachVorname", &TRecKarten::NachVorname, 72),
        S::T("GebDatum", &TRecKarten::GebDatum),
        S::S("Sprache", &TRecKarten::Sprache, 2),
        S::I("KZGueltig", &TRecKarten::KZGueltig),
        S::I("ICCClockStop", &TRecKarten::ICCClockStop),
        S::S("ICCExtSerialNr", &TRecKarten::ICCExtSerialNr, 16),
        S::S("ICCApprovalNr", &TRecKarten::ICCApprovalNr, 8),
        S::I("ICCPersonaliserID", &TRecKarten::ICCPersonaliserID),
        S::S("ICCAssemblerID", &TRecKarten::ICCAssemblerID, 10),
        S::I("ICCIdentifier", &TRecKarten::ICCIdentifier),
        S::I("ICSerialNumber", &TRecKarten::ICSerialNumber),
        S::I("ICManuReferenz", &TRecKarten::ICManuReferenz),
        S::S("Ausgeber", &TRecKarten::Ausgeber, 36),
        S::T("AusgabeDatum", &TRecKarten::AusgabeDatum),
        S::T("GueltigAb", &TRecKarten::GueltigAb),
        S::T("GueltigBis", &TRecKarten::GueltigBis),
        S::S("FS_Ausgeber", &TRecKarten::FS_Ausgeber, 36),
        S::I("FS_AusgabeLand", &TRecKarten::FS_AusgabeLand),
        S::S("FS_Nummer", &TRecKarten::FS_Nummer, 16),
        S::S("Telefon", &TRecKarten::Telefon, 30),
        S::S("Telefax", &TRecKarten::Telefax, 30),
        S::S("Mobil", &TRecKarten::Mobil, 30),
        S::S("EMail", &TRecKarten::EMail, 128),
        S::S("Strasse", &TRecKarten::Strasse, 50),
        S::S("Land", &TRecKarten::Land, 3),
        S::S("PLZ", &TRecKarten::PLZ, 10),
        S::S("Ort", &TRecKarten::Ort, 50),
        S::S("Anrede", &TRecKarten::Anrede, 50),
        S::S("Gruppe1", &TRecKarten::Gruppe1, 20),
        S::S("Gruppe2", &TRecKarten::Gruppe2, 20),
        S::S("Gruppe3", &TRecKarten::Gruppe3, 20),
        S::D("LtzAktivitaet_FK", &TRecKarten::LtzAktivitaet_FK),
        S::D("LtzAktivitaet_FE", &TRecKarten::LtzAktivitaet_FE),
        S::D("LtzAusleseDatum_FK", &TRecKarten::LtzAusleseDatum_FK),
        S::D("LtzAusleseDatum_FE", &TRecKarten::LtzAusleseDatum_FE),
        S::I("LtzKontrTyp", &TRecKarten::LtzKontrTyp),
        S::D("LtzKontrDatum", &TRecKarten::LtzKontrDatum),
        S::I("LtzKontrKarteTyp", &TRecKarten::LtzKontrKarteTyp),
        S::I("LtzKontrKarteAusgLand", &TRecKarten::LtzKontrKarteAusgLand),
        S::S("LtzKontrKarteNr", &TRecKarten::LtzKontrKarteNr, 16),
        S::I("LtzKontrVehRegLand", &TRecKarten::LtzKontrVehRegLand),
        S::S("LtzKontrVehRegNr", &TRecKarten::LtzKontrVehRegNr, 14),
        S::D("LtzKontrBeginn", &TRecKarten::LtzKontrBeginn),
        S::D("LtzKontrEnde", &TRecKarten::LtzKontrEnde),
        S::I("PublicKarte", &TRecKarten::PublicKarte),
        S::I("ArchivKarte", &TRecKarten::ArchivKarte),
        S::D("ArchivBeginn", &TRecKarten::ArchivBeginn),
        S::D("ArchivEnde", &TRecKarten::ArchivEnde),
        S::D("LtzArchivDatum_FK", &TRecKarten::LtzArchivDatum_FK),
        S::D("LtzArchivDatum_FE", &TRecKarten::LtzArchivDatum_FE),
        S::I("KZSperre", &TRecKarten::KZSperre),
        S::D("ErfDatum", &TRecKarten::ErfDatum),
        S::S("ErfBenutzer", &TRecKarten::ErfBenutzer, 8),
        S::I("ErfGrund", &TRecKarten::ErfGrund),
        S::D("UpdDatum", &TRecKarten::UpdDatum),
        S::S("UpdBenutzer", &TRecKarten::UpdBenutzer, 8),
        S::I("UpdGrund", &TRecKarten::UpdGrund),
        S::I("TresorDataSpeed", &TRecKarten::TresorDataSpeed),
        S::I("Export1", &TRecKarten::Export1),
        S::I("Export2", &TRecKarten::Export2),
        S::I("Export3", &TRecKarten::Export3),
        S::I("Export4", &TRecKarten::Export4),
        S::I("Export5", &TRecKarten::Export5),
        S::I("Export6", &TRecKarten::Export6),
        S::S("PersonalNr", &TRecKarten::PersonalNr, 15),
        S::S("Matchcode", &TRecKarten::Matchcode, 20),
        S::S("Abteilung", &TRecKarten::Abteilung, 20),
        S::S("Kostenstelle", &TRecKarten::Kostenstelle, 10),
        S::S("Hauptgruppe", &TRecKarten::Hauptgruppe, 10),
        S::S("Untergruppe", &TRecKarten::Untergruppe, 10),
        S::I("AutoDruckEnabled", &TRecKarten::AutoDruckEnabled),
        S::D("LtzAutoDruck", &TRecKarten::LtzAutoDruck),
        S::Z("Basisgehalt", &TRecKarten::Basisgehalt),
        S::D("ArbeitsstundenTag", &TRecKarten::ArbeitsstundenTag),
        S::I("StreckenkostenKZ", &TRecKarten::StreckenkostenKZ),
        S::I("BonusKZ", &TRecKarten::BonusKZ),
        S::I("FSShowTerminliste", &TRecKarten::FSShowTerminliste),
        S::I("FSShowTerminlisteMonate", &TRecKarten::FSShowTerminlisteMonate),
        S::I("FSADRBescheinigung", &TRecKarten::FSADRBescheinigung),
        S::D("FSADRGueltigBis", &TRecKarten::FSADRGueltigBis),
        S::I("FahrerZuschlagKZ", &TRecKarten::FahrerZuschlagKZ),
        S::I("TourismusfahrtenKZ", &TRecKarten::TourismusfahrtenKZ),
        S::T("ImUnternehmenSeit", &TRecKarten::ImUnternehmenSeit),
        S::I("FSSKShowTerminliste", &TRecKarten::FSSKShowTerminliste),
        S::I("FSSKTage", &TRecKarten::FSSKTage),
        S::D("FSSKDatum", &TRecKarten::FSSKDatum),
        S::S("FSSKRFID", &TRecKarten::FSSKRFID, 20),
        S::D("FSSKLtzDatum", &TRecKarten::FSSKLtzDatum),
        S::S("FSSKLtzBenutzer", &TRecKarten::FSSKLtzBenutzer, 8),
        S::I("Export7", &TRecKarten::Export7),
        S::I("Export8", &TRecKarten::Export8),
        S::I("Export9", &TRecKarten::Export9),
        S::I("Export10", &TRecKarten::Export10),
        S::I("Export11", &TRecKarten::Export11),
        S::I("Export12", &TRecKarten::Export12),
        S::I("Export13", &TRecKarten::Export13),
        S::I("Export14", &TRecKarten::Export14),
        S::I("Export15", &TRecKarten::Export15),
    };
    return spalten;
}

// Annex IB sizes of the parts of the card images.
constexpr int GroesseKartenIdentifikation = 65; // CardIdentification
constexpr int GroesseName = 36;                 // Name, Address: code page byte + 35 characters

QString Zeichen(TByteReader &r, int n)
{
    // Character fields are copied over their full length, whatever they hold.
    return CharArrayToStr(QByteArrayView(r.ReadBytes(n)), -1);
}

QString NameText(TByteReader &r)
{
    return TrimCtl(CodepageNameToStr(r.ReadBytes(GroesseName)));
}

double Zeit(TByteReader &r)
{
    return TimeRealToDateTime(r.ReadU32BE());
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

void SetICCDaten(TByteReader &icc, TByteReader &ic, TRecKarten &rec)
{
    rec.ICCClockStop = icc.ReadU8();
    rec.ICCExtSerialNr = Hex(icc.ReadBytes(8));
    rec.ICCApprovalNr = Zeichen(icc, 8);
    rec.ICCPersonaliserID = icc.ReadU8();
    rec.ICCAssemblerID = Hex(icc.ReadBytes(5));
    // The chip numbers are kept with their first byte least significant, as stored rows hold them.
    rec.ICCIdentifier = int(icc.ReadLE(2));
    rec.ICSerialNumber = int(ic.ReadLE(4));
    rec.ICManuReferenz = int(ic.ReadLE(4));
}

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
    rec.LtzKontrVehRegNr = Zeichen(r, 13);
    rec.LtzKontrBeginn = Zeit(r);
    rec.LtzKontrEnde = Zeit(r);
}

} // namespace

QString GetNamensSchluessel(const QString &nachname, const QString &vorname)
{
    return UpperStr(PadRight(TrimCtl(ReplaceUmlauts(nachname)), QLatin1Char(' '), 36) +
                    TrimCtl(ReplaceUmlauts(vorname)));
}

tuKarten::tuKarten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuKarten::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuKarten::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}

void tuKarten::InitRecKarten(TRecKarten &rec)
{
    rec = TRecKarten();
    rec.ArchivBeginn = std::floor(Now());
    rec.ArchivEnde = EncodeDateTime(3999, 12, 31);
    rec.ArbeitsstundenTag = 8.0 / 24.0;
}

void tuKarten::InitSatz()
{
    ID = 0;
    InitRecKarten(Rec);
}

void tuKarten::ClearSatz()
{
    InitSatz();
    Rec.StreckenkostenKZ = 0;
    Rec.FSShowTerminliste = 1;
}

void tuKarten::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuKarten::SetSatz(THvbQuery &query)
{
    ZerlegeKartennummer();
    Rec.NachVorname = GetNamensSchluessel(Rec.Nachname, Rec.Vorname);
    BindeSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuKarten::BildeKartennummer(TRecKarten &rec)
{
    if (rec.Identnummer.isEmpty())
        return;
    if (rec.Kartentyp == 1)
        rec.Kartennummer = rec.Identnummer + rec.ReplIndex + rec.RenewIndex;
    else if (rec.Kartentyp >= 2 && rec.Kartentyp <= 4)
        rec.Kartennummer = rec.Identnummer + rec.ConsIndex + rec.ReplIndex + rec.RenewIndex;
}

void tuKarten::ZerlegeKartennummer()
{
    const QString &nr = Rec.Kartennummer;
    if (nr.isEmpty() || Rec.Kartentyp < 1 || Rec.Kartentyp > 4)
        return;
    if (Rec.Kartentyp == 1) {
        Rec.Identnummer = nr.left(14);
        Rec.ConsIndex.clear();
    } else {
        Rec.Identnummer = nr.left(13);
        Rec.ConsIndex = nr.mid(13, 1);
    }
    Rec.ReplIndex = nr.mid(14, 1);
    Rec.RenewIndex = nr.mid(15, 1);
}

bool tuKarten::SetKartendaten(const TKartenAbbilder &karte, TRecKarten &rec)
{
    InitRecKarten(rec);
    if (karte.ApplicationIdentification.isEmpty())
        return false;
    const int typ = static_cast<unsigned char>(karte.ApplicationIdentification.at(0));
    if (typ < 1 || typ > 4)
        return true;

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
    BildeKartennummer(r);
    r.Ausgeber = NameText(id);
    r.AusgabeDatum = Zeit(id);
    r.GueltigAb = Zeit(id);
    r.GueltigBis = Zeit(id);
    Q_ASSERT(!id.Ok() || id.Offset() == GroesseKartenIdentifikation);

    // The holder part by card type (Annex IB 2.62, 2.131, 2.10, 2.12).
    if (typ == 1) {
        r.Nachname = NameText(id);
        r.Vorname = NameText(id);
        r.GebDatum = BcdDateToDateTime(id.ReadU32BE());
    } else {
        r.Name = NameText(id);
        r.Adresse = NameText(id);
        if (typ != 4) {
            r.Nachname = NameText(id);
            r.Vorname = NameText(id);
        }
    }
    r.Sprache = Zeichen(id, 2);

    TByteReader icc(karte.ICC);
    TByteReader ic(karte.IC);
    SetICCDaten(icc, ic, r);
    bool ok = id.Ok() && icc.Ok() && ic.Ok();

    if (typ == 1) {
        // DriverCardHolderIdentification is followed by nothing; the licence has its own file.
        TByteReader fs(karte.DrivingLicenceInfo);
        r.FS_Ausgeber = NameText(fs);
        r.FS_AusgabeLand = fs.ReadU8();
        r.FS_Nummer = Zeichen(fs, 16);
        ok = ok && fs.Ok();
    }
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
        if (!IsEmptyStr(rec.FS_Nummer)) {
            Rec.FS_Ausgeber = rec.FS_Ausgeber;
            Rec.FS_AusgabeLand = rec.FS_AusgabeLand;
            Rec.FS_Nummer = rec.FS_Nummer;
        }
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
    if (rec.Nachname != Rec.Nachname && !IsEmptyStr(rec.Nachname))
        Rec.Nachname = rec.Nachname;
    if (rec.Vorname != Rec.Vorname && !IsEmptyStr(rec.Vorname))
        Rec.Vorname = rec.Vorname;
    if (rec.GebDatum != Rec.GebDatum && rec.GebDatum > 0)
        Rec.GebDatum = rec.GebDatum;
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

int tuKarten::FindKartenFeld(int mandant, int kartentyp, int mitgliedsstaat, const QString &spalte,
                             const QString &wert)
{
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

int tuKarten::FindKartennummer(int mandant, int kartentyp, int mitgliedsstaat,
                               const QString &kartennummer)
{
    return FindKartenFeld(mandant, kartentyp, mitgliedsstaat, QStringLiteral("KARTENNUMMER"),
                          kartennummer);
}

int tuKarten::FindKarte(const TRecKarten &rec)
{
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartentyp"),
                     QStringLiteral("Mitgliedsstaat"), QStringLiteral("Kartennummer")},
                    {rec.Mandant, rec.Kartentyp, rec.Mitgliedsstaat, rec.Kartennummer});
}

int tuKarten::FindKartennummerMandant(int mandant, const QString &kartennummer, int &id)
{
    id = -1;
    const int n = FindSatz({QStringLiteral("Kartennummer")}, {kartennummer});
    if (GetFehlercode() == TuFehler::MehrereSaetze) {
        id = FindSatz({QStringLiteral("Mandant"), QStringLiteral("Kartennummer")},
                      {mandant, kartennummer});
        return 1;
    }
    if (n < 0 || GetFehlercode() != 0)
        return 0;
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

int tuKarten::FindRFID(const QString &rfid, const QString &benutzer, double pruefzeit,
                       QString &kartennummer, QString &fehlertext)
{
    TEigeneAbfrage a(
        *this, QStringLiteral("Select ID from KARTEN Where FSSKRFID = :FSSKRFID Order By ID "));
    a.q.ParamByName(QStringLiteral("FSSKRFID")).SetAsString(rfid);
    if (!a.q.Open()) {
        fehlertext = a.q.LastErrorText();
        return -2;
    }
    if (a.q.Eof())
        return -1;
    QList<int> ids;
    for (a.q.First(); !a.q.Eof(); a.q.Next())
        ids << GetFeldInteger(a.q, QStringLiteral("ID"));
    for (const int key : ids) {
        ID = key;
        ReadSatz();
        if (GetFehlercode() != 0) {
            fehlertext = GetFehlertext();
            return -2;
        }
        Rec.FSSKLtzDatum = pruefzeit;
        Rec.FSSKLtzBenutzer = benutzer;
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

bool tuKarten::HatTage()
{
    bool r = ReferenzVorhanden(QStringLiteral("TAGE"), QStringLiteral("ID_Karte"));
    if (r) {
        TEigeneAbfrage a(*this,
                         QStringLiteral("Select Satzart, count(*) Anzahl From TAGE Where id_karte  "
                                        "= :ID Group by satzart Order by satzart "));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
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
    for (const QString &table : {QStringLiteral("TAGE"), QStringLiteral("SBKOPF")}) {
        TEigeneAbfrage a(
            *this,
            QStringLiteral("Select count(*) Anzahl from %1 Where Mandant = :Mandant").arg(table));
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
        if (a.q.Open() && !a.q.Eof() && GetFeldInteger(a.q, QStringLiteral("Anzahl")) > 0)
            return true;
    }
    return false;
}

double tuKarten::GetLetztesDatum() const
{
    return std::max(Rec.LtzAktivitaet_FK, Rec.LtzAktivitaet_FE);
}

double tuKarten::GetLetztesDatumGesamt() const
{
    const double d = std::max({GetLetztesDatum(), Rec.LtzAusleseDatum_FK, Rec.LtzAusleseDatum_FE});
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
        TEigeneAbfrage a(*this,
                         QStringLiteral("Select Mandant, Kartennummer from KARTEN where ID = :ID"));
        a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
        if (!a.q.Open()) {
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(a.q.LastErrorText());
            return;
        }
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
    const bool autoTransaktion = connection->AutoTransaction;
    connection->AutoTransaction = false;
    TuAbsFBasis::DeleteSatz();
    connection->AutoTransaction = autoTransaktion;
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
    if (!LoescheAbhaengige(m_loeschMandant, m_loeschNummer) && GetFehlercode() == 0)
        SetFehlercode(TuFehler::SQLFehler);
}

bool tuKarten::LoescheAbhaengige(int mandant, const QString &kartennummer)
{
    THvbConnection *connection = GetConnection();
    QList<int> tage;
    {
        TEigeneAbfrage a(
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
        TEigeneAbfrage a(*this, QStringLiteral("Delete from WHITELISTAUTOIMPORT where KartenNr = "
                                               ":KartenNr and Mandant = :Mandant "));
        a.q.ParamByName(QStringLiteral("KartenNr")).SetAsString(kartennummer);
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!a.q.ExecSQL()) {
            SetFehlertext(a.q.LastErrorText());
            return false;
        }
    }
    TEigeneAbfrage a(*this,
                     QStringLiteral("Delete from KARTENFAHRERINFO where ID_Karte = :ID_Karte "));
    a.q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(ID);
    if (!a.q.ExecSQL()) {
        SetFehlertext(a.q.LastErrorText());
        return false;
    }
    return true;
}
