#include "c1040c.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

THSplitter::THSplitter(QWidget *parent) : QWidget(parent)
{
    resize(3, height());
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::ClickFocus);
}

void THSplitter::SetAlign(TSplitterAlign value)
{
    m_align = value;
    setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
}

int THSplitter::SizeOf(const QWidget *w) const
{
    return Horizontal() ? w->height() : w->width();
}

QWidget *THSplitter::FindNeighbour() const
{
    if (!parentWidget())
        return nullptr;
    QPoint probe;
    switch (m_align) {
    case alLeft:
        probe = QPoint(x() - 1, y() + height() / 2);
        break;
    case alRight:
        probe = QPoint(x() + width(), y() + height() / 2);
        break;
    case alTop:
        probe = QPoint(x() + width() / 2, y() - 1);
        break;
    case alBottom:
        probe = QPoint(x() + width() / 2, y() + height());
        break;
    }
    for (QWidget *sibling : parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling == this || !sibling->isVisible())
            continue;
        QRect r = sibling->geometry();
        // A collapsed neighbour still counts one pixel wide.
        if (r.width() == 0)
            r.adjust(m_align == alLeft || m_align == alTop ? -1 : 0, 0,
                     m_align == alLeft || m_align == alTop ? 0 : 1, 0);
        if (r.height() == 0)
            r.adjust(0, m_align == alLeft || m_align == alTop ? -1 : 0, 0,
                     m_align == alLeft || m_align == alTop ? 0 : 1);
        if (r.contains(probe))
            return sibling;
    }
    return nullptr;
}

void THSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control = FindNeighbour();
    if (!m_control)
        return;
    const int extent = Horizontal() ? parentWidget()->height() : parentWidget()->width();
    m_maxSize = extent - m_minSize - SizeOf(this);
    m_start = event->globalPosition().toPoint();
    m_startSize = SizeOf(m_control);
    m_newSize = m_startSize;
    setFocus(Qt::MouseFocusReason);
}

void THSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_control || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint delta = event->globalPosition().toPoint() - m_start;
    const int split = Horizontal() ? delta.y() : delta.x();
    int size = m_align == alLeft || m_align == alTop ? m_startSize + split : m_startSize - split;
    size = std::clamp(size, std::min(m_minSize, m_maxSize), std::max(m_minSize, m_maxSize));
    // Dragged to the edge: the neighbour collapses.
    const int raw =
        m_align == alLeft || m_align == alTop ? m_startSize + split : m_startSize - split;
    if (raw <= m_minSize)
        size = 0;
    bool accept = true;
    if (OnCanResize)
        OnCanResize(size, accept);
    if (!accept)
        return;
    m_newSize = size;
    if (m_style == rsUpdate)
        Apply(size);
}

void THSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_control || event->button() != Qt::LeftButton)
        return;
    Apply(m_newSize);
    EndDrag();
}

void THSplitter::keyPressEvent(QKeyEvent *event)
{
    if (m_control && event->key() == Qt::Key_Escape) {
        EndDrag(); // nothing further is applied
        return;
    }
    QWidget::keyPressEvent(event);
}

void THSplitter::Apply(int size)
{
    if (!m_control || size == m_lastSize)
        return;
    QRect r = m_control->geometry();
    switch (m_align) {
    case alLeft:
        r.setWidth(size);
        m_control->setGeometry(r);
        move(r.x() + size, y());
        break;
    case alTop:
        r.setHeight(size);
        m_control->setGeometry(r);
        move(x(), r.y() + size);
        break;
    case alRight:
        r.setLeft(r.right() + 1 - size);
        m_control->setGeometry(r);
        move(r.x() - width(), y());
        break;
    case alBottom:
        r.setTop(r.bottom() + 1 - size);
        m_control->setGeometry(r);
        move(x(), r.y() - height());
        break;
    }
    m_lastSize = size;
    update();
    Q_EMIT Moved();
}

void THSplitter::EndDrag()
{
    m_control = nullptr;
    Q_EMIT Moved();
}

void THSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_beveled) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
