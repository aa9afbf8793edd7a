#pragma once

// The splitter bar that resizes the neighbouring control.

#include <QWidget>

#include <functional>

/** The side a splitter bar and its neighbour lie on. */
enum TSplitterAlign : int {
    alLeft = 0,
    alRight = 1,
    alTop = 2,
    alBottom = 3,
};

/** How the bar shows the new size while it is dragged. */
enum TResizeStyle : int {
    rsNone = 0,
    rsLine = 1,
    rsUpdate = 2,
    rsPattern = 3,
};

/** May refuse or change the new size of the neighbour. */
using TSplitterCanResizeEvent = std::function<void(int &newSize, bool &accept)>;

/**
 * A bar that, dragged with the mouse, resizes the control beside it on its aligned side; below
 * MinSize the neighbour collapses to 0; Esc ends the drag.
 */
class THSplitter final : public QWidget
{
    Q_OBJECT
public:
    explicit THSplitter(QWidget *parent = nullptr);

    TSplitterAlign Align() const { return m_align; }
    void SetAlign(TSplitterAlign value);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }
    TResizeStyle ResizeStyle() const { return m_style; }
    void SetResizeStyle(TResizeStyle value) { m_style = value; }
    bool Beveled() const { return m_beveled; }
    void SetBeveled(bool value) { m_beveled = value; }
    TSplitterCanResizeEvent OnCanResize;
    /** The control being resized (found at the press). */
    QWidget *Neighbour() const { return m_control; }
    bool Dragging() const { return m_control != nullptr; }

Q_SIGNALS:
    void Moved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool Horizontal() const { return m_align == alTop || m_align == alBottom; }
    QWidget *FindNeighbour() const;
    int SizeOf(const QWidget *w) const;
    void Apply(int size);
    void EndDrag();
    TSplitterAlign m_align = alLeft;
    int m_minSize = 30;
    TResizeStyle m_style = rsPattern;
    bool m_beveled = false;
    QWidget *m_control = nullptr;
    QPoint m_start;
    int m_startSize = 0;
    int m_maxSize = 0;
    int m_newSize = 0;
    int m_lastSize = -1;
};
