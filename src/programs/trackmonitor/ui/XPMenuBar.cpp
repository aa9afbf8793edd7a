#include "XPMenuBar.h"

#include "tm_symbols.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

#include <algorithm>

tXPMenuBar::tXPMenuBar(QMenu *menu)
    : QObject(menu), m_menu(menu),
      m_image(TrackingSymbols::SideBarImage(QStringLiteral("POPUPICON_COLOR"))),
      m_font(QStringLiteral("Tahoma"), 14, QFont::Bold, true)
{
    setObjectName(QStringLiteral("tXPMenuBar"));
    menu->installEventFilter(this);
    UpdateMargins();
}

void tXPMenuBar::SetImage(const QPixmap &image)
{
    m_image = image;
    UpdateMargins();
}

void tXPMenuBar::SetFontSize(int points)
{
    m_font.setPointSize(std::max(1, points));
}

void tXPMenuBar::SetText(const QString &text)
{
    m_text = text;
    m_menu->update();
}

int tXPMenuBar::BarWidth() const
{
    return std::max(20, m_image.width() + 2 * Margin) + Gap;
}

void tXPMenuBar::UpdateMargins()
{
    // The items are laid out to the right of the bar.
    const QMargins m = m_menu->contentsMargins();
    m_menu->setContentsMargins(BarWidth(), m.top(), m.right(), m.bottom());
    m_menu->update();
}

QFont tXPMenuBar::FittedFont(int height) const
{
    QFont f = m_font;
    const int room = height - m_image.height() - 2 * Margin;
    while (f.pointSize() > 1 && QFontMetrics(f).horizontalAdvance(m_text) > room)
        f.setPointSize(f.pointSize() - 1);
    return f;
}

QImage tXPMenuBar::PaintBar(int height, const QColor &menuColour) const
{
    const int bar = BarWidth() - Gap;
    QImage img(BarWidth(), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    img.fill(menuColour);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, StartColor);
    g.setColorAt(1, EndColor);
    p.fillRect(QRect(0, 0, bar, img.height()), g);
    const int imageTop = img.height() - m_image.height() - Margin;
    if (!m_image.isNull())
        p.drawPixmap((bar - m_image.width()) / 2, imageTop, m_image);
    if (!m_text.isEmpty()) {
        const QFont f = FittedFont(img.height());
        p.setFont(f);
        p.setPen(Qt::white);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Turned by 90 degrees to read upwards, starting above the image.
        p.translate(0, imageTop - Margin);
        p.rotate(-90);
        p.drawText(QRect(0, 0, imageTop - Margin, bar), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
    p.end();
    return img;
}

bool tXPMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_menu || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    // The menu paints its items first, then the bar goes over its left edge.
    static_cast<QObject *>(m_menu)->event(event);
    QPainter p(m_menu);
    p.drawImage(0, 0, PaintBar(m_menu->height(), m_menu->palette().color(QPalette::Window)));
    return true;
}
