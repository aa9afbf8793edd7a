/*
 * Shows a tenant's structure as a tree of units and lets the user edit the units and move
 * vehicles, cards and user groups between a unit and the free lists. Vorbereiten loads the model
 * m_baum, loadTree mirrors it in the tree widget, and a change of selection leads to ZeigeEinheit,
 * which refills the details and lists. Edits change the model in memory first; bbSpeichernClick
 * writes it to the database as a whole. The enabled state of bbSpeichern is the mark for unsaved
 * changes that done checks. m_zeige holds back the display while tree items and units are out of
 * step.
 */
#include "fo_StrukturUebersicht.h"

#include "HvbMain.h"
#include "filedialogs.h"
#include "main_connection.h"
#include "sv_teilungen.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_StrukturDatei.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The texts hold umlauts, so the bytes are decoded explicitly as UTF-8 before the lookup.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Under this role a tree item keeps the address of its unit. The units belong to m_baum, so an
// item must not be asked for its unit once that unit is deleted.
constexpr int EinheitRolle = Qt::UserRole + 1;

} // namespace

/** The views and buttons of one kind of entries. */
struct TfoStrukturUebersicht::Liste
{
    // The key by which liste() finds the entry and by which m_baum keeps its objects: 3 vehicles,
    // 4 cards, 1 user groups.
    int Art = 0;
    QString TitelZugewiesen;
    QString TitelFrei;
    QGroupBox *gbZugewiesen = nullptr;
    QGroupBox *gbFrei = nullptr;
    QListWidget *lvZugewiesen = nullptr;
    QListWidget *lvFrei = nullptr;
    QToolButton *Zufuegen = nullptr;
    QToolButton *AlleZufuegen = nullptr;
    QToolButton *Entfernen = nullptr;
    QToolButton *AlleEntfernen = nullptr;
    // Stays null for the user groups, which have no search button.
    QToolButton *Suchen = nullptr;
    QWidget *Panel = nullptr;
};

