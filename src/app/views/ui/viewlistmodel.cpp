/*
 * Presents a ViewList as a read-only Qt table without copying it: text, alignment, icon and
 * background are read from the list on each request. The list is held by pointer and can change
 * unnoticed, so Neu has to be called to make attached views read it again. The mode given there
 * decides which rule colours the cells.
 */
#include "viewlistmodel.h"

#include "list_pictures.h"
#include "tu_hcomplib_text.h"
#include "viewlist.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPalette>

#include <array>

namespace {

/** The place picture of a working day's begin (green) or end (red): a house. */
const QImage &Ortsbild(bool beginn)
{
    // Both pictures are drawn once, on the first call; index 0 is the green one, index 1 the red
    // one.
    static const std::array<QImage, 2> bilder = [] {
        std::array<QImage, 2> b;
        for (int i = 0; i < 2; ++i) {
            QImage bild(16, 16, QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::transparent);
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(i == 0 ? QColor(0, 160, 0) : QColor(200, 0, 0));
            const QPointF dach[] = {{2, 8}, {8, 2}, {14, 8}};
            p.drawPolygon(dach, 3);
            p.drawRect(QRectF(4, 8, 8, 6));
            b[std::size_t(i)] = bild;
        }
        return b;
    }();
    return bilder[beginn ? 0 : 1];
}

} // namespace

ViewListModel::ViewListModel(QObject *parent) : QAbstractTableModel(parent) {}

// The reset makes views drop their indexes and ask for rows and columns again, as the list may
// have a different shape now. The signature column matters only in mode Signaturzeile.
void ViewListModel::Neu(Modus modus, int signaturSpalte)
{
    beginResetModel();
    m_modus = modus;
    m_signaturSpalte = signaturSpalte;
    endResetModel();
}

int ViewListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0, as does a missing list.
    return parent.isValid() || !m_liste ? 0 : m_liste->RowCount();
}

int ViewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_liste ? 0 : m_liste->ColumnCount();
}

QVariant ViewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_liste || orientation != Qt::Horizontal || section < 0 ||
        section >= m_liste->ColumnCount())
        return {};
    const ViewColumn &c = m_liste->Columns()[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return c.Caption;
    if (role == Qt::SizeHintRole)
        return QSize(c.Width, 20);
    return {};
}

QVariant ViewListModel::data(const QModelIndex &index, int role) const
{
    if (!m_liste || !index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_liste->Text(r, c);
    case Qt::TextAlignmentRole: {
        const int a = c < m_liste->ColumnCount() ? m_liste->Columns()[std::size_t(c)].Alignment : 0;
        const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(int(h | Qt::AlignVCenter));
    }
    case Qt::UserRole:
        return m_liste->Rows()[std::size_t(r)]->Image;
    case Qt::DecorationRole: {
        // The row's icon in the first column, from the list's image list.
        const int bild = m_liste->Rows()[std::size_t(r)]->Image;
        if (c != 0 || bild < 0)
            return {};
        // Each image set has its own upper limit, and an index beyond it gives no icon. Condition
        // pictures are numbered from 1, so images 0 to 2 ask for 1 to 3.
        switch (m_liste->Images) {
        case ViewImages::imBitmaps:
            return bild <= 4 ? ActivityPicture(ActivityPictureKind(bild)) : QVariant();
        case ViewImages::imSpezifischeBedingungen:
            return bild <= 2 ? ConditionPicture(bild + 1) : QVariant();
        case ViewImages::imOrtsdaten:
            return bild <= 1 ? Ortsbild(bild == 0) : QVariant();
        }
        return {};
    }
    // Only the background role gets past this switch, so everything below deals with cell colours.
    case Qt::BackgroundRole:
        break;
    default:
        return {};
    }
    const ViewRow &row = *m_liste->Rows()[std::size_t(r)];
    static const QColor grau(128, 128, 128);
    switch (m_modus) {
    case Tagesansicht:
    case TagesansichtOhneKarte:
        if (const TObjItemData *d = row.Data.get()) {
            // On a marked row, Mitternacht 1 greys columns 1 and 2, and Mitternacht 2 greys column
            // 3.
            if (d->Markierung != 0 && d->Mitternacht == 1 && (c == 1 || c == 2))
                return QBrush(grau);
            if (d->Markierung != 0 && d->Mitternacht == 2 && c == 3)
                return QBrush(grau);
            if (c == 4)
                return QBrush(d->Markierung == 1 ? QColor(Qt::yellow) : QColor(Qt::red));
        }
        if (m_modus == TagesansichtOhneKarte && c == 6 &&
            row.SubItems.value(4) == TranslateText(QStringLiteral("Gesteckt")))
            return QBrush(Qt::red);
        break;
    case Signaturzeile:
        // The texts are compared in translated form, so the rows must have been filled through the
        // same TranslateText keys. A missing sub item reads as empty and matches none of them.
        if (c == m_signaturSpalte &&
            row.SubItems.value(1) == TranslateText(QStringLiteral("Signaturfehler")) &&
            row.SubItems.value(2) != TranslateText(QStringLiteral("Nein")) &&
            row.SubItems.value(2) != TranslateText(QStringLiteral("OK")))
            return QBrush(Qt::red);
        break;
    case Bemerkungen:
        // The column isn't tested, so the whole row takes the button colour.
        if (!row.SubItems.value(1).startsWith(QLatin1Char('-')) && !row.SubItems.value(0).isEmpty())
            return QBrush(QApplication::palette().color(QPalette::Button));
        break;
    case Normal:
        break;
    }
    return {};
}
