/*
 * Carries an embedded view from its keys to its final save. LoadProperties only stores the two
 * keys, the first show event translates the view, and FinishFrame saves, calls DoneFrame and
 * releases the properties object, which is made on first request.
 */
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
    // Set before the hooks run: a descendant's destructor calls this first, and the later call
    // from the base destructor must then do nothing.
    m_finished = true;
    if (!FormularKey.isEmpty() && !BenutzerKey.isEmpty())
        SaveProperties();
    DoneFrame();
    // Released last, because SaveProperties and DoneFrame may still ask for it.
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
    StretchFirstPanel();
}

void TfoVANCustomSub::FormResize()
{
    TfoAbsCustom::FormResize();
    // A window of this kind may fix the panel's width in its constructor.
    ReleaseFirstPanelWidth();
}
