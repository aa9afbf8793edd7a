#pragma once

#include "fo_AbsBasis.h"

#include <memory>

class QPushButton;
class QTableWidget;
class TDetectComPorts;

/** "Auswahl serielle Schnittstelle": the serial ports of this machine, one picked from a grid. */
class TfoAuswahlComport final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoAuswahlComport(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoAuswahlComport() override;

    /**
     * Lists the ports and runs the window; true with the picked port's number when the user
     * confirmed a row. `port` does not preselect a row; without any port the user is told so
     * and the result is false.
     */
    bool Execute(int &port);
    using TfoAbsCustomSub::Execute;

    /** "Übernehmen": the window closes with OK once a row is selected. */
    void bbUebernehmenClick();
    bool CheckPlausibilitaet() override;

private:
    std::unique_ptr<TDetectComPorts> m_ports;
    QTableWidget *sgComPorts = nullptr;
    QPushButton *bbUebernehmen = nullptr;
};
