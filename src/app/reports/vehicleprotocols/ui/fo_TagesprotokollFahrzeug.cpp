/*
 * Reads one line per vehicle and day into a VehicleDayProtocol and shows, prints or exports the
 * resulting grid. Execute calls Prepare, which loads the settings before it builds the header and
 * fills the vehicle list, and then opens the window. LeseDaten reads through the protocol and lets
 * BaueTageswerte write columns and rows into the grid. The grid only points at values owned by the
 * protocol, so its rows are dropped first when the window is destroyed.
 */
#include "fo_TagesprotokollFahrzeug.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_Drucken.h"
#include "fo_TagesprotokollFahrzeug_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_selection_box.h"

#include <QApplication>
#include <QMenu>
#include <QProgressBar>

TfoTagesprotokollFahrzeug::TfoTagesprotokollFahrzeug(const WindowSession &session,
                                                     THvbConnection *connection, QWidget *parent)
    : TfoVehicleProtocolWindow(session, connection, parent),
      m_protocol(std::make_unique<VehicleDayProtocol>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrzeug"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrzeug [04060]"));
    setMinimumSize(670, 590);
    buildLayout();
    m_protocol->Run().Yield = [] { QCoreApplication::processEvents(); };
    m_protocol->Progress = [this](int position, int maximum) {
        // The maximum goes first, because a progress bar ignores a value outside its current
        // range.
        m_pages->Progress()->setMaximum(maximum);
        m_pages->Progress()->setValue(position);
    };
    m_protocol->buildGridHeader(*m_grid);
}

TfoTagesprotokollFahrzeug::~TfoTagesprotokollFahrzeug()
{
    // The vehicle selection list is kept per user as a property of the form.
    m_controls.Fahrzeuge->SaveSelectedIDs(*this);
    // The grid only points at the day values; drop the pointers before the values go.
    m_grid->DeleteRowsFrom(0);
}

ProtocolRun &TfoTagesprotokollFahrzeug::protocolRun() const
{
    return m_protocol->Run();
}

void TfoTagesprotokollFahrzeug::buildLayout()
{
    int row = 0;
    buildSelection(row);
    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this, &TfoTagesprotokollFahrzeug::pmDatenexportClick);
    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->PrintRequested = [this] { bbDruckClick(); };
    watchSelection();
}

void TfoTagesprotokollFahrzeug::Prepare()
{
    readSettings();
    // The header is built from the protocol's selection, so the loaded settings have to reach the
    // protocol before buildGridHeader runs again; the header from the constructor did not know
    // them.
    m_protocol->SetSelection(Auswahl());
    m_protocol->buildGridHeader(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the export right the grid has no menu.
    m_pages->EnableMenu(ExportErlaubt());
    // The jump list only in German.
    m_pages->JumpPanel()->setVisible(GetLanguageCode().isEmpty());
    fillVehicles();
}

int TfoTagesprotokollFahrzeug::Execute()
{
    Prepare();
    return TfoVANCustomSub::Execute();
}

void TfoTagesprotokollFahrzeug::FormShow()
{
    TfoVehicleProtocolWindow::FormShow();
    // Only the height is raised to the minimum; the width stays as the base class left it.
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

VehicleDaySelection TfoTagesprotokollFahrzeug::Auswahl() const
{
    VehicleDaySelection a;
    fillSelection(a);
    return a;
}

bool TfoTagesprotokollFahrzeug::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this, CheckVehicleDaySelection(Auswahl(), m_connection));
}

bool TfoTagesprotokollFahrzeug::LeseDaten()
{
    // The steps are handed over as a function, so readChanged decides whether they run. Within
    // them the selection and the access filter have to be set before LeseDaten uses them, and the
    // record total is asked for after it.
    return readChanged([this] {
        m_protocol->SetSelection(Auswahl());
        m_protocol->ReplaceACL = [filter = AccessList](const QString &sql) {
            return filter.Vehicles(sql);
        };
        m_protocol->LeseDaten(m_connection);
        ShowSelectedRecords(*this, m_protocol->RecordTotal());
        // The columns follow the print option: they are set up again with the rows.
        m_protocol->BaueTageswerte(m_grid.get());
        finishReading(m_protocol->Zeilen(), m_protocol->Sprungliste());
    });
}

void TfoTagesprotokollFahrzeug::bbDruckClick()
{
    VehicleDayProtocol::PrintTexts texte;
    fillPrintTexts(texte);
    printGrid(*this, m_grid.get(), m_protocol->GetAuswahl(texte, printCaptions()),
              m_zeitdarstellung, DruckTyp::VehicleDayProtocol);
}

void TfoTagesprotokollFahrzeug::pmDatenexportClick()
{
    exportGrid(QStringLiteral("TagesprotokollFahrzeug"));
}
