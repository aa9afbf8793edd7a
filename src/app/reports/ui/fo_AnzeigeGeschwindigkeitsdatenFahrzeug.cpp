/*
 * Lets the user choose vehicles, a period and a speed threshold, reads the matching speed runs
 * from the archive and lists them in a grid that can be exported. The controls are laid out in a
 * ProtocolPages object, which calls back into the window to read, cancel and export. A changed
 * control goes through setChanged, which drops the old result. LeseDaten then packs the controls
 * into a VehicleSpeedSelection, checks it and hands it to VehicleSpeedRuns, whose runs fill the
 * grid. The grid points into those runs, so its rows must be deleted before the runs are replaced
 * or destroyed.
 */
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "vehicle_protocol_window.h"
#include "vehicle_selection_box.h"
#include "vehicle_selection_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// The grid and the runs are created in the initializer list because buildLayout passes the grid on
// to the pages and wires callbacks that use the runs.
TfoAnzeigeGeschwindigkeitsdatenFahrzeug::TfoAnzeigeGeschwindigkeitsdatenFahrzeug(
    const WindowSession &session, THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection),
      m_grid(std::make_unique<THStringGrid>()), m_runs(std::make_unique<VehicleSpeedRuns>())
{
    setObjectName(QStringLiteral("foAnzeigeGeschwindigkeitsdatenFahrzeug"));
    setWindowTitle(TranslateText("DRO|VANA Anzeige Geschwindigkeitsdaten Fahrzeug [04080]"));
    setMinimumSize(670, 510);
    buildLayout();
    // The reading blocks this call, so clicks on the cancel button get through only when the runs
    // call Yield and the event queue is worked off.
    m_runs->Run().Yield = [] { QCoreApplication::processEvents(); };
    VehicleSpeedRuns::buildGridHeader(*m_grid);
}

// Members are destroyed in reverse order of declaration, so m_runs goes before m_grid. The child
// widgets live until the QWidget base destructor, which is why m_fahrzeuge can still be used here.
TfoAnzeigeGeschwindigkeitsdatenFahrzeug::~TfoAnzeigeGeschwindigkeitsdatenFahrzeug()
{
    // The vehicle selection list is kept per user as a property of the form.
    m_fahrzeuge->SaveSelectedIDs(*this);
    // The grid only points at the runs; drop the pointers before the runs go.
    m_grid->DeleteRowsFrom(0);
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::buildLayout()
{
    // The page frame's print button becomes the export button: it gets its own name and text here,
    // and PrintRequested below leads to pmDatenexportClick.
    ProtocolPages::Options options;
    options.PrintName = QStringLiteral("bbExport");
    options.PrintText = TranslateText("Export");
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get(), options);
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    int row = 0;
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), row, 0);
    cbSortierung = new QComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    g->addWidget(cbSortierung, row++, 1, 1, 2);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_fahrzeuge = new VehicleSelectionBox(gbAuswahl, false);
    m_fahrzeuge->AddRangeRows(g, row);
    m_fahrzeuge->AddListRow(g, row);
    cbDatum = new QCheckBox(TranslateText("Datum/Zeit"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edZeitVon = new QTimeEdit(QTime(0, 0), gbAuswahl);
    edZeitVon->setObjectName(QStringLiteral("edZeitVon"));
    edZeitBis = new QTimeEdit(QTime(23, 59), gbAuswahl);
    edZeitBis->setObjectName(QStringLiteral("edZeitBis"));
    for (QTimeEdit *e : {edZeitVon, edZeitBis})
        e->setDisplayFormat(QStringLiteral("HH:mm"));
    g->addWidget(cbDatum, row, 0);
    g->addWidget(edDatumVon, row, 1);
    g->addWidget(edDatumBis, row++, 2);
    g->addWidget(edZeitVon, row, 1);
    g->addWidget(edZeitBis, row++, 2);
    m_fahrzeuge->AddGroupRows(g, row);
    g->addWidget(new QLabel(TranslateText("nur Geschwindigkeiten ab"), gbAuswahl), row, 0);
    edKMHAb = new QSpinBox(gbAuswahl);
    edKMHAb->setObjectName(QStringLiteral("edKMHAb"));
    // The threshold is at least 1 km/h, so the selection never carries 0 or a negative speed; 90
    // is only the starting value.
    edKMHAb->setRange(1, 999);
    edKMHAb->setValue(90);
    g->addWidget(edKMHAb, row, 1);
    g->addWidget(new QLabel(TranslateText("km/h"), gbAuswahl), row++, 2);

    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this,
            &TfoAnzeigeGeschwindigkeitsdatenFahrzeug::pmDatenexportClick);
    // The pages know nothing of this window's data and reach it through these three callbacks.
    // Read returns false when the plausibility check refuses the selection.
    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    m_pages->PrintRequested = [this] { pmDatenexportClick(); };
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] { m_pages->JumpToChosen(); });
    m_fahrzeuge->Changed = [this] { setChanged(); };
    connect(cbDatum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    // The vehicle box reports its own changes through Changed, while the other inputs are watched
    // here. A new input that affects the result must be added to this list, or the old grid would
    // still count as current.
    m_pages->WatchChanges(
        {cbSortierung, cbDatum, edDatumVon, edDatumBis, edZeitVon, edZeitBis, edKMHAb},
        [this] { setChanged(); });
    updateEnabled();
}

