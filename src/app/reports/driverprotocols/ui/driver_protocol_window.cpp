/*
 * Builds a window with a selection sheet and a data sheet, reads the drivers' day values for the
 * chosen selection into a string grid, and prints or exports that grid. Auswahl() turns the
 * controls into a selection record, which the plausibility check and m_protocol both work from;
 * LeseDaten() runs the whole read. SetGeaendert() marks the shown data as outdated, and only then
 * does LeseDaten() read again. The read handles window events while it works, so m_reading and
 * disabled controls keep a second read from starting inside the first. The grid points at values
 * held by m_protocol, so its rows have to go before those values are cleared.
 */
#include "driver_protocol_window.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "panel_buttons.h"
#include "propertiesdatei.h"
#include "protocol_window_steps.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "status_panel.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks the connection up by name on each call instead of keeping a pointer. The result can be
// null; loadDriverLists and LadeEinstellungen then skip their database work.
THvbConnection *verbindung()
{
    return THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

// Falls back to tenant 1 when no tenant object is set, so lists, settings and selection still
// agree on one number.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// The grid and the protocol are created in the initializer list because buildLayout hands the grid
// to its view. The progress callback uses pbFortschritt, so it can only run after buildLayout.
DriverProtocolWindow::DriverProtocolWindow(const WindowSession &session, bool nachtstunden,
                                           QWidget *parent)
    : TfoVANCustomSub(session, parent), m_nightHours(nachtstunden),
      m_grid(std::make_unique<THStringGrid>()), m_protocol(std::make_unique<DriverDayProtocol>())
{
    buildLayout();
    FormProtocolStatusPanels(StatusPanels(), 180);
    // Lets a click on bbAbbruch arrive while LeseDaten is still on the call stack; without it the
    // read could not be cancelled and the window would not redraw.
    m_protocol->Yield = [] { QCoreApplication::processEvents(); };
    m_protocol->Progress = [this](int position, int maximum) {
        pbFortschritt->setMaximum(maximum);
        pbFortschritt->setValue(position);
    };
}

// Both steps belong in the body: m_selectionBox is a child widget and still exists here, while the
// base destructor deletes the children later.
DriverProtocolWindow::~DriverProtocolWindow()
{
    // The card selection list is kept per user as a property of the form.
    m_selectionBox->SaveSelectedIDs(*this);
    // The grid only points at the day values; drop the pointers before the values go.
    m_grid->DeleteRowsFrom(0);
}

void DriverProtocolWindow::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten);
    rsAuswahl = new QWidget(rcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    rsDaten = new QWidget(rcDaten);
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
    cbSortierung = combo(gbAuswahl, "cbSortierung");
    g->addWidget(cbSortierung, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("Herkunft"), gbAuswahl), row, 0);
    cbHerkunft = combo(gbAuswahl, "cbHerkunft");
    g->addWidget(cbHerkunft, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_selectionBox = new DriverSelectionBox(gbAuswahl);
    m_selectionBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_selectionBox->AddRangeRows(g, row);
    m_selectionBox->CopyControlsTo(*this);
    cbDatum = new QCheckBox(TranslateText("Datum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    // Disabled to match the unchecked cbDatum; updateRangeControls keeps the two in step from then
    // on.
    for (QDateEdit *e : {edDatumVon, edDatumBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setEnabled(false);
    }
    g->addWidget(cbDatum, row, 0);
    g->addWidget(edDatumVon, row, 1);
    g->addWidget(edDatumBis, row++, 2);
    m_selectionBox->AddGroupRows(g, row);
    m_selectionBox->AddCardListRow(g, row);
    g->addWidget(new QLabel(TranslateText("Optionen"), gbAuswahl), row, 0);
    cbUngesteckteZeiten = new QCheckBox(
        TranslateText("Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte berücksichtigen"),
        gbAuswahl);
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbUngesteckteZeiten"));
    cbUngesteckteZeiten->setChecked(true);
    g->addWidget(cbUngesteckteZeiten, row++, 1, 1, 3);
    cbUnbekannteZeiten =
        new QCheckBox(TranslateText("Unbekannte Zeiten (?) berücksichtigen"), gbAuswahl);
    cbUnbekannteZeiten->setObjectName(QStringLiteral("cbUnbekannteZeiten"));
    cbUnbekannteZeiten->setChecked(true);
    g->addWidget(cbUnbekannteZeiten, row++, 1, 1, 3);
    // Empty layout between the selection group and the status panel. Widgets placed here lie
    // outside gbAuswahl, so disabling that group during a read does not reach them.
    m_extra = new QVBoxLayout();
    auswahlLayout->addLayout(m_extra);
    paStatus = StatusPanel::New(rsAuswahl);
    auswahlLayout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(rsAuswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    // Qt replaces %p with the percentage; the second percent sign is printed as it stands.
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    auswahlLayout->addWidget(pbFortschritt);
    auswahlLayout->addStretch(1);

    auto *datenLayout = new QVBoxLayout(rsDaten);
    paAnzeigen = new QWidget(rsDaten);
    paAnzeigen->setObjectName(QStringLiteral("paAnzeigen"));
    auto *anzeigen = new QHBoxLayout(paAnzeigen);
    anzeigen->setContentsMargins(0, 0, 0, 0);
    anzeigen->addWidget(new QLabel(TranslateText("Anzeigen ab"), paAnzeigen));
    cbAnzeigen = combo(paAnzeigen, "cbAnzeigen");
    anzeigen->addWidget(cbAnzeigen, 1);
    datenLayout->addWidget(paAnzeigen);
    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    // The view gets a plain pointer; the window keeps ownership of the grid through m_grid.
    sgDaten->SetGrid(m_grid.get());
    datenLayout->addWidget(sgDaten, 1);
    pmExport = new QMenu(sgDaten);
    pmExport->setObjectName(QStringLiteral("pmExport"));
    pmDatenexport = pmExport->addAction(TranslateText("Daten exportieren"));
    pmDatenexport->setObjectName(QStringLiteral("pmDatenexport"));
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself,
    // which gives the handler the chance to test the export right first.
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // Without the export right the grid has no menu and cannot be exported.
        if (!ExportErlaubt())
            return;
        // Scroll areas report the position relative to their viewport, so the viewport, not the
        // view, has to convert it to screen coordinates.
        pmExport->popup(sgDaten->viewport()->mapToGlobal(p));
    });
    connect(pmDatenexport, &QAction::triggered, this, &DriverProtocolWindow::pmDatenexportClick);

    bbAuswahl = new QPushButton(TranslateText("Auswahl"), Panel1);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAuswahl->setDefault(true);
    bbAbbruch = new QPushButton(TranslateText("Abbrechen"), Panel1);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    bbDruck = new QPushButton(TranslateText("Anzeige/Druck"), Panel1);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    bbDruck->setEnabled(false);
    InsertPanelButtons(Panel1, {bbAuswahl, bbAbbruch, bbDruck});

    // The controls whose values are kept per user (the driver ranges mark their own).
    KeepPerUser({cbSortierung, cbHerkunft, cbDatum, edDatumVon, edDatumBis, cbUngesteckteZeiten,
                 cbUnbekannteZeiten});
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { LeseDaten(); });
    connect(bbAbbruch, &QPushButton::clicked, this, &DriverProtocolWindow::bbAbbruchClick);
    connect(bbDruck, &QPushButton::clicked, this, &DriverProtocolWindow::bbDruckClick);
    // The activated signal is sent only for a choice by the user, so refilling the list in
    // LeseDaten does not move the grid.
    connect(cbAnzeigen, &QComboBox::activated, this, &DriverProtocolWindow::cbAnzeigenChange);
    m_selectionBox->Changed = [this] { SetGeaendert(); };
    for (QCheckBox *c : {cbDatum, cbUngesteckteZeiten, cbUnbekannteZeiten})
        connect(c, &QCheckBox::toggled, this, [this] {
            updateRangeControls();
            SetGeaendert();
        });
    for (QComboBox *c : {cbSortierung, cbHerkunft})
        connect(c, &QComboBox::currentTextChanged, this, [this] { SetGeaendert(); });
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::dateChanged, this, [this] { SetGeaendert(); });
    // Index 1 is the data sheet. The tabs stay usable during a read, so m_reading stops a click on
    // them from starting another one.
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 1 || m_reading)
            return;
        // The change to the data sheet runs the check; a failed check refuses it.
        if (!LeseDaten()) {
            const QSignalBlocker block(rcDaten);
            rcDaten->setCurrentIndex(0);
        }
    });
}

