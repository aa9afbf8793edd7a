#include "controlsnapshot.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

TControlSnapshot::TControlSnapshot(QWidget *owner, QWidget *panel)
    : m_owner(owner), m_panel(panel), m_width(panel->width()), m_height(panel->height())
{
    Capture(panel);
}

void TControlSnapshot::Capture(QWidget *parent)
{
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty())
            continue;
        TCompData data;
        data.Name = child->objectName();
        data.Bounds = child->geometry();
        if (const auto *label = qobject_cast<QLabel *>(child)) {
            data.IsLabel = true;
            data.FontSize = label->font().pointSizeF();
        }
        m_records.push_back(data);
        if (qobject_cast<QLabel *>(child) == nullptr && !child->children().isEmpty() &&
            child->inherits("QFrame"))
            Capture(child); // panels in the panel
    }
}

void TControlSnapshot::Rescale(bool skip)
{
    if (m_width <= 0 || m_height <= 0)
        return;
    const double factor =
        std::min(double(m_panel->height()) / m_height, double(m_panel->width()) / m_width);
    ApplyScale(skip, factor);
}

void TControlSnapshot::ApplyScale(bool skip, double factor)
{
    if (skip && factor == m_factor)
        return;
    int x = 0;
    int y = 0;
    if (m_centred) {
        x = int((m_panel->width() - factor * m_width) / 2);
        y = int((m_panel->height() - factor * m_height) / 2);
    }
    // Halves round to the even neighbour.
    const auto scaled = [factor](int v) { return int(std::nearbyint(v * factor)); };
    for (const TCompData &data : m_records) {
        auto *control = m_owner->findChild<QWidget *>(data.Name);
        if (!control)
            continue;
        const QRect &b = data.Bounds;
        const bool direct = control->parentWidget() == m_panel;
        control->setGeometry(scaled(b.left()) + (direct ? x : 0),
                             scaled(b.top()) + (direct ? y : 0), scaled(b.width()),
                             scaled(b.height()));
        if (data.IsLabel && data.FontSize > 0) {
            QFont font = control->font();
            font.setPointSizeF(std::max(1.0, std::nearbyint(data.FontSize * factor)));
            control->setFont(font);
        }
    }
    m_factor = factor;
}
