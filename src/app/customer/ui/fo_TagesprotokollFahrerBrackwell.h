#pragma once

#include "customer_day_protocol_window.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"

#include <functional>
#include <memory>

class HolidayCalendar;
class QAction;
class QCheckBox;
class QComboBox;

/**
 * The expense evaluation window: per driver and day the night, Sunday and holiday times, short
 * breaks and short standby, vacation and sick days; its output is the payroll workbook.
 */
class TfoTagesprotokollFahrerBrackwell final : public CustomerDayProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoTagesprotokollFahrerBrackwell(const WindowSession &session,
                                              QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrerBrackwell() override;

    int Execute() override;
    /** Opens the workbook export with the rows, the period and the sort. */
    void bbDruckClick() override;
    const BrackwellProtocol &Brackwell() const { return m_brackwell; }
    /**
     * Runs the holiday administration over this window (set by the opener); the holiday
     * regions are read again afterwards.
     */
    std::function<void(TfoAbsBasis &opener)> OnFeiertage;

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::DriverDayProtocol; }
    void buildGridHeader() override;
    void buildRows() override;
    int ZeilenAnzahl() const override;
    const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const override;
    void FormShow() override;

private:
    void LoadFeiertagRegionen();
    void mmOptionenFeiertageClick();
    void edGruppe1VonChange(const QString &text);
    void hoherKopf();

    QCheckBox *cbAuswahlFeiertagRegion = nullptr;
    QComboBox *cbFeiertagRegion = nullptr;
    QCheckBox *cbDauerNormalzeit = nullptr;
    BrackwellProtocol m_brackwell;
    std::unique_ptr<HolidayCalendar> m_feiertage;
    std::vector<DriverDayProtocol::JumpEntry> m_keineSprungliste;
};
