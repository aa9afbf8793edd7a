#include "window_hardcopy.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool PrintWindowHardcopy(QWidget &fenster, QPagedPaintDevice &device)
{
    // The picture of the window as it is shown, at screen resolution.
    const QPixmap bild = fenster.grab();
    if (bild.isNull())
        return false;
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Fit to page: as large as the page allows, proportions kept.
    const QRect seite = painter.viewport();
    const QSize passend = bild.size().scaled(seite.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(seite.topLeft(), passend), bild);
    return painter.end();
}
