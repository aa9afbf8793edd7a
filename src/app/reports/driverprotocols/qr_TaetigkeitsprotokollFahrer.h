#pragma once

#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "un_UniEreignis.h"

#include <QImage>

#include <array>
#include <span>
#include <vector>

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
 * What the driver and the vehicle activity protocols share: the title band with the selection
 * block, the column header band shown from page 2 on, the detail band with its value labels,
 * symbol, info text and correction, and the parts of an event line that both print alike.
 */
class TqrTaetigkeitsprotokollBasis : public TqrAbsBasis
{
public:
    void SetGrid(THStringGrid *grid);
    void SetZeitdarstellung(int modus);
    /** The eleven print pictures; which of them a protocol uses, it says itself. */
    std::array<QImage, 11> &GetBitmaps() { return m_bitmaps; }

    void FreeResources() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbSpalten = nullptr;
    ReportBand *qbDetail = nullptr;

    /** A value label of the detail band (document units from the left margin). */
    struct Spalte
    {
        const char *name;
        double left, width;
        bool rechts;
    };
    /** A bold caption of the column header band; an empty text stays empty. */
    struct Kopf
    {
        const char *name;
        const char *text;
        double left, width;
    };

protected:
    enum class Zeile { Keine, Ereignis, Summe };

    /** The title band with the selection block; a new page follows it. */
    void buildTitleBand(const std::vector<Fahrerprotokoll::AuswahlZeile> &zeilen);
    /** The framed column header band of the given height, printed from page 2 on. */
    void buildColumnBand(double hoehe);
    /** The column captions at y in the column header band. */
    void buildColumnHeaders(std::span<const Kopf> koepfe, double y);
    /**
     * The detail band: the value labels, the symbol, the info text and the correction at
     * bemerkung; then the engine calls reset, needData and beforePrint of the protocol.
     */
    void buildDetailBand(std::span<const Spalte> spalten, const QRectF &bemerkung);

    virtual void reset() = 0;
    virtual bool needData() = 0;
    virtual void beforePrint(ReportBand &band, bool &print) = 0;
    /** The event line of the current row; refill: again for a new page, nothing summed. */
    virtual void ereignisZeile(bool refill) = 0;

    /** Moves to the next grid row and takes its event; false past the last row. */
    bool nextEvent();
    /** A band starts empty, white or grey every other band, holding nothing yet. */
    void startBand(ReportBand &band);
    /**
     * The event line of the current row. After an owner's block it is only the placeholder
     * that starts the owner's page: not printed, the event is fetched again for that page.
     */
    void eventOrPlaceholder(bool &print);
    /**
     * After the sum block of an owner (driver or vehicle): while rows are left the band after
     * it only starts the next owner's page and the row is fetched again; past the last row the
     * block of state `next` (the grand total) follows on a page of its own.
     */
    void endOwnerBlock(int next);

    /** The fields both protocols start again from for each print. */
    void resetBasis();
    void clearLabels();
    /** Date and day of the event when the day changed, the symbol of the current grid row. */
    void ereignisDatumUndSymbol(const TRecUniEreignis &event);
    /**
     * The info text and the correction under it, the band's height; true when the event is to
     * be summed (a new row, not a refill). The event becomes the previous one.
     */
    bool ereignisInfoUndEnde(const TRecUniEreignis &event, bool refill);

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjUniEreignis *m_event = nullptr;
    TRecUniEreignis m_prev;
    bool m_prevDate = false;
    int m_state = 0;
    int m_index = 0;
    bool m_newPagePending = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    double m_designHeight = 17;
    std::array<QImage, 11> m_bitmaps;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
    // What the band holds now, for filling it again on a new page.
    Zeile m_zeile = Zeile::Keine;
    int m_zeileBlock = 0, m_zeileIndex = 0;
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
class TqrTaetigkeitsprotokollFahrer : public TqrTaetigkeitsprotokollBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTaetigkeitsprotokollFahrer"); }

    void SetAuswahl(const TRecAuswahl &auswahl);
    // The pictures (GetBitmaps): 0-5 rest (or standing time), availability, work, driving,
    // undetermined and manual time; the others stay empty.

    /**
     * For the unattended print: the title band keeps only the time display line, as high as
     * that line plus twice its top; the selection block goes. Call after SetAuswahl.
     */
    void OhneAuswahlblock();

    void InitReport() override;
    void DoOutput() override;

private:
    using Block = std::array<TRecSumme, 16>;

    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    void ereignisZeile(bool refill) override;
    /** The sum line of block (1 week, 2 driver, 3 total) entry index; false: nothing printed. */
    bool summenZeile(int block, int index, bool first, bool refill);
    void startBlock(int state);
    void addUp(const TRecUniEreignis &event);
    Block &block(int state);

    QString m_lastCard;
    int m_lastWeek = 0;
    Block m_woche{}, m_fahrer{}, m_gesamt{};
    bool m_firstLine = false;
    bool m_lineAbove = false;
    bool m_zeileFirst = false;
    bool m_zeileLinie = false; ///< the event line has a line above
};

/** Short text of the source of a universal event ("DTG", "SB", "Man", "GPS", ...), translated. */
QString HerkunftKurztext(int quelle);
