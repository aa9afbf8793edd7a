#pragma once

// The password change of the login: old password, new password and its repetition.

#include "fo_AbsBasis.h"

class QLineEdit;
class QPushButton;
class tuBenutzer;

/** "DRO|VANA Passwort ändern": stores a new password for the user object. */
class TfoAenderungPasswort : public TfoAbsBasis
{
    Q_OBJECT
public:
    explicit TfoAenderungPasswort(const WindowSession &session, QWidget *parent = nullptr);

    void SetBenutzer(tuBenutzer *benutzer) { m_benutzer = benutzer; }
    /** The password just verified (the one-time password of a user who has none yet). */
    void SetAltesPasswort(const QString &passwort);
    /** Shows the dialog modally; mrOk (1) when the new password was stored. */
    int Execute() override;
    /** The password stored by the last OK. */
    QString NeuesPasswort() const { return m_neu; }

    void btOKClick();

protected:
    void FormShow() override;

private:
    tuBenutzer *m_benutzer = nullptr;
    QString m_neu;

    QLineEdit *edBenutzer = nullptr;
    QLineEdit *edPasswortAlt = nullptr;
    QLineEdit *edPasswortNeu = nullptr;
    QLineEdit *edWiederholung = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCan = nullptr;
};
