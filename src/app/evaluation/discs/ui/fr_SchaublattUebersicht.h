#pragma once

// One day row of the disposition overview: week number, weekday and date, the day's time bar
// and the day and week values of driving, working and rest with targets and differences.

#include "fo_SchaublattUebersicht_logic.h"
#include "fr_AbsBasis.h"

#include <QRgb>

#include <array>
#include <span>

class QLabel;
class TZeitStrahl;

/**
 * Day row frame: one calendar day with its time bar and its sums (height 76 at creation). It is
 * created with its bar held in an update: the owner sets it up and then calls
 * drawTimeBar(), which draws the bar once.
 */
class TfrSchaublattUebersicht final : public TfrAbsBasis
{
public:
    explicit TfrSchaublattUebersicht(QWidget *owner = nullptr);
    ~TfrSchaublattUebersicht() override;

    /** The row number (1 first created). */
    int Tag = 0;

    /** Shows week number, weekday and date and sets the bar's range to the whole day. */
    void SetDatum(TDateTime day);
    /** Sets the bar's display window (day begin to day end). */
    void SetFenster(TDateTime from, TDateTime to);
    /**
     * Stores and shows every value of the row through the operations below: day, window, areas,
     * the twelve values and the differences as computed by the time line.
     */
    void setValues(const DayRowValues &values);
    const DayRowValues &values() const { return m_values; }

    /** The ferry/out-of-scope area (+20 pixels); nothing happens when the flag is unchanged. */
    void ShowFaehreZugBereich(bool on);
    /** The manual-entry area (+6 pixels); nothing happens when the flag is unchanged. */
    void ShowManuelleEreignisse(bool on);

    /** Each stores its value and writes it into its label as total hours and minutes. */
    void SetLZ(TDateTime value);
    void SetAZ(TDateTime value);
    void SetRZ(TDateTime value);
    void SetSollLZ(TDateTime value);
    void SetSollAZ(TDateTime value);
    void SetSollRZ(TDateTime value);
    void SetWocheLZ(TDateTime value);
    void SetWocheAZ(TDateTime value);
    void SetWocheRZ(TDateTime value);
    void SetWocheSollLZ(TDateTime value);
    void SetWocheSollAZ(TDateTime value);
    void SetWocheSollRZ(TDateTime value);

    void SetFormatDatum(const QString &format);
    void SetFormatZeit(const QString &format);
    void SetColors(const std::array<QRgb, 5> &colors);
    void SetLblVon(QLabel *label);
    void SetLblBis(QLabel *label);
    void SetLblDauer(QLabel *label);
    void SetLblZeit(QLabel *label);
    void SetLblStatus(QLabel *label);
    void SetLblDatum(QLabel *label);

    /** The events the row's getters read (the shared, joined list of the time line). */
    void SetEreignisse(std::span<const TimelineEvent> events) { m_events = events; }
    TDateTime GetLenkzeitSeitUnterbrechung() const;
    TDateTime GetErsterBeginn() const;
    TDateTime GetLetztesArbeitsende() const;
    TDateTime GetLetztesEnde() const;

    /** Value labels by [row: LZ, AZ, RZ][column: day Ist, Soll, Diff, week Ist, Soll, Diff]. */
    std::array<std::array<QLabel *, 6>, 3> Werteanzeige{};

    /** The text colour of a difference. */
    static QColor DiffFarbe(DiffColour colour);

    /**
     * Ends the hold on the bar: a shown row draws it now, a row not shown yet when it is first
     * shown, at the size its layout gives it (drawing it before would be thrown away).
     */
    void drawTimeBar();
    /** Holds the bar again before the row is filled anew; drawTimeBar() ends the hold. */
    void HoldTimeBar();
    /** The bar shares the event list of the overview's ruler. */
    void LinkToRuler(TZeitStrahl &ruler);
    /** The label the row's bar draws its colour legend into; none: no legend. */
    void SetLegende(QLabel *label);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_drawWhenShown = false;

    void showValue(int row, int column, TDateTime value);
    void showDifferences();

    DayRowValues m_values;
    std::span<const TimelineEvent> m_events;

    TZeitStrahl *zsZeitstrahl = nullptr;
    QLabel *laWoche = nullptr;
    QLabel *laWochentag = nullptr;
    QLabel *laDatum = nullptr;
};
