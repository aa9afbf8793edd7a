#pragma once

#include "driver_protocol_window.h"

class QCheckBox;

/** The driver day protocol window: one line per driver and day, printed as report type 2. */
class TfoTagesprotokollFahrer final : public DriverProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoTagesprotokollFahrer(const WindowSession &session, QWidget *parent = nullptr);

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::DriverDayProtocol; }

private:
    QCheckBox *cbWochensumme = nullptr;
};

/** Opens the driver day protocol window modally for the user and tenant of the caller. */
void showDriverDayProtocol(const TfoAbsBasis &aufrufer);
