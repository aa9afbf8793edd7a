/*
 * Gathers the activities of the selected driver cards, shows them in a grid and hands that grid to
 * print, export or the correction window. A run goes from the controls through CheckPlausibilitaet
 * and Auswahl to LeseDaten, which fills the grid from the gathering's events. The rows keep
 * pointers to those events, so the grid has to be emptied before each new reading. One flag
 * records whether the grid still matches the selection, another that a reading is under way, since
 * messages are processed during it. ExecuteAutoDruck takes the same path for a preset card and
 * period and prints without opening the window.
 */
#include "fo_TaetigkeitsprotokollFahrer.h"

#include "HvbMain.h"
#include "activity_gathering.h"
#include "activity_protocol.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "gathering_window.h"
#include "printer_list.h"
#include "propertiesdatei.h"
#include "protocol_window_steps.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "qr_TaetigkeitsprotokollFahrer.h"
#include "reportengine.h"
#include "sectiondateedit.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Looks the connection up by name on each call. fillLists treats a null result as no database and
// leaves the lists empty.
THvbConnection *verbindung()
{
    return THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. The names matter: CheckPlausibilitaet finds the control of an error by its object
// name.
template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The same column description is used for the header and for writing each row, so the two cannot
// drift apart. The remark added here is the last column, index 19, which other methods address by
// that number.
const std::vector<GatheringWindow::Column> kSpalten =
    GatheringWindow::activityColumns(25, {{"Bemerkung", 30, 0, 9}});

// Puts the symbol into column 5. Numbers outside 0 to 5 are pulled to the nearest end, so 7 shows
// symbol 5.
void setSymbol(THStringGrid &grid, int row, int bild)
{
    // The activity symbols of grid and print: rest … unknown, and times entered by hand.
    static const Fahrerprotokoll::TaetigkeitsBilder symbole;
    THColumnInfo *cell = grid.GetCell(5, row);
    cell->Graphic = symbole.Bild(std::clamp(bild, 0, 5));
    cell->PictureAlignment = 2;
}

// Holds the one correction window callback shared by all windows of this type. Being local to the
// function, it is created on first use and does not depend on the initialisation order of other
// globals. It is empty until SetKorrekturfenster is called.
TfoTaetigkeitsprotokollFahrer::Korrekturfenster &KorrekturfensterHook()
{
    static TfoTaetigkeitsprotokollFahrer::Korrekturfenster fenster;
    return fenster;
}

} // namespace

TfoTaetigkeitsprotokollFahrer::TfoTaetigkeitsprotokollFahrer(
    const WindowSession &session, QWidget *parent, const TRecVorgabenListenauswahl &vorgabe)
    : TfoVANCustomSub(session, parent), m_vorgabe(vorgabe),
      m_gathering(std::make_unique<ActivityGathering>(GatheringVariant::Protokoll)),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foTaetigkeitsprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Tätigkeitsprotokoll Fahrerkarte [04030]"));
    setMinimumSize(700, 595);
    buildLayout();
    // Lets waiting messages through while the gathering works; the cancel button and the busy bar
    // depend on it. It also means that clicks can arrive in the middle of LeseDaten, which is why
    // that method locks the controls first.
    m_gathering->Yield = [] { QCoreApplication::processEvents(); };
}

TfoTaetigkeitsprotokollFahrer::~TfoTaetigkeitsprotokollFahrer()
{
    // Stored whatever the opener switched off, but only when the list was read for this user:
    // a window that never read it would otherwise wipe the user's stored list.
    if (m_kartenAuswahlGeladen)
        m_auswahlBox->SaveSelectedIDs(*this);
}

// The flag is set last, after the stored list has been loaded, because the destructor takes it as
// leave to write the list back.
void TfoTaetigkeitsprotokollFahrer::AfterPropertiesLoaded()
{
    TfoVANCustomSub::AfterPropertiesLoaded();
    m_auswahlBox->LoadSelectedIDs(*this);
    m_auswahlBox->UpdateEnabled();
    m_kartenAuswahlGeladen = true;
}

int TfoTaetigkeitsprotokollFahrer::Execute()
{
    return Execute(false, false);
}

// The preparation comes before the base shows the window. Calls that InitAuswahl posts wait until
// messages are processed, so they run after this method has moved on to the base.
int TfoTaetigkeitsprotokollFahrer::Execute(bool autoStart, bool editMode)
{
    InitAuswahl(autoStart, editMode);
    return TfoVANCustomSub::Execute();
}

// Prepares the window for Execute as well as for ExecuteAutoDruck, which never shows it. The lists
// are filled once; FormShow looks at the same flag and does not fill them again.
void TfoTaetigkeitsprotokollFahrer::InitAuswahl(bool autoStart, bool editMode)
{
    if (!m_gefuellt)
        fillLists();
    m_gefuellt = true;
    cbSortierung->setCurrentIndex(0);
    // Corrections and export need right 80 on cards (with the rights layer) or level 5000.
    m_korrekturRecht = ACL && ACL->IstAktiv() ? ACL->HatRecht(120, 80) : RecBenutzer.Stufe > 4999;
    sgDaten->setContextMenuPolicy(m_korrekturRecht ? Qt::CustomContextMenu : Qt::NoContextMenu);
    cbShowEditDDD->setVisible(true);
    cbShowEditDDDClick();
    m_editMode = editMode;
    // The jump list needs the untranslated installation (it compares German texts).
    paAnzeigen->setVisible(LanguageCode().isEmpty());
    pmTaetigkeitEditieren->menuAction()->setVisible(editMode);
    // Posted, not called: the window first restores its saved values when it is shown (unless
    // the opener switched that off), and the preset then takes their place.
    if (autoStart)
        QMetaObject::invokeMethod(this, &TfoTaetigkeitsprotokollFahrer::WMAutoStart,
                                  Qt::QueuedConnection);
    if (editMode) {
        setWindowState(windowState() | Qt::WindowMaximized);
        QMetaObject::invokeMethod(this, &TfoTaetigkeitsprotokollFahrer::WMAutoEdit,
                                  Qt::QueuedConnection);
    }
}

