// What the evaluation window draws over the disc: the cached overlay (centre, keyhole, rings,
// plot area, label window, activity band, selection), the disc outline of the search, the
// pointer layer, the speed scale and the status text; and the printing of the disc and of the
// whole window.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discdistance.h"
#include "discview.h"
#include "overlay_logic.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

// Measured in picture pixels, so it is multiplied by the view's scale wherever it is drawn; at
// scale 0.5 the outline is 726 view pixels wide.
constexpr double OutlineDiameter = 1452.0;
const QColor Red(255, 0, 0);

double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

/** A point at `radius` from `centre` in the clockwise screen direction `angle` (radians). */
QPointF Along(QPointF centre, double angle, double radius)
{
    return {centre.x() + std::cos(angle) * radius, centre.y() + std::sin(angle) * radius};
}

void Circle(QPainter &painter, QPointF centre, double diameter)
{
    painter.drawEllipse(centre, diameter / 2.0, diameter / 2.0);
}

DiscEval::ActivityColours ColoursOf(const TRecCalibrateInfo &info)
{
    return {DiscEval::ColourFromRecord(info.ColourLZ), DiscEval::ColourFromRecord(info.ColourBZ),
            DiscEval::ColourFromRecord(info.ColourSO), DiscEval::ColourFromRecord(info.ColourPA)};
}

} // namespace

// Walks the ring sector in picture coordinates, ray by ray, and maps each point to the target with
// `scale` and `origin`. It writes pixels directly, so no QPainter may be active on `target` during
// the call.
void TfrmEvaluateMain::DrawSelection(QImage &target, const DiscEval::Selection &selection,
                                     QPointF origin, double scale)
{
    // Steps per degree. They grow with the zoom so that neighbouring rays stay close together: 10
    // at scale 1, 20 at scale 2, and at least 1 when zoomed far out.
    const int m = std::max(1, static_cast<int>(std::lround(10.0 * scale)));
    const double begin = DiscEval::AngleFromTime(selection.From()) * 180.0 / M_PI;
    const double end = DiscEval::AngleFromTime(selection.To()) * 180.0 / M_PI;
    const long from = std::lround(m * begin);
    long to = std::lround(m * end);
    // A selection whose end angle lies before its start runs through the zero angle. With m = 10,
    // 350 to 10 degrees gives 3500 and 100; adding 3600 makes the loop run from 3500 to 3700
    // instead of not at all.
    if (to < from)
        to += 360L * m;
    const QRgb tint = qRgb(30, 120, 30);
    const double inner = m_holeDiameter / 2.0 + 170.0;
    const QRect bounds = target.rect();
    for (long k = from; k <= to; ++k) {
        const double angle = Radians(static_cast<double>(k) / m);
        for (int j = 0; j <= 200; ++j) {
            const QPointF picturePoint = Along(m_currentCentre, angle, inner + j);
            // The ray runs outward, so once it has left the picture it cannot come back in and the
            // remaining radii are skipped.
            if (!m_partImage.rect().contains(picturePoint.toPoint()))
                break;
            const QPoint p = (picturePoint * scale + origin).toPoint();
            // Unlike the picture's edge, the edge of the target does not end the ray: when zoomed
            // in, the inner points can lie outside the view and later ones inside it.
            if (!bounds.contains(p))
                continue;
            const QRgb old = target.pixel(p);
            // The weights add up to 255, so a channel stays in range: an old red of 200 becomes
            // (200 * 225 + 30 * 30) / 255 = 180. The alpha is raised to at least 30, or the tint
            // would not show on the transparent layer.
            const auto mix = [](int a, int b) { return (a * 225 + b * 30) / 255; };
            target.setPixel(p, qRgba(mix(qRed(old), qRed(tint)), mix(qGreen(old), qGreen(tint)),
                                     mix(qBlue(old), qBlue(tint)), std::max(qAlpha(old), 30)));
        }
    }
}

