/*
 * Lets a user pick driver cards, enter one attestation for all of them and print it as a series.
 * The reader m_leser turns the driver selection into rows of m_grid, and the print order later
 * takes that same grid together with the attestation as entered at that moment. The select button
 * and the change to the data tab both go through bbAuswahlClick, which reads again only after
 * reset has marked the selection as changed. Reading runs in the window's own thread and lets
 * events through, so m_liest and disabled controls keep a second read from starting inside the
 * first.
 */
#include "fo_BescheinigungFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AbsDatenExport.h"
#include "fo_BescheinigungFahrer_logic.h"
#include "fo_Drucken.h"
#include "languageflagdelegate.h"
#include "panel_buttons.h"
#include "print_language_box.h"
#include "protocol_window_steps.h"
#include "sectiondateedit.h"
#include "status_panel.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_Sprachauswahl.h"
#include "uplang.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The connection is looked up by name at every call and not kept. The result can be null, and
// fillLists then leaves the driver lists unfilled.
THvbConnection *verbindung()
{
    return THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

// Tenant 1 stands in when no tenant is set, so the driver lists and the selection work with the
// same number.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

TDateTime tag(const QDateEdit *edit)
{
    const QDate d = edit->date();
    return EncodeDateTime(d.year(), d.month(), d.day());
}

// The time as a fraction of a day: 18:00 is 1080 minutes, and 1080 / 1440.0 gives 0.75. Seconds
// are dropped, so the largest result is 1439 / 1440, just below 1. The divisor must stay a
// floating-point number, as an integer division would give 0 for every time.
TDateTime uhrzeit(const QTimeEdit *edit)
{
    const QTime t = edit->time();
    return (t.hour() * 60 + t.minute()) / 1440.0;
}

} // namespace

