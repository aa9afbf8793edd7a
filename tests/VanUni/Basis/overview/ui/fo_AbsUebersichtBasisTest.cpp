/*
 * Tests the overview form with its controls on a temporary SQLite database that holds three
 * drivers, F1 to F3. FahrerUebersicht supplies the statement, and each test creates the window,
 * sets its mode or search text and calls Suche. Results are read where a user would see them, in
 * the grid, the status line, the menu entries and the error list. The last test runs the window
 * modally and operates it from a timer.
 */
#include "fo_AbsUebersichtBasis.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

class FahrerUebersicht final : public TfoAbsUebersichtBasis
{
public:
    explicit FahrerUebersicht(const WindowSession &session = {}) : TfoAbsUebersichtBasis(session)
    {
        setObjectName(QStringLiteral("foFahrerUebersicht"));
        // Set once in the constructor, as this overview has a single search column and GetSQL
        // sorts by Name regardless.
        SuchSpalte = QStringLiteral("Name");
    }
    QString GetSQL() override
    {
        return QStringLiteral("select ID, Name from FAHRER") + GetWhere() +
               QStringLiteral(" order by Name");
    }
};

class TfoAbsUebersichtBasisForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        m_connection.SetDatabase(m_dir.filePath(QStringLiteral("u.sqlite")));
        ASSERT_TRUE(m_connection.CreateDatabase());
        ASSERT_TRUE(m_connection.Connect());
        m_connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("create table FAHRER (ID integer, Name varchar(20))"));
        ASSERT_TRUE(q.ExecSQL());
        for (int i = 1; i <= 3; ++i) {
            // One arg call replaces both places: i = 2 inserts (2, 'F2'), so ID and name can be
            // derived from each other in the tests.
            q.SetSQL(QStringLiteral("insert into FAHRER values (%1, 'F%1')").arg(i));
            ASSERT_TRUE(q.ExecSQL());
        }
    }

    // Declared before the connection and therefore destroyed after it: the database file is let go
    // before its directory is removed.
    QTemporaryDir m_dir;
    THvbConnection m_connection;
};

} // namespace

TEST_F(TfoAbsUebersichtBasisForm, RightsFollowTheLevelAndTheStatusCountsTheRows)
{
    const struct
    {
        int level;
        bool export_;
        // Also the expected state of pmLoeschen, as new and delete are allowed from the same level
        // on.
        bool neu;
    } cases[] = {{8999, false, false}, {9000, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        WindowSession session;
        session.RecBenutzer.Stufe = c.level;
        FahrerUebersicht overview(session);
        overview.MenueAktiv = true;
        // The test sets no rights itself, so the menu state checked below has to come from this
        // search.
        ASSERT_TRUE(overview.Suche(false));
        EXPECT_EQ(control<QAction>(&overview, QStringLiteral("pmExportieren"))->isVisible(),
                  c.export_);
        EXPECT_EQ(control<QAction>(&overview, QStringLiteral("pmNeu"))->isEnabled(), c.neu);
        EXPECT_EQ(control<QAction>(&overview, QStringLiteral("pmLoeschen"))->isEnabled(), c.neu);
        EXPECT_EQ(overview.StatusText(1), QStringLiteral("Sätze: 3"));
        EXPECT_EQ(control<THDBGrid>(&overview, QStringLiteral("dgDaten"))->model()->rowCount(), 3);
    }
}

TEST_F(TfoAbsUebersichtBasisForm, ARefusedTermLeavesTheListAndNamesTheSearchEdit)
{
    FahrerUebersicht overview;
    control<QLineEdit>(&overview, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("F2"));
    ASSERT_TRUE(overview.Suche(false));
    EXPECT_EQ(control<THDBGrid>(&overview, QStringLiteral("dgDaten"))->model()->rowCount(), 1);
    // As an SQL wildcard F% would match all three drivers; the grid keeping its one row shows that
    // the term never reached the statement.
    control<QLineEdit>(&overview, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("F%"));
    EXPECT_FALSE(overview.Suche(false));
    EXPECT_EQ(overview.Fehlertexte(), QStringList{QStringLiteral("(005) Suchbegriff unzulässig")});
    // The index belongs to the error list: entry 0 names the control that caused the first error
    // text.
    EXPECT_EQ(overview.FehlerControl(0),
              control<QLineEdit>(&overview, QStringLiteral("edSuchbegriff")));
    EXPECT_EQ(control<THDBGrid>(&overview, QStringLiteral("dgDaten"))->model()->rowCount(), 1);
}

TEST_F(TfoAbsUebersichtBasisForm, SelectionModeTakesTheChosenRow)
{
    FahrerUebersicht overview;
    overview.SetUebernahme(true);
    ASSERT_TRUE(overview.Suche(false));
    EXPECT_TRUE(control<QPushButton>(&overview, QStringLiteral("bbUebernahme"))->isEnabled());
    // Model rows count from 0, so row 1 is the second driver in name order, F2 with ID 2.
    control<THDBGrid>(&overview, QStringLiteral("dgDaten"))
        ->setCurrentIndex(
            control<THDBGrid>(&overview, QStringLiteral("dgDaten"))->model()->index(1, 0));
    EXPECT_EQ(overview.GetID(), 2);
}

// In selection mode Enter in the search field searches and nothing else: the window stays open
// on the rows found, and the default button "Übernehmen" takes a row only when it is pressed.
TEST_F(TfoAbsUebersichtBasisForm, EnterInTheSearchFieldOfAPickerOnlySearches)
{
    // Qt has separate codes for the main key and the one on the keypad, and both must behave
    // alike.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        FahrerUebersicht overview;
        overview.SetUebernahme(true);
        // Execute is expected to return 1, so -1 cannot be mistaken for a result.
        int ergebnis = -1;
        // Queued before Execute, because that call blocks: the lambda runs as soon as the modal
        // event loop starts. The variables it captures by reference stay alive until Execute
        // returns.
        QTimer::singleShot(0, &overview, [&] {
            auto *suche = control<QLineEdit>(&overview, QStringLiteral("edSuchbegriff"));
            // The field needs the focus first, so that the key counts as Enter in the search
            // field.
            suche->setFocus();
            suche->setText(QStringLiteral("F2"));
            TestKit::pressKey(&overview, key);
            EXPECT_TRUE(overview.isVisible()) << "Enter took the first row found";
            EXPECT_EQ(control<THDBGrid>(&overview, QStringLiteral("dgDaten"))->model()->rowCount(),
                      1);
            // Takes the single row left by the search and closes the window, which lets Execute
            // return.
            control<QPushButton>(&overview, QStringLiteral("bbUebernahme"))->click();
        });
        ergebnis = overview.Execute();
        EXPECT_EQ(ergebnis, 1);
        EXPECT_EQ(overview.GetID(), 2);
    }
}
