/*
 * Holds the data of a string grid as a Qt table model and paints its cells. A row is packed into
 * one block of memory as long as its cells are plain text; a cell that is asked for as an object
 * moves out of the block into a THColumnInfo, and a marker kind in the block says so. Rows can
 * also wait for a row source, and are written when something first needs their cells. Access to a
 * single cell therefore goes through EnsureRow or existingRow, and changes must keep the packed
 * texts, the object list and the count of waiting rows in step.
 */
#include "c1030c.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <numeric>

// ---------------------------------------------------------------------------------------------
// THImageList

void THImageList::AddImage(const QImage *image)
{
    // Keeps the bare pointer, so the image must live as long as it is listed. A null is accepted
    // here and skipped by BuildBitmap, which has to run before a new image shows in the cell.
    m_images.push_back(image);
}

void THImageList::ClearImages()
{
    m_images.clear();
    // Checked before the bitmap is freed, or the cell would keep a dangling pointer. A graphic
    // that the caller set himself is another address and stays.
    if (m_cell->Graphic == m_bitmap.get())
        m_cell->Graphic = nullptr;
    m_bitmap.reset();
}

namespace {

/** Rank of a pixel format by its depth (1, 4, 8, 15, 16, 24, 32 bit); -1 for the others. */
int FormatRank(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 0;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 2;
    case QImage::Format_RGB555:
        return 3;
    case QImage::Format_RGB16:
        return 4;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 5;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 6;
    default:
        return -1;
    }
}

} // namespace

// Joins the images into one picture, side by side with Layout 0 and stacked otherwise, each
// centred in the other direction. Images of 16x16 and 10x8 side by side give 26x16, the second one
// drawn at x = 16, y = (16 - 8) / 2 = 4.
void THImageList::BuildBitmap()
{
    if (m_images.empty()) {
        m_cell->Graphic = nullptr;
        return;
    }
    // Composing draws with a painter; indexed formats cannot be painted on, so the highest
    // ranked format decides between 32 bit and the paintable 16/24 bit forms.
    int rank = -1;
    for (const QImage *image : m_images)
        if (image)
            rank = std::max(rank, FormatRank(image->format()));
    // Stays in force for rank 6 and also for ranks -1, 0 and 2, since mono and 8 bit images are
    // composed in 32 bit.
    QImage::Format format = QImage::Format_ARGB32;
    if (rank == 3)
        format = QImage::Format_RGB555;
    else if (rank == 4)
        format = QImage::Format_RGB16;
    else if (rank == 5)
        format = QImage::Format_RGB888;
    int width = 0;
    int height = 0;
    for (const QImage *image : m_images) {
        if (!image)
            continue;
        if (Layout == 0) {
            width += image->width();
            height = std::max(height, image->height());
        } else {
            width = std::max(width, image->width());
            height += image->height();
        }
    }
    // At least 1x1: with nothing but null entries the sums are 0, and a QImage of size 0 is a null
    // image that no painter can open.
    m_bitmap = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), format);
    m_bitmap->fill(Qt::white);
    QPainter painter(m_bitmap.get());
    int pos = 0;
    for (const QImage *image : m_images) {
        if (!image)
            continue;
        if (Layout == 0) {
            painter.drawImage(pos, (height - image->height()) / 2, *image);
            pos += image->width();
        } else {
            painter.drawImage((width - image->width()) / 2, pos, *image);
            pos += image->height();
        }
    }
    painter.end();
    // Set last, when the painter has released the bitmap; the previous bitmap, to which Graphic
    // may have pointed, is already gone by then.
    m_cell->Graphic = m_bitmap.get();
}

// ---------------------------------------------------------------------------------------------
// THColumnInfo

THColumnInfo::THColumnInfo(std::uint8_t gridFontStyle) : FontStyle(gridFontStyle) {}

// Puts a used cell back into the state of a new one, which lets the grid reuse its scratch and
// paint cells instead of allocating. A field added to the class needs a line here, or its value
// leaks from one use into the next.
void THColumnInfo::Reset(std::uint8_t gridFontStyle)
{
    Images.ClearImages();
    Images.Layout = 0;
    Text.clear();
    Kind = ckText;
    Tag = 0;
    Alignment = 0;
    VAlignment = 1;
    Color = Qt::white;
    FontColor = Qt::black;
    Note.clear();
    Graphic = nullptr;
    PictureCount = 0;
    PictureIndex = 0;
    PictureAlignment = 2;
    PictureOffset = 0;
    LinePosition = 0;
    LineStyle = Qt::SolidLine;
    LineIndentLeft = 0;
    LineIndentRight = 0;
    Rotation = 0;
    FontStyle = gridFontStyle;
}

// Copies the look and content into this cell. The listed source images are shared as pointers,
// while the composed bitmap is duplicated, so that either cell can clear its own without harming
// the other.
void THColumnInfo::Assign(const THColumnInfo &other)
{
    if (&other == this)
        return;
    Text = other.Text;
    Kind = other.Kind;
    Tag = other.Tag;
    Alignment = other.Alignment;
    VAlignment = other.VAlignment;
    Color = other.Color;
    FontColor = other.FontColor;
    Note = other.Note;
    PictureCount = other.PictureCount;
    PictureIndex = other.PictureIndex;
    PictureAlignment = other.PictureAlignment;
    PictureOffset = other.PictureOffset;
    LinePosition = other.LinePosition;
    LineStyle = other.LineStyle;
    LineIndentLeft = other.LineIndentLeft;
    LineIndentRight = other.LineIndentRight;
    Rotation = other.Rotation;
    FontStyle = other.FontStyle;
    Images.Layout = other.Images.Layout;
    Images.m_images = other.Images.m_images;
    if (other.Images.m_bitmap)
        Images.m_bitmap = std::make_unique<QImage>(*other.Images.m_bitmap);
    else
        Images.m_bitmap.reset();
    // The composed picture points to this cell's own copy; a graphic of the caller is shared.
    if (other.Graphic && other.Graphic == other.Images.m_bitmap.get())
        Graphic = Images.m_bitmap.get();
    else
        Graphic = other.Graphic;
}

