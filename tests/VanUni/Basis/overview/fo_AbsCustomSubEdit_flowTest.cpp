/*
 * Exercises the decisions of an edit window through SubEditFlow alone, with no form and no
 * database. TestEdit replaces the record steps with entries in a call list and lets each test
 * choose whether checking, writing and deleting succeed. A test sets the mode first, then runs
 * ExecuteFlow with an ID, and then reports a change, triggers the action or asks whether closing
 * is allowed. The outcome is read from the call list, the View state, the error texts and the
 * modal result, while MessageAnswers supplies the answers to the questions.
 */
#include "fo_AbsCustomSubEdit_flow.h"

#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <gtest/gtest.h>

namespace {

/** An edit window without a window: records the record steps and answers questions. */
class TestEdit final : public SubEditFlow
{
public:
    // Holds the steps in the order they ran; the mode test compares the whole list, so an
    // additional or swapped step fails it too.
    QStringList Calls;
    bool Allowed = true;
    QString Reason;
    bool Valid = true;
    // Copied to Gespeichert by the three writing steps, which is how the flow learns whether a
    // write worked.
    bool WriteSucceeds = true;

    void LeseSatz() override { Calls << QStringLiteral("LeseSatz"); }
    void ZeigeSatz() override { Calls << QStringLiteral("ZeigeSatz"); }
    void NeuerSatz() override
    {
        // The base still runs, so its own preparation of an empty record is tested along with the
        // call.
        SubEditFlow::NeuerSatz();
        Calls << QStringLiteral("NeuerSatz");
    }
    void UebernehmeSatz() override { Calls << QStringLiteral("UebernehmeSatz"); }
    void InsertSatz() override
    {
        Calls << QStringLiteral("InsertSatz");
        // Setting Gespeichert is part of the contract of a write step: with false the step has
        // run, yet the window stays open with modal result 0.
        Gespeichert = WriteSucceeds;
    }
    void UpdateSatz() override
    {
        Calls << QStringLiteral("UpdateSatz");
        Gespeichert = WriteSucceeds;
    }
    void DeleteSatz() override
    {
        Calls << QStringLiteral("DeleteSatz");
        Gespeichert = WriteSucceeds;
    }
    bool PruefeSatz() override
    {
        // The base check runs first and its return value is dropped; the result comes from the
        // error list, so an entry made by either part refuses the save.
        SubEditFlow::PruefeSatz();
        if (!Valid)
            AddErrorText(QStringLiteral("Name fehlt"));
        return ErrorListCount() == 0;
    }
    bool LoeschenErlaubt() override
    {
        SubEditFlow::LoeschenErlaubt();
        // Assigned after the base call so that the reason chosen by the test is the one the flow
        // sees, whatever the base left there.
        LoeschHinweis = Reason;
        return Allowed;
    }
};

} // namespace

