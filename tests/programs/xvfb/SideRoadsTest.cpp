// The side programs' main jobs, each once, as a new user does them: the real executables in an
// installation laid out as the main program's first start makes it, on an X server of the
// test's own with the probe library at the screen. Each road checks how the program ended, its
// trace, the files it wrote and a picture of every window it opened (under build/e2e-side/).
#include "CardSampleFiles.h"
#include "SideInstallation.h"

#include <QCryptographicHash>
#include <QStandardPaths>

using namespace SideE2E;

namespace {

// Must stay at 11 characters: the first test appends XY to get exactly 13, one more than the login
// accepts.
const QString Passwort = QStringLiteral("STRUKTUR#24");

// Expects the folder that was given to Start, because the probe saves its pictures there under the
// names used in the plan.
void PicturesShowWindows(const QDir &out, const Lauf &r, const QStringList &namen)
{
    for (const QString &name : namen) {
        SCOPED_TRACE(name.toStdString());
        // The probe writes a SHOT line only after the picture was saved. The line proves that the
        // step was carried out, and the next check looks at what the picture shows.
        EXPECT_TRUE(r.With(QStringLiteral("SHOT ")).contains(name)) << r.All().toStdString();
        EXPECT_TRUE(ShowsAWindow(out.filePath(name + QStringLiteral(".png"))));
    }
}

// The probe reports a step that waited longer than 30 s and goes on with the next one, so a
// program can end normally although part of the plan was missed. This turns each such report into
// a test failure, without stopping at the first.
void NoFailedStep(const Lauf &r)
{
    for (const QString &f : r.With(QStringLiteral("FAIL ")))
        ADD_FAILURE() << f.toStdString() << "\n" << r.All().toStdString();
}

} // namespace

