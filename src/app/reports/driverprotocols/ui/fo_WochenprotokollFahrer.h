#pragma once

#include "driver_protocol_window.h"
#include "fo_WochenprotokollFahrer_logic.h"

#include <memory>

class QCheckBox;
class TZeitDauerEdit;

/**
 * The driver week protocol window: one line per driver and day with the week's running work,
 * the weekly rest at each change of week and the holiday and extra-work sums of the other
 * times; printed as report type 16.
 */
class TfoWochenprotokollFahrer final : public DriverProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoWochenprotokollFahrer(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoWochenprotokollFahrer() override;

    bool CheckPlausibilitaet() override;
    DriverWeekProtocol &Wochenprotokoll() const { return *m_woche; }
    /** The weekly hours and the page option as the controls hold them. */
    WeekProtocolOptions Optionen() const;
    TRecAuswahl DruckAuswahl() const override;
    /** Right 80 of group 120 in an active organisation structure, else a level of 5000. */
    bool ExportErlaubt() const override;

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::DriverWeekProtocol; }
    void FormShow() override;
    void buildGridHeader() override;
    void VorDemLesen() override;
    void buildRows() override;
    int ZeilenAnzahl() const override;
    const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const override;

private:
    std::unique_ptr<DriverWeekProtocol> m_woche;

    QCheckBox *cbOptionen = nullptr;
    TZeitDauerEdit *edWochenstundenMin = nullptr;
    TZeitDauerEdit *edWochenstundenMax = nullptr;
};

/** Opens the driver week protocol window modally for the user and tenant of the caller. */
void showDriverWeekProtocol(const TfoAbsBasis &aufrufer);