// Puts the preset card and period into the controls but does not read anything itself. The reading
// is started by the user, by WMAutoEdit or by ExecuteAutoDruck.
void TfoTaetigkeitsprotokollFahrer::WMAutoStart()
{
    // Comes before the controls are changed, so that the preset is not kept as the user's own
    // values.
    SavePropertiesAktiv = false;
    cbHerkunft->setCurrentIndex(cbHerkunft->count() - 1);
    cbSortierung->setCurrentIndex(0);
    cbName->setChecked(false);
    cbKartenNr->setChecked(true);
    // m_kartenIDs is in the order of the card number lists, so a position in it is also the list
    // index: with the IDs 7, 12 and 31, card 12 selects entry 1. A card that is not in the list
    // gives -1, which leaves both lists without a selection.
    const auto karte = std::find(m_kartenIDs.begin(), m_kartenIDs.end(), m_vorgabe.ID);
    const int index = karte == m_kartenIDs.end() ? -1 : int(karte - m_kartenIDs.begin());
    cbKartenNrVon->setCurrentIndex(index);
    cbKartenNrBis->setCurrentIndex(index);
    for (QCheckBox *c : {cbGruppe1, cbGruppe2, cbGruppe3})
        c->setChecked(false);
    cbDatum->setChecked(true);
    edDatumVon->setDate(GatheringWindow::dateOf(m_vorgabe.DatumVon));
    edDatumBis->setDate(GatheringWindow::dateOf(m_vorgabe.DatumBis));
}

// Ticks the corrections box first, so that CheckPlausibilitaet has no reason to ask about them.
// The reading then starts a quarter of a second later by way of the button's own method, including
// the check. The timer is tied to the window and does not fire once the window is gone.
void TfoTaetigkeitsprotokollFahrer::WMAutoEdit()
{
    cbShowEditDDD->setChecked(true);
    QTimer::singleShot(250, this, &TfoTaetigkeitsprotokollFahrer::bbAuswahlClick);
}

// Reads only when the selection has changed since the last complete reading. Otherwise it just
// turns to the data page, or stays here if that reading found no rows.
void TfoTaetigkeitsprotokollFahrer::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (!m_aktuell)
        LeseDaten();
    else if (!m_zeilen.empty())
        rcDaten->setCurrentIndex(1);
}

// Blue on cyan marks a reading in progress, black on grey any other state. The panel is repainted
// at once because the caller may go on working without returning to the event loop.
void TfoTaetigkeitsprotokollFahrer::SetStatus(const QString &text, bool lesen)
{
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, lesen ? QColor(0x00, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::WindowText, lesen ? QColor(Qt::blue) : QColor(Qt::black));
    paStatus->setPalette(p);
    paStatus->setText(text);
    paStatus->repaint();
}

// Finds the entry by its data and not by its position, so the two lists need not be in step. If
// "bis" has no such entry it keeps its value.
void TfoTaetigkeitsprotokollFahrer::sbNameVonBisClick()
{
    const int i = cbNameBis->findData(cbNameVon->currentData());
    if (i >= 0)
        cbNameBis->setCurrentIndex(i);
    DatenGeaendert();
}

void TfoTaetigkeitsprotokollFahrer::sbKartenNrVonBisClick()
{
    const int i = cbKartenNrBis->findData(cbKartenNrVon->currentData());
    if (i >= 0)
        cbKartenNrBis->setCurrentIndex(i);
    DatenGeaendert();
}

// Marks the read data as out of date, so that "Auswahl" or a change to the data page reads again.
// The old rows stay in the grid, but printing is locked: the report takes its selection lines from
// the controls, which no longer describe those rows. Changes made before the window is shown are
// ignored.
void TfoTaetigkeitsprotokollFahrer::DatenGeaendert()
{
    if (!Angezeigt)
        return;
    m_aktuell = false;
    bbDruck->setEnabled(false);
    SetStatusText(QString(), 2);
    SetStatus(QString(), false);
    pbFortschritt->setValue(0);
}

