/*
 * Selects drivers by name, card number, groups and last printout, and opens dialogs that change
 * the print settings of one or all listed drivers, or the printer assignment of terminals. Execute
 * prepares time mode, sort choice, pickers and terminals before the window runs; the drivers are
 * read on demand. m_veraltet marks the driver list as out of date: changed criteria set it,
 * loadDrivers clears it, and the edit button depends on it. m_laedt bars a second load while the
 * running one processes events, and m_abbruch carries the user's cancel into the callbacks that
 * receive the rows.
 */
#include "fo_AutoDruckFahrerKarte.h"

#include "HvbMain.h"
#include "ThreadProgressBar.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AutoDruckSerienEdit.h"
#include "fo_AutoDruck_logic.h"
#include "main_connection.h"
#include "panel_buttons.h"
#include "sectiondateedit.h"
#include "status_panel.h"
#include "text_placeholders.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// The literals hold umlauts, so they are read as UTF-8 before the translation.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Pixel width of `n` capital M in the widget's own font. Column widths can thus be given in
// characters and follow the font size.
int Breite(const QWidget *w, int n)
{
    return QFontMetrics(w->font()).horizontalAdvance(QString(n, QLatin1Char('M')));
}

// One column of a list: its German title, its width in characters (see Breite) and the alignment
// of its cells.
struct Spalte
{
    const char *titel;
    int breite;
    std::uint8_t ausrichtung; ///< 0 left, 2 centre
};

const Spalte FahrerSpalten[] = {{"Nachname", 20, 0}, {"Vorname", 20, 0},          {"Karte", 16, 0},
                                {"Aktiv", 5, 2},     {"letzter Ausdruck", 16, 2}, {"Tg", 3, 2}};
const Spalte TerminalSpalten[] = {{"Terminal", 10, 0},
                                  {"Bezeichnung", 30, 0},
                                  {"IP-Adresse", 15, 0},
                                  {"zugeordneter Drucker", 255, 0}};

// The column count comes from the array itself, so a column added to a table reaches the grid
// without further change; the code that builds the row's cells has to grow with it.
template <std::size_t N>
void Spalten(THStringGrid &grid, const QWidget *view, const Spalte (&spalten)[N])
{
    grid.SetColCount(int(N));
    // One header row and one blank row, the same empty state that Leere restores.
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    for (int c = 0; c < int(N); ++c) {
        grid.SetCells(c, 0, Tr(spalten[c].titel));
        // The cap turns the 255 of "zugeordneter Drucker" into 40 characters; smaller widths such
        // as 30 stay as they are.
        grid.SetColWidths(c, Breite(view, std::min(spalten[c].breite, 40)));
    }
}

/** Empties a list down to its header and one blank row. */
void Leere(THStringGrid &grid)
{
    grid.DeleteRowsFrom(1);
    grid.SetRowCount(2);
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetCells(c, 1, QString());
}

template <std::size_t N>
void Zeile(THStringGrid &grid, int r, const QStringList &zellen, const Spalte (&spalten)[N])
{
    // Stops at the shorter of column table and cell list. The alignment belongs to the single
    // cell, so it is set with each cell written.
    for (int c = 0; c < int(N) && c < zellen.size(); ++c) {
        grid.SetCells(c, r, zellen.at(c));
        grid.GetCell(c, r)->Alignment = spalten[c].ausrichtung;
    }
}

/** Shows what is typed into a group box in capitals, as the card table stores the groups. */
class Grossbuchstaben final : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts it: "ab1" becomes "AB1" while typing, and no entry
    // is refused.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QComboBox *Box(QWidget *parent, const QString &name)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The window owns both grids, and the views only show them. `jetzt` is not called here; it is
