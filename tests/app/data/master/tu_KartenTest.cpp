/*
 * Checks how tuKarten turns raw card images into a TRecKarten record and how that record is
 * stored, merged, searched and deleted. The plain tests need no database: they feed sample files
 * or hand-built byte strings to SetKartendaten and compare the fields. The KartenEngine tests run
 * once per database engine and work through the shared m_connection. Where stored values are
 * compared, they come from a second table object or a plain query, so a value left in the writing
 * object's buffer cannot pass for a stored one.
 */
#include "tu_Karten.h"
#include "TestSupport.h"
#include "table_fixture.h"
#include "tu_Tage.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hlib.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace TestEngines;

namespace {

QByteArray Ef(const char *name)
{
    return TestSupport::ReadData(QStringLiteral("card-efs/") + QLatin1String(name));
}

// Parsing does not throw: text that is not valid JSON gives an empty object. A lookup of a missing
// key then gives an empty string, so a wrong key name in a test appears as a value mismatch and
// not as a parse error.
QJsonObject Erwartet(const char *name)
{
    return QJsonDocument::fromJson(Ef(name)).object();
}

/** The six card images of the anonymised driver card of the sample set. */
TKartenAbbilder Musterkarte()
{
    // The images are loaded unparsed. The set is returned by value, so a test can clear or cut one
    // image without touching another test's copy.
    TKartenAbbilder k;
    k.ApplicationIdentification = Ef("application_identification.bin");
    k.Identification = Ef("identification.bin");
    k.DrivingLicenceInfo = Ef("driving_licence.bin");
    k.ControlActivityData = Ef("control_activity.bin");
    k.ICC = Ef("icc.bin");
    k.IC = Ef("ic.bin");
    return k;
}

// Turns an expected ISO time into the day-based double the record uses. The conversion to UTC
// comes before the fields are taken apart, since an offset in the text could otherwise move the
// hour or even the date. Fractions of a second are dropped.
double Iso(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate).toUTC();
    return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                          t.time().minute(), t.time().second());
}

// Annex IB fields built by hand for the card types the sample set lacks.
QByteArray Name(const char *text, char codepage = 1)
{
    // One code page byte and 35 characters give the fixed 36 bytes that the position of the next
    // field depends on. leftJustified pads but does not cut here, so a text of more than 35 bytes
    // would shift everything behind it.
    QByteArray n(1, codepage);
    n += QByteArray(text).leftJustified(35, ' ');
    return n;
}

QByteArray U32(std::uint32_t v)
{
    // Writes the most significant byte first on any host, with shifts of 24, 16, 8 and 0. For
    // example, 1577836800 is 0x5E0BE100 and becomes 5E 0B E1 00.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

// Builds the 65 bytes in front of the holder data: 1 for the state, 16 for the number, 36 for the
// issuer and three times 4 for issue, start of validity and expiry. nummer16 must have exactly 16
// characters; its length is not checked, and a shorter one moves the later fields. The times are
// 2020-01-01 00:00:00 twice and 2024-12-31 23:59:59, in UTC. Callers append the holder part, whose
// layout depends on the card type.
QByteArray KartenIdentifikation(char staat, const char *nummer16)
{
    return QByteArray(1, staat) + QByteArray(nummer16) + Name("AUSGEBER") + U32(1577836800) +
           U32(1577836800) + U32(1735689599);
}

// Gives a control record of 46 bytes: 1 for the type, 4 for the time, 18 for the control card, 15
// for the vehicle registration and 8 for the period. The period starts one day, 86400 seconds,
// before the control and ends with it. The plate is padded by hand to 13 characters, so a
// different plate needs its blanks adjusted.
QByteArray Kontrolle(std::uint32_t zeit)
{
    return QByteArray(1, char(0x0C)) + U32(zeit) + QByteArray(1, char(3)) +
           QByteArray(1, char(13)) + QByteArray("CTRL000000001001") + QByteArray(1, char(13)) +
           QByteArray(1, char(1)) + QByteArray("B-XY 123     ") + U32(zeit - 86400) + U32(zeit);
}

} // namespace

