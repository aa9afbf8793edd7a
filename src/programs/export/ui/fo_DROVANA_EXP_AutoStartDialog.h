#pragma once

// The countdown before an automatic export: the variant and scope, the seconds left, a button
// that starts at once and the close button that cancels.

#include "fo_AbsBasis.h"
#include "un_ExpEinstellungen.h"

class QLabel;
class QPushButton;
class QTimer;

class TfoDROVANA_EXP_AutoStartDialog final : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    explicit TfoDROVANA_EXP_AutoStartDialog(const WindowSession &session,
                                            const DrovanaExp::TRecEinstellungen &einstellungen,
                                            QWidget *parent = nullptr);

    /** True when the user cancelled (also when the window was closed any other way). */
    bool Abgebrochen() const { return m_abgebrochen; }
    int Zaehler() const { return m_zaehler; }

    void tiExportStartenTimer();
    void bbExportStartenClick();
    void ActAppCloseExecute();

protected:
    void FormShow() override;

private:
    void ZeigeEinstellungen();

    DrovanaExp::TRecEinstellungen m_einstellungen;
    int m_zaehler = 20;
    bool m_abgebrochen = true;
    QLabel *laVariante = nullptr;
    QLabel *laUmfang = nullptr;
    QLabel *laInfo = nullptr;
    QPushButton *bbExportStarten = nullptr;
    QTimer *tiExportStarten = nullptr;
};