// m_baum is created from m_connection, so m_connection has to be declared before it in the class:
// members are initialised in the order of declaration. No data is loaded here; Vorbereiten does
// that.
TfoStrukturUebersicht::TfoStrukturUebersicht(const WindowSession &session,
                                             THvbConnection *connection,
                                             TSVUebersichtDienste dienste, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_dienste(std::move(dienste)), m_baum(std::make_unique<TSVBaum>(m_connection))
{
    setObjectName(QStringLiteral("foStrukturUebersicht"));
    setWindowTitle(Tr("DRO|VANA Strukturübersicht [99000]"));
    CaptionStart = windowTitle();
    BuildWindow();
}

// Defined here and not in the class because m_listen owns Liste objects through unique_ptr, and
// deleting them needs the complete type.
TfoStrukturUebersicht::~TfoStrukturUebersicht() = default;

void TfoStrukturUebersicht::BuildWindow()
{
    resize(1000, 700);
    auto *haupt = new QHBoxLayout(paDaten);
    auto *splitter = new QSplitter(Qt::Horizontal, paDaten);
    splitter->setObjectName(QStringLiteral("spStruktur"));
    splitter->setChildrenCollapsible(false);
    haupt->addWidget(splitter);
    // The splitters collected in m_teilungen get their positions saved in done and restored in
    // AfterPropertiesLoaded.
    m_teilungen << splitter;

    auto *gbStruktur = new QGroupBox(Tr("Struktur"), splitter);
    gbStruktur->setObjectName(QStringLiteral("gbStruktur"));
    tvStruktur = new QTreeWidget(gbStruktur);
    tvStruktur->setObjectName(QStringLiteral("tvStruktur"));
    tvStruktur->setHeaderHidden(true);
    tvStruktur->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(gbStruktur))->addWidget(tvStruktur);
    pmStruktur = new QMenu(this);
    pmStruktur->setObjectName(QStringLiteral("pmStruktur"));
    // Takes the action pointer by reference, so the member is set and the entry added to the menu
    // in one step.
    const auto eintrag = [this](QAction *&a, const char *name, const char *text) {
        a = pmStruktur->addAction(Tr(text));
        a->setObjectName(QString::fromLatin1(name));
    };
    eintrag(pmStrukturNew, "pmStrukturNew", "neue Einheit");
    eintrag(pmStrukturDelete, "pmStrukturDelete", "Einheit löschen");
    pmStruktur->addSeparator();
    eintrag(pmStrukturExport, "pmStrukturExport", "Struktur exportieren");
    eintrag(pmStrukturImport, "pmStrukturImport", "Struktur importieren");
    connect(pmStrukturNew, &QAction::triggered, this, [this] { pmStrukturNewClick(); });
    connect(pmStrukturDelete, &QAction::triggered, this, [this] { pmStrukturDeleteClick(); });
    connect(pmStrukturExport, &QAction::triggered, this, [this] { pmStrukturExportClick(); });
    connect(pmStrukturImport, &QAction::triggered, this, [this] { pmStrukturImportClick(); });
    connect(tvStruktur, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu actions work on the selected unit, so the item under the pointer is selected
        // first. A click on empty space leaves the selection as it was.
        if (QTreeWidgetItem *item = tvStruktur->itemAt(p))
            tvStruktur->setCurrentItem(item);
        SetzeMenue();
        pmStruktur->popup(tvStruktur->viewport()->mapToGlobal(p));
    });
    connect(tvStruktur, &QTreeWidget::itemSelectionChanged, this, [this] { ZeigeEinheit(); });

    auto *rechts = new QWidget(splitter);
    auto *spalte = new QVBoxLayout(rechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    gbDetails = new QGroupBox(Tr("Details"), rechts);
    gbDetails->setObjectName(QStringLiteral("gbDetails"));
    auto *details = new QGridLayout(gbDetails);
    laEbene = new QLabel(gbDetails);
    laEbene->setObjectName(QStringLiteral("laEbene"));
    QFont fett = laEbene->font();
    fett.setBold(true);
    laEbene->setFont(fett);
    edBezeichnung = new QLineEdit(gbDetails);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    edBezeichnung->setMaxLength(50);
    edKuerzel = new QLineEdit(gbDetails);
    edKuerzel->setObjectName(QStringLiteral("edKuerzel"));
    edKuerzel->setMaxLength(15);
    bbUebernehmen = new QPushButton(Tr("Ü&bernehmen"), gbDetails);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    bbVerwerfen = new QPushButton(Tr("Abbrechen"), gbDetails);
    bbVerwerfen->setObjectName(QStringLiteral("bbVerwerfen"));
    details->addWidget(new QLabel(Tr("Ebene"), gbDetails), 0, 0);
    details->addWidget(laEbene, 0, 1, 1, 2);
    details->addWidget(new QLabel(Tr("Bezeichnung"), gbDetails), 1, 0);
    details->addWidget(edBezeichnung, 1, 1);
    details->addWidget(bbUebernehmen, 1, 2);
    details->addWidget(new QLabel(Tr("Kürzel"), gbDetails), 2, 0);
    details->addWidget(edKuerzel, 2, 1);
    details->addWidget(bbVerwerfen, 2, 2);
    details->setColumnStretch(1, 1);
    spalte->addWidget(gbDetails);
    connect(edBezeichnung, &QLineEdit::textEdited, this, [this] { editGeaendert(); });
    connect(edKuerzel, &QLineEdit::textEdited, this, [this] { editGeaendert(); });
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] { bbUebernehmenClick(); });
    connect(bbVerwerfen, &QPushButton::clicked, this, [this] { bbVerwerfenClick(); });

    // One row of the window per entry, from top to bottom. The code looks up kinds 3 and 4 by
    // number after the loop, so both must stay in the table with a search button name; a null name
    // means no button.
    static const struct
    {
        int Art;
        const char *Name; // the stem of the object names
        const char *Plural;
        const char *Zugewiesen;
        const char *Frei;
        const char *Suchen;
    } arten[] = {
        {3, "Fahrzeug", "Fahrzeuge", "zugewiesene Fahrzeuge", "freie Fahrzeuge",
         "sbFahrzeugSuchen"},
        {4, "Karte", "Karten", "zugewiesene Karten", "freie Karten", "sbKarteSuchen"},
        {1, "Benutzergruppe", "Benutzergruppen", "zugewiesene Benutzergruppen",
         "freie Benutzergruppen", nullptr},
    };
    for (const auto &a : arten) {
        auto l = std::make_unique<Liste>();
        l->Art = a.Art;
        l->TitelZugewiesen = Tr(a.Zugewiesen);
        l->TitelFrei = Tr(a.Frei);
        const QString stamm = QString::fromLatin1(a.Name);
        const QString plural = QString::fromLatin1(a.Plural);
        l->Panel = new QWidget(rechts);
        l->Panel->setObjectName(QStringLiteral("pa") + plural);
        auto *panel = new QHBoxLayout(l->Panel);
        panel->setContentsMargins(0, 0, 0, 0);
        // The assigned and the free list divide the row as the user drags them.
        auto *zeile = new QSplitter(Qt::Horizontal, l->Panel);
        zeile->setObjectName(QStringLiteral("sp") + plural);
        zeile->setChildrenCollapsible(false);
        panel->addWidget(zeile);
        // The splitter of the user groups is left out, so its position is neither saved nor
        // restored.
        if (a.Art != 1)
            m_teilungen << zeile;
        l->gbZugewiesen = new QGroupBox(l->TitelZugewiesen, l->Panel);
        l->gbZugewiesen->setObjectName(QStringLiteral("gbZugewiesene") + plural);
        l->lvZugewiesen = new QListWidget(l->gbZugewiesen);
        l->lvZugewiesen->setObjectName(QStringLiteral("lv") + plural);
        l->lvZugewiesen->setSelectionMode(QAbstractItemView::ExtendedSelection);
        (new QVBoxLayout(l->gbZugewiesen))->addWidget(l->lvZugewiesen);
        l->gbFrei = new QGroupBox(l->TitelFrei, l->Panel);
        l->gbFrei->setObjectName(QStringLiteral("gbFreie") + plural);
        l->lvFrei = new QListWidget(l->gbFrei);
        l->lvFrei->setObjectName(QStringLiteral("lvFreie") + plural);
        l->lvFrei->setSelectionMode(QAbstractItemView::ExtendedSelection);
        (new QVBoxLayout(l->gbFrei))->addWidget(l->lvFrei);
        // The button column has one width in every row, with or without a search button.
        auto *spalteKnoepfe = new QWidget(l->Panel);
        spalteKnoepfe->setFixedWidth(64);
        auto *knoepfe = new QVBoxLayout(spalteKnoepfe);
        knoepfe->setContentsMargins(0, 0, 0, 0);
        knoepfe->addStretch();
        // Creates one button of the column and stores it through the reference; it captures the
        // current column and layout and is used only within this pass of the loop.
        const auto knopf = [&](QToolButton *&b, const QString &name, const char *text) {
            b = new QToolButton(spalteKnoepfe);
            b->setObjectName(name);
            b->setText(QString::fromUtf8(text));
            b->setMinimumWidth(40);
            knoepfe->addWidget(b);
        };
        knopf(l->Zufuegen, QStringLiteral("sp") + stamm + QStringLiteral("Zufuegen"), "<");
        knopf(l->AlleZufuegen, QStringLiteral("sp") + stamm + QStringLiteral("AlleZufuegen"),
              "<<<");
        knopf(l->Entfernen, QStringLiteral("sp") + stamm + QStringLiteral("Entfernen"), ">");
        knopf(l->AlleEntfernen, QStringLiteral("sp") + stamm + QStringLiteral("AlleEntfernen"),
              ">>>");
        if (a.Suchen) {
            l->Suchen = new QToolButton(spalteKnoepfe);
            l->Suchen->setObjectName(QString::fromLatin1(a.Suchen));
            l->Suchen->setText(Tr("Suchen"));
            l->Suchen->setMinimumWidth(40);
            knoepfe->addSpacing(8);
            knoepfe->addWidget(l->Suchen);
        }
        knoepfe->addStretch();
        zeile->addWidget(l->gbZugewiesen);
        zeile->addWidget(spalteKnoepfe);
        zeile->addWidget(l->gbFrei);
        zeile->setStretchFactor(0, 1);
        zeile->setStretchFactor(2, 1);
        spalte->addWidget(l->Panel, 1);
        const int art = a.Art;
        // The raw pointer stays valid after the move into m_listen below, since that hands over
        // ownership but leaves the object at its place on the heap. The kind is captured by value
        // because the handlers outlive the loop.
        Liste *roh = l.get();
        connect(l->Zufuegen, &QToolButton::clicked, this,
                [this, art] { VerschiebeObjekte(art, true, false); });
        connect(l->AlleZufuegen, &QToolButton::clicked, this,
                [this, art] { VerschiebeObjekte(art, true, true); });
        connect(l->Entfernen, &QToolButton::clicked, this,
                [this, art] { VerschiebeObjekte(art, false, false); });
        connect(l->AlleEntfernen, &QToolButton::clicked, this,
                [this, art] { VerschiebeObjekte(art, false, true); });
        // A double click moves the selected rows, just like the "<" button. For the way back only
        // the user groups have a double click.
        connect(l->lvFrei, &QListWidget::itemDoubleClicked, this,
                [this, art] { VerschiebeObjekte(art, true, false); });
        if (art == 1)
            connect(l->lvZugewiesen, &QListWidget::itemDoubleClicked, this,
                    [this, art] { VerschiebeObjekte(art, false, false); });
        // A selection in one list of the kind clears the other's: a single move works on
        // the list chosen last.
        connect(l->lvFrei, &QListWidget::itemSelectionChanged, this, [this, roh, art] {
            // The check for an empty selection also stops the two handlers from answering each
            // other: clearing the other list fires its handler, which finds nothing selected and
            // clears nothing.
            if (!roh->lvFrei->selectedItems().isEmpty())
                roh->lvZugewiesen->clearSelection();
            setzeKnoepfe(art);
        });
        connect(l->lvZugewiesen, &QListWidget::itemSelectionChanged, this, [this, roh, art] {
            if (!roh->lvZugewiesen->selectedItems().isEmpty())
                roh->lvFrei->clearSelection();
            setzeKnoepfe(art);
        });
        m_listen.push_back(std::move(l));
    }
    // liste() searches m_listen, so these connections can only be made after the loop has filled
    // it.
    connect(liste(3).Suchen, &QToolButton::clicked, this, [this] { sbFahrzeugSuchenClick(); });
    connect(liste(4).Suchen, &QToolButton::clicked, this, [this] { sbKarteSuchenClick(); });
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);

    bbSpeichern = new QPushButton(Tr("Struktur s&peichern"), SpeedPanel);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setEnabled(false);
    if (auto *leiste = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        leiste->insertWidget(0, bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this, [this] { bbSpeichernClick(); });
    bbClose->setText(Tr("B&eenden"));
}

