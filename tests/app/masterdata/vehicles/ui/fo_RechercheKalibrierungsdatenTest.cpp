/*
 * Checks the search for calibrations in archived workshop card files, from the refusal of bad
 * input to the details and their printout. The fixture writes real card files into a temporary
 * archive and links them to one card through ARCHIVDATEIEN and TAGE, so a search has to go through
 * the tables and then read the files. Windows are driven by ModalAnswer callbacks that are
 * registered before the call that opens the window; where one window opens another, the callbacks
 * are nested. Two further tests cover the inputs kept per user and the entry in the window
 * registry.
 */
#include "fo_RechercheKalibrierungsdaten.h"

#include "HvbMain.h"
#include "WorkshopCardFile.h"
#include "c1030c.h"
#include "driver_selection_box.h"
#include "fo_FahrzeugUebersicht.h"
#include "masterdata_windows.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace TestEngines;
using namespace WorkshopCardFile;
using TestKit::control;

namespace {

/** Two archived downloads of one workshop card of tenant 1 that hold the same calibration. */
class KalibrierungFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("PROPERTIES"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer) values (10, 1, 2, 13, 'WS1', 'WS1')"));
        Calibration c;
        // The largest three-byte value stands for a missing reading; the details window has to
        // show it as "n/a" and not as 16777215.
        c.NewOdometer = 0xFFFFFF;
        // Pass d writes C_d.DDD, archive row d and a day row dated d May 2022 that points to it
        // through ID_ArchivDatei. Both passes store the same calibration c, and both rows belong
        // to card 10.
        for (int d = 1; d <= 2; ++d) {
            const QString name = QStringLiteral("C_%1.DDD").arg(d);
            QFile f(QDir(archiv).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(File(Identification(), CalibrationEF({Record(c)}), 1));
            // Closing writes out what is still buffered, so the search later finds a complete
            // file.
            f.close();
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad, "
                                    "ID_Karte) values (:I, 1, :N, :P, 10)"));
            q.ParamByName(QStringLiteral("I")).SetAsInteger(d);
            q.ParamByName(QStringLiteral("N")).SetAsString(name);
            q.ParamByName(QStringLiteral("P")).SetAsString(archiv);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            // The query object is used again with a new statement, so its parameters have to be
            // set afresh, including I.
            q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, ID_ArchivDatei) values (:I, 1, 300, 10, "
                                    "-1, :D, :A)"));
            q.ParamByName(QStringLiteral("I")).SetAsInteger(d);
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2022, 5, d));
            q.ParamByName(QStringLiteral("A")).SetAsInteger(d);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    // Builds the search window for tenant 1 and user PRUEFER, whose name is expected on the
    // printout. The window works with a pointer to m_mandant, so it must be destroyed before the
    // fixture is.
    std::unique_ptr<TfoRechercheKalibrierungsdaten> Fenster()
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("PRUEFER");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoRechercheKalibrierungsdaten>(session, nullptr, &m_connection);
        return w;
    }

    tuMandant m_mandant;
};

// Returns the text of a PDF by running pdftotext, where the final "-" sends the result to standard
// output and -layout keeps labels and values in their printed arrangement. It waits at most 30
// seconds. If the program cannot be started the result is empty, and the checks on the text then
// fail.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_P(KalibrierungFenster, RefusesAMissingVinAndAReversedRange)
{
    if (Stopped())
        return;
    auto w = Fenster();
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoRechercheKalibrierungsdaten> antwort(
            [&](TfoRechercheKalibrierungsdaten *f) {
                // The VIN is still empty, which is refused with (052).
                control<QPushButton>(f, QStringLiteral("bbSuche"))->click();
                fehler << f->Fehlertexte();
                // Any VIN gets past the first check. The range then runs from 2 May to 1 May 2022
                // and is refused with (050).
                control<QLineEdit>(f, QStringLiteral("edVIN"))->setText(QStringLiteral("X"));
                control<QCheckBox>(f, QStringLiteral("cbVonDatum"))->setChecked(true);
                control<QDateEdit>(f, QStringLiteral("edVonDatum"))->setDate(QDate(2022, 5, 2));
                control<QDateEdit>(f, QStringLiteral("edBisDatum"))->setDate(QDate(2022, 5, 1));
                control<QPushButton>(f, QStringLiteral("bbSuche"))->click();
                fehler << f->Fehlertexte();
                f->reject();
            });
        w->Execute();
    }
    // Both searches add their messages to one list, so a count of 2 also shows that the first
    // message was gone by the second search.
    ASSERT_EQ(fehler.size(), 2);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(052)")));
    EXPECT_TRUE(fehler[1].startsWith(QStringLiteral("(050)")));
}

TEST_P(KalibrierungFenster, AVinWithoutCalibrationsSaysSo)
{
    if (Stopped())
        return;
    // The tests whose search gets as far as the archive call this before they build the window.
    ArchivHooksEinrichten();
    auto w = Fenster();
    QStringList fehler;
    // Starts at -1 because 0 is the expected result and has to be told from a callback that never
    // ran.
    int anzahl = -1;
    {
        TestKit::ModalAnswer<TfoRechercheKalibrierungsdaten> antwort(
            [&](TfoRechercheKalibrierungsdaten *f) {
                control<QLineEdit>(f, QStringLiteral("edVIN"))->setText(QStringLiteral("VF1NOCAL"));
                f->bbSucheClick();
                anzahl = f->Anzahl();
                fehler = f->Fehlertexte();
                f->reject();
            });
        w->Execute();
    }
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("(111) Keine Daten für Auswahl vorhanden")});
}

