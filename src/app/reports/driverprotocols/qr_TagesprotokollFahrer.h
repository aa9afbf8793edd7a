#pragma once

#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "un_DruckTypes.h"

#include <QRectF>

#include <initializer_list>

#include <vector>

class THStringGrid;

/** A running sum of day values: the number of days and the summed values. */
struct TSumme
{
    std::int32_t Anzahl = 0;
    TRecFahrerTageswert Wert;
};

/** Adds a day value to a sum: count, span, the seven slots and the four night durations. */
void AddTageswert(TSumme &summe, const TRecFahrerTageswert &wert);

/**
 * What the driver protocols over a grid of day values share: the grid and its walk row by
 * row, the selection and time display, the bands painted white and grey in turn and the
 * summing of each row's day value once, however often its line is printed.
 */
class TqrFahrerSummenBasis : public TqrAbsBasis
{
public:
    /** The rows to print (row 0 is the header; not owned); the walk starts again. */
    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int modus);

    ReportBand *qbTitle = nullptr;
    ReportBand *qbDetail = nullptr;

protected:
    /** The caption/value lines of the title band's selection block. */
    virtual const std::vector<Fahrerprotokoll::AuswahlZeile> &selectionLines() const = 0;
    /** After SetAuswahl filled the selection block. */
    virtual void selectionSet() {}
    /** After SetGrid took the grid, before the walk starts again. */
    virtual void gridSet() {}
    /** Starts the walk and the protocol's own state anew. */
    virtual void reset() = 0;
    /** The engine asks for the next band: false when the protocol is done. */
    virtual bool needData() = 0;
    /** Fills the detail band for the current state; `print` false leaves it out. */
    virtual void beforePrint(ReportBand &band, bool &print) = 0;
    /**
     * Hands the engine's start and data requests and the detail band's printing to the walk;
     * the line height is the detail band's, as designed. The walk starts.
     */
    void connectWalk();
    /**
     * Once the sum line of `state` printed: back to the rows (state 0) while rows are left,
     * else on to state `next` with nothing printed yet.
     */
    void afterSum(int &state, bool &printed, int next) const;
    /** Before the first row: no row, nothing summed, no band printed. */
    void resetWalk();
    /** The grid rows below the header (0 without a grid). */
    int rows() const;
    /** Moves to the next row and takes its day value; false past the last row. */
    bool nextRow();
    /** Clears a band's texts and frames and paints it white or grey, every other band. */
    void startBand(ReportBand &band);
    /** Adds the row's day value to each sum, once per row. */
    void sumRow(const TRecFahrerTageswert &wert, std::initializer_list<TSumme *> summen);
    /** The captions "Name" and "Kartennummer" with their value items at the top of `band`. */
    static void addDriverCaptions(ReportBand &band);
    /** Shows the driver of a day value in the name and card-number items of `band`. */
    static void nameDriver(ReportBand &band, const TRecFahrerTageswert &wert);
    /** Moves to the next row like nextRow and names its driver in `band`. */
    bool nextDriverRow(ReportBand &band);
    /**
     * Whether the current row is another driver's than the card number `card`, which the first
     * row sets.
     */
    bool otherDriver(QString &card) const;

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjFahrerTageswert *m_wert = nullptr;
    int m_lastSummed = -1;
    int m_bands = 0;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
    double m_lineHeight = 16; ///< the detail band's designed height
};

/**
 * The driver day protocol: one line per driver and day of the grid (each row carries a
 * TObjFahrerTageswert), between the drivers and ISO weeks the sum lines "Wochensumme"
 * (optional), "Fahrersumme" and at the end "Gesamtsumme".
 */
class TqrTagesprotokollFahrer : public TqrFahrerSummenBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTagesprotokollFahrer"); }

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbColHeader = nullptr;

private:
    const std::vector<Fahrerprotokoll::AuswahlZeile> &selectionLines() const override;
    void gridSet() override;
    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    /** Places the columns for the page and the names of the grid. */
    void arrangeColumns();
    /** The name of a day or driver sum line, its band as high as its lines need. */
    void setName(const QString &name);
    void tageszeile();
    /** Fills the sum line of state 1 (week), 2 (driver) or 3 (total); false when empty. */
    bool summenzeile(int state);
    void werte(const TRecFahrerTageswert &wert, TDateTime spanne);

    TRecFahrerTageswert m_prev;
    bool m_prevGesetzt = false;
    QString m_lastCard;
    int m_lastWeek = 0;
    TSumme m_woche, m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_printed = false;
    bool m_tageszeile = false;
    std::vector<QRectF> m_plaetze;
};
