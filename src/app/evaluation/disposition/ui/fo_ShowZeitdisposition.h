#pragma once

// The forecast window: one disposition shown in the display frame.

#include "fo_AbsBasis.h"

class QScrollArea;
class TfrShowZeitdisposition;
class TObjZeitdisposition;

class TfoShowZeitDisposition : public TfoAbsCustomSub
{
public:
    explicit TfoShowZeitDisposition(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoShowZeitDisposition() override;

    /** The frame, created on first use and placed in the scroll box. */
    TfrShowZeitdisposition *GetFrame();
    /** The disposition to show (not owned). */
    TObjZeitdisposition *Disposition = nullptr;
    /**
     * Shows the disposition modally (the dialog result) or modelessly (0); without a
     * disposition nothing is shown and -1 comes back.
     */
    int Execute(bool modal);
    bool Modal() const { return m_modal; }

private:
    TfrShowZeitdisposition *m_frame = nullptr;
    bool m_modal = false;

    QScrollArea *sbDaten = nullptr;
};