// stored and handed to the dialog that edits the drivers.
TfoAutoDruckFahrerKarte::TfoAutoDruckFahrerKarte(const WindowSession &session, QWidget *parent,
                                                 THvbConnection *connection,
                                                 std::function<QDateTime()> jetzt)
    : TfoVANCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_jetzt(std::move(jetzt)), m_gridFahrer(std::make_unique<THStringGrid>()),
      m_gridTerminal(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAutoDruckFahrerKarte"));
    setWindowTitle(Tr("DRO|VANA Automatischer Druck Fahrerkarte [05500]"));
    CaptionStart = windowTitle();
    setMinimumSize(800, 444);
    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAbbruch = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    bbSerienEdit = new QPushButton(Tr("Serienänderung"), SpeedPanel);
    bbSerienEdit->setObjectName(QStringLiteral("bbSerienEdit"));
    bbSerienEdit->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbAbbruch, bbSerienEdit});

    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten, 1);
    // Creates a page, gives it its object name and appends it as a tab; the order of the calls
    // below is the order of the tabs.
    const auto seite = [this](const char *name, const char *titel) {
        auto *w = new QWidget(rcDaten);
        w->setObjectName(QLatin1String(name));
        rcDaten->addTab(w, Tr(titel));
        return w;
    };
    rsAuswahl = seite("rsAuswahl", "Auswahl");
    rsDaten = seite("rsDaten", "Daten");
    rsTerminal = seite("rsTerminal", "Druckerzuordnung");
    rsProtokoll = seite("rsProtokoll", "Protokoll");
    buildSelection(rsAuswahl);
    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_gridFahrer.get());
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(rsDaten))->addWidget(sgDaten);
    sgTerminal = new THStringGridView(rsTerminal);
    sgTerminal->setObjectName(QStringLiteral("sgTerminal"));
    sgTerminal->SetGrid(m_gridTerminal.get());
    sgTerminal->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTerminal->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(rsTerminal))->addWidget(sgTerminal);
    meProtokoll = new QTextEdit(rsProtokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QTextEdit::NoWrap);
    (new QVBoxLayout(rsProtokoll))->addWidget(meProtokoll);
    // Comes after both views exist, because the column widths are measured in their fonts.
    Spalten(*m_gridFahrer, sgDaten, FahrerSpalten);
    Spalten(*m_gridTerminal, sgTerminal, TerminalSpalten);

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
    connect(bbSerienEdit, &QPushButton::clicked, this, [this] { bbSerienEditClick(false); });
    // A double click edits the row it hits, the button the whole list; that is the meaning of true
    // and false here.
    for (THStringGridView *v : {sgDaten, sgTerminal})
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { bbSerienEditClick(true); });
    // Connected after the pages are built, because adding the first tab already changes the
    // current page and the handler needs the page pointers and the button.
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int) {
        // Opening the data page by its tab loads an outdated list, just as "Auswahl" does. If the
        // check fails, the old rows stay and the edit button remains off, as m_veraltet is still
        // set.
        if (rcDaten->currentWidget() == rsDaten && m_veraltet && !m_laedt && CheckPlausibilitaet())
            loadDrivers();
        SerienEditFreigeben();
    });
}

TfoAutoDruckFahrerKarte::~TfoAutoDruckFahrerKarte() = default;

