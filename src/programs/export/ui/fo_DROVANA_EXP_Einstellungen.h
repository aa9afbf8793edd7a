#pragma once

// The export program's settings dialog: variant, scope, mode with time, countdown and period,
// the export file per variant, what happens to an existing file, the file options and the site.

#include "fo_AbsBasis.h"
#include "un_ExpEinstellungen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TGanzzahlEdit;
class THDateiEdit;
class THRadioGroup;
class THValComboBox;
class THVerzeichnisEdit;
class TZeitEdit;

/** "DRO|VANA_EXP Einstellungen [00010]": edits the settings that are not the selection. */
class TfoDROVANA_EXP_Einstellungen final : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    explicit TfoDROVANA_EXP_Einstellungen(const WindowSession &session,
                                          const DrovanaExp::TRecEinstellungen &einstellungen,
                                          const QString &programDir, std::function<TDateTime()> now,
                                          QWidget *parent = nullptr);
    ~TfoDROVANA_EXP_Einstellungen() override;

    int Execute() override;
    /** The edited record (after a close with OK). */
    const DrovanaExp::TRecEinstellungen &Einstellungen() const { return m_rec; }
    bool CheckPlausibilitaet() override;
    void bbSpeichernClick();

protected:
    void FormShow() override;

private:
    void FuelleListen();
    void LadeEinstellungen();
    void cbVarianteChange(bool vomBenutzer);
    void cbModusChange();
    void cbModusZeitraumChange();
    void cbDateiMandantChange();
    void Geaendert();
    int GewaehlteVariante() const;

    DrovanaExp::TRecEinstellungen m_rec;
    QString m_programDir;
    std::function<TDateTime()> m_now;
    bool m_laden = false;

    THValComboBox *cbVariante = nullptr;
    QComboBox *cbUmfang = nullptr;
    QComboBox *cbModus = nullptr;
    TZeitEdit *edUhrzeit = nullptr;
    TGanzzahlEdit *edCountdown = nullptr;
    QCheckBox *cbModusStart = nullptr;
    QCheckBox *cbModusClose = nullptr;
    QComboBox *cbModusZeitraum = nullptr;
    TGanzzahlEdit *edModusZeitraumAb = nullptr;
    QLabel *laBeispielZeitraum = nullptr;
    THVerzeichnisEdit *edVerzeichnis = nullptr;
    THDateiEdit *edDatei = nullptr;
    QComboBox *cbDateiMandant = nullptr;
    QLabel *laBeispielDatei = nullptr;
    THRadioGroup *rgStatus = nullptr;
    QCheckBox *cbSchaublatt = nullptr;
    QCheckBox *cbOption = nullptr;
    TGanzzahlEdit *edStandort = nullptr;
    QPushButton *bbSpeichern = nullptr;
};
