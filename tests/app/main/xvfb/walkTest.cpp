// The second half of the main program, through the real "drovana" executable on a real X
// server with a window manager, as a user on a desktop: a fresh folder, the card and the
// vehicle-unit file archived, then the parts of the walk, driven by the user library loaded
// into the program (driver/walk.cpp). The pictures of the windows stay in build/walk-*/.
#include "FileModeProbe.h"
#include "ProgramRun.h"
#include "XServer.h"

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace E2eRun;

namespace {

/** One walk: the desktop, the fresh folder, the downloads and the program's run. */
struct WalkRun
{
    /** Walks the parts named (driver/walk.cpp) in a fresh folder; the pictures go to `out`. */
    void Run(const QString &outName, const QString &parts, int seconds,
             const QStringList &skipEntries = {})
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            if (TestSupport::InCi())
                FAIL() << "Xvfb or openbox is not installed";
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        }
        ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
        ASSERT_FALSE(x.WindowManagerMissing) << "the window manager did not start";
        out = OutputFolder(outName);
        ASSERT_TRUE(out.exists());
        ASSERT_TRUE(downloads.Made);
        ASSERT_TRUE(WriteTrack());
        const QString plan = out.filePath(QStringLiteral("plan.txt"));
        const QStringList lines = {
            QStringLiteral("road=walk"),
            QStringLiteral("parts=") + parts,
            QStringLiteral("out=") + out.path(),
            QStringLiteral("card=") + downloads.Card,
            QStringLiteral("vu=") + downloads.Vu,
            QStringLiteral("password=") + Password,
            QStringLiteral("database=") + fresh.File(QStringLiteral("drovana.sqlite")),
            QStringLiteral("backupDir=") + fresh.File(QStringLiteral("backup")),
            QStringLiteral("gps=") + gps.fileName(),
            QStringLiteral("cardMonth=09.2025"),
            QStringLiteral("weekFrom=11.08.2025"),
            QStringLiteral("weekTo=17.08.2025"),
            QStringLiteral("dayFrom=11.08.2025"),
            QStringLiteral("dayTo=15.08.2025"),
            QStringLiteral("skipEntries=") + skipEntries.join(QLatin1Char(',')),
        };
        ASSERT_TRUE(Write(plan, lines.join(QLatin1Char('\n')).toUtf8() + '\n'));
        // Every folder the program may write into, watched by the probe of modes: the user's
        // own folders of this run, the fresh folder, the downloads and the program's folder.
        const QDir programFolder =
            QFileInfo(TestSupport::BinaryPath(QStringLiteral(MAIN_PROGRAM))).dir();
        probe = std::make_unique<FileModeProbe::Probe>(own.Paths()
                                                       << fresh.Dir.path() << downloads.Dir.path()
                                                       << programFolder.absolutePath());
        program = std::make_unique<Program>(
            x.Display, out, fresh.Ini, plan, TestSupport::BinaryPath(QStringLiteral(MAIN_PROGRAM)),
            TestSupport::BinaryPath(QStringLiteral(MAIN_XVFB_DRIVER)), &own);
        ASSERT_TRUE(program->Started);
        const bool ended = program->WaitForEnd(seconds * 1000);
        report = std::make_unique<Report>(program->Read());
        ASSERT_TRUE(ended) << "the program did not end:\n" << report->All().toStdString();
        for (const QString &l : report->With(QStringLiteral("FAIL ")))
            ADD_FAILURE() << l.toStdString();
        EXPECT_TRUE(report->Lines.contains(QStringLiteral("QUIT"))) << report->All().toStdString();
        EXPECT_EQ(program->ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->ExitCode(), 0);
    }

    /**
     * A GPS logger's file in the NMEA format: a drive of twenty fixes, ten seconds apart, on
     * 11 August 2025 from 06:00:00 UTC, northward from 53°33.000' N 9°59.000' E. Each sentence
     * carries its checksum, the exclusive or of the characters between "$" and "*".
     */
    bool WriteTrack()
    {
        if (!gps.open())
            return false;
        QByteArray text;
        for (int i = 0; i < 20; ++i) {
            const QByteArray body =
                QStringLiteral("GPRMC,06%1%2.00,A,5333.%3,N,00959.000,E,021.6,000.0,110825,,,A")
                    .arg(i * 10 / 60, 2, 10, QLatin1Char('0'))
                    .arg(i * 10 % 60, 2, 10, QLatin1Char('0'))
                    .arg(i * 100, 3, 10, QLatin1Char('0'))
                    .toLatin1();
            char sum = 0;
            for (const char c : body)
                sum = char(sum ^ c);
            text += '$' + body + '*' +
                    QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
        }
        return gps.write(text) == text.size() && gps.flush();
    }

    /** The trace holds no script error, no warning of a layout that does not fit, no password. */
    void CheckTrace() const
    {
        const QString trace = QString::fromUtf8(program->Trace());
        const QString oneTime = report->Fact(QStringLiteral("onetime"));
        ASSERT_FALSE(oneTime.isEmpty()) << "no one-time password shown";
        for (const QString &secret : {oneTime, Password, Password.toLower()}) {
            SCOPED_TRACE(secret.toStdString());
            EXPECT_FALSE(trace.contains(secret));
        }
        // Qt's own warnings of a layout that cannot be laid out as asked, and the web view's
        // script errors.
        const QRegularExpression bad(
            QStringLiteral("ReferenceError|Uncaught|QLayout|QBoxLayout|QGridLayout|QFormLayout|"
                           "QWidget::setMinimumSize|QWidget::setMaximumSize|Negative size"));
        for (const QString &line : trace.split(QLatin1Char('\n')))
            EXPECT_FALSE(line.contains(bad)) << line.toStdString();
    }

    /**
     * Every file and folder the program made, with its mode (kept in files.txt): none that
     * holds downloads, database rows or secrets is open to another local user.
     */
    void CheckFileModes() const
    {
        for (const QString &line :
             ExposedFiles(*probe,
                          {QStringLiteral("TEST_SURNAME"), QStringLiteral("5104JNL"),
                           QStringLiteral("WALKFAHRER")},
                          {Password, report->Fact(QStringLiteral("onetime"))}, out))
            ADD_FAILURE() << line.toStdString();
    }

    /** Every picture the walk took shows a window. */
    void CheckPictures() const
    {
        for (const QString &shot : report->With(QStringLiteral("SHOT "))) {
            const QString name = shot.section(QLatin1Char(' '), 0, 0);
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(ShowsAWindow(out.filePath(name + QStringLiteral(".png"))));
        }
    }

    const QString Password = QStringLiteral("TACHOSCHEIBE#7");
    XServer x{XServer::Desktop::WithWindowManager};
    UserFolders own;
    FreshFolder fresh;
    Downloads downloads;
    std::unique_ptr<FileModeProbe::Probe> probe;
    QTemporaryFile gps{QDir::tempPath() + QStringLiteral("/walk-XXXXXX.nmea")};
    QDir out;
    std::unique_ptr<Program> program;
    std::unique_ptr<Report> report;
};

