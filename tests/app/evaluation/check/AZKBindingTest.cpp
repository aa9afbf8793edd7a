// The binding of an outside check library, with the stand-in libraries built beside the tests.
#include "AZKTimeline.h"
#include "TestSupport.h"
#include "un_azk.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace azktest;

namespace {

/** A copy of a library in a fresh folder that only the administrator may write. */
class TrustedCopy
{
public:
    // The copy gets a fixed name whatever the source is called, which is why a later test can
    // expect "librestcheck.so" as the module text. The extra bits can only widen the permissions,
    // not narrow them.
    explicit TrustedCopy(const QString &source, QFile::Permissions extra = {})
    {
        m_path = m_dir.filePath(QStringLiteral("librestcheck.so"));
        QFile::copy(source, m_path);
        // Replaces the whole mode, so the permissions in the build folder have no influence:
        // rwxr-xr-x, plus the extra bits. With WriteOther the file becomes writable for others
        // while its folder stays closed.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther | extra);
    }
    QString Path() const { return m_path; }
    QString Dir() const { return m_dir.path(); }

private:
    // Removes the folder and the library in it when the object is destroyed, so a path taken from
    // Path() or Dir() is useful only while its TrustedCopy lives.
    QTemporaryDir m_dir;
    QString m_path;
};

// The effective user decides who owns newly created files, so the copies belong to the
// administrator only when this is true.
bool IsAdministrator()
{
    return ::geteuid() == 0;
}

} // namespace

TEST(TObjAZK, DateRecords)
{
    const TRecDLLDatum d = TObjAZK::DateTimeToDLLDate(EncodeDateTime(2009, 3, 5, 14, 7, 9));
    unsigned char bytes[8];
    std::memcpy(bytes, &d, 8);
    // The year comes first with its low byte leading: 2009 is 0x07D9, hence D9 07. Then one byte
    // each for month 3, day 5, hour 14 (0x0E), minute 7 and second 9. The eighth byte is copied
    // but left out of the comparison.
    const unsigned char expected[7] = {0xD9, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 7));
    EXPECT_DOUBLE_EQ(TObjAZK::DLLDateToDateTime(d), EncodeDateTime(2009, 3, 5, 14, 7, 9));
    TRecDLLDatum bad{};
    bad.Jahr = 2009;
    bad.Monat = 13;
    bad.Tag = 1;
    // Month 13 yields the date value 0 instead of an exception, so a caller has to treat 0 as "no
    // date".
    EXPECT_EQ(TObjAZK::DLLDateToDateTime(bad), 0);
}

TEST(TObjAZK, LoadsOnlyFromAnAdministratorsFolder)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "the library must belong to the administrator";
    const struct
    {
        const char *why;
        // Takes the caller's pointer by reference so that a copy made inside the lambda outlives
        // it. Were the copy local to the lambda, its folder would be gone before Bind() ran.
        std::function<QString(std::unique_ptr<TrustedCopy> &)> path;
        bool binds;
    } cases[] = {
        {"a trusted copy",
         [](auto &c) {
             c = std::make_unique<TrustedCopy>(
                 TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)));
             return c->Path();
         },
         true},
        {"no path configured", [](auto &) { return QString(); }, false},
        {"a relative path", [](auto &) { return QStringLiteral("librestcheck.so"); }, false},
        {"a missing file",
         [](auto &c) {
             // The copy is made only for its folder, which is acceptable here; the absent file is
             // then the one reason for the refusal.
             c = std::make_unique<TrustedCopy>(
                 TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)));
             return c->Dir() + QStringLiteral("/missing.so");
         },
         false},
        {"a file others may write",
         [](auto &c) {
             c = std::make_unique<TrustedCopy>(
                 TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)), QFile::WriteOther);
             return c->Path();
         },
         false},
        {"a folder others may write",
         [](auto &c) {
             c = std::make_unique<TrustedCopy>(
                 TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)));
             // Opens the folder only and leaves the file's own mode alone. Qt keeps one hex digit
             // each for owner, user, group and other, so 0x7777 grants read, write and execute to
             // all four.
             QFile::setPermissions(c->Dir(), QFile::Permissions(0x7777));
             return c->Path();
         },
         false},
        {"a library without one of the functions",
         [](auto &c) {
             c = std::make_unique<TrustedCopy>(
                 TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK_INCOMPLETE)));
             return c->Path();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Declared before azk and therefore destroyed after it, so the library file exists for as
        // long as the binding object does.
        std::unique_ptr<TrustedCopy> copy;
        TObjAZK azk;
        azk.SetBibliothekPfad(c.path(copy));
        // The return value, the bound state and the error text have to agree: the text is empty
        // exactly when the binding succeeded. Unbind() follows in the failed cases too, so it is
        // also called with nothing bound.
        EXPECT_EQ(azk.Bind(), c.binds);
        EXPECT_EQ(azk.IstGebunden(), c.binds);
        EXPECT_EQ(azk.Fehlertext().isEmpty(), c.binds) << qPrintable(azk.Fehlertext());
        azk.Unbind();
    }
}