// The enabled states are set explicitly because a check box sends no toggled signal when the
// stored state equals its current one.
void DriverProtocolWindow::AfterPropertiesLoaded()
{
    m_selectionBox->LoadSelectedIDs(*this);
    updateRangeControls();
}

void DriverProtocolWindow::updateRangeControls()
{
    m_selectionBox->UpdateEnabled();
    for (QWidget *w : {static_cast<QWidget *>(edDatumVon), static_cast<QWidget *>(edDatumBis)})
        w->setEnabled(cbDatum->isChecked());
}

// Signals that arrive while Angezeigt is false are dropped. Afterwards a change blocks printing
// until the next read, since the grid still holds the rows of the former selection.
void DriverProtocolWindow::SetGeaendert()
{
    if (!Angezeigt)
        return;
    m_changed = true;
    bbDruck->setEnabled(false);
    StatusPanel::Show(paStatus, StatusPanel::Idle, QString());
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

// Auswahl passes on the positions in both lists, not their texts, so the order of the entries has
// a meaning: "nach Kartennummer" is sent as Sortierung 1. Clearing first keeps a repeated call
// from doubling the entries.
void DriverProtocolWindow::fillLists()
{
    cbHerkunft->clear();
    for (const TRecFahrerHerkunft *h : Herkuenfte())
        cbHerkunft->addItem(TranslateText(h->Text));
    cbSortierung->clear();
    cbSortierung->addItems({TranslateText("nach Name"), TranslateText("nach Kartennummer"),
                            TranslateText("nach Personalnummer")});
    buildGridHeader();
    m_grid->FitColWidthsToTexts();
    loadDriverLists();
}

int DriverProtocolWindow::DatenMandant() const
{
    return mandantNummer(Mandant);
}

void DriverProtocolWindow::loadDriverLists()
{
    THvbConnection *db = verbindung();
    if (!db)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_selectionBox->Fill(LoadDriverSelectionLists(db, DatenMandant(), AccessList));
    QApplication::restoreOverrideCursor();
}

// Without a connection the time display and archive mode keep their present values, and the status
// text is written all the same. The time display is 1 for local time and 0 otherwise; both the
// selection and the printout use it.
void DriverProtocolWindow::LadeEinstellungen()
{
    if (THvbConnection *db = verbindung()) {
        tuEinstellungen einstellungen(db);
        const TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(DatenMandant(), RecBenutzer.Benutzer);
        m_timeDisplay = rec.Ortszeit ? 1 : 0;
        m_archiveMode = rec.Archivierungsziel;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_timeDisplay), 1);
}

