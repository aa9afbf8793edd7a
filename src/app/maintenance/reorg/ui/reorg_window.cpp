#include "reorg_window.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "reorg_range_controls.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

ReorgWindow::ReorgWindow(const WindowSession &session, THvbConnection *connection,
                         bool mitFahrzeugen, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_mitFahrzeugen(mitFahrzeugen)
{
}

ReorgWindow::~ReorgWindow() = default;

void ReorgWindow::buildRun(QVBoxLayout *layout, const RunParts &run)
{
    m_input = &run.Input;
    m_abbrechen = &run.Abbrechen;
    m_runControls.Build(paDaten, layout, SpeedPanel);
    m_runControls.Connect(
        this, [this] { bbAuswahlClick(); }, [this] { bbStartClick(); },
        [this] { bbAbbrechenClick(); });
    connect(m_zeitraum, &QCheckBox::clicked, this, [this] { criteriaChanged(); });
    for (TDatumEdit *e : {edZeitraumVon, edZeitraumBis})
        connect(e, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    m_ranges->Changed = [this] { criteriaChanged(); };
    m_runControls.Follow(run.Protocol, run.OnProgress, run.ProcessEvents);
}

void ReorgWindow::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    SetReorgPeriodToday(*edZeitraumVon, *edZeitraumBis);
    initCriteria();
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ranges->Fill(LoadReorgDrivers(m_connection, mandant, AccessList),
                   m_mitFahrzeugen ? LoadReorgVehicles(m_connection, mandant, AccessList)
                                   : std::vector<ReorgVehicleEntry>());
    QApplication::restoreOverrideCursor();
    criteriaChanged();
}

int ReorgWindow::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

void ReorgWindow::criteriaChanged()
{
    updateCriteria();
    edZeitraumVon->setEnabled(m_zeitraum->isChecked());
    edZeitraumBis->setEnabled(m_zeitraum->isChecked());
    m_runControls.bbStart->setEnabled(false);
    m_count = 0;
}

bool ReorgWindow::CheckPlausibilitaet()
{
    ClearFehler();
    fillInput();
    return CheckReorgCriteria(*this, m_input->Range, *m_zeitraum, *edZeitraumVon, *edZeitraumBis);
}

void ReorgWindow::fillInput()
{
    FillReorgCriteria(*m_input, *this, *gbVorgaben, *m_zeitraum, *edZeitraumVon, *edZeitraumBis);
    m_input->Range = m_ranges->Range(rangeKind());
    fillOwnInput();
}

void ReorgWindow::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    m_count = m_runControls.Choose(*this, [this] { return choose(); });
}

void ReorgWindow::bbAbbrechenClick()
{
    *m_abbrechen =
        ShowUserMessage(ReorgText(cancelQuestion()), mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void ReorgWindow::bbStartClick()
{
    if (m_count == 0 || !ConfirmReorganisation())
        return;
    // The input as the controls hold it; a change of them needs a new count before a start.
    fillInput();
    m_runControls.Run(gbVorgaben, m_count, runText(), [this] { runReorganisation(); });
    m_count = 0;
}