// An unknown kind yields the first entry, the vehicles, and not an error. m_listen must already
// hold an entry, which BuildWindow sees to.
TfoStrukturUebersicht::Liste &TfoStrukturUebersicht::liste(int art)
{
    for (auto &l : m_listen)
        if (l->Art == art)
            return *l;
    return *m_listen.front();
}

// When loading fails, the window is not shown at all and the result is 0; the message has already
// been given by then.
int TfoStrukturUebersicht::Execute()
{
    if (!Vorbereiten())
        return 0;
    return TfoAbsCustomSub::Execute();
}

// Reads the settings and rights, sets up the controls by them and loads the model, then the tree.
// Returns false after a message when the model cannot be loaded.
bool TfoStrukturUebersicht::Vorbereiten()
{
    // The chosen tenant counts; the user's own tenant stands in when no tenant object is there.
    const int mandant = Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
    tuEinstellungen(m_connection).GetSVEinstellungen(mandant, m_sv);
    m_rechte = TSVStrukturRechte();
    // Without a loaded rights object the default-constructed rights stay in force.
    if (ACL && ACL->IstGeladen()) {
        m_rechte.Lesen = ACL->HatRecht(40, 10);
        m_rechte.Einfuegen = ACL->HatRecht(40, 20);
        m_rechte.Aendern = ACL->HatRecht(40, 30);
        m_rechte.Loeschen = ACL->HatRecht(40, 40);
    }
    // SetzeRechte: without the change right nothing of a unit can be edited.
    gbDetails->setEnabled(m_rechte.Aendern);
    for (auto &l : m_listen)
        l->Panel->setEnabled(m_rechte.Aendern);
    // An import replaces the whole tree, which amounts to adding, changing and deleting units, so
    // it takes all three rights.
    pmStrukturImport->setEnabled(m_rechte.Einfuegen && m_rechte.Aendern && m_rechte.Loeschen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    // The free objects are only loaded when the tree was, so the error text belongs to the first
    // step that failed.
    const bool ok = m_baum->Laden(mandant, fehler) && m_baum->LadeFreieObjekte(fehler);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowUserMessage(MessageText(125) + QLatin1Char('\n') + fehler, mtError, {mbOK});
        return false;
    }
    // An empty structure gets a top unit named after level 0, so that there is a unit to add
    // others to. It does not count as a change, because the save button is switched off
    // afterwards.
    if (m_baum->Wurzeln().empty())
        m_baum->createRoot(SVEbenenName(m_sv, 0));
    loadTree();
    bbSpeichern->setEnabled(false);
    return true;
}

