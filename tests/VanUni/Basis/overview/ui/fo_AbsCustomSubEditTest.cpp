/*
 * Checks that the real edit form carries out what the flow decides: buttons, the ID field, the
 * error list and the closing of the window. FahrerEdit shows the window without blocking, so a
 * test can call Execute, work on the controls by name and look at the window afterwards.
 * MessageAnswers takes the place of the user in the questions, and deletions are only counted.
 */
#include "fo_AbsCustomSubEdit.h"

#include "message_answers.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

/** An edit window shown without a modal loop; deleting counts. */
class FahrerEdit final : public TfoAbsCustomSubEdit
{
public:
    FahrerEdit() : TfoAbsCustomSubEdit(WindowSession{}) {}

    int Deleted = 0;
    bool Erlaubt = true;

protected:
    // Returns at once with the window still shown; a modal loop would hold Execute until somebody
    // closed the window.
    int RunModal() override
    {
        show();
        return 0;
    }
    void DeleteSatz() override
    {
        ++Deleted;
        // Reports the deletion as done, without which the window would not close with OK.
        Gespeichert = true;
    }
    bool LoeschenErlaubt() override
    {
        TfoAbsCustomSubEdit::LoeschenErlaubt();
        return Erlaubt;
    }
};

} // namespace

TEST(TfoAbsCustomSubEditForm, AChangedRecordAsksOnClosingAndNoKeepsTheWindow)
{
    FahrerEdit edit;
    edit.SetModus(smEdit);
    edit.Execute(12);
    EXPECT_EQ(control<QLineEdit>(&edit, QStringLiteral("edID"))->text(), QStringLiteral("12"));
    EXPECT_FALSE(control<QPushButton>(&edit, QStringLiteral("bbAktion"))->isEnabled());
    EXPECT_FALSE(control<QFrame>(&edit, QStringLiteral("paSatzKopf"))->isEnabled());
    edit.SatzGeaendert();
    EXPECT_TRUE(control<QPushButton>(&edit, QStringLiteral("bbAktion"))->isEnabled());
    // Both captions come from the form: bbAktion borrows the text of bbSpeichern here and that of
    // bbLoeschen in delete mode, so the test does not depend on the wording.
    EXPECT_EQ(control<QPushButton>(&edit, QStringLiteral("bbAktion"))->text(),
              control<QPushButton>(&edit, QStringLiteral("bbSpeichern"))->text());
    {
        TestKit::MessageAnswers no(mrNo);
        // Closing goes through the same question as in the flow, and the answer No makes the
        // window ignore the request.
        edit.close();
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("(027) Eingaben verwerfen?")});
        EXPECT_TRUE(edit.isVisible());
    }
    TestKit::MessageAnswers yes(mrYes);
    edit.close();
    EXPECT_FALSE(edit.isVisible());
}

TEST(TfoAbsCustomSubEditForm, DeleteModeShowsTheReasonAndNoDeletesNothing)
{
    {
        FahrerEdit edit;
        edit.Erlaubt = false;
        edit.SetModus(smDelete);
        edit.Execute(3);
        EXPECT_FALSE(control<QPushButton>(&edit, QStringLiteral("bbAktion"))->isEnabled());
        // FahrerEdit refuses without setting a reason of its own, so the general message 176
        // appears.
        EXPECT_EQ(edit.Fehlertexte(),
                  QStringList{QStringLiteral("(176) Der Satz kann nicht gelöscht werden! Es sind "
                                             "noch Archivdaten vorhanden!")});
    }
    FahrerEdit edit;
    edit.SetModus(smDelete);
    edit.Execute(3);
    EXPECT_EQ(control<QPushButton>(&edit, QStringLiteral("bbAktion"))->text(),
              control<QPushButton>(&edit, QStringLiteral("bbLoeschen"))->text());
    {
        TestKit::MessageAnswers no(mrNo);
        // QAbstractButton::click does nothing on a disabled button, so the question also shows
        // that the action is enabled.
        control<QPushButton>(&edit, QStringLiteral("bbAktion"))->click();
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("(012) Satz wirklich löschen")});
    }
    EXPECT_EQ(edit.Deleted, 0);
    EXPECT_TRUE(edit.isVisible());
    TestKit::MessageAnswers yes(mrYes);
    control<QPushButton>(&edit, QStringLiteral("bbAktion"))->click();
    EXPECT_EQ(edit.Deleted, 1);
    EXPECT_FALSE(edit.isVisible()) << "saved: closed with OK";
    EXPECT_EQ(edit.result(), 1);
}
