/*
 * Lets the user pick drivers, vehicles, a period and a data origin, cuts the matching records into
 * shifts and lists them in a grid for printing or export. Execute runs Vorbereiten first, which
 * reads the settings and fills the lists, and only then shows the window. Changes to the selection
 * end in AuswahlGeaendert, which sets m_changed and blocks printing until LeseDaten has run again.
 * LeseDaten takes a snapshot from Auswahl, lets m_reader collect into m_events, has these cut into
 * shifts and writes them through m_rows into m_grid. The page frame and the driver criteria belong
 * to two helper objects that call back into this window.
 */
#include "fo_SchaublattprotokollFahrer.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_EditSchaublatt_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "vehicle_selection_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Schichtprotokoll;

namespace {

// Falls back to 1 when the window has no tuMandant object, so queries and settings get a number in
// either case.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

// Gives the time as a fraction of a day, so that it can be added to a day number: 06:00 is
// 21600000 ms, and divided by 86400000 that is 0.25.
double zeitWert(const QTimeEdit *e)
{
    return e->time().msecsSinceStartOfDay() / 86400000.0;
}

// Stands in the printed criteria for each criterion that is not ticked.
QString keineAuswahl()
{
    return TranslateText("Keine Auswahl (alle Daten)");
}

} // namespace

// The reader is given *m_events and the row writer *m_grid, so these two must exist first. The
// order of declaration in the class decides that, not the order of this list; keep it when moving
// members.
TfoSchaublattprotokollFahrer::TfoSchaublattprotokollFahrer(const WindowSession &session,
                                                           THvbConnection *connection,
                                                           QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection),
      m_grid(std::make_unique<THStringGrid>()), m_events(std::make_unique<ShiftEvents>()),
      m_reader(std::make_unique<ShiftReader>(*m_events)),
      m_rows(std::make_unique<ShiftGrid>(*m_grid))
{
    setObjectName(QStringLiteral("foSchaublattprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Schichtprotokoll Fahrer [04042]"));
    setMinimumSize(715, 605);
    buildLayout();
    // Gives the reader a way to let Qt handle waiting events during a long read. Without it a
    // click on the cancel button would not reach bbAbbruchClick before the read is over.
    m_reader->Pump = [] { QCoreApplication::processEvents(); };
    m_rows->InitGrid();
}

// The saving stands in the destructor body because fSelectedFahrerIDs and the child widgets still
// exist there; members and base class are torn down only afterwards.
TfoSchaublattprotokollFahrer::~TfoSchaublattprotokollFahrer()
{
    m_selectionBox->SaveSelectedIDs(*this);
}

