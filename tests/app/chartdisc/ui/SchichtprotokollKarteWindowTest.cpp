// The driver shift protocol on the sample driver card, archived as an import does: its place
// entries all lie in another year, so the days of its activities are cut by the activities;
// "Auswahl" lists the day's shift and "Anzeige/Druck" prints it. The expected sums were read by
// hand from the card's EF Driver_Activity_Data (Annex IB, CardActivityDailyRecord of
// 11.09.2025): driving 04:13-04:23, 05:06-05:24, 05:27-05:29, 06:20-06:39, 07:13-07:20,
// 07:43-07:46, 07:48-08:02, 08:06-08:07, 08:49-09:07, 09:16-09:20, 09:22-09:34, 10:40-10:42,
// 10:44-10:50, 10:53-10:54, 10:59-11:05, 11:12-11:14, 11:16-11:30, 11:59-12:04, 12:12-12:13,
// 12:16-12:20, 12:51-12:52, 12:56-12:57, 13:04-13:41 (3:08); work 05:31-05:32, 07:41-07:43,
// 07:46-07:48, 08:47-08:49, 09:20-09:22, 10:42-10:44, 11:05-11:06, 11:14-11:16, 12:13-12:16,
// 13:41-13:44 (0:20).

#include "ArchivFixture.h"
#include "fo_Drucken.h"
#include "fo_SchaublattprotokollFahrer.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "vehicle_selection_box.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using TestKit::control;

