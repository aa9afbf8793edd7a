#pragma once

#include "customer_day_protocol_window.h"
#include "fo_TagesprotokollFahrerTennfeld_logic.h"

#include <memory>

class QLabel;
class VehicleUnitDays;

/**
 * The day protocol of other times: per driver, day and vehicle the activity times beside the
 * tenant's ten groups of hand-entered other times, printed as report type 35.
 */
class TfoTagesprotokollFahrerTENNFELD final : public CustomerDayProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoTagesprotokollFahrerTENNFELD(const WindowSession &session,
                                             QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrerTENNFELD() override;

    int Execute() override;
    const TennfeldProtocol &Tennfeld() const { return m_tennfeld; }

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::TennfeldDayProtocol; }
    void buildGridHeader() override;
    void VorDemLesen() override;
    void buildRows() override;
    int ZeilenAnzahl() const override;
    const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const override;
    void FormShow() override;

private:
    void zeigeDauer();

    QLabel *paStatus3 = nullptr;
    QLabel *paStatus4 = nullptr; ///< time of the last run, "hh:nn:ss"
    QLabel *paStatus5 = nullptr;
    qint64 m_start = 0;
    TennfeldProtocol m_tennfeld;
    std::unique_ptr<VehicleUnitDays> m_fahrzeugeinheit;
};
