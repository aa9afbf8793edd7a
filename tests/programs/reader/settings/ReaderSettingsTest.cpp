// The reduced reader's settings file and the file routines of its local archive.
#include "fo_DROVANA_SK_MainTy.h"
#include "fo_EditEinstellungenSK_logic.h"
#include "un_FehlertexteSK.h"

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "fo_Serienimport_logic.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upAES.h"
#include "upContainer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE leaves only this helper, not the calling test, and needs the void return type. The
// QFile closes on return, so the content is on disk when the caller goes on.
void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content they expect.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files are listed too, folders are not, and the order is by name.
QStringList Namen(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

/** A volume list with one download key at the given folder. */
class EinSchluessel final : public TLaufwerksliste
{
public:
    explicit EinSchluessel(QString wurzel) : m_wurzel(std::move(wurzel)) {}
    // Names the test's own folder as the one volume, so the import code can find a download key
    // without real hardware.
    std::vector<TLaufwerk> Laufwerke() const override
    {
        return {{m_wurzel, QStringLiteral("DOWNLOADKEY"), true}};
    }

private:
    QString m_wurzel;
};

} // namespace

TEST(TEinstellungen, NoFileGivesDefaultsAndIsIncomplete)
{
    QTemporaryDir dir;
    TEinstellungen e;
    // A value that is no default: reading 1 afterwards shows that the missing file resets the
    // field instead of leaving it untouched.
    e.MandantNr = 99;
    LeseEinstellungen(e, dir.path());
    EXPECT_EQ(e.Edition, 1);
    EXPECT_EQ(e.MandantNr, 1);
    EXPECT_EQ(e.FEPort, 1);
    EXPECT_EQ(e.Layout, 4);
    EXPECT_EQ(e.ServerKopieren, 0);
    EXPECT_FALSE(e.EinstellungenVollstaendig);
    EXPECT_EQ(e.ArchivVerzeichnis, QDir(dir.path()).filePath(QStringLiteral("VPN_ARCHIV")));
    EXPECT_EQ(e.EMailVerzeichnis, QDir(dir.path()).filePath(QStringLiteral("VPN_EMAIL")));
    EXPECT_EQ(e.FunkVerzeichnis, QDir(dir.path()).filePath(QStringLiteral("VPN_FUNK")));
    EXPECT_FALSE(QFile::exists(EinstellungenDatei(dir.path()))); // reading writes nothing
}

TEST(TEinstellungen, CompleteOnlyWithBothSectionsOrAfterOneWrite)
{
    QTemporaryDir dir;
    const QString ini = EinstellungenDatei(dir.path());
    // The file has [Mandant] and [Serienimport] but no [Kartenleser], and it counts as incomplete
    // although its tenant values are read.
    Schreibe(ini, "[Mandant]\r\nNr=7\r\nName=Spedition Nord\r\n[Serienimport]\r\nFEAbruf=0\r\n"
                  "Signaturfehler=1\r\n");
    TEinstellungen e;
    LeseEinstellungen(e, dir.path());
    EXPECT_EQ(e.MandantNr, 7);
    EXPECT_EQ(e.MandantName, QStringLiteral("Spedition Nord"));
    EXPECT_FALSE(e.EinstellungenVollstaendig);
    e.Layout = 2;
    e.SerienimportFunk = true;
    // Writing sets the flag in the passed record as well as completing the file; the second
    // record, read afresh, proves the latter.
    ASSERT_TRUE(SchreibeEinstellungen(e, dir.path()));
    EXPECT_TRUE(e.EinstellungenVollstaendig);
    TEinstellungen neu;
    LeseEinstellungen(neu, dir.path());
    EXPECT_TRUE(neu.EinstellungenVollstaendig);
    EXPECT_EQ(neu.Layout, 2);
    EXPECT_TRUE(neu.SerienimportFunk);
    // The reader type is empty while the [Kartenleser] section exists, so having no card reader
    // chosen does not make the settings incomplete.
    EXPECT_TRUE(neu.KartenleserTyp.isEmpty());
    // The series download's own keys stay as they were.
    const QByteArray text = Lies(ini);
    EXPECT_TRUE(text.contains("FEAbruf=0"));
    EXPECT_TRUE(text.contains("Signaturfehler=1"));
    EXPECT_TRUE(text.contains("[Kartenleser]"));
}

