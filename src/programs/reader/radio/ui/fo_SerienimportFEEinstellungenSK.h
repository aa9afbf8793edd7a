#pragma once

// The options window of the reduced reader's radio series download: what is read from the
// vehicle unit, the period of block 2 and whether the card in it is read.

#include "fo_SerienimportFESK_run.h"
#include "reader_window_sk.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

/** Options window of the radio series download. */
class TfoSerienimportFEEinstellungenSK : public ReaderWindowSK
{
    Q_OBJECT
public:
    explicit TfoSerienimportFEEinstellungenSK(const QString &programmOrdner,
                                              QWidget *parent = nullptr);
    ~TfoSerienimportFEEinstellungenSK() override;

    /** Reads and shows the options, as Execute does. */
    void Vorbereiten(const TEinstellungen &e);
    /** Shown modally; true when the options were saved. */
    bool Execute(const TEinstellungen &e);
    const TSerienimportVorgaben &Vorgaben() const { return m_vorgaben; }

    void bbSpeichernClick();

protected:
    void FormShow() override;
    bool mayClose() override;

private:
    void baue();
    void ZeigeVorgaben();
    void Freigabe();

    QString m_programmOrdner;
    TSerienimportVorgaben m_vorgaben;

    QPushButton *bbSpeichern = nullptr;
    QCheckBox *cbFEAbruf = nullptr;
    QCheckBox *cbBlock2 = nullptr;
    QCheckBox *cbBlock3 = nullptr;
    QCheckBox *cbBlock4 = nullptr;
    QCheckBox *cbBlock5 = nullptr;
    QRadioButton *rbZeitraum[4] = {};
    QSpinBox *edAnzTage = nullptr;
    QCheckBox *cbFKAbruf = nullptr;
};
