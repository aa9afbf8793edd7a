/*
 * Provides the overview list of a tenant's user groups and the dialog that edits one group. The
 * list opens the dialog in edit, new, copy or delete mode through oeffnen() and searches again
 * after a successful save. The dialog keeps the group record in m_rec and its four lists (assigned
 * and free rights, members and other users) in m_listen. The move buttons and double clicks change
 * m_listen in memory and redraw the trees from it; the database changes when InsertSatz,
 * UpdateSatz or DeleteSatz runs. The tree items carry keys in their user roles, which link a
 * selection back to m_listen.
 */
#include "fo_Benutzergruppen.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "main_connection.h"
#include "sv_teilungen.h"
#include "tu_Mandant.h"
#include "tu_SVStruktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Decodes the literal as UTF-8 before the lookup, because texts such as "Kürzel" or "zulässige
// Rechte" hold umlauts.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Extended selection lets several entries move in one step; Auswahl() collects them.
QTreeWidget *Liste(QWidget *parent, const char *name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHeaderHidden(true);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setMinimumWidth(230);
    return t;
}

// The object name is set beside the visible text because "<" or ">>>" appears on both pages and
// does not identify a button.
QToolButton *Knopf(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setMinimumWidth(40);
    return b;
}

/** A page of two lists with the four move buttons between them. */
QWidget *Seite(QWidget *parent, const QString &links, QTreeWidget *&zugewiesen,
               const char *nameZugewiesen, const QString &rechts, QTreeWidget *&frei,
               const char *nameFrei, QToolButton *(&knoepfe)[4], const char *const (&namen)[4],
               QSplitter *&zeile, const char *nameZeile)
{
    // The trees, buttons and splitter go back to the caller through the reference parameters. The
    // Qt parents own the widgets, so the caller keeps plain pointers and deletes nothing.
    auto *seite = new QWidget(parent);
    auto *rahmen = new QHBoxLayout(seite);
    zeile = new QSplitter(Qt::Horizontal, seite);
    zeile->setObjectName(QString::fromLatin1(nameZeile));
    zeile->setChildrenCollapsible(false);
    rahmen->addWidget(zeile);
    auto *gbLinks = new QGroupBox(links, seite);
    // The box name comes from the tree name without its two-letter prefix: "tvRechte" gives
    // "gbRechte" and "tvBenutzer" gives "gbBenutzer". A tree name with another prefix length would
    // give a wrong box name.
    gbLinks->setObjectName(QStringLiteral("gb") + QString::fromLatin1(nameZugewiesen).mid(2));
    zugewiesen = Liste(gbLinks, nameZugewiesen);
    (new QVBoxLayout(gbLinks))->addWidget(zugewiesen);
    auto *spalte = new QWidget(seite);
    // The button column keeps 56 pixels, so moving a splitter handle shares out width between the
    // two lists alone.
    spalte->setFixedWidth(56);
    auto *mitte = new QVBoxLayout(spalte);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addStretch();
    // The assigned list stands on the left, so "<" and "<<<" add to the group while ">" and ">>>"
    // take away. The caller's name array has to follow this order: add one, add all, remove one,
    // remove all.
    static const char *const texte[4] = {"<", "<<<", ">", ">>>"};
    for (int i = 0; i < 4; ++i) {
        knoepfe[i] = Knopf(spalte, namen[i], texte[i]);
        mitte->addWidget(knoepfe[i]);
    }
    mitte->addStretch();
    auto *gbRechts = new QGroupBox(rechts, seite);
    frei = Liste(gbRechts, nameFrei);
    (new QVBoxLayout(gbRechts))->addWidget(frei);
    // The order of these three calls fixes the splitter indexes: 0 is the assigned list, 1 the
    // button column, 2 the free list. The stretch factors below go to 0 and 2.
    zeile->addWidget(gbLinks);
    zeile->addWidget(spalte);
    zeile->addWidget(gbRechts);
    zeile->setStretchFactor(0, 1);
    zeile->setStretchFactor(2, 1);
    return seite;
}

