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
    m_fahrzeuge->SaveSelectedIDs(*this);
    // The grid only points at the day values; drop the pointers before the values go.
    m_grid->DeleteRowsFrom(0);
}

void TfoTagesprotokollFahrzeug::buildLayout()
{
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get());
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    int row = 0;
    auto *laSortierung = new QLabel(TranslateText("Sortierung"), gbAuswahl);
    laSortierung->setObjectName(QStringLiteral("laSortierung"));
    g->addWidget(laSortierung, row, 0);
    cbSortierung = new QComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    g->addWidget(cbSortierung, row++, 1, 1, 2);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_fahrzeuge = new VehicleSelectionBox(gbAuswahl, true);
    m_fahrzeuge->AddRangeRows(g, row);
    cbDatum = new QCheckBox(TranslateText("Datum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(cbDatum, row, 0);
    g->addWidget(edDatumVon, row, 1);
    g->addWidget(edDatumBis, row++, 2);
    m_fahrzeuge->AddGroupRows(g, row);
    m_fahrzeuge->AddListRow(g, row);
    auto *laUmfang = new QLabel(TranslateText("Umfang"), gbAuswahl);
    laUmfang->setObjectName(QStringLiteral("laUmfang"));
    g->addWidget(laUmfang, row, 0);
    cbMitKarten = new QComboBox(gbAuswahl);
    cbMitKarten->setObjectName(QStringLiteral("cbMitKarten"));
    cbMitKarten->addItems({TranslateText("Alle Zeiten"),
                           TranslateText("nur Zeiten mit gesteckter Karte"),
                           TranslateText("nur Zeiten mit nicht gesteckter Karte")});
    g->addWidget(cbMitKarten, row++, 1, 1, 2);
    cbMitBeifahrer = new QCheckBox(TranslateText("mit Beifahrer"), gbAuswahl);
    cbMitBeifahrer->setObjectName(QStringLiteral("cbMitBeifahrer"));
    g->addWidget(cbMitBeifahrer, row++, 1, 1, 2);
    g->addWidget(new QLabel(TranslateText("Drucken"), gbAuswahl), row, 0);
    rbOptionVIN = new QRadioButton(TranslateText("FE-Kennung"), gbAuswahl);
    rbOptionVIN->setObjectName(QStringLiteral("rbOptionVIN"));
    rbOptionVIN->setChecked(true);
    rbOptionMatchcode = new QRadioButton(TranslateText("Suchfeld"), gbAuswahl);
    rbOptionMatchcode->setObjectName(QStringLiteral("rbOptionMatchcode"));
    g->addWidget(rbOptionVIN, row, 1);
    g->addWidget(rbOptionMatchcode, row++, 2);

    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this, &TfoTagesprotokollFahrzeug::pmDatenexportClick);
    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    m_pages->PrintRequested = [this] { bbDruckClick(); };
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] { m_pages->JumpToChosen(); });
    m_fahrzeuge->Changed = [this] { setChanged(); };
    connect(cbDatum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    m_pages->WatchChanges({cbSortierung, cbDatum, edDatumVon, edDatumBis, cbMitKarten,
                           cbMitBeifahrer, rbOptionVIN, rbOptionMatchcode},
                          [this] { setChanged(); });
    updateEnabled();
}

void TfoTagesprotokollFahrzeug::updateEnabled()
{
    m_fahrzeuge->UpdateEnabled();
    edDatumVon->setEnabled(cbDatum->isChecked());
    edDatumBis->setEnabled(cbDatum->isChecked());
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
    {
        const QSignalBlocker block(cbSortierung);
        cbSortierung->clear();
        cbSortierung->addItems({TranslateText("nach Kennzeichen"), TranslateText("nach FE-Kennung"),
                                TranslateText("nach Suchfeld (Matchcode)")});
        cbSortierung->setCurrentIndex(0);
    }
    m_protocol->SetSelection(Auswahl());
    m_protocol->buildGridHeader(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the export right the grid has no menu.
    m_pages->EnableMenu(ExportErlaubt());
    // The jump list only in German.
    m_pages->JumpPanel()->setVisible(GetLanguageCode().isEmpty());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fahrzeuge->Fill(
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
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
    if (cbMitKarten->currentIndex() < 0)
        cbMitKarten->setCurrentIndex(0);
    updateEnabled();
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

void TfoTagesprotokollFahrzeug::AfterPropertiesLoaded()
{
    m_fahrzeuge->LoadSelectedIDs(*this);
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
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    a.RegNr = m_fahrzeuge->RegNrAktiv();
    a.RegNrVon = m_fahrzeuge->RegNrVon();
    a.RegNrBis = m_fahrzeuge->RegNrBis();
    a.VIN = m_fahrzeuge->VINAktiv();
    a.VINVon = m_fahrzeuge->VINVon();
    a.VINBis = m_fahrzeuge->VINBis();
    a.Matchcode = m_fahrzeuge->MatchcodeAktiv();
    a.MatchcodeVon = m_fahrzeuge->MatchcodeVon();
    a.MatchcodeBis = m_fahrzeuge->MatchcodeBis();
    a.FahrzeugAuswahl = m_fahrzeuge->ListeAktiv();
    a.SelectedFEIDs = m_fahrzeuge->SelectedIDs();
    a.Datum = cbDatum->isChecked();
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    for (int i = 0; i < 3; ++i) {
        a.Gruppe[std::size_t(i)] = m_fahrzeuge->GruppeAktiv(i);
        a.GruppeVon[std::size_t(i)] = m_fahrzeuge->GruppeVon(i);
        a.GruppeBis[std::size_t(i)] = m_fahrzeuge->GruppeBis(i);
    }
    a.MitKarten = std::max(0, cbMitKarten->currentIndex());
    a.MitBeifahrer = cbMitBeifahrer->isChecked();
    a.OptionMatchcode = rbOptionMatchcode->isChecked();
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
        texte.Bereich[std::size_t(r)] = m_fahrzeuge->RangeText(r);
    for (int i = 0; i < 3; ++i)
        texte.Gruppe[std::size_t(i)] = m_fahrzeuge->GruppeText(i);
    texte.Umfang = cbMitKarten->currentText();
    texte.Liste = m_fahrzeuge->ListText();
    const QStringList captions = {QString(),
                                  findChild<QLabel *>(QStringLiteral("laSortierung"))->text(),
                                  QString(),
                                  QString(),
                                  m_fahrzeuge->Caption(0),
                                  m_fahrzeuge->Caption(1),
                                  m_fahrzeuge->Caption(2),
                                  m_fahrzeuge->GruppeCaption(0),
                                  m_fahrzeuge->GruppeCaption(1),
                                  m_fahrzeuge->GruppeCaption(2),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString(),
                                  cbDatum->text(),
                                  findChild<QLabel *>(QStringLiteral("laUmfang"))->text(),
                                  cbMitBeifahrer->text(),
                                  m_fahrzeuge->ListCaption()};
    printGrid(*this, m_grid.get(), m_protocol->GetAuswahl(texte, captions), m_zeitdarstellung,
              DruckTyp::VehicleDayProtocol);
}

void TfoTagesprotokollFahrzeug::pmDatenexportClick()
{
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("TagesprotokollFahrzeug"));
}
