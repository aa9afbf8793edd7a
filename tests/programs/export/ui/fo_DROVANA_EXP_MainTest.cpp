/*
 * Runs the export main window against a freshly created database in a temporary folder and checks
 * what a user would find there: enabled controls, list contents, stored settings, protocol and
 * log. SetUp fills the database and points the process-wide ini and registry file names into that
 * folder. A test then writes the export settings and calls Starte, which logs in and builds the
 * window. The order matters, because the tests check what the window took over at its start.
 * Widgets are reached by object name through Control, and a test that starts the program twice
 * drops the old window first. TearDown destroys the window and the data module before it resets
 * the shared names.
 */
#include "fo_DROVANA_EXP_Main.h"

#include "C1050C.h"
#include "VersionInfo.h"
#include "c1010c.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "c1070c.h"
#include "databasewindows.h"
#include "db_params.h"
#include "driver_selection_box.h"
#include "fo_DM.h"
#include "list_pictures.h"
#include "message_answers.h"
#include "settings_file.h"
#include "structure_rows.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Registry.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpEinstellungen.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Replaces the file's whole content and reports success only if every byte was accepted. The QFile
// closes when the function returns, so the next reader finds the complete content on disk.
bool Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

/**
 * An installation with a database of tenant 1: the vehicles 1 (B-AA 1) and 2 (M-ZZ 9), the
 * driver cards 11 Adam, Eva and 12 Zimmer, Otto; the users ADMIN (level 9000) and DISPO (8999).
 */