void TfoTaetigkeitsprotokollFahrer::buildLayout()
{
    auto *haupt = new QVBoxLayout(paDaten);
    rcDaten = named(new QTabWidget(paDaten), "rcDaten");
    haupt->addWidget(rcDaten);
    auto *seite = new QWidget(rcDaten);
    rcDaten->addTab(seite, TranslateText("Auswahl"));
    auto *seiteLayout = new QVBoxLayout(seite);
    gbAuswahl = named(new QGroupBox(TranslateText("Auswahl"), seite), "gbAuswahl");
    seiteLayout->addWidget(gbAuswahl);
    paStatus = named(new QLabel(seite), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setAlignment(Qt::AlignCenter);
    seiteLayout->addWidget(paStatus);
    pbFortschritt = named(new QProgressBar(seite), "pbFortschritt");
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    seiteLayout->addWidget(pbFortschritt);
    auto *g = new QGridLayout(gbAuswahl);
    int z = 0;
    cbSortierung = named(new QComboBox(gbAuswahl), "cbSortierung");
    cbSortierung->addItem(TranslateText("nach Name"), 0);
    cbSortierung->addItem(TranslateText("nach Kartennummer"), 1);
    cbSortierung->addItem(TranslateText("nach Personalnummer"), 2);
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), z, 0);
    g->addWidget(cbSortierung, z++, 1, 1, 2);
    cbHerkunft = named(new QComboBox(gbAuswahl), "cbHerkunft");
    for (const TRecHerkunft *h : HerkuenfteFuer(0))
        cbHerkunft->addItem(TranslateText(h->Text));
    g->addWidget(new QLabel(TranslateText("Herkunft"), gbAuswahl), z, 0);
    g->addWidget(cbHerkunft, z++, 1, 1, 2);
    m_auswahlBox = new DriverSelectionBox(gbAuswahl);
    m_auswahlBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_auswahlBox->AddRangeRows(g, z);
    // The selection box creates the range, group and card list controls and hands them to the
    // members of the same names here. The connections to cbName and cbKartenNr further down need
    // this done first.
    m_auswahlBox->CopyControlsTo(*this);
    // "bis" set to the driver or card of "von", beside the two range rows.
    sbNameVonBis = named(new QToolButton(gbAuswahl), "sbNameVonBis");
    sbKartenNrVonBis = named(new QToolButton(gbAuswahl), "sbKartenNrVonBis");
    for (QToolButton *b : {sbNameVonBis, sbKartenNrVonBis}) {
        b->setText(QStringLiteral("="));
        b->setEnabled(false);
    }
    // Relies on AddRangeRows having moved z on by two rows, names first and card numbers second.
    // Sort order and origin take rows 0 and 1, so z goes from 2 to 4 and the buttons land in rows
    // 2 and 3.
    g->addWidget(sbNameVonBis, z - 2, 4);
    g->addWidget(sbKartenNrVonBis, z - 1, 4);
    connect(cbName, &QCheckBox::toggled, sbNameVonBis, &QWidget::setEnabled);
    connect(cbKartenNr, &QCheckBox::toggled, sbKartenNrVonBis, &QWidget::setEnabled);
    connect(sbNameVonBis, &QToolButton::clicked, this,
            &TfoTaetigkeitsprotokollFahrer::sbNameVonBisClick);
    connect(sbKartenNrVonBis, &QToolButton::clicked, this,
            &TfoTaetigkeitsprotokollFahrer::sbKartenNrVonBisClick);
    cbDatum = named(new QCheckBox(TranslateText("Datum"), gbAuswahl), "cbDatum");
    edDatumVon = named(new SectionDateEdit(QDate::currentDate(), gbAuswahl), "edDatumVon");
    edDatumBis = named(new SectionDateEdit(QDate::currentDate(), gbAuswahl), "edDatumBis");
    g->addWidget(cbDatum, z, 0);
    g->addWidget(edDatumVon, z, 1);
    g->addWidget(edDatumBis, z++, 2);
    m_auswahlBox->AddGroupRows(g, z);
    m_auswahlBox->AddCardListRow(g, z);
    cbOptionen = named(
        new QCheckBox(TranslateText("nur Tätigkeiten, für die keine C- oder M-Dateien vorliegen"),
                      gbAuswahl),
        "cbOptionen");
    cbShowEditDDD = named(
        new QCheckBox(TranslateText("manuell geänderte Digitale Daten berücksichtigen"), gbAuswahl),
        "cbShowEditDDD");
    cbShowEditDDD->setChecked(true);
    cbUngesteckteZeiten = named(
        new QCheckBox(TranslateText("Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte "
                                    "berücksichtigen"),
                      gbAuswahl),
        "cbUngesteckteZeiten");
    cbUngesteckteZeiten->setChecked(true);
    cbUnbekannteZeiten =
        named(new QCheckBox(TranslateText("Unbekannte Zeiten (?) berücksichtigen"), gbAuswahl),
              "cbUnbekannteZeiten");
    cbUnbekannteZeiten->setChecked(true);
    cbWochensumme = named(new QCheckBox(TranslateText("Wochensumme"), gbAuswahl), "cbWochensumme");
    cbWochensumme->setChecked(true);
    for (QCheckBox *c :
         {cbOptionen, cbShowEditDDD, cbUngesteckteZeiten, cbUnbekannteZeiten, cbWochensumme})
        g->addWidget(c, z++, 0, 1, 3);

    auto *knoepfe = new QHBoxLayout();
    haupt->addLayout(knoepfe);
    bbAuswahl = named(new QPushButton(TranslateText("Auswahl"), paDaten), "bbAuswahl");
    bbAbbruch = named(new QPushButton(TranslateText("Abbrechen"), paDaten), "bbAbbruch");
    bbDruck = named(new QPushButton(TranslateText("Anzeige/Druck"), paDaten), "bbDruck");
    for (QPushButton *b : {bbAuswahl, bbAbbruch, bbDruck})
        knoepfe->addWidget(b);
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    bbDruck->setEnabled(false);

    auto *daten = new QWidget(rcDaten);
    rcDaten->addTab(daten, TranslateText("Daten"));
    auto *datenLayout = new QVBoxLayout(daten);
    paAnzeigen = named(new QWidget(daten), "paAnzeigen");
    auto *anzeigen = new QHBoxLayout(paAnzeigen);
    anzeigen->setContentsMargins(0, 0, 0, 0);
    anzeigen->addWidget(new QLabel(TranslateText("Anzeigen ab"), paAnzeigen));
    cbAnzeigen = named(new QComboBox(paAnzeigen), "cbAnzeigen");
    anzeigen->addWidget(cbAnzeigen, 1);
    datenLayout->addWidget(paAnzeigen);
    sgDaten = named(new THStringGridView(daten), "sgDaten");
    datenLayout->addWidget(sgDaten);
    pmExport = named(new QMenu(sgDaten), "pmExport");
    pmTaetigkeitEditieren =
        named(pmExport->addMenu(TranslateText("Tätigkeit editieren")), "pmTaetigkeitEditieren");
    pmNeu = named(pmTaetigkeitEditieren->addAction(TranslateText("&Neu")), "pmNeu");
    pmAendern = named(pmTaetigkeitEditieren->addAction(TranslateText("&Ändern")), "pmAendern");
    pmTaetigkeitEditieren->addSeparator();
    pmLoeschen = named(pmTaetigkeitEditieren->addAction(TranslateText("&Löschen")), "pmLoeschen");
    pmExport->addSeparator();
    pmDatenexport = named(pmExport->addAction(TranslateText("Daten exportieren")), "pmDatenexport");
    // The numbers 0, 1 and 2 stand for new, change and delete. pmEditDigitaleDatenClick passes
    // them unchanged to the correction window, so they must keep this meaning.
    for (int i = 0; i < 3; ++i) {
        QAction *a = i == 0 ? pmNeu : i == 1 ? pmAendern : pmLoeschen;
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] { pmEditDigitaleDatenClick(i); });
    }
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in coordinates of the viewport, not of the whole view, and is mapped
    // from there. The right is tested again here because the policy set above holds until
    // InitAuswahl has worked it out.
    connect(sgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (m_korrekturRecht)
            pmExport->popup(sgDaten->viewport()->mapToGlobal(p));
    });
    connect(pmExport, &QMenu::aboutToShow, this, &TfoTaetigkeitsprotokollFahrer::pmExportPopup);
    connect(pmDatenexport, &QAction::triggered, this,
            &TfoTaetigkeitsprotokollFahrer::pmDatenexportClick);

    // InitGridSpalten: header and one empty row, twenty columns.
    GatheringWindow::initGrid(*m_grid, kSpalten);
    m_grid->DefaultRowHeight = 20;
    sgDaten->SetGrid(m_grid.get());
    cbShowEditDDDClick();

    // The controls whose values are kept per user.
    KeepPerUser({cbSortierung, cbHerkunft, cbDatum, edDatumVon, edDatumBis, cbKartenAuswahl,
                 cbOptionen, cbShowEditDDD, cbUngesteckteZeiten, cbUnbekannteZeiten,
                 cbWochensumme});
    // cbWochensumme is missing here on purpose of its use: it reaches only the print through
    // FuelleAuswahl, so changing it leaves the data that were read current.
    for (QCheckBox *c : {cbDatum, cbOptionen, cbUngesteckteZeiten, cbUnbekannteZeiten})
        connect(c, &QCheckBox::toggled, this, &TfoTaetigkeitsprotokollFahrer::DatenGeaendert);
    connect(cbShowEditDDD, &QCheckBox::clicked, this,
            &TfoTaetigkeitsprotokollFahrer::DatenGeaendert);
    for (QComboBox *c : {cbSortierung, cbHerkunft})
        connect(c, &QComboBox::currentIndexChanged, this,
                &TfoTaetigkeitsprotokollFahrer::DatenGeaendert);
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::dateChanged, this, &TfoTaetigkeitsprotokollFahrer::DatenGeaendert);
    m_auswahlBox->Changed = [this] { DatenGeaendert(); };
    connect(bbAuswahl, &QPushButton::clicked, this, &TfoTaetigkeitsprotokollFahrer::bbAuswahlClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoTaetigkeitsprotokollFahrer::bbAbbruchClick);
    connect(bbDruck, &QPushButton::clicked, this, &TfoTaetigkeitsprotokollFahrer::bbDruckClick);
    // toggled also fires when the program sets the box, as WMAutoEdit and CheckPlausibilitaet do,
    // so the width of the remark column follows in those cases too.
    connect(cbShowEditDDD, &QCheckBox::toggled, this,
            &TfoTaetigkeitsprotokollFahrer::cbShowEditDDDClick);
    // Switching to "Daten" runs the check and reads unless the data are current; a failed check
    // keeps the selection page.
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        // LeseDaten turns to the data page itself while m_liest is still set; without this test
        // that would start a check and possibly another reading from inside the first.
        if (index != 1 || m_liest)
            return;
        if (!CheckPlausibilitaet()) {
            const QSignalBlocker block(rcDaten);
            rcDaten->setCurrentIndex(0);
        } else if (!m_aktuell) {
            LeseDaten();
        }
    });
    // activated fires only for a choice made by the user, so clearing and refilling the list in
    // LeseDaten does not move the grid.
    connect(cbAnzeigen, &QComboBox::activated, this,
            &TfoTaetigkeitsprotokollFahrer::cbAnzeigenChange);
}

