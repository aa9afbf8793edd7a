// The attestation of one driver offscreen on a SQLite database: the times decide "in der Zeit
// vom", the card row gives birth date, licence and employment, the tenant's town is the place,
// and the print waits for a reason and hands report type 10 the record.
#include "fo_EditBescheinigung_EU.h"

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "reportengine.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Runs the attestation window against a throwaway SQLite file and checks what it collects and what
// it hands to the print. SetUp creates the tables, card 7 and an in-memory tenant. zeige then
// opens a window on them, and the tests read its controls, its record or the print dialog it
// raises. The windows borrow the connection and the tenant from the fixture, so they have to be
// gone before the fixture is. Here they are locals of the test bodies.
class AttestationWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The registry file lies in the temporary directory, so settings do not carry over from
        // one test to the next.
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        // The table definition is dereferenced at once, so each name must be one that findTable
        // knows.
        for (const char *t : {"SATZZAEHLER", "KARTEN", "MANDANT", "PROPERTIES"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, GebDatum, FS_Nummer, ImUnternehmenSeit) values (7, "
            "1, 1, 13, 'DF1', 'DF1', 'Muster', 'Max', :G, 'B072RRE2I55', :S)"));
        // The dates are bound as parameters, which keeps the way a date is stored out of the SQL
        // text.
        q.ParamByName(QStringLiteral("G")).SetAsDateTime(EncodeDateTime(1980, 5, 17));
        q.ParamByName(QStringLiteral("S")).SetAsDateTime(EncodeDateTime(2015, 4, 1));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        // The town is set on the object alone and no MANDANT row is inserted, so "Hamburg" in the
        // window can come only from the session's tenant.
        m_mandant = std::make_unique<tuMandant>(&m_db);
        m_mandant->Rec.Mandant = 1;
        m_mandant->Rec.Ort = QStringLiteral("Hamburg");
    }
    void TearDown() override { TRegistryIni::SetFileName(QString()); }

    // A failed ASSERT leaves just this helper, and SetUp goes on with its next statement.
    // GoogleTest then skips the test body because a fatal failure was recorded.
    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // The times are fractions of a day, and 0 stands for no time given. The card number is passed
    // on without a check, so a test can name a card that has no row. All inputs are set before
    // Prepare and show.
    std::unique_ptr<TfoEditBescheinigung> zeige(TDateTime von, TDateTime bis, int karte = 7)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        session.Mandant = m_mandant.get();
        auto w = std::make_unique<TfoEditBescheinigung>(session, &m_db);
        w->SetKartenNr(QStringLiteral("DF1"));
        w->SetFahrername(QStringLiteral("Max Muster"));
        w->SetKarte(karte);
        w->SetDatum(EncodeDateTime(2024, 3, 4));
        w->SetZeitVon(von);
        w->SetZeitBis(bis);
        w->Prepare();
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Members are destroyed in reverse order: first the tenant, then the connection it was made
    // with, then the directory holding the database file.
    QTemporaryDir m_dir;
    THvbConnection m_db;
    std::unique_ptr<tuMandant> m_mandant;
};

} // namespace

TEST_F(AttestationWindow, TimesTickThePeriodAndTheCardGivesTheDriversData)
{
    // 8 / 24.0 is 0.333, or 08:00, and 16.5 / 24 is 0.6875, or 16:30. The 24.0 matters: 8 / 24 in
    // integers would give 0, which means no time.
    auto w = zeige(8 / 24.0, 16.5 / 24);
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbZeit"))->isChecked());
    EXPECT_TRUE(control<QTimeEdit>(w, QStringLiteral("edZeitVon"))->isEnabled());
    EXPECT_TRUE(control<QTimeEdit>(w, QStringLiteral("edZeitBis"))->isEnabled());
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edOrt"))->text(), QStringLiteral("Hamburg"));
    TRecBescheinigung r = w->Bescheinigung();
    EXPECT_EQ(r.Art, 1);
    EXPECT_EQ(r.Fahrername, QStringLiteral("Max Muster"));
    EXPECT_DOUBLE_EQ(r.Geburtsdatum, EncodeDateTime(1980, 5, 17));
    EXPECT_EQ(r.Ausweisnummern, QStringLiteral("B072RRE2I55"));
    EXPECT_DOUBLE_EQ(r.ImUnternehmenSeit, EncodeDateTime(2015, 4, 1));
    EXPECT_DOUBLE_EQ(r.DatumVon, EncodeDateTime(2024, 3, 4));
    EXPECT_DOUBLE_EQ(r.DatumBis, EncodeDateTime(2024, 3, 4));
    EXPECT_TRUE(r.MitUhrzeit);
    // Compared in whole minutes, 480 and 990, because a third of a day has no exact double value.
    EXPECT_EQ(DateTimeToMinutes(r.ZeitVon), 8 * 60);
    EXPECT_EQ(DateTimeToMinutes(r.ZeitBis), 16 * 60 + 30);

    // Card 99 has no row and both times are 0. The period therefore stays unticked and the record
    // spans the day from 0 to EndOfDayTime, while the card's fields stay empty.
    auto ohne = zeige(0, 0, 99);
    EXPECT_FALSE(control<QCheckBox>(ohne, QStringLiteral("cbZeit"))->isChecked());
    EXPECT_FALSE(control<QTimeEdit>(ohne, QStringLiteral("edZeitVon"))->isEnabled());
    r = ohne->Bescheinigung();
    EXPECT_FALSE(r.MitUhrzeit);
    EXPECT_DOUBLE_EQ(r.ZeitVon, 0);
    EXPECT_DOUBLE_EQ(r.ZeitBis, EndOfDayTime());
    EXPECT_DOUBLE_EQ(r.Geburtsdatum, 0) << "a card without row";
    EXPECT_TRUE(r.Ausweisnummern.isEmpty());
    EXPECT_DOUBLE_EQ(r.ImUnternehmenSeit, 0);
}

