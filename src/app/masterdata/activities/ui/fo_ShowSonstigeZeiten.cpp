/*
 * Shows one card's other times for one day as a grid and lets the user change, save, copy and
 * print them. Prepare reads the time groups and the day into m_liste, and fillGrid draws the grid
 * from that list. The edit dialog works on the same list in memory; the day reaches the database
 * when "Übernehmen" calls Speichern. The enabled state of that button doubles as the mark for
 * unsaved changes, and setCopyControls locks copying while it is set. Whoever changes the list
 * must therefore redraw the grid, enable the button and call setCopyControls, as Bearbeiten does.
 */
#include "fo_ShowSonstigeZeiten.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_SonstigeZeiten_logic.h"
#include "panel_buttons.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_SonstigeZeiten.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One grid column, used for its heading and for all cells below it.
struct Spalte
{
    // Untranslated; fillGrid passes it through TranslateText on each fill.
    const char *Titel;
    int Ausrichtung;
    // In widths of the letter M; fillGrid adds one, so 4 becomes the width of "MMMMM".
    int Breite;
};
// The order must match the array zellen in fillGrid, which also counts on exactly five columns.
const Spalte kSpalten[] = {
    {"Beginn", 1, 4}, {"Ende", 1, 4}, {"Dauer", 1, 4}, {"Zeitgruppe", 0, 12}, {"Bemerkung", 0, 40}};

TDateTime TagAus(const QDate &d)
{
    return EncodeDateTime(d.year(), d.month(), d.day());
}

} // namespace

// The list and the grid must exist before buildLayout runs, because the grid view is handed m_grid
// there.
TfoShowSonstigeZeiten::TfoShowSonstigeZeiten(const WindowSession &session,
                                             THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection),
      m_liste(std::make_unique<TObjSonstigeZeiten>(connection)),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foShowSonstigeZeiten"));
    setWindowTitle(TranslateText("DRO|VANA Sonstige Zeiten [04023]"));
    setMinimumWidth(490);
    buildLayout();
}

// The rows hold plain pointers to entries owned by m_liste, so the grid is emptied while those
// entries still exist.
TfoShowSonstigeZeiten::~TfoShowSonstigeZeiten()
{
    m_grid->DeleteRowsFrom(0);
}