TEST(TObjAZK, TheLibraryChecksAndItsViolationsBecomeResults)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "the library must belong to the administrator";
    TrustedCopy copy(TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)));
    const TDateTime monday = EncodeDateTime(2024, 3, 4, 6, 0);
    Timeline a(monday, QStringLiteral("D1000000000001"), QStringLiteral("Muster"),
               QStringLiteral("Max"));
    a.Drive(300, 1).Rest(45).Drive(120);
    Timeline b(monday, QStringLiteral("D2000000000002"), QStringLiteral("Beispiel"),
               QStringLiteral("Erika"));
    b.Add(10, 60); // no activity: this driver is not handed over
    TEreignisListe list = a.List();
    for (auto *e : b.List())
        list.push_back(e);
    // The settings hold only a pointer to these rows, so they have to stay alive until the run has
    // ended.
    const auto rows = RuleSet("0050", 2, 1);

    TAZKLaufEinstellungen e;
    e.UANrTag = QStringLiteral("0050");
    e.UANrWoche = QStringLiteral("0050");
    e.Parameter = &rows;
    // Two rule sets are passed, and the echo record below returns this number as its Istwert of 2.
    e.Prueftypen = {QStringLiteral("0050;EG Standard 561/2006;2;1;0"),
                    QStringLiteral("0080;AETR Standard;1;0;0")};
    e.BibliothekPfad = copy.Path();
    int infringements = 0;
    // Overwrites instead of adding, so after the run the variable holds the count from the last
    // progress call.
    e.Progress = [&infringements](TProgressDaten &p) { infringements = p.AnzVerstoesse; };
    TErgebnisListe results;
    const TAZKLaufErgebnis lauf = runAzkCheck(list, e, results);
    ASSERT_TRUE(lauf.Ok) << qPrintable(lauf.Fehler);
    EXPECT_EQ(lauf.Modul, TAZKModul::Bibliothek);
    EXPECT_EQ(lauf.ModulText, QStringLiteral("librestcheck.so"));
    // The list holds blocks of two drivers, but only the one with activity is counted.
    EXPECT_EQ(lauf.Fahrer, 1);
    EXPECT_EQ(infringements, 1); // the record of kind 2 is listed but counts no infringement

    ASSERT_EQ(results.Count(), 3);
    const auto w0 = GetAZKErgebnisWerte(results.At(0));
    EXPECT_EQ(w0.Code, 1112);
    EXPECT_EQ(w0.Art, 1);
    // Values are fractions of a day: 300 minutes are 300 / 1440. Rounding after the multiplication
    // removes the floating-point remainder before the comparison.
    EXPECT_DOUBLE_EQ(std::round(w0.Istwert * 1440), 300);
    EXPECT_DOUBLE_EQ(std::round(w0.Grenzwert * 1440), 270);
    EXPECT_EQ(results.At(0).Team, 1);
    EXPECT_DOUBLE_EQ(results.At(0).Beginn, monday);
    EXPECT_EQ(results.At(0).Nachname, QStringLiteral("Muster"));
    EXPECT_EQ(results.Text(0), QStringLiteral("Muster;Max;1"));
    const auto w1 = GetAZKErgebnisWerte(results.At(1));
    EXPECT_EQ(w1.Code, 3);
    EXPECT_DOUBLE_EQ(std::round(w1.Istwert * 1440), 420);
    EXPECT_DOUBLE_EQ(std::round(w1.Grenzwert * 1440), 540);
    // The echo: both rule sets and every parameter row reached the library, with tolerance.
    const auto w2 = GetAZKErgebnisWerte(results.At(2));
    EXPECT_EQ(w2.Code, 9999);
    EXPECT_EQ(w2.Art, 2);
    EXPECT_EQ(w2.Istwert, 2);
    EXPECT_EQ(w2.Grenzwert, double(rows.size()));
    EXPECT_EQ(w2.Qualifier, 0);
    // The first block handed over is the rest from Monday 00:00.
    EXPECT_DOUBLE_EQ(results.At(2).Beginn, EncodeDateTime(2024, 3, 4));
}

