#include "MainWindowFixture.h"

#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "auto_file_import.h"
#include "auto_import.h"
#include "db_params.h"
#include "fo_ArchivierungInfo.h"
#include "fo_Serienimport.h"
#include "program_links.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

int Zahl(THvbConnection *c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (!q.Open() || q.Eof())
        return -1;
    return q.FieldByName(q.GetFieldNames().value(0)).AsInteger();
}

void writeOut(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/** Lets the event loop run until the condition holds or the time is up; the condition's value. */
bool Warte(const std::function<bool()> &bedingung, int ms = 20000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms)
        QTest::qWait(20);
    return bedingung();
}

/** Notes whether a batch import window was ever shown, or made at all, while it runs. */
class Serienimportwache
{
public:
    explicit Serienimportwache(QWidget *hauptfenster)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, hauptfenster] {
            QList<QWidget *> fenster = QApplication::topLevelWidgets();
            for (auto *f : hauptfenster->findChildren<TfoSerienimport *>())
                fenster << f;
            for (QWidget *f : fenster)
                if (qobject_cast<TfoSerienimport *>(f)) {
                    Gemacht = true;
                    if (f->isVisible())
                        Gesehen = true;
                }
        });
        m_timer.start();
    }
    bool Gesehen = false;
    bool Gemacht = false;

private:
    QTimer m_timer;
};

/** The automatic file import that the archive area keeps beside the main window. */
AutoImport *AutoImportOf(TfoDROVANAMain &w)
{
    auto *import = w.findChild<AutoFileImport *>(QStringLiteral("autoFileImport"));
    return import ? &import->Engine() : nullptr;
}

/** Window message 0x13A8 to the main window: the automatic import's start message. */
void PostStartAutoDateiimport(TfoDROVANAMain &w, int wParam)
{
    WindowPreset nachricht;
    nachricht.Selection.ID = wParam;
    w.RunWindow(QStringLiteral("autoFileImportStartMessage"), nachricht);
}

} // namespace

TEST_F(MainWindowTest, StartUpReorganisesTheLogbookAndLeavesTheImportAsSet)
{
    const TDateTime heute = DateOnly(Now());
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = Ordner();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(dm.CheckDatenbank(false, true));
        tuEinstellungen e(dm.Connection());
        TRecEinstellungenLogbuch l = e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
        l.AutomatischeReorganisation = true;
        l.Zeitpunkt = 0; // at program start
        l.IntervallTage = 30;
        l.TageBehalten = 90;
        l.Umfang = 0;
        l.LetzteReorganisation = heute - 30;
        e.SetLogbuchEinstellungen(l);
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe) VALUES (:D, 1, 'ADMIN', 'TEST', 'alt', 0)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(heute - 120);
        ASSERT_TRUE(q.ExecSQL());
        dm.CloseDatabase();
    }

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = 'alt'")), 0);
    const QString bis = QDate::currentDate().addDays(-90).toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DBREORG' AND "
                                     "Meldung = 'Logbuch reorganisiert bis: ") +
                          bis + QStringLiteral("'")),
              1);
    EXPECT_TRUE(TestKit::control<QLabel>(&w, QStringLiteral("laAutodateiimport"))->text().isEmpty())
        << "the label is emptied afterwards";

    // The automatic import is offered; the user's setting leaves it off.
    QAction *eintrag = w.Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    EXPECT_TRUE(eintrag->isEnabled());
    EXPECT_TRUE(eintrag->isCheckable());
    EXPECT_FALSE(eintrag->isChecked());
    ASSERT_NE(AutoImportOf(w), nullptr);
    EXPECT_FALSE(AutoImportOf(w)->TimerAktiv());
    EXPECT_FALSE(w.IsUnterformularAktiv());
}

