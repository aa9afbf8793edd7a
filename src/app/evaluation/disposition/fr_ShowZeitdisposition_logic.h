#pragma once

// What the disposition display shows: the text, colour and visibility of every value box and
// label, the violation lines, the time bar range and the export lines, decided without widgets.

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <map>

class TObjZeitdisposition;

/** The look of one value box or label. */
struct DispositionCell
{
    enum Colour { Normal, Violation, Warning };
    QString Text;
    Colour Farbe = Normal;
    bool Visible = true;
};

class DispositionDisplay
{
public:
    DispositionDisplay();

    /** Sets the local-time flag and the caption flag. */
    void SetAnzeigeFlag(bool flag);
    void SetModus(int modus) { m_modus = modus; }
    int Modus() const { return m_modus; }
    /** The time-display line is shown unless the mode is 1. */
    bool ZeitdarstellungVisible() const { return m_modus != 1; }
    bool LokaleZeit() const { return m_lokal; }

    /** The disposition to show (not owned); none shows nothing. */
    TObjZeitdisposition *Disposition = nullptr;

    /** Fills every cell from the disposition. */
    void ZeigeDisposition();
    /** The cell of a control name (paFahrername, laTeambetrieb, ...); unknown: an empty one. */
    const DispositionCell &Cell(const QString &name) const;
    /** Every control name with a cell, in name order. */
    QStringList Names() const;
    /** The violation lines (UTC). */
    const QStringList &Verstoesse() const { return m_verstoesse; }
    /** The time bar range: the reference time minus 48 days to midnight after its day. */
    TDateTime ZeitstrahlVon = 0;
    TDateTime ZeitstrahlBis = 0;

    /** Appends the seven export lines of the shown values. */
    void ExportZeilen(QStringList &zeilen) const;

private:
    DispositionCell &Set(const QString &name, const QString &text,
                         DispositionCell::Colour farbe = DispositionCell::Normal);
    QString Zeit(TDateTime value) const;
    void Reset();

    std::map<QString, DispositionCell> m_cells;
    QStringList m_verstoesse;
    bool m_lokal = false;
    bool m_caption = false;
    int m_modus = 0;
};