// One run covers the refused and the accepted login, the activation, and a new unit entered and
// saved. The result is then checked twice: in the probe's report and, after the program has ended,
// in the database.
TEST(SideRoads, StructureAdministrationIsActivatedAndItsTreeEdited)
{
    REQUIRE_XVFB();
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty());
    Installation inst({QStringLiteral("drovana_sv")});
    ASSERT_TRUE(inst.Ok());
    {
        const auto dm = inst.OpenDatabase(Passwort);
        ASSERT_TRUE(dm);
        // Closed before the program starts, which needs the database for itself.
        dm->CloseDatabase();
    }
    const QDir out = Installation::OutFolder(QStringLiteral("strukturverwaltung"));
    // Taken after the database was prepared, so that the comparison at the end covers only what
    // the program itself wrote.
    const QMap<QString, qint64> vorher = Installation::Files(inst.Dir());
    // The steps run strictly in this order. The probe reads a fact as soon as the widget is there,
    // so a sleep gives the click before it time to take effect. The question about activation
    // comes up before the main window and must be answered first. Closing the main window last is
    // what ends the program.
    const Lauf r = inst.Start(
        QStringLiteral("drovana_sv"), {}, {}, out,
        {QStringLiteral("wait foLogin"), QStringLiteral("text edBenutzer ADMIN"),
         // 13 characters: refused with the reason, not cut to 12.
         QStringLiteral("text edPasswort ") + Passwort + QStringLiteral("XY"),
         QStringLiteral("click btOK"), QStringLiteral("sleep 500"), QStringLiteral("fact lbFehler"),
         QStringLiteral("shot foLogin 01-zu-lang"), QStringLiteral("text edPasswort ") + Passwort,
         QStringLiteral("shot foLogin 01-anmeldung"), QStringLiteral("click btOK"),
         QStringLiteral("answer Yes"), QStringLiteral("wait foDROVANA_SV_Main"),
         QStringLiteral("shot foDROVANA_SV_Main 02-hauptfenster"),
         QStringLiteral("fact laSVStatus"), QStringLiteral("fact acDatenStrukturBearbeiten"),
         QStringLiteral("click acDatenStrukturBearbeiten"),
         QStringLiteral("wait foStrukturUebersicht"),
         QStringLiteral("shot foStrukturUebersicht 03-struktur"),
         QStringLiteral("select tvStruktur -"), QStringLiteral("click pmStrukturNew"),
         QStringLiteral("sleep 500"), QStringLiteral("text edBezeichnung Disposition Nord"),
         QStringLiteral("click bbUebernehmen"), QStringLiteral("sleep 500"),
         QStringLiteral("shot foStrukturUebersicht 04-neue-einheit"),
         QStringLiteral("click bbSpeichern"), QStringLiteral("sleep 1500"),
         QStringLiteral("shot foStrukturUebersicht 05-gespeichert"),
         QStringLiteral("close foStrukturUebersicht"), QStringLiteral("sleep 500"),
         QStringLiteral("close foDROVANA_SV_Main")},
        120000, x.Display);
    ASSERT_TRUE(r.ended) << r.All().toStdString();
    NoFailedStep(r);
    // Tells a crash from an ordinary end, which the exit code alone does not do.
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.exitCode, 0) << r.trace.toStdString();
    // Compared as a whole entry. The probe reduces line breaks and repeated blanks in the message
    // to single blanks, so the expected text is written on one line.
    EXPECT_TRUE(
        r.With(QStringLiteral("ANSWER Yes "))
            .contains(QStringLiteral("(304) Soll die Strukturverwaltung/Benutzerberechtigung für "
                                     "den angemeldeten Mandanten "
                                     "gleich aktiviert werden?")))
        << r.All().toStdString();
    // The entries also carry the label's name and enabled state, so the reason is searched for as
    // part of the joined text.
    EXPECT_TRUE(r.With(QStringLiteral("FACT lbFehler "))
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Kennwort zu lang (höchstens 12 Zeichen)")))
        << r.All().toStdString();
    EXPECT_TRUE(r.report.contains(
        QStringLiteral("FACT laSVStatus enabled=1 text=Strukturverwaltung aktiv")))
        << r.All().toStdString();
    // Both facts are read after the question was answered with Yes, so they show the state the
    // activation led to. The probe removes the & of a shortcut from an action's text.
    EXPECT_TRUE(r.report.contains(
        QStringLiteral("FACT acDatenStrukturBearbeiten enabled=1 text=Struktur bearbeiten")))
        << r.All().toStdString();
    PicturesShowWindows(out, r,
                        {QStringLiteral("01-zu-lang"), QStringLiteral("01-anmeldung"),
                         QStringLiteral("02-hauptfenster"), QStringLiteral("03-struktur"),
                         QStringLiteral("04-neue-einheit"), QStringLiteral("05-gespeichert")});
    EXPECT_FALSE(r.trace.contains(Passwort.toUtf8()));
    // The unit is stored in the tenant's structure, the administration active for the tenant.
    const auto dm = inst.OpenDatabase();
    // The program has ended by now and the database can be opened again.
    ASSERT_TRUE(dm);
    THvbQuery q;
    q.SetConnection(dm->Connection());
    q.SetSQL(QStringLiteral("Select count(*) N from SVSTRUKTUR where Mandant = 1 and "
                            "Bezeichnung = 'Disposition Nord'"));
    ASSERT_TRUE(q.Open());
    // Exactly one: 0 would mean that saving did not reach the database, 2 that the unit was stored
    // twice.
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
    dm->CloseDatabase();
    for (const QString &f : Installation::FilesWrittenSince(inst.Dir(), vorher)) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(Installation::OthersMayRead(f));
    }
}

