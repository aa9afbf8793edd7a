/*
 * Shows a start picture that fades in, stays and fades out, all within one blocking call.
 * ShowSplash starts the fade-in; its last step reports 100 to PicShowProgress, which waits and
 * calls RunTransition again in reverse, so both fades are over when the first call returns.
 */
#include "fo_SplashScreen.h"

#include "tu_hlib.h"
#include "up_DROVANAMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TSplashForm"));
    setWindowTitle(QStringLiteral("DRO|VANA"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xEF, 0xF7, 0xFF));
    setPalette(p);
    PicShow = new QLabel(this);
    PicShow->setObjectName(QStringLiteral("PicShow"));
    PicShow->setAlignment(Qt::AlignCenter);
    PicShow->setScaledContents(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PicShow);
    resize(480, 320);
}

void TSplashForm::CaptureBackground()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect r = screen->geometry();
    // On a 1920 x 1080 screen starting at 0,0 the 480 x 320 window lands at 720,380.
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    const QPixmap hinten = screen->grabWindow(0, x(), y(), width(), height());
    if (hinten.isNull())
        return;
    QPalette p = palette();
    p.setBrush(QPalette::Window, hinten);
    setPalette(p);
}

void TSplashForm::RunTransition(int style, bool reverse)
{
    Style = style;
    // The effect is a fade whose speed follows the style number; every style 1 … 150 works.
    const int schritte = 10 + style % 20;
    // Style 52 gives 22 steps, so 23 passes of 30 ms, about 0.7 seconds.
    for (int i = 0; i <= schritte; ++i) {
        const double anteil = double(i) / schritte;
        setWindowOpacity(reverse ? 1.0 - anteil : anteil);
        QApplication::processEvents();
        QThread::msleep(30);
        if (!reverse)
            PicShowProgress(int(anteil * 100));
    }
}

void TSplashForm::PicShowProgress(int progress)
{
    if (progress < 100 || Reversed)
        return;
    // Stays set, so the fade-out starts only once per window.
    Reversed = true;
    QThread::msleep(2000);
    RunTransition(QRandomGenerator::global()->bounded(1, 151), true);
}

void TSplashForm::SetPicture(const QPixmap &bild)
{
    // The 4 pixels are the layout's margins of 2 on each side.
    PicShow->setPixmap(
        bild.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

TSplashForm *ShowSplash(QWidget *parent)
{
    auto *splash = new TSplashForm(parent);
    if (GetShowIntro()) {
        const QPixmap bild(GetResDir() + QStringLiteral("drovana4.jpg"));
        if (!bild.isNull())
            splash->SetPicture(bild);
        // Must precede show(), or the grabbed background could contain the splash itself.
        splash->CaptureBackground();
        splash->show();
        splash->repaint();
        // The upper bound is exclusive, so the style is 1 to 150.
        splash->RunTransition(QRandomGenerator::global()->bounded(1, 151), false);
        QThread::msleep(500);
    }
    // Without WA_DeleteOnClose closing only hides the window, so the returned pointer stays valid.
    splash->close();
    return splash;
}
