/*
 * Shows the progress of converting old data formats in a small window that stays on top.
 * InstallContainerForm registers a factory that creates, centres and shows the form, and the
 * receiver of the unique_ptr then owns it. Updates and waits pump the event loop themselves, so
 * the window repaints while the work occupies the same thread.
 */
#include "upContainerForm.h"

#include "tu_hcomplib_text.h"
#include "uplang_forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

TContainerForm::TContainerForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ContainerForm"));
    setWindowTitle(TranslateText(QStringLiteral("Konvertiere alte Datenformate ...")));
    // CustomizeWindowHint drops the default title-bar controls, leaving a title without a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowStaysOnTopHint);
    auto *haupt = new QGridLayout(this);
    paDesc = new QFrame(this);
    paDesc->setObjectName(QStringLiteral("paDesc"));
    auto *dl = new QVBoxLayout(paDesc);
    lbDesc1 = new QLabel(TranslateText(QStringLiteral("Datei:")), paDesc);
    lbDesc1->setObjectName(QStringLiteral("lbDesc1"));
    lbDesc2 = new QLabel(TranslateText(QStringLiteral("Fortschritt:")), paDesc);
    lbDesc2->setObjectName(QStringLiteral("lbDesc2"));
    dl->addWidget(lbDesc1);
    dl->addWidget(lbDesc2, 0, Qt::AlignVCenter);
    paMain = new QFrame(this);
    paMain->setObjectName(QStringLiteral("paMain"));
    paMain->setFrameShape(QFrame::Panel);
    auto *ml = new QVBoxLayout(paMain);
    ml->setContentsMargins(10, 10, 10, 10);
    ml->setSpacing(10);
    lbComment = new QLabel(paMain);
    lbComment->setObjectName(QStringLiteral("lbComment"));
    lbComment->setMinimumWidth(360);
    ml->addWidget(lbComment);
    paProgress = new QFrame(paMain);
    paProgress->setObjectName(QStringLiteral("paProgress"));
    paProgress->setFrameShape(QFrame::Box);
    auto *pl = new QVBoxLayout(paProgress);
    pl->setContentsMargins(0, 0, 0, 0);
    m_balken = new QProgressBar(paProgress);
    m_balken->setRange(0, 100);
    m_balken->setStyleSheet(QStringLiteral(
        "QProgressBar { background: white; } QProgressBar::chunk { background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #c0c0ff, stop:1 #0000c0); }"));
    pl->addWidget(m_balken);
    ml->addWidget(paProgress);
    haupt->addWidget(paDesc, 0, 0);
    haupt->addWidget(paMain, 0, 1);
    TranslateForm(this);
}

TContainerForm::~TContainerForm() = default;

void TContainerForm::Aktualisieren(const QString &pfad, double position)
{
    const QFontMetrics fm(lbComment->font());
    // Cuts the middle out of a long path, so its start and the file name's end stay readable
    // within the label's width.
    lbComment->setText(fm.elidedText(pfad, Qt::ElideMiddle, lbComment->width()));
    // Rounds to the nearest whole percent: 41.4 gives 41 and 41.5 gives 42. A result outside 0 to
    // 100, such as 101 from 100.6, is ignored by the bar, which keeps its value.
    m_balken->setValue(int(position + 0.5));
    // Lets the new text and bar paint now. Other pending events run as well, so slots may be
    // called in the middle of the caller's work.
    QApplication::processEvents();
}

// Waits at least the given time while the window stays responsive; zero or a negative value
// returns at once. The short sleep keeps the loop from using a full processor core, and the wait
// can end some milliseconds late.
void TContainerForm::Warten(int millisekunden)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < millisekunden) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

int TContainerForm::Balken() const
{
    return m_balken->value();
}

QString TContainerForm::Kommentar() const
{
    // Returns the text as displayed, so a long path comes back shortened rather than in full.
    return lbComment->text();
}

void InstallContainerForm()
{
    SetContainerFortschrittFabrik([]() -> std::unique_ptr<TContainerFortschritt> {
        auto fenster = std::make_unique<TContainerForm>(QApplication::activeWindow());
        const QRect bild = fenster->screen() ? fenster->screen()->availableGeometry() : QRect();
        // The final size has to be known before centring. On an available area of 1920 x 1080 at
        // the origin the centre is (959, 539); a 500 x 120 form has its own centre at (249, 59),
        // so it moves to (710, 480). Without a valid screen area the position is left to the
        // window system.
        fenster->adjustSize();
        if (bild.isValid())
            fenster->move(bild.center() - fenster->rect().center());
        fenster->show();
        // Gives the form a chance to paint before the conversion starts.
        QApplication::processEvents();
        return fenster;
    });
}
