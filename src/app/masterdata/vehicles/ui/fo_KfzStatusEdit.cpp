/*
 * Shows the two status inputs of a tenant's vehicles in a grid and lets them be changed for one
 * vehicle or for the whole list. The filter tab only marks the list as stale; the read itself runs
 * in one central method, started by the selection button, by opening the vehicle tab or after a
 * change. That read works in the GUI thread and pumps events, so a running flag guards against a
 * second start and a cancel flag ends it. The change dialog borrows the grid of the list window,
 * takes the VINs from its third column and reports back whether the list must be read again.
 */
#include "fo_KfzStatusEdit.h"

#include "HvbMain.h"
#include "ThreadProgressBar.h"
#include "app_config.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_KfzStatusEdit_logic.h"
#include "fr_KfzStatusAuswahl.h"
#include "main_connection.h"
#include "masterdata_window_parts.h"
#include "panel_buttons.h"
#include "status_panel.h"
#include "tenant_choices.h"
#include "tu_Fahrzeuge.h"
#include "tu_KfzStatus.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upprtgrd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using MasterdataWindow::Breite;
using MasterdataWindow::DatenLayout;

namespace {

// The literals hold umlauts, so they are decoded as UTF-8 before the German text is handed to
// TranslateText as the text to translate.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// The position in this array is the group index used throughout the window: the names in
// baueAuswahl, the fields of KfzStatusEditGruppenFelder and auswahl.Gruppen run in parallel. Index
// 3, for example, must mean Abteilung in each of them, so an entry can only be moved or added in
// all places together.
const char *const GruppenTitel[7] = {"Gruppe 1",     "Gruppe 2",    "Gruppe 3",   "Abteilung",
                                     "Kostenstelle", "Hauptgruppe", "Untergruppe"};

} // namespace

// ---------------------------------------------------------------------------------------------
// Status-input window
// ---------------------------------------------------------------------------------------------

TfoKfzStatusEdit::TfoKfzStatusEdit(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foKfzStatusEdit"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Statuseingänge Fahrzeug [05083]"));
    CaptionStart = windowTitle();

    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAbbruch = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    bbSerienUpdate = new QPushButton(Tr("Serienänderung"), SpeedPanel);
    bbSerienUpdate->setObjectName(QStringLiteral("bbSerienUpdate"));
    bbSerienUpdate->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbAbbruch, bbSerienUpdate});

    // The tab widget has to exist before the two build methods run, because both create their page
    // as its child and add it there. baueAuswahl comes first and so gets the left tab.
    pcDaten = new QTabWidget(paDaten);
    pcDaten->setObjectName(QStringLiteral("pcDaten"));
    DatenLayout(paDaten)->addWidget(pcDaten, 1);
    baueAuswahl();
    baueDaten();

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
    connect(bbSerienUpdate, &QPushButton::clicked, this, [this] { bbSerienUpdateClick(); });
    // Connected only after both pages are added, since adding the first tab already changes the
    // current index. Opening the vehicle tab by hand reads the list if it is stale; while lade
    // runs, its own switch to this tab is ignored through m_laeuft.
    connect(pcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcDaten->widget(index) != rsDaten || m_laeuft)
            return;
        // The list may be shown only while the error list is empty.
        if (!KeineFehler()) {
            // Goes back to the filter page without emitting another currentChanged.
            const QSignalBlocker sperre(pcDaten);
            pcDaten->setCurrentWidget(rsAuswahl);
            return;
        }
        // Returns at once when nothing has changed since the last read, so switching between the
        // tabs does not query again.
        lade();
    });
}

// Defined here and not in the header because the unique_ptr needs the complete type THStringGrid
// to delete it, and the header only declares that class.
TfoKfzStatusEdit::~TfoKfzStatusEdit() = default;

