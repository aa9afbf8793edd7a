// The second half of the main program, through the real "drovana" executable on a real X
// server with a window manager, as a user on a desktop: a fresh folder, the card and the
// vehicle-unit file archived, then the parts of the walk, driven by the user library loaded
// into the program (driver/walk.cpp). The pictures of the windows stay in build/walk-*/.
#include "FileModeProbe.h"
#include "ProgramRun.h"
#include "XServer.h"
#include "discpictures.h"

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace E2eRun;

namespace {

/**
 * The drawn day of the chart disc, local time of the disc (UTC here): activity (0 rest,
 * 1 availability, 2 work, 3 driving), from and to in minutes of the day.
 */
const struct
{
    int activity, from, to;
} DrawnDay[] = {{0, 0, 360},   {3, 360, 510},  {0, 510, 555},   {2, 555, 600},  {1, 600, 645},
                {3, 645, 780}, {0, 780, 1040}, {3, 1040, 1070}, {0, 1070, 1440}};

/**
 * The disc of the drawn day, upright at `centre` with a plain printed scale: the activity trace
 * a band whose height tells the activity, drawn clockwise from noon at the nose.
 */
DiscPictures::Disc DrawnDisc(QPointF centre)
{
    DiscPictures::Disc disc;
    disc.Centre = centre;
    disc.Traces = false;
    disc.ScaleGap = false;
    for (const auto &d : DrawnDay) {
        if (d.activity == 0)
            continue;
        const double height = d.activity == 3 ? 25.0 : d.activity == 2 ? 16.0 : 8.0;
        disc.Activity.push_back({(d.from - 720) / 4.0, (d.to - 720) / 4.0, height});
    }
    return disc;
}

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
        ASSERT_TRUE(SetUpScanner());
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
            // The chart disc: its day, before the card's first day (15 April 2025), the card's
            // number (EF Identification with its indices), the vehicle unit's VIN of 17 characters
            // and the odometer readings.
            QStringLiteral("discDate=03.03.2025"),
            QStringLiteral("discCard=DRIVER0000000100"),
            QStringLiteral("discVin=LZYTCTE60F1047099"),
            QStringLiteral("discKmBegin=104520"),
            QStringLiteral("discKmEnd=104790"),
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
            TestSupport::BinaryPath(QStringLiteral(MAIN_XVFB_DRIVER)), &own,
            QStringList{QStringLiteral("SANE_CONFIG_DIR=") +
                            scanner.filePath(QStringLiteral("sane")),
                        // The disc's day as the card's days: in UTC, as on the CI machine.
                        QStringLiteral("TZ=UTC")});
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

    /**
     * The scanner: the scanner access library's file device, which hands over a picture file as
     * a scan, alone in its configuration; the user's registry names it as the disc reader's
     * device and the file of the page it scans, an A4 page with the drawn disc on a dark lid.
     */
    bool SetUpScanner()
    {
        const QDir dir(scanner.path());
        if (!dir.mkpath(QStringLiteral("sane")) ||
            !Write(dir.filePath(QStringLiteral("sane/dll.conf")), "pnm\n") ||
            !Write(dir.filePath(QStringLiteral("sane/pnm.conf")), QByteArray()))
            return false;
        const QString page = dir.filePath(QStringLiteral("scheibe.pgm"));
        DiscPictures::Scene scene;
        scene.Size = QSize(DiscPictures::A4Width, DiscPictures::A4Height);
        scene.Seed = 46;
        scene.Discs.push_back(DrawnDisc(DiscPictures::A4Centres(1).front()));
        if (!DiscPictures::Draw(scene).save(page, "PGM"))
            return false;
        const QDir config(own.Home.filePath(QStringLiteral(".config/drovana")));
        if (!config.mkpath(QStringLiteral(".")) ||
            !QFile::setPermissions(config.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner))
            return false;
        QSettings registry(config.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
        registry.beginGroup(QStringLiteral("SOFTWARE/HVB/DROVANA/DISCREADER"));
        registry.setValue(QStringLiteral("Scanner"), QStringLiteral("pnm:0"));
        registry.setValue(QStringLiteral("ScannerOptions"), QStringLiteral("filename=") + page);
        registry.endGroup();
        registry.sync();
        return registry.status() == QSettings::NoError &&
               QFile::setPermissions(registry.fileName(),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
        // The scanned pages and cut discs show a driver's chart disc: no other local user
        // reads them.
        for (const FileModeProbe::Entry &e : probe->Created({}))
            if (!e.Folder && e.Path.endsWith(QLatin1String(".bmp")))
                EXPECT_FALSE(e.Exposed) << e.Path.toStdString();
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

    const QString Password = QStringLiteral("SCHEIBE#2026");
    XServer x{XServer::Desktop::WithWindowManager};
    UserFolders own;
    FreshFolder fresh;
    Downloads downloads;
    std::unique_ptr<FileModeProbe::Probe> probe;
    QTemporaryFile gps{QDir::tempPath() + QStringLiteral("/walk-XXXXXX.nmea")};
    QTemporaryDir scanner;
    QDir out;
    std::unique_ptr<Program> program;
    std::unique_ptr<Report> report;
};

/** The minutes of a time of day or a duration at the end of a text ("... 6:05"); -1 if none. */
int Minutes(const QString &text)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+):(\\d\\d)$")).match(text.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

/**
 * The logbook rows of the database file the program left, oldest first, each as
 * "area|level|user|tenant|message".
 */
QStringList LogbookRows(const QString &database)
{
    QStringList rows;
    const QString name = QStringLiteral("walk-logbook");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT Bereich, Stufe, Benutzer, Mandant, Meldung FROM "
                                      "LOGBUCH ORDER BY DatumZeit")))
                while (q.next())
                    rows << QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(q.value(0).toString().trimmed(), q.value(1).toString(),
                                     q.value(2).toString().trimmed(), q.value(3).toString(),
                                     q.value(4).toString());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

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
    for (const char *p : {"backup", "byname", "masterdata", "chartdisc", "gps", "protocols"})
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
 * master data created from its window, saved and found again; a chart disc scanned, evaluated
 * and saved, then found in the disc list, its record editor and the shift protocol; a GPS file
 * on the map; the protocols of the card's days printed to PDF files.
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

    // The chart disc of the drawn day, scanned through the scanner's file device for the card's
    // driver and the vehicle unit's vehicle, whose VIN keeps its 17 characters, evaluated and
    // saved: the list of the stored discs holds it, the record editor shows its driver, vehicle,
    // day and odometer, and the driver's shift protocol from the discs shows it as the day's
    // shift with the drawn 5:15 of driving, 0:45 of work and 0:45 of availability, the rest
    // between, and the 270 km between the odometer readings.
    if (Walked("chartdisc")) {
        EXPECT_EQ(report.Fact(QStringLiteral("disc.edSB1VIN")), QStringLiteral("LZYTCTE60F1047099"))
            << report.All().toStdString();
        // The day typed over the whole text of "Schaublattdatum" (click, Ctrl+A, the date, Tab)
        // is the day the field shows and the disc is saved for.
        EXPECT_EQ(report.Fact(QStringLiteral("disc.edSB1Datum")), QStringLiteral("03.03.2025"));
        EXPECT_TRUE(report.Lines.contains(QStringLiteral("DISC saved")))
            << report.All().toStdString();
        EXPECT_TRUE(report.Facts.values(QStringLiteral("foSchaublattAuswertung.error")).isEmpty())
            << report.All().toStdString();
        const auto digits = [&report](const char *fact) {
            return report.Fact(QString::fromLatin1(fact))
                .remove(QRegularExpression(QStringLiteral("\\D")));
        };
        EXPECT_TRUE(report.Fact(QStringLiteral("disceditor.cbName"))
                        .contains(QLatin1String("TEST_SURNAME")))
            << report.All().toStdString();
        EXPECT_TRUE(
            report.Fact(QStringLiteral("disceditor.cbRegNr")).contains(QLatin1String("5104JNL")));
        EXPECT_EQ(report.Fact(QStringLiteral("disceditor.edDatum")), QStringLiteral("03.03.2025"));
        EXPECT_EQ(digits("disceditor.edKMBeginn"), QStringLiteral("104520"));
        EXPECT_EQ(digits("disceditor.edKMEnde"), QStringLiteral("104790"));
        const QStringList listed = report.With(QStringLiteral("ROW disclist "));
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const QString &row) {
            return row.contains(QLatin1String("TEST_SURNAME")) &&
                   row.contains(QLatin1String("03.03.2025"));
        })) << listed.join(QLatin1Char('\n')).toStdString();

        // (A lambda, so that a missing shift ends these checks only.)
        [&report] {
            const QStringList rows = report.With(QStringLiteral("ROW shifts "));
            ASSERT_GE(rows.size(), 2) << report.All().toStdString();
            const auto cell = [](const QString &row, qsizetype column) {
                const QString c = row.split(QLatin1Char('\t')).value(column);
                const qsizetype bar = c.lastIndexOf(QLatin1String("|#"));
                return (bar >= 0 ? c.left(bar) : c).trimmed();
            };
            QStringList head;
            for (qsizetype c = 0; c <= rows[0].count(QLatin1Char('\t')); ++c)
                head << cell(rows[0], c);
            QStringList shift;
            for (const QString &row : rows.mid(1))
                if (row.contains(QLatin1String("TEST_SURNAME")))
                    shift << row;
            ASSERT_EQ(shift.size(), 1) << rows.join(QLatin1Char('\n')).toStdString();
            const auto at = [&](const char *column) {
                return cell(shift[0], head.indexOf(QString::fromLatin1(column)));
            };
            // A disc is a shift of its own over the day the disc was evaluated for, its rests
            // inside. The scan at 300 dots per inch reads each boundary of a trace within two
            // minutes (a degree of the disc is four), a duration within twice that.
            EXPECT_EQ(at("von Datum"), QStringLiteral("03.03.2025 00:00"))
                << shift[0].toStdString();
            EXPECT_EQ(at("bis Datum"), QStringLiteral("03.03.2025 23:59"))
                << shift[0].toStdString();
            const struct
            {
                const char *column;
                int minutes;
            } times[] = {
                {"LZ", 5 * 60 + 15}, {"AR", 45}, {"BE", 45}, {"RZ", 23 * 60 + 59 - 6 * 60 - 45}};
            for (const auto &t : times) {
                SCOPED_TRACE(t.column);
                EXPECT_NEAR(Minutes(at(t.column)), t.minutes, 4) << shift[0].toStdString();
            }
            EXPECT_EQ(at("gef.KM").remove(QLatin1Char('.')), QStringLiteral("270"));
            // The vehicle as the vehicle unit names it: its nation (15, Spain) and registration.
            EXPECT_EQ(at("Kennzeichen"), QStringLiteral("E 5104JNL")) << shift[0].toStdString();
        }();
    }

    // The driver card's archive from the card overview, through the windows the archive views
    // and the views registered by name: its archived days, its archive history, and its
    // archived file of 12 September loaded from the history into the card viewer; and the
    // correction window the master data registered, from the card's activity protocol.
    if (Walked("byname")) {
        EXPECT_TRUE(report.Fact(QStringLiteral("byname.foShowArchiv"))
                        .startsWith(QLatin1String("DRO|VANA Anzeige archivierter Daten [04021]")))
            << report.All().toStdString();
        EXPECT_FALSE(report.Fact(QStringLiteral("byname.foArchivhistorie")).isEmpty());
        EXPECT_TRUE(report.Fact(QStringLiteral("byname.foLadeArchivdatei"))
                        .startsWith(QLatin1String("DRO|VANA Laden einer Archivdatei [04022]")));
        EXPECT_TRUE(
            report.Fact(QStringLiteral("byname.file")).contains(QLatin1String("C_20250912_1130")))
            << report.Fact(QStringLiteral("byname.file")).toStdString();
        // A day of the card's activity protocol: its first activity in the correction window.
        EXPECT_TRUE(report.Fact(QStringLiteral("byname.foEditDigitaleDaten"))
                        .startsWith(QStringLiteral("DRO|VANA Ändern Tätigkeiten [04027]")));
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
              "mmWhitelistFahrzeuge WALKWLFZ", "mmTerminal WALKTERM"})
            EXPECT_TRUE(found.contains(QString::fromLatin1(entry))) << entry;
        // The new terminal saved as it opened is refused for its automaton number, whose page
        // comes forward with the field focused; given the number there, it is saved.
        EXPECT_EQ(report.Facts.values(QStringLiteral("mmTerminal.error")),
                  QStringList{QStringLiteral("(253) Automatennummer unzulässig (1-9999)")})
            << report.All().toStdString();
        EXPECT_EQ(report.Fact(QStringLiteral("mmTerminal.refused.page")),
                  QStringLiteral("DataSpeed"));
        EXPECT_EQ(report.Fact(QStringLiteral("mmTerminal.refused.focus")),
                  QStringLiteral("edMachineID"));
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
    // The logbook after the walk: the rows the walked operations write. The backup's row went
    // with the database the restore replaced (the backup holds the database as it was before
    // its row); the restore and, at the end, the automatic reorganisation of the logbook write
    // theirs for the user and tenant logged in. Logins, archiving, new master data, the disc
    // (no overlap), the GPS file and the protocols write none.
    if (Walked("backup")) {
        const QStringList rows = LogbookRows(walk.fresh.File(QStringLiteral("drovana.sqlite")));
        EXPECT_TRUE(rows.contains(QStringLiteral("RESTORE|0|ADMIN|1|Datenrücksicherung beendet")))
            << rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString &row) {
            return row.startsWith(QLatin1String("DBREORG|0|ADMIN|1|Logbuch reorganisiert bis: "));
        })) << rows.join(QLatin1Char('\n')).toStdString();
        for (const QString &row : rows)
            EXPECT_FALSE(row.section(QLatin1Char('|'), 1, 1).toInt() >= 30) << row.toStdString();
    }
    walk.CheckTrace();
    walk.CheckPictures();
    walk.CheckFileModes();
}
