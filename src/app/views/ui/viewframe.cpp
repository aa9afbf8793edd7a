/*
 * Builds the controls of a file frame and moves data between them and the display's own
 * structures. buildView creates the widgets once; buildTree, showTimeBars and setSymbols then
 * refill them from the current nodes, events and cell tags. Tree items carry the address of their
 * ViewNode, which is how a selected row leads back to the data and a node to its row. The tree
 * width is kept per form and user, and the day list prints either straight to PDF or through a
 * dialog.
 */
#include "viewframe.h"

#include "C0201C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "daylist.h"
#include "fo_Drucken.h"
#include "fr_AbsBasis.h"
#include "grid_print_dialog.h"
#include "propertiesdatei.h"
#include "tu_Properties.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"
#include "upprtgrd.h"
#include "viewlist.h"
#include "viewtree.h"

#include <QBrush>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace ViewFrame {

namespace {

// Data role in column 0 that holds the node's address; appendItem writes it and Knoten reads it.
constexpr int KnotenRolle = Qt::UserRole + 7;

// Fills the item and its whole subtree recursively. The selected node is recognised by address,
// not by text, so equal captions don't clash, and its item comes back through auswahl, which stays
// untouched when the node isn't in this subtree.
void appendItem(QTreeWidgetItem *item, const ViewNode &node, const ViewNode *gewaehlt,
                QTreeWidgetItem *&auswahl)
{
    item->setData(0, KnotenRolle, QVariant::fromValue(quintptr(&node)));
    if (&node == gewaehlt)
        auswahl = item;
    for (int i = 0; i < node.Count(); ++i) {
        const ViewNode &kind = *node.Child(i);
        auto *k = new QTreeWidgetItem(item, QStringList{kind.Text});
        appendItem(k, kind, gewaehlt, auswahl);
    }
    // Qt ignores the expanded state of an item outside a tree, so the caller must have attached
    // the item already.
    item->setExpanded(node.Expanded);
}

/** The activity colours of the bars: rest black, availability blue, work green, driving red. */
const QRgb Farben[] = {qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(255, 0, 0),
                       qRgb(0, 255, 0)};

// Draws a picture on the first request and keeps it for the program's lifetime. The returned
// pointer stays valid when further codes are added, because std::map doesn't move its elements.
const QImage *Symbol(int code)
{
    static std::map<int, QImage> bilder;
    auto it = bilder.find(code);
    if (it != bilder.end())
        return &it->second;
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    // The range check matches the five entries of Farben. Of the remaining codes im1, im2 and
    // imPlus have their own text, and anything else is drawn as the sum sign.
    if (code >= 0 && code <= 4) {
        p.fillRect(2, 2, 12, 12, QColor::fromRgb(Farben[code]));
    } else {
        p.setPen(Qt::black);
        const char *text = code == im1 ? "1" : code == im2 ? "2" : code == imPlus ? "+" : "\u03A3";
        p.drawText(bild.rect(), Qt::AlignCenter, QString::fromUtf8(text));
    }
    // Painting must be finished before the image is copied into the map.
    p.end();
    return &bilder.emplace(code, bild).first->second;
}

} // namespace

void buildTree(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
               const QString &rotText)
{
    // Clearing the tree and setting the current item would otherwise emit currentItemChanged, and
    // the frame would treat the rebuild as a choice by the user.
    const QSignalBlocker block(&tree);
    tree.clear();
    QTreeWidgetItem *auswahl = nullptr;
    for (int i = 0; i < baum.Count(); ++i) {
        const ViewNode &n = *baum.Top(i);
        auto *item = new QTreeWidgetItem(&tree, QStringList{n.Text});
        appendItem(item, n, gewaehlt, auswahl);
        // Only the eleventh top-level node can turn red, and only if its text equals rotText.
        if (i == 10 && !rotText.isEmpty() && n.Text == rotText)
            item->setBackground(0, QBrush(Qt::red));
    }
    if (auswahl)
        tree.setCurrentItem(auswahl);
}

// Gives nullptr for a null item and for one without a stored address. The node belongs to the
// ViewTree, so the tree widget has to be rebuilt when nodes are replaced, or its items point to
// freed memory.
ViewNode *Knoten(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<ViewNode *>(item->data(0, KnotenRolle).value<quintptr>())
                : nullptr;
}

QTreeWidgetItem *Item(QTreeWidget &tree, const ViewNode *node)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (Knoten(*it) == node)
            return *it;
    }
    return nullptr;
}

