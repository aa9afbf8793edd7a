#include "fo_WochenprotokollFahrer.h"

#include "C1050C.h"
#include "c1030c.h"
#include "protocol_window_steps.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

TfoWochenprotokollFahrer::TfoWochenprotokollFahrer(const WindowSession &session, QWidget *parent)
    : DriverProtocolWindow(session, false, parent),
      m_woche(std::make_unique<DriverWeekProtocol>(Protokoll()))
{
    setObjectName(QStringLiteral("foWochenprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Wochenprotokoll Fahrer [04043]"));
    setMinimumSize(670, 612);
    auto *g = new QGridLayout();
    m_extra->addLayout(g);
    g->addWidget(new QLabel(TranslateText("Optionen"), rsAuswahl), 0, 0);
    cbOptionen = new QCheckBox(TranslateText("Neue Seite bei Fahrerwechsel"), rsAuswahl);
    cbOptionen->setObjectName(QStringLiteral("cbOptionen"));
    g->addWidget(cbOptionen, 0, 1, 1, 4);
    auto *laWochenstunden = new QLabel(TranslateText("Wochenstunden"), rsAuswahl);
    laWochenstunden->setObjectName(QStringLiteral("laWochenstunden"));
    g->addWidget(laWochenstunden, 1, 0);
    g->addWidget(new QLabel(TranslateText("min."), rsAuswahl), 1, 1);
    edWochenstundenMin = new TZeitDauerEdit(rsAuswahl);
    edWochenstundenMin->setObjectName(QStringLiteral("edWochenstundenMin"));
    g->addWidget(edWochenstundenMin, 1, 2);
    g->addWidget(new QLabel(TranslateText("max."), rsAuswahl), 1, 3);
    edWochenstundenMax = new TZeitDauerEdit(rsAuswahl);
    edWochenstundenMax->setObjectName(QStringLiteral("edWochenstundenMax"));
    g->addWidget(edWochenstundenMax, 1, 4);
    for (TZeitDauerEdit *e : {edWochenstundenMin, edWochenstundenMax}) {
        e->SetMinValue(0);
        e->SetMaxValue(99999999);
        e->SetFuehrendeNull(true);
        e->SetValue(2760);
        e->setProperty("SaveProperty", true);
    }
    cbOptionen->setProperty("SaveProperty", true);
}

TfoWochenprotokollFahrer::~TfoWochenprotokollFahrer()
{
    // The grid only points at the day values; drop the pointers before the values go.
    Grid()->DeleteRowsFrom(0);
}

void TfoWochenprotokollFahrer::FormShow()
{
    DriverProtocolWindow::FormShow();
    // The selection page needs more than the designed minimum: the window never gets smaller.
    setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    if (edWochenstundenMin->Value() == 0) {
        edWochenstundenMin->SetValue(2760);
        edWochenstundenMax->SetValue(2760);
    }
}

bool TfoWochenprotokollFahrer::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this,
                               DriverWeekProtocol::CheckPlausibilitaet(Auswahl(), Verbindung()));
}

void TfoWochenprotokollFahrer::completeSelection(DriverProtocolSelection &auswahl) const
{
    auswahl.NeueSeite = cbOptionen->isChecked();
}

WeekProtocolOptions TfoWochenprotokollFahrer::Optionen() const
{
    WeekProtocolOptions o;
    o.WochenstundenMin = int(edWochenstundenMin->Value());
    o.WochenstundenMax = int(edWochenstundenMax->Value());
    o.NeueSeite = cbOptionen->isChecked();
    return o;
}

TRecAuswahl TfoWochenprotokollFahrer::DruckAuswahl() const
{
    return m_woche->GetAuswahl(Optionen());
}

bool TfoWochenprotokollFahrer::ExportErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(120, 80);
    return RecBenutzer.Stufe >= 5000;
}

void TfoWochenprotokollFahrer::buildGridHeader()
{
    DriverWeekProtocol::buildGridHeader(*Grid());
}

void TfoWochenprotokollFahrer::VorDemLesen()
{
    m_woche->readOtherTimesFrom(Verbindung(), Mandant ? Mandant->Rec.Mandant : 1);
}

void TfoWochenprotokollFahrer::buildRows()
{
    m_woche->buildRows(Grid());
}

int TfoWochenprotokollFahrer::ZeilenAnzahl() const
{
    return m_woche->Zeilen();
}

const std::vector<DriverDayProtocol::JumpEntry> &TfoWochenprotokollFahrer::SprungEintraege() const
{
    return m_woche->Sprungliste();
}

void showDriverWeekProtocol(const TfoAbsBasis &aufrufer)
{
    TfoWochenprotokollFahrer fenster(aufrufer.session());
    fenster.LoadFormState(true);
    fenster.Execute();
}
