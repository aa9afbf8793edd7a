/*
 * Builds the card record by reading the card's binary images from front to back. The preset is
 * written first, then the card type byte chooses the layout of the identification image and of the
 * card number. The readers keep their own position, so the order of the read calls is the file
 * format: moving or leaving out one shifts every later field of that image.
 */
#include "tu_Karten_SK.h"

#include "tu_Karten.h"
#include "tu_hlib.h"
#include "upByteReader.h"
#include "upCodepage.h"

#include <cmath>

namespace {

constexpr int GroesseName = 36; // Annex IB Name: code page byte and 35 characters

QString Zeichen(TByteReader &r, int n)
{
    return CharArrayToStr(QByteArrayView(r.ReadBytes(n)), -1);
}

/** The 35 characters of a Name or Address, untrimmed (the code page byte chooses the set). */
QString Name35(TByteReader &r)
{
    return CodepageNameToStr(r.ReadBytes(GroesseName));
}

// Times are seconds since 1970 in big-endian order. If the image ended too early the result is 0,
// not a date made from missing bytes.
TDateTime Zeit(TByteReader &r)
{
    const std::uint32_t t = r.ReadU32BE();
    return r.Ok() ? TimeRealToDateTime(t) : 0;
}

QString Hex(const QByteArray &bytes)
{
    QString s;
    // The cast to an unsigned byte keeps values above 7F at two digits: 9C gives "9C", and 0A
    // keeps its leading zero.
    for (const char b : bytes)
        s += QStringLiteral("%1").arg(std::uint8_t(b), 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

} // namespace

void tuKartenSK::InitRecKarten(TRecKarten &rec, TDateTime heute)
{
    rec = TRecKarten();
    rec.StreckenkostenKZ = 0;
    rec.BonusKZ = 0;
    rec.FSShowTerminlisteMonate = 0;
    rec.FahrerZuschlagKZ = 0;
    rec.TourismusfahrtenKZ = 0;
    rec.PublicKarte = 1;
    rec.ArchivKarte = 1;
    rec.ArchivBeginn = std::floor(heute);
    rec.ArchivEnde = EncodeDateTime(3999, 12, 31);
}

void tuKartenSK::SetKartendaten(const TKartenAbbilder &karte, TRecKarten &rec, TDateTime heute)
{
    // Written before the checks, so that an early return still leaves a complete preset and
    // nothing of an earlier card.
    InitRecKarten(rec, heute);
    if (karte.ApplicationIdentification.isEmpty())
        return;
    // DriverCardApplicationIdentification (Annex IB 2.61): the type of tachograph card first.
    const int typ = std::uint8_t(karte.ApplicationIdentification.at(0));
    if (typ < 1 || typ > 4)
        return;
    rec.Kartentyp = typ;

    // CardIdentification (Annex IB 2.24).
    TByteReader id(karte.Identification);
    rec.Mitgliedsstaat = id.ReadU8();
    // Both layouts take 14 bytes, 14 or 13 + 1, so the authority name starts at byte 17 and the
    // holder part at byte 65 for all four types.
    if (typ == 1) {
        rec.Identnummer = Zeichen(id, 14);
    } else {
        rec.Identnummer = Zeichen(id, 13);
        rec.ConsIndex = Zeichen(id, 1);
    }
    rec.ReplIndex = Zeichen(id, 1);
    rec.RenewIndex = Zeichen(id, 1);
    rec.Kartennummer = typ == 1 ? rec.Identnummer + rec.ReplIndex + rec.RenewIndex
                                : rec.Identnummer + rec.ConsIndex + rec.ReplIndex + rec.RenewIndex;
    rec.Ausgeber = Name35(id);
    rec.AusgabeDatum = Zeit(id);
    rec.GueltigAb = Zeit(id);
    rec.GueltigBis = Zeit(id);

    // The holder part (Annex IB 2.62, 2.131, 2.10, 2.12).
    if (typ == 1) {
        rec.Nachname = Name35(id);
        rec.Vorname = Name35(id);
        // The birth date is packed as decimal digits: 19 70 01 31 stands for 31.01.1970.
        const std::uint32_t bcd = id.ReadU32BE();
        rec.GebDatum = id.Ok() ? BcdDateToDateTime(bcd) : 0;
    } else {
        rec.Name = Name35(id);
        rec.Adresse = Name35(id);
        // A company card, type 4, has no holder name; its language follows the address directly.
        if (typ != 4) {
            rec.Nachname = Name35(id);
            rec.Vorname = Name35(id);
        }
    }
    rec.Sprache = Zeichen(id, 2);

    // CardChipIdentification and CardIccIdentification (Annex IB 2.13, 2.23).
    TByteReader icc(karte.ICC);
    rec.ICCClockStop = icc.ReadU8();
    rec.ICCExtSerialNr = Hex(icc.ReadBytes(8));
    rec.ICCApprovalNr = Zeichen(icc, 8);
    rec.ICCPersonaliserID = icc.ReadU8();
    rec.ICCAssemblerID = Hex(icc.ReadBytes(5));
    // Read with the low byte first, unlike the times: 34 12 gives 4660.
    rec.ICCIdentifier = int(icc.ReadLE(2));
    TByteReader ic(karte.IC);
    rec.ICSerialNumber = int(ic.ReadLE(4));
    rec.ICManuReferenz = int(ic.ReadLE(4));

    if (typ == 1) {
        // CardDrivingLicenceInformation (Annex IB 2.18).
        TByteReader fs(karte.DrivingLicenceInfo);
        rec.FS_Ausgeber = Name35(fs);
        rec.FS_AusgabeLand = fs.ReadU8();
        rec.FS_Nummer = Zeichen(fs, 16);
    }
}