int DriverProtocolWindow::Execute()
{
    LadeEinstellungen();
    fillLists();
    return TfoVANCustomSub::Execute();
}

// Puts the upper ends of the name and card number ranges on the last list entry, index 24 for 25
// entries. Empty lists are left alone, as there is no entry to choose.
void DriverProtocolWindow::startBisOnLastEntry()
{
    if (ErstmalsAngezeigt)
        return;
    for (QComboBox *bis : {cbNameBis, cbKartenNrBis}) {
        if (bis && bis->count() > 0)
            bis->setCurrentIndex(bis->count() - 1);
    }
}

void DriverProtocolWindow::FormShow()
{
    TfoVANCustomSub::FormShow();
    // The jump list only in the German interface.
    paAnzeigen->setVisible(MitSprungliste && GetLanguageCode().isEmpty());
    // An index of -1 means that nothing is chosen; the first entry then takes its place.
    if (cbHerkunft->currentIndex() < 0)
        cbHerkunft->setCurrentIndex(0);
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
}

// Builds a fresh record from the controls on each call. completeSelection runs last, so it sees
// the filled record and can still change any field.
DriverProtocolSelection DriverProtocolWindow::Auswahl() const
{
    DriverProtocolSelection a;
    a.Mandant = DatenMandant();
    // With nothing chosen the index is -1, which becomes 0, the first entry.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    a.Herkunft = std::max(0, cbHerkunft->currentIndex());
    m_selectionBox->CopyTo(a);
    // The two dates are copied even when this flag is false, so the flag alone tells whether they
    // count.
    a.Datum = cbDatum->isChecked();
    // Both bounds are the start of their day, the upper one too: the same day in both fields gives
    // two equal values.
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    a.UnbekannteZeiten = cbUnbekannteZeiten->isChecked();
    a.Zeitdarstellung = m_timeDisplay;
    a.Archivmodus = m_archiveMode;
    a.Deutsch = GetLanguageCode().isEmpty();
    a.Nachtstunden = m_nightHours;
    completeSelection(a);
    return a;
}

