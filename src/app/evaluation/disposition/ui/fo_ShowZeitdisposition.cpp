/*
 * Hosts the display frame in a scroll area and hands it the disposition on each Execute(). The
 * caller sets Disposition first and keeps it alive while the window shows it.
 */
#include "fo_ShowZeitdisposition.h"

#include "fr_ShowZeitdisposition.h"
#include "tu_hcomplib_text.h"

#include <QScrollArea>
#include <QVBoxLayout>

TfoShowZeitDisposition::TfoShowZeitDisposition(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Anzeige Lenk- und Ruhezeitprognose")) +
                   QStringLiteral(" [04200]"));
    auto *layout = new QVBoxLayout(paDaten);
    layout->setContentsMargins(0, 0, 0, 0);
    sbDaten = new QScrollArea(paDaten);
    sbDaten->setObjectName(QStringLiteral("sbDaten"));
    sbDaten->setWidgetResizable(true);
    layout->addWidget(sbDaten);
}

TfoShowZeitDisposition::~TfoShowZeitDisposition() = default;

TfrShowZeitdisposition *TfoShowZeitDisposition::GetFrame()
{
    // Later calls return the same frame, so settings made on it before Execute() are kept.
    if (!m_frame) {
        m_frame = new TfrShowZeitdisposition();
        sbDaten->setWidget(m_frame); // the scroll box owns it from here
    }
    return m_frame;
}

int TfoShowZeitDisposition::Execute(bool modal)
{
    m_modal = modal;
    if (!Disposition)
        return -1;
    // The frame is filled before the window appears, because exec() returns only after the dialog
    // has closed.
    GetFrame()->Disposition = Disposition;
    GetFrame()->ZeigeDisposition();
    if (modal)
        return exec();
    show();
    return 0;
}
