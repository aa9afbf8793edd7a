// The chart-disc reorganisation window: compaction only for the embedded kind, a changed scope
// needs a new count, the run empties the pictures.

#include "fo_DatenReorganisationSchaublatt.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "fo_AbsDMBasis.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using TestKit::control;

namespace {

// Each test starts with tenant 1 and one chart-disc row that holds a picture, so that a run has
// exactly one picture to empty. m_mandant stays alive for the whole test because the sessions take
// only its raw pointer.
class SchaublattReorgWindow : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("BENUTZER"), QStringLiteral("SBKOPF"),
                 QStringLiteral("SBEREIGNISSE")});
        // An ASSERT that fails inside Anlegen leaves only Anlegen, so SetUp has to ask for itself
        // whether the tables are there before it writes rows.
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->SetzeStandardwerte();
        m_mandant->Rec.Mandant = 1;
        m_mandant->InsertSatz();
        ASSERT_GT(m_mandant->LeseMandant(1), 0);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Bild) VALUES (1, 1, -1, -1, :D, :D, :P)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2025, 3, 1));
        // Bild must not be NULL beforehand; otherwise the count of rows without a picture at the
        // end of the test would be 1 without a run.
        q.ParamByName(QStringLiteral("P")).SetAsBlob(QByteArray(100, 'x'));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, SchaublattReorgWindow,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(SchaublattReorgWindow, CompactionScopeAndRun)
{
    for (const auto kind : {HvbDBTy::DBKindEmbedded, HvbDBTy::DBKindFirebird}) {
        TfoAbsDMBasis dm;
        WindowSession session;
        session.Mandant = m_mandant.get();
        session.RecSystemEinstellungen.DBParam.DB = kind;
        TfoDatenReorganisationSchaublatt w(session, &m_connection, &dm);
        w.Init();
        auto *box = control<QCheckBox>(&w, QStringLiteral("cbDatenbankKomprimieren"));
        // Enabled and checked go together: with the embedded kind compaction is preset, with
        // Firebird it is off and cannot be switched on.
        EXPECT_EQ(box->isEnabled(), kind == HvbDBTy::DBKindEmbedded);
        EXPECT_EQ(box->isChecked(), kind == HvbDBTy::DBKindEmbedded);
    }
    WindowSession session;
    session.Mandant = m_mandant.get();
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    TfoDatenReorganisationSchaublatt w(session, &m_connection, nullptr);
    w.Init();
    auto *start = control<QPushButton>(&w, QStringLiteral("bbStart"));
    auto *umfang = control<QComboBox>(&w, QStringLiteral("cbUmfang"));
    TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);
    w.bbAuswahlClick();
    EXPECT_TRUE(start->isEnabled());
    umfang->setCurrentIndex(1);
    EXPECT_FALSE(start->isEnabled()) << "a changed scope needs a new count";
    // The first scope has to be counted again, because changing the scope disabled the start
    // button.
    umfang->setCurrentIndex(0);
    w.bbAuswahlClick();
    w.show();
    if (qEnvironmentVariableIsSet("DROVANA_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("DROVANA_SHOT_DIR") + QStringLiteral("/reorg02061.png"));
    // Drops the messages of the two counts, so that the comparison below sees those of the run
    // alone.
    answers.clear();
    w.bbStartClick();
    EXPECT_EQ(answers.numbers(), (QList<int>{110, 131}));
    // The row itself stays and only its picture goes: the one row of SetUp now counts as one with
    // Bild NULL.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Bild IS NULL")), 1);
    EXPECT_FALSE(start->isEnabled());
}
