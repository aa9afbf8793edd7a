#include "fo_Input_String.h"

#include "tu_hcomplib_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfoInput_String::TfoInput_String(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TfoInput_String"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    laBeschreibung =
        new QLabel(TranslateText(QStringLiteral("Bitte geben Sie einen Text ein: ")), this);
    laBeschreibung->setObjectName(QStringLiteral("laBeschreibung"));
    l->addWidget(laBeschreibung);
    edText = new QLineEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    edText->setMinimumWidth(320);
    l->addWidget(edText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bbOK"));
    ok->setDefault(true);
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(edText, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void TfoInput_String::SetDescription(const QString &text)
{
    laBeschreibung->setText(text);
}

void TfoInput_String::SetText(const QString &text)
{
    edText->setText(text);
    edText->selectAll();
}

QString TfoInput_String::GetText() const
{
    return edText->text();
}

void TfoInput_String::reject()
{
    edText->clear();
    QDialog::reject();
}

void TfoInput_String::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    accept();
}