void TfoAutoDruckFahrerKarte::buildSelection(QWidget *seite)
{
    auto *l = new QVBoxLayout(seite);
    gbAuswahl = new QGroupBox(seite);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    auto *g = new QGridLayout(gbAuswahl);
    int zeile = 0;
    g->addWidget(new QLabel(Tr("von"), gbAuswahl), zeile, 1);
    g->addWidget(new QLabel(Tr("bis"), gbAuswahl), zeile++, 2);
    // Name and card-number ranges with their pickers, and the three group ranges, as every
    // driver selection has them; the card check-list is not part of this window.
    m_auswahlBox = new DriverSelectionBox(gbAuswahl);
    m_auswahlBox->AddRangeRows(g, zeile);
    m_auswahlBox->AddGroupRows(g, zeile);
    for (QWidget *w : std::initializer_list<QWidget *>{m_auswahlBox->cbKartenAuswahl,
                                                       m_auswahlBox->edKartenAuswahl,
                                                       m_auswahlBox->sbKartenAuswahl})
        w->hide();
    // These members are copies of the box's pointers, so both names reach the same control.
    cbName = m_auswahlBox->cbName;
    cbNameVon = m_auswahlBox->cbNameVon;
    cbNameBis = m_auswahlBox->cbNameBis;
    sbNameVon = m_auswahlBox->sbNameVon;
    sbNameBis = m_auswahlBox->sbNameBis;
    sbNameVonBis = m_auswahlBox->sbNameVonBis;
    cbKartenNr = m_auswahlBox->cbKartenNr;
    cbKartenNrVon = m_auswahlBox->cbKartenNrVon;
    cbKartenNrBis = m_auswahlBox->cbKartenNrBis;
    sbKartenNrVon = m_auswahlBox->sbKartenNrVon;
    sbKartenNrBis = m_auswahlBox->sbKartenNrBis;
    sbKartenNrVonBis = m_auswahlBox->sbKartenNrVonBis;
    for (int i = 0; i < 3; ++i) {
        cbGruppe[i] = m_auswahlBox->cbGruppe[std::size_t(i)];
        edGruppeVon[i] = m_auswahlBox->edGruppeVon[std::size_t(i)];
        edGruppeBis[i] = m_auswahlBox->edGruppeBis[std::size_t(i)];
        for (QComboBox *b : {edGruppeVon[i], edGruppeBis[i]}) {
            // Relies on the group boxes being editable: lineEdit() is null for a combo box without
            // an edit field.
            b->lineEdit()->setMaxLength(20);
            b->setValidator(new Grossbuchstaben(b));
        }
    }
    for (QComboBox *b : {cbNameVon, cbNameBis, cbKartenNrVon, cbKartenNrBis}) {
        // Sizes the boxes for 24 characters instead of their longest entry, so a long driver name
        // does not widen the window.
        b->setMinimumContentsLength(24);
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    // AuswahlGeaendert uses paStatus and pbFortschritt, which are created further down, so no
    // criterion may change its value before both exist.
    m_auswahlBox->Changed = [this] { AuswahlGeaendert(); };

    cbDatum = new QCheckBox(Tr("letzter Ausdruck"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    const QDate heute = QDate::currentDate();
    edDatumVon = new SectionDateEdit(heute, gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(heute, gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *d : {edDatumVon, edDatumBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, [this] { AuswahlGeaendert(); });
    }
    connect(cbDatum, &QCheckBox::toggled, this, [this] {
        BereicheFreigeben();
        AuswahlGeaendert();
    });
    g->addWidget(cbDatum, zeile, 0);
    g->addWidget(edDatumVon, zeile, 1);
    g->addWidget(edDatumBis, zeile++, 2);
    g->addWidget(new QLabel(Tr("Sortierung"), gbAuswahl), zeile, 0);
    cbSortierung = Box(gbAuswahl, QStringLiteral("cbSortierung"));
    g->addWidget(cbSortierung, zeile, 1);
    // The sort order goes into the load together with the criteria, so a new order needs a new
    // load; the grid itself is not sorted.
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { AuswahlGeaendert(); });
    // The criteria are kept per user (the driver ranges mark their own).
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbDatum, edDatumVon, edDatumBis, cbSortierung})
        w->setProperty("SaveProperty", true);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    l->addWidget(gbAuswahl);
    paStatus = StatusPanel::New(seite);
    l->addWidget(paStatus);
    pbFortschritt = new QProgressBar(seite);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setValue(0);
    pbFortschritt->setTextVisible(false);
    l->addWidget(pbFortschritt);
    l->addStretch(1);
    SetzeStatus(StatusPanel::Idle, QString());
    BereicheFreigeben();
}

// Has to run wherever check boxes may have changed without the user, which is why it is also
// called after the properties are restored and after the pickers are filled.
void TfoAutoDruckFahrerKarte::BereicheFreigeben()
{
    m_auswahlBox->UpdateEnabled();
    edDatumVon->setEnabled(cbDatum->isChecked());
    edDatumBis->setEnabled(cbDatum->isChecked());
}

void TfoAutoDruckFahrerKarte::AfterPropertiesLoaded()
{
    TfoVANCustomSub::AfterPropertiesLoaded();
    BereicheFreigeben();
    // The restored values are criteria like any other: the list is loaded anew.
    m_veraltet = true;
}

// The preparation is repeated at each opening and is finished before the base class runs the
// window.
int TfoAutoDruckFahrerKarte::Execute()
{
    Vorbereiten();
    return TfoVANCustomSub::Execute();
}

void TfoAutoDruckFahrerKarte::Vorbereiten()
{
    // Without a current tenant the number 0 is used, as in the loads further down.
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    {
        tuEinstellungen einstellungen(m_connection);
        // 1 means local time, 0 UTC. loadDrivers passes the mode on, so it must be known before
        // the first load.
        m_zeitmodus =
            einstellungen.GetEinstellungenAllgemein(mandant, RecBenutzer.Benutzer).Ortszeit ? 1 : 0;
    }
    SetStatusText(m_zeitmodus == 1 ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"), 1);
    SetStatusText(QString());
    {
        // Clearing and refilling the box would otherwise report index changes and run
        // AuswahlGeaendert each time.
        const QSignalBlocker sperre(cbSortierung);
        cbSortierung->clear();
        // Auswahl() passes on the index, not the text: 0 name, 1 card number, 2 personnel number.
        // Reordering the texts would change the meaning of the value.
        cbSortierung->addItems(
            {Tr("nach Name"), Tr("nach Kartennummer"), Tr("nach Personalnummer")});
        cbSortierung->setCurrentIndex(0);
    }
    meProtokoll->clear();
    Protokoll(windowTitle());
    Protokoll(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LadeAuswahllisten();
    QApplication::restoreOverrideCursor();
    loadTerminals();
    // The terminals have just been read, but the driver load waits until "Auswahl" or the data
    // page asks for it.
    m_veraltet = true;
}

void TfoAutoDruckFahrerKarte::LadeAuswahllisten()
{
    // The cards the user may read (the structure administration's access list), the "von"
    // pickers on their first entry.
    m_auswahlBox->Fill(
        LoadDriverSelectionLists(m_connection, Mandant ? Mandant->Rec.Mandant : 0, AccessList));
    BereicheFreigeben();
}

// Collects the criteria from the controls. Limits are filled in even when their check box is off,
// so a receiver has to look at the flags `name`, `kartenNr`, `gruppe` and `datum` before using
// them.
AutoDruckAuswahl TfoAutoDruckFahrerKarte::Auswahl() const
{
    AutoDruckAuswahl a;
    a.name = cbName->isChecked();
    // The name entries carry surname, first names and the name key.
    const QStringList von = cbNameVon->currentData().toStringList();
    const QStringList bis = cbNameBis->currentData().toStringList();
    // value() gives an empty string where the list is too short, for instance when the picker has
    // no entry; at() requires a valid index.
    a.nachnameVon = von.value(0);
    a.vornameVon = von.value(1);
    a.nachnameBis = bis.value(0);
    a.vornameBis = bis.value(1);
    a.kartenNr = cbKartenNr->isChecked();
    a.kartenNrVon = cbKartenNrVon->currentData().toString();
    a.kartenNrBis = cbKartenNrBis->currentData().toString();
    for (int i = 0; i < 3; ++i) {
        a.gruppe[i] = cbGruppe[i]->isChecked();
        a.gruppeVon[i] = m_auswahlBox->GruppeVon(i);
        a.gruppeBis[i] = m_auswahlBox->GruppeBis(i);
    }
    a.datum = cbDatum->isChecked();
    a.datumVon = edDatumVon->date();
    a.datumBis = edDatumBis->date();
    // An empty combo box reports index -1, which is treated as 0, the order by name.
    a.sortierung = std::max(0, cbSortierung->currentIndex());
    return a;
}

bool TfoAutoDruckFahrerKarte::CheckPlausibilitaet()
{
    ClearFehler();
    const std::vector<AutoDruckPruefFehler> fehler = CheckAutoDruckAuswahl(Auswahl());
    // `control` is the object name of the field concerned. findChild gives null when no child
    // bears that name, so renaming a control here breaks the link between message and field.
    for (const AutoDruckPruefFehler &f : fehler)
        AddFehler(f.text, findChild<QWidget *>(f.control));
    return fehler.empty();
}

// The common reaction to a changed criterion. The rows already read stay in the grid, but the edit
// button goes off until the list has been loaded again.
void TfoAutoDruckFahrerKarte::AuswahlGeaendert()
{
    m_veraltet = true;
    bbSerienEdit->setEnabled(false);
    SetzeStatus(StatusPanel::Idle, QString());
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

// The criteria are checked even if the list is current, while the load runs only for an outdated
// one. The page change at the end then finds m_veraltet cleared and does not load again.
void TfoAutoDruckFahrerKarte::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (m_veraltet)
        loadDrivers();
    rcDaten->setCurrentWidget(rsDaten);
}

// Reads the drivers for the present criteria and returns when reading has ended. Events are
// processed after each row, so "Auswahl", the close button and the criteria are disabled meanwhile
// and "Abbrechen" is enabled. It does nothing if the list is current or a load is already running.
void TfoAutoDruckFahrerKarte::loadDrivers()
{
    if (!m_veraltet || m_laedt)
        return;
    m_laedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose, gbAuswahl})
        w->setEnabled(false);
    bbAbbruch->setEnabled(true);
    // A cancel left over from an earlier run would otherwise end this one after its first row.
    m_abbruch = false;
    SetzeStatus(StatusPanel::Working, Tr("Daten werden eingelesen! Bitte warten ..."));
    const QString einheit = Tr("Datensätze selektiert");
    SetStatusText(QStringLiteral("%1 %2").arg(0).arg(einheit), 2);
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    m_fahrer.clear();
    Leere(*m_gridFahrer);
    startAnimation();
    QString fehler;
    // Hands over each row through the callback, whose false return asks to stop. The last argument
    // passes the statement through a copy of the user's access list.
    const bool ok = loadAutoPrintDrivers(
        m_connection, Auswahl(), Mandant ? Mandant->Rec.Mandant : 0, m_zeitmodus == 1,
        [this](const AutoDruckFahrer &f) {
            // The row is stored before events run, so a cancelled load keeps the rows read so far.
            // Processing events is what lets the click on "Abbrechen" arrive at all.
            m_fahrer.push_back(f);
            QCoreApplication::processEvents();
            return !m_abbruch;
        },
        &fehler, [filter = AccessList](const QString &sql) { return filter.Cards(sql); });
    stopAnimation();
    ZeigeFahrer();
    pbFortschritt->setValue(0);
    SetStatusText(QStringLiteral("%1 %2").arg(m_fahrer.size()).arg(einheit), 2);
    SetzeStatus(StatusPanel::Idle, Tr("Dateneinlesen beendet!"));
    // One message at most: a failed read comes before a cancel, and a cancel before the notice for
    // an empty result.
    if (!ok)
        AddFehler(fehler);
    else if (m_abbruch)
        AddFehler(MessageText(67));
    else if (m_fahrer.empty())
        AddFehler(MessageText(111));
    // Set even after an error or a cancel. Otherwise the next change to the data page would start
    // the same load again by itself.
    m_veraltet = false;
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose, gbAuswahl})
        w->setEnabled(true);
    bbAbbruch->setEnabled(false);
    m_laedt = false;
    QApplication::restoreOverrideCursor();
    // Changes the page only after m_veraltet and m_laedt are reset, so the tab handler does not
    // start a second load. After a cancel or without rows the user stays on the current page.
    if (!m_fahrer.empty() && !m_abbruch)
        rcDaten->setCurrentWidget(rsDaten);
    // Needed besides the tab handler, which does not run when the data page was already the
    // current one.
    SerienEditFreigeben();
}