// Loads the settings and the driver lists for the window's tenant, or for tenant 1 if there is
// none. Without a connection everything stays as it was.
void TfoTaetigkeitsprotokollFahrer::fillLists()
{
    THvbConnection *db = verbindung();
    if (!db)
        return;
    const int mandant = Mandant ? Mandant->Rec.Mandant : 1;
    m_einstellungen = GatheringWindow::readSettings(db, mandant, RecBenutzer.Benutzer);
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_einstellungen.Zeitdarstellung), 1);
    const DriverSelectionLists listen = LoadDriverSelectionLists(db, mandant, AccessList);
    // Built from the same list, in the same order, as the card number choices, because WMAutoStart
    // uses a position in it as a list index.
    m_kartenIDs.clear();
    for (const DriverListEntry &e : listen.NachKartennummer)
        m_kartenIDs.push_back(e.ID);
    m_auswahlBox->Fill(listen);
}

void TfoTaetigkeitsprotokollFahrer::FormShow()
{
    // The lists first: the saved values select entries of them.
    if (!m_gefuellt)
        fillLists();
    m_gefuellt = true;
    TfoVANCustomSub::FormShow();
}

// Reads the controls afresh on each call, so the check and the reading each see the state of that
// moment. The settings loaded by fillLists go in as well and have to be there before.
GatheringSelection TfoTaetigkeitsprotokollFahrer::Auswahl() const
{
    GatheringSelection a =
        GatheringWindow::readSelection({*cbSortierung, *cbHerkunft, *cbShowEditDDD, *m_auswahlBox,
                                        *cbDatum, *edDatumVon, *edDatumBis},
                                       0, Mandant ? Mandant->Rec.Mandant : 1, m_einstellungen);
    a.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    a.UnbekannteZeiten = cbUnbekannteZeiten->isChecked();
    return a;
}

