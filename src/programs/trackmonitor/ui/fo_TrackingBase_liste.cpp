#include "fo_TrackingBase.h"

#include "tm_symbols.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_MonitorData.h"
#include "un_MonitorStatus.h"
#include "un_TrackingQueries.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

/** Row data lives in the item, owned by it. */
class MonitorRowItem final : public QTreeWidgetItem
{
public:
    MonitorRowItem() { Data = std::make_unique<TMonitorData>(); }
    std::unique_ptr<TMonitorData> Data;
};
} // namespace

TMonitorData &TfoTrackingBase::Data(QTreeWidgetItem *item) const
{
    return *static_cast<MonitorRowItem *>(item)->Data;
}

void TfoTrackingBase::LadeObjekte(bool onlyNew)
{
    if (!m_queries)
        return;
    for (const auto &item : m_monitor->Items) {
        QTreeWidgetItem *zeile = ItemOf(item->Zuweisung);
        bool neu = false;
        if (!zeile) {
            zeile = new MonitorRowItem();
            lvItems->AddRow(zeile);
            Data(zeile).LastMovement = Now();
            neu = true;
        }
        TMonitorData &d = Data(zeile);
        if (neu || d.ID_Geraet < 0 || !onlyNew) {
            static_cast<TMonitorItem &>(d) = *item;
            if (!m_queries->LoadAssignment(d)) {
                trace(m_queries->LastError(), 3);
                return; // nothing of this run is removed
            }
            UpdateRow(zeile, true);
        }
    }
    for (int i = lvItems->RowCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *zeile = lvItems->Row(i);
        if (!Data(zeile).Found) {
            if (THvbMap *m = Map())
                m->RemoveOverlay(Data(zeile).MarkerID);
            lvItems->DeleteRow(zeile);
        }
    }
    lvItems->FitColumns();
    RebuildMonitorItems();
}

void TfoTrackingBase::AddItem(int zuweisung, int position, int symbol, int colour, int source)
{
    bool hinzu = false;
    if (!ItemOf(zuweisung)) {
        auto *zeile = new MonitorRowItem();
        TMonitorData &d = *zeile->Data;
        d.Zuweisung = zuweisung;
        d.IconColor = colour;
        d.AvatarIndex = symbol;
        d.LastMovement = Now();
        lvItems->InsertRow(position, zeile);
        RenumberItems();
        RebuildMonitorItems();
        hinzu = true;
    }
    LadeObjekte(true);
    // A move: the source lets its row go only now that this window holds the assignment.
    if (source > 0 && OnTakenOver && ItemOf(zuweisung))
        OnTakenOver(source, zuweisung);
    if (hinzu && OnChanged)
        OnChanged(this);
}

void TfoTrackingBase::DeleteItem(int zuweisung)
{
    QTreeWidgetItem *zeile = ItemOf(zuweisung);
    if (!zeile)
        return; // gone already
    if (THvbMap *m = Map())
        m->RemoveOverlay(Data(zeile).MarkerID);
    lvItems->DeleteRow(zeile);
    lvItems->FitColumns();
    RenumberItems();
    RebuildMonitorItems();
    if (OnChanged)
        OnChanged(this);
}

void TfoTrackingBase::MoveItems(int anchor, const QList<int> &zuweisungen)
{
    for (const int z : zuweisungen) {
        QTreeWidgetItem *zeile = ItemOf(z);
        if (!zeile || z == anchor)
            continue;
        lvItems->TakeRow(lvItems->IndexOfRow(zeile));
        QTreeWidgetItem *ziel = ItemOf(anchor);
        lvItems->InsertRow(ziel ? lvItems->IndexOfRow(ziel) : -1, zeile);
        zeile->setSelected(true);
    }
    RenumberItems();
    RebuildMonitorItems();
}

void TfoTrackingBase::HandleDrop(TrackingListView *source, const QPoint &pos, bool ctrl)
{
    if (!source || !IsTrackingDragSource(source->Tag()))
        return;
    QTreeWidgetItem *anker = lvItems->RowAt(pos);
    if (source == lvItems) {
        QStringList ids;
        for (QTreeWidgetItem *i : lvItems->SelectedRows())
            ids << QString::number(Data(i).Zuweisung);
        AddCommand(
            cmdInternalDragDrop,
            {anker ? Data(anker).Zuweisung : -1, ids.join(QLatin1Char(',')), pos.x(), pos.y()}, 0);
        return;
    }
    // The dragged rows travel as values: assignment, symbol and colour.
    QStringList items;
    int quelle = 0;
    if (source->Tag() == AssignmentListTag) {
        for (QTreeWidgetItem *i : source->SelectedRows())
            items << QStringLiteral("%1:0:255").arg(i->data(0, Qt::UserRole).toInt());
    } else {
        auto *monitor = qobject_cast<TfoTrackingBase *>(source->window());
        if (!monitor)
            return;
        quelle = monitor->Serial();
        for (QTreeWidgetItem *i : source->SelectedRows()) {
            const TMonitorData &d = monitor->Data(i);
            items
                << QStringLiteral("%1:%2:%3").arg(d.Zuweisung).arg(d.AvatarIndex).arg(d.IconColor);
        }
    }
    AddCommand(
        cmdExternalDragDrop,
        {quelle, items.join(QLatin1Char(',')), anker ? lvItems->IndexOfRow(anker) : -1, 0, ctrl},
        0);
}