void TfoKfzStatusEdit::baueAuswahl()
{
    rsAuswahl = new QWidget(pcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    pcDaten->addTab(rsAuswahl, Tr("Auswahl"));
    auto *g = new QGridLayout(rsAuswahl);
    edMandant = new QComboBox(rsAuswahl);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    cbSortierung = new QComboBox(rsAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->setProperty("SaveProperty", true);
    g->addWidget(new QLabel(Tr("Mandant"), rsAuswahl), 0, 0);
    g->addWidget(edMandant, 0, 1);
    g->addWidget(new QLabel(Tr("Sortierung"), rsAuswahl), 1, 0);
    g->addWidget(cbSortierung, 1, 1);
    // Object names are built from these untranslated names, so they stay the same in every
    // language: "Gruppe 1" on screen belongs to cbGruppe1 and edGruppe1.
    static const char *const namen[7] = {"Gruppe1",      "Gruppe2",     "Gruppe3",    "Abteilung",
                                         "Kostenstelle", "Hauptgruppe", "Untergruppe"};
    for (int i = 0; i < 7; ++i) {
        cbGruppe[i] = new QCheckBox(Tr(GruppenTitel[i]), rsAuswahl);
        cbGruppe[i]->setObjectName(QStringLiteral("cb") + QLatin1String(namen[i]));
        edGruppe[i] = new QComboBox(rsAuswahl);
        edGruppe[i]->setObjectName(QStringLiteral("ed") + QLatin1String(namen[i]));
        edGruppe[i]->setEditable(true);
        edGruppe[i]->lineEdit()->setMaxLength(20);
        // A value can be entered only while the box beside it is ticked; the toggled handler below
        // keeps the two in step.
        edGruppe[i]->setEnabled(false);
        for (QWidget *w :
             {static_cast<QWidget *>(cbGruppe[i]), static_cast<QWidget *>(edGruppe[i])})
            w->setProperty("SaveProperty", true);
        g->addWidget(cbGruppe[i], 2 + i, 0);
        g->addWidget(edGruppe[i], 2 + i, 1);
        // The pointer is captured by value in the lambdas. The loop variable is gone when they
        // run, so each connection needs its own copy of the box it serves.
        QComboBox *liste = edGruppe[i];
        connect(cbGruppe[i], &QCheckBox::toggled, this, [this, liste](bool an) {
            liste->setEnabled(an);
            markiereNeuLaden();
        });
        // Input is turned to upper case while typing. setText puts the cursor at the end, so its
        // position is kept and set again: typing b between A and C gives "ABC" with the cursor
        // still at 2 instead of 3. setText does not emit textEdited, so the handler does not call
        // itself.
        connect(liste->lineEdit(), &QLineEdit::textEdited, this, [this, liste](const QString &t) {
            const int pos = liste->lineEdit()->cursorPosition();
            liste->lineEdit()->setText(t.toUpper());
            liste->lineEdit()->setCursorPosition(pos);
            markiereNeuLaden();
        });
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { markiereNeuLaden(); });
    }
    paStatus = StatusPanel::New(rsAuswahl);
    g->addWidget(paStatus, 9, 0, 1, 2);
    pbFortschritt = new QProgressBar(rsAuswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    g->addWidget(pbFortschritt, 10, 0, 1, 2);
    g->setRowStretch(11, 1);
    // The value lists belong to a tenant, so they are filled again before the list is marked as
    // stale.
    connect(edMandant, &QComboBox::currentIndexChanged, this, [this] {
        fuelleWertlisten();
        markiereNeuLaden();
    });
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { markiereNeuLaden(); });
}

void TfoKfzStatusEdit::baueDaten()
{
    rsDaten = new QWidget(pcDaten);
    rsDaten->setObjectName(QStringLiteral("rsDaten"));
    pcDaten->addTab(rsDaten, Tr("Fahrzeuge"));
    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *l = new QVBoxLayout(rsDaten);
    l->addWidget(sgDaten);
    pmDaten = new QMenu(this);
    pmAendern = pmDaten->addAction(Tr("Ändern"));
    pmAendern->setObjectName(QStringLiteral("pmAendern"));
    pmLoeschen = pmDaten->addAction(Tr("Löschen"));
    pmLoeschen->setObjectName(QStringLiteral("pmLoeschen"));
    pmDaten->addSeparator();
    pmDrucken = pmDaten->addAction(Tr("Drucken"));
    pmDrucken->setObjectName(QStringLiteral("pmDrucken"));
    pmExport = pmDaten->addAction(Tr("Daten exportieren"));
    pmExport->setObjectName(QStringLiteral("pmExport"));
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The entries that work on a vehicle are checked each time the menu opens, because the current
    // row may be the blank one that stands in for an empty list.
    connect(sgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const bool mitVIN = !zeilenVIN().isEmpty();
        pmAendern->setEnabled(mitVIN);
        pmLoeschen->setEnabled(mitVIN);
        pmDaten->popup(sgDaten->mapToGlobal(p));
    });
    connect(pmAendern, &QAction::triggered, this, [this] { AendernClick(); });
    connect(pmLoeschen, &QAction::triggered, this, [this] { LoeschenClick(); });
    connect(pmDrucken, &QAction::triggered, this, [this] { Drucke(); });
    connect(pmExport, &QAction::triggered, this, [this] {
        // The export name is the object name without its prefix: foKfzStatusEdit becomes
        // KfzStatusEdit.
        QString name = objectName();
        if (name.startsWith(QStringLiteral("fo")))
            name = name.mid(2);
        exportStringGrid(this, m_grid.get(), name);
    });
    // Double click does not pass through the menu, so hiding pmAendern does not cover it and the
    // user level is checked here as well.
    connect(sgDaten, &QAbstractItemView::doubleClicked, this, [this] {
        if (RecBenutzer.Stufe >= 9000)
            AendernClick();
    });
}