bool DriverProtocolWindow::CheckPlausibilitaet()
{
    // The leading :: is required, because the member of the same name hides the free function
    // here.
    return ShowSelectionErrors(*this, ::CheckPlausibilitaet(Auswahl(), verbindung()));
}

// Returns true at once if nothing has changed, false if the check fails, and otherwise the result
// of the protocol's read. The tab handler goes back to the selection sheet on false, so a read
// without rows does not by itself count as a refusal.
bool DriverProtocolWindow::LeseDaten()
{
    if (!m_changed)
        return true;
    if (!CheckPlausibilitaet())
        return false;
    // Set before the read begins to handle events and reset at the very end, so the tab handler
    // stays quiet throughout.
    m_reading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are handled during the read, so reading again, closing and changing the selection are
    // blocked; only cancelling is opened up.
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    gbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    StatusPanel::Show(paStatus, StatusPanel::Working,
                      TranslateText("Daten werden eingelesen! Bitte warten ..."));
    // Paints at once, because the event loop does not run again until the read first yields.
    paStatus->repaint();
    ShowSelectedRecords(*this, 0);
    // A maximum of 0 makes Qt show a busy bar without a percentage until the first progress call
    // brings the real maximum.
    pbFortschritt->setMaximum(0);
    pbFortschritt->setValue(0);
    cbAnzeigen->clear();
    // The item data is a grid row; 0 stands for all drivers and is mapped to row 1 in
    // cbAnzeigenChange.
    cbAnzeigen->addItem(TranslateText("Alle Fahrer"), 0);
    // Must come before the protocol is cleared, as the rows point at its day values.
    m_grid->DeleteRowsFrom(0);
    m_protocol->SetSelection(Auswahl());
    // The callback holds its own copy of the access filter, so it does not refer back to the
    // window.
    m_protocol->ReplaceACL = [filter = AccessList](const QString &sql) {
        return filter.Cards(sql);
    };
    m_protocol->Clear();
    VorDemLesen();
    const bool gelesen = m_protocol->LeseDaten(verbindung());
    ShowSelectedRecords(*this, m_protocol->RecordTotal());
    // Messages are passed on whether or not the read succeeded.
    for (const QString &fehler : m_protocol->Fehler())
        AddFehler(fehler);
    // A failed or cancelled read leaves the grid without rows instead of showing part of the data.
    if (gelesen && !m_protocol->Cancelled())
        buildRows();
    m_grid->FitColWidthsToTexts();
    m_grid->Repaint();
    StatusPanel::Show(paStatus, StatusPanel::Idle, TranslateText("Dateneinlesen beendet!"));
    if (m_protocol->Cancelled()) {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(67));
    } else if (ZeilenAnzahl() > 0) {
        for (const auto &e : SprungEintraege())
            cbAnzeigen->addItem(e.Nachname + QStringLiteral(", ") + e.Vorname +
                                    QStringLiteral(" (") + e.Kartennummer + QLatin1Char(')'),
                                e.Zeile);
        cbAnzeigen->setCurrentIndex(0);
        // The open list is as long as its content up to 20 lines: 8 entries show 8, 150 show 20
        // and scroll.
        cbAnzeigen->setMaxVisibleItems(std::min(20, cbAnzeigen->count()));
        bbDruck->setEnabled(true);
        const QSignalBlocker block(rcDaten);
        rcDaten->setCurrentIndex(SeiteNachDemLesen());
    } else {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(111));
    }
    m_changed = false;
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    m_reading = false;
    return gelesen;
}