// ---------------------------------------------------------------------------------------------
// THRowTexts

namespace {

// The packed row: the cell count and the bytes in use (both 32 bits), then per cell its kind
// byte, the text's length in UTF-8 as a base-128 number (7 bits a byte, low bits first) and the
// text's bytes.
constexpr std::size_t kHead = 8;

// Goes through memcpy because a plain 32 bit access to a byte buffer would break the aliasing
// rules. The byte order is that of the machine, which is enough for a block that stays in memory.
std::uint32_t Load32(const unsigned char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store32(unsigned char *p, std::uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// Bytes that PutLength will need: 1 for lengths up to 127, 2 from 128, 3 from 16384. Set sizes the
// record by this before writing, so the two loops must agree.
std::size_t LengthBytes(std::size_t length)
{
    std::size_t n = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++n;
    }
    return n;
}

// Bit 7 marks that another byte follows. 300 becomes 0xAC 0x02: the low seven bits 0x2C with the
// mark, then 300 >> 7 = 2. Returns the place where the text begins.
unsigned char *PutLength(unsigned char *p, std::size_t length)
{
    while (length >= 0x80) {
        *p++ = static_cast<unsigned char>(length | 0x80);
        length >>= 7;
    }
    *p++ = static_cast<unsigned char>(length);
    return p;
}

// Reverses PutLength: 0xAC 0x02 gives 0x2C + (2 << 7) = 44 + 256 = 300. It stops at the first byte
// without the mark and has no other bound, so p must point to a length written by PutLength.
const unsigned char *GetLength(const unsigned char *p, std::size_t &length)
{
    length = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char b = *p++;
        length |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return p;
    }
}

/** A cell's text in UTF-8; the usual text of plain ASCII is copied as it is. */
QByteArray Utf8(const QString &text)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] >= 0x80)
            return text.toUtf8();
    QByteArray bytes(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = char(u[i]);
    return bytes;
}

// Starts a block when data is null and otherwise grows or cuts it. On failure realloc leaves the
// old block alone and the exception comes before the caller assigns, so the row keeps its former
// content.
unsigned char *Resized(unsigned char *data, std::size_t size)
{
    auto *bigger = static_cast<unsigned char *>(std::realloc(data, size));
    if (!bigger)
        throw std::bad_alloc();
    return bigger;
}

} // namespace

THRowTexts::~THRowTexts()
{
    std::free(m_data);
}

// Takes over the block and leaves the other row empty, which a null pointer stands for; without
// clearing it, both destructors would free the same memory.
THRowTexts &THRowTexts::operator=(THRowTexts &&other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = other.m_data;
        other.m_data = nullptr;
    }
    return *this;
}

int THRowTexts::Count() const
{
    return m_data ? int(Load32(m_data)) : 0;
}

// Records differ in length, so the way to a cell leads over those before it and costs more the
// further right it lies. col is not checked: it must be from 0 to Count() - 1, and the row must
// have a block.
const unsigned char *THRowTexts::record(int col, const unsigned char **end) const
{
    const unsigned char *p = m_data + kHead;
    std::size_t length = 0;
    for (int i = 0; i < col; ++i)
        p = GetLength(p + 1, length) + length;
    if (end)
        *end = GetLength(p + 1, length) + length;
    return p;
}

// For a cell of text alone this byte is the font style it was made with; the value ObjectCell says
// that the content lives in the row's object list instead.
std::uint8_t THRowTexts::Kind(int col) const
{
    return *record(col);
}

QString THRowTexts::Text(int col) const
{
    std::size_t length = 0;
    const unsigned char *bytes = GetLength(record(col) + 1, length);
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(length));
}

// Appends empty cells up to the given count and never shortens the row. An empty cell takes two
// bytes, its kind and a length of 0, so going from 3 to 5 cells adds 4 bytes.
void THRowTexts::Extend(int count, std::uint8_t newKind)
{
    const int n = Count();
    if (count <= n)
        return;
    const std::size_t used = m_data ? Load32(m_data + 4) : kHead;
    const std::size_t size = used + 2 * std::size_t(count - n);
    m_data = Resized(m_data, size);
    unsigned char *p = m_data + used;
    for (int i = n; i < count; ++i) {
        *p++ = newKind;
        *p++ = 0;
    }
    // The two header numbers are written after the block has grown; an allocation that fails
    // before leaves them matching the old content.
    Store32(m_data, std::uint32_t(count));
    Store32(m_data + 4, std::uint32_t(size));
}