void TfoShowSonstigeZeiten::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    layout->addLayout(m_kopf.Baue(paDaten, 3));

    sgZeiten = new THStringGridView(paDaten);
    sgZeiten->setObjectName(QStringLiteral("sgZeiten"));
    sgZeiten->SetGrid(m_grid.get());
    layout->addWidget(sgZeiten, 1);
    pmBearbeiten = new QMenu(sgZeiten);
    pmBearbeiten->setObjectName(QStringLiteral("pmBearbeiten"));
    pmEigenschaften = pmBearbeiten->addAction(TranslateText("&Eigenschaften"));
    pmEigenschaften->setObjectName(QStringLiteral("pmEigenschaften"));
    pmNeu = pmBearbeiten->addAction(TranslateText("&Neu"));
    pmNeu->setObjectName(QStringLiteral("pmNeu"));
    pmLoeschen = pmBearbeiten->addAction(TranslateText("&Löschen"));
    pmLoeschen->setObjectName(QStringLiteral("pmLoeschen"));
    sgZeiten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions are enabled or disabled right before the menu opens, so they fit the list and
    // the rights of that moment.
    connect(sgZeiten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmBearbeitenPopup();
        pmBearbeiten->popup(sgZeiten->viewport()->mapToGlobal(p));
    });
    // The numbers are the modes of Bearbeiten; a double click takes the same way as
    // "Eigenschaften".
    connect(pmEigenschaften, &QAction::triggered, this, [this] { Bearbeiten(0); });
    connect(pmNeu, &QAction::triggered, this, [this] { Bearbeiten(1); });
    connect(pmLoeschen, &QAction::triggered, this, [this] { Bearbeiten(3); });
    connect(sgZeiten, &QAbstractItemView::doubleClicked, this, [this] { Bearbeiten(0); });

    auto *kopie = new QGridLayout;
    bbDatenKopieren = new QPushButton(TranslateText("Zeiten kopieren für ..."), paDaten);
    bbDatenKopieren->setObjectName(QStringLiteral("bbDatenKopieren"));
    edDatumVon = new SectionDateEdit(QDate::currentDate(), paDaten);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), paDaten);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    // m_kopf.edDatum was made by Baue at the top, so this loop has to stay behind that call.
    for (QDateEdit *e : {m_kopf.edDatum, edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    cbMitSamstag = new QCheckBox(TranslateText("mit Samstagen"), paDaten);
    cbMitSamstag->setObjectName(QStringLiteral("cbMitSamstag"));
    cbMitSonntag = new QCheckBox(TranslateText("mit Sonntagen"), paDaten);
    cbMitSonntag->setObjectName(QStringLiteral("cbMitSonntag"));
    for (QCheckBox *c : {cbMitSamstag, cbMitSonntag})
        c->setProperty("SaveProperty", true);
    kopie->addWidget(bbDatenKopieren, 0, 0);
    kopie->addWidget(new QLabel(TranslateText("Datum von"), paDaten), 0, 1);
    kopie->addWidget(edDatumVon, 0, 2);
    kopie->addWidget(new QLabel(TranslateText("Datum bis"), paDaten), 0, 3);
    kopie->addWidget(edDatumBis, 0, 4);
    kopie->addWidget(cbMitSamstag, 1, 2);
    kopie->addWidget(cbMitSonntag, 1, 4);
    layout->addLayout(kopie);
    connect(bbDatenKopieren, &QPushButton::clicked, this,
            &TfoShowSonstigeZeiten::bbDatenKopierenClick);

    bbUebernahme = new QPushButton(TranslateText("Übernehmen"), Panel1);
    bbUebernahme->setObjectName(QStringLiteral("bbUebernahme"));
    bbUebernahme->setDefault(true);
    // Disabled means nothing unsaved, which is also what setCopyControls reads from it.
    bbUebernahme->setEnabled(false);
    bbDrucken = new QPushButton(TranslateText("&Bescheinigung drucken..."), Panel1);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    bbDrucken->setToolTip(TranslateText("Drucken Bescheinigung Fahrpersonalverordnung"));
    InsertPanelButtons(Panel1, {bbUebernahme, bbDrucken});
    connect(bbUebernahme, &QPushButton::clicked, this, &TfoShowSonstigeZeiten::bbUebernahmeClick);
    connect(bbDrucken, &QPushButton::clicked, this, &TfoShowSonstigeZeiten::bbDruckenClick);
}

void TfoShowSonstigeZeiten::Prepare()
{
    // Without a connection the groups stay as they are, and fillGrid shows the bare number for a
    // group that has no name.
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        einstellungen.GetZeitGruppen(m_parameter.Mandant, GetLanguageNumber(), m_gruppen);
    }
    m_liste->SetGruppen(m_gruppen);
    SetStatusText(TranslateText("Zeiten in lokaler Zeit"), 1);
    m_kopf.Zeige(m_parameter);
    const QDate tag = DateTimeToQDateTime(m_parameter.Datum).date();
    // The copy range starts as the single day after the shown one: for the 31st of March both
    // fields show the 1st of April.
    edDatumVon->setDate(tag.addDays(1));
    edDatumBis->setDate(tag.addDays(1));
    // Tenant, card and day select what is read, so they are set before LeseSaetze; the day goes in
    // without its time of day.
    m_liste->Mandant = m_parameter.Mandant;
    m_liste->ID_Karte = m_parameter.ID_Karte;
    m_liste->Datum = DateOnly(m_parameter.Datum);
    m_liste->Benutzer = RecBenutzer.Benutzer;
    m_liste->LeseSaetze();
    fillGrid();
    setCopyControls();
}

int TfoShowSonstigeZeiten::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

// Rebuilds the whole grid from the list. Entry i always stands in row i + 1 below the heading, and
// Bearbeiten relies on this to get from the row back to the index.
void TfoShowSonstigeZeiten::fillGrid()
{
    m_grid->DeleteRowsFrom(0);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetColCount(5);
    const auto &liste = m_liste->GetListe();
    // At least one row stays below the heading: no entries give 2 rows with a blank one, three
    // entries give 4.
    m_grid->SetRowCount(std::max<int>(2, int(liste.size()) + 1));
    const QFontMetrics fm(m_grid->Font());
    for (int c = 0; c < 5; ++c) {
        THColumnInfo *cell = m_grid->GetCell(c, 0);
        cell->Text = TranslateText(kSpalten[c].Titel);
        cell->Alignment = std::uint8_t(kSpalten[c].Ausrichtung);
        m_grid->SetColWidths(c, fm.horizontalAdvance(QString(kSpalten[c].Breite + 1, 'M')));
    }
    for (std::size_t i = 0; i < liste.size(); ++i) {
        TObjSatz *satz = liste[i].get();
        const TRecSonstigeZeiten &r = satz->Rec;
        const int g = r.Zeitgruppe;
        // The range check protects the access to the ten groups. A number outside 0 to 9 or a
        // group without a name appears as the number in brackets, such as "(12)".
        QString gruppe = g >= 0 && g <= 9 ? m_gruppen.Gruppen[std::size_t(g)].Name : QString();
        if (gruppe.isEmpty())
            gruppe = QStringLiteral("(%1)").arg(g);
        // A negative result leaves the duration cell empty.
        const TDateTime dauer = SonstigeZeitDauer(r.Beginn, r.Ende);
        const QString zellen[5] = {ZeitToStr(ZeitAnteil(r.Beginn)), ZeitToStr(ZeitAnteil(r.Ende)),
                                   dauer < 0 ? QString() : ZeitToStr(dauer), gruppe, r.Bemerkung1};
        const int row = int(i) + 1;
        for (int c = 0; c < 5; ++c) {
            THColumnInfo *cell = m_grid->GetCell(c, row);
            cell->Text = zellen[c];
            cell->Alignment = std::uint8_t(kSpalten[c].Ausrichtung);
        }
        m_grid->SetRowObject(row, satz);
    }
    m_grid->Repaint();
}

