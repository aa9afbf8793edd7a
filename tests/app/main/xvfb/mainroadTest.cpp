// The main road of a new user, through the real "drovana" executable on a real X server: laid
// out as the run script lays it out, driven by the user library loaded into it (driver/).
#include "FileModeProbe.h"
#include "ProgramRun.h"
#include "XServer.h"

#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace E2eRun;

/**
 * Parts of the road whose checks wait for a mend on its way: the user library leaves them out
 * and their checks are not made. Each entry names the fault it waits for; an entry goes when the
 * mend has landed and the part passes.
 */
const QStringList Awaiting = {};

bool Runs(const char *part)
{
    return !Awaiting.contains(QString::fromLatin1(part));
}

TEST(MainProgramOnX, NewUserImportsArchivesChecksAndPrints)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";

    // The pictures, the PDF file, the report and the trace stay in the build folder.
    const QDir out = OutputFolder(QStringLiteral("e2e"));
    ASSERT_TRUE(out.exists());

    // A fresh folder laid out as the run script lays it out: only the settings file.
    const FreshFolder fresh;
    const QTemporaryDir &run = fresh.Dir;
    const QString ini = fresh.Ini;

    // The user's downloads, elsewhere: they stay where they are, unchanged.
    const Downloads downloads;
    ASSERT_TRUE(downloads.Made);
    const QString &card = downloads.Card, &vu = downloads.Vu;
    const QByteArray &cardHash = downloads.CardHash, &vuHash = downloads.VuHash;

    const QString password = QStringLiteral("KILOMETER#26");
    const QString plan = out.filePath(QStringLiteral("plan.txt"));
    ASSERT_TRUE(Write(plan, QStringLiteral("out=%1\ncard=%2\nvu=%3\npassword=%4\nhold=30000\n"
                                           "database=%5\n"
                                           "cardMonth=09.2025\nvuMonth=08.2022\n"
                                           "checkFrom=04.08.2025\ncheckTo=12.09.2025\n"
                                           "weekFrom=11.08.2025\nweekTo=17.08.2025\nskip=%6\n")
                                .arg(out.path(), card, vu, password,
                                     run.filePath(QStringLiteral("drovana.sqlite")),
                                     Awaiting.join(QLatin1Char(',')))
                                .toUtf8()));

    // The working folders the program makes; what an earlier run left beside the program is
    // no evidence of this one.
    const QStringList workingFolders = {QStringLiteral("Import"), QStringLiteral("AutoImport"),
                                        QStringLiteral("backup"), QStringLiteral("temp"),
                                        QStringLiteral("Export")};
    const QDir programFolder =
        QFileInfo(TestSupport::BinaryPath(QStringLiteral(MAIN_PROGRAM))).dir();
    QStringList besideProgramBefore;
    for (const QString &folder : workingFolders)
        if (programFolder.exists(folder))
            besideProgramBefore << folder;

    // The user's own folders for this run, and every folder the program may write into
    // watched by the probe of modes.
    const UserFolders own;
    const FileModeProbe::Probe probe(own.Paths() << run.path() << downloads.Dir.path()
                                                 << programFolder.absolutePath());
    Program program(x.Display, out, ini, plan,
                    TestSupport::BinaryPath(QStringLiteral(MAIN_PROGRAM)),
                    TestSupport::BinaryPath(QStringLiteral(MAIN_XVFB_DRIVER)), &own);
    ASSERT_TRUE(program.Started);
    const bool ended = program.WaitForEnd(170000);
    const Report report = program.Read();
    ASSERT_TRUE(ended) << "the program did not end:\n"
                       << report.Lines.join(QLatin1Char('\n')).toStdString();
    const QString all = report.Lines.join(QLatin1Char('\n'));
    for (const QString &l : report.With(QStringLiteral("FAIL ")))
        ADD_FAILURE() << l.toStdString();
    EXPECT_TRUE(report.Lines.contains(QStringLiteral("QUIT"))) << all.toStdString();
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);

    // Every file and folder the program made, with its mode (kept in files.txt): none that
    // holds downloads, database rows or secrets is open to another local user.
    for (const QString &line :
         ExposedFiles(probe, {QStringLiteral("TEST_SURNAME"), QStringLiteral("5104JNL")},
                      {password, report.Fact(QStringLiteral("onetime"))}, out))
        ADD_FAILURE() << line.toStdString();

    // The first start proposed the new database in the fresh folder, and made it there.
    EXPECT_TRUE(QFileInfo::exists(run.filePath(QStringLiteral("drovana.sqlite"))));
    // The working folders lie beside the settings file, none beside the program.
    for (const QString &folder : workingFolders) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(run.filePath(folder)).isDir());
        if (!besideProgramBefore.contains(folder))
            EXPECT_FALSE(programFolder.exists(folder));
    }
    if (Runs("database")) {
        EXPECT_EQ(report.Fact(QStringLiteral("database")),
                  run.filePath(QStringLiteral("drovana.sqlite")));
        EXPECT_TRUE(report.Fact(QStringLiteral("database-dialog-after-save")).isEmpty())
            << "after \"Speichern\" the database dialog stays open";
        // The new database's one-time password is the next thing the user sees.
        EXPECT_TRUE(
            report.Fact(QStringLiteral("database-next")).contains(QLatin1String("Einmal-Kennwort")))
            << report.Fact(QStringLiteral("database-next")).toStdString();
    }
    EXPECT_EQ(report.Fact(QStringLiteral("main.title")),
              QStringLiteral("DRO|VANA Archivierung Digitaler Tachograph [00000]"));

    // Both files were read in their import windows; with the archiving no other message shows
    // than the one-time password and the end of each archiving.
    EXPECT_EQ(report.Fact(QStringLiteral("foImportFKDatei.paImportdateiAnzahl")).trimmed(),
              QStringLiteral("26")); // the records of the saved card file, signatures included
    if (Runs("locale")) {
        EXPECT_EQ(report.Fact(QStringLiteral("foImportFEDatei.paImportdateiGroesse")).trimmed(),
                  QStringLiteral("103.348"));
    }
    if (Runs("archiving")) {
        for (const QString &m : report.With(QStringLiteral("MESSAGE "))) {
            SCOPED_TRACE(m.toStdString());
            EXPECT_TRUE(m.contains(QLatin1String("Einmal-Kennwort")) ||
                        m.startsWith(QLatin1String("(126)")));
        }
        for (const char *window : {"foImportFKDatei", "foImportFEDatei"}) {
            SCOPED_TRACE(window);
            const QString w = QString::fromLatin1(window);
            EXPECT_TRUE(report.Facts.values(w + QStringLiteral(".error")).isEmpty());
            EXPECT_EQ(report.Fact(w + QStringLiteral(".stamp")), QStringLiteral("Archiviert"));
            EXPECT_TRUE(report.Fact(w + QStringLiteral(".archiving.paLtzFehler")).isEmpty())
                << report.Fact(w + QStringLiteral(".archiving.protocol")).toStdString();
        }
    }
    // The user's files stay where they were, unchanged; an archived one is marked archived by
    // its extension ".AAA".
    for (const auto &[path, hash] : {std::pair{card, cardHash}, std::pair{vu, vuHash}}) {
        SCOPED_TRACE(path.toStdString());
        const QString archived =
            path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".AAA");
        EXPECT_EQ(QFileInfo::exists(path) ? Hash(path) : Hash(archived), hash);
    }

    // The archive overviews mark the days of each download and no other day of the month: the
    // card's daily records of September 2025 (EF Driver_Activity_Data, read by hand) and the
    // vehicle unit's activity days 2022-07-31 to 2022-08-29 (tests/data/README.md).
    if (Runs("overview")) {
        const struct
        {
            const char *grid;
            const char *row;  // a text of the download's row
            int days;         // of the month
            QSet<int> marked; // days with data
        } overviews[] = {
            {"cardarchive", "DRIVER", 30, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
            {"vuarchive", "5104JNL", 31,
             [] {
                 QSet<int> d;
                 for (int i = 1; i <= 29; ++i)
                     d.insert(i);
                 return d;
             }()},
        };
        for (const auto &o : overviews) {
            SCOPED_TRACE(o.grid);
            const QStringList rows =
                report.With(QStringLiteral("ROW ") + QLatin1String(o.grid) + QLatin1Char(' '));
            ASSERT_GE(rows.size(), 2);
            const QStringList head = rows[0].split(QLatin1Char('\t'));
            QStringList cells;
            for (const QString &r : rows)
                if (r.contains(QLatin1String(o.row)) || r.contains(QLatin1String("TEST_SURNAME")))
                    cells = r.split(QLatin1Char('\t'));
            ASSERT_EQ(cells.size(), head.size()) << rows.join(QLatin1Char('\n')).toStdString();
            // The month's columns run from the header's "1" to its last day.
            const qsizetype first = head.indexOf(QStringLiteral("1|#808080"));
            ASSERT_GT(first, 0);
            // The colours of days without data: those of the month's empty cells.
            const QSet<QString> empty = {QStringLiteral("#e6e6e6"), QStringLiteral("#d6d6d6")};
            for (int day = 1; day <= o.days; ++day) {
                SCOPED_TRACE(day);
                const QString colour = cells.value(first + day - 1).section(QLatin1Char('|'), -1);
                EXPECT_EQ(!empty.contains(colour), o.marked.contains(day)) << colour.toStdString();
            }
        }
    }

    // The check run's infringements of 4 August to 12 September 2025, worked out from the
    // card's activity records (EF Driver_Activity_Data, read by hand, UTC), shift by shift:
    // - Regulation (EC) No 561/2006 makes none: no day drives more than 5:41 and no week more
    //   than 19:01 (Art. 6: 9 h, 56 h), no driving period reaches 4:30 before a break of 45
    //   minutes or of 15 and then 30 minutes (Art. 7), every daily rest is at least 11:46 and
    //   every weekly rest at least 61 h (Art. 8), the hours with the card withdrawn and nothing
    //   entered counted as rest.
    // - The working-time law (§ 4 ArbZG) makes eleven: work is work and driving, short rests
    //   under 15 minutes included; a break counts from 15 minutes on. "ZU SPÄT": more than 6 h
    //   of work in a row (the longest run); "ZU KURZ": breaks short of the 30 minutes (over 6 h
    //   of work) or 45 minutes (over 9 h) the day's work needs (their sum).
    if (Runs("check")) {
        const QStringList rows = report.With(QStringLiteral("ROW verstoesse "));
        ASSERT_GE(rows.size(), 2);
        // A cell's text without the "|#rrggbb" of its background.
        const auto cell = [](const QString &row, qsizetype column) {
            const QString c = row.split(QLatin1Char('\t')).value(column);
            const qsizetype bar = c.lastIndexOf(QLatin1String("|#"));
            return bar >= 0 ? c.left(bar) : c;
        };
        QStringList head;
        for (qsizetype c = 0; c < rows[0].count(QLatin1Char('\t')) + 1; ++c)
            head << cell(rows[0], c);
        const qsizetype begin = head.indexOf(QStringLiteral("Beginn"));
        const qsizetype target = head.indexOf(QStringLiteral("Soll"));
        const qsizetype actual = head.indexOf(QStringLiteral("Ist"));
        const qsizetype marked = head.indexOf(QStringLiteral("VS"));
        const qsizetype law = head.indexOf(QStringLiteral("Rechtsnorm"));
        ASSERT_TRUE(begin >= 0 && target >= 0 && actual >= 0 && marked >= 0 && law >= 0)
            << rows[0].toStdString();
        QStringList found;
        for (const QString &row : rows.mid(1)) {
            if (cell(row, marked) != QLatin1String("x"))
                continue;
            found << QStringLiteral("%1 %2 %3 %4")
                         .arg(cell(row, begin).left(10), cell(row, target), cell(row, actual),
                              cell(row, law).contains(QLatin1String("ArbZG"))
                                  ? QStringLiteral("ArbZG")
                                  : cell(row, law));
        }
        const QStringList expected = {
            QStringLiteral("05.08.2025 6:00 9:31 ArbZG"), // worked 03:59 to 13:30 without break
            QStringLiteral("05.08.2025 0:45 0:00 ArbZG"), // 9:31 of work, no break
            QStringLiteral("07.08.2025 6:00 7:22 ArbZG"),
            QStringLiteral("07.08.2025 0:45 0:30 ArbZG"), // 9:04 of work
            QStringLiteral("13.08.2025 6:00 7:28 ArbZG"),
            QStringLiteral("13.08.2025 0:45 0:38 ArbZG"), // 9:51 of work
            QStringLiteral("14.08.2025 6:00 8:45 ArbZG"),
            QStringLiteral("14.08.2025 0:45 0:31 ArbZG"), // 9:21 of work
            QStringLiteral("19.08.2025 6:00 6:10 ArbZG"),
            QStringLiteral("26.08.2025 6:00 6:32 ArbZG"),
            QStringLiteral("28.08.2025 6:00 6:25 ArbZG"),
        };
        EXPECT_EQ(found, expected) << found.join(QLatin1Char('\n')).toStdString();
        // At the window's first size on the 1280 x 800 screen the column of the result's text
        // stands whole in the list, as do all columns before it.
        const QRegularExpressionMatch hint =
            QRegularExpression(QStringLiteral("^(-?\\d+),(-?\\d+) (\\d+)x(\\d+) in (\\d+)x(\\d+)$"))
                .match(report.Fact(QStringLiteral("foAZPruefungFahrer.hinweis")));
        EXPECT_TRUE(hint.hasMatch()) << report.All().toStdString();
        EXPECT_GE(hint.captured(1).toInt(), 0);
        EXPECT_GT(hint.captured(3).toInt(), 0);
        EXPECT_LE(hint.captured(1).toInt() + hint.captured(3).toInt(), hint.captured(5).toInt())
            << report.Fact(QStringLiteral("foAZPruefungFahrer.hinweis")).toStdString();
    }

    // The week protocol printed to a PDF file, read back: the week of 11 to 17 August 2025 with
    // the card's daily driving and work (EF Driver_Activity_Data, read by hand, UTC days) and
    // their sums over the week: 15:57 of driving, 24:49 of work, 40:46 of both.
    if (Runs("week")) {
        const QString text = PdfText(report.Fact(QStringLiteral("week.pdf")));
        EXPECT_TRUE(text.contains(QLatin1String("Wochenprotokoll Fahrer"))) << text.toStdString();
        // The line that a text begins (the first date also stands in the selection's period).
        const auto line = [&text](const QString &start) {
            const QRegularExpression at(
                QStringLiteral("^\\s*%1(.*)$").arg(QRegularExpression::escape(start)),
                QRegularExpression::MultilineOption);
            return at.match(text).captured(1);
        };
        const struct
        {
            const char *date, *weekday, *driving, *work;
        } days[] = {
            {"11.08.2025", "Mo", "2:58", "4:05"}, {"12.08.2025", "Di", "3:00", "3:57"},
            {"13.08.2025", "Mi", "3:35", "6:16"}, {"14.08.2025", "Do", "3:14", "6:00"},
            {"15.08.2025", "Fr", "3:10", "4:31"},
        };
        for (const auto &d : days) {
            SCOPED_TRACE(d.date);
            const QString day = line(QLatin1String(d.date));
            EXPECT_TRUE(day.contains(
                QRegularExpression(QStringLiteral("^\\s+%1\\.\\s").arg(QLatin1String(d.weekday)))))
                << day.toStdString();
            EXPECT_TRUE(day.contains(QLatin1String(d.driving))) << day.toStdString();
            EXPECT_TRUE(day.contains(QLatin1String(d.work))) << day.toStdString();
        }
        for (const QString &sum : {QStringLiteral("KW 33"), QStringLiteral("Fahrersumme"),
                                   QStringLiteral("Gesamtsumme")}) {
            SCOPED_TRACE(sum.toStdString());
            EXPECT_TRUE(line(sum).contains(QRegularExpression(
                QStringLiteral("^\\s+5 Tage\\s.*\\s15:57\\s.*\\s24:49\\s.*\\s40:46\\s"))))
                << text.toStdString();
        }
    }

    // No password in the trace.
    QFile trace(out.filePath(QStringLiteral("stderr.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    const QString oneTime = report.Fact(QStringLiteral("onetime"));
    ASSERT_FALSE(oneTime.isEmpty()) << "no one-time password shown";
    if (Runs("trace")) {
        for (const QString &secret : {oneTime, password, password.toLower()}) {
            SCOPED_TRACE(secret.toStdString());
            EXPECT_FALSE(traced.contains(secret.toUtf8()));
        }
    }

    // Every window kept its size while it was open, the card import window for 30 s.
    const QStringList sizes = report.With(QStringLiteral("SIZE "));
    bool held = false;
    for (const QString &line : sizes) {
        // name, milliseconds open, first size, first minimum, last size, last minimum
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        if (f[0] == QLatin1String("foImportFKDatei") && f[1].toInt() >= 30000)
            held = true;
        if (Runs("sizes")) {
            EXPECT_EQ(f[2], f[4]);
            EXPECT_EQ(f[3], f[5]);
        }
    }
    EXPECT_TRUE(held) << "the card import window was not open for 30 s";

    // A picture of each window of the road, taken from the X server.
    QStringList pictures = {QStringLiteral("01-datenbankauswahl"),
                            QStringLiteral("02-anmeldung"),
                            QStringLiteral("03-kennwort-aendern"),
                            QStringLiteral("05-hauptfenster"),
                            QStringLiteral("06-dateiimport-fahrerkarte"),
                            QStringLiteral("07-dateiimport-fahrzeugeinheit")};
    if (Runs("archiving"))
        pictures << QStringLiteral("06-dateiimport-fahrerkarte-archivierung")
                 << QStringLiteral("07-dateiimport-fahrzeugeinheit-archivierung");
    if (Runs("overview"))
        pictures << QStringLiteral("08-archivuebersicht-fahrerkarte")
                 << QStringLiteral("08-archivuebersicht-fahrzeugeinheit");
    if (Runs("check"))
        pictures << QStringLiteral("09-pruefung-auswahl") << QStringLiteral("10-pruefung-ergebnis");
    if (Runs("week"))
        pictures << QStringLiteral("11-wochenprotokoll-auswahl")
                 << QStringLiteral("12-wochenprotokoll-daten")
                 << QStringLiteral("13-druckvorschau-wochenprotokoll");
    for (const QString &name : std::as_const(pictures)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(ShowsAWindow(out.filePath(name + QStringLiteral(".png"))))
            << "the picture shows no window";
    }
}