// Writes one cell, creating empty ones of newKind in between when col lies beyond the end. The
// text is converted first, so that the size of the record is known before memory moves. For "abc"
// it is 1 kind byte + 1 length byte + 3 = 5.
void THRowTexts::Set(int col, std::uint8_t kind, const QString &text, std::uint8_t newKind)
{
    if (col < 0)
        return;
    const QByteArray bytes = Utf8(text);
    const std::size_t length = std::size_t(bytes.size());
    const std::size_t recordSize = 1 + LengthBytes(length) + length;
    const auto write = [&](unsigned char *p) {
        *p = kind;
        p = PutLength(p + 1, length);
        if (length)
            std::memcpy(p, bytes.constData(), length);
    };
    if (col >= Count()) {
        // A new last cell, the usual way a row is filled: appended.
        Extend(col, newKind);
        // Read after Extend, which may have moved the block and raised the used size. With col
        // equal to Count() Extend does nothing, and a row without a block starts behind the 8
        // header bytes.
        const std::size_t used = m_data ? Load32(m_data + 4) : kHead;
        m_data = Resized(m_data, used + recordSize);
        write(m_data + used);
        Store32(m_data, std::uint32_t(col + 1));
        Store32(m_data + 4, std::uint32_t(used + recordSize));
        return;
    }
    const unsigned char *end = nullptr;
    // Kept as offsets, not pointers, because the block can move in the branches below.
    const std::size_t from = std::size_t(record(col, &end) - m_data);
    const std::size_t to = std::size_t(end - m_data);
    const std::size_t used = Load32(m_data + 4);
    const std::size_t size = used - (to - from) + recordSize;
    // Three ways to replace a record: the same size is overwritten in place; the last one changes
    // the end of the block; one in the middle needs a new block, since the records behind it
    // shift.
    if (to - from == recordSize) {
        write(m_data + from);
    } else if (to == used) {
        m_data = Resized(m_data, size);
        write(m_data + from);
    } else {
        auto *data = static_cast<unsigned char *>(std::malloc(size));
        if (!data)
            throw std::bad_alloc();
        // The first part includes the header, which still holds the old size until the store at
        // the end; the cell count does not change.
        std::memcpy(data, m_data, from);
        write(data + from);
        std::memcpy(data + from + recordSize, m_data + to, used - to);
        std::free(m_data);
        m_data = data;
    }
    Store32(m_data + 4, std::uint32_t(size));
}

// Both cells must exist. Both are read out in full before the first Set, because that call can
// move the records and overwrites one of the two. Object cells swap their marker here; the caller
// swaps the objects.
void THRowTexts::Swap(int a, int b)
{
    if (a == b)
        return;
    const std::uint8_t kindA = Kind(a), kindB = Kind(b);
    const QString textA = Text(a), textB = Text(b);
    Set(a, kindB, textB, kindB);
    Set(b, kindA, textA, kindA);
}

// ---------------------------------------------------------------------------------------------
// THStringGrid

THStringGrid::THStringGrid(QObject *parent) : QAbstractTableModel(parent)
{
    // The cell handed out by GetCell for places outside the grid.
    m_scratch = std::make_unique<THColumnInfo>();
}

THStringGrid::~THStringGrid()
{
    DeleteRowsFrom(0);
}

std::uint8_t THStringGrid::GridFontStyle() const
{
    std::uint8_t style = 0;
    if (m_font.bold())
        style |= fsBold;
    if (m_font.italic())
        style |= fsItalic;
    if (m_font.underline())
        style |= fsUnderline;
    if (m_font.strikeOut())
        style |= fsStrikeOut;
    return style;
}

// The rows are not touched: cells right of a smaller count stay stored and show again when the
// count grows. A grid has at least one column.
void THStringGrid::SetColCount(int count)
{
    count = std::max(count, 1);
    if (count == m_colCount)
        return;
    beginResetModel();
    m_colCount = count;
    endResetModel();
}

// Changes the number of rows shown but not the stored records; DeleteRowsFrom is what frees those.
// The current row is pulled back into the new range.
void THStringGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count == m_rowCount)
        return;
    beginResetModel();
    m_rowCount = count;
    if (m_row >= m_rowCount)
        m_row = m_rowCount - 1;
    endResetModel();
}

void THStringGrid::SetRow(int row)
{
    if (row < 0 || row >= m_rowCount || row == m_row)
        return;
    m_row = row;
    Q_EMIT CurrentRowChanged(row);
}

int THStringGrid::ColWidths(int col) const
{
    // A negative entry means that the column has no width of its own, and -1 fills the gaps when
    // the list grows. 0 is a real width.
    if (col >= 0 && col < int(m_colWidths.size()) && m_colWidths[col] >= 0)
        return m_colWidths[col];
    return DefaultColWidth;
}

void THStringGrid::SetColWidths(int col, int width)
{
    if (col < 0)
        return;
    if (col >= int(m_colWidths.size()))
        m_colWidths.resize(col + 1, -1);
    if (m_colWidths[col] == width)
        return;
    m_colWidths[col] = width;
    Q_EMIT ColWidthsChanged();
}

int THStringGrid::RowHeights(int row) const
{
    if (row >= 0 && row < int(m_rows.size()) && m_rows[row] && m_rows[row]->Height > 0)
        return m_rows[row]->Height;
    return DefaultRowHeight;
}

void THStringGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // A height equal to the default is stored as 0, which RowHeights reads as "use the default",
    // so such a row follows a later change of the default.
    const int eigene = height == DefaultRowHeight ? 0 : std::max(height, 0);
    // Setting the default height on a row without a record changes nothing, so no record is made
    // for it.
    if (eigene == 0 && (row >= int(m_rows.size()) || !m_rows[row]))
        return;
    THRowInfo *info = EnsureRow(row);
    if (!info || info->Height == eigene)
        return;
    info->Height = eigene;
    Q_EMIT RowHeightsChanged(row);
}

// The way in for changes: makes the record if there is none and has a waiting row written first,
// because the source would otherwise overwrite the change later. Null comes back for a negative
// row; an upper limit is left to the caller.
THRowInfo *THStringGrid::EnsureRow(int row)
{
    if (row < 0)
        return nullptr;
    if (row >= int(m_rows.size()))
        m_rows.resize(row + 1);
    if (!m_rows[row])
        m_rows[row] = std::make_unique<THRowInfo>();
    THRowInfo *info = m_rows[row].get();
    if (info->Pending >= 0)
        fillPending(*info, row);
    return info;
}