class ExportWindow : public ::testing::Test
{
protected:
    // Builds the installation in the order its parts depend on each other: the ini file first,
    // then the data module, then the database, then the rows. An ASSERT that fails in here ends
    // the set-up at once, and gtest does not run the test body.
    void SetUp() override
    {
        SetUnattendedMode(false);
        ASSERT_TRUE(m_dir.isValid());
        const QString ini = Datei(QStringLiteral("drovana.ini"));
        // Both %1 marks receive the temporary folder, so DBName names a file inside DBPfad and
        // nothing outside the folder is touched.
        ASSERT_TRUE(Schreibe(ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/"
                                                 "drovana.sqlite\nShowIntro=0\n")
                                      .arg(m_dir.path())
                                      .toUtf8()));
        ASSERT_TRUE(Schreibe(Datei(QStringLiteral("drovana")), "#!/bin/sh\n"));
        SetIniFileName(ini);
        TRegistryIni::SetFileName(Datei(QStringLiteral("registry.ini")));
        m_dm = std::make_unique<TfoDM>();
        ASSERT_TRUE(CreateFirstStartDatabase(*m_dm, m_dir.path()));
        SetDatabaseWindows({});
        THvbConnection &c = *m_dm->Connection();
        tuBenutzer admin(&c);
        // The ADMIN row is already in the new database, so it is looked up and saved with a known
        // password. DISPO below is a new row and goes through InitSatz and InsertSatz instead.
        admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
        admin.Rec.Passwort = QStringLiteral("GEHEIM1");
        admin.SaveSatz();
        ASSERT_EQ(admin.GetFehlercode(), 0);
        m_admin = admin.ID;
        tuBenutzer dispo(&c);
        dispo.InitSatz();
        dispo.Rec.Benutzer = QStringLiteral("DISPO");
        dispo.Rec.Passwort = QStringLiteral("GEHEIM2");
        // One below the 9000 of ADMIN, so the tests compare the two sides of the limit itself and
        // not two distant levels.
        dispo.Rec.Stufe = 8999;
        dispo.InsertSatz();
        ASSERT_EQ(dispo.GetFehlercode(), 0);
        m_dispo = dispo.ID;
        // The ID is also part of the VIN: vehicle 2 gets 'VIN2', the value the mileage page test
        // expects after copying the last entry.
        for (const auto &[id, reg] : {std::pair{1, "B-AA 1"}, std::pair{2, "M-ZZ 9"}})
            StructureRows::Exec(c, QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, "
                                                  "RegLand, RegNr, KfzStatus) values (%1, 1, "
                                                  "'VIN%1', 1, '%2', 0)")
                                       .arg(id)
                                       .arg(QString::fromLatin1(reg)));
        // The card number is made from the ID as well, so Zimmer, Otto with ID 12 has 'D12'.
        // NachVorname is computed by GetNamensSchluessel from the two names and not typed in,
        // which keeps the stored key in step with the program's own rule.
        for (const auto &[id, nach, vor] :
             {std::tuple{11, "Adam", "Eva"}, std::tuple{12, "Zimmer", "Otto"}})
            StructureRows::Exec(
                c,
                QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                               "PublicKarte) values (%1, 1, 1, 1, 'D%1', 'D%1', '%2', '%3', "
                               "'%4', 0)")
                    .arg(id)
                    .arg(QString::fromLatin1(nach), QString::fromLatin1(vor),
                         GetNamensSchluessel(QString::fromLatin1(nach), QString::fromLatin1(vor))));
    }

    // Undoes SetUp in reverse. The file names and the unattended mode belong to the whole process,
    // so without the reset the next test would start with paths into a deleted folder.
    void TearDown() override
    {
        // The window works with a raw pointer to the data module and with the address of
        // m_eingabe. It has to go first, while both still exist; m_eingabe is declared after
        // m_fenster and would otherwise be destroyed before it.
        m_fenster.reset();
        m_dm.reset();
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
        SetUnattendedMode(true);
    }

    QString Datei(const QString &name) const { return m_dir.filePath(name); }
    QString ExpIni() const { return ExpEinstellungenDatei(m_dir.path()); }

    /** Starts the window logged in as the user (the password piped in), shown. */
    TfoDROVANA_EXP_Main &Starte(const QString &benutzer, const QString &passwort)
    {
        // QBuffer ignores setData() while it is open, so the buffer is closed first. Otherwise a
        // second start in the same test would still be fed the password of the first user.
        m_eingabe.close();
        m_eingabe.setData(passwort.toUtf8() + '\n');
        ExportWindowOptions o;
        o.programDir = m_dir.path();
        // With no program file set the version is a fixed text. With one set it is left empty, so
        // that the version has to come from the file; only the version test does this.
        o.version = m_programmDatei.isEmpty() ? QStringLiteral("1.0.0.0") : QString();
        o.programFile = m_programmDatei;
        // A fixed clock makes times predictable: the protocol head shows 15.01.2025 10:00:00 and
        // the log file name contains 20250115100000.
        o.now = [] { return EncodeDateTime(2025, 1, 15, 10); };
        // A new UUID for each start keeps the instance name unique, so a start cannot meet the
        // name of an earlier one or of a test program running beside it.
        o.instanceName = QStringLiteral("DROVANA_EXP-") + QUuid::createUuid().toString();
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=") + benutzer,
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        o.login.standardInput = &m_eingabe;
        // The new window is built before the assignment releases the old one. Tests that start
        // twice therefore reset m_fenster themselves, so that two windows never share the data
        // module and the settings file.
        m_fenster = std::make_unique<TfoDROVANA_EXP_Main>(m_dm.get(), o);
        // -1 is the result the tests expect from a start that went through. As an EXPECT it
        // records a failure but lets Starte return the window.
        EXPECT_EQ(m_fenster->FormCreate(), -1);
        m_fenster->show();
        // Runs the event loop for a moment, so that showing and laying out the window is finished
        // before a test reads visibility or grabs pixels.
        QTest::qWait(200);
        return *m_fenster;
    }

    // Looks the widget up in the current window, so Starte must have run. The pointer dies with
    // that window and must be fetched again after every restart.
    template <typename T> T *Control(const char *name)
    {
        return TestKit::control<T>(m_fenster.get(), QString::fromLatin1(name));
    }

    // Declared first and so destroyed last: the folder outlives the data module whose database
    // lies in it.
    QTemporaryDir m_dir;
    std::unique_ptr<TfoDM> m_dm;
    std::unique_ptr<TfoDROVANA_EXP_Main> m_fenster;
    QBuffer m_eingabe;
    // Empty for a fixed version text; otherwise the path of the file from which Starte lets the
    // window read its version.
    QString m_programmDatei;
    int m_admin = 0, m_dispo = 0;
};