// The grid and the reader are created in the initialiser list because buildLayout already builds
// the grid and attaches it to its view.
TfoBescheinigungFahrer::TfoBescheinigungFahrer(const WindowSession &session, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_grid(std::make_unique<THStringGrid>()),
      m_leser(std::make_unique<AttestationDrivers>())
{
    setObjectName(QStringLiteral("foBescheinigungFahrer"));
    setWindowTitle(TranslateText(
        QString::fromUtf8("DRO|VANA Seriendruck Bescheinigung über arbeitsfreie Tage [04046]")));
    setMinimumSize(850, 725);
    buildLayout();
    FormProtocolStatusPanels(StatusPanels(), 210);
    // Read is called directly from a button handler, so a click on the cancel button can only
    // arrive during it when the reader calls this hook. The handlers of this window must therefore
    // expect to run in the middle of a read.
    m_leser->Yield = [] { QCoreApplication::processEvents(); };
    m_leser->Progress = [this](int prozent) { pbFortschritt->setValue(prozent); };
}

// The body runs before the members and child widgets are destroyed, so the box can still deliver
// its card list.
TfoBescheinigungFahrer::~TfoBescheinigungFahrer()
{
    // The card list is kept per user as a property of the form.
    m_auswahlBox->SaveSelectedIDs(*this);
}

// Starting values are set before the signals are connected, so they trigger none of the handlers.
// The closing umschalten brings the enabled states in line with them.
void TfoBescheinigungFahrer::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = named(new QTabWidget(paDaten), "rcDaten");
    layout->addWidget(rcDaten);
    auto *rsAuswahl = named(new QWidget(rcDaten), "rsAuswahl");
    auto *rsDaten = named(new QWidget(rcDaten), "rsDaten");
    rcDaten->addTab(rsAuswahl, TranslateText("Auswahl"));
    rcDaten->addTab(rsDaten, TranslateText("Daten"));

    auto *auswahlLayout = new QVBoxLayout(rsAuswahl);
    gbAuswahl = named(new QGroupBox(TranslateText("Auswahl"), rsAuswahl), "gbAuswahl");
    auswahlLayout->addWidget(gbAuswahl);
    auto *g = new QGridLayout(gbAuswahl);
    int row = 0;
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), row, 0);
    cbSortierung = named(new QComboBox(gbAuswahl), "cbSortierung");
    cbSortierung->addItem(TranslateText("nach Name"), 0);
    cbSortierung->addItem(TranslateText("nach Kartennummer"), 1);
    cbSortierung->addItem(TranslateText("nach Personalnummer"), 2);
    g->addWidget(cbSortierung, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_auswahlBox = new DriverSelectionBox(gbAuswahl);
    // The box gets the address of the window's own string, so both work on one list of checked
    // cards.
    m_auswahlBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_auswahlBox->AddRangeRows(g, row);
    m_auswahlBox->AddGroupRows(g, row);
    m_auswahlBox->AddCardListRow(g, row);
    // Comes after the rows are added, because the window's pointers are taken from controls the
    // box has created by then.
    m_auswahlBox->CopyControlsTo(*this);
    cbNurArchivFahrer =
        named(new QCheckBox(TranslateText("nur Fahrer mit Archivierungskontrolle"), gbAuswahl),
              "cbNurArchivFahrer");
    cbNurArchivFahrer->setChecked(true);
    g->addWidget(cbNurArchivFahrer, row++, 0, 1, 4);
    g->addWidget(new QLabel(TranslateText("Druckausgabe in"), gbAuswahl), row, 0);
    cbSprache = named(new QComboBox(gbAuswahl), "cbSprache");
    cbSprache->setItemDelegate(new LanguageFlagDelegate(cbSprache));
    g->addWidget(cbSprache, row++, 1, 1, 2);

    // The attestation: period, times of day, one reason, place and date of signing.
    auto *gbBescheinigung =
        named(new QGroupBox(TranslateText("Bescheinigung"), rsAuswahl), "gbBescheinigung");
    auswahlLayout->addWidget(gbBescheinigung);
    auto *b = new QGridLayout(gbBescheinigung);
    int z = 0;
    b->addWidget(new QLabel(TranslateText("Die Fahrer waren am/vom"), gbBescheinigung), z, 0);
    edDatumVon = named(new SectionDateEdit(QDate::currentDate(), gbBescheinigung), "edDatumVon");
    edDatumBis = named(new SectionDateEdit(QDate::currentDate(), gbBescheinigung), "edDatumBis");
    b->addWidget(edDatumVon, z, 1);
    b->addWidget(new QLabel(TranslateText("bis"), gbBescheinigung), z, 2);
    b->addWidget(edDatumBis, z++, 3);
    cbZeit = named(new QCheckBox(TranslateText("in der Zeit vom"), gbBescheinigung), "cbZeit");
    edZeitVon = named(new SectionTimeEdit(QTime(0, 0), gbBescheinigung), "edZeitVon");
    // The clock is read once so that hour and minute belong to the same moment. Seconds are left
    // out because the field shows only hours and minutes.
    const QTime jetzt = QTime::currentTime();
    edZeitBis = named(new SectionTimeEdit(QTime(jetzt.hour(), jetzt.minute()), gbBescheinigung),
                      "edZeitBis");
    b->addWidget(cbZeit, z, 0);
    b->addWidget(edZeitVon, z, 1);
    b->addWidget(new QLabel(TranslateText("bis"), gbBescheinigung), z, 2);
    b->addWidget(edZeitBis, z, 3);
    b->addWidget(new QLabel(TranslateText("Uhr"), gbBescheinigung), z++, 4);
    // The position in this list is the number of the reason: entry i becomes cbOption[i], and
    // Eingabe copies it to Grund[i]. Reordering the texts alone would make a tick stand for a
    // different reason in the record.
    static const char *const gruende[7] = {
        "im Krankheitsurlaub",
        "im Erholungsurlaub",
        "im Urlaub bzw. in Ruhezeit",
        "hat ein vom Anwendungsbereich der Vo. EG Nr. 561/2006 - des AETR ausgenommenes "
        "Fahrzeug gelenkt",
        "andere Tätigkeiten als Lenktätigkeiten ausgeführt",
        "zur Verfügung stand",
        "haben aus anderen Gründen kein Fahrzeug gelenkt",
    };
    static const char *const namen[7] = {"cbOption1", "cbOption2", "cbOption3", "cbOption4",
                                         "cbOption5", "cbOption6", "cbOption7"};
    for (int i = 0; i < 7; ++i) {
        // The radio buttons share one parent, so Qt keeps them exclusive and ticking one clears
        // the others.
        cbOption[std::size_t(i)] =
            new QRadioButton(TranslateText(QString::fromUtf8(gruende[i])), gbBescheinigung);
        cbOption[std::size_t(i)]->setObjectName(QString::fromLatin1(namen[i]));
        b->addWidget(cbOption[std::size_t(i)], z++, 0, 1, 5);
    }
    cbEUNational = named(new QCheckBox(TranslateText("National"), gbBescheinigung), "cbEUNational");
    b->addWidget(cbEUNational, z++, 0);
    // The national seventh reason is not offered.
    cbOption[6]->setVisible(false);
    cbEUNational->setVisible(false);
    b->addWidget(new QLabel(TranslateText("Ort"), gbBescheinigung), z, 0);
    edOrt = named(new QLineEdit(gbBescheinigung), "edOrt");
    b->addWidget(edOrt, z, 1);
    b->addWidget(new QLabel(TranslateText("Datum"), gbBescheinigung), z, 2);
    edDatum = named(new SectionDateEdit(QDate::currentDate(), gbBescheinigung), "edDatum");
    b->addWidget(edDatum, z++, 3);
    for (QDateEdit *e : {edDatumVon, edDatumBis, edDatum})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    for (QTimeEdit *e : {edZeitVon, edZeitBis})
        e->setDisplayFormat(QStringLiteral("HH:mm"));

    paStatus = StatusPanel::New(rsAuswahl);
    auswahlLayout->addWidget(paStatus);
    pbFortschritt = named(new QProgressBar(rsAuswahl), "pbFortschritt");
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    auswahlLayout->addWidget(pbFortschritt);
    auswahlLayout->addStretch(1);

    auto *datenLayout = new QVBoxLayout(rsDaten);
    sgDaten = named(new THStringGridView(rsDaten), "sgDaten");
    BuildAttestationGrid(*m_grid);
    // The view only gets a plain pointer. The window keeps ownership, and the reader, the print
    // and the export use the same grid.
    sgDaten->SetGrid(m_grid.get());
    datenLayout->addWidget(sgDaten, 1);
    // Qt emits customContextMenuRequested only under this policy.
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // Without right 120/80 the grid has no menu and cannot be exported.
        if (ACL && !ACL->HatRecht(120, 80))
            return;
        QMenu menu(this);
        menu.addAction(TranslateText("Daten exportieren"), this,
                       &TfoBescheinigungFahrer::pmDatenexportClick);
        // For a scroll area Qt gives the point in viewport coordinates, so the viewport has to do
        // the mapping. The call returns when the menu closes, which is why the menu can live on
        // the stack.
        menu.exec(sgDaten->viewport()->mapToGlobal(p));
    });

    bbAuswahl = named(new QPushButton(TranslateText("Auswahl"), Panel1), "bbAuswahl");
    bbAuswahl->setDefault(true);
    bbAbbruch = named(new QPushButton(TranslateText("Abbrechen"), Panel1), "bbAbbruch");
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    bbDruck = named(new QPushButton(TranslateText("&EU"), Panel1), "bbDruck");
    bbDruck->setToolTip(
        TranslateText("Drucken Bescheinigung Fahrpersonalverordnung (EU \"neutral\")"));
    // Printing stays off until a read has delivered at least one row.
    bbDruck->setEnabled(false);
    InsertPanelButtons(Panel1, {bbAuswahl, bbAbbruch, bbDruck});

    // The values kept per user (the driver ranges mark their own).
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbSortierung, cbNurArchivFahrer, edDatumVon, edDatumBis,
                                          cbZeit, edZeitVon, edZeitBis, edOrt})
        w->setProperty("SaveProperty", true);

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoBescheinigungFahrer::bbAbbruchClick);
    connect(bbDruck, &QPushButton::clicked, this, &TfoBescheinigungFahrer::bbDruckClick);
    // Only the controls that decide which drivers are read lead to reset. Period, reason, place
    // and date are taken when printing starts, so changing them leaves the rows valid.
    m_auswahlBox->Changed = [this] { reset(); };
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { reset(); });
    connect(cbNurArchivFahrer, &QCheckBox::toggled, this, [this] { reset(); });
    connect(cbZeit, &QCheckBox::toggled, this, [this] { umschalten(); });
    // Moves the tick along with the switch: on selects the seventh reason, off goes back to the
    // first. The tick thus never stays on a button that has just been disabled.
    connect(cbEUNational, &QCheckBox::toggled, this, [this](bool national) {
        cbOption[6]->setEnabled(national);
        (national ? cbOption[6] : cbOption[0])->setChecked(true);
    });
    // Index 1 is the data sheet. While m_liest is set, a tab change that arrives through the
    // reader's event hook must not start another read.
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 1 || m_liest)
            return;
        // The change to the data sheet runs the check; a failed check refuses it.
        if (!bbAuswahlClick()) {
            const QSignalBlocker block(rcDaten);
            rcDaten->setCurrentIndex(0);
        }
    });
    umschalten();
}