void setUpTimeRay(TZeitStrahl &bar)
{
    // The bars, the time scale (22 high) and the legend (36 high) only: every further area
    // would take its height from the bars, which the panel's 100 pixels cannot spare.
    bar.AddArea(ttbGraph);
    // Scale and legend take 22 + 36 = 58 pixels, which leaves at most 42 of 100 for the bars.
    bar.AddArea(ttbTimeLine, 22);
    bar.AddArea(ttbLegend, 36);
    // The same table colours the symbols in the day grids, so an activity looks alike in both
    // places.
    bar.SetColor0(Farben[0]);
    bar.SetColor1(Farben[1]);
    bar.SetColor2(Farben[2]);
    bar.SetColor3(Farben[3]);
    bar.SetColor4(Farben[4]);
    bar.Core().SetGraphBarOpacity(80);
    bar.SetFormatDatum(QStringLiteral("dd/mm/yyyy"));
    bar.SetFormatZeit(QStringLiteral("hh:nn"));
}

void fillTimeBar(TZeitStrahl &bar, const ViewTimeBar &daten)
{
    bar.BeginUpdate();
    bar.Core().ClearEvents();
    // A day without events loses the old bars but keeps the range shown before.
    if (!daten.Events.empty()) {
        bar.SetAnzVon(daten.AnzVon);
        bar.SetAnzBis(daten.AnzBis);
    }
    for (const ViewEvent &e : daten.Events)
        bar.AddEventEx(e.Kind, 0, e.Begin, e.End, 0, e.Text, QString(), e.Team, 0, 0, 0,
                       std::uint8_t(e.Manual ? 1 : 0));
    bar.EndUpdate();
    bar.Repaint();
}

void setSymbols(THStringGrid &grid, int zeilen)
{
    for (int r = 0; r < zeilen && r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            THColumnInfo *cell = grid.GetCell(c, r);
            // Old pictures go first, so that repeated calls don't pile them up and a cell whose
            // tag no longer names a symbol ends up without one.
            cell->Images.ClearImages();
            if (cell->Tag < 0 && cell->Tag != SymKeins)
                continue;
            if (cell->Tag == SymKeins)
                continue;
            cell->Images.AddImage(Symbol(cell->Tag));
            // Tag gives the first picture and Note further ones, separated by semicolons. With the
            // Note "2;x;" only 2 is read as a code; the x and the empty last part fail the
            // conversion and are skipped.
            for (const QByteArray &w : cell->Note.split(';')) {
                bool ok = false;
                const int code = w.toInt(&ok);
                if (ok && code != SymKeins)
                    cell->Images.AddImage(Symbol(code));
            }
            cell->Images.BuildBitmap();
        }
    }
    grid.Repaint();
}

void restoreTreeWidth(TfrAbsBasis &frame, QTreeWidget &tree, QSplitter &split)
{
    if (frame.FormularKey.isEmpty() || frame.BenutzerKey.isEmpty())
        return;
    TObjPropertiesDatei *p = frame.GetPropertiesDatei();
    if (!p || !p->ReadProperty(QString(), frame.BenutzerKey, tree.objectName(), frame.FormularKey))
        return;
    const int breite = p->Rec.VWidth;
    if (breite <= 50)
        return;
    QList<int> groessen = split.sizes();
    // Both entries are accessed below, so the splitter must already hold the tree and the right
    // column.
    if (groessen.size() < 2)
        return;
    // The sum of both widths is kept: with 200 and 600 and a stored 250 the result is 250 and 550.
    // A stored 900 would leave a negative rest, so the right side gets 1 and Qt fits the sizes to
    // the space there is.
    const int gesamt = groessen[0] + groessen[1];
    groessen[0] = breite;
    groessen[1] = std::max(1, gesamt - breite);
    split.setSizes(groessen);
}

void storeTreeWidth(TfrAbsBasis &frame, const QTreeWidget &tree)
{
    if (frame.FormularKey.isEmpty() || frame.BenutzerKey.isEmpty())
        return;
    TObjPropertiesDatei *p = frame.GetPropertiesDatei();
    if (!p)
        return;
    TRecProperties row;
    TObjPropertiesDatei::InitProperty(row);
    // User, form and object name are what restoreTreeWidth searches by. Renaming the tree object
    // in buildView would therefore lose the widths stored so far.
    row.Benutzer = frame.BenutzerKey;
    row.Formular = frame.FormularKey;
    row.Komponente = tree.objectName();
    row.VWidth = tree.width();
    p->WriteProperty(row);
}

} // namespace ViewFrame

