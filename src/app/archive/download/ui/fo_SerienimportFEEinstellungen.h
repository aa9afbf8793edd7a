#pragma once

#include "fo_AbsBasis.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class THvbConnection;

/**
 * The settings window of the batch download: what to download (vehicle unit, blocks and the
 * period of block 2, the driver card) and what to do on signature errors, per tenant.
 */
class TfoSerienimportFEEinstellungen final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSerienimportFEEinstellungen(const WindowSession &session,
                                            THvbConnection *connection = nullptr,
                                            QWidget *parent = nullptr);

    /** Reads the tenant's settings into the controls (as the window does when it opens). */
    void FormShow() override;

public Q_SLOTS:
    void bbSpeichernClick();
    /** Closes unless unsaved changes are kept: asks (027) first. */
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *cbFEAbruf = nullptr;
    QCheckBox *cbFEBlock2 = nullptr;
    QRadioButton *cbFEAbrufAlles = nullptr;
    QRadioButton *cbFEAbrufLtFE = nullptr;
    QRadioButton *cbFEAbrufLtStamm = nullptr;
    QRadioButton *cbFEAbrufAnzTage = nullptr;
    QSpinBox *edFEAbrufAnzTage = nullptr;
    QCheckBox *cbFEBlock3 = nullptr;
    QCheckBox *cbFEBlock4 = nullptr;
    QCheckBox *cbFEBlock5 = nullptr;
    QCheckBox *cbFKAbruf = nullptr;
    QComboBox *cbVASignaturfehler = nullptr;
    QSpinBox *edAnzahlKanaele = nullptr;
    QPushButton *bbSpeichern = nullptr;

    void Freigaben();
    void Geaendert();
    /** The (027) question for unsaved changes; true when the window may close. */
    bool DarfSchliessen();

    THvbConnection *m_connection;
    QButtonGroup *m_zeitraum = nullptr;
    bool m_laden = false;
};