TEST(TEinstellungen, DamagedFileGivesDefaultsPerKey)
{
    // The garbage case passes its length explicitly because the text begins with a zero byte,
    // where an ordinary C string would end at once.
    const struct
    {
        const char *why;
        QByteArray inhalt;
        int mandant, port, layout;
    } faelle[] = {
        {"binary garbage", QByteArray("\x00\xff\xfe[Mandant\x01\x02=\n\n\x7f", 15), 1, 1, 4},
        {"numbers that do not read",
         "[Mandant]\nNr=sieben\n[Fahrzeugeinheit]\nPort=\n[System]\nLayout=4x\n", 1, 1, 4},
        {"one good key among bad ones", "[Mandant]\nNr=12\nNr=13\n[Fahrzeugeinheit]\nPort=x\n", 12,
         1, 4},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        QTemporaryDir dir;
        Schreibe(EinstellungenDatei(dir.path()), f.inhalt);
        TEinstellungen e;
        LeseEinstellungen(e, dir.path());
        // In the last case Nr stands there twice and 12 is expected, so the first of two equal
        // keys counts. The unreadable Port=x beside it falls back to 1 without affecting the
        // tenant number.
        EXPECT_EQ(e.MandantNr, f.mandant);
        EXPECT_EQ(e.FEPort, f.port);
        EXPECT_EQ(e.Layout, f.layout);
    }
}

TEST(TEinstellungen, EditionNameAndTenantTexts)
{
    const struct
    {
        int edition;
        const char *caption, *erwartet;
    } namen[] = {
        {1, "DRO|VANA-WebClient Info [06010]", "DRO|VANA_VPN Info [06010]"},
        {1, "DRO|VANA-WebClient a DRO|VANA-WebClient", "DRO|VANA_VPN a DRO|VANA-WebClient"},
        {1, "DRO|VANA_VPN Archivierung [00000]", "DRO|VANA_VPN Archivierung [00000]"},
        {1, "", ""},
    };
    for (const auto &n : namen) {
        SCOPED_TRACE(n.caption);
        // Only the first occurrence of the name is exchanged: in the second case the later
        // "DRO|VANA-WebClient" stays. A caption without the name and an empty one come back
        // unchanged.
        EXPECT_EQ(ErsetzeEditionsname(n.edition, QString::fromUtf8(n.caption)),
                  QString::fromUtf8(n.erwartet));
    }
    const struct
    {
        int nummer;
        const char *text, *format;
    } mandanten[] = {
        {7, "0007", "%4.4d"},
        {1, "0001", "%4.4d"},
        {9999, "9999", "%4.4d"},
        {12345, "12345", "%5.5d"},
    };
    for (const auto &m : mandanten) {
        SCOPED_TRACE(m.nummer);
        // The number is padded to at least four digits, so 7 gives "0007". 9999 is the last to
        // fit; 12345 keeps its five digits and the format widens to "%5.5d" with it.
        EXPECT_EQ(MandantText(m.nummer), QLatin1String(m.text));
        EXPECT_EQ(GetMandantFormat(m.nummer), QLatin1String(m.format));
    }
}

