// Tests of the signature check binding: module loading from a given folder, the key choice
// and settings, the card side with its length correction, and the vehicle-unit side.
#include "un_Signaturpruefung.h"

#include "settings_file.h"
#include "un_CTCard.h"
#include "un_DTCO.h"

#include "TestSupport.h"
#include "VeritorTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

namespace {

using namespace VeritorTest;

// Passed explicitly to the objects under test, because the default folder is the test program's
// own and holds no module.
const QString ModulOrdner = TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR));

// Callers check the size or emptiness of the result before they rely on it, so that an unreadable
// file stops the test early.
QByteArray Sample(const char *name)
{
    return TestSupport::ReadData(QLatin1String(name));
}

/** Keys with our own test root as "root key" and another root as "test key". */
TSignatureKeys EigeneSchluessel(bool testZulassen)
{
    // The test key is filled in even when it is not allowed, so the flag alone decides whether it
    // counts.
    TSignatureKeys s;
    s.RootKey = Chain().RootKeyText;
    s.TestKey = KeyText(OtherRoot());
    s.AllowTestKey = testZulassen;
    return s;
}

/** The chain of Chain() re-issued under the other root: data that verify under the test key. */
QByteArray MsZertifikatUnterTestKey()
{
    // The Member State key is the same as in Chain(); just the root that certifies it differs. The
    // equipment certificate and the data signatures below it therefore still fit, and a check can
    // differ only through the root key. The static keeps one certificate for the whole run.
    static const QByteArray cert = Certificate(OtherRoot(), Chain().Ms);
    return cert;
}

TEST(TSignatureKeys, BuiltInRootKeyIsTheEuropeanRootKeyAndSettingsOverrideIt)
{
    // Keys are held as upper-case hexadecimal text, so the binary file is converted before the
    // comparison.
    const TSignatureKeys standard = TSignatureKeys::Defaults();
    EXPECT_EQ(standard.RootKey, Sample("erca-root-gen1.bin").toHex().toUpper());
    EXPECT_FALSE(standard.AllowTestKey);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A settings file that does not exist leaves the built-in key in place.
    const QString missing = dir.filePath(QStringLiteral("none.ini"));
    EXPECT_EQ(TSignatureKeys::FromSettings(missing).RootKey, standard.RootKey);

    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        // The block ends the life of the QSettings object, which writes its values to the file
        // before FromSettings reads them.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("System/DB"), 1);
        s.setValue(QStringLiteral("Signaturpruefung/ErcaTestKey"),
                   QString::fromLatin1(KeyText(OtherRoot()).toLower()));
    }
    // The test key was stored in lower case and must come back in the form KeyText gives. Storing
    // it changes neither the root key nor the permission to use it.
    TSignatureKeys read = TSignatureKeys::FromSettings(ini);
    EXPECT_EQ(read.RootKey, standard.RootKey);
    EXPECT_EQ(read.TestKey, KeyText(OtherRoot()));
    EXPECT_FALSE(read.AllowTestKey);
    {
        // Opens the same file again and adds to it. The number 1 must be read as true.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Signaturpruefung/ErcaRootKey"),
                   QString::fromLatin1(Chain().RootKeyText));
        s.setValue(QStringLiteral("Signaturpruefung/AllowTestKey"), 1);
    }
    read = TSignatureKeys::FromSettings(ini);
    EXPECT_EQ(read.RootKey, Chain().RootKeyText);
    EXPECT_TRUE(read.AllowTestKey);
}

// The settings file changes three times around one object, which shows when the keys are read: at
// the first call of Keys(), not in the constructor, and not again afterwards.
TEST(TKeySelection, TakesTheSettingsKeysAsTheyStandAtItsFirstCheck)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    SetIniFileName(ini);
    // The QSettings object dies at the end of each call, so the value is in the file before the
    // next line reads it.
    const auto setze = [&ini](const QByteArray &root) {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Signaturpruefung/ErcaRootKey"), QString::fromLatin1(root));
    };
    setze(KeyText(OtherRoot()));
    // The file holds the other root at this moment. If the constructor read the keys, the next
    // expectation would see that root.
    TKeySelection wahl; // a card object's choice, made before the setting changes
    setze(Chain().RootKeyText);
    EXPECT_EQ(wahl.Keys().RootKey, Chain().RootKeyText);
    // once read, the keys stay those of the object; a new object reads them anew
    setze(KeyText(OtherRoot()));
    EXPECT_EQ(wahl.Keys().RootKey, Chain().RootKeyText);
    EXPECT_EQ(TKeySelection().Keys().RootKey, KeyText(OtherRoot()));
    // The file name applies to the whole process and the temporary folder goes away with this
    // test, so the name is cleared for the tests that follow.
    SetIniFileName(QString());
}

