#pragma once

#include "fo_AbsBasis.h"

#include <array>

class ExchangeFileChooser;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class THRadioGroup;
class THvbConnection;
struct TAZKImportErgebnis;

/**
 * Import window of the rule sets: reads a rule-set file in one of three scopes (only new,
 * update existing, replace all) and shows what was inserted and updated.
 */
class TfoImportVorschriften : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoImportVorschriften(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoImportVorschriften() override;

    /** (341) missing folder, (342) missing file; true when the run may start. */
    bool PruefeEingaben();
    void SetStatus(int art, const QString &text);
    void LeereStatistik();
    /** Shows the counts of a run; "Gesamt" sums its row and column. */
    void SummiereStatistik(const TAZKImportErgebnis &ergebnis);
    void bbStartClick();

    /** Set once a run has read its file completely: the overview then lists again. */
    bool Importiert = false;
    /** The folder of the working copies (the program folder's "temp" unless set). */
    QString Arbeitsordner;

    ExchangeFileChooser *gbAuswahl = nullptr;
    THRadioGroup *rgUmfang = nullptr;
    QGroupBox *gbStatistik = nullptr;
    /** Rows "Neu", "Update", "Gesamt" by columns "Vorschriften", "Parameter", "Gesamt". */
    std::array<std::array<QLineEdit *, 3>, 3> edStatistik{};
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbStart = nullptr;

protected:
    void FormShow() override;

private:
    void sperren(bool gesperrt);
    THvbConnection *m_connection;
};