// Lays the criteria out from top to bottom. row is the current grid line, and row++ at the last
// control of a line closes it, so "von" and "bis" share one line. The signals are connected after
// the controls exist.
void TfoSchaublattprotokollFahrer::buildLayout()
{
    m_pages = new ProtocolPages(paDaten, Panel1, bbClose, m_grid.get());
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    int row = 0;
    const auto combo = [gbAuswahl](const char *name) {
        auto *c = new QComboBox(gbAuswahl);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), row, 0);
    cbSortierung = combo("cbSortierung");
    g->addWidget(cbSortierung, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("Herkunft"), gbAuswahl), row, 0);
    cbHerkunft = combo("cbHerkunft");
    g->addWidget(cbHerkunft, row++, 1, 1, 3);
    cbHerkunftInfo = combo("cbHerkunftInfo");
    g->addWidget(cbHerkunftInfo, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    m_selectionBox = new DriverSelectionBox(gbAuswahl);
    // The box receives the address of the member, not a copy, so both work on the same ID list.
    m_selectionBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_selectionBox->AddRangeRows(g, row);
    // Sets this window's own pointers to the driver controls, which are not created here.
    // Vorbereiten relies on it when it uses cbKartenAuswahl, and the friend declaration in the
    // class opens the private members for it.
    m_selectionBox->CopyControlsTo(*this);
    // The shift protocol selects no card groups.
    for (std::size_t i = 0; i < 3; ++i) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_selectionBox->cbGruppe[i],
                                                           m_selectionBox->edGruppeVon[i],
                                                           m_selectionBox->edGruppeBis[i]})
            w->hide();
    }
    cbRegNr = new QCheckBox(TranslateText("Kennzeichen"), gbAuswahl);
    cbRegNr->setObjectName(QStringLiteral("cbRegNr"));
    cbRegNrVon = combo("cbRegNrVon");
    cbRegNrBis = combo("cbRegNrBis");
    const auto knopf = [gbAuswahl](const char *name, const char *text) {
        auto *b = new QToolButton(gbAuswahl);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        return b;
    };
    sbRegNrVon = knopf("sbRegNrVon", "...");
    sbRegNrBis = knopf("sbRegNrBis", "...");
    sbRegNrVonBis = knopf("sbRegNrVonBis", ">");
    g->addWidget(cbRegNr, row, 0);
    g->addWidget(cbRegNrVon, row, 1);
    g->addWidget(cbRegNrBis, row, 2);
    auto *fahrzeugKnoepfe = new QHBoxLayout();
    for (QToolButton *b : {sbRegNrVon, sbRegNrBis, sbRegNrVonBis})
        fahrzeugKnoepfe->addWidget(b);
    g->addLayout(fahrzeugKnoepfe, row++, 3);
    cbDatum = new QCheckBox(TranslateText("Datum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    edZeitVon = new SectionTimeEdit(QTime(0, 0), gbAuswahl);
    edZeitVon->setObjectName(QStringLiteral("edZeitVon"));
    edZeitBis = new SectionTimeEdit(QTime(23, 59), gbAuswahl);
    edZeitBis->setObjectName(QStringLiteral("edZeitBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    for (QTimeEdit *e : {edZeitVon, edZeitBis})
        e->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *von = new QHBoxLayout();
    von->addWidget(edDatumVon, 1);
    von->addWidget(edZeitVon);
    auto *bis = new QHBoxLayout();
    bis->addWidget(edDatumBis, 1);
    bis->addWidget(edZeitBis);
    g->addWidget(cbDatum, row, 0);
    g->addLayout(von, row, 1);
    g->addLayout(bis, row++, 2);
    m_selectionBox->AddCardListRow(g, row);
    g->addWidget(new QLabel(TranslateText("Optionen"), gbAuswahl), row, 0);
    // Takes row by reference, so each call uses the next line. The label "Optionen" does not
    // advance row, which puts the first option beside it.
    const auto option = [&](const char *name, const char *text, bool an) {
        auto *box = new QCheckBox(TranslateText(text), gbAuswahl);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(an);
        g->addWidget(box, row++, 1, 1, 3);
        return box;
    };
    cbUngesteckteZeiten =
        option("cbUngesteckteZeiten",
               "Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte berücksichtigen", true);
    cbUnbekannteZeiten =
        option("cbUnbekannteZeiten", "Unbekannte Zeiten (?) berücksichtigen", true);
    cbSchichtendeTagwechsel = option("cbSchichtendeTagwechsel", "Schichtende bei Tagwechsel", true);
    cbShowEditDDD =
        option("cbShowEditDDD", "manuell geänderte Digitale Daten berücksichtigen", false);
    cbShowEditDDD->setVisible(false);
    QAction *export_ = m_pages->ContextMenu()->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this, &TfoSchaublattprotokollFahrer::pmDatenexportClick);

    m_pages->Read = [this] { return LeseDaten(); };
    m_pages->CancelRequested = [this] { bbAbbruchClick(); };
    m_pages->PrintRequested = [this] { bbDruckClick(); };
    // The activated signal comes only from a choice by the user, so filling the list in LeseDaten
    // does not make the grid jump.
    connect(m_pages->JumpList(), &QComboBox::activated, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_pages->JumpToChosen();
        QApplication::restoreOverrideCursor();
    });
    // The vehicle overview picks the vehicle whose registration the list then shows.
    for (const auto &[knopf, liste] :
         {std::pair{sbRegNrVon, cbRegNrVon}, std::pair{sbRegNrBis, cbRegNrBis}})
        connect(knopf, &QToolButton::clicked, this, [this, liste = liste] {
            // Without a picker the button does nothing.
            const VehicleSelectionBox::VehiclePicker picker = VehicleSelectionBox::DefaultPicker();
            if (!picker)
                return;
            const int id = picker(this, TranslateText("Kennzeichen"));
            // Vorbereiten stores the vehicle ID one role above the registration, hence the
            // explicit role. An ID of 0 or less, or one that is not in the list, gives -1 and
            // leaves the choice as it was.
            const int i = id > 0 ? liste->findData(id, Qt::UserRole + 1) : -1;
            if (i >= 0)
                liste->setCurrentIndex(i);
        });
    connect(sbRegNrVonBis, &QToolButton::clicked, this, [this] {
        // Narrows the range to one registration. The search goes by the registration stored with
        // the entry, so the first entry that carries it is taken.
        cbRegNrBis->setCurrentIndex(cbRegNrBis->findData(cbRegNrVon->currentData()));
    });
    m_selectionBox->Changed = [this] { AuswahlGeaendert(); };
    connect(cbHerkunft, &QComboBox::currentIndexChanged, this,
            &TfoSchaublattprotokollFahrer::cbHerkunftChange);
    for (QCheckBox *c :
         {cbRegNr, cbDatum, cbUngesteckteZeiten, cbUnbekannteZeiten, cbSchichtendeTagwechsel})
        connect(c, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    // The origin's own handler marks the change.
    cbHerkunft->setProperty("SaveProperty", true);
    // The controls listed here need nothing but the change mark; enabling and disabling is
    // connected separately above.
    m_pages->WatchChanges({cbSortierung, cbHerkunftInfo, cbRegNr, cbDatum, edDatumVon, edZeitVon,
                           edDatumBis, edZeitBis, cbUngesteckteZeiten, cbUnbekannteZeiten,
                           cbSchichtendeTagwechsel},
                          [this] { AuswahlGeaendert(); });
    for (QComboBox *c : {cbRegNrVon, cbRegNrBis})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { AuswahlGeaendert(); });
    updateEnabled();
}

// Brings the enabled states in line with the ticks and the origin. Registrations can be chosen
// only for an origin whose Schaublatt flag is set.
void TfoSchaublattprotokollFahrer::updateEnabled()
{
    m_selectionBox->UpdateEnabled();
    // The list is still empty when buildLayout calls this, and its index is then -1; the clamp
    // takes the first origin instead. The index fits Herkuenfte() because Vorbereiten fills the
    // list in that order.
    const bool schaublatt =
        Herkuenfte()[std::size_t(std::max(0, cbHerkunft->currentIndex()))]->Schaublatt;
    cbRegNr->setEnabled(schaublatt);
    if (!schaublatt && cbRegNr->isChecked()) {
        // The tick must go together with the criterion, or the range lists below would stay
        // enabled. The blocker keeps the toggled signal from entering this method a second time;
        // cbHerkunftChange marks the change itself.
        const QSignalBlocker block(cbRegNr);
        cbRegNr->setChecked(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cbRegNrVon, cbRegNrBis, sbRegNrVon,
                                                       sbRegNrBis, sbRegNrVonBis})
        w->setEnabled(cbRegNr->isChecked());
    for (QWidget *w :
         std::initializer_list<QWidget *>{edDatumVon, edZeitVon, edDatumBis, edZeitBis})
        w->setEnabled(cbDatum->isChecked());
}

// The second list depends on the origin, so it is rebuilt before the enabled states are worked out
// and the selection is marked as changed.
void TfoSchaublattprotokollFahrer::cbHerkunftChange()
{
    {
        // Clearing and refilling move the index several times. Blocked, they count as the one
        // change reported at the end.
        const QSignalBlocker block(cbHerkunftInfo);
        cbHerkunftInfo->clear();
        cbHerkunftInfo->addItems(HerkunftInfoTexte(std::max(0, cbHerkunft->currentIndex())));
        cbHerkunftInfo->setCurrentIndex(0);
    }
    updateEnabled();
    AuswahlGeaendert();
}

// An active ACL decides alone. A user of level 9000 without the right gets false there, although
// the level would be enough when no ACL is active.
bool TfoSchaublattprotokollFahrer::ExportErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(120, 80);
    return RecBenutzer.Stufe >= 5000;
}