TEST(TVeritorModule, LoadsOnlyFromItsFolder)
{
    TVeritorModule modul(ModulOrdner);
    ASSERT_TRUE(modul.Load()) << modul.LoadErrorText().toStdString();
    EXPECT_TRUE(modul.IsLoaded());
    // Unloading must be visible through IsLoaded(), so the state follows the library and not just
    // the first success.
    modul.Unload();
    EXPECT_FALSE(modul.IsLoaded());

    // Not from the current folder, not from a search path: a folder without the module fails
    // even while the current folder holds it.
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    // The current folder belongs to the process. It is saved here and put back after the attempt;
    // the checks in between are EXPECTs, which do not leave the function, so the restoring line is
    // reached.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ModulOrdner));
    TVeritorModule fehlt(leer.path());
    EXPECT_FALSE(fehlt.Load());
    // The code is the system's errno value: ENOENT for a file that is not there, ELIBBAD further
    // down for a file that is there but is no shared object.
    EXPECT_EQ(fehlt.LoadErrorCode(), ENOENT);
    QDir::setCurrent(vorher);

    // The default folder is the program's own (the test program's, which has no module).
    EXPECT_EQ(TVeritorModule().Folder(), QCoreApplication::applicationDirPath());

    // A damaged file under the module's name.
    QFile kaputt(leer.filePath(QStringLiteral("libVeritorVerifer.so")));
    // The same folder that just failed as empty now gets a file of the right name. It is closed
    // before the load so that its bytes are on disk.
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("not a shared object");
    kaputt.close();
    TVeritorModule defekt(leer.path());
    EXPECT_FALSE(defekt.Load());
    EXPECT_EQ(defekt.LoadErrorCode(), ELIBBAD);
}

TEST(TVeritorModule, RefusesArgumentsOfTheWrongSizeBeforeTheCall)
{
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("abc");
    const QByteArray sig = Signatur(k.Equipment, data);
    TVeritorModule modul(ModulOrdner);
    ASSERT_TRUE(modul.Load());
    QString text;
    // The baseline: the unchanged arguments verify. A refusal in the table below then comes from
    // the one changed size and not from the chain or the data.
    EXPECT_EQ(modul.Check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate, sig, data, &text),
              TCheckOutcome::Valid);
    // Each row is one byte off, 193 instead of 194, 195 instead of 194 or 127 instead of 128,
    // except the last, which has empty certificates. The expected outcome is Invalid, the same as
    // for a signature that does not fit, not a load error.
    const struct
    {
        const char *why;
        QByteArray ms, equipment, signature;
    } cases[] = {
        {"short Member State certificate", k.MsCertificate.left(193), k.EquipmentCertificate, sig},
        {"long equipment certificate", k.MsCertificate, k.EquipmentCertificate + "x", sig},
        {"short signature", k.MsCertificate, k.EquipmentCertificate, sig.left(127)},
        {"no certificates", QByteArray(), QByteArray(), sig},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(modul.Check(k.RootKeyText, c.ms, c.equipment, c.signature, data, &text),
                  TCheckOutcome::Invalid);
    }
}

// Walks through the states of the key choice. It starts open, the first valid check fixes it on
// the key that succeeded, and a failed check leaves it open. Each block makes its own
// TKeySelection, since a fixed choice would carry over; the loaded module is shared.
TEST(TKeySelection, PicksTheKeyAndHonoursTheTestKeySetting)
{
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("block");
    const QByteArray sig = Signatur(k.Equipment, data);
    TVeritorModule modul(ModulOrdner);
    ASSERT_TRUE(modul.Load());
    QString text;

    {
        SCOPED_TRACE("root key verifies: choice 1, then only the root key");
        TKeySelection wahl(EigeneSchluessel(true));
        EXPECT_EQ(wahl.Check(modul, k.MsCertificate, k.EquipmentCertificate, sig, data, &text),
                  TCheckOutcome::Valid);
        // The first success fixes the choice.
        EXPECT_EQ(wahl.ErcaSchluessel(), ErcaRootKey);
        EXPECT_EQ(
            wahl.Check(modul, MsZertifikatUnterTestKey(), k.EquipmentCertificate, sig, data, &text),
            TCheckOutcome::Invalid);
    }
    {
        SCOPED_TRACE("test key allowed: choice 2, then only the test key");
        TKeySelection wahl(EigeneSchluessel(true));
        EXPECT_EQ(
            wahl.Check(modul, MsZertifikatUnterTestKey(), k.EquipmentCertificate, sig, data, &text),
            TCheckOutcome::Valid);
        // The root key failed for this data, so the test key was tried and kept. The root chain
        // that is valid in the block above is therefore refused next.
        EXPECT_EQ(wahl.ErcaSchluessel(), ErcaTestKey);
        EXPECT_EQ(wahl.Check(modul, k.MsCertificate, k.EquipmentCertificate, sig, data, &text),
                  TCheckOutcome::Invalid);
    }
    {
        SCOPED_TRACE("test key not allowed: data under it are invalid, the choice stays open");
        TKeySelection wahl(EigeneSchluessel(false));
        EXPECT_EQ(
            wahl.Check(modul, MsZertifikatUnterTestKey(), k.EquipmentCertificate, sig, data, &text),
            TCheckOutcome::Invalid);
        // The failure must not be recorded as a choice, or later data under the root key would be
        // judged with the wrong key.
        EXPECT_EQ(wahl.ErcaSchluessel(), ErcaUnbekannt);
        // A choice of 2 left from an allowed time does not let the test key back in.
        wahl.SetErcaSchluessel(ErcaTestKey);
        // The permission is looked at again on each check, not just when the choice is made.
        EXPECT_EQ(
            wahl.Check(modul, MsZertifikatUnterTestKey(), k.EquipmentCertificate, sig, data, &text),
            TCheckOutcome::Invalid);
    }
    {
        SCOPED_TRACE("neither key: the next check tries the root key first again");
        TKeySelection wahl(EigeneSchluessel(true));
        // A freshly made key signs the Member State certificate, so neither the root key nor the
        // test key can open it.
        EXPECT_EQ(wahl.Check(modul, Certificate(NewKey("12345678"), k.Ms), k.EquipmentCertificate,
                             sig, data, &text),
                  TCheckOutcome::Invalid);
        EXPECT_EQ(wahl.ErcaSchluessel(), ErcaUnbekannt);
        // A bad first block must not spoil the rest: with the choice still open, good data verify
        // and fix it on the root key.
        EXPECT_EQ(wahl.Check(modul, k.MsCertificate, k.EquipmentCertificate, sig, data, &text),
                  TCheckOutcome::Valid);
        EXPECT_EQ(wahl.ErcaSchluessel(), ErcaRootKey);
    }
}