int TfoKfzStatusEdit::mandantNr() const
{
    // With no tenant in the box the data is an invalid QVariant, which toInt turns into 0.
    return edMandant->currentData().toInt();
}

// The row the user has marked in the view goes before the row kept in the grid; view rows and grid
// rows count alike, with the header as row 0. An empty result stands for the header, a row outside
// the grid or a blank row, and callers take it as "no vehicle".
QString TfoKfzStatusEdit::zeilenVIN() const
{
    const QModelIndex i = sgDaten->currentIndex();
    const int zeile = i.isValid() ? i.row() : m_grid->Row();
    if (zeile < 1 || zeile >= m_grid->RowCount())
        return QString();
    return m_grid->Cells(2, zeile).trimmed();
}

// Sets both positions: zeilenVIN asks the view first, while the change dialog sees only the grid
// and reads its Row.
void TfoKfzStatusEdit::SelectRow(int zeile)
{
    m_grid->SetRow(zeile);
    sgDaten->setCurrentIndex(sgDaten->model()->index(zeile, 0));
}

int TfoKfzStatusEdit::Execute()
{
    // Users below level 9000 can read and print their list; changing, deleting, exporting and the
    // choice of another tenant are kept from them here.
    const bool admin = RecBenutzer.Stufe >= 9000;
    bbSerienUpdate->setVisible(admin);
    pmAendern->setVisible(admin);
    pmLoeschen->setVisible(admin);
    pmExport->setVisible(admin);
    {
        // Without the blocker, filling the box would run the change handler on the way.
        const QSignalBlocker sperre(cbSortierung);
        cbSortierung->clear();
        cbSortierung->addItem(Tr("nach Kennzeichen"), 0);
        cbSortierung->addItem(Tr("nach FE-Kennung"), 1);
        cbSortierung->addItem(Tr("nach Suchfeld (Matchcode)"), 2);
    }
    {
        // Blocks the handler of the tenant box, which would otherwise query the value lists during
        // the fill. That is why fuelleWertlisten and markiereNeuLaden are called by hand below.
        const QSignalBlocker sperre(edMandant);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        edMandant->clear();
        // The callback lets the window repaint from time to time while the tenants are read.
        for (const TenantChoice &t : AllTenants(m_connection, [this] {
                 if (IsIntervallAbgelaufen(250, false))
                     QCoreApplication::processEvents();
             }))
            edMandant->addItem(GetMandantText(t.Mandant, t.Name.trimmed()), t.Mandant);
        // findData gives -1 for a tenant that is not in the list, and the first entry is taken
        // then.
        const int aktuell = edMandant->findData(Mandant ? Mandant->Rec.Mandant : 0);
        edMandant->setCurrentIndex(aktuell >= 0 ? aktuell : 0);
        edMandant->setEnabled(admin);
        QApplication::restoreOverrideCursor();
    }
    // Has to follow the choice of the tenant, because mandantNr reads the box.
    fuelleWertlisten();
    markiereNeuLaden();
    return TfoAbsCustomSub::Execute();
}