TEST_F(MainWindowTest, TerminalTransferEntryStartsOneProgramAndClosingWaitsForIt)
{
    QTemporaryDir programm;
    ASSERT_TRUE(
        QFile::link(TestSupport::BinaryPath(QStringLiteral("tests/app/main/linkstub/linkstub")),
                    programm.filePath(QStringLiteral("drovana_ta"))));
    const QString log = programm.filePath(QStringLiteral("log"));
    qputenv("DROVANA_LINKSTUB_LOG", log.toLocal8Bit());
    qputenv("DROVANA_RPC_DIR", programm.path().toLocal8Bit());

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    ASSERT_NE(w.Links(), nullptr);
    w.Links()->ProgrammVerzeichnis = programm.path();
    QAction *eintrag = w.Aktion(QStringLiteral("mmTerminalDatentransfer"));
    ASSERT_TRUE(eintrag->isEnabled());
    w.Ausloesen(eintrag);
    w.Ausloesen(eintrag);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(zeilen.count(QStringLiteral("INITFINISHED")), 1) << "one program was started";
    EXPECT_EQ(zeilen.last(), QStringLiteral("ACTIVATEPROGRAM"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("SETBENUTZER ADMIN")));

    TestKit::MessageAnswers meldungen(mrNo);
    EXPECT_FALSE(w.close()) << "the window stays while the program runs";
    EXPECT_EQ(meldungen.texts().value(0),
              QStringLiteral("(265) Programme noch aktiv. Bitte zuvor beenden!"));
    SetUnattendedMode(true);
    w.Links()->FreeLinkedPrograms();
    qunsetenv("DROVANA_LINKSTUB_LOG");
    qunsetenv("DROVANA_RPC_DIR");
}

namespace {

/** Takes the addresses the program hands to the desktop instead of a browser. */
class UrlFaenger : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
public Q_SLOTS:
    void openUrl(const QUrl &url) { Geoeffnet << url; }
};

} // namespace

TEST_F(MainWindowTest, InternetEntryOpensTheConfiguredWebAddressOnly)
{
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "InternetAdresse=https://partner.example.com/drovana\n")
                    .arg(Ordner())
                    .toUtf8());
    UrlFaenger faenger;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &faenger, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &faenger, "openUrl");
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    w.Ausloesen(w.Aktion(QStringLiteral("pmInfoInternet")));
    EXPECT_EQ(faenger.Geoeffnet,
              QList<QUrl>({QUrl(QStringLiteral("https://partner.example.com/drovana"))}));

    // A setting that is no web address falls back to the maker's address.
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "InternetAdresse=file:///etc/passwd\n")
                    .arg(Ordner())
                    .toUtf8());
    faenger.Geoeffnet.clear();
    w.Ausloesen(w.Aktion(QStringLiteral("pmInfoInternet")));
    EXPECT_EQ(faenger.Geoeffnet, QList<QUrl>({QUrl(QStringLiteral("https://www.drovana.de/"))}));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Window message 0x13A8 from another program: the automatic import is switched on and one cycle