// --- card side ----------------------------------------------------------------------------

/** A driver card image of the real anonymised card's EFs, signed by our own card key. */
struct TKarte
{
    // The data come from the sample files, while the two certificates come from Chain(), whose
    // equipment key signs the EFs in Registriere. The real card's own signatures are not used.
    QByteArray Ef0501 = Sample("card-efs/application_identification.bin");
    QByteArray Identification = Sample("card-efs/identification.bin");
    QByteArray Events = Sample("card-efs/events.bin");
    QByteArray Ca = Chain().MsCertificate;
    QByteArray Card = Chain().EquipmentCertificate;

    /** False when a sample file could not be read (the test has failed already). */
    bool Geladen() const
    {
        // EF 0501 must have exactly 10 bytes because the lengths of other EFs are worked out from
        // it.
        return Ef0501.size() == 10 && !Identification.isEmpty() && !Events.isEmpty();
    }

    // Signs three EFs anew and registers each under its table index: 0 is EF 0501, 3 is EF 0520
    // and 6 is EF 0502. The length is passed apart from the buffer, so a caller can register fewer
    // bytes than the buffer holds.
    void Registriere(TCardSignatures &s) const
    {
        const QByteArray sig0501 = Signatur(Chain().Equipment, Ef0501);
        const QByteArray sig0520 = Signatur(Chain().Equipment, Identification);
        const QByteArray sig0502 = Signatur(Chain().Equipment, Events);
        s.SetSignedEF(0, &Ef0501, &sig0501, quint16(Ef0501.size()));
        s.SetSignedEF(3, &Identification, &sig0520, quint16(Identification.size()));
        s.SetSignedEF(6, &Events, &sig0502, quint16(Events.size()));
    }
};

// The length of each EF is derived from the counts in EF 0501 and compared with the size of the
// real file. For events, byte 3 holds 12 and each unit stands for 144 bytes: 12 * 144 = 1728.
TEST(TCardSignatures, StructuralLengthsOfARealDriverCard)
{
    const QByteArray ef0501 = Sample("card-efs/application_identification.bin");
    ASSERT_EQ(ef0501.size(), 10);
    // The index is the position in the signature table, not the EF number; the same indexes come
    // back as EFIndex in the results.
    const struct
    {
        int index;
        const char *file;
    } efs[] = {
        {0, "card-efs/application_identification.bin"},
        {3, "card-efs/identification.bin"},
        {5, "card-efs/driving_licence.bin"},
        {6, "card-efs/events.bin"},
        {7, "card-efs/faults.bin"},
        {8, "card-efs/activity.bin"},
        {9, "card-efs/vehicles.bin"},
        {10, "card-efs/places.bin"},
        {11, "card-efs/current_usage.bin"},
        {12, "card-efs/control_activity.bin"},
        {13, "card-efs/specific_conditions.bin"},
    };
    for (const auto &ef : efs) {
        SCOPED_TRACE(ef.file);
        EXPECT_EQ(TCardSignatures::StructureLength(ef.index, ef0501), Sample(ef.file).size());
    }
    // EFs that a driver card does not have, and a missing EF 0501.
    EXPECT_EQ(TCardSignatures::StructureLength(14, ef0501), 0);
    EXPECT_EQ(TCardSignatures::StructureLength(15, ef0501), 0);
    // Without EF 0501 there are no counts to work from, so the length is 0 even for an index that
    // a driver card has.
    EXPECT_EQ(TCardSignatures::StructureLength(6, QByteArrayView()), 0);
}