void TfoAutoDruckFahrerKarte::startAnimation()
{
    // Ends a running animation first, so the window drives one at a time.
    stopAnimation();
    // A navy segment of 10 % of the bar over the button face, 1/250 of the width every 30 ms.
    m_animation =
        new TAnimationThread(pbFortschritt, pbFortschritt->rect().adjusted(1, 1, -1, -1),
                             palette().color(QPalette::Button), QColor(0, 0, 128), 250, 30, 10);
    // Counts the starts; ending an animation does not lower it.
    ++m_animationen;
}

void TfoAutoDruckFahrerKarte::stopAnimation()
{
    // Does nothing when no animation is running, so it can be called at any time. The object is
    // told to end and the pointer dropped; it is not deleted here.
    if (m_animation)
        m_animation->Terminate();
    m_animation = nullptr;
}

TAnimationThread *TfoAutoDruckFahrerKarte::Animation() const
{
    return m_animation.data();
}

void TfoAutoDruckFahrerKarte::ZeigeFahrer()
{
    Leere(*m_gridFahrer);
    // Three drivers need four rows, the header in row 0 and the drivers in rows 1 to 3. Without
    // drivers the minimum of 2 keeps a blank row under the header. Grid row r + 1 shows
    // m_fahrer[r], and bbSerienEditClick relies on this shift.
    m_gridFahrer->SetRowCount(std::max<int>(2, int(m_fahrer.size()) + 1));
    for (int r = 0; r < int(m_fahrer.size()); ++r)
        Zeile(*m_gridFahrer, r + 1, AutoDruckFahrerZellen(m_fahrer[std::size_t(r)]), FahrerSpalten);
    m_gridFahrer->Repaint();
}

