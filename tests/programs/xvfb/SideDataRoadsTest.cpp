// The roads that carry a tenant's archive elsewhere, through the real executables: the export
// program writes the exchange file with its defaults and the import program takes it into a
// second installation's empty database (and refuses broken files, unattended); the database
// administration program copies the installation's SQLite database into MariaDB and Firebird.
#include "SideInstallation.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

using namespace SideE2E;

namespace {

// One password for the installations of this file: set in the database with OpenDatabase(Passwort)
// and handed to the export and import programs on standard input.
const QString Passwort = QStringLiteral("ARCHIV#2022");

// "/Passwort=-" goes with the password line that each caller passes as standard input, so the
// password itself is not among the arguments.
QStringList Schalter()
{
    return {QStringLiteral("/Benutzer=ADMIN"), QStringLiteral("/Passwort=-"),
            QStringLiteral("/Mandant=1")};
}

/** Every file below the folder by its path relative to it, with its content's hash. */
QMap<QString, QByteArray> Archiv(const QString &ordner)
{
    // Relative paths as keys and a sorted map make the archives of two installations comparable
    // with a plain ==. A missing folder gives an empty map.
    QMap<QString, QByteArray> out;
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out.insert(QDir(ordner).relativeFilePath(f),
                   QCryptographicHash::hash(Read(f), QCryptographicHash::Sha256).toHex());
    }
    return out;
}

/** The tables that hold the tenant's archive and master data. */
const QStringList ArchivTabellen = {
    QStringLiteral("KARTEN"),        QStringLiteral("FAHRZEUGE"),        QStringLiteral("SBKOPF"),
    QStringLiteral("SBEREIGNISSE"),  QStringLiteral("SONSTIGEZEITEN"),   QStringLiteral("TAGE"),
    QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("EDITDIGITALEDATEN")};

// Builds the full card number from a short one: 11 is padded to 011 and gives DF00000000001100.
// The result is empty when the query fails or finds no card.
QString Nachname(THvbConnection *c, int kartennummer)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("Select Nachname from KARTEN where Kartennummer = :K"));
    q.ParamByName(QStringLiteral("K"))
        .SetAsString(QStringLiteral("DF000000000%1").arg(kartennummer, 3, 10, QLatin1Char('0')) +
                     QStringLiteral("00"));
    // Open has to succeed before Eof and the field are asked; the order of the conditions ensures
    // that.
    return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("Nachname")).AsString() : QString();
}

/** The installation's database as the main program's first start makes it, ADMIN's password set. */
void DatenbankAnlegen(Installation &inst)
{
    const auto dm = inst.OpenDatabase(Passwort);
    // In a helper ASSERT_TRUE leaves only the helper: the failure is recorded, but the calling
    // test continues.
    ASSERT_TRUE(dm);
    dm->CloseDatabase();
}

// Replaces the whole settings file, so it can be called again before each run. Typ=1 with Datei_1
// selects a single file as the source; the folder case further down uses Typ=0 with Verzeichnis
// instead.
void ImportEinstellungen(Installation &inst, const QString &datei)
{
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_IMP.INI")),
                      "[Allgemein]\nVariante=1\nModus=1\nModusClose=1\n[Import]\nTyp=1\n"
                      "Status=0\nDatei_1=" +
                          datei.toUtf8() + "\n"));
}

} // namespace

