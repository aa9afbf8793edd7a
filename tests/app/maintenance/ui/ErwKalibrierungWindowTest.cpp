// The extended calibration search window: the tree of an archived workshop card, the record of
// a calibration node, and the printed list.

#include "fo_RechercheKalibrierungsdatenHALDOR.h"

#include "HvbMain.h"
#include "WorkshopCardFile.h"
#include "driver_selection_box.h"
#include "fo_Drucken.h"
#include "message_answers.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "vehicle_selection_box.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace WorkshopCardFile;
using TestKit::control;

namespace {

// Searches an archive that holds one workshop card file with one calibration, and checks the tree,
// record, print and status texts made from it. SetUp links three rows to that file: KARTEN 10 is
// the card, ARCHIVDATEIEN 1 says where the file lies, and TAGE 1 ties the two together. A listing
// has to run before the tree, the count or the print can be examined. Each test builds its own
// window on the shared client and connection.
class ErwKalibrierungWindow : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("PROPERTIES")});
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        ArchivHooksEinrichten();
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->SetzeStandardwerte();
        m_mandant->Rec.Mandant = 1;
        m_mandant->InsertSatz();
        ASSERT_GT(m_mandant->LeseMandant(1), 0);
        const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname) values (10, 1, 2, 13, "
                            "'WS1', 'WS1', 'MEISTER', 'Max')"));
        // The tests look for data that comes from this file and not from the tables: KARTEN has
        // the number WS1 while the tree shows WS00000000123102, and SetUp adds no vehicle although
        // the tree shows a VIN.
        Calibration c;
        QFile f(QDir(archiv).filePath(QStringLiteral("C_1.DDD")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(File(Identification(), CalibrationEF({Record(c)}), 1));
        // Closing flushes the buffer, so the whole file is on disk before a window reads it.
        f.close();
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad, "
                                "ID_Karte) values (1, 1, 'C_1.DDD', :P, 10)"));
        // DateiPfad holds the directory and Dateiname the bare file name; together they must lead
        // to the file written above.
        q.ParamByName(QStringLiteral("P")).SetAsString(archiv);
        ASSERT_TRUE(q.ExecSQL());
        // ID_Karte 10 and ID_ArchivDatei 1 repeat the keys of the rows above and have to change
        // with them.
        Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                            "ID_ArchivDatei) values (1, 1, 300, 10, -1, 1)"));
    }
    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, ErwKalibrierungWindow,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(ErwKalibrierungWindow, TreeRecordAndPrintedList)
{
    TestKit::MessageAnswers answers(mrOk);
    WindowSession session;
    session.Mandant = m_mandant.get();
    session.RecBenutzer.Benutzer = QStringLiteral("PRUEFER");
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoRechercheKalibrierungsdatenHALDOR w(session, &m_connection);
    w.Init();
    w.bbAuswahlClick();
    auto *tree = control<QTreeWidget>(&w, QStringLiteral("tvDaten"));
    // The counts on the way down are asserted, not just expected, because the next step
    // dereferences the item, and Qt returns null for an index that does not exist.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Kalibrierungsdaten"));
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem *karte = root->child(0);
    EXPECT_TRUE(karte->text(0).endsWith(QStringLiteral("(WS00000000123102)")))
        << karte->text(0).toStdString();
    ASSERT_EQ(karte->childCount(), 1);
    EXPECT_EQ(karte->child(0)->text(0), QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    auto *liste = control<QTreeWidget>(&w, QStringLiteral("lvDaten"));
    EXPECT_EQ(liste->topLevelItemCount(), 3) << "workshop cards, vehicles, period";
    // The levels are root, card, vehicle, calibration. Choosing the calibration replaces the three
    // summary rows in the list with the fields of the record.
    tree->setCurrentItem(karte->child(0)->child(0));
    EXPECT_GT(liste->topLevelItemCount(), 20) << "the calibration record";

    w.resize(900, 600);
    w.show();
    if (qEnvironmentVariableIsSet("DROVANA_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("DROVANA_SHOT_DIR") + QStringLiteral("/kal03025.png"));

    // The calibration node is still the current one from the step above; the print is started from
    // the root.
    tree->setCurrentItem(root);
    const QString pdf = m_dir.filePath(QStringLiteral("kal.pdf"));
    int typ = 0;
    {
        // The print window is modal, so bbDruckClick does not return until it is closed, and the
        // answer must be in place before the click. The second function holds the answer back
        // until the report is generated. The PDF is rendered inside the answer, while the window
        // and its report still exist.
        TestKit::ModalAnswer<TfoDrucken> druck(
            [&](TfoDrucken *d) {
                typ = int(d->Order().DruckTyp);
                EXPECT_TRUE(RenderReportPdf(d->Report()->Generate(), pdf));
                d->close();
            },
            [](TfoDrucken *d) { return d->Generiert(); });
        w.bbDruckClick();
        // Without this check a print window that did not appear would leave the expectations
        // inside the answer unexecuted and unnoticed.
        EXPECT_TRUE(druck.came());
    }
    EXPECT_EQ(typ, 14);
    QProcess p;
    // Needs pdftotext on the search path; "-" sends the text to standard output. If the program
    // does not start, the text stays empty and the last expectation fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("WDB12345678901234"))) << text.toStdString();
}

// The tree buttons open and close the whole tree or the chosen node; the selection buttons take
// a workshop card or a vehicle picked in its overview into their box.
TEST_P(ErwKalibrierungWindow, TreeButtonsAndSelectionButtons)
{
    // Card 11 and vehicle 5 sort ahead of the card 10 and vehicle 6 that the pickers return, in
    // each searched field: ALPHA before MEISTER, WS0 before WS1, ACTROS before KIPPER. A box that
    // merely showed its first entry would thus be caught.
    Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values (11, "
                        "1, 2, 13, 'WS0', 'WS0', 'ALPHA', 'Anna', 'ALPHAANNA'), (12, 1, 1, 13, "
                        "'DF1', 'DF1', 'BETA', 'Bert', 'BETABERT')"));
    Exec(QStringLiteral("update KARTEN set NachVorname = 'MEISTERMAX' where ID = 10"));
    Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegNr, Matchcode) values (5, 1, "
                        "'VINA0000000000001', 'B A 1', 'ACTROS'), (6, 1, 'VINB0000000000002', "
                        "'B B 2', 'KIPPER')"));
    // The pickers are static and shared by all windows of the process, so the present ones are
    // kept to be put back after the loop.
    const auto kartenPicker = DriverSelectionBox::WorkshopCardPicker();
    const auto fahrzeugPicker = VehicleSelectionBox::DefaultPicker();
    QStringList gefragt;
    // Stands in for the overview window: it notes the search field it was asked for and returns
    // the ID of the chosen card.
    DriverSelectionBox::SetWorkshopCardPicker([&](TfoAbsBasis *, const QString &suchfeld) {
        gefragt << suchfeld;
        return 10;
    });
    VehicleSelectionBox::SetDefaultPicker([&](TfoAbsBasis *, const QString &suchfeld) {
        gefragt << suchfeld;
        return 6;
    });
    TestKit::MessageAnswers answers(mrOk);
    WindowSession session;
    session.Mandant = m_mandant.get();
    TfoRechercheKalibrierungsdatenHALDOR w(session, &m_connection);
    w.Init();
    // Each row names a criterion's check box, its two range boxes, the button to press, the search
    // field the picker should receive and the start of the text expected in the box.
    const struct
    {
        const char *box, *von, *bis, *knopf, *suchfeld, *erwartet;
    } faelle[] = {
        {"cbName", "cbNameVon", "cbNameBis", "sbNameBis", "Nachname", "MEISTER, Max"},
        {"cbKartenNr", "cbKartenNrVon", "cbKartenNrBis", "sbKartenNrVon", "Kartennummer", "WS1"},
        {"cbRegNr", "cbRegNrVon", "cbRegNrBis", "sbRegNrBis", "Kennzeichen", "B B 2"},
        {"cbVIN", "cbVINVon", "cbVINBis", "sbVINVon", "Fahrzeugkennung", "VINB0000000000002"},
        {"cbMatchcode", "cbMatchcodeVon", "cbMatchcodeBis", "sbMatchcodeBis", "Suchfeld", "KIPPER"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.knopf);
        auto *knopf = control<QToolButton>(&w, QString::fromLatin1(f.knopf));
        EXPECT_FALSE(knopf->isEnabled()) << "off while its criterion is off";
        control<QCheckBox>(&w, QString::fromLatin1(f.box))->click();
        ASSERT_TRUE(knopf->isEnabled());
        gefragt.clear();
        knopf->click();
        EXPECT_EQ(gefragt, QStringList{QString::fromLatin1(f.suchfeld)});
        // The end of the button's name selects the box to look at: sbNameBis must fill cbNameBis
        // with "MEISTER, Max", sbKartenNrVon must fill cbKartenNrVon with "WS1".
        const bool bis = QString::fromLatin1(f.knopf).endsWith(QLatin1String("Bis"));
        auto *ziel = control<QComboBox>(&w, QString::fromLatin1(bis ? f.bis : f.von));
        EXPECT_TRUE(ziel->currentText().startsWith(QString::fromLatin1(f.erwartet)))
            << ziel->currentText().toStdString();
        // Switches the criterion off again, so the cases do not add up and the listing after the
        // loop is not narrowed by any of these ranges.
        control<QCheckBox>(&w, QString::fromLatin1(f.box))->click();
    }
    // The replacements refer to the local gefragt, so they must not stay installed once this test
    // has returned.
    DriverSelectionBox::SetWorkshopCardPicker(kartenPicker);
    VehicleSelectionBox::SetDefaultPicker(fahrzeugPicker);

    w.bbAuswahlClick();
    auto *tree = control<QTreeWidget>(&w, QStringLiteral("tvDaten"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    // KARTEN has three cards by now, but card 10 alone has an archive file, hence one card node.
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem *karte = root->child(0);
    ASSERT_EQ(karte->childCount(), 1);
    QTreeWidgetItem *fahrzeug = karte->child(0);
    // Reads the state anew at each call, from the root down to the vehicle.
    const auto offen = [&] {
        return QList<bool>{root->isExpanded(), karte->isExpanded(), fahrzeug->isExpanded()};
    };
    control<QToolButton>(&w, QStringLiteral("sbBaumAuf"))->click();
    EXPECT_EQ(offen(), (QList<bool>{true, true, true}));
    control<QToolButton>(&w, QStringLiteral("sbBaumZu"))->click();
    EXPECT_EQ(offen(), (QList<bool>{false, false, false}));
    tree->setCurrentItem(root);
    control<QToolButton>(&w, QStringLiteral("sbEbeneAuf"))->click();
    EXPECT_EQ(offen(), (QList<bool>{true, false, false})) << "one level";
    // Opens everything first, so that closing the card node has something to change. The vehicle
    // reads as closed afterwards only if the button went below the chosen node; the root stays
    // open.
    control<QToolButton>(&w, QStringLiteral("sbBaumAuf"))->click();
    tree->setCurrentItem(karte);
    control<QToolButton>(&w, QStringLiteral("sbEbeneZu"))->click();
    EXPECT_EQ(offen(), (QList<bool>{true, false, false})) << "the node with all below it";
}

// Panel 1 keeps the time display while panel 2 counts the selected files; a changed criterion
// clears the count; "Datum" switches its two date edits.
TEST_P(ErwKalibrierungWindow, TheCountStandsBesideTheTimeDisplayAndDatumSwitchesItsDates)
{
    TestKit::MessageAnswers answers(mrOk);
    WindowSession session;
    session.Mandant = m_mandant.get();
    session.RecBenutzer.Benutzer = QStringLiteral("PRUEFER");
    TfoRechercheKalibrierungsdatenHALDOR w(session, &m_connection);
    w.Init();
    w.show();
    auto *datum = control<QCheckBox>(&w, QStringLiteral("cbDatum"));
    auto *von = control<QWidget>(&w, QStringLiteral("edDatumVon"));
    auto *bis = control<QWidget>(&w, QStringLiteral("edDatumBis"));
    EXPECT_FALSE(datum->isChecked());
    EXPECT_FALSE(von->isEnabled());
    EXPECT_FALSE(bis->isEnabled());
    // A real mouse click is subject to the check box's hit area, unlike click(). x = 6 aims at the
    // indicator on the left edge, since a click in the empty space beside the label would not
    // toggle it.
    QTest::mouseClick(datum, Qt::LeftButton, {}, QPoint(6, datum->height() / 2));
    EXPECT_TRUE(von->isEnabled());
    EXPECT_TRUE(bis->isEnabled());
    QTest::mouseClick(datum, Qt::LeftButton, {}, QPoint(6, datum->height() / 2));
    EXPECT_FALSE(von->isEnabled());

    EXPECT_EQ(w.StatusText(1), QStringLiteral("Zeiten in UTC-Zeit"));
    control<QPushButton>(&w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Zeiten in UTC-Zeit"));
    EXPECT_EQ(w.StatusText(2), QStringLiteral("1 Datensätze selektiert"));
    // Qt signals a change only when the index differs, so this step relies on the sorting not
    // standing at 1 already.
    control<QComboBox>(&w, QStringLiteral("cbSortierung"))->setCurrentIndex(1);
    EXPECT_TRUE(w.StatusText(2).isEmpty()) << "a changed criterion clears the count";
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Zeiten in UTC-Zeit"));
}