TEST_F(AttestationWindow, PrintingWaitsForAReasonAndHandsTypeTen)
{
    auto w = zeige(8 / 24.0, 16.5 / 24);
    auto *drucken = control<QPushButton>(w, QStringLiteral("bbEUDrucken"));
    EXPECT_FALSE(drucken->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(w, QStringLiteral("cbOption7"))->isVisible());
    control<QRadioButton>(w, QStringLiteral("cbOption5"))->click();
    EXPECT_TRUE(drucken->isEnabled());
    // Starts at a value other than 10, so the check below passes only if the handler ran and read
    // the order.
    int typ = -1;
    TRecBescheinigung gedruckt;
    {
        // The answer must be in place before the click, because the click does not return until
        // the modal dialog is closed. The handler copies the order out while the dialog exists and
        // then rejects it, so nothing is printed.
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            gedruckt = d->Order().Bescheinigung;
            d->reject();
        });
        QTest::mouseClick(drucken, Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    EXPECT_EQ(typ, 10);
    // The fifth option has to arrive as Grund5 and no other reason may slip in, for which Grund1
    // stands as the sample.
    EXPECT_TRUE(gedruckt.Grund5);
    EXPECT_FALSE(gedruckt.Grund1);
    EXPECT_EQ(gedruckt.Ort, QStringLiteral("Hamburg"));
    EXPECT_TRUE(w->isVisible()) << "the window stays open for further prints";
}

// The attestation as the print makes it (type 10): the driver, the ticked period with its
// times, the reason and the place.
TEST_F(AttestationWindow, ThePrintedAttestationShowsDriverPeriodAndPlace)
{
    auto w = zeige(8 / 24.0, 16.5 / 24);
    // Without a reason the print button stays disabled and the click below would open no dialog.
    control<QRadioButton>(w, QStringLiteral("cbOption5"))->click();
    const QString pdf = m_dir.filePath(QStringLiteral("bescheinigung.pdf"));
    {
        // The second callable holds the answer back until the report has been generated. The PDF
        // is rendered inside the handler, while the dialog still owns a live report.
        TestKit::ModalAnswer<TfoDrucken> druck(
            [&](TfoDrucken *d) {
                EXPECT_TRUE(RenderReportPdf(d->Report()->Engine().Document(), pdf));
                d->reject();
            },
            [](TfoDrucken *d) { return d->Generiert(); });
        QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbEUDrucken")), Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    QProcess text;
    // Needs pdftotext on the search path. "-layout" keeps the arrangement of the page and "-"
    // sends the text to standard output. If the program cannot be started, waitForFinished returns
    // false and the test stops here.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // pdftotext writes UTF-8 by default, which the umlaut in the heading below relies on.
    const QString seite = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(seite.contains(QStringLiteral("Vom Unternehmen auszufüllender Teil:")))
        << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("Max Muster")));
    EXPECT_TRUE(seite.contains(QStringLiteral("B072RRE2I55")));
    EXPECT_TRUE(seite.contains(QStringLiteral("04.03.2024")));
    EXPECT_TRUE(seite.contains(QStringLiteral("08:00")));
    EXPECT_TRUE(seite.contains(QStringLiteral("16:30")));
    EXPECT_TRUE(seite.contains(QStringLiteral("Hamburg")));
}
