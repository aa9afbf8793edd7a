/*
 * Shows the stored chart discs that match a selection of drivers, cards, groups and dates as a
 * grid, and opens a disc for editing or exports the grid. Changes to the selection controls meet
 * in one handler that marks the selection as changed; the next read sees this mark, checks the
 * selection, passes it to the disc list and lets the list fill the grid. The list owns the events
 * and the grid rows merely point at them, so the rows have to go before the list is read again or
 * destroyed. Preparation runs before the window is shown, because it sets the time display and
 * fills the lists that a selection is built from.
 */
#include "fo_EditSchaublattdaten.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AbsDatenExport.h"
#include "fo_EditSchaublattdaten_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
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

// Falls back to tenant 1 when no tenant object is set, so settings, selection lists and the disc
// selection all work with the same number.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

} // namespace

// The grid is created in the initialiser list because buildLayout already hands its raw pointer to
// the pages object.
TfoEditSchaublattdaten::TfoEditSchaublattdaten(const WindowSession &session,
                                               THvbConnection *connection,
                                               EditSchaublattdatenInputs inputs, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_inputs(std::move(inputs)),
      m_grid(std::make_unique<THStringGrid>()), m_list(std::make_unique<SBVerwaltung::DiscList>())
{
    setObjectName(QStringLiteral("foEditSchaublattdaten"));
    setWindowTitle(TranslateText("DRO|VANA Verwaltung Schaublattdaten [02225]"));
    setMinimumSize(700, 515);
    buildLayout();
    // The read runs on the user interface thread. Each call of Pump lets waiting events through,
    // and among them is the click on the cancel button that reaches bbAbbruchClick.
    m_list->Pump = [] { QCoreApplication::processEvents(); };
    SBVerwaltung::DiscList::InitGrid(*m_grid);
}

// The body runs before the base destructors delete the child widgets, so the selection box can
// still be asked for its cards. The explicit clearing of the rows is needed because members are
// destroyed in reverse order of declaration: m_list, which is declared after m_grid, goes first.
TfoEditSchaublattdaten::~TfoEditSchaublattdaten()
{
    m_selectionBox->SaveSelectedIDs(*this);
    // The grid only points at the events; drop the pointers before the events go.
    m_grid->DeleteRowsFrom(0);
}

void TfoEditSchaublattdaten::buildLayout()
{
    ProtocolPages::Options options;
    options.WithPrintButton = false;
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get(), options);
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    // The sort order takes row 0 and the two captions row 1, so the range rows of the selection
    // box start with row = 2.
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
    // Hands the box's controls to this window's private pointers, which is why the box is a friend
    // class. cbName and cbKartenNr get no value elsewhere in this class, and WMVorbelegung
    // dereferences them.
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
    QMenu *pmExport = m_pages->ContextMenu();
    pmEditSchaublatt = pmExport->addAction(TranslateText("Ändern"));
    pmEditSchaublatt->setObjectName(QStringLiteral("pmEditSchaublatt"));
    pmDatenexport = pmExport->addAction(TranslateText("Daten exportieren"));
    pmDatenexport->setObjectName(QStringLiteral("pmDatenexport"));
    connect(pmEditSchaublatt, &QAction::triggered, this,
            &TfoEditSchaublattdaten::pmEditSchaublattClick);
    connect(pmDatenexport, &QAction::triggered, this, &TfoEditSchaublattdaten::pmDatenexportClick);
    m_pages->MenuAboutToShow = [this] {
        // "Ändern" only for a row that carries a disc.
        const int row = m_grid->Row();
        pmEditSchaublatt->setEnabled(row >= 1 && m_grid->GetRowObject(row));
    };
    // Model rows are used as grid rows without an offset, and row 0 is the heading. SetRow has to
    // come before the call, since pmEditSchaublattClick takes the disc from the grid's current row
    // and not from the clicked index.
    connect(m_pages->GridView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) {
                if (!EditErlaubt() || index.row() < 1)
                    return;
                if (m_grid->Cells(0, index.row()).isEmpty() || !m_grid->GetRowObject(index.row()))
                    return;
                m_grid->SetRow(index.row());
                pmEditSchaublattClick();
            });

    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_pages->JumpToChosen();
        QApplication::restoreOverrideCursor();
    });
    m_selectionBox->Changed = [this] { AuswahlGeaendert(); };
    connect(cbDatum, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    m_pages->WatchChanges({cbSortierung, cbDatum, edDatumVon, edDatumBis},
                          [this] { AuswahlGeaendert(); });
    // Kept per user, but no change of the selection.
    cbRefreshSchaublattDaten->setProperty("SaveProperty", true);
    updateEnabled();
}

// Run again after the window shows and after stored properties are loaded, because either may find
// cbDatum in another state than when the layout was built.
void TfoEditSchaublattdaten::updateEnabled()
{
    m_selectionBox->UpdateEnabled();
    edDatumVon->setEnabled(cbDatum->isChecked());
    edDatumBis->setEnabled(cbDatum->isChecked());
}

// With an active ACL the right alone decides: a user of level 9000 without it is refused. Without
// an ACL, or with an inactive one, level 5000 is enough and 4999 is not. The menu handlers ask
// again themselves, so hiding the menu is not the sole barrier.
bool TfoEditSchaublattdaten::EditErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(120, 80);
    return RecBenutzer.Stufe >= 5000;
}

