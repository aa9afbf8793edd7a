// The calling side of the scan module: loading by full path below the program folder, the
// version check, the folders, the records handed over, the settings stored after the call,
// and the hand-back into disc objects, against stand-in modules of chosen versions and
// exports and against the real module as it is built.

#include "TestSupport.h"
#include "fo_Schaublattauswertung_logic.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_DiscReaderTy.h"
#include "upDllVersion.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace TestEngines;
using namespace SBAuswertung;

namespace {

// TESTDISC_DIR has to be a string literal, because the compiler joins it to the "/" that follows.
// A bare name such as "testdisc_3_3_0_0" is all a test has to give.
QString modulePath(const char *name)
{
    return TestSupport::BinaryPath(QStringLiteral(TESTDISC_DIR "/") + QLatin1String(name) +
                                   QStringLiteral(".so"));
}

// Times are counted in days, so an hour is 1/24: H(6) is 0.25, and a date plus H(6) is 06:00 of
// that day. Values above 24 run into the next day, H(29) being 05:00 the morning after.
double H(double h)
{
    return h / 24.0;
}

// Each test starts with an empty program folder, fresh inputs and three unevaluated discs. Tests
// change m_in, put a module in place with Install, call Run and then look at the result, the discs
// and Received. Install has to come before Run, as Run loads whatever lies in the program folder
// at that moment.
class DiscReaderBinding : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN")});
        // A fatal failure or a skip inside a called function only returns from that function, so
        // SetUp has to ask and leave by itself.
        if (Stopped())
            return;
        // Keeps whatever is placed below the cache folder inside the temporary folder of the test
        // instead of the user's own cache.
        qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        // The closing slash belongs to the value, because the subfolder name is simply appended to
        // it.
        m_program = m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
        // QFile::copy makes no folders, so the target folder must exist before the first Install.
        QDir().mkpath(m_program + QStringLiteral("discreader"));
        m_in.Programmordner = m_program;
        InitParamDiscReader(m_in.Param);
        // This folder is deliberately not made here: the failure test checks at its end that the
        // call created it.
        m_in.Param.Bibliotheksordner = m_dir.filePath(QStringLiteral("data/discreader"));
        m_in.Param.Scannername = QStringLiteral("Plustek OpticSlim 2420");
        m_in.Benutzer = QStringLiteral("ANNA");
        m_in.Mandant = 1;
        // One day for each disc: Datum[n] goes with m_discs[n], while the disc objects themselves
        // are numbered from 1.
        m_in.Datum = {EncodeDateTime(2024, 3, 4), EncodeDateTime(2024, 3, 5),
                      EncodeDateTime(2024, 3, 6)};
        InitTaetigkeitsFarben(m_in.Farben);
        m_in.Versionstext = QStringLiteral("1.0");
        for (int n = 0; n < 3; ++n)
            m_discs[n] = std::make_unique<TObjSchaublatt>(n + 1);
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so a script or cache path left behind
        // would reach the next test. The base class cleans up last.
        qunsetenv("DROVANA_TEST_DISCREADER");
        qunsetenv("XDG_CACHE_HOME");
        TTabellenTest::TearDown();
    }

    // Puts the module under the very path the code under test loads from. It is void because
    // ASSERT_TRUE needs a function without a return value; a failed copy therefore marks the test
    // as failed but does not end the caller.
    void Install(const QString &module)
    {
        const QString ziel = DiscReaderDatei(m_program);
        // QFile::copy refuses to overwrite, so a second Install in the same test would fail
        // without this removal.
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(module, ziel)) << module.toStdString();
    }

    TAuswertungsErgebnis Run(const char *script)
    {
        qputenv("DROVANA_TEST_DISCREADER", script);
        return StartSchaublattauswertung(m_in, &m_connection, nullptr,
                                         {m_discs[0].get(), m_discs[1].get(), m_discs[2].get()});
    }

    /** What the stand-in wrote about the records it received. */
    QString Received()
    {
        // A missing file reads as an empty text, which lets a test show that the module was never
        // entered.
        QFile f(GetScanVerzeichnis(m_in.Benutzer) + QStringLiteral("received.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QString m_program;
    TAuswertungsEingaben m_in;
    std::unique_ptr<TObjSchaublatt> m_discs[3];
};

// Without an instantiation no TEST_P of this suite would run. One engine is listed, so each of
// them runs once.
INSTANTIATE_TEST_SUITE_P(Engines, DiscReaderBinding, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST(DiscReaderVersion, WordsReadAsFourParts)
{
    // Each 32-bit value holds two parts, high word first: 0x00030002 gives 3 and 2, and 249 gives
    // 0 and 249.
    EXPECT_EQ(VersionToStr(0x00030002U, 249U), QStringLiteral("3.2.0.249"));
    EXPECT_EQ(VersionToStr(0x00030002U, 0x00010000U), QStringLiteral("3.2.1.0"));
    // The words are read without sign, so 0xFFFF is 65535 and not -1.
    EXPECT_EQ(VersionToStr(0xFFFF0001U, 0x00020003U), QStringLiteral("65535.1.2.3"));
}

TEST(DiscReaderVersion, OlderModulesAndModulesWithoutVersionAreRefused)
{
    const struct
    {
        const char *module;
        bool accepted;
    } cases[] = {
        {"testdisc_3_2_0_248", false},      {"testdisc_3_2_0_249", true},
        {"testdisc_3_2_1_0", true},         {"testdisc_3_3_0_0", true},
        {"testdisc_no_fileversion", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        QLibrary library(modulePath(c.module));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        EXPECT_EQ(CheckDllVersion(library, 3, 2, 249, 0), c.accepted);
        library.unload();
    }
    // The same module is accepted above once it is loaded; here load() is not called, and the
    // check answers false instead of failing.
    QLibrary notLoaded(modulePath("testdisc_3_3_0_0"));
    EXPECT_FALSE(CheckDllVersion(notLoaded, 3, 2, 249, 0));
}

TEST(DiscReaderRecordsTest, DefaultsAndTextsAsTheModuleExpectsThem)
{
    DiscReaderRecords r;
    EXPECT_EQ(r.Options->PeakColour, 0x8000U);
    EXPECT_EQ(r.Options->SpeedLimit, 100);
    EXPECT_EQ(r.Options->MinRecognitionDifference, 12);
    EXPECT_EQ(r.Options->Resampler, 1);
    EXPECT_EQ(r.Options->UseSSE, 0);
    EXPECT_EQ(r.Options->UseSSE2, 0);
    // Looks at a disc record beyond the three a call uses here, so the text buffers must be set up
    // for the later records as well.
    EXPECT_EQ(r.Info->Discs[5].Text.Capacity, 1024);
    EXPECT_EQ(r.Info->Language.Capacity, 3);
    // A text longer than the capacity is cut and still terminated.
    EXPECT_FALSE(SetWideBufferText(r.Info->Language, QStringLiteral("deutsch")));
    // The capacity counts characters without the terminator: three of the seven letters remain,
    // and the false above reports the cut.
    EXPECT_EQ(WideBufferText(r.Info->Language), QStringLiteral("deu"));
    EXPECT_TRUE(SetWideBufferText(r.Info->CaptionSuffix, QStringLiteral("Plustek")));
    EXPECT_EQ(WideBufferText(r.Info->CaptionSuffix), QStringLiteral("Plustek"));
    EXPECT_THROW(ClearDiscResults(nullptr), std::invalid_argument);
    EXPECT_THROW(InitDiscOptions(nullptr), std::invalid_argument);
}

TEST_P(DiscReaderBinding, FolderAndModuleFailuresNameWhatIsWrong)
{
    // A folder of blanks counts as no folder. value(0) gives an empty text if no message came, so
    // the comparison fails instead of reading past the list.
    m_in.Param.Bibliotheksordner = QStringLiteral("  ");
    EXPECT_EQ(Run("two").Fehler.value(0).left(5), QStringLiteral("(193)"));

    // A folder below a plain file can never be made.
    QFile plain(m_dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    m_in.Param.Bibliotheksordner = plain.fileName() + QStringLiteral("/discreader");
    const QStringList f192 = Run("two").Fehler;
    ASSERT_EQ(f192.size(), 1);
    EXPECT_TRUE(f192[0].startsWith(QStringLiteral("(192)")));
    EXPECT_TRUE(f192[0].contains(plain.fileName()));

    // With a usable folder the call gets as far as the module, and none is installed yet. The two
    // folder messages above came although the module was missing then too, so the folder is
    // checked first.
    m_in.Param.Bibliotheksordner = m_dir.filePath(QStringLiteral("data/discreader"));
    const QStringList f191 = Run("two").Fehler;
    ASSERT_EQ(f191.size(), 1);
    EXPECT_EQ(f191[0], QStringLiteral("(191) DiscReader: \"%1\" nicht vorhanden !")
                           .arg(DiscReaderDatei(m_program)));

    // The file now exists, which gets past the 191 check, but it cannot be loaded as a library.
    QFile fake(DiscReaderDatei(m_program));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no library");
    fake.close();
    EXPECT_EQ(Run("two").Fehler, QStringList{QStringLiteral("(190) DiscReader: DLL konnte nicht "
                                                            "geladen werden !")});

    // Both modules load and are then turned away by their version. No earlier Run in this test
    // entered a module, so a text in Received could only come from these two.
    for (const char *old : {"testdisc_3_2_0_248", "testdisc_no_fileversion"}) {
        SCOPED_TRACE(old);
        Install(modulePath(old));
        EXPECT_EQ(Run("two").Fehler,
                  QStringList{QStringLiteral("(439) DiscReader: Discreader-DLL ist veraltet ! "
                                             "(Version >= 3.2.0.249 wird benötigt)")});
        EXPECT_EQ(Received(), QString()); // never called
    }

    // This module passes the version check and fails only when its entry point is looked up. The
    // text of that failure, with the full path, follows the fixed 189 prefix.
    Install(modulePath("testdisc_no_execute"));
    const TAuswertungsErgebnis r = Run("two");
    ASSERT_EQ(r.Fehler.size(), 1);
    EXPECT_EQ(r.Fehler[0],
              QStringLiteral("(189) DiscReader: Fehler beim Aufruf der DLL: External function "
                             "\"execute\" not found in \"%1\"")
                  .arg(DiscReaderDatei(m_program)));
    EXPECT_EQ(r.Empfangen, 0);
    // The missing template does not stop anything: the folder was made, nothing else.
    EXPECT_TRUE(QFileInfo(m_in.Param.Bibliotheksordner).isDir());
}

TEST_P(DiscReaderBinding, CancellingStillStoresTheOptionsAndTheOffsetSettings)
{
    Install(modulePath("testdisc_3_3_0_0"));
    // The module changes options and offset before it reports the cancel. The return value is 2
    // here and 1 in the run that hands discs back, and a cancel is not an error, so no message
    // appears.
    const TAuswertungsErgebnis r = Run("cancel");
    EXPECT_EQ(r.Rueckgabe, 2);
    EXPECT_TRUE(r.Fehler.isEmpty());
    EXPECT_EQ(r.Empfangen, 0);
    EXPECT_EQ(m_discs[0]->Status, 0);
    // Read back through a separate settings object, so the values checked come from what was
    // stored and not from m_in.
    tuEinstellungen settings(&m_connection);
    TRecParamDiscReader p;
    settings.GetParamDiscReader(1, p);
    EXPECT_EQ(p.Parameter[0], 77);
    EXPECT_EQ(p.Parameter[1], -5);
    EXPECT_EQ(p.Parameter[3], 9); // written back without the range check
    EXPECT_EQ(p.Schalter[5], 1);
    TRecSBEinstellungen sb;
    settings.GetSBEinstellungen(1, sb);
    EXPECT_TRUE(sb.OffsetAktiv);
    // Offset and period are fractions of a day, and the period 22:00 to 06:00 runs over midnight,
    // so its end is smaller than its begin. The tolerance of 1e-9 days is below a tenth of a
    // millisecond.
    EXPECT_NEAR(sb.Offset, H(1), 1e-9);
    EXPECT_NEAR(sb.OffsetVon, H(22), 1e-9);
    EXPECT_NEAR(sb.OffsetBis, H(6), 1e-9);
    // The resampler 9 is out of range: the next call keeps the default.
    Run("cancel");
    // The blank after the 1 belongs to the search text; without it a value such as 10 would match
    // as well.
    EXPECT_TRUE(Received().contains(QStringLiteral("resampler=1 ")));
}

TEST_P(DiscReaderBinding, TwoChosenDiscsAreHandedOverAndTwoReceived)
{
    Install(modulePath("testdisc_3_2_0_249"));
    m_in.Anzahl = 2;
    m_in.Param.Parameter = {5, 6, 0x10F, 7}; // resampler 7 is out of range
    m_in.Param.Scannername = QString(300, QLatin1Char('S'));
    // Only the first disc gets a plate in its header; the check further down finds it again in
    // that disc's activities.
    m_discs[0]->Header.Kennzeichen = QStringLiteral("B-X 1");
    const TAuswertungsErgebnis r = Run("two");
    EXPECT_TRUE(r.Fehler.isEmpty()) << r.Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Rueckgabe, 1);
    EXPECT_EQ(r.Empfangen, 2);

    const QString got = Received();
    // Three records are always described to the module in this call, though two discs are chosen;
    // the inuse mark tells them apart.
    EXPECT_TRUE(got.contains(QStringLiteral("count=3 mode=0 r300=300 readfile=0 maxspeed=0")));
    EXPECT_TRUE(got.contains(QStringLiteral("disc1 inuse=1 date=%1.000000 limitend=0.999999988 "
                                            "row=105 textcap=1024")
                                 .arg(int(EncodeDateTime(2024, 3, 4)))));
    EXPECT_TRUE(got.contains(QStringLiteral("disc3 inuse=0 date=0.000000")));
    EXPECT_TRUE(got.contains(QStringLiteral("librarydir=") + m_in.Param.Bibliotheksordner));
    EXPECT_TRUE(
        got.contains(QStringLiteral("workdir=") + GetScanVerzeichnis(QStringLiteral("ANNA"))));
    EXPECT_TRUE(got.contains(QStringLiteral("caller=DRO|VANA: 1.0")));
    // The line break directly after 256 letters proves the cut: an uncut suffix of 300 would go on
    // with another S.
    EXPECT_TRUE(got.contains(QStringLiteral("suffix=") + QString(256, QLatin1Char('S')) +
                             QLatin1Char('\n')));
    // Contrast and brightness are the first two parameters as given. The third, 0x10F or 271,
    // arrives as 15, which is its low byte 0x0F. The resampler 7 is replaced by the default 1.
    EXPECT_TRUE(got.contains(QStringLiteral("options contrast=5 brightness=6 mindiff=15 "
                                            "resampler=1 auto=1 noise=0 more=0 sharpen=0 high=1 "
                                            "plot=1 progress=1 minduration=1 24bit=0 sse=0 "
                                            "sse2=0 peak=00008000 limit=100")))
        << got.toStdString();
    EXPECT_TRUE(got.contains(QStringLiteral("offset visible=1")));

    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n + 1);
        const TObjSchaublatt &d = *m_discs[n];
        const double tag = m_in.Datum[std::size_t(n)];
        EXPECT_EQ(d.Status, 1);
        EXPECT_DOUBLE_EQ(d.Header.Datum, tag);
        // Four activities handed back, the one without length not taken; its km still count.
        ASSERT_EQ(d.GetTaetigkeiten().size(), 3u);
        // 120 of these 125 km lie on the driving activity checked below.
        EXPECT_EQ(d.Header.AusgewKM, 125);
        // The times are relative to each disc's own date, so the second disc's 06:00 lies a day
        // after the first's.
        EXPECT_NEAR(d.Header.Beginn, tag + H(6), 1e-9);
        EXPECT_NEAR(d.Header.Ende, tag + H(10), 1e-9);
        // The map is walked in key order and each check moves the iterator one entry on, so these
        // checks depend on their order.
        auto it = d.GetTaetigkeiten().begin();
        EXPECT_EQ(it->second->Rec.Typ, 3); // LZ: driving
        EXPECT_EQ(it->second->Rec.GefKM, 120);
        EXPECT_EQ((++it)->second->Rec.Typ, 0); // PA: rest
        EXPECT_EQ((++it)->second->Rec.Typ, 2); // SO: other work
    }
    EXPECT_EQ(m_discs[0]->GetTaetigkeiten().begin()->second->Rec.Kennzeichen,
              QStringLiteral("B-X 1"));
    EXPECT_EQ(m_discs[2]->Status, 0);
    EXPECT_TRUE(m_discs[2]->GetTaetigkeiten().empty());
}

TEST_P(DiscReaderBinding, ANightOffsetMovesWhatBeginsOrEndsInItsPeriod)
{
    Install(modulePath("testdisc_3_2_0_249"));
    const TAuswertungsErgebnis r = Run("offset");
    ASSERT_EQ(r.Empfangen, 1);
    const double tag = m_in.Datum[0];
    TRecCalibrateInfo info{};
    info.OffsetActive = 1;
    info.OffsetTime = H(1);
    info.OffsetFrom = H(22);
    info.OffsetTo = H(6);
    // The module left no offset in the records here; hand the buffer over again with one.
    TRecDiscResults results{};
    TRecDiscResultBuffer buffer{};
    // The results hold only a pointer to the buffer, so the buffer has to outlive both AddSBDaten
    // calls below.
    results.Buffers[0] = &buffer;
    results.DiscCount = 1;
    buffer.Evaluated = 1;
    // Begin and end in hours after midnight, deliberately not sorted; 29 to 29.5 is 05:00 to 05:30
    // of the next day.
    const double times[][2] = {{23, 23.5}, {12, 13}, {29, 29.5}, {21, 22}};
    for (const auto &t : times) {
        TRecDiscActivity &a = buffer.Activities[buffer.ActivityCount++];
        a.Code = 1;
        a.Begin = tag + H(t[0]);
        a.End = tag + H(t[1]);
    }
    TObjSchaublatt disc(1);
    ASSERT_EQ(AddSBDaten(1, results, info, tag, QStringLiteral("ANNA"), disc),
              THandBack::Ausgewertet);
    // Begins are compared in whole minutes after midnight, rounded because 1/24 has no exact
    // binary value. With one hour of offset 21:00 becomes 22 * 60 = 1320, and the list comes out
    // sorted by time.
    std::vector<double> begins;
    for (const auto &[k, t] : disc.GetTaetigkeiten())
        begins.push_back(std::round((t->Rec.Beginn - tag) * 24 * 60));
    // 12:00 stays; 21:00-22:00 ends on the period's begin and moves; 23:00 and 05:00 move.
    EXPECT_EQ(begins, (std::vector<double>{12 * 60, 22 * 60, 24 * 60, 30 * 60}));

    info.OffsetTime = 0; // active without an offset: everything as handed back
    TObjSchaublatt same(1);
    AddSBDaten(1, results, info, tag, QStringLiteral("ANNA"), same);
    EXPECT_NEAR(same.GetTaetigkeiten().begin()->second->Rec.Beginn, tag + H(12), 1e-9);
}

TEST_P(DiscReaderBinding, BadBuffersAndModuleFailuresReceiveNothing)
{
    Install(modulePath("testdisc_3_2_0_249"));
    m_in.Anzahl = 2;
    // Both scripts are reported for disc 1, yet disc 2 receives nothing either: one bad buffer
    // costs the whole hand-back. The disc objects must stay untouched here, as the later runs of
    // this test use them again.
    for (const char *script : {"count", "nan"}) {
        SCOPED_TRACE(script);
        const TAuswertungsErgebnis r = Run(script);
        ASSERT_EQ(r.Fehler.size(), 1);
        EXPECT_TRUE(r.Fehler[0].startsWith(QStringLiteral("(189) DiscReader: Fehler beim "
                                                          "Aufruf der DLL: Schaublatt 1")));
        EXPECT_EQ(r.Empfangen, 0);
        for (const auto &d : m_discs) {
            EXPECT_EQ(d->Status, 0);
            EXPECT_TRUE(d->GetTaetigkeiten().empty());
        }
    }
    // A failure raised by the module itself gets the same 189 prefix, followed by the module's own
    // text.
    const TAuswertungsErgebnis f = Run("fail");
    EXPECT_EQ(f.Fehler, QStringList{QStringLiteral("(189) DiscReader: Fehler beim Aufruf der DLL: "
                                                   "The evaluation window is not available")});

    // Buffers handed back without the evaluated mark never become "ausgewertet".
    const TAuswertungsErgebnis u = Run("unevaluated");
    EXPECT_TRUE(u.Fehler.isEmpty());
    EXPECT_EQ(u.Empfangen, 0);
    // An unevaluated disc is marked, not reported as an error. The third disc was not chosen and
    // therefore gets no mark.
    EXPECT_TRUE(u.NichtAusgewertet[0] && u.NichtAusgewertet[1] && !u.NichtAusgewertet[2]);
    EXPECT_EQ(m_discs[0]->Status, 0);
}