TEST(TCardSignatures, ChecksEveryRegisteredEF)
{
    // One card image serves all blocks; each block registers it in a new TCardSignatures, so no
    // result or key choice is carried over.
    const TKarte karte;
    ASSERT_TRUE(karte.Geladen());
    {
        SCOPED_TRACE("all valid");
        TCardSignatures s(EigeneSchluessel(false), ModulOrdner);
        karte.Registriere(s);
        s.PruefeAlleSignaturen(karte.Ca, karte.Card);
        EXPECT_EQ(s.GetSignaturfehlerAnzahl(), 0);
        EXPECT_FALSE(s.HatUngueltigeSignaturen());
        EXPECT_EQ(s.ErcaSchluessel(), ErcaRootKey);
    }
    {
        SCOPED_TRACE("without EF C100 or C108 no signed EF verifies, without asking the module");
        // The empty folder is the proof: had the module been needed, the results would be
        // NichtLadbar and not Ungueltig.
        QTemporaryDir leer;
        TCardSignatures s(EigeneSchluessel(false), leer.path());
        karte.Registriere(s);
        const QByteArray places = Sample("card-efs/places.bin");
        // The null pointer registers an EF without a signature, which is reported as Fehlt,
        // different from one that fails.
        s.SetSignedEF(10, &places, nullptr, quint16(places.size()));
        // A result left from before, for index 4. It must be gone after the check, which starts
        // its list afresh; that is why four results are expected and none of them has index 4.
        s.AddSignaturPruefergebnis(4, TCardSignaturPruefergebnis::Ungueltig, QString(), 0);
        s.PruefeAlleSignaturen(karte.Ca, QByteArrayView());
        // Pairs of EF index and kind, in the rising index order in which the results must stand.
        const int erwartet[][2] = {{0, TCardSignaturPruefergebnis::Ungueltig},
                                   {3, TCardSignaturPruefergebnis::Ungueltig},
                                   {6, TCardSignaturPruefergebnis::Ungueltig},
                                   {10, TCardSignaturPruefergebnis::Fehlt}};
        // An ASSERT, because the loop below reads four entries by index.
        ASSERT_EQ(s.GetSignaturfehlerAnzahl(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.GetSignaturPruefergebnis(i).EFIndex, erwartet[i][0]);
            EXPECT_EQ(s.GetSignaturPruefergebnis(i).Art, erwartet[i][1]);
        }
        EXPECT_TRUE(s.HatUngueltigeSignaturen());
    }
    {
        SCOPED_TRACE("a changed EF and an EF without signature");
        TCardSignatures s(EigeneSchluessel(false), ModulOrdner);
        karte.Registriere(s);
        // A copy with one bit flipped. Registering it again under index 3 with a null signature
        // keeps the signature from Registriere, so the result is Ungueltig and not Fehlt.
        QByteArray changed = karte.Identification;
        changed[20] = char(changed[20] ^ 0x01);
        s.SetSignedEF(3, &changed, nullptr, quint16(changed.size()));
        const QByteArray places = Sample("card-efs/places.bin");
        s.SetSignedEF(10, &places, nullptr, quint16(places.size()));
        s.PruefeAlleSignaturen(karte.Ca, karte.Card);
        ASSERT_EQ(s.GetSignaturfehlerAnzahl(), 2);
        EXPECT_EQ(s.GetSignaturPruefergebnis(0).EFIndex, 3);
        EXPECT_EQ(s.GetSignaturPruefergebnis(0).Art, TCardSignaturPruefergebnis::Ungueltig);
        EXPECT_EQ(s.GetSignaturPruefergebnis(1).EFIndex, 10);
        EXPECT_EQ(s.GetSignaturPruefergebnis(1).Art, TCardSignaturPruefergebnis::Fehlt);
        EXPECT_TRUE(s.HatUngueltigeSignaturen());
    }
    {
        SCOPED_TRACE("module missing: every signed EF gets kind 3 with the system code");
        // The certificates are present this time, so the check gets as far as loading the module
        // and fails there for each of the three EFs.
        QTemporaryDir leer;
        TCardSignatures s(EigeneSchluessel(false), leer.path());
        karte.Registriere(s);
        s.PruefeAlleSignaturen(karte.Ca, karte.Card);
        ASSERT_EQ(s.GetSignaturfehlerAnzahl(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.GetSignaturPruefergebnis(i).Art, TCardSignaturPruefergebnis::NichtLadbar);
            EXPECT_EQ(s.GetSignaturPruefergebnis(i).Code, ENOENT);
        }
        // A signature that could not be checked does not count as an invalid one. Callers have to
        // look at the number of results as well to notice this case.
        EXPECT_FALSE(s.HatUngueltigeSignaturen());
    }
}

TEST(TCardSignatures, TestKeyCountsOnlyWhenAllowed)
{
    const TKarte karte;
    ASSERT_TRUE(karte.Geladen());
    // Same data, same signatures; the flag alone turns three failures, one per registered EF, into
    // none.
    for (const bool zulassen : {true, false}) {
        SCOPED_TRACE(zulassen ? "allowed" : "not allowed");
        TCardSignatures s(EigeneSchluessel(zulassen), ModulOrdner);
        karte.Registriere(s);
        s.PruefeAlleSignaturen(MsZertifikatUnterTestKey(), karte.Card);
        EXPECT_EQ(s.GetSignaturfehlerAnzahl(), zulassen ? 0 : 3);
        EXPECT_EQ(s.ErcaSchluessel(), zulassen ? ErcaTestKey : ErcaUnbekannt);
    }
}