// Reads the values in use for each of the seven groups from FAHRZEUGE for the chosen tenant, one
// query per group. Entries are replaced, but the text in the field is kept.
void TfoKfzStatusEdit::fuelleWertlisten()
{
    const QStringList felder = KfzStatusEditGruppenFelder();
    for (int i = 0; i < 7; ++i) {
        QStringList werte;
        FillComboAusTabelle(werte, felder[i], QStringLiteral("FAHRZEUGE"), mandantNr(),
                            m_connection);
        // clear would drop what the user has entered, so the text is saved first and put back
        // afterwards. A filter NORD thus survives a change of tenant even when the new list has no
        // such value. The blocker keeps clear and addItems from marking the list as stale for each
        // box.
        const QString text = edGruppe[i]->currentText();
        const QSignalBlocker sperre(edGruppe[i]);
        edGruppe[i]->clear();
        edGruppe[i]->addItems(werte);
        edGruppe[i]->setEditText(text);
    }
}

// Every change of a filter ends here. It only sets the flag and clears the messages and the count;
// the old rows stay in the grid until lade replaces them.
void TfoKfzStatusEdit::markiereNeuLaden()
{
    m_neuLaden = true;
    m_anzahl = 0;
    setzeStatus(StatusPanel::Idle, QString());
    SetStatusText(QString(), 1);
    pbFortschritt->setValue(0);
}

void TfoKfzStatusEdit::setzeStatus(int art, const QString &text)
{
    StatusPanel::Show(paStatus, art, text);
}

// The error list is cleared first because entries left from an earlier run would keep the vehicle
// tab shut.
void TfoKfzStatusEdit::bbAuswahlClick()
{
    ClearFehler();
    lade();
}

