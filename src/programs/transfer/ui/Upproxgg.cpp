#include "Upproxgg.h"

#include "transmain.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace {

constexpr int DesignWidth = 320;
constexpr int DesignHeight = 64;
constexpr int ProgressTop = 16;
constexpr int ProgressHeight = 24;
constexpr int Margin = 12;

QFrame *Frame(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

} // namespace

TfoProxGauge::TfoProxGauge(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_designHeight(DesignHeight), m_designWidth(DesignWidth), m_progressTop(ProgressTop)
{
    setObjectName(QStringLiteral("foProxGauge"));
    paDaten = Frame(this, "paDaten");
    paLabels = Frame(paDaten, "paLabels");
    paProgress = Frame(paDaten, "paProgress");
    paLeftMargin = Frame(paProgress, "paLeftMargin");
    paRightMargin = Frame(paProgress, "paRightMargin");
    gaFortschritt = new QProgressBar(paProgress);
    gaFortschritt->setObjectName(QStringLiteral("gaFortschritt"));
    gaFortschritt->setRange(0, 100);
    gaFortschritt->setValue(0);
    gaFortschritt->setTextVisible(false);
    paLeftMargin->setFixedWidth(Margin);
    paRightMargin->setFixedWidth(Margin);
    resize(m_designWidth, m_designHeight);
}

TfoProxGauge::~TfoProxGauge() = default;

void TfoProxGauge::ArrangeLines()
{
    const int h = QFontMetrics(font()).height();
    const int base = (m_progressTop - h) / 2;
    int offset = 0;
    int widest = 0;
    for (int i = 0; i < Lines.size(); ++i) {
        if (i >= m_labels.size()) {
            auto *label = new QLabel(paLabels);
            label->setObjectName(QStringLiteral("laZeile%1").arg(i));
            m_labels << label;
        }
        QLabel *label = m_labels.at(i);
        const QPoint where(paLeftMargin->width(), std::max(0, base) + offset);
        if (label->pos() != where || label->text() != Lines.at(i)) {
            label->setText(Lines.at(i));
            label->adjustSize();
            label->move(where);
            label->show();
            label->repaint();
        }
        widest =
            std::max(widest, label->width() + paLeftMargin->width() + paRightMargin->width() + 4);
        offset += h + 3;
    }
    for (int i = int(Lines.size()); i < m_labels.size(); ++i)
        m_labels.at(i)->hide();
    const QSize size(std::max(widest, m_designWidth), offset + m_designHeight);
    if (size != this->size())
        resize(size);
    // The labels stand above the bar, which moves down by the lines.
    paDaten->setGeometry(rect());
    paLabels->setGeometry(0, 0, size.width(), m_progressTop + offset);
    paProgress->setGeometry(0, m_progressTop + offset, size.width(), ProgressHeight);
    paLeftMargin->setGeometry(0, 0, Margin, ProgressHeight);
    paRightMargin->setGeometry(size.width() - Margin, 0, Margin, ProgressHeight);
    gaFortschritt->setGeometry(Margin, 0, size.width() - 2 * Margin, ProgressHeight);
}

void TfoProxGauge::ShowGauge()
{
    ArrangeLines();
    if (!isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    QCoreApplication::processEvents();
}

void TfoProxGauge::SetPosition(int value)
{
    if (gaFortschritt->value() != value)
        gaFortschritt->setValue(value);
}

void TfoProxGauge::Start()
{
    const int steps = std::max(1, Steps);
    if (Proximity) {
        const double x = 100.0 / steps;
        m_position = x;
        m_increment = x;
        gaFortschritt->setRange(0, 100);
        SetPosition(0);
    } else {
        m_counter = 0;
        gaFortschritt->setRange(0, steps);
        SetPosition(0);
    }
    ShowGauge();
}

void TfoProxGauge::Step()
{
    const int steps = std::max(1, Steps);
    if (Proximity) {
        SetPosition(int(m_position));
        m_increment -= m_increment / steps;
        m_position += m_increment;
    } else if (m_counter < steps) {
        ++m_counter;
        SetPosition(m_counter);
    }
    ShowGauge();
}

void TfoProxGauge::Finish()
{
    ArrangeLines();
    show();
    QCoreApplication::processEvents();
    if (AnimateFinish) {
        while (gaFortschritt->value() < gaFortschritt->maximum()) {
            gaFortschritt->setValue(gaFortschritt->value() + 1);
            gaFortschritt->repaint();
            QThread::msleep(10);
        }
    } else {
        gaFortschritt->setValue(gaFortschritt->maximum());
    }
    hide();
}

TRouterCountdown RouterCountdownFenster(TfoProxGauge &gauge)
{
    TRouterCountdown c;
    c.beginn = [&gauge](int sekunden) {
        gauge.setWindowTitle(QString());
        gauge.Proximity = false;
        gauge.Steps = std::max(1, sekunden);
        gauge.Lines = {RouterCountdownText(sekunden), QString()};
        gauge.Start();
    };
    c.schritt = [&gauge](int rest) {
        if (!gauge.Lines.isEmpty())
            gauge.Lines[0] = RouterCountdownText(rest);
        gauge.Step();
    };
    c.ende = [&gauge] { gauge.Finish(); };
    return c;
}