// runs the batch import window in its automatic mode over the folder; the archiving information
// then shows the window's four counters. The card whose number the whitelist does not know is
// counted as refused by the whitelist; a file archived before as already present.
TEST_F(MainWindowTest, StartMessageRunsTheBatchImportWindowAndShowsTheArchivingInfo)
{
    TRegistryIni::SetFileName(Pfad(QStringLiteral("registry.ini")));
    const QString autoDir = Pfad(QStringLiteral("AutoImport"));
    ASSERT_TRUE(QDir().mkpath(autoDir));
    const QString kartenNr = QStringLiteral("DRIVER0000000100"); // the sample card's own number
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = Ordner();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(dm.CheckDatenbank(false, true));
        tuEinstellungen e(dm.Connection());
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, QStringLiteral("ADMIN"));
        a.Mandant = 1;
        a.Benutzer = QStringLiteral("ADMIN");
        a.AutoimportVerzeichnis = autoDir;
        a.AutoimportAktiv = false;
        a.MandantArchivierung = 2; // by whitelist
        a.FormularAnzeigen = false;
        a.ArchivInfoAnzeigen = true;
        a.ImportDateienLoeschen = false;
        e.SetEinstellungenAllgemein(a);
        tuWhitelistAutoimport w(dm.Connection());
        w.ClearSatz();
        w.Rec.KartenNr = kartenNr;
        w.Rec.Mandant = 1;
        w.InsertSatz();
        ASSERT_EQ(w.GetFehlercode(), 0);
        dm.CloseDatabase();
    }
    const QString bekannt = QDir(autoDir).filePath(QStringLiteral("_C_20230101_120000_a.DDD"));
    const QByteArray karte = CardSampleFiles::SampleCardFile(false);
    ASSERT_FALSE(karte.isEmpty());
    writeOut(bekannt, karte);
    const QDateTime geaendert = QFileInfo(bekannt).lastModified();
    writeOut(QDir(autoDir).filePath(QStringLiteral("_C_20230102_120000_b.DDD")),
             CardSampleFiles::SampleCardFile(false, QByteArrayLiteral("DRIVER0000000777")));
    writeOut(QDir(autoDir).filePath(QStringLiteral("notiz.txt")), "x");

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QAction *eintrag = w.Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    ASSERT_FALSE(eintrag->isChecked());
    Serienimportwache wache(&w);

    PostStartAutoDateiimport(w, 1);
    EXPECT_FALSE(eintrag->isChecked()) << "the message is handled from the event loop";
    ASSERT_TRUE(Warte([&] { return AutoImportOf(w)->Status() != TAutoImportStatus::Aus; }));
    EXPECT_TRUE(eintrag->isChecked());
    EXPECT_TRUE(AutoImportOf(w)->TimerAktiv());
    EXPECT_FALSE(wache.Gesehen) << "showing the batch import window is switched off";
    EXPECT_FALSE(wache.Gemacht) << "no batch import window, not even a hidden one: the files "
                                   "collected go to the batch import as data";
    // The file refused for want of a tenant is told beside the archived one.
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laAutodateiimport"))->text(),
              QStringLiteral("Automatischer Dateiimport: Daten wurden importiert: 1 Datei(en) "
                             "fehlerfrei importiert, 1 Datei(en) nicht importiert"));
    const TSerienimportZaehler &z = AutoImportOf(w)->LetzteZaehler();
    EXPECT_EQ(z.Archiviert, 1);
    EXPECT_EQ(z.Fehlerhaft, 1);
    EXPECT_EQ(z.NichtInWhitelist, 1);
    EXPECT_EQ(z.Vorhanden, 0);
    // The automatic mode of the window writes its protocol next to the files.
    EXPECT_EQ(QDir(autoDir).entryList({QStringLiteral("DROVANA_IMPORT_*.log")}, QDir::Files).size(),
              1);
    EXPECT_TRUE(QFileInfo::exists(QDir(autoDir).filePath(QStringLiteral("notiz.txt"))));
    EXPECT_EQ(Zahl(DM->Connection(), QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE "
                                                    "Mandant = 0 AND Schluessel = "
                                                    "'AUTOIMPORT.AKTIV'")),
              0)
        << "the cycle gives its claim up";

    auto *info = w.findChild<TfoArchivierungInfo *>(QStringLiteral("foArchivierungInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(TestKit::control<QLabel>(info, QStringLiteral("edAnzArchiv"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(TestKit::control<QLabel>(info, QStringLiteral("edAnzArchivErr"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(TestKit::control<QLabel>(info, QStringLiteral("edAnzArchivDup"))->text(),
              QStringLiteral("0"));
    EXPECT_EQ(TestKit::control<QLabel>(info, QStringLiteral("edAnzArchivWhitelist"))->text(),
              QStringLiteral("1"));

    // The same download once more, now with the window shown: already present.
    {
        tuEinstellungen e(DM->Connection());
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, QStringLiteral("ADMIN"));
        a.Mandant = 1;
        a.Benutzer = QStringLiteral("ADMIN");
        a.FormularAnzeigen = true;
        e.SetEinstellungenAllgemein(a);
        w.LadeEinstellungen();
    }
    writeOut(bekannt, karte);
    {
        QFile f(bekannt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(geaendert, QFileDevice::FileModificationTime));
    }
    AutoImportOf(w)->SetAutoImportTimerEnabled(false);
    PostStartAutoDateiimport(w, 1);
    ASSERT_TRUE(Warte([&] { return AutoImportOf(w)->TimerAktiv(); }));
    EXPECT_TRUE(wache.Gesehen);
    EXPECT_EQ(AutoImportOf(w)->LetzteZaehler().Archiviert, 0);
    EXPECT_EQ(AutoImportOf(w)->LetzteZaehler().Vorhanden, 1);
    EXPECT_EQ(TestKit::control<QLabel>(info, QStringLiteral("edAnzArchivDup"))->text(),
              QStringLiteral("1"));
    // The download archived before is no failure, but told; the file still waiting for its
    // tenant is a failure.
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laAutodateiimport"))->text(),
              QStringLiteral("Automatischer Dateiimport: 1 Datei(en) nicht importiert, 1 "
                             "Datei(en) bereits vorhanden"));
    TRegistryIni::SetFileName(QString());
}

