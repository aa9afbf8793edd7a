#pragma once

// The range controls the reorganisation windows share: the driver range (and the vehicle range
// where a window has one) with picker buttons and the buttons that copy "von" into "bis".

#include "reorg_common.h"

#include <QObject>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;
class TfoAbsBasis;

/** The driver and vehicle range boxes of a reorganisation window. */
class ReorgRangeControls final : public QObject
{
public:
    /** Creates the controls as children of `parent`; the vehicle row only `mitFahrzeug`. */
    ReorgRangeControls(TfoAbsBasis *window, QWidget *parent, bool mitFahrzeug);

    /** Called when a range box changed its value or a picker positioned one. */
    std::function<void()> Changed;

    /** Adds "von" box, picker, "bis" box, picker and copy button of the drivers at `row`. */
    void AddDriverRow(QGridLayout *grid, int row, int column);
    void AddVehicleRow(QGridLayout *grid, int row, int column);
    /**
     * The drivers' criterion row `row` of a criteria grid: the window's `box` in column 0, the
     * "von" label, box, picker and copy button in columns 1 to 4, the "bis" label, box and
     * picker in columns 5 to 7.
     */
    void AddDriverCriterion(QGridLayout *grid, int row, QWidget *box, QLabel *von, QLabel *bis);
    /** The vehicles' criterion row, in the columns of the drivers' one. */
    void AddVehicleCriterion(QGridLayout *grid, int row, QWidget *box, QLabel *von, QLabel *bis);

    void Fill(const std::vector<ReorgDriverEntry> &drivers,
              const std::vector<ReorgVehicleEntry> &vehicles);
    /** The range of the chosen kind with the values of the boxes. */
    ReorgRange Range(ReorgRange::Kind kind) const;
    /** "Nachname, Vorname" of the "von" and "bis" driver; the registrations as shown. */
    QString VonNameText() const;
    QString BisNameText() const;

    void SetDriverEnabled(bool on);
    void SetVehicleEnabled(bool on);

    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QToolButton *sbNameVon = nullptr;
    QToolButton *sbNameBis = nullptr;
    QToolButton *sbNameVonBis = nullptr;
    QComboBox *cbRegNrVon = nullptr;
    QComboBox *cbRegNrBis = nullptr;
    QToolButton *sbRegNrVon = nullptr;
    QToolButton *sbRegNrBis = nullptr;
    QToolButton *sbRegNrVonBis = nullptr;

private:
    void pickDriver(QComboBox *box);
    void pickVehicle(QComboBox *box);
    static bool selectId(QComboBox *box, int id);
    void changed() const;

    TfoAbsBasis *m_window;
};
