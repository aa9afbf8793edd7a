#include "C1080C.h"

#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

/** Cells: glyphs for binary fields, colours from the window. */
class THDBGridDelegate final : public QStyledItemDelegate
{
public:
    explicit THDBGridDelegate(THDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool highlight = opt.state & QStyle::State_Selected;
        QColor background = opt.backgroundBrush.style() == Qt::NoBrush
                                ? opt.palette.color(QPalette::Base)
                                : opt.backgroundBrush.color();
        if (m_grid->OnGetCellParams) {
            m_grid->OnGetCellParams(m_grid, m_grid->FieldName(index.column()), opt.font, background,
                                    highlight);
            if (!highlight)
                opt.backgroundBrush = background;
        }
        const QVariant value = index.data(Qt::EditRole);
        if (m_grid->ShowGlyphs && value.metaType().id() == QMetaType::QByteArray) {
            // A binary field shows a small framed glyph, not its bytes.
            painter->save();
            painter->fillRect(opt.rect, highlight ? opt.palette.highlight() : QBrush(background));
            const QRect glyph(opt.rect.center().x() - 7, opt.rect.center().y() - 5, 14, 10);
            painter->setPen(Qt::darkYellow);
            painter->drawRect(glyph);
            painter->drawLine(glyph.left() + 3, glyph.center().y(), glyph.right() - 3,
                              glyph.center().y());
            painter->restore();
            return;
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    THDBGrid *m_grid;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// THDBGridHeader

THDBGridHeader::THDBGridHeader(THDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString THDBGridHeader::Caption(int column) const
{
    QString text = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    text.replace(u'~', u'\n');
    return text;
}

QSize THDBGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    const QFontMetrics fm(font());
    size.setHeight(fm.boundingRect(QStringLiteral("W")).height() * m_grid->TitleLines() + 4);
    return size;
}

QSize THDBGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    QFont font = this->font();
    if (m_grid->TitleButtons && m_grid->OnGetBtnParams) {
        QColor background;
        m_grid->OnGetBtnParams(m_grid, m_grid->FieldName(logicalIndex), font, background, false);
    }
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString &line : Caption(logicalIndex).split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    // paintSection keeps 3 pixels either side and 14 at the right for the sort glyph.
    size.setWidth(std::max(size.width(), widest + 3 + 14 + 2));
    return size;
}

void THDBGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QFont font = this->font();
    QColor background = palette().color(QPalette::Button);
    int marker = 0;
    const bool pressed = m_down && m_pressed == logicalIndex;
    if (m_grid->TitleButtons && m_grid->OnGetBtnParams)
        marker = m_grid->OnGetBtnParams(m_grid, m_grid->FieldName(logicalIndex), font, background,
                                        pressed);
    painter->fillRect(rect, background);
    // Raised frame, sunken while pressed.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter->setPen(pressed ? dark : light);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(pressed ? light : dark);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    QRect text = rect.adjusted(3, 2, -3, -2);
    if (pressed)
        text.translate(1, 1);
    if (marker == 1 || marker == 2) {
        // The sort glyph at the right: down for 1, up for 2.
        const int cx = rect.right() - 4 - 4;
        const int cy = rect.center().y();
        QPolygon arrow;
        if (marker == 1)
            arrow << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        else
            arrow << QPoint(cx - 4, cy + 3) << QPoint(cx + 4, cy + 3) << QPoint(cx, cy - 2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawPolygon(arrow);
        text.setRight(rect.right() - 14);
    }
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QVariant align =
        model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole)
                : QVariant();
    const int h = align.isValid() ? (align.toInt() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
    painter->drawText(text, h | Qt::AlignVCenter | Qt::TextExpandTabs, Caption(logicalIndex));
    painter->restore();
}

void THDBGridHeader::mousePressEvent(QMouseEvent *event)
{
    const int column = logicalIndexAt(event->position().toPoint());
    const bool onBorder = [&]() {
        const int x = event->position().toPoint().x();
        const int edge = sectionViewportPosition(column) + sectionSize(column);
        return column >= 0 && std::abs(x - edge) <= 3;
    }();
    if (event->button() == Qt::LeftButton && m_grid->TitleButtons && m_grid->model() && !onBorder) {
        bool enabled = column >= 0 && column < count();
        if (enabled && m_grid->OnCheckButton)
            m_grid->OnCheckButton(m_grid, column, m_grid->FieldName(column), enabled);
        if (!enabled) {
            QApplication::beep();
            m_pressed = -1;
            return;
        }
        m_pressed = column;
        m_down = true;
        viewport()->update();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void THDBGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed >= 0) {
        const bool over = logicalIndexAt(event->position().toPoint()) == m_pressed;
        if (over != m_down) {
            m_down = over;
            viewport()->update();
        }
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void THDBGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed >= 0) {
        const int column = m_pressed;
        const bool over = logicalIndexAt(event->position().toPoint()) == column;
        m_pressed = -1;
        m_down = false;
        viewport()->update();
        if (over && m_grid->OnTitleBtnClick)
            m_grid->OnTitleBtnClick(m_grid, column, m_grid->FieldName(column));
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// THDBGrid

THDBGrid::THDBGrid(QWidget *parent) : QTableView(parent)
{
    m_header = new THDBGridHeader(this);
    setHorizontalHeader(m_header);
    setItemDelegate(new THDBGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    UpdateTitleHeight();
}

void THDBGrid::SetQueryModel(QSqlQueryModel *model)
{
    SetDataModel(model);
}

void THDBGrid::SetTitleLines(int lines)
{
    if (lines < 1)
        return;
    m_titleLines = lines;
    UpdateTitleHeight();
}

void THDBGrid::UpdateTitleHeight()
{
    const QFontMetrics fm(m_header->font());
    m_header->setFixedHeight(fm.boundingRect(QStringLiteral("W")).height() * m_titleLines + 4 +
                             (showGrid() ? 0 : 1));
}

void THDBGrid::SetMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
    if (!on && selectionModel())
        selectionModel()->clearSelection();
}

void THDBGrid::SetFixedCols(int count)
{
    const int columns = m_data ? m_data->columnCount() : 0;
    m_fixedCols = std::clamp(count, 0, std::max(columns - 1, 0));
}

int THDBGrid::RowsHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void THDBGrid::SetRowsHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

QString THDBGrid::FieldName(int column) const
{
    if (m_model)
        return m_model->record().fieldName(column);
    // Another model names its fields through the header's edit role, else its caption.
    if (!model())
        return {};
    const QVariant name = model()->headerData(column, Qt::Horizontal, Qt::EditRole);
    return name.isValid() ? name.toString()
                          : model()->headerData(column, Qt::Horizontal).toString();
}

void THDBGrid::SetDataModel(QAbstractItemModel *model)
{
    m_model = qobject_cast<QSqlQueryModel *>(model);
    m_data = model;
    setModel(model);
    UpdateTitleHeight();
}

QList<int> THDBGrid::SelectedRows() const
{
    QList<int> rows;
    if (!selectionModel() || !m_data)
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int THDBGrid::GetSelectedCount() const
{
    return m_multiSelect ? int(SelectedRows().size()) : 0;
}

bool THDBGrid::IsRowSelected() const
{
    return m_multiSelect && currentIndex().isValid() &&
           SelectedRows().contains(currentIndex().row());
}

void THDBGrid::DeleteSelected()
{
    if (ReadOnly || !m_data)
        return;
    QList<int> rows = m_multiSelect ? SelectedRows() : QList<int>();
    if (ConfirmDelete) {
        const QString question = rows.size() < 2
                                     ? QStringLiteral("Datensatz löschen?")
                                     : QStringLiteral("Alle markierten Datensätze löschen?");
        if (ShowUserMessage(question, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
    }
    if (rows.isEmpty() && currentIndex().isValid())
        rows << currentIndex().row();
    if (rows.isEmpty())
        return;
    if (OnDeleteRows) {
        OnDeleteRows(this, rows);
        return;
    }
    if (auto *table = qobject_cast<QSqlTableModel *>(m_model)) {
        // From the last row up, so that the rows still to go keep their numbers.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            table->removeRows(*it, 1);
        if (table->editStrategy() != QSqlTableModel::OnFieldChange &&
            table->editStrategy() != QSqlTableModel::OnRowChange)
            table->submitAll();
        table->select();
    }
}

void THDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (!m_data) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        DeleteSelected();
        event->accept();
        return;
    }
    if (!ClearSelection && m_multiSelect &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
        // Move without touching the selection.
        const int row = currentIndex().row() + (event->key() == Qt::Key_Down ? 1 : -1);
        if (row >= 0 && row < m_data->rowCount())
            selectionModel()->setCurrentIndex(m_data->index(row, currentIndex().column()),
                                              QItemSelectionModel::NoUpdate);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Left && m_fixedCols > 0 && currentIndex().column() <= m_fixedCols) {
        event->accept(); // not into the fixed columns
        return;
    }
    QTableView::keyPressEvent(event);
}

void THDBGrid::wheelEvent(QWheelEvent *event)
{
    if (!m_data || m_data->rowCount() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int column = std::max(currentIndex().column(), 0);
    const int row = std::max(currentIndex().row(), 0) + (delta < 0 ? 1 : -1);
    if (row >= 0 && row < m_data->rowCount())
        setCurrentIndex(m_data->index(row, column));
    else
        QTableView::wheelEvent(event);
    event->accept();
}

void THDBGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_multiSelect && !ClearSelection &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // A plain click only moves; the selection is cleared but nothing is added.
        const QModelIndex index = indexAt(event->position().toPoint());
        selectionModel()->clearSelection();
        if (index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    QTableView::mousePressEvent(event);
}