// Reads the terminals without the criteria of the selection page, which is why a changed criterion
// does not make this list outdated. Rows received before a failure are still shown.
void TfoAutoDruckFahrerKarte::loadTerminals()
{
    m_terminals.clear();
    // m_abbruch is shared with the driver load; a cancel given there would end this read after its
    // first terminal.
    m_abbruch = false;
    QString fehler;
    const bool ok = loadAutoPrintTerminals(
        m_connection,
        [this](const AutoDruckTerminal &t) {
            m_terminals.push_back(t);
            return !m_abbruch;
        },
        &fehler);
    showTerminals();
    if (!ok)
        AddFehler(fehler);
    else if (m_abbruch)
        AddFehler(MessageText(67));
    else if (m_terminals.empty())
        AddFehler(MessageText(111));
}

void TfoAutoDruckFahrerKarte::showTerminals()
{
    Leere(*m_gridTerminal);
    m_gridTerminal->SetRowCount(std::max<int>(2, int(m_terminals.size()) + 1));
    for (int r = 0; r < int(m_terminals.size()); ++r) {
        const AutoDruckTerminal &t = m_terminals[std::size_t(r)];
        // The cells must follow the order of TerminalSpalten: name, description, IP address,
        // printer.
        Zeile(*m_gridTerminal, r + 1, {t.Terminal, t.TerminalBez, t.IPAdresse, t.AssociatedPrinter},
              TerminalSpalten);
    }
    m_gridTerminal->Repaint();
}

