/*
 * Lets the user choose vehicles, a period and a minimum speed, and lists the matching speed runs
 * in a grid that can be exported. Auswahl turns the widgets into one VehicleSpeedSelection, used
 * both for the plausibility check and for reading. LeseDaten hands it to m_runs, which reads the
 * records and fills the grid. The grid refers to data held by m_runs, so the runs must live as
 * long as the grid has rows. Prepare has to run before the window is shown, as Execute does, to
 * load settings and apply the export right.
 */
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
#include "sectiondateedit.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_protocol_window.h"
#include "vehicle_selection_box.h"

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

TfoAnzeigeGeschwindigkeitsdatenFahrzeug::TfoAnzeigeGeschwindigkeitsdatenFahrzeug(
    const WindowSession &session, THvbConnection *connection, QWidget *parent)
    : VehicleProtocolFrame(session, connection, parent),
      m_runs(std::make_unique<VehicleSpeedRuns>())
{
    setObjectName(QStringLiteral("foAnzeigeGeschwindigkeitsdatenFahrzeug"));
    setWindowTitle(TranslateText("DRO|VANA Anzeige Geschwindigkeitsdaten Fahrzeug [04080]"));
    setMinimumSize(670, 510);
    buildLayout();
    // Gives the event loop a turn during a long run, so the window keeps repainting and reacting
    // to input.
    m_runs->Run().Yield = [] { QCoreApplication::processEvents(); };
    VehicleSpeedRuns::buildGridHeader(*m_grid);
}

TfoAnzeigeGeschwindigkeitsdatenFahrzeug::~TfoAnzeigeGeschwindigkeitsdatenFahrzeug()
{
    // The vehicle selection list is kept per user as a property of the form.
    m_fahrzeuge->SaveSelectedIDs(*this);
    // The grid only points at the runs; drop the pointers before the runs go.
    m_grid->DeleteRowsFrom(0);
}

ProtocolRun &TfoAnzeigeGeschwindigkeitsdatenFahrzeug::protocolRun() const
{
    return m_runs->Run();
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::buildLayout()
{
    ProtocolPages::Options options;
    // The page frame's print button serves as the export button here. That is why PrintRequested
    // leads to pmDatenexportClick and Prepare hides PrintButton without the export right.
    options.PrintName = QStringLiteral("bbExport");
    options.PrintText = TranslateText("Export");
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get(), options);
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    // Widgets on one line share the row value; row++ stands at the last widget of a line, so a new
    // widget has to go in before it.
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
    // With both dates preset to today, 00:00 to 23:59 makes the initial range span the current
    // day.
    edZeitVon = new SectionTimeEdit(QTime(0, 0), gbAuswahl);
    edZeitVon->setObjectName(QStringLiteral("edZeitVon"));
    edZeitBis = new SectionTimeEdit(QTime(23, 59), gbAuswahl);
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
    // The lower bound of 1 means that KMHAb in the selection is never zero or negative.
    edKMHAb->setRange(1, 999);
    edKMHAb->setValue(90);
    g->addWidget(edKMHAb, row, 1);
    g->addWidget(new QLabel(TranslateText("km/h"), gbAuswahl), row++, 2);
    bindSelection(cbSortierung, m_fahrzeuge, cbDatum,
                  {edDatumVon, edDatumBis, edZeitVon, edZeitBis});

    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this,
            &TfoAnzeigeGeschwindigkeitsdatenFahrzeug::pmDatenexportClick);
    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->PrintRequested = [this] { pmDatenexportClick(); };
    // edKMHAb is not part of the bindSelection call above and is therefore handed over separately.
    watchSelection({edKMHAb});
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Prepare()
{
    readSettings();
    VehicleSpeedRuns::buildGridHeader(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the export right the grid has no menu and the button is hidden.
    const bool export_ = ExportErlaubt();
    m_pages->EnableMenu(export_);
    m_pages->PrintButton()->setVisible(export_);
    fillVehicles();
}

int TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::FormShow()
{
    VehicleProtocolFrame::FormShow();
    // Raises a window that comes out of the base step below the minimum set in the constructor: a
    // height of 400 becomes 510, the width stays.
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

// Takes a snapshot of the widgets; later changes in the window do not affect a selection already
// handed out.
VehicleSpeedSelection TfoAnzeigeGeschwindigkeitsdatenFahrzeug::Auswahl() const
{
    VehicleSpeedSelection a;
    // Without a current client the number 1 is used.
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    // An empty combo box reports -1, which becomes 0, the first sort order.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    m_fahrzeuge->FillSelection(a);
    a.Datum = cbDatum->isChecked();
    // Von and Bis are filled even when the box is unchecked, so whoever uses the selection must
    // look at Datum first.
    a.Von = QDateTimeToDateTime(QDateTime(edDatumVon->date(), edZeitVon->time()));
    a.Bis = QDateTimeToDateTime(QDateTime(edDatumBis->date(), edZeitBis->time()));
    a.KMHAb = edKMHAb->value();
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    // An empty language code counts as German.
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

// Checks the current state of the widgets, not the selection of the last read.
bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this, CheckSpeedSelection(Auswahl(), m_connection));
}

bool TfoAnzeigeGeschwindigkeitsdatenFahrzeug::LeseDaten()
{
    return readChanged([this] {
        VehicleSpeedRuns::buildGridHeader(*m_grid);
        m_runs->SetSelection(Auswahl());
        // Has to be set before m_runs->LeseDaten, so that the access filter is in place when the
        // queries are built. The init capture stores its own copy of AccessList, because m_runs
        // keeps the function beyond this call.
        m_runs->ReplaceACL = [filter = AccessList](const QString &sql) {
            return filter.Vehicles(sql);
        };
        m_runs->LeseDaten(m_connection);
        ShowSelectedRecords(*this, m_runs->RecordTotal());
        // At least 1, because a Qt progress bar with minimum and maximum both 0 shows a busy
        // indicator instead of a value.
        m_pages->Progress()->setMaximum(std::max<int>(1, int(m_runs->Laeufe().size())));
        m_runs->FuelleGrid(*m_grid);
        // Completes the bar even if there were no runs or the reading was cancelled.
        m_pages->Progress()->setValue(m_pages->Progress()->maximum());
        // A cancelled run reports 0 rows even if some were read: 12 runs in Laeufe still give 0.
        const int zeilen = m_runs->Run().Cancelled() ? 0 : int(m_runs->Laeufe().size());
        finishReading(zeilen, m_runs->Sprungliste());
    });
}

// The button and the context menu entry both end here, so they export the same grid under the same
// name.
void TfoAnzeigeGeschwindigkeitsdatenFahrzeug::pmDatenexportClick()
{
    exportGrid(QStringLiteral("AnzeigeGeschwindigkeitsdatenFahrzeug"));
}
