#pragma once

// The reduced reader's mail window: the containers of the local archive as attachments, the
// dispatch protocol, the dispatch through the desktop's mail program or an SMTP server, and the
// filing of the sent containers when the window closes.

#include "reader_window_sk.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;
struct EMailSK;

/** Mail window of the reduced reader. */
class TfoEMailVersandSK : public ReaderWindowSK
{
    Q_OBJECT
public:
    /**
     * `programmOrdner`: where the packed attachments are made; `uhr`: today and now (the
     * protocol's and the archive's names).
     */
    TfoEMailVersandSK(const QString &programmOrdner, Einstellungsfenster einstellungen,
                      std::function<TDateTime()> uhr, QWidget *parent = nullptr);
    ~TfoEMailVersandSK() override;

    /** Fills the window from copies of the opener's records, as Execute does before it shows. */
    void Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Vorbereiten, then shown modally; the modal result. */
    int Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The record as the window left it (sent flag, read count, settings changed in it). */
    const TEinstellungen &Einstellungen() const { return m_einstellungen; }
    /** The attachment list: full paths in the list's order. */
    QStringList Anhaenge() const;

    bool CheckPlausibilitaet() override;
    void bbSendenClick();
    void bbEinstellungenClick();
    void sbAnhangAuswaehlenClick();
    void pmDeleteFileClick();
    void mmDeleteAllClick();

protected:
    void FormClose() override;
    void FormResize() override;

private:
    void baue();
    void ZeigeEMailEinstellungen();
    void FuelleAnhangliste();
    void ZeigeAnzahlAnhaenge();
    void setList(const QStringList &liste);
    EMailSK Mail() const;
    bool SchreibeVersandprotokoll();
    bool Versende();
    bool VersendeMAPI();
    bool VersendeSMTP();
    /** Packs the list into the archive of the program folder; its path, empty on failure. */
    QString PackeAnhaenge();
    void SetzeStatus(int art, const QString &text);
    void VerarbeiteGesendeteDateien();
    TDateTime jetzt() const;

    QString m_programmOrdner;
    Einstellungsfenster m_einstellungsfenster;
    std::function<TDateTime()> m_uhr;
    TEinstellungen m_einstellungen;
    bool m_istMAPI = false;
    QString m_smtpServer;
    bool m_gepackt = false;
    /** The entries of the successful dispatches of this window, filed when it closes. */
    QStringList m_versandt;
    /** Archives handed to the mail program, removed when the window closes. */
    QStringList m_mapiArchive;
    bool m_anhangOrdnerGewaehlt = false;

    QPushButton *bbSenden = nullptr;
    QPushButton *bbEinstellungen = nullptr;
    QLabel *paStatus = nullptr;
    QCheckBox *cbAnhaengeGepackt = nullptr;
    QToolButton *sbAnhangAuswaehlen = nullptr;
    QListWidget *edEmailAnhang = nullptr;
    QMenu *pmDeleteFiles = nullptr;
    QAction *pmDeleteFile = nullptr;
    QAction *mmDeleteAll = nullptr;
    QWidget *paEMailAllgemein = nullptr;
    QLineEdit *edEMailSender = nullptr;
    QLineEdit *edEMailEmpfaenger = nullptr;
    QLineEdit *edEMailCC = nullptr;
    QLineEdit *edEMailBetreff = nullptr;
    QTextEdit *edEMailBody = nullptr;
    QFileDialog *opAnhang = nullptr;
};