// Collects the errors of the selection and ties each to its control, found by object name. The
// question about corrections comes only after a selection without errors and while the box is
// unticked. Answering no is not an error: the check still succeeds and the corrections stay out.
bool TfoTaetigkeitsprotokollFahrer::CheckPlausibilitaet()
{
    ClearFehler();
    const GatheringSelection a = Auswahl();
    for (const AZSelectionError &f : AZPlausibilitaet(a))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    if (KeineFehler() && !cbShowEditDDD->isChecked()) {
        // Corrections in the period: the user may include them. The period starts the day
        // before "von" (a local day can begin on the UTC day before).
        const auto [von, bis] = AZKorrekturZeitraum(a, Now());
        // Name and card limits go into the search only when their range is ticked; the three last
        // arguments are left empty in either case.
        const QString nameVon =
            a.Name ? GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname) : QString();
        const QString nameBis =
            a.Name ? GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname) : QString();
        tuEditDigitaleDaten korrekturen(verbindung());
        // The question is asked only if the search found corrections. Yes ticks the box, and
        // LeseDaten picks that up because it reads the controls again.
        if (korrekturen.HatKorrekturenImZeitraum(
                a.Mandant, von, bis, nameVon, nameBis, a.KartenNr ? a.KartenNrVon : QString(),
                a.KartenNr ? a.KartenNrBis : QString(), QString(), QString(), QString()) &&
            ShowUserMessage(
                TranslateText("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                              "vorhanden.\\n\\nSollen diese für die Auswertung berücksichtigt "
                              "werden ?"),
                mtConfirmation, {mbYes, mbNo}) == mrYes)
            cbShowEditDDD->setChecked(true);
    }
    return KeineFehler();
}

// Shows or hides the remark column through its width alone; the cell texts stay in the grid. The
// width is 30 times that of a capital M, so an M of 9 pixels gives 270.
void TfoTaetigkeitsprotokollFahrer::cbShowEditDDDClick()
{
    const int m = QFontMetrics(m_grid->Font()).horizontalAdvance(QLatin1Char('M'));
    m_grid->SetColWidths(19, cbShowEditDDD->isChecked() ? 30 * m : 0);
}

// Runs in the middle of LeseDaten, when that method or the gathering lets messages through, so the
// reading stands still while the question is open. Both marks are needed: m_abbruch also covers a
// cancel before the gathering has started, and Cancel stops one that is running.
void TfoTaetigkeitsprotokollFahrer::bbAbbruchClick()
{
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        m_abbruch = true;
        m_gathering->Cancel();
    }
}