/** A place on a picture as the walk reports it, "x,y wxh"; empty when there is none. */
QRect Place(const QString &text)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(-?\\d+),(-?\\d+) (\\d+)x(\\d+)$")).match(text);
    return m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                m.captured(4).toInt())
                        : QRect();
}

/**
 * The most pixels of strong colour in one column of a picture's area: a drawn route (a map page
 * without its tiles is grey, its markers and buttons dark or grey).
 */
int ColouredColumn(const QString &png, const QRect &area)
{
    const QImage picture(png);
    const QRect in = area.intersected(picture.rect());
    int most = 0;
    for (int x = in.left(); x <= in.right(); ++x) {
        int n = 0;
        for (int y = in.top(); y <= in.bottom(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.hsvSaturation() >= 120 && c.value() >= 100)
                ++n;
        }
        most = std::max(most, n);
    }
    return most;
}

} // namespace

/**
 * Entries and checks of the walk that wait for a mend on its way: the library leaves such an
 * entry out, and such a check is not made. Each names the fault it waits for; it goes when the
 * mend has landed and the walk passes with it.
 */
const QStringList AwaitingEntries = {};
const QStringList AwaitingChecks = {};

bool Checks(const char *check)
{
    return !AwaitingChecks.contains(QString::fromLatin1(check));
}

/**
 * Every entry of every menu of the main window, opened once from its menu as a user would: the
 * window it opens stands wholly on the 1280×800 screen at its default size with its texts uncut,
 * and closes again, and the program goes on until the user ends it.
 */