/** Takes the addresses the program hands to the desktop instead of a browser. */
class UrlFaenger : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
public Q_SLOTS:
    // QDesktopServices calls the handler by its method name, so this has to stay a slot with the
    // name and the one QUrl parameter given at the registration.
    void openUrl(const QUrl &url) { Geoeffnet << url; }
};

// Variant 2 together with its own export file, Datei_2. The additional text is appended behind
// [Export], so keys without a section header of their own land in that section.
QByteArray Konfiguriert(const char *mehr = "")
{
    return QByteArray("[Allgemein]\nVariante=2\n[Export]\nDatei_2=/tmp/x.txt\n") + mehr;
}

} // namespace

TEST_F(ExportWindow, AUserBelowAdministratorHasTheTenantFixedAndStoresTheSafeModes)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert("Modus=1\nUmfang=2\nStatus=4\n[Auswahl]\n"
                                                "Mandant=1\n")));
    // The file above puts the general keys after [Export]: write them where they belong.
    DrovanaExp::TRecEinstellungen r;
    // Takes the readable part of the file, sets the four values in the record and lets the
    // program's own writer put each key into its section.
    LeseEinstellungen(r, ExpIni(), 0);
    r.Modus = 1;
    r.Umfang = 2;
    r.Status = 4;
    r.Mandant = 1;
    ASSERT_TRUE(SchreibeEinstellungen(r, ExpIni()));

    Starte(QStringLiteral("DISPO"), QStringLiteral("GEHEIM2"));
    QComboBox *mandant = Control<QComboBox>("cbMandant");
    // The file asks for tenant 1, yet the box stands on entry 0 and is locked for this user.
    EXPECT_EQ(mandant->currentIndex(), 0);
    EXPECT_FALSE(mandant->isEnabled());
    EXPECT_EQ(m_fenster->Einstellungen().Modus, 0);
    // The window is closed and destroyed before the file is read again, so the values below are
    // those it leaves behind: mode 1 became 0, status 4 became 2, extent 2 became 0 and tenant 1
    // became 0.
    m_fenster->close();
    m_fenster.reset();
    DrovanaExp::TRecEinstellungen danach;
    LeseEinstellungen(danach, ExpIni(), 0);
    EXPECT_EQ(danach.Modus, 0);
    EXPECT_EQ(danach.Status, 2);
    EXPECT_EQ(danach.Umfang, 0);
    EXPECT_EQ(danach.Mandant, 0);

    // An administrator keeps the choice.
    ASSERT_TRUE(SchreibeEinstellungen(r, ExpIni()));
    // The same stored record now meets level 9000: entry 1 stays selected and status 4 is not
    // replaced by 2.
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    EXPECT_TRUE(Control<QComboBox>("cbMandant")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("cbMandant")->currentIndex(), 1);
    EXPECT_EQ(m_fenster->Einstellungen().Status, 4);
}

TEST_F(ExportWindow, TheListsHoldOnlyTheUsersVehiclesAndCardsUnderTheStructure)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    THvbConnection &c = *m_dm->Connection();
    TObjACL::PruefeMethodenTabelle(&c);
    StructureRows::Exec(c, QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, "
                                          "ID_Parent, Bezeichnung, Kuerzel ) values ( 10, 1, 0, "
                                          "-1, 'Firma', '' )"));
    StructureRows::Exec(c, QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, "
                                          "Bezeichnung ) values ( 1, 1, 1, 'G1' )"));
    StructureRows::Assign(c, 1, svoGruppeBenutzer, m_admin);
    StructureRows::Assign(c, 10, svoEinheitGruppe, 1);
    // Only vehicle 2 and card 11 are tied to unit 10. Vehicle 1 and card 12 stay without an
    // assignment, and their absence from the lists is what the test proves.
    StructureRows::Assign(c, 10, svoFahrzeug, 2);
    StructureRows::Assign(c, 10, svoKarte, 11);
    StructureRows::Grant(c, 1, 110, 10);
    StructureRows::Grant(c, 1, 120, 10);
    tuEinstellungen e(&c);
    TRecEinstellungenSV sv;
    sv.Aktiv = true;
    // The setting is stored before Starte, so that the lists are filled with the structure already
    // active.
    e.SetSVEinstellungen(1, sv);

    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    THValComboBox *reg = Control<THValComboBox>("cbRegNrVon");
    // One record is left of the fixture's two. The count is an ASSERT because the next check reads
    // record 0.
    ASSERT_EQ(reg->GetRecordCount(), 1);
    EXPECT_EQ(reg->GetValueAt(QStringLiteral("RegNr"), 0).GetAsString(), QStringLiteral("M-ZZ 9"));
    THValComboBox *name = Control<THValComboBox>("cbNameBis");
    ASSERT_EQ(name->GetRecordCount(), 1);
    EXPECT_EQ(name->GetValueAt(QStringLiteral("Nachname"), 0).GetAsString(),
              QStringLiteral("Adam"));
}