// The finished layer is kept and reused until m_overlayDirty is set or the viewport changes size.
// Code that changes something drawn here must set that flag, for instance through Invalidate, or
// the old drawing stays on screen.
void TfrmEvaluateMain::PaintOverlay(QPainter &painter, const QSize &viewport)
{
    // Also protects the accesses further down: State, Current and m_info.Discs are read for the
    // current disc, whose number starts at 1.
    if (!ValidDisc())
        return;
    if (!m_overlayDirty && m_overlayCache.size() == viewport) {
        painter.drawImage(0, 0, m_overlayCache);
        return;
    }
    const double S = ImgView->Scale();
    const QPointF centre = CentreInView();
    const double a = DiscAngle();
    QImage layer(viewport, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const DiscEval::TRecBlattState &state = State();
    // The selection is tinted before the painter is opened, because DrawSelection changes the
    // pixels of the layer itself.
    if (state.DiscSelection.Present)
        DrawSelection(layer, state.DiscSelection, ImgView->Offset(), S);
    {
        // The painter lives only in this block. It must have finished with the layer before
        // DrawActivityBand works on it and before it is copied to the cache.
        QPainter p(&layer);
        p.setPen(Red);
        p.setBrush(Qt::NoBrush);
        const double s = m_holeDiameter * S;
        // The two flanks of the keyhole, mirrored about the disc angle. Each runs from the rim of
        // the centre hole at 70 degrees to a point at about 18.1 degrees, 24 picture pixels beyond
        // the nose distance. The sine is subtracted because y grows downwards on the screen while
        // the disc angle counts anticlockwise.
        for (const double sign : {1.0, -1.0}) {
            const double edge = a + sign * Radians(70.0);
            const double nose = a + sign * 0.3159045946;
            p.drawLine(QPointF(centre.x() + std::cos(edge) * s / 2.0,
                               centre.y() - std::sin(edge) * s / 2.0),
                       QPointF(centre.x() + std::cos(nose) * (m_noseDistance + 24.0) * S,
                               centre.y() - std::sin(nose) * (m_noseDistance + 24.0) * S));
        }
        const QPointF small(centre.x() + std::cos(a) * m_noseDistance * S,
                            centre.y() - std::sin(a) * m_noseDistance * S);
        const double r = m_smallHole * S / 2.0;
        // drawArc takes sixteenths of a degree, anticlockwise from three o'clock. At a disc angle
        // of 0 the arc starts at -70 * 16 = -1120 and spans 2240, which leaves the side facing the
        // centre open.
        p.drawArc(QRectF(small.x() - r, small.y() - r, 2 * r, 2 * r),
                  static_cast<int>(std::lround((a * 180.0 / M_PI - 70.0) * 16.0)), 140 * 16);
        Circle(p, centre, s);
        if (m_options.ShowPlotArea != 0) {
            // A higher start row moves both circles inward: row 0 gives radii of 469 and 495
            // picture pixels, row 100 gives 369 and 395. MoveEvalStartY changes this row.
            const int r0 = m_info.Discs[m_currentBlatt - 1].PlotAreaRow;
            Circle(p, centre, 2.0 * (469 - r0) * S);
            Circle(p, centre, 2.0 * (495 - r0) * S);
        }
        p.setPen(QColor(255, 32, 16));
        Circle(p, centre - QPointF(1.0, 0.0), OutlineDiameter * S);
        p.setPen(Red);
        for (int quarter = 0; quarter < 4; ++quarter) {
            // Along counts clockwise and the disc angle anticlockwise, so the angle is subtracted
            // to turn the cross with the disc.
            const double angle = Radians(90.0 * quarter) - a;
            p.drawLine(Along(centre, angle, s / 2.0),
                       Along(centre, angle, OutlineDiameter * S / 2.0));
        }
        // The label window keeps its place relative to the centre and does not turn with the disc.
        // At scale 2 it spans 270 to 490 pixels to the right and 110 to 200 below.
        p.drawRect(QRectF(centre + QPointF(135, 55) * S, centre + QPointF(245, 100) * S));
    }
    // Comes last so that the activity colours lie over the lines drawn before.
    DiscEval::DrawActivityBand(layer, Current().Rows, centre, S, a, ColoursOf(m_info));
    m_overlayCache = layer;
    m_overlayDirty = false;
    painter.drawImage(0, 0, m_overlayCache);
}

// Needs only the centre, the hole and the scale, so unlike the other disc layers it does not ask
// ValidDisc and can be drawn while no disc is selected.
void TfrmEvaluateMain::PaintDiscOutline(QPainter &painter, const QSize &)
{
    const double S = ImgView->Scale();
    const QPointF centre = CentreInView();
    painter.setPen(Red);
    Circle(painter, centre, m_holeDiameter * S);
    painter.setPen(QColor(255, 128, 0));
    Circle(painter, centre, OutlineDiameter * S);
}

// Nothing here is cached: what follows the pointer is drawn afresh at each repaint. As a side
// effect it stores the time under the pointer in m_pointerTime.
void TfrmEvaluateMain::PaintPointer(QPainter &painter, const QSize &viewport)
{
    if (!ValidDisc())
        return;
    const double S = ImgView->Scale();
    const QPointF centre = CentreInView();
    const double a = DiscAngle();
    const DiscData &disc = Current();
    const DiscEval::TRecBlattState &state = State();
    const double discDate = m_info.Discs[m_currentBlatt - 1].Date;
    m_pointerTime = DiscEval::PointerTime(m_pointer, centre, a);
    // While the user drags, the growing selection is drawn on a layer of its own. A mouse move
    // then only needs a repaint and the cached overlay is not rebuilt each time.
    if (state.DiscSelection.Selecting) {
        QImage band(viewport, QImage::Format_ARGB32_Premultiplied);
        band.fill(Qt::transparent);
        DrawSelection(band, state.DiscSelection, ImgView->Offset(), S);
        painter.drawImage(0, 0, band);
    }
    QFont font(QStringLiteral("Arial"));
    // The text grows with the zoom, 25 pixels at scale 1. The lower bound matters because QFont
    // does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(25.0 * S))));
    painter.setFont(font);
    // White text up to a background level of 200, black from 201.
    painter.setPen(state.BackgroundLevel < 201 ? Qt::white : Qt::black);
    // The pointer gives only a time of day. DayOffset is added so that the pattern is applied to a
    // value that takes account of the disc's date and sections.
    const QString text = FormatDateTimePattern(
        DiscEval::TimeDisplayPattern(m_timeFormat),
        m_pointerTime + DiscEval::DayOffset(disc.Sections, discDate, m_pointerTime));
    painter.drawText(QRectF(centre - QPointF(200, 50), QSizeF(400, 100)), Qt::AlignCenter, text);
    const double pointerAngle = std::atan2(m_pointer.y() - centre.y(), m_pointer.x() - centre.x());
    painter.setPen(QColor(220, 64, 64));
    painter.drawLine(Along(centre, pointerAngle, m_holeDiameter * S / 2.0),
                     Along(centre, pointerAngle, OutlineDiameter * S / 2.0));
    if (!disc.Sections.empty()) {
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(11);
        painter.setFont(small);
        const QColor blue(32, 64, 180);
        for (const DiscEval::Section &section : disc.Sections) {
            // Section times carry the date, so the disc's date is taken off before the conversion
            // to an angle. Subtracting the disc angle then gives the clockwise screen angle that
            // Along expects.
            const double begin = DiscEval::AngleFromTime(section.startTime - discDate) - a;
            // A section without an end follows the pointer, which shows where it would end.
            double end = section.hasEnd ? DiscEval::AngleFromTime(section.endTime - discDate) - a
                                        : pointerAngle;
            // Keeps the span positive when the section passes the zero angle: a begin of 6.0 and
            // an end of 0.5 become 6.0 and about 6.78.
            if (end < begin)
                end += 2.0 * M_PI;
            painter.setPen(blue);
            for (const double angle : {begin, end}) {
                painter.drawText(Along(centre, angle, 400.0 * S), QString::number(section.index));
                painter.drawLine(Along(centre, angle, 425.0 * S), Along(centre, angle, 450.0 * S));
            }
            // Two arcs with radii one picture pixel apart give a thicker line.
            for (const double diameter : {900.0, 902.0}) {
                const double r = diameter * S / 2.0;
                // drawArc counts anticlockwise while begin and end are clockwise, so the arc
                // starts at the negated end and runs back to the begin. A section from 0 to 90
                // degrees starts at -1440 and spans 1440.
                painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                                static_cast<int>(std::lround(-end * 180.0 / M_PI * 16.0)),
                                static_cast<int>(std::lround((end - begin) * 180.0 / M_PI * 16.0)));
            }
        }
    }
    // A value of -1 or less means that there is no marker; InsertSelection sets -1.0 to remove it.
    if (m_markerTime > -1.0) {
        const double angle = DiscEval::AngleFromTime(m_markerTime) - a;
        painter.setPen(QColor(200, 150, 15));
        painter.drawLine(Along(centre, angle, m_holeDiameter * S / 2.0),
                         Along(centre, angle, OutlineDiameter * S / 2.0));
    }
    if (m_modes.SpeedPeakMode || !disc.Peaks.empty())
        DrawSpeedPeaks(painter, ImgView->Offset(), S, false);
}

