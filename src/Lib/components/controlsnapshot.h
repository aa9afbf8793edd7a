#pragma once

// Records the layout of a panel's controls and scales it with the panel.

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

/** One recorded control: name, rectangle and (labels) font size. */
struct TCompData
{
    QString Name;
    QRect Bounds;
    double FontSize = 0;
    bool IsLabel = false;
};
using TCompDataArray = std::vector<TCompData>;

/**
 * The layout of a panel's controls as recorded at creation, scaled with the panel by the
 * smaller of the width and height ratios, optionally centred.
 */
class TControlSnapshot
{
public:
    /** Records the controls of the panel (and of panels in it) at once, with factor 1.0. */
    TControlSnapshot(QWidget *owner, QWidget *panel);

    /** Scales to the panel's size; with skip nothing happens when the factor is unchanged. */
    void Rescale(bool skip);
    void SetCentred(bool centred) { m_centred = centred; }
    void ApplyScale(bool skip, double factor);
    double Factor() const { return m_factor; }
    const TCompDataArray &Records() const { return m_records; }

private:
    void Capture(QWidget *parent);
    QWidget *m_owner;
    QWidget *m_panel;
    TCompDataArray m_records;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.0;
    bool m_centred = false;
};