TEST_F(ExportWindow, AStoredSelectionOfVanishedRowsLeavesTheDefaultEntries)
{
    // Stores bounds that match no row, apart from the upper registration number, and a sort order
    // of 7 that is expected to end on the first entry.
    DrovanaExp::TRecEinstellungen r;
    r.Variante = 2;
    r.Datei[2] = QStringLiteral("/tmp/x.txt");
    r.Name = 1;
    r.NameVon = QStringLiteral("Weg");
    r.NameBis = QStringLiteral("Fort");
    r.RegNr = 1;
    r.RegNrVon = QStringLiteral("X-XX 0");
    r.RegNrBis = QStringLiteral("M-ZZ 9");
    r.Sortierung = 7;
    ASSERT_TRUE(SchreibeEinstellungen(r, ExpIni()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    EXPECT_TRUE(Control<QCheckBox>("cbName")->isChecked());
    EXPECT_EQ(Control<THValComboBox>("cbNameVon")->currentIndex(), 0);
    // The default range covers everything: the lower bound falls back to the first entry and the
    // upper bound to the last, which is index 1 with two cards.
    EXPECT_EQ(Control<THValComboBox>("cbNameBis")->currentIndex(), 1);
    EXPECT_EQ(Control<THValComboBox>("cbRegNrVon")->currentIndex(), 0);
    // The bound that still exists is located.
    EXPECT_EQ(Control<THValComboBox>("cbRegNrBis")->GetText(), QStringLiteral("M-ZZ 9"));
    EXPECT_EQ(Control<THValComboBox>("cbSortierung")->currentIndex(), 0);
}

// The options the selection pages keep per user come back at the next start of the program,
// among them "manuell geänderte Digitale Daten berücksichtigen" and "vorläufige Ausgabe".
TEST_F(ExportWindow, ThePagesOptionsAreKeptPerUser)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    const QStringList optionen{QStringLiteral("cbMitKarten"),
                               QStringLiteral("cbMitBeifahrer"),
                               QStringLiteral("cbShowEditDDD"),
                               QStringLiteral("cbAuswahlFahrerEditDDD"),
                               QStringLiteral("cbAuswahlTERVOMandanten"),
                               QStringLiteral("cbAuswahlTERVODatum"),
                               QStringLiteral("cbAuswahlTERVOShowEditDDD"),
                               QStringLiteral("cbAuswahlTERVOTestAusgabe"),
                               QStringLiteral("cbKMStandHerkunftAuswahlLinvia")};
    QStringList geschlossen;
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    for (const QString &name : optionen) {
        auto *c = TestKit::control<QWidget>(m_fenster.get(), name);
        ASSERT_TRUE(TestKit::changeControl(c)) << name.toStdString();
        // The value is noted right after the change. If a later change in this loop altered an
        // earlier option, the comparison after the restart would show it.
        geschlossen << TestKit::controlValue(c);
    }
    // Closing comes before the destruction, since the options must have been written before the
    // second start reads them.
    m_fenster->close();
    m_fenster.reset();
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    for (int i = 0; i < optionen.size(); ++i)
        EXPECT_EQ(TestKit::controlValue(TestKit::control<QWidget>(m_fenster.get(), optionen[i])),
                  geschlossen[i])
            << optionen[i].toStdString();
}

TEST_F(ExportWindow, NamesInReverseOrderAreRefusedEqualOnesPass)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    Control<QCheckBox>("cbName")->setChecked(true);
    // The lists are sorted by name, so index 1 as lower and index 0 as upper bound gives Zimmer to
    // Adam, a reversed range.
    Control<THValComboBox>("cbNameVon")->setCurrentIndex(1); // Zimmer
    Control<THValComboBox>("cbNameBis")->setCurrentIndex(0); // Adam
    // Supplies the answer to the message the check raises and stays in scope for both checks; a
    // dialog waiting for a click would halt the test.
    TestKit::MessageAnswers antworten(mrNo);
    EXPECT_FALSE(m_fenster->CheckPlausibilitaet());
    EXPECT_EQ(m_fenster->Fehlertexte(),
              QStringList{QStringLiteral("(082) \"Name von\" ist größer als \"Name bis\"")});
    // Adam to Adam: equal bounds are a valid range of one name, so the check may only refuse a
    // lower bound that is really greater.
    Control<THValComboBox>("cbNameVon")->setCurrentIndex(0);
    EXPECT_TRUE(m_fenster->CheckPlausibilitaet());
}