TEST(tuKarten, FillsTheRecordFromTheRealDriverCardImages)
{
    TRecKarten r;
    ASSERT_TRUE(tuKarten::SetKartendaten(Musterkarte(), r));
    const QJsonObject id = Erwartet("identification.expected.json");
    const QJsonObject karte = id.value(QStringLiteral("card")).toObject();
    const QJsonObject fahrer = karte.value(QStringLiteral("driverIdentification")).toObject();
    const QJsonObject halter = id.value(QStringLiteral("driverCardHolder")).toObject();
    // The expected files wrap each text in an object with a "value" member, so two lookups are
    // needed per field.
    const auto wert = [](const QJsonObject &o, const char *k) {
        return o.value(QLatin1String(k)).toObject().value(QStringLiteral("value")).toString();
    };

    EXPECT_EQ(r.Mandant, 0);
    EXPECT_EQ(r.Kartentyp, 1);
    EXPECT_EQ(r.Mitgliedsstaat, 0x12); // Finland, Annex IB NationNumeric
    EXPECT_EQ(r.Identnummer, wert(fahrer, "driverIdentificationNumber"));
    EXPECT_EQ(r.ReplIndex, wert(fahrer, "cardReplacementIndex"));
    EXPECT_EQ(r.RenewIndex, wert(fahrer, "cardRenewalIndex"));
    // A driver card's number is the 14-character identification followed by the replacement and
    // the renewal index, which makes 16. This card type has no consecutive index, so ConsIndex has
    // to stay empty.
    EXPECT_EQ(r.Kartennummer, wert(fahrer, "driverIdentificationNumber") +
                                  wert(fahrer, "cardReplacementIndex") +
                                  wert(fahrer, "cardRenewalIndex"));
    EXPECT_TRUE(r.ConsIndex.isEmpty());
    EXPECT_EQ(r.Ausgeber, wert(karte, "cardIssuingAuthorityName"));
    EXPECT_DOUBLE_EQ(r.AusgabeDatum, Iso(karte.value(QStringLiteral("cardIssueDate")).toString()));
    EXPECT_DOUBLE_EQ(r.GueltigAb, Iso(karte.value(QStringLiteral("cardValidityBegin")).toString()));
    // The tolerance of 1e-6 days is about 0.09 seconds and allows for rounding in the time of day.
    EXPECT_NEAR(r.GueltigBis, Iso(karte.value(QStringLiteral("cardExpiryDate")).toString()), 1e-6);
    EXPECT_EQ(r.Nachname, wert(halter, "cardHolderSurname"));
    EXPECT_EQ(r.Vorname, wert(halter, "cardHolderFirstNames"));
    EXPECT_EQ(r.GebDatum, EncodeDateTime(2000, 1, 1));
    EXPECT_EQ(r.Sprache, wert(halter, "cardHolderPreferredLanguage"));
    EXPECT_TRUE(r.Name.isEmpty());

    const QJsonObject fs = Erwartet("driving_licence.expected.json");
    EXPECT_EQ(r.FS_Ausgeber, wert(fs, "drivingLicenceIssuingAuthority"));
    EXPECT_EQ(r.FS_AusgabeLand, 0x12);
    // The licence number arrives filled with blanks to 16 characters, so it is trimmed for this
    // comparison. The size check after it proves that the padding is still in the record.
    EXPECT_EQ(r.FS_Nummer.trimmed(), wert(fs, "drivingLicenceNumber"));
    EXPECT_EQ(r.FS_Nummer.size(), 16) << "character fields keep their full length";

    const QJsonObject icc = Erwartet("icc.expected.json");
    EXPECT_EQ(r.ICCClockStop, 0);
    // cardExtendedSerialNumber: serial 12345678 = 00BC614E, month/year 01 20, type 1, manufacturer
    // 153.
    EXPECT_EQ(r.ICCExtSerialNr, QStringLiteral("00BC614E01200199"));
    EXPECT_EQ(r.ICCApprovalNr, wert(icc, "cardApprovalNumber"));
    EXPECT_EQ(r.ICCPersonaliserID, icc.value(QStringLiteral("cardPersonaliserId")).toInt());
    EXPECT_EQ(r.ICCAssemblerID, QStringLiteral("46494142BB")); // "FI", "AB", 187
    const QByteArray icId =
        QByteArray::fromBase64(icc.value(QStringLiteral("icIdentifier")).toString().toLatin1());
    // The first byte is the low one. The quint8 casts matter: char may be signed, and a byte of
    // 0x80 or more would then fill the upper bits with ones.
    EXPECT_EQ(r.ICCIdentifier, quint8(icId[0]) | quint8(icId[1]) << 8);
    const QJsonObject ic = Erwartet("ic.expected.json");
    const QByteArray serial =
        QByteArray::fromBase64(ic.value(QStringLiteral("icSerialNumber")).toString().toLatin1());
    EXPECT_EQ(r.ICSerialNumber, 0x01000000) << serial.toHex().constData();
    // The value is above the largest signed 32-bit number, so the comparison is made on the
    // unsigned bit pattern.
    EXPECT_EQ(std::uint32_t(r.ICManuReferenz), 0xDDCCBBAAu);

    // The control record of the sample is empty (no control recorded).
    EXPECT_EQ(r.LtzKontrDatum, 0.0);
    EXPECT_EQ(r.LtzKontrTyp, 0);
}