// Reads the list in steps: lock the buttons, reset the grid, collect the filter, run the query,
// copy the rows, then report one of four outcomes. Does nothing when the list is up to date or a
// read is already running; the second case can arise because events are handled during the read.
void TfoKfzStatusEdit::lade()
{
    if (!m_neuLaden || m_laeuft)
        return;
    m_laeuft = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAuswahl->setEnabled(false);
    // Closing is locked, as a close handled by the event pump would hit the window in the middle
    // of this method.
    bbClose->setEnabled(false);
    bbAbbruch->setEnabled(true);
    bbSerienUpdate->setEnabled(false);
    m_abbrechen = false;
    setzeStatus(StatusPanel::Working, Tr("Daten werden eingelesen! Bitte warten ..."));
    SetStatusText(QStringLiteral("%1 %2").arg(m_anzahl).arg(Tr("Datensätze selektiert")), 1);

    // Column order is shared with the rows of KfzStatusEditListe, which are copied by index: 2 is
    // the identification that other methods read as the VIN, 3 to 5 belong to the first status, 6
    // to 8 to the second, 9 to 15 to the groups. Titles, widths and the count of 16 must change
    // together.
    static const char *const titel[16] = {
        "Land",      "Kennzeichen",   "FE-Kennung",  "Aktiv",      "Statuseingang", "Bezeichnung",
        "Aktiv",     "Statuseingang", "Bezeichnung", "Gruppe 1",   "Gruppe 2",      "Gruppe 3",
        "Abteilung", "Kostenstelle",  "Hauptgruppe", "Untergruppe"};
    static const int breiten[16] = {4, 12, 19, 5, 10, 15, 5, 10, 15, 10, 10, 10, 15, 15, 15, 15};
    // Shrinks the grid to the header and one blank row, so rows of the previous read are not shown
    // while the new one runs.
    m_grid->SetRowCount(2);
    m_grid->SetColCount(16);
    m_grid->SetFixedRows(1);
    for (int c = 0; c < 16; ++c) {
        m_grid->SetCells(c, 0, Tr(titel[c]));
        m_grid->SetCells(c, 1, QString());
        m_grid->SetColWidths(c, Breite(sgDaten, breiten[c]));
    }

    KfzStatusEditAuswahl auswahl;
    auswahl.Mandant = mandantNr();
    auswahl.Sortierung = cbSortierung->currentData().toInt();
    // Only ticked groups are handed over; for the others the entry keeps its initial value,
    // whatever text stands in the disabled box.
    for (int i = 0; i < 7; ++i)
        if (cbGruppe[i]->isChecked())
            auswahl.Gruppen[std::size_t(i)] = edGruppe[i]->currentText();
    KfzStatusEditListe liste(m_connection);
    liste.Fortschritt = [this](int prozent) { pbFortschritt->setValue(prozent); };
    // Polled by the reader. Handling events here is what lets a click on the cancel button reach
    // bbAbbruchClick, which sets the flag returned below.
    liste.Abbrechen = [this] {
        if (IsIntervallAbgelaufen(250, false))
            QCoreApplication::processEvents();
        return m_abbrechen;
    };
    bool ok = false;
    // The animation runs while the select is opened (it deletes itself when ended); the rows
    // then show their share.
    const QPointer<TAnimationThread> animation =
        new TAnimationThread(pbFortschritt, pbFortschritt->rect().adjusted(1, 1, -1, -1),
                             QColor(255, 255, 255), QColor(0, 0, 128), 250, 30, 10);
    // The row count is known now, so the animation gives way to the real progress. The QPointer
    // turns null once the animation has deleted itself, hence the check before each use.
    liste.Anzahl = [this, animation](int n) {
        if (animation && !animation->Terminated())
            animation->Terminate();
        m_anzahl = n;
        SetStatusText(QStringLiteral("%1 %2").arg(n).arg(Tr("Datensätze selektiert")), 1);
    };
    ok = liste.Run(auswahl, AccessList);
    // Covers a run that ends without the count callback having stopped the animation.
    if (animation && !animation->Terminated())
        animation->Terminate();
    const int zeilen = int(liste.Zeilen.size());
    // The grid always keeps one row below the header: 5 vehicles give 6 rows, none gives 2 with an
    // empty second one, which zeilenVIN reports as no vehicle.
    m_grid->SetRowCount(std::max(2, zeilen + 1));
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < 16; ++c) {
            m_grid->SetCells(c, r + 1, liste.Zeilen[std::size_t(r)][c]);
            // Centres the two Aktiv columns.
            if (c == 3 || c == 6)
                m_grid->GetCell(c, r + 1)->Alignment = 2;
        }
    m_grid->Repaint();

    setzeStatus(StatusPanel::Idle, Tr("Dateneinlesen beendet!"));
    // The order matters: a failure goes before a cancel, and a cancel before the number of rows.
    // Only a complete read with at least one vehicle opens the list and allows the serial change;
    // the other three leave an error entry, which also blocks the tab until the list is cleared.
    if (!ok)
        AddFehler(liste.Fehler);
    else if (liste.Abgebrochen)
        AddFehler(MessageText(67));
    else if (zeilen > 0) {
        // m_laeuft is still set here, so the tab handler ignores this switch.
        pcDaten->setCurrentWidget(rsDaten);
        bbSerienUpdate->setEnabled(true);
        SelectRow(1);
    } else
        AddFehler(MessageText(111));
    m_neuLaden = false;
    bbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    // Reset last, after the buttons and the cursor are back in their idle state.
    m_laeuft = false;
}