TEST(MainProgramOnDesktop, EveryMenuEntryOpensOnScreenAndCloses)
{
    WalkRun walk;
    walk.Run(QStringLiteral("walk-menus"), QStringLiteral("menus"), 560, AwaitingEntries);
    if (HasFatalFailure() || IsSkipped())
        return;
    const Report &report = *walk.report;
    ASSERT_TRUE(report.Lines.contains(QStringLiteral("WALKED"))) << report.All().toStdString();
    // Each entry was tried: it opened a window that closed again, or showed none.
    const int entries = report.Fact(QStringLiteral("menus.entries")).toInt();
    const QStringList tried = report.With(QStringLiteral("ENTRY ")) +
                              report.With(QStringLiteral("UNAVAILABLE ")) +
                              report.With(QStringLiteral("SKIPPED "));
    EXPECT_EQ(tried.size(), entries);
    for (const QString &l : report.With(QStringLiteral("ENTRY "))) {
        const QString id = l.section(QLatin1Char(' '), 0, 0);
        const QString name = l.section(QLatin1Char(' '), 1, 1);
        const QString done = QStringLiteral("%1 %2").arg(id, name);
        EXPECT_TRUE(std::any_of(report.Lines.begin(), report.Lines.end(),
                                [&done](const QString &line) {
                                    return line.startsWith(QStringLiteral("CLOSED ") + done) ||
                                           line.startsWith(QStringLiteral("NOWINDOW ") + done);
                                }))
            << l.toStdString();
    }
    for (const char *fault : {"NOTCLOSED ", "LEFTOPEN "})
        for (const QString &l : report.With(QString::fromLatin1(fault)))
            ADD_FAILURE() << fault << l.toStdString();
    if (Checks("offscreen"))
        for (const QString &l : report.With(QStringLiteral("OFFSCREEN ")))
            ADD_FAILURE() << "off the screen: " << l.toStdString();
    if (Checks("cut"))
        for (const QString &l : report.With(QStringLiteral("CUT ")))
            ADD_FAILURE() << "cut: " << l.toStdString();
    walk.CheckTrace();
    walk.CheckPictures();
}

// The parts of the second half that wait for a mend on their way (driver/walk.cpp leaves them
// out); each names the fault it waits for.
const QStringList AwaitingParts = {};

/** The parts walked: those of the second half that wait for nothing. */
QString WalkedParts()
{
    QStringList parts;
    for (const char *p : {"backup", "masterdata", "gps", "protocols"})
        if (!AwaitingParts.contains(QString::fromLatin1(p)))
            parts << QString::fromLatin1(p);
    return parts.join(QLatin1Char(','));
}

bool Walked(const char *part)
{
    return !AwaitingParts.contains(QString::fromLatin1(part));
}

/**
 * The second half of the program as a user walks it after the main road: a backup made and
 * restored, the user logged in again and an archived file loaded; a record of each kind of
 * master data created from its window, saved and found again; the protocols of the card's days
 * printed to PDF files.
 */
