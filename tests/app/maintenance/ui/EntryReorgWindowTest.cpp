// The window of the visual-check reorganisation: every change of a criterion disables the
// start; a listing enables it; the run deletes what the acceptance scope lists.

#include "fo_DatenReorganisationSonstigeZeiten.h"

#include "HvbMain.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using TestKit::control;

namespace {

// Drives the window through its click handlers and reads the outcome from its controls, its log
// and the table. SetUp stores one card with two visual checks, one with KZ_Akzeptiert 0 and one
// with 9, so a run can be seen to delete the one and spare the other. The windows get the client
// as a raw pointer through WindowSession, so m_mandant has to outlive them; they are locals of the
// test bodies and go first.
class EntryReorgWindowTest : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("EDITFSSICHTKONTROLLE")});
        // A fatal failure inside a called function ends just that function, so SetUp has to ask
        // before it goes on to use the connection.
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->SetzeStandardwerte();
        m_mandant->Rec.Mandant = 1;
        m_mandant->Rec.Name = QStringLiteral("Mandant 1");
        m_mandant->InsertSatz();
        ASSERT_GT(m_mandant->LeseMandant(1), 0);
        exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) VALUES "
                            "(1, 1, 1, 1, 'A1', 'A1', 'ALPHA', 'Anna', :K)"),
             {{QStringLiteral("K"),
               GetNamensSchluessel(QStringLiteral("ALPHA"), QStringLiteral("Anna"))}});
        // kz 0 gives the row with ID 1, kz 9 the row with ID 10. Card and time are the same in
        // both, so the acceptance mark is what tells them apart for the scope.
        for (int kz : {0, 9})
            exec(QStringLiteral("INSERT INTO EDITFSSICHTKONTROLLE (ID, Mandant, ID_Karte, Datum, "
                                "KZ_Akzeptiert) VALUES (:I, 1, 1, :D, :A)"),
                 {{QStringLiteral("I"), kz + 1},
                  {QStringLiteral("D"), EncodeDateTime(2025, 3, 1, 8)},
                  {QStringLiteral("A"), kz}});
    }

    void exec(const QString &sql, const std::vector<std::pair<QString, QVariant>> &werte)
    {
        // Binds by name, and the name "D" decides the type: its value is taken as a double and set
        // as a date-time. A parameter that is no date must therefore not be called "D".
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        for (const auto &[n, v] : werte) {
            if (n == QStringLiteral("D"))
                q.ParamByName(n).SetAsDateTime(v.toDouble());
            else
                q.ParamByName(n).SetValue(v);
        }
        // A failed statement fails the test, but the assertion returns from exec alone; the caller
        // carries on.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, EntryReorgWindowTest,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(EntryReorgWindowTest, CriteriaListingAndRun)
{
    WindowSession session;
    session.Mandant = m_mandant.get();
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    TfoDatenReorganisationFSSichtkontrolle w(session, &m_connection);
    w.Init();
    auto *start = control<QPushButton>(&w, QStringLiteral("bbStart"));
    auto *umfang = control<QCheckBox>(&w, QStringLiteral("cbAuswahlUmfang"));
    auto *liste = control<QComboBox>(&w, QStringLiteral("cbUmfang"));
    EXPECT_FALSE(liste->isEnabled());
    umfang->click();
    EXPECT_TRUE(liste->isEnabled());
    TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);
    w.bbAuswahlClick();
    EXPECT_TRUE(start->isEnabled());
    const QString protokoll =
        control<QPlainTextEdit>(&w, QStringLiteral("edProtokoll"))->toPlainText();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Fahrer: ALPHA, Anna")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("nur noch nicht akzeptierte Sichtkontrollen")));
    // Going back to index 0 is a change as well, so the listing is made again before the start is
    // expected to be enabled.
    liste->setCurrentIndex(1);
    EXPECT_FALSE(start->isEnabled()) << "a changed scope needs a new listing";
    liste->setCurrentIndex(0);
    w.bbAuswahlClick();
    ASSERT_TRUE(start->isEnabled());

    w.show();
    const QImage bild = w.grab().toImage();
    if (qEnvironmentVariableIsSet("DROVANA_SHOT_DIR"))
        bild.save(qEnvironmentVariable("DROVANA_SHOT_DIR") + QStringLiteral("/reorg02064.png"));

    // Drops the messages of the two listings, so that the numbers compared below come from the run
    // alone.
    answers.clear();
    w.bbStartClick();
    EXPECT_EQ(answers.numbers(), (QList<int>{110, 131}));
    const QString lauf = control<QPlainTextEdit>(&w, QStringLiteral("edProtokoll"))->toPlainText();
    for (const char *zeile :
         {"Datenreorganisation FS-Sichtkontrollen durchgeführt.", "FS-Sichtkontrollen gelöscht",
          "Datenreorganisation FS-Sichtkontrollen abgeschlossen"})
        EXPECT_TRUE(lauf.contains(QString::fromUtf8(zeile))) << zeile << "\n" << lauf.toStdString();
    // Of the two rows the one marked 0 is gone: 2 - 1 = 1. The next query fetches the column
    // itself, which is unambiguous because a single row is left.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT KZ_Akzeptiert FROM EDITFSSICHTKONTROLLE")), 9);
    EXPECT_FALSE(start->isEnabled());
}

// The hidden status panel carries its window's text until a run sets its own.
TEST_P(EntryReorgWindowTest, TheStatusPanelHoldsTheWindowsText)
{
    WindowSession session;
    session.Mandant = m_mandant.get();
    TfoDatenReorganisationSonstigeZeiten sonstige(session, &m_connection);
    TfoDatenReorganisationFSSichtkontrolle sicht(session, &m_connection);
    const std::pair<QWidget *, const char *> faelle[] = {
        {&sonstige, "Sonstige Zeiten/Tage werden reorganisiert. Bitte warten..."},
        {&sicht, "Daten werden reorganisiert. Bitte warten..."}};
    for (const auto &[fenster, text] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(control<QLabel>(fenster, QStringLiteral("paStatusText"))->text(),
                  QString::fromUtf8(text));
        // isHidden() tells that the panel itself is hidden. isVisible() would prove nothing here,
        // being false for every child of a window that was not shown.
        EXPECT_TRUE(control<QWidget>(fenster, QStringLiteral("paStatus"))->isHidden());
    }
}