// Runs inside the event handling of lade, so the read stands still while the question is open. It
// sets a flag only; lade ends when the reader asks for it next. The arrow is stacked on the wait
// cursor, which returns with the restore.
void TfoKfzStatusEdit::bbAbbruchClick()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
    QApplication::restoreOverrideCursor();
}

void TfoKfzStatusEdit::bbSerienUpdateClick()
{
    oeffneSerienEdit(1);
}

void TfoKfzStatusEdit::AendernClick()
{
    if (!zeilenVIN().isEmpty())
        oeffneSerienEdit(2);
}

// Common way into the change dialog: mode 1 for all rows, 2 for the current one.
void TfoKfzStatusEdit::oeffneSerienEdit(int modus)
{
    // The dialog takes its vehicle from the Row of the grid, so the row marked in the view is
    // carried over first.
    const QModelIndex i = sgDaten->currentIndex();
    if (i.isValid())
        m_grid->SetRow(i.row());
    bool geaendert = false;
    {
        TfoKfzStatusSerienEdit serie(session(), this, m_connection);
        serie.LoadFormState(true);
        serie.SetAuftrag(modus, mandantNr(), m_grid.get());
        serie.Execute();
        geaendert = serie.Geaendert();
    }
    if (geaendert) {
        markiereNeuLaden();
        lade();
    }
}