// Reads the selection and rebuilds grid and jump list. It does not check the selection;
// bbAuswahlClick and the page change do that before they call it. Messages are processed on the
// way, so the controls are locked and m_liest is set before the first of them can arrive.
bool TfoTaetigkeitsprotokollFahrer::LeseDaten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gbAuswahl->setEnabled(false);
    bbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    bbClose->setEnabled(false);
    m_abbruch = false;
    m_liest = true;
    SetStatus(TranslateText("Daten werden eingelesen! Bitte warten ..."), true);
    // An indeterminate bar while the sources are read; Qt moves it while messages are processed.
    pbFortschritt->setRange(0, 0);
    ShowSelectedRecords(*this, 0);
    // Pending messages once: a posted automatic start, or a click on "Abbrechen", takes effect
    // before anything is read.
    QCoreApplication::processEvents();
    // The selection is taken only now, after the pending messages, so that a preset posted by
    // InitAuswahl is already in the controls.
    m_gathering->SetSelection(Auswahl());
    // Limits the card queries to what the user may see. The lambda keeps its own copy of the
    // access list for as long as the gathering holds it.
    m_gathering->ReplaceACL = [filter = AccessList](const QString &sql) {
        return filter.Cards(sql);
    };
    // LeereGrid: the rows drop their objects before the events are freed by the next reading.
    m_grid->DeleteRowsFrom(1);
    m_grid->SetRowCount(2);
    // The one row left below the header is a placeholder. With no event behind it, the popup menu
    // offers no correction there.
    m_grid->SetRowObject(1, nullptr);
    m_zeilen.clear();
    // A cancel that came with the pending messages skips the reading altogether.
    const bool ok = m_abbruch || m_gathering->LeseDaten(verbindung());
    const bool abgebrochen = m_abbruch || m_gathering->Cancelled();
    std::vector<ProtokollSprung> sprung;
    // A cancel while the sources are read leaves the grid empty.
    if (!abgebrochen)
        m_zeilen = fillProtocol(*m_gathering, cbOptionen->isChecked(), &sprung);
    // One row for the header and at least one below it: 5 lines give 6 rows, and no lines still
    // give 2.
    m_grid->SetRowCount(std::max<int>(2, int(m_zeilen.size()) + 1));
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const ProtokollZeile &zeile = m_zeilen[i];
        const int row = int(i) + 1;
        GatheringWindow::setRow(*m_grid, row, kSpalten, zeile.Zellen);
        for (int c = 0; c < 3 && zeile.Silber; ++c)
            m_grid->GetCell(c, row)->Color = QColor(0xC0, 0xC0, 0xC0);
        if (zeile.Gelb)
            m_grid->GetCell(13, row)->Color = QColor(0xFF, 0xFF, 0x00);
        setSymbol(*m_grid, row, zeile.Bild);
        // The row only points to the event, which belongs to the gathering. The popup menu and the
        // correction method reach the activity through this pointer, so it must not outlive the
        // next reading.
        m_grid->SetRowObject(row, zeile.Ereignis);
        // A wrapped remark makes the row as many default heights high as it has lines.
        m_grid->SetRowHeights(row, zeile.Zeilen >= 2 ? zeile.Zeilen * m_grid->DefaultRowHeight : 0);
    }
    // The jump list: "Alle Fahrer" (the first data row), then the first row of each driver.
    cbAnzeigen->clear();
    cbAnzeigen->addItem(TranslateText("Alle Fahrer"), 1);
    for (const ProtokollSprung &s : sprung)
        cbAnzeigen->addItem(s.Nachname + QStringLiteral(", ") + s.Vorname, s.Zeile + 1);
    cbAnzeigen->setCurrentIndex(0);
    cbAnzeigen->setMaxVisibleItems(std::min(cbAnzeigen->count(), 20));
    m_grid->Repaint();
    // Clears the messages of the check first, so that those shown afterwards belong to this
    // reading. A cancel is reported in place of the message for an empty result, since a cancelled
    // run has no rows either.
    ClearFehler();
    for (const QString &f : m_gathering->Fehler())
        AddFehler(f);
    if (abgebrochen)
        AddFehler(MessageText(67));
    else if (m_zeilen.empty())
        AddFehler(MessageText(111));
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbAbbruch->setEnabled(false);
    bbClose->setEnabled(true);
    // Printing needs a complete reading with at least one row.
    bbDruck->setEnabled(!abgebrochen && !m_zeilen.empty());
    ShowSelectedRecords(*this, m_gathering->Selektiert());
    // The range 0 to 0 made the bar a busy display; a real range has to be set before a value can
    // show.
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(abgebrochen ? 0 : 100);
    SetStatus(TranslateText("Dateneinlesen beendet!"), false);
    // A cancelled reading leaves the data stale, so that "Auswahl" reads them again.
    m_aktuell = !abgebrochen;
    QApplication::restoreOverrideCursor();
    // Has to happen before m_liest is cleared, because the page change would otherwise run the
    // check again.
    if (!abgebrochen && !m_zeilen.empty())
        rcDaten->setCurrentIndex(1);
    m_liest = false;
    return ok;
}

// Moves the grid's own row, the selection in the view and the scroll position together. An entry
// without data counts as 0 and is raised to 1, so the header is never the target.
void TfoTaetigkeitsprotokollFahrer::cbAnzeigenChange()
{
    const int ziel = std::max(1, cbAnzeigen->currentData().toInt());
    m_grid->SetRow(ziel);
    sgDaten->selectRow(ziel);
    sgDaten->scrollTo(m_grid->index(ziel, 0), QAbstractItemView::PositionAtTop);
}