// Serves both the view and the print. `origin` and `scale` map picture points to the target: the
// view passes its offset and zoom, the print passes (0, 0) and 1.0 because it draws straight on
// the picture.
void TfrmEvaluateMain::DrawSpeedPeaks(QPainter &painter, QPointF origin, double scale,
                                      bool forPrint)
{
    const DiscEval::TRecBlattState &state = State();
    const QColor peakColour = DiscEval::ColourFromRecord(m_options.PeakColour);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    painter.setFont(font);
    const double marker = forPrint ? 20.0 : 10.0;
    const auto label = [&](QPointF point, double speed) {
        painter.setPen(peakColour);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(point, marker / 2.0, marker / 2.0);
        // A speed equal to the limit keeps the normal colour; only one above it turns red.
        painter.setPen(speed <= m_options.SpeedLimit ? peakColour : QColor(Qt::red));
        // Rounded in two stages, first to hundredths and then to whole numbers, which matters just
        // below a half: 79.496 becomes 79.50 and is shown as 80.
        painter.drawText(point + QPointF(15, 15), QStringLiteral("%1 Km").arg(std::lround(
                                                      std::round(speed * 100.0) / 100.0)));
    };
    const std::optional<std::vector<DiscEval::SpeedPeakEntry>> entries =
        DiscEval::BuildSpeedPeakList(Current().Peaks, state.DiscType, state.SpeedScaleRadius);
    // Without a list no stored peaks are drawn, but the pending speed at the pointer is still
    // handled below.
    if (entries) {
        for (const DiscEval::SpeedPeakEntry &entry : *entries) {
            const QPointF picturePoint =
                Along(m_currentCentre, DiscEval::AngleFromTime(entry.time), entry.radius);
            label(picturePoint * scale + origin, entry.speed);
        }
    }
    // A preview of the peak that a click would add, using the same radius and PendingSpeed call as
    // ImgViewClick. m_pointerSeen holds it back until the mouse has moved over the view, as the
    // pointer position means nothing before that.
    if (m_modes.SpeedPeakMode && !forPrint && m_pointerSeen) {
        const QPointF centre = CentreInView();
        const double radius =
            std::hypot(m_pointer.x() - centre.x(), m_pointer.y() - centre.y()) / scale;
        if (const std::optional<float> speed =
                DiscEval::PendingSpeed(state.DiscType, radius, state.SpeedScaleRadius))
            label(m_pointer, *speed);
    }
}

