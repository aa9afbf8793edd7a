#pragma once

// The string grid's data: rows of cell objects with their own texts, kinds, colours,
// alignments, rotation, pictures and lines, attached row objects, multi-key sorting and the
// weighted column widths. It needs no window: report and evaluation code fill it, the grid
// view (THStringGridView) shows it and the data export reads it.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class THColumnInfo;

/** Font style bits of a cell. */
enum THFontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

/** Data kinds of a cell, as the export reads them; the grid itself only stores them. */
enum THCellKind : std::uint8_t {
    ckInteger = 0,
    ckBigint = 1,
    ckFloat = 2,
    ckCurrency = 3,
    ckDate = 4,
    ckTime = 5,
    ckDateTime = 7,
    ckText = 9,
    ckBoolean = 10,
    ckUnknown = 11,
};

/**
 * The pictures of one cell: references to images of the caller (not owned) and the bitmap
 * composed of them, which becomes the cell's graphic.
 */
class THImageList
{
public:
    explicit THImageList(THColumnInfo *cell) : m_cell(cell) {}

    /** Appends a reference to an image; the image must outlive the cell or be cleared first. */
    void AddImage(const QImage *image);
    /** Empties the list and frees the composed bitmap. */
    void ClearImages();
    /** Composes the images (side by side or stacked) into the cell's graphic. */
    void BuildBitmap();

    int Count() const { return int(m_images.size()); }
    /** 0 side by side, 1 stacked. */
    int Layout = 0;
    const QImage *Composed() const { return m_bitmap.get(); }

private:
    friend class THColumnInfo;
    THColumnInfo *m_cell;
    std::vector<const QImage *> m_images;
    std::unique_ptr<QImage> m_bitmap;
};

/** One cell of the string grid: text and everything that says how it looks. */
class THColumnInfo
{
public:
    explicit THColumnInfo(std::uint8_t gridFontStyle = 0);
    THColumnInfo(const THColumnInfo &) = delete;
    THColumnInfo &operator=(const THColumnInfo &) = delete;

    /** Copies every field; the composed bitmap is copied, a caller's graphic is shared. */
    void Assign(const THColumnInfo &other);
    /** Back to the defaults of a new cell (the grid font's style). */
    void Reset(std::uint8_t gridFontStyle);

    QString Text;                      ///< "~" separates lines
    std::uint8_t Kind = ckText;        ///< data kind for consumers
    std::int32_t Tag = 0;              ///< free for the caller
    std::uint8_t Alignment = 0;        ///< 0 left, 1 right, 2 centre
    std::uint8_t VAlignment = 1;       ///< 0 top, 1 centre, 2 bottom
    QColor Color = Qt::white;          ///< background
    QColor FontColor = Qt::black;      ///< text
    THImageList Images{this};          ///< owned by the cell
    QByteArray Note;                   ///< free for the caller
    const QImage *Graphic = nullptr;   ///< drawn picture: the composed bitmap or the caller's
    int PictureCount = 0;              ///< > 0: the graphic is that many slices side by side
    int PictureIndex = 0;              ///< the slice drawn when valid
    std::uint8_t PictureAlignment = 2; ///< 0 left, 1 right, 2 centre
    int PictureOffset = 0;             ///< pixels from the aligned edge
    std::uint8_t LinePosition = 0;     ///< 0 none, 1 top, 2 bottom, 3 middle
    Qt::PenStyle LineStyle = Qt::SolidLine;
    int LineIndentLeft = 0;
    int LineIndentRight = 0;
    std::uint8_t Rotation = 0;  ///< 0 none, 1 270 degrees, 2 90 degrees, 3 180 degrees
    std::uint8_t FontStyle = 0; ///< THFontStyle bits
};

/**
 * The cells of a row, packed: per cell a kind byte, the length of its text in UTF-8 and the
 * text. A cell that holds nothing but its text keeps the font style it was made with as its
 * kind; a cell that has an object of its own (its look written through GetCell) is marked
 * ObjectCell and keeps its text in the object. A row of a few short texts so takes about a
 * hundred bytes instead of a cell object each.
 */
class THRowTexts
{
public:
    static constexpr std::uint8_t ObjectCell = 0xFF;

