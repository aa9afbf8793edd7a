/*
 * Builds the criteria part of the chart disc reorganisation window and passes the choices to a
 * ChartDiscReorganisation, which does the counting and the work. The hooks are private overrides,
 * so control comes in through the ReorgWindow base: initCriteria sets start values, updateCriteria
 * and rangeKind evaluate the check box and radio buttons, and fillOwnInput copies the choices into
 * m_run->Input. choose and runReorganisation take no arguments and rely on that input, so it has
 * to be filled before either is called.
 */
#include "fo_DatenReorganisationSchaublatt.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "fo_DatenReorganisationSchaublatt_logic.h"
#include "panel_buttons.h"
#include "reorg_range_controls.h"
#include "reorg_run_controls.h"
#include "sql_dialect.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfoDatenReorganisationSchaublatt::TfoDatenReorganisationSchaublatt(const WindowSession &session,
                                                                   THvbConnection *connection,
                                                                   TfoAbsDMBasis *dm,
                                                                   QWidget *parent)
    : ReorgWindow(session, connection, true, parent), m_dm(dm),
      m_run(std::make_unique<ChartDiscReorganisation>(connection, dm))
{
    setObjectName(QStringLiteral("foDatenReorganisationSchaublatt"));
    setWindowTitle(ReorgText("DRO|VANA Datenreorganisation Schaublätter [02061]"));
    setMinimumSize(800, 580);
    auto *layout = new QVBoxLayout(paDaten);
    gbVorgaben = AddReorgCriteriaBox(paDaten, layout);
    auto *grid = new QGridLayout(gbVorgaben);
    cbFahrerFahrzeug = new QCheckBox(ReorgText("Auswahl Fahrer/Fahrzeug"), gbVorgaben);
    cbFahrerFahrzeug->setObjectName(QStringLiteral("cbFahrerFahrzeug"));
    cbName = new QRadioButton(ReorgText("Name"), gbVorgaben);
    cbName->setObjectName(QStringLiteral("cbName"));
    // Both radio buttons have gbVorgaben as parent, so Qt keeps them exclusive. With one ticked
    // from the start, rangeKind can tell driver from vehicle by testing cbName alone.
    cbName->setChecked(true);
    cbRegNr = new QRadioButton(ReorgText("Kennzeichen"), gbVorgaben);
    cbRegNr->setObjectName(QStringLiteral("cbRegNr"));
    m_ranges = new ReorgRangeControls(this, gbVorgaben, true);
    m_zeitraum = new QCheckBox(ReorgText("Zeitraum"), gbVorgaben);
    m_zeitraum->setObjectName(QStringLiteral("cbZeitraum"));
    edZeitraumVon = new TDatumEdit(gbVorgaben);
    edZeitraumVon->setObjectName(QStringLiteral("edZeitraumVon"));
    edZeitraumBis = new TDatumEdit(gbVorgaben);
    edZeitraumBis->setObjectName(QStringLiteral("edZeitraumBis"));
    laUmfang = ReorgLabel(gbVorgaben, "laUmfang", "Umfang");
    cbUmfang = new QComboBox(gbVorgaben);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    // The position in this list is what the run receives as Umfang, 0 or 1, so reordering the
    // entries would change what gets deleted. Adding them makes entry 0 current, which calls no
    // handler because the signal is connected only at the end.
    cbUmfang->addItems(
        {ReorgText("nur Schaublätter löschen"), ReorgText("Schaublattdaten/Ereignisse löschen")});
    cbDatenbankKomprimieren = new QCheckBox(ReorgText("Datenbank komprimieren"), gbVorgaben);
    cbDatenbankKomprimieren->setObjectName(QStringLiteral("cbDatenbankKomprimieren"));
    cbDatenbankKomprimieren->setChecked(true);
    // Columns: box, "von" label, value, picker, copy, "bis" label, value, picker.
    grid->addWidget(cbFahrerFahrzeug, 0, 0, 1, 3);
    m_ranges->AddDriverCriterion(grid, 1, cbName, ReorgLabel(gbVorgaben, "laNameVon", "von"),
                                 ReorgLabel(gbVorgaben, "laNameBis", "bis"));
    m_ranges->AddVehicleCriterion(grid, 2, cbRegNr, ReorgLabel(gbVorgaben, "laRegNrVon", "von"),
                                  ReorgLabel(gbVorgaben, "laRegNrBis", "bis"));
    AddReorgPeriodRow(grid, 3, m_zeitraum, ReorgLabel(gbVorgaben, "laZeitraumVon", "von"),
                      edZeitraumVon, ReorgLabel(gbVorgaben, "laZeitraumBis", "bis"), edZeitraumBis);
    grid->addWidget(laUmfang, 4, 0);
    grid->addWidget(cbUmfang, 4, 2);
    grid->addWidget(cbDatenbankKomprimieren, 5, 0, 1, 3);
    // The two value columns share the spare width; labels and buttons keep their size.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);

    // Needs m_run, which the initialiser list has already created.
    buildRun(layout, {m_run->Input, m_run->Protocol, m_run->OnProgress, m_run->ProcessEvents,
                      m_run->Abbrechen});
    // clicked fires for user actions but not for setChecked, so ticking these boxes from code does
    // not call criteriaChanged.
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{cbFahrerFahrzeug, cbName, cbRegNr})
        connect(b, &QAbstractButton::clicked, this, [this] { criteriaChanged(); });
    // The scope decides what the run does: a change needs a new count.
    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
}