/** Fills a view with the rights: a node per object group, below it one per right. */
void showRights(QTreeWidget *view, const std::vector<TObjMethode> &rechte)
{
    // The tree is rebuilt from nothing, so selection and scroll position are lost. Group nodes
    // keep the group number in UserRole, right nodes keep their key in UserRole + 1, which is
    // where Auswahl() looks.
    view->clear();
    QTreeWidgetItem *gruppe = nullptr;
    for (const TObjMethode &m : rechte) {
        // A new node starts when the group number differs from that of the previous right. Rights
        // of groups 30, 30, 610 give two nodes; in the order 30, 610, 30 they would give three, so
        // the rights of a group must stand together in the vector.
        if (!gruppe || gruppe->data(0, Qt::UserRole).toInt() != m.Gruppe) {
            gruppe = new QTreeWidgetItem(
                view, {QStringLiteral("%1 (%2)").arg(m.GruppenName).arg(m.Gruppe)});
            gruppe->setData(0, Qt::UserRole, m.Gruppe);
        }
        auto *recht =
            new QTreeWidgetItem(gruppe, {QStringLiteral("%1 (%2)").arg(m.RechtName).arg(m.Recht)});
        recht->setData(0, Qt::UserRole + 1, m.Schluessel());
    }
    view->expandAll();
}

// Users form a flat list. Their key sits in UserRole + 1 like that of a right, so Auswahl() serves
// both kinds of tree.
void ZeigeBenutzer(QTreeWidget *view, const std::vector<TObjBenutzer> &benutzer)
{
    view->clear();
    for (const TObjBenutzer &b : benutzer) {
        auto *e = new QTreeWidgetItem(view, {b.Anzeige()});
        e->setData(0, Qt::UserRole + 1, b.Benutzer);
    }
}