void TfoKfzStatusEdit::LoeschenClick()
{
    const QString vin = zeilenVIN();
    // Without a VIN the question is not even asked, as the first condition ends the test.
    if (vin.isEmpty() || ShowUserMessage(Tr("Konfiguration für Fahrzeug löschen ?"), mtConfirmation,
                                         {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = deleteVehicleStatusConfiguration(m_connection, mandantNr(), vin);
    QApplication::restoreOverrideCursor();
    // Read again only after a successful delete; otherwise the rows shown stay as they are.
    if (ok) {
        markiereNeuLaden();
        lade();
    }
}

// Prints the rows now in the grid without reading them again. The header line adds the tenant as
// shown in its box to the window title.
bool TfoKfzStatusEdit::Drucke(const QString &pdfDatei)
{
    TPrintGrid druck;
    druck.SetTitle(windowTitle());
    druck.Titel = windowTitle();
    druck.Kopftext = windowTitle() + QStringLiteral("  ") + Tr("Mandant") + QStringLiteral(": ") +
                     edMandant->currentText();
    druck.SetGrid(m_grid.get());
    druck.PdfDatei = pdfDatei;
    return MasterdataWindow::Drucke(druck, *this);
}

// ---------------------------------------------------------------------------------------------
// Serial edit
// ---------------------------------------------------------------------------------------------

TfoKfzStatusSerienEdit::TfoKfzStatusSerienEdit(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foKfzStatusSerienEdit"));
    setWindowTitle(Tr("DRO|VANA Serienänderung Statuseingänge Fahrzeug [05084]"));
    CaptionStart = windowTitle();

    bbSerienUpdate = new QPushButton(Tr("Ändern"), SpeedPanel);
    bbSerienUpdate->setObjectName(QStringLiteral("bbSerienUpdate"));
    bbSerienUpdate->setEnabled(false);
    bbAbbruch = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbSerienUpdate, bbAbbruch});

    pcDaten = new QTabWidget(paDaten);
    pcDaten->setObjectName(QStringLiteral("pcDaten"));
    DatenLayout(paDaten)->addWidget(pcDaten, 1);
    auto *auswahl = new QWidget(pcDaten);
    auswahl->setObjectName(QStringLiteral("rsAuswahl"));
    pcDaten->addTab(auswahl, Tr("Auswahl"));
    auto *l = new QVBoxLayout(auswahl);
    frStatus1 = new TfrKfzStatusAuswahl(auswahl, m_connection);
    frStatus1->setObjectName(QStringLiteral("frStatus1"));
    frStatus1->setTitle(Tr("Status 1"));
    // The Tag is more than a mark: Execute uses it as the StatusNr when it looks up the stored
    // input, so 1 and 2 must match the titles.
    frStatus1->Tag = 1;
    frStatus2 = new TfrKfzStatusAuswahl(auswahl, m_connection);
    frStatus2->setObjectName(QStringLiteral("frStatus2"));
    frStatus2->setTitle(Tr("Status 2"));
    frStatus2->Tag = 2;
    l->addWidget(frStatus1);
    l->addWidget(frStatus2);
    paStatus = StatusPanel::New(auswahl);
    l->addWidget(paStatus);
    pbFortschritt = new QProgressBar(auswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setValue(0);
    l->addWidget(pbFortschritt);
    l->addStretch(1);
    auto *protokoll = new QWidget(pcDaten);
    protokoll->setObjectName(QStringLiteral("rsProtokoll"));
    pcDaten->addTab(protokoll, Tr("Protokoll"));
    meProtokoll = new QTextEdit(protokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QTextEdit::NoWrap);
    (new QVBoxLayout(protokoll))->addWidget(meProtokoll);

    // A change in either frame is enough to allow the update.
    for (TfrKfzStatusAuswahl *f : {frStatus1, frStatus2})
        f->OnChange = [this] { bbSerienUpdate->setEnabled(true); };
    connect(bbSerienUpdate, &QPushButton::clicked, this, [this] { bbSerienUpdateClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
}

TfoKfzStatusSerienEdit::~TfoKfzStatusSerienEdit() = default;

// Keeps the pointer, not a copy. The grid must outlive the dialog, and its Row must be set before
// Execute in mode 2.
void TfoKfzStatusSerienEdit::SetAuftrag(int modus, int mandant, const THStringGrid *grid)
{
    m_modus = modus;
    m_mandant = mandant;
    m_grid = grid;
}

QString TfoKfzStatusSerienEdit::Protokoll() const
{
    return meProtokoll->toPlainText();
}

// Prepares both frames and shows the dialog. Mode 1 starts with default values, as there is no
// single vehicle to show; mode 2 replaces them with the stored inputs if the vehicle is found.
// Without a grid it reports message 111 and returns mrCancel.
int TfoKfzStatusSerienEdit::Execute()
{
    if (!m_grid) {
        ShowUserMessage(111, mtError, {mbOK});
        return mrCancel;
    }
    TRecKfzStatusRef als;
    als.Typ = 1;
    for (TfrKfzStatusAuswahl *f : {frStatus1, frStatus2}) {
        f->LeseStatusTexte();
        f->SetStatus(als);
    }
    if (m_modus == 2) {
        tuFahrzeuge fahrzeug(m_connection);
        TRecFahrzeuge such;
        such.Mandant = m_mandant;
        such.VIN = m_grid->Cells(2, m_grid->Row()).trimmed();
        // An empty VIN is not looked up; -1 then skips the block below like any other id that is
        // not positive.
        const int id = such.VIN.isEmpty() ? -1 : fahrzeug.FindFahrzeug(such);
        if (id > 0) {
            tuKfzStatusRef ref(m_connection);
            for (TfrKfzStatusAuswahl *f : {frStatus1, frStatus2}) {
                // The record is reset for each frame, so values read for status 1 cannot show up
                // under status 2. The keys are set after that, since the reset comes before them.
                ref.InitSatz();
                ref.Rec.Satzart = 1;
                ref.Rec.ID_Stammsatz = id;
                ref.Rec.StatusNr = f->Tag;
                // With no stored input the frame shows an inactive status with 0 litres.
                if (!ref.LeseStatusRef()) {
                    ref.Rec.KZAktiv = 0;
                    ref.Rec.Liter = 0;
                }
                f->SetStatus(ref.Rec);
            }
        }
    }
    // Comes after the frames are filled, so a change reported by SetStatus does not leave the
    // button enabled before the user has chosen anything.
    bbSerienUpdate->setEnabled(false);
    return TfoAbsCustomSub::Execute();
}

void TfoKfzStatusSerienEdit::setzeStatus(int art, const QString &text)
{
    StatusPanel::Show(paStatus, art, text);
}

// The update and close buttons are free exactly when the cancel button is not.
void TfoKfzStatusSerienEdit::sperren(bool laeuft)
{
    bbSerienUpdate->setEnabled(!laeuft);
    bbClose->setEnabled(!laeuft);
    bbAbbruch->setEnabled(laeuft);
}

// Asks first, then starts a new protocol with the title and an empty line. Each run replaces the
// protocol of the one before.
void TfoKfzStatusSerienEdit::bbSerienUpdateClick()
{
    if (ShowUserMessage(Tr("Serienänderung durchführen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meProtokoll->clear();
    meProtokoll->append(windowTitle());
    meProtokoll->append(QString());
    if (m_modus == 1)
        serienUpdate();
    else
        einzelUpdate();
    QApplication::restoreOverrideCursor();
}

void TfoKfzStatusSerienEdit::serienUpdate()
{
    m_abbrechen = false;
    sperren(true);
    setzeStatus(StatusPanel::Working, Tr("Serien-Update wird durchgeführt. Bitte warten..."));
    KfzStatusSerienUpdate update(m_connection);
    // Both inputs are read once before the loop, so every vehicle gets the same values.
    const TRecKfzStatusRef s1 = frStatus1->GetStatus();
    const TRecKfzStatusRef s2 = frStatus2->GetStatus();
    int anzahl = 0;
    const int zeilen = m_grid->RowCount();
    for (int r = 1; r < zeilen && !m_abbrechen; ++r) {
        const QString vin = m_grid->Cells(2, r).trimmed();
        // Skips the blank row that a list without vehicles keeps.
        if (vin.isEmpty())
            continue;
        QStringList protokoll;
        if (update.updateVehicle(m_mandant, vin, s1, s2, protokoll))
            ++anzahl;
        // The lines are added whether or not the vehicle was updated, so a failure can be read in
        // the protocol too.
        for (const QString &z : protokoll)
            meProtokoll->append(z);
        // Share of the data rows without the header: with 5 grid rows, row 2 gives 200 / 4 = 50
        // and row 4 gives 100.
        pbFortschritt->setValue(r * 100 / std::max(1, zeilen - 1));
    }
    if (m_abbrechen) {
        setzeStatus(StatusPanel::Aborted, Tr("Serien-Update abgebrochen."));
    } else {
        // The number is put in after the translation, so that the text looked up is the same for
        // every count.
        meProtokoll->append(Tr("%d Fahrzeuge aktualisiert.")
                                .replace(QStringLiteral("%d"), QString::number(anzahl)));
        setzeStatus(StatusPanel::Idle, Tr("Serien-Update erfolgreich durchgeführt"));
        if (anzahl > 0)
            m_geaendert = true;
    }
    sperren(false);
}

// Updates the vehicle in the current row of the grid with the same updater as the serial run, but
// without progress.
void TfoKfzStatusSerienEdit::einzelUpdate()
{
    setzeStatus(StatusPanel::Working, Tr("Fahrzeug-Update wird durchgeführt. Bitte warten..."));
    KfzStatusSerienUpdate update(m_connection);
    QStringList protokoll;
    const bool ok = update.updateVehicle(m_mandant, m_grid->Cells(2, m_grid->Row()).trimmed(),
                                         frStatus1->GetStatus(), frStatus2->GetStatus(), protokoll);
    for (const QString &z : protokoll)
        meProtokoll->append(z);
    if (ok) {
        meProtokoll->append(Tr("1 Fahrzeug aktualisiert."));
        setzeStatus(StatusPanel::Idle, Tr("Fahrzeug-Update erfolgreich durchgeführt"));
        // Set on success and not reset by a later failure, so the list is read again even if the
        // last of several tries did not succeed.
        m_geaendert = true;
    } else {
        setzeStatus(StatusPanel::Failed, Tr("Fahrzeug-Update nicht erfolgreich durchgeführt"));
    }
}

void TfoKfzStatusSerienEdit::bbAbbruchClick()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
    QApplication::restoreOverrideCursor();
}