TEST(TfoAbsCustomSubEdit, ModesShowTheRecordAndTheActionButton)
{
    const struct
    {
        const char *why;
        std::uint8_t modus;
        QStringList calls;
        // Differs from the ID passed in when the record is not an existing one: copy reads record
        // 42 but shows 0, so saving it inserts a new record.
        int shownId;
        bool actionEnabled;
        bool actionIsDelete;
        bool headerEnabled;
        bool dataEnabled;
    } cases[] = {
        {"edit: read and shown, action waits for a change",
         smEdit,
         {"LeseSatz", "ZeigeSatz"},
         42,
         false,
         false,
         false,
         true},
        {"new: an empty record, action ready", smNew, {"NeuerSatz"}, 0, true, false, true, true},
        {"copy: the record's values with ID 0",
         smCopy,
         {"LeseSatz", "ZeigeSatz"},
         0,
         true,
         false,
         true,
         true},
        {"delete: shown read-only with the delete button",
         smDelete,
         {"LeseSatz", "ZeigeSatz"},
         42,
         true,
         true,
         false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TestEdit edit;
        // The mode has to be set before ExecuteFlow, which picks the steps and the View state from
        // it.
        edit.SetModus(c.modus);
        edit.ExecuteFlow(42);
        EXPECT_EQ(edit.Calls, c.calls);
        EXPECT_EQ(edit.View().ShownID, c.shownId);
        EXPECT_EQ(edit.View().ActionEnabled, c.actionEnabled);
        EXPECT_EQ(edit.View().ActionIsDelete, c.actionIsDelete);
        EXPECT_EQ(edit.View().HeaderEnabled, c.headerEnabled);
        EXPECT_EQ(edit.View().DataEnabled, c.dataEnabled);
        EXPECT_TRUE(edit.Bereit);
        // Showing a record must not count as saving it, in whichever mode.
        EXPECT_FALSE(edit.Gespeichert);
    }
}

TEST(TfoAbsCustomSubEdit, ClosingAChangedRecordAsksAndNoKeepsTheWindow)
{
    TestKit::MessageAnswers no(mrNo);
    TestEdit edit;
    edit.SetModus(smEdit);
    edit.ExecuteFlow(7);
    EXPECT_TRUE(edit.CloseAllowed()) << "no change: closing asks nothing";
    EXPECT_TRUE(no.texts().isEmpty());

    // From here the record counts as changed, which both enables the action and makes closing ask.
    edit.SatzGeaendert();
    EXPECT_TRUE(edit.View().ActionEnabled);
    EXPECT_FALSE(edit.CloseAllowed());
    EXPECT_EQ(no.texts(), QStringList{QStringLiteral("(027) Eingaben verwerfen?")});

    // The object answering No is still alive at this point, so the next question has to be
    // answered by this newer one.
    TestKit::MessageAnswers yes(mrYes);
    EXPECT_TRUE(edit.CloseAllowed());
}

TEST(TfoAbsCustomSubEdit, ANewRecordAlwaysAsksBeforeClosing)
{
    TestKit::MessageAnswers no(mrNo);
    TestEdit edit;
    edit.SetModus(smNew);
    edit.ExecuteFlow(0);
    // No SatzGeaendert call came before: a new record asks even when nothing has been entered.
    EXPECT_FALSE(edit.CloseAllowed());
}

TEST(TfoAbsCustomSubEdit, DeletionNotAllowedShowsTheReason)
{
    const struct
    {
        const char *why;
        QString reason;
        QString shown;
    } cases[] = {
        {"no reason given: message 176", QString(),
         QStringLiteral("(176) Der Satz kann nicht gelöscht werden! Es sind noch Archivdaten "
                        "vorhanden!")},
        {"the descendant's reason", QStringLiteral("Karte wird noch verwendet"),
         QStringLiteral("Karte wird noch verwendet")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TestEdit edit;
        edit.Allowed = false;
        edit.Reason = c.reason;
        edit.SetModus(smDelete);
        edit.ExecuteFlow(5);
        EXPECT_FALSE(edit.View().ActionEnabled);
        // The whole list is compared, so the reason of the descendant replaces message 176 and is
        // not added to it.
        EXPECT_EQ(edit.Errors(), QStringList{c.shown});
    }
}

TEST(TfoAbsCustomSubEdit, DeleteOnlyAfterYes)
{
    {
        // The inner block ends the No answers and the first window before the Yes run begins with
        // a fresh window.
        TestKit::MessageAnswers no(mrNo);
        TestEdit edit;
        edit.SetModus(smDelete);
        edit.ExecuteFlow(5);
        edit.AktionAusfuehren();
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("(012) Satz wirklich löschen")});
        EXPECT_FALSE(edit.Calls.contains(QStringLiteral("DeleteSatz")));
        EXPECT_EQ(edit.ModalResult(), 0) << "the window stays open";
    }
    TestKit::MessageAnswers yes(mrYes);
    TestEdit edit;
    edit.SetModus(smDelete);
    edit.ExecuteFlow(5);
    edit.AktionAusfuehren();
    EXPECT_TRUE(edit.Calls.contains(QStringLiteral("DeleteSatz")));
    EXPECT_EQ(edit.ModalResult(), 1);
    // Once the record is deleted the action is off, so the button cannot ask for the same deletion
    // again.
    EXPECT_FALSE(edit.View().ActionEnabled);
}

TEST(TfoAbsCustomSubEdit, SavingChecksFirstAndClosesOnlyWhenWritten)
{
    const struct
    {
        const char *why;
        std::uint8_t modus;
        bool valid;
        bool writes;
        // Name of the write step expected in the call list; null means that no write may happen,
        // and selects the other branch of the checks below.
        const char *write;
        int modalResult;
    } cases[] = {
        {"edit, valid: update and close", smEdit, true, true, "UpdateSatz", 1},
        {"copy, valid: insert and close", smCopy, true, true, "InsertSatz", 1},
        {"new, check fails: nothing written, stays open", smNew, false, true, nullptr, 0},
        {"new, write fails: stays open", smNew, true, false, "InsertSatz", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TestEdit edit;
        edit.Valid = c.valid;
        edit.WriteSucceeds = c.writes;
        edit.SetModus(c.modus);
        edit.ExecuteFlow(3);
        // In edit mode the action is off until a change is reported, so the change is reported for
        // all cases before the action runs.
        edit.SatzGeaendert();
        edit.AktionAusfuehren();
        if (c.write) {
            EXPECT_TRUE(edit.Calls.contains(QStringLiteral("UebernehmeSatz")));
            // Also holds for the failing write: the step is called, and only the modal result
            // differs.
            EXPECT_TRUE(edit.Calls.contains(QString::fromUtf8(c.write)));
        } else {
            // The check comes before UebernehmeSatz, so after a failed check not even the input is
            // taken over into the record.
            EXPECT_FALSE(edit.Calls.contains(QStringLiteral("UebernehmeSatz")));
            EXPECT_EQ(edit.Errors(), QStringList{QStringLiteral("Name fehlt")});
        }
        EXPECT_EQ(edit.ModalResult(), c.modalResult);
    }
}

TEST(TfoAbsCustomSubEdit, ProcessingErrorNamesTheDetail)
{
    TestEdit edit;
    edit.AddVerarbeitungsfehler(QStringLiteral("UNIQUE constraint failed"));
    // Fatal on purpose of the lines below, which read element 0 and would go out of range on an
    // empty list.
    ASSERT_EQ(edit.Errors().size(), 1);
    EXPECT_TRUE(edit.Errors()[0].startsWith(QStringLiteral("(125) Verarbeitungsfehler!")));
    // Only the beginning and the end are pinned down: the message comes first and the detail is
    // appended after a blank.
    EXPECT_TRUE(edit.Errors()[0].endsWith(QStringLiteral(" UNIQUE constraint failed")));
}