// Date and time fields follow the check box. A disabled field keeps its value, and Auswahl passes
// that on together with the Datum flag.
void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::updateEnabled()
{
    m_fahrzeuge->UpdateEnabled();
    for (QWidget *w :
         std::initializer_list<QWidget *>{edDatumVon, edDatumBis, edZeitVon, edZeitBis})
        w->setEnabled(cbDatum->isChecked());
}

bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::ExportErlaubt() const
{
    return VehicleProtocolExportAllowed(*this);
}

// Loads what the window needs before it is shown. The time display and archive mode are kept in
// members because Auswahl copies them into each selection.
void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Prepare()
{
    const VehicleProtocolSettings settings = ReadVehicleProtocolSettings(*this, m_connection);
    m_zeitdarstellung = settings.Zeitdarstellung;
    m_archivmodus = settings.Archivmodus;
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitdarstellung), 1);
    m_pages->SetStatus(QString(), 1);
    VehicleSelectionBox::FillSortOrders(cbSortierung);
    VehicleSpeedRuns::buildGridHeader(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the export right the grid has no menu and the button is hidden.
    const bool export_ = ExportErlaubt();
    // The menu and the button are two ways to the same export, so both follow the same right;
    // pmDatenexportClick tests it once more.
    m_pages->EnableMenu(export_);
    m_pages->PrintButton()->setVisible(export_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a tenant the lists are loaded for tenant 1, the same fallback Auswahl uses, so the
    // vehicles offered and the vehicles read belong to the same tenant.
    m_fahrzeuge->Fill(
        LoadVehicleSelectionLists(m_connection, Mandant ? Mandant->Rec.Mandant : 1, AccessList));
    QApplication::restoreOverrideCursor();
}

int TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // An index of -1 means that no sort order is chosen; the first one then applies.
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
    updateEnabled();
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

// Once the saved properties are loaded, the kept vehicle list is taken over, and the enabled
// states are set anew because they depend on the loaded check boxes.
void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::AfterPropertiesLoaded()
{
    m_fahrzeuge->LoadSelectedIDs(*this);
    updateEnabled();
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::setChanged()
{
    ResetVehicleProtocolResult(*this, *m_pages, m_runs->Run());
}

bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::NeedsReading() const
{
    return m_runs->Run().NeedsReading();
}

VehicleSpeedSelection TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Auswahl() const
{
    VehicleSpeedSelection a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    // With nothing chosen the combo box returns -1, which becomes 0 here, the first sort order.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    m_fahrzeuge->FillSelection(a);
    a.Datum = cbDatum->isChecked();
    // Date and time are joined into two points in time, not into a daily window. From 01.03. 08:00
    // to 02.03. 17:00 gives one period that includes the night between the two days.
    a.Von = QDateTimeToDateTime(QDateTime(edDatumVon->date(), edZeitVon->time()));
    a.Bis = QDateTimeToDateTime(QDateTime(edDatumBis->date(), edZeitBis->time()));
    a.KMHAb = edKMHAb->value();
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this, CheckSpeedSelection(Auswahl(), m_connection));
}

// Returns true at once while the last result is still current, and false only when the check
// refuses the selection. A cancelled or empty reading also returns true.
bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::LeseDaten()
{
    if (!m_runs->Run().NeedsReading())
        return true;
    if (!CheckPlausibilitaet())
        return false;
    // This object has to be named so that it lives until the function returns; an unnamed
    // temporary would end on this very line.
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrzeuge"), 0);
    ShowSelectedRecords(*this, 0);
    // The rows go first because they point at the runs of the previous reading, which the new
    // reading replaces.
    m_grid->DeleteRowsFrom(0);
    VehicleSpeedRuns::buildGridHeader(*m_grid);
    m_runs->SetSelection(Auswahl());
    // The lambda holds its own copy of the access list, so the vehicle filter does not depend on
    // the window's member while the queries run.
    m_runs->ReplaceACL = [filter = AccessList](const QString &sql) { return filter.Vehicles(sql); };
    m_runs->LeseDaten(m_connection);
    ShowSelectedRecords(*this, m_runs->RecordTotal());
    // A maximum of 0 would turn the Qt bar into a busy indicator. With no runs the maximum is 1,
    // and setting the value to the maximum below still shows a full bar.
    m_pages->Progress()->setMaximum(std::max<int>(1, int(m_runs->Laeufe().size())));
    m_runs->FuelleGrid(*m_grid);
    m_pages->Progress()->setValue(m_pages->Progress()->maximum());
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    // A cancelled reading counts as zero rows even if runs had already arrived: 12 runs and a
    // cancel give 0.
    const int zeilen = m_runs->Run().Cancelled() ? 0 : int(m_runs->Laeufe().size());
    FinishVehicleProtocolRun(*this, *m_pages, m_runs->Run(), zeilen, m_runs->Sprungliste());
    return true;
}

// The click arrives through Yield, so the reading stands still beneath the question and goes on
// once it is answered with No.
void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        m_runs->Run().Cancel();
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::pmDatenexportClick()
{
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("AnzeigeGeschwindigkeitsdatenFahrzeug"));
}