// Needs no administrator: the first run uses no outside library, and the others are expected to
// fail.
TEST(TObjAZK, ARunSaysWhichEngineCheckedAndFailsOnABadLibrary)
{
    Timeline t(EncodeDateTime(2024, 3, 4, 6, 0));
    t.Drive(300).Rest(45);
    const auto rows = RuleSet("0050", 2, 1);
    TAZKLaufEinstellungen e;
    e.UANrTag = e.UANrWoche = QStringLiteral("0050");
    e.Parameter = &rows;

    // BibliothekPfad is still empty here, and that selects the built-in engine.
    TErgebnisListe builtIn;
    const auto a = runAzkCheck(t.List(), e, builtIn);
    EXPECT_TRUE(a.Ok);
    EXPECT_EQ(a.Modul, TAZKModul::Eingebaut);
    EXPECT_FALSE(a.ModulText.isEmpty());
    EXPECT_GT(builtIn.Count(), 0);

    QTemporaryDir dir;
    // Carries the same file name as the good copies, so the name alone cannot explain the result.
    const QString junk = dir.filePath(QStringLiteral("librestcheck.so"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    for (const QString &path :
         {junk, QStringLiteral("relative.so"),
          TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK_INCOMPLETE))}) {
        SCOPED_TRACE(path.toStdString());
        e.BibliothekPfad = path;
        TErgebnisListe results;
        const auto r = runAzkCheck(t.List(), e, results);
        EXPECT_FALSE(r.Ok);
        // A failed load still reports the library as the engine and leaves the results empty. The
        // run does not fall back to the built-in check, which would find something in this same
        // timeline, as the first run shows.
        EXPECT_EQ(r.Modul, TAZKModul::Bibliothek);
        EXPECT_FALSE(r.Fehler.isEmpty());
        EXPECT_EQ(results.Count(), 0);
    }
}

// Drives TObjAZK directly instead of through runAzkCheck, so the test itself does the binding, the
// setup and the unbinding.
TEST(TObjAZK, SortModesKeyTheResults)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "the library must belong to the administrator";
    TrustedCopy copy(TestSupport::BinaryPath(QStringLiteral(FAKE_RESTCHECK)));
    const auto rows = RuleSet("0050", 2, 1);
    std::vector<TRecUniEreignis> blocks(1);
    blocks[0].Typ = Drive;
    blocks[0].Beginn = EncodeDateTime(2024, 3, 4, 6, 0);
    blocks[0].Ende = blocks[0].Beginn + H(1);
    const struct
    {
        int mode;
        int count;
        QString firstKey;
    } cases[] = {{0, 2, QStringLiteral("Muster;Max;1")},
                 {1, 2, QStringLiteral("D1000000000001;1")},
                 {2, 0, QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // A new object and a new result list for each mode, so the running number at the end of
        // the key starts at 1 every time.
        TObjAZK azk;
        azk.SetBibliothekPfad(copy.Path());
        ASSERT_TRUE(azk.Bind());
        TErgebnisListe results;
        // The result list, parameter rows and blocks are handed over as pointers and have to
        // outlive Check(). All of them are set before that call.
        azk.SetErgebnisListe(&results);
        azk.SetParameterListe(&rows);
        azk.SetUANrTag(QStringLiteral("0050"));
        azk.SetSortierung(c.mode);
        azk.SetFahrer(QStringLiteral("Muster"), QStringLiteral("Max"), 0,
                      QStringLiteral("D1000000000001"), QString());
        azk.SetEreignisse(&blocks);
        azk.Check();
        EXPECT_EQ(results.Count(), c.count);
        // Mode 2 produces no results, so there is no first key to read.
        if (c.count) {
            EXPECT_EQ(results.Text(0), c.firstKey);
        }
        azk.Unbind();
    }
}
