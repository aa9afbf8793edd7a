#pragma once

// The movement of the indeterminate progress bar, without drawing: where the bar's left and
// right edge stand after each step.

#include <QString>

/**
 * Edges of an indeterminate progress bar of a given width. Without a segment the bar grows
 * from the left to the full width, shrinks to the right, grows back from the right and shrinks
 * to the left; with a segment (percent of the width) a block of fixed length moves back and
 * forth.
 */
class AnimationSteps
{
public:
    /** width in pixels; Schritte steps per width (the step is at least 1 pixel). */
    AnimationSteps(int width, int Schritte, int SegmentProzent);

    /** One step: moves the edges by the phase and changes the phase at the ends. */
    void Step();

    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Phase() const { return m_phase; }
    int StepWidth() const { return m_step; }
    int SegmentLength() const { return m_segment; }
    int Width() const { return m_width; }

private:
    int m_width;
    int m_step;
    int m_segment;
    int m_left;
    int m_right = 0;
    int m_phase;
};

/**
 * The name of a built-in skin by number: 1 "Beijing (internal)", 2 "Office2007 Blue
 * (internal)", 3 "LikeOperaStyle (internal)", 5 "Wood (internal)", 6 "XPLuna (internal)", 7
 * "XPSilver (internal)", 4 and every other number above 0 "Vista (internal)"; empty for 0 and
 * below (skins off).
 */
QString SkinName(int Nummer);
