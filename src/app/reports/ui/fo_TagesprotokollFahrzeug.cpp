#include "fo_TagesprotokollFahrzeug.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_TagesprotokollFahrzeug_logic.h"
#include "protocol_pages.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_day_controls.h"
#include "vehicle_selection_box.h"
#include "vehicle_selection_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfoTagesprotokollFahrzeug::TfoTagesprotokollFahrzeug(THvbConnection *connection, QWidget *parent)
    : TfoVANCustomSub(parent), m_connection(connection), m_grid(std::make_unique<THStringGrid>()),
      m_protocol(std::make_unique<VehicleDayProtocol>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrzeug"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrzeug [04060]"));
    setMinimumSize(670, 590);
    buildLayout();
    m_protocol->Run().Yield = [] { QCoreApplication::processEvents(); };
    m_protocol->Progress = [this](int position, int maximum) {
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

void TfoTagesprotokollFahrzeug::buildLayout()
{
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get());
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    int row = 0;
    m_controls.Build(gbAuswahl, g, row);

    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this, &TfoTagesprotokollFahrzeug::pmDatenexportClick);
    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    m_pages->PrintRequested = [this] { bbDruckClick(); };
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] { m_pages->JumpToChosen(); });
    m_controls.Fahrzeuge->Changed = [this] { setChanged(); };
    connect(m_controls.cbDatum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    m_pages->WatchChanges({m_controls.cbSortierung, m_controls.cbDatum, m_controls.edDatumVon,
                           m_controls.edDatumBis, m_controls.cbMitKarten, m_controls.cbMitBeifahrer,
                           m_controls.rbOptionVIN, m_controls.rbOptionMatchcode},
                          [this] { setChanged(); });
    updateEnabled();
}

void TfoTagesprotokollFahrzeug::updateEnabled()
{
    m_controls.Fahrzeuge->UpdateEnabled();
    m_controls.edDatumVon->setEnabled(m_controls.cbDatum->isChecked());
    m_controls.edDatumBis->setEnabled(m_controls.cbDatum->isChecked());
}

bool TfoTagesprotokollFahrzeug::ExportErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(110, 80);
    return RecBenutzer.Stufe >= 5000;
}

void TfoTagesprotokollFahrzeug::Prepare()
{
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        const TRecEinstellungenAllgemein rec = einstellungen.GetEinstellungenAllgemein(
            Mandant ? Mandant->Rec.Mandant : 1, RecBenutzer.Benutzer);
        m_zeitdarstellung = rec.Ortszeit ? 1 : 0;
        m_archivmodus = rec.Archivierungsziel;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitdarstellung), 1);
    m_pages->SetStatus(QString(), 1);
    m_controls.ResetSortierung();
    m_protocol->SetSelection(Auswahl());
    m_protocol->buildGridHeader(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the export right the grid has no menu.
    m_pages->EnableMenu(ExportErlaubt());
    // The jump list only in German.
    m_pages->JumpPanel()->setVisible(GetLanguageCode().isEmpty());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_controls.Fahrzeuge->Fill(
        LoadVehicleSelectionLists(m_connection, Mandant ? Mandant->Rec.Mandant : 1, AccessList));
    QApplication::restoreOverrideCursor();
}

int TfoTagesprotokollFahrzeug::Execute()
{
    Prepare();
    return TfoVANCustomSub::Execute();
}