// Without a connection the method still fills the origins and sort orders and prepares the grid,
// but it keeps the default settings and leaves the driver and vehicle lists unfilled.
void TfoSchaublattprotokollFahrer::Vorbereiten()
{
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        const TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(mandantNummer(Mandant), RecBenutzer.Benutzer);
        // 1 stands for local time, 0 for the other display; optionen() turns the 1 into its Lokal
        // flag.
        m_zeitanzeige = rec.Ortszeit ? 1 : 0;
        m_archivmodus = rec.Archivierungsziel;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitanzeige), 1);
    m_pages->SetStatus(QString(), 1);
    {
        // Blocked so that the origin's handler does not run for a half-filled list; it is called
        // once below, even if the index ends where it was before.
        const QSignalBlocker block(cbHerkunft);
        cbHerkunft->clear();
        for (const TRecFahrerHerkunft *h : Herkuenfte())
            cbHerkunft->addItem(TranslateText(h->Text));
        cbHerkunft->setCurrentIndex(0);
    }
    DriverSelectionBox::FillSortOrders(cbSortierung);
    cbHerkunftChange();
    // The cutting choice, the card list and the jump list only in German.
    const bool deutsch = GetLanguageCode().isEmpty();
    // Auswahl reports 0 for this list while it is hidden.
    cbHerkunftInfo->setVisible(deutsch);
    cbKartenAuswahl->setVisible(deutsch);
    m_pages->JumpPanel()->setVisible(deutsch);
    m_rows->InitGrid();
    m_grid->FitColWidthsToTexts();
    // Column 21 is hidden by a width of 0. This has to follow FitColWidthsToTexts, which sets
    // widths from the texts; LeseDaten keeps the same order.
    m_grid->SetColWidths(21, 0);
    m_pages->EnableMenu(ExportErlaubt());
    if (!m_connection)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int mandant = mandantNummer(Mandant);
    m_selectionBox->Fill(LoadDriverSelectionLists(m_connection, mandant, AccessList));
    const ::AccessListFilter acl = AccessList;
    for (QComboBox *c : {cbRegNrVon, cbRegNrBis}) {
        const QSignalBlocker block(c);
        c->clear();
        // The access filter is applied to the SQL text itself, so the list is built from the
        // filtered query.
        for (const SBEdit::ListEntry &f : SBEdit::LeseFahrzeuge(
                 m_connection, mandant, [acl](const QString &sql) { return acl.Vehicles(sql); })) {
            // The visible text carries the country, the entry's data only the registration: "B-XY
            // 12;D" is shown, "B-XY 12" is what Auswahl reads. The ID goes into the next role for
            // the vehicle picker.
            c->addItem(f.RegNr + QLatin1Char(';') + f.RegLand, f.RegNr);
            c->setItemData(c->count() - 1, f.ID, Qt::UserRole + 1);
        }
        // An empty list gets -1, and Auswahl then yields an empty registration.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    QApplication::restoreOverrideCursor();
}