TEST(TEinstellungen, FileNamesAndMasks)
{
    // The folder goes first, so the space in "a b" does not matter; the two spaces in the name
    // itself become underscores.
    EXPECT_EQ(DateinameOhneLeerzeichen(QStringLiteral("/a b/C 2024 x.DDD")),
              QStringLiteral("C_2024_x.DDD"));
    // Just the leading underscore is dropped. The one between "0001" and "C" stays, and a name
    // without a leading one is unchanged.
    EXPECT_EQ(DateinameOhneUnterstrich(QStringLiteral("/x/_0001_C.DDD")),
              QStringLiteral("0001_C.DDD"));
    EXPECT_EQ(DateinameOhneUnterstrich(QStringLiteral("/x/0001_C.DDD")),
              QStringLiteral("0001_C.DDD"));
    // A name is refused when it is ".." or contains a separator, as either could lead out of the
    // folder. Two leading dots followed by more text are an ordinary name.
    EXPECT_FALSE(IstReinerDateiname(QStringLiteral("..")));
    EXPECT_FALSE(IstReinerDateiname(QStringLiteral("a/b")));
    EXPECT_TRUE(IstReinerDateiname(QStringLiteral("..a")));
    EXPECT_EQ(GetContainerDateityp(true), 3);
    EXPECT_EQ(GetContainerDateityp(false), 2);

    QTemporaryDir dir;
    const struct
    {
        const char *maske;
        bool container;
        const char *erwartet;
    } masken[] = {
        {"_%s_*.AAA", false, "%s_*.AAA"},
        {"_%s_*.DDD", true, "%s_*.hvc"},
        {"_%s_*.ddd", true, "%s_*.hvc"},
        {"_%s_*.DDD", false, "%s_*.DDD"},
    };
    for (const auto &m : masken) {
        SCOPED_TRACE(m.maske);
        QString maske = QLatin1String(m.maske);
        // The mask is changed in place, hence the fresh QString for each case. The leading
        // underscore goes in each of them, "%s" stays for the caller to fill, and ".DDD" turns
        // into ".hvc" in either case of letters, but only with containers on. The folder is empty,
        // so no old file is converted here.
        BereiteArchivmaskeVor(QStringLiteral("0001"), dir.path(), maske, m.container);
        EXPECT_EQ(maske, QLatin1String(m.erwartet));
    }
}

TEST(TEinstellungen, CountsMatchInAnyCase)
{
    QTemporaryDir dir;
    for (const char *n : {"0001_a.hvc", "0001_b.HVC", "0002_c.Hvc", "x.DDD"})
        Schreibe(dir.filePath(QLatin1String(n)), "x");
    // The folder matches the mask too: three files plus "ordner.hvc" make the 4 expected below,
    // while "x.DDD" is left out.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.hvc"));
    // A marker value that shows whether the call touched the name. With matches it becomes one of
    // the matching names; without any it must stay as it is.
    QString letzter = QStringLiteral("unberuehrt");
    EXPECT_EQ(ZaehleDateien(dir.path(), QStringLiteral("*.HVC"), letzter), 4);
    EXPECT_TRUE(letzter.endsWith(QStringLiteral(".hvc"), Qt::CaseInsensitive));
    letzter = QStringLiteral("unberuehrt");
    EXPECT_EQ(ZaehleDateien(dir.path(), QStringLiteral("*.LOG"), letzter), 0);
    EXPECT_EQ(letzter, QStringLiteral("unberuehrt"));
    // A folder that does not exist counts as holding no files and is no error.
    EXPECT_EQ(ZaehleDateien(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("*"), letzter),
              0);
}