TEST(MainProgramOnDesktop, SecondHalf)
{
    WalkRun walk;
    walk.Run(QStringLiteral("walk-second-half"), WalkedParts(), 400);
    if (HasFatalFailure() || IsSkipped())
        return;
    const Report &report = *walk.report;

    // The backup made, restored at once, the user logged in again on the restored database, and
    // the card's download of 12 September loaded from the archive overview: the archive still
    // holds the very bytes the user downloaded, and the database, the archive and the backup
    // are their owner's alone.
    if (Walked("backup")) {
        const QString zip = report.Fact(QStringLiteral("backup.zip"));
        ASSERT_FALSE(zip.isEmpty()) << report.All().toStdString();
        const auto mode = [](const QString &path) {
            return QFileInfo(path).permissions() &
                   (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        };
        const QFileDevice::Permissions file = QFileDevice::ReadUser | QFileDevice::WriteUser;
        const QFileDevice::Permissions folder = file | QFileDevice::ExeUser;
        EXPECT_EQ(mode(zip), file) << zip.toStdString();
        EXPECT_EQ(mode(QFileInfo(zip).path()), folder);
        const QString database = walk.fresh.File(QStringLiteral("drovana.sqlite"));
        EXPECT_EQ(mode(database), file);
        for (const QString &m : report.With(QStringLiteral("MESSAGE "))) {
            SCOPED_TRACE(m.toStdString());
            for (const char *code : {"(068)", "(044)", "(038)", "(039)", "(403)"})
                EXPECT_FALSE(m.startsWith(QLatin1String(code)));
        }
        EXPECT_TRUE(
            report.Fact(QStringLiteral("relogin.title")).startsWith(QLatin1String("DRO|VANA")));
        EXPECT_FALSE(report.Fact(QStringLiteral("archived.window")).isEmpty())
            << report.All().toStdString();
        // The archived card file, wherever the tenant's archive keeps it, under its folders.
        QStringList archived;
        QDirIterator it(walk.fresh.Dir.path(), {QStringLiteral("C_20250912_1130*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            archived << it.next();
        archived.removeAll(walk.downloads.Card);
        ASSERT_FALSE(archived.isEmpty()) << "the archived card file is gone";
        for (const QString &path : std::as_const(archived)) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(Hash(path), walk.downloads.CardHash);
            EXPECT_EQ(mode(path), file);
            for (QDir d = QFileInfo(path).dir();
                 d.path().startsWith(walk.fresh.Dir.path()) && d.path() != walk.fresh.Dir.path();
                 d.cdUp())
                EXPECT_EQ(mode(d.path()), folder) << d.path().toStdString();
        }
    }

    // The GPS file read in the GPS window, its route drawn on the window's map and saved: the
    // window shows the file's first and last fix, and the map page, empty before, shows the
    // track, a line northward: one column of the map holds a long run of its colour (a script
    // error of the map page would stand in the trace, checked below).
    if (Walked("gps")) {
        const QString start = report.Fact(QStringLiteral("gps.start"));
        EXPECT_EQ(start, QStringLiteral("11.08.2025 06:00")) << report.All().toStdString();
        EXPECT_EQ(report.Fact(QStringLiteral("gps.end")), QStringLiteral("11.08.2025 06:03"));
        const QRect before = Place(report.Fact(QStringLiteral("gps.map.before")));
        const QRect map = Place(report.Fact(QStringLiteral("gps.map")));
        EXPECT_FALSE(before.isEmpty()) << report.All().toStdString();
        EXPECT_FALSE(map.isEmpty()) << report.All().toStdString();
        EXPECT_LT(ColouredColumn(walk.out.filePath(QStringLiteral("20-gps-import.png")), before),
                  20);
        EXPECT_GT(ColouredColumn(walk.out.filePath(QStringLiteral("21-gps-route.png")), map), 150);
        EXPECT_TRUE(report.Lines.contains(QStringLiteral("GPS saved")));
    }

    // Each master-data window of the menu "Stammdaten", opened from its entry: a new record
    // with a name of its own, saved, and found again by that name in the window's list.
    if (Walked("masterdata")) {
        const QStringList found = report.With(QStringLiteral("FOUND "));
        for (const char *entry :
             {"mmKartenFahrer WALKFAHRER", "mmKartenWerkstatt WALKWERKSTATT",
              "mmKartenUnternehmen WALKUNTERNEHMEN", "Fahrzeuge1 WALKFZ", "mmGeraete WALKGERAET",
              "mmZuweisungen WALKZUWEISUNG", "mmEinstellungenStatusKfzBez WALKSTATUS",
              "acAdressbuch WALKADRESSE", "mmWhitelistKarten WALKKARTE",
              "mmWhitelistFahrzeuge WALKWLFZ"})
            EXPECT_TRUE(found.contains(QString::fromLatin1(entry))) << entry;
    }

    // The week and the day protocol of 11 to 17 August 2025, read back from their PDF files:
    // the driver's name and card number (EF Identification of the card), the user who printed
    // them, the program's version, and each day's first begin and last end with the card
    // inserted (EF Driver_Activity_Data, read by hand, UTC; the card was withdrawn before and
    // after, and on the 16th and 17th).
    if (Walked("protocols")) {
        const struct
        {
            const char *date, *begin, *end;
        } days[] = {{"11.08.2025", "04:04", "12:27"},
                    {"12.08.2025", "04:01", "12:13"},
                    {"13.08.2025", "04:05", "14:37"},
                    {"14.08.2025", "04:00", "13:56"},
                    {"15.08.2025", "04:01", "12:47"}};
        for (const char *protocol : {"week.pdf", "day.pdf"}) {
            SCOPED_TRACE(protocol);
            const QString text = PdfText(report.Fact(QString::fromLatin1(protocol)));
            ASSERT_FALSE(text.isEmpty());
            EXPECT_TRUE(text.contains(QLatin1String("TEST_SURNAME"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String("TEST_FIRSTNAME"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String("DRIVER00000001"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Benutzer:\\s*ADMIN"))))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Anwender:\\s*\\(\\)"))))
                << text.toStdString();
            EXPECT_TRUE(text.contains(
                QStringLiteral("Version: Programm: %1").arg(QStringLiteral(PROGRAM_VERSION))))
                << text.toStdString();
            for (const auto &d : days) {
                SCOPED_TRACE(d.date);
                // The day's line (the period's line may name the date as well).
                const QRegularExpression times(
                    QStringLiteral("(^|\\s)%1\\s.*\\s%2\\s+%3\\s")
                        .arg(QRegularExpression::escape(QLatin1String(d.date)),
                             QLatin1String(d.begin), QLatin1String(d.end)),
                    QRegularExpression::MultilineOption);
                EXPECT_TRUE(text.contains(times)) << text.toStdString();
            }
        }
    }
    walk.CheckTrace();
    walk.CheckPictures();
    walk.CheckFileModes();
}
