// The reorganisation window of digital data on archived downloads: the listing follows the
// criteria (any change empties it and disables the start) and the run deletes what was listed.

#include "fo_DatenReorganisation.h"

#include "ArchivFixture.h"
#include "C1050C.h"
#include "list_popup_check.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace ArchivTestdaten;
using TestKit::control;

namespace {

// Archives one vehicle unit download and one card download, so the listing has two entries to
// offer. The test takes the window through its states in order: empty, listed, partly marked,
// emptied by a change, listed again and run. Each step relies on the state the one before left
// behind.
class DatenReorganisationWindow : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // The base SetUp may have failed or skipped; its return alone would not stop this one.
        if (HasFatalFailure() || IsSkipped())
            return;
        const QString feQuelle =
            writeOut(QStringLiteral("download.ddd"), Datei(QStringLiteral("vu-gen1-a.ddd")));
        const QString kQuelle =
            writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), Kartendatei());
        auto h = Halter();
        ASSERT_TRUE(LadeFE(*h, feQuelle));
        ASSERT_TRUE(loadCard(*h, kQuelle));
        // Two downloads are loaded and each call archives one, hence the same line twice.
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, DatenReorganisationWindow,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(DatenReorganisationWindow, ListingFollowsTheCriteriaAndTheRunDeletesIt)
{
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    TfoDatenReorganisation w(session, &m_connection);
    w.Init();
    auto *start = control<QPushButton>(&w, QStringLiteral("bbStart"));
    auto *list = control<QTreeWidget>(&w, QStringLiteral("lvDateien"));
    auto *datum = control<TDatumEdit>(&w, QStringLiteral("edBisDatum"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbArchivdateienSichern"))->isVisibleTo(&w));
    w.show();
    EXPECT_EQ(
        ListPopup::OpenedEntries(&w, QStringLiteral("lvDateien"), QStringLiteral("pmDateien")),
        (QStringList{QStringLiteral("lmDateienAlleAn=Alle markieren"),
                     QStringLiteral("pmDateienAlleAus=Alle Markierungen aufheben")}));

    // The default cut-off lies a retention period back: nothing archived today is listed.
    {
        // The answers live only in this block, so each stage sees just its own messages.
        TestKit::MessageAnswers answers(mrYes);
        w.bbAuswahlClick();
        EXPECT_TRUE(answers.texts().isEmpty()) << "the default date needs no question";
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_FALSE(start->isEnabled());
    }
    // Without the time part, since the criterion is a whole day. With today as cut-off the files
    // archived a moment ago fall within it, and the window asks (109) first.
    const double heute = std::floor(QDateTimeToDateTime(QDateTime::currentDateTime()));
    datum->SetValue(heute);
    {
        TestKit::MessageAnswers answers(mrNo);
        w.bbAuswahlClick();
        EXPECT_EQ(answers.numbers(), QList<int>{109});
        EXPECT_EQ(list->topLevelItemCount(), 0) << "No to (109) selects nothing";
    }
    TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);
    w.bbAuswahlClick();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // A new listing comes with every entry marked.
    EXPECT_EQ(list->selectedItems().size(), 2);
    EXPECT_TRUE(start->isEnabled());
    // The start depends on the marks and not on the entries: the list is still full here.
    list->clearSelection();
    EXPECT_FALSE(start->isEnabled()) << "nothing marked";
    list->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(start->isEnabled());

    datum->SetValue(heute - 1);
    EXPECT_EQ(list->topLevelItemCount(), 0) << "a changed criterion empties the list";
    EXPECT_FALSE(start->isEnabled());
    datum->SetValue(heute);
    // Setting the old date again does not bring the entries back; they have to be selected anew.
    w.bbAuswahlClick();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Unmarks the second entry, so the run may delete only the first.
    list->topLevelItem(1)->setSelected(false);
    // Kept now, because the run empties the list.
    const QString bleibt = list->topLevelItem(1)->text(0);

    w.show();
    const QImage bild = w.grab().toImage();
    bild.save(QDir(m_dir.path()).filePath(QStringLiteral("reorg.png")));
    if (qEnvironmentVariableIsSet("DROVANA_SHOT_DIR"))
        bild.save(qEnvironmentVariable("DROVANA_SHOT_DIR") + QStringLiteral("/reorg02060.png"));

    // Drops the (109) recorded by the two selections above, so that only the messages of the run
    // are compared.
    answers.clear();
    w.bbStartClick();
    EXPECT_EQ(answers.numbers(), (QList<int>{110, 131}));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
    // The remaining row is the unmarked one, which shows that the marks decide and not the
    // listing.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN")).trimmed(), bleibt);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(start->isEnabled());
    // The run brings its protocol page to the front.
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcSeiten"))->currentWidget()->objectName(),
              QStringLiteral("edProtokoll"));
    EXPECT_TRUE(control<QPlainTextEdit>(&w, QStringLiteral("edProtokoll"))
                    ->toPlainText()
                    .contains(QStringLiteral("Datenreorganisation abgeschlossen")));
}