TEST(tuKarten, CardTypesAndDamagedImages)
{
    TKartenAbbilder w;
    w.ApplicationIdentification = QByteArray(1, char(2));
    // A workshop card has four name fields after the common part: workshop name, address, surname
    // and first names, then two language letters. Its number splits into 13 + 1 + 1 + 1
    // characters, so WERKST0000001123 gives WERKST0000001 and the indexes 1, 2 and 3.
    w.Identification = KartenIdentifikation(13, "WERKST0000001123") + Name("Werkstatt Nord") +
                       Name("Hafenstr. 1") + Name("Meier") + Name("Jan") + QByteArray("de");
    w.ICC = QByteArray(25, '\0');
    // Only the last two of the 25 bytes are filled. They give 0x12 + 0x34 * 256 = 13330 below; the
    // other byte order would give 4660.
    w.ICC[23] = char(0x12);
    w.ICC[24] = char(0x34);
    w.IC = QByteArray(8, '\0');
    w.ControlActivityData = Kontrolle(1600000000);
    TRecKarten r;
    ASSERT_TRUE(tuKarten::SetKartendaten(w, r));
    EXPECT_EQ(r.Kartentyp, 2);
    EXPECT_EQ(r.Identnummer, QStringLiteral("WERKST0000001"));
    EXPECT_EQ(r.ConsIndex, QStringLiteral("1"));
    EXPECT_EQ(r.ReplIndex, QStringLiteral("2"));
    EXPECT_EQ(r.RenewIndex, QStringLiteral("3"));
    EXPECT_EQ(r.Kartennummer, QStringLiteral("WERKST0000001123"));
    EXPECT_EQ(r.Name, QStringLiteral("Werkstatt Nord"));
    EXPECT_EQ(r.Adresse, QStringLiteral("Hafenstr. 1"));
    EXPECT_EQ(r.Nachname, QStringLiteral("Meier"));
    EXPECT_EQ(r.Sprache, QStringLiteral("de"));
    EXPECT_EQ(r.ICCIdentifier, 13330) << "0x12 0x34 read with the first byte least significant";
    EXPECT_EQ(r.LtzKontrTyp, 0x0C);
    EXPECT_DOUBLE_EQ(r.LtzKontrDatum, TimeRealToDateTime(1600000000));
    EXPECT_EQ(r.LtzKontrKarteTyp, 3);
    EXPECT_EQ(r.LtzKontrKarteNr, QStringLiteral("CTRL000000001001"));
    EXPECT_EQ(r.LtzKontrVehRegLand, 13);
    EXPECT_EQ(r.LtzKontrVehRegNr.trimmed(), QStringLiteral("B-XY 123"));
    EXPECT_DOUBLE_EQ(r.LtzKontrBeginn, TimeRealToDateTime(1600000000 - 86400));

    // A company card has no holder names; a control card has no control record.
    TKartenAbbilder u = w;
    u.ApplicationIdentification = QByteArray(1, char(4));
    // The holder part of a company card is shorter: name and address, then the language. The blank
    // in the number stands at the place of the replacement index and keeps the 16 characters.
    u.Identification = KartenIdentifikation(13, "FIRMA000000010 0") + Name("Spedition") +
                       Name("Weg 2") + QByteArray("de");
    // Without a control image this card type is still accepted, while the table below refuses a
    // workshop card whose control record is one byte short. r still holds the workshop data at
    // this point, so the empty surname and the zero control date also prove that SetKartendaten
    // resets the record.
    u.ControlActivityData.clear();
    ASSERT_TRUE(tuKarten::SetKartendaten(u, r));
    EXPECT_EQ(r.Kartentyp, 4);
    EXPECT_EQ(r.Name, QStringLiteral("Spedition"));
    EXPECT_TRUE(r.Nachname.isEmpty());
    EXPECT_EQ(r.LtzKontrDatum, 0.0);

    // Greek names (code page 7) come out transliterated and trimmed.
    TKartenAbbilder g = w;
    g.ApplicationIdentification = QByteArray(1, char(3));
    // Only the surname carries code page 7; the fields around it keep 1. Each name field therefore
    // has to be decoded by its own leading byte.
    g.Identification = KartenIdentifikation(13, "KONTR000000011 0") + Name("Amt") + Name("Str") +
                       Name("\xC1\xEB\xE5\xEE\xE9\xEF", 7) + Name("Jan") + QByteArray("el");
    ASSERT_TRUE(tuKarten::SetKartendaten(g, r));
    EXPECT_EQ(r.Nachname, QStringLiteral("Alexio"));

    // Each case copies an accepted card and changes one image, so a refusal can only come from
    // that change. ok is the expected result, typ the expected card type, and why names the case
    // in a failure message.
    const struct
    {
        const char *why;
        TKartenAbbilder karte;
        bool ok;
        int typ;
    } cases[] = {
        {"unknown card type 5",
         [&] {
             auto k = w;
             // An unknown type is not an error: the call returns true but leaves a new record with
             // type 0 and no number. A caller cannot take true alone to mean that the record holds
             // card data.
             k.ApplicationIdentification[0] = char(5);
             return k;
         }(),
         true, 0},
        {"no application identification",
         [&] {
             auto k = w;
             k.ApplicationIdentification.clear();
             return k;
         }(),
         false, 0},
        {"identification cut in the holder part",
         [&] {
             auto k = w;
             // Takes away the two language letters and the last byte of the first names field. The
             // issuer part is still complete, but nothing of it may reach the record.
             k.Identification.chop(3);
             return k;
         }(),
         false, 0},
        {"ICC cut",
         [&] {
             auto k = w;
             // The missing byte is the high half of ICCIdentifier.
             k.ICC.chop(1);
             return k;
         }(),
         false, 0},
        {"workshop card without control record",
         [&] {
             auto k = w;
             // Keeps 45 of the 46 bytes of the control record; one missing byte is enough for a
             // refusal.
             k.ControlActivityData = k.ControlActivityData.left(45);
             return k;
         }(),
         false, 0},
        {"driver card without licence",
         [&] {
             auto k = Musterkarte();
             k.DrivingLicenceInfo.clear();
             return k;
         }(),
         false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRecKarten x;
        // A value that no case expects. If SetKartendaten left the record alone on failure, the 9
        // would still be there.
        x.Kartentyp = 9;
        EXPECT_EQ(tuKarten::SetKartendaten(c.karte, x), c.ok);
        EXPECT_EQ(x.Kartentyp, c.typ);
        EXPECT_TRUE(x.Kartennummer.isEmpty());
        EXPECT_EQ(x.PublicKarte, 1) << "new-row values";
    }
}

TEST(tuKarten, NameKeyAndCardNumberParts)
{
    // The key is the surname, trimmed, in capitals and with umlauts written out, filled with
    // blanks to 36 places and followed by the first names. MUELLER takes 7 places and 29 blanks,
    // so JUERGEN starts at index 36.
    EXPECT_EQ(GetNamensSchluessel(QStringLiteral(" Müller "), QStringLiteral("Jürgen")),
              QStringLiteral("MUELLER").leftJustified(36, QLatin1Char(' ')) +
                  QStringLiteral("JUERGEN"));
    // A surname of 40 letters is cut to 36, so the first names still begin at the same place.
    EXPECT_EQ(GetNamensSchluessel(QString(40, QLatin1Char('a')), QStringLiteral("b")),
              QString(36, QLatin1Char('A')) + QStringLiteral("B"));

    TRecKarten r;
    r.Kartentyp = 1;
    r.Identnummer = QStringLiteral("D1234567890123");
    // A driver card's number leaves this index out: the 14 characters of Identnummer plus 1 and 0
    // give D123456789012310. With the 9 it would have 17 characters.
    r.ConsIndex = QStringLiteral("9");
    r.ReplIndex = QStringLiteral("1");
    r.RenewIndex = QStringLiteral("0");
    tuKarten::BildeKartennummer(r);
    EXPECT_EQ(r.Kartennummer, QStringLiteral("D123456789012310"));
    // Type 0 has no rule for building a number, and the number already present must be kept, not
    // cleared.
    r.Kartentyp = 0;
    r.Kartennummer = QStringLiteral("X");
    tuKarten::BildeKartennummer(r);
    EXPECT_EQ(r.Kartennummer, QStringLiteral("X"));
}

// ---------------------------------------------------------------------------------------------
namespace {

// The helpers check the error code with EXPECT, which reports a failure but does not stop the
// test. An ID they return can therefore belong to a failed insert, and the first reported failure
// is the one to look at.
class KartenEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("TAGEDATEIENREF"),
                 QStringLiteral("WHITELISTAUTOIMPORT"), QStringLiteral("KARTENFAHRERINFO"),
                 QStringLiteral("SBKOPF"), QStringLiteral("MANDANT")});
    }

    /** Stores a download's card record as the archiving does: find, then insert or merge. */
    int Speichere(tuKarten &k, const TRecKarten &rec)
    {
        // A hit also loads the stored row into k.Rec. SetRecKarten then merges the new record into
        // that row according to its origin, so without the find it would merge into whatever the
        // buffer holds. On a miss the result is negative and the record is stored as it is.
        const int id = k.FindKarte(rec);
        if (id < 0) {
            k.Rec = rec;
            k.Rec.ErfDatum = Now();
            k.InsertSatz();
        } else {
            k.SetRecKarten(rec);
            k.Rec.UpdGrund = rec.ErfGrund;
            k.UpdateSatz();
        }
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    // Stores a day and its link to an archive file. The day goes first, since the link needs the
    // ID that the insert produces. Every day made here brings one row in TAGEDATEIENREF, which the
    // counts in the delete tests rely on.
    int Tag(int mandant, int satzart, int karte, double datum, int datei)
    {
        tuTage t(&m_connection);
        tuTage::InitRecTage(t.Rec);
        t.Rec.Mandant = mandant;
        t.Rec.Satzart = satzart;
        t.Rec.ID_Karte = karte;
        t.Rec.Datum = datum;
        t.Rec.ID_ArchivDatei = datei;
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        tuTageDateienRef ref(&m_connection);
        ref.ID_Tage = t.ID;
        ref.ID_ArchivDateien = datei;
        ref.InsertSatz();
        EXPECT_EQ(ref.GetFehlercode(), 0);
        return t.ID;
    }

    void Whitelist(int mandant, const QString &kartenNr)
    {
        tuWhitelistAutoimport w(&m_connection);
        w.Rec.KartenNr = kartenNr;
        w.Rec.Mandant = mandant;
        w.InsertSatz();
        EXPECT_EQ(w.GetFehlercode(), 0) << w.GetFehlertext().toStdString();
    }
};

} // namespace