// The entry "Autom. Dateiimport" switches the import on, which then waits for its first check,
// and off again, which empties the line and the next-check panel and stops the timer.
TEST_F(MainWindowTest, TheEntrySwitchesTheImportOnAndOff)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QAction *eintrag = w.Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    ASSERT_TRUE(eintrag->isEnabled());
    ASSERT_FALSE(eintrag->isChecked());
    auto *zeile = TestKit::control<QLabel>(&w, QStringLiteral("laAutodateiimport"));

    eintrag->trigger();
    EXPECT_TRUE(eintrag->isChecked());
    EXPECT_TRUE(AutoImportOf(w)->TimerAktiv());
    EXPECT_EQ(zeile->text(), QStringLiteral("Automatischer Dateiimport: Warten auf Prüfung"));

    eintrag->trigger();
    EXPECT_FALSE(eintrag->isChecked());
    EXPECT_FALSE(AutoImportOf(w)->TimerAktiv());
    EXPECT_EQ(AutoImportOf(w)->Status(), TAutoImportStatus::Aus);
    EXPECT_TRUE(zeile->text().isEmpty());
    EXPECT_TRUE(w.Statustext(3).isEmpty());
}

// The panels of the automatic functions show their whole time of day with its seconds: the next
// import check, the last and the next download.
TEST_F(MainWindowTest, TheAutomaticFunctionsPanelsShowTheirWholeTime)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const struct
    {
        int panel;
        const char *text;
    } faelle[] = {{3, "23:59:58"}, {6, "00:35:55"}, {8, "08:08:08"}};
    for (const auto &fall : faelle) {
        w.SetStatus(QString::fromLatin1(fall.text), fall.panel);
        auto *panel = TestKit::control<QLabel>(&w, QStringLiteral("StatusPanel%1").arg(fall.panel));
        EXPECT_EQ(panel->text(), QLatin1String(fall.text));
        EXPECT_GE(panel->contentsRect().width(),
                  panel->fontMetrics().horizontalAdvance(panel->text()))
            << "panel " << fall.panel;
    }
}

// The status bar's panels lie side by side within the bar at the window's narrowest width and at a
// wide one: the first takes what the others leave, the last ends inside the bar.
TEST_F(MainWindowTest, TheStatusPanelsFitTheBarAndTheFirstTakesTheRest)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    auto *bar = TestKit::control<QStatusBar>(&w, QStringLiteral("StatusBar"));
    w.show();
    for (const int breite : {800, 1280}) {
        SCOPED_TRACE(breite);
        w.resize(breite, 700);
        for (int i = 0; i < 50; ++i)
            QApplication::processEvents();
        QList<QLabel *> panels;
        for (QLabel *label : bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->isVisible())
                panels << label;
        std::sort(panels.begin(), panels.end(),
                  [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        ASSERT_GE(panels.size(), 9);
        for (int i = 1; i < panels.size(); ++i)
            EXPECT_GT(panels[i]->x(), panels[i - 1]->geometry().right()) << i;
        EXPECT_LE(panels.back()->geometry().right(), bar->contentsRect().right());
        // Between the first panel and the second only the bar's spacing.
        EXPECT_LE(panels[1]->x() - panels[0]->geometry().right(), 12);
    }
}

// Window message 0x13A8 with 0 only switches the import on: the timer waits for its interval.
TEST_F(MainWindowTest, StartMessageWithZeroStartsTheTimerOnly)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QAction *eintrag = w.Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    PostStartAutoDateiimport(w, 0);
    ASSERT_TRUE(Warte([&] { return eintrag->isChecked(); }));
    EXPECT_TRUE(AutoImportOf(w)->TimerAktiv());
    EXPECT_EQ(AutoImportOf(w)->Status(), TAutoImportStatus::Warten);
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laAutodateiimport"))->text(),
              QStringLiteral("Automatischer Dateiimport: Warten auf Prüfung"));
}