// The times keep their values while disabled. Eingabe still copies them, and MitUhrzeit tells
// whether they count.
void TfoBescheinigungFahrer::umschalten()
{
    m_auswahlBox->UpdateEnabled();
    edZeitVon->setEnabled(cbZeit->isChecked());
    edZeitBis->setEnabled(cbZeit->isChecked());
}

void TfoBescheinigungFahrer::fillLists()
{
    // The print languages: German first, then those of the language list whose files exist.
    FillPrintLanguages(cbSprache, PrintLanguageFolder(SprachVerzeichnis));
    // A short list opens at exactly its own length: with 4 languages the popup has 4 visible
    // entries. From 10 on, Qt's default limit remains.
    if (cbSprache->count() < 10)
        cbSprache->setMaxVisibleItems(cbSprache->count());
    if (THvbConnection *db = verbindung()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_auswahlBox->Fill(LoadDriverSelectionLists(db, mandantNummer(Mandant), AccessList));
        QApplication::restoreOverrideCursor();
    }
}

// Title, grid and lists are prepared before the base class takes over. An empty language code
// means the German program, here as in Auswahl.
int TfoBescheinigungFahrer::Execute()
{
    // The German program names the serial print by its legal title.
    if (GetLanguageCode().trimmed().isEmpty())
        setWindowTitle(QStringLiteral("DRO|VANA %1 [04046]")
                           .arg(QString::fromUtf8("Seriendruck Nachweis über "
                                                  "berücksichtigungsfreie Tage gemäß §20 FPersV")));
    BuildAttestationGrid(*m_grid);
    AnzahlZeilen = 0;
    fillLists();
    return TfoVANCustomSub::Execute();
}

