/*
 * Shows the progress of database work in a small window that the working code drives by direct
 * calls. The setters change the bar or a label and end in Refresh, which paints at once and runs
 * waiting events, so the window stays alive while the caller is busy. SetMax belongs before
 * SetPosition, which clamps to the range and shows the maximum in its step count.
 */
#include "fo_DatenbankProgress.h"

#include "elidedlabel.h"
#include "tu_hcomplib.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfoDatenbankProgress::TfoDatenbankProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("foDatenbankProgress"));
    setWindowTitle(QStringLiteral("DRO|VANA"));
    auto *layout = new QVBoxLayout(this);
    // The panel of the texts: the main text, the step count and a right-hand edge, all aqua.
    paProgressTextU = new QFrame(this);
    paProgressTextU->setObjectName(QStringLiteral("paProgressTextU"));
    paProgressTextU->setFrameShape(QFrame::Panel);
    paProgressTextU->setFrameShadow(QFrame::Raised);
    layout->addWidget(paProgressTextU);
    auto *texts = new QHBoxLayout(paProgressTextU);
    texts->setContentsMargins(1, 1, 1, 1);
    texts->setSpacing(0);
    // The texts change with every step: they never move the window's edges.
    paProgressText = new ElidedLabel(paProgressTextU);
    paProgressText->setText(
        TranslateText(QStringLiteral("Datenbank wird komprimiert. Bitte warten...")));
    paProgressText->setObjectName(QStringLiteral("paProgressText"));
    texts->addWidget(paProgressText, 1);
    paProgressSubText = new ElidedLabel(paProgressTextU);
    paProgressSubText->setObjectName(QStringLiteral("paProgressSubText"));
    paProgressSubText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    texts->addWidget(paProgressSubText);
    auto *paProgressTextRR = new QLabel(paProgressTextU);
    paProgressTextRR->setObjectName(QStringLiteral("paProgressTextRR"));
    paProgressTextRR->setFixedWidth(8);
    texts->addWidget(paProgressTextRR);
    // A label paints its own Window colour only with autofill on; without it the aqua would not
    // show.
    for (QLabel *panel : {paProgressText, paProgressSubText, paProgressTextRR}) {
        panel->setAutoFillBackground(true);
        QPalette aqua = panel->palette();
        aqua.setColor(QPalette::Window, QColor(0, 255, 255));
        panel->setPalette(aqua);
    }
    pbFortschritt = new QProgressBar(this);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    pbFortschritt->setAlignment(Qt::AlignCenter);
    layout->addWidget(pbFortschritt);
    resize(420, 90);
}

// Waiting events run inside this call, so other slots and timers can run before a setter returns
// to the working code.
void TfoDatenbankProgress::Refresh()
{
    repaint();
    QCoreApplication::processEvents();
}

void TfoDatenbankProgress::ShowProgress()
{
    show();
    Refresh();
}

void TfoDatenbankProgress::SetMax(int maximum)
{
    // A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy bar.
    pbFortschritt->setRange(0, qMax(0, maximum));
    Refresh();
}

void TfoDatenbankProgress::SetPosition(int position)
{
    // QProgressBar ignores values outside its range, hence the clamping: 15 with a maximum of 12
    // sets 12.
    pbFortschritt->setValue(qBound(pbFortschritt->minimum(), position, pbFortschritt->maximum()));
    raise();
    // Position 0 leaves the sub text alone. Numbers are padded to two places: 3 of 12 gives "(  3
    // / 12 )".
    if (position > 0)
        paProgressSubText->setText(
            QStringLiteral("( %1 / %2 )").arg(position, 2).arg(pbFortschritt->maximum(), 2));
    Refresh();
}

void TfoDatenbankProgress::SetText(const QString &text)
{
    paProgressText->setText(text);
    Refresh();
}

void TfoDatenbankProgress::SetSubText(const QString &text)
{
    paProgressSubText->setText(text);
    Refresh();
}

int TfoDatenbankProgress::Position() const
{
    return pbFortschritt->value();
}
int TfoDatenbankProgress::Maximum() const
{
    return pbFortschritt->maximum();
}
QString TfoDatenbankProgress::Text() const
{
    return paProgressText->text();
}
QString TfoDatenbankProgress::SubText() const
{
    return paProgressSubText->text();
}