void TfrmEvaluateMain::PaintSpeedScale(QPainter &painter, const QSize &)
{
    if (!ValidDisc())
        return;
    const DiscEval::TRecBlattState &state = State();
    const double S = ImgView->Scale();
    const QPointF centre = CentreInView();
    const double rk = state.SpeedScaleRadius;
    const int type = state.DiscType;
    // The distance between the two circles in picture pixels depends on the disc type, with 142
    // for types not named here. With type 125 and a scale radius of 400 the radii are 400 and 580.
    const double offset = type == 100 ? 230 : type == 125 ? 180 : type == 140 ? 157 : 142;
    painter.setPen(Red);
    Circle(painter, centre, 2.0 * rk * S);
    painter.setPen(Qt::blue);
    Circle(painter, centre, 2.0 * (rk + offset) * S);
}

void TfrmEvaluateMain::PaintStatusText(QPainter &painter, const QSize &viewport)
{
    if (m_statusText.isEmpty())
        return;
    QFont font = this->font();
    font.setPixelSize(std::max(20, viewport.height() / 20));
    painter.setFont(font);
    // A strip 60 pixels high, centred at four fifths of the view's height: a view 1000 pixels high
    // gets it from 770 to 830.
    const QRectF area(0, viewport.height() * 4.0 / 5.0 - 30, viewport.width(), 60);
    painter.setPen(QColor(palette().windowText().color()).lighter(250));
    // The first copy lies one pixel to the lower right, and the second is drawn over it, so the
    // order of the two matters.
    painter.drawText(area.translated(1, 1), Qt::AlignCenter, m_statusText);
    painter.setPen(palette().windowText().color());
    painter.drawText(area, Qt::AlignCenter, m_statusText);
}