int TfoSchaublattprotokollFahrer::Execute()
{
    Vorbereiten();
    return TfoVANCustomSub::Execute();
}

void TfoSchaublattprotokollFahrer::FormShow()
{
    TfoVANCustomSub::FormShow();
    // Gives both lists a choice if they have none when the window appears. On an empty list the
    // index stays at -1, which Auswahl turns into 0.
    if (cbHerkunft->currentIndex() < 0)
        cbHerkunft->setCurrentIndex(0);
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
    updateEnabled();
}

void TfoSchaublattprotokollFahrer::AfterPropertiesLoaded()
{
    m_selectionBox->LoadSelectedIDs(*this);
    updateEnabled();
}

// Marks the grid as outdated. Printing is switched off at once, because the grid still shows the
// shifts of the previous selection.
void TfoSchaublattprotokollFahrer::AuswahlGeaendert()
{
    m_changed = true;
    // Before the window is shown only the mark counts; there is no result on display yet whose
    // status would have to be cleared.
    if (!Angezeigt)
        return;
    m_pages->PrintButton()->setEnabled(false);
    m_pages->SetStatus(QString(), 1);
    SetStatusText(QString(), 2);
    m_pages->Progress()->setValue(0);
}

// Takes all criteria from the controls in one go, so that checking, reading and printing work from
// the same rules. List indices are clamped to 0, since an empty list reports -1.
ShiftSelection TfoSchaublattprotokollFahrer::Auswahl() const
{
    ShiftSelection a;
    a.Mandant = mandantNummer(Mandant);
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    a.Herkunft = std::max(0, cbHerkunft->currentIndex());
    m_selectionBox->CopyTo(a);
    // Must follow CopyTo, which could otherwise bring in card groups from the controls hidden in
    // buildLayout.
    a.Gruppe = {};
    // A greyed-out criterion does not count, even if it is ticked.
    a.RegNr = cbRegNr->isChecked() && cbRegNr->isEnabled();
    // Uses the stored registration rather than the visible text, which has the country appended.
    a.RegNrVon = cbRegNrVon->currentData().toString();
    a.RegNrBis = cbRegNrBis->currentData().toString();
    a.Datum = cbDatum->isChecked();
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.ZeitVon = zeitWert(edZeitVon);
    a.ZeitBis = zeitWert(edZeitBis);
    // Counts as 0 while the list is not visible, as in languages other than German. isVisible is
    // also false while the window or an enclosing page is hidden.
    a.HerkunftInfo = cbHerkunftInfo->isVisible() ? std::max(0, cbHerkunftInfo->currentIndex()) : 0;
    a.SchichtendeTagwechsel = cbSchichtendeTagwechsel->isChecked();
    a.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    a.UnbekannteZeiten = cbUnbekannteZeiten->isChecked();
    a.Zeitdarstellung = m_zeitanzeige;
    a.Archivmodus = m_archivmodus;
    a.Deutsch = GetLanguageCode().isEmpty();
    return a;
}