// The complete file is read first and the shortened one next in the same window, so values left
// over from the first would be noticed. The driver card follows in a window of its own.
TEST(SideRoads, ReducedReaderShowsAVehicleUnitAndACardAndRefusesAFileCutShort)
{
    REQUIRE_XVFB();
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty());
    Installation inst({QStringLiteral("drovana_vpn")});
    ASSERT_TRUE(inst.Ok());
    const QDir out = Installation::OutFolder(QStringLiteral("lesegeraet"));
    const QString vu = inst.Path(QStringLiteral("Import/M_20220907_1009_5104JNL.DDD"));
    const QString karte = inst.Path(QStringLiteral("Import/C_20250912_1130_DRIVER.DDD"));
    const QString kurz = inst.Path(QStringLiteral("Import/M_20220907_1009_KURZ.DDD"));
    const QByteArray vuBytes = Read(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    ASSERT_TRUE(Write(vu, vuBytes));
    ASSERT_TRUE(Write(karte, CardSampleFiles::SampleCardFile(false)));
    // Half of the 103,348 bytes, which is 51,674. The beginning of the file is intact and the data
    // breaks off in the middle.
    ASSERT_TRUE(Write(kurz, vuBytes.left(vuBytes.size() / 2)));
    const QMap<QString, qint64> vorher = Installation::Files(inst.Dir());
    // Closing the card window is followed by a question. The probe posts the close to the event
    // loop and does not wait for it, so it is free to answer the box while the close is still
    // going on.
    const Lauf r = inst.Start(QStringLiteral("drovana_vpn"), {}, {}, out,
                              {QStringLiteral("wait foEditEinstellungenSK"),
                               QStringLiteral("text edMandantName Spedition Jäger"),
                               QStringLiteral("shot foEditEinstellungenSK 00-einstellungen"),
                               QStringLiteral("click bbSpeichern"),
                               QStringLiteral("sleep 800"),
                               QStringLiteral("wait foDROVANA_VPN_Main"),
                               QStringLiteral("shot foDROVANA_VPN_Main 01-hauptfenster"),
                               QStringLiteral("click acDatenFEDatei"),
                               QStringLiteral("wait foImportFEDateiSK"),
                               QStringLiteral("text edImportDatei ") + vu,
                               QStringLiteral("click bbEinlesen"),
                               QStringLiteral("sleep 1500"),
                               QStringLiteral("fact paImportdateiGroesse"),
                               QStringLiteral("shot foImportFEDateiSK 02-fahrzeugeinheit"),
                               QStringLiteral("text edImportDatei ") + kurz,
                               QStringLiteral("click bbEinlesen"),
                               QStringLiteral("sleep 1500"),
                               QStringLiteral("fact paImportdateiGroesse"),
                               QStringLiteral("fact paImportdateiAnzahl"),
                               QStringLiteral("fact foImportFEDateiSK/lbFehler"),
                               QStringLiteral("shot foImportFEDateiSK 03-fahrzeugeinheit-gekuerzt"),
                               QStringLiteral("close foImportFEDateiSK"),
                               QStringLiteral("sleep 500"),
                               QStringLiteral("click acDatenFKDatei"),
                               QStringLiteral("wait foImportFKDateiSK"),
                               QStringLiteral("text edImportDatei ") + karte,
                               QStringLiteral("click bbEinlesen"),
                               QStringLiteral("sleep 1500"),
                               QStringLiteral("fact paImportdateiAnzahl"),
                               QStringLiteral("shot foImportFKDateiSK 04-fahrerkarte"),
                               QStringLiteral("close foImportFKDateiSK"),
                               QStringLiteral("answer Yes"),
                               QStringLiteral("sleep 500"),
                               QStringLiteral("close foDROVANA_VPN_Main")},
                              120000, x.Display);
    ASSERT_TRUE(r.ended) << r.All().toStdString();
    NoFailedStep(r);
    EXPECT_EQ(r.exitCode, 0) << r.trace.toStdString();
    // The entries come without their FACT prefix and are compared whole below, so 103.348 has to
    // match including the German thousands separator.
    const QStringList facts = r.With(QStringLiteral("FACT "));
    // The sample vehicle unit's 103,348 bytes (tests/data/README.md), then the cut file's
    // window with a cleared header.
    EXPECT_TRUE(facts.contains(QStringLiteral("paImportdateiGroesse enabled=1 text=103.348")))
        << r.All().toStdString();
    // The size was 103.348 after the first file, so a 0 can only come from the shortened one, read
    // into the same window.
    EXPECT_TRUE(facts.contains(QStringLiteral("paImportdateiGroesse enabled=1 text=0")));
    EXPECT_TRUE(facts.contains(QStringLiteral("paImportdateiAnzahl enabled=1 text=0")));
    PicturesShowWindows(out, r,
                        {QStringLiteral("00-einstellungen"), QStringLiteral("01-hauptfenster"),
                         QStringLiteral("02-fahrzeugeinheit"),
                         QStringLiteral("03-fahrzeugeinheit-gekuerzt"),
                         QStringLiteral("04-fahrerkarte")});
    // The label is asked for with its window in front of the name, so a label of the same name in
    // another window cannot be taken for it. The probe repeats the name just as the plan gives it.
    EXPECT_TRUE(facts.contains(QStringLiteral("foImportFEDateiSK/lbFehler enabled=1 text=(079) Die "
                                              "Datei ist nicht vom erwarteten Format")))
        << r.All().toStdString();
    for (const QString &f : Installation::FilesWrittenSince(inst.Dir(), vorher)) {
        SCOPED_TRACE(f.toStdString());
        if (f.endsWith(QLatin1String(".DDD")) || f.endsWith(QLatin1String(".INI")))
            continue; // the user's own downloads; the settings
        EXPECT_FALSE(Installation::OthersMayRead(f));
    }
}

