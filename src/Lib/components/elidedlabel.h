#pragma once

// A one-line label that gives way: it asks for no width of its own, so a long text never widens
// its window, and shows what does not fit with an ellipsis.

#include <QLabel>

/**
 * A label for values that vary while a window stands (hints, counts, file lists): its minimum
 * width is 0, its preferred width that of its text; a text wider than the label is cut with
 * "…" at its end and shown whole in the tooltip.
 */
class ElidedLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
