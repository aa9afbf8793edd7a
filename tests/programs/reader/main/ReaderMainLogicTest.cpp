// The main window's counts, reorganisation, server copy and close question without the window.
#include "fo_DROVANA_VPN_Main_logic.h"

#include "../../../app/tacho/DTCOFixture.h"
#include "fo_AnzeigeFEGeschwindigkeiten_logic.h"
#include "un_DTCO.h"
#include "un_UniEreignis.h"

#include "TestSupport.h"
#include "fo_Serienimport_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Exercises the reader's archive work on real files in a temporary folder, with no window. The
// archive tests build an Archiv, fill it through Schreibe, hand its settings to a free function
// and then check both the returned record and what lies on disk. Ages are measured from the fixed
// moment Heute, so the outcome does not hang on the day of the run. The last two tests need no
// files: one asks for plain decisions, the other loads hand-built bytes into a TObjDTCO and lets
// SpeedDataState collect its runs.
void Schreibe(const QString &pfad, const QByteArray &inhalt, TDateTime datum = 0)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    if (datum > 0) {
        // Set on the closed file: writing out the data would move the time again.
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(DateTimeToQDateTime(datum), QFileDevice::FileModificationTime));
    }
}

struct Archiv
{
    QTemporaryDir dir;
    TEinstellungen e;
    Archiv()
    {
        // The folder holds no settings yet, so the tests start from what LeseEinstellungen gives
        // without any, which includes no usable server folder.
        LeseEinstellungen(e, dir.path());
        QDir().mkpath(e.ArchivVerzeichnis);
    }
    QString A(const char *name) const
    {
        return QDir(e.ArchivVerzeichnis).filePath(QLatin1String(name));
    }
};

const TDateTime Heute = EncodeDateTime(2024, 3, 5, 14, 7, 9);

} // namespace

TEST(TfoDROVANA_VPN_Main, CountsAndAMissingServerFolder)
{
    Archiv a;
    Schreibe(a.A("0001_C_x.hvc"), "1");
    Schreibe(a.A("0001_M_y.HVC"), "2");
    Schreibe(a.A("0001_M_z.AAA"), "3");
    ReaderZaehlung z = countArchives(a.e);
    EXPECT_TRUE(z.LokalGesetzt);
    // The suffix counts in either case, and AAA marks a processed file, which is left out: three
    // files give 2.
    EXPECT_EQ(z.Lokal, QStringLiteral("Lokales Archiv: 2 Dateien"));
    EXPECT_EQ(z.Server, QStringLiteral("Server-Verzeichnis nicht verfügbar !!"));
    a.e.ServerVerzeichnis = a.dir.filePath(QStringLiteral("server"));
    EXPECT_EQ(countArchives(a.e).Server, QStringLiteral("Server-Verzeichnis nicht verfügbar !!"));
    QDir().mkpath(a.e.ServerVerzeichnis);
    EXPECT_EQ(countArchives(a.e).Server, QStringLiteral("Server-Verzeichnis: 0 Dateien"));
    a.e.ArchivVerzeichnis = a.dir.filePath(QStringLiteral("fehlt"));
    EXPECT_FALSE(countArchives(a.e).LokalGesetzt);
}

TEST(TfoDROVANA_VPN_Main, ReorganisationKeepsTheThirtiethDay)
{
    Archiv a;
    // TDateTime counts days with the time of day as the fraction, so floor gives midnight of 5
    // March.
    const TDateTime tag = std::floor(Heute);
    // Thirty days before 5 March 2024 is 4 February; 0.99 puts the file at about 23:45, on the
    // last day that is kept. The next file, from noon of 3 February, is one day too old.
    Schreibe(a.A("0001_C_30.AAA"), "x", tag - 30 + 0.99);
    Schreibe(a.A("0001_C_31.AAA"), "x", tag - 31 + 0.5);
    Schreibe(a.A("0001_C_neu.hvc"), "x", tag - 90);   // not processed: stays
    Schreibe(a.A("0002_C_fremd.AAA"), "x", tag - 90); // another tenant: stays
    Schreibe(a.A("0001_20240101_120000.LOG"), "x", tag - 40);
    Schreibe(a.A("0001_20240301_120000.LOG"), "x", tag - 4);

    ReaderLoeschung r = deleteArchiveFiles(a.e, QStringLiteral("0001"), false, Heute);
    EXPECT_TRUE(r.Ergebnis);
    EXPECT_EQ(r.Geloescht, 1);
    ASSERT_TRUE(r.Meldung);
    EXPECT_EQ(r.Meldung->Text, QStringLiteral("1 Dateien aus lokalem Archiv gelöscht !"));
    EXPECT_TRUE(QFile::exists(a.A("0001_C_30.AAA")));
    EXPECT_FALSE(QFile::exists(a.A("0001_C_31.AAA")));
    EXPECT_TRUE(QFile::exists(a.A("0001_C_neu.hvc")));
    EXPECT_TRUE(QFile::exists(a.A("0002_C_fremd.AAA")));

    r = deleteProtocols(a.e, QStringLiteral("0001"), false, Heute);
    EXPECT_EQ(r.Geloescht, 1);
    EXPECT_EQ(r.Meldung->Text, QStringLiteral("1 Protokolle gelöscht !"));

    // The next day the 30-day file goes too; nothing left: no message.
    r = deleteArchiveFiles(a.e, QStringLiteral("0001"), false, Heute + 1);
    EXPECT_EQ(r.Geloescht, 1);
    r = deleteArchiveFiles(a.e, QStringLiteral("0001"), false, Heute + 1);
    EXPECT_FALSE(r.Ergebnis);
    EXPECT_FALSE(r.Meldung);

    // "all" takes every processed file whatever its date.
    Schreibe(a.A("0001_C_heute.AAA"), "x", Heute);
    r = deleteArchiveFiles(a.e, QStringLiteral("0001"), true, Heute);
    EXPECT_EQ(r.Geloescht, 1);
    // This container is 90 days old and still survives the full sweep: its suffix protects it, not
    // its age.
    EXPECT_TRUE(QFile::exists(a.A("0001_C_neu.hvc")));
}

