#include "fo_Taschenrechner.h"

#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <exception>

TFormTaschenrechner::TFormTaschenrechner(QChar decimalChar, QWidget *parent)
    : QDialog(parent), m_engine(decimalChar)
{
    setWindowTitle(TranslateText(QStringLiteral("Taschenrechner")));
    setObjectName(QStringLiteral("FormTaschenrechner"));
    m_engine.OnBeep = [] { QApplication::beep(); };
    auto *grid = new QGridLayout(this);
    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("Display"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->installEventFilter(this);
    grid->addWidget(m_display, 0, 0, 1, 5);

    const auto button = [this, grid](const QString &text, const char *hint, int row, int column,
                                     QChar key) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setMinimumSize(32, 26);
        if (hint)
            b->setToolTip(TranslateText(QString::fromUtf8(hint)));
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, row, column);
        connect(b, &QToolButton::clicked, this, [this, key] { Key(key); });
        return b;
    };
    const char *digits = "789456123";
    for (int i = 0; i < 9; ++i)
        button(QString(QLatin1Char(digits[i])), nullptr, 1 + i / 3, i % 3, QLatin1Char(digits[i]));
    button(QStringLiteral("0"), nullptr, 4, 0, QLatin1Char('0'));
    button(QString(decimalChar), nullptr, 4, 1, decimalChar);
    button(QStringLiteral("+/-"), "Plus/Minus tauschen (Tastatur: m)", 4, 2, QLatin1Char('M'));
    button(QStringLiteral("/"), "Division", 1, 3, QLatin1Char('/'));
    button(QStringLiteral("x"), "Multiplikation", 2, 3, QLatin1Char('x'));
    button(QStringLiteral("-"), "Subtraktion", 3, 3, QLatin1Char('-'));
    button(QStringLiteral("+"), "Addition", 4, 3, QLatin1Char('+'));
    button(QStringLiteral("C"), "Löschen", 1, 4, QLatin1Char('C'));
    button(QStringLiteral("←"), "Letztes Zeichen löschen", 2, 4, QChar(8));
    button(QStringLiteral("%"), "Prozent (Tastatur: % oder p)", 3, 4, QLatin1Char('%'));
    button(QStringLiteral("="), nullptr, 4, 4, QLatin1Char('='));
    m_currency =
        button(QStringLiteral("€"), "Währungsbutton (Tastatur: E oder W)", 5, 0, QLatin1Char('E'));
    m_currency->setObjectName(QStringLiteral("SpeedButtonCurrency"));
    m_take = new QPushButton(TranslateText(QStringLiteral("&Übernahme")), this);
    m_take->setToolTip(TranslateText(QStringLiteral("Beenden mit Ergebnisübernahme")));
    m_take->setDefault(true);
    auto *cancel = new QPushButton(TranslateText(QStringLiteral("Abbruch")), this);
    cancel->setToolTip(TranslateText(QStringLiteral("Abbruch ohne Ergebnisübernahme")));
    grid->addWidget(m_take, 5, 1, 1, 2);
    grid->addWidget(cancel, 5, 3, 1, 2);
    m_take->installEventFilter(this);
    cancel->installEventFilter(this);
    connect(m_take, &QPushButton::clicked, this, [this] { done(m_engine.AcceptResult()); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    Show();
}

void TFormTaschenrechner::SetDisplayValue(double value)
{
    m_engine.SetDisplayValue(value);
    Show();
}

void TFormTaschenrechner::Show()
{
    m_display->setText(m_engine.Display());
    m_display->setCursorPosition(int(m_display->text().size())); // the caret stays at the end
}

void TFormTaschenrechner::Key(QChar key)
{
    try {
        m_engine.Key(key);
    } catch (const std::exception &) {
        QApplication::beep();
    }
    Show();
}

void TFormTaschenrechner::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_display->setFocus();
}

void TFormTaschenrechner::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Key(QLatin1Char('='));
    } else if (key == Qt::Key_Backspace) {
        Key(QChar(8));
    } else if (!event->text().isEmpty()) {
        Key(event->text().at(0));
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TFormTaschenrechner::eventFilter(QObject *watched, QEvent *event)
{
    // The display and both buttons send their key presses to the calculator.
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() != Qt::Key_Escape && keyEvent->key() != Qt::Key_Tab &&
            keyEvent->key() != Qt::Key_Space) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
