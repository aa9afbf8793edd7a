#pragma once

#include "fo_AbsBasis.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SchaublattUpdateRun;
class TfoAbsDMBasis;

/**
 * Window that checks and repairs the two chart-disc tables: "Prüfen" only reads and writes a
 * protocol, "Aktualisieren" carries the repairs out in one transaction, then drops the tables of
 * an older layout and compacts the embedded database when asked.
 */
class TfoSchaublattUpdate : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattUpdate(const WindowSession &session, TfoAbsDMBasis &dm,
                                 QWidget *parent = nullptr);
    ~TfoSchaublattUpdate() override;

    SchaublattUpdateRun &Lauf() { return *m_lauf; }

    void bbPruefenClick();
    void bbUpdateClick();
    void bbAbbruchClick();
    /** Saves the protocol lines to a file; the dialog is skipped when a name is given. */
    void pmProtokollSpeichernClick(const QString &datei = QString());

protected:
    void FormShow() override;

private:
    void SetStatus(int art, const QString &text);
    void takeOver();
    void Arbeitet(bool an);
    TfoAbsDMBasis &m_dm;
    std::unique_ptr<SchaublattUpdateRun> m_lauf;

    QPushButton *bbPruefen = nullptr;
    QPushButton *bbUpdate = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPlainTextEdit *reProtokoll = nullptr;
    QLabel *paStatus = nullptr;
    QComboBox *cbUmfang = nullptr;
    QCheckBox *cbDatenbankKomprimieren = nullptr;
    QCheckBox *cbDeleteSB = nullptr;
    QCheckBox *cbDeleteOldTables = nullptr;
    QCheckBox *cbInsertFromOldSBKopf = nullptr;
    QCheckBox *cbCheckZeitraum = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QMenu *pmProtokoll = nullptr;
};