// Copying is offered only for a day that has entries and no unsaved changes, so it has to be
// called after each change of either.
void TfoShowSonstigeZeiten::setCopyControls()
{
    const bool kopieren = !bbUebernahme->isEnabled() && !m_liste->GetListe().empty();
    for (QWidget *w : std::initializer_list<QWidget *>{bbDatenKopieren, edDatumVon, edDatumBis,
                                                       cbMitSamstag, cbMitSonntag})
        w->setEnabled(kopieren);
}

// With active access control the right alone decides about all three actions. Bearbeiten still
// turns back by itself when the row has no entry.
void TfoShowSonstigeZeiten::pmBearbeitenPopup()
{
    if (ACL && ACL->IstAktiv()) {
        const bool recht = ACL->HatRecht(120, 70);
        for (QAction *a : {pmEigenschaften, pmNeu, pmLoeschen})
            a->setEnabled(recht);
        return;
    }
    // In an empty list the last row is the blank one from fillGrid, so its first cell tells
    // whether there is anything to edit or delete.
    const bool eintrag = !m_grid->Cells(0, m_grid->RowCount() - 1).isEmpty();
    pmEigenschaften->setEnabled(eintrag);
    pmLoeschen->setEnabled(eintrag);
    pmNeu->setEnabled(true);
}

// The dialog gets a reference to m_liste, so its changes land directly in this window's list.
// OnZeitgruppen is copied only at creation and must be set before the first call; OnBescheinigung
// is handed over anew on each Bearbeiten.
TfoEditSonstigeZeiten &TfoShowSonstigeZeiten::Dialog()
{
    if (!m_dialog) {
        m_dialog = new TfoEditSonstigeZeiten(session(), m_connection, *m_liste, this);
        m_dialog->LoadFormState(true);
        m_dialog->OnZeitgruppen = OnZeitgruppen;
    }
    return *m_dialog;
}

void TfoShowSonstigeZeiten::Bearbeiten(int modus)
{
    // Row 1 is entry 0, and a new entry has index -1. In an empty list the blank row 1 gives index
    // 0, which is not below the size 0, so the method returns.
    const int index = modus == 1 ? -1 : m_grid->Row() - 1;
    if (modus != 1 && (index < 0 || index >= int(m_liste->GetListe().size())))
        return;
    TfoEditSonstigeZeiten &d = Dialog();
    d.SetParameter(m_parameter);
    d.OnBescheinigung = OnBescheinigung;
    d.SetZeitGruppen(m_gruppen);
    d.SetEintrag(index, modus);
    if (d.Execute() == mrOk) {
        // The groups can be changed from within the dialog, so they are taken back before fillGrid
        // looks up the names.
        m_gruppen = d.ZeitGruppen();
        fillGrid();
        bbUebernahme->setEnabled(true);
    }
    setCopyControls();
}

void TfoShowSonstigeZeiten::bbUebernahmeClick()
{
    ClearFehler();
    if (!m_liste->Speichern()) {
        // Nothing of the day was changed; the entries stay for another attempt.
        AddFehler(m_liste->Fehler());
        return;
    }
    // Clears the mark for unsaved changes before the window closes.
    bbUebernahme->setEnabled(false);
    done(mrOk);
}

void TfoShowSonstigeZeiten::bbDatenKopierenClick()
{
    ClearFehler();
    // Equal dates pass and mean a range of one day.
    if (edDatumVon->date() > edDatumBis->date()) {
        AddFehler(MessageText(50), edDatumVon);
        return;
    }
    if (ShowUserMessage(MessageText(158, {DatumToStr(TagAus(edDatumVon->date())),
                                          DatumToStr(TagAus(edDatumBis->date()))}),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Override cursors are stacked in Qt, so each way out below this line has to reach
    // restoreOverrideCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{bbDatenKopieren, edDatumVon, edDatumBis})
        w->setEnabled(false);
    const SonstigeZeitenKopie k = copyOtherTimes(
        m_connection, *m_liste, edDatumVon->date(), edDatumBis->date(), cbMitSamstag->isChecked(),
        cbMitSonntag->isChecked(), DateOnly(m_parameter.Datum));
    // Failures are shown, but the opener is told in any case, since other days of the range may
    // have been written.
    if (k.Fehlgeschlagen > 0)
        AddFehler(k.Fehler);
    if (OnAktualisieren)
        OnAktualisieren(this);
    for (QWidget *w : std::initializer_list<QWidget *>{bbDatenKopieren, edDatumVon, edDatumBis})
        w->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// The period comes from the list in memory, so it includes changes that are not saved yet.
void TfoShowSonstigeZeiten::bbDruckenClick()
{
    const auto [beginn, ende] = BescheinigungZeitraum(*m_liste);
    if (OnBescheinigung)
        OnBescheinigung(m_parameter.ID_Karte, m_parameter.Datum, beginn, ende);
}