// Marks the overlay as outdated first, so that the rendered image gets a newly drawn overlay and
// not the cached one.
QImage TfrmEvaluateMain::RenderView()
{
    m_overlayDirty = true;
    return ImgView->Render();
}

// Draws on a copy, so m_partImage stays free of the band and labels and can still be evaluated.
// Without a selected disc the plain picture is returned, and without a picture a null image.
QImage TfrmEvaluateMain::RenderDiscForPrint()
{
    QImage picture = m_partImage.convertToFormat(QImage::Format_ARGB32);
    if (m_currentBlatt < 1 || picture.isNull())
        return picture;
    m_printing = true;
    // Works in picture coordinates at scale 1.0, so the print does not depend on the zoom or
    // scroll position of the view.
    DiscEval::DrawActivityBand(picture, Current().Rows, m_currentCentre, 1.0, DiscAngle(),
                               ColoursOf(m_info));
    {
        // The block ends the painter before the picture is returned; an image should not be handed
        // on while a painter is still active on it.
        QPainter painter(&picture);
        DrawSpeedPeaks(painter, QPointF(0, 0), 1.0, true);
    }
    m_printing = false;
    return picture;
}

void TfrmEvaluateMain::actPrintExecute()
{
    if (m_currentBlatt < 1)
        return;
    const QImage picture = RenderDiscForPrint();
    const QString date =
        FormatDateTimePattern(GetDatumFormat(), m_info.Discs[m_currentBlatt - 1].Date);
    PrintBitmap(
        picture,
        {QStringLiteral(" "), QStringLiteral("    ") + windowTitle() + QStringLiteral("  ") + date},
        20, QStringLiteral("Arial"), 300);
}

void TfrmEvaluateMain::actHardcopyExecute()
{
    // The window is grabbed before the print dialog can open, so the dialog does not appear in the
    // picture.
    const QImage picture = grab().toImage();
    const QString path = QDir(m_workDir).filePath(QStringLiteral("hardcopy.bmp"));
    // If the file cannot be written, the user gets the error and nothing is printed.
    if (!picture.save(path, "BMP")) {
        ShowError(TranslateText("(001) Datei %s konnte nicht gefunden werden.")
                      .replace(QLatin1String("%s"), path));
        return;
    }
    PrintBitmap(picture, {QStringLiteral(" "), QStringLiteral("    ") + windowTitle()}, 20,
                QStringLiteral("Arial"), 300);
}

// Prints the lines from `y` downwards, the first in bold, and fits the picture into the room left
// below them. All positions are in the printer's own pixels, so their size on paper depends on its
// resolution.
void TfrmEvaluateMain::PrintBitmap(const QImage &picture, const QStringList &lines, int fontSize,
                                   const QString &fontName, int y)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // When m_printSetup is set it takes the place of the print dialog. Returning false cancels the
    // print, as closing the dialog without accepting does.
    if (m_printSetup) {
        if (!m_printSetup(printer))
            return;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(TranslateText("Der Drucker kann nicht verwendet werden."));
        return;
    }
    if (y == 0)
        y = 15;
    QFont font(fontName);
    font.setPointSize(fontSize);
    for (int i = 0; i < lines.size(); ++i) {
        font.setBold(i == 0);
        painter.setFont(font);
        painter.drawText(10, y, lines[i]);
        // Moves on after the last line too, so that y ends up as the picture's top edge: two lines
        // starting at 300 stand at 300 and 550, and the picture begins at 800.
        y += 250;
    }
    const QRect page = painter.viewport();
    if (!picture.isNull() && page.width() > 0) {
        const int scaledHeight = static_cast<int>(
            std::lround(static_cast<double>(page.width()) / picture.width() * picture.height()));
        // The height is kept at 1 or more because a very flat picture could round to 0, and the
        // code below divides by the scaled height.
        const QImage scaled = picture
                                  .scaled(page.width(), std::max(1, scaledHeight),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB888);
        const int room = std::max(1, page.height() - y);
        // Tries the full remaining height first and falls back to the page width if that gets too
        // wide. On a page of 4000 by 6000 with y = 800, a square picture would need 5200 by 5200,
        // so it becomes 4000 by 4000. The 10 taken off the width makes up for the left margin.
        int width = scaled.width() * room / scaled.height();
        int height = room;
        if (width >= page.width()) {
            width = page.width();
            height = scaled.height() * page.width() / scaled.width();
        }
        painter.drawImage(QRect(10, y, width - 10, height), scaled);
    }
    painter.end();
}
