#include "fr_AbsBasis.h"

#include "propertiesdatei.h"
#include "uplang_forms.h"

#include <QLabel>
#include <QStatusBar>

TfrAbsBasis::TfrAbsBasis(QWidget *owner) : QFrame(owner)
{
    FormularKey.clear();
    BenutzerKey.clear();
}

TfrAbsBasis::~TfrAbsBasis()
{
    FinishFrame();
}

void TfrAbsBasis::FinishFrame()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!FormularKey.isEmpty() && !BenutzerKey.isEmpty())
        SaveProperties();
    DoneFrame();
    m_properties.reset();
}

void TfrAbsBasis::showEvent(QShowEvent *event)
{
    if (!m_translated) {
        m_translated = true;
        TranslateFrame(this);
    }
    QFrame::showEvent(event);
}

TObjPropertiesDatei *TfrAbsBasis::GetPropertiesDatei()
{
    if (!m_properties)
        m_properties = std::make_unique<TObjPropertiesDatei>();
    return m_properties.get();
}

void TfrAbsBasis::LoadProperties(const QString &Formular, const QString &Benutzer)
{
    FormularKey = Formular;
    BenutzerKey = Benutzer;
}

// ---------------------------------------------------------------------------------------------

TfoVANCustomSub::TfoVANCustomSub(QWidget *parent) : TfoAbsCustom(parent)
{
    bbClose->setToolTip(QStringLiteral("Formular schließen"));
}

void TfoVANCustomSub::FormResize()
{
    TfoAbsCustom::FormResize();
    const QList<QLabel *> panels = StatusPanels();
    int others = 0;
    for (int i = 1; i < panels.size(); ++i)
        others += panels[i]->width();
    if (!panels.isEmpty())
        panels[0]->setFixedWidth(std::max(width() - others, 0));
}
