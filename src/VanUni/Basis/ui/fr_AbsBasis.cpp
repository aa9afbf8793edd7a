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

TfoVANCustomSub::TfoVANCustomSub(const WindowSession &session, QWidget *parent)
    : TfoAbsCustom(session, parent)
{
    bbClose->setToolTip(QStringLiteral("Formular schließen"));
    // Panel 0 is laid out with the stretch of the status bar: it gets what the other panels,
    // the bar's margins and its spacing leave.
    if (QLabel *first = StatusPanels().value(0)) {
        StatusBar->removeWidget(first);
        StatusBar->insertWidget(0, first, 1);
        first->show();
    }
}

void TfoVANCustomSub::FormResize()
{
    TfoAbsCustom::FormResize();
    // A width fixed from the window's width would raise the window's own minimum width by the
    // bar's margins on every resize, and the window would grow without end; so would a
    // minimum taken from a long hint text. The panel therefore claims no width of its own.
    if (QLabel *first = StatusPanels().value(0)) {
        first->setMinimumWidth(0);
        first->setMaximumWidth(QWIDGETSIZE_MAX);
        first->setSizePolicy(QSizePolicy::Ignored, first->sizePolicy().verticalPolicy());
    }
}
