#include "fo_EditSchaublattdaten.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AbsDatenExport.h"
#include "fo_EditSchaublattdaten_logic.h"
#include "panel_buttons.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_UniEreignis.h"
#include "vehicle_selection_box.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

} // namespace

TfoEditSchaublattdaten::TfoEditSchaublattdaten(THvbConnection *connection,
                                               EditSchaublattdatenInputs inputs, QWidget *parent)
    : TfoVANCustomSub(parent), m_connection(connection), m_inputs(std::move(inputs)),
      m_grid(std::make_unique<THStringGrid>()), m_list(std::make_unique<SBVerwaltung::DiscList>())
{
    setObjectName(QStringLiteral("foEditSchaublattdaten"));
    setWindowTitle(TranslateText("DRO|VANA Verwaltung Schaublattdaten [02225]"));
    setMinimumSize(700, 515);
    buildLayout();
    m_list->Pump = [] { QCoreApplication::processEvents(); };
    SBVerwaltung::DiscList::InitGrid(*m_grid);
}

TfoEditSchaublattdaten::~TfoEditSchaublattdaten()
{
    m_selectionBox->SaveSelectedIDs(*this);
    // The grid only points at the events; drop the pointers before the events go.
    m_grid->DeleteRowsFrom(0);
}

void TfoEditSchaublattdaten::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten);
    auto *rsAuswahl = new QWidget(rcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    auto *rsDaten = new QWidget(rcDaten);
    rsDaten->setObjectName(QStringLiteral("rsDaten"));
    rcDaten->addTab(rsAuswahl, TranslateText("Auswahl"));
    rcDaten->addTab(rsDaten, TranslateText("Daten"));

    auto *auswahlLayout = new QVBoxLayout(rsAuswahl);
    gbAuswahl = new QGroupBox(TranslateText("Auswahl"), rsAuswahl);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    auswahlLayout->addWidget(gbAuswahl);
    auto *g = new QGridLayout(gbAuswahl);
    int row = 0;
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), row, 0);
    cbSortierung = new QComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    g->addWidget(cbSortierung, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_selectionBox = new DriverSelectionBox(gbAuswahl);
    m_selectionBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_selectionBox->AddRangeRows(g, row);
    m_selectionBox->CopyControlsTo(*this);
    m_selectionBox->AddGroupRows(g, row);
    m_selectionBox->AddCardListRow(g, row);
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
    cbRefreshSchaublattDaten =
        new QCheckBox(TranslateText("nach Änderung Anzeige sofort aktualisieren"), gbAuswahl);
    cbRefreshSchaublattDaten->setObjectName(QStringLiteral("cbRefreshSchaublattDaten"));
    cbRefreshSchaublattDaten->setChecked(true);
    g->addWidget(cbRefreshSchaublattDaten, row++, 1, 1, 3);
    paStatus = new QLabel(rsAuswahl);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAutoFillBackground(true);
    paStatus->setAlignment(Qt::AlignCenter);
    auswahlLayout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(rsAuswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    auswahlLayout->addWidget(pbFortschritt);
    auswahlLayout->addStretch(1);

    auto *datenLayout = new QVBoxLayout(rsDaten);
    paAnzeigen = new QWidget(rsDaten);
    paAnzeigen->setObjectName(QStringLiteral("paAnzeigen"));
    auto *anzeigen = new QHBoxLayout(paAnzeigen);
    anzeigen->setContentsMargins(0, 0, 0, 0);
    anzeigen->addWidget(new QLabel(TranslateText("Anzeigen ab"), paAnzeigen));
    cbAnzeigen = new QComboBox(paAnzeigen);
    cbAnzeigen->setObjectName(QStringLiteral("cbAnzeigen"));
    anzeigen->addWidget(cbAnzeigen, 1);
    datenLayout->addWidget(paAnzeigen);
    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    datenLayout->addWidget(sgDaten, 1);
    pmExport = new QMenu(sgDaten);
    pmExport->setObjectName(QStringLiteral("pmExport"));
    pmEditSchaublatt = pmExport->addAction(TranslateText("Ändern"));
    pmEditSchaublatt->setObjectName(QStringLiteral("pmEditSchaublatt"));
    pmDatenexport = pmExport->addAction(TranslateText("Daten exportieren"));
    pmDatenexport->setObjectName(QStringLiteral("pmDatenexport"));
    connect(pmEditSchaublatt, &QAction::triggered, this,
            &TfoEditSchaublattdaten::pmEditSchaublattClick);
    connect(pmDatenexport, &QAction::triggered, this, &TfoEditSchaublattdaten::pmDatenexportClick);
    connect(sgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // "Ändern" only for a row that carries a disc.
        const int row = m_grid->Row();
        pmEditSchaublatt->setEnabled(row >= 1 && m_grid->GetRowObject(row));
        pmExport->popup(sgDaten->viewport()->mapToGlobal(p));
    });
    connect(sgDaten, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!EditErlaubt() || index.row() < 1)
            return;
        if (m_grid->Cells(0, index.row()).isEmpty() || !m_grid->GetRowObject(index.row()))
            return;
        m_grid->SetRow(index.row());
        pmEditSchaublattClick();
    });

    bbAuswahl = new QPushButton(TranslateText("Auswahl"), Panel1);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAuswahl->setDefault(true);
    bbAbbruch = new QPushButton(TranslateText("Abbrechen"), Panel1);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    InsertPanelButtons(Panel1, {bbAuswahl, bbAbbruch});

    for (QWidget *w : std::initializer_list<QWidget *>{cbSortierung, cbDatum, edDatumVon,
                                                       edDatumBis, cbRefreshSchaublattDaten})
        w->setProperty("SaveProperty", true);
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { LeseDaten(); });
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoEditSchaublattdaten::bbAbbruchClick);
    connect(cbAnzeigen, &QComboBox::activated, this, &TfoEditSchaublattdaten::cbAnzeigenChange);
    m_selectionBox->Changed = [this] { AuswahlGeaendert(); };
    connect(cbDatum, &QCheckBox::toggled, this, [this] {
        updateEnabled();
        AuswahlGeaendert();
    });
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { AuswahlGeaendert(); });
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::dateChanged, this, [this] { AuswahlGeaendert(); });
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 1 || m_reading)
            return;
        // The change to the data sheet runs the check; a failed check refuses it.
        if (!LeseDaten()) {
            const QSignalBlocker block(rcDaten);
            rcDaten->setCurrentIndex(0);
        }
    });
    updateEnabled();
}

