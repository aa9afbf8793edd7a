// The window of the rebuild from the archive: the tenant list and its start rules, the run over
// a chosen tenant with its protocol.

#include "ArchivFixture.h"

#include "fo_DatenReorganisationNeuaufbauArchiv.h"
#include "fo_DatenReorganisationNeuaufbauArchiv_logic.h"
#include "list_popup_check.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using TestKit::control;
using namespace ArchivTestdaten;

namespace {

// Puts one archived card download on top of the base fixture, so the rebuild has exactly one file
// to import. The test then drives the window through its controls and checks the outcome in the
// protocol and in ARCHIVDATEIEN.
class ArchiveRebuildWindow : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function; without this
        // check the code below would go on with an unfinished fixture.
        if (HasFatalFailure() || IsSkipped())
            return;
        const QString quelle =
            writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), Kartendatei());
        auto h = Halter();
        ASSERT_TRUE(loadCard(*h, quelle));
        // The row this creates is the one counted after the run.
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        m_connection.AutoTransaction = true;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveRebuildWindow,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(ArchiveRebuildWindow, TenantChoiceAndRun)
{
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    TfoDatenReorganisationNeuaufbauArchiv w(session, &m_connection, nullptr);
    w.Init();
    auto *liste = control<QListWidget>(&w, QStringLiteral("clbMandanten"));
    auto *start = control<QPushButton>(&w, QStringLiteral("bbStart"));
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("0001 Mandant 1"));
    EXPECT_EQ(liste->item(1)->checkState(), Qt::Checked);
    // The list stays locked until single tenants are chosen, yet the start is already offered.
    EXPECT_FALSE(liste->isEnabled());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbDatenbankBackup"))->isChecked());
    w.show();
    EXPECT_EQ(
        ListPopup::OpenedEntries(&w, QStringLiteral("clbMandanten"), QStringLiteral("pmDateien")),
        (QStringList{QStringLiteral("pmDateienAlleAus=Alle Markierungen aufheben"),
                     QStringLiteral("lmDateienAlleAn=Alle markieren")}));

    control<QRadioButton>(&w, QStringLiteral("cbEinzelneMandanten"))->click();
    EXPECT_TRUE(liste->isEnabled());
    liste->item(0)->setCheckState(Qt::Unchecked);
    liste->item(1)->setCheckState(Qt::Unchecked);
    // Single choice with no tenant ticked leaves nothing to run on; one tick is enough to offer
    // the start again.
    EXPECT_FALSE(start->isEnabled());
    liste->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(start->isEnabled());

    // The run goes without a backup, and the messages expected below are those of that path.
    control<QCheckBox>(&w, QStringLiteral("cbDatenbankBackup"))->setChecked(false);
    TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);
    w.bbStartClick();
    EXPECT_EQ(answers.numbers(), (QList<int>{110, 131}));
    // Still one row: importing the archived file again does not double its entry.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Mandant = 1")), 1);
    const QString protokoll =
        control<QPlainTextEdit>(&w, QStringLiteral("edProtokoll"))->toPlainText();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  - 0001 Mandant 1")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("1 Datei(en) fehlerfrei importiert")))
        << protokoll.toStdString();
    // A finished run cannot be started again from the same window; only closing is offered.
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbClose"))->isEnabled());
    w.resize(760, 560);
    w.show();
    // Saves a picture of the window only if the variable names a file.
    if (const QByteArray out = qgetenv("DROVANA_SHOT"); !out.isEmpty())
        w.grab().save(QString::fromLocal8Bit(out));
}