void TfoBescheinigungFahrer::FormShow()
{
    TfoVANCustomSub::FormShow();
    setMinimumSize(850, 725);
    // An index of -1 means that no entry is chosen, so the first sort order is taken.
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
    cbEUNational->setChecked(false);
    cbOption[6]->setEnabled(false);
    // The reasons are not among the values kept per user, so each showing starts with the first
    // one ticked.
    cbOption[0]->setChecked(true);
    // The tenant's place is only a default. A place kept from an earlier session is not
    // overwritten.
    if (edOrt->text().trimmed().isEmpty() && Mandant)
        edOrt->setText(Mandant->Rec.Ort);
    umschalten();
}

// Counterpart of the destructor, which saves the card list. Restored values can change which
// controls are usable, so the enabled states are worked out again.
void TfoBescheinigungFahrer::AfterPropertiesLoaded()
{
    m_auswahlBox->LoadSelectedIDs(*this);
    umschalten();
}

// Takes a snapshot of the controls. The check and the read each build their own, and nothing from
// an earlier read is reused.
AttestationSelection TfoBescheinigungFahrer::Auswahl() const
{
    AttestationSelection a;
    a.Mandant = mandantNummer(Mandant);
    // The filter is captured as a copy, so the selection does not depend on the window's member
    // afterwards.
    a.ReplaceACL = [filter = AccessList](const QString &sql) { return filter.Cards(sql); };
    // With no entry chosen the index is -1, which becomes 0, the order by name.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    m_auswahlBox->CopyTo(a);
    a.NurArchivFahrer = cbNurArchivFahrer->isChecked();
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

AttestationEntry TfoBescheinigungFahrer::Eingabe() const
{
    AttestationEntry e;
    e.DatumVon = tag(edDatumVon);
    e.DatumBis = tag(edDatumBis);
    e.MitUhrzeit = cbZeit->isChecked();
    e.ZeitVon = uhrzeit(edZeitVon);
    e.ZeitBis = uhrzeit(edZeitBis);
    for (std::size_t i = 0; i < 7; ++i)
        e.Grund[i] = cbOption[i]->isChecked();
    e.Ort = edOrt->text();
    e.Datum = tag(edDatum);
    return e;
}

// Covers the driver selection only; the attestation's own entries are not passed in. Errors are
// shown on this window, and the result decides whether bbAuswahlClick goes on.
bool TfoBescheinigungFahrer::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this, CheckAttestationSelection(Auswahl(), verbindung()));
}