TEST_P(KartenEngine, CardIsFoundStoredAndMergedPerOrigin)
{
    TRecKarten rec;
    ASSERT_TRUE(tuKarten::SetKartendaten(Musterkarte(), rec));
    rec.Mandant = 1;
    rec.ErfGrund = KartenHerkunft::Kartenleser;
    rec.LtzAusleseDatum_FK = EncodeDateTime(2024, 3, 1, 10, 0);
    rec.LtzKontrDatum = EncodeDateTime(2024, 2, 1, 9, 0);
    rec.LtzKontrTyp = 1;
    // The umlaut matters for NachVorname. The test never sets that column, yet the stored row must
    // hold MUELLER filled to 36 places and then the first names.
    rec.Nachname = QStringLiteral("Müller");

    tuKarten k(&m_connection);
    const int id = Speichere(k, rec);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("Select NachVorname from KARTEN where ID = :ID"), {id}).trimmed(),
              QStringLiteral("MUELLER").leftJustified(36, QLatin1Char(' ')) +
                  QStringLiteral("TEST_FIRSTNAME"));

    // The checks use a second object, so what they see was loaded by FindKarte and not left over
    // in k.
    tuKarten l(&m_connection);
    ASSERT_EQ(l.FindKarte(rec), id);
    EXPECT_EQ(l.Rec.Kartennummer, QStringLiteral("DRIVER0000000100"));
    EXPECT_EQ(l.Rec.Identnummer, QStringLiteral("DRIVER00000001"));
    EXPECT_EQ(l.Rec.Ausgeber, QStringLiteral("TEST_AUTHORITY"));
    // The record had 16 characters here; the padding is gone after the way through the table.
    EXPECT_EQ(l.Rec.FS_Nummer, QStringLiteral("TEST-DL-123"));
    EXPECT_EQ(l.Rec.GebDatum, EncodeDateTime(2000, 1, 1));
    EXPECT_EQ(l.Rec.ICManuReferenz, rec.ICManuReferenz);
    // The test sets neither this date nor the working time; both are defaults of a new card.
    // Working time is a fraction of a day, so 8 hours are 8 / 24.
    EXPECT_EQ(l.Rec.ArchivEnde, EncodeDateTime(3999, 12, 31));
    EXPECT_NEAR(l.Rec.ArbeitsstundenTag, 8.0 / 24.0, 1e-6);

    // Card data read through a vehicle unit (origin 5): names and last dates, never issuer, chip,
    // licence or control.
    TRecKarten fe = rec;
    fe.ErfGrund = KartenHerkunft::FEKarte;
    fe.Ausgeber = QStringLiteral("ANDERE");
    fe.ICCApprovalNr = QStringLiteral("XXXX");
    fe.FS_Nummer = QStringLiteral("NEU");
    // This control is newer than the stored one of 1 February, so it is the origin and not the
    // date that keeps it out.
    fe.LtzKontrDatum = EncodeDateTime(2024, 5, 1);
    fe.Nachname = QStringLiteral("Schmidt");
    // A blank name must not overwrite the stored one, while the filled surname above does.
    fe.Vorname = QStringLiteral(" ");
    fe.LtzAktivitaet_FE = EncodeDateTime(2024, 4, 2);
    fe.LtzAusleseDatum_FK = EncodeDateTime(2023, 1, 1); // older: stays
    fe.GueltigBis = EncodeDateTime(2029, 12, 31);
    EXPECT_EQ(Speichere(k, fe), id);
    l.FindKarte(rec);
    EXPECT_EQ(l.Rec.Ausgeber, QStringLiteral("TEST_AUTHORITY"));
    EXPECT_EQ(l.Rec.ICCApprovalNr, QStringLiteral("TEST0001"));
    EXPECT_EQ(l.Rec.FS_Nummer, QStringLiteral("TEST-DL-123"));
    EXPECT_EQ(l.Rec.LtzKontrDatum, EncodeDateTime(2024, 2, 1, 9, 0));
    EXPECT_EQ(l.Rec.Nachname, QStringLiteral("Schmidt"));
    EXPECT_EQ(l.Rec.Vorname, QStringLiteral("TEST_FIRSTNAME"));
    EXPECT_EQ(l.Rec.LtzAktivitaet_FE, EncodeDateTime(2024, 4, 2));
    EXPECT_EQ(l.Rec.LtzAusleseDatum_FK, EncodeDateTime(2024, 3, 1, 10, 0));
    EXPECT_EQ(l.Rec.GueltigBis, EncodeDateTime(2029, 12, 31));
    EXPECT_EQ(l.Rec.UpdGrund, KartenHerkunft::FEKarte);

    // A card-reader download (origin 3) takes issuer and chip; an empty licence number keeps the
    // licence; an older control keeps all nine control fields.
    TRecKarten leser = rec;
    leser.Ausgeber = QStringLiteral("NEUE BEHOERDE");
    leser.FS_Nummer = QStringLiteral("   ");
    // Has to be dropped along with the blank number above, although it has text itself: an issuer
    // without its number would end up beside the old licence number.
    leser.FS_Ausgeber = QStringLiteral("X");
    leser.LtzKontrDatum = EncodeDateTime(2024, 1, 1);
    leser.LtzKontrTyp = 7;
    Speichere(k, leser);
    l.FindKarte(rec);
    EXPECT_EQ(l.Rec.Ausgeber, QStringLiteral("NEUE BEHOERDE"));
    EXPECT_EQ(l.Rec.FS_Nummer, QStringLiteral("TEST-DL-123"));
    EXPECT_EQ(l.Rec.FS_Ausgeber, QStringLiteral("TEST AUTHORITY"));
    EXPECT_EQ(l.Rec.LtzKontrTyp, 1);
    // Now the control is newer than the stored one of 1 February, so type 7 gets through.
    leser.LtzKontrDatum = EncodeDateTime(2024, 6, 1);
    Speichere(k, leser);
    l.FindKarte(rec);
    EXPECT_EQ(l.Rec.LtzKontrTyp, 7);
    // Four saves have left one row, so each later save was matched to the first.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN")), 1);

    // The same card in another tenant is another row; finders keep the buffer.
    TRecKarten zwei = rec;
    zwei.Mandant = 2;
    zwei.PublicKarte = 0;
    tuKarten m(&m_connection);
    const int id2 = Speichere(m, zwei);
    EXPECT_NE(id2, id);
    // Marks the buffer. FindKartennummer returns 0 and moves ID to the row it found, but Rec keeps
    // this text, so a caller who wants the fields has to read the row afterwards.
    l.Rec.Nachname = QStringLiteral("Puffer");
    EXPECT_EQ(l.FindKartennummer(2, 1, 0x12, QStringLiteral("DRIVER0000000100")), 0);
    EXPECT_EQ(l.ID, id2);
    EXPECT_EQ(l.Rec.Nachname, QStringLiteral("Puffer"));
    EXPECT_EQ(l.FindIdentnummer(3, 1, 0x12, QStringLiteral("DRIVER00000001")), -1);
    int out = 0;
    EXPECT_EQ(l.FindKartennummerMandant(2, QStringLiteral("DRIVER0000000100"), out), 1);
    EXPECT_EQ(out, id2);
    // Tenant 5 has no such card, but tenants 1 and 2 both have one. The result is 1 as in the call
    // before, yet out is -1, so a caller must look at out before using it as an ID.
    EXPECT_EQ(l.FindKartennummerMandant(5, QStringLiteral("DRIVER0000000100"), out), 1);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(l.FindKartennummerMandant(5, QStringLiteral("NIRGENDS"), out), 0);
    // With tenant 1 gone, one foreign row is left, and its PublicKarte decides: the result is 3
    // while it is 0, and 2 together with the ID once it is 1.
    ASSERT_TRUE(Exec(QStringLiteral("Delete from KARTEN where Mandant = 1")));
    EXPECT_EQ(l.FindKartennummerMandant(5, QStringLiteral("DRIVER0000000100"), out), 3)
        << "not public";
    ASSERT_TRUE(Exec(QStringLiteral("Update KARTEN set PublicKarte = 1")));
    EXPECT_EQ(l.FindKartennummerMandant(5, QStringLiteral("DRIVER0000000100"), out), 2);
    EXPECT_EQ(out, id2);
}