namespace ViewFrame {

// The widgets and menus get Qt parents under the frame, so the returned struct holds plain
// pointers that die with it. The model and the two grids are only referred to and must outlive the
// views.
Controls buildView(QWidget &frame, const QString &rahmenName, QAbstractItemModel *liste,
                   THStringGrid &tagesliste, THStringGrid &tagessumme,
                   std::function<void()> drucken, std::function<void()> tabellenliste)
{
    Controls c;
    auto *aussen = new QVBoxLayout(&frame);
    aussen->setContentsMargins(0, 0, 0, 0);
    c.rahmen = new QGroupBox(TranslateText(QStringLiteral("Zeiten in UTC-Zeit")), &frame);
    c.rahmen->setObjectName(rahmenName);
    aussen->addWidget(c.rahmen);
    auto *gb = new QVBoxLayout(c.rahmen);

    c.spMain = new QSplitter(Qt::Horizontal, c.rahmen);
    c.spMain->setObjectName(QStringLiteral("spMain"));
    // Keeps the user from dragging a side to nothing, so the minimum widths of 100 and 378 hold.
    c.spMain->setChildrenCollapsible(false);
    gb->addWidget(c.spMain);
    // Created first and so at index 0 of the splitter, with the right column at 1;
    // restoreTreeWidth and the stretch factor depend on this order.
    c.tvDaten = new QTreeWidget(c.spMain);
    c.tvDaten->setObjectName(QStringLiteral("tvDaten"));
    c.tvDaten->setHeaderHidden(true);
    c.tvDaten->setMinimumWidth(100);
    c.tvDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.tvDaten->setIndentation(19);

    auto *rechts = new QWidget(c.spMain);
    rechts->setMinimumWidth(378);
    c.rechts = new QVBoxLayout(rechts);
    c.rechts->setContentsMargins(0, 0, 0, 0);
    c.spDaten = new QSplitter(Qt::Vertical, rechts);
    c.spDaten->setObjectName(QStringLiteral("spDaten"));
    c.rechts->addWidget(c.spDaten, 1);
    c.gbDetaildaten = new QGroupBox(TranslateText(QStringLiteral("Detaildaten")), c.spDaten);
    c.gbDetaildaten->setObjectName(QStringLiteral("gbDetaildaten"));
    c.gbDetaildaten->setMinimumHeight(150); // the time bars leave 150 pixels above them
    auto *dl = new QVBoxLayout(c.gbDetaildaten);
    c.lvDaten = new QTreeView(c.gbDetaildaten);
    c.lvDaten->setObjectName(QStringLiteral("lvDaten"));
    c.lvDaten->setRootIsDecorated(false);
    c.lvDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.lvDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.lvDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    c.lvDaten->setModel(liste);
    dl->addWidget(c.lvDaten, 1);
    c.sgTagesliste = new THStringGridView(c.gbDetaildaten);
    c.sgTagesliste->setObjectName(QStringLiteral("sgTagesliste"));
    c.sgTagesliste->SetGrid(&tagesliste);
    c.sgTagesliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.sgTagesliste->setContextMenuPolicy(Qt::CustomContextMenu);
    c.sgTagesliste->hide();
    // When list and day list are both visible they share the height 1 to 3, so of 400 pixels about
    // 300 go to the day list.
    dl->addWidget(c.sgTagesliste, 3);
    c.paTagessumme = new QWidget(c.gbDetaildaten);
    c.paTagessumme->setObjectName(QStringLiteral("paTagessumme"));
    auto *summen = new QVBoxLayout(c.paTagessumme);
    summen->setContentsMargins(0, 0, 0, 0);
    c.sgTagessumme = new THStringGridView(c.paTagessumme);
    c.sgTagessumme->setObjectName(QStringLiteral("sgTagessumme"));
    c.sgTagessumme->SetGrid(&tagessumme);
    // The sums are for display only and take no selection or input.
    c.sgTagessumme->setEnabled(false);
    c.sgTagessumme->setFixedHeight(50);
    summen->addWidget(c.sgTagessumme);
    c.paTagessumme->hide();
    dl->addWidget(c.paTagessumme);

    c.pcZeitstrahl = new QTabWidget(c.spDaten);
    c.pcZeitstrahl->setObjectName(QStringLiteral("pcZeitstrahl"));
    c.pcZeitstrahl->setTabPosition(QTabWidget::West);
    c.szZeitstrahl1 = new TZeitStrahl(c.pcZeitstrahl);
    c.szZeitstrahl1->setObjectName(QStringLiteral("szZeitstrahl1"));
    c.szZeitstrahl2 = new TZeitStrahl(c.pcZeitstrahl);
    c.szZeitstrahl2->setObjectName(QStringLiteral("szZeitstrahl2"));
    setUpTimeRay(*c.szZeitstrahl1);
    setUpTimeRay(*c.szZeitstrahl2);
    c.pcZeitstrahl->addTab(c.szZeitstrahl1, QStringLiteral("1"));
    c.pcZeitstrahl->addTab(c.szZeitstrahl2, QStringLiteral("2"));
    c.pcZeitstrahl->setMinimumHeight(100);
    c.pcZeitstrahl->hide();
    // Extra width goes to the right column, so the tree keeps its width when the window grows.
    c.spMain->setStretchFactor(1, 1);

    // The popups of the detail list and of the day list.
    c.pmListe = new QMenu(&frame);
    c.pmListe->setObjectName(QStringLiteral("pmDruckenListView"));
    c.pmListe->addAction(TranslateText(QStringLiteral("&Drucken...")), &frame, drucken)
        ->setObjectName(QStringLiteral("pmDruckenDaten"));
    c.pmTagesliste = new QMenu(&frame);
    c.pmTagesliste->setObjectName(QStringLiteral("pmDruckenProfilliste"));
    QMenu *menu = c.pmTagesliste->addMenu(TranslateText(QStringLiteral("&Drucken")));
    menu->addAction(TranslateText(QStringLiteral("Standardliste...")), &frame, drucken)
        ->setObjectName(QStringLiteral("pmDruckenProfilStandard"));
    menu->addAction(TranslateText(QStringLiteral("Tabellenliste...")), &frame, tabellenliste)
        ->setObjectName(QStringLiteral("pmDruckenProfilGrid"));
    // For scroll areas Qt reports the position in viewport coordinates, so it is mapped from the
    // viewport and not from the view. The pointers are captured by value because c is a local
    // variable.
    QObject::connect(c.lvDaten, &QWidget::customContextMenuRequested, &frame,
                     [lv = c.lvDaten, m = c.pmListe](const QPoint &p) {
                         m->popup(lv->viewport()->mapToGlobal(p));
                     });
    QObject::connect(c.sgTagesliste, &QWidget::customContextMenuRequested, &frame,
                     [sg = c.sgTagesliste, m = c.pmTagesliste](const QPoint &p) {
                         m->popup(sg->viewport()->mapToGlobal(p));
                     });
    return c;
}

void showTimeBars(const Controls &c, const ViewTimeBar (&daten)[2], const bool (&tabAktiv)[2],
                  int aktiv)
{
    fillTimeBar(*c.szZeitstrahl1, daten[0]);
    fillTimeBar(*c.szZeitstrahl2, daten[1]);
    c.pcZeitstrahl->setTabEnabled(0, tabAktiv[0]);
    c.pcZeitstrahl->setTabEnabled(1, tabAktiv[1]);
    // Comes last, because disabling the current tab makes Qt switch to another one.
    c.pcZeitstrahl->setCurrentIndex(aktiv);
}

void selectDayRow(THStringGridView &grid, int zeile)
{
    grid.selectRow(zeile);
    // Leaves up to five rows of context above: row 12 puts row 7 at the top, row 3 puts row 0
    // there.
    grid.scrollTo(grid.model()->index(std::max(0, zeile - 5), 0), QAbstractItemView::PositionAtTop);
}

void printOrder(QWidget *owner, const TDruckAuftrag &auftrag,
                const std::function<void(const TDruckAuftrag &)> &handler)
{
    // A handler replaces the dialog completely, so no window opens when one is set.
    if (handler) {
        handler(auftrag);
        return;
    }
    TfoDrucken drucken(WindowSession(), auftrag, owner);
    drucken.Execute();
}

namespace {

// Both ways of printing pass through here, which keeps title and layout the same on paper and in
// the PDF.
void richteTagesdruckEin(TPrintGrid &drucker, THStringGrid &grid, const QString &titel)
{
    drucker.SetGrid(&grid);
    drucker.Kopftext = titel;
    drucker.SetTitle(titel);
    drucker.Skalierung = 1;
    drucker.KopfSchattiert = true;
}

} // namespace

bool printDayListToPdf(THStringGrid &grid, const QString &titel, const QString &pdfDatei)
{
    TPrintGrid drucker;
    richteTagesdruckEin(drucker, grid, titel);
    drucker.PdfDatei = pdfDatei;
    try {
        drucker.Print();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void printDayListWithDialog(QWidget *owner, THStringGrid &grid, const QString &titel)
{
    TPrintGrid drucker;
    richteTagesdruckEin(drucker, grid, titel);
    try {
        PrintWithDialog(drucker, owner);
    } catch (const TPrintGridError &e) {
        ShowUserMessage(e.text(), mtError, {mbOK});
    }
}

} // namespace ViewFrame