// "Standardtexte aktualisieren": after the question, with the maintenance marker "DBUpdate"
// written, the default texts of every language are renewed and the next start is asked to
// refresh the texts of the language in use.
TEST_F(MainWindowTest, StandardTextsToolRenewsTheTextsOfEveryLanguage)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("UPDATE TEXTE SET Text = 'verdorben' WHERE Satzart = 100 AND TextNr "
                            "= 2000 AND Sprachcode IN (0, 250, 826)"));
    ASSERT_TRUE(q.ExecSQL());
    ASSERT_EQ(q.RowsAffected(), 3);

    SetUnattendedMode(false);
    const QString datei = QDir(Ordner()).filePath(QStringLiteral("drovana.abs"));
    TestKit::MessageAnswers meldungen(mrNo);
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasStandardtexte")));
    EXPECT_EQ(meldungen.texts(), QStringList{QStringLiteral("Standardtexte aktualisieren ?")});
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM TEXTE WHERE Text = 'verdorben'")), 3)
        << "answering No changes nothing";

    meldungen.clear();
    meldungen.setAnswer(mrYes);
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasStandardtexte")));
    SetUnattendedMode(true);
    EXPECT_EQ(meldungen.texts(), QStringList{QStringLiteral("Standardtexte aktualisieren ?")});
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM TEXTE WHERE Text = 'verdorben'")), 0);
    // The parameter text of the maximum daily driving time (Regulation (EC) No 561/2006,
    // Article 6) as the default texts word it.
    q.SetSQL(QStringLiteral("SELECT Text FROM TEXTE WHERE Satzart = 100 AND TextNr = 2000 AND "
                            "Sprachcode = 826"));
    ASSERT_TRUE(q.Open());
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Text")).AsString().trimmed(),
              QStringLiteral("Höchstzulässige Lenkdauer"));
    q.Close();
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT Wert_Int FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                     "Schluessel = 'UPDATE_TEXTE_SPRACHEN'")),
              1);
    EXPECT_FALSE(QFile::exists(GetDBWartungLogName(datei))) << "the marker is removed";
    EXPECT_FALSE(c->Exclusive());
}

#include "auto_functionsWindowTest.moc"

// With the autostart of the due-date list on (its default), a card due in three days opens the
// list once the start-up has finished, in autostart mode and without a minimise button; the
// menu entry "Termin&liste" opens the same window.
TEST_F(MainWindowTest, DueDateListOpensAtStartAndFromItsEntry)
{
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = Ordner();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(dm.CheckDatenbank(false, true));
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, ArchivKarte, PublicKarte, "
                                "LtzAuslesedatum_FK) VALUES (900, 1, 1, 1, 'D900', 'D900', "
                                "'FAELLIG', 1, 0, :A)"));
        q.ParamByName(QStringLiteral("A")).SetAsDateTime(DateOnly(Now()) - 25);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        dm.CloseDatabase();
    }
    QString titel, zeile;
    bool minimierbar = true;
    {
        TestKit::ModalAnswer<TfoVANCustomSub> liste(
            [&](TfoVANCustomSub *f) {
                titel = f->windowTitle();
                minimierbar = f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
                f->reject();
            },
            [](TfoVANCustomSub *f) { return f->objectName() == QStringLiteral("foTerminListe"); });
        // Unattended, the list never opens at start.
        TestKit::MessageAnswers answers(mrOk);
        TfoDROVANAMain &w = Neu(false);
        ASSERT_EQ(w.FormCreate(), -1);
        EXPECT_TRUE(Warte([&] { return liste.came(); }, 10000));
        QAction *eintrag = w.Aktion(QStringLiteral("acAnzeigeTerminListe"));
        ASSERT_NE(eintrag, nullptr);
        EXPECT_EQ(eintrag->text(), QStringLiteral("Termin&liste"));
        EXPECT_TRUE(eintrag->isEnabled());
    }
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Terminliste [04090]"));
    EXPECT_FALSE(minimierbar);
}