// Five programs, each with one of two files taken away, make ten runs. Each run must show the one
// message, end with 6 and leave the folder as it was.
TEST(SideRoads, OutsideAnInstallationEveryProgramRefusesWithSixAndWritesNothing)
{
    REQUIRE_XVFB();
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty());
    const QStringList programme{QStringLiteral("drovana_fs"), QStringLiteral("drovana_tm"),
                                QStringLiteral("drovana_sv"), QStringLiteral("drovana_db"),
                                QStringLiteral("drovana_exp")};
    Installation inst(programme);
    ASSERT_TRUE(inst.Ok());
    const QDir out = Installation::OutFolder(QStringLiteral("ohne-installation"));
    // A folder with the programs but without the main program, or without its settings file.
    for (const char *fehlt : {"drovana.ini", "drovana"}) {
        SCOPED_TRACE(fehlt);
        const QString datei = inst.Path(QString::fromLatin1(fehlt));
        // Read before the file is removed, because this copy is what restores it at the end of the
        // round.
        const QByteArray inhalt = Read(datei);
        ASSERT_TRUE(QFile::remove(datei));
        for (const QString &programm : programme) {
            SCOPED_TRACE(programm.toStdString());
            // Taken anew for each program, so a file written by one is not counted against the
            // next.
            const QMap<QString, qint64> vorher = Installation::Files(inst.Dir());
            const Lauf r =
                inst.Start(programm, {}, {}, out, {QStringLiteral("answer OK")}, 60000, x.Display);
            ASSERT_TRUE(r.ended) << r.All().toStdString();
            EXPECT_EQ(r.status, QProcess::NormalExit);
            EXPECT_EQ(r.exitCode, 6) << r.trace.toStdString();
            // Compares the whole list, so a second message box would fail the test as well as a
            // different text.
            EXPECT_EQ(r.With(QStringLiteral("MESSAGE ")),
                      QStringList{QStringLiteral(
                          "Keine gültige Installation ! Programmstart nicht möglich !!")})
                << r.All().toStdString();
            // No settings file of its own nor anything else in the folder.
            EXPECT_EQ(Installation::FilesWrittenSince(inst.Dir(), vorher), QStringList());
        }
        ASSERT_TRUE(Write(datei, inhalt));
        // The file was written anew and the main program has to be executable again. The settings
        // file gets the same rights, since both cases go through this line.
        QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    }
}
