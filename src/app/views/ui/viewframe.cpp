#include "viewframe.h"

#include "C0201C.h"
#include "c1030c.h"
#include "daylist.h"
#include "fr_AbsBasis.h"
#include "propertiesdatei.h"
#include "tu_Properties.h"
#include "viewlist.h"
#include "viewtree.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>

#include <map>

namespace ViewFrame {

namespace {

constexpr int KnotenRolle = Qt::UserRole + 7;

void Fuege(QTreeWidgetItem *item, const ViewNode &node, const ViewNode *gewaehlt,
           QTreeWidgetItem *&auswahl)
{
    item->setData(0, KnotenRolle, QVariant::fromValue(quintptr(&node)));
    if (&node == gewaehlt)
        auswahl = item;
    for (int i = 0; i < node.Count(); ++i) {
        const ViewNode &kind = *node.Child(i);
        auto *k = new QTreeWidgetItem(item, QStringList{kind.Text});
        Fuege(k, kind, gewaehlt, auswahl);
    }
    item->setExpanded(node.Expanded);
}

/** The activity colours of the bars: rest black, availability blue, work green, driving red. */
const QRgb Farben[] = {qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(255, 0, 0),
                       qRgb(0, 255, 0)};

const QImage *Symbol(int code)
{
    static std::map<int, QImage> bilder;
    auto it = bilder.find(code);
    if (it != bilder.end())
        return &it->second;
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    if (code >= 0 && code <= 4) {
        p.fillRect(2, 2, 12, 12, QColor::fromRgb(Farben[code]));
    } else {
        p.setPen(Qt::black);
        const char *text = code == SymFahrer      ? "1"
                           : code == SymBeifahrer ? "2"
                           : code == SymPlus      ? "+"
                                                  : "\u03A3";
        p.drawText(bild.rect(), Qt::AlignCenter, QString::fromUtf8(text));
    }
    p.end();
    return &bilder.emplace(code, bild).first->second;
}

} // namespace

void BaueBaum(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
              const QString &rotText)
{
    const QSignalBlocker block(&tree);
    tree.clear();
    QTreeWidgetItem *auswahl = nullptr;
    for (int i = 0; i < baum.Count(); ++i) {
        const ViewNode &n = *baum.Top(i);
        auto *item = new QTreeWidgetItem(&tree, QStringList{n.Text});
        Fuege(item, n, gewaehlt, auswahl);
        if (i == 10 && !rotText.isEmpty() && n.Text == rotText)
            item->setBackground(0, QBrush(Qt::red));
    }
    if (auswahl)
        tree.setCurrentItem(auswahl);
}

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

void RichteZeitstrahlEin(TZeitStrahl &bar)
{
    bar.Bar().AddStandardAreas();
    bar.SetColor0(Farben[0]);
    bar.SetColor1(Farben[1]);
    bar.SetColor2(Farben[2]);
    bar.SetColor3(Farben[3]);
    bar.SetColor4(Farben[4]);
    bar.Core().SetGraphBarOpacity(80);
    bar.SetFormatDatum(QStringLiteral("dd/mm/yyyy"));
    bar.SetFormatZeit(QStringLiteral("hh:nn"));
}

void FuelleZeitstrahl(TZeitStrahl &bar, const ViewTimeBar &daten)
{
    bar.BeginUpdate();
    bar.Core().ClearEvents();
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

void SetzeSymbole(THStringGrid &grid, int zeilen)
{
    for (int r = 0; r < zeilen && r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            THColumnInfo *cell = grid.GetCell(c, r);
            cell->Images.ClearImages();
            if (cell->Tag < 0 && cell->Tag != SymKeins)
                continue;
            if (cell->Tag == SymKeins)
                continue;
            cell->Images.AddImage(Symbol(cell->Tag));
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

void LadeBaumbreite(TfrAbsBasis &frame, QTreeWidget &tree, QSplitter &split)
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
    if (groessen.size() < 2)
        return;
    const int gesamt = groessen[0] + groessen[1];
    groessen[0] = breite;
    groessen[1] = std::max(1, gesamt - breite);
    split.setSizes(groessen);
}

void SpeichereBaumbreite(TfrAbsBasis &frame, const QTreeWidget &tree)
{
    if (frame.FormularKey.isEmpty() || frame.BenutzerKey.isEmpty())
        return;
    TObjPropertiesDatei *p = frame.GetPropertiesDatei();
    if (!p)
        return;
    TRecProperties row;
    TObjPropertiesDatei::InitProperty(row);
    row.Benutzer = frame.BenutzerKey;
    row.Formular = frame.FormularKey;
    row.Komponente = tree.objectName();
    row.VWidth = tree.width();
    p->WriteProperty(row);
}

} // namespace ViewFrame
