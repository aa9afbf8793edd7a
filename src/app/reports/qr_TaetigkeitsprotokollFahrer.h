#pragma once

#include "qr_AbsBasis.h"
#include "un_UniEreignis.h"

#include <QImage>

#include <array>

class THStringGrid;

/** One line of an activity sum block: number of events, day, summed duration, last text. */
struct TRecSumme
{
    std::int32_t Anzahl = 0;
    TDateTime Tag = 0;
    TDateTime Dauer = 0;
    QString Text;
};

/**
 * The driver activity protocol: one line per universal event of the grid rows (each row
 * carries a TObjUniEreignis, the rows of a driver in time order), each driver on pages of his
 * own, and sum blocks per week (optional), per driver and for the whole print with one line
 * per activity kind that occurs and a total line.
 *
 * Fields of the event read here: Kartennummer, Name, Datum, Beginn, Ende, Dauer, Typ,
 * TypText (the event text, the time-group name of other times), Uebernahmetext (the
 * registration text), Zaehler (the three reconciliation counters), Herkunft (the source:
 * 2 chart disc, 3-8 and 12 card or vehicle unit, 9 other times, 13 GPS), Team, KM (the
 * distance), Text1 (the info text), Bearbeitet, TypEdit and Bemerkung (the correction).
 */
class TqrTaetigkeitsprotokollFahrer : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTaetigkeitsprotokollFahrer"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int modus);
    /** The eleven pictures: 0-5 rest (or standing time), availability, work, driving,
     *  undetermined and manual time; the others stay empty. */
    std::array<QImage, 11> &GetBitmaps() { return m_bitmaps; }

    /**
     * For the unattended print: the title band keeps only the time display line, as high as
     * that line plus twice its top; the selection block goes. Call after SetAuswahl.
     */
    void OhneAuswahlblock();

    void InitReport() override;
    void DoOutput() override;
    void FreeResources() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbSpalten = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    using Block = std::array<TRecSumme, 16>;
    enum class Zeile { Keine, Ereignis, Summe };

    void reset();
    bool needData();
    void beforePrint(ReportBand &band, bool &print);
    void clearLabels();
    /** The event line of the current row; refill: again for a new page, nothing summed. */
    void ereignisZeile(bool refill);
    /** The sum line of block (1 week, 2 driver, 3 total) entry index; false: nothing printed. */
    bool summenZeile(int block, int index, bool first, bool refill);
    void startBlock(int state);
    void addiere(const TRecUniEreignis &event);
    Block &block(int state);

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjUniEreignis *m_event = nullptr;
    TRecUniEreignis m_prev;
    bool m_prevDate = false;
    QString m_lastCard;
    int m_lastWeek = 0;
    Block m_woche{}, m_fahrer{}, m_gesamt{};
    int m_state = 0;
    int m_index = 0;
    bool m_firstLine = false;
    bool m_newPagePending = false;
    bool m_lineAbove = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    double m_designHeight = 17;
    std::array<QImage, 11> m_bitmaps;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
    // What the band holds now, for filling it again on a new page.
    Zeile m_zeile = Zeile::Keine;
    int m_zeileBlock = 0, m_zeileIndex = 0;
    bool m_zeileFirst = false;
    bool m_zeileLinie = false; ///< the event line has a line above
};

/** Short text of the source of a universal event ("DTG", "SB", "Man", "GPS", ...), translated. */
QString HerkunftKurztext(int quelle);
