#pragma once

#include "fo_AbsBasis.h"

class ExchangeFileChooser;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class THCheckBox;
class THvbConnection;

/**
 * Export window of the rule sets: writes the positions of all or of the ticked rule sets and
 * the parameter catalogue into the rule-set file of a folder, optionally encrypted.
 */
class TfoExportVorschriften : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoExportVorschriften(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoExportVorschriften() override;

    /** Lists the rule sets again, every entry ticked. */
    void LeereUAListe();
    void FuelleUAListe();
    void cbUmfangChange();
    /** (341) when the folder does not exist; true when the run may start. */
    bool PruefeEingaben();
    void SetStatus(int art, const QString &text);
    /** Checks and runs the export. */
    void bbStartClick();

    ExchangeFileChooser *gbAuswahl = nullptr;
    THCheckBox *cbVerschluesseln = nullptr;
    QComboBox *cbUmfang = nullptr;
    QListWidget *clbUA = nullptr;
    QGroupBox *gbStatistik = nullptr;
    QLineEdit *edVorschriften = nullptr;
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
