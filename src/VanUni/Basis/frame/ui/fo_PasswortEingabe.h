#pragma once

// The password dialog of the base form's hidden service mode.

#include <QDialog>

#include <functional>

class QLineEdit;

/** Decides whether a typed password opens the service mode. */
using TPasswortPruefung = std::function<bool(const QString &passwort)>;

/**
 * The service password dialog: one masked edit. Enter closes it, Esc clears the edit and
 * closes it. The result is Abort for an empty edit, No for a wrong password (after the edit
 * flashed red three times) and Yes for the right one (the edit turns green before it closes).
 * The password is checked only by the given check; nothing is taken from the clipboard.
 */
class TfoPasswortEingabe final : public QDialog
{
    Q_OBJECT
public:
    explicit TfoPasswortEingabe(TPasswortPruefung check, QWidget *owner = nullptr);

    /** Length of one red or normal phase of the flashing, and how long "right" stays shown. */
    int FlashMillis = 400;
    int AcceptMillis = 1500;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Pause(int millis);

    TPasswortPruefung m_check;
    bool m_closing = false;

    QLineEdit *edPassword = nullptr;
};

/**
 * Shows the service password dialog modally; true when its result is Yes. The check decides
 * (the base form checks the logged-in user's own password and level).
 */
bool ShowServicePasswort(QWidget *owner, TPasswortPruefung check);
