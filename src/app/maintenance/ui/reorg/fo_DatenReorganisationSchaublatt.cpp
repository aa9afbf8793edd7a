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
    : TfoVANCustomSub(session, parent), m_connection(connection), m_dm(dm),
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
    cbName->setChecked(true);
    cbRegNr = new QRadioButton(ReorgText("Kennzeichen"), gbVorgaben);
    cbRegNr->setObjectName(QStringLiteral("cbRegNr"));
    m_ranges = new ReorgRangeControls(this, gbVorgaben, true);
    cbZeitraum = new QCheckBox(ReorgText("Zeitraum"), gbVorgaben);
    cbZeitraum->setObjectName(QStringLiteral("cbZeitraum"));
    edZeitraumVon = new TDatumEdit(gbVorgaben);
    edZeitraumVon->setObjectName(QStringLiteral("edZeitraumVon"));
    edZeitraumBis = new TDatumEdit(gbVorgaben);
    edZeitraumBis->setObjectName(QStringLiteral("edZeitraumBis"));
    laUmfang = ReorgLabel(gbVorgaben, "laUmfang", "Umfang");
    cbUmfang = new QComboBox(gbVorgaben);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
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
    AddReorgPeriodRow(grid, 3, cbZeitraum, ReorgLabel(gbVorgaben, "laZeitraumVon", "von"),
                      edZeitraumVon, ReorgLabel(gbVorgaben, "laZeitraumBis", "bis"), edZeitraumBis);
    grid->addWidget(laUmfang, 4, 0);
    grid->addWidget(cbUmfang, 4, 2);
    grid->addWidget(cbDatenbankKomprimieren, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);

    m_runControls.Build(paDaten, layout, SpeedPanel);

    m_runControls.Connect(
        this, [this] { bbAuswahlClick(); }, [this] { bbStartClick(); },
        [this] { bbAbbrechenClick(); });
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{cbFahrerFahrzeug, cbName, cbRegNr, cbZeitraum})
        connect(b, &QAbstractButton::clicked, this, [this] { criteriaChanged(); });
    for (TDatumEdit *e : {edZeitraumVon, edZeitraumBis})
        connect(e, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    // The scope decides what the run does: a change needs a new count.
    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    m_ranges->Changed = [this] { criteriaChanged(); };
    m_runControls.Follow(m_run->Protocol, m_run->OnProgress, m_run->ProcessEvents);
}

TfoDatenReorganisationSchaublatt::~TfoDatenReorganisationSchaublatt() = default;

void TfoDatenReorganisationSchaublatt::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    SetReorgPeriodToday(*edZeitraumVon, *edZeitraumBis);
    cbUmfang->setCurrentIndex(0);
    // Only the embedded file database is compacted.
    const bool eingebettet = m_dm && SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
                                         .has(SqlDialect::Capability::Embedded);
    cbDatenbankKomprimieren->setChecked(eingebettet);
    cbDatenbankKomprimieren->setEnabled(eingebettet);
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ranges->Fill(LoadReorgDrivers(m_connection, mandant, AccessList),
                   LoadReorgVehicles(m_connection, mandant, AccessList));
    QApplication::restoreOverrideCursor();
    criteriaChanged();
}

int TfoDatenReorganisationSchaublatt::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

int TfoDatenReorganisationSchaublatt::rangeKind() const
{
    if (!cbFahrerFahrzeug->isChecked())
        return int(ReorgRange::Kind::None);
    return int(cbName->isChecked() ? ReorgRange::Kind::Driver : ReorgRange::Kind::Vehicle);
}

void TfoDatenReorganisationSchaublatt::criteriaChanged()
{
    const bool auswahl = cbFahrerFahrzeug->isChecked();
    cbName->setEnabled(auswahl);
    cbRegNr->setEnabled(auswahl);
    m_ranges->SetDriverEnabled(auswahl && cbName->isChecked());
    m_ranges->SetVehicleEnabled(auswahl && cbRegNr->isChecked());
    edZeitraumVon->setEnabled(cbZeitraum->isChecked());
    edZeitraumBis->setEnabled(cbZeitraum->isChecked());
    m_runControls.bbStart->setEnabled(false);
    m_count = 0;
}

bool TfoDatenReorganisationSchaublatt::CheckPlausibilitaet()
{
    ClearFehler();
    fillInput();
    return CheckReorgCriteria(*this, m_run->Input.Range, *cbZeitraum, *edZeitraumVon,
                              *edZeitraumBis);
}

void TfoDatenReorganisationSchaublatt::fillInput()
{
    DiscReorgInput &in = m_run->Input;
    FillReorgCriteria(in, *this, *gbVorgaben, *cbZeitraum, *edZeitraumVon, *edZeitraumBis);
    in.Range = m_ranges->Range(ReorgRange::Kind(rangeKind()));
    in.Umfang = cbUmfang->currentIndex();
    in.Komprimieren = cbDatenbankKomprimieren->isEnabled() && cbDatenbankKomprimieren->isChecked();
    in.NameCaption = cbName->text();
    in.RegNrCaption = cbRegNr->text();
    in.UmfangCaption = laUmfang->text();
    in.UmfangText = cbUmfang->currentText();
    in.KomprimierenCaption = cbDatenbankKomprimieren->text();
    const bool fahrer = in.Range.Art == ReorgRange::Kind::Driver;
    in.VonText = fahrer ? m_ranges->VonNameText() : m_ranges->cbRegNrVon->currentText();
    in.BisText = fahrer ? m_ranges->BisNameText() : m_ranges->cbRegNrBis->currentText();
}

void TfoDatenReorganisationSchaublatt::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    m_count = m_runControls.Choose(*this, [this] { return m_run->Zaehle(); });
}

void TfoDatenReorganisationSchaublatt::bbAbbrechenClick()
{
    m_run->Abbrechen = ShowUserMessage(ReorgText("(259) Reorganisation Schaublätter abbrechen ?"),
                                       mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfoDatenReorganisationSchaublatt::bbStartClick()
{
    if (m_count == 0 || !ConfirmReorganisation())
        return;
    fillInput();
    m_runControls.Run(gbVorgaben, m_count,
                      ReorgText("Schaublätter werden reorganisiert. Bitte warten..."), [this] {
                          int changed = 0;
                          m_run->Run(changed);
                      });
    m_count = 0;
}
