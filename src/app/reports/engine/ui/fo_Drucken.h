#pragma once

#include "fo_AbsBasis.h"
#include "qr_AbsBasis.h"
#include "un_Drucken.h"

#include <memory>

class QColor;
class QIcon;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QTimer;
class QToolButton;
class THStringGrid;

/**
 * The print window: builds the report of its type from the data the caller handed over, makes
 * its pages in timer chunks with progress (closing cancels them) and shows them in the
 * preview, from which the user pages, zooms and prints. While the window exists the database
 * supervisor's service is stopped.
 */
class TfoDrucken : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * A print window for `order`: the report type and its hand-over fields (selection, grid or
     * list, time display, filter, language, attestation, letter settings). The user, tenant and
     * settings the report gets are the session's the caller hands in.
     */
    explicit TfoDrucken(const WindowSession &session, const TDruckAuftrag &order,
                        QWidget *parent = nullptr);
    ~TfoDrucken() override;

    /** What the window prints, as the caller handed it over. */
    const TDruckAuftrag &Order() const { return m_order; }
    /** The dispatcher has not run yet. */
    bool ErsteAktivierung() const { return m_ersteAktivierung; }
    /** Pages made per timer tick (20; set before the window is shown). */
    void SetPagesPerStep(int pages) { m_pagesPerStep = pages; }

    int Execute() override;
    /** The first activation: builds the report and starts making its pages. */
    void Aktivieren();

    /** The report being shown; null before the activation, for no type and after closing. */
    TqrAbsBasis *Report() const { return m_report.get(); }
    bool Generiert() const;
    /** The user printed the report from the preview (to a printer or a file). */
    bool Printed() const { return m_printed; }
    int SeitenAnzahl() const;
    int AktuelleSeite() const { return m_seiten.seite; }
    int ZoomWert() const { return m_zoom.wert; }
    QString Seitentext() const;

Q_SIGNALS:
    void Fortschritt(int prozent);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void generateChunk();
    void finishGeneration();
    void paintPages(QPrinter *printer);
    void setZoom(const DruckRegeln::Zoom &zoom);
    void applySeiten(const DruckRegeln::Seiten &seiten);
    void freeReport();

    TDruckAuftrag m_order;
    bool m_ersteAktivierung = true;
    /** The program speaks German (no language code): hints and "Seite x von y". */
    bool m_deutsch = true;
    int m_pagesPerStep = 20;
    TqrAbsBasis::Ptr<TqrAbsBasis> m_report;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printed = false;
    QTimer *m_timer = nullptr;
    DruckRegeln::Zoom m_zoom;
    DruckRegeln::Seiten m_seiten;
    int m_requests = 0;

    QToolButton *sbZoomToFit = nullptr;
    QToolButton *sbZoom100 = nullptr;
    QToolButton *sbZoomToWidth = nullptr;
    QToolButton *sbZoomIn = nullptr;
    QToolButton *sbZoomOut = nullptr;
    QToolButton *sbPrintSetup = nullptr;
    QToolButton *sbErsteSeite = nullptr;
    QToolButton *sbVorherigeSeite = nullptr;
    QToolButton *sbNaechsteSeite = nullptr;
    QToolButton *sbLetzteSeite = nullptr;
    QToolButton *sbDrucken = nullptr;
    QToolButton *sbClose = nullptr;
    QWidget *ButtonBar = nullptr;
    QPrintPreviewWidget *qrPreview = nullptr;
    QFrame *paStatus = nullptr;
    QLabel *paStatusText = nullptr;
};

/**
 * Opens the print window over `aufrufer` with its user, tenant and settings and the print
 * window's saved state, and shows the grid as report type `druckTyp` with the selection lines
 * and the time display (0 UTC, 1 local time) given.
 */
void printGrid(TfoAbsBasis &aufrufer, THStringGrid *grid, const TRecAuswahl &auswahl,
               int zeitdarstellung, DruckTyp druckTyp);

/** The printer picture of the print buttons, drawn in `color` (a button's text colour). */
QIcon PrintButtonIcon(const QColor &color);