TEST_F(ExportWindow, StatusColours)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    QLabel *status = Control<QLabel>("paStatus");
    const struct
    {
        int art;
        QColor hinten, vorn;
    } faelle[] = {{9, Qt::red, Qt::yellow},
                  {7, QColor(0xC0, 0xC0, 0xC0), Qt::black},
                  {2, Qt::yellow, Qt::blue},
                  {3, Qt::cyan, Qt::blue}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        // Full block characters fill their cells, which gives wide areas of pure text colour; thin
        // letters might leave only blended edge pixels that match no exact colour.
        m_fenster->ZeigeStatus(f.art, QStringLiteral("██████████████"));
        const QImage bild = status->grab().toImage();
        // A point close to the corner lies outside the text and shows the background.
        EXPECT_EQ(bild.pixelColor(3, 3).rgb(), f.hinten.rgb());
        // The text in the middle is drawn in the text colour.
        bool textFarbe = false;
        // One exact match on the middle row is enough, so the test does not depend on the font's
        // width or on where the text begins.
        for (int x = 0; x < bild.width() && !textFarbe; ++x)
            textFarbe = bild.pixelColor(x, bild.height() / 2).rgb() == f.vorn.rgb();
        EXPECT_TRUE(textFarbe);
    }
    // Saves a picture for the eye only when the variable is set; the result of the test does not
    // depend on it.
    if (qEnvironmentVariableIsSet("EXP_PICTURE"))
        m_fenster->grab().save(qEnvironmentVariable("EXP_PICTURE"));
}

TEST_F(ExportWindow, TheDataPageWaitsForAPlausibleSelection)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    TestKit::MessageAnswers antworten(mrNo);
    auto *seiten = Control<TReiterControl>("pcSeiten");
    auto *daten = Control<TReiterSheet>("rsDaten");
    Control<QCheckBox>("cbDatum")->setChecked(true);
    // 31 March to 1 March is reversed, so the change of page must be refused and the selection
    // page must stay active. Moving the end to 30 April makes the same call succeed.
    Control<TDatumEdit>("edDatumVon")->SetValue(EncodeDateTime(2025, 3, 31));
    Control<TDatumEdit>("edDatumBis")->SetValue(EncodeDateTime(2025, 3, 1));
    EXPECT_FALSE(seiten->SelectPage(daten));
    EXPECT_EQ(seiten->ActivePage(), Control<TReiterSheet>("rsAuswahl"));
    EXPECT_EQ(m_fenster->Fehlertexte(),
              QStringList{QStringLiteral("(050) \"Datum von\" ist größer als \"Datum bis\"")});
    Control<TDatumEdit>("edDatumBis")->SetValue(EncodeDateTime(2025, 4, 30));
    EXPECT_TRUE(seiten->SelectPage(daten));
    EXPECT_EQ(seiten->ActivePage(), daten);
}

