#pragma once

// Shared text routines of the component library: the translation of user texts and the
// program's own modal message dialog.

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QLabel;
class QTimer;

/**
 * The user text in the current language. The German text is the key; without a translation
 * the part before its first "::" comes back (all of it when it holds none); a translation that
 * exists but is empty gives the German text uncut. Then "\r" and "\n" escapes become line
 * breaks ("\\" one backslash). Never fails.
 */
QString TranslateText(const QString &text);

/**
 * Where TranslateText looks texts up: kind 0 is the message text file. Returns nothing when
 * there is no translation (no language, no file, no key). The language-file code installs its
 * own; by default the in-memory table below answers.
 */
using TLanguageTextLookup = std::function<std::optional<QString>(int kind, const QString &key)>;
void SetLanguageTextLookup(TLanguageTextLookup lookup);

/** The in-memory table of the default lookup: German key to translation. */
void SetLanguageTexts(const QHash<QString, QString> &texts);
void AddLanguageText(const QString &key, const QString &translation);
void ClearLanguageTexts();

/**
 * The unattended switch: while set, no dialog is shown; ShowMessageDialog writes its text as a
 * trace line and returns at once. Set for services, batch runs and tests.
 */
void SetUnattendedMode(bool on);
bool UnattendedMode();

/** Dialog kinds. */
enum TMsgDlgType : int {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

/** Button kinds; the modal result of each is in MsgDlgButtonResult. */
enum TMsgDlgBtn : int {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
};

/** Modal results. */
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

/** The modal result of a button kind. */
int MsgDlgButtonResult(TMsgDlgBtn button);

/** Decides whether a counting-down dialog stays open at a tick; true keeps it open. */
class THMessageForm;
using TKeepOpenEvent = std::function<bool(THMessageForm *form)>;

/** The message dialog: icon, word-wrapped text, buttons and an optional countdown. */
class THMessageForm final : public QDialog
{
    Q_OBJECT
public:
    explicit THMessageForm(QWidget *parent = nullptr);

    /** Seconds until the dialog closes by itself with result 2 (0 = none). */
    void SetCountdown(int seconds) { m_countdown = seconds; }
    int Remaining() const { return m_remaining; }
    void SetKeepOpen(TKeepOpenEvent keepOpen) { m_keepOpen = std::move(keepOpen); }
    QLabel *MessageLabel() const { return m_message; }

    /** The countdown text of a number of seconds ("0", "ss", "mm:ss", "hh:mm:ss", "d-hh:mm:ss"). */
    static QString CountdownText(int remaining);
    /** One timer step; public so tests can drive the countdown without waiting. */
    void Tick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();
    QTimer *m_timer = nullptr;
    QLabel *m_message = nullptr;
    int m_countdown = 0;
    int m_remaining = 0;
    TKeepOpenEvent m_keepOpen;
    QString m_template;
};

/**
 * Builds the dialog unshown: translated text, icon of the kind, the buttons (ascending kinds,
 * or the given order with customOrder), default and cancel button.
 */
THMessageForm *hCreateMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons,
                                    bool customOrder, int defaultButton, bool hasCountdown);

/**
 * Shows the message dialog modally, centred on the screen, and returns the pressed button's
 * modal result (Esc presses the cancel button; 2 when the countdown or keepOpen closed it).
 * Unattended, it writes the text to the trace and returns the cancel button's result.
 */
int ShowMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons,
                      int helpContext = 0, bool customOrder = false, int defaultButton = mbHelp,
                      int countdown = 0, TKeepOpenEvent keepOpen = {});
