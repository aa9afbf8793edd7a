#include "window_test_kit.h"

#include <QDialog>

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

} // namespace TestKit