TEST_P(KartenEngine, DeleteTakesItsOwnRowsInOneTransaction)
{
    tuKarten k(&m_connection);
    TRecKarten rec;
    ASSERT_TRUE(tuKarten::SetKartendaten(Musterkarte(), rec));
    rec.Mandant = 1;
    k.Rec = rec;
    k.InsertSatz();
    const int id = k.ID;
    // Stores the same card for another tenant. The rows that hang on fremd below must outlive the
    // delete.
    rec.Mandant = 2;
    k.Rec = rec;
    k.InsertSatz();
    const int fremd = k.ID;

    const double tag = EncodeDateTime(2024, 3, 4);
    Tag(1, TageSatzart::FahrerImFahrzeug, id, tag, 11);
    Tag(1, TageSatzart::FahrerImFahrzeug, id, tag + 1, 12);
    Tag(2, TageSatzart::FahrerImFahrzeug, fremd, tag, 13);
    Whitelist(1, rec.Kartennummer);
    Whitelist(2, rec.Kartennummer);
    ASSERT_TRUE(
        Exec(QStringLiteral(
                 "Insert into KARTENFAHRERINFO ( ID, ID_Karte, Sprachcode ) values ( 1, %1, 0 )")
                 .arg(id)));
    ASSERT_TRUE(
        Exec(QStringLiteral(
                 "Insert into KARTENFAHRERINFO ( ID, ID_Karte, Sprachcode ) values ( 2, %1, 0 )")
                 .arg(fremd)));

    // Days of kinds 210 and 300 are days of its own; 210 alone are not.
    const int eigenerTag = Tag(1, TageSatzart::KarteLeser, id, tag, 14);
    k.ID = id;
    // HatTage looks at the card named by ID and also sets TageLoeschen, to the opposite of its
    // result in both calls here. The KarteLeser day makes it true; once that day is gone, the two
    // FahrerImFahrzeug days alone do not.
    EXPECT_TRUE(k.HatTage());
    EXPECT_FALSE(k.TageLoeschen);
    tuTage t(&m_connection);
    t.ID = eigenerTag;
    t.DeleteSatz();
    ASSERT_EQ(t.GetFehlercode(), 0);
    EXPECT_FALSE(k.HatTage());
    EXPECT_TRUE(k.TageLoeschen);

    k.ID = id;
    k.InitSatz(); // the buffer need not hold the row: the tenant comes from the stored row
    // Set again after InitSatz, because DeleteSatz takes the row to delete from ID.
    k.ID = id;
    k.DeleteSatz();
    ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN where ID = :I"), {id}), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where ID_Karte = :I"), {id}), 0);
    // Four links were stored, for files 11 to 14. The one left belongs to the other tenant's day.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTENFAHRERINFO")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from WHITELISTAUTOIMPORT where Mandant = 1")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from WHITELISTAUTOIMPORT where Mandant = 2")),
              1)
        << "the other tenant's whitelist entry of the same number stays";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where ID_Karte = :I"), {fremd}), 1);
    // A transaction left open would draw later statements on the shared connection into it.
    EXPECT_FALSE(m_connection.InTransaction());
}

