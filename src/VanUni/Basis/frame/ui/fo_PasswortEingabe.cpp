#include "fo_PasswortEingabe.h"

#include "CompInfo.h"
#include "tu_hcomplib.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TfoPasswortEingabe::TfoPasswortEingabe(TPasswortPruefung check, QWidget *owner)
    : QDialog(owner), m_check(std::move(check))
{
    setObjectName(QStringLiteral("TfoPasswortEingabe"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    const TCompileInfo build;
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Passworteingabe")) +
                   QStringLiteral(" - Rev. ") + QString::number(build.Build()));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(TranslateText(QStringLiteral("Passwort")), this);
    layout->addWidget(label);
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setMinimumWidth(220);
    label->setBuddy(edPassword);
    layout->addWidget(edPassword);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfoPasswortEingabe::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        edPassword->clear();
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfoPasswortEingabe::Pause(int millis)
{
    if (millis <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

void TfoPasswortEingabe::done(int)
{
    if (m_closing)
        return;
    m_closing = true;
    const QString typed = edPassword->text();
    int result = mrAbort;
    if (!typed.isEmpty()) {
        const QString normal = edPassword->styleSheet();
        if (m_check && m_check(typed)) {
            result = mrYes;
            edPassword->setStyleSheet(QStringLiteral("background-color: #00ff00;"));
            Pause(AcceptMillis);
        } else {
            result = mrNo;
            for (int i = 0; i < 3; ++i) {
                edPassword->setStyleSheet(QStringLiteral("background-color: #ff0000;"));
                Pause(FlashMillis);
                edPassword->setStyleSheet(normal);
                Pause(FlashMillis);
            }
        }
        edPassword->setStyleSheet(normal);
    }
    QDialog::done(result);
    m_closing = false;
}

bool ShowServicePasswort(QWidget *owner, TPasswortPruefung check)
{
    if (UnattendedMode())
        return false; // no one to type a password
    TfoPasswortEingabe dialog(std::move(check), owner);
    return dialog.exec() == mrYes;
}
