#pragma once

#include "fo_AbsBasis.h"
#include "qr_AbsBasis.h"
#include "un_Drucken.h"

#include <memory>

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
    explicit TfoDrucken(QWidget *parent = nullptr);
    ~TfoDrucken() override;

    ::DruckTyp DruckTyp = ::DruckTyp::None;
    std::uint8_t Zeitdarstellung = 0;
    std::int32_t FilterID = 0;
    bool SpracheAbweichend = false;
    std::int32_t Sprachcode = 0;
    THStringGrid *Grid = nullptr; ///< owned by the caller
    TRecAuswahl Auswahl;
    QString Suchtext;
    std::int32_t SymbolSpalte = 5;
    const TDruckListe *Liste = nullptr; ///< list data (types 14 and 22), owned by the caller
    bool Standzeitmodus = false;
    /** The attestation of the attestation forms (types 8 to 11 and 30). */
    TRecBescheinigung Bescheinigung;
    /** Paper kind and margins of the driver information letter (type 23). */
    TRecEinstellungenAllgemein EinstellungenAllgemein;
    bool ErsteAktivierung = true;
    /** The program speaks German (no language code): hints and "Seite x von y". */
    bool Deutsch = true;
    /** Pages made per timer tick. */
    int SeitenJeSchritt = 20;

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

    TqrAbsBasis::Ptr<TqrAbsBasis> m_report;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printed = false;
    QTimer *m_timer = nullptr;
    DruckRegeln::Zoom m_zoom;
    DruckRegeln::Seiten m_seiten;
    int m_requests = 0;
};

/**
 * Opens the print window over `aufrufer` with its user, tenant and settings and the print
 * window's saved state, and shows the grid as report type `druckTyp` with the selection lines
 * and the time display (0 UTC, 1 local time) given.
 */
void DruckeGrid(TfoAbsBasis &aufrufer, THStringGrid *grid, const TRecAuswahl &auswahl,
                int zeitdarstellung, DruckTyp druckTyp);