TEST_P(KartenEngine, FailedCascadeKeepsTheCardAndItsDays)
{
    tuKarten k(&m_connection);
    TRecKarten rec;
    ASSERT_TRUE(tuKarten::SetKartendaten(Musterkarte(), rec));
    rec.Mandant = 1;
    k.Rec = rec;
    k.InsertSatz();
    const int id = k.ID;
    Tag(1, TageSatzart::FahrerImFahrzeug, id, EncodeDateTime(2024, 3, 4), 11);
    Whitelist(1, rec.Kartennummer);
    // The last step of the cascade fails: its table is gone.
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE KARTENFAHRERINFO")));
    // Called for its side effect: without days of the card's own it sets TageLoeschen, so the
    // delete covers the day rows too.
    k.HatTage();
    k.DeleteSatz();
    EXPECT_EQ(k.GetFehlercode(), TuFehler::SQLFehler);
    EXPECT_FALSE(m_connection.InTransaction());
    // These counts equal those before the call, so the rollback covers the day, its link and the
    // whitelist entry as well as the card.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN where ID = :I"), {id}), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from WHITELISTAUTOIMPORT")), 1);
}

TEST_P(KartenEngine, RfidCheckUpdatesEveryCardOfTheTag)
{
    tuKarten k(&m_connection);
    for (const char *nr : {"A000000000000100", "B000000000000100"}) {
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = QLatin1String(nr);
        k.Rec.FSSKRFID = QStringLiteral("TAG1");
        k.Rec.FSSKTage = 90;
        k.InsertSatz();
    }
    QString nummer, fehler;
    const double zeit = EncodeDateTime(2025, 1, 10, 8, 0);
    EXPECT_EQ(k.FindRFID(QStringLiteral("TAG1"), QStringLiteral("PRUEFER"), zeit, nummer, fehler),
              0);
    // Only one number comes back although two cards carry the tag; the count after it shows that
    // both rows were updated.
    EXPECT_EQ(nummer, QStringLiteral("B000000000000100"));
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from KARTEN where FSSKLtzBenutzer = 'PRUEFER'")), 2);
    tuKarten l(&m_connection);
    // Finds the row without loading it, so ReadSatz has to follow. The state is 0 because the loop
    // left it at its InitSatz value.
    l.FindKartennummer(1, 1, 0, QStringLiteral("A000000000000100"));
    l.ReadSatz();
    // The new date is the time of the check plus the card's own FSSKTage: 2025-01-10 08:00 + 90
    // days = 2025-04-10 08:00.
    EXPECT_NEAR(l.Rec.FSSKDatum, zeit + 90, 1e-6);
    EXPECT_EQ(k.FindRFID(QStringLiteral("NONE"), QStringLiteral("P"), zeit, nummer, fehler), -1);
    EXPECT_EQ(l.GetLetztesDatumGesamt(), l.Rec.ErfDatum);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KartenEngine, AllEngines, PrintEngine);