void THStringGrid::fillPending(THRowInfo &info, int row) const
{
    const int index = info.Pending;
    if (index < 0)
        return;
    // Marked first: the source writes the row through GetCell, which must not ask again.
    info.Pending = -1;
    auto *self = const_cast<THStringGrid *>(this);
    // The count goes down together with the mark, before the source runs, so that code called from
    // FillRow sees both in agreement.
    --self->m_pendingRows;
    if (m_rowSource) {
        // The source may be dropped while it writes (it frees the grid's rows): kept alive.
        const std::shared_ptr<THRowSource> source = m_rowSource;
        source->FillRow(*self, row, index);
    }
}

// The way in for reading: unlike EnsureRow it makes no record for a row that has none. Even a
// const read can thus trigger the row source once for a row.
THRowInfo *THStringGrid::existingRow(int row) const
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[row])
        return nullptr;
    // A row that waits for the row source is written now: its cells are there to be found.
    if (m_rows[row]->Pending >= 0)
        fillPending(*m_rows[row], row);
    return m_rows[row].get();
}

void THStringGrid::fillAllPending()
{
    // The size is read anew at each step because a source may lengthen the list while it writes;
    // the counter ends the loop as soon as nothing waits.
    for (int r = 0; r < int(m_rows.size()) && m_pendingRows > 0; ++r)
        if (m_rows[r] && m_rows[r]->Pending >= 0)
            fillPending(*m_rows[r], r);
}

// Marks count rows from firstRow as waiting, and nothing is written yet. With firstRow 1 and count
// 3, rows 1 to 3 get the source indexes 0 to 2. A null source or a count of 0 leaves the grid
// without waiting rows.
void THStringGrid::SetRowSource(std::shared_ptr<THRowSource> source, int firstRow, int count)
{
    // Rows still waiting for an earlier source are written by it first.
    if (m_pendingRows > 0 && m_rowSource)
        fillAllPending();
    m_pendingRows = 0;
    m_rowSource = std::move(source);
    if (!m_rowSource || count <= 0 || firstRow < 0)
        return;
    if (firstRow + count > int(m_rows.size()))
        m_rows.resize(std::size_t(firstRow + count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<THRowInfo> &info = m_rows[std::size_t(firstRow + i)];
        if (!info)
            info = std::make_unique<THRowInfo>();
        // A row is counted when it changes from not waiting to waiting, so the counter stays equal
        // to the number of marked rows.
        if (info->Pending < 0)
            ++m_pendingRows;
        info->Pending = i;
    }
}

// Returns the cell as an object, turning a text cell into one on first use. The objects are held
// by pointer, so an address stays good when the list grows. This costs far more memory than packed
// text, so plain reading should go through Cells.
THColumnInfo *THStringGrid::EnsureCell(THRowInfo &row, int col)
{
    if (col < 0)
        return nullptr;
    if (col >= row.Texts.Count())
        row.Texts.Extend(col + 1, GridFontStyle());
    // Read after Extend, so the record is sure to exist. When it carries the marker, the object
    // was put into the list before the marker was written.
    const std::uint8_t kind = row.Texts.Kind(col);
    if (kind == THRowTexts::ObjectCell)
        return row.Cells[std::size_t(col)].get();
    // The cell of text alone gets its object, with the font style it was made with.
    auto cell = std::make_unique<THColumnInfo>(kind);
    cell->Text = row.Texts.Text(col);
    if (row.Cells.size() <= std::size_t(col)) {
        // Rows are usually written left to right: room for the whole row at the first cell.
        if (row.Cells.capacity() < std::size_t(m_colCount))
            row.Cells.reserve(std::size_t(std::max(m_colCount, col + 1)));
        row.Cells.resize(std::size_t(col) + 1);
    }
    row.Cells[std::size_t(col)] = std::move(cell);
    // The marker comes last, once the object is in place. The packed text is emptied, so that the
    // text exists in one place and cannot go stale.
    row.Texts.Set(col, THRowTexts::ObjectCell, QString(), 0);
    return row.Cells[std::size_t(col)].get();
}

THColumnInfo *THStringGrid::GetCell(int col, int row)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount) {
        // Outside the grid the caller still gets a usable cell, but what he writes is lost. It is
        // one shared object, cleared again by the next such call, so the pointer must not be kept.
        m_scratch->Reset(GridFontStyle());
        return m_scratch.get();
    }
    return EnsureCell(*EnsureRow(row), col);
}

// Null when the cell was never made. A cell of text alone is turned into an object to have
// something to point to, although the method is const; FindStyledCell answers null there instead
// and so suits loops over many cells.
const THColumnInfo *THStringGrid::FindCell(int col, int row) const
{
    THRowInfo *info = existingRow(row);
    if (!info || col < 0 || col >= info->Texts.Count())
        return nullptr;
    if (info->Texts.Kind(col) == THRowTexts::ObjectCell)
        return info->Cells[std::size_t(col)].get();
    return const_cast<THStringGrid *>(this)->EnsureCell(*info, col);
}

const THColumnInfo *THStringGrid::FindStyledCell(int col, int row) const
{
    const THRowInfo *info = existingRow(row);
    if (!info || col < 0 || col >= info->Texts.Count() ||
        info->Texts.Kind(col) != THRowTexts::ObjectCell)
        return nullptr;
    return info->Cells[std::size_t(col)].get();
}

