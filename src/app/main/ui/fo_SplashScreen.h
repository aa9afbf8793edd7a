#pragma once

// The splash window shown while the main program loads: the picture "drovana4.jpg" of the
// resource folder comes in with a transition effect, stays two seconds and goes out again.

#include <QWidget>

class QLabel;
class QPixmap;

/** Borderless splash window "DRO|VANA", always on top, centred on the screen. */
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *parent = nullptr);

    /** Centres the window and takes the screen under it as the background. */
    void CaptureBackground();
    /** Runs the transition with a style 1 … 150 (in, or out when reversed); blocks. */
    void RunTransition(int style, bool reverse);
    /** The progress handler: at 100 the picture stays two seconds, then goes out. */
    void PicShowProgress(int progress);
    /** Shows the picture, scaled to fit inside the window's frame. */
    void SetPicture(const QPixmap &bild);

    bool Reversed = false;
    int Style = 52;

private:
    QLabel *PicShow = nullptr;
};

/**
 * Creates the splash window and, when the intro is switched on, shows the transition; closes
 * (hides) it and returns it still allocated.
 */
TSplashForm *ShowSplash(QWidget *parent = nullptr);
