#pragma once

// Where a window opens and how large: wholly on the screen's available area, frame included,
// centred on its parent's window or on the screen, with the room its content needs as far as
// the screen has it. What does not fit is shown in a scrollable content area.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

/** What is known of a window when it is about to be shown. */
struct WindowFitInput
{
    QRect area;     ///< the available area of the window's screen
    QMargins frame; ///< the window system's frame around the client area
    QSize size;     ///< the client size the window has now (its design)
    QSize need;     ///< the client size its content needs to show every value uncut
    QSize minimum;  ///< the least client size the window's own content allows
    QSize maximum{16777215, 16777215}; ///< Qt's largest widget size: no limit
    QRect parentFrame; ///< the parent window with its frame; empty: centred on the screen
    std::optional<QPoint> restored; ///< a frame position the user left it at, kept if it fits
};

/** The client size and the frame's position the window is given. */
struct WindowFit
{
    QSize size;
    QPoint position;
    /** The content needs more than the screen has: it scrolls, the window's minimum gives way. */
    bool scroll = false;
};

/**
 * The size: the design, grown to the need, not beyond the maximum nor beyond the area less the
 * frame. The position: a restored one, else the centre of the parent (or of the area); then
 * moved as little as needed to lie wholly in the area, frame included.
 */
WindowFit FitWindow(const WindowFitInput &input);

/** The frame assumed around a window whose window system has not told it yet. */
QMargins AssumedWindowFrame();