// A copied file is marked by renaming it from hvc to AAA in the archive. The last run finds
// nothing because it passes over files with that mark.
TEST(TfoDROVANA_VPN_Main, CopiesContainersAndMarksThemProcessed)
{
    Archiv a;
    Schreibe(a.A("0001_C_a.hvc"), "aaa");
    Schreibe(a.A("0001_M_b.hvc"), "bbb");
    Schreibe(a.A("0002_M_c.hvc"), "ccc");
    // No server folder: nothing at all.
    ReaderKopie k = copyIntoServerFolder(a.e, QStringLiteral("0001"));
    EXPECT_FALSE(k.Ausgefuehrt);
    // The name must stay as it is when nothing was copied: an AAA file counts as processed, and
    // the reorganisation would later delete it.
    EXPECT_TRUE(QFile::exists(a.A("0001_C_a.hvc")));

    a.e.ServerVerzeichnis = a.dir.filePath(QStringLiteral("server"));
    QDir().mkpath(a.e.ServerVerzeichnis);
    k = copyIntoServerFolder(a.e, QStringLiteral("0001"));
    EXPECT_TRUE(k.Ausgefuehrt);
    EXPECT_EQ(k.Gesammelt, 2);
    EXPECT_EQ(k.Kopiert, 2);
    ASSERT_TRUE(k.Meldung);
    EXPECT_EQ(k.Meldung->Text, QStringLiteral("2 Dateien ins Server-Verzeichnis kopiert !"));
    const QDir server(a.e.ServerVerzeichnis);
    EXPECT_EQ(server.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("0001_C_a.hvc"), QStringLiteral("0001_M_b.hvc")}));
    EXPECT_TRUE(QFile::exists(a.A("0001_C_a.AAA")));
    EXPECT_TRUE(QFile::exists(a.A("0002_M_c.hvc")));
    EXPECT_EQ(countArchives(a.e).Server, QStringLiteral("Server-Verzeichnis: 2 Dateien"));

    // Nothing left to copy: no message.
    k = copyIntoServerFolder(a.e, QStringLiteral("0001"));
    EXPECT_EQ(k.Gesammelt, 0);
    EXPECT_FALSE(k.Meldung);
}

// The copy is first written under the final name plus ".part", so occupying that name makes it
// fail. The archive file must then keep its hvc suffix, or a later run would no longer collect it.
// Gesammelt 1 against Kopiert 0 is how the failure shows.
TEST(TfoDROVANA_VPN_Main, AFailedCopyLeavesNothingUnderTheFinalName)
{
    Archiv a;
    Schreibe(a.A("0001_C_a.hvc"), "aaa");
    a.e.ServerVerzeichnis = a.dir.filePath(QStringLiteral("server"));
    QDir().mkpath(a.e.ServerVerzeichnis);
    // The temporary name is taken by a folder: the copy cannot be written.
    QDir(a.e.ServerVerzeichnis).mkdir(QStringLiteral("0001_C_a.hvc.part"));
    const ReaderKopie k = copyIntoServerFolder(a.e, QStringLiteral("0001"));
    EXPECT_EQ(k.Gesammelt, 1);
    EXPECT_EQ(k.Kopiert, 0);
    ASSERT_TRUE(k.Meldung);
    EXPECT_EQ(k.Meldung->Art, mtWarning);
    EXPECT_FALSE(
        QFile::exists(QDir(a.e.ServerVerzeichnis).filePath(QStringLiteral("0001_C_a.hvc"))));
    EXPECT_TRUE(QFile::exists(a.A("0001_C_a.hvc")));
}