// Reads the text from wherever it lives, without making an object; a missing row or cell gives an
// empty text.
QString THStringGrid::Cells(int col, int row) const
{
    const THRowInfo *info = existingRow(row);
    if (!info || col < 0 || col >= info->Texts.Count())
        return QString();
    if (info->Texts.Kind(col) == THRowTexts::ObjectCell)
        return info->Cells[std::size_t(col)]->Text;
    return info->Texts.Text(col);
}

void THStringGrid::SetCells(int col, int row, const QString &text)
{
    if (col >= 0 && row >= 0 && col < m_colCount && row < m_rowCount) {
        THRowInfo *info = EnsureRow(row);
        THRowTexts &texts = info->Texts;
        const std::uint8_t style = GridFontStyle();
        // A new cell takes the grid's present font style. An existing text cell keeps its own
        // style byte, and an object cell changes its text while the rest of its look stays.
        if (col >= texts.Count())
            texts.Set(col, style, text, style);
        else if (texts.Kind(col) == THRowTexts::ObjectCell)
            info->Cells[std::size_t(col)]->Text = text;
        else
            texts.Set(col, texts.Kind(col), text, style);
    }
    if (col < m_colCount && row < m_rowCount)
        Q_EMIT dataChanged(index(row, col), index(row, col));
}

// Reads the record directly, so asking for the object does not cause a waiting row to be written.
// SetRowObject does, as it goes through EnsureRow.
void *THStringGrid::GetRowObject(int row) const
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[row])
        return nullptr;
    return m_rows[row]->Object;
}

void THStringGrid::SetRowObject(int row, void *object)
{
    if (THRowInfo *info = EnsureRow(row))
        info->Object = object;
}

// Joins the key columns into one text that sorts by plain comparison. The parts have a fixed
// width, otherwise a short value in the first column would let the second one slip into its place.
QString THStringGrid::SortKey(int row, const std::vector<THSortKeyDef> &keys) const
{
    QString key;
    for (const THSortKeyDef &def : keys) {
        const QString text = Cells(def.Column, row);
        switch (def.Kind) {
        case 0: {
            const int width = std::max(def.Width, 0);
            key += text.left(width).leftJustified(width, u' ');
            break;
        }
        case 1:
            // Zeros in front make digits compare by value: "9" and "42" become ...09 and ...42, so
            // 9 comes first, where as texts "42" would.
            key += text.left(20).rightJustified(20, u'0');
            break;
        case 2: {
            const qsizetype comma = text.indexOf(u',');
            const QString whole = comma < 0 ? text : text.left(comma);
            const QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
            key += whole.left(20).rightJustified(20, u'0');
            // The fraction is filled on the right instead: "12,5" gives 5000... and "12,25" gives
            // 2500..., so 12,25 sorts before 12,5. A text without a comma gets twenty zeros here.
            key += fraction.left(20).leftJustified(20, u'0');
            break;
        }
        default:
            break;
        }
    }
    return key;
}

// Swaps the whole records, so height, object and a waiting mark travel with the row. No signal is
// sent and the current row keeps its number; the caller has to refresh the view.
void THStringGrid::ExchangeRows(int a, int b)
{
    if (a == b)
        return;
    if (std::max(a, b) >= int(m_rows.size()))
        m_rows.resize(std::max(a, b) + 1);
    std::swap(m_rows[a], m_rows[b]);
}

void THStringGrid::SortRows(const std::vector<THSortKeyDef> &keys)
{
    // The fixed rows on top hold headings and take no part.
    const int first = std::max(m_fixedRows, 0);
    const int last = m_rowCount - 1;
    if (last - first < 1)
        return;
    // Every key is built once per row (not per comparison), then the row order is sorted and
    // applied by moving whole row records: the same order as exchanging cell contents.
    struct Entry
    {
        QString Key;
        int Row;
    };
    std::vector<Entry> entries;
    entries.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        entries.push_back({SortKey(row, keys), row});
    // Stable, so rows with equal keys keep their order and sorting by one column after another
    // refines the result.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &x, const Entry &y) {
        return x.Key < y.Key; // ordinal, case-sensitive
    });
    beginResetModel();
    if (last >= int(m_rows.size()))
        m_rows.resize(last + 1);
    std::vector<std::unique_ptr<THRowInfo>> sorted;
    sorted.reserve(entries.size());
    int current = m_row;
    for (int i = 0; i < int(entries.size()); ++i) {
        sorted.push_back(std::move(m_rows[entries[i].Row]));
        // Follows the selected record to its new place. A current row among the fixed rows is not
        // found here and keeps its number.
        if (entries[i].Row == m_row)
            current = first + i;
    }
    for (int i = 0; i < int(sorted.size()); ++i)
        m_rows[first + i] = std::move(sorted[i]);
    endResetModel();
    m_row = current;
    Q_EMIT CurrentRowChanged(m_row);
}

void THStringGrid::DeleteRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    if (row < int(m_rows.size())) {
        // A waiting row that disappears must leave the counter too, or fillAllPending would search
        // on for a row that is gone.
        if (m_rows[row] && m_rows[row]->Pending >= 0)
            --m_pendingRows;
        m_rows.erase(m_rows.begin() + row);
    }
    m_rowCount = std::max(m_rowCount - 1, 1);
    if (m_row >= m_rowCount)
        m_row = m_rowCount - 1;
    endRemoveRows();
}