// Rebuilds the tree widget from the model and selects the first top unit. Clearing and filling
// change the selection several times; m_zeige keeps ZeigeEinheit from running in between, and one
// call at the end shows the result.
void TfoStrukturUebersicht::loadTree()
{
    m_zeige = true;
    tvStruktur->clear();
    // A std::function and not a plain auto lambda, because the function calls itself for the
    // children. A null parent item makes a top-level item.
    std::function<void(TObjSVEinheit *, QTreeWidgetItem *)> fuege = [&](TObjSVEinheit *e,
                                                                        QTreeWidgetItem *oben) {
        auto *item = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(tvStruktur);
        item->setText(0, e->Bezeichnung);
        item->setData(0, EinheitRolle, QVariant::fromValue(quintptr(e)));
        for (const auto &k : e->Kinder)
            fuege(k.get(), item);
    };
    for (const auto &w : m_baum->Wurzeln())
        fuege(w.get(), nullptr);
    tvStruktur->expandAll();
    if (tvStruktur->topLevelItemCount() > 0)
        tvStruktur->setCurrentItem(tvStruktur->topLevelItem(0));
    m_zeige = false;
    ZeigeEinheit();
}

// Turns the address stored under EinheitRolle back into the pointer; no item gives no unit.
TObjSVEinheit *TfoStrukturUebersicht::einheit(const QTreeWidgetItem *item) const
{
    return item ? reinterpret_cast<TObjSVEinheit *>(item->data(0, EinheitRolle).value<quintptr>())
                : nullptr;
}