void TfoAutoDruckFahrerKarte::SerienEditFreigeben()
{
    const QWidget *seite = rcDaten->currentWidget();
    // Drivers can be edited only while their list matches the criteria; terminals need no such
    // condition. On the selection and protocol pages the button is off.
    bbSerienEdit->setEnabled((seite == rsDaten && !m_fahrer.empty() && !m_veraltet) ||
                             (seite == rsTerminal && !m_terminals.empty()));
}

// Edits the current row (`nurZeile`) or the whole list of the page shown, then writes the protocol
// and reloads that list. Pages other than drivers and terminals are ignored.
void TfoAutoDruckFahrerKarte::bbSerienEditClick(bool nurZeile)
{
    const bool fahrer = rcDaten->currentWidget() == rsDaten;
    if (!fahrer && rcDaten->currentWidget() != rsTerminal)
        return;
    THStringGridView *view = fahrer ? sgDaten : sgTerminal;
    const int anzahl = fahrer ? int(m_fahrer.size()) : int(m_terminals.size());
    const QModelIndex i = view->currentIndex();
    // The row counts the header as 0. The view's current cell decides, and the grid's own row is
    // used only if the view has none.
    const int zeile = i.isValid() ? i.row() : (fahrer ? m_gridFahrer : m_gridTerminal)->Row();
    // Valid rows run from 1 to `anzahl`: with 3 drivers, row 3 is m_fahrer[2], while row 0 is the
    // header and is refused. This also covers the blank row of an empty list. An edit of the whole
    // list does not depend on the current row.
    if (anzahl == 0 || (nurZeile && (zeile < 1 || zeile > anzahl)))
        return;
    std::unique_ptr<TfoAutoDruckSerienBasis> dialog;
    QString zeilen;
    if (fahrer) {
        std::vector<AutoDruckFahrer> rows = m_fahrer;
        if (nurZeile) {
            const AutoDruckFahrer &f = m_fahrer[std::size_t(zeile - 1)];
            rows = {f};
            zeilen = FillPercentS(
                Tr("Die Einstellungen für den Fahrer \"%s, %s\" werden aktualisiert ..."),
                {f.Nachname, f.Vorname});
        } else {
            zeilen =
                Tr("Die Einstellungen für alle Fahrer (gemäß Auswahl) werden aktualisiert ...");
        }
        // Both dialogs share a base class, so the steps after this choice are the same for drivers
        // and terminals. Only the driver dialog gets the clock function.
        dialog =
            std::make_unique<TfoAutoDruckSerienEdit>(session(), this, m_connection, rows, m_jetzt);
    } else {
        std::vector<AutoDruckTerminal> rows = m_terminals;
        if (nurZeile) {
            const AutoDruckTerminal &t = m_terminals[std::size_t(zeile - 1)];
            rows = {t};
            zeilen = FillPercentS(
                Tr("Die Druckerzuordnung für das Terminal \"%s\" wird aktualisiert ..."),
                {t.TerminalBez});
        } else {
            zeilen = Tr("Die Druckerzuordnungen für alle Terminals werden aktualisiert ...");
        }
        dialog =
            std::make_unique<TfoPrinterAssociationSerienEdit>(session(), this, m_connection, rows);
    }
    dialog->LoadFormState(true);
    Protokoll(zeilen);
    // The result is not evaluated: the closing lines and the reload follow however the dialog
    // ended.
    dialog->Execute();
    const QString strich(80, QLatin1Char('-'));
    Protokoll(strich);
    // Copied while the dialog still exists, indented by three blanks between the two rules.
    for (const QString &z : dialog->Protokoll())
        Protokoll(QStringLiteral("   ") + z);
    Protokoll(strich);
    Protokoll(fahrer ? Tr("Aktualisierung der Fahrer-Einstellung(en) beendet.")
                     : Tr("Aktualisierung der Druckerzuordnung(en) beendet."));
    Protokoll(QString());
    // Destroyed here and not at the end of the method, so it no longer exists while the reload
    // processes events.
    dialog.reset();
    // The list again, with its place.
    const int oben = view->verticalScrollBar() ? view->verticalScrollBar()->value() : 0;
    if (fahrer) {
        // loadDrivers returns at once for a current list, so the mark is set although no criterion
        // changed; this brings the edited values into the grid.
        m_veraltet = true;
        loadDrivers();
        rcDaten->setCurrentWidget(rsDaten);
    } else {
        loadTerminals();
    }
    if (view->verticalScrollBar())
        view->verticalScrollBar()->setValue(oben);
    // Builds a new index from the old row and column, since the reload may have invalidated the
    // old one. The position is restored, not the record: if the order has changed, another row is
    // now current.
    if (i.isValid())
        view->setCurrentIndex(view->model()->index(i.row(), i.column()));
    // loadTerminals does not touch the edit button, so its state is settled here for both lists.
    SerienEditFreigeben();
}

// Runs from within the events loadDrivers processes, so reading stands still while the question is
// open. The arrow is laid over the wait cursor for the answer, and restoring brings the wait
// cursor back. "Yes" only sets the flag; the row callback then ends the load.
void TfoAutoDruckFahrerKarte::bbAbbruchClick()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
    QApplication::restoreOverrideCursor();
}

void TfoAutoDruckFahrerKarte::SetzeStatus(int art, const QString &text)
{
    StatusPanel::Show(paStatus, art, text);
}

void TfoAutoDruckFahrerKarte::Protokoll(const QString &text)
{
    meProtokoll->append(text);
}

QStringList TfoAutoDruckFahrerKarte::ProtokollZeilen() const
{
    // An empty protocol gives a list with one empty string, not an empty list.
    return meProtokoll->toPlainText().split(QLatin1Char('\n'));
}