// The signature covers as many bytes as EF 0501 implies, which can differ from the registered
// length in either direction. The plain check takes the registered length and fails; the full
// check retries with the derived one.
TEST(TCardSignatures, CorrectsLengthsFromEF0501)
{
    const TKarte karte;
    ASSERT_TRUE(karte.Geladen());
    // Events per type 6 gives 864 bytes of EF 0502; 12 (the real card) gives 1728.
    QByteArray ef0501Sechs = karte.Ef0501;
    // Byte 3 is the number of events per type.
    ef0501Sechs[3] = 6;
    const struct
    {
        const char *why;
        QByteArray ef0501;
        // How many bytes the signature covers, and so the length expected after the correction.
        int signiert;
        // The length given to SetSignedEF. In the second row 1000 is less than the 1728 bytes in
        // the buffer, so the correction has to be able to lengthen as well as shorten.
        int registriert;
    } cases[] = {
        {"stored longer than signed", ef0501Sechs, 864, 1728},
        {"registered shorter than signed", karte.Ef0501, 1728, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCardSignatures s(EigeneSchluessel(false), ModulOrdner);
        // EF 0501 is signed separately for each row because its content changes. Its own signature
        // must hold, so that the one failure expected below is that of the events.
        const QByteArray sig0501 = Signatur(Chain().Equipment, c.ef0501);
        const QByteArray sigEvents = Signatur(Chain().Equipment, karte.Events.left(c.signiert));
        const QByteArray sigIdent = Signatur(Chain().Equipment, karte.Identification);
        s.SetSignedEF(0, &c.ef0501, &sig0501, quint16(c.ef0501.size()));
        s.SetSignedEF(3, &karte.Identification, &sigIdent, quint16(karte.Identification.size()));
        s.SetSignedEF(6, &karte.Events, &sigEvents, quint16(c.registriert));

        // Without correction the events fail alone: 1728 bytes are checked against a signature
        // over 864, or 1000 against one over 1728.
        s.PruefeSignaturen(karte.Ca, karte.Card);
        ASSERT_EQ(s.GetSignaturfehlerAnzahl(), 1);
        // Runs on the same object after the failed check. The old result must disappear and the
        // corrected length must stay readable through SignedEFLength.
        s.PruefeAlleSignaturen(karte.Ca, karte.Card);
        EXPECT_EQ(s.GetSignaturfehlerAnzahl(), 0);
        EXPECT_EQ(s.SignedEFLength(6), c.signiert);
    }
}

// --- vehicle-unit side --------------------------------------------------------------------

struct TVuDatei
{
    QByteArray Datei = Sample("vu-gen1-a.ddd");
    // Must stay declared before Bloecke. Members are initialised in the order of declaration, and
    // the initialiser of Bloecke makes VuBlocks write the two certificates into these; declared
    // later, they would be used before their own construction.
    QByteArray Ms, Vu;
    std::vector<TVuBlock> Bloecke = VuBlocks(Datei, &Ms, &Vu);

    // Block numbers in the file start at 1, the indexes in the results at 0: activities have Trep
    // 2 and index 1.
    static int BlockIndex(int trep) { return trep - 1; }
    // Only activity blocks carry a day; the others give 0. The bytes go through quint8 first,
    // since a plain char above 0x7F could be widened as a negative number.
    static TDTCODateTime Tag(const QByteArray &datei, const TVuBlock &b)
    {
        if (b.Trep != 2)
            return 0;
        // The day's TimeReal (seconds since 1970) as days since 30.12.1899.
        const quint32 t = quint32(quint8(datei[b.Daten])) << 24 |
                          quint32(quint8(datei[b.Daten + 1])) << 16 |
                          quint32(quint8(datei[b.Daten + 2])) << 8 | quint8(datei[b.Daten + 3]);
        // 25569 is 1 January 1970 in this count. For 9 August 2022, 1660003200 / 86400 = 19213,
        // and 25569 + 19213 = 44782.
        return 25569.0 + t / 86400.0;
    }
    // The positions come from the unchanged file, so `datei` must be that file or a copy of the
    // same length: sliced() requires the range to lie within the data. StartFile and
    // SetCertificates are left to the caller, who must call them beforehand.
    void PruefeAlle(TDTCOSignatures &s, const QByteArray &datei) const
    {
        for (const TVuBlock &b : Bloecke)
            s.PruefeSignatur(BlockIndex(b.Trep), QByteArrayView(datei).sliced(b.Daten, b.Length),
                             QByteArrayView(datei).sliced(b.Signatur, 128), Tag(datei, b));
    }
};

TEST(TDTCOSignatures, RealDownloadVerifiesAndAChangedBlockIsReportedAlone)
{
    const TVuDatei vu;
    // Guards the fixed index used below and makes sure that zero results mean 34 good blocks, not
    // an empty list.
    ASSERT_EQ(vu.Bloecke.size(), 34u);
    TDTCOSignatures s(TSignatureKeys::Defaults(), ModulOrdner);
    // StartFile comes before SetCertificates, because it drops what belongs to the previous file,
    // its certificates included.
    s.StartFile();
    s.SetCertificates(vu.Ms, vu.Vu);
    vu.PruefeAlle(s, vu.Datei);
    EXPECT_EQ(s.GetSignaturPruefergebnisAnzahl(), 0);
    EXPECT_EQ(s.ErcaSchluessel(), ErcaRootKey);

    // One changed byte in the tenth block (an activity day).
    const TVuBlock &b = vu.Bloecke[10];
    // Index 0 is the overview, so index 10 is the tenth activity day. The test relies on its being
    // an activity block, as no other kind reports a day.
    ASSERT_EQ(b.Trep, 2);
    QByteArray changed = vu.Datei;
    // Offset 100 lies well behind the four time bytes at the start, so the reported day is still
    // the true one.
    changed[b.Daten + 100] = char(changed[b.Daten + 100] ^ 0x10);
    // The same object takes the second file. The result count of 1 below also shows that nothing
    // is left over from the first.
    s.StartFile();
    s.SetCertificates(vu.Ms, vu.Vu);
    vu.PruefeAlle(s, changed);
    ASSERT_EQ(s.GetSignaturPruefergebnisAnzahl(), 1);
    const TDTCOSignaturPruefergebnis &r = s.GetSignaturPruefergebnis(0);
    EXPECT_EQ(r.Block, 1);
    EXPECT_EQ(r.Art, TDTCOSignaturPruefergebnis::Ungueltig);
    // Activity days run from 31.07.2022; the tenth block is the tenth day, 09.08.2022.
    EXPECT_EQ(std::floor(r.Tag), QDate(1899, 12, 30).daysTo(QDate(2022, 8, 9)));
}

// The blocks are identical and verify under the first file's certificates, so a leftover
// certificate would show up as a check that passes.
TEST(TDTCOSignatures, AFileWithoutCertificatesIsNeverCheckedWithThePreviousOnes)
{
    const TVuDatei vu;
    ASSERT_EQ(vu.Bloecke.size(), 34u);
    TDTCOSignatures s(TSignatureKeys::Defaults(), ModulOrdner);
    s.StartFile();
    s.SetCertificates(vu.Ms, vu.Vu);
    vu.PruefeAlle(s, vu.Datei);
    ASSERT_EQ(s.GetSignaturPruefergebnisAnzahl(), 0);

    // The next file holds the same blocks without an overview: no certificates of its own.
    s.StartFile();
    // The key choice is reset together with the certificates.
    EXPECT_EQ(s.ErcaSchluessel(), ErcaUnbekannt);
    // Leaves out the overview, which carries the certificates: 34 - 1 = 33 blocks, and each must
    // be reported as invalid. The day is passed as 0 because it plays no part here.
    for (const TVuBlock &b : vu.Bloecke)
        if (b.Trep != 1)
            s.PruefeSignatur(TVuDatei::BlockIndex(b.Trep),
                             QByteArrayView(vu.Datei).sliced(b.Daten, b.Length),
                             QByteArrayView(vu.Datei).sliced(b.Signatur, 128), 0);
    EXPECT_EQ(s.GetSignaturPruefergebnisAnzahl(), 33);
    for (int i = 0; i < s.GetSignaturPruefergebnisAnzahl(); ++i)
        EXPECT_EQ(s.GetSignaturPruefergebnis(i).Art, TDTCOSignaturPruefergebnis::Ungueltig);
}

TEST(TDTCOSignatures, SwitchedOffOrWithoutModule)
{
    const TVuDatei vu;
    ASSERT_EQ(vu.Bloecke.size(), 34u);
    {
        SCOPED_TRACE("switched off");
        TDTCOSignatures s(TSignatureKeys::Defaults(), ModulOrdner);
        // The changed byte in the first block would be reported if the check ran; no result at all
        // shows that it is skipped.
        s.SetSignaturPruefung(false);
        QByteArray changed = vu.Datei;
        changed[vu.Bloecke[0].Daten] = 'X';
        s.SetCertificates(vu.Ms, vu.Vu);
        vu.PruefeAlle(s, changed);
        EXPECT_EQ(s.GetSignaturPruefergebnisAnzahl(), 0);
    }
    {
        SCOPED_TRACE("module missing: each block kind 2 with the system code");
        QTemporaryDir leer;
        TDTCOSignatures s(TSignatureKeys::Defaults(), leer.path());
        s.SetCertificates(vu.Ms, vu.Vu);
        vu.PruefeAlle(s, vu.Datei);
        // One result per block, even though the cause is the same for each: the caller can see
        // which blocks went unchecked.
        ASSERT_EQ(s.GetSignaturPruefergebnisAnzahl(), 34);
        EXPECT_EQ(s.GetSignaturPruefergebnis(0).Art, TDTCOSignaturPruefergebnis::NichtLadbar);
        EXPECT_EQ(s.GetSignaturPruefergebnis(0).Code, ENOENT);
    }
    {
        SCOPED_TRACE("the real download under a root key of our own");
        // The counterpart to the test with the default keys: the same untouched file fails in all
        // 34 blocks as soon as the root key is another one.
        TDTCOSignatures s(EigeneSchluessel(false), ModulOrdner);
        s.SetCertificates(vu.Ms, vu.Vu);
        vu.PruefeAlle(s, vu.Datei);
        EXPECT_EQ(s.GetSignaturPruefergebnisAnzahl(), 34);
    }
}

namespace {
// A namespace-level variable because a Qt message handler is a plain function without a user
// argument and has no other place to collect into.
QStringList Warnungen;
// Keeps warnings and drops messages of other types while it is installed.
void SammleWarnungen(QtMsgType typ, const QMessageLogContext &, const QString &text)
{
    if (typ == QtWarningMsg)
        Warnungen << text;
}
} // namespace

// A missing module is told once per run: every block of every file still reports it, but the
// warning line comes once, not once per signature.
TEST(TDTCOSignatures, AMissingModuleIsToldOncePerRun)
{
    const TVuDatei vu;
    QTemporaryDir leer;
    Warnungen.clear();
    // The handler applies to the whole process, so the previous one is kept and put back after the
    // loop.
    const QtMessageHandler vorher = qInstallMessageHandler(SammleWarnungen);
    // A new TDTCOSignatures for each round: the memory of having warned must outlive the object.
    // Without it, 3 * 34 = 102 blocks could each write a line.
    for (int datei = 0; datei < 3; ++datei) {
        TDTCOSignatures s(TSignatureKeys::Defaults(), leer.path());
        s.SetCertificates(vu.Ms, vu.Vu);
        vu.PruefeAlle(s, vu.Datei);
        ASSERT_EQ(s.GetSignaturPruefergebnisAnzahl(), 34);
        EXPECT_EQ(s.GetSignaturPruefergebnis(33).Art, TDTCOSignaturPruefergebnis::NichtLadbar);
    }
    qInstallMessageHandler(vorher);
    ASSERT_EQ(Warnungen.filter(QStringLiteral("cannot load")).size(), 1)
        << Warnungen.join(QLatin1Char('\n')).toStdString();
    // The warning has to name the folder that was searched, so that a user can see where the
    // module was expected.
    EXPECT_TRUE(Warnungen.constFirst().contains(leer.path()));
}

// --- with the vehicle-unit parser and the card reader object ----------------------------

TEST(TObjDTCOSignaturen, EachChangedBlockFailsAloneWithItsIndexAndDay)
{
    const TVuDatei vu;
    ASSERT_EQ(vu.Bloecke.size(), 34u);
    // The parser object owns the signature checker. From here on the parser finds the blocks,
    // certificates and days itself; the positions in `vu` serve to choose the byte to change and
    // to state the expected day.
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(), ModulOrdner));
    ASSERT_TRUE(dtco.LoadFromBytes(vu.Datei));
    EXPECT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 0);

    // A byte of the signed data that the parser takes as it is (no count, no checked value):
    // a VIN character, the odometer at midnight, the purpose of the first fault, a byte of the
    // first speed block's time, a character of the manufacturer's name.
    const auto plainByte = [&](const TVuBlock &b) -> qsizetype {
        // Offsets count from the start of the block's signed data. A change to a count or a
        // checked value could make the load itself fail, and the signature result would not be
        // reached.
        switch (b.Trep) {
        case 1:
            return b.Daten;
        case 2:
            // Behind the four bytes of the day's time, so the expected day does not change.
            return b.Daten + 4;
        case 3:
            // The first byte is the number of faults. If it is 0 there is no fault record to
            // change, and -1 tells the loop to skip the block.
            return vu.Datei[b.Daten] != 0 ? b.Daten + 2 : -1;
        case 4:
            return b.Daten + 2;
        default:
            return b.Daten + 1;
        }
    };
    int geprueft = 0;
    for (std::size_t i = 0; i < vu.Bloecke.size(); ++i) {
        SCOPED_TRACE(i);
        const TVuBlock &b = vu.Bloecke[i];
        const qsizetype at = plainByte(b);
        if (at < 0)
            continue;
        QByteArray changed = vu.Datei;
        changed[at] = char(changed[at] ^ 0x01);
        // The one object loads each changed copy in turn. A count of 1 every time means that a
        // load clears the results of the one before.
        ASSERT_TRUE(dtco.LoadFromBytes(changed));
        ++geprueft;
        ASSERT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 1);
        const TDTCOSignaturPruefergebnis *r = dtco.GetSignaturPruefergebnis(0);
        EXPECT_EQ(r->Block, TVuDatei::BlockIndex(b.Trep));
        EXPECT_EQ(r->Art, TDTCOSignaturPruefergebnis::Ungueltig);
        // The day is compared with a tolerance of one second, 1/86400 of a day, because it is a
        // floating-point value; blocks of other kinds must report exactly 0.
        if (b.Trep == 2)
            EXPECT_NEAR(r->Tag, TVuDatei::Tag(vu.Datei, b), 1.0 / 86400);
        else
            EXPECT_EQ(r->Tag, 0);
    }
    // Keeps the loop from passing on skipped blocks: of the 34, at most one may be left out.
    EXPECT_GE(geprueft, 33);
}