void TfoEditSchaublattdaten::updateEnabled()
{
    m_selectionBox->UpdateEnabled();
    edDatumVon->setEnabled(cbDatum->isChecked());
    edDatumBis->setEnabled(cbDatum->isChecked());
}

void TfoEditSchaublattdaten::setStatus(const QString &text, int art)
{
    QColor grund(192, 192, 192);
    QColor schrift(Qt::black);
    if (art == 2) {
        grund = QColor(0, 255, 255);
        schrift = QColor(0, 0, 255);
    }
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, schrift);
    paStatus->setPalette(p);
    paStatus->setText(text);
}

bool TfoEditSchaublattdaten::EditErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(120, 80);
    return RecBenutzer.Stufe >= 5000;
}

void TfoEditSchaublattdaten::Vorbereiten()
{
    m_zeitanzeige = 0;
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        m_zeitanzeige =
            einstellungen.GetEinstellungenAllgemein(mandantNummer(Mandant), RecBenutzer.Benutzer)
                    .Ortszeit
                ? 1
                : 0;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitanzeige), 1);
    setStatus(QString(), 1);
    {
        const QSignalBlocker block(cbSortierung);
        cbSortierung->clear();
        cbSortierung->addItems({TranslateText("nach Name"), TranslateText("nach Kartennummer"),
                                TranslateText("nach Personalnummer")});
        cbSortierung->setCurrentIndex(0);
    }
    SBVerwaltung::DiscList::InitGrid(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the edit right the grid has no menu, and a double click opens nothing.
    sgDaten->setContextMenuPolicy(EditErlaubt() ? Qt::CustomContextMenu : Qt::NoContextMenu);
    paAnzeigen->setVisible(GetLanguageCode().isEmpty());
    FuelleAuswahllisten();
}