TEST_F(ExportWindow, AReadingRunWritesTheProtocolHeadAndItsLogBesideTheExportFile)
{
    // The folder has to exist beforehand, because the log is expected in it beside the export
    // file.
    QDir().mkpath(Datei(QStringLiteral("ziel")));
    DrovanaExp::TRecEinstellungen r;
    r.Variante = 2;
    // The index has to equal the variant: with variant 2, entry 2 names the file in use.
    r.Datei[2] = Datei(QStringLiteral("ziel/drovana_exp_dtc.txt"));
    ASSERT_TRUE(SchreibeEinstellungen(r, ExpIni()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    TestKit::MessageAnswers antworten(mrNo);
    Control<QPushButton>("bbAuswahl")->click();
    const QStringList z = m_fenster->ProtokollZeilen();
    // Guards the fixed positions read below; at() on a list that is too short would abort the
    // whole program.
    ASSERT_GT(z.size(), 12);
    EXPECT_EQ(z.at(0), QStringLiteral("DRO|VANA_EXP Archivierung Digitaler Tachograph [00000] vom "
                                      "15.01.2025 10:00:00"));
    EXPECT_TRUE(z.at(2).startsWith(QStringLiteral("Benutzer....")));
    // Labels are padded with dots to 60 columns. The eight characters from there must be ": ADMIN
    // "; the rest from column 68 is compared with itself, so the name behind it is left open.
    EXPECT_EQ(z.at(2).mid(60), QStringLiteral(": ADMIN ") + z.at(2).mid(68));
    // "Variante" has 8 letters, and 52 dots bring it to the same 60 columns.
    EXPECT_TRUE(z.contains(QStringLiteral("Variante") + QString(52, QLatin1Char('.')) +
                           QStringLiteral(": Schaublätter/Sonstige Zeiten/Digitale Daten")));
    EXPECT_TRUE(z.contains(QStringLiteral("Auswahl")));
    m_fenster->SpeichereProtokoll();
    QFile log(Datei(QStringLiteral("ziel/DROVANA_EXP_20250115100000.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readLine().startsWith("DRO|VANA_EXP Archivierung"));
}

TEST_F(ExportWindow, TheHelpMenuOpensTheMakersWebSite)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    UrlFaenger faenger;
    // The handler applies to the whole process and is taken off again after the click. While it is
    // set, the address ends in the catcher and no browser opens.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &faenger, "openUrl");
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    auto *eintrag = m_fenster->findChild<QAction *>(QStringLiteral("pmInfoInternet"));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("DRO|VANA im &Internet"));
    eintrag->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(faenger.Geoeffnet, QList<QUrl>({QUrl(QStringLiteral("https://www.drovana.de/"))}));
}

TEST_F(ExportWindow, TheVersionTextIsTheFileVersionAndBetaForAPreRelease)
{
    struct Fall
    {
        const char *flags;
        const char *version;
    };
    // Flag 2 marks a pre-release ("Testversion"), 1 a debug build.
    for (const Fall &f : {Fall{"2", "7.1.0.3 beta"}, Fall{"1", "7.1.0.3"}, Fall{"0", "7.1.0.3"}}) {
        SCOPED_TRACE(f.flags);
        // The window of the previous round goes before its program file is overwritten with the
        // next flags.
        m_fenster.reset();
        m_programmDatei = Datei(QStringLiteral("drovana_exp"));
        // The version block stands between other bytes, so the reader has to find it inside the
        // file and cannot assume that it starts at the first byte.
        ASSERT_TRUE(Schreibe(m_programmDatei,
                             "head" +
                                 TVersionResource::Build(
                                     {{QStringLiteral("Kind"), QStringLiteral("program")},
                                      {QStringLiteral("Translation"), QStringLiteral("040704E4")},
                                      {QStringLiteral("FileVersion"), QStringLiteral("7.1.0.3")},
                                      {QStringLiteral("Flags"), QString::fromLatin1(f.flags)}}) +
                                 "tail"));
        ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
        Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
        auto *label = m_fenster->findChild<QLabel *>(QStringLiteral("vlVersionFlags"));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible());
        TestKit::MessageAnswers antworten(mrNo);
        m_fenster->SchreibeProtokollKopf();
        // "Version" and 53 dots make 60 columns. Only the part up to the slash is compared.
        // Because the slash follows the version directly, a "beta" that should not be there would
        // also fail.
        const QString erwartet = QStringLiteral("Version") + QString(53, QLatin1Char('.')) +
                                 QStringLiteral(": ") + QString::fromLatin1(f.version) +
                                 QStringLiteral(" / ");
        const QStringList z = m_fenster->ProtokollZeilen();
        EXPECT_TRUE(std::any_of(z.begin(), z.end(), [&](const QString &l) {
            return l.startsWith(erwartet);
        })) << z.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ExportWindow, ActivityColumnsShowTheKindsPictureInTheHeader)
{
    ASSERT_TRUE(Schreibe(ExpIni(), Konfiguriert()));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    THStringGrid *grid = Control<THStringGridView>("sgDaten")->Grid();
    ASSERT_EQ(grid->ColCount(), 20);
    // Variant 2: RZ, BE, AR, LZ, ?? and Man follow "Dauer" in columns 8 to 13.
    const char *kurz[] = {"RZ", "BE", "AR", "LZ", "??", "Man"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(grid->Cells(8 + k, 0), QString::fromLatin1(kurz[k]));
        // Compares addresses, so the header must refer to the one shared picture of the kind and
        // not to a copy. Kind 0 belongs to column 8 and kind 5 to column 13.
        EXPECT_EQ(grid->GetCell(8 + k, 0)->Graphic, &ActivityPicture(ActivityPictureKind(k)));
    }
    EXPECT_EQ(grid->GetCell(7, 0)->Graphic, nullptr);
    if (qEnvironmentVariableIsSet("EXP_PICTURE")) {
        Control<TReiterControl>("pcSeiten")->SelectPage(Control<TReiterSheet>("rsDaten"));
        auto *sicht = Control<THStringGridView>("sgDaten");
        sicht->scrollTo(sicht->model()->index(0, 15));
        sicht->grab().save(qEnvironmentVariable("EXP_PICTURE"));
    }
}

TEST_F(ExportWindow, TheCardSearchButtonsTakeTheCardChosenInTheOverview)
{
    QStringList gefragt;
    // Replaces the card selection dialog for the whole process. It notes the field it was asked
    // for and picks card 12, Zimmer. It refers to the local list gefragt, so it has to be replaced
    // before the test ends.
    DriverSelectionBox::SetDefaultCardPicker([&gefragt](TfoAbsBasis *, const QString &suchfeld) {
        gefragt << suchfeld;
        return 12;
    });
    struct Fall
    {
        const char *check, *knopf, *box, *feld, *wert;
    };
    // The general page (variant 2) and the driver page (variant 6).
    const std::pair<QByteArray, std::vector<Fall>> seiten[] = {
        {Konfiguriert(),
         {Fall{"cbName", "sbNameBis", "cbNameBis", "Nachname", "Zimmer"},
          Fall{"cbKartenNr", "sbKartenNrVon", "cbKartenNrVon", "Kartennummer", "D12"}}},
        {QByteArray("[Allgemein]\nVariante=6\n[Export]\nDatei_6=/tmp/x.csv\n"),
         {Fall{"cbAuswahlFahrerName", "sbAuswahlFahrerNameVon", "cbAuswahlFahrerNameVon",
               "Nachname", "Zimmer"},
          Fall{"cbAuswahlFahrerKartenNr", "sbAuswahlFahrerKartenNrBis",
               "cbAuswahlFahrerKartenNrBis", "Kartennummer", "D12"}}}};
    for (const auto &[ini, faelle] : seiten) {
        m_fenster.reset();
        ASSERT_TRUE(Schreibe(ExpIni(), ini));
        Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.knopf);
            auto *knopf = Control<QToolButton>(f.knopf);
            auto *box = Control<THValComboBox>(f.box);
            // Switched off and on explicitly, so both states of the button are seen whatever the
            // stored settings had set.
            Control<QCheckBox>(f.check)->setChecked(false);
            EXPECT_FALSE(knopf->isEnabled());
            Control<QCheckBox>(f.check)->setChecked(true);
            ASSERT_TRUE(knopf->isEnabled());
            // Starts on the first entry, Adam or D11, so that reaching card 12 can only come from
            // the click.
            box->setCurrentIndex(0);
            gefragt.clear();
            knopf->click();
            // Comparing the whole list also proves that one click asks exactly once.
            EXPECT_EQ(gefragt, QStringList{QString::fromLatin1(f.feld)});
            EXPECT_EQ(
                box->GetValueAt(QString::fromLatin1(f.feld), box->currentIndex()).GetAsString(),
                QString::fromLatin1(f.wert));
        }
    }
    // Nothing chosen leaves the entry.
    DriverSelectionBox::SetDefaultCardPicker([](TfoAbsBasis *, const QString &) { return 0; });
    // The window is still the one of the last round with variant 6, which is why the box of the
    // driver page is used here.
    auto *box = Control<THValComboBox>("cbAuswahlFahrerNameVon");
    box->setCurrentIndex(0);
    Control<QToolButton>("sbAuswahlFahrerNameVon")->click();
    EXPECT_EQ(box->currentIndex(), 0);
    DriverSelectionBox::SetDefaultCardPicker({});
}

// The vehicle rows of the mileage page: each box enables its lists and buttons, the copy button
// takes the lower bound into the upper one.
TEST_F(ExportWindow, TheMileagePageRowsFollowTheirBoxesAndCopyTheLowerBound)
{
    ASSERT_TRUE(Schreibe(ExpIni(), "[Allgemein]\nVariante=5\n[Export]\nDatei_5=/tmp/x.csv\n"));
    Starte(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    const struct
    {
        const char *feld, *wert; ///< the field the copy compares, the last vehicle's value
    } zeilen[] = {
        {"RegNr", "M-ZZ 9"}, {"VIN", "VIN2"}, {"Matchcode", nullptr}, {"FahrzeugNr", nullptr}};
    for (const auto &z : zeilen) {
        SCOPED_TRACE(z.feld);
        // Builds the object name from a pattern: "cb%1VonAuswahlLinvia" with "RegNr" gives
        // "cbRegNrVonAuswahlLinvia".
        const auto name = [&z](const char *muster) {
            return QString::fromLatin1(muster).arg(QLatin1String(z.feld));
        };
        auto *box = TestKit::control<QCheckBox>(m_fenster.get(), name("cb%1AuswahlLinvia"));
        auto *von = TestKit::control<THValComboBox>(m_fenster.get(), name("cb%1VonAuswahlLinvia"));
        auto *bis = TestKit::control<THValComboBox>(m_fenster.get(), name("cb%1BisAuswahlLinvia"));
        const QList<QWidget *> folgen{
            von, bis, TestKit::control<QToolButton>(m_fenster.get(), name("sb%1VonAuswahlLinvia")),
            TestKit::control<QToolButton>(m_fenster.get(), name("sb%1BisAuswahlLinvia")),
            TestKit::control<QToolButton>(m_fenster.get(), name("sb%1VonBisAuswahlLinvia"))};
        // The last pass has to be true, because the copy button clicked below must be enabled.
        for (const bool an : {true, false, true}) {
            box->setChecked(an);
            for (QWidget *w : folgen)
                EXPECT_EQ(w->isEnabled(), an) << w->objectName().toStdString();
        }
        // The fixture gives the vehicles neither a match code nor a vehicle number, so there is no
        // value to compare after a copy.
        if (!z.wert)
            continue;
        // The bounds start at opposite ends of the list, so the upper one can show the last
        // vehicle only if the copy worked.
        von->setCurrentIndex(von->count() - 1);
        bis->setCurrentIndex(0);
        TestKit::control<QToolButton>(m_fenster.get(), name("sb%1VonBisAuswahlLinvia"))->click();
        EXPECT_EQ(bis->GetValueAt(QString::fromLatin1(z.feld), bis->currentIndex()).GetAsString(),
                  QString::fromLatin1(z.wert));
    }
}

#include "FirstStartDatabase.h"
#include "fo_DROVANA_EXP_MainTest.moc"