TEST(TEinstellungen, MarksImportedSourcesByTheDownloadKey)
{
    QTemporaryDir dir;
    const QString schluessel = dir.filePath(QStringLiteral("key"));
    const QString woanders = dir.filePath(QStringLiteral("cd"));
    QDir().mkpath(schluessel + QStringLiteral("/download"));
    QDir().mkpath(woanders);
    // The volume list is global to the process, so the test puts it back with nullptr at its end.
    SetLaufwerksliste(std::make_shared<EinSchluessel>(schluessel));
    const QString keyDatei = schluessel + QStringLiteral("/download/C_1.DDD");
    // On the key the mode decides: 0 leaves the file, 1 renames it to ".AAA", 2 deletes it.
    // Anywhere else the file is renamed whatever the mode.
    const struct
    {
        int modus;
        bool imSchluessel;
        bool bleibt, aaa;
    } faelle[] = {
        {0, true, true, false},  {1, true, false, true},  {2, true, false, false},
        {0, false, false, true}, {1, false, false, true}, {2, false, false, true},
    };
    for (const auto &f : faelle) {
        // Mode and place are joined into one number for the failure message: 21 is mode 2 on the
        // key, 20 is mode 2 elsewhere.
        SCOPED_TRACE(f.modus * 10 + f.imSchluessel);
        const QString datei = f.imSchluessel ? keyDatei : woanders + QStringLiteral("/C_1.DDD");
        const QString aaa = QFileInfo(datei).dir().filePath(QStringLiteral("C_1.AAA"));
        // The cases share two paths. Without this the ".AAA" file that mode 1 leaves on the key
        // would still be there for mode 2, which expects none.
        QFile::remove(aaa);
        Schreibe(datei, "neu");
        MarkiereImportierteDatei(f.modus, datei);
        EXPECT_EQ(QFile::exists(datei), f.bleibt);
        EXPECT_EQ(QFile::exists(aaa), f.aaa);
    }
    // Renaming onto an existing ".AAA" file replaces it.
    const QString datei = woanders + QStringLiteral("/C_1.DDD");
    Schreibe(datei, "neuer");
    Schreibe(woanders + QStringLiteral("/C_1.AAA"), "alt");
    MarkiereImportierteDatei(0, datei);
    EXPECT_EQ(Lies(woanders + QStringLiteral("/C_1.AAA")), QByteArray("neuer"));
    SetLaufwerksliste(nullptr);
}

TEST(TEinstellungen, OldEncryptedFilesBecomeContainersTheBatchImportTakes)
{
    QTemporaryDir dir;
    const QByteArray karte = CardSampleFiles::SampleCardFile();
    ASSERT_FALSE(karte.isEmpty());
    const QString klar = dir.filePath(QStringLiteral("klar.ddd"));
    Schreibe(klar, karte);
    const QString alt = dir.filePath(QStringLiteral("_0001_C_20200101_1200_T_TEST_1.DDD"));
    // The target comes first and the source second. The plain file is removed afterwards, so the
    // card's content exists only in encrypted form.
    ASSERT_TRUE(EncryptFileAES(alt, klar));
    QFile::remove(klar);
    // A "_" file that is no record stream: it stays, and no container is made of it.
    const QString kaputt = dir.filePath(QStringLiteral("_0001_C_kaputt.DDD"));
    // The name matches the tenant's mask, so the conversion does pick this file up and has to fail
    // on its content.
    Schreibe(kaputt, QByteArray(1000, 'x'));
    // Another tenant's file is not matched.
    const QString fremd = dir.filePath(QStringLiteral("_0002_C_fremd.DDD"));
    Schreibe(fremd, "y");

    // No file matching: nothing at all.
    EXPECT_EQ(KonvertiereAlteDateien(dir.filePath(QStringLiteral("_0003_*.DDD"))), 0);

    QString maske = QStringLiteral("_%s_*.DDD");
    // Preparing the mask with containers on also converts the tenant's old files in the folder.
    // "_0001_C_20200101_1200_T_TEST_1.DDD" loses its underscore, becomes an ".hvc" file and is
    // then removed.
    BereiteArchivmaskeVor(QStringLiteral("0001"), dir.path(), maske, true);
    EXPECT_EQ(maske, QStringLiteral("%s_*.hvc"));
    const QString container = dir.filePath(QStringLiteral("0001_C_20200101_1200_T_TEST_1.hvc"));
    ASSERT_TRUE(QFile::exists(container)) << Namen(dir.path()).join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(alt));
    EXPECT_TRUE(QFile::exists(kaputt));
    EXPECT_EQ(Lies(kaputt), QByteArray(1000, 'x'));
    EXPECT_TRUE(QFile::exists(fremd));
    // Exactly one container: neither the damaged file nor the other tenant's has left one behind,
    // not even an empty one.
    EXPECT_EQ(Namen(dir.path()).filter(QStringLiteral(".hvc")).size(), 1);

    thContainer c(container, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(c.Count(), 1);
    QBuffer inhalt;
    inhalt.open(QIODevice::ReadWrite);
    // The buffer has to be open before the container can write into it. A result of 0 means
    // success.
    ASSERT_EQ(c.ExtractToStream(0, &inhalt), 0);
    // Comparing with the bytes from before the encryption proves that decrypting and packing lost
    // nothing.
    EXPECT_EQ(inhalt.data(), karte);
    // The main program's automatic import takes it.
    const QStringList import = BatchImport::CollectAutoImportFiles(dir.path(), 0, {});
    EXPECT_EQ(import.filter(QStringLiteral(".hvc")), QStringList{QFileInfo(container).fileName()});
}