// Reduces the selection to what the cutting of shifts needs and joins each date with its time.
Optionen TfoSchaublattprotokollFahrer::optionen() const
{
    const ShiftSelection a = Auswahl();
    Optionen o;
    o.Sortierung = a.Sortierung;
    o.Lokal = m_zeitanzeige == 1;
    o.SchichtendeTagwechsel = a.SchichtendeTagwechsel;
    o.Zeitraum = a.Datum;
    // floor drops any part of a day, so the time is added to midnight: day 45000 with 06:00 gives
    // 45000.25. Both limits are filled even without a period; Zeitraum carries the tick.
    o.Von = std::floor(a.DatumVon) + a.ZeitVon;
    o.Bis = std::floor(a.DatumBis) + a.ZeitBis;
    return o;
}

bool TfoSchaublattprotokollFahrer::CheckPlausibilitaet()
{
    return ShowSelectionErrors(*this, CheckSchichtAuswahl(Auswahl(), m_connection));
}

// Clears the old result, reads, builds the shifts and then decides between cancelled, filled and
// empty. The last two, and a cancelled read too, return true; what happened is told by messages
// and the print button.
bool TfoSchaublattprotokollFahrer::LeseDaten()
{
    // With an unchanged selection the grid is left as it is and nothing is read, also after a
    // cancelled or empty run.
    if (!m_changed)
        return true;
    // A failed check leaves m_changed set, so the next call checks again.
    if (!CheckPlausibilitaet())
        return false;
    // Needs a name to live until the method returns; an unnamed object would be destroyed at the
    // end of this statement.
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrer"), 0);
    ShowSelectedRecords(*this, 0);
    // Rows and events must both be emptied, or shifts of the previous selection would mix with the
    // new ones.
    m_rows->InitGrid();
    m_events->ClearEreignisListe();
    m_reader->SetSelection(Auswahl());
    // The filter is copied into the function, so the reader does not depend on the window's
    // member.
    m_reader->ReplaceACL = [filter = AccessList](const QString &sql) { return filter.Cards(sql); };
    m_reader->LeseDaten(m_connection);
    for (const QString &meldung : m_reader->Meldungen())
        AddFehler(meldung);
    // A range of 1 with value 1 shows a full bar, however far the reader had counted.
    m_pages->Progress()->setMaximum(1);
    m_pages->Progress()->setValue(1);
    ShowSelectedRecords(*this, m_reader->RecordTotal());
    const Optionen o = optionen();
    // The function is called back with each shift that is built and adds it to the grid under the
    // same options that were used for cutting.
    m_events->BildeSchichten(o,
                             [&](const TObjFahrerTageswert &s) { m_rows->AddSchichtZeile(s, o); });
    m_grid->FitColWidthsToTexts();
    m_grid->SetColWidths(21, 0);
    m_grid->Repaint();
    m_pages->SetStatus(TranslateText("Dateneinlesen beendet!"), 1);
    // Asked first, because a cancelled read can also have produced rows. These stay in the grid
    // but can't be printed, and neither the jump list nor the data page is offered for them.
    if (m_reader->Cancelled()) {
        AddFehler(MessageText(67));
        m_pages->PrintButton()->setEnabled(false);
    } else if (m_rows->Zeilen() > 0) {
        // All markers are replaced in a single pass by this form of arg, so a "%1" inside a name
        // stays plain text.
        for (const Sprungeintrag &e : m_rows->Sprungliste())
            m_pages->AddJump(QStringLiteral("%1, %2 (%3)").arg(e.Nachname, e.Vorname, e.KartenNr),
                             e.Zeile);
        m_pages->PrintButton()->setEnabled(true);
        m_pages->ShowData();
    } else {
        AddFehler(MessageText(111));
        m_pages->PrintButton()->setEnabled(false);
    }
    m_changed = false;
    return true;
}

