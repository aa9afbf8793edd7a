/*
 * Computes the bar's edges as a small state machine. Phases 0 to 3 form the cycle without a
 * segment, 4 and 5 the one with it; the constructor picks the cycle and Step never crosses over.
 */
#include "ThreadProgressBar_steps.h"

#include <algorithm>

AnimationSteps::AnimationSteps(int width, int Schritte, int SegmentProzent)
    : m_width(std::max(width, 0))
{
    const int percent = std::clamp(SegmentProzent, 0, 100);
    // Width 200 with 20 steps gives 10 pixels; a count of 0 or less takes the full width. The
    // minimum of 1 keeps the bar moving when the division gives 0.
    m_step = std::max(Schritte > 0 ? m_width / Schritte : m_width, 1);
    if (percent > 0) {
        m_segment = m_width * percent / 100;
        m_phase = 5;
        // Starting in phase 5 left of the edge makes the first step turn at once: with segment 50
        // and step 10 the edges become 0 and 39.
        m_left = -1;
    } else {
        m_segment = 0;
        m_phase = 0;
        m_left = 0;
    }
}

void AnimationSteps::Step()
{
    switch (m_phase) {
    case 0:
        m_right += m_step;
        if (m_right >= m_width) {
            m_right = m_width;
            m_phase = 1;
        }
        break;
    case 1:
        m_left += m_step;
        if (m_left >= m_right) {
            m_left = m_right;
            m_phase = 2;
        }
        break;
    case 2:
        m_left -= m_step;
        if (m_left <= 0) {
            m_left = 0;
            m_phase = 3;
        }
        break;
    case 3:
        m_right -= m_step;
        if (m_right <= 0) {
            m_right = 0;
            m_phase = 0;
        }
        break;
    case 4:
        m_right += m_step;
        // Left may drop below 0 just after the turn, from right 39 to 49 with left -1, so drawing
        // has to clip it.
        m_left = m_right - m_segment;
        if (m_right >= m_width) {
            m_right = m_width;
            m_phase = 5;
        }
        break;
    case 5:
    default:
        m_left -= m_step;
        m_right = m_left + m_segment;
        if (m_left <= 0) {
            m_left = 0;
            m_phase = 4;
        }
        break;
    }
}

QString SkinName(int Nummer)
{
    switch (Nummer) {
    case 1:
        return QStringLiteral("Beijing (internal)");
    case 2:
        return QStringLiteral("Office2007 Blue (internal)");
    case 3:
        return QStringLiteral("LikeOperaStyle (internal)");
    case 5:
        return QStringLiteral("Wood (internal)");
    case 6:
        return QStringLiteral("XPLuna (internal)");
    case 7:
        return QStringLiteral("XPSilver (internal)");
    default:
        return Nummer > 0 ? QStringLiteral("Vista (internal)") : QString();
    }
}
