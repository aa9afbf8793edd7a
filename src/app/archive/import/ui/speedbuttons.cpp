#include "speedbuttons.h"

#include "tu_hcomplib_text.h"

#include <QHBoxLayout>
#include <QPushButton>

SpeedButtons::SpeedButtons(QWidget *panel)
    : m_panel(panel), m_leiste(qobject_cast<QBoxLayout *>(panel->layout()))
{
    if (!m_leiste)
        m_leiste = new QHBoxLayout(panel);
}

QPushButton *SpeedButtons::Add(const char *name, const char *text)
{
    auto *b = new QPushButton(TranslateText(text), m_panel);
    b->setObjectName(QString::fromLatin1(name));
    m_leiste->insertWidget(m_stelle++, b);
    return b;
}