// Only asks the reader to stop. LeseDaten carries on after the read and handles the cancelled case
// itself.
void TfoSchaublattprotokollFahrer::bbAbbruchClick()
{
    if (ProtocolPages::ConfirmCancel())
        m_reader->Cancel();
}

// Describes the selection for the printout from the controls as they stand now. That fits the grid
// because a change of the selection disables the print button.
TRecAuswahl TfoSchaublattprotokollFahrer::GetAuswahlTexte() const
{
    TRecAuswahl a;
    const ShiftSelection s = Auswahl();
    // The index is the fixed place of the criterion in TRecAuswahl; places not set here keep their
    // defaults. The caption is translated, the value is passed as it is.
    const auto zeile = [&a](int index, const char *caption, const QString &wert) {
        a.Kriterium(index).Caption = TranslateText(caption);
        a.Kriterium(index).Wert = wert;
    };
    zeile(0, "Herkunft", cbHerkunft->currentText());
    zeile(1, "Sortierung", cbSortierung->currentText());
    zeile(2, "Name",
          s.Name ? UniEreignisName(s.NameVonNachname, s.NameVonVorname) + QStringLiteral(" - ") +
                       UniEreignisName(s.NameBisNachname, s.NameBisVorname)
                 : keineAuswahl());
    zeile(3, "Kartennummer",
          s.KartenNr ? s.KartenNrVon + QStringLiteral(" - ") + s.KartenNrBis : keineAuswahl());
    zeile(4, "Kennzeichen",
          s.RegNr ? s.RegNrVon + QStringLiteral(" - ") + s.RegNrBis : keineAuswahl());
    zeile(14, "Datum",
          s.Datum ? QStringLiteral("%1 %2 - %3 %4")
                        .arg(edDatumVon->text(), edZeitVon->text(), edDatumBis->text(),
                             edZeitBis->text())
                  : keineAuswahl());
    zeile(17, "Auswahl",
          s.KartenAuswahl ? m_selectionBox->edKartenAuswahl->text() : keineAuswahl());
    return a;
}

// The time display goes along so that the printout can use the same one as the grid.
void TfoSchaublattprotokollFahrer::bbDruckClick()
{
    printGrid(*this, m_grid.get(), GetAuswahlTexte(), m_zeitanzeige, DruckTyp::DriverShiftProtocol);
}

// The right is checked here again, since the method is public and can be called without the menu
// entry.
void TfoSchaublattprotokollFahrer::pmDatenexportClick()
{
    if (!ExportErlaubt())
        return;
    exportStringGrid(this, m_grid.get(), QStringLiteral("SchaublattprotokollFahrer"));
}