// Goes by the selection and not by the current item: with no item or more than one selected the
// result is null, which callers must check.
TObjSVEinheit *TfoStrukturUebersicht::aktuelleEinheit() const
{
    const auto auswahl = tvStruktur->selectedItems();
    return auswahl.size() == 1 ? einheit(auswahl.front()) : nullptr;
}

// Walks the whole tree and compares addresses, so it finds a unit only after its item has been
// given the pointer.
QTreeWidgetItem *TfoStrukturUebersicht::knoten(const TObjSVEinheit *e) const
{
    for (QTreeWidgetItemIterator it(tvStruktur); *it; ++it)
        if (einheit(*it) == e)
            return *it;
    return nullptr;
}

// Sets the selection as well as the current item, since aktuelleEinheit reads the selection. The
// change signal runs ZeigeEinheit at once, so the lists already belong to the unit on return. A
// unit without an item changes nothing.
void TfoStrukturUebersicht::chooseUnit(const TObjSVEinheit *e)
{
    if (QTreeWidgetItem *item = knoten(e)) {
        tvStruktur->clearSelection();
        tvStruktur->setCurrentItem(item);
        item->setSelected(true);
    }
}

// Refills the right side from the selected unit. With no unit selected, the details and assigned
// lists are empty while the free lists still show their objects.
void TfoStrukturUebersicht::ZeigeEinheit()
{
    if (m_zeige)
        return;
    laEbene->clear();
    edBezeichnung->clear();
    edKuerzel->clear();
    const TObjSVEinheit *e = aktuelleEinheit();
    // Level names exist for levels 0 to 9 only; for a deeper unit the detail fields stay empty.
    if (e && e->Ebene < 10) {
        laEbene->setText(SVEbenenName(m_sv, e->Ebene));
        edBezeichnung->setText(e->Bezeichnung);
        edKuerzel->setText(e->Kuerzel);
    }
    // The lists come before showCount, which takes its numbers from the list widgets.
    for (const int art : SVListenArten)
        zeigeListe(art);
    showCount();
    // Setting text by code does not emit textEdited, so filling the fields did not lock the tree;
    // both buttons go back to the state without pending input.
    bbUebernehmen->setEnabled(false);
    bbVerwerfen->setEnabled(false);
}

// Row i shows entry i of the model's list. VerschiebeObjekte hands row numbers to the model as
// positions, so the widgets must not be sorted or filtered.
void TfoStrukturUebersicht::zeigeListe(int art)
{
    Liste &l = liste(art);
    l.lvZugewiesen->clear();
    l.lvFrei->clear();
    if (const TObjSVEinheit *e = aktuelleEinheit())
        for (const TObjStamm &s : e->Liste(art))
            l.lvZugewiesen->addItem(s.Anzeige());
    for (const TObjStamm &s : m_baum->Frei(art))
        l.lvFrei->addItem(s.Anzeige());
    setzeKnoepfe(art);
}

