#include "fo_TagesprotokollFahrer.h"

#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfoTagesprotokollFahrer::TfoTagesprotokollFahrer(const WindowSession &session, QWidget *parent)
    : DriverProtocolWindow(session, false, parent)
{
    setObjectName(QStringLiteral("foTagesprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrerkarte [04040]"));
    setMinimumSize(670, 560);
    cbWochensumme = new QCheckBox(TranslateText("Wochensumme"), rsAuswahl);
    cbWochensumme->setObjectName(QStringLiteral("cbWochensumme"));
    cbWochensumme->setChecked(true);
    cbWochensumme->setProperty("SaveProperty", true);
    m_extra->addWidget(cbWochensumme);
}

void TfoTagesprotokollFahrer::completeSelection(DriverProtocolSelection &auswahl) const
{
    auswahl.Wochensumme = cbWochensumme->isChecked();
}

void showDriverDayProtocol(const TfoAbsBasis &aufrufer)
{
    TfoTagesprotokollFahrer fenster(aufrufer.session());
    fenster.LoadFormState(true);
    fenster.Execute();
}
