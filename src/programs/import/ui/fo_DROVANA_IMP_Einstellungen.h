#pragma once

#include "fo_AbsBasis.h"
#include "un_ImpEinstellungen.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class THDateiEdit;
class THRadioGroup;
class THVerzeichnisEdit;
class TZeitEdit;

/**
 * "DRO|VANA_IMP Einstellungen": edits a copy of the import settings. Speichern checks the
 * source, takes the values over and closes with OK; the caller then reads Einstellungen().
 */
class TfoDROVANA_IMP_Einstellungen final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoDROVANA_IMP_Einstellungen(const WindowSession &session,
                                          const TRecImpEinstellungen &einstellungen,
                                          QWidget *parent = nullptr);
    ~TfoDROVANA_IMP_Einstellungen() override;

    /** The edited settings (after Speichern: the values of the dialog). */
    const TRecImpEinstellungen &Einstellungen() const { return m_einstellungen; }

    bool CheckPlausibilitaet() override;

protected:
    void FormShow() override;

private:
    void FuelleListen();
    void ZeigeWerte();
    void bbSpeichernClick();
    void cbModusChange();
    void cbVarianteChange();
    void rbVerzeichnisClick();
    void cbMandantChange();
    void edDateiBeforeDialog(QString &name, bool &action);
    void setzeFarbe(QWidget *edit, bool aktiv);

    TRecImpEinstellungen m_einstellungen;
    bool m_zeigt = false; ///< the values are being shown: no change counts

    QComboBox *cbMandant = nullptr;
    QComboBox *cbVariante = nullptr;
    QComboBox *cbModus = nullptr;
    TZeitEdit *edModusUhrzeit = nullptr;
    QCheckBox *cbModusStart = nullptr;
    QCheckBox *cbModusClose = nullptr;
    QCheckBox *cbImportMandanten = nullptr;
    QCheckBox *cbImportFahrer = nullptr;
    QCheckBox *cbImportFahrzeuge = nullptr;
    QCheckBox *cbImportWhitelist = nullptr;
    QCheckBox *cbImportSBEvents = nullptr;
    QCheckBox *cbImportSBBmp = nullptr;
    QCheckBox *cbImportSZ = nullptr;
    QCheckBox *cbImportFK = nullptr;
    QCheckBox *cbImportFE = nullptr;
    QCheckBox *cbImportEditDDD = nullptr;
    QRadioButton *rbVerzeichnis = nullptr;
    QRadioButton *rbDatei = nullptr;
    THVerzeichnisEdit *edVerzeichnis = nullptr;
    THDateiEdit *edDatei = nullptr;
    THRadioGroup *cbDateiStatus = nullptr;
    QCheckBox *cbIndexFehler = nullptr;
    QPushButton *bbSpeichern = nullptr;
};