TEST_P(KalibrierungFenster, ListsTheCalibrationOfBothDownloadsAndPrintsOne)
{
    if (Stopped())
        return;
    ArchivHooksEinrichten();
    auto w = Fenster();
    TRecFahrzeugParameter fahrzeug;
    fahrzeug.VIN = QStringLiteral("WDB12345678901234");
    fahrzeug.RegLand = 13;
    fahrzeug.RegNr = QStringLiteral("HH AB 123 ");
    // The vehicle is handed over before Execute, and the callback finds it already filled in.
    // Country 13 appears as "D" and the trailing blank of the plate is cut, giving "D HH AB 123".
    w->SetFahrzeug(fahrzeug);
    QStringList zeile;
    QString kmNeu, radumfang, pdfText;
    const QString pdf = m_dir.filePath(QStringLiteral("kalibrierung.pdf"));
    {
        TestKit::ModalAnswer<TfoRechercheKalibrierungsdaten> antwort(
            [&](TfoRechercheKalibrierungsdaten *f) {
                EXPECT_EQ(control<QLineEdit>(f, QStringLiteral("edRegNr"))->text(),
                          QStringLiteral("D HH AB 123"));
                f->bbSucheClick();
                // The same calibration sits in both files and is listed once per download, not
                // merged into one row.
                EXPECT_EQ(f->Anzahl(), 2) << f->Fehlertexte().join(QLatin1Char('|')).toStdString();
                // Copies the nine cells of row 1, the first one below the header.
                for (int c = 0; c < 9; ++c)
                    zeile << f->Grid().Cells(c, 1);
                // Must be registered before DetailsAnzeigen, which blocks until the details window
                // is closed. Values and printout are taken while that window is open.
                TestKit::ModalAnswer<TfoAnzeigeKalibrierungsdaten> details(
                    [&](TfoAnzeigeKalibrierungsdaten *d) {
                        kmNeu = d->Wert(13);
                        radumfang = d->Wert(9);
                        EXPECT_TRUE(d->Drucke(pdf));
                        d->reject();
                    });
                f->DetailsAnzeigen();
                // Without this check a details window that never opened would show up only as
                // empty values further down.
                EXPECT_TRUE(details.came());
                f->reject();
            });
        w->Execute();
    }
    ASSERT_EQ(zeile.size(), 9);
    EXPECT_EQ(zeile[0], QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(zeile[4], QStringLiteral("Einbau"));
    EXPECT_EQ(zeile[6], QStringLiteral("n/a"));
    EXPECT_EQ(kmNeu, QStringLiteral("n/a"));
    // The circumference is stored in eighths of a millimetre: 2560 / 8 = 320 mm.
    EXPECT_EQ(radumfang, QStringLiteral("2560 (320 mm)"));
    // The file was written by Drucke inside the callback, so it can be read after the windows are
    // closed.
    pdfText = PdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Radumfang in 1/8 mm"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("2560 (320 mm)")));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("<PRUEFER>")));
}

TEST_P(KalibrierungFenster, TheVinButtonTakesTheVehicleChosenInTheOverview)
{
    if (Stopped())
        return;
    // It is the sole vehicle in the table, so the overview can hand over no other and the test
    // need not select a row.
    Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, Matchcode) "
                        "values (5, 1, 13, 'HH AB 123', 'WDB12345678901234', 'SATTEL')"));
    auto w = Fenster();
    QString vin;
    {
        TestKit::ModalAnswer<TfoRechercheKalibrierungsdaten> antwort(
            [&](TfoRechercheKalibrierungsdaten *f) {
                // Taking over the vehicle also closes the overview, so this callback needs no
                // reject. sbVINClick returns after that, and the VIN field can be read at once.
                TestKit::ModalAnswer<TfoFahrzeugUebersicht> wahl([](TfoFahrzeugUebersicht *u) {
                    control<QPushButton>(u, QStringLiteral("bbUebernahme"))->click();
                });
                f->sbVINClick();
                EXPECT_TRUE(wahl.came());
                vin = control<QLineEdit>(f, QStringLiteral("edVIN"))->text();
                f->reject();
            });
        w->Execute();
    }
    EXPECT_EQ(vin, QStringLiteral("WDB12345678901234"));
}

// The vehicle and the period of the search are kept for the user.
TEST_P(KalibrierungFenster, TheVehicleAndThePeriodAreKeptPerUser)
{
    TestKit::MessageAnswers antworten(mrOk);
    // The helper gets a factory, the names of the controls and a way to run the window. It needs a
    // factory because kept values show only in a newly built window. The cast in the last function
    // is valid since the factory makes no other class.
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this]() -> std::unique_ptr<QWidget> { return Fenster(); },
        {QStringLiteral("edVIN"), QStringLiteral("cbVonDatum"), QStringLiteral("edVonDatum"),
         QStringLiteral("edBisDatum")},
        [](QWidget &w) { static_cast<TfoRechercheKalibrierungsdaten &>(w).Execute(); });
    // The result lists the controls that lost their value, so the failure text names them.
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

TEST_P(KalibrierungFenster, TheMainWindowsEntryIsRegistered)
{
    WindowRegistry registry;
    RegisterMasterdataWindows(registry);
    const WindowEntry *e = registry.Find(QStringLiteral("acSucheKalibrierungsdaten"));
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->WindowClass, QStringLiteral("TfoRechercheKalibrierungsdaten"));
    // The chooser is set through a static function and would outlast the local registry, so it is
    // emptied for the tests that follow.
    DriverSelectionBox::SetDefaultCardChooser({});
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KalibrierungFenster, AllEngines, PrintEngine);