// Frees the records from this row on, while the row count stays: the rows are still shown, but
// empty and in default height. From row 0 on the row source is dropped as well, since no row can
// wait for it any more.
void THStringGrid::DeleteRowsFrom(int row)
{
    if (row < 0)
        return;
    if (row < int(m_rows.size())) {
        for (std::size_t r = std::size_t(row); r < m_rows.size(); ++r)
            if (m_rows[r] && m_rows[r]->Pending >= 0)
                --m_pendingRows;
        m_rows.resize(row);
        // -1 stands for several rows at once rather than one row number.
        Q_EMIT RowHeightsChanged(-1);
    }
    if (row == 0) {
        m_rowSource.reset();
        m_pendingRows = 0;
    }
}

// Exchanges the two columns, cells and headings alike; those in between stay. With from 1 and to
// 4, column 4 appears at 1 and columns 2 and 3 do not shift.
void THStringGrid::ColumnMoved(int from, int to)
{
    if (from == to || from < 0 || to < 0)
        return;
    // The source writes its rows in its own column order: written before the move.
    fillAllPending();
    const int hoechste = std::max(from, to);
    for (auto &row : m_rows) {
        if (!row)
            continue;
        // Swap needs both records, and a short row may end before them.
        row->Texts.Extend(hoechste + 1, GridFontStyle());
        row->Texts.Swap(from, to);
        auto &cells = row->Cells;
        const bool objekt = (std::size_t(from) < cells.size() && cells[std::size_t(from)]) ||
                            (std::size_t(to) < cells.size() && cells[std::size_t(to)]);
        if (objekt) {
            if (cells.size() <= std::size_t(hoechste))
                cells.resize(std::size_t(hoechste) + 1);
            // Must accompany the swap of the texts: an object marker and its object belong at the
            // same column number. Rows of text alone skip this and get no object list.
            std::swap(cells[std::size_t(from)], cells[std::size_t(to)]);
        }
    }
    // Called for its side effect: it creates the headings up to the higher number, so that both
    // entries exist for the swap.
    ColumnHeader(std::max(from, to));
    std::swap(m_headers[from], m_headers[to]);
    Repaint();
}

THColumnHeaderInfo *THStringGrid::ColumnHeader(int col)
{
    if (col < 0)
        return nullptr;
    if (col >= int(m_headers.size()))
        m_headers.resize(col + 1);
    // Fills all gaps, not just the requested column. A new heading takes the present width as its
    // minimum, so making one does not let the column shrink.
    for (int i = 0; i < int(m_headers.size()); ++i)
        if (!m_headers[i]) {
            m_headers[i] = std::make_unique<THColumnHeaderInfo>();
            m_headers[i]->MinWidth = i < m_colCount ? ColWidths(i) : DefaultColWidth;
        }
    return m_headers[col].get();
}

// Shares the client width among the columns with a weight; those without keep their width. A
// column whose share falls below its minimum is fixed there and the rest is shared anew. Each
// repeat fixes at least one column, so the loop ends.
void THStringGrid::AdjustColWidths()
{
    // SetColWidths sends a signal, and a receiver that calls back in here would start a second
    // distribution within the first.
    if (m_adjusting > 0)
        return;
    ++m_adjusting;
    std::vector<bool> fixed(m_colCount, false);
    int fixedSum = 0;
    for (int c = 0; c < m_colCount; ++c) {
        const THColumnHeaderInfo *h = c < int(m_headers.size()) ? m_headers[c].get() : nullptr;
        if (!h || h->Weight < 1) {
            fixed[c] = true;
            fixedSum += ColWidths(c) + 2;
        }
    }
    for (;;) {
        int totalWeight = 0;
        for (int c = 0; c < m_colCount; ++c)
            if (!fixed[c])
                totalWeight += m_headers[c]->Weight;
        if (totalWeight == 0)
            break;
        // Example: client width 405, three columns, line width 1, one fixed column of 48 (sum 50)
        // leave 347. Weights 1 and 3 get 86 and 260. If the first has a minimum of 100, it is
        // fixed, the sum becomes 152, and the last column gets 405 - 152 - 3 - 5 = 245.
        const int available = m_clientWidth - fixedSum - m_colCount * GridLineWidth - 5;
        bool changed = false;
        for (int c = 0; c < m_colCount; ++c) {
            if (fixed[c])
                continue;
            const int share = available * m_headers[c]->Weight / totalWeight;
            if (share < m_headers[c]->MinWidth) {
                SetColWidths(c, m_headers[c]->MinWidth);
                fixed[c] = true;
                fixedSum += m_headers[c]->MinWidth + 2;
                changed = true;
            }
        }
        if (changed)
            continue;
        for (int c = 0; c < m_colCount; ++c)
            if (!fixed[c])
                SetColWidths(c, available * m_headers[c]->Weight / totalWeight);
        break;
    }
    --m_adjusting;
}

void THStringGrid::Repaint()
{
    if (m_rowCount > 0 && m_colCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, m_colCount - 1));
}

int THStringGrid::rowCount(const QModelIndex &parent) const
{
    // A table has no children; a valid parent must answer 0, or tree-aware views would look for
    // rows below the cells.
    return parent.isValid() ? 0 : m_rowCount;
}

int THStringGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant THStringGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    // A view asking for a visible cell is thus what gets a waiting row written.
    const THRowInfo *info = existingRow(index.row());
    const bool exists = info && col >= 0 && col < info->Texts.Count();
    const std::uint8_t kind = exists ? info->Texts.Kind(col) : 0;
    // A cell of text alone has the look of a new cell.
    const THColumnInfo *cell =
        exists && kind == THRowTexts::ObjectCell ? info->Cells[std::size_t(col)].get() : nullptr;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (!exists)
            return QString();
        return CellTextLines(cell ? cell->Text : info->Texts.Text(col)).join(u'\n');
    case CellRole:
        if (exists && !cell) {
            // Text cells borrow one shared object for painting instead of being converted for
            // good. The next CellRole query for a text cell overwrites it, so the pointer has to
            // be used up before then.
            if (!m_paintCell)
                m_paintCell = std::make_unique<THColumnInfo>();
            m_paintCell->Reset(kind);
            m_paintCell->Text = info->Texts.Text(col);
            cell = m_paintCell.get();
        }
        return QVariant::fromValue(static_cast<const void *>(cell));
    case Qt::TextAlignmentRole: {
        if (!exists)
            return {};
        const std::uint8_t alignment = cell ? cell->Alignment : 0;
        const std::uint8_t vAlignment = cell ? cell->VAlignment : 1;
        const Qt::Alignment h = alignment == 1   ? Qt::AlignRight
                                : alignment == 2 ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
        const Qt::Alignment v = vAlignment == 0   ? Qt::AlignTop
                                : vAlignment == 2 ? Qt::AlignBottom
                                                  : Qt::AlignVCenter;
        return QVariant::fromValue(h | v);
    }
    case Qt::BackgroundRole:
        return exists ? QVariant(cell ? cell->Color : QColor(Qt::white)) : QVariant();
    case Qt::ForegroundRole:
        return exists ? QVariant(cell ? cell->FontColor : QColor(Qt::black)) : QVariant();
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

QStringList CellTextLines(const QString &text)
{
    // "~" separates the lines of a cell. An empty text still gives one empty line, and "a~~b"
    // gives three.
    return text.split(u'~');
}

namespace {

QFont CellFont(const QFont &gridFont, std::uint8_t style)
{
    QFont font = gridFont;
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
}

} // namespace

void THStringGrid::SetColWidthInM(int col, int letters)
{
    // Without a graphical application there is no font to measure (a grid filled by a batch
    // run): the column keeps its width.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    SetColWidths(col, QFontMetrics(m_font).horizontalAdvance(
                          QString(std::max(letters, 0), QLatin1Char('M'))));
}

