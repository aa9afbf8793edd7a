#include "window_test_kit.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTest>

namespace TestKit {

ModalCloser::ModalCloser(const QWidget *keep, Look look, int intervalMs)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this, keep, look = std::move(look)]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == keep)
            return;
        m_titles << modal->windowTitle();
        if (look)
            look(modal);
        modal->close();
    });
    m_timer.start(intervalMs);
}

void closeNextModalDialog(int result)
{
    QTimer::singleShot(0, qApp, [result] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(result);
    });
}

void pressKey(QWidget *window, Qt::Key key)
{
    QApplication::setActiveWindow(window);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

PaintedTexts::PaintedTexts(QWidget *label) : m_label(label)
{
    if (m_label)
        m_label->installEventFilter(this);
}

PaintedTexts::~PaintedTexts()
{
    if (m_label)
        m_label->removeEventFilter(this);
}

bool PaintedTexts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        if (auto *label = qobject_cast<QLabel *>(watched))
            m_texts << label->text();
    return false;
}

} // namespace TestKit