// A second thread keeps listing the server folder while the copy runs. Whatever it finds under a
// collected name must already have the full size.
TEST(TfoDROVANA_VPN_Main, AWatcherNeverSeesAPartialFileUnderTheFinalName)
{
    Archiv a;
    const QByteArray gross(24 * 1024 * 1024, 'z');
    Schreibe(a.A("0001_M_gross.hvc"), gross);
    a.e.ServerVerzeichnis = a.dir.filePath(QStringLiteral("server"));
    QDir().mkpath(a.e.ServerVerzeichnis);
    const QString ziel = QDir(a.e.ServerVerzeichnis).filePath(QStringLiteral("0001_M_gross.hvc"));
    std::atomic<bool> fertig{false};
    std::atomic<int> teilweise{0};
    std::atomic<int> gesehen{0};
    std::thread beobachter([&] {
        while (!fertig) {
            // What the automatic import of the main program would pick up.
            for (const QString &f :
                 BatchImport::CollectAutoImportFiles(a.e.ServerVerzeichnis, 0, {})) {
                ++gesehen;
                if (QFileInfo(QDir(a.e.ServerVerzeichnis).filePath(f)).size() != gross.size())
                    ++teilweise;
            }
        }
    });
    const ReaderKopie k = copyIntoServerFolder(a.e, QStringLiteral("0001"));
    // Has to come before join(), since the watcher loops until it sees this flag.
    fertig = true;
    beobachter.join();
    EXPECT_EQ(k.Kopiert, 1);
    EXPECT_EQ(teilweise.load(), 0);
    EXPECT_EQ(QFileInfo(ziel).size(), gross.size());
}

TEST(TfoDROVANA_VPN_Main, CloseQuestionSkinsAndSwitch)
{
    // The question is due when server copying is on and fewer files were copied than read: 2 read
    // and 1 copied asks, 2 and 2 does not. With copying off, or with nothing read, it stays away.
    const struct
    {
        int kopieren, gelesen, kopiert;
        bool fragen;
    } faelle[] = {{1, 2, 1, true}, {1, 2, 2, false}, {0, 2, 0, false}, {1, 0, 0, false}};
    for (const auto &f : faelle) {
        TEinstellungen e;
        e.ServerKopieren = f.kopieren;
        e.AnzahlGelesen = f.gelesen;
        e.AnzahlKopiert = f.kopiert;
        EXPECT_EQ(SchliessenFragen(e), f.fragen);
    }
    EXPECT_STREQ(LayoutSkin(0).Skin, "");
    EXPECT_STREQ(LayoutSkin(2).Skin, "Office2007 Blue (internal)");
    EXPECT_STREQ(LayoutSkin(9).Caption, "Vista");
    EXPECT_STREQ(LayoutSkin(-1).Skin, "Vista (internal)");
    EXPECT_TRUE(MinimiertSchalter({QStringLiteral("drovana_vpn"), QStringLiteral("/m")}));
    EXPECT_FALSE(MinimiertSchalter({QStringLiteral("drovana_vpn")}));
    EXPECT_FALSE(MinimiertSchalter({QStringLiteral("drovana_vpn"), QStringLiteral("/MX")}));
}

TEST(TfoAnzeigeFEGeschwindigkeitenSK, EqualSpeedsJoinAcrossAGapAndOverlongRecordsAreLeftOut)
{
    // Two minute records of 50 km/h five minutes apart, then 70 km/h (Annex IB Appendix 7).
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.U8(0x76).U8(0x04).U16(3);
    // Each record is a start time followed by 60 speeds, one per second. The three records must
    // match the count written just before them.
    b.Zeit(2023, 3, 10, 10, 0, 0).Fuellung(60, char(50));
    b.Zeit(2023, 3, 10, 10, 5, 0).Fuellung(60, char(50));
    b.Zeit(2023, 3, 10, 10, 6, 0).Fuellung(60, char(70));
    b.Signatur();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromBytes(b));
    SpeedDataState s;
    s.SetDTCO(&dtco);
    const TDateTime zehn = EncodeDateTime(2023, 3, 10, 10, 0, 0);
    constexpr TDateTime Sec = 1.0 / 86400;
    s.Von = zehn;
    s.Bis = zehn + 420 * Sec;
    s.SammleLaeufe();
    ASSERT_EQ(s.Laeufe().size(), 2u);
    EXPECT_EQ(s.Laeufe()[0]->Geschwindigkeit, 50);
    // The 50 km/h records cover 10:00 to 10:01 and 10:05 to 10:06. Joined they end at 10:06, 360
    // seconds after ten, where the 70 km/h record begins. The tolerance absorbs the rounding of
    // day fractions.
    EXPECT_NEAR((s.Laeufe()[0]->Ende - zehn) / Sec, 360, 1e-3); // across the gap
    EXPECT_EQ(s.Laeufe()[1]->Geschwindigkeit, 70);
    // An interval inside one record: the record reaches over both ends and is not listed.
    s.Von = zehn + 10 * Sec;
    s.Bis = zehn + 50 * Sec;
    // A second call has to replace the runs of the first; if it added to them, the list could not
    // be empty.
    s.SammleLaeufe();
    EXPECT_TRUE(s.Laeufe().empty());
}
