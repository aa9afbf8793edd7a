#pragma once
// A database with the delivered rule sets, texts and catalogue for the window tests, and the
// helpers that answer the modal windows and message dialogs of a test.

#include "fo_AbsBasis.h"
#include "table_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class TRuleSetWindows : public TTabellenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Number of stored positions of a rule set. */
    int Positionen(const QString &uaNr);
    /** The ID of the rule set's head; 0 when there is none. */
    int KopfID(const QString &uaNr);

    /** The logged-in user of a window: name, serial number (for its saved state) and level. */
    static void Anmelden(TfoAbsBasis &form, int stufe);

    QStringList m_meldungen; ///< the texts of the message dialogs shown
};

/**
 * Acts on the next modal window of type T as soon as it runs (then it returns to the test's
 * call that opened it); fails the test when none came.
 */
template <typename T> class BeiModal
{
public:
    explicit BeiModal(std::function<void(T *)> tun) : m_tun(std::move(tun))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w)
                return;
            m_timer.stop();
            m_gekommen = true;
            m_tun(w);
        });
        m_timer.start();
    }
    ~BeiModal() { m_timer.stop(); }
    bool Gekommen() const { return m_gekommen; }

private:
    std::function<void(T *)> m_tun;
    QTimer m_timer;
    bool m_gekommen = false;
};