void TfoStrukturUebersicht::setzeKnoepfe(int art)
{
    Liste &l = liste(art);
    // The order of the numbers matters: first the free list's count and selection, then those of
    // the assigned list.
    const TSVKnoepfe k =
        SVKnoepfe(aktuelleEinheit() != nullptr, m_rechte.Aendern, l.lvFrei->count(),
                  int(l.lvFrei->selectedItems().size()), l.lvZugewiesen->count(),
                  int(l.lvZugewiesen->selectedItems().size()));
    l.Zufuegen->setEnabled(k.Zufuegen);
    l.AlleZufuegen->setEnabled(k.AlleZufuegen);
    l.Entfernen->setEnabled(k.Entfernen);
    l.AlleEntfernen->setEnabled(k.AlleEntfernen);
}

// Puts the row counts in the titles, such as "freie Karten (12)". Without a selected unit the
// assigned title carries no number, as a 0 would look like an empty unit.
void TfoStrukturUebersicht::showCount()
{
    const bool einheitGezeigt = aktuelleEinheit() != nullptr;
    for (auto &l : m_listen) {
        l->gbFrei->setTitle(l->TitelFrei + QStringLiteral(" (%1)").arg(l->lvFrei->count()));
        l->gbZugewiesen->setTitle(einheitGezeigt
                                      ? l->TitelZugewiesen +
                                            QStringLiteral(" (%1)").arg(l->lvZugewiesen->count())
                                      : l->TitelZugewiesen);
    }
}

// Called after each change to the model; done later reads the button's state to see whether there
// is something to save.
void TfoStrukturUebersicht::geaendert()
{
    bbSpeichern->setEnabled(true);
}

// The tree is locked until the input is taken over or discarded. Otherwise choosing another unit
// would refill the fields and drop the typed text.
void TfoStrukturUebersicht::editGeaendert()
{
    bbUebernehmen->setEnabled(true);
    bbVerwerfen->setEnabled(true);
    tvStruktur->setEnabled(false);
}

// Runs right before the menu opens, so texts and states fit the selected unit. Without one, the
// default-constructed state applies and only the import follows the rights.
TSVStrukturMenue TfoStrukturUebersicht::SetzeMenue()
{
    const TObjSVEinheit *e = aktuelleEinheit();
    TSVStrukturMenue m;
    if (e)
        m = SVStrukturMenue(m_sv, m_rechte, e->Ebene, e->Parent == nullptr, !e->Kinder.empty());
    else
        m.ImportAktiv = m_rechte.Einfuegen && m_rechte.Aendern && m_rechte.Loeschen;
    pmStrukturNew->setVisible(m.NeuSichtbar);
    pmStrukturNew->setText(m.NeuText);
    pmStrukturDelete->setVisible(m.LoeschenSichtbar);
    pmStrukturDelete->setEnabled(m.LoeschenAktiv);
    pmStrukturDelete->setText(m.LoeschenText);
    pmStrukturImport->setEnabled(m.ImportAktiv);
    return m;
}

void TfoStrukturUebersicht::pmStrukturNewClick()
{
    TObjSVEinheit *oben = aktuelleEinheit();
    if (!oben) {
        AddFehler(MessageText(298), tvStruktur);
        return;
    }
    ClearFehler();
    // The new unit lies one level below the selected one: under a unit of level 2 it gets level 3
    // and a name made for that level.
    const int ebene = oben->Ebene + 1;
    TObjSVEinheit *neu = m_baum->NeueEinheit(oben, SVNeueEinheitName(m_sv, ebene, m_neuZaehler));
    QTreeWidgetItem *obenKnoten = knoten(oben);
    auto *item = new QTreeWidgetItem(obenKnoten);
    item->setText(0, neu->Bezeichnung);
    // The pointer must be stored before chooseUnit, which finds the item by it. Adding one item by
    // hand spares rebuilding the tree.
    item->setData(0, EinheitRolle, QVariant::fromValue(quintptr(neu)));
    obenKnoten->setExpanded(true);
    chooseUnit(neu);
    edBezeichnung->setFocus();
    geaendert();
}