// Defined here rather than in the header because unique_ptr needs the complete
// ChartDiscReorganisation to delete it.
TfoDatenReorganisationSchaublatt::~TfoDatenReorganisationSchaublatt() = default;

void TfoDatenReorganisationSchaublatt::initCriteria()
{
    cbUmfang->setCurrentIndex(0);
    // Only the embedded file database is compacted.
    const bool eingebettet = m_dm && SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
                                         .has(SqlDialect::Capability::Embedded);
    // With any other database, or a null m_dm, the box is cleared and greyed out, so the user
    // cannot request a compaction.
    cbDatenbankKomprimieren->setChecked(eingebettet);
    cbDatenbankKomprimieren->setEnabled(eingebettet);
}

ReorgRange::Kind TfoDatenReorganisationSchaublatt::rangeKind() const
{
    // The radio buttons count only while the check box is ticked; cbName can stay checked although
    // it is disabled.
    if (!cbFahrerFahrzeug->isChecked())
        return ReorgRange::Kind::None;
    return cbName->isChecked() ? ReorgRange::Kind::Driver : ReorgRange::Kind::Vehicle;
}

void TfoDatenReorganisationSchaublatt::updateCriteria()
{
    const bool auswahl = cbFahrerFahrzeug->isChecked();
    cbName->setEnabled(auswahl);
    cbRegNr->setEnabled(auswahl);
    m_ranges->SetDriverEnabled(auswahl && cbName->isChecked());
    m_ranges->SetVehicleEnabled(auswahl && cbRegNr->isChecked());
}

void TfoDatenReorganisationSchaublatt::fillOwnInput()
{
    DiscReorgInput &in = m_run->Input;
    in.Umfang = cbUmfang->currentIndex();
    // isEnabled() is also false while a parent widget is disabled, so the input has to be read
    // while gbVorgaben is still enabled; otherwise a ticked box would arrive as false.
    in.Komprimieren = cbDatenbankKomprimieren->isEnabled() && cbDatenbankKomprimieren->isChecked();
    in.NameCaption = cbName->text();
    in.RegNrCaption = cbRegNr->text();
    in.UmfangCaption = laUmfang->text();
    in.UmfangText = cbUmfang->currentText();
    in.KomprimierenCaption = cbDatenbankKomprimieren->text();
    // Range.Art must be set in the input before this point, as it decides whose texts are copied.
    // Driver takes the name boxes; Vehicle and None both take the registration boxes.
    const bool fahrer = in.Range.Art == ReorgRange::Kind::Driver;
    in.VonText = fahrer ? m_ranges->VonNameText() : m_ranges->cbRegNrVon->currentText();
    in.BisText = fahrer ? m_ranges->BisNameText() : m_ranges->cbRegNrBis->currentText();
}

int TfoDatenReorganisationSchaublatt::choose()
{
    return m_run->Zaehle();
}

const char *TfoDatenReorganisationSchaublatt::cancelQuestion() const
{
    return "(259) Reorganisation Schaublätter abbrechen ?";
}

QString TfoDatenReorganisationSchaublatt::runText() const
{
    return ReorgText("Schaublätter werden reorganisiert. Bitte warten...");
}

void TfoDatenReorganisationSchaublatt::runReorganisation()
{
    // Run reports through this argument; the window itself does not use the value.
    int changed = 0;
    m_run->Run(changed);
}