TEST(TEinstellungen, DecryptsAFileOfTheOldFormatBeside)
{
    QTemporaryDir dir;
    const QString klar = dir.filePath(QStringLiteral("k.ddd"));
    Schreibe(klar, "Inhalt der Karte");
    const QString alt = dir.filePath(QStringLiteral("_C_1.DDD"));
    ASSERT_TRUE(EncryptFileAES(alt, klar));
    QString pfad = alt;
    // The path is both input and output: on success it names the decrypted file, which lies beside
    // the old one without the underscore. The encrypted file is kept.
    ASSERT_TRUE(EntschluesseleDatei(pfad));
    EXPECT_EQ(pfad, dir.filePath(QStringLiteral("C_1.DDD")));
    EXPECT_EQ(Lies(pfad), QByteArray("Inhalt der Karte"));
    EXPECT_TRUE(QFile::exists(alt));
    // Not an old name, or not decryptable: false, the path unchanged.
    for (const QString &p : {klar, dir.filePath(QStringLiteral("_kaputt.DDD"))}) {
        // The plain file fails because its name has no leading underscore; "_kaputt.DDD" has one,
        // but its three bytes cannot be decrypted.
        Schreibe(dir.filePath(QStringLiteral("_kaputt.DDD")), "abc");
        QString v = p;
        EXPECT_FALSE(EntschluesseleDatei(v));
        EXPECT_EQ(v, p);
    }
    // A failed decryption must not leave a half-written result under the new name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kaputt.DDD"))));
}