void TfoStrukturUebersicht::pmStrukturDeleteClick()
{
    TObjSVEinheit *e = aktuelleEinheit();
    if (!e) {
        AddFehler(MessageText(299), tvStruktur);
        return;
    }
    ClearFehler();
    // Only a unit without children and with a parent can go: the top unit stays, and a branch is
    // removed from its leaves upwards.
    if (!e->Kinder.empty() || !e->Parent)
        return;
    if (ShowUserMessage(MessageText(300, {e->Bezeichnung}), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The item is looked up while the unit still exists. Between deleting the unit and deleting
    // the item, the item holds a stale address, so m_zeige blocks the display that the selection
    // change would start. ZeigeEinheit then catches up, and e must not be used any more.
    QTreeWidgetItem *item = knoten(e);
    m_zeige = true;
    m_baum->deleteUnit(e);
    delete item;
    m_zeige = false;
    ZeigeEinheit();
    geaendert();
}

// Takes the fields over into the unit in memory and into its tree item; the database is not
// touched until saving.
void TfoStrukturUebersicht::bbUebernehmenClick()
{
    TObjSVEinheit *e = aktuelleEinheit();
    if (e) {
        e->Bezeichnung = edBezeichnung->text();
        e->Kuerzel = edKuerzel->text();
        // Only status 1 moves to 2. Any other status stays, so taking over a second time leaves 2
        // at 2.
        if (e->Status == 1)
            e->Status = 2;
        if (QTreeWidgetItem *item = knoten(e))
            item->setText(0, e->Bezeichnung);
        geaendert();
    }
    tvStruktur->setEnabled(true);
    ZeigeEinheit();
}

// The typed text lives only in the fields, so showing the unit again is enough to undo it and to
// switch both buttons off.
void TfoStrukturUebersicht::bbVerwerfenClick()
{
    tvStruktur->setEnabled(true);
    ZeigeEinheit();
}

// Moves objects of one kind between the selected unit and the free list, either the selected rows
// or, with alle, the whole source list.
void TfoStrukturUebersicht::VerschiebeObjekte(int art, bool zurEinheit, bool alle)
{
    TObjSVEinheit *e = aktuelleEinheit();
    if (!e)
        return;
    Liste &l = liste(art);
    QListWidget *quelle = zurEinheit ? l.lvFrei : l.lvZugewiesen;
    // Rows are collected in ascending order before anything moves. With rows 1 and 3 of five
    // selected the positions are 1, 3; with alle they are 0 to 4.
    std::vector<int> positionen;
    for (int i = 0; i < quelle->count(); ++i)
        if (alle || quelle->item(i)->isSelected())
            positionen.push_back(i);
    // Nothing to move means no change, so the save button is left alone.
    if (positionen.empty())
        return;
    m_baum->Verschiebe(art, e, zurEinheit, positionen);
    zeigeListe(art);
    showCount();
    geaendert();
}

// Writes the whole model and tells by its result whether that worked; done relies on it to keep
// the window open after a failure.
bool TfoStrukturUebersicht::bbSpeichernClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gbDetails->setEnabled(false);
    bbClose->setEnabled(false);
    bbSpeichern->setEnabled(false);
    SetStatusText(Tr("Struktur wird gespeichert! Bitte warten ..."), 0);
    // Lets the status text and the disabled buttons be painted before the save blocks the window.
    // User input is held back, so no click can start another action meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString fehler;
    const bool ok = m_baum->Speichern(RecBenutzer.Benutzer, Now(), fehler);
    // Back to what the change right allows, not simply to enabled.
    gbDetails->setEnabled(m_rechte.Aendern);
    bbClose->setEnabled(true);
    SetStatusText(QString(), 0);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // Nothing was stored: the edits stay for another try.
        bbSpeichern->setEnabled(true);
        ShowUserMessage(MessageText(125) + QLatin1Char('\n') + fehler, mtError, {mbOK});
        return false;
    }
    return true;
}

// Writes the model as it stands in the window, with changes not yet saved to the database.
void TfoStrukturUebersicht::pmStrukturExportClick()
{
    const QString ordner = GetResDir();
    QString pfad;
    // A file service supplied by the program replaces the dialog; its first argument is true for
    // saving and false for opening. An empty path ends the action.
    if (m_dienste.Datei) {
        pfad = m_dienste.Datei(true, ordner);
    } else {
        QFileDialog d(this, Tr("Struktur speichern"), ordner);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("hvs"));
        d.selectFile(QStringLiteral("Struktur.hvs"));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            pfad = d.selectedFiles().front();
    }
    if (pfad.isEmpty())
        return;
    // QSaveFile writes beside the target and replaces it only on commit, so a failed export leaves
    // an existing file as it was. A failure in opening, writing or committing leads to the same
    // message.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(writeStructureFile(m_baum->ExportZeilen())) < 0 ||
        !f.commit())
        ShowUserMessage(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pfad), f.errorString()), mtError,
            {mbOK});
}