// Adjusts the menu to the current row each time it is about to open. A header row, a placeholder
// or no current row leaves e null and switches the correction entries off.
void TfoTaetigkeitsprotokollFahrer::pmExportPopup()
{
    const QModelIndex i = sgDaten->currentIndex();
    const auto *e = i.isValid() && i.row() > 0
                        ? static_cast<const TObjUniEreignis *>(m_grid->GetRowObject(i.row()))
                        : nullptr;
    // Corrections are offered for the origins 3 to 8 and 12 only; other rows keep the export
    // entry.
    const bool download = e && ((e->Herkunft >= 3 && e->Herkunft <= 8) || e->Herkunft == 12);
    pmTaetigkeitEditieren->setEnabled(download);
    bool korrektur = false;
    if (download) {
        // The corrections are stored in UTC; the grid shows local time in mode 1.
        const bool lokal = m_einstellungen.Zeitdarstellung == 1;
        // The search key must be in the same time as the stored corrections. In mode 1, with local
        // time two hours ahead of UTC, a start shown as 14:00 is looked up as 12:00; in the other
        // modes the times pass unchanged.
        const auto utc = [lokal](TDateTime t) { return lokal ? LocalTimeToUTC(t) : t; };
        TRecEditDigitaleDaten key;
        key.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
        key.Satzart = 1;
        key.ID_Karte = e->ID_Karte;
        key.ID_Fahrzeug = -1;
        key.Datum = e->Datum;
        key.Beginn = utc(e->Beginn);
        key.Ende = utc(e->Ende);
        key.TypBeginn = utc(e->TypBeginn);
        key.TypEnde = utc(e->TypEnde);
        tuEditDigitaleDaten korrekturen(verbindung());
        // The running number of the event decides which search is used; in both cases a result
        // above 0 means that a correction exists.
        korrektur = (e->LfdNr <= 0 ? korrekturen.FindKorrektur(key)
                                   : korrekturen.ZaehleKorrekturen(key)) > 0;
    }
    // New and change take each other's place: an uncorrected row offers new, a corrected one
    // change. Delete stays visible but works only where there is a correction.
    pmNeu->setVisible(!korrektur);
    pmAendern->setVisible(korrektur);
    // Without the correction window (a program without master data) the entries only show
    // what a row offers.
    const bool fenster = KorrekturfensterHook() != nullptr;
    pmNeu->setEnabled(fenster);
    pmAendern->setEnabled(fenster);
    pmLoeschen->setEnabled(fenster && korrektur);
}

// Replaces the callback for every window of this type. An empty one disables the three correction
// entries.
void TfoTaetigkeitsprotokollFahrer::SetKorrekturfenster(Korrekturfenster fenster)
{
    KorrekturfensterHook() = std::move(fenster);
}

// Opens the correction window for the current row and brings the grid up to date afterwards. Row,
// callback and right are tested again here, whatever the menu allowed.
void TfoTaetigkeitsprotokollFahrer::pmEditDigitaleDatenClick(int tag)
{
    const QModelIndex i = sgDaten->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    auto *e = row > 0 ? static_cast<TObjUniEreignis *>(m_grid->GetRowObject(row)) : nullptr;
    if (!e || !KorrekturfensterHook() || !m_korrekturRecht)
        return;
    // The correction window works on a copy, so the event in the grid stays untouched unless the
    // result is 1.
    TRecUniEreignis neu = *e;
    const int ergebnis =
        KorrekturfensterHook()(*this, neu, tag, m_einstellungen.Zeitdarstellung == 1);
    // While corrections are left out of the evaluation, the row goes on showing the activity as it
    // was read.
    if (!cbShowEditDDD->isChecked())
        return;
    if (ergebnis == 1) {
        // The row shows the corrected activity in place.
        const int art = neu.TypEdit;
        // Other values leave the present symbol in place.
        if (art >= 0 && art <= 4)
            setSymbol(*m_grid, row, art);
        m_grid->GetCell(6, row)->Text = neu.TypText;
        // Wraps the remark and counts its lines, as the height depends on them: 3 lines at the
        // default height of 20 give 60. A single line passes 0, the same value LeseDaten uses for
        // ordinary rows.
        int zeilen = 1;
        const QString bemerkung = UmbrecheBemerkung(GetBemerkung(neu), &zeilen);
        m_grid->GetCell(19, row)->Text = bemerkung;
        m_grid->SetRowHeights(row, zeilen >= 2 ? zeilen * m_grid->DefaultRowHeight : 0);
        if (neu.Bearbeitet != 0)
            neu.Bemerkung = bemerkung;
        // Writes the result back into the event behind the row, so that the next popup menu or
        // correction starts from the new values.
        e->AssignRec(neu);
        m_grid->Repaint();
    } else if (ergebnis == 2) {
        m_aktuell = false;
        // Frees the old events, so e must not be used after this line.
        LeseDaten();
        // The new grid may be shorter. If row 40 was current and 36 rows remain, row 35, the last
        // one, is chosen; as the grid keeps at least two rows, this never reaches the header.
        const int ziel = std::min(row, m_grid->RowCount() - 1);
        m_grid->SetRow(ziel);
        sgDaten->selectRow(ziel);
    }
}

// The export gets the object name without its prefix: foTaetigkeitsprotokollFahrer becomes
// TaetigkeitsprotokollFahrer.
void TfoTaetigkeitsprotokollFahrer::pmDatenexportClick()
{
    QString name = objectName();
    const qsizetype fo = name.indexOf(QStringLiteral("fo"));
    if (fo >= 0)
        name.remove(fo, 2);
    exportStringGrid(this, m_grid.get(), name);
}

