#pragma once

#include "fr_AbsBasis.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class THvbConnection;

/**
 * Window that sends a message with attachments, optionally packed into one zip (encrypted with
 * the recipient's password when the address asks for it), through the SMTP server of the
 * settings or through the desktop's mail program.
 */
class TfoEMailVersand : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoEMailVersand(const WindowSession &session, THvbConnection *connection,
                             QWidget *parent = nullptr);

    void SetBereich(const QString &text);
    void SetBetreff(const QString &text);
    void SetText(const QString &text);
    /** Attachment paths, one per line. */
    void SetAnhaenge(const QString &lines);
    void SetAnhaengePackbar(bool value);
    /** The password of packed attachments (from the recipient's address). */
    void SetZipPasswort(bool use, const QString &password);
    /** Opens the settings window on the e-mail page (set by the opener). */
    std::function<void()> OnEinstellungen;
    /**
     * Picks an address of the address book over this window and gives its ID, 0 when none was
     * taken (set by the opener; without it the address buttons pick nothing).
     */
    std::function<int()> OnAdresseWaehlen;

    /** Sender = the tenant's e-mail address, Init, modal display. */
    int Execute() override;
    void Init();
    bool CheckPlausibilitaet() override;
    void bbSendenClick();
    /** Takes an address over into a field (";" between addresses); the recipient takes more. */
    void UebernehmeAdresse(int addressId, QLineEdit *field);

private:
    void Senden();
    void Status(const QString &text);
    bool Gepackt() const;

    THvbConnection *m_connection;
    bool m_smtp = false;
    QString m_server;
    bool m_usePassword = false;
    QString m_password;

    QLabel *paBereich = nullptr;
    QLineEdit *edEMailSender = nullptr;
    QLineEdit *edEMailEmpfaenger = nullptr;
    QLineEdit *edEMailCC = nullptr;
    QLineEdit *edEMailBetreff = nullptr;
    QCheckBox *cbAnhaengeGepackt = nullptr;
    QToolButton *sbAnhangAuswaehlen = nullptr;
    QPlainTextEdit *edEmailAnhang = nullptr;
    QPlainTextEdit *edEMailBody = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbEinstellungen = nullptr;
    QPushButton *bbSenden = nullptr;
};