TEST(TObjDTCOSignaturen, AFileWithoutOverviewIsNotCheckedWithThePreviousFilesCertificates)
{
    const TVuDatei vu;
    ASSERT_EQ(vu.Bloecke.size(), 34u);
    const TVuBlock &overview = vu.Bloecke.front();
    ASSERT_EQ(overview.Trep, 1);
    // Cuts right behind the overview's 128-byte signature, so the rest starts with the next block
    // and is still a file the parser accepts.
    const QByteArray ohneUeberblick = vu.Datei.mid(overview.Signatur + 128);

    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(), ModulOrdner));
    ASSERT_TRUE(dtco.LoadFromBytes(vu.Datei));
    ASSERT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 0);
    // Uses the object that has just verified the full file, since a new one would have no earlier
    // certificates to misuse. 33 is 34 without the overview.
    ASSERT_TRUE(dtco.LoadFromBytes(ohneUeberblick));
    ASSERT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 33);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(dtco.GetSignaturPruefergebnis(i)->Art, TDTCOSignaturPruefergebnis::Ungueltig);
}

namespace {

// Builds a five-byte header and appends the data: file number, type and length, with the numbers
// high byte first. EF 0502 with 1728 bytes starts 05 02 00 06 C0. Type 0 marks the data and type 1
// the signature. The length field has two bytes, so data must stay below 65536 bytes.
QByteArray Record(int fid, int typ, const QByteArray &data)
{
    QByteArray r;
    r.append(char(fid >> 8)).append(char(fid & 0xFF)).append(char(typ));
    r.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return r + data;
}

/**
 * A driver card download file of the real anonymised card's EFs 0501, 0520, 0502 and 0503 with
 * certificates and signatures of our own chain; `ms` is EF C108. `signed0502`/`signed0503`:
 * how many bytes of those EFs the signature covers (EF 0501 is adapted to say so).
 */
QByteArray KartenDatei(const QByteArray &ms, int signed0502 = 1728, int signed0503 = 1152,
                       bool ohneSignatur0520 = false)
{
    const TKeyPair &key = Chain().Equipment;
    QByteArray ef0501 = Sample("card-efs/application_identification.bin");
    const QByteArray ef0520 = Sample("card-efs/identification.bin");
    const QByteArray ef0502 = Sample("card-efs/events.bin");
    const QByteArray ef0503 = Sample("card-efs/faults.bin");
    if (ef0501.size() != 10 || ef0520.isEmpty() || ef0502.isEmpty() || ef0503.isEmpty())
        return {}; // a sample file is missing: the test has failed already
    // Turns the signed lengths back into the counts of EF 0501: 1728 / 144 = 12 and 864 / 144 = 6
    // for events, 1152 / 48 = 24 and 576 / 48 = 12 for faults. The arguments must be multiples of
    // these units, or the derived length would not match the signature.
    ef0501[3] = char(signed0502 / 144);
    ef0501[4] = char(signed0503 / 48);
    QByteArray file = QByteArray::fromHex("7606");
    // Signed after the two counts were set; a signature over the original bytes would not fit.
    file += Record(0x0501, 0, ef0501) + Record(0x0501, 1, Signatur(key, ef0501));
    file += Record(0xC100, 0, Chain().EquipmentCertificate) + Record(0xC108, 0, ms);
    file += Record(0x0520, 0, ef0520);
    if (!ohneSignatur0520)
        file += Record(0x0520, 1, Signatur(key, ef0520));
    // The whole EF is stored while the signature may cover just its beginning. A smaller
    // signed0502 thus gives a file stored longer than signed.
    file += Record(0x0502, 0, ef0502) + Record(0x0502, 1, Signatur(key, ef0502.left(signed0502)));
    file += Record(0x0503, 0, ef0503) + Record(0x0503, 1, Signatur(key, ef0503.left(signed0503)));
    return file;
}

} // namespace