// The question opens from within the running read, which stands still until it is answered.
// LeseDaten learns of a yes through Cancelled().
void DriverProtocolWindow::bbAbbruchClick()
{
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_protocol->Cancel();
}

// Without an ACL object the export is allowed; otherwise the right decides. It is tested both when
// the menu opens and when the action runs.
bool DriverProtocolWindow::ExportErlaubt() const
{
    return !ACL || ACL->HatRecht(120, 80);
}

void DriverProtocolWindow::pmDatenexportClick()
{
    if (!ExportErlaubt())
        return;
    // The export name is the form's component name without its first "fo".
    QString name = objectName();
    // Finds the first lower-case "fo" wherever it stands, so "foWochenprotokoll" becomes
    // "Wochenprotokoll"; a name without it stays whole.
    const qsizetype fo = name.indexOf(QLatin1String("fo"));
    if (fo >= 0)
        name.remove(fo, 2);
    exportStringGrid(this, m_grid.get(), name);
}

// Rows above 0 are used as they are, so a driver starting in row 42 scrolls row 42 to the top.
// "Alle Fahrer" carries 0 and leads to row 1, as does an empty list, whose missing data converts
// to 0.
void DriverProtocolWindow::cbAnzeigenChange()
{
    const int zeile = cbAnzeigen->currentData().toInt();
    const int ziel = zeile > 0 ? zeile : 1;
    m_grid->SetRow(ziel);
    sgDaten->scrollTo(m_grid->index(ziel, 0), QAbstractItemView::PositionAtTop);
    sgDaten->selectRow(ziel);
    sgDaten->setFocus();
}

// Takes the selection from DruckAuswahl, which asks the protocol, rather than from the controls,
// so it belongs to the rows in the grid.
void DriverProtocolWindow::bbDruckClick()
{
    printGrid(*this, m_grid.get(), DruckAuswahl(), m_timeDisplay, DruckTyp());
}

void DriverProtocolWindow::buildGridHeader()
{
    m_protocol->buildGridHeader(*m_grid);
}

// From here on the grid refers to day values inside m_protocol, which must outlive the rows.
void DriverProtocolWindow::buildRows()
{
    m_protocol->BaueTageswerte(*m_grid);
}

// LeseDaten enables printing only if this count is above 0.
int DriverProtocolWindow::ZeilenAnzahl() const
{
    return m_protocol->Zeilen();
}

// Returns a reference into m_protocol, not a copy. LeseDaten stores each entry's Zeile as the item
// data that cbAnzeigenChange jumps to.
const std::vector<DriverDayProtocol::JumpEntry> &DriverProtocolWindow::SprungEintraege() const
{
    return m_protocol->Sprungliste();
}

TRecAuswahl DriverProtocolWindow::DruckAuswahl() const
{
    return m_protocol->GetAuswahl();
}

// The order matters: the position in this list is what Auswahl passes on as Herkunft.
std::vector<const TRecFahrerHerkunft *> DriverProtocolWindow::Herkuenfte() const
{
    return TagesprotokollHerkuenfte();
}

// Gives code that cannot reach the file-local function the same connection.
THvbConnection *DriverProtocolWindow::Verbindung()
{
    return verbindung();
}