/** The keys of the selected entries (an object-group node stands for all its rights). */
QStringList Auswahl(const QTreeWidget *view)
{
    QStringList keys;
    for (const QTreeWidgetItem *e : view->selectedItems()) {
        // An entry with children is an object group and has no key of its own, so the keys of its
        // children are taken. Users and single rights have no children and give their own key.
        if (e->childCount() > 0) {
            for (int i = 0; i < e->childCount(); ++i)
                keys << e->child(i)->data(0, Qt::UserRole + 1).toString();
        } else {
            keys << e->data(0, Qt::UserRole + 1).toString();
        }
    }
    // A group node and one of its rights can be selected together. With three rights below the
    // node that yields four keys, of which three remain.
    keys.removeDuplicates();
    return keys;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfoEditBenutzergruppe::TfoEditBenutzergruppe(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    // The name is set before any state is loaded, and Edit() calls LoadFormState() after
    // construction.
    setObjectName(QStringLiteral("foEditBenutzergruppe"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Benutzergruppen [05041]"));
    CaptionStart = windowTitle();
    resize(760, 600);
    auto *daten = new QVBoxLayout(paSatzDaten);
    auto *form = new QFormLayout;
    // The number belongs to the record header: it is entered for a new group or a copy only.
    edGruppe = new QSpinBox(paSatzKopf);
    edGruppe->setObjectName(QStringLiteral("edGruppe"));
    // The upper limit allows eight digits. Zero can be entered, but PruefeSatz() refuses it for a
    // new group or a copy.
    edGruppe->setRange(0, 99999999);
    edGruppe->setAlignment(Qt::AlignRight);
    edGruppe->setMinimumWidth(110);
    // The number field goes to the front of the header that the base class built. This needs a box
    // layout there; with another layout type the field gets neither label nor place.
    if (auto *kopf = qobject_cast<QBoxLayout *>(paSatzKopf->layout())) {
        kopf->insertWidget(0, new QLabel(Tr("Gruppe"), paSatzKopf));
        kopf->insertWidget(1, edGruppe);
    }
    edBezeichnung = new QLineEdit(paSatzDaten);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    edBezeichnung->setMaxLength(50);
    edKuerzel = new QLineEdit(paSatzDaten);
    edKuerzel->setObjectName(QStringLiteral("edKuerzel"));
    edKuerzel->setMaxLength(10);
    edKuerzel->setMaximumWidth(120);
    form->addRow(Tr("Bezeichnung"), edBezeichnung);
    form->addRow(Tr("Kürzel"), edKuerzel);
    daten->addLayout(form);
    // textEdited reacts to typing and not to setText(), so filling the fields in ZeigeSatz() or
    // NeuerSatz() does not mark the record as changed.
    connect(edBezeichnung, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
    connect(edKuerzel, &QLineEdit::textEdited, this, [this](const QString &t) {
        // The text is rewritten in capitals while typing. setText() moves the cursor to the end,
        // so its position is saved and put back; otherwise a letter typed in the middle of "ABC"
        // would throw the cursor behind the C. setText() does not emit textEdited, so this handler
        // does not call itself.
        if (t != t.toUpper()) {
            const int pos = edKuerzel->cursorPosition();
            edKuerzel->setText(t.toUpper());
            edKuerzel->setCursorPosition(pos);
        }
        SatzGeaendert();
    });

    pcSeiten = new QTabWidget(paSatzDaten);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    QToolButton *rechte[4] = {};
    QToolButton *benutzer[4] = {};
    // The index of each name matches the button texts in Seite(): 0 adds the selection, 1 adds
    // all, 2 removes the selection, 3 removes all. The assignments to the sb members further down
    // rely on the same order.
    static const char *const rechteNamen[4] = {"sbRechtZufuegen", "sbRechteAlleZufuegen",
                                               "sbRechtEntfernen", "sbRechteAlleEntfernen"};
    static const char *const benutzerNamen[4] = {"sbBenutzerZufuegen", "sbBenutzerAlleZufuegen",
                                                 "sbBenutzerEntfernen", "sbBenutzerAlleEntfernen"};
    QSplitter *spRechte = nullptr;
    QSplitter *spBenutzer = nullptr;
    pcSeiten->addTab(Seite(pcSeiten, Tr("zulässige Rechte"), tvRechte, "tvRechte",
                           Tr("nicht zulässige Rechte"), tvFreieRechte, "tvFreieRechte", rechte,
                           rechteNamen, spRechte, "spRechte"),
                     Tr("Rechte"));
    pcSeiten->addTab(Seite(pcSeiten, Tr("zugewiesene Benutzer"), tvBenutzer, "tvBenutzer",
                           Tr("nicht zugewiesene Benutzer"), tvFreieBenutzer, "tvFreieBenutzer",
                           benutzer, benutzerNamen, spBenutzer, "spBenutzer"),
                     Tr("Benutzer"));
    daten->addWidget(pcSeiten, 1);
    // Both splitters exist once the two pages are built. loadDivisions() and saveDivisions()
    // receive this list, so a new splitter has to be added here to have its position kept.
    m_teilungen = {spRechte, spBenutzer};
    sbRechtZufuegen = rechte[0];
    sbRechteAlleZufuegen = rechte[1];
    sbRechtEntfernen = rechte[2];
    sbRechteAlleEntfernen = rechte[3];
    sbBenutzerZufuegen = benutzer[0];
    sbBenutzerAlleZufuegen = benutzer[1];
    sbBenutzerEntfernen = benutzer[2];
    sbBenutzerAlleEntfernen = benutzer[3];
    connect(sbRechtZufuegen, &QToolButton::clicked, this,
            [this] { VerschiebeRechte(true, false); });
    connect(sbRechteAlleZufuegen, &QToolButton::clicked, this,
            [this] { VerschiebeRechte(true, true); });
    connect(sbRechtEntfernen, &QToolButton::clicked, this,
            [this] { VerschiebeRechte(false, false); });
    connect(sbRechteAlleEntfernen, &QToolButton::clicked, this,
            [this] { VerschiebeRechte(false, true); });
    connect(sbBenutzerZufuegen, &QToolButton::clicked, this,
            [this] { VerschiebeBenutzer(true, false); });
    connect(sbBenutzerAlleZufuegen, &QToolButton::clicked, this,
            [this] { VerschiebeBenutzer(true, true); });
    connect(sbBenutzerEntfernen, &QToolButton::clicked, this,
            [this] { VerschiebeBenutzer(false, false); });
    connect(sbBenutzerAlleEntfernen, &QToolButton::clicked, this,
            [this] { VerschiebeBenutzer(false, true); });
    // The selection of one list of a page clears the other's: a single move works on the list
    // the user chose last.
    const auto paar = [this](QTreeWidget *a, QTreeWidget *b) {
        // Clearing the other tree fires that tree's own signal. Its handler then finds an empty
        // selection and clears nothing, so the two connections do not chase each other.
        connect(a, &QTreeWidget::itemSelectionChanged, this, [this, a, b] {
            if (!a->selectedItems().isEmpty())
                b->clearSelection();
            // Runs after the other list was cleared, so the add and remove buttons of a page
            // follow the selection that is left.
            setzeKnoepfe();
        });
    };
    paar(tvRechte, tvFreieRechte);
    paar(tvFreieRechte, tvRechte);
    paar(tvBenutzer, tvFreieBenutzer);
    paar(tvFreieBenutzer, tvBenutzer);
    // A double click acts like the single-move button. It works on the selection and not on the
    // clicked item, so on a group node it moves all rights below that node.
    connect(tvFreieRechte, &QTreeWidget::itemDoubleClicked, this,
            [this] { VerschiebeRechte(true, false); });
    connect(tvRechte, &QTreeWidget::itemDoubleClicked, this,
            [this] { VerschiebeRechte(false, false); });
    connect(tvFreieBenutzer, &QTreeWidget::itemDoubleClicked, this,
            [this] { VerschiebeBenutzer(true, false); });
    connect(tvBenutzer, &QTreeWidget::itemDoubleClicked, this,
            [this] { VerschiebeBenutzer(false, false); });
}

TfoEditBenutzergruppe::~TfoEditBenutzergruppe() = default;

void TfoEditBenutzergruppe::done(int result)
{
    // The base class decides first whether the dialog closes. If the window is still visible
    // afterwards, the splitter positions are not stored yet.
    TfoAbsCustomSubEdit::done(result);
    if (!isVisible())
        saveDivisions(*this, m_teilungen);
}

void TfoEditBenutzergruppe::AfterPropertiesLoaded()
{
    // The base class finishes its own loading before the splitter positions are applied to both
    // pages.
    TfoAbsCustomSubEdit::AfterPropertiesLoaded();
    loadDivisions(*this, m_teilungen);
}

int TfoEditBenutzergruppe::mandant() const
{
    // The tenant that is currently set wins over the one in the user record, which serves as
    // fallback when no tenant object exists.
    return Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
}

void TfoEditBenutzergruppe::ZeigeModus()
{
    // The focus goes to the first field the user has to fill: the name when editing, the number
    // for a new group or a copy. Other modes leave the focus where the base class put it.
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smEdit)
        edBezeichnung->setFocus();
    else if (Modus == smNew || Modus == smCopy)
        edGruppe->setFocus();
    Bereit = true;
}

void TfoEditBenutzergruppe::NeuerSatz()
{
    // Resets record, id and fields, so nothing of a group shown earlier in this reused dialog
    // remains. The number is prefilled with a proposal for the tenant, which the user may
    // overwrite.
    TfoAbsCustomSubEdit::NeuerSatz();
    m_rec = TRecBenutzerGruppe();
    SatzID = 0;
    edGruppe->setValue(SVGruppenVorschlag(m_connection, mandant()));
    edBezeichnung->clear();
    edKuerzel->clear();
    QString fehler;
    // Id 0 stands for a group that is not stored yet. After a failure the error is reported and
    // the trees are still redrawn from m_listen.
    if (!loadGroupLists(m_connection, 0, m_listen, fehler))
        AddVerarbeitungsfehler(fehler);
    zeigeListen();
}

void TfoEditBenutzergruppe::LeseSatz()
{
    // A failed read leaves an empty record instead of the previous group's data, which ZeigeSatz()
    // would otherwise display under the new id.
    tuBenutzerGruppe g(m_connection);
    g.ID = SatzID;
    g.ReadSatz();
    m_rec = g.GetFehlercode() == 0 ? g.Rec : TRecBenutzerGruppe();
}

void TfoEditBenutzergruppe::ZeigeSatz()
{
    // A copy shows the name and short name of its source but gets a newly proposed number, because
    // the source's number is taken within the tenant.
    edGruppe->setValue(Modus == smNew || Modus == smCopy
                           ? SVGruppenVorschlag(m_connection, mandant())
                           : m_rec.Gruppe);
    edBezeichnung->setText(m_rec.Bezeichnung);
    edKuerzel->setText(m_rec.Kuerzel);
    QString fehler;
    // SatzID is still the id of the source when copying, so the copy starts with the source's
    // rights and members. speichere() later stores them under a new id.
    if (!loadGroupLists(m_connection, SatzID, m_listen, fehler))
        AddVerarbeitungsfehler(fehler);
    zeigeListen();
}

void TfoEditBenutzergruppe::UebernehmeSatz()
{
    // Moves the fields into m_rec, which speichere() hands on. Rights and members are not touched
    // here, since m_listen is already up to date after each move.
    m_rec.Mandant = mandant();
    m_rec.Gruppe = edGruppe->value();
    m_rec.Bezeichnung = edBezeichnung->text();
    m_rec.Kuerzel = edKuerzel->text().toUpper();
    // The time is read once, so a new group gets the same value as creation and change date.
    // Editing leaves the creation fields as they were read.
    const double jetzt = Now();
    if (Modus == smNew || Modus == smCopy) {
        m_rec.ErfDatum = jetzt;
        m_rec.ErfBenutzer = RecBenutzer.Benutzer;
    }
    m_rec.UpdDatum = jetzt;
    m_rec.UpdBenutzer = RecBenutzer.Benutzer;
}

bool TfoEditBenutzergruppe::PruefeSatz()
{
    // Errors of an earlier attempt are dropped first, because the result depends on the error list
    // being empty at the end. All checks run, so the user sees several missing entries at once.
    ClearFehler();
    // The number is checked for new groups and copies. When editing, the search would find the
    // group itself and report its own number as a duplicate.
    if (Modus == smNew || Modus == smCopy) {
        if (edGruppe->value() == 0)
            AddFehler(MessageText(295), edGruppe);
        else if (tuBenutzerGruppe(m_connection)
                     .FindSatz({QStringLiteral("Mandant"), QStringLiteral("Gruppe")},
                               {mandant(), edGruppe->value()}) > 0)
            // The numbers are unique per tenant; another tenant's group may carry it.
            AddFehler(MessageText(296), edGruppe);
    }
    // The comparison relies on the order of the mode constants: modes above smCopy skip the text
    // checks. setzeKnoepfe() uses the same limit to switch off the move buttons.
    if (Modus <= smCopy) {
        if (edBezeichnung->text().trimmed().isEmpty())
            AddFehler(MessageText(234), edBezeichnung);
        if (edKuerzel->text().trimmed().isEmpty())
            AddFehler(MessageText(297), edKuerzel);
    }
    return Fehlertexte().isEmpty();
}

void TfoEditBenutzergruppe::speichere()
{
    // New groups and copies are saved with id 0. Passing SatzID for a copy would point the save at
    // the source group.
    int id = Modus == smEdit ? SatzID : 0;
    QString fehler;
    // Record, members and rights go into one call. SatzID takes over the id on success alone;
    // after a failure it keeps its old value and Gespeichert is false, which stops the overview
    // from searching again.
    Gespeichert = saveGroup(m_connection, m_rec, id, m_listen.Mitglieder, m_listen.Rechte, fehler);
    if (Gespeichert)
        SatzID = id;
    else
        AddVerarbeitungsfehler(fehler);
}

void TfoEditBenutzergruppe::InsertSatz()
{
    speichere();
}

void TfoEditBenutzergruppe::UpdateSatz()
{
    speichere();
}

void TfoEditBenutzergruppe::DeleteSatz()
{
    tuBenutzerGruppe g(m_connection);
    g.ID = SatzID;
    g.DeleteSatz();
    // Gespeichert also reports a successful deletion, so oeffnen() refreshes the list for it too.
    // On failure the detailed error text is preferred and the general message fills in when that
    // text is empty.
    Gespeichert = g.GetFehlercode() == 0;
    if (!Gespeichert)
        AddVerarbeitungsfehler(g.GetFehlertext().isEmpty() ? g.GetFehlermeldung()
                                                           : g.GetFehlertext());
}

void TfoEditBenutzergruppe::VerschiebeRechte(bool zurGruppe, bool alle)
{
    QTreeWidget *quelle = zurGruppe ? tvFreieRechte : tvRechte;
    // An empty key list means "move everything" to moveGroupRights(). An empty selection therefore
    // has to return below, or pressing the single button with nothing selected would move the
    // whole list.
    const QStringList keys = alle ? QStringList() : Auswahl(quelle);
    if (!alle && keys.isEmpty())
        return;
    if (zurGruppe)
        moveGroupRights(m_listen.FreieRechte, m_listen.Rechte, keys);
    else
        moveGroupRights(m_listen.Rechte, m_listen.FreieRechte, keys);
    // Redrawing both sides after the move also recomputes the buttons. The move stays in memory
    // until the record is saved.
    zeigeListen();
    SatzGeaendert();
}

// Works like VerschiebeRechte() on the user lists, with the same meaning of an empty key list.
void TfoEditBenutzergruppe::VerschiebeBenutzer(bool zurGruppe, bool alle)
{
    QTreeWidget *quelle = zurGruppe ? tvFreieBenutzer : tvBenutzer;
    const QStringList keys = alle ? QStringList() : Auswahl(quelle);
    if (!alle && keys.isEmpty())
        return;
    if (zurGruppe)
        moveGroupUsers(m_listen.FreieBenutzer, m_listen.Mitglieder, keys);
    else
        moveGroupUsers(m_listen.Mitglieder, m_listen.FreieBenutzer, keys);
    zeigeListen();
    SatzGeaendert();
}

void TfoEditBenutzergruppe::zeigeListen()
{
    // All four trees are drawn before setzeKnoepfe(), which reads their selection and item count.
    showRights(tvRechte, m_listen.Rechte);
    showRights(tvFreieRechte, m_listen.FreieRechte);
    ZeigeBenutzer(tvBenutzer, m_listen.Mitglieder);
    ZeigeBenutzer(tvFreieBenutzer, m_listen.FreieBenutzer);
    setzeKnoepfe();
}

void TfoEditBenutzergruppe::setzeKnoepfe()
{
    const bool aktiv = Modus <= smCopy;
    // The single button needs a selection in the list it takes from, the "all" button needs at
    // least one entry there. With two free rights and none selected, "<<<" is active and "<" is
    // not.
    const auto setze = [aktiv](QToolButton *eins, QToolButton *alle, const QTreeWidget *quelle) {
        eins->setEnabled(aktiv && !quelle->selectedItems().isEmpty());
        alle->setEnabled(aktiv && quelle->topLevelItemCount() > 0);
    };
    setze(sbRechtZufuegen, sbRechteAlleZufuegen, tvFreieRechte);
    setze(sbRechtEntfernen, sbRechteAlleEntfernen, tvRechte);
    setze(sbBenutzerZufuegen, sbBenutzerAlleZufuegen, tvFreieBenutzer);
    setze(sbBenutzerEntfernen, sbBenutzerAlleEntfernen, tvBenutzer);
}

// ---------------------------------------------------------------------------------------------

TfoBenutzergruppenUebersicht::TfoBenutzergruppenUebersicht(const WindowSession &session,
                                                           QWidget *parent,
                                                           THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foBenutzergruppenUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Benutzergruppen [05040]"));
    CaptionStart = windowTitle();
    // The list reads over the same connection that Edit() gives to the dialog, so both work on the
    // same database.
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    pmKopieren = new QAction(Tr("&Kopieren"), this);
    pmKopieren->setObjectName(QStringLiteral("pmKopieren"));
    // Copying stays off until SearchDone() knows the menu rights.
    pmKopieren->setEnabled(false);
    pmBearbeiten->insertAction(pmLoeschen, pmKopieren);
    connect(pmKopieren, &QAction::triggered, this, [this] { Kopieren(); });
}

void TfoBenutzergruppenUebersicht::SetRechte(bool lesen, bool einfuegen, bool aendern,
                                             bool loeschen)
{
    Q_UNUSED(aendern);
    // Opening a group follows the read right, while the new and delete commands follow the insert
    // and delete rights.
    EigenschaftenAktiv = lesen;
    NeuAktiv = einfuegen;
    LoeschenAktiv = loeschen;
}

int TfoBenutzergruppenUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // -1 is no valid search column. A value left from an earlier run can thus not equal the column
    // 0 that is chosen next.
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoBenutzergruppenUebersicht::InitAnzeige()
{
    TfoAbsUebersichtBasis::InitAnzeige();
    // The tenant is determined again at each initialisation, so the list follows a tenant that was
    // switched in the meantime.
    MandantNr = Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
    MandantGebunden = true;
}

void TfoBenutzergruppenUebersicht::SetSuchfeld(int index)
{
    // Index 0 searches by number, 1 by name, 2 by short name. The lengths 8, 50 and 10 match the
    // limits of the input fields in the edit dialog.
    WaehleSuchspalte(index, {{"Gruppe", 8, true, "GRUPPE"},
                             {"Bezeichnung", 50, false, "BEZEICHNUNG"},
                             {"Kürzel", 10, false, "KUERZEL"}});
}

QString TfoBenutzergruppenUebersicht::GetSQL()
{
    // The connecting word is set before GetWhere() is called in the next statement.
    Verbindung = QStringLiteral(" and ");
    return BenutzergruppenUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoBenutzergruppenUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    static const struct
    {
        const char *Feld;
        const char *Titel;
        int Breite;
    } spalten[] = {
        {"GRUPPE", " Gruppe", 70}, {"BEZEICHNUNG", "Bezeichnung", 210}, {"KUERZEL", "Kürzel", 80}};
    // Columns are matched by field name in capitals, so their order in the query does not matter.
    // Fields that are not in the table above stay in the data but are hidden.
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        bool sichtbar = false;
        for (const auto &s : spalten)
            if (f == QLatin1String(s.Feld)) {
                sichtbar = true;
                dsDaten->setHeaderData(c, Qt::Horizontal, Tr(s.Titel), Qt::DisplayRole);
                dgDaten->setColumnWidth(c, s.Breite);
            }
        dgDaten->setColumnHidden(c, !sichtbar);
    }
    // A copy opens an existing group and stores a new one, so it needs both commands to be
    // available.
    pmKopieren->setEnabled(Menu().Eigenschaften && Menu().Neu);
}

TfoEditBenutzergruppe *TfoBenutzergruppenUebersicht::Edit()
{
    // The dialog is created at first use and then kept, with this window as its Qt parent. Its
    // saved form state is therefore loaded once and not at each opening.
    if (!m_edit) {
        m_edit = new TfoEditBenutzergruppe(session(), this, m_connection);
        m_edit->LoadFormState(true);
    }
    return m_edit;
}

void TfoBenutzergruppenUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditBenutzergruppe *e = Edit();
    // The mode has to be set before Execute(), because the dialog's methods choose their behaviour
    // by it.
    e->SetModus(modus);
    // Both conditions count: the dialog was confirmed and the database accepted the change. A
    // cancelled or failed edit leaves the list untouched.
    if (e->Execute(id) == 1 && e->Gespeichert) {
        // An old search term could keep the new group out of the result, so it is cleared before
        // the list is read again.
        if (modus == smNew || modus == smCopy)
            edSuchbegriff->clear();
        Suche(false);
    }
}

void TfoBenutzergruppenUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoBenutzergruppenUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoBenutzergruppenUebersicht::Kopieren()
{
    // With an empty list there is no source group whose id could be passed on.
    if (!ListEmpty())
        oeffnen(smCopy, GetID());
}

void TfoBenutzergruppenUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}
