#pragma once

#include "fo_AbsBasis.h"

class ExchangeFileChooser;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class THCheckBox;
class THvbConnection;

/** Export window of the texts: every text of the language into the text file of a folder. */
class TfoExportTexte : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoExportTexte(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoExportTexte() override;

    /** (341) when the folder does not exist; true when the run may start. */
    bool PruefeEingaben();
    void SetStatus(int art, const QString &text);
    void bbStartClick();

    ExchangeFileChooser *gbAuswahl = nullptr;
    THCheckBox *cbVerschluesseln = nullptr;
    QGroupBox *gbStatistik = nullptr;
    QLineEdit *edVerstoesse = nullptr;
    QLineEdit *edParameter = nullptr;
    QLineEdit *edGesamt = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbStart = nullptr;

protected:
    void FormShow() override;

private:
    void sperren(bool gesperrt);
    THvbConnection *m_connection;
};
