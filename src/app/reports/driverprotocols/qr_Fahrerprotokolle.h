#pragma once

// Pieces the driver protocol reports share: the framed selection block, the time display text,
// ISO weeks with their own year and the duration texts of the lines.

#include "tu_hlibTy.h"

#include <QImage>
#include <QString>

#include <initializer_list>
#include <vector>

class ReportBand;
class ReportEngine;
struct TRecAuswahl;

namespace Fahrerprotokoll {

/** One caption/value line of the selection block and the selection line it shows. */
struct AuswahlZeile
{
    const char *caption; ///< name of the caption label
    const char *wert;    ///< name of the value label
    int kriterium;
};

/**
 * The lines every driver protocol's selection block starts with (origin, sort order, name, card
 * number, the named selection), followed by `weitere`.
 */
std::vector<AuswahlZeile> FahrerAuswahlZeilen(std::initializer_list<AuswahlZeile> weitere);
/** The same lines, then the three groups, the period and `weitere`. */
std::vector<AuswahlZeile> FahrerGruppenAuswahlZeilen(std::initializer_list<AuswahlZeile> weitere);

/**
 * Fills the title band with the heading "Auswahl", the time display label at its right
 * (`laZeitdarstellung`) and the caption/value lines; the band is framed on all four sides.
 */
void buildSelectionBand(ReportBand &band, const std::vector<AuswahlZeile> &zeilen);
/**
 * The compact selection block of the vehicle day and check reports: the title band "qbTitle"
 * `hoehe` high, framed on all four sides, with the heading "Auswahl" and the time display label
 * `laZeitdarstellung` at its right.
 */
ReportBand *AddCompactSelectionBand(ReportEngine &engine, double hoehe);
/**
 * Caption/value rows laCaption<n>/laWert<n> of the compact block for the selection lines
 * `zeilen`, 11 high from y 18, in a column of the given lefts and widths.
 */
void AddCompactSelectionRows(ReportBand &band, std::initializer_list<int> zeilen,
                             double captionLeft, double captionWidth, double wertLeft,
                             double wertWidth);
/** Copies caption and value of each line from the selection into the labels. */
void fillSelectionBand(ReportBand &band, const std::vector<AuswahlZeile> &zeilen,
                       const TRecAuswahl &auswahl);
/** "Zeiten in UTC-Zeit" (0) or "Zeiten in lokaler Zeit" (1), translated. */
QString ZeitdarstellungText(int modus);

/** The ISO week of a day and the year that week belongs to (31 Dec 2024: week 1 of 2025). */
struct IsoWoche
{
    int woche = 0;
    int jahr = 0;
    /** One number per week: year * 100 + week (0 = none). */
    int Schluessel() const { return jahr * 100 + woche; }
};
IsoWoche WocheVon(TDateTime tag);

/** A duration as "%2.1d:%2.2d" of total hours and minutes ("-" in front when negative). */
QString DauerText(TDateTime dauer);
/**
 * The translated short activity name of an index 0-8 ("RZ", "BE", "AR", "LZ", "??", "Man",
 * "Sum", "LZ", "SZ"); "??" outside.
 */
QString TaetigkeitKurztext(int index);
/**
 * The print picture of an activity index: 0 rest (the standing-time picture with
 * standzeit), 1 availability, 2 work, 3 driving, 4 undetermined, 5 manually recorded time.
 */
QImage TaetigkeitsBild(int index, bool standzeit = false);
/**
 * The picture of a night-hours column (index 0 rest, 2 work, 3 driving): the kind's picture on
 * a night-blue ground, so that it differs from the day column of the same short name.
 */
QImage NachtBild(int index);
/** The picture of driving for another firm: the driving picture on a yellow ground. */
QImage LenkzeitAndereFirmaBild();
/** The picture of work with the other work times: the work picture with a black "+". */
QImage ArbeitszeitPlusBild();
/** The six activity pictures of the protocol windows, named as the windows' hidden images. */
struct TaetigkeitsBilder
{
    QImage imPause = TaetigkeitsBild(0);
    QImage imBereitschaft = TaetigkeitsBild(1);
    QImage imArbeitszeit = TaetigkeitsBild(2);
    QImage imLenkzeit = TaetigkeitsBild(3);
    QImage imEventUnbekannt = TaetigkeitsBild(4);
    QImage imEventManuell = TaetigkeitsBild(5); ///< kinds 5 to 14: entered by hand

    /** The picture of an index 0 to 5 (as TaetigkeitsBild); none outside. */
    const QImage *Bild(int index) const;
};
/** The short weekday name of a day ("ddd"). */
QString TagKurz(TDateTime tag);

} // namespace Fahrerprotokoll
