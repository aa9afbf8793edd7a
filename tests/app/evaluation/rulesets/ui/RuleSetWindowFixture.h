#pragma once
// A database with the delivered rule sets, texts and catalogue for the window tests, and the
// helpers that answer the modal windows and message dialogs of a test.

#include "fo_AbsBasis.h"
#include "table_fixture.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class TRuleSetWindows : public TTabellenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Number of stored positions of a rule set. */
    int Positionen(const QString &uaNr);
    /** The ID of the rule set's head; 0 when there is none. */
    int KopfID(const QString &uaNr);

    /** The session of a logged-in user: name, serial number (for its saved state) and level. */
    static WindowSession Anmelden(int stufe);

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the message dialogs shown, answered
};