namespace {

class SchichtprotokollKarte : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(Exec(findTable(QStringLiteral("PROPERTIES"))->CreateSQL));
        auto h = Halter();
        const QString datei =
            writeOut(QStringLiteral("C_20250912_1130_DRIVER.DDD"), ArchivTestdaten::Kartendatei());
        // As the file import takes a signed card file: card data of a download file.
        ASSERT_TRUE(loadCard(*h, datei, 6));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    static QString PdfText(const ReportDocument &doc)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("schicht.pdf"));
        if (!RenderReportPdf(doc, pdf))
            return {};
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, SchichtprotokollKarte,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(SchichtprotokollKarte, TheCardsDayIsListedWithItsActivitiesAndPrinted)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard utc("UTC");
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
    session.RecBenutzer.Stufe = 5000;
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // the saved window state
    TfoSchaublattprotokollFahrer w(session, &m_connection);
    w.Vorbereiten();
    w.show();
    QApplication::processEvents();
    // The window's own choices: card data of the vehicle unit, shifts by place entries.
    ASSERT_EQ(control<QComboBox>(&w, QStringLiteral("cbHerkunft"))->currentIndex(), 0);
    ASSERT_EQ(control<QComboBox>(&w, QStringLiteral("cbHerkunftInfo"))->currentText(),
              QStringLiteral("Schicht lt. Ortsdaten"));
    control<QCheckBox>(&w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(&w, QStringLiteral("edDatumVon"))->setDate(QDate(2025, 9, 11));
    // A day row ends at the next midnight: the period reaches into the download day.
    control<QDateEdit>(&w, QStringLiteral("edDatumBis"))->setDate(QDate(2025, 9, 12));

    QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    // The shifts of the 11th and of the download day.
    ASSERT_EQ(w.Grid().RowCount(), 3) << w.Fehlertexte().join('\n').toStdString();
    EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(w.Grid().Cells(0, 1), QStringLiteral("TEST_SURNAME"));
    EXPECT_EQ(w.Grid().Cells(2, 1), QStringLiteral("DRIVER0000000100"));
    EXPECT_TRUE(w.Grid().Cells(4, 1).startsWith(QStringLiteral("11.09.2025")))
        << w.Grid().Cells(4, 1).toStdString();
    EXPECT_EQ(w.Grid().Cells(9, 1), QStringLiteral(" 0:20")) << "work";
    EXPECT_EQ(w.Grid().Cells(10, 1), QStringLiteral(" 3:08")) << "driving";
    auto *druck = control<QPushButton>(&w, QStringLiteral("bbDruck"));
    ASSERT_TRUE(druck->isEnabled());
    // Each column as wide as its letters "M" ("Bemerkung" hidden); the activity headers with
    // their kind's picture.
    const int breiten[] = {25, 25, 16, 3, 12, 12, 5, 5, 5, 5, 5, 5, 5, 5, 8, 8, 5, 15, 15, 18, 18};
    const QFontMetrics fm(w.Grid().Font());
    for (int c = 0; c < 21; ++c)
        EXPECT_EQ(w.Grid().ColWidths(c),
                  fm.horizontalAdvance(QString(breiten[c], QLatin1Char('M'))))
            << "column " << c;
    EXPECT_EQ(w.Grid().ColWidths(21), 0);
    for (int c = 7; c <= 12; ++c) {
        const THColumnInfo *kopf = w.Grid().FindCell(c, 0);
        ASSERT_TRUE(kopf && kopf->Graphic) << c;
        EXPECT_EQ(*kopf->Graphic, Fahrerprotokoll::TaetigkeitsBild(c - 7)) << c;
    }
    EXPECT_EQ(w.Grid().FindCell(13, 0)->Graphic, nullptr);

    QString text;
    {
        TestKit::ModalAnswer<TfoDrucken> vorschau([&](TfoDrucken *d) {
            if (auto report = createReport(d->Order()))
                text = PdfText(report->Generate());
            d->reject();
        });
        QTest::mouseClick(druck, Qt::LeftButton);
        ASSERT_TRUE(vorschau.came());
    }
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("Schichtprotokoll Fahrer")));
    EXPECT_TRUE(text.contains(QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME")));
    EXPECT_TRUE(text.contains(QStringLiteral("DRIVER0000000100")));
    // The day's line: from its midnight (the card withdrawn, rest entered) to the next, and the
    // day's distance of the card's daily record (120 km).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
        "11\\.09\\.2025 00:00\\s+12\\.09\\.2025 00:00\\s+24:00\\s+\\d+\\s+\\d+\\s+120\\b"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Fahrersumme")));
}

// The registration range has its pick buttons: each opens the vehicle overview and shows the
// picked vehicle's registration in its list.
TEST_P(SchichtprotokollKarte, TheRegistrationRangeIsPickedInTheVehicleOverview)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) "
                                    "values (71, 1, 1, 'B-AA 1', 'V71')")));
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) "
                                    "values (72, 1, 1, 'B-ZZ 9', 'V72')")));
    QStringList gesucht;
    int gewaehlt = 72;
    const VehicleSelectionBox::VehiclePicker vorher = VehicleSelectionBox::DefaultPicker();
    VehicleSelectionBox::SetDefaultPicker([&](TfoAbsBasis *, const QString &suchfeld) {
        gesucht << suchfeld;
        return gewaehlt;
    });
    const auto zurueck = qScopeGuard([vorher] { VehicleSelectionBox::SetDefaultPicker(vorher); });
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
    session.RecBenutzer.Stufe = 5000;
    TfoSchaublattprotokollFahrer w(session, &m_connection);
    w.Vorbereiten();
    w.show();
    auto *herkunft = control<QComboBox>(&w, QStringLiteral("cbHerkunft"));
    herkunft->setCurrentIndex(herkunft->findText(QStringLiteral("Fahrerschaublattdaten")));
    control<QCheckBox>(&w, QStringLiteral("cbRegNr"))->setChecked(true);
    auto *vonKnopf = control<QToolButton>(&w, QStringLiteral("sbRegNrVon"));
    auto *bisKnopf = control<QToolButton>(&w, QStringLiteral("sbRegNrBis"));
    ASSERT_TRUE(vonKnopf->isEnabled());
    QTest::mouseClick(vonKnopf, Qt::LeftButton);
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbRegNrVon"))->currentData().toString(),
              QStringLiteral("B-ZZ 9"));
    gewaehlt = 71;
    QTest::mouseClick(bisKnopf, Qt::LeftButton);
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbRegNrBis"))->currentData().toString(),
              QStringLiteral("B-AA 1"));
    EXPECT_EQ(gesucht, QStringList({"Kennzeichen", "Kennzeichen"}));
    control<QCheckBox>(&w, QStringLiteral("cbRegNr"))->setChecked(false);
    EXPECT_FALSE(vonKnopf->isEnabled());
    EXPECT_FALSE(bisKnopf->isEnabled());
}