void TfoTrackingBase::DropItems(int source, const QString &items, int position, bool ctrl)
{
    int pos = position;
    int queued = 0;
    // A move carries its source; a copy (Ctrl) and a drop from the configurator do not.
    const int bewegung = source > 0 && !ctrl ? source : -1;
    for (const QString &item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList t = item.split(QLatin1Char(':'));
        const int z = t.value(0).toInt();
        if (ItemOf(z)) {
            if (bewegung > 0 && OnTakenOver)
                OnTakenOver(bewegung, z);
            continue;
        }
        if (source == 0) {
            AddCommand(cmdAddItem, {z, -1, 0, 255, -1});
        } else {
            AddCommand(cmdAddItem, {z, pos, t.value(1).toInt(), t.value(2).toInt(), bewegung});
            if (pos >= 0)
                ++pos;
        }
        ++queued;
    }
    if (queued > 0)
        AddCommand(cmdRefreshDisplay, {true});
}

void TfoTrackingBase::ChangeSymbols(int index)
{
    for (QTreeWidgetItem *i : lvItems->SelectedRows()) {
        TMonitorData &d = Data(i);
        d.AvatarIndex = index - TrackingSymbols::GroupBase(d.Kind);
        UpdateRow(i, true);
    }
    RebuildMonitorItems();
}

void TfoTrackingBase::ChangeIconColor(int colour)
{
    for (QTreeWidgetItem *i : lvItems->SelectedRows()) {
        Data(i).IconColor = colour;
        PlaceMarker(i, true);
    }
    RebuildMonitorItems();
}

void TfoTrackingBase::RefreshDisplay(bool sort)
{
    if (m_queries) {
        std::vector<TMonitorData *> zeilen;
        for (int i = 0; i < lvItems->RowCount(); ++i) {
            TMonitorData &d = Data(lvItems->Row(i));
            if (d.Found)
                zeilen.push_back(&d);
        }
        // The rows not reached keep their values until the next refresh.
        if (!m_queries->ReadPositions(zeilen, Now()))
            trace(m_queries->LastError(), 3);
    }
    StartLocationSearch();
    for (int i = 0; i < lvItems->RowCount(); ++i)
        UpdateRow(lvItems->Row(i), false);
    if (sort) {
        RenumberItems();
        RebuildMonitorItems();
    }
    ZoomAndMarkers();
}

void TfoTrackingBase::UpdateRow(QTreeWidgetItem *zeile, bool full)
{
    TMonitorData &d = Data(zeile);
    if (!d.Found)
        return;
    if (full) {
        if (d.AvatarIndex < 0 || d.AvatarIndex >= TrackingSymbols::SymbolCount(d.Kind))
            d.AvatarIndex = 0;
        d.Gruppe = d.Kind;
        lvItems->SetRowGroup(zeile, d.Kind);
        zeile->setText(0, RowCaption(d));
        zeile->setIcon(0,
                       TrackingSymbols::Image(TrackingSymbols::GroupBase(d.Kind) + d.AvatarIndex));
    }
    const int bewegung = GetMovingStatus(d);
    if (zeile->data(1, Qt::UserRole).toInt() != bewegung + 1) {
        zeile->setData(1, Qt::UserRole, bewegung + 1);
        zeile->setIcon(1, TrackingSymbols::StatusImage(bewegung));
    }
    const TRowTexts t = RowTexts(d, m_localOffset, Now());
    const QString texte[] = {t.LastFix, t.Waiting, t.Address};
    for (int c = 0; c < 3; ++c) {
        if (zeile->text(c + 2) != texte[c])
            zeile->setText(c + 2, texte[c]);
        // The last fix and the waiting time centred, the address at the left.
        zeile->setTextAlignment(c + 2,
                                (c < 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Yellow while the address shown belongs to an earlier position.
    const QBrush grund =
        RowNeedsAddress(d) && t.Address != NoValueText ? QBrush(Qt::yellow) : QBrush();
    for (int c = 0; c < 5; ++c)
        zeile->setBackground(c, grund);
    const QList<QTreeWidgetItem *> auswahl = lvItems->SelectedRows();
    if (auswahl.size() != 1 || auswahl.first() == zeile)
        UpdateStatusPanels();
}