TEST(SideDataRoads, ExportWithItsDefaultsImportsIntoASecondEmptyDatabase)
{
    REQUIRE_XVFB();
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty());
    const QDir out = Installation::OutFolder(QStringLiteral("austausch"));
    Installation a({QStringLiteral("drovana_exp")});
    ASSERT_TRUE(a.Ok());
    // The row counts before the export are the reference for the second installation at the end.
    QMap<QString, int> zeilenA;
    {
        // The database is closed and its handle gone at the end of this block, before the export
        // program opens the same file.
        const auto dm = a.OpenDatabase(Passwort);
        ASSERT_TRUE(dm);
        QString fehler;
        ASSERT_TRUE(FillTenant(dm->Connection(), a.Dir(), fehler)) << fehler.toStdString();
        zeilenA = RowCounts(dm->Connection());
        dm->CloseDatabase();
    }
    // The variant of the exchange file, run automatically once; everything else as it comes.
    ASSERT_TRUE(Write(a.Path(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=2\nModus=1\nModusClose=1\nModusCountdown=3\n"));
    // Taken after the settings file was written and before the run, so the later comparison lists
    // what the run itself has written.
    const QMap<QString, qint64> vorher = Installation::Files(a.Dir());
    // The side driver saves the settings and then only watches the countdown. Nobody confirms it,
    // so the export starts when the time is up, and the run has to end by itself within 120
    // seconds.
    const Lauf exp = a.Start(
        QStringLiteral("drovana_exp"), Schalter(), Passwort.toUtf8() + "\n", out,
        {QStringLiteral("wait foDROVANA_EXP_Einstellungen"), QStringLiteral("fact edDatei"),
         QStringLiteral("shot foDROVANA_EXP_Einstellungen 01-einstellungen"),
         QStringLiteral("click bbSpeichern"), QStringLiteral("wait foDROVANA_EXP_AutoStartDialog"),
         QStringLiteral("fact foDROVANA_EXP_AutoStartDialog/laInfo"),
         QStringLiteral("shot foDROVANA_EXP_Main 02-hauptfenster-countdown")},
        120000, x.Display);
    ASSERT_TRUE(exp.ended) << exp.All().toStdString() << exp.trace.toStdString();
    // Each failed step of the driver is reported separately and without stopping the test, so one
    // run shows them all.
    for (const QString &f : exp.With(QStringLiteral("FAIL ")))
        ADD_FAILURE() << f.toStdString();
    EXPECT_EQ(exp.exitCode, 0) << exp.trace.toStdString();
    // The default file in the folder the main program made; the run adds its moment.
    EXPECT_TRUE(exp.report.contains(QStringLiteral("FACT edDatei enabled=1 text=") +
                                    a.Path(QStringLiteral("Export/drovana_exp_dtc.txt"))))
        << exp.All().toStdString();
    // The pattern leaves room for the moment that the run adds to the default name, so the actual
    // name has to be read from the folder.
    const QStringList dateien =
        QDir(a.Path(QStringLiteral("Export"))).entryList({QStringLiteral("drovana_exp_dtc*.txt")});
    ASSERT_EQ(dateien.size(), 1)
        << QDir(a.Path(QStringLiteral("Export"))).entryList(QDir::Files).join(u' ').toStdString();
    const QString datei = a.Path(QStringLiteral("Export/")) + dateien.first();
    // The countdown window counts the settings' three seconds, not the form's twenty.
    EXPECT_TRUE(
        exp.report.contains(QStringLiteral(
            "FACT foDROVANA_EXP_AutoStartDialog/laInfo enabled=1 text=Export wird in 2 Sekunden "
            "automatisch gestartet...")) ||
        exp.report.contains(QStringLiteral(
            "FACT foDROVANA_EXP_AutoStartDialog/laInfo enabled=1 text=Export wird in 3 "
            "Sekunden automatisch gestartet...")))
        << exp.All().toStdString();
    EXPECT_TRUE(ShowsAWindow(out.filePath(QStringLiteral("01-einstellungen.png"))));
    EXPECT_TRUE(ShowsAWindow(out.filePath(QStringLiteral("02-hauptfenster-countdown.png"))));
    const QStringList logs =
        QDir(a.Path(QStringLiteral("Export"))).entryList({QStringLiteral("DROVANA_EXP_*.LOG")});
    // Exactly one protocol: with several, the checks below might read the wrong one.
    ASSERT_EQ(logs.size(), 1);
    const QString protokoll =
        QString::fromUtf8(Read(a.Path(QStringLiteral("Export/")) + logs.first()));
    EXPECT_TRUE(protokoll.contains(a.Path(QStringLiteral("drovana.sqlite"))))
        << protokoll.toStdString();
    // The file keeps its code page; what it could not hold is named.
    EXPECT_TRUE(Read(datei).contains("M\xfcller-?ukasz"));
    // The protocol gives the driver, the card number, the field and the full text, because in the
    // file the letter Ł has become a question mark while ü is kept as the single byte FC.
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Fahrer Müller-Łukasz, Anna (DF00000000001100), "
                                                  "Nachname: Müller-Łukasz")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Bemerkung1: Urlaub Łódź")));
    EXPECT_FALSE(exp.trace.contains(Passwort.toUtf8()));
    // The exchange file, its companions and the protocol hold personal data.
    for (const QString &f : Installation::FilesWrittenSince(a.Dir(), vorher)) {
        SCOPED_TRACE(f.toStdString());
        // Settings files are exempt here; the other files the export has written must not be
        // readable by other users.
        if (!f.endsWith(QLatin1String(".INI")))
            EXPECT_FALSE(Installation::OthersMayRead(f));
    }

    // A second installation, new and empty, takes the file unattended.
    Installation b({QStringLiteral("drovana_imp")});
    ASSERT_TRUE(b.Ok());
    {
        const auto dm = b.OpenDatabase(Passwort);
        ASSERT_TRUE(dm);
        // No cards before the import, so the rows counted afterwards can only come from the
        // exchange file.
        EXPECT_EQ(RowCounts(dm->Connection()).value(QStringLiteral("KARTEN")), 0);
        dm->CloseDatabase();
    }
    // The file is read where the export left it, in the first installation's folder, so that
    // installation has to live until the import has ended.
    ImportEinstellungen(b, datei);
    const QMap<QString, qint64> vorherB = Installation::Files(b.Dir());
    // Neither steps nor a display are passed: nobody could answer a window, and a run waiting at
    // one would show up as not ended.
    const Lauf imp = b.Start(QStringLiteral("drovana_imp"), Schalter(), Passwort.toUtf8() + "\n",
                             out, {}, 120000);
    ASSERT_TRUE(imp.ended) << imp.trace.toStdString();
    EXPECT_EQ(imp.exitCode, 0) << imp.trace.toStdString();
    EXPECT_FALSE(imp.trace.contains(Passwort.toUtf8()));
    // Opened without a password this time, since ADMIN's was set when the database was created.
    const auto dm = b.OpenDatabase();
    ASSERT_TRUE(dm);
    const QMap<QString, int> zeilenB = RowCounts(dm->Connection());
    for (const QString &t : ArchivTabellen) {
        SCOPED_TRACE(t.toStdString());
        // Rules out that a table passes merely because it is empty on both sides.
        EXPECT_GT(zeilenA.value(t), 0);
        EXPECT_EQ(zeilenB.value(t), zeilenA.value(t));
    }
    // The outside letter arrives as the file's code page holds it, the protocol said so.
    EXPECT_EQ(Nachname(dm->Connection(), 11), QStringLiteral("Müller-?ukasz"));
    // Card 12 is the counterpart to card 11: its ä exists in the file's code page and comes
    // through unchanged.
    EXPECT_EQ(Nachname(dm->Connection(), 12), QStringLiteral("Jäger"));
    dm->CloseDatabase();
    // The downloaded file lies in the second tenant's archive as in the first's.
    const QMap<QString, QByteArray> archivA = Archiv(a.Path(QStringLiteral("archiv")));
    // One file is required first, otherwise two empty archives would count as equal.
    ASSERT_EQ(archivA.size(), 1);
    EXPECT_EQ(Archiv(b.Path(QStringLiteral("archiv"))), archivA);
    // The database, the archive and the import's protocol hold personal data.
    for (const QString &f : Installation::FilesWrittenSince(b.Dir(), vorherB)) {
        SCOPED_TRACE(f.toStdString());
        if (!f.endsWith(QLatin1String(".INI")))
            EXPECT_FALSE(Installation::OthersMayRead(f));
    }
}

TEST(SideDataRoads, BrokenExchangeFilesAreRefusedUnattendedAndImportNothing)
{
    Installation b({QStringLiteral("drovana_imp")});
    ASSERT_TRUE(b.Ok());
    // The import finds a ready but empty database, so the zero counts after each run mean that
    // nothing was taken over.
    DatenbankAnlegen(b);
    const QDir out = Installation::OutFolder(QStringLiteral("austausch-defekt"));
    // A whole file as the export writes it: a driver and a chart disc with its event.
    const QByteArray ganz =
        "000;DROVANA;\r\n"
        "010;11;1;1;13;DF00000000001100;DF000000000011;;;;;;Brandt;Kai;;18991230000000;\r\n"
        "110;41;1;11;0;20220801000000;20220801060000;20220801120000;18991230060000;0;0;0;0;0;"
        ";;1000;20220901000000;ADMIN;\r\n"
        "111;51;41;20220801060000;20220801120000;18991230060000;3;0;\r\n";
    // Starts as a copy of the whole file, so the flipped case differs from a good one in a single
    // character.
    QByteArray gekippt = ganz;
    // Hits the first timestamp of the chart disc's record. '2' is 0x32, and with bit 0x40 turned
    // it becomes 0x72, the letter r: "r0220801000000" has the right length but is no timestamp.
    gekippt[ganz.indexOf("20220801000000")] = char('2' ^ 0x40); // one bit of a digit
    // Each case pairs a broken content with the words its protocol must contain. "cut" loses its
    // last 30 bytes and stops within the last record, without a line end. "oversized" appends a
    // line of 150 << 20 = 157286400 digits to the intact records, far beyond the 1048576 bytes
    // named in the message.
    const struct
    {
        const char *why;
        QByteArray inhalt;
        const char *grund; // in the saved protocol
    } faelle[] = {
        {"cut", ganz.left(ganz.size() - 30), "ohne Zeilenende"},
        {"flipped", gekippt, "Zeitstempel"},
        {"oversized", ganz + "010;" + QByteArray(150 << 20, '7'), "länger als 1048576 Bytes"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const QString datei = b.Path(QStringLiteral("Import/austausch.txt"));
        ASSERT_TRUE(Write(datei, f.inhalt));
        ImportEinstellungen(b, datei);
        // Protocols of the previous case go first; otherwise the count of exactly one below would
        // fail from the second case on, or an old text would be checked.
        for (const QString &alt :
             QDir(b.Path(QStringLiteral("Import"))).entryList({QStringLiteral("*.LOG")}))
            QFile::remove(b.Path(QStringLiteral("Import/")) + alt);
        const Lauf imp = b.Start(QStringLiteral("drovana_imp"), Schalter(),
                                 Passwort.toUtf8() + "\n", out, {}, 120000);
        ASSERT_TRUE(imp.ended) << imp.trace.toStdString();
        // Tells an orderly refusal from a crash, for which an exit code would mean nothing.
        EXPECT_EQ(imp.status, QProcess::NormalExit);
        EXPECT_EQ(imp.exitCode, 9) << imp.trace.right(3000).toStdString();
        const QStringList logs =
            QDir(b.Path(QStringLiteral("Import"))).entryList({QStringLiteral("DROVANA_IMP_*.LOG")});
        ASSERT_EQ(logs.size(), 1);
        // The run's protocol is saved once: no second copy beside the program.
        EXPECT_TRUE(QDir(b.Path(QStringLiteral(".")))
                        .entryList({QStringLiteral("DROVANA_IMP_*.LOG")})
                        .isEmpty());
        const QByteArray protokoll = Read(b.Path(QStringLiteral("Import/")) + logs.first());
        EXPECT_TRUE(protokoll.contains("Fehler beim Prüfen der Importdatei"))
            << protokoll.left(4000).toStdString();
        EXPECT_TRUE(protokoll.contains(f.grund)) << protokoll.left(4000).toStdString();
        // Holds for the oversized case as well: the faulty line of 150 MiB must not be copied into
        // the protocol.
        EXPECT_LT(protokoll.size(), 64 * 1024);
        // Opened anew after each run. The intact records ahead of the fault must not have been
        // stored either: in the cut file the driver's line is complete, yet KARTEN stays empty.
        const auto dm = b.OpenDatabase();
        ASSERT_TRUE(dm);
        EXPECT_EQ(RowCounts(dm->Connection()).value(QStringLiteral("KARTEN")), 0);
        EXPECT_EQ(RowCounts(dm->Connection()).value(QStringLiteral("SBKOPF")), 0);
        dm->CloseDatabase();
    }
}

// A scheduler's import whose file or folder is missing opens no settings window: it ends with 9
// and its protocol names what is missing (beside the program when the folder is missing too).
TEST(SideDataRoads, AnUnattendedImportWithoutItsSourceEndsWithNineAndSaysWhy)
{
    Installation b({QStringLiteral("drovana_imp")});
    ASSERT_TRUE(b.Ok());
    DatenbankAnlegen(b);
    const QDir out = Installation::OutFolder(QStringLiteral("austausch-fehlt"));
    // The test creates neither this file nor the folder below; that both are missing is the very
    // case under test.
    const QString datei = b.Path(QStringLiteral("Import/austausch.txt"));
    const QString ordner = b.Path(QStringLiteral("Uebergabe"));
    // protokollOrdner is where the protocol is expected: the Import folder when just the file is
    // missing, the program's own folder when the source folder is. quelle is the missing path that
    // the protocol has to name.
    const struct
    {
        const char *why;
        QByteArray einstellungen;
        QString protokollOrdner;
        const char *grund;
        QString quelle;
    } faelle[] = {
        {"file",
         "[Allgemein]\nVariante=1\nModus=1\nModusClose=1\n[Import]\nTyp=1\nDatei_1=" +
             datei.toUtf8() + "\n",
         b.Path(QStringLiteral("Import")), "(002) Importdatei nicht vorhanden !", datei},
        {"folder",
         "[Allgemein]\nVariante=0\nModus=1\nModusClose=1\n[Import]\nTyp=0\n"
         "Verzeichnis=" +
             ordner.toUtf8() + "\n",
         b.Dir(), "(001) Importverzeichnis nicht vorhanden !", ordner},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ASSERT_TRUE(Write(b.Path(QStringLiteral("DROVANA_IMP.INI")), f.einstellungen));
        const Lauf imp = b.Start(QStringLiteral("drovana_imp"), Schalter(),
                                 Passwort.toUtf8() + "\n", out, {}, 60000);
        // A settings window without anyone to close it would keep the run alive beyond its 60
        // seconds, which shows here as not ended.
        ASSERT_TRUE(imp.ended) << "the run waits at a window";
        EXPECT_EQ(imp.status, QProcess::NormalExit);
        EXPECT_EQ(imp.exitCode, 9) << imp.trace.right(3000).toStdString();
        const QStringList logs =
            QDir(f.protokollOrdner).entryList({QStringLiteral("DROVANA_IMP_*.LOG")});
        ASSERT_EQ(logs.size(), 1);
        const QByteArray protokoll = Read(QDir(f.protokollOrdner).filePath(logs.first()));
        // Removed once read, so no protocol is left that a later run could be credited with.
        QFile::remove(QDir(f.protokollOrdner).filePath(logs.first()));
        EXPECT_TRUE(protokoll.contains(f.grund)) << protokoll.left(4000).toStdString();
        EXPECT_TRUE(protokoll.contains(f.quelle.toUtf8())) << protokoll.left(4000).toStdString();
    }
    // The failed imports must not have created the missing file or folder themselves.
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_FALSE(QFileInfo::exists(ordner));
}

TEST(SideDataRoads, DatabaseCopyCarriesEveryTableIntoMariaDBAndFirebird)
{
    REQUIRE_XVFB();
    const QMap<QString, QString> maria = TestSupport::ServerConfig("DROVANA_TEST_MYSQL");
    const QMap<QString, QString> firebird = TestSupport::ServerConfig("DROVANA_TEST_FIREBIRD");
    DROVANA_REQUIRE_SERVER(maria, "DROVANA_TEST_MYSQL");
    DROVANA_REQUIRE_SERVER(firebird, "DROVANA_TEST_FIREBIRD");
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty());
    const QDir out = Installation::OutFolder(QStringLiteral("datenbankkopie"));
    Installation inst({QStringLiteral("drovana_db")});
    ASSERT_TRUE(inst.Ok());
    // Row counts per table of the source, the reference for both copies.
    QMap<QString, int> quelle;
    {
        const auto dm = inst.OpenDatabase(Passwort);
        ASSERT_TRUE(dm);
        QString fehler;
        ASSERT_TRUE(FillTenant(dm->Connection(), inst.Dir(), fehler)) << fehler.toStdString();
        quelle = RowCounts(dm->Connection());
        dm->CloseDatabase();
    }
    // The comparison loop below walks through this map, so with a short or empty one it would
    // check little or nothing.
    ASSERT_GE(quelle.size(), 51);
    // The original settings are kept because a successful copy switches them to the new database;
    // they are written back before each run.
    const QByteArray ini = Read(inst.Ini());
    // Twelve random hex digits keep runs on the same servers apart and avoid a clash with a
    // database left behind.
    const QString name =
        QStringLiteral("drovana_e2e_") + QUuid::createUuid().toString(QUuid::Id128).left(12);

    // MariaDB: the target database made by an administrator on a server left at latin1.
    THvbConnection admin;
    admin.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
    admin.SetServer(maria.value(QStringLiteral("server")));
    admin.SetPort(maria.value(QStringLiteral("port")).toInt());
    admin.SetUsername(maria.value(QStringLiteral("user")));
    admin.SetPassword(maria.value(QStringLiteral("password")));
    admin.SetDatabase(maria.value(QStringLiteral("database")));
    ASSERT_TRUE(admin.Connect()) << admin.LastErrorText().toStdString();
    QSqlQuery sql(admin.SqlDatabase());
    // The administrator's connection stays on its own database, so it can drop the new one at the
    // end. Card 11's surname, checked after the copy, has to survive the latin1 default of this
    // database.
    ASSERT_TRUE(sql.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1").arg(name)));
    // The path has to be valid for the Firebird server, which creates and opens the file, and for
    // this test, which deletes it at the end.
    const QString fdb =
        QDir(firebird.value(QStringLiteral("folder"))).filePath(name + QStringLiteral(".fdb"));
    // One target of the copy. art is the kind passed as /NeueDB= and expected in the settings
    // afterwards; felder fills the form, while verbindung lets the test look into the target
    // independently of the program.
    struct Ziel
    {
        const char *was;
        int art;
        QStringList felder; // the probe's steps that fill the target's fields
        THvbConnection verbindung;
    };
    Ziel ziele[2];
    ziele[0].was = "mariadb";
    ziele[0].art = 5;
    // The form takes server and port in a single field, separated by a slash, whereas the
    // connection below gets them separately.
    ziele[0].felder = {QStringLiteral("text edNeuServer ") + maria.value(QStringLiteral("server")) +
                           QLatin1Char('/') + maria.value(QStringLiteral("port")),
                       QStringLiteral("text cbNeuServerDatenbank ") + name,
                       QStringLiteral("text edNeuBenutzer ") + maria.value(QStringLiteral("user")),
                       QStringLiteral("text edNeuPasswort ") +
                           maria.value(QStringLiteral("password"))};
    ziele[0].verbindung.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
    ziele[0].verbindung.SetServer(maria.value(QStringLiteral("server")));
    ziele[0].verbindung.SetPort(maria.value(QStringLiteral("port")).toInt());
    ziele[0].verbindung.SetUsername(maria.value(QStringLiteral("user")));
    ziele[0].verbindung.SetPassword(maria.value(QStringLiteral("password")));
    ziele[0].verbindung.SetDatabase(name);
    ziele[1].was = "firebird";
    ziele[1].art = 2;
    // For Firebird the database is given as the file's path in edNeuDatenbank, not in the server's
    // database field used for MariaDB.
    ziele[1].felder = {
        QStringLiteral("text edNeuDatenbank ") + fdb,
        QStringLiteral("text edNeuServer ") + firebird.value(QStringLiteral("server")) +
            QLatin1Char('/') + firebird.value(QStringLiteral("port")),
        QStringLiteral("text edNeuBenutzer ") + firebird.value(QStringLiteral("user")),
        QStringLiteral("text edNeuPasswort ") + firebird.value(QStringLiteral("password"))};
    ziele[1].verbindung.SetDatabaseTyp(HvbDBTy::DBKindFirebird);
    ziele[1].verbindung.SetServer(firebird.value(QStringLiteral("server")));
    ziele[1].verbindung.SetPort(firebird.value(QStringLiteral("port")).toInt());
    ziele[1].verbindung.SetUsername(firebird.value(QStringLiteral("user")));
    ziele[1].verbindung.SetPassword(firebird.value(QStringLiteral("password")));
    ziele[1].verbindung.SetDatabase(fdb);
    // By reference, because each entry owns the connection that is opened and closed within the
    // loop.
    for (Ziel &z : ziele) {
        SCOPED_TRACE(z.was);
        // Each copy starts from the installation's SQLite database, as the main program
        // starts the program: with the kind to copy into.
        ASSERT_TRUE(Write(inst.Ini(), ini));
        const QString bild = QString::fromLatin1(z.was);
        // Taken after the settings were restored, so their change by the program counts as written
        // during the run.
        const QMap<QString, qint64> vorher = Installation::Files(inst.Dir());
        // The fields are filled before the first picture and before bbCreateTable is clicked. The
        // copy ends with a message to be answered with OK, and only then can the protocol be
        // pictured and the window closed.
        const Lauf r = inst.Start(
            QStringLiteral("drovana_db"), {QStringLiteral("/NeueDB=%1").arg(z.art)}, {}, out,
            QStringList{QStringLiteral("wait foDROVANA_DB_Main")} + z.felder +
                QStringList{QStringLiteral("shot foDROVANA_DB_Main ") + bild +
                                QStringLiteral("-1-ziel"),
                            QStringLiteral("click bbCreateTable"), QStringLiteral("answer OK"),
                            QStringLiteral("shot foDROVANA_DB_Main ") + bild +
                                QStringLiteral("-2-protokoll"),
                            QStringLiteral("close foDROVANA_DB_Main")},
            300000, x.Display);
        ASSERT_TRUE(r.ended) << r.All().toStdString();
        for (const QString &f : r.With(QStringLiteral("FAIL ")))
            ADD_FAILURE() << f.toStdString() << "\n" << r.All().toStdString();
        EXPECT_EQ(r.exitCode, 0);
        // Checks the text of the confirmed message, since an error message could be closed with OK
        // just as well.
        EXPECT_TRUE(
            r.With(QStringLiteral("ANSWER OK "))
                .contains(QStringLiteral("Tabellen erfolgreich in neue Datenbank übernommen")))
            << r.All().toStdString();
        for (const char *s : {"-1-ziel", "-2-protokoll"})
            EXPECT_TRUE(ShowsAWindow(out.filePath(bild + QString::fromLatin1(s) + ".png")));
        // Both servers' passwords are looked for in each run, not just that of the current target.
        for (const QString &geheim :
             {maria.value(QStringLiteral("password")), firebird.value(QStringLiteral("password"))})
            EXPECT_FALSE(r.trace.contains(geheim.toUtf8()));
        ASSERT_TRUE(z.verbindung.Connect()) << z.verbindung.LastErrorText().toStdString();
        const QMap<QString, int> ziel = RowCounts(&z.verbindung);
        // A table missing in the target yields -1 and cannot equal a row count, not even 0 for an
        // empty source table.
        for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
            EXPECT_EQ(ziel.value(it.key(), -1), it.value()) << it.key().toStdString();
        EXPECT_EQ(Nachname(&z.verbindung, 11), FremderNachname());
        EXPECT_EQ(Nachname(&z.verbindung, 12), QStringLiteral("Jäger"));
        // Closed before the cleanup below, so this connection does not hold the database that is
        // to be dropped or the file to be deleted.
        z.verbindung.Disconnect();
        // The copy's log names rows of the database; the settings hold the new password.
        for (const QString &f : Installation::FilesWrittenSince(inst.Dir(), vorher)) {
            SCOPED_TRACE(f.toStdString());
            // Unlike in the export and import tests, settings files are not exempt here, because
            // they now contain the server's password.
            EXPECT_FALSE(Installation::OthersMayRead(f));
        }
        // After a copy without errors section System names the new database.
        TRecDBParam p;
        // The path is set just for this one read and cleared at once, so later code of the process
        // does not use this installation's settings.
        SetIniFileName(inst.Ini());
        GetDBParam(p);
        SetIniFileName(QString());
        // The settings must now name the kind that was passed to the program: 5 after the MariaDB
        // copy, 2 after the Firebird one.
        EXPECT_EQ(p.DB, z.art);
    }
    // Has to come before the administrator disconnects, as the query runs on that connection.
    sql.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    admin.Disconnect();
    QFile::remove(fdb);
}
