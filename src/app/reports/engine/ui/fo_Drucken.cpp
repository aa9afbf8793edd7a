/*
 * Runs the print window from an order to printed paper. The first show only puts up a notice and
 * queues Aktivieren, which creates the report, wraps its data handler to count requests and starts
 * the engine. A timer then calls generateChunk until the engine reports the end, and
 * finishGeneration refreshes the preview and opens the paging. The preview and the print button
 * both reach the pages through paintPages, which draws nothing until the engine has finished. Zoom
 * and paging states come from DruckRegeln and reach the widgets through setZoom and applySeiten.
 * Closing or destroying the window cancels the engine and drops the report.
 */
#include "fo_Drucken.h"

#include "grid_print_dialog.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "reportdocument.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSizePolicy>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// One value for each drawn picture; the close button has none because it takes the style's
// standard icon. A new value needs its case in PreviewIcon and a row in the constructor's picture
// table.
enum class PreviewPicture {
    WholePage,
    ActualSize,
    PageWidth,
    ZoomIn,
    ZoomOut,
    PrintSetup,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    Print,
};

/** The picture of a button of the preview, drawn in the button's text colour. */
QIcon PreviewIcon(PreviewPicture picture, const QColor &color)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    // Draws a sheet with text lines every 3 pixels, from 4 below the top to short of 2 above the
    // bottom. A sheet from 2 to 18 gets lines at 6, 9, 12 and 15; the 6 pixel high sheet of the
    // print picture gets none, as its first line at 6 is already at the limit.
    const auto page = [&p](const QRectF &r) {
        p.drawRect(r);
        for (double y = r.top() + 4; y < r.bottom() - 2; y += 3)
            p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
    };
    // The horizontal stroke alone is the minus sign; the plus adds the vertical one across it.
    const auto magnifier = [&p](bool plus) {
        p.drawEllipse(QRectF(2, 2, 11, 11));
        p.drawLine(QPointF(11.5, 11.5), QPointF(18, 18));
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
        if (plus)
            p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    };
    // The two x values set the direction: a tip left of the base (5, 15) points back, a tip right
    // of it (15, 5) points forward. The brush is put back to none because the other shapes are
    // outlines and would be filled otherwise.
    const auto triangle = [&p, &color](double tip, double base) {
        p.setBrush(color);
        p.drawPolygon(QPolygonF{QPointF(tip, 10), QPointF(base, 4), QPointF(base, 16)});
        p.setBrush(Qt::NoBrush);
    };
    switch (picture) {
    case PreviewPicture::WholePage:
        page(QRectF(5, 2, 10, 16));
        break;
    case PreviewPicture::ActualSize: {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case PreviewPicture::PageWidth:
        page(QRectF(2, 4, 16, 14));
        p.drawLine(QPointF(1, 1.5), QPointF(19, 1.5));
        break;
    case PreviewPicture::ZoomIn:
        magnifier(true);
        break;
    case PreviewPicture::ZoomOut:
        magnifier(false);
        break;
    case PreviewPicture::PrintSetup:
        page(QRectF(3, 2, 11, 15));
        p.drawEllipse(QRectF(11, 11, 7, 7));
        break;
    case PreviewPicture::FirstPage:
        p.drawLine(QPointF(4, 4), QPointF(4, 16));
        triangle(5, 15);
        break;
    case PreviewPicture::PreviousPage:
        triangle(5, 15);
        break;
    case PreviewPicture::NextPage:
        triangle(15, 5);
        break;
    case PreviewPicture::LastPage:
        triangle(15, 5);
        p.drawLine(QPointF(16, 4), QPointF(16, 16));
        break;
    case PreviewPicture::Print:
        p.drawRect(QRectF(2, 8, 16, 7));
        page(QRectF(5, 2, 10, 6));
        p.drawRect(QRectF(5, 13, 10, 5));
        break;
    }
    // Painting has to end while the pixmap still exists and before the icon takes it over.
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon PrintButtonIcon(const QColor &color)
{
    return PreviewIcon(PreviewPicture::Print, color);
}

// Builds all widgets and connections but no report, because that waits for the first show. The
// order matters in places: the status panel and the preview must exist before applySeiten at the
// end writes the starting page state into them.
TfoDrucken::TfoDrucken(const WindowSession &session, const TDruckAuftrag &order, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_order(order)
{
    setObjectName(QStringLiteral("foDrucken"));
    setWindowTitle(QStringLiteral("DRO|VANA"));
    // The preview takes the whole screen, its pages as large as they go.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_deutsch = GetLanguageCode().isEmpty();
    // The destructor starts the supervisor again, so the two calls stay paired however the window
    // is left.
    StopSupervisor();

    // The preview's own bar carries its close button; the base window's bar would show a second.
    SpeedPanel->hide();
    auto *layout = new QVBoxLayout(paDaten);
    layout->setContentsMargins(0, 0, 0, 0);
    ButtonBar = new QWidget(paDaten);
    ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
    layout->addWidget(ButtonBar);
    auto *bar = new QHBoxLayout(ButtonBar);
    bar->setContentsMargins(2, 2, 2, 2);
    // Fills the member passed by reference and appends the button to the bar, so the order of the
    // calls below is the order of the buttons from left to right. The object name is plain ASCII,
    // which fromLatin1 takes unchanged.
    auto button = [&](QToolButton *&member, const char *name) {
        member = new QToolButton(ButtonBar);
        member->setObjectName(QString::fromLatin1(name));
        bar->addWidget(member);
    };
    button(sbZoomToFit, "sbZoomToFit");
    button(sbZoom100, "sbZoom100");
    button(sbZoomToWidth, "sbZoomToWidth");
    // Auto-exclusive buttons of one parent act as a radio group, so checking one of these three
    // releases the others. The remaining buttons are not checkable and stay outside the group.
    for (QToolButton *b : {sbZoomToFit, sbZoom100, sbZoomToWidth})
        b->setCheckable(true), b->setAutoExclusive(true);
    sbZoomToWidth->setChecked(true);
    button(sbZoomIn, "sbZoomIn");
    button(sbZoomOut, "sbZoomOut");
    button(sbPrintSetup, "sbPrintSetup");
    button(sbErsteSeite, "sbErsteSeite");
    button(sbVorherigeSeite, "sbVorherigeSeite");
    button(sbNaechsteSeite, "sbNaechsteSeite");
    button(sbLetzteSeite, "sbLetzteSeite");
    button(sbDrucken, "sbDrucken");
    bar->addStretch(1);
    button(sbClose, "sbClose");
    // Pictures, not letters: the buttons speak no language; printing and closing also say
    // what they do, as the close button of every window does.
    const std::pair<QToolButton *, PreviewPicture> pictures[] = {
        {sbZoomToFit, PreviewPicture::WholePage},
        {sbZoom100, PreviewPicture::ActualSize},
        {sbZoomToWidth, PreviewPicture::PageWidth},
        {sbZoomIn, PreviewPicture::ZoomIn},
        {sbZoomOut, PreviewPicture::ZoomOut},
        {sbPrintSetup, PreviewPicture::PrintSetup},
        {sbErsteSeite, PreviewPicture::FirstPage},
        {sbVorherigeSeite, PreviewPicture::PreviousPage},
        {sbNaechsteSeite, PreviewPicture::NextPage},
        {sbLetzteSeite, PreviewPicture::LastPage},
        {sbDrucken, PreviewPicture::Print},
    };
    // Within this loop the name button means the tool button of the row and hides the lambda
    // above. The icons are painted once, with the palette colour of this moment.
    for (const auto &[button, picture] : pictures) {
        button->setIcon(PreviewIcon(picture, palette().color(QPalette::ButtonText)));
        button->setIconSize(QSize(20, 20));
    }
    sbDrucken->setText(TranslateText(QStringLiteral("Drucken")));
    sbDrucken->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbClose->setText(TranslateText(QStringLiteral("&Schließen")));
    sbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    sbClose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The preview and both print dialogs work on this one printer object, so what the user chooses
    // in a dialog also holds for the print that follows. A4 is only the starting size.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    qrPreview = new QPrintPreviewWidget(m_printer.get(), paDaten);
    qrPreview->setObjectName(QStringLiteral("qrPreview"));
    layout->addWidget(qrPreview, 1);
    // The preview asks for its pages through this signal, on a refresh as well as on print().
    connect(qrPreview, &QPrintPreviewWidget::paintRequested, this, &TfoDrucken::paintPages);

    paStatus = new QFrame(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *statusLayout = new QHBoxLayout(paStatus);
    paStatusText = new QLabel(paStatus);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    paStatusText->setStyleSheet(QStringLiteral("background: #ADD8E6"));
    statusLayout->addWidget(paStatusText);
    layout->addWidget(paStatus);
    // The status line comes and goes with each preparation; its room stays, so that neither
    // the window's minimum nor the preview's place changes with it.
    QSizePolicy statusPolicy = paStatus->sizePolicy();
    statusPolicy.setRetainSizeWhenHidden(true);
    paStatus->setSizePolicy(statusPolicy);
    paStatus->setVisible(false);

    // An interval of 0 fires as soon as the event loop has worked off its waiting events. The
    // window therefore repaints between two chunks and can be closed in the middle of a long
    // report.
    m_timer = new QTimer(this);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &TfoDrucken::generateChunk);

    connect(sbZoomToFit, &QToolButton::clicked, this,
            [this] { qrPreview->setZoomMode(QPrintPreviewWidget::FitInView); });
    connect(sbZoomToWidth, &QToolButton::clicked, this,
            [this] { qrPreview->setZoomMode(QPrintPreviewWidget::FitToWidth); });
    connect(sbZoom100, &QToolButton::clicked, this, [this] {
        DruckRegeln::Zoom zoom = m_zoom;
        zoom.wert = 100;
        setZoom(zoom);
    });
    // DruckRegeln works out the next step and whether further steps are possible; setZoom stores
    // the result and shows it. The paging buttons below work the same way with applySeiten.
    connect(sbZoomIn, &QToolButton::clicked, this,
            [this] { setZoom(DruckRegeln::ZoomIn(m_zoom)); });
    connect(sbZoomOut, &QToolButton::clicked, this,
            [this] { setZoom(DruckRegeln::ZoomOut(m_zoom)); });
    connect(sbErsteSeite, &QToolButton::clicked, this,
            [this] { applySeiten(DruckRegeln::ErsteSeite(m_seiten)); });
    connect(sbVorherigeSeite, &QToolButton::clicked, this,
            [this] { applySeiten(DruckRegeln::VorherigeSeite(m_seiten)); });
    connect(sbNaechsteSeite, &QToolButton::clicked, this,
            [this] { applySeiten(DruckRegeln::NaechsteSeite(m_seiten)); });
    connect(sbLetzteSeite, &QToolButton::clicked, this,
            [this] { applySeiten(DruckRegeln::LetzteSeite(m_seiten)); });
    // The dialog writes accepted settings into the printer itself, so the result of exec() is not
    // needed here.
    connect(sbPrintSetup, &QToolButton::clicked, this, [this] {
        QPrintDialog dialog(m_printer.get(), this);
        dialog.exec();
    });
    // Nothing is printed unless the dialog is accepted. m_printed then stays set for the life of
    // the window, also after closeEvent has dropped the report.
    connect(sbDrucken, &QToolButton::clicked, this, [this] {
        QPrintDialog dialog(m_printer.get(), this);
        if (dialog.exec() == QDialog::Accepted) {
            qrPreview->print();
            m_printed = true;
        }
    });
    connect(sbClose, &QToolButton::clicked, this, &QDialog::close);
    applySeiten(m_seiten);
}

// After a normal close the report is already gone and freeReport finds nothing to cancel. It
// matters when the window is destroyed without a close event; the generation then ends before the
// supervisor starts again. The timer is a child of the window and still exists here.
TfoDrucken::~TfoDrucken()
{
    freeReport();
    StartSupervisor();
}

int TfoDrucken::Execute()
{
    // Hints are set for the German program only; in other languages the buttons get none from
    // here. The texts hold umlauts, hence fromUtf8.
    if (m_deutsch) {
        const std::pair<QToolButton *, const char *> hints[] = {
            {sbZoomToFit, "Optimale Größe"},
            {sbZoom100, "100%"},
            {sbZoomToWidth, "Auf Breite anpassen"},
            {sbZoomIn, "Vergrößern"},
            {sbZoomOut, "Verkleinern"},
            {sbErsteSeite, "Erste Seite"},
            {sbVorherigeSeite, "Vorherige Seite"},
            {sbNaechsteSeite, "Nächste Seite"},
            {sbLetzteSeite, "Letzte Seite"},
            {sbPrintSetup, "Druckereinrichtung"},
            {sbDrucken, "Druckt angezeigtes Dokument"},
            {sbClose, "Formular schließen"},
        };
        for (const auto &[button, hint] : hints)
            button->setToolTip(TranslateText(QString::fromUtf8(hint)));
    }
    return TfoAbsCustomSub::Execute();
}

// Shows the waiting notice and leaves the work to a queued call, so that the window can appear
// before the report is built. The flag is cleared in Aktivieren, not here: a second show before
// the queued call runs queues another one, which Aktivieren turns away. With this as context, the
// call is dropped if the window is destroyed first.
void TfoDrucken::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    if (!m_ersteAktivierung)
        return;
    paStatusText->setText(TranslateText(QStringLiteral("Druck wird aufbereitet. Bitte warten...")));
    paStatus->setVisible(true);
    ButtonBar->setEnabled(false);
    QTimer::singleShot(0, this, [this] { Aktivieren(); });
}

void TfoDrucken::Aktivieren()
{
    if (!m_ersteAktivierung)
        return; // later activations build nothing again
    m_ersteAktivierung = false;
    // The session's user, settings and tenant go into a copy, so Order() keeps returning exactly
    // what the caller handed over.
    TDruckAuftrag auftrag = m_order;
    auftrag.Benutzer = RecBenutzer;
    auftrag.System = RecSystemEinstellungen;
    auftrag.Mandant = Mandant;
    m_report = createReport(auftrag);
    // Without a report for the order, the window stays open with an empty preview; the bar is
    // enabled again so that it can be closed from there.
    if (!m_report) {
        ButtonBar->setEnabled(true);
        paStatus->setVisible(false);
        return;
    }
    setWindowTitle(m_report->ReportTitle());
    m_report->PrepareHeader();
    ReportEngine &engine = m_report->Engine();
    // Count the data requests for the progress.
    auto needData = engine.NeedData;
    // The wrapper calls the copy taken before the assignment; calling engine.NeedData itself would
    // recurse without end. Every request counts, including one answered with false, and a report
    // without a handler simply answers false. It is installed before Start so that no request goes
    // uncounted.
    engine.NeedData = [this, needData] {
        ++m_requests;
        return needData && needData();
    };
    m_requests = 0;
    engine.Start();
    m_timer->start();
}

// One timer tick: lets the engine make the next pages, reports the progress and finishes when the
// engine says so. Without a report the timer has nothing left to do and stops itself.
void TfoDrucken::generateChunk()
{
    if (!m_report) {
        m_timer->stop();
        return;
    }
    const bool done = m_report->Engine().Generate(m_pagesPerStep);
    // The grid's row count less one is the expected number of requests, at least 1 so that the
    // division holds for an empty grid. A grid of 41 rows after 10 requests gives 100 * 10 / 40 =
    // 25 percent. An order without a grid counts as one row and stands at 99 from its first
    // request on.
    const int rows = m_order.Grid ? std::max(1, m_order.Grid->RowCount() - 1) : 1;
    // Requests can exceed the estimate, so the value is held at 99 until the engine is done; 100
    // means finished and nothing else.
    const int progress = done ? 100 : std::min(99, 100 * m_requests / rows);
    Q_EMIT Fortschritt(progress);
    if (progress < 100) {
        ButtonBar->setEnabled(false);
        paStatus->setVisible(true);
        StatusPanels().value(2)->setText(QStringLiteral("%1%").arg(progress));
    }
    if (done)
        finishGeneration();
}

// The timer stops first, as it would otherwise fire again at once. The preview is refreshed before
// the paging is applied, because a current page can be set only once the preview has pages.
void TfoDrucken::finishGeneration()
{
    m_timer->stop();
    ButtonBar->setEnabled(true);
    paStatus->setVisible(false);
    StatusPanels().value(2)->clear();
    qrPreview->updatePreview();
    applySeiten(DruckRegeln::SeiteVerfuegbar(m_seiten, SeitenAnzahl()));
}

bool TfoDrucken::Generiert() const
{
    return m_report && m_report->Engine().Finished();
}

// Asks the engine's document directly; m_seiten learns the count only when the generation
// finishes. Without a report the count is 0.
int TfoDrucken::SeitenAnzahl() const
{
    return m_report ? int(m_report->Engine().Document().pages.size()) : 0;
}

QString TfoDrucken::Seitentext() const
{
    return StatusPanels().value(1)->text();
}

// Serves the preview and the real print alike, so both show the same pages. Before the engine has
// finished, nothing is drawn and no partial report can appear.
void TfoDrucken::paintPages(QPrinter *printer)
{
    if (m_report && m_report->Engine().Finished())
        PrintReportDocument(m_report->Engine().Document(), *printer);
}

void TfoDrucken::setZoom(const DruckRegeln::Zoom &zoom)
{
    m_zoom = zoom;
    sbZoomIn->setEnabled(zoom.inAktiv);
    sbZoomOut->setEnabled(zoom.outAktiv);
    // CustomZoom leaves the fitting modes, in which the preview works out the factor from its own
    // size. The value is in percent: 150 becomes the factor 1.5.
    qrPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    qrPreview->setZoomFactor(zoom.wert / 100.0);
}

// The one place that changes m_seiten, so the buttons, the preview and the page text stay in step
// with it. The preview's page is left alone while there are no pages.
void TfoDrucken::applySeiten(const DruckRegeln::Seiten &seiten)
{
    m_seiten = seiten;
    sbErsteSeite->setEnabled(seiten.zurueckAktiv);
    sbVorherigeSeite->setEnabled(seiten.zurueckAktiv);
    sbNaechsteSeite->setEnabled(seiten.vorAktiv);
    sbLetzteSeite->setEnabled(seiten.vorAktiv);
    if (seiten.anzahl > 0)
        qrPreview->setCurrentPage(seiten.seite);
    StatusPanels().value(1)->setText(
        DruckRegeln::SeitenText(seiten.seite, seiten.anzahl, m_deutsch));
}

// Cancels the engine and stops the timer before the report is deleted, since both work on it. It
// can be called repeatedly: the null checks make a second call do nothing.
void TfoDrucken::freeReport()
{
    if (m_report)
        m_report->Engine().Cancel(); // a generation still running ends here
    if (m_timer)
        m_timer->stop();
    m_report.reset();
}

// The report goes with the close, not with the object: afterwards Report() is null and
// SeitenAnzahl() is 0, while Printed() keeps its answer.
void TfoDrucken::closeEvent(QCloseEvent *event)
{
    freeReport();
    TfoAbsCustomSub::closeEvent(event);
}

// The window is a local object: when Execute returns, it is destroyed and the supervisor starts
// again. The grid is passed on as a bare pointer and must outlive this call. The time display is
// narrowed to one byte.
void printGrid(TfoAbsBasis &aufrufer, THStringGrid *grid, const TRecAuswahl &auswahl,
               int zeitdarstellung, DruckTyp druckTyp)
{
    TDruckAuftrag order;
    order.Auswahl = auswahl;
    order.Grid = grid;
    order.Zeitdarstellung = std::uint8_t(zeitdarstellung);
    order.DruckTyp = druckTyp;
    TfoDrucken drucken(aufrufer.session(), order, &aufrufer);
    drucken.LoadFormState(true);
    drucken.Execute();
}