    THRowTexts() = default;
    ~THRowTexts();
    THRowTexts(const THRowTexts &) = delete;
    THRowTexts &operator=(const THRowTexts &) = delete;
    THRowTexts(THRowTexts &&other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    THRowTexts &operator=(THRowTexts &&other) noexcept;

    /** The cells of the row, of either kind. */
    int Count() const;
    /** The kind of cell `col` (below Count). */
    std::uint8_t Kind(int col) const;
    /** The text of a cell of text alone (below Count); "" for an object cell. */
    QString Text(int col) const;
    /**
     * Writes cell `col`: its kind and text. Cells up to it that the row does not have yet are
     * made first, empty, of kind `newKind`.
     */
    void Set(int col, std::uint8_t kind, const QString &text, std::uint8_t newKind);
    /** Gives the row `count` cells at least, the new ones empty, of kind `newKind`. */
    void Extend(int count, std::uint8_t newKind);
    /** Exchanges two cells (both below Count). */
    void Swap(int a, int b);

private:
    /** Where cell `col`'s record starts, and (with `end`) where it ends. */
    const unsigned char *record(int col, const unsigned char **end = nullptr) const;
    unsigned char *m_data = nullptr; ///< cell count, bytes in use, then the records
};

/** A row: the attached object of the caller (not owned), its height and the cells. */
struct THRowInfo
{
    void *Object = nullptr;
    int Height = 0;   ///< pixels; 0 the grid's default row height
    int Pending = -1; ///< the row of the grid's row source still to be written, -1 none
    THRowTexts Texts; ///< every cell of the row, the texts of those of text alone
    /** The objects of the cells that have one (marked ObjectCell in Texts), else null. */
    std::vector<std::unique_ptr<THColumnInfo>> Cells;
};

class THStringGrid;

/**
 * Writes rows of a grid only when their cells are first needed: shown, read, sorted, measured,
 * exported or written. The grid keeps each such row's place, object and height, and asks the
 * source once per row; afterwards the row is an ordinary row of the grid.
 */
class THRowSource
{
public:
    virtual ~THRowSource() = default;
    /** Writes the cells of grid row `row`, which stands for the source's row `index`. */
    virtual void FillRow(THStringGrid &grid, int row, int index) = 0;
    /**
     * Every text that a column shows in the source's rows (each may come once), so that the
     * widths are measured without writing the rows; the cells the source writes have the grid
     * font's style and no rotation. False: the rows are written and measured one by one.
     */
    virtual bool ColumnTexts(int col, QStringList &texts) const
    {
        (void)col;
        (void)texts;
        return false;
    }
};

/** Per column: weight (0 keeps the width) and minimum width of the automatic widths. */
struct THColumnHeaderInfo
{
    int Weight = 0;
    int MinWidth = 0;
};

/** A sort key: column, kind (0 text, 1 number, 2 decimal number with comma), width (kind 0). */
struct THSortKeyDef
{
    int Column = 0;
    int Kind = 0;
    int Width = 0;
};

/**
 * The string grid: a table model whose every cell is an object with its own look. Rows and
 * cells are created on first use inside the row and column counts; positions outside give a
 * scratch cell that forgets what is written into it. Row objects are references, never owned.
 */
class THStringGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    /** The cell object of an index (const THColumnInfo *, may be null). */
    static constexpr int CellRole = Qt::UserRole + 1;

    explicit THStringGrid(QObject *parent = nullptr);
    ~THStringGrid() override;

