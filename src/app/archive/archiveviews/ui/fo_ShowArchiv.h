#pragma once

#include "archive_day_window.h"

#include <memory>

class QLabel;
class QPushButton;
class TArchivKalender;
class TArchivKalenderModel;
class TDatumEdit;
class THvbConnection;

/**
 * The archived data of one card or vehicle, month by month: one cell per day coloured by what
 * the archive holds, with deadline marks, day details while the mouse moves, and a day menu
 * that loads the day's archive files into the file viewer.
 */
class TfoShowArchiv : public ArchiveDayWindow
{
    Q_OBJECT
public:
    explicit TfoShowArchiv(const WindowSession &session, QWidget *parent = nullptr,
                           THvbConnection *connection = nullptr, ArchiveViewInputs inputs = {});
    ~TfoShowArchiv() override;

    /** The opener's download holder (not owned); "Laden" needs it. */
    void SetAnzeigedaten(const TRecAnzeigedaten &daten);
    const TRecAnzeigedaten &Anzeigedaten() const { return m_daten; }
    /** The months 180 days before to 180 days after the date (not stored), then Aktualisieren. */
    int SetDatum(double datum);
    /** Reads the settings, sets the menu, and shows the window modally; loads when shown. */
    int Aktualisieren();
    /** (050) or (051) in the error list; true when the period passes. */
    bool CheckPlausibilitaet() override;
    /** Rebuilds the grid and runs the loaders ("&Anzeigen" after the check). */
    bool DatenAnzeigen();
    void bbAnzeigenClick();
    /** Set when chart discs or other times were changed through the window. */
    bool GeaenderteDaten() const { return m_geaendert; }

    void showDetails(int zeile, int spalte) override;
    /** Prepares the day menu for a cell; true when the cell is a day cell. */
    bool prepareMenu(int zeile, int spalte) override;

    void SetPeriode(double von, double bis);
    const TArchivKalender &Kalender() const { return *m_kalender; }

    /** Closes the window; the temporary copies of stored files go with it. */
    void done(int result) override;

protected:
    void FormShow() override;
    bool currentDay(DayCell &cell) const override;
    bool isVehicle() const override;
    /** The changed data shown anew; the opener learns of the change. */
    void reloadAfterChange() override;
    /** Along the grid's current row; -1 when the start is no day cell. */
    int navigate(int richtung, double datum) override;

private:
    void buildLegend(QWidget *parent);

    TRecAnzeigedaten m_daten;
    std::unique_ptr<TArchivKalender> m_kalender;
    TArchivKalenderModel *m_model = nullptr;
    bool m_ladenBeiAnzeige = false;
    bool m_geaendert = false;
    bool m_periodeFest = false;
    double m_startzeit = 0;

    QLabel *paBereich = nullptr;
    QLabel *laInfo1Caption = nullptr;
    QLabel *laInfo1Text = nullptr;
    QLabel *laInfo2Caption = nullptr;
    QLabel *laInfo2Text = nullptr;
    TDatumEdit *edDatumVon = nullptr;
    TDatumEdit *edDatumBis = nullptr;
    QPushButton *bbAnzeigen = nullptr;
};