void TfoTagesprotokollFahrzeug::FormShow()
{
    TfoVANCustomSub::FormShow();
    if (m_controls.cbSortierung->currentIndex() < 0)
        m_controls.cbSortierung->setCurrentIndex(0);
    if (m_controls.cbMitKarten->currentIndex() < 0)
        m_controls.cbMitKarten->setCurrentIndex(0);
    updateEnabled();
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

void TfoTagesprotokollFahrzeug::AfterPropertiesLoaded()
{
    m_controls.Fahrzeuge->LoadSelectedIDs(*this);
    updateEnabled();
}

void TfoTagesprotokollFahrzeug::setChanged()
{
    m_protocol->Run().MarkChanged();
    if (!Angezeigt)
        return;
    m_pages->PrintButton()->setEnabled(false);
    m_pages->SetStatus(QString(), 1);
    SetStatusText(QString(), 2);
    m_pages->Progress()->setValue(0);
}

bool TfoTagesprotokollFahrzeug::NeedsReading() const
{
    return m_protocol->Run().NeedsReading();
}

VehicleDaySelection TfoTagesprotokollFahrzeug::Auswahl() const
{
    VehicleDaySelection a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    m_controls.Fill(a);
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

bool TfoTagesprotokollFahrzeug::CheckPlausibilitaet()
{
    ClearFehler();
    for (const SelectionError &f : CheckVehicleDaySelection(Auswahl(), m_connection))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    return KeineFehler();
}

bool TfoTagesprotokollFahrzeug::LeseDaten()
{
    if (!m_protocol->Run().NeedsReading())
        return true;
    if (!CheckPlausibilitaet())
        return false;
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrzeuge"), 0);
    SetStatusText(QStringLiteral("%1 %2").arg(0).arg(TranslateText("Datensätze selektiert")), 2);
    m_grid->DeleteRowsFrom(0);
    m_protocol->SetSelection(Auswahl());
    m_protocol->ReplaceACL = [filter = AccessList](const QString &sql) {
        return filter.Vehicles(sql);
    };
    m_protocol->LeseDaten(m_connection);
    SetStatusText(QStringLiteral("%1 %2")
                      .arg(m_protocol->RecordTotal())
                      .arg(TranslateText("Datensätze selektiert")),
                  2);
    // The columns follow the print option: they are set up again with the rows.
    m_protocol->BaueTageswerte(m_grid.get());
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    m_pages->SetStatus(TranslateText("Dateneinlesen beendet!"), 1);
    m_protocol->Run().Finish(m_protocol->Zeilen());
    for (const QString &meldung : m_protocol->Run().Messages())
        AddFehler(meldung);
    m_pages->PrintButton()->setEnabled(m_protocol->Run().PrintAllowed());
    if (m_protocol->Run().PrintAllowed()) {
        for (const auto &e : m_protocol->Sprungliste())
            m_pages->AddJump(e.RegNr + QLatin1Char(';') + e.VIN, e.Zeile);
        m_pages->ShowData();
    }
    return true;
}

void TfoTagesprotokollFahrzeug::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        m_protocol->Run().Cancel();
}

void TfoTagesprotokollFahrzeug::bbDruckClick()
{
    VehicleDayProtocol::PrintTexts texte;
    for (int r = 0; r < 3; ++r)
        texte.Bereich[std::size_t(r)] = m_controls.Fahrzeuge->RangeText(r);
    for (int i = 0; i < 3; ++i)
        texte.Gruppe[std::size_t(i)] = m_controls.Fahrzeuge->GruppeText(i);
    texte.Umfang = m_controls.cbMitKarten->currentText();
    texte.Liste = m_controls.Fahrzeuge->ListText();
    const QStringList captions = {QString(),
                                  findChild<QLabel *>(QStringLiteral("laSortierung"))->text(),
                                  QString(),
                                  QString(),
                                  m_controls.Fahrzeuge->Caption(0),
                                  m_controls.Fahrzeuge->Caption(1),
                                  m_controls.Fahrzeuge->Caption(2),
                                  m_controls.Fahrzeuge->GruppeCaption(0),
                                  m_controls.Fahrzeuge->GruppeCaption(1),
                                  m_controls.Fahrzeuge->GruppeCaption(2),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString(),
                                  m_controls.cbDatum->text(),
                                  findChild<QLabel *>(QStringLiteral("laUmfang"))->text(),
                                  m_controls.cbMitBeifahrer->text(),
                                  m_controls.Fahrzeuge->ListCaption()};
    printGrid(*this, m_grid.get(), m_protocol->GetAuswahl(texte, captions), m_zeitdarstellung,
              DruckTyp::VehicleDayProtocol);
}

void TfoTagesprotokollFahrzeug::pmDatenexportClick()
{
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("TagesprotokollFahrzeug"));
}