    int ColCount() const { return m_colCount; }
    void SetColCount(int count);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count) { m_fixedCols = count; }
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count) { m_fixedRows = count; }

    /** The current row and column. */
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col) { m_col = col; }

    /** The grid font; new cells take its style. */
    QFont Font() const { return m_font; }
    void SetFont(const QFont &font) { m_font = font; }
    std::uint8_t GridFontStyle() const;

    /** Column widths in pixels, the width of the grid's client area and its grid lines. */
    static constexpr int StandardRowHeight = 24; ///< the default row height of a new grid
    int DefaultColWidth = 64;
    int DefaultRowHeight = StandardRowHeight;
    int GridLineWidth = 1;
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    /**
     * Sets the column as wide as the text of `letters` letters "M" in the grid font (only in a
     * graphical application; without one the column keeps its width).
     */
    void SetColWidthInM(int col, int letters);
    /** The height of a row in pixels: its own, else the default row height. */
    int RowHeights(int row) const;
    /** Gives a row its own height; 0 or the default height gives it the default again. */
    void SetRowHeights(int row, int height);
    int ClientWidth() const { return m_clientWidth; }
    void SetClientWidth(int width) { m_clientWidth = width; }

    bool HideSelectionColor = false;
    bool HideNonSelectionIcons = false;

    /** The cell at a position, created with its row on demand; outside: the reset scratch cell. */
    THColumnInfo *GetCell(int col, int row);
    /**
     * The cell at a position when it exists, else null; never creates a cell (a cell that held
     * only its text gets its object now).
     */
    const THColumnInfo *FindCell(int col, int row) const;
    /**
     * The object of a cell with a look of its own (written through GetCell or found through
     * FindCell); null for a cell that holds only its text, which looks as a new cell of the
     * grid font, and where there is no cell. Creates nothing: for readers of many cells.
     */
    const THColumnInfo *FindStyledCell(int col, int row) const;
    /** The text of a cell ("" when it has no object). */
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    /** Creates the row records up to the row. */
    THRowInfo *EnsureRow(int row);
    /** Creates the cells of a row up to the column and gives that cell its object. */
    THColumnInfo *EnsureCell(THRowInfo &row, int col);

    /**
     * Rows [firstRow, firstRow + count) stand for the source's rows 0 .. count - 1 and are
     * written by it when first needed (the row count must hold them); rows still waiting for
     * an earlier source are written by that one first. Freeing the rows from 0 drops the
     * source.
     */
    void SetRowSource(std::shared_ptr<THRowSource> source, int firstRow, int count);

    void *GetRowObject(int row) const;
    template <typename T> T *RowObject(int row) const
    {
        return static_cast<T *>(GetRowObject(row));
    }
    void SetRowObject(int row, void *object);

    /** Sorts the rows below the fixed rows by the keys; the current row follows its row. */
    void SortRows(const std::vector<THSortKeyDef> &keys);
    /** The key text of one row (the concatenated key parts). */
    QString SortKey(int row, const std::vector<THSortKeyDef> &keys) const;

    /** Frees the row's cells and removes it; the attached object is not freed. */
    void DeleteRow(int row);
    /** Frees the row records from the row on (0: all), keeping the row count. */
    void DeleteRowsFrom(int row);
    /** Exchanges the content of two columns in every row and their header records. */
    void ColumnMoved(int from, int to);

    THColumnHeaderInfo *ColumnHeader(int col);
    /** Shares the client width among the weighted columns, respecting minimum widths. */
    void AdjustColWidths();
    /**
     * Widens every unrotated column to its widest text, caption and values, in the grid font
     * with each cell's style and the room the painting leaves beside the text; never narrows.
     */
    void FitColWidthsToTexts();

    /** Tells the views that cells changed after direct writes through GetCell. */
    void Repaint();

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

Q_SIGNALS:
    /** The current row changed (after a sort or through SetRow). */
    void CurrentRowChanged(int row);
    /** The column widths changed through AdjustColWidths or SetColWidths. */
    void ColWidthsChanged();
    /** A row's height changed through SetRowHeights; -1: any row's may have (rows freed). */
    void RowHeightsChanged(int row);

private:
    void ExchangeRows(int a, int b);
    /** Lets the row source write a row that waits for it. */
    void fillPending(THRowInfo &info, int row) const;
    /** The row record of an existing row, written by the row source first; else null. */
    THRowInfo *existingRow(int row) const;
    void fillAllPending();

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_row = 1;
    int m_col = 1;
    int m_clientWidth = 0;
    int m_adjusting = 0;
    QFont m_font;
    std::vector<std::unique_ptr<THRowInfo>> m_rows;
    std::vector<std::unique_ptr<THColumnHeaderInfo>> m_headers;
    std::vector<int> m_colWidths;
    std::unique_ptr<THColumnInfo> m_scratch;
    /** The cell a view paints for a cell of text alone (CellRole), made for each paint. */
    mutable std::unique_ptr<THColumnInfo> m_paintCell;
    std::shared_ptr<THRowSource> m_rowSource;
    int m_pendingRows = 0; ///< rows that wait for the row source
};

/**
 * Paints one cell of the string grid: background, text lines (rotated by the cell's rotation),
 * the line and the picture. Used by the grid view's delegate and by whatever renders a grid
 * into an image.
 */
struct THCellPaintOptions
{
    bool Fixed = false;
    bool Selected = false;
    bool HideSelectionColor = false;
    bool HideNonSelectionIcons = false;
    QColor GridBackground = Qt::white; ///< colour of fixed and selected cells
    QColor GridText = Qt::black;
    QFont Font;
};
void PaintStringGridCell(QPainter &painter, const QRect &rect, const THColumnInfo &cell,
                         const THCellPaintOptions &options);

/** The lines of a cell text ("~" separates them). */
QStringList CellTextLines(const QString &text);