// Widens columns until their longest line fits and never narrows one. A line of 57 pixels asks for
// 57 + 4 = 61.
void THStringGrid::FitColWidthsToTexts()
{
    // The painting starts a text 2 pixels inside the cell and clips 1 pixel before its edge.
    constexpr int kRoom = 4;
    std::vector<int> widths(std::size_t(std::max(m_colCount, 0)), 0);
    std::map<std::uint8_t, QFontMetrics> metrics;
    const auto measure = [&](std::uint8_t style, const QString &text) {
        // Font metrics are costly to make, so there is one per font style for the whole run.
        auto it = metrics.find(style);
        if (it == metrics.end())
            it = metrics.emplace(style, QFontMetrics(CellFont(m_font, style))).first;
        int widest = 0;
        for (const QString &line : CellTextLines(text))
            widest = std::max(widest, it->second.horizontalAdvance(line));
        return widest;
    };
    const int rows = std::min(m_rowCount, int(m_rows.size()));
    // The rows that wait for the row source are measured by the texts it names for each
    // column, where it names them, instead of being written.
    bool sourceTexts = m_pendingRows > 0 && m_rowSource;
    if (sourceTexts) {
        const std::uint8_t plain = GridFontStyle();
        QStringList texts;
        for (int c = 0; c < m_colCount && sourceTexts; ++c) {
            texts.clear();
            if (!m_rowSource->ColumnTexts(c, texts)) {
                sourceTexts = false;
                break;
            }
            for (const QString &text : std::as_const(texts)) {
                if (text.isEmpty())
                    continue;
                widths[c] = std::max(widths[c], measure(plain, text) + kRoom);
            }
        }
        // One column without named texts is enough to give up this way: the partial widths are
        // discarded and the waiting rows written, so that the loop below measures them.
        if (!sourceTexts) {
            std::fill(widths.begin(), widths.end(), 0);
            fillAllPending();
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (!m_rows[r] || (sourceTexts && m_rows[r]->Pending >= 0))
            continue;
        const THRowInfo &info = *m_rows[r];
        for (int c = 0; c < std::min(m_colCount, info.Texts.Count()); ++c) {
            const std::uint8_t kind = info.Texts.Kind(c);
            if (kind != THRowTexts::ObjectCell) {
                const QString text = info.Texts.Text(c);
                if (!text.isEmpty())
                    widths[c] = std::max(widths[c], measure(kind, text) + kRoom);
                continue;
            }
            const THColumnInfo *cell = info.Cells[std::size_t(c)].get();
            // Turned texts are left out of the measuring.
            if (!cell->Text.isEmpty() && cell->Rotation == 0)
                widths[c] = std::max(widths[c], measure(cell->FontStyle, cell->Text) + kRoom);
        }
    }
    bool changed = false;
    for (int c = 0; c < m_colCount; ++c) {
        if (widths[c] <= ColWidths(c))
            continue;
        if (c >= int(m_colWidths.size()))
            m_colWidths.resize(c + 1, -1);
        // Written directly rather than through SetColWidths, so that a single signal at the end
        // covers all columns.
        m_colWidths[c] = widths[c];
        if (c < int(m_headers.size()) && m_headers[c])
            m_headers[c]->MinWidth = std::max(m_headers[c]->MinWidth, widths[c]);
        changed = true;
    }
    if (changed)
        Q_EMIT ColWidthsChanged();
}

// Draws in layers, background, text, line, then picture, so a later one covers an earlier one. The
// painter comes back in the state it had.
void PaintStringGridCell(QPainter &painter, const QRect &rect, const THColumnInfo &cell,
                         const THCellPaintOptions &options)
{
    painter.save();
    // Fixed and selected cells take the grid's colours, unless HideSelectionColor lets the cell's
    // own colours through.
    const bool own = (!options.Fixed && !options.Selected) || options.HideSelectionColor;
    const QColor background = own ? cell.Color : options.GridBackground;
    const QColor text = own ? cell.FontColor : options.GridText;
    painter.fillRect(rect, background);

    // Rectangle edges in the inclusive-exclusive sense of the drawing layer: right and bottom
    // are one past the last pixel.
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();

    const QFont font = CellFont(options.Font, cell.FontStyle);
    painter.setFont(font);
    painter.setPen(text);
    const QFontMetrics metrics(font);
    const QStringList lines = CellTextLines(cell.Text);
    const int n = int(lines.size());
    const int lineHeight = metrics.height();
    // "Along" is the direction the text runs in and "across" the one in which lines stack up. For
    // quarter turns the two change places, so one calculation of a and c serves all rotations.
    const bool turned = cell.Rotation == 1 || cell.Rotation == 2;
    const int alongStart = turned ? top : left;
    const int alongEnd = turned ? bottom : right;
    const int acrossStart = turned ? left : top;
    const int acrossEnd = turned ? right : bottom;
    // Declared outside the loop on purpose: it shrinks from line to line, so that a line cannot
    // paint over the ones before it.
    QRect clip = rect.adjusted(1, 1, -1, -1);
    for (int k = 0; k < n && !cell.Text.isEmpty(); ++k) {
        const int lineWidth = metrics.horizontalAdvance(lines[k]);
        int a = alongStart + 2;
        if (cell.Alignment == 1)
            a = alongEnd - lineWidth - 2;
        else if (cell.Alignment == 2)
            a = alongStart + int(std::nearbyint((alongEnd - alongStart - lineWidth) / 2.0));
        int c = acrossStart + 2;
        if (cell.VAlignment == 0)
            c = acrossStart + k * lineHeight + 2;
        else if (cell.VAlignment == 1)
            c = int(std::nearbyint((acrossEnd - acrossStart - n * lineHeight) / 2.0)) +
                acrossStart + k * lineHeight;
        else if (cell.VAlignment == 2)
            c = acrossEnd - (n - k) * lineHeight - 2;
        QPoint origin;
        int angle = 0;
        switch (cell.Rotation) {
        case 1: // 270 degrees: reads downwards, the tops of the letters face right
            // The offset across is measured from the right edge here, since the first line stands
            // rightmost.
            origin = QPoint(right + left - c, a);
            clip.setRight(std::min(clip.right(), right + left - c - 1));
            angle = 90;
            break;
        case 2: // 90 degrees: reads upwards
            origin = QPoint(c, bottom + top - a);
            clip.setLeft(std::max(clip.left(), c));
            angle = -90;
            break;
        case 3:
            origin = QPoint(right + left - a, bottom + top - c);
            clip.setBottom(std::min(clip.bottom(), bottom + top - c - 1));
            angle = 180;
            break;
        default:
            origin = QPoint(a, c);
            clip.setTop(std::max(clip.top(), c));
            break;
        }
        if (!clip.isValid() || clip.isEmpty())
            break;
        painter.save();
        // Set before the translation and rotation, because the rectangle is in the coordinates of
        // the unturned cell.
        painter.setClipRect(clip);
        painter.translate(origin);
        painter.rotate(angle);
        painter.drawText(QPoint(0, metrics.ascent()), lines[k]);
        painter.restore();
    }

    if (cell.LinePosition >= 1 && cell.LinePosition <= 3) {
        int y = top;
        if (cell.LinePosition == 2)
            y = bottom - 1;
        else if (cell.LinePosition == 3)
            y = (top + bottom) / 2;
        const int x1 = left + cell.LineIndentLeft;
        const int x2 = right - cell.LineIndentRight;
        // Indents that meet or overlap leave no line. drawLine includes its end point, hence x2 -
        // 1: a cell of 50 with indents of 5 paints pixels 5 to 44.
        if (x2 > x1) {
            painter.setPen(QPen(text, 1, cell.LineStyle));
            painter.drawLine(x1, y, x2 - 1, y);
        }
    }

    if (cell.Graphic && !cell.Graphic->isNull() &&
        !(options.HideNonSelectionIcons && !options.Selected)) {
        QRect source = cell.Graphic->rect();
        // The graphic may be a strip of equal parts: 64 wide with 4 parts, index 2 starts at 32.
        // An index outside the strip shows the whole graphic.
        if (cell.PictureCount > 0 && cell.PictureIndex >= 0 &&
            cell.PictureIndex < cell.PictureCount) {
            const int partWidth = cell.Graphic->width() / cell.PictureCount;
            source = QRect(partWidth * cell.PictureIndex, 0, partWidth, cell.Graphic->height());
        }
        // A picture too large for the cell is cut at its right and lower side, not scaled.
        source.setWidth(std::min(source.width(), rect.width()));
        source.setHeight(std::min(source.height(), rect.height()));
        const int dy = (rect.height() - source.height()) / 2;
        int dx = (rect.width() - source.width()) / 2;
        if (cell.PictureAlignment == 0)
            dx = cell.PictureOffset;
        else if (cell.PictureAlignment == 1)
            dx = rect.width() - source.width() - cell.PictureOffset;
        // Needed because an offset can push the picture over the edge of the cell.
        painter.setClipRect(rect);
        painter.drawImage(QPoint(left + dx, top + dy), *cell.Graphic, source);
    }
    painter.restore();
}