// Puts the selection into words for the report, each criterion at a fixed number; an unticked
// range is given as "no selection". The texts come from the controls as they stand, not from the
// last reading, so they fit the grid only while the data are current.
TRecAuswahl TfoTaetigkeitsprotokollFahrer::FuelleAuswahl() const
{
    TRecAuswahl r;
    const QString keine = TranslateText("Keine Auswahl (alle Daten)");
    const auto bereich = [](const QString &von, const QString &bis) {
        return von + QStringLiteral(" - ") + bis;
    };
    // The list data hold last name and first name. value() returns an empty text for a missing
    // element, so an empty choice does no harm.
    const auto name = [](const QComboBox *c) {
        const QStringList n = c->currentData().toStringList();
        // "Nachname, Vorname", the comma only with a first name.
        return n.value(1).isEmpty() ? n.value(0) : n.value(0) + QStringLiteral(", ") + n.value(1);
    };
    r.Kriterium(0) = {TranslateText("Herkunft"), cbHerkunft->currentText()};
    r.Kriterium(1) = {TranslateText("Sortierung"), cbSortierung->currentText()};
    r.Kriterium(2) = {cbName->text(),
                      cbName->isChecked() ? bereich(name(cbNameVon), name(cbNameBis)) : keine};
    r.Kriterium(3) = {cbKartenNr->text(), cbKartenNr->isChecked()
                                              ? bereich(cbKartenNrVon->currentData().toString(),
                                                        cbKartenNrBis->currentData().toString())
                                              : keine};
    const std::array<QCheckBox *, 3> gruppen{cbGruppe1, cbGruppe2, cbGruppe3};
    // The three groups take the criteria 7, 8 and 9.
    for (int i = 0; i < 3; ++i)
        r.Kriterium(7 + i) = {gruppen[std::size_t(i)]->text(),
                              gruppen[std::size_t(i)]->isChecked()
                                  ? bereich(m_auswahlBox->GruppeVon(i), m_auswahlBox->GruppeBis(i))
                                  : keine};
    r.Kriterium(17) = {cbKartenAuswahl->text(),
                       cbKartenAuswahl->isChecked() ? edKartenAuswahl->text() : keine};
    r.Kriterium(18) = {cbWochensumme->text(), JaNeinText(cbWochensumme->isChecked())};
    // Weekly sums are a matter of the print only.
    r.Abschnitt = cbWochensumme->isChecked() ? 1 : 0;
    r.Kriterium(14) = {cbDatum->text(), cbDatum->isChecked()
                                            ? bereich(edDatumVon->text(), edDatumBis->text())
                                            : keine};
    return r;
}

// The button is enabled only after a complete reading and locked by DatenGeaendert, so grid and
// selection lines belong together here.
void TfoTaetigkeitsprotokollFahrer::bbDruckClick()
{
    printGrid(*this, m_grid.get(), FuelleAuswahl(), m_einstellungen.Zeitdarstellung,
              DruckTyp::DriverActivityProtocol);
}

// Reads the preset card and period and prints the protocol without showing the window. The result
// is 1 when it was printed, 0 when there was nothing to print and -1 when the printer is missing,
// the report could not be made or printing failed.
int TfoTaetigkeitsprotokollFahrer::ExecuteAutoDruck()
{
    PrinterList *drucker = InstalledPrinters();
    // The printer is looked up first, so that no data are read for a printer that does not exist.
    if (!drucker || m_vorgabe.Text.isEmpty() || !drucker->Names().contains(m_vorgabe.Text))
        return -1;
    // With true the preset is only posted. It takes effect when LeseDaten processes the pending
    // messages, just before the selection is read, so these two calls belong together in this
    // order.
    InitAuswahl(true, false);
    LeseDaten();
    const int letzte = m_grid->RowCount() - 1;
    // An empty result still has its placeholder row, so counting rows is not enough. The last row
    // counts as empty when it has neither an event nor a text in its first cell.
    if (letzte < 1 || (!m_grid->GetRowObject(letzte) && m_grid->Cells(0, letzte).isEmpty()))
        return 0;
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp::DriverActivityProtocol;
    auftrag.Zeitdarstellung = std::uint8_t(m_einstellungen.Zeitdarstellung);
    // The order only points to the grid, which therefore has to stay unchanged until the report
    // has been generated.
    auftrag.Grid = m_grid.get();
    auftrag.Auswahl = FuelleAuswahl();
    auftrag.Benutzer = RecBenutzer;
    auftrag.System = RecSystemEinstellungen;
    auftrag.Mandant = Mandant;
    // The report's placement is restored only for a user who has one.
    auftrag.FormState = !RecBenutzer.Benutzer.isEmpty();
    TqrAbsBasis::Ptr<TqrAbsBasis> report = createReport(auftrag);
    // The cast also gives null when no report was created, so one test covers both cases.
    auto *protokoll = dynamic_cast<TqrTaetigkeitsprotokollFahrer *>(report.get());
    if (!protokoll)
        return -1;
    // Has to be set before Generate is called, since the printer receives the result of that call.
    protokoll->OhneAuswahlblock();
    // A printer that fails prints nothing: that day counts as failed, not as printed.
    return drucker->Print(m_vorgabe.Text, protokoll->Generate()) ? 1 : -1;
}