void TfoStrukturUebersicht::pmStrukturImportClick()
{
    // The question is asked only when the tree came from the database; otherwise the import goes
    // straight to the choice of file.
    if (m_baum->AusDatenbank() &&
        ShowUserMessage(MessageText(306), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QString ordner = GetResDir();
    QString pfad;
    if (m_dienste.Datei) {
        pfad = m_dienste.Datei(false, ordner);
    } else {
        pfad = ChooseOpenFileName(this, Tr("Strukturdatei auswählen"),
                                  QDir(ordner).filePath(QStringLiteral("struktur.hvs")),
                                  Tr("Strukturdateien (*.hvs)") + QStringLiteral(";;") +
                                      Tr("Textdateien (*.txt)") + QStringLiteral(";;") +
                                      Tr("Alle Dateien (*.*)"));
    }
    // An empty path or one that is not an existing file ends the import without a message.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    importiere(pfad);
}

bool TfoStrukturUebersicht::importiere(const QString &pfad)
{
    // The file is read and checked whole before the tree changes; the stored structure is
    // replaced only by the next save, in its transaction.
    QFile f(pfad);
    std::vector<TStrukturZeile> zeilen;
    QString fehler;
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = f.errorString();
    } else if (readStructureFile(f.readAll(), zeilen, fehler)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Until loadTree has rebuilt the widget, its items still refer to the former units, so
        // nothing may ask them for a unit between these two calls.
        m_baum->Importiere(zeilen);
        loadTree();
        QApplication::restoreOverrideCursor();
        geaendert();
        return true;
    }
    ShowUserMessage(QStringLiteral("%1:\n%2").arg(QDir::toNativeSeparators(pfad), fehler), mtError,
                    {mbOK});
    return false;
}

// Selects the unit that holds the object and marks the object in its assigned list, or marks it in
// the free list when no unit has it. An id of 0 or less does nothing.
void TfoStrukturUebersicht::findObject(int art, int id)
{
    if (id <= 0)
        return;
    TObjSVEinheit *gefunden = nullptr;
    for (TObjSVEinheit *e : m_baum->Knoten())
        if (e->HatObjekt(art, id)) {
            gefunden = e;
            break;
        }
    Liste &l = liste(art);
    // Has to come before the rows are searched, because choosing the unit refills both lists.
    if (gefunden)
        chooseUnit(gefunden);
    QListWidget *ziel = gefunden ? l.lvZugewiesen : l.lvFrei;
    (gefunden ? l.lvFrei : l.lvZugewiesen)->clearSelection();
    ziel->clearSelection();
    // The brackets keep numbers apart that begin alike: "(12)" does not match "(123)". This relies
    // on Anzeige() showing the number in brackets.
    const QString marke = QStringLiteral("(%1)").arg(id);
    for (int i = 0; i < ziel->count(); ++i)
        if (ziel->item(i)->text().contains(marke)) {
            ziel->setCurrentRow(i);
            ziel->item(i)->setSelected(true);
            ziel->scrollToItem(ziel->item(i));
            break;
        }
}

// The selection service returns the id of the chosen vehicle; without the service the button does
// nothing.
void TfoStrukturUebersicht::sbFahrzeugSuchenClick()
{
    if (m_dienste.Auswahl)
        findObject(3, m_dienste.Auswahl(*this, 3));
}

void TfoStrukturUebersicht::sbKarteSuchenClick()
{
    if (m_dienste.Auswahl)
        findObject(4, m_dienste.Auswahl(*this, 4));
}

// Cancel, or a yes whose save fails, returns before the base call and so keeps the window open. A
// no goes on and drops the changes.
void TfoStrukturUebersicht::done(int result)
{
    if (bbSpeichern->isEnabled()) {
        const int antwort =
            ShowUserMessage(MessageText(305), mtConfirmation, {mbYes, mbNo, mbCancel});
        if (antwort == mrCancel)
            return;
        if (antwort == mrYes && !bbSpeichernClick())
            return;
    }
    // Reached only when the window really closes, so an abandoned close stores no splitter
    // positions.
    saveDivisions(*this, m_teilungen);
    TfoAbsCustomSub::done(result);
}

// The splitter positions are restored after the base class has done its own part.
void TfoStrukturUebersicht::AfterPropertiesLoaded()
{
    TfoAbsCustomSub::AfterPropertiesLoaded();
    loadDivisions(*this, m_teilungen);
}
