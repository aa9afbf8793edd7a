#pragma once

#include "driver_protocol_window.h"

class QTimeEdit;

/**
 * The night hours protocol window: the day window's lines plus, for rest, work and driving,
 * the part inside a night period set per kind; printed as report type 17.
 */
class TfoNachtstundenprotokollFahrer final : public DriverProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoNachtstundenprotokollFahrer(const WindowSession &session,
                                            QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::NightHoursProtocol; }

private:
    void cbLZClick();

    QGroupBox *gbNachtstunden = nullptr;
    QCheckBox *cbLZ = nullptr, *cbAZ = nullptr, *cbRZ = nullptr;
    QTimeEdit *edLZVon = nullptr, *edLZBis = nullptr;
    QTimeEdit *edAZVon = nullptr, *edAZBis = nullptr;
    QTimeEdit *edRZVon = nullptr, *edRZBis = nullptr;
    QCheckBox *cbOptionen = nullptr;
};

/** Opens the night hours protocol window modally for the user and tenant of the caller. */
void showNightHoursProtocol(const TfoAbsBasis &aufrufer);