TEST(TEinstellungen, StoresAFileInAContainerNamedLikeTheTarget)
{
    QTemporaryDir dir;
    const QString quelle = dir.filePath(QStringLiteral("quelle.ddd"));
    Schreibe(quelle, "abc");
    QString ziel = dir.filePath(QStringLiteral("_0001_M_X.DDD"));
    // The target path is rewritten to the container's real name: no leading underscore, and ".hvc"
    // instead of ".DDD".
    ASSERT_TRUE(FuegeDateiInContainer(ziel, quelle, 2));
    EXPECT_EQ(ziel, dir.filePath(QStringLiteral("0001_M_X.hvc")));
    thContainer c(ziel, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(c.Count(), 1);
    QString fehl = dir.filePath(QStringLiteral("x.DDD"));
    // When the source is missing the target path keeps its old value, so a caller never gets the
    // name of a container that was not made.
    EXPECT_FALSE(FuegeDateiInContainer(fehl, dir.filePath(QStringLiteral("fehlt")), 2));
    EXPECT_EQ(fehl, dir.filePath(QStringLiteral("x.DDD")));
    QString punkte = dir.filePath(QStringLiteral("_.."));
    // Without its underscore this name would be "..", which is no plain file name, so the call
    // fails although the source exists.
    EXPECT_FALSE(FuegeDateiInContainer(punkte, quelle, 2));
}

TEST(TEinstellungen, ProgressOfTheConversion)
{
    TContainerFortschritt f;
    f.SetAnzahl(4);
    f.ZeigeDatei(1, QStringLiteral("x"));
    f.Schritt(2, 5);
    // One file of four is done, and two of five steps of the next: (2 / 5 + 1) * 100 / 4 = 35.
    // Half a step more gives (2.5 / 5 + 1) * 100 / 4 = 37.5.
    EXPECT_DOUBLE_EQ(f.Position(), ((0.0 + 2) / 5 + 1) * 100 / 4);
    f.Prozent(50);
    EXPECT_DOUBLE_EQ(f.Position(), ((0.5 + 2) / 5 + 1) * 100 / 4);
    f.Prozent(0); // ignored
    EXPECT_DOUBLE_EQ(f.Position(), ((0.5 + 2) / 5 + 1) * 100 / 4);
}

TEST(TEinstellungen, MessageTableOfTheReader)
{
    EXPECT_EQ(MessageKeySK(1), QStringLiteral("(001) Ungültiger Benutzer"));
    EXPECT_EQ(MessageKeySK(217), QStringLiteral("(217) Server-Verzeichnis nicht verfügbar"));
    EXPECT_TRUE(MessageKeySK(8).contains(QStringLiteral("lokalen Archiv")));
    // The text holds the characters backslash, r, backslash, n and not a real line break.
    EXPECT_TRUE(MessageKeySK(8).contains(QStringLiteral(" \\r\\nWollen")));
    // Every other entry is the main program's.
    const std::set<int> eigene = {1,   2,   8,   30,  39,  65,  66,  159, 212, 213, 214, 215,
                                  216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226};
    int anders = 0;
    for (int n = 1; n <= MessageCountSK; ++n) {
        // Each entry starts with its own number padded to three digits, such as "(008)", so an
        // entry that slipped to another place shows up here.
        EXPECT_TRUE(
            MessageKeySK(n).startsWith(QStringLiteral("(%1)").arg(n, 3, 10, QLatin1Char('0'))));
        if (MessageKeySK(n) != MessageKey(n)) {
            ++anders;
            EXPECT_TRUE(eigene.count(n)) << n;
        }
    }
    // 23 is the size of the set above. Fewer differences are allowed, since an own entry may read
    // the same as the main program's.
    EXPECT_LE(anders, 23);
    EXPECT_EQ(MessageKeySK(134), MessageKey(134));
    // Numbers just outside the table, 0 and 227, give an empty text instead of reading past its
    // ends.
    EXPECT_TRUE(MessageKeySK(0).isEmpty());
    EXPECT_TRUE(MessageKeySK(227).isEmpty());
    EXPECT_EQ(MessageTextSK(225, {QStringLiteral("3")}),
              QStringLiteral("(225) SmarTach DBox wurde an COM3 gefunden"));
}

TEST(chooseCardReader, TheStoredReaderWhenConnectedElseTheFirst)
{
    const QStringList leser = {QStringLiteral("Leser A 00 00"), QStringLiteral("Leser B 01 00")};
    const struct
    {
        const char *why;
        QStringList leser;
        QString gespeichert, erwartet;
    } cases[] = {
        {"stored and connected", leser, leser[1], leser[1]},
        {"stored but not connected", leser, QStringLiteral("Leser C 00 00"), leser[0]},
        {"none stored", leser, QString(), leser[0]},
        {"no reader at all", {}, leser[1], QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // With no reader connected the result is empty even though a name is stored, so the
        // fallback to the first reader must not touch an empty list.
        EXPECT_EQ(chooseCardReader(c.leser, c.gespeichert), c.erwartet);
    }
}