TEST(TCTCardSignaturen, ChecksACardFile)
{
    QByteArray changed = KartenDatei(Chain().MsCertificate);
    // KartenDatei gives an empty array when a sample is missing; the search and the write below
    // need real content.
    ASSERT_FALSE(changed.isEmpty());
    // Finds the identification data inside the finished file and goes 40 bytes in, so the change
    // hits signed data and no record header.
    const qsizetype at = changed.indexOf(Sample("card-efs/identification.bin")) + 40;
    changed[at] = char(changed[at] ^ 0x01);
    // The kinds in the results are 1 for invalid, 2 for a missing signature and 3 for a module
    // that could not be loaded. The indexes 0, 3, 6 and 7 stand for EFs 0501, 0520, 0502 and 0503,
    // the four signed ones in the file.
    const struct
    {
        const char *why;
        QByteArray file;
        bool testZulassen;
        QString modulOrdner;
        std::vector<std::pair<int, int>> results; // EF index, kind
        std::uint8_t erca;
    } cases[] = {
        {"all valid", KartenDatei(Chain().MsCertificate), false, ModulOrdner, {}, ErcaRootKey},
        {"one changed EF", changed, false, ModulOrdner, {{3, 1}}, ErcaRootKey},
        {"an EF without signature",
         KartenDatei(Chain().MsCertificate, 1728, 1152, true),
         false,
         ModulOrdner,
         {{3, 2}},
         ErcaRootKey},
        {"two EFs stored longer than signed: corrected from EF 0501",
         KartenDatei(Chain().MsCertificate, 864, 576),
         false,
         ModulOrdner,
         {},
         ErcaRootKey},
        {"test key allowed",
         KartenDatei(MsZertifikatUnterTestKey()),
         true,
         ModulOrdner,
         {},
         ErcaTestKey},
        {"test key not allowed",
         KartenDatei(MsZertifikatUnterTestKey()),
         false,
         ModulOrdner,
         {{0, 1}, {3, 1}, {6, 1}, {7, 1}},
         ErcaUnbekannt},
        {"module missing",
         KartenDatei(Chain().MsCertificate),
         false,
         QDir::temp().filePath(QStringLiteral("no-such-veritor-folder")),
         {{0, 3}, {3, 3}, {6, 3}, {7, 3}},
         ErcaUnbekannt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCTCard card;
        // The checker with our own keys and folder must be in place before the load, because the
        // results read below come out of LoadFromBytes itself; no separate check is called.
        card.Signaturen() = TCardSignatures(EigeneSchluessel(c.testZulassen), c.modulOrdner);
        ASSERT_TRUE(card.LoadFromBytes(c.file, true));
        std::vector<std::pair<int, int>> results;
        for (int i = 0; i < card.GetSignaturfehlerAnzahl(); ++i) {
            const TCardSignaturPruefergebnis &r = card.Signaturen().GetSignaturPruefergebnis(i);
            results.emplace_back(r.EFIndex, r.Art);
        }
        // Compares the whole list, so an extra result or another order fails as well. An empty
        // list means that each signature held.
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(card.Signaturen().ErcaSchluessel(), c.erca);
    }
}

} // namespace
