#pragma once

#include "fo_AnzeigeTermine_logic.h"
#include "fr_AbsBasis.h"

#include <functional>

class QPushButton;
class QTableWidget;
class TDatumEdit;
class THvbConnection;

/**
 * The appointment calendar: day by day over a period, the vehicle-unit downloads, card
 * downloads, card expiries and calibrations of the tenant that fall due.
 */
class TfoAnzeigeTermine final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoAnzeigeTermine(const WindowSession &session, QWidget *parent = nullptr,
                               THvbConnection *connection = nullptr);
    ~TfoAnzeigeTermine() override;

    /** Today (the tests fix it). */
    double Heute;
    /** Opens the archive overview of an area (0 vehicles, 1 driver, 2 workshop cards) on a day. */
    std::function<void(int bereich, double tag)> OnArchivUebersicht;

    /** Shows the calendar of the period and today's rows, then the window modally. */
    int Execute() override;
    /** "&Anzeigen": (050) for an inverted period, else the calendar built again. */
    void bbAnzeigenClick();
    /** "Heute": today and the following days in view. */
    void bbHeuteClick();
    /** "nächster Termin": the next row with a due cell; (069) at the end. */
    void bbNaechsterClick();
    /** The double click on a cell: the archive overview of its area and month. */
    void zelleDoppelklick(int zeile, int spalte);

    void SetZeitraum(double von, double bis);
    const AppointmentCalendar &Kalender() const { return m_kalender; }

private:
    void fuelleGrid();

    THvbConnection *m_connection;
    AppointmentCalendar m_kalender;
    TDatumEdit *edVon = nullptr;
    TDatumEdit *edBis = nullptr;
    QPushButton *bbAnzeigen = nullptr;
    QPushButton *bbHeute = nullptr;
    QPushButton *bbNaechster = nullptr;
    QTableWidget *sgDaten = nullptr;
};