void TfoEditSchaublattdaten::FuelleAuswahllisten()
{
    if (!m_connection)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_selectionBox->Fill(
        LoadDriverSelectionLists(m_connection, mandantNummer(Mandant), AccessList));
    QApplication::restoreOverrideCursor();
}

int TfoEditSchaublattdaten::Execute()
{
    Vorbereiten();
    return TfoVANCustomSub::Execute();
}

void TfoEditSchaublattdaten::FormShow()
{
    TfoVANCustomSub::FormShow();
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
    updateEnabled();
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

void TfoEditSchaublattdaten::AfterPropertiesLoaded()
{
    m_selectionBox->LoadSelectedIDs(*this);
    updateEnabled();
}

void TfoEditSchaublattdaten::AuswahlGeaendert()
{
    m_changed = true;
    if (!Angezeigt)
        return;
    setStatus(QString(), 1);
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

DriverProtocolSelection TfoEditSchaublattdaten::Auswahl() const
{
    DriverProtocolSelection a;
    a.Mandant = mandantNummer(Mandant);
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    m_selectionBox->CopyTo(a);
    a.Datum = cbDatum->isChecked();
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.Zeitdarstellung = m_zeitanzeige;
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

bool TfoEditSchaublattdaten::CheckPlausibilitaet()
{
    ClearFehler();
    for (const SelectionError &f : ::CheckPlausibilitaet(Auswahl(), m_connection))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    return KeineFehler();
}

bool TfoEditSchaublattdaten::LeseDaten()
{
    if (!m_changed)
        return true;
    if (!CheckPlausibilitaet())
        return false;
    ++m_reads;
    m_reading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    gbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    setStatus(TranslateText("Daten werden eingelesen! Bitte warten ..."), 2);
    SetStatusText(QStringLiteral("%1 %2").arg(0).arg(TranslateText("Datensätze selektiert")), 2);
    pbFortschritt->setMaximum(0);
    pbFortschritt->setValue(0);
    m_grid->DeleteRowsFrom(0);
    SBVerwaltung::DiscList::InitGrid(*m_grid);
    cbAnzeigen->clear();
    cbAnzeigen->addItem(TranslateText("Alle Fahrer"), 0);
    m_list->SetSelection(Auswahl());
    m_list->ReplaceACL = [filter = AccessList](const QString &sql) { return filter.Cards(sql); };
    const bool gelesen = m_list->LeseDaten(m_connection);
    SetStatusText(QStringLiteral("%1 %2")
                      .arg(m_list->SelectedTotal())
                      .arg(TranslateText("Datensätze selektiert")),
                  2);
    const std::vector<SBVerwaltung::Sprungeintrag> sprung = m_list->FuelleGrid(*m_grid);
    pbFortschritt->setMaximum(std::max(1, int(m_list->EreignisAnzahl())));
    pbFortschritt->setValue(pbFortschritt->maximum());
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    setStatus(TranslateText("Dateneinlesen beendet!"), 1);
    const int zeilen = std::max(0, m_grid->RowCount() - 1);
    const bool hatZeilen = zeilen > 0 && m_grid->GetRowObject(1);
    if (!gelesen)
        AddFehler(m_list->Fehler());
    if (m_list->Cancelled()) {
        AddFehler(MessageText(67));
    } else if (hatZeilen) {
        for (const auto &e : sprung)
            cbAnzeigen->addItem(
                QStringLiteral("%1, %2 (%3)").arg(e.Nachname, e.Vorname, e.KartenNr), e.Zeile);
        cbAnzeigen->setCurrentIndex(0);
        cbAnzeigen->setMaxVisibleItems(std::min(20, cbAnzeigen->count()));
        const QSignalBlocker block(rcDaten);
        rcDaten->setCurrentIndex(1);
    } else if (gelesen) {
        AddFehler(MessageText(111));
    }
    m_changed = false;
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    m_reading = false;
    return true;
}

void TfoEditSchaublattdaten::bbAbbruchClick()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ja = ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes;
    QApplication::restoreOverrideCursor();
    if (ja)
        m_list->Cancel();
}

void TfoEditSchaublattdaten::pmEditSchaublattClick()
{
    if (!EditErlaubt())
        return;
    const int row = m_grid->Row();
    const auto *event = m_grid->RowObject<TObjUniEreignis>(row);
    if (row < 1 || !event)
        return;
    bool gespeichert = false;
    if (m_inputs.EditDisc) {
        gespeichert = m_inputs.EditDisc(event->ID);
    } else {
        // The card and vehicle overviews as pickers, where the master data set them.
        EditSchaublattInputs inputs{event->ID, m_inputs.PickCard, m_inputs.PickVehicle};
        if (!inputs.PickCard && DriverSelectionBox::DefaultCardPicker())
            inputs.PickCard = [this, picker = DriverSelectionBox::DefaultCardPicker()](int) {
                return picker(this, QStringLiteral("Nachname"));
            };
        if (!inputs.PickVehicle && VehicleSelectionBox::DefaultPicker())
            inputs.PickVehicle = [this, picker = VehicleSelectionBox::DefaultPicker()](int) {
                return picker(this, TranslateText("Kennzeichen"));
            };
        TfoEditSchaublatt edit(m_connection, std::move(inputs), this);
        edit.TakeSessionFrom(*this);
        edit.ACL = ACL;
        edit.LoadFormState(true);
        edit.Execute();
        gespeichert = edit.Gespeichert();
    }
    if (gespeichert)
        m_changed = true;
    if (cbRefreshSchaublattDaten->isChecked() && m_changed) {
        LeseDaten();
        if (row < m_grid->RowCount()) {
            m_grid->SetRow(row);
            sgDaten->selectRow(row);
        }
    }
}

void TfoEditSchaublattdaten::pmDatenexportClick()
{
    if (!EditErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("EditSchaublattdaten"));
}

void TfoEditSchaublattdaten::cbAnzeigenChange()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int zeile = cbAnzeigen->currentData().toInt();
    const int ziel = zeile > 0 ? zeile : 1;
    m_grid->SetRow(ziel);
    sgDaten->scrollTo(m_grid->index(ziel, 0), QAbstractItemView::PositionAtTop);
    sgDaten->selectRow(ziel);
    sgDaten->setFocus();
    QApplication::restoreOverrideCursor();
}

void TfoEditSchaublattdaten::WMVorbelegung(int idKarte, double beginn, double ende)
{
    // The preset must not replace the user's stored selection.
    SavePropertiesAktiv = false;
    cbSortierung->setCurrentIndex(0);
    cbName->setChecked(false);
    cbKartenNr->setChecked(true);
    m_selectionBox->SelectCard(idKarte);
    for (int i = 1; i <= 3; ++i) {
        if (auto *box = findChild<QCheckBox *>(QStringLiteral("cbGruppe%1").arg(i)))
            box->setChecked(false);
    }
    cbDatum->setChecked(true);
    edDatumVon->setDate(DateTimeToQDateTime(beginn).date());
    edDatumBis->setDate(DateTimeToQDateTime(ende).date());
    updateEnabled();
    AuswahlGeaendert();
}
