#pragma once

#include "qr_AbsBasis.h"

#include <QImage>

#include <array>

class THStringGrid;

/**
 * Report form of the detail list of one section of a downloaded file (print type 26): mirrors
 * the grid column by column (at most 13 columns) with the titles, widths, alignments and font
 * styles of its cells, an activity or event symbol before each line and symbols in the titles.
 */
class TqrDigitaleDateien final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrDigitaleDateien"); }

    /** The eleven print pictures: rest, availability, work, driving, undetermined, event sum,
     *  begin and end of a special condition, ferry or train, begin place, end place. */
    std::array<QImage, 11> &GetBitmaps() { return m_bitmaps; }
    /** Simple pictures of the eleven kinds for callers without their own. */
    static QImage StandardBild(int index);

    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetGrid(THStringGrid *grid);

    void InitReport() override;

    /** The picture index a line symbol of the first cell's index shows in this selection. */
    static int ZeilenSymbol(const TRecAuswahl &auswahl, int index);

    ReportBand *qbTitle = nullptr;
    ReportBand *qbColHeader = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    void titelAktualisieren();

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    int m_bandZaehler = 0;
    double m_linkerRand = 5;
    double m_symbolBreite = 18;
    double m_designHoehe = 16;
    TRecAuswahl m_auswahl;
    QString m_titel;
    std::array<QImage, 11> m_bitmaps;
};