// Invalidates the last result without clearing the grid: the old rows remain, but they cannot be
// printed until a new read. Changes made before Angezeigt is set are ignored, which loses nothing
// because AuswahlGeaendert starts as true.
void TfoBescheinigungFahrer::reset()
{
    if (!Angezeigt)
        return;
    AuswahlGeaendert = true;
    AnzahlDatensaetze = 0;
    bbDruck->setEnabled(false);
    StatusPanel::Show(paStatus, StatusPanel::Idle, QString());
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

// False means only that the check refused the selection. A cancelled, empty or failed read still
// returns true, so the tab handler leaves the user on the data sheet in those cases.
bool TfoBescheinigungFahrer::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return false;
    if (!AuswahlGeaendert)
        return true; // nothing changed: the grid keeps the last result
    // Set before the reader can let any events through, and cleared after the controls are usable
    // again.
    m_liest = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    // The selection must not change while it is being read, and the close button is locked for the
    // same time. Only the cancel button is opened.
    gbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    AbbruchAngefordert = false;
    AnzahlDatensaetze = 0;
    StatusPanel::Show(paStatus, StatusPanel::Working,
                      TranslateText("Daten werden eingelesen! Bitte warten ..."));
    // Paints the message at once, as the read that follows holds up the normal event loop.
    paStatus->repaint();
    ShowSelectedRecords(*this, 0);
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    // Returns only when the read has ended or was cancelled. Counts and the cancel state are
    // fetched from the reader afterwards.
    const bool gelesen = m_leser->Read(verbindung(), Auswahl(), *m_grid);
    AbbruchAngefordert = m_leser->Cancelled();
    AnzahlDatensaetze = m_leser->AnzahlDatensaetze();
    AnzahlZeilen = m_leser->AnzahlZeilen();
    m_grid->Repaint();
    ShowSelectedRecords(*this, AnzahlDatensaetze);
    StatusPanel::Show(paStatus, StatusPanel::Idle, TranslateText("Dateneinlesen beendet!"));
    if (!gelesen)
        AddFehler(m_leser->Error());
    // Cancelling is tested before the row count. A read stopped after 12 rows is not offered for
    // printing, and one stopped at 0 rows reports the cancellation, not an empty result.
    if (AbbruchAngefordert) {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(67));
    } else if (AnzahlZeilen == 0) {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(111));
    } else {
        bbDruck->setEnabled(true);
        // This change of tab is the outcome of the read, so the tab handler is not told about it.
        const QSignalBlocker block(rcDaten);
        rcDaten->setCurrentIndex(1);
    }
    AuswahlGeaendert = false;
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    // After a confirmed cancellation bbAbbruchClick has already taken the wait cursor off. Qt
    // ignores a restore when no override cursor is left, so this call fits both cases.
    QApplication::restoreOverrideCursor();
    m_liest = false;
    return true;
}

// Runs inside Read, through the event hook. The wait cursor is lifted for the question and put
// back if the user goes on reading. Cancel only asks the reader to stop; buttons and messages are
// put in order by bbAuswahlClick once Read has returned.
void TfoBescheinigungFahrer::bbAbbruchClick()
{
    QApplication::restoreOverrideCursor();
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_leser->Cancel();
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfoBescheinigungFahrer::bbDruckClick()
{
    const QString code = cbSprache->currentData().toString().trimmed();
    const QString lng = PrintLanguageFolder(SprachVerzeichnis);
    // The print speaks the chosen language; the program's language comes back afterwards, also
    // when the print fails.
    PrintLanguageGuard sprache(code, lng);
    // Declared after the language guard, so the order and the print window are destroyed first and
    // the chosen language lasts until both are gone.
    TDruckAuftrag order;
    order.Grid = m_grid.get();
    // The entries are read at the click, so a corrected date or reason is printed without reading
    // the drivers again.
    order.Bescheinigung = AttestationRecord(Eingabe());
    order.DruckTyp = DruckTyp::AttestationEu;
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

void TfoBescheinigungFahrer::pmDatenexportClick()
{
    exportStringGrid(this, m_grid.get(), QStringLiteral("BescheinigungFahrer"));
}