// Without a connection the time display stays 0. It has to be settled before the first read,
// because Auswahl copies it into the selection.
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
    m_pages->SetStatus(QString(), 1);
    DriverSelectionBox::FillSortOrders(cbSortierung);
    SBVerwaltung::DiscList::InitGrid(*m_grid);
    m_grid->FitColWidthsToTexts();
    // Without the edit right the grid has no menu, and a double click opens nothing.
    m_pages->EnableMenu(EditErlaubt());
    // The jump list is offered when the language code is empty, the same test by which Auswahl
    // sets Deutsch.
    m_pages->JumpPanel()->setVisible(GetLanguageCode().isEmpty());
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
    // Covers a sort box that has no current entry after the stored properties were applied;
    // Auswahl guards against the same index of -1.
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

// Before the window is shown this just sets the mark, so filling the lists leaves the status line
// alone. Rows already in the grid stay until the next read replaces them.
void TfoEditSchaublattdaten::AuswahlGeaendert()
{
    m_changed = true;
    if (!Angezeigt)
        return;
    m_pages->SetStatus(QString(), 1);
    SetStatusText(QString(), 2);
    m_pages->Progress()->setValue(0);
}

// Takes a snapshot of the controls, so a read is not affected by later input. Both dates are
// passed even when cbDatum is off; the Datum flag tells whether they count. DatumBis is the start
// of the last day, not its end.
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
    // The leading :: selects the free function; without it the name would find this method, which
    // takes no arguments.
    return ShowSelectionErrors(*this, ::CheckPlausibilitaet(Auswahl(), m_connection));
}

// False means that the check refused the selection. A failed or cancelled read is reported through
// AddFehler and still returns true, as does a call with nothing to read.
bool TfoEditSchaublattdaten::LeseDaten()
{
    if (!m_changed)
        return true;
    if (!CheckPlausibilitaet())
        return false;
    ++m_reads;
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrer"), 0);
    ShowSelectedRecords(*this, 0);
    // The old rows point at events of the previous read and must be gone before m_list reads
    // again.
    m_grid->DeleteRowsFrom(0);
    SBVerwaltung::DiscList::InitGrid(*m_grid);
    m_list->SetSelection(Auswahl());
    // The filter is copied into the callback, so the list does not depend on AccessList later on.
    m_list->ReplaceACL = [filter = AccessList](const QString &sql) { return filter.Cards(sql); };
    const bool gelesen = m_list->LeseDaten(m_connection);
    ShowSelectedRecords(*this, m_list->SelectedTotal());
    const std::vector<SBVerwaltung::Sprungeintrag> sprung = m_list->FuelleGrid(*m_grid);
    // The bar ends full even without events: 0 events give a maximum of 1 and a value of 1. A
    // maximum of 0 would turn a QProgressBar into a busy indicator.
    m_pages->Progress()->setMaximum(std::max(1, int(m_list->EreignisAnzahl())));
    m_pages->Progress()->setValue(m_pages->Progress()->maximum());
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    m_pages->SetStatus(TranslateText("Dateneinlesen beendet!"), 1);
    // Row 0 is the heading, so a RowCount of 1 means no discs. A RowCount of 2 can still be a
    // blank row, hence the look for an object in row 1.
    const int zeilen = std::max(0, m_grid->RowCount() - 1);
    const bool hatZeilen = zeilen > 0 && m_grid->GetRowObject(1);
    if (!gelesen)
        AddFehler(m_list->Fehler());
    // Cancelling comes first: the data page is not opened then, even if rows were read. A failed
    // read that left rows still shows them, while one without rows reports just its own error and
    // not message 111 as well.
    if (m_list->Cancelled()) {
        AddFehler(MessageText(67));
    } else if (hatZeilen) {
        for (const auto &e : sprung)
            m_pages->AddJump(QStringLiteral("%1, %2 (%3)").arg(e.Nachname, e.Vorname, e.KartenNr),
                             e.Zeile);
        m_pages->ShowData();
    } else if (gelesen) {
        AddFehler(MessageText(111));
    }
    m_changed = false;
    return true;
}

void TfoEditSchaublattdaten::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        m_list->Cancel();
}

void TfoEditSchaublattdaten::pmEditSchaublattClick()
{
    if (!EditErlaubt())
        return;
    const int row = m_grid->Row();
    // The event belongs to m_list and is invalid once LeseDaten has run, so it is used for its ID
    // before that and not afterwards.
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
        TfoEditSchaublatt edit(session(), m_connection, std::move(inputs), this);
        edit.LoadFormState(true);
        edit.Execute();
        gespeichert = edit.Gespeichert();
    }
    // With the immediate refresh switched off, the mark stays set and the next read picks up the
    // edit. A selection changed earlier also leads to a read here, even if the editor saved
    // nothing.
    if (gespeichert)
        m_changed = true;
    if (cbRefreshSchaublattDaten->isChecked() && m_changed) {
        LeseDaten();
        // The row number is restored, not the disc: if an edit moves the disc in the sort order,
        // another disc may now be selected. A result with fewer rows leaves the selection alone.
        if (row < m_grid->RowCount()) {
            m_grid->SetRow(row);
            m_pages->GridView()->selectRow(row);
        }
    }
}

void TfoEditSchaublattdaten::pmDatenexportClick()
{
    if (!EditErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("EditSchaublattdaten"));
}

// Narrows the selection to one card and one period. The times of day are dropped, so a begin at
// 18:00 selects that whole day.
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
    // Called explicitly because the setters above send no signal when a control already has the
    // value; the preset would then not lead to a read.
    AuswahlGeaendert();
}
